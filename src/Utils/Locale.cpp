/*
 * Looks up texts by number in sorted built-in tables and falls back from one language to another.
 * LocText is the entry for callers: it picks the language, asks the process-wide locale and fills
 * in the caller's text when the answer is empty. The tables and the locale are shared without a
 * lock, while the language overrides belong to each thread.
 */
#include "Utils/Locale.h"

#include "platform/Exceptions.h"

const LocaleMaaritys* LocaleFi = nullptr;
int32_t LocaleFiHigh = -1;
const LocaleMaaritys* LocaleSv = nullptr;
int32_t LocaleSvHigh = -1;
const LocaleMaaritys* LocaleEn = nullptr;
int32_t LocaleEnHigh = -1;
const LocaleMaaritys* LocaleDe = nullptr;
int32_t LocaleDeHigh = -1;
const LocalePoikkeukset* LocalePoikkeus = nullptr;
int32_t LocalePoikkeusHigh = -1;

thread_local int32_t ThreadLangId = 0;
thread_local int32_t ThreadSubLangId = 0;

namespace {

// Tables hold at most indexes 0..100000.
constexpr int32_t MaxTableIndex = 100000;

std::unique_ptr<TBaseLocale>& GlobalLocaleSlot() {
  static std::unique_ptr<TBaseLocale> locale;
  return locale;
}

// A high index of -1 passes, and the search loop then doesn't run at all. 100000 is accepted and
// 100001 raises.
void CheckTableIndex(int32_t high) {
  if (high > MaxTableIndex) {
    throw ERangeError(QStringLiteral("Range check error"));
  }
}

// Binary search on N; nullptr when not found or when there is no table.
const LocaleMaaritys* FindText(const LocaleMaaritys* table, int32_t high, int32_t id) {
  if (!table) return nullptr;
  CheckTableIndex(high);
  int32_t lo = 0;
  int32_t hi = high;
  while (hi >= lo) {
    const int32_t mid = (lo + hi) / 2;
    if (id < table[mid].N) {
      hi = mid - 1;
    } else if (id > table[mid].N) {
      lo = mid + 1;
    } else {
      return &table[mid];
    }
  }
  return nullptr;
}

}  // namespace

TBaseLocale::TBaseLocale(int32_t lang) : FLangId(lang) {}
TBaseLocale::~TBaseLocale() = default;

int32_t TBaseLocale::GetKenttaNimiLoc(const QString&, int32_t, TKenttaLaji) { return 0; }
int32_t TBaseLocale::GetKenttaAiheLoc(const QString&, int32_t, TKenttaLaji) { return 0; }

QString TConstLocale::GetText(int32_t id, int32_t useLang, int32_t useSubLang) {
  if (useLang == -1) useLang = LangId();
  // A variant wins over every language table. The scan is linear because one number may occur once
  // for each sub-language; the first match is used.
  if (useSubLang > 0 && LocalePoikkeus) {
    CheckTableIndex(LocalePoikkeusHigh);
    for (int32_t i = 0; i <= LocalePoikkeusHigh; ++i) {
      const LocalePoikkeukset& p = LocalePoikkeus[i];
      if (p.N == id && p.L == useSubLang) return QString::fromUtf8(p.S);
    }
    // No variant for this text: the language tables answer.
  }
  // Each miss moves to the next language until 0 ends the loop: 4, 3, 1, 0 for German, and 2, 1, 0
  // for Swedish. A number without a case of its own searches the Finnish table.
  while (useLang != 0) {
    const LocaleMaaritys* hit = nullptr;
    switch (useLang) {
      case 2:
        hit = FindText(LocaleSv, LocaleSvHigh, id);
        if (!hit) useLang = 1;
        break;
      case 3:
        hit = FindText(LocaleEn, LocaleEnHigh, id);
        if (!hit) useLang = 1;
        break;
      case 4:
        hit = FindText(LocaleDe, LocaleDeHigh, id);
        if (!hit) useLang = 3;
        break;
      default:
        hit = FindText(LocaleFi, LocaleFiHigh, id);
        if (!hit) useLang = 0;
        break;
    }
    if (hit) return QString::fromUtf8(hit->S);
  }
  return QString();
}

// The slot keeps ownership, so the pointer is dead once SetGlobalLocale replaces the locale.
TBaseLocale* GlobalLocale() { return GlobalLocaleSlot().get(); }

void SetGlobalLocale(std::unique_ptr<TBaseLocale> locale) { GlobalLocaleSlot() = std::move(locale); }

QString LocText(int32_t id, const QString& defaultText, int32_t lang) {
  if (ThreadLangId > 0) lang = ThreadLangId;
  TBaseLocale* locale = GlobalLocale();
  QString result;
  if (locale) {
    // The sub-language comes from the locale below; a thread override is refused, though only when
    // a locale is installed.
    if (ThreadSubLangId > 0) {
      throw Exception(QStringLiteral("ThreadSubLangId should be used only in Hoplo!"));
    }
    result = locale->GetText(id, lang, locale->SubLangId());
  }
  if (result.isEmpty()) result = defaultText;
  // Runs after the fallback, so the marker is also replaced in the caller's own text.
  if (result.contains(QLatin1String("#13#10"))) result.replace(QLatin1String("#13#10"), QLatin1String("\r\n"));
  // Comes last so that a default text shows its number too, as in "[42] Text".
  if (locale && locale->LocDebug()) result.prepend(QLatin1Char('[') + QString::number(id) + QLatin1String("] "));
  return result;
}
