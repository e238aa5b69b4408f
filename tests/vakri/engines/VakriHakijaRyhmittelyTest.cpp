// The grouping, course-tray and grouping-engine queries of the shared
// query cache on small hand-built schools.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaRyhmittely.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/engines/VakriRyhmittelyKone.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"

namespace vakrihakijaryhmittelytest {

using Palkit = std::vector<TPalkki*>;

// The period bars of every result chain, each chain's bars by index.
std::vector<Palkit> Ketjut(const TVakriHaku* Haku) {
  // The bars in each chain are sorted by index, so a test can name them without knowing in which
  // order the builder added them. The chains themselves keep their result order, which the caller
  // may compare or sort away. The pointers are borrowed from the school and are good only while it
  // lives.
  std::vector<Palkit> r;
  for (int i = 0; i < Haku->Tulokset()->Count(); ++i) {
    const TPalkkiKetju* k = KetjuItem(Haku->Tulokset(), i);
    Palkit p;
    for (int j = 0; j < k->JaksoPalkkiPalat()->Count(); ++j)
      p.push_back(VakriOlioAs<TPalkki>(k->JaksoPalkkiPalat(), j));
    std::sort(p.begin(), p.end(), [](TPalkki* a, TPalkki* b) { return a->Idx() < b->Idx(); });
    r.push_back(p);
  }
  return r;
}

// The first bar of each result chain, in result order.
Palkit Ensimmaiset(const TVakriHaku* Haku) {
  Palkit r;
  for (int i = 0; i < Haku->Tulokset()->Count(); ++i) r.push_back(KetjuItem(Haku->Tulokset(), i)->SijPalkki());
  return r;
}

// The list comes in by value, so the caller's own order survives. Sorting by index suits checks
// where the order of the results is not part of what is tested; the expected bars must then be
// written in index order.
Palkit Lajiteltu(Palkit p) {
  std::sort(p.begin(), p.end(), [](TPalkki* a, TPalkki* b) { return a->Idx() < b->Idx(); });
  return p;
}

// Adds a query cache and a single caller object to the school. Both are members, so they are
// destroyed before the base that holds the school, and the destructor body below runs while all of
// them are still whole.
struct RyhmittelyKoulu : SijoitusKoulu {
  TVakriHakija Hakija;
  TObject Kutsuja;

  RyhmittelyKoulu() { Hakija.SetKoulu(K); }
  ~RyhmittelyKoulu() {
    // The queries refer into the school: they go first.
    while (Hakija.HakuLista()->Count() > 0) {
      // The user count is read once, before the inner loop, because the release of the last user
      // frees q and q->Users() could not be asked again. A query shared by two requests has two
      // users and takes two releases, even when both came from the same caller.
      auto* q = static_cast<TVakriHaku*>(Hakija.HakuLista()->Last());
      // The last release frees the query.
      for (int n = q->Users()->Count(); n > 0; --n) Hakija.FreeHaku(static_cast<TObject*>(q->Users()->Last()), q);
    }
  }

