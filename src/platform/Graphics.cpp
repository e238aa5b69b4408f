#include "platform/Graphics.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QVarLengthArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QHash>
#include <QRegion>
#include <QStaticText>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "platform/Fonts.h"
#include "platform/GraphicsQt.h"

// ---------------------------------------------------------------------------
// Colours

namespace {

// System colours: the Windows defaults, fixed so that drawing does not
// depend on the desktop theme.
constexpr uint32_t kSystemColors[] = {
    0xC8C8C8,  // 0 scroll bar
    0x000000,  // 1 background
    0xD1B499,  // 2 active caption
    0xDBCDBF,  // 3 inactive caption
    0xF0F0F0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x646464,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0x000000,  // 9 caption text
    0xB4B4B4,  // 10 active border
    0xFCF7F4,  // 11 inactive border
    0xABABAB,  // 12 application workspace
    0xD77800,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xF0F0F0,  // 15 button face
    0xA0A0A0,  // 16 button shadow
    0x6D6D6D,  // 17 grey text
    0x000000,  // 18 button text
    0x000000,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x696969,  // 21 3D dark shadow
    0xE3E3E3,  // 22 3D light
    0x000000,  // 23 info text
    0xE1FFFF,  // 24 info background
    0xB5B5B5,  // 25 (unused index)
    0xCC6600,  // 26 hot light
    0xEAD1B9,  // 27 gradient active caption
    0xF2E4D7,  // 28 gradient inactive caption
    0xFF9933,  // 29 menu highlight
    0xF0F0F0,  // 30 menu bar
};

struct ColorIdent {
  TColor Value;
  const char* Name;
};

const ColorIdent kColorIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// Aliases accepted when reading a name.
const ColorIdent kColorAliases[] = {
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
};

}  // namespace

TColor ColorToRGB(TColor color) {
  const uint32_t c = static_cast<uint32_t>(color);
  if ((c & 0xFF000000u) == 0xFF000000u) {
    const uint32_t index = c & 0xFFu;
    if (index < std::size(kSystemColors)) return static_cast<TColor>(kSystemColors[index]);
    return clBlack;
  }
  return color;
}

bool ColorToIdent(TColor color, QString& ident) {
  for (const auto& e : kColorIdents)
    if (e.Value == color) {
      ident = QString::fromLatin1(e.Name);
      return true;
    }
  return false;
}

bool IdentToColor(const QString& ident, TColor& color) {
  for (const auto& e : kColorIdents)
    if (ident.compare(QLatin1String(e.Name), Qt::CaseInsensitive) == 0) {
      color = e.Value;
      return true;
    }
  for (const auto& e : kColorAliases)
    if (ident.compare(QLatin1String(e.Name), Qt::CaseInsensitive) == 0) {
      color = e.Value;
      return true;
    }
  return false;
}

QString ColorToString(TColor color) {
  QString ident;
  if (ColorToIdent(color, ident)) return ident;
  return QStringLiteral("$%1").arg(static_cast<uint32_t>(color), 8, 16, QLatin1Char('0')).toUpper();
}

