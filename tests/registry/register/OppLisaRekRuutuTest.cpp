// The demonstration, on-the-job and recognition register windows on the
// demo cards: the course and grade searches they send, the grade scale of
// each row, the assessment targets of a demonstration, the fields kept
// disabled with several cards selected, and the update into study records.
#include <gtest/gtest.h>

#include <set>

#include <QByteArray>
#include <QTest>
#include <QWidget>
#include <functional>

#include "controls/skctrls.h"
#include "controls/skctrlsLink.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/multi.h"
#include "registry/register/OppLisaRekRuutu.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryHallinto.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/TestSupport.h"

namespace opplisatest {

// The demo servers install the administration registers (which move the
// groups' names to field 2) before these registers add their rights to
// group 1: the name must survive, or every list of user groups shows an
// unnamed group.
TEST(OppLisaDemoTest, AddingRightsKeepsTheGroupsNames) {
  TFakeRegistryServer server;
  const TFakeDemoInfo demo = InstallFakeDemoData(server);
  InstallFakeDemoRunRights(server, demo);
  InstallFakeRegistryHallinto(server);
  InstallFakeDemoOppLisa(server);
  TFakeCardStore& store = server.State<TFakeCardStore>();
  for (int32_t ryhma : {1, demo.LimitedGroup, 3}) {
    SCOPED_TRACE(ryhma);
    EXPECT_FALSE(store.Field(QStringLiteral("groups"), ryhma, 2).isEmpty());
  }
  EXPECT_EQ(store.Field(QStringLiteral("groups"), 1, 2), QByteArray("Opettajat"));
  EXPECT_TRUE(store.Field(QStringLiteral("groups"), 1, 1000).contains("suornaytot"));
}

// The demo's courses 3-7 take every kind of linked record: the link
// registers' course pickers, which leave out the courses that block their
// kind (fields 910-912), list them all.
TEST(OppLisaDemoTest, TheLinkRegistersPickersListTheDemoCourses) {
  TFakeRegistryServer server;
  InstallFakeDemoData(server);
  InstallFakeDemoOppLisa(server);
  TFakeCardStore& store = server.State<TFakeCardStore>();
  for (int32_t kentta : {910, 911, 912}) {
    SCOPED_TRACE(kentta);
    std::set<int32_t> loydetyt;
    for (const auto& osuma : store.Search(QStringLiteral("Kurssit"), QStringLiteral("K%1=%B0%").arg(kentta), QStringLiteral("K2")))
      loydetyt.insert(osuma.first);
    for (int32_t k = 3; k <= 7; ++k) EXPECT_EQ(loydetyt.count(k), 1u) << k;
  }
}

using fakeopplisa::Linkki;
using fakeopplisa::LinkkiRivit;

class OppLisaRekRuutuTest : public henkedittest::TRekRuutuFixture {
 public:
  void AsennaPalvelimelle() override {
    InstallFakeDemoOppLisa(FServer);
    // A third demonstration and a second period, for selections of several.
    Store().Put(QStringLiteral("suornaytot"), 3, {{2, Linkki(3)}, {3, LinkkiRivit({6})}});
    Store().Put(QStringLiteral("suortopit"), 2, {{2, Linkki(2)}, {3, Linkki(7)}});
    Store().Put(QStringLiteral("suortopit"), 3, {{2, Linkki(3)}});
    Store().Put(QStringLiteral("suorhyvluvut"), 2, {{2, Linkki(1)}, {3, Linkki(6)}});
    // Other records take scale 7 from the school.
    std::map<int32_t, QByteArray> koulu;
    Store().CardFields(QStringLiteral("KoulunTiedot"), 1, koulu);
    koulu[960] = fakeserver::Int32Le(7);
    Store().Put(QStringLiteral("KoulunTiedot"), 1, koulu);
  }

