#include "config/OpenIdClient.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "config/DependencyInjection.h"
#include "config/HttpRequestCache.h"
#include "config/JsonWebToken.h"
#include "config/OpenIdSelkarUtils.h"
#include "platform/DateTime.h"
#include "support/FakeOpenIdProvider.h"
#include "support/TestSupport.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

using testsupport::PumpUntil;

class OpenIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FProvider.Start();
    SetGlobalDependencyContainer(std::make_unique<TDependencyInjectionContainer>());
    TDependencyInjection::Register(IID_IHttpRequestCache, std::make_shared<THttpRequestCache>());
  }
  void TearDown() override {
    SetGlobalDependencyContainer(nullptr);
    FProvider.Stop();
  }
  nlohmann::ordered_json Settings(const std::string& scope = "openid email") {
    return nlohmann::ordered_json::array({{{"client_id", FProvider.ClientId},
                                           {"metadata_document", FProvider.DiscoveryUrl()},
                                           {"name_fi", "Koulun tunnus"},
                                           {"name_sv", ""},
                                           {"name_en", ""},
                                           {"scope", scope}}});
  }
  std::unique_ptr<TOpenIdClientSelkar> Client() {
    return std::make_unique<TOpenIdClientSelkar>(TOpenIdSettingsHelper::DeviceCodeSettingsJsonToOpenIdConfigs(Settings()),
                                                 std::make_shared<TOpenIdConnection>());
  }
  std::unique_ptr<TOpenIdDeviceAuthorizationDataModel> DeviceCode(TOpenIdClientSelkar& client) {
    return client.GetOpenIdDeviceCode(Q(FProvider.BaseUrl() + "/device"), Q(FProvider.ClientId), "openid email");
  }

  // Runs the poller to its end with short "seconds"; returns the state.
  struct TOutcome {
    std::atomic<int> State{-1};
    std::unique_ptr<TOpenIdAuthInfoModel> Model;
    std::mutex Lock;
  };
  std::unique_ptr<TOpenIdTokenPollerThread> Poller(TOutcome& out, int secondMs = 20) {
    auto client = Client();
    auto data = DeviceCode(*client);
    auto poller = std::make_unique<TOpenIdTokenPollerThread>(std::move(client), std::move(data),
                                                             Q(FProvider.ClientId));
    poller->SecondMs = secondMs;
    poller->SleepMs = 2;
    poller->OnDone = [&out](TOpenIdPollerState s, std::unique_ptr<TOpenIdAuthInfoModel> m) {
      std::lock_guard<std::mutex> lock(out.Lock);
      out.Model = std::move(m);
      out.State = s;
    };
    return poller;
  }

  testsupport::TFakeOpenIdProvider FProvider;
};

TEST_F(OpenIdTest, ConfigurationReadsTheDiscoveryDocumentOnce) {
  FProvider.WithLogout = true;
  auto configs = TOpenIdSettingsHelper::DeviceCodeSettingsJsonToOpenIdConfigs(Settings("user.read openid email"));
  ASSERT_EQ(configs.size(), 1u);
  TOpenIdConfig& c = *configs[0];
  EXPECT_EQ(c.FlowType, 3);
  EXPECT_EQ(c.Scope(), "openid email");
  EXPECT_EQ(c.TokenEndPoint(), Q(FProvider.BaseUrl() + "/token"));
  EXPECT_EQ(c.DeviceAuthorizationEndpoint(), Q(FProvider.BaseUrl() + "/device"));
  EXPECT_EQ(c.Issuer(), Q(FProvider.BaseUrl()));
  EXPECT_EQ(c.LogoutEndpoint(), "");  // not used by this configuration
  c.UseLogoutEndpoint = true;
  EXPECT_EQ(c.LogoutEndpoint(), Q(FProvider.BaseUrl() + "/end-session"));  // end_session wins
  EXPECT_EQ(FProvider.Count("/.well-known/openid-configuration"), 1u);
  EXPECT_EQ(c.Name(1), "Koulun tunnus");
  EXPECT_EQ(c.Name(3), "Kirjaudu OpenId:llä");

  FProvider.WithEndSession = false;
  TOpenIdConfig other;
  other.ConfigurationUrl = Q(FProvider.DiscoveryUrl() + "?2");
  other.UseLogoutEndpoint = true;
  EXPECT_EQ(other.LogoutEndpoint(), Q(FProvider.BaseUrl() + "/logout"));
}

