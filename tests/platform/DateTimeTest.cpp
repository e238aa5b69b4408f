#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include <cmath>

#include "support/TestSupport.h"

namespace {

class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed "now": Saturday 15.6.2024 13:05:09.007.
    SetNowFunction([] { return EncodeDateTime(2024, 6, 15, 13, 5, 9, 7); });
  }
  void TearDown() override {
    ResetNowFunction();
    ResetUtcOffsetFunction();
  }
  TFormatSettingsGuard FGuard;
};

TEST_F(DateTimeTest, EncodesDatesAcrossTheEpochAndLeapYears) {
  struct Case {
    int year, month, day;
    double value;
  };
  const Case cases[] = {
      {1899, 12, 30, 0},     {1899, 12, 31, 1},     {1899, 12, 29, -1},
      {1900, 1, 1, 2},       {1900, 3, 1, 61},      {1800, 1, 1, -36522},
      {2000, 2, 29, 36585},  {2000, 3, 1, 36586},   {2024, 6, 15, 45458},
      {1, 1, 1, -693593},    {9999, 12, 31, 2958465}, {1970, 1, 1, UnixDateDelta},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1.%2.%3").arg(c.day).arg(c.month).arg(c.year).toStdString());
    EXPECT_DOUBLE_EQ(EncodeDate(c.year, c.month, c.day), c.value);
    int y, m, d;
    DecodeDate(c.value, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
  }
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(DaysInAMonth(1900, 2), 28);
  EXPECT_EQ(DaysInAMonth(2000, 2), 29);
  EXPECT_EQ(DaysInAMonth(2024, 4), 30);
  EXPECT_EQ(DaysInMonth(EncodeDate(2024, 2, 10)), 29);

  const int invalid[][3] = {{1900, 2, 29}, {2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1},
                            {2024, 0, 1},  {2024, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
  for (const auto& d : invalid) {
    SCOPED_TRACE(QStringLiteral("%1.%2.%3").arg(d[2]).arg(d[1]).arg(d[0]).toStdString());
    TDateTime v = 123;
    EXPECT_FALSE(TryEncodeDate(d[0], d[1], d[2], v));
    EXPECT_EQ(v, 123);
    try {
      EncodeDate(d[0], d[1], d[2]);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Invalid argument to date encode");
    }
  }
}

TEST_F(DateTimeTest, TimesBeforeTheEpochCountAwayFromZero) {
  // 29.12.1899 06:00 is -1.25: the day is the whole part, the time the
  // fraction's absolute value.
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
  EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 30, 18, 0, 0, 0), 0.75);
  int y, m, d, h, n, s, z;
  DecodeDateTime(-1.25, y, m, d, h, n, s, z);
  EXPECT_EQ(QList<int>({y, m, d, h, n, s, z}), QList<int>({1899, 12, 29, 6, 0, 0, 0}));
  DecodeDateTime(-0.5, y, m, d, h, n, s, z);
  EXPECT_EQ(QList<int>({y, m, d, h}), QList<int>({1899, 12, 30, 12}));
  EXPECT_EQ(FormatDateTime("dd.mm.yyyy hh:nn", -36522.75), "01.01.1800 18:00");
  // Values outside the calendar decode to zeros instead of garbage.
  for (double bad : {-700000.0, 3e6, std::nan(""), 1e300}) {
    DecodeDate(bad, y, m, d);
    EXPECT_EQ(QList<int>({y, m, d}), QList<int>({0, 0, 0}));
  }
}

TEST_F(DateTimeTest, EncodesAndDecodesTimes) {
  EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_DOUBLE_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  int h, n, s, z;
  DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, z);
  EXPECT_EQ(QList<int>({h, n, s, z}), QList<int>({23, 59, 59, 999}));
  DecodeTime(45458 + EncodeTime(13, 5, 9, 7), h, n, s, z);
  EXPECT_EQ(QList<int>({h, n, s, z}), QList<int>({13, 5, 9, 7}));
  // A time that rounds up to midnight is the next day, not 24:00.
  int y, m, d;
  DecodeDateTime(1.0 - 1e-10, y, m, d, h, n, s, z);
  EXPECT_EQ(QList<int>({y, m, d, h, n}), QList<int>({1899, 12, 31, 0, 0}));

  const int invalid[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
  for (const auto& t : invalid) {
    TDateTime v = 7;
    EXPECT_FALSE(TryEncodeTime(t[0], t[1], t[2], t[3], v));
    EXPECT_EQ(v, 7);
    try {
      EncodeTime(t[0], t[1], t[2], t[3]);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Invalid argument to time encode");
    }
  }
}

TEST_F(DateTimeTest, WeekdaysAndMonthArithmetic) {
  EXPECT_EQ(DayOfWeek(0), 7);  // 30.12.1899 was a Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 6, 16)), 1);
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 6, 17) + 0.9), 2);
  EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);
  EXPECT_EQ(DayOfTheWeek(EncodeDate(2024, 6, 17)), 1);
  EXPECT_EQ(DayOfTheWeek(EncodeDate(2024, 6, 16)), 7);

  struct Case {
    TDateTime from;
    int months;
    TDateTime to;
  };
  const Case cases[] = {
      {EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)},
      {EncodeDate(2023, 1, 31), 1, EncodeDate(2023, 2, 28)},
      {EncodeDate(2024, 3, 31), -1, EncodeDate(2024, 2, 29)},
      {EncodeDate(2024, 11, 15), 3, EncodeDate(2025, 2, 15)},
      {EncodeDate(2024, 1, 15), -13, EncodeDate(2022, 12, 15)},
      {EncodeDateTime(2024, 5, 31, 10, 30, 0, 0), 1, EncodeDateTime(2024, 6, 30, 10, 30, 0, 0)},
      {EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1, EncodeDateTime(1899, 11, 29, 6, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatDateTime("dd.mm.yyyy hh:nn", c.from).toStdString());
    EXPECT_DOUBLE_EQ(IncMonth(c.from, c.months), c.to);
  }
  EXPECT_DOUBLE_EQ(IncYear(EncodeDate(2024, 2, 29)), EncodeDate(2025, 2, 28));
  EXPECT_DOUBLE_EQ(IncDay(EncodeDate(2024, 2, 28), 2), EncodeDate(2024, 3, 1));
  const TDateTime v = EncodeDateTime(2024, 6, 15, 18, 0, 0, 0);
  EXPECT_DOUBLE_EQ(DateOf(v), EncodeDate(2024, 6, 15));
  EXPECT_DOUBLE_EQ(TimeOf(v), 0.75);
  EXPECT_EQ(YearOf(v), 2024);
  EXPECT_EQ(MonthOf(v), 6);
  EXPECT_EQ(DayOf(v), 15);
}

