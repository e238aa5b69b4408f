#include "config/SelkarHub.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <nlohmann/json.hpp>

#include "Utils/Digests.h"
#include "Utils/Log.h"
#include "config/ConfigTestSupport.h"
#include "config/IPUtils.h"
#include "platform/HttpClient.h"
#include "support/FakeHub.h"
#include "support/TestCertificates.h"
#include "support/TestSupport.h"

namespace {

using testsupport::TFakeHub;

const QString kKey = "0123456789abcdef0123456789abcdef";

class SelkarHubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FOldTrust = THttpClient::ExtraTrustedCertificates();
    THttpClient::SetExtraTrustedCertificates(testsupport::TestCertificates().CaCertPem);
    FLog = std::make_shared<configtest::TLogCapture>();
    FOldLevel = TLog::Level();
    TLog::SetLevel(llVerbose);
    TLog::AddLogger(FLog);
  }
  void TearDown() override {
    TLog::ClearLoggers();
    TLog::SetLevel(FOldLevel);
    THttpClient::SetExtraTrustedCertificates(FOldTrust);
  }
  // A hub client pointed at the fake. The time-out stays well above a TLS
  // handshake on a loaded machine; the time-out test sets its own.
  std::unique_ptr<TSelkarHub> Client(const TFakeHub& fake) {
    auto hub = std::make_unique<TSelkarHub>();
    hub->SetBaseUrl(fake.BaseUrl());
    hub->SetApikey(kKey);
    hub->SetResolveTimeoutMs(3000);
    return hub;
  }

  QByteArray FOldTrust;
  std::shared_ptr<configtest::TLogCapture> FLog;
  TLogLevel FOldLevel = llNone;
};

TEST_F(SelkarHubTest, AnswersWithoutAsking) {
  TFakeHub fake;
  auto hub = Client(fake);
  const struct {
    const char* host;
    int port;
    TSelkarHubResolveType type;
    int httpPort;
  } cases[] = {
      {"10.1.2.3", 1222, phrIPBased, 0},
      {"255.255.255.255", 1222, phrIPBased, 0},
      {"any.example", 2083, phrForced, 2083},
      {"any.example", 2053, phrForced, 2053},
      {"10.1.2.3", 2053, phrIPBased, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    const TIpResolveResult r = hub->DomainToIP(c.host, c.port);
    EXPECT_EQ(c.type, r.ResolveType);
    EXPECT_EQ(QString(c.host), r.OriginalHost);
    EXPECT_EQ(QString(c.host), r.NewHost);
    EXPECT_EQ(c.port, r.Port);
    EXPECT_EQ(c.httpPort, r.HttpPort);
  }
  auto settings = std::make_shared<TClientSettings>();
  settings->UseHttp = true;
  hub->SetSettings(settings);
  EXPECT_EQ(phrUnresolved, hub->DomainToIP("school.selkar.orvex.fi", 1222).ResolveType);
  EXPECT_EQ(phrUnresolved, hub->DomainToIP("10.1.2.3", 2083).ResolveType);
  EXPECT_TRUE(fake.Requests().empty());
}

TEST_F(SelkarHubTest, ResolvesThroughTheHubAndCaches) {
  TFakeHub fake;
  fake.SetExpectedApikey(kKey);
  fake.AddHost("koulu.selkar.orvex.fi", 1222, "192.0.2.7", 2053);
  fake.AddHost("other.example", 1222, "192.0.2.8", 2083);
  auto hub = Client(fake);

  TIpResolveResult r = hub->DomainToIP("koulu.selkar.orvex.fi", 1222);
  EXPECT_EQ(phrResolved, r.ResolveType);
  EXPECT_EQ(QString("192.0.2.7"), r.NewHost);
  EXPECT_EQ(2053, r.HttpPort);
  ASSERT_EQ(1, fake.ResolveCount());
  const auto req = fake.Requests()[0];
  EXPECT_EQ(QString("GET"), req.Method);
  EXPECT_EQ(QString("koulu.selkar.orvex.fi"), req.Dns);
  EXPECT_EQ(QString("1222"), req.Port);
  EXPECT_EQ(kKey, req.Apikey);

  // From the cache, without a request; another letter case asks again.
  r = hub->DomainToIP("koulu.selkar.orvex.fi", 1222);
  EXPECT_EQ(phrResolved, r.ResolveType);
  EXPECT_EQ(QString("192.0.2.7"), r.NewHost);
  EXPECT_EQ(1, fake.ResolveCount());
  r = hub->DomainToIP("KOULU.selkar.orvex.fi", 1222);
  EXPECT_EQ(phrNotFound, r.ResolveType);
  EXPECT_EQ(2, fake.ResolveCount());

  // A host outside the service domain keeps its name; the port is taken.
  r = hub->DomainToIP("other.example", 1222);
  EXPECT_EQ(phrResolved, r.ResolveType);
  EXPECT_EQ(QString("other.example"), r.NewHost);
  EXPECT_EQ(2083, r.HttpPort);
  // The cache holds only the last success.
  hub->DomainToIP("koulu.selkar.orvex.fi", 1222);
  EXPECT_EQ(4, fake.ResolveCount());
}

TEST_F(SelkarHubTest, ReplyForms) {
  TFakeHub fake;
  auto hub = Client(fake);
  const struct {
    int status;
    const char* body;
    TSelkarHubResolveType type;
    const char* newHost;
    int httpPort;
  } cases[] = {
      {404, "", phrNotFound, "a.selkar.orvex.fi", 0},
      {500, "{}", phrUnresolved, "a.selkar.orvex.fi", 0},
      {200, "", phrUnresolved, "a.selkar.orvex.fi", 0},
      {200, "not json", phrUnresolved, "a.selkar.orvex.fi", 0},
      {200, "[1,2]", phrUnresolved, "a.selkar.orvex.fi", 0},
      {200, "{\"ip\":\"192.0.2.9\"}", phrResolved, "192.0.2.9", 0},
      {200, "{\"ip\":\"192.0.2.9\",\"httpPort\":\"2053\"}", phrResolved, "192.0.2.9", 0},
      // No address in the reply: the host asked for stays.
      {200, "{\"httpPort\":2053}", phrResolved, "a.selkar.orvex.fi", 2053},
      {200, "{\"ip\":\"\",\"httpPort\":2053}", phrResolved, "a.selkar.orvex.fi", 2053},
  };
  int port = 3000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    fake.ForceReply(c.status, c.body);
    // A new port each time, so the cache never answers.
    const TIpResolveResult r = hub->DomainToIP("a.selkar.orvex.fi", ++port);
    EXPECT_EQ(c.type, r.ResolveType);
    EXPECT_EQ(QString(c.newHost), r.NewHost);
    EXPECT_EQ(c.httpPort, r.HttpPort);
  }
}

