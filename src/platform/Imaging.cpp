/*
 * Decodes, edits and encodes pictures on top of QImage, and builds a picture holder, fixed-size
 * image lists, named bitmap resources, 32-bit pixel buffers and a layered view from them. Raster
 * graphics share one QImage member, and SetImage is where new pixels enter and Changed is raised;
 * TPicture passes that notice on to its own OnChange. Loaders decode into a local image before
 * touching members, so a failed load throws and leaves the old picture in place. TBitmap32 stands
 * apart: it keeps ARGB32 pixels, is read and written by scan line, and raises no change notice.
 * TImage32 composes such a buffer from background, scaled bitmap and layers, in that order.
 */
#include "platform/Imaging.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "platform/GraphicsQt.h"

// ---------------------------------------------------------------------------
// Decoded pictures

TRasterGraphic::TRasterGraphic() : FImage(std::make_unique<QImage>()) {}
TRasterGraphic::~TRasterGraphic() = default;

int TRasterGraphic::Width() const { return FImage->width(); }
int TRasterGraphic::Height() const { return FImage->height(); }

// Keeps the old content at the top left: a smaller size crops it, a larger one shows white to the
// right and below. Since the old image is painted over white, transparent areas turn white too. A
// zero or negative side empties the picture, and an unchanged size raises no Changed.
void TRasterGraphic::SetSize(int w, int h) {
  if (w == Width() && h == Height()) return;
  if (w <= 0 || h <= 0) {
    SetImage(QImage());
    return;
  }
  QImage next(w, h, QImage::Format_ARGB32);
  next.fill(Qt::white);
  if (!FImage->isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, *FImage);
  }
  SetImage(next);
}

QImage TRasterGraphic::ToImage() const { return FImage->convertToFormat(QImage::Format_ARGB32); }

const QImage& TRasterGraphic::Image() const { return *FImage; }

void TRasterGraphic::SetImage(const QImage& image) {
  *FImage = image;
  Changed();
}

// Takes the source's rendered form through ToImage, so a JPEG set to greyscale arrives grey even
// though its stored pixels may be coloured. FTransparent is copied before SetImage so that whoever
// is notified sees both new values.
void TRasterGraphic::Assign(const TPersistent& source) {
  if (&source == this) return;
  if (auto* g = dynamic_cast<const TGraphic*>(&source)) {
    FTransparent = g->Transparent();
    SetImage(g->ToImage());
    return;
  }
  TGraphic::Assign(source);
}

void TRasterGraphic::AssignTo(TPersistent& dest) const { TGraphic::AssignTo(dest); }

// The format is detected from the data itself, not from the class: FormatName serves the error
// text alone.
void TRasterGraphic::LoadFromBytes(const QByteArray& data) {
  QImage img;
  if (data.isEmpty() || !img.loadFromData(data))
    throw EInvalidGraphic(QStringLiteral("%1 image is not valid").arg(FormatName()));
  SetImage(img);
}

namespace {
// A negative quality leaves the writer at its own default. Failure throws, so callers never
// receive a half-written array.
QByteArray Encode(const QImage& image, const char* format, int quality = -1, bool progressive = false) {
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  QImageWriter writer(&buf, format);
  if (quality >= 0) writer.setQuality(quality);
  if (progressive) writer.setProgressiveScanWrite(true);
  if (!writer.write(image))
    throw EInvalidGraphic(QStringLiteral("Cannot write the %1 image: %2")
                              .arg(QString::fromLatin1(format), writer.errorString()));
  return out;
}
}  // namespace

QByteArray TPngImage::SaveToBytes() {
  if (FImage->isNull()) throw EInvalidGraphic(QStringLiteral("Cannot write an empty PNG image"));
  return Encode(*FImage, "PNG");
}

// Out-of-range values are clamped, so 0 becomes 1 and 150 becomes 100. FData holds the encoded
// stream, either loaded or made by Compress; clearing it makes the next save encode the pixels
// again with the new setting.
void TJPEGImage::SetCompressionQuality(TJPEGQualityRange quality) {
  quality = std::clamp(quality, 1, 100);
  if (quality == FCompressionQuality) return;
  FCompressionQuality = quality;
  FData.clear();
}

void TJPEGImage::SetProgressiveEncoding(bool value) {
  if (value == FProgressiveEncoding) return;
  FProgressiveEncoding = value;
  FData.clear();
}

