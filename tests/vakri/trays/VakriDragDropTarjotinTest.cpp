// The course-tray surface: its layout of areas, chain boxes and items, the
// depot rows and their scrolling, collapsing, the boundary, the sizes and
// colours of the items, the chains' conflict texts and the painted picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/CliGfxUtils.h"
#include "controls/QuorScrollbar.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "vakri/trays/TarjotinPintaKoulu.h"
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/views/VakriVarit.h"

namespace {

// A surface of 800 by 600 without a parent form. A test builds chains with S.Lisaa, calls Asettele
// and then reads the boxes and items. S is declared before Ctrl, so the surface is destroyed
// before the bars and chains its items point to.
class TarjotinPintaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LataaVarit(nullptr, true);
    Ctrl = std::make_unique<TTarjotinCtrl>();
    Ctrl->SetKoulu(S.K);
    Ctrl->SetBounds(0, 0, 800, 600);
  }
  // Tayta clears the surface and creates new items, so an item pointer fetched before this call
  // must be fetched again with Item. RearrangeItems alone keeps the items, and tests that only lay
  // out again go on using their pointers.
  void Asettele() {
    S.Tayta(Ctrl.get());
    Ctrl->RearrangeItems(false);
  }
  TTarjotinItem* Item(const TPalkki* p) const { return S.ItemOf(Ctrl.get(), p); }
  // The tray part's right limit and the depot's left edge.
  int RT() const { return std::max(Ctrl->Width() - Ctrl->SplitterPos() + 2, Ctrl->Width() / 2) - 7; }
  // With width 800 and the boundary at 250, RT is max(552, 400) - 7 = 545 and the depot starts at
  // 557.
  int LD() const { return RT() + 12; }
  // At width 800 the depot's items must end by 776.
  int RD() const { return Ctrl->Width() - 20 - 4; }

  TarjotinPintaKoulu S;
  std::unique_ptr<TTarjotinCtrl> Ctrl;
};

TEST_F(TarjotinPintaTest, AnEmptySurfaceShowsOneAreaWithItsInfoStrip) {
  // Hidden first, so that the visibility checked below can only come from the layout.
  Ctrl->Hide();
  Asettele();
  EXPECT_TRUE(Ctrl->Visible()) << "a layout shows the surface";
  ASSERT_EQ(Ctrl->AlueBoxCount(), 1);
  TTarjotinAlueBox* a = Ctrl->AlueBox(0);
  EXPECT_EQ(a->Caption(), QStringLiteral("Tuntimäärä:"));
  // The heights add up to a bottom edge of 58: 2 above the area, 22 down to InfoY at 24, then 29
  // and 5. The right edge is 800 - 20.
  EXPECT_EQ(a->GetRect(), TRect(2, 2, 780, 2 + 22 + 29 + 5));
  EXPECT_EQ(a->VarikkoX, 800 - 250 + 2);
  EXPECT_EQ(a->InfoY, 24);
  // 10 more than the area's bottom edge, 68 in all; the same gap of 10 separates two areas.
  EXPECT_EQ(Ctrl->TarjHeight, 2 + 22 + 29 + 5 + 10);
  EXPECT_EQ(Ctrl->SelectedAlueBox(), a) << "the only area is the selected one";
}

TEST_F(TarjotinPintaTest, ChainsWrapAfterTheLastItemThatFitsAndAnOverWideItemStandsAlone) {
  Ctrl->SetBounds(0, 0, 600, 400);
  Ctrl->SetSplitterPos(300);  // tray part 302 wide: right limit 295
  std::vector<TRyhma*> g;
  for (int i = 0; i < 7; ++i) g.push_back(S.Ryhma(QStringLiteral("RYHMA%1").arg(i)));
  TRyhma* pitka = S.Ryhma(QStringLiteral("Hyvin pitkä ryhmän nimi joka ei mahdu yhdelle riville lainkaan vaikka kuinka yrittäisi"));
  // Six groups are more than one row of the 302 wide tray part can hold, so this chain has to
  // wrap. The second chain starts with a group whose name alone is wider than the part.
  TPalkki* k1 = S.Lisaa({g[0], g[1], g[2], g[3], g[4], g[5]}, 2, QStringLiteral("1"));
  TPalkki* k2 = S.Lisaa({pitka, g[6]}, 2, QStringLiteral("2"));
  Asettele();
  ASSERT_EQ(Ctrl->AlueBoxCount(), 1);
  ASSERT_EQ(Ctrl->KetjuBoxCount(), 2);
  EXPECT_EQ(Ctrl->AlueBox(0)->Caption(), QStringLiteral("Tuntimäärä: 2"));
  TTarjotinKetjuBox* b1 = Ctrl->KetjuBox(0);
  EXPECT_EQ(b1->Caption(), QStringLiteral("1: Palkki 1"));
  EXPECT_EQ(b1->OrigPalkki(), k1);
  EXPECT_EQ(b1->GetRect().Left, 6);
  EXPECT_EQ(b1->Top, 2 + 22);
  // The box is 291 wide from 6 and so reaches 297, 2 pixels past the items' limit of 295.
  EXPECT_EQ(b1->Width, 302 - 11);

  // Row by row: each row starts at 8, items 1 apart, an item moves down
  // only when it would pass the limit.
  int rivit = 1;
  // The item before the current one; null marks the first item, which has fixed coordinates. Every
  // later item is checked against its neighbour, so the test needs no text widths and holds for
  // whatever font is in use.
  TTarjotinItem* ed = nullptr;
  for (TPalkki* p = k1; p; p = p->KetjuNext) {
    TTarjotinItem* i = Item(p);
    ASSERT_TRUE(i);
    EXPECT_LE(i->Right(), RT());
    if (!ed) {
      EXPECT_EQ(i->Left, 8);
      EXPECT_EQ(i->Top, b1->Top + 15 + 1);
    } else if (i->Top == ed->Top) {
      EXPECT_EQ(i->Left, ed->Right() + 1);
    } else {
      ++rivit;
      EXPECT_EQ(i->Left, 8);
      EXPECT_EQ(i->Top, ed->Top + ed->Height + 1);
      // Proves that the break was needed: with the previous item ending at 250, only an item wider
      // than 44 may go to the next row, since 250 + 1 + 44 is exactly 295.
      EXPECT_GT(ed->Right() + 1 + i->Width, RT()) << "it would have fitted the row above";
    }
    ed = i;
  }
  // Without at least one break the wrapping branch above would not have been tried.
  EXPECT_GE(rivit, 2);
  // The box ends 2 pixels below its last row, so its height follows the number of rows.
  EXPECT_EQ(b1->Height, ed->Top + ed->Height + 2 - b1->Top);

  TTarjotinKetjuBox* b2 = Ctrl->KetjuBox(1);
  EXPECT_EQ(b2->Top, b1->Top + b1->Height + 3);
  TTarjotinItem* yli = Item(k2);
  EXPECT_EQ(yli->Left, 8);
  EXPECT_EQ(yli->Right(), RT()) << "cut to the right limit";
  // The cut item already reaches the limit, so the next one starts a row of its own.
  TTarjotinItem* seur = Item(k2->KetjuNext);
  EXPECT_EQ(seur->Left, 8);
  EXPECT_EQ(seur->Top, yli->Top + yli->Height + 1);
}

