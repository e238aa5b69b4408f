#include "print/TulostusTauluCanvas.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/Format.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusHtml.h"
#include "print/TulostusSivutus.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusText.h"

namespace {

bool TauluCanvasIsTextTarget(TTulostusKohde k) { return k == TxtTiedosto || k == TxtSelain || k == Leikekirja; }

}  // namespace

TTulostusTauluCanvas::TTulostusTauluCanvas()
    : FTulostajaClass([] { return std::unique_ptr<TTulostaja>(new TSynPdfTulostaja()); }) {}

TTulostusTauluCanvas::~TTulostusTauluCanvas() { FreeTulostaja(); }

void TTulostusTauluCanvas::FreeTulostaja() {
  TTulostaja* t = FTulostaja;
  FTulostaja = nullptr;
  if (t && VPrinter() == t->VPrinter()) SetVPrinter(nullptr);
  delete t;
}

void TTulostusTauluCanvas::CreateTulostaja() {
  if ((TulostusKohde() == PdfTiedosto || TulostusKohde() == PdfSelain) && !FTulostaja)
    FTulostaja = FTulostajaClass().release();
  if (FTulostaja) {
    SetVPrinter(FTulostaja->GetVPrinter());
    FTulostaja->Clear();
  }
}

void TTulostusTauluCanvas::SkaalaaTuloste() {
  TTulostusSkaalaaja sk;
  sk.SetTulostusTaulu(this);
  sk.SkaalaaTaulu(TauluCanvasIsTextTarget(TulostusKohde()));
}

void TTulostusTauluCanvas::LaskeSivut() {
  SkaalaaTuloste();
  TVirtualPrinter* vp = FTulostaja->GetVPrinter();
  TTulostusSivuttaja s;
  s.PageHeight = vp->ConvertPrtPix2mm(vp->PageHeight());
  s.PageWidth = vp->ConvertPrtPix2mm(vp->PageWidth());
  s.TulostusTyoIdx = TulostusTyoIdx();
  s.TunnistusIdx = TunnistusIdx();
  s.KetjuIdx = KetjuIdx();
  s.SivutaHoriz = SivutaHoriz();
  s.StretchFiles = FTulostaja->TulostusMode() == tmPdf && StretchFiles();
  s.SetPageList(FTulostaja->Pages());
  for (int i = 0; i < Grids()->Count(); ++i) {
    TTulostusGrid* g = GridItem(i);
    if (g->IsHeader())
      s.Headers()->Add(g);
    else if (g->IsFooter())
      s.Footers()->Add(g);
    else
      s.Grids()->Add(g);
  }
  const int widthBefore = s.PageWidth;
  s.Sivuta();
  if (s.StretchFiles && s.PageWidth != widthBefore) {
    // The paper width is kept at 96 per inch like the rest of the
    // printout's paper size; the device gets its own pixels.
    const int paper96 = static_cast<int>(Round(s.PageWidth * 96.0 / 2540.0));
    SetPaperWidth(std::max(PaperWidth(), paper96));
    vp->SetPageWidth(vp->Convertmm2PrtPix(static_cast<int>(Trunc(PaperWidth() * 2540.0 / 96.0))));
  }
  FTulostaja->SetSelkarMode(SelkarMode());
  FTulostaja->SetTitle(TulosteNimi());
  FTulostaja->SetCopies(KopioLkm());
  FTulostaja->KetjutMuuttuneet();
}

