// The main screen against the fake registry server: the login paths, the
// connection failures, the update offer, closing, the local conversation,
// the self-update run and the translation tables.
#include <QElapsedTimer>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QDir>
#include <QTimer>
#include <QTest>
#include <QAbstractItemView>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "mainscreen/SelkarVakriMain.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "registry/national/RuvoSiirto.h"
#include "registry/register/RekRuutu.h"
#include "registry/search/HakuriviParser.h"
#include "config/AWSConnection.h"
#include "config/ConfigTestSupport.h"
#include "config/SelkarHub.h"
#include "config/ClientIni.h"
#include "config/cliupdate.h"
#include "platform/Crypto.h"
#include "platform/DdeMan.h"
#include "platform/Format.h"
#include "platform/HttpClient.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/VuDerovuSock.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/RealInput.h"
#include "config/LocaleSock.h"
#include "support/FakeHub.h"
#include "support/FakeObjectStore.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/TestCertificates.h"
#include "support/TestSupport.h"
#include "print/errorlog.h"

namespace {

using paaruututest::Texts;
using testsupport::PumpUntil;

// The process's threads by name, without Qt's idle pool workers (they
// come and go with Qt's own work).
QStringList ThreadNames() {
  QStringList names;
  for (const QString& t : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString name =
        QString::fromLatin1(testsupport::ReadAll(QStringLiteral("/proc/self/task/%1/comm").arg(t)).trimmed());
    if (name != QStringLiteral("Thread (pooled)")) names << name;
  }
  return names;
}

int ThreadCount() { return static_cast<int>(ThreadNames().size()); }

// Knows when the form has been freed (closing frees it later).
class TTestPaaruutu : public TIsoPaaruutu {
 public:
  explicit TTestPaaruutu(bool* Gone, std::shared_ptr<TClientSettings> Settings = nullptr)
      : TIsoPaaruutu(nullptr, std::move(Settings)), FGone(Gone) {}
  ~TTestPaaruutu() override { *FGone = true; }

 private:
  bool* FGone;
};

class MainScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PublishLocaleTables();
    FFolder = testsupport::NewTempFolder(QStringLiteral("paaruutu"));
    FDemo = InstallFakeDemoData(FServer);
    FPort = FServer.StartTcp();
    // A session of an earlier test in the same process may have left its
    // server's facts (the owner in the caption).
    UpdateServerFacts([](TServerFacts& f) { f = TServerFacts(); });
    FOldTrust = THttpClient::ExtraTrustedCertificates();
    THttpClient::SetExtraTrustedCertificates(testsupport::TestCertificates().CaCertPem);
  }

  void TearDown() override {
    if (!FGone) delete FForm;
    Application.Reset();
    SetGlobalLocale(nullptr);
    ResetYhteysKatkesi();
    TIsoPaaruutu::SetUpdaterTarget(QString());
    THttpClient::SetExtraTrustedCertificates(FOldTrust);
    UpdateServerFacts([](TServerFacts& f) { f = TServerFacts(); });
  }

  TFakeRegistryState& State() { return FServer.State<TFakeRegistryState>(); }

  void WriteIni(const QString& Extra = QString(), int Port = 0) {
    testsupport::WriteFile(FFolder + QStringLiteral("vuderovu.ini"),
                           QStringLiteral("[Socket]\nHost=127.0.0.1\nPort=%1\n[Settings]\nCheckForUpdates=0\n%2")
                               .arg(Port ? Port : FPort)
                               .arg(Extra)
                               .toUtf8());
  }

  // The settings as the main routine builds them from the ini file, of a
  // client of version 4.65.2.1.
  static std::shared_ptr<TClientSettings> Settings() {
    TClientIni ini;
    ini.Read();
    auto s = std::make_shared<TClientSettings>(ClientSettingsFromIni(ini));
    s->ClientVersionText = QStringLiteral("4.65.2.1");
    return s;
  }

  // The form as the main routine leaves it: created and shown.
  TIsoPaaruutu& Open() {
    FForm = new TTestPaaruutu(&FGone, Settings());
    FForm->DoCreate();
    FForm->Show();
    return *FForm;
  }

  void Type(const QString& User, const QString& Password) {
    FForm->LoginName->SetText(User);
    FForm->Passwd->SetText(Password);
  }

  void CloseAndWait() {
    FForm->Close();
    ASSERT_TRUE(PumpUntil([this] { return FGone; }, 10000));
  }

  // The school field's one row, where a person types and clicks.
  QComboBox* KouluRivi() { return qobject_cast<QComboBox*>(FForm->FKouluLista->Combo(0)->Widget()); }

  // A click on the school field's arrow; the lines of the list it opens.
  QStringList AvaaKoulut() {
    QComboBox* q = KouluRivi();
    QStyleOptionComboBox o;
    o.initFrom(q);
    o.editable = q->isEditable();
    o.subControls = QStyle::SC_All;
    realinput::Click(q, q->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, q).center());
    Application->ProcessMessages();
    QStringList l;
    if (q->view() && q->view()->isVisible())
      for (int i = 0; i < q->count(); ++i) l << q->itemText(i);
    return l;
  }

  // A click on a line of the open list; true when it closed on that line.
  bool KlikkaaKoulua(const QString& Nimi) {
    QComboBox* q = KouluRivi();
    QAbstractItemView* lista = q->view();
    const int rivi = q->findText(Nimi);
    if (rivi < 0 || !lista || !lista->isVisible()) return false;
    const QRect r = lista->visualRect(q->model()->index(rivi, q->modelColumn()));
    // The list takes no release just after it opened (the opening click's).
    for (int kerta = 0; kerta < 10 && lista->isVisible(); ++kerta) {
      QTest::qWait(QApplication::doubleClickInterval() / 2 + 20);
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
      Application->ProcessMessages();
    }
    return !lista->isVisible() && q->currentIndex() == rivi;
  }

  // A click into the school field and the text typed there key by key.
  void KirjoitaKouluun(const QString& Teksti) {
    QComboBox* q = KouluRivi();
    realinput::Click(q, QPoint(8, q->height() / 2));
    Application->ProcessMessages();
    QTest::keyClicks(QApplication::focusWidget(), Teksti);
    Application->ProcessMessages();
  }

  // The server's further schools (number, name), and the school the
  // login's user belongs to.
  void Koulut(std::initializer_list<std::pair<int32_t, const char*>> Muut, int32_t Kayttajan) {
    TFakeCardStore& store = FServer.State<TFakeCardStore>();
    for (const auto& [nro, nimi] : Muut) store.Put(QStringLiteral("koulut"), nro, {{2, nimi}});
    std::lock_guard<std::mutex> hold(State().Mutex);
    State().Users[0].School = Kayttajan;
  }

  // The school number the login sent.
  int32_t LahetettyKoulu() {
    const auto logins = FServer.RequestsFor("LOGN");
    if (logins.size() != 1) return -1;
    fakeserver::TFakeReader in{logins[0].Payload};
    in.Len16();
    in.Len16();
    return in.Int();
  }

  TFakeRegistryServer FServer;
  TFakeDemoInfo FDemo;
  int FPort = 0;
  QString FFolder;
  QByteArray FOldTrust;
  TIsoPaaruutu* FForm = nullptr;
  bool FGone = false;
};

