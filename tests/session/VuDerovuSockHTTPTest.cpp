/*
 * Runs the HTTPS session client against a fake registry server and checks both ends: what the
 * client returns and which requests the server recorded. The fixture trusts the test CA, starts
 * the server and opens a connection whose callbacks collect pushed messages and count disconnects.
 * Ordinary requests go to /legacy; the first one that brings a session cookie also starts a
 * poller, which fetches pushed messages and delayed replies through /poll. Tests that wait for
 * such a delivery therefore send ECHO first and then shorten the poll step.
 */
#include "session/VuDerovuSockHTTP.h"

#include <gtest/gtest.h>

#include <QUuid>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

#include "Utils/ThreadLock.h"
#include "platform/HttpClient.h"
#include "platform/Threads.h"
#include "session/ConnectionVariables.h"
#include "session/libnokoutils.h"
#include "support/FakeRegistryHttps.h"
#include "support/FakeRegistryServer.h"
#include "support/TestCertificates.h"
#include "support/TestSupport.h"
#include "support/Restore.h"

namespace {

// The reply is captured by value, so the handler stays valid after the caller's local TFakeReply
// has changed or gone out of scope.
TFakeHandler Reply(const TFakeReply& reply) {
  return [reply](const TFakeRequest&, TFakeRegistryServer&) { return reply; };
}

// The client end to end against the fake server's HTTPS side.
class HttpsConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TLibNokoUtils::ResetForTesting();
    // The extra CA is static state of THttpClient and would outlast the fixture, so TearDown
    // clears it again. Without it the fake server's certificate is not accepted.
    THttpClient::SetExtraTrustedCertificates(testsupport::TestCertificates().CaCertPem);
    FCore.SetReply("ECHO", "pong");
    FHttps.Start();
  }
  void TearDown() override {
    // The connection goes first, while the server still runs and the mutex, message list and
    // counter used by its callbacks still exist. Those members are declared after FConnection, so
    // implicit destruction would remove them before it.
    FConnection.reset();
    FHttps.Stop();
    THttpClient::SetExtraTrustedCertificates(QByteArray());
  }
  // The session's preferences: every connection opened shares them.
  TSelkarConnectionHTTP& Open() {
    // A second Open destroys the previous connection, so a reference returned by an earlier call
    // dangles from then on.
    FConnection = std::make_unique<TSelkarConnectionHTTP>(QStringLiteral("127.0.0.1"), FHttps.Port(), FPreferences);
    FConnection->OnHandleMessage = [this](TSelkarConnectionBase*, const QByteArray& msg) {
      std::lock_guard<std::mutex> hold(FMutex);
      FMessages << msg;
    };
    FConnection->SetOnDisconnect([this](TObject*) { ++FDisconnects; });
    FConnection->Connect();
    return *FConnection;
  }
  // Polls 0.1 s apart instead of a second: what a test waits for arrives
  // with the next poll. The poller exists after the first request.
  void FastPolls(TSelkarConnectionHTTP& c) {
    // ASSERT_NE returns from this helper only, so the calling test carries on after a failure
    // here.
    ASSERT_NE(nullptr, c.Polly());
    c.Polly()->SetStepMs(10);
  }
  // Returns a copy made under the lock, so a test can inspect it while more messages arrive.
  QList<QByteArray> Messages() {
    std::lock_guard<std::mutex> hold(FMutex);
    return FMessages;
  }
  // Counts the time slept, not the time spent in pred. The default 6000 ms gives up to 300 checks
  // 20 ms apart, plus a last one after the final sleep.
  static bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 6000) {
    for (int waited = 0; waited < timeoutMs; waited += 20) {
      if (pred()) return true;
      Sleep(20);
    }
    return pred();
  }
  // Turns the expected exception into its text for a one-line comparison. The placeholder makes a
  // missing exception fail that comparison; exceptions of other types pass through.
  static QString LostMessage(const std::function<void()>& action) {
    try {
      action();
    } catch (const ESelkarConnectionException& e) {
      return e.Message();
    }
    return QStringLiteral("<no exception>");
  }

  // FHttps is built from FCore, so FCore must stay declared before it.
  TFakeRegistryServer FCore;
  TFakeRegistryHttps FHttps{FCore};
  std::unique_ptr<TSelkarConnectionHTTP> FConnection;
  // Outlives the single connection: a value set here before Open, or taken from a version reply,
  // is still there for the next connection.
  THttpPreferencesPtr FPreferences = std::make_shared<THttpPreferences>();
  std::mutex FMutex;
  QList<QByteArray> FMessages;
  std::atomic<int> FDisconnects{0};
};

