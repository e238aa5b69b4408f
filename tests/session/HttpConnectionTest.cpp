#include "session/HttpConnection.h"

#include <gtest/gtest.h>

#include <QUuid>
#include <atomic>
#include <chrono>
#include <thread>

#include "Utils/SafeStringList.h"
#include "platform/DateTime.h"
#include "platform/HttpClient.h"
#include "platform/Threads.h"
#include "session/libnokoutils.h"
#include "session/modernhttp.h"
#include "support/FakeRegistryHttps.h"
#include "support/FakeRegistryServer.h"
#include "support/TestCertificates.h"
#include "support/TestSupport.h"

namespace {

// A request card is one field: "Q", then the command and its payload. Replies use the same shape
// with "R", as in "Rpong".
QByteArray RequestCard(const QByteArray& commandAndPayload) {
  return fakeserver::BuildCard({QByteArray("Q") + commandAndPayload});
}

class HttpConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TLibNokoUtils::ResetForTesting();
    THttpClient::SetExtraTrustedCertificates(testsupport::TestCertificates().CaCertPem);
    FCore.SetReply("ECHO", "pong");
    FHttps.Start();
    FBase = QStringLiteral("https://127.0.0.1:%1").arg(FHttps.Port());
  }
  void TearDown() override {
    FHttps.Stop();
    // A test's clock function refers to a local variable of that test, so it must not stay
    // installed.
    ResetNowFunction();
    THttpClient::SetExtraTrustedCertificates(QByteArray());
  }

  // Declared before FHttps, which takes a reference to it: members are built in this order and
  // destroyed in reverse.
  TFakeRegistryServer FCore;
  TFakeRegistryHttps FHttps{FCore};
  QString FBase;
};

// Without a cookie the client sends its version headers; once a reply has brought one, the cookie
// goes instead. A session count that stays at 1 shows that the server recognised it.
TEST_F(HttpConnectionTest, FirstPostAnnouncesTheVersionUntilTheCookieIsKnown) {
  TClientHttp client(QStringLiteral("SelkarSID"), QString());
  TSafeStringList headers;
  headers.Add(QStringLiteral("X-UserLang: 2"));
  const TClientHttpResponse first = client.Post(FBase + QStringLiteral("/legacy"), RequestCard("ECHO"), &headers);
  EXPECT_TRUE(first.Success);
  EXPECT_EQ(200, first.ResultCode);
  EXPECT_EQ(QStringLiteral("OK"), first.ResultText);
  EXPECT_EQ(fakeserver::BuildCard({"Rpong"}), first.ResponseBody);
  ASSERT_EQ(1, FHttps.SessionCount());
  EXPECT_FALSE(client.SessionCookie().isEmpty());

  const TClientHttpResponse second = client.Post(FBase + QStringLiteral("/legacy"), RequestCard("ECHO"), nullptr);
  EXPECT_TRUE(second.Success);
  const auto sent = FHttps.HttpRequestsTo(QStringLiteral("/legacy"));
  ASSERT_EQ(2u, sent.size());
  EXPECT_EQ(QStringLiteral("29"), sent[0].Header("X-CommVersionMajor"));
  EXPECT_EQ(QStringLiteral("84"), sent[0].Header("X-CommVersionMinor"));
  EXPECT_EQ(QStringLiteral("2"), sent[0].Header("X-UserLang"));
  EXPECT_EQ(QStringLiteral("application/octet-stream"), sent[0].Header("Content-Type"));
  EXPECT_TRUE(sent[0].Header("User-Agent").startsWith(QStringLiteral("Selkar client ")));
  EXPECT_FALSE(sent[1].HasHeader("X-CommVersionMajor"));
  EXPECT_FALSE(sent[1].HasHeader("X-UserLang"));  // headers belong to one request
  EXPECT_EQ(client.SessionCookie(), sent[1].SessionCookie);
  EXPECT_EQ(1, FHttps.SessionCount());
}

TEST_F(HttpConnectionTest, ClientObjectIsRenewedAfterTheRefreshRate) {
  TDateTime clock = EncodeDate(2024, 3, 1) + 0.5;
  SetNowFunction([&] { return clock; });
  auto preferences = std::make_shared<THttpPreferences>();
  TClientHttp client(QStringLiteral("SelkarSID"), QString(), preferences);
  client.Post(FBase + QStringLiteral("/legacy"), RequestCard("ECHO"), nullptr);
  const QString cookie = client.SessionCookie();
  struct Step {
    double Minutes;
    int32_t Rate;
    bool NewClient;
  };
  // Time is measured from the latest request, not from creation: after the first two steps the
  // clock has moved 8.9 minutes, yet a rate of 5 has not renewed the client. Reaching 5.0 does,
  // and a rate of 0 renews even when no time has passed.
  const Step steps[] = {{4.0, 5, false}, {4.9, 5, false}, {5.0, 5, true}, {0.0, 0, true}, {1.0, 2, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Minutes);
    preferences->SetPreferredClientRefreshRate(s.Rate);
    // TDateTime counts days, so minutes are divided by 1440.
    clock += s.Minutes / (24.0 * 60.0);
    const int32_t before = client.ClientGeneration();
    const TClientHttpResponse r = client.Get(FBase + QStringLiteral("/heartbeat"));
    EXPECT_TRUE(r.Success);
    EXPECT_EQ(s.NewClient ? before + 1 : before, client.ClientGeneration());
    const auto beats = FHttps.HttpRequestsTo(QStringLiteral("/heartbeat"));
    // The last entry is the heartbeat itself and the one before it the previous request, which
    // exists from the start thanks to the Post above.
    const auto all = FHttps.HttpRequests();
    // A new client object opens a new connection and still carries the cookie.
    EXPECT_EQ(s.NewClient, beats.back().RemotePort != all[all.size() - 2].RemotePort);
    EXPECT_EQ(cookie, beats.back().SessionCookie);
  }
}

