// The printout grid model: a grid of columns, rows and text cells laid out
// in hundredths of a millimetre. One sorted list per grid holds the rows and
// the cells (row number, then column number with -1 for the row itself,
// then sub-index), so that pagination can walk a row and its cells in turn.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "controls/TulostusAlign.h"
#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "platform/Set.h"
#include "platform/Types.h"
#include "print/VirtualFont.h"

// Only declared here, although TTulostusImage holds a unique_ptr to it. Code that destroys the
// stream needs the full type, so the constructor, destructor and stream setters are defined in the
// .cpp.
class TStream;
class TVirtualPrinter;
class TTulostusGrid;
class TTulostusRow;
class TTulostusCol;
class TTulostusCell;
class TTulParamItem;

enum TTulostusGridSivu { tgAll, tgFirstPage, tgMiddlePage, tgLastPage, tgVirtual };
using TTulostusGridSivut = TSet<TTulostusGridSivu, 8>;

enum TSpecialRule { RelativeFromHeader, RelativeFromFooter, LiftFooter };
using TSpecialRules = TSet<TSpecialRule, 8>;


using TTulostusGridCreateCellEvent = std::function<TTulostusCell*(TTulostusGrid* grid)>;
// Measures a text in hundredths of a millimetre.
using TTulostusGridTxtSizeEvent = std::function<int(const QString& txt)>;

// Raised for a duplicate row or cell, a missing column, a failed import and any call to
// TTulostusCell::SetHeight.
SELKAR_DECLARE_EXCEPTION(TTulostusVirhe, Exception)

// Border bits: 1 top, 2 right, 4 bottom, 8 left.
inline constexpr uint8_t TulostusBorderTop = 1;
// The sides combine with bitwise or: top and bottom make 5, and all four make 15.
inline constexpr uint8_t TulostusBorderRight = 2;
inline constexpr uint8_t TulostusBorderBottom = 4;
inline constexpr uint8_t TulostusBorderLeft = 8;

// A picture in a grid or a cell. Subclasses know the picture format.
class TTulostusImage : public TObject {
 public:
  TTulostusImage();
  ~TTulostusImage() override;
  // A copy would share ImageData, and both objects would free it.
  TTulostusImage(const TTulostusImage&) = delete;
  TTulostusImage& operator=(const TTulostusImage&) = delete;

  int Height = 0;
  int Top = 0;
  int Width = 0;
  int Left = 0;
  QString ImageName;
  TObject* ImageData = nullptr;  // freed with the image when FreeImage
  bool PreserveAspectRatio = true;
  bool FreeImage = true;
  // Gives the image a fixed archive name and makes the grid free it whatever FreeImages says.
  bool IsPersonPicture = false;

  // Borrowed: the pointer is dead after the next SetImageStream or ClearImageStream.
  TStream* ImageStream() const { return FImageStream.get(); }
  // Takes ownership and frees the stream held before; a null pointer works like ClearImageStream.
  void SetImageStream(std::unique_ptr<TStream> stream);
  void ClearImageStream();
  // The picture's name in the print archive.
  QString TulArkistoImageName() const;

  virtual double AspectRatio() = 0;
  // Does nothing by default, so a subclass without any preparation need not override it.
  virtual void PrepareImage(TVirtualPrinter* vPrinter);
  virtual void Paint(TObject* tulostaja, const TRect& rect) = 0;

 private:
  std::unique_ptr<TStream> FImageStream;
};

// Common base of rows and cells in the sorted list.
class TCustomTulostusCell : public TObject {
 public:
  TTulostusCol* Col() const { return FCol; }
  // Row, column and index form the sort key. Changing one while the object is in the grid's list
  // can break the order that the search depends on, so set them before inserting.
  void SetCol(TTulostusCol* value) { FCol = value; }
  TTulostusRow* Row() const { return FRow; }
  void SetRow(TTulostusRow* value) { FRow = value; }
  int Index() const { return FIndex; }
  void SetIndex(int value) { FIndex = value; }
  TTulostusGrid* Grid() const { return FGrid; }
  void SetGrid(TTulostusGrid* value) { FGrid = value; }
  // The column pointer tells cells from rows. Code walking the list checks this before casting an
  // item to TTulostusCell.
  bool IsCell() const { return FCol != nullptr; }

