/*
 * Pins down how day lists, weekday names, date texts and Finnish holidays behave, with days held
 * as the whole part of EncodeDate values. The holiday tests take their list from GetPyhapaivat,
 * pull the moving days out through MovingOf, and compare them with printed dates and with a second
 * Easter formula. Two pieces of shared state matter: the global locale, cleared after each
 * PvmNamesTest, and the clock function, which the last test replaces and restores. The plain
 * holiday tests count on no locale being set.
 */
#include "Utils/pvmutils.h"

#include <gtest/gtest.h>

#include "Utils/Locale.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {

int32_t D(int y, int m, int d) { return static_cast<int32_t>(EncodeDate(y, m, d)); }

// ------------------------------------------------------------ day arrays

TEST(PvmArrayTest, ByteForm) {
  // A day below 65535 takes two bytes, low byte first: 45678 is 0xB26E and gives 6e b2. The value
  // ff ff is an escape, after which four bytes carry the full number, so 65535 itself must be
  // escaped too.
  const struct {
    TPvmArray days;
    const char* hex;
  } cases[] = {
      {{}, ""},
      {{0, 1}, "00 00 01 00"},
      {{45678, 65535}, "6e b2 ff ff ff ff 00 00"},
      {{65534, 65536, 3000000}, "fe ff ff ff 00 00 01 00 ff ff c0 c6 2d 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    const QByteArray raw = PvmArrayToRaw(c.days);
    EXPECT_EQ(testsupport::Hex(raw), c.hex);
    EXPECT_EQ(RawToPvmArray(raw), c.days);
  }
  // A single leftover byte cannot form a day and is dropped, both alone and after a full day. An
  // escape whose four bytes are cut short raises ERangeError instead, as does a negative day on
  // writing.
  EXPECT_TRUE(RawToPvmArray(QByteArray("\x05", 1)).empty());
  EXPECT_EQ(RawToPvmArray(testsupport::FromHex("01 00 02")), TPvmArray({1}));
  EXPECT_THROW(PvmArrayToRaw({5, -1}), ERangeError);
  EXPECT_THROW(RawToPvmArray(testsupport::FromHex("ff ff 01 02 03")), ERangeError);
}

TEST(PvmArrayTest, AddSortedRemoveAndIndex) {
  TPvmArray a{45000, 45002};
  PvmArrayAddSorted(a, 45001);
  EXPECT_EQ(a, TPvmArray({45000, 45001, 45002}));
  TPvmArray b{45000};
  PvmArrayAddSorted(b, 45000);
  EXPECT_EQ(b, TPvmArray({45000, 45000}));
  // The time is dropped from the stored day.
  PvmArrayAddSorted(b, 44999.75);
  EXPECT_EQ(b, TPvmArray({44999, 45000, 45000}));
  // The added days need not be in order; each one finds its sorted place.
  PvmArrayAddArray(b, {45003, 44998});
  EXPECT_EQ(b, TPvmArray({44998, 44999, 45000, 45000, 45003}));
  // The time is cut off here too, and just one of the two equal entries goes.
  PvmArrayRemove(b, 45000.5);
  EXPECT_EQ(b, TPvmArray({44998, 44999, 45000, 45003}));
  // The second argument is a day, not an index. Day 1 is not in the list, so nothing is removed.
  PvmArrayRemove(b, 1);
  EXPECT_EQ(b.size(), 4u);
  EXPECT_EQ(PvmArrayIndexOf(b, 45003), 3);
  EXPECT_EQ(PvmArrayIndexOf(b, 45001), -1);
}

TEST(PvmArrayTest, RangesTextsAndWeekdays) {
  // 2.6.2025 is a Monday.
  const TPvmArray week = PvmArrayOfRange(EncodeDate(2025, 6, 2) + 0.7, EncodeDate(2025, 6, 10) + 0.1);
  // Both ends lose their time of day, so the range covers 2.6. to 10.6. inclusive, nine days.
  ASSERT_EQ(week.size(), 9u);
  EXPECT_EQ(week.front(), D(2025, 6, 2));
  EXPECT_TRUE(PvmArrayOfRange(EncodeDate(2025, 6, 2), EncodeDate(2025, 6, 1)).empty());
  EXPECT_EQ(PvmArrayOfRange(EncodeDate(2025, 6, 2), EncodeDate(2025, 6, 2)).size(), 1u);

  EXPECT_EQ(PvmArrayToText({D(2025, 6, 2), D(2025, 6, 3)}, "d.m.yyyy", ", "), "2.6.2025, 3.6.2025");
  EXPECT_EQ(PvmArrayToText({}, "d.m.yyyy", ", "), "");

  TPvmArray mondays;
  // Weekdays run from 1 for Monday to 7 for Sunday. The output list is replaced, not extended: the
  // next call, with 0 for no filter, overwrites the Mondays with the whole input.
  PvmArrayFilterWeekday(week, mondays, 1);
  EXPECT_EQ(mondays, TPvmArray({D(2025, 6, 2), D(2025, 6, 9)}));
  PvmArrayFilterWeekday(week, mondays, 0);
  EXPECT_EQ(mondays, week);
  EXPECT_TRUE(PvmArrayHasWeekday(week, 7));
  EXPECT_EQ(PvmArrayCountWeekday(week, 2), 2);
  EXPECT_EQ(PvmArrayCountWeekday(week, 3), 1);
  // A date comes back only when the weekday occurs once. The two Mondays give -1 and no match
  // gives 0, so a caller must rule out both before using the result as a day.
  EXPECT_EQ(PvmArrayWeekdayDate(week, 1), -1);
  EXPECT_EQ(PvmArrayWeekdayDate(week, 3), D(2025, 6, 4));
  EXPECT_EQ(PvmArrayWeekdayDate({D(2025, 6, 2)}, 5), 0);
  EXPECT_EQ(PvmArrayWeekdayText(week, 3, "d.m."), "4.6.");
  EXPECT_EQ(PvmArrayWeekdayText(week, 1, "d.m."), "");
  EXPECT_EQ(PvmArrayWeekdayText({}, 1, "d.m."), "");
}

TEST(PvmArrayTest, SetOperations) {
  const TPvmArray a{1, 3, 5, 7, 9}, b{2, 3, 4, 9, 10};
  EXPECT_TRUE(PvmArraysIntersect(a, b));
  EXPECT_FALSE(PvmArraysIntersect({1, 3}, {2, 4}));
  EXPECT_FALSE(PvmArraysIntersect({}, b));
  EXPECT_EQ(PvmArrayIntersection(a, b), TPvmArray({3, 9}));
  EXPECT_EQ(PvmArrayCommonCount(a, b), 2);
  EXPECT_TRUE(PvmArraysEqual(a, TPvmArray({1, 3, 5, 7, 9})));
  EXPECT_FALSE(PvmArraysEqual(a, TPvmArray({1, 3, 5, 7})));

  // The 42 shows that old content of common is thrown away. The shared days 3 and 9 move there and
  // leave rest.
  TPvmArray rest = a, common{42};
  PvmArrayExtractCommon(common, rest, b);
  EXPECT_EQ(common, TPvmArray({3, 9}));
  EXPECT_EQ(rest, TPvmArray({1, 5, 7}));
}

TEST(PvmArrayTest, CountInSpan) {
  // Counts the days of b from a's first day to its last, whether or not a holds them: 12 counts
  // against {10, 20}. In {5, 10, 21, 15} the 5 is skipped, 10 counts, 21 ends the count and 15 is
  // not reached.
  const struct {
    TPvmArray a, b;
    int count;
  } cases[] = {
      {{}, {1}, 0},
      {{1}, {}, 0},
      {{10, 20}, {10, 15, 20}, 3},   // B inside A's span
      {{10, 20}, {5, 10, 21, 15}, 1},  // stops at the first day after 20
      {{10, 20}, {5, 8}, 0},
      {{10, 20}, {12, 25}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(PvmArrayCountInSpan(c.a, c.b), c.count);
}

TEST(PvmArrayTest, SplitWeeks) {
  // Starts filled to show that the result is cleared even when there are no days.
  TWeeksArray weeks{{1}};
  PvmArraySplitWeeks(weeks, {});
  EXPECT_TRUE(weeks.empty());
  // Sunday 8.6.2025 ends a week; Monday 9.6. starts the next.
  PvmArraySplitWeeks(weeks, {D(2025, 6, 3), D(2025, 6, 8), D(2025, 6, 9), D(2025, 6, 20), D(2025, 6, 3)});
  // Days are grouped in the order given, not gathered by week. The closing 3.6. therefore gets its
  // own group after 20.6., though it shares a week with the first group.
  ASSERT_EQ(weeks.size(), 4u);
  EXPECT_EQ(weeks[0], TPvmArray({D(2025, 6, 3), D(2025, 6, 8)}));
  EXPECT_EQ(weeks[1], TPvmArray({D(2025, 6, 9)}));
  EXPECT_EQ(weeks[2], TPvmArray({D(2025, 6, 20)}));
  EXPECT_EQ(weeks[3], TPvmArray({D(2025, 6, 3)}));
}

// ------------------------------------------------------------ names, texts, ages

// Gives "<lang>:<id>" for Swedish and English, nothing for other languages.
class TMarkLocale : public TBaseLocale {
 public:
  TMarkLocale() : TBaseLocale(1) {}
  // The number in the result shows which text was asked for, and the empty result shows where
  // callers fall back to Finnish.
  QString GetText(int32_t id, int32_t useLang, int32_t) override {
    if (useLang == 2 || useLang == 3) return QStringLiteral("%1:%2").arg(useLang).arg(id);
    return QString();
  }
};

class PvmNamesTest : public testing::Test {
 protected:
  // Without this the mark locale would stay installed and change the names seen by later tests,
  // such as the one that expects Namn to equal Nimi.
  void TearDown() override { SetGlobalLocale(nullptr); }
};

TEST_F(PvmNamesTest, WeekdayNames) {
  const char* names[] = {"Maanantai", "Tiistai", "Keskiviikko", "Torstai", "Perjantai", "Lauantai", "Sunnuntai"};
  const char* abbrs[] = {"Ma", "Ti", "Ke", "To", "Pe", "La", "Su"};
  for (int d = 1; d <= 7; ++d) {
    EXPECT_EQ(WeekdayName(d), names[d - 1]);
    EXPECT_EQ(WeekdayAbbr(d, 1), abbrs[d - 1]);
  }
  EXPECT_EQ(WeekdayName(0), "");
  EXPECT_EQ(WeekdayName(8), "");
  EXPECT_EQ(WeekdayAbbr(0, 1), "");
  SetGlobalLocale(std::make_unique<TMarkLocale>());
  // The echoed number ties Monday to text 2823 and Sunday to text 2817.
  EXPECT_EQ(WeekdayAbbr(1, 2), "2:2823");
  EXPECT_EQ(WeekdayAbbr(7, 3), "3:2817");
  EXPECT_EQ(WeekdayName(1), "Maanantai");
}

TEST(PvmTextsTest, RangeText) {
  // The start date drops what it shares with the end: the month and year within one month, the
  // year alone within one year. Two equal dates are written once.
  const struct {
    TDateTime from, to;
    const char* format;
    const char* text;
  } cases[] = {
      {EncodeDate(2025, 6, 2), EncodeDate(2025, 6, 6), "d.m.yyyy", "2. - 6.6.2025"},
      {EncodeDate(2025, 5, 2), EncodeDate(2025, 6, 6), "d.m.yyyy", "2.5. - 6.6.2025"},
      {EncodeDate(2025, 5, 2), EncodeDate(2025, 6, 6), "dd.mm.yyyy", "02.05. - 06.06.2025"},
      {EncodeDate(2024, 1, 1), EncodeDate(2025, 2, 2), "d.m.yyyy", "1.1.2024 - 2.2.2025"},
      {EncodeDate(2025, 6, 6), EncodeDate(2025, 6, 6), "d.m.yyyy", "6.6.2025"},
  };
  for (const auto& c : cases) EXPECT_EQ(PvmRangeText(c.from, c.to, c.format), c.text);
}

TEST(PvmTextsTest, AgesAndSchoolYears) {
  // The later date comes first, and a year counts only when its anniversary is reached. The pair
  // 1.4. and 31.3. guards against comparing days of the month without looking at the month.
  EXPECT_EQ(YearsBetween(EncodeDate(2025, 3, 14), EncodeDate(2007, 3, 15)), 17);
  EXPECT_EQ(YearsBetween(EncodeDate(2025, 3, 15), EncodeDate(2007, 3, 15)), 18);
  EXPECT_EQ(YearsBetween(EncodeDate(2025, 2, 28), EncodeDate(2007, 3, 1)), 17);
  EXPECT_EQ(YearsBetween(EncodeDate(2025, 4, 1), EncodeDate(2007, 3, 31)), 18);
  // The second argument is the month that starts the school year: with 8, June 2025 still belongs
  // to 2024.
  EXPECT_EQ(SchoolYearOf(EncodeDate(2025, 6, 10), 8), 2024);
  EXPECT_EQ(SchoolYearOf(EncodeDate(2025, 8, 10), 8), 2025);
  EXPECT_EQ(SchoolYearOf(EncodeDate(2025, 1, 1), 1), 2025);
}

// ------------------------------------------------------------ holidays

// Easter Sunday by a second, independent computus (Oudin's, as in the
// Explanatory Supplement to the Astronomical Almanac).
TDateTime OudinEaster(int y) {
  // These must stay integer divisions, since the dropped remainders are part of the formula. For
  // 2025: c = 20, g = 11 and k = 0 give i = 233 % 30 = 23, j = 2541 % 7 = 0 and l = 23. Then month
  // = 3 + 63 / 44 = 4 and the day is 23 + 28 - 31 = 20, so Easter is 20.4.2025.
  const int c = y / 100, g = y % 19;
  const int k = (c - 17) / 25;
  int i = (c - c / 4 - (c - k) / 3 + 19 * g + 15) % 30;
  i = i - (i / 28) * (1 - (i / 28) * (29 / (i + 1)) * ((21 - g) / 11));
  const int j = (y + y / 4 + i + 2 - c + c / 4) % 7;
  const int l = i - j;
  const int month = 3 + (l + 40) / 44;
  return EncodeDate(y, month, l + 28 - 31 * (month / 4));
}

// The moving holidays of a year, found in the list by their text numbers.
struct Moving {
  // Zero means not found, so a holiday missing from the list fails the date comparisons.
  int32_t goodFriday = 0, easterMonday = 0, ascension = 0, midsummerEve = 0;
};

Moving MovingOf(int year) {
  Moving m;
  for (const TPvmNimi& n : GetPyhapaivat(EncodeDate(year, 1, 1), EncodeDate(year, 12, 31))) {
    // The match is on the Finnish text in Nimi, so a changed spelling leaves the field at 0.
    if (n.Nimi == QString::fromUtf8("Pitkäperjantai")) m.goodFriday = n.Pvm;
    if (n.Nimi == QString::fromUtf8("2. pääsiäispäivä")) m.easterMonday = n.Pvm;
    if (n.Nimi == "Helatorstai") m.ascension = n.Pvm;
    if (n.Nimi == "Juhannusaatto") m.midsummerEve = n.Pvm;
  }
  return m;
}

TEST(PyhapaivatTest, PublishedMovingHolidays) {
  // Finnish calendars: Good Friday, Easter Monday, Ascension Day, Midsummer Eve.
  const struct {
    int year;
    int gf[2], em[2], asc[2], mse[2];  // month, day
  } table[] = {
      {2019, {4, 19}, {4, 22}, {5, 30}, {6, 21}}, {2020, {4, 10}, {4, 13}, {5, 21}, {6, 19}},
      {2021, {4, 2}, {4, 5}, {5, 13}, {6, 25}},   {2022, {4, 15}, {4, 18}, {5, 26}, {6, 24}},
      {2023, {4, 7}, {4, 10}, {5, 18}, {6, 23}},  {2024, {3, 29}, {4, 1}, {5, 9}, {6, 21}},
      {2025, {4, 18}, {4, 21}, {5, 29}, {6, 20}}, {2026, {4, 3}, {4, 6}, {5, 14}, {6, 19}},
      {2027, {3, 26}, {3, 29}, {5, 6}, {6, 25}},  {2028, {4, 14}, {4, 17}, {5, 25}, {6, 23}},
      {2029, {3, 30}, {4, 2}, {5, 10}, {6, 22}},  {2030, {4, 19}, {4, 22}, {5, 30}, {6, 21}},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.year);
    const Moving m = MovingOf(t.year);
    EXPECT_EQ(m.goodFriday, D(t.year, t.gf[0], t.gf[1]));
    EXPECT_EQ(m.easterMonday, D(t.year, t.em[0], t.em[1]));
    EXPECT_EQ(m.ascension, D(t.year, t.asc[0], t.asc[1]));
    EXPECT_EQ(m.midsummerEve, D(t.year, t.mse[0], t.mse[1]));
  }
}

// Easter can fall no earlier than 22 March and no later than 25 April, so 1818, 1886 and 2285
// probe both ends of the range.
TEST(PyhapaivatTest, PublishedEasterExtremes) {
  // Easter Sunday (Good Friday + 2) in years known for early and late dates.
  const struct {
    int year, month, day;
  } table[] = {{1818, 3, 22}, {1886, 4, 25}, {1900, 4, 15}, {1943, 4, 25}, {1961, 4, 2},
               {2000, 4, 23}, {2008, 3, 23}, {2011, 4, 24}, {2038, 4, 25}, {2100, 3, 28}, {2285, 3, 22}};
  for (const auto& t : table) {
    SCOPED_TRACE(t.year);
    EXPECT_EQ(MovingOf(t.year).goodFriday + 2, D(t.year, t.month, t.day));
  }
}

TEST(PyhapaivatTest, EveryYearOfTheCalendarAgreesWithASecondComputus) {
  // 1583 is the first full Gregorian year. ASSERT stops at the first wrong year, and the streamed
  // y names it.
  for (int y = 1583; y <= 4099; ++y) {
    const Moving m = MovingOf(y);
    const int32_t easter = static_cast<int32_t>(OudinEaster(y));
    ASSERT_EQ(m.goodFriday, easter - 2) << y;
    ASSERT_EQ(m.easterMonday, easter + 1) << y;
    ASSERT_EQ(m.ascension, easter + 39) << y;
    ASSERT_EQ(DayOfTheWeek(m.ascension), 4) << y;
    // The bounds below span seven days, 19.6. to 25.6., which hold a single Friday. Together with
    // the weekday they fix Midsummer Eve without a second formula.
    ASSERT_EQ(DayOfTheWeek(m.midsummerEve), 5) << y;
    ASSERT_GE(m.midsummerEve, D(y, 6, 19)) << y;
    ASSERT_LE(m.midsummerEve, D(y, 6, 25)) << y;
  }
}

TEST(PyhapaivatTest, WholeYearInTheFixedOrder) {
  const TPvmNimiArray list = GetPyhapaivat(EncodeDate(2025, 1, 1), EncodeDate(2025, 12, 31));
  // The order within a year is not by date: the moving days come before Vappu, so 20.6. stands
  // ahead of 1.5. A caller who needs date order must sort.
  const struct {
    int month, day;
    const char* name;
  } expected[] = {
      {1, 1, "Uudenvuoden päivä"}, {1, 6, "Loppiainen"},       {4, 18, "Pitkäperjantai"},
      {4, 21, "2. pääsiäispäivä"}, {5, 29, "Helatorstai"},     {6, 20, "Juhannusaatto"},
      {5, 1, "Vappu"},             {12, 6, "Itsenäisyyspäivä"}, {12, 25, "Joulupäivä"},
      {12, 26, "Tapaninpäivä"},
  };
  // Has to stop on a mismatch, because the loop indexes expected by the size of list.
  ASSERT_EQ(list.size(), std::size(expected));
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(list[i].Pvm, D(2025, expected[i].month, expected[i].day));
    EXPECT_EQ(list[i].Nimi, QString::fromUtf8(expected[i].name));
    // No locale: every language falls back to the Finnish text.
    EXPECT_EQ(list[i].Namn, list[i].Nimi);
    EXPECT_EQ(list[i].Name, list[i].Nimi);
  }
}

TEST_F(PvmNamesTest, HolidayNamesInThreeLanguages) {
  SetGlobalLocale(std::make_unique<TMarkLocale>());
  const TPvmNimiArray list = GetPyhapaivat(EncodeDate(2024, 12, 6), EncodeDate(2024, 12, 6));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Nimi, QString::fromUtf8("Itsenäisyyspäivä"));
  EXPECT_EQ(list[0].Namn, "2:6789");
  EXPECT_EQ(list[0].Name, "3:6789");
}

