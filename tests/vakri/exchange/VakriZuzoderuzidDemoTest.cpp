#include <gtest/gtest.h>

#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriTuonti.h"
#include "support/TestSupport.h"
#include "vakri/exchange/VakriSiirrot.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"
#include "vakri/exchange/VakriZuzoderuzidYhtVeto.h"
#include "vakri/exchange/ZuzoderuzidSiirtoTestit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace zuzoderuziddemotest {

class ZuzoderuzidDemoTest : public zuzoderuzidtesti::ZuzoderuzidSiirtoTest {};

bool Loytyy(TSafeTList* Lista, const QString& Nimi) {
  for (int i = 0; i < Lista->Count(); ++i)
    if (static_cast<TVakriBaseClass*>(Lista->Items(i))->LongCaption().contains(Nimi)) return true;
  return false;
}

// The base-data start from the window to the school: the registry's rooms
// and staff are fetched, summarised, sent, and the server's new objects
// come back into the open school.
TEST_F(ZuzoderuzidDemoTest, TheBaseDataStartBringsTheRegistrysRoomsAndStaffIntoTheSchool) {
  FServer.Tuonti().SetSovella(true);
  FStore->Put("hnehenk", 7, {{2, "Uimahalli"}, {3, "UIMA"}, {20, "60"}, {5, "90"}});
  FStore->Put("henkilokunta", 4, {{2, "Kallio"}, {3, "Kaisa"}, {7, "KK"}, {56, "Koulusihteeri"}});
  ASSERT_FALSE(Loytyy(FKoulu->Huoneet(), QStringLiteral("Uimahalli")));
  ASSERT_FALSE(Loytyy(FKoulu->Henkilokunta(), QStringLiteral("Kallio")));

  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Tiedonsiirto Selkarista"), [](TCustomForm& F) {
    auto& w = dynamic_cast<TZuzoderuzidForm&>(F);
    for (TCheckBox* c : {w.chkOpiskelijat, w.chkOpettajat, w.chkMuut, w.chkKurssit}) c->SetChecked(false);
    EXPECT_TRUE(w.Siirra->Enabled());
    w.Siirra->Click();
    return w.ModalResult();
  });
  script.ExpectModal(QStringLiteral("Tiedonsiirto Selkarista"), [](TCustomForm& F) {
    auto& y = dynamic_cast<TZuzoderuzidYhtVetoForm&>(F);
    y.Siirra->Click();
    return y.ModalResult();
  });
  script.ExpectMessage(QStringLiteral("Tiedonsiirto suoritettu"), IDOK);
  TForm omistaja;
  TForm* kept = nullptr;
  TiedonsiirtoZuzoderuzid(&omistaja, FKoulu, kept);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  const auto pyynnot = FServer.Tuonti().Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  ASSERT_EQ(pyynnot[0].Lines.size(), 2);
  EXPECT_TRUE(pyynnot[0].Lines[0].startsWith(QStringLiteral("\"3\",")));
  EXPECT_TRUE(pyynnot[0].Lines[1].startsWith(QStringLiteral("\"11\",")));
  EXPECT_TRUE(testsupport::PumpUntil(
      [&] {
        VakriUpdateNow();
        return Loytyy(FKoulu->Huoneet(), QStringLiteral("Uimahalli")) &&
               Loytyy(FKoulu->Henkilokunta(), QStringLiteral("Kallio"));
      },
      10000));
}

}  // namespace zuzoderuziddemotest
