// Selection, drag, wheel, keys, header sizing, search and copying of the
// own grid, driven through the layer's input calls.
#include <gtest/gtest.h>

#include "CustomGridCtrlTestSupport.h"
#include "platform/Clipboard.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"

namespace customgridctrl::gridtest {
namespace {

struct TPainallus {
  int Rivi;
  TShiftState Shift;
};

// One line of the selection table: the grid's three switches, the presses made in turn and the
// state expected after the last of them.
struct TValintaTapaus {
  const char* Nimi;
  bool Multi;
  bool Extended;
  bool UnSelect;
  std::vector<TPainallus> Painallukset;
  std::vector<int> Valitut;  // in selection order
  int Valittu;               // SelectedOlio's row, -1 none
};

class CustomGridValintaTest : public CustomGridFixture {
 protected:
  // One name column and Lkm rows, painted at the end so that RiviY has a layout to work from. The
  // names sort in creation order, so here a grid position and a creation number are the same.
  void Valmista(int Lkm, bool Multi = true) {
    Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 120);
    grid->SetMultiSelect(Multi);
    Rivit(Lkm);
    Kuva();
  }
  int Valittu() const { return grid->SelectedOlio() ? RiviNro(grid->SelectedOlio()) : -1; }
};

// Keeps the clipboard's text as it was.
class TLeikepoytaTalteen {
 public:
  // Make it before the test touches the clipboard. The destructor puts the text back even when a
  // failed ASSERT leaves the test early; other clipboard formats are not kept.
  TLeikepoytaTalteen() : FTeksti(Clipboard()->AsText()) {}
  ~TLeikepoytaTalteen() { Clipboard()->SetAsText(FTeksti); }
  // A copy would write the old text back a second time, at a moment of its own.
  TLeikepoytaTalteen(const TLeikepoytaTalteen&) = delete;
  TLeikepoytaTalteen& operator=(const TLeikepoytaTalteen&) = delete;