TColor StringToColor(const QString& s) {
  TColor color = 0;
  if (IdentToColor(s, color)) return color;
  const QString t = s.trimmed();
  bool ok = false;
  qint64 v = 0;
  if (t.startsWith(QLatin1Char('$')) && t.size() > 1) {
    const quint64 u = t.mid(1).toULongLong(&ok, 16);
    ok = ok && u <= 0xFFFFFFFFull;
    v = static_cast<qint64>(u);
  } else if ((t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X"))) && t.size() > 2) {
    const quint64 u = t.mid(2).toULongLong(&ok, 16);
    ok = ok && u <= 0xFFFFFFFFull;
    v = static_cast<qint64>(u);
  } else if (!t.isEmpty() && !t.contains(QLatin1Char(' '))) {
    v = t.toLongLong(&ok, 10);
    ok = ok && v >= INT32_MIN && v <= INT32_MAX;
  }
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
  return static_cast<TColor>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

void GetColorValues(const std::function<void(const QString&)>& proc) {
  for (const auto& e : kColorIdents) proc(QString::fromLatin1(e.Name));
}

QColor ToQColor(TColor color) {
  if (color == clNone) return QColor(0, 0, 0, 0);
  const TColor c = ColorToRGB(color);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

TColor FromQRgb(unsigned int rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

QPolygon ToQPolygon(const std::vector<TPoint>& points) {
  QPolygon poly;
  poly.reserve(static_cast<int>(points.size()));
  for (const TPoint& p : points) poly << QPoint(p.X, p.Y);
  return poly;
}

QPainter::CompositionMode CompositionForPenMode(TPenMode mode) {
  switch (mode) {
    case pmBlack: return QPainter::RasterOp_ClearDestination;
    case pmWhite: return QPainter::RasterOp_SetDestination;
    case pmNop: return QPainter::CompositionMode_Destination;
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmCopy: return QPainter::CompositionMode_SourceOver;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
  }
  return QPainter::CompositionMode_SourceOver;
}

QImage::Format BitmapFormat(TPixelFormat pf) {
  return pf == pf32bit ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

// ---------------------------------------------------------------------------
// Fonts, pens, brushes

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

namespace {
int MulDivRound(int a, int b, int c) {
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}
}  // namespace

TFont::TFont() : FName(QStringLiteral("Tahoma")), FHeight(-MulDivRound(8, 96, 72)) {}

void TFont::SetName(const QString& name) {
  if (name.isEmpty() || name == FName) return;
  FName = name;
  Changed();
}

int TFont::Size() const { return -MulDivRound(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int points) { SetHeight(-MulDivRound(points, FPixelsPerInch, 72)); }

void TFont::SetHeight(int pixels) { SetField(FHeight, pixels); }

void TFont::SetStyle(TFontStyles style) { SetField(FStyle, style); }

void TFont::SetColor(TColor color) { SetField(FColor, color); }

void TFont::SetOrientation(int tenths) { SetField(FOrientation, tenths); }

void TFont::SetPitch(TFontPitch pitch) { SetField(FPitch, pitch); }

void TFont::SetCharset(TFontCharset charset) { SetField(FCharset, charset); }

void TFont::SetQuality(TFontQuality quality) { SetField(FQuality, quality); }

void TFont::Assign(const TPersistent& source) {
  if (auto* f = dynamic_cast<const TFont*>(&source)) {
    if (f == this) return;
    FName = f->FName;
    // Keep the point size when the resolutions differ, as the original does.
    FHeight = f->FPixelsPerInch == FPixelsPerInch ? f->FHeight
                                                   : -MulDivRound(f->Size(), FPixelsPerInch, 72);
    FStyle = f->FStyle;
    FColor = f->FColor;
    FOrientation = f->FOrientation;
    FPitch = f->FPitch;
    FCharset = f->FCharset;
    FQuality = f->FQuality;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

bool TFont::Equals(const TFont& o) const {
  return FName == o.FName && FHeight == o.FHeight && FStyle == o.FStyle && FColor == o.FColor &&
         FOrientation == o.FOrientation && FPitch == o.FPitch && FCharset == o.FCharset;
}

QFont ToQFont(const TFont& font) {
  EnsureDesignFontFor(font.Name());
  QFont qf(font.Name());
  const TFontStyles st = font.Style();
  qf.setBold(st.Contains(fsBold));
  qf.setItalic(st.Contains(fsItalic));
  qf.setUnderline(st.Contains(fsUnderline));
  qf.setStrikeOut(st.Contains(fsStrikeOut));
  if (font.Pitch() == fpFixed) {
    qf.setFixedPitch(true);
    qf.setStyleHint(QFont::TypeWriter);
  }
  if (font.Quality() == fqNonAntialiased) qf.setStyleStrategy(QFont::NoAntialias);
  const int h = font.Height();
  if (h < 0) {
    qf.setPixelSize(-h);
  } else if (h > 0) {
    // Cell height: scale so that ascent + descent comes out as h.
    QFont probe = qf;
    probe.setPixelSize(100);
    const int cell = QFontMetrics(probe).height();
    qf.setPixelSize(std::max(1, cell > 0 ? MulDivRound(h, 100, cell) : h));
  } else {
    qf.setPixelSize(MulDivRound(8, font.PixelsPerInch(), 72));
  }
  return qf;
}

double PrintedFontPixels(const TFont& font) {
  // At 72 dpi or more a height in whole pixels still tells the whole points
  // it was set to.
  if (font.Height() >= 0 || font.PixelsPerInch() < 72) return 0;
  return font.Size() * font.PixelsPerInch() / 72.0;
}

void FromQFont(const QFont& qf, TFont& font) {
  font.SetName(qf.family());
  if (qf.pixelSize() > 0)
    font.SetHeight(-qf.pixelSize());
  else
    font.SetHeight(-static_cast<int>(std::lround(qf.pointSizeF() * font.PixelsPerInch() / 72.0)));
  TFontStyles st;
  if (qf.bold()) st.Include(fsBold);
  if (qf.italic()) st.Include(fsItalic);
  if (qf.underline()) st.Include(fsUnderline);
  if (qf.strikeOut()) st.Include(fsStrikeOut);
  font.SetStyle(st);
}

void TPen::SetColor(TColor color) { SetField(FColor, color); }

void TPen::SetWidth(int width) {
  if (width < 0) width = 0;
  SetField(FWidth, width);
}

void TPen::SetStyle(TPenStyle style) { SetField(FStyle, style); }

void TPen::SetMode(TPenMode mode) { SetField(FMode, mode); }

void TPen::Assign(const TPersistent& source) {
  if (auto* p = dynamic_cast<const TPen*>(&source)) {
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TBrush::SetColor(TColor color) {
  if (color == FColor && FStyle != bsClear) return;
  FColor = color;
  // A colour makes a clear brush solid, as the original does.
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) { SetField(FStyle, style); }

void TBrush::SetBitmap(TBitmap* bitmap) {
  FBitmap = bitmap;
  Changed();
}

void TBrush::Assign(const TPersistent& source) {
  if (auto* b = dynamic_cast<const TBrush*>(&source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    FBitmap = b->FBitmap;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------
// Canvas

namespace {

QPen MakePen(const TPen& pen) {
  if (pen.Style() == psClear || pen.Mode() == pmNop) return QPen(Qt::NoPen);
  QPen qp(ToQColor(pen.Color()));
  const int w = std::max(1, pen.Width());
  qp.setWidth(w);
  if (w <= 1) {
    qp.setCosmetic(true);
    // A flat cap leaves the end point out, as the original's lines do.
    qp.setCapStyle(Qt::FlatCap);
    qp.setJoinStyle(Qt::MiterJoin);
  } else {
    qp.setCapStyle(Qt::RoundCap);
    qp.setJoinStyle(Qt::RoundJoin);
  }
  // Dashes only for thin pens, as the original.
  if (w <= 1) {
    switch (pen.Style()) {
      case psDash: qp.setDashPattern({6, 2}); break;
      case psDot: qp.setDashPattern({1, 1}); break;
      case psDashDot: qp.setDashPattern({3, 2, 1, 2}); break;
      case psDashDotDot: qp.setDashPattern({3, 1, 1, 1, 1, 1}); break;
      case psAlternate: qp.setDashPattern({1, 1}); break;
      default: break;
    }
  }
  return qp;
}

QBrush MakeBrush(const TBrush& brush) {
  const QColor c = ToQColor(brush.Color());
  if (brush.Bitmap() && !brush.Bitmap()->Empty()) return QBrush(brush.Bitmap()->ToImage());
  switch (brush.Style()) {
    case bsSolid: return QBrush(c);
    case bsClear: return QBrush(Qt::NoBrush);
    case bsHorizontal: return QBrush(c, Qt::HorPattern);
    case bsVertical: return QBrush(c, Qt::VerPattern);
    case bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case bsCross: return QBrush(c, Qt::CrossPattern);
    case bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
  }
  return QBrush(c);
}

QPainter::CompositionMode CompositionForCopyMode(TCopyMode mode) {
  switch (mode) {
    case cmSrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case cmSrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case cmSrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case cmNotSrcCopy: return QPainter::RasterOp_NotSource;
    case cmSrcErase: return QPainter::RasterOp_SourceAndNotDestination;
    case cmNotSrcErase: return QPainter::RasterOp_NotSourceAndNotDestination;
    case cmMergePaint: return QPainter::RasterOp_NotSourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

bool IsRasterDevice(QPaintDevice* device) {
  return device && device->devType() == QInternal::Image;
}

// Images, pixmaps and widgets are pixels on a screen; the rest (a printer,
// a PDF) are paper.
bool IsScreenDevice(const QPaintDevice* device) {
  switch (device->devType()) {
    case QInternal::Image:
    case QInternal::Pixmap:
    case QInternal::Widget:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Helpers that need the canvas's inside.
namespace {
constexpr size_t TextFontsKept = 16;
constexpr qsizetype TextsKeptPerFont = 4096;
constexpr qsizetype LaidOutKeptPerFont = 2048;

// Text drawn through a kept layout: only plain one-line text in an upright,
// undecorated font on a raster surface, where it gives the same pixels as
// drawing it afresh.
bool KeepsLayout(QPainter* p, const TFont& f, const QString& text) {
  // Kept layouts place underlines and strike-outs otherwise.
  if (f.Orientation() != 0 || text.isEmpty() || f.Style().Contains(fsUnderline) || f.Style().Contains(fsStrikeOut))
    return false;
  const QPaintEngine* e = p->paintEngine();
  if (!e || e->type() != QPaintEngine::Raster) return false;
  if (!p->transform().isIdentity() && p->transform().type() > QTransform::TxTranslate) return false;
  // U+2028 and U+2029 are the only line and paragraph separators.
  for (const QChar ch : text)
    if (ch.unicode() < 0x20 || ch.unicode() == 0x2028 || ch.unicode() == 0x2029) return false;
  return true;
}
}  // namespace

// Painting measures and draws the same texts in the same few fonts over
// and over; building a font and shaping a text costs far more than a
// lookup, so a canvas keeps both per font.
struct TCanvasTextCache {
  struct TEntry {
    QString Name;
    int Height = 0;
    TFontStyles Style;
    TFontPitch Pitch = fpDefault;
    TFontQuality Quality = fqDefault;
    int Ppi = 0;
    int DevType = 0, DpiX = 0, DpiY = 0;
    int TextRes = 0;
    QFont Font;
    QFontMetrics Metrics{QFont()};
    // Text as another device realises it: its font, measured unrounded and
    // drawn scaled by Scale to this canvas's pixels (1: the canvas's own).
    QFontMetricsF MetricsF{QFont()};
    double Scale = 1;
    // Lines keep the pitch of the font's whole pixels on the printing
    // device, as the printout's layout has it; only the letters take the
    // printed size. 1: the whole pixels here.
    double LineScale = 1;
    double AscentF = 0;
    int LineAscent = 0, LineHeight = 0;
    QHash<QString, int> Widths;
    // A line laid out once, with where its ink falls around its origin.
    struct TLine {
      QStaticText Text;
      QRect Ink;
      // The part drawn in Room pixels from the origin (null: all of it).
      int Room = INT_MIN;
      QString Shown;
    };
    QHash<QString, TLine> LaidOut;
    // Lines of a scaled font: shaped in that font, glyphs and places scaled,
    // with the ink's box from the line's top-left.
    struct TScaledLine {
      QList<QGlyphRun> Runs;
      QRect Ink;
    };
    QHash<QString, TScaledLine> ScaledRuns;
    QHash<QString, double> WidthsF;
    uint64_t Used = 0;

    bool Matches(const TFont& f, int devType, int dpiX, int dpiY, int textRes) const {
      return Height == f.Height() && TextRes == textRes && DpiX == dpiX && DpiY == dpiY && DevType == devType && Style == f.Style() &&
             Pitch == f.Pitch() && Quality == f.Quality() && Ppi == f.PixelsPerInch() &&
             ((Name.constData() == f.Name().constData() && Name.size() == f.Name().size()) || Name == f.Name());
    }
    int Width(const QString& text) {
      const auto it = Widths.constFind(text);
      if (it != Widths.constEnd()) return *it;
      if (Widths.size() >= TextsKeptPerFont) Widths.clear();
      const int w = Scale == 1 ? Metrics.horizontalAdvance(text)
                               : static_cast<int>(std::lround(MetricsF.horizontalAdvance(text) * Scale));
      Widths.insert(text, w);
      return w;
    }
    // Scaling the painter instead would let the painter pick a font of
    // whole pixels at the scaled size, whose glyphs run wider.
    double WidthF(const QString& text) {
      const auto it = WidthsF.constFind(text);
      if (it != WidthsF.constEnd()) return *it;
      if (WidthsF.size() >= TextsKeptPerFont) WidthsF.clear();
      const double w = MetricsF.horizontalAdvance(text) * Scale;
      WidthsF.insert(text, w);
      return w;
    }
    const TScaledLine& Scaled(const QString& text) {
      auto it = ScaledRuns.find(text);
      if (it != ScaledRuns.end()) return *it;
      if (ScaledRuns.size() >= LaidOutKeptPerFont) ScaledRuns.clear();
      QTextLayout layout(text, Font);
      QTextOption option;
      option.setWrapMode(QTextOption::NoWrap);
      layout.setTextOption(option);
      layout.beginLayout();
      QTextLine line = layout.createLine();
      if (line.isValid()) line.setLineWidth(1e9);
      layout.endLayout();
      TScaledLine l;
      QList<QGlyphRun>& runs = l.Runs;
      runs = layout.glyphRuns();
      for (QGlyphRun& run : runs) {
        QRawFont raw = run.rawFont();
        raw.setPixelSize(raw.pixelSize() * Scale);
        QList<QPointF> places = run.positions();
        for (QPointF& q : places) q *= Scale;
        run.setRawFont(raw);
        run.setPositions(places);
      }
      const QRectF ink = MetricsF.boundingRect(text);
      l.Ink = QRectF(ink.left() * Scale, (ink.top() + AscentF) * Scale, ink.width() * Scale, ink.height() * Scale)
                  .toAlignedRect()
                  .adjusted(-1, -1, 1, 1);
      return *ScaledRuns.insert(text, l);
    }
    const TLine& Layout(const QString& text) {
      auto it = LaidOut.find(text);
      if (it != LaidOut.end()) return *it;
      if (LaidOut.size() >= LaidOutKeptPerFont) LaidOut.clear();
      TLine l;
      l.Text.setText(text);
      l.Text.setTextFormat(Qt::PlainText);
      l.Text.setPerformanceHint(QStaticText::AggressiveCaching);
      // The ink's box from the baseline origin, smoothed edges included.
      l.Ink = Metrics.boundingRect(text);
      return *LaidOut.insert(text, l);
    }
    // A long line in a narrow box draws every glyph only to clip most of
    // them: the glyphs that start more than the widest glyph past Room are
    // left out. The rest keep their places (plain Latin text: no shaping
    // reaches over two letters), so the pixels are the same.
    QString Visible(const QString& text, int room) {
      if (text.size() < 16 || room <= 0) return text;
      auto it = LaidOut.find(text);
      if (it != LaidOut.end() && it->Room == room) return it->Shown.isNull() ? text : it->Shown;
      QString shown;
      if (Layout(text).Ink.right() >= room &&
          std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x300; })) {
        const int slack = Metrics.maxWidth() + 2;
        for (qsizetype k = room / 2 + 4; k + 2 < text.size(); k *= 2)
          if (Metrics.horizontalAdvance(text.left(k - 2)) >= room + slack) {
            shown = text.left(k);
            break;
          }
      }
      it = LaidOut.find(text);
      if (it != LaidOut.end()) {
        it->Room = room;
        it->Shown = shown;
      }
      return shown.isNull() ? text : shown;
    }
  };
  std::vector<std::unique_ptr<TEntry>> Fonts;
  uint64_t Clock = 0;
  // The resolution of the painter's device, read once per painter: asking
  // the device costs as much as the rest of a lookup.
  const QPainter* Painter = nullptr;
  const QPaintDevice* Device = nullptr;
  int DevType = 0, DpiX = 0, DpiY = 0;
  TEntry* Last = nullptr;
};

// Small rounded boxes (badges) are drawn many times in the same few sizes
// and colours; rasterizing the curves each time costs far more than
// copying the pixels of the first one. Kept only where copying gives the
// same pixels: no smoothing, opaque colours, copy mode, solid or no fill.
struct TCanvasShapeCache {
  struct TEntry {
    int W = 0, H = 0, Rx = 0, Ry = 0;
    QRgb Pen = 0, Brush = 0;
    bool HasPen = false, HasBrush = false;
    QImage Image;
    uint64_t Used = 0;
  };
  std::vector<TEntry> Entries;
  uint64_t Clock = 0;
};
constexpr size_t ShapesKept = 32;
constexpr int ShapeMaxSide = 96;

// The pen and brush last made for shapes, by the values they were made
// from: lines come by the thousand with one pen, and making and comparing
// a QPen and a QBrush for each costs more than the painter's own work.
struct TCanvasDrawState {
  bool HasPen = false;
  TColor PenColor = clBlack;
  int PenWidth = 0;
  TPenStyle PenStyle = psSolid;
  TPenMode PenMode = pmCopy;
  int PenCap = -1;
  QPen Pen;
  bool HasBrush = false;
  TColor BrushColor = clWhite;
  TBrushStyle BrushStyle = bsSolid;
  QBrush Brush;
};

class TCanvasPrivate {
 public:
  // Sets pen, brush and raster operation for a shape.
  // Only what differs is set: a vector device (PDF) writes its whole
  // graphics state again after any change.
  static void PrepareShape(TCanvas& c, QPainter& p, std::optional<Qt::PenCapStyle> Cap = std::nullopt) {
    if (p.testRenderHint(QPainter::Antialiasing)) p.setRenderHint(QPainter::Antialiasing, false);
    const QPainter::CompositionMode mode = CompositionForPenMode(c.FPen->Mode());
    if (p.compositionMode() != mode) p.setCompositionMode(mode);
    // The painter shares the pen and brush set last: while they stay, the
    // comparisons find the same data. Text drawing sets the painter's pen
    // itself, and then they differ.
    const QPen& pen = ShapePen(c, Cap);
    if (p.pen() != pen) p.setPen(pen);
    const QBrush& brush = ShapeBrush(c);
    if (p.brush() != brush) p.setBrush(brush);
    if (p.backgroundMode() != Qt::TransparentMode) p.setBackgroundMode(Qt::TransparentMode);
  }
  static TCanvasDrawState& DrawState(TCanvas& c) {
    if (!c.FDrawState) c.FDrawState = std::make_unique<TCanvasDrawState>();
    return *c.FDrawState;
  }
  static const QPen& ShapePen(TCanvas& c, std::optional<Qt::PenCapStyle> Cap) {
    TCanvasDrawState& s = DrawState(c);
    const TPen& t = *c.FPen;
    const int cap = Cap ? static_cast<int>(*Cap) : -1;
    if (!s.HasPen || s.PenColor != t.Color() || s.PenWidth != t.Width() || s.PenStyle != t.Style() ||
        s.PenMode != t.Mode() || s.PenCap != cap) {
      s.Pen = MakePen(t);
      if (Cap) s.Pen.setCapStyle(*Cap);
      s.HasPen = true;
      s.PenColor = t.Color();
      s.PenWidth = t.Width();
      s.PenStyle = t.Style();
      s.PenMode = t.Mode();
      s.PenCap = cap;
    }
    return s.Pen;
  }
  // A pattern bitmap may change under the brush: made afresh each time.
  static const QBrush& ShapeBrush(TCanvas& c) {
    TCanvasDrawState& s = DrawState(c);
    const TBrush& t = *c.FBrush;
    if (t.Bitmap()) {
      s.HasBrush = false;
      s.Brush = MakeBrush(t);
    } else if (!s.HasBrush || s.BrushColor != t.Color() || s.BrushStyle != t.Style()) {
      s.Brush = MakeBrush(t);
      s.HasBrush = true;
      s.BrushColor = t.Color();
      s.BrushStyle = t.Style();
    }
    return s.Brush;
  }
  // A shape drawn with pen and brush between the change events; nothing
  // without a painter.
  template <class Draw>
  static void DrawShape(TCanvas& c, Draw draw) {
    QPainter* p = c.Painter();
    if (!p) return;
    c.Changing();
    PrepareShape(c, *p);
    draw(*p);
    c.Changed();
  }
  static void PrepareFill(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBackgroundMode(Qt::TransparentMode);
  }
  // The canvas's font as Qt's, with its metrics on the device text is
  // measured on, from the canvas's cache of recent fonts.
  static TCanvasTextCache::TEntry& Text(TCanvas& c);
  // A rounded rectangle W x H as the pen and brush draw it, where copying
  // it draws the same pixels; nullptr otherwise.
  static const QImage* RoundRectImage(TCanvas& c, int W, int H, int Rx, int Ry);
};

const QImage* TCanvasPrivate::RoundRectImage(TCanvas& c, int W, int H, int Rx, int Ry) {
  if (W < 2 || H < 2 || W > ShapeMaxSide || H > ShapeMaxSide) return nullptr;
  const TPen& pen = *c.FPen;
  const TBrush& brush = *c.FBrush;
  if (pen.Mode() != pmCopy || pen.Width() > 1 || (pen.Style() != psSolid && pen.Style() != psClear)) return nullptr;
  if (brush.Bitmap() || (brush.Style() != bsSolid && brush.Style() != bsClear)) return nullptr;
  const bool hasPen = pen.Style() == psSolid, hasBrush = brush.Style() == bsSolid;
  const QColor penColor = ToQColor(pen.Color()), brushColor = ToQColor(brush.Color());
  if ((hasPen && penColor.alpha() != 255) || (hasBrush && brushColor.alpha() != 255)) return nullptr;
  QPainter* p = c.Painter();
  if (!p || !IsRasterDevice(p->device()) || p->opacity() != 1.0) return nullptr;
  const QTransform& m = p->worldTransform();
  if (m.type() > QTransform::TxTranslate || m.dx() != std::floor(m.dx()) || m.dy() != std::floor(m.dy()))
    return nullptr;
  if (!c.FShapes) c.FShapes = std::make_unique<TCanvasShapeCache>();
  TCanvasShapeCache& cache = *c.FShapes;
  ++cache.Clock;
  const QRgb penRgb = hasPen ? penColor.rgb() : 0, brushRgb = hasBrush ? brushColor.rgb() : 0;
  for (TCanvasShapeCache::TEntry& e : cache.Entries)
    if (e.W == W && e.H == H && e.Rx == Rx && e.Ry == Ry && e.HasPen == hasPen && e.HasBrush == hasBrush &&
        e.Pen == penRgb && e.Brush == brushRgb) {
      e.Used = cache.Clock;
      return &e.Image;
    }
  if (cache.Entries.size() >= ShapesKept)
    cache.Entries.erase(std::min_element(cache.Entries.begin(), cache.Entries.end(),
                                         [](const auto& a, const auto& b) { return a.Used < b.Used; }));
  TCanvasShapeCache::TEntry e;
  e.W = W;
  e.H = H;
  e.Rx = Rx;
  e.Ry = Ry;
  e.HasPen = hasPen;
  e.HasBrush = hasBrush;
  e.Pen = penRgb;
  e.Brush = brushRgb;
  e.Used = cache.Clock;
  e.Image = QImage(W + 2, H + 2, QImage::Format_ARGB32_Premultiplied);
  e.Image.fill(Qt::transparent);
  {
    QPainter ip(&e.Image);
    ip.setRenderHint(QPainter::Antialiasing, false);
    ip.setCompositionMode(QPainter::CompositionMode_SourceOver);
    ip.setPen(MakePen(pen));
    ip.setBrush(MakeBrush(brush));
    ip.setBackgroundMode(Qt::TransparentMode);
    ip.drawRoundedRect(QRect(1, 1, W - 1, H - 1), Rx / 2.0, Ry / 2.0);
  }
  cache.Entries.push_back(std::move(e));
  return &cache.Entries.back().Image;
}

TCanvasTextCache::TEntry& TCanvasPrivate::Text(TCanvas& c) {
  QPaintDevice* d = nullptr;
  if (c.FPainter && c.FPainter->device()) {
    d = c.FPainter->device();
  } else if ((d = c.MeasureDevice())) {
    c.AdoptDeviceResolution(d);
  }
  if (!c.FText) c.FText = std::make_unique<TCanvasTextCache>();
  TCanvasTextCache& cache = *c.FText;
  if (!c.FPainter || c.FPainter != cache.Painter || d != cache.Device) {
    cache.Painter = c.FPainter;
    cache.Device = d;
    cache.DevType = d ? d->devType() : 0;
    cache.DpiX = d ? d->logicalDpiX() : 0;
    cache.DpiY = d ? d->logicalDpiY() : 0;
  }
  const int devType = cache.DevType, dpiX = cache.DpiX, dpiY = cache.DpiY;
  const TFont& f = *c.FFont;
  ++cache.Clock;
  const int textRes = c.FTextResolution;
  if (cache.Last && cache.Last->Matches(f, devType, dpiX, dpiY, textRes)) {
    cache.Last->Used = cache.Clock;
    return *cache.Last;
  }
  for (auto& e : cache.Fonts)
    if (e->Matches(f, devType, dpiX, dpiY, textRes)) {
      e->Used = cache.Clock;
      cache.Last = e.get();
      return *e;
    }
  if (cache.Fonts.size() >= TextFontsKept) {
    auto oldest = std::min_element(cache.Fonts.begin(), cache.Fonts.end(),
                                   [](const auto& a, const auto& b) { return a->Used < b->Used; });
    if (oldest->get() == cache.Last) cache.Last = nullptr;
    cache.Fonts.erase(oldest);
  }
  auto e = std::make_unique<TCanvasTextCache::TEntry>();
  e->Name = f.Name();
  e->Height = f.Height();
  e->Style = f.Style();
  e->Pitch = f.Pitch();
  e->Quality = f.Quality();
  e->Ppi = f.PixelsPerInch();
  e->DevType = devType;
  e->DpiX = dpiX;
  e->DpiY = dpiY;
  e->TextRes = textRes;
  if (textRes > 0) {
    // The other device's font at its whole pixel height, unhinted: its
    // measures and glyphs are scaled to the size that device prints at,
    // in our pixels, rather than the font resized (fonts come only in
    // whole pixels).
    TFont there;
    there.Assign(f);
    there.SetPixelsPerInch(textRes);
    there.SetSize(f.Size());
    e->Font = ToQFont(there);
    e->Font.setHintingPreference(QFont::PreferNoHinting);
    const double printed = PrintedFontPixels(f);
    e->LineScale = static_cast<double>(f.PixelsPerInch()) / textRes;
    e->Scale = printed > 0 && there.Height() < 0 ? printed / -there.Height() : e->LineScale;
  } else {
    e->Font = ToQFont(f);
    // Paper takes the font's points, not its whole pixels (10 pt at 75 dpi
    // is 10.42 px, not 10 px = 9.6 pt): shaped at the whole pixels and
    // scaled, as above. A screen keeps whole pixels.
    if (d && !IsScreenDevice(d)) {
      const double printed = PrintedFontPixels(f);
      if (printed > 0 && printed != -f.Height()) e->Scale = printed / -f.Height();
    }
  }
  e->Metrics = d ? QFontMetrics(e->Font, d) : QFontMetrics(e->Font);
  e->MetricsF = d ? QFontMetricsF(e->Font, d) : QFontMetricsF(e->Font);
  if (e->Scale != 1) {
    e->AscentF = e->MetricsF.ascent();
    if (e->LineScale != 1) {
      e->LineAscent = static_cast<int>(std::lround(e->AscentF * e->LineScale));
      e->LineHeight = static_cast<int>(std::lround(e->MetricsF.height() * e->LineScale));
    } else {
      e->LineAscent = e->Metrics.ascent();
      e->LineHeight = e->Metrics.height();
    }
  } else {
    e->LineAscent = e->Metrics.ascent();
    e->LineHeight = e->Metrics.height();
  }
  e->Used = cache.Clock;
  cache.Fonts.push_back(std::move(e));
  cache.Last = cache.Fonts.back().get();
  return *cache.Last;
}

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {}

TCanvas::TCanvas(QPainter* painter) : TCanvas() { FPainter = painter; }

TCanvas::~TCanvas() = default;

void TCanvas::BeginPaint(QPainter* painter) {
  FPainter = painter;
  if (painter) AdoptDeviceResolution(painter->device());
}

void TCanvas::EndPaint() { FPainter = nullptr; }

void TCanvas::SetTextResolution(int dpi) { FTextResolution = std::max(0, dpi); }

QPainter* TCanvas::Painter() {
  if (!FPainter) {
    FPainter = CreatePainter();
    if (FPainter) AdoptDeviceResolution(FPainter->device());
  }
  return FPainter;
}

void TCanvas::AdoptDeviceResolution(QPaintDevice* device) {
  if (!device || IsScreenDevice(device)) return;
  const int ppi = device->logicalDpiY();
  if (ppi <= 0 || ppi == FDevicePpi) return;
  FDevicePpi = ppi;
  if (ppi == FFont->PixelsPerInch()) return;
  const int size = FFont->Size();
  FFont->SetPixelsPerInch(ppi);
  FFont->SetSize(size);
}

bool TCanvas::HandleAllocated() const { return FPainter != nullptr; }

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

const QImage* TCanvas::DeviceImage() {
  QPainter* p = Painter();
  if (p && IsRasterDevice(p->device())) return static_cast<QImage*>(p->device());
  return nullptr;
}

void TCanvas::MoveTo(int x, int y) { FPenPos = TPoint(x, y); }

namespace {
// A thin line of some length as drawn with a square cap: the start pixel
// is drawn and the end pixel is not, whichever way the line runs (a flat
// cap leaves out the lower or right end).
QLine ThinLine(TPoint from, int x, int y) {
  const int dx = x - from.X, dy = y - from.Y;
  const int n = std::max(std::abs(dx), std::abs(dy));
  const int ex = from.X + static_cast<int>(std::lround(double(dx) * (n - 1) / n));
  const int ey = from.Y + static_cast<int>(std::lround(double(dy) * (n - 1) / n));
  return QLine(from.X, from.Y, ex, ey);
}
}  // namespace

void TCanvas::LineTo(int x, int y) {
  QPainter* p = Painter();
  if (p) {
    Changing();
    const int dx = x - FPenPos.X, dy = y - FPenPos.Y;
    const int n = std::max(std::abs(dx), std::abs(dy));
    // Frames and grid lines are mostly thin, straight and solid: on a
    // raster surface such a line is a one-pixel rectangle, filled many
    // times faster than a stroke gives the same pixels.
    const QPaintEngine* e = p->paintEngine();
    if (n > 0 && (dx == 0 || dy == 0) && FPen->Width() <= 1 &&
        (FPen->Style() == psSolid || FPen->Style() == psInsideFrame) && FPen->Mode() != pmNop && e &&
        e->type() == QPaintEngine::Raster && p->transform().type() <= QTransform::TxTranslate) {
      p->setCompositionMode(CompositionForPenMode(FPen->Mode()));
      const int step = dx > 0 || dy > 0 ? 1 : -1;
      const int ex = dy == 0 ? FPenPos.X + step * (n - 1) : FPenPos.X;
      const int ey = dx == 0 ? FPenPos.Y + step * (n - 1) : FPenPos.Y;
      p->fillRect(QRect(QPoint(std::min(FPenPos.X, ex), std::min(FPenPos.Y, ey)),
                        QPoint(std::max(FPenPos.X, ex), std::max(FPenPos.Y, ey))),
                  ToQColor(FPen->Color()));
      Changed();
      FPenPos = TPoint(x, y);
      return;
    }
    const bool thin = FPen->Width() <= 1 && n > 0;
    TCanvasPrivate::PrepareShape(*this, *p, thin ? std::optional<Qt::PenCapStyle>(Qt::SquareCap) : std::nullopt);
    if (thin) {
      p->drawLine(ThinLine(FPenPos, x, y));
    } else if (n > 0) {
      p->drawLine(FPenPos.X, FPenPos.Y, x, y);
    }
    Changed();
  }
  FPenPos = TPoint(x, y);
}

void TCanvas::Lines(const std::vector<TPoint>& ends) {
  const size_t count = ends.size() / 2;
  QPainter* p = count > 0 ? Painter() : nullptr;
  const QPaintEngine* e = p ? p->paintEngine() : nullptr;
  // Raster surfaces have their own way with thin lines, and other pens
  // may overlap themselves visibly: those go line by line.
  if (!p || (e && e->type() == QPaintEngine::Raster) || FPen->Width() > 1 ||
      (FPen->Style() != psSolid && FPen->Style() != psInsideFrame) || FPen->Mode() != pmCopy) {
    for (size_t i = 0; i < count; ++i) {
      MoveTo(ends[2 * i].X, ends[2 * i].Y);
      LineTo(ends[2 * i + 1].X, ends[2 * i + 1].Y);
    }
    return;
  }
  // Straight lines go together. A slanted one in the same path would change
  // how viewers fit the straight ones to pixels: it goes alone, in its turn.
  QVarLengthArray<QLine, 64> lines;
  const auto draw = [&] {
    if (lines.isEmpty()) return;
    Changing();
    TCanvasPrivate::PrepareShape(*this, *p, Qt::SquareCap);
    p->drawLines(lines.constData(), static_cast<int>(lines.size()));
    Changed();
    lines.clear();
  };
  for (size_t i = 0; i < count; ++i) {
    const TPoint from = ends[2 * i], to = ends[2 * i + 1];
    if (from.X == to.X && from.Y == to.Y) continue;
    const bool straight = from.X == to.X || from.Y == to.Y;
    if (!straight) draw();
    lines.append(ThinLine(from, to.X, to.Y));
    if (!straight) draw();
  }
  draw();
  FPenPos = ends[2 * count - 1];
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  QPainter* p = Painter();
  if (!p || points.size() < 2) return;
  Changing();
  TCanvasPrivate::PrepareShape(*this, *p);
  p->drawPolyline(ToQPolygon(points));
  Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  QPainter* p = Painter();
  if (!p || points.size() < 2) return;
  Changing();
  TCanvasPrivate::PrepareShape(*this, *p);
  p->drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  QPainter* p = Painter();
  if (!p) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return;
  Changing();
  TCanvasPrivate::PrepareShape(*this, *p);
  const QBrush brush = MakeBrush(*FBrush);
  const bool noPen = FPen->Style() == psClear || FPen->Mode() == pmNop;
  if (noPen) {
    // Without a pen the filled area is one pixel smaller, as the original.
    if (brush.style() != Qt::NoBrush) p->fillRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), brush);
    Changed();
    return;
  }
  const int w = std::max(1, FPen->Width());
  const int width = x2 - x1;
  const int height = y2 - y1;
  const bool dashed = w <= 1 && FPen->Style() != psSolid && FPen->Style() != psInsideFrame;
  // The frame lies inside the rectangle; the inside gets the brush. Frame and
  // inside do not overlap so raster operations touch each pixel once.
  if (brush.style() != Qt::NoBrush && width > 2 * w && height > 2 * w)
    p->fillRect(QRect(x1 + w, y1 + w, width - 2 * w, height - 2 * w), brush);
  if (dashed) {
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRect(x1, y1, width - 1, height - 1));
  } else {
    const QBrush penBrush(ToQColor(FPen->Color()));
    if (width <= 2 * w || height <= 2 * w) {
      p->fillRect(QRect(x1, y1, width, height), penBrush);
    } else {
      p->fillRect(QRect(x1, y1, width, w), penBrush);
      p->fillRect(QRect(x1, y2 - w, width, w), penBrush);
      p->fillRect(QRect(x1, y1 + w, w, height - 2 * w), penBrush);
      p->fillRect(QRect(x2 - w, y1 + w, w, height - 2 * w), penBrush);
    }
  }
  Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  if (const QImage* kuva = TCanvasPrivate::RoundRectImage(*this, x2 - x1, y2 - y1, x3, y3)) {
    QPainter* p = Painter();
    Changing();
    TCanvasPrivate::PrepareFill(*p);
    // The image has a pixel of margin around the shape.
    p->drawImage(x1 - 1, y1 - 1, *kuva);
    Changed();
    return;
  }
  TCanvasPrivate::DrawShape(*this, [&](QPainter& p) {
    p.drawRoundedRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), x3 / 2.0, y3 / 2.0);
  });
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  TCanvasPrivate::DrawShape(*this, [&](QPainter& p) { p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1)); });
}

namespace {
// Start angle and sweep (in 1/16 degree, Qt's unit) of the counterclockwise
// arc from the radial through (x3,y3) to the one through (x4,y4).
void ArcAngles(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int& start, int& span) {
  const double cx = (x1 + x2) / 2.0;
  const double cy = (y1 + y2) / 2.0;
  const double a1 = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / M_PI;
  const double a2 = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / M_PI;
  double sweep = a2 - a1;
  while (sweep <= 0) sweep += 360.0;
  start = static_cast<int>(std::lround(a1 * 16));
  span = static_cast<int>(std::lround(sweep * 16));
}
}  // namespace

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  int start = 0, span = 0;
  ArcAngles(x1, y1, x2, y2, x3, y3, x4, y4, start, span);
  TCanvasPrivate::DrawShape(*this, [&](QPainter& p) {
    p.drawArc(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), start, span);
  });
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  int start = 0, span = 0;
  ArcAngles(x1, y1, x2, y2, x3, y3, x4, y4, start, span);
  TCanvasPrivate::DrawShape(*this, [&](QPainter& p) {
    p.drawPie(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), start, span);
  });
}

void TCanvas::FillRect(const TRect& r) {
  QPainter* p = Painter();
  if (!p || r.IsEmpty()) return;
  const QBrush brush = MakeBrush(*FBrush);
  if (brush.style() == Qt::NoBrush) return;
  Changing();
  TCanvasPrivate::PrepareFill(*p);
  p->fillRect(ToQRect(r), brush);
  Changed();
}

void TCanvas::FrameRect(const TRect& r) {
  QPainter* p = Painter();
  if (!p || r.IsEmpty()) return;
  Changing();
  TCanvasPrivate::PrepareFill(*p);
  const QColor c = ToQColor(FBrush->Color());
  const int w = r.Width();
  const int h = r.Height();
  p->fillRect(QRect(r.Left, r.Top, w, 1), c);
  if (h > 1) p->fillRect(QRect(r.Left, r.Bottom - 1, w, 1), c);
  if (h > 2) {
    p->fillRect(QRect(r.Left, r.Top + 1, 1, h - 2), c);
    if (w > 1) p->fillRect(QRect(r.Right - 1, r.Top + 1, 1, h - 2), c);
  }
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& r) {
  QPainter* p = Painter();
  if (!p || r.IsEmpty()) return;
  // Every other pixel of the frame, inverted; each pixel once so that a
  // second call restores the picture.
  std::set<std::pair<int, int>> pts;
  for (int x = r.Left; x < r.Right; x += 2) {
    pts.insert({x, r.Top});
    if ((r.Bottom - 1 - r.Top) % 2 == 0) pts.insert({x, r.Bottom - 1});
  }
  for (int y = r.Top; y < r.Bottom; y += 2) {
    pts.insert({r.Left, y});
    if ((r.Right - 1 - r.Left) % 2 == 0) pts.insert({r.Right - 1, y});
  }
  for (int x = r.Left + 1; x < r.Right; x += 2)
    if ((r.Bottom - 1 - r.Top) % 2 == 1) pts.insert({x, r.Bottom - 1});
  for (int y = r.Top + 1; y < r.Bottom; y += 2)
    if ((r.Right - 1 - r.Left) % 2 == 1) pts.insert({r.Right - 1, y});
  QPolygon poly;
  for (const auto& [x, y] : pts) poly << QPoint(x, y);
  Changing();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setCompositionMode(IsRasterDevice(p->device()) ? QPainter::RasterOp_SourceXorDestination
                                                    : QPainter::CompositionMode_SourceOver);
  QPen pen(IsRasterDevice(p->device()) ? QColor(255, 255, 255) : QColor(0, 0, 0));
  pen.setWidth(1);
  pen.setCosmetic(true);
  p->setPen(pen);
  p->drawPoints(poly);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  Changed();
}

namespace {
// One line with its baseline at y: from the kept layout where that draws
// the same pixels, else shaped afresh.
void DrawTextLine(QPainter& p, TCanvasTextCache::TEntry& t, int y, const QString& text, bool kept) {
  if (t.Scale != 1) {
    // The runs' places are from the line's top.
    for (const QGlyphRun& run : t.Scaled(text).Runs) p.drawGlyphRun(QPointF(0, y - t.LineAscent), run);
  } else if (kept) {
    p.drawStaticText(QPointF(0, y - t.LineAscent), t.Layout(text).Text);
  } else {
    p.drawText(0, y, text);
  }
}
}  // namespace

void TCanvas::TextOut(int x, int y, const QString& text) {
  QPainter* p = Painter();
  TCanvasTextCache::TEntry& t = TCanvasPrivate::Text(*this);
  const QFont& qf = t.Font;
  const int w = t.Width(text);
  if (p) {
    Changing();
    TCanvasPrivate::PrepareFill(*p);
    p->save();
    p->translate(x, y);
    if (FFont->Orientation() != 0) p->rotate(-FFont->Orientation() / 10.0);
    // Only a solid brush paints the text background (opaque mode).
    if (FBrush->Style() == bsSolid) p->fillRect(QRect(0, 0, w, t.LineHeight), ToQColor(FBrush->Color()));
    p->setFont(qf);
    p->setPen(ToQColor(FFont->Color()));
    DrawTextLine(*p, t, t.LineAscent, text, KeepsLayout(p, *FFont, text));
    p->restore();
    Changed();
  }
  FPenPos = TPoint(x + w, y);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const QString& text) {
  QPainter* p = Painter();
  if (!p) return;
  // No text on a clear brush draws nothing; grids ask for it by the
  // thousand (empty cells between separators).
  if (text.isEmpty() && FBrush->Style() == bsClear) {
    Changing();
    Changed();
    return;
  }
  TCanvasTextCache::TEntry& t = TCanvasPrivate::Text(*this);
  Changing();
  TCanvasPrivate::PrepareFill(*p);
  p->save();
  // A clip costs more than the text itself; a line whose ink lies inside
  // r needs none.
  const QRect box = ToQRect(r);
  const bool scaled = t.Scale != 1;
  const bool kept = !scaled && KeepsLayout(p, *FFont, text);
  const QString shown = kept ? t.Visible(text, box.right() + 1 - x) : text;
  if (scaled ? FFont->Orientation() != 0 || p->transform().type() > QTransform::TxTranslate ||
                   !box.contains(t.Scaled(text).Ink.translated(x, y))
             : !kept || !box.contains(t.Layout(shown).Ink.translated(x, y + t.LineAscent)))
    p->setClipRect(box, Qt::IntersectClip);
  if (FBrush->Style() != bsClear) p->fillRect(box, ToQColor(FBrush->Color()));
  p->translate(x, y);
  if (FFont->Orientation() != 0) p->rotate(-FFont->Orientation() / 10.0);
  p->setFont(t.Font);
  p->setPen(ToQColor(FFont->Color()));
  DrawTextLine(*p, t, t.LineAscent, shown, kept);
  p->restore();
  Changed();
}

void TCanvas::TextRect(TRect& r, QString& text, TTextFormat format) {
  uint32_t flags = 0;
  if (format.Contains(tfCenter)) flags |= DT_CENTER;
  if (format.Contains(tfRight)) flags |= DT_RIGHT;
  if (format.Contains(tfVerticalCenter)) flags |= DT_VCENTER;
  if (format.Contains(tfBottom)) flags |= DT_BOTTOM;
  if (format.Contains(tfSingleLine)) flags |= DT_SINGLELINE;
  if (format.Contains(tfWordBreak)) flags |= DT_WORDBREAK;
  if (format.Contains(tfCalcRect)) flags |= DT_CALCRECT;
  if (format.Contains(tfNoPrefix)) flags |= DT_NOPREFIX;
  if (format.Contains(tfHidePrefix)) flags |= DT_HIDEPREFIX;
  if (format.Contains(tfEndEllipsis)) flags |= DT_END_ELLIPSIS;
  if (format.Contains(tfPathEllipsis)) flags |= DT_PATH_ELLIPSIS;
  if (format.Contains(tfWordEllipsis)) flags |= DT_WORD_ELLIPSIS;
  if (format.Contains(tfNoClip)) flags |= DT_NOCLIP;
  if (format.Contains(tfExpandTabs)) flags |= DT_EXPANDTABS;
  if (format.Contains(tfEditControl)) flags |= DT_EDITCONTROL;
  if (format.Contains(tfModifyString)) flags |= DT_MODIFYSTRING;
  if (format.Contains(tfExternalLeading)) flags |= DT_EXTERNALLEADING;
  QString shown = text;
  DrawText(shown, r, flags);
  if (format.Contains(tfModifyString)) text = shown;
}

namespace {
QString ElideLines(const QString& text, const QFontMetrics& fm, int width, Qt::TextElideMode mode) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    QString l = line;
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (fm.horizontalAdvance(l) > width) line = fm.elidedText(l, mode, width);
  }
  return lines.join(QLatin1Char('\n'));
}
}  // namespace

int TCanvas::DrawText(const QString& text, TRect& r, uint32_t flags) {
  TCanvasTextCache::TEntry& t = TCanvasPrivate::Text(*this);
  // Boxes of wrapped text are laid out in the canvas's own font even where
  // lines are measured as another device would.
  std::optional<QFont> ownFont;
  std::optional<QFontMetrics> ownMetrics;
  if (t.Scale != 1) {
    ownFont = ToQFont(*FFont);
    QPaintDevice* d = FPainter ? FPainter->device() : MeasureDevice();
    ownMetrics = d ? QFontMetrics(*ownFont, d) : QFontMetrics(*ownFont);
  }
  const QFont& qf = ownFont ? *ownFont : t.Font;
  const QFontMetrics& fm = ownMetrics ? *ownMetrics : t.Metrics;
  const bool single = flags & DT_SINGLELINE;
  const bool wrap = (flags & DT_WORDBREAK) && !single;
  int qflags = 0;
  if (flags & DT_RIGHT)
    qflags |= Qt::AlignRight;
  else if (flags & DT_CENTER)
    qflags |= Qt::AlignHCenter;
  else
    qflags |= Qt::AlignLeft;
  // Vertical placement only applies to one line, as the original.
  if (single && (flags & DT_BOTTOM))
    qflags |= Qt::AlignBottom;
  else if (single && (flags & DT_VCENTER))
    qflags |= Qt::AlignVCenter;
  else
    qflags |= Qt::AlignTop;
  if (single) qflags |= Qt::TextSingleLine;
  if (wrap) qflags |= Qt::TextWordWrap;
  if (flags & DT_EXPANDTABS) qflags |= Qt::TextExpandTabs;
  if (!(flags & DT_NOPREFIX)) qflags |= (flags & DT_HIDEPREFIX) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
  if (flags & DT_NOCLIP) qflags |= Qt::TextDontClip;

  QString s = text;
  if (!(flags & DT_CALCRECT) && !wrap) {
    if (flags & DT_END_ELLIPSIS)
      s = ElideLines(s, fm, r.Width(), Qt::ElideRight);
    else if (flags & DT_PATH_ELLIPSIS)
      s = ElideLines(s, fm, r.Width(), Qt::ElideMiddle);
    else if (flags & DT_WORD_ELLIPSIS)
      s = ElideLines(s, fm, r.Width(), Qt::ElideRight);
  }
  if (!single) s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  if (flags & DT_MODIFYSTRING) const_cast<QString&>(text) = s;

  if (flags & DT_CALCRECT) {
    const int boxWidth = wrap ? std::max(1, r.Width()) : 1 << 20;
    const QRect br = fm.boundingRect(QRect(0, 0, boxWidth, 1 << 20),
                                     (qflags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) |
                                         Qt::AlignLeft | Qt::AlignTop,
                                     s);
    const int height = s.isEmpty() ? fm.height() : br.height();
    r.Right = r.Left + (s.isEmpty() ? 0 : br.width());
    r.Bottom = r.Top + height;
    return height;
  }

  const QRect box = ToQRect(r);
  const QRect br = fm.boundingRect(box, qflags, s);
  QPainter* p = Painter();
  if (p) {
    Changing();
    TCanvasPrivate::PrepareFill(*p);
    p->save();
    if (!(flags & DT_NOCLIP)) p->setClipRect(box, Qt::IntersectClip);
    if (FBrush->Style() == bsSolid && !s.isEmpty()) p->fillRect(br, ToQColor(FBrush->Color()));
    p->setFont(qf);
    p->setPen(ToQColor(FFont->Color()));
    p->drawText(box, qflags, s);
    p->restore();
    Changed();
  }
  if (qflags & (Qt::AlignVCenter | Qt::AlignBottom)) return br.top() + br.height() - r.Top;
  return br.height();
}

int DrawText(TCanvas* canvas, const QString& text, TRect& r, uint32_t flags) {
  return canvas ? canvas->DrawText(text, r, flags) : 0;
}

int TCanvas::TextWidth(const QString& text) { return TextExtent(text).cx; }

int TCanvas::TextHeight(const QString& text) { return TextExtent(text).cy; }

double TCanvas::TextWidthF(const QString& text) {
  TCanvasTextCache::TEntry& t = TCanvasPrivate::Text(*this);
  return t.WidthF(text);
}

TSize TCanvas::TextExtent(const QString& text) {
  TCanvasTextCache::TEntry& t = TCanvasPrivate::Text(*this);
  return TSize(t.Width(text), t.LineHeight);
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  graphic->Draw(this, Bounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  graphic->Draw(this, r);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source) {
  QPainter* p = Painter();
  if (!p || !canvas) return;
  Changing();
  TCanvasPrivate::PrepareFill(*p);
  switch (FCopyMode) {
    case cmBlackness:
      p->fillRect(ToQRect(dest), Qt::black);
      Changed();
      return;
    case cmWhiteness:
      p->fillRect(ToQRect(dest), Qt::white);
      Changed();
      return;
    case cmDstInvert:
      p->setCompositionMode(QPainter::RasterOp_NotDestination);
      p->fillRect(ToQRect(dest), Qt::black);
      p->setCompositionMode(QPainter::CompositionMode_SourceOver);
      Changed();
      return;
    case cmPatCopy:
      p->fillRect(ToQRect(dest), MakeBrush(*FBrush));
      Changed();
      return;
    default: break;
  }
  QImage part;
  if (const QImage* img = canvas->DeviceImage()) {
    // Another image's pixels, unscaled and all inside it: drawn straight
    // from it, without a copy of the part first (grids copy every row).
    const QRect src = ToQRect(source);
    if (canvas != this && dest.Width() == source.Width() && dest.Height() == source.Height() && !src.isEmpty() &&
        img->rect().contains(src)) {
      p->setCompositionMode(CompositionForCopyMode(FCopyMode));
      p->drawImage(ToQRect(dest).topLeft(), *img, src);
      p->setCompositionMode(QPainter::CompositionMode_SourceOver);
      Changed();
      return;
    }
    part = img->copy(src);
  } else if (QPainter* sp = canvas->Painter(); sp && sp->device() && sp->device()->devType() == QInternal::Widget) {
    part = static_cast<QWidget*>(sp->device())->grab(ToQRect(source)).toImage();
  } else if (sp && sp->device() && sp->device()->devType() == QInternal::Pixmap) {
    part = static_cast<QPixmap*>(sp->device())->copy(ToQRect(source)).toImage();
  }
  if (!part.isNull()) {
    p->setCompositionMode(CompositionForCopyMode(FCopyMode));
    p->drawImage(ToQRect(dest), part);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  Changed();
}

TRect TCanvas::ClipRect() {
  QPainter* p = Painter();
  if (!p || !p->device()) return IdleClipRect();
  QRect device = p->transform().inverted().mapRect(QRect(0, 0, p->device()->width(), p->device()->height()));
  // In a paint event only the part to be painted again counts. The system
  // clip is in the coordinates of the window's backing store: a control
  // away from the window's corner maps it back through the device
  // transform, which holds that offset (the world transform does not).
  if (QPaintEngine* e = p->paintEngine(); e && !e->systemClip().isEmpty())
    device = device.intersected(p->deviceTransform().inverted().mapRect(e->systemClip().boundingRect()));
  if (!p->hasClipping()) return FromQRect(device);
  return FromQRect(p->clipBoundingRect().toAlignedRect().intersected(device));
}

void TCanvas::IntersectClipRect(const TRect& r) {
  if (QPainter* p = Painter()) p->setClipRect(ToQRect(r), Qt::IntersectClip);
}

void TCanvas::ExcludeClipRect(const TRect& r) {
  QPainter* p = Painter();
  if (!p) return;
  QRegion region = p->hasClipping() ? p->clipRegion() : QRegion(ToQRect(ClipRect()));
  p->setClipRegion(region.subtracted(QRegion(ToQRect(r))));
}

void TCanvas::SelectClipRect(const TRect& r) {
  if (QPainter* p = Painter()) p->setClipRect(ToQRect(r), Qt::ReplaceClip);
}

void TCanvas::SelectClipPolygon(const std::vector<TPoint>& points) {
  if (QPainter* p = Painter()) p->setClipRegion(QRegion(ToQPolygon(points), Qt::OddEvenFill), Qt::ReplaceClip);
}

void TCanvas::ResetClip() {
  if (QPainter* p = Painter()) p->setClipping(false);
}

TColor TCanvas::Pixels(int x, int y) {
  const QImage* img = DeviceImage();
  if (!img) return -1;
  QPoint pt(x, y);
  if (FPainter) pt = FPainter->transform().map(pt);
  if (!img->valid(pt)) return -1;
  return FromQRgb(img->pixel(pt));
}

void TCanvas::SetPixels(int x, int y, TColor color) {
  QPainter* p = Painter();
  if (!p) return;
  Changing();
  TCanvasPrivate::PrepareFill(*p);
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillRect(QRect(x, y, 1, 1), ToQColor(color));
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  Changed();
}

// ---------------------------------------------------------------------------
// Graphics and bitmaps

TGraphic::TGraphic() = default;
TGraphic::~TGraphic() = default;

void TGraphic::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  Changed();
}

void TGraphic::SetModified(bool value) {
  FModified = value;
  if (value) Changed();
}

void TGraphic::Changed() {
  FModified = true;
  if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
  LoadFromBytes(f.readAll());
}

void TGraphic::SaveToFile(const QString& fileName) {
  const QByteArray data = SaveToBytes();
  QFile f(fileName);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
  if (f.write(data) != data.size())
    throw EWriteError(QStringLiteral("Stream write error"));
}

void TGraphic::Draw(TCanvas* canvas, const TRect& r) {
  QPainter* p = canvas->Painter();
  if (!p) return;
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->drawImage(ToQRect(r), ToImage());
}

class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap* owner) : FOwner(owner) {}
  ~TBitmapCanvas() override { Close(); }

  void Close() {
    if (FOwn) {
      FOwn->end();
      FOwn.reset();
      FPainter = nullptr;
    }
  }

 protected:
  QPainter* CreatePainter() override {
    if (FOwner->FImage->isNull()) return nullptr;
    FOwn = std::make_unique<QPainter>(FOwner->FImage.get());
    return FOwn.get();
  }
  const QImage* DeviceImage() override { return FOwner->FImage.get(); }

 private:
  TBitmap* FOwner;
  std::unique_ptr<QPainter> FOwn;
};

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() {
  // The canvas's painter must end before the image goes.
  FCanvas.reset();
}

void TBitmap::ClosePainter() const {
  if (FCanvas) FCanvas->Close();
}

int TBitmap::Width() const { return FImage->width(); }

int TBitmap::Height() const { return FImage->height(); }

void TBitmap::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == Width() && h == Height()) return;
  ClosePainter();
  if (w == 0 || h == 0) {
    *FImage = QImage();
  } else {
    QImage next(w, h, BitmapFormat(FPixelFormat));
    next.fill(Qt::white);
    if (!FImage->isNull()) {
      QPainter p(&next);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(0, 0, *FImage);
    }
    *FImage = next;
  }
  Changed();
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(this);
  return FCanvas.get();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == FPixelFormat) return;
  ClosePainter();
  const QImage::Format old = BitmapFormat(FPixelFormat);
  FPixelFormat = format;
  if (!FImage->isNull() && BitmapFormat(format) != old) {
    *FImage = FImage->convertToFormat(BitmapFormat(format));
  }
  Changed();
}

