#include "record/oikeudet.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

QByteArray Osio(const QByteArray& Nimi, const QByteArray& Oikeudet) { return PackLen16(Nimi) + PackLen16(Oikeudet); }

TEST(Oikeudet, AllRightsSection) {
  TOikeudet o;
  o.Setoikeudet(Osio("muutoikeudet", "\x01"));
  EXPECT_TRUE(o.KaikkiSallittu());
  EXPECT_FALSE(o.VakriKaikkiSallittu());
  o.SetKantaNimi("OppHenk");
  EXPECT_FALSE(o.KantaSallittu());
  EXPECT_TRUE(o.Sallittu(77));
  EXPECT_FALSE(o.VakriVersionHallintaSallittu());
  EXPECT_TRUE(o.YllapitoSallittu());
}

TEST(Oikeudet, SectionsAndRights) {
  TOikeudet o;
  o.Setoikeudet(Osio("kurssit", "\x05") + Osio("opphenk", "\x03\x07") + Osio("vakrioikeudet", "\x20"));
  o.SetKantaNimi("OppHenk");
  EXPECT_EQ(o.KantaNimi(), QStringLiteral("opphenk"));
  EXPECT_TRUE(o.KantaSallittu());
  EXPECT_TRUE(o.Sallittu(7));
  EXPECT_FALSE(o.Sallittu(5));
  EXPECT_TRUE(o.VakriVersionHallintaSallittu());
  EXPECT_FALSE(o.VakriYhteysavaimetSallittu());
  EXPECT_TRUE(o.VakriSallittu(32));
  EXPECT_FALSE(o.VakriSallittu(2));
  EXPECT_FALSE(o.YllapitoSallittu());
  EXPECT_EQ(o.KantaNimi(), QStringLiteral("muutoikeudet"));
}

TEST(Oikeudet, RightNumbersOneTo255RoundTripAndUnknownRegistersHaveNone) {
  // Every right number, including the byte values that look like signs,
  // is written, read back through the bytes and found.
  for (int32_t id : {1, 2, 8, 127, 128, 200, 254, 255}) {
    SCOPED_TRACE(id);
    TOikeudet o;
    o.SetKantaNimi("oppilas");
    o.SetOikeus(id, true);
    TOikeudet luettu;
    luettu.Setoikeudet(o.oikeudet());
    EXPECT_EQ(luettu.oikeudet(), Osio("oppilas", QByteArray(1, char(id))));
    luettu.SetKantaNimi("oppilas");
    EXPECT_TRUE(luettu.KantaSallittu());
    EXPECT_TRUE(luettu.Sallittu(id));
    EXPECT_FALSE(luettu.Sallittu(id == 255 ? 254 : id + 1));
    EXPECT_FALSE(luettu.Sallittu(id + 256));  // no wrap into the byte
    EXPECT_FALSE(luettu.Sallittu(0));
    EXPECT_EQ(luettu.KaikkiSallittu(), false);
  }
  // A register without a section of its own: no right at all, whatever
  // the other registers have.
  TOikeudet o;
  o.Setoikeudet(Osio("kurssit", QByteArray("\x01\x02\x03\xFF", 4)) + Osio("vakrioikeudet", "\x01"));
  o.SetKantaNimi("opettaja");
  EXPECT_FALSE(o.KantaSallittu());
  for (int32_t id : {1, 2, 3, 255}) EXPECT_FALSE(o.Sallittu(id)) << id;
  EXPECT_FALSE(o.KaikkiSallittu());
  EXPECT_FALSE(o.YllapitoSallittu());
}

TEST(Oikeudet, EditingSections) {
  TOikeudet o;
  o.Setoikeudet(Osio("kurssit", "\x05"));
  o.SetKantaNimi("LukioKu");
  o.SetKantaSallittu(true);
  EXPECT_EQ(o.oikeudet(), Osio("kurssit", "\x05") + FromHex("0700") + "lukioku" + FromHex("0000"));
  o.SetOikeus(5, true);
  o.SetOikeus(5, true);
  EXPECT_EQ(o.oikeudet(), Osio("kurssit", "\x05") + Osio("lukioku", "\x05"));
  o.SetOikeus(5, false);
  EXPECT_EQ(o.oikeudet(), Osio("kurssit", "\x05") + Osio("lukioku", ""));
  EXPECT_TRUE(o.KantaSallittu());
  try {
    o.SetOikeus(300, true);
    FAIL();
  } catch (const TOikeudetVirhe& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("300 is too big (255 is max)"));
  }
  o.SetKantaNimi("kurssit");
  o.SetKantaSallittu(false);
  EXPECT_EQ(o.oikeudet(), Osio("lukioku", ""));
  EXPECT_FALSE(o.Sallittu(5));

  // A new general section with right 1 turns on all rights; removing it
  // turns them off again.
  o.SetKantaNimi("muutoikeudet");
  o.SetOikeus(1, true);
  EXPECT_TRUE(o.KaikkiSallittu());
  o.SetKantaSallittu(false);
  EXPECT_FALSE(o.KaikkiSallittu());
}

