// The query cache's rules beyond plain sharing: other-school lists and their
// rebuilds, merged results, dropping a school, failing runs, refresh passes
// and the hide date. Run under valgrind as well: a query reached after it
// was freed is the fault these rules guard against.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Utils/SafeStringList.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"

namespace {

// Per school: the schools whose queries a query of that school merges.
std::map<TVakriKoulu*, std::vector<TVakriKoulu*>> GHakijaToiset;
int GHakijaVapautetut = 0;
// A school whose queries fail their runs.
TVakriKoulu* GHakijaHeitaKoulu = nullptr;

class TKoeHaku : public TVakriHaku {
 public:
  ~TKoeHaku() override { ++GHakijaVapautetut; }
  uint32_t Arvo = 0;
  int Ajot = 0;
  bool Heita = false;
  // Objects the run puts in the results, not owned.
  std::vector<TVakriBaseClass*> Anna;

  void Hae() override {
    TVakriHaku::Hae();
    ++Ajot;
    if (Heita || Koulu() == GHakijaHeitaKoulu) throw std::runtime_error("haku epäonnistui");
    for (TVakriBaseClass* o : Anna) Tulokset()->SortAdd(VakriItem(o));
  }
  void HaeToistenKoulujenResurssit(TToistenKoulujenResurssit& Resurssit, const TPvmArray&) override {
    Resurssit.clear();
    for (TVakriKoulu* k : GHakijaToiset[Koulu()]) {
      auto r = std::make_unique<TToisenKoulunResurssit>();
      r->Koulu = k;
      Resurssit.push_back(std::move(r));
    }
  }
  TVakriHaku* LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit) override;
};

TKoeHaku* PyydaKoe(TVakriHakija& H, TObject* Caller, TVakriKoulu* K, uint32_t Arvo, bool Heita = false) {
  return H.Pyyda<TKoeHaku>(
      Caller, K, QStringLiteral("AddKoe"), QStringLiteral("FindKoe"), [&](const TKoeHaku& q) { return q.Arvo == Arvo; },
      [&](TKoeHaku& q) {
        q.Arvo = Arvo;
        q.Heita = Heita;
      });
}

TVakriHaku* TKoeHaku::LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit) {
  return PyydaKoe(*Hakija(), this, Resurssit->Koulu, Arvo);
}

// A query class without any other-school form.
class TOmaHaku : public TVakriHaku {};

class VakriHakijaKoe : public ::testing::Test {
 protected:
  void SetUp() override {
    GHakijaToiset.clear();
    GHakijaVapautetut = 0;
    GHakijaHeitaKoulu = nullptr;
    Hakija.SetKoulu(&Koulu);
  }
  void TearDown() override {
    GHakijaToiset.clear();
    GHakijaHeitaKoulu = nullptr;
  }

  TVakriBaseClass* Olio(uint32_t Idx) {
    auto o = std::make_unique<TVakriBaseClass>();
    o->SetIdx(Idx);
    Oliot.push_back(std::move(o));
    return Oliot.back().get();
  }
  static int Rekisteroity(TVakriHaku* Haku, TObject* Caller) {
    int n = 0;
    for (int i = 0; i < Haku->Users()->Count(); ++i) n += Haku->Users()->Items(i) == Caller;
    return n;
  }
  static std::vector<void*> Sisalto(const TSafeTList* L) {
    std::vector<void*> v;
    for (int i = 0; i < L->Count(); ++i) v.push_back(L->Items(i));
    return v;
  }

  TVakriHakija Hakija;
  TVakriKoulu Koulu, Toinen, Kolmas;
  TObject A, B;
  std::vector<std::unique_ptr<TVakriBaseClass>> Oliot;
};

