/*
 * Builds, searches and resizes the printout grid and works out the sizes of its text cells. FCells
 * holds rows and cells together, ordered by a row, column and index key that is read live through
 * each object's Row and Col pointers. CreateCell and ImportCell therefore set a cell's position
 * before they insert it. Lookups copy the wanted key into the FHaku fields, and the list's search
 * callback compares it with the items. Clear frees rows, cells and columns, while images last
 * until the grid is destroyed.
 */
#include "print/TulostusGrid.h"

#include <QStringList>

#include "platform/Format.h"
#include "platform/Streams.h"
#include "print/TulostusCanvas.h"
#include "print/VirtPrinter.h"
#include "print/tulparamutils.h"

namespace {

// Sort key of an item in FCells. A row has no column and so gets -1: row 3 is (3, -1, 0) and sorts
// just before its first possible cell, (3, 0, 0).
struct TulostusGridKey {
  int Row;
  int Col;
  int Index;
};

TulostusGridKey TulostusGridKeyOf(const TCustomTulostusCell* c) { return {c->RowNumber(), c->ColNumber(), c->Index()}; }

// Compares instead of subtracting, so distant values cannot overflow. The row decides first: (2,
// 5, 0) comes before (3, -1, 0), which keeps all cells of row 2 ahead of row 3.
int TulostusGridCompareKeys(const TulostusGridKey& a, const TulostusGridKey& b) {
  if (a.Row != b.Row) return a.Row < b.Row ? -1 : 1;
  if (a.Col != b.Col) return a.Col < b.Col ? -1 : 1;
  if (a.Index != b.Index) return a.Index < b.Index ? -1 : 1;
  return 0;
}

// Reports build their grids in order: a cell after the last entry is
// appended without the list's comparison call and search.
int TulostusGridLisaa(TSafeTList* Cells, TCustomTulostusCell* Cell) {
  // The shortcut relies on the last entry having the highest key, so it needs a list that is not
  // deferring its sort and has an entry to compare with.
  if (!Cells->SortDeferred() && Cells->Count() > 0) {
    const auto* viimeinen = static_cast<const TCustomTulostusCell*>(Cells->Items(Cells->Count() - 1));
    // Strictly greater: an equal key must go on to SortAddUnique, whose negative result is how
    // CreateCell notices a duplicate.
    if (TulostusGridCompareKeys(TulostusGridKeyOf(Cell), TulostusGridKeyOf(viimeinen)) > 0) return Cells->Add(Cell);
  }
  return Cells->SortAddUnique(Cell);
}

}  // namespace

// ---------------------------------------------------------------------------

TTulostusImage::TTulostusImage() = default;

TTulostusImage::~TTulostusImage() {
  // ImageData is a plain pointer, so FreeImage must be false when another object owns it.
  if (FreeImage) delete ImageData;
}

void TTulostusImage::SetImageStream(std::unique_ptr<TStream> stream) { FImageStream = std::move(stream); }
void TTulostusImage::ClearImageStream() { FImageStream.reset(); }
QString TTulostusImage::TulArkistoImageName() const {
  return IsPersonPicture ? QStringLiteral("[[[PersonPicture]]]") : ImageName;
}
void TTulostusImage::PrepareImage(TVirtualPrinter*) {}

// ---------------------------------------------------------------------------

int TCustomTulostusCell::RowNumber() const { return FRow ? FRow->Number() : -1; }
int TCustomTulostusCell::ColNumber() const { return FCol ? FCol->Number() : -1; }

// ---------------------------------------------------------------------------

TTulostusCell::TTulostusCell() : FFont(std::make_unique<TVirtualFont>()) {}
TTulostusCell::~TTulostusCell() = default;

