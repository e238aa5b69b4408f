#include "platform/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/GraphicsQt.h"

namespace {
struct TDesignFace {
  const char* File;
  // The face as the font database names it, for a file that lies in the
  // system's font folders: a face the system already offers is used as it
  // is, not registered twice. Without a name the file is always registered.
  const char* Family;
  const char* Style;
};
// Wine's Tahoma keeps the widths of the face the forms were laid out with.
const TDesignFace kFontsTahoma[] = {
    {"/usr/share/wine/fonts/tahoma.ttf", nullptr, nullptr},
    {"/usr/share/wine/fonts/tahomabd.ttf", nullptr, nullptr},
};
const TDesignFace kFontsOpenSans[] = {
    {"/usr/share/fonts/truetype/open-sans/OpenSans-Light.ttf", "Open Sans", "Light"},
    {"/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf", "Open Sans", "Regular"},
    {"/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf", "Open Sans", "Semibold"},
    {"/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf", "Open Sans", "Bold"},
};
// A face may first be asked for on any thread (a print job's): the others
// wait till its registration is over, the same thread asking again while it
// registers (Qt resolving a font meanwhile) goes on.
struct TFontsGroup {
  std::atomic<bool> Done{false};
  bool Started = false;
};
TFontsGroup gFontsTahoma;
TFontsGroup gFontsOpenSans;
std::recursive_mutex gFontsMutex;

template <size_t N>
void FontsRegister(const TDesignFace (&Faces)[N], TFontsGroup& Group) {
  if (Group.Done.load(std::memory_order_acquire)) return;
  const std::lock_guard<std::recursive_mutex> lock(gFontsMutex);
  if (Group.Started || !QGuiApplication::instance()) return;
  Group.Started = true;
  InstallDesignFontSubstitutions();
  for (const TDesignFace& face : Faces) {
    if (face.Family &&
        QFontDatabase::styles(QString::fromLatin1(face.Family)).contains(QString::fromLatin1(face.Style)))
      continue;
    const QString file = QString::fromLatin1(face.File);
    if (QFile::exists(file)) QFontDatabase::addApplicationFont(file);
  }
  Group.Done.store(true, std::memory_order_release);
}
}  // namespace

void InstallDesignFontSubstitutions() {
  static std::once_flag once;
  if (!QGuiApplication::instance()) return;
  std::call_once(once, [] {
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {dejaVu});
    QFont::insertSubstitutions(QStringLiteral("Open Sans"), {dejaVu});
    QFont::insertSubstitutions(QStringLiteral("Open Sans Light"), {QStringLiteral("Open Sans"), dejaVu});
  });
}

void InstallDesignFonts() {
  FontsRegister(kFontsTahoma, gFontsTahoma);
  FontsRegister(kFontsOpenSans, gFontsOpenSans);
}

bool DesignFontsInstalled() {
  return gFontsTahoma.Done.load(std::memory_order_acquire) && gFontsOpenSans.Done.load(std::memory_order_acquire);
}

void EnsureDesignFontFor(const QString& family) {
  if (DesignFontsInstalled()) return;
  if (family.startsWith(QLatin1String("Tahoma"), Qt::CaseInsensitive))
    FontsRegister(kFontsTahoma, gFontsTahoma);
  else if (family.startsWith(QLatin1String("Open Sans"), Qt::CaseInsensitive))
    FontsRegister(kFontsOpenSans, gFontsOpenSans);
}

QString ResolvedFontFamily(const QString& family) {
  EnsureDesignFontFor(family);
  return QFontInfo(QFont(family)).family();
}

QStringList ScreenFonts() {
  InstallDesignFonts();
  QStringList f = QFontDatabase::families();
  f.sort(Qt::CaseInsensitive);
  f.removeDuplicates();
  return f;
}

QStringList PrinterFonts() { return ScreenFonts(); }

int AccentRoom(const QFont& font) {
  const QFontMetrics fm(font);
  int top = 0;
  for (const char16_t c : {u'\u00C5', u'\u00C4', u'\u00D6'}) top = std::min(top, fm.boundingRect(QChar(c)).top());
  return std::max(0, -top - fm.ascent());
}

int AccentRoom(const TFont& font) { return AccentRoom(ToQFont(font)); }