TEST_F(OpenIdTest, ScopeFilter) {
  FProvider.ScopesSupported = {"openid", "email"};
  TOpenIdConfig c;
  c.ConfigurationUrl = Q(FProvider.DiscoveryUrl());
  struct {
    QString in, out;
  } cases[] = {{"user.read openid email", "openid email"}, {"email", "openid email"}, {"user.read", ""},
               {"email  email", "openid email email"},      {"Email", ""}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.in.toStdString());
    c.SetScope(k.in);
    EXPECT_EQ(c.Scope(), k.out);
  }
  FProvider.ScopesSupported.clear();
  TOpenIdConfig d;
  d.ConfigurationUrl = Q(FProvider.DiscoveryUrl() + "?none");
  d.SetScope("profile phone openid");
  EXPECT_EQ(d.Scope(), "profile openid");
  // An unreachable document: no endpoints, no scope.
  TOpenIdConfig gone;
  gone.ConfigurationUrl = "http://127.0.0.1:1/.well-known/openid-configuration";
  gone.SetScope("openid");
  EXPECT_EQ(gone.Scope(), "");
  EXPECT_EQ(gone.TokenEndPoint(), "");
}

TEST_F(OpenIdTest, DeviceAuthorizationRequestAndAnswer) {
  EXPECT_EQ(TOpenIdSelkarUtils::BuildDeviceAuthorizationRequestData("a&b", "openid email"),
            "client_id=a&b&scope=openid%20email&max_age=0");
  auto client = Client();
  for (int status : {200, 201}) {
    FProvider.DeviceStatus = status;
    auto data = DeviceCode(*client);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->UserCode, "ABCD-EFGH");
    EXPECT_EQ(data->DeviceCode, "dev-code-1");
    EXPECT_EQ(data->ExpiresIn, 600);
    EXPECT_EQ(data->Interval, 1);
    EXPECT_EQ(data->VerificationUri, Q(FProvider.BaseUrl() + "/activate"));
  }
  FProvider.DeviceStatus = 400;
  EXPECT_FALSE(DeviceCode(*client));
  EXPECT_THROW(client->GetOpenIdDeviceCode("x", "unknown", "openid"), EOpenIdError);
}

TEST_F(OpenIdTest, PollAnswers) {
  auto client = Client();
  auto data = DeviceCode(*client);
  FProvider.ScriptTokens({"pending", "slow_down", "expired_token", "garbage", "tokens"});
  EXPECT_FALSE(client->PollForTokensDeviceFlow(*data, Q(FProvider.ClientId)));
  EXPECT_FALSE(client->PollForTokensDeviceFlow(*data, Q(FProvider.ClientId)));
  EXPECT_EQ(data->Interval, 6);  // slow_down: five seconds more
  try {
    client->PollForTokensDeviceFlow(*data, Q(FProvider.ClientId));
    ADD_FAILURE();
  } catch (const EOpenIdTokenPollError& e) {
    EXPECT_TRUE(e.Message().startsWith("OpenId token request failed. HTTP status code: 400. Message: Bad Request\r\n"));
    EXPECT_TRUE(e.Message().contains("expired_token"));
  }
  try {
    client->PollForTokensDeviceFlow(*data, Q(FProvider.ClientId));
    ADD_FAILURE();
  } catch (const EOpenIdTokenPollError& e) {
    EXPECT_EQ(e.Message(), "OpenId token request failed. HTTP status code: -200. Message: Failed to parse response");
  }
  auto model = client->PollForTokensDeviceFlow(*data, Q(FProvider.ClientId));
  ASSERT_TRUE(model);
  EXPECT_EQ(model->AccessToken, "access-token-1");
  EXPECT_EQ(model->IdToken, "id.token.1");
  EXPECT_EQ(model->ClientId, Q(FProvider.ClientId));
  EXPECT_EQ(model->ConfigurationURL, Q(FProvider.DiscoveryUrl()));
  const auto body = FProvider.Requests("/token").back().Body;
  EXPECT_EQ(body, "client_id=client-1&grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Adevice_code"
                  "&device_code=dev-code-1");
}