TEST_F(HttpConnectionTest, TransportFailuresAreNotSuccess) {
  auto preferences = std::make_shared<THttpPreferences>();
  preferences->SetRequestTimeoutMs(300);
  FCore.SetHandler("HANG", [](const TFakeRequest&, TFakeRegistryServer&) {
    TFakeReply r;
    r.Silent = true;
    return r;
  });
  // The server holds its answer far longer than the time-out, so a late
  // failure is told apart from the time-out even on a loaded machine.
  FHttps.SetSilentHoldMs(4000);
  TClientHttp client(QStringLiteral("SelkarSID"), QString(), preferences);
  // This does not reach the client: the time-out was taken at construction and stays at 300.
  preferences->SetRequestTimeoutMs(60000);
  EXPECT_EQ(300, client.Timeout());
  const auto start = std::chrono::steady_clock::now();
  const TClientHttpResponse r = client.Post(FBase + QStringLiteral("/legacy"), RequestCard("HANG"), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3000));
  EXPECT_FALSE(r.Success);
  // No HTTP answer arrived, so there is no status code and the cause is in the socket fields.
  EXPECT_EQ(0, r.ResultCode);
  EXPECT_NE(0, r.SocketError);
  EXPECT_FALSE(r.SocketErrorText.isEmpty());

  // An untrusted server certificate is a transport failure too.
  THttpClient::SetExtraTrustedCertificates(QByteArray());
  TClientHttp untrusting(QStringLiteral("SelkarSID"), QString());
  const TClientHttpResponse refused = untrusting.Get(FBase + QStringLiteral("/heartbeat"));
  EXPECT_FALSE(refused.Success);
  EXPECT_NE(0, refused.SocketError);
}

TEST_F(HttpConnectionTest, PollerHandsPushedCardsOnAndStopsAfterFiveFailures) {
  // The poller needs an existing session, so an ordinary client fetches the cookie first.
  TClientHttp first(QStringLiteral("SelkarSID"), QString());
  first.Post(FBase + QStringLiteral("/legacy"), RequestCard("ECHO"), nullptr);
  // The data callback runs on the poller's thread, so the mutex guards received. What the
  // callbacks capture is declared before polly and therefore outlives it.
  std::mutex mutex;
  QList<QByteArray> received;
  std::atomic<int> disconnects{0};
  TObject* sender = nullptr;
  TPolly polly(FBase, first.SessionCookie(), QStringLiteral("SelkarSID"), QStringLiteral("Selkar"),
               [&](const QByteArray& data) {
                 std::lock_guard<std::mutex> hold(mutex);
                 received << data;
               });
  polly.SetOnDisconnect([&](TObject* s) {
    // A plain pointer, written before the atomic counter is raised. The test reads the counter
    // first, which makes this write visible to it.
    sender = s;
    ++disconnects;
  });
  polly.SetIntervalSeconds(THttpPreferences().PreferredEventInterval());
  polly.SetStepMs(20);  // polls 0.2 s apart instead of a second
  polly.SetActive(true);
  polly.Start();
  FCore.PushMessage("INF", "hello");
  // Waits at most 50 times 100 ms, or 5 seconds. The lock is released before the sleep so that the
  // poller can deliver.
  for (int i = 0; i < 50; ++i) {
    {
      std::lock_guard<std::mutex> hold(mutex);
      if (!received.isEmpty()) break;
    }
    Sleep(100);
  }
  {
    std::lock_guard<std::mutex> hold(mutex);
    ASSERT_EQ(1, received.size());
    EXPECT_EQ(fakeserver::BuildCard({fakeserver::MessageField("INF", "hello")}), received[0]);
  }
  EXPECT_EQ(0, disconnects.load());
  const size_t pollsBefore = FHttps.HttpRequestsTo(QStringLiteral("/poll")).size();
  FHttps.SetDown(true);
  for (int i = 0; i < 100 && !polly.Finished(); ++i) Sleep(100);
  EXPECT_TRUE(polly.Finished());
  EXPECT_EQ(1, disconnects.load());
  EXPECT_EQ(&polly, sender);
  // Failed polls are logged too, so exactly five more show where the poller gives up. The
  // disconnect callback came once for the whole run, not once for each failure.
  EXPECT_EQ(pollsBefore + 5, FHttps.HttpRequestsTo(QStringLiteral("/poll")).size());
}