TEST_F(DateTimeTest, TheClockIsReplaceable) {
  EXPECT_DOUBLE_EQ(Now(), EncodeDateTime(2024, 6, 15, 13, 5, 9, 7));
  EXPECT_DOUBLE_EQ(Date(), EncodeDate(2024, 6, 15));
  EXPECT_NEAR(Time(), EncodeTime(13, 5, 9, 7), 1e-9);
  SetUtcOffsetFunction([](TDateTime) { return 180; });
  EXPECT_EQ(UtcOffsetMinutes(), 180);

  ResetNowFunction();
  ResetUtcOffsetFunction();
  const TDateTime before = QDateTimeToDateTime(QDateTime::currentDateTime());
  const TDateTime now = Now();
  EXPECT_NEAR(now, before, 1.0 / SecsPerDay);
  EXPECT_EQ(UtcOffsetMinutes(), QDateTime::currentDateTime().offsetFromUtc() / 60);
}

TEST_F(DateTimeTest, QtConversionsRoundTrip) {
  const QDateTime qdt(QDate(2024, 6, 15), QTime(13, 5, 9, 7));
  const TDateTime v = QDateTimeToDateTime(qdt);
  EXPECT_DOUBLE_EQ(v, EncodeDateTime(2024, 6, 15, 13, 5, 9, 7));
  EXPECT_EQ(DateTimeToQDateTime(v), qdt);
  EXPECT_EQ(DateTimeToQDate(-1.25), QDate(1899, 12, 29));
  EXPECT_DOUBLE_EQ(QDateToDateTime(QDate(1899, 12, 29)), -1);
  EXPECT_DOUBLE_EQ(QDateToDateTime(QDate()), 0);
}

