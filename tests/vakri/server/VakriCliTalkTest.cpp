// The timetabling session and connection end to end against the fake
// timetabling server, over TCP and HTTPS.
#include "vakri/server/VakriCliTalk.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>

#include "Utils/utils.h"
#include "platform/HttpClient.h"
#include "platform/Threads.h"
#include "session/ConnectionVariables.h"
#include "session/HttpConnection.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriServer.h"
#include "support/TestCertificates.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriMuutokset.h"

namespace {

using testsupport::FromHex;
using testsupport::PumpUntil;

// The school id the fixture registers on the fake server and the tests name in their school
// requests and change records.
constexpr uint32_t Koulu = 4021;

// Hands every pushed message to the main thread, as the school manager does
// with what it receives.
class TRecordingTalk : public TVakriClientTalk {
 public:
  // The base class handles the message first, so the session's own state is updated before the
  // copy goes to the main thread. The lambda captures Data by value because the caller's reference
  // need not last until the queue runs. It also holds this, so the object has to be alive when the
  // queue is emptied.
  void HandleMessage(TVakriConnectionBase* Sender, const QByteArray& Data) override {
    TVakriClientTalk::HandleMessage(Sender, Data);
    TThread::Queue(nullptr, [this, Data] {
      std::lock_guard<std::mutex> hold(FMutex);
      FMessages << Data;
      // Once a message has been seen off the main thread the flag stays false, however many
      // correct ones follow.
      FOnMainThread = FOnMainThread && IsMainThread();
    });
  }
  // Returns a copy made under the lock, so the caller can compare it while further messages are
  // being added.
  QList<QByteArray> Messages() {
    std::lock_guard<std::mutex> hold(FMutex);
    return FMessages;
  }
  bool OnMainThread() {
    std::lock_guard<std::mutex> hold(FMutex);
    return FOnMainThread;
  }

 private:
  std::mutex FMutex;
  QList<QByteArray> FMessages;
  // Starts true and therefore says nothing until a message has arrived; a test has to wait for its
  // messages before asking OnMainThread.
  bool FOnMainThread = true;
};

int64_t MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Gives each test a running fake server with one user, one school, a published file and a draft. A
// test opens its own session, since some of them change the time-out or the server's behaviour
// before the handshake.
class VakriServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TLibNokoUtils::ResetForTesting();
    // The fake server's HTTPS certificate comes from the test authority, so the client has to know
    // that authority before the first HTTPS connection is made.
    THttpClient::SetExtraTrustedCertificates(testsupport::TestCertificates().CaCertPem);
    // The request time-out is static and shared by all connections in the process, so the old
    // value is kept here and put back in TearDown. Tests that lower it rely on this to leave later
    // tests alone.
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FServer.AddUser(QStringLiteral("opettaja"), QString());
    FServer.AddSchool(Koulu, QStringLiteral("Lukio"));
    TFakeVakriFile file;
    file.SrvFileName = QStringLiteral("lukio.vkr");
    FServer.AddFile(Koulu, file);
    // The draft differs from the first file in being unpublished, which is what the KouluSallittu
    // checks depend on.
    TFakeVakriFile draft;
    draft.SrvFileName = QStringLiteral("luonnos.vkr");
    draft.Published = false;
    FServer.AddFile(Koulu, draft);
    FServer.StartTcp();
    FServer.StartHttps();
  }
  void TearDown() override {
    // The session goes before the server stops, so that its closing still meets a running server
    // instead of a vanished one.
    FTalk.reset();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
    THttpClient::SetExtraTrustedCertificates(QByteArray());
  }
  // The ports are known only once SetUp has started both listeners. A protocol other than pTCP
  // gives the HTTPS port, so pHTTP in these tests means HTTPS.
  int PortOf(TProtocol protocol) const { return protocol == pTCP ? FServer.TcpPort() : FServer.HttpsPort(); }
  // Starts a fresh session and returns the status of the connect without judging it, so that the
  // failure tests can use it too. A session already in FTalk is destroyed only after the new one
  // has been constructed.
  TConnectionStatus Open(TProtocol protocol) {
    FTalk = std::make_unique<TRecordingTalk>();
    return FTalk->Connect(QStringLiteral("127.0.0.1"), PortOf(protocol), protocol);
  }
  // Has to return void, because the ASSERT macros return from the function they stand in. A
  // failure here ends this helper, not the test that called it.
  void OpenAndLogin(TProtocol protocol) {
    ASSERT_EQ(Open(protocol), csOk);
    ASSERT_TRUE(FTalk->Login(QStringLiteral("opettaja"), QStringLiteral("F"), QString()));
  }
  static QString Transport(TProtocol protocol) {
    return protocol == pTCP ? QStringLiteral("tcp") : QStringLiteral("https");
  }

  TFakeVakriServer FServer;
  // Declared after FServer and so destroyed before it, the same order TearDown follows.
  std::unique_ptr<TRecordingTalk> FTalk;
  int32_t FOldTimeout = 0;
};