namespace {

// The lines of a text split at CR LF, CR or LF.
QStringList TulostusRivit(const QString& Teksti) {
  QStringList l;
  qsizetype alku = 0;
  for (qsizetype i = 0; i < Teksti.size(); ++i) {
    const QChar c = Teksti.at(i);
    if (c != u'\r' && c != u'\n') continue;
    l << Teksti.mid(alku, i - alku);
    // Skips the LF of a CR LF pair, which would otherwise count as a second break. The text a, CR
    // LF, LF, b gives three lines: a, an empty one and b.
    if (c == u'\r' && i + 1 < Teksti.size() && Teksti.at(i + 1) == u'\n') ++i;
    alku = i + 1;
  }
  // Added even when empty: a text ending in a break has a final empty line, and an empty text
  // gives one line.
  l << Teksti.mid(alku);
  return l;
}

}  // namespace

// Measures with the cell's font and the column's limits as they are now, so both should be set
// before the text; a later change to them does not measure again. Without a column, a positive
// MaxWidth or a printer the text is stored as it is.
void TTulostusCell::SetText(const QString& value) {
  FText = value;
  if (value.isEmpty() || !FCol || FCol->MaxWidth() <= 0 || !GlobalPrinter) return;
  // A multi-line column already at its widest has nothing to measure.
  if (FCol->MultiLine() && !(FCol->AutoWidth() || FCol->Width() < FCol->MaxWidth())) return;
  TVirtualPrinter* p = GlobalPrinter;
  // The printer is shared, so its font is copied before the cell's font replaces it and is put
  // back at the end.
  TVirtualFont saved;
  saved.Assign(*p->VirtualFont());
  p->SetFont(FFont.get());
  const QStringList lines = TulostusRivit(value);
  const int maxPix = p->Convertmm2PrtPix(FCol->MaxWidth());
  if (!FCol->MultiLine()) {
    QStringList cut;
    // Each line is cut on its own, so a long first line does not cost the later ones their text.
    // Joining with CR LF also turns lone CR or LF breaks into CR LF.
    for (const QString& line : lines) cut << p->CheckTextWidth(line, maxPix);
    const QString result = cut.join(QStringLiteral("\r\n"));
    if (result != FText) FText = result;
  } else if (FCol->AutoWidth() || FCol->Width() < FCol->MaxWidth()) {
    for (const QString& line : lines) {
      // One line that is too wide settles it: the column is fixed at MaxWidth and the text stays
      // whole. The other lines cannot change that result, hence the break.
      if (p->TextWidth(line) > maxPix) {
        FCol->SetAutoWidth(false);
        FCol->SetWidth(FCol->MaxWidth());
        break;
      }
    }
  }
  p->SetVirtualFont(&saved);
}

void TTulostusCell::SetBackColor(TVirtualColor value) {
  FBackColor = value;
  FTransparent = false;
}

bool TTulostusCell::Bold() const { return FFont->Style().Contains(vfsBold); }
void TTulostusCell::SetBold(bool value) {
  TVirtualFontStyles s = FFont->Style();
  // Style returns a set that is changed here as a copy and written back, so the other styles in it
  // are kept.
  value ? s.Include(vfsBold) : s.Exclude(vfsBold);
  FFont->SetStyle(s);
}
bool TTulostusCell::Italic() const { return FFont->Style().Contains(vfsItalic); }
void TTulostusCell::SetItalic(bool value) {
  TVirtualFontStyles s = FFont->Style();
  value ? s.Include(vfsItalic) : s.Exclude(vfsItalic);
  FFont->SetStyle(s);
}
bool TTulostusCell::ForcePageBreak() const { return FRow && FRow->ForcePageBreak(); }
void TTulostusCell::SetForcePageBreak(bool value) {
  // The flag lives on the row, so it applies to every cell of that row; without a row the call
  // does nothing.
  if (FRow) FRow->SetForcePageBreak(value);
}
bool TTulostusCell::SuggestPageBreak() const { return FRow && FRow->SuggestPageBreak(); }
void TTulostusCell::SetSuggestPageBreak(bool value) {
  if (FRow) FRow->SetSuggestPageBreak(value);
}

