/*
 * Checks grade lookup, the credit record TSuoritus and the course batch against a fake server. The
 * fixture opens a session, stores cards through FStore and gives the records their session and
 * registers through FLahteet; a test that needs a teacher or course cache adds it there before
 * building the record. Results are compared either with the six grades set up in FArvot or with
 * the number of requests the server received, so a lookup that starts asking twice fails even when
 * its answer is right.
 */
#include "registry/grades/CliArv.h"

#include <gtest/gtest.h>

#include "record/GradeTestSupport.h"
#include "record/multi.h"
#include "registry/grades/CliCache.h"
#include "session/SessionTestFixture.h"
#include "support/FakeRegistryOpinnot.h"
#include "support/FakeRegistryTulostus.h"

namespace cliarv_test {

using fakeserver::Int32Le;

class CliArv : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(true);
    InstallFakeRegistryTulostus(FServer);
    InstallFakeRegistryOpinnot(FServer);
    savetest::UseRegisters(FKannat, {"Arvosana", "Kurtype", "suornaytot", "suorhyvluvut", "suortopit", "koulut",
                                     "OptHenk", "OppSuor", "PkSuor", "PkHenk", "Kurssit"});
    // Grades 1..4 count, 5 fails, 6 neither counts nor fails.
    for (int32_t a = 1; a <= 6; ++a) FArvot.Lisaa(a, a + 3, true, a <= 4, a == 5);
    FLahteet.Talk = FTalk.get();
    FLahteet.Kannat = &FKannat;
    // Has to stay last: the tests count requests from zero, and connecting may already have caused
    // some.
    FServer.ClearRequests();
  }
  void Kortti(const char* Kanta, int32_t Nro, const std::map<int32_t, QByteArray>& Kentat) {
    FStore->Put(QString::fromLatin1(Kanta), Nro, Kentat);
  }

  // Declared before FScope, which takes its address: members are destroyed in reverse order, so
  // the scope ends while the grades still exist.
  gradetest::TTestArvosanat FArvot;
  gradetest::TArvosanaScope FScope{&FArvot};
  TSuoritusLahteet FLahteet;
};

TEST_F(CliArv, GradesFromOneServerRequest) {
  FStore->Put(QStringLiteral("Arvosana"), 3, {{2, "Kolme"}, {3, "3"}, {4, "1"}});
  FStore->Put(QStringLiteral("Arvosana"), 12, {{2, "S"}, {6, "1"}});
  TArvosanat a(nullptr, FTalk.get());
  a.GetFromServer();
  EXPECT_EQ(FServer.RequestsFor("ARVL").size(), 1u);
  EXPECT_EQ(a.Arv(3), QStringLiteral("Kolme"));
  // The number comes from field 3 of the card and the name from field 2, so "Kolme" and 3 show
  // that the two are not mixed up.
  EXPECT_DOUBLE_EQ(a.Num(3), 3);
  EXPECT_TRUE(a.Hylatty(12));
  EXPECT_EQ(a.Arv(5), QString());
  // A reply that is no card adds nothing and keeps what was there.
  a.SetArvosanat("xyz");
  EXPECT_EQ(a.Arv(3), QStringLiteral("Kolme"));
  EXPECT_FALSE(a.HuomioiHylsySuorituksena(1));
}