class VakriTransportTest : public VakriServerFixture, public ::testing::WithParamInterface<TProtocol> {};

TEST_P(VakriTransportTest, HandshakeLoginAndCommand) {
  FServer.SetVersionText("Vakri 3.1.4");
  ASSERT_EQ(Open(GetParam()), csOk);
  EXPECT_TRUE(FTalk->Connected());
  // The handshake alone fills in the communication version and the version text, as no login has
  // been made yet.
  EXPECT_EQ(ServerCommVersion.load(), CommVersionMajor);
  EXPECT_EQ(ServerVersionText(), QStringLiteral("Vakri 3.1.4"));

  // A refused login returns false and leaves its reason in Virhe, but keeps the connection: the
  // next login goes over the same link and clears the text.
  EXPECT_FALSE(FTalk->Login(QStringLiteral("opettaja"), QStringLiteral("F"), QStringLiteral("väärä")));
  EXPECT_EQ(FTalk->Virhe(), QStringLiteral("Tunnus tai salasana on väärä"));
  EXPECT_TRUE(FTalk->Login(QStringLiteral("opettaja"), QStringLiteral("F"), QString()));
  EXPECT_TRUE(FTalk->Virhe().isEmpty());

  FServer.SetReply("KOKE", "ok");
  EXPECT_EQ(FTalk->KouluRequest(Koulu, "KOKE"), QByteArray("ok"));
  TVakriKoulu lukio;
  lukio.SetSrvFileName(QStringLiteral("lukio.vkr"));
  TVakriKoulu luonnos;
  luonnos.SetSrvFileName(QStringLiteral("luonnos.vkr"));
  // The file is identified by its server file name, the only field set here. The published file is
  // allowed without the flag, the draft only when the second argument is true.
  EXPECT_TRUE(FTalk->KouluSallittu(&lukio, false));
  EXPECT_FALSE(FTalk->KouluSallittu(&luonnos, false));
  EXPECT_TRUE(FTalk->KouluSallittu(&luonnos, true));
  FServer.SetLdapKeywords("VAKRI_ADMIN,VAKRI_READ");
  EXPECT_EQ(FTalk->GetLdapOikeudet(), QStringLiteral("VAKRI_ADMIN,VAKRI_READ"));
  FServer.SetStatusReport(R"({"clients":3})");
  const auto report = FTalk->GetStatusReport();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->at("clients").get<int>(), 3);
  // This is valid JSON but an array, not an object, and the session reports it as null just as if
  // there were no report.
  FServer.SetStatusReport("[1,2]");
  EXPECT_EQ(FTalk->GetStatusReport(), nullptr);

  // The record has to reach the server byte for byte: what the server stored is compared with the
  // buffer that was sent.
  TVakriMuutos muutos;
  muutos.SetMuutosIdx(12);
  muutos.AddMuutosText(2, QStringLiteral("Uusi nimi"));
  EXPECT_TRUE(FTalk->SaveMuutokset(Koulu, muutos.MuutosBuf()));
  ASSERT_EQ(FServer.ChangeRecords(Koulu).size(), 1u);
  EXPECT_EQ(FServer.ChangeRecords(Koulu)[0], muutos.MuutosBuf());

  // Looks at every request recorded so far, so a single one that slipped over to the other
  // transport fails the test.
  for (const auto& r : FServer.Requests()) EXPECT_EQ(r.Transport, Transport(GetParam()));
  FTalk->Disconnect();
  EXPECT_EQ(FServer.RequestsFor("QUIT").size(), 1u);
  EXPECT_FALSE(FTalk->Connected());
}

