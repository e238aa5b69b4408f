// Texts served by a registry server: the text register "quorloc" and the
// field-name register "quorkentat", read over a minimal session of their
// own, with the built-in tables as the fall-back.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/ThreadLock.h"

class TClientKannat;
class TKanta;
class TSimpleClientTalk;

class TKenttaLokiItem : public TObject {
 public:
  QString Kanta;
  int32_t Num = 0;
  int32_t NimiLoki = 0;
  int32_t AiheLoki = 0;
};

// The parts of the language file setting "host:port;user;password". A
// missing or non-numeric port gives 1222.
struct TLocaleServerSetting {
  QString Host;
  int32_t Port = 1222;
  QString User;
  QString Password;  // never logged
  static TLocaleServerSetting Parse(const QString& locFile);
};

class TAsRekLocale : public TBaseLocale {
 public:
  // Connects and logs in at once; when that fails every text comes from
  // the built-in tables. PreferIPv4: the run's address preference.
  TAsRekLocale(const QString& locFile, int32_t lang, bool preferIPv4 = true);
  ~TAsRekLocale() override;
  TAsRekLocale(const TAsRekLocale&) = delete;
  TAsRekLocale& operator=(const TAsRekLocale&) = delete;

  // Any thread; one lookup at a time, server request included.
  QString GetText(int32_t id, int32_t useLang, int32_t useSubLang) override;
  int32_t GetKenttaNimiLoc(const QString& kantaNimi, int32_t num, TKenttaLaji laji) override;
  int32_t GetKenttaAiheLoc(const QString& kantaNimi, int32_t num, TKenttaLaji laji) override;

  const QString& Host() const { return FHost; }
  int32_t Port() const { return FPort; }
  // True when the texts come from the server (connected, "quorloc" there).
  bool ServesTexts();
  int KenttaLokiCount() const { return static_cast<int>(FKenttaLokit.size()); }
  // Whether the text server's host name is tried over IPv4 first.
  bool PrefersIPv4() const;

 private:
  void LoadKenttaLokit();
  QString SubLangText(int32_t id, int32_t useSubLang);
  const TKenttaLokiItem* FindKenttaLoki(const QString& kantaNimi, int32_t num, TKenttaLaji laji);

  std::unique_ptr<TThreadLock> FKorttiLock;
  std::unique_ptr<TClientKannat> FLocTietokanta;
  std::unique_ptr<TSimpleClientTalk> SimpleCliTalk;
  TKanta* AsRekLocKanta = nullptr;
  TKanta* AsRekKenttaKanta = nullptr;
  bool FKenttaLokitLoaded = false;
  std::vector<std::unique_ptr<TKenttaLokiItem>> FKenttaLokit;
  QString FLokiHakuKanta;
  int32_t FLokiHakuNum = 0;
  QString FHost;
  int32_t FPort = 0;
  std::unique_ptr<TConstLocale> FBackupLocale;
};

// Chooses the program's text source: a setting containing ";" makes a
// TAsRekLocale, anything else the built-in tables. The new source becomes
// the global one with SubLang as its sub-language; true when one exists.
// The server-backed source connects with the run's address preference.
bool InitLocale(const QString& locFile, int32_t lang, int32_t subLang, bool preferIPv4 = true);