TEST_F(MainScreenTest, OpensInTheLoginModeWithTheIniValues) {
  WriteIni(QStringLiteral("[Login]\nUsername=demo\n"));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  EXPECT_EQ(f.PaaruutuMode(), prLoginSelkar);
  EXPECT_TRUE(f.SelkarLoginPanel->Visible());
  EXPECT_FALSE(f.SelkarToiminnotPanel->Visible());
  EXPECT_EQ(f.SrvIp->Text(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(f.SrvPort->Text(), QString::number(FPort));
  EXPECT_EQ(f.LoginName->Text(), QStringLiteral("demo"));
  EXPECT_EQ(f.VersioLabel->Caption(), QStringLiteral("Selkar kirjautuminen"));
  // Shown: the caption names the version and the folder, also in the title.
  EXPECT_TRUE(f.Caption().startsWith(QStringLiteral("Selkar 4.65.2 Vakri /  ["))) << f.Caption().toStdString();
  EXPECT_EQ(f.Widget()->window()->windowTitle(), f.Caption());
  EXPECT_EQ(f.ClientWidth(), 400);
  EXPECT_EQ(f.Login->Caption(), QStringLiteral("Kirjaudu Selkariin"));
  // The name is there, so the password field waits for the user.
  EXPECT_EQ(f.ActiveControl(), f.Passwd);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// After the login the form moves to the top-left corner of the work area of
// the monitor it stands on; a run with two screens shows it.
TEST_F(MainScreenTest, LoginMovesTheFormToTheCornerOfItsOwnMonitor) {
  if (qEnvironmentVariableIsEmpty("SELKAR_TEST_TWO_SCREENS")) {
    const QString conf = testsupport::NewTempFolder(QStringLiteral("naytot")) + QStringLiteral("naytot.json");
    testsupport::WriteFile(conf, R"({"windowFrameMargins": true, "screens": [)"
                                 R"({"name": "A", "x": 0, "y": 0, "width": 1280, "height": 1000, "logicalDpi": 96,)"
                                 R"( "logicalBaseDpi": 96, "dpr": 1.0},)"
                                 R"({"name": "B", "x": 1280, "y": 0, "width": 1280, "height": 1000, "logicalDpi": 96,)"
                                 R"( "logicalBaseDpi": 96, "dpr": 1.0}]})");
    QString out;
    EXPECT_EQ(testsupport::RunThisTestInAChild({QStringLiteral("SELKAR_TEST_TWO_SCREENS=1"),
                                                QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=") + conf},
                                               &out),
              0)
        << out.toStdString();
    return;
  }
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TIsoPaaruutu& f = Open();
  f.SetLeft(1280 + 200);
  f.SetTop(150);
  ASSERT_EQ(Screen->MonitorFromWindow(&f).MonitorNum, 1);
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  ASSERT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_EQ(f.Left(), 1280);
  EXPECT_EQ(f.Top(), 0);
}

// The program's number and date formats are fixed when the main screen is
// made, whatever the machine's locale gave.
TEST_F(MainScreenTest, CreationFixesTheProgramsNumberAndDateFormats) {
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TFormatSettingsGuard guard;
  TFormatSettings& fs = FormatSettings();
  fs.TimeSeparator = u'.';
  fs.DateSeparator = u'/';
  fs.DecimalSeparator = u'.';
  fs.ThousandSeparator = u',';
  fs.ShortDateFormat = QStringLiteral("m/d/yyyy");
  TInteractionScript script;
  Open();
  EXPECT_EQ(fs.TimeSeparator, u':');
  EXPECT_EQ(fs.DateSeparator, u'.');
  EXPECT_EQ(fs.DecimalSeparator, u',');
  EXPECT_EQ(fs.ThousandSeparator, u' ');
  EXPECT_EQ(fs.ShortDateFormat, QStringLiteral("dd.mm.yyyy"));
  EXPECT_EQ(FloatToDecimalText(1234.5, 2), QStringLiteral("1234,50"));
  EXPECT_EQ(StrToFloatDefAny(QStringLiteral("1.5"), 0), 1.5);
}

// The font settings of the ini file become the font every dialog takes when
// it is set up; the end of the run releases the name again.
TEST_F(MainScreenTest, IniFontBecomesTheDialogsDefaultFontUntilTheRunEnds) {
  struct TPalauta {
    ~TPalauta() { SetDefaultFont(QString(), 0); }
  } palauta;
  WriteIni(QStringLiteral("[Login]\nUsername=demo\n[Settings]\nFont=Tahoma\nFontSize=11\n"));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  Open();
  EXPECT_EQ(DefaultFontName(), QStringLiteral("Tahoma"));
  EXPECT_EQ(DefaultFontSize(), 11);
  TForm dialogi(nullptr);
  dialogi.Font()->SetName(QStringLiteral("Arial"));
  dialogi.Font()->SetSize(8);
  ApplyDefaultFont(&dialogi);
  EXPECT_EQ(dialogi.Font()->Name(), QStringLiteral("Tahoma"));
  EXPECT_EQ(dialogi.Font()->Size(), 11);
  delete FForm;
  FForm = nullptr;
  QTimer::singleShot(0, [] {
    if (Application->MainForm()) Application->MainForm()->Close();
  });
  EXPECT_EQ(RunUserInterface(Settings()), 0);
  EXPECT_EQ(DefaultFontName(), QString());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The main routine reads the ini file once and hands it over with the
// settings: the main screen takes what was read then (the user name here,
// though the file has changed since) and reads the file itself only when it
// is given none.
TEST_F(MainScreenTest, TakesTheIniFileAsTheMainRoutineReadIt) {
  WriteIni(QStringLiteral("[Login]\nUsername=ensin\n"));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  auto ini = std::make_shared<TClientIni>();
  ini->Read();
  WriteIni(QStringLiteral("[Login]\nUsername=sitten\n"));
  for (const bool annettu : {true, false}) {
    SCOPED_TRACE(annettu);
    auto* f = new TIsoPaaruutu(nullptr, Settings(), annettu ? ini : nullptr);
    f->DoCreate();
    EXPECT_EQ(f->LoginName->Text(), annettu ? QStringLiteral("ensin") : QStringLiteral("sitten"));
    delete f;
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, PasswordLoginSetsUpTheSessionAndClosingLogsOut) {
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_EQ(f.PaaruutuMode(), prOnlySelkar);
  ASSERT_NE(SelkarTalk(), nullptr);
  EXPECT_TRUE(f.SelkarToiminnotPanel->Visible());
  EXPECT_FALSE(f.SelkarLoginPanel->Visible());
  EXPECT_EQ(f.LoggedUserNameLabel->Caption(), FDemo.UserName);
  EXPECT_EQ(f.VersioLabel->Caption(), QStringLiteral("multiSelkar 4.65.2"));
  EXPECT_TRUE(f.Caption().startsWith(QStringLiteral("multiSelkar 4.65.2 Vakri / Demokaupunki [")));
  // The group's rights open the teaching registers, each in its own group
  // of the launcher.
  EXPECT_EQ(Texts(f.RekLista), (QStringList{QStringLiteral("Opiskelijat"), QStringLiteral("Opettajat"),
                                            QStringLiteral("Arviointi")}));
  EXPECT_EQ(Texts(f.ApuRekLista), (QStringList{QStringLiteral("Kurssit"), QStringLiteral("Luokat")}));
  EXPECT_NE(dynamic_cast<THakuriviParser*>(SelkarTalk()->HakuriviParser()), nullptr);
  const auto logins = FServer.RequestsFor("LOGN");
  ASSERT_EQ(logins.size(), 1u);

  CloseAndWait();
  EXPECT_EQ(FServer.RequestsFor("QUIT").size(), 1u);
  EXPECT_EQ(SelkarTalk(), nullptr);
  EXPECT_EQ(ClientKannat(), nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Closing waits a moment for the requests under way and lets window
// messages through meanwhile: a close asked again then (the close box once
// more) is the same close, which ends once, with one log-out, and does not
// free the window under the first.
TEST_F(MainScreenTest, ACloseAskedAgainDuringTheClosingWaitIsTheSameClose) {
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  ASSERT_NE(SelkarTalk(), nullptr);
  bool toinen = false, pysyi = false;
  QTimer ajastin;
  ajastin.setSingleShot(true);
  QObject::connect(&ajastin, &QTimer::timeout, [&] {
    if (FGone) return;
    toinen = true;
    // As the window manager closes a window.
    QCloseEvent e;
    QApplication::sendEvent(FForm->Widget(), &e);
    Application->ProcessMessages();
    Application->ProcessMessages();
    pysyi = !FGone;
  });
  ajastin.start(100);
  CloseAndWait();
  EXPECT_TRUE(toinen) << "the second close came during the wait";
  EXPECT_TRUE(pysyi) << "the window stayed under its first close";
  EXPECT_EQ(FServer.RequestsFor("QUIT").size(), 1u);
  EXPECT_EQ(SelkarTalk(), nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, UserInterfaceRunEndsWithExitCodeZeroWhenClosed) {
  WriteIni(QStringLiteral("[Login]\nUsername=demo\n"));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  bool loggedIn = false;
  const int threadsBefore = ThreadCount();
  QTimer::singleShot(0, [&] {
    auto* f = dynamic_cast<TIsoPaaruutu*>(Application->MainForm());
    ASSERT_NE(f, nullptr);
    f->Passwd->SetText(FDemo.Password);
    f->Login->Click();
    loggedIn = f->PaaruutuMode() == prOnlySelkar && SelkarTalk() != nullptr;
    f->Close();
  });
  EXPECT_EQ(RunUserInterface(Settings()), 0);
  // The run's services (the print preview as the message list among them)
  // ended with it: the tests after this one show lists as before.
  EXPECT_TRUE(loggedIn);
  // The session's reader and message threads have ended (the fake server's
  // own connection thread may take a moment to notice).
  EXPECT_TRUE(PumpUntil([&] { return ThreadCount() <= threadsBefore; }, 10000))
      << ThreadNames().join(QLatin1Char(',')).toStdString() << ", " << threadsBefore << " before";
  EXPECT_EQ(FServer.RequestsFor("QUIT").size(), 1u);
  EXPECT_EQ(SelkarTalk(), nullptr);
  EXPECT_EQ(ClientKannat(), nullptr);
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, ExpiredOrOrderedPasswordMustBeChangedOrTheProgramEnds) {
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  const struct {
    const char* Nimi;
    std::map<int32_t, QByteArray> Kentat;
    bool Pakko;
  } cases[] = {
      {"expires tomorrow", {{4604, DateToPvmRaw(Date() + 1)}}, false},
      {"order cleared", {{130, "0"}}, false},
      {"expired yesterday", {{4604, DateToPvmRaw(Date() - 1)}}, true},
      {"expires today", {{4604, TodayPvmRaw()}}, true},
      {"ordered", {{130, "1"}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    std::map<int32_t, QByteArray> kortti{{7, FDemo.UserName.toLatin1()},
                                         {10, QByteArray("\x01", 1)},
                                         {12, fakeserver::Int32Le(5)}};
    for (const auto& [k, v] : c.Kentat) kortti[k] = v;
    FServer.State<TFakeCardStore>().Put(QStringLiteral("Passwd"), 1, kortti);
    TInteractionScript script;
    // Refused: the program ends.
    if (c.Pakko)
      script.ExpectModal(QStringLiteral("SalasanaForm"), mrCancel)
          .ExpectMessage(QStringLiteral("Haluatko sulkea ohjelman?"), IDYES);
    FGone = false;
    TIsoPaaruutu& f = Open();
    Type(FDemo.User, FDemo.Password);
    f.Login->Click();
    EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(Application->Terminated(), c.Pakko);
    delete FForm;
    FForm = nullptr;
  }
}

TEST_F(MainScreenTest, TestDatabaseIsMarkedInTheBanner) {
  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    State().Helo.TestiKanta = true;
  }
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  EXPECT_FALSE(f.TestLabel->Visible());
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  ASSERT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_EQ(f.KouluLabel->Caption(), QStringLiteral("TESTIKANTA / Demokaupunki"));
  EXPECT_TRUE(f.TestLabel->Visible());
  EXPECT_EQ(f.TestLabel->Left(), f.KouluLabel->Left() + f.KouluLabel->Width() + 8);
  EXPECT_TRUE(Application->Title().endsWith(QStringLiteral(", TESTIKANTA / Demokaupunki")));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, RefusedPasswordsCountAndTheThirdEndsTheProgram) {
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    Type(FDemo.User, QStringLiteral("väärä"));
    f.Login->Click();
    EXPECT_EQ(f.LoginCount(), attempt);
    EXPECT_EQ(f.PaaruutuMode(), prLoginSelkar);
    EXPECT_EQ(SelkarTalk(), nullptr);
    EXPECT_TRUE(f.LoginName->Text().isEmpty());
    EXPECT_TRUE(f.Passwd->Text().isEmpty());
    EXPECT_EQ(Application->Terminated(), attempt == 3);
  }
  EXPECT_EQ(script.Beeps().size(), 3u);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// A login without a teacher or person number is told that personal data
// stays hidden, also when its user card is 0.
TEST_F(MainScreenTest, ALoginWithoutAPersonIsToldEvenOnCardZero) {
  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    TFakeUser u;
    u.Login = QStringLiteral("nollakortti");
    u.Password = QStringLiteral("nolla1234");
    u.Card = 0;
    State().Users.push_back(u);
  }
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Tätä käyttäjätunnusta ei ole kytketty henkilöön."), IDOK);
  TIsoPaaruutu& f = Open();
  Type(QStringLiteral("nollakortti"), QStringLiteral("nolla1234"));
  f.Login->Click();
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, OneTimeCodeIsAskedAndChecked) {
  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    State().Users[0].MFA = true;
    State().Users[0].OneTimeCode = QStringLiteral("654321");
  }
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  // The program's one-line question asks the code, with its explanation.
  for (const QString& koodi : {QStringLiteral("000000"), QStringLiteral("654321")})
    script.ExpectModal(QStringLiteral("Anna koodi"), [koodi](TCustomForm& q) {
      auto& k = dynamic_cast<TKysyNimi&>(q);
      EXPECT_TRUE(k.Kysymys().contains(QStringLiteral("Authenticator"))) << k.Kysymys().toStdString();
      k.Rivi->SetText(koodi);
      k.Ok->Click();
      return k.ModalResult();
    });
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_EQ(f.PaaruutuMode(), prLoginSelkar);
  EXPECT_EQ(f.LoginCount(), 1);
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, LoginCodeOf44CharactersFillsBothFields) {
  const QString user = QStringLiteral("koodikayttaj");            // 12
  const QString pass = QStringLiteral("0123456789abcdef0123456789abcdef");  // 32
  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    TFakeUser u = State().Users[0];
    u.Login = user;
    u.Password = pass;
    State().Users.push_back(u);
  }
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  // Pasted into the name with an empty password, Enter logs in at once.
  Type(user + pass, QString());
  QChar enter(13);
  f.LoginName->OnKeyPress(f.LoginName, enter);
  EXPECT_EQ(enter, QChar());
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Enter typed in the name field moves on to the password; typed in the
// password field it logs in.
TEST_F(MainScreenTest, EnterInTheNameFieldMovesToThePasswordByTheKeyboard) {
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  f.LoginName->SetFocus();
  Application->ProcessMessages();
  QTest::keyClicks(f.LoginName->Widget(), FDemo.User);
  realinput::Key(f.LoginName->Widget(), Qt::Key_Return);
  Application->ProcessMessages();
  EXPECT_TRUE(FServer.RequestsFor("LOGN").empty()) << "no login without the password";
  EXPECT_EQ(f.PaaruutuMode(), prLoginSelkar);
  ASSERT_EQ(f.ActiveControl(), f.Passwd);
  QTest::keyClicks(f.Passwd->Widget(), FDemo.Password);
  realinput::Key(f.Passwd->Widget(), Qt::Key_Return);
  Application->ProcessMessages();
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, KeyFileReplacesThePasswordAndEnterLogsIn) {
  const TCryptoKey key = TCryptoKey::GenerateRsa(2048);
  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    State().Users[0].PublicKeyPem = key.PublicPem(TPublicPemForm::SubjectPublicKeyInfo);
  }
  testsupport::WriteFile(FFolder + QStringLiteral("demo.pem"), key.PrivatePem());
  WriteIni(QStringLiteral("[Login]\nUsername=demo\nKeyFile=%1demo.pem\n").arg(FFolder));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  EXPECT_FALSE(f.Passwd->Visible());
  EXPECT_FALSE(f.PasswdCaption->Visible());
  QChar enter(13);
  f.LoginName->OnKeyPress(f.LoginName, enter);
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_TRUE(FServer.RequestsFor("LOGN").empty());
  EXPECT_FALSE(FServer.RequestsFor("LGNK").empty());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, SupportAccessLogsInWithTheDecryptedChallenge) {
  const TCryptoKey key = TCryptoKey::GenerateRsa(2048);
  testsupport::WriteFile(FFolder + QStringLiteral("tuki.pem"), key.PrivatePem());
  const QByteArray challenge = "haaste-1234";
  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    TFakeUser tuki;
    tuki.Login = QStringLiteral("tuki");
    tuki.Password = QStringLiteral("kertakayttoinen");
    tuki.Card = 1;
    State().Users.push_back(tuki);
  }
  // The access list carries the challenge encrypted for the support key;
  // using the access needs the access password and the challenge in clear.
  const QByteArray encrypted = key.PublicEncrypt(challenge);
  FServer.SetHandler("SUPP", [&](const TFakeRequest& r, TFakeRegistryServer&) {
    fakeserver::TFakeParams a;
    fakeserver::TFakeParams::Parse(r.Payload, a);
    fakeserver::TFakeParams p;
    if (a.TextAt(0) == QStringLiteral("list")) {
      p.Json(QByteArray(R"({"list":[{"id":"k1","name":"Demokoulu","challenge":")") + encrypted.toBase64() +
             R"("}]})");
    } else if (a.TextAt(1) == QStringLiteral("k1") && a.TextAt(2) == QStringLiteral("access") &&
               a.RawAt(3) == challenge) {
      p.Text("tuki").Text("kertakayttoinen").Int(7);
    } else {
      p.Code = 403;
    }
    return TFakeReply::Of(p.Build());
  });
  WriteIni(QStringLiteral("[Admin]\nTuki=1\nTukiyhteysPrivateKeyFile=%1tuki.pem\n").arg(FFolder));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  EXPECT_FALSE(f.LoginName->Visible());
  // The field lists the support accesses by name.
  ASSERT_EQ(AvaaKoulut(), QStringList{QStringLiteral("Demokoulu")});
  ASSERT_TRUE(KlikkaaKoulua(QStringLiteral("Demokoulu")));
  f.Passwd->SetText(QStringLiteral("access"));
  f.Login->Click();
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_EQ(f.MoniOppilId(), 7);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, SchoolFieldListsTheServersSchoolsAndSendsTheChosenOne) {
  Koulut({{2, "Toinen koulu"}, {3, "Kolmas koulu"}}, 3);
  // Only the listed schools are offered, in the server's order.
  WriteIni(QStringLiteral("[Login]\nSchool=3,1\n"));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  ASSERT_TRUE(f.FKouluLista->Visible());
  EXPECT_EQ(AvaaKoulut(), (QStringList{FDemo.School, QStringLiteral("Kolmas koulu")}));
  ASSERT_TRUE(KlikkaaKoulua(FDemo.School));
  // The list is fetched once per address; the choice stays in the list.
  EXPECT_EQ(AvaaKoulut(), (QStringList{FDemo.School, QStringLiteral("Kolmas koulu")}));
  EXPECT_EQ(FServer.RequestsFor("KOUL").size(), 1u);
  ASSERT_TRUE(KlikkaaKoulua(QStringLiteral("Kolmas koulu")));
  EXPECT_EQ(f.FKouluLista->Combo(0)->Text(), QStringLiteral("Kolmas koulu"));
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_EQ(LahetettyKoulu(), 3);
  EXPECT_EQ(f.MoniOppilId(), 3);
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Typing in the school field narrows its list to the schools whose names
// begin with the text; the one left is completed and the login sends it.
TEST_F(MainScreenTest, TypingInTheSchoolFieldOffersAndChoosesTheSchoolTheLoginSends) {
  Koulut({{2, "Toinen koulu"}, {3, "Kolmas koulu"}, {4, "Kotikoulu"}}, 3);
  WriteIni(QStringLiteral("[Login]\nSchool=ASK\n"));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  const TNumComboBox* rivi = f.FKouluLista->Combo(0);
  KirjoitaKouluun(QStringLiteral("ko"));
  EXPECT_EQ(FServer.RequestsFor("KOUL").size(), 1u) << "the first key fetched the schools";
  EXPECT_EQ(rivi->Text(), QStringLiteral("ko")) << "two schools begin so: nothing completed yet";
  EXPECT_EQ(f.FKouluLista->LineIndex(0), -1);
  EXPECT_EQ(AvaaKoulut(), (QStringList{QStringLiteral("Kolmas koulu"), QStringLiteral("Kotikoulu")}));
  QTest::keyClick(KouluRivi()->view(), Qt::Key_Escape);
  Application->ProcessMessages();
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("l"));
  Application->ProcessMessages();
  EXPECT_EQ(rivi->Text(), QStringLiteral("Kolmas koulu"));
  EXPECT_EQ(f.FKouluLista->LineIndex(0), 3);
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_EQ(LahetettyKoulu(), 3);
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_EQ(FServer.RequestsFor("KOUL").size(), 1u);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// A school chosen for a refused login and then taken out of the field is
// not sent with the next one: with no line chosen the login sends -1.
TEST_F(MainScreenTest, AnEmptiedSchoolFieldSendsNoSchoolOfAnEarlierTry) {
  Koulut({{3, "Kolmas koulu"}}, 3);
  WriteIni(QStringLiteral("[Login]\nSchool=ASK\n"));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  ASSERT_TRUE(f.FKouluLista->Visible());
  AvaaKoulut();
  ASSERT_TRUE(KlikkaaKoulua(QStringLiteral("Kolmas koulu")));
  Type(FDemo.User, QStringLiteral("väärä"));
  f.Login->Click();
  ASSERT_EQ(f.PaaruutuMode(), prLoginSelkar);
  EXPECT_EQ(LahetettyKoulu(), 3);
  // A person empties the school field and leaves it.
  QComboBox* q = KouluRivi();
  realinput::Click(q, QPoint(8, q->height() / 2));
  Application->ProcessMessages();
  ASSERT_NE(q->lineEdit(), nullptr);
  QTest::keyClick(q->lineEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(q->lineEdit(), Qt::Key_Delete);
  QTest::keyClick(q->lineEdit(), Qt::Key_Tab);
  Application->ProcessMessages();
  ASSERT_EQ(f.FKouluLista->LineIndex(0), -1) << q->currentText().toStdString();
  FServer.ClearRequests();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  const auto logins = FServer.RequestsFor("LOGN");
  ASSERT_EQ(logins.size(), 1u);
  fakeserver::TFakeReader in{logins[0].Payload};
  in.Len16();
  in.Len16();
  EXPECT_EQ(in.Int(), -1);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, IniProblemsAreTold) {
  {
    // No ini file: the defaults are used after the notice.
    configtest::ScopedCurrentDir cd(FFolder);
    TInteractionScript script;
    script.ExpectMessage(QStringLiteral("En löydä tiedostoa"), IDOK);
    TIsoPaaruutu& f = Open();
    EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("vuderovu.ini puuttuu"));
    EXPECT_EQ(f.SrvPort->Text(), QStringLiteral("1222"));
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    delete FForm;
    FForm = nullptr;
    FGone = false;
  }
  // A language outside 1..4 ends the program.
  WriteIni(QStringLiteral("[Language]\nLangId=7\n"));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("LangId=7"), IDOK);
  FForm = new TTestPaaruutu(&FGone);
  FForm->DoCreate();
  EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Virheellinen kielivalinta!"));
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, MaintenanceBreakLetsTheServerMachineInAndStopsOthers) {
  {
    std::lock_guard<std::mutex> hold(State().Mutex);
    State().Maintenance = QStringLiteral("Huoltokatko klo 18-20");
  }
  // On the server machine itself the break does not stop the login.
  WriteIni();
  {
    configtest::ScopedCurrentDir cd(FFolder);
    TInteractionScript script;
    TIsoPaaruutu& f = Open();
    Type(FDemo.User, FDemo.Password);
    f.Login->Click();
    EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    CloseAndWait();
  }
  // Anywhere else the user is told why and nothing counts as a failure.
  testsupport::TFakeHub hub;
  hub.AddHost(QStringLiteral("demo.selkar.orvex.fi"), FPort, QStringLiteral("localhost"), 0);
  FGone = false;
  WriteIni(QStringLiteral("[Experimental]\nSelkarHubUrl=%1\n").arg(hub.BaseUrl()));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Huoltokatko klo 18-20"), IDOK);
  TIsoPaaruutu& f = Open();
  f.SrvIp->SetText(QStringLiteral("demo.selkar.orvex.fi"));
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_EQ(f.PaaruutuMode(), prLoginSelkar);
  EXPECT_EQ(f.LoginCount(), 0);
  EXPECT_EQ(SelkarTalk(), nullptr);
  EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Käyttökatko"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, ConnectionFailureIsExplained) {
  FServer.Stop();
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Selkar-palvelin ei ole käynnissä tai siihen ei saada yhteyttä."), IDOK);
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_EQ(f.LastSelkarConnectResult(), csConnectFail);
  EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Serveriin ei saatu yhteyttä"));
  EXPECT_EQ(f.LoginCount(), 0);
  EXPECT_EQ(SelkarTalk(), nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// A server that takes the connection and then says nothing, at the
// handshake or at the login itself: after the request time-out the user
// reads that the server cannot be reached (not a wrong password, not an
// untranslated transport error), and the wait showed the busy cursor.
TEST_F(MainScreenTest, ASilentServerEndsTheLoginWithTheUnreachableMessage) {
  const int32_t aikaraja = TSelkarConnectionBase::RequestTimeoutMs();
  // The silent request waits 400 ms. The handshake's requests before it
  // have time to spare (a loaded or sanitized run answers them slowly): the
  // time-out is cut once the last of them has reached the server.
  const struct {
    const char* hiljaa;
    const char* edella;
  } cases[] = {{"INIT", nullptr}, {"LOGN", "CRYK"}};
  for (const auto& c : cases) {
    const char* hiljaa = c.hiljaa;
    SCOPED_TRACE(hiljaa);
    TSelkarConnectionBase::SetRequestTimeoutMs(c.edella ? 20000 : 400);
    std::thread lyhenna;
    if (c.edella)
      lyhenna = std::thread([this, edella = QByteArray(c.edella)] {
        const bool tuli = FServer.WaitFor(
            [&](const std::vector<TFakeRequest>& r) {
              return std::any_of(r.begin(), r.end(), [&](const auto& q) { return q.Command == edella; });
            },
            20000);
        if (tuli) TSelkarConnectionBase::SetRequestTimeoutMs(400);
      });
    std::atomic<int> kursori{-1};
    FServer.SetHandler(hiljaa, [&](const TFakeRequest&, TFakeRegistryServer&) {
      kursori = Screen->Cursor();
      TFakeReply r;
      r.Silent = true;
      return r;
    });
    WriteIni();
    configtest::ScopedCurrentDir cd(FFolder);
    TInteractionScript script;
    script.ExpectMessage(QStringLiteral("Selkar-palvelin ei ole käynnissä tai siihen ei saada yhteyttä."), IDOK);
    TIsoPaaruutu& f = Open();
    Type(FDemo.User, FDemo.Password);
    f.Login->Click();
    if (lyhenna.joinable()) lyhenna.join();
    EXPECT_EQ(f.LastSelkarConnectResult(), csConnectFail);
    EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Serveriin ei saatu yhteyttä"));
    EXPECT_EQ(kursori.load(), crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(f.LoginCount(), 0);
    EXPECT_EQ(SelkarTalk(), nullptr);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    FServer.RemoveHandler(hiljaa);
    delete FForm;
    FForm = nullptr;
    FGone = false;
  }
  TSelkarConnectionBase::SetRequestTimeoutMs(aikaraja);
}

TEST_F(MainScreenTest, UnreachableResolvedAddressIsReportedToTheHub) {
  testsupport::TFakeHub hub;
  // The hub knows the name, but nothing answers at the port it gives.
  hub.AddHost(QStringLiteral("koulu.selkar.orvex.fi"), 1, QStringLiteral("127.0.0.1"), 0);
  WriteIni(QStringLiteral("[Experimental]\nSelkarHubUrl=%1\n").arg(hub.BaseUrl()));
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Selkar-palvelin ei ole käynnissä"), IDOK);
  TIsoPaaruutu& f = Open();
  f.SrvIp->SetText(QStringLiteral("koulu.selkar.orvex.fi"));
  f.SrvPort->SetText(QStringLiteral("1"));
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_EQ(f.LastSelkarIpResolve().ResolveType, phrResolved);
  EXPECT_EQ(hub.Reports().size(), 1u);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Over HTTPS, from the ini file or by the user's choice, the host is
// connected to as given: the hub would redirect it, but is not asked.
TEST_F(MainScreenTest, AnHttpsConnectionDoesNotAskTheHub) {
  testsupport::TFakeHub hub;
  hub.AddHost(QStringLiteral("localhost"), 1, QStringLiteral("127.0.0.2"), 0);
  const struct {
    const char* Name;
    QString Ini;
    bool ClickHttp;
  } cases[] = {{"HttpPort in the ini", QStringLiteral("[Socket]\nHttpPort=1\n"), false},
               {"HTTP checked", QString(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteIni(c.Ini + QStringLiteral("[Experimental]\nSelkarHubUrl=%1\n").arg(hub.BaseUrl()));
    configtest::ScopedCurrentDir cd(FFolder);
    TInteractionScript script;
    script.ExpectMessage(QStringLiteral("Selkar-palvelin ei ole käynnissä"), IDOK);
    FGone = false;
    TIsoPaaruutu& f = Open();
    if (c.ClickHttp) {
      QWidget* box = f.ChkHttp->Widget();
      QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
      ASSERT_TRUE(f.Settings().UseHttp);
    }
    f.SrvIp->SetText(QStringLiteral("localhost"));
    f.SrvPort->SetText(QStringLiteral("1"));
    Type(FDemo.User, FDemo.Password);
    f.Login->Click();
    EXPECT_EQ(f.LastSelkarIpResolve().ResolveType, phrUnresolved);
    EXPECT_EQ(f.LastSelkarIpResolve().NewHost, QStringLiteral("localhost"));
    EXPECT_EQ(hub.ResolveCount(), 0);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    delete FForm;
    FForm = nullptr;
    FGone = true;
  }
}

// The server-backed texts connect with the run's address preference.
TEST_F(MainScreenTest, TheTextServerFollowsTheIPv6Setting) {
  for (const bool ipv6 : {false, true}) {
    SCOPED_TRACE(ipv6);
    WriteIni(QStringLiteral("[Language]\nFile=127.0.0.1:1;tekstit;salasana\n[Socket]\nUseIPv6=%1\n").arg(ipv6 ? 1 : 0));
    configtest::ScopedCurrentDir cd(FFolder);
    TInteractionScript script;
    FGone = false;
    Open();
    const auto* texts = dynamic_cast<const TAsRekLocale*>(GlobalLocale());
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->PrefersIPv4(), !ipv6);
    delete FForm;
    FForm = nullptr;
    FGone = true;
  }
}

// A controller that counts how often it saved its window's settings.
class TCountingRekRuutu : public TRekRuutu {
 public:
  using TRekRuutu::TRekRuutu;
  void WriteAsetukset() override { ++Saved; }
  int Saved = 0;
};

TEST_F(MainScreenTest, ClosingWithRegisterWindowsAsksFirst) {
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("avoimia rekisteri-ikkunoita"), IDNO);
  script.ExpectMessage(QStringLiteral("avoimia rekisteri-ikkunoita"), IDYES);
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  ASSERT_EQ(f.PaaruutuMode(), prOnlySelkar);
  TCustomRekRuutu first, second;
  TCountingRekRuutu firstCtrl(&first), secondCtrl(&second);
  first.SetRekisteri(&firstCtrl);
  second.SetRekisteri(&secondCtrl);
  first.Show();
  second.Show();

  // No keeps everything as it was.
  f.Close();
  Application->ProcessMessages();
  EXPECT_FALSE(FGone);
  EXPECT_TRUE(first.Visible());
  EXPECT_TRUE(second.Visible());
  EXPECT_NE(SelkarTalk(), nullptr);
  EXPECT_EQ(firstCtrl.Saved, 0);
  EXPECT_TRUE(FServer.RequestsFor("QUIT").empty());

  // Yes saves each window's settings and closes them after the good-bye.
  CloseAndWait();
  EXPECT_EQ(firstCtrl.Saved, 1);
  EXPECT_EQ(secondCtrl.Saved, 1);
  EXPECT_TRUE(first.ForceClose());
  EXPECT_FALSE(first.Visible());
  EXPECT_FALSE(second.Visible());
  EXPECT_EQ(FServer.RequestsFor("QUIT").size(), 1u);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenTest, ServerDisconnectClosesWithoutQuestionsAndThenTells) {
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;  // no question may come
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  ASSERT_EQ(f.PaaruutuMode(), prOnlySelkar);
  TCustomRekRuutu open;
  TCountingRekRuutu ctrl(&open);
  open.SetRekisteri(&ctrl);
  open.Show();
  SetYhteysKatkesi(QStringLiteral("Yhteys palvelimeen katkesi"));
  // The notice comes after the clean-up; the user dismisses it.
  QString notice;
  QTimer dismiss;
  QObject::connect(&dismiss, &QTimer::timeout, [&] {
    for (int i = 0; i < Application->ComponentCount(); ++i)
      if (auto* o = dynamic_cast<TOptionRequForm*>(Application->Components(i)); o && o->Visible()) {
        notice = o->Viesti->Text();
        o->Ok->Click();
      }
  });
  dismiss.start(20);
  CloseAndWait();
  dismiss.stop();
  EXPECT_EQ(notice, QStringLiteral("Yhteys palvelimeen katkesi"));
  EXPECT_EQ(ctrl.Saved, 0);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

class MainScreenUpdateTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    FServer.SetServerVersion(28, 1, "4.70.0.1", "Demokaupunki");
    FStore = std::make_unique<testsupport::TFakeObjectStore>(FFolder + QStringLiteral("store"),
                                                             QStringLiteral("AKIAUPDATEUPDATEUPD1"));
    FStore->Start();
    FStore->PutObject(QStringLiteral("update-bucket"), QStringLiteral("/clients-by-version/4.70.0.1/selkarvakri"),
                      "new program");
    SetAWSEndpointOverride(FStore->BaseUrl());
    FSavedCredentials = TCloudClientUpdateSource::Credentials(false);
    TCloudClientUpdateSource::SetCredentials(false, {QStringLiteral("update-bucket"),
                                                     QStringLiteral("AKIAUPDATEUPDATEUPD1"), QStringLiteral("s")});
    FExe = FFolder + QStringLiteral("bin/selkarvakri");
    QDir().mkpath(FFolder + QStringLiteral("bin"));
    testsupport::WriteFile(FExe, "old program");
    TIsoPaaruutu::SetUpdaterTarget(FExe);
    FKaynnistaja = std::make_unique<TKaynnistaja>(FStarted);
  }
  void TearDown() override {
    FKaynnistaja.reset();
    TCloudClientUpdateSource::SetCredentials(false, FSavedCredentials);
    SetAWSEndpointOverride(QString());
    MainScreenTest::TearDown();
  }

  // A newer server and an ini that updates without asking.
  void NewerServerUpdatingSilently() {
    FServer.SetServerVersion(29, 84, "4.70.0.1", "Demokaupunki");
    testsupport::WriteFile(FFolder + QStringLiteral("vuderovu.ini"),
                           QStringLiteral("[Socket]\nHost=127.0.0.1\nPort=%1\n[Settings]\nCheckForUpdates=1\n"
                                          "UpdateNotifications=0\n")
                               .arg(FPort)
                               .toUtf8());
  }

  // Programs are not started: their paths are listed.
  struct TKaynnistaja : TOhjelmanKaynnistaja {
    explicit TKaynnistaja(QStringList& Started) : FStarted(Started) {}
    int64_t Kaynnista(const QString& Program, const QStringList&) override {
      FStarted << Program;
      return 4242;
    }
    QStringList& FStarted;
    TOhjelmanKaynnistajaScope FScope{*this};
  };
  std::unique_ptr<TKaynnistaja> FKaynnistaja;
  std::unique_ptr<testsupport::TFakeObjectStore> FStore;
  TCloudUpdateCredentials FSavedCredentials;
  QString FExe;
  QStringList FStarted;
};

TEST_F(MainScreenUpdateTest, VersionMismatchOffersTheUpdateAndRestarts) {
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Et voi kirjautua sisään tällä versiolla."), IDYES);
  script.ExpectMessage(QStringLiteral("Päivitys onnistui"), IDOK);
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(testsupport::ReadAll(FExe), "new program");
  EXPECT_EQ(FStarted.size(), 1);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(SelkarTalk(), nullptr);
  EXPECT_TRUE(FServer.RequestsFor("LOGN").empty());
}

TEST_F(MainScreenUpdateTest, RefusedUpdateLeavesTheLoginPanelWithoutSession) {
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Päivitetäänkö client?"), IDNO);
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(testsupport::ReadAll(FExe), "old program");
  EXPECT_EQ(f.PaaruutuMode(), prLoginSelkar);
  EXPECT_EQ(SelkarTalk(), nullptr);
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(MainScreenUpdateTest, NewerServerWithoutNotificationsUpdatesInTheBackground) {
  NewerServerUpdatingSilently();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;  // no question
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_TRUE(PumpUntil([&] { return f.VersionUpdateAvailable(); }, 10000));
  EXPECT_EQ(testsupport::ReadAll(FExe), "new program");
  EXPECT_TRUE(FStarted.isEmpty());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // The updater thread frees itself on the main thread once it has ended;
  // closing pumps the events that do it.
  CloseAndWait();
  Application->ProcessMessages();
}

TEST_F(MainScreenUpdateTest, MainScreenAwaitsTheBackgroundUpdateWhenItGoes) {
  NewerServerUpdatingSilently();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  FStore->SetDelayMs(300);
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_FALSE(f.VersionUpdateAvailable());
  // Gone at once, without closing: the download has ended by then.
  delete FForm;
  FForm = nullptr;
  EXPECT_EQ(testsupport::ReadAll(FExe), "new program");
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// A second login try while the background download runs must neither take
// the download's file away nor wait for it and fetch the program again.
TEST_F(MainScreenUpdateTest, ASecondLoginTryLeavesTheRunningDownloadAlone) {
  NewerServerUpdatingSilently();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  FStore->SetDelayMs(1500);
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, QStringLiteral("väärä"));
  f.Login->Click();
  ASSERT_EQ(f.PaaruutuMode(), prLoginSelkar);
  QElapsedTimer clock;
  clock.start();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_TRUE(PumpUntil([&] { return f.VersionUpdateAvailable(); }, 10000));
  EXPECT_EQ(testsupport::ReadAll(FExe), "new program");
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  CloseAndWait();
  Application->ProcessMessages();
  EXPECT_EQ(FStore->Requests().size(), 1u);
}

TEST_F(MainScreenUpdateTest, WithoutUpdateChecksTheVersionDifferenceIsOnlyTold) {
  FServer.SetServerVersion(29, 84, "4.70.0.1", "Demokaupunki");
  WriteIni();  // CheckForUpdates=0
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Selkarin palvelimen versio on 4.70.0 ja clientin versio on 4.65.2."), IDOK);
  TIsoPaaruutu& f = Open();
  Type(FDemo.User, FDemo.Password);
  f.Login->Click();
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_EQ(testsupport::ReadAll(FExe), "old program");
  EXPECT_TRUE(FStore->Requests().empty());
  EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Clientillä ja serverillä ei ole sama versionumero"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MainScreenUpdateTest, SelfUpdateRunIsSilent) {
  // Even with update checks off a mismatching server leads to a download.
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;  // any question would fail the run
  auto shown = [] {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) out << w;
    return out;
  };
  const QList<QWidget*> shownBefore = shown();
  RunSelfUpdate();
  EXPECT_EQ(testsupport::ReadAll(FExe), "new program");
  EXPECT_TRUE(FStarted.isEmpty());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(script.Log().isEmpty());
  EXPECT_EQ(shown(), shownBefore);

  // A server of the same version: nothing is fetched.
  FServer.SetServerVersion(29, 84, "4.65.2.1", "Demokaupunki");
  testsupport::WriteFile(FExe, "old program");
  FStore->ClearRequests();
  RunSelfUpdate();
  EXPECT_EQ(testsupport::ReadAll(FExe), "old program");
  EXPECT_TRUE(FStore->Requests().empty());
}

TEST(MainRoutine, UpdateSwitch) {
  const struct {
    QStringList Args;
    bool Update;
  } cases[] = {
      {{QStringLiteral("-UPDATE")}, true},         {{QStringLiteral("/update")}, true},
      {{QStringLiteral("x.ini"), QStringLiteral("-Update")}, true},
      {{QStringLiteral("update")}, false},         {{QStringLiteral("--update")}, false},
      {{QStringLiteral("-updates")}, false},       {{}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.join(' ').toStdString());
    EXPECT_EQ(IsUpdateRun(c.Args), c.Update);
  }
}

TEST(MainScreenTexts, LookupByLanguageSubLanguageAndFallback) {
  const LocaleMaaritys* savedFi = LocaleFi;
  const int32_t savedFiHigh = LocaleFiHigh;
  const LocaleMaaritys* savedSv = LocaleSv;
  const int32_t savedSvHigh = LocaleSvHigh;
  const LocaleMaaritys* savedEn = LocaleEn;
  const int32_t savedEnHigh = LocaleEnHigh;
  const LocaleMaaritys* savedDe = LocaleDe;
  const int32_t savedDeHigh = LocaleDeHigh;
  const LocalePoikkeukset* savedP = LocalePoikkeus;
  const int32_t savedPHigh = LocalePoikkeusHigh;
  PublishLocaleTables();
  const struct {
    int32_t Lang, SubLang, Id;
    const char* Expected;
  } cases[] = {
      {2, 0, 1, "Spara"},
      {3, 0, 2, "Cancel"},
      {4, 0, 3, "Löschen"},
      {1, 0, 5699, "Kirjaudu Selkariin"},
      // German falls back to English, Swedish and English to Finnish.
      {4, 0, 5699, "Log in to Selkar"},
      {1, 0, 999999, "oletus"},
      {2, 0, 999999, "oletus"},
      // Terminology variants replace a text for one organisation type.
      {1, 13, 6, "Ohjaajat"},
      {3, 7, 6, "Staff members"},
      {2, 6, 12577, "Maxantal barn"},
      {2, 6, 1, "Spara"},
      // The timetabling module is called by its name.
      {1, 0, 5710, "Kirjaudu Vakriin"},
      {2, 0, 5710, "Logga in i Vakri"},
      {3, 0, 5726, "Make sure that the Vakri server is running"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Id);
    auto locale = std::make_unique<TConstLocale>(c.Lang);
    locale->SetSubLangId(c.SubLang);
    SetGlobalLocale(std::move(locale));
    EXPECT_EQ(LocText(c.Id, QStringLiteral("oletus")), QString::fromUtf8(c.Expected));
  }
  SetGlobalLocale(nullptr);
  // Every table is sorted and unique, as the binary search needs.
  for (auto [table, high] : {std::pair{LocaleFi, LocaleFiHigh}, std::pair{LocaleSv, LocaleSvHigh},
                             std::pair{LocaleEn, LocaleEnHigh}, std::pair{LocaleDe, LocaleDeHigh}})
    for (int32_t i = 0; i <= high; ++i) {
      if (i > 0) {
        EXPECT_LT(table[i - 1].N, table[i].N);
      }
      const QString text = QString::fromUtf8(table[i].S);
      // The registry is Selkar and the timetabling module Vakri, in the
      // form each sentence needs ("Selkars" is Swedish for the genitive).
      bool standIn = false;
      for (const char* w : {"Ziziru", "Zuvuzur", "Zuzoderuzid", "Selkarsen", "Selkarseen", "Selkarsessa"})
        standIn = standIn || text.contains(QLatin1String(w));
      EXPECT_FALSE(standIn) << table[i].N << " " << text.toStdString();
    }
  for (int32_t i = 1; i <= LocalePoikkeusHigh; ++i) EXPECT_LE(LocalePoikkeus[i - 1].N, LocalePoikkeus[i].N);
  LocaleFi = savedFi;
  LocaleFiHigh = savedFiHigh;
  LocaleSv = savedSv;
  LocaleSvHigh = savedSvHigh;
  LocaleEn = savedEn;
  LocaleEnHigh = savedEnHigh;
  LocaleDe = savedDe;
  LocaleDeHigh = savedDeHigh;
  LocalePoikkeus = savedP;
  LocalePoikkeusHigh = savedPHigh;
}

TEST_F(MainScreenTest, HttpBoxMovesThePortBetweenItsTwoValues) {
  const struct {
    QString Ini;
    QString Start;
    bool StartHttp;
    QString Typed;
    QString Checked;
    QString Unchecked;
  } cases[] = {
      {QStringLiteral("Port=1222"), QStringLiteral("1222"), false, QString(), QStringLiteral("2053"),
       QStringLiteral("1222")},
      {QStringLiteral("Port=1222"), QStringLiteral("1222"), false, QStringLiteral("4000"), QStringLiteral("4000"),
       QStringLiteral("4000")},
      {QStringLiteral("Port=1444\nHttpPort=3443"), QStringLiteral("3443"), true, QString(), QStringLiteral("3443"),
       QStringLiteral("1444")},
      {QStringLiteral("Port=2053"), QStringLiteral("2053"), true, QString(), QStringLiteral("2053"),
       QStringLiteral("1222")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ini.toStdString());
    testsupport::WriteFile(FFolder + QStringLiteral("vuderovu.ini"),
                           QStringLiteral("[Socket]\nHost=127.0.0.1\n%1\n").arg(c.Ini).toUtf8());
    configtest::ScopedCurrentDir cd(FFolder);
    TInteractionScript script;
    FGone = false;
    TIsoPaaruutu& f = Open();
    EXPECT_EQ(f.SrvPort->Text(), c.Start);
    EXPECT_EQ(f.ChkHttp->Checked(), c.StartHttp);
    if (!c.Typed.isEmpty()) f.SrvPort->SetText(c.Typed);
    f.ChkHttp->SetChecked(true);
    EXPECT_EQ(f.SrvPort->Text(), c.Checked);
    EXPECT_TRUE(f.Settings().UseHttp);
    f.ChkHttp->SetChecked(false);
    EXPECT_EQ(f.SrvPort->Text(), c.Unchecked);
    EXPECT_FALSE(f.Settings().UseHttp);
    delete FForm;
    FForm = nullptr;
    FGone = true;
  }
}

TEST_F(MainScreenTest, LocalConversationIsTheUsersOwnAndStartsTheExchange) {
  WriteIni();
  configtest::ScopedCurrentDir cd(FFolder);
  TInteractionScript script;
  TIsoPaaruutu& f = Open();
  ASSERT_TRUE(f.SelkarDDE()->Listening());
  const QFileInfo socket(f.SelkarDDE()->SocketPath());
  ASSERT_TRUE(socket.exists());
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_EQ(socket.permissions() & others, QFileDevice::Permissions());
  const int before = TRuvoSiirtaja::ToArcViewCount();
  bool opened = false;
  std::thread client([&] { opened = DdeOpenConversation(QString(), 5000); });
  EXPECT_TRUE(PumpUntil([&] { return TRuvoSiirtaja::ToArcViewCount() > before; }, 10000));
  client.join();
  EXPECT_TRUE(opened);
}

}  // namespace