TEST_F(DateTimeTest, FormatDateTimePatterns) {
  const TDateTime v = EncodeDateTime(2024, 6, 5, 9, 7, 3, 45);
  const TDateTime afternoon = EncodeDateTime(2024, 6, 5, 15, 30, 0, 0);
  struct Case {
    const char* pattern;
    TDateTime value;
    const char* expected;
  };
  const Case cases[] = {
      {"yyyy-mm-dd\"T\"hh\":\"nn\":\"ss\".\"zzz", v, "2024-06-05T09:07:03.045"},
      {"ddmmyyhhnnss", v, "050624090703"},
      {"d.m.yyyy", v, "5.6.2024"},
      {"dd/mm/yy", v, "05.06.24"},
      {"h:n:s.z", v, "9:7:3.45"},
      {"hh:mm", v, "09:07"},            // m after h is minutes
      {"hh:mm dd.mm", v, "09:07 05.06"},
      {"d mmm mmmm", v, "5 kesä kesäkuu"},
      {"ddd dddd", v, "ke keskiviikko"},
      {"ddddd", v, "05.06.2024"},
      {"dddddd", v, "keskiviikko 5. kesäkuu 2024"},
      {"t|tt", v, "09:07|09:07:03"},
      {"c", v, "05.06.2024 09:07:03"},
      {"c", EncodeDate(2024, 6, 5), "05.06.2024"},
      {"", EncodeDate(2024, 6, 5), "05.06.2024"},
      {"h:nn am/pm", afternoon, "3:30 pm"},
      {"hh:nn AM/PM", v, "09:07 AM"},
      {"h a/p", afternoon, "3 p"},
      {"h ampm", afternoon, "3 ip."},
      {"h:nn", afternoon, "15:30"},
      {"'klo' hh.nn", afternoon, "klo 15.30"},
      {"\"yyyy\" yyyy", v, "yyyy 2024"},
      {"yyyy-mm-dd", EncodeDate(1, 1, 1), "0001-01-01"},
      {"x_yyyy", v, "x_2024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected));
  }
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", v, TFormatSettings::Invariant()), "05/06/2024 09:07");
  EXPECT_EQ(DateToStr(v), "05.06.2024");
  EXPECT_EQ(TimeToStr(v), "09:07:03");
  EXPECT_EQ(DateTimeToStr(v), "05.06.2024 09:07:03");
}

TEST_F(DateTimeTest, ParsesDatesInTheShortDateFormatsOrder) {
  struct Case {
    const char* text;
    bool ok;
    TDateTime value;
  };
  const Case cases[] = {
      {"24.12.2024", true, EncodeDate(2024, 12, 24)},
      {"1.5.2024", true, EncodeDate(2024, 5, 1)},
      {" 1 . 5 . 2024 ", true, EncodeDate(2024, 5, 1)},
      {"24.12", true, EncodeDate(2024, 12, 24)},  // this year
      {"1.5.24", true, EncodeDate(2024, 5, 1)},
      {"1.5.73", true, EncodeDate(2073, 5, 1)},   // the window: 1974..2073
      {"1.5.74", true, EncodeDate(1974, 5, 1)},
      {"29.2.2023", false, 0},
      {"24.12.2024x", false, 0},
      {"24/12/2024", false, 0},
      {"24122024", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TDateTime v = -5;
    EXPECT_EQ(TryStrToDate(QString::fromUtf8(c.text), v), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value);
    }
  }
  try {
    StrToDate("31.4.2024");
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'31.4.2024' is not a valid date");
  }
  EXPECT_DOUBLE_EQ(StrToDate("12/24/2024", TFormatSettings::Invariant()), EncodeDate(2024, 12, 24));
}

TEST_F(DateTimeTest, ParsesTimesAndDateTimes) {
  EXPECT_NEAR(StrToTime("9:30"), EncodeTime(9, 30, 0, 0), 1e-12);
  EXPECT_NEAR(StrToTime("23:59:58"), EncodeTime(23, 59, 58, 0), 1e-12);
  EXPECT_NEAR(StrToTime("1:02:03,5"), EncodeTime(1, 2, 3, 5), 1e-12);
  EXPECT_NEAR(StrToTime("3:15 PM"), EncodeTime(15, 15, 0, 0), 1e-12);
  EXPECT_NEAR(StrToTime("12:00 am"), 0, 1e-12);
  TDateTime v;
  EXPECT_FALSE(TryStrToTime("24:00", v));
  EXPECT_FALSE(TryStrToTime("9.30", v));
  EXPECT_FALSE(TryStrToTime("13:00 PM", v));
  EXPECT_THROW(StrToTime("x"), EConvertError);

  EXPECT_DOUBLE_EQ(StrToDateTime("15.6.2024 13:05"), EncodeDateTime(2024, 6, 15, 13, 5, 0, 0));
  EXPECT_DOUBLE_EQ(StrToDateTime("15.6.2024"), EncodeDate(2024, 6, 15));
  EXPECT_DOUBLE_EQ(StrToDateTime("29.12.1899 06:00"), -1.25);
  EXPECT_NEAR(StrToDateTime("6:00"), 0.25, 1e-12);
  try {
    StrToDateTime("15.6.2024 25:00");
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'15.6.2024 25:00' is not a valid date and time");
  }

  // ISO 8601 texts read through settings of their own, "T" as a blank.
  TFormatSettings iso = TFormatSettings::Create();
  iso.DateSeparator = QLatin1Char('-');
  iso.TimeSeparator = QLatin1Char(':');
  iso.DecimalSeparator = QLatin1Char('.');
  iso.ShortDateFormat = QStringLiteral("yyyy-mm-ddThh:nn:ss.zzz");
  iso.ShortTimeFormat = iso.ShortDateFormat;
  EXPECT_DOUBLE_EQ(StrToDateTime("2024-06-01 12:34:56.789", iso),
                   EncodeDateTime(2024, 6, 1, 12, 34, 56, 789));
  EXPECT_DOUBLE_EQ(StrToDateTime("2024-06-01", iso), EncodeDate(2024, 6, 1));
  EXPECT_FALSE(TryStrToDateTime("2024-06-01 12:34:56Z", v, iso));
}

}  // namespace
