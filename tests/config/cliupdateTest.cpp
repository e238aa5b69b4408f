#include "config/cliupdate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <map>

#include "Utils/QuorFileUtils.h"
#include "config/AWSConnection.h"
#include "config/ClientIni.h"
#include "config/ConfigTestSupport.h"
#include "platform/Exceptions.h"
#include "platform/HttpClient.h"
#include "platform/SysInfo.h"
#include "support/FakeObjectStore.h"
#include "support/TestSupport.h"

namespace {

class TMapSource : public IClientUpdateSource {
 public:
  std::map<TUpdateApp, QByteArray> Files;
  QList<TUpdateApp> Asked;
  QByteArray FetchData(TUpdateApp App, const QString&) override {
    Asked << App;
    auto it = Files.find(App);
    return it == Files.end() ? QByteArray() : it->second;
  }
};

class CliUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FFolder = QDir::cleanPath(testsupport::NewTempFolder("upd"));
    FExe = FFolder + "/selkarvakri";
    TQuorFileWriter::SimpleWriteRaw(FExe, "old program");
    QFile::setPermissions(FExe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FSource = std::make_shared<TMapSource>();
  }
  std::unique_ptr<TSelkarClientUpdater> Updater(TUpdateApp app = uaClient) {
    return std::make_unique<TSelkarClientUpdater>("4.66.0.1", app, false, FExe, FSource);
  }
  QStringList Files() const { return QDir(FFolder).entryList(QDir::Files, QDir::Name); }

  QString FFolder, FExe;
  std::shared_ptr<TMapSource> FSource;
};

