// Whether a control's edge is a flat bevel, as the window draws it.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include "platform/Controls.h"
#include "platform/GraphicsQt.h"
#include "platform/Types.h"

// The button-shadow colour outermost and the face colour inside it, on
// every side of the control.
inline ::testing::AssertionResult LitteaKehys(TWinControl* C) {
  if (!C) return ::testing::AssertionFailure() << "no control";
  const QImage k = C->Widget()->grab().toImage();
  const QColor varjo = ToQColor(clBtnShadow), pinta = ToQColor(clBtnFace);
  const int w = k.width(), h = k.height();
  if (w < 4 || h < 4) return ::testing::AssertionFailure() << "the control is " << w << "x" << h;
  const struct {
    int X, Y;
    QColor Vari;
    const char* Kohta;
  } pisteet[] = {{0, h / 2, varjo, "left"},          {w - 1, h / 2, varjo, "right"},
                 {w / 2, 0, varjo, "top"},           {w / 2, h - 1, varjo, "bottom"},
                 {1, h / 2, pinta, "inside the left"}, {w - 2, h / 2, pinta, "inside the right"}};
  for (const auto& p : pisteet)
    if (k.pixelColor(p.X, p.Y) != p.Vari)
      return ::testing::AssertionFailure() << p.Kohta << " edge is " << k.pixelColor(p.X, p.Y).name().toStdString()
                                           << ", not " << p.Vari.name().toStdString();
  return ::testing::AssertionSuccess();
}

// Pixels on the one-pixel frame of R that differ between two pictures: a
// drag band drawn there, or what is left of it.
inline int KehysErot(const QImage& A, const QImage& B, const TRect& R) {
  int n = 0;
  const auto eri = [&](int x, int y) { n += A.pixel(x, y) != B.pixel(x, y) ? 1 : 0; };
  for (int x = R.Left; x < R.Right; ++x) {
    eri(x, R.Top);
    eri(x, R.Bottom - 1);
  }
  for (int y = R.Top + 1; y < R.Bottom - 1; ++y) {
    eri(R.Left, y);
    eri(R.Right - 1, y);
  }
  return n;
}