// An unusable host or port gives an empty URL rather than an exception. An IPv6 literal such as
// ::1 gets brackets, so its colons cannot be read as the port separator.
TEST(HttpsConnectionUrlTest, BaseUrlNeedsHostAndPositivePort) {
  EXPECT_EQ(QStringLiteral("https://srv:8443"), TSelkarConnectionHTTP(QStringLiteral("srv"), 8443).BaseUrl());
  EXPECT_EQ(QString(), TSelkarConnectionHTTP(QStringLiteral("srv"), 0).BaseUrl());
  EXPECT_EQ(QString(), TSelkarConnectionHTTP(QStringLiteral("srv"), -1).BaseUrl());
  EXPECT_EQ(QString(), TSelkarConnectionHTTP(QString(), 2053).BaseUrl());
  EXPECT_EQ(QStringLiteral("https://[::1]:2053"), TSelkarConnectionHTTP(QStringLiteral("::1"), 2053).BaseUrl());
}

TEST_F(HttpsConnectionTest, ConnectVersionAndAnEncryptedRequest) {
  TSelkarConnectionHTTP& c = Open();
  EXPECT_TRUE(c.Connected());
  // WasConnected stays false as long as the connection is still up.
  EXPECT_FALSE(c.WasConnected());
  EXPECT_TRUE(c.HasRequiredLibraries());
  EXPECT_NE(nullptr, dynamic_cast<TClientHttp*>(c.RequesterClient()));
  EXPECT_TRUE(c.InitVersion());
  EXPECT_EQ(29, c.ServerVersionMajor());
  EXPECT_EQ(84, ServerFacts().SrvCommMinor);
  EXPECT_EQ(QStringLiteral("5.1.0"), ServerFacts().SrvVersio);
  EXPECT_EQ(QStringLiteral("Testikoulu"), ServerFacts().SrvOmistaja);
  TCryptoInfo info;
  EXPECT_TRUE(c.InitCrypto(rl1024, &info));
  // Over HTTPS InitCrypto succeeds without producing a session key, whereas the TCP client fills
  // this field.
  EXPECT_TRUE(info.PlaintextSymmetricKey.isEmpty());

  TSelkarRequestUserInfo user;
  user.Language = 3;
  user.SubLanguage = 7;
  user.UserInfo = QStringLiteral("matti");
  user.School = 12;
  user.Usertype = 2;
  user.UserId = 345;
  user.UserWPasswdId = 6;
  // The optional lets the test end the override of UserThreadGuid at identity.reset() instead of
  // at the end of the scope.
  std::optional<testsupport::TRestore<QUuid>> identity;
  identity.emplace(UserThreadGuid, QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a7b-8c9d-0e1f2a3b4c5d}")));
  // The two calls differ in the user info: the first supplies the headers compared in the table
  // below, the second shows what is sent without it.
  EXPECT_EQ(QByteArray("pong"), c.Request("ECHO", &user));
  EXPECT_EQ(QByteArray("pong"), c.Request("ECHO"));
  ASSERT_EQ(2u, FCore.RequestsFor("ECHO").size());
  EXPECT_EQ(QStringLiteral("https"), FCore.RequestsFor("ECHO")[0].Transport);

  const auto legacy = FHttps.HttpRequestsTo(QStringLiteral("/legacy"));
  ASSERT_EQ(2u, legacy.size());
  // Numbers travel as decimal text. The GUID was given in lower case and is expected with
  // upper-case digits and braces.
  const std::pair<const char*, QString> expected[] = {
      {"X-UserLang", QStringLiteral("3")},       {"X-UserSubLang", QStringLiteral("7")},
      {"X-Username", QStringLiteral("matti")},   {"X-UserSchool", QStringLiteral("12")},
      {"X-Usertype", QStringLiteral("2")},       {"X-UserId", QStringLiteral("345")},
      {"X-UserWpassId", QStringLiteral("6")},
      {"X-UserThreadGuid", QStringLiteral("{0A1B2C3D-4E5F-4A7B-8C9D-0E1F2A3B4C5D}")},
      {"X-CommVersionMajor", QStringLiteral("29")}, {"X-CommVersionMinor", QStringLiteral("84")},
      {"Content-Type", QStringLiteral("application/octet-stream")}};
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(value, legacy[0].Header(name));
  }
  // Without user info neither the version header nor the language header is sent. The cookie is
  // there because this is the second request of the session.
  EXPECT_FALSE(legacy[1].HasHeader("X-CommVersionMajor"));
  EXPECT_FALSE(legacy[1].HasHeader("X-UserLang"));
  EXPECT_FALSE(legacy[1].SessionCookie.isEmpty());
  identity.reset();

  // The first request that brought the cookie started the poller.
  ASSERT_NE(nullptr, c.Polly());
  EXPECT_TRUE(c.Polly()->Active());
  EXPECT_TRUE(FHttps.WaitForRequests(QStringLiteral("/poll"), 1));
  // Polls must carry the same cookie as the requests, since that is what ties them to this
  // session.
  EXPECT_EQ(legacy[1].SessionCookie, FHttps.HttpRequestsTo(QStringLiteral("/poll"))[0].SessionCookie);
  EXPECT_EQ(0, FDisconnects.load());
}

