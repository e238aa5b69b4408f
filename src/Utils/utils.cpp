/*
 * Converts between values and their stored or typed forms: little-endian numbers, length-prefixed
 * strings, three-byte dates, and texts for dates, times, durations and yes/no words, with helpers
 * to split, replace, pad and match strings. The ReadRaw and Unpack functions walk a byte array
 * through a 1-based Pos that the caller keeps, and Pos stays put when a number or length prefix
 * does not fit. Stored text goes through StrToRaw and RawToStr, which pick code page 1252 or UTF-8
 * by content. Most date texts meet in SplitPvmText and most integer texts in TryParseInt32, so a
 * change there reaches many parsers. Decimal separators come from the shared FormatSettings, which
 * SetProgramFormatSettings fills.
 */
#include "Utils/utils.h"

#include <cmath>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <limits>

#include "Utils/Collation.h"
#include "Utils/SafeStringList.h"
#include "platform/CodePages.h"
#include "platform/Interaction.h"
#include "platform/StrUtils.h"

namespace {

[[noreturn]] void RangeError() { throw ERangeError(QStringLiteral("Range check error")); }

// Little-endian loads and stores; memcpy keeps them free of alignment traps.
template <typename T>
T LoadLE(const char* p) {
  T v;
  // The bytes are copied in memory order with no swap, so the little-endian form holds only on a
  // little-endian machine.
  std::memcpy(&v, p, sizeof(T));
  return v;
}

// The type of the argument sets the width of the result, so a caller that wants two bytes must
// cast to int16_t first, as BoolToRaw does.
template <typename T>
QByteArray StoreLE(T v) {
  QByteArray out(static_cast<qsizetype>(sizeof(T)), Qt::Uninitialized);
  std::memcpy(out.data(), &v, sizeof(T));
  return out;
}

// The first Width bytes of S; bytes beyond a short S read as 0.
template <typename T>
T LoadLEPadded(const QByteArray& S) {
  // A longer S is accepted and its extra bytes are ignored. A shorter one is filled with zeros and
  // not sign-extended: the single byte FF reads as 255, not -1.
  if (S.size() >= static_cast<qsizetype>(sizeof(T))) return LoadLE<T>(S.constData());
  char buf[sizeof(T)] = {};
  std::memcpy(buf, S.constData(), static_cast<size_t>(S.size()));
  return LoadLE<T>(buf);
}

// The whole field Pos..Pos+Width-1 must lie inside S.
template <typename T>
T LoadAt(const QByteArray& S, int Pos) {
  // The sum is done in qsizetype, so a large Pos cannot overflow it. In a 6-byte S a 4-byte field
  // fits at Pos 3 (3 - 1 + 4 = 6), while Pos 4 gives 7 and raises.
  if (Pos < 1 || Pos > S.size() || static_cast<qsizetype>(Pos) - 1 + static_cast<qsizetype>(sizeof(T)) > S.size()) RangeError();
  return LoadLE<T>(S.constData() + Pos - 1);
}

// True when Width bytes are left from the 1-based Pos.
inline bool HasBytes(const QByteArray& Data, int Pos, qsizetype Width) {
  // Pos is Data.size() + 1 once everything has been read; no field fits there any more, and the
  // readers return their empty value.
  return Pos >= 1 && static_cast<qsizetype>(Pos) - 1 + Width <= Data.size();
}

QByteArray PackWithPrefix(const char* prefix, int prefixLen, const char* data, qsizetype n) {
  QByteArray out(prefixLen + n, Qt::Uninitialized);
  std::memcpy(out.data(), prefix, static_cast<size_t>(prefixLen));
  // An empty payload leaves the prefix alone as the result.
  if (n > 0) std::memcpy(out.data() + prefixLen, data, static_cast<size_t>(n));
  return out;
}

// Decimal integer as the run-time library reads one: leading blanks, an
// optional sign, digits only, inside the 32-bit range.
bool TryParseInt32(QStringView s, int32_t& value) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
    negative = s[i] == u'-';
    ++i;
  }
  // Blanks or a sign with no digit after them are no number.
  if (i >= s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    // Blanks after the digits fail here too, so "12 " is refused; callers that expect such blanks
    // trim first, as StrToIntArray does.
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
    // The limit is one above the largest int32 so that the digits of -2147483648 get through.
    // Stopping at once also keeps v far from overflowing, however many digits follow.
    if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) v = -v;
  // Refuses 2147483648 without a minus, which the loop let through.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  // value is written only on success, so a caller's earlier contents survive a failed parse.
  value = static_cast<int32_t>(v);
  return true;
}

// Unreadable text and a real 0 look the same to the caller, so whoever needs the difference must
// call TryParseInt32.
int IntDef0(QStringView s) {
  int32_t v = 0;
  return TryParseInt32(s, v) ? v : 0;
}

QString TwoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// True when every character maps to itself in code page 1252 without the
// table: ASCII and the Latin-1 letters A0..FF.
bool IsPlainLatin1(const QString& s) {
  const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i];
    // 80..9F are control characters in Unicode but mostly printable signs in code page 1252 (the
    // euro is 80 there), so they need the real conversion.
    if (c > 0xFF || (c >= 0x80 && c < 0xA0)) return false;
  }
  return true;
}

