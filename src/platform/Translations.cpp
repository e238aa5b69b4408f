#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace {
// Older catalogues (Swedish) know the standard buttons under the button
// box's name only; later Qt asks for them under the platform theme's.
class TTranslationsButtonAlias : public QTranslator {
 public:
  std::vector<const QTranslator*> Catalogues;
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    if (qstrcmp(context, "QPlatformTheme") != 0) return {};
    for (const QTranslator* t : Catalogues) {
      const QString s = t->translate("QDialogButtonBox", source, disambiguation, n);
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
  if (lang.isEmpty() || lang == QLatin1String("en")) return true;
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
  if (catalogues.empty()) return false;
  QCoreApplication::installTranslator(alias.get());
  s.Loaded.push_back(std::move(alias));
  for (auto& t : catalogues) {
    QCoreApplication::installTranslator(t.get());
    s.Loaded.push_back(std::move(t));
  }
  s.Language = lang;
  return true;
}

QString QtTranslationsLanguage() { return TranslationsState().Language; }
