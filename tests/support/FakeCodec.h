// The byte codecs the fake servers share: the typed parameter list of the
// newer commands and a cursor over request payloads. Written apart from the
// client's own classes, so a fault there does not hide in both.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

namespace fakeserver {

// One value of a parameter list: type code and bytes.
struct TFakeParam {
  int32_t Type = 0;
  QByteArray Data;
};

// The typed parameter list of the newer commands.
struct TFakeParams {
  int32_t Code = 200;
  QByteArray Info;
  std::vector<TFakeParam> Values;

  TFakeParams& Int(int32_t v);
  TFakeParams& Bool(bool v);
  TFakeParams& Raw(const QByteArray& v);
  TFakeParams& Text(const QString& v);
  TFakeParams& DateTime(double v);
  TFakeParams& IntArray(const QList<int32_t>& v);
  TFakeParams& Json(const QByteArray& v);
  QByteArray Build() const;
  // Values of a request payload; false when the bytes are malformed.
  static bool Parse(const QByteArray& data, TFakeParams& out);

  // Missing values read as 0, empty or false.
  int32_t IntAt(size_t i) const;
  QString TextAt(size_t i) const;
  QByteArray RawAt(size_t i) const;
  bool BoolAt(size_t i) const;
};

// What Parse could read of the payload.
TFakeParams ParseParams(const QByteArray& bytes);
QByteArray BuildParams(int32_t code, const std::vector<TFakeParam>& values, const QByteArray& info = {});
TFakeParam RawParam(const QByteArray& data);
TFakeParam IntParam(int32_t value);

// Test texts stay within Latin-1, which the client sends as Windows-1252;
// anything beyond goes as UTF-8.
QByteArray Utf8OrLatin1(const QString& text);
// A fixture's text, written in UTF-8 source, as the cards keep it: Latin-1,
// and beyond it UTF-8 as above (toLatin1's '?' would change the text).
QByteArray Latin1Tavut(const char* Utf8);
// UTF-8 when the bytes are valid UTF-8, Latin-1 otherwise.
QString DecodeText(const QByteArray& bytes);

// The 32-bit integers of an integer-array value; a short tail is dropped.
QList<int32_t> Int32s(const QByteArray& raw);

// 16-bit little-endian values and length prefix.
QByteArray Int16Le(int v);
int16_t ReadInt16Le(const QByteArray& data, qsizetype at);  // 0 when out of range
QByteArray Len16(const QByteArray& bytes);
QByteArray Text16(const QString& text);

// A cursor over a request payload. A read past the end (or a negative
// length) reads as empty or 0, clears Ok and leaves the cursor at the end.
struct TFakeReader {
  const QByteArray& Data;
  qsizetype Pos = 0;
  bool Ok = true;

  QByteArray Bytes(qsizetype n);
  int32_t Int();
  int16_t Small();
  char Byte();
  // One byte, "1" for true.
  bool Flag() { return Byte() == '1'; }
  // Bytes behind a signed 16- or 32-bit length.
  QByteArray Len16() { return Bytes(Small()); }
  QByteArray Len32() { return Bytes(Int()); }
  // Everything read and nothing left over.
  bool AtEnd() const { return Ok && Pos == Data.size(); }
};

}  // namespace fakeserver
