/*
 * Checks the sending side of the print dialog: the e-mail and national message tabs, their fields,
 * the choice of recipient and the painted layout. The fixture gives each test a cleared form with
 * one ticked printout. A test then typically sets recipients, adds the tab with CreateSMTPTab and
 * makes it current with the Tab helper. Values set from code reach the send button through
 * PaivitaKontrollit, so that call follows the changes. FormClose takes the added tabs away again,
 * which lets one form go through several showings.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "Utils/utils.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "support/GlobalPrinterScope.h"

namespace {

struct TulostusFormSMTPTest : ::testing::Test {
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    F = std::make_unique<TTulostusValintaForm>();
    F->Clear();
    F->Lista->Items()->Add(QStringLiteral("Kortti"));
    // Lista and ListaNumerot are filled side by side, one number for the one row.
    F->ListaNumerot.push_back(7);
    // With a printout ticked from the start, the checks of the send button depend on the message
    // fields alone.
    F->Lista->SetChecked(0, true);
  }
  // Makes the tab of the given target current. It searches by target because a tab's index depends
  // on which others were added, and it calls the change handler itself rather than rely on
  // SetTabIndex to do so.
  void Tab(TTulostusKohde Kohde) {
    for (int i = 0; i < F->TulostusTapaTab->Tabs()->Count(); ++i)
      if (F->TulostusTapaKohde(i) == Kohde) {
        F->TulostusTapaTab->SetTabIndex(i);
        F->TulostusTapaTabChange(F->TulostusTapaTab);
        return;
      }
    // Only records the failure; the test goes on with the tab that was current.
    ADD_FAILURE() << "no tab for target " << Kohde;
  }
  // Fills sender and message, and the subject only if Otsikko is true; otherwise the subject stays
  // as it was.
  void Tayta(bool Otsikko) {
    F->SMTPLahettajaEdit()->SetText(QStringLiteral("\"Koulu\" <koulu@example.fi>"));
    if (Otsikko) F->SMTPOtsikkoEdit()->SetText(QStringLiteral("Todistus"));
    F->SMTPViestiMemo()->Memo(0)->SetText(QStringLiteral("Liitteenä"));
    F->PaivitaKontrollit();
  }
  std::unique_ptr<TTulostusValintaForm> F;
};

TEST_F(TulostusFormSMTPTest, TabsAreAddedOnceAndKnownByKind) {
  F->CreateSMTPTab(Kirjoitin);
  EXPECT_EQ(F->TulostusTapaTab->Tabs()->Count(), 3) << "other targets add nothing";
  EXPECT_EQ(F->SMTPLahettajaEdit(), nullptr);
  // Sizes before any tab is added, to compare with after.
  const int leveys = F->ClientWidth(), kohteet = F->TulostettavatTab->Width(), tapa = F->TulostusTapaTab->Width();
  // National tab first, then e-mail: the e-mail tab still comes first.
  F->CreateSMTPTab(SuomiFiPdf);
  F->CreateSMTPTab(SMTPPdf);
  F->CreateSMTPTab(SMTPPdf);
  // Three tabs of the form's own at 0 to 2 and two added ones; the repeated SMTPPdf call adds
  // nothing.
  ASSERT_EQ(F->TulostusTapaTab->Tabs()->Count(), 5);
  EXPECT_EQ(F->TulostusTapaTab->Tabs()->Strings(3), QStringLiteral("Sähköpostiin"));
  EXPECT_EQ(F->TulostusTapaKohde(3), SMTPPdf);
  EXPECT_EQ(F->TulostusTapaKohde(4), SuomiFiPdf);
  EXPECT_EQ(F->TulostusTapaKohde(2), Hylkaa);
  EXPECT_EQ(F->SMTPGrp->Caption(), QStringLiteral("Asetukset"));
  // The form widens by 60 once, not once for each added tab, and the tab control takes all of it.
  EXPECT_EQ(F->ClientWidth(), leveys + 60);
  EXPECT_EQ(F->TulostettavatTab->Width(), kohteet);
  EXPECT_EQ(F->TulostusTapaTab->Width(), tapa + 60);

  // Only the national tab: it sits at position 3 and sends as national.
  F->FormClose();
  F->CreateSMTPTab(SuomiFiPdf);
  EXPECT_EQ(F->TulostusTapaKohde(3), SuomiFiPdf);
  // A single recipient is chosen without the user, so the button below needs no pick.
  F->SetSuomiFiVastaanottajat({{5, QStringLiteral("Huoltaja")}});
  Tab(SuomiFiPdf);
  Tayta(false);
  EXPECT_FALSE(F->SMTPOtsikkoEdit()->Visible()) << "no subject for national e-messages";
  EXPECT_TRUE(F->Kirjoittimelle->Enabled()) << "the subject is not required there";
  EXPECT_EQ(F->Kirjoittimelle->Caption(), QStringLiteral("Lähetä"));
  EXPECT_FALSE(F->Esikatseluun->Visible());
  // The button shared with printing records the current tab's target as the chosen one.
  F->Kirjoittimelle->Click();
  EXPECT_EQ(F->TulostusKohde(), SuomiFiPdf);
  F->FormClose();
  EXPECT_EQ(F->TulostusTapaTab->TabIndex(), 0) << "the printer tab is current at the next showing";
  EXPECT_EQ(F->TulostusTapaTab->Tabs()->Count(), 3);
}

TEST_F(TulostusFormSMTPTest, OneRecipientIsChosenAtOnceAndTheSendButtonWaitsForTheFields) {
  F->SetSMTPVastaanottajat({{12, QStringLiteral("Sähköposti")}});
  F->SetSMTPLahettaja(QStringLiteral("ennen"));
  F->CreateSMTPTab(SMTPPdf);
  EXPECT_EQ(F->SMTPLahettaja(), QStringLiteral("ennen")) << "the stored sender fills the new field";
  Tab(SMTPPdf);
  // The value is the recipient's place in the list counted from 1, not the number given with it:
  // the only entry has number 12 but yields 1.
  EXPECT_EQ(F->GetSMTPVastaanottaja(), IntToVarRaw(1));
  EXPECT_EQ(VarRawToInt(F->GetSMTPVastaanottaja()), 1);
  EXPECT_FALSE(F->SMTPLahettajaEdit()->Enabled()) << "without general right 7 the sender is fixed";
  EXPECT_TRUE(F->SMTPOtsikkoEdit()->Visible());
  EXPECT_FALSE(F->KopioLkmEdit->Visible());
  F->SMTPViestiMemo()->Memo(0)->SetText(QStringLiteral("Viesti"));
  F->PaivitaKontrollit();
  EXPECT_FALSE(F->Kirjoittimelle->Enabled()) << "subject missing";
  // Also replaces the message, so SMTPViesti below gives the new text and not "Viesti".
  Tayta(true);
  EXPECT_TRUE(F->Kirjoittimelle->Enabled());
  EXPECT_EQ(F->SMTPOtsikko(), QStringLiteral("Todistus"));
  EXPECT_EQ(F->SMTPViesti(), QStringLiteral("Liitteenä"));

  // Two recipients: none chosen until the user picks one.
  F->SetSMTPVastaanottajat({{12, QStringLiteral("A")}, {13, QStringLiteral("B")}});
  Tab(SMTPPdf);
  EXPECT_TRUE(F->GetSMTPVastaanottaja().isEmpty());
  // The fields are still filled from before, so it is the missing recipient that holds the button
  // back.
  EXPECT_FALSE(F->Kirjoittimelle->Enabled());
  // Picks the second entry, the one given with number 13.
  F->SMTPVastaanottajaCombo()->SetData(IntToVarRaw(2));
  F->PaivitaKontrollit();
  EXPECT_EQ(VarRawToInt(F->GetSMTPVastaanottaja()), 2);
  EXPECT_TRUE(F->Kirjoittimelle->Enabled());
}

TEST_F(TulostusFormSMTPTest, AnEmptyRecipientFieldAsksThePrintoutForRecipients) {
  int kysytty = 0;
  TObject* lahettaja = nullptr;
  F->OnSMTPValListaClick = [&](TObject* s) {
    ++kysytty;
    lahettaja = s;
  };
  F->CreateSMTPTab(SMTPPdf);
  Tab(SMTPPdf);
  // No recipients were set, so the field is empty and the call is passed on to the handler, with
  // the combo as sender.
  F->SMTPVastaanottajaValitse(F->SMTPVastaanottajaCombo());
  EXPECT_EQ(kysytty, 1);
  EXPECT_EQ(lahettaja, F->SMTPVastaanottajaCombo());
  F->UpdateSMTPVastaanottajatCombo({{3, QStringLiteral("Huoltajat")}});
  F->SMTPVastaanottajaValitse(F->SMTPVastaanottajaCombo());
  EXPECT_EQ(kysytty, 1) << "a filled field asks nothing";
  F->SMTPVastaanottajaButton()->Click();
  // The recipient list is filled by now, so the button differs from the field in asking regardless
  // of it.
  EXPECT_EQ(kysytty, 2) << "the button always asks";
  F->SMTPValitseListaMenu()->Click();
  EXPECT_EQ(kysytty, 3);
  EXPECT_EQ(lahettaja, F->SMTPValitseListaMenu());
}

TEST_F(TulostusFormSMTPTest, RenderedEmailTabLaysTheFieldsOut) {
  F->SetSMTPVastaanottajat({{12, QStringLiteral("Huoltajan sähköposti")}});
  F->SetSMTPLahettaja(QStringLiteral("\"Koulu\" <koulu@example.fi>"));
  F->CreateSMTPTab(SMTPPdf);
  TBitmap kuva;
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm&) {
    // The tab is changed and painted inside the modal showing, when the form has its final layout.
    Tab(SMTPPdf);
    F->PaintTo(kuva);
    return static_cast<int>(mrCancel);
  });
  F->ShowModal();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  if (!qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR"))
    kuva.SaveToFile(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("tulostusform_smtp.png")));
  // The picture is as wide as the client area, so client coordinates serve as pixel coordinates
  // below.
  ASSERT_EQ(kuva.Width(), F->ClientWidth());
  const int g = F->SMTPGrp->Width();
  const TRect s = F->SMTPLahettajaEdit()->BoundsRect();
  const TRect v = F->SMTPVastaanottajaCombo()->BoundsRect();
  const TRect b = F->SMTPVastaanottajaButton()->BoundsRect();
  const TRect o = F->SMTPOtsikkoEdit()->BoundsRect();
  const TRect m = F->SMTPViestiMemo()->BoundsRect();
  EXPECT_EQ(s.Left, 8);
  EXPECT_EQ(s.Top, 16);
  EXPECT_EQ(s.Right - s.Left, g - 16);
  EXPECT_EQ(v.Top, s.Bottom + 2);
  // The 32 left free holds a gap of 2 and the button of 30. In a group 300 wide the combo is 252;
  // starting at 8 it ends at 260, and the button runs from 262 to 292, 8 from the edge like the
  // sender field.
  EXPECT_EQ(v.Right - v.Left, g - 16 - 32);
  EXPECT_EQ(b.Left, v.Right + 2);
  EXPECT_EQ(b.Bottom, v.Bottom);
  EXPECT_EQ(b.Right - b.Left, 30);
  EXPECT_EQ(o.Top, v.Bottom + 2);
  EXPECT_EQ(m.Top, o.Bottom + 2);
  // The memo takes the height that is left, down to the same margin of 8.
  EXPECT_EQ(m.Bottom, F->SMTPGrp->Height() - 8);
  EXPECT_LE(F->SMTPGrp->Left() + g, F->TulostusTapaTab->Width());
  // The group lies on the window: a pixel inside the memo is not the
  // window's background colour everywhere along the memo's middle row.
  const TPoint p = F->SMTPGrp->ClientToScreen(TPoint{m.Left + 2, (m.Top + m.Bottom) / 2});
  // The memo's bounds are relative to the group and the picture to the form, so the point goes by
  // way of the screen.
  const TPoint q = F->ScreenToClient(p);
  // These stop the test before a pixel outside the picture is read.
  ASSERT_LT(q.X, kuva.Width());
  ASSERT_LT(q.Y, kuva.Height());
  EXPECT_NE(kuva.Canvas()->Pixels(q.X, q.Y), kuva.Canvas()->Pixels(2, 2)) << "the memo is painted";
}

}  // namespace