  // An unplaced bar of a group in a period with two weekly hours.
  TPalkki* Palkki(TRyhma* Ryhma, TJakso* Jakso, int64_t Vvt = 2) {
    // Without a group the school itself creates the bar. The change is announced after the period
    // and the hours are set, and handled at once, so the bar has its index when the caller gets
    // it; the sorting helpers compare by that index.
    TPalkki* p = Ryhma ? Ryhma->CreatePalkki() : K->CreatePalkki(nullptr);
    p->SetJakso(Jakso);
    p->SetVvt(SkMurto(Vvt));
    p->AnnounceChange();
    K->HandleChanges();  // numbers the new objects
    return p;
  }
  // Each call registers Kutsuja as a user once more and may return a query that already exists.
  // The flags reach the cache in another order than they have here, and its second and fifth flags
  // stay false. Without a school given, the active school K is searched.
  TRyhmiteltavatHaku* Ryhmiteltavat(uint32_t JJarjIdx, uint32_t JaksoIdx, bool MyosMuutJJarj = false,
                                    const QByteArray& Kohteet = {}, bool MyosVaraukset = false,
                                    bool MyosSijoitukset = false, TVakriKoulu* Koulu = nullptr) {
    return Hakija.AddRyhmiteltavatHaku(&Kutsuja, Koulu ? Koulu : K, Kohteet, JJarjIdx, JaksoIdx, MyosSijoitukset,
                                       false, MyosVaraukset, MyosMuutJJarj, false);
  }
};

// The school and the caller stay the same throughout, so a difference between two requests can
// come only from the targets, the period system, the period or one of the five flags.
TEST(VakriHakijaRyhmittely, BarsToGroupShareByAllEightParameters) {
  RyhmittelyKoulu k;
  const QByteArray kohde = OlioIdxBuf(k.Ryhmat[0]);
  auto pyyda = [&](const QByteArray& Kohteet, uint32_t JJ, uint32_t J, bool a, bool b, bool c, bool d, bool e) {
    return k.Hakija.AddRyhmiteltavatHaku(&k.Kutsuja, k.K, Kohteet, JJ, J, a, b, c, d, e);
  };
  TRyhmiteltavatHaku* q = pyyda(kohde, k.JJ->Idx(), 0, false, false, false, false, false);
  // An equal request returns the existing query but still adds a user, though the caller is the
  // same. The find on the next line adds none, which is why the count below is 2 and not 3.
  EXPECT_EQ(pyyda(kohde, k.JJ->Idx(), 0, false, false, false, false, false), q);
  EXPECT_EQ(k.Hakija.FindRyhmiteltavatHaku(k.K, kohde, k.JJ->Idx(), 0, false, false, false, false, false), q);
  EXPECT_EQ(q->Users()->Count(), 2);
  // Every entry differs from the first request in exactly one parameter. A parameter left out of
  // the comparison would make its entry come back as q.
  const std::vector<TRyhmiteltavatHaku*> muut = {
      pyyda({}, k.JJ->Idx(), 0, false, false, false, false, false),
      pyyda(kohde, k.VuosiJJ->Idx(), 0, false, false, false, false, false),
      pyyda(kohde, k.JJ->Idx(), k.J1->Idx(), false, false, false, false, false),
      pyyda(kohde, k.JJ->Idx(), 0, true, false, false, false, false),
      pyyda(kohde, k.JJ->Idx(), 0, false, true, false, false, false),
      pyyda(kohde, k.JJ->Idx(), 0, false, false, true, false, false),
      pyyda(kohde, k.JJ->Idx(), 0, false, false, false, true, false),
      pyyda(kohde, k.JJ->Idx(), 0, false, false, false, false, true),
  };
  for (size_t i = 0; i < muut.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(muut[i], q);
    // Entries must differ from each other as well as from q. Two flags mixed up with one another
    // would pass the check above but show here as a count of 2.
    EXPECT_EQ(std::count(muut.begin(), muut.end(), muut[i]), 1);
  }
  // One first query and eight variants; the repeated request and the find added nothing to the
  // list.
  EXPECT_EQ(k.Hakija.HakuLista()->Count(), 9);
}

// One teaching unit (one group, so one checksum) without a period, in both
// periods of the period system and in the year system.
TEST(VakriHakijaRyhmittely, PeriodsOfTheSearchAndTheTwoBuilders) {
  RyhmittelyKoulu k;
  TRyhma* g = k.Ryhmat[0];
  // All four bars belong to the same group, so only their periods can decide which of them are
  // found and which chain they land in.
  TPalkki* n0 = k.Palkki(g, nullptr);
  TPalkki* j1 = k.Palkki(g, k.J1);
  TPalkki* j2 = k.Palkki(g, k.J2);
  TPalkki* v = k.Palkki(g, k.Vuosi);
  struct Rivi {
    const char* Nimi;
    uint32_t JJarjIdx, JaksoIdx;
    bool MyosMuutJJarj;
    std::vector<Palkit> Odotettu;
  };
  // Each row gives the period system, the period, whether other systems are included, and the
  // expected chains. In the last row the unknown period works like no period at all: the result
  // equals that of the second row, including the bar without a period.
  const Rivi rivit[] = {
      // No period system known: every bar with a period is someone else's.
      {"no system, no period", 0, 0, true, {{n0}, {j1, j2, v}}},
      {"system: bars without a period join its chain", k.JJ->Idx(), 0, false, {{n0, j1, j2}}},
      {"system and other systems", k.JJ->Idx(), 0, true, {{n0, j1, j2}, {v}}},
      {"one period: no bars without a period", k.JJ->Idx(), k.J1->Idx(), false, {{j1}}},
      {"a period index that names nothing", k.JJ->Idx(), 99999, false, {{n0, j1, j2}}},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.Nimi);
    TRyhmiteltavatHaku* q = k.Ryhmiteltavat(r.JJarjIdx, r.JaksoIdx, r.MyosMuutJJarj);
    std::vector<Palkit> saatu = Ketjut(q);
    // Both sides are sorted by pointer value, so the order of the chains does not matter here. The
    // bars inside a chain must already be in index order, which Ketjut sees to.
    std::sort(saatu.begin(), saatu.end());
    std::vector<Palkit> odotettu = r.Odotettu;
    std::sort(odotettu.begin(), odotettu.end());
    EXPECT_EQ(saatu, odotettu);
    k.Hakija.FreeHaku(&k.Kutsuja, q);
  }
}

