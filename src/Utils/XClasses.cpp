#include "Utils/XClasses.h"

// ------------------------------------------------------- TAnsiStringStream

TAnsiStringStream::TAnsiStringStream(const QByteArray& aString) {
  if (!aString.isEmpty()) {
    WriteBuffer(aString);
    SetPosition(0);
  }
}

QByteArray TAnsiStringStream::DataString() {
  if (Size() == 0) return QByteArray();
  SetPosition(0);
  QByteArray result(static_cast<qsizetype>(Size()), '\0');
  ReadBuffer(result.data(), result.size());
  return result;
}
