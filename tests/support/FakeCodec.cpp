/*
 * Converts between Qt values and the byte layouts the fake server exchanges: text, little-endian
 * integers, length-prefixed blocks and parameter messages. The chained adders of TFakeParams
 * collect typed values that Build writes out and Parse reads back; the indexed getters then
 * interpret the stored bytes without looking at the type code. TFakeReader instead walks a raw
 * buffer from front to back, with one failure flag shared by its reads.
 */
#include "support/FakeCodec.h"

#include <cstring>

#include "support/FakeRegistryServer.h"

namespace fakeserver {

namespace {

QByteArray Double(double v) {
  QByteArray out(8, '\0');
  std::memcpy(out.data(), &v, 8);
  return out;
}

}  // namespace

// One character above U+00FF switches the whole text to UTF-8: "ä" alone is the byte E4, but next
// to "€" it becomes C3 A4.
QByteArray Utf8OrLatin1(const QString& text) {
  for (QChar c : text)
    if (c.unicode() > 0xFF) return text.toUtf8();
  return text.toLatin1();
}

QByteArray Latin1Tavut(const char* Utf8) { return Utf8OrLatin1(QString::fromUtf8(Utf8)); }

// UTF-8 is accepted only if encoding the result again gives the same bytes. A lone E4 fails that
// test and is read as Latin-1 "ä".
QString DecodeText(const QByteArray& bytes) {
  const QString utf8 = QString::fromUtf8(bytes);
  if (utf8.toUtf8() == bytes && !utf8.contains(QChar::ReplacementCharacter)) return utf8;
  return QString::fromLatin1(bytes);
}

QList<int32_t> Int32s(const QByteArray& raw) {
  QList<int32_t> out;
  // A tail shorter than four bytes is dropped, so 10 bytes give two numbers.
  for (qsizetype i = 0; i + 4 <= raw.size(); i += 4) out.push_back(ReadInt32Le(raw, i));
  return out;
}

QByteArray Int16Le(int v) {
  QByteArray out(2, '\0');
  out[0] = static_cast<char>(v & 0xFF);
  out[1] = static_cast<char>((v >> 8) & 0xFF);
  return out;
}

int16_t ReadInt16Le(const QByteArray& d, qsizetype at) {
  if (at < 0 || at + 2 > d.size()) return 0;
  // Without the unsigned casts a low byte of 80 or more could sign-extend over the high byte. FE
  // FF gives -2.
  return static_cast<int16_t>(static_cast<uint8_t>(d[at]) | (static_cast<uint8_t>(d[at + 1]) << 8));
}

QByteArray Len16(const QByteArray& bytes) { return Int16Le(static_cast<int>(bytes.size())) + bytes; }

QByteArray Text16(const QString& text) { return Len16(Utf8OrLatin1(text)); }

TFakeParams& TFakeParams::Int(int32_t v) {
  Values.push_back({1, Int32Le(v)});
  return *this;
}
TFakeParams& TFakeParams::Bool(bool v) {
  Values.push_back({2, QByteArray(v ? "1" : "0")});
  return *this;
}
TFakeParams& TFakeParams::Raw(const QByteArray& v) {
  Values.push_back({3, v});
  return *this;
}
TFakeParams& TFakeParams::Text(const QString& v) {
  Values.push_back({4, Utf8OrLatin1(v)});
  return *this;
}
TFakeParams& TFakeParams::DateTime(double v) {
  Values.push_back({5, Double(v)});
  return *this;
}
TFakeParams& TFakeParams::IntArray(const QList<int32_t>& v) {
  QByteArray b;
  for (int32_t i : v) b += Int32Le(i);
  Values.push_back({6, b});
  return *this;
}
TFakeParams& TFakeParams::Json(const QByteArray& v) {
  Values.push_back({9, v});
  return *this;
}

QByteArray TFakeParams::Build() const {
  QByteArray out = Int32Le(Code) + Len32(Info);
  // With no values even the count is left out, and Parse accepts a message that ends after Info.
  if (Values.empty()) return out;
  out += Int32Le(static_cast<int32_t>(Values.size()));
  for (const TFakeParam& p : Values) out += Int32Le(p.Type) + Len32(p.Data);
  return out;
}

bool TFakeParams::Parse(const QByteArray& data, TFakeParams& out) {
  // Resetting first means a failed parse leaves just the parts read before the failure.
  out = TFakeParams();
  if (data.size() < 8) return false;
  out.Code = ReadInt32Le(data, 0);
  const int32_t infoLen = ReadInt32Le(data, 4);
  if (infoLen < 0 || 8 + infoLen > data.size()) return false;
  out.Info = data.mid(8, infoLen);
  qsizetype pos = 8 + infoLen;
  if (data.size() - pos < 2) return true;
  const int32_t n = ReadInt32Le(data, pos);
  pos += 4;
  for (int32_t i = 0; i < n; ++i) {
    if (pos + 8 > data.size()) return false;
    const int32_t type = ReadInt32Le(data, pos);
    const int32_t len = ReadInt32Le(data, pos + 4);
    pos += 8;
    if (len < 0 || pos + len > data.size()) return false;
    out.Values.push_back({type, data.mid(pos, len)});
    pos += len;
  }
  return true;
}

int32_t TFakeParams::IntAt(size_t i) const { return i < Values.size() ? ReadInt32Le(Values[i].Data, 0) : 0; }
QString TFakeParams::TextAt(size_t i) const { return i < Values.size() ? DecodeText(Values[i].Data) : QString(); }
QByteArray TFakeParams::RawAt(size_t i) const { return i < Values.size() ? Values[i].Data : QByteArray(); }
bool TFakeParams::BoolAt(size_t i) const { return i < Values.size() && Values[i].Data == "1"; }

// The parse result is dropped, so a truncated message yields its leading values, and the getters
// return zero, empty or false past them.
TFakeParams ParseParams(const QByteArray& bytes) {
  TFakeParams p;
  TFakeParams::Parse(bytes, p);
  return p;
}

QByteArray BuildParams(int32_t code, const std::vector<TFakeParam>& values, const QByteArray& info) {
  TFakeParams p;
  p.Code = code;
  p.Info = info;
  p.Values = values;
  return p.Build();
}

TFakeParam RawParam(const QByteArray& data) { return {3, data}; }
TFakeParam IntParam(int32_t value) { return {1, Int32Le(value)}; }

QByteArray TFakeReader::Bytes(qsizetype n) {
  if (!Ok || n < 0 || Pos + n > Data.size()) {
    // Failure is sticky: later reads return empty or zero too, so check Ok to tell a real 0 from a
    // short buffer.
    Ok = false;
    Pos = Data.size();
    return {};
  }
  QByteArray r = Data.mid(Pos, n);
  Pos += n;
  return r;
}

int32_t TFakeReader::Int() {
  const QByteArray b = Bytes(4);
  return b.size() == 4 ? ReadInt32Le(b, 0) : 0;
}

int16_t TFakeReader::Small() {
  const QByteArray b = Bytes(2);
  return b.size() == 2 ? ReadInt16Le(b, 0) : 0;
}

char TFakeReader::Byte() {
  const QByteArray b = Bytes(1);
  return b.size() == 1 ? b[0] : '\0';
}

}  // namespace fakeserver
