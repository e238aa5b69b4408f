// Grids: TDrawGrid and TStringGrid. The grid paints itself with our own
// geometry: cells of ColWidths x RowHeights separated by grid lines of
// GridLineWidth (to the right of and below each cell), fixed rows and
// columns that do not scroll, and the scrolled part starting at
// LeftCol/TopRow. CellRect and MouseToCell follow that geometry exactly.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/ControlTypes.h"
#include "platform/Controls.h"
#include "platform/Exceptions.h"
#include "platform/Set.h"
#include "platform/StringList.h"

class QScrollBar;
class QLineEdit;

SELKAR_DECLARE_EXCEPTION(EInvalidGridOperation, Exception)

enum TGridOption {
  goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
  goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
  goAlwaysShowEditor, goThumbTracking
};
using TGridOptions = TSet<TGridOption, 16>;

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateItem, 8>;

struct TGridCoord {
  int X = 0;
  int Y = 0;
  friend constexpr bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// Cells from (Left, Top) to (Right, Bottom), both corners included.
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend constexpr bool operator==(const TGridRect&, const TGridRect&) = default;
};

using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, QString& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const QString& Value)>;

class TCustomGrid : public TCustomControl {
 public:
  explicit TCustomGrid(TComponent* owner = nullptr);
  ~TCustomGrid() override;

  // ---- size and layout
  int ColCount() const { return FColCount; }
  void SetColCount(int v);
  int RowCount() const { return FRowCount; }
  void SetRowCount(int v);
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int v);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int v);
  int DefaultColWidth() const { return FDefaultColWidth; }
  // Sets every column to the width.
  void SetDefaultColWidth(int v);
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int v);
  int ColWidths(int index) const;
  void SetColWidths(int index, int width);
  int RowHeights(int index) const;
  void SetRowHeights(int index, int height);
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int v);
  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions v);
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor v);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle v);
  // bsSingle (the default): a 2-pixel sunken frame around the client area.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle v);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool v) { FDefaultDrawing = v; }
  // Width and height of all cells with their lines.
  int GridWidth() const;
  int GridHeight() const;

  // ---- current cell, selection and scrolling
  int Col() const { return FCurrent.X; }
  void SetCol(int v);
  int Row() const { return FCurrent.Y; }
  void SetRow(int v);
  TGridRect Selection() const;
  void SetSelection(const TGridRect& r);
  int LeftCol() const { return FTopLeft.X; }
  void SetLeftCol(int v);
  int TopRow() const { return FTopLeft.Y; }
  void SetTopRow(int v);
  // Scrollable cells wholly in view (at least 1).
  int VisibleColCount() const;
  int VisibleRowCount() const;

  // ---- geometry in client coordinates
  // The cell's rectangle without its grid lines, cut at the client edge;
  // all zeros when the cell is not in view.
  TRect CellRect(int col, int row) const;
  // The cell at a client point; -1 for a coordinate outside the cells. A
  // point on a grid line belongs to the cell before the line.
  TGridCoord MouseCoord(int x, int y) const;
  void MouseToCell(int x, int y, int& col, int& row) const;

  // ---- in-place editor
  bool EditorMode() const { return FEditor != nullptr && FEditorShown; }
  void SetEditorMode(bool v);
  // The editor's text (the cell being edited), for tests.
  QString InplaceEditorText() const;
  void SetInplaceEditorText(const QString& text);
  // The in-place editor's clipboard commands; nothing while no cell is
  // being edited. Cut and paste change the cell as typing does.
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();

  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  // Repaints one cell.
  void InvalidateCell(int col, int row);

  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TNotifyEvent OnTopLeftChanged;
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;

  void KeyDown(TVirtualKey& key, TShiftState shift) override;
  void KeyPress(QChar& key) override;
  void DoEnter() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

 protected:
  virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
  virtual bool SelectCell(int col, int row);
  virtual void TopLeftChanged();
  virtual QString GetEditText(int col, int row);
  virtual void SetEditText(int col, int row, const QString& value);
  virtual void SizeChanged(int /*oldColCount*/, int /*oldRowCount*/) {}
  void Paint() override;
  void Resize() override;
  void WidgetCreated() override;

  // A cell's text changed from code: the editor on that cell shows it, as
  // the original's editor follows its cell.
  void UpdateEditorText(int col, int row, const QString& text);
  // Moves the current cell (after OnSelectCell agrees); moveAnchor starts
  // a new selection there, else the selection stretches to it.
  void FocusCell(int col, int row, bool moveAnchor);
  void MoveTopLeft(int col, int row);

 private:
  struct TAxis {
    int LineWidth = 0;
    int FixedCount = 0;
    int Count = 0;
    int First = 0;  // first scrolled cell in view
    int Extent = 0;  // client size along the axis
    const std::vector<int>* Sizes = nullptr;
    int FixedBoundary = 0;
    int LastFull = 0;  // last scrolled cell wholly in view
    int Size(int i) const { return (*Sizes)[static_cast<size_t>(i)]; }
    void Measure();             // FixedBoundary and LastFull from the rest
    int Pos(int i) const;       // start of a cell in view, -1 when not
    int CellAt(int p) const;    // cell at a position, -1 when none
    bool CalcRange(int lo, int hi, int& a, int& b) const;
  };
  TAxis HorzAxis(int extent) const;
  TAxis VertAxis(int extent) const;
  TAxis HorzAxis() const { return HorzAxis(ClientRect().Width()); }
  TAxis VertAxis() const { return VertAxis(ClientRect().Height()); }
  // The largest LeftCol/TopRow that still fills the view.
  int MaxLeftCol(int extent) const;
  int MaxTopRow(int extent) const;
  void ClampInView();
  void UpdateScrollBars();
  void Changed();
  void CheckCell(int col, int row) const;
  void DrawLines(const TAxis& h, const TAxis& v);
  void DrawRaisedEdge(const TRect& r);
  void ShowEditor();
  void HideEditor(bool commit);
  void PlaceEditor();
  bool IsSelected(int col, int row) const;
  int SizingLineAt(const TAxis& axis, int p) const;
  int BorderWidth() const { return FBorderStyle == bsNone ? 0 : 2; }

  int FColCount = 5;
  int FRowCount = 5;
  int FFixedCols = 1;
  int FFixedRows = 1;
  int FDefaultColWidth = 64;
  int FDefaultRowHeight = 24;
  int FGridLineWidth = 1;
  std::vector<int> FColWidths;
  std::vector<int> FRowHeights;
  TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  TColor FFixedColor = clBtnFace;
  TScrollStyle FScrollBars = ssBoth;
  TFormBorderStyle FBorderStyle = bsSingle;
  bool FDefaultDrawing = true;
  TGridCoord FCurrent{1, 1};
  TGridCoord FAnchor{1, 1};
  TGridCoord FTopLeft{1, 1};
  QScrollBar* FHorzBar = nullptr;
  QScrollBar* FVertBar = nullptr;
  bool FHorzVisible = false;
  bool FVertVisible = false;
  bool FUpdatingBars = false;
  QLineEdit* FEditor = nullptr;
  bool FEditorShown = false;
  bool FEditorSetting = false;
  // Mouse states: selecting cells, sizing a column or row.
  enum { msNone, msSelecting, msColSizing, msRowSizing } FMouseState = msNone;
  int FSizingIndex = -1;
  int FSizingOrigin = 0;
};

