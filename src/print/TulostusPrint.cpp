/*
 * Draws laid-out pages on a device, for the screen, paper or PDF, and runs the print job.
 * PrintToPrinter calls PrintPage for each sheet, which places one or more pages on it; a page is
 * drawn slice by slice, a slice in two passes over its cells with pictures and frames between
 * them. For each cell LaskeRectit sets the rectangles and PrepareText the wrapped lines, and the
 * drawing methods and paint events read both from fields, so they work only while that cell is
 * current. Lengths come in the model's units and are scaled last, edge by edge.
 */
#include "print/TulostusPrint.h"

#include <QStringLiteral>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusSkaalaa.h"


namespace {

// The product is taken in 64 bits, so large pixel counts do not overflow, and the quotient is cut
// towards zero: 333 at 75 percent gives 249. A zero divisor gives 0.
int TulostusPrintMulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  return static_cast<int>(static_cast<int64_t>(a) * b / c);
}

// Rectangles that do not meet give one whose right is left of its left, or whose bottom is above
// its top; DefaultTausta tests for that before it paints.
TRect TulostusPrintIntersect(const TRect& a, const TRect& b) {
  return TRect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
               std::min(a.Bottom, b.Bottom));
}

}  // namespace

TTulostaja::TTulostaja() : FPages(std::make_unique<TSafeTList>()) {
  FPages->SetOnSortCompare(TulostusSivuOrder);
}

TTulostaja::~TTulostaja() {
  TTulostaja::Clear();
}

// With FNoClear set nothing is dropped, not even the kept line breaks. Otherwise the current
// pointers go with the pages they point into, and the chains are marked undone so that the next
// PrintPage numbers them afresh.
void TTulostaja::Clear() {
  if (FNoClear) return;
  VapautaTulostusSivut(FPages.get());
  FRivitykset.Clear();
  FKetjutValmiit = false;
  FCurrentPage = nullptr;
  FCurrentGrid = nullptr;
  FCurrentCell = nullptr;
}

void TTulostaja::SaveToFile(QString&, bool) {
  throw Exception(QStringLiteral("TTulostaja.SaveToFile is not implemented!"));
}

void TTulostaja::SaveToStream(TStream*) {
  throw Exception(QStringLiteral("TTulostaja.SaveToStream is not implemented!"));
}

// Without a printer of its own it falls back to the measuring one. The saved orientation is set
// again at each fetch, since the device may have been turned meanwhile. Can return null, which
// TulostusPrintDevice turns into an exception.
TVirtualPrinter* TTulostaja::GetVPrinter() {
  TVirtualPrinter* vp = FVPrinter ? FVPrinter : MittaavaTulostin();
  if (vp && FOrientationSaved && vp->Orientation() != FOrientation) vp->SetOrientation(FOrientation);
  return vp;
}

namespace {
TVirtualPrinter* TulostusPrintDevice(TTulostaja* t) {
  TVirtualPrinter* vp = t->GetVPrinter();
  if (!vp) throw TTulostusVirhe(QStringLiteral("TTulostaja - no printer device"));
  return vp;
}
}  // namespace

// --- scaling

int TTulostaja::ConvertPrt(const TVirtualPrinter* vp, int prtPix) const {
  // Device pixels become screen pixels or stay as they are; the remaining modes go back to the
  // model's units. No zoom is applied here.
  switch (FTulostusMode) {
    case tmScreen:
      return vp->ConvertPrtPix2ScrPix(prtPix);
    case tmPrinter:
    case tmPdf:
      return prtPix;
    default:
      return vp->ConvertPrtPix2mm(prtPix);
  }
}

inline int TTulostaja::ScalePixOn(const TVirtualPrinter* vp, int mm) const {
  int pix;
  switch (FTulostusMode) {
    case tmScreen:
      pix = vp->Convertmm2ScrPix(mm);
      break;
    case tmPrinter:
    case tmPdf:
      pix = vp->Convertmm2PrtPix(mm);
      break;
    default:
      return mm;
  }
  // Every cell edge comes here: at full size there is nothing to scale.
  return FTotalZoom == 100 ? pix : TulostusPrintMulDiv(pix, FTotalZoom, 100);
}

int TTulostaja::ScalePix(int mm) {
  // Other modes keep the model's units and need no device.
  if (FTulostusMode != tmScreen && FTulostusMode != tmPrinter && FTulostusMode != tmPdf) return mm;
  return ScalePixOn(TulostusPrintDevice(this), mm);
}

// For lengths measured on the printer, such as text widths. Zooms first by FZoom and then by the
// ratio of the two zooms, cutting at both steps: 1000 with a zoom of 75 and a total of 37 gives
// 750, then 370.
inline int TTulostaja::ScalePrtPixOn(const TVirtualPrinter* vp, int prtPix) const {
  const int c = ConvertPrt(vp, prtPix);
  // Both steps are exact at full size.
  if (FZoom == 0 || (FZoom == 100 && FTotalZoom == 100)) return c;
  return TulostusPrintMulDiv(TulostusPrintMulDiv(c, FZoom, 100), FTotalZoom, FZoom);
}

int TTulostaja::ScalePrtPix(int prtPix) { return ScalePrtPixOn(TulostusPrintDevice(this), prtPix); }

