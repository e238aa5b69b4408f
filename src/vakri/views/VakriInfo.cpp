/*
 * Keeps small tables of text cells and paints them through an off-screen bitmap, and sums amounts
 * in a text-ordered list. A panel is filled with AddCell, which stores the text in the grid base
 * and the span and colour marks in look-ups keyed by cell. Print clears the bitmap, draws the
 * title and then the columns, and copies the result to the canvas. While painting, it records the
 * extent of the table, from which the owning area decides on scroll bars. Canvas, canvas rectangle
 * and scroll offsets must be set before Print, as they fix the size and position of everything
 * drawn.
 */
#include "vakri/views/VakriInfo.h"

#include <algorithm>

#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/QuorScrollbar.h"
#include "platform/Format.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Row goes in the upper 32 bits and column in the lower, so row 2, column 3 gives 2 * 4294967296 +
// 3 = 8589934595. The unsigned cast keeps a negative column from spreading its sign over the row
// bits.
qint64 SoluAvain(int Row, int Col) { return (static_cast<qint64>(Row) << 32) | static_cast<uint32_t>(Col); }

QString SoluTunnus(int Row, int Col) { return QStringLiteral("R%1C%2").arg(Row).arg(Col); }

}  // namespace

// ===========================================================================
// TCustomInfoPanel
// ===========================================================================

TCustomInfoPanel::TCustomInfoPanel()
    : FSpanCells(std::make_unique<TSafeStringList>()),
      FColorCells(std::make_unique<TSafeStringList>()),
      FTmpBitMap(std::make_unique<TBitmap>()) {}

TCustomInfoPanel::~TCustomInfoPanel() {
  // A window may free its panel before the area it was bound to.
  if (FParent && FParent->Panel() == this) FParent->SetPanel(nullptr);
}

// SetKaikkiRivit comes last because a changed value refills and prints at once, and that needs the
// other settings in place. If the value is equal, nothing is refilled here.
TCustomInfoPanel* TCustomInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  TCustomInfoPanel* k = Kloonattava ? Kloonattava : new TCustomInfoPanel();
  k->SetKoulu(FKoulu);
  k->SetRaitavari(FRaitavari);
  k->SetKaikkiRivit(FKaikkiRivit);
  return k;
}

void TCustomInfoPanel::FillData() {
  Clear();
  // The next Print that gets as far as painting sees this flag, has the area repaint its enlarged
  // window, and clears it.
  FUpdateZoom = true;
}

// Colour 0 means the cell has no colour of its own. Writing a cell again appends to the two string
// lists, while the look-up keeps just the newest colour; leaving the colour out does not remove an
// earlier one.
void TCustomInfoPanel::AddCell(int Row, int Col, const QString& Text, bool Span, TColor Colour) {
  AddText(Row, Col, Text);
  if (Span) {
    FSpanCells->Add(SoluTunnus(Row, Col));
    FSpanAvaimet.insert(SoluAvain(Row, Col));
  }
  if (Colour != 0) {
    FColorCells->Add(SoluTunnus(Row, Col) + QLatin1Char(':') + ColorToString(Colour));
    FVariAvaimet.insert(SoluAvain(Row, Col), Colour);
  }
}

// The lists and their look-ups must be emptied together, or marks of the old table would apply to
// new cells at the same positions. The striped columns in FRaitaCols stay.
void TCustomInfoPanel::Clear() {
  TServerGrid::Clear();
  FSpanCells->Clear();
  FColorCells->Clear();
  FSpanAvaimet.clear();
  FVariAvaimet.clear();
}

void TCustomInfoPanel::SetCanvas(TCanvas* Value) {
  FCanvas = Value;
  // Without a canvas the last row height and rectangle remain; Print then returns before it uses
  // them.
  if (!FCanvas) return;
  FRowHeight = FCanvas->TextHeight(QStringLiteral("W")) + ScaleByDpi130(2);
  FCanvasRect = FCanvas->ClipRect();
}

void TCustomInfoPanel::SetKaikkiRivit(bool Value) {
  if (Value == FKaikkiRivit) return;
  FKaikkiRivit = Value;
  FillData();
  Print();
}

void TCustomInfoPanel::SetAutoScroll(bool Value) {
  if (FParent) FParent->SetAutoScroll(Value);
}

// A panel with its own paint handler counts as non-empty even without rows.
bool TCustomInfoPanel::EmptyInfo() const { return !OnPaintPanel && RowCount() == 0; }

