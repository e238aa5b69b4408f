/*
 * Tests the conversions between texts and numbers, dates, times and durations, with one fixture
 * that fixes the format settings, the clock and the UTC offset. SetUp installs all three before a
 * test body runs, because a date such as 24.12 takes its year from the clock and the ISO texts
 * take their zone from the offset. A body may replace a setting or the offset midway, and the
 * calls after that follow the new value. Failure is often reported by a reserved value such as the
 * given default, 0, -1 or an empty string, while a few helpers throw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "support/TestSupport.h"

namespace {

// Program format settings and a fixed clock: Wednesday 12.6.2024 12:00,
// Finnish summer time (UTC+3).
class NumberDateTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFormatSettings();
    FToday = EncodeDate(2024, 6, 12);
    // The lambda reads FToday through the fixture at the time of the call. A whole day is 1, so
    // adding 0.5 gives noon.
    SetNowFunction([this] { return FToday + 0.5; });
    // The offset is in minutes and ignores the moment asked about, so no daylight-saving change
    // can shift a result.
    SetUtcOffsetFunction([](TDateTime) { return 180; });
  }
  // The fixture is destroyed after TearDown, and a clock still installed would then read FToday
  // from a dead object.
  void TearDown() override {
    ResetNowFunction();
    ResetUtcOffsetFunction();
  }

  // As a member it is constructed before SetUp and destroyed after TearDown, so its lifetime spans
  // the settings made there and any change a test body makes.
  TFormatSettingsGuard FGuard;
  TDateTime FToday = 0;
};

TEST_F(NumberDateTexts, FloatParsingAcceptsEitherSeparator) {
  EXPECT_EQ(StrToFloatDefAny(QStringLiteral("1.5"), -1), 1.5);
  EXPECT_EQ(StrToFloatDefAny(QStringLiteral("1,5"), -1), 1.5);
  // A text with both separators is not read as thousands grouping; it gives the default.
  EXPECT_EQ(StrToFloatDefAny(QStringLiteral("1.234,5"), -1), -1);
  EXPECT_EQ(StrToFloatDefAny(QString(), -1), -1);
  EXPECT_EQ(StrToFloatDefAny(QStringLiteral("abc"), -1), -1);
  EXPECT_EQ(RawStrToFloatDef("2.25", -1), 2.25);
  EXPECT_EQ(RawStrToFloatDef("x", -1), -1);
  EXPECT_EQ(FloatToRawStr(1.5), QByteArray("1,5"));
  EXPECT_EQ(NormalizeDecimalSeparator(QStringLiteral("1.5")), QStringLiteral("1,5"));
  // From here on the program separator is a point, and parsing must still accept a comma.
  FormatSettings().DecimalSeparator = u'.';
  EXPECT_EQ(NormalizeDecimalSeparator(QStringLiteral("1,5")), QStringLiteral("1.5"));
  EXPECT_EQ(StrToFloatDefAny(QStringLiteral("1,5"), -1), 1.5);

  EXPECT_EQ(StrToFloatOrMaxInt(QStringLiteral("12,5")), 12.5);
  EXPECT_EQ(StrToFloatOrMaxInt(QStringLiteral("-3")), -3);
  // A leading minus is accepted, but a space, a plus or a trailing sign is not. Failure gives
  // 2147483647, the largest 32-bit integer, which cannot be told from a real value of that size.
  for (const char* text : {"", "abc", "1a", " 1", "+1", "1-"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(StrToFloatOrMaxInt(QString::fromLatin1(text)), 2147483647.0);
  }
}

TEST_F(NumberDateTexts, CardinalsAndRounding) {
  EXPECT_EQ(StrToCardinalDef(QStringLiteral("4294967295"), 7), 4294967295u);
  EXPECT_EQ(StrToCardinalDef(QStringLiteral("4294967296"), 7), 7u);
  EXPECT_EQ(StrToCardinalDef(QStringLiteral("-1"), 7), 7u);
  // The default 7 answers numbers outside 0 to 4294967295, while text without a number gives 0.
  EXPECT_EQ(StrToCardinalDef(QStringLiteral("abc"), 7), 0u);
  EXPECT_EQ(CardinalToStr(4294967295u), QStringLiteral("4294967295"));

  // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN and values that do not fit an
  // int give 0 here, where TruncToInt throws.
  EXPECT_EQ(RoundToInt(2.5), 3);
  EXPECT_EQ(RoundToInt(-2.5), -3);
  EXPECT_EQ(RoundToInt(2.4999), 2);
  EXPECT_EQ(RoundToInt(3e9), 0);
  EXPECT_EQ(RoundToInt(-3e9), 0);
  EXPECT_EQ(RoundToInt(std::nan("")), 0);
  EXPECT_EQ(TruncToInt(-2.9), -2);
  // The fraction is cut before the range matters: the value is above the largest int, but its
  // whole part fits.
  EXPECT_EQ(TruncToInt(2147483647.9), 2147483647);
  EXPECT_THROW(TruncToInt(3e9), ERangeError);
  EXPECT_THROW(TruncToInt(std::nan("")), ERangeError);

  // The double nearest to 2.675 lies slightly below it, so rounding its exact value would give
  // 2.67. The expected 2.68 follows the decimal text.
  EXPECT_DOUBLE_EQ(RoundToDecimals(2.675, 2), 2.68);
  EXPECT_EQ(RoundToDecimals(-2.5, 0), -3);
  EXPECT_EQ(RoundToDecimals(1e300, 2), 1e300);
  // Twenty decimals are asked for and ten come back, so the count is capped.
  EXPECT_DOUBLE_EQ(RoundToDecimals(1.23456789012345, 20), 1.2345678901);
  EXPECT_EQ(FloatToDecimalText(1.5, 2), QStringLiteral("1,50"));
  EXPECT_EQ(FloatToDecimalText(-0.125, 2), QStringLiteral("-0,13"));
  EXPECT_EQ(FloatToDecimalText(7, 0), QStringLiteral("7"));
}

TEST_F(NumberDateTexts, DateTexts) {
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2023, 4), 30);
  // A month outside 1 to 12 still gets 31, so the result says nothing about whether the month is
  // valid.
  EXPECT_EQ(DaysInMonth(2023, 13), 31);

  struct Case {
    const char* in;
    const char* out;
  };
  // Two-digit years from 40 on fall in the 1900s and lower ones in the 2000s, a different split
  // from the one for identity codes, which lies at 31. Digits without separators work in sixes or
  // eights, so the seven of 0105202 fail.
  const Case cases[] = {
      {"1.5.24", "01.05.2024"},   {"1.5.40", "01.05.1940"},   {"1.5.39", "01.05.2039"},
      {"010524", "01.05.2024"},   {"01052024", "01.05.2024"}, {"31.4.2024", ""},
      {"1.5.1893", ""},           {"24.12", "24.12.2024"},    {"24.12.", "24.12.2024"},
      {"29.2.2023", ""},          {"0105202", ""},            {"", ""},
      {"1.5.-2024", ""},          {"x.5.2024", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(NormalizePvmText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
  }

  // The flag forgives missing leading zeros only. A two-digit year is refused with either value.
  EXPECT_FALSE(IsValidPvmText(QStringLiteral("1.5.2024"), false));
  EXPECT_TRUE(IsValidPvmText(QStringLiteral("1.5.2024"), true));
  EXPECT_TRUE(IsValidPvmText(QStringLiteral("01.05.2024"), false));
  EXPECT_FALSE(IsValidPvmText(QStringLiteral("01.05.24"), false));
  EXPECT_FALSE(IsValidPvmText(QStringLiteral("01.05.24"), true));
  EXPECT_FALSE(IsValidPvmText(QStringLiteral("01.05.2101"), false));
  EXPECT_FALSE(IsValidPvmText(QStringLiteral("30.02.2024"), false));

  EXPECT_EQ(PvmTextToDate(QStringLiteral("24.12.2024")), EncodeDate(2024, 12, 24));
  // Empty text means no date and gives 0, but a text that cannot be a date throws, so callers have
  // to deal with both.
  EXPECT_EQ(PvmTextToDate(QString()), 0);
  EXPECT_THROW(PvmTextToDate(QStringLiteral("31.4.2024")), EConvertError);
  EXPECT_THROW(PvmTextToDate(QStringLiteral("1.1.99999")), ERangeError);
  // The fraction is the time of day and is cut, not rounded, so 0.9 past 1 May stays 1 May. Zero
  // and below give an empty text, which mirrors the 0 for empty input.
  EXPECT_EQ(DateToPvmText(EncodeDate(2024, 5, 1) + 0.9), QStringLiteral("01.05.2024"));
  EXPECT_EQ(DateToPvmText(0), QString());
  EXPECT_EQ(DateToPvmText(-5), QString());

  EXPECT_EQ(PvmTextToIsoText(QStringLiteral("24.12.2024"), false, QString()), QStringLiteral("20241224"));
  EXPECT_EQ(PvmTextToIsoText(QStringLiteral("24.12.2024"), true, QStringLiteral("-")), QStringLiteral("2024-12-24"));
  EXPECT_EQ(PvmTextToIsoText(QStringLiteral("4.12.2024"), true, QStringLiteral("-")), QString());

  // The variables start at -1 so that a 0 afterwards must have come from the call. A bad part
  // becomes 0 by itself, and the other parts are still read.
  int d = -1, m = -1, y = -1;
  TParsingUtils::ParsePvmPalat(QStringLiteral("1x.5.2024"), d, m, y);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(m, 5);
  EXPECT_EQ(y, 2024);
  TParsingUtils::ParsePvmPalat(QStringLiteral(" 1.+5.2024"), d, m, y);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(m, 0);
  // With no third part the year comes from the fixed clock.
  TParsingUtils::ParsePvmPalat(QStringLiteral("3.4"), d, m, y);
  EXPECT_EQ(d, 3);
  EXPECT_EQ(m, 4);
  EXPECT_EQ(y, 2024);
}

TEST_F(NumberDateTexts, DatesWithTimes) {
  const TDateTime day = EncodeDate(2024, 5, 1);
  EXPECT_DOUBLE_EQ(PvmKloToDateTime(QStringLiteral("1.5.24"), QStringLiteral("9:30")), day + EncodeTime(9, 30, 0, 0));
  // Three digits without a separator count as minutes since midnight: 570 = 9 * 60 + 30.
  EXPECT_DOUBLE_EQ(PvmKloToDateTime(QStringLiteral("1.5.24"), QStringLiteral("570")), day + EncodeTime(9, 30, 0, 0));
  // Hours and minutes that are too large are held at 23 and 59 instead of failing.
  EXPECT_DOUBLE_EQ(PvmKloToDateTime(QStringLiteral("1.5.24"), QStringLiteral("30:75")), day + EncodeTime(23, 59, 0, 0));
  EXPECT_DOUBLE_EQ(PvmKloToDateTime(QStringLiteral("1.5.24"), QString()), day);
  // An unreadable date counts as day 0 and the time is still added, so only the half day remains.
  EXPECT_DOUBLE_EQ(PvmKloToDateTime(QStringLiteral("bad"), QStringLiteral("12:00")), 0.5);
  EXPECT_EQ(PvmKloToDateTime(QString(), QString()), 0);
  EXPECT_DOUBLE_EQ(PvmTuntiMinuuttiToDateTime(QStringLiteral("01.05.2024"), QStringLiteral("8"), QStringLiteral("15")),
                   day + EncodeTime(8, 15, 0, 0));

  struct Case {
    const char* text;
    int h, m, s;
  };
  const Case cases[] = {
      {"9:30", 9, 30, 0}, {"9.30", 9, 30, 0},  {"0930", 9, 30, 0},   {"9.30.15", 9, 30, 15},
      {"9:5", 9, 5, 0},   {"093015", 9, 30, 15}, {"23:59:59", 23, 59, 59},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(KloTextToTime(QString::fromLatin1(c.text)), EncodeTime(c.h, c.m, c.s, 0));
  }
  // The 0 for bad text is also the value of midnight, so a caller cannot tell them apart by the
  // result.
  for (const char* bad : {"25:00", "24:00", "12:60", "123456789", "", "ab:cd", "9"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(KloTextToTime(QString::fromLatin1(bad)), 0);
  }
  // The 59 seconds are dropped, not rounded: 9 * 60 + 30 = 570.
  EXPECT_EQ(TimeOfDayMinutes(day + EncodeTime(9, 30, 59, 0)), 570);
}

TEST_F(NumberDateTexts, IsoTexts) {
  EXPECT_DOUBLE_EQ(IsoTextToDateTime(QStringLiteral("2024-06-01T12:30:15")), EncodeDateTime(2024, 6, 1, 12, 30, 15, 0));
  EXPECT_DOUBLE_EQ(IsoTextToDateTime(QStringLiteral("2024-06-01T12:30:15.250")),
                   EncodeDateTime(2024, 6, 1, 12, 30, 15, 250));
  EXPECT_DOUBLE_EQ(IsoTextToDateTime(QStringLiteral("2024-06-01")), EncodeDate(2024, 6, 1));
  // A trailing Z is refused when reading, although DateTimeToIsoText writes one for UTC, so that
  // output does not read back through this helper.
  EXPECT_EQ(IsoTextToDateTime(QStringLiteral("2024-06-01T12:30:15Z")), 0);
  EXPECT_EQ(IsoTextToDateTime(QStringLiteral("garbage")), 0);
  EXPECT_EQ(IsoTextToDateTime(QString()), 0);

  const TDateTime noon = EncodeDateTime(2024, 6, 1, 12, 0, 0, 0);
  // The last argument asks for UTC: 12:00 less 180 minutes is 09:00. The middle one adds
  // milliseconds.
  EXPECT_EQ(DateTimeToIsoText(noon, false, true), QStringLiteral("2024-06-01T09:00:00Z"));
  EXPECT_EQ(DateTimeToIsoText(noon, false, false), QStringLiteral("2024-06-01T12:00:00+03:00"));
  EXPECT_EQ(DateTimeToIsoText(noon + EncodeTime(0, 0, 0, 7), true, false),
            QStringLiteral("2024-06-01T12:00:00.007+03:00"));
  // 330 minutes are 5 hours 30 minutes, and the minus sign stands once in front of both.
  SetUtcOffsetFunction([](TDateTime) { return -330; });
  EXPECT_EQ(DateTimeToIsoText(noon, false, false), QStringLiteral("2024-06-01T12:00:00-05:30"));
  // An offset of zero is written as Z even when local time is asked for.
  SetUtcOffsetFunction([](TDateTime) { return 0; });
  EXPECT_EQ(DateTimeToIsoText(noon, true, false), QStringLiteral("2024-06-01T12:00:00.000Z"));
}

TEST_F(NumberDateTexts, WeekdaysTodayAndClock) {
  EXPECT_EQ(IsoDayOfWeek(FToday), 3);                // Wednesday
  EXPECT_EQ(IsoDayOfWeek(EncodeDate(2024, 6, 16)), 7);  // Sunday
  // The day itself counts as a match, and the time of day is kept. From Wednesday to Monday is
  // five days, so 0.25 becomes 5.25.
  EXPECT_EQ(NextWeekday(FToday + 0.25, 3), FToday + 0.25);
  EXPECT_EQ(NextWeekday(FToday + 0.25, 1), FToday + 5.25);
  EXPECT_EQ(NextWeekday(FToday, 2), FToday + 6);

  EXPECT_EQ(ExpandTodayShortcut(QStringLiteral("t")), QStringLiteral("12.06.2024"));
  EXPECT_EQ(ExpandTodayShortcut(QStringLiteral("t-1")), QStringLiteral("11.06.2024"));
  // Spaces around the sign are allowed, and 20 days from 12 June run over the month end to 2 July.
  // T0 without a sign is refused, while text that does not start with T passes through unchanged.
  EXPECT_EQ(ExpandTodayShortcut(QStringLiteral("T + 20")), QStringLiteral("02.07.2024"));
  EXPECT_EQ(ExpandTodayShortcut(QStringLiteral("T0")), QString());
  EXPECT_EQ(ExpandTodayShortcut(QStringLiteral("TX")), QString());
  EXPECT_EQ(ExpandTodayShortcut(QStringLiteral("1.1.2024")), QStringLiteral("1.1.2024"));

  EXPECT_EQ(GetNow(), FToday + 0.5);
  // Three hours are 0.125 of a day, and 0.5 - 0.125 = 0.375.
  EXPECT_DOUBLE_EQ(GetNowUtc(), FToday + 0.375);
  EXPECT_EQ(DoubleClickMs(), 500);
}

TEST_F(NumberDateTexts, DurationsInMinutes) {
  struct Case {
    const char* text;
    // Four digits are normally read as hours and minutes, so 0930 is 570. With this flag they are
    // plain hours: 930 * 60 = 55800.
    bool noHhmm;
    int minutes;
  };
  // A bare number means hours. One digit after a comma counts as tens of minutes, so 1,5 is 60 +
  // 50 = 110 and not an hour and a half. Empty text gives -1, which keeps it apart from a duration
  // of 0.
  const Case cases[] = {
      {"1:30", false, 90}, {"1.30", false, 90}, {"1h30", false, 90},   {"1,3", false, 90},
      {"1,30", false, 90}, {"1,5", false, 110}, {"90m", false, 90},    {"2", false, 120},
      {"0930", false, 570}, {"0930", true, 55800}, {"1h", false, 60}, {"", false, -1},
      {" 2 ", false, 120}, {"1t15", false, 75}, {"30 min", false, 30}, {"1 h 30 min", false, 90},
      {"2 h 5 min", false, 125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TimeTextToMinutes(QString::fromLatin1(c.text), c.noHhmm), c.minutes);
  }
  // The two decimals hold minutes, not a fraction of an hour, so 1.30 is 60 + 30. The sign covers
  // both parts.
  EXPECT_EQ(HourMinFloatToMinutes(1.30), 90);
  EXPECT_EQ(HourMinFloatToMinutes(-1.30), -90);
  EXPECT_EQ(HourMinFloatToMinutes(0), 0);
  EXPECT_DOUBLE_EQ(MinutesToHourMinFloat(90), 1.30);
  EXPECT_DOUBLE_EQ(MinutesToHourMinFloat(-90), -1.30);
  EXPECT_EQ(MinutesToHourMinFloat(0), 0);
}

TEST_F(NumberDateTexts, DurationTexts) {
  const QString colon = QStringLiteral(":");
  // Zero is left blank unless the last argument asks for it.
  EXPECT_EQ(MinutesToText(0, colon, false), QString());
  EXPECT_EQ(MinutesToText(0, colon, true), QStringLiteral("00:00"));
  EXPECT_EQ(MinutesToText(90, colon, false), QStringLiteral("01:30"));
  EXPECT_EQ(MinutesToText(-90, colon, false), QStringLiteral("-01:30"));
  // An empty separator switches to unit words; a part that is zero is then left out.
  EXPECT_EQ(MinutesToText(90, QString(), false), QStringLiteral("1 h 30 min"));
  EXPECT_EQ(MinutesToText(45, QString(), false), QStringLiteral("45 min"));
  EXPECT_EQ(MinutesToText(120, QString(), false), QStringLiteral("2 h"));
  EXPECT_EQ(MinutesToText(-75, QString(), false), QStringLiteral("-1 h 15 min"));
  EXPECT_EQ(MinutesToText(-45, QString(), false), QStringLiteral("-45 min"));

  // These are true decimal hours: 90 / 60 = 1.50, and 5 / 60 = 0.083 is rounded to 0.08.
  EXPECT_EQ(MinutesToDecimalHoursText(90, false), QStringLiteral("01,50"));
  EXPECT_EQ(MinutesToDecimalHoursText(5, false), QStringLiteral("00,08"));
  EXPECT_EQ(MinutesToDecimalHoursText(-90, false), QStringLiteral("-01,50"));
  EXPECT_EQ(MinutesToDecimalHoursText(0, false), QString());
  EXPECT_EQ(MinutesToDecimalHoursText(0, true), QStringLiteral("00,00"));

  // The second argument picks the unit letter, t for 1 and h for 3. The third decides how the
  // digits after the comma are read: off, 1,30 is 1 h 30 min; on, 1,5 is 1.5 * 60 = 90 minutes.
  EXPECT_EQ(HoursToDurationText(QStringLiteral("1,30"), 1, false, 0), QStringLiteral("1 t 30 min"));
  EXPECT_EQ(HoursToDurationText(QStringLiteral("1,30"), 3, false, 0), QStringLiteral("1 h 30 min"));
  EXPECT_EQ(HoursToDurationText(QStringLiteral("1,5"), 1, true, 0), QStringLiteral("1 t 30 min"));
  EXPECT_EQ(HoursToDurationText(QStringLiteral("0,45"), 1, false, 0), QStringLiteral("45 min"));
  EXPECT_EQ(HoursToDurationText(QStringLiteral("1,30"), 1, false, 3), QStringLiteral("90 min"));
  EXPECT_EQ(HoursToDurationText(QStringLiteral("2"), 1, false, 0), QStringLiteral("2 t"));
  // 75 minutes are more than an hour, so one hour is carried over and 15 minutes remain.
  EXPECT_EQ(HoursToDurationText(QStringLiteral("0,75"), 1, false, 0), QStringLiteral("1 t 15 min"));
  EXPECT_EQ(HoursToDurationText(QStringLiteral("x"), 1, false, 0), QString());

  struct Case {
    const char* text;
    bool decimal;
    int mode;
    const char* out;
  };
  // With the decimal flag off the result is hours, a point and two digits of minutes; with it on
  // it is decimal hours to three places, so 5 min gives 5 / 60 = 0.083. In 1,75 the extra minutes
  // carry over to 2.15, while 90 min stays 0.90.
  const Case cases[] = {
      {"1 h 30 min", false, 0, "1.30"}, {"1t30", false, 0, "1.30"},   {"1,30", false, 0, "1.30"},
      {"1,30", true, 0, "1.500"},       {"5 min", true, 0, "0.083"},  {"90 min", false, 0, "0.90"},
      {"90 min", true, 0, "1.500"},     {"2", false, 0, "2"},         {"1.5", false, 0, "1.05"},
      {"1,75", false, 0, "2.15"},       {"90", false, 3, "90"},       {"1,30", false, 3, "30"},
      {"90 min", true, 3, "1,500"},     {"", false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DurationTextToHoursText(QString::fromUtf8(c.text), c.decimal, c.mode), QString::fromLatin1(c.out));
  }
  // 0.90 reads back as 0 hours and 90 minutes, so leaving out the carry loses nothing.
  EXPECT_EQ(TimeTextToMinutes(DurationTextToHoursText(QStringLiteral("90 min"), false, 0), false), 90);
}

TEST_F(NumberDateTexts, YesAndNoWords) {
  for (const char* yes : {"kyllä", "KYLLä", "Ja", "YES", "1", "true"}) {
    SCOPED_TRACE(yes);
    EXPECT_TRUE(IsYesText(QString::fromUtf8(yes)));
    EXPECT_FALSE(IsNoText(QString::fromUtf8(yes)));
  }
  // Upper and lower case are matched for ASCII letters only: KYLLä passes, but a capital Ä does
  // not match ä.
  EXPECT_FALSE(IsYesText(QStringLiteral("KYLLÄ")));
  for (const char* no : {"ei", "Nej", "NO", "0", "False"}) {
    SCOPED_TRACE(no);
    EXPECT_TRUE(IsNoText(QString::fromLatin1(no)));
  }
  EXPECT_FALSE(IsYesText(QStringLiteral(" yes")));
  // The default answers empty text only, so x is false even though the default is true.
  EXPECT_TRUE(IsYesTextDef(QString(), true));
  EXPECT_FALSE(IsYesTextDef(QStringLiteral("x"), true));
  // The raw variant takes single-byte text, where E4 is ä in Latin-1.
  EXPECT_TRUE(RawIsYesText(QByteArray("kyll\xE4")));
  EXPECT_FALSE(RawIsYesTextDef(QByteArray(), false));
  EXPECT_EQ(NoWord(1), QStringLiteral("Ei"));
  EXPECT_EQ(NoWord(2), QStringLiteral("Nej"));
  EXPECT_EQ(NoWord(3), QStringLiteral("No"));
  EXPECT_EQ(NoWord(4), QStringLiteral("Nicht"));
  // A number without a word of its own falls back to Ei, the word for 1.
  EXPECT_EQ(NoWord(9), QStringLiteral("Ei"));
}

}  // namespace