int TTulostaja::ScalePrtPixThumb(int prtPix) {
  return TulostusPrintMulDiv(ConvertPrt(TulostusPrintDevice(this), prtPix), FTotalZoom, 100);
}

void TTulostaja::ScaleThumbRect(TRect& rect) const {
  rect.Left += FThumbPlusX;
  rect.Right += FThumbPlusX;
  rect.Top += FThumbPlusY;
  rect.Bottom += FThumbPlusY;
}

// Must run after a change of zoom or of pages per sheet; PrintPage does so. The larger count
// decides, so that pages fit both ways: zoom 100 with 2 by 3 pages gives 33.
void TTulostaja::TotalZoomLaske() {
  if (FThumbXCount <= 0) FThumbXCount = 1;
  if (FThumbYCount <= 0) FThumbYCount = 1;
  FTotalZoom = FThumbScale ? FZoom / std::max(FThumbXCount, FThumbYCount) : FZoom;
}

// --- counts and sizes

int TTulostaja::MaxJatkoSivut() const {
  // The length of the longest run of continuation pages behind any one page, 0 when no page is too
  // wide.
  int n = 0;
  for (int i = 0; i < FPages->Count(); ++i) {
    int k = 0;
    for (TTulostusSivu* j = PageItem(i)->JatkoSivu; j; j = j->JatkoSivu) ++k;
    n = std::max(n, k);
  }
  return n;
}

int TTulostaja::PageCount() {
  // Also called before anything is drawn, so the counts are put right here to avoid dividing by
  // zero.
  if (FThumbXCount <= 0) FThumbXCount = 1;
  if (FThumbYCount <= 0) FThumbYCount = 1;
  int main = 0;
  for (int i = 0; i < FPages->Count(); ++i)
    if (FTulostusMode != tmScreen || !PageItem(i)->IsJatkoSivu()) ++main;
  // Rounds up, so a part-filled sheet counts: seven pages with four to a sheet make (7 + 3) / 4 =
  // 2.
  const int per = FThumbXCount * FThumbYCount;
  return (main + per - 1) / per;
}

// Unlike PageCount it counts continuation pages in every mode, because on paper each takes a place
// on a sheet.
int TTulostaja::ThumbSivuLkm() {
  int per = FThumbXCount * FThumbYCount;
  if (per <= 0) per = 1;
  return (FPages->Count() + per - 1) / per;
}

int TTulostaja::PageWidth() {
  TVirtualPrinter* vp = TulostusPrintDevice(this);
  const int w = vp->PageWidth();
  if (FTulostusMode == tmScreen) {
    const int n = FDrawing ? FDrawJatkoSivut : MaxJatkoSivut();
    // Neighbouring pages overlap by 300 units on the screen. With a page of 5000 pixels, an
    // overlap of 100 and two continuation pages the width is 3 * 4900 = 14700.
    if (n >= 1) return (n + 1) * (w - vp->Convertmm2PrtPix(300));
  }
  return w;
}

int TTulostaja::PageHeight() { return TulostusPrintDevice(this)->PageHeight(); }

int TTulostaja::PageWidthWithZoom() { return static_cast<int>(Round(FZoom / 100.0 * PageWidth())); }
int TTulostaja::PageHeightWithZoom() { return static_cast<int>(Round(FZoom / 100.0 * PageHeight())); }

// Turns a preview page number into a position in the page list, both counted from 1. With a page,
// its continuation and a second page, preview page 2 gives 3. Gives 0 when there is no such page.
int TTulostaja::PreviewPagePosition(int previewPage) {
  if (FTulostusMode != tmScreen) return 0;
  int n = 0;
  for (int i = 0; i < FPages->Count(); ++i) {
    if (PageItem(i)->IsJatkoSivu()) continue;
    if (++n == previewPage) return i + 1;
  }
  return 0;
}

int TTulostaja::PreviewSubPagesCount(int page) {
  if (FTulostusMode != tmScreen || page <= 0 || page >= FPages->Count()) return 0;
  int k = 0;
  for (TTulostusSivu* j = PageItem(page - 1)->JatkoSivu; j; j = j->JatkoSivu) ++k;
  return k;
}

// Chains are found walking backward: a chain's pages follow its first
// printout (chain index 0) with rising chain indexes; pages after no such
// printout keep their own numbers. A chain never reaches over into another
// print job: each job is a stack of paper of its own, and a job without
// chained parts would otherwise be numbered into the next job's chain.
void TTulostaja::PrepareKetjut() {
  FKetjutValmiit = true;
  std::vector<TTulostusSivu*> l;
  // The pages of a chain share one list object, which lives as long as some page holds it.
  const auto close = [&] {
    auto chain = std::make_shared<TSafeTList>();
    chain->SetCapacity(static_cast<int>(l.size()));
    for (TTulostusSivu* s : l) chain->Add(s);
    // Walked backward: the last page came first.
    const int n = static_cast<int>(l.size());
    for (int i = 0; i < n; ++i) l[static_cast<size_t>(i)]->AddKetjuSivut(chain, n - i);
    l.clear();
  };
  // Clears the numbers of an earlier run first, since pages outside a chain are not touched below.
  for (int i = 0; i < FPages->Count(); ++i) PageItem(i)->AddKetjuSivut(nullptr, 0);
  int a = -1;
  for (int i = FPages->Count() - 1; i >= 0; --i) {
    TTulostusSivu* s = PageItem(i);
    // The first page of a job ends what was gathered of it.
    const bool alku = i == 0 || PageItem(i - 1)->TulostusTyoIdx != s->TulostusTyoIdx;
    if (s->KetjuIdx > 0) {
      // The page just after this one had index 0 and so began a printout of its own, which is
      // complete. Indexes 0, 1, 0, 1 in one job give two chains, numbered 1, 2 and 1, 2.
      if (a == 0) close();
      l.push_back(s);
    } else if (!l.empty()) {
      // Pages of index 0 join only when chained parts follow them. With 0, 0, 1, 0 the first three
      // become one chain and the last page stays outside.
      l.push_back(s);
      if (alku) close();
    }
    a = s->KetjuIdx;
    if (alku) {
      l.clear();  // a job's parts after no printout of index 0: no chain
      a = -1;
    }
  }
}

