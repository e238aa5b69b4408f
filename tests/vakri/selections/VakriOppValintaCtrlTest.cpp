// The choice view and the student's choice panel: layout of period and chain
// boxes, wrapping and cutting of items, collapsing, the mouse, the painted
// picture, and how the panel fills and colours the items from the query.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/CliGfxUtils.h"
#include "controls/QuorScrollbar.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/selections/VakriOppValintaCtrl.h"
#include "vakri/trays/TarjotinPintaKoulu.h"
#include "vakri/views/VakriVarit.h"
#include "support/KayttajanSyote.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"

namespace {

// ===========================================================================
// The choice view
// ===========================================================================

class ValintaCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The colours are loaded first because the expected values are read from the same VakriVarit()
    // as the view's.
    LataaVarit(nullptr, true);
    Ctrl = std::make_unique<TValintaCtrl>();
    Ctrl->SetKoulu(S.K);
    // The expected coordinates follow from this width: 400 less 20 for the scroll bar leaves 380
    // for the content.
    Ctrl->SetBounds(0, 0, 400, 300);
  }
  // One item per bar, in the given order, then the layout.
  void Tayta(std::initializer_list<TPalkki*> Palkit) {
    // GetItem() is asked for consecutive indexes, and Clear(n) then drops the items past the new
    // count, so a shorter list leaves nothing from an earlier fill. The layout comes last because
    // it reads the final items.
    int n = 0;
    for (TPalkki* p : Palkit) {
      TValintaItem* i = Ctrl->GetItem(n++);
      i->SetPalkki(p);
      i->SetVvt(p->Vvt());
    }
    Ctrl->Clear(n);
    Ctrl->RearrangeItems();
  }
  // Finds the item by its bar rather than by index; a bar without an item gives null.
  TValintaItem* ItemOf(const TPalkki* p) const {
    for (int i = 0; i < Ctrl->ItemCount(); ++i)
      if (Ctrl->Item(i)->Palkki() == p) return Ctrl->Item(i);
    return nullptr;
  }
  // A chain of its own for one new group, outside any tray.
  TPalkki* Vapaa(const QString& Nimi, TJakso* Jakso) {
    // A null period makes the bar unperiodised. The pending model changes are handled before the
    // bar is given to the view.
    TPalkki* p = S.Ketju({S.Ryhma(Nimi)}, SkMurto(2), Jakso);
    S.K->HandleChanges();
    return p;
  }
  // The item area's right edge.
  int R() const { return Ctrl->Width() - 20 - 12; }

  // Declared before the view so that it is destroyed after it; the view refers to this school and
  // its bars.
  TarjotinPintaKoulu S;
  std::unique_ptr<TValintaCtrl> Ctrl;
};

TEST_F(ValintaCtrlTest, AnEmptyListFreesEveryBoxAndLaysOutToHeightFive) {
  // Starts with one period and one chain so that the empty fill below has boxes to free.
  Tayta({Vapaa(QStringLiteral("A.1"), S.J1)});
  ASSERT_EQ(Ctrl->JaksoBoxCount(), 1);
  // Hidden on purpose, so that the visibility seen after the layout must come from the layout
  // itself.
  Ctrl->Hide();
  Tayta({});
  EXPECT_TRUE(Ctrl->Visible()) << "a layout shows the view";
  EXPECT_EQ(Ctrl->ItemCount(), 0);
  EXPECT_EQ(Ctrl->JaksoBoxCount(), 0);
  EXPECT_EQ(Ctrl->KetjuBoxCount(), 0);
  EXPECT_EQ(Ctrl->TarjHeight, 5);
  EXPECT_EQ(Ctrl->TarjWidth, 380);
}

TEST_F(ValintaCtrlTest, UnperiodisedBarsShareOneBoxAndAReturningPeriodOpensAnother) {
  TPalkki* a = Vapaa(QStringLiteral("A.1"), nullptr);
  TPalkki* b = Vapaa(QStringLiteral("B.1"), nullptr);
  TPalkki* c = Vapaa(QStringLiteral("C.1"), S.J1);
  TPalkki* d = Vapaa(QStringLiteral("D.1"), nullptr);
  // A period box spans neighbouring items only: none, none, J1, none gives three boxes, with the
  // first two bars sharing one. Each bar is a chain of its own, hence four chain boxes.
  Tayta({a, b, c, d});
  ASSERT_EQ(Ctrl->JaksoBoxCount(), 3);
  ASSERT_EQ(Ctrl->KetjuBoxCount(), 4);
  EXPECT_EQ(Ctrl->JaksoBox(0)->Caption(), QStringLiteral("Jakso: Jaksottamatta"));
  EXPECT_EQ(Ctrl->JaksoBox(0)->Jakso(), nullptr);
  // Without a period object the box is keyed by its caption text, while a real period brings its
  // own key.
  EXPECT_EQ(Ctrl->JaksoBox(0)->CrcBuf(), StrToRaw(QStringLiteral("Jaksottamatta")));
  EXPECT_EQ(Ctrl->JaksoBox(1)->Caption(), QStringLiteral("Jakso: 1"));
  EXPECT_EQ(Ctrl->JaksoBox(1)->CrcBuf(), S.J1->CrcBuf());
  EXPECT_EQ(Ctrl->JaksoBox(2)->Caption(), QStringLiteral("Jakso: Jaksottamatta"));

  // Geometry of the first period: box at 5, its caption 17 + 4 + 1 down the
  // chain box without a caption (a one-pixel strip, grey body), the item
  // under that strip and its margin.
  TJaksoBox* j = Ctrl->JaksoBox(0);
  EXPECT_EQ(j->GetRect().Left, 5);
  EXPECT_EQ(j->Top, 5);
  // 370: the content width of 380 less a margin of 5 on both sides.
  EXPECT_EQ(j->Width, 400 - 20 - 10);
  TTarjotinKetjuBox* k = Ctrl->KetjuBox(0);
  EXPECT_EQ(k->Caption(), QString());
  EXPECT_EQ(k->CaptionHeight, 1);
  EXPECT_EQ(k->BackColor, RGB(238, 237, 239));
  EXPECT_EQ(k->LineColor, clSilver);
  EXPECT_EQ(k->OrigPalkki(), a);
  EXPECT_EQ(k->Left, 10);
  EXPECT_EQ(k->Top, 5 + 17 + 4 + 1);
  // The chain box is inset by a further 5 on each side, so it is 360 wide and starts at 10; the
  // item starts 2 inside that.
  EXPECT_EQ(k->Width, 400 - 20 - 20);
  TValintaItem* ia = ItemOf(a);
  EXPECT_EQ(ia->Left, 12);
  EXPECT_EQ(ia->Top, k->Top + 2);
  // The chain box ends 2 below its item, so its height follows the item's.
  EXPECT_EQ(k->Height, ia->Top + ia->Height + 2 - k->Top);
  // The next chain 3 below, the period closes 2 below its last chain.
  TTarjotinKetjuBox* k2 = Ctrl->KetjuBox(1);
  EXPECT_EQ(k2->Top, k->Top + k->Height + 3);
  // The next chain position, 3 below the last chain, plus 2 more for the period's own edge.
  EXPECT_EQ(j->Height, k2->Top + k2->Height + 3 - j->Top + 2);
  // The following period starts 8 below this box's bottom edge.
  EXPECT_EQ(Ctrl->JaksoBox(1)->Top, j->Top + j->Height - 2 + 10);
}