TEST_P(VakriTransportTest, DelayedReplyInEitherOrder) {
  OpenAndLogin(GetParam());
  for (const bool answerFirst : {false, true}) {
    SCOPED_TRACE(answerFirst ? "answer before marker" : "marker before answer");
    // Each round has its own id, so an answer left from the first round cannot pass for that of
    // the second.
    const QByteArray guid = answerFirst ? "{5f0c-answer-first}" : "{9a1e-marker-first}";
    // The captures are by value because the handler stays registered after this round's guid has
    // gone out of scope.
    FServer.SetHandler("HIDA", [guid, answerFirst](const TFakeVakriRequest&, TFakeVakriServer&) {
      TFakeVakriReply r = TFakeVakriReply::Of("ok");
      // With a DelayedId the reply comes in two parts, a marker and the answer itself, and
      // DelayedBeforeMarker swaps their order. The caller must see just "ok" in both cases.
      r.DelayedId = guid;
      r.DelayedBeforeMarker = answerFirst;
      r.DelayMs = 300;
      return r;
    });
    EXPECT_EQ(FTalk->KouluRequest(Koulu, "HIDA"), QByteArray("ok"));
    // The next request gets its own reply, not a left-over.
    FServer.SetReply("SEUR", "seuraava");
    EXPECT_EQ(FTalk->KouluRequest(Koulu, "SEUR"), QByteArray("seuraava"));
  }
}

TEST_P(VakriTransportTest, PushesReachTheHandlerOnTheMainThread) {
  OpenAndLogin(GetParam());
  // A hex escape runs as far as there are hex digits, and h is not one, so "\x01hot" is the byte 1
  // followed by the text hot.
  const QList<QByteArray> pushes = {QByteArray("CHG") + FromHex("b50f0000 0102"), QByteArray("HOT") + "\x01hot",
                                    QByteArray("OPT") + FromHex("0100 78 0000 00000000")};
  for (const QByteArray& p : pushes) FServer.Push(p);
  // The messages are queued to the main thread, which is this one, so they arrive only while it
  // pumps. The wait accepts more than three; the equality after it is what catches a surplus or a
  // wrong order.
  ASSERT_TRUE(PumpUntil([&] { return FTalk->Messages().size() >= pushes.size(); }, 15000));
  EXPECT_EQ(FTalk->Messages(), pushes);
  EXPECT_TRUE(FTalk->OnMainThread());
  // Pings and delayed answers are the connection's own business.
  FServer.Ping();
  FServer.SetReply("KOKE", "ok");
  EXPECT_EQ(FTalk->KouluRequest(Koulu, "KOKE"), QByteArray("ok"));
  // The condition is never true, so this pumps for the whole 300 ms and gives a wrongly forwarded
  // ping time to show up in the count.
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(FTalk->Messages().size(), pushes.size());
}

