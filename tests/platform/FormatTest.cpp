/*
 * Checks text formatting and number parsing against fixed results, mostly through tables of input
 * and expected output that a loop walks row by row. SCOPED_TRACE names the row in a failure, and
 * the EXPECT checks let the remaining rows run. Results depend on the program-wide settings from
 * FormatSettings(), which some tests change, so each test has to begin from the Finnish defaults:
 * decimal comma, spaced thousands. Passing TFormatSettings::Invariant() to a call gives the point
 * and comma style without touching those defaults.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/TestSupport.h"

namespace {

class FormatTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so this guard is constructed before the
  // body and destroyed after it, even when a check has failed.
  TFormatSettingsGuard FGuard;
};

// The C++ type of each literal in args decides which kind of argument Format sees: 1 is an
// integer, 1.0 a floating-point number, "a" a string. Adding or dropping ".0" in a row therefore
// changes what it tests.
struct FormatCase {
  const char* pattern;
  TVarRecs args;
  const char* expected;
};

TEST_F(FormatTest, FormatsEverySpecifierWithFinnishSettings) {
  // Argument width matters: -1 under %x gives 8 digits as an int and 16 as an int64_t. An explicit
  // index also moves the position for what follows: in "%1:s %0:s %s" the last %s comes after
  // index 0, so it takes index 1 and the result is "b a b". A star takes its number from the list
  // ahead of the value, so {4, 7} prints 7 in width 4. A negative value that rounds to zero loses
  // its sign, as -0.001 does under %.2f.
  const FormatCase cases[] = {
      {"%s ja %s", {"a", QStringLiteral("ö")}, "a ja ö"},
      {"%d", {42}, "42"},
      {"%d", {-7}, "-7"},
      {"%5d|%-5d|", {42, 42}, "   42|42   |"},
      {"%.3d", {-5}, "-005"},
      {"%d", {int64_t{1} << 40}, "1099511627776"},
      {"%u", {-1}, "4294967295"},
      {"%u", {5u}, "5"},
      {"%x", {255}, "FF"},
      {"%.4x", {255}, "00FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%x", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {"%X", {0xABC}, "ABC"},
      {"%f", {1.5}, "1,50"},
      {"%.2f", {2.675}, "2,67"},  // 2.67499999999999982 in binary
      {"%.1f", {0.25}, "0,3"},    // halves away from zero
      {"%.0f", {2.5}, "3"},
      {"%.2f", {-0.001}, "0,00"},
      {"%.3f", {-1.0625}, "-1,063"},
      {"%8.2f|", {3.14159}, "    3,14|"},
      {"%-8.1f|", {3.14159}, "3,1     |"},
      {"%e", {1.5}, "1,50000000000000E+000"},
      {"%.3e", {-12345.678}, "-1,23E+004"},
      {"%g", {0.5}, "0,5"},
      {"%g", {100.0}, "100"},
      {"%.3g", {1234.5}, "1,23E003"},
      {"%n", {1234567.891}, "1 234 567,89"},
      {"%.0n", {999.5}, "1 000"},
      {"%m", {1234.5}, "1 234,50 €"},
      {"%m", {-3.0}, "-3,00 €"},
      {"%.2s", {"abcdef"}, "ab"},
      {"%-4s|", {"ab"}, "ab  |"},
      {"%4s|", {"ab"}, "  ab|"},
      {"%s", {QChar(u'x')}, "x"},
      {"%s", {'y'}, "y"},
      {"%s", {QByteArray("\xe4")}, "ä"},
      {"%s|%s", {QLatin1String("l1"), QStringView(u"sv")}, "l1|sv"},
      {"100%%", {}, "100%"},
      {"%1:s %0:s %s", {"a", "b"}, "b a b"},
      {"%d %d %0:d %d", {10, 20}, "10 20 10 20"},
      {"%*d|", {4, 7}, "   7|"},
      {"%-*d|", {4, 7}, "7   |"},
      {"%.*f", {3, 1.0}, "1,000"},
      {"%*.*f|", {6, 1, 2.25}, "   2,3|"},
      {"%p", {static_cast<const void*>(nullptr)}, "0000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    // Patterns and expected texts hold characters such as "ö" and "€", so both are decoded as
    // UTF-8 before the comparison.
    EXPECT_EQ(Format(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected));
  }
}

TEST_F(FormatTest, ExplicitSettingsWinOverTheProgramWide) {
  const TFormatSettings invariant = TFormatSettings::Invariant();
  EXPECT_EQ(Format("%.2f %n", {1.5, 1234.5}, invariant), "1.50 1,234.50");
  // The change goes straight into the shared settings, so the next Format call without a settings
  // argument writes a point.
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  EXPECT_EQ(Format("%.1f", {1.25}), "1.3");
}

struct ErrorCase {
  const char* pattern;
  TVarRecs args;
  const char* message;
};

TEST_F(FormatTest, MismatchesAndMissingArgumentsRaiseConvertError) {
  // Two messages are told apart: a wrong type or malformed specifier is "invalid or incompatible",
  // while running out of arguments is "No argument". With two arguments the valid indexes are 0
  // and 1, so "%2:d" belongs to the second kind. Nothing is converted to make it fit: %f refuses
  // the integer 1, and %d refuses both 1.5 and false. The message quotes the pattern from its
  // start, not just the failing specifier.
  const ErrorCase cases[] = {
      {"%d", {"abc"}, "Format '%d' invalid or incompatible with argument"},
      {"%d", {1.5}, "Format '%d' invalid or incompatible with argument"},
      {"%f", {1}, "Format '%f' invalid or incompatible with argument"},
      {"%s", {42}, "Format '%s' invalid or incompatible with argument"},
      {"%s", {true}, "Format '%s' invalid or incompatible with argument"},
      {"%d", {false}, "Format '%d' invalid or incompatible with argument"},
      {"%p", {1}, "Format '%p' invalid or incompatible with argument"},
      {"%k", {1}, "Format '%k' invalid or incompatible with argument"},
      {"abc %", {1}, "Format 'abc %' invalid or incompatible with argument"},
      {"%*d", {"x", 1}, "Format '%*d' invalid or incompatible with argument"},
      {"%s %d", {"a"}, "No argument for format '%s %d'"},
      {"%d", {}, "No argument for format '%d'"},
      {"%2:d", {1, 2}, "No argument for format '%2:d'"},
      // The message quotes at most 31 characters of the pattern.
      {"0123456789012345678901234567890123456789 %d", {"x"},
       "Format '0123456789012345678901234567890' invalid or incompatible with argument"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    try {
      Format(QString::fromUtf8(c.pattern), c.args);
      // Reached only if Format returns normally. The try block is used instead of EXPECT_THROW
      // because the message text is compared too.
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
  }
}

TEST_F(FormatTest, IntegerConversions) {
  EXPECT_EQ(IntToStr(-12), "-12");
  EXPECT_EQ(IntToStr(int64_t{9223372036854775807}), "9223372036854775807");
  // 4000000000 is above the int maximum of 2147483647, so it prints correctly only if it is
  // handled as unsigned.
  EXPECT_EQ(IntToStr(4000000000u), "4000000000");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  // The second argument is a minimum number of digits: 0x12345 keeps all five although two are
  // asked for.
  EXPECT_EQ(IntToHex(0x12345, 2), "12345");
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
  EXPECT_EQ(IntToHex(int64_t{-2}, 4), "FFFFFFFFFFFFFFFE");

  struct ParseCase {
    const char* text;
    bool ok;
    int value;
  };
  // Leading blanks are accepted, trailing ones refused. Hexadecimal may fill all 32 bits, so
  // "$FFFFFFFF" reads as -1 and "$100000000" fails, whereas decimal must stay in the signed range
  // and "2147483648" fails.
  const ParseCase cases[] = {
      {"123", true, 123},        {"  -45", true, -45},     {"+7", true, 7},
      {"$FF", true, 255},        {"0x1f", true, 31},       {"-$10", true, -16},
      {"$FFFFFFFF", true, -1},   {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},  {"", false, 0},           {" ", false, 0},
      {"12 ", false, 0},         {"1.5", false, 0},        {"abc", false, 0},
      {"-", false, 0},           {"$", false, 0},          {"$100000000", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // No row has -999 as its value, so finding it afterwards shows that a failed parse left the
    // output variable alone.
    int v = -999;
    EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.text), v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
      EXPECT_EQ(StrToInt(QString::fromUtf8(c.text)), c.value);
    } else {
      EXPECT_EQ(v, -999);
      EXPECT_EQ(StrToIntDef(QString::fromUtf8(c.text), 17), 17);
      try {
        StrToInt(QString::fromUtf8(c.text));
        ADD_FAILURE() << "no exception";
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(c.text)));
      }
    }
  }
  EXPECT_EQ(StrToInt64("9223372036854775807"), int64_t{9223372036854775807});
  // As with 32 bits, hexadecimal may use the sign bit, while the decimal 9223372036854775808 on
  // the next line is one past the maximum and throws.
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(StrToInt64Def("x", 5), 5);
}

TEST_F(FormatTest, FloatToStrUsesFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  // Rounding to fifteen digits hides binary noise: 0.1 + 0.2 is 0.30000000000000004 and prints
  // "0,3". The rows also fix where the exponent form starts: 999999999999999 and 0.0001 are still
  // written plainly, 1e15 and 0.00001 are not.
  const Case cases[] = {
      {0, "0"},
      {1.5, "1,5"},
      {-0.1, "-0,1"},
      {0.1 + 0.2, "0,3"},
      {1.0 / 3.0, "0,333333333333333"},
      {123456789012345678.0, "1,23456789012346E17"},
      {1e15, "1E15"},
      {999999999999999.0, "999999999999999"},
      {0.0001, "0,0001"},
      {0.00001, "1E-5"},
      {2.5e-10, "2,5E-10"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.expected));
  }
  EXPECT_EQ(FloatToStr(1.5, TFormatSettings::Invariant()), "1.5");
  // Here 6 is the number of significant digits and 2 the number of decimals, giving "1234,57". In
  // the exponent form below, 3 is again the significant digits, but 2 is the digits of the
  // exponent.
  EXPECT_EQ(FloatToStrF(1234.5678, ffFixed, 6, 2), "1234,57");
  EXPECT_EQ(FloatToStrF(1234.5678, ffNumber, 15, 1), "1 234,6");
  EXPECT_EQ(FloatToStrF(1234.5678, ffExponent, 3, 2), "1,23E+03");
}

TEST_F(FormatTest, FormatFloatPatterns) {
  struct Case {
    const char* pattern;
    double value;
    const char* expected;
  };
  // Semicolons separate the sections for positive, negative and zero values. The zero section is
  // chosen after rounding, so 0.001 under two decimals gives "nolla". A negative section writes
  // its own sign or brackets; without one a minus is put in front, as in "-00042". "E+" writes the
  // exponent's sign even when positive, "E-" only when negative. Rounding may add a digit: 99.96
  // under "0.0" becomes "100,0".
  const Case cases[] = {
      {"0.##", 1.5, "1,5"},
      {"0.##", 1.0, "1"},
      {"0.##", 1.005, "1"},  // 1.00499999999999989 in binary
      {"0.##", 0.125, "0,13"},
      {"0.00", 2.675, "2,67"},
      {"0.0", 0.25, "0,3"},
      {"0.0", -0.25, "-0,3"},
      {"0", 0.5, "1"},
      {"0", 1.5, "2"},
      {"0", 2.5, "3"},
      {"0", -0.4, "0"},
      {"#,##0.00", 1234567.891, "1 234 567,89"},
      {"#,##0.00", 12.5, "12,50"},
      {"#,##0.00", -1234.5, "-1 234,50"},
      {"#,##0", 999999.5, "1 000 000"},
      {"000", 7, "007"},
      {"#", 0, ""},
      {"#.##", 0.5, ",5"},
      {"0.0#", 2, "2,0"},
      {"00.000", 3.14159, "03,142"},
      {"0.00E+00", 1234.5, "1,23E+03"},
      {"0.00E+00", 0.0012345, "1,23E-03"},
      {"0.0E-0", 1234.5, "1,2E3"},
      {"0.0e+000", -0.5, "-5,0e-001"},
      {"0.00;(0.00)", -5.5, "(5,50)"},
      {"0.00;(0.00);\"nolla\"", 0, "nolla"},
      {"0.00;(0.00);\"nolla\"", 0.001, "nolla"},
      {"0.0;-0.0;zero", -1.25, "-1,3"},
      {"\"€ \"0.00", 3.5, "€ 3,50"},
      {"0' kpl'", 12, "12 kpl"},
      {"#,##0.00 \"€\"", 1500, "1 500,00 €"},
      {"", 1.5, "1,5"},
      {"0.00", -0.001, "0,00"},
      {"#,##0.00", 0.5, "0,50"},
      {"0.###", 1234.56789, "1234,568"},
      {"#,##0.###", 1234567, "1 234 567"},
      {"00000", -42, "-00042"},
      {"0.00E+00", 0, "0,00E+00"},
      {"0.0", 99.96, "100,0"},
  };
  for (const auto& c : cases) {
    // Patterns repeat in the table, so the value is added to the trace to identify the row.
    SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected));
  }
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, TFormatSettings::Invariant()), "1,234.50");
}

TEST_F(FormatTest, StrToFloatReadsTheSettingsDecimalSeparator) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Unlike the integer parser, this one accepts blanks on both sides. Thousand separators are
  // refused, and "1e999", too large for a double, fails instead of giving infinity.
  const Case cases[] = {
      {"1,5", true, 1.5},     {" -2,25 ", true, -2.25}, {"3", true, 3},
      {",5", true, 0.5},      {"1,", true, 1},          {"1E3", true, 1000},
      {"1,5e-2", true, 0.015}, {"+4", true, 4},
      {"1.5", false, 0},      {"1 234,5", false, 0},    {"", false, 0},
      {",", false, 0},        {"1E", false, 0},         {"abc", false, 0},
      {"1e999", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double v = -1;
    EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.text), v), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value);
    }
  }
  EXPECT_DOUBLE_EQ(StrToFloat("1.5", TFormatSettings::Invariant()), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloatDef("x", 9.5), 9.5);
  try {
    // The same text parsed with the invariant settings above; it fails here because the
    // program-wide separator is a comma.
    StrToFloat("1.5");
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'1.5' is not a valid floating point value");
  }
}

TEST_F(FormatTest, RoundTakesHalvesToEvenAndTruncCutsTowardZero) {
  struct Case {
    double value;
    int64_t round;
    int64_t trunc;
  };
  // Halves go to the even neighbour here, so 2.5 rounds to 2, while Format and FormatFloat turn
  // 2.5 into "3". At 1e15 a double still holds the .5 exactly, so that row is a true half as well.
  const Case cases[] = {
      {0.5, 0, 0},   {1.5, 2, 1},   {2.5, 2, 2},    {-2.5, -2, -2}, {-0.5, 0, 0},
      {-1.5, -2, -1}, {2.4999, 2, 2}, {2.5001, 3, 2}, {-3.7, -4, -3}, {1e15 + 0.5, 1000000000000000, 1000000000000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Round(c.value), c.round);
    EXPECT_EQ(Trunc(c.value), c.trunc);
  }
  // 1e19 lies beyond the int64_t maximum of about 9.22e18, so it raises instead of wrapping.
  EXPECT_THROW(Trunc(1e19), EInvalidOp);
  EXPECT_THROW(Round(std::nan("")), EInvalidOp);
  EXPECT_DOUBLE_EQ(Int(-2.75), -2);
  // The fraction keeps the sign of its number, so Int and Frac add up to it again: -2 + -0.75 =
  // -2.75.
  EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
}

TEST_F(FormatTest, ProgramWideSettingsAreTheFinnishDefaultsAndResettable) {
  TFormatSettings& s = FormatSettings();
  EXPECT_EQ(s.DecimalSeparator, QLatin1Char(','));
  EXPECT_EQ(s.ThousandSeparator, QLatin1Char(' '));
  EXPECT_EQ(s.DateSeparator, QLatin1Char('.'));
  EXPECT_EQ(s.TimeSeparator, QLatin1Char(':'));
  EXPECT_EQ(s.ShortDateFormat, "dd.mm.yyyy");
  // Month and day names are indexed from 1, and the week begins on Sunday: day 1 is "su".
  EXPECT_EQ(s.LongMonthNames[12], "joulukuu");
  EXPECT_EQ(s.ShortDayNames[1], "su");
  s.DecimalSeparator = QLatin1Char('.');
  ResetFormatSettings();
  EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
}

}  // namespace
