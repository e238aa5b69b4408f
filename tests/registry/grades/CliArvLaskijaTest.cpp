#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "record/multi.h"
#include "registry/grades/OpsiTestSupport.h"

namespace cliarvlaskija_test {

using fakedemoopsi::Suoritus;
using fakeserver::Int32Le;
using opsitest::OpsiTest;

class Laskija : public OpsiTest {
 protected:
  static TMurtoLuku M(int64_t N, int64_t D = 1) { return MakeMurto(N, D, true); }
  // A multi-row value of fractions.
  static QByteArray Murrot(std::initializer_list<int> Arvot) {
    TCustomMulti m;
    for (int a : Arvot) m.Add(MurtoToRaw(M(a)));
    return m.Data();
  }
  // An on-the-job period: its state, and per row the course, grade card and
  // scope (field 36 study weeks, 37 credits).
  void Jakso(int32_t Nro, int32_t Tila, const TIntegerArray& Kurssit, const TIntegerArray& Arvot,
             std::initializer_list<int> Laajuudet) {
    FStore->Put(QStringLiteral("suortopit"), Nro,
                {{3, TLinkMulti::ToMulti(Kurssit)},
                 {11, TLinkMulti::ToMulti(Arvot)},
                 {36, Murrot(Laajuudet)},
                 {37, Murrot(Laajuudet)},
                 {99, Int32Le(Tila)}});
  }
};

// A record exposing the calculator's course-type rule.
class TTyyppiLaskija : public TOpsiLaskija {
 public:
  using TOpsiLaskija::SuorituksenKurssiTyyppi;
};

TEST_F(Laskija, AChosenCourseUnderAChosenGradedParentCountsOnceInTheTotalTwiceOutside) {
  // Root 1, the parent 3 (chosen, graded 8) and its chosen course 13.
  Opetussuunnitelma(5, Node(1, 0, 0, 3) + Node(3, 1, 0, 13) + Node(13, 3, 0, 0), 0);
  Opiskelija(11, 5, {{3, Suoritus(2026, 5, 2026, 10, 1, 0, 0)}, {13, Suoritus(2026, 0, 0, 0, 0, 0, 0)}});
  auto opsi = Opsi(11);
  TOpsiLaskija l;
  l.LaskettavaLaajuusTyyppi = ltOp;
  l.Laske(opsi.get());
  // Course 13 has 2 credits; the parent's record carries none.
  EXPECT_TRUE(MurtoEquals(l.ValYht, M(2))) << MurtoToStr(l.ValYht).toStdString();
  EXPECT_TRUE(MurtoEquals(l.ValYhtEiSummaan, M(4))) << MurtoToStr(l.ValYhtEiSummaan).toStdString();
  EXPECT_TRUE(MurtoIsZero(l.ArvYht));
  // One row per course type met, created even when nothing was added.
  ASSERT_FALSE(l.Tyypit().empty());
  EXPECT_EQ(l.Tyypit().front()->Tyyppi, 1);
  EXPECT_TRUE(MurtoEquals(l.Tyypit().front()->ValOv, M(2)));
}

TEST_F(Laskija, CompletedScopesCountGradesThatCount) {
  // Root 1 with the courses 3 (graded 8), 4 (failed: grade card 9 does not
  // count) and 5 (graded 9), 2 study weeks each.
  Opetussuunnitelma(5, Node(1, 0, 0, 3) + Node(3, 1, 4, 0) + Node(4, 1, 5, 0) + Node(5, 1, 0, 0), 0);
  Opiskelija(11, 5,
             {{3, Suoritus(2026, 5, 2026, 10, 1, 2, 0)},
              {4, Suoritus(2026, 9, 2026, 10, 1, 2, 0)},
              {5, Suoritus(2026, 6, 2026, 10, 1, 2, 0)}});
  auto opsi = Opsi(11);
  TOpsiLaskija l;
  l.LaskettavaLaajuusTyyppi = ltOv;
  l.Laske(opsi.get());
  EXPECT_TRUE(MurtoEquals(l.ArvYht, M(4))) << MurtoToStr(l.ArvYht).toStdString();
  EXPECT_TRUE(MurtoEquals(l.ValYht, M(6))) << MurtoToStr(l.ValYht).toStdString();
}

TEST_F(Laskija, OnTheJobScopeOfAcceptedAndOpenPeriods) {
  Jakso(1, 1, {12, 12, 14}, {0, 0, 0}, {2, 3, 5});
  // Open: the failed first row does not count, the second does, and the
  // rows after it follow.
  Jakso(2, 0, {12, 12, 12}, {9, 5, 0}, {2, 3, 4});
  Jakso(3, 0, {12}, {9}, {6});
  auto opsi = Opsi(1);
  TOpsiLaskija l;
  l.Opsi = opsi.get();
  l.LaskettavaLaajuusTyyppi = ltOv;
  struct {
    int32_t Jakso;
    TMurtoLuku Laajuus;
  } const tapaukset[] = {{1, M(5)}, {2, M(7)}, {3, M(0)}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Jakso);
    TSuoritus s(FCachet->Lahteet());
    s.UusiSuoritus();
    s.SetTopit(TLinkMulti::ToMulti({t.Jakso}));
    EXPECT_TRUE(MurtoEquals(l.TopLaajuus(12, &s), t.Laajuus)) << MurtoToStr(l.TopLaajuus(12, &s)).toStdString();
  }
  // An accepted period without row scopes takes the record's own.
  FStore->Put(QStringLiteral("suortopit"), 4, {{3, TLinkMulti::ToMulti({12})}, {99, Int32Le(1)}});
  TSuoritus s(FCachet->Lahteet());
  s.UusiSuoritus();
  s.SetOpareita(M(3, 2));
  s.SetTopit(TLinkMulti::ToMulti({4}));
  EXPECT_TRUE(MurtoEquals(l.TopLaajuus(12, &s), M(3, 2)));
}

