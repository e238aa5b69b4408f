/*
 * Checks a running CRC-32 that is fed bytes or text piece by piece. The sum depends on the joined
 * bytes and not on how they were split, and reading it does not end it. A new or cleared counter
 * answers 0. CrcLaske, which takes a whole byte string in one call, serves as the reference.
 */
#include "Utils/crcCounter.h"

#include <gtest/gtest.h>

#include <vector>

#include "Utils/MyCRC.h"
#include "support/TestSupport.h"

namespace {

TEST(CrcCounterTest, NewAndClearedCounterAnswerZero) {
  TCrcCounter c;
  EXPECT_EQ(c.CountCRC(), 0u);
  c.Add(QByteArray());
  c.AddText(QString());
  EXPECT_EQ(c.CountCRC(), 0u) << "empty data changes nothing";
  c.Add("abc");
  EXPECT_NE(c.CountCRC(), 0u);
  c.Clear();
  EXPECT_EQ(c.CountCRC(), 0u);
}

TEST(CrcCounterTest, CheckValueOfTheNineDigitsInAnySplit) {
  const std::vector<std::vector<QByteArray>> splits = {
      {"123456789"}, {"1", "23456789"}, {"1234", "", "56789"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}};
  for (const auto& parts : splits) {
    SCOPED_TRACE(parts.size());
    TCrcCounter c;
    for (const QByteArray& p : parts) c.Add(p);
    // This is the standard CRC-32 check value for the text 123456789.
    EXPECT_EQ(c.CountCRC(), 0xCBF43926u);
  }
}

TEST(CrcCounterTest, CountingDoesNotEndTheSumAndMatchesTheFrameCheck) {
  TCrcCounter c;
  c.Add("1234");
  const uint32_t part = c.CountCRC();
  EXPECT_EQ(part, CrcLaske("1234"));
  EXPECT_EQ(c.CountCRC(), part) << "reading twice gives the same";
  // Adding after two reads works only if CountCRC leaves the running state as it was.
  c.Add("56789");
  EXPECT_EQ(c.CountCRC(), 0xCBF43926u);
}

TEST(CrcCounterTest, TextsAreAddedInTheBinaryEncodersForm) {
  // One character outside Windows-1252 switches the whole text to UTF-8, so the ä in the last case
  // becomes C3 A4 instead of E4.
  struct Case {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {QStringLiteral("abc"), "abc"},
      {QStringLiteral("Äänä €"), QByteArray("\xC4\xE4n\xE4 \x80")},                 // Windows-1252
      {QStringLiteral("Ωmega ä"), QByteArray("\xCE\xA9mega \xC3\xA4")},            // not in 1252: UTF-8
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text.toStdString());
    TCrcCounter byText, byBytes;
    byText.AddText(k.text);
    byBytes.Add(k.bytes);
    EXPECT_EQ(byText.CountCRC(), byBytes.CountCRC());
    EXPECT_EQ(byText.CountCRC(), CrcLaske(k.bytes));
  }
}

}  // namespace
