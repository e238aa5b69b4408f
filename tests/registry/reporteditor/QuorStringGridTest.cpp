// The report editor's layout grid: rows and columns that always fill the
// control, splitting and removing them, region selection and stepping from
// cell to cell, and border drags and clicks through the platform's mouse
// events.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "controls/LargeFonts.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "registry/reporteditor/QuorStringGrid.h"
#include "support/TestSupport.h"

namespace {

// Drives the layout grid through its public calls and simulated mouse events, and compares whole
// lists of column widths, row heights and texts. Most expected numbers follow from the default
// grid at 96 dpi: 300 x 200 pixels, ten rows of 20, and columns of 80, 80 and 140. When the
// control is resized or a border is dragged, the last row or column takes up the difference, and
// new ones appear once there is room enough. Tests that move cells also check that each cell still
// knows its own row and column.
std::vector<int> Leveydet(const TQuorStringGrid& g) {
  std::vector<int> v;
  for (int c = 0; c < g.ColCount(); ++c) v.push_back(g.GetColWidth(c));
  return v;
}

std::vector<int> Korkeudet(const TQuorStringGrid& g) {
  std::vector<int> v;
  for (int r = 0; r < g.RowCount(); ++r) v.push_back(g.GetRowHeight(r));
  return v;
}

// Empty cells give empty strings, so the list has one entry for each column, also those beyond the
// control's edge.
QStringList Rivi(const TQuorStringGrid& g, int r) {
  QStringList l;
  for (int c = 0; c < g.ColCount(); ++c) l << g.Cells(r, c)->Text();
  return l;
}

// Every cell knows its place.
void PaikatKunnossa(const TQuorStringGrid& g) {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColCount(); ++c) {
      ASSERT_EQ(g.Cells(r, c)->Row(), r);
      ASSERT_EQ(g.Cells(r, c)->Col(), c);
    }
}

class QuorStringGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 500, 400);
    grid = new TQuorStringGrid(&form);
    grid->SetParent(&form);
  }
  // Declared before the form, so 96 dpi is in force before the form and grid are made and until
  // the form is gone.
  TScreenPixelsScope dpi{96};
  TForm form;
  TQuorStringGrid* grid = nullptr;
};

TEST(QuorStringGridCreate, RowsAndColumnsFillTheControlAtTheScreensDpi) {
  struct Case {
    int dpi;
    int width, height;
    std::vector<int> rows, cols;
  };
  // The last column gets what the others leave: 300 - 2 * 80 = 140, and at 144 dpi, with
  // everything 1.5 times larger, 450 - 2 * 120 = 210.
  const std::vector<Case> cases = {
      {96, 300, 200, std::vector<int>(10, 20), {80, 80, 140}},
      {144, 450, 300, std::vector<int>(10, 30), {120, 120, 210}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dpi);
    // Must stand before the grid, whose sizes are taken from the dpi when it is created.
    TScreenPixelsScope dpi(k.dpi);
    TQuorStringGrid g;
    EXPECT_EQ(g.Width(), k.width);
    EXPECT_EQ(g.Height(), k.height);
    EXPECT_EQ(Korkeudet(g), k.rows);
    EXPECT_EQ(Leveydet(g), k.cols);
    PaikatKunnossa(g);
    EXPECT_EQ(g.SelectedCell(), nullptr);
    EXPECT_EQ(g.SelectionCount(), 0);
  }
}

TEST_F(QuorStringGridTest, SplittingAColumnPutsANewEmptyHalfOnTheLeft) {
  // An odd width shows the rounding: 101 splits into 50 and 50, and one pixel is lost. The last
  // column keeps its 140 although the widths then add up to 320 in a control of 300.
  grid->SetColWidth(0, 101);
  grid->Cells(0, 0)->SetText(QStringLiteral("A"));
  grid->Cells(1, 1)->SetText(QStringLiteral("B"));
  int muutokset = 0;
  grid->OnCellCountChanged = [&](TObject*) { ++muutokset; };
  grid->SplitColumn(0);
  EXPECT_EQ(muutokset, 1);
  EXPECT_EQ(Leveydet(*grid), (std::vector<int>{50, 50, 80, 140}));
  EXPECT_EQ(Rivi(*grid, 0), (QStringList{QString(), QStringLiteral("A"), QString(), QString()}));
  EXPECT_EQ(Rivi(*grid, 1), (QStringList{QString(), QString(), QStringLiteral("B"), QString()}));
  PaikatKunnossa(*grid);

  // Rows the same way, the new row above the former one.
  grid->SetRowHeight(1, 21);
  // 21 halves to 10 and 10 as well. B, already moved to column 2 by the column split, now moves
  // from row 1 to row 2.
  grid->SplitRow(1);
  EXPECT_EQ(grid->RowCount(), 11);
  EXPECT_EQ(grid->GetRowHeight(1), 10);
  EXPECT_EQ(grid->GetRowHeight(2), 10);
  EXPECT_EQ(grid->GetRowHeight(3), 20);
  EXPECT_EQ(Rivi(*grid, 2)[2], QStringLiteral("B"));
  EXPECT_TRUE(grid->RowTextEmpty(1));
  PaikatKunnossa(*grid);
}