TEST(Oikeudet, TruncatedRecordsGrantNothing) {
  const QByteArray full = Osio("muutoikeudet", "\x08") + Osio("opphenk", "\x03");
  for (int n = 0; n < full.size(); ++n) {
    SCOPED_TRACE(n);
    TOikeudet o;
    o.Setoikeudet(full.left(n));
    o.SetKantaNimi("opphenk");
    EXPECT_FALSE(o.Sallittu(3));
    EXPECT_EQ(o.YllapitoSallittu(), n >= 17);
  }
  // A negative or oversized length ends the walk.
  TOikeudet o;
  o.Setoikeudet(FromHex("FFFF") + Osio("muutoikeudet", "\x01"));
  EXPECT_FALSE(o.KaikkiSallittu());
  o.Setoikeudet(PackLen16("muutoikeudet") + FromHex("0900") + "\x01");
  EXPECT_FALSE(o.KaikkiSallittu());
  EXPECT_FALSE(o.YllapitoSallittu());
}

// The sections listed in their stored order; a cut record lists only the
// sections read whole before the cut.
TEST(Oikeudet, SectionsListedInOrderUpToACut) {
  using TOsiot = std::vector<std::pair<QByteArray, QByteArray>>;
  const QByteArray full = Osio("muutoikeudet", "\x08") + Osio("opphenk", QByteArray("\x0d\x10", 2)) + Osio("lk", "");
  EXPECT_EQ(TOikeudet::Osiot(full), (TOsiot{{"muutoikeudet", "\x08"}, {"opphenk", QByteArray("\x0d\x10", 2)}, {"lk", ""}}));
  EXPECT_EQ(TOikeudet::Osiot(full.left(full.size() - 1)),
            (TOsiot{{"muutoikeudet", "\x08"}, {"opphenk", QByteArray("\x0d\x10", 2)}}));
  EXPECT_EQ(TOikeudet::Osiot(full.left(10)), TOsiot{});
  EXPECT_EQ(TOikeudet::Osiot(QByteArray()), TOsiot{});
}

class KoulunTiedotTest : public ::testing::Test {
 protected:
  void SetUp() override { SetNowFunction([this] { return Nyt; }); }
  void TearDown() override { ResetNowFunction(); }
  TDateTime Nyt = EncodeDate(2025, 3, 1);
};

TEST_F(KoulunTiedotTest, FillsFromTheCard) {
  TClientKoulunTiedot t(nullptr, 0);
  EXPECT_EQ(t.KouluIndex(), 1);
  EXPECT_EQ(KoulunLukuvuosi(), 2024);  // March 2025 with no year on the card
  EXPECT_EQ(t.ChangeCount(), 1);

  TRekKortti k;
  k.Setkortti(1);
  k.AddText(2, "Testikoulu");
  k.AddText(9, "Kirjautuminen");
  k.AddText(100, " 2026-2027");
  k.Add(4002, "8080");
  k.AddText(4001, "vakri.example");
  k.AddBoolean(951, true);
  TPvmMulti alku, seur;
  alku.Add(EncodeDate(2026, 8, 10));
  seur.Add(EncodeDate(2027, 8, 9));
  k.Add(110, alku.Data());
  k.Add(112, seur.Data());
  t.KoulunTiedotChanged(nullptr, &k);
  EXPECT_EQ(KoulunLukuvuosi(), 2026);
  EXPECT_EQ(t.Lv_vuosi(), QStringLiteral("2026"));
  EXPECT_EQ(t.Koulu(), QStringLiteral("Testikoulu"));
  EXPECT_EQ(t.KouluKirjautumisessa(), QStringLiteral("Kirjautuminen"));
  EXPECT_EQ(t.VakriServerPort(), 8080);
  EXPECT_EQ(t.VakriServerHost(), QStringLiteral("vakri.example"));
  EXPECT_TRUE(t.PikaHakuArk());
  EXPECT_FALSE(t.AkkLaskentaTallennus());
  EXPECT_EQ(t.GetKenttaText(2), QStringLiteral("Testikoulu"));

  QByteArray a, l;
  t.GetJaksoPaivat("2027-2028", 1, a, l);
  EXPECT_EQ(a, DateToPvmRaw(EncodeDate(2027, 8, 9)));
  t.GetJaksoPaivat("2026-2027", 1, a, l);
  EXPECT_EQ(a, DateToPvmRaw(EncodeDate(2026, 8, 10)));
  EXPECT_TRUE(l.isEmpty());
  t.GetJaksoPaivat("2030-2031", 1, a, l);
  EXPECT_TRUE(a.isEmpty());

  // Another school's card only counts.
  TRekKortti muu;
  muu.Setkortti(2);
  muu.AddText(2, "Muu");
  t.KoulunTiedotChanged(nullptr, &muu);
  EXPECT_EQ(t.ChangeCount(), 3);
  EXPECT_EQ(t.Koulu(), QStringLiteral("Testikoulu"));

  // Later reads without a year keep the known year; a bad port reads 0.
  TRekKortti tyhja;
  tyhja.Setkortti(1);
  tyhja.AddText(4002, "x");
  Nyt = EncodeDate(2030, 9, 1);
  t.KoulunTiedotChanged(nullptr, &tyhja);
  EXPECT_EQ(KoulunLukuvuosi(), 2026);
  EXPECT_EQ(t.VakriServerPort(), 0);
}

TEST_F(KoulunTiedotTest, SeptemberStartsTheYear) {
  Nyt = EncodeDate(2025, 9, 1);
  TClientKoulunTiedot t(nullptr, 3);
  EXPECT_EQ(KoulunLukuvuosi(), 2025);
}

}  // namespace
