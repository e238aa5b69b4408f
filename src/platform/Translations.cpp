#include "platform/Translations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>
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
  for (const QString& name : {QStringLiteral("qtbase_"), QStringLiteral("qt_")}) {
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
