// Transfer-field conversions, street and postal address lines, and the
// three-language text record of the base library (declared in utils.h).
#include <cmath>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

namespace {

bool SiirtoAllDigits(QStringView s) {
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

QString CollapseBlanks(const QString& S) {
  QString out;
  out.reserve(S.size());
  for (QChar c : S)
    if (c != u' ' || out.isEmpty() || out.back() != u' ') out += c;
  return out;
}

// The text from the first blank on without its leading blanks; empty
// when there is no blank.
QString FromSecondWord(const QString& S) {
  const qsizetype blank = S.indexOf(u' ');
  if (blank < 0) return QString();
  qsizetype start = blank;
  while (start < S.size() && S[start] == u' ') ++start;
  return S.mid(start);
}

// A dd.mm.yyyy date written in one of the exchange formats.
QString FormatExternalDate(const QString& Pvm, const QString& Conversion) {
  const QString text = NormalizePvmText(Pvm);
  if (text.isEmpty()) return QString();
  const QString dd = text.left(2), mm = text.mid(3, 2), yyyy = text.mid(6);
  if (Conversion == QStringLiteral("VVVV-KK-PP")) return yyyy + u'-' + mm + u'-' + dd;
  if (Conversion == QStringLiteral("VVKKPP")) return yyyy.right(2) + mm + dd;
  return yyyy + mm + dd;
}

QString DatePartsToPvm(const QString& Day, const QString& Month, const QString& Year) {
  return NormalizePvmText(Day + u'.' + Month + u'.' + Year);
}

// Seconds (1..10 digits) or milliseconds (11..13 digits) since 1970 as the
// local date.
QString UnixTimeToPvm(const QString& S) {
  if (S.isEmpty() || S.size() > 13 || !SiirtoAllDigits(S)) return QString();
  const QString secondsText = S.size() > 10 ? S.left(S.size() - 3) : S;
  const int64_t seconds = secondsText.toLongLong();
  if (seconds <= 0) return QString();
  const TDateTime utc = UnixDateDelta + static_cast<double>(seconds) / SecsPerDay;
  // The offset of the local time at that moment; the second look settles
  // the moments next to a daylight-saving change.
  TDateTime local = utc + UtcOffsetMinutesAt(utc) / double(MinsPerDay);
  local = utc + UtcOffsetMinutesAt(local) / double(MinsPerDay);
  return DateToPvmText(std::floor(local));
}

}  // namespace

QString ApplySiirtoConversion(const QString& Conversion, const QString& Value, bool ToExternal) {
  QString result = Value;
  if (Conversion == QStringLiteral("DELSPC")) {
    result = CollapseBlanks(result);
  } else if (Conversion == QStringLiteral("STRIP1")) {
    const qsizetype blank = result.indexOf(u' ');
    if (blank >= 0) result = result.left(blank);
  } else if (Conversion == QStringLiteral("STRIP2")) {
    result = FromSecondWord(result);
    const qsizetype blank = result.indexOf(u' ');
    if (blank >= 0) result = result.left(blank);
  } else if (Conversion == QStringLiteral("STRIP2->")) {
    result = FromSecondWord(result);
  } else if (Conversion.startsWith(QStringLiteral("SPC"))) {
    const int n = StrToIntDef(Conversion.mid(3), 0);
    if (n > 0 && n <= result.size()) result.insert(n, u' ');
  } else if (Conversion == QStringLiteral("SOTU")) {
    result = CompleteHetu(result);
  } else if (Conversion.startsWith(QStringLiteral("DELBGN"))) {
    const int n = StrToIntDef(Conversion.mid(6, 2), 0);
    if (n > 0) result.remove(0, n);
  }

  const bool dateKeyword = Conversion == QStringLiteral("VVVV-KK-PP") || Conversion == QStringLiteral("VVKKPP") ||
                           Conversion == QStringLiteral("VVVVKKPP");
  if (ToExternal) {
    if (dateKeyword) result = FormatExternalDate(result, Conversion);
    return result;
  }
  if (Conversion == QStringLiteral("VVVV-KK-PP")) {
    result = DatePartsToPvm(result.mid(8, 2), result.mid(5, 2), result.left(4));
  } else if (Conversion == QStringLiteral("VVKKPP")) {
    result = DatePartsToPvm(result.mid(4, 2), result.mid(2, 2), result.left(2));
  } else if (Conversion == QStringLiteral("VVVVKKPP")) {
    result = DatePartsToPvm(result.mid(6, 2), result.mid(4, 2), result.left(4));
  } else if (Conversion == QStringLiteral("UNIX")) {
    result = UnixTimeToPvm(result);
  } else if (Conversion == QStringLiteral("BOOLEAN")) {
    if (result == QStringLiteral("X") || result == QStringLiteral("x") || IsYesText(result))
      result = QStringLiteral("1");
    else if (IsNoText(result))
      result.clear();
  }
  return result;
}

// ---------------------------------------------------------------------------
// Address lines

QString TParsingUtils::ParseLahiosoite(const QString& Katunimi, const QString& Katunumero,
                                       const QString& Porraskirjain, const QString& Huoneistotunnus, int Kieli) {
  QString r = Trim(Trim(Katunimi) + u' ' + Trim(Katunumero));
  r = Trim(r + u' ' + Trim(Porraskirjain));
  if (Huoneistotunnus.isEmpty()) return r;
  // Without a staircase letter the apartment number gets its word.
  if (Porraskirjain.isEmpty()) r += Kieli == 2 ? QStringLiteral(" bst") : QStringLiteral(" as");
  return Trim(r + u' ' + Trim(Huoneistotunnus));
}

void TParsingUtils::ParsePostiosoite(const QString& S, QString& Postinumero, QString& Postitoimipaikka) {
  const qsizetype blank = S.indexOf(u' ');
  if (blank >= 0) {
    Postinumero = S.left(blank);
    Postitoimipaikka = S.mid(blank + 1);
    return;
  }
  if (StrToIntDef(S, -1) != -1) {
    Postinumero = S;
    Postitoimipaikka.clear();
  } else {
    Postinumero.clear();
    Postitoimipaikka = S;
  }
}

// ---------------------------------------------------------------------------
// Language versions

void TKieliVersiot::Clear() {
  Fi.clear();
  Sv.clear();
  En.clear();
}

bool TKieliVersiot::IsFilled() const { return !Fi.isEmpty() || !Sv.isEmpty() || !En.isEmpty(); }

TKieliVersiot TKieliVersiot::GetKieliVersiot(const QString& Value, int LangId) {
  TKieliVersiot result;
  switch (LangId) {
    case 1:
      result.Fi = Value;
      break;
    case 2:
      result.Sv = Value;
      break;
    case 3:
      result.En = Value;
      break;
    default:
      break;
  }
  return result;
}

QString TKieliVersiot::GetKieliHuomioiden(const TKieliVersiot& Kielet, int LangId) {
  switch (LangId) {
    case 1:
      return Kielet.Fi;
    case 2:
      return Kielet.Sv;
    case 3:
      return Kielet.En;
    default:
      return QString();
  }
}

TKieliVersioOptions TKieliVersiot::GetKieliOption(const QString& LangTxt) {
  QString t = LangTxt;
  for (QChar& c : t)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  if (t == QStringLiteral("fi")) return kvFi;
  if (t == QStringLiteral("sv")) return kvSv;
  if (t == QStringLiteral("en")) return kvEn;
  return kvNone;
}

TKieliVersioOptions TKieliVersiot::GetKieliOption(int LangId) {
  switch (LangId) {
    case 1:
      return kvFi;
    case 2:
      return kvSv;
    case 3:
      return kvEn;
    default:
      return kvNone;
  }
}
