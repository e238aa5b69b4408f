#include "session/SecureWipe.h"

#include <algorithm>
#include <cstring>

namespace {

void ZeroMemory(void* Data, size_t Size) {
  if (Data != nullptr && Size > 0) explicit_bzero(Data, Size);
}

}  // namespace

void SecureZero(QByteArray& Bytes) {
  // data() of a shared array would copy it first and zero only the copy.
  if (!Bytes.isDetached()) return;
  ZeroMemory(Bytes.data(), static_cast<size_t>(Bytes.capacity()));
}

void SecureZero(QByteArray& Bytes, qsizetype From, qsizetype Count) {
  if (!Bytes.isDetached() || From < 0 || From >= Bytes.size() || Count <= 0) return;
  ZeroMemory(Bytes.data() + From, static_cast<size_t>(std::min(Count, Bytes.size() - From)));
}

void SecureZero(QString& Text) {
  if (!Text.isDetached()) return;
  ZeroMemory(Text.data(), static_cast<size_t>(Text.capacity()) * sizeof(QChar));
}

void SecureWipe(QByteArray& Bytes) {
  SecureZero(Bytes);
  Bytes = QByteArray();
}

void SecureWipe(QString& Text) {
  SecureZero(Text);
  Text = QString();
}