// True when the cell's text takes part in the column width. Span cells do not, so a long heading
// can run over the next columns without widening its own.
bool TCustomInfoPanel::IsHuomioiLev(int Row, int Col) const { return !FSpanAvaimet.contains(SoluAvain(Row, Col)); }

// The marks on both sides keep numbers apart: a search for "#1#" does not match "#11#".
void TCustomInfoPanel::AddRaitaCol(int Col) { FRaitaCols += QStringLiteral("#%1#").arg(Col); }

void TCustomInfoPanel::ClearRaitaCols() { FRaitaCols.clear(); }

TColor TCustomInfoPanel::GetRaitaVari(int Col) const {
  return FRaitaCols.contains(QStringLiteral("#%1#").arg(Col)) ? FRaitavari : TColor(0);
}

TColor TCustomInfoPanel::CellColor(int Row, int Col, TColor Default) const {
  // The look-up holds the last entry written for the cell, as a walk of
  // the colour list in order would find.
  auto it = FVariAvaimet.constFind(SoluAvain(Row, Col));
  if (it == FVariAvaimet.constEnd()) return Default;
  return TextToColor(ColorToString(it.value()), 0);
}

// Lines to paint, the gap line included. With 100 pixels of height, FTopRow 20 and rows of 16, 80
// / 16 = 5 lines fit. More lines than rows are cut to the row count; otherwise at least 4 is
// returned, however low the area is. FTopRow must be up to date before the call.
int TCustomInfoPanel::GetPrintRowCount() const {
  int k = RowCount();
  if (!FKaikkiRivit) k = FRowHeight > 0 ? (FCanvasRect.Height() - FTopRow) / FRowHeight : RowCount();
  if (k > RowCount()) return RowCount();
  return k < 4 ? 4 : k;
}

int TCustomInfoPanel::RiviRivilla(int j, int n) const {
  if (n >= RowCount()) return j;
  const int half = n / 2;
  if (j < half) return j;
  if (j == half) return -1;
  return RowCount() - (n - j);
}

// Goes through the whole table, including rows that the painting leaves out at the gap line.
QString TCustomInfoPanel::TaulukkoTekstina() const {
  QString s;
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c) {
      s += GetText(r, c);
      s += c == ColCount() - 1 ? QStringLiteral("\r\n") : QStringLiteral("\t");
    }
  return s;
}

QString TCustomInfoPanel::FonttiNimi() const {
  if (FParent) return FParent->Font()->Name();
  return FCanvas ? FCanvas->Font()->Name() : QString();
}

TColor TCustomInfoPanel::AlueenVari() const {
  if (FParent) return FParent->Color();
  return FCanvas ? FCanvas->Brush()->Color() : clBtnFace;
}

int TCustomInfoPanel::OtsikkoLeveys() const {
  if (FParent) return FParent->CaptionWidth();
  return FCanvasRect.Width() - 8;
}

// Measures with the same fonts PiirraRunko paints with, so both must change together. Only the
// lines to be shown count; Kaikki adds the span cells. The margin is included, and a column with
// no counted cell gives 0. The font of C is left at the plain body size.
int TCustomInfoPanel::SarakeLeveys(TCanvas* C, int Col, int n, bool Kaikki) const {
  int w = 0;
  for (int j = 0; j < n; ++j) {
    const int r = RiviRivilla(j, n);
    if (r < 0) continue;
    if (!Kaikki && !IsHuomioiLev(r, Col)) continue;
    const bool otsikko = (FRowHeader && j == 0) || (FColHeader && Col == 0);
    C->Font()->SetSize(ScaleByDpi90(otsikko ? 7 : 8));
    C->Font()->SetStyle(otsikko ? TFontStyles{fsBold} : TFontStyles{});
    w = std::max(w, C->TextWidth(GetText(r, Col)) + FColMargin);
  }
  C->Font()->SetSize(ScaleByDpi90(8));
  C->Font()->SetStyle(TFontStyles{});
  return w;
}

// OnAfterPrint may change the area's size and call Print again from inside. The inner call then
// handles the enlarged window and clears FUpdateZoom, so the outer one does not repaint it a
// second time.
void TCustomInfoPanel::Print() {
  if (!FCanvas || FCanvasRect.Width() <= 0) return;
  if (OnBeforePrint) OnBeforePrint(this);
  const int bw = std::max(0, FCanvasRect.Width());
  const int bh = std::max(0, FCanvasRect.Height());
  if (FTmpBitMap->Width() != bw || FTmpBitMap->Height() != bh) FTmpBitMap->SetSize(bw, bh);
  TCanvas* c = FTmpBitMap->Canvas();
  c->Brush()->SetColor(FParent ? FParent->Canvas()->Brush()->Color() : FCanvas->Brush()->Color());
  c->Brush()->SetStyle(bsSolid);
  c->Pen()->SetStyle(psSolid);
  c->FillRect(TRect(0, 0, bw, bh));
  PiirraOtsikko();
  PiirraRunko();
  if (OnAfterPrint) OnAfterPrint(this);
  if (FParent && FUpdateZoom) FParent->PaintZoom();
  FUpdateZoom = false;
}

