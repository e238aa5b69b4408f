// The socket reader thread: its end of a link, on either side's initiative,
// reaches the owner on the reader thread, never by holding up the caller.
#include "session/QuorCliIndySock.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Threads.h"
#include "support/FakeWire.h"

namespace {

// A one-shot gate: Open by one thread, waited for by another (bounded, so
// that a fault fails the test instead of hanging it).
class TGate {
 public:
  void Open() {
    std::lock_guard<std::mutex> hold(FMutex);
    FOpen = true;
    FChanged.notify_all();
  }
  bool WaitOpen(int Ms) {
    std::unique_lock<std::mutex> hold(FMutex);
    return FChanged.wait_for(hold, std::chrono::milliseconds(Ms), [this] { return FOpen; });
  }

 private:
  std::mutex FMutex;
  std::condition_variable FChanged;
  bool FOpen = false;
};

class QuorClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FListen = fakeserver::OpenLoopbackListener("reader thread test", FPort);
    FAccept = std::thread([this] { FPeer = ::accept(FListen, nullptr, nullptr); });
  }
  void TearDown() override {
    if (FAccept.joinable()) FAccept.join();
    if (FPeer >= 0) ::close(FPeer);
    ::close(FListen);
  }
  std::unique_ptr<TQuorClient> ConnectClient() {
    auto client = std::make_unique<TQuorClient>(true);
    client->SetHost(QStringLiteral("127.0.0.1"));
    client->SetPort(FPort);
    client->SetOnDisconnect([this](TObject*) {
      FEventThread = CurrentThreadId();
      FCallerWasBack = FCallerBack.WaitOpen(10000);
      FEventCame.Open();
    });
    client->Connect();
    FAccept.join();
    return client;
  }

  int FListen = -1;
  int FPort = 0;
  int FPeer = -1;
  std::thread FAccept;
  TGate FCallerBack;
  TGate FEventCame;
  std::atomic<TThreadID> FEventThread{0};
  std::atomic<bool> FCallerWasBack{false};
};

TEST_F(QuorClientTest, ClosingReturnsBeforeTheReaderEndsTheLink) {
  auto client = ConnectClient();
  ASSERT_TRUE(client->Connected());
  // The event waits for the caller to come back: a Disconnect that waited
  // for the reader's pause or its event could not return.
  client->Disconnect();
  FCallerBack.Open();
  ASSERT_TRUE(FEventCame.WaitOpen(10000));
  EXPECT_TRUE(FCallerWasBack.load());
  EXPECT_NE(FEventThread.load(), CurrentThreadId());
  EXPECT_FALSE(client->Connected());
  EXPECT_TRUE(client->WasConnected());
}

// A Disconnect right after Connect can come before the reader thread runs:
// the link still ends through the reader, with its event.
TEST_F(QuorClientTest, ClosingBeforeTheReaderRunsStillRaisesTheEvent) {
  auto client = std::make_unique<TQuorClient>(true);
  client->SetHost(QStringLiteral("127.0.0.1"));
  client->SetPort(FPort);
  client->SetOnDisconnect([this](TObject*) { FEventCame.Open(); });
  client->Connect();
  client->Disconnect();
  FAccept.join();
  ASSERT_TRUE(FEventCame.WaitOpen(10000));
  EXPECT_FALSE(client->Connected());
  EXPECT_TRUE(client->WasConnected());
}

TEST_F(QuorClientTest, PeerClosingRaisesTheEventOnTheReaderThread) {
  auto client = ConnectClient();
  ASSERT_TRUE(client->Connected());
  FCallerBack.Open();
  ::shutdown(FPeer, SHUT_RDWR);
  ASSERT_TRUE(FEventCame.WaitOpen(10000));
  EXPECT_NE(FEventThread.load(), CurrentThreadId());
  EXPECT_FALSE(client->Connected());
}

// Whatever the peer writes reaches the owner whole and in order, however
// the system cuts it, also when the peer closes right after the last byte;
// the reader says it hands over nothing more only once the link is down.
TEST_F(QuorClientTest, EveryByteArrivesInOrderBeforeTheLinkEnds) {
  QByteArray sent(3 * 1024 * 1024 + 11, Qt::Uninitialized);
  for (qsizetype i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i % 251);
  std::mutex m;
  QByteArray got;
  QByteArray gotAtEnd;
  auto client = std::make_unique<TQuorClient>(true);
  client->SetHost(QStringLiteral("127.0.0.1"));
  client->SetPort(FPort);
  client->SetOnSocketRead([&](TQuorClient*, const QByteArray& Data) {
    std::lock_guard<std::mutex> hold(m);
    got += Data;
  });
  client->SetOnDisconnect([&](TObject*) {
    {
      std::lock_guard<std::mutex> hold(m);
      gotAtEnd = got;
    }
    FEventCame.Open();
  });
  EXPECT_TRUE(client->ReadingEnded());  // never started
  client->Connect();
  FAccept.join();
  ASSERT_TRUE(client->Connected());
  EXPECT_FALSE(client->ReadingEnded());
  std::thread writer([&] {
    fakeserver::SendAll(FPeer, sent.left(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    fakeserver::SendAll(FPeer, sent.mid(5));
    ::shutdown(FPeer, SHUT_RDWR);
  });
  const bool ended = FEventCame.WaitOpen(10000);
  writer.join();
  ASSERT_TRUE(ended);
  EXPECT_TRUE(gotAtEnd == sent) << gotAtEnd.size() << " of " << sent.size() << " bytes";
  EXPECT_TRUE(client->ReadingEnded());
  EXPECT_FALSE(client->Connected());
}

}  // namespace
