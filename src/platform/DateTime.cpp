/*
 * Converts between calendar parts, text, Qt types and a date held as one floating-point number,
 * whose whole part counts days from 30.12.1899 and whose fraction is the time of day. Decoding
 * goes through SplitValue, which rounds to the millisecond; encoding checks the parts in
 * TryEncodeDate and TryEncodeTime and joins them in ComposeDateTime. Formatting decodes a value
 * once and then walks the pattern, while parsing moves a scanner over the text and ends in the
 * same encoders. Now() is the one source of the current date for the parsers too, so a replaced
 * clock also decides two-digit and omitted years. The clock and offset hooks are shared by all
 * threads and guarded by a lock.
 */
#include "platform/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>

// ---------------------------------------------------------------------------
// Calendar arithmetic

namespace {

// Row 1 is for leap years. Entry m is the number of days up to the end of month m, so entry month
// - 1 is what precedes a month and the difference of two neighbours is its length.
constexpr int kCumulativeDays[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// Days from 1.1.0001 (= 1) to the date, as the original's time stamps count.
int64_t DayNumber(int year, int month, int day) {
  // Only completed years add leap days here; the leap day of the year itself comes from the table.
  // For 1.3.2024: 2023 * 365 + 505 - 20 + 5 = 738885, plus 60 days before March, plus 1, gives
  // 738946.
  const int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400 + kCumulativeDays[IsLeapYear(year) ? 1 : 0][month - 1] +
         day;
}

// Whole day and milliseconds of the time of day of a value. Milliseconds are
// rounded; a time that rounds up to midnight moves to the next day away
// from 30.12.1899 (the direction its time counts in).
void SplitValue(TDateTime value, int64_t& day, int& msec) {
  // This test must come before the cast below: converting a NaN or a double too large for int64_t
  // is undefined behaviour.
  if (!std::isfinite(value) || std::fabs(value) > 1e8) {
    // Far outside 1.1.0001..31.12.9999: a day that decodes to nothing.
    day = -100000000;
    msec = 0;
    return;
  }
  const double whole = std::trunc(value);
  day = static_cast<int64_t>(whole);
  // The fraction counts forward from midnight on either side of zero, hence fabs: -1.25 is day -1
  // (29.12.1899) at 06:00, not 18:00.
  double ms = std::round(std::fabs(value - whole) * MSecsPerDay);
  if (ms >= MSecsPerDay) {
    ms = 0;
    day += day < 0 ? -1 : 1;
  }
  msec = static_cast<int>(ms);
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
  // A day below zero needs its time subtracted to read back correctly. Day -1 with 0.25 must
  // become -1.25; plain addition would give -0.75, which SplitValue reads as day 0 at 18:00. Any
  // whole days in the time argument are dropped, so a full date and time may be passed for its
  // time alone.
  const double t = std::fabs(time - std::trunc(time));
  return date >= 0 ? date + t : date - t;
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
  // Keeps the table index in range. Month 0, which DecodeDate gives for a value outside the
  // calendar, therefore has 0 days.
  if (month < 1 || month > 12) return 0;
  const int leap = IsLeapYear(year) ? 1 : 0;
  return kCumulativeDays[leap][month] - kCumulativeDays[leap][month - 1];
}

int DaysInMonth(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return DaysInAMonth(y, m);
}

int DaysInAYear(int year) { return IsLeapYear(year) ? 366 : 365; }

// On the path of every date read from the wire: the leap year is worked out
// once and the month table read directly.
bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
  // The month has to be checked before it is used as a table index. On failure value is left as it
  // was.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const int* cumulative = kCumulativeDays[IsLeapYear(year) ? 1 : 0];
  if (day > cumulative[month] - cumulative[month - 1]) return false;
  // DayNumber counts from 1.1.0001; subtracting DateDelta moves the zero to 30.12.1899. For
  // 1.3.2024 that is 738946 - 693594 = 45352.
  value = static_cast<double>(DayNumber(year, month, day) - DateDelta);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime v;
  if (!TryEncodeDate(year, month, day, v))
    throw EConvertError(QStringLiteral("Invalid argument to date encode"));
  return v;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value) {
  if (hour < 0 || hour >= HoursPerDay || min < 0 || min >= MinsPerHour || sec < 0 ||
      sec >= SecsPerMin || msec < 0 || msec >= MSecsPerSec)
    return false;
  // The 60.0 and 1000.0 keep the sum in floating point. 18:00 is 64800000 of 86400000
  // milliseconds, so 0.75; the result is always below 1.
  value = (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime v;
  if (!TryEncodeTime(hour, min, sec, msec, v))
    throw EConvertError(QStringLiteral("Invalid argument to time encode"));
  return v;
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec,
                       TDateTime& value) {
  TDateTime date, time;
  // Both parts go into locals first, so a good date with a bad time leaves value untouched.
  if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, min, sec, msec, time))
    return false;
  value = ComposeDateTime(date, time);
  return true;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
  // The date is encoded in its own statement, so when both parts are bad the date error is the one
  // raised.
  const TDateTime date = EncodeDate(year, month, day);
  return ComposeDateTime(date, EncodeTime(hour, min, sec, msec));
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  int64_t d;
  int ms;
  SplitValue(value, d, ms);
  int64_t t = d + DateDelta;  // 1 = 1.1.0001
  // Values outside years 1 to 9999 decode to 0, 0, 0. No real date has year 0, so callers can use
  // it as the sign of failure, as DateTimeToQDate does.
  if (t <= 0 || t > DayNumber(9999, 12, 31)) {
    year = month = day = 0;
    return;
  }
  // Makes the count zero-based so that the divisions below give completed periods: 146097 days in
  // 400 years, 36524 in a century without a leap day at its end, 1461 in four years.
  --t;
  const int64_t y400 = t / 146097;
  t %= 146097;
  int64_t y100 = t / 36524;
  // The last day of a 400-year period is day 146096, and 146096 / 36524 is 4. Without the clamp
  // 31.12.2000 would fall into a fifth century.
  if (y100 == 4) y100 = 3;
  t -= y100 * 36524;
  const int64_t y4 = t / 1461;
  t %= 1461;
  int64_t y1 = t / 365;
  // The same for the last day of a leap year: 1460 / 365 is 4, so 31.12.2024 would otherwise land
  // in the following year.
  if (y1 == 4) y1 = 3;
  t -= y1 * 365;
  // For 1.3.2024 the zero-based day 738945 splits into 5 * 400, 0 * 100, 5 * 4 and 3 years with 60
  // days left, which gives year 2024.
  year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  const int leap = IsLeapYear(year) ? 1 : 0;
  // Goes forward while the remaining days reach past the month's end. With 60 days left in a leap
  // year January (31) and February (60) are passed, so it stops at March, day 60 - 60 + 1 = 1.
  month = 1;
  while (month < 12 && t >= kCumulativeDays[leap][month]) ++month;
  day = static_cast<int>(t - kCumulativeDays[leap][month - 1] + 1);
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
  int64_t d;
  int ms;
  SplitValue(value, d, ms);
  // SplitValue keeps ms below one day, so the hour is at most 23. A value out of range gives
  // 0:00:00.000.
  hour = ms / 3600000;
  min = ms / 60000 % 60;
  sec = ms / 1000 % 60;
  msec = ms % 1000;
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min,
                    int& sec, int& msec) {
  // Both calls round through SplitValue in the same way, so a modern date at 23:59:59.9996 gives
  // the next day together with 0:00, never the old day with 0:00.
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, min, sec, msec);
}

