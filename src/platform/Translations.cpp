#include "platform/Translations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QStringList>
#include <QtEndian>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// Texts Qt asks for under a newer name than the catalogues know them by:
// older catalogues (Swedish) have the standard buttons under the button
// box's name only, later Qt asks under the platform theme's; the file
// dialog's type column ("Folder", "Drive") sits under the file dialog's.
class TTranslationsButtonAlias : public QTranslator {
 public:
  std::vector<const QTranslator*> Catalogues;
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    const char* known = nullptr;
    if (qstrcmp(context, "QPlatformTheme") == 0)
      known = "QDialogButtonBox";
    else if (qstrcmp(context, "QAbstractFileIconProvider") == 0)
      known = "QFileDialog";
    if (!known) return {};
    for (const QTranslator* t : Catalogues) {
      QString s = t->translate(known, source, disambiguation, n);
      if (s.isEmpty() && disambiguation) s = t->translate(known, source, nullptr, n);
      if (!s.isEmpty()) return s;
    }
    return {};
  }
  bool isEmpty() const override { return Catalogues.empty(); }
};

struct TTranslationsState {
  std::vector<std::unique_ptr<QTranslator>> Loaded;
  QString Language = QStringLiteral("en");
};

TTranslationsState& TranslationsState() {
  static TTranslationsState state;
  return state;
}

// Month and day names, dates and numbers of Qt's widgets (calendar, file
// dialog) follow the language too; the program's own formats stay its own.
QLocale LocaleOf(const QString& lang) {
  if (lang == QLatin1String("fi")) return QLocale(QLocale::Finnish, QLocale::Finland);
  if (lang == QLatin1String("sv")) return QLocale(QLocale::Swedish, QLocale::Finland);
  if (lang == QLatin1String("de")) return QLocale(QLocale::German, QLocale::Germany);
  if (lang.isEmpty() || lang == QLatin1String("en")) return QLocale(QLocale::English, QLocale::UnitedKingdom);
  return QLocale(lang);
}

void UseLocale(const QString& lang) {
  QLocale::setDefault(LocaleOf(lang));
  // Windows already open take the new locale too.
  QEvent changed(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &changed);
}

// The catalogues a catalogue file only names (loaded with it), when it is
// such a small file of names (qt_fi names qtbase_fi and qtmultimedia_fi);
// empty for one with texts of its own.
QStringList TranslationsNamedOnly(const QString& File) {
  QFile f(File);
  if (!f.open(QIODevice::ReadOnly) || f.size() > 4096) return {};
  const QByteArray d = f.readAll();
  static const char magic[] = "\x3c\xb8\x64\x18\xca\xef\x9c\x95\xcd\x21\x1c\xbf\x60\xa1\xbd\xdd";
  if (d.size() < 16 || std::memcmp(d.constData(), magic, 16) != 0) return {};
  auto be32 = [&d](qsizetype at) { return qFromBigEndian<quint32>(d.constData() + at); };
  QStringList names;
  for (qsizetype at = 16; at + 5 <= d.size();) {
    const auto tag = static_cast<uchar>(d[at]);
    const quint32 length = be32(at + 1);
    at += 5;
    if (length > static_cast<quint32>(d.size() - at)) return {};
    if (tag == 0x69) return {};  // texts of its own
    if (tag == 0x96) {
      for (qsizetype i = at; i + 4 <= at + length;) {
        const quint32 bytes = be32(i);
        i += 4;
        if (bytes % 2 || bytes > static_cast<quint32>(at + length - i)) return {};
        QString name(static_cast<qsizetype>(bytes / 2), Qt::Uninitialized);
        for (quint32 k = 0; k < bytes / 2; ++k) name[k] = QChar(qFromBigEndian<quint16>(d.constData() + i + 2 * k));
        names << name;
        i += bytes;
      }
    }
    at += length;
  }
  return names;
}

void TranslationsUnload(TTranslationsState& s) {
  for (auto& t : s.Loaded) QCoreApplication::removeTranslator(t.get());
  s.Loaded.clear();
  s.Language = QStringLiteral("en");
}
}  // namespace

bool LoadQtTranslations(const QString& language) {
  TTranslationsState& s = TranslationsState();
  if (!QCoreApplication::instance()) return false;
  const QString lang = language.toLower();
  if (lang == s.Language) return true;
  TranslationsUnload(s);
  if (lang.isEmpty() || lang == QLatin1String("en")) {
    UseLocale(lang);
    return true;
  }
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The alias goes in first: translators installed later are asked first.
  auto alias = std::make_unique<TTranslationsButtonAlias>();
  std::vector<std::unique_ptr<QTranslator>> catalogues;
  // qtbase has the dialogs and buttons; the qt_ catalogue is the older,
  // complete one some languages (Swedish) still have only.
  // Where qt_ only names others, qtbase among them, qtbase comes with it:
  // loaded on its own as well, it was read and asked twice.
  const bool qtbaseWithQt = TranslationsNamedOnly(dir + QStringLiteral("/qt_") + lang + QStringLiteral(".qm"))
                                .contains(QStringLiteral("qtbase_") + lang);
  for (const QString& name : {QStringLiteral("qtbase_"), QStringLiteral("qt_")}) {
    if (qtbaseWithQt && name == QLatin1String("qtbase_")) continue;
    auto t = std::make_unique<QTranslator>();
    if (t->load(name + lang, dir) && !t->isEmpty()) {
      alias->Catalogues.push_back(t.get());
      catalogues.push_back(std::move(t));
    }
  }
  if (catalogues.empty()) {
    UseLocale(QStringLiteral("en"));
    return false;
  }
  QCoreApplication::installTranslator(alias.get());
  s.Loaded.push_back(std::move(alias));
  for (auto& t : catalogues) {
    QCoreApplication::installTranslator(t.get());
    s.Loaded.push_back(std::move(t));
  }
  s.Language = lang;
  UseLocale(lang);
  return true;
}

QString QtTranslationsLanguage() { return TranslationsState().Language; }