// The flag is applied when pixels are read or encoded; FImage itself is not converted, so
// switching it off again brings back whatever colour the image had. FData is already cleared here,
// hence the direct call of the base Changed.
void TJPEGImage::SetGrayscale(bool value) {
  if (value == FGrayscale) return;
  FGrayscale = value;
  FData.clear();
  TGraphic::Changed();
}

// New pixels make the encoded stream stale. FKeepData suspends this while LoadFromBytes installs
// pixels that belong to the stream it is about to store.
void TJPEGImage::Changed() {
  if (!FKeepData) FData.clear();
  TGraphic::Changed();
}

// Keeps the received bytes as FData, so saving an unmodified picture returns them exactly, with no
// second lossy encoding. FGrayscale is then taken from the decoded pixels, by direct assignment:
// SetGrayscale would clear the bytes just stored.
void TJPEGImage::LoadFromBytes(const QByteArray& data) {
  QImage img;
  if (data.isEmpty() || !img.loadFromData(data, "JPEG"))
    throw EInvalidGraphic(QStringLiteral("JPEG image is not valid"));
  FKeepData = true;
  SetImage(img);
  FKeepData = false;
  FData = data;
  FGrayscale = img.isGrayscale();
}

// JPEG has no alpha channel, so colour pictures go through RGB32, and grey ones through a single
// 8-bit channel.
void TJPEGImage::Compress() {
  if (FImage->isNull()) throw EInvalidGraphic(QStringLiteral("Cannot write an empty JPEG image"));
  const QImage src = FGrayscale ? FImage->convertToFormat(QImage::Format_Grayscale8)
                                : FImage->convertToFormat(QImage::Format_RGB32);
  FData = Encode(src, "JPEG", FCompressionQuality, FProgressiveEncoding);
}

// Encoding is put off until a save needs it; later saves reuse FData until a setting or the pixels
// change.
QByteArray TJPEGImage::SaveToBytes() {
  if (FData.isEmpty()) Compress();
  return FData;
}

// The first conversion drops the colour, the second returns to the 32-bit format that the base
// method also delivers.
QImage TJPEGImage::ToImage() const {
  if (FGrayscale) return FImage->convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
  return TRasterGraphic::ToImage();
}

TIcon::TIcon() { FTransparent = true; }

QByteArray TIcon::SaveToBytes() {
  if (FImage->isNull()) throw EInvalidGraphic(QStringLiteral("Cannot write an empty icon"));
  return Encode(FImage->convertToFormat(QImage::Format_ARGB32), "ICO");
}

// ---------------------------------------------------------------------------
// Picture holder

namespace {
// Picks the class for a copy. A graphic of no listed kind becomes a PNG, which can hold alpha.
std::unique_ptr<TGraphic> NewGraphicLike(const TGraphic& g) {
  if (dynamic_cast<const TBitmap*>(&g)) return std::make_unique<TBitmap>();
  if (dynamic_cast<const TJPEGImage*>(&g)) return std::make_unique<TJPEGImage>();
  if (dynamic_cast<const TIcon*>(&g)) return std::make_unique<TIcon>();
  return std::make_unique<TPngImage>();
}

// Decides by the last suffix, in any case: "Photo.JPG" gives a JPEG. The file is not opened here,
// and a name without a suffix ends in the exception.
std::unique_ptr<TGraphic> NewGraphicForFile(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == QLatin1String("bmp") || ext == QLatin1String("dib")) return std::make_unique<TBitmap>();
  if (ext == QLatin1String("png")) return std::make_unique<TPngImage>();
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("jpe") ||
      ext == QLatin1String("jfif"))
    return std::make_unique<TJPEGImage>();
  if (ext == QLatin1String("ico")) return std::make_unique<TIcon>();
  throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(ext));
}
}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

// Owns the graphic from here on and redirects its OnChange, so editing it later reports a change
// of the picture. The former graphic is destroyed, which invalidates pointers obtained earlier
// from Bitmap, PngImage and the like.
void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
  FGraphic = std::move(graphic);
  if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