TDateTime DateOf(TDateTime value) {
  int64_t d;
  int ms;
  // Not a plain trunc: a time that rounds up to midnight has to give the same day here as in
  // DecodeDate.
  SplitValue(value, d, ms);
  return static_cast<double>(d);
}

TDateTime TimeOf(TDateTime value) {
  int64_t d;
  int ms;
  SplitValue(value, d, ms);
  // Rounded to whole milliseconds, at least 0 and below 1, for negative values too: -1.25 gives
  // 0.25.
  return static_cast<double>(ms) / MSecsPerDay;
}

int YearOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return y;
}

int MonthOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return m;
}

int DayOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return d;
}

int DayOfWeek(TDateTime value) {
  int64_t d;
  int ms;
  SplitValue(value, d, ms);
  // 1.1.0001, day number 1, was a Monday, so the results run from 1 for Sunday to 7 for Saturday.
  // Day 0 checks it: 693594 % 7 is 6, result 7, and 30.12.1899 was a Saturday.
  int64_t r = (d + DateDelta) % 7;
  // The remainder takes the sign of a negative day number; this brings it back to 0..6, since the
  // result is used as an index into the day names.
  if (r < 0) r += 7;
  return static_cast<int>(r) + 1;
}

// Renumbers so that Monday is 1 and Sunday 7: Sunday goes from 1 to 6 % 7 + 1 = 7, Monday from 2
// to 7 % 7 + 1 = 1.
int DayOfTheWeek(TDateTime value) { return (DayOfWeek(value) + 5) % 7 + 1; }