  // Read through the row pointer, so renumbering a row changes the number of all its cells at
  // once; -1 without a row.
  int RowNumber() const;
  int ColNumber() const;  // -1 for a row

 protected:
  TTulostusCol* FCol = nullptr;
  TTulostusRow* FRow = nullptr;
  int FIndex = 0;
  // Borrowed back pointer. Without it spans measure 0 and margins cannot fall back to the grid's.
  TTulostusGrid* FGrid = nullptr;
};

// A row is an item of the sorted list and also an entry in the grid's row list. The grid frees it
// once, through the sorted list.
class TTulostusRow : public TCustomTulostusCell {
 public:
  // Pointing at itself lets RowNumber work the same way for rows and cells, and the null column
  // puts the row ahead of its cells.
  TTulostusRow() { FRow = this; }

  int Height() const { return FHeight; }
  // Negative heights become 0, so the running sum in UpdateRowTop never goes backwards.
  void SetHeight(int value) { FHeight = value < 0 ? 0 : value; }
  int Number() const { return FNumber; }
  // The number must equal the position in the grid's row list, since FindRow and
  // TTulostusCell::Height use it as an index.
  void SetNumber(int value) { FNumber = value; }
  bool AutoHeight() const { return FAutoHeight; }
  void SetAutoHeight(bool value) { FAutoHeight = value; }
  bool ForcePageBreak() const { return FForcePageBreak; }
  void SetForcePageBreak(bool value) { FForcePageBreak = value; }
  bool SuggestPageBreak() const { return FSuggestPageBreak; }
  void SetSuggestPageBreak(bool value) { FSuggestPageBreak = value; }
  bool AutoHeightIncByRivi() const { return FAutoHeightIncByRivi; }
  void SetAutoHeightIncByRivi(bool value) { FAutoHeightIncByRivi = value; }
  // Not updated when a height above changes; UpdateRowTop computes it again.
  int Top() const { return FTop; }
  void SetTop(int value) { FTop = value; }
  int YksiRiviHeight() const { return FYksiRiviHeight; }
  void SetYksiRiviHeight(int value) { FYksiRiviHeight = value; }

 private:
  int FHeight = 0;
  int FNumber = 0;
  bool FAutoHeight = true;
  bool FForcePageBreak = false;
  bool FSuggestPageBreak = false;
  bool FAutoHeightIncByRivi = false;
  int FTop = 0;
  int FYksiRiviHeight = 0;
};

// A column is shared by the cells that point to it and is kept outside the sorted list, so a new
// width or number reaches those cells without touching them.
class TTulostusCol : public TObject {
 public:
  int Width() const { return FWidth; }
  // Negative widths become 0, and such a column adds nothing to a span. Left of the columns to the
  // right is not moved.
  void SetWidth(int value) { FWidth = value < 0 ? 0 : value; }
  // When set, widths of spans starting in this column are summed from the linked column instead.
  TTulostusCol* IdenticalColumn() const { return FIdenticalColumn; }
  void SetIdenticalColumn(TTulostusCol* value) { FIdenticalColumn = value; }
  int Number() const { return FNumber; }
  void SetNumber(int value) { FNumber = value; }
  bool AutoWidth() const { return FAutoWidth; }
  void SetAutoWidth(bool value) { FAutoWidth = value; }
  // Compared exactly by FindColAt, so a column is found by its left edge and not by a point inside
  // it.
  int Left() const { return FLeft; }
  void SetLeft(int value) { FLeft = value; }
  TTulostusGrid* Grid() const { return FGrid; }
  void SetGrid(TTulostusGrid* value) { FGrid = value; }
  uint8_t BorderBits() const { return FBorderBits; }
  void SetBorderBits(uint8_t value) { FBorderBits = value; }
  // Zero or less means no limit, and SetText then skips measuring.
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int value) { FMaxWidth = value; }
  // Chooses how SetText keeps to MaxWidth: a single-line column has its text cut, a multi-line one
  // keeps the text and is fixed at the maximum width.
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool value) { FMultiLine = value; }

 private:
  int FWidth = 0;
  TTulostusCol* FIdenticalColumn = nullptr;
  int FNumber = 0;
  // Off in a bare object, but NewCol switches it on, so columns appended to a grid start as
  // automatic.
  bool FAutoWidth = false;
  int FLeft = 0;
  TTulostusGrid* FGrid = nullptr;
  uint8_t FBorderBits = 0;
  int FMaxWidth = 0;
  bool FMultiLine = false;
};

