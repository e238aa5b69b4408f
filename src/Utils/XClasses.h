// Stream classes the base library adds to the platform's: a memory stream
// made from a byte string.
#pragma once

#include <QByteArray>

#include "platform/Streams.h"

// Lets code treat bytes as a stream.
class TAnsiStringStream : public TMemoryStream {
 public:
  // An empty stream; the bytes of AString, when there are any, are written
  // and the position is set back to the start.
  explicit TAnsiStringStream(const QByteArray& aString = QByteArray());

  // All bytes of the stream; the position is left at the end.
  QByteArray DataString();
};
