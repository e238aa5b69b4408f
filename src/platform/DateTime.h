// Date-time values in the run-time library's shape: days since 30.12.1899
// as a double, the fraction being the time of day. Before that day the
// value is negative; its whole part is still the day and the fraction's
// absolute value the time (-1.25 is 29.12.1899 06:00).
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "platform/Format.h"

class QDate;
class QDateTime;
class QTime;

using TDateTime = double;

constexpr int HoursPerDay = 24;
constexpr int MinsPerHour = 60;
constexpr int SecsPerMin = 60;
constexpr int MSecsPerSec = 1000;
constexpr int MinsPerDay = HoursPerDay * MinsPerHour;
constexpr int SecsPerDay = MinsPerDay * SecsPerMin;
constexpr int MSecsPerDay = SecsPerDay * MSecsPerSec;
// Day number of 1.1.1970 (Unix epoch) and of 1.1.0001 relative to 30.12.1899.
constexpr int UnixDateDelta = 25569;
constexpr int DateDelta = 693594;

// Encoding and decoding. The Encode functions raise EConvertError
// "Invalid argument to date encode" / "Invalid argument to time encode";
// the Try forms return false instead.
bool IsLeapYear(int year);
// Days of a month of a year (1..12); 0 for a month outside 1..12.
int DaysInAMonth(int year, int month);
int DaysInMonth(TDateTime value);
int DaysInAYear(int year);
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);
bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec,
                       TDateTime& value);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min,
                    int& sec, int& msec);

// Parts of a value.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);
// ISO: 1 = Monday .. 7 = Sunday.
int DayOfTheWeek(TDateTime value);

// Arithmetic. IncMonth keeps the time and clamps the day to the month's
// last (31.1. + 1 month = 29.2. in a leap year).
TDateTime IncMonth(TDateTime value, int numberOfMonths = 1);
TDateTime IncYear(TDateTime value, int numberOfYears = 1);
TDateTime IncDay(TDateTime value, int numberOfDays = 1);

// The clock. Every "now" of the program comes from one replaceable
// function so that tests can fix it; an empty function restores the
// system clock.
TDateTime Now();
TDateTime Date();
TDateTime Time();
void SetNowFunction(std::function<TDateTime()> nowFunction);
void ResetNowFunction();
// Offset of the local time zone from UTC in minutes, east positive
// (+180 in Finnish summer time), at the moment of the call or at a local
// date-time. Replaceable as the clock is.
int UtcOffsetMinutes();
int UtcOffsetMinutesAt(TDateTime localValue);
void SetUtcOffsetFunction(std::function<int(TDateTime localValue)> offsetFunction);
void ResetUtcOffsetFunction();

// Texts. FormatDateTime's pattern letters: c d dd ddd dddd ddddd dddddd
// m mm mmm mmmm (minutes right after h/hh) yy yyyy h hh n nn s ss z zzz
// t tt am/pm a/p ampm / : and "quoted" or 'quoted' literals.
QString FormatDateTime(const QString& pattern, TDateTime value);
QString FormatDateTime(const QString& pattern, TDateTime value, const TFormatSettings& settings);
QString DateToStr(TDateTime value);
QString DateToStr(TDateTime value, const TFormatSettings& settings);
QString TimeToStr(TDateTime value);
QString TimeToStr(TDateTime value, const TFormatSettings& settings);
QString DateTimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings);
// Parsing in the order of ShortDateFormat with DateSeparator; a missing
// year is the current one, two-digit years use TwoDigitYearCenturyWindow.
// Times: h[:n[:s[.z]]] with TimeSeparator and DecimalSeparator and an
// optional AM/PM. EConvertError "'x' is not a valid date" (time, date and time).
TDateTime StrToDate(const QString& s);
TDateTime StrToDate(const QString& s, const TFormatSettings& settings);
bool TryStrToDate(const QString& s, TDateTime& value);
bool TryStrToDate(const QString& s, TDateTime& value, const TFormatSettings& settings);
TDateTime StrToDateDef(const QString& s, TDateTime defaultValue);
TDateTime StrToTime(const QString& s);
TDateTime StrToTime(const QString& s, const TFormatSettings& settings);
bool TryStrToTime(const QString& s, TDateTime& value);
bool TryStrToTime(const QString& s, TDateTime& value, const TFormatSettings& settings);
TDateTime StrToDateTime(const QString& s);
TDateTime StrToDateTime(const QString& s, const TFormatSettings& settings);
bool TryStrToDateTime(const QString& s, TDateTime& value);
bool TryStrToDateTime(const QString& s, TDateTime& value, const TFormatSettings& settings);

// Qt conversions (local time, millisecond precision). An invalid QDate or
// QDateTime gives 0.
TDateTime QDateToDateTime(const QDate& date);
TDateTime QDateTimeToDateTime(const QDateTime& dateTime);
QDate DateTimeToQDate(TDateTime value);
QTime DateTimeToQTime(TDateTime value);
QDateTime DateTimeToQDateTime(TDateTime value);