// A text cell that owns its font and text and borrows its row, column, grid and image. Height and
// width are not stored but summed from the rows and columns it spans, and the page break flags are
// passed on to the row.
class TTulostusCell : public TCustomTulostusCell {
 public:
  TTulostusCell();
  ~TTulostusCell() override;
  TTulostusCell(const TTulostusCell&) = delete;
  TTulostusCell& operator=(const TTulostusCell&) = delete;

  TVirtualFont* Font() const { return FFont.get(); }
  const QString& Text() const { return FText; }
  // A column with MaxWidth cuts the text or fixes its own width (measured
  // on GlobalPrinter).
  void SetText(const QString& value);

  int Colspan() const { return FColspan; }
  void SetColspan(int value) { FColspan = value; }
  // Zero means not set and falls back to Colspan: with Colspan 3 the result is 3 for a stored 0
  // and 1 for a stored 1.
  int ColspanText() const { return FColspanText != 0 ? FColspanText : FColspan; }
  void SetColspanText(int value) { FColspanText = value; }
  int ColspanSolu() const { return FColspanSolu != 0 ? FColspanSolu : FColspan; }
  void SetColspanSolu(int value) { FColspanSolu = value; }
  uint8_t BorderBits() const { return FBorderBits; }
  void SetBorderBits(uint8_t value) { FBorderBits = value; }
  THorizAlign HorizAlign() const { return FHorizAlign; }
  void SetHorizAlign(THorizAlign value) { FHorizAlign = value; }
  TVertAlign VertAlign() const { return FVertAlign; }
  void SetVertAlign(TVertAlign value) { FVertAlign = value; }
  bool Vertical() const { return FVertical; }
  void SetVertical(bool value) { FVertical = value; }
  uint8_t Pisteviiva() const { return FPisteViiva; }
  void SetPisteviiva(uint8_t value) { FPisteViiva = value; }
  int Rowspan() const { return FRowspan; }
  void SetRowspan(int value) { FRowspan = value; }
  TTulostusImage* Image() const { return FImage; }
  // The cell does not free the image, so something else has to own it for as long as the cell uses
  // it.
  void SetImage(TTulostusImage* value) { FImage = value; }
  TVirtualColor BackColor() const { return FBackColor; }
  // Stores the colour and makes the cell opaque.
  void SetBackColor(TVirtualColor value);
  bool Transparent() const { return FTransparent; }
  // Call it after SetBackColor if the cell should stay transparent, because setting a colour
  // clears the flag.
  void SetTransparent(bool value) { FTransparent = value; }
  bool Varjostus() const { return FVarjostus; }
  void SetVarjostus(bool value) { FVarjostus = value; }
  bool NoColspan() const { return FNoColspan; }
  void SetNoColspan(bool value) { FNoColspan = value; }

  // Kept in the font's style and not in the cell, so replacing the font's style changes it too.
  bool Bold() const;
  void SetBold(bool value);
  bool Italic() const;
  void SetItalic(bool value);
  bool ForcePageBreak() const;
  void SetForcePageBreak(bool value);
  bool SuggestPageBreak() const;
  void SetSuggestPageBreak(bool value);

