// Numbered-text lookup. Every user-visible text is asked for by its number
// with the Finnish text written at the call site; the process-wide locale
// answers with the translation, or the caller's text when it has none.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Object.h"

// Whether a register name/number pair means a field or a function.
enum TKenttaLaji { LajiKentta, LajiFunktio };

// One built-in text: number and text (UTF-8).
struct LocaleMaaritys {
  int32_t N;
  const char* S;
};

// One terminology-variant replacement: number, sub-language and text.
struct LocalePoikkeukset {
  int32_t N;
  int32_t L;
  const char* S;
};

// The built-in tables, published once at start-up before any lookup. Each
// array is sorted ascending by N without repeats; High is the highest valid
// index (count - 1). A null array means no table.
extern const LocaleMaaritys* LocaleFi;
extern int32_t LocaleFiHigh;
extern const LocaleMaaritys* LocaleSv;
extern int32_t LocaleSvHigh;
extern const LocaleMaaritys* LocaleEn;
extern int32_t LocaleEnHigh;
extern const LocaleMaaritys* LocaleDe;
extern int32_t LocaleDeHigh;
extern const LocalePoikkeukset* LocalePoikkeus;
extern int32_t LocalePoikkeusHigh;

// Languages: 1 Finnish, 2 Swedish, 3 English, 4 German.
class TBaseLocale : public TObject {
 public:
  explicit TBaseLocale(int32_t lang);
  ~TBaseLocale() override;

  // 1 when the stored language is 1 or less.
  int32_t LangId() const { return FLangId <= 1 ? 1 : FLangId; }
  void SetLangId(int32_t value) { FLangId = value; }
  int32_t SubLangId() const { return FSubLangId; }
  void SetSubLangId(int32_t value) { FSubLangId = value; }
  bool LocDebug() const { return FLocDebug; }
  void SetLocDebug(bool value) { FLocDebug = value; }

  // The text of Id in UseLang (-1: the locale's own) and sub-language, or
  // an empty text.
  virtual QString GetText(int32_t id, int32_t useLang, int32_t useSubLang) = 0;
  // Text numbers of a register field's localised name and group heading;
  // 0 = none.
  virtual int32_t GetKenttaNimiLoc(const QString& kantaNimi, int32_t num, TKenttaLaji laji);
  virtual int32_t GetKenttaAiheLoc(const QString& kantaNimi, int32_t num, TKenttaLaji laji);

 protected:
  int32_t FLangId = 0;
  int32_t FSubLangId = 0;
  bool FLocDebug = false;
};

// The built-in tables.
class TConstLocale : public TBaseLocale {
 public:
  using TBaseLocale::TBaseLocale;
  QString GetText(int32_t id, int32_t useLang, int32_t useSubLang) override;
};

// The process-wide locale (nullptr: no translation at all). Setting one
// frees the previous locale.
TBaseLocale* GlobalLocale();
void SetGlobalLocale(std::unique_ptr<TBaseLocale> locale);

// Per-thread overrides, 0 in every new thread. A positive ThreadLangId
// replaces the language of every lookup made by the thread.
extern thread_local int32_t ThreadLangId;
extern thread_local int32_t ThreadSubLangId;

// The text of Id, or DefaultText; "#13#10" becomes CR LF; with LocDebug the
// number is put in front in brackets.
QString LocText(int32_t id, const QString& defaultText, int32_t lang = -1);