TEST_F(TarjotinPintaTest, DepotRowsBreakPerCourseOrFlowWhenCompact) {
  // Both A groups are given this course. A group made without one gets a new course, which is why
  // B1 and C1 each break the row. None of the chains has a lead number, so all of them go to the
  // depot.
  TKurssi* ku = S.Kurssit[0];
  TPalkki* a1 = S.Lisaa({S.Ryhma(QStringLiteral("A1"), ku)}, 2);
  TPalkki* a2 = S.Lisaa({S.Ryhma(QStringLiteral("A2"), ku)}, 2);
  TPalkki* b1 = S.Lisaa({S.Ryhma(QStringLiteral("B1"))}, 2);
  TPalkki* c1 = S.Lisaa({S.Ryhma(QStringLiteral("C1"))}, 2);
  Asettele();
  TTarjotinItem* ia1 = Item(a1);
  TTarjotinItem* ia2 = Item(a2);
  TTarjotinItem* ib1 = Item(b1);
  TTarjotinItem* ic1 = Item(c1);
  EXPECT_EQ(ia1->Left, LD());
  EXPECT_EQ(ia1->Top, 24);
  EXPECT_EQ(ia2->Top, ia1->Top) << "same course: same row";
  EXPECT_EQ(ia2->Left, ia1->Right() + 1);
  EXPECT_EQ(ib1->Left, LD());
  EXPECT_EQ(ib1->Top, ia1->Top + ia1->Height + 1);
  EXPECT_EQ(ic1->Top, ib1->Top + ib1->Height + 1);

  // The setting takes effect at the next layout. The items are not rebuilt in between, so the
  // pointers taken above remain usable.
  Ctrl->SetRivitaVarikko(false);
  Ctrl->RearrangeItems(false);
  for (TTarjotinItem* i : {ia2, ib1, ic1}) EXPECT_EQ(i->Top, ia1->Top) << "compact: one flowing row";
  EXPECT_EQ(ic1->Left, ib1->Right() + 1);
  // All four still fit before the right limit of 776, so one row is the right answer and not an
  // overflow.
  EXPECT_LE(ic1->Right(), RD());
}

TEST_F(TarjotinPintaTest, DepotScrollingHidesRowsAndIsClampedToTheLastRow) {
  std::vector<TPalkki*> rivi;
  // Each group has its own course and so its own row, which gives row indexes 0 to 5.
  for (int i = 0; i < 6; ++i) rivi.push_back(S.Lisaa({S.Ryhma(QStringLiteral("D%1").arg(i))}, 2));
  Asettele();
  const int h = Item(rivi[0])->Height;
  Ctrl->AlueBox(0)->VarikkoPlus = 3;
  // VarikkoPlus is a plain field, so the new scroll shows only after a layout.
  Ctrl->RearrangeItems(false);
  EXPECT_FALSE(Item(rivi[0])->Visible());
  EXPECT_FALSE(Item(rivi[1])->Visible());
  TTarjotinItem* viiva = Item(rivi[2]);
  EXPECT_TRUE(viiva->Visible());
  EXPECT_EQ(viiva->Height, 5);
  EXPECT_EQ(viiva->Top, 24 - 1);
  EXPECT_EQ(Item(rivi[3])->Top, 24 + 5);
  EXPECT_EQ(Item(rivi[4])->Top, 24 + 5 + h + 1);

  // Negative scroll pushes the rows down by empty rows.
  Ctrl->AlueBox(0)->VarikkoPlus = -2;
  Ctrl->RearrangeItems(false);
  // A scroll of -2 leaves two empty rows of h + 1 pixels above row 0.
  EXPECT_EQ(Item(rivi[0])->Top, 24 + 2 * (h + 1));

  // Too large a scroll is found only after the rows have been placed, so the layout runs again.
  // The counter checks that the host still hears of one finished layout.
  int kierrokset = 0;
  Ctrl->OnAfterArrangeItems = [&](TObject*) { ++kierrokset; };
  Ctrl->AlueBox(0)->VarikkoPlus = 40;
  Ctrl->RearrangeItems(false);
  EXPECT_EQ(Ctrl->AlueBox(0)->VarikkoPlus, 5) << "clamped to the last row index";
  EXPECT_EQ(kierrokset, 1) << "the second pass finishes the layout";
  EXPECT_TRUE(Item(rivi[5])->Visible());
  // With the scroll cut from 40 to 5, row 4 is the thin line and row 5 follows it at 29.
  EXPECT_EQ(Item(rivi[5])->Top, 24 + 5);

  // The request is used up by the next layout, which clears the flag again; otherwise each later
  // layout would throw the user's scroll away.
  Ctrl->SetNollaaTarjotin(true);
  Ctrl->RearrangeItems(false);
  EXPECT_EQ(Ctrl->AlueBox(0)->VarikkoPlus, 0) << "a reset discards the scroll";
  EXPECT_FALSE(Ctrl->NollaaTarjotin());
}

TEST_F(TarjotinPintaTest, CollapsedAreasKeepTheirCaptionStripOnly) {
  // The areas follow the order in which the chains were added, so the three hours come first, as
  // area 0, and the two hours as area 1.
  TPalkki* kolme = S.Lisaa({S.Ryhma(QStringLiteral("X1")), S.Ryhma(QStringLiteral("X2"))}, 3, QStringLiteral("1"));
  TPalkki* kaksi = S.Lisaa({S.Ryhma(QStringLiteral("Y1"))}, 2, QStringLiteral("2"));
  Asettele();
  ASSERT_EQ(Ctrl->AlueBoxCount(), 2);
  TTarjotinAlueBox* a0 = Ctrl->AlueBox(0);
  TTarjotinAlueBox* a1 = Ctrl->AlueBox(1);
  const int ennen = a1->Top;
  // HideAlueBox lays the surface out by itself; the positions below are read without another
  // RearrangeItems.
  Ctrl->HideAlueBox(a0, true);
  EXPECT_TRUE(Ctrl->IsHiddenAlueBox(a0));
  // Null asks about all areas together, and the two-hour area is still open.
  EXPECT_FALSE(Ctrl->IsHiddenAlueBox(nullptr));
  EXPECT_EQ(a0->Height, 0);
  // The area below starts at 34: the top margin of 2, the 22 of the collapsed strip and the gap of
  // 10.
  EXPECT_EQ(a1->Top, 2 + 22 + 10) << "the area below moves up";
  EXPECT_LT(a1->Top, ennen);
  EXPECT_FALSE(Item(kolme)->Visible());
  EXPECT_TRUE(Item(kaksi)->Visible());
  EXPECT_EQ(Ctrl->KetjuBoxCount(), 1) << "a collapsed area's chains get no boxes";

  // Null collapses every area at once.
  Ctrl->HideAlueBox(nullptr, true);
  EXPECT_TRUE(Ctrl->IsHiddenAlueBox(nullptr));
  EXPECT_FALSE(Item(kaksi)->Visible());
  // Kept by key across a rebuild of the items.
  S.Tayta(Ctrl.get());
  Ctrl->RearrangeItems(false);
  // The items are new objects now, yet both areas are still collapsed.
  EXPECT_TRUE(Ctrl->IsHiddenAlueBox(nullptr));
  Ctrl->HideAlueBox(a0, false);
  EXPECT_FALSE(Ctrl->IsHiddenAlueBox(a0));
  EXPECT_TRUE(Item(kolme)->Visible());
  // Drops the items and the areas and hides the surface, whereas a layout of an empty surface
  // shows it with one area.
  Ctrl->ClearAll();
  EXPECT_FALSE(Ctrl->Visible());
  EXPECT_EQ(Ctrl->DragItemCount(), 0);
  EXPECT_EQ(Ctrl->AlueBoxCount(), 0);
}