TEST(CliUpdateVersionTest, OnlyTheFirstThreeNumbersCount) {
  struct {
    const char *a, *b;
    bool differ;
  } cases[] = {{"4.65.2.1", "4.65.2.9", false}, {"4.65", "4.65.0.0", false}, {"4.66.0.0", "4.65.9.9", true},
               {"4.65.2.1", "4.65.3.1", true},  {"x.65", "0.65", false},    {"", "0.0.0.5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(TSelkarClientUpdater::VersionDifference(c.a, c.b), c.differ);
  }
}

TEST_F(CliUpdateTest, NamesBesideTheExecutable) {
  auto u = Updater();
  EXPECT_EQ(u->Exe(), FExe);
  EXPECT_EQ(u->Polku(), FFolder + "/");
  EXPECT_TRUE(u->NewExe().startsWith(FExe + "-update-"));
  EXPECT_EQ(u->OldExe(), FExe + "-old-" + u->NewExe().section('-', -1));
}

TEST_F(CliUpdateTest, SuccessfulUpdateSwapsAndNextStartCleansUp) {
  FSource->Files[uaClient] = "new program";
  auto u = Updater();
  EXPECT_EQ(u->Update(), usSuccess);
  EXPECT_EQ(ReadFileRaw(FExe), "new program");
  EXPECT_TRUE(QFileInfo(FExe).isExecutable());
  EXPECT_EQ(ReadFileRaw(u->OldExe()), "old program");
  EXPECT_EQ(Files(), QStringList({"selkarvakri", QFileInfo(u->OldExe()).fileName()}));
  EXPECT_EQ(FSource->Asked, QList<TUpdateApp>{uaClient});  // no Windows libraries, no absent companion
  TQuorFileWriter::SimpleWriteRaw(FExe + "-update-77", "leftover");
  Updater()->DeleteOldVersions();
  EXPECT_EQ(Files(), QStringList{"selkarvakri"});
}

TEST_F(CliUpdateTest, MissingObjectLeavesNothingBehind) {
  EXPECT_EQ(Updater()->Update(), usDownloadFailed);
  EXPECT_EQ(ReadFileRaw(FExe), "old program");
  EXPECT_EQ(Files(), QStringList{"selkarvakri"});
}

TEST_F(CliUpdateTest, CompanionIsUpdatedTooAndItsFailureIsSkipped) {
  TQuorFileWriter::SimpleWriteRaw(FFolder + "/libnokoutils.so", "old lib");
  FSource->Files[uaClient] = "new program";
  // The library of this version is missing: the program is updated anyway
  // and the library keeps its old copy.
  auto u = Updater();
  EXPECT_EQ(u->Update(), usSuccess);
  EXPECT_EQ(ReadFileRaw(FExe), "new program");
  EXPECT_EQ(ReadFileRaw(FFolder + "/libnokoutils.so"), "old lib");
  EXPECT_EQ(Files(), QStringList({"libnokoutils.so", "selkarvakri", QFileInfo(u->OldExe()).fileName()}));
  EXPECT_EQ(FSource->Asked, QList<TUpdateApp>({uaClient, uaLibUtilsLinux}));

  FSource->Files[uaLibUtilsLinux] = "new lib";
  EXPECT_EQ(Updater()->Update(), usSuccess);
  EXPECT_EQ(ReadFileRaw(FFolder + "/libnokoutils.so"), "new lib");
  Updater()->DeleteOldVersions();
  EXPECT_EQ(Files(), QStringList({"libnokoutils.so", "selkarvakri"}));
}

TEST_F(CliUpdateTest, ABrokenDownloadReplacesOnlyWhatCameWhole) {
  // The download breaks off: for the program the error passes out and
  // nothing changes; for the library after the program, the program stays
  // updated and the library keeps its old copy.
  class TBreakingSource : public IClientUpdateSource {
   public:
    explicit TBreakingSource(TUpdateApp breaks) : FBreaks(breaks) {}
    QByteArray FetchData(TUpdateApp App, const QString&) override {
      if (App == FBreaks) throw EInOutError(QStringLiteral("connection reset"));
      return App == uaClient ? "new program" : "new lib";
    }
    TUpdateApp FBreaks;
  };
  for (TUpdateApp breaks : {uaClient, uaLibUtilsLinux}) {
    SCOPED_TRACE(static_cast<int>(breaks));
    TQuorFileWriter::SimpleWriteRaw(FExe, "old program");
    TQuorFileWriter::SimpleWriteRaw(FFolder + "/libnokoutils.so", "old lib");
    TSelkarClientUpdater u("4.66.0.1", uaClient, false, FExe, std::make_shared<TBreakingSource>(breaks));
    if (breaks == uaClient) {
      EXPECT_THROW(u.Update(), EInOutError);
      EXPECT_EQ(ReadFileRaw(FExe), "old program");
    } else {
      EXPECT_EQ(u.Update(), usSuccess);
      EXPECT_EQ(ReadFileRaw(FExe), "new program");
      u.DeleteOldVersions();
    }
    EXPECT_EQ(ReadFileRaw(FFolder + "/libnokoutils.so"), "old lib");
    EXPECT_EQ(Files(), QStringList({"libnokoutils.so", "selkarvakri"}));
  }
}

TEST_F(CliUpdateTest, ReadOnlyFolderCannotUpdate) {
  auto u = Updater();
  EXPECT_TRUE(u->CanAndShouldUpdate("4.65.0.0"));
  EXPECT_FALSE(u->CanAndShouldUpdate("4.66.0.9"));
  EXPECT_EQ(Files(), QStringList{"selkarvakri"});  // the write test leaves nothing
  // A folder that cannot be written (here: one that is gone).
  TSelkarClientUpdater gone("4.66.0.1", uaClient, false, FFolder + "/gone/selkarvakri", FSource);
  EXPECT_FALSE(gone.CanAndShouldUpdate("4.65.0.0"));
  // A "folder" that is a plain file: no write, root or not.
  TQuorFileWriter::SimpleWriteRaw(FFolder + "/plain", "keep");
  TSelkarClientUpdater blocked("4.66.0.1", uaClient, false, FFolder + "/plain/selkarvakri", FSource);
  EXPECT_FALSE(blocked.CanAndShouldUpdate("4.65.0.0"));
  FSource->Files[uaClient] = "new program";
  EXPECT_EQ(blocked.Update(), usInstallFailed);
  EXPECT_EQ(ReadFileRaw(FFolder + "/plain"), "keep");
  FSource->Files.clear();
  // Root writes into read-only folders.
  if (geteuid() == 0) return;
  QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_FALSE(u->CanAndShouldUpdate("4.65.0.0"));
  FSource->Files[uaClient] = "new program";
  EXPECT_EQ(u->Update(), usInstallFailed);
  QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(ReadFileRaw(FExe), "old program");
}

TEST_F(CliUpdateTest, RestartPassesArgumentsAsAList) {
  struct Kaynnistaja : TOhjelmanKaynnistaja {
    int64_t Kaynnista(const QString& p, const QStringList& a) override {
      Program = p;
      Arguments = a;
      return 4242;
    }
    QString Program;
    QStringList Arguments;
  } kaynnistaja;
  {
    TOhjelmanKaynnistajaScope scope(kaynnistaja);
    EXPECT_EQ(StartProgram("/opt/with blank/selkarvakri", true), 4242);
  }
  const QString& program = kaynnistaja.Program;
  const QStringList& arguments = kaynnistaja.Arguments;
  EXPECT_EQ(program, "/opt/with blank/selkarvakri");
  QStringList own;
  for (int i = 1; i <= ParamCount(); ++i) own << ParamStr(i);
  EXPECT_EQ(arguments, own);
  // A program that does not exist cannot be started.
  EXPECT_EQ(StartProgram(FFolder + "/no such program", false), -1);
}

TEST_F(CliUpdateTest, BackgroundThreadReportsItsState) {
  FSource->Files[uaClient] = "new program";
  // The thread frees itself from the event loop; wait for that too, or it
  // and its updater would outlive the test.
  static std::atomic<bool> gone{false};
  struct Watched : TClientUpdaterThread {
    using TClientUpdaterThread::TClientUpdaterThread;
    ~Watched() override { gone = true; }
  };
  gone = false;
  std::atomic<int> state{-1};
  auto* thread = new Watched(Updater());
  thread->OnDone = [&](TUpdateState s) { state = s; };
  thread->Start();
  for (int i = 0; i < 500 && (state < 0 || !gone); ++i) { QCoreApplication::processEvents(); QThread::msleep(10); };
  EXPECT_EQ(state, usSuccess);
  EXPECT_TRUE(gone);
  EXPECT_EQ(ReadFileRaw(FExe), "new program");
}

TEST_F(CliUpdateTest, CloudSourceFetchesByVersionFromTheStore) {
  testsupport::TFakeObjectStore store(FFolder + "/store", "AKIAUPDATEUPDATEUPD1");
  store.Start();
  store.PutObject("staging-bucket", "/clients-by-version/4.66.0.1/selkarvakri", "cloud program");
  SetAWSEndpointOverride(store.BaseUrl());
  const TCloudUpdateCredentials saved = TCloudClientUpdateSource::Credentials(true);
  TCloudClientUpdateSource::SetCredentials(true, {"staging-bucket", "AKIAUPDATEUPDATEUPD1", "secret"});
  TSelkarClientUpdater u("4.66.0.1", uaClient, true, FExe);
  const TUpdateState state = u.Update();
  TCloudClientUpdateSource::SetCredentials(true, saved);
  SetAWSEndpointOverride(QString());
  EXPECT_EQ(state, usSuccess);
  EXPECT_EQ(ReadFileRaw(FExe), "cloud program");
  EXPECT_EQ(store.Requests().at(0).Host, "staging-bucket.s3.eu-west-1.amazonaws.com");
}

TEST_F(CliUpdateTest, CloudDownloadGoesToTheFileNotToMemory) {
  testsupport::TFakeObjectStore store(FFolder + "/store", "AKIAUPDATEUPDATEUPD1");
  store.Start();
  const QByteArray program(64 * 1024, 'p');
  store.PutObject("staging-bucket", "/clients-by-version/4.66.0.1/selkarvakri", program);
  SetAWSEndpointOverride(store.BaseUrl());
  const TCloudUpdateCredentials saved = TCloudClientUpdateSource::Credentials(true);
  TCloudClientUpdateSource::SetCredentials(true, {"staging-bucket", "AKIAUPDATEUPDATEUPD1", "secret"});
  // Replies held in memory may be far smaller than the program.
  THttpClient::SetDefaultMaxBodyBytes(4096);
  TSelkarClientUpdater u("4.66.0.1", uaClient, true, FExe);
  const TUpdateState state = u.Update();
  TSelkarClientUpdater missing("4.67.0.0", uaClient, true, FExe);
  const TUpdateState missingState = missing.Update();
  THttpClient::SetDefaultMaxBodyBytes(THttpClient::DefaultMaxBodyBytesValue);
  TCloudClientUpdateSource::SetCredentials(true, saved);
  SetAWSEndpointOverride(QString());
  EXPECT_EQ(state, usSuccess);
  EXPECT_EQ(ReadFileRaw(FExe), program);
  EXPECT_EQ(missingState, usDownloadFailed);
  EXPECT_EQ(ReadFileRaw(FExe), program);
  for (const QString& f : Files()) EXPECT_FALSE(f.contains("-update-")) << f.toStdString();
}

TEST_F(CliUpdateTest, StoreCredentialsComeFromTheSettings) {
  configtest::ScopedCurrentDir cd(FFolder + "/");
  const TCloudUpdateCredentials savedProduction = TCloudClientUpdateSource::Credentials(false);
  const TCloudUpdateCredentials savedStaging = TCloudClientUpdateSource::Credentials(true);
  testsupport::WriteFile(FFolder + "/vuderovu.ini",
                         "[Experimental]\nCloudUpdateAccessKey=AKIAPRODUCTIONKEY001\n"
                         "CloudUpdateSecretKey=prod-secret\nCloudUpdateStagingBucket=own-staging\n"
                         "CloudUpdateStagingAccessKey=AKIASTAGINGKEY000001\nCloudUpdateStagingSecretKey=stage-secret\n");
  TClientIni ini;
  EXPECT_TRUE(ini.Read());
  TCloudClientUpdateSource::ApplySettings(ini);
  const TCloudUpdateCredentials production = TCloudClientUpdateSource::Credentials(false);
  const TCloudUpdateCredentials staging = TCloudClientUpdateSource::Credentials(true);
  TCloudClientUpdateSource::SetCredentials(false, savedProduction);
  TCloudClientUpdateSource::SetCredentials(true, savedStaging);
  // A bucket not given keeps the built-in one.
  EXPECT_EQ(production.Bucket, TCloudClientUpdateSource::DefaultCredentials(false).Bucket);
  EXPECT_EQ(production.AccessKey, "AKIAPRODUCTIONKEY001");
  EXPECT_EQ(production.SecretKey, "prod-secret");
  EXPECT_EQ(staging.Bucket, "own-staging");
  EXPECT_EQ(staging.AccessKey, "AKIASTAGINGKEY000001");
  EXPECT_EQ(staging.SecretKey, "stage-secret");
}

}  // namespace
