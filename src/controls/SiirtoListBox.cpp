/*
 * Keeps a multi-column list in which the inner list box holds only line numbers as text, while the
 * cells live in one vector per column, parallel to the vector of lines. Drawing, hints and
 * deletion turn a display row into its line number, look that up in the lines by binary search and
 * use the resulting position in the columns. New rows wait in a queue until something needs the
 * display, so code that reads or changes the inner list must flush it first. Sorting orders
 * positions in the line vector and rewrites the display numbers; the stored lines and cells stay
 * where they are. Column widths, header places and the scroll bar's range are worked out together,
 * and the scroll offset is taken off again when rows are drawn.
 */
#include "controls/SiirtoListBox.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "Utils/Collation.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "session/VuzirHook.h"

namespace siirtolistbox {

// Height of the header row and of the scroll bar (design pixels).
int RowHeight() { return ScaleByDpi(17); }

// What a cell sorts by, worked out once per sort.
struct SortKey {
  // Numbers and times of day compare by Num, dates by Raw, and a date with a time by Raw and then
  // H, M and S. Text columns use none of these.
  int64_t Num = 0;
  QByteArray Raw;
  int H = 0, M = 0, S = 0;
};

// Text that is too short or can't be parsed gives an empty key. It compares lower than any
// non-empty key, so such lines come first in an ascending sort.
QByteArray DateKey(const QString& Text) {
  if (Text.size() < 10) return QByteArray();
  // A malformed date part must not stop the sort: it sorts as no date.
  try {
    return PvmTextToRaw(Text.left(10));
  } catch (const Exception&) {
    return QByteArray();
  }
}

SortKey MakeKey(TDataType Type, const QString& Text) {
  SortKey k;
  switch (Type) {
    case dtNumero: k.Num = StrToIntDef(Text, 0); break;
    case dtPvm: k.Raw = DateKey(Text); break;
    case dtPvmAika: {
      const qsizetype blank = Text.indexOf(QLatin1Char(' '));
      // The date ends at the first blank. If fewer than ten characters stand before it, DateKey
      // gives the empty key.
      k.Raw = DateKey(blank >= 0 ? Text.left(blank) : Text.left(10));
      // The time is read from fixed places in the last eight characters: "14:05:09" gives 14, 5
      // and 9. A part that is not a number counts as 0.
      const QString t = Text.right(8);
      k.H = StrToIntDef(t.mid(0, 2), 0);
      k.M = StrToIntDef(t.mid(3, 2), 0);
      k.S = StrToIntDef(t.mid(6, 2), 0);
      break;
    }
    case dtAika: {
      if (Text.isEmpty()) break;
      bool ok = false;
      const int v = Text.toInt(&ok);
      // Text that is a whole number is taken as it is, so "90" gives 90; other text goes through
      // the time conversion. Empty text left the case earlier with 0.
      k.Num = ok ? v : TimeTextToMinutes(Text, false);
      break;
    }
    case dtTeksti: break;
  }
  return k;
}

template <class T>
int Sign(T a, T b) {
  // Yields exactly -1, 0 or 1, without a subtraction that could overflow: for 3 and 7 it is 0 - 1
  // = -1.
  return (a > b) - (a < b);
}

// TA and TB matter only for text columns; the other types compare by the prepared keys alone.
int CompareKeys(TDataType Type, const SortKey& A, const SortKey& B, const QString& TA, const QString& TB) {
  switch (Type) {
    case dtNumero:
    case dtAika: return Sign(A.Num, B.Num);
    case dtPvm: return Sign(A.Raw.compare(B.Raw), 0);
    case dtPvmAika: {
      int r = Sign(A.Raw.compare(B.Raw), 0);
      if (r == 0) r = Sign(A.H, B.H);
      if (r == 0) r = Sign(A.M, B.M);
      if (r == 0) r = Sign(A.S, B.S);
      return r;
    }
    case dtTeksti: return Sign(CompareTextFi(TA, TB), 0);
  }
  return 0;
}

// A column's keys for every stored line.
struct ColumnKeys {
  const TSiirtoColumn* Col = nullptr;
  std::vector<SortKey> Keys;
};

// Keys stand at the same positions as the lines. If the column has fewer cells than Lines, the
// remaining keys keep their zero and empty defaults.
ColumnKeys BuildKeys(const TSiirtoColumn* Col, size_t Lines) {
  ColumnKeys ck;
  ck.Col = Col;
  // Texts compare as they stand: no keys (KeyAt).
  if (Col->DataType() == dtTeksti) return ck;
  ck.Keys.resize(Lines);
  const auto& data = Col->Data();
  for (size_t i = 0; i < Lines && i < data.size(); ++i) ck.Keys[i] = MakeKey(Col->DataType(), data[i].Data);
  return ck;
}

// Text columns have no keys, so every position in them yields the shared default key. A negative
// Pos becomes a huge unsigned number and ends up there too.
const SortKey& KeyAt(const ColumnKeys& Keys, int32_t Pos) {
  static const SortKey none;
  return static_cast<size_t>(Pos) < Keys.Keys.size() ? Keys.Keys[static_cast<size_t>(Pos)] : none;
}

// Returns a reference, so the fallback for a bad position has to be a static string that outlives
// the call.
const QString& CellText(const TSiirtoColumn* Col, int Pos) {
  static const QString empty;
  const auto& data = Col->Data();
  return Pos >= 0 && static_cast<size_t>(Pos) < data.size() ? data[static_cast<size_t>(Pos)].Data : empty;
}

int LineNumberOfRow(const TListBox* Lista, int Row) { return Lista->Items()->Get(Row).toInt(); }

// Shows the program-wide progress indicator for one step and hides it
// again (also when the step fails), unless it was already shown.
class ProgressScope {
 public:
  ProgressScope() : FShown(!VuzirVisible()) {
    if (FShown) VuzirShowForm();
  }
  ~ProgressScope() {
    if (FShown) VuzirHideForm();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  // Passes a percentage on only when it changes: with Count 1000, positions 0 to 9 all give 0 and
  // cause one call. FLast starts at -1 so that the first 0 is reported as well.
  void Step(int64_t Pos, int64_t Count) {
    const int p = Count > 0 ? static_cast<int>(Pos * 100 / Count) : 0;
    if (p != FLast) VuzirSetProsentti(p);
    FLast = p;
  }

 private:
  bool FShown;
  int FLast = -1;
};

// Sets the default cursor back when a header click has been handled.
class HourGlassScope {
 public:
  HourGlassScope() { Screen->SetCursor(crHourGlass); }
  ~HourGlassScope() { Screen->SetCursor(crDefault); }
  HourGlassScope(const HourGlassScope&) = delete;
  HourGlassScope& operator=(const HourGlassScope&) = delete;
};

}  // namespace siirtolistbox

using namespace siirtolistbox;

// ---------------------------------------------------------------------------
// TSiirtoColumnHeader

TSiirtoColumnHeader::TSiirtoColumnHeader(TSiirtoColumn* AColumn) : TPanel(nullptr), FColumn(AColumn) {
  SetAlignment(taLeftJustify);
  SetHeight(RowHeight());
}

void TSiirtoColumnHeader::Paint() {
  TPanel::Paint();
  if (Height() != RowHeight()) SetHeight(RowHeight());
  TSiirtoListBox* owner = FColumn->Owner();
  // The size of the sort status is the Sarake of the sorted column and its sign the direction: -3
  // puts the NuoliYlos bitmap on column 3, and 3 the NuoliAlas one. Columns are numbered from 1,
  // so 0 matches none.
  if (owner && std::abs(owner->SortStatus()) == FColumn->Sarake()) {
    TBitmap* arrow = owner->SortStatus() < 0 ? owner->NuoliYlos() : owner->NuoliAlas();
    Canvas()->Draw(Width() - 16, 1, arrow);
  }
  if (OnPaintHeader) OnPaintHeader(this);
}

void TSiirtoColumnHeader::MouseMove(TShiftState Shift, int X, int Y) {
  const QString caption = Caption();
  // Without this test each mouse move over the header would cancel the hint being shown.
  if (Hint() != caption) {
    Application->CancelHint();
    SetHint(caption);
  }
  TPanel::MouseMove(Shift, X, Y);
}

// ---------------------------------------------------------------------------
// TSiirtoColumn

TSiirtoColumn::TSiirtoColumn(TSiirtoListBox* AOwner, int32_t ASarake)
    : FOtsikko(std::make_unique<TSiirtoColumnHeader>(this)), FOwner(AOwner), FSarake(ASarake) {
  FOtsikko->OnClick = [this](TObject*) {
    if (FOwner) FOwner->ColumnClick(this);
  };
}

TSiirtoColumn::~TSiirtoColumn() = default;

void TSiirtoColumn::SetWidth(int32_t Value) { FWidth = Value; }

QString TSiirtoColumn::Caption() const { return FOtsikko->Caption(); }

void TSiirtoColumn::SetCaption(const QString& Value) { FOtsikko->SetCaption(Value); }

// Without Reset a column can only grow; with Reset it takes the width of Text even if that is
// narrower. A maximum of 0 means no limit. Text 50 pixels wide needs 58 with the normal margin,
// but a maximum of 55 holds the column at 55.
void TSiirtoColumn::FitWidth(const QString& Text, bool Reset) {
  if (!FOwner) return;
  // The sorted column gets the wider margin because its header draws the arrow in the last 16
  // pixels.
  const int extra = std::abs(FOwner->SortStatus()) == FSarake ? 16 : 8;
  // Most cells of a long list are narrower than their column already;
  // those need no exact measuring.
  if (!Reset && ((FMaxWidth != 0 && FWidth >= FMaxWidth) || FOwner->TextWidthBound(Text) + extra <= FWidth)) return;
  int w = FOwner->TextWidth(Text) + extra;
  if (FMaxWidth != 0 && FMaxWidth < w) w = FMaxWidth;
  if (Reset || FWidth < w) {
    FWidth = w;
    // All headers are laid out again, since a new width moves every column to the right of this
    // one.
    FOwner->WidthChanged();
  }
}

// ---------------------------------------------------------------------------
// TSiirtoListBox

TSiirtoListBox::TSiirtoListBox(TComponent* AOwner) : TCustomControl(AOwner), FMeasure(std::make_unique<TBitmap>(1, 1)) {
  FLista = new TListBox(this);
  FLista->SetStyle(lbOwnerDrawFixed);
  FLista->SetMultiSelect(true);
  FLista->SetParent(this);
  FLista->OnDrawItem = [this](TWinControl*, int Index, const TRect& Rect, TOwnerDrawState State) {
    DrawRow(Index, Rect, State);
  };
  FLista->OnClick = [this](TObject*) {
    FlushDisplay();
    if (OnClick) OnClick(this);
  };
  FLista->OnKeyUp = [this](TObject*, TVirtualKey& Key, TShiftState) { ListaKeyUp(Key); };
  FLista->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { ListaMouseMove(X, Y); };

  FTyhjaOtsikko = new TPanel(this);
  FTyhjaOtsikko->SetCaption(QString());
  FTyhjaOtsikko->SetParent(this);

  FScroll = new TScrollBar(this);
  FScroll->SetKind(sbHorizontal);
  FScroll->SetVisible(false);
  FScroll->SetParent(this);
  // The headers are moved here, whereas the rows pick up the new scroll position when they are
  // next drawn.
  FScroll->OnChange = [this](TObject*) {
    WidthChanged();
    FLista->Invalidate();
  };

  FYlosBmp = std::make_unique<TBitmap>();
  FYlosBmp->LoadFromResourceName(HInstance, QStringLiteral("YLOS"));
  FYlosBmp->SetTransparent(true);
  FAlasBmp = std::make_unique<TBitmap>();
  FAlasBmp->LoadFromResourceName(HInstance, QStringLiteral("ALAS"));
  FAlasBmp->SetTransparent(true);

  FMeasure->Canvas()->SetFont(*Font());
  // This runs WidthChanged, which uses the list, the filler header and the scroll bar, so all
  // three must have been created by now.
  SetColCount(1);
  SetBounds(Left(), Top(), 400, 200);
}

TSiirtoListBox::~TSiirtoListBox() {
  // These are plain pointers to objects that FColumns owns, so they go before the columns do.
  FSecondarySortCols.clear();
  FColumns.clear();
  FLineData.clear();
}

void TSiirtoListBox::FontChanged() {
  TCustomControl::FontChanged();
  if (FMeasure) FMeasure->Canvas()->SetFont(*Font());
  // The cached advances belong to the old font. If they were kept, FitWidth could skip measuring a
  // text that no longer fits.
  FCharWidths.clear();
}

int TSiirtoListBox::TextWidth(const QString& Text) { return FMeasure->Canvas()->TextWidth(Text); }

// Gives FitWidth a cheap estimate from cached character widths, where a negative entry means not
// measured yet. If a hundred copies of a character take 655 pixels, it counts as 6.55, and three
// of them give 19.65, rounded up to 20.
int TSiirtoListBox::TextWidthBound(const QString& Text) {
  if (FCharWidths.empty()) FCharWidths.assign(256, -1.0);
  // The characters' advances (measured a hundred at a time, so without
  // rounding) added up; kerning may make the real width a pixel narrower or
  // (seldom) wider.
  double w = 0;
  for (const QChar ch : Text) {
    const ushort u = ch.unicode();
    // Characters outside the cache give a width no column reaches, which forces exact measuring.
    // Half the maximum leaves the caller room to add its margin without overflow.
    if (u >= 256) return std::numeric_limits<int>::max() / 2;
    double& cw = FCharWidths[u];
    if (cw < 0) cw = TextWidth(QString(100, ch)) / 100.0;
    w += cw;
  }
  return static_cast<int>(std::ceil(w));
}

int TSiirtoListBox::ScrollPos() const { return FScroll->Visible() ? FScroll->Position() : 0; }

int TSiirtoListBox::FindLinePos(int32_t Line, int* Insert) const {
  const auto it = std::lower_bound(FLineData.begin(), FLineData.end(), Line,
                                   [](const std::unique_ptr<TSiirtoLine>& l, int32_t n) { return l->Index < n; });
  const int pos = static_cast<int>(it - FLineData.begin());
  if (Insert) *Insert = pos;
  return it != FLineData.end() && (*it)->Index == Line ? pos : -1;
}

TSiirtoColumn* TSiirtoListBox::ColumnBySarake(int32_t Sarake) const {
  for (const auto& c : FColumns)
    if (c->Sarake() == Sarake) return c.get();
  return nullptr;
}

void TSiirtoListBox::AppendDisplay(int32_t Line) {
  // The first waiting row asks for a paint, which hands the rows over.
  if (FPendingRows.isEmpty()) Invalidate();
  FPendingRows.push_back(QString::number(Line));
}

void TSiirtoListBox::FlushDisplay() const {
  if (FPendingRows.isEmpty()) return;
  // The queue is emptied before the rows are added, so a call that comes back here meanwhile finds
  // nothing to add twice.
  const QStringList rows = std::move(FPendingRows);
  FPendingRows.clear();
  FLista->Items()->AddStrings(rows);
}

TListBox* TSiirtoListBox::Lista() const {
  FlushDisplay();
  return FLista;
}

// Avaimet must list the keys in display order, because the index of a key is used as its row. With
// A, B, C and wanted keys C, X, A, rows 2 and 0 are selected and row 2 becomes the current item.
void TSiirtoListBox::ValitseAvaimilla(const QList<QByteArray>& Avaimet, const QList<QByteArray>& Valitut) {
  bool eka = true;
  for (const QByteArray& a : Valitut) {
    const int r = static_cast<int>(Avaimet.indexOf(a));
    if (r < 0) continue;
    // The old selection is cleared only once a key has been found, so it survives when none of
    // them matches.
    if (eka) {
      Lista()->ClearSelection();
      Lista()->SetItemIndex(r);
      eka = false;
    }
    Lista()->SetSelected(r, true);
  }
}

void TSiirtoListBox::Paint() {
  FlushDisplay();
  TCustomControl::Paint();
}

void TSiirtoListBox::Add(int32_t Line, int32_t Col, const QString& Data, TColor Color) {
  // Positions at or past the last column are ignored like negative ones:
  // a line must not come to exist without a column to hold its cell.
  if (Col < 0 || Col >= ColCount()) return;
  QString text = Data;
  // Line breaks and vertical tabs become commas, so that "a\r\nb" is stored, measured and drawn as
  // "a, b" on one row.
  text.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
  text.replace(QChar(11), QStringLiteral(", "));
  int insert = 0;
  const int pos = FindLinePos(Line, &insert);
  if (pos < 0) {
    auto line = std::make_unique<TSiirtoLine>();
    line->Index = Line;
    // Inserting at the place FindLinePos gave keeps the lines in the ascending order its search
    // needs.
    FLineData.insert(FLineData.begin() + insert, std::move(line));
    // Every column gets a cell at the same position, or the later cells would slip to other lines.
    // The colour goes to the whole new line, the text only to Col.
    for (int32_t c = 0; c < ColCount(); ++c) {
      auto& cells = FColumns[static_cast<size_t>(c)]->Data();
      TListaItem item;
      item.Color = Color;
      if (c == Col) item.Data = text;
      cells.insert(cells.begin() + std::min<size_t>(static_cast<size_t>(insert), cells.size()), std::move(item));
    }
    // The new row goes to the end of the display whatever its number; a sort puts it in its place.
    AppendDisplay(Line);
  } else {
    TListaItem& item = FColumns[static_cast<size_t>(Col)]->Data()[static_cast<size_t>(pos)];
    item.Data = text;
    item.Color = Color;
  }
  FColumns[static_cast<size_t>(Col)]->FitWidth(text, false);
}

// An unknown column or line gives an empty string, but a line for which this column holds no cell
// raises EListError.
QString TSiirtoListBox::Get(int32_t Line, int32_t Col) const {
  if (Col < 0 || Col >= ColCount()) return QString();
  const int pos = FindLinePos(Line);
  if (pos < 0) return QString();
  const auto& cells = FColumns[static_cast<size_t>(Col)]->Data();
  if (static_cast<size_t>(pos) >= cells.size())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(pos));
  return cells[static_cast<size_t>(pos)].Data;
}