  // Summed heights of the spanned rows, clipped at the grid's last row.
  int Height() const;
  // Always raises: the height follows the rows.
  void SetHeight(int value);
  // Uses ColspanText, while WidthColspanSolu uses ColspanSolu; the two differ when just one of
  // those spans is set or when their values are unequal.
  int WidthColspanText() const;
  int WidthColspanSolu() const;
  // Columns from the cell's column needed for width Lev.
  int CountColspan(int lev) const;
  int HorizMargin() const;
  int VertMargin() const;
  void SetHorizMargin(int value) { FHorizMargin = value; }
  void SetVertMargin(int value) { FVertMargin = value; }
  // Through the grid's measuring events (set while the scaler works).
  int TextHeight() const;
  int TextWidth() const;
  // True for a cell of exactly one row. The height of a taller cell is spread over several rows
  // and does not belong to a single one.
  bool AllowHeightSkaalaus() const { return FRowspan == 1; }
  // Compares the stored spans, where 0 means not set. With Colspan 1 and both others 0 it is true;
  // with ColspanText 2 and ColspanSolu 0 it is false.
  bool AllowWidthSkaalaus() const { return FColspan <= 1 && FColspanText <= FColspanSolu; }

  // Print parameters received from the server.
  void SetSrvTulParams(const TTulParamItem* cellParams);

 private:
  // Stops at the grid's last column, so a span that is too long is cut; 0 without a column or
  // grid.
  int SumColWidths(int count) const;

  std::unique_ptr<TVirtualFont> FFont;
  QString FText;
  int FColspan = 1;
  int FColspanText = 0;
  int FColspanSolu = 0;
  uint8_t FBorderBits = 0;
  THorizAlign FHorizAlign = haLeft;
  TVertAlign FVertAlign = vaTop;
  bool FVertical = false;
  uint8_t FPisteViiva = 0;
  int FRowspan = 1;
  TTulostusImage* FImage = nullptr;
  TVirtualColor FBackColor = 0;
  bool FTransparent = true;
  // Zero stands for the grid's margin, so a cell cannot ask for a margin of 0 while its grid has a
  // larger one.
  int FVertMargin = 0;
  int FHorizMargin = 0;
  bool FVarjostus = false;
  bool FNoColspan = false;
};

// Owns its columns, rows and cells through plain pointers in the lists, which is why Clear deletes
// them one by one. Structural changes should go through the methods, as they keep numbers,
// positions and sort order in step.
class TTulostusGrid : public TObject {
 public:
  TTulostusGrid();
  ~TTulostusGrid() override;
  // A copy would free the same rows and cells again, and the search callback holds a pointer to
  // this very object.
  TTulostusGrid(const TTulostusGrid&) = delete;
  TTulostusGrid& operator=(const TTulostusGrid&) = delete;

  // The lists (rows and cells sorted; rows by number; columns by number).
  TSafeTList* Cells() const { return FCells.get(); }
  TSafeTList* Rows() const { return FRows.get(); }
  TSafeTList* Cols() const { return FCols.get(); }
  TSafeTList* Images() const { return FImages.get(); }
  // Returns the common base, as the item may be a row or a cell; IsCell tells which.
  TCustomTulostusCell* CellItem(int i) const { return static_cast<TCustomTulostusCell*>(FCells->Items(i)); }
  TTulostusRow* RowItem(int i) const { return static_cast<TTulostusRow*>(FRows->Items(i)); }
  TTulostusImage* ImageItem(int i) const { return static_cast<TTulostusImage*>(FImages->Items(i)); }

