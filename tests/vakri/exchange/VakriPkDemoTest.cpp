#include <gtest/gtest.h>

#include <set>

#include <memory>

#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriDemoPk.h"
#include "support/FakeVakriEditori.h"
#include "vakri/basedata/PerusTietoSiirrot.h"
#include "vakri/exchange/VakriSelkarseenPkForm.h"
#include "vakri/exchange/VakriSiirrot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/views/VakriNakymaPalvelin.h"
#include "vakri/views/VakriSelkarTunnistus.h"

namespace vakripkdemotest {

// The demo registry with the demo school's registry cards, and the demo
// timetable school, as the running program has them.
class VakriPkDemoTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    FFacts = ServerFacts();
    FDemoRek = InstallFakeDemoData(FReg);
    InstallFakeDemoPk(FReg);
    FEditori = std::make_unique<TFakeVakriEditori>(FServer);
    const int portti = FReg.StartTcp();
    FRekTalk = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    ASSERT_EQ(FRekTalk->Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);
    FVanhaTalk = SetSelkarTalk(FRekTalk.get());
    FVanhatKannat = ClientKannat();
    SetClientKannat(&FKannat);
    FRekTalk->Helo(true);
    FVanhatKentat = SelkarKentat();
    SetSelkarKentat(&FKentat);
    FRekTalk->Oikeudet()->SetLoggedUser(3);
    FRekTalk->Oikeudet()->ReadOikeudet();
    VakriPkUnohdaPaivamaarat();
    FKoulu->SetSelkarseenMenuRuntime({});
  }
  void TearDown() override {
    SetSelkarKentat(FVanhatKentat);
    SetClientKannat(FVanhatKannat);
    SetSelkarTalk(FVanhaTalk);
    FRekTalk.reset();
    FReg.Stop();
    FEditori.reset();
    ResetYhteysKatkesi();
    UpdateServerFacts([this](TServerFacts& f) { f = FFacts; });
    FKoulu->SetSelkarseenMenuRuntime({});
    VakriNakymaPalvelinTest::TearDown();
  }

  TFakeRegistryServer FReg;
  TFakeDemoInfo FDemoRek;
  TClientKannat FKannat;
  TSelkarKentat FKentat;
  std::unique_ptr<TVuDerovuTalk> FRekTalk;
  std::unique_ptr<TFakeVakriEditori> FEditori;
  TVuDerovuTalk* FVanhaTalk = nullptr;
  TClientKannat* FVanhatKannat = nullptr;
  TSelkarKentat* FVanhatKentat = nullptr;
  TServerFacts FFacts;
};

// "Arviointikirjat..." of the groups panel: the dialog, then a book per
// teaching group in the registry and one change record to the timetable.
TEST_F(VakriPkDemoTest, TheGroupsPanelMakesBooksForTheDemoSchoolsGroups) {
  TSafeTList ryhmat;
  for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i) {
    auto* r = static_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
    if (r->Tyyppi() == vakrityyppi::Ryhma && r->Kurssi() && ryhmat.Count() < 5) ryhmat.Add(VakriItem(r));
  }
  ASSERT_EQ(ryhmat.Count(), 5);
  std::set<int32_t> demonKirjat;
  for (const auto& k : FReg.State<TFakeCardStore>().Cards(QStringLiteral("pkhenk"))) demonKirjat.insert(k.first);
  FScript.ExpectModal(QStringLiteral("Arviointikirjat Selkariin"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TVakriPkForm&>(F);
    EXPECT_TRUE(d.ValitutOpt->Checked());
    EXPECT_TRUE(d.Muodosta->Enabled());
    // The books' schools by the group's teacher: no school list to pick from.
    d.MenuArvKirjaOpt->SetChecked(true);
    d.Muodosta->Click();
    return d.ModalResult();
  });
  FScript.ExpectMessage(QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat"), IDOK);
  TRyhmaSiirto s;
  s.Koulu = FKoulu;
  s.Valitut = &ryhmat;
  s.Kaikki = FKoulu->Ryhmat();
  SiArvKirjat(s);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  // A book per group beside the demo's own books.
  std::vector<std::pair<int32_t, std::map<int32_t, QByteArray>>> kirjat;
  for (const auto& k : FReg.State<TFakeCardStore>().Cards(QStringLiteral("pkhenk")))
    if (!demonKirjat.count(k.first)) kirjat.push_back(k);
  ASSERT_EQ(kirjat.size(), 5u);
  for (const auto& k : kirjat) {
    EXPECT_FALSE(k.second.empty());
  }
  EXPECT_EQ(FServer.RequestsFor("MUUT").size(), 1u);
}

// The timetable's courses, classes' students and teachers are the
// registry's cards: a course's numbers name course cards of its name, and
// the registry knows every student of every class and every teacher by the
// timetable's identifier, so no warning is shown.
TEST_F(VakriPkDemoTest, TheTimetablesCoursesStudentsAndTeachersAreTheRegistrysCards) {
  TFakeCardStore& store = FReg.State<TFakeCardStore>();
  TSafeTList* kurssit = FKoulu->Kurssit();
  ASSERT_GT(kurssit->Count(), 0);
  for (int i = 0; i < kurssit->Count(); ++i) {
    auto* c = VakriOlioAs<TKurssi>(kurssit, i);
    SCOPED_TRACE(c->Nimi().toStdString());
    const QString numerot = SelkarKorttiNroStr(c, false);
    ASSERT_FALSE(numerot.isEmpty());
    for (const QString& n : numerot.split(QLatin1Char(',')))
      EXPECT_EQ(fakeserver::DecodeText(store.Field(QStringLiteral("Kurssit"), n.toInt(), 2)), c->Nimi());
  }
  auto tunnistetut = [](const QString& Rekisteri, const TSafeTList& Oliot) {
    return std::unique_ptr<TSafeTList>(TunnistaSelkarsessa(Rekisteri, &Oliot, true))->Count();
  };
  TSafeTList* luokat = FKoulu->Luokat();
  ASSERT_GT(luokat->Count(), 0);
  for (int i = 0; i < luokat->Count(); ++i) {
    auto* l = VakriOlioAs<TLuokka>(luokat, i);
    SCOPED_TRACE(l->Caption().toStdString());
    TSafeTList luokka;
    luokka.Add(VakriItem(l));
    const std::unique_ptr<TSafeTList> opiskelijat(l->GetOppilaat());
    ASSERT_GT(opiskelijat->Count(), 0);
    EXPECT_EQ(tunnistetut(QStringLiteral("OppHenk"), luokka), opiskelijat->Count());
  }
  TSafeTList opettajat;
  for (int i = 0; i < FKoulu->Opettajat()->Count(); ++i) opettajat.Add(FKoulu->Opettajat()->Items(i));
  EXPECT_EQ(tunnistetut(QStringLiteral("OptHenk"), opettajat), opettajat.Count());
}

}  // namespace vakripkdemotest