TEST_F(TarjotinPintaTest, TheTrayPartKeepsHalfOfANarrowSurface) {
  struct Tapaus {
    int Leveys;
    bool Varikko;
    int VarikkoX;
  };
  // VarikkoX is the larger of width - 250 + 2 and half the width: 552 against 400, 152 against
  // 200, and 251 against 249, where 499 lies just above the point at which half takes over.
  // Without a depot it is the width less 20.
  for (const Tapaus& t : {Tapaus{800, true, 552}, Tapaus{400, true, 200}, Tapaus{499, true, 251},
                          Tapaus{400, false, 380}}) {
    SCOPED_TRACE(t.Leveys);
    Ctrl->SetBounds(0, 0, t.Leveys, 300);
    Ctrl->ShowVarikko = t.Varikko;
    Ctrl->RearrangeItems(false);
    EXPECT_EQ(Ctrl->AlueBox(0)->VarikkoX, t.VarikkoX);
  }
}

TEST_F(TarjotinPintaTest, HitTestsUseStrictItemEdgesAndHalfOpenBoxes) {
  TPalkki* k = S.Lisaa({S.Ryhma(QStringLiteral("H1")), S.Ryhma(QStringLiteral("H2"))}, 2, QStringLiteral("1"));
  TPalkki* v = S.Lisaa({S.Ryhma(QStringLiteral("V1"))}, 2);
  Asettele();
  TTarjotinItem* i = Item(k);
  // An item is hit only strictly inside its edges, so neither its left nor its right edge counts.
  // Neighbouring items therefore never both claim a point.
  EXPECT_EQ(Ctrl->ItemAt(i->Left + 1, i->Top + 1), i);
  EXPECT_EQ(Ctrl->ItemAt(i->Left, i->Top + 1), nullptr);
  EXPECT_EQ(Ctrl->ItemAt(i->Right(), i->Top + 1), nullptr);
  TTarjotinKetjuBox* b = Ctrl->KetjuBox(0);
  // A chain box includes its left and top edges but not its right one.
  EXPECT_EQ(Ctrl->KetjuBoxAt(b->Left, b->Top), b);
  EXPECT_EQ(Ctrl->KetjuBoxAt(b->Right(), b->Top), nullptr);
  // This point lies on the box's caption, where there is no item, and still leads to the chain's
  // first bar.
  EXPECT_EQ(Ctrl->OrigPalkkiAt(b->Left + 2, b->Top + 2), k);
  EXPECT_EQ(Ctrl->FindOrigPalkkiAt(b->Left + 2, b->Top + 2), k);
  TTarjotinItem* iv = Item(v);
  // A depot chain has no chain box, so here the bar has to be found through the item.
  EXPECT_EQ(Ctrl->FindOrigPalkkiAt(iv->Left + 2, iv->Top + 2), v);
  EXPECT_TRUE(Ctrl->TarjotinAlueAt(10, 30));
  EXPECT_FALSE(Ctrl->TarjotinAlueAt(iv->Left + 2, iv->Top + 2));
  EXPECT_EQ(Ctrl->GetAlueenKetjuBoxit(Ctrl->AlueBox(0)).size(), 1u);
  // FindItem gives an index. Tayta adds the two tray bars first and the depot bar last, at index 2
  // of 3.
  EXPECT_EQ(Ctrl->FindItem(iv), Ctrl->DragItemCount() - 1);
  // Tayta hands the chain only to the item of the first bar, so for the second bar the chain must
  // be found another way.
  Ctrl->SelectPalkki(k->KetjuNext);
  EXPECT_EQ(Ctrl->SelectedKetju(), S.Ketjut[0].get()) << "the group's chain through its chain box";
}

TEST_F(TarjotinPintaTest, AChangedDurationModeLaysOutOnlyWhenItDiffers) {
  int kerrat = 0;
  Ctrl->OnBeforeArrangeItems = [&](TObject*) { ++kerrat; };
  // Setting the mode already in force must not cause a layout.
  Ctrl->SetKestoMode(Ctrl->KestoMode());
  EXPECT_EQ(kerrat, 0);
  Ctrl->SetKestoMode(TKestoMoodi{Tuntimaarat});
  EXPECT_EQ(kerrat, 1);
  EXPECT_TRUE(Ctrl->AlueBox(0)->Caption().endsWith(QStringLiteral(" h")) ||
              Ctrl->AlueBox(0)->Caption() == QStringLiteral("Tuntimäärä:"));
}


// ---------------------------------------------------------------------------
// Items and painting

TEST_F(TarjotinPintaTest, CaptionLinesOfTrayAndDepotItems) {
  // Four real students plus one in SpekulointiResurssit make the "5 (1)" expected below.
  TRyhma* g = S.Ryhma(QStringLiteral("BI1.1"), nullptr, {0, 1, 2, 3});
  g->SpekulointiResurssit()->Add(VakriItem(S.Opp[10]));
  // This group has no real students, only two speculative ones, so its line shows "(2)" with no
  // total in front.
  TRyhma* spek = S.Ryhma(QStringLiteral("BI1.2"));
  spek->SpekulointiResurssit()->Add(VakriItem(S.Opp[11]));
  spek->SpekulointiResurssit()->Add(VakriItem(S.Opp[12]));
  TPalkki* k = S.Lisaa({g, spek}, 2, QStringLiteral("1"));
  k->AddResurssi(S.Ope[0]);
  k->AddResurssi(S.Ope[1]);
  TRyhma* d = S.Ryhma(QStringLiteral("FY2.1"), nullptr, {4});
  TPalkki* v = S.Lisaa({d}, 2);
  v->AddResurssi(S.Ope[2]);
  // Lisaa has already handled its own changes, but the teachers were added after it, so the
  // changes are handled once more before the captions are made.
  S.K->HandleChanges();
  Asettele();
  TTarjotinItem* i = Item(k);
  EXPECT_EQ(i->Caption1()->Text, QStringLiteral("BI1.1"));
  EXPECT_EQ(i->Caption2()->Text, QStringLiteral("OPE0/OPE1"));
  EXPECT_EQ(i->Caption3()->Text, QStringLiteral("5 (1)")) << "5 students, 1 of them from course selections";
  EXPECT_EQ(Item(k->KetjuNext)->Caption3()->Text, QStringLiteral("(2)")) << "all from course selections";
  TTarjotinItem* iv = Item(v);
  // A depot item carries its teacher in the first line and leaves the other two empty, although
  // this group has a student.
  EXPECT_EQ(iv->Caption1()->Text, v->Caption() + QStringLiteral(" (OPE2)"));
  EXPECT_TRUE(iv->Caption2()->Text.isEmpty());
  EXPECT_TRUE(iv->Caption3()->Text.isEmpty());

  // Duplicate counts on a depot item.
  iv->SetTuplia(3);
  // The line changes as soon as the count is set, without a new layout.
  EXPECT_EQ(iv->Caption2()->Text, QStringLiteral("3 kpl"));
  EXPECT_EQ(iv->Caption2()->BackColor, VakriVarit().clRyhPaallekkaisyys);
  iv->SetTuplia(0);
  EXPECT_TRUE(iv->Caption2()->Text.isEmpty());
}

