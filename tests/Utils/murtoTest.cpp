/*
 * Tests exact fractions packed into one 64-bit integer, with the numerator in the low half and the
 * denominator in the high half. It follows them through building, reduction, arithmetic,
 * comparison, floats, stored bytes and text. Nothing has two packed forms, MurtoEmpty with no bits
 * set and MurtoZero as 0/1. They are equal to MurtoEquals but not to EXPECT_EQ, so the expected
 * values also state which form a function returns. Tests that depend on the number format use the
 * MurtoText fixture.
 */
#include "Utils/murto.h"

#include <gtest/gtest.h>

#include "platform/Format.h"
#include "support/TestSupport.h"

namespace {

// Builds a reduced fraction. Equal non-zero values then have equal bits, so EXPECT_EQ on the
// packed integers compares the fractions themselves.
TMurtoLuku F(int64_t n, int64_t d) { return MakeMurto(n, d, true); }

TEST(Murto, PackingLayout) {
  EXPECT_EQ(MurtoEmpty(), 0);
  EXPECT_EQ(MurtoZero(), 0x100000000LL);
  EXPECT_EQ(MurtoOne(), 0x100000001LL);
  // 3/2 packs as 2 * 2^32 + 3. A negative fraction is the negation of that whole 64-bit number,
  // not of the numerator half alone.
  EXPECT_EQ(F(3, 2), 0x200000003LL);
  EXPECT_EQ(F(-3, 2), -0x200000003LL);
  // Reduction moves the sign to the numerator.
  EXPECT_EQ(MakeMurto(6, -4, true), -0x200000003LL);
  // Without reduction the parts stay as given; the sign is the fraction's.
  const TMurtoLuku raw = MakeMurto(6, -4, false);
  EXPECT_EQ(MurtoNumerator(raw), -6);
  EXPECT_EQ(MurtoDenominator(raw), 4);
  EXPECT_EQ(MurtoNumerator(MakeMurto(6, 4, false)), 6);
  EXPECT_EQ(MurtoDenominator(MakeMurto(6, 4, false)), 4);

  int64_t n = 0, d = 0;
  // The empty value unpacks as 0/1, so callers never get a zero denominator from it.
  MurtoParts(MurtoEmpty(), n, d);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(d, 1);
  // Bit 31 of the low half is not part of the numerator.
  MurtoParts((int64_t(5) << 32) | 0x80000007LL, n, d);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(d, 5);
}

TEST(Murto, ReducePartsCases) {
  struct Case {
    int64_t N, D, RN, RD;
  };
  // A zero in either part makes both parts zero. Otherwise the sign ends up on the numerator: 6/-4
  // becomes -3/2 and -6/-4 becomes 3/2.
  const Case cases[] = {{6, 4, 3, 2},   {6, -4, -3, 2}, {-6, -4, 3, 2}, {0, 5, 0, 0},
                        {5, 0, 0, 0},   {7, 7, 1, 1},   {-9, 3, -3, 1}, {1, 3, 1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.N << "/" << c.D);
    int64_t n = c.N, d = c.D;
    ReduceMurtoParts(n, d);
    EXPECT_EQ(n, c.RN);
    EXPECT_EQ(d, c.RD);
  }
}

TEST(Murto, ArithmeticIsExactAndReduced) {
  EXPECT_EQ(MurtoAdd(F(1, 3), F(2, 3)), MurtoOne());
  EXPECT_EQ(MurtoPlus(F(1, 6), F(1, 3)), F(1, 2));
  // A difference of nothing comes back as MurtoEmpty, not MurtoZero.
  EXPECT_EQ(MurtoSub(F(1, 2), F(1, 2)), MurtoEmpty());
  EXPECT_EQ(MurtoSub(F(1, 3), F(1, 2)), F(-1, 6));
  EXPECT_EQ(MurtoMul(F(2, 3), F(3, 4)), F(1, 2));
  EXPECT_EQ(MurtoMul(F(-2, 3), F(-3, 2)), MurtoOne());
  EXPECT_EQ(MurtoDiv(F(1, 2), F(1, 4)), F(2, 1));
  EXPECT_EQ(MurtoDiv(F(1, 2), F(-1, 4)), F(-2, 1));
  // Dividing by either form of zero returns MurtoEmpty and raises nothing, unlike an overflow.
  EXPECT_EQ(MurtoDiv(F(1, 2), MurtoZero()), MurtoEmpty());
  EXPECT_EQ(MurtoDiv(F(1, 2), MurtoEmpty()), MurtoEmpty());
  EXPECT_EQ(MurtoDivInt(F(4, 3), 2), F(2, 3));
  EXPECT_EQ(MurtoDivInt(F(4, 3), 0), MurtoEmpty());
  EXPECT_EQ(MurtoDivInt(F(4, 3), -4), F(-1, 3));
  EXPECT_EQ(MurtoAddInt(F(1, 3), 2), F(7, 3));
  EXPECT_EQ(MurtoAddInt(F(1, 3), -1), F(-2, 3));
  // Unreduced operands (as read from storage) give reduced results.
  EXPECT_EQ(MurtoAdd(MakeMurto(2, 4, false), MurtoEmpty()), F(1, 2));
  // The empty value reads as 0/1 in sums.
  EXPECT_EQ(MurtoAdd(MurtoEmpty(), F(5, 7)), F(5, 7));

  const TMurtoLuku zero = MurtoSub(F(1, 2), F(1, 2));
  EXPECT_TRUE(MurtoIsZero(zero));
  EXPECT_TRUE(MurtoEquals(zero, MurtoZero()));
  EXPECT_EQ(MurtoToStr(zero), QLatin1String("0"));
}

TEST(Murto, OverflowRaisesInsteadOfWrapping) {
  // The largest numerator, 2^31 - 1, so one more step in any direction away from zero leaves the
  // range.
  const TMurtoLuku big = F(2147483647, 1);
  EXPECT_THROW(MurtoAddInt(big, 1), EMurtoException);
  EXPECT_THROW(MurtoMul(big, F(2, 1)), EMurtoException);
  // The denominators multiply to 2^32, and a numerator of 1 leaves nothing to cancel.
  EXPECT_THROW(MurtoMul(F(1, 65536), F(1, 65536)), EMurtoException);
  EXPECT_THROW(MurtoDivInt(F(1, 3), int64_t(1) << 40), EMurtoException);
  EXPECT_THROW(MurtoSub(F(-2147483647, 1), F(2, 1)), EMurtoException);
  EXPECT_THROW(MurtoAdd(F(1, 65535), F(1, 65536)), EMurtoException);  // common denominator above 31 bits
  EXPECT_THROW(MurtoDiv(big, F(1, 2)), EMurtoException);
  EXPECT_THROW(MakeMurto(int64_t(1) << 31, 1, true), EMurtoException);
  EXPECT_THROW(MakeMurto(1, int64_t(1) << 31, false), EMurtoException);
  // Even -2^31 is refused, so the numerator range is symmetric and every value can be negated.
  EXPECT_THROW(MakeMurto(-(int64_t(1) << 31), 1, false), EMurtoException);
  // Large intermediate products are fine when the reduced result fits.
  EXPECT_EQ(MurtoMul(F(2147483647, 65536), F(65536, 2147483647)), MurtoOne());
  EXPECT_EQ(MurtoAdd(big, F(-2147483647, 1)), MurtoEmpty());
  // The limit applies after reduction: both parts are far beyond 31 bits, yet 2^40/2^41 is 1/2.
  EXPECT_EQ(MakeMurto(int64_t(1) << 40, int64_t(1) << 41, true), F(1, 2));
}

TEST(Murto, Comparisons) {
  const TMurtoLuku third = F(1, 3);
  const TMurtoLuku almost = F(333, 1000);
  // Cross-multiplied this is 1000 against 999, a difference that rounding to two decimals would
  // hide.
  EXPECT_TRUE(MurtoGreater(third, almost));
  EXPECT_FALSE(MurtoGreater(almost, third));
  EXPECT_TRUE(MurtoGreaterOrEqual(third, third));
  EXPECT_TRUE(MurtoLess(almost, third));
  EXPECT_TRUE(MurtoLessOrEqual(almost, almost));
  EXPECT_TRUE(MurtoEquals(MakeMurto(2, 6, false), third));
  EXPECT_TRUE(MurtoLess(F(-1, 2), MurtoEmpty()));
  EXPECT_TRUE(MurtoEquals(MurtoEmpty(), MurtoZero()));
  EXPECT_FALSE(MurtoEquals(third, MurtoZero()));
  // Comparing extremes never overflows.
  EXPECT_TRUE(MurtoGreater(F(2147483647, 1), F(-2147483647, 1)));
  // Products of two 31-bit parts stay below 2^62, so such neighbours can be compared exactly in 64
  // bits.
  EXPECT_TRUE(MurtoLess(F(1, 2147483647), F(1, 2147483646)));

  EXPECT_TRUE(MurtoIsZero(MurtoEmpty()));
  EXPECT_TRUE(MurtoIsZero(MurtoZero()));
  EXPECT_TRUE(MurtoIsNonZero(third));
  EXPECT_TRUE(MurtoIsPositive(third));
  EXPECT_FALSE(MurtoIsPositive(MurtoZero()));
  EXPECT_TRUE(MurtoIsNegative(F(-1, 3)));
  EXPECT_FALSE(MurtoIsNegative(MurtoEmpty()));
}

TEST(Murto, FloatConversions) {
  EXPECT_DOUBLE_EQ(MurtoToFloat(F(3, 2)), 1.5);
  EXPECT_DOUBLE_EQ(MurtoToFloat(F(-1, 4)), -0.25);
  // A zero denominator reads as 0.0, not as infinity.
  EXPECT_DOUBLE_EQ(MurtoToFloat(MakeMurto(5, 0, false)), 0.0);

  struct Case {
    double X;
    TMurtoLuku Expected;
  };
  // The result may differ from the input by about the given precision. 1.33333 lies 0.0000033 from
  // 4/3 and becomes it, but 0.333 lies 0.00033 from 1/3, more than 0.0001, and so stays 333/1000.
  const Case cases[] = {{0.5, F(1, 2)},       {0.25, F(1, 4)},   {0.333, F(333, 1000)},
                        {1.33333, F(4, 3)},   {-1.5, F(-3, 2)},  {0.0, MurtoEmpty()},
                        {3.0, F(3, 1)},       {2.99999, F(3, 1)}, {0.66667, F(2, 3)},
                        {12.125, F(97, 8)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.X);
    EXPECT_EQ(FloatToMurto(c.X, 0.0001), c.Expected);
  }
  // Both 0 and 1 are refused, as are the values outside them.
  for (double p : {1.0, 0.0, -0.1, 2.0}) {
    try {
      FloatToMurto(0.5, p);
      ADD_FAILURE() << "precision " << p << " accepted";
    } catch (const EMurtoException& e) {
      EXPECT_EQ(e.Message(), QLatin1String("Invalid precision value"));
    }
  }
  // Here a value that is too large raises ERangeError, whereas FloatToMurtoSafe raises
  // EMurtoException for the same input.
  EXPECT_THROW(FloatToMurto(3e9, 0.0001), ERangeError);

  EXPECT_EQ(MurtoRoundToInt(F(3, 2)), 2);
  // Adding a half and rounding down would give -1 here; negative values must mirror the positive
  // ones.
  EXPECT_EQ(MurtoRoundToInt(F(-3, 2)), -2);
  EXPECT_EQ(MurtoRoundToInt(F(4, 3)), 1);
  EXPECT_EQ(MurtoRoundToInt(F(-5, 3)), -2);
  EXPECT_EQ(MurtoRoundToInt(MurtoEmpty()), 0);
}

TEST(Murto, FourByteStoredForm) {
  using testsupport::FromHex;
  struct Case {
    TMurtoLuku M;
    const char* Bytes;
  };
  // The stored form is a little-endian 32-bit number with the numerator in the low 16 bits. 3/2 is
  // 0x00020003, and -3/2 is the negation of the whole number, 0xFFFDFFFD, so its high half is not
  // simply -2. Values that do not fit are stored as 0/1 without an exception.
  const Case cases[] = {
      {F(3, 2), "03 00 02 00"},
      {F(-3, 2), "FD FF FD FF"},
      {F(1, 3), "01 00 03 00"},
      {MurtoZero(), "00 00 01 00"},
      {MurtoEmpty(), "00 00 01 00"},
      {F(40000, 1), "00 00 01 00"},   // whole part beyond 15 bits
      {F(100000, 3), "00 00 01 00"},  // value above 32767
      {F(1, 40000), "00 00 01 00"},   // approximates to 0/1
      {F(-1, 40000), "00 00 01 00"},  // ... and is not stored as minus zero
      {F(32767, 32767), "01 00 01 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(MurtoToStr(c.M).toStdString());
    EXPECT_EQ(MurtoToRaw(c.M), FromHex(c.Bytes));
  }
  // 1/3 over a large denominator: a power-of-two approximation, 8192 at most.
  const TMurtoLuku approx = RawToMurto(MurtoToRaw(F(100001, 300000)));
  // Neither 100001 nor 300000 fits in 15 bits. Their ratio times 4096 is about 1365.35, hence
  // 1365/4096.
  EXPECT_EQ(MurtoDenominator(approx), 4096);
  EXPECT_EQ(MurtoNumerator(approx), 1365);
  // Unreduced parts above 15 bits are reduced first.
  EXPECT_EQ(MurtoToRaw(MakeMurto(40000, 80000, false)), FromHex("01 00 02 00"));
}

TEST(Murto, ReadingStoredForms) {
  using testsupport::FromHex;
  // Zero bytes, a short value and no bytes at all are read as MurtoZero, not as MurtoEmpty, and
  // raise nothing.
  EXPECT_EQ(RawToMurto(FromHex("00 00 00 00")), MurtoZero());
  EXPECT_EQ(RawToMurto(FromHex("01 00 03")), MurtoZero());
  EXPECT_EQ(RawToMurto(QByteArray()), MurtoZero());
  EXPECT_EQ(RawToMurto(FromHex("03 00 02 00")), F(3, 2));
  EXPECT_EQ(MurtoFromRaw(FromHex("FD FF FD FF")), F(-3, 2));
  // Not reduced when read.
  const TMurtoLuku r = RawToMurto(FromHex("02 00 04 00"));
  EXPECT_EQ(MurtoNumerator(r), 2);
  EXPECT_EQ(MurtoDenominator(r), 4);
  // The eight-byte form round-trips any value.
  for (TMurtoLuku m : {F(3, 2), F(-3, 2), MurtoEmpty(), F(2147483647, 2147483646)}) {
    // RawToMurto takes both lengths. Unlike the four-byte form, which writes MurtoEmpty as 0/1,
    // this one brings it back as MurtoEmpty.
    EXPECT_EQ(MurtoToRaw8(m).size(), 8);
    EXPECT_EQ(RawToMurto(MurtoToRaw8(m)), m);
  }
  EXPECT_EQ(MurtoToRaw8(F(3, 2)), FromHex("03 00 00 00 02 00 00 00"));
}

TEST(Murto, ToStrWritesMixedNumbers) {
  struct Case {
    TMurtoLuku M;
    const char* Text;
  };
  // The sign is written once, in front: -3/2 is -1 1/2. A zero in either part gives 0, and
  // unreduced input such as 6/3 is still written as 2.
  const Case cases[] = {{F(3, 2), "1 1/2"},  {F(-3, 2), "-1 1/2"}, {F(1, 3), "1/3"},
                        {F(-1, 3), "-1/3"},  {F(7, 1), "7"},       {F(-3, 1), "-3"},
                        {MurtoZero(), "0"},  {MurtoEmpty(), "0"},  {MakeMurto(5, 0, false), "0"},
                        {MakeMurto(0, 5, false), "0"}, {MakeMurto(6, 3, false), "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(MurtoToStr(c.M), QLatin1String(c.Text));
  }
}

// The text forms use the program's number format (decimal comma).
class MurtoText : public ::testing::Test {
 protected:
  // This replaces the program-wide settings. The guard member is constructed before SetUp runs and
  // destroyed after the test, so it brackets the change.
  void SetUp() override { FormatSettings() = TFormatSettings::Create(); }
  TFormatSettingsGuard FGuard;
};

TEST_F(MurtoText, StrToMurtoCases) {
  struct Case {
    const char* Text;
    TMurtoLuku Expected;
  };
  // Empty text gives MurtoZero, while unreadable text gives MurtoEmpty. Two-decimal thirds are
  // recognised, so 0,33 is 1/3 and 2,66 is 8/3, but 0,3 stays 3/10 and the negative -0,33 stays
  // -33/100. An unreadable whole part before a fraction is ignored, as in x 1/2. The fourth
  // decimal of 1,2345 is lost: 617/500 is 1.234.
  const Case cases[] = {
      {"", MurtoZero()},
      {"3", F(3, 1)},
      {" 3 ", F(3, 1)},
      {"-3", F(-3, 1)},
      {"1/2", F(1, 2)},
      {"2/4", F(1, 2)},
      {"1 1/2", F(3, 2)},
      {"-1 1/2", F(-3, 2)},
      {"2/0", MurtoEmpty()},
      {"1/2/3", MurtoEmpty()},
      {"1 2", MurtoEmpty()},
      {"abc", MurtoEmpty()},
      {"x 1/2", F(1, 2)},
      {"0,33", F(1, 3)},
      {"0.333", F(1, 3)},
      {"1,67", F(5, 3)},
      {"2,66", F(8, 3)},
      {"0,3", F(3, 10)},
      {"1,2345", F(617, 500)},
      {"-0,33", F(-33, 100)},
      {"1,5", F(3, 2)},
      {"2,0", F(2, 1)},
      {"x,5", MurtoEmpty()},
      // beyond the type: unreadable, so zero
      {"3000000000,5", MurtoEmpty()},
      {"2147483647 1/2", MurtoEmpty()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(StrToMurto(QString::fromUtf8(c.Text)), c.Expected);
  }
  // Text and value agree both ways.
  for (const TMurtoLuku m : {F(3, 2), F(-3, 2), F(1, 3), F(-7, 3), F(12, 1)})
    EXPECT_EQ(StrToMurto(MurtoToStr(m)), m);
}

TEST_F(MurtoText, IsMurtoTextAndTryStrToFloatOrMurto) {
  EXPECT_TRUE(IsMurtoText(QStringLiteral("1/2")));
  EXPECT_TRUE(IsMurtoText(QStringLiteral("1 1/3")));
  EXPECT_FALSE(IsMurtoText(QStringLiteral("1/2/3")));
  // A plain number is not fraction text, yet TryStrToFloatOrMurto below accepts it as a float.
  EXPECT_FALSE(IsMurtoText(QStringLiteral("0")));
  EXPECT_FALSE(IsMurtoText(QStringLiteral("abc")));

  double v = -1;
  EXPECT_TRUE(TryStrToFloatOrMurto(QStringLiteral("1,25"), v));
  EXPECT_DOUBLE_EQ(v, 1.25);
  EXPECT_TRUE(TryStrToFloatOrMurto(QStringLiteral("1 1/2"), v));
  EXPECT_DOUBLE_EQ(v, 1.5);
  EXPECT_TRUE(TryStrToFloatOrMurto(QStringLiteral("0"), v));
  EXPECT_DOUBLE_EQ(v, 0.0);
  // A failed conversion must leave the caller's variable as it was.
  v = 7;
  EXPECT_FALSE(TryStrToFloatOrMurto(QStringLiteral("x/y"), v));
  EXPECT_DOUBLE_EQ(v, 7.0);
}

TEST_F(MurtoText, DecimalTexts) {
  EXPECT_EQ(MurtoToDecimalText(F(3, 2), 2, false), QLatin1String("1,50"));
  // Without the last argument the decimals are dropped only when the value is whole: 2 is written
  // as 2, but 3/2 keeps its trailing zero as 1,50.
  EXPECT_EQ(MurtoToDecimalText(F(2, 1), 2, false), QLatin1String("2"));
  EXPECT_EQ(MurtoToDecimalText(F(2, 1), 2, true), QLatin1String("2,00"));
  EXPECT_EQ(MurtoToDecimalText(F(1, 3), 2, false), QLatin1String("0,33"));
  // -0.625 rounds away from zero to -0,63, matching the positive case.
  EXPECT_EQ(MurtoToDecimalText(F(-5, 8), 2, true), QLatin1String("-0,63"));
  EXPECT_EQ(MurtoToDecimalText(F(5, 8), 2, true), QLatin1String("0,63"));
  EXPECT_EQ(MurtoToDecimalText(F(1, 3), 0, true), QLatin1String("0"));
  // At most ten decimals are written, however many are asked for.
  EXPECT_EQ(MurtoToDecimalText(F(1, 3), 20, true), QLatin1String("0,3333333333"));
  // A negative count writes no padding, just the decimals the value needs.
  EXPECT_EQ(MurtoToDecimalText(F(3, 2), -1, false), QLatin1String("1,5"));
  EXPECT_EQ(MurtoToDecimalText(MakeMurto(1, 0, false), -1, false), QLatin1String("0"));

  EXPECT_EQ(MurtoToFloatText(F(1, 3), 3), QLatin1String("0,333"));
  // Unlike MurtoToDecimalText, this form drops trailing zeros.
  EXPECT_EQ(MurtoToFloatText(F(3, 2), 3), QLatin1String("1,5"));
  EXPECT_EQ(MurtoToFloatText(F(2, 1), 3), QLatin1String("2"));
  EXPECT_EQ(MurtoToFloatText(F(-2, 3), 2), QLatin1String("-0,67"));
}

TEST_F(MurtoText, SafeFloatConversionAndRounding) {
  EXPECT_EQ(FloatToMurtoSafe(0.5), F(1, 2));
  EXPECT_EQ(FloatToMurtoSafe(1.33333), F(4, 3));
  // Too large for the type: a clear failure, never a wrapped value.
  EXPECT_THROW(FloatToMurtoSafe(3e9), EMurtoException);
  EXPECT_THROW(FloatToMurtoSafe(1e300), EMurtoException);

  // The value is rounded as a decimal and then reduced: 1/3 becomes 33/100. Halves go away from
  // zero, so -0.625 gives -63/100 and 5/2 gives 3.
  EXPECT_EQ(MurtoRoundDecimals(F(1, 3), 2), F(33, 100));
  EXPECT_EQ(MurtoRoundDecimals(F(2, 3), 1), F(7, 10));
  EXPECT_EQ(MurtoRoundDecimals(F(-5, 8), 2), F(-63, 100));
  EXPECT_EQ(MurtoRoundDecimals(F(5, 2), 0), F(3, 1));
}

}  // namespace