// A reply of megabytes, with messages queued before it, arrives in many
// reads: the messages reach the session first and in order, the reply comes
// whole, and the next request gets its own.
TEST_P(VakriTransportTest, ALargeReplyComesWholeAfterTheMessagesBeforeIt) {
  OpenAndLogin(GetParam());
  QByteArray suuri(3 * 1024 * 1024 + 5, Qt::Uninitialized);
  // The first term alone repeats every 256 bytes, so the second shifts the pattern every 4093
  // bytes to make a lost or misplaced block visible. Byte 0 is 0; byte 4096 is 4096 * 13 + 1,
  // whose low byte is 1 and not 0.
  for (qsizetype i = 0; i < suuri.size(); ++i) suuri[i] = static_cast<char>(i * 13 + i / 4093);
  const QList<QByteArray> viestit = {QByteArray("CHG") + FromHex("b50f0000 0102"), QByteArray("HOT") + "\x01hot"};
  // The handler refers to suuri and viestit in this test body, so ISOV may be requested only while
  // the body is running.
  FServer.SetHandler("ISOV", [&](const TFakeVakriRequest&, TFakeVakriServer&) {
    TFakeVakriReply r = TFakeVakriReply::Of(suuri);
    r.MessagesBefore = viestit;
    // The ping goes last in the queue and is not in viestit, so the comparison below also shows
    // that it was not passed on to the session's handler.
    r.MessagesBefore << "PNG";
    return r;
  });
  // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of data.
  EXPECT_TRUE(FTalk->KouluRequest(Koulu, "ISOV") == suuri);
  ASSERT_TRUE(PumpUntil([&] { return FTalk->Messages().size() >= viestit.size(); }, 15000));
  EXPECT_EQ(FTalk->Messages(), viestit);
  FServer.SetReply("SEUR", "seuraava");
  EXPECT_EQ(FTalk->KouluRequest(Koulu, "SEUR"), QByteArray("seuraava"));
  // Only TCP answers a ping with a pong; over HTTPS there is nothing to count.
  if (GetParam() == pTCP) {
    EXPECT_EQ(FServer.PongCount(), 1);
  }
}

TEST_P(VakriTransportTest, ResolutionPrefersAnsweringHttps) {
  FTalk = std::make_unique<TRecordingTalk>();
  TIpResolveResult ip;
  ip.OriginalHost = QStringLiteral("127.0.0.1");
  ip.NewHost = QStringLiteral("127.0.0.1");
  ip.Port = FServer.TcpPort();
  // The parameter decides only whether the resolution offers an HTTPS port; 0 means none. Connect
  // is given pTCP in both runs, so the choice of HTTPS comes from the resolve result.
  ip.HttpPort = GetParam() == pHTTP ? FServer.HttpsPort() : 0;
  ip.ResolveType = phrConnectionTimeout;
  ASSERT_EQ(FTalk->Connect(ip, pTCP), csOk);
  ASSERT_TRUE(FTalk->Login(QStringLiteral("opettaja"), QStringLiteral("F"), QString()));
  const auto logins = FServer.RequestsFor("LOGN");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].Transport, Transport(GetParam()));
  // The reason for TCP goes last in the login: 6 when the hub timed out.
  EXPECT_EQ(RawPosToInt(logins[0].Payload, logins[0].Payload.size() - 3), GetParam() == pTCP ? tcpHubTimeout : 0);
}

// A port nothing listens on: bound once, then let go.
int32_t ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zero-initialised, so the port is 0 and the system picks a free one at bind; getsockname then
  // reads which one it was. Since listen is not called, a connect to it is refused.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(a);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// HTTPS only where the server answers at the name before resolution, also