// A chain holds one bar per period. b1 opens a chain with J1, and b2 needs the same period, so it
// opens another. b3 in J2 would fit both but goes to the newer one, giving {b1} and {b2, b3}. The
// bar of another group has a different checksum and stands alone.
TEST(VakriHakijaRyhmittely, EqualChecksumsJoinOnlyTheNewestChainThatTakesThem) {
  RyhmittelyKoulu k;
  TRyhma* g = k.Ryhmat[1];
  TPalkki* b1 = k.Palkki(g, k.J1);
  TPalkki* b2 = k.Palkki(g, k.J1);  // its period is taken in the first chain
  TPalkki* b3 = k.Palkki(g, k.J2);
  TPalkki* muu = k.Palkki(k.Ryhmat[2], k.J2);
  TRyhmiteltavatHaku* q = k.Ryhmiteltavat(k.JJ->Idx(), 0);
  EXPECT_EQ(Ketjut(q), (std::vector<Palkit>{{b1}, {b2, b3}, {muu}}));
  // The results stand in the cache's default order.
  EXPECT_EQ(Ensimmaiset(q), (Palkit{b1, b2, muu}));
}

TEST(VakriHakijaRyhmittely, ReservationsCountTowardsExtentsOrAreSkipped) {
  RyhmittelyKoulu k;
  // Three reservations differ only in their type: one that counts towards extents, one that does
  // not, and one with no type. The missing type is treated like the counting one, so the first and
  // the third are found.
  TSijoitusTyyppi* laskettava = k.K->CreateSijoitustyyppi(QStringLiteral("Laskettava"), QStringLiteral("L"));
  laskettava->SetLasketaanLaajuuksiin(true);
  TSijoitusTyyppi* ohitettava = k.K->CreateSijoitustyyppi(QStringLiteral("Ohitettava"), QStringLiteral("O"));
  ohitettava->SetLasketaanLaajuuksiin(false);
  auto varaus = [&](TSijoitusTyyppi* t) {
    TPalkki* p = k.K->CreateVaraus(t);
    p->SetJakso(k.J1);
    p->SetVvt(SkMurto(1));
    p->AnnounceChange();
    k.K->HandleChanges();
    return p;
  };
  TPalkki* a = varaus(laskettava);
  varaus(ohitettava);
  TPalkki* c = varaus(nullptr);
  // The last argument asks for reservations too; the helper leaves them out by default.
  TRyhmiteltavatHaku* q = k.Ryhmiteltavat(k.JJ->Idx(), 0, false, {}, true);
  EXPECT_EQ(Lajiteltu(Ensimmaiset(q)), (Palkit{a, c}));
}

