// Grids: cell geometry with fixed parts, scrolling and custom sizes,
// painting through OnDrawCell, selection with veto, keyboard navigation
// and in-place editing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <QWidget>
#include <memory>

#include "platform/Forms.h"
#include "platform/Grids.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "support/TestSupport.h"

namespace {

QString RectText(const TRect& r) { return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom); }

class GridsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 400, 300);
    grid = new TDrawGrid(form.get());
    grid->SetParent(form.get());
    grid->SetScrollBars(ssNone);
    grid->SetBorderStyle(bsNone);
    grid->SetBounds(0, 0, 200, 100);
    grid->SetColCount(8);
    grid->SetRowCount(10);
    grid->SetDefaultColWidth(50);
    grid->SetDefaultRowHeight(20);
    grid->SetColWidths(2, 30);
    grid->SetRowHeights(3, 10);
  }
  std::unique_ptr<TForm> form;
  TDrawGrid* grid = nullptr;
};

TEST_F(GridsTest, CellRectsFollowWidthsLinesAndScrolling) {
  // Columns: 0 [0,50) | 1 [51,101) | 2 [102,132) | 3 [133,183) | 4 [184,200) cut.
  // Rows: 0 [0,20) | 1 [21,41) | 2 [42,62) | 3 [63,73) | 4 [74,94) | 5 [95,100) cut.
  EXPECT_EQ(grid->VisibleColCount(), 3);
  EXPECT_EQ(grid->VisibleRowCount(), 4);
  struct Case {
    int left, top, col, row;
    TRect rect;
  };
  const Case cases[] = {
      {1, 1, 0, 0, TRect(0, 0, 50, 20)},       {1, 1, 2, 3, TRect(102, 63, 132, 73)},
      {1, 1, 4, 5, TRect(184, 95, 200, 100)},  {1, 1, 5, 1, TRect()},
      {1, 1, 1, 6, TRect()},                   {1, 1, 0, 4, TRect(0, 74, 50, 94)},
      // Scrolled: fixed parts stay, the scrolled part starts after them.
      {3, 4, 0, 0, TRect(0, 0, 50, 20)},       {3, 4, 3, 4, TRect(51, 21, 101, 41)},
      {3, 4, 5, 7, TRect(153, 84, 200, 100)},  {3, 4, 1, 1, TRect()},
      {3, 4, 2, 0, TRect()},                   {3, 4, 0, 6, TRect(0, 63, 50, 83)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("top-left %1,%2 cell %3,%4").arg(c.left).arg(c.top).arg(c.col).arg(c.row).toStdString());
    grid->SetLeftCol(c.left);
    grid->SetTopRow(c.top);
    EXPECT_EQ(RectText(grid->CellRect(c.col, c.row)), RectText(c.rect));
  }
  // Scrolling stops where the last cells fill the view.
  grid->SetLeftCol(100);
  grid->SetTopRow(100);
  EXPECT_EQ(grid->LeftCol(), 6);
  EXPECT_EQ(grid->TopRow(), 7);
}

TEST_F(GridsTest, MouseToCellCountsLinesWithTheCellBefore) {
  struct Case {
    int left, top, x, y, col, row;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 0, 0},     {1, 1, 50, 20, 0, 0},  {1, 1, 51, 21, 1, 1},  {1, 1, 101, 41, 1, 1},
      {1, 1, 102, 62, 2, 2},  {1, 1, 131, 72, 2, 3}, {1, 1, 199, 99, 4, 5}, {1, 1, 205, 10, -1, -1},
      {1, 1, 10, -1, -1, -1}, {3, 4, 60, 30, 3, 4},  {3, 4, 10, 30, 0, 4},  {3, 4, 160, 90, 5, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("top-left %1,%2 at %3,%4").arg(c.left).arg(c.top).arg(c.x).arg(c.y).toStdString());
    grid->SetLeftCol(c.left);
    grid->SetTopRow(c.top);
    int col = 99, row = 99;
    grid->MouseToCell(c.x, c.y, col, row);
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(row, c.row);
  }
  // Without vertical lines the cells touch.
  grid->SetLeftCol(1);
  grid->SetTopRow(1);
  grid->SetOptions(grid->Options() - TGridOptions{goVertLine});
  EXPECT_EQ(RectText(grid->CellRect(2, 1)), RectText(TRect(100, 21, 130, 41)));
  EXPECT_EQ(grid->MouseCoord(100, 30), (TGridCoord{2, 1}));
}

