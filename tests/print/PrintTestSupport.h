// A measuring device with fixed metrics for layout tests: at 254 dpi one
// device pixel is 10 hundredths of a millimetre; every character is as
// many pixels wide as the font has points (bold adds one), a line is twice
// the point size high, and non-spacing marks are zero-width.
#pragma once

#include <QString>

#include "print/TulostusCanvas.h"
#include "print/VirtPrinter.h"

namespace printtest {

// No program-wide printer for the scope's lifetime, as on a machine where
// nothing made one; what printing makes in its place goes at the end.
class TIlmanYhteistaTulostinta {
 public:
  TIlmanYhteistaTulostinta() : FVanha(GlobalPrinter) { GlobalPrinter = nullptr; }
  ~TIlmanYhteistaTulostinta() {
    FreeGlobalPrinter();
    GlobalPrinter = FVanha;
  }
  TIlmanYhteistaTulostinta(const TIlmanYhteistaTulostinta&) = delete;
  TIlmanYhteistaTulostinta& operator=(const TIlmanYhteistaTulostinta&) = delete;

 private:
  TRealPrinter* FVanha;
};

class FixedPrinter : public TVirtualPrinter {
 public:
  explicit FixedPrinter(int res = 254, int pageWidth = 2000, int pageHeight = 2800)
      : FRes(res), FPageWidth(pageWidth), FPageHeight(pageHeight) {
    FCurRes = GetResolution();
  }
  int GetResolution() override { return FRes; }
  int GetPageWidth() override { return FPageWidth; }
  int GetPageHeight() override { return FPageHeight; }
  int TextHeight() override { return 2 * VirtualFont()->Size(); }
  int TextWidth(const QString& s) override {
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
      const QChar c = s.at(i);
      if (c.isLowSurrogate() || c.category() == QChar::Mark_NonSpacing) continue;
      ++n;
    }
    const int perChar = VirtualFont()->Size() + (VirtualFont()->Style().Contains(vfsBold) ? 1 : 0);
    return n * perChar;
  }
  void SetVirtualFont(const TVirtualFont* value) override {
    ++FontCalls;
    TVirtualPrinter::SetVirtualFont(value);
  }
  int FontCalls = 0;
  int FRes;
  int FPageWidth;
  int FPageHeight;
};

}  // namespace printtest