int TTulostusCell::Height() const {
  if (!FRow || !FGrid) return 0;
  int h = 0;
  // A span may reach past the last row: Rowspan 3 at row 4 of a 6-row grid adds up rows 4 and 5.
  for (int r = FRow->Number(); r < FRow->Number() + FRowspan && r < FGrid->RowCount(); ++r)
    if (r >= 0) h += FGrid->RowItem(r)->Height();
  return h;
}

void TTulostusCell::SetHeight(int) { throw TTulostusVirhe(QStringLiteral("SetHeight not allowed")); }

int TTulostusCell::SumColWidths(int count) const {
  if (!FCol || !FGrid) return 0;
  // A column linked to an identical one is measured from that other column onwards, so the widths
  // come from there and not from the cell's own position.
  const TTulostusCol* start = FCol->IdenticalColumn() ? FCol->IdenticalColumn() : FCol;
  int w = 0;
  for (int c = start->Number(); c < start->Number() + count && c < FGrid->ColCount(); ++c)
    if (c >= 0) w += FGrid->Column(c)->Width();
  return w;
}

int TTulostusCell::WidthColspanText() const { return SumColWidths(ColspanText()); }
int TTulostusCell::WidthColspanSolu() const { return SumColWidths(ColspanSolu()); }

// With widths 30, 40 and 50 and lev 60, the first column leaves 30, and 30 is more than half of
// 40, so the result is 2. With lev 45 only 15 is left for the second column and the result is 1.
// Exactly half does not count.
int TTulostusCell::CountColspan(int lev) const {
  if (!FCol || !FGrid) return 0;
  int n = 0;
  for (int c = FCol->Number(); c < FGrid->ColCount() && lev > 0; ++c) {
    const int w = FGrid->Column(c)->Width();
    if (lev >= w) {
      ++n;
      lev -= w;
    } else {
      // The column counts when more than half of it is needed.
      if (w - lev < lev) ++n;
      break;
    }
  }
  return n;
}

int TTulostusCell::HorizMargin() const {
  // Zero or less means that the cell has no margin of its own and the grid's margin applies.
  if (FHorizMargin > 0 || !FGrid) return FHorizMargin;
  return FGrid->HorizMargin();
}
int TTulostusCell::VertMargin() const {
  if (FVertMargin > 0 || !FGrid) return FVertMargin;
  return FGrid->VertMargin();
}

int TTulostusCell::TextHeight() const {
  // Without a grid or a measuring event the size is 0, which then means not measured rather than
  // an empty text.
  return FGrid && FGrid->OnTextHeight() ? FGrid->OnTextHeight()(FText) : 0;
}
int TTulostusCell::TextWidth() const { return FGrid && FGrid->OnTextWidth() ? FGrid->OnTextWidth()(FText) : 0; }

