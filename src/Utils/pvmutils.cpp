/*
 * Handles dates as whole day numbers: keeps lists of them, stores and prints those lists, names
 * weekdays and works out Finnish public holidays. PvmArrayAddSorted keeps a list ascending, and
 * the intersections, the span count, the week split and the search in PvmArrayExtractCommon depend
 * on that order, while RawToPvmArray returns days in the order stored. Weekdays run from 1 for
 * Monday to 7 for Sunday. Holiday dates come from EasterSunday and MidsummerSaturday plus fixed
 * days, for years 1 to 9999; other years raise a range error.
 */
#include "Utils/pvmutils.h"

#include <algorithm>
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"

namespace {

[[noreturn]] void PvmRangeError() { throw ERangeError(QStringLiteral("Range check error")); }

// Drops the time of day by cutting toward zero: 45000.75 is day 45000.
int32_t WholeDay(TDateTime value) { return static_cast<int32_t>(std::trunc(value)); }

int WeekdayOf(int32_t day) { return DayOfTheWeek(static_cast<TDateTime>(day)); }

void CheckYear(int year) {
  if (year < 1 || year > 9999) PvmRangeError();
}

// The Saturday of 20..26 June.
TDateTime MidsummerSaturday(int year) {
  CheckYear(year);
  // Seven days in a row hold exactly one Saturday, so the loop takes at most six steps and ends by
  // 26 June.
  TDateTime d = EncodeDate(year, 6, 20);
  while (DayOfTheWeek(d) != 6) d += 1;
  return d;
}

}  // namespace

// The Gregorian Easter computation in integer arithmetic. For 2024, a = 10, b = 20, c = 24, h = 4
// and l = 5, so n = 123: month 123 / 31 = 3 and day 123 % 31 + 1 = 31.
TDateTime EasterSunday(int year) {
  CheckYear(year);
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  // Days from 21 March to the Easter full moon; 4 in the example puts it on 25 March.
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  // Leads from the full moon to the Sunday after it. The 32 keeps the sum from going negative, as
  // h is at most 29 and k at most 3.
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  // Becomes 1 only for the latest combinations and then pulls Easter back by a week.
  const int m = (a + 11 * h + 22 * l) / 451;
  const int n = h + l - 7 * m + 114;
  return EncodeDate(year, n / 31, n % 31 + 1);
}

// ------------------------------------------------------------ day arrays

void PvmArrayAddSorted(TPvmArray& A, TDateTime Date) {
  const int32_t day = WholeDay(Date);
  // Makes room at the end; larger days then move up one place until the slot is found. Adding 5 to
  // 3, 7 moves the 7 and puts 5 between. A must already be ascending, and a day that is present is
  // added again.
  A.push_back(day);
  size_t i = A.size() - 1;
  while (i > 0 && !(static_cast<TDateTime>(A[i - 1]) < Date)) {
    A[i] = A[i - 1];
    --i;
  }
  A[i] = day;
}

void PvmArrayAddArray(TPvmArray& A, const TPvmArray& B) {
  const TPvmArray copy = B;  // B may be A itself
  for (int32_t d : copy) PvmArrayAddSorted(A, d);
}

void PvmArrayRemove(TPvmArray& A, TDateTime Date) {
  // Removes one occurrence only; a day that is not in the list changes nothing.
  const auto it = std::find(A.begin(), A.end(), WholeDay(Date));
  if (it != A.end()) A.erase(it);
}

int PvmArrayIndexOf(const TPvmArray& A, int32_t Day) {
  const auto it = std::find(A.begin(), A.end(), Day);
  return it == A.end() ? -1 : static_cast<int>(it - A.begin());
}

QByteArray PvmArrayToRaw(const TPvmArray& A) {
  QByteArray out;
  out.reserve(static_cast<qsizetype>(A.size() * 2));
  for (int32_t d : A) {
    if (d < 0) PvmRangeError();
    // The low word of the 32-bit form, or FF FF and the whole 32 bits.
    if (d <= 65534) {
      out += CardinalToRaw(static_cast<uint32_t>(d)).left(2);
    } else {
      // 65535 itself takes this long form, because its low word would read as the marker. Such a
      // day uses six bytes instead of two.
      out += QByteArray(2, '\xFF');
      out += IntToRaw(d);
    }
  }
  return out;
}