TEST_F(Laskija, StatisticsSumAPeriodLinkedFromSeveralRecordsOnce) {
  Opetussuunnitelma(5, Node(1, 0, 0, 3) + Node(3, 1, 4, 0) + Node(4, 1, 0, 0), 0);
  Jakso(7, 1, {3, 4}, {5, 5}, {2, 3});
  TSuoritus a(FCachet->Lahteet());
  a.SetArvPala(Suoritus(2026, 5, 2026, 10, 1, 2, 0));
  a.SetTopit(TLinkMulti::ToMulti({7}));
  TSuoritus b(FCachet->Lahteet());
  b.SetArvPala(Suoritus(2026, 6, 2026, 11, 1, 2, 0));
  b.SetTopit(TLinkMulti::ToMulti({7}));
  Opiskelija(11, 5, {{3, a.Pala()}, {4, b.Pala()}});
  auto opsi = Opsi(11);
  TOpsiTilastoLaskija l;
  l.LaskettavaLaajuusTyyppi = ltOp;
  l.Laske(opsi.get());
  EXPECT_TRUE(MurtoEquals(l.TopArvYht, M(5))) << MurtoToStr(l.TopArvYht).toStdString();
  EXPECT_EQ(l.FTOPLasketut, TIntegerArray{7});
  // Two graded courses of 2 study weeks and no credits: 3 credits each.
  EXPECT_TRUE(MurtoEquals(l.ArvYht, M(6))) << MurtoToStr(l.ArvYht).toStdString();
}

TEST_F(Laskija, StatisticsScopeAndCourseTypeRules) {
  TOpsiTilastoLaskija l;
  TSuoritus s(FCachet->Lahteet());
  s.UusiSuoritus();
  s.SetOpareita(M(2));
  struct {
    TLaajuusTyyppi Yksikko;
    TMurtoLuku Laajuus;
  } const tapaukset[] = {{ltOp, M(3)}, {ltOv, M(2)}, {ltOsp, M(0)}, {ltTun, M(0)}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(static_cast<int>(t.Yksikko));
    l.LaskettavaLaajuusTyyppi = t.Yksikko;
    EXPECT_TRUE(MurtoEquals(l.TilastoLaajuus(&s), t.Laajuus));
  }
  s.SetOpisteita(M(5));
  l.LaskettavaLaajuusTyyppi = ltOp;
  EXPECT_TRUE(MurtoEquals(l.TilastoLaajuus(&s), M(5)));

  // Course 3 is of type 1 in the course list; a course of 1000000 or more
  // takes only its record's type.
  auto opsi = Opsi(1);
  TTyyppiLaskija t;
  t.Opsi = opsi.get();
  TSuoritus ilman(FCachet->Lahteet());
  ilman.UusiSuoritus();
  ilman.SetArvosana(5);
  EXPECT_EQ(t.SuorituksenKurssiTyyppi(3, &ilman), 1);
  EXPECT_EQ(t.SuorituksenKurssiTyyppi(1000003, &ilman), 0);
  ilman.SetTyyppi(6);
  EXPECT_EQ(t.SuorituksenKurssiTyyppi(3, &ilman), 6);
}