TEST_F(ValintaCtrlTest, TrayChainsGetTheirCaptionAndItemsWrapOrAreCut) {
  // With table mode off the items keep their own widths, which makes the wrapping depend on the
  // texts.
  Ctrl->SetNaytaTaulukko(false);
  std::vector<TRyhma*> g;
  for (int i = 0; i < 8; ++i) g.push_back(S.Ryhma(QStringLiteral("RYHMA%1").arg(i)));
  TPalkki* k1 = S.Lisaa({g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7]}, 2, QStringLiteral("1"));
  TPalkki* pitka = Vapaa(QStringLiteral("Hyvin pitkä ryhmän nimi joka ei mahdu yhdelle riville lainkaan vaikka kuinka "
                                        "yrittäisi mahtua"),
                         S.J1);
  std::vector<TPalkki*> palkit;
  // Walks the chain from its first bar through KetjuNext, so the items come in chain order and
  // share one chain box.
  for (TPalkki* p = k1; p; p = p->KetjuNext) palkit.push_back(p);
  int n = 0;
  for (TPalkki* p : palkit) {
    Ctrl->GetItem(n)->SetPalkki(p);
    Ctrl->GetItem(n++)->SetVvt(SkMurto(2));
  }
  // Added last and outside the tray, so it forms the second chain box; its text is far wider than
  // the view.
  Ctrl->GetItem(n++)->SetPalkki(pitka);
  Ctrl->Clear(n);
  Ctrl->RearrangeItems();

  ASSERT_EQ(Ctrl->JaksoBoxCount(), 1);
  ASSERT_EQ(Ctrl->KetjuBoxCount(), 2);
  TTarjotinKetjuBox* b = Ctrl->KetjuBox(0);
  EXPECT_TRUE(b->Caption().startsWith(QStringLiteral("1: Palkki 1  (Syksyn tarjotin, "))) << b->Caption().toStdString();
  EXPECT_EQ(b->CaptionHeight, 15);
  EXPECT_EQ(b->BackColor, clWhite);
  EXPECT_EQ(b->ActiveCaptionColor, VakriVarit().clTarjotinKetjuTausta);
  // Items flow 1 apart from 12 and start a new row only when they pass R.
  int rivit = 1;
  // Each item is compared with the one before it: either it stands beside it on the same row, or
  // it opens a new row at the left margin.
  for (size_t i = 0; i < palkit.size(); ++i) {
    TValintaItem* it = ItemOf(palkit[i]);
    SCOPED_TRACE(i);
    EXPECT_LE(it->Right(), R());
    if (i == 0) {
      EXPECT_EQ(it->Left, 12);
      continue;
    }
    TValintaItem* ed = ItemOf(palkit[i - 1]);
    if (it->Top == ed->Top) {
      EXPECT_EQ(it->Left, ed->Right() + 1);
    } else {
      ++rivit;
      EXPECT_EQ(it->Left, 12);
      EXPECT_EQ(it->Top, ed->Top + ed->Height + 1);
      // A wrap is right only when the item would have ended past R(), which is 400 - 20 - 12 =
      // 368.
      EXPECT_GT(ed->Right() + 1 + it->Width, R()) << "wrapped although it fitted";
    }
  }
  // Makes sure the wrapping branch above was really taken.
  EXPECT_GE(rivit, 2);
  TValintaItem* ip = ItemOf(pitka);
  EXPECT_EQ(ip->Left, 12);
  // From 12 to the right edge at 368 leaves 356 pixels.
  EXPECT_EQ(ip->Width, R() - 12) << "cut to the item area";
}

TEST_F(ValintaCtrlTest, TableModeGivesEveryItemTheWidestWidthUpToTheCap) {
  TPalkki* a = Vapaa(QStringLiteral("A"), S.J1);
  TPalkki* b = Vapaa(QStringLiteral("Pidempi nimi B"), S.J1);
  Tayta({a, b});
  EXPECT_EQ(ItemOf(a)->Width, ItemOf(b)->Width);
  // The width the longer caption asks for, kept to compare with after the cap and table mode are
  // gone.
  const int leveys = ItemOf(b)->Width;
  // The cap is followed by a new layout before the widths are read again.
  Ctrl->SetMaxItemLeveys(40);
  Ctrl->RearrangeItems();
  EXPECT_EQ(ItemOf(a)->Width, 40);
  EXPECT_EQ(ItemOf(b)->Width, 40);
  Ctrl->SetNaytaTaulukko(false);
  Ctrl->RearrangeItems();
  // Outside table mode the cap of 40 no longer holds: each item returns to the width of its own
  // caption.
  EXPECT_EQ(ItemOf(b)->Width, leveys);
  EXPECT_LT(ItemOf(a)->Width, leveys);
}

TEST_F(ValintaCtrlTest, ItemCaptionsFollowTheDisplaySwitches) {
  // Three students are put in the group, which is where the "3" of the third caption comes from.
  TRyhma* g = S.Ryhma(QStringLiteral("MAA1.1"), nullptr, {0, 1, 2});
  TPalkki* p = S.Ketju({g}, SkMurto(2), S.J1);
  p->AddResurssi(S.Ope[0]);
  S.K->HandleChanges();
  TValintaItem* i = Ctrl->GetItem(0);
  i->SetPalkki(p);
  EXPECT_EQ(i->Caption1()->Text, p->SingleCaption());
  EXPECT_EQ(i->Caption2()->Text, S.Ope[0]->LyhCaption());
  EXPECT_EQ(i->Caption3()->Text, QStringLiteral("3"));
  EXPECT_EQ(i->PalkkiCrcBuf(), p->CrcBuf());
  Ctrl->SetNaytaOpe(false);
  Ctrl->SetNaytaRyhmaKoko(false);
  // The same bar is set again after each change of switches, so that the captions are made under
  // the new settings.
  i->SetPalkki(p);
  EXPECT_EQ(i->Caption2()->Text, QString());
  EXPECT_EQ(i->Caption3()->Text, QString());
  Ctrl->SetNaytaLk(true);
  i->SetPalkki(p);
  EXPECT_EQ(i->Caption2()->Text, QStringLiteral("7A")) << "the classes when teachers are not shown";
  // Measured unlocked, so the lock's share shows as a plain difference of 10.
  const int auki = i->CaptionWidth();
  i->SetLukittu(true);
  EXPECT_EQ(i->CaptionWidth(), auki + 10) << "room for the lock icon";
}