  template <class T>
  T* AvaaLisa(const char* Kanta) {
    T* r = T::Avaa(QString::fromLatin1(Kanta), QStringLiteral("Otsikko"), QByteArray(), 1);
    FOhjain = r;
    Application->ProcessMessages();
    return r;
  }
  // The row of card Kortti in the name list.
  int Rivi(int32_t Kortti) { return Ikkuna()->NimiListaBox->FindIndex(Kortti); }
  THenkEdit* Editori() { return FOhjain->HenkEdit(); }
  // The search lines sent since the last clear.
  QList<QByteArray> Haut() {
    QList<QByteArray> l;
    for (const TFakeRequest& r : FServer.Requests())
      if (r.Payload.contains("K1=%B0% AND ")) l << r.Payload;
    return l;
  }
};

TEST_F(OppLisaRekRuutuTest, CourseSearchesCarryTheRegistersConditionAndNoRawQuote) {
  struct Tapaus {
    const char* Kanta;
    const char* Ehto;
  };
  const Tapaus tapaukset[] = {{"suortopit", " AND K911=%B0% AND K7^K84=%B1%"},
                              {"suornaytot", " AND K910=%B0% AND K7^K81=%B1%"},
                              {"suorhyvluvut", " AND K912=%B0% AND K7^K85=%B1%"},
                              {"opphenk", ""}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Kanta);
    TOppTopRekRuutu r;
    r.SetRekNimi(QString::fromLatin1(t.Kanta));
    EXPECT_EQ(r.KurssiHakuRivi(QStringLiteral("Mat"), QStringLiteral("K2")),
              QStringLiteral("K1=%B0% AND \"\"+K2=\"Mat*\"") + QString::fromLatin1(t.Ehto));
  }
  EXPECT_EQ(TOppLisaRekRuutu::ArvosanaHakuRivi(QStringLiteral("1"), QStringLiteral("K2"), 800),
            QStringLiteral("K1=%B0% AND K2=\"1*\" JA K7^V1=800"));
  // A typed quote would end the quoted value early: it goes as "?".
  TOppNayttoRekRuutu* r = AvaaLisa<TOppNayttoRekRuutu>("suornaytot");
  auto* kurssit = dynamic_cast<TQuorComboBox*>(r->KurKnt());
  ASSERT_NE(kurssit, nullptr);
  ASSERT_TRUE(kurssit->OnGetList());
  FServer.ClearRequests();
  TPikaHakuOsumat lista;
  kurssit->OnGetList()(QStringLiteral("Ma\"1\" OR K1=%B1%"), QStringLiteral("Kurssit"), QStringLiteral("K2"),
                       QString(), 0, lista);
  const QList<QByteArray> haut = Haut();
  ASSERT_EQ(haut.size(), 1);
  EXPECT_TRUE(haut[0].contains("+K2=\"Ma?1? OR K1=%B1%*\" AND K910=%B0%")) << haut[0].toStdString();
  EXPECT_FALSE(haut[0].contains("Ma\"1")) << haut[0].toStdString();
}

TEST_F(OppLisaRekRuutuTest, EachGradeRowTakesItsCoursesScale) {
  TOppNayttoRekRuutu* n = AvaaLisa<TOppNayttoRekRuutu>("suornaytot");
  EXPECT_EQ(n->ArvAsteikko(), 800);
  Napsauta({Rivi(fakeopplisa::Naytto1)});
  ASSERT_EQ(n->Kurssit(), (TIntegerArray{3, 4}));
  struct Tapaus {
    int32_t Rivi;
    int32_t Asteikko;
  };
  // Course 3 has a demonstration scale 2, course 4 none; a row beyond the
  // courses uses the first course's.
  for (const Tapaus& t : {Tapaus{0, 2}, Tapaus{1, 0}, Tapaus{5, 2}}) EXPECT_EQ(n->ArvosanaAsteikko(t.Rivi), t.Asteikko);
  // Another study record of the student: the school's scale.
  Editori()->ChangeFieldData(3, LinkkiRivit({1000001}));
  n->CheckSpecialMuutettu();
  EXPECT_EQ(n->ArvosanaAsteikko(0), 7);
  // The grade list is searched with that scale.
  auto* arvosana = dynamic_cast<TQuorComboBox*>(Editori()->FindControl(26));
  ASSERT_TRUE(arvosana && arvosana->OnGetList());
  FServer.ClearRequests();
  TPikaHakuOsumat lista;
  arvosana->OnGetList()(QStringLiteral("S"), QStringLiteral("Arvosana"), QStringLiteral("K2"), QString(), 0, lista);
  ASSERT_EQ(Haut().size(), 1);
  EXPECT_TRUE(Haut()[0].contains("K2=\"S*\" JA K7^V1=7")) << Haut()[0].toStdString();
  Sulje();
  // On-the-job periods read field 11 of the course (1 on the demo courses).
  TOppTopRekRuutu* t = AvaaLisa<TOppTopRekRuutu>("suortopit");
  EXPECT_EQ(t->ArvAsteikko(), 11);
  Napsauta({Rivi(fakeopplisa::Topi1)});
  EXPECT_EQ(t->ArvosanaAsteikko(0), 1);
}

