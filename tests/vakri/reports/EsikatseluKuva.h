// A report's preview page as people see it: painted at 100 % (96 dpi from
// the page's corner), kept in the render folder, and read by its dark pixels.
#pragma once

#include <QString>

#include "platform/Graphics.h"
#include "print/TulostusEsikatseluForm.h"
#include "support/TestSupport.h"

// Paints page Sivu of the preview into Kuva and keeps it as FileName.
inline void EsikatseluSivunKuva(TEsikatseluForm* e, int Sivu, const QString& FileName, TBitmap& Kuva) {
  e->SetCurrentPage(Sivu);
  e->PaperPaint(nullptr);
  Kuva.Assign(*e->TmpBitMap());
  Kuva.SaveToFile(testsupport::RenderPath(FileName));
}

// Pixels darker than 0x404040 (text and lines) in [X0, X1) x [Y0, Y1) given
// in millimetres from the page's corner at 96 dpi, cut at the picture's edge.
inline int TummatPisteetMm(const TBitmap& Kuva, double X0, double Y0, double X1, double Y1) {
  const double mm = 96 / 25.4;
  int n = 0;
  for (int y = static_cast<int>(Y0 * mm); y < static_cast<int>(Y1 * mm) && y < Kuva.Height(); ++y)
    for (int x = static_cast<int>(X0 * mm); x < static_cast<int>(X1 * mm) && x < Kuva.Width(); ++x)
      if ((Kuva.Pixel(x, y) & 0xFFFFFF) < 0x404040) ++n;
  return n;
}