TEST_F(ValintaCtrlTest, ItemColoursByStateLimitsAndLock) {
  TValintaItem* i = Ctrl->GetItem(0);
  struct Tapaus {
    TVakriValintaState Valinta;
    bool Min, Max, Lukittu, Opintojakso;
    TColor Tausta, Kehys, Teksti;
  };
  // The rows show which state wins. A choice fills the item in its own colour whatever the limits
  // say; without a choice the minimum beats the maximum. A lock darkens the fill to 85 % and greys
  // the frame, and the last row replaces the black frame with a 93 % shade of the fill.
  const Tapaus tapaukset[] = {
      {vsEiValintaa, false, false, false, false, VakriVarit().clTarjotinPalkkiTausta, clBlack, clBlack},
      {vsRyhmaValinta, true, true, false, false, VakriVarit().clRyhValinta, clBlack, clWhite},
      {vsKurssiValinta, true, false, false, false, VakriVarit().clRyhSijoittamatonValinta, clBlack, clBlack},
      {vsEiValintaa, true, true, false, false, VakriVarit().clTarjotinRyhmaMin, clBlack, clBlack},
      {vsEiValintaa, false, true, false, false, VakriVarit().clTarjotinRyhmaMax, clBlack, clBlack},
      {vsEiValintaa, false, false, true, false, ScaleColor(VakriVarit().clTarjotinPalkkiTausta, 85), RGB(128, 128, 128), clBlack},
      {vsRyhmaValinta, false, false, false, true, VakriVarit().clRyhValinta, ScaleColor(VakriVarit().clRyhValinta, 93), clWhite},
  };
  // One item serves every row, so all five properties are set each time and nothing carries over.
  // The trace number is the row's index in the table.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(static_cast<int>(&t - tapaukset));
    i->SetValinta(t.Valinta);
    i->SetRyhmaMin(t.Min);
    i->SetRyhmaMax(t.Max);
    i->SetLukittu(t.Lukittu);
    i->SetOpintojakso(t.Opintojakso);
    TColor kyna = 0, tausta = 0, teksti = 0;
    i->GetPaintColors(kyna, tausta, teksti);
    EXPECT_EQ(tausta, t.Tausta);
    EXPECT_EQ(kyna, t.Kehys);
    EXPECT_EQ(teksti, t.Teksti);
  }
}

TEST_F(ValintaCtrlTest, CollapsingAPeriodKeepsItsStripAndADoubleClickOnTheStripOpensIt) {
  TPalkki* a = Vapaa(QStringLiteral("A.1"), S.J1);
  TPalkki* b = Vapaa(QStringLiteral("B.1"), S.J2);
  Tayta({a, b});
  TJaksoBox* j1 = Ctrl->JaksoBox(0);
  // The period is named by its box; a null box, used further down, stands for every period.
  Ctrl->HideJaksoBox(j1, true);
  EXPECT_TRUE(Ctrl->IsHiddenJaksoBox(j1));
  EXPECT_FALSE(Ctrl->IsHiddenJaksoBox(nullptr));
  EXPECT_FALSE(ItemOf(a)->Visible());
  EXPECT_TRUE(ItemOf(b)->Visible());
  // The collapsed period keeps its box at height 0, so box indexes stay the same while its chains
  // and items go away.
  EXPECT_EQ(Ctrl->JaksoBox(0)->Height, 0);
  ASSERT_EQ(Ctrl->KetjuBoxCount(), 1) << "the collapsed period's chains are gone";
  // The collapsed strip still takes room: 5 + 17 + 4 + 1 + 10 puts the next period at 37.
  EXPECT_EQ(Ctrl->JaksoBox(1)->Top, 5 + 17 + 4 + 1 + 10);

  // Below the strip nothing happens; on the strip the period opens.
  Ctrl->JaksoBox(0)->Height = 40;  // a press needs a box under it
  // The strip covers 17 pixels from the box's top at 5, so y = 25 is below it and y = 10 is on it.
  SendDblClick(Ctrl.get(), 50, 5 + 20);
  EXPECT_TRUE(Ctrl->IsHiddenJaksoBox(Ctrl->JaksoBox(0)));
  SendDblClick(Ctrl.get(), 50, 5 + 5);
  EXPECT_FALSE(Ctrl->IsHiddenJaksoBox(Ctrl->JaksoBox(0)));
  EXPECT_TRUE(ItemOf(a)->Visible());

  // With null the remaining periods are collapsed in one call, and no chain box is left.
  Ctrl->HideJaksoBox(nullptr, true);
  EXPECT_TRUE(Ctrl->IsHiddenJaksoBox(nullptr));
  EXPECT_EQ(Ctrl->KetjuBoxCount(), 0);
}

