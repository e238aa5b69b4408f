/*
 * Tests a string of exam records with one record selected, whose items are written and read
 * through typed methods. The participation flag is checked against the bytes themselves; the other
 * items are mostly carried from KoePala into a second object with SetKoePala and read there. A
 * refused text must leave the records as they were.
 */
#include "registry/grades/Koearv.h"

#include <gtest/gtest.h>

#include <random>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "support/TestSupport.h"

using testsupport::FromHex;
using testsupport::Hex;

namespace koearv_test {

// In 03 01 05 the first byte says that items 0 and 1 are present; the flag value 1 and Kurssi 5
// follow. Clearing the flag leaves item 0 out, and 02 05 remains.
TEST(KoePala, ParticipationIsBitZero) {
  TKoePala k;
  k.SetKurssi(5);
  k.SetOsallistuu(true);
  EXPECT_TRUE(k.Osallistuu());
  EXPECT_EQ(Hex(k.KoePala()), QStringLiteral("03 01 05"));
  k.SetOsallistuu(false);
  EXPECT_EQ(Hex(k.KoePala()), QStringLiteral("02 05"));

  // Clearing the only bit of the record's only item removes the record.
  k.SetKoePala(FromHex("01 01") + FromHex("03 06 07"));
  k.SetOsallistuu(false);
  EXPECT_EQ(Hex(k.KoePala()), QStringLiteral("03 06 07"));
  EXPECT_EQ(k.GetPalaLkm(), 1);

  // After ff comes a four-byte value, low byte first, so 03 01 00 00 is 0x103. Setting the flag
  // keeps it, as bit 0 is already on. Clearing keeps only the low byte without bit 0: 0x107
  // becomes 6 and 0x100 becomes 0.
  struct Case {
    const char* Tavut;
    bool Arvo;
    int32_t Tulos;
  };
  const Case cases[] = {
      {"01 06", true, 7},     {"01 07", false, 6},  {"01 ff 07 01 00 00", false, 6},
      {"01 ff 03 01 00 00", true, 0x103}, {"01 ff 00 01 00 00", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tavut);
    k.SetKoePala(FromHex(c.Tavut) + FromHex("02 09"));
    k.SetOsallistuu(c.Arvo);
    EXPECT_EQ(k.GetInt(0), c.Tulos);
    EXPECT_EQ(k.Osallistuu(), c.Arvo);
  }
}

TEST(KoePala, ItemsOfAnExamRecord) {
  TKoePala k;
  k.SetKoeTilaisuus(60123);
  k.SetOsallistuu(true);
  k.SetKurssi(300);
  k.SetArvKirja(12);
  EXPECT_TRUE(k.SetArvosana(QStringLiteral("9½")));
  EXPECT_TRUE(k.SetLisatieto(QStringLiteral("uusinta")));
  k.SetKuittausPvm(DateToPvmRaw(EncodeDate(2024, 5, 6)));
  EXPECT_TRUE(k.SetArvKohteet(QByteArray("\x01\x02\x03", 3)));
  EXPECT_EQ(k.ArvosanaRaw(), StrToRaw(QStringLiteral("9½")));
  EXPECT_EQ(k.Arvosana(), QStringLiteral("9½"));
  // The raw and the text methods share one item, so these bytes replace the earlier text.
  EXPECT_TRUE(k.SetLisatietoRaw(QByteArray("raw")));
  EXPECT_EQ(k.Lisatieto(), QStringLiteral("raw"));

  TKoePala l;
  l.SetKoePala(k.KoePala());
  EXPECT_EQ(l.KoeTilaisuus(), 0);  // the occasion is the field, not the value
  EXPECT_TRUE(l.Osallistuu());
  EXPECT_EQ(l.Kurssi(), 300);
  EXPECT_EQ(l.ArvKirja(), 12);
  EXPECT_EQ(l.Arvosana(), QStringLiteral("9½"));
  EXPECT_EQ(l.KuittausPvm(), DateToPvmRaw(EncodeDate(2024, 5, 6)));
  EXPECT_EQ(l.ArvKohteet(), QByteArray("\x01\x02\x03", 3));
  l.SetKuittausPvm(QByteArray("12"));  // not a packed date: removed
  EXPECT_TRUE(l.KuittausPvm().isEmpty());
  EXPECT_EQ(l.ItemType(7), 0);

  k.Clear();
  EXPECT_EQ(k.KoeTilaisuus(), 0);
  EXPECT_TRUE(k.KoePala().isEmpty());
}

TEST(KoePala, OverlongTextsAreRefused) {
  TKoePala k;
  k.SetKurssi(2);
  ASSERT_TRUE(k.SetArvosana(QStringLiteral("8")));
  // The whole value is compared after the refusals, so a partial write would show. The longest
  // length accepted below is 32767 bytes.
  const QByteArray ennen = k.KoePala();
  EXPECT_FALSE(k.SetArvosana(QString(32768, QLatin1Char('a'))));
  EXPECT_FALSE(k.SetLisatietoRaw(QByteArray(40000, 'b')));
  EXPECT_FALSE(k.SetArvKohteet(QByteArray(32768, 'c')));
  EXPECT_EQ(k.KoePala(), ennen);
  EXPECT_TRUE(k.SetArvKohteet(QByteArray(32767, 'c')));
}

TEST(KoePala, RandomPiecesSurviveWritingAndReading) {
  std::mt19937 r(131);
  auto luku = [&r](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
  for (int kierros = 0; kierros < 200; ++kierros) {
    SCOPED_TRACE(kierros);
    std::vector<TKoePala> kokeet;
    TKoePala kaikki;
    for (int n = luku(1, 4); n > 0; --n) {
      TKoePala k;
      // Set in each record and never 0, so no record is empty and the count below holds.
      k.SetKurssi(luku(1, 100000));
      if (luku(0, 1)) k.SetOsallistuu(true);
      if (luku(0, 1)) k.SetArvKirja(luku(1, 300));
      if (luku(0, 1)) k.SetArvosana(QString(luku(1, 300), QChar(0x41 + luku(0, 25))));
      // Not all of these characters need survive storage, so the check below compares with what k
      // reads back, not with this text.
      if (luku(0, 1)) k.SetLisatieto(QString(luku(1, 30), QChar(0x100 + luku(0, 50))));
      if (luku(0, 1)) k.SetKuittausPvm(DateToPvmRaw(EncodeDate(luku(2000, 2030), luku(1, 12), luku(1, 28))));
      if (luku(0, 1)) k.SetArvKohteet(QByteArray(luku(1, 40), static_cast<char>(luku(0, 255))));
      kokeet.push_back(k);
      // Position 0 adds after the records already there: kokeet[0] is expected back as piece 1 and
      // kokeet[1] as piece 2.
      kaikki.InsertPala(k.KoePala(), 0);
    }
    TKoePala l;
    l.SetKoePala(kaikki.KoePala());
    ASSERT_EQ(l.GetPalaLkm(), static_cast<int32_t>(kokeet.size()));
    for (size_t i = 0; i < kokeet.size(); ++i) {
      l.SetIndex(static_cast<int32_t>(i + 1));
      const TKoePala& k = kokeet[i];
      EXPECT_EQ(l.Osallistuu(), k.Osallistuu());
      EXPECT_EQ(l.Kurssi(), k.Kurssi());
      EXPECT_EQ(l.ArvKirja(), k.ArvKirja());
      EXPECT_EQ(l.Arvosana(), k.Arvosana());
      EXPECT_EQ(l.Lisatieto(), k.Lisatieto());
      EXPECT_EQ(l.KuittausPvm(), k.KuittausPvm());
      EXPECT_EQ(l.ArvKohteet(), k.ArvKohteet());
    }
  }
}

}  // namespace koearv_test
