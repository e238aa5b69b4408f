// The abstract device of the print engine. Layout measures through it and
// converts between the model's hundredths of a millimetre and the device's
// pixels; concrete devices (the system printer, the PDF device) draw.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/Types.h"
#include "print/VirtualFont.h"

class TStream;

enum TVirtualPrinterOrientation { vpoPortrait, vpoLandscape };

class TVirtualPrinter : public TPersistent {
 public:
  // Font "Arial" 10, portrait. FCurRes is taken from GetResolution here;
  // a derived device refreshes it at the end of its own constructor, since
  // its GetResolution is not reached from the base constructor.
  TVirtualPrinter();
  ~TVirtualPrinter() override;
  TVirtualPrinter(const TVirtualPrinter&) = delete;
  TVirtualPrinter& operator=(const TVirtualPrinter&) = delete;

  bool PrinterExists = false;
  // Tells devices apart for the life of the process: what a device measured
  // may be kept by its number, which no later device reuses as it may reuse
  // the address.
  uint64_t Sarja() const { return FSarja; }

  // --- properties
  TVirtualFont* VirtualFont() const { return FVirtualFont.get(); }
  TVirtualPrinterOrientation Orientation() { return GetOrientation(); }
  int PageHeight() { return GetPageHeight(); }
  int PageWidth() { return GetPageWidth(); }
  int PageHeightmm() { return ConvertPrtPix2mm(PageHeight()); }
  int PageWidthmm() { return ConvertPrtPix2mm(PageWidth()); }
  int PaperResolution() const { return FCurRes; }
  void SetPaperResolution(int value) { FCurRes = value; }
  int Resolution() { return GetResolution(); }
  int ScreenResolution() const { return FScreenResolution; }
  void SetScreenResolution(int value) { FScreenResolution = value; }
  int Copies() { return GetCopies(); }
  TVirtualColor BackColor() const { return FBackColor; }
  TVirtualColor PenColor() const { return FPenColor; }
  int PenWidth() const { return FPenWidth; }
  uint16_t PaperSize() { return GetPaperSize(); }

  // --- virtual operations, in the order of the device contract
  virtual void CheckPrinter();
  virtual int GetCopies();
  virtual TVirtualPrinterOrientation GetOrientation();
  virtual int GetResolution();
  virtual int GetPageHeight();
  virtual int GetPageWidth();
  virtual void SetCopies(int value);
  virtual void SetBackColor(TVirtualColor value);
  virtual void SetOrientation(TVirtualPrinterOrientation value);
  virtual void SetPageHeight(int value);
  virtual void SetPageWidth(int value);
  virtual void SetPenColor(TVirtualColor value);
  virtual void SetPenWidth(int value);
  // Copies Value into the printer's own font; the caller keeps Value.
  virtual void SetVirtualFont(const TVirtualFont* value);
  // The code last stored by SetPaperSize.
  virtual uint16_t GetPaperSize();
  virtual void Clear();
  virtual int TextHeight();
  virtual int TextWidth(const QString& sana);
  virtual int CharWidth(QChar merkki);
  // Unrounded width, for placing the pieces of a line one by one.
  virtual double TextWidthF(const QString& sana) { return TextWidth(sana); }
  virtual void BeginDoc();
  virtual void EndDoc();
  virtual void NewPage();
  virtual void SetTitle(const QString& title);
  virtual void FillRect(const TRect& rect);
  virtual void LineTo(int x, int y);
  virtual void MoveTo(int x, int y);
  virtual void PaintGfx(const QString& GfxName, TObject* GfxData, TStream* GfxStream, const TRect& DstRect);
  virtual void Rectangle(const TRect& rect);
  virtual void SetClearBrush();
  virtual void SaveClipRect();
  virtual void SetClipRect(const TRect& rect);
  virtual void ResetClipRect();
  virtual void SetSolidBrush();
  virtual void PaintPaperFrame(const TRect& rect);
  virtual void TextRect(const TRect& rect, int x, int y, const QString& text, bool vertical);
  virtual void TextOut(int x, int y, const QString& text, bool vertical);
  virtual void UseFont(const TVirtualFont* UseFont, int UseSize);
  virtual bool SetPaperSize(uint16_t size, int width, int height);
  virtual bool Printing();

