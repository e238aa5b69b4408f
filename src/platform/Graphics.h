// Colours, fonts, pens, brushes, the canvas and bitmaps. The canvas draws
// with the pixel rules of the original platform (end points of lines not
// drawn, right and bottom edges of rectangles outside) over a QPainter.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "platform/Set.h"
#include "platform/Types.h"

class QPainter;
class QImage;
class QPaintDevice;

SELKAR_DECLARE_EXCEPTION(EInvalidGraphic, Exception)
SELKAR_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception)
SELKAR_DECLARE_EXCEPTION(EResNotFound, Exception)

// ---------------------------------------------------------------------------
// Colours: $00BBGGRR. System colours are $FF0000nn (nn = the colour index)
// and are turned into real colours by ColorToRGB through a fixed table.

using TColor = int32_t;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(index)); }

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clLtGray = 0xC0C0C0;
inline constexpr TColor clDkGray = 0x808080;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;

inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);
inline constexpr TColor clHotLight = SystemColor(26);
inline constexpr TColor clGradientActiveCaption = SystemColor(27);
inline constexpr TColor clGradientInactiveCaption = SystemColor(28);
inline constexpr TColor clMenuHighlight = SystemColor(29);
inline constexpr TColor clMenuBar = SystemColor(30);

constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((static_cast<uint32_t>(r) & 0xFF) | ((static_cast<uint32_t>(g) & 0xFF) << 8) |
                             ((static_cast<uint32_t>(b) & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) { return static_cast<int>(static_cast<uint32_t>(c) & 0xFF); }
constexpr int GetGValue(TColor c) { return static_cast<int>((static_cast<uint32_t>(c) >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return static_cast<int>((static_cast<uint32_t>(c) >> 16) & 0xFF); }

// The real $00BBGGRR colour: system colours from the fixed table, others
// as they are (clNone and clDefault included).
TColor ColorToRGB(TColor color);
// "clRed" for a named colour, otherwise "$00BBGGRR".
QString ColorToString(TColor color);
// A colour name, "$hex", "0xhex" or a decimal number; EConvertError otherwise.
TColor StringToColor(const QString& s);
bool ColorToIdent(TColor color, QString& ident);
bool IdentToColor(const QString& ident, TColor& color);
// Calls proc with every colour name, in the platform's order.
void GetColorValues(const std::function<void(const QString&)>& proc);

// ---------------------------------------------------------------------------

// Base of fonts, pens and brushes: OnChange after every change.
class TGraphicsObject : public TPersistent {
 public:
  TNotifyEvent OnChange;

 protected:
  virtual void Changed();
  // Sets a property's field and reports the change, unless it already holds that value.
  template <typename T>
  void SetField(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle, 8>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = uint8_t;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural };

class TFont : public TGraphicsObject {
 public:
  TFont();

  const QString& Name() const { return FName; }
  void SetName(const QString& name);
  // Points; Size = -Height * 72 / PixelsPerInch.
  int Size() const;
  void SetSize(int points);
  // Pixels; negative = character height, positive = cell height.
  int Height() const { return FHeight; }
  void SetHeight(int pixels);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  // Tenths of a degree, counterclockwise.
  int Orientation() const { return FOrientation; }
  void SetOrientation(int tenths);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch pitch);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset charset);  // kept, not used
  TFontQuality Quality() const { return FQuality; }
  void SetQuality(TFontQuality quality);
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi > 0 ? ppi : 96; }

  void Assign(const TPersistent& source) override;
  bool Equals(const TFont& other) const;

 private:
  QString FName;
  int FHeight;
  TFontStyles FStyle;
  TColor FColor = clWindowText;
  int FOrientation = 0;
  TFontPitch FPitch = fpDefault;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontQuality FQuality = fqDefault;
  int FPixelsPerInch = 96;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
// Raster operations of the pen (and of the brush on the same canvas).
enum TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

class TPen : public TGraphicsObject {
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  int Width() const { return FWidth; }
  void SetWidth(int width);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle style);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode mode);

  void Assign(const TPersistent& source) override;

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBitmap;

class TBrush : public TGraphicsObject {
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle style);
  // A pattern bitmap (not owned); nullptr for none.
  TBitmap* Bitmap() const { return FBitmap; }
  void SetBitmap(TBitmap* bitmap);

  void Assign(const TPersistent& source) override;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  TBitmap* FBitmap = nullptr;
};

// ---------------------------------------------------------------------------
// Text layout flags of TextRect.

enum TTextFormats {
  tfBottom, tfCalcRect, tfCenter, tfEditControl, tfEndEllipsis, tfPathEllipsis, tfExpandTabs,
  tfExternalLeading, tfLeft, tfModifyString, tfNoClip, tfNoPrefix, tfRight, tfRtlReading,
  tfSingleLine, tfTop, tfVerticalCenter, tfWordBreak, tfHidePrefix, tfNoFullWidthCharBreak,
  tfPrefixOnly, tfTabStop, tfWordEllipsis, tfComposited
};
using TTextFormat = TSet<TTextFormats, 32>;

// DrawText flags.
inline constexpr uint32_t DT_TOP = 0x0;
inline constexpr uint32_t DT_LEFT = 0x0;
inline constexpr uint32_t DT_CENTER = 0x1;
inline constexpr uint32_t DT_RIGHT = 0x2;
inline constexpr uint32_t DT_VCENTER = 0x4;
inline constexpr uint32_t DT_BOTTOM = 0x8;
inline constexpr uint32_t DT_WORDBREAK = 0x10;
inline constexpr uint32_t DT_SINGLELINE = 0x20;
inline constexpr uint32_t DT_EXPANDTABS = 0x40;
inline constexpr uint32_t DT_TABSTOP = 0x80;
inline constexpr uint32_t DT_NOCLIP = 0x100;
inline constexpr uint32_t DT_EXTERNALLEADING = 0x200;
inline constexpr uint32_t DT_CALCRECT = 0x400;
inline constexpr uint32_t DT_NOPREFIX = 0x800;
inline constexpr uint32_t DT_INTERNAL = 0x1000;
inline constexpr uint32_t DT_EDITCONTROL = 0x2000;
inline constexpr uint32_t DT_PATH_ELLIPSIS = 0x4000;
inline constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
inline constexpr uint32_t DT_MODIFYSTRING = 0x10000;
inline constexpr uint32_t DT_RTLREADING = 0x20000;
inline constexpr uint32_t DT_WORD_ELLIPSIS = 0x40000;
inline constexpr uint32_t DT_HIDEPREFIX = 0x100000;

// Copy modes of CopyRect and Draw (the raster operation codes).
using TCopyMode = int32_t;
inline constexpr TCopyMode cmBlackness = 0x00000042;
inline constexpr TCopyMode cmDstInvert = 0x00550009;
inline constexpr TCopyMode cmMergeCopy = 0x00C000CA;
inline constexpr TCopyMode cmMergePaint = 0x00BB0226;
inline constexpr TCopyMode cmNotSrcCopy = 0x00330008;
inline constexpr TCopyMode cmNotSrcErase = 0x001100A6;
inline constexpr TCopyMode cmPatCopy = 0x00F00021;
inline constexpr TCopyMode cmPatInvert = 0x005A0049;
inline constexpr TCopyMode cmPatPaint = 0x00FB0A09;
inline constexpr TCopyMode cmSrcAnd = 0x008800C6;
inline constexpr TCopyMode cmSrcCopy = 0x00CC0020;
inline constexpr TCopyMode cmSrcErase = 0x00440328;
inline constexpr TCopyMode cmSrcInvert = 0x00660046;
inline constexpr TCopyMode cmSrcPaint = 0x00EE0086;
inline constexpr TCopyMode cmWhiteness = 0x00FF0062;

class TGraphic;
struct TCanvasTextCache;
struct TCanvasShapeCache;
struct TCanvasDrawState;

// A canvas draws through a QPainter that the layer lends it (a widget's
// paint event, a printer page) or that it opens itself (a bitmap's canvas).
class TCanvas : public TPersistent {
 public:
  TCanvas();
  // Draws through painter (not owned) until EndPaint or destruction.
  explicit TCanvas(QPainter* painter);
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The layer lends a painter for one paint; pen, brush and font stay.
  void BeginPaint(QPainter* painter);
  void EndPaint();
  // The painter in use, opening one where the canvas can (a bitmap's);
  // nullptr when there is none. Drawing without one does nothing, as on an
  // empty bitmap of the original.
  QPainter* Painter();
  bool HandleAllocated() const;

  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont& font) { FFont->Assign(font); }
  TPen* Pen() const { return FPen.get(); }
  void SetPen(const TPen& pen) { FPen->Assign(pen); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(const TBrush& brush) { FBrush->Assign(brush); }
  TPoint PenPos() const { return FPenPos; }
  void SetPenPos(TPoint p) { FPenPos = p; }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode mode) { FCopyMode = mode; }
  // Text as a device of this resolution realises it (0: as this canvas's
  // own device does): the font at that resolution's whole pixel height,
  // unhinted, measured and drawn here at the same physical size. A preview
  // set to its print device's resolution breaks lines as the print does.
  int TextResolution() const { return FTextResolution; }
  void SetTextResolution(int dpi);

  // Lines: the end point is not drawn.
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Each pair of points a line, as MoveTo and LineTo draw it; the pen
  // position ends at the last point. A vector device gets thin solid lines
  // as one path.
  void Lines(const std::vector<TPoint>& ends);
  void Polyline(const std::vector<TPoint>& points);
  // Filled with the brush, outlined with the pen; alternate filling.
  void Polygon(const std::vector<TPoint>& points);
  // Right and bottom are outside; the pen is drawn inside the rectangle.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  void RoundRect(const TRect& r, int cx, int cy) { RoundRect(r.Left, r.Top, r.Right, r.Bottom, cx, cy); }
  void Ellipse(int x1, int y1, int x2, int y2);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  // Counterclockwise from the radial through (x3,y3) to the one through (x4,y4).
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // With the brush only; nothing for a clear brush.
  void FillRect(const TRect& r);
  // One-pixel frame in the brush colour.
  void FrameRect(const TRect& r);
  // A dotted frame that a second call removes (xor).
  void DrawFocusRect(const TRect& r);

  // Text at (x, y) as the top-left corner, rotated by Font.Orientation;
  // the background is filled with a solid brush, left as it is otherwise.
  // The pen position moves to the end of the text.
  void TextOut(int x, int y, const QString& text);
  // Text at (x, y) clipped to r; a solid brush fills the whole of r first.
  void TextRect(const TRect& r, int x, int y, const QString& text);
  // Laid out in r by the flags; tfCalcRect only measures into r.
  void TextRect(TRect& r, QString& text, TTextFormat format = {});
  // DrawText: returns the height of the text; DT_CALCRECT only measures
  // (keeps Left/Top, sets Right/Bottom).
  int DrawText(const QString& text, TRect& r, uint32_t flags);
  int TextWidth(const QString& text);
  // Unrounded: pieces of a line placed by their summed widths land where
  // the whole line's glyphs do.
  double TextWidthF(const QString& text);
  int TextHeight(const QString& text);
  TSize TextExtent(const QString& text);

  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const TRect& r, TGraphic* graphic);
  // Copies source's rectangle into dest by CopyMode (scaled when sizes differ).
  void CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source);

  // The current clip bounds (the device bounds when there is no clip).
  TRect ClipRect();
  void IntersectClipRect(const TRect& r);
  void ExcludeClipRect(const TRect& r);
  // Replaces the clip with r.
  void SelectClipRect(const TRect& r);
  void SelectClipPolygon(const std::vector<TPoint>& points);
  void ResetClip();

  // clNone (-1 as the original: CLR_INVALID) outside the surface or where
  // the device cannot be read back.
  TColor Pixels(int x, int y);
  void SetPixels(int x, int y, TColor color);

  void Lock() {}
  void Unlock() {}
  bool TryLock() { return true; }
  void Refresh() {}

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Opens a painter when the canvas has none; nullptr when it cannot.
  virtual QPainter* CreatePainter() { return nullptr; }
  // The device text is measured on while no painter is open (a printer
  // between jobs); nullptr measures for the screen.
  virtual QPaintDevice* MeasureDevice() { return nullptr; }
  // Fonts follow the resolution of a printer or PDF device, keeping their
  // point size; bitmaps and windows keep the screen's.
  void AdoptDeviceResolution(QPaintDevice* device);
  // Closes a painter that CreatePainter opened.
  virtual void FreePainter() {}
  // The clip while no painter is open: a control's canvas still clips to
  // the control's client area between paints.
  virtual TRect IdleClipRect() { return TRect(); }
  // The device's pixels, where they can be read; nullptr otherwise.
  virtual const QImage* DeviceImage();
  void Changing();
  void Changed();

  QPainter* FPainter = nullptr;

 private:
  friend class TCanvasPrivate;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  TPoint FPenPos;
  TCopyMode FCopyMode = cmSrcCopy;
  // Resolution last taken from a device: the font is set to it once, so
  // a size set afterwards at another resolution stays.
  int FDevicePpi = 0;
  int FTextResolution = 0;
  std::unique_ptr<TCanvasTextCache> FText;
  std::unique_ptr<TCanvasShapeCache> FShapes;
  std::unique_ptr<TCanvasDrawState> FDrawState;
};

