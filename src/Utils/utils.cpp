#include "Utils/utils.h"

#include <cstring>
#include <QDate>
#include <limits>

#include "Utils/Collation.h"
#include "platform/CodePages.h"

namespace {

[[noreturn]] void RangeError() { throw ERangeError(QStringLiteral("Range check error")); }

// Little-endian loads and stores; memcpy keeps them free of alignment traps.
template <typename T>
T LoadLE(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}

template <typename T>
QByteArray StoreLE(T v) {
  QByteArray out(static_cast<qsizetype>(sizeof(T)), Qt::Uninitialized);
  std::memcpy(out.data(), &v, sizeof(T));
  return out;
}

// The first Width bytes of S; bytes beyond a short S read as 0.
template <typename T>
T LoadLEPadded(const QByteArray& S) {
  if (S.size() >= static_cast<qsizetype>(sizeof(T))) return LoadLE<T>(S.constData());
  char buf[sizeof(T)] = {};
  std::memcpy(buf, S.constData(), static_cast<size_t>(S.size()));
  return LoadLE<T>(buf);
}

// The whole field Pos..Pos+Width-1 must lie inside S.
template <typename T>
T LoadAt(const QByteArray& S, int Pos) {
  if (Pos < 1 || Pos > S.size() || static_cast<qsizetype>(Pos) - 1 + static_cast<qsizetype>(sizeof(T)) > S.size()) RangeError();
  return LoadLE<T>(S.constData() + Pos - 1);
}

// True when Width bytes are left from the 1-based Pos.
inline bool HasBytes(const QByteArray& Data, int Pos, qsizetype Width) {
  return Pos >= 1 && static_cast<qsizetype>(Pos) - 1 + Width <= Data.size();
}

QByteArray PackWithPrefix(const char* prefix, int prefixLen, const char* data, qsizetype n) {
  QByteArray out(prefixLen + n, Qt::Uninitialized);
  std::memcpy(out.data(), prefix, static_cast<size_t>(prefixLen));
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
  if (i >= s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
    if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// True when every character maps to itself in code page 1252 without the
// table: ASCII and the Latin-1 letters A0..FF.
bool IsPlainLatin1(const QString& s) {
  const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i];
    if (c > 0xFF || (c >= 0x80 && c < 0xA0)) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

QByteArray IntToRaw(int32_t Value) { return StoreLE(Value); }
QByteArray CardinalToRaw(uint32_t Value) { return StoreLE(Value); }
QByteArray Int64ToRaw(int64_t Value) { return StoreLE(Value); }

QByteArray SmallIntToRaw(int32_t Value) {
  if (Value < -32768 || Value > 32767) Value = 0;
  return StoreLE(static_cast<int16_t>(Value));
}

QByteArray DoubleToRaw(double Value) { return StoreLE(Value); }
QByteArray SingleToRaw(float Value) { return StoreLE(Value); }
QByteArray BoolToRaw(bool Value) { return StoreLE(static_cast<int16_t>(Value ? 1 : 0)); }
char BoolToRawChar(bool Value) { return Value ? '1' : '0'; }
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
  if (!HasBytes(Data, Pos, 8)) return 0;
  const double v = LoadLE<double>(Data.constData() + Pos - 1);
  Pos += 8;
  return v;
}

TDateTime ReadRawPvm(const QByteArray& Data, int& Pos) {
  if (!HasBytes(Data, Pos, 3)) return 0;
  const TDateTime v = PvmRawToDate(Data.mid(Pos - 1, 3), false);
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
  if (!HasBytes(Data, Pos, 6)) return 0;
  const int32_t w = LoadLE<int32_t>(Data.constData() + Pos + 1);
  Pos += 6;
  return w;
}

namespace {

// Where the bytes of a length-prefixed string lie; Pos moves past them.
template <typename LenT>
bool UnpackSpan(const QByteArray& Data, int& Pos, const char*& start, qsizetype& count) {
  if (!HasBytes(Data, Pos, sizeof(LenT))) return false;
  const int64_t len = LoadLE<LenT>(Data.constData() + Pos - 1);
  const qsizetype from = static_cast<qsizetype>(Pos) - 1 + static_cast<qsizetype>(sizeof(LenT));
  const qsizetype avail = Data.size() - from;
  count = len <= 0 ? 0 : static_cast<qsizetype>(std::min<int64_t>(len, avail));
  start = Data.constData() + from;
  Pos += static_cast<int>(sizeof(LenT) + count);
  return true;
}

}  // namespace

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

QByteArray PackText16(const QString& S) { return PackLen16(StrToRaw(S)); }
QByteArray PackText32(const QString& S) { return PackLen32(StrToRaw(S)); }

QByteArray IntToVarRaw(int32_t Value) {
  if (Value == 0) return QByteArray();
  if (Value < 0) return IntToRaw(Value);
  if (Value < 256) return QByteArray(1, static_cast<char>(Value));
  if (Value > 32767) return IntToRaw(Value);
  return SmallIntToRaw(Value);
}

int32_t VarRawToInt(const QByteArray& S) {
  switch (S.size()) {
    case 1:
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
  if (Pos < 1 || static_cast<qsizetype>(Pos) + 3 > S.size()) RangeError();
  std::memcpy(S.data() + Pos - 1, &Value, 4);
}

void RawWriteAt(QByteArray& S, int Pos, const QByteArray& Data) {
  if (Data.isEmpty()) return;
  if (Pos < 1 || static_cast<qsizetype>(Pos) - 1 + Data.size() > S.size()) RangeError();
  std::memcpy(S.data() + Pos - 1, Data.constData(), static_cast<size_t>(Data.size()));
}

void StrWriteAt(QString& Text, int Index, const QString& Part) {
  if (Part.isEmpty()) return;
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
  return TryParseInt32(QString::fromLatin1(Bytes), v) ? v : Default;
}

int RawPosOf(const QString& Sub, const QByteArray& Bytes) {
  if (Sub.isEmpty()) return 0;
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
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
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

QString RawToStr(const char* Data, qsizetype Length) {
  if (Length <= 0) return QString();
  // Leading ASCII decodes the same either way; only the rest is walked.
  qsizetype first = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(Data);
  while (first < Length && p[first] < 0x80) ++first;
  if (first == Length) return QString::fromLatin1(Data, Length);
  if (IsWellFormedUtf8(Data + first, Length - first)) return QString::fromUtf8(Data, Length);
  return CodePageToUnicode(CP_WINDOWS1252, QByteArray::fromRawData(Data, Length));
}

QString RawToStr(const QByteArray& S) { return RawToStr(S.constData(), S.size()); }

QByteArray StrToRaw(const QString& S) {
  if (IsPlainLatin1(S)) return S.toLatin1();
  const QByteArray ansi = UnicodeToCodePage(CP_WINDOWS1252, S);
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
      for (char& c : b)
        for (const auto& m : k7Bit)
          if (c == m.ascii) c = static_cast<char>(m.letter);
      return RawToStr(b);
    }
    case csUtf:
      return QString::fromUtf8(S);
  }
  return QString();
}

bool IsAnsiSafe(const QString& S) { return RoundTripsThroughCodePage(CP_ACP, S); }

QByteArray StrToAnsiStrict(const QString& S) {
  const QByteArray ansi = UnicodeToCodePage(CP_ACP, S);
  if (CodePageToUnicode(CP_ACP, ansi) != S) throw TQuorUtilsException(QStringLiteral("StringToRaw losing data!"));
  return ansi;
}

// ---------------------------------------------------------------------------
// Text operations.

QString PadStr(const QString& S, int Width, QChar PadChar, bool PadLeft) {
  if (Width <= 0) return QString();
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

// ---------------------------------------------------------------------------
// Packed dates.

namespace {

const QDate kDateBase(1899, 12, 30);

// Today from the platform clock.
QDate TodayDate() { return QDate::currentDate(); }

// The date value of a day, month and year; false when they form no date.
bool TryDateValue(int Day, int Month, int Year, TDateTime& value) {
  const QDate d(Year, Month, Day);
  if (Year < 1 || Year > 9999 || !d.isValid()) return false;
  value = static_cast<TDateTime>(kDateBase.daysTo(d));
  return true;
}

TDateTime StrictDateValue(int Day, int Month, int Year) {
  TDateTime v = 0;
  if (!TryDateValue(Day, Month, Year, v)) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
  return v;
}

QString TwoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

}  // namespace

QByteArray EncodePvmRaw(uint16_t Day, uint16_t Month, uint16_t Year) {
  if (Day == 0) {
    const QDate today = TodayDate();
    Day = static_cast<uint16_t>(today.day());
    Month = static_cast<uint16_t>(today.month());
    Year = static_cast<uint16_t>(today.year());
  }
  const unsigned year = Year % 32768u;
  QByteArray out(3, Qt::Uninitialized);
  out[0] = static_cast<char>(year >> 7);
  out[1] = static_cast<char>(((year & 0x7F) << 1) | ((Month >> 3) & 1));
  // The day is added as a byte: one above 31 spills into the month bits.
  out[2] = static_cast<char>((((Month & 7u) << 5) + Day) & 0xFF);
  return out;
}

void DecodePvmRaw(const QByteArray& Bytes, int& Day, int& Month, int& Year) {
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
  if (Value < 1) return QByteArray();
  const QDate d = kDateBase.addDays(static_cast<qint64>(Value));
  return EncodePvmRaw(static_cast<uint16_t>(d.day()), static_cast<uint16_t>(d.month()), static_cast<uint16_t>(d.year()));
}

void SplitPvmText(const QString& Text, int& Day, int& Month, int& Year) {
  auto intDef0 = [](QStringView s) {
    int32_t v = 0;
    return TryParseInt32(s, v) ? v : 0;
  };
  const qsizetype dot1 = Text.indexOf(u'.');
  if (dot1 < 0) {
    Day = intDef0(Text);
    Month = 0;
    Year = TodayDate().year();
    return;
  }
  Day = intDef0(QStringView(Text).left(dot1));
  const qsizetype dot2 = Text.indexOf(u'.', dot1 + 1);
  if (dot2 < 0) {
    Month = intDef0(QStringView(Text).mid(dot1 + 1));
    Year = TodayDate().year();
    return;
  }
  Month = intDef0(QStringView(Text).mid(dot1 + 1, dot2 - dot1 - 1));
  const QStringView rest = QStringView(Text).mid(dot2 + 1);
  Year = rest.isEmpty() ? TodayDate().year() : intDef0(rest);
}

QByteArray PvmTextToRaw(const QString& Text) {
  if (Text.isEmpty()) return QByteArray();
  int day = 0, month = 0, year = 0;
  SplitPvmText(Text, day, month, year);
  for (int part : {day, month, year})
    if (part < 0 || part > 65535) RangeError();
  return EncodePvmRaw(static_cast<uint16_t>(day), static_cast<uint16_t>(month), static_cast<uint16_t>(year));
}

QString PvmRawToText(const QByteArray& Bytes) {
  if (Bytes.size() < 3) return QString();
  int day = 0, month = 0, year = 0;
  DecodePvmRaw(Bytes, day, month, year);
  if (day == 0 || month == 0) return QString();
  StrictDateValue(day, month, year);
  return TwoDigits(day) + u'.' + TwoDigits(month) + u'.' + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

TDateTime PvmRawToDate(const QByteArray& Bytes, bool Safe) {
  if (Bytes.size() < 3) return 0;
  int day = 0, month = 0, year = 0;
  DecodePvmRaw(Bytes, day, month, year);
  if (Safe) {
    TDateTime v = 0;
    return TryDateValue(day, month, year, v) ? v : 0;
  }
  return StrictDateValue(day, month, year);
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
  if (Text.size() == 8)
    ok = digits(0, 4, year) && digits(4, 2, month) && digits(6, 2, day);
  else if (Text.size() == 10)
    ok = digits(0, 4, year) && digits(5, 2, month) && digits(8, 2, day);
  if (!ok || year < 1894 || year > 2100 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return QByteArray();
  return EncodePvmRaw(static_cast<uint16_t>(day), static_cast<uint16_t>(month), static_cast<uint16_t>(year));
}

// ---------------------------------------------------------------------------
// Number, date and time texts.

int DaysInMonth(int Year, int Month) {
  switch (Month) {
    case 2:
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
