// The layout grid of the report editor: no scrolling, no fixed rows; the
// rows and columns always fill the control, each with its own size, and
// can be split in halves or removed; the user drags their borders. A
// cell's text runs on to the right over empty neighbours. Everything is
// painted into one off-screen bitmap that is copied to the screen at once.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Types.h"

class TQuorStringGrid;

class TQuorCell : public TPersistent {
 public:
  explicit TQuorCell(TQuorStringGrid* FPar);
  ~TQuorCell() override;
  TQuorCell(const TQuorCell&) = delete;
  TQuorCell& operator=(const TQuorCell&) = delete;

  int Row() const { return FRow; }
  void SetRow(int Value) { FRow = Value; }
  int Col() const { return FCol; }
  void SetCol(int Value) { FCol = Value; }
  TQuorStringGrid* Parent() const { return FParent; }
  bool Selected() const { return FSelected; }
  virtual void SetSelected(bool Value);
  int SameWidth() const { return FSameWidth; }
  void SetSameWidth(int Value) { FSameWidth = Value; }
  bool RegionSelected() const { return FRSelected; }
  void SetRegionSelected(bool Value) { FRSelected = Value; }

  QString Text() const { return GetText(); }
  virtual void SetText(const QString& Value);
  virtual QString GetText() const;

  // Edges in the grid's pixels, from the row and column sizes.
  int Left() const;
  int Right() const;
  int Top() const;
  int Bottom() const;
  TRect CellRect() const { return TRect(Left(), Top(), Right(), Bottom()); }

  virtual void PaintBackground();
  virtual void PaintText();
  virtual TColor SelectionColor();
  virtual void AutoSize();
  virtual void Paint();
  // Where the text may be drawn: its own cell and the empty cells after it.
  virtual TRect GetMaxRect();
  virtual int GetContentWidth();
  virtual int GetContentHeight();
  virtual bool IsEmpty() const;
  // Border bits: 1 top, 2 right, 4 bottom, 8 left.
  virtual void DrawBorder(const TRect& FRect, int Border);

 protected:
  QString FCellText;

 private:
  int FRow = 0;
  int FCol = 0;
  TQuorStringGrid* FParent = nullptr;
  bool FSelected = false;
  int FSameWidth = -1;
  bool FRSelected = false;
};

using TCellArray = std::vector<std::unique_ptr<TQuorCell>>;
using TQuorCellClick = std::function<void(TQuorCell* Cell)>;
using TQuorGridChange = std::function<void()>;

class TQuorStringGrid : public TCustomControl {
 public:
  // 300 x 200 with rows of 20 and columns of 80, all at 96 dpi scaled to
  // the screen, filled with cells.
  explicit TQuorStringGrid(TComponent* AOwner = nullptr);
  ~TQuorStringGrid() override;

  // The cell at (Row, Col); nullptr outside the grid.
  TQuorCell* Cells(int Row, int Col) const;
  int ColCount() const { return FColCount; }
  void SetColCount(int Value);
  int RowCount() const { return FRowCount; }
  void SetRowCount(int Value);
  int DefaultHeight() const { return FDefaultHeight; }
  void SetDefaultHeight(int Value) { FDefaultHeight = Value; }
  int DefaultWidth() const { return FDefaultWidth; }
  void SetDefaultWidth(int Value) { FDefaultWidth = Value; }
  int DefaultMargin() const { return FDefaultMargin; }
  void SetDefaultMargin(int Value) { FDefaultMargin = Value; }
  bool AutoRowSize() const { return FAutoRowSize; }
  void SetAutoRowSize(bool Value) { FAutoRowSize = Value; }
  bool AutoColSize() const { return FAutoColSize; }
  void SetAutoColSize(bool Value) { FAutoColSize = Value; }
  TBitmap* TmpBitMap() const { return FTmpBitMap.get(); }
  // Left = first column, Top = first row, Right = last column, Bottom =
  // last row; all 0 without a region.
  const TRect& Selection() const { return FSelection; }
  TQuorCell* SelectedCell() const { return FSelectedCell; }
  void SetSelectedCell(TQuorCell* Value);

  // An index beyond the sizes is ignored, and reads as 0.
  void SetColWidth(int Col, int Value);
  void SetRowHeight(int Row, int Value);
  int GetColWidth(int Col) const;
  int GetRowHeight(int Row) const;
  int GetGridHeight() const;
  // Left edge of a column and top edge of a row (sums of the sizes before).
  int ColLeft(int Col) const;
  int RowTop(int Row) const;

  void SplitColumn(int Col);
  void SplitRow(int Row);
  void RemoveColumn(int Col);
  void RemoveRow(int Row);
  // Fits the rows and columns to the control: the last row and column take
  // what is left, empty rows and columns beyond it go, new ones come.
  void ReCountCells();

  void SelectRegion(TQuorCell* First, TQuorCell* Last);
  int SelectionCount() const;
  int SelectionRows() const { return FSelection.Bottom - FSelection.Top + 1; }
  int SelectionColumns() const { return FSelection.Right - FSelection.Left + 1; }
  // Row by row, left to right; nullptr outside the region.
  TQuorCell* CellFromSelection(int Idx) const;
  void SelectNextCell(TQuorCell* From);
  void SelectPrevCell(TQuorCell* From);
  // The cell with the point strictly inside; nullptr on a grid line.
  TQuorCell* CellAt(int X, int Y) const;
  bool HiddenCells() const;
  bool ColumnEmpty(int Col) const;
  bool RowEmpty(int Row) const;
  bool ColumnTextEmpty(int Col) const;
  bool RowTextEmpty(int Row) const;

  // Grows the cell's column and row to its content when auto-sizing is on.
  virtual void AutoSize(int SRow, int SCol);
  void Paint() override;

  // Row and column whose border lies under the mouse (-1: none).
  int VenyRow = -1;
  int VenyCol = -1;

  TQuorCellClick OnCellClick;
  TNotifyEvent OnCellCountChanged;
  TQuorGridChange OnGridChange;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  // A subclass whose cells are of its own kind fills the grid at the end
  // of its own constructor (ReCountCells), when its CreateCell answers.
  struct TEiSoluja {};
  TQuorStringGrid(TComponent* AOwner, TEiSoluja);

  virtual void PaintGridBackground();
  virtual std::unique_ptr<TQuorCell> CreateCell();
  void PaintCells();
  void Resize() override;
  // The grid fills itself from now on.
  void Valmis();

  bool FVenyy = false;

 private:
  void Alusta();
  void AddRows(int K);
  void AddColumns(int K);
  void TrimRows(int V);
  void TrimColumns(int V);
  void DragRowBorder(int Y);
  void DragColBorder(int X);
  int RowBorderAt(int Y) const;
  int ColBorderAt(int X) const;
  std::unique_ptr<TQuorCell> UusiSolu(int Row, int Col);
  // A cell about to be freed stops being the selected one.
  void Unohda(const TQuorCell* Cell);

  std::vector<TCellArray> FCells;
  int FColCount = 0;
  int FRowCount = 0;
  int FDefaultHeight = 0;
  int FDefaultWidth = 0;
  std::vector<int> FRowHeights;
  std::vector<int> FColWidths;
  TQuorCell* FSelectedCell = nullptr;
  bool FAutoRowSize = false;
  bool FAutoColSize = false;
  int FDefaultMargin = 0;
  std::unique_ptr<TBitmap> FTmpBitMap;
  TRect FSelection;
  bool FValmis = false;
};
