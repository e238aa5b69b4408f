// Number texts and Format() in the run-time library's shape: the
// program-wide format settings, Format with its %-specifiers, integer and
// floating-point conversions, FormatFloat patterns and rounding.
#pragma once

#include <QChar>
#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Exceptions.h"

// Locale-dependent texts used by the conversions. Month and day name arrays
// are indexed from 1 as in the original (months 1..12, days 1 = Sunday .. 7);
// element 0 is unused.
struct TFormatSettings {
  QString CurrencyString;
  uint8_t CurrencyFormat = 0;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  uint8_t NegCurrFormat = 0;   // 0..15 as the original's table
  uint8_t CurrencyDecimals = 2;
  QChar ThousandSeparator;
  QChar DecimalSeparator;
  QChar DateSeparator;
  QChar TimeSeparator;
  QChar ListSeparator;
  QString ShortDateFormat;
  QString LongDateFormat;
  QString TimeAMString;
  QString TimePMString;
  QString ShortTimeFormat;
  QString LongTimeFormat;
  std::array<QString, 13> ShortMonthNames;
  std::array<QString, 13> LongMonthNames;
  std::array<QString, 8> ShortDayNames;
  std::array<QString, 8> LongDayNames;
  int TwoDigitYearCenturyWindow = 50;

  // The program's defaults: Finnish, decimal comma, blank as thousands
  // separator, dd.mm.yyyy and hh:nn:ss.
  static TFormatSettings Create();
  // Settings that never change: "." decimals, no thousands separator,
  // MM/dd/yyyy dates, English names.
  static TFormatSettings Invariant();
};

// The one program-wide settings record, set once at start (before other
// threads run) and read by every conversion without explicit settings.
TFormatSettings& FormatSettings();
// Back to TFormatSettings::Create().
void ResetFormatSettings();

// Saves the program-wide settings and restores them when destroyed (tests).
class TFormatSettingsGuard {
 public:
  TFormatSettingsGuard() : FSaved(FormatSettings()) {}
  ~TFormatSettingsGuard() { FormatSettings() = FSaved; }
  TFormatSettingsGuard(const TFormatSettingsGuard&) = delete;
  TFormatSettingsGuard& operator=(const TFormatSettingsGuard&) = delete;

 private:
  TFormatSettings FSaved;
};

// One argument of Format, as the original's "array of const" element.
class TVarRec {
 public:
  enum class TKind { Integer, Int64, UInt64, Extended, Boolean, Char, String, Pointer };

  TVarRec(int v) : FKind(TKind::Integer), FInt(v) {}
  TVarRec(unsigned v) : FKind(TKind::Int64), FInt(static_cast<int64_t>(v)) {}
  TVarRec(long v) : FKind(TKind::Int64), FInt(static_cast<int64_t>(v)) {}
  TVarRec(long long v) : FKind(TKind::Int64), FInt(static_cast<int64_t>(v)) {}
  TVarRec(unsigned long v) : FKind(TKind::UInt64), FInt(static_cast<int64_t>(v)) {}
  TVarRec(unsigned long long v) : FKind(TKind::UInt64), FInt(static_cast<int64_t>(v)) {}
  TVarRec(double v) : FKind(TKind::Extended), FFloat(v) {}
  TVarRec(float v) : FKind(TKind::Extended), FFloat(v) {}
  TVarRec(long double v) : FKind(TKind::Extended), FFloat(static_cast<double>(v)) {}
  TVarRec(bool v) : FKind(TKind::Boolean), FInt(v ? 1 : 0) {}
  TVarRec(QChar v) : FKind(TKind::Char), FString(v) {}
  TVarRec(char v) : FKind(TKind::Char), FString(QChar::fromLatin1(v)) {}
  TVarRec(char16_t v) : FKind(TKind::Char), FString(QChar(v)) {}
  TVarRec(const QString& v) : FKind(TKind::String), FString(v) {}
  TVarRec(QStringView v) : FKind(TKind::String), FString(v.toString()) {}
  TVarRec(QLatin1String v) : FKind(TKind::String), FString(v) {}
  TVarRec(const char* v) : FKind(TKind::String), FString(QString::fromUtf8(v)) {}
  // Byte strings are text in the system code page.
  TVarRec(const QByteArray& v);
  TVarRec(const void* v) : FKind(TKind::Pointer), FPointer(v) {}
  TVarRec(std::nullptr_t) : FKind(TKind::Pointer), FPointer(nullptr) {}

