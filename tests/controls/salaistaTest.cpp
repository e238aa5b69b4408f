/*
 * Checks the reversible scrambling of byte strings and the text form of its settings. Scrambling
 * combines the data with a keystream that starts from the current settings, so the same operation
 * from the same starting point restores the text. The settings are shared by the whole program: a
 * text is parsed first and applied only if every part is valid.
 */
#include "controls/salaista.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

// Restores the program-wide settings after each test.
class SalaistaTest : public ::testing::Test {
 protected:
  // Without this the settings applied by one test would reach the next, and the stored bytes would
  // no longer match.
  ~SalaistaTest() override { SetCryptaajaAsetukset(DefaultCryptaajaAsetukset()); }
};

// Scrambled values kept by servers and cards: these bytes must never change
// with the built-in settings.
TEST_F(SalaistaTest, BuiltInSettingsGiveTheStoredBytes) {
  struct Case {
    QByteArray plain;
    QByteArray scrambledHex;
  } cases[] = {
      {"salasana", "9e6260a3ccb559cc"},
      {QByteArray("Kes\xe4loma2026!"), "a6667f26d3bb5acc4d50d21a08"},
      {QByteArray(4, '\0'), "ed030cc2"},
      {QByteArray(), ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.plain.toHex().toStdString());
    // Works on a copy, since the buffer is changed in place and the plain bytes are needed for
    // comparison.
    QByteArray buf = k.plain;
    TCryptaaja::Kryptaa(buf);
    EXPECT_EQ(buf.size(), k.plain.size());
    EXPECT_EQ(buf.toHex(), k.scrambledHex);
    // The static call starts a new keystream each time, which is why a second call undoes the
    // first.
    TCryptaaja::Kryptaa(buf);
    EXPECT_EQ(buf, k.plain) << "the same call unscrambles";
  }
}

TEST_F(SalaistaTest, ResetRestartsTheKeystream) {
  TCryptaaja c;
  QByteArray once = "salasana";
  c.Salaa(once);
  QByteArray twice = once;
  // The same object carries on from where its keystream stopped, so this second pass meets other
  // key bytes and does not restore the text.
  c.Salaa(twice);
  EXPECT_NE(twice, QByteArray("salasana")) << "without a Reset the keystream goes on";

  c.Reset();
  QByteArray again = "salasana";
  c.Salaa(again);
  EXPECT_EQ(again, once);
  // Scrambling and unscrambling must both begin right after a Reset.
  c.Reset();
  c.Salaa(again);
  EXPECT_EQ(again, QByteArray("salasana"));

  QByteArray empty;
  c.Salaa(empty);
  EXPECT_TRUE(empty.isEmpty());
}

TEST_F(SalaistaTest, SettingsTextIsParsedAndBadTextsKeepTheBuiltIn) {
  TCryptaajaAsetukset s;
  // Four parts split by semicolons: four numbers, four numbers, one and one. Spaces are allowed,
  // and both $ and 0x mark hexadecimal, so $7F is 127.
  ASSERT_TRUE(ParseCryptaajaAsetukset(QStringLiteral(" 1,2,3,4 ; 5,6,$07,0x8;2;$7F"), s));
  EXPECT_EQ(s.Siemen, (std::array<int32_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(s.Lisat, (std::array<int32_t, 4>{5, 6, 7, 8}));
  EXPECT_EQ(s.Puolitukset, 2);
  EXPECT_EQ(s.Maski, 0x7F);

  // In order: empty text, too few numbers, a missing part, a value above 255, a negative one, 32
  // for Puolitukset, 0 for Maski, and a letter.
  const char* bad[] = {"", "1,2,3;5,6,7,8;2;127", "1,2,3,4;5,6,7,8;2", "1,2,3,256;5,6,7,8;2;127",
                       "1,2,3,4;5,6,7,-1;2;127", "1,2,3,4;5,6,7,8;32;127", "1,2,3,4;5,6,7,8;2;0",
                       "a,2,3,4;5,6,7,8;2;127"};
  for (const char* t : bad) {
    SCOPED_TRACE(t);
    // Starts from known values so that a half-parsed text would show as a difference.
    TCryptaajaAsetukset v = DefaultCryptaajaAsetukset();
    EXPECT_FALSE(ParseCryptaajaAsetukset(QString::fromLatin1(t), v));
    EXPECT_EQ(v, DefaultCryptaajaAsetukset()) << "untouched";
  }
  EXPECT_FALSE(ApplyCryptaajaAsetukset(QStringLiteral("1,2,3;4")));
  EXPECT_EQ(CryptaajaAsetukset(), DefaultCryptaajaAsetukset());
  // An empty text is refused by the parser above but accepted here, as the way to ask for the
  // defaults.
  EXPECT_TRUE(ApplyCryptaajaAsetukset(QString())) << "no setting: the built-in ones";
  EXPECT_EQ(CryptaajaAsetukset(), DefaultCryptaajaAsetukset());
}

TEST_F(SalaistaTest, ASitesOwnSettingsScrambleDifferentlyButStillReverse) {
  ASSERT_TRUE(ApplyCryptaajaAsetukset(QStringLiteral("1,2,3,4;5,6,7,8;2;127")));
  QByteArray buf = "salasana";
  TCryptaaja::Kryptaa(buf);
  // Differs from the built-in result for the same word, so data scrambled under one group of
  // settings can be read back only under the same ones.
  EXPECT_EQ(buf.toHex(), QByteArray("d778e691a367b81b"));
  TCryptaaja::Kryptaa(buf);
  EXPECT_EQ(buf, QByteArray("salasana"));
}

}  // namespace
