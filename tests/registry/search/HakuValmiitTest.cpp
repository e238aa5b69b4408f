#include <gtest/gtest.h>

#include "controls/HakuriviTestiKannat.h"
#include "controls/Tilakone.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/search/hakuform.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/FakeDemoHaut.h"
#include "support/FakeRegistryArkisto.h"
#include "support/FakeRegistryCommands.h"

namespace {

// The builder's saved-items panel over the demo's saved searches of the
// students register.
class HakuValmiitTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    TFakeRegisterMaker::Install(FServer);
    std::vector<TFakeRegister> rekisterit;
    InstallFakeDemoHaut(*FStore, rekisterit);
    // Two of them over the fields these registers define.
    FStore->Put("OppHenk.hku", 1, {{2, "Espoolaiset"}, {3, "K2=\"Espoo\""}, {10, "1"}, {15, "\x01"}, {50, "1"}});
    FStore->Put("OppHenk.hku", 2, {{2, "Kuvauslupa annettu"}, {3, "K31>=2"}, {15, "\x01"}, {50, "1"}});
    Kannat = std::make_unique<hakurivitesti::THakuriviTestiKannat>();
    Kannat->Lisaa("OppHenk.hku", {{1, 6, "Arkistoitu"}, {2, 0, "Nimi"}, {3, 0, "Hakurivi"}}, {});
    // The cards come through the session as the session's own registers do.
    Kannat->Kannat.SetOnRequest(FKannat.OnRequest());
    FTalk->Oikeudet()->SetAsetusIdHaut(1);
  }
  void TearDown() override {
    R.reset();
    Kannat.reset();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }
  void Avaa() {
    R = std::make_unique<THakuRuutu>(nullptr);
    R->SetKanta(Kannat->Opp);
    R->SetRuutuTyyppi(rtHaku);
  }
  void Valitse(const char* Nimi) {
    const int i = R->Valmiit->Items()->IndexOf(QString::fromUtf8(Nimi));
    ASSERT_GE(i, 0) << Nimi;
    R->Valmiit->SetItemIndex(i);
  }
  QStringList Lista() const {
    QStringList t;
    for (int i = 0; i < R->Valmiit->Count(); ++i) t << R->Valmiit->Items()->Strings(i);
    return t;
  }

  std::unique_ptr<hakurivitesti::THakuriviTestiKannat> Kannat;
  std::unique_ptr<THakuRuutu> R;
  TInteractionScript Script;
};

TEST_F(HakuValmiitTest, TheListShowsTheSavedSearchesWithTheirMarks) {
  Avaa();
  EXPECT_EQ(Lista(), (QStringList{"* Vantaalaiset (Demolukio) (oletus-multi)", "Espoolaiset (oletus)",
                                  "Kuvauslupa annettu", "Ryhmänohjaaja DEM", "Syntyneet 2010 tai myöhemmin",
                                  "Syntyneet annetusta päivästä"}));
  // A public item of another school is listed once.
  EXPECT_EQ(Lista().filter(QStringLiteral("Vantaalaiset")).size(), 1);
}

TEST_F(HakuValmiitTest, CtrlAndShiftJoinTheChosenSearchAndAPlainClickLoadsIt) {
  Avaa();
  struct Case {
    TShiftState shift;
    const char* odotus;
  } cases[] = {{TShiftState{ssCtrl}, "(K2=\"A\") AND (K31>=2)"}, {TShiftState{ssShift}, "(K2=\"A\") OR (K31>=2)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.odotus);
    R->SetHakuRivi(QStringLiteral("K2=\"A\""));
    Valitse("Kuvauslupa annettu");
    R->YhdistaHaku(c.shift);
    EXPECT_EQ(R->Tilakone()->Hakurivi(), QString::fromUtf8(c.odotus));
    EXPECT_EQ(R->Haku()->HakuNumero, -1);
  }
  // Ctrl on an empty line loads the item.
  R->SetHakuRivi(QString());
  Valitse("Espoolaiset (oletus)");
  R->YhdistaHaku(TShiftState{ssCtrl});
  EXPECT_EQ(R->Tilakone()->Hakurivi(), QStringLiteral("K2=\"Espoo\""));
  EXPECT_EQ(R->HakuNimi(), QStringLiteral("Espoolaiset"));
  EXPECT_EQ(R->Haku()->HakuNumero, 1);
}

TEST_F(HakuValmiitTest, ABlankNameSavesNothingAndDeletingRemovesTheEntryAndTheCard) {
  Avaa();
  R->SetHakuRivi(QStringLiteral("K2=\"A\""));
  Script.ExpectModal(QStringLiteral("Anna hakuriville nimi"), [](TCustomForm& F) {
    auto& k = dynamic_cast<TKysyNimi&>(F);
    k.SetLineText(QStringLiteral("   "));
    k.Ok->Click();
    return k.ModalResult();
  });
  R->ValmHakuLisaaClick(nullptr);
  EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
  EXPECT_EQ(R->Valmiit->Count(), 6);

  Valitse("Kuvauslupa annettu");
  R->ValmiitClick(nullptr);
  // This user has no saving right on the register: the buttons stay off.
  EXPECT_FALSE(R->ValmHakuPoista->Enabled());
  EXPECT_FALSE(R->ValmHakuLisaa->Enabled());
  R->ValmHakuPoistaClick(nullptr);
  EXPECT_EQ(FServer.RequestsFor("DELK").size(), 1u);
  EXPECT_TRUE(FStore->CardBytes(QStringLiteral("OppHenk.hku"), 2).isEmpty());
  EXPECT_FALSE(Lista().contains(QStringLiteral("Kuvauslupa annettu")));
}

}  // namespace