 private:
  QString FTeksti;
};

TEST_F(CustomGridValintaTest, PressesSelectAsTheKeysSay) {
  const TShiftState S{ssShift}, C{ssCtrl}, N{};
  // In each case Valittu is the last entry of Valitut, or -1 when that is empty. Ctrl puts its row
  // at the front: 3, shift 6, ctrl 9 gives 9, 3, 4, 5, 6 and the selected row stays 6. The ctrl
  // press also moves the anchor: after 0 and ctrl 5 the list is 5, 0, and shift 3 then runs from
  // 5, adding 4 and 3 behind.
  const std::vector<TValintaTapaus> tapaukset = {
      {"plain press selects only it", true, true, true, {{3, N}}, {3}, 3},
      {"a second plain press leaves nothing", true, true, true, {{3, N}, {3, N}}, {}, -1},
      {"shift selects from the anchor, anchor first", true, true, true, {{3, N}, {6, S}}, {3, 4, 5, 6}, 6},
      {"ctrl inserts first", true, true, true, {{3, N}, {6, S}, {9, C}}, {9, 3, 4, 5, 6}, 6},
      {"shift after ctrl keeps the others", true, true, true, {{0, N}, {5, C}, {3, S}}, {5, 0, 4, 3}, 3},
      {"without unselect ctrl keeps the only one", true, true, false, {{2, N}, {2, C}}, {2}, 2},
      {"without unselect a plain press keeps it", true, true, false, {{2, N}, {2, N}}, {2}, 2},
      {"not extended: presses toggle", true, false, true, {{2, N}, {4, N}}, {4, 2}, 2},
      {"not extended: shift from a selected anchor adds", true, false, true, {{2, N}, {5, S}}, {2, 3, 4, 5}, 5},
      {"not extended: shift from an unselected anchor removes", true, false, true,
       {{1, N}, {2, N}, {3, N}, {4, N}, {3, N}, {1, S}}, {4}, 4},
      {"single select: a press toggles", false, true, true, {{2, N}, {4, N}, {4, N}}, {}, -1},
  };
  // The removing case step by step: toggling 1, 2, 3, 4 builds 4, 3, 2, 1, the second press on 3
  // leaves 4, 2, 1 with the anchor on the now unselected 3, and shift 1 takes out 3 to 1, so 4
  // remains.
  for (const TValintaTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // All cases share one grid, so the last one's column and rows go first. The grid must be
    // cleared before rivit, because it holds plain pointers to the rows that rivit.clear()
    // deletes.
    grid->TyhjaaSarakkeet();
    grid->Clear(0, false);
    rivit.clear();
    grid->SetExtendedSelect(t.Extended);
    grid->SetUnSelectEnabled(t.UnSelect);
    Valmista(12, t.Multi);
    int valinnat = 0;
    // Hooked after the setup, so that just the presses are counted.
    grid->OnSelect = [&valinnat](TObject*) { ++valinnat; };
    for (const TPainallus& p : t.Painallukset) Paina(p.Rivi, p.Shift);
    EXPECT_EQ(Valitut(), t.Valitut);
    EXPECT_EQ(Valittu(), t.Valittu);
    // Presses that take a selection away count as well: the second case ends with nothing selected
    // and still expects 2.
    EXPECT_EQ(valinnat, static_cast<int>(t.Painallukset.size())) << "every update fires OnSelect";
    // The handler refers to valinnat, which ends with this round, while the next round clears the
    // same grid.
    grid->OnSelect = nullptr;
  }
}

TEST_F(CustomGridValintaTest, MultiSelectOffKeepsTheLastEntry) {
  Valmista(8);
  Paina(1);
  Paina(4, {ssShift});
  // The ground for the check below: without four entries, keeping the last would prove nothing.
  ASSERT_EQ(Valitut(), (std::vector<int>{1, 2, 3, 4}));
  grid->SetMultiSelect(false);
  EXPECT_EQ(Valitut(), (std::vector<int>{4}));
}

TEST_F(CustomGridValintaTest, DraggingFromRowTwoToFiveSelectsTwoToFive) {
  Valmista(12);
  // The press alone selects row 2 and sets the start of the drag; the moves below extend from
  // there while the button is down.
  SendMouseDown(grid, mbLeft, {}, 20, RiviY(2));
  // Within two pixels nothing happens yet.
  SendMouseMove(grid, {ssLeft}, 20, RiviY(2) + 2);
  EXPECT_EQ(Valitut(), (std::vector<int>{2}));
  // One move per row, with the button held; each row passed is appended, hence the order 2, 3, 4,
  // 5.
  for (int r = 3; r <= 5; ++r) SendMouseMove(grid, {ssLeft}, 20, RiviY(r));
  SendMouseUp(grid, mbLeft, {}, 20, RiviY(5));
  EXPECT_EQ(Valitut(), (std::vector<int>{2, 3, 4, 5}));
  // After the release a move only highlights.
  SendMouseMove(grid, {}, 20, RiviY(8));
  EXPECT_EQ(Valitut(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(grid->KorostettuRivi(), 8);
}

TEST_F(CustomGridValintaTest, DraggingAboveTheRowsScrollsUpOneRowPerMove) {
  Valmista(60);
  grid->Scroll()->SetValue(10);
  Kuva();
  // RiviY counts from HissiPlus, so the press on row 12 hits its mark only if the scroll position
  // has reached the grid.
  ASSERT_EQ(grid->HissiPlus(), 10);
  SendMouseDown(grid, mbLeft, {}, 20, RiviY(12));
  // At y 5 the pointer is above the rows. The second move goes to the very same point and still
  // scrolls, so it is the move that counts and not the distance.
  SendMouseMove(grid, {ssLeft}, 20, 5);
  EXPECT_EQ(grid->Scroll()->Value(), 9);
  SendMouseMove(grid, {ssLeft}, 20, 5);
  EXPECT_EQ(grid->Scroll()->Value(), 8);
  SendMouseUp(grid, mbLeft, {}, 20, 5);
  // The selection follows the top row as it comes into view: from 12 up to 9 after the first move,
  // and to 8 after the second.
  EXPECT_EQ(Valitut(), (std::vector<int>{12, 11, 10, 9, 8}));
}

TEST_F(CustomGridValintaTest, TheWheelScrollsTwoRowsButNotUnderAnOpenEditor) {
  Valmista(60);
  Paina(4);
  TCustomSarake* nimi = grid->Sarake(0);
  // Gives the name column a text editor, which StartEdit opens further down.
  nimi->SetEditMode(editText);
  Kuva();
  // One notch of a wheel is 120; the negative sign scrolls towards the end.
  SendMouseWheel(grid, -120, {}, 20, RiviY(3));
  EXPECT_EQ(grid->Scroll()->Value(), 2);
  SendMouseWheel(grid, 120, {}, 20, RiviY(3));
  EXPECT_EQ(grid->Scroll()->Value(), 0);
  grid->StartEdit(nimi, 1);
  ASSERT_TRUE(grid->Edit());
  SendMouseWheel(grid, -120, {}, 20, RiviY(3));
  EXPECT_EQ(grid->Scroll()->Value(), 0) << "the editor would be left over another row";
  // Esc ends the edit; the wheel scrolls again and Ctrl+C copies the rows.
  SendKey(grid->Edit()->EditCtrl(), VK_ESCAPE);
  EXPECT_EQ(grid->Edit(), nullptr);
  // A cancelled edit does not reach OnEdit.
  EXPECT_TRUE(muutokset.empty());
  SendMouseWheel(grid, -120, {}, 20, RiviY(3));
  EXPECT_EQ(grid->Scroll()->Value(), 2);
  TLeikepoytaTalteen talteen;
  // Character 3 is what Ctrl+C sends. Row 4, pressed at the start, is still selected after the
  // wheel and the edit, and even a single row ends in a line break.
  SendChar(grid, QChar(3));
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("R04\r\n"));
}

TEST_F(CustomGridValintaTest, KeysMoveTheSelection) {
  Valmista(40);
  // The number of rows in view, which is also the page step tested below. It has to exceed 3 so
  // that rows 0 to 3 are in view for the arrow keys.
  const int sivu = grid->RiviLkm();
  ASSERT_GT(sivu, 3);
  int klikit = 0;
  grid->OnClick = [&klikit](TObject*) { ++klikit; };
  // Without a current row the arrows do nothing.
  SendKey(grid, VK_DOWN);
  EXPECT_TRUE(Valitut().empty());
  Paina(0);
  // Drops whatever the mouse press counted; the three arrow keys that follow must give one click
  // each.
  klikit = 0;
  SendKey(grid, VK_DOWN);
  SendKey(grid, VK_DOWN);
  EXPECT_EQ(Valitut(), (std::vector<int>{2}));
  SendKey(grid, VK_UP);
  EXPECT_EQ(Valitut(), (std::vector<int>{1}));
  EXPECT_EQ(klikit, 3);
  // Shift extends from row 1, where the plain arrows stopped, and leaves that row first in the
  // list.
  SendKey(grid, VK_DOWN, {ssShift});
  SendKey(grid, VK_DOWN, {ssShift});
  EXPECT_EQ(Valitut(), (std::vector<int>{1, 2, 3}));
  SendKey(grid, VK_END);
  EXPECT_EQ(Valitut(), (std::vector<int>{39}));
  // The last page is full: if 12 rows fit, the top row becomes 40 - 12 = 28.
  EXPECT_EQ(grid->Scroll()->Value(), 40 - sivu);
  SendKey(grid, VK_DOWN);
  EXPECT_EQ(Valitut(), (std::vector<int>{39})) << "nothing below the last row";
  SendKey(grid, VK_HOME);
  EXPECT_EQ(Valitut(), (std::vector<int>{0}));
  EXPECT_EQ(grid->Scroll()->Value(), 0);
  // From row 0 a page down lands on row sivu, the first one that was out of view, and a page up
  // returns to 0.
  SendKey(grid, VK_NEXT);
  EXPECT_EQ(Valitut(), (std::vector<int>{sivu}));
  SendKey(grid, VK_PRIOR);
  EXPECT_EQ(Valitut(), (std::vector<int>{0}));
  // Other keys go to the owner.
  TVirtualKey saatu = 0;
  grid->OnRyhKeyDown = [&saatu](TObject*, TVirtualKey& Key, TShiftState) { saatu = Key; };
  SendKey(grid, VK_F5);
  EXPECT_EQ(saatu, VK_F5);
  // Characters: select all, invert, clear.
  SendChar(grid, QChar(1));
  EXPECT_EQ(grid->ValitutOliot()->Count(), 40);
  SendChar(grid, QChar(27));
  EXPECT_TRUE(Valitut().empty());
  Paina(5);
  SendChar(grid, QChar(9));
  // Inverting a single selected row out of 40 leaves the other 39, and row 5 must be the one left
  // out.
  EXPECT_EQ(grid->ValitutOliot()->Count(), 39);
  EXPECT_EQ(grid->ValitutOliot()->IndexOf(Olio(5)), -1);
  grid->OnClick = nullptr;
}

TEST_F(CustomGridValintaTest, DoubleClickOnASectionBorderSizesTheColumnToItsContent) {
  auto* nimi = Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 150);
  auto* toka = Lisaa<TNimiSarake>(QStringLiteral("Toka"), 150, 1);
  Rivit(5);
  rivit[3]->FNimi = QStringLiteral("Pitkä nimi tässä rivissä");
  Kuva();
  TCanvas* c = grid->TmpBitmap()->Canvas();
  // The measuring canvas needs the grid's font, or the expected width would be that of another
  // typeface.
  c->Font()->Assign(*grid->Font());
  // The widest text of the column plus 16 pixels in all.
  const int odotettu = c->TextWidth(rivit[3]->FNimi) + 4 + 12;
  // The right border of the first section.
  OtsikkoKlikki(147);
  OtsikkoKlikki(147);
  Kuva();
  EXPECT_EQ(nimi->Width(), odotettu);
  EXPECT_EQ(toka->Width(), 150);
  // The left border of the second section sizes the first again.
  nimi->SetWidth(200);
  Kuva();
  // Read after the repaint, since the section moves when the first column's width changes. The
  // point lies inside the second section, yet the column to its left is the one to be sized.
  const int x = toka->Left() + 3;
  SendMouseDown(grid->Header(), mbLeft, {}, x, 5);
  SendMouseUp(grid->Header(), mbLeft, {}, x, 5);
  SendMouseDown(grid->Header(), mbLeft, {}, x, 5);
  SendMouseUp(grid->Header(), mbLeft, {}, x, 5);
  Kuva();
  EXPECT_EQ(nimi->Width(), odotettu);
  EXPECT_EQ(toka->Width(), 150);
}

TEST_F(CustomGridValintaTest, TheHeaderMenuFitsTheColumns) {
  auto* nimi = Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 100);
  auto* toka = Lisaa<TNimiSarake>(QStringLiteral("Toka"), 300, 1);
  // Leaves the first column alone to take up the space.
  toka->SetNoAutoSize(true);
  Rivit(3);
  Kuva();
  SendMouseDown(grid->Header(), mbRight, {}, 20, 5);
  SendMouseUp(grid->Header(), mbRight, {}, 20, 5);
  ASSERT_TRUE(grid->HeaderAutoSizeToWindowMenu());
  // The press at x 20 was on the first section, and the grid remembers that column for the menu.
  EXPECT_EQ(grid->HeaderPopupSarake(), nimi);
  grid->HeaderAutoSizeToWindowMenu()->Click();
  EXPECT_EQ(toka->Width(), 300) << "kept its width";
  // Together the columns fill the grid up to the scroll bar. With a bar 17 wide the first would
  // get 600 - 17 - 300 = 283.
  EXPECT_EQ(nimi->Width() + toka->Width(), grid->Width() - grid->Scroll()->Width());
}