// Stores a copy, so the caller keeps its own object. The copy is filled before Take hooks its
// OnChange, which gives one notification instead of two. Passing the graphic already held does
// nothing.
void TPicture::SetGraphic(const TGraphic* graphic) {
  if (!graphic) {
    Take(nullptr);
    return;
  }
  if (graphic == FGraphic.get()) return;
  auto copy = NewGraphicLike(*graphic);
  copy->Assign(*graphic);
  Take(std::move(copy));
}

namespace {
// Returns the held graphic if it is a T, otherwise replaces it with an empty T. Asking a picture
// that holds a PNG for its Bitmap therefore discards the PNG. The parameter g refers to the
// holder's own pointer, so after take it points to the new object and the static_cast is valid.
template <typename T>
T* GraphicAs(std::unique_ptr<TGraphic>& g, const std::function<void(std::unique_ptr<TGraphic>)>& take) {
  if (auto* t = dynamic_cast<T*>(g.get())) return t;
  take(std::make_unique<T>());
  return static_cast<T*>(g.get());
}
}  // namespace

TBitmap* TPicture::Bitmap() {
  return GraphicAs<TBitmap>(FGraphic, [this](std::unique_ptr<TGraphic> g) { Take(std::move(g)); });
}
TPngImage* TPicture::PngImage() {
  return GraphicAs<TPngImage>(FGraphic, [this](std::unique_ptr<TGraphic> g) { Take(std::move(g)); });
}
TJPEGImage* TPicture::JPEGImage() {
  return GraphicAs<TJPEGImage>(FGraphic, [this](std::unique_ptr<TGraphic> g) { Take(std::move(g)); });
}
TIcon* TPicture::Icon() {
  return GraphicAs<TIcon>(FGraphic, [this](std::unique_ptr<TGraphic> g) { Take(std::move(g)); });
}

// Loading comes before Take, so an unknown suffix or a bad file leaves the current graphic
// untouched.
void TPicture::LoadFromFile(const QString& fileName) {
  auto g = NewGraphicForFile(fileName);
  g->LoadFromFile(fileName);
  Take(std::move(g));
}

void TPicture::SaveToFile(const QString& fileName) {
  if (FGraphic) FGraphic->SaveToFile(fileName);
}

void TPicture::Assign(const TPersistent& source) {
  if (&source == this) return;
  if (auto* p = dynamic_cast<const TPicture*>(&source)) {
    SetGraphic(p->Graphic());
    return;
  }
  if (auto* g = dynamic_cast<const TGraphic*>(&source)) {
    SetGraphic(g);
    return;
  }
  TPersistent::Assign(source);
}

void TPicture::AssignTo(TPersistent& dest) const {
  if (auto* g = dynamic_cast<TGraphic*>(&dest)) {
    if (FGraphic) {
      g->Assign(*FGraphic);
      return;
    }
    // An empty picture empties the destination rather than leaving its old content.
    g->SetSize(0, 0);
    return;
  }
  TPersistent::AssignTo(dest);
}

// ---------------------------------------------------------------------------
// Image lists

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

// Sides are at least 1 because Cut divides by the width.
TImageList::TImageList(int width, int height, TComponent* owner)
    : TComponent(owner), FWidth(std::max(1, width)), FHeight(std::max(1, height)) {}

TImageList::~TImageList() = default;

void TImageList::Changed() {
  if (OnChange) OnChange(this);
}

// Stored images have the old cell size, so a new size drops them all. Zero, negative and unchanged
// values are ignored.
void TImageList::SetWidth(int w) {
  if (w == FWidth || w <= 0) return;
  FWidth = w;
  Clear();
}

void TImageList::SetHeight(int h) {
  if (h == FHeight || h <= 0) return;
  FHeight = h;
  Clear();
}

void TImageList::CheckIndex(int index) const {
  if (index < 0 || index >= Count())
    throw EInvalidOperation(QStringLiteral("Invalid image list index %1").arg(index));
}

namespace {
// Cuts a masked picture into images of w x h (transparent where masked).
std::vector<QImage> Cut(const QImage& argb, int w, int h) {
  std::vector<QImage> out;
  // A strip 50 wide with cells of 16 gives 3 images, and the last 2 columns are dropped. A picture
  // narrower than one cell still gives one image, transparent where nothing was drawn. Rows below
  // h are not used.
  const int n = std::max(1, argb.width() / w);
  for (int i = 0; i < n; ++i) {
    QImage cell(w, h, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QPainter p(&cell);
    // Source mode copies alpha as it is instead of blending it with the cell.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, argb, i * w, 0, w, h);
    // The painter must let go of the cell before it is copied; copying an image that is being
    // painted on forces a deep copy.
    p.end();
    out.push_back(cell);
  }
  return out;
}

// Compares colour without alpha, so a matching pixel is cleared however opaque it is. The key's
// own alpha bits are masked off for the same reason.
QImage ApplyKey(QImage img, QRgb key) {
  img = img.convertToFormat(QImage::Format_ARGB32);
  key &= 0xFFFFFF;
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
  }
  return img;
}
}  // namespace