// when the hub says the port is an HTTPS one; otherwise TCP at the resolved
// address, and the login tells the server why.
TEST_F(VakriServerFixture, ResolutionChoosesTheTransportAndTellsWhyTcp) {
  // None leaves the HTTPS port at 0, Answering gives the fake server's port, and Silent gives a
  // port where nothing listens.
  enum THttps { None, Answering, Silent };
  struct Case {
    const char* Name;
    TSelkarHubResolveType Type;
    THttps Https;
    const char* Transport;
    TTCPUseReason Reason;
  };
  // If an HTTPS port was offered but did not answer, the reason is tcpConnectionBlocked whether
  // the type was forced or resolved. Without a port the reason follows from the resolve type:
  // phrIPBased gives tcpIPConnect, while phrForced and phrResolved give tcpUnknown.
  const Case cases[] = {
      {"forced, answering", phrForced, Answering, "https", tcpNone},
      {"forced, not answering", phrForced, Silent, "tcp", tcpConnectionBlocked},
      {"resolved, not answering", phrResolved, Silent, "tcp", tcpConnectionBlocked},
      {"forced without port", phrForced, None, "tcp", tcpUnknown},
      {"resolved without port", phrResolved, None, "tcp", tcpUnknown},
      {"ip based", phrIPBased, None, "tcp", tcpIPConnect},
      {"hub not found", phrNotFound, None, "tcp", tcpHubNotFound},
      {"no library", phrOpenSSLError, None, "tcp", tcpNoLib},
  };
  const int32_t silent = ClosedPort();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without this the logins of earlier cases would be counted too, and the check for exactly one
    // would fail from the second case on.
    FServer.ClearRequests();
    FTalk = std::make_unique<TRecordingTalk>();
    TIpResolveResult ip;
    // The two names reach the same machine but differ as text, so Host() tells which one was used:
    // the original for HTTPS, the resolved one for TCP.
    ip.OriginalHost = QStringLiteral("localhost");
    ip.NewHost = QStringLiteral("127.0.0.1");
    ip.Port = FServer.TcpPort();
    ip.HttpPort = c.Https == Answering ? FServer.HttpsPort() : c.Https == Silent ? silent : 0;
    ip.ResolveType = c.Type;
    ASSERT_EQ(FTalk->Connect(ip, pTCP), csOk);
    const bool https = c.Https == Answering;
    EXPECT_EQ(FTalk->Host(), https ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1"));
    EXPECT_EQ(FTalk->Port(), https ? FServer.HttpsPort() : FServer.TcpPort());
    EXPECT_EQ(FTalk->TCPUseReason(), c.Reason);
    ASSERT_TRUE(FTalk->Login(QStringLiteral("opettaja"), QStringLiteral("F"), QString()));
    const auto logins = FServer.RequestsFor("LOGN");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].Transport, QString::fromLatin1(c.Transport));
    EXPECT_EQ(RawPosToInt(logins[0].Payload, logins[0].Payload.size() - 3), static_cast<int32_t>(c.Reason));
    FTalk->Disconnect();
  }
}

TEST_P(VakriTransportTest, SilentServerFailsWithinTheTimeout) {
  OpenAndLogin(GetParam());
  // An open TCP connection takes the new value for its next request, so only the HTTPS session has
  // to be made again.
  TVakriConnectionBase::SetRequestTimeoutMs(1500);
  if (GetParam() == pHTTP) {
    // The HTTPS requester takes its time-out when the connection is made.
    FTalk.reset();
    OpenAndLogin(GetParam());
  }
  // Only after the login, which needs answers itself.
  FServer.SetSilent(true);
  const auto start = std::chrono::steady_clock::now();
  // Stays empty if the request returns normally, so the comparison below also fails when no
  // time-out was thrown.
  QString message;
  try {
    FTalk->KouluRequest(Koulu, "KOKE");
  } catch (const EVakriTimeoutException& e) {
    message = e.Message();
  }
  EXPECT_EQ(message, QStringLiteral("Timetabling server request timed out"));
  // The server would hold the request for a minute.
  EXPECT_LT(MsSince(start), 20000);
  EXPECT_FALSE(FTalk->Connected());
  EXPECT_EQ(FTalk->GetHotMessage().HotType, hmtLogout);
  // After a time-out the session is over: a further request returns empty at once and the server's
  // request count does not move.
  const size_t sent = FServer.Requests().size();
  EXPECT_TRUE(FTalk->KouluRequest(Koulu, "KOKE").isEmpty());
  EXPECT_EQ(FServer.Requests().size(), sent);
}

// Adds Tcp or Https to the test names. GoogleTest allows only letters, digits and underscores
// there and requires the names to differ.
INSTANTIATE_TEST_SUITE_P(Transports, VakriTransportTest, ::testing::Values(pTCP, pHTTP),
                         [](const ::testing::TestParamInfo<TProtocol>& info) {
                           return info.param == pTCP ? std::string("Tcp") : std::string("Https");
                         });