TEST_F(HttpsConnectionTest, VersionAnswersAndTheirSettings) {
  TSelkarConnectionHTTP& c = Open();
  // Interval, Keepalive and Refresh are the preferences expected after the reply, whether or not
  // the reply was accepted.
  struct Case {
    const char* Json;
    bool Result;
    int32_t Interval;
    bool Keepalive;
    int32_t Refresh;
  };
  const Case cases[] = {
      {R"({"communicationMajor":29,"communicationMinor":1,"selkar":"6","owner":"O","buildExtras":"x",)"
       R"("preferredEventInterval":3,"preferredKeepalive":false,"preferredClientRefreshRate":0})",
       true, 3, false, 0},
      // Absent optional keys leave the settings as they were.
      {R"({"communicationMajor":29,"communicationMinor":2,"selkar":"6","owner":"O","buildExtras":""})", true, 3,
       false, 0},
      {R"({"communicationMajor":28,"communicationMinor":2,"selkar":"6","owner":"O","buildExtras":""})", false, 3,
       false, 0},
      {R"([1,2])", false, 3, false, 0},
      {R"({"communicationMajor":)", false, 3, false, 0},
      {R"({"communicationMajor":"29"})", false, 3, false, 0},
  };
  // The cases share one connection and one preferences object, so their order matters. The first
  // sets 3, false and 0; the other five must leave those values alone, be it because the optional
  // keys are absent, the major version is 28 or the JSON is unusable.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Json);
    FHttps.SetVersionJson(k.Json);
    EXPECT_EQ(k.Result, c.InitVersion());
    EXPECT_EQ(k.Interval, FPreferences->PreferredEventInterval());
    EXPECT_EQ(k.Keepalive, FPreferences->PreferredKeepalive());
    EXPECT_EQ(k.Refresh, FPreferences->PreferredClientRefreshRate());
  }
  // An unreachable server makes both calls return false instead of throwing.
  FHttps.SetDown(true);
  EXPECT_FALSE(c.InitVersion());
  EXPECT_FALSE(c.Heartbeat());
}

