/*
 * Keeps a table of text cells, lays them out in the control and lets the user choose cells and
 * drag grid lines. The grid owns the cells in FCells, and FColWidths and FRowHeights run parallel
 * to them; a cell knows its row and column and works out its place from those sizes, so any
 * reordering has to renumber the cells. Painting goes into FTmpBitMap first and is then copied to
 * the screen. ReCountCells fits the table to the control, and it does nothing until Valmis has set
 * FValmis.
 */
#include "registry/reporteditor/QuorStringGrid.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "controls/LargeFonts.h"

// ---------------------------------------------------------------------------
// TQuorCell

TQuorCell::TQuorCell(TQuorStringGrid* FPar) : FParent(FPar) {}

TQuorCell::~TQuorCell() = default;

void TQuorCell::SetSelected(bool Value) { FSelected = Value; }

QString TQuorCell::GetText() const { return FCellText; }

void TQuorCell::SetText(const QString& Value) {
  FCellText = Value;
  AutoSize();
  Paint();
  if (FParent) FParent->Invalidate();
}

// The four edges are summed from the grid's sizes at each call, so they stay right after a resize
// as long as FRow and FCol are; a cell without a grid reports 0.
int TQuorCell::Left() const { return FParent ? FParent->ColLeft(FCol) : 0; }
int TQuorCell::Right() const { return FParent ? Left() + FParent->GetColWidth(FCol) : 0; }
int TQuorCell::Top() const { return FParent ? FParent->RowTop(FRow) : 0; }
int TQuorCell::Bottom() const { return FParent ? Top() + FParent->GetRowHeight(FRow) : 0; }

TColor TQuorCell::SelectionColor() { return clActiveCaption; }

void TQuorCell::AutoSize() {
  if (FParent) FParent->AutoSize(FRow, FCol);
}

int TQuorCell::GetContentWidth() {
  if (!FParent) return 0;
  return FParent->TmpBitMap()->Canvas()->TextWidth(Text());
}

int TQuorCell::GetContentHeight() {
  if (!FParent) return 0;
  return FParent->TmpBitMap()->Canvas()->TextHeight(Text());
}

bool TQuorCell::IsEmpty() const { return GetText().isEmpty(); }

// Lets a text run on over the empty cells to its right and stops at the first one with text. With
// columns 80 wide, text in column 0 and the next text in column 2, the right edge moves from 80 to
// 159.
TRect TQuorCell::GetMaxRect() {
  TRect r(Left() + 1, Top() + 1, Right(), Bottom());
  if (!FParent) return r;
  for (int c = FCol + 1; c < FParent->ColCount(); ++c) {
    TQuorCell* next = FParent->Cells(FRow, c);
    if (!next->Text().isEmpty()) break;
    r.Right = next->Right() - 1;
  }
  return r;
}

void TQuorCell::Paint() {
  if (!FParent) return;
  PaintBackground();
  PaintText();
}

// 15 asks for all four sides: 1 top, 2 right, 4 bottom, 8 left.
void TQuorCell::PaintBackground() { DrawBorder(CellRect(), 15); }

void TQuorCell::PaintText() {
  TCanvas* c = FParent->TmpBitMap()->Canvas();
  // With a clear brush the text has no filled box behind it that would cover the lines of the
  // cells it runs over.
  c->Brush()->SetStyle(bsClear);
  c->TextRect(GetMaxRect(), Left() + FParent->DefaultMargin(), Top() + FParent->DefaultMargin(), Text());
}

