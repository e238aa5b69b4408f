/*
 * Turns numbers and argument lists into text and text back into numbers, following a set of locale
 * settings. Doubles go through one path: FloatToDecimal reduces the value to a rounded digit
 * string with a decimal exponent, and FloatToStrF, FormatFloat and Format lay those digits out, so
 * rounding is decided in one place. Overloads without a settings argument use the shared object
 * behind FormatSettings(), so a change to it alters their later results. Parsing comes in Try
 * forms that return false, Def forms that return a fallback and plain forms that raise
 * EConvertError.
 */
#include "platform/Format.h"

#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/CodePages.h"

// ---------------------------------------------------------------------------
// Settings

TFormatSettings TFormatSettings::Create() {
  // Finnish conventions, and the state in which the shared settings start. The two currency codes
  // are the case numbers that CurrencyText switches on.
  TFormatSettings s;
  s.CurrencyString = QStringLiteral("€");
  s.CurrencyFormat = 3;  // "1 €"
  s.NegCurrFormat = 8;   // "-1 €"
  s.CurrencyDecimals = 2;
  s.ThousandSeparator = QLatin1Char(' ');
  s.DecimalSeparator = QLatin1Char(',');
  s.DateSeparator = QLatin1Char('.');
  s.TimeSeparator = QLatin1Char(':');
  s.ListSeparator = QLatin1Char(';');
  s.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  s.LongDateFormat = QStringLiteral("dddd d. mmmm yyyy");
  s.TimeAMString = QStringLiteral("ap.");
  s.TimePMString = QStringLiteral("ip.");
  s.ShortTimeFormat = QStringLiteral("hh:nn");
  s.LongTimeFormat = QStringLiteral("hh:nn:ss");
  // The names hold letters outside ASCII, so they are decoded as UTF-8 below; Latin-1 decoding
  // would turn each "ä" into two characters.
  const char* shortMonths[] = {"tammi", "helmi", "maalis", "huhti", "touko", "kesä",
                               "heinä", "elo",   "syys",   "loka",  "marras", "joulu"};
  const char* longMonths[] = {"tammikuu", "helmikuu", "maaliskuu", "huhtikuu",
                              "toukokuu", "kesäkuu",  "heinäkuu",  "elokuu",
                              "syyskuu",  "lokakuu",  "marraskuu", "joulukuu"};
  // Month names sit at 1..12, so a month number indexes them directly; this loop leaves slot 0
  // alone.
  for (int i = 0; i < 12; ++i) {
    s.ShortMonthNames[i + 1] = QString::fromUtf8(shortMonths[i]);
    s.LongMonthNames[i + 1] = QString::fromUtf8(longMonths[i]);
  }
  const char* shortDays[] = {"su", "ma", "ti", "ke", "to", "pe", "la"};
  const char* longDays[] = {"sunnuntai", "maanantai", "tiistai", "keskiviikko",
                            "torstai",   "perjantai", "lauantai"};
  // Day names sit at 1..7 with Sunday first, so 1 is "su" and 7 is "la".
  for (int i = 0; i < 7; ++i) {
    s.ShortDayNames[i + 1] = QString::fromUtf8(shortDays[i]);
    s.LongDayNames[i + 1] = QString::fromUtf8(longDays[i]);
  }
  s.TwoDigitYearCenturyWindow = 50;
  return s;
}

// Fixed conventions that do not depend on the shared settings, for text that must read the same
// whatever the user's settings are. Month and day names use the same 1-based slots as in Create.
TFormatSettings TFormatSettings::Invariant() {
  TFormatSettings s;
  s.CurrencyString = QStringLiteral("\u00A4");
  s.CurrencyFormat = 0;
  s.NegCurrFormat = 0;
  s.CurrencyDecimals = 2;
  s.ThousandSeparator = QLatin1Char(',');
  s.DecimalSeparator = QLatin1Char('.');
  s.DateSeparator = QLatin1Char('/');
  s.TimeSeparator = QLatin1Char(':');
  s.ListSeparator = QLatin1Char(',');
  s.ShortDateFormat = QStringLiteral("MM/dd/yyyy");
  s.LongDateFormat = QStringLiteral("dddd, dd MMMMM yyyy HH:mm:ss");
  s.TimeAMString = QStringLiteral("AM");
  s.TimePMString = QStringLiteral("PM");
  s.ShortTimeFormat = QStringLiteral("HH:mm");
  s.LongTimeFormat = QStringLiteral("HH:mm:ss");
  const char* shortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* longMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};
  for (int i = 0; i < 12; ++i) {
    s.ShortMonthNames[i + 1] = QString::fromLatin1(shortMonths[i]);
    s.LongMonthNames[i + 1] = QString::fromLatin1(longMonths[i]);
  }
  const char* shortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const char* longDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                            "Thursday", "Friday", "Saturday"};
  for (int i = 0; i < 7; ++i) {
    s.ShortDayNames[i + 1] = QString::fromLatin1(shortDays[i]);
    s.LongDayNames[i + 1] = QString::fromLatin1(longDays[i]);
  }
  s.TwoDigitYearCenturyWindow = 50;
  return s;
}

// Built on the first call and handed out by reference, so a caller that writes to it changes what
// the overloads without a settings argument produce from then on.
TFormatSettings& FormatSettings() {
  static TFormatSettings settings = TFormatSettings::Create();
  return settings;
}

// Assigns into the existing object instead of replacing it, so references obtained earlier stay
// valid and see the defaults.
void ResetFormatSettings() { FormatSettings() = TFormatSettings::Create(); }

// Byte text is decoded with the ANSI code page here, once, so Format sees the String kind and
// needs no case for bytes.
TVarRec::TVarRec(const QByteArray& v)
    : FKind(TKind::String), FString(CodePageToUnicode(CP_ACP, v)) {}

