/*
 * Draws a scrollable grid of cells with fixed leading rows and columns, edits one cell in place,
 * and adds a variant that stores a string and an object per cell. Positions are not kept: HorzAxis
 * and VertAxis build a fresh measure of each direction from counts, sizes and FTopLeft, and
 * painting, hit testing and scrolling read from it. Keys, mouse and setters move the current cell
 * through FocusCell and the view through MoveTopLeft. Layout changes go through Changed, which
 * refits the scroll bars, places the editor and repaints. The string grid plugs in by overriding
 * the size, draw and edit text hooks.
 */
#include "platform/Grids.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "platform/ControlsQt.h"
#include "platform/SystemMetrics.h"
#include "platform/GraphicsQt.h"

namespace {

[[noreturn]] void GridsIndexOutOfRange() { throw EInvalidGridOperation(QStringLiteral("Grid index out of range")); }

}  // namespace

// ---------------------------------------------------------------------------
// Axis geometry

int TCustomGrid::TAxis::Pos(int i) const {
  // Gives the start pixel of a cell, or -1 when it is out of range, scrolled away or past the
  // client edge. With 64 pixel cells, 1 pixel lines, one fixed cell and First at 3, cell 3 starts
  // at 65 and cell 4 at 130.
  if (i < 0 || i >= Count) return -1;
  int p = 0;
  int start = 0;
  if (i >= FixedCount) {
    // Cells between the fixed part and First are scrolled out beneath the fixed part and have no
    // position.
    if (i < First) return -1;
    p = FixedBoundary;
    start = First;
  }
  for (int j = start; j < i; ++j) {
    p += Size(j) + LineWidth;
    if (p >= Extent) return -1;
  }
  // Tested again because the loop does not run when the cell is the first of its part, and a fixed
  // part wider than the client area already puts First outside.
  return p < Extent ? p : -1;
}

int TCustomGrid::TAxis::CellAt(int p) const {
  // The inverse of Pos. A cell owns the line that follows it: with 64 pixel cells and 1 pixel
  // lines, pixel 64 still belongs to cell 0 and pixel 65 to cell 1.
  if (p < 0 || p >= Extent) return -1;
  int start, stop, line;
  // The fixed part lies over the scrolled cells, so a point in it is looked up among the fixed
  // cells alone.
  if (p < FixedBoundary) {
    start = 0, stop = FixedCount, line = 0;
  } else {
    start = First, stop = Count, line = FixedBoundary;
  }
  for (int i = start; i < stop; ++i) {
    line += Size(i) + LineWidth;
    if (p < line) return i;
  }
  return -1;
}

void TCustomGrid::TAxis::Measure() {
  // Needs all the other fields set, since Size, the counts and Extent feed both results.
  FixedBoundary = 0;
  for (int i = 0; i < FixedCount; ++i) FixedBoundary += Size(i) + LineWidth;
  int b = FixedBoundary;
  // Starting at First means one scrolled cell counts as full even when it is larger than the
  // space, so the visible counts stay at 1 or more.
  LastFull = First;
  for (int i = First; i < Count; ++i) {
    b += Size(i) + LineWidth;
    // The line after the last cell may fall outside the view. With a boundary of 65, cells of 64
    // plus 1 and an extent of 194, the second scrolled cell ends at 195, which still passes as
    // whole.
    if (b > Extent + LineWidth) break;
    LastFull = i;
  }
}

TCustomGrid::TAxis TCustomGrid::HorzAxis(int extent) const {
  // The axis is a snapshot that points at the grid's own size vector. After a change of counts,
  // sizes, options or FTopLeft it must be built again, because its measured boundaries no longer
  // match.
  TAxis a;
  // Without the line option the width is 0, so neighbouring cells touch and the sums in TAxis need
  // no special case.
  a.LineWidth = FOptions.Contains(goVertLine) ? FGridLineWidth : 0;
  a.FixedCount = FFixedCols;
  a.Count = FColCount;
  a.First = FTopLeft.X;
  a.Extent = extent;
  a.Sizes = &FColWidths;
  a.Measure();
  return a;
}

TCustomGrid::TAxis TCustomGrid::VertAxis(int extent) const {
  TAxis a;
  a.LineWidth = FOptions.Contains(goHorzLine) ? FGridLineWidth : 0;
  a.FixedCount = FFixedRows;
  a.Count = FRowCount;
  a.First = FTopLeft.Y;
  a.Extent = extent;
  a.Sizes = &FRowHeights;
  a.Measure();
  return a;
}

namespace {
// The first scrolled cell that shows the last cells wholly.
int MaxFirst(const std::vector<int>& sizes, int fixed, int count, int lw, int extent) {
  // Adds cells from the last one backwards until they no longer fit beside the fixed part. Six
  // cells of 64 plus 1, one of them fixed, in 260 pixels: 65, 130, 195 and 260 fit, 325 does not,
  // so the result is cell 3.
  int total = 0;
  for (int i = 0; i < fixed; ++i) total += sizes[static_cast<size_t>(i)] + lw;
  int i = count - 1;
  for (; i >= fixed; --i) {
    total += sizes[static_cast<size_t>(i)] + lw;
    if (total > extent + lw) break;
  }
  // If all cells fit, i ends at fixed - 1 and the result is fixed. If not even the last cell fits,
  // i + 1 equals count and is brought back to the last cell.
  return std::max(fixed, std::min(count - 1, i + 1));
}
}  // namespace

int TCustomGrid::MaxLeftCol(int extent) const {
  return MaxFirst(FColWidths, FFixedCols, FColCount, FOptions.Contains(goVertLine) ? FGridLineWidth : 0, extent);
}

int TCustomGrid::MaxTopRow(int extent) const {
  return MaxFirst(FRowHeights, FFixedRows, FRowCount, FOptions.Contains(goHorzLine) ? FGridLineWidth : 0, extent);
}