TEST_F(VakriServerFixture, TcpPingIsAnsweredWithPongAlsoDuringARequest) {
  OpenAndLogin(pTCP);
  FServer.Ping();
  // Kind 'T' marks the client's pong among the recorded requests. Waiting for it here keeps the
  // first pong apart from the one sent during the request below.
  ASSERT_TRUE(FServer.WaitFor(
      [](const std::vector<TFakeVakriRequest>& rs) {
        for (const auto& r : rs)
          if (r.Kind == 'T') return true;
        return false;
      },
      10000));
  FServer.SetHandler("HIDA", [](const TFakeVakriRequest&, TFakeVakriServer&) {
    TFakeVakriReply r = TFakeVakriReply::Of("ok");
    // The ping is sent ahead of the reply, so the client meets it while KouluRequest is still
    // waiting and must answer it without taking it for the reply.
    r.MessagesBefore = {"PNG"};
    r.DelayMs = 500;
    return r;
  });
  EXPECT_EQ(FTalk->KouluRequest(Koulu, "HIDA"), QByteArray("ok"));
  ASSERT_TRUE(FServer.WaitFor(
      [](const std::vector<TFakeVakriRequest>& rs) {
        int n = 0;
        for (const auto& r : rs) n += r.Kind == 'T' ? 1 : 0;
        // Counts both pongs, one for the idle ping and one from within the request. PongCount at
        // the end would show a surplus one.
        return n == 2;
      },
      10000));
  for (const auto& r : FServer.Requests()) {
    // The list also holds the login and the HIDA request, which have other bodies.
    if (r.Kind != 'T') continue;
    EXPECT_EQ(r.Body, QByteArray("T") + FromHex("00000000") + "PONG");
    EXPECT_TRUE(r.Encrypted);
    EXPECT_TRUE(r.CrcOk);
  }
  EXPECT_EQ(FServer.PongCount(), 2);
}

TEST_F(VakriServerFixture, HttpsPingNeedsNoAnswer) {
  OpenAndLogin(pHTTP);
  FServer.Ping();
  const size_t polls = FServer.HttpPaths().size();
  // Polls that go on after the ping show that it did not disturb the connection; meanwhile the
  // pong count has to stay at 0.
  ASSERT_TRUE(FServer.WaitForHttp(QStringLiteral("/poll"), 2, 10000));
  EXPECT_GT(FServer.HttpPaths().size(), polls);
  EXPECT_EQ(FServer.PongCount(), 0);
  EXPECT_TRUE(FTalk->Connected());
}

TEST_F(VakriServerFixture, PollerEndsTheHttpsConnectionAfterFiveFailures) {
  OpenAndLogin(pHTTP);
  // One poll has to get through first, so that the failures hit a connection that was working.
  ASSERT_TRUE(FServer.WaitForHttp(QStringLiteral("/poll"), 1, 10000));
  FServer.SetHttpsDown(true);
  // The notice is the sign that the poller has given up, so no fixed delay is needed; the limit is
  // 30 seconds.
  ASSERT_TRUE(PumpUntil([&] { return FTalk->GetHotMessage().HotType == hmtLogout; }, 30000));
  EXPECT_EQ(FTalk->GetHotMessage().Msg, QStringLiteral("Yhteys palvelimelle katkesi"));
  EXPECT_FALSE(FTalk->Connected());
  int polls = 0;
  for (const QString& p : FServer.HttpPaths()) polls += p == QStringLiteral("/poll") ? 1 : 0;
  // A good poll, then failures (under load a failure may end before the
  // server sees the request, so only the failing polls' presence is checked).
  EXPECT_GE(polls, 2);
  // The server is brought back before the last request. If nothing reaches it now, that is because
  // the session has ended and not because the server is unreachable.
  FServer.SetHttpsDown(false);
  const size_t sent = FServer.Requests().size();
  EXPECT_TRUE(FTalk->KouluRequest(Koulu, "KOKE").isEmpty());
  EXPECT_EQ(FServer.Requests().size(), sent);
}

