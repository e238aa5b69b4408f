/*
 * Checks the course cache against cards held in a map, with a read counter showing when an answer
 * came from the cache and when from a card. The fixture's cache owns the card buffer, while the
 * tests keep shared pointers to the buffer's map and counter, so they can add cards and count
 * reads after handing it over. A query for an uncached course goes through the buffer to the map.
 * Changes and deletes come by the other path, announced by the register the buffer was given.
 * Editing the map alone tells the cache nothing.
 */
#include "record/KurssiCacheBase.h"

#include <gtest/gtest.h>

#include "record/GradeTestSupport.h"
#include "record/kanta.h"
#include "support/TestSupport.h"

namespace kurssicache_test {

using gradetest::KorttiBytes;
using gradetest::TKorttiMap;
using gradetest::TMuistiKortti;
using gradetest::TTestKurssit;

class TTestKanta : public TCustomKanta {
 public:
  int32_t MaxKortteja() override { return 0; }
};

// FKanta is declared first and so destroyed last, after the cache whose card buffer was given its
// address.
class KurssiCache : public ::testing::Test {
 protected:
  KurssiCache() {
    auto kortti = std::make_unique<TMuistiKortti>(FKortit, &FKanta);
    // The counter has to be taken before the move below, which leaves kortti null; the shared
    // pointer keeps counting for the buffer inside the cache.
    FLuettu = kortti->Luettu;
    FCache = std::make_unique<TTestKurssit>(std::move(kortti));
  }
  // Stores or replaces the card without announcing it, so a course already cached keeps its old
  // fields.
  void Kurssi(int32_t Nro, const std::function<void(TRekKorttiBase&)>& Tayta) { (*FKortit)[Nro] = KorttiBytes(Nro, Tayta); }

  TTestKanta FKanta;
  std::shared_ptr<TKorttiMap> FKortit = std::make_shared<TKorttiMap>();
  std::shared_ptr<std::atomic<int>> FLuettu;
  std::unique_ptr<TTestKurssit> FCache;
};

TEST_F(KurssiCache, NumbersOutsideTheCourseRangeAnswerDefaultsWithoutARead) {
  for (int32_t k : {0, -5, 1000000, 2000000000}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(FCache->Nimi(k), QString());
    EXPECT_EQ(FCache->Tyyppi(k), 0);
    EXPECT_TRUE(MurtoIsZero(FCache->Opisteita(k)));
    EXPECT_EQ(FCache->LaskentaTapa(k), ktNone);
    EXPECT_TRUE(FCache->HuomioiKeskiarvossa(k));
    EXPECT_EQ(FCache->IBVaihe(k), iovNone);
    EXPECT_EQ(FCache->HaeArvLaskentaMaaritys(k, 3), QByteArray());
  }
  // A missing card also gives an empty name, but costs a read; the zero count shows that these
  // numbers were turned away before the buffer was asked.
  EXPECT_EQ(FLuettu->load(), 0);
}

TEST_F(KurssiCache, FieldsOfTheCourseCard) {
  Kurssi(12, [](TRekKorttiBase& k) {
    k.AddText(2, QStringLiteral("Matematiikka"));
    k.AddText(3, QStringLiteral("MA"));
    k.AddText(4, QStringLiteral("MAA1"));
    k.AddMurto(5, MakeMurto(3, 2, true));
    k.AddDecimal(6, 2.5);
    k.AddLink(7, 4);
    k.AddLink(10, 3);
    k.AddLink(11, 8);
    k.AddDecimal(20, 37.5);
    k.AddMurto(21, MakeMurto(2, 1, true));
    k.AddLink(900, 11);
    // Definitions lie at a base field plus their index: rule 9 at 2000 + 9, barrier 0 at 1000 and
    // cancellation 0 at 2100.
    k.Add(2009, "rule9");
    k.Add(1000, "barrier0");
    k.Add(2100, "cancel0");
  });
  EXPECT_EQ(FCache->Nimi(12), QStringLiteral("Matematiikka"));
  EXPECT_EQ(FCache->Lyhenne(12), QStringLiteral("MA"));
  EXPECT_EQ(FCache->Koodi(12), QStringLiteral("MAA1"));
  EXPECT_EQ(FCache->Opareita(12), MakeMurto(3, 2, true));
  EXPECT_EQ(FCache->Opisteita(12), MakeMurto(2, 1, true));
  EXPECT_DOUBLE_EQ(FCache->Paino(12), 2.5);
  EXPECT_EQ(FCache->Tyyppi(12), 4);
  EXPECT_EQ(FCache->Asteikko(12), 8);
  EXPECT_EQ(FCache->EmoKurssi(12), 11);
  EXPECT_EQ(FCache->LaskentaTapa(12), ktOvPainotettu);
  EXPECT_TRUE(FCache->LasketaankoArvosana(12));
  // A missing field 8 counts the course in averages.
  EXPECT_TRUE(FCache->HuomioiKeskiarvossa(12));
  // 37.5 hours as a fraction.
  EXPECT_EQ(FCache->Laajuus(ltTun, 12), MakeMurto(75, 2, true));
  EXPECT_EQ(FCache->Laajuus(ltOv, 12), MakeMurto(3, 2, true));
  EXPECT_TRUE(MurtoIsZero(FCache->Laajuus(ltHidden, 12)));
  EXPECT_EQ(FCache->HaeArvLaskentaMaaritys(12, 9), QByteArray("rule9"));
  EXPECT_EQ(FCache->HaeEtenEsteMaaritys(12, 0), QByteArray("barrier0"));
  EXPECT_EQ(FCache->HaeArvLaskentaKumoaMaaritys(12, 0), QByteArray("cancel0"));
  // Index 9 was answered above and 10 throws, so a bad index is an error even for a cached course,
  // unlike a bad course number, which gives a default.
  EXPECT_THROW(FCache->HaeArvLaskentaMaaritys(12, 10), ERangeError);
  EXPECT_THROW(FCache->HaeEtenEsteMaaritys(12, -1), ERangeError);
  // One read however often the course is asked.
  EXPECT_EQ(FLuettu->load(), 1);

  Kurssi(13, [](TRekKorttiBase& k) { k.Add(8, "1"); });
  EXPECT_FALSE(FCache->HuomioiKeskiarvossa(13));
}

TEST_F(KurssiCache, NationalClassificationOfField322) {
  struct Tapaus {
    int32_t Linkki;
    TKoskiSuoritusTyyppi Tyyppi;
    TKoskiIBOpinnonVaihe Vaihe;
    bool Puhvi;
  };
  const Tapaus tapaukset[] = {{6, kstPuhviKoe, iovNone, true},
                              {2, kstPreIB, iovPreIB, false},
                              {9, kstNone, iovNone, false},
                              {5, kstOmanAidinkielenOppiaine, iovNone, false},
                              {7, kstPredictedGrade, iovNone, false}};
  int32_t nro = 100;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Linkki);
    // A fresh number for each case, 101 to 105, so that no answer comes from a course cached by an
    // earlier case.
    ++nro;
    Kurssi(nro, [&](TRekKorttiBase& k) { k.AddLink(322, t.Linkki); });
    EXPECT_EQ(FCache->SuoritusTyyppi(nro), t.Tyyppi);
    EXPECT_EQ(FCache->IBVaihe(nro), t.Vaihe);
    EXPECT_EQ(FCache->PuhviKoe(nro), t.Puhvi);
    EXPECT_EQ(FCache->PredictedGrade(nro), t.Tyyppi == kstPredictedGrade);
    EXPECT_EQ(FCache->OmanAidinkielenOppiaine(nro), t.Tyyppi == kstOmanAidinkielenOppiaine);
  }
}

