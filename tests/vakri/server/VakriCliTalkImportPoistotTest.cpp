// Deletions in a change feed: what they free is neither refreshed nor left
// referenced anywhere in the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "record/kortti.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriCliTalkImport.h"
#include "vakri/server/VakriKortti.h"
#include "vakri/server/VakriVientiKoulu.h"

namespace {

// School 1, group 2, period system 3, period 4, course 5, student 6, course
// type 7, teacher 8, bar 9 (of group 2, in period 4, taught by teacher 8);
// the group is on course 5 of course type 7 and holds student 6.
QByteArray PoistoTietokanta() {
  TCliKantaExport v;
  TVakriKoulu* k = UusiVietavaKoulu(v);
  TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G"), QString());
  k->HandleChanges();
  TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("JJ"));
  k->HandleChanges();
  TJakso* j = k->CreateJakso(jj, QStringLiteral("J1"), 46000, 46010);
  k->HandleChanges();
  TKurssi* c = k->CreateKurssi(0, QStringLiteral("K"), QStringLiteral("Kurssi"), QStringLiteral("K"));
  k->HandleChanges();
  auto* o = k->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("o"), QStringLiteral("O"), QString(),
                              QString(), QString(), QString(), QString());
  k->HandleChanges();
  TKurssiTyyppi* kt = k->CreateKurssityyppi(QStringLiteral("KT"));
  k->HandleChanges();
  auto* ope = k->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("ope"), QStringLiteral("Ope"), QString(),
                                QString(), QString(), QString(), QString());
  k->HandleChanges();
  g->AddOppResurssi(o);
  g->SetKurssi(c);
  c->SetKurssiTyyppi(kt);
  TPalkki* p = k->CreatePalkki(g);
  p->SetJakso(j);
  p->AddResurssi(ope);
  k->HandleChanges();
  return v.ExportKanta(k);
}

struct PoistoFeed {
  TVakriKanta Kanta;
  TVakriClientTalkImport Imp{&Kanta};
  TVakriKoulu* K = nullptr;

  PoistoFeed() {
    TVakriImportKouluProps p;
    p.KouluId = 5;
    p.FileName = QStringLiteral("koulu");
    p.FileData = PoistoTietokanta();
    K = Imp.ImportKoulu(p);
    Kanta.AddKoulu(K);
    // Links the cards of this small school do not carry are made here.
    Olio<TPalkki>(9)->SetJakso(Olio<TJakso>(4));
    Olio<TKurssi>(5)->SetKurssiTyyppi(Olio<TKurssiTyyppi>(7));
  }
  template <typename T>
  T* Olio(uint32_t Idx) const {
    return dynamic_cast<T*>(K->FindOlio(Idx, 0));
  }
};

// The object's card as it stands: a change that keeps it as it is.
QByteArray PoistoMuutos(TVakriBaseClass* O) {
  TRekKorttiBase k;
  k.Clear();
  KirjoitaYhteisetKentat(k, O);
  KirjoitaVakriOlionKentat(k, O);
  return MuutosKorttiRecord(k.Data(), true);
}

bool ListassaOn(const TSafeTList* L, const void* O) {
  for (int i = 0; i < L->Count(); ++i)
    if (L->Items(i) == O) return true;
  return false;
}

TEST(VakriCliTalkImportPoistot, TheFixtureHoldsTheLinksTheDeletionsCut) {
  PoistoFeed f;
  ASSERT_TRUE(f.Olio<TRyhma>(2) && f.Olio<TJaksoJarj>(3) && f.Olio<TJakso>(4) && f.Olio<TKurssi>(5) &&
              f.Olio<TOppilas>(6) && f.Olio<TKurssiTyyppi>(7) && f.Olio<TOpettaja>(8) && f.Olio<TPalkki>(9));
  EXPECT_EQ(f.Olio<TPalkki>(9)->Ryhma(), f.Olio<TRyhma>(2));
  EXPECT_EQ(f.Olio<TPalkki>(9)->Jakso(), f.Olio<TJakso>(4));
  EXPECT_TRUE(ListassaOn(f.Olio<TPalkki>(9)->MuutResurssit(), f.Olio<TOpettaja>(8)));
  EXPECT_EQ(f.Olio<TRyhma>(2)->Kurssi(), f.Olio<TKurssi>(5));
  EXPECT_TRUE(ListassaOn(f.Olio<TRyhma>(2)->OppResurssit(), f.Olio<TOppilas>(6)));
  EXPECT_EQ(f.Olio<TKurssi>(5)->KurssiTyyppi(), f.Olio<TKurssiTyyppi>(7));
  EXPECT_EQ(f.Olio<TJakso>(4)->JaksoJarj(), f.Olio<TJaksoJarj>(3));
  EXPECT_TRUE(ListassaOn(f.Olio<TJaksoJarj>(3)->Jaksot(), f.Olio<TJakso>(4)));
}