// White mask pixels mark what becomes transparent; parts that a smaller mask doesn't cover stay as
// they are. A wide image adds several entries, and the result is the index of the first.
int TImageList::Add(TBitmap* image, TBitmap* mask) {
  if (!image || image->Empty()) throw EInvalidOperation(QStringLiteral("Invalid image size"));
  QImage img = image->Image().convertToFormat(QImage::Format_ARGB32);
  if (mask && !mask->Empty()) {
    const QImage& m = mask->Image();
    for (int y = 0; y < img.height() && y < m.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width() && x < m.width(); ++x)
        if ((m.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
    }
  }
  const int first = Count();
  for (QImage& cell : Cut(img, FWidth, FHeight)) FImages.push_back(std::make_unique<QImage>(cell));
  Changed();
  return first;
}

int TImageList::AddMasked(TBitmap* image, TColor maskColor) {
  if (!image || image->Empty()) throw EInvalidOperation(QStringLiteral("Invalid image size"));
  // With clDefault the bottom left pixel supplies the key colour.
  const TColor key = maskColor == clDefault ? image->Pixel(0, image->Height() - 1) : ColorToRGB(maskColor);
  const QImage img = ApplyKey(image->Image(), qRgb(GetRValue(key), GetGValue(key), GetBValue(key)));
  const int first = Count();
  for (QImage& cell : Cut(img, FWidth, FHeight)) FImages.push_back(std::make_unique<QImage>(cell));
  Changed();
  return first;
}

int TImageList::AddIcon(TIcon* icon) {
  if (!icon || icon->Empty()) throw EInvalidOperation(QStringLiteral("Invalid image size"));
  // Scaling ignores the aspect ratio: a 48 x 32 icon in a 16 x 16 list is squeezed to fit.
  QImage img = icon->ToImage().scaled(FWidth, FHeight);
  FImages.push_back(std::make_unique<QImage>(img.convertToFormat(QImage::Format_ARGB32)));
  Changed();
  return Count() - 1;
}

// Appends through Add, moves the first new cell into place and trims the rest. With 5 images and
// index 2, Add returns 5, entry 5 moves to slot 2 and the list shrinks back to 5. Changed is
// raised within Add as well, while the list is still longer. The index is checked first, so a bad
// one adds nothing.
void TImageList::Replace(int index, TBitmap* image, TBitmap* mask) {
  CheckIndex(index);
  const int at = Add(image, mask);
  FImages[static_cast<size_t>(index)] = std::move(FImages[static_cast<size_t>(at)]);
  FImages.resize(static_cast<size_t>(at));
  Changed();
}

void TImageList::Delete(int index) {
  CheckIndex(index);
  FImages.erase(FImages.begin() + index);
  Changed();
}

void TImageList::Clear() {
  if (FImages.empty()) return;
  FImages.clear();
  Changed();
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) {
  CheckIndex(index);
  QPainter* p = canvas ? canvas->Painter() : nullptr;
  if (!p) return;
  // A shared copy; scanLine detaches it before the greying below writes, so the stored image keeps
  // its colours.
  QImage img = *FImages[static_cast<size_t>(index)];
  if (!enabled) {
    // Disabled: a pale grey shape.
    for (int yy = 0; yy < img.height(); ++yy) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
      for (int xx = 0; xx < img.width(); ++xx) {
        if (qAlpha(line[xx]) == 0) continue;
        // Maps grey 0..255 to 128..255: black becomes 128, white 128 + 127 = 255. Alpha is kept,
        // so soft edges survive.
        const int g = 128 + qGray(line[xx]) / 2;
        line[xx] = qRgba(g, g, g, qAlpha(line[xx]));
      }
    }
  }
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->drawImage(x, y, img);
}