TEST_F(HttpsConnectionTest, ServerDownOrUntrustedMeansNotConnected) {
  FHttps.SetDown(true);
  EXPECT_FALSE(Open().Connected());
  FHttps.SetDown(false);
  // The server answers again, but its certificate is no longer trusted, so the TLS handshake fails
  // before an HTTP request can be sent. That is why /legacy stays empty below.
  THttpClient::SetExtraTrustedCertificates(QByteArray());
  EXPECT_FALSE(Open().Connected());
  // A connection that never came up reports the same text as one that was lost later.
  EXPECT_EQ(QStringLiteral("Selkar server connection lost!"),
            LostMessage([&] { FConnection->Request("ECHO"); }));
  EXPECT_TRUE(FHttps.HttpRequestsTo(QStringLiteral("/legacy")).empty());
}

TEST_F(HttpsConnectionTest, DelayedRepliesInBothOrders) {
  TSelkarConnectionHTTP& c = Open();
  EXPECT_EQ(QByteArray("pong"), c.Request("ECHO"));  // the session and its poller
  FastPolls(c);
  // With false the marker reaches the client ahead of the delayed answer; with true the answer is
  // there before the marker. Request must return the payload either way.
  for (const bool before : {false, true}) {
    SCOPED_TRACE(before);
    TFakeReply delayed = TFakeReply::Of(before ? "early answer" : "late answer");
    delayed.DelayedId = before ? "{B}" : "{A}";
    delayed.DelayedBeforeMarker = before;
    FCore.SetHandler("SLOW", Reply(delayed));
    EXPECT_EQ(delayed.Payload, c.Request("SLOW"));
  }
  EXPECT_EQ(0, FHttps.QueuedCards());
  EXPECT_TRUE(c.Connected());
}

TEST_F(HttpsConnectionTest, PushedMessagesReachTheirHandlers) {
  TSelkarConnectionHTTP& c = Open();
  std::atomic<int> dies{0};
  // Not atomic itself: the handler writes it before incrementing dies, and the test reads it only
  // after seeing the new count, so the counter orders the two accesses.
  QByteArray dieReason;
  c.SetOnDie([&](TSelkarConnectionBase*, const QByteArray& reason) {
    dieReason = reason;
    ++dies;
  });
  ASSERT_EQ(QByteArray("pong"), c.Request("ECHO"));
  FastPolls(c);

  FCore.PushMessage("INF", "tiedote");
  ASSERT_TRUE(WaitUntil([&] { return !Messages().isEmpty(); }));
  // OnHandleMessage gets the whole field with its code, while the DIE handler below gets just the
  // text.
  EXPECT_EQ(fakeserver::MessageField("INF", "tiedote"), Messages()[0]);

  // A ping is counted and answered by nothing over HTTPS.
  FCore.PushMessage("PNG");
  ASSERT_TRUE(WaitUntil([&] { return c.PingCounter() == 1; }));
  // Read-only mode: one TIDLE card to the base URL.
  FCore.PushMessage("ZZZ");
  ASSERT_TRUE(WaitUntil([&] { return FCore.CountField("TIDLE") == 1; }));
  EXPECT_TRUE(c.ReadonlyMode());
  const auto idle = FHttps.HttpRequestsTo(QStringLiteral("/"));
  ASSERT_EQ(1u, idle.size());
  EXPECT_EQ(fakeserver::BuildCard({"TIDLE"}), idle[0].Body);
  EXPECT_FALSE(idle[0].SessionCookie.isEmpty());
  FCore.PushMessage("YYY");
  ASSERT_TRUE(WaitUntil([&] { return !c.ReadonlyMode(); }));
  // Checked after ZZZ and YYY have gone through, so an answer to the earlier ping would have had
  // time to arrive. Leaving read-only mode sends no second TIDLE.
  EXPECT_EQ(0, FCore.CountField("TPONG"));
  EXPECT_EQ(1, FCore.CountField("TIDLE"));

  FCore.PushMessage("DIE", "huolto");
  ASSERT_TRUE(WaitUntil([&] { return dies.load() == 1; }));
  EXPECT_EQ(QByteArray("huolto"), dieReason);
}

