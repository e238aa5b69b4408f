#include "print/TulostusCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Printers.h"
#include "print/TulostusSynPdf.h"

TRealPrinter* GlobalPrinter = nullptr;

TFontStyles FontStylesOf(TVirtualFontStyles s) {
  TFontStyles out;
  if (s.Contains(vfsBold)) out.Include(fsBold);
  if (s.Contains(vfsItalic)) out.Include(fsItalic);
  if (s.Contains(vfsUnderline)) out.Include(fsUnderline);
  if (s.Contains(vfsStrikeOut)) out.Include(fsStrikeOut);
  return out;
}

namespace {

struct RealPrinterPaper {
  uint16_t Code;
  double ShortFrom, ShortTo, LongFrom, LongTo;
};
constexpr std::array<RealPrinterPaper, 4> kRealPrinterPapers{{
    {9, 7.5, 8.3, 10.5, 11.8},    // A4
    {8, 10.5, 11.8, 15.5, 16.7},  // A3
    {11, 4.9, 5.9, 7.5, 8.3},     // A5
    {66, 15.5, 16.7, 22, 23.5},   // A2
}};

}  // namespace

uint16_t PaperCodeForInches(double shorter, double longer) {
  if (shorter > longer) std::swap(shorter, longer);
  for (const RealPrinterPaper& p : kRealPrinterPapers)
    if (shorter >= p.ShortFrom && shorter <= p.ShortTo && longer >= p.LongFrom && longer < p.LongTo) return p.Code;
  return 0;
}

namespace {

void MakeGlobalPrinter(bool AskDevice) {
  GlobalPrinter = new TRealPrinter(AskDevice);
  GlobalPrinter->SetScreenResolution(Screen->PixelsPerInch());
  GlobalPrinter->Clear();
}

}  // namespace

void CreateGlobalPrinter() {
  if (GlobalPrinter) {
    GlobalPrinter->AskDevice();
    return;
  }
  MakeGlobalPrinter(true);
}

void CreateGlobalPrinterWithoutDevice() {
  if (!GlobalPrinter) MakeGlobalPrinter(false);
}

void AskGlobalPrinterDevice() {
  if (GlobalPrinter) GlobalPrinter->AskDevice();
}

TRealPrinter* MittaavaTulostin() {
  CreateGlobalPrinter();  // also asks for the device of one made without
  return GlobalPrinter;
}

void FreeGlobalPrinter() {
  TRealPrinter* p = GlobalPrinter;
  GlobalPrinter = nullptr;
  delete p;
}

// ---------------------------------------------------------------------------

TRealPrinter::TRealPrinter(bool AskDevice) : FFont(std::make_unique<TFont>()) {
  if (AskDevice)
    CheckPrinter();
  else
    FDeviceUnasked = true;
  if (!PrinterExists) FNoPrinterBitmap = std::make_unique<TBitmap>();
  SaveOrientation();
  FCurRes = GetResolution();
}

void TRealPrinter::AskDevice() {
  if (!FDeviceUnasked) return;
  FDeviceUnasked = false;
  CheckPrinter();
  if (!PrinterExists) {
    Clear();  // the off-screen page at its full size
    return;
  }
  // As made with the printer: no page of its own, the printer's
  // orientation kept, its resolution.
  FNoPrinterBitmap.reset();
  SaveOrientation();
  FCurRes = GetResolution();
  Clear();
}

TRealPrinter::~TRealPrinter() = default;

TCanvas* TRealPrinter::MeasureCanvas() {
  if (PrinterExists) return Printer()->Canvas();
  if (!FNoPrinterBitmap) {
    FNoPrinterBitmap = std::make_unique<TBitmap>();
    FNoPrinterBitmap->Canvas()->SetTextResolution(FPrintTextResolution);
  }
  return FNoPrinterBitmap->Canvas();
}

void TRealPrinter::SetCanvas(TCanvas* value) {
  FCanvas = value;
  if (FCanvas) FCanvas->SetTextResolution(FPrintTextResolution);
}

void TRealPrinter::SetPrintTextResolution(int dpi) {
  FPrintTextResolution = dpi;
  if (FCanvas) FCanvas->SetTextResolution(dpi);
  // A printer's own canvas measures at the printer's resolution already.
  if (FNoPrinterBitmap) FNoPrinterBitmap->Canvas()->SetTextResolution(PrinterExists ? 0 : dpi);
}

TCanvas* TRealPrinter::DrawCanvas() { return FCanvas ? FCanvas : MeasureCanvas(); }