TDateTime IncMonth(TDateTime value, int numberOfMonths) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  // Months are counted from zero so that division and remainder carry over the year end. January
  // 2024 less one month is 2024 * 12 - 1 = 24287, which is year 2023, remainder 11, December.
  int64_t months = static_cast<int64_t>(y) * 12 + (m - 1) + numberOfMonths;
  const int newYear = static_cast<int>(months / 12);
  const int newMonth = static_cast<int>(months % 12) + 1;
  // Shortens the day to the target month: 31.1.2024 plus one month is 29.2.2024. A value that
  // could not be decoded has day 0 here, which EncodeDate rejects with EConvertError, as it does a
  // year outside 1 to 9999.
  const int newDay = std::min(d, DaysInAMonth(newYear, newMonth));
  return ComposeDateTime(EncodeDate(newYear, newMonth, newDay), value);
}

TDateTime IncYear(TDateTime value, int numberOfYears) {
  // Takes the day limit from IncMonth: 29.2.2024 plus one year is 28.2.2025.
  return IncMonth(value, numberOfYears * 12);
}

TDateTime IncDay(TDateTime value, int numberOfDays) { return value + numberOfDays; }

// ---------------------------------------------------------------------------
// Clock and time zone

namespace {

// The clock a test sets is read from every thread (each log entry asks
// for the time): it is swapped whole under a lock, and a reader calls the
// one it took.
template <class F>
class TClockHook {
 public:
  // Hands out a shared reference, so the hook stays alive for its caller even if another thread
  // replaces it meanwhile. The call itself happens outside the lock, so a hook may use these
  // functions without a deadlock.
  std::shared_ptr<const F> Get() const {
    const std::lock_guard<std::mutex> hold(FLock);
    return FHook;
  }
  void Set(F hook) {
    // An empty function is stored as a null pointer, so that readers need only test the pointer;
    // this is how the Reset functions restore the system clock.
    std::shared_ptr<const F> next = hook ? std::make_shared<const F>(std::move(hook)) : nullptr;
    const std::lock_guard<std::mutex> hold(FLock);
    // After the swap next holds the old hook. It was declared before the lock guard, so it is
    // destroyed after the unlock, and the old function's destructor never runs under the lock.
    FHook.swap(next);
  }

 private:
  mutable std::mutex FLock;
  std::shared_ptr<const F> FHook;
};

TClockHook<std::function<TDateTime()>>& NowFunction() {
  // A static inside the function is created on first use, so the hook works even when called while
  // other static objects are being set up.
  static TClockHook<std::function<TDateTime()>> hook;
  return hook;
}

TClockHook<std::function<int(TDateTime)>>& OffsetFunction() {
  static TClockHook<std::function<int(TDateTime)>> hook;
  return hook;
}

}  // namespace

TDateTime Now() {
  if (const auto now = NowFunction().Get()) return (*now)();
  return QDateTimeToDateTime(QDateTime::currentDateTime());
}