// "All collapsed" means the periods shown now: keys of periods collapsed
// for an earlier student neither make an open period count as collapsed
// nor keep the shown ones from counting.
TEST_F(ValintaCtrlTest, AllCollapsedCountsOnlyThePeriodsShown) {
  TPalkki* a = Vapaa(QStringLiteral("A.1"), S.J1);
  TPalkki* b = Vapaa(QStringLiteral("B.1"), S.J2);
  TPalkki* c = Vapaa(QStringLiteral("C.1"), nullptr);
  Tayta({a, b});
  ASSERT_EQ(Ctrl->JaksoBoxCount(), 2);
  // Collapses by the mouse as a user would; 5 below the box's top is within the caption strip.
  SendDblClick(Ctrl.get(), 50, Ctrl->JaksoBox(0)->Top + 5);
  ASSERT_TRUE(Ctrl->IsHiddenJaksoBox(Ctrl->JaksoBox(0)));
  // One of the two periods is still open, so the answer for all is no.
  EXPECT_FALSE(Ctrl->IsHiddenJaksoBox(nullptr));
  // Another student with one open period.
  Tayta({c});
  // The key of the first period is still remembered as collapsed, but it must not be taken for
  // this unperiodised box.
  ASSERT_EQ(Ctrl->JaksoBoxCount(), 1);
  ASSERT_FALSE(Ctrl->IsHiddenJaksoBox(Ctrl->JaksoBox(0)));
  EXPECT_FALSE(Ctrl->IsHiddenJaksoBox(nullptr));
  // Collapsed too: every shown period is, whatever else the list holds.
  Tayta({a, b});
  // The first period is still collapsed from before, so the second one's position is read from the
  // current layout. After this press both keys are in the collapsed list.
  SendDblClick(Ctrl.get(), 50, Ctrl->JaksoBox(1)->Top + 5);
  Tayta({c});
  SendDblClick(Ctrl.get(), 50, Ctrl->JaksoBox(0)->Top + 5);
  // Three keys are now stored while one period is shown, so comparing the bare counts would give
  // the wrong answer.
  ASSERT_TRUE(Ctrl->IsHiddenJaksoBox(Ctrl->JaksoBox(0)));
  EXPECT_TRUE(Ctrl->IsHiddenJaksoBox(nullptr));
}

TEST_F(ValintaCtrlTest, PressesSelectItemsAndChainsAndEmptySpaceClearsTheItem) {
  TPalkki* a = Vapaa(QStringLiteral("A.1"), S.J1);
  TPalkki* b = Vapaa(QStringLiteral("B.1"), S.J1);
  Tayta({a, b});
  int valinnat = 0, klikit = 0;
  TValintaItem* popup = nullptr;
  // Selection and click are counted apart: the right button selects without a click.
  Ctrl->OnSelectItem = [&](TObject*) { ++valinnat; };
  Ctrl->OnItemClick = [&](TObject*) { ++klikit; };
  Ctrl->OnItemPopUp = [&](TValintaCtrl*, TValintaItem* I) { popup = I; };
  TValintaItem* ia = ItemOf(a);
  // Three pixels in from the corner is inside the item, clear of its frame.
  SendMouseDown(Ctrl.get(), mbLeft, {ssLeft}, ia->Left + 3, ia->Top + 3);
  EXPECT_EQ(Ctrl->SelectedItem(), ia);
  EXPECT_EQ(Ctrl->SelectedPalkki(), a);
  // A press on an item also selects the chain box and the period box around it.
  EXPECT_EQ(Ctrl->SelectedJaksoBox(), Ctrl->JaksoBox(0));
  EXPECT_EQ(Ctrl->SelectedKetjuBox(), Ctrl->KetjuBox(0));
  EXPECT_EQ(valinnat, 1);
  EXPECT_EQ(klikit, 1);
  // The list belongs to the caller and is replaced by each later call.
  std::unique_ptr<TSafeTList> e = Ctrl->GetEditoitavat();
  ASSERT_EQ(e->Count(), 1);
  EXPECT_EQ(e->Items(0), VakriItem(a));
  // The item's edge is not inside it: only the chain box is hit.
  SendMouseDown(Ctrl.get(), mbLeft, {ssLeft}, ia->Left, ia->Top + 3);
  EXPECT_EQ(Ctrl->SelectedItem(), nullptr);
  // The chain is given by its first bar, so the editable list still holds one entry though no item
  // is selected.
  EXPECT_EQ(Ctrl->SelectedKetju(), a);
  EXPECT_EQ(klikit, 2) << "a chain box click reports too";
  e = Ctrl->GetEditoitavat();
  ASSERT_EQ(e->Count(), 1);
  EXPECT_EQ(e->Items(0), VakriItem(a));

  SendMouseDown(Ctrl.get(), mbRight, {ssRight}, ItemOf(b)->Left + 3, ItemOf(b)->Top + 3);
  EXPECT_EQ(popup, ItemOf(b));
  EXPECT_EQ(klikit, 2) << "the right button does not click";

  valinnat = 0;
  // The boxes end at x = 375 and the content is far shorter than 290, so nothing is hit.
  SendMouseDown(Ctrl.get(), mbLeft, {ssLeft}, 390, 290);
  EXPECT_EQ(Ctrl->SelectedItem(), nullptr);
  EXPECT_EQ(Ctrl->SelectedKetjuBox(), nullptr);
  EXPECT_EQ(valinnat, 1) << "selecting nothing is reported too";
  EXPECT_EQ(Ctrl->GetEditoitavat()->Count(), 0);
}

TEST_F(ValintaCtrlTest, TheScrollBarFollowsTheContentAndTheWheelMovesIt) {
  std::vector<TPalkki*> palkit;
  for (int i = 0; i < 30; ++i) palkit.push_back(Vapaa(QStringLiteral("R%1").arg(i), S.J1));
  // Thirty bars cannot fit in a height of 100, so there is something to scroll.
  Ctrl->SetBounds(0, 0, 400, 100);
  int n = 0;
  for (TPalkki* p : palkit) Ctrl->GetItem(n++)->SetPalkki(p);
  Ctrl->Clear(n);
  Ctrl->RearrangeItems();
  // Painted before the scroll bar's position and offset are read.
  Ctrl->PaintBitmap();
  ASSERT_TRUE(Ctrl->Hissi());
  EXPECT_EQ(Ctrl->Hissi()->Left(), 400 - Ctrl->Hissi()->Width());
  EXPECT_EQ(Ctrl->HissiPlus(), 0);
  EXPECT_GT(Ctrl->TarjHeight, 100);
  EXPECT_FALSE(Ctrl->Hissi()->NoScroll());
  // One wheel notch downwards, which moves the content by 20 pixels.
  Ctrl->DoMouseWheel({}, -120, TPoint(50, 50));
  EXPECT_EQ(Ctrl->HissiPlus(), 20);
  // Hit tests count in content coordinates.
  TValintaItem* i = Ctrl->Item(3);
  // The item's own coordinates do not move with scrolling, so the point in the view is 20 higher
  // than its place in the content.
  EXPECT_EQ(Ctrl->ItemAt(i->Left + 3, i->Top + 3 - 20), i);

  // Once everything fits, the offset of 20 left by the wheel must fall back to 0; otherwise the
  // top would stay out of sight.
  Ctrl->SetBounds(0, 0, 400, 2000);
  Ctrl->PaintBitmap();
  EXPECT_TRUE(Ctrl->Hissi()->NoScroll());
  EXPECT_EQ(Ctrl->HissiPlus(), 0);
}

