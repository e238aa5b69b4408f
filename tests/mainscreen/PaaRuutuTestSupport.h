// A logged-in main screen against the fake registry server with the demo
// data, shared by the launcher, message bar, timer and sign-in tests.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "Utils/Locale.h"
#include "controls/enhctrls.h"
#include "mainscreen/PaaRuudunPalvelut.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "config/ConfigTestSupport.h"
#include "platform/Forms.h"
#include "platform/HttpClient.h"
#include "platform/Interaction.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/libnokoutils.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriServer.h"
#include "support/Restore.h"
#include "support/TestCertificates.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriIkkunatCtrl.h"

namespace paaruututest {

class TTestPaaruutu : public TIsoPaaruutu {
 public:
  explicit TTestPaaruutu(bool* Gone, std::shared_ptr<TClientSettings> Settings = nullptr)
      : TIsoPaaruutu(nullptr, std::move(Settings)), FGone(Gone) {}
  ~TTestPaaruutu() override { *FGone = true; }

 private:
  bool* FGone;
};

inline QStringList Texts(TNumListBox* List) {
  QStringList t;
  for (int i = 0; i < List->Items()->Count(); ++i) t << List->Items()->Strings(i);
  return t;
}

inline QList<int32_t> Numbers(TNumListBox* List) {
  QList<int32_t> n;
  for (int i = 0; i < List->Items()->Count(); ++i) n << List->GetNum(i);
  return n;
}

class PaaRuutuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    PublishLocaleTables();
    FFolder = testsupport::NewTempFolder(QStringLiteral("paaruutu2"));
    FDemo = InstallFakeDemoData(FServer);
    FPort = FServer.StartTcp();
    FCd = std::make_unique<configtest::ScopedCurrentDir>(FFolder);
    // The program's services, answering through the main screen once made.
    FPalvelut = std::make_unique<TPalvelujenAsennus>();
  }

  void TearDown() override {
    if (FForm && !FGone) delete FForm;
    // A window the main screen left open (its closing by the server ends no
    // run here) must not reach the freed screen through the services.
    FPalvelut->SetPaaRuutu(nullptr);
    Application.Reset();
    FPalvelut.reset();
    SetGlobalLocale(nullptr);
    ResetYhteysKatkesi();
    FCd.reset();
    UpdateServerFacts([](TServerFacts& f) { f = TServerFacts(); });
  }

  TFakeRegistryState& State() { return FServer.State<TFakeRegistryState>(); }

  void WriteIni(const QString& Extra = QString()) {
    testsupport::WriteFile(FFolder + QStringLiteral("vuderovu.ini"),
                           QStringLiteral("[Socket]\nHost=127.0.0.1\nPort=%1\n[Settings]\nCheckForUpdates=0\n%2")
                               .arg(FPort)
                               .arg(Extra)
                               .toUtf8());
  }

  TIsoPaaruutu& Open() {
    FForm = new TTestPaaruutu(&FGone);
    FPalvelut->SetPaaRuutu(FForm);
    FForm->OnAvaaVakriDialogi = FVakriDialogit;
    FForm->DoCreate();
    FForm->Show();
    return *FForm;
  }

  // Logs the user in; the form is in the registry mode afterwards.
  TIsoPaaruutu& LoginAs(const QString& User, const QString& Password) {
    WriteIni();
    TIsoPaaruutu& f = Open();
    f.LoginName->SetText(User);
    f.Passwd->SetText(Password);
    f.Login->Click();
    EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
    return f;
  }

  TFakeRegistryServer FServer;
  TFakeDemoInfo FDemo;
  int FPort = 0;
  QString FFolder;
  std::unique_ptr<TPalvelujenAsennus> FPalvelut;
  // Stands in for the launcher's timetabling dialogs of the next main screen.
  std::function<bool(const TVakriIkkunaPyynto& Pyynto, int& Tulos)> FVakriDialogit;
  TIsoPaaruutu* FForm = nullptr;
  bool FGone = false;
  std::unique_ptr<configtest::ScopedCurrentDir> FCd;
};


// The main screen with the fake timetabling server beside the registry
// one: the demo user may log in to both; the derived fixtures add files.
class VakriPaaRuutuFixture : public PaaRuutuFixture {
 protected:
  void SetUp() override {
    PaaRuutuFixture::SetUp();
    TLibNokoUtils::ResetForTesting();
    THttpClient::SetExtraTrustedCertificates(testsupport::TestCertificates().CaCertPem);
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    AntaOikeudet(QByteArray("\x01\x02\x07", 3));
    FVakri.AddUser(FDemo.User, QString());
    // The server answers with the client's own version.
    FVakri.SetVersionText(TClientSettings().VakriVersionText.toLatin1());
  }

  void TearDown() override {
    if (FForm && !FGone) delete FForm;
    FForm = nullptr;
    FGone = true;
    SetVakriUser(nullptr);
    FVakri.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
    THttpClient::SetExtraTrustedCertificates(QByteArray());
    PaaRuutuFixture::TearDown();
  }

  // The timetabling rights of the demo user's group.
  void AntaOikeudet(const QByteArray& Oikeudet) {
    const QByteArray luku("\x01\x02\x03", 3);
    FServer.State<TFakeCardStore>().Put(
        QStringLiteral("groups"), 1,
        {{2, "Opettajat"}, {1000, FakeDemoRights({{"opphenk", luku}, {"vakrioikeudet", Oikeudet}})}});
  }

  // Clicks the launcher line of that number (and text, when given).
  static bool Klikkaa(TIsoPaaruutu& f, int32_t Nro, const QString& Teksti = QString()) {
    for (int i = 0; i < f.VakriLista->Items()->Count(); ++i) {
      if (f.VakriLista->GetNum(i) != Nro) continue;
      if (!Teksti.isEmpty() && f.VakriLista->Items()->Strings(i) != Teksti) continue;
      f.VakriLista->SetItemIndex(i);
      f.VakriLista->Click();
      return true;
    }
    return false;
  }

  TFakeVakriServer FVakri;
  int FOldTimeout = 0;
  QString FOldVersion;
  // Logging in and opening a school set these for the whole program.
  testsupport::TRestoreBy<int32_t> FWeekStart{KouluWeekStartDay, SetKouluWeekStartDay};
  testsupport::TRestoreBy<bool> FKoeviikot{NaytaKoeviikot, SetNaytaKoeviikot};
};

}  // namespace paaruututest