void TCustomInfoPanel::PiirraOtsikko() {
  const int w = OtsikkoLeveys();
  if (w < 20) return;
  TCanvas* c = FTmpBitMap->Canvas();
  c->Font()->SetName(FonttiNimi());
  c->Font()->SetSize(ScaleByDpi90(8));
  c->Font()->SetColor(clBlack);
  c->Font()->SetStyle(TFontStyles{fsBold, fsUnderline});
  // A title that had to be shortened no longer equals FCaption and is drawn from the left instead
  // of centred. The vertical offset is subtracted so that the title scrolls with the rows.
  const QString teksti = EllipsisText(c, FCaption, w, true, 1);
  PiirraRajattuTeksti(c, TRect(0, -3 - FVerHissiPlus, w + 1, FRowHeight - FVerHissiPlus),
                      teksti == FCaption ? taCenter : taLeftJustify, teksti);
}

void TCustomInfoPanel::PiirraRunko() {
  TCanvas* c = FTmpBitMap->Canvas();
  const TRect kohde(0, 0, FCanvasRect.Width(), FCanvasRect.Height());
  FActiveColLeft = 0;
  FActiveColRight = 0;
  int korjaus = -5;
  // The handler draws on top of the cleared background and title, so these are copied to the
  // canvas first. The extent fields are not updated on this path.
  if (OnPaintPanel) {
    FCanvas->CopyRect(kohde, c, kohde);
    OnPaintPanel(this);
    return;
  }
  FPiirtoWidth = 0;
  FPiirtoHeight = 0;
  c->Font()->SetStyle(TFontStyles{});
  c->Font()->SetSize(ScaleByDpi90(8));
  c->Font()->SetName(FonttiNimi());
  // Set before GetPrintRowCount, which subtracts it from the height.
  FTopRow = FCaption.isEmpty() ? FTopMargin : FTopMargin + FRowHeight + ScaleByDpi130(4);
  const int y0 = FTopRow - FVerHissiPlus;
  int x = FLeftMargin - FHorHissiPlus;
  const int n = GetPrintRowCount();
  const TColor alue = AlueenVari();
  for (int i = 0; i < ColCount(); ++i) {
    int y = y0;
    const TColor sarakeVari = GetRaitaVari(i);
    c->Brush()->SetColor(alue);
    // Width without span cells, used to step to the next column. The full width measured after the
    // column goes only into the total extent.
    const int w = SarakeLeveys(c, i, n, false);
    // The highlighted grid column is one to the right of FActiveCol, so column 0 is never framed.
    // The frame takes its lower edge from the columns already drawn, and is drawn before the texts
    // so that they stay on top.
    if (ColCount() > 1 && FActiveCol >= 0 && i == FActiveCol + 1) {
      const TColor kyna = c->Pen()->Color();
      c->Brush()->SetColor(ColorToRGB(clWindow));
      c->Pen()->SetColor(SkaalaaVari(ColorToRGB(clWindow), 80));
      c->RoundRect(x - FColMargin / 2, y0 - 2, x + w - FColMargin / 2, FPiirtoHeight + 2, 5, 5);
      c->Pen()->SetColor(kyna);
      FActiveColLeft = x - 10;
      FActiveColRight = x + w - 4;
      korjaus = 2;
    }
    c->Font()->SetColor(sarakeVari);
    for (int j = 0; j < n; ++j) {
      const int r = RiviRivilla(j, n);
      if (r >= 0) {
        c->Font()->SetColor(CellColor(r, i, sarakeVari));
        if ((FRowHeader && j == 0) || (FColHeader && i == 0)) {
          c->Font()->SetStyle(TFontStyles{fsBold});
          c->Font()->SetSize(ScaleByDpi90(7));
          c->TextOut(x, y + 2, GetText(r, i));
        } else {
          c->Font()->SetStyle(TFontStyles{});
          c->TextOut(x, y, GetText(r, i));
        }
        c->Font()->SetSize(ScaleByDpi90(8));
        c->Font()->SetStyle(TFontStyles{});
        c->Font()->SetColor(sarakeVari);
      }
      y += FRowHeight;
    }
    const int wf = SarakeLeveys(c, i, n, true);
    FPiirtoWidth = std::max(FPiirtoWidth, x + wf);
    FPiirtoHeight = std::max(FPiirtoHeight, y);
    x += w;
  }
  // Adds the scroll offset back, so the extent does not depend on the scroll position. With
  // FTopRow 20, ten rows of 16 and an offset of 30, y ends at 150, and 150 + 30 gives 180 again.
  FPiirtoHeight += FVerHissiPlus - 2 * FTopMargin;
  FPiirtoWidth += FHorHissiPlus + korjaus - 2 * FLeftMargin;
  c->Font()->SetColor(clBlack);
  c->Brush()->SetColor(alue);
  ScrollToRaitaCol();
  FCanvas->CopyRect(kohde, c, kohde);
}