TColor TSiirtoListBox::GetColor(int32_t Line, int32_t Col) const {
  if (Col < 0 || Col >= ColCount()) return clNone;
  const int pos = FindLinePos(Line);
  const auto& cells = FColumns[static_cast<size_t>(Col)]->Data();
  if (pos < 0 || static_cast<size_t>(pos) >= cells.size()) return clNone;
  return cells[static_cast<size_t>(pos)].Color;
}

// The list owns the line. The pointer stays good while other lines are added, and ends when this
// line is deleted or the lines are cleared.
TSiirtoLine* TSiirtoListBox::GetLine(int32_t Line) const {
  const int pos = FindLinePos(Line);
  return pos < 0 ? nullptr : FLineData[static_cast<size_t>(pos)].get();
}

// Col counts from 0 while Sarake counts from 1, so Column(0) is the column with Sarake 1.
TSiirtoColumn* TSiirtoListBox::Column(int32_t Col) const {
  return Col >= 0 && Col < ColCount() ? FColumns[static_cast<size_t>(Col)].get() : nullptr;
}

void TSiirtoListBox::SetColCount(int32_t Value) {
  if (Value < 0) Value = 0;
  if (Value < ColCount()) {
    while (ColCount() > Value) {
      TSiirtoColumn* c = FColumns.back().get();
      // The column must leave the tie-breakers before it is destroyed, or the next sort would
      // follow a dangling pointer.
      FSecondarySortCols.erase(std::remove(FSecondarySortCols.begin(), FSecondarySortCols.end(), c),
                               FSecondarySortCols.end());
      FColumns.pop_back();
    }
    if (!FColumns.empty()) WidthChanged();
  } else {
    while (ColCount() < Value) {
      auto c = std::make_unique<TSiirtoColumn>(this, ColCount() + 1);
      // Empty cells for the lines already there keep every column parallel
      // to the lines, so that later lines go to their right places.
      c->Data().resize(FLineData.size());
      c->Otsikko()->SetParent(this);
      FColumns.push_back(std::move(c));
    }
    WidthChanged();
  }
}