// DrawText on a canvas (the device context of the original).
int DrawText(TCanvas* canvas, const QString& text, TRect& r, uint32_t flags);

// ---------------------------------------------------------------------------

enum TTransparentMode { tmAuto, tmFixed };
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

// Base of every picture kind.
class TGraphic : public TPersistent {
 public:
  TGraphic();
  ~TGraphic() override;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int w) { SetSize(w, Height()); }
  virtual void SetHeight(int h) { SetSize(Width(), h); }
  virtual void SetSize(int w, int h) = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  virtual bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool value);
  bool Modified() const { return FModified; }
  void SetModified(bool value);

  // Files of the graphic's own format; EInvalidGraphic on unreadable data.
  virtual void LoadFromFile(const QString& fileName);
  virtual void SaveToFile(const QString& fileName);
  virtual void LoadFromBytes(const QByteArray& data) = 0;
  virtual QByteArray SaveToBytes() = 0;

  // The picture as 32-bit ARGB pixels (transparency applied), for drawing.
  virtual QImage ToImage() const = 0;

  TNotifyEvent OnChange;

 protected:
  friend class TCanvas;
  // Draws itself into r of canvas (scaled when sizes differ).
  virtual void Draw(TCanvas* canvas, const TRect& r);
  virtual void Changed();

  bool FTransparent = false;
  bool FModified = false;
};