TEST_F(CustomGridValintaTest, SearchWrapsTheWordInStarsContinuesAndWraps) {
  Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 120);
  auto* toka = Lisaa<TNimiSarake>(QStringLiteral("Toka"), 120, 1);
  (void)toka;
  Rivit(6);
  // One match has the word in the middle and in mixed case, the other is the bare word, so both
  // the stars and the disregard of case are put to the test.
  rivit[1]->FNimi = QStringLiteral("xAbCx");
  rivit[4]->FNimi = QStringLiteral("abc");
  Kuva();
  // The answer is scripted first, because Etsi does not return until the question has been closed.
  Kirjoita(QStringLiteral("Anna hakusana"), QStringLiteral("abc"));
  grid->Etsi();
  EXPECT_EQ(grid->Etsittava(), QStringLiteral("*abc*"));
  // Sorted by name: "abc" first, "xAbCx" last.
  EXPECT_EQ(Valitut(), (std::vector<int>{4}));
  // Goes on below the row found last and does not ask for the word again.
  grid->EtsiNext();
  EXPECT_EQ(Valitut(), (std::vector<int>{1}));
  QString viesti;
  Vastaa(QStringLiteral("Hakutulos"), true, &viesti);
  // No match is left below, so the message comes, the selection is emptied and the search position
  // returns to 0. The following call therefore finds the first match again.
  grid->EtsiNext();
  EXPECT_EQ(viesti, QStringLiteral("Hakua vastaavaa tietoa ei löytynyt."));
  EXPECT_TRUE(Valitut().empty());
  EXPECT_EQ(grid->EtsiRivi(), 0);
  grid->EtsiNext();
  EXPECT_EQ(Valitut(), (std::vector<int>{4})) << "from the top again";
}