TEST_F(ValintaCtrlTest, AWidthChangeLaysOutAgainOnlyWhenTheWidthDiffers) {
  TPalkki* a = Vapaa(QStringLiteral("Hyvin pitkä ryhmän nimi joka ei mahdu kapeaan"), S.J1);
  Tayta({a});
  EXPECT_EQ(Ctrl->JaksoBox(0)->Width, 370);
  // Only the height changes here, so the widths of the boxes must stay as they were.
  Ctrl->SetBounds(0, 0, 400, 200);
  EXPECT_EQ(Ctrl->JaksoBox(0)->Width, 370);
  Ctrl->SetBounds(0, 0, 200, 200);
  EXPECT_EQ(Ctrl->JaksoBox(0)->Width, 170);
  // 156: the right edge moves to 200 - 20 - 12 = 168 and the item still starts at 12. The long
  // caption is cut to fit.
  EXPECT_EQ(ItemOf(a)->Width, 200 - 20 - 12 - 12);
}

TEST_F(ValintaCtrlTest, ThePaintedPictureShowsBoxesAndItemColours) {
  TRyhma* g = S.Ryhma(QStringLiteral("MAA1.1"), nullptr, {0, 1, 2});
  TPalkki* a = S.Lisaa({g, S.Ryhma(QStringLiteral("ENA2.1"))}, 2, QStringLiteral("1"));
  TPalkki* v = Vapaa(QStringLiteral("BI1.1"), S.J1);
  // Two chains with different bodies: the tray chain is white and the free one grey, so one
  // picture covers both.
  Tayta({a, a->KetjuNext, v});
  ItemOf(a)->SetValinta(vsRyhmaValinta);
  ItemOf(a->KetjuNext)->SetLukittu(true);
  TForm f(nullptr);
  f.SetBounds(0, 0, 420, 320);
  // The view is placed in a shown form before it is painted, and taken out again at the end
  // because the form is destroyed before the fixture's view.
  Ctrl->SetParent(&f);
  f.Show();
  Application->ProcessMessages();
  Ctrl->PaintBitmap();
  const QImage kuva = Ctrl->Bitmap()->ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("valintactrl.png")));
  // Turns a picture pixel into the colour type of the expected values, which keeps the channels in
  // another order than QImage.
  auto pikseli = [&](int x, int y) {
    return RGB(qRed(kuva.pixel(x, y)), qGreen(kuva.pixel(x, y)), qBlue(kuva.pixel(x, y)));
  };
  // The bitmap covers the content only; the 20 pixels of the scroll bar are not part of it.
  EXPECT_EQ(kuva.width(), 380);
  TJaksoBox* j = Ctrl->JaksoBox(0);
  // Sampled four pixels in from the right edge and three down, which is inside the caption strip.
  EXPECT_EQ(pikseli(j->Right() - 4, j->Top + 3), ColorToRGB(clActiveCaption));
  TTarjotinKetjuBox* kb = Ctrl->KetjuBox(0);
  EXPECT_EQ(pikseli(kb->Right() - 4, kb->Top + 3), ColorToRGB(VakriVarit().clTarjotinKetjuTausta));
  EXPECT_EQ(pikseli(kb->Right() - 4, kb->Top + kb->Height - 2), ColorToRGB(clWhite));
  TTarjotinKetjuBox* harmaa = Ctrl->KetjuBox(1);
  EXPECT_EQ(pikseli(harmaa->Right() - 4, harmaa->Top + harmaa->Height - 2), RGB(238, 237, 239));
  TValintaItem* ia = ItemOf(a);
  // The item's left column is its frame, and one pixel to the right the fill begins. The fill is
  // read near the bottom edge.
  EXPECT_EQ(pikseli(ia->Left, ia->Top + 2), ColorToRGB(clBlack));
  EXPECT_EQ(pikseli(ia->Left + 1, ia->Top + ia->Height - 2), ColorToRGB(VakriVarit().clRyhValinta));
  TValintaItem* il = ItemOf(a->KetjuNext);
  EXPECT_EQ(pikseli(il->Left, il->Top + 2), RGB(128, 128, 128));
  EXPECT_EQ(pikseli(il->Left + 1, il->Top + il->Height - 2), ScaleColor(VakriVarit().clTarjotinPalkkiTausta, 85));
  Ctrl->SetParent(nullptr);
}

// ===========================================================================
// The student's choice panel
// ===========================================================================

class OppilasValinnatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LataaVarit(nullptr, true);
    Hakija.SetKoulu(S.K);
    // The query engine is a global, so the earlier one is kept for TearDown.
    Vanha = SetVakriHakija(&Hakija);
    Kohteet.Add(VakriItem(S.Lk7A));
  }
  void TearDown() override {
    // The panel goes first because it releases its query through the engine of this test; only
    // then is the earlier engine put back.
    P.reset();
    SetVakriHakija(Vanha);
  }
  void Luo() {
    // Called by each test after its school is set up, since the panel reads values such as the
    // group size limits when it is made ready. The school is set before Init().
    P = std::make_unique<TOppilasValinnat>();
    P->SetKoulu(S.K);
    P->SetBounds(0, 0, 600, 400);
    P->Init();
    P->Valitsija->SetBounds(0, 0, 600, 300);
  }
  void Paivita(TOppilas* Opp) {
    // The student and the targets are handed over before the refresh, which makes its query from
    // them.
    P->SetOppilas(Opp);
    P->SetHakuKohteet(&Kohteet);
    P->Paivita();
  }
  TValintaItem* ItemOf(const TPalkki* p) const {
    for (int i = 0; i < P->Valitsija->ItemCount(); ++i)
      if (P->Valitsija->Item(i)->Palkki() == p) return P->Valitsija->Item(i);
    return nullptr;
  }
  TOppilas* Opp(int i) const { return static_cast<TOppilas*>(S.Opp[static_cast<size_t>(i)]); }

  // Members are destroyed in reverse order, so the panel goes before the targets, the engine and
  // the school it uses.
  TarjotinPintaKoulu S;
  TVakriHakija Hakija;
  TVakriHakija* Vanha = nullptr;
  TSafeTList Kohteet;
  std::unique_ptr<TOppilasValinnat> P;
};