TEST(VakriHakijaRyhmittely, TargetsLimitTheBars) {
  RyhmittelyKoulu k;
  TPalkki* a = k.Palkki(k.Ryhmat[0], k.J1);
  TPalkki* b = k.Palkki(k.Ryhmat[1], k.J1);
  EXPECT_EQ(Ensimmaiset(k.Ryhmiteltavat(k.JJ->Idx(), 0, false, OlioIdxBuf(k.Ryhmat[1]))), Palkit{b});
  // An empty target buffer means no limit, so both bars are found. That is not the same as a
  // buffer whose index finds no object, which is checked next and gives no bars.
  EXPECT_EQ(Ensimmaiset(k.Ryhmiteltavat(k.JJ->Idx(), 0)), (Palkit{a, b}));
  // An index that names nothing leaves an empty target list: nothing found.
  EXPECT_TRUE(Ensimmaiset(k.Ryhmiteltavat(k.JJ->Idx(), 0, false, QByteArray(4, '\x7f')))
                  .empty());
}

TEST(VakriHakijaRyhmittely, OtherSchoolQueryPutsEveryBarToTheOtherBuilder) {
  // Declared before k on purpose: locals are destroyed in reverse order, so k releases its queries
  // while the other school they refer to still exists.
  SijoitusKoulu toinen;
  RyhmittelyKoulu k;
  // Both without a period; one without weekly hours (found because placed
  // bars are asked for too).
  TPalkki* ilman = toinen.Ryhmat[0]->CreatePalkki();
  ilman->SetVvt(SkMurto(0));
  TPalkki* tunnit = toinen.Ryhmat[1]->CreatePalkki();
  tunnit->SetVvt(SkMurto(2));
  // The bars here are made directly and not with the helper, so their changes must be handled
  // before the search and before sorting by index.
  toinen.K->HandleChanges();

  TRyhmiteltavatHaku* vieras = k.Ryhmiteltavat(0, 0, false, {}, false, true, toinen.K);
  EXPECT_TRUE(vieras->ToisenKoulunHaku());
  // The builder for other schools drops the bar whose weekly hours are zero, although the search
  // found it. The same request through a cache where this school is the active one keeps both
  // bars, as checked below.
  EXPECT_EQ(Ensimmaiset(vieras), Palkit{tunnit});

  // The same school as the active one keeps both as its own.
  TVakriHakija oma;
  // This cache has the other school as its active one. The request repeats the parameters of
  // vieras, so the active school is the only thing that changes the outcome.
  oma.SetKoulu(toinen.K);
  TObject kutsuja;
  TRyhmiteltavatHaku* q = oma.AddRyhmiteltavatHaku(&kutsuja, toinen.K, {}, 0, 0, true, false, false, false, false);
  EXPECT_FALSE(q->ToisenKoulunHaku());
  EXPECT_EQ(Lajiteltu(Ensimmaiset(q)), (Palkit{ilman, tunnit}));
  oma.FreeHaku(&kutsuja, q);

  // The other-school form: the same flags, the resources as targets, this
  // query as the caller.
  TRyhmiteltavatHaku* emo = k.Ryhmiteltavat(k.JJ->Idx(), k.J1->Idx(), true, {}, true);
  TToisenKoulunResurssit r;
  r.Koulu = toinen.K;
  r.Resurssit->Add(VakriItem(toinen.Ryhmat[1]));
  auto* t = static_cast<TRyhmiteltavatHaku*>(emo->LuoToisenKoulunHaku(&r));
  // An assertion that stops the test, since the lines below read through the pointer.
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Koulu(), toinen.K);
  EXPECT_EQ(t->KohteetIdxBuf(), OlioIdxBuf(toinen.Ryhmat[1]));
  // The period system and period indexes go over as the plain numbers of the first school, even
  // though the query now searches the other one. The flags of emo are partly true and partly
  // false, so a flag copied into the wrong place would show below.
  EXPECT_EQ(t->JJarjIdx(), k.JJ->Idx());
  EXPECT_EQ(t->JaksoIdx(), k.J1->Idx());
  EXPECT_TRUE(t->MyosMuutJJarj());
  EXPECT_TRUE(t->MyosVaraukset());
  EXPECT_FALSE(t->MyosSijoitukset());
  // The new query has emo as its user, not Kutsuja. It must therefore be released in the name of
  // emo, and while emo still exists; emo itself is left to the destructor of the fixture.
  EXPECT_EQ(t->Users()->IndexOf(emo), 0);
  k.Hakija.FreeHaku(emo, t);
  k.Hakija.FreeHaku(&k.Kutsuja, vieras);
}