// Only A..Z: the yes/no words and search patterns compare that way.
QString LowerAZ(const QString& S) {
  QString out = S;
  for (QChar& c : out)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------

QByteArray IntToRaw(int32_t Value) { return StoreLE(Value); }
QByteArray CardinalToRaw(uint32_t Value) { return StoreLE(Value); }
QByteArray Int64ToRaw(int64_t Value) { return StoreLE(Value); }

QByteArray SmallIntToRaw(int32_t Value) {
  // A value outside 16 bits is stored as 0 and not as its low bits: 40000 gives 00 00. Callers
  // that must keep larger values choose another form first, as IntToVarRaw does.
  if (Value < -32768 || Value > 32767) Value = 0;
  return StoreLE(static_cast<int16_t>(Value));
}

QByteArray DoubleToRaw(double Value) { return StoreLE(Value); }
QByteArray SingleToRaw(float Value) { return StoreLE(Value); }
QByteArray BoolToRaw(bool Value) { return StoreLE(static_cast<int16_t>(Value ? 1 : 0)); }
char BoolToRawChar(bool Value) { return Value ? '1' : '0'; }
// False is the empty array, so here the length carries the value, unlike BoolToRaw with its two
// bytes.
QByteArray BoolToRawFlag(bool Value) { return Value ? QByteArray("1", 1) : QByteArray(); }
QChar BoolToChar(bool Value) { return Value ? QChar(u'1') : QChar(u'0'); }

// ---------------------------------------------------------------------------

int32_t RawToInt(const QByteArray& S) {
  if (S.isEmpty()) RangeError();
  return LoadLEPadded<int32_t>(S);
}

uint32_t RawToCardinal(const QByteArray& S) {
  if (S.isEmpty()) RangeError();
  return LoadLEPadded<uint32_t>(S);
}

int32_t RawToSmallInt(const QByteArray& S) {
  // Empty input reads as 0 here and in RawToInt64, while RawToInt, RawToCardinal, RawToDouble and
  // RawToSingle raise for it.
  if (S.isEmpty()) return 0;
  return LoadLEPadded<int16_t>(S);
}

int64_t RawToInt64(const QByteArray& S) {
  if (S.isEmpty()) return 0;
  return LoadLEPadded<int64_t>(S);
}

double RawToDouble(const QByteArray& S) {
  if (S.isEmpty()) RangeError();
  return LoadLEPadded<double>(S);
}

float RawToSingle(const QByteArray& S) {
  if (S.isEmpty()) RangeError();
  return LoadLEPadded<float>(S);
}

// The RawPosTo functions need the whole field inside S and raise otherwise; nothing is padded as
// in RawToInt, and Pos is not moved.
int32_t RawPosToInt(const QByteArray& S, int Pos) { return LoadAt<int32_t>(S, Pos); }
uint32_t RawPosToCardinal(const QByteArray& S, int Pos) { return LoadAt<uint32_t>(S, Pos); }
int32_t RawPosToSmallInt(const QByteArray& S, int Pos) { return LoadAt<int16_t>(S, Pos); }
int64_t RawPosToInt64(const QByteArray& S, int Pos) { return LoadAt<int64_t>(S, Pos); }
double RawPosToDouble(const QByteArray& S, int Pos) { return LoadAt<double>(S, Pos); }

// ---------------------------------------------------------------------------

int32_t ReadRawSmallInt(const QByteArray& Data, int& Pos) {
  if (!HasBytes(Data, Pos, 2)) return 0;
  const int16_t v = LoadLE<int16_t>(Data.constData() + Pos - 1);
  Pos += 2;
  return v;
}

int32_t ReadRawInt(const QByteArray& Data, int& Pos) {
  if (!HasBytes(Data, Pos, 4)) return 0;
  const int32_t v = LoadLE<int32_t>(Data.constData() + Pos - 1);
  Pos += 4;
  return v;
}

double ReadRawDouble(const QByteArray& Data, int& Pos) {
  // On failure Pos stays, so a following shorter read can still succeed on the bytes that were too
  // few for this one. A loop that runs until Pos passes the end needs its own stop for this case.
  if (!HasBytes(Data, Pos, 8)) return 0;
  const double v = LoadLE<double>(Data.constData() + Pos - 1);
  Pos += 8;
  return v;
}

TDateTime ReadRawPvm(const QByteArray& Data, int& Pos) {
  if (!HasBytes(Data, Pos, 3)) return 0;
  // Read as unsigned: a plain char of 80 or more could be negative and spoil the year and month.
  const auto* p = reinterpret_cast<const unsigned char*>(Data.constData()) + Pos - 1;
  // The three bytes hold 15 bits of year, 4 of month and 5 of day, as EncodePvmRaw writes them. 0F
  // D2 C2 gives year 15 * 128 + 210 / 2 = 2025, month 0 * 8 + 194 / 32 = 6 and day 194 & 31 = 2.
  const TDateTime v = EncodeDate(p[0] * 128 + p[1] / 2, (p[1] & 1) * 8 + p[2] / 32, p[2] & 31);
  // Reached only when EncodeDate accepted the parts; if it raises, Pos still points at the bad
  // date.
  Pos += 3;
  return v;
}

int32_t ReadRawCompactInt(const QByteArray& Data, int& Pos) {
  // The writer's escape: 32767 announces a 32-bit value. A cut-off value
  // reads as nothing rather than past the end.
  if (!HasBytes(Data, Pos, 2)) return 0;
  const int16_t v = LoadLE<int16_t>(Data.constData() + Pos - 1);
  if (v != 32767) {
    Pos += 2;
    return v;
  }
  // The 6 bytes are the escape and the value together. When they are not all there, Pos stays on
  // the escape.
  if (!HasBytes(Data, Pos, 6)) return 0;
  // Pos + 1 as an offset from 0 is two bytes after the start of the escape.
  const int32_t w = LoadLE<int32_t>(Data.constData() + Pos + 1);
  Pos += 6;
  return w;
}

namespace {

// Where the bytes of a length-prefixed string lie; Pos moves past them.
template <typename LenT>
bool UnpackSpan(const QByteArray& Data, int& Pos, const char*& start, qsizetype& count) {
  // The caller learns of a missing prefix only through false; Pos, start and count are left as
  // they were.
  if (!HasBytes(Data, Pos, sizeof(LenT))) return false;
  const int64_t len = LoadLE<LenT>(Data.constData() + Pos - 1);
  const qsizetype from = static_cast<qsizetype>(Pos) - 1 + static_cast<qsizetype>(sizeof(LenT));
  const qsizetype avail = Data.size() - from;
  // A negative length counts as empty, and one beyond the end is cut to what is left. With a
  // prefix of 10 and 4 bytes remaining, count is 4 and Pos ends at Data.size() + 1.
  count = len <= 0 ? 0 : static_cast<qsizetype>(std::min<int64_t>(len, avail));
  // start points into the buffer of Data and owns nothing, so the bytes must be copied before Data
  // changes or goes away; the four Unpack functions do so at once.
  start = Data.constData() + from;
  Pos += static_cast<int>(sizeof(LenT) + count);
  return true;
}

}  // namespace

// An empty result can mean a zero length or a missing prefix; only a Pos that has not moved tells
// them apart.
QByteArray UnpackLen16(const QByteArray& Data, int& Pos) {
  const char* start = nullptr;
  qsizetype count = 0;
  if (!UnpackSpan<int16_t>(Data, Pos, start, count)) return QByteArray();
  return QByteArray(start, count);
}

QByteArray UnpackLen32(const QByteArray& Data, int& Pos) {
  const char* start = nullptr;
  qsizetype count = 0;
  if (!UnpackSpan<int32_t>(Data, Pos, start, count)) return QByteArray();
  return QByteArray(start, count);
}

// Decodes straight from the buffer of Data, without an array in between.
QString UnpackText16(const QByteArray& Data, int& Pos) {
  const char* start = nullptr;
  qsizetype count = 0;
  if (!UnpackSpan<int16_t>(Data, Pos, start, count)) return QString();
  return RawToStr(start, count);
}

QString UnpackText32(const QByteArray& Data, int& Pos) {
  const char* start = nullptr;
  qsizetype count = 0;
  if (!UnpackSpan<int32_t>(Data, Pos, start, count)) return QString();
  return RawToStr(start, count);
}

// ---------------------------------------------------------------------------

QByteArray PackLen16(const QByteArray& S) {
  // The prefix is a signed 16-bit number, and UnpackSpan takes a negative one as empty, so longer
  // data is refused rather than written with a wrapped length.
  if (S.size() > 32767) RangeError();
  const int16_t n = static_cast<int16_t>(S.size());
  char prefix[2];
  std::memcpy(prefix, &n, 2);
  return PackWithPrefix(prefix, 2, S.constData(), S.size());
}

QByteArray PackLen32(const QByteArray& S) {
  const int32_t n = static_cast<int32_t>(S.size());
  char prefix[4];
  std::memcpy(prefix, &n, 4);
  return PackWithPrefix(prefix, 4, S.constData(), S.size());
}

// The limit of 32767 counts encoded bytes, not characters: 20000 Cyrillic letters become 40000
// bytes of UTF-8 and raise.
QByteArray PackText16(const QString& S) { return PackLen16(StrToRaw(S)); }
QByteArray PackText32(const QString& S) { return PackLen32(StrToRaw(S)); }

// The length of the result is part of the value: 0 takes no bytes, 1..255 one unsigned byte,
// 256..32767 two bytes, and negative or larger values four. So 200 is C8, 300 is 2C 01 and -1 is
// FF FF FF FF.
QByteArray IntToVarRaw(int32_t Value) {
  if (Value == 0) return QByteArray();
  if (Value < 0) return IntToRaw(Value);
  if (Value < 256) return QByteArray(1, static_cast<char>(Value));
  if (Value > 32767) return IntToRaw(Value);
  return SmallIntToRaw(Value);
}

// Picks the form by length alone, so S must hold this one value and nothing else. Lengths that
// IntToVarRaw does not produce, such as 3, read as 0.
int32_t VarRawToInt(const QByteArray& S) {
  switch (S.size()) {
    case 1:
      // Without the unsigned cast C8 could come back as -56 instead of 200.
      return static_cast<unsigned char>(S[0]);
    case 2:
      return LoadLE<int16_t>(S.constData());
    case 4:
      return LoadLE<int32_t>(S.constData());
    default:
      return 0;
  }
}

QByteArray WriteRawCompactInt(int32_t Value) {
  // 32767 itself must take the long form, because its two-byte form is the escape: it is written
  // as FF 7F FF 7F 00 00.
  if (Value > 32766) {
    QByteArray out(6, Qt::Uninitialized);
    const int16_t escape = 32767;
    std::memcpy(out.data(), &escape, 2);
    std::memcpy(out.data() + 2, &Value, 4);
    return out;
  }
  return SmallIntToRaw(Value);
}

void IntToRawAt(int32_t Value, QByteArray& S, int Pos) {
  // Pos + 3 is the 1-based place of the last byte written. The array is not made longer; the four
  // bytes must exist already.
  if (Pos < 1 || static_cast<qsizetype>(Pos) + 3 > S.size()) RangeError();
  std::memcpy(S.data() + Pos - 1, &Value, 4);
}

void RawWriteAt(QByteArray& S, int Pos, const QByteArray& Data) {
  // Returns before the range check, so an empty Data is accepted at any Pos.
  if (Data.isEmpty()) return;
  if (Pos < 1 || static_cast<qsizetype>(Pos) - 1 + Data.size() > S.size()) RangeError();
  std::memcpy(S.data() + Pos - 1, Data.constData(), static_cast<size_t>(Data.size()));
}

void StrWriteAt(QString& Text, int Index, const QString& Part) {
  if (Part.isEmpty()) return;
  // Part must fit completely, or this raises and Text is unchanged; Overwrite is the variant that
  // cuts Part at the end instead.
  if (Index < 1 || static_cast<qsizetype>(Index) - 1 + Part.size() > Text.size()) RangeError();
  std::memcpy(Text.data() + Index - 1, Part.constData(), static_cast<size_t>(Part.size()) * sizeof(QChar));
}

// ---------------------------------------------------------------------------

QByteArray IntArrayToRaw(const TIntegerArray& A) {
  QByteArray out(static_cast<qsizetype>(A.size() * 4), Qt::Uninitialized);
  if (!A.empty()) std::memcpy(out.data(), A.data(), A.size() * 4);
  return out;
}

TIntegerArray RawToIntArray(const QByteArray& S) {
  // One to three bytes left over at the end are dropped, as in RawIntsToText.
  TIntegerArray out(static_cast<size_t>(S.size() / 4));
  if (!out.empty()) std::memcpy(out.data(), S.constData(), out.size() * 4);
  return out;
}

QString RawIntsToText(const QByteArray& S) {
  QString out;
  const qsizetype n = S.size() / 4;
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0) out += u',';
    out += QString::number(LoadLE<int32_t>(S.constData() + i * 4));
  }
  return out;
}

QByteArray IntToRawStr(int32_t Value) { return QByteArray::number(Value); }

int32_t RawStrToIntDef(const QByteArray& Bytes, int32_t Default) {
  int32_t v = 0;
  // Latin-1 turns each byte into one character, so bytes outside ASCII reach the parser and simply
  // fail there, giving Default.
  return TryParseInt32(QString::fromLatin1(Bytes), v) ? v : Default;
}

int RawPosOf(const QString& Sub, const QByteArray& Bytes) {
  if (Sub.isEmpty()) return 0;
  // indexOf gives -1 for no match, so the + 1 yields 0 for "not found" and a 1-based byte position
  // otherwise.
  return static_cast<int>(Bytes.indexOf(UnicodeToCodePage(CP_ACP, Sub))) + 1;
}

QByteArray HexToRaw(const QString& Hex) {
  // Only upper-case digits are hexadecimal here; anything else counts as 0.
  auto digit = [](QChar c) -> int {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return 0;
  };
  // Two digits make one byte, and an odd last digit is dropped: "A1F" gives the single byte A1.
  const qsizetype n = Hex.size() / 2;
  QByteArray out(n, Qt::Uninitialized);
  for (qsizetype i = 0; i < n; ++i)
    out[i] = static_cast<char>(digit(Hex[2 * i]) * 16 + digit(Hex[2 * i + 1]));
  return out;
}

// ---------------------------------------------------------------------------
// Text encoding.

bool IsWellFormedUtf8(const char* Data, qsizetype Length) {
  const auto* p = reinterpret_cast<const unsigned char*>(Data);
  qsizetype i = 0;
  while (i < Length) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    // The narrowed ranges below shut out longer-than-needed forms (E0 and F0) and values above
    // U+10FFFF (F4). ED is not narrowed, so encoded surrogates pass here; RawToStr relies on that.
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    // C0 and C1 are not accepted as first bytes, since they could only spell ASCII in two bytes.
    if (b >= 0xC2 && b <= 0xDF) {
      more = 1;
    } else if (b == 0xE0) {
      more = 2;
      lo = 0xA0;
    } else if (b >= 0xE1 && b <= 0xEF) {
      more = 2;
    } else if (b == 0xF0) {
      more = 3;
      lo = 0x90;
    } else if (b >= 0xF1 && b <= 0xF3) {
      more = 3;
    } else if (b == 0xF4) {
      more = 3;
      hi = 0x8F;
    } else {
      return false;
    }
    if (i + more >= Length) return false;  // cut off by the end
    if (p[i + 1] < lo || p[i + 1] > hi) return false;
    for (int k = 2; k <= more; ++k)
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
    i += more + 1;
  }
  return true;
}

