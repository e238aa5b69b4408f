// The choice of transport from the hub's address resolution, shared by the
// registry and the timetabling sessions.
#include "session/ServerTransport.h"

#include "platform/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A link whose state the test sets; the reader's side is played by the
// test's own threads.
class TStubLink : public TServerConnection {
 public:
  using TServerConnection::TReplyWait;
  TStubLink() : TServerConnection(QStringLiteral("127.0.0.1"), 1) {}
  void Connect() override {}
  bool Connected() override { return Up.load(); }
  bool WasConnected() override { return true; }
  void Disconnect() override {}
  bool ReadingEnded() override { return Ended.load(); }
  QString LogClass() const override { return QStringLiteral("TStubLink"); }

  TReplyWait Wait(const std::function<void()>& Send, int32_t LimitMs = 0, uint32_t SliceMs = 60000) {
    return SendAndWait(Send, LimitMs, SliceMs, nullptr, nullptr);
  }
  // The reader's mark of bytes received, as if noted just after the
  // waiter read the clock.
  void MarkReceivedAhead(uint64_t Ms) { FLastReceiveTick = GetTickCount64() + Ms; }
  void Reply(const QByteArray& Payload) { HandleReplyField(QByteArray("R") + Payload); }
  void ReaderEnds() {
    Up = false;
    Ended = true;
    WakeReplyWait();
  }
  using TServerConnection::TakeReply;

  std::atomic<bool> Up{true};
  std::atomic<bool> Ended{false};
};

int64_t MsSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Start).count();
}

// A request waiting in long slices ends when its reply comes and when the
// link ends, not at the end of the slice.
TEST(ServerTransportTest, AWaitingRequestWakesForItsReplyAndForTheLinksEnd) {
  for (const bool reply : {true, false}) {
    SCOPED_TRACE(reply ? "reply" : "link ends");
    TStubLink link;
    std::thread reader;
    const auto start = std::chrono::steady_clock::now();
    const auto wait = link.Wait([&] {
      reader = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (reply)
          link.Reply("vastaus");
        else
          link.ReaderEnds();
      });
    });
    reader.join();
    EXPECT_LT(MsSince(start), 30000);
    EXPECT_EQ(wait, reply ? TStubLink::TReplyWait::rwReply : TStubLink::TReplyWait::rwLost);
    EXPECT_EQ(link.TakeReply(), reply ? QByteArray("vastaus") : QByteArray());
  }
}

// Once the link is down, a reply handed over as it closed is still the
// request's; without one the request is lost, whether or not the reader
// says it has ended (then within the short grace).
TEST(ServerTransportTest, AReplyHandedOverAsTheLinkClosesIsStillTaken) {
  struct Case {
    const char* Name;
    bool Reply;
    bool ReaderEnded;
  };
  for (const Case c : {Case{"reply", true, false}, Case{"reader ended", false, true},
                       Case{"reader cannot tell", false, false}}) {
    SCOPED_TRACE(c.Name);
    TStubLink link;
    link.Up = false;
    link.Ended = c.ReaderEnded;
    const auto start = std::chrono::steady_clock::now();
    const auto wait = link.Wait([&] {
      if (c.Reply) link.Reply("viimeinen");
    });
    EXPECT_LT(MsSince(start), 30000);
    EXPECT_EQ(wait, c.Reply ? TStubLink::TReplyWait::rwReply : TStubLink::TReplyWait::rwLost);
    EXPECT_EQ(link.TakeReply(), c.Reply ? QByteArray("viimeinen") : QByteArray());
  }
}

// The time-out counts silence from the last bytes received; bytes noted
// by the reader after the waiter read the clock are no silence, and a
// silent server still ends the wait.
TEST(ServerTransportTest, TheTimeOutCountsSilenceOnly) {
  struct Case {
    const char* Name;
    bool MarkAhead;
    bool Reply;
    TStubLink::TReplyWait Expected;
  };
  for (const Case c : {Case{"mark after the clock read", true, true, TStubLink::TReplyWait::rwReply},
                       Case{"silent server", false, false, TStubLink::TReplyWait::rwTimedOut}}) {
    SCOPED_TRACE(c.Name);
    TStubLink link;
    std::thread reader;
    const auto start = std::chrono::steady_clock::now();
    const auto wait = link.Wait(
        [&] {
          if (c.MarkAhead) link.MarkReceivedAhead(200);
          reader = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (c.Reply) link.Reply("vastaus");
          });
        },
        1000, 10);
    reader.join();
    EXPECT_EQ(wait, c.Expected);
    EXPECT_LT(MsSince(start), 30000);
  }
}

TEST(ServerTransportTest, ResolutionChoosesTheTransportAndTheReasonForTcp) {
  struct Case {
    const char* Name;
    TProtocol Default;
    TSelkarHubResolveType Type;
    int32_t HttpPort;
    bool HttpsAnswers;
    TProtocol Protocol;
    const char* Host;
    int32_t Port;
    TTCPUseReason Reason;
    bool Probed;
  };
  const Case cases[] = {
      {"forced: no probe, resolved address", pTCP, phrForced, 443, false, pHTTP, "10.0.0.5", 443, tcpNone, false},
      {"forced without port", pTCP, phrForced, 0, false, pTCP, "10.0.0.5", 2000, tcpHttpPortMissing, false},
      {"resolved without port", pTCP, phrResolved, 0, false, pTCP, "10.0.0.5", 2000, tcpHttpPortMissing, false},
      {"ip based", pTCP, phrIPBased, 0, false, pTCP, "10.0.0.5", 2000, tcpIPConnect, false},
      {"hub not found", pTCP, phrNotFound, 0, false, pTCP, "10.0.0.5", 2000, tcpHubNotFound, false},
      {"no library", pTCP, phrOpenSSLError, 0, false, pTCP, "10.0.0.5", 2000, tcpNoLib, false},
      {"hub timed out", pTCP, phrConnectionTimeout, 0, false, pTCP, "10.0.0.5", 2000, tcpHubTimeout, false},
      {"unresolved", pTCP, phrUnresolved, 0, false, pTCP, "10.0.0.5", 2000, tcpUnknown, false},
      {"https answers: original name", pTCP, phrResolved, 443, true, pHTTP, "koulu.example", 443, tcpNone, true},
      {"https blocked", pTCP, phrResolved, 443, false, pTCP, "10.0.0.5", 2000, tcpConnectionBlocked, true},
      {"https asked for", pHTTP, phrResolved, 443, true, pHTTP, "10.0.0.5", 2000, tcpNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TIpResolveResult ip;
    ip.OriginalHost = QStringLiteral("koulu.example");
    ip.NewHost = QStringLiteral("10.0.0.5");
    ip.Port = 2000;
    ip.HttpPort = c.HttpPort;
    ip.ResolveType = c.Type;
    bool probed = false;
    const TTransportChoice choice = ChooseTransport(ip, c.Default, [&](const QString& Host, int32_t Port) {
      probed = true;
      EXPECT_EQ(Host, QStringLiteral("koulu.example"));
      EXPECT_EQ(Port, c.HttpPort);
      return c.HttpsAnswers;
    });
    EXPECT_EQ(choice.Protocol, c.Protocol);
    EXPECT_EQ(choice.Host, QString::fromLatin1(c.Host));
    EXPECT_EQ(choice.Port, c.Port);
    EXPECT_EQ(choice.TCPUseReason, c.Reason);
    EXPECT_EQ(probed, c.Probed);
  }
}

}  // namespace