// Draws the sides clockwise from the top left corner with one travelling pen: each branch must
// leave the pen where the next side starts, which is why sides that draw nothing still call
// MoveTo. The bits in Border ask for thin black lines; the rim of a selected region overrides them
// with a thick one.
void TQuorCell::DrawBorder(const TRect& FRect, int Border) {
  if (!FParent) return;
  TCanvas* c = FParent->TmpBitMap()->Canvas();
  TPen* pen = c->Pen();
  pen->SetStyle(psSolid);
  pen->SetMode(pmCopy);
  bool ylaReuna = false, oikeaReuna = false, alaReuna = false, vasenReuna = false;
  if (FRSelected) {
    const TRect& s = FParent->Selection();
    ylaReuna = FRow == s.Top;
    oikeaReuna = FCol == s.Right;
    alaReuna = FRow == s.Bottom;
    vasenReuna = FCol == s.Left;
  }
  const int l = FRect.Left, t = FRect.Top, r = FRect.Right, b = FRect.Bottom;
  auto kyna = [pen](int Leveys, TColor Vari) {
    pen->SetWidth(Leveys);
    pen->SetColor(Vari);
  };
  c->MoveTo(l, t);
  // Top.
  if (ylaReuna) {
    kyna(2, clBlack);
    c->MoveTo(l + 1, t + 1);
    c->LineTo(r - 1, t + 1);
    c->MoveTo(r, t);
  } else if (Border & 1) {
    kyna(1, clBlack);
    c->LineTo(r, t);
  } else {
    kyna(1, clSilver);
    c->LineTo(r, t);
  }
  // Right; a side without a border is the neighbour's left side.
  if (oikeaReuna) {
    kyna(2, clBlack);
    c->LineTo(r, b);
  } else if (Border & 2) {
    kyna(1, clBlack);
    c->LineTo(r, b);
  } else {
    c->MoveTo(r, b);
  }
  // Bottom.
  if (alaReuna) {
    kyna(2, clBlack);
    c->LineTo(l, b);
  } else if (Border & 4) {
    kyna(1, clBlack);
    c->LineTo(l, b);
  } else {
    c->MoveTo(l, b);
  }
  // Left.
  if (vasenReuna) {
    kyna(2, clBlack);
    c->MoveTo(l + 1, b - 1);
    c->LineTo(l + 1, t + 1);
  } else if (Border & 8) {
    kyna(1, clBlack);
    c->LineTo(l, t);
  } else {
    kyna(1, clSilver);
    c->LineTo(l, t);
  }
  // The frame of the chosen cell comes last, over whatever the borders drew.
  if (FSelected) {
    kyna(2, SelectionColor());
    c->MoveTo(l + 1, t + 2);
    c->LineTo(r - 1, t + 2);
    c->MoveTo(r - 1, t + 2);
    c->LineTo(r - 1, b - 2);
    c->MoveTo(r - 1, b - 1);
    c->LineTo(l + 1, b - 1);
    c->MoveTo(l + 2, b - 1);
    c->LineTo(l + 2, t + 2);
  }
  kyna(1, clBlack);
}

// ---------------------------------------------------------------------------
// TQuorStringGrid

TQuorStringGrid::TQuorStringGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  Alusta();
  Valmis();
}

// Stops before Valmis: until that is called, Resize and ReCountCells add no cells.
TQuorStringGrid::TQuorStringGrid(TComponent* AOwner, TEiSoluja) : TCustomControl(AOwner) { Alusta(); }

// Makes what ReCountCells and the cells rely on: the bitmap whose canvas measures text, and the
// default sizes used as divisors. The bounds are set while FValmis is still false, so a Resize
// they may set off creates no cells.
void TQuorStringGrid::Alusta() {
  FTmpBitMap = std::make_unique<TBitmap>();
  SetParentFont(false);
  SetParentColor(false);
  SetColor(clBtnFace);
  FDefaultHeight = ScaleByDpi(20, 0);
  FDefaultWidth = ScaleByDpi(80, 0);
  SetBounds(Left(), Top(), ScaleByDpi(300, 0), ScaleByDpi(200, 0));
}

void TQuorStringGrid::Valmis() {
  FValmis = true;
  ReCountCells();
}

TQuorStringGrid::~TQuorStringGrid() {
  // The cells go while the grid's other members still exist, since each cell holds a pointer to
  // the grid.
  FSelectedCell = nullptr;
  FCells.clear();
}

// Gives null outside the table. It checks the real length of the stored rows instead of FRowCount
// and FColCount, so it holds even while a resize has changed the counts but not yet the cells.
TQuorCell* TQuorStringGrid::Cells(int Row, int Col) const {
  if (Row < 0 || Col < 0 || Row >= static_cast<int>(FCells.size())) return nullptr;
  const TCellArray& rivi = FCells[static_cast<size_t>(Row)];
  if (Col >= static_cast<int>(rivi.size())) return nullptr;
  return rivi[static_cast<size_t>(Col)].get();
}

std::unique_ptr<TQuorCell> TQuorStringGrid::CreateCell() { return std::make_unique<TQuorCell>(this); }

std::unique_ptr<TQuorCell> TQuorStringGrid::UusiSolu(int Row, int Col) {
  std::unique_ptr<TQuorCell> c = CreateCell();
  c->SetRow(Row);
  c->SetCol(Col);
  return c;
}

