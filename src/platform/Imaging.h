// Picture formats beyond the bitmap (PNG, JPEG, icons), the picture holder,
// image lists and the program's named bitmap resources.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/Component.h"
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