// ---------------------------------------------------------------------------
// Decimal digits of a double

namespace {

// value = 0.d1d2d3... * 10^Exponent; Digits holds no trailing zeros and is
// empty for zero.
struct TFloatRec {
  // 1234.5 is held as Digits "12345" with Exponent 4, and 0.05 as "5" with Exponent -1.
  int Exponent = 0;
  // Stays set when a negative value rounds to zero, so code that prints a sign has to check that
  // Digits is not empty as well.
  bool Negative = false;
  bool Nan = false;
  bool Inf = false;
  std::string Digits;
};

// The value's decimal expansion to 18 significant digits, then rounded half
// away from zero to at most `precision` significant digits and `decimals`
// digits after the decimal point, as the original's extended-precision
// conversion did.
TFloatRec FloatToDecimal(double value, int precision, int decimals) {
  TFloatRec rec;
  if (std::isnan(value)) {
    rec.Nan = true;
    return rec;
  }
  rec.Negative = std::signbit(value);
  if (std::isinf(value)) {
    rec.Inf = true;
    return rec;
  }
  if (value == 0.0) return rec;
  char buf[64];
  // One digit before the point and 17 after it make 18 significant digits. The absolute value is
  // printed because the sign is already in rec.
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
  std::string digits;
  const char* p = buf;
  // Gathers digits and skips whatever stands between them, so the decimal point character does not
  // matter. The loop stops at 'e', which the exponent parse below relies on.
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  // printf puts one digit before the point and TFloatRec puts none, hence the added 1: 1234.5
  // prints with e+03 and gets Exponent 4.
  int exponent = std::atoi(p + 1) + 1;
  if (precision > 18) precision = 18;
  if (precision < 1) precision = 1;
  int keep = precision;
  // Digits before the point plus the wanted decimals: 1234.5678 with 2 decimals has exponent 4, so
  // 6 digits are kept and the following 7 rounds them up to 123457. A limit of 9999 means that
  // decimals do not restrict the result.
  if (decimals < 9999 && exponent + decimals < keep) keep = exponent + decimals;
  // A negative count means that the first digit lies more than one place beyond the last decimal
  // shown, as for 0.001 with 1 decimal (-2 + 1 = -1), so it cannot round up to anything.
  if (keep < 0) {
    return rec;  // rounds to zero
  }
  // Looks at just the first dropped digit of the 18-digit expansion. 2.5 without decimals becomes
  // 3, but 1.005 with 2 decimals becomes 1.00, because the double expands to 1.00499999999999989.
  // A count of 0 is valid here and tests the leading digit.
  bool roundUp = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
  digits.resize(keep);
  if (roundUp) {
    int i = keep - 1;
    // Carries through trailing nines: 1.996 with 2 decimals keeps "199", which becomes "200" and
    // is stripped to "2" below.
    while (i >= 0 && digits[i] == '9') {
      digits[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++digits[i];
    } else {
      // All nines (or nothing kept): the next power of ten.
      digits.assign(1, '1');
      // 9.99 with 1 decimal keeps "99" and turns into "1" with the exponent raised from 1 to 2,
      // which is 10. 0.07 with 1 decimal keeps nothing and turns into "1" with exponent 0, which
      // is 0.1.
      ++exponent;
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  // Happens when no digit was kept and none was carried in, as for 0.04 with 1 decimal. Exponent
  // then stays 0, so a rounded zero looks like a real one apart from its sign flag.
  if (digits.empty()) return rec;
  rec.Digits = digits;
  rec.Exponent = exponent;
  return rec;
}

QString DigitsToQString(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<int>(s.size())); }

// Groups by the number of digits still to come, so the first group may be short: "1234567" becomes
// "1 234 567" with a space. A null separator switches grouping off.
QString WithThousands(const QString& intDigits, QChar separator) {
  if (separator.isNull()) return intDigits;
  QString out;
  const int n = intDigits.size();
  for (int i = 0; i < n; ++i) {
    out.append(intDigits[i]);
    const int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out.append(separator);
  }
  return out;
}

// minDigits pads with zeros and does not count the sign: 5 with 3 digits gives "+005" when
// alwaysSign is set and "005" otherwise, while -5 gives "-005" either way.
QString ExponentText(int exponent, int minDigits, bool alwaysSign) {
  QString out;
  if (exponent < 0) {
    out.append(QLatin1Char('-'));
  } else if (alwaysSign) {
    out.append(QLatin1Char('+'));
  }
  QString digits = QString::number(std::abs(exponent));
  while (digits.size() < minDigits) digits.prepend(QLatin1Char('0'));
  return out + digits;
}

// Integer and fraction digit strings of a rounded rec in fixed notation.
void FixedParts(const TFloatRec& rec, QString& intPart, QString& fracPart) {
  // An integer part of zero comes back empty, not as "0", because the callers differ: GeneralText
  // and FloatToStrF put a "0" there, while ApplySection lets the pattern decide.
  const QString d = DigitsToQString(rec.Digits);
  if (rec.Digits.empty()) {
    intPart.clear();
    fracPart.clear();
  } else if (rec.Exponent <= 0) {
    intPart.clear();
    // 0.00123 has digits "123" and exponent -2, so two zeros go in front and the fraction is
    // "00123".
    fracPart = QString(-rec.Exponent, QLatin1Char('0')) + d;
  } else if (rec.Exponent >= d.size()) {
    // Puts back the trailing zeros that FloatToDecimal stripped: digits "12" with exponent 5 give
    // "12000".
    intPart = d + QString(rec.Exponent - d.size(), QLatin1Char('0'));
    fracPart.clear();
  } else {
    intPart = d.left(rec.Exponent);
    fracPart = d.mid(rec.Exponent);
  }
}

QString SpecialText(const TFloatRec& rec) {
  if (rec.Nan) return QStringLiteral("NAN");
  return rec.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// precision is the largest count of integer digits still written out in full, and digits is the
// minimum length of the exponent.
QString GeneralText(const TFloatRec& rec, int precision, int digits, QChar decimalSeparator) {
  // Returns before the sign is looked at, so negative zero and values rounded to zero print as
  // plain "0".
  if (rec.Digits.empty()) return QStringLiteral("0");
  const QString d = DigitsToQString(rec.Digits);
  QString out;
  if (rec.Negative) out.append(QLatin1Char('-'));
  // With precision 15, 1E14 (Exponent 15) is written out and 1E15 (Exponent 16) is not. At the
  // small end 0.0001 (Exponent -3) is written out and 0.00001 becomes "1E-5".
  if (rec.Exponent > precision || rec.Exponent < -3) {
    out.append(d[0]);
    if (d.size() > 1) {
      out.append(decimalSeparator);
      out.append(d.mid(1));
    }
    out.append(QLatin1Char('E'));
    out.append(ExponentText(rec.Exponent - 1, digits, false));
    return out;
  }
  QString intPart, fracPart;
  FixedParts(rec, intPart, fracPart);
  out.append(intPart.isEmpty() ? QStringLiteral("0") : intPart);
  if (!fracPart.isEmpty()) {
    out.append(decimalSeparator);
    out.append(fracPart);
  }
  return out;
}

// number arrives without a sign; the minus or the parentheses come from the layout chosen here. A
// code without a case of its own falls to the default layout, which serves 3 for positive amounts
// and 15 for negative ones.
QString CurrencyText(const QString& number, bool negative, const TFormatSettings& s) {
  const QString& c = s.CurrencyString;
  if (!negative) {
    switch (s.CurrencyFormat) {
      case 0: return c + number;
      case 1: return number + c;
      case 2: return c + QLatin1Char(' ') + number;
      default: return number + QLatin1Char(' ') + c;
    }
  }
  switch (s.NegCurrFormat) {
    case 0: return QLatin1Char('(') + c + number + QLatin1Char(')');
    case 1: return QLatin1Char('-') + c + number;
    case 2: return c + QLatin1Char('-') + number;
    case 3: return c + number + QLatin1Char('-');
    case 4: return QLatin1Char('(') + number + c + QLatin1Char(')');
    case 5: return QLatin1Char('-') + number + c;
    case 6: return number + QLatin1Char('-') + c;
    case 7: return number + c + QLatin1Char('-');
    case 8: return QLatin1Char('-') + number + QLatin1Char(' ') + c;
    case 9: return QLatin1Char('-') + c + QLatin1Char(' ') + number;
    case 10: return number + QLatin1Char(' ') + c + QLatin1Char('-');
    case 11: return c + QLatin1Char(' ') + number + QLatin1Char('-');
    case 12: return c + QLatin1Char(' ') + QLatin1Char('-') + number;
    case 13: return number + QLatin1Char('-') + QLatin1Char(' ') + c;
    case 14: return QLatin1Char('(') + c + QLatin1Char(' ') + number + QLatin1Char(')');
    default: return QLatin1Char('(') + number + QLatin1Char(' ') + c + QLatin1Char(')');
  }
}

}  // namespace

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings) {
  // Out-of-range requests are clamped, not refused. The upper bound equals the number of digits
  // FloatToDecimal produces.
  if (precision > 18) precision = 18;
  if (precision < 1) precision = 1;
  if (digits < 0) digits = 0;
  const QChar sep = settings.DecimalSeparator;
  switch (format) {
    case ffGeneral: {
      TFloatRec rec = FloatToDecimal(value, precision, 9999);
      if (rec.Nan || rec.Inf) return SpecialText(rec);
      // For this format digits is the minimum exponent length, not a number of decimals.
      return GeneralText(rec, precision, std::min(digits, 4), sep);
    }
    case ffExponent: {
      TFloatRec rec = FloatToDecimal(value, precision, 9999);
      if (rec.Nan || rec.Inf) return SpecialText(rec);
      QString d = DigitsToQString(rec.Digits);
      // Zero has no digits and an Exponent of 0, which would otherwise print as E-1.
      const int exponent = rec.Digits.empty() ? 0 : rec.Exponent - 1;
      while (d.size() < precision) d.append(QLatin1Char('0'));
      QString out;
      if (rec.Negative && !rec.Digits.empty()) out.append(QLatin1Char('-'));
      // precision is at least 1 and d has been padded to it, so d[0] exists even for zero. 1234.5
      // with precision 5 and digits 2 gives "1.2345E+03" when the separator is a point.
      out.append(d[0]);
      if (precision > 1) {
        out.append(sep);
        out.append(d.mid(1));
      }
      out.append(QLatin1Char('E'));
      out.append(ExponentText(exponent, std::min(digits, 4), true));
      return out;
    }
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      if (digits > 18) digits = 18;
      TFloatRec rec = FloatToDecimal(value, precision, digits);
      if (rec.Nan || rec.Inf) return SpecialText(rec);
      // More integer digits than the precision covers would have to be made up, so the number goes
      // out in scientific form. In that case ffNumber gets no grouping and ffCurrency no currency
      // symbol.
      if (rec.Exponent > precision) {
        return GeneralText(rec, precision, 0, sep);
      }
      QString intPart, fracPart;
      FixedParts(rec, intPart, fracPart);
      if (intPart.isEmpty()) intPart = QStringLiteral("0");
      while (fracPart.size() < digits) fracPart.append(QLatin1Char('0'));
      // Grouping is the one difference between ffNumber and ffFixed.
      if (format != ffFixed) intPart = WithThousands(intPart, settings.ThousandSeparator);
      QString number = intPart;
      if (digits > 0) {
        number.append(sep);
        number.append(fracPart);
      }
      // A value that rounds to zero is shown without a sign.
      const bool negative = rec.Negative && !rec.Digits.empty();
      if (format == ffCurrency) return CurrencyText(number, negative, settings);
      return negative ? QLatin1Char('-') + number : number;
    }
  }
  // Reached when format holds a value other than the five cases above.
  return QString();
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStr(double value, const TFormatSettings& settings) {
  // Fifteen significant digits hide the binary residue: 0.1 + 0.2 prints as 0.3. The text
  // therefore need not convert back to exactly the same double.
  return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

QString FloatToStr(double value) { return FloatToStr(value, FormatSettings()); }

// ---------------------------------------------------------------------------
// FormatFloat

namespace {

// One section of a pattern, measured before any output. "#,##0.00" gives 4 integer placeholders
// with the first zero at index 3, and 2 fraction placeholders with the last zero at index 1, so at
// least 1 integer digit and 2 decimals are shown.
struct TFloatSection {
  QString Text;
  int IntPlaceholders = 0;
  int FirstIntZero = -1;  // index among the integer placeholders
  int FracPlaceholders = 0;
  int LastFracZero = -1;  // index among the fraction placeholders
  bool Thousands = false;
  bool Scientific = false;
};

// A semicolon inside quotes does not split. The quotes stay in the text because AnalyzeSection and
// ApplySection need them to tell literals from placeholders. The result has at least one entry,
// which is empty for an empty pattern.
QStringList SplitSections(const QString& pattern) {
  QStringList sections;
  QString current;
  QChar quote;
  for (QChar c : pattern) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
    } else if (c == QLatin1Char(';')) {
      sections.append(current);
      current.clear();
      continue;
    }
    current.append(c);
  }
  sections.append(current);
  return sections;
}

// An E without a sign after it is ordinary text. The length check keeps the look-ahead inside the
// string.
bool IsExponentAt(const QString& s, int i) {
  return (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e')) && i + 1 < s.size() &&
         (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'));
}

TFloatSection AnalyzeSection(const QString& text) {
  TFloatSection sec;
  sec.Text = text;
  bool afterPoint = false;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const int end = text.indexOf(c, i + 1);
      // Jumps to the closing quote so that quoted zeros, commas and points are not counted. An
      // unclosed quote runs to the end of the section and ends the loop.
      i = end < 0 ? text.size() : end;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      if (afterPoint) {
        // Stores the index before the count goes up, so LastFracZero + 1 is the minimum number of
        // decimals.
        if (c == QLatin1Char('0')) sec.LastFracZero = sec.FracPlaceholders;
        ++sec.FracPlaceholders;
      } else {
        // The first zero fixes the minimum width, whatever follows it: "#0#0" has its first zero
        // at index 1 of 4, so at least 3 digits are shown.
        if (c == QLatin1Char('0') && sec.FirstIntZero < 0) sec.FirstIntZero = sec.IntPlaceholders;
        ++sec.IntPlaceholders;
      }
    } else if (c == QLatin1Char('.')) {
      afterPoint = true;
    } else if (c == QLatin1Char(',')) {
      // The position of the comma does not matter; one anywhere outside quotes groups the whole
      // integer part.
      sec.Thousands = true;
    } else if (IsExponentAt(text, i)) {
      sec.Scientific = true;
      break;  // the zeros after E+ are the exponent's
    }
  }
  return sec;
}

bool HasPlaceholders(const TFloatSection& sec) {
  return sec.IntPlaceholders + sec.FracPlaceholders > 0;
}

// Prepares the digit strings first, then walks the section text and fills each placeholder. rec
// must already be rounded for this section, and minus asks for a sign the section does not carry
// itself.
QString ApplySection(const TFloatSection& sec, const TFloatRec& rec, bool minus,
                     const TFormatSettings& settings) {
  QString intPart, fracPart;
  int exponent = 0;
  if (sec.Scientific) {
    const QString d = DigitsToQString(rec.Digits);
    const int n = sec.IntPlaceholders;
    intPart = d.left(n);
    while (intPart.size() < n) intPart.append(QLatin1Char('0'));
    fracPart = d.mid(n);
    // The first n digits stand before the point, so the exponent drops by n. 12345 in "0.00E+00"
    // is rounded to "123" with Exponent 5 and prints as 1.23E+04; in "00.0E+00" it prints as
    // 12.3E+03.
    exponent = rec.Digits.empty() ? 0 : rec.Exponent - n;
    if (rec.Digits.empty()) {
      // Zero: only the "0" placeholders show.
      const int minInt = sec.FirstIntZero < 0 ? 0 : n - sec.FirstIntZero;
      intPart = QString(minInt, QLatin1Char('0'));
    }
  } else {
    FixedParts(rec, intPart, fracPart);
    const int minInt = sec.FirstIntZero < 0 ? 0 : sec.IntPlaceholders - sec.FirstIntZero;
    while (intPart.size() < minInt) intPart.prepend(QLatin1Char('0'));
  }
  while (fracPart.size() < sec.LastFracZero + 1) fracPart.append(QLatin1Char('0'));
  if (fracPart.size() > sec.FracPlaceholders) fracPart.truncate(sec.FracPlaceholders);

  // A null character means no grouping, which putIntDigit tests for.
  const QChar thousands = sec.Thousands && !sec.Scientific ? settings.ThousandSeparator : QChar();
  const QString& t = sec.Text;
  QString out;
  int intIndex = 0;
  int fracIndex = 0;
  bool afterPoint = false;
  bool signDone = !minus;
  // The sign waits until the number itself begins, so literal text in front stays in front: -5 in
  // "€ 0" gives "€ -5".
  auto putSign = [&]() {
    if (!signDone) {
      out.append(QLatin1Char('-'));
      signDone = true;
    }
  };
  // Counts from the right because grouping does. A position beyond the number writes nothing,
  // which is how an unused '#' disappears.
  auto putIntDigit = [&](int posFromRight) {
    if (posFromRight < intPart.size()) {
      out.append(intPart[intPart.size() - 1 - posFromRight]);
      if (!thousands.isNull() && posFromRight > 0 && posFromRight % 3 == 0) out.append(thousands);
    }
  };
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const int end = t.indexOf(c, i + 1);
      out.append(t.mid(i + 1, (end < 0 ? t.size() : end) - i - 1));
      i = end < 0 ? t.size() : end;
    } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !afterPoint) {
      putSign();
      const int posFromRight = sec.IntPlaceholders - 1 - intIndex;
      // 12345 in "#,##0" has 5 digits for 4 placeholders: the first placeholder writes the extra
      // 1, then the 2 and, at position 3, the separator, giving "12,345" with a comma.
      if (intIndex == 0) {
        // Digits beyond the placeholders all go out at the first one.
        for (int p = intPart.size() - 1; p > posFromRight; --p) putIntDigit(p);
      }
      putIntDigit(posFromRight);
      ++intIndex;
    } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && afterPoint) {
      // The padding above covers the fraction up to its last "0" placeholder, so a position past
      // the end belongs to a '#' and stays blank.
      if (fracIndex < fracPart.size()) out.append(fracPart[fracIndex]);
      ++fracIndex;
    } else if (c == QLatin1Char('.')) {
      if (!afterPoint) {
        afterPoint = true;
        // Without integer placeholders nothing has written the integer part yet, so it goes out
        // whole before the separator: 12.5 in ".00" gives "12.50", and 0.5 gives ".50".
        if (sec.IntPlaceholders == 0) {
          putSign();
          for (int p = intPart.size() - 1; p >= 0; --p) putIntDigit(p);
        }
        // "0.##" shows 5 as "5", without a dangling separator.
        if (!fracPart.isEmpty()) out.append(settings.DecimalSeparator);
      }
    } else if (c == QLatin1Char(',')) {
      // only switches the thousands separator on
    } else if (sec.Scientific && IsExponentAt(t, i)) {
      out.append(c);
      // "E+" shows the sign of positive exponents too, "E-" just that of negative ones. The zeros
      // that follow are consumed here and set the minimum exponent length, up to 4.
      const bool plus = t[i + 1] == QLatin1Char('+');
      ++i;
      int zeros = 0;
      while (i + 1 < t.size() && t[i + 1] == QLatin1Char('0')) {
        ++zeros;
        ++i;
      }
      out.append(ExponentText(exponent, std::min(zeros, 4), plus));
    } else {
      out.append(c);
    }
  }
  if (!signDone) out.prepend(QLatin1Char('-'));
  return out;
}

}  // namespace