TEST_F(OppilasValinnatTest, WithoutTargetsTheFirstRefreshShowsNothing) {
  S.Ketju({S.Ryhma(QStringLiteral("A.1"), nullptr, {0})}, SkMurto(2), S.J1);
  S.K->HandleChanges();
  Luo();
  P->SetOppilas(Opp(0));
  // Refreshed without targets on purpose: neither a query nor items may appear, although the
  // student has a suitable group.
  P->Paivita();
  EXPECT_EQ(P->Valitsija->ItemCount(), 0);
  EXPECT_EQ(P->Valitsija->Haku(), nullptr);
  // With targets the query is kept, and an equal refresh reuses it.
  Paivita(Opp(0));
  TVakriHaku* h = P->Valitsija->Haku();
  ASSERT_TRUE(h);
  EXPECT_EQ(P->Valitsija->ItemCount(), 1);
  Paivita(Opp(0));
  // The same object comes back for equal terms, and the next check makes sure the view was not
  // registered as its user twice.
  EXPECT_EQ(P->Valitsija->Haku(), h);
  EXPECT_EQ(h->Users()->Count(), 1) << "one registration of the view";
  // The engine outlives the panel here, so its list can show whether the query was let go.
  P.reset();
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0) << "released with the panel";
}

// The panel is framed by a flat line in the button-shadow colour.
TEST_F(OppilasValinnatTest, ThePanelHasAFlatBevel) {
  Luo();
  TForm f;
  f.SetBounds(0, 0, 640, 440);
  P->SetParent(&f);
  f.Show();
  TBitmap b;
  P->PaintTo(b);
  const QImage kuva = b.ToImage();
  ASSERT_GT(kuva.width(), 10);
  // This colour has red in its lowest byte while QRgb has it in the highest of the three, so the
  // channels are taken apart and put together again. The mask removes the alpha byte.
  const uint32_t c = static_cast<uint32_t>(ColorToRGB(clBtnShadow));
  const QRgb varjo = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFFu;
  // Looks at the corner and the middle of the top and left edges, so a frame drawn on one side
  // alone would fail.
  EXPECT_EQ(kuva.pixel(0, 0) & 0xFFFFFFu, varjo);
  EXPECT_EQ(kuva.pixel(kuva.width() / 2, 0) & 0xFFFFFFu, varjo);
  EXPECT_EQ(kuva.pixel(0, kuva.height() / 2) & 0xFFFFFFu, varjo);
  // The local form is destroyed before the fixture's panel, so the panel is detached first.
  P->SetParent(nullptr);
}

TEST_F(OppilasValinnatTest, TheLimitEditsTakeDigitsOnlyAndReportEnter) {
  // Set before the panel is made, since the edits take their starting texts from the school.
  S.K->SetMinRyhmaKoko(3);
  S.K->SetMaxRyhmaKoko(25);
  Luo();
  EXPECT_EQ(P->MinKoko->Text(), QStringLiteral("3"));
  EXPECT_EQ(P->MaxKoko->Text(), QStringLiteral("25"));
  int muutokset = 0;
  P->OnRyhmaKokoChanged = [&](TObject*) { ++muutokset; };
  // Holds the key sent in, the key left after the handler and the number of reports. A key of 0
  // means it was swallowed.
  struct Tapaus {
    QChar Key;
    QChar Jaa;
    int Muutokset;
  };
  // Digits and backspace (8) pass without a report, letters and the minus sign are swallowed, and
  // Enter (13) is swallowed but reports once.
  for (const Tapaus& t : {Tapaus{QLatin1Char('7'), QLatin1Char('7'), 0}, Tapaus{QChar(8), QChar(8), 0},
                          Tapaus{QLatin1Char('a'), QChar(0), 0}, Tapaus{QLatin1Char('-'), QChar(0), 0},
                          Tapaus{QChar(13), QChar(0), 1}}) {
    muutokset = 0;
    QChar k = t.Key;
    // The handler gets the key by reference, and k is read back to see what it left.
    P->MinKoko->OnKeyPress(P->MinKoko, k);
    EXPECT_EQ(k, t.Jaa);
    EXPECT_EQ(muutokset, t.Muutokset);
  }
  muutokset = 0;
  // Setting the text from code goes around the key filter, so a text that is no number can still
  // get in.
  P->MaxKoko->SetText(QStringLiteral("x"));
  EXPECT_EQ(muutokset, 1) << "every edit reports";
  EXPECT_EQ(P->MaxRyhmaKoko(), 0) << "not a number";
}

// Typed by a person: the limit edits keep the digits, Enter reports.
TEST_F(OppilasValinnatTest, TypingInALimitEditKeepsTheDigits) {
  Luo();
  P->Show();
  Application->ProcessMessages();
  int muutokset = 0;
  P->OnRyhmaKokoChanged = [&](TObject*) { ++muutokset; };
  QWidget* w = P->MinKoko->Widget();
  // The click gives the edit the focus. End and Backspace then remove its one starting character,
  // so the typed digits stand alone.
  syote::Klikkaa(P->MinKoko);
  QTest::keyClick(w, Qt::Key_End);
  QTest::keyClick(w, Qt::Key_Backspace);
  QTest::keyClicks(w, QStringLiteral("1a2-"));
  EXPECT_EQ(P->MinKoko->Text(), QStringLiteral("12"));
  EXPECT_EQ(P->MinRyhmaKoko(), 12);
  // Typing has already reported each edit, so the count starts over to isolate Enter.
  muutokset = 0;
  QTest::keyClick(P->MinKoko->Widget(), Qt::Key_Return);
  EXPECT_EQ(muutokset, 1);
}