// ---------------------------------------------------------------------------
// TCustomGrid

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
  // Clicks come from moving the current cell, not from the mouse.
  FControlStyle.Exclude(csClickEvents);
  FControlStyle.Include(csOpaque);
  SetColor(clWindow);
  // The size vectors must have one entry per column and row; the geometry code indexes them by
  // cell without a check.
  FColWidths.assign(static_cast<size_t>(FColCount), FDefaultColWidth);
  FRowHeights.assign(static_cast<size_t>(FRowCount), FDefaultRowHeight);
  SetTabStop(true);
  // Asks for the arrow keys, which would otherwise serve to move between controls instead of
  // cells.
  SetWantKeys(DLGC_WANTARROWS);
  SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::WidgetCreated() {
  TCustomControl::WidgetCreated();
  QWidget* w = Widget();
  FHorzBar = new QScrollBar(Qt::Horizontal, w);
  FVertBar = new QScrollBar(Qt::Vertical, w);
  for (QScrollBar* bar : {FHorzBar, FVertBar}) {
    bar->hide();
    // Without focus of their own, the bars leave it with the grid or its editor when they are
    // clicked.
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setTracking(FOptions.Contains(goThumbTracking));
  }
  // Setting range or value from code also emits valueChanged. FUpdatingBars keeps those signals
  // from calling MoveTopLeft while UpdateScrollBars is still at work.
  QObject::connect(FHorzBar, &QScrollBar::valueChanged, w, [this](int v) {
    if (!FUpdatingBars) MoveTopLeft(v, FTopLeft.Y);
  });
  QObject::connect(FVertBar, &QScrollBar::valueChanged, w, [this](int v) {
    if (!FUpdatingBars) MoveTopLeft(FTopLeft.X, v);
  });
  UpdateScrollBars();
}

TRect TCustomGrid::ClientRect() const {
  // The area inside the frame and beside the visible bars, with its origin at 0,0. It depends on
  // FHorzVisible and FVertVisible, so these must be up to date before it is asked.
  const int sb = GetSystemMetrics(SM_CXVSCROLL), bw = BorderWidth();
  return TRect(0, 0, std::max(0, Width() - 2 * bw - (FVertVisible ? sb : 0)),
               std::max(0, Height() - 2 * bw - (FHorzVisible ? sb : 0)));
}

TPoint TCustomGrid::ClientOrigin() const {
  const TPoint o = TCustomControl::ClientOrigin();
  return TPoint(o.X + BorderWidth(), o.Y + BorderWidth());
}

void TCustomGrid::SetBorderStyle(TFormBorderStyle v) {
  FBorderStyle = v == bsNone ? bsNone : bsSingle;
  Changed();
}

void TCustomGrid::UpdateScrollBars() {
  // A bar shows when the cells do not fit; each bar takes room from the
  // other direction, so decide twice.
  const int sb = GetSystemMetrics(SM_CXVSCROLL), bw = BorderWidth();
  bool hv = false, vv = false;
  // The first pass starts from the size without bars and the second takes off those found. Columns
  // 95 pixels wide fit in 100, but once the rows need a 17 pixel vertical bar only 83 remain, and
  // the second pass adds the horizontal one.
  for (int pass = 0; pass < 2; ++pass) {
    const int w = Width() - 2 * bw - (vv ? sb : 0), h = Height() - 2 * bw - (hv ? sb : 0);
    // A bar is needed only if the last cells cannot be shown whole while the view stands at its
    // first position.
    hv = (FScrollBars == ssHorizontal || FScrollBars == ssBoth) && MaxLeftCol(w) > FFixedCols;
    vv = (FScrollBars == ssVertical || FScrollBars == ssBoth) && MaxTopRow(h) > FFixedRows;
  }
  // Stored before ClientRect is called, which subtracts the bars by these flags.
  FHorzVisible = hv;
  FVertVisible = vv;
  const TRect cr = ClientRect();
  const int maxLeft = MaxLeftCol(cr.Width()), maxTop = MaxTopRow(cr.Height());
  // More room or fewer cells can lower the last useful position; the view is then pulled back so
  // that no gap is left after the last cell.
  if (FTopLeft.X > maxLeft || FTopLeft.Y > maxTop) {
    FTopLeft.X = std::min(FTopLeft.X, maxLeft);
    FTopLeft.Y = std::min(FTopLeft.Y, maxTop);
    TopLeftChanged();
  }
  // Before WidgetCreated there are no bars; the visibility flags and FTopLeft are still kept
  // right.
  if (!FHorzBar) return;
  FUpdatingBars = true;
  FHorzBar->setVisible(hv);
  FVertBar->setVisible(vv);
  FHorzBar->setGeometry(bw, bw + cr.Height(), cr.Width(), sb);
  FVertBar->setGeometry(bw + cr.Width(), bw, sb, cr.Height());
  // The range starts at the fixed count, so a bar's value is itself the index of the first
  // scrolled cell and needs no conversion.
  FHorzBar->setRange(FFixedCols, maxLeft);
  FHorzBar->setPageStep(std::max(1, VisibleColCount()));
  FHorzBar->setValue(FTopLeft.X);
  FVertBar->setRange(FFixedRows, maxTop);
  FVertBar->setPageStep(std::max(1, VisibleRowCount()));
  FVertBar->setValue(FTopLeft.Y);
  FHorzBar->setTracking(FOptions.Contains(goThumbTracking));
  FVertBar->setTracking(FOptions.Contains(goThumbTracking));
  FUpdatingBars = false;
}

void TCustomGrid::Changed() {
  // The bars come first: they can change both the client area and FTopLeft, and the editor's place
  // is worked out from these.
  UpdateScrollBars();
  PlaceEditor();
  Invalidate();
}

void TCustomGrid::Resize() {
  UpdateScrollBars();
  PlaceEditor();
  TCustomControl::Resize();
}

void TCustomGrid::SetColCount(int v) {
  // A grid has at least one column; 0 and negative counts become 1.
  v = std::max(1, v);
  if (v == FColCount) return;
  const int old = FColCount;
  FColCount = v;
  FColWidths.resize(static_cast<size_t>(v), FDefaultColWidth);
  // Keeps the fixed count below the column count. Going from 5 to 2 columns with 3 fixed leaves 1
  // fixed. This must come before the clamp of FTopLeft, because std::clamp requires its lower
  // bound not to exceed the upper.
  if (FFixedCols >= v) FFixedCols = v - 1;
  FCurrent.X = std::clamp(FCurrent.X, 0, v - 1);
  FAnchor.X = std::clamp(FAnchor.X, 0, v - 1);
  FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, v - 1);
  // Runs after FColCount is set, as the string grid reads the new count, and before Changed, so
  // that the cell storage fits by the time anything is redrawn.
  SizeChanged(old, FRowCount);
  Changed();
}

void TCustomGrid::SetRowCount(int v) {
  v = std::max(1, v);
  if (v == FRowCount) return;
  const int old = FRowCount;
  FRowCount = v;
  FRowHeights.resize(static_cast<size_t>(v), FDefaultRowHeight);
  // Same rule as for columns: one row stays scrollable, and the bounds for the clamp below stay in
  // order.
  if (FFixedRows >= v) FFixedRows = v - 1;
  FCurrent.Y = std::clamp(FCurrent.Y, 0, v - 1);
  FAnchor.Y = std::clamp(FAnchor.Y, 0, v - 1);
  FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, v - 1);
  SizeChanged(FColCount, old);
  Changed();
}

