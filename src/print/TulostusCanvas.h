// The system printer device and the shared measuring printer. Text is
// measured on the printer's canvas (or, with no printer installed, on an
// off-screen page of the chosen paper, A4 unless another is chosen) and
// drawn there or on an attached preview canvas.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Controls.h"
#include "platform/Types.h"
#include "print/TulostusPrint.h"
#include "print/VirtPrinter.h"

class TCanvas;
class TFont;
class TBitmap;

class TRealPrinter : public TVirtualPrinter {
 public:
  // AskDevice false: the system is not asked for its printer until
  // AskDevice(); till then it measures as without a printer (what it
  // draws then is not kept).
  explicit TRealPrinter(bool AskDevice = true);
  ~TRealPrinter() override;

  // Asks the system for its printer when that was left at creation, and
  // takes it as creation would have when there is one. Once.
  void AskDevice();

  // Drawing canvas when set (the preview bitmap); not owned.
  TCanvas* Canvas() const { return FCanvas; }
  void SetCanvas(TCanvas* value);
  // Text measured and drawn as the print device realises it (0: as the
  // measuring device does): the preview lays out and draws its lines as
  // the printer, or without one the PDF device, will.
  int PrintTextResolution() const { return FPrintTextResolution; }
  void SetPrintTextResolution(int dpi);
  TFont* Font() const { return FFont.get(); }

  void CheckPrinter() override;
  int GetCopies() override;
  TVirtualPrinterOrientation GetOrientation() override;
  int GetResolution() override;
  int GetPageHeight() override;
  int GetPageWidth() override;
  void SetCopies(int value) override;
  void SetBackColor(TVirtualColor value) override;
  void SetOrientation(TVirtualPrinterOrientation value) override;
  void SetPenColor(TVirtualColor value) override;
  void SetPenWidth(int value) override;
  void SetVirtualFont(const TVirtualFont* value) override;
  uint16_t GetPaperSize() override;
  void Clear() override;
  int TextHeight() override;
  int TextWidth(const QString& sana) override;
  int CharWidth(QChar merkki) override;
  double TextWidthF(const QString& sana) override;
  void BeginDoc() override;
  void EndDoc() override;
  void NewPage() override;
  void SetTitle(const QString& title) override;
  void FillRect(const TRect& rect) override;
  void LineTo(int x, int y) override;
  void MoveTo(int x, int y) override;
  void PaintGfx(const QString& GfxName, TObject* GfxData, TStream* GfxStream, const TRect& DstRect) override;
  void Rectangle(const TRect& rect) override;
  void SetClearBrush() override;
  void SaveClipRect() override;
  void SetClipRect(const TRect& rect) override;
  void ResetClipRect() override;
  void SetSolidBrush() override;
  void PaintPaperFrame(const TRect& rect) override;
  void TextRect(const TRect& rect, int x, int y, const QString& text, bool vertical) override;
  void TextOut(int x, int y, const QString& text, bool vertical) override;
  void UseFont(const TVirtualFont* UseFont, int UseSize) override;
  bool SetPaperSize(uint16_t size, int width, int height) override;
  bool Printing() override;

  using TVirtualPrinter::SetFont;
  // The writer of Font: the measuring font and the drawing canvas's font.
  virtual void SetFont(const TFont& value);

  // Chooses a supported paper by its code; true when the paper changed.
  bool SelectPaper(uint16_t code);
  // Chooses a paper by dimensions in screen pixels.
  bool SelectPaperBySize(int width, int height);

 protected:
  TCanvas* DrawCanvas();
  TCanvas* MeasureCanvas();

 private:
  void RotateFont(TCanvas* c);
  void DrawTurned(TCanvas* c, bool vertical, const std::function<void()>& draw);

  TCanvas* FCanvas = nullptr;
  bool FDeviceUnasked = false;
  int FPrintTextResolution = 0;
  TRect FOrigClipRect;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TBitmap> FNoPrinterBitmap;
  // Without a printer: the paper chosen (a paper code, A4 to begin with),
  // whose size at the resolution is the page, turned with the orientation.
  uint16_t FNoPrinterPaper = 9;
};

// The program's shared measuring printer; null until created.
extern TRealPrinter* GlobalPrinter;

// The platform font styles of a printout font's styles.
TFontStyles FontStylesOf(TVirtualFontStyles Styles);

// Makes GlobalPrinter when there is none; one made without its device
// asks the system for it now.
void CreateGlobalPrinter();
// Makes GlobalPrinter without asking the system for its printer: it
// measures as one without a printer until AskGlobalPrinterDevice (or
// CreateGlobalPrinter). Asking loads the print system's libraries and
// talks to its server: the main window leaves that until it is painted.
void CreateGlobalPrinterWithoutDevice();
void AskGlobalPrinterDevice();
void FreeGlobalPrinter();
// The shared measuring printer, made when first asked for: a printout that
// falls back on it never finds it missing.
TRealPrinter* MittaavaTulostin();

// The paper code whose inch limits hold the given sides (shorter side from
// its low to high limit inclusive, longer side high limit excluded); 0 when
// none.
uint16_t PaperCodeForInches(double shorter, double longer);

// The page driver of the preview: measures on its own system-printer device
// and draws on the canvas the preview window gives it.
class TScreenTulostaja : public TTulostaja {
 public:
  TScreenTulostaja();
  ~TScreenTulostaja() override;

  TRealPrinter* ScreenPrinter() const { return FScreenPrinter.get(); }
  TCanvas* Canvas() const { return FScreenPrinter->Canvas(); }
  void SetCanvas(TCanvas* value) { FScreenPrinter->SetCanvas(value); }

 private:
  std::unique_ptr<TRealPrinter> FScreenPrinter;
};

// The preview control: its owner paints the current sheet in OnPaint.
class TTulostusCanvas : public TCustomControl {
 public:
  explicit TTulostusCanvas(TComponent* owner = nullptr);
  ~TTulostusCanvas() override;

  TNotifyEvent OnPaint;
  TScreenTulostaja* Tulostaja() const { return FTulostaja.get(); }

 protected:
  void Paint() override;

 private:
  std::unique_ptr<TScreenTulostaja> FTulostaja;
};