// Bold, italic, borders, alignment and direction are overwritten on every call; the other values
// are applied just when the item gives one. Column and row settings reach beyond this cell, since
// its neighbours share those objects.
void TTulostusCell::SetSrvTulParams(const TTulParamItem* p) {
  if (!p) return;
  SetBold(p->Bold);
  SetItalic(p->Italic);
  // Checked before the cast, which would otherwise wrap silently: 256 would become 0, no borders.
  if (p->BorderBits < 0 || p->BorderBits > 255)
    throw ERangeError(QStringLiteral("Range check error"));
  FBorderBits = static_cast<uint8_t>(p->BorderBits);
  FHorizAlign = p->HorizAlign;
  FVertAlign = p->VertAlign;
  FVertical = p->Vertical;
  // A span of 0 or 1 counts as not given and leaves the current span alone.
  if (p->Colspan > 1) FColspan = p->Colspan;
  if (p->Rowspan > 1) FRowspan = p->Rowspan;
  // Relative to the current size, so applying the same item twice changes the size twice.
  if (p->FontSizeChange != 0) FFont->SetSize(FFont->Size() + p->FontSizeChange);
  if (p->HorizMargin > 0) FHorizMargin = p->HorizMargin;
  if (!p->FontName.isEmpty()) FFont->SetName(p->FontName);
  if (p->ColWidth > 0 && FCol) {
    FCol->SetAutoWidth(false);
    FCol->SetWidth(p->ColWidth);
  }
  if (FRow) {
    // An explicit height wins over the multiplier, and either one switches automatic height off
    // for the whole row.
    if (p->RowHeight > 0) {
      FRow->SetAutoHeight(false);
      FRow->SetHeight(p->RowHeight);
    } else if (p->RowHeightMultiplier > 0) {
      FRow->SetAutoHeight(false);
      const int line = GlobalPrinter ? GlobalPrinter->ConvertPrtPix2mm(GlobalPrinter->TextHeight()) : 0;
      FRow->SetHeight(2 * HorizMargin() + line);
    }
    // Flags are only raised here. A false value must not clear a break that another cell of the
    // same row has asked for.
    if (p->SuggestPageBreak) FRow->SetSuggestPageBreak(true);
    if (p->ForcePageBreak) FRow->SetForcePageBreak(true);
  }
}

// ---------------------------------------------------------------------------

TTulostusGrid::TTulostusGrid()
    : FCells(std::make_unique<TSafeTList>()),
      FRows(std::make_unique<TSafeTList>()),
      FCols(std::make_unique<TSafeTList>()),
      FDefaultFont(std::make_unique<TVirtualFont>()),
      FImages(std::make_unique<TSafeTList>()) {
  FDefaultFont->SetName(QStringLiteral("Arial"));
  FDefaultFont->SetSize(10);
  FCells->SetOnSortCompare([](void* a, void* b) {
    return TulostusGridCompareKeys(TulostusGridKeyOf(static_cast<TCustomTulostusCell*>(a)),
                                   TulostusGridKeyOf(static_cast<TCustomTulostusCell*>(b)));
  });
  // Reports build their grids row by row, cell by cell: a new cell is
  // mostly the last one in order.
  FCells->SetQuickAdd(true);
  // The search callback gets just the list item, so the wanted key comes from the FHaku fields
  // through the captured grid. The wanted key is the first operand, in the same order as the sort.
  FCells->SetOnSearchCompare([this](void* item) {
    return TulostusGridCompareKeys({FHakuRow, FHakuCol, FHakuIndex},
                                   TulostusGridKeyOf(static_cast<TCustomTulostusCell*>(item)));
  });
}

TTulostusGrid::~TTulostusGrid() {
  Clear();
  for (int i = 0; i < FImages->Count(); ++i) {
    TTulostusImage* img = ImageItem(i);
    // Person pictures are freed even when FreeImages is off, so they must not be owned elsewhere.
    if (FFreeImages || img->IsPersonPicture) delete img;
  }
  FImages->Clear();
}

void TTulostusGrid::Clear() {
  // Rows are in the sorted list too; each object is freed once from there.
  for (int i = 0; i < FCells->Count(); ++i) delete CellItem(i);
  FCells->Clear();
  // The row pointers here are already dead, so the list is emptied without touching them.
  FRows->Clear();
  for (int i = 0; i < FCols->Count(); ++i) delete static_cast<TTulostusCol*>(FCols->Items(i));
  FCols->Clear();
  FHakuKursori = -1;
}

// The number is the current column count, which is right for a column appended next. The caller
// has to add it to FCols.
TTulostusCol* TTulostusGrid::NewCol() {
  auto* c = new TTulostusCol();
  c->SetNumber(FCols->Count());
  c->SetAutoWidth(true);
  c->SetGrid(this);
  return c;
}

void TTulostusGrid::SetColCount(int value) {
  while (FCols->Count() < value) FCols->Add(NewCol());
}

