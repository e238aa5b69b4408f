#include "platform/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>

#include "platform/GraphicsQt.h"

namespace {
// Wine's Tahoma keeps the widths of the face the forms were laid out with.
const char* const kFontsDesignFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
    "/usr/share/fonts/truetype/open-sans/OpenSans-Light.ttf",
    "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
    "/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf",
    "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
};
}  // namespace

void InstallDesignFonts() {
  static bool done = false;
  if (done || !QGuiApplication::instance()) return;
  done = true;
  for (const char* f : kFontsDesignFiles) {
    const QString file = QString::fromLatin1(f);
    if (QFile::exists(file)) QFontDatabase::addApplicationFont(file);
  }
  const QString dejaVu = QStringLiteral("DejaVu Sans");
  QFont::insertSubstitutions(QStringLiteral("Tahoma"), {dejaVu});
  QFont::insertSubstitutions(QStringLiteral("Open Sans"), {dejaVu});
  QFont::insertSubstitutions(QStringLiteral("Open Sans Light"), {QStringLiteral("Open Sans"), dejaVu});
}

QString ResolvedFontFamily(const QString& family) { return QFontInfo(QFont(family)).family(); }

QStringList ScreenFonts() {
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