// Date() and Time() each read the clock. Code that needs both should take Now() once, or midnight
// may fall between the two calls.
TDateTime Date() { return DateOf(Now()); }

TDateTime Time() { return TimeOf(Now()); }

void SetNowFunction(std::function<TDateTime()> nowFunction) {
  NowFunction().Set(std::move(nowFunction));
}

void ResetNowFunction() { NowFunction().Set(nullptr); }

int UtcOffsetMinutesAt(TDateTime localValue) {
  if (const auto offset = OffsetFunction().Get()) return (*offset)(localValue);
  const QDateTime dt = DateTimeToQDateTime(localValue);
  // A value outside the calendar has no offset of its own and gets the present one. Qt reports
  // seconds east of UTC, hence the division: 3600 becomes 60.
  if (!dt.isValid()) return QDateTime::currentDateTime().offsetFromUtc() / 60;
  return dt.offsetFromUtc() / 60;
}

int UtcOffsetMinutes() {
  // With either hook set, the offset must belong to the time that Now() reports. Without hooks Qt
  // is asked directly, which also avoids the hour that occurs twice when summer time ends, where a
  // local time alone does not tell the offset.
  if (OffsetFunction().Get() || NowFunction().Get()) return UtcOffsetMinutesAt(Now());
  return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

void SetUtcOffsetFunction(std::function<int(TDateTime localValue)> offsetFunction) {
  OffsetFunction().Set(std::move(offsetFunction));
}

void ResetUtcOffsetFunction() { OffsetFunction().Set(nullptr); }

// ---------------------------------------------------------------------------
// Qt conversions

namespace {
const qint64 kJulianDayOfZero = QDate(1899, 12, 30).toJulianDay();
}

TDateTime QDateToDateTime(const QDate& date) {
  // An invalid date gives 0, the same as 30.12.1899; callers who must tell them apart have to
  // check first.
  if (!date.isValid()) return 0;
  return static_cast<double>(date.toJulianDay() - kJulianDayOfZero);
}

TDateTime QDateTimeToDateTime(const QDateTime& dateTime) {
  if (!dateTime.isValid()) return 0;
  // Takes the date and clock time as the object shows them, with no change of time zone: a UTC
  // value stays in UTC figures.
  const TDateTime date = QDateToDateTime(dateTime.date());
  const TDateTime time = static_cast<double>(dateTime.time().msecsSinceStartOfDay()) / MSecsPerDay;
  return ComposeDateTime(date, time);
}

QDate DateTimeToQDate(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return y == 0 ? QDate() : QDate(y, m, d);
}

QTime DateTimeToQTime(TDateTime value) {
  int h, n, s, z;
  DecodeTime(value, h, n, s, z);
  return QTime(h, n, s, z);
}

QDateTime DateTimeToQDateTime(TDateTime value) {
  const QDate date = DateTimeToQDate(value);
  if (!date.isValid()) return QDateTime();
  // The result is in local time, since a TDateTime carries no zone.
  return QDateTime(date, DateTimeToQTime(value));
}

// ---------------------------------------------------------------------------
// FormatDateTime

namespace {

QString Pad(int value, int width) {
  // Only ever lengthens: a number already wider than width is kept whole.
  QString s = QString::number(value);
  while (s.size() < width) s.prepend(QLatin1Char('0'));
  return s;
}

bool StartsWithNoCase(const QString& s, int i, const char* token) {
  return QStringView(s).mid(i).startsWith(QLatin1String(token), Qt::CaseInsensitive);
}

// True when an am/pm marker follows before the next hour letter.
bool TwelveHourClock(const QString& f, int from) {
  for (int i = from; i < f.size(); ++i) {
    const QChar c = f[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      // Quoted text is literal, so letters inside it count neither as a marker nor as an hour. An
      // unclosed quote makes the rest literal, and no marker can follow.
      const int end = f.indexOf(c, i + 1);
      if (end < 0) return false;
      i = end;
    } else if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
      // Each hour field looks only as far as the next one, so in "hh h am/pm" the first is on the
      // 24-hour clock and the second on the 12-hour clock.
      return false;
    } else if (StartsWithNoCase(f, i, "am/pm") || StartsWithNoCase(f, i, "a/p") ||
               StartsWithNoCase(f, i, "ampm")) {
      return true;
    }
  }
  return false;
}

struct TDateParts {
  int Year, Month, Day, Hour, Min, Sec, MSec, Dow;
  bool HasTime;
};

// Walks the pattern and calls itself for letters that stand for a whole format from the settings.
// level stops formats that refer to themselves, such as a ShortDateFormat containing "ddddd": at
// level 2 such letters are consumed and print nothing.
void AppendFormatted(QString& out, const QString& f, const TDateParts& p,
                     const TFormatSettings& s, int level) {
  QChar lastToken = QLatin1Char(' ');
  int i = 0;
  const int n = f.size();
  // Moves i past a run of one letter and returns its length. Every case of the switch must move i,
  // by this or by itself, or the loop would not end.
  auto count = [&](QChar letter) {
    int k = 0;
    while (i < n && f[i].toUpper() == letter) {
      ++k;
      ++i;
    }
    return k;
  };
  while (i < n) {
    const QChar c = f[i];
    QChar token = c.toUpper();
    if (token >= QLatin1Char('A') && token <= QLatin1Char('Z')) {
      // "m" means minutes when the last letter before it was an hour. Separators and quoted text
      // do not change lastToken, so "hh:mm" gives minutes, while in "hh:nn mm" the last field is
      // the month.
      if (token == QLatin1Char('M') && lastToken == QLatin1Char('H')) token = QLatin1Char('N');
      lastToken = token;
    }
    switch (token.unicode()) {
      case u'Y': {
        const int k = count(QLatin1Char('Y'));
        out.append(k <= 2 ? Pad(p.Year % 100, 2) : Pad(p.Year, 4));
        break;
      }
      case u'M': {
        const int k = count(QLatin1Char('M'));
        if (k == 1) out.append(QString::number(p.Month));
        else if (k == 2) out.append(Pad(p.Month, 2));
        else if (k == 3) out.append(s.ShortMonthNames[p.Month]);
        else out.append(s.LongMonthNames[p.Month]);
        break;
      }
      case u'D': {
        const int k = count(QLatin1Char('D'));
        if (k == 1) out.append(QString::number(p.Day));
        else if (k == 2) out.append(Pad(p.Day, 2));
        else if (k == 3) out.append(s.ShortDayNames[p.Dow]);
        else if (k == 4) out.append(s.LongDayNames[p.Dow]);
        else if (level < 2) AppendFormatted(out, k == 5 ? s.ShortDateFormat : s.LongDateFormat, p, s, level + 1);
        break;
      }
      case u'H': {
        const int k = count(QLatin1Char('H'));
        // i already stands behind the hour letters, so the search does not stop at this field
        // itself.
        const bool twelveHour = TwelveHourClock(f, i);
        int h = p.Hour;
        if (twelveHour) {
          // Hours 0 and 12 both show as 12, and 13 shows as 1.
          h %= 12;
          if (h == 0) h = 12;
        }
        out.append(k == 1 ? QString::number(h) : Pad(h, 2));
        break;
      }
      case u'N': {
        // "m" after "h" counts its own letter; "n" its own.
        const int k = count(c.toUpper() == QLatin1Char('M') ? QLatin1Char('M') : QLatin1Char('N'));
        out.append(k == 1 ? QString::number(p.Min) : Pad(p.Min, 2));
        break;
      }
      case u'S': {
        const int k = count(QLatin1Char('S'));
        out.append(k == 1 ? QString::number(p.Sec) : Pad(p.Sec, 2));
        break;
      }
      case u'Z': {
        const int k = count(QLatin1Char('Z'));
        out.append(k <= 2 ? QString::number(p.MSec) : Pad(p.MSec, 3));
        break;
      }
      case u'T': {
        const int k = count(QLatin1Char('T'));
        if (level < 2) AppendFormatted(out, k == 1 ? s.ShortTimeFormat : s.LongTimeFormat, p, s, level + 1);
        break;
      }
      case u'C': {
        // Called only to step over the letters; any number of them means the same.
        count(QLatin1Char('C'));
        if (level < 2) {
          AppendFormatted(out, s.ShortDateFormat, p, s, level + 1);
          // At exactly midnight the time is left out, so "c" shows the date alone.
          if (p.HasTime) {
            out.append(QLatin1Char(' '));
            AppendFormatted(out, s.LongTimeFormat, p, s, level + 1);
          }
        }
        break;
      }
      case u'A': {
        const bool pm = p.Hour >= 12;
        if (StartsWithNoCase(f, i, "am/pm")) {
          // The text is cut from the pattern itself, so its case is kept: "AM/PM" prints PM,
          // "am/pm" prints pm.
          out.append(pm ? f.mid(i + 3, 2) : f.mid(i, 2));
          i += 5;
        } else if (StartsWithNoCase(f, i, "a/p")) {
          out.append(pm ? f[i + 2] : f[i]);
          i += 3;
        } else if (StartsWithNoCase(f, i, "ampm")) {
          out.append(pm ? s.TimePMString : s.TimeAMString);
          i += 4;
        } else {
          out.append(c);
          ++i;
        }
        break;
      }
      case u'/':
        out.append(s.DateSeparator);
        ++i;
        break;
      case u':':
        out.append(s.TimeSeparator);
        ++i;
        break;
      case u'"':
      case u'\'': {
        const int end = f.indexOf(c, i + 1);
        if (end < 0) {
          out.append(f.mid(i + 1));
          i = n;
        } else {
          out.append(f.mid(i + 1, end - i - 1));
          i = end + 1;
        }
        break;
      }
      default:
        out.append(c);
        ++i;
        break;
    }
  }
}

}  // namespace