void TCustomGrid::SetFixedCols(int v) {
  if (v < 0) throw EInvalidGridOperation(QStringLiteral("Fixed column count must be at least zero"));
  if (v >= FColCount) throw EInvalidGridOperation(QStringLiteral("Fixed column count must be less than column count"));
  FFixedCols = v;
  // The view and the current cell start again after the fixed part.
  FTopLeft.X = v;
  FCurrent.X = v;
  // With row selection the anchor sits in the last column, so that Selection spans the whole row.
  // SelectCell is not asked about this move.
  FAnchor.X = FOptions.Contains(goRowSelect) ? FColCount - 1 : v;
  Changed();
}

void TCustomGrid::SetFixedRows(int v) {
  if (v < 0) throw EInvalidGridOperation(QStringLiteral("Fixed row count must be at least zero"));
  if (v >= FRowCount) throw EInvalidGridOperation(QStringLiteral("Fixed row count must be less than row count"));
  FFixedRows = v;
  FTopLeft.Y = v;
  FCurrent.Y = v;
  FAnchor.Y = v;
  Changed();
}

void TCustomGrid::SetDefaultColWidth(int v) {
  FDefaultColWidth = v;
  // Overwrites widths set for single columns as well.
  std::fill(FColWidths.begin(), FColWidths.end(), v);
  Changed();
}

void TCustomGrid::SetDefaultRowHeight(int v) {
  FDefaultRowHeight = v;
  std::fill(FRowHeights.begin(), FRowHeights.end(), v);
  Changed();
}

int TCustomGrid::ColWidths(int index) const {
  // Reading outside the grid gives the default width, while SetColWidths throws for the same
  // index.
  if (index < 0 || index >= FColCount) return FDefaultColWidth;
  return FColWidths[static_cast<size_t>(index)];
}

void TCustomGrid::SetColWidths(int index, int width) {
  if (index < 0 || index >= FColCount) GridsIndexOutOfRange();
  // Dragging a column edge to the left of the column's start gives a negative width, which becomes
  // 0. The column keeps its index.
  width = std::max(0, width);
  if (FColWidths[static_cast<size_t>(index)] == width) return;
  FColWidths[static_cast<size_t>(index)] = width;
  Changed();
}

int TCustomGrid::RowHeights(int index) const {
  if (index < 0 || index >= FRowCount) return FDefaultRowHeight;
  return FRowHeights[static_cast<size_t>(index)];
}

void TCustomGrid::SetRowHeights(int index, int height) {
  if (index < 0 || index >= FRowCount) GridsIndexOutOfRange();
  height = std::max(0, height);
  if (FRowHeights[static_cast<size_t>(index)] == height) return;
  FRowHeights[static_cast<size_t>(index)] = height;
  Changed();
}

void TCustomGrid::SetGridLineWidth(int v) {
  FGridLineWidth = std::max(0, v);
  Changed();
}

void TCustomGrid::SetOptions(TGridOptions v) {
  if (v == FOptions) return;
  FOptions = v;
  // Tab is claimed only while goTabs is set; otherwise it stays free to leave the grid.
  SetWantKeys(DLGC_WANTARROWS | (v.Contains(goTabs) ? DLGC_WANTTAB : 0u));
  // Brings current cell and anchor to the two ends of the row, the same state that FocusCell sets
  // up for row selection.
  if (v.Contains(goRowSelect)) {
    FCurrent.X = FFixedCols;
    FAnchor.X = FColCount - 1;
  }
  // The text being edited is written to its cell before the editor goes.
  if (!v.Contains(goEditing)) HideEditor(true);
  Changed();
  if (v.Contains(goEditing) && v.Contains(goAlwaysShowEditor)) ShowEditor();
}

void TCustomGrid::SetFixedColor(TColor v) {
  FFixedColor = v;
  Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle v) {
  FScrollBars = v;
  Changed();
}

int TCustomGrid::GridWidth() const {
  const int lw = FOptions.Contains(goVertLine) ? FGridLineWidth : 0;
  // Sums every column, scrolled out or not, so the result can exceed the client width.
  int w = 0;
  for (int x : FColWidths) w += x + lw;
  return w;
}

int TCustomGrid::GridHeight() const {
  const int lw = FOptions.Contains(goHorzLine) ? FGridLineWidth : 0;
  int h = 0;
  for (int x : FRowHeights) h += x + lw;
  return h;
}

void TCustomGrid::CheckCell(int col, int row) const {
  if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) GridsIndexOutOfRange();
}

void TCustomGrid::SetCol(int v) {
  // Setting the same column again runs neither the select event nor Click.
  if (v == FCurrent.X) return;
  FocusCell(v, FCurrent.Y, true);
}

void TCustomGrid::SetRow(int v) {
  if (v == FCurrent.Y) return;
  FocusCell(FCurrent.X, v, true);
}

TGridRect TCustomGrid::Selection() const {
  // Current cell and anchor are opposite corners in any order, so they are sorted here. Current
  // 4,2 with anchor 1,5 gives left 1, top 2, right 4, bottom 5.
  return TGridRect{std::min(FCurrent.X, FAnchor.X), std::min(FCurrent.Y, FAnchor.Y), std::max(FCurrent.X, FAnchor.X),
                   std::max(FCurrent.Y, FAnchor.Y)};
}

void TCustomGrid::SetSelection(const TGridRect& r) {
  // Both corners are checked before anything changes, so an exception leaves the selection as it
  // was.
  CheckCell(r.Left, r.Top);
  CheckCell(r.Right, r.Bottom);
  const TGridCoord oldAnchor = FAnchor;
  // Set first because FocusCell keeps the anchor when moveAnchor is false. Without goRangeSelect
  // it replaces the anchor with the current cell, and the selection shrinks to one cell.
  FAnchor = TGridCoord{r.Right, r.Bottom};
  FocusCell(r.Left, r.Top, false);
  if (FCurrent.X != r.Left || FCurrent.Y != r.Top) FAnchor = oldAnchor;  // vetoed
  Invalidate();
}

bool TCustomGrid::IsSelected(int col, int row) const {
  if (col < FFixedCols || row < FFixedRows) return false;
  const TGridRect s = Selection();
  // Columns do not matter in row selection: the scrolled part of each row in the range counts as
  // selected.
  if (FOptions.Contains(goRowSelect)) return row >= s.Top && row <= s.Bottom;
  return col >= s.Left && col <= s.Right && row >= s.Top && row <= s.Bottom;
}