TEST(VakriHakijaRyhmittely, RefreshRunsAgainOnlyAfterTheSchoolChanged) {
  RyhmittelyKoulu k;
  TPalkki* a = k.Palkki(k.Ryhmat[0], k.J1);
  TRyhmiteltavatHaku* q = k.Ryhmiteltavat(k.JJ->Idx(), 0);
  ASSERT_EQ(Ensimmaiset(q), Palkit{a});
  // The new bar matches the query and is already handled by the school, yet the query keeps its
  // old result. Only the school's update flag makes the next HandleAfterChange search again.
  TPalkki* b = k.Palkki(k.Ryhmat[1], k.J2);
  k.Hakija.HandleAfterChange(nullptr);
  EXPECT_EQ(Ensimmaiset(q), Palkit{a});
  // The flag is set just for the one call and cleared after it. The query object stays the same
  // and only its results are replaced, so q can still be used afterwards.
  k.K->SetUpdate(true);
  k.Hakija.HandleAfterChange(nullptr);
  k.K->SetUpdate(false);
  EXPECT_EQ(Ensimmaiset(q), (Palkit{a, b}));
}

// --- course trays -------------------------------------------------------------

struct TarjotinKoulu : RyhmittelyKoulu {
  // T1 stands in period J1 and holds A and B, T2 stands in J2 and holds C. The trays get their
  // periods before the bars are made, because each bar copies the period of its tray.
  TTarjotin* T1 = nullptr;
  TTarjotin* T2 = nullptr;
  TPalkki *A = nullptr, *B = nullptr, *C = nullptr;

  TarjotinKoulu() {
    T1 = K->CreateTarjotin(QStringLiteral("T1"));
    T1->SetJakso(J1);
    T2 = K->CreateTarjotin(QStringLiteral("T2"));
    T2->SetJakso(J2);
    // A is created first but numbered 2, and B second but numbered 1. Tray order B, A thus differs
    // from creation order, so a result in index order would fail the tests.
    A = TarjotinPalkki(T1, Ryhmat[0], QStringLiteral("2"));
    B = TarjotinPalkki(T1, Ryhmat[1], QStringLiteral("1"));
    C = TarjotinPalkki(T2, Ryhmat[2], QStringLiteral("1"));
  }
  TPalkki* TarjotinPalkki(TTarjotin* T, TRyhma* G, const QString& Nro) {
    TPalkki* p = Palkki(G, T->Jakso());
    p->SetTarjotin(T);
    p->SetJohtoNumero(Nro);
    // The tray and the number are set after Palkki has already handled the bar's first change, so
    // they need an announcement of their own.
    p->AnnounceChange();
    return p;
  }
  TTarjotinHaku* Tarjotin(std::initializer_list<TTarjotin*> Tarjottimet, bool VainTarjotinPalkit,
                          const QByteArray& Kohteet = {}) {
    // The tray indexes are joined in the order given. An empty list gives an empty buffer, which
    // asks for bars that belong to no period.
    QByteArray buf;
    for (TTarjotin* t : Tarjottimet) buf += OlioIdxBuf(t);
    return Hakija.AddTarjotinHaku(&Kutsuja, K, Kohteet, buf, VainTarjotinPalkit);
  }
};