TEST_F(HttpsConnectionTest, LostSessionEndsPollingAndTheConnection) {
  TSelkarConnectionHTTP& c = Open();
  ASSERT_EQ(QByteArray("pong"), c.Request("ECHO"));
  FastPolls(c);
  // Taken before the drop as the base for the bounds below: if it is 3, the total must end at 7 or
  // 8.
  const size_t before = FHttps.HttpRequestsTo(QStringLiteral("/poll")).size();
  FHttps.DropSessions();
  ASSERT_TRUE(WaitUntil([&] { return FDisconnects.load() == 1; }, 10000));
  EXPECT_FALSE(c.Connected());
  // Five failed polls in a row (one may have been on its way at the drop).
  const size_t after = FHttps.HttpRequestsTo(QStringLiteral("/poll")).size();
  EXPECT_GE(after, before + 4);
  EXPECT_LE(after, before + 5);
  // At 0.1 s per poll, 300 ms leaves room for about three more, so an unchanged count shows that
  // polling has stopped.
  Sleep(300);
  EXPECT_EQ(after, FHttps.HttpRequestsTo(QStringLiteral("/poll")).size());
  EXPECT_EQ(QStringLiteral("Selkar server connection lost!"), LostMessage([&] { c.Request("ECHO"); }));
  FConnection.reset();
  EXPECT_EQ(1, FDisconnects.load());  // the destructor does not announce it again
}

TEST_F(HttpsConnectionTest, FailedOrSilentRequestsDisconnect) {
  // The client gives up after 400 ms while the server holds a silent request for 3000 ms. An
  // elapsed time under 2500 ms therefore shows that the client's own timeout ended the wait.
  FPreferences->SetRequestTimeoutMs(400);
  FHttps.SetSilentHoldMs(3000);
  TSelkarConnectionHTTP& c = Open();
  TFakeReply silent;
  silent.Silent = true;
  FCore.SetHandler("HANG", Reply(silent));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(QStringLiteral("Selkar server connection lost!"), LostMessage([&] { c.Request("HANG"); }));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  EXPECT_EQ(1, FDisconnects.load());
  EXPECT_FALSE(c.Connected());

  // An error status is no reply card either.
  TSelkarConnectionHTTP& d = Open();
  // Open has replaced the first connection, so c must not be used from here on.
  TFakeReply drop;
  drop.Drop = true;
  FCore.SetHandler("GONE", Reply(drop));
  EXPECT_EQ(QStringLiteral("Selkar server connection lost!"), LostMessage([&] { d.Request("GONE"); }));
  EXPECT_FALSE(d.Connected());
}

TEST_F(HttpsConnectionTest, UnknownResponseKindRaises) {
  TSelkarConnectionHTTP& c = Open();
  // Kinds 0 and 1 are accepted but send nothing without a session cookie. Kind 2 is rejected even
  // in that state.
  c.SendResponse(0);
  c.SendResponse(1);  // no cookie yet: nothing to send
  EXPECT_TRUE(FHttps.HttpRequestsTo(QStringLiteral("/")).empty());
  try {
    c.SendResponse(2);
    FAIL();
  } catch (const ESelkarConnectionException& e) {
    EXPECT_EQ(QStringLiteral("Invalid response type: 2"), e.Message());
  }
}

}  // namespace
