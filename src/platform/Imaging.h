// Picture formats beyond the bitmap (PNG, JPEG, icons), the picture holder,
// image lists and the program's named bitmap resources.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"

// A picture kept as decoded pixels (base of PNG, JPEG and icons).
class TRasterGraphic : public TGraphic {
 public:
  TRasterGraphic();
  ~TRasterGraphic() override;

  int Width() const override;
  int Height() const override;
  void SetSize(int w, int h) override;
  QImage ToImage() const override;
  void Assign(const TPersistent& source) override;
  // Reads any format Qt knows; EInvalidGraphic otherwise.
  void LoadFromBytes(const QByteArray& data) override;

  const QImage& Image() const;
  void SetImage(const QImage& image);

 protected:
  void AssignTo(TPersistent& dest) const override;
  // The format name of the error message ("PNG image is not valid").
  virtual QString FormatName() const = 0;
  std::unique_ptr<QImage> FImage;
};

class TPngImage : public TRasterGraphic {
 public:
  QByteArray SaveToBytes() override;

 protected:
  QString FormatName() const override { return QStringLiteral("PNG"); }
};

using TJPEGQualityRange = int;

class TJPEGImage : public TRasterGraphic {
 public:
  // 1..100; used when the picture is encoded (default 90).
  TJPEGQualityRange CompressionQuality() const { return FCompressionQuality; }
  void SetCompressionQuality(TJPEGQualityRange quality);
  bool ProgressiveEncoding() const { return FProgressiveEncoding; }
  void SetProgressiveEncoding(bool value);
  // Greyscale pictures are shown and encoded without colour.
  bool Grayscale() const { return FGrayscale; }
  void SetGrayscale(bool value);

  void LoadFromBytes(const QByteArray& data) override;
  // The loaded bytes as they were while nothing has changed; otherwise the
  // pixels encoded by the settings above.
  QByteArray SaveToBytes() override;
  // Encodes the pixels now.
  void Compress();
  void DIBNeeded() {}
  void JPEGNeeded() { SaveToBytes(); }
  QImage ToImage() const override;

 protected:
  QString FormatName() const override { return QStringLiteral("JPEG"); }
  void Changed() override;

 private:
  TJPEGQualityRange FCompressionQuality = 90;
  bool FProgressiveEncoding = false;
  bool FGrayscale = false;
  QByteArray FData;  // the encoded picture while it matches the pixels
  bool FKeepData = false;
};

class TIcon : public TRasterGraphic {
 public:
  TIcon();
  // ICO.
  QByteArray SaveToBytes() override;

 protected:
  QString FormatName() const override { return QStringLiteral("Icon"); }
};

// Holds one graphic of any kind; files pick the kind by extension.
class TPicture : public TPersistent {
 public:
  TPicture();
  ~TPicture() override;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TGraphic* Graphic() const { return FGraphic.get(); }
  // Keeps a copy of graphic (nullptr empties the picture).
  void SetGraphic(const TGraphic* graphic);
  // The picture as a bitmap: a graphic of another kind is replaced by an
  // empty bitmap, as the original does.
  TBitmap* Bitmap();
  TPngImage* PngImage();
  TJPEGImage* JPEGImage();
  TIcon* Icon();
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // .bmp, .png, .jpg/.jpeg, .ico; EInvalidGraphic for another extension.
  void LoadFromFile(const QString& fileName);
  void SaveToFile(const QString& fileName);
  void Assign(const TPersistent& source) override;

  TNotifyEvent OnChange;

 protected:
  void AssignTo(TPersistent& dest) const override;

 private:
  void Changed();
  void Take(std::unique_ptr<TGraphic> graphic);
  std::unique_ptr<TGraphic> FGraphic;
};

// A row of equally sized images with transparency (16 x 16 by default).
class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* owner = nullptr);
  TImageList(int width, int height, TComponent* owner = nullptr);
  ~TImageList() override;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // Changing the size clears the list.
  void SetWidth(int w);
  void SetHeight(int h);
  int Count() const { return static_cast<int>(FImages.size()); }

  // Adds the image (cut into images of Width when it is wider); white
  // pixels of mask (or, without a mask, none) are transparent. Returns
  // the index of the first image added.
  int Add(TBitmap* image, TBitmap* mask);
  // Pixels of maskColor are transparent (clDefault: the bottom-left pixel).
  int AddMasked(TBitmap* image, TColor maskColor);
  int AddIcon(TIcon* icon);
  void Delete(int index);
  void Clear();
  void Replace(int index, TBitmap* image, TBitmap* mask);

  void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);
  // Sizes bitmap to one image and draws the image onto it.
  void GetBitmap(int index, TBitmap* bitmap);

  TNotifyEvent OnChange;

 private:
  void CheckIndex(int index) const;
  void Changed();
  int FWidth = 16;
  int FHeight = 16;
  std::vector<std::unique_ptr<QImage>> FImages;
};