void TCustomGrid::FocusCell(int col, int row, bool moveAnchor) {
  CheckCell(col, row);
  // A refusal comes before any state has changed, so the old cell, its editor and the view all
  // stay.
  if (!SelectCell(col, row)) return;
  // Must run before FCurrent changes, because HideEditor writes the text to the cell FCurrent
  // names. An editor meant to stay is left open when the cell is the same.
  if (!FOptions.Contains(goAlwaysShowEditor) || col != FCurrent.X || row != FCurrent.Y) HideEditor(true);
  FCurrent = TGridCoord{col, row};
  if (moveAnchor || !FOptions.Contains(goRangeSelect)) {
    FAnchor = FCurrent;
    if (FOptions.Contains(goRowSelect)) FAnchor.X = FColCount - 1;
  }
  // Moved only after the anchor was derived from it. With 5 columns, 1 fixed, choosing column 3
  // puts the anchor at column 4 and the current cell at column 1.
  if (FOptions.Contains(goRowSelect)) FCurrent.X = FFixedCols;
  // Scrolls before the editor is shown, since PlaceEditor hides an editor whose cell is out of
  // view.
  ClampInView();
  Invalidate();
  if (FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing)) ShowEditor();
  // Clicks come from here, so moves by key and wheel raise them too, and a handler finds the new
  // cell already current.
  Click();
}

void TCustomGrid::ClampInView() {
  const TAxis h = HorzAxis(), v = VertAxis();
  int left = FTopLeft.X, top = FTopLeft.Y;
  auto clamp = [](const TAxis& a, int cur, int& first) {
    // A fixed cell does not scroll, so there is nothing to bring into view.
    if (cur < a.FixedCount) return;
    if (cur < a.First) {
      first = cur;
    } else if (cur > a.LastFull) {
      // Scroll so that the cell is the last one wholly in view.
      first = cur;
      int used = a.FixedBoundary + a.Size(cur) + a.LineWidth;
      // Walks back while whole cells still fit. With a boundary of 65, cells of 64 plus 1, an
      // extent of 260 and cell 6 wanted, used grows through 130, 195 and 260; 325 is too much, so
      // first becomes 4.
      while (first - 1 >= a.FixedCount && used + a.Size(first - 1) + a.LineWidth <= a.Extent + a.LineWidth) {
        --first;
        used += a.Size(first) + a.LineWidth;
      }
    }
  };
  clamp(h, FCurrent.X, left);
  clamp(v, FCurrent.Y, top);
  MoveTopLeft(left, top);
}

void TCustomGrid::MoveTopLeft(int col, int row) {
  const TRect cr = ClientRect();
  // Callers may pass any position, such as one a page too far; it is held between the fixed part
  // and the last useful start.
  col = std::clamp(col, FFixedCols, std::max(FFixedCols, MaxLeftCol(cr.Width())));
  row = std::clamp(row, FFixedRows, std::max(FFixedRows, MaxTopRow(cr.Height())));
  // Ends the exchange between bars and grid when the position is already the current one.
  if (col == FTopLeft.X && row == FTopLeft.Y) return;
  FTopLeft = TGridCoord{col, row};
  UpdateScrollBars();
  PlaceEditor();
  Invalidate();
  // Told last, so that a handler sees bars and editor already in their new places.
  TopLeftChanged();
}

void TCustomGrid::SetLeftCol(int v) { MoveTopLeft(v, FTopLeft.Y); }
void TCustomGrid::SetTopRow(int v) { MoveTopLeft(FTopLeft.X, v); }

int TCustomGrid::VisibleColCount() const {
  const TAxis a = HorzAxis();
  // Counts scrolled cells that are wholly in view; fixed cells and a cut last cell are left out.
  // It also serves as the page size.
  return a.LastFull - a.First + 1;
}

int TCustomGrid::VisibleRowCount() const {
  const TAxis a = VertAxis();
  return a.LastFull - a.First + 1;
}

TRect TCustomGrid::CellRect(int col, int row) const {
  const TAxis h = HorzAxis(), v = VertAxis();
  const int x = h.Pos(col), y = v.Pos(row);
  // A cell out of view gives a default rectangle, which PlaceEditor and InvalidateCell take as
  // nothing to show.
  if (x < 0 || y < 0) return TRect();
  // Leaves out the line after the cell and cuts a partly visible cell at the client edge.
  return TRect(x, y, std::min(x + h.Size(col), h.Extent), std::min(y + v.Size(row), v.Extent));
}

TGridCoord TCustomGrid::MouseCoord(int x, int y) const {
  TGridCoord c{HorzAxis().CellAt(x), VertAxis().CellAt(y)};
  // A miss in one direction makes both -1, so callers do not get half a cell.
  if (c.X < 0 || c.Y < 0) return TGridCoord{-1, -1};
  return c;
}

void TCustomGrid::MouseToCell(int x, int y, int& col, int& row) const {
  const TGridCoord c = MouseCoord(x, y);
  col = c.X;
  row = c.Y;
}

bool TCustomGrid::SelectCell(int col, int row) {
  // The move is allowed unless a handler sets can to false.
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, col, row, can);
  return can;
}

void TCustomGrid::TopLeftChanged() {
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

QString TCustomGrid::GetEditText(int col, int row) {
  QString s;
  if (OnGetEditText) OnGetEditText(this, col, row, s);
  return s;
}

void TCustomGrid::SetEditText(int col, int row, const QString& value) {
  if (OnSetEditText) OnSetEditText(this, col, row, value);
}

void TCustomGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
  if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
}

// ---------------------------------------------------------------------------
// Painting