TEST_F(TarjotinPintaTest, ItemSizesReserveTheSecondRowAndTheIconSpace) {
  TPalkki* k = S.Lisaa({S.Ryhma(QStringLiteral("LUKITTU")), S.Ryhma(QStringLiteral("VAPAA"))}, 2, QStringLiteral("1"));
  Ctrl->NaytaLk = false;
  Asettele();
  TTarjotinItem* i = Item(k);
  TCanvas* c = Ctrl->Bitmap()->Canvas();
  // The expected heights are measured with the two font sizes on the surface's own canvas, so they
  // fit whatever font is installed.
  c->Font()->SetSize(8);
  const int h8 = c->TextHeight(QStringLiteral("W"));
  c->Font()->SetSize(7);
  const int h7 = c->TextHeight(QStringLiteral("W"));
  ASSERT_TRUE(i->Caption2()->Text.isEmpty() && i->Caption3()->Text.isEmpty());
  EXPECT_EQ(i->Height, h8 + h7 + 3) << "two rows although lines 2 and 3 are empty";
  const int auki = i->Width;
  // The icon appears at once, but the width is updated only by ScaleItemSize.
  i->SetLukittu(true);
  ASSERT_TRUE(i->Ikoni());
  EXPECT_EQ(i->Ikoni()->Width(), 7);
  i->ScaleItemSize();
  // The icon's 7 pixels and 3 more.
  EXPECT_EQ(i->Width, auki + 10);
  i->SetLukittu(false);
  EXPECT_FALSE(i->Ikoni());

  Ctrl->NaytaOpe = false;
  // Asettele replaces the items, so the pointer taken above is not used after this and Item is
  // asked again.
  Asettele();
  EXPECT_EQ(Item(k)->Height, h8 + 3) << "one row without teachers and counts";
  EXPECT_GE(Item(k)->Width, 34) << "a tray item is at least 30 + 4 wide";
}

TEST_F(TarjotinPintaTest, PaintColoursOfSelectedHighlightedAndPlainItems) {
  TPalkki* k = S.Lisaa({S.Ryhma(QStringLiteral("A"))}, 2, QStringLiteral("1"));
  Asettele();
  TTarjotinItem* i = Item(k);
  const TColor fill = 0x00C08040;
  i->SetBackColor(fill);
  i->SetColor(clNavy);
  struct Tapaus {
    bool Valittu, Korostus, Lukittu, Taynna;
    TColor Kyna, Tausta, Teksti;
  };
  // Selection puts the fill colour into the text on a black background, highlighting brings its
  // own background with black text, and a lock greys the frame. A locked item that is selected
  // gets the fill at 60 % in place of black, and a disabled one grey text.
  const Tapaus tapaukset[] = {
      {false, false, false, false, clBlack, fill, clNavy},
      {false, false, true, false, clGray, fill, clNavy},
      {false, true, false, false, clBlack, VakriVarit().clTarjotinPalkkiHLight, clBlack},
      {true, false, false, false, clBlack, clBlack, fill},
      {true, false, true, false, clGray, ScaleColor(fill, 60), fill},
      {true, false, false, true, clBlack, clBlack, clGray},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.Valittu << t.Korostus << t.Lukittu << t.Taynna);
    // Each round sets all four flags, so nothing carries over from the case before it.
    i->Select(t.Valittu);
    i->SetHighLight(t.Korostus);
    i->SetLukittu(t.Lukittu);
    i->SetDisabled(t.Taynna);
    TColor kyna = 0, tausta = 0, teksti = 0;
    i->GetPaintColors(kyna, tausta, teksti);
    EXPECT_EQ(kyna, t.Kyna);
    EXPECT_EQ(tausta, t.Tausta);
    EXPECT_EQ(teksti, t.Teksti);
  }
  // A locked tray bar is filled at 85 %.
  k->SetLukittu(true);
  // The item's own lock was left off by the last case; the darker colour follows the lock of the
  // bar.
  EXPECT_EQ(Ctrl->GetItemColor(i), ScaleColor(VakriVarit().clTarjotinPalkkiTausta, 85));
  k->SetLukittu(false);
  EXPECT_EQ(Ctrl->GetItemColor(i), VakriVarit().clTarjotinPalkkiTausta);
  // The same item is handed to the other kind of surface, whose GetItemColor answers differently.
  TTarjotinTasoitusCtrl tasoitus;
  EXPECT_EQ(tasoitus.GetItemColor(i), fill) << "the levelling surface keeps the fill";
}

TEST_F(TarjotinPintaTest, ConflictTextsNameTheResourcesOrCountThem) {
  struct Tapaus {
    std::vector<TResurssi*> Resurssit;
    bool Single;
    QString Teksti;
    int Kpl;
  };
  // Teachers and rooms are named by group, with a slash between names of one group, while students
  // are only counted. With Single off, the text is the bare count whatever the resources are.
  const Tapaus tapaukset[] = {
      {{S.Ope[0], S.Huone[1], S.Ope[2]}, true, QStringLiteral(" (O: OPE0/OPE2) (OT: H1)"), 3},
      {{S.Opp[0]}, true, QStringLiteral(" 1 opiskelija"), 1},
      {{S.Ope[1], S.Opp[0], S.Opp[1]}, true, QStringLiteral(" (O: OPE1) 3 opiskelijaa"), 3},
      {{S.Ope[1], S.Huone[0]}, false, QStringLiteral("2 kpl"), 2},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Teksti.toStdString());
    TTarjotinKetjuBox b(QStringLiteral("1: Palkki"));
    TSafeTList l;
    for (TResurssi* r : t.Resurssit) l.Add(VakriItem(r));
    b.AddErrorList(&l, t.Single);
    EXPECT_EQ(b.ErrorString(), t.Teksti);
    EXPECT_EQ(b.ErrorKpl(), t.Kpl);
    // Clearing must empty the text and the count together.
    b.ClearErrorList();
    EXPECT_TRUE(b.ErrorString().isEmpty());
    EXPECT_EQ(b.ErrorKpl(), 0);
  }
}

// The conflict strip at the right end of a chain box's caption names the
// resources when they fit past the caption, else only counts them.
TEST_F(TarjotinPintaTest, ConflictStripFallsBackToTheCountWhenNarrow) {
  TBitmap bm;
  bm.SetSize(400, 40);
  TCanvas* c = bm.Canvas();
  for (const bool kapea : {false, true}) {
    SCOPED_TRACE(kapea);
    // Both rounds share one bitmap, so it is wiped first; otherwise the wide strip of the first
    // round would remain beside the narrow box of the second.
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, 400, 40));
    TTarjotinKetjuBox b(QStringLiteral("1: Palkki"));
    // In 390 pixels the names fit after the caption; in 120 they do not.
    b.SetRect(0, 0, kapea ? 120 : 390, 30);
    b.ActiveCaptionColor = clSilver;
    TSafeTList l;
    l.Add(VakriItem(S.Ope[0]));
    l.Add(VakriItem(S.Huone[1]));
    b.AddErrorList(&l, true);
    b.Paint(c);
    const QImage kuva = bm.ToImage();
    // Turns the image's pixel into the same colour form that ColorToRGB returns, so the two can be
    // compared directly.
    auto pikseli = [&](int x, int y) { return RGB(qRed(kuva.pixel(x, y)), qGreen(kuva.pixel(x, y)), qBlue(kuva.pixel(x, y))); };
    // The text width depends on the font, so the strip's size 7 is set again before measuring.
    c->Font()->SetSize(7);
    const QString t = kapea ? QStringLiteral("2 kpl") : b.ErrorString().trimmed();
    // The text ends 4 pixels before the box's right edge. The strip begins 3 pixels left of the
    // text, so x - 2 is inside it and x - 5 is still plain caption.
    const int x = b.Right() - c->TextWidth(t) - 4;
    const int y = b.CaptionHeight - 3;
    EXPECT_EQ(pikseli(x - 2, y), ColorToRGB(VakriVarit().clRyhPaallekkaisyys));
    EXPECT_EQ(pikseli(x - 5, y), ColorToRGB(clSilver)) << "the strip starts 3 pixels before its text";
  }
}