// Has to run before a resize destroys the cell, or FSelectedCell would be left dangling.
void TQuorStringGrid::Unohda(const TQuorCell* Cell) {
  if (Cell && Cell == FSelectedCell) FSelectedCell = nullptr;
}

void TQuorStringGrid::SetColCount(int Value) {
  Value = std::max(0, Value);
  const int vanha = FColCount;
  FColCount = Value;
  // Fires when the count is already new but the widths and cells are not, so a handler must not
  // expect the new cells yet.
  if (vanha != Value && OnCellCountChanged) OnCellCountChanged(this);
  // New columns have width 0 until the caller gives them one, as AddColumns and SplitColumn do.
  FColWidths.resize(static_cast<size_t>(Value), 0);
  for (size_t r = 0; r < FCells.size(); ++r) {
    TCellArray& rivi = FCells[r];
    for (size_t c = static_cast<size_t>(Value); c < rivi.size(); ++c) Unohda(rivi[c].get());
    if (rivi.size() > static_cast<size_t>(Value)) rivi.resize(static_cast<size_t>(Value));
    for (int c = static_cast<int>(rivi.size()); c < Value; ++c) rivi.push_back(UusiSolu(static_cast<int>(r), c));
  }
  Invalidate();
}

void TQuorStringGrid::SetRowCount(int Value) {
  Value = std::max(0, Value);
  const int vanha = FRowCount;
  FRowCount = Value;
  if (vanha != Value && OnCellCountChanged) OnCellCountChanged(this);
  FRowHeights.resize(static_cast<size_t>(Value), 0);
  for (size_t r = static_cast<size_t>(Value); r < FCells.size(); ++r)
    for (const auto& c : FCells[r]) Unohda(c.get());
  const size_t vanhat = FCells.size();
  FCells.resize(static_cast<size_t>(Value));
  for (size_t r = vanhat; r < FCells.size(); ++r)
    for (int c = 0; c < FColCount; ++c) FCells[r].push_back(UusiSolu(static_cast<int>(r), c));
  Invalidate();
}

void TQuorStringGrid::SetColWidth(int Col, int Value) {
  if (Col < 0 || Col >= static_cast<int>(FColWidths.size())) return;
  FColWidths[static_cast<size_t>(Col)] = Value;
}

void TQuorStringGrid::SetRowHeight(int Row, int Value) {
  if (Row < 0 || Row >= static_cast<int>(FRowHeights.size())) return;
  FRowHeights[static_cast<size_t>(Row)] = Value;
}

int TQuorStringGrid::GetColWidth(int Col) const {
  if (Col < 0 || Col >= static_cast<int>(FColWidths.size())) return 0;
  return FColWidths[static_cast<size_t>(Col)];
}

int TQuorStringGrid::GetRowHeight(int Row) const {
  if (Row < 0 || Row >= static_cast<int>(FRowHeights.size())) return 0;
  return FRowHeights[static_cast<size_t>(Row)];
}

int TQuorStringGrid::GetGridHeight() const {
  int h = 0;
  for (int v : FRowHeights) h += v;
  return h;
}

// Sums the widths before Col. An index past the end gives the full width: with three columns of
// 80, ColLeft(2) is 160 and ColLeft(9) is 240.
int TQuorStringGrid::ColLeft(int Col) const {
  int x = 0;
  const int n = std::min(Col, static_cast<int>(FColWidths.size()));
  for (int i = 0; i < n; ++i) x += FColWidths[static_cast<size_t>(i)];
  return x;
}

int TQuorStringGrid::RowTop(int Row) const {
  int y = 0;
  const int n = std::min(Row, static_cast<int>(FRowHeights.size()));
  for (int i = 0; i < n; ++i) y += FRowHeights[static_cast<size_t>(i)];
  return y;
}

void TQuorStringGrid::AutoSize(int SRow, int SCol) {
  // Sizes only grow here: a shorter text does not give the room back.
  TQuorCell* cell = Cells(SRow, SCol);
  if (!cell) return;
  if (FAutoColSize) {
    const int w = cell->GetContentWidth();
    if (GetColWidth(SCol) < w) SetColWidth(SCol, w);
  }
  if (FAutoRowSize) {
    const int h = cell->GetContentHeight();
    if (GetRowHeight(SRow) < h) SetRowHeight(SRow, h);
  }
}

// ---- row and column editing

