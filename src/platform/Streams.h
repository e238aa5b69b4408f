// Streams shaped like the original run-time library: TStream with Read,
// Write and Seek, memory, file and string streams. Positions and sizes are
// 64-bit.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Object.h"

// Encodings of text written to bytes. Ansi is the system code page
// (Windows-1252 here); Unicode is UTF-16 little-endian.
enum class TTextEncoding { Ansi, UTF8, Unicode };

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };
constexpr TSeekOrigin soBeginning = TSeekOrigin::soBeginning;
constexpr TSeekOrigin soCurrent = TSeekOrigin::soCurrent;
constexpr TSeekOrigin soEnd = TSeekOrigin::soEnd;

// The older numeric origins.
constexpr uint16_t soFromBeginning = 0;
constexpr uint16_t soFromCurrent = 1;
constexpr uint16_t soFromEnd = 2;

// File open modes: one access mode or'ed with one share mode.
constexpr uint16_t fmCreate = 0xFF00;
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;

class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream();

  // Reads up to Count bytes; returns how many were read.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Writes up to Count bytes; returns how many were written.
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Moves the position; returns the new position.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  int64_t Seek(int64_t offset, uint16_t origin);

  // Read/Write of exactly Count bytes, raising EReadError "Stream read
  // error" / EWriteError "Stream write error" when that fails.
  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);
  void WriteBuffer(const QByteArray& bytes) { WriteBuffer(bytes.constData(), bytes.size()); }

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t position) { Seek(position, soBeginning); }
  virtual int64_t Size();
  virtual void SetSize(int64_t newSize);

  // Copies Count bytes from Source's position; Count 0 copies the whole of
  // Source from its start. Returns the bytes copied.
  int64_t CopyFrom(TStream& source, int64_t count);
};

class TCustomMemoryStream : public TStream {
 public:
  using TStream::Seek;
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return FData.size(); }

  // The bytes of the stream (Size() of them); valid until the size changes.
  char* Memory() { return FData.data(); }
  const char* Memory() const { return FData.constData(); }
  const QByteArray& Bytes() const { return FData; }

  void SaveToStream(TStream& stream);
  void SaveToFile(const QString& fileName);

 protected:
  QByteArray FData;
  int64_t FPosition = 0;
};

class TMemoryStream : public TCustomMemoryStream {
 public:
  TMemoryStream() = default;
  ~TMemoryStream() override;

  int64_t Write(const void* buffer, int64_t count) override;
  void SetSize(int64_t newSize) override;
  void Clear();

  void LoadFromStream(TStream& stream);
  void LoadFromFile(const QString& fileName);
};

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
  // Raises EStreamError with the system's reason when the file cannot be
  // cut or grown.
  void SetSize(int64_t newSize) override;

  int Handle() const { return FHandle; }
  bool HandleValid() const { return FHandle >= 0; }

 protected:
  // open(2) of FileName with Flags (close-on-exec added, new files 0666).
  // A folder is refused with EISDIR. -1 with errno set on failure.
  static int OpenFileHandle(const QString& fileName, int flags);
  // Closes a valid handle and marks it invalid.
  void CloseHandle();

  int FHandle = -1;
};

class TFileStream : public THandleStream {
 public:
  // Mode is fmCreate or fmOpenRead/fmOpenWrite/fmOpenReadWrite, or'ed with
  // a share mode (accepted; files are not locked here). Raises EFCreateError
  // or EFOpenError with the system's reason.
  TFileStream(const QString& fileName, uint16_t mode);
  ~TFileStream() override;

  const QString& FileName() const { return FFileName; }

 private:
  QString FFileName;
};

// A memory stream over bytes: DataString is the bytes written so far.
class TStringStream : public TMemoryStream {
 public:
  TStringStream() = default;
  explicit TStringStream(const QByteArray& data);
  // The text in the given encoding (the ANSI code page, as the original).
  explicit TStringStream(const QString& text, TTextEncoding encoding = TTextEncoding::Ansi);

  QByteArray DataString() const { return FData; }
  // Reads Count bytes (all that remain when Count < 0) from the position.
  QByteArray ReadString(int64_t count);
  void WriteString(const QByteArray& bytes) { WriteBuffer(bytes); }
};