class TBitmapCanvas;

class TBitmap : public TGraphic {
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;

  int Width() const override;
  int Height() const override;
  void SetSize(int w, int h) override;
  TCanvas* Canvas();

  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat format);
  // Bottom-left pixel in tmAuto mode, the colour set otherwise.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);  // switches to tmFixed
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode mode);
  bool Monochrome() const { return FPixelFormat == pf1bit; }

  // Rows of 4 bytes per pixel (B, G, R, A/unused), top row 0.
  uint8_t* ScanLine(int row);
  // One pixel without going through the canvas.
  TColor Pixel(int x, int y) const;

  void Assign(const TPersistent& source) override;
  // The named bitmap of the program's resources; EResNotFound when none.
  void LoadFromResourceName(const QString& name);
  void LoadFromResourceName(uintptr_t instance, const QString& name);
  // BMP (any format Qt reads is accepted on load).
  void LoadFromBytes(const QByteArray& data) override;
  QByteArray SaveToBytes() override;
  QImage ToImage() const override;
  void Dormant() {}
  void FreeImage() {}

  // The pixels, for the layer.
  QImage& Image();
  const QImage& Image() const;
  void SetImage(const QImage& image);

 protected:
  void Draw(TCanvas* canvas, const TRect& r) override;

 private:
  friend class TBitmapCanvas;
  void ClosePainter() const;
  std::unique_ptr<QImage> FImage;
  std::unique_ptr<TBitmapCanvas> FCanvas;
  TPixelFormat FPixelFormat = pfDevice;
  TTransparentMode FTransparentMode = tmAuto;
  TColor FTransparentColor = clDefault;
};

// The program's instance handle, as the resource loaders take it.
inline constexpr uintptr_t HInstance = 0;
