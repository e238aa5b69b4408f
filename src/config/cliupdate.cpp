#include "config/cliupdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <mutex>

#include "Utils/Log.h"
#include "Utils/QuorFileUtils.h"
#include "config/AWSS3Utils.h"
#include "config/ClientIni.h"
#include "platform/Exceptions.h"
#include "platform/FileUtils.h"
#include "platform/SysInfo.h"

namespace {

const QString kCompanionLinux = QStringLiteral("libnokoutils.so");

std::mutex& SettingsLock() {
  static std::mutex m;
  return m;
}

TCloudUpdateCredentials& StoredCredentials(bool staging) {
  static TCloudUpdateCredentials production = TCloudClientUpdateSource::DefaultCredentials(false);
  static TCloudUpdateCredentials stagingValue = TCloudClientUpdateSource::DefaultCredentials(true);
  return staging ? stagingValue : production;
}

QList<int> VersionNumbers(const QString& Version) {
  QList<int> out;
  const QStringList parts = Version.split(QLatin1Char('.'));
  for (int i = 0; i < 4; ++i) out << (i < parts.size() ? parts[i].trimmed().toInt() : 0);
  return out;
}

}  // namespace

QString UpdateAppFileName(TUpdateApp App) {
  switch (App) {
    case uaClient: return QStringLiteral("selkarvakri");
    case uaPQLinux: return QStringLiteral("selkarquery");
    case uaPQWindows: return QStringLiteral("selkarquery.exe");
    case uaLibEay64: return QStringLiteral("64bit/libeay32.dll");
    case uaSSLEay64: return QStringLiteral("64bit/ssleay32.dll");
    case uaLibUtilsLinux: return QStringLiteral("libnokoutils.so");
    case uaLibUtilsWindows: return QStringLiteral("libnokoutils.dll");
  }
  throw Exception(QStringLiteral("Update failed: unknown app"));
}

// ---------------------------------------------------------------------------

TCloudClientUpdateSource::TCloudClientUpdateSource(bool ExperimentalUpdate)
    : FExperimentalUpdate(ExperimentalUpdate) {}

TCloudUpdateCredentials TCloudClientUpdateSource::DefaultCredentials(bool Staging) {
  // The deployment's buckets; the keys come from the client settings.
  return Staging ? TCloudUpdateCredentials{QStringLiteral("selkar-clients-staging"), QString(), QString()}
                 : TCloudUpdateCredentials{QStringLiteral("selkar-clients"), QString(), QString()};
}

TCloudUpdateCredentials TCloudClientUpdateSource::Credentials(bool Staging) {
  std::lock_guard<std::mutex> lock(SettingsLock());
  return StoredCredentials(Staging);
}

void TCloudClientUpdateSource::ApplySettings(const TClientIni& Ini) {
  for (const bool staging : {false, true}) {
    TCloudUpdateCredentials c = DefaultCredentials(staging);
    if (!Ini.CloudUpdateBucket(staging).isEmpty()) c.Bucket = Ini.CloudUpdateBucket(staging);
    if (!Ini.CloudUpdateAccessKey(staging).isEmpty()) c.AccessKey = Ini.CloudUpdateAccessKey(staging);
    if (!Ini.CloudUpdateSecretKey(staging).isEmpty()) c.SecretKey = Ini.CloudUpdateSecretKey(staging);
    SetCredentials(staging, c);
  }
}

void TCloudClientUpdateSource::SetCredentials(bool Staging, const TCloudUpdateCredentials& Value) {
  std::lock_guard<std::mutex> lock(SettingsLock());
  StoredCredentials(Staging) = Value;
}

TUpdateState IClientUpdateSource::FetchToFile(TUpdateApp App, const QString& SelkarVersion, const QString& Path) {
  const QByteArray data = FetchData(App, SelkarVersion);
  if (data.isEmpty()) return usDownloadFailed;
  try {
    TQuorFileWriter::SimpleWriteRaw(Path, data);
  } catch (const Exception& e) {
    TLog::Warning(QStringLiteral("IClientUpdateSource.FetchToFile"), e.Message());
    return usInstallFailed;
  }
  if (GetFileSizeSafe(Path) == data.size()) return usSuccess;
  DeleteFileIfExists(Path);
  return usInstallFailed;
}