void TTulostaja::MarkPrintJobs() {
  if (FTulostusMode == tmPdf || FThumbXCount * FThumbYCount > 1) return;
  int a = -1;
  for (int i = FPages->Count() - 1; i >= 0; --i) {
    TTulostusSivu* s = PageItem(i);
    // Walking backward, a holds the index of the page after this one, so a document ends where the
    // index falls. For 0, 1, 1, 0 that is at the third page and at the last.
    s->SendEndDoc = s->KetjuIdx > a;
    a = s->KetjuIdx;
  }
}

// --- drawing

void TTulostaja::PrintPage(int pageNum) {
  TVirtualPrinter* vp = TulostusPrintDevice(this);
  if (FTulostusMode == tmScreen) {
    const int pos = PreviewPagePosition(pageNum);
    // A number that matches no preview page shows the first page instead.
    pageNum = pos > 0 ? pos : 1;
  }
  TotalZoomLaske();
  // The paper is painted before the test for an empty list, so a preview without pages still shows
  // a blank sheet.
  if (FTulostusMode == tmScreen) {
    const int w = TulostusPrintMulDiv(vp->ConvertPrtPix2ScrPix(PageWidth()), FZoom, 100);
    const int h = TulostusPrintMulDiv(vp->ConvertPrtPix2ScrPix(PageHeight()), FZoom, 100);
    vp->SetBackColor(FColor);
    vp->SetSolidBrush();
    vp->FillRect(TRect(0, 0, w, h));
  }
  if (FPages->Count() == 0) return;
  if (!FKetjutValmiit) PrepareKetjut();
  // The page list does not change while a sheet is drawn. Only the screen
  // shows continuation pages side by side: counting them walks every page,
  // which for each page of a long printout would make the whole quadratic.
  FDrawJatkoSivut = FTulostusMode == tmScreen ? MaxJatkoSivut() : 0;
  FDrawPageWidth = PageWidth();
  FDrawing = true;
  // Clears the flag even when drawing throws; otherwise PageWidth would go on using the count kept
  // for this sheet.
  struct DrawingGuard {
    bool& flag;
    ~DrawingGuard() { flag = false; }
  } guard{FDrawing};
  int cw = vp->PageWidth() / FThumbXCount;
  int ch = vp->PageHeight() / FThumbYCount;
  if (FTulostusMode == tmScreen) {
    cw = TulostusPrintMulDiv(vp->ConvertPrtPix2ScrPix(cw), FZoom, 100);
    ch = TulostusPrintMulDiv(vp->ConvertPrtPix2ScrPix(ch), FZoom, 100);
  }
  for (int i = 0; i < FThumbYCount; ++i) {
    for (int j = 0; j < FThumbXCount; ++j) {
      FThumbPlusX = cw * j;
      FThumbPlusY = ch * i;
      // Pages fill a sheet row by row. Sheet 2 with 2 by 2 pages begins at index 4, and its lower
      // left place holds index 6. Places past the last page stay empty.
      const int64_t idx = static_cast<int64_t>(pageNum - 1) * FThumbXCount * FThumbYCount + i * FThumbXCount + j;
      if (idx >= 0 && idx < FPages->Count()) PrintSivu(PageItem(static_cast<int>(idx)));
    }
  }
  // Back to zero, so that rectangles scaled outside this loop are not moved to the last place on
  // the sheet.
  FThumbPlusX = 0;
  FThumbPlusY = 0;
  if (FTulostusMode == tmScreen) {
    const int n = MaxJatkoSivut();
    if (n > 0) {
      const int h = TulostusPrintMulDiv(vp->ConvertPrtPix2ScrPix(PageHeight()), FZoom, 100);
      const int s = TulostusPrintMulDiv(vp->Convertmm2ScrPix(300), FZoom, 100);
      const int pw = TulostusPrintMulDiv(vp->ConvertPrtPix2ScrPix(vp->PageWidth()), FZoom, 100);
      for (int k = 1; k <= n + 1; ++k) {
        // Each frame starts one page width less the overlap after the last: with a width of 800
        // and an overlap of 30 they start at -30, 740 and 1510.
        const int x = (k - 1) * pw - k * s;
        vp->PaintPaperFrame(TRect(x, 0, x + pw, h));
      }
    }
  }
}

