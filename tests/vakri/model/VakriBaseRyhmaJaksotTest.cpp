/*
 * Exercises a group's periods and what is derived from them: listings, start and end dates,
 * assessment intervals, the assessment-book checksum, and whether a rotation position may change.
 * A test builds a SijoitusKoulu, hangs bars on its groups through JaksotBar, and then queries the
 * group, which works its answers out from the bars' periods, placements, teachers and chains. The
 * period lists are cached in the group, so a bar's change has to be announced, or the caches
 * cleared, before a changed answer can be expected. The bars of one group are also compared with
 * those of others, for overlap and for chains.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <memory>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"

namespace {

// Adds a bar with contact teaching off to the group and gives it its measure and period; a null
// period leaves it unperiodised. The announcement comes last, so that whatever is recomputed from
// it sees the finished bar.
TPalkki* JaksotBar(TRyhma* g, TMurtoLuku Vvt, TJakso* Jakso = nullptr) {
  TPalkki* p = g->CreatePalkki();
  p->SetIsLahiopetus(false);
  p->SetVvt(Vvt);
  p->SetJakso(Jakso);
  p->AnnounceChange();
  return p;
}

TEST(RyhmanJaksot, ListingModesAndCache) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  // The rjmArvKerrat listings below are read with this multiplier of two: they give nothing while
  // J1 is alone and two periods once J2 has joined.
  s.Kurssit[0]->SetArviointiKertoja(2);
  JaksotBar(g, SkMurto(2), s.J1);
  JaksotBar(g, SkMurto(1));  // unperiodised, with tray weekly hours

  TSafeTList* kaikki = g->RyhmanJaksot(rjmKaikki);
  ASSERT_EQ(kaikki->Count(), 1);
  EXPECT_EQ(VakriOlioAs<TJakso>(kaikki, 0), s.J1);
  // Compares pointers, not contents: a repeated query hands out the very list the group holds, so
  // a caller must neither free nor alter it.
  EXPECT_EQ(g->RyhmanJaksot(rjmKaikki), kaikki);  // cached, shared
  EXPECT_EQ(g->RyhmanJaksoJarj(), s.JJ);
  EXPECT_EQ(g->JaksojenLkm(rjmJaksoJarj), 1);
  // Incomplete collection holding one period of a two-period system.
  EXPECT_EQ(g->JaksojenLkm(rjmArvKerrat), 0);

  JaksotBar(g, SkMurto(2), s.J2);  // the bar's change drops the caches
  EXPECT_EQ(g->JaksojenLkm(rjmKaikki), 2);
  // Fetched anew instead of reusing the earlier pointer, because the new bar has made the old
  // cached list outdated.
  TSafeTList* arv = g->RyhmanJaksot(rjmArvKerrat);
  ASSERT_EQ(arv->Count(), 2);
  EXPECT_EQ(VakriOlioAs<TJakso>(arv, 0), s.J1);
  EXPECT_EQ(VakriOlioAs<TJakso>(arv, 1), s.J2);
  EXPECT_EQ(g->EnsimmainenJakso(rjmKaikki), s.J1);
  EXPECT_EQ(g->ViimeinenJakso(rjmKaikki), s.J2);
  EXPECT_TRUE(g->FindJakso(s.J2));
  EXPECT_FALSE(g->FindJakso(s.Vuosi));

  // The school's clearing reaches the group.
  s.K->SetTempJaksotCleared(false);
  // The flag was put down just before, so the call starts from a known state. The periods are then
  // collected again from the bars and must still be two.
  s.K->ClearTempJaksot();
  EXPECT_EQ(g->JaksojenLkm(rjmKaikki), 2);
}

TEST(RyhmanJaksot, TheCoursesPeriodsOverAllItsGroups) {
  SijoitusKoulu s;
  // The bars go in as Vuosi, J2, J2, J1, spread over two groups, so neither the order of creation
  // nor the repeated J2 may show in the course's text.
  TKurssi* ku = s.Kurssit[0];
  TRyhma* toinen = s.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("X"), QString());
  JaksotBar(s.Ryhmat[0], SkMurto(1), s.Vuosi);
  JaksotBar(s.Ryhmat[0], SkMurto(1), s.J2);
  JaksotBar(toinen, SkMurto(1), s.J2);
  JaksotBar(toinen, SkMurto(1), s.J1);
  // Each period once, by period system and then start date.
  TSafeTList odotus;
  for (TJakso* j : {s.J1, s.J2, s.Vuosi}) odotus.Add(VakriItem(j));
  EXPECT_EQ(ku->JaksojenNimet(), JaksoListaCaption(&odotus));
  // J1 and J2 belong to the same system and join into a range with a dash, while Vuosi, from
  // another system, follows after a comma.
  EXPECT_EQ(ku->JaksojenNimet(), s.J1->Caption() + QStringLiteral(" - ") + s.J2->Caption() + QStringLiteral(", ") +
                                     s.Vuosi->Caption());
}

TEST(RyhmanJaksot, DatesAndOverlap) {
  SijoitusKoulu s;
  TRyhma* a = s.Ryhmat[0];
  TRyhma* b = s.Ryhmat[1];
  // With no bars there is no date to give, and zero stands for that in both the start and the end.
  EXPECT_EQ(a->RyhmaAlkaa(true, nullptr), 0);
  EXPECT_EQ(a->RyhmaLoppuu(false, nullptr), 0);
  JaksotBar(a, SkMurto(1), s.J1);
  JaksotBar(b, SkMurto(1), s.J2);
  EXPECT_EQ(a->RyhmaAlkaa(true, nullptr), s.J1->JaksoAlkaa());
  EXPECT_EQ(a->RyhmaLoppuu(true, nullptr), s.J1->JaksoLoppuu());
  // Group a has no bar in J2, yet naming the period with the first argument true gives the
  // period's own start day.
  EXPECT_EQ(a->RyhmaAlkaa(true, s.J2), s.J2->JaksoAlkaa());
  // Asked in both directions, since the answer must not depend on which group is the receiver.
  EXPECT_FALSE(a->SamaanAikaa(b));
  EXPECT_FALSE(b->SamaanAikaa(a));

  // Placed lessons give the dates without the period's days.
  TPalkki* p = JaksotBar(b, SkMurto(1), s.J1);
  p->SetPaiva(1);
  // The lesson days are written straight into the field, one and two weeks after the base Monday.
  // The earliest becomes the group's start and the latest its end.
  p->Paivat = {SijoitusKoulu::Maanantai + 7, SijoitusKoulu::Maanantai + 14};
  EXPECT_EQ(b->RyhmaAlkaa(false, nullptr), SijoitusKoulu::Maanantai + 7);
  EXPECT_EQ(b->RyhmaLoppuu(false, nullptr), SijoitusKoulu::Maanantai + 14);
  // The group does have a bar in J2, but it is unplaced, and with the first argument false the
  // period's days are not used in its stead.
  EXPECT_EQ(b->RyhmaAlkaa(false, s.J2), 0);
  p->AnnounceChange();
  // Ends and starts are inclusive.
  s.J2->SetPaivat(PvmArrayOfRange(s.J1->JaksoLoppuu(), s.J1->JaksoLoppuu() + 30));
  // The days were changed on the period and not through a bar, so both groups drop their cached
  // periods by hand before the comparison.
  a->ClearTempJaksot();
  b->ClearTempJaksot();
  EXPECT_TRUE(a->SamaanAikaa(b));
}

TEST(ArviointiKerta, FeatureOffFindsNothing) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  g->SetArviointiKerrat(s.JJ);
  // Starting from -1 shows that a failed search also writes its output arguments: both must come
  // back as zero.
  int32_t alk = -1, lop = -1;
  s.K->SetArviointiKerratMode(0);
  EXPECT_FALSE(g->FindArviointiKerta(0, alk, lop));
  EXPECT_EQ(alk, 0);
  EXPECT_EQ(lop, 0);
  s.K->SetArviointiKerratMode(1);
  // The index counts from zero, so 1 is the second period of the system, J2. The assertion stops
  // the test before dates of a failed search are compared.
  ASSERT_TRUE(g->FindArviointiKerta(1, alk, lop));
  EXPECT_EQ(alk, s.J2->JaksoAlkaa());
  EXPECT_EQ(lop, s.J2->JaksoLoppuu());
  EXPECT_EQ(g->ArviointiKerratCount(), 2);
  // The course's system serves a group without its own.
  g->SetArviointiKerrat(nullptr);
  // The course has no system yet either, so there is nothing to fall back on and the result is
  // null.
  EXPECT_EQ(g->ArviointiKerrat(), nullptr);
  s.Kurssit[0]->SetArviointiKerrat(s.VuosiJJ);
  EXPECT_EQ(g->ArviointiKerrat(), s.VuosiJJ);
  // This getter reads the group's own setting without the fallback to the course, which is how the
  // two cases can be told apart.
  EXPECT_EQ(g->RyhmanArviointiKerrat(), nullptr);
  // The count follows the system in force: VuosiJJ has one period where JJ had two.
  EXPECT_EQ(g->ArviointiKerratCount(), 1);
}

TEST(ArviointiKerta, IntervalCutFromStudyWeeks) {
  SijoitusKoulu s;
  s.K->SetArviointiKerratMode(1);
  TJaksoJarj* nj = s.K->CreateJaksoJarj(QStringLiteral("Neljannekset"));
  TJakso* q[4];
  for (int i = 0; i < 4; ++i) {
    // Each quarter runs from a Monday to the Friday of the following week, 11 days later, and the
    // next begins 14 days after the previous one, so the quarters never share a day.
    q[i] = s.K->CreateJakso(nj, QStringLiteral("Q%1").arg(i + 1), SijoitusKoulu::Maanantai + 14 * i,
                            SijoitusKoulu::Maanantai + 14 * i + 11);
    // A computed length of 2 turns a bar's 1/4 into 2 * 1/4 = 1/2, so two quarters are needed to
    // fill an interval of 1.
    q[i]->SetLaskennallinenPituus(SkMurto(2));
  }
  TRyhma* g = s.Ryhmat[0];
  for (TJakso* j : q) JaksotBar(g, SkMurto(1, 4), j);  // each gives 1/2
  g->SetArviointiVali(SkMurto(1));
  EXPECT_PRED2(MurtoEquals, g->ArviointiVali(), SkMurto(1));

  // Expected interval per index. Halves are summed until they reach 1: Q1 and Q2 make index 0, Q3
  // and Q4 make index 1, which runs from day 28 to day 42 + 11 = 53. Nothing is left for index 2,
  // and a null period there stands for a zero date.
  struct Tapaus {
    int Index;
    bool Loytyy;
    TJakso* Alku;
    TJakso* Loppu;
  } tapaukset[] = {{0, true, q[0], q[1]}, {1, true, q[2], q[3]}, {2, false, nullptr, nullptr}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Index);
    int32_t alk = 0, lop = 0;
    EXPECT_EQ(g->FindArviointiKerta(t.Index, alk, lop), t.Loytyy);
    EXPECT_EQ(alk, t.Alku ? t.Alku->JaksoAlkaa() : 0);
    EXPECT_EQ(lop, t.Loppu ? t.Loppu->JaksoLoppuu() : 0);
  }
  EXPECT_EQ(g->ArviointiKerratCount(), 2);
}

TEST(ArvKirja, SumFollowsStudentsNotRooms) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  TPalkki* p = JaksotBar(g, SkMurto(1), s.J1);
  p->AddResurssi(s.Ope[0]);
  // A teacher alone gives no sum: while the group has no assessment-book card, both the computed
  // and the stored value stay at zero.
  EXPECT_EQ(g->LaskeArvKirjaCrc(QByteArray()), 0u);
  EXPECT_EQ(g->ArvKirjaCrc(), 0u);

  g->SetArvKirjaKortti(55);
  g->AnnounceChange();
  // Taken as the baseline once the card is set; the later steps are judged by whether they move
  // the sum away from it.
  const uint32_t alku = g->ArvKirjaCrc();
  EXPECT_NE(alku, 0u);
  EXPECT_EQ(g->LaskeArvKirjaCrc(QByteArray()), alku);

  p->AddResurssi(s.Huone[1]);
  p->AnnounceChange();
  EXPECT_EQ(g->ArvKirjaCrc(), alku);

  // Another group's teacher in the same chain is not this group's teacher.
  TPalkki* toinen = JaksotBar(s.Ryhmat[1], SkMurto(1), s.J1);
  toinen->AddResurssi(s.Ope[1]);
  // The chain is linked by hand and must be set from both ends. No change is announced, so the sum
  // is computed directly instead of read through ArvKirjaCrc.
  p->KetjuNext = toinen;
  toinen->KetjuPrev = p;
  EXPECT_EQ(g->LaskeArvKirjaCrc(QByteArray()), alku);
  // Unlinks both ends again, so that the remaining steps work on two separate bars.
  p->KetjuNext = nullptr;
  toinen->KetjuPrev = nullptr;

  g->AddOppResurssi(s.Opp[20]);
  g->AnnounceChange();
  EXPECT_NE(g->ArvKirjaCrc(), alku);

  // Transfer parameters add the dates of the named mode.
  const QByteArray jaksonPvm = PackText16(QStringLiteral("J")) + IntToRaw(static_cast<int32_t>(s.J1->Idx()));
  // The same mode with index 0 names no period, so no dates are added and the sum equals the one
  // without parameters.
  const QByteArray ilman = PackText16(QStringLiteral("J")) + IntToRaw(0);
  EXPECT_NE(g->LaskeArvKirjaCrc(jaksonPvm), g->LaskeArvKirjaCrc(QByteArray()));
  EXPECT_EQ(g->LaskeArvKirjaCrc(ilman), g->LaskeArvKirjaCrc(QByteArray()));
  // This mode takes the group's own dates. The group's single bar is in J1, so they are J1's dates
  // and the sum matches the one that named J1.
  const QByteArray ryhmanPvm = PackText16(QStringLiteral("R")) + IntToRaw(0);
  EXPECT_EQ(g->LaskeArvKirjaCrc(ryhmanPvm), g->LaskeArvKirjaCrc(jaksonPvm));
}

TEST(ArvKirja, GuessNeedsOneCardedGroupHoldingEveryStudent) {
  SijoitusKoulu s(0);
  TKurssi* ku = s.K->CreateKurssi(9, QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K"));
  TRyhma* a = s.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  TRyhma* b = s.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.2"), QString());
  TRyhma* g = s.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.3"), QString());
  // Students 0 to 3 go to a and 4 to 7 to b. Group g then takes 3 and 4, one from either side, so
  // neither carded group holds both.
  for (int i = 0; i < 4; ++i) a->AddOppResurssi(s.Opp[static_cast<size_t>(i)]);
  for (int i = 4; i < 8; ++i) b->AddOppResurssi(s.Opp[static_cast<size_t>(i)]);
  g->AddOppResurssi(s.Opp[3]);
  g->AddOppResurssi(s.Opp[4]);
  a->SetArvKirjaKortti(1);
  b->SetArvKirjaKortti(2);
  // A group with a card that holds its own students is its own answer.
  EXPECT_EQ(a->GuessArvKirjaRyhma(), a);
  EXPECT_EQ(g->GuessArvKirjaRyhma(), nullptr);  // split over two carded groups
  g->DelOppResurssi(s.Opp[4]);
  EXPECT_EQ(g->GuessArvKirjaRyhma(), a);
  // A group at another time does not serve.
  JaksotBar(a, SkMurto(1), s.J1);
  // J1 and J2 do not overlap, so a is ruled out although it still holds g's one remaining student.
  JaksotBar(g, SkMurto(1), s.J2);
  EXPECT_EQ(g->GuessArvKirjaRyhma(), nullptr);
}

TEST(KiertoTunti, ExamWeekAndEmptyListsAllowTheChange) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  TJakso* koe = s.K->CreateJakso(s.VuosiJJ, QStringLiteral("Koe"), SijoitusKoulu::Maanantai + 84,
                                 SijoitusKoulu::Maanantai + 88);
  // The zero computed length is what sets this period apart from ordinary ones; a bar in it does
  // not stand in the way of the change.
  koe->SetLaskennallinenPituus(MurtoZero());
  JaksotBar(g, SkMurto(1), koe);
  EXPECT_EQ(g->IsKiertoTuntiPositioChangeAllowed(koe, nullptr), ktpOk);
  EXPECT_EQ(g->IsKiertoTuntiPositioChangeAllowed(nullptr, nullptr), ktpOk);
  // This group has no bars, so there is nothing that could object.
  EXPECT_EQ(s.Ryhmat[1]->IsKiertoTuntiPositioChangeAllowed(nullptr, nullptr), ktpOk);
}

TEST(KiertoTunti, ProblemsOfThePeriodsBars) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  // A position without lessons, so a placed bar can never be found on one of its lessons.
  TKiertoTuntiPositio* tyhja = s.K->CreateKiertoTuntiPositio(QStringLiteral("1"));
  TPalkki* a = JaksotBar(g, SkMurto(1), s.J1);
  TPalkki* b = JaksotBar(g, SkMurto(1), s.J1);
  EXPECT_EQ(g->IsKiertoTuntiPositioChangeAllowed(s.J1, tyhja), ktpOk);
  // Until now the two bars of J1 were alike. A teacher on just one of them makes them differ,
  // which is reported both for J1 and for a null period.
  b->AddResurssi(s.Ope[1]);
  b->AnnounceChange();
  EXPECT_EQ(g->IsKiertoTuntiPositioChangeAllowed(s.J1, tyhja), ktpCrcProblem);
  EXPECT_EQ(g->IsKiertoTuntiPositioChangeAllowed(nullptr, tyhja), ktpCrcProblem);
  // Freeing b leaves a single bar in J1 and with it no mismatch, so the next step can bring out
  // the lesson problem by itself. The pointer b must not be used after this.
  b->Vapauta();
  // Placed, but not on the new position's lessons.
  a->SetPaiva(1);
  a->AnnounceChange();
  EXPECT_EQ(g->IsKiertoTuntiPositioChangeAllowed(s.J1, tyhja), ktpLessonProblem);

  // A chain headed by another group's bar blocks the change.
  TRyhma* h = s.Ryhmat[1];
  // The head belongs to the first group in the list, Ryhmat[2], and h has the second bar. The
  // question is put to h, which does not own the head.
  TPalkki* head = s.Ketju({s.Ryhmat[2], h}, SkMurto(1), s.J2);
  head->SetPaiva(2);
  head->AnnounceChange();
  EXPECT_EQ(h->IsKiertoTuntiPositioChangeAllowed(s.J2, tyhja), ktpBlockProblem);
}

TEST(RyhmanPalkit, PlacementsTraysAndPeriodBars) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  TPalkki* p1 = JaksotBar(g, SkMurto(2), s.J1);
  TPalkki* p2 = JaksotBar(g, SkMurto(1), s.J1);
  JaksotBar(g, SkMurto(1), s.J2);
  // The caller owns this list but not the bars in it. It leaves out the bar in J2 and keeps the
  // order of creation.
  std::unique_ptr<TSafeTList> l = g->JaksonPalkit(s.J1);
  ASSERT_EQ(l->Count(), 2);
  EXPECT_EQ(VakriOlioAs<TPalkki>(l.get(), 0), p1);
  EXPECT_EQ(VakriOlioAs<TPalkki>(l.get(), 1), p2);
  EXPECT_EQ(g->GetSijoituksetCount(nullptr), 0);
  p1->SetPaiva(1);
  p1->AnnounceChange();
  // A null period counts placements over all periods, while J2 gives zero because its bar is
  // unplaced.
  EXPECT_EQ(g->GetSijoituksetCount(nullptr), 1);
  EXPECT_EQ(g->GetSijoituksetCount(s.J2), 0);
  // The placed bar's 2 is counted as such; the unplaced p2 would have made it 3.
  EXPECT_PRED2(MurtoEquals, g->GetSijoituksetVvt(s.J1), SkMurto(2));
  EXPECT_FALSE(g->RyhmaTarjottimessa());
  EXPECT_EQ(g->OpintojaksoPalkki(), nullptr);
  EXPECT_TRUE(g->HoploNaytaRyhmanOpt());
  EXPECT_TRUE(g->HoploNaytaRyhmanOppLkm());
  EXPECT_EQ(g->Grid(), nullptr);
}

}  // namespace