QString FormatFloat(const QString& pattern, double value, const TFormatSettings& settings) {
  if (std::isnan(value) || std::isinf(value)) return FloatToStrF(value, ffGeneral, 15, 0, settings);
  const QStringList sections = SplitSections(pattern);
  // An empty section counts as absent. In "0;;" a negative value therefore uses the first section
  // and gets a minus.
  auto sectionAt = [&](int i) -> const QString* {
    if (i < sections.size() && !sections[i].isEmpty()) return &sections[i];
    return nullptr;
  };
  int index = 0;
  if (value < 0 && sectionAt(1)) index = 1;
  if (value == 0 && sectionAt(2)) index = 2;
  if (!sectionAt(index)) {
    // An empty pattern ends here, and so does a value whose choice falls on an empty first
    // section: both get the general format.
    if (!sectionAt(0)) return FloatToStrF(value, ffGeneral, 15, 0, settings);
    index = 0;
  }
  TFloatSection sec = AnalyzeSection(sections[index]);
  // Rounds the absolute value, since the sign is settled by the choice of section. A scientific
  // section limits the significant digits to its placeholder count, a fixed one limits the
  // decimals.
  auto round = [&](const TFloatSection& s) {
    if (s.Scientific) return FloatToDecimal(std::fabs(value), std::max(1, s.IntPlaceholders + s.FracPlaceholders), 9999);
    return FloatToDecimal(std::fabs(value), 18, s.FracPlaceholders);
  };
  // A section of pure literal text prints as it stands, with no digits and no minus, even for a
  // negative value.
  if (!HasPlaceholders(sec)) return sec.Text.isEmpty() ? QString() : ApplySection(sec, TFloatRec(), false, settings);
  TFloatRec rec = round(sec);
  // From 10^18 on the integer part has more digits than the conversion provides, so the pattern is
  // given up for the general format.
  if (!sec.Scientific && rec.Exponent > 18) return FloatToStrF(value, ffGeneral, 15, 0, settings);
  // The section was picked from the unrounded value, so the choice is made again once the rounding
  // is known: -0.004 in '0.00;(0.00);"none"' starts in the second section and ends as "none".
  if (rec.Digits.empty() && value != 0 && sectionAt(2)) {
    // Rounded to zero: the zero section applies.
    index = 2;
    sec = AnalyzeSection(sections[index]);
    rec = TFloatRec();
  }
  // A negative section shows the sign in its own way, so a minus is added just when the first
  // section serves a negative value. -0.004 in "0.00" prints "0.00", as nothing but zero is left.
  const bool minus = value < 0 && index == 0 && !rec.Digits.empty();
  return ApplySection(sec, rec, minus, settings);
}