  const TTulostusGridCreateCellEvent& OnCreateCell() const { return FOnCreateCell; }
  // The function must return a new heap object, never null, because the grid deletes it later.
  // CreateCell then sets its grid, row, column, index and font, overwriting what the function gave
  // them.
  void SetOnCreateCell(TTulostusGridCreateCellEvent value) { FOnCreateCell = std::move(value); }
  // Copied into each cell by CreateCell, so a later change affects new cells only.
  TVirtualFont* DefaultFont() const { return FDefaultFont.get(); }
  TTulostusGridSivut Pages() const { return FPages; }
  void SetPages(TTulostusGridSivut value) { FPages = value; }
  const TTulostusGridTxtSizeEvent& OnTextHeight() const { return FOnTextHeight; }
  void SetOnTextHeight(TTulostusGridTxtSizeEvent value) { FOnTextHeight = std::move(value); }
  const TTulostusGridTxtSizeEvent& OnTextWidth() const { return FOnTextWidth; }
  void SetOnTextWidth(TTulostusGridTxtSizeEvent value) { FOnTextWidth = std::move(value); }
  int Height() const { return FHeight; }
  void SetHeight(int value) { FHeight = value; }
  int Left() const { return FLeft; }
  void SetLeft(int value) { FLeft = value; }
  int Width() const { return FWidth; }
  void SetWidth(int value) { FWidth = value; }
  int Top() const { return FTop; }
  void SetTop(int value) { FTop = value; }
  bool AutoHeight() const { return FAutoHeight; }
  void SetAutoHeight(bool value) { FAutoHeight = value; }
  int Kursori() const { return FKursori; }
  // A position in the sorted list, rows included, and not a row number. Inserting or removing
  // items does not adjust it.
  void SetKursori(int value) { FKursori = value; }
  int HorizMargin() const { return FHorizMargin; }
  void SetHorizMargin(int value) { FHorizMargin = value; }
  int VertMargin() const { return FVertMargin; }
  void SetVertMargin(int value) { FVertMargin = value; }
  int Sivutettu() const { return FSivutettu; }
  void SetSivutettu(int value) { FSivutettu = value; }
  TPersistent* Owner() const { return FOwner; }
  void SetOwner(TPersistent* value) { FOwner = value; }
  bool IsFooter() const { return FIsFooter; }
  void SetIsFooter(bool value) { FIsFooter = value; }
  bool IsHeader() const { return FIsHeader; }
  // Together with IsFooter it picks the grid name shown in the duplicate cell error; the header is
  // tested first.
  void SetIsHeader(bool value) { FIsHeader = value; }
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  // Used when FindRow creates a row; existing rows keep their height.
  void SetDefaultRowHeight(int value) { FDefaultRowHeight = value; }
  TSpecialRules SpecialRules() const { return FSpecialRules; }
  void SetSpecialRules(TSpecialRules value) { FSpecialRules = value; }
  int MarginFromFooter() const { return FMarginFromFooter; }
  // Negative values become 0, unlike MarginFromHeader, which is stored as given.
  void SetMarginFromFooter(int value) { FMarginFromFooter = value < 0 ? 0 : value; }
  int MarginFromHeader() const { return FMarginFromHeader; }
  void SetMarginFromHeader(int value) { FMarginFromHeader = value; }
  bool AutoWidth() const { return FAutoWidth; }
  void SetAutoWidth(bool value) { FAutoWidth = value; }
  int PageColumns() const { return FPageColumns; }
  void SetPageColumns(int value) { FPageColumns = value; }
  uint8_t BorderBits() const { return FBorderBits; }
  void SetBorderBits(uint8_t value) { FBorderBits = value; }
  int LineWidth() const { return FLineWidth; }
  void SetLineWidth(int value) { FLineWidth = value; }
  int LineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(int value) { FLineSpacing = value; }
  bool LastColToGridWidth() const { return FLastColToGridWidth; }
  void SetLastColToGridWidth(bool value) { FLastColToGridWidth = value; }
  bool FreeImages() const { return FFreeImages; }
  void SetFreeImages(bool value) { FFreeImages = value; }

