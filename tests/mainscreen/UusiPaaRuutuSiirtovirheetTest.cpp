// The message bar's notices of failed national transfers (the automatic
// KOSKI and eHOKS transfers, the early-education transfer Varda), browsed
// and acted on with the mouse, against the fake registry server.
#include <gtest/gtest.h>

#include "mainscreen/MessageBarQueue.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "registry/search/RekRuutuUtils.h"
#include "session/clioikeudet.h"
#include "support/FakeRegistryCommands3.h"
#include "support/KayttajanSyote.h"

namespace {

using namespace paaruututest;

class SiirtovirheetTest : public PaaRuutuFixture {
 protected:
  void SetUp() override {
    PaaRuutuFixture::SetUp();
    InstallFakeRegistryCommands3(FServer);
    {
      std::lock_guard<std::mutex> hold(State().Mutex);
      State().MessagebarItemsJson = "[]";
    }
    auto& s = FServer.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.KoskiErrors = {1, 3};
    s.EHoksErrors = {2};
    s.VardaErrorsJson = R"([{"id":"1","type":"lapsi","error":"puuttuu"},{"id":"4","type":"lapsi","error":"väärin"}])";
  }

  struct TAvaus {
    QString RekNimi;
    QString Otsikko;
    TRekRuutuAvattavatHakuParams Haku;
    uint8_t Avaaja = 0;
  };
  // The register windows the main screen would open, recorded.
  std::vector<TAvaus> Avaukset;
  void Kirjaa(TIsoPaaruutu& f) {
    f.RekRuutuLuoja = [this](const QString&, const QString& RekNimi, const QString& Otsikko,
                             const QByteArray& Avattavat, uint8_t Avaaja) {
      QByteArray a = Avattavat;
      TAvaus v{RekNimi, Otsikko, {}, Avaaja};
      if (TRekRuutuUtils::IsAvattavatHaku(a)) v.Haku = TRekRuutuUtils::GetAvattavatHakuParams(a);
      Avaukset.push_back(v);
    };
  }
  // The items of the bar, browsed with its next button from the first shown.
  static QStringList Selaa(TIsoPaaruutu& f) {
    QStringList tekstit;
    for (int i = 0; i < f.MessageBarQueue()->Count(); ++i) {
      tekstit << f.MessageBar->Panels()->Items(2)->Text();
      syote::Klikkaa(f.MessageBarNext);
    }
    return tekstit;
  }
};

// Failed sends of both automatic transfers and the Varda report's errors
// each give a notice, the most critical first; the browse buttons go
// through them; each notice tells its count with the error icon.
TEST_F(SiirtovirheetTest, EachFailedTransferGivesItsNotice) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  ASSERT_TRUE(f.MessagebarBackPanel->Visible());
  // Queued Varda, KOSKI, eHOKS: the KOSKI notice, the most critical, first.
  EXPECT_EQ(f.MessageBarLkm->Caption(), QStringLiteral("2/3"));
  EXPECT_EQ(f.MessageBarQueue()->CurrentItem().ItemType, mbKoskiErrors);
  EXPECT_EQ(f.MessageBarIconName(), QStringLiteral("error"));
  EXPECT_EQ(f.HandleMessagebarBtn->Caption(), QStringLiteral("Näytä"));
  EXPECT_EQ(f.HandleMessagebarBtn->Hint(), QStringLiteral("Avaa OppHenk-rekisterin."));
  EXPECT_EQ(Selaa(f), QStringList({QStringLiteral("2 epäonnistunutta lähetystä KOSKI-siirrossa"),
                                   QStringLiteral("1 epäonnistunutta lähetystä eHOKS-siirrossa"),
                                   QStringLiteral("2 virhettä Varda-tiedonsiirrossa")}));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The KOSKI and eHOKS notices' buttons open the student register on
// exactly the failed cards, fetched again, under their titles, for the
// window's queue removal (opener codes 7 and 8).
TEST_F(SiirtovirheetTest, TheButtonOpensTheFailedCardsInTheStudentRegister) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  Kirjaa(f);
  {
    // Fetched again when the button is pressed: what failed since counts.
    auto& s = FServer.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.KoskiErrors = {1, 3, 5};
  }
  ASSERT_EQ(f.MessageBarQueue()->CurrentItem().ItemType, mbKoskiErrors);
  syote::Klikkaa(f.HandleMessagebarBtn);
  syote::Klikkaa(f.MessageBarNext);
  ASSERT_EQ(f.MessageBarQueue()->CurrentItem().ItemType, mbEHoksErrors);
  syote::Klikkaa(f.HandleMessagebarBtn);
  ASSERT_EQ(Avaukset.size(), 2u);
  EXPECT_EQ(Avaukset[0].RekNimi, QStringLiteral("OPPHENK"));
  EXPECT_EQ(Avaukset[0].Avaaja, 7);
  EXPECT_EQ(Avaukset[0].Haku.Haku, KorttinumerotHakuriviksi({1, 3, 5}));
  EXPECT_EQ(Avaukset[0].Haku.HakuSelvana, QStringLiteral("KOSKI-siirron epäonnistuneet lähetykset"));
  EXPECT_EQ(Avaukset[0].Haku.ArkMode, amHaeMyosArkistosta);
  EXPECT_EQ(Avaukset[1].Avaaja, 8);
  EXPECT_EQ(Avaukset[1].Haku.Haku, KorttinumerotHakuriviksi({2}));
  EXPECT_EQ(Avaukset[1].Haku.HakuSelvana, QStringLiteral("eHOKS-siirron epäonnistuneet lähetykset"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// A user who may not open the student register hears of no KOSKI or eHOKS
// failures; the Varda notice stays. Without failures no notice comes, and
// a server without these commands leaves the bar as it was.
TEST_F(SiirtovirheetTest, OnlyWhatTheUserMaySeeAndWhatFailed) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.LimitedUser, FDemo.LimitedPassword);
  EXPECT_EQ(f.MessageBarQueue()->Count(), 1);
  EXPECT_EQ(f.MessageBarQueue()->CurrentItem().ItemType, mbVardaErrors);
  EXPECT_FALSE(f.MessageBarQueue()->Find(mbKoskiErrors));
  {
    auto& s = FServer.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.VardaErrorsJson = "[]";
  }
  syote::Klikkaa(f.UpdateMessagebarBtn);
  EXPECT_FALSE(f.MessagebarBackPanel->Visible());
  for (const char* c : {"KOSE", "HOKE", "VARE"}) FServer.RemoveHandler(c);
  syote::Klikkaa(f.UpdateMessagebarBtn);
  EXPECT_FALSE(f.MessagebarBackPanel->Visible());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