TEST_F(OppilasValinnatTest, StatesLimitsAndTheirColours) {
  // Group sizes 4 and 2 (the student 0 in the first), a course chooser of
  // the second, and an empty group.
  TRyhma* neljan = S.Ryhma(QStringLiteral("NELJA.1"), nullptr, {0, 1, 2, 3});
  TRyhma* kahden = S.Ryhma(QStringLiteral("KAKSI.1"), nullptr, {4, 5});
  // Student 6 chose the course but belongs to none of the groups, which gives the course state in
  // the second half of the test.
  kahden->Kurssi()->Valinnat()->Add(VakriItem(Opp(6)));
  TRyhma* tyhja = S.Ryhma(QStringLiteral("TYHJA.1"));
  // Student 0 chose this course too, so the dimmed caption cannot be put down to a missing choice.
  tyhja->Kurssi()->Valinnat()->Add(VakriItem(Opp(0)));
  TPalkki* p4 = S.Ketju({neljan}, SkMurto(2), S.J1);
  TPalkki* p2 = S.Ketju({kahden}, SkMurto(2), S.J1);
  TPalkki* p0 = S.Ketju({tyhja}, SkMurto(2), S.J1);
  S.K->HandleChanges();
  Luo();
  // With a minimum of 5 the groups of 4 and 2 both fall short, while the maximum of 0 below means
  // no limit and leaves its edit white.
  P->MinKoko->SetText(QStringLiteral("5"));
  P->MaxKoko->SetText(QStringLiteral("0"));
  Paivita(Opp(0));
  EXPECT_EQ(P->MinKoko->Color(), VakriVarit().clTarjotinRyhmaMin);
  EXPECT_EQ(P->MaxKoko->Color(), clWhite);
  ASSERT_TRUE(ItemOf(p4) && ItemOf(p2) && ItemOf(p0));
  // Member of a small group: the member colour, the limit only behind line 3.
  EXPECT_EQ(ItemOf(p4)->Valinta(), vsRyhmaValinta);
  EXPECT_TRUE(ItemOf(p4)->RyhmaMin());
  EXPECT_EQ(ItemOf(p4)->FillColor(), VakriVarit().clRyhValinta);
  EXPECT_EQ(ItemOf(p4)->Caption3()->BackColor, VakriVarit().clTarjotinRyhmaMin);
  EXPECT_EQ(ItemOf(p4)->Caption3()->FontColor, clBlack);
  // No choice: the limit fills the item, line 3 plain.
  EXPECT_EQ(ItemOf(p2)->Valinta(), vsEiValintaa);
  EXPECT_EQ(ItemOf(p2)->FillColor(), VakriVarit().clTarjotinRyhmaMin);
  EXPECT_EQ(ItemOf(p2)->Caption3()->BackColor, clNone);
  // An empty group's line 1 is dimmed even when the student chose it.
  EXPECT_EQ(ItemOf(p0)->Valinta(), vsKurssiValinta);
  EXPECT_EQ(ItemOf(p0)->Caption1()->FontColor, VakriVarit().clRyhEiKohdeText);

  // The other student: course chooser of the pair; limits of 0 mark nothing.
  P->MinKoko->SetText(QString());
  // The emptied minimum counts as 0, so the pair that was below the limit of 5 is no longer marked
  // and shows its choice colour.
  Paivita(Opp(6));
  EXPECT_EQ(P->MinKoko->Color(), clWhite);
  EXPECT_EQ(ItemOf(p2)->Valinta(), vsKurssiValinta);
  EXPECT_FALSE(ItemOf(p2)->RyhmaMin());
  EXPECT_EQ(ItemOf(p2)->FillColor(), VakriVarit().clRyhSijoittamatonValinta);
  EXPECT_EQ(ItemOf(p4)->Valinta(), vsEiValintaa);
}

TEST_F(OppilasValinnatTest, PatternsPeriodAndTrayKindFilterTheChains) {
  // Student 0 belongs to all four groups, so an item can be missing only because of a filter. Two
  // chains are in the first period, one in the second and one in the tray.
  TPalkki* ma = S.Ketju({S.Ryhma(QStringLiteral("MAA1.1"), nullptr, {0})}, SkMurto(2), S.J1);
  TPalkki* mb = S.Ketju({S.Ryhma(QStringLiteral("MAB1.1"), nullptr, {0})}, SkMurto(2), S.J1);
  TPalkki* en = S.Ketju({S.Ryhma(QStringLiteral("ENA1.1"), nullptr, {0})}, SkMurto(2), S.J2);
  TPalkki* tr = S.Lisaa({S.Ryhma(QStringLiteral("FY1.1"), nullptr, {0})}, 2, QStringLiteral("1"));
  Luo();
  Paivita(Opp(0));
  EXPECT_TRUE(ItemOf(ma) && ItemOf(mb) && ItemOf(en) && ItemOf(tr));

  TSafeStringList nayta, piilota;
  // The pattern is in small letters and still finds MAA1.1 and MAB1.1, so letter case does not
  // matter.
  nayta.Add(QStringLiteral("ma*"));
  P->SetFilterit(&nayta, nullptr, false);
  Paivita(Opp(0));
  EXPECT_TRUE(ItemOf(ma) && ItemOf(mb));
  EXPECT_FALSE(ItemOf(en) || ItemOf(tr));
  EXPECT_TRUE(ItemOf(ma)->Haettava()) << "a matched caption is bold";
  // A hide pattern wins over a show pattern.
  piilota.Add(QStringLiteral("MAB*"));
  P->SetFilterit(&nayta, &piilota, false);
  Paivita(Opp(0));
  EXPECT_TRUE(ItemOf(ma));
  EXPECT_FALSE(ItemOf(mb));

  // Null lists remove both patterns, leaving the period as the only filter in the next step.
  P->SetFilterit(nullptr, nullptr, false);
  P->SetJakso(S.J2);
  Paivita(Opp(0));
  EXPECT_TRUE(ItemOf(en));
  EXPECT_FALSE(ItemOf(ma) || ItemOf(tr));

  P->SetJakso(nullptr);
  // Each box governs one kind of chain: this one hides the tray chains, and the other hides those
  // without a tray.
  P->TarjotinChk->SetChecked(false);
  Paivita(Opp(0));
  EXPECT_FALSE(ItemOf(tr));
  EXPECT_TRUE(ItemOf(ma));
  // Switched back on before the other box is cleared, so that each kind is tested alone.
  P->TarjotinChk->SetChecked(true);
  P->EiTarjotinChk->SetChecked(false);
  Paivita(Opp(0));
  EXPECT_TRUE(ItemOf(tr));
  EXPECT_FALSE(ItemOf(ma));
}

TEST_F(OppilasValinnatTest, ASchoolWithoutTraysShowsOnlyChainsWithoutATray) {
  TPalkki* ma = S.Ketju({S.Ryhma(QStringLiteral("MAA1.1"), nullptr, {0})}, SkMurto(2), S.J1);
  // The fixture's tray leaves the school's list for this test only.
  S.K->Tarjottimet()->Remove(VakriItem(S.T));
  Luo();
  // Cleared by hand, yet the refresh must tick and lock it again; otherwise a school without trays
  // would show an empty list.
  P->EiTarjotinChk->SetChecked(false);
  Paivita(Opp(0));
  EXPECT_FALSE(P->TarjotinChk->Enabled());
  EXPECT_FALSE(P->TarjotinChk->Checked());
  EXPECT_FALSE(P->EiTarjotinChk->Enabled());
  EXPECT_TRUE(P->EiTarjotinChk->Checked());
  EXPECT_FALSE(P->OpintojajaksoTarjotinChk->Visible());
  EXPECT_TRUE(ItemOf(ma));
  // The tray is returned to the list so that the fixture is taken down in the state it was built
  // in.
  S.K->Tarjottimet()->Add(VakriItem(S.T));
}