void TQuorStringGrid::SplitColumn(int Col) {
  if (Col < 0 || Col >= FColCount) return;
  // The new column arrives at the end with width 0. The widths right of Col then move one step,
  // starting from the end so that none is overwritten before it is copied: 80 and 60 split at
  // column 0 become 40, 40, 60.
  SetColCount(FColCount + 1);
  for (int i = FColCount - 1; i > Col + 1; --i) FColWidths[static_cast<size_t>(i)] = FColWidths[static_cast<size_t>(i - 1)];
  const int puoli = FColWidths[static_cast<size_t>(Col)] / 2;
  FColWidths[static_cast<size_t>(Col)] = puoli;
  FColWidths[static_cast<size_t>(Col + 1)] = puoli;
  for (TCellArray& rivi : FCells) {
    // Brings the new last cell to Col, so the old text ends up in the right half. Only the owning
    // pointers move, so FSelectedCell remains valid, but the cells from Col on need their new
    // column numbers.
    std::rotate(rivi.begin() + Col, rivi.end() - 1, rivi.end());
    for (int c = Col; c < FColCount; ++c) rivi[static_cast<size_t>(c)]->SetCol(c);
  }
  Invalidate();
}

// The row is split in two halves; the grid keeps its height.
void TQuorStringGrid::SplitRow(int Row) {
  if (Row < 0 || Row >= FRowCount) return;
  SetRowCount(FRowCount + 1);
  for (int i = FRowCount - 1; i > Row + 1; --i)
    FRowHeights[static_cast<size_t>(i)] = FRowHeights[static_cast<size_t>(i - 1)];
  const int puoli = FRowHeights[static_cast<size_t>(Row)] / 2;
  FRowHeights[static_cast<size_t>(Row)] = puoli;
  FRowHeights[static_cast<size_t>(Row + 1)] = puoli;
  // Here the new empty row lands above and the old text in the lower half.
  std::rotate(FCells.begin() + Row, FCells.end() - 1, FCells.end());
  for (int r = Row; r < FRowCount; ++r)
    for (auto& c : FCells[static_cast<size_t>(r)]) c->SetRow(r);
  Invalidate();
}

void TQuorStringGrid::RemoveColumn(int Col) {
  // Dropped first, since the chosen cell may be among those destroyed below.
  SetSelectedCell(nullptr);
  if (Col < 0 || Col >= FColCount) return;
  // The column count stays the same: the removed width and a fresh empty column go to the end.
  // Widths 80, 50, 60 without column 1 become 80, 60, 50.
  const int leveys = FColWidths[static_cast<size_t>(Col)];
  FColWidths.erase(FColWidths.begin() + Col);
  FColWidths.push_back(leveys);
  for (size_t r = 0; r < FCells.size(); ++r) {
    TCellArray& rivi = FCells[r];
    rivi.erase(rivi.begin() + Col);
    rivi.push_back(UusiSolu(static_cast<int>(r), FColCount - 1));
    for (int c = Col; c < FColCount; ++c) rivi[static_cast<size_t>(c)]->SetCol(c);
  }
  Invalidate();
}

void TQuorStringGrid::RemoveRow(int Row) {
  SetSelectedCell(nullptr);
  if (Row < 0 || Row >= FRowCount) return;
  const int korkeus = FRowHeights[static_cast<size_t>(Row)];
  FRowHeights.erase(FRowHeights.begin() + Row);
  FRowHeights.push_back(korkeus);
  FCells.erase(FCells.begin() + Row);
  FCells.emplace_back();
  for (int c = 0; c < FColCount; ++c) FCells.back().push_back(UusiSolu(FRowCount - 1, c));
  for (int r = Row; r < FRowCount; ++r)
    for (auto& c : FCells[static_cast<size_t>(r)]) c->SetRow(r);
  // The last row now has the removed row's height and is fitted to the control again.
  ReCountCells();
  Invalidate();
}

// ---- fitting to the control

void TQuorStringGrid::AddRows(int K) {
  const int vanha = FRowCount;
  SetRowCount(vanha + K);
  // The former last row had taken the rest; it goes back to the default.
  for (int i = std::max(vanha, 1) - 1; i < FRowCount; ++i) SetRowHeight(i, FDefaultHeight);
}