TEST_F(VakriHakijaKoe, RebuildKeepsSameOtherSchoolQueriesAndReleasesTheRest) {
  GHakijaToiset[&Koulu] = {&Toinen, &Kolmas};
  TKoeHaku* q = PyydaKoe(Hakija, &A, &Koulu, 1);
  const TPvmArray eiPaivia;
  q->AddToistenKoulujenHaut(nullptr, eiPaivia);
  ASSERT_EQ(q->ToistenKoulujenHaut()->Count(), 2);
  auto* t2 = static_cast<TKoeHaku*>(q->ToistenKoulujenHaut()->Items(0));
  auto* t3 = static_cast<TKoeHaku*>(q->ToistenKoulujenHaut()->Items(1));
  EXPECT_EQ(t2->Koulu(), &Toinen);
  EXPECT_EQ(t3->Koulu(), &Kolmas);
  EXPECT_TRUE(t2->ToisenKoulunHaku());
  EXPECT_FALSE(q->ToisenKoulunHaku());
  EXPECT_EQ(t2->ParentHaku(), q);
  EXPECT_EQ(q->HakuKursori(), 0);

  // The same schools again: the same queries, each registered once, not re-run.
  q->AddToistenKoulujenHaut(nullptr, eiPaivia);
  EXPECT_EQ(Sisalto(q->ToistenKoulujenHaut()), (std::vector<void*>{t2, t3}));
  EXPECT_EQ(Rekisteroity(t2, q), 1);
  EXPECT_EQ(Rekisteroity(t3, q), 1);
  EXPECT_EQ(t2->Ajot, 1);
  EXPECT_EQ(t3->Ajot, 1);

  // A school fewer: its query goes.
  GHakijaToiset[&Koulu] = {&Kolmas};
  q->AddToistenKoulujenHaut(nullptr, eiPaivia);
  EXPECT_EQ(Sisalto(q->ToistenKoulujenHaut()), (std::vector<void*>{t3}));
  EXPECT_EQ(Rekisteroity(t3, q), 1);
  EXPECT_EQ(GHakijaVapautetut, 1);
  EXPECT_EQ(Hakija.HakuLista()->IndexOf(t2), -1);

  // Schools in another order end with each query once.
  GHakijaToiset[&Koulu] = {&Toinen, &Kolmas};
  q->AddToistenKoulujenHaut(nullptr, eiPaivia);
  GHakijaToiset[&Koulu] = {&Kolmas, &Toinen};
  q->AddToistenKoulujenHaut(nullptr, eiPaivia);
  ASSERT_EQ(q->ToistenKoulujenHaut()->Count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Rekisteroity(static_cast<TVakriHaku*>(q->ToistenKoulujenHaut()->Items(i)), q), 1);
  EXPECT_EQ(static_cast<TVakriHaku*>(q->ToistenKoulujenHaut()->Items(0))->Koulu(), &Kolmas);

  // Releasing the parent releases its other-school queries with it.
  Hakija.FreeHaku(&A, q);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
}

TEST_F(VakriHakijaKoe, RebuildWithOtherObjectsOrWithoutOtherSchoolForm) {
  GHakijaToiset[&Koulu] = {&Toinen};
  TKoeHaku* q = PyydaKoe(Hakija, &A, &Koulu, 1);
  const TPvmArray eiPaivia;
  q->AddToistenKoulujenHaut(nullptr, eiPaivia);
  TObject muu;
  // Neither a data object nor a list: nothing happens.
  q->AddToistenKoulujenHaut(&muu, eiPaivia);
  EXPECT_EQ(q->ToistenKoulujenHaut()->Count(), 1);
  // A class without other-school form releases what it held.
  auto* oma = Hakija.Pyyda<TOmaHaku>(
      &A, &Koulu, QStringLiteral("AddOma"), QStringLiteral("FindOma"), [](const TOmaHaku&) { return true; },
      [](TOmaHaku&) {});
  TKoeHaku* vieras = PyydaKoe(Hakija, oma, &Toinen, 5);
  oma->ToistenKoulujenHaut()->Add(vieras);
  oma->AddToistenKoulujenHaut(nullptr, eiPaivia);
  EXPECT_EQ(oma->ToistenKoulujenHaut()->Count(), 0);
  EXPECT_EQ(Hakija.HakuLista()->IndexOf(vieras), -1);
  Hakija.FreeHaku(&A, oma);
  Hakija.FreeHaku(&A, q);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
}