TEST_F(OpenIdTest, DeviceFlowFollowsTheDeviceGrantRules) {
  auto client = Client();
  // No interval in the answer: five seconds.
  FProvider.Interval = 0;
  auto data = DeviceCode(*client);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Interval, 5);
  FProvider.Interval = 1;

  // Only the error member counts: a code that merely mentions a polling
  // word ends the polling.
  data = DeviceCode(*client);
  FProvider.ScriptTokens({"not_authorization_pending", "slow_down_refused"});
  EXPECT_THROW(client->PollForTokensDeviceFlow(*data, Q(FProvider.ClientId)), EOpenIdTokenPollError);
  EXPECT_THROW(client->PollForTokensDeviceFlow(*data, Q(FProvider.ClientId)), EOpenIdTokenPollError);
  EXPECT_EQ(data->Interval, 1);

  // The code's lifetime runs from when it was issued: a code that has
  // expired before polling starts is never polled with.
  FProvider.ExpiresIn = 3;
  FProvider.ScriptTokens({"pending"});
  TOutcome expired;
  auto poller = Poller(expired);  // 3 "seconds" of 20 ms
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const size_t before = FProvider.Count("/token");
  poller->Start();
  poller->WaitFor();
  EXPECT_EQ(expired.State, oipsFailure);
  EXPECT_EQ(FProvider.Count("/token"), before);
}

TEST_F(OpenIdTest, DeviceFlowLoginCompletes) {
  FProvider.ScriptTokens({"pending", "pending", "tokens"});
  TOutcome out;
  auto poller = Poller(out);
  std::atomic<bool> mainThread{true};
  int loginCalls = 0;
  QString loggedWith;
  TOpenIdSelkarLoginThread login(
      [&] {
        ++loginCalls;
        mainThread = mainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        std::lock_guard<std::mutex> lock(out.Lock);
        if (!out.Model) return false;
        loggedWith = out.Model->AccessToken;  // the registry login would go here
        return true;
      },
      [&] { return out.State == oipsFailure; });
  login.SleepMs = 2;
  poller->Start();
  login.Start();
  PumpUntil([&] { return login.Finished(); });
  EXPECT_EQ(out.State, oipsSuccess);
  EXPECT_TRUE(login.LoginSuccess());
  EXPECT_EQ(loggedWith, "access-token-1");
  EXPECT_TRUE(mainThread);
  EXPECT_GE(loginCalls, 1);
  const auto polls = FProvider.Requests("/token");
  ASSERT_EQ(polls.size(), 3u);
  // Interval 1: whole "seconds" since the last attempt must exceed 1.
  EXPECT_GE(polls[1].At - polls[0].At, std::chrono::milliseconds(40));
  poller->WaitFor();
}

TEST_F(OpenIdTest, SlowDownWidensTheIntervalInsteadOfEndingTheLogin) {
  FProvider.ScriptTokens({"slow_down", "tokens"});
  TOutcome out;
  auto poller = Poller(out, 10);
  poller->Start();
  poller->WaitFor();
  EXPECT_EQ(out.State, oipsSuccess);
  const auto polls = FProvider.Requests("/token");
  ASSERT_EQ(polls.size(), 2u);
  EXPECT_GE(polls[1].At - polls[0].At, std::chrono::milliseconds(70));  // more than 1 + 5 "seconds"
}

TEST_F(OpenIdTest, ExpiryAndRefusalEndPollingWithFailure) {
  FProvider.ExpiresIn = 5;
  FProvider.ScriptTokens({"pending"});
  TOutcome expired;
  // "Seconds" long enough that a request on a loaded machine stays well
  // inside one, so the count of attempts does not depend on the load.
  auto poller = Poller(expired, 200);
  poller->Start();
  poller->WaitFor();
  EXPECT_EQ(expired.State, oipsFailure);
  EXPECT_FALSE(expired.Model);
  EXPECT_GE(FProvider.Count("/token"), 2u);  // attempts every two "seconds" until 5 have passed
  EXPECT_LE(FProvider.Count("/token"), 3u);

  FProvider.ExpiresIn = 600;
  FProvider.ScriptTokens({"access_denied"});
  TOutcome denied;
  auto second = Poller(denied);
  second->Start();
  second->WaitFor();
  EXPECT_EQ(denied.State, oipsFailure);
}