void TSiirtoListBox::Clear() {
  SetColCount(0);
  ClearLines();
}

void TSiirtoListBox::ClearLines() {
  // Rows still waiting would otherwise appear later for lines that are gone.
  FPendingRows.clear();
  FLista->Items()->Clear();
  for (auto& c : FColumns) c->Data().clear();
  FLineData.clear();
}

// Counts display rows, so hidden lines are left out, whereas UniqLineCount goes through the stored
// lines and includes hidden ones.
int32_t TSiirtoListBox::LineCount() const {
  FlushDisplay();
  return FLista->Count();
}

int32_t TSiirtoListBox::UniqLineCount() const {
  return static_cast<int32_t>(
      std::count_if(FLineData.begin(), FLineData.end(), [](const auto& l) { return l->ParentIndex < 0; }));
}

// A negative Par makes the line a parent of its own. An unknown Index is ignored.
void TSiirtoListBox::SetParentLine(int32_t Index, int32_t Par) {
  if (TSiirtoLine* l = GetLine(Index)) l->ParentIndex = Par;
}

// Line is a display row here and the result is the line number shown on it; FindRiviIndex goes the
// other way.
int32_t TSiirtoListBox::GetRiviIndex(int32_t Line) const {
  FlushDisplay();
  return LineNumberOfRow(FLista, Line);
}

