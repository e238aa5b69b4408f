// The main screen's OpenID device-flow login against the fake identity
// provider and the fake registry server.
#include <gtest/gtest.h>

#include <QDir>

#include <chrono>
#include <nlohmann/json.hpp>

#include "mainscreen/PaaRuutuTestSupport.h"
#include "config/AWSConnection.h"
#include "config/DependencyInjection.h"
#include "config/HttpRequestCache.h"
#include "config/OpenIdClient.h"
#include "config/cliupdate.h"
#include "platform/Clipboard.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "support/FakeObjectStore.h"
#include "support/FakeOpenIdProvider.h"

namespace {

using namespace paaruututest;
using testsupport::PumpUntil;

// Two fake servers stand behind one form here: FProvider hands out the device code and tokens, and
// the registry server answers the settings and login requests. A login can succeed because SetUp
// stores the provider's access token on the demo user, so the token the form gets from one server
// is known to the other. A test scripts the provider, opens the form, clicks GetProviderChoicesBtn
// and pumps events until the login state or the form's life has changed.
class OpenIdLoginTest : public PaaRuutuFixture {
 protected:
  // The provider is started before SetChoices runs, since Choice builds its addresses from
  // FProvider.
  void SetUp() override {
    PaaRuutuFixture::SetUp();
    FProvider.Start();
    // A new container and request cache for each test keep an answer cached in one test from being
    // reused in the next.
    SetGlobalDependencyContainer(std::make_unique<TDependencyInjectionContainer>());
    TDependencyInjection::Register(IID_IHttpRequestCache, std::make_shared<THttpRequestCache>());
    TDependencyInjection::Register(IID_IOpenIdConnection, std::make_shared<TOpenIdConnection>());
    // SetChoices does not lock by itself, so it may run under this hold; locking the same
    // std::mutex twice in one thread is undefined.
    std::lock_guard<std::mutex> hold(State().Mutex);
    State().FindUser(FDemo.User)->OpenIdAccessToken = QString::fromStdString(FProvider.AccessToken);
    SetChoices({Choice("Koulun tunnus", "")});
  }
  // The base part goes first, so that the container and the provider are still there while it
  // takes the screen down.
  void TearDown() override {
    PaaRuutuFixture::TearDown();
    SetGlobalDependencyContainer(nullptr);
    FProvider.Stop();
  }

  // The two names are the arguments because the tests compare them in the combo box. The logout
  // address is fixed, so a test can expect exactly that text in the browser call.
  nlohmann::ordered_json Choice(const std::string& Fi, const std::string& Sv) {
    return {{"client_id", FProvider.ClientId},
            {"name_fi", Fi},
            {"name_sv", Sv},
            {"name_en", ""},
            {"metadata_document", FProvider.DiscoveryUrl()},
            {"device_authorization_endpoint", FProvider.BaseUrl() + "/device"},
            {"scope", "openid email"},
            {"logout_endpoint", "https://idp.example.fi/logout"}};
  }
  void SetChoices(const std::vector<nlohmann::ordered_json>& Choices) {
    // Starting from array() makes an empty Choices dump as [], where a default-constructed value
    // would dump as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& c : Choices) list.push_back(c);
    State().OpenIdSettingsJson = QByteArray::fromStdString(list.dump());
  }

  // Extra goes straight after the last key of [Login]. A bare line such as "School=7\n" therefore
  // lands in [Login], while text with its own header, such as "[Language]\nLangId=2\n", begins a
  // new section.
  TIsoPaaruutu& OpenOpenId(const QString& Extra = QString()) {
    WriteIni(QStringLiteral("[Login]\nOpenIdLogin=1\n") + Extra);
    TIsoPaaruutu& f = Open();
    // One protocol second lasts 20 ms in these tests, so five seconds take 100 ms. It has to be
    // set before GetProviderChoicesBtn is clicked, because the polling begins from there.
    f.OpenIdSecondMs = 20;
    f.OpenIdSleepMs = 5;
    return f;
  }