void TImageList::GetBitmap(int index, TBitmap* bitmap) {
  CheckIndex(index);
  if (!bitmap) return;
  bitmap->SetSize(FWidth, FHeight);
  Draw(bitmap->Canvas(), 0, 0, index, true);
}

// ---------------------------------------------------------------------------
// Named bitmap resources

// The images live in the layer's resource file; a static library must
// register it once before the first lookup.
static void InitBitmapResources() {
  // The static initialiser runs once, even with several threads calling. Q_INIT_RESOURCE must not
  // be used inside a namespace, so this function has to stay outside the anonymous ones.
  static const bool done = [] {
    Q_INIT_RESOURCE(bitmaps);
    return true;
  }();
  (void)done;
}

namespace {
// Names are upper-cased, so lookups work in any case as long as the resource files have upper-case
// names.
QString ResourcePath(const QString& name) { return QStringLiteral(":/bitmaps/%1.png").arg(name.toUpper()); }

// The resources are PNG files: read as such, the toolkit's own reader takes
// them without first asking every image plugin whether it knows the format
// (which loads each plugin and its libraries). Another kind of file is read
// as before.
QImage ReadBitmapResource(const QString& path) {
  QImageReader png(path, "png");
  png.setAutoDetectImageFormat(false);
  QImage img = png.read();
  if (img.isNull()) img.load(path);
  return img;
}
}  // namespace

bool BitmapResourceExists(const QString& name) {
  InitBitmapResources();
  // A slash is refused so that a name can't reach into another resource directory.
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && QFile::exists(ResourcePath(name));
}

QStringList BitmapResourceNames() {
  InitBitmapResources();
  QStringList names;
  // The final four characters, ".png", are cut off, leaving names that LoadBitmapResource accepts.
  for (const QString& f :
       QDir(QStringLiteral(":/bitmaps")).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
    names << f.chopped(4);
  return names;
}

std::unique_ptr<TBitmap> LoadBitmapResource(const QString& name) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->LoadFromResourceName(name);
  return bmp;
}

void TBitmap::LoadFromResourceName(const QString& name) {
  QImage img;
  if (BitmapResourceExists(name)) img = ReadBitmapResource(ResourcePath(name));
  if (img.isNull()) throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
  // Set before SetImage raises Changed, so listeners see the pixel format that goes with the new
  // image, whose alpha is dropped by RGB32.
  FPixelFormat = pf24bit;
  SetImage(img.convertToFormat(QImage::Format_RGB32));
}

// ---------------------------------------------------------------------------
// 32-bit pictures

TBitmap32::TBitmap32() : FImage(std::make_unique<QImage>()) {}

// Delegates first because SetSize reads the existing FImage.
TBitmap32::TBitmap32(int w, int h) : TBitmap32() { SetSize(w, h); }

TBitmap32::~TBitmap32() = default;

int TBitmap32::Width() const { return FImage->width(); }
int TBitmap32::Height() const { return FImage->height(); }

// Unlike TRasterGraphic::SetSize, a new size discards the content and starts with zero pixels,
// that is, fully transparent. The same size keeps the content, so callers wanting a blank buffer
// must also call Clear.
void TBitmap32::SetSize(int w, int h) {
  if (w == Width() && h == Height()) return;
  if (w <= 0 || h <= 0) {
    *FImage = QImage();
    return;
  }
  *FImage = QImage(w, h, QImage::Format_ARGB32);
  FImage->fill(0);
}

void TBitmap32::Clear(TColor32 color) {
  if (!FImage->isNull()) FImage->fill(color);
}

TColor32 TBitmap32::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  // The cast relies on four bytes per pixel in QRgb layout, which is why SetSize and SetImage
  // store ARGB32.
  return reinterpret_cast<const QRgb*>(FImage->constScanLine(y))[x];
}

void TBitmap32::SetPixelS(int x, int y, TColor32 color) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  reinterpret_cast<QRgb*>(FImage->scanLine(y))[x] = color;
}

// Draws horizontal and vertical lines and ignores slanted ones. The end point is left out: from
// (2,5) to (6,5) paints x 2 to 5, and equal points paint nothing. Parts outside the bitmap are
// skipped by SetPixelS.
void TBitmap32::LineS(int x1, int y1, int x2, int y2, TColor32 color) {
  if (y1 == y2) {
    const int step = x2 >= x1 ? 1 : -1;
    for (int x = x1; x != x2; x += step) SetPixelS(x, y1, color);
  } else if (x1 == x2) {
    const int step = y2 >= y1 ? 1 : -1;
    for (int y = y1; y != y2; y += step) SetPixelS(x1, y, color);
  }
}