QString FormatFloat(const QString& pattern, double value) {
  return FormatFloat(pattern, value, FormatSettings());
}

// ---------------------------------------------------------------------------
// Integers

namespace {

QString InvalidInteger(const QString& s) {
  return QStringLiteral("'%1' is not a valid integer value").arg(s);
}

// Reads an integer as the original's Val: leading blanks, a sign, "$" / "0x"
// / "x" for hexadecimal, nothing after the digits. Hexadecimal may fill the
// whole unsigned range of `bits` (and wraps to negative).
bool ParseInteger(const QString& s, int bits, int64_t& value) {
  // value is written just before a successful return, so a caller's variable keeps its content on
  // failure.
  int i = 0;
  const int n = s.size();
  while (i < n && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t'))) ++i;
  bool negative = false;
  if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
    negative = s[i] == QLatin1Char('-');
    ++i;
  }
  bool hex = false;
  if (i < n && s[i] == QLatin1Char('$')) {
    hex = true;
    ++i;
  } else if (i < n && (s[i] == QLatin1Char('x') || s[i] == QLatin1Char('X'))) {
    hex = true;
    ++i;
  } else if (i + 1 < n && s[i] == QLatin1Char('0') &&
             (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
    hex = true;
    i += 2;
  }
  // Refuses empty or blank text, a lone sign and a bare prefix such as "$".
  if (i >= n) return false;
  const uint64_t unsignedMax = bits == 64 ? std::numeric_limits<uint64_t>::max() : 0xFFFFFFFFull;
  const uint64_t signedMax = bits == 64 ? static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                        : 0x7FFFFFFFull;
  uint64_t acc = 0;
  for (; i < n; ++i) {
    const char16_t c = s[i].unicode();
    int digit;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (hex && c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else if (hex && c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else {
      // Blanks after the digits end up here too, so "12 " is refused although " 12" is accepted.
      return false;
    }
    const uint64_t base = hex ? 16 : 10;
    // Tests before multiplying, so acc cannot wrap. At 32 bits, after 429496729 a digit 5 still
    // fits (4294967295) and a digit 6 does not.
    if (acc > (unsignedMax - digit) / base) return false;
    acc = acc * base + digit;
  }
  if (hex) {
    // Hexadecimal fills the bit pattern.
    uint64_t bitsValue = negative ? (0 - acc) : acc;
    // The 32-bit case goes through a 32-bit type to get its sign: "$FFFFFFFF" becomes -1 here, but
    // 4294967295 when read with 64 bits.
    if (bits == 32) {
      value = static_cast<int32_t>(static_cast<uint32_t>(bitsValue));
    } else {
      value = static_cast<int64_t>(bitsValue);
    }
    return true;
  }
  if (negative) {
    // The negative range reaches one further: at 32 bits "-2147483648" passes and "-2147483649"
    // does not.
    if (acc > signedMax + 1) return false;
    // The lowest value is written as a constant because its magnitude does not fit the signed
    // type, so at 64 bits it could not be converted first and negated after.
    value = acc == signedMax + 1 ? (bits == 64 ? std::numeric_limits<int64_t>::min() : -2147483648LL)
                                 : -static_cast<int64_t>(acc);
  } else {
    if (acc > signedMax) return false;
    value = static_cast<int64_t>(acc);
  }
  return true;
}

// digits is a minimum; longer values are not cut.
QString HexDigits(uint64_t v, int digits) {
  QString s = QString::number(v, 16).toUpper();
  while (s.size() < digits) s.prepend(QLatin1Char('0'));
  return s;
}

}  // namespace

QString IntToStr(int value) { return QString::number(value); }
QString IntToStr(unsigned value) { return QString::number(value); }
QString IntToStr(long value) { return QString::number(value); }
QString IntToStr(unsigned long value) { return QString::number(value); }
QString IntToStr(long long value) { return QString::number(value); }
QString IntToStr(unsigned long long value) { return QString::number(value); }

// Narrowing to 32 bits first keeps a negative int at eight digits: -1 gives "FFFFFFFF" and not
// sixteen F's.
QString IntToHex(int value, int digits) { return HexDigits(static_cast<uint32_t>(value), digits); }
QString IntToHex(unsigned value, int digits) { return HexDigits(value, digits); }
QString IntToHex(long value, int digits) { return HexDigits(static_cast<uint64_t>(value), digits); }
QString IntToHex(unsigned long value, int digits) { return HexDigits(value, digits); }
// A negative value prints as its 64-bit pattern, so -1 gives sixteen F's.
QString IntToHex(long long value, int digits) {
  return HexDigits(static_cast<uint64_t>(value), digits);
}
QString IntToHex(unsigned long long value, int digits) { return HexDigits(value, digits); }

bool TryStrToInt(const QString& s, int& value) {
  int64_t v;
  // Parses into a 64-bit local, which the 32-bit limit guarantees to fit an int.
  if (!ParseInteger(s, 32, v)) return false;
  value = static_cast<int>(v);
  return true;
}

bool TryStrToInt64(const QString& s, int64_t& value) { return ParseInteger(s, 64, value); }

int StrToInt(const QString& s) {
  int v;
  if (!TryStrToInt(s, v)) throw EConvertError(InvalidInteger(s));
  return v;
}

int64_t StrToInt64(const QString& s) {
  int64_t v;
  if (!TryStrToInt64(s, v)) throw EConvertError(InvalidInteger(s));
  return v;
}

int StrToIntDef(const QString& s, int defaultValue) {
  int v;
  return TryStrToInt(s, v) ? v : defaultValue;
}

int64_t StrToInt64Def(const QString& s, int64_t defaultValue) {
  int64_t v;
  return TryStrToInt64(s, v) ? v : defaultValue;
}

// ---------------------------------------------------------------------------
// Text to floating point

bool TryStrToFloat(const QString& s, double& value, const TFormatSettings& settings) {
  // Checks the syntax by hand and copies the accepted characters to plain ASCII for strtod. Blanks
  // may surround the number but not split it, so a grouped "1 234" is refused.
  int i = 0;
  const int n = s.size();
  auto isBlank = [&](int k) { return s[k] == QLatin1Char(' ') || s[k] == QLatin1Char('\t'); };
  while (i < n && isBlank(i)) ++i;
  std::string text;
  if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
    text.push_back(s[i] == QLatin1Char('-') ? '-' : '+');
    ++i;
  }
  int digits = 0;
  while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
    text.push_back(static_cast<char>(s[i].unicode()));
    ++digits;
    ++i;
  }
  // Just the separator of the given settings is accepted and is rewritten as a point. With a comma
  // separator "1,5" is read, and "1.5" fails at the final length check.
  if (i < n && s[i] == settings.DecimalSeparator) {
    text.push_back('.');
    ++i;
    while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
      text.push_back(static_cast<char>(s[i].unicode()));
      ++digits;
      ++i;
    }
  }
  // Counts the digits on both sides of the separator together, so "5," and ",5" pass (with a comma
  // separator) while a lone sign or separator does not.
  if (digits == 0) return false;
  if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
    text.push_back('e');
    ++i;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
      text.push_back(s[i] == QLatin1Char('-') ? '-' : '+');
      ++i;
    }
    int expDigits = 0;
    while (i < n && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
      text.push_back(static_cast<char>(s[i].unicode()));
      ++expDigits;
      ++i;
    }
    if (expDigits == 0) return false;
  }
  while (i < n && isBlank(i)) ++i;
  if (i != n) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // "1e999" is refused, whereas a number too small for a double, such as "1e-999", is accepted and
  // gives zero or a value next to it.
  if (std::isinf(v)) return false;  // out of range
  value = v;
  return true;
}

