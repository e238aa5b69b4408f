// Stream classes the base library adds to the platform's: a stream over an
// operating-system file handle, and a memory stream made from a byte string.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "platform/Object.h"
#include "platform/Streams.h"

// Unbuffered stream over an open file handle. It does not own the handle:
// subclasses that open one close it.
class THandleStream : public TStream, public TObject {
 public:
  using TStream::Seek;
  explicit THandleStream(int handle) : FHandle(handle) {}
  ~THandleStream() override;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override;
  // Raises EStreamError when the file cannot be cut or grown.
  void SetSize(int64_t newSize) override;

  int Handle() const { return FHandle; }
  bool HandleValid() const { return FHandle >= 0; }

 protected:
  // Closes a valid handle and marks it invalid.
  void CloseHandle();

  int FHandle = -1;
};

// Lets code treat bytes as a stream.
class TAnsiStringStream : public TMemoryStream {
 public:
  // An empty stream; the bytes of AString, when there are any, are written
  // and the position is set back to the start.
  explicit TAnsiStringStream(const QByteArray& aString = QByteArray());

  // All bytes of the stream; the position is left at the end.
  QByteArray DataString();
};