TEST(PyhapaivatTest, WindowsAcrossYears) {
  // 20.12.2024 .. 10.1.2025: grouped by year.
  const TPvmNimiArray list = GetPyhapaivat(EncodeDate(2024, 12, 20), EncodeDate(2025, 1, 10));
  TPvmArray days;
  for (const TPvmNimi& n : list) days.push_back(n.Pvm);
  EXPECT_EQ(days, TPvmArray({D(2024, 12, 25), D(2024, 12, 26), D(2025, 1, 1), D(2025, 1, 6)}));
  EXPECT_TRUE(GetPyhapaivat(EncodeDate(2025, 2, 1), EncodeDate(2025, 1, 1)).empty());
  // Before the year 1 there is no calendar to reckon with.
  EXPECT_THROW(GetPyhapaivat(-700000, -699000), ERangeError);
  // Date-time values are compared as they are: a start later on the day
  // leaves that day's holiday out.
  EXPECT_TRUE(GetPyhapaivat(EncodeDate(2024, 12, 6) + 0.5, EncodeDate(2024, 12, 6) + 0.9).empty());
  // A holiday counts as midnight at the start of its day, so a window ending early on 6.12. still
  // takes it in.
  EXPECT_EQ(GetPyhapaivat(EncodeDate(2024, 12, 5) + 0.5, EncodeDate(2024, 12, 6) + 0.1).size(), 1u);
}