void TCustomGrid::Paint() {
  TCanvas* c = Canvas();
  const int bw = BorderWidth();
  if (bw > 0) {
    // The sunken frame, then everything else in client coordinates.
    const int w = Width(), ht = Height();
    auto frame = [&](int inset, TColor topLeft, TColor bottomRight) {
      const int l = inset, t = inset, r = w - 1 - inset, b = ht - 1 - inset;
      c->Pen()->SetColor(topLeft);
      c->MoveTo(l, b);
      c->LineTo(l, t);
      c->LineTo(r + 1, t);
      c->Pen()->SetColor(bottomRight);
      c->MoveTo(r, t + 1);
      c->LineTo(r, b);
      c->LineTo(l, b);
    };
    frame(0, clBtnShadow, clBtnHighlight);
    frame(1, cl3DDkShadow, cl3DLight);
    // CellRect gives client coordinates, so the painter's origin moves inside the frame. The clip
    // keeps cell drawing off the frame just drawn.
    if (QPainter* p = c->Painter()) {
      p->translate(bw, bw);
      p->setClipRect(QRect(0, 0, Width() - 2 * bw, Height() - 2 * bw), Qt::IntersectClip);
    }
  }
  const TAxis h = HorzAxis(), v = VertAxis();
  const bool focused = Focused();
  // Lists the fixed cells and then those from First on, stopping at the first without a position,
  // so the cost of painting follows the view and not the size of the grid.
  auto visible = [](const TAxis& a) {
    std::vector<int> list;
    for (int i = 0; i < a.FixedCount && a.Pos(i) >= 0; ++i) list.push_back(i);
    for (int i = a.First; i < a.Count && a.Pos(i) >= 0; ++i) list.push_back(i);
    return list;
  };
  const std::vector<int> cols = visible(h), rows = visible(v);
  int gridRight = 0, gridBottom = 0;
  // The last column in the list decides: gridRight is where it ends with its line, cut at the
  // client edge.
  for (int col : cols) gridRight = std::min(h.Extent, h.Pos(col) + h.Size(col) + h.LineWidth);
  for (int row : rows) gridBottom = std::min(v.Extent, v.Pos(row) + v.Size(row) + v.LineWidth);

  // Cells outside the area to be painted again are left alone.
  const TRect clip = c->ClipRect();
  for (int row : rows) {
    for (int col : cols) {
      const TRect r = CellRect(col, row);
      if (r.Right <= clip.Left || r.Left >= clip.Right || r.Bottom <= clip.Top || r.Top >= clip.Bottom) continue;
      TGridDrawState state;
      const bool fixed = col < FFixedCols || row < FFixedRows;
      if (fixed) state.Include(gdFixed);
      const bool isCurrent = col == FCurrent.X && row == FCurrent.Y;
      if (focused && isCurrent) state.Include(gdFocused);
      if (IsSelected(col, row)) state.Include(gdSelected);
      // Reset for every cell, because the cell before may have left highlight colours or whatever
      // an OnDrawCell handler set.
      c->Font()->Assign(*Font());
      c->Brush()->SetStyle(bsSolid);
      if (fixed) {
        c->Brush()->SetColor(FFixedColor);
      } else if (state.Contains(gdSelected) &&
                 (!state.Contains(gdFocused) || FOptions.Contains(goDrawFocusSelected) ||
                  FOptions.Contains(goRowSelect))) {
        c->Brush()->SetColor(clHighlight);
        c->Font()->SetColor(clHighlightText);
      } else {
        c->Brush()->SetColor(Color());
      }
      // The background goes under what DrawCell paints; edge and focus rectangle follow on top.
      // Without default drawing the handler still gets font and brush prepared.
      if (FDefaultDrawing) c->FillRect(r);
      DrawCell(col, row, r, state);
      if (FDefaultDrawing && fixed && FOptions.Contains(goFixedVertLine) && FOptions.Contains(goFixedHorzLine))
        DrawRaisedEdge(r);
      if (FDefaultDrawing && state.Contains(gdFocused) && !FOptions.Contains(goRowSelect) && !EditorMode()) {
        c->Brush()->SetStyle(bsSolid);
        c->DrawFocusRect(r);
      }
    }
  }
  // Comes before the fills below: when one direction has no lines, the other's lines run to the
  // client edge, and the fill covers the part past the last cell.
  DrawLines(h, v);
  // What the cells do not cover.
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  if (gridRight < h.Extent) c->FillRect(TRect(gridRight, 0, h.Extent, v.Extent));
  // Stops at gridRight because the strip to the right was filled over the full height.
  if (gridBottom < v.Extent) c->FillRect(TRect(0, gridBottom, gridRight, v.Extent));
  // The square where the two bars meet belongs to neither bar nor client area and has to be
  // painted separately.
  if (FHorzVisible && FVertVisible) {
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(TRect(h.Extent, v.Extent, Width() - 2 * bw, Height() - 2 * bw));
  }
}

// The raised inner edge of the original's fixed cells: light top and left,
// shadow right and bottom, inside the cell.
void TCustomGrid::DrawRaisedEdge(const TRect& r) {
  if (r.Width() < 2 || r.Height() < 2) return;
  TCanvas* c = Canvas();
  // The whole pen is set, since a DrawCell handler may have left another width, style or mode.
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetMode(pmCopy);
  c->Pen()->SetColor(clBtnHighlight);
  c->MoveTo(r.Left, r.Bottom - 1);
  c->LineTo(r.Left, r.Top);
  c->LineTo(r.Right - 1, r.Top);
  c->Pen()->SetColor(clBtnShadow);
  c->MoveTo(r.Right - 1, r.Top);
  c->LineTo(r.Right - 1, r.Bottom - 1);
  c->LineTo(r.Left - 1, r.Bottom - 1);
}