// The info strip's text is centred in the tray part but starts at least 13
// pixels from the area's left edge, and a narrow tray part cuts it short.
TEST_F(TarjotinPintaTest, InfoStripTextIsCentredButKeepsItsLeftMargin) {
  const QString teksti =
      QStringLiteral("Tarjotinpalkit tehdään raahaamalla ryhmiä ruudun oikeasta laidasta tälle alueelle.");
  TBitmap bm;
  bm.SetSize(800, 80);
  TCanvas* c = bm.Canvas();
  Ctrl->ShowVarikko = false;
  // 700 leaves room to centre the whole text; 160 leaves 152 pixels, less than the text needs.
  for (const int varikko : {700, 160}) {
    SCOPED_TRACE(varikko);
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, 800, 80));
    TTarjotinAlueBox a(QStringLiteral("Tuntimäärä: 2"));
    a.SetParent(Ctrl.get());
    a.SetRect(0, 0, 790, 70);
    a.VarikkoX = varikko;
    a.InfoY = 24;
    a.BackColor = clWhite;
    a.Paint(c);
    // Measured after Paint on purpose: no font is chosen here, so the sizes are those of the font
    // Paint left on the canvas.
    const int w = c->TextWidth(teksti);
    const int h = c->TextHeight(teksti);
    const QImage kuva = bm.ToImage();
    // The columns with ink of the text row, inside the strip.
    int eka = -1, vika = -1;
    // Looks column by column for a dark pixel in the text's rows, which begin at 30. The range
    // stays inside the strip so that its frame is not taken for ink.
    for (int x = 9; x < varikko - 8; ++x)
      for (int y = 24 + 2 + 4; y < 24 + 2 + 4 + h; ++y)
        if (qGray(kuva.pixel(x, y)) < 100) {
          if (eka < 0) eka = x;
          vika = x;
          break;
        }
    ASSERT_GE(eka, 0);
    // In the narrow case (152 - w) / 2 is negative and the margin of 13 applies. In the wide one a
    // text of 400 pixels would start at (692 - 400) / 2 = 146.
    const int odotettu = std::max((varikko - 8 - w) / 2, 13);
    EXPECT_GE(eka, odotettu);
    // The first letter's ink may begin a little inside its cell, hence 2 pixels of slack.
    EXPECT_LE(eka, odotettu + 2);
    if (varikko < w) {
      EXPECT_LT(vika, varikko - 8 - 10) << "the text ends within its room";
    } else {
      EXPECT_GT(vika, odotettu + w - 5) << "the whole text";
    }
  }
}

// The demo-like tray rendered as a person sees it.
TEST_F(TarjotinPintaTest, RenderedSurfaceShowsAreasBoxesItemsAndTheDepot) {
  TForm f(nullptr);
  f.SetBounds(0, 0, 820, 420);
  // The form takes the surface over as its child. Ctrl is then pointed at the same object only so
  // that the helpers keep working, and it has to let go again before the form is destroyed.
  Ctrl.release()->SetParent(&f);
  Ctrl.reset(static_cast<TTarjotinCtrl*>(f.Controls(0)));
  Ctrl->SetBounds(0, 0, 800, 400);
  TPalkki* k1 = S.Lisaa({S.Ryhma(QStringLiteral("MAA1.1"), nullptr, {0, 1, 2}), S.Ryhma(QStringLiteral("ENA2.1")),
                         S.Ryhma(QStringLiteral("HI1.1"))},
                        2, QStringLiteral("1"));
  k1->AddResurssi(S.Ope[0]);
  // Tayta copies the lock from the bar to the item, so the bar is locked before Asettele.
  k1->KetjuNext->SetLukittu(true);
  S.Lisaa({S.Ryhma(QStringLiteral("FY1.1")), S.Ryhma(QStringLiteral("KE1.1"))}, 2, QStringLiteral("2"));
  S.Lisaa({S.Ryhma(QStringLiteral("BI1.1"))}, 2);
  S.Lisaa({S.Ryhma(QStringLiteral("PS1.1"))}, 2);
  S.Lisaa({S.Ryhma(QStringLiteral("LI3.1")), S.Ryhma(QStringLiteral("LI3.2"))}, 3, QStringLiteral("3"));
  S.Lisaa({S.Ryhma(QStringLiteral("MU1.1"))}, 3);
  S.K->HandleChanges();
  Asettele();
  f.Show();
  Application->ProcessMessages();
  TBitmap b;
  // The picture is taken once; the changes made to items further down do not show in it.
  f.PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("tarjotinpinta.png")));
  auto pikseli = [&](int x, int y) { return RGB(qRed(kuva.pixel(x, y)), qGreen(kuva.pixel(x, y)), qBlue(kuva.pixel(x, y))); };

  ASSERT_EQ(Ctrl->AlueBoxCount(), 2);
  ASSERT_EQ(Ctrl->KetjuBoxCount(), 3);
  TTarjotinAlueBox* a = Ctrl->AlueBox(0);
  // The area's caption strip, its frame and the dotted depot frame's white.
  EXPECT_EQ(pikseli(a->Left + a->Width - 5, a->Top + 3), ColorToRGB(clActiveCaption));
  // Sampled at y + 30, below the caption strip, where the left edge shows the area's frame.
  EXPECT_EQ(pikseli(a->Left, a->Top + 30), ColorToRGB(0x004E4E4E));
  EXPECT_EQ(pikseli(a->Left + a->VarikkoX + 20, a->Top + a->Height - 6), ColorToRGB(clWhite));
  // A chain box: caption strip in the tray bar caption colour, white body.
  TTarjotinKetjuBox* kb = Ctrl->KetjuBox(0);
  EXPECT_EQ(pikseli(kb->Right() - 4, kb->Top + 3), ColorToRGB(VakriVarit().clTarjotinKetjuTausta));
  EXPECT_EQ(pikseli(kb->Right() - 4, kb->Top + kb->Height - 2), ColorToRGB(clWhite));
  // Items: the groups' fill inside, the frame on the edge; the locked one
  // is 10 pixels wider than it would be open, framed in grey, filled at 85 %.
  TTarjotinItem* i1 = Item(k1);
  EXPECT_EQ(pikseli(i1->Left, i1->Top + 2), ColorToRGB(clBlack));
  EXPECT_EQ(pikseli(i1->Left + 1, i1->Top + i1->Height - 2), ColorToRGB(VakriVarit().clTarjotinPalkkiTausta));
  TTarjotinItem* lukittu = Item(k1->KetjuNext);
  ASSERT_TRUE(lukittu->Lukittu());
  EXPECT_EQ(pikseli(lukittu->Left, lukittu->Top + 2), ColorToRGB(clGray));
  EXPECT_EQ(pikseli(lukittu->Left + 1, lukittu->Top + lukittu->Height - 2),
            ScaleColor(VakriVarit().clTarjotinPalkkiTausta, 85));
  // Kept because the item is narrowed next, while the picture still holds it at this width.
  const int lukitunLeveys = lukittu->Width;
  lukittu->SetLukittu(false);
  lukittu->ScaleItemSize();
  EXPECT_EQ(lukitunLeveys, lukittu->Width + 10);
  // Something dark (the pin, the caption text) inside the locked item.
  bool tummaa = false;
  // Stays 2 pixels inside the edges, so the frame itself cannot count as something dark.
  for (int x = lukittu->Left + 2; x < lukittu->Left + lukitunLeveys - 2 && !tummaa; ++x)
    for (int y = lukittu->Top + 2; y < lukittu->Top + 12 && !tummaa; ++y) tummaa = qGray(kuva.pixel(x, y)) < 90;
  EXPECT_TRUE(tummaa);
  // The scroll bar column is not painted by the surface.
  EXPECT_EQ(Ctrl->Hissi()->Left(), 800 - Ctrl->Hissi()->Width());
  // The form is a local and deletes its child when the test ends; holding on to the surface here
  // would delete it twice.
  Ctrl.release();
}

