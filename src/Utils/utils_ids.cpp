// Identity numbers and code checks of the base library (declared in
// utils.h): personal and business identity codes, payment references,
// accounts and IBANs, e-mail addresses, national service identifiers,
// GUIDs and matriculation-examination terms.
#include <QDate>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <thread>

#include "Utils/Collation.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/SysInfo.h"
#include "platform/CodePages.h"
#include "platform/Format.h"

namespace {

// Accepts ASCII digits only. QChar::isDigit would also take digits of other scripts, and the
// c.unicode() - u'0' arithmetic used throughout would then give wrong values.
inline bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// An empty text counts as all digits, so callers test the length or emptiness themselves.
bool AllDigits(QStringView s) {
  for (QChar c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// A run of digits as a number; 0 for anything else. The parts read this way
// are at most a few digits long.
int64_t DigitsDef0(QStringView s) {
  // Eighteen digits always fit in 64 bits, so the loop below cannot overflow. A result of 0 means
  // either a real zero or unreadable input; a caller that must tell them apart compares the text
  // too, as CheckYtlSotu does.
  if (s.isEmpty() || s.size() > 18 || !AllDigits(s)) return 0;
  int64_t v = 0;
  for (QChar c : s) v = v * 10 + (c.unicode() - u'0');
  return v;
}

// Changes a..z only, so the length stays the same and letters such as "ä" are left alone.
QString UpperAscii(const QString& S) {
  QString out = S;
  for (QChar& c : out)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return out;
}

// The flag lives inside a function so that it is built on the first call. A static initialiser
// elsewhere can then ask for it before the globals of this file exist.
std::atomic<bool>& ReformFlag() {
  // The reform's century signs are in use from the start of 2023.
  static std::atomic<bool> flag{QDate::currentDate() >= QDate(2023, 1, 1)};
  return flag;
}

// Decide the flag at start-up, before any thread can ask.
[[maybe_unused]] const bool kReformFlagInitialised = ReformFlag().load();

// The order is part of the algorithm: the remainder 0..30 of a division by 31 is the index into
// these 31 characters. G, I, O, Q and Z are left out.
const QString kHetuCheckChars = QStringLiteral("0123456789ABCDEFHJKLMNPRSTUVWXY");
const QString kXXXX = QStringLiteral("XXXX");

}  // namespace

// ---------------------------------------------------------------------------
// Personal identity code

bool HetuReform() { return ReformFlag().load(std::memory_order_relaxed); }

// Relaxed order is enough because the flag stands alone: no other data is handed between threads
// through it.
void SetHetuReform(bool Value) { ReformFlag().store(Value, std::memory_order_relaxed); }

TDateTime HetuToDate(const QString& S) {
  // The century sign is the seventh character, so anything shorter has none and S[6] below would
  // be out of range.
  if (S.size() <= 6) return 0;
  const QStringView v(S);
  // A day or month that is not two digits reads as 0, which TryEncodeDate then refuses.
  const int day = static_cast<int>(DigitsDef0(v.mid(0, 2)));
  const int month = static_cast<int>(DigitsDef0(v.mid(2, 2)));
  int year = static_cast<int>(DigitsDef0(v.mid(4, 2)));
  const char16_t sign = S[6].unicode();
  // Read once, so both sign tests below see the same setting even if another thread switches it in
  // between.
  const bool reform = HetuReform();
  if (sign == u'A' || (reform && (sign == u'B' || sign == u'C' || sign == u'D' || sign == u'E' || sign == u'F')))
    year += 2000;
  else if (sign == u'-' || (reform && (sign == u'Y' || sign == u'X' || sign == u'W' || sign == u'V' || sign == u'U')))
    year += 1900;
  else
    return 0;
  TDateTime value = 0;
  return TryEncodeDate(year, month, day, value) ? value : 0;
}

bool CheckHetu(const QString& S, bool AllowAe, bool AllowXXXX) {
  // The date test also proves that the seventh character is a century sign accepted under the
  // current reform setting. The length test makes the fixed positions below valid.
  if (S.size() != 11 || !(HetuToDate(S) > 0)) return false;
  const QStringView v(S);
  // The comparison is case-sensitive, which is why CompleteHetu upper-cases its candidate first.
  // Such a code has no check character to verify, so only its date part has been tested.
  if (AllowXXXX && v.mid(7, 4) == kXXXX) return true;
  // Refuses both 000 and anything that is not three digits.
  if (DigitsDef0(v.mid(7, 3)) <= 0) return false;
  const QString c = UpperStr(S.mid(10, 1));
  // "Ä" replaces the check character, so the remainder is not compared; the date and the
  // individual number have been tested by now.
  if (AllowAe && c == QStringLiteral("Ä")) return true;
  // The nine digits without the century sign are read as one number. For 131052-308T, 131052308 %
  // 31 is 25, and index 25 of the table is "T". The sign takes no part, so the check character
  // cannot reveal a wrong century.
  const int64_t k = DigitsDef0(S.left(6) + S.mid(7, 3)) % 31;
  return c.size() == 1 && c[0] == kHetuCheckChars[static_cast<qsizetype>(k)];
}

int HetuToSex(const QString& S) {
  // The tail XXXX is not allowed here, because the sex is read from the last digit of the
  // individual number: 308 ends in an even 8 and gives 2.
  if (!CheckHetu(S, true, false)) return 0;
  return (S[9].unicode() - u'0') % 2 == 1 ? 1 : 2;
}

// Year 30 gives "A" and 31 gives "-". Missing or non-digit characters read as 0 and so give "A".
QChar HetuCenturySign(const QString& S) { return DigitsDef0(QStringView(S).mid(4, 2)) > 30 ? u'-' : u'A'; }

QString CompleteHetu(const QString& S) {
  QString candidate;
  // The cases only build a candidate by its length; whether it is a real code is decided once, by
  // CheckHetu at the end.
  switch (S.size()) {
    case 6:
      candidate = S + HetuCenturySign(S) + kXXXX;
      break;
    case 7:
      candidate = S + kXXXX;
      break;
    case 8: {
      // ddmmyyyy: the four-digit year names the century (a birth in 1925
      // must not read as 2025); a year the century signs cannot express
      // gives no code.
      const QStringView yyyy = QStringView(S).mid(4, 4);
      if (!AllDigits(yyyy)) return QString();
      const int64_t year = DigitsDef0(yyyy);
      QChar sign;
      if (year >= 1900 && year <= 1999)
        sign = u'-';
      else if (year >= 2000 && year <= 2099)
        sign = u'A';
      else
        return QString();
      // 13101952 becomes 1310 + 52 + "-" + XXXX, that is 131052-XXXX.
      candidate = S.left(4) + S.mid(6, 2) + sign + kXXXX;
      break;
    }
    case 10:
      // The sign is missing and is derived from the year: 131052308T becomes 131052-308T.
      candidate = S.left(6) + HetuCenturySign(S) + S.mid(6, 4);
      break;
    case 11:
      candidate = S;
      break;
    default:
      return QString();
  }
  // Must come before the check, since century signs and XXXX are compared in upper case.
  candidate = UpperAscii(candidate);
  return CheckHetu(candidate, true, true) ? candidate : QString();
}

QByteArray HetuToRaw(const QString& S) {
  if (!CheckHetu(S, true, true)) return QByteArray();
  const QChar sign = S[6];
  // The packed date keeps the year but not the sign, and HetuRawToText can rebuild only "-" or "A"
  // from a year. A code with any other sign would come back changed, so it is stored whole below.
  if (!HetuReform() || sign == u'A' || sign == u'-') {
    QByteArray out = DateToPvmRaw(HetuToDate(S));
    const QString tail = S.mid(7, 4);
    // An unknown tail is not stored: three bytes alone mean XXXX to HetuRawToText, while a known
    // tail makes seven.
    if (tail != kXXXX) out += StrToRaw(tail);
    return out;
  }
  return StrToRaw(S);
}

QString HetuRawToText(const QByteArray& S) {
  // The stored forms are told apart by length alone: a whole code has 11 bytes, the packed ones 3
  // or 7.
  if (S.size() > 10) return RawToStr(S);
  // Shorter than a packed date: nothing to read a code from.
  if (S.size() < 3) return QString();
  int day = 0, month = 0, year = 0;
  DecodePvmRaw(S, day, month, year);
  const QString tail = S.size() >= 4 ? RawToStr(S.mid(3, 4)) : kXXXX;
  // The tail is filled in last, so a "%" among the stored bytes cannot be taken for a place
  // marker. The year is cut to two digits after zero-filling: 2005 gives 05 and the sign "A".
  return QStringLiteral("%1%2%3%4%5")
      .arg(day, 2, 10, QLatin1Char('0'))
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(year % 100, 2, 10, QLatin1Char('0'))
      .arg(year < 2000 ? QLatin1Char('-') : QLatin1Char('A'))
      .arg(tail);
}

QString CheckSwedishHetu(const QString& S) {
  const QString t = Trim(S);
  if (t.size() != 11 || !IsDigit(t[10]) || (t[6] != u'-' && t[6] != u'+')) return QString();
  int check = t[10].unicode() - u'0';
  // The computed value 10 - sum % 10 runs from 1 to 10, so a check digit 0 is compared as 10.
  if (check == 0) check = 10;
  int sum = 0, weight = 2;
  // Index 6 is the separator and is skipped without disturbing the alternating weights 2, 1, 2. A
  // product above 9 counts as the sum of its digits: 8 * 2 = 16 gives 7.
  for (qsizetype i : {0, 1, 2, 3, 4, 5, 7, 8, 9}) {
    if (!IsDigit(t[i])) return QString();
    int product = (t[i].unicode() - u'0') * weight;
    if (product > 9) product -= 9;
    sum += product;
    weight = weight == 2 ? 1 : 2;
  }
  return 10 - sum % 10 == check ? t : QString();
}

// ---------------------------------------------------------------------------
// Business identity code, payment reference, accounts

bool CheckYTunnus(const QString& S) {
  const QByteArray b = UnicodeToCodePage(CP_ACP, S);
  if (b.size() != 9) return false;
  static const int weights[7] = {7, 9, 10, 5, 8, 4, 2};
  int sum = 0;
  for (int i = 0; i < 7; ++i) {
    if (b[i] < '0' || b[i] > '9') return false;
    sum += (b[i] - '0') * weights[i];
  }
  const int r = sum % 11;
  // A remainder of 1 would call for the check value 10, which is not one digit, so such numbers do
  // not exist. Otherwise 1234567 sums to 153, 153 % 11 is 10, and the check digit must be 1.
  if (r == 1) return false;
  const int expected = r == 0 ? 0 : 11 - r;
  return b[8] == '0' + expected;
}

QString FormatViitenumero(const QString& S) {
  const QString t = Trim(S);
  if (t.size() < 2 || !IsDigit(t.back())) return QString();
  const int c = t.back().unicode() - u'0';
  QString result(t.back());
  int weight = 7, sum = 0;
  for (qsizetype i = t.size() - 2; i >= 0; --i) {
    const QChar ch = t[i];
    // Blanks are passed over without moving to the next weight, so grouped and ungrouped input
    // give the same sum.
    if (ch == u' ') continue;
    if (!IsDigit(ch)) return QString();
    const int d = ch.unicode() - u'0';
    // Digits are put in front as they are read, and a blank follows once the leftmost group has
    // five. The first group is recognised by total size, later ones by the nearest blank standing
    // at index 5.
    result.prepend(ch);
    // Groups of five from the right, the check digit included.
    if (result.size() == 5 || result.indexOf(u' ') == 5) result.prepend(u' ');
    sum += d * weight;
    weight = weight == 7 ? 3 : weight == 3 ? 1 : 7;
  }
  // The weights 7, 3, 1 run from the right, starting beside the check digit. For 1234561 the sum
  // is 89, and 89 + 1 is divisible by 10; the result is "12 34561".
  if ((sum + c) % 10 != 0) return QString();
  result = Trim(result);
  qsizetype lead = 0;
  while (lead < result.size() && (result[lead] == u'0' || result[lead] == u' ')) ++lead;
  // Leading zeros go only after grouping, so the groups still count from the right. A reference of
  // zeros alone ends up empty.
  return Trim(result.mid(lead));
}

QString AccountToMachineForm(const QString& S) {
  if (S.isEmpty()) return QString();
  // An 18-character text is treated as an IBAN and returned in that form, so the result is not
  // always 14 digits long; AccountToIban relies on this.
  if (S.size() > 15) return S.size() == 18 ? CheckIban(S) : QString();
  // The bank part has seven digits for accounts starting with 4 or 5, else six. The zeros are
  // inserted at this position: 123456-785 becomes 12345600000785.
  const qsizetype p = (S[0] == u'4' || S[0] == u'5') ? 7 : 6;
  QString t = S;
  t.remove(u'-');
  // Zeros go between the bank part and the account part; a text that does
  // not reach past the bank part is no account number.
  if (t.size() <= p || t.size() > 14 || !AllDigits(t)) return QString();
  while (t.size() < 14) t.insert(p, u'0');
  int sum = 0;
  for (int i = 0; i < 13; ++i) {
    int product = (t[i].unicode() - u'0') * (i % 2 == 0 ? 2 : 1);
    if (product > 9) product -= 9;
    sum += product;
  }
  // The outer % 10 turns 10 into 0 when the sum is already a multiple of ten. For 12345600000785
  // the sum is 35 and the check digit 5.
  const int expected = (10 - sum % 10) % 10;
  return t[13].unicode() - u'0' == expected ? t : QString();
}

QString AccountToIban(const QString& S) {
  const QString m = AccountToMachineForm(S);
  // Passes on an empty text for a failed account, or an IBAN that was already checked.
  if (m.size() != 14) return m;
  // ISO 7064 mod 97-10 over the account, "FI" as 1518 and check digits 00.
  const QString digits = m + QStringLiteral("151800");
  // Twenty digits do not fit in 64 bits, so the remainder is carried from piece to piece in front
  // of the next digits. For 12345600000785 it ends as 77, and 98 - 77 gives the check digits 21.
  int64_t r = digits.left(7).toLongLong() % 97;
  r = (QString::number(r) + digits.mid(7, 7)).toLongLong() % 97;
  r = (QString::number(r) + digits.mid(14, 6)).toLongLong() % 97;
  return CheckIban(QStringLiteral("FI%1").arg(98 - r, 2, 10, QLatin1Char('0')) + m);
}

// Codes are compared in upper case as they stand; CheckIban upper-cases the text before asking.
int IbanLength(const QString& CountryCode) {
  struct Entry {
    const char* Code;
    int Length;
  };
  static const Entry table[] = {
      {"FI", 18}, {"AD", 24}, {"AL", 28}, {"AT", 20}, {"BA", 20}, {"BE", 16}, {"BG", 22}, {"CH", 21}, {"CY", 28},
      {"CZ", 24}, {"DE", 22}, {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FO", 18}, {"FR", 27}, {"GB", 22}, {"GI", 23},
      {"GL", 18}, {"GR", 27}, {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IL", 23}, {"IS", 26}, {"IT", 27}, {"LB", 28},
      {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"MC", 27}, {"ME", 22}, {"MK", 19}, {"MT", 31}, {"MU", 30},
      {"NL", 18}, {"NO", 15}, {"PL", 28}, {"PT", 25}, {"RO", 24}, {"RS", 22}, {"SA", 24}, {"SE", 24}, {"SI", 19},
      {"SK", 24}, {"SM", 27}, {"TN", 24}, {"TR", 26}};
  for (const Entry& e : table)
    if (CountryCode == QLatin1String(e.Code)) return e.Length;
  return -1;
}

QString CheckIban(const QString& S) {
  // The length with blanks is kept for the account test below, while t loses its blanks.
  const qsizetype length = S.size();
  QString t = S;
  t.remove(u' ');
  // An old-form Finnish account number. Longer texts are never one: the
  // account conversion would hand an 18-character text straight back here.
  const bool account = ((t.size() >= 7 && t[6] == u'-' && length > 9) || length == 14) && t.size() <= 15;
  if (account)
    t = AccountToIban(t);
  else if (length <= 9)
    return QString();
  if (t.isEmpty()) return QString();
  t = UpperAscii(t);
  const int expected = IbanLength(t.left(2));
  // An unlisted country is not refused; its number only has to pass the remainder test.
  if (expected != -1 && expected != t.size()) return QString();
  QString digits;
  // The country code and check digits move to the end and letters become numbers, A as 10 to Z as
  // 35, so "FI" reads as 1518.
  const QString moved = t.mid(4) + t.left(4);
  for (QChar c : moved) {
    if (c >= u'A' && c <= u'Z')
      digits += QString::number(c.unicode() - u'A' + 10);
    else
      digits += c;
  }
  // Each pass replaces seven digits with a remainder of at most two, so the text shrinks by at
  // least five characters and the loop ends.
  while (digits.size() > 7) {
    const QStringView head = QStringView(digits).left(7);
    if (!AllDigits(head)) return QString();
    digits = QString::number(DigitsDef0(head) % 97) + digits.mid(7);
  }
  if (digits.isEmpty() || !AllDigits(digits)) return QString();
  return DigitsDef0(digits) % 97 == 1 ? t : QString();
}

QString IbanToBic(const QString& S) {
  const QString iban = CheckIban(S);
  if (!iban.startsWith(QStringLiteral("FI")) || iban.size() < 6) return S;
  // Bank codes starting with 3 are told apart by two digits, the others by one. Index 4 is the
  // first character after the country code and check digits.
  const QString code = iban[4] == u'3' ? iban.mid(4, 2) : iban.mid(4, 1);
  static const std::pair<const char*, const char*> banks[] = {
      {"1", "NDEAFIHH"},  {"2", "NDEAFIHH"},  {"4", "HELSFIHH"},  {"5", "OKOYFIHH"},  {"6", "AABAFI22"},
      {"8", "DABAFIHH"},  {"31", "HANDFIHH"}, {"33", "ESSEFIHX"}, {"34", "DABAFIHX"}, {"36", "TAPIFI22"},
      {"37", "DNBAFIHX"}, {"38", "SWEDFIHH"}, {"39", "SBANFIHH"}};
  for (const auto& [bank, bic] : banks)
    if (code == QLatin1String(bank)) return QString::fromLatin1(bic);
  return S;
}

// ---------------------------------------------------------------------------
// E-mail, digests, key codes

bool IsValidEmail(const QString& S) {
  QString t = LowerStr(Trim(S));
  // Drops only the "#", which the allowed characters below do not include; the word "email"
  // remains part of the address.
  if (t.startsWith(QStringLiteral("#email"))) t.remove(0, 1);
  static const QString allowed = QStringLiteral("abcdefghijklmnopqrstuvwxyzåäö0123456789@/=.-+_");
  if (!t.contains(u'@') || t.contains(QStringLiteral(".."))) return false;
  for (QChar c : t)
    if (!allowed.contains(c)) return false;
  const qsizetype at = t.indexOf(u'@');
  const QString local = t.left(at);
  const QString domain = t.mid(at + 1);
  if (local.isEmpty() || local.startsWith(u'.') || local.endsWith(u'.')) return false;
  // The test of the last two characters demands at least two after the final dot: "b.fi" passes
  // and "b.c" fails.
  if (domain.isEmpty() || domain.contains(u'@') || !domain.contains(u'.') || domain.right(2).contains(u'.'))
    return false;
  return true;
}

QString FilterValidEmails(const QString& S) {
  // Quotes and blanks are kept so that accepted items can be returned unchanged; IsValidEmail
  // trims a copy of its own.
  const auto items = SplitQuoted(S, false, u',', u'"', false);
  QStringList valid;
  for (int i = 0; i < items->Count(); ++i) {
    const QString item = items->Get(i);
    if (IsValidEmail(item)) valid << item;
  }
  return valid.join(u',');
}

bool IsHex32(const QString& S) {
  if (S.size() != 32) return false;
  for (QChar c : S)
    if (!IsDigit(c) && !(c >= u'a' && c <= u'f')) return false;
  return true;
}

bool IsKeyCodeText(const QString& S, bool& LeadingZero) {
  // Set before any check, so the caller gets an answer about the first character even when the
  // result is false.
  LeadingZero = !S.isEmpty() && S[0] == u'0';
  if (S.size() != 23) return false;
  for (qsizetype i = 0; i < S.size(); ++i) {
    const QChar c = S[i];
    if (i == 5 || i == 11 || i == 17) {
      if (c != u'-') return false;
    } else if (!IsDigit(c) && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F')) {
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// National education service identifiers

namespace {

bool IsDigitText(const QString& S, int MinLength, int MaxLength) {
  // A MaxLength below MinLength is raised to it, which then means exactly MinLength digits.
  return S.size() >= MinLength && S.size() <= std::max(MinLength, MaxLength) && AllDigits(S);
}

QString CheckOidWithPrefix(const QString& Oid, const QString& Prefix) {
  if (Oid.size() == 11) return IsDigitText(Oid, 11, 11) ? Prefix + Oid : QString();
  // 26 is the 15-character prefix plus 11 digits, so both Prefix arguments must keep that length
  // for mid(15) to start at the number.
  if (Oid.size() == 26 && Oid.startsWith(Prefix) && IsDigitText(Oid.mid(15), 11, 11)) return Oid;
  return QString();
}

}  // namespace

QString TOID::CheckOpiskeluoikeusnumero(const QString& Oid) {
  return CheckOidWithPrefix(Oid, QStringLiteral("1.2.246.562.15."));
}

QString TOID::CheckOppijanumero(const QString& Oid) { return CheckOidWithPrefix(Oid, QStringLiteral("1.2.246.562.24.")); }

QString TOID::CheckOrganisaatioId(const QString& Oid) {
  const QString prefix = QStringLiteral("1.2.246.562.10.");
  // The prefix is taken off when present and put back below, so the bare and the full form give
  // the same result.
  const QString number = Oid.startsWith(prefix) ? Oid.mid(prefix.size()) : Oid;
  return IsDigitText(number, 11, 24) ? prefix + number : QString();
}

QString TOID::GetCallerID(const QString& Oid) { return Oid + QStringLiteral(".hoplo"); }

// ---------------------------------------------------------------------------
// GUIDs

TGUID TGuidUtils::CreateGUID() {
  TGUID guid;
  // The "::" picks the platform function; without it the name would mean this method itself. Any
  // result but 0 is a failure and is retried up to five times, a millisecond apart.
  int result = ::CreateGUID(guid);
  for (int retry = 0; result != 0 && retry < 5; ++retry) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    result = ::CreateGUID(guid);
  }
  return guid;
}

QString TGuidUtils::CreateGUIDAsString(bool WithParentheses) {
  const TGUID guid = CreateGUID();
  return WithParentheses ? GUIDToString(guid) : GUIDToStringNoBraces(guid);
}

bool TGuidUtils::IsValidGUIDString(const QString& GUID) {
  QString t = GUID;
  if (t.startsWith(u'{')) t = t.mid(1, t.size() - 2);
  if (t.size() != 36) return false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != u'-') return false;
    } else if (!IsDigit(c) && !(c >= u'A' && c <= u'F')) {
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Matriculation examination

bool TValidationUtils::CheckDDMMYYFormat(const QString& Pvm) {
  int day = 0, month = 0, year = 0;
  TParsingUtils::ParsePvmPalat(Pvm, day, month, year);
  // The month range is tested before DaysInMonth, which answers 31 for a month that does not
  // exist. Unread parts arrive as 0 and fail here.
  return year >= 1894 && year <= 2100 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool TYoUtils::CheckYtlSotu(const QString& YtlSotu) {
  const QString& s = YtlSotu;
  if (s.size() != 11) return false;
  // The century is fixed: 010180 is tested as 01.01.1980.
  const QString date = s.left(2) + u'.' + s.mid(2, 2) + QStringLiteral(".19") + s.mid(4, 2);
  if (!TValidationUtils::CheckDDMMYYFormat(date) || s[6] != u'-' || s[7] != u'U') return false;
  const QString number = s.mid(8, 3);
  // DigitsDef0 gives 0 for "000" and for non-digits alike, so "000", which is allowed here, is
  // compared as text.
  return DigitsDef0(number) > 0 || number == QStringLiteral("000");
}

QString TYoUtils::CheckYoTutkintokerta(const QString& TutkintoKerta) {
  const QString& s = TutkintoKerta;
  if (s.size() > 5) return QString();
  QString digits;
  QChar letter;
  bool hasLetter = false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (IsDigit(c)) {
      digits += c;
      continue;
    }
    // One non-digit is allowed, at either end: "K2005" and "2005K" pass this test, "20K05" does
    // not.
    if (hasLetter || (i != 0 && i != s.size() - 1)) return QString();
    hasLetter = true;
    letter = (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
  }
  if ((digits.size() != 2 && digits.size() != 4) || !hasLetter) return QString();
  if (letter != u'H' && letter != u'K' && letter != u'S' && letter != u'V') return QString();
  int64_t year = DigitsDef0(digits);
  // Two digits always mean the 2000s, so 99 becomes 2099.
  if (digits.size() == 2) year += 2000;
  // H and V are second letters for the same terms, and are folded so that "v05" and "2005K" both
  // give 2005K.
  if (letter == u'H') letter = u'S';
  if (letter == u'V') letter = u'K';
  return QString::number(year) + letter;
}

QString TYoUtils::YoTutkintokertaToHakuRivi(const QString& TutkintoKerta) {
  auto condition = [](const QString& term) { return QStringLiteral("K395=\"%1\"").arg(term); };
  const QString term = CheckYoTutkintokerta(TutkintoKerta);
  // An invalid term still yields a condition, with an error word as the value sought, instead of
  // an empty line.
  if (term.isEmpty()) return condition(QStringLiteral("#ERROR_INVALID_TUTKINTOKERTA"));
  const QString y4 = term.chopped(1), y2 = y4.right(2), l = term.right(1);
  const QString o = l == QStringLiteral("K") ? QStringLiteral("V") : QStringLiteral("H");
  // Four-digit and two-digit years, the letter before or after, and both letters of the term make
  // eight spellings. For 2005K they run from 2005K, 05K, K2005 and K05 to the same four with V.
  const QStringList terms = {y4 + l, y2 + l, l + y4, l + y2, y4 + o, y2 + o, o + y4, o + y2};
  QStringList conditions;
  for (const QString& t : terms) conditions << condition(t);
  return conditions.join(QStringLiteral(" OR "));
}

int TYoUtils::YoTutkintokerranVuosi(const QString& TutkintoKerta) {
  const QString term = CheckYoTutkintokerta(TutkintoKerta);
  return term.isEmpty() ? -1 : static_cast<int>(DigitsDef0(QStringView(term).chopped(1)));
}

QString TYoUtils::YoTutkintokerranKausi(const QString& TutkintoKerta) {
  const QString term = CheckYoTutkintokerta(TutkintoKerta);
  // The letter is K or S only, since CheckYoTutkintokerta has already folded V and H.
  return term.isEmpty() ? QString() : term.right(1);
}
