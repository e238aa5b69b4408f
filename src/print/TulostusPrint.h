// The page driver: draws the pages that pagination made onto a device
// (system printer, preview canvas, PDF document, or the paint events of
// the print archive), with thumbnails, zoom, page-number placeholders and
// print jobs.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Types.h"
#include "print/TulostusSivutus.h"
#include "print/TulostusTekstiTaulu.h"
#include "print/VirtPrinter.h"

class TStream;
class TTulostaja;

enum TTulostusMode { tmCustom, tmScreen, tmPrinter, tmArchive, tmPdf };

// False cancels printing.
using TTulostusConfirmEvent = std::function<bool(TTulostaja* tulostaja, int lkm)>;

class TTulostaja : public TObject {
 public:
  TTulostaja();
  ~TTulostaja() override;
  TTulostaja(const TTulostaja&) = delete;
  TTulostaja& operator=(const TTulostaja&) = delete;

  virtual void Clear();
  virtual void SaveToFile(QString& fileName, bool allowChangeName);
  virtual void SaveToStream(TStream* stream);

  TVirtualPrinter* GetVPrinter();
  TVirtualPrinter* VPrinter() { return GetVPrinter(); }
  void SetVPrinter(TVirtualPrinter* value) { FVPrinter = value; }

  // Draws sheet PageNum (from 1).
  void PrintPage(int pageNum);
  // Prints sheets Alku..Loppu; false when nothing was sent (empty range,
  // cancelled, or the device started no job).
  bool PrintToPrinter(int alku, int loppu);
  int PageCount();
  int ThumbSivuLkm();
  int PageWidth();
  int PageHeight();
  int PageWidthWithZoom();
  int PageHeightWithZoom();
  int PreviewPagePosition(int previewPage);
  int PreviewSubPagesCount(int page);
  void PrepareKetjut();
  // Pages were added: the chains are found again before a page is drawn
  // (a long printout adds its pages part by part).
  void KetjutMuuttuneet() { FKetjutValmiit = false; }

  int ScalePix(int mm);
  int ScalePrtPix(int prtPix);
  int ScalePrtPixThumb(int prtPix);
  void ScaleThumbRect(TRect& rect) const;

