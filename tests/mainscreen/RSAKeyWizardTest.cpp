#include "mainscreen/RSAKeyWizard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryAvain.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

namespace {

class TRsaWizardTalk : public TClientTalkBase {
 public:
  explicit TRsaWizardTalk(TClientKannat* Kannat) : TClientTalkBase(Kannat, ctWindowsClient) {}
  ~TRsaWizardTalk() override { DisconnectClients(); }
  void HandleMessage(TObject*, const QByteArray&) override {}
};

const QByteArray KRsaWizardOldKey = "-----BEGIN RSA PUBLIC KEY-----\r\nvanha\r\n-----END RSA PUBLIC KEY-----\r\n";

class RSAKeyWizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FPort = FServer.StartTcp();
    InstallFakeRegistryCommands(FServer);
    TFakeCardStore::Install(FServer);
    InstallFakeKeyRegistration(FServer, QStringLiteral("maija"));
    TFakeUser maija;
    maija.Login = QStringLiteral("maija");
    maija.Password = QStringLiteral("Salainen1");
    maija.Card = 101;
    FServer.State<TFakeRegistryState>().Users = {maija};
    FTalk = Connect();
    ASSERT_EQ(FTalk->Login(QStringLiteral("maija"), QStringLiteral("Salainen1"), 0).State, lsSuccess);
  }
  void TearDown() override {
    FForm.reset();
    FTalk.reset();
  }

  std::unique_ptr<TRsaWizardTalk> Connect() {
    auto t = std::make_unique<TRsaWizardTalk>(&FKannat);
    EXPECT_EQ(t->Connect(QStringLiteral("127.0.0.1"), FPort, pTCP), csOk);
    return t;
  }
  void SetOldKey(const QByteArray& Key) {
    FServer.State<TFakeCardStore>().Put(QStringLiteral("Passwd"), 101, {{212, Key}});
  }
  QByteArray RegisteredKey() {
    TFakeRegistryState& s = FServer.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    return s.FindUser(QStringLiteral("maija"))->PublicKeyPem;
  }
  TRSAKeyForm& Open() {
    FForm = std::make_unique<TRSAKeyForm>(nullptr, FTalk.get(), 101);
    FForm->FormShow(nullptr);
    return *FForm;
  }
  QString KeyFile() const { return FDir.filePath(QStringLiteral("privatekey.pem")); }
  static QByteArray ReadAll(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir FDir;
  TFakeRegistryServer FServer;
  int FPort = 0;
  TClientKannat FKannat;
  std::unique_ptr<TRsaWizardTalk> FTalk;
  std::unique_ptr<TRSAKeyForm> FForm;
};

TEST_F(RSAKeyWizardTest, NewKeyIsSavedRegisteredShownAndLogsIn) {
  TInteractionScript script;
  TRSAKeyForm& f = Open();
  EXPECT_EQ(f.Caption(), QStringLiteral("Kirjautumisavainten hallinta"));
  EXPECT_TRUE(f.KeyMemo->Text().isEmpty());
  EXPECT_TRUE(f.BtnGenerate->Visible());
  // No registered key: no replacement question.
  script.ExpectSaveFile(QStringLiteral("Tallenna tiedostoksi"), KeyFile());
  script.ExpectInput(QStringLiteral("avaintiedoston salasana"), QStringLiteral("kissa123"));
  f.BtnGenerateClick(nullptr);
  EXPECT_TRUE(script.Done());

  const QString shown = f.KeyMemo->Text();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("-----BEGIN RSA PUBLIC KEY-----\r\n")));
  EXPECT_EQ(shown.count(QStringLiteral("\r\n")), shown.count(QLatin1Char('\n')));
  EXPECT_FALSE(RegisteredKey().isEmpty());
  const QByteArray saved = ReadAll(KeyFile());
  EXPECT_TRUE(saved.startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
  EXPECT_FALSE(QFile::exists(KeyFile() + QStringLiteral(".new")));

  auto fresh = Connect();
  const TLoginResult r =
      fresh->LoginWithRSA(QStringLiteral("maija"), 0, saved, [] { return QByteArray("kissa123"); });
  EXPECT_EQ(r.State, lsSuccess);
}