namespace {

// Length of the leading run of ASCII bytes.
qsizetype UtilsAsciiPrefix(const unsigned char* p, qsizetype n) {
  qsizetype i = 0;
  for (; n - i >= 8; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    // A set top bit in any of the eight bytes ends the fast loop; the byte loop below then finds
    // the exact place.
    if ((word & 0x8080808080808080ull) != 0) break;
  }
  while (i < n && p[i] < 0x80) ++i;
  return i;
}

// Surrogate is kept apart from Malformed because RawToStr treats them differently: the first may
// still be decoded as UTF-8 by Qt, the second falls back to code page 1252.
enum class TUtilsUtf8Result { Decoded, Malformed, Surrogate };

// Decodes well-formed UTF-8 (by the rule of IsWellFormedUtf8) in one pass;
// Count is the number of UTF-16 units written, never more than Length.
TUtilsUtf8Result UtilsDecodeUtf8(const unsigned char* p, qsizetype Length, char16_t* out, qsizetype& Count) {
  // Count is set only for Decoded. With the other results out may already hold some units, which
  // the caller has to overwrite or discard.
  qsizetype i = 0, o = 0;
  while (i < Length) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      // ASCII runs eight bytes at a time.
      if (Length - i >= 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        if ((word & 0x8080808080808080ull) == 0) {
          for (int k = 0; k < 8; ++k) out[o + k] = p[i + k];
          i += 8;
          o += 8;
          continue;
        }
      }
      out[o++] = b;
      ++i;
      continue;
    }
    if (b >= 0xC2 && b <= 0xDF) {
      if (i + 1 >= Length || (p[i + 1] & 0xC0) != 0x80) return TUtilsUtf8Result::Malformed;
      // C3 A4 gives (3 << 6) | 24 hex = E4, the letter ä.
      out[o++] = static_cast<char16_t>(((b & 0x1F) << 6) | (p[i + 1] & 0x3F));
      i += 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      if (i + 2 >= Length) return TUtilsUtf8Result::Malformed;
      const unsigned char b1 = p[i + 1], b2 = p[i + 2];
      // b1 starts at A0 after E0, because a lower one would spell a character that fits in two
      // bytes.
      if (b1 < (b == 0xE0 ? 0xA0 : 0x80) || b1 > 0xBF || (b2 & 0xC0) != 0x80) return TUtilsUtf8Result::Malformed;
      // ED followed by A0..BF would give D800..DFFF, which are halves of UTF-16 pairs and no
      // characters of their own.
      if (b == 0xED && b1 >= 0xA0) return TUtilsUtf8Result::Surrogate;
      out[o++] = static_cast<char16_t>(((b & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
      i += 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
      if (i + 3 >= Length) return TUtilsUtf8Result::Malformed;
      const unsigned char b1 = p[i + 1], b2 = p[i + 2], b3 = p[i + 3];
      const unsigned char lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
      if (b1 < lo || b1 > hi || (b2 & 0xC0) != 0x80 || (b3 & 0xC0) != 0x80) return TUtilsUtf8Result::Malformed;
      const char32_t cp = ((b & 0x07u) << 18) | ((b1 & 0x3Fu) << 12) | ((b2 & 0x3Fu) << 6) | (b3 & 0x3Fu);
      // Characters above FFFF take two units. For U+1F600 the rest after subtracting 10000 hex is
      // F600: its upper bits give D83D and its lower ten bits DE00. Four bytes become two units,
      // so out cannot run over.
      out[o++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out[o++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      i += 4;
    } else {
      return TUtilsUtf8Result::Malformed;
    }
  }
  Count = o;
  return TUtilsUtf8Result::Decoded;
}

}  // namespace

// Bytes that are valid UTF-8 are read as UTF-8 and all others as code page 1252. C3 A4 becomes ä,
// and so does a lone E4, because E4 would need two more bytes to be UTF-8.
QString RawToStr(const char* Data, qsizetype Length) {
  if (Length <= 0) return QString();
  const auto* p = reinterpret_cast<const unsigned char*>(Data);
  // Leading ASCII decodes the same either way; only the rest is walked.
  const qsizetype first = UtilsAsciiPrefix(p, Length);
  if (first == Length) return QString::fromLatin1(Data, Length);
  // One string of the byte count: UTF-8 never needs more units, 1252 as many.
  QString out(Length, Qt::Uninitialized);
  // The new string is not shared, so the detach check of data() is skipped.
  char16_t* d = const_cast<char16_t*>(reinterpret_cast<const char16_t*>(out.constData()));
  for (qsizetype i = 0; i < first; ++i) d[i] = p[i];
  qsizetype count = 0;
  switch (UtilsDecodeUtf8(p + first, Length - first, d + first, count)) {
    case TUtilsUtf8Result::Decoded:
      // Multi-byte characters take fewer units than bytes, so the string is cut to what was
      // written.
      out.resize(first + count);
      return out;
    case TUtilsUtf8Result::Surrogate:
      // Encoded surrogates count as well-formed; Qt's decoder gives them
      // their replacement characters.
      if (IsWellFormedUtf8(Data + first, Length - first)) return QString::fromUtf8(Data, Length);
      // The decoder stopped at the surrogate, so bad bytes further on show up only in the full
      // check; such data is read as 1252 below.
      break;
    case TUtilsUtf8Result::Malformed:
      break;
  }
  // Starts again right after the ASCII run, covering whatever the decoder had written there.
  CodePageToUnicode(CP_WINDOWS1252, Data + first, Length - first, d + first);
  return out;
}

QString RawToStr(const QByteArray& S) { return RawToStr(S.constData(), S.size()); }

// Tries the forms in order: Latin-1 when it is exact, code page 1252 when nothing is lost, UTF-8
// otherwise. "€5" becomes 80 35, while Cyrillic text becomes UTF-8.
QByteArray StrToRaw(const QString& S) {
  if (IsPlainLatin1(S)) return S.toLatin1();
  const QByteArray ansi = UnicodeToCodePage(CP_WINDOWS1252, S);
  // Converting back and comparing shows whether the code page replaced a character it does not
  // have.
  if (CodePageToUnicode(CP_WINDOWS1252, ansi) == S) return ansi;
  return S.toUtf8();
}

namespace {

// Finnish letters of the 7-bit national variant and their ASCII bytes.
constexpr struct {
  unsigned char letter;
  char ascii;
} k7Bit[] = {{0xE5, '}'}, {0xE4, '{'}, {0xF6, '|'}, {0xC5, ']'}, {0xC4, '['}, {0xD6, '\\'}};

}  // namespace

QByteArray StrToRawCharSet(const QString& S, TSiirtoCharSet CharSet) {
  switch (CharSet) {
    case csAnsi:
      return StrToRaw(S);
    case csOEM:
      return AnsiToOemStr(StrToRaw(S));
    case cs7bit: {
      QByteArray b = StrToRaw(S);
      // The letters all lie above 7F and their substitutes below, so a byte that was just replaced
      // cannot match a later pair of the table. The same holds for the way back in
      // RawToStrCharSet.
      for (char& c : b)
        for (const auto& m : k7Bit)
          if (static_cast<unsigned char>(c) == m.letter) c = m.ascii;
      return b;
    }
    case csUtf:
      return S.toUtf8();
  }
  return QByteArray();
}

QString RawToStrCharSet(const QByteArray& S, TSiirtoCharSet CharSet) {
  switch (CharSet) {
    case csAnsi:
      return RawToStr(S);
    case csOEM:
      return RawToStr(OemToAnsiStr(S));
    case cs7bit: {
      QByteArray b = S;
      // Brackets, braces, the bar and the backslash all turn into letters here; this form cannot
      // carry them as themselves.
      for (char& c : b)
        for (const auto& m : k7Bit)
          if (c == m.ascii) c = static_cast<char>(m.letter);
      return RawToStr(b);
    }
    case csUtf:
      // Decoded as UTF-8 only, without the fallback to code page 1252 that csAnsi gets through
      // RawToStr.
      return QString::fromUtf8(S);
  }
  return QString();
}

bool IsAnsiSafe(const QString& S) { return RoundTripsThroughCodePage(CP_ACP, S); }

QByteArray StrToAnsiStrict(const QString& S) {
  const QByteArray ansi = UnicodeToCodePage(CP_ACP, S);
  // Raises instead of storing a replacement character, unlike StrToRaw, which would switch to
  // UTF-8.
  if (CodePageToUnicode(CP_ACP, ansi) != S) throw TQuorUtilsException(QStringLiteral("StringToRaw losing data!"));
  return ansi;
}

// ---------------------------------------------------------------------------
// Replacing, padding and cutting.

namespace {

inline char16_t FoldAZ(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

// Start indexes (0-based) of the occurrences to replace.
std::vector<qsizetype> FindOccurrences(const QString& S, const QString& Old, bool all, bool ignoreCase) {
  std::vector<qsizetype> found;
  const qsizetype n = S.size(), m = Old.size();
  // An empty pattern has to stop here: the loops below step by m and would not move on.
  if (m == 0 || m > n) return found;
  if (!ignoreCase) {
    // The search goes on after the whole match, so matches do not overlap: "aa" is found once in
    // "aaa".
    for (qsizetype i = S.indexOf(Old); i >= 0; i = S.indexOf(Old, i + m)) {
      found.push_back(i);
      if (!all) break;
    }
    return found;
  }
  const QChar* s = S.constData();
  const QChar* o = Old.constData();
  // Ignoring case covers A..Z only; Ä and ä stay different. A match moves i by m, so these matches
  // do not overlap either.
  for (qsizetype i = 0; i + m <= n;) {
    qsizetype k = 0;
    while (k < m && FoldAZ(s[i + k].unicode()) == FoldAZ(o[k].unicode())) ++k;
    if (k == m) {
      found.push_back(i);
      if (!all) break;
      i += m;
    } else {
      ++i;
    }
  }
  return found;
}

}  // namespace

QString FastStringReplace(const QString& S, const QString& OldPattern, const QString& NewPattern,
                          TReplaceFlags Flags) {
  if (OldPattern.isEmpty()) return S;
  // All places are found in S before anything is written, so the new text is not searched again;
  // replacing "a" by "aa" ends.
  const auto found =
      FindOccurrences(S, OldPattern, Flags.Contains(rfReplaceAll), Flags.Contains(rfIgnoreCase));
  if (found.empty()) return S;
  const qsizetype oldLen = OldPattern.size(), newLen = NewPattern.size();
  // With equal lengths nothing moves, and each match is overwritten in a copy. out.data() gives
  // the copy its own buffer, so S keeps its text.
  if (oldLen == newLen) {
    QString out = S;
    QChar* d = out.data();
    for (qsizetype at : found) std::memcpy(d + at, NewPattern.constData(), static_cast<size_t>(newLen) * sizeof(QChar));
    return out;
  }
  // Sized once at its final length.
  QString out(S.size() + static_cast<qsizetype>(found.size()) * (newLen - oldLen), Qt::Uninitialized);
  QChar* d = out.data();
  const QChar* src = S.constData();
  // from is the first character of S not yet copied. Each round copies the stretch before a match,
  // then the new text, and skips the old one. "a-b-c" with "-" made "--" is sized 5 + 2 * 1 = 7.
  qsizetype from = 0;
  for (qsizetype at : found) {
    std::memcpy(d, src + from, static_cast<size_t>(at - from) * sizeof(QChar));
    d += at - from;
    std::memcpy(d, NewPattern.constData(), static_cast<size_t>(newLen) * sizeof(QChar));
    d += newLen;
    from = at + oldLen;
  }
  // The tail after the last match; without it the end of out would stay uninitialised.
  std::memcpy(d, src + from, static_cast<size_t>(S.size() - from) * sizeof(QChar));
  return out;
}

QByteArray RawFastStringReplace(const QByteArray& S, const QByteArray& OldPattern, const QByteArray& NewPattern,
                                TReplaceFlags Flags) {
  // Works on decoded characters, so a match cannot begin in the middle of a multi-byte character
  // of the code page.
  return UnicodeToCodePage(CP_ACP, FastStringReplace(CodePageToUnicode(CP_ACP, S), CodePageToUnicode(CP_ACP, OldPattern),
                                                     CodePageToUnicode(CP_ACP, NewPattern), Flags));
}

void ReplaceAll(QString& S, const QString& OldPattern, const QString& NewPattern) {
  S = FastStringReplace(S, OldPattern, NewPattern, {rfReplaceAll});
}

QString PadStr(const QString& S, int Width, QChar PadChar, bool PadLeft) {
  if (Width <= 0) return QString();
  // A text longer than Width is cut at its right end whichever side is padded: "12345" to width 3
  // gives "123".
  QString out = S.left(Width);
  const qsizetype fill = Width - out.size();
  if (fill > 0) {
    if (PadLeft)
      out.prepend(QString(fill, PadChar));
    else
      out.append(QString(fill, PadChar));
  }
  return out;
}

QString PadRightSpaces(const QString& S, int Width) { return PadStr(S, Width, u' ', false); }

void Overwrite(QString& S, int32_t Index, const QString& Part) {
  if (Index < 1) return;
  const qsizetype alku = Index - 1;
  // Part is cut where S ends, so S keeps its length: putting "XYZ" at 4 in "abcde" gives "abcXY".
  // An Index beyond the end makes n zero or negative and changes nothing.
  const qsizetype n = std::min<qsizetype>(Part.size(), S.size() - alku);
  if (n > 0) S.replace(alku, n, Part.left(n));
}

// Like PadStr, but Width counts bytes, not characters.
QByteArray RawPadStr(const QByteArray& S, int Width, char PadChar, bool PadLeft) {
  if (Width <= 0) return QByteArray();
  QByteArray out = S.left(Width);
  const qsizetype fill = Width - out.size();
  if (fill > 0) {
    if (PadLeft)
      out.prepend(QByteArray(fill, PadChar));
    else
      out.append(QByteArray(fill, PadChar));
  }
  return out;
}

QString TruncateWithSuffix(const QString& S, int MaxLen, const QString& Suffix) {
  // A suffix longer than MaxLen leaves no room for text, so S comes back uncut. Otherwise the
  // result is exactly MaxLen long: "Kalenteri" at 6 with "..." gives "Kal...".
  if (MaxLen <= 0 || S.size() <= MaxLen || Suffix.size() > MaxLen) return S;
  return S.left(MaxLen - Suffix.size()) + Suffix;
}

QString TruncateMiddle(const QString& S, int MaxLen, const QString& Middle) {
  if (S.size() <= MaxLen || MaxLen - Middle.size() <= 0) return S;
  // Both ends get the same number of characters, so the result can be one short of MaxLen: 10 with
  // "..." leaves 7, which gives 3 + 3 + 3 = 9.
  const qsizetype h = (MaxLen - Middle.size()) / 2;
  return S.left(h) + Middle + S.right(h);
}

QString TextBetween(const QString& S, const QString& StartMark, const QString& EndMark) {
  if (StartMark.isEmpty() || EndMark.isEmpty()) return QString();
  const qsizetype a = S.indexOf(StartMark);
  if (a < 0) return QString();
  const qsizetype from = a + StartMark.size();
  // The search starts after the first mark, so both marks may be the same text: "|a|" gives "a".
  const qsizetype b = S.indexOf(EndMark, from);
  if (b < 0) return QString();
  return S.mid(from, b - from);
}

bool StartsWithText(const QString& S, const QString& Prefix) { return Prefix.isEmpty() || S.startsWith(Prefix); }

int CountSubStr(const QString& Sub, const QString& S) {
  if (Sub.isEmpty()) return 0;
  int count = 0;
  // Steps over each match, so "aa" counts once in "aaa".
  for (qsizetype i = S.indexOf(Sub); i >= 0; i = S.indexOf(Sub, i + Sub.size())) ++count;
  return count;
}

int StrLength(const QString& S) { return static_cast<int>(S.size()); }

QString SubStr(const QString& S, int Index, int Count) { return Copy(S, Index, Count); }

void StrDelete(QString& S, int Index, int Count) {
  // Index is 1-based. A Count that reaches past the end removes everything from Index on.
  if (Index < 1 || Index > S.size() || Count <= 0) return;
  S.remove(Index - 1, Count);
}

void UpperNameToTitleCase(QString& S) {
  // A name with any lower-case letter is taken as already written properly and left alone.
  // "ETELÄ-SUOMI" becomes "Etelä-Suomi".
  if (S != UpperStr(S)) return;
  S = LowerStr(S);
  for (qsizetype i = 0; i < S.size(); ++i)
    if (i == 0 || S[i - 1] == u' ' || S[i - 1] == u'-') S[i] = S[i].toUpper();
}

// Adds one to the digits at the end of S, carrying from right to left: "A09" becomes "A10". The
// width grows only when all characters are digits, so "99" becomes "100" but "A99" becomes "A00".
void IncDigitString(QString& S) {
  for (qsizetype i = S.size() - 1; i >= 0; --i) {
    const char16_t c = S[i].unicode();
    if (c < u'0' || c > u'9') return;  // the carry is lost
    if (c < u'9') {
      S[i] = QChar(c + 1);
      return;
    }
    S[i] = u'0';
  }
  // Reached when every character was a 9, and also for an empty S, which becomes "1".
  S = u'1' + QString(S.size(), u'0');
}

// Bad characters are dropped, not replaced, so different names can become equal and a name can
// become empty. Separators go as well, so pass a bare file name and not a path.
QString RemoveInvalidFileNameChars(const QString& S) {
  QString out;
  out.reserve(S.size());
  for (QChar c : S) {
    const char16_t u = c.unicode();
    if (u < 32) continue;
    switch (u) {
      case u'"':
      case u'*':
      case u'/':
      case u':':
      case u'<':
      case u'>':
      case u'?':
      case u'\\':
      case u'|':
      case u'~':
        continue;
      default:
        out += c;
    }
  }
  return out;
}

void SplitCodeAndName(const QString& S, QString& Code, QString& Name) {
  // With a blank, the text before the first one is the code even if it is no number: "A1 Sali"
  // gives "A1" and "Sali".
  const qsizetype blank = S.indexOf(u' ');
  if (blank >= 0) {
    Code = Trim(S.left(blank));
    Name = Trim(S.mid(blank + 1, 1000));
    return;
  }
  int32_t v = 0;
  // Without a blank, only a positive integer counts as a code; "0" and "Sali" both become the
  // name.
  if (TryParseInt32(S, v) && v > 0) {
    Code = S;
    Name.clear();
  } else {
    Code.clear();
    Name = S;
  }
}

// A leading minus is dropped and each & becomes a joining blank: A&B turns into ""+A+" "+B. An
// empty list stays empty.
QString FieldListToExpression(const QString& S) {
  QString out = S.startsWith(u'-') ? S.mid(1) : S;
  out.replace(u'&', QStringLiteral("+\" \"+"));
  if (!out.isEmpty()) out.prepend(QStringLiteral("\"\"+"));
  return out;
}

QString AddressFromAngleBrackets(const QString& S) {
  const qsizetype lt = S.indexOf(u'<');
  if (lt < 0) return S;
  QString rest = Trim(S.mid(lt + 1));
  // A missing closing bracket is tolerated; everything after the opening one is then the result.
  const qsizetype gt = rest.indexOf(u'>');
  if (gt >= 0) rest = Trim(rest.left(gt));
  return rest;
}

QString NameBeforeAngleBrackets(const QString& S) {
  const qsizetype lt = S.indexOf(u'<');
  // Without brackets this returns all of S, and so does AddressFromAngleBrackets, so for such a
  // text the name and the address are the same.
  if (lt < 0) return S;
  QString out = Trim(S.left(lt));
  out.remove(u'"');
  return out;
}

// ---------------------------------------------------------------------------
// Packed dates.

namespace {

void TodayParts(int& Day, int& Month, int& Year) { DecodeDate(Date(), Year, Month, Day); }

int CurrentYear() {
  int d = 0, m = 0, y = 0;
  TodayParts(d, m, y);
  return y;
}

}  // namespace

QByteArray EncodePvmRaw(uint16_t Day, uint16_t Month, uint16_t Year) {
  // Day 0 asks for today, and then Month and Year are replaced as well, whatever they were.
  if (Day == 0) {
    int d = 0, m = 0, y = 0;
    TodayParts(d, m, y);
    Day = static_cast<uint16_t>(d);
    Month = static_cast<uint16_t>(m);
    Year = static_cast<uint16_t>(y);
  }
  // Keeps the year within its 15 bits.
  const unsigned year = Year % 32768u;
  QByteArray out(3, Qt::Uninitialized);
  out[0] = static_cast<char>(year >> 7);
  // The month is split: its top bit ends this byte and its lower three bits start the next.
  // 24.12.2025 gives 0F, then 105 * 2 + 1 = D3, then 4 * 32 + 24 = 98 hex.
  out[1] = static_cast<char>(((year & 0x7F) << 1) | ((Month >> 3) & 1));
  // The day is added as a byte: one above 31 spills into the month bits.
  out[2] = static_cast<char>((((Month & 7u) << 5) + Day) & 0xFF);
  return out;
}

void DecodePvmRaw(const QByteArray& Bytes, int& Day, int& Month, int& Year) {
  // Short input leaves the three results as they were, so callers must set them beforehand or
  // check the size themselves.
  if (Bytes.size() < 3) return;
  const auto b1 = static_cast<unsigned char>(Bytes[0]);
  const auto b2 = static_cast<unsigned char>(Bytes[1]);
  const auto b3 = static_cast<unsigned char>(Bytes[2]);
  Year = b1 * 128 + b2 / 2;
  Month = (b2 & 1) * 8 + b3 / 32;
  Day = b3 & 31;
}

QByteArray TodayPvmRaw() { return EncodePvmRaw(0, 0, 0); }

QByteArray DateToPvmRaw(TDateTime Value) {
  // A value below day 1, such as 0 or a bare time of day, is stored as no bytes, which
  // PvmRawToDate reads back as 0.
  if (Value < 1) return QByteArray();
  int d = 0, m = 0, y = 0;
  DecodeDate(Value, y, m, d);
  return EncodePvmRaw(static_cast<uint16_t>(d), static_cast<uint16_t>(m), static_cast<uint16_t>(y));
}

// Splits without judging. Unreadable parts become 0, a missing month is 0 and a missing year is
// the current one: "5.6" and "5.6." both give 5, 6 and this year. A short year stays short
// ("5.6.25" gives 25), so callers do the range checks and add the century.
void SplitPvmText(const QString& Text, int& Day, int& Month, int& Year) {
  const qsizetype dot1 = Text.indexOf(u'.');
  if (dot1 < 0) {
    Day = IntDef0(Text);
    Month = 0;
    Year = CurrentYear();
    return;
  }
  Day = IntDef0(QStringView(Text).left(dot1));
  const qsizetype dot2 = Text.indexOf(u'.', dot1 + 1);
  if (dot2 < 0) {
    Month = IntDef0(QStringView(Text).mid(dot1 + 1));
    Year = CurrentYear();
    return;
  }
  Month = IntDef0(QStringView(Text).mid(dot1 + 1, dot2 - dot1 - 1));
  const QStringView rest = QStringView(Text).mid(dot2 + 1);
  Year = rest.isEmpty() ? CurrentYear() : IntDef0(rest);
}

QByteArray PvmTextToRaw(const QString& Text) {
  if (Text.isEmpty()) return QByteArray();
  int day = 0, month = 0, year = 0;
  SplitPvmText(Text, day, month, year);
  // The parts are narrowed to 16 bits below, where a larger or negative number would wrap into
  // another date.
  for (int part : {day, month, year})
    if (part < 0 || part > 65535) RangeError();
  return EncodePvmRaw(static_cast<uint16_t>(day), static_cast<uint16_t>(month), static_cast<uint16_t>(year));
}

QString PvmRawToText(const QByteArray& Bytes) {
  if (Bytes.size() < 3) return QString();
  int day = 0, month = 0, year = 0;
  DecodePvmRaw(Bytes, day, month, year);
  // A stored day or month of 0 means no date and gives an empty text instead of an exception.
  if (day == 0 || month == 0) return QString();
  EncodeDate(year, month, day);  // raises for a non-date
  return TwoDigits(day) + u'.' + TwoDigits(month) + u'.' + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

TDateTime PvmRawToDate(const QByteArray& Bytes, bool Safe) {
  if (Bytes.size() < 3) return 0;
  int day = 0, month = 0, year = 0;
  DecodePvmRaw(Bytes, day, month, year);
  // Safe decides what bytes that form no real date do, such as 31.2.: give 0 or raise. Fewer than
  // three bytes give 0 either way.
  if (Safe) {
    TDateTime v = 0;
    return TryEncodeDate(year, month, day, v) ? v : 0;
  }
  return EncodeDate(year, month, day);
}

QByteArray IsoTextToPvmRaw(const QString& Text) {
  auto digits = [&Text](qsizetype from, qsizetype count, int& v) {
    v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
      const char16_t c = Text[i].unicode();
      if (c < u'0' || c > u'9') return false;
      v = v * 10 + (c - u'0');
    }
    return true;
  };
  int year = 0, month = 0, day = 0;
  bool ok = false;
  // Eight characters are read as yyyymmdd. With ten, the characters at the two separator places
  // are skipped unread, so "2025/06/02" works like "2025-06-02".
  if (Text.size() == 8)
    ok = digits(0, 4, year) && digits(4, 2, month) && digits(6, 2, day);
  else if (Text.size() == 10)
    ok = digits(0, 4, year) && digits(5, 2, month) && digits(8, 2, day);
  // The month is checked before DaysInMonth is asked, because that function returns 31 for a month
  // that does not exist.
  if (!ok || year < 1894 || year > 2100 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return QByteArray();
  return EncodePvmRaw(static_cast<uint16_t>(day), static_cast<uint16_t>(month), static_cast<uint16_t>(year));
}

// ---------------------------------------------------------------------------
// Number, date and time texts.

int DaysInMonth(int Year, int Month) {
  switch (Month) {
    case 2:
      // The Gregorian rule: 1900 has 28 days in February, 2000 has 29.
      return (Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0)) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

// ---------------------------------------------------------------------------
// Splitting.

void SplitAtChar(const QString& S, QChar Ch, QString& Left, QString& Right, bool TrimBlank) {
  const qsizetype at = S.indexOf(Ch);
  if (at < 0) {
    Left = S;
    Right.clear();
    return;
  }
  // Left is written before Right is cut from S, so S must not be the same string as Left.
  Left = S.left(at);
  Right = S.mid(at + 1);
  if (TrimBlank) {
    // At most one blank on each side of the separator goes; other blanks stay.
    if (Left.endsWith(u' ')) Left.chop(1);
    if (Right.startsWith(u' ')) Right.remove(0, 1);
  }
}

void SplitAtChar3(const QString& S, QChar Ch, QString& P1, QString& P2, QString& P3, bool TrimBlank) {
  QString rest;
  SplitAtChar(S, Ch, P1, rest, TrimBlank);
  // The last part keeps any further separators: "a;b;c;d" gives "a", "b" and "c;d".
  SplitAtChar(rest, Ch, P2, P3, TrimBlank);
}

void SplitAtChar4(const QString& S, QChar Ch, QString& P1, QString& P2, QString& P3, QString& P4, bool TrimBlank) {
  QString rest;
  SplitAtChar(S, Ch, P1, rest, TrimBlank);
  SplitAtChar3(rest, Ch, P2, P3, P4, TrimBlank);
}

void SplitAtString(const QString& S, const QString& Sep, QString& Left, QString& Right) {
  // An empty separator counts as not found, so all of S goes to Left.
  const qsizetype at = Sep.isEmpty() ? -1 : S.indexOf(Sep);
  if (at < 0) {
    Left = S;
    Right.clear();
    return;
  }
  Left = S.left(at);
  Right = S.mid(at + Sep.size());
}

void SplitToOpenArray(const QString& S, QChar Ch, std::span<QString> Parts) {
  qsizetype from = 0;
  bool done = false;
  for (size_t k = 0; k < Parts.size(); ++k) {
    if (done) {
      Parts[k].clear();
      continue;
    }
    // The last element is not split further and takes the rest: "a,b,c" into two elements gives
    // "a" and "b,c". Elements with no part left are cleared, so old contents do not survive.
    const qsizetype at = k + 1 < Parts.size() ? S.indexOf(Ch, from) : -1;
    if (at < 0) {
      Parts[k] = Trim(S.mid(from));
      done = true;
    } else {
      Parts[k] = Trim(S.mid(from, at - from));
      from = at + 1;
    }
  }
}

TStringArray SplitToStrArray(const QString& S, QChar Ch) {
  TStringArray out;
  // An empty S has no parts, while empty parts within a text are kept: "a,,b" gives three, and
  // "a," gives "a" and an empty one.
  if (S.isEmpty()) return out;
  qsizetype from = 0;
  for (qsizetype at = S.indexOf(Ch); at >= 0; at = S.indexOf(Ch, from)) {
    out.push_back(S.mid(from, at - from));
    from = at + 1;
  }
  out.push_back(S.mid(from));
  return out;
}

QString WrapLines(const QString& S, int Width, bool OnlyAtBlank) {
  // A width below 1 has no line to fill; the text stays as it is.
  if (S.size() <= Width || Width < 1) return S;
  auto isBreak = [OnlyAtBlank](QChar c) {
    if (c == u' ') return true;
    return !OnlyAtBlank && (c == u'-' || c == u',' || c == u'.' || c == u'\\' || c == u'/');
  };
  QStringList lines;
  QString rest = S;
  while (rest.size() > Width) {
    qsizetype cut = Width;
    // Looks back from the full width for the last place to break, and the break character stays on
    // its line. "aaa bbb ccc" at width 8 breaks after the second blank, giving "aaa bbb" and
    // "ccc". With no such place the line is cut hard at Width.
    for (qsizetype i = Width; i >= 1; --i) {
      if (isBreak(rest[i - 1])) {
        cut = i;
        break;
      }
    }
    lines << Trim(rest.left(cut));
    rest.remove(0, cut);
  }
  if (!rest.isEmpty()) lines << Trim(rest);
  return lines.join(QStringLiteral("\r\n"));
}

bool StripQuoteChar(QString& S, QChar Ch) {
  if (S.isEmpty() || S.front() != Ch || S.back() != Ch) return false;
  // A text of one quote character is its own front and back, and becomes empty.
  S = S.size() == 1 ? QString() : S.mid(1, S.size() - 2);
  return true;
}

// ---------------------------------------------------------------------------
// Wildcards.

namespace {

// Compares character by character until a star or the end of the mask, then tries each place where
// the next literal occurs and calls itself for the rest.
bool WildcardMatchAt(const QString& S, qsizetype si, const QString& Mask, qsizetype mi) {
  const qsizetype slen = S.size(), mlen = Mask.size();
  for (;;) {
    if (mi >= mlen || Mask[mi] == u'*') {
      // A "?" right after a star is absorbed by it, as the filters have
      // always read their patterns: "a*?" selects the same as "a*".
      bool skipped = false;
      while (mi < mlen && (Mask[mi] == u'*' || Mask[mi] == u'?')) {
        if (Mask[mi] == u'*') skipped = true;
        ++mi;
      }
      // The mask is used up: a star at its end accepts what is left of S, otherwise S must be used
      // up too.
      if (mi >= mlen) return skipped || si >= slen;
      qsizetype end = mi;
      while (end < mlen && Mask[end] != u'*' && Mask[end] != u'?') ++end;
      // The literal has at least one character, since the loop above stopped at one that is no
      // wildcard. LowerStr has to keep the length of S, because places found in text are used as
      // places in S. Characters outside such a literal are compared by CompareCharFi.
      const QString literal = LowerStr(Mask.mid(mi, end - mi));
      const QString text = LowerStr(S);
      // The first hit need not be the right one: for "*ab" on "abcab" the hit at 0 leaves "cab"
      // over and fails, and the hit at 3 matches.
      for (qsizetype at = text.indexOf(literal, si); at >= 0; at = text.indexOf(literal, at + 1))
        if (WildcardMatchAt(S, at + literal.size(), Mask, end)) return true;
      return false;
    }
    if (si >= slen) return false;
    if (Mask[mi] == u'?') {
      // A question mark stands for one character other than a blank.
      if (S[si] == u' ') return false;
    } else if (CompareCharFi(S[si], Mask[mi]) != 0) {
      return false;
    }
    ++si;
    ++mi;
  }
}

}  // namespace

bool WildcardMatch(const QString& S, const QString& Mask) { return WildcardMatchAt(S, 0, Mask, 0); }

// ---------------------------------------------------------------------------
// Integer and text arrays.

bool IntInArray(int32_t Key, const TIntegerArray& A) { return std::find(A.begin(), A.end(), Key) != A.end(); }
bool StrInArray(const QString& S, const TStringArray& A) { return std::find(A.begin(), A.end(), S) != A.end(); }
bool CharInArray(QChar Ch, const std::vector<QChar>& A) { return std::find(A.begin(), A.end(), Ch) != A.end(); }

int IndexOfInt(const TIntegerArray& A, int32_t Key) {
  const auto it = std::find(A.begin(), A.end(), Key);
  return it == A.end() ? -1 : static_cast<int>(it - A.begin());
}

int IndexOfStr(const TStringArray& A, const QString& Key) {
  const auto it = std::find(A.begin(), A.end(), Key);
  return it == A.end() ? -1 : static_cast<int>(it - A.begin());
}

bool IntArraysIntersect(const TIntegerArray& A, const TIntegerArray& B) {
  for (int32_t a : A)
    if (IntInArray(a, B)) return true;
  return false;
}

TIntegerArray IntArrayWithout(int32_t Key, const TIntegerArray& A) {
  TIntegerArray out;
  out.reserve(A.size());
  for (int32_t a : A)
    if (a != Key) out.push_back(a);
  return out;
}

// Returns Src less the numbers in Values; the order and the repeated numbers of Src stay.
TIntegerArray IntsWithout(const TIntegerArray& Values, const TIntegerArray& Src) {
  TIntegerArray out;
  for (int32_t a : Src)
    if (!IntInArray(a, Values)) out.push_back(a);
  return out;
}

void AppendIntArray(const TIntegerArray& Src, TIntegerArray& Dest, bool Unique) {
  // Adding to Dest while looping over the same array would invalidate the loop. With Unique the
  // check sees numbers added a moment ago, so repeats within Src are added once.
  const TIntegerArray src = Src;  // Src may be Dest itself
  for (int32_t a : src)
    if (!Unique || !IntInArray(a, Dest)) Dest.push_back(a);
}

int AddToIntArray(TIntegerArray& A, int32_t Value) {
  A.push_back(Value);
  return static_cast<int>(A.size()) - 1;
}

void AddToStrArray(TStringArray& A, const QString& S) { A.push_back(S); }

// Zero and negative numbers give an empty array, not an array holding them.
TIntegerArray SingleIntArray(int32_t a) { return a <= 0 ? TIntegerArray() : TIntegerArray{a}; }

TIntegerArray OpenArrayToIntArray(const TIntegerArray& A) { return A; }

QString JoinIntArray(const TIntegerArray& A, const QString& Sep) {
  QString out;
  for (size_t i = 0; i < A.size(); ++i) {
    if (i > 0) out += Sep;
    out += QString::number(A[i]);
  }
  return out;
}

QString JoinIntArrayChar(const TIntegerArray& A, QChar SepChar) { return JoinIntArray(A, QString(SepChar)); }

TIntegerArray StrToIntArray(const QString& S) {
  TIntegerArray out;
  if (S.isEmpty()) return out;
  for (const QString& part : SplitToStrArray(S, u',')) {
    int32_t v = 0;
    // An unreadable part still takes its place as 0, so positions match the text: "1,x,3" gives 1,
    // 0, 3.
    out.push_back(TryParseInt32(Trim(part), v) ? v : 0);
  }
  return out;
}

TStringArray ConcatStrArray(const TStringArray& A, const TStringArray& Texts) {
  TStringArray out = A;
  out.insert(out.end(), Texts.begin(), Texts.end());
  return out;
}

// Keeps the first of equal texts in the original order; texts that differ in case are different.
TStringArray UniqueStrArray(const TStringArray& A) {
  TStringArray out;
  for (const QString& s : A)
    if (!StrInArray(s, out)) out.push_back(s);
  return out;
}

// ---------------------------------------------------------------------------
// Files and folders.

QString ExtractFileNameNoExt(const QString& Path) {
  // Either kind of slash ends the folder. With neither, both searches give -1 and the name starts
  // at 0.
  const qsizetype sep = std::max(Path.lastIndexOf(u'\\'), Path.lastIndexOf(u'/'));
  QString name = Path.mid(sep + 1);
  // Searched in the name alone, so dots in folder names do no harm. Only the last extension goes:
  // "a.tar.gz" gives "a.tar".
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  return name;
}

void DeleteFileIfExists(const QString& FileName) {
  // isFile follows a link, so a link whose target is gone would not count; isSymLink catches it. A
  // real folder is left alone, and a failed removal is not reported.
  if (QFileInfo(FileName).isFile() || QFileInfo(FileName).isSymLink()) QFile::remove(FileName);
}

// Besides returning the full path with forward slashes, this creates the folder when it does not
// exist.
QString ForceFullPath(const QString& Path, bool IsFileName) {
  // Backslashes of stored paths are folder separators here too.
  QString path = Path;
  path.replace(u'\\', u'/');
  if (!QDir::isAbsolutePath(path)) path = QDir::currentPath() + u'/' + path;
  QString folder = path;
  QString fileName;
  if (IsFileName) {
    const qsizetype slash = path.lastIndexOf(u'/');
    fileName = path.mid(slash + 1);
    folder = path.left(slash);
  }
  // Also turns the empty folder of a file in the root, as in "/a.txt", back into "/".
  if (!folder.endsWith(u'/')) folder += u'/';
  // A folder that cannot be made only beeps; the caller's next file call
  // reports what went wrong.
  if (!QDir(folder).exists() && !QDir().mkpath(folder)) Beep();
  return folder + fileName;
}

// ---------------------------------------------------------------------------
// Numbers.

namespace {

bool TryInt(QStringView s, int& v) {
  int32_t x = 0;
  if (!TryParseInt32(s, x)) return false;
  v = x;
  return true;
}

// Half away from zero, as 64-bit truncation of X +- 0.5.
bool TryRoundHalfAway(double X, int64_t& r) {
  // 2.5 becomes 3.0 and -2.5 becomes -3.0 before the cut, so halves move away from zero.
  const double y = X < 0 ? X - 0.5 : X + 0.5;
  // Written as a negated test so that NaN fails as well. Casting a number outside these bounds to
  // int64_t would be undefined; r is left as it was.
  if (!(y > -9223372036854775808.0 && y < 9223372036854775808.0)) return false;
  r = static_cast<int64_t>(y);
  return true;
}

}  // namespace

void SetProgramFormatSettings() {
  // This is a reference, so the change holds for all later users of the shared settings.
  // MatchesNumberCondition turns points into commas and depends on the comma set here.
  TFormatSettings& fs = FormatSettings();
  fs.TimeSeparator = u':';
  fs.DateSeparator = u'.';
  fs.DecimalSeparator = u',';
  fs.ThousandSeparator = u' ';
  fs.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
}

QString NormalizeDecimalSeparator(const QString& S) {
  // Every point and comma is changed, so a text with a thousands mark, such as "1.234,5", ends up
  // with two separators and is no number.
  QString out = S;
  if (FormatSettings().DecimalSeparator == u'.')
    out.replace(u',', u'.');
  else
    out.replace(u'.', u',');
  return out;
}

double StrToFloatDefAny(const QString& S, double Default) {
  if (S.isEmpty()) return Default;
  double v = 0;
  // The text is tried as written first, and with its separators changed only if that fails.
  if (TryStrToFloat(S, v)) return v;
  if (TryStrToFloat(NormalizeDecimalSeparator(S), v)) return v;
  return Default;
}

double RawStrToFloatDef(const QByteArray& Bytes, double Default) {
  return StrToFloatDefAny(CodePageToUnicode(CP_ACP, Bytes), Default);
}

QByteArray FloatToRawStr(double Value) { return UnicodeToCodePage(CP_ACP, FloatToStr(Value)); }

// Anything that is not a plain number gives 2147483647, so empty or odd text sorts and compares as
// very large. "1e5", "+3" and " 3" are such texts too.
double StrToFloatOrMaxInt(const QString& S) {
  constexpr double kMax = 2147483647.0;
  if (S.isEmpty()) return kMax;
  if (!(S[0] == u'-' || S[0].isDigit())) return kMax;
  for (qsizetype i = 1; i < S.size(); ++i) {
    const char16_t c = S[i].unicode();
    if (!((c >= u'0' && c <= u'9') || c == u',' || c == u'.')) return kMax;
  }
  return StrToFloatDefAny(S, kMax);
}

uint32_t StrToCardinalDef(const QString& S, uint32_t Default) {
  const int64_t v = StrToInt64Def(S, 0);
  // Default stands in for numbers outside the range; text that StrToInt64Def cannot read has
  // already become 0.
  if (v < 0 || v > 4294967295LL) return Default;
  return static_cast<uint32_t>(v);
}

QString CardinalToStr(uint32_t Value) { return QString::number(Value); }

int32_t RoundToInt(double X) {
  // NaN and numbers outside int32 give 0. At both bounds adding or taking off 0.5 still truncates
  // to the bound itself, so the cast stays in range.
  if (!(X >= -2147483648.0 && X <= 2147483647.0)) return 0;
  return static_cast<int32_t>(X < 0 ? X - 0.5 : X + 0.5);
}

int32_t TruncToInt(double X) {
  // The bounds lie one outside int32 because the fraction is cut off: 2147483647.9 is allowed and
  // gives 2147483647. Unlike RoundToInt, this raises for the rest and for NaN.
  if (!(X > -2147483649.0 && X < 2147483648.0)) RangeError();
  return static_cast<int32_t>(X);
}

double RoundToDecimals(double X, int Decimals) {
  // Powers of ten up to the tenth are exact in a float, so the cap keeps f exact for positive
  // Decimals. Negative Decimals make f a fraction and round to tens or hundreds.
  const int k = std::min(Decimals, 10);
  float f = 1.0f;
  for (int i = 0; i < k; ++i) f *= 10.0f;
  for (int i = 0; i > k; --i) f /= 10.0f;
  int64_t r = 0;
  // A number too large to scale into 64 bits comes back unrounded.
  if (!TryRoundHalfAway(X * static_cast<double>(f), r)) return X;
  return static_cast<double>(r) / static_cast<double>(f);
}

QString FloatToDecimalText(double X, int Decimals) {
  // Rounding first makes halves go away from zero before Format sees the number.
  return Format(QStringLiteral("%.") + QString::number(Decimals) + u'f', {RoundToDecimals(X, Decimals)});
}

// ---------------------------------------------------------------------------
// Dates and times.

QString NormalizePvmText(const QString& S) {
  QString text = S;
  if (!text.contains(u'.')) {
    if (text.size() != 6 && text.size() != 8) return QString();
    // The later dot goes in first, so that the place of the other one does not shift: "020625"
    // becomes "0206.25" and then "02.06.25".
    text.insert(4, u'.');
    text.insert(2, u'.');
  }
  int day = 0, month = 0, year = 0;
  SplitPvmText(text, day, month, year);
  if (year < 0) return QString();
  // Two-digit years from 40 belong to the 1900s and lower ones to the 2000s: 40 is 1940, 39 is
  // 2039.
  if (year < 100) year += year >= 40 ? 1900 : 2000;
  if (year < 1894 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return QString();
  return TwoDigits(day) + u'.' + TwoDigits(month) + u'.' + QString::number(year);
}

bool IsValidPvmText(const QString& S, bool AllowShort) {
  // The strict form is exactly dd.mm.yyyy. The short form allows "5.6" with the current year, but
  // a two-digit year fails below, since no century is added here.
  if (!AllowShort && (S.size() != 10 || S[2] != u'.' || S[5] != u'.')) return false;
  int day = 0, month = 0, year = 0;
  SplitPvmText(S, day, month, year);
  return year >= 1894 && year <= 2100 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

TDateTime PvmTextToDate(const QString& S) {
  if (S.isEmpty()) return 0;
  int day = 0, month = 0, year = 0;
  SplitPvmText(S, day, month, year);
  // Out-of-range parts raise the range error, and other non-dates raise in EncodeDate. Typed text
  // that may be wrong should go through NormalizePvmText first, as PvmKloToDateTime does.
  for (int part : {day, month, year})
    if (part < 0 || part > 65535) RangeError();
  return EncodeDate(year, month, day);
}

QString DateToPvmText(TDateTime Value) {
  if (!(Value > 0)) return QString();
  int year = 0, month = 0, day = 0;
  DecodeDate(Value, year, month, day);
  return TwoDigits(day) + u'.' + TwoDigits(month) + u'.' + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

QString PvmTextToIsoText(const QString& S, bool WithSeparators, const QString& Sep) {
  if (S.size() != 10) return QString();
  // Cut by position without a look at the contents, so S must already be dd.mm.yyyy: "02.06.2025"
  // with "-" gives "2025-06-02".
  const QString y = S.mid(6, 4), m = S.mid(3, 2), d = S.left(2);
  return WithSeparators ? y + Sep + m + Sep + d : y + m + d;
}

void TParsingUtils::ParsePvmPalat(const QString& S, int& Day, int& Month, int& Year) {
  // SplitPvmText lets a sign or leading blanks pass in a part; the checks after it set such a day
  // or month to 0.
  SplitPvmText(S, Day, Month, Year);
  auto allDigits = [](QStringView s) {
    for (QChar c : s)
      if (c < u'0' || c > u'9') return false;
    return true;
  };
  const qsizetype dot1 = S.indexOf(u'.');
  if (dot1 < 0) return;
  if (!allDigits(QStringView(S).left(dot1))) Day = 0;
  const qsizetype dot2 = S.indexOf(u'.', dot1 + 1);
  if (dot2 >= 0 && !allDigits(QStringView(S).mid(dot1 + 1, dot2 - dot1 - 1))) Month = 0;
}

TDateTime PvmKloToDateTime(const QString& DateText, const QString& TimeText) {
  const QString d = NormalizePvmText(DateText);
  TDateTime result = 0;
  if (!TimeText.isEmpty()) {
    int hours = 0, minutes = 0;
    const qsizetype colon = TimeText.indexOf(u':');
    if (colon < 0) {
      // Without a colon the text is a count of minutes from midnight, not a clock time: "90" is
      // 1:30.
      const int n = IntDef0(TimeText);
      if (n > 0) {
        hours = n / 60;
        minutes = n % 60;
      }
    } else {
      hours = IntDef0(QStringView(TimeText).left(colon));
      minutes = IntDef0(QStringView(TimeText).mid(colon + 1));
    }
    // Hours and minutes are limited separately: "1500" minutes gives 25 hours and 0 minutes, and
    // so 23:00.
    hours = std::clamp(hours, 0, 23);
    minutes = std::clamp(minutes, 0, 59);
    result = EncodeTime(hours, minutes, 0, 0);
  }
  // d is a checked full date or empty, so PvmTextToDate does not raise here. With an unreadable
  // date the result is the time of day alone.
  if (!d.isEmpty()) result += PvmTextToDate(d);
  return result;
}

TDateTime PvmTuntiMinuuttiToDateTime(const QString& DateText, const QString& HourText, const QString& MinuteText) {
  // Handed on as one count of minutes, so minutes above 59 carry over: 8 and 75 make 555, which is
  // 9:15.
  return PvmKloToDateTime(DateText, QString::number(IntDef0(HourText) * 60 + IntDef0(MinuteText)));
}

TDateTime KloTextToTime(const QString& S) {
  if (S.size() > 8) return 0;
  int h = 0, m = 0, s = 0;
  // Hours, minutes and seconds at a separator; false when any is missing.
  auto readAt = [&S, &h, &m, &s](QChar sep) {
    const qsizetype p1 = S.indexOf(sep);
    if (p1 < 0) return false;
    const qsizetype p2 = S.indexOf(sep, p1 + 1);
    bool ok = TryInt(QStringView(S).left(p1), h);
    if (p2 >= 0) {
      // TryInt stands before ok so that each part is read even after an earlier one failed.
      ok = TryInt(QStringView(S).mid(p1 + 1, p2 - p1 - 1), m) && ok;
      ok = TryInt(QStringView(S).mid(p2 + 1, 2), s) && ok;
    } else {
      ok = TryInt(QStringView(S).mid(p1 + 1, 2), m) && ok;
      s = 0;
    }
    return ok;
  };
  // Tries colons, then dots, then bare digits as hhmm or hhmmss: "0830" is 8:30. A failed try may
  // have changed h, m or s, but the next one sets them again or returns 0.
  if (!readAt(u':') && !readAt(u'.')) {
    if (!TryInt(QStringView(S).left(2), h) || !TryInt(QStringView(S).mid(2, 2), m)) return 0;
    if (!TryInt(QStringView(S).mid(4, 2), s)) s = 0;
  }
  // 24 and 60 still pass here, and TryEncodeTime decides about them. The result 0 means both
  // midnight and unreadable.
  if (h > 24 || m > 60 || s > 60) return 0;
  TDateTime t = 0;
  return TryEncodeTime(h, m, s, 0, t) ? t : 0;
}

int TimeOfDayMinutes(TDateTime Value) {
  int h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(Value, h, m, s, ms);
  return h * 60 + m;
}

TDateTime IsoTextToDateTime(const QString& S) {
  if (S.isEmpty()) return 0;
  QString text = S;
  text.replace(u'T', u' ');
  // Own settings, so that the dots and commas of the program's shared ones do not affect ISO text.
  TFormatSettings fs = TFormatSettings::Create();
  fs.DateSeparator = u'-';
  fs.TimeSeparator = u':';
  fs.DecimalSeparator = u'.';
  fs.ShortDateFormat = QStringLiteral("yyyy-mm-ddThh:nn:ss.zzz");
  fs.ShortTimeFormat = fs.ShortDateFormat;
  TDateTime v = 0;
  return TryStrToDateTime(text, v, fs) ? v : 0;
}

namespace {

QString IsoStamp(TDateTime Value, bool WithMillis) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  DecodeDateTime(Value, y, mo, d, h, mi, s, ms);
  QString out = QStringLiteral("%1-%2-%3T%4:%5:%6")
                    .arg(y, 4, 10, QLatin1Char('0'))
                    .arg(TwoDigits(mo), TwoDigits(d), TwoDigits(h), TwoDigits(mi), TwoDigits(s));
  if (WithMillis) out += QStringLiteral(".%1").arg(ms, 3, 10, QLatin1Char('0'));
  return out;
}

}  // namespace

QString DateTimeToIsoText(TDateTime Value, bool WithMillis, bool AsUtc) {
  const int bias = -UtcOffsetMinutes();  // UTC = local time + bias
  // A TDateTime counts days, hence the division by 1440. With an offset of 180 minutes bias is
  // -180: noon becomes 09:00 with Z, or stays 12:00 with +03:00.
  if (AsUtc || bias == 0) return IsoStamp(Value + bias / 1440.0, WithMillis) + u'Z';
  const int a = std::abs(bias);
  return IsoStamp(Value, WithMillis) + (bias > 0 ? u'-' : u'+') + TwoDigits(a / 60) + u':' + TwoDigits(a % 60);
}

int IsoDayOfWeek(TDateTime Value) { return DayOfTheWeek(Value); }

TDateTime NextWeekday(TDateTime Value, int Day) {
  // A day that does not exist would keep the loop below running for ever. A Value already on Day
  // is returned as it is, and the time of day is kept.
  if (Day < 1 || Day > 7) return Value;
  while (IsoDayOfWeek(Value) != Day) Value += 1;
  return Value;
}

QString ExpandTodayShortcut(const QString& S) {
  // Any text beginning with T or t is taken as a shortcut: "t" is today, "t+3" and "T 3" three
  // days ahead, "t-1" yesterday. If no number other than 0 follows, the result is empty.
  if (!S.toUpper().startsWith(u'T')) return S;
  if (S.size() == 1) return DateToPvmText(Date());
  QString rest = S.mid(1);
  rest.remove(u' ');
  const int n = IntDef0(rest);
  return n != 0 ? DateToPvmText(Date() + n) : QString();
}

TDateTime GetNow() { return Now(); }

TDateTime GetNowUtc() { return Now() - UtcOffsetMinutes() / 1440.0; }

int DoubleClickMs() { return 500; }

// ---------------------------------------------------------------------------
// Durations.

int TimeTextToMinutes(const QString& S, bool NoHhmm) {
  // Empty text gives -1, which keeps "nothing entered" apart from a typed 0.
  if (S.isEmpty()) return -1;
  QString t = Trim(S).toLower();
  // "30 min" is minutes: a blank before the unit would otherwise make the
  // number hours (30 min as 30 hours).
  static const QRegularExpression blanksBeforeM(QStringLiteral(" +(?=m)"));
  t.remove(blanksBeforeM);
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == u' ' || c == u'h' || c == u't' || c == u'.' || c == u':' || c == u',') {
      t[i] = u'.';
      // 1.3 is one hour and 30 minutes.
      if (i == t.size() - 2) {
        t += u'0';
        break;
      }
    }
  }
  // Four bare digits are read as hhmm, so "0830" is 8 * 60 + 30 = 510 minutes; with NoHhmm they
  // are a number of hours.
  bool hhmm = !NoHhmm && t.size() == 4;
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > u'9') hhmm = false;
  int64_t total = 0, v = 0;
  bool separator = false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (c >= u'0' && c <= u'9') {
      v = v * 10 + (c - u'0');
      if (v > 100000000) v = 100000000;  // keeps absurd input inside int
      // The first two digits are complete, so they are booked as hours and the other two start
      // afresh.
      if (hhmm && i == 1) {
        total += v * 60;
        v = 0;
      }
      continue;
    }
    // A separator books the number before it as hours and an m books it as minutes; any other
    // letter drops it. "2 h 15 min" gives 120 + 15 = 135.
    if (c == u'.')
      total += v * 60;
    else if (c == u'm')
      total += v;
    v = 0;
    separator = true;
  }
  // A lone number is hours: "2" gives 120. The separator flag keeps "0:20" at 20 minutes although
  // total is 0.
  const int64_t result = (total != 0 || separator) ? total + v : v * 60;
  return static_cast<int>(std::clamp<int64_t>(result, INT32_MIN, INT32_MAX));
}

int HourMinFloatToMinutes(double X) {
  if (X == 0) return 0;
  // The two decimals of X are minutes, not hundredths: 1.3 becomes 1 hour 30 minutes, or 90. The
  // sign is taken off first because the parser would drop it.
  const int m = TimeTextToMinutes(FloatToDecimalText(std::abs(X), 2), false);
  return X < 0 ? -m : m;
}

double MinutesToHourMinFloat(int Minutes) {
  if (Minutes == 0) return 0;
  // The reverse of HourMinFloatToMinutes: 110 gives 1.5, meaning 1 hour 50 minutes. Quotient and
  // remainder share the sign, so -90 gives -1.3.
  return Minutes / 60 + (Minutes % 60) / 100.0;
}

QString MinutesToText(int Min, const QString& Sep, bool ShowZero) {
  if (Min == 0 && !ShowZero) return QString();
  // Widened first, because the smallest int has no positive counterpart in 32 bits.
  const int64_t a = std::abs(static_cast<int64_t>(Min));
  const int64_t h = a / 60, m = a % 60;
  QString out;
  if (!Sep.isEmpty()) {
    out = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) + Sep + TwoDigits(static_cast<int>(m));
  } else {
    if (a >= 60) out = QString::number(h) + QStringLiteral(" h");
    // The blank in front parts the minutes from the hours; without hours the loop below takes it
    // away.
    if (m != 0) out += u' ' + QString::number(m) + QStringLiteral(" min");
  }
  // The blank goes before the sign is put on: -45 min, not - 45 min.
  while (out.startsWith(u' ')) out.remove(0, 1);
  if (Min < 0) out.prepend(u'-');
  return out;
}

QString MinutesToDecimalHoursText(int Minutes, bool ShowZero) {
  if (Minutes == 0 && !ShowZero) return QString();
  const int64_t a = std::abs(static_cast<int64_t>(Minutes));
  const int64_t hours = a / 60;
  // The minutes left over as hundredths of an hour: 95 minutes give 35 / 60 * 100 = 58.3 and the
  // text "01,58". At 59 minutes this is 98.3, so rounding cannot reach 100.
  const double hundredths = (a / 60.0 - static_cast<double>(hours)) * 100;
  int64_t h100 = 0;
  TryRoundHalfAway(hundredths, h100);
  QString out = QStringLiteral("%1,%2").arg(hours, 2, 10, QLatin1Char('0')).arg(h100, 2, 10, QLatin1Char('0'));
  if (Minutes < 0) out.prepend(u'-');
  return out;
}

QString HoursToDurationText(const QString& S, int Lang, bool DecimalHours, int Mode) {
  try {
    double x = StrToFloatDefAny(S, 0);
    // Rounded through text to three decimals for decimal hours and to two when the decimals are
    // minutes.
    x = StrToFloatDefAny(FloatToDecimalText(x, DecimalHours ? 3 : 2), 0);
    const double whole = std::trunc(x);
    int64_t m = 0;
    // The fraction counts as part of an hour or as minutes: "1,5" is 1 h 30 min with DecimalHours
    // and 1 h 50 min without.
    if (!TryRoundHalfAway((x - whole) * (DecimalHours ? 60 : 100), m)) return QString();
    int64_t h = static_cast<int64_t>(whole);
    if (Mode == 3) {
      const int64_t total = h * 60 + m;
      return total > 0 ? QString::number(total) + QStringLiteral(" min") : QString();
    }
    // Rounding can fill the hour: 1.999 decimal hours give 59.94, which rounds to 60 and becomes 2
    // hours and 0 minutes.
    if (m >= 60) {
      h += m / 60;
      m %= 60;
    }
    QString out;
    if (h > 0) out = QString::number(h) + (Lang == 3 ? QStringLiteral(" h ") : QStringLiteral(" t "));
    if (m > 0) out += QString::number(m) + QStringLiteral(" min");
    return Trim(out);
  } catch (const Exception&) {
    return QString();
  }
}

QString DurationTextToHoursText(const QString& S, bool DecimalHours, int Mode) {
  if (S.isEmpty()) return QString();
  QString t = S;
  // Noted before the unit is removed, because afterwards "45 min" and "45" look alike.
  const bool isMinutes = t.contains(QStringLiteral("min"));
  if (isMinutes) t.remove(QStringLiteral("min"));
  // All hour marks become a point, so "1 h 30 min", "1t30" and "1,30" are all split at the same
  // place into 1 and 30.
  t.replace(u',', u'.').replace(u'h', u'.').replace(u't', u'.');
  t.remove(u' ');
  int64_t hours = 0, minutes = 0;
  const qsizetype dot = t.indexOf(u'.');
  if (dot >= 0) {
    hours = IntDef0(QStringView(t).left(dot));
    minutes = IntDef0(QStringView(t).mid(dot + 1));
    if (minutes >= 60) {
      hours += minutes / 60;
      minutes %= 60;
    }
  } else if (isMinutes || Mode == 3) {
    // A lone number is minutes if the text said so or Mode is 3; otherwise it is hours.
    minutes = IntDef0(t);
  } else {
    hours = IntDef0(t);
  }
  if (Mode == 3) {
    if (DecimalHours) return FormatFloat(QStringLiteral("0.000"), static_cast<double>(minutes) / 60.0);
    return QString::number(minutes);
  }
  if (DecimalHours && minutes > 0) {
    // 90 min is 1.500 hours, not 0.1500.
    hours += minutes / 60;
    minutes %= 60;
    // From here on minutes holds thousandths of an hour: 30 minutes become 500, and the text ends
    // as "1.500".
    if (minutes > 0) TryRoundHalfAway(static_cast<double>(minutes) / 60.0 * 1000.0, minutes);
  }
  if (minutes == 0) return QString::number(hours);
  // The smallest value here is 17, for one minute, so a single zero fills up three decimals: 5
  // minutes give 83 and "1.083".
  if (DecimalHours && minutes < 100) return QStringLiteral("%1.0%2").arg(hours).arg(minutes);
  if (minutes > 9) return QStringLiteral("%1.%2").arg(hours).arg(minutes);
  return QStringLiteral("%1.0%2").arg(hours).arg(minutes);
}

// ---------------------------------------------------------------------------
// Yes and no words.

bool IsYesText(const QString& S) {
  // Only A..Z are folded, so the ä of the Finnish word has to be in lower case.
  const QString s = LowerAZ(S);
  return s == QStringLiteral("kyllä") || s == QStringLiteral("ja") || s == QStringLiteral("yes") ||
         s == QStringLiteral("1") || s == QStringLiteral("true");
}

// Not the opposite of IsYesText: a text that is in neither list gives false from both.
bool IsNoText(const QString& S) {
  const QString s = LowerAZ(S);
  return s == QStringLiteral("ei") || s == QStringLiteral("nej") || s == QStringLiteral("no") ||
         s == QStringLiteral("0") || s == QStringLiteral("false");
}

// Default applies to empty text only; an unknown word is false even when Default is true.
bool IsYesTextDef(const QString& S, bool Default) { return S.isEmpty() ? Default : IsYesText(S); }

bool RawIsYesText(const QByteArray& S) { return IsYesText(CodePageToUnicode(CP_ACP, S)); }

bool RawIsYesTextDef(const QByteArray& S, bool Default) { return IsYesTextDef(CodePageToUnicode(CP_ACP, S), Default); }

QString NoWord(int Language) {
  switch (Language) {
    case 2:
      return QStringLiteral("Nej");
    case 3:
      return QStringLiteral("No");
    case 4:
      return QStringLiteral("Nicht");
    default:
      return QStringLiteral("Ei");
  }
}

// ---------------------------------------------------------------------------
// Splitting into lists.

std::unique_ptr<TSafeStringList> SplitByString(const QString& Sep, const QString& S) {
  auto list = std::make_unique<TSafeStringList>();
  if (S.isEmpty()) return list;
  if (Sep.isEmpty()) {
    list->Add(S);
    return list;
  }
  qsizetype from = 0;
  for (qsizetype at = S.indexOf(Sep); at >= 0; at = S.indexOf(Sep, from)) {
    list->Add(S.mid(from, at - from));
    from = at + Sep.size();
  }
  // A separator at the end adds no empty item, so "a;b;" gives two items; SplitToStrArray would
  // give a third, empty one.
  if (from < S.size()) list->Add(S.mid(from));
  return list;
}

std::unique_ptr<TSafeStringList> SplitQuoted(const QString& S, bool StripQuotes, QChar Sep, QChar Quote,
                                             bool TrimItems) {
  auto list = std::make_unique<TSafeStringList>();
  const qsizetype n = S.size();
  auto add = [&](qsizetype from, qsizetype to) {
    QString item = S.mid(from, to - from);
    if (TrimItems) item = Trim(item);
    if (StripQuotes && !item.isEmpty()) {
      // When double quotes are the quote character, a pair of single quotes is taken off as well
      // if there were no double ones.
      if (!StripQuoteChar(item, Quote) && Quote == u'"') StripQuoteChar(item, u'\'');
      // Removes the blanks that stood inside the quotes.
      if (TrimItems) item = Trim(item);
    }
    list->Add(item);
  };
  bool quoted = false;
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = S[i];
    if (c == Quote) {
      // A quote opens only at the very start of an item and closes only right before a separator
      // or the end, so a quote inside a word is an ordinary character. After a comma and a blank
      // it does not open either.
      if (!quoted && (i == 0 || S[i - 1] == Sep))
        quoted = true;
      else if (quoted && (i == n - 1 || S[i + 1] == Sep))
        quoted = false;
    } else if (c == Sep && !quoted) {
      add(start, i);
      start = i + 1;
    }
  }
  // The last item is added even when empty, so an empty S gives a list with one empty item.
  add(start, n);
  return list;
}

std::unique_ptr<TSafeStringList> SplitCsvFields(const QString& S, bool FirstSepIsSpace) {
  auto list = std::make_unique<TSafeStringList>();
  QChar sep = FirstSepIsSpace ? u' ' : u',';
  auto add = [&](const QString& item) { list->Add(FirstSepIsSpace ? Trim(item) : item); };
  bool quoted = false;
  qsizetype start = 0;
  for (qsizetype i = 0; i < S.size(); ++i) {
    const QChar c = S[i];
    if (c == u'"') {
      // Each quote switches the state wherever it stands, unlike in SplitQuoted, and the quotes
      // stay in the items.
      quoted = !quoted;
    } else if (c == sep && !quoted) {
      add(S.mid(start, i - start));
      start = i + 1;
      // The blank can separate the first item only: "12 a,b" gives "12", "a" and "b" when
      // FirstSepIsSpace is set.
      sep = u',';
    }
  }
  add(S.mid(start));
  return list;
}

std::unique_ptr<TSafeStringList> SplitAtPositions(const QString& S, const TIntegerArray& Positions,
                                                  bool TrimItems) {
  auto list = std::make_unique<TSafeStringList>();
  auto add = [&](const QString& item) { list->Add(TrimItems ? Trim(item) : item); };
  int start = 1;
  for (int32_t pos : Positions) {
    // Each position is the 1-based last character of a piece, and they must ascend; "abcdef" with
    // 2 and 4 gives "ab", "cd" and "ef". A position out of order or past the end stops the
    // cutting, and the remainder becomes the last piece.
    if (pos < start || pos > S.size()) break;
    add(S.mid(start - 1, pos - start + 1));
    start = pos + 1;
  }
  if (start <= S.size()) add(S.mid(start - 1));
  return list;
}

// ---------------------------------------------------------------------------
// Pattern lists.

void ParseSearchPatterns(const QString& S, std::unique_ptr<TSafeStringList>& List, bool AddWildcards) {
  List.reset();
  // The quotes are kept for now, since the loop below uses them to tell an exact pattern from one
  // that gets stars.
  const auto items = SplitQuoted(S, false, u',', u'"', false);
  std::unique_ptr<TSafeStringList> out;
  for (int i = 0; i < items->Count(); ++i) {
    // Blanks after the commas are not part of a pattern; an empty pattern
    // would match everything or nothing.
    QString item = Trim(items->Strings(i));
    if (item.isEmpty()) continue;
    if (item.size() >= 2 && item.startsWith(u'"') && item.endsWith(u'"'))
      item = item.mid(1, item.size() - 2);
    else if (AddWildcards && !item.contains(u'*'))
      item = u'*' + item + u'*';
    // The inside of a quoted pattern is trimmed as well. Only A..Z are lowered; matching evens out
    // case by itself.
    item = Trim(LowerAZ(item));
    // The list is made with the first real pattern, so without any List stays null, and
    // MatchesPatternLists takes a null Include as "accept everything".
    if (!out) out = std::make_unique<TSafeStringList>();
    out->Add(item);
  }
  List = std::move(out);
}

bool MatchesPatternLists(const TSafeStringList* Include, const TSafeStringList* Exclude, bool IsNumber,
                         double Number, const QString& S) {
  auto matches = [&](const TSafeStringList* list) {
    for (int i = 0; i < list->Count(); ++i) {
      const QString& pattern = list->Strings(i);
      if (WildcardMatch(S, pattern)) return true;
      if (IsNumber && MatchesNumberCondition(Number, pattern)) return true;
    }
    return false;
  };
  // Exclusion goes first and wins over any match in Include.
  if (Exclude && matches(Exclude)) return false;
  if (!Include) return true;
  return matches(Include);
}

bool MatchesNumberCondition(double Value, const QString& Condition) {
  QString t = Condition;
  t.replace(u'.', u',');
  // ParseSearchPatterns may have put stars around the condition, so "*>5*" has to become ">5"
  // again.
  t.remove(u'*');
  // The search starts at the second character so that a leading minus belongs to the number:
  // "-5-10" is the range -5 to 10, both ends included.
  const qsizetype dash = t.indexOf(u'-', 1);
  if (dash > 0) {
    double lower = 0, upper = 0;
    // If either side is no number the dash was no range, and the text goes on to the operators;
    // that is how "<-5" works.
    if (TryStrToFloat(Trim(t.left(dash)), lower) && TryStrToFloat(Trim(t.mid(dash + 1)), upper))
      return lower <= Value && Value <= upper;
  }
  // The signs are added up as 1 for <, 2 for > and 4 for =, so <> is 3, <= is 5 and >= is 6. They
  // are looked for in this order, so "=<" is not understood.
  int op = 0;
  if (t.startsWith(u'<')) {
    op += 1;
    t.remove(0, 1);
  }
  if (t.startsWith(u'>')) {
    op += 2;
    t.remove(0, 1);
  }
  if (t.startsWith(u'=')) {
    op += 4;
    t.remove(0, 1);
  }
  double x = 0;
  // A bare number has no operator and is no condition; in MatchesPatternLists it can match only as
  // text.
  if (op == 0 || !TryStrToFloat(Trim(t), x)) return false;
  switch (op) {
    case 1:
      return Value < x;
    case 2:
      return Value > x;
    case 3:
      return Value != x;
    case 4:
      return Value == x;
    case 5:
      return Value <= x;
    case 6:
      return Value >= x;
    default:
      return false;
  }
}

std::unique_ptr<TSafeStringList> FindFileNames(const QString& Mask) {
  auto list = std::make_unique<TSafeStringList>();
  // Splits the mask into its folder and its last part; only that last part may hold wildcards.
  const QFileInfo info(Mask);
  QDir dir = info.dir();
  const QStringList names =
      dir.entryList(QStringList{info.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
  // The names come without their folder and in no set order, and folders are listed along with
  // files.
  for (const QString& name : names) list->Add(name);
  return list;
}