TEST_F(OppilasValinnatTest, TheMenuFollowsTheSelectionAndCollapses) {
  TPalkki* ma = S.Ketju({S.Ryhma(QStringLiteral("MAA1.1"), nullptr, {0})}, SkMurto(2), S.J1);
  S.K->HandleChanges();
  Luo();
  Paivita(Opp(0));
  // Calls the menu's preparation directly, as opening it would, without showing a menu.
  P->OppValPopUp->OnPopup(P->OppValPopUp);
  EXPECT_FALSE(P->NaytaOppilaatItem->Enabled());
  EXPECT_FALSE(P->PiilotaJaksoItem->Enabled());
  // The tag carries the action: 2 collapses and 1 opens. It is set each time the menu is prepared.
  EXPECT_EQ(P->PiilotaJaksoItem->Tag(), 2);
  TValintaItem* i = ItemOf(ma);
  // Selecting the item also selects its period, which enables both menu commands.
  SendMouseDown(P->Valitsija, mbLeft, {ssLeft}, i->Left + 3, i->Top + 3);
  P->OppValPopUp->OnPopup(P->OppValPopUp);
  EXPECT_TRUE(P->NaytaOppilaatItem->Enabled());
  EXPECT_TRUE(P->PiilotaJaksoItem->Enabled());
  EXPECT_EQ(P->SelectedPalkki(), ma);
  P->PiilotaJaksoItem->Click();
  EXPECT_TRUE(P->Valitsija->IsHiddenJaksoBox(P->Valitsija->JaksoBox(0)));
  // Prepared again because the caption and the tag follow the state of the selected period at
  // opening time.
  P->OppValPopUp->OnPopup(P->OppValPopUp);
  EXPECT_EQ(P->PiilotaJaksoItem->Tag(), 1);
  EXPECT_EQ(P->PiilotaJaksoItem->Caption(), QStringLiteral("Avaa"));
  EXPECT_EQ(P->PiilotaKaikkiItem->Caption(), QStringLiteral("Avaa kaikki"));
  P->PiilotaKaikkiItem->Click();
  EXPECT_FALSE(P->Valitsija->IsHiddenJaksoBox(P->Valitsija->JaksoBox(0)));
}

// The lesson editor opened from the panel's menu follows the panel: after
// a change of the model the panel's chosen bar is still the one edited.
// By the mouse: a right click on a period's strip opens the menu for that
// period; "Piilota" collapses it and the next menu offers "Avaa".
TEST_F(OppilasValinnatTest, ARightClickOnAPeriodStripCollapsesAndOpensIt) {
  S.Ketju({S.Ryhma(QStringLiteral("MAA1.1"), nullptr, {0})}, SkMurto(2), S.J1);
  S.K->HandleChanges();
  Luo();
  TForm ikkuna(nullptr);
  ikkuna.SetBounds(0, 0, 700, 500);
  P->SetParent(&ikkuna);
  // Detaches the panel when the test ends, also when an ASSERT leaves early. Declared after the
  // window, it runs before the window is destroyed and keeps the panel from going with it.
  struct TIrrota {
    TOppilasValinnat* P;
    ~TIrrota() { P->SetParent(nullptr); }
  } irrota{P.get()};
  ikkuna.Show();
  Paivita(Opp(0));
  Application->ProcessMessages();
  // Makes one right click with real window events and returns the menu it opened. The box is
  // looked up on every call because collapsing lays the view out anew.
  auto oikea = [this] {
    Application->ProcessMessages();  // painted before a person points at it
    TJaksoBox* j = P->Valitsija->JaksoBox(0);
    QWidget* w = P->Valitsija->Widget();
    // Six pixels below the box's top is on the caption strip; the point is then mapped from the
    // view to the window that receives the event.
    const QPoint k = w->mapTo(w->window(), QPoint(j->Left + 40, j->Top + 6));
    QTest::mousePress(w->window()->windowHandle(), Qt::RightButton, {}, k);
    QTest::mouseRelease(w->window()->windowHandle(), Qt::RightButton, {}, k);
    Application->ProcessMessages();
    return P->OppValPopUp->OpenMenu();
  };
  ASSERT_TRUE(syote::KlikkaaValikossa(oikea(), QStringLiteral("Piilota")));
  EXPECT_TRUE(P->Valitsija->IsHiddenJaksoBox(P->Valitsija->JaksoBox(0)));
  ASSERT_TRUE(syote::KlikkaaValikossa(oikea(), QStringLiteral("Avaa")));
  EXPECT_FALSE(P->Valitsija->IsHiddenJaksoBox(P->Valitsija->JaksoBox(0)));
}

TEST_F(OppilasValinnatTest, TheEditorOpenedFromThePanelKeepsItsBarThroughAModelChange) {
  TPalkki* ma = S.Ketju({S.Ryhma(QStringLiteral("MAA1.1"), nullptr, {0})}, SkMurto(2), S.J1);
  S.K->HandleChanges();
  TVakriIkkunaPalvelut palvelut;
  // Installs the window services for the length of this test, so that the menu command can open
  // the editor.
  TVakriPalvelutScope asennus{palvelut};
  auto u = std::make_unique<TVakriUser>();
  // Grants every right, so no permission check can stop the editor from opening.
  u->SetOnVakriSallittu([](int32_t) { return true; });
  SetVakriUser(std::move(u));
  // Runs on every way out of the test, before the services above are taken down. Deleting a null
  // editor does nothing, so it also works when the editor never opened.
  struct TSiivous {
    ~TSiivous() {
      delete Editori();
      SetVakriUser(nullptr);
    }
  } siivous;
  Luo();
  Paivita(Opp(0));
  TValintaItem* i = ItemOf(ma);
  ASSERT_NE(i, nullptr);
  // The bar is selected first, since the menu command works on the panel's selection.
  SendMouseDown(P->Valitsija, mbLeft, {ssLeft}, i->Left + 3, i->Top + 3);
  P->OppValPopUp->Popup(40, 40);
  ASSERT_TRUE(syote::KlikkaaValikossa(P->OppValPopUp->OpenMenu(), QStringLiteral("Ominaisuudet...")));
  TEditori* e = Editori();
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->Ketju(), nullptr);
  // An empty change, begun and ended, is enough to make the editor refresh; it must then find the
  // same bar again through the panel.
  e->MuutosAlkaa();
  e->MuutosPaattyi();
  ASSERT_NE(e->Ketju(), nullptr) << "the editor was emptied";
  EXPECT_EQ(e->Ketju()->OrigPalkki(), ma);
}

}  // namespace