void TTulostaja::PrintSivu(TTulostusSivu* sivu) {
  // Stays set after the page is drawn: PrintToPrinter reads SendEndDoc from it to decide how to go
  // on.
  FCurrentPage = sivu;
  for (int i = 0; i < sivu->Grids()->Count(); ++i) PrintSlice(sivu, sivu->GridItem(i));
}

void TTulostaja::PrintSlice(TTulostusSivu*, TSivutusGrid* slice) {
  FCurrentGrid = slice;
  if (OnPaintGrid) OnPaintGrid(this);
  const bool empty = slice->Empty();
  // A slice without cells is still drawn when its grid has pictures.
  if (empty && (!slice->Grid || slice->Grid->Images()->Count() == 0)) return;
  FLnSpc = slice->Grid->LineSpacing();
  // Backgrounds of all cells go first, then pictures and frames, then borders and text. In one
  // pass a cell's background could cover the text of its neighbour or a picture.
  if (!empty) CellPass(slice, true);
  PaintImagesAndFrames(slice);
  if (!empty) CellPass(slice, false);
}

void TTulostaja::CellPass(TSivutusGrid* slice, bool first) {
  TTulostusGrid* g = slice->Grid;
  TSafeTList* cells = g->Cells();
  int start = g->FindCellIndex(slice->AlkuRow, -1, 0);
  // The index found must be the item of the slice's first row itself; if not, the list is searched
  // from its start. Without that row the slice draws nothing.
  if (start < 0 || cells->Items(start) != g->RowItem(slice->AlkuRow)) {
    start = -1;
    for (int i = 0; i < cells->Count(); ++i) {
      TCustomTulostusCell* c = g->CellItem(i);
      if (!c->IsCell() && c->RowNumber() == slice->AlkuRow) {
        start = i;
        break;
      }
    }
    if (start < 0) return;
  }
  TVirtualPrinter* vp = TulostusPrintDevice(this);
  // The slice's area is the same for every cell.
  TSoluKierros k;
  k.Vp = vp;
  TRect& p = k.Tulostus;
  p.Top = ScalePixOn(vp, slice->Top);
  p.Bottom = ScalePixOn(vp, slice->Top + slice->Height);
  // On a continuation page the slice's own left edge lies off the page, so the clip begins at the
  // page edge.
  p.Left = FCurrentPage->XOffset <= 0 ? ScalePixOn(vp, slice->Left) : 0;
  p.Right = ScalePixOn(vp, slice->Left + slice->Width);
  const int pageRight = TulostusPrintMulDiv(ConvertPrt(vp, FDrawing ? FDrawPageWidth : PageWidth()), FTotalZoom, 100);
  // The clip never passes the page's right edge, and on the screen it reaches that edge even when
  // the slice is narrower.
  if (FTulostusMode == tmScreen || pageRight < p.Right) p.Right = pageRight;
  k.TulostusSiirretty = p;
  ScaleThumbRect(k.TulostusSiirretty);
  // Text is needed in the first pass only by the events that draw there.
  const bool prepareFirst = OnPaintCell || OnPaintCellTausta;
  // A first row carried over from the page before starts above the slice, and the clip hides what
  // was already shown. With a top of 1000 and an offset of 400 the row begins at 600.
  int y = slice->Top - slice->AlkuSoluYOffset;
  TTulostusRow* prevRow = nullptr;
  // A transparent cell without a picture has no background to paint.
  bool skipped = false;
  for (int i = start; i < cells->Count(); ++i) {
    TCustomTulostusCell* c = g->CellItem(i);
    if (!c->IsCell()) {
      auto* row = static_cast<TTulostusRow*>(c);
      if (row->Number() > slice->LoppuRow) break;
      // The height is added only when the next row comes, so that a row's cells all see the row's
      // own top.
      if (prevRow) y += prevRow->Height();
      prevRow = row;
      continue;
    }
    auto* cell = static_cast<TTulostusCell*>(c);
    FCurrentCell = cell;
    if (first && !prepareFirst && cell->Transparent() && !cell->Image()) {
      skipped = true;
      continue;
    }
    LaskeRectit(k, cell, cell->Col()->Left() + slice->SarakePlusX, y);
    // Cells beside the slice (the other columns of a wide grid) draw
    // nothing: their text is not laid out.
    if (!FSoluVisible) continue;
    if (!first || prepareFirst) PrepareText(vp, cell);
    // This event takes over the whole cell. It is called in the first pass only, and the second
    // pass leaves the cell alone.
    if (OnPaintCell) {
      if (first) OnPaintCell(this);
      continue;
    }
    vp->SetSolidBrush();
    if (first) {
      if (OnPaintCellTausta)
        OnPaintCellTausta(this);
      else
        DefaultTausta(vp);
    } else {
      if (OnPaintCellKehys)
        OnPaintCellKehys(this);
      else
        DefaultKehys(vp);
      vp->SetClearBrush();
      if (OnPaintCellText)
        OnPaintCellText(this);
      else
        DefaultText(vp);
    }
  }
  // The brush is left as the backgrounds would have left it.
  if (skipped) vp->SetSolidBrush();
}