void TRealPrinter::CheckPrinter() {
  try {
    PrinterExists = Printer()->PrinterIndex() >= 0;
    // Proves that the printer's device works.
    if (PrinterExists) (void)DrawCanvas()->TextWidth(QStringLiteral(" "));
  } catch (const std::exception&) {
    PrinterExists = false;
  }
}

int TRealPrinter::GetCopies() { return Printer()->Copies(); }

void TRealPrinter::SetCopies(int value) { Printer()->SetCopies(value); }

TVirtualPrinterOrientation TRealPrinter::GetOrientation() {
  if (!PrinterExists) return FOrientation;
  return Printer()->Orientation() == poLandscape ? vpoLandscape : vpoPortrait;
}

void TRealPrinter::SetOrientation(TVirtualPrinterOrientation value) {
  FOrientation = value;
  if (PrinterExists) Printer()->SetOrientation(value == vpoLandscape ? poLandscape : poPortrait);
}

int TRealPrinter::GetResolution() {
  if (PrinterExists) return Printer()->GetDeviceCaps(LOGPIXELSX);
  return FScreenResolution;
}

// Without a printer the page is the chosen paper at the resolution, not a
// stand-in the screen's height: that page grows and shrinks with the
// monitor and matches no paper, so a PDF or preview page of the chosen
// paper would get more or fewer rows than it holds. Laid out on the
// paper itself, a printout fits the paper it is written on.
namespace {
int NoPrinterSide(uint16_t Paper, bool Width, TVirtualPrinterOrientation Orientation, int Resolution) {
  TSize size = PaperSizeOfCode(Paper);
  if (size.cx <= 0 || size.cy <= 0) size = PaperSizeOfCode(DMPAPER_A4);
  const int tenths = (Width == (Orientation == vpoPortrait)) ? size.cx : size.cy;
  return static_cast<int>(std::lround(tenths * static_cast<double>(Resolution) / 254.0));
}
}  // namespace

int TRealPrinter::GetPageHeight() {
  if (PrinterExists) return Printer()->PageHeight();
  return NoPrinterSide(FNoPrinterPaper, false, FOrientation,
                       FScreenResolution > 0 ? FScreenResolution : Screen->PixelsPerInch());
}

int TRealPrinter::GetPageWidth() {
  if (PrinterExists) return Printer()->PageWidth();
  return NoPrinterSide(FNoPrinterPaper, true, FOrientation,
                       FScreenResolution > 0 ? FScreenResolution : Screen->PixelsPerInch());
}

void TRealPrinter::SetBackColor(TVirtualColor value) {
  TVirtualPrinter::SetBackColor(value);
  DrawCanvas()->Brush()->SetColor(value);
}

void TRealPrinter::SetPenColor(TVirtualColor value) { DrawCanvas()->Pen()->SetColor(value); }
void TRealPrinter::SetPenWidth(int value) { DrawCanvas()->Pen()->SetWidth(value); }

void TRealPrinter::SetVirtualFont(const TVirtualFont* value) {
  TVirtualPrinter::SetVirtualFont(value);
  if (!value) return;
  FFont->SetName(value->Name());
  FFont->SetSize(value->Size());
  FFont->SetColor(value->Color());
  FFont->SetStyle(FontStylesOf(value->Style()));
  MeasureCanvas()->Font()->Assign(*FFont);
}

void TRealPrinter::SetFont(const TFont& value) {
  FFont->Assign(value);
  DrawCanvas()->Font()->Assign(value);
}

uint16_t TRealPrinter::GetPaperSize() {
  // The paper chosen without a printer, not 0: a printout that saved the
  // paper gives the page back as it was, where 0 would leave its own
  // paper (an A3 definition) for the printouts after it.
  if (!PrinterExists) return FNoPrinterPaper;
  try {
    return static_cast<uint16_t>(Printer()->PaperSize());
  } catch (const std::exception&) {
    return 0;
  }
}

void TRealPrinter::Clear() {
  // The platform's printer canvas follows the printer's resolution by
  // itself; no job needs to be begun and aborted to rebuild it.
  FCurRes = GetResolution();
  const int ppi = FCurRes > 0 ? FCurRes : 96;
  FFont->SetPixelsPerInch(ppi);
  if (!PrinterExists) {
    if (!FNoPrinterBitmap) FNoPrinterBitmap = std::make_unique<TBitmap>();
    FNoPrinterBitmap->Canvas()->SetTextResolution(FPrintTextResolution);
    // The off-screen page measures like a device at the screen resolution.
    // Measuring needs only that kind of device: until the system has been
    // asked for its printer the page is one pixel, and a page of pixels
    // (megabytes, filled white) is made only with the answer.
    const int w = FDeviceUnasked ? 1 : std::max(1, GetPageWidth());
    const int h = FDeviceUnasked ? 1 : std::max(1, GetPageHeight());
    if (FNoPrinterBitmap->Width() != w || FNoPrinterBitmap->Height() != h) FNoPrinterBitmap->SetSize(w, h);
    FNoPrinterBitmap->Canvas()->Font()->SetPixelsPerInch(ppi);
  }
  // The measuring canvas starts from the current font at the new resolution.
  const TVirtualFont current = [this] {
    TVirtualFont f;
    f.Assign(*VirtualFont());
    return f;
  }();
  TRealPrinter::SetVirtualFont(&current);
}