TEST_F(VakriHakijaKoe, FailingOtherSchoolRequestLeavesNoStrayRegistration) {
  GHakijaToiset[&Koulu] = {&Toinen, &Kolmas};
  TKoeHaku* q = PyydaKoe(Hakija, &A, &Koulu, 1);
  const TPvmArray eiPaivia;
  GHakijaHeitaKoulu = &Kolmas;
  EXPECT_THROW(q->AddToistenKoulujenHaut(nullptr, eiPaivia), std::runtime_error);
  EXPECT_EQ(q->HakuKursori(), 0);
  ASSERT_EQ(q->ToistenKoulujenHaut()->Count(), 1);
  // The failed query had no other caller: it is gone.
  EXPECT_EQ(GHakijaVapautetut, 1);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 2);
  GHakijaHeitaKoulu = nullptr;
  q->AddToistenKoulujenHaut(nullptr, eiPaivia);
  ASSERT_EQ(q->ToistenKoulujenHaut()->Count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Rekisteroity(static_cast<TVakriHaku*>(q->ToistenKoulujenHaut()->Items(i)), q), 1);
  Hakija.FreeHaku(&A, q);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
  EXPECT_EQ(GHakijaVapautetut, 4);
}

TEST_F(VakriHakijaKoe, MergedResultsTakeOtherSchoolsInSortedPlace) {
  TKoeHaku* q = PyydaKoe(Hakija, &A, &Koulu, 1);
  q->Anna = {Olio(30), Olio(10), Olio(20)};
  q->Hae();
  auto pelkat = q->TuloksetKaikkiKoulut();
  EXPECT_EQ(Sisalto(pelkat.get()), Sisalto(q->Tulokset()));
  EXPECT_NE(pelkat.get(), q->Tulokset());

  TKoeHaku* t = PyydaKoe(Hakija, q, &Toinen, 2);
  TVakriBaseClass* toinen20 = Olio(20);
  t->Anna = {Olio(5), toinen20, Olio(40)};
  t->Hae();
  q->ToistenKoulujenHaut()->Add(t);
  auto kaikki = q->TuloksetKaikkiKoulut();
  std::vector<uint32_t> idx;
  for (int i = 0; i < kaikki->Count(); ++i) idx.push_back(VakriOlio(kaikki->Items(i))->Idx());
  EXPECT_EQ(idx, (std::vector<uint32_t>{5, 10, 20, 20, 30, 40}));
  // An equal index goes after its equal of this school.
  EXPECT_EQ(kaikki->Items(3), VakriItem(toinen20));

  // Without a comparison the other schools' results are appended.
  q->Tulokset()->SetOnSortCompare(nullptr);
  auto perakkain = q->TuloksetKaikkiKoulut();
  EXPECT_EQ(VakriOlio(perakkain->Items(3))->Idx(), 5u);
  Hakija.FreeHaku(&A, q);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
}

TEST_F(VakriHakijaKoe, DefaultResultOrderCountsAChainByItsBar) {
  SijoitusKoulu s;
  TPalkki* p = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  p->SetIdx(500);
  TPalkkiKetju ketju;
  ketju.AddPalkki(p);
  TVakriBaseClass* pienempi = Olio(p->Idx() - 1);
  TVakriBaseClass* sama = Olio(p->Idx());
  EXPECT_GT(VertaaTulosIdx(static_cast<TObject*>(&ketju), pienempi), 0);
  EXPECT_EQ(VertaaTulosIdx(static_cast<TObject*>(&ketju), sama), 0);
  TObject muu;
  EXPECT_LT(VertaaTulosIdx(&muu, pienempi), 0);
}

