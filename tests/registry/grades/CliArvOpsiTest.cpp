#include <gtest/gtest.h>

#include "controls/QuorTree.h"
#include "platform/DateTime.h"
#include "record/GradeTestSupport.h"
#include "registry/grades/OpsiTestSupport.h"

namespace cliarvopsi_test {

using fakeserver::Int32Le;
using opsitest::OpsiTest;

TEST_F(OpsiTest, DemoStudentsCurriculumShowsItsTreeAndWritesARecordBack) {
  auto opsi = Opsi(1);
  EXPECT_EQ(opsi->OpsiNumero(), fakedemoopsi::OpsiKortti);
  EXPECT_FALSE(opsi->AllwaysVertical);
  EXPECT_EQ(opsi->GetArvosana(3), 6);
  EXPECT_EQ(opsi->GetPaivamaara(3), EncodeDate(2026, 10, 16));
  // The outside completion sits under the other-completions parent.
  ASSERT_NE(opsi->GetNode(2), nullptr);
  EXPECT_TRUE(opsi->GetNode(2)->MuuSuoritus);

  // The tree's users bring its courses in first, in one exchange.
  FCachet->KurssiCache()->HaeOpsinKurssit(opsi.get());
  TQuorTree puu;
  opsi->OverHuomautus = QStringLiteral(" (muutettu)");
  opsi->BuildTree(&puu);
  EXPECT_TRUE(puu.Enabled());
  EXPECT_EQ(puu.Items()->NodeCount(), 32);
  EXPECT_EQ(Otsikko(puu, 1), QStringLiteral("Lukion opinnot"));
  EXPECT_EQ(Otsikko(puu, 3), QStringLiteral("Matematiikka 1"));
  EXPECT_EQ(Otsikko(puu, 13), QStringLiteral("Matematiikka 2"));
  EXPECT_EQ(EmoPuussa(puu, 13), 3);
  EXPECT_EQ(EmoPuussa(puu, 2), 1);
  // The curriculum card overrides course 5.
  EXPECT_EQ(Otsikko(puu, fakedemoopsi::OverrideKurssi), QStringLiteral("Englanti 1 (muutettu)"));
  EXPECT_EQ(opsi->GetOverrideKurssiFieldLink(fakedemoopsi::OverrideKurssi, 7), 2);
  // The names came in two exchanges: the curriculum's courses, then the
  // course its curriculum card overrides.
  EXPECT_EQ(FServer.RequestsFor("KCAC").size(), 2u);
  FServer.ClearRequests();
  opsi->BuildTree(&puu);
  EXPECT_EQ(FServer.RequestsFor("KCAC").size(), 0u);

  // A record written: the card goes to the server with the definition and
  // the answer becomes the card.
  TSuoritus s(FCachet->Lahteet());
  s.SetArvPala(opsi->GetSuorArvPala(13));
  s.SetArvosana(7);
  const QByteArray pala = s.Pala();
  FServer.SetHandler("LASP", [](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    QByteArray kortti = r.Len32();
    TRekKorttiBase k;
    k.SetData(kortti);
    // The server's calculation gives the module the grade of its courses.
    k.Add(3, fakedemoopsi::Suoritus(2026, 7, 2027, 1, 10, 2, 0));
    return TFakeReply::Of(k.Data());
  });
  opsi->AddSuoritus(13, &s);
  const auto pyynnot = FServer.RequestsFor("LASP");
  ASSERT_EQ(pyynnot.size(), 1u);
  fakeserver::TFakeReader r{pyynnot[0].Payload};
  TRekKorttiBase lahetetty;
  lahetetty.SetData(r.Len32());
  EXPECT_EQ(lahetetty.Get(13), pala);
  EXPECT_EQ(lahetetty.Get(3), fakedemoopsi::Suoritus(2026, 6, 2026, 10, 16, 2, 0));
  EXPECT_EQ(r.Len32(), opsi->Maaritys());
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(opsi->GetArvosana(13), 7);
  EXPECT_EQ(opsi->GetArvosana(3), 7);
  EXPECT_EQ(opsi->SuoritusKortti()->Get(3), fakedemoopsi::Suoritus(2026, 7, 2027, 1, 10, 2, 0));
}

TEST_F(OpsiTest, ARecordOfACourseOutsideTheTreeIsWrittenAndOverridesGoWithoutAChange) {
  auto opsi = Opsi(1);
  TSuoritus s(FCachet->Lahteet());
  s.UusiSuoritus();
  s.SetArvosana(4);
  opsi->AddSuoritus(40, &s);
  EXPECT_EQ(FServer.RequestsFor("LASP").size(), 1u);
  EXPECT_EQ(opsi->SuoritusKortti()->Get(40), s.Pala());

  // The student's own override of a course goes when a record without a
  // change of its own is saved.
  TOpsiNode* n = opsi->GetNode(14);
  ASSERT_NE(n, nullptr);
  auto oma = std::make_unique<TRekKorttiBase>();
  oma->Setkortti(14);
  oma->AddLink(7, 3);
  opsi->AddOverride(std::move(oma));
  ASSERT_NE(opsi->KurssinOverrideKortti(14), nullptr);
  opsi->AddSuoritus(14, &s);
  TRekKorttiBase* jaljella = opsi->KurssinOverrideKortti(14);
  EXPECT_TRUE(!jaljella || jaljella->Empty());
}

TEST_F(OpsiTest, FiltersLeaveOutModulesWithoutThePropertyButNotPlainCourses) {
  // Root 1: module 3 (courses 13, 23), module 4 (14, 24), plain course 6
  // and course 8, under which outside completions go.
  Opetussuunnitelma(2,
                    Node(1, 0, 0, 3) + Node(3, 1, 4, 13) + Node(13, 3, 23, 0) + Node(23, 3, 0, 0) + Node(4, 1, 6, 14) +
                        Node(14, 4, 24, 0) + Node(24, 4, 0, 0) + Node(6, 1, 8, 0) + Node(8, 1, 0, 0),
                    8);
  FStore->Put(QStringLiteral("OppHenk"), 9, {{2, "Testi"}, {1000, Int32Le(2)}});
  // Course 13 failed (grade card 1), 4 chosen only, outside 2 and 7 graded.
  FStore->Put(QStringLiteral("OppSuor"), 9,
              {{13, fakedemoopsi::Suoritus(2026, 1, 2026, 12, 1, 2, 0)},
               {4, fakedemoopsi::Suoritus(2026, 0, 0, 0, 0, 0, 0)},
               {2, fakedemoopsi::Suoritus(2026, 1, 2026, 12, 1, 2, 0)},
               {7, fakedemoopsi::Suoritus(2026, 5, 2026, 12, 1, 2, 0)}});
  auto opsi = Opsi(9);
  struct {
    const char* Nimi;
    TOpsiFilters Suodin;
    std::vector<int32_t> Nakyy, Piilossa;
  } const tapaukset[] = {
      {"none", {}, {1, 3, 13, 23, 4, 14, 24, 6, 8, 2, 7}, {}},
      {"failed", TOpsiFilters{ofHylsyt}, {1, 3, 13, 23, 6, 8, 2}, {4, 14, 24, 7}},
      {"chosen", TOpsiFilters{ofValitut}, {1, 3, 13, 23, 4, 14, 24, 6, 8, 2, 7}, {}},
      {"graded", TOpsiFilters{ofArvioidut}, {1, 3, 13, 23, 6, 8, 2, 7}, {4, 14, 24}},
      {"demonstrations or periods", TOpsiFilters{ofNaytot, ofTopit}, {1, 6}, {3, 13, 4, 8, 2, 7}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    opsi->OpsiFilters = t.Suodin;
    TQuorTree puu;
    opsi->BuildTree(&puu);
    for (int32_t k : t.Nakyy) EXPECT_NE(puu.Items()->DataNode(k), nullptr) << k;
    for (int32_t k : t.Piilossa) EXPECT_EQ(puu.Items()->DataNode(k), nullptr) << k;
  }
}

TEST_F(OpsiTest, CaptionsOfCoursesWithoutANameAndRefreshedCourses) {
  FStore->Put(QStringLiteral("Kurssit"), 50, {{3, "2"}});
  Opetussuunnitelma(3, Node(1, 0, 0, 50) + Node(50, 1, 0, 0), 1);
  FStore->Put(QStringLiteral("OppHenk"), 9, {{2, "Testi"}, {1000, Int32Le(3)}});
  auto opsi = Opsi(9);
  TQuorTree puu;
  opsi->BuildTree(&puu);
  // A course the cache has no name for shows "0".
  EXPECT_EQ(Otsikko(puu, 50), QStringLiteral("0"));
  // A renamed course shows its new name once its register announced the
  // change.
  FStore->Put(QStringLiteral("Kurssit"), 50, {{2, "Uusi kurssi"}, {3, "2"}});
  opsi->RefreshKurssi(&puu, 50, false);
  EXPECT_EQ(Otsikko(puu, 50), QString()) << "refreshed, the bare cached name";
  TRekKortti muuttunut;
  muuttunut.Setkortti(50);
  muuttunut.AddText(2, QStringLiteral("Uusi kurssi"));
  FCachet->KurssiCache()->KurssiChanged(nullptr, &muuttunut);
  opsi->RefreshKurssi(&puu, 50, false);
  EXPECT_EQ(Otsikko(puu, 50), QStringLiteral("Uusi kurssi"));
  opsi->RefreshKurssi(&puu, 77, true);  // no such node: nothing happens
}

TEST_F(OpsiTest, CurriculumNumberFromTheStudentCard) {
  // A student without a curriculum number: no curriculum card is read, only
  // the student card again for its field 1001.
  FStore->Put(QStringLiteral("OppHenk"), 9, {{2, "Ilman"}});
  auto ilman = Opsi(9);
  FServer.ClearRequests();
  ilman->SetOpsiNumero(0);
  EXPECT_FALSE(ilman->AllwaysVertical);
  EXPECT_EQ(FServer.RequestsFor("CARD").size(), 1u);
  // A curriculum drawn vertically.
  Opetussuunnitelma(4, Node(1, 0, 0, 0), 0, {{300, "1"}});
  FStore->Put(QStringLiteral("OppHenk"), 10, {{2, "Pysty"}, {1000, Int32Le(4)}});
  EXPECT_TRUE(Opsi(10)->AllwaysVertical);
  EXPECT_FALSE(Opsi(1)->AllwaysVertical);
}

TEST_F(OpsiTest, OverridesOfTheCurriculumAndTheStudentMerge) {
  auto opsi = Opsi(1);
  const int32_t k = fakedemoopsi::OverrideKurssi;
  auto pelkka = opsi->KurssinOverrideKorttiMerged(k);
  ASSERT_NE(pelkka, nullptr);
  EXPECT_EQ(pelkka->GetLink(7), 2);
  EXPECT_EQ(opsi->KurssinOverrideKorttiMerged(13), nullptr);
  // The student's override wins field by field.
  auto oma = std::make_unique<TRekKorttiBase>();
  oma->Setkortti(k);
  oma->AddLink(7, 3);
  oma->AddText(2, QStringLiteral("Oma nimi"));
  opsi->AddOverride(std::move(oma));
  auto yhdessa = opsi->KurssinOverrideKorttiMerged(k);
  ASSERT_NE(yhdessa, nullptr);
  EXPECT_EQ(yhdessa->GetLink(7), 3);
  EXPECT_EQ(yhdessa->GetText(2), QStringLiteral("Oma nimi"));
  // Only the student's: copied.
  auto oma2 = std::make_unique<TRekKorttiBase>();
  oma2->Setkortti(13);
  oma2->AddText(2, QStringLiteral("Toinen"));
  opsi->AddOverride(std::move(oma2));
  auto kopio = opsi->KurssinOverrideKorttiMerged(13);
  ASSERT_NE(kopio, nullptr);
  EXPECT_EQ(kopio->GetText(2), QStringLiteral("Toinen"));
}

TEST_F(OpsiTest, ACorruptCurriculumOverrideLeavesTheStudentsOwnInPlace) {
  // Field 102 holds bytes for course 50 that are no card.
  FStore->Put(QStringLiteral("Kurssit"), 50, {{2, "Oma kurssi"}, {3, "2"}});
  Opetussuunnitelma(5, Node(1, 0, 0, 50) + Node(50, 1, 0, 0), 1,
                    {{102, fakeserver::BuildRecordCard(0, {{50, QByteArray("xyz")}})}});
  FStore->Put(QStringLiteral("OppHenk"), 11, {{2, "Testi"}, {1000, Int32Le(5)}});
  auto opsi = Opsi(11);
  auto oma = std::make_unique<TRekKorttiBase>();
  oma->Setkortti(50);
  oma->AddLink(7, 3);
  opsi->AddOverride(std::move(oma));

  opsi->RefreshOpsiOverride(50);
  TRekKorttiBase* jaljella = opsi->KurssinOverrideKortti(50);
  ASSERT_NE(jaljella, nullptr);
  EXPECT_FALSE(jaljella->Empty());
  EXPECT_EQ(jaljella->GetLink(7), 3);
  auto yhdessa = opsi->KurssinOverrideKorttiMerged(50);
  ASSERT_NE(yhdessa, nullptr);
  EXPECT_EQ(yhdessa->GetLink(7), 3);
  TQuorTree puu;
  opsi->OverHuomautus = QStringLiteral(" (muutettu)");
  opsi->BuildTree(&puu);
  EXPECT_EQ(Otsikko(puu, 50), QStringLiteral("Oma kurssi (muutettu)"));
}

TEST_F(OpsiTest, CoursesGradedWithGivenGradesInWalkingOrder) {
  auto opsi = Opsi(1);
  EXPECT_EQ(opsi->GetKurssitArvosteltuArvosanoilla({}), QByteArray());
  EXPECT_EQ(opsi->GetKurssitArvosteltuArvosanoilla({5}), Int32Le(13) + Int32Le(4));
  EXPECT_EQ(opsi->GetKurssitArvosteltuArvosanoilla({8, 7}), Int32Le(5) + Int32Le(12) + Int32Le(2));
  EXPECT_EQ(opsi->GetKurssitArvosteltuArvosanoilla({2}), QByteArray());
}

TEST_F(OpsiTest, SchoolFilterAndTheParentOfAnOutsideCompletion) {
  auto opsi = Opsi(1);
  for (int32_t koulu : {0, 3, 77}) {
    opsi->KouluIdx = koulu;
    EXPECT_TRUE(opsi->KoulunKurssi(1)) << koulu;
  }
  opsi->KouluIdx = 0;
  EXPECT_TRUE(opsi->KoulunKurssi(40));

  // Courses outside the curriculum: 60 names 70 (outside) as its parent, 70
  // names 13 (inside), so 60 goes under 70; 61 names 80 (outside, nowhere); 62 names itself;
  // type 9 points at 14.
  FStore->Put(QStringLiteral("Kurssit"), 60, {{2, "A"}, {900, Int32Le(70)}});
  FStore->Put(QStringLiteral("Kurssit"), 70, {{2, "B"}, {900, Int32Le(13)}});
  FStore->Put(QStringLiteral("Kurssit"), 61, {{2, "C"}, {900, Int32Le(80)}});
  FStore->Put(QStringLiteral("Kurssit"), 62, {{2, "D"}, {900, Int32Le(62)}});
  FStore->Put(QStringLiteral("KurType"), 9, {{2, "Emollinen"}, {110, Int32Le(14)}});
  FCachet->KurssiTyypit()->Init(FTalk.get(), FKannat.Known(TKnownKanta::KurType));
  TUlkopuolinenOpsiNode n60(60), n70(70), n61(61), n62(62), tyypilla(63);
  TSuoritus s(FCachet->Lahteet());
  s.UusiSuoritus();
  s.SetArvosana(5);
  s.SetTyyppi(1);
  for (TOpsiNode* n : {static_cast<TOpsiNode*>(&n60), static_cast<TOpsiNode*>(&n70), static_cast<TOpsiNode*>(&n61),
                       static_cast<TOpsiNode*>(&n62)})
    n->SetArvPala(s.Pala());
  s.SetTyyppi(9);
  tyypilla.SetArvPala(s.Pala());
  const std::vector<TOpsiNode*> muut = {&n60, &n70, &n61, &n62, &tyypilla};
  struct {
    int32_t Kurssi;
    TOpsiNode* Node;
    int32_t Emo;
  } const tapaukset[] = {{60, &n60, 70}, {61, &n61, 80}, {62, &n62, 0}, {63, &tyypilla, 14}, {64, nullptr, 0}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kurssi);
    EXPECT_EQ(opsi->GetEmoKurssi(t.Kurssi, t.Node, muut, {}), t.Emo);
  }
  // In a nested call the other-completions parent is the last resort.
  EXPECT_EQ(opsi->GetEmoKurssi(62, &n62, muut, {99}), 1);
}

// The curriculum card read for the layout flag of a personal curriculum:
// a failed exchange is not a curriculum without the flag.
TEST_F(OpsiTest, AFailedReadOfTheCurriculumCardPassesToTheCaller) {
  Opetussuunnitelma(2, Node(1, 0, 0, 0), 0, {{300, "1"}});
  FStore->Put(QStringLiteral("OppHenk"), 10,
              {{2, "Oma"}, {1000, Int32Le(2)}, {1001, Int32Le(8) + Node(1, 0, 0, 0) + Int32Le(1) + Int32Le(0)}});
  auto oma = Opsi(10);
  ASSERT_EQ(oma->OpsiNumero(), 0);
  EXPECT_TRUE(oma->AllwaysVertical);
  auto kortti = std::make_unique<gradetest::TMuistiKortti>();
  *kortti->Kaatuu = true;
  oma->OpsiRekKortti = std::move(kortti);
  EXPECT_THROW(oma->SetOpsiNumero(0), Exception);
  EXPECT_FALSE(oma->AllwaysVertical);
  // A curriculum card that does not exist reads as one without the flag.
  *static_cast<gradetest::TMuistiKortti*>(oma->OpsiRekKortti.get())->Kaatuu = false;
  EXPECT_NO_THROW(oma->SetOpsiNumero(0));
  EXPECT_FALSE(oma->AllwaysVertical);
}

TEST_F(OpsiTest, ACompletionWhoseParentIsAnotherOutsideCompletionGoesUnderIt) {
  // 60 names 70 as its parent, 70 names 3; neither is in the curriculum.
  Opetussuunnitelma(2, Node(1, 0, 0, 3) + Node(3, 1, 0, 0), 1);
  FStore->Put(QStringLiteral("Kurssit"), 60, {{2, "Lapsi"}, {900, Int32Le(70)}});
  FStore->Put(QStringLiteral("Kurssit"), 70, {{2, "Emo"}, {900, Int32Le(3)}});
  FStore->Put(QStringLiteral("OppHenk"), 9, {{2, "Testi"}, {1000, Int32Le(2)}});
  FStore->Put(QStringLiteral("OppSuor"), 9,
              {{60, fakedemoopsi::Suoritus(2026, 7, 2026, 5, 4, 2, 0)},
               {70, fakedemoopsi::Suoritus(2026, 8, 2026, 5, 4, 2, 0)}});
  auto opsi = Opsi(9);
  TOpsiNode* emo = opsi->GetNode(70);
  TOpsiNode* lapsi = opsi->GetNode(60);
  ASSERT_NE(emo, nullptr);
  ASSERT_NE(lapsi, nullptr);
  EXPECT_EQ(emo->Parent, opsi->GetNode(3));
  EXPECT_EQ(lapsi->Parent, emo);
  EXPECT_EQ(emo->Esikoinen, lapsi);
  TQuorTree puu;
  opsi->BuildTree(&puu);
  EXPECT_EQ(EmoPuussa(puu, 60), 70);
  EXPECT_EQ(EmoPuussa(puu, 70), 3);
}

}  // namespace cliarvopsi_test
