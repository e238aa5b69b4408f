/*
 * Checks conversion between Unicode and the single-byte code pages in both directions, comparing
 * exact bytes, and the test of whether a text survives the round trip. The CP_ACP and CP_OEMCP
 * rows expect the bytes of pages 1252 and 850.
 */
#include "platform/CodePages.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

struct EncodeCase {
  int codePage;
  QString text;
  const char* hex;
};

TEST(CodePages, EncodesThroughOwnTables) {
  const EncodeCase cases[] = {
      {CP_WINDOWS1252, QStringLiteral("äö"), "e4 f6"},
      {CP_WINDOWS1252, QStringLiteral("€…Ÿ"), "80 85 9f"},
      {CP_ACP, QStringLiteral("Š"), "8a"},
      // Best fit: the base letter of a character 1252 lacks.
      {CP_WINDOWS1252, QStringLiteral("ā"), "61"},
      {CP_WINDOWS1252, QStringLiteral("Ω"), "3f"},
      {CP_WINDOWS1252, QString::fromUtf16(u"\U0001F600"), "3f"},
      {CP_WINDOWS1252, QString(QChar(0x81)), "81"},
      {CP_OEM850, QStringLiteral("äÖ"), "84 99"},
      {CP_OEMCP, QStringLiteral("ı"), "d5"},
      {CP_USASCII, QStringLiteral("aä"), "61 61"},
      {CP_UTF8, QStringLiteral("ā"), "c4 81"},
  };
  // The emoji is two UTF-16 units but gives a single 3f, so a surrogate pair must be encoded as
  // one character.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(UnicodeToCodePage(c.codePage, c.text), testsupport::FromHex(c.hex));
  }
}

TEST(CodePages, EveryByteDecodesAndThe1252PageRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  for (int cp : {CP_WINDOWS1252, CP_OEM850}) {
    SCOPED_TRACE(cp);
    const QString text = CodePageToUnicode(cp, all);
    // One character for each byte; a lost or merged byte would shift the rest.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(UnicodeToCodePage(cp, text), all);
  }
  // The undefined 1252 bytes decode to the control character of their number.
  for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
    EXPECT_EQ(CodePageToUnicode(CP_WINDOWS1252, QByteArray(1, char(b))), QString(QChar(b)));
  EXPECT_EQ(CodePageToUnicode(CP_USASCII, QByteArray("a\xe4")), QStringLiteral("a?"));
}

TEST(CodePages, RoundTripDecidesAnsiSafety) {
  EXPECT_TRUE(RoundTripsThroughCodePage(CP_ACP, QStringLiteral("Åke €")));
  // The best fit turns ā into a, which decodes as a different text, so encoding without an error
  // is not enough.
  EXPECT_FALSE(RoundTripsThroughCodePage(CP_ACP, QStringLiteral("Jānis")));
  EXPECT_EQ(GetACP(), 1252);
}

}  // namespace