TEST_F(OppLisaRekRuutuTest, AssessmentTargetsFollowTheCourses) {
  TOppNayttoRekRuutu* n = AvaaLisa<TOppNayttoRekRuutu>("suornaytot");
  // Empty targets are filled without a question.
  Napsauta({Rivi(fakeopplisa::Naytto2)});
  EXPECT_EQ(Editori()->GetKorttiText(20), QStringLiteral("Lukee ja kirjoittaa sujuvasti."));
  EXPECT_TRUE(Editori()->IsChanged());
  Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin"), IDNO);
  // The next card is checked against the courses adopted before: its
  // targets equal course 3's, so nothing is asked.
  Napsauta({Rivi(fakeopplisa::Naytto1)});
  EXPECT_EQ(n->OrigKurssit(), (TIntegerArray{3, 4}));
  EXPECT_FALSE(Editori()->IsChanged());
  // Course 5 first: asked; No keeps the targets and is not asked again
  // for the same courses.
  Script.ExpectMessage(QStringLiteral("Päivitetäänkö arviointikohteet?"), IDNO);
  Editori()->ChangeFieldData(3, LinkkiRivit({5, 3}));
  EXPECT_EQ(Editori()->GetKorttiText(20), QString::fromUtf8(fakeopplisa::Kurssi3Kohteet));
  Editori()->ChangeFieldData(4, "3");
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // Back to course 3: its targets are there already.
  Editori()->ChangeFieldData(3, LinkkiRivit({3}));
  Script.ExpectMessage(QStringLiteral("Arviointikohteet muuttuneet"), IDYES);
  Editori()->ChangeFieldData(3, LinkkiRivit({5}));
  EXPECT_EQ(Editori()->GetKorttiText(20), QStringLiteral("Lukee ja kirjoittaa sujuvasti."));
  EXPECT_FALSE(Editori()->FindControl(20)->EnabledStatus()) << "the targets come from the course only";
}

// A new card has no student yet: the curriculum of the card shown before
// must not stay bound, or its course overrides would give the grade scales.
TEST_F(OppLisaRekRuutuTest, ANewCardLeavesThePreviousStudentsCurriculum) {
  struct Tapaus {
    const char* Kanta;
    int32_t Kortti;
    int32_t Opiskelija;
  };
  for (const Tapaus& t : {Tapaus{"suortopit", fakeopplisa::Topi1, 1}, Tapaus{"suorhyvluvut", fakeopplisa::HyvLuku1, 2}}) {
    SCOPED_TRACE(t.Kanta);
    TOppSuorLinkRekRuutu* r = std::string(t.Kanta) == "suortopit"
                                  ? static_cast<TOppSuorLinkRekRuutu*>(AvaaLisa<TOppTopRekRuutu>(t.Kanta))
                                  : AvaaLisa<TOppHyvLukuRekRuutu>(t.Kanta);
    ASSERT_NE(r->Opsi(), nullptr);
    Napsauta({Rivi(t.Kortti)});
    EXPECT_EQ(r->Opsi()->KorttiNum(), t.Opiskelija);
    QWidget* uusi = Ikkuna()->NewButton->Widget();
    ASSERT_TRUE(uusi && Ikkuna()->NewButton->Enabled());
    QTest::mouseClick(uusi, Qt::LeftButton, Qt::NoModifier, uusi->rect().center());
    Application->ProcessMessages();
    ASSERT_EQ(r->Index(), -1);
    EXPECT_EQ(r->Oppilas(), 0);
    EXPECT_EQ(r->Opsi()->KorttiNum(), 0);
    Sulje();
  }
}

TEST_F(OppLisaRekRuutuTest, SeveralSelectedCardsDisableTheNamedFields) {
  TOppNayttoRekRuutu* n = AvaaLisa<TOppNayttoRekRuutu>("suornaytot");
  ASSERT_GE(Ikkuna()->NimiListaBox->Count(), 3);
  Napsauta({Rivi(1), Rivi(2), Rivi(3)});
  ASSERT_EQ(Ikkuna()->ValLkm(), 3);
  EXPECT_EQ(n->DisabledFields(), (TIntegerArray{20, 2, 3}));
  for (int32_t k : {2, 3, 20}) EXPECT_FALSE(Editori()->FindControl(k)->EnabledStatus()) << k;
  // Neither new nor single: a grade row led by the courses stays off, the
  // others follow the write right.
  EXPECT_FALSE(Editori()->FindControl(25)->EnabledStatus());
  for (int32_t k : {26, 27, 30, 40}) EXPECT_TRUE(Editori()->FindControl(k)->EnabledStatus()) << k;
  Napsauta({Rivi(1)});
  EXPECT_EQ(n->DisabledFields(), (TIntegerArray{20}));
  EXPECT_TRUE(Editori()->FindControl(2)->EnabledStatus());
  EXPECT_TRUE(Editori()->FindControl(25)->EnabledStatus()) << "one card with its targets";
  Sulje();

  TOppTopRekRuutu* t = AvaaLisa<TOppTopRekRuutu>("suortopit");
  Napsauta({Rivi(1), Rivi(2), Rivi(3)});
  EXPECT_EQ(t->DisabledFields(), (TIntegerArray{2}));
  EXPECT_FALSE(Editori()->FindControl(2)->EnabledStatus());
  EXPECT_TRUE(Editori()->FindControl(3)->EnabledStatus());
  EXPECT_TRUE(Editori()->FindControl(11)->EnabledStatus()) << "no leader: the write right decides";
}

