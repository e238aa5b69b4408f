// A list of text rows in several columns under a row of headers. Rows are
// "lines" with a number chosen by the caller; they are stored in ascending
// number order and shown in a separate display order that a click on a
// header rewrites. A line may be hidden and may be the child of another
// line; children stay right under their parent whatever the sort.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Controls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"

class TSiirtoListBox;
class TSiirtoColumn;

// How a column sorts.
enum TDataType { dtTeksti, dtNumero, dtPvm, dtPvmAika, dtAika };

// One cell: its text and the colour it is written in.
class TListaItem : public TPersistent {
 public:
  TColor Color = clBlack;
  QString Data;
};

class TSiirtoLine : public TPersistent {
 public:
  int32_t Index = 0;
  // -1 for a line without a parent.
  int32_t ParentIndex = -1;
  // Marked for deletion (only while a deletion runs).
  bool Pois = false;
  bool Nayta = true;
};

class TSiirtoColumnHeader : public TPanel {
 public:
  explicit TSiirtoColumnHeader(TSiirtoColumn* AColumn);
  TSiirtoColumn* Column() const { return FColumn; }
  // After the header has painted itself; Sender is the header.
  TNotifyEvent OnPaintHeader;

  void MouseMove(TShiftState Shift, int X, int Y) override;

 protected:
  void Paint() override;

 private:
  TSiirtoColumn* FColumn;
};

// Column and display row at a point; -1 outside.
struct TListCoord {
  int32_t Col = -1;
  int32_t Row = -1;
};

// The new order as positions in the stored (number-ordered) lines.
using TSortEvent = std::function<void(const std::vector<int32_t>& Lista)>;

class TSiirtoColumn : public TPersistent {
 public:
  TSiirtoColumn(TSiirtoListBox* AOwner, int32_t ASarake);
  ~TSiirtoColumn() override;
  TSiirtoColumn(const TSiirtoColumn&) = delete;
  TSiirtoColumn& operator=(const TSiirtoColumn&) = delete;

  TSiirtoColumnHeader* Otsikko() const { return FOtsikko.get(); }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value);
  // The cells, parallel to the owner's stored lines.
  std::vector<TListaItem>& Data() { return FData; }
  const std::vector<TListaItem>& Data() const { return FData; }
  TSiirtoListBox* Owner() const { return FOwner; }
  void SetOwner(TSiirtoListBox* Value) { FOwner = Value; }
  // Left and right edge in content coordinates; top and bottom of the row
  // last painted.
  const TRect& Rect() const { return FRect; }
  void SetRect(const TRect& Value) { FRect = Value; }
  // 1-based number given at creation.
  int32_t Sarake() const { return FSarake; }
  TDataType DataType() const { return FDataType; }
  void SetDataType(TDataType Value) { FDataType = Value; }
  // 0 = no limit.
  int32_t MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int32_t Value) { FMaxWidth = Value; }
  const QString& DataInfo() const { return FDataInfo; }
  void SetDataInfo(const QString& Value) { FDataInfo = Value; }
  QString Caption() const;
  void SetCaption(const QString& Value);

  // Widens the column to Text (with Reset: sets it to Text's width).
  void FitWidth(const QString& Text, bool Reset);

 private:
  std::unique_ptr<TSiirtoColumnHeader> FOtsikko;
  int32_t FWidth = 0;
  std::vector<TListaItem> FData;
  TSiirtoListBox* FOwner = nullptr;
  TRect FRect;
  int32_t FSarake = 0;
  TDataType FDataType = dtTeksti;
  int32_t FMaxWidth = 0;
  QString FDataInfo;
};

class TSiirtoListBox : public TCustomControl {
 public:
  explicit TSiirtoListBox(TComponent* AOwner = nullptr);
  ~TSiirtoListBox() override;

  TListBox* Lista() const;
  TScrollBar* ScrollBar() const { return FScroll; }
  // Selects again the lines whose keys (Avaimet, one per line in order) are
  // among Valitut, the first of them the current line; none found changes
  // nothing.
  void ValitseAvaimilla(const QList<QByteArray>& Avaimet, const QList<QByteArray>& Valitut);