// The date-range statistics of the curriculum.
TEST_F(Laskija, DateRangeStatistics) {
  // Courses 3 (graded 8 in October), 4 (graded 9 in February), 5 (failed in
  // November: grade card 9 does not count), each 2 study weeks and no
  // credits; course 50 has no type.
  FStore->Put(QStringLiteral("Kurssit"), 50, {{2, "Tyypitön"}});
  Opetussuunnitelma(5,
                    Node(1, 0, 0, 3) + Node(3, 1, 4, 0) + Node(4, 1, 5, 0) + Node(5, 1, 50, 0) + Node(50, 1, 0, 0),
                    0);
  Opiskelija(11, 5,
             {{3, Suoritus(2026, 5, 2026, 10, 1, 2, 0)},
              {4, Suoritus(2026, 6, 2027, 2, 1, 2, 0)},
              {5, Suoritus(2026, 9, 2026, 11, 1, 2, 0)},
              {50, Suoritus(2026, 5, 2026, 10, 1, 2, 0)}});
  auto opsi = Opsi(11);
  const TDateTime syys = EncodeDate(2026, 9, 1), joulu = EncodeDate(2026, 12, 31), tammi = EncodeDate(2027, 1, 1);
  struct {
    TDateTime A, B;
    int32_t Lkm;
  } const rajat[] = {{0, 0, 3}, {syys, joulu, 2}, {0, joulu, 2}, {tammi, 0, 1}, {joulu, syys, 0}};
  for (const auto& r : rajat) {
    SCOPED_TRACE(QStringLiteral("%1..%2").arg(r.A).arg(r.B).toStdString());
    EXPECT_EQ(opsi->LaskeArvosanaLkmTilasto(r.A, r.B, true, 0), r.Lkm);
  }
  // No demo type counts in statistic 1; a course of type 0 always passes.
  EXPECT_EQ(opsi->LaskeArvosanaLkmTilasto(0, 0, false, 1), 1);
  EXPECT_TRUE(MurtoEquals(opsi->LaskeOvTilasto(0, 0, true, 0), MakeMurto(6, 1, true)));
  EXPECT_TRUE(MurtoEquals(opsi->LaskeOpTilasto(0, 0, true, 0), MakeMurto(9, 1, true)));
  EXPECT_TRUE(MurtoEquals(opsi->LaskeOpTilasto(syys, joulu, true, 0), MakeMurto(6, 1, true)));
  // Credits without the study-week fallback.
  EXPECT_TRUE(MurtoIsZero(opsi->LaskeSuoritettuLaajuus(0, 0, ltOp)));
  EXPECT_TRUE(MurtoEquals(opsi->LaskeSuoritettuLaajuus(0, 0, ltOv), MakeMurto(6, 1, true)));
  EXPECT_TRUE(MurtoIsZero(opsi->LaskeSuoritettuLaajuus(0, 0, ltNothing)));
  EXPECT_TRUE(MurtoIsZero(opsi->LaskeSuoritettuLaajuus(0, 0, ltHidden)));
  // Over the course list: both bounds always apply, 0 included.
  const TDateTime loppu = EncodeDate(2030, 1, 1);
  EXPECT_TRUE(MurtoEquals(opsi->LaskeKaikkiSuorituksetHuomioidenPvmt(1, ltOv, 0, loppu), MakeMurto(4, 1, true)));
  EXPECT_TRUE(MurtoEquals(opsi->LaskeKaikkiSuorituksetHuomioidenPvmt(1, ltOv, tammi, loppu), MakeMurto(2, 1, true)));
  EXPECT_TRUE(MurtoIsZero(opsi->LaskeKaikkiSuorituksetHuomioidenPvmt(1, ltOv, syys, 0)));
  EXPECT_TRUE(MurtoIsZero(opsi->LaskeKaikkiSuorituksetHuomioidenPvmt(2, ltOv, 0, loppu)));
}