// Sets the rectangles for one cell. Top and bottom are kept in k while position and height stay
// the same, so the cells of a row scale them just once. When the cell is out of sight it stops
// early, and the text fields still hold the values of an earlier cell.
void TTulostaja::LaskeRectit(TSoluKierros& k, TTulostusCell* cell, int x, int y) {
  const TVirtualPrinter* vp = k.Vp;
  const int x0 = x - FCurrentPage->XOffset;
  const int wText = cell->WidthColspanText();
  const int h = cell->Height();
  // Scaled one edge at a time: scaling rounds, a sum of scaled parts may
  // miss the scaled sum by a pixel.
  if (!k.Rivi || k.RiviY != y || k.RiviH != h) {
    k.Rivi = true;
    k.RiviY = y;
    k.RiviH = h;
    k.Yla = ScalePixOn(vp, y);
    k.Ala = ScalePixOn(vp, y + h);
    k.Teksti = false;
  }
  // In this mode the box covers the cell's own columns while the text may run over more, so the
  // two use different widths.
  FSoluRect = TRect(ScalePixOn(vp, x0), k.Yla, ScalePixOn(vp, x0 + (FSelkarMode ? cell->WidthColspanSolu() : wText)),
                    k.Ala);
  const TRect& p = k.Tulostus;
  FTulostusRect = p;
  // Edges that just touch count as visible, so a border lying on the clip's edge is not lost.
  FSoluVisible = !(FSoluRect.Bottom < p.Top || FSoluRect.Top > p.Bottom || FSoluRect.Right < p.Left ||
                   FSoluRect.Left > p.Right);
  if (!FSoluVisible) return;
  const int hm = cell->HorizMargin();
  const int vm = cell->VertMargin();
  FSoluLeveys = wText;
  FSoluKorkeus = h;
  FSoluHMarg = hm;
  FSoluVMarg = vm;
  // Outside this mode both sides keep the margin. Inside it only the side the text starts from
  // does, which leaves text that runs over neighbouring cells all the room there is.
  if (!FSelkarMode) {
    FTekstiRect.Left = ScalePixOn(vp, x0 + hm);
    FTekstiRect.Right = ScalePixOn(vp, x0 + wText - hm);
  } else if (cell->HorizAlign() == haRight) {
    FTekstiRect.Left = ScalePixOn(vp, x0);
    FTekstiRect.Right = ScalePixOn(vp, x0 + wText - hm);
  } else {
    FTekstiRect.Left = ScalePixOn(vp, x0 + hm);
    FTekstiRect.Right = ScalePixOn(vp, x0 + wText);
  }
  if (!k.Teksti || k.TekstiVm != vm) {
    k.Teksti = true;
    k.TekstiVm = vm;
    k.TekstiYla = ScalePixOn(vp, y + vm) - (FTulostusMode == tmScreen ? 1 : 0);
    k.TekstiAla = ScalePixOn(vp, y + h - vm);
  }
  FTekstiRect.Top = k.TekstiYla;
  FTekstiRect.Bottom = k.TekstiAla;
  // Cut before the shift to the page's place on the sheet, because p is unshifted too; both
  // results are moved afterwards.
  FTekstiTulostusRect = TulostusPrintIntersect(FTekstiRect, p);
  if (FTulostusMode != tmArchive) ScaleThumbRect(FSoluRect);
  FTulostusRect = k.TulostusSiirretty;
  ScaleThumbRect(FTekstiRect);
  ScaleThumbRect(FTekstiTulostusRect);
}

