/*
 * Runs the whole base-data start against a fake registry and a fake server, from the transfer
 * window through the summary to the closing message. Each test puts cards into the registry store,
 * checks that the school does not have them yet, and lets Tuo drive the windows with its own
 * choice of boxes. Tuo returns the requests that were sent, so the record lines can be checked
 * before Tuli waits for the same objects to appear in the open school.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "support/FakeRegistryKurssiSiirto.h"
#include "support/FakeVakriTuonti.h"
#include "support/TestSupport.h"
#include "vakri/exchange/VakriSiirrot.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"
#include "vakri/exchange/VakriZuzoderuzidYhtVeto.h"
#include "vakri/exchange/ZuzoderuzidSiirtoTestit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace zuzoderuziddemotest {

// Matches any part of the long caption, with letter case counting. The cast is unchecked, so the
// list has to hold TVakriBaseClass objects.
bool Loytyy(TSafeTList* Lista, const QString& Nimi) {
  for (int i = 0; i < Lista->Count(); ++i)
    if (static_cast<TVakriBaseClass*>(Lista->Items(i))->LongCaption().contains(Nimi)) return true;
  return false;
}

class ZuzoderuzidDemoTest : public zuzoderuzidtesti::ZuzoderuzidSiirtoTest {
 protected:
  // The base-data start from the window to the school, with the window set
  // as the user sets it: fetched, summarised, sent; the requests sent.
  std::vector<TFakeVakriIcsv> Tuo(const std::function<void(TZuzoderuzidForm&)>& Aseta) {
    // Both windows have the same caption, so the order of the expectations tells them apart: first
    // the settings window, then the summary. The reference casts throw if the wrong one turns up.
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Tiedonsiirto Selkarista"), [&Aseta](TCustomForm& F) {
      auto& w = dynamic_cast<TZuzoderuzidForm&>(F);
      Aseta(w);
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
    return FServer.Tuonti().Pyynnot();
  }
  // The new objects reach the open school.
  bool Tuli(TSafeTList* Lista, const QString& Nimi) {
    // Takes in updates on each round, since the push may come after the transfer has returned. At
    // the time limit it gives false, so the test fails instead of hanging.
    return testsupport::PumpUntil(
        [&] {
          VakriUpdateNow();
          return Loytyy(Lista, Nimi);
        },
        10000);
  }
};

// The registry's rooms and staff come into the school.
TEST_F(ZuzoderuzidDemoTest, TheBaseDataStartBringsTheRegistrysRoomsAndStaffIntoTheSchool) {
  FServer.Tuonti().SetSovella(true);
  FStore->Put("hnehenk", 7, {{2, "Uimahalli"}, {3, "UIMA"}, {20, "60"}, {5, "90"}});
  FStore->Put("henkilokunta", 4, {{2, "Kallio"}, {3, "Kaisa"}, {7, "KK"}, {56, "Koulusihteeri"}});
  ASSERT_FALSE(Loytyy(FKoulu->Huoneet(), QStringLiteral("Uimahalli")));
  ASSERT_FALSE(Loytyy(FKoulu->Henkilokunta(), QStringLiteral("Kallio")));
  // Leaves only rooms and staff checked. Unchecking the students also removes the need for a class
  // choice, without which the button would stay disabled.
  const auto pyynnot = Tuo([](TZuzoderuzidForm& w) {
    for (TCheckBox* c : {w.chkOpiskelijat, w.chkOpettajat, w.chkMuut, w.chkKurssit}) c->SetChecked(false);
  });
  ASSERT_EQ(pyynnot.size(), 1u);
  ASSERT_EQ(pyynnot[0].Lines.size(), 2);
  EXPECT_TRUE(pyynnot[0].Lines[0].startsWith(QStringLiteral("\"3\",")));
  EXPECT_TRUE(pyynnot[0].Lines[1].startsWith(QStringLiteral("\"11\",")));
  EXPECT_TRUE(Tuli(FKoulu->Huoneet(), QStringLiteral("Uimahalli")));
  EXPECT_TRUE(Tuli(FKoulu->Henkilokunta(), QStringLiteral("Kallio")));
}

// The course offer by the students' choices: a course the school lacks
// comes into its course list beside the student who chose it.
TEST_F(ZuzoderuzidDemoTest, TheCourseOfferComesIntoTheSchoolsCourseList) {
  FServer.Tuonti().SetSovella(true);
  FStore->SetLink("opphenk", 8, "lk");
  // Card number 41 ties three registers together: the student's field 8 points to class 41, and
  // the course names student 41 as the one who chose it.
  FStore->Put("lk", 41, {{2, "9Ö"}});
  FStore->Put("opphenk", 41, {{2, "Öhman"}, {3, "Ilona"}, {8, fakeserver::Int32Le(41)}});
  FStore->Put("kurssit", 41, {{2, "Tähtitiede 1"}, {3, "2"}, {4, "TÄH1"}, {FakeKurssiValitsijat, "41"}});
  ASSERT_FALSE(Loytyy(FKoulu->Kurssit(), QStringLiteral("Tähtitiede 1")));
  const auto pyynnot = Tuo([](TZuzoderuzidForm& w) {
    for (TCheckBox* c : {w.chkOpettajat, w.chkHuoneet, w.chkHenkilot, w.chkMuut}) c->SetChecked(false);
    w.chkOpiskelijat->SetChecked(true);
    w.OppNyk->SetChecked(true);
    w.chkKurssit->SetChecked(true);
    w.SiirValitut->SetChecked(true);
  });
  ASSERT_EQ(pyynnot.size(), 1u);
  // Looks for a course line anywhere, because this stream may carry other record types as well.
  EXPECT_TRUE(std::any_of(pyynnot[0].Lines.begin(), pyynnot[0].Lines.end(),
                          [](const QString& r) { return r.startsWith(QStringLiteral("\"6\",")); }))
      << pyynnot[0].Lines.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(Tuli(FKoulu->Kurssit(), QStringLiteral("Tähtitiede 1")));
  ASSERT_TRUE(Tuli(FKoulu->Oppilaat(), QStringLiteral("Öhman")));
}

}  // namespace zuzoderuziddemotest