void TBitmap32::LoadFromFile(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
  QImage img;
  if (!img.loadFromData(f.readAll())) throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
  SetImage(img);
}

void TBitmap32::SetImage(const QImage& image) { *FImage = image.convertToFormat(QImage::Format_ARGB32); }

QImage TBitmap32::ToImage() const { return *FImage; }

void TBitmap32::Assign(const TPersistent& source) {
  if (const auto* b = dynamic_cast<const TBitmap32*>(&source)) {
    *FImage = *b->FImage;
    return;
  }
  if (const auto* g = dynamic_cast<const TGraphic*>(&source)) {
    SetImage(g->ToImage());
    return;
  }
  TPersistent::Assign(source);
}

void TBitmap32::AssignTo(TPersistent& dest) const {
  if (auto* g = dynamic_cast<TRasterGraphic*>(&dest)) {
    AssignToGraphic(*g);
    return;
  }
  TPersistent::AssignTo(dest);
}

// Turns clockwise, so width and height swap.
void TBitmap32::Rotate90() {
  if (FImage->isNull()) return;
  *FImage = FImage->transformed(QTransform().rotate(90));
}

void TBitmap32::Rotate270() {
  if (FImage->isNull()) return;
  *FImage = FImage->transformed(QTransform().rotate(270));
}

// The rectangle may reach beyond the source, where Pixel supplies 0. dest takes the size of r, and
// an empty r leaves it empty.
void TBitmap32::CopyRect(const TRect& r, TBitmap32& dest) const {
  dest.SetSize(r.Width(), r.Height());
  dest.Clear(0xFF000000u);
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) dest.SetPixelS(x, y, Pixel(r.Left + x, r.Top + y));
}

void TBitmap32::AssignToGraphic(TRasterGraphic& dest) const { dest.SetImage(*FImage); }

namespace {

double Lanczos3(double x) {
  x = std::abs(x);
  // The formula would be 0/0 at the centre; its limit there is 1.
  if (x < 1e-9) return 1.0;
  if (x >= 3.0) return 0.0;
  const double px = M_PI * x;
  return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

// The weights of one output position: first source index and weights.
struct TPainot {
  // May be negative, and the weights may run past the last pixel; StretchLanczos clamps the
  // indices when it reads.
  int Alku = 0;
  std::vector<double> W;
};

std::vector<TPainot> LanczosPainot(int src, int dst) {
  std::vector<TPainot> out(static_cast<size_t>(dst));
  const double scale = static_cast<double>(dst) / src;
  // Shrinking widens the kernel so that every source pixel counts.
  const double leveys = scale < 1.0 ? 1.0 / scale : 1.0;
  const double tuki = 3.0 * leveys;
  for (int i = 0; i < dst; ++i) {
    // Maps pixel centres, not corners. Halving 4 pixels to 2 puts output 0 at 0.5 / 0.5 - 0.5 =
    // 0.5, midway between source pixels 0 and 1. The kernel then reaches 6 to either side, so a is
    // -5 and b is 6.
    const double keski = (i + 0.5) / scale - 0.5;
    const int a = static_cast<int>(std::floor(keski - tuki)) + 1;
    const int b = static_cast<int>(std::ceil(keski + tuki)) - 1;
    TPainot& p = out[static_cast<size_t>(i)];
    p.Alku = a;
    double summa = 0;
    for (int j = a; j <= b; ++j) {
      const double w = Lanczos3((j - keski) / leveys);
      p.W.push_back(w);
      summa += w;
    }
    // Dividing by the sum makes the weights add up to 1, so an area of one colour keeps its value.
    if (summa != 0)
      for (double& w : p.W) w /= summa;
  }
  return out;
}

}  // namespace

// The caller sets the size of dst beforehand, and that is the target size. If either bitmap is
// empty, dst stays as it is.
void StretchLanczos(const TBitmap32& src, TBitmap32& dst) {
  const int sw = src.Width(), sh = src.Height(), dw = dst.Width(), dh = dst.Height();
  if (sw == 0 || sh == 0 || dw == 0 || dh == 0) return;
  const QImage in = src.ToImage();
  // Horizontal pass into doubles, then vertical; edges repeat.
  const std::vector<TPainot> vaaka = LanczosPainot(sw, dw), pysty = LanczosPainot(sh, dh);
  // Holds dw x sh pixels of four channels in the order alpha, red, green, blue. Values stay
  // unrounded and may lie outside 0..255 until the second pass is done.
  std::vector<double> valivaihe(static_cast<size_t>(dw) * sh * 4);
  for (int y = 0; y < sh; ++y) {
    const auto* rivi = reinterpret_cast<const QRgb*>(in.constScanLine(y));
    for (int x = 0; x < dw; ++x) {
      const TPainot& p = vaaka[static_cast<size_t>(x)];
      double c[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < p.W.size(); ++k) {
        const QRgb v = rivi[std::clamp(p.Alku + static_cast<int>(k), 0, sw - 1)];
        c[0] += p.W[k] * qAlpha(v);
        c[1] += p.W[k] * qRed(v);
        c[2] += p.W[k] * qGreen(v);
        c[3] += p.W[k] * qBlue(v);
      }
      std::copy(c, c + 4, valivaihe.begin() + (static_cast<ptrdiff_t>(y) * dw + x) * 4);
    }
  }
  // The kernel has negative lobes, so sums near sharp edges can overshoot the byte range and must
  // be clamped.
  auto tavu = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
  QImage out(dw, dh, QImage::Format_ARGB32);
  for (int y = 0; y < dh; ++y) {
    const TPainot& p = pysty[static_cast<size_t>(y)];
    auto* rivi = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < dw; ++x) {
      double c[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < p.W.size(); ++k) {
        const int sy = std::clamp(p.Alku + static_cast<int>(k), 0, sh - 1);
        const double* v = &valivaihe[(static_cast<size_t>(sy) * dw + x) * 4];
        for (int ch = 0; ch < 4; ++ch) c[ch] += p.W[k] * v[ch];
      }
      rivi[x] = qRgba(tavu(c[1]), tavu(c[2]), tavu(c[3]), tavu(c[0]));
    }
  }
  dst.SetImage(out);
}