// Wraps the cell's text at full size in printer pixels, whatever the zoom, so lines break at the
// same words on screen and paper. The font for measuring must be set before, and the zoomed one
// for drawing after, the last measurement.
void TTulostaja::PrepareText(TVirtualPrinter* vp, TTulostusCell* cell) {
  // Vertical text runs along the cell's height, so height and vertical margins bound its lines.
  const int avail = cell->Vertical() ? FSoluKorkeus - 2 * FSoluVMarg : FSoluLeveys - 2 * FSoluHMarg;
  const int wt = vp->Convertmm2PrtPix(avail);
  vp->SetVirtualFont(cell->Font());
  FTekstiRivit.clear();
  FTekstiLeveydet.clear();
  QString text = cell->Text();
  // The numbers go in before wrapping, since they change the width. The kept lines are then found
  // by the finished text, so pages with different numbers do not mix.
  if (FCurrentPage && text.contains(QLatin1Char('#')) && text.contains(QStringLiteral("###"))) {
    text.replace(QStringLiteral("###PageNum###"), QString::number(FCurrentPage->KetjuSivuNro()));
    text.replace(QStringLiteral("###PageCount###"), QString::number(FCurrentPage->KetjuSivuLkm()));
  }
  const TVirtualFont* font = cell->Font();
  TRivitys* muisti = nullptr;
  bool muistissa = false;
  // What fits whole is one line (as word wrapping finds it first); a
  // printer that keeps its widths measures it again for next to nothing,
  // and a list of unique names would only fill the kept lines.
  if (vp->MuistaaLeveydet() && !text.isEmpty())
    muistissa = RivitaKokonaan(vp, text, 0, text.size(), wt, FTekstiRivit, &FTekstiLeveydet);
  if (!text.isEmpty() && !muistissa) {
    // Emptied before Get, never after it, because muisti points into the store.
    if (FRivitykset.size() >= 4096) FRivitykset.Clear();
    muisti = &FRivitykset.Get(text);
    // An entry is found by text alone, so the rest that decides the breaks is compared here. When
    // one of them differs, the text is wrapped again and the entry overwritten.
    muistissa = muisti->Laite == vp->Sarja() && muisti->Resoluutio == vp->PaperResolution() && muisti->Leveys == wt &&
                muisti->FonttiKoko == font->Size() && muisti->FonttiTyyli == font->Style() &&
                muisti->FonttiNimi == font->Name();
    if (muistissa && muisti->Kokonainen) {
      FTekstiRivit.push_back(text);
      FTekstiLeveydet.push_back(muisti->KokoLeveys);
    } else if (muistissa) {
      FTekstiRivit = muisti->Rivit;
      FTekstiLeveydet = muisti->Leveydet;
    }
  }
  if (!muistissa) RivitaSanat(vp, text, 0, text.size(), wt, true, FTekstiRivit, &FTekstiLeveydet);
  if (muisti && !muistissa) {
    muisti->Laite = vp->Sarja();
    muisti->Resoluutio = vp->PaperResolution();
    muisti->Leveys = wt;
    muisti->FonttiNimi = font->Name();
    muisti->FonttiKoko = font->Size();
    muisti->FonttiTyyli = font->Style();
    // A text that fits on one line is not stored a second time; its width is enough.
    muisti->Kokonainen = FTekstiRivit.size() == 1 && FTekstiRivit.front() == text;
    if (muisti->Kokonainen) {
      muisti->KokoLeveys = FTekstiLeveydet.front();
      muisti->Rivit.clear();
      muisti->Leveydet.clear();
    } else {
      muisti->Rivit = FTekstiRivit;
      muisti->Leveydet = FTekstiLeveydet;
    }
  }
  // Line spacing is a percentage: a text height of 40 at 120 gives 48 printer pixels.
  FRiviKork = static_cast<int>(Round(vp->TextHeight() * static_cast<double>(FLnSpc) / 100.0));
  if (cell->Pisteviiva() > 0)
    FPistePit = vp->TextWidth(QStringLiteral(".") + QString(cell->Pisteviiva() - 1, QLatin1Char(' ')));
  vp->UseFont(cell->Font(), TulostusPrintMulDiv(cell->Font()->Size(), FTotalZoom, 100));
}

void TTulostaja::PaintImagesAndFrames(TSivutusGrid* slice) {
  TVirtualPrinter* vp = TulostusPrintDevice(this);
  TTulostusGrid* g = slice->Grid;
  // Pictures and frame lines follow the cells on continuation pages.
  const int xOff = FCurrentPage ? FCurrentPage->XOffset : 0;
  for (int i = 0; i < g->Images()->Count(); ++i) {
    TTulostusImage* img = g->ImageItem(i);
    img->PrepareImage(vp);
    int w = img->Width;
    int h = img->Height;
    // Fits the picture into its box by width, then by height if it is too tall. In a box of 4000
    // by 3000 a ratio of 2 gives 4000 by 2000, and a ratio of 1 gives 3000 by 3000.
    if (img->PreserveAspectRatio) {
      const double ratio = img->AspectRatio();
      if (ratio > 0) {
        h = static_cast<int>(Trunc(w / ratio));
        if (h > img->Height) {
          h = img->Height;
          w = static_cast<int>(Trunc(ratio * h));
        }
      }
    }
    const int l = g->Left() + img->Left - xOff;
    const int t = g->Top() + img->Top;
    TRect r(ScalePixOn(vp, l), ScalePixOn(vp, t), ScalePixOn(vp, l + w), ScalePixOn(vp, t + h));
    ScaleThumbRect(r);
    if (FTulostusMode != tmArchive) img->Paint(this, r);
  }
  const auto frame = [&](int left, int top, int right, int bottom, uint8_t bits) {
    TRect r(ScalePixOn(vp, left - xOff), ScalePixOn(vp, top), ScalePixOn(vp, right - xOff), ScalePixOn(vp, bottom));
    ScaleThumbRect(r);
    FrameLines(vp, r.Left, r.Top, r.Right, r.Bottom, bits);
  };
  // The frame follows the slice, not the grid, so a grid that runs over several pages is framed on
  // each.
  frame(slice->Left, slice->Top, slice->Left + slice->Width, slice->Top + slice->Height, g->BorderBits());
  for (int c = 0; c < g->ColCount(); ++c) {
    TTulostusCol* col = g->Column(c);
    if (col->BorderBits() == 0) continue;
    const int left = col->Left() + slice->SarakePlusX;
    frame(left, slice->Top, left + col->Width(), slice->Top + slice->Height, col->BorderBits());
  }
}