TEST_F(VakriHakijaKoe, DroppedSchoolIsReleasedByEveryParentAndFreedOnce) {
  TKoeHaku* p1 = PyydaKoe(Hakija, &A, &Koulu, 1);
  TKoeHaku* p2 = PyydaKoe(Hakija, &B, &Koulu, 2);
  TKoeHaku* p3 = PyydaKoe(Hakija, &B, &Koulu, 3);
  // t stands in three parents' lists; its parent link names the last one.
  TKoeHaku* t = PyydaKoe(Hakija, p1, &Toinen, 7);
  for (TKoeHaku* p : {p2, p3}) ASSERT_EQ(PyydaKoe(Hakija, p, &Toinen, 7), t);
  for (TKoeHaku* p : {p1, p2, p3}) {
    p->ToistenKoulujenHaut()->Add(t);
    t->SetParentHaku(p);
  }
  // u is t's own other-school query of the same school: freeing t frees u.
  TKoeHaku* u = PyydaKoe(Hakija, t, &Toinen, 8);
  t->ToistenKoulujenHaut()->Add(u);
  u->SetParentHaku(t);
  // A query of a school that stays is kept.
  TKoeHaku* k = PyydaKoe(Hakija, p1, &Kolmas, 9);
  p1->ToistenKoulujenHaut()->Add(k);

  // The named parent goes first: the link must not lead to it any more.
  Hakija.FreeHaku(&B, p3);
  EXPECT_EQ(GHakijaVapautetut, 1);
  EXPECT_EQ(t->ParentHaku(), nullptr);

  Hakija.ClearToisenKoulunHaut(&Toinen);
  EXPECT_EQ(GHakijaVapautetut, 3);
  EXPECT_EQ(Sisalto(p1->ToistenKoulujenHaut()), (std::vector<void*>{k}));
  EXPECT_EQ(p2->ToistenKoulujenHaut()->Count(), 0);
  for (int i = 0; i < Hakija.HakuLista()->Count(); ++i)
    EXPECT_NE(static_cast<TVakriHaku*>(Hakija.HakuLista()->Items(i))->Koulu(), &Toinen);
  // A second drop finds nothing.
  Hakija.ClearToisenKoulunHaut(&Toinen);
  EXPECT_EQ(GHakijaVapautetut, 3);
  Hakija.FreeHaku(&A, p1);
  Hakija.FreeHaku(&B, p2);
  EXPECT_EQ(GHakijaVapautetut, 6);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
}

TEST_F(VakriHakijaKoe, FailingFirstRunReachesTheCallerAndTheQueryStays) {
  EXPECT_THROW(PyydaKoe(Hakija, &A, &Koulu, 1, true), std::runtime_error);
  ASSERT_EQ(Hakija.HakuLista()->Count(), 1);
  auto* q = static_cast<TKoeHaku*>(Hakija.HakuLista()->Items(0));
  EXPECT_EQ(Rekisteroity(q, &A), 1);
  // The lock was let go and the query is shared as any other.
  EXPECT_EQ(PyydaKoe(Hakija, &B, &Koulu, 1), q);
  q->Heita = false;
  Koulu.SetUpdate(true);
  Hakija.HandleAfterChange(nullptr);
  Koulu.SetUpdate(false);
  EXPECT_EQ(q->Ajot, 2);
  Hakija.FreeHaku(&A, q);
  Hakija.FreeHaku(&B, q);
  EXPECT_EQ(GHakijaVapautetut, 1);
}

TEST_F(VakriHakijaKoe, SetUpFailureReleasesTheSubQuery) {
  TKoeHaku* sub = PyydaKoe(Hakija, &A, &Koulu, 1);
  auto pyyda = [&]() {
    return Hakija.Pyyda<TKoeHaku>(
        &A, &Koulu, QStringLiteral("AddKoe"), QStringLiteral("FindKoe"), [](const TKoeHaku& q) { return q.Arvo == 2; },
        [&](TKoeHaku& q) {
          q.Arvo = 2;
          q.SetSubHaku(PyydaKoe(Hakija, &q, &Koulu, 1));
          // A second request made before the set-up fails.
          PyydaKoe(Hakija, &q, &Koulu, 3);
          throw std::runtime_error("asetus epäonnistui");
        });
  };
  EXPECT_THROW(pyyda(), std::runtime_error);
  EXPECT_EQ(Sisalto(Hakija.HakuLista()), (std::vector<void*>{sub}));
  EXPECT_EQ(sub->Users()->Count(), 1);
  // The query being set up and the one it requested are gone.
  EXPECT_EQ(GHakijaVapautetut, 2);
  Hakija.FreeHaku(&A, sub);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
}

