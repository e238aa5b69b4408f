/*
 * Exercises the operations that split, join and reorder chains of timetable bars, and checks that
 * hours, students and head data end up on the right bars. A chain is linked through KetjuNext and
 * KetjuPrev, and its tray name and lead number sit on the first bar. Tests build chains in a small
 * school, run an operation, usually let the school handle its changes, and then walk the links or
 * add up hours. An operation may return another bar than the one it was called on, or null when it
 * refuses, so the returned pointer is checked as well as the links.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"

namespace {

// Starts from the first bar, so any bar of a chain gives the whole chain in order; this lets tests
// keep using a bar after it has stopped being the head. Null gives an empty vector.
std::vector<TPalkki*> KetjuTestBarit(TPalkki* p) {
  std::vector<TPalkki*> r;
  for (TPalkki* b = p ? p->FirstPalkki() : nullptr; b; b = b->KetjuNext) r.push_back(b);
  return r;
}

// Weekly hours of all chains that hold a bar of the group.
TMurtoLuku KetjuTestRyhmanVvt(SijoitusKoulu& s, TRyhma* g) {
  TMurtoLuku sum = MurtoZero();
  for (TPalkki* h : s.Ketjut())
    for (TPalkki* b = h; b; b = b->KetjuNext)
      if (b->Ryhma() == g) sum = MurtoAdd(sum, b->Vvt());
  return sum;
}

TEST(KetjuErota, DetachingTheHeadOrTheOnlyBar) {
  SijoitusKoulu s;
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(2));
  TPalkki* toinen = head->KetjuNext;
  head->SetTarjotinNimi(QStringLiteral("T1"));
  head->SetJohtoNumero(QStringLiteral("7"));
  s.K->HandleChanges();
  // The answer is the first bar of what remains, not the detached bar. When the head leaves, the
  // next bar takes over the tray name and lead number, and the detached bar loses them but keeps
  // its hours.
  EXPECT_EQ(head->Erota(head), toinen);
  s.K->HandleChanges();
  EXPECT_EQ(toinen->KetjuPrev, nullptr);
  EXPECT_EQ(toinen->KetjuNext, nullptr);
  EXPECT_EQ(head->KetjuPrev, nullptr);
  EXPECT_EQ(head->KetjuNext, nullptr);
  EXPECT_EQ(toinen->TarjotinNimi(), QStringLiteral("T1"));
  EXPECT_EQ(toinen->JohtoNumero(), QStringLiteral("7"));
  EXPECT_TRUE(head->TarjotinNimi().isEmpty());
  EXPECT_TRUE(head->JohtoNumero().isEmpty());
  EXPECT_EQ(head->Vvt(), SkMurto(2));
  // A chain of one: the bar itself is the answer.
  EXPECT_EQ(toinen->Erota(toinen), toinen);
  // A bar of another chain is not this chain's to detach.
  EXPECT_EQ(toinen->Erota(head), nullptr);
}

TEST(KetjuErota, DetachingTheHeadOfALongerChainKeepsItLinked) {
  SijoitusKoulu s;
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[2], s.Ryhmat[3]}, SkMurto(1));
  std::vector<TPalkki*> a = KetjuTestBarit(head);
  EXPECT_EQ(head->Erota(head), a[1]);
  const std::vector<TPalkki*> jaljella = KetjuTestBarit(a[1]);
  ASSERT_EQ(jaljella.size(), 3u);
  EXPECT_EQ(jaljella[1], a[2]);
  EXPECT_EQ(jaljella[2], a[3]);
  // The forward walk does not prove the back links, so they are checked separately; a stale
  // KetjuPrev would send FirstPalkki to the wrong bar.
  for (size_t i = 1; i < jaljella.size(); ++i) EXPECT_EQ(jaljella[i]->KetjuPrev, jaljella[i - 1]) << i;
  EXPECT_EQ(head->KetjuPrev, nullptr);
  EXPECT_EQ(head->KetjuNext, nullptr);
}

TEST(KetjuErota, DetachedBarOfAPlacedChainKeepsThePlacement) {
  SijoitusKoulu s;
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[2]}, SkMurto(1));
  QString tulos;
  std::unique_ptr<TSafeTList> t = s.TuntiLista(1, 1);
  for (TPalkki* b = head; b; b = b->KetjuNext) b->SetVvt(SkMurto(1, 2));
  // Getting head back shows that the chain was placed as it stands and not through some other bar,
  // so the checks below can read the placement from these same bars.
  ASSERT_EQ(head->Sijoita(tulos, s.J1, 2, 0, 0, t.get(), SalliKaikki, EtsiJaksottamattomista, QString()), head);
  s.K->HandleChanges();
  TPalkki* keski = head->KetjuNext;
  // Taking out a middle bar leaves head as the first bar, so head is the answer. The detached bar
  // stays placed on day 2 with the same dates and hours, now as a chain of its own.
  EXPECT_EQ(head->Erota(keski), head);
  EXPECT_EQ(KetjuTestBarit(head).size(), 2u);
  EXPECT_EQ(keski->Paiva(), 2);
  EXPECT_EQ(keski->Paivat, head->Paivat);
  EXPECT_EQ(keski->Vvt(), head->Vvt());
}

TEST(KetjuErotaAikaa, SplitsHoursOffOrRefuses) {
  SijoitusKoulu s;
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(3));
  s.K->HandleChanges();
  const size_t ketjuja = s.Ketjut().size();
  // Three outcomes by size: 4 of 3 hours is refused with null, all 3 hours returns the chain
  // itself without making a new one, and 1 hour makes a new chain with the same groups and leaves
  // 2 behind. A caller must therefore not take a non-null result for a new chain.
  EXPECT_EQ(head->ErotaAikaa(SkMurto(4)), nullptr);
  EXPECT_EQ(head->ErotaAikaa(SkMurto(3)), head);
  EXPECT_EQ(s.Ketjut().size(), ketjuja);
  TPalkki* uusi = head->ErotaAikaa(SkMurto(1));
  s.K->HandleChanges();
  ASSERT_NE(uusi, nullptr);
  ASSERT_EQ(KetjuTestBarit(uusi).size(), 2u);
  EXPECT_EQ(uusi->Ryhma(), s.Ryhmat[0]);
  EXPECT_EQ(uusi->KetjuNext->Ryhma(), s.Ryhmat[1]);
  for (TPalkki* b : KetjuTestBarit(uusi)) EXPECT_EQ(b->Vvt(), SkMurto(1));
  for (TPalkki* b : KetjuTestBarit(head)) EXPECT_EQ(b->Vvt(), SkMurto(2));
  EXPECT_EQ(KetjuTestRyhmanVvt(s, s.Ryhmat[0]), SkMurto(3));
}

// Group 0 has students 0-7, group 1 students 3-10, group 3 students 9-16;
// the small group has students 2-3 only, all of them in group 0.
class KetjuYhdistaTest : public ::testing::Test {
 protected:
  SijoitusKoulu s;
  TRyhma* Pieni = nullptr;
  void SetUp() override {
    Pieni = s.K->CreateRyhma(vakrityyppi::Ryhma, s.Kurssit[2], QStringLiteral("KU2.9"), QString());
    Pieni->AddOppResurssi(s.Opp[2]);
    Pieni->AddOppResurssi(s.Opp[3]);
    s.K->HandleChanges();
  }
};

TEST_F(KetjuYhdistaTest, DoubleBookingRules) {
  enum Toinen { Erillinen, SamaOpettaja, YhteisiaOppilaita, KaikkiYhteisia };
  struct Case {
    const char* Nimi;
    Toinen Muu;
    TSalliTuplat Saanto;
    bool Yhdistyy;
    size_t Pituus;  // bars in the joined chain
  };
  // Teacher clashes block the join unless others or all are allowed. Student clashes do not block
  // it while some students of the other chain are free: the shared ones are split off first. If
  // all of its students are shared there is nobody left to join, so the join is refused unless the
  // rule lets students be double-booked.
  const Case cases[] = {
      {"nothing shared, no double bookings", Erillinen, EiTuplia, true, 2},
      {"nothing shared, cancelled", Erillinen, Peruuta, false, 0},
      {"teacher shared, none allowed", SamaOpettaja, EiTuplia, false, 0},
      {"teacher shared, students allowed", SamaOpettaja, SalliOppTuplat, false, 0},
      {"teacher shared, others allowed", SamaOpettaja, SalliMuutTuplat, true, 2},
      {"teacher shared, all allowed", SamaOpettaja, SalliKaikkiTuplat, true, 2},
      {"students shared, students allowed", YhteisiaOppilaita, SalliOppTuplat, true, 2},
      {"students shared, split off first", YhteisiaOppilaita, EiTuplia, true, 2},
      {"students shared, others allowed", YhteisiaOppilaita, SalliMuutTuplat, true, 2},
      {"all students shared, none allowed", KaikkiYhteisia, EiTuplia, false, 0},
      {"all students shared, others allowed", KaikkiYhteisia, SalliMuutTuplat, false, 0},
      {"all students shared, all allowed", KaikkiYhteisia, SalliKaikkiTuplat, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    // A join changes chains and groups, so each row gets a school of its own, and the chain counts
    // below start from just the two chains made here.
    SijoitusKoulu k;
    TRyhma* pieni = k.K->CreateRyhma(vakrityyppi::Ryhma, k.Kurssit[2], QStringLiteral("KU2.9"), QString());
    pieni->AddOppResurssi(k.Opp[2]);
    pieni->AddOppResurssi(k.Opp[3]);
    TPalkki* a = k.Ketju({k.Ryhmat[0]}, SkMurto(2));
    a->AddResurssi(k.Ope[0]);
    TRyhma* mg = c.Muu == YhteisiaOppilaita ? k.Ryhmat[1] : c.Muu == KaikkiYhteisia ? pieni : k.Ryhmat[3];
    TPalkki* b = k.Ketju({mg}, SkMurto(2));
    b->AddResurssi(c.Muu == SamaOpettaja ? k.Ope[0] : k.Ope[1]);
    k.K->HandleChanges();
    const size_t ketjuja = k.Ketjut().size();
    // Taken before the join so that a refused join can be shown to have left the other chain's
    // students alone, not merely its links.
    const int32_t oppilaita = b->PalkinOppResurssitCount(false, nullptr);
    TPalkki* r = a->Yhdista(b, c.Saanto, nullptr, false);
    k.K->HandleChanges();
    if (!c.Yhdistyy) {
      EXPECT_EQ(r, nullptr);
      EXPECT_EQ(k.Ketjut().size(), ketjuja);
      EXPECT_EQ(a->KetjuNext, nullptr);
      EXPECT_EQ(b->KetjuPrev, nullptr);
      EXPECT_EQ(a->Vvt(), SkMurto(2));
      EXPECT_EQ(b->Vvt(), SkMurto(2));
      EXPECT_EQ(b->PalkinOppResurssitCount(false, nullptr), oppilaita);
      continue;
    }
    ASSERT_NE(r, nullptr);
    const std::vector<TPalkki*> barit = KetjuTestBarit(r);
    EXPECT_EQ(barit.size(), c.Pituus);
    for (TPalkki* x : barit) EXPECT_EQ(x->Vvt(), SkMurto(2));
    EXPECT_EQ(KetjuTestRyhmanVvt(k, k.Ryhmat[0]), SkMurto(2));
    // Splitting happens where students are shared and the rule does not cover student clashes,
    // which includes the rule that allows just the others.
    const bool erotettiin =
        c.Muu == YhteisiaOppilaita && (c.Saanto == EiTuplia || c.Saanto == SalliMuutTuplat);
    // After a split no student sits in the joined chain twice.
    if (erotettiin) {
      std::unique_ptr<TSafeTList> eka = r->PalkinOppResurssit(true, nullptr);
      std::unique_ptr<TSafeTList> vika = r->LastPalkki()->PalkinOppResurssit(true, nullptr);
      // The other chain's group has students 3-10, and 3-7 are also in group 0, so 8, 9 and 10
      // remain: 8 - 5 = 3.
      EXPECT_EQ(vika->Count(), 3);
      for (int i = 0; i < vika->Count(); ++i) EXPECT_LT(eka->IndexOf(vika->Items(i)), 0);
      // The shared students went on in a chain of their own with the hours.
      EXPECT_EQ(k.Ketjut().size(), 2u);
    }
  }
}

TEST_F(KetjuYhdistaTest, RefusalsAndPartialHours) {
  QString tulos;
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(1, 2));
  TPalkki* b = s.Ketju({s.Ryhmat[3]}, SkMurto(1, 2));
  std::unique_ptr<TSafeTList> t = s.TuntiLista(0, 1);
  ASSERT_NE(a->Sijoita(tulos, s.J1, 1, 0, 0, t.get(), SalliKaikki, EtsiJaksottamattomista, QString()), nullptr);
  std::unique_ptr<TSafeTList> t2 = s.TuntiLista(0, 2);
  // The second chain gets more hours and a different slot list, so both are placed on the same day
  // but with different measures. The most permissive rule is used below, so the refusal cannot
  // come from double bookings.
  b->SetVvt(SkMurto(1));
  ASSERT_NE(b->Sijoita(tulos, s.J1, 1, 0, 0, t2.get(), SalliKaikki, EtsiJaksottamattomista, QString()), nullptr);
  s.K->HandleChanges();
  // Two placed chains with different measures are never joined.
  EXPECT_EQ(a->Yhdista(b, SalliKaikkiTuplat, nullptr, false), nullptr);
  EXPECT_EQ(a->KetjuNext, nullptr);
  // A join position outside the chain.
  TPalkki* c = s.Ketju({s.Ryhmat[1]}, SkMurto(3));
  TPalkki* d = s.Ketju({s.Ryhmat[2]}, SkMurto(2));
  s.K->HandleChanges();
  // The bar a belongs to neither c's nor d's chain, so it cannot mark a place to join.
  EXPECT_EQ(c->Yhdista(d, SalliKaikkiTuplat, a, false), nullptr);
  // Unplaced chains join with the smaller hours; the rest stays behind.
  TPalkki* r = c->Yhdista(d, SalliKaikkiTuplat, nullptr, false);
  s.K->HandleChanges();
  ASSERT_NE(r, nullptr);
  // With 3 and 2 hours the join takes 2, so c has to be divided: the joined chain starts at a new
  // bar and c stays alone with the remaining 1 hour. Code that goes on using c after a join would
  // be holding the leftover.
  EXPECT_NE(r, c);
  EXPECT_EQ(KetjuTestBarit(r).size(), 2u);
  EXPECT_EQ(r->Vvt(), SkMurto(2));
  EXPECT_EQ(c->Vvt(), SkMurto(1));
  EXPECT_EQ(c->KetjuNext, nullptr);
  EXPECT_EQ(KetjuTestRyhmanVvt(s, s.Ryhmat[2]), SkMurto(2));
  // The join position puts the other chain's bars first.
  TPalkki* e = s.Ketju({s.Ryhmat[1]}, SkMurto(1));
  TPalkki* f = s.Ketju({s.Ryhmat[3]}, SkMurto(1));
  s.K->HandleChanges();
  // Giving e as the position puts f's bar before it, so the returned head carries f's group
  // although the call was made on e.
  r = e->Yhdista(f, SalliKaikkiTuplat, e, false);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Ryhma(), s.Ryhmat[3]);
  EXPECT_EQ(r->KetjuNext->Ryhma(), s.Ryhmat[1]);
}

TEST_F(KetjuYhdistaTest, SplitOffStudentsJoinAChainLikeTheirs) {
  // Students 3-7 of group 1 are also in group 0; a group of just them, of
  // group 1's course, already has an unplaced chain with the same teacher.
  TRyhma* g1 = s.Ryhmat[1];
  TRyhma* jaettu = s.K->CreateRyhma(vakrityyppi::Ryhma, g1->Kurssi(), g1->Lyhenne(), QString());
  for (int i = 3; i < 8; ++i) jaettu->AddOppResurssi(s.Opp[static_cast<size_t>(i)]);
  // The waiting chain matches what the split will produce: the same students, course, group code
  // and teacher. That match is what lets the split-off hours be added to it.
  TPalkki* odottaa = s.Ketju({jaettu}, SkMurto(1));
  odottaa->AddResurssi(s.Ope[1]);
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(2));
  a->AddResurssi(s.Ope[0]);
  TPalkki* b = s.Ketju({g1}, SkMurto(2));
  b->AddResurssi(s.Ope[1]);
  s.K->HandleChanges();
  TPalkki* r = a->Yhdista(b, EiTuplia, nullptr, false);
  s.K->HandleChanges();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(KetjuTestBarit(r).size(), 2u);
  // The split-off hours went into the waiting chain instead of a new one.
  EXPECT_EQ(s.Ketjut().size(), 2u);
  EXPECT_EQ(odottaa->Deleted(), dsAktiivinen);
  // The 1 hour it had plus the 2 hours split off from b make 3. Without the merge there would be a
  // third chain with 2 hours.
  EXPECT_EQ(odottaa->Vvt(), SkMurto(3));
  EXPECT_EQ(odottaa->KetjuNext, nullptr);
}

TEST_F(KetjuYhdistaTest, TheOtherChainsPlacedTrayHoursJoinToo) {
  // The other chain is a tray bar with one hour unplaced and one hour in a
  // placement: both hours join, none are lost.
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(2));
  TPalkki* b = s.Ketju({s.Ryhmat[3]}, SkMurto(1));
  b->AddTarjotin(s.K->CreateTarjotin(QStringLiteral("T")), false);
  b->SetJohtoNumero(QStringLiteral("1"));
  // The placement is a virtual bar for day 1 with 1 hour, linked to the tray bar. The assertion
  // after it confirms the starting point: 1 hour on b and 1 in the placement count as 2 together.
  TPalkki* v = s.K->CreatePalkki(nullptr);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->SetPaiva(1);
  v->SetVvt(SkMurto(1));
  v->AddVirtualLink(b);
  s.K->HandleChanges();
  ASSERT_EQ(b->SijoittamattaVvt(), SkMurto(2));
  TPalkki* r = a->Yhdista(b, SalliKaikkiTuplat, nullptr, false);
  s.K->HandleChanges();
  ASSERT_NE(r, nullptr);
  const std::vector<TPalkki*> barit = KetjuTestBarit(r);
  ASSERT_EQ(barit.size(), 2u);
  for (TPalkki* x : barit) EXPECT_EQ(x->Vvt(), SkMurto(2));
  EXPECT_EQ(KetjuTestRyhmanVvt(s, s.Ryhmat[3]), SkMurto(2));
  // The placed hour has moved into the joined chain, so its placement must be gone; otherwise that
  // hour would exist twice.
  EXPECT_EQ(b->TarjSijoituksetCount(), 0);
}

TEST_F(KetjuYhdistaTest, IdenticalChainsAddUp) {
  TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(2));
  TPalkki* b = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(1));
  s.K->HandleChanges();
  // The index is saved first because b is gone after the join, and the lookup below needs
  // something other than its pointer.
  const uint32_t bi = b->Idx();
  // Both chains hold the same groups, so this is no double booking even under the strictest rule.
  // Hours are added, 2 + 1 = 3, instead of bars being linked side by side, and the chain that was
  // called survives.
  EXPECT_EQ(a->Yhdista(b, EiTuplia, nullptr, true), a);
  s.K->HandleChanges();
  EXPECT_EQ(s.K->FindOlio(bi, 0), nullptr);
  for (TPalkki* x : KetjuTestBarit(a)) EXPECT_EQ(x->Vvt(), SkMurto(3));
}

TEST(KetjuYhdistaSamatRyhmat, ThreeSimilarBarsBecomeOneWithAllStudents) {
  SijoitusKoulu s;
  std::vector<TRyhma*> gs;
  for (int i = 0; i < 3; ++i) {
    TRyhma* g = s.K->CreateRyhma(vakrityyppi::Ryhma, s.Kurssit[0], QStringLiteral("KU0.5"), QString());
    g->AddOppResurssi(s.Opp[static_cast<size_t>(i * 2)]);
    g->AddOppResurssi(s.Opp[static_cast<size_t>(i * 2 + 1)]);
    gs.push_back(g);
  }
  // The third similar group is placed after an unrelated one, so the merge has to find similar
  // bars anywhere in the chain and not just next to each other. The groups share course and code
  // but have different students, two in each.
  TPalkki* head = s.Ketju({gs[0], gs[1], s.Ryhmat[3], gs[2]}, SkMurto(2));
  s.K->HandleChanges();
  head->YhdistaSamatRyhmat();
  s.K->HandleChanges();
  const std::vector<TPalkki*> barit = KetjuTestBarit(head);
  ASSERT_EQ(barit.size(), 2u);
  TRyhma* g = barit[0]->Ryhma();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->OppCount(false), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(g->OppilasExists(s.Opp[static_cast<size_t>(i)])) << i;
  EXPECT_EQ(barit[1]->Ryhma(), s.Ryhmat[3]);
  // The bars ran at the same time, so the merged bar keeps 2 hours; students are added up, hours
  // are not.
  EXPECT_EQ(barit[0]->Vvt(), SkMurto(2));
}

TEST(KetjuSiirraPalkissa, MovedBarsAndTheHeadsData) {
  SijoitusKoulu s;
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[2], s.Ryhmat[3]}, SkMurto(2));
  head->SetTarjotinNimi(QStringLiteral("T"));
  head->SetJohtoNumero(QStringLiteral("3"));
  std::vector<TPalkki*> a = KetjuTestBarit(head);
  struct Case {
    int Siirrettava, Kohta, Lkm;
    std::vector<int> Jarjestys;
  };
  // Rows run one after another on the same chain, and the expected order refers to positions
  // before that row, not to the original chain. In the second row bar 0 is taken out, leaving 1,
  // 2, 3, and position 2 then falls between 2 and 3, giving 1, 2, 0, 3.
  const Case cases[] = {
      {2, 0, 2, {2, 3, 0, 1}},
      {0, 2, 1, {1, 2, 0, 3}},  // positions count in the chain without the moved bars
      {1, 0, 5, {1, 2, 3, 0}},  // at most the bars that follow move
      {0, 9, 1, {1, 2, 3, 0}},  // past the end goes last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kohta);
    // The chain is found through a[0], which need not be its head any more after the first row.
    std::vector<TPalkki*> ennen = KetjuTestBarit(a[0]);
    TPalkki* vanhaHead = ennen.front();
    vanhaHead->SiirraPalkissa(ennen[static_cast<size_t>(c.Siirrettava)], c.Kohta, c.Lkm);
    std::vector<TPalkki*> nyt = KetjuTestBarit(vanhaHead);
    ASSERT_EQ(nyt.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(nyt[i], ennen[static_cast<size_t>(c.Jarjestys[i])]) << i;
    // Whichever bar is now first must carry the tray name and lead number, and the bar that was
    // first must have lost the name.
    EXPECT_EQ(nyt.front()->TarjotinNimi(), QStringLiteral("T"));
    EXPECT_EQ(nyt.front()->JohtoNumero(), QStringLiteral("3"));
    for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(nyt[i]->TarjotinNimi().isEmpty());
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(nyt[i]->KetjuPrev, nyt[i - 1]);
  }
}

TEST(KetjuSiirraPalkissa, RealTrayPlacementsFollowTheNewOrderUnderTheSameHead) {
  SijoitusKoulu s;
  TTarjotin* tr = s.K->CreateTarjotin(QStringLiteral("T"));
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[2]}, SkMurto(2));
  head->AddTarjotin(tr, false);
  head->SetJohtoNumero(QStringLiteral("1"));
  TPalkki* v = s.K->CreatePalkki(nullptr);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->SetPaiva(1);
  v->SetVvt(SkMurto(1));
  v->AddVirtualLink(head);
  // Turns the virtual placement into a real chain with a bar per group, three here, so that there
  // is a second order that must be kept in step with the tray chain.
  v->ConvertVirtualLinkToSijoitus();
  s.K->HandleChanges();
  ASSERT_EQ(KetjuTestBarit(v).size(), 3u);
  // The last bar moves to the middle; the head stays.
  std::vector<TPalkki*> a = KetjuTestBarit(head);
  // The groups go from 0, 1, 2 to 0, 2, 1. The placement chain must be reordered in the same way,
  // or its bars would no longer line up with the tray's.
  head->SiirraPalkissa(a[2], 1, 1);
  s.K->HandleChanges();
  const std::vector<TPalkki*> tarj = KetjuTestBarit(head);
  ASSERT_EQ(tarj.front(), head);
  const std::vector<TPalkki*> sij = KetjuTestBarit(v);
  ASSERT_EQ(sij.size(), tarj.size());
  for (size_t i = 0; i < tarj.size(); ++i) EXPECT_EQ(sij[i]->Ryhma(), tarj[i]->Ryhma()) << i;
  // The link to the tray sits on the first placed bar, and it must still point to head, which did
  // not move.
  EXPECT_EQ(sij.front()->VirtualLink, head);
}

TEST(KetjuErotaMonta, StopsAtABarNotInTheRemainingChain) {
  SijoitusKoulu s;
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[2]}, SkMurto(2));
  TPalkki* muu = s.Ketju({s.Ryhmat[3]}, SkMurto(2));
  s.K->HandleChanges();
  std::vector<TPalkki*> a = KetjuTestBarit(head);
  TSafeTList lista;
  lista.Add(VakriItem(a[1]));
  // The foreign bar is put between two valid ones on purpose: what was detached before it stays
  // detached, and what follows it in the list is not tried.
  lista.Add(VakriItem(muu));
  lista.Add(VakriItem(a[2]));
  TPalkki* irti = head->ErotaMonta(&lista);
  s.K->HandleChanges();
  // The result is the first bar that came loose, not the remaining chain that Erota gives.
  EXPECT_EQ(irti, a[1]);
  EXPECT_EQ(KetjuTestBarit(a[1]).size(), 1u);
  const std::vector<TPalkki*> jaljella = KetjuTestBarit(head);
  ASSERT_EQ(jaljella.size(), 2u);
  EXPECT_EQ(jaljella[1], a[2]) << "the bar after the stop stays in the chain";
  EXPECT_EQ(muu->KetjuNext, nullptr);
}

TEST(KetjuTuplat, CountsAndTextsOfAPlannedJoin) {
  SijoitusKoulu s(4, 24);
  // Class A: students 0-5, class B: students 6-11.
  TRyhma* la = s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1A"), QString());
  TRyhma* lb = s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1B"), QString());
  for (int i = 0; i < 12; ++i) (i < 6 ? la : lb)->AddOppResurssi(s.Opp[static_cast<size_t>(i)]);
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(1));  // students 0-7
  TPalkki* b = s.Ketju({s.Ryhmat[1]}, SkMurto(1));  // students 3-10
  a->AddResurssi(s.Ope[0]);
  a->AddResurssi(s.Huone[1]);
  b->AddResurssi(s.Ope[0]);
  b->AddResurssi(s.Huone[1]);
  b->AddResurssi(s.Huone[2]);
  s.K->HandleChanges();
  // A count cannot be -1, so an output the call leaves unset would show up in the checks.
  int32_t tuplia = -1, vapaana = -1, sopii = -1;
  a->LaskeTuplatVapaatSopivat(b, tuplia, vapaana, sopii, false);
  EXPECT_EQ(tuplia, 5);   // 3-7
  EXPECT_EQ(sopii, 3);    // 0-2
  // The classes cover students 0-11 and the two groups together 0-10, so one student is free.
  EXPECT_EQ(vapaana, 1);  // 11: in class B, on neither chain
  EXPECT_EQ(a->TuplaOppValintoja(b), 5);
  EXPECT_EQ(a->TuplaMuitaResursseja(b), 2);
  // The total is the 5 shared students plus the 2 other shared resources, the teacher and one
  // room. The second room is on b alone and does not count.
  EXPECT_EQ(a->TuplaResursseja(b, false), 7);
  QString opt, hne, hlo, muu;
  EXPECT_TRUE(a->EtsiMuutTuplat(b, opt, hne, hlo, muu, false));
  EXPECT_EQ(opt, s.Ope[0]->LyhCaption());
  EXPECT_EQ(hne, s.Huone[1]->LyhCaption());
  EXPECT_TRUE(hlo.isEmpty());
  EXPECT_TRUE(muu.isEmpty());
  TPalkki* c = s.Ketju({s.Ryhmat[3]}, SkMurto(1));
  s.K->HandleChanges();
  // The texts still hold the previous answer when this call starts, so the empty text below proves
  // that they are cleared and not just left alone when nothing is shared.
  EXPECT_FALSE(a->EtsiMuutTuplat(c, opt, hne, hlo, muu, false));
  EXPECT_TRUE(opt.isEmpty());
  // Reservations hold their students among their other resources: a shared
  // student is a shared resource there.
  TSijoitusTyyppi* st = s.K->CreateSijoitustyyppi(QStringLiteral("Kokous"), QStringLiteral("K"));
  TPalkki* v1 = s.K->CreateVaraus(st);
  TPalkki* v2 = s.K->CreateVaraus(st);
  v1->AddResurssi(s.Opp[20]);
  v2->AddResurssi(s.Opp[20]);
  v2->AddResurssi(s.Opp[21]);
  s.K->HandleChanges();
  EXPECT_EQ(v1->TuplaMuitaResursseja(v2), 1);
  EXPECT_TRUE(v1->EtsiMuutTuplat(v2, opt, hne, hlo, muu, false));
}

TEST(KetjuErotaOppilaat, SomeOrAllStudentsOfABar) {
  SijoitusKoulu s;
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[3]}, SkMurto(2));
  s.K->HandleChanges();
  TRyhma* g = s.Ryhmat[0];
  TSafeTList erota;
  erota.Add(VakriItem(s.Opp[0]));
  erota.Add(VakriItem(s.Opp[1]));
  TPalkki* uusi = head->ErotaOppilaat(&erota, QStringLiteral("SAMA"), QStringLiteral("E"), false);
  s.K->HandleChanges();
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(uusi->Ryhma()->OppCount(false), 2);
  EXPECT_EQ(uusi->Ryhma()->RyhmaTunnus(), QStringLiteral("E"));
  EXPECT_EQ(uusi->Vvt(), SkMurto(2));
  EXPECT_EQ(uusi->KetjuPrev, nullptr);
  ASSERT_NE(head->Ryhma(), nullptr);
  // The head ends up with another group object holding the remaining 8 - 2 = 6 students, so a
  // pointer to its group taken before the split is no longer the head's group.
  EXPECT_NE(head->Ryhma(), g);
  EXPECT_EQ(head->Ryhma()->OppCount(false), 6);
  EXPECT_FALSE(head->Ryhma()->OppilasExists(s.Opp[0]));
  EXPECT_EQ(head->KetjuNext->Ryhma(), s.Ryhmat[3]) << "bars without those students stay as they are";
  // All students of a bar: the bar itself leaves the chain.
  TPalkki* toinen = head->KetjuNext;
  TSafeTList kaikki;
  // With every student of the bar listed there is nothing to divide. The bar moves out whole and
  // keeps its own group, and the call returns that same bar.
  for (int32_t i = 0; i < s.Ryhmat[3]->OppCount(false); ++i) kaikki.Add(VakriItem(s.Ryhmat[3]->GetOppilas(i)));
  EXPECT_EQ(head->ErotaOppilaat(&kaikki, QStringLiteral("SAMA"), QStringLiteral("SAMA"), true), nullptr)
      << "only this bar is looked at, and it has none of them";
  EXPECT_EQ(toinen->ErotaOppilaat(&kaikki, QStringLiteral("SAMA"), QStringLiteral("SAMA"), true), toinen);
  s.K->HandleChanges();
  EXPECT_EQ(head->KetjuNext, nullptr);
  EXPECT_EQ(toinen->KetjuPrev, nullptr);
  EXPECT_EQ(toinen->Ryhma(), s.Ryhmat[3]);
}

TEST(KetjuErotaOppilaat, TrayPlacementsStayWithTheTrayChainWhenItsHeadLeaves) {
  SijoitusKoulu s;
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[3]}, SkMurto(2));
  TPalkki* toinen = head->KetjuNext;
  head->AddTarjotin(s.K->CreateTarjotin(QStringLiteral("T")), false);
  head->SetJohtoNumero(QStringLiteral("1"));
  // One hour stays on the tray bar and the other goes into the virtual placement below, so the
  // tray total is still 1 + 1 = 2.
  head->SetVvt(SkMurto(1));
  TPalkki* v = s.K->CreatePalkki(nullptr);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->SetPaiva(1);
  v->SetVvt(SkMurto(1));
  v->AddVirtualLink(head);
  s.K->HandleChanges();
  ASSERT_EQ(head->TarjotinVvt(false), SkMurto(2));
  // Every student of the head's group is split off: the head leaves.
  TSafeTList kaikki;
  for (int32_t i = 0; i < s.Ryhmat[0]->OppCount(false); ++i) kaikki.Add(VakriItem(s.Ryhmat[0]->GetOppilas(i)));
  EXPECT_EQ(head->ErotaOppilaat(&kaikki, QStringLiteral("SAMA"), QStringLiteral("SAMA"), true), head);
  s.K->HandleChanges();
  ASSERT_EQ(toinen->KetjuPrev, nullptr);
  EXPECT_EQ(toinen->JohtoNumero(), QStringLiteral("1"));
  // The placement pointed to the bar that left, so it has to be linked to the new head, along with
  // the lead number. If it stayed with the old head, the tray chain would lose its placed hour.
  EXPECT_EQ(v->VirtualLink, toinen);
  EXPECT_TRUE(toinen->FindTarjotinSijoitus(v));
  EXPECT_EQ(head->TarjSijoituksetCount(), 0);
  EXPECT_EQ(toinen->TarjotinVvt(false), SkMurto(2)) << "the tray chain keeps its placed hour";
}

TEST(KetjuErotaLuokat, StudentsOfTheListedClassesGoTheirOwnWay) {
  struct Case {
    const char* Nimi;
    bool Yhdessa;
    bool MolemmatLuokat;
    int32_t Jaljella;  // students left on the chain's first bar
  };
  // Group 0 has six students from class A and two from class B. Splitting off A alone leaves 2 on
  // the first bar; both classes together cover the whole group, so nobody is left over.
  const Case cases[] = {
      {"one class", false, false, 2},
      {"both classes one by one", false, true, 0},
      {"both classes together", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    SijoitusKoulu s;
    // Class A: students 0-5, class B: 6-11; group 0 has students 0-7.
    TRyhma* la = s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1A"), QString());
    TRyhma* lb = s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("1B"), QString());
    for (int i = 0; i < 12; ++i) (i < 6 ? la : lb)->AddOppResurssi(s.Opp[static_cast<size_t>(i)]);
    TPalkki* head = s.Ketju({s.Ryhmat[0]}, SkMurto(2));
    s.K->HandleChanges();
    TSafeTList luokat;
    luokat.Add(VakriItem(la));
    if (c.MolemmatLuokat) luokat.Add(VakriItem(lb));
    TPalkki* r = head->ErotaLuokat(&luokat, c.Yhdessa);
    s.K->HandleChanges();
    ASSERT_NE(r, nullptr);
    // When the classes take all students, the call may return the original bar or a new one, so
    // these checks are limited to the row where some stay behind.
    if (c.Jaljella > 0) {
      EXPECT_NE(r, head);
      EXPECT_EQ(head->Ryhma()->OppCount(false), c.Jaljella);
      EXPECT_EQ(r->Ryhma()->OppCount(false), 6);
      EXPECT_EQ(r->Vvt(), SkMurto(2));
    }
    // Every student of the group is still taught, on one bar only.
    int32_t yhteensa = 0;
    for (TPalkki* h : s.Ketjut())
      for (TPalkki* b = h; b; b = b->KetjuNext) yhteensa += b->PalkinOppResurssitCount(true, nullptr);
    EXPECT_EQ(yhteensa, 8);
  }
}

}  // namespace