  TKind Kind() const { return FKind; }
  int64_t AsInt64() const { return FInt; }
  double AsDouble() const { return FFloat; }
  const QString& AsString() const { return FString; }
  const void* AsPointer() const { return FPointer; }

 private:
  TKind FKind;
  int64_t FInt = 0;
  double FFloat = 0.0;
  QString FString;
  const void* FPointer = nullptr;
};

using TVarRecs = std::vector<TVarRec>;

// Format("%s: %d", {name, count}). Specifiers: %[index:][-][width][.prec]type
// with the types d u e f g n m p s x, "%%" for "%", "*" for a width or
// precision taken from the arguments. A mismatch between type and argument
// raises EConvertError "Format '…' invalid or incompatible with argument",
// a missing argument "No argument for format '…'".
QString Format(const QString& pattern, const TVarRecs& args);
QString Format(const QString& pattern, const TVarRecs& args, const TFormatSettings& settings);

// Integers.
QString IntToStr(int value);
QString IntToStr(unsigned value);
QString IntToStr(long value);
QString IntToStr(unsigned long value);
QString IntToStr(long long value);
QString IntToStr(unsigned long long value);
// Hexadecimal, upper case, at least digits digits; a negative value shows
// its two's complement of the argument's width.
QString IntToHex(int value, int digits);
QString IntToHex(unsigned value, int digits);
QString IntToHex(long value, int digits);
QString IntToHex(unsigned long value, int digits);
QString IntToHex(long long value, int digits);
QString IntToHex(unsigned long long value, int digits);
// Decimal or, with a "$", "0x" or "x" prefix, hexadecimal; leading blanks
// and a sign allowed. EConvertError "'x' is not a valid integer value".
int StrToInt(const QString& s);
int64_t StrToInt64(const QString& s);
int StrToIntDef(const QString& s, int defaultValue);
int64_t StrToInt64Def(const QString& s, int64_t defaultValue);
bool TryStrToInt(const QString& s, int& value);
bool TryStrToInt64(const QString& s, int64_t& value);

// Floating point.
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// General format with 15 significant digits: 1,5; 0,1; 1E20.
QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings& settings);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings);
// Patterns of "0", "#", ".", ",", "E+00", quoted literals and ";"
// sections (positive;negative;zero): FormatFloat("#,##0.00", 1234.5).
QString FormatFloat(const QString& pattern, double value);
QString FormatFloat(const QString& pattern, double value, const TFormatSettings& settings);
// Reads a number with the settings' decimal separator, optional sign and
// exponent, blanks around it; no thousands separators.
// EConvertError "'x' is not a valid floating point value".
double StrToFloat(const QString& s);
double StrToFloat(const QString& s, const TFormatSettings& settings);
double StrToFloatDef(const QString& s, double defaultValue);
double StrToFloatDef(const QString& s, double defaultValue, const TFormatSettings& settings);
bool TryStrToFloat(const QString& s, double& value);
bool TryStrToFloat(const QString& s, double& value, const TFormatSettings& settings);

// Rounding: Round takes halves to the even neighbour (Round(2.5) = 2);
// Trunc cuts toward zero. Both raise EInvalidOp outside the 64-bit range
// and for NaN, as the floating-point unit did.
int64_t Round(double value);
int64_t Trunc(double value);
double Int(double value);
double Frac(double value);