TEST_F(GridsTest, FrameSurroundsTheClientArea) {
  grid->SetBorderStyle(bsSingle);
  EXPECT_EQ(grid->ClientWidth(), 196);
  EXPECT_EQ(grid->ClientHeight(), 96);
  const TPoint g = grid->ClientOrigin(), f = form->ClientOrigin();
  EXPECT_EQ(g.X - f.X, 2);
  EXPECT_EQ(g.Y - f.Y, 2);
  // Cells keep client coordinates; the cut cells end at the client edge.
  EXPECT_EQ(grid->CellRect(4, 5), TRect(184, 95, 196, 96));
  SendClick(grid, 52, 22);
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 1);
  SendClick(grid, 103, 43);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->Row(), 2);

  grid->SetFixedColor(clGray);
  TBitmap bmp;
  grid->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(bmp.Pixel(199, 99), ColorToRGB(clBtnHighlight));
  // Cell 0,0 at client 0,0, fixed: raised edge (light top-left, shadow
  // right-bottom) around the fixed colour.
  EXPECT_EQ(bmp.Pixel(2, 2), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(bmp.Pixel(10, 2), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(bmp.Pixel(10, 10), clGray);
  EXPECT_EQ(bmp.Pixel(51, 10), ColorToRGB(clBtnShadow));
  EXPECT_EQ(bmp.Pixel(10, 21), ColorToRGB(clBtnShadow));
  EXPECT_EQ(bmp.Pixel(52, 2), clBlack);   // the fixed line after column 0
  // Ordinary cells have no edge.
  EXPECT_EQ(bmp.Pixel(53 + 3, 23), ColorToRGB(clWindow));
  // Without fixed lines the fixed cells are flat.
  grid->SetOptions({goVertLine, goHorzLine});
  grid->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(2, 2), clGray);
}

TEST_F(GridsTest, ScrollBarsTakeRoomFromTheClientArea) {
  grid->SetScrollBars(ssBoth);
  EXPECT_LT(grid->ClientWidth(), 200);
  EXPECT_LT(grid->ClientHeight(), 100);
  grid->SetColCount(2);
  grid->SetRowCount(2);
  EXPECT_EQ(grid->ClientWidth(), 200);
  EXPECT_EQ(grid->ClientHeight(), 100);
}

TEST(GridsPaintTest, OnDrawCellPaintsOverTheDefaultDrawing) {
  TForm form;
  auto* grid = new TStringGrid(&form);
  grid->SetParent(&form);
  grid->SetScrollBars(ssNone);
  grid->SetBorderStyle(bsNone);
  grid->SetBounds(0, 0, 100, 50);
  grid->SetColCount(3);
  grid->SetRowCount(3);
  grid->SetDefaultColWidth(20);
  grid->SetDefaultRowHeight(10);
  grid->SetColor(clWhite);
  grid->SetFixedColor(clGray);
  std::vector<std::pair<TGridCoord, TGridDrawState>> drawn;
  grid->OnDrawCell = [&](TObject* sender, int c, int r, const TRect& rect, TGridDrawState state) {
    EXPECT_EQ(sender, grid);
    drawn.push_back({TGridCoord{c, r}, state});
    if (c == 2 && r == 2) {
      grid->Canvas()->Brush()->SetColor(clRed);
      grid->Canvas()->FillRect(rect);
    }
  };
  TBitmap bmp;
  grid->PaintTo(bmp);
  ASSERT_EQ(drawn.size(), 9u);
  for (const auto& [cell, state] : drawn) {
    SCOPED_TRACE(QStringLiteral("%1,%2").arg(cell.X).arg(cell.Y).toStdString());
    EXPECT_EQ(state.Contains(gdFixed), cell.X == 0 || cell.Y == 0);
    EXPECT_EQ(state.Contains(gdSelected), cell.X == 1 && cell.Y == 1);
  }
  // Columns [0,20) [21,41) [42,62), rows [0,10) [11,21) [22,32).
  struct Probe {
    int x, y;
    TColor color;
  };
  for (const Probe& p : {Probe{5, 5, clGray}, Probe{20, 5, clBlack}, Probe{30, 10, clBlack}, Probe{20, 15, clBlack},
                         Probe{30, 15, ColorToRGB(clHighlight)}, Probe{41, 25, clSilver}, Probe{50, 21, clSilver},
                         Probe{45, 25, clRed}, Probe{61, 31, clRed}, Probe{62, 25, clSilver}, Probe{70, 40, clWhite},
                         Probe{30, 40, clWhite}}) {
    SCOPED_TRACE(QStringLiteral("%1,%2").arg(p.x).arg(p.y).toStdString());
    EXPECT_EQ(bmp.Pixel(p.x, p.y), p.color);
  }
}