TEST(VakriHakijaTarjotin, TrayBarsInTrayOrderThenUnplacedBarsOutsideTrays) {
  TarjotinKoulu k;
  TPalkki* u1 = k.Palkki(k.Ryhmat[3], k.J1);
  TPalkki* u2 = k.Palkki(k.Ryhmat[3], k.J2);
  // This bar has the right period and no tray, but its day and start time make it placed, so the
  // search outside the trays must leave it out.
  TPalkki* sijoitettu = k.Palkki(k.Ryhmat[2], k.J1);
  sijoitettu->SetPaiva(1);
  sijoitettu->SetAlkaa(480);
  sijoitettu->SetMinuutteja(75);
  sijoitettu->AnnounceChange();
  k.K->HandleChanges();
  k.Palkki(k.Ryhmat[3], k.Vuosi);   // another period system
  k.Palkki(k.Ryhmat[3], nullptr);   // without a period

  // Three tray bars plus u1 and u2, whose periods are those of the two trays. The placed bar, the
  // bar of the year system and the bar without a period are left out.
  Palkit kaikki = Ensimmaiset(k.Tarjotin({k.T1, k.T2}, false));
  ASSERT_EQ(kaikki.size(), 5u);
  // Trays come in the order requested and bars within a tray by number: T1 gives 1 (B) and 2 (A),
  // then T2 gives C. The two bars outside the trays follow, and their mutual order is left open.
  EXPECT_EQ(Palkit(kaikki.begin(), kaikki.begin() + 3), (Palkit{k.B, k.A, k.C}));
  EXPECT_EQ(Lajiteltu(Palkit(kaikki.begin() + 3, kaikki.end())), (Palkit{u1, u2}));

  EXPECT_EQ(Ensimmaiset(k.Tarjotin({k.T1, k.T2}, true)), (Palkit{k.B, k.A, k.C}));
  // With T2 alone the wanted period is J2, so u1 in J1 drops out together with the bars of T1.
  EXPECT_EQ(Ensimmaiset(k.Tarjotin({k.T2}, false)), (Palkit{k.C, u2}));
  // Targets limit only the bars outside the trays.
  EXPECT_EQ(Ensimmaiset(k.Tarjotin({k.T1}, false, OlioIdxBuf(k.Ryhmat[0]))), (Palkit{k.B, k.A}));
}

TEST(VakriHakijaTarjotin, WithoutTraysOnlyBarsWithoutAPeriod) {
  TarjotinKoulu k;
  TPalkki* vapaa = k.Palkki(k.Ryhmat[3], nullptr);
  k.Palkki(k.Ryhmat[3], k.J1);
  TPalkki* tarjottimessa = k.Palkki(k.Ryhmat[2], nullptr);
  // Being in a tray rules the bar out although it has no period, so only vapaa remains.
  tarjottimessa->SetTarjotin(k.T1);
  tarjottimessa->AnnounceChange();
  EXPECT_EQ(Ensimmaiset(k.Tarjotin({}, false)), Palkit{vapaa});
  EXPECT_TRUE(Ensimmaiset(k.Tarjotin({}, true)).empty());
}

// The parameters are the targets, the trays and the flag for tray bars only. Each unequal request
// below changes one of them and adds its user to another query, so q ends with the two users of
// the equal requests.
TEST(VakriHakijaTarjotin, SharesByAllThreeParameters) {
  TarjotinKoulu k;
  TTarjotinHaku* q = k.Tarjotin({k.T1}, false);
  EXPECT_EQ(k.Tarjotin({k.T1}, false), q);
  EXPECT_EQ(k.Hakija.FindTarjotinHaku(k.K, {}, OlioIdxBuf(k.T1), false), q);
  EXPECT_NE(k.Tarjotin({k.T1}, true), q);
  EXPECT_NE(k.Tarjotin({k.T2}, false), q);
  EXPECT_NE(k.Tarjotin({k.T1}, false, OlioIdxBuf(k.Ryhmat[0])), q);
  EXPECT_EQ(q->Users()->Count(), 2);
}