void TTulostusGrid::SetRowCount(int value) {
  // Only ever adds rows, through FindRow; zero, a negative value or a smaller count changes
  // nothing.
  if (value > 0) FindRow(value - 1);
}

TTulostusCol* TTulostusGrid::Column(int c) const { return static_cast<TTulostusCol*>(FCols->Items(c)); }

TTulostusCol* TTulostusGrid::FindCol(int col) const {
  if (col < 0 || col >= FCols->Count()) return nullptr;
  return Column(col);
}

// Asking for row 4 in a grid of 2 rows creates rows 2, 3 and 4, so that a row's number equals its
// position in FRows.
TTulostusRow* TTulostusGrid::FindRow(int row) {
  if (row < FRows->Count()) return RowItem(row);  // a negative row is a list-index error
  while (FRows->Count() <= row) {
    auto* r = new TTulostusRow();
    r->SetHeight(FDefaultRowHeight);
    r->SetNumber(FRows->Count());
    r->SetAutoHeight(true);
    r->SetGrid(this);
    // The sorted list comes first, because a refused row can then be deleted while FRows does not
    // know it yet.
    if (FCells->SortAddUnique(r) < 0) {
      delete r;
      throw TTulostusVirhe(QStringLiteral("Duplicate row!"));
    }
    FRows->Add(r);
  }
  return RowItem(row);
}

int TTulostusGrid::GetColWidth(int col) const {
  TTulostusCol* c = FindCol(col);
  return c ? c->Width() : 0;
}

int TTulostusGrid::GetRowHeight(int row) { return FindRow(row)->Height(); }

void TTulostusGrid::SetColWidth(int c, int pit) { Column(c)->SetWidth(pit); }

void TTulostusGrid::SetColWidths(const std::vector<int>& pituudet) {
  // Missing columns are added; columns beyond the given widths keep theirs. AutoWidth is left as
  // it was.
  if (ColCount() < static_cast<int>(pituudet.size())) SetColCount(static_cast<int>(pituudet.size()));
  for (size_t i = 0; i < pituudet.size(); ++i) Column(static_cast<int>(i))->SetWidth(pituudet[i]);
}

// With index -1 the cell takes the first free index: if 0 and 1 are in use at that position, it
// gets 2. With another index a taken position raises an error. The grid owns the returned cell.
TTulostusCell* TTulostusGrid::CreateCell(int row, int col, int index) {
  TTulostusCell* cell = FOnCreateCell ? FOnCreateCell(this) : new TTulostusCell();
  const bool firstFree = index == -1;
  if (firstFree) index = 0;
  cell->SetGrid(this);
  try {
    // FindRow may throw for a negative row, and the cell is not in any list yet, so it has to be
    // freed here.
    cell->SetRow(FindRow(row));
  } catch (...) {
    delete cell;
    throw;
  }
  cell->SetCol(FindCol(col));
  if (!cell->Col()) {
    delete cell;
    throw TTulostusVirhe(QStringLiteral("CreateCell - column not found: ") + QString::number(col));
  }
  *cell->Font() = *FDefaultFont;
  for (;;) {
    // The index is part of the key and must be set before each attempt to insert.
    cell->SetIndex(index);
    if (TulostusGridLisaa(FCells.get(), cell) >= 0) break;
    if (firstFree) {
      ++index;
      continue;
    }
    delete cell;
    const QString kind = FIsHeader   ? QStringLiteral("HeaderGrid")
                         : FIsFooter ? QStringLiteral("FooterGrid")
                                     : QStringLiteral("MainGrid");
    throw TTulostusVirhe(QStringLiteral("CreateCell - duplicate cell: %1 Row: %2 Col: %3").arg(kind).arg(row).arg(col));
  }
  FHakuKursori = -1;
  return cell;
}

void TTulostusGrid::RemoveCell(TTulostusCell* solu) {
  const int i = FCells->IndexOf(solu);
  // A cell that is not in this grid is left alone and not deleted.
  if (i < 0) return;
  FCells->Delete(i);
  delete solu;
  FHakuKursori = -1;
}