TEST_F(GridsTest, SelectCellVetoKeepsTheCurrentCell) {
  QStringList asked;
  grid->OnSelectCell = [&](TObject*, int c, int r, bool& can) {
    asked << QStringLiteral("%1,%2").arg(c).arg(r);
    if (c == 3) can = false;
  };
  int clicks = 0;
  grid->OnClick = [&](TObject*) { ++clicks; };
  grid->SetCol(2);
  EXPECT_EQ(grid->Col(), 2);
  grid->SetCol(3);
  EXPECT_EQ(grid->Col(), 2);
  SendKey(grid, VK_RIGHT);
  EXPECT_EQ(grid->Col(), 2);
  SendClick(grid, 150, 30);  // column 3
  EXPECT_EQ(grid->Col(), 2);
  SendClick(grid, 60, 50);  // column 1, row 2
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(asked, (QStringList{"2,1", "3,1", "3,1", "3,1", "1,2"}));
  EXPECT_EQ(clicks, 2);
  EXPECT_THROW(grid->SetCol(8), EInvalidGridOperation);
}

TEST_F(GridsTest, KeyboardMovesTheCellAndScrollsIntoView) {
  int topLeftChanges = 0;
  grid->OnTopLeftChanged = [&](TObject*) { ++topLeftChanges; };
  struct Step {
    TVirtualKey key;
    TShiftState shift;
    int col, row, left, top, changes;
  };
  const Step steps[] = {
      {VK_DOWN, {}, 1, 2, 1, 1, 0},
      {VK_DOWN, {}, 1, 3, 1, 1, 0},
      {VK_DOWN, {}, 1, 4, 1, 1, 0},
      // Row 5 is cut at the bottom: the view scrolls until it shows whole.
      {VK_DOWN, {}, 1, 5, 1, 2, 1},
      {VK_RIGHT, {}, 2, 5, 1, 2, 1},
      {VK_RIGHT, {}, 3, 5, 1, 2, 1},
      {VK_RIGHT, {}, 4, 5, 2, 2, 2},
      {VK_END, {}, 7, 5, 6, 2, 3},
      {VK_HOME, {}, 1, 5, 1, 2, 4},
      {VK_END, {ssCtrl}, 1, 9, 1, 7, 5},
      {VK_HOME, {ssCtrl}, 1, 1, 1, 1, 6},
      {VK_UP, {}, 1, 1, 1, 1, 6},
      {VK_LEFT, {}, 1, 1, 1, 1, 6},
      {VK_NEXT, {}, 1, 5, 1, 5, 7},
      // Four rows fit from row 1, three from row 5.
      {VK_PRIOR, {}, 1, 2, 1, 2, 8},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(QStringLiteral("key %1 to %2,%3").arg(s.key).arg(s.col).arg(s.row).toStdString());
    SendKey(grid, s.key, s.shift);
    EXPECT_EQ(grid->Col(), s.col);
    EXPECT_EQ(grid->Row(), s.row);
    EXPECT_EQ(grid->LeftCol(), s.left);
    EXPECT_EQ(grid->TopRow(), s.top);
    EXPECT_EQ(topLeftChanges, s.changes);
  }
  // Shift stretches the selection from the anchor.
  SendKey(grid, VK_DOWN, {ssShift});
  SendKey(grid, VK_RIGHT, {ssShift});
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 2, 3}));
  SendKey(grid, VK_DOWN);
  EXPECT_EQ(grid->Selection(), (TGridRect{2, 4, 2, 4}));
}

