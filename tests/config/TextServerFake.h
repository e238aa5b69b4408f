// Reply builders for a fake registry server acting as a text server, in
// the fake's own byte helpers.
#pragma once

#include <QByteArray>
#include <QList>

#include "support/FakeRegistryServer.h"

namespace configtest {

inline QByteArray Len16(const QByteArray& b) {
  QByteArray out;
  out.append(static_cast<char>(b.size() & 0xFF));
  out.append(static_cast<char>((b.size() >> 8) & 0xFF));
  return out + b;
}

// A reply block with one raw parameter, or none.
inline QByteArray RawBlock(const QByteArray* raw) {
  QByteArray b = fakeserver::Int32Le(0) + fakeserver::Int32Le(0);
  if (raw) b += fakeserver::Int32Le(1) + fakeserver::Int32Le(3) + fakeserver::Len32(*raw);
  return b;
}

// One register of a DBLS reply.
inline QByteArray ListItem(const char* nimi) {
  using fakeserver::Int32Le;
  using fakeserver::Len32;
  return Len32(Len32(nimi) + Len32(nimi) + Len32("") + Len32("") + Int32Le(0) + Int32Le(0));
}

// One hit of a HAE hit list.
inline QByteArray Hit(int32_t numero, const QByteArray& text) {
  return fakeserver::Len32(fakeserver::Int32Le(numero) + text);
}

// A multi-value field: a 16-bit row count and 16-bit-length rows.
inline QByteArray MultiRows(const QList<QByteArray>& rows) {
  QByteArray out;
  out.append(static_cast<char>(rows.size() & 0xFF));
  out.append(static_cast<char>((rows.size() >> 8) & 0xFF));
  for (const QByteArray& r : rows) out += Len16(r);
  return out;
}

}  // namespace configtest