TPvmArray RawToPvmArray(const QByteArray& Raw) {
  TPvmArray result;
  int pos = 0;
  // A single byte left over at the end is ignored, but a marker without its four bytes raises a
  // range error.
  while (Raw.size() - pos >= 2) {
    // The position readers count from 1, hence pos + 1. The unsigned cast keeps days from 32768 to
    // 65534 from turning negative.
    const uint16_t v = static_cast<uint16_t>(RawPosToSmallInt(Raw, pos + 1));
    pos += 2;
    if (v == 0xFFFF) {
      if (Raw.size() - pos < 4) PvmRangeError();
      result.push_back(RawPosToInt(Raw, pos + 1));
      pos += 4;
    } else {
      result.push_back(static_cast<int32_t>(v));
    }
  }
  return result;
}

QString PvmArrayToText(const TPvmArray& A, const QString& Format, const QString& Separator) {
  QString result;
  for (size_t i = 0; i < A.size(); ++i) {
    if (i > 0) result += Separator;
    result += FormatDateTime(Format, A[i]);
  }
  return result;
}

TPvmArray PvmArrayOfRange(TDateTime StartDate, TDateTime EndDate) {
  TPvmArray result;
  // Both ends belong to the range. When the end lies before the start, the result is empty.
  const int32_t first = WholeDay(StartDate), last = WholeDay(EndDate);
  if (last >= first) result.reserve(static_cast<size_t>(last - first + 1));
  for (int32_t d = first; d <= last; ++d) result.push_back(d);
  return result;
}

void PvmArrayFilterWeekday(const TPvmArray& Src, TPvmArray& Dest, int Weekday) {
  // Collected separately so that Dest may be the same array as Src. Weekday 0 keeps all days.
  TPvmArray result;
  for (int32_t d : Src)
    if (Weekday == 0 || WeekdayOf(d) == Weekday) result.push_back(d);
  Dest = std::move(result);
}

bool PvmArrayHasWeekday(const TPvmArray& A, int Weekday) {
  return std::any_of(A.begin(), A.end(), [Weekday](int32_t d) { return WeekdayOf(d) == Weekday; });
}

int PvmArrayCountWeekday(const TPvmArray& A, int Weekday) {
  return static_cast<int>(std::count_if(A.begin(), A.end(), [Weekday](int32_t d) { return WeekdayOf(d) == Weekday; }));
}

QString PvmArrayWeekdayText(const TPvmArray& A, int Weekday, const QString& Format) {
  // Also keeps the 0 and -1 results of PvmArrayWeekdayDate from being formatted as dates.
  if (PvmArrayCountWeekday(A, Weekday) != 1) return QString();
  return FormatDateTime(Format, PvmArrayWeekdayDate(A, Weekday));
}

int32_t PvmArrayWeekdayDate(const TPvmArray& A, int Weekday) {
  int32_t found = 0;
  int count = 0;
  for (int32_t d : A)
    if (WeekdayOf(d) == Weekday) {
      found = d;
      ++count;
    }
  // 0 means no such weekday and -1 more than one, where a day listed twice also counts as two.
  if (count == 0) return 0;
  return count == 1 ? found : -1;
}

bool PvmArraysIntersect(const TPvmArray& A, const TPvmArray& B) {
  // Steps through both lists at once and advances the one with the smaller day. This finds a
  // shared day only if both are ascending.
  size_t i = 0, j = 0;
  while (i < A.size() && j < B.size()) {
    if (A[i] == B[j]) return true;
    if (A[i] < B[j])
      ++i;
    else
      ++j;
  }
  return false;
}

bool PvmArraysEqual(const TPvmArray& A, const TPvmArray& B) { return A == B; }

TPvmArray PvmArrayIntersection(const TPvmArray& A, const TPvmArray& B) {
  TPvmArray result;
  size_t i = 0, j = 0;
  while (i < A.size() && j < B.size()) {
    if (A[i] == B[j]) {
      // Equal days are used up in pairs: 5, 5 against 5 gives a single 5, and PvmArrayCommonCount
      // counts accordingly.
      result.push_back(A[i]);
      ++i;
      ++j;
    } else if (A[i] < B[j]) {
      ++i;
    } else {
      ++j;
    }
  }
  return result;
}

int PvmArrayCommonCount(const TPvmArray& A, const TPvmArray& B) {
  return static_cast<int>(PvmArrayIntersection(A, B).size());
}