QString FormatDateTime(const QString& pattern, TDateTime value, const TFormatSettings& settings) {
  TDateParts p{};
  DecodeDateTime(value, p.Year, p.Month, p.Day, p.Hour, p.Min, p.Sec, p.MSec);
  p.Dow = DayOfWeek(value);
  // Tested on the decoded parts, so a fraction that rounds to 0 milliseconds counts as no time.
  p.HasTime = p.Hour != 0 || p.Min != 0 || p.Sec != 0 || p.MSec != 0;
  QString out;
  AppendFormatted(out, pattern.isEmpty() ? QStringLiteral("c") : pattern, p, settings, 0);
  return out;
}

QString FormatDateTime(const QString& pattern, TDateTime value) {
  return FormatDateTime(pattern, value, FormatSettings());
}

QString DateToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(settings.ShortDateFormat, value, settings);
}
QString DateToStr(TDateTime value) { return DateToStr(value, FormatSettings()); }

QString TimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(settings.LongTimeFormat, value, settings);
}
QString TimeToStr(TDateTime value) { return TimeToStr(value, FormatSettings()); }

QString DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(QStringLiteral("c"), value, settings);
}
QString DateTimeToStr(TDateTime value) { return DateTimeToStr(value, FormatSettings()); }

// ---------------------------------------------------------------------------
// Parsing