TEST_F(CliArv, StatesOfLinkedDemonstrationsRecognitionsAndPeriods) {
  Kortti("suornaytot", 1, {{40, Int32Le(1)}});  // counts
  Kortti("suornaytot", 2, {{40, Int32Le(5)}});  // fails
  Kortti("suornaytot", 3, {});                  // no grade yet
  // Fields 3 and 40 are parallel lists: course 70 goes with grade 5, which fails, and course 80
  // with grade 2, which counts.
  Kortti("suorhyvluvut", 1, {{3, TLinkMulti::ToMulti({70, 80})}, {40, TLinkMulti::ToMulti({5, 2})}});
  Kortti("suortopit", 1, {{99, Int32Le(0)}, {3, TLinkMulti::ToMulti({80})}, {11, TLinkMulti::ToMulti({3})}});
  Kortti("suortopit", 2, {{99, Int32Le(1)}});
  Kortti("suortopit", 3, {{99, Int32Le(0)}, {3, TLinkMulti::ToMulti({90})}, {11, TLinkMulti::ToMulti({6})}});

  struct {
    const char* Nimi;
    TIntegerArray Linkit;
    // Expected state: -1 nothing linked, 0 open, 1 passed, 2 failed. One pass outweighs the rest,
    // and an open one outweighs a failed one, so {2, 3} gives 0 while {2} alone gives 2.
    int32_t Tila;
  } const naytot[] = {{"none", {}, -1}, {"passed among failed", {2, 1, 3}, 1}, {"failed and open", {2, 3}, 0},
                      {"failed", {2}, 2}, {"open", {3}, 0}};
  for (const auto& t : naytot) {
    SCOPED_TRACE(t.Nimi);
    TSuoritus s(FLahteet);
    s.UusiSuoritus();
    if (!t.Linkit.empty()) s.SetNaytot(TLinkMulti::ToMulti(t.Linkit));
    EXPECT_EQ(s.GetNayttoTila(), t.Tila);
  }

  TSuoritus s(FLahteet);
  s.UusiSuoritus();
  EXPECT_EQ(s.GetHyvLukuTila(70), -1);
  s.SetHyvLuvut(TLinkMulti::ToMulti({1}));
  EXPECT_EQ(s.GetHyvLukuTila(70), 2);
  EXPECT_EQ(s.GetHyvLukuTila(80), 1);
  // No row for the course: nothing relevant linked.
  EXPECT_EQ(s.GetHyvLukuTila(99), -1);

  EXPECT_EQ(s.GetTopHyv(80), -1);
  s.SetTopit(TLinkMulti::ToMulti({1}));
  EXPECT_EQ(s.GetTopHyv(80), 1);
  // An open period without a row for the course leaves it open.
  EXPECT_EQ(s.GetTopHyv(70), 0);
  s.SetTopit(TLinkMulti::ToMulti({3}));
  // Grade 6 neither counts nor fails, so a row that has it leaves the course open.
  EXPECT_EQ(s.GetTopHyv(90), 0);
  s.SetTopit(TLinkMulti::ToMulti({3, 2}));
  // Card 2 has no row for course 90, yet its field 99 is 1, and that is enough to turn the 0 above
  // into 1.
  EXPECT_EQ(s.GetTopHyv(90), 1);
}

TEST_F(CliArv, NamesThatNoLongerMatchDropTheirLinks) {
  Kortti("koulut", 4, {{2, "Keskuskoulu"}});
  Kortti("OptHenk", 7, {{2, "Aino"}, {3, "Virtanen"}, {7, "AV"}});
  // Built before the record, so it is destroyed after it.
  TOpettajaCache opet(FTalk.get(), FKannat.FindRekByName(QStringLiteral("OptHenk")));
  FLahteet.Opettajat = &opet;
  TSuoritus s(FLahteet);
  s.UusiSuoritus();
  s.SetKoulu(4);
  // The text is a pattern compared without regard to case: "keskus*" fits "Keskuskoulu" and the
  // link 4 stays. A text that does not fit sets the link to 0.
  s.SetKouluNimi(QStringLiteral("keskus*"));
  EXPECT_EQ(s.GetKoulu(), 4);
  s.SetKouluNimi(QStringLiteral("Toinen koulu"));
  EXPECT_EQ(s.GetKoulu(), 0);
  s.SetOpettaja(7);
  s.SetOpeNimi(QStringLiteral("AI*"));
  EXPECT_EQ(s.GetOpettaja(), 7);
  // The pattern may also stand on the teacher's side.
  s.SetOpeNimi(QStringLiteral("Aino Virtanen (lehtori)"));
  // The teacher's name is "Aino Virtanen" without a wildcard, so the longer text does not fit it
  // and the link is dropped.
  EXPECT_EQ(s.GetOpettaja(), 0);
}