int TRealPrinter::TextHeight() { return MeasureCanvas()->TextHeight(QStringLiteral("X")); }
int TRealPrinter::TextWidth(const QString& sana) { return MeasureCanvas()->TextWidth(sana); }
int TRealPrinter::CharWidth(QChar merkki) { return TextWidth(QString(merkki)); }
double TRealPrinter::TextWidthF(const QString& sana) { return MeasureCanvas()->TextWidthF(sana); }

void TRealPrinter::BeginDoc() {
  if (!PrinterExists) return;
  Printer()->BeginDoc();
  Application->ProcessMessages();
}

void TRealPrinter::EndDoc() {
  if (PrinterExists) Printer()->EndDoc();
}

void TRealPrinter::NewPage() {
  if (PrinterExists) Printer()->NewPage();
}

bool TRealPrinter::Printing() { return PrinterExists && Printer()->Printing(); }

void TRealPrinter::SetTitle(const QString& title) {
  if (PrinterExists) Printer()->SetTitle(title);
}

void TRealPrinter::FillRect(const TRect& rect) { DrawCanvas()->FillRect(rect); }
void TRealPrinter::LineTo(int x, int y) { DrawCanvas()->LineTo(x, y); }
void TRealPrinter::MoveTo(int x, int y) { DrawCanvas()->MoveTo(x, y); }
void TRealPrinter::SetClearBrush() { DrawCanvas()->Brush()->SetStyle(bsClear); }
void TRealPrinter::SetSolidBrush() { DrawCanvas()->Brush()->SetStyle(bsSolid); }

void TRealPrinter::Rectangle(const TRect& rect) {
  TCanvas* c = DrawCanvas();
  c->MoveTo(rect.Left, rect.Top);
  c->LineTo(rect.Right, rect.Top);
  c->LineTo(rect.Right, rect.Bottom);
  c->LineTo(rect.Left, rect.Bottom);
  c->LineTo(rect.Left, rect.Top);
}

void TRealPrinter::SaveClipRect() { FOrigClipRect = DrawCanvas()->ClipRect(); }
void TRealPrinter::SetClipRect(const TRect& rect) { DrawCanvas()->SelectClipRect(rect); }
void TRealPrinter::ResetClipRect() { SetClipRect(FOrigClipRect); }

void TRealPrinter::RotateFont(TCanvas* c) {
  TFont rotated;
  rotated.Assign(*c->Font());
  rotated.SetOrientation(900);
  c->Font()->Assign(rotated);
}

// A vertical text turns the font for itself only: the cells after it keep
// their own orientation, also when drawing fails.
void TRealPrinter::DrawTurned(TCanvas* c, bool vertical, const std::function<void()>& draw) {
  if (!vertical) {
    draw();
    return;
  }
  const int orientation = c->Font()->Orientation();
  RotateFont(c);
  try {
    draw();
  } catch (...) {
    c->Font()->SetOrientation(orientation);
    throw;
  }
  c->Font()->SetOrientation(orientation);
}

void TRealPrinter::TextOut(int x, int y, const QString& text, bool vertical) {
  TCanvas* c = DrawCanvas();
  DrawTurned(c, vertical, [&] { c->TextOut(x, y, text); });
}

void TRealPrinter::TextRect(const TRect& rect, int x, int y, const QString& text, bool vertical) {
  TCanvas* c = DrawCanvas();
  DrawTurned(c, vertical, [&] { c->TextRect(rect, x, y, text); });
}

void TRealPrinter::UseFont(const TVirtualFont* useFont, int useSize) {
  if (!useFont) return;
  TFont* f = DrawCanvas()->Font();
  f->SetName(useFont->Name());
  f->SetSize(useSize);
  f->SetColor(useFont->Color());
  f->SetStyle(FontStylesOf(useFont->Style()));
}

