#include "platform/Imaging.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include "platform/GraphicsQt.h"

// The images live in the layer's resource file; a static library must
// register it once before the first lookup.
static void InitBitmapResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(bitmaps);
    return true;
  }();
  (void)done;
}

namespace {
QString ResourcePath(const QString& name) {
  return QStringLiteral(":/bitmaps/%1.png").arg(name.toUpper());
}
}  // namespace

bool BitmapResourceExists(const QString& name) {
  InitBitmapResources();
  return !name.isEmpty() && QFile::exists(ResourcePath(name));
}

QStringList BitmapResourceNames() {
  InitBitmapResources();
  QStringList names;
  for (const QString& f : QDir(QStringLiteral(":/bitmaps")).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
    names << f.chopped(4);
  return names;
}

std::unique_ptr<TBitmap> LoadBitmapResource(const QString& name) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->LoadFromResourceName(name);
  return bmp;
}

void TBitmap::LoadFromResourceName(const QString& name) {
  if (!BitmapResourceExists(name)) throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
  QImage img(ResourcePath(name));
  if (img.isNull()) throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
  FPixelFormat = pf24bit;
  SetImage(img.convertToFormat(QImage::Format_RGB32));
}