// ---------------------------------------------------------------------------
// Mouse, selection and drag and drop, driven as the user drives them

class TarjotinHiiriTest : public TarjotinPintaTest {
 protected:
  // Places the surface on a shown form, since mouse, keys and focus need one. K1 has two bars and
  // K2 one, both in the tray; V1 is a depot chain of one bar and V2 of two, of which only the
  // first gets an item. The event handlers come after the layout, so the log holds only what a
  // test does.
  void SetUp() override {
    TarjotinPintaTest::SetUp();
    F = std::make_unique<TForm>(nullptr);
    F->SetBounds(0, 0, 820, 420);
    Ctrl.release()->SetParent(F.get());
    Ctrl.reset(static_cast<TTarjotinCtrl*>(F->Controls(0)));
    Ctrl->SetBounds(0, 0, 800, 400);
    K1 = S.Lisaa({S.Ryhma(QStringLiteral("MAA1.1")), S.Ryhma(QStringLiteral("ENA2.1"))}, 2, QStringLiteral("1"));
    K2 = S.Lisaa({S.Ryhma(QStringLiteral("FY1.1"))}, 2, QStringLiteral("2"));
    V1 = S.Lisaa({S.Ryhma(QStringLiteral("BI1.1"))}, 2);
    V2 = S.Lisaa({S.Ryhma(QStringLiteral("PS1.1")), S.Ryhma(QStringLiteral("PS1.2"))}, 2);
    Asettele();
    Ctrl->OnSelectItem = [this](TObject*) { Tapahtumat.push_back(QStringLiteral("item")); };
    Ctrl->OnSelectKetju = [this](TObject*) { Tapahtumat.push_back(QStringLiteral("ketju")); };
    Ctrl->OnItemPopUp = [this](TTarjotinCtrl*, TTarjotinItem*) { Tapahtumat.push_back(QStringLiteral("popup")); };
    F->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    // The form owns the surface and deletes it on the next line, so the pointer must let go first.
    Ctrl.release();
    F.reset();
    // The cursor belongs to the whole screen and would otherwise carry over into the next test.
    Screen->SetCursor(crDefault);
  }
  TPoint Keski(const TPalkki* p) const {
    // Looked up at each call, so the point is right after a rebuild or a new layout too.
    TTarjotinItem* i = Item(p);
    return TPoint(i->Left + i->Width / 2, i->Top + i->Height / 2);
  }
  void Paina(TPoint p, TMouseButton b = mbLeft) { SendMouseDown(Ctrl.get(), b, {}, p.X, p.Y); }
  void Vapauta(TPoint p, TMouseButton b = mbLeft) { SendMouseUp(Ctrl.get(), b, {}, p.X, p.Y); }
  void Klikkaa(TPoint p, TMouseButton b = mbLeft) {
    Paina(p, b);
    Vapauta(p, b);
  }
  std::unique_ptr<TForm> F;
  TPalkki* K1 = nullptr;
  TPalkki* K2 = nullptr;
  TPalkki* V1 = nullptr;
  TPalkki* V2 = nullptr;
  std::vector<QString> Tapahtumat;
};

TEST_F(TarjotinHiiriTest, ClicksSelectItemsAndChainBoxesAndEmptySpaceClearsThem) {
  Klikkaa(Keski(K1->KetjuNext));
  EXPECT_EQ(Ctrl->SelectedItem(), Item(K1->KetjuNext));
  EXPECT_TRUE(Item(K1->KetjuNext)->Selected());
  EXPECT_EQ(Tapahtumat, std::vector<QString>{QStringLiteral("item")});
  Klikkaa(Keski(K1->KetjuNext));
  EXPECT_EQ(Tapahtumat.size(), 2u) << "the same item again raises the event again";
  EXPECT_EQ(Ctrl->SelectedItem(), Item(K1->KetjuNext));

  // The caption of a chain box selects the box.
  TTarjotinKetjuBox* b = Ctrl->KetjuBox(1);
  // 5 pixels down is inside the caption of the box, above the first row of items, which starts 16
  // down.
  Klikkaa(TPoint(b->Left + 40, b->Top + 5));
  EXPECT_EQ(Ctrl->SelectedKetjuBox(), b);
  EXPECT_TRUE(b->Selected());
  EXPECT_EQ(Ctrl->SelectedItem(), nullptr);
  EXPECT_FALSE(Item(K1->KetjuNext)->Selected());
  EXPECT_EQ(Tapahtumat.back(), QStringLiteral("ketju"));
  // The chains are stored in the order they were added, so index 1 is the chain of K2.
  EXPECT_EQ(Ctrl->SelectedKetju(), S.Ketjut[1].get());
  Klikkaa(TPoint(b->Left + 40, b->Top + 5));
  EXPECT_EQ(Tapahtumat.back(), QStringLiteral("ketju"));

  // A right click selects the item and asks for the popup.
  Tapahtumat.clear();
  Klikkaa(Keski(V1), mbRight);
  EXPECT_EQ(Ctrl->SelectedItem(), Item(V1));
  // The order matters to a host: by the time the popup is asked for, the item is already the
  // selected one.
  EXPECT_EQ(Tapahtumat, (std::vector<QString>{QStringLiteral("item"), QStringLiteral("popup")}));

  // Empty space in the tray part clears everything.
  Klikkaa(TPoint(300, Ctrl->AlueBox(0)->Top + Ctrl->AlueBox(0)->Height - 3));
  EXPECT_EQ(Ctrl->SelectedItem(), nullptr);
  EXPECT_EQ(Ctrl->SelectedKetjuBox(), nullptr);
  EXPECT_FALSE(Item(V1)->Selected());
}

TEST_F(TarjotinHiiriTest, ALockedTrayGroupStartsNoDragAndSaysWhy) {
  // The hint's text is checked, not its window: one would open only when
  // the cursor, where an earlier test left it, stands over the tray.
  struct TVihjeetPois {
    // The setting is the whole program's, so the old value is put back when the test ends, also
    // when it ends early.
    bool Ennen = Application->ShowHint();
    TVihjeetPois() { Application->SetShowHint(false); }
    ~TVihjeetPois() { Application->SetShowHint(Ennen); }
  } vihjeetPois;
  // The lock is set on the bar and reaches the item only when Asettele builds it again.
  K2->SetLukittu(true);
  Asettele();
  int aloitukset = 0;
  Ctrl->OnStartDrag = [&](TObject*, TDragObject*&) { ++aloitukset; };
  Paina(Keski(K2));
  EXPECT_FALSE(Ctrl->Dragging());
  EXPECT_EQ(aloitukset, 0);
  EXPECT_EQ(Screen->Cursor(), crNo);
  // Remembered from the press until the release; the hint asked for below gives its reason during
  // that time.
  EXPECT_TRUE(Ctrl->MouseDownLocked());
  Ctrl->UpdateHint();
  EXPECT_TRUE(Ctrl->Hint().contains(QStringLiteral("Ryhmä on lukittu tarjotinpalkkiin")));
  EXPECT_TRUE(Ctrl->Hint().contains(QStringLiteral("clMaroon")));
  Vapauta(Keski(K2));
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_FALSE(Ctrl->MouseDownLocked()) << "the press position is forgotten on release";

  // The levelling surface refuses groups locked in the data instead.
  TTarjotinTasoitusCtrl t;
  EXPECT_FALSE(t.HuomioiLasnaolot());
}