  // --- structure
  void Clear();
  int ColCount() const { return FCols->Count(); }
  // Appends columns up to Value; never removes.
  void SetColCount(int value);
  int RowCount() const { return FRows->Count(); }
  void SetRowCount(int value);
  // The column at c; a bad position is a list-index error.
  TTulostusCol* Column(int c) const;
  // Null outside the range, for callers that cannot be sure the column exists; Column is for known
  // positions.
  TTulostusCol* FindCol(int col) const;
  // Creates the missing rows up to Row.
  TTulostusRow* FindRow(int row);
  // Gives 0 for a missing column and adds nothing, unlike GetRowHeight, which creates the rows up
  // to the one asked for.
  int GetColWidth(int col) const;
  int GetRowHeight(int row);
  void SetColWidth(int c, int pit);
  void SetColWidths(const std::vector<int>& pituudet);
  TTulostusCell* CreateCell(int row, int col, int index);
  void RemoveCell(TTulostusCell* solu);
  // Also changes the stored search key, which is why it is not const.
  TTulostusCell* FindCell(int row, int col, int index);
  // Position in the sorted list, negative if not found. Column -1 with index 0 finds the row
  // itself.
  int FindCellIndex(int row, int col, int index);
  TTulostusCell* FindCell(const TTulostusCell* cell);
  bool IsEmpty() const;
  int LastFilledRow() const;
  int DataWidth() const;
  int VisibleColCount() const;
  void UpdateRowTop();

  // --- pagination cursor
  TCustomTulostusCell* KursoriCell() const;
  // No upper limit here; KursoriCell returns null once the cursor has passed the last item.
  void KursoriInc() { ++FKursori; }
  void SaveSivutusKursori();
  void RewindSivutusKursori();

  // --- import of positioned cells (hundredths of mm from the grid's corner)
  TTulostusCol* FindColAt(int x) const;
  TTulostusRow* FindRowAt(int y) const;
  // Null when x is 0 or a column already starts there, so look with FindColAt first.
  TTulostusCol* AddColAt(int x);
  TTulostusRow* AddRowAt(int y);
  void ImportCell(TTulostusCell* cell, int x, int y, int lev, int kork);

 private:
  TTulostusCol* NewCol();
  void RenumberCols();
  void RenumberRows();

  // Rows and cells in key order. A row stands directly before its own cells, which lets one cursor
  // walk the whole grid.
  std::unique_ptr<TSafeTList> FCells;
  std::unique_ptr<TSafeTList> FRows;
  std::unique_ptr<TSafeTList> FCols;
  // The wanted key of the current search. It is handed over through these fields, so one grid can
  // serve one search at a time.
  int FHakuCol = 0;
  int FHakuRow = 0;
  int FHakuIndex = 0;
  // Result of the last search. Clear, CreateCell and RemoveCell set it to -1, as positions shift
  // when the list changes.
  int FHakuKursori = -1;
  TTulostusGridCreateCellEvent FOnCreateCell;
  std::unique_ptr<TVirtualFont> FDefaultFont;
  TTulostusGridSivut FPages;
  TTulostusGridTxtSizeEvent FOnTextHeight;
  TTulostusGridTxtSizeEvent FOnTextWidth;
  int FHeight = 0;
  int FLeft = 0;
  int FWidth = 0;
  int FTop = 0;
  bool FAutoHeight = false;
  int FKursori = 0;
  int FEdKursori = 0;
  // In hundredths of a millimetre: 1 mm at the sides and half a millimetre above and below, for
  // cells without a margin of their own.
  int FHorizMargin = 100;
  int FVertMargin = 50;
  int FSivutettu = 0;
  int FEdSivutettu = 0;
  TPersistent* FOwner = nullptr;
  bool FIsFooter = false;
  bool FIsHeader = false;
  int FDefaultRowHeight = 0;
  TSpecialRules FSpecialRules;
  int FMarginFromFooter = 0;
  int FMarginFromHeader = 0;
  bool FAutoWidth = false;
  int FPageColumns = 1;
  uint8_t FBorderBits = 0;
  int FLineWidth = 0;
  int FLineSpacing = 100;
  bool FLastColToGridWidth = false;
  // Not emptied by Clear, so images survive when the grid is cleared and filled again.
  std::unique_ptr<TSafeTList> FImages;
  bool FFreeImages = true;
};
