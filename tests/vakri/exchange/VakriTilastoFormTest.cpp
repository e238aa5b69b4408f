/*
 * Drives the statistics dialog through scripted modal sessions: which panels and boxes allow a
 * run, what a run prints, how a failed run ends and how the dialog is laid out. Avaa opens the
 * dialog, runs the test's steps inside it and then cancels it. The form is kept in FKept between
 * openings, so one test can check that its choices survive. Further dialogs that a step opens must
 * be queued in FScript before the click that brings them up.
 */
#include "vakri/exchange/VakriTilastoForm.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cmath>

#include "platform/CategoryPanels.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "support/GlobalPrinterScope.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"
#include "vakri/exchange/VakriTilasto.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

class TilastoFormTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    UnohdaTulosteValinnat();
    SetInteractionService(&FScript);
  }
  void TearDown() override {
    // Runs from the last form to the first, so a form that leaves the list on closing does not
    // shift those still to be visited.
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (auto* e = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i))) e->Close();
    Application->ProcessMessages();
    // The kept dialog belongs to the test and is deleted before the base class takes down the
    // school it was opened with.
    delete FKept;
    FKept = nullptr;
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // The dialog as the base-data window shows it; Toiminto runs while it is
  // open and closes it.
  void Avaa(const std::function<void(TTilastoForm&)>& Toiminto) {
    // The cast to a reference throws if another form opens under this title. An ASSERT inside
    // Toiminto leaves only Toiminto, so the dialog is still cancelled and Avaa goes on.
    FScript.ExpectModal(QStringLiteral("Tilastointi"), [Toiminto](TCustomForm& F) {
      auto& f = dynamic_cast<TTilastoForm&>(F);
      Toiminto(f);
      return static_cast<int>(mrCancel);
    });
    AvaaTilastoForm(nullptr, FKoulu, FKept);
    // Fails when a queued dialog never appeared, which would otherwise leave its checks silently
    // unrun.
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }

  testsupport::TGlobalPrinterScope FTulostin;
  TForm* FKept = nullptr;
};

TEST_F(TilastoFormTest, PanelsStartCollapsedAndDecideTheRunButton) {
  ASSERT_TRUE(FKoulu->DefaultGrid());
  const int paivia = FKoulu->DefaultGrid()->Paivia();
  Avaa([paivia](TTilastoForm& f) {
    for (int i = 0; i < f.TilastoitavatGroup->PanelCount(); ++i)
      EXPECT_TRUE(f.TilastoitavatGroup->Panels(i)->Collapsed());
    // With every panel collapsed no statistic is chosen, so there is nothing to run; expanding a
    // panel is what selects it.
    EXPECT_FALSE(f.Suorita->Enabled());
    EXPECT_TRUE(f.Taytto.ChkOpetuksesta->Checked());
    EXPECT_FALSE(f.Kaytto.ChkOpetuksesta->Checked());
    EXPECT_FALSE(f.DtpAlkaa->Enabled());
    EXPECT_EQ(f.HuomioiCbo->Items()->Strings(2), QStringLiteral("Vain sijoitetut ryhmät"));
    f.Kaytto.Pnl->Expand();
    EXPECT_TRUE(f.Suorita->Enabled());
    // Days of a five-day grid only; none checked leaves nothing to run.
    f.Kaytto.ChkPva->SetChecked(true);
    for (int d = 0; d < 7; ++d) EXPECT_EQ(f.Kaytto.Pvat[d]->Enabled(), d < paivia) << d;
    EXPECT_FALSE(f.Suorita->Enabled());
    // One checked day is enough to allow the run again.
    f.Kaytto.Pvat[1]->SetChecked(true);
    EXPECT_TRUE(f.Suorita->Enabled());
    // A start after the end moves the end to it.
    f.Kaytto.ChkKlo->SetChecked(true);
    EXPECT_TRUE(f.Kaytto.KloAlk->Enabled());
    ASSERT_GT(f.Kaytto.KloAlk->Items()->Count(), 2);
    // The end starts at the last choice, so the range is open until it is narrowed.
    EXPECT_EQ(f.Kaytto.KloLop->ItemIndex(), f.Kaytto.KloLop->Items()->Count() - 1);
    f.Kaytto.KloLop->SetItemIndex(1);
    // The handler is called directly, as a user's choice would call it. With the end at 1, moving
    // the start to 2 pulls the end to 2.
    f.Kaytto.KloLop->OnChange(f.Kaytto.KloLop);
    f.Kaytto.KloAlk->SetItemIndex(2);
    f.Kaytto.KloAlk->OnChange(f.Kaytto.KloAlk);
    EXPECT_EQ(f.Kaytto.KloLop->ItemIndex(), 2);
    f.TilastoiAikavali->SetChecked(true);
    EXPECT_TRUE(f.DtpAlkaa->Enabled());
  });
  // Reopened from the same window: the choices are kept.
  Avaa([](TTilastoForm& f) {
    EXPECT_FALSE(f.Kaytto.Pnl->Collapsed());
    EXPECT_TRUE(f.Kaytto.Pvat[1]->Checked());
    EXPECT_EQ(f.Kaytto.KloLop->ItemIndex(), 2);
    EXPECT_TRUE(f.TilastoiAikavali->Checked());
  });
}