TEST_F(QuorStringGridTest, RemovingAColumnOrRowKeepsTheCountAndMovesTheRestUp) {
  const QStringList tekstit{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  for (int c = 0; c < 3; ++c) grid->Cells(0, c)->SetText(tekstit[c]);
  // The selected cell lies in the column to be removed, so the selection must end up null and not
  // point to a cell that is gone.
  grid->SetSelectedCell(grid->Cells(0, 1));
  grid->RemoveColumn(1);
  EXPECT_EQ(grid->SelectedCell(), nullptr);
  EXPECT_EQ(grid->ColCount(), 3);
  EXPECT_EQ(Rivi(*grid, 0), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QString()}));
  // c brings its width of 140 along, and the removed 80 returns as an empty column at the end, so
  // the sum stays 300.
  EXPECT_EQ(Leveydet(*grid), (std::vector<int>{80, 140, 80}));
  PaikatKunnossa(*grid);

  grid->Cells(3, 0)->SetText(QStringLiteral("x"));
  grid->SetRowHeight(2, 33);
  grid->RemoveRow(2);
  EXPECT_EQ(grid->RowCount(), 10);
  EXPECT_EQ(grid->Cells(2, 0)->Text(), QStringLiteral("x"));
  // The removed height went to the end, and the last row took the rest.
  EXPECT_EQ(grid->GetRowHeight(9), 200 - 9 * 20);
  PaikatKunnossa(*grid);
}

TEST_F(QuorStringGridTest, RegionSelectionCountsAndIndexesRowByRow) {
  grid->SetSelectedCell(grid->Cells(0, 0));
  // A single selected cell is not a region and counts as 0.
  EXPECT_EQ(grid->SelectionCount(), 0);
  EXPECT_EQ(grid->CellFromSelection(0), nullptr);

  grid->SelectRegion(grid->Cells(1, 0), grid->Cells(2, 2));
  EXPECT_EQ(grid->SelectionCount(), 6);
  EXPECT_EQ(grid->SelectionRows(), 2);
  EXPECT_EQ(grid->SelectionColumns(), 3);
  // With three columns, index 4 is one row down (4 / 3) and one column in (4 % 3) from the corner
  // (1,0), which gives (2,1).
  EXPECT_EQ(grid->CellFromSelection(4), grid->Cells(2, 1));
  EXPECT_EQ(grid->CellFromSelection(0), grid->Cells(1, 0));
  EXPECT_EQ(grid->CellFromSelection(5), grid->Cells(2, 2));
  EXPECT_EQ(grid->CellFromSelection(6), nullptr);
  EXPECT_EQ(grid->CellFromSelection(-1), nullptr);
  // The second corner given becomes the selected cell.
  EXPECT_EQ(grid->SelectedCell(), grid->Cells(2, 2));
  EXPECT_TRUE(grid->Cells(1, 1)->RegionSelected());
  EXPECT_FALSE(grid->Cells(3, 1)->RegionSelected());

  // Choosing one cell again drops the region's marks.
  grid->SetSelectedCell(grid->Cells(5, 1));
  EXPECT_EQ(grid->SelectionCount(), 0);
  EXPECT_FALSE(grid->Cells(1, 1)->RegionSelected());
  EXPECT_TRUE(grid->Cells(5, 1)->Selected());
  EXPECT_FALSE(grid->Cells(2, 2)->Selected());
}