int32_t TSiirtoListBox::FindRiviIndex(int32_t RiviIndex) const {
  FlushDisplay();
  return FLista->Items()->IndexOf(QString::number(RiviIndex));
}

TIntegerArray TSiirtoListBox::GetNumerot() const {
  FlushDisplay();
  TIntegerArray r;
  const int n = FLista->Count();
  r.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) r.push_back(LineNumberOfRow(FLista, i));
  return r;
}

int32_t TSiirtoListBox::ItemIndex() const {
  FlushDisplay();
  return FLista->ItemIndex();
}

// Starts a walk over the selected rows that GetNextValittu continues from FValKursori. With rows 1
// and 4 selected the calls give 1, 4 and then -1. These are display rows, not line numbers, so
// deleting rows during the walk shifts what follows.
int32_t TSiirtoListBox::GetValittu() {
  FValKursori = -1;
  return GetNextValittu();
}

int32_t TSiirtoListBox::GetNextValittu() {
  FlushDisplay();
  ++FValKursori;
  const int n = FLista->Count();
  while (FValKursori < n && !FLista->Selected(FValKursori)) ++FValKursori;
  return FValKursori < n ? FValKursori : -1;
}

bool TSiirtoListBox::MultiSelect() const { return FLista->MultiSelect(); }