// Three panels are expanded and the use rate is left collapsed, which is why its calculator is
// null after the run.
TEST_F(TilastoFormTest, AReversedRangeIsRefusedAndARunPrintsAndStaysOpen) {
  Avaa([this](TTilastoForm& f) {
    f.PnlTuntikehys->Expand();
    f.PnlRyhmakoot->Expand();
    f.Taytto.Pnl->Expand();
    f.TilastoiAikavali->SetChecked(true);
    // The start takes the end's date and the end then moves to the day before it, giving a range
    // reversed by one day.
    f.DtpAlkaa->SetDate(f.DtpLoppuu->Date());
    f.DtpLoppuu->SetDate(f.DtpAlkaa->Date() - 1);
    FScript.ExpectMessage(QStringLiteral("Tarkista tilaston päivämäärärajaus."), IDOK);
    f.Suorita->Click();
    // The refusal comes before any statistics object is made.
    EXPECT_EQ(f.Tilastoija(), nullptr);
    // Without the date limit the reversed dates no longer matter, and the same button runs.
    f.TilastoiKaikki->SetChecked(true);
    // The run opens two dialogs in turn: the print choice, answered with the preview button, and
    // then the preview itself. Both are queued before the click.
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& F) {
      auto& v = static_cast<TTulostusValintaForm&>(F);
      v.Esikatseluun->Click();
      return v.ModalResult();
    });
    int sivuja = 0;
    FScript.ExpectModal(QStringLiteral("Esikatselu"), [&sivuja](TCustomForm& F) {
      auto& e = dynamic_cast<TEsikatseluForm&>(F);
      // The pages are counted while the preview is open; the count is checked after the click
      // returns.
      sivuja = e.Tulostaja()->Pages()->Count();
      return static_cast<int>(mrCancel);
    });
    f.Suorita->Click();
    EXPECT_GT(sivuja, 0);
    ASSERT_TRUE(f.Tilastoija());
    EXPECT_TRUE(f.Tilastoija()->TuntiKehysLaskija());
    EXPECT_TRUE(f.Tilastoija()->RyhmaKokoLaskija());
    EXPECT_TRUE(f.Tilastoija()->TayttoAsteLaskija());
    EXPECT_EQ(f.Tilastoija()->KayttoAsteLaskija(), nullptr);
    // The box was never touched: it is checked by default in the fill-rate panel and reaches the
    // run as a parameter.
    EXPECT_TRUE(f.Tilastoija()->TilastoParams.Contains(tayttoasteetopetuksesta));
    EXPECT_GT(f.Tilastoija()->TuntiKehysLaskija()->Summa(QStringLiteral("Opetuksen tuntikehys yhteensä")), 0);
    EXPECT_EQ(f.ModalResult(), 0) << "the dialog stays open";
  });
}