namespace {

enum class TDateOrder { DMY, MDY, YMD };

TDateOrder DateOrderOf(const QString& format) {
  // The first d, m or y in the format decides: "yyyy-mm-dd" is YMD, "dd.mm.yyyy" is DMY. A format
  // with none of them counts as DMY.
  for (QChar c : format) {
    switch (c.toUpper().unicode()) {
      case u'D': return TDateOrder::DMY;
      case u'M': return TDateOrder::MDY;
      case u'Y': return TDateOrder::YMD;
      default: break;
    }
  }
  return TDateOrder::DMY;
}

// A cursor over the text. A method that finds no match may have skipped blanks but has consumed
// nothing else, so another can be tried at the same place.
class TScanner {
 public:
  explicit TScanner(const QString& s) : FText(s) {}

  void SkipBlanks() {
    while (FPos < FText.size() && FText[FPos] == QLatin1Char(' ')) ++FPos;
  }
  bool AtEnd() const { return FPos >= FText.size(); }
  int Pos() const { return FPos; }
  void SetPos(int p) { FPos = p; }

  // Up to four significant digits, as the original reads date parts.
  bool Number(int& value, int& digits) {
    SkipBlanks();
    int v = 0;
    digits = 0;
    // Stops once the value has four significant digits: "20245" reads 2024 and leaves the 5.
    // Leading zeros add to digits but not to this limit. isDigit also accepts digits of other
    // scripts, for which the subtraction below would be wrong, hence the test for 128.
    while (FPos < FText.size() && FText[FPos].isDigit() && FText[FPos].unicode() < 128 && v < 1000) {
      v = v * 10 + (FText[FPos].unicode() - u'0');
      ++digits;
      ++FPos;
    }
    value = v;
    return digits > 0;
  }
  bool Char(QChar c) {
    SkipBlanks();
    if (FPos < FText.size() && FText[FPos] == c) {
      ++FPos;
      return true;
    }
    return false;
  }
  bool Text(const QString& t) {
    // Every text starts with the empty string, so an empty AM string in the settings would
    // otherwise mark every time as morning.
    if (t.isEmpty()) return false;
    SkipBlanks();
    if (QStringView(FText).mid(FPos).startsWith(t, Qt::CaseInsensitive)) {
      FPos += t.size();
      return true;
    }
    return false;
  }