TEST_F(CustomGridValintaTest, CopyGivesTabSeparatedLinesInSelectionOrderAndBlanksForBreaks) {
  Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 120);
  Lisaa<TLukuSarake>(QStringLiteral("Luku"), 60, 1);
  Lisaa<TMuistioSarake>(QStringLiteral("Muistio"), 120, 2);
  grid->SetMultiSelect(true);
  Rivit(5);
  // A tab or line break inside a cell would split the copied table. Each such character turns into
  // one blank, so CR and LF together leave two between b and c.
  rivit[3]->FMuistio = QStringLiteral("a\tb\r\nc");
  Kuva();
  TLeikepoytaTalteen talteen;
  // A known text, so that a copy with nothing selected shows as a change.
  Clipboard()->SetAsText(QStringLiteral("ennallaan"));
  grid->CopyToClipboard();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("ennallaan")) << "nothing selected, nothing copied";
  Paina(3);
  // Ctrl puts row 0 in front of row 3, and the copied lines follow that order, not the order of
  // the presses.
  Paina(0, {ssCtrl});
  ASSERT_TRUE(grid->CopyToClipMenu());
  grid->CopyToClipMenu()->Click();
  // With five rows R00 carries the number 4 and R03 the number 1. The empty memo of R00 still gets
  // its tab, so the lines have the same number of cells.
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("R00\t4\t\r\nR03\t1\ta b  c\r\n"));
}