TEST_F(Laskija, TheAddersOfTheStatisticsAddOnlyRecordsThatCount) {
  Opetussuunnitelma(5, Node(1, 0, 0, 3) + Node(3, 1, 5, 0) + Node(5, 1, 0, 0), 0);
  // Course 3 graded (2 study weeks, no credits), course 5 failed.
  Opiskelija(11, 5, {{3, Suoritus(2026, 5, 2026, 10, 1, 2, 0)}, {5, Suoritus(2026, 9, 2026, 11, 1, 2, 0)}});
  auto opsi = Opsi(11);
  EXPECT_TRUE(MurtoIsZero(opsi->LaskeSuoritettuLaajuus(0, 0, ltOp)));
  ASSERT_TRUE(opsi->GetSuoritus(3));
  TCustomSuoritus* s = opsi->OpsiSuoritus();
  struct {
    void (TOpsi::*Lisaa)(int32_t, TCustomSuoritus*, TRunnerFlags);
    int64_t Summa;
  } const vaiheet[] = {{&TOpsi::LaskeArvosanaTilastoon, 1},        {&TOpsi::LaskeOpareitaTilastoon, 3},
                       {&TOpsi::LaskeOpisteitaTilastoon, 6},       {&TOpsi::LaskeSuoritetutOpisteet, 6},
                       {&TOpsi::LaskeTuntejaTilastoon, 6},         {&TOpsi::LaskeTKITilastoon, 6},
                       {&TOpsi::LaskeOsaamispisteitaTilastoon, 6}};
  for (const auto& v : vaiheet) {
    ((*opsi).*v.Lisaa)(3, s, TRunnerFlags{});
    EXPECT_TRUE(MurtoEquals(opsi->TilastoTulos(), MakeMurto(v.Summa, 1, true)))
        << MurtoToStr(opsi->TilastoTulos()).toStdString();
  }
  // A failed grade adds nothing.
  ASSERT_TRUE(opsi->GetSuoritus(5));
  opsi->LaskeArvosanaTilastoon(5, opsi->OpsiSuoritus(), TRunnerFlags{});
  opsi->LaskeOpareitaTilastoon(5, opsi->OpsiSuoritus(), TRunnerFlags{});
  EXPECT_TRUE(MurtoEquals(opsi->TilastoTulos(), MakeMurto(6, 1, true)));
}

// Full demonstrations count as the second qualification's only where the
// course names a qualification card and it is the student's field 950; no
// second qualification and a course without one are not a match.
TEST_F(Laskija, DemonstrationsOfTheSecondQualification) {
  // Type 7 counts in the vocational statistics (statistics 2) as type 5.
  FStore->PutField(QStringLiteral("KurType"), 7, 32, QByteArray(1, 5));
  FStore->PutField(QStringLiteral("KurType"), 7, 33, TLinkMulti::ToMulti({2}));
  FCachet->KurssiTyypit()->Init(FTalk.get(), FKannat.Known(TKnownKanta::KurType));
  // Course 4 belongs to qualification 2, course 3 to none; a full
  // demonstration (kind 2) graded with card 5 on each.
  FStore->PutField(QStringLiteral("Kurssit"), 4, 48, Int32Le(2));
  FStore->Put(QStringLiteral("suornaytot"), 21, {{4, Int32Le(2)}, {40, Int32Le(5)}});
  FStore->Put(QStringLiteral("suornaytot"), 22, {{4, Int32Le(2)}, {40, Int32Le(5)}});
  Opetussuunnitelma(5, Node(1, 0, 0, 3) + Node(3, 1, 4, 0) + Node(4, 1, 0, 0), 0);
  struct {
    const char* Nimi;
    QByteArray Toinen;  // field 950
    int32_t Lkm;
  } const tapaukset[] = {{"no second qualification", {}, 0}, {"qualification 2", Int32Le(2), 1},
                         {"qualification 3", Int32Le(3), 0}};
  int32_t opiskelija = 11;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Opiskelija(opiskelija, 5,
               {{3, Suoritus(2026, 5, 2026, 10, 1, 2, 7, 23, 21)}, {4, Suoritus(2026, 5, 2026, 10, 1, 2, 7, 23, 22)}});
    if (!t.Toinen.isEmpty()) FStore->PutField(QStringLiteral("OppHenk"), opiskelija, 950, t.Toinen);
    auto opsi = Opsi(opiskelija++);
    TOpsiTilastoLaskija l;
    l.LaskettavaLaajuusTyyppi = ltOsp;
    l.Laske(opsi.get());
    EXPECT_EQ(l.NayttoKokoLkm, 2);
    EXPECT_EQ(l.NayttoToinenTutkintoLkm, t.Lkm);
  }
}

}  // namespace cliarvlaskija_test