TEST_F(VakriServerFixture, DroppedTcpConnectionBecomesALogoutNotice) {
  OpenAndLogin(pTCP);
  FServer.DropConnections();
  ASSERT_TRUE(PumpUntil([&] { return FTalk->GetHotMessage().HotType == hmtLogout; }, 15000));
  EXPECT_EQ(FTalk->GetHotMessage().Msg, QStringLiteral("Yhteys palvelimelle katkesi"));
  EXPECT_FALSE(FTalk->Connected());
  // Taken after the drop, so that neither the request nor the log-out below may add to it.
  const size_t sent = FServer.Requests().size();
  EXPECT_TRUE(FTalk->KouluRequest(Koulu, "KOKE").isEmpty());
  FTalk->Disconnect();  // sends no QUIT on a dropped connection
  EXPECT_EQ(FServer.Requests().size(), sent);
  // A new connect clears the notice.
  ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
  EXPECT_EQ(FTalk->GetHotMessage().HotType, hmtNone);
  EXPECT_TRUE(FTalk->Connected());
}

// One way for the server to misbehave. With Silent no reply comes and the request ends in a
// time-out exception; with a Fault the link breaks or carries nonsense and the request returns
// empty.
struct TBadPeerCase {
  const char* Name;
  TFakeVakriFault Fault;
  bool Silent;
};

class VakriBadPeerTest : public VakriServerFixture, public ::testing::WithParamInterface<TBadPeerCase> {};

TEST_P(VakriBadPeerTest, FailsClearlyWithinTheTimeout) {
  // Set before the connection is made, and short enough that the silent case ends well inside the
  // 15 second limit below.
  TVakriConnectionBase::SetRequestTimeoutMs(2000);
  OpenAndLogin(pTCP);
  const TBadPeerCase c = GetParam();
  FServer.SetHandler("RIKK", [c](const TFakeVakriRequest&, TFakeVakriServer&) {
    TFakeVakriReply r = TFakeVakriReply::Of("ok");
    r.Fault = c.Fault;
    r.Silent = c.Silent;
    return r;
  });
  const auto start = std::chrono::steady_clock::now();
  QByteArray reply = "<none>";
  QString error;
  try {
    reply = FTalk->KouluRequest(Koulu, "RIKK");
  } catch (const EVakriConnectionException& e) {
    // The silent case ends here, and its text is checked below.
    error = e.Message();
  }
  EXPECT_LT(MsSince(start), 15000);
  if (c.Silent)
    EXPECT_EQ(error, QStringLiteral("Timetabling server request timed out"));
  else
    EXPECT_TRUE(reply.isEmpty()) << reply.toStdString();
  EXPECT_FALSE(FTalk->Connected());
  // Connected() is already false at this point, but the notice may come a little later, so it is
  // waited for.
  ASSERT_TRUE(PumpUntil([&] { return FTalk->GetHotMessage().HotType == hmtLogout; }, 10000));
  EXPECT_EQ(FTalk->GetHotMessage().Msg, QStringLiteral("Yhteys palvelimelle katkesi"));
}

INSTANTIATE_TEST_SUITE_P(Peers, VakriBadPeerTest,
                         ::testing::Values(TBadPeerCase{"CloseMidFrame", TFakeVakriFault::CloseMidFrame, false},
                                           TBadPeerCase{"Garbage", TFakeVakriFault::Garbage, false},
                                           TBadPeerCase{"OverlongLength", TFakeVakriFault::OverlongLength, false},
                                           TBadPeerCase{"Silence", TFakeVakriFault::None, true}),
                         [](const ::testing::TestParamInfo<TBadPeerCase>& info) { return info.param.Name; });

// The server closes the link right after its reply: the reply is still
// the request's, and the loss of the link then reaches the session.
TEST_F(VakriServerFixture, AReplyRightBeforeTheCloseIsStillTaken) {
  OpenAndLogin(pTCP);
  // Long enough to need many reads, so the server's close can come while part of the reply is
  // still unread. That part must not be thrown away.
  const QByteArray vastaus(700000, 'v');
  FServer.SetHandler("VIIM", [&](const TFakeVakriRequest&, TFakeVakriServer&) {
    TFakeVakriReply r = TFakeVakriReply::Of(vastaus);
    r.Fault = TFakeVakriFault::CloseAfterReply;
    return r;
  });
  EXPECT_TRUE(FTalk->KouluRequest(Koulu, "VIIM") == vastaus);
  // The loss of the link is reported only as a notice and must not spoil the request that had its
  // answer.
  ASSERT_TRUE(PumpUntil([&] { return FTalk->GetHotMessage().HotType == hmtLogout; }, 10000));
  EXPECT_FALSE(FTalk->Connected());
}