void TSiirtoListBox::SetMultiSelect(bool Value) { FLista->SetMultiSelect(Value); }

void TSiirtoListBox::DelSelected() { DeleteRows(true, 0); }

void TSiirtoListBox::DelSelectedRivi(int32_t Line) { DeleteRows(false, Line); }

// Marks the lines first, then removes the display rows, the cells and finally the lines. With
// Selected the Line argument is ignored; without it the first row showing Line is taken.
void TSiirtoListBox::DeleteRows(bool Selected, int32_t Line) {
  FlushDisplay();
  const int n = FLista->Count();
  // The line of every display row, and the rows of every parent's children.
  std::vector<TSiirtoLine*> rowLine(static_cast<size_t>(n), nullptr);
  std::unordered_map<int32_t, std::vector<int>> childRows;
  for (int r = 0; r < n; ++r) {
    bool ok = false;
    const int num = FLista->Items()->Get(r).toInt(&ok);
    const int pos = ok ? FindLinePos(num) : -1;
    // A row without a stored line keeps a null entry and is passed over below.
    if (pos < 0) continue;
    TSiirtoLine* l = FLineData[static_cast<size_t>(pos)].get();
    rowLine[static_cast<size_t>(r)] = l;
    if (l->ParentIndex >= 0) childRows[l->ParentIndex].push_back(r);
  }
  std::vector<int> rows;
  bool found = false;
  for (int r = 0; r < n && !found; ++r) {
    TSiirtoLine* l = rowLine[static_cast<size_t>(r)];
    const bool qualifies = Selected ? FLista->Selected(r) : (l && l->Index == Line);
    if (!qualifies || !l) continue;
    if (!Selected) found = true;
    l->Pois = true;
    // The handler runs while the line and its cells still exist. Children removed along with their
    // parent get no call of their own.
    if (OnDeleteRivi) OnDeleteRivi(l);
    rows.push_back(r);
    if (l->ParentIndex < 0) {
      const auto it = childRows.find(l->Index);
      if (it != childRows.end())
        for (int cr : it->second) {
          rowLine[static_cast<size_t>(cr)]->Pois = true;
          rows.push_back(cr);
        }
    }
  }
  // A child selected together with its parent is entered twice: rows 2, 3, 3 become 2, 3. Deleting
  // then runs from the bottom up, so the remaining row numbers stay right.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) FLista->Items()->Delete(*it);

  // Free the marked lines and their cells.
  std::vector<bool> gone(FLineData.size());
  // The marks are copied by position because the cells know nothing of their line. The lines
  // themselves must stay until all columns have been packed.
  for (size_t i = 0; i < FLineData.size(); ++i) gone[i] = FLineData[i]->Pois;
  for (auto& c : FColumns) {
    auto& cells = c->Data();
    // Kept cells move down to the write position w, so a, b, c with the middle line gone becomes
    // a, c.
    size_t w = 0;
    for (size_t i = 0; i < cells.size(); ++i)
      if (i >= gone.size() || !gone[i]) cells[w++] = std::move(cells[i]);
    cells.resize(w);
  }
  FLineData.erase(std::remove_if(FLineData.begin(), FLineData.end(), [](const auto& l) { return l->Pois; }),
                  FLineData.end());
  // Fired once per call, after everything is removed, even if no line qualified.
  if (OnDelete) OnDelete(this);
}