  // --- unit conversions: 2540 hundredths of a millimetre to the inch,
  // halves rounded to even; a result outside 32 bits is an ERangeError.
  // Inline: every cell edge of a printout is converted.
  int Convertmm2PrtPix(int value) const { return MulDivRound(value, FCurRes, 2540); }
  int ConvertPrtPix2mm(int value) const { return MulDivRound(value, 2540, FCurRes); }
  int Convertmm2ScrPix(int value) const { return MulDivRound(value, FScreenResolution, 2540); }
  int ConvertPrtPix2ScrPix(int value) const { return MulDivRound(value, FScreenResolution, FCurRes); }
  int ConvertScrPix2PrtPix(int value) const { return MulDivRound(value, FCurRes, FScreenResolution); }
  // Round(Value * Mul / Div), halves to even, exactly in integers.
  static int MulDivRound(int value, int mul, int div) {
    if (div <= 0) return MulDivRoundSigned(value, mul, div);
    const int64_t n = static_cast<int64_t>(value) * mul;
    int64_t q = n / div;
    int64_t r = n % div;
    if (r < 0) {  // floor division
      q -= 1;
      r += div;
    }
    if (2 * r > div || (2 * r == div && (q & 1) != 0)) q += 1;
    if (q != static_cast<int32_t>(q)) RangeError();
    return static_cast<int>(q);
  }
  // Tenths of a millimetre, truncated.
  int WidthMM(const QString& sana);

  // --- measuring in the current font (lines separated by CR LF only)
  int MultiLineTextHeight(const QString& txt);
  int MultiLineTextHeightmm(const QString& txt);
  int MultiLineTextWidth(const QString& txt);
  int MultiLineTextWidthmm(const QString& txt);
  int LeftWidth(const QString& sana, int chars);
  // Text shortened with "..." to fit MaxWidth device pixels.
  QString CheckTextWidth(QString text, int maxWidth);
  // The next printable piece at 1-based Kursori: one character with the
  // zero-width characters after it, or a surrogate pair.
  QString GetTulostettavaPala(const QString& FullText, int& Kursori, int& TulPit);
  // A line grown a word at a time, as word wrapping builds it. A printer
  // that knows its own unrounded widths may find the longer line's width
  // from the shorter one's instead of measuring the whole line again.
  struct TKasvavaRivi {
    QString Teksti;
    double Leveys = 0;
    bool Tunnettu = false;
  };
  // Appends Sana to Rivi and returns the line's width, as TextWidth would.
  virtual int LisaaRiviin(TKasvavaRivi& Rivi, const QString& Sana);
  // The width LisaaRiviin would give; Rivi is left as it was.
  int KoeRiviin(TKasvavaRivi& Rivi, const QString& Sana);
  // True for a printer that keeps the widths of the texts it measured, so
  // that measuring a text again costs a lookup: a text that fits its line
  // whole needs no keeping of its own.
  virtual bool MuistaaLeveydet() const { return false; }

  // --- font and state helpers
  void SetFont(const QString& fontName, int fontSize);
  void SetFont(const QString& fontName, int fontSize, TVirtualFontStyles fontStyle);
  // Name, size and style; not the colour.
  void SetFont(const TVirtualFont* font);
  void SaveFont();
  void RestoreFont();
  void SaveOrientation();
  void RestoreOrientation();
  void SavePaperSize();
  void RestorePaperSize();
  void Line(int x1, int y1, int x2, int y2);

 private:
  static int MulDivRoundSigned(int value, int mul, int div);
  [[noreturn]] static void RangeError();

 protected:
  TVirtualColor FBackColor = 0;
  TVirtualColor FPenColor = 0;
  int FPenWidth = 0;
  int FCurRes = 0;
  TVirtualPrinterOrientation FOrientation = vpoPortrait;
  TVirtualPrinterOrientation FSavedOrientation = vpoPortrait;
  int FScreenResolution = 0;
  std::unique_ptr<TVirtualFont> FVirtualFont;
  std::unique_ptr<TVirtualFont> FSavedVirtualFont;
  uint16_t FPaperSize = 0;
  uint16_t FSavedPaperSize = 0;

 private:
  uint64_t FSarja;
};
