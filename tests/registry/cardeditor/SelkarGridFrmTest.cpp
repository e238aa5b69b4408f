// The multi-card grid's window: closing with unsaved changes, the filter
// panel kept in the user's setting, the help bubble of the focused column,
// the pattern edits, and the window rendered as a user sees it.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/SpeechBubbleCtrl.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/SelkarGridTestSupport.h"

using namespace selkargridtest;
using namespace customgridctrl;

namespace {

class SelkarGridFrmTest : public TSelkarGridFixture {
 protected:
  bool Sulkeutuu() {
    bool voi = true;
    Frm->FormCloseQuery(Frm, voi);
    return voi;
  }
};

TEST_F(SelkarGridFrmTest, ClosingWithChangesAsksWhetherToSave) {
  TViestiListaKaappaus listat;
  Avaa(Kortit(5, 10));
  EXPECT_TRUE(Sulkeutuu()) << "nothing changed: no question";

  Kirjoita(7, 4, QStringLiteral("Tuija"));
  Script.ExpectMessage(QStringLiteral("Tallennetaanko rekisterikortteihin tehdyt muutokset?"), IDCANCEL);
  EXPECT_FALSE(Sulkeutuu());
  EXPECT_TRUE(G()->IsMuuttunut());

  // Yes with a card the server refuses keeps the window open.
  Tallennus().Lock(QStringLiteral("OppHenk"), 7, QStringLiteral("toinen"));
  Script.ExpectMessage(QStringLiteral("Tallennetaanko rekisterikortteihin tehdyt muutokset?"), IDYES);
  EXPECT_FALSE(Sulkeutuu());
  EXPECT_EQ(listat.Listoja, 1);
  EXPECT_TRUE(G()->IsMuuttunut());

  Script.ExpectMessage(QStringLiteral("Tallennetaanko?"), IDNO);
  FServer.ClearRequests();
  EXPECT_TRUE(Sulkeutuu());
  EXPECT_TRUE(FServer.RequestsFor("SAVM").size() <= 1u) << "at most the user's settings";
  EXPECT_EQ(Kentta(7, 4), QByteArray("Topi"));
  EXPECT_FALSE(Frm->IsMuuttunut());
}

TEST_F(SelkarGridFrmTest, TheFilterPanelOpensAgainForAUserWhoLeftItOpen) {
  Avaa(Kortit(5, 10));
  EXPECT_FALSE(Frm->RajausPnl->Visible());
  EXPECT_TRUE(Frm->NaytaMnu->Visible());
  const int gridTop = Frm->GridPnl->Top();
  Frm->RajauspaneeliMnu->Click();
  EXPECT_TRUE(Frm->RajauspaneeliMnu->Checked());
  EXPECT_TRUE(Frm->RajausPnl->Visible());
  EXPECT_EQ(Frm->GridPnl->Top(), gridTop + Frm->RajausPnl->Height());
  ASSERT_TRUE(Sulkeutuu());
  delete Frm;
  Frm = nullptr;

  // The setting comes back from the server with the user's card.
  FTalk->Oikeudet()->ReadOikeudet();
  EXPECT_EQ(FTalk->Oikeudet()->AsetusText(TSelkarGridFrm::RajausAsetus, true), QStringLiteral("1"));
  Frm = new TSelkarGridFrm(nullptr);
  Avaa(Kortit(5, 10));
  EXPECT_TRUE(Frm->RajausPnl->Visible());
  EXPECT_TRUE(Frm->RajauspaneeliMnu->Checked());
  Frm->RajauspaneeliMnu->Click();
  EXPECT_FALSE(Frm->RajausPnl->Visible());
  EXPECT_EQ(Frm->GridPnl->Top(), gridTop);
  ASSERT_TRUE(Sulkeutuu());
  FTalk->Oikeudet()->ReadOikeudet();
  EXPECT_EQ(FTalk->Oikeudet()->AsetusText(TSelkarGridFrm::RajausAsetus, true), QStringLiteral("0"));
}

TEST_F(SelkarGridFrmTest, TheFilterPanelsPatternsApplyOnEnterWithoutMovingTheFocus) {
  Avaa(Kortit(5, 16));
  Frm->RajauspaneeliMnu->Click();
  EXPECT_FALSE(Frm->NaytaEdit->Enabled());
  ASSERT_GE(Frm->SarakeCbo->Items()->Count(), 3);
  EXPECT_EQ(Frm->SarakeCbo->Items()->Strings(0), QStringLiteral("Luettelo"));
  const int kutsumanimi = Frm->SarakeCbo->Items()->IndexOf(QStringLiteral("Kutsumanimi"));
  ASSERT_GE(kutsumanimi, 0);
  Frm->SarakeCbo->SetItemIndex(kutsumanimi);
  Frm->FilterComboChange(Frm->SarakeCbo);
  EXPECT_TRUE(Frm->NaytaEdit->Enabled());
  Frm->NaytaEdit->SetFocus();
  Frm->NaytaEdit->SetText(QStringLiteral("leo,sofia"));
  QChar k = u'\r';
  Frm->FilterEditKeyPress(Frm->NaytaEdit, k);
  EXPECT_EQ(k, QChar()) << "Enter is swallowed";
  EXPECT_EQ(G()->FilterSarake(), Sarake(4));
  EXPECT_EQ(G()->Oliot()->Count(), 2);
  EXPECT_EQ(Frm->ActiveControl(), Frm->NaytaEdit);
  // Choosing the list entry again empties the patterns and shows all.
  Frm->SarakeCbo->SetItemIndex(0);
  Frm->FilterComboChange(Frm->SarakeCbo);
  EXPECT_EQ(G()->Oliot()->Count(), 12);
  EXPECT_TRUE(Frm->NaytaEdit->GetText().isEmpty());
}

TEST_F(SelkarGridFrmTest, TheHelpBubbleFollowsTheFocusedColumn) {
  Avaa(Kortit(5, 8));
  EXPECT_FALSE(Frm->OhjePnl->Visible());
  const int taysi = Frm->GridPnl->Height();
  G()->StartEdit(Sarake(2), 0);
  ASSERT_TRUE(Frm->TooltipCtrl());
  EXPECT_TRUE(Frm->OhjePnl->Visible());
  EXPECT_EQ(Frm->TooltipCtrl()->Text(), QStringLiteral("Sukunimi niin kuin se on väestörekisterissä."));
  EXPECT_EQ(Frm->GridPnl->Top() + Frm->GridPnl->Height(), Frm->OhjePnl->Top());
  EXPECT_EQ(Frm->OhjePnl->Top() + Frm->OhjePnl->Height(), Frm->SaveAndExitBtn->Top() - 6);
  EXPECT_LT(Frm->GridPnl->Height(), taysi);
  G()->StopEdit(nullptr);
  G()->StartEdit(Sarake(3), 0);
  EXPECT_FALSE(Frm->OhjePnl->Visible());
  EXPECT_EQ(Frm->GridPnl->Height(), taysi);
  G()->StopEdit(nullptr);
}

// The window as the user sees it: the frozen name column, a changed
// (yellow) and a required empty (light red) cell, the filter panel and the
// help bubble; kept as a PNG and checked at chosen pixels.
TEST_F(SelkarGridFrmTest, RendersTheWindowWithItsColoursAndPanels) {
  Avaa(Kortit(5, 16));
  Frm->RajauspaneeliMnu->Click();
  Kirjoita(6, 3, QStringLiteral("Liisa"));
  Kirjoita(8, 2, QString());
  G()->StartEdit(Sarake(2), RiviNro(5));
  G()->StopEdit(nullptr);
  G()->UpdateScroll(G()->Sarake(0));
  Application->ProcessMessages();
  QImage kuva = Frm->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("selkargridfrm.png"))));
  EXPECT_EQ(kuva.width(), 800);

  const TPoint g0 = G()->ClientToScreen(TPoint(0, 0));
  const TPoint f0 = Frm->ClientToScreen(TPoint(0, 0));
  const int gx = g0.X - f0.X;
  const int gy = g0.Y - f0.Y + (kuva.height() - Frm->ClientHeight());
  auto solu = [&](int32_t Kortti, int32_t Kentta) {
    TCustomSarake* s = Sarake(Kentta);
    const int x = gx + s->Left() - G()->ScrollPlus() + s->Width() - 8;
    const int y = gy + G()->PiirtoRect().Top + (RiviNro(Kortti) - G()->HissiPlus()) * G()->Rivikorkeus() + 4;
    return kuva.pixel(x, y) & 0xFFFFFF;
  };
  EXPECT_EQ(solu(6, 3), Rgb(clYellow));
  EXPECT_EQ(solu(8, 2), Rgb(TSelkarGridCtrl::PuuttuvaVari));
  EXPECT_EQ(solu(9, 3), 0xFFFFFFu);
  // The filter panel is white across the top; the help bubble lies just
  // above the buttons.
  const int menu = kuva.height() - Frm->ClientHeight();
  EXPECT_EQ(kuva.pixel(790, menu + 3) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(Frm->OhjePnl->Visible());
  EXPECT_EQ(Frm->OhjePnl->Top() + Frm->OhjePnl->Height(), Frm->SaveAndExitBtn->Top() - 6);
  EXPECT_EQ(Frm->GridPnl->Top(), Frm->RajausPnl->Height());
  // Frozen: scrolled to the right, the name column stays at the left edge.
  G()->UpdateScroll(Sarake(1046));
  Application->ProcessMessages();
  EXPECT_GT(G()->ScrollPlus(), 0);
  QImage oikealla = Frm->Widget()->grab().toImage();
  ASSERT_TRUE(oikealla.save(testsupport::RenderPath(QStringLiteral("selkargridfrm_oikealla.png"))));
  const int y = gy + G()->PiirtoRect().Top + (RiviNro(6) - G()->HissiPlus()) * G()->Rivikorkeus() + 4;
  int tummia = 0;
  for (int x = gx + 4; x < gx + 190; ++x) tummia += qGray(oikealla.pixel(x, y + 4)) < 128;
  EXPECT_GT(tummia, 5) << "the name is still drawn in the frozen column";
}