 private:
  // A reference, not a copy: the string must outlive the scanner.
  const QString& FText;
  int FPos = 0;
};

int ExpandYear(int year, int digits, const TFormatSettings& s) {
  // The written digits count, not only the value: "0030" stays the year 30, while "30" is given a
  // century.
  if (digits > 2 || year > 99) return year;
  int currentYear, m, d;
  DecodeDate(Date(), currentYear, m, d);
  const int base = currentYear - s.TwoDigitYearCenturyWindow;
  // Puts the year into the 100 years that begin at base. With 2024 as the current year and a
  // window of 50, base is 1974: 80 becomes 1980, while 30 becomes 1930, lies before base and moves
  // on to 2030. With a window of 0 the current century is used.
  year += base / 100 * 100;
  if (s.TwoDigitYearCenturyWindow > 0 && year < base) year += 100;
  return year;
}

bool ScanDate(TScanner& sc, TDateTime& value, const TFormatSettings& s) {
  int n1, n2, n3, l1, l2, l3;
  if (!sc.Number(n1, l1) || !sc.Char(s.DateSeparator) || !sc.Number(n2, l2)) return false;
  int y, m, d;
  const TDateOrder order = DateOrderOf(s.ShortDateFormat);
  if (sc.Char(s.DateSeparator)) {
    if (!sc.Number(n3, l3)) return false;
    switch (order) {
      case TDateOrder::MDY: m = n1; d = n2; y = ExpandYear(n3, l3, s); break;
      case TDateOrder::YMD: y = ExpandYear(n1, l1, s); m = n2; d = n3; break;
      default: d = n1; m = n2; y = ExpandYear(n3, l3, s); break;
    }
  } else {
    int cm, cd;
    // Without a third part the year is the current one, so 29.2 is accepted only in a leap year.
    // YMD order then reads month before day, like MDY.
    DecodeDate(Date(), y, cm, cd);
    if (order == TDateOrder::DMY) {
      d = n1;
      m = n2;
    } else {
      m = n1;
      d = n2;
    }
  }
  return TryEncodeDate(y, m, d, value);
}

bool ScanTime(TScanner& sc, TDateTime& value, const TFormatSettings& s) {
  // Returns the hours to add, 0 or 12, or -1 when there is no marker. The marker may stand before
  // or after the time, and the second place is tried only if the first had none.
  auto scanAmPm = [&]() -> int {
    if (sc.Text(s.TimeAMString) || sc.Text(QStringLiteral("AM"))) return 0;
    if (sc.Text(s.TimePMString) || sc.Text(QStringLiteral("PM"))) return 12;
    return -1;
  };
  int baseHour = scanAmPm();
  int hour, min = 0, sec = 0, msec = 0, len;
  if (!sc.Number(hour, len)) return false;
  if (sc.Char(s.TimeSeparator)) {
    if (!sc.Number(min, len)) return false;
    if (sc.Char(s.TimeSeparator)) {
      if (!sc.Number(sec, len)) return false;
      if (sc.Char(s.DecimalSeparator) && !sc.Number(msec, len)) return false;
    }
  }
  if (baseHour < 0) baseHour = scanAmPm();
  if (baseHour >= 0) {
    // With a marker only hours 1 to 12 are allowed. 12 counts as 0 before the addition, so 12 AM
    // is 0:00 and 12 PM is 12:00.
    if (hour == 0 || hour > 12) return false;
    if (hour == 12) hour = 0;
    hour += baseHour;
  }
  // Trailing blanks are consumed here because the callers test AtEnd straight afterwards.
  sc.SkipBlanks();
  return TryEncodeTime(hour, min, sec, msec, value);
}

}  // namespace