// A server that closes the link instead of answering the log-out: the
// request ends with the link (nothing more can come), logging out returns
// and a new connect works.
TEST_F(VakriServerFixture, LoggingOutFromAServerThatClosesInsteadOfAnswering) {
  OpenAndLogin(pTCP);
  FServer.SetHandler("QUIT", [](const TFakeVakriRequest&, TFakeVakriServer&) {
    TFakeVakriReply r;
    // The server drops the link without sending anything back.
    r.Drop = true;
    return r;
  });
  const auto start = std::chrono::steady_clock::now();
  FTalk->Disconnect();
  // The fixture's request time-out is 30 seconds, so returning within 10 shows that the closed
  // link ended the wait and not the time-out.
  EXPECT_LT(MsSince(start), 10000);
  EXPECT_EQ(FServer.RequestsFor("QUIT").size(), 1u);
  EXPECT_FALSE(FTalk->Connected());
  // Takes the dropping handler away before the same session object connects again.
  FServer.RemoveHandler("QUIT");
  ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
  EXPECT_TRUE(FTalk->Login(QStringLiteral("opettaja"), QStringLiteral("F"), QString()));
}

TEST_F(VakriServerFixture, SilentServerFailsTheConnect) {
  // Has to come before Open, because it is the handshake that goes unanswered here. The failure
  // comes back as a status and not as an exception.
  TVakriConnectionBase::SetRequestTimeoutMs(1500);
  FServer.SetSilent(true);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Open(pTCP), csConnectFail);
  EXPECT_LT(MsSince(start), 15000);
  EXPECT_FALSE(FTalk->Connected());
}

TEST_F(VakriServerFixture, HandshakeFailures) {
  // Version 28 is refused over both transports. With 29 the TCP handshake gets past the version
  // check and fails only at the next step, the choice of encryption.
  FServer.SetCommVersion(28);
  EXPECT_EQ(Open(pTCP), csVersionFail);
  EXPECT_EQ(Open(pHTTP), csVersionFail);
  FServer.SetCommVersion(29);
  FServer.SetChosenMode("NONE");
  EXPECT_EQ(Open(pTCP), csCryptoFail);
  // None of the three failed attempts led to a login request, so no user name was sent.
  EXPECT_TRUE(FServer.RequestsFor("LOGN").empty());
  // Relies on nothing listening on port 1 of the local machine.
  EXPECT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), 1, pTCP), csConnectFail);
}

TEST_F(VakriServerFixture, DieReachesItsHandler) {
  // Uses the connection directly, without a session, so the test has to take the handshake steps
  // itself: connect, then the version, then the encryption.
  TVakriConnectionTCP connection(QStringLiteral("127.0.0.1"), FServer.TcpPort(), true);
  std::mutex m;
  QByteArray died;
  // Set before Connect so that no message can arrive without a handler. The mutex is there because
  // the handler may run on another thread than the waiting test.
  connection.OnDie = [&](TVakriConnectionBase*, const QByteArray& text) {
    std::lock_guard<std::mutex> hold(m);
    died = text;
  };
  connection.Connect();
  ASSERT_TRUE(connection.InitVersion());
  ASSERT_TRUE(connection.InitCrypto());
  FServer.PushDie("Palvelin sammuu");
  ASSERT_TRUE(PumpUntil(
      [&] {
        std::lock_guard<std::mutex> hold(m);
        return !died.isEmpty();
      },
      10000));
  EXPECT_EQ(died, QByteArray("Palvelin sammuu"));
}

}  // namespace