TEST_F(TarjotinHiiriTest, DraggingADepotGroupIntoTheTrayAsksTheHostAndSelectsTheResult) {
  std::vector<QString> kulku;
  TObject* lahde = nullptr;
  TPoint pudotus;
  Ctrl->OnStartDrag = [&](TObject*, TDragObject*&) { kulku.push_back(QStringLiteral("start")); };
  Ctrl->OnDragOver = [&](TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
    lahde = Source;
    // A drop happens only where the host accepts it; this one accepts everywhere.
    Accept = true;
  };
  Ctrl->OnDragDrop = [&](TObject*, TObject*, int X, int Y) {
    kulku.push_back(QStringLiteral("drop"));
    pudotus = TPoint(X, Y);
  };
  Ctrl->OnEndDrag = [&](TObject*, TObject* Target, int, int) {
    // A null target means the drag ended without a drop.
    kulku.push_back(Target ? QStringLiteral("end") : QStringLiteral("cancel"));
  };
  const TPoint alku = Keski(V1);
  Paina(alku);
  ASSERT_TRUE(Ctrl->Dragging()) << "armed, waiting for 2 pixels";
  EXPECT_TRUE(Ctrl->VarikkoDrag());
  EXPECT_TRUE(Ctrl->SingleDrag());
  EXPECT_EQ(Ctrl->DragPalkki(), V1);
  // 20 pixels down is below the caption of the second tray chain's box, among its items.
  const TPoint kohde(Ctrl->KetjuBox(1)->Left + 100, Ctrl->KetjuBox(1)->Top + 20);
  // One pixel is below the threshold of 2, so the drag starts with the second move; the log must
  // hold one start.
  SendMouseMove(Ctrl.get(), {ssLeft}, alku.X + 1, alku.Y);
  SendMouseMove(Ctrl.get(), {ssLeft}, kohde.X, kohde.Y);
  // The surface is both source and target here, and the host learns the dragged bar from
  // DragPalkki.
  EXPECT_EQ(lahde, Ctrl.get());
  SendMouseUp(Ctrl.get(), mbLeft, {}, kohde.X, kohde.Y);
  EXPECT_EQ(kulku, (std::vector<QString>{QStringLiteral("start"), QStringLiteral("drop"), QStringLiteral("end")}));
  EXPECT_EQ(pudotus, kohde);
  EXPECT_EQ(Ctrl->SelectedItem(), Item(V1)) << "a single-bar depot group stays selected";
  EXPECT_EQ(Ctrl->DragPalkki(), nullptr);

  // A whole chain dragged by its caption and dropped into the tray part
  // selects that chain.
  TTarjotinKetjuBox* b = Ctrl->KetjuBox(0);
  // A press on the caption takes the whole chain, which is represented by its first bar.
  Paina(TPoint(b->Left + 30, b->Top + 5));
  EXPECT_TRUE(Ctrl->KetjuDrag());
  EXPECT_EQ(Ctrl->DragPalkki(), K1);
  SendMouseMove(Ctrl.get(), {ssLeft}, kohde.X, kohde.Y);
  SendMouseUp(Ctrl.get(), mbLeft, {}, kohde.X, kohde.Y);
  EXPECT_EQ(Ctrl->SelectedKetjuBox(), b);
  EXPECT_EQ(Ctrl->SelectedItem(), nullptr);

  // Escape and another window taking the mouse end the drag too.
  kulku.clear();
  Paina(Keski(V2));
  // Moves far enough to start the drag, so that there is something for Escape to cancel.
  SendMouseMove(Ctrl.get(), {ssLeft}, kohde.X, kohde.Y);
  SendKeyDown(Ctrl.get(), VK_ESCAPE);
  EXPECT_FALSE(Ctrl->Dragging());
  // The button is still down after Escape; letting it go over a valid target must not drop
  // anything.
  Vapauta(kohde);
  Paina(Keski(V2));
  SendMouseMove(Ctrl.get(), {ssLeft}, kohde.X, kohde.Y);
  TForm toinen(nullptr);
  toinen.Show();
  // Activating another form takes the mouse away from the surface.
  Screen->SetActiveForm(&toinen);
  EXPECT_FALSE(Ctrl->Dragging());
  Screen->SetActiveForm(F.get());
  EXPECT_EQ(kulku, (std::vector<QString>{QStringLiteral("start"), QStringLiteral("cancel"), QStringLiteral("start"),
                                         QStringLiteral("cancel")}));
  Vapauta(kohde);
}