TEST_F(VakriHakijaKoe, RefreshPassRerunsChangedAndAlwaysQueriesOnceAndStopsAtAFailure) {
  TKoeHaku* muuttui = PyydaKoe(Hakija, &A, &Koulu, 1);
  TKoeHaku* ennallaan = PyydaKoe(Hakija, &A, &Toinen, 2);
  TKoeHaku* aina = PyydaKoe(Hakija, &A, &Toinen, 3);
  aina->SetUpdateAlways(true);
  Koulu.SetUpdate(true);
  Hakija.HandleAfterChange(nullptr);
  EXPECT_EQ(muuttui->Ajot, 2);
  EXPECT_EQ(ennallaan->Ajot, 1);
  EXPECT_EQ(aina->Ajot, 2);
  Koulu.SetUpdate(false);
  Hakija.HandleAfterChange(nullptr);
  EXPECT_EQ(muuttui->Ajot, 2);
  EXPECT_EQ(aina->Ajot, 3);

  // A failing run ends the pass; the queries after it wait for the next one.
  muuttui->SetUpdateAlways(true);
  muuttui->Heita = true;
  EXPECT_THROW(Hakija.HandleAfterChange(nullptr), std::runtime_error);
  EXPECT_EQ(aina->Ajot, 3);
  muuttui->Heita = false;
  Hakija.HandleAfterChange(nullptr);
  EXPECT_EQ(aina->Ajot, 4);
  for (TKoeHaku* q : {muuttui, ennallaan, aina}) Hakija.FreeHaku(&A, q);
  EXPECT_EQ(GHakijaVapautetut, 3);
}

TEST_F(VakriHakijaKoe, CacheFreesQueriesLeftAtItsEnd) {
  {
    TVakriHakija h;
    PyydaKoe(h, &A, &Koulu, 1);
    TKoeHaku* q = PyydaKoe(h, &A, &Koulu, 2);
    PyydaKoe(h, q, &Toinen, 3);
  }
  EXPECT_EQ(GHakijaVapautetut, 3);
}

TEST_F(VakriHakijaKoe, UpdateTimerDrivesTheRefreshWhileTheCacheLives) {
  TVakriUpdateTimer timer;
  timer.SetEnabled(false);
  TVakriUpdateTimer* vanha = SetVakriUpdateTimer(&timer);
  {
    TVakriHakija h;
    h.SetKoulu(&Koulu);
    TKoeHaku* q = PyydaKoe(h, &A, &Koulu, 1);
    Koulu.SetUpdate(true);
    timer.AfterChange();
    EXPECT_EQ(q->Ajot, 2);
    h.FreeHaku(&A, q);
  }
  // The cache is gone: the next pass must not reach it.
  timer.AfterChange();
  Koulu.SetUpdate(false);
  SetVakriUpdateTimer(vanha);
}

TEST_F(VakriHakijaKoe, HideDateOnlyForUsersWithoutTheRights) {
  Koulu.SetLukkariHidePvm(45000);
  struct Tapaus {
    std::vector<int32_t> Oikeudet;
    TDateTime Odotettu;
  };
  const Tapaus tapaukset[] = {{{}, 45000}, {{1}, 0}, {{8}, 0}, {{2, 3}, 45000}};
  for (const Tapaus& t : tapaukset) {
    auto user = std::make_unique<TVakriUser>();
    const std::vector<int32_t> oikeudet = t.Oikeudet;
    user->SetOnVakriSallittu([oikeudet](int32_t Id) {
      for (int32_t o : oikeudet)
        if (o == Id) return true;
      return false;
    });
    SetVakriUser(std::move(user));
    EXPECT_EQ(HakuPiilotusPvm(&Koulu), t.Odotettu);
  }
  SetVakriUser(nullptr);
  EXPECT_EQ(HakuPiilotusPvm(nullptr), 0);
}

}  // namespace