TEST_F(KurssiCache, ChangesAndDeletesFollowTheRegister) {
  Kurssi(5, [](TRekKorttiBase& k) { k.AddText(2, QStringLiteral("Vanha")); });
  EXPECT_EQ(FCache->Nimi(5), QStringLiteral("Vanha"));
  EXPECT_EQ(FLuettu->load(), 1);

  // A changed card replaces the course without a read; cleared fields go.
  TRekKorttiBase uusi;
  uusi.SetData(KorttiBytes(5, [](TRekKorttiBase& k) { k.AddText(3, QStringLiteral("U")); }));
  TMuistiKortti ilmoitettu;
  // This buffer has its own empty map and no register; it only carries the new bytes to the
  // announcement.
  ilmoitettu.SetData(uusi.Data());
  FKanta.AnnounceChange(&ilmoitettu);
  // The map still holds the name Vanha, so an empty name can only come from the announced card.
  EXPECT_EQ(FCache->Nimi(5), QString());
  EXPECT_EQ(FCache->Lyhenne(5), QStringLiteral("U"));
  EXPECT_EQ(FLuettu->load(), 1);

  // A delete costs one read at the next query.
  FKanta.AnnounceDelete(5);
  // The old name returns because the map was never edited, which shows that the course was read
  // afresh.
  EXPECT_EQ(FCache->Nimi(5), QStringLiteral("Vanha"));
  EXPECT_EQ(FLuettu->load(), 2);
  // Announcements outside the range or past the list change nothing.
  FKanta.AnnounceDelete(0);
  FKanta.AnnounceDelete(777);
  EXPECT_EQ(FCache->Nimi(5), QStringLiteral("Vanha"));
}

TEST_F(KurssiCache, AFailedReadIsRetriedAndStoresNothing) {
  EXPECT_EQ(FCache->Nimi(40), QString());
  EXPECT_FALSE(FCache->Cachessa(40));
  EXPECT_EQ(FCache->Nimi(40), QString());
  // Both name queries reached the buffer, since a miss leaves no entry. That is why the card added
  // next is found without any announcement.
  EXPECT_EQ(FLuettu->load(), 2);
  Kurssi(40, [](TRekKorttiBase& k) { k.AddText(2, QStringLiteral("Nyt on")); });
  EXPECT_EQ(FCache->Nimi(40), QStringLiteral("Nyt on"));
  EXPECT_TRUE(FCache->Cachessa(40));
}

TEST_F(KurssiCache, AFreedCacheHearsNothingMore) {
  EXPECT_EQ(FKanta.KorttiChangeEventCount(), 1);
  FCache.reset();
  TMuistiKortti k;
  // With no filler the card has a number but no fields set by the test, which is enough for it to
  // be cached.
  k.SetData(KorttiBytes(3, {}));
  FKanta.AnnounceChange(&k);
  FKanta.AnnounceDelete(3);
  // A new cache on the same register listens again.
  FCache = std::make_unique<TTestKurssit>(std::make_unique<TMuistiKortti>(FKortit, &FKanta));
  // The freed cache's entry is still counted, so the second cache brings the number from 1 to 2.
  EXPECT_EQ(FKanta.KorttiChangeEventCount(), 2);
  FKanta.AnnounceChange(&k);
  // Card 3 was never put in the map, so only the announcement can have brought it into the cache.
  EXPECT_TRUE(FCache->Cachessa(3));
}

}  // namespace kurssicache_test