void TQuorStringGrid::AddColumns(int K) {
  const int vanha = FColCount;
  SetColCount(vanha + K);
  // Starts at the former last column, which may have been stretched; std::max makes it 0 when the
  // grid had none.
  for (int i = std::max(vanha, 1) - 1; i < FColCount; ++i) SetColWidth(i, FDefaultWidth);
}

void TQuorStringGrid::TrimRows(int V) {
  // V is the row count wished for, but rows with text are not given up. With ten rows, V = 6 and
  // text in row 7, the search from the end stops at 7 and V becomes 8.
  if (V < FRowCount) {
    for (int i = FRowCount - 1; i >= V; --i)
      if (!RowTextEmpty(i)) {
        V = i + 1;
        break;
      }
  }
  SetRowCount(V);
}

void TQuorStringGrid::TrimColumns(int V) {
  if (V < FColCount) {
    for (int i = FColCount - 1; i >= V; --i)
      if (!ColumnTextEmpty(i)) {
        V = i + 1;
        break;
      }
  }
  SetColCount(V);
}

void TQuorStringGrid::ReCountCells() {
  if (!FValmis || FDefaultHeight <= 0 || FDefaultWidth <= 0) return;
  // The height and width in use, with the last row and column counted at their default size
  // because they are otherwise stretched to the edge.
  int c = 0, a = 0;
  if (FRowCount > 0 && FColCount > 0) {
    c = RowTop(FRowCount - 1) + FDefaultHeight;
    a = ColLeft(FColCount - 1) + FDefaultWidth;
  }
  int n = 0;
  if (Height() > c) {
    // How many whole default rows still fit: an empty grid 200 high and 300 wide, with defaults 20
    // and 80, gets 10 rows here and 3 columns below.
    n = (Height() - c) / FDefaultHeight;
  } else if (c > Height()) {
    for (int i = FRowCount - 1; i >= 1 && RowTop(i) + GetRowHeight(i) > c && RowEmpty(i); --i) --n;
  }
  int m = 0;
  if (Width() > a) {
    m = (Width() - a) / FDefaultWidth;
  } else if (a > Width()) {
    for (int i = FColCount - 1; i >= 1 && ColLeft(i) + GetColWidth(i) > a && ColumnEmpty(i); --i) --m;
  }
  if (n > 0) AddRows(n);
  if (m > 0) AddColumns(m);
  if (n < 0) TrimRows(FRowCount + n);
  if (m < 0) TrimColumns(FColCount + m);
  if (FRowCount > 0 && FColCount > 0) {
    // The last column takes what is left, so the counts must be final by now: three columns of 80
    // in a width of 300 leave 300 - 160 = 140. If the column starts beyond the edge the rest is
    // negative and the default is used.
    const int w = Width() - ColLeft(FColCount - 1);
    SetColWidth(FColCount - 1, w < 0 ? FDefaultWidth : w);
    const int h = Height() - RowTop(FRowCount - 1);
    SetRowHeight(FRowCount - 1, h < 0 ? FDefaultHeight : h);
  }
}

void TQuorStringGrid::Resize() {
  TCustomControl::Resize();
  if (!FValmis) return;
  ReCountCells();
  if (FSelectedCell && (FSelectedCell->Row() >= FRowCount || FSelectedCell->Col() >= FColCount))
    SetSelectedCell(nullptr);
}

// ---- selection

void TQuorStringGrid::SetSelectedCell(TQuorCell* Value) {
  // Works from the old FSelection, so it must run before the reset. The bounds are inclusive, and
  // Cells may give null where the table has shrunk since.
  for (int r = FSelection.Top; r <= FSelection.Bottom; ++r)
    for (int c = FSelection.Left; c <= FSelection.Right; ++c)
      if (TQuorCell* cell = Cells(r, c)) cell->SetRegionSelected(false);
  FSelection = TRect(0, 0, 0, 0);
  if (FSelectedCell) FSelectedCell->SetSelected(false);
  FSelectedCell = Value;
  if (FSelectedCell) FSelectedCell->SetSelected(true);
  Invalidate();
}

void TQuorStringGrid::SelectRegion(TQuorCell* First, TQuorCell* Last) {
  if (!First || !Last || Last == First) {
    SetSelectedCell(First);
    return;
  }
  // The region may be marked in any direction: from row 3, column 2 to row 1, column 4 gives
  // columns 2 to 4 and rows 1 to 3.
  FSelection = TRect(std::min(First->Col(), Last->Col()), std::min(First->Row(), Last->Row()),
                     std::max(First->Col(), Last->Col()), std::max(First->Row(), Last->Row()));
  for (int r = FSelection.Top; r <= FSelection.Bottom; ++r)
    for (int c = FSelection.Left; c <= FSelection.Right; ++c)
      if (TQuorCell* cell = Cells(r, c)) cell->SetRegionSelected(true);
  FSelectedCell = Last;
  Invalidate();
}