TEST_F(HttpConnectionTest, PollerWithoutCookieOrUrlEndsAtOnce) {
  for (const auto& [url, cookie] : {std::pair<QString, QString>{QString(), QStringLiteral("abc")},
                                    std::pair<QString, QString>{FBase, QString()}}) {
    std::atomic<int> disconnects{0};
    TPolly polly(url, cookie, QStringLiteral("SelkarSID"), QString(), nullptr);
    polly.SetOnDisconnect([&](TObject*) { ++disconnects; });
    polly.SetActive(true);
    polly.Start();
    // Nobody asks the thread to stop, so a poller that kept running would hang the test here.
    polly.WaitFor();
    EXPECT_EQ(1, disconnects.load());
  }
  EXPECT_TRUE(FHttps.HttpRequestsTo(QStringLiteral("/poll")).empty());
}

// The native requester over the test stand-in of the library.
class ModernRequesterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TLibNokoUtils::ResetForTesting(QStringLiteral(NOKOUTILS_FULL_PATH));
    // A failed ASSERT in SetUp keeps the test body from running without the library.
    ASSERT_TRUE(TLibNokoUtils::LoadUtilsLibrary());
  }
  void TearDown() override {
    TLibNokoUtils::ResetForTesting();
  }
};

TEST_F(ModernRequesterTest, HeadersCookieAndResultFields) {
  // With the library loaded, the factory returns the native requester. The pointer is just
  // compared with null, as the object dies at the end of this statement.
  EXPECT_NE(nullptr, dynamic_cast<TModernSelkarClientHTTP*>(NewSelkarHttpRequester("SelkarSID", "").get()));
  auto preferences = std::make_shared<THttpPreferences>();
  TModernSelkarClientHTTP client(QStringLiteral("SelkarSID"), QString(), preferences);
  EXPECT_EQ(60000, client.Timeout());
  TSafeStringList headers;
  // A header line is split at its first colon and the value trimmed, so the second colon and the
  // quotes survive.
  headers.Add(QStringLiteral("X-Username: \"a:b\" "));
  headers.Add(QStringLiteral("X-UserThreadGuid: {6f9619ff-8b86-d011-b42d-00cf4fc964ff}"));
  headers.Add(QStringLiteral("NoColon"));
  // Set after construction and still in effect: it shows below as Connection=close.
  preferences->SetPreferredKeepalive(false);
  const TClientHttpResponse r = client.Post(QStringLiteral("https://h/legacy"), "card", &headers);
  EXPECT_TRUE(r.Success);
  EXPECT_EQ(200, r.ResultCode);
  const QByteArray body = r.ResponseBody;
  EXPECT_TRUE(body.contains("[Content-Type=application/octet-stream]"));
  EXPECT_TRUE(body.contains("[X-Username=\"a:b\"]"));
  EXPECT_TRUE(body.contains("[X-UserThreadGuid={6f9619ff-8b86-d011-b42d-00cf4fc964ff}]"));
  EXPECT_FALSE(body.contains("NoColon"));
  EXPECT_TRUE(body.contains("[X-CommVersionMajor=29][X-CommVersionMinor=84][Connection=close]"));
  // The h value is not known beforehand, so it is cut out of the body itself: it starts 3
  // characters after the start of " h=" and runs up to " c=". What the check really pins down is
  // its surroundings: 60000, an empty cookie and "card".
  EXPECT_TRUE(body.endsWith(" t=60000 h=" + body.mid(body.indexOf(" h=") + 3, body.indexOf(" c=") - body.indexOf(" h=") - 3) +
                            " c= b=card"));
  EXPECT_EQ(QStringLiteral("stub"), client.SessionCookie());

  // An error status counts as a failure, and its code appears in both number fields. The text goes
  // to SocketErrorText with its "ä" intact, while ResultText stays empty.
  const TClientHttpResponse failed = client.Get(QStringLiteral("https://h/status/503"));
  EXPECT_FALSE(failed.Success);
  EXPECT_EQ(503, failed.ResultCode);
  EXPECT_EQ(503, failed.SocketError);
  EXPECT_EQ(QStringLiteral("failed ä 503"), failed.SocketErrorText);
  EXPECT_TRUE(failed.ResultText.isEmpty());

  // A client built with a cookie sends no version headers even in its first request. With an empty
  // body and no header list there is no Content-Type either.
  TModernSelkarClientHTTP withCookie(QStringLiteral("SelkarSID"), QStringLiteral("known"));
  const QByteArray second = withCookie.Post(QStringLiteral("https://h/poll"), QByteArray(), nullptr).ResponseBody;
  EXPECT_TRUE(second.contains(" c=SelkarSID=known "));
  EXPECT_FALSE(second.contains("X-CommVersionMajor"));
  EXPECT_FALSE(second.contains("Content-Type"));
}

}  // namespace