TEST_F(QuorStringGridTest, NextAndPreviousCellStepThroughTheVisibleCells) {
  // A fourth column beyond the control's right edge is never stepped to.
  grid->SetColCount(4);
  grid->SetColWidth(3, 50);
  std::vector<TQuorCell*> klikatut;
  grid->OnCellClick = [&](TQuorCell* c) { klikatut.push_back(c); };
  struct Case {
    bool seuraava;
    int row, col;
    int toRow, toCol;  // -1: nothing happens
  };
  // A step past the row's last visible column goes on to the next row, (0,2) to (1,0), and a step
  // back reverses it. At (9,2) and (0,0) it stops and does not wrap round.
  const std::vector<Case> cases = {
      {true, 0, 0, 0, 1},  {true, 0, 2, 1, 0},   {true, 9, 2, -1, -1},
      {false, 1, 0, 0, 2}, {false, 0, 1, 0, 0},  {false, 0, 0, -1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.seuraava ? "next " : "prev ") << k.row << "," << k.col);
    // With nothing selected, the step can start only from the cell passed in, and a step that does
    // nothing leaves null.
    grid->SetSelectedCell(nullptr);
    klikatut.clear();
    TQuorCell* from = grid->Cells(k.row, k.col);
    if (k.seuraava)
      grid->SelectNextCell(from);
    else
      grid->SelectPrevCell(from);
    if (k.toRow < 0) {
      EXPECT_EQ(grid->SelectedCell(), nullptr);
      EXPECT_TRUE(klikatut.empty());
    } else {
      EXPECT_EQ(grid->SelectedCell(), grid->Cells(k.toRow, k.toCol));
      // A step raises OnCellClick once, just as a mouse click on the cell does.
      ASSERT_EQ(klikatut.size(), 1u);
      EXPECT_EQ(klikatut[0], grid->Cells(k.toRow, k.toCol));
    }
  }
}

TEST_F(QuorStringGridTest, GrowingAndShrinkingTheControlAddsAndTrimsRows) {
  grid->SetHeight(250);  // two and a half default heights more
  // The 50 new pixels give two rows and not three: the odd 10 go to the last row, which becomes
  // 30.
  EXPECT_EQ(grid->RowCount(), 12);
  EXPECT_EQ(grid->GetRowHeight(9), 20);
  EXPECT_EQ(grid->GetRowHeight(10), 20);
  EXPECT_EQ(grid->GetRowHeight(11), 30);

  // The empty last row, taller than the default, goes.
  grid->SetHeight(215);
  EXPECT_EQ(grid->RowCount(), 11);
  // Row 11 began at 220, outside the new height; row 10 begins at 200 and is cut to the 15 that
  // remain.
  EXPECT_EQ(grid->GetRowHeight(10), 15);

  // A row with text stays, and then has the default height.
  grid->SetHeight(250);
  ASSERT_EQ(grid->RowCount(), 12);
  grid->Cells(11, 0)->SetText(QStringLiteral("pysyy"));
  grid->SetHeight(215);
  EXPECT_EQ(grid->RowCount(), 12);
  EXPECT_EQ(grid->GetRowHeight(11), 20);

  // Columns likewise; the selected cell outside goes with them.
  grid->SetWidth(420);
  // The former last column falls back from 140 to 80, two more of 80 fit, and the new last one
  // takes 420 - 320 = 100.
  EXPECT_EQ(Leveydet(*grid), (std::vector<int>{80, 80, 80, 80, 100}));
  grid->SetSelectedCell(grid->Cells(0, 4));
  grid->SetWidth(250);
  // Three columns use 240, so the fourth is cut to 10 and the fifth, which held the selection, is
  // removed.
  EXPECT_EQ(Leveydet(*grid), (std::vector<int>{80, 80, 80, 10}));
  EXPECT_EQ(grid->SelectedCell(), nullptr);
}

TEST_F(QuorStringGridTest, BorderDragsNeverLeaveLessThanFourPixels) {
  struct Case {
    const char* nimi;
    int fromX, fromY, toX, toY;
    std::vector<int> cols, rows;
  };
  const std::vector<int> rivit(10, 20);
  std::vector<int> ylempi = rivit;
  // The 16 pixels row 0 loses go to the last row, 20 + 16 = 36. In the other drag row 2 gains 15
  // and the last row drops to 5.
  ylempi[0] = 4;
  ylempi[9] = 36;
  std::vector<int> alempi = rivit;
  alempi[2] = 35;
  alempi[9] = 5;
  // In the first case column 0 stops at 4 and frees 76 pixels. The last column would then be 216,
  // so it becomes 80 and a new column of 136.
  const std::vector<Case> cases = {
      {"column past its left edge", 80, 10, -30, 10, {4, 80, 80, 136}, rivit},
      {"column wider", 160, 50, 190, 50, {80, 110, 110}, rivit},
      {"row past its top", 40, 20, 40, -5, {80, 80, 140}, ylempi},
      {"row lower", 100, 60, 100, 75, {80, 80, 140}, alempi},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nimi);
    // A fresh form and grid for each case, since a drag changes the sizes the next one would start
    // from.
    TForm f;
    auto* g = new TQuorStringGrid(&f);
    g->SetParent(&f);
    int muutokset = 0;
    g->OnGridChange = [&] { ++muutokset; };
    // Moving without a button over a border must already change the cursor, before the drag
    // begins.
    SendMouseMove(g, {}, k.fromX, k.fromY);
    EXPECT_NE(g->Cursor(), crDefault);
    SendMouseDown(g, mbLeft, {ssLeft}, k.fromX, k.fromY);
    SendMouseMove(g, {ssLeft}, k.toX, k.toY);
    SendMouseUp(g, mbLeft, {}, k.toX, k.toY);
    EXPECT_GT(muutokset, 0);
    EXPECT_EQ(Leveydet(*g), k.cols);
    EXPECT_EQ(Korkeudet(*g), k.rows);
    // A press on a border starts a drag and selects no cell.
    EXPECT_EQ(g->SelectedCell(), nullptr);
  }
}