int TQuorStringGrid::SelectionCount() const {
  // The rectangle 0, 0, 0, 0 means no region. SelectRegion makes regions of two different cells,
  // so their bottom or right index is above 0; one chosen cell alone counts as 0.
  if (FSelection.Bottom > 0 || FSelection.Right > 0) return SelectionRows() * SelectionColumns();
  return 0;
}

TQuorCell* TQuorStringGrid::CellFromSelection(int Idx) const {
  if (Idx < 0 || Idx >= SelectionCount()) return nullptr;
  // Counts row by row: in a region three columns wide, index 4 is the second cell of the second
  // row.
  return Cells(FSelection.Top + Idx / SelectionColumns(), FSelection.Left + Idx % SelectionColumns());
}

void TQuorStringGrid::SelectNextCell(TQuorCell* From) {
  if (!From) return;
  if (From->Bottom() >= Height() && From->Right() >= Width()) return;
  TQuorCell* next = nullptr;
  // Moves right while the row goes on inside the control, otherwise to the first cell of the next
  // row; if there is no such cell, the selection stays.
  if (From->Right() < Width()) next = Cells(From->Row(), From->Col() + 1);
  if (!next) next = Cells(From->Row() + 1, 0);
  if (!next) return;
  SetSelectedCell(next);
  if (OnCellClick) OnCellClick(next);
}

void TQuorStringGrid::SelectPrevCell(TQuorCell* From) {
  if (!From) return;
  if (From->Top() <= 0 && From->Left() <= 0) return;
  TQuorCell* prev = nullptr;
  if (From->Left() > 0) {
    prev = Cells(From->Row(), From->Col() - 1);
  } else {
    int c = FColCount - 1;
    // The last cell of the row above that can be seen.
    while (c > 0 && Cells(From->Row() - 1, c) && Cells(From->Row() - 1, c)->Left() >= Width()) --c;
    prev = Cells(From->Row() - 1, c);
  }
  if (!prev) return;
  SetSelectedCell(prev);
  if (OnCellClick) OnCellClick(prev);
}

// The comparisons are strict, so a point on a grid line belongs to no cell: with columns 80 wide,
// X = 80 gives null. A column of width 0 is never hit.
TQuorCell* TQuorStringGrid::CellAt(int X, int Y) const {
  int vasen = 0;
  for (int c = 0; c < FColCount; ++c) {
    const int oikea = vasen + GetColWidth(c);
    if (vasen < X && X < oikea) {
      int yla = 0;
      for (int r = 0; r < FRowCount; ++r) {
        const int ala = yla + GetRowHeight(r);
        if (yla < Y && Y < ala) return Cells(r, c);
        yla = ala;
      }
    }
    vasen = oikea;
  }
  return nullptr;
}

// Tells whether content lies out of view. The loops run from the end and stop at the first column
// or row that starts inside the control, as those before it start there too.
bool TQuorStringGrid::HiddenCells() const {
  // A column or row that starts at the edge or beyond it cannot be seen.
  for (int c = FColCount - 1; c >= 0 && ColLeft(c) >= Width(); --c)
    if (!ColumnEmpty(c)) return true;
  for (int r = FRowCount - 1; r >= 0 && RowTop(r) >= Height(); --r)
    if (!RowEmpty(r)) return true;
  return false;
}

bool TQuorStringGrid::ColumnEmpty(int Col) const {
  for (int r = 0; r < FRowCount; ++r)
    if (TQuorCell* c = Cells(r, Col); c && !c->IsEmpty()) return false;
  return true;
}

bool TQuorStringGrid::RowEmpty(int Row) const {
  for (int c = 0; c < FColCount; ++c)
    if (TQuorCell* cell = Cells(Row, c); cell && !cell->IsEmpty()) return false;
  return true;
}

// Asks for the text itself and not IsEmpty; TrimColumns keeps columns by this test.
bool TQuorStringGrid::ColumnTextEmpty(int Col) const {
  for (int r = 0; r < FRowCount; ++r)
    if (TQuorCell* c = Cells(r, Col); c && !c->Text().isEmpty()) return false;
  return true;
}