TEST_F(CliArv, PastedRecordTakesTheCoursesScopes) {
  // Scopes are packed as a fraction, numerator in the low 16 bits and denominator in the high
  // ones: 2 | (1 << 16) is 2/1.
  FStore->Put(QStringLiteral("Kurssit"), 40,
              {{2, "Fysiikka 1"}, {5, Int32Le(2 | (1 << 16))}, {7, Int32Le(3)}, {21, Int32Le(3 | (1 << 16))}});
  TKurssiCache kurssit(QStringLiteral("K2"), FTalk.get(), FKannat.FindRekByName(QStringLiteral("Kurssit")), nullptr);
  FLahteet.Kurssit = &kurssit;
  TSuoritus s(FLahteet);
  s.UusiSuoritus();
  s.SetLisatieto(QStringLiteral("vanha"));
  ASSERT_TRUE(s.SetXMLArvPala(QStringLiteral("<SELKAR4SUORITUS><ARVOSANAID>2</ARVOSANAID><ARVOSANANIMI>5</ARVOSANANIMI>"
                                             "<OPINTOVIIKOT>5</OPINTOVIIKOT></SELKAR4SUORITUS>"),
                              40, nullptr));
  EXPECT_EQ(s.GetArvosana(), 2);
  EXPECT_EQ(s.GetLisatieto(), QString());
  // The text brings its own 5, which wins over the course's 2/1. It has no value for the next two
  // checks, so these come from the course: 3/1 from field 21 and type 3 from field 7.
  EXPECT_TRUE(MurtoEquals(s.GetOpareita(), MakeMurto(5, 1, true)));
  EXPECT_TRUE(MurtoEquals(s.GetOpisteita(), MakeMurto(3, 1, true)));
  EXPECT_EQ(s.GetTyyppi(), 3);
  // Not a whole document: nothing is cleared.
  s.SetLisatieto(QStringLiteral("pidetaan"));
  s.SetXMLArvPala(QStringLiteral("<ARVOSANAID>1</ARVOSANAID>"), 40, nullptr);
  EXPECT_EQ(s.GetLisatieto(), QStringLiteral("pidetaan"));
}

TEST_F(CliArv, LocatorCardsAndTheCourseBatch) {
  TSuoritusHelper pk(gbPkSuor, &FKannat);
  ASSERT_NE(pk.Kanta(), nullptr);
  EXPECT_EQ(pk.Kanta()->Nimi(), QStringLiteral("PkSuor"));
  TSuoritusHelper opp(gbOppSuor, &FKannat);
  ASSERT_NE(opp.Kanta(), nullptr);
  EXPECT_EQ(opp.Kanta()->Nimi(), QStringLiteral("OppSuor"));

  for (int32_t k = 1; k <= 5; ++k) FStore->Put(QStringLiteral("Kurssit"), k, {{2, QByteArray("K") + QByteArray::number(k)}});
  TCliKurssiCache c(FKannat.FindRekByName(QStringLiteral("Kurssit")));
  // Zero, a negative number and 1000000 are dropped before anything is sent, so a list of only
  // such numbers costs no request.
  c.InitCache({0, -5, 1000000});
  EXPECT_EQ(FServer.RequestsFor("CARD").size(), 0u);
  // The repeated 2 does not add a request, and the same three courses asked for again are answered
  // from the cache.
  c.InitCache({1, 2, 3, 2});
  EXPECT_EQ(FServer.RequestsFor("CARD").size(), 1u);
  c.InitCache({1, 2, 3});
  EXPECT_EQ(FServer.RequestsFor("CARD").size(), 1u);
}

}  // namespace cliarv_test