TEST_F(GridsTest, DraggingAFixedRowLineSizesTheColumn) {
  grid->SetOptions(grid->Options() + TGridOptions{goColSizing});
  // The line after column 1 is at x = 101.
  SendMouseDown(grid, mbLeft, {ssLeft}, 101, 10);
  SendMouseMove(grid, {ssLeft}, 121, 10);
  SendMouseUp(grid, mbLeft, {}, 121, 10);
  EXPECT_EQ(grid->ColWidths(1), 70);
  EXPECT_EQ(grid->CellRect(2, 1).Left, 122);
  EXPECT_EQ(grid->Col(), 1);  // sizing does not select
  // In the scrolled rows the same place selects a cell.
  SendClick(grid, 125, 30);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->ColWidths(2), 30);
}

TEST(GridsEditTest, EditorWritesCellsAndFiresEvents) {
  TForm form;
  auto* grid = new TStringGrid(&form);
  grid->SetParent(&form);
  grid->SetOptions(grid->Options() + TGridOptions{goEditing});
  grid->SetCells(1, 1, QStringLiteral("old"));
  QStringList log;
  grid->OnGetEditText = [&](TObject*, int c, int r, QString& v) {
    log << QStringLiteral("get %1,%2 %3").arg(c).arg(r).arg(v);
  };
  grid->OnSetEditText = [&](TObject*, int c, int r, const QString& v) {
    log << QStringLiteral("set %1,%2 %3").arg(c).arg(r).arg(v);
  };
  SendKey(grid, VK_F2);
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditorText(), QStringLiteral("old"));
  grid->SetInplaceEditorText(QStringLiteral("new"));
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("new"));
  SendKey(grid, VK_DOWN);  // leaves the cell, keeps the text
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(log, (QStringList{"get 1,1 old", "set 1,1 new", "set 1,1 new"}));
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("new"));
  EXPECT_EQ(grid->Cells(10, 10), QString());
  EXPECT_THROW(grid->SetCells(10, 10, QStringLiteral("x")), EInvalidGridOperation);
  // Fewer columns keep the cells that remain.
  grid->SetColCount(2);
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("new"));
}

// A key that moves to another cell while the cell's editor has the focus
// keeps the focus in the grid: no other control is entered on the way, and
// the grid's enter handler, which selects the cell it is told, does not run
// again with the old cell.
TEST(GridsEditTest, MovingOnFromTheEditorKeepsTheFocusInTheGrid) {
  TForm form;
  form.SetBounds(0, 0, 400, 300);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(0, 0, 100, 20);
  auto* grid = new TStringGrid(&form);
  grid->SetParent(&form);
  grid->SetBounds(0, 30, 300, 200);
  grid->SetScrollBars(ssNone);
  grid->SetBorderStyle(bsNone);
  grid->SetColCount(4);
  grid->SetRowCount(5);
  grid->SetOptions(grid->Options() + TGridOptions{goEditing, goAlwaysShowEditor});
  QStringList log;
  edit->OnEnter = [&](TObject*) { log << QStringLiteral("edit entered"); };
  grid->OnEnter = [&](TObject*) {
    log << QStringLiteral("grid entered at %1,%2").arg(grid->Col()).arg(grid->Row());
    grid->SetCol(grid->Col());
  };
  form.Show();
  QApplication::setActiveWindow(form.Widget());
  // The user clicks the cell, and again to edit it.
  const TRect r = grid->CellRect(1, 1);
  for (int i = 0; i < 2; ++i) {
    QTest::mouseClick(grid->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    QApplication::processEvents();
  }
  ASSERT_TRUE(grid->EditorMode());
  QWidget* editori = QApplication::focusWidget();
  ASSERT_TRUE(qobject_cast<QLineEdit*>(editori) && grid->Widget()->isAncestorOf(editori)) << "the editor has the focus";
  log.clear();
  QTest::keyClick(editori, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_TRUE(log.isEmpty()) << log.join(QStringLiteral("; ")).toStdString();
  EXPECT_TRUE(QApplication::focusWidget() && (QApplication::focusWidget() == grid->Widget() ||
                                              grid->Widget()->isAncestorOf(QApplication::focusWidget())));
}

}  // namespace

namespace {

class StringGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 400, 300);
    grid = new TStringGrid(&form);
    grid->SetParent(&form);
    grid->SetColCount(3);
    grid->SetRowCount(4);
  }
  TForm form;
  TStringGrid* grid = nullptr;
};