// A feed that changes objects and deletes some of them: the refresh after
// the deletions meets only live objects, and the rest of the feed holds.
TEST(VakriCliTalkImportPoistot, AChangedAndDeletedObjectIsLeftOutOfTheRefresh) {
  struct Tapaus {
    const char* Nimi;
    std::vector<uint32_t> Muutetut;
    std::vector<uint32_t> Poistetut;
  };
  const std::vector<Tapaus> tapaukset = {
      {"group changed and deleted", {2}, {2}},
      {"bar changed, its group deleted", {9}, {2}},
      {"teacher changed and deleted", {8}, {8}},
      {"course changed and deleted", {5}, {5}},
      {"period system changed and deleted", {3}, {3}},
      {"period changed and deleted", {4}, {4}},
      {"bar changed and deleted", {9}, {9}},
      {"bar and group changed, both deleted", {9, 2}, {9, 2}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    PoistoFeed f;
    QByteArray feed;
    for (uint32_t i : t.Muutetut) feed += PoistoMuutos(f.K->FindOlio(i, 0));
    for (uint32_t i : t.Poistetut) feed += MuutosPoistoRecord(i);
    ASSERT_TRUE(f.Imp.ImportMuutoksia(5, feed));
    for (uint32_t i : t.Poistetut) EXPECT_EQ(f.K->FindOlio(i, 0), nullptr);
    for (uint32_t i : t.Muutetut) {
      if (std::find(t.Poistetut.begin(), t.Poistetut.end(), i) != t.Poistetut.end()) continue;
      EXPECT_EQ(f.K->FindOlio(i, 0)->ChangeCount(), f.Imp.GlobalChangeCount());
    }
    EXPECT_EQ(f.Imp.ImportErrors()->Count(), 0);
    // The school's own round over its lists meets no freed object.
    f.K->HandleChanges();
    f.K->ClearTempJaksot();
  }
}

// A bare deletion from the server: no list or reference of the model keeps
// the freed object.
TEST(VakriCliTalkImportPoistot, ADeletionUnlinksTheObjectEverywhereTheModelHoldsIt) {
  struct Tapaus {
    const char* Nimi;
    uint32_t Poistettava;
    std::function<void(const PoistoFeed&, const void*)> Tarkista;
  };
  const std::vector<Tapaus> tapaukset = {
      {"period", 4,
       [](const PoistoFeed& f, const void* o) {
         EXPECT_FALSE(ListassaOn(f.Olio<TJaksoJarj>(3)->Jaksot(), o));
         EXPECT_EQ(f.Olio<TPalkki>(9)->Jakso(), nullptr);
         EXPECT_FALSE(ListassaOn(f.K->Jaksot(), o));
       }},
      {"student", 6,
       [](const PoistoFeed& f, const void* o) {
         EXPECT_FALSE(ListassaOn(f.Olio<TRyhma>(2)->OppResurssit(), o));
         EXPECT_FALSE(ListassaOn(f.K->Oppilaat(), o));
       }},
      {"course", 5, [](const PoistoFeed& f, const void*) { EXPECT_EQ(f.Olio<TRyhma>(2)->Kurssi(), nullptr); }},
      {"course type", 7,
       [](const PoistoFeed& f, const void*) {
         EXPECT_EQ(f.Olio<TKurssi>(5)->KurssiTyyppi(), nullptr);
         EXPECT_EQ(f.Olio<TRyhma>(2)->RyhmanKurssiTyyppi(), nullptr);
       }},
      {"period system", 3,
       [](const PoistoFeed& f, const void*) {
         EXPECT_EQ(f.Olio<TJakso>(4)->JaksoJarj(), nullptr);
         EXPECT_EQ(f.K->DefaultJaksoJarjRaw(), nullptr);
       }},
      {"teacher", 8,
       [](const PoistoFeed& f, const void* o) { EXPECT_FALSE(ListassaOn(f.Olio<TPalkki>(9)->MuutResurssit(), o)); }},
      {"group", 2,
       [](const PoistoFeed& f, const void* o) {
         EXPECT_EQ(f.Olio<TPalkki>(9)->Ryhma(), nullptr);
         EXPECT_FALSE(ListassaOn(f.Olio<TKurssi>(5)->Ryhmat(), o));
       }},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    PoistoFeed f;
    const void* o = f.K->FindOlio(t.Poistettava, 0);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(f.Imp.ImportMuutoksia(5, MuutosPoistoRecord(t.Poistettava)));
    EXPECT_EQ(f.K->FindOlio(t.Poistettava, 0), nullptr);
    t.Tarkista(f, o);
    // Reading the model after the deletion touches no freed object.
    for (int i = 0; i < f.K->Palkit()->Count(); ++i) VakriOlioAs<TPalkki>(f.K->Palkit(), i)->LaskeCrc();
    for (int i = 0; i < f.K->Ryhmat()->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(f.K->Ryhmat(), i);
      g->ClearTempJaksot();
      (void)g->Caption();
    }
    f.K->HandleChanges();
  }
}

}  // namespace