namespace siirtolistbox {
int GroupOf(const TSiirtoLine& l) {
  if (l.Index % 1000 == 0) return l.Index / 1000;
  return l.ParentIndex >= 0 ? l.ParentIndex / 1000 : 0;
}
}  // namespace siirtolistbox

void TSiirtoListBox::GetInfo(int32_t& Uusia, int32_t& Muuttuvia, int32_t& Useita) const {
  std::unordered_map<int, int> sizes;
  for (const auto& l : FLineData) ++sizes[GroupOf(*l)];
  Uusia = Muuttuvia = Useita = 0;
  for (const auto& [group, size] : sizes) {
    if (size == 1)
      ++Uusia;
    else if (size == 2)
      ++Muuttuvia;
    else if (size >= 3)
      ++Useita;
  }
}

void TSiirtoListBox::SetNaytettavat(bool Uudet, bool Muuttuvat, bool MuuttaaUseita) {
  FlushDisplay();
  std::unordered_map<int, int> sizes;
  for (const auto& l : FLineData) ++sizes[GroupOf(*l)];
  for (const auto& l : FLineData) {
    const int size = sizes[GroupOf(*l)];
    // The size of a line's group decides, so a parent and its children are shown or hidden
    // together.
    l->Nayta = size == 1 ? Uudet : size == 2 ? Muuttuvat : MuuttaaUseita;
  }
  // Rows of hidden lines go; shown lines without a row come at the end.
  std::vector<bool> hasRow(FLineData.size());
  // Runs from the last row up, since deleting a row shifts the ones below it. Rows that match no
  // stored line are removed too.
  for (int r = FLista->Count() - 1; r >= 0; --r) {
    bool ok = false;
    const int num = FLista->Items()->Get(r).toInt(&ok);
    const int pos = ok ? FindLinePos(num) : -1;
    if (pos >= 0 && FLineData[static_cast<size_t>(pos)]->Nayta) {
      hasRow[static_cast<size_t>(pos)] = true;
      continue;
    }
    FLista->Items()->Delete(r);
  }
  for (size_t i = 0; i < FLineData.size(); ++i)
    if (FLineData[i]->Nayta && !hasRow[i]) AppendDisplay(FLineData[i]->Index);
}

// Returns the total width of the columns. With Reset they shrink or grow to fit their captions;
// without it they are only widened where a caption needs it.
int32_t TSiirtoListBox::CountCaptionWidths(bool Reset) {
  int32_t sum = 0;
  for (auto& c : FColumns) {
    c->FitWidth(c->Caption(), Reset);
    sum += c->Width();
  }
  return sum;
}

void TSiirtoListBox::WidthChanged() {
  // Setting the scroll bar below may fire its OnChange, which leads back here; the flag stops that
  // inner round.
  if (FLayingOut) return;
  FLayingOut = true;
  const int scroll = ScrollPos();
  const int h = RowHeight();
  int L = 0;
  for (auto& c : FColumns) {
    TRect r = c->Rect();
    // Column rectangles ignore scrolling; only the headers are shifted by it. Widths 50, 80 and 40
    // put the left edges at 0, 50 and 130 and make L 170. With a list 120 pixels wide inside, the
    // scroll range is then 50.
    r.Left = L;
    r.Right = L + c->Width();
    c->SetRect(r);
    c->Otsikko()->SetBounds(L - scroll, 0, c->Width(), h);
    if (c->Otsikko()->Parent() != this) c->Otsikko()->SetParent(this);
    L += c->Width();
  }
  // ControlLayout reads the total width back from this Tag to place the filler header.
  FTyhjaOtsikko->SetTag(L);
  FTyhjaOtsikko->SetBounds(L, 0, std::max(0, Width() - L), h);
  const int max = std::max(0, L - FLista->ClientWidth());
  FScroll->SetMax(max);
  FScroll->SetLargeChange(std::min(Width(), 32767));
  // One step is a tenth of the total width, 17 for a width of 170, held between 1 and 3276.
  FScroll->SetSmallChange(L <= 10 ? 1 : L >= 32768 ? 3276 : L / 10);
  FLayingOut = false;
  // The list's height changes only when the bar appears or disappears, so only then is the rest
  // laid out again. ControlLayout decides by the same maximum, so the two agree afterwards.
  if (FScroll->Visible() != (max > 0)) ControlLayout();
}