// The named bitmap of the program's resources as a new bitmap; raises
// EResNotFound for an unknown name (names compare without case).
std::unique_ptr<TBitmap> LoadBitmapResource(const QString& name);
bool BitmapResourceExists(const QString& name);
QStringList BitmapResourceNames();

// ---------------------------------------------------------------------------
// 32-bit pictures and the layered image view (the stand-in of the image
// pack the photo dialog draws with).

// A colour with alpha: 0xAARRGGBB.
using TColor32 = uint32_t;

// A picture of 32-bit pixels (alpha, red, green, blue).
class TBitmap32 : public TPersistent {
 public:
  TBitmap32();
  TBitmap32(int w, int h);
  ~TBitmap32() override;
  TBitmap32(const TBitmap32&) = delete;
  TBitmap32& operator=(const TBitmap32&) = delete;

  int Width() const;
  int Height() const;
  bool Empty() const { return Width() == 0 || Height() == 0; }
  // New pixels are transparent black.
  void SetSize(int w, int h);
  void Clear(TColor32 color);
  // 0 outside the picture.
  TColor32 Pixel(int x, int y) const;
  // Ignored outside the picture (the clipped setter).
  void SetPixelS(int x, int y, TColor32 color);
  // A line from (x1, y1) to (x2, y2) without its last pixel, clipped;
  // horizontal or vertical lines only.
  void LineS(int x1, int y1, int x2, int y2, TColor32 color);

  // JPEG and PNG files; EInvalidGraphic when the file cannot be read as a
  // picture, EFOpenError when it cannot be opened.
  void LoadFromFile(const QString& fileName);
  void Assign(const TPersistent& source) override;
  // Quarter turns: 90 clockwise, 270 counter-clockwise.
  void Rotate90();
  void Rotate270();
  // The rectangle r of this picture into dest (sized to r).
  void CopyRect(const TRect& r, TBitmap32& dest) const;
  // The pixels into a raster picture (a JPEG to be encoded, say).
  void AssignToGraphic(TRasterGraphic& dest) const;

  QImage ToImage() const;
  void SetImage(const QImage& image);

 protected:
  void AssignTo(TPersistent& dest) const override;

 private:
  std::unique_ptr<QImage> FImage;
};

// Resamples the whole of src onto the whole of dst (each side stretched
// on its own) with a Lanczos kernel of radius 3.
void StretchLanczos(const TBitmap32& src, TBitmap32& dst);

enum TScaleMode { smNormal, smStretch, smScale, smResize, smOptimal, smOptimalScaled };

class TImage32;

// A layer of the view placed over the picture; it paints into the view's
// buffer after the picture.
class TPositionedLayer : public TObject {
 public:
  explicit TPositionedLayer(TImage32* view) : FView(view) {}
  TImage32* View() const { return FView; }
  // Where the layer lies (view coordinates) and whether it follows the
  // view's scale.
  TRect Location;
  bool Scaled = true;
  std::function<void(TObject* Sender, TBitmap32* Buffer)> OnPaint;

 private:
  TImage32* FView;
};

// Shows a 32-bit picture at a scale with layers over it. The picture is
// drawn at the top-left corner; the fast (nearest) resampler is used.
class TImage32 : public TCustomControl {
 public:
  explicit TImage32(TComponent* owner = nullptr);
  ~TImage32() override;

  TBitmap32* Bitmap() const { return FBitmap.get(); }
  double Scale() const { return FScale; }
  void SetScale(double value);
  TScaleMode ScaleMode() const { return FScaleMode; }
  void SetScaleMode(TScaleMode mode) { FScaleMode = mode; }
  // The picture's rectangle in view coordinates.
  TRect GetBitmapRect() const;
  TPositionedLayer* AddPositionedLayer();
  int LayerCount() const { return static_cast<int>(FLayers.size()); }
  // The view as drawn: the picture (without layers when withLayers is
  // false) on the control's colour, the size of the control.
  void RenderBuffer(TBitmap32& buffer, bool withLayers = true) const;

 protected:
  void Paint() override;

 private:
  std::unique_ptr<TBitmap32> FBitmap;
  std::vector<std::unique_ptr<TPositionedLayer>> FLayers;
  double FScale = 1.0;
  TScaleMode FScaleMode = smNormal;
};