bool TryStrToFloat(const QString& s, double& value) {
  return TryStrToFloat(s, value, FormatSettings());
}

double StrToFloat(const QString& s, const TFormatSettings& settings) {
  double v;
  if (!TryStrToFloat(s, v, settings))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
  return v;
}

double StrToFloat(const QString& s) { return StrToFloat(s, FormatSettings()); }

double StrToFloatDef(const QString& s, double defaultValue, const TFormatSettings& settings) {
  double v;
  return TryStrToFloat(s, v, settings) ? v : defaultValue;
}

double StrToFloatDef(const QString& s, double defaultValue) {
  return StrToFloatDef(s, defaultValue, FormatSettings());
}

// ---------------------------------------------------------------------------
// Rounding

namespace {
[[noreturn]] void InvalidOp() { throw EInvalidOp(QStringLiteral("Invalid floating point operation")); }

bool FitsInt64(double v) {
  // 2^63 is exactly representable; the valid range is [-2^63, 2^63).
  return v >= -9223372036854775808.0 && v < 9223372036854775808.0;
}
}  // namespace

int64_t Round(double value) {
  if (std::isnan(value)) InvalidOp();
  const double r = std::nearbyint(value);  // default rounding mode: halves to even
  // Tested before the cast, because converting a double outside the target range to an integer is
  // undefined in C++.
  if (!FitsInt64(r)) InvalidOp();
  return static_cast<int64_t>(r);
}