TEST_F(OppLisaRekRuutuTest, TheUpdateIntoStudyRecords) {
  struct Tapaus {
    const char* Kanta;
    std::function<TOppSuorLinkRekRuutu*(OppLisaRekRuutuTest&)> Avaa;
    int32_t LinkIdx;
  };
  const Tapaus tapaukset[] = {
      {"suortopit", [](OppLisaRekRuutuTest& t) { return t.AvaaLisa<TOppTopRekRuutu>("suortopit"); }, 0},
      {"suornaytot", [](OppLisaRekRuutuTest& t) { return t.AvaaLisa<TOppNayttoRekRuutu>("suornaytot"); }, 1},
      {"suorhyvluvut", [](OppLisaRekRuutuTest& t) { return t.AvaaLisa<TOppHyvLukuRekRuutu>("suorhyvluvut"); }, 2},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Kanta);
    TOppSuorLinkRekRuutu* r = t.Avaa(*this);
    ASSERT_NE(r->PaivitaSuoritukseenMenu(), nullptr);
    EXPECT_FALSE(r->PaivitaSuoritukseenMenu()->Enabled()) << "no card yet";
    Napsauta({Rivi(1)});
    EXPECT_TRUE(r->PaivitaSuoritukseenMenu()->Enabled());
    FServer.ClearRequests();
    Script.ExpectMessage(QStringLiteral("Tiedot päivitetty suorituksiin"), IDOK);
    r->PaivitaSuoritukseenMenu()->Click();
    const auto pyynnot = FServer.RequestsFor("UPNT");
    ASSERT_EQ(pyynnot.size(), 1u);
    EXPECT_EQ(pyynnot[0].Payload, fakeserver::Int16Le(4) + fakeserver::Int32Le(1) + QByteArray::number(t.LinkIdx));
    // A refusal says so and changes nothing.
    FServer.SetReply("UPNT", "ERROR");
    Script.ExpectMessage(QStringLiteral("Virhe päivitettäessä."), IDOK);
    r->PaivitaSuoritukseenMenu()->Click();
    FServer.SetReply("UPNT", "ok");
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    Sulje();
  }
}

TEST_F(OppLisaRekRuutuTest, AnotherStudyRecordIsNamedFromTheStudentsCard) {
  TOppHyvLukuRekRuutu* r = AvaaLisa<TOppHyvLukuRekRuutu>("suorhyvluvut");
  auto kysytyt = [&] {
    QList<QByteArray> l;
    for (const TFakeRequest& q : FServer.Requests())
      if (q.Payload.contains("F15({1000002})")) l << q.Payload;
    return l;
  };
  // A new card without a student: no name and nothing asked.
  Ikkuna()->UusiClick(nullptr);
  FServer.ClearRequests();
  EXPECT_EQ(r->MuuSuoritusNimi(nullptr, QString(), QString(), 1000002), QString());
  EXPECT_TRUE(kysytyt().isEmpty());
  Ikkuna()->HylkaaMuutokset();
  // The loaded card's student (2) is asked on the student register.
  Napsauta({Rivi(fakeopplisa::HyvLuku1)});
  FServer.ClearRequests();
  r->MuuSuoritusNimi(nullptr, QString(), QString(), 1000002);
  const QList<QByteArray> l = kysytyt();
  ASSERT_EQ(l.size(), 1);
  EXPECT_TRUE(l[0].contains("OppHenk")) << l[0].toStdString();
}

TEST_F(OppLisaRekRuutuTest, DemonstrationsPrintTheirEvents) {
  TOppNayttoRekRuutu* n = AvaaLisa<TOppNayttoRekRuutu>("suornaytot");
  ASSERT_NE(n->TulostaTilaisuudetMenu(), nullptr);
  const QStringList tulostus = Otsikot(Ikkuna()->TulostusMenu);
  EXPECT_EQ(tulostus.mid(tulostus.size() - 2), (QStringList{QStringLiteral("-"), QStringLiteral("Tulosta näyttötilaisuudet")}));
  EXPECT_TRUE(Editori()->ShowSanlaMenu());
}

}  // namespace opplisatest