bool TQuorStringGrid::RowTextEmpty(int Row) const {
  for (int c = 0; c < FColCount; ++c)
    if (TQuorCell* cell = Cells(Row, c); cell && !cell->Text().isEmpty()) return false;
  return true;
}

// ---- painting

void TQuorStringGrid::Paint() {
  TCustomControl::Paint();
  if (!Enabled() || !Visible()) return;
  PaintGridBackground();
  PaintCells();
  if (Canvas()->HandleAllocated()) Canvas()->Draw(0, 0, FTmpBitMap.get());
}

void TQuorStringGrid::PaintGridBackground() {
  if (FTmpBitMap->Width() != Width() || FTmpBitMap->Height() != Height()) FTmpBitMap->SetSize(Width(), Height());
  TCanvas* c = FTmpBitMap->Canvas();
  // PaintText leaves the brush clear, so it is made solid again; otherwise the rectangle would not
  // cover the previous picture.
  c->Brush()->SetColor(Color());
  c->Brush()->SetStyle(bsSolid);
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetWidth(1);
  c->Pen()->SetColor(clBlack);
  c->Pen()->SetMode(pmCopy);
  c->Rectangle(0, 0, Width(), Height());
}

// Last first, so that a text running on to the right is drawn over its
// neighbours.
void TQuorStringGrid::PaintCells() {
  for (int r = FRowCount - 1; r >= 0; --r)
    for (int c = FColCount - 1; c >= 0; --c) FCells[static_cast<size_t>(r)][static_cast<size_t>(c)]->Paint();
}

// ---- mouse

int TQuorStringGrid::RowBorderAt(int Y) const {
  // The lower edge of the last row is not offered for dragging, as ReCountCells sets that height
  // itself. With rows 20 high, Y from 39 to 41 gives row 1, the row above the line.
  int ala = 0;
  for (int i = 0; i <= FRowCount - 2; ++i) {
    ala += GetRowHeight(i);
    if (std::abs(ala - Y) <= 1) return i;
  }
  return -1;
}

int TQuorStringGrid::ColBorderAt(int X) const {
  int oikea = 0;
  for (int i = 0; i <= FColCount - 2; ++i) {
    oikea += GetColWidth(i);
    if (std::abs(oikea - X) <= 1) return i;
  }
  return -1;
}

// The height is the distance from the row's top to the mouse, but at least 4 pixels: with the top
// at 40, Y = 75 gives 35 and Y = 42 gives 4.
void TQuorStringGrid::DragRowBorder(int Y) { SetRowHeight(VenyRow, std::max(4, Y - RowTop(VenyRow))); }

void TQuorStringGrid::DragColBorder(int X) { SetColWidth(VenyCol, std::max(4, X - ColLeft(VenyCol))); }

// A press on a grid line (within a pixel of it) drags that line; such a
// click chooses no cell.
void TQuorStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // VenyRow and VenyCol come from an earlier MouseMove; the press itself does not look for a line.
  if (Button == mbLeft && (VenyRow >= 0 || VenyCol >= 0)) FVenyy = true;
  if (!FVenyy) TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TQuorStringGrid::MouseMove(TShiftState Shift, int X, int Y) {
  if (FVenyy) {
    if (VenyRow >= 0) DragRowBorder(Y);
    if (VenyCol >= 0) DragColBorder(X);
    Invalidate();
    if (OnGridChange) OnGridChange();
  } else {
    SetCursor(crDefault);
    VenyRow = RowBorderAt(Y);
    if (VenyRow >= 0) {
      SetCursor(crSizeNS);
    } else {
      VenyCol = ColBorderAt(X);
      if (VenyCol >= 0) SetCursor(crSizeWE);
    }
  }
  if (Cursor() == crDefault) TCustomControl::MouseMove(Shift, X, Y);
}

void TQuorStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FVenyy) {
    FVenyy = false;
    // The drag changed the total size, so the last row and column are fitted again. Returning
    // early keeps the release from choosing a cell.
    ReCountCells();
    Invalidate();
    return;
  }
  if (Button == mbLeft) {
    TQuorCell* cell = CellAt(X, Y);
    if (cell != FSelectedCell) SetSelectedCell(cell);
    // Called also when the chosen cell is clicked again, though the selection is not set anew
    // then.
    if (cell && OnCellClick) OnCellClick(cell);
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}