  testsupport::TFakeOpenIdProvider FProvider;
};

TEST_F(OpenIdLoginTest, DeviceCodeIsShownPolledWithSlowDownAndLogsIn) {
  FProvider.ScriptTokens({"pending", "slow_down", "tokens"});
  TInteractionScript script;  // the http address never goes to the browser
  TIsoPaaruutu& f = OpenOpenId();
  EXPECT_TRUE(f.SubPanelOpenIdData->Visible());
  EXPECT_FALSE(f.SubPanelLoginData->Visible());
  EXPECT_EQ(f.OpenIdLoginState(), olsSelectSchoolAndServer);
  EXPECT_FALSE(f.LoginCodeEdit->Visible());
  EXPECT_EQ(f.GetProviderChoicesBtn->Caption(), QStringLiteral("Hae kirjautumisvaihtoehdot"));

  // One choice: the code appears at once.
  const TDateTime ennen = Now();
  // No events are pumped between this click and the checks below, so the code has to be on show
  // when Click returns.
  f.GetProviderChoicesBtn->Click();
  EXPECT_FALSE(f.GetProviderChoicesBtn->Enabled());
  EXPECT_FALSE(f.SrvIp->Enabled());
  EXPECT_EQ(f.ProviderChoiceComboBox->Items()->Count(), 1);
  EXPECT_EQ(f.ProviderChoiceComboBox->Items()->Strings(0), QStringLiteral("Koulun tunnus"));
  ASSERT_EQ(f.OpenIdLoginState(), olsShowLoginCode);
  EXPECT_TRUE(f.LoginCodeEdit->Visible());
  EXPECT_TRUE(f.LoginCodeEdit->ReadOnly());
  EXPECT_EQ(f.LoginCodeEdit->Text(), QStringLiteral("ABCD-EFGH"));
  // The code lives 600 seconds; the label names the end time.
  EXPECT_GE(f.OpenIdLoginCodeExpiryTime(), ennen + 599.0 / 86400.0);
  // TDateTime counts days, so seconds are divided by 86400. The lower limit is taken from before
  // the click and the upper one from now, which with a second of slack on both sides allows for
  // the time the click took.
  EXPECT_LE(f.OpenIdLoginCodeExpiryTime(), Now() + 601.0 / 86400.0);
  // The expected text is made from the form's own expiry time, so a change of minute during the
  // test does not matter. In this format nn means minutes.
  EXPECT_TRUE(f.OpenIdLoginInfoCaption->Caption().endsWith(
      Format(QStringLiteral("Kirjautumiskoodi on voimassa klo %s asti."),
             {FormatDateTime(QStringLiteral("hh:nn"), f.OpenIdLoginCodeExpiryTime())})))
      << f.OpenIdLoginInfoCaption->Caption().toStdString();

  f.LoginCodeCopyBtn->Click();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("ABCD-EFGH"));
  f.OpenIdLoginBtn->Click();
  EXPECT_EQ(f.OpenIdLoginState(), olsLoginInProgress);
  EXPECT_FALSE(f.OpenIdLoginBtn->Enabled());
  EXPECT_TRUE(f.OpenIdLoginInfoCaption->Caption().endsWith(QString::fromStdString(FProvider.BaseUrl() + "/activate")))
      << "the address the browser did not get is shown";