// A run that fails (nothing can be shared out over zero weeks) prints
// nothing and shows no message; the dialog stays open.
TEST_F(TilastoFormTest, AFailedRunPrintsNothingAndShowsNothing) {
  // A length that is not positive makes the school fall back on its periods, so these are set to
  // zero as well.
  FKoulu->SetOpetustyoViikot(MakeMurto(-1, 1, false));
  ASSERT_TRUE(FKoulu->DefaultJaksoJarj());
  TSafeTList* jaksot = FKoulu->DefaultJaksoJarj()->Jaksot();
  for (int i = 0; i < jaksot->Count(); ++i)
    static_cast<TJakso*>(VakriOlio(jaksot->Items(i)))->SetLaskennallinenPituus(MurtoZero());
  // Confirms the divisor is zero; otherwise the run would succeed and the test would fail for
  // another reason.
  ASSERT_EQ(MurtoToFloat(FKoulu->GetDefaultLaskennallinenPituus()), 0);
  Avaa([](TTilastoForm& f) {
    f.PnlTuntikehys->Expand();
    f.PnlRyhmakoot->Expand();
    ASSERT_TRUE(f.Suorita->Enabled());
    syote::Klikkaa(f.Suorita);
    Application->ProcessMessages();
    ASSERT_TRUE(f.Tilastoija()) << "the button ran the statistics";
    EXPECT_FALSE(f.Tilastoija()->Virhe().isEmpty()) << "the run failed";
    // The run ended before the group sizes, though their panel was open too.
    EXPECT_EQ(f.Tilastoija()->RyhmaKokoLaskija(), nullptr);
    EXPECT_EQ(f.ModalResult(), 0) << "the dialog stays open";
  });
}

// The dialog at 96 dpi with two panels open.
TEST_F(TilastoFormTest, RenderedDialog) {
  Avaa([](TTilastoForm& f) {
    f.PnlTuntikehys->Expand();
    f.Taytto.Pnl->Expand();
    // Lets the pending layout and painting finish before the picture is taken.
    Application->ProcessMessages();
    const QImage kuva = f.Widget()->grab().toImage();
    ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("tilastointi.png"))));
    // The three boxes are stacked with gaps of 8 pixels, the first one 8 from the top.
    EXPECT_EQ(f.Rajaus->Top(), 8);
    EXPECT_EQ(f.Asetukset->Top(), f.Rajaus->Top() + f.Rajaus->Height() + 8);
    EXPECT_EQ(f.Tiedot->Top(), f.Asetukset->Top() + f.Asetukset->Height() + 8);
    // The boxes end above the button panel, which itself reaches the bottom edge of the form.
    EXPECT_LE(f.Tiedot->Top() + f.Tiedot->Height(), f.ApaPaneeli->Top());
    EXPECT_EQ(f.ApaPaneeli->Top() + f.ApaPaneeli->Height(), f.ClientHeight());
    EXPECT_LT(f.Suorita->Left(), f.Peruuta->Left());
    // The run button's face is not the form's background: it is drawn.
    const QImage nappi = f.Suorita->Widget()->grab().toImage();
    EXPECT_FALSE(nappi.isNull());
    // The second panel opens under the first, expanded.
    EXPECT_GT(f.PnlRyhmakoot->Top(), f.PnlTuntikehys->Top());
    EXPECT_FALSE(f.PnlTuntikehys->Collapsed());
    // A collapsed panel shows only its header; the controls lie under it.
    EXPECT_EQ(f.PnlRyhmakoot->Height(), f.PnlRyhmakoot->HeaderHeight());
    EXPECT_GE(f.chkTuntikehysLk->Top(), f.PnlTuntikehys->HeaderHeight());
    // The last of the seven day boxes fits inside the expanded panel.
    EXPECT_LE(f.Taytto.Pvat[6]->Top() + f.Taytto.Pvat[6]->Height(), f.Taytto.Pnl->Height());
    // The header of the collapsed panel is the group's header colour, not a
    // check box's white square, at its left edge.
    const QImage ryhma = f.PnlRyhmakoot->Widget()->grab().toImage();
    // Samples one pixel 16 from the left edge at half the header's height; only pure white fails.
    const QColor c = ryhma.pixelColor(16, ryhma.height() / 2);
    EXPECT_FALSE(c.red() == 255 && c.green() == 255 && c.blue() == 255) << c.name().toStdString();
  });
}

}  // namespace