TEST_F(RSAKeyWizardTest, CancelledStepsLeaveAccountAndFileAsTheyWere) {
  SetOldKey(KRsaWizardOldKey);
  {
    QFile old(KeyFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("vanha avain");
  }
  struct TCase {
    const char* Name;
    std::function<void(TInteractionScript&)> Script;
  };
  const TCase cases[] = {
      {"replacement refused",
       [](TInteractionScript& s) { s.ExpectMessage(QStringLiteral("Korvataanko vanhat tiedot?"), IDCANCEL); }},
      {"save cancelled",
       [](TInteractionScript& s) {
         s.ExpectMessage(QStringLiteral("Korvataanko vanhat tiedot?"), IDOK);
         s.ExpectSaveFile(QStringLiteral("Tallenna tiedostoksi"), QString());
       }},
      {"passphrase cancelled",
       [this](TInteractionScript& s) {
         s.ExpectMessage(QStringLiteral("Korvataanko vanhat tiedot?"), IDOK);
         s.ExpectSaveFile(QStringLiteral("Tallenna tiedostoksi"), KeyFile());
         s.ExpectInput(QStringLiteral("avaintiedoston salasana"), QString(), false);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TInteractionScript script;
    TRSAKeyForm& f = Open();
    EXPECT_EQ(f.KeyMemo->Text().toLatin1(), KRsaWizardOldKey);
    c.Script(script);
    f.BtnGenerateClick(nullptr);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(RegisteredKey().isEmpty());
    EXPECT_EQ(f.KeyMemo->Text().toLatin1(), KRsaWizardOldKey);
    EXPECT_EQ(ReadAll(KeyFile()), QByteArray("vanha avain"));
  }
}

TEST_F(RSAKeyWizardTest, RefusedRegistrationKeepsTheOldKeyFile) {
  // The server takes keys of another user only: this one is refused.
  InstallFakeKeyRegistration(FServer, QStringLiteral("joku"));
  {
    QFile old(KeyFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("vanha avain");
  }
  TInteractionScript script;
  TRSAKeyForm& f = Open();
  script.ExpectSaveFile(QStringLiteral("Tallenna tiedostoksi"), KeyFile());
  script.ExpectInput(QStringLiteral("avaintiedoston salasana"), QString());
  f.BtnGenerateClick(nullptr);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(f.KeyMemo->Text().isEmpty());
  EXPECT_EQ(ReadAll(KeyFile()), QByteArray("vanha avain"));
  EXPECT_FALSE(QFile::exists(KeyFile() + QStringLiteral(".new")));
}

// The server took the new public key but the key file cannot take the
// private one: the private key stays in the file it was saved to, the only
// copy there is, and the error names both files.
TEST_F(RSAKeyWizardTest, AKeyFileThatCannotBeReplacedKeepsTheNewPrivateKey) {
  // A folder of the chosen name cannot be replaced by a file.
  ASSERT_TRUE(QDir().mkpath(KeyFile() + QStringLiteral("/sisalla")));
  TInteractionScript script;
  TRSAKeyForm& f = Open();
  script.ExpectSaveFile(QStringLiteral("Tallenna tiedostoksi"), KeyFile());
  script.ExpectInput(QStringLiteral("avaintiedoston salasana"), QStringLiteral("kissa123"));
  const QString uusi = KeyFile() + QStringLiteral(".new");
  try {
    f.BtnGenerateClick(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& e) {
    EXPECT_TRUE(e.Message().contains(uusi)) << e.Message().toStdString();
  }
  EXPECT_TRUE(script.Done());
  EXPECT_FALSE(RegisteredKey().isEmpty());
  EXPECT_TRUE(f.KeyMemo->Text().startsWith(QStringLiteral("-----BEGIN RSA PUBLIC KEY-----"))) << "the new key shows";
  const QByteArray saved = ReadAll(uusi);
  ASSERT_TRUE(saved.startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
  auto fresh = Connect();
  EXPECT_EQ(fresh->LoginWithRSA(QStringLiteral("maija"), 0, saved, [] { return QByteArray("kissa123"); }).State,
            lsSuccess);
}

}  // namespace