// Cuts toward zero, so -2.7 gives -2; NaN and values outside the 64-bit range raise EInvalidOp, as
// in Round.
int64_t Trunc(double value) {
  if (std::isnan(value)) InvalidOp();
  const double r = std::trunc(value);
  if (!FitsInt64(r)) InvalidOp();
  return static_cast<int64_t>(r);
}

double Int(double value) { return std::trunc(value); }

// Keeps the sign of the value: -2.75 gives -0.75.
double Frac(double value) { return value - std::trunc(value); }

// ---------------------------------------------------------------------------
// Format

namespace {

[[noreturn]] void FormatError(const QString& messageTemplate, const QString& pattern) {
  // The message quotes the pattern, at most 31 characters of it.
  throw EConvertError(messageTemplate.arg(pattern.left(31)));
}

const QString kInvalidFormat = QStringLiteral("Format '%1' invalid or incompatible with argument");
const QString kArgumentMissing = QStringLiteral("No argument for format '%1'");

// A precision of -1, meaning none given, leaves the digits as they are.
QString PadDigits(QString digits, int precision) {
  while (digits.size() < precision) digits.prepend(QLatin1Char('0'));
  return digits;
}

}  // namespace

QString Format(const QString& pattern, const TVarRecs& args, const TFormatSettings& settings) {
  // Copies plain text and replaces each % specifier, taking arguments from left to right through
  // argIndex. Arguments left over at the end are ignored; a missing one raises an error.
  QString out;
  const int n = pattern.size();
  int argIndex = 0;
  auto invalid = [&]() { FormatError(kInvalidFormat, pattern); };
  // Moves argIndex on with every call, so call order matters: "%*.*f" takes the width, then the
  // precision, then the value.
  auto nextArg = [&]() -> const TVarRec& {
    if (argIndex < 0 || argIndex >= static_cast<int>(args.size())) FormatError(kArgumentMissing, pattern);
    return args[argIndex++];
  };
  auto isDigit = [&](int k) { return k < n && pattern[k] >= QLatin1Char('0') && pattern[k] <= QLatin1Char('9'); };
  // A number or "*" (taken from the arguments); -1 when neither is there.
  auto readNumber = [&](int& k) -> int {
    if (k < n && pattern[k] == QLatin1Char('*')) {
      ++k;
      const TVarRec& a = nextArg();
      // Just the Integer kind will do for "*"; an Int64 argument is refused.
      if (a.Kind() != TVarRec::TKind::Integer) invalid();
      return static_cast<int>(a.AsInt64());
    }
    if (!isDigit(k)) return -1;
    int64_t v = 0;
    while (isDigit(k)) {
      v = v * 10 + (pattern[k].unicode() - u'0');
      // Checked after each digit, so v cannot overflow however long the number is.
      if (v > 0x7FFFFFFF) invalid();
      ++k;
    }
    return static_cast<int>(v);
  };

  int i = 0;
  while (i < n) {
    const QChar c = pattern[i];
    if (c != QLatin1Char('%')) {
      out.append(c);
      ++i;
      continue;
    }
    ++i;
    if (i < n && pattern[i] == QLatin1Char('%')) {
      out.append(QLatin1Char('%'));
      ++i;
      continue;
    }
    // %[index:][-][width][.prec]type
    bool leftJustify = false;
    int width = -1;
    int precision = -1;
    if (i < n && pattern[i] == QLatin1Char('-')) {
      leftJustify = true;
      ++i;
    }
    // May turn out to be an argument index or a width; the ':' that would follow tells which.
    // "%2:5d" reads 2 here, then 5 as the width.
    int number = readNumber(i);
    // A '-' goes after the index. In "%-2:d" the ':' is left to be read as the type, which is
    // invalid.
    if (!leftJustify && i < n && pattern[i] == QLatin1Char(':')) {
      // The index moves the running position, so later specifiers go on from there: "%1:s %s"
      // prints arguments 1 and 2. A ':' without a number means argument 0.
      argIndex = number < 0 ? 0 : number;
      ++i;
      if (i < n && pattern[i] == QLatin1Char('-')) {
        leftJustify = true;
        ++i;
      }
      number = readNumber(i);
    }
    width = number;
    if (i < n && pattern[i] == QLatin1Char('.')) {
      ++i;
      precision = readNumber(i);
      // A point without a number means precision 0, which differs from no point at all (-1, the
      // type's default).
      if (precision < 0) precision = 0;
    }
    // The pattern ended before a type letter, as in "%" or "%5".
    if (i >= n) invalid();
    const char16_t type = pattern[i].toUpper().unicode();
    ++i;
    QString text;
    switch (type) {
      case u'D':
      case u'U':
      case u'X': {
        const TVarRec& a = nextArg();
        uint64_t magnitude = 0;
        bool negative = false;
        const int64_t v = a.AsInt64();
        switch (a.Kind()) {
          case TVarRec::TKind::Integer:
            if (type == u'D') {
              negative = v < 0;
              magnitude = negative ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
            } else {
              // Narrowed to 32 bits, so -1 prints as FFFFFFFF with %x and as 4294967295 with %u.
              magnitude = static_cast<uint32_t>(static_cast<int32_t>(v));
            }
            break;
          case TVarRec::TKind::Int64:
            if (type == u'D') {
              negative = v < 0;
              // Subtracts in unsigned arithmetic, because the lowest 64-bit value has no positive
              // counterpart and negating it would overflow.
              magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            } else {
              magnitude = static_cast<uint64_t>(v);
            }
            break;
          case TVarRec::TKind::UInt64:
            // Back to unsigned, so the upper half of the range prints as large numbers; even %d
            // shows no minus for this kind.
            magnitude = static_cast<uint64_t>(v);
            break;
          default:
            invalid();
        }
        QString digits = type == u'X' ? QString::number(magnitude, 16).toUpper()
                                      : QString::number(magnitude);
        // For integers precision is a minimum digit count and the sign comes on top: "%.3d" of -5
        // gives "-005".
        digits = PadDigits(digits, precision);
        text = negative ? QLatin1Char('-') + digits : digits;
        break;
      }
      case u'E':
      case u'F':
      case u'G':
      case u'N':
      case u'M': {
        const TVarRec& a = nextArg();
        // Integer arguments are not converted, so "%f" with an int raises the format error.
        if (a.Kind() != TVarRec::TKind::Extended) invalid();
        const double v = a.AsDouble();
        switch (type) {
          case u'E':
            // For E and G precision counts significant digits, and 3 is the minimum exponent
            // length: "%.3e" of 1.5 gives "1.50E+003" with a point as separator.
            text = FloatToStrF(v, ffExponent, precision < 0 ? 15 : precision, 3, settings);
            break;
          case u'G':
            text = FloatToStrF(v, ffGeneral, precision < 0 ? 15 : precision, 3, settings);
            break;
          case u'F':
            // For F, N and M precision counts decimals instead; the significant digits stay at the
            // full 18.
            text = FloatToStrF(v, ffFixed, 18, precision < 0 ? 2 : precision, settings);
            break;
          case u'N':
            text = FloatToStrF(v, ffNumber, 18, precision < 0 ? 2 : precision, settings);
            break;
          default:
            text = FloatToStrF(v, ffCurrency, 18,
                               precision < 0 ? settings.CurrencyDecimals : precision, settings);
            break;
        }
        break;
      }
      case u'P': {
        const TVarRec& a = nextArg();
        if (a.Kind() != TVarRec::TKind::Pointer) invalid();
        // Padded to the full pointer width, two hex digits per byte, which is 16 digits in a
        // 64-bit program.
        text = PadDigits(QString::number(reinterpret_cast<quintptr>(a.AsPointer()), 16).toUpper(),
                         static_cast<int>(sizeof(void*) * 2));
        break;
      }
      case u'S': {
        const TVarRec& a = nextArg();
        if (a.Kind() != TVarRec::TKind::String && a.Kind() != TVarRec::TKind::Char) invalid();
        text = a.AsString();
        // For strings precision is a maximum length: "%.3s" of "abcdef" gives "abc".
        if (precision >= 0 && text.size() > precision) text.truncate(precision);
        break;
      }
      default:
        invalid();
    }
    // Width is a minimum and does not cut longer text. An omitted width is -1, so it fails this
    // test and adds nothing.
    if (width > text.size()) {
      const QString pad(width - text.size(), QLatin1Char(' '));
      text = leftJustify ? text + pad : pad + text;
    }
    out.append(text);
  }
  return out;
}

QString Format(const QString& pattern, const TVarRecs& args) {
  return Format(pattern, args, FormatSettings());
}