TEST_F(SelkarHubTest, TimeOutIsTriedThreeTimes) {
  TFakeHub fake;
  fake.AddHost("slow.selkar.orvex.fi", 1222, "192.0.2.7", 0);
  // The time-out leaves room for a TLS handshake on a loaded machine; the
  // server's delay is far beyond it.
  fake.SetDelayMs(4000);
  auto hub = Client(fake);
  hub->SetResolveTimeoutMs(1000);
  QElapsedTimer timer;
  timer.start();
  const TIpResolveResult r = hub->DomainToIP("slow.selkar.orvex.fi", 1222);
  EXPECT_EQ(phrConnectionTimeout, r.ResolveType);
  EXPECT_EQ(QString("slow.selkar.orvex.fi"), r.NewHost);
  // Three tries that waited for the server would take 12 s.
  EXPECT_LT(timer.elapsed(), 10000);
  // A loaded server may start the last try's handler after the client gave up.
  EXPECT_TRUE(testsupport::PumpUntil([&] { return fake.ResolveCount() >= 3; }));
  EXPECT_EQ(3, fake.ResolveCount());
  EXPECT_EQ(SelkarHubResolveTimeoutMs, TSelkarHub().ResolveTimeoutMs());
}

TEST_F(SelkarHubTest, TlsFailureIsNotRetried) {
  TFakeHub untrusted(false);
  auto hub = Client(untrusted);
  const TIpResolveResult r = hub->DomainToIP("tls.selkar.orvex.fi", 1222);
  EXPECT_EQ(phrOpenSSLError, r.ResolveType);
  EXPECT_LE(untrusted.ResolveCount(), 1);

  // Nobody listening: unresolved, with a warning that does not show the key.
  hub->SetBaseUrl("https://127.0.0.1:1");
  EXPECT_EQ(phrUnresolved, hub->DomainToIP("down.selkar.orvex.fi", 1222).ResolveType);
  EXPECT_TRUE(FLog->Text().contains("Error contacting SelkarHub"));
  EXPECT_FALSE(FLog->Text().contains(kKey));
}

TEST_F(SelkarHubTest, Payloads) {
  TSelkarHub hub;
  hub.SetClientVersion("9.8.7.6");
  TIpResolveResult r;
  r.OriginalHost = "koulu.example";
  r.Port = 1222;
  r.HttpPort = 2053;
  r.ResolveType = phrResolved;
  EXPECT_EQ(QByteArray(), hub.BuildPayload(pheNone, r, "", 0));
  EXPECT_EQ(QByteArray("{\"type\":\"UNCONNECTABLE_IP\",\"data\":{\"dns\":\"koulu.example\",\"port\":1222},"
                       "\"meta\":{\"client\":\"SelkarVakri\",\"clientVersion\":\"9.8.7.6\"}}"),
            hub.BuildPayload(pheUnconnectableIP, r, "", 0));
  const auto http = nlohmann::json::parse(hub.BuildPayload(pheHttpConnectionFailed, r, "", 0).toStdString());
  EXPECT_EQ("HTTP_CONNECTION_FAILED", http["type"]);
  EXPECT_EQ(2053, http["data"]["port"]);
  hub.SetUserIdentSalt("0123456789");
  const auto user = nlohmann::json::parse(hub.BuildPayload(pheConnectionTimeout, r, "matti", 42).toStdString());
  EXPECT_EQ("SELKARHUB_CONNECTION_TIMEOUT", user["type"]);
  EXPECT_EQ(1222, user["data"]["port"]);
  EXPECT_EQ(Sha256HexOfText("matti012345678942").toStdString(), user["data"]["userIdent"]);
  EXPECT_EQ("CLIENT_OPENSSL_ERROR", SelkarHubErrorTypeText(pheOpenSSLError).toStdString());
}