TEST_F(StringGridTest, ColsAndRowsAreLiveStringLists) {
  TStrings* col1 = grid->Cols(1);
  EXPECT_EQ(col1->Count(), 4);
  EXPECT_EQ(grid->Rows(2)->Count(), 3);
  col1->Put(2, QStringLiteral("Ma"));
  EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("Ma"));
  grid->SetCells(2, 2, QStringLiteral("Ti"));
  EXPECT_EQ(grid->Rows(2)->CommaText(), QStringLiteral(",Ma,Ti"));
  EXPECT_EQ(grid->Cols(1), col1);  // the same list each time

  // Assigning fills from the first cell and empties the rest.
  TStringList week;
  week.SetCommaText(QStringLiteral("Ke,To"));
  grid->SetCols(1, week);
  EXPECT_EQ(grid->Cells(1, 0), QStringLiteral("Ke"));
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("To"));
  EXPECT_EQ(grid->Cells(1, 2), QString());
  TStringList many;
  many.SetCommaText(QStringLiteral("a,b,c,d,e"));
  grid->SetRows(3, many);
  EXPECT_EQ(grid->Cells(2, 3), QStringLiteral("c"));
  // Reading a column into a list of one's own.
  TStringList copy;
  copy.Assign(*grid->Cols(1));
  EXPECT_EQ(copy.CommaText(), QStringLiteral("Ke,To,,b"));

  EXPECT_THROW(grid->Cols(3), EInvalidGridOperation);
  EXPECT_THROW(grid->Rows(-1), EInvalidGridOperation);
  EXPECT_THROW(col1->Add(QStringLiteral("x")), EInvalidGridOperation);
  EXPECT_THROW(col1->Delete(0), EInvalidGridOperation);
  EXPECT_THROW(col1->Get(4), EInvalidGridOperation);
  // A grown grid gives longer lists.
  grid->SetRowCount(6);
  EXPECT_EQ(col1->Count(), 6);
}

// The part to paint again reaches the canvas in the window's coordinates; a
// grid away from the window's corner read it as another part of itself and
// left the changed cell unpainted. The window's late first repaints (its
// activation) come in event-loop passes that paint nothing in between.
TEST_F(StringGridTest, InvalidateCellRepaintsThatCellOnly) {
  grid->SetBounds(16, 24, 300, 120);
  std::vector<TGridCoord> drawn;
  grid->OnDrawCell = [&](TObject*, int c, int r, const TRect&, TGridDrawState) { drawn.push_back({c, r}); };
  form.Show();
  // The first paint draws every cell.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return drawn.size() >= 12; }));
  // Wait until 100 ms of the event loop paint nothing.
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    drawn.clear();
    testsupport::PumpUntil([] { return false; }, 100);
    return drawn.empty();
  }));
  grid->SetCells(2, 1, QStringLiteral("x"));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !drawn.empty(); }));
  EXPECT_LT(drawn.size(), 12u);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), TGridCoord{2, 1}), drawn.end());
  grid->OnDrawCell = nullptr;
}

}  // namespace