TEST(PyhapaivatTest, IsPyhapaiva) {
  EXPECT_TRUE(IsPyhapaiva(EncodeDate(2024, 12, 6)));
  EXPECT_FALSE(IsPyhapaiva(EncodeDate(2024, 12, 7)));
  // The time of day does not matter.
  EXPECT_TRUE(IsPyhapaiva(EncodeDate(2024, 12, 6) + 0.75));
  EXPECT_TRUE(IsPyhapaiva(EncodeDate(2025, 6, 20) + 0.5));
  EXPECT_FALSE(IsPyhapaiva(EncodeDate(2025, 6, 21)));  // Midsummer Saturday itself
  EXPECT_FALSE(IsPyhapaiva(EncodeDate(2025, 4, 20)));  // Easter Sunday itself
  // Zero gives false here, whereas GetPyhapaivat reads a zero start as the present moment.
  EXPECT_FALSE(IsPyhapaiva(0));
}

TEST(PyhapaivatTest, NowStandsInForZero) {
  SetNowFunction([] { return EncodeDate(2025, 12, 24) + 0.25; });
  const TPvmNimiArray list = GetPyhapaivat(0, EncodeDate(2026, 1, 2));
  // Restored before the checks, so that a failing one cannot leave the fixed clock behind.
  ResetNowFunction();
  TPvmArray days;
  for (const TPvmNimi& n : list) days.push_back(n.Pvm);
  EXPECT_EQ(days, TPvmArray({D(2025, 12, 25), D(2025, 12, 26), D(2026, 1, 1)}));
}

}  // namespace