class TDrawGrid : public TCustomGrid {
 public:
  using TCustomGrid::TCustomGrid;
};

class TStringGrid : public TDrawGrid {
 public:
  explicit TStringGrid(TComponent* owner = nullptr);
  ~TStringGrid() override;

  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString& s);
  TObject* Objects(int col, int row) const;
  void SetObjects(int col, int row, TObject* object);
  // A column's (a row's) cells as a live string list: reading and writing
  // it reads and writes the cells; assigning a list fills the cells in order
  // and empties the rest. Inserting or deleting raises EInvalidGridOperation.
  TStrings* Cols(int index);
  void SetCols(int index, const TStrings& strings) { Cols(index)->Assign(strings); }
  TStrings* Rows(int index);
  void SetRows(int index, const TStrings& strings) { Rows(index)->Assign(strings); }

 protected:
  void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
  QString GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const QString& value) override;
  void SizeChanged(int oldColCount, int oldRowCount) override;

 private:
  struct TCell {
    QString Text;
    TObject* Object = nullptr;
  };
  // Column-major, ColCount x RowCount.
  std::vector<std::vector<TCell>> FCells;
  // The string lists handed out by Cols and Rows, made on first use.
  std::map<int, std::unique_ptr<TStrings>> FColLists;
  std::map<int, std::unique_ptr<TStrings>> FRowLists;
  const TCell* Find(int col, int row) const;
  TCell& At(int col, int row);
};