TEST_F(SelkarGridFrmTest, RendersTheRightsGrid) {
  TOikeusKentat kentat = {{2, QStringLiteral("Sukunimi"), QByteArray("\x01\x00", 2), QByteArray()},
                          {3, QStringLiteral("Etunimet"), QByteArray(), QByteArray("\x01\x00", 2)}};
  Frm->SetKanta(Kanta);
  Frm->SetRyhmat({{1, QStringLiteral("Opettajat")}, {3, QStringLiteral("Pääkäyttäjät")}});
  Frm->SetOikeusKentat(&kentat);
  // The filter panel belongs to card mode only, whatever the setting says.
  FTalk->Oikeudet()->Asetukset()->SetAsetus(TSelkarGridFrm::RajausAsetus, "1", true);
  Frm->Show();
  Application->ProcessMessages();
  EXPECT_FALSE(Frm->RajausPnl->Visible());
  EXPECT_FALSE(Frm->NaytaMnu->Visible());
  QImage kuva = Frm->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("selkargrid_oikeudet.png"))));
  EXPECT_EQ(Sarake(1)->Text(G()->Rivi(2)), QStringLiteral("r"));
  EXPECT_EQ(Sarake(3)->Text(G()->Rivi(3)), QStringLiteral("F"));
  EXPECT_TRUE(Frm->OhjePnl->Visible());
  delete Frm;
  Frm = nullptr;
}

}  // namespace