TEST_F(SelkarHubTest, ReportsOnlyForResolvedResults) {
  TFakeHub fake;
  fake.SetExpectedApikey(kKey);
  auto hub = Client(fake);
  TIpResolveResult r;
  r.OriginalHost = "koulu.example";
  r.Port = 1222;
  r.ResolveType = phrConnectionTimeout;
  hub->ReportError(pheUnconnectableIP, r);
  EXPECT_TRUE(fake.Reports().empty());
  r.ResolveType = phrResolved;
  hub->ReportError(pheNone, r);
  EXPECT_TRUE(fake.Reports().empty());
  hub->ReportError(pheUnconnectableIP, r);
  ASSERT_EQ(1u, fake.Reports().size());
  const auto rep = fake.Reports()[0];
  EXPECT_EQ(QString("POST"), rep.Method);
  EXPECT_EQ(kKey, rep.Apikey);
  EXPECT_EQ(QString("application/json"), rep.ContentType);
  EXPECT_EQ(hub->BuildPayload(pheUnconnectableIP, r, "", 0), rep.Body);
  EXPECT_FALSE(FLog->Text().contains("Failed"));

  // A rejected report is logged, without the key.
  hub->SetApikey("wrong-key-1234");
  hub->ReportError(pheUnconnectableIP, r);
  EXPECT_TRUE(FLog->Text().contains("TSelkarHub.DoErrorRequest: Failed with code 401"));
  EXPECT_FALSE(FLog->Text().contains("wrong-key-1234"));
}

class TRecordingSession : public ISelkarHubSession {
 public:
  bool LoggedIn = false;
  int Calls = 0;
  QString Url, Method, Headers, ContentType;
  QByteArray Payload;
  int32_t TimeoutMs = 0;
  bool HasLoggedUser() const override { return LoggedIn; }
  void DoWebRequestFromServer(const QString& url, const QString& method, const QString& headers,
                              const QByteArray& payload, int32_t timeoutMs, const QString& contentType) override {
    ++Calls;
    Url = url;
    Method = method;
    Headers = headers;
    Payload = payload;
    TimeoutMs = timeoutMs;
    ContentType = contentType;
  }
};

TEST_F(SelkarHubTest, ReportsThroughTheServer) {
  TSelkarHub hub;
  hub.SetBaseUrl("https://hub.example");
  hub.SetApikey(kKey);
  TRecordingSession session;
  TIpResolveResult r;
  r.OriginalHost = "koulu.example";
  r.Port = 1222;
  r.ResolveType = phrConnectionTimeout;
  hub.ReportErrorViaServer(r, "matti", 5, nullptr);
  hub.ReportErrorViaServer(r, "matti", 5, &session);
  EXPECT_EQ(0, session.Calls);  // nobody logged in

  session.LoggedIn = true;
  for (TSelkarHubResolveType t : {phrResolved, phrUnresolved, phrNotFound, phrIPBased, phrForced}) {
    r.ResolveType = t;
    hub.ReportErrorViaServer(r, "matti", 5, &session);
  }
  EXPECT_EQ(0, session.Calls);

  r.ResolveType = phrOpenSSLError;
  hub.ReportErrorViaServer(r, "matti", 5, &session);
  ASSERT_EQ(1, session.Calls);
  EXPECT_EQ(QString("https://hub.example/api/notify"), session.Url);
  EXPECT_EQ(QString("POST"), session.Method);
  EXPECT_EQ(QString("x-api-key: ") + kKey, session.Headers);
  EXPECT_EQ(5000, session.TimeoutMs);
  EXPECT_EQ(QString("application/json"), session.ContentType);
  EXPECT_EQ(hub.BuildPayload(pheOpenSSLError, r, "matti", 5), session.Payload);
  r.ResolveType = phrConnectionTimeout;
  hub.ReportErrorViaServer(r, "matti", 5, &session);
  EXPECT_EQ(hub.BuildPayload(pheConnectionTimeout, r, "matti", 5), session.Payload);
}

TEST(IPUtilsTest, IsIPv4) {
  const struct {
    const char* s;
    bool ok;
  } cases[] = {{"10.1.2.3", true}, {"0.0.0.0", true},       {"255.255.255.255", true}, {"256.1.1.1", false},
               {"1.2.3", false},   {"1.2.3.4.5", false},    {"a.b.c.d", false},        {"1..2.3", false},
               {"", false},        {" 1.2.3.4", false},     {"1.2.3.4 ", false},       {"0001.2.3.4", true},
               {"::1", false},     {"koulu.example", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(c.ok, TIPUtils::IsIPv4(c.s));
  }
}

}  // namespace
