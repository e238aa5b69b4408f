// The composition root installs the program's services of every layer for
// its lifetime and puts back what was installed before.
#include "mainscreen/PaaRuudunPalvelut.h"

#include <QTest>
#include <gtest/gtest.h>

#include "controls/OptionReq.h"
#include "platform/Interaction.h"
#include "print/TulostusPalvelut.h"
#include "record/kanta.h"
#include "session/SaveTestSupport.h"
#include "session/SessioPalvelut.h"
#include "session/SessionTestFixture.h"
#include "session/muutos.h"
#include "support/FakeRegistrySave.h"
#include "vakri/views/VakriPalvelut.h"

namespace {

TEST(PaaRuudunPalvelut, InstallsEveryLayersServicesWhileItLives) {
  const auto* vakriEnnen = TAsennetutPalvelut<TVakriPalvelut>::Nykyiset();
  const auto* tulostusEnnen = TAsennetutPalvelut<TTulostusPalvelut>::Nykyiset();
  const auto* sessioEnnen = TAsennetutPalvelut<TSessioPalvelut>::Nykyiset();
  {
    TPalvelujenAsennus palvelut;
    EXPECT_NE(TAsennetutPalvelut<TVakriPalvelut>::Nykyiset(), nullptr);
    EXPECT_NE(TAsennetutPalvelut<TTulostusPalvelut>::Nykyiset(), nullptr);
    EXPECT_NE(TAsennetutPalvelut<TSessioPalvelut>::Nykyiset(), nullptr);
    // The timetabling windows see a main screen and the windows' own answers.
    EXPECT_TRUE(VakriPalvelut().PaaRuutuOn());
    EXPECT_TRUE(VakriPalvelut().VarmuuskopioOn());
    // Before the main screen is made, its answers do nothing.
    VakriPalvelut().KopioVarmuuskopioTarkistus(1, nullptr);
  }
  EXPECT_EQ(TAsennetutPalvelut<TVakriPalvelut>::Nykyiset(), vakriEnnen);
  EXPECT_EQ(TAsennetutPalvelut<TTulostusPalvelut>::Nykyiset(), tulostusEnnen);
  EXPECT_EQ(TAsennetutPalvelut<TSessioPalvelut>::Nykyiset(), sessioEnnen);
}

class PaaRuudunSessioKysymysTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"Kurssit"});
    TFakeSaveStore::Install(FServer);
    FServer.SetReply("SAVM", fakeserver::BuildParams(200, {fakeserver::IntParam(1), {4, {}}}));
    FTalk->Settings().SupportMode = true;
    FTalk->Settings().SekoitusMode = true;
  }
};

// Support staff changing the family's own course card are asked in the
// program's question dialog, and the button they click decides.
TEST_F(PaaRuudunSessioKysymysTest, TheCourseCardQuestionIsTheQuestionDialog) {
  TPalvelujenAsennus palvelut;
  // Card 1, field 5 of "Kurssit" as the save request carries it.
  const QByteArray kurssiKortti = QByteArray("\x07\0\0\0Kurssit\x01\0\0\0\x05\0\0\0", 19);
  struct Case {
    const char* name;
    bool kylla;
  };
  for (const Case& c : {Case{"No", false}, Case{"Yes", true}}) {
    SCOPED_TRACE(c.name);
    FServer.ClearRequests();
    TInteractionScript script;
    QString viesti;
    script.ExpectModal(QStringLiteral("Selkar-kurssin muuttaminen estetty."), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      viesti = d.Viesti->Text();
      EXPECT_FALSE(d.Ok->Visible());
      EXPECT_FALSE(d.Cancel->Visible());
      QTest::mouseClick((c.kylla ? d.Yes : d.No)->Widget(), Qt::LeftButton);
      return d.ModalResult();
    });
    TMuutokset m;
    m.SetKanta(FKannat.FindRekByName(QStringLiteral("Kurssit")));
    m.SetKortti(1);
    m.AddMuutosText(5, QStringLiteral("uusi"), QStringLiteral("vanha"));
    m.Save(false);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_TRUE(viesti.contains(QStringLiteral("Haluatko varmasti muuttaa Selkar-kurssia? (ORVEX)"))) << viesti.toStdString();
    const auto saves = FServer.RequestsFor("SAVM");
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.back().Payload.contains(kurssiKortti), c.kylla);
  }
}

}  // namespace