  // --- properties
  TVirtualPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TVirtualPrinterOrientation value) {
    FOrientation = value;
    FOrientationSaved = true;
  }
  TVirtualColor Color() const { return FColor; }
  void SetColor(TVirtualColor value) { FColor = value; }
  bool NoClear() const { return FNoClear; }
  void SetNoClear(bool value) { FNoClear = value; }
  TTulostusCell* CurrentCell() const { return FCurrentCell; }
  TSivutusGrid* CurrentGrid() const { return FCurrentGrid; }
  TTulostusSivu* CurrentPage() const { return FCurrentPage; }
  const TRect& TulostusRect() const { return FTulostusRect; }
  const TRect& SoluRect() const { return FSoluRect; }
  const TRect& TekstiRect() const { return FTekstiRect; }
  const TRect& TekstiTulostusRect() const { return FTekstiTulostusRect; }
  TSafeTList* Pages() const { return FPages.get(); }
  TTulostusSivu* PageItem(int i) const { return static_cast<TTulostusSivu*>(FPages->Items(i)); }
  bool SelkarMode() const { return FSelkarMode; }
  void SetSelkarMode(bool value) { FSelkarMode = value; }
  bool ThumbScale() const { return FThumbScale; }
  void SetThumbScale(bool value) { FThumbScale = value; }
  int ThumbXCount() const { return FThumbXCount; }
  void SetThumbXCount(int value) { FThumbXCount = value; }
  int ThumbYCount() const { return FThumbYCount; }
  void SetThumbYCount(int value) { FThumbYCount = value; }
  TTulostusMode TulostusMode() const { return FTulostusMode; }
  void SetTulostusMode(TTulostusMode value) { FTulostusMode = value; }
  int Zoom() const { return FZoom; }
  void SetZoom(int value) { FZoom = value; }
  int TotalZoom() const { return FTotalZoom; }
  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& value) { FTitle = value; }
  int Copies() const { return FCopies; }
  void SetCopies(int value) { FCopies = value; }
  // The current cell's text lines and their widths (device pixels at 100 %).
  const std::vector<QString>& TekstiRivit() const { return FTekstiRivit; }
  const std::vector<int>& TekstiLeveydet() const { return FTekstiLeveydet; }

  TNotifyEvent OnPaintCellTausta;
  TNotifyEvent OnPaintCellKehys;
  TNotifyEvent OnPaintCellText;
  TNotifyEvent OnPaintCell;
  TNotifyEvent OnPaintGrid;
  TTulostusConfirmEvent OnPrintConfirm;

 protected:
  TVirtualPrinter* FVPrinter = nullptr;

 private:
  // What a cell pass finds once for all its cells: the device, and the
  // slice's printing area in device units before and after the thumbnail
  // shift.
  struct TSoluKierros {
    TVirtualPrinter* Vp = nullptr;
    TRect Tulostus;
    TRect TulostusSiirretty;
    // The cells of a row share their top and height, mostly their margins
    // too: the row's scaled edges are kept from cell to cell.
    bool Rivi = false;
    int RiviY = 0, RiviH = 0, Yla = 0, Ala = 0;
    bool Teksti = false;
    int TekstiVm = 0, TekstiYla = 0, TekstiAla = 0;
  };

  void TotalZoomLaske();
  void PrintSivu(TTulostusSivu* sivu);
  void PrintSlice(TTulostusSivu* sivu, TSivutusGrid* slice);
  void CellPass(TSivutusGrid* slice, bool first);
  void LaskeRectit(TSoluKierros& k, TTulostusCell* cell, int x, int y);
  void PrepareText(TVirtualPrinter* vp, TTulostusCell* cell);
  void PaintImagesAndFrames(TSivutusGrid* slice);
  void DefaultTausta(TVirtualPrinter* vp);
  void DefaultKehys(TVirtualPrinter* vp);
  void DefaultText(TVirtualPrinter* vp);
  void FrameLines(TVirtualPrinter* vp, int left, int top, int right, int bottom, uint8_t bits);
  void PaintLeader(int f, int g, int p, TVirtualPrinter* vp);
  void MarkPrintJobs();
  int MaxJatkoSivut() const;
  int ConvertPrt(const TVirtualPrinter* vp, int prtPix) const;
  // ScalePix and ScalePrtPix on a device already found.
  int ScalePixOn(const TVirtualPrinter* vp, int mm) const;
  int ScalePrtPixOn(const TVirtualPrinter* vp, int prtPix) const;

  std::unique_ptr<TSafeTList> FPages;
  int FZoom = 0;
  int FTotalZoom = 0;
  TTulostusCell* FCurrentCell = nullptr;
  TSivutusGrid* FCurrentGrid = nullptr;
  TTulostusSivu* FCurrentPage = nullptr;
  TRect FTulostusRect;
  TRect FSoluRect;
  TRect FTekstiRect;
  TRect FTekstiTulostusRect;
  // Kept from cell to cell: their buffers are reused.
  std::vector<QString> FTekstiRivit;
  std::vector<int> FTekstiLeveydet;
  // The current cell's text width and height with its margins, as
  // LaskeRectit found them, for PrepareText.
  int FSoluLeveys = 0;
  int FSoluKorkeus = 0;
  int FSoluHMarg = 0;
  int FSoluVMarg = 0;
  // Cell texts repeat: each text's lines are kept with what its wrapping
  // depended on, and found again instead of measured word by word.
  struct TRivitys {
    uint64_t Laite = 0;
    int Resoluutio = 0;
    int Leveys = 0;
    QString FonttiNimi;
    int FonttiKoko = 0;
    TVirtualFontStyles FonttiTyyli;
    // Most texts are one line, the text itself: only its width is kept,
    // which costs the list of lines nothing.
    bool Kokonainen = false;
    int KokoLeveys = 0;
    std::vector<QString> Rivit;
    std::vector<int> Leveydet;
  };
  TTekstiTaulu<TRivitys> FRivitykset;
  bool FSelkarMode = false;
  bool FThumbScale = false;
  bool FSoluVisible = false;
  int FThumbYCount = 1;
  int FThumbXCount = 1;
  int FThumbPlusX = 0;
  int FThumbPlusY = 0;
  int FLnSpc = 100;
  TTulostusMode FTulostusMode = tmCustom;
  bool FNoClear = false;
  bool FKetjutValmiit = false;
  TVirtualColor FColor = 0xFFFFFF;
  QString FTitle;
  int FCopies = 1;
  int FRiviKork = 0;
  int FPistePit = 0;
  bool FOrientationSaved = false;
  TVirtualPrinterOrientation FOrientation = vpoPortrait;
  bool FDrawing = false;
  int FDrawJatkoSivut = 0;
  int FDrawPageWidth = 0;
};

using TTulostajaClass = std::function<std::unique_ptr<TTulostaja>()>;