TUpdateState TCloudClientUpdateSource::FetchToFile(TUpdateApp App, const QString& SelkarVersion,
                                                   const QString& Path) {
  {
    QFile probe(Path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) return usInstallFailed;
  }
  const QString fileName = UpdateAppFileName(App);
  const TCloudUpdateCredentials c = Credentials(FExperimentalUpdate);
  const QString key = QStringLiteral("/clients-by-version/") + SelkarVersion + QLatin1Char('/') + fileName;
  TAWSS3Helper helper(awsEuWest1, c.AccessKey, c.SecretKey);
  return helper.Download(c.Bucket, key, Path) ? usSuccess : usDownloadFailed;
}

QByteArray TCloudClientUpdateSource::FetchData(TUpdateApp App, const QString& SelkarVersion) {
  const QString fileName = UpdateAppFileName(App);
  const TCloudUpdateCredentials c = Credentials(FExperimentalUpdate);
  const QString key = QStringLiteral("/clients-by-version/") + SelkarVersion + QLatin1Char('/') + fileName;
  TAWSS3Helper helper(awsEuWest1, c.AccessKey, c.SecretKey);
  return helper.Download(c.Bucket, key);
}

// ---------------------------------------------------------------------------

int64_t StartProgram(const QString& Path, bool AddParameters) {
  QStringList arguments;
  if (AddParameters)
    for (int i = 1; i <= ParamCount(); ++i) arguments << ParamStr(i);
  if (TOhjelmanKaynnistaja* k = TAsennetutPalvelut<TOhjelmanKaynnistaja>::Nykyiset())
    return k->Kaynnista(Path, arguments);
  qint64 pid = -1;
  if (!QProcess::startDetached(Path, arguments, QString(), &pid)) return -1;
  return pid;
}

// ---------------------------------------------------------------------------

TSelkarClientUpdater::TSelkarClientUpdater(const QString& ServerVersion, TUpdateApp App, bool ExperimentalUpdate,
                                           const QString& ExePath, IClientUpdateSourcePtr Source)
    : FApp(App), FServerVersion(ServerVersion), FUpdateSource(std::move(Source)) {
  Randomize();
  const QFileInfo exe(ExePath.isEmpty() ? ParamStr(0) : ExePath);
  FExe = exe.absoluteFilePath();
  FPolku = exe.absolutePath() + QLatin1Char('/');
  const TSwapFile names = FreeNames(FExe);
  FNewExe = names.New;
  FOldExe = names.Old;
  if (!FUpdateSource) FUpdateSource = std::make_shared<TCloudClientUpdateSource>(ExperimentalUpdate);
}

bool TSelkarClientUpdater::VersionDifference(const QString& ServerVersion, const QString& ClientVersion) {
  const QList<int> s = VersionNumbers(ServerVersion);
  const QList<int> c = VersionNumbers(ClientVersion);
  return s[0] != c[0] || s[1] != c[1] || s[2] != c[2];
}

bool TSelkarClientUpdater::WriteTest() const {
  if (FPolku.isEmpty() || FExe.isEmpty()) return false;
  Randomize();
  const QString a = FPolku + QStringLiteral("writetest%1.dat").arg(Random(32000));
  QString b;
  do {
    b = FPolku + QStringLiteral("writetest%1.dat").arg(Random(32000));
  } while (b == a);
  bool ok = false;
  {
    QFile f(a);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      f.close();
      ok = QFile::rename(a, b);
    }
  }
  QFile::remove(a);
  QFile::remove(b);
  return ok;
}

bool TSelkarClientUpdater::CanAndShouldUpdate(const QString& ClientVersion) {
  return VersionDifference(FServerVersion, ClientVersion) && WriteTest();
}