void TTulostaja::FrameLines(TVirtualPrinter* vp, int left, int top, int right, int bottom, uint8_t bits) {
  if (bits == 0) return;
  const int savedWidth = vp->PenWidth();
  vp->SetPenColor(0);
  int lw = FCurrentGrid && FCurrentGrid->Grid ? FCurrentGrid->Grid->LineWidth() : 0;
  if (lw <= 0)
    lw = 1;
  else if (FTulostusMode == tmPrinter || FTulostusMode == tmPdf)
    lw = vp->ConvertScrPix2PrtPix(lw);
  vp->SetPenWidth(TulostusPrintMulDiv(lw, FZoom, 100));
  // The pen is moved to every corner, drawn or not, so that a missing side does not make the next
  // one start from the wrong place.
  vp->MoveTo(left, top);
  if (bits & TulostusBorderTop) vp->LineTo(right, top);
  vp->MoveTo(right, top);
  if (bits & TulostusBorderRight) vp->LineTo(right, bottom);
  vp->MoveTo(right, bottom);
  if (bits & TulostusBorderBottom) vp->LineTo(left, bottom);
  vp->MoveTo(left, bottom);
  if (bits & TulostusBorderLeft) vp->LineTo(left, top);
  vp->SetPenWidth(savedWidth);
}

void TTulostaja::DefaultTausta(TVirtualPrinter* vp) {
  const TRect inter = TulostusPrintIntersect(FSoluRect, FTulostusRect);
  if (inter.Right <= inter.Left || inter.Bottom <= inter.Top) return;
  if (!FCurrentCell->Transparent()) {
    const TVirtualColor saved = vp->BackColor();
    vp->SetBackColor(FCurrentCell->BackColor());
    vp->FillRect(inter);
    vp->SetBackColor(saved);
  }
  TTulostusImage* img = FCurrentCell->Image();
  if (!img) return;
  img->PrepareImage(vp);
  TRect box = inter;
  if (img->PreserveAspectRatio) {
    const double ratio = img->AspectRatio();
    int w = FSoluRect.Width();
    // Without a known ratio the picture takes the full cell, and the test below cannot then be
    // true.
    int h = ratio > 0 ? static_cast<int>(Trunc(w / ratio)) : FSoluRect.Height();
    if (h > FSoluRect.Height()) {
      h = FSoluRect.Height();
      w = static_cast<int>(Trunc(ratio * h));
    }
    // Anchored to the top left of the visible part; the cell's alignment does not move it.
    box = TRect(inter.Left, inter.Top, inter.Left + w, inter.Top + h);
  }
  if (FTulostusMode != tmArchive) img->Paint(this, box);
}

// A side that is cut off is moved to the clip's edge and loses its line. A cell that goes on over
// a page break is thus left open at the break, not closed by a border.
void TTulostaja::DefaultKehys(TVirtualPrinter* vp) {
  uint8_t bits = FCurrentCell->BorderBits();
  TRect r = FSoluRect;
  const TRect& p = FTulostusRect;
  if (r.Left < p.Left) {
    r.Left = p.Left;
    bits &= static_cast<uint8_t>(~TulostusBorderLeft);
  }
  if (r.Top < p.Top) {
    r.Top = p.Top;
    bits &= static_cast<uint8_t>(~TulostusBorderTop);
  }
  if (r.Right > p.Right) {
    r.Right = p.Right;
    bits &= static_cast<uint8_t>(~TulostusBorderRight);
  }
  if (r.Bottom > p.Bottom) {
    r.Bottom = p.Bottom;
    bits &= static_cast<uint8_t>(~TulostusBorderBottom);
  }
  FrameLines(vp, r.Left, r.Top, r.Right, r.Bottom, bits);
}

void TTulostaja::PaintLeader(int f, int g, int p, TVirtualPrinter* vp) {
  int u = ScalePrtPixOn(vp, FPistePit);
  if (u == 0) u = 1;
  const bool vertical = FCurrentCell->Vertical();
  // Dots sit on multiples of the pitch, beyond the start, so the leaders of different rows line
  // up. From 105 to 150 with a pitch of 10 they fall on 110, 120, 130 and 140.
  const int s = static_cast<int>((Trunc(static_cast<double>(f) / u) + 1) * u);
  const int d = std::abs(g - s);
  for (int h = 0; static_cast<int64_t>(u) * h < d; ++h) {
    if (vertical)
      vp->TextRect(FTekstiTulostusRect, p, s - u * h, QStringLiteral("."), true);
    else
      vp->TextRect(FTekstiTulostusRect, s + u * h, p, QStringLiteral("."), false);
  }
}