  // Sets the cell of line Line in column Col (creating the line).
  void Add(int32_t Line, int32_t Col, const QString& Data, TColor Color);
  // Empty when Col is outside the columns or no line has that number.
  QString Get(int32_t Line, int32_t Col) const;
  // The colour of that cell; clNone when there is none.
  TColor GetColor(int32_t Line, int32_t Col) const;
  TSiirtoLine* GetLine(int32_t Line) const;
  TSiirtoColumn* Column(int32_t Col) const;
  int32_t ColCount() const { return static_cast<int32_t>(FColumns.size()); }
  void SetColCount(int32_t Value);
  void Clear();
  virtual void ClearLines();
  // Display rows (shown lines).
  int32_t LineCount() const;
  // Stored lines without a parent, shown or not.
  int32_t UniqLineCount() const;
  void SetParentLine(int32_t Index, int32_t Par);
  // The line number shown in display row Line.
  int32_t GetRiviIndex(int32_t Line) const;
  // Display row of line number RiviIndex; -1 when none.
  int32_t FindRiviIndex(int32_t RiviIndex) const;
  TIntegerArray GetNumerot() const;
  int32_t ItemIndex() const;
  // Selected display rows: the first, then the next ones; -1 at the end.
  int32_t GetValittu();
  int32_t GetNextValittu();
  void DelSelected();
  void DelSelectedRivi(int32_t Line);
  // Groups of lines of one, two and three or more lines.
  void GetInfo(int32_t& Uusia, int32_t& Muuttuvia, int32_t& Useita) const;
  void SetNaytettavat(bool Uudet, bool Muuttuvat, bool MuuttaaUseita);
  int32_t CountCaptionWidths(bool Reset);
  void WidthChanged();
  TListCoord MouseCoord(int X, int Y) const;
  void SortAgain();
  int32_t SortStatus() const { return FSortStatus; }
  void SetSortStatus(int32_t Value);
  void OnSortChanged(const std::vector<int32_t>& Lista);
  bool MultiSelect() const;
  void SetMultiSelect(bool Value);
  TBitmap* NuoliYlos() const { return FYlosBmp.get(); }
  TBitmap* NuoliAlas() const { return FAlasBmp.get(); }
  std::vector<TSiirtoColumn*>& SecondarySortCols() { return FSecondarySortCols; }

  // A click on a column's header: sorts by it (again: the other way).
  void ColumnClick(TSiirtoColumn* Col);
  // Sorts the lines by the column (direction from SortStatus).
  void SortByColumn(TSiirtoColumn* Col);
  // The hint of a point of the inner list (empty without a column).
  QString HintAt(int X, int Y) const;
  // Width of a text on the control's font.
  int TextWidth(const QString& Text);
  // About TextWidth(Text) or a little more, cheaply.
  int TextWidthBound(const QString& Text);
  int ScrollPos() const;

  TNotifyEvent OnDelete;
  // Once per line chosen for deletion; Sender is the TSiirtoLine.
  TNotifyEvent OnDeleteRivi;
  // The Delete key; replaces the built-in deletion when set.
  TNotifyEvent OnDelClick;
  TSortEvent OnSort;

 protected:
  void Paint() override;
  void Resize() override;
  void FontChanged() override;

 private:
  friend class TSiirtoColumn;
  // Storage position of line number Line; -1 when none. Insert gives the
  // sorted place where it would go.
  int FindLinePos(int32_t Line, int* Insert = nullptr) const;
  TSiirtoColumn* ColumnBySarake(int32_t Sarake) const;
  void ControlLayout();
  void DrawRow(int Index, const TRect& Rect, TOwnerDrawState State);
  void ListaKeyUp(TVirtualKey& Key);
  void ListaMouseMove(int X, int Y);
  void DeleteRows(bool Selected, int32_t Line);
  // New display rows wait here until the display is read or painted, so
  // that a fill hands them to the inner list in one go.
  void FlushDisplay() const;
  void AppendDisplay(int32_t Line);

  TListBox* FLista = nullptr;
  TScrollBar* FScroll = nullptr;
  TPanel* FTyhjaOtsikko = nullptr;
  std::vector<std::unique_ptr<TSiirtoColumn>> FColumns;
  std::vector<std::unique_ptr<TSiirtoLine>> FLineData;
  int32_t FSortStatus = 1;
  int32_t FValKursori = 0;
  std::unique_ptr<TBitmap> FYlosBmp;
  std::unique_ptr<TBitmap> FAlasBmp;
  std::vector<TSiirtoColumn*> FSecondarySortCols;
  mutable QStringList FPendingRows;
  std::unique_ptr<TBitmap> FMeasure;
  // Advance of each character below 256 (-1 until measured).
  std::vector<double> FCharWidths;
  bool FLayingOut = false;
};