TSelkarClientUpdater::TSwapFile TSelkarClientUpdater::FreeNames(const QString& Target) const {
  TSwapFile f;
  f.Target = Target;
  do {
    const int n = Random(32000);
    f.New = Target + QStringLiteral("-update-") + QString::number(n);
    f.Old = Target + QStringLiteral("-old-") + QString::number(n);
  } while (QFileInfo::exists(f.New) || QFileInfo::exists(f.Old));
  return f;
}

QString TSelkarClientUpdater::CompanionName(TUpdateApp App) { return UpdateAppFileName(App); }

QList<TUpdateApp> TSelkarClientUpdater::Companions() const {
  // A Linux install has one companion, the native helper library; the
  // client takes it only where the install has it.
  if (FApp == uaPQLinux) return {uaLibUtilsLinux};
  if (FApp == uaClient && QFileInfo::exists(FPolku + kCompanionLinux)) return {uaLibUtilsLinux};
  return {};
}

bool TSelkarClientUpdater::Swap(TSwapFile& File) {
  File.HadTarget = QFileInfo::exists(File.Target);
  if (File.HadTarget && !QFile::rename(File.Target, File.Old)) {
    QFile::remove(File.New);
    return false;
  }
  if (!QFile::rename(File.New, File.Target)) {
    if (File.HadTarget) QFile::rename(File.Old, File.Target);
    return false;
  }
  return true;
}

TUpdateState TSelkarClientUpdater::Install(TUpdateApp App, TSwapFile& File) {
  // Downloaded whole under the "-update-" name first: a failed download
  // never replaces a working file.
  const TUpdateState fetched = FUpdateSource->FetchToFile(App, FServerVersion, File.New);
  if (fetched != usSuccess) return fetched;
  const QFileInfo target(File.Target);
  QFile::setPermissions(File.New, target.exists() ? target.permissions()
                                                  : (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                     QFile::ExeOther));
  return Swap(File) ? usSuccess : usInstallFailed;
}

TUpdateState TSelkarClientUpdater::Update() {
  TSwapFile main;
  main.Target = FExe;
  main.New = FNewExe;
  main.Old = FOldExe;
  TUpdateState state = usDownloadFailed;
  try {
    state = Install(FApp, main);
  } catch (...) {
    DeleteFileIfExists(FNewExe);
    throw;
  }
  // The companions follow the program; one that cannot be had keeps its
  // old copy and does not undo the update.
  if (state == usSuccess)
    for (TUpdateApp app : Companions()) {
      TSwapFile file = FreeNames(FPolku + CompanionName(app));
      try {
        Install(app, file);
      } catch (const std::exception& e) {
        TLog::Warning(QStringLiteral("TSelkarClientUpdater.Update"), e);
      }
      DeleteFileIfExists(file.New);
    }
  DeleteFileIfExists(FNewExe);
  return state;
}

void TSelkarClientUpdater::DeleteOldVersions() {
  const QString exeName = QFileInfo(FExe).fileName();
  const QStringList patterns{exeName + QStringLiteral("-update-*"), exeName + QStringLiteral("-old-*"),
                             kCompanionLinux + QStringLiteral("-old-*")};
  const QDir dir(FPolku);
  for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System))
    QFile::remove(dir.filePath(name));
}

void TSelkarClientUpdater::RestartClient(bool AddParameters) {
  StartProgram(QFileInfo(ParamStr(0)).absoluteFilePath(), AddParameters);
}

// ---------------------------------------------------------------------------

TClientUpdaterThread::TClientUpdaterThread(std::unique_ptr<TSelkarClientUpdater> Updater)
    : TOrvexThread(true), FUpdater(std::move(Updater)) {
  SetFreeOnTerminate(true);
}

TClientUpdaterThread::~TClientUpdaterThread() = default;

void TClientUpdaterThread::Execute() {
  TOrvexThread::Execute();
  const TUpdateState state = FUpdater->Update();
  if (OnDone) OnDone(state);
}