// --- grouping engine ----------------------------------------------------------

// A class with a named sub-group and a course chosen by two students: the
// engine proposes B for X1 and reports A, whose class holds the chain.
struct KoneKoulu {
  // The struct owns the school through a plain pointer and deletes it in the destructor.
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 100;
  TRyhma* X1 = nullptr;
  TOppilas* A = nullptr;
  TOppilas* B = nullptr;

  KoneKoulu() {
    K->SetIdx(1);
    // The school asks this hook for the index of a new object, and the hook counts up from 100, so
    // indexes do not repeat. It must be set before the first object is created and handled. The
    // hook for saving does nothing.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    TJakso* jakso = K->CreateJakso(K->CreateJaksoJarj(QStringLiteral("Jaksot")), QStringLiteral("1"), 45544, 45585);
    TRyhma* l1 = K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("L1"), QString());
    A = Opp(QStringLiteral("A"), l1);
    B = Opp(QStringLiteral("B"), nullptr);
    TKurssi* v = K->CreateKurssi(0, QStringLiteral("V"), QStringLiteral("V"), QStringLiteral("V"));
    TKurssi* x = K->CreateKurssi(0, QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X"));
    x->AddOppValinta(A);
    x->AddOppValinta(B);
    TRyhma* v1 = K->CreateRyhma(vakrityyppi::Ryhma, v, QStringLiteral("V1"), QString());
    // V1 names the class L1 and its bar is the head of the chain that X1's bar follows. That is
    // how the class of A comes to be in the chain, while B has no class and stays available for
    // X1.
    v1->AddNimettyRyhma(l1, false);
    X1 = K->CreateRyhma(vakrityyppi::Ryhma, x, QStringLiteral("X1"), QString());
    TTarjotin* t = K->CreateTarjotin(QStringLiteral("A"));
    t->SetJakso(jakso);
    TPalkki* paa = K->CreatePalkki(v1);
    TPalkki* toinen = K->CreatePalkki(X1);
    for (TPalkki* p : {paa, toinen}) {
      p->SetVvt(SkMurto(2));
      p->SetJakso(jakso);
    }
    // The link is set in both directions by hand. The tray and the number go to the head of the
    // chain only.
    paa->KetjuNext = toinen;
    toinen->KetjuPrev = paa;
    paa->SetTarjotin(t);
    paa->SetJohtoNumero(QStringLiteral("4"));
    K->HandleChanges();
  }
  ~KoneKoulu() { delete K; }
  // Copying is barred because two copies would delete the same school, and the index hook holds
  // the address of this very object.
  KoneKoulu(const KoneKoulu&) = delete;
  KoneKoulu& operator=(const KoneKoulu&) = delete;

  TOppilas* Opp(const QString& Nimi, TRyhma* Luokka) {
    auto* o = static_cast<TOppilas*>(
        K->CreateResurssi(vakrityyppi::Oppilas, 0, Nimi, Nimi, QStringLiteral("Etu"), QString(), {}, {}, {}));
    o->SetMainRyhma(Luokka);
    return o;
  }
  // Reads through X1, so it must not be called once a test has deleted that group.
  int Ehdotuksia() const { return X1->SpekulointiResurssit()->Count(); }
};

QStringList KoneRivit(const TSafeStringList* Lista) {
  // A copy of the texts, so the messages of one run can still be compared after the next run has
  // replaced them.
  QStringList l;
  for (int i = 0; i < Lista->Count(); ++i) l << Lista->Get(i);
  return l;
}

