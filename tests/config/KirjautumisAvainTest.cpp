#include "config/KirjautumisAvain.h"
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include "platform/Crypto.h"
#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeRegistryAvain.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

class TAvainTestTalk : public TClientTalkBase {
 public:
  using TClientTalkBase::TClientTalkBase;
  void HandleMessage(TObject*, const QByteArray&) override {}
};

class KirjautumisAvain : public ::testing::Test {
 protected:
  void SetUp() override {
    FPort = FServer.StartTcp();
    InstallFakeRegistryCommands(FServer);
    InstallFakeKeyRegistration(FServer, QStringLiteral("maija"));
    TFakeUser maija;
    maija.Login = QStringLiteral("maija");
    maija.Password = QStringLiteral("Salainen1");
    maija.Card = 101;
    FServer.State<TFakeRegistryState>().Users = {maija};
    ASSERT_TRUE(FDir.isValid());
  }

  std::unique_ptr<TAvainTestTalk> Connect() {
    auto t = std::make_unique<TAvainTestTalk>(&FKannat, ctWindowsClient);
    EXPECT_EQ(t->Connect(QStringLiteral("127.0.0.1"), FPort, pTCP), csOk);
    return t;
  }

  QByteArray RegisteredKey() {
    TFakeRegistryState& s = FServer.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    return s.FindUser(QStringLiteral("maija"))->PublicKeyPem;
  }

  static bool OwnerOnly(const QString& name) {
    const QFileDevice::Permissions p = QFile::permissions(name);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (p & others) == 0 && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner) &&
           !(p & QFileDevice::ExeOwner);
  }

  static QByteArray ReadAll(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  TFakeRegistryServer FServer;
  int FPort = 0;
  TClientKannat FKannat;
  QTemporaryDir FDir;
};

TEST_F(KirjautumisAvain, NewKeyLogsInWithAndWithoutPassphrase) {
  struct TCase {
    QByteArray Passphrase;
    const char* BeginLine;
  };
  for (const TCase& c : {TCase{"", "-----BEGIN RSA PRIVATE KEY-----"},
                         TCase{"kissa123", "-----BEGIN ENCRYPTED PRIVATE KEY-----"}}) {
    SCOPED_TRACE(c.BeginLine);
    auto talk = Connect();
    ASSERT_EQ(talk->Login(QStringLiteral("maija"), QStringLiteral("Salainen1"), 0).State, lsSuccess);
    TKirjautumisAvain avain;
    ASSERT_TRUE(avain.Generate());
    const QString file = FDir.filePath(QStringLiteral("privatekey.pem"));
    avain.SavePrivateKey(file, c.Passphrase);
    ASSERT_TRUE(avain.Register(*talk));
    EXPECT_FALSE(RegisteredKey().isEmpty());

    const QByteArray saved = ReadAll(file);
    EXPECT_TRUE(saved.startsWith(c.BeginLine));
    EXPECT_TRUE(OwnerOnly(file));
    if (c.Passphrase.isEmpty()) EXPECT_EQ(saved, avain.PrivatePem());
    else EXPECT_FALSE(saved.contains(avain.PrivatePem().mid(40, 40)));

    auto fresh = Connect();
    const QByteArray pass = c.Passphrase;
    const TLoginResult r = fresh->LoginWithRSA(QStringLiteral("maija"), 0, saved, [pass] { return pass; });
    EXPECT_EQ(r.State, lsSuccess);
    EXPECT_EQ(fresh->Oikeudet()->LoggedUser(), 101);
  }
}

TEST_F(KirjautumisAvain, PublicKeyTextHasCrLfLines) {
  TKirjautumisAvain avain;
  ASSERT_TRUE(avain.Generate());
  const QString text = avain.PublicKeyText();
  EXPECT_TRUE(text.startsWith(QStringLiteral("-----BEGIN RSA PUBLIC KEY-----\r\n")));
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(QLatin1Char('\n')));
  EXPECT_EQ(avain.PublicPem().count('\r'), 0);
}

TEST_F(KirjautumisAvain, OldWorldReadableFileIsReplacedOwnerOnly) {
  const QString file = FDir.filePath(QStringLiteral("vanha.pem"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("vanha sisalto joka on pidempi kuin mikaan");
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  }
  TKirjautumisAvain avain;
  ASSERT_TRUE(avain.Generate());
  avain.SavePrivateKey(file, {});
  EXPECT_EQ(ReadAll(file), avain.PrivatePem());
  EXPECT_TRUE(OwnerOnly(file));
}

TEST_F(KirjautumisAvain, UnwritablePlaceRaises) {
  TKirjautumisAvain avain;
  ASSERT_TRUE(avain.Generate());
  EXPECT_THROW(avain.SavePrivateKey(FDir.filePath(QStringLiteral("ei/ole/privatekey.pem")), {}), EStreamError);
}
