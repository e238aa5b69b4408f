#include "session/SecureWipe.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

void ZeroMemory(void* Data, size_t Size) {
  if (Data != nullptr && Size > 0) explicit_bzero(Data, Size);
}

// The whole allocation: bytes dropped from the front, the bytes and the
// unused space after them.
template <class TArray>
void ZeroAllocation(TArray& Array) {
  auto& d = Array.data_ptr();
  using T = std::remove_reference_t<decltype(*d.data())>;
  T* start = d.data() - d.freeSpaceAtBegin();
  ZeroMemory(start, static_cast<size_t>(d.freeSpaceAtBegin() + d.size + d.freeSpaceAtEnd()) * sizeof(T));
}

}  // namespace

void SecureZero(QByteArray& Bytes) {
  // data() of a shared array would copy it first and zero only the copy.
  if (!Bytes.isDetached()) return;
  ZeroAllocation(Bytes);
}

void SecureZero(QByteArray& Bytes, qsizetype From, qsizetype Count) {
  if (!Bytes.isDetached() || From < 0 || From >= Bytes.size() || Count <= 0) return;
  ZeroMemory(Bytes.data() + From, static_cast<size_t>(std::min(Count, Bytes.size() - From)));
}

void SecureZero(QString& Text) {
  if (!Text.isDetached()) return;
  ZeroAllocation(Text);
}

void SecureWipe(QByteArray& Bytes) {
  SecureZero(Bytes);
  Bytes = QByteArray();
}

void SecureWipe(QString& Text) {
  SecureZero(Text);
  Text = QString();
}

void SecureAppend(QByteArray& Bytes, const QByteArray& More) {
  if (More.isEmpty()) return;
  if (Bytes.isDetached() && Bytes.data_ptr().freeSpaceAtEnd() >= More.size()) {
    Bytes.append(More);
    return;
  }
  QByteArray grown;
  // Room to grow further without moving again at once.
  grown.reserve(std::max<qsizetype>(2 * Bytes.size(), Bytes.size() + More.size()));
  grown.append(Bytes);
  grown.append(More);
  SecureZero(Bytes);
  Bytes = std::move(grown);
}