void TCustomGrid::InvalidateCell(int col, int row) {
  if (!HandleAllocated()) return;
  TRect r = CellRect(col, row);
  // Cells out of view cost nothing. The others only queue a repaint, so filling many cells in a
  // row leads to few paints.
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // Client coordinates start inside the frame.
  const int bw = BorderWidth();
  r.Offset(bw, bw);
  Widget()->update(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

void TCustomGrid::DrawLines(const TAxis& h, const TAxis& v) {
  TCanvas* c = Canvas();
  c->Brush()->SetStyle(bsSolid);
  const TColor fixedLine = clBlack;
  // Silver lines would vanish on a silver background, so gray takes their place there.
  const TColor line = Color() == clSilver ? clGray : clSilver;
  auto ends = [](const TAxis& a) {
    // Lines after each cell in view: position and whether the cell is fixed.
    std::vector<std::pair<int, bool>> list;
    if (a.LineWidth <= 0) return list;
    auto add = [&](int i) {
      const int p = a.Pos(i);
      if (p < 0) return false;
      const int e = p + a.Size(i);
      // A cell cut by the client edge has no line in view, but the walk goes on; only a cell
      // without a position ends it.
      if (e < a.Extent) list.emplace_back(e, i < a.FixedCount);
      return true;
    };
    for (int i = 0; i < a.FixedCount; ++i)
      if (!add(i)) break;
    for (int i = a.First; i < a.Count; ++i)
      if (!add(i)) break;
    return list;
  };
  const auto vlines = ends(h), hlines = ends(v);
  int gridRight = 0, gridBottom = 0;
  for (auto [p, f] : vlines) gridRight = std::max(gridRight, std::min(h.Extent, p + h.LineWidth));
  for (auto [p, f] : hlines) gridBottom = std::max(gridBottom, std::min(v.Extent, p + v.LineWidth));
  // With no vertical lines to mark where the columns end, horizontal lines run across the whole
  // width; the next line does the same for the height.
  if (vlines.empty()) gridRight = h.Extent;
  if (hlines.empty()) gridBottom = v.Extent;
  // Vertical lines: through the fixed rows (fixed style), then the rest
  // (fixed style for fixed columns).
  for (auto [x, fixedCol] : vlines) {
    const int r = std::min(h.Extent, x + h.LineWidth);
    // Each line is drawn in two pieces, split at the fixed boundary, because the part within the
    // fixed rows has its own option and colour.
    if (FOptions.Contains(goFixedVertLine)) {
      c->Brush()->SetColor(fixedLine);
      c->FillRect(TRect(x, 0, r, std::min(v.FixedBoundary, gridBottom)));
    }
    const bool draw = fixedCol ? FOptions.Contains(goFixedVertLine) : FOptions.Contains(goVertLine);
    if (draw && gridBottom > v.FixedBoundary) {
      c->Brush()->SetColor(fixedCol ? fixedLine : line);
      c->FillRect(TRect(x, v.FixedBoundary, r, gridBottom));
    }
  }
  // Drawn after the vertical lines, so where two cross the horizontal colour shows.
  for (auto [y, fixedRow] : hlines) {
    const int b = std::min(v.Extent, y + v.LineWidth);
    if (FOptions.Contains(goFixedHorzLine)) {
      c->Brush()->SetColor(fixedLine);
      c->FillRect(TRect(0, y, std::min(h.FixedBoundary, gridRight), b));
    }
    const bool draw = fixedRow ? FOptions.Contains(goFixedHorzLine) : FOptions.Contains(goHorzLine);
    if (draw && gridRight > h.FixedBoundary) {
      c->Brush()->SetColor(fixedRow ? fixedLine : line);
      c->FillRect(TRect(h.FixedBoundary, y, gridRight, b));
    }
  }
}

// ---------------------------------------------------------------------------
// Editor

void TCustomGrid::SetEditorMode(bool v) {
  if (v)
    ShowEditor();
  else
    HideEditor(true);
}

void TCustomGrid::ShowEditor() {
  // Does nothing for a cell in the fixed part or without goEditing, so callers must check
  // afterwards whether the editor really opened.
  if (!FOptions.Contains(goEditing) || FCurrent.X < FFixedCols || FCurrent.Y < FFixedRows) return;
  QWidget* w = Widget();
  // Created on first use, then kept and moved from cell to cell. As a child of the grid's widget
  // it is destroyed with it.
  if (!FEditor) {
    FEditor = new QLineEdit(w);
    FEditor->setFrame(false);
    HookWidget(FEditor);
    // Each edit by the user goes to the cell at once, not only when the editor closes.
    QObject::connect(FEditor, &QLineEdit::textEdited, w, [this](const QString& s) {
      if (!FEditorSetting) SetEditText(FCurrent.X, FCurrent.Y, s);
    });
  }
  // Loaded only on opening; a second call would otherwise replace the user's text and selection.
  if (!FEditorShown) {
    FEditorSetting = true;
    FEditor->setText(GetEditText(FCurrent.X, FCurrent.Y));
    FEditorSetting = false;
    FEditor->selectAll();
  }
  FEditorShown = true;
  PlaceEditor();
  FEditor->show();
  // The editor takes the focus only from the grid itself, so showing it from code does not pull
  // the focus out of another control.
  if (w->hasFocus()) FEditor->setFocus();
}

void TCustomGrid::UpdateEditorText(int col, int row, const QString& text) {
  // The comparison of texts matters while typing: the string grid stores each edit and calls back
  // here, and setText would send the cursor to the end of the line.
  if (!EditorMode() || col != FCurrent.X || row != FCurrent.Y || FEditor->text() == text) return;
  FEditorSetting = true;
  FEditor->setText(text);
  FEditorSetting = false;
}

void TCustomGrid::HideEditor(bool commit) {
  if (!FEditor || !FEditorShown) return;
  // The grid takes the focus before the editor goes: a focused widget that
  // hides hands it to the next control of the window, whose enter and the
  // grid's own again would run while the grid still points at the old cell.
  if (FEditor->hasFocus()) Widget()->setFocus();
  // Cleared before the commit, so that a handler which leads back to HideEditor or PlaceEditor
  // finds the editor closed and returns at once.
  FEditorShown = false;
  if (commit) SetEditText(FCurrent.X, FCurrent.Y, FEditor->text());
  FEditor->hide();
  Invalidate();
}

void TCustomGrid::PlaceEditor() {
  if (!FEditor || !FEditorShown) return;
  const TRect r = CellRect(FCurrent.X, FCurrent.Y);
  // The widget hides while its cell is scrolled away, but FEditorShown stays set, so the editor
  // comes back with its text when the cell does.
  if (r.IsEmpty()) {
    FEditor->hide();
    return;
  }
  FEditor->setGeometry(ToQRect(r).translated(BorderWidth(), BorderWidth()));
  FEditor->show();
}

QString TCustomGrid::InplaceEditorText() const { return FEditor && FEditorShown ? FEditor->text() : QString(); }

void TCustomGrid::SetInplaceEditorText(const QString& text) {
  if (!EditorMode()) return;
  FEditor->setText(text);
  // setText does not emit textEdited, so the new text has to be handed to the cell here.
  SetEditText(FCurrent.X, FCurrent.Y, text);
}

void TCustomGrid::CopyToClipboard() {
  if (EditorMode()) FEditor->copy();
}

void TCustomGrid::CutToClipboard() {
  if (EditorMode()) FEditor->cut();
}

void TCustomGrid::PasteFromClipboard() {
  if (EditorMode()) FEditor->paste();
}

// ---------------------------------------------------------------------------
// Keyboard and mouse

void TCustomGrid::KeyDown(TVirtualKey& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // The inherited handler may use up the key by setting it to 0.
  if (key == 0) return;
  const TVirtualKey pressed = key;
  const bool editing = EditorMode();
  if (editing && (key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END || key == VK_DELETE ||
                  key == VK_BACK))
    return;  // the editor's own keys
  const bool ctrl = shift.Contains(ssCtrl);
  const bool rowSelect = FOptions.Contains(goRowSelect);
  TGridCoord cur = FCurrent;
  // The view is moved separately from the cell: row selection scrolls sideways while the cell
  // stays, and paging moves both.
  TGridCoord topLeft = FTopLeft;
  const int page = std::max(1, VisibleRowCount());
  switch (key) {
    case VK_UP: --cur.Y; break;
    case VK_DOWN: ++cur.Y; break;
    case VK_LEFT:
      if (rowSelect)
        --topLeft.X;
      else
        --cur.X;
      break;
    case VK_RIGHT:
      if (rowSelect)
        ++topLeft.X;
      else
        ++cur.X;
      break;
    case VK_PRIOR:
      // Cell and view go by the same amount, so the cell keeps its place on screen. With a page of
      // 5, top row 11 and current row 13 become 6 and 8.
      cur.Y -= page;
      topLeft.Y -= page;
      break;
    case VK_NEXT:
      cur.Y += page;
      topLeft.Y += page;
      break;
    case VK_HOME:
      if (ctrl || rowSelect)
        cur.Y = FFixedRows;
      else
        cur.X = FFixedCols;
      break;
    case VK_END:
      if (ctrl || rowSelect)
        cur.Y = FRowCount - 1;
      else
        cur.X = FColCount - 1;
      break;
    case VK_TAB:
      if (!FOptions.Contains(goTabs)) return;
      if (shift.Contains(ssShift)) {
        // Tab runs through the rows like text. With 4 columns, 1 fixed, going on from column 3 of
        // row 2 leads to column 1 of row 3.
        if (--cur.X < FFixedCols) cur.X = FColCount - 1, --cur.Y;
      } else {
        if (++cur.X >= FColCount) cur.X = FFixedCols, ++cur.Y;
      }
      // Past the first or last cell the grid does not move and leaves the key set.
      if (cur.Y < FFixedRows || cur.Y >= FRowCount) return;
      break;
    case VK_F2:
      if (FOptions.Contains(goEditing)) ShowEditor();
      key = 0;
      return;
    case VK_ESCAPE:
      if (!editing) return;
      FEditorSetting = true;
      FEditor->setText(GetEditText(FCurrent.X, FCurrent.Y));
      FEditorSetting = false;
      if (!FOptions.Contains(goAlwaysShowEditor)) HideEditor(false);
      key = 0;
      return;
    default:
      return;
  }
  key = 0;
  // Steps and pages may overshoot; they end at the first scrollable or the last cell.
  cur.X = std::clamp(cur.X, FFixedCols, FColCount - 1);
  cur.Y = std::clamp(cur.Y, FFixedRows, FRowCount - 1);
  // Goes before FocusCell, whose own scrolling then has work to do only if the cell is still out
  // of view.
  if (topLeft.X != FTopLeft.X || topLeft.Y != FTopLeft.Y) MoveTopLeft(topLeft.X, topLeft.Y);
  if (cur.X != FCurrent.X || cur.Y != FCurrent.Y)
    FocusCell(cur.X, cur.Y, !(shift.Contains(ssShift) && pressed != VK_TAB && FOptions.Contains(goRangeSelect)));
}

void TCustomGrid::KeyPress(QChar& key) {
  TCustomControl::KeyPress(key);
  if (key.isNull() || !FOptions.Contains(goEditing)) return;
  // Enter opens the editor or commits and closes it. With goAlwaysShowEditor it does neither, but
  // the key is used up all the same.
  if (key == QChar(13)) {
    if (!FOptions.Contains(goAlwaysShowEditor)) {
      if (EditorMode())
        HideEditor(true);
      else
        ShowEditor();
    }
    key = QChar();
    return;
  }
  if (EditorMode() && key.isPrint() && !FEditor->hasFocus()) {
    // An editor shown while the grid kept the focus takes the character.
    FEditor->setFocus();
    FEditor->insert(QString(key));
    SetEditText(FCurrent.X, FCurrent.Y, FEditor->text());
    key = QChar();
    return;
  }
  if (!EditorMode() && key.isPrint()) {
    // Typing starts editing with the character typed.
    ShowEditor();
    // ShowEditor can decline, for instance when the current cell is fixed; the key is then left as
    // it was. Otherwise the character replaces the old text.
    if (EditorMode()) {
      SetInplaceEditorText(QString(key));
      FEditor->setFocus();
      key = QChar();
    }
  }
}

void TCustomGrid::DoEnter() {
  TCustomControl::DoEnter();
  // A grid entered while its editor is shown types into the editor.
  if (EditorMode() && Widget()->hasFocus()) FEditor->setFocus();
}

int TCustomGrid::SizingLineAt(const TAxis& a, int p) const {
  for (int i = 0; i < a.Count; ++i) {
    if (i >= a.FixedCount && i < a.First) continue;
    const int s = a.Pos(i);
    // A missing position ends the search among scrolled cells, as later ones lie further out.
    if (s < 0) {
      if (i >= a.FixedCount) break;
      continue;
    }
    // Measures from the middle of the line after the cell. A cell at 65, 64 wide with a 1 pixel
    // line, is hit from 127 to 131. The lowest index wins when two lines are that close.
    const int line = s + a.Size(i) + a.LineWidth / 2;
    if (std::abs(p - line) <= 2) return i;
  }
  return -1;
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    if (!Focused() && CanFocus()) SetFocus();
    const TAxis h = HorzAxis(), v = VertAxis();
    int idx = -1;
    // Columns are sized only from within the fixed rows, and rows below only from within the fixed
    // columns. A line hit there takes precedence over choosing a cell.
    if (FOptions.Contains(goColSizing) && y < v.FixedBoundary && (idx = SizingLineAt(h, x)) >= 0) {
      FMouseState = msColSizing;
      FSizingIndex = idx;
      // The start of the column is kept for the whole drag, and the pointer's distance from it is
      // the new width: origin 65 and pointer at 165 give 100.
      FSizingOrigin = h.Pos(idx);
    } else if (FOptions.Contains(goRowSizing) && x < h.FixedBoundary && (idx = SizingLineAt(v, y)) >= 0) {
      FMouseState = msRowSizing;
      FSizingIndex = idx;
      FSizingOrigin = v.Pos(idx);
    } else {
      const TGridCoord cell = MouseCoord(x, y);
      // A miss comes as -1 and fails this test too, since the fixed counts are not negative.
      if (cell.X >= FFixedCols && cell.Y >= FFixedRows) {
        const bool same = cell.X == FCurrent.X && cell.Y == FCurrent.Y;
        // A click on the cell that is already current opens the editor; the first click only
        // selects it.
        if (same && FOptions.Contains(goEditing) && !shift.Contains(ssDouble)) {
          ShowEditor();
        } else {
          FocusCell(cell.X, cell.Y, !(shift.Contains(ssShift) && FOptions.Contains(goRangeSelect)));
          if (FOptions.Contains(goRangeSelect)) FMouseState = msSelecting;
        }
      }
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomGrid::MouseMove(TShiftState shift, int x, int y) {
  switch (FMouseState) {
    case msSelecting: {
      const TGridCoord cell = MouseCoord(x, y);
      // Acts only when the pointer enters another cell, because each FocusCell asks SelectCell and
      // raises a click. Passing false holds the anchor where the drag began.
      if (cell.X >= FFixedCols && cell.Y >= FFixedRows && (cell.X != FCurrent.X || cell.Y != FCurrent.Y))
        FocusCell(cell.X, cell.Y, false);
      break;
    }
    case msColSizing: SetColWidths(FSizingIndex, x - FSizingOrigin); break;
    case msRowSizing: SetRowHeights(FSizingIndex, y - FSizingOrigin); break;
    default: break;
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Ends a selection or sizing drag, whichever button is released.
  FMouseState = msNone;
  FSizingIndex = -1;
  TCustomControl::MouseUp(button, shift, x, y);
}

bool TCustomGrid::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  // The wheel moves the current row, as the keyboard does.
  const int steps = wheelDelta / 120;
  if (steps == 0) return false;
  const int row = std::clamp(FCurrent.Y - steps, FFixedRows, FRowCount - 1);
  if (row != FCurrent.Y) FocusCell(FCurrent.X, row, true);
  // Reported as handled even at the first or last row, where nothing moves.
  return true;
}

// ---------------------------------------------------------------------------
// TStringGrid

namespace {
// A column or row of a string grid seen as a string list.
class TGridsCellStrings : public TStrings {
 public:
  TGridsCellStrings(TStringGrid* grid, bool column, int index) : FGrid(grid), FColumn(column), FIndex(index) {}
  // Holds no text itself; everything is read from the grid. A column has one string per row, a row
  // one per column, so the count follows the grid.
  int Count() const override { return FColumn ? FGrid->RowCount() : FGrid->ColCount(); }
  QString Get(int index) const override {
    // Cells would quietly return an empty string for a bad index; the list throws instead.
    CheckIndex(index);
    return FColumn ? FGrid->Cells(FIndex, index) : FGrid->Cells(index, FIndex);
  }
  void Put(int index, const QString& s) override {
    CheckIndex(index);
    if (FColumn)
      FGrid->SetCells(FIndex, index, s);
    else
      FGrid->SetCells(index, FIndex, s);
  }
  TObject* GetObject(int index) const override {
    CheckIndex(index);
    return FColumn ? FGrid->Objects(FIndex, index) : FGrid->Objects(index, FIndex);
  }
  void PutObject(int index, TObject* object) override {
    CheckIndex(index);
    if (FColumn)
      FGrid->SetObjects(FIndex, index, object);
    else
      FGrid->SetObjects(index, FIndex, object);
  }
  void Insert(int, const QString&) override {
    throw EInvalidGridOperation(QStringLiteral("Cannot insert or delete rows from grid"));
  }
  void Delete(int) override { throw EInvalidGridOperation(QStringLiteral("Cannot insert or delete rows from grid")); }
  void Clear() override {
    // Entries are emptied and not removed, since the length belongs to the grid.
    for (int i = 0; i < Count(); ++i) {
      Put(i, QString());
      PutObject(i, nullptr);
    }
  }
  // Fills the cells from the first one on; the rest are emptied.
  void Assign(const TPersistent& source) override {
    auto* src = dynamic_cast<const TStrings*>(&source);
    if (!src) {
      TStrings::Assign(source);
      return;
    }
    for (int i = 0; i < Count(); ++i) {
      // Three strings assigned to a column of five rows fill rows 0 to 2 and empty 3 and 4.
      // Strings beyond the last row are dropped. Fixed cells are filled like the others.
      const bool has = i < src->Count();
      Put(i, has ? src->Get(i) : QString());
      PutObject(i, has ? src->GetObject(i) : nullptr);
    }
  }

 private:
  void CheckIndex(int index) const {
    if (index < 0 || index >= Count()) GridsIndexOutOfRange();
  }
  // Not owned: the grid holds these lists and so outlives them.
  TStringGrid* FGrid;
  bool FColumn;
  int FIndex;
};
}  // namespace

// The initial counts did not pass through SetColCount or SetRowCount, so the storage gets its
// first size here. The two arguments are ignored.
TStringGrid::TStringGrid(TComponent* owner) : TDrawGrid(owner) { SizeChanged(0, 0); }

TStrings* TStringGrid::Cols(int index) {
  if (index < 0 || index >= ColCount()) GridsIndexOutOfRange();
  // Made on first request and kept, so repeated calls return the same list; the caller must not
  // delete it. If the grid later loses this column, reads through the list give empty text and
  // writes throw.
  auto& list = FColLists[index];
  if (!list) list = std::make_unique<TGridsCellStrings>(this, true, index);
  return list.get();
}

TStrings* TStringGrid::Rows(int index) {
  if (index < 0 || index >= RowCount()) GridsIndexOutOfRange();
  auto& list = FRowLists[index];
  if (!list) list = std::make_unique<TGridsCellStrings>(this, false, index);
  return list.get();
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::SizeChanged(int, int) {
  // Stored by column, then row. Cells inside both the old and new size keep their content; the
  // rest are dropped and do not return when the grid grows again.
  FCells.resize(static_cast<size_t>(ColCount()));
  for (auto& col : FCells) col.resize(static_cast<size_t>(RowCount()));
}

const TStringGrid::TCell* TStringGrid::Find(int col, int row) const {
  // Used for reading, where a cell outside the grid is simply empty. Writing goes through At,
  // which throws.
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return nullptr;
  return &FCells[static_cast<size_t>(col)][static_cast<size_t>(row)];
}

TStringGrid::TCell& TStringGrid::At(int col, int row) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
    throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
  return FCells[static_cast<size_t>(col)][static_cast<size_t>(row)];
}

QString TStringGrid::Cells(int col, int row) const {
  const TCell* c = Find(col, row);
  return c ? c->Text : QString();
}

void TStringGrid::SetCells(int col, int row, const QString& s) {
  TCell& c = At(col, row);
  // Saves a repaint, and ends the round from the editor to the cell when the text is already
  // stored.
  if (c.Text == s) return;
  c.Text = s;
  InvalidateCell(col, row);
  // Keeps an open editor in step when code changes the cell being edited; without it, closing the
  // editor would write the old text back.
  UpdateEditorText(col, row, s);
}

TObject* TStringGrid::Objects(int col, int row) const {
  const TCell* c = Find(col, row);
  return c ? c->Object : nullptr;
}

// Nothing is repainted, as the grid's own drawing shows only the text.
void TStringGrid::SetObjects(int col, int row, TObject* object) { At(col, row).Object = object; }

void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
  // The text is drawn before the inherited call, so custom drawing lands on top of it.
  if (DefaultDrawing()) Canvas()->TextRect(rect, rect.Left + 2, rect.Top + 2, Cells(col, row));
  TDrawGrid::DrawCell(col, row, rect, state);
}

QString TStringGrid::GetEditText(int col, int row) {
  QString s = Cells(col, row);
  // The handler receives the stored text and may change what the editor shows.
  if (OnGetEditText) OnGetEditText(this, col, row, s);
  return s;
}

void TStringGrid::SetEditText(int col, int row, const QString& value) {
  // Stored first, so that a handler told of the edit already finds the new text in the cell.
  SetCells(col, row, value);
  TDrawGrid::SetEditText(col, row, value);
}