void PvmArrayExtractCommon(TPvmArray& Common, TPvmArray& A, const TPvmArray& B) {
  TPvmArray common, rest;
  for (int32_t d : A) {
    // B must be ascending for the binary search. Unlike PvmArrayIntersection, this takes each copy
    // in A of a day found in B: 5, 5 against 5 moves both.
    if (std::binary_search(B.begin(), B.end(), d))
      PvmArrayAddSorted(common, d);
    else
      rest.push_back(d);
  }
  // Assigned only after the loop, so B is read to its end before either output changes.
  Common = std::move(common);
  A = std::move(rest);
}

int PvmArrayCountInSpan(const TPvmArray& A, const TPvmArray& B) {
  if (A.empty() || B.empty()) return 0;
  // Counts the days of B between the first and last day of A, whether or not A contains them: A =
  // 10, 20 and B = 5, 12, 25 give 1.
  const int32_t first = A.front(), last = A.back();
  if (B.front() >= first && B.back() <= last) return static_cast<int>(B.size());
  int count = 0;
  for (int32_t d : B) {
    // B is ascending, so no later day can fall inside the span.
    if (d > last) break;
    if (d >= first) ++count;
  }
  return count;
}

void PvmArraySplitWeeks(TWeeksArray& Weeks, const TPvmArray& A) {
  TWeeksArray result;
  int32_t monday = 0;
  for (int32_t d : A) {
    // The Monday identifies the week: a Wednesday d has weekday 3 and gives d - 2. Days out of
    // order would start a second group for the same week.
    const int32_t m = d - WeekdayOf(d) + 1;
    if (result.empty() || m != monday) {
      result.emplace_back();
      monday = m;
    }
    result.back().push_back(d);
  }
  Weeks = std::move(result);
}

// ------------------------------------------------------------ names and texts

QString WeekdayName(int Day) {
  // A number outside 1..7 gives an empty text, here and in WeekdayAbbr.
  switch (Day) {
    case 1:
      return LocText(213, QStringLiteral("Maanantai"), -1);
    case 2:
      return LocText(212, QStringLiteral("Tiistai"), -1);
    case 3:
      return LocText(211, QStringLiteral("Keskiviikko"), -1);
    case 4:
      return LocText(210, QStringLiteral("Torstai"), -1);
    case 5:
      return LocText(209, QStringLiteral("Perjantai"), -1);
    case 6:
      return LocText(208, QStringLiteral("Lauantai"), -1);
    case 7:
      return LocText(207, QStringLiteral("Sunnuntai"), -1);
    default:
      return QString();
  }
}

QString WeekdayAbbr(int Day, int32_t Lang) {
  switch (Day) {
    case 1:
      return LocText(2823, QStringLiteral("Ma"), Lang);
    case 2:
      return LocText(2822, QStringLiteral("Ti"), Lang);
    case 3:
      return LocText(2821, QStringLiteral("Ke"), Lang);
    case 4:
      return LocText(2820, QStringLiteral("To"), Lang);
    case 5:
      return LocText(2819, QStringLiteral("Pe"), Lang);
    case 6:
      return LocText(2818, QStringLiteral("La"), Lang);
    case 7:
      return LocText(2817, QStringLiteral("Su"), Lang);
    default:
      return QString();
  }
}

QString PvmRangeText(TDateTime StartDate, TDateTime EndDate, const QString& Format) {
  // The shortened start date copies the zero padding of Format, so both ends of the range look
  // alike.
  const QString dayFormat = Format.contains(QLatin1String("dd")) ? QStringLiteral("dd") : QStringLiteral("d");
  const QString monthFormat = Format.contains(QLatin1String("mm")) ? QStringLiteral("mm") : QStringLiteral("m");
  if (StartDate == EndDate) return FormatDateTime(Format, StartDate);
  int y1, m1, d1, y2, m2, d2;
  DecodeDate(StartDate, y1, m1, d1);
  DecodeDate(EndDate, y2, m2, d2);
  // The start leaves out what it shares with the end. With the format "d.m.", 3 to 5 June gives
  // "3. - 5.6." and 28 May to 3 June gives "28.5. - 3.6.", while different years print both dates
  // in full.
  if (y1 == y2 && m1 == m2)
    return FormatDateTime(dayFormat, StartDate) + QStringLiteral(". - ") + FormatDateTime(Format, EndDate);
  if (y1 == y2)
    return FormatDateTime(dayFormat + QLatin1Char('.') + monthFormat, StartDate) + QStringLiteral(". - ") +
           FormatDateTime(Format, EndDate);
  return FormatDateTime(Format, StartDate) + QStringLiteral(" - ") + FormatDateTime(Format, EndDate);
}

