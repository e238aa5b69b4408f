// Conversions between the layer's graphics types and Qt's, for the layer's
// own .cpp files only (domain code never includes this).
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QPolygon>
#include <QRect>

#include "platform/Graphics.h"

// A colour of the layer as a QColor (system colours resolved; clNone is
// transparent).
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
TColor FromQRgb(unsigned int rgb);

QFont ToQFont(const TFont& font);
// The character height paper realises for the font, in its pixels: its
// points at its resolution, unrounded (10 pt at 75 dpi is 10.42 px, where
// the font's whole pixels would print 9.6 pt). 0 for a cell height.
double PrintedFontPixels(const TFont& font);
// Font of a QFont at 96 dpi (for dialogs).
void FromQFont(const QFont& qf, TFont& font);

inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline TRect FromQRect(const QRect& r) { return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
inline QPoint ToQPoint(const TPoint& p) { return QPoint(p.X, p.Y); }
inline TPoint FromQPoint(const QPoint& p) { return TPoint(p.x(), p.y()); }
QPolygon ToQPolygon(const std::vector<TPoint>& points);

// The painter's composition mode for a pen mode (the raster operations).
QPainter::CompositionMode CompositionForPenMode(TPenMode mode);

// Images are kept in these formats so that raster operations leave the
// alpha channel alone.
QImage::Format BitmapFormat(TPixelFormat pf);
