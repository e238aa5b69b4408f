/*
 * Writes text, pictures and named binary formats to the system clipboard through Qt and reads them
 * back. What is set gathers in one pending QMimeData, which the outermost Close hands to Qt in a
 * single step; a lone set opens and closes around itself and so takes the same path. Reads ask the
 * system directly and do not see what is still pending. A registry shared by the whole process
 * ties format names to numbers, and the name behind a number gives its MIME type.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <map>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"

namespace {

struct FormatRegistry {
  std::map<QString, uint32_t> ByName;  // upper-case name -> number
  std::map<uint32_t, QString> Names;   // number -> name as first given
  uint32_t Next = 0xC000;
};

FormatRegistry& Registry() {
  static FormatRegistry r;
  return r;
}

// Own formats travel under a MIME type of their own.
QString MimeOf(uint32_t format) {
  // Predefined numbers such as CF_HDROP are not in the registry, so they yield an empty string,
  // which the callers take as an unknown format.
  const QString name = ClipboardFormatName(format);
  if (name.isEmpty()) return QString();
  // Percent encoding keeps the name ASCII and inside the subtype: "My Data/1" travels as
  // "My%20Data%2F1".
  return QStringLiteral("application/x-selkar-clipboard.") +
         QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArray(), QByteArray("/;=")));
}

bool IsText(uint32_t format) { return format == CF_TEXT || format == CF_UNICODETEXT || format == CF_OEMTEXT; }
bool IsImage(uint32_t format) { return format == CF_BITMAP || format == CF_DIB; }

QClipboard* System() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) throw EInvalidOperation(QStringLiteral("Cannot open clipboard"));
  return QGuiApplication::clipboard();
}

}  // namespace

uint32_t RegisterClipboardFormat(const QString& name) {
  if (name.isEmpty()) throw EArgumentException(QStringLiteral("Clipboard format name is empty"));
  FormatRegistry& r = Registry();
  const QString key = name.toUpper();
  auto it = r.ByName.find(key);
  if (it != r.ByName.end()) return it->second;
  const uint32_t id = r.Next++;
  r.ByName[key] = id;
  r.Names[id] = name;
  return id;
}

QString ClipboardFormatName(uint32_t format) {
  const FormatRegistry& r = Registry();
  auto it = r.Names.find(format);
  return it == r.Names.end() ? QString() : it->second;
}

struct TClipboard::Pending {
  std::unique_ptr<QMimeData> Data = std::make_unique<QMimeData>();
};

TClipboard::TClipboard() = default;

TClipboard::~TClipboard() { delete FPending; }

void TClipboard::Open() { ++FOpenCount; }

// Nested pairs commit once: Open, SetAsText, SetBuffer, Close counts 1, 2, 1, 2, 1, 0 and sends
// both formats together. A surplus Close is ignored, so the count cannot go negative.
void TClipboard::Close() {
  if (FOpenCount == 0) return;
  if (--FOpenCount == 0) {
    Commit();
    FEmptied = false;
  }
}

void TClipboard::Commit() {
  if (!FPending) return;
  // setMimeData takes ownership, hence the release before the holder is deleted.
  System()->setMimeData(FPending->Data.release());
  delete FPending;
  FPending = nullptr;
}

// Must run before FPending is touched. The first set after the outermost Open starts a fresh
// collection; FEmptied makes later ones join it.
void TClipboard::Adding() {
  if (FOpenCount > 0 && !FEmptied) {
    delete FPending;
    FPending = new Pending;
    FEmptied = true;
  } else if (!FPending) {
    FPending = new Pending;
  }
}

void TClipboard::Clear() {
  Open();
  Adding();
  Close();
  if (FOpenCount == 0) System()->clear();
}

QString TClipboard::AsText() const {
  const QMimeData* m = System()->mimeData();
  return m && m->hasText() ? m->text() : QString();
}

// Text crosses SetBuffer and GetBuffer as UTF-8, whichever of the three text numbers is used.
void TClipboard::SetAsText(const QString& text) { SetBuffer(CF_UNICODETEXT, text.toUtf8()); }

bool TClipboard::HasFormat(uint32_t format) const {
  const QMimeData* m = System()->mimeData();
  if (!m) return false;
  if (IsText(format)) return m->hasText();
  if (IsImage(format)) return m->hasImage();
  const QString mime = MimeOf(format);
  return !mime.isEmpty() && m->hasFormat(mime);
}

int TClipboard::FormatCount() const {
  const QMimeData* m = System()->mimeData();
  return m ? static_cast<int>(m->formats().size()) : 0;
}

void TClipboard::SetBuffer(uint32_t format, const QByteArray& data) {
  QString mime;
  // The name is resolved before Open: a throw after it would leave the count raised, and later
  // sets would never be committed.
  if (!IsText(format)) {
    mime = MimeOf(format);
    if (mime.isEmpty()) throw EInvalidOperation(QStringLiteral("Unknown clipboard format %1").arg(format));
  }
  Open();
  Adding();
  if (IsText(format))
    FPending->Data->setText(QString::fromUtf8(data));
  else
    FPending->Data->setData(mime, data);
  Close();
}

QByteArray TClipboard::GetBuffer(uint32_t format) const {
  const QMimeData* m = System()->mimeData();
  if (!m) return QByteArray();
  if (IsText(format)) return m->text().toUtf8();
  const QString mime = MimeOf(format);
  return mime.isEmpty() ? QByteArray() : m->data(mime);
}

void TClipboard::Assign(const TPersistent& source) {
  QImage img;
  if (auto* g = dynamic_cast<const TGraphic*>(&source))
    img = g->ToImage();
  else if (auto* p = dynamic_cast<const TPicture*>(&source); p && p->Graphic())
    img = p->Graphic()->ToImage();
  else
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a TClipboard").arg(source.ClassName()));
  Open();
  Adding();
  FPending->Data->setImageData(img);
  Close();
}

void TClipboard::AssignTo(TPersistent& dest) const {
  const QMimeData* m = System()->mimeData();
  // Without a picture on the clipboard the target receives a null image instead of keeping its old
  // one.
  const QImage img = m && m->hasImage() ? qvariant_cast<QImage>(m->imageData()) : QImage();
  if (auto* b = dynamic_cast<TBitmap*>(&dest)) {
    b->SetImage(img);
    return;
  }
  if (auto* p = dynamic_cast<TPicture*>(&dest)) {
    p->Bitmap()->SetImage(img);
    return;
  }
  throw EConvertError(QStringLiteral("Cannot assign a TClipboard to a %1").arg(dest.ClassName()));
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}