void TSiirtoListBox::ControlLayout() {
  const int h = RowHeight();
  const bool scrollVisible = FScroll->Max() > 0;
  FScroll->SetVisible(scrollVisible);
  // With a height of 200 and rows of 17 the list gets 166 pixels with the scroll bar and 183
  // without it.
  const int listHeight = std::max(0, Height() - h - (scrollVisible ? h : 0));
  FLista->SetBounds(0, h, Width(), listHeight);
  const int filler = static_cast<int>(FTyhjaOtsikko->Tag());
  FTyhjaOtsikko->SetBounds(filler, 0, std::max(0, Width() - filler), h);
  if (scrollVisible)
    FScroll->SetBounds(0, h + listHeight, Width(), h);
  else
    FScroll->SetPosition(0);
}

void TSiirtoListBox::Resize() {
  TCustomControl::Resize();
  // The scroll range needs the inner list's new width.
  ControlLayout();
  WidthChanged();
  ControlLayout();
}

TListCoord TSiirtoListBox::MouseCoord(int X, int Y) const {
  FlushDisplay();
  TListCoord c;
  c.Row = FLista->ItemAtPos(TPoint(X, Y), true);
  if (X > 0) {
    // Adding the scroll position turns the mouse position into the unscrolled coordinates of the
    // column rectangles. With columns 50 and 80 wide and a scroll of 40, X = 20 becomes 60 and
    // hits the second column.
    const int x = X + ScrollPos();
    for (int32_t i = 0; i < ColCount(); ++i)
      if (FColumns[static_cast<size_t>(i)]->Rect().Right > x) {
        c.Col = i;
        break;
      }
  }
  return c;
}

QString TSiirtoListBox::HintAt(int X, int Y) const {
  const TListCoord c = MouseCoord(X, Y);
  if (c.Col < 0) return QString();
  const TSiirtoColumn* col = FColumns[static_cast<size_t>(c.Col)].get();
  QString hint = col->Caption();
  if (c.Row >= 0) {
    bool ok = false;
    const int pos = FindLinePos(FLista->Items()->Get(c.Row).toInt(&ok));
    const QString& cell = ok ? CellText(col, pos) : QString();
    if (!cell.isEmpty()) hint += QStringLiteral(":\r\n") + cell;
  }
  return hint;
}

void TSiirtoListBox::ListaMouseMove(int X, int Y) {
  if (!ShowHint()) return;
  const QString hint = HintAt(X, Y);
  // Moves within one cell leave the hint alone, so it is not cancelled while being read.
  if (hint != Hint()) {
    Application->CancelHint();
    SetHint(hint);
    FLista->SetHint(hint);
  }
}

void TSiirtoListBox::ListaKeyUp(TVirtualKey& Key) {
  if (Key != VK_DELETE) return;
  // A handler for the key replaces the built-in deletion; it has to delete the rows itself if they
  // are to go.
  if (OnDelClick)
    OnDelClick(this);
  else
    DelSelected();
}

void TSiirtoListBox::DrawRow(int Index, const TRect& Rect, TOwnerDrawState) {
  if (Index < 0 || Index >= FLista->Count()) return;
  bool ok = false;
  const int pos = FindLinePos(FLista->Items()->Get(Index).toInt(&ok));
  if (!ok || pos < 0 || !FLineData[static_cast<size_t>(pos)]->Nayta) return;
  TCanvas* canvas = FLista->Canvas();
  canvas->FillRect(Rect);
  // Selection is read from the brush: a colour other than the list's own means a highlighted row,
  // whose text is drawn white instead of in the cell's colour.
  const bool selectedRow = canvas->Brush()->Color() != FLista->Color();
  const int scroll = ScrollPos();
  for (auto& c : FColumns) {
    TRect cr = c->Rect();
    cr.Top = Rect.Top;
    cr.Bottom = Rect.Bottom;
    c->SetRect(cr);
    const auto& cells = c->Data();
    QString text;
    TColor color = clBlack;
    if (static_cast<size_t>(pos) < cells.size()) {
      text = cells[static_cast<size_t>(pos)].Data;
      color = cells[static_cast<size_t>(pos)].Color;
    }
    canvas->Font()->SetColor(selectedRow ? clWhite : color);
    if (c->MaxWidth() > 0) text = EllipsisText(canvas, text, c->MaxWidth(), true, 1);
    const TRect r(cr.Left - scroll, Rect.Top, cr.Right - scroll, Rect.Bottom);
    canvas->TextRect(r, r.Left + 1, r.Top + 1, text);
  }
}