int YearsBetween(TDateTime Later, TDateTime Earlier) {
  int y1, m1, d1, y2, m2, d2;
  DecodeDate(Later, y1, m1, d1);
  DecodeDate(Earlier, y2, m2, d2);
  int years = y1 - y2;
  // The last year counts only once its anniversary is reached; a day before it the result is one
  // less.
  if (m1 < m2 || (m1 == m2 && d1 < d2)) --years;
  return years;
}

int SchoolYearOf(TDateTime Date, int StartMonth) {
  int y, m, d;
  DecodeDate(Date, y, m, d);
  // A school year is named after the calendar year it starts in: with StartMonth 8, July belongs
  // to the previous year and August to the current one.
  return m < StartMonth ? y - 1 : y;
}

// ------------------------------------------------------------ holidays

TPvmNimiArray GetPyhapaivat(TDateTime StartDate, TDateTime EndDate) {
  // Zero stands for the current moment at either end, time of day included.
  if (StartDate == 0) StartDate = Now();
  if (EndDate == 0) EndDate = Now();
  TPvmNimiArray result;
  if (EndDate < StartDate) return result;
  const int firstYear = YearOf(StartDate), lastYear = YearOf(EndDate);
  CheckYear(firstYear);
  CheckYear(lastYear);
  struct THoliday {
    TDateTime Date;
    int32_t Id;
    const char* Finnish;
  };
  for (int year = firstYear; year <= lastYear; ++year) {
    // Only the first and last year are cut by the arguments; years between are taken whole, and a
    // single year is cut at both ends.
    const TDateTime from = year == firstYear ? StartDate : EncodeDate(year, 1, 1);
    const TDateTime to = year == lastYear ? EndDate : EncodeDate(year, 12, 31);
    const TDateTime easter = EasterSunday(year);
    // The order is that of the table, not of the calendar: Midsummer Eve comes before 1 May, so
    // callers cannot rely on ascending dates. Ascension Day, 39 days after Easter, falls on 1 May
    // when Easter is 23 March, and that day is then listed twice.
    const THoliday holidays[] = {
        {EncodeDate(year, 1, 1), 6782, "Uudenvuoden päivä"},
        {EncodeDate(year, 1, 6), 6783, "Loppiainen"},
        {easter - 2, 6784, "Pitkäperjantai"},
        {easter + 1, 6785, "2. pääsiäispäivä"},
        {easter + 39, 6786, "Helatorstai"},
        {MidsummerSaturday(year) - 1, 6787, "Juhannusaatto"},
        {EncodeDate(year, 5, 1), 6788, "Vappu"},
        {EncodeDate(year, 12, 6), 6789, "Itsenäisyyspäivä"},
        {EncodeDate(year, 12, 25), 6790, "Joulupäivä"},
        {EncodeDate(year, 12, 26), 6791, "Tapaninpäivä"},
    };
    for (const THoliday& h : holidays) {
      // Holidays stand at midnight, so a StartDate with a time of day leaves out a holiday on that
      // same day.
      if (h.Date < from || h.Date > to) continue;
      const QString finnish = QString::fromUtf8(h.Finnish);
      TPvmNimi n;
      n.Pvm = WholeDay(h.Date);
      // The same text id is looked up in languages 1, 2 and 3, with the Finnish name passed along
      // each time.
      n.Nimi = LocText(h.Id, finnish, 1);
      n.Namn = LocText(h.Id, finnish, 2);
      n.Name = LocText(h.Id, finnish, 3);
      result.push_back(std::move(n));
    }
  }
  return result;
}

bool IsPyhapaiva(TDateTime Date) {
  // The holidays are whole days: the time of Date must not shift the window
  // past midnight.
  const TDateTime day = WholeDay(Date);
  // Day 0 (30.12.1899) is no holiday and would stand for "now" below.
  if (day == 0) return false;
  // Both ends are the same midnight, so just a holiday on exactly this day matches. A year outside
  // 1..9999 raises a range error.
  return !GetPyhapaivat(day, day).empty();
}