// ---------------------------------------------------------------------------
// The layered view

TImage32::TImage32(TComponent* owner) : TCustomControl(owner), FBitmap(std::make_unique<TBitmap32>()) {}

TImage32::~TImage32() = default;

void TImage32::SetScale(double value) {
  if (value <= 0 || value == FScale) return;
  FScale = value;
  Invalidate();
}

TRect TImage32::GetBitmapRect() const {
  // Fractions are cut off: a bitmap 15 wide at scale 0.5 occupies 7.
  return TRect(0, 0, static_cast<int>(FBitmap->Width() * FScale), static_cast<int>(FBitmap->Height() * FScale));
}

// The view owns the layer. The pointer survives further additions, since a growing vector moves
// the unique_ptr and not the layer.
TPositionedLayer* TImage32::AddPositionedLayer() {
  FLayers.push_back(std::make_unique<TPositionedLayer>(this));
  return FLayers.back().get();
}

void TImage32::RenderBuffer(TBitmap32& buffer, bool withLayers) const {
  // At least 1 x 1, so the image is never null even when the control has no area.
  buffer.SetSize(std::max(Width(), 1), std::max(Height(), 1));
  QImage img = buffer.ToImage();
  img.fill(ToQColor(Color()).rgb());
  if (!FBitmap->Empty()) {
    QPainter p(&img);
    // Without smoothing, enlarged pixels keep hard edges.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const TRect r = GetBitmapRect();
    p.drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), FBitmap->ToImage());
  }
  // Must precede the layers: they paint straight into the buffer, and storing img later would wipe
  // out their work. Layers run in the order they were added, so later ones cover earlier ones.
  buffer.SetImage(img);
  if (!withLayers) return;
  for (const auto& l : FLayers)
    if (l->OnPaint) l->OnPaint(l.get(), &buffer);
}

void TImage32::Paint() {
  TBitmap32 buffer;
  RenderBuffer(buffer);
  QImage img = buffer.ToImage();
  // The buffer is shown opaque, as the pack blits it.
  Canvas()->Painter()->drawImage(0, 0, img.convertToFormat(QImage::Format_RGB32));
}