// The column that loses the arrow is repainted here. When only the direction changes, ColumnClick
// repaints the header.
void TSiirtoListBox::SetSortStatus(int32_t Value) {
  const int32_t old = FSortStatus;
  FSortStatus = Value;
  if (std::abs(old) > 0 && std::abs(old) != std::abs(Value))
    if (TSiirtoColumn* c = ColumnBySarake(std::abs(old))) c->Otsikko()->Invalidate();
}

void TSiirtoListBox::OnSortChanged(const std::vector<int32_t>& Lista) {
  if (OnSort) OnSort(Lista);
}

void TSiirtoListBox::SortAgain() {
  if (TSiirtoColumn* c = ColumnBySarake(std::abs(FSortStatus))) SortByColumn(c);
}

void TSiirtoListBox::ColumnClick(TSiirtoColumn* Col) {
  HourGlassScope cursor;
  // A click on the sorted column flips the direction, so status 2 becomes -2 and then 2 again; a
  // click on another column starts it ascending.
  SetSortStatus(std::abs(FSortStatus) == Col->Sarake() ? -FSortStatus : Col->Sarake());
  SortByColumn(Col);
  Col->Otsikko()->Invalidate();
  // The newly sorted column now needs room for the arrow beside its caption.
  CountCaptionWidths(false);
}

void TSiirtoListBox::SortByColumn(TSiirtoColumn* Col) {
  // A list filled since it was last shown gets its rows once, in the new
  // order, instead of first in line order; otherwise the rows are
  // rewritten in place below.
  if (FLista->Count() == 0)
    FPendingRows.clear();
  else
    FlushDisplay();
  const size_t n = FLineData.size();
  const bool descending = FSortStatus < 0;
  // Keys are built once per line here, so that the many comparisons of the sort need not parse
  // dates and numbers again.
  const ColumnKeys primary = BuildKeys(Col, n);
  std::vector<ColumnKeys> ties;
  for (const TSiirtoColumn* c : FSecondarySortCols)
    if (c) ties.push_back(BuildKeys(c, n));

  // Stable: equal lines keep ascending line-number (storage) order.
  std::vector<int32_t> sorted(n);
  for (size_t i = 0; i < n; ++i) sorted[i] = static_cast<int32_t>(i);
  std::stable_sort(sorted.begin(), sorted.end(), [&](int32_t a, int32_t b) {
    int r = CompareKeys(Col->DataType(), KeyAt(primary, a), KeyAt(primary, b),
                        CellText(Col, a), CellText(Col, b));
    // Only the clicked column is reversed; the tie-breaking columns below stay ascending in both
    // directions.
    if (descending) r = -r;
    for (size_t t = 0; r == 0 && t < ties.size(); ++t)
      r = CompareKeys(ties[t].Col->DataType(), KeyAt(ties[t], a), KeyAt(ties[t], b), CellText(ties[t].Col, a),
                      CellText(ties[t].Col, b));
    return r < 0;
  });

  // Parents in sorted order, each followed by its children in sorted order.
  std::vector<int32_t> order;
  order.reserve(n);
  {
    ProgressScope progress;
    std::unordered_map<int32_t, std::vector<int32_t>> children;
    for (int32_t p : sorted) {
      const TSiirtoLine& l = *FLineData[static_cast<size_t>(p)];
      // Children are grouped under their parent's line number and keep their sorted order among
      // themselves.
      if (l.ParentIndex >= 0) children[l.ParentIndex].push_back(p);
    }
    std::vector<bool> placed(n);
    for (size_t k = 0; k < n; ++k) {
      const int32_t p = sorted[k];
      const TSiirtoLine& l = *FLineData[static_cast<size_t>(p)];
      progress.Step(static_cast<int64_t>(k), static_cast<int64_t>(n));
      // A child is placed when its parent is reached. If 1001 is a child of 1000 and the sort gave
      // 2000, 1001, 1000, the order becomes 2000, 1000, 1001.
      if (l.ParentIndex >= 0) continue;
      order.push_back(p);
      placed[static_cast<size_t>(p)] = true;
      const auto it = children.find(l.Index);
      if (it == children.end()) continue;
      for (int32_t c : it->second) {
        order.push_back(c);
        placed[static_cast<size_t>(c)] = true;
      }
    }
    // Children of a missing line or of a child stay in the display, last.
    for (int32_t p : sorted)
      if (!placed[static_cast<size_t>(p)]) order.push_back(p);
  }

  // The handler gets positions in the line storage, not line numbers, with hidden lines included,
  // and is called before the display is rewritten.
  OnSortChanged(order);

  QStringList rows;
  rows.reserve(static_cast<qsizetype>(n));
  for (int32_t p : order) {
    const TSiirtoLine& l = *FLineData[static_cast<size_t>(p)];
    if (l.Nayta) rows.push_back(QString::number(l.Index));
  }
  // Rewritten in place: the selection stays with the display rows, not
  // with the lines.
  TStrings* items = FLista->Items();
  // If the number of rows differs, for instance when the list was still empty, it is filled anew
  // instead.
  if (items->Count() == rows.size()) {
    for (int i = 0; i < rows.size(); ++i) items->Put(i, rows[i]);
  } else {
    items->Clear();
    items->AddStrings(rows);
  }
  FLista->Invalidate();
}