TEST_F(TarjotinHiiriTest, DraggingInEmptyDepotSpaceScrollsItsRows) {
  std::vector<TPalkki*> lisaa;
  // With the two depot chains of SetUp this makes six rows, enough for the scroll of 3 reached
  // below.
  for (int i = 0; i < 4; ++i) lisaa.push_back(S.Lisaa({S.Ryhma(QStringLiteral("Z%1").arg(i))}, 2));
  Asettele();
  Ctrl->PaintBitmap();
  // A drag in empty space counts whole rows of this height.
  const int h = Ctrl->VarikkoItemHeight;
  ASSERT_GT(h, 0);
  TTarjotinAlueBox* a = Ctrl->AlueBox(0);
  const TPoint p(a->Left + a->VarikkoX + 150, a->Top + a->Height - 10);
  // A press on an item would start dragging a group, so the point has to be free.
  ASSERT_EQ(Ctrl->ItemAt(p.X, p.Y), nullptr);
  Paina(p);
  EXPECT_TRUE(Ctrl->VarikkoMouseDown());
  SendMouseMove(Ctrl.get(), {ssLeft}, p.X, p.Y + h);
  EXPECT_EQ(a->VarikkoPlus, 0) << "within one row height nothing moves";
  // Two and a half rows down. With h = 20 that is 50 pixels: two rows are scrolled, the kept
  // position moves by 40 and 10 pixels are left over for the next move.
  SendMouseMove(Ctrl.get(), {ssLeft}, p.X, p.Y + h * 5 / 2);
  EXPECT_EQ(Ctrl->MouseDownPos().Y, p.Y + h * 5 / 2 - (h * 5 / 2) % h) << "the rest is kept for the next step";
  EXPECT_EQ(a->VarikkoPlus, -2);
  EXPECT_EQ(Screen->Cursor(), crSizeAll);
  // From the kept position of +40 to -60 is 100 pixels, five rows up, which takes the scroll from
  // -2 to 3.
  SendMouseMove(Ctrl.get(), {ssLeft}, p.X, p.Y - 3 * h);
  EXPECT_EQ(a->VarikkoPlus, 3) << "five rows up from the kept position";
  Vapauta(p);
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(TarjotinHiiriTest, TheBoundaryMovesWithinItsLimits) {
  struct Tapaus {
    int Kohde;
    int SplitterPos;
  };
  // SplitterPos is counted from the right edge, so 500 gives 300. 100 would give 700 and is held
  // at half the width, 400; 790 would give 10 and is held at 35.
  for (const Tapaus& t : {Tapaus{500, 300}, Tapaus{100, 400}, Tapaus{790, 35}}) {
    SCOPED_TRACE(t.Kohde);
    // Each case starts where the one before left the boundary: at 550, then 500, then 400.
    const int xB = std::max(800 - Ctrl->SplitterPos(), 400);
    // Hovering near the boundary arms it and changes the cursor; the press after that takes hold
    // of it.
    SendMouseMove(Ctrl.get(), {}, xB + 1, 100);
    EXPECT_TRUE(Ctrl->SplitterReady());
    EXPECT_EQ(Ctrl->Cursor(), crHSplit);
    Paina(TPoint(xB + 1, 100));
    ASSERT_TRUE(Ctrl->Splitter());
    SendMouseMove(Ctrl.get(), {ssLeft}, t.Kohde, 100);
    Vapauta(TPoint(t.Kohde, 100));
    EXPECT_FALSE(Ctrl->Splitter());
    EXPECT_EQ(Ctrl->SplitterPos(), t.SplitterPos);
    // 502, 402 and 767 for the three cases.
    EXPECT_EQ(Ctrl->AlueBox(0)->VarikkoX, std::max(800 - t.SplitterPos + 2, 400));
  }
  SendMouseMove(Ctrl.get(), {}, 100, 100);
  EXPECT_EQ(Ctrl->Cursor(), crDefault);
}

// The boundary dragged by the mouse as a person drags it: its checkered
// line shows over the surface where the mouse is, the old one goes, and
// the release sets the boundary with no line left over the new layout.
TEST_F(TarjotinHiiriTest, TheBoundaryLineShowsWhileItIsDragged) {
  // Sends real window events through QTest and grabs the widget, so that what is drawn over the
  // surface during the drag is in the picture as well.
  QWidget* w = Ctrl->Widget();
  QWindow* ikkuna = realinput::WindowOf(w);
  const auto kohta = [w](int X) { return realinput::InWindow(w, QPoint(X, 100)); };
  // Both pictures get the same format, so their alpha is equal and cancels out in the comparison
  // of inverted pixels.
  const auto ruutu = [w] { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const int h = Ctrl->Height();
  // Rows whose two line pixels at X are the base's pixels inverted.
  const auto viiva = [h](const QImage& Nyt, const QImage& Pohja, int X) {
    int n = 0;
    for (int i = 0; i < h; ++i) {
      // The line is a checkerboard: on even rows the pixels X - 1 and X + 1 are inverted, on odd
      // rows X and X + 2. A full line therefore counts h rows.
      const int a = X + i % 2;
      const auto kaannetty = [&](int x) { return (Nyt.pixel(x, i) ^ Pohja.pixel(x, i)) == 0xFFFFFFu; };
      n += kaannetty(a - 1) && kaannetty(a + 1) ? 1 : 0;
    }
    return n;
  };
  // Pixels of the strip from X - 1 to X + 2 that differ between the two.
  const auto erot = [h](const QImage& A, const QImage& B, int X) {
    int n = 0;
    // These four columns are all that a line at X can touch, so 0 means the surface there is as it
    // was before the press.
    for (int i = 0; i < h; ++i)
      for (int x = X - 1; x <= X + 2; ++x) n += A.pixel(x, i) != B.pixel(x, i) ? 1 : 0;
    return n;
  };
  // Taken before the press, as the picture without any line that the later ones are compared with.
  const QImage ennen = ruutu();
  const int xB = 800 - Ctrl->SplitterPos();
  ASSERT_EQ(xB, 550);
  QTest::mouseMove(ikkuna, kohta(xB + 1));
  EXPECT_EQ(Ctrl->Cursor(), crHSplit);
  QTest::mousePress(ikkuna, Qt::LeftButton, {}, kohta(xB + 1));
  ASSERT_TRUE(Ctrl->Splitter());
  EXPECT_EQ(viiva(ruutu(), ennen, xB), h) << "the press shows the line at the boundary";
  QTest::mouseMove(ikkuna, kohta(500));
  const QImage nyt = ruutu();
  nyt.save(testsupport::RenderPath(QStringLiteral("TarjotinRajanVeto.png")));
  EXPECT_EQ(viiva(nyt, ennen, 500), h);
  EXPECT_EQ(erot(nyt, ennen, xB), 0) << "the line at the old place is gone";
  QTest::mouseMove(ikkuna, kohta(480));
  const QImage sitten = ruutu();
  EXPECT_EQ(viiva(sitten, ennen, 480), h);
  EXPECT_EQ(erot(sitten, ennen, 500), 0);
  // Dragging past the limit keeps the line at it.
  QTest::mouseMove(ikkuna, kohta(100));
  // The mouse is at 100, but the line stops at 400, half the width, like the boundary itself.
  EXPECT_EQ(viiva(ruutu(), ennen, 400), h);
  QTest::mouseMove(ikkuna, kohta(480));
  QTest::mouseRelease(ikkuna, Qt::LeftButton, {}, kohta(480));
  EXPECT_FALSE(Ctrl->Splitter());
  // 800 - 480 = 320, and the depot's part then starts 2 pixels further on, at 482.
  EXPECT_EQ(Ctrl->SplitterPos(), 320);
  EXPECT_EQ(Ctrl->AlueBox(0)->VarikkoX, 482);
  // The new layout as painted, with no line over it.
  const QImage jalkeen = ruutu();
  // The release has changed the layout, so the earlier picture no longer serves; the screen is
  // compared with the surface's own bitmap instead.
  const QImage& kuva = Ctrl->Bitmap()->Image();
  int eri = 0;
  ASSERT_GE(kuva.width(), 490);
  for (int i = 0; i < std::min(h, kuva.height()); ++i)
    for (int x = 470; x <= 490; ++x) eri += (jalkeen.pixel(x, i) & 0xFFFFFFu) != (kuva.pixel(x, i) & 0xFFFFFFu) ? 1 : 0;
  EXPECT_EQ(eri, 0);
}

TEST_F(TarjotinHiiriTest, DeleteActsOnTrayGroupsOnlyAndDoubleClickCollapses) {
  int poistot = 0;
  // Acts as the host does after a deletion. The selected item is replaced while the key is still
  // being handled, so the surface has to find the selection again by its bar.
  Ctrl->OnDeleteKeyDown = [&](TObject*) {
    ++poistot;
    S.Tayta(Ctrl.get());  // the host rebuilds every item
    Ctrl->RearrangeItems(true);
  };
  Klikkaa(Keski(V1));
  // V1 is selected but lies in the depot, so the key must not reach the host.
  SendKeyDown(Ctrl.get(), VK_DELETE);
  EXPECT_EQ(poistot, 0);
  Klikkaa(Keski(K1));
  SendKeyDown(Ctrl.get(), VK_DELETE);
  EXPECT_EQ(poistot, 1);
  ASSERT_TRUE(Ctrl->SelectedItem());
  // Compared by bar, because the item is a new object after the rebuild.
  EXPECT_EQ(Ctrl->SelectedItem()->Palkki(), K1) << "selected again on the rebuilt items";

  TTarjotinAlueBox* a = Ctrl->AlueBox(0);
  // 5 pixels down is within the area's caption strip. This strip stays when the area collapses, so
  // the same point opens it again.
  SendDblClick(Ctrl.get(), a->Left + 50, a->Top + 5);
  EXPECT_TRUE(Ctrl->IsHiddenAlueBox(a));
  Ctrl->PaintBitmap();  // a collapsed area is painted as its caption strip
  SendDblClick(Ctrl.get(), a->Left + 50, a->Top + 5);
  EXPECT_FALSE(Ctrl->IsHiddenAlueBox(a));
}

}  // namespace