void TTulostusTauluCanvas::TulostaPdf(TObject* sender) {
  if (!FTulostaja) {
    FTulostaja = FTulostajaClass().release();
    // Layout measures on the device it is drawn on.
    SetVPrinter(FTulostaja->GetVPrinter());
  }
  int w = static_cast<int>(Trunc(PaperWidth() * 2540.0 / 96.0));
  int h = static_cast<int>(Trunc(PaperHeight() * 2540.0 / 96.0));
  if (w == 0 || h == 0) {
    if (FooterGrid()) {
      w = FooterGrid()->Left() + FooterGrid()->Width();
      h = FooterGrid()->Top() + FooterGrid()->Height();
    }
    if (GlobalPrinter) {
      w = GlobalPrinter->PageWidthmm();
      h = GlobalPrinter->PageHeightmm();
    }
    if (w == 0 && HeaderGrid()) w = HeaderGrid()->Left() + HeaderGrid()->Width();
    if (h == 0 && MainGrid()) h = MainGrid()->Top() + MainGrid()->Height();
  }
  TVirtualPrinter* vp = FTulostaja->GetVPrinter();
  if (w > 0 && h > 0) {
    // Rounded, so that the page is the paper to the point.
    vp->SetPageHeight(vp->Convertmm2PrtPix(h));
    vp->SetPageWidth(vp->Convertmm2PrtPix(w));
  }
  LaskeSivut();
  if (TulostusKohde() == SuomiFiPdf) TekstiTulostusBuffer()->Add(TulosteToTextBuffer());
  if (SplitFiles() || !VainSivutus()) {
    FTulostaja->PrintToPrinter(1, FTulostaja->ThumbSivuLkm());
    SavePrintoutMD5Digest();
    PdfTulostettu();
    TekstiTulostusBuffer()->Clear();
    if (SplitFiles()) {
      IncTiedostoNimi();
      // The next part is a document of its own, also when the owner kept
      // the pages it was handed.
      if (VainSivutus() && FTulostaja) FTulostaja->Clear();
    }
  }
  if (!VainSivutus()) {
    FreeTulostaja();
    if (OnClose) OnClose(sender);
  }
}

void TTulostusTauluCanvas::TulostaHtml(TObject* sender) {
  TulostaOsa(
      sender,
      [this] {
        SkaalaaTuloste();
        THtmlTulostaja w;
        w.SetTaulu(this);
        w.SetSelkarMode(SelkarMode());
        if (!SplitFiles()) {
          if (TekstiTulostusBuffer()->Count() > 0) w.SetOptioPrintHead(false);
          if (VainSivutus()) w.SetOptioPrintFoot(false);
        }
        w.Print();
        TekstiTulostusBuffer()->AddStrings(*w.HtmlBuffer());
      },
      [this] { HtmlTulostettu(); });
}

void TTulostusTauluCanvas::TulostaText(TObject* sender) {
  TulostaOsa(
      sender,
      [this] {
        SkaalaaTuloste();
        TTextTulostaja w;
        w.SetTaulu(this);
        w.Print();
        if (!SplitFiles() && TekstiTulostusBuffer()->Count() > 0) TekstiTulostusBuffer()->Add(QString(QChar(12)));
        TekstiTulostusBuffer()->AddStrings(*w.TextBuffer());
      },
      [this] { TekstiTulostettu(); });
}

// One part into the text buffer; written out when it is the last part or
// every part is a file of its own. The printout closes after the last
// part, also when writing fails.
void TTulostusTauluCanvas::TulostaOsa(TObject* sender, const std::function<void()>& Kokoa,
                                      const std::function<void()>& Kirjoita) {
  try {
    Kokoa();
    if (SplitFiles() || !VainSivutus()) {
      Kirjoita();
      TekstiTulostusBuffer()->Clear();
    }
    if (SplitFiles()) IncTiedostoNimi();
  } catch (...) {
    if (!VainSivutus() && OnClose) OnClose(sender);
    throw;
  }
  if (!VainSivutus() && OnClose) OnClose(sender);
}

void TTulostusTauluCanvas::IncTiedostoNimi() {
  // No file named (the parts go to temporary files): nothing to number, or
  // the next part would be written as "1" into the working folder.
  if (FTiedosto.isEmpty()) return;
  const qsizetype dot = FTiedosto.lastIndexOf(QLatin1Char('.'));
  const QString ext = dot >= 0 ? FTiedosto.mid(dot) : QString();
  const QString rest = dot >= 0 ? FTiedosto.left(dot) : FTiedosto;
  qsizetype i = rest.size();
  while (i > 0 && rest.at(i - 1) >= QLatin1Char('0') && rest.at(i - 1) <= QLatin1Char('9')) --i;
  const QString stem = rest.left(i);
  bool ok = false;
  const int digits = rest.mid(i).toInt(&ok);
  const int64_t n = (ok ? static_cast<int64_t>(digits) : 0) + 1;
  FTiedosto = stem + QString::number(n) + ext;
}