bool TryStrToDate(const QString& s, TDateTime& value, const TFormatSettings& settings) {
  TScanner sc(s);
  TDateTime v;
  if (!ScanDate(sc, v, settings)) return false;
  sc.SkipBlanks();
  // Anything left after the date makes the whole text invalid; value is set only once this is
  // passed.
  if (!sc.AtEnd()) return false;
  value = v;
  return true;
}

bool TryStrToDate(const QString& s, TDateTime& value) {
  return TryStrToDate(s, value, FormatSettings());
}

TDateTime StrToDate(const QString& s, const TFormatSettings& settings) {
  TDateTime v;
  if (!TryStrToDate(s, v, settings))
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(s));
  return v;
}

TDateTime StrToDate(const QString& s) { return StrToDate(s, FormatSettings()); }

TDateTime StrToDateDef(const QString& s, TDateTime defaultValue) {
  TDateTime v;
  return TryStrToDate(s, v) ? v : defaultValue;
}

bool TryStrToTime(const QString& s, TDateTime& value, const TFormatSettings& settings) {
  TScanner sc(s);
  TDateTime v;
  if (!ScanTime(sc, v, settings) || !sc.AtEnd()) return false;
  value = v;
  return true;
}

bool TryStrToTime(const QString& s, TDateTime& value) {
  return TryStrToTime(s, value, FormatSettings());
}

TDateTime StrToTime(const QString& s, const TFormatSettings& settings) {
  TDateTime v;
  if (!TryStrToTime(s, v, settings))
    throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(s));
  return v;
}

TDateTime StrToTime(const QString& s) { return StrToTime(s, FormatSettings()); }

bool TryStrToDateTime(const QString& s, TDateTime& value, const TFormatSettings& settings) {
  TScanner sc(s);
  TDateTime date, time = 0;
  // If the text is no date, or something unreadable follows the date, the time attempt at the end
  // starts again from the first character. "10:30" fails here at the missing date separator and is
  // then read as a time.
  if (ScanDate(sc, date, settings)) {
    sc.SkipBlanks();
    if (sc.AtEnd() || (ScanTime(sc, time, settings) && sc.AtEnd())) {
      value = ComposeDateTime(date, time);
      return true;
    }
  }
  // A time alone is a time on day 0.
  return TryStrToTime(s, value, settings);
}

bool TryStrToDateTime(const QString& s, TDateTime& value) {
  return TryStrToDateTime(s, value, FormatSettings());
}

TDateTime StrToDateTime(const QString& s, const TFormatSettings& settings) {
  TDateTime v;
  if (!TryStrToDateTime(s, v, settings))
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(s));
  return v;
}

TDateTime StrToDateTime(const QString& s) { return StrToDateTime(s, FormatSettings()); }