  // The login thread hands its result over through a synchronised call, so the main thread must
  // pump events here; a plain sleep would leave the form as it is.
  ASSERT_TRUE(PumpUntil([&] { return f.PaaruutuMode() == prOnlySelkar; }, 60000));
  EXPECT_EQ(f.OpenIdLoginState(), olsLoginSuccess);
  EXPECT_EQ(f.LoggedUserNameLabel->Caption(), FDemo.UserName);
  EXPECT_EQ(FServer.RequestsFor("OIDL").size(), 1u);
  // After slow_down the next poll waited five "seconds" more.
  const auto polls = FProvider.Requests("/token");
  // An ASSERT, because polls[1] and polls[2] are read next and a shorter vector would be read past
  // its end.
  ASSERT_EQ(polls.size(), 3u);
  const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(polls[2].At - polls[1].At).count();
  // polls[1] got slow_down and polls[2] the tokens. One second of waiting plus the five added
  // makes six, which at 20 ms each is at least 120 ms.
  EXPECT_GE(gap, 6 * f.OpenIdSecondMs);
  EXPECT_EQ(f.OpenIdLogoutEndpoint(), QStringLiteral("https://idp.example.fi/logout"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // Closing after the sign-in logs out at the provider in the browser.
  script.ExpectShellOpen(QStringLiteral("https://idp.example.fi/logout"));
  f.Close();
  ASSERT_TRUE(PumpUntil([&] { return FGone; }, 30000));
  // The form has been destroyed once FGone is set, so the fixture's pointer is cleared before
  // TearDown can use it.
  FForm = nullptr;
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(OpenIdLoginTest, LoginFinishedInTheBrowserWithoutTheButtonStillLogsIn) {
  TInteractionScript script;
  TIsoPaaruutu& f = OpenOpenId();
  f.GetProviderChoicesBtn->Click();
  ASSERT_EQ(f.OpenIdLoginState(), olsShowLoginCode);
  // Nothing is clicked after the code appears, so this wait ends only if the polling began with
  // the code itself and not with OpenIdLoginBtn.
  ASSERT_TRUE(PumpUntil([&] { return f.OpenIdLoginState() == olsLoginSuccess; }, 60000));
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(OpenIdLoginTest, ClosingWhilePollingStopsBothThreadsWithoutLoggingIn) {
  FProvider.ScriptTokens({"pending"});
  TInteractionScript script;
  TIsoPaaruutu& f = OpenOpenId();
  f.GetProviderChoicesBtn->Click();
  ASSERT_EQ(f.OpenIdLoginState(), olsShowLoginCode);
  // Two polls show that the loop is running, and that the one scripted "pending" is repeated,
  // before the form is closed under it.
  ASSERT_TRUE(PumpUntil([&] { return FProvider.Count("/token") >= 2; }, 30000));
  f.Close();
  ASSERT_TRUE(PumpUntil([&] { return FGone; }, 30000));
  FForm = nullptr;
  EXPECT_TRUE(FServer.RequestsFor("OIDL").empty());
  EXPECT_EQ(SelkarTalk(), nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// The version check of the login installs a new version from inside the
// login thread's synchronised call; the screen closes without hanging.
TEST_F(OpenIdLoginTest, NewVersionInstalledAtTheLoginClosesTheScreen) {
  FServer.SetServerVersion(29, 84, "4.70.0.1", "Demokaupunki");
  testsupport::TFakeObjectStore store(FFolder + QStringLiteral("store"), QStringLiteral("AKIAUPDATEUPDATEUPD1"));
  store.Start();
  store.PutObject(QStringLiteral("update-bucket"), QStringLiteral("/clients-by-version/4.70.0.1/selkarvakri"),
                  "new program");
  SetAWSEndpointOverride(store.BaseUrl());
  // The credentials are program-wide, so they are kept here and put back at the end for the tests
  // that follow.
  const TCloudUpdateCredentials saved = TCloudClientUpdateSource::Credentials(false);
  TCloudClientUpdateSource::SetCredentials(
      false, {QStringLiteral("update-bucket"), QStringLiteral("AKIAUPDATEUPDATEUPD1"), QStringLiteral("s")});
  const QString exe = FFolder + QStringLiteral("bin/selkarvakri");
  QDir().mkpath(FFolder + QStringLiteral("bin"));
  testsupport::WriteFile(exe, "old program");
  // The update replaces this file in the test's own folder instead of the running test program.
  TIsoPaaruutu::SetUpdaterTarget(exe);
  // Records the program it is asked to start and returns a number, so that no process is really
  // launched.
  struct TKaynnistaja : TOhjelmanKaynnistaja {
    int64_t Kaynnista(const QString& Program, const QStringList&) override {
      Started << Program;
      return 4242;
    }
    QStringList Started;
  } kaynnistaja;
  TOhjelmanKaynnistajaScope scope(kaynnistaja);

  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Päivitetäänkö client?"), IDYES);
  script.ExpectMessage(QStringLiteral("Päivitys onnistui"), IDOK);
  // The whole ini, with the fake server's host and port, has to be in place before Open reads it.
  testsupport::WriteFile(FFolder + QStringLiteral("vuderovu.ini"),
                         QStringLiteral("[Socket]\nHost=127.0.0.1\nPort=%1\n[Settings]\nCheckForUpdates=1\n"
                                        "UpdateNotifications=1\n[Login]\nOpenIdLogin=1\n")
                             .arg(FPort)
                             .toUtf8());
  TIsoPaaruutu& f = Open();
  f.OpenIdSecondMs = 20;
  f.OpenIdSleepMs = 5;
  f.GetProviderChoicesBtn->Click();
  ASSERT_EQ(f.OpenIdLoginState(), olsShowLoginCode);
  // EXPECT and not ASSERT: a failure must still reach the last two lines, which undo the
  // program-wide settings. A form that has not closed is left in FForm for the fixture.
  EXPECT_TRUE(PumpUntil([&] { return FGone; }, 30000)) << "the screen closed";
  if (FGone) FForm = nullptr;
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(testsupport::ReadAll(exe), "new program");
  EXPECT_EQ(kaynnistaja.Started.size(), 1);
  EXPECT_TRUE(FServer.RequestsFor("OIDL").empty()) << "the old version does not log in";
  EXPECT_EQ(SelkarTalk(), nullptr);
  TCloudClientUpdateSource::SetCredentials(false, saved);
  SetAWSEndpointOverride(QString());
}

TEST_F(OpenIdLoginTest, ChoicesAreNamedInTheUsersLanguage) {
  // The ini picks Swedish with LangId=2. The first choice has no Swedish name and falls back to
  // "Koulun tunnus", while the second has one and shows "Annan" instead of "Toinen".
  SetChoices({Choice("Koulun tunnus", ""), Choice("Toinen", "Annan")});
  TInteractionScript script;
  TIsoPaaruutu& f = OpenOpenId(QStringLiteral("[Language]\nLangId=2\n"));
  f.GetProviderChoicesBtn->Click();
  // Two choices: the user picks one.
  EXPECT_EQ(f.OpenIdLoginState(), olsSelectProviderChoice);
  ASSERT_EQ(f.ProviderChoiceComboBox->Items()->Count(), 2);
  EXPECT_EQ(f.ProviderChoiceComboBox->Items()->Strings(0), QStringLiteral("Koulun tunnus"));
  EXPECT_EQ(f.ProviderChoiceComboBox->Items()->Strings(1), QStringLiteral("Annan"));
  EXPECT_TRUE(f.ProviderChoiceComboBox->Visible());
  EXPECT_FALSE(f.LoginCodeEdit->Visible());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(OpenIdLoginTest, FailuresAreToldAndLeaveNoHalfLogin) {
  // Each case breaks one thing and names the message and the state that must follow. Failures
  // before a usable code lead back to a selection state, and those after it to olsLoginFailed.
  struct {
    const char* Name;
    std::function<void()> Setup;
    QString Message;
    TOpenIdLoginState State;
  } cases[] = {
      {"no choices", [this] { SetChoices({}); }, QStringLiteral("device flow asetuksia"), olsSelectSchoolAndServer},
      {"provider unreachable", [this] { FProvider.DeviceStatus = 500; },
       QStringLiteral("Kirjautumispalveluun ei saatu yhteyttä."), olsSelectProviderChoice},
      {"user refused", [this] { FProvider.ScriptTokens({"access_denied"}); },
       QStringLiteral("Kirjautuminen Selkariin epäonnistui"), olsLoginFailed},
      // A device code the poller refuses can never end in a login.
      {"answer without a device code", [this] { FProvider.DeviceCode.clear(); },
       QStringLiteral("Kirjautumispalveluun ei saatu yhteyttä."), olsSelectProviderChoice},
      {"registry refuses the tokens",
       [this] { State().FindUser(FDemo.User)->OpenIdAccessToken = QStringLiteral("joku muu"); },
       QStringLiteral("Kirjautuminen Selkariin epäonnistui"), olsLoginFailed},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    {
      std::lock_guard<std::mutex> hold(State().Mutex);
      // Runs with the state's mutex held, as two of the set-ups write to State(). A set-up must
      // therefore not take the lock itself.
      c.Setup();
    }
    TInteractionScript script;
    // Queued before the click, because the message box may open while Click is still running.
    script.ExpectMessage(c.Message, IDOK);
    TIsoPaaruutu& f = OpenOpenId();
    f.GetProviderChoicesBtn->Click();
    // State and message are awaited together, so it does not matter which of them comes first.
    EXPECT_TRUE(PumpUntil([&] { return f.OpenIdLoginState() == c.State && script.Done(); }, 60000))
        << script.Report().toStdString();
    EXPECT_EQ(f.PaaruutuMode(), prLoginSelkar);
    EXPECT_EQ(SelkarTalk(), nullptr);
    if (c.State == olsSelectProviderChoice) {
      EXPECT_FALSE(f.LoginCodeEdit->Visible()) << "no login code that leads nowhere";
      EXPECT_TRUE(f.ProviderChoiceComboBox->Enabled()) << "the choice can be made again";
    }
    // The next case opens a form of its own, so the old one is deleted and its marks are cleared.
    delete FForm;
    FForm = nullptr;
    FGone = false;
    // Back to a working set-up for the next case.
    std::lock_guard<std::mutex> hold(State().Mutex);
    // Everything the five set-ups can change is restored, whichever case ran. A new case that
    // breaks something else needs its own line here.
    SetChoices({Choice("Koulun tunnus", "")});
    FProvider.DeviceStatus = 200;
    FProvider.DeviceCode = "dev-code-1";
    FProvider.ScriptTokens({"tokens"});
    State().FindUser(FDemo.User)->OpenIdAccessToken = QString::fromStdString(FProvider.AccessToken);
  }
}

// With no line chosen in the school field the sign-in goes with school -1,
// not with a school the ini or an earlier try gave.
TEST_F(OpenIdLoginTest, NoChosenSchoolGoesAsMinusOne) {
  TInteractionScript script;
  TIsoPaaruutu& f = OpenOpenId(QStringLiteral("School=7\n"));
  ASSERT_TRUE(f.FKouluLista->Visible());
  EXPECT_EQ(f.FKouluLista->LineIndex(0), -1);
  f.GetProviderChoicesBtn->Click();
  ASSERT_TRUE(PumpUntil([&] { return f.OpenIdLoginState() == olsLoginSuccess; }, 60000));
  const auto asetukset = FServer.RequestsFor("OIDS");
  ASSERT_EQ(asetukset.size(), 1u);
  // The school is the first parameter of both requests. Both are checked, since the settings could
  // be asked with -1 and the login still sent with the 7 of the ini.
  EXPECT_EQ(fakeserver::ParseParams(asetukset[0].Payload).IntAt(0), -1);
  const auto kirjautumiset = FServer.RequestsFor("OIDL");
  ASSERT_EQ(kirjautumiset.size(), 1u);
  EXPECT_EQ(fakeserver::ParseParams(kirjautumiset[0].Payload).IntAt(0), -1);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