// Brings the highlighted column into view, unless automatic scrolling is off. With a page of 200,
// offset 0 and a column from 250 to 310, the target is 310 - 200 = 110. At offset 150 with edges
// -20 and 60 it is 150 - 20 = 130. A target of -1 leaves the bar alone.
void TCustomInfoPanel::ScrollToRaitaCol() {
  if (FActiveCol < 0 || !FParent || !FParent->HorizScrollbar() || !FParent->AutoScroll()) return;
  TQuorScrollBar* hissi = FParent->HorHissi();
  if (!hissi) return;
  int kohde = -1;
  if (FActiveCol == 0 || hissi->Position() + FActiveColRight < hissi->PageSize())
    kohde = 0;
  else if (FActiveColLeft < 0)
    kohde = FHorHissiPlus + FActiveColLeft;
  else if (FActiveColLeft > 0 && FActiveColRight > hissi->PageSize())
    kohde = FHorHissiPlus + FActiveColRight - hissi->PageSize();
  if (kohde >= 0 && kohde != hissi->Position()) hissi->SetPosition(kohde);
}

// ===========================================================================
// TSimpleInfoList
// ===========================================================================

TSimpleInfoList::TSimpleInfoList()
    : FOliot(std::make_unique<TSafeTList>()), FItems(std::make_unique<TSafeTList>()) {}

// The list owns its items, but not the objects they refer to.
TSimpleInfoList::~TSimpleInfoList() {
  for (int i = 0; i < FItems->Count(); ++i) delete static_cast<TSimpleInfoItem*>(FItems->Items(i));
}

TSimpleInfoItem* TSimpleInfoList::Item(int Index) const {
  return Index >= 0 && Index < Count() ? static_cast<TSimpleInfoItem*>(FItems->Items(Index)) : nullptr;
}

// Both lists get their entry at the same index, which Add relies on when it looks up an object.
// Adding B to A, B, B, C returns 3, after the equal texts.
int TSimpleInfoList::Lisaa(TVakriBaseClass* Olio, const QString& Text, double Arvo) {
  // Before the first greater text (ordinal), so equal texts keep their order.
  int lo = 0, hi = Count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (QString::compare(Item(mid)->Text, Text, Qt::CaseSensitive) > 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  auto* item = new TSimpleInfoItem{Olio, Text, Arvo};
  FItems->Insert(lo, item);
  FOliot->Insert(lo, Olio);
  return lo;
}

// The object is the key: if it is already listed, its amount grows and the text of the first call
// stays.
void TSimpleInfoList::Add(TVakriBaseClass* Olio, const QString& Text, double Arvo) {
  const int i = FOliot->IndexOf(Olio);
  if (i >= 0)
    Item(i)->Plussaa(Arvo);
  else
    Lisaa(Olio, Text, Arvo);
}

// Here the text is the key, compared case-sensitively. An item that belongs to an object also
// receives the amount if its text is equal and comes first.
void TSimpleInfoList::Add(const QString& Text, double Arvo) {
  // The items are in text order: the first of equal texts is the lower bound.
  int lo = 0, hi = Count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (QString::compare(Item(mid)->Text, Text, Qt::CaseSensitive) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < Count() && Item(lo)->Text == Text) {
    Item(lo)->Plussaa(Arvo);
    return;
  }
  Lisaa(nullptr, Text, Arvo);
}

double TSimpleInfoList::Arvo(int Index) const {
  const TSimpleInfoItem* i = Item(Index);
  return i ? i->Arvo : 0;
}

QString TSimpleInfoList::Text(int Index) const {
  const TSimpleInfoItem* i = Item(Index);
  return i ? i->Text : QString();
}