TColor TBitmap::TransparentColor() const {
  if (FTransparentMode == tmFixed && FTransparentColor != clDefault) return ColorToRGB(FTransparentColor);
  if (FImage->isNull()) return clDefault;
  return FromQRgb(FImage->pixel(0, FImage->height() - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
  FTransparentColor = color;
  FTransparentMode = color == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
  if (mode == FTransparentMode) return;
  FTransparentMode = mode;
  if (mode == tmAuto) FTransparentColor = clDefault;
  Changed();
}

uint8_t* TBitmap::ScanLine(int row) {
  if (row < 0 || row >= Height()) throw EInvalidGraphicOperation(QStringLiteral("Scan line index out of range"));
  ClosePainter();
  return FImage->scanLine(row);
}

TColor TBitmap::Pixel(int x, int y) const {
  if (!FImage->valid(x, y)) return -1;
  return FromQRgb(FImage->pixel(x, y));
}

QImage& TBitmap::Image() {
  ClosePainter();
  return *FImage;
}

const QImage& TBitmap::Image() const {
  ClosePainter();
  return *FImage;
}

void TBitmap::SetImage(const QImage& image) {
  ClosePainter();
  if (image.isNull()) {
    *FImage = QImage();
  } else {
    if (image.hasAlphaChannel()) FPixelFormat = pf32bit;
    *FImage = image.convertToFormat(BitmapFormat(FPixelFormat));
  }
  Changed();
}

void TBitmap::Assign(const TPersistent& source) {
  if (&source == this) return;
  if (auto* b = dynamic_cast<const TBitmap*>(&source)) {
    b->ClosePainter();
    ClosePainter();
    FPixelFormat = b->FPixelFormat;
    *FImage = b->FImage->copy();
    FTransparent = b->FTransparent;
    FTransparentMode = b->FTransparentMode;
    FTransparentColor = b->FTransparentColor;
    Changed();
    return;
  }
  if (auto* g = dynamic_cast<const TGraphic*>(&source)) {
    const QImage img = g->ToImage();
    FPixelFormat = img.hasAlphaChannel() ? pf32bit : pf24bit;
    SetImage(img);
    return;
  }
  TGraphic::Assign(source);
}

void TBitmap::LoadFromBytes(const QByteArray& data) {
  QImage img;
  if (!img.loadFromData(data)) throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
  FPixelFormat = img.hasAlphaChannel() ? pf32bit : pf24bit;
  SetImage(img);
}

QByteArray TBitmap::SaveToBytes() {
  ClosePainter();
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  QImageWriter writer(&buf, "BMP");
  const QImage img = FPixelFormat == pf32bit ? *FImage : FImage->convertToFormat(QImage::Format_RGB888);
  if (!writer.write(img)) throw EInvalidGraphic(QStringLiteral("Cannot write bitmap: %1").arg(writer.errorString()));
  return out;
}

QImage TBitmap::ToImage() const {
  ClosePainter();
  if (!FTransparent || FImage->isNull()) return FImage->copy();
  QImage img = FImage->convertToFormat(QImage::Format_ARGB32);
  const TColor tc = TransparentColor();
  const QRgb key = qRgb(GetRValue(tc), GetGValue(tc), GetBValue(tc)) & 0xFFFFFF;
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
  }
  return img;
}

void TBitmap::Draw(TCanvas* canvas, const TRect& r) {
  QPainter* p = canvas->Painter();
  if (!p || FImage->isNull()) return;
  if (canvas == FCanvas.get()) return;
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (FTransparent) {
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->drawImage(ToQRect(r), ToImage());
  } else {
    ClosePainter();
    p->setCompositionMode(CompositionForCopyMode(canvas->CopyMode()));
    p->drawImage(ToQRect(r), *FImage);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
}

void TBitmap::LoadFromResourceName(uintptr_t /*instance*/, const QString& name) { LoadFromResourceName(name); }