int TTulostusGrid::FindCellIndex(int row, int col, int index) {
  FHakuRow = row;
  FHakuCol = col;
  FHakuIndex = index;
  FHakuKursori = FCells->SortFind();
  return FHakuKursori;
}

TTulostusCell* TTulostusGrid::FindCell(int row, int col, int index) {
  const int i = FindCellIndex(row, col, index);
  if (i < 0) return nullptr;
  auto* c = CellItem(i);
  // The key (row, -1, 0) finds the row object itself, which must not be cast to a cell.
  return c->IsCell() ? static_cast<TTulostusCell*>(c) : nullptr;
}

TTulostusCell* TTulostusGrid::FindCell(const TTulostusCell* cell) {
  if (!cell || !cell->Row() || !cell->Col()) return nullptr;
  // Searches by position and not by pointer, so the argument may belong to another grid.
  return FindCell(cell->RowNumber(), cell->ColNumber(), cell->Index());
}

bool TTulostusGrid::IsEmpty() const {
  for (int i = 0; i < FCells->Count(); ++i)
    if (CellItem(i)->IsCell()) return false;
  return true;
}

int TTulostusGrid::LastFilledRow() const {
  // The list is sorted by row, so the first cell met from the end is on the highest row that has
  // one.
  for (int i = FCells->Count() - 1; i >= 0; --i)
    if (CellItem(i)->IsCell()) return CellItem(i)->RowNumber();
  return -1;
}

int TTulostusGrid::DataWidth() const {
  int w = 0;
  for (int c = 0; c < ColCount(); ++c) w += Column(c)->Width();
  return w;
}

int TTulostusGrid::VisibleColCount() const {
  int w = 0;
  for (int c = 0; c < ColCount(); ++c) {
    // A column that ends exactly at the grid's width still counts: three columns of 40 give 2 at
    // width 100 and 3 at width 120.
    w += Column(c)->Width();
    if (w > FWidth) return c;
  }
  return ColCount();
}

void TTulostusGrid::UpdateRowTop() {
  int top = 0;
  for (int r = 0; r < RowCount(); ++r) {
    RowItem(r)->SetTop(top);
    top += RowItem(r)->Height();
  }
}

TCustomTulostusCell* TTulostusGrid::KursoriCell() const {
  // Null past the end of the list tells a caller stepping with KursoriInc that nothing is left.
  if (FKursori < 0 || FKursori >= FCells->Count()) return nullptr;
  return CellItem(FKursori);
}

void TTulostusGrid::SaveSivutusKursori() {
  // Both values are saved as a pair, one level deep; a second save replaces the first.
  FEdKursori = FKursori;
  FEdSivutettu = FSivutettu;
}

void TTulostusGrid::RewindSivutusKursori() {
  FKursori = FEdKursori;
  FSivutettu = FEdSivutettu;
}

TTulostusCol* TTulostusGrid::FindColAt(int x) const {
  for (int c = 0; c < ColCount(); ++c)
    if (Column(c)->Left() == x) return Column(c);
  return nullptr;
}

TTulostusRow* TTulostusGrid::FindRowAt(int y) const {
  for (int r = 0; r < RowCount(); ++r)
    if (RowItem(r)->Top() == y) return RowItem(r);
  return nullptr;
}

void TTulostusGrid::RenumberCols() {
  for (int c = 0; c < ColCount(); ++c) Column(c)->SetNumber(c);
}

void TTulostusGrid::RenumberRows() {
  for (int r = 0; r < RowCount(); ++r) {
    RowItem(r)->SetNumber(r);
    FCells->Remove(RowItem(r));
  }
  for (int r = 0; r < RowCount(); ++r) FCells->SortAdd(RowItem(r));
  FHakuKursori = -1;
}