TEST_F(QuorStringGridTest, AClickSelectsTheCellUnderItAndAGridLineSelectsNothing) {
  std::vector<TQuorCell*> klikatut;
  grid->OnCellClick = [&](TQuorCell* c) { klikatut.push_back(c); };
  int ylos = 0;
  grid->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ylos; };
  SendMouseMove(grid, {}, 100, 30);
  SendClick(grid, 100, 30);
  EXPECT_EQ(grid->SelectedCell(), grid->Cells(1, 1));
  EXPECT_TRUE(grid->Cells(1, 1)->Selected());
  ASSERT_EQ(klikatut.size(), 1u);
  // The grid handles the click itself, yet OnMouseUp still reaches its handler.
  EXPECT_EQ(ylos, 1);

  struct Case {
    int x, y;
  };
  // The top edge, the left edge, and the line between rows 1 and 2 at y = 40.
  for (const Case& k : std::vector<Case>{{100, 0}, {0, 30}, {100, 40}}) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
    // Selected again each time, so that the click is what clears it.
    grid->SetSelectedCell(grid->Cells(1, 1));
    SendClick(grid, k.x, k.y);
    EXPECT_EQ(grid->SelectedCell(), nullptr);
    EXPECT_FALSE(grid->Cells(1, 1)->Selected());
  }
  // Still the one from the first click: neither SetSelectedCell nor a click on a line raises
  // OnCellClick.
  EXPECT_EQ(klikatut.size(), 1u);
  // The border pixel at 80 belongs to no cell; column 1 begins at 81.
  EXPECT_EQ(grid->CellAt(80, 10), nullptr);
  EXPECT_EQ(grid->CellAt(81, 10), grid->Cells(0, 1));
}

TEST_F(QuorStringGridTest, HiddenCellsAreContentBeyondTheControl) {
  EXPECT_FALSE(grid->HiddenCells());
  grid->SetColCount(4);
  // 80 + 80 + 140 fill the 300 pixels, so column 3 lies wholly outside. While it is empty it does
  // not count as hidden.
  grid->SetColWidth(2, 140);
  grid->SetColWidth(3, 40);
  EXPECT_FALSE(grid->HiddenCells());
  grid->Cells(5, 3)->SetText(QStringLiteral("piilossa"));
  EXPECT_TRUE(grid->HiddenCells());
  // Emptied again so that only the row below can make the next result true.
  grid->Cells(5, 3)->SetText(QString());
  // Ten rows of 20 fill the height of 200, so row 10 starts just below the control.
  grid->SetRowCount(11);
  grid->SetRowHeight(10, 20);
  grid->Cells(10, 0)->SetText(QStringLiteral("alla"));
  EXPECT_TRUE(grid->HiddenCells());
}

TEST_F(QuorStringGridTest, PaintingGoesIntoTheBitmapOnlyWhileShownAndEnabled) {
  grid->Paint();
  TBitmap* b = grid->TmpBitMap();
  ASSERT_EQ(b->Width(), 300);
  ASSERT_EQ(b->Height(), 200);
  // A plain cell frames itself on all four sides.
  EXPECT_EQ(b->Pixel(80, 10), clBlack);
  EXPECT_EQ(b->Pixel(40, 20), clBlack);
  // The middle of the cell. clBtnFace is a system colour code and must be turned into RGB before
  // it is compared with a pixel.
  EXPECT_EQ(b->Pixel(40, 10), ColorToRGB(clBtnFace));
  grid->SetEnabled(false);
  // The new width would show in the bitmap if Paint drew; a width still at 300 proves that the
  // disabled grid left it alone.
  grid->SetWidth(320);
  grid->Paint();
  EXPECT_EQ(b->Width(), 300);
}

}  // namespace