TEST_F(OpenIdTest, CancelEndsBothThreadsPromptly) {
  FProvider.ScriptTokens({"pending"});
  TOutcome out;
  auto poller = Poller(out, 1000);
  std::atomic<bool> gaveUp{false};
  TOpenIdSelkarLoginThread login([] { return false; }, [&] { return gaveUp.load(); });
  poller->Start();
  login.Start();
  PumpUntil([&] { return FProvider.Count("/token") == 1; });
  QElapsedTimer t;
  t.start();
  poller->Terminate();
  poller->WaitFor();
  gaveUp = true;
  login.WaitFor();
  EXPECT_LT(t.elapsed(), 1000);
  EXPECT_EQ(out.State, oipsFailure);
  EXPECT_FALSE(login.LoginSuccess());
  poller.reset();  // frees the client and the data
}

TEST_F(OpenIdTest, InvalidDeviceDataStaysWithTheCaller) {
  auto client = Client();
  auto data = std::make_unique<TOpenIdDeviceAuthorizationDataModel>();
  data->UserCode = "U";
  data->DeviceCode = "D";
  data->ExpiresIn = 10;
  data->Interval = 0;
  EXPECT_THROW(TOpenIdTokenPollerThread(std::move(client), std::move(data), "client-1"), EThread);
  EXPECT_TRUE(client);
  EXPECT_TRUE(data);
}

TEST_F(OpenIdTest, LoginThreadStopsAtOnceWhenPollingHasEnded) {
  bool called = false;
  TOpenIdSelkarLoginThread login([&] { return called = true; }, [] { return true; });
  login.Start();
  login.WaitFor();
  EXPECT_FALSE(called);
  EXPECT_FALSE(login.LoginSuccess());
}

class OpenIdTokenChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUtcOffsetFunction([](TDateTime) { return 0; });
    SetNowFunction([] { return UnixDateDelta + 1700000000 / 86400.0; });
  }
  void TearDown() override {
    ResetNowFunction();
    ResetUtcOffsetFunction();
  }
  static QString IdToken(nlohmann::ordered_json payload) {
    TJWTSignOptions o;
    o.IssuedAt = 1;
    return TJWTToken::Sign(payload, "k", o);
  }
};

TEST_F(OpenIdTokenChecksTest, ExpiryAudienceAndAuthTime) {
  TOpenIdClientSelkar client({}, nullptr);
  const int64_t now = 1700000000;
  EXPECT_TRUE(client.CheckIdTokenExpAndAud(IdToken({{"exp", now - 300}, {"aud", "c"}}), "c"));
  EXPECT_FALSE(client.CheckIdTokenExpAndAud(IdToken({{"exp", now - 301}, {"aud", "c"}}), "c"));
  EXPECT_FALSE(client.CheckIdTokenExpAndAud(IdToken({{"aud", "c"}}), "c"));
  EXPECT_FALSE(client.CheckIdTokenExpAndAud(IdToken({{"exp", now}, {"aud", {"c"}}}), "c"));
  EXPECT_FALSE(client.CheckIdTokenExpAndAud(IdToken({{"exp", now}, {"aud", "C"}}), "c"));
  EXPECT_TRUE(TOpenIdClientSelkar::CheckAuthTime(IdToken({{"auth_time", now - 180}})));
  EXPECT_FALSE(TOpenIdClientSelkar::CheckAuthTime(IdToken({{"auth_time", now - 181}})));
  EXPECT_FALSE(TOpenIdClientSelkar::CheckAuthTime(IdToken({{"auth_time", now + 1}})));
  EXPECT_FALSE(TOpenIdClientSelkar::CheckAuthTime(IdToken({})));
  // Without a registered token verifier nobody is let in.
  TOpenIdClientSelkar none(TOpenIdConfigArray{}, nullptr);
  TOpenIdAuthInfoModel info;
  EXPECT_THROW(none.Authenticate(info), EOpenIdError);

  // The client answers for its public interface, found by its identifier.
  auto jaettu = std::make_shared<TOpenIdClientSelkar>(TOpenIdConfigArray{}, nullptr);
  EXPECT_EQ(IOpenIdClientPublic::IID, StringToGUID(QStringLiteral("{A1AC6C3F-C036-46F4-900A-FCD397CC3BD8}")));
  auto julkinen = std::dynamic_pointer_cast<IOpenIdClientPublic>(jaettu->QueryInterface(IOpenIdClientPublic::IID));
  ASSERT_NE(julkinen, nullptr);
  EXPECT_THROW(julkinen->Authenticate(info), EOpenIdError);
  EXPECT_EQ(jaettu->QueryInterface(IOpenIdConnection::IID), nullptr);
}

}  // namespace
