// Dates of the program: sets of whole days as ascending arrays with their
// byte form, weekday names, date-range texts, ages and school years, and the
// Finnish public holidays. Weekdays are 1 = Monday .. 7 = Sunday.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/DateTime.h"

// Whole days, ascending when built by PvmArrayAddSorted (duplicates stay).
using TPvmArray = std::vector<int32_t>;
// One element per calendar week.
using TWeeksArray = std::vector<TPvmArray>;

struct TPvmNimi {
  int32_t Pvm = 0;
  QString Nimi;  // Finnish
  QString Namn;  // Swedish
  QString Name;  // English
};
using TPvmNimiArray = std::vector<TPvmNimi>;

// Inserts the whole day of Date before any days not smaller than Date.
void PvmArrayAddSorted(TPvmArray& A, TDateTime Date);
void PvmArrayAddArray(TPvmArray& A, const TPvmArray& B);
// Removes the first element equal to the whole day of Date.
void PvmArrayRemove(TPvmArray& A, TDateTime Date);
int PvmArrayIndexOf(const TPvmArray& A, int32_t Day);

// Days up to 65534 take 2 bytes (unsigned, little-endian); later days are
// FF FF and 4 bytes (signed). A negative day raises ERangeError.
QByteArray PvmArrayToRaw(const TPvmArray& A);
// A final odd byte is ignored; a cut 4-byte day raises ERangeError.
TPvmArray RawToPvmArray(const QByteArray& Raw);

QString PvmArrayToText(const TPvmArray& A, const QString& Format, const QString& Separator);
// Every whole day from StartDate to EndDate inclusive.
TPvmArray PvmArrayOfRange(TDateTime StartDate, TDateTime EndDate);
// Dest := the days of Src on Weekday (all of them for Weekday 0).
void PvmArrayFilterWeekday(const TPvmArray& Src, TPvmArray& Dest, int Weekday);
bool PvmArrayHasWeekday(const TPvmArray& A, int Weekday);
int PvmArrayCountWeekday(const TPvmArray& A, int Weekday);
// The one day on Weekday in Format; empty when there is none or several.
QString PvmArrayWeekdayText(const TPvmArray& A, int Weekday, const QString& Format);
// The one day on Weekday; 0 when none, -1 when several.
int32_t PvmArrayWeekdayDate(const TPvmArray& A, int Weekday);

// Set operations of ascending arrays.
bool PvmArraysIntersect(const TPvmArray& A, const TPvmArray& B);
bool PvmArraysEqual(const TPvmArray& A, const TPvmArray& B);
TPvmArray PvmArrayIntersection(const TPvmArray& A, const TPvmArray& B);
int PvmArrayCommonCount(const TPvmArray& A, const TPvmArray& B);
// Common := the days of A also in B; A keeps the others.
void PvmArrayExtractCommon(TPvmArray& Common, TPvmArray& A, const TPvmArray& B);
// The days of B between A's first and last day.
int PvmArrayCountInSpan(const TPvmArray& A, const TPvmArray& B);
// One array per run of days of the same week (Monday to Sunday).
void PvmArraySplitWeeks(TWeeksArray& Weeks, const TPvmArray& A);

// "Maanantai" .. "Sunnuntai" in the caller's language; empty outside 1..7.
QString WeekdayName(int Day);
// "Ma" .. "Su" in Lang.
QString WeekdayAbbr(int Day, int32_t Lang);
// "2. - 6.6.2025", "2.5. - 6.6.2025" or two full dates.
QString PvmRangeText(TDateTime StartDate, TDateTime EndDate, const QString& Format);
// The age on Later of somebody born on Earlier.
int YearsBetween(TDateTime Later, TDateTime Earlier);
// The year the school year of Date began in.
int SchoolYearOf(TDateTime Date, int StartMonth);

// Public holidays from StartDate to EndDate (0 = now), year by year in a
// fixed order, with their Finnish, Swedish and English names.
TPvmNimiArray GetPyhapaivat(TDateTime StartDate, TDateTime EndDate);
// True when the day of Date (whatever its time) is a public holiday.
bool IsPyhapaiva(TDateTime Date);
// Easter Sunday of the Western churches under the Gregorian calendar (the
// anonymous Gregorian computus, right for every Gregorian year).
TDateTime EasterSunday(int year);