TEST(VakriHakijaRyhKone, OneQueryPerSchoolRunsTheEngineAndWithdrawsItsProposals) {
  KoneKoulu s;
  {
    TVakriHakija h;
    h.SetKoulu(s.K);
    TObject a, b;
    TSafeStringList omat;
    TRyhKoneHaku* q = h.AddRyhKoneHaku(&a, s.K, &omat);
    EXPECT_EQ(q->Kone()->Koulu(), s.K);
    EXPECT_EQ(s.Ehdotuksia(), 1);
    const QStringList rivit = KoneRivit(q->KoneViestit());
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_TRUE(rivit[0].contains(s.A->LongCaption()));
    // The engine's messages go to the query's own list; the list passed by the caller stays empty.
    EXPECT_EQ(omat.Count(), 0);
    EXPECT_EQ(q->Tulokset()->Count(), 0);

    // Whatever list the second caller passes, the school's query answers.
    EXPECT_EQ(h.AddRyhKoneHaku(&b, s.K, nullptr), q);
    EXPECT_EQ(h.FindRyhKoneHaku(s.K), q);

    // A change of the school runs the engine again: the same proposal and
    // report, nothing doubled.
    s.K->SetUpdate(true);
    h.HandleAfterChange(nullptr);
    s.K->SetUpdate(false);
    // Still one and not two: the proposal of the earlier run does not remain beside the new one.
    EXPECT_EQ(s.Ehdotuksia(), 1);
    EXPECT_EQ(KoneRivit(q->KoneViestit()), rivit);

    // The caller b still uses the query, so the proposal stays. The release by b is the last one;
    // it removes the query and takes the proposal back from X1.
    h.FreeHaku(&a, q);
    EXPECT_EQ(s.Ehdotuksia(), 1);
    h.FreeHaku(&b, q);
    EXPECT_EQ(h.HakuLista()->Count(), 0);
    EXPECT_EQ(s.Ehdotuksia(), 0);
  }
}

TEST(VakriHakijaRyhKone, EmptyingWithdrawsTheProposalsAndSavingNeedsASession) {
  KoneKoulu s;
  TVakriHakija h;
  h.SetKoulu(s.K);
  TObject a;
  TRyhKoneHaku* q = h.AddRyhKoneHaku(&a, s.K, nullptr);
  ASSERT_EQ(s.Ehdotuksia(), 1);
  // With no session there is nothing to save through, and the call reports that by returning
  // false. The proposals are untouched by it and are withdrawn by the emptying that follows.
  EXPECT_FALSE(q->SaveValinnat(nullptr));
  q->Tyhjenna();
  EXPECT_EQ(s.Ehdotuksia(), 0);
  h.FreeHaku(&a, q);
}

// A group that held the engine's proposal is deleted by the server while the
// query stands: the next run and the emptying pass it by, not through it.
TEST(VakriHakijaRyhKone, GroupDeletedBetweenRunsIsNotTouched) {
  KoneKoulu s;
  TVakriHakija h;
  h.SetKoulu(s.K);
  TObject a;
  TRyhKoneHaku* q = h.AddRyhKoneHaku(&a, s.K, nullptr);
  ASSERT_EQ(s.Ehdotuksia(), 1);
  // The group is detached from the school before it is deleted, so the school no longer lists it
  // when the engine runs again. The query is told nothing, although its earlier proposal was made
  // to this group.
  s.K->IrrotaPoistettu(s.X1);
  delete s.X1;
  s.X1 = nullptr;
  s.K->SetUpdate(true);
  h.HandleAfterChange(nullptr);
  s.K->SetUpdate(false);
  // A second path to the deleted group: the run above and this emptying both deal with proposals
  // made earlier. Releasing the query after it is emptied must work as well.
  q->Tyhjenna();
  h.FreeHaku(&a, q);
  EXPECT_EQ(h.HakuLista()->Count(), 0);
}

}  // namespace vakrihakijaryhmittelytest