void TTulostaja::DefaultText(TVirtualPrinter* vp) {
  TTulostusCell* cell = FCurrentCell;
  const int lines = static_cast<int>(FTekstiRivit.size());
  // An empty cell with a leader goes on, since the dots are drawn even without text.
  if (lines == 0 && cell->Pisteviiva() == 0) return;
  const bool vertical = cell->Vertical();
  // Alignment is worked out inside the cell's own box here, although the text may run past it.
  int w = FSelkarMode ? FSoluRect.Width() - ScalePixOn(vp, cell->HorizMargin()) : FTekstiRect.Width();
  int h = FTekstiRect.Height();
  if (vertical) std::swap(w, h);
  // The whole block is scaled at once; adding up scaled lines would add up their rounding.
  const int b = ScalePrtPixOn(vp, FRiviKork * lines);
  int t = 0;
  switch (cell->VertAlign()) {
    case vaCenter:
      t = (h - b) / 2;
      break;
    case vaBottom:
      t = h - b - 1;
      break;
    default:
      t = 0;
  }
  // Text taller than the cell starts at the top and loses its end to the clip rather than its
  // beginning.
  if (t < 0) t = 0;
  const bool perChar = TulostusPalvelut().TulostaMerkitErikseen() || (FTulostusMode != tmPrinter && FTulostusMode != tmPdf);
  const THorizAlign align = cell->HorizAlign();
  const TRect& tr = FTekstiRect;
  const TRect& ttr = FTekstiTulostusRect;
  // Where the leader goes when no line is drawn: the first line's place, from the start edge.
  int lastP = t + (vertical ? tr.Left : tr.Top);
  int lastO = 0;
  int lastE = vertical ? tr.Bottom : tr.Left;
  for (int i = 0; i < lines; ++i) {
    const QString& line = FTekstiRivit[static_cast<size_t>(i)];
    // An empty line draws nothing but keeps its height, because positions are counted from i.
    if (line.isEmpty()) continue;
    const int lw = ScalePrtPixOn(vp, FTekstiLeveydet[static_cast<size_t>(i)]);
    int o = 0;
    if (align == haCenter)
      o = (w - lw) / 2;
    else if (align == haRight)
      o = w - lw;
    if (o < 0) o = 0;
    const int p = t + (vertical ? tr.Left : tr.Top) + ScalePrtPixOn(vp, FRiviKork * i);
    if (perChar) {
      int kursori = 1;
      int a = 0;
      // Whole pixels a piece would drift by a pixel every few letters.
      double af = 0;
      while (kursori <= line.size()) {
        int tulPit = 0;
        const QString pala = vp->GetTulostettavaPala(line, kursori, tulPit);
        if (pala.isEmpty()) break;
        a = static_cast<int>(std::lround(af));
        const double pwf = vp->TextWidthF(pala);
        // The width is the difference of two rounded positions. With pieces of 3.4 pixels they
        // begin at 0, 3, 7 and 10, while adding 3 each time would reach only 9.
        const int pw = static_cast<int>(std::lround(af + pwf)) - a;
        if (vertical) {
          // Vertical text is drawn from the bottom upwards, so the advance is subtracted.
          vp->TextRect(ttr, p, tr.Bottom - o - ScalePrtPixOn(vp, a), pala, true);
        } else {
          const int x = o + tr.Left + ScalePrtPixOn(vp, a);
          const int xEnd = o + tr.Left + ScalePrtPixOn(vp, a + pw);
          if (xEnd > ttr.Left && x < ttr.Right) vp->TextRect(ttr, x, p, pala, false);
        }
        af += pwf;
      }
    } else if (vertical) {
      vp->TextRect(ttr, p, tr.Bottom - o, line, true);
    } else if (o + tr.Left < ttr.Right) {
      vp->TextRect(ttr, o + tr.Left, p, line, false);
    }
    lastP = p;
    lastO = o;
    lastE = vertical ? tr.Bottom - o - lw : o + tr.Left + lw;
  }
  if (cell->Pisteviiva() > 0) {
    // Dots fill the space before centred or right-aligned text and, below, the space after centred
    // or left-aligned text. They stand on the last line that was drawn.
    if (lastO > 0 && align != haLeft) {
      if (vertical)
        PaintLeader(tr.Bottom, tr.Bottom - lastO, lastP, vp);
      else
        PaintLeader(tr.Left, tr.Left + lastO, lastP, vp);
    }
    if (align != haRight) PaintLeader(lastE, vertical ? tr.Top : tr.Right, lastP, vp);
  }
}

// --- printing

bool TTulostaja::PrintToPrinter(int alku, int loppu) {
  // Sheets, not pages: with several pages a sheet the sheets past the
  // last page would come out blank.
  loppu = std::min(loppu, ThumbSivuLkm());
  alku = std::max(alku, 1);
  if (loppu < alku) return false;
  // Asks only when more than one sheet would come out, copies included; without a handler printing
  // goes ahead.
  if (OnPrintConfirm && static_cast<int64_t>(loppu - alku + 1) * FCopies > 1 &&
      !OnPrintConfirm(this, (loppu - alku + 1) * FCopies))
    return false;
  MarkPrintJobs();
  TVirtualPrinter* vp = TulostusPrintDevice(this);
  vp->SetTitle(FTitle);
  vp->SetCopies(FCopies);
  vp->BeginDoc();
  // The device may not have started, for example when the user cancels; there is then no document
  // to end.
  if (FTulostusMode != tmPdf && !vp->Printing()) return false;
  // Set only now, so that a refused job leaves the preview's zoom and mode as they were. Paper is
  // drawn at full size.
  FZoom = 100;
  if (FTulostusMode != tmPdf) FTulostusMode = tmPrinter;
  const auto between = [&] {
    // The page just drawn says whether its chain ends here. If so, the next sheet starts a new
    // document, otherwise just a new page.
    if (FCurrentPage && FCurrentPage->SendEndDoc) {
      vp->EndDoc();
      vp->BeginDoc();
    } else {
      vp->NewPage();
    }
  };
  try {
    for (int s = alku; s <= loppu; ++s) {
      try {
        PrintPage(s);
      } catch (...) {
        if (s < loppu) between();
        throw;
      }
      if (s < loppu) between();
    }
  } catch (...) {
    // Ends the document before passing the error on, so that the device is not left with an open
    // job.
    vp->EndDoc();
    throw;
  }
  vp->EndDoc();
  return true;
}
