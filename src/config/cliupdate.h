// The program's self-updater: fetches the server's version of the program
// file (and its companion library) from the object store, swaps it with
// the running executable and can start the new version.
//
// Nothing is checked for a signature: the object store offers none, so the
// update trusts the store, its credentials and the TLS connection to it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "Utils/Palvelut.h"
#include "Utils/ThreadLock.h"
#include "platform/Object.h"

enum TUpdateApp : uint8_t {
  uaClient,
  uaPQLinux,
  uaPQWindows,
  uaLibEay64,
  uaSSLEay64,
  uaLibUtilsLinux,
  uaLibUtilsWindows
};

class TClientIni;

enum TUpdateState : uint8_t { usSuccess, usDownloadFailed, usInstallFailed };

// The object's file name of an app ("selkarvakri" for the client).
QString UpdateAppFileName(TUpdateApp App);

class IClientUpdateSource {
 public:
  virtual ~IClientUpdateSource() = default;
  // The file's bytes of that version; empty when nothing could be fetched.
  virtual QByteArray FetchData(TUpdateApp App, const QString& SelkarVersion) = 0;
  // The same written to Path: usDownloadFailed when nothing came,
  // usInstallFailed when the file could not be written (no file is left
  // then). The default writes what FetchData returns; a source may stream.
  virtual TUpdateState FetchToFile(TUpdateApp App, const QString& SelkarVersion, const QString& Path);
};
using IClientUpdateSourcePtr = std::shared_ptr<IClientUpdateSource>;

// Bucket and key pair of one object store; a setting, never logged.
struct TCloudUpdateCredentials {
  QString Bucket;
  QString AccessKey;
  QString SecretKey;
};

class TCloudClientUpdateSource : public IClientUpdateSource {
 public:
  explicit TCloudClientUpdateSource(bool ExperimentalUpdate);
  // "Update failed: unknown app" for an app outside the table.
  QByteArray FetchData(TUpdateApp App, const QString& SelkarVersion) override;
  // Streams the object to the file, never holding it whole in memory.
  TUpdateState FetchToFile(TUpdateApp App, const QString& SelkarVersion, const QString& Path) override;

  // Program-wide settings of the production and the staging store; the
  // start-up sets them from the client settings. Defaults are the
  // deployment's values.
  static TCloudUpdateCredentials Credentials(bool Staging);
  static void SetCredentials(bool Staging, const TCloudUpdateCredentials& Value);
  static TCloudUpdateCredentials DefaultCredentials(bool Staging);
  // Sets both from the client settings, where given (the main routine
  // calls this at start-up); a value left empty keeps the built-in one.
  static void ApplySettings(const TClientIni& Ini);

 private:
  bool FExperimentalUpdate;
};

// Starts a program detached with an argument list (no command line is
// built, so blanks and quotes in paths and arguments are safe). With
// AddParameters the running program's own arguments are passed on.
// Result: the new process id, or -1.
int64_t StartProgram(const QString& Path, bool AddParameters);
// Where StartProgram starts a program: the system's process start unless a
// test installs its own through TOhjelmanKaynnistajaScope.
class TOhjelmanKaynnistaja {
 public:
  virtual ~TOhjelmanKaynnistaja() = default;
  // The new process id, or -1.
  virtual int64_t Kaynnista(const QString& Program, const QStringList& Arguments) = 0;
};
using TOhjelmanKaynnistajaScope = TPalvelutScope<TOhjelmanKaynnistaja>;

class TSelkarClientUpdater : public TObject {
 public:
  // ExePath empty = the running executable; Source null = the cloud store.
  TSelkarClientUpdater(const QString& ServerVersion, TUpdateApp App, bool ExperimentalUpdate,
                       const QString& ExePath = QString(), IClientUpdateSourcePtr Source = nullptr);

  // True when the first three numbers of the versions differ.
  static bool VersionDifference(const QString& ServerVersion, const QString& ClientVersion);
  bool CanAndShouldUpdate(const QString& ClientVersion);
  TUpdateState Update();
  void DeleteOldVersions();
  static void RestartClient(bool AddParameters);

  const QString& Exe() const { return FExe; }
  const QString& Polku() const { return FPolku; }
  const QString& NewExe() const { return FNewExe; }
  const QString& OldExe() const { return FOldExe; }

 private:
  struct TSwapFile {
    QString Target, New, Old;
    bool HadTarget = false;
  };
  bool WriteTest() const;
  TSwapFile FreeNames(const QString& Target) const;
  bool Swap(TSwapFile& File);
  TUpdateState Install(TUpdateApp App, TSwapFile& File);
  QList<TUpdateApp> Companions() const;
  static QString CompanionName(TUpdateApp App);

  QString FExe;
  QString FPolku;
  QString FNewExe;
  QString FOldExe;
  TUpdateApp FApp;
  QString FServerVersion;
  IClientUpdateSourcePtr FUpdateSource;
};

using TClientUpdateNotifyEvent = std::function<void(TUpdateState State)>;

class TClientUpdaterThread : public TOrvexThread {
 public:
  // Created suspended, freed when it ends; owns the updater.
  explicit TClientUpdaterThread(std::unique_ptr<TSelkarClientUpdater> Updater);
  ~TClientUpdaterThread() override;
  // Called on the update thread itself.
  TClientUpdateNotifyEvent OnDone;

 protected:
  void Execute() override;

 private:
  std::unique_ptr<TSelkarClientUpdater> FUpdater;
};