TTulostusCol* TTulostusGrid::AddColAt(int x) {
  if (x == 0) return nullptr;
  int right = 0;
  for (int c = 0; c < ColCount(); ++c) {
    TTulostusCol* col = Column(c);
    if (col->Left() == x) return nullptr;
    right += col->Width();
    // x falls inside this column, which is split. A column from 0 to 100 split at 30 becomes 30
    // wide, and the new one starts at 30 with width 70. Both lose AutoWidth, as automatic sizing
    // would move the boundary.
    if (x < right) {
      auto* uusi = new TTulostusCol();
      uusi->SetLeft(x);
      uusi->SetWidth(right - x);
      uusi->SetAutoWidth(false);
      uusi->SetGrid(this);
      col->SetWidth(x - col->Left());
      col->SetAutoWidth(false);
      FCols->Insert(c + 1, uusi);
      // Cells read their column number through the pointer, so their keys shift along. The
      // relative order of the old columns is unchanged and FCells needs no new sort.
      RenumberCols();
      return uusi;
    }
  }
  TTulostusCol* uusi = NewCol();
  // Beyond the right edge the new column fills the gap and ends at x: with the edge at 100 and x
  // 250 it starts at 100 and is 150 wide.
  uusi->SetLeft(right);
  uusi->SetWidth(x - right);
  FCols->Add(uusi);
  RenumberCols();
  return uusi;
}

TTulostusRow* TTulostusGrid::AddRowAt(int y) {
  // The search below compares tops, which are out of date once a row height has changed.
  UpdateRowTop();
  if (y == 0) return nullptr;
  int bottom = 0;
  for (int r = 0; r < RowCount(); ++r) {
    TTulostusRow* row = RowItem(r);
    if (row->Top() == y) return nullptr;
    bottom = row->Top() + row->Height();
    if (y < bottom) {
      auto* uusi = new TTulostusRow();
      uusi->SetTop(y);
      uusi->SetHeight(bottom - y);
      uusi->SetAutoHeight(false);
      uusi->SetGrid(this);
      row->SetHeight(y - row->Top());
      FRows->Insert(r + 1, uusi);
      // The rows below shift by one together, so the sorted cell list keeps
      // its order; only the new row is placed into it.
      for (int k = r + 1; k < RowCount(); ++k) RowItem(k)->SetNumber(k);
      FCells->SortAdd(uusi);
      FHakuKursori = -1;
      return uusi;
    }
  }
  // Appended with its number and already in the cell list.
  TTulostusRow* uusi = FindRow(RowCount());
  uusi->SetTop(bottom);
  uusi->SetHeight(y - bottom);
  FHakuKursori = -1;
  return uusi;
}

// Places a cell by its corner, width and height. In a single column from 0 to 100, x 30 and lev 40
// split it at 30 and at 70, and the cell gets column 1 with Colspan 1. If the start column or row
// is missing, the error comes before the cell enters the list.
void TTulostusGrid::ImportCell(TTulostusCell* cell, int x, int y, int lev, int kork) {
  TTulostusCol* c1 = FindColAt(x);
  if (!c1) c1 = AddColAt(x);
  TTulostusCol* c2 = FindColAt(x + lev);
  if (!c2) c2 = AddColAt(x + lev);
  TTulostusRow* r1 = FindRowAt(y);
  if (!r1) r1 = AddRowAt(y);
  TTulostusRow* r2 = FindRowAt(y + kork);
  if (!r2) r2 = AddRowAt(y + kork);
  if (!c1 || !r1) throw TTulostusVirhe(QStringLiteral("ImportCell - no column or row at the cell's corner"));
  cell->SetRow(r1);
  cell->SetCol(c1);
  FCells->SortAddUnique(cell);
  // A missing end boundary is the grid's right or bottom edge.
  cell->SetRowspan((r2 ? r2->Number() : RowCount()) - r1->Number());
  cell->SetColspan((c2 ? c2->Number() : ColCount()) - c1->Number());
  FHakuKursori = -1;
}
