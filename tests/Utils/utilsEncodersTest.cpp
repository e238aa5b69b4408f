/*
 * Fixes the exact bytes the encoders write and what the matching readers make of short, malformed
 * or out-of-range input. Most tests compare output with a hex text through FromHex, and many read
 * it back. Positions and cursors count from 1. Plain numbers go low byte first, but packed dates
 * go high byte first. The text tests cover the choice between code page 1252 and UTF-8: StrToRaw
 * makes it from the characters, RawToStr from the bytes alone, as nothing in the data marks it.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <limits>

#include "Utils/utils.h"
#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

TEST(UtilsEncoders, FixedWidthLayouts) {
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* hex;
  };
  // 300 is 0x012C and becomes 2c 01. A value outside -32768..32767 is written by SmallIntToRaw as
  // zero, not cut to its low 16 bits. BoolToRawFlag gives no bytes at all for false, while
  // BoolToRaw keeps a fixed width of two.
  const Case cases[] = {
      {"int 1", IntToRaw(1), "01 00 00 00"},
      {"int -2", IntToRaw(-2), "fe ff ff ff"},
      {"cardinal max", CardinalToRaw(0xFFFFFFFFu), "ff ff ff ff"},
      {"int64", Int64ToRaw(-2), "fe ff ff ff ff ff ff ff"},
      {"smallint 300", SmallIntToRaw(300), "2c 01"},
      {"smallint -1", SmallIntToRaw(-1), "ff ff"},
      {"smallint 40000", SmallIntToRaw(40000), "00 00"},
      {"smallint -32769", SmallIntToRaw(-32769), "00 00"},
      {"double 1.5", DoubleToRaw(1.5), "00 00 00 00 00 00 f8 3f"},
      {"single 1.5", SingleToRaw(1.5f), "00 00 c0 3f"},
      {"bool word true", BoolToRaw(true), "01 00"},
      {"bool word false", BoolToRaw(false), "00 00"},
      {"bool flag true", BoolToRawFlag(true), "31"},
      {"bool flag false", BoolToRawFlag(false), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.bytes, FromHex(c.hex));
  }
  EXPECT_EQ(BoolToRawChar(true), '1');
  EXPECT_EQ(BoolToRawChar(false), '0');
  EXPECT_EQ(BoolToChar(true), QChar(u'1'));
  EXPECT_EQ(BoolToChar(false), QChar(u'0'));
}

TEST(UtilsEncoders, FirstBytesReadersAndShortInput) {
  // Only the first four bytes count; the trailing 99 is ignored.
  EXPECT_EQ(RawToInt(FromHex("fe ff ff ff 99")), -2);
  EXPECT_EQ(RawToCardinal(FromHex("ff ff ff ff")), 0xFFFFFFFFu);
  EXPECT_EQ(RawToSmallInt(FromHex("ff ff")), -1);
  EXPECT_EQ(RawToSmallInt(FromHex("2c 01")), 300);
  EXPECT_EQ(RawToInt64(Int64ToRaw(std::numeric_limits<int64_t>::min())), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(RawToDouble(DoubleToRaw(-0.25)), -0.25);
  EXPECT_EQ(RawToSingle(SingleToRaw(1.5f)), 1.5f);

  // Empty input: a range error for some, 0 for the others.
  EXPECT_THROW(RawToInt(QByteArray()), ERangeError);
  EXPECT_THROW(RawToCardinal(QByteArray()), ERangeError);
  EXPECT_THROW(RawToDouble(QByteArray()), ERangeError);
  EXPECT_THROW(RawToSingle(QByteArray()), ERangeError);
  // These two give 0 for empty input, so a caller cannot tell it from a stored zero.
  EXPECT_EQ(RawToSmallInt(QByteArray()), 0);
  EXPECT_EQ(RawToInt64(QByteArray()), 0);
  // A too short argument never reads past its end.
  EXPECT_EQ(RawToInt(FromHex("05")), 5);
  // Missing high bytes count as zero and the sign is not extended, so a lone ff is 255 and not -1.
  EXPECT_EQ(RawToSmallInt(FromHex("ff")), 255);
  EXPECT_EQ(RawToInt64(FromHex("01 02")), 0x0201);
}

TEST(UtilsEncoders, PositionalReadersCountFromOne) {
  const QByteArray s = FromHex("aa 2c 01 00 00 ff ff");
  // Position 2 is the byte after aa, so 2c 01 00 00 is read as 300.
  EXPECT_EQ(RawPosToInt(s, 2), 300);
  EXPECT_EQ(RawPosToCardinal(s, 2), 300u);
  EXPECT_EQ(RawPosToSmallInt(s, 6), -1);
  EXPECT_EQ(RawPosToInt64(Int64ToRaw(1234567890123), 1), 1234567890123);
  EXPECT_EQ(RawPosToDouble(QByteArray("x") + DoubleToRaw(2.5), 2), 2.5);
  EXPECT_THROW(RawPosToInt(s, 0), ERangeError);
  EXPECT_THROW(RawPosToInt(s, 8), ERangeError);
  // The positional readers are stricter than RawToInt: four bytes from position 5 would need an
  // eighth byte, and this raises an error instead of filling up with zeros.
  EXPECT_THROW(RawPosToInt(s, 5), ERangeError);  // runs past the end
  EXPECT_THROW(RawPosToSmallInt(QByteArray(), 1), ERangeError);
}

TEST(UtilsEncoders, CursorReadersStopAtTheEnd) {
  // The fields take 2, 4, 8 and 3 bytes, which moves the cursor 1, 3, 7, 15, 18. The fields must
  // be read in the order they were written, as nothing in the data tells their types.
  const QByteArray data = SmallIntToRaw(-5) + IntToRaw(70000) + DoubleToRaw(3.25) + FromHex("0f d1 98");
  int pos = 1;
  EXPECT_EQ(ReadRawSmallInt(data, pos), -5);
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(ReadRawInt(data, pos), 70000);
  EXPECT_EQ(pos, 7);
  EXPECT_EQ(ReadRawDouble(data, pos), 3.25);
  EXPECT_EQ(pos, 15);
  EXPECT_EQ(ReadRawPvm(data, pos), QDate(1899, 12, 30).daysTo(QDate(2024, 12, 24)));
  EXPECT_EQ(pos, 18);
  // Nothing left: every reader gives 0 and keeps the cursor.
  EXPECT_EQ(ReadRawSmallInt(data, pos), 0);
  EXPECT_EQ(ReadRawInt(data, pos), 0);
  EXPECT_EQ(ReadRawDouble(data, pos), 0);
  EXPECT_EQ(ReadRawPvm(data, pos), 0);
  EXPECT_EQ(ReadRawCompactInt(data, pos), 0);
  EXPECT_EQ(pos, 18);

  const QByteArray three = FromHex("01 02 03");
  // Two bytes are left from position 2, too few for an int. Because the failed read keeps the
  // cursor, the smallint read after it can still take 02 03.
  pos = 2;
  EXPECT_EQ(ReadRawInt(three, pos), 0);
  EXPECT_EQ(ReadRawSmallInt(three, pos), 0x0302);
  EXPECT_EQ(pos, 4);
  pos = 0;  // before the start
  EXPECT_EQ(ReadRawSmallInt(three, pos), 0);
  EXPECT_EQ(pos, 0);

  // An invalid packed date (30.0.2000) is a conversion error.
  pos = 1;
  EXPECT_THROW(ReadRawPvm(FromHex("0f a0 1e"), pos), EConvertError);
}

TEST(UtilsEncoders, CompactIntegers) {
  struct Case {
    int32_t value;
    const char* hex;
  };
  // The writer picks the width from the value: none for 0, one byte up to 255, two up to 32767,
  // otherwise four. 32768 needs four because two bytes are read as signed and 00 80 would come
  // back negative. The length is not stored, so whoever holds the bytes must know where they end.
  const Case cases[] = {{0, ""},          {200, "c8"},          {255, "ff"},          {256, "00 01"},
                        {300, "2c 01"},   {32767, "ff 7f"},     {32768, "00 80 00 00"}, {40000, "40 9c 00 00"},
                        {-1, "ff ff ff ff"}, {1, "01"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(IntToVarRaw(c.value), FromHex(c.hex));
    EXPECT_EQ(VarRawToInt(IntToVarRaw(c.value)), c.value);
  }
  EXPECT_EQ(VarRawToInt(FromHex("ff")), 255);
  // The length alone decides the reading: one byte is unsigned, two are signed, and lengths of
  // three or five give 0.
  EXPECT_EQ(VarRawToInt(FromHex("ff ff")), -1);
  EXPECT_EQ(VarRawToInt(FromHex("01 02 03")), 0);
  EXPECT_EQ(VarRawToInt(FromHex("01 02 03 04 05")), 0);
}

TEST(UtilsEncoders, EscapedCompactIntegers) {
  struct Case {
    int32_t value;
    const char* hex;
    int width;
  };
  // ff 7f, which is 32767, is the escape for a 32-bit value that follows. The number 32767 must
  // therefore be escaped itself, and 32766 is the largest one written in two bytes. -40000 is not
  // escaped; it is written as 00 00 and reads as 0.
  const Case cases[] = {{40000, "ff 7f 40 9c 00 00", 6},
                        {32766, "fe 7f", 2},
                        {32767, "ff 7f ff 7f 00 00", 6},
                        {-3, "fd ff", 2},
                        {-40000, "00 00", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const QByteArray raw = WriteRawCompactInt(c.value);
    EXPECT_EQ(raw, FromHex(c.hex));
    int pos = 1;
    // The added tail shows that the reader finds the width from the data and stops after 2 or 6
    // bytes.
    EXPECT_EQ(ReadRawCompactInt(raw + "tail", pos), c.value == -40000 ? 0 : c.value);
    EXPECT_EQ(pos, 1 + c.width);
  }
  // The escape without its 32-bit value reads as nothing.
  int pos = 1;
  // The cursor stays in front of the escape too, not between it and the missing value.
  EXPECT_EQ(ReadRawCompactInt(FromHex("ff 7f 01"), pos), 0);
  EXPECT_EQ(pos, 1);
}

TEST(UtilsEncoders, LengthPrefixedByteStringsAndTexts) {
  EXPECT_EQ(PackLen16("abc"), FromHex("03 00 61 62 63"));
  EXPECT_EQ(PackLen32(QByteArray()), FromHex("00 00 00 00"));
  EXPECT_EQ(PackLen32("ab"), FromHex("02 00 00 00 61 62"));
  // The 16-bit length is signed, so 32767 bytes is the most it can carry; two bytes of prefix make
  // 32769.
  EXPECT_EQ(PackLen16(QByteArray(32767, 'x')).size(), 32769);
  EXPECT_THROW(PackLen16(QByteArray(32768, 'x')), ERangeError);
  EXPECT_THROW(PackText16(QString(32768, u'x')), ERangeError);

  EXPECT_EQ(PackText16(QStringLiteral("äö")), FromHex("02 00 e4 f6"));
  // The length counts bytes, not characters: this single letter is outside code page 1252 and
  // takes two bytes in UTF-8.
  EXPECT_EQ(PackText16(QStringLiteral("ā")), FromHex("02 00 c4 81"));
  for (const QString& text : {QStringLiteral("äö"), QStringLiteral("ā")}) {
    SCOPED_TRACE(text.toStdString());
    int pos = 1;
    EXPECT_EQ(UnpackText16(PackText16(text), pos), text);
    EXPECT_EQ(pos, 5);
    pos = 1;
    EXPECT_EQ(UnpackText32(PackText32(text), pos), text);
    EXPECT_EQ(pos, 7);
  }
}

TEST(UtilsEncoders, UnpackingShortAndBadLengths) {
  struct Case {
    const char* hex;
    int start;
    QByteArray result;
    int end;
  };
  // A length beyond the data is cut to what is there. A negative one gives an empty result but
  // still uses up the prefix. If the prefix itself does not fit, the cursor stays put, even when
  // it already lies beyond the end.
  const Case cases16[] = {
      {"05 00 61 62", 1, "ab", 5},   // length beyond the data
      {"05", 1, "", 1},              // no room for the length
      {"ff ff 61", 1, "", 3},        // negative length
      {"00 00", 1, "", 3},           // empty
      {"78 02 00 61 62", 2, "ab", 6},  // not at the start
      {"02 00 61 62", 4, "", 4},     // one byte left
      {"02 00 61 62", 9, "", 9},     // beyond the end
  };
  for (const auto& c : cases16) {
    SCOPED_TRACE(c.hex);
    int pos = c.start;
    EXPECT_EQ(UnpackLen16(FromHex(c.hex), pos), c.result);
    EXPECT_EQ(pos, c.end);
  }
  // In the last case the length is 2147483647. Adding that to the position would overflow 32 bits,
  // so it has to be limited against the bytes that remain.
  const Case cases32[] = {
      {"05 00 00 00 61 62", 1, "ab", 7},
      {"05 00 00", 1, "", 1},
      {"ff ff ff ff 61", 1, "", 5},
      {"ff ff ff 7f 61", 1, "a", 6},
  };
  for (const auto& c : cases32) {
    SCOPED_TRACE(c.hex);
    int pos = c.start;
    EXPECT_EQ(UnpackLen32(FromHex(c.hex), pos), c.result);
    EXPECT_EQ(pos, c.end);
  }
  int pos = 1;
  EXPECT_EQ(UnpackText16(FromHex("05"), pos), QString());
  EXPECT_EQ(pos, 1);
}

TEST(UtilsEncoders, InPlaceWriters) {
  QByteArray s(6, 'x');
  // Overwrites bytes 2 to 5 and leaves the x on each side. The writers never lengthen the target:
  // position 4 would need a seventh byte and raises ERangeError.
  IntToRawAt(-2, s, 2);
  EXPECT_EQ(s, FromHex("78 fe ff ff ff 78"));
  EXPECT_THROW(IntToRawAt(1, s, 0), ERangeError);
  EXPECT_THROW(IntToRawAt(1, s, 4), ERangeError);
  EXPECT_EQ(s.size(), 6);

  RawWriteAt(s, 5, "ab");
  // The first four bytes are unchanged, so the two refused writes above left no partial value
  // there.
  EXPECT_EQ(s, FromHex("78 fe ff ff 61 62"));
  EXPECT_THROW(RawWriteAt(s, 6, "ab"), ERangeError);

  QString t = QStringLiteral("......");
  StrWriteAt(t, 1, QStringLiteral("äb"));
  EXPECT_EQ(t, QStringLiteral("äb...."));
  EXPECT_THROW(StrWriteAt(t, 6, QStringLiteral("ab")), ERangeError);
}

TEST(UtilsEncoders, IntegerArrays) {
  const TIntegerArray a = {1, 40000, -5};
  const QByteArray raw = IntArrayToRaw(a);
  EXPECT_EQ(raw, FromHex("01 00 00 00 40 9c 00 00 fb ff ff ff"));
  EXPECT_EQ(RawToIntArray(raw), a);
  EXPECT_EQ(RawIntsToText(raw), QStringLiteral("1,40000,-5"));
  EXPECT_EQ(RawToIntArray(raw + "ab"), a);  // remainder ignored
  // Three bytes hold no complete integer, which gives an empty text and not an error.
  EXPECT_EQ(RawIntsToText(FromHex("01 02 03")), QString());
  EXPECT_TRUE(RawToIntArray(QByteArray()).empty());
  EXPECT_TRUE(IntArrayToRaw({}).isEmpty());
}

TEST(UtilsEncoders, DecimalNumbersAndHex) {
  EXPECT_EQ(IntToRawStr(-42), QByteArray("-42"));
  EXPECT_EQ(RawStrToIntDef("123", 7), 123);
  EXPECT_EQ(RawStrToIntDef("-2147483648", 7), std::numeric_limits<int32_t>::min());
  // The default is returned unless the whole text is a number that fits 32 bits; 2147483648 is one
  // above the maximum.
  for (const char* bad : {"", "12a", "2147483648", "-", "1.5"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(RawStrToIntDef(bad, 7), 7);
  }
  // The searched text is matched in its byte form, where ä is e4. The result counts from 1, and 0
  // means not found or nothing to search for.
  EXPECT_EQ(RawPosOf(QStringLiteral("ä"), FromHex("61 e4 62")), 2);
  EXPECT_EQ(RawPosOf(QStringLiteral("x"), "abc"), 0);
  EXPECT_EQ(RawPosOf(QString(), "abc"), 0);
  EXPECT_EQ(HexToRaw(QStringLiteral("00FFA1")), FromHex("00 ff a1"));
  // An odd last digit has no partner and is dropped, so ABC gives the single byte ab.
  EXPECT_EQ(HexToRaw(QStringLiteral("ABC")), FromHex("ab"));
  EXPECT_EQ(HexToRaw(QString()), QByteArray());
}

TEST(UtilsEncoders, PackedDates) {
  struct Case {
    int day, month, year;
    const char* hex;
    const char* text;
  };
  // The three bytes hold year * 512 + month * 32 + day, high byte first. For 24.12.2024 that is
  // 1036288 + 384 + 24 = 1036696, or 0x0FD198. With the year on top, comparing the bytes in order
  // also orders the dates.
  const Case cases[] = {
      {24, 12, 2024, "0f d1 98", "24.12.2024"},
      {1, 1, 2000, "0f a0 21", "01.01.2000"},
      {31, 8, 1999, "0f 9f 1f", "31.08.1999"},
      {29, 2, 2024, "0f d0 5d", "29.02.2024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QByteArray raw = EncodePvmRaw(static_cast<uint16_t>(c.day), static_cast<uint16_t>(c.month),
                                        static_cast<uint16_t>(c.year));
    EXPECT_EQ(raw, FromHex(c.hex));
    EXPECT_EQ(PvmRawToText(raw), QString::fromLatin1(c.text));
    int d = 0, m = 0, y = 0;
    DecodePvmRaw(raw, d, m, y);
    EXPECT_EQ(d, c.day);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(y, c.year);
    const double value = QDate(1899, 12, 30).daysTo(QDate(c.year, c.month, c.day));
    EXPECT_EQ(PvmRawToDate(raw, false), value);
    EXPECT_EQ(DateToPvmRaw(value), raw);
    // The time of day is dropped, so 18:00 packs like midnight.
    EXPECT_EQ(DateToPvmRaw(value + 0.75), raw);
  }
  EXPECT_EQ(PvmRawToText(FromHex("00 00 00")), QString());
  EXPECT_EQ(PvmRawToText(FromHex("0f d1")), QString());
  EXPECT_EQ(PvmRawToDate(FromHex("0f d1"), false), 0);
  // The flag chooses what an impossible date does: true turns 30.0.2000 into 0, false raises
  // EConvertError. Input that is too short gives 0 even with false.
  EXPECT_EQ(PvmRawToDate(FromHex("0f a0 1e"), true), 0);
  EXPECT_THROW(PvmRawToDate(FromHex("0f a0 1e"), false), EConvertError);
  EXPECT_THROW(PvmRawToText(FromHex("0f a0 9f")), EConvertError);  // 31.4.2000
  // 0.5 lies on day 0, which stands for no date and packs to no bytes.
  EXPECT_TRUE(DateToPvmRaw(0.5).isEmpty());

  // A short input leaves the outputs as they were.
  int d = 9, m = 9, y = 9;
  DecodePvmRaw(FromHex("0f d1"), d, m, y);
  EXPECT_EQ(d + m + y, 27);
  // A day above 31 spills into the month bits.
  EXPECT_EQ(EncodePvmRaw(33, 1, 2000), FromHex("0f a0 41"));
}

TEST(UtilsEncoders, PackedDatesFromTexts) {
  // Today is fixed at 12.6.2024.
  SetNowFunction([] { return EncodeDate(2024, 6, 12) + 0.5; });
  // The destructor restores the clock however the test ends, also on an early return or an
  // exception.
  struct ClockReset {
    ~ClockReset() { ResetNowFunction(); }
  } reset;
  const QDate today(2024, 6, 12);
  const auto pack = [](const QDate& d) {
    return EncodePvmRaw(static_cast<uint16_t>(d.day()), static_cast<uint16_t>(d.month()), static_cast<uint16_t>(d.year()));
  };
  EXPECT_EQ(PvmTextToRaw(QStringLiteral("24.12.2024")), FromHex("0f d1 98"));
  // A missing year is taken from the clock, with or without the closing dot.
  EXPECT_EQ(PvmTextToRaw(QStringLiteral("5.6.")), pack(QDate(today.year(), 6, 5)));
  EXPECT_EQ(PvmTextToRaw(QStringLiteral("5.6")), pack(QDate(today.year(), 6, 5)));
  // Text without a usable day, and a day of 0, become today. Only empty text gives an empty
  // result.
  EXPECT_EQ(PvmTextToRaw(QStringLiteral("x")), pack(today));
  EXPECT_EQ(PvmTextToRaw(QStringLiteral("0.5.2020")), pack(today));
  EXPECT_EQ(TodayPvmRaw(), pack(today));
  EXPECT_TRUE(PvmTextToRaw(QString()).isEmpty());
  // 70000 and -1 do not fit the unsigned 16-bit parts that EncodePvmRaw is given above, so they
  // are refused instead of wrapping to another date.
  EXPECT_THROW(PvmTextToRaw(QStringLiteral("1.1.70000")), ERangeError);
  EXPECT_THROW(PvmTextToRaw(QStringLiteral("-1.1.2000")), ERangeError);

  int d = 0, m = 0, y = 0;
  SplitPvmText(QStringLiteral("24.12"), d, m, y);
  EXPECT_EQ(d, 24);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(y, today.year());
  // Parts that are not numbers come back as 0, overwriting the 24, 12 and 2024 left by the call
  // before.
  SplitPvmText(QStringLiteral("a.b.c"), d, m, y);
  EXPECT_EQ(d + m + y, 0);

  EXPECT_EQ(IsoTextToPvmRaw(QStringLiteral("20240229")), pack(QDate(2024, 2, 29)));
  EXPECT_EQ(IsoTextToPvmRaw(QStringLiteral("2024-12-24")), FromHex("0f d1 98"));
  EXPECT_EQ(IsoTextToPvmRaw(QStringLiteral("2024/12/24")), FromHex("0f d1 98"));
  // Bad input gives an empty result, not an exception. The list has a 29 February outside a leap
  // year, years outside the accepted span, a month 13, separators in the wrong places and a text
  // that is too short.
  for (const char* bad : {"20230229", "18931231", "21010101", "2024-13-01", "2024-1-011", "202412", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(IsoTextToPvmRaw(QString::fromLatin1(bad)).isEmpty());
  }
}

TEST(UtilsEncoders, StrToRawChoosesAnsiOrUtf8) {
  struct Case {
    QString text;
    const char* hex;
  };
  // One character outside code page 1252 switches the whole text to UTF-8, never just that
  // character: ä is e4 in the second case but c3 a4 when ā stands beside it.
  const Case cases[] = {
      {QStringLiteral("abc"), "61 62 63"},
      {QStringLiteral("äö"), "e4 f6"},
      {QStringLiteral("€"), "80"},
      {QStringLiteral("Š…"), "8a 85"},
      {QStringLiteral("ā"), "c4 81"},
      {QStringLiteral("äā"), "c3 a4 c4 81"},
      {QString(QChar(0x81)), "81"},  // an undefined 1252 byte survives
      {QString::fromUtf16(u"\U0001F600"), "f0 9f 98 80"},
      {QString(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(StrToRaw(c.text), FromHex(c.hex));
    EXPECT_EQ(RawToStr(StrToRaw(c.text)), c.text);
  }
}

TEST(UtilsEncoders, EveryCodePage1252CharacterTravelsAsOneByte) {
  // No single byte from 80 up is well-formed UTF-8, so RawToStr must fall back to code page 1252
  // for it. This covers all 256 values, also those the code page leaves undefined.
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const QByteArray byte(1, static_cast<char>(b));
    const QString text = RawToStr(byte);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(StrToRaw(text), byte);
    EXPECT_TRUE(IsAnsiSafe(text));
  }
}

TEST(UtilsEncoders, RawToStrAcceptsOnlyWellFormedUtf8) {
  struct Case {
    const char* hex;
    QString text;
  };
  // One malformed sequence makes RawToStr read every byte as code page 1252, so c3 28 becomes two
  // characters. The choice shows in 80, which alone is the euro sign, while c2 80 is valid UTF-8
  // for U+0080.
  const Case cases[] = {
      {"e4", QStringLiteral("ä")},
      {"c3 a4", QStringLiteral("ä")},
      {"c3 28", QStringLiteral("Ã(")},
      {"", QString()},
      {"41 42", QStringLiteral("AB")},
      {"80", QStringLiteral("€")},
      {"c2 80", QString(QChar(0x80))},
      {"c1 81", QStringLiteral("Á") + QChar(0x81)},    // C1 never leads
      {"e0 9f 80", QStringLiteral("àŸ€")},            // E0 needs A0..BF
      {"e0 a0 80", QString(QChar(0x800))},
      {"f0 8f 80 80", QStringLiteral("ð") + QChar(0x8F) + QStringLiteral("€€")},
      {"f4 90 80 80", QStringLiteral("ô") + QChar(0x90) + QStringLiteral("€€")},
      {"f5 80 80 80", QStringLiteral("õ€€€")},
      {"e2 82", QStringLiteral("â") + QChar(0x201A)},                // cut off by the end
      {"41 c3", QStringLiteral("AÃ")},
      {"61 e2 82 ac 62", QStringLiteral("a€b")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(RawToStr(FromHex(c.hex)), c.text);
  }
  EXPECT_TRUE(IsWellFormedUtf8("\xED\xA0\x80", 3));  // encoded surrogates pass
  // A lead byte F4 needs three bytes after it, and here the given length allows only two.
  EXPECT_FALSE(IsWellFormedUtf8("\xF4\x8F\xBF", 3));
}

TEST(UtilsEncoders, CharSets) {
  const QString text = QStringLiteral("ÅÄÖåäö!");
  EXPECT_EQ(StrToRawCharSet(text, csAnsi), FromHex("c5 c4 d6 e5 e4 f6 21"));
  EXPECT_EQ(StrToRawCharSet(text, csOEM), FromHex("8f 8e 99 86 84 94 21"));
  // The 7-bit set has no room for these letters and puts them in the places of brackets, braces,
  // backslash and bar. Such a sign in the bytes therefore reads back as a letter, for example ] as
  // Å.
  EXPECT_EQ(StrToRawCharSet(text, cs7bit), QByteArray("][\\}{|!"));
  EXPECT_EQ(StrToRawCharSet(text, csUtf), text.toUtf8());
  EXPECT_TRUE(StrToRawCharSet(text, static_cast<TSiirtoCharSet>(9)).isEmpty());
  for (TSiirtoCharSet cs : {csAnsi, csOEM, cs7bit, csUtf}) {
    SCOPED_TRACE(int(cs));
    EXPECT_EQ(RawToStrCharSet(StrToRawCharSet(text, cs), cs), text);
  }
  // With csUtf named, malformed bytes go through UTF-8 decoding anyway; there is no fallback to
  // code page 1252 as in RawToStr.
  EXPECT_EQ(RawToStrCharSet(FromHex("c3 28"), csUtf), QString::fromUtf8("\xC3\x28"));
  EXPECT_TRUE(RawToStrCharSet("abc", static_cast<TSiirtoCharSet>(9)).isEmpty());
}

TEST(UtilsEncoders, AnsiSafety) {
  EXPECT_TRUE(IsAnsiSafe(QStringLiteral("Ääkkönen €")));
  EXPECT_FALSE(IsAnsiSafe(QStringLiteral("ā")));
  EXPECT_EQ(StrToAnsiStrict(QStringLiteral("ä€")), FromHex("e4 80"));
  // A try block is used because the message is checked too. StrToAnsiStrict raises an error where
  // StrToRaw would switch to UTF-8.
  try {
    StrToAnsiStrict(QStringLiteral("Ω"));
    FAIL() << "no exception";
  } catch (const TQuorUtilsException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("StringToRaw losing data!"));
  }
}

}  // namespace
