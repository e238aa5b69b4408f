/*
 * Starts the transfers to Selkari with scripted answers in place of a user and checks that they
 * stop at a message or at Cancel without sending a request. Each expected dialog is queued in
 * FScript before the call that opens it, and its handler reads the dialog while it is open. The
 * fixture runs without a Selkari session.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "session/SkCliTalk.h"
#include "vakri/basedata/PerusTietoSiirrot.h"
#include "vakri/exchange/VakriSelkarseenPkForm.h"
#include "vakri/exchange/VakriSiirrot.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace vakrisiirrottest {

class VakriSiirrotTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A fatal failure in the base class only returns from its own SetUp, so it has to be asked for
    // here before the rest is set up.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    // The setter returns the previous session, which TearDown puts back so that later tests find
    // it unchanged.
    FVanhaSelkar = SetSelkarTalk(nullptr);
  }
  void TearDown() override {
    SetSelkarTalk(FVanhaSelkar);
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // Reads the text of the next message titled Otsikko and closes it.
  void Viesti(const QString& Otsikko, QString* Teksti) {
    // The handler writes through Teksti when the dialog opens, so the caller's string must live
    // until then.
    FScript.ExpectModal(Otsikko, [Teksti](TCustomForm& F) {
      auto* r = dynamic_cast<TOptionRequForm*>(&F);
      EXPECT_NE(r, nullptr);
      // Cancel closes a dialog of the wrong kind, so the test fails without being left waiting in
      // it.
      if (!r) return static_cast<int>(mrCancel);
      *Teksti = r->Viesti->Text();
      r->Ok->Click();
      return r->ModalResult();
    });
  }
  TVuDerovuTalk* FVanhaSelkar = nullptr;
};

TEST_F(VakriSiirrotTest, WithoutARegistrySessionTheTransfersOnlySaySo) {
  TForm* kept = nullptr;
  QString a, b;
  Viesti(QStringLiteral("Kirjaudu ensin Selkariin"), &a);
  TiedonsiirtoZuzoderuzid(nullptr, FKoulu, kept);
  Viesti(QStringLiteral("Kirjaudu ensin Selkariin"), &b);
  SiirraTyomaaratSelkarseen(nullptr, FKoulu, nullptr, kept);
  EXPECT_EQ(a, QStringLiteral("Tiedonsiirtoa ei voi tehdä ilman yhteyttä Selkariin."));
  EXPECT_EQ(b, QStringLiteral("Toimintoa ei voi suorittaa ilman yhteyttä Selkariin."));
  // Neither transfer created a window to keep.
  EXPECT_EQ(kept, nullptr);
  EXPECT_TRUE(FServer.Requests().empty());
}

TEST_F(VakriSiirrotTest, TheOptionsDialogOffersThePeriodsWithDatesAndTheSelectedOnlyChoice) {
  TVakriPkForm d;
  d.SetKoulu(FKoulu);
  d.SetRuutuMode(rmAjat);
  d.SetVainValitut(true);
  // The handler overwrites -1; the expected count is at least 1, so a handler that never ran
  // cannot pass.
  int jaksoja = -1, paivallisia = 0;
  bool valitut = false;
  FScript.ExpectModal(QStringLiteral("Alkamis- ja päättymisajat Selkariin"), [&](TCustomForm&) {
    jaksoja = d.JaksoCombo()->Items()->Count();
    valitut = d.VainValitut();
    return static_cast<int>(mrCancel);
  });
  d.ShowModal();
  TJaksoJarj* jj = FKoulu->DefaultJaksoJarj();
  ASSERT_NE(jj, nullptr);
  for (int i = 0; i < jj->Jaksot()->Count(); ++i)
    if (!static_cast<TJakso*>(VakriOlio(jj->Jaksot()->Items(i)))->Paivat().empty()) ++paivallisia;
  // "-" first, then the periods that have dates.
  EXPECT_EQ(jaksoja, paivallisia + 1);
  EXPECT_TRUE(valitut);
}

TEST_F(VakriSiirrotTest, TheStudentsDayTimesGoThroughTheDialogAndStopAtCancel) {
  TSafeTList valitut;
  valitut.Add(FKoulu->Oppilaat()->Items(0));
  struct {
    const char* Nimi;
    bool DisableValitut;
  } tapaukset[] = {{"from the grid's menu", false}, {"from a button", true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The starting mode differs from the expected rmAjat, which shows that the handler really read
    // the dialog.
    bool vainValitut = false, enabled = false;
    TRuutuMode moodi = rmArvPk;
    FScript.ExpectModal(QStringLiteral("Alkamis- ja päättymisajat Selkariin"), [&](TCustomForm& F) {
      auto& d = dynamic_cast<TVakriPkForm&>(F);
      moodi = d.RuutuMode();
      vainValitut = d.VainValitut();
      enabled = d.ValitutOpt->Enabled();
      return static_cast<int>(mrCancel);
    });
    TOppSiirto s;
    s.Koulu = FKoulu;
    s.DisableValitut = t.DisableValitut;
    s.Valitut = &valitut;
    s.Kaikki = FKoulu->Oppilaat();
    SiPaivitaAjat(s);
    EXPECT_EQ(moodi, rmAjat);
    // A button's start widens the run to all students.
    EXPECT_EQ(vainValitut, !t.DisableValitut);
    EXPECT_EQ(enabled, !t.DisableValitut);
  }
  EXPECT_TRUE(FServer.Requests().empty());
}

}  // namespace vakrisiirrottest