void TRealPrinter::PaintGfx(const QString&, TObject* gfxData, TStream*, const TRect& dstRect) {
  auto* g = dynamic_cast<TGraphic*>(gfxData);
  if (!g || g->Width() == 0 || g->Height() == 0 || dstRect.Width() <= 0 || dstRect.Height() <= 0) return;
  TCanvas* c = DrawCanvas();
  try {
    TBitmap bmp;
    if (g->Width() <= dstRect.Width() && g->Height() <= dstRect.Height()) {
      bmp.SetSize(g->Width(), g->Height());
      bmp.Canvas()->Draw(0, 0, g);
    } else {
      // Large pictures are reduced to the box before printing.
      bmp.SetSize(dstRect.Width(), dstRect.Height());
      bmp.Canvas()->StretchDraw(TRect(0, 0, dstRect.Width(), dstRect.Height()), g);
    }
    c->StretchDraw(dstRect, &bmp);
  } catch (const EInvalidGraphic&) {
    c->StretchDraw(dstRect, g);
  }
}

void TRealPrinter::PaintPaperFrame(const TRect& rect) {
  TCanvas* c = DrawCanvas();
  c->Pen()->SetColor(clSilver);
  c->Pen()->SetStyle(psDot);
  c->Pen()->SetMode(pmMask);
  const int pageBottom = ConvertPrtPix2ScrPix(PageHeight());
  for (int off : {0, -1}) {
    if (rect.Right > 0) {
      c->MoveTo(rect.Right + off, rect.Top);
      c->LineTo(rect.Right + off, rect.Bottom);
    }
    if (rect.Bottom > 0 && rect.Bottom < pageBottom) {
      c->MoveTo(rect.Left, rect.Bottom);
      c->LineTo(rect.Right, rect.Bottom);
    }
  }
  c->Pen()->SetColor(clBlack);
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetMode(pmCopy);
}

bool TRealPrinter::SelectPaper(uint16_t code) {
  if (!PrinterExists) {
    // No driver to ask: any paper of a known size, so that a definition's
    // paper is the page its printout is laid out on; the off-screen page
    // follows it.
    const TSize size = PaperSizeOfCode(code);
    if (size.cx <= 0 || size.cy <= 0) return false;
    const bool changed = code != FNoPrinterPaper;
    FNoPrinterPaper = code;
    if (changed && FNoPrinterBitmap) FNoPrinterBitmap->SetSize(std::max(1, GetPageWidth()), std::max(1, GetPageHeight()));
    return changed;
  }
  const std::vector<int> codes = Printer()->PaperCodes();
  if (std::find(codes.begin(), codes.end(), static_cast<int>(code)) == codes.end()) return false;
  const int before = Printer()->PaperSize();
  if (!Printer()->SetPaperSize(code)) return false;
  return before != code;
}

bool TRealPrinter::SelectPaperBySize(int width, int height) {
  const int ppi = FScreenResolution > 0 ? FScreenResolution : Screen->PixelsPerInch();
  if (ppi <= 0) return false;
  const uint16_t code = PaperCodeForInches(static_cast<double>(width) / ppi, static_cast<double>(height) / ppi);
  return code != 0 && SelectPaper(code);
}

bool TRealPrinter::SetPaperSize(uint16_t size, int width, int height) {
  TVirtualPrinter::SetPaperSize(size, width, height);
  try {
    if (size != 0) return SelectPaper(size);
    if (width > 0 && height > 0) return SelectPaperBySize(width, height);
  } catch (const std::exception&) {
  }
  return false;
}

// ---------------------------------------------------------------------------

TScreenTulostaja::TScreenTulostaja() : FScreenPrinter(std::make_unique<TRealPrinter>()) {
  FScreenPrinter->SetScreenResolution(Screen->PixelsPerInch());
  FScreenPrinter->Clear();
  // The preview shows what prints: with no printer installed, the PDF.
  FScreenPrinter->SetPrintTextResolution(FScreenPrinter->PrinterExists ? FScreenPrinter->Resolution()
                                                                       : TVirtualSynPdfPrinter::PdfResolution);
  SetTulostusMode(tmScreen);
  SetVPrinter(FScreenPrinter.get());
}

TScreenTulostaja::~TScreenTulostaja() {
  TTulostaja::Clear();
  SetVPrinter(nullptr);
}

TTulostusCanvas::TTulostusCanvas(TComponent* owner)
    : TCustomControl(owner), FTulostaja(std::make_unique<TScreenTulostaja>()) {
  SetBounds(Left(), Top(), 100, 100);
  FTulostaja->SetZoom(100);
}

TTulostusCanvas::~TTulostusCanvas() = default;

void TTulostusCanvas::Paint() {
  TCustomControl::Paint();
  if (OnPaint) OnPaint(this);
}