TEST_F(CustomGridValintaTest, ShortcutsOfThePopupMenuActOnce) {
  Valmista(6);
  Paina(2);
  SendKey(grid, 'I', {ssCtrl});
  // One of six was selected, so one inversion gives 5; a second one, from the same key handled
  // twice, would give 1.
  EXPECT_EQ(grid->ValitutOliot()->Count(), 5) << "inverted once, not back again";
  SendKey(grid, 'A', {ssCtrl});
  EXPECT_EQ(grid->ValitutOliot()->Count(), 6);
  TLeikepoytaTalteen talteen;
  SendKey(grid, 'C', {ssCtrl});
  EXPECT_TRUE(Clipboard()->AsText().startsWith(QStringLiteral("R00\r\nR01\r\n")));
}

TEST_F(CustomGridValintaTest, ACellHintShowsATextThatDoesNotFit) {
  auto* nimi = Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 60);
  Rivit(3);
  rivit[1]->FNimi = QStringLiteral("Hyvin pitkä teksti joka ei mahdu sarakkeeseen");
  Kuva();
  // "Hyvin..." sorts before the R names, so position 0 shows the second row made and position 1
  // shows R00.
  ASSERT_EQ(Jarjestys(), (std::vector<int>{1, 0, 2})) << "sorted by name";
  SendMouseMove(grid, {}, 20, RiviY(0));
  EXPECT_EQ(grid->Hint(), rivit[1]->FNimi);
  SendMouseMove(grid, {}, 20, RiviY(1));
  EXPECT_EQ(grid->Hint(), QString()) << "R00 fits";
  // Forced hints show fitting texts too, with the owner's extra text.
  grid->OnAlwaysShowHint = [](TCustomSarake*, TObject*) { return true; };
  grid->OnHintText = [](TCustomSarake*, TObject*) { return QStringLiteral("lisä"); };
  // One pixel aside, because the pointer already stands at 20 on this row.
  SendMouseMove(grid, {}, 21, RiviY(1));
  // The cell's text comes first, then an empty line, then the owner's text.
  EXPECT_EQ(grid->Hint(), QStringLiteral("R00\r\n\r\nlisä"));
  (void)nimi;
}

}  // namespace
}  // namespace customgridctrl::gridtest
