/*
 * Tests the TCP session client against a fake server on the loopback address, checking results,
 * recorded frames and log output. A connection starts with INIT for the versions, then uses PUBK
 * and CRYK to agree on a session key, after which requests travel encrypted. Open performs these
 * steps unless a test wants to handle them itself. Replies and pushed messages are handled on a
 * reader thread, so callbacks share data with the test through a mutex or atomics, and later
 * effects are polled with WaitUntil. The request timeout and the logger list are static and have
 * to be put back after use.
 */
#include "session/VuDerovuSock.h"

#include <gtest/gtest.h>

#include <QUuid>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "Utils/Log.h"
#include "Utils/LogConstants.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "session/CaptureLogger.h"
#include "session/ServerRequestClasses.h"
#include "session/StrongCrypto.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"
#include "support/LogLevelScope.h"
#include "support/Restore.h"

namespace {

using namespace std::chrono_literals;

using sessiontest::TCaptureLogger;

class SelkarTcp : public ::testing::Test {
 protected:
  void SetUp() override {
    FPort = FServer.StartTcp();
    // The payload comes back with a prefix, so "ECHOabc" yields "echo:abc" and a reply can be
    // matched to its request.
    FServer.SetHandler("ECHO", [](const TFakeRequest& r, TFakeRegistryServer&) {
      return TFakeReply::Of("echo:" + r.Payload);
    });
  }
  // The timeout belongs to the class, not to one connection, so a value set by one test would
  // otherwise apply to the next.
  void TearDown() override { TSelkarConnectionBase::SetRequestTimeoutMs(TSelkarConnectionBase::DefaultRequestTimeoutMs); }

  // Pass handshake as false when a step is expected to fail, because the checks in here demand
  // success. They are EXPECTs since a fatal ASSERT cannot be used in a function that returns a
  // value.
  std::unique_ptr<TSelkarConnectionTCP> Open(TCryptoInfo& info, bool handshake = true) {
    auto c = std::make_unique<TSelkarConnectionTCP>(QStringLiteral("127.0.0.1"), FPort);
    c->Connect();
    EXPECT_TRUE(c->Connected());
    if (handshake) {
      EXPECT_TRUE(c->InitVersion());
      EXPECT_TRUE(c->InitCrypto(rl1024, &info));
    }
    return c;
  }

  // Works against a deadline, so time spent in cond counts too. The last call catches a condition
  // that became true during the final sleep.
  static bool WaitUntil(const std::function<bool()>& cond, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (cond()) return true;
      std::this_thread::sleep_for(5ms);
    }
    return cond();
  }

  TFakeRegistryServer FServer;
  int FPort = 0;
  TCryptoInfo FInfo;
};

TEST_F(SelkarTcp, HandshakeThenEncryptedRequestsWithUserInfo) {
  FServer.SetServerVersion(29, 7, "5.2.1", "Testikoulu Oy", "beta");
  auto c = Open(FInfo);
  EXPECT_EQ(c->ServerVersionMajor(), 29);
  EXPECT_EQ(ServerFacts().SrvCommMinor, 7);
  EXPECT_EQ(ServerFacts().SrvVersio, QStringLiteral("5.2.1"));
  EXPECT_EQ(ServerFacts().SrvOmistaja, QStringLiteral("Testikoulu Oy"));
  EXPECT_EQ(ServerFacts().SrvBuildExtras, QStringLiteral("beta"));
  EXPECT_EQ(FInfo.RSAPublicKey, FServer.PublicKeyPem());
  // The session key as the server knows it must be the one the client holds.
  EXPECT_EQ(FInfo.PlaintextSymmetricKey, FServer.LastSessionKey());
  EXPECT_TRUE(c->Kryptaaja()->Ready);

  TSelkarRequestUserInfo ui;
  ui.Language = 3;
  ui.School = 12;
  ui.UserInfo = QStringLiteral("Ülle");
  // Fixes the GUID for the requests below. It has to stay in force until the last check, where the
  // log formatter is given UserThreadGuid again.
  testsupport::TRestore<QUuid> identity(UserThreadGuid,
                                        QUuid(QStringLiteral("{0a1b2c3d-4e5f-4a7b-8c9d-0e1f2a3b4c5d}")));
  EXPECT_EQ(c->Request("ECHOabc", &ui), QByteArray("echo:abc"));
  EXPECT_EQ(c->ReadonlyRequest("ECHO", nullptr), QByteArray("echo:"));

  const auto reqs = FServer.Requests();
  ASSERT_EQ(reqs.size(), 5u);
  const QByteArray cmds[] = {"INIT", "PUBK", "CRYK", "ECHO", "ECHO"};
  // The packet counter starts at 1 and includes the handshake, so the first ECHO, at index 3, is
  // packet 4. INIT goes out with the "#" marker and the frames after the version reply with "%".
  // Encryption begins once CRYK has delivered the key.
  for (size_t i = 0; i < reqs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reqs[i].Command, cmds[i]);
    EXPECT_EQ(reqs[i].PacketCounter, i + 1);
    EXPECT_TRUE(reqs[i].CrcOk);
    EXPECT_EQ(reqs[i].Encrypted, i >= 3);
    EXPECT_EQ(reqs[i].Marker, i == 0 ? '#' : '%');
  }
  // INIT announces the client's own version, 29 and 84, although the server was set to 29 and 7.
  EXPECT_EQ(reqs[0].Payload, IntToRaw(29) + IntToRaw(84));
  // A string preceded by its length: OPENSSL has 7 characters.
  EXPECT_EQ(reqs[1].Payload, IntToRaw(7) + "OPENSSL");
  // Two length bytes and 256 bytes of data make 258; the bytes 00 01, low byte first, read as 256.
  // The explicit size 2 is needed because the literal begins with a zero byte, where a C string
  // would end.
  ASSERT_EQ(reqs[2].Payload.size(), 258);
  EXPECT_EQ(reqs[2].Payload.left(2), QByteArray("\x00\x01", 2));
  EXPECT_TRUE(reqs[1].UserInfo.isEmpty());

  // The getters take one value after another, so the calls must follow the layout of the block.
  // SubLanguage was not set and reads 0; the three numbers after the school are read only to reach
  // the GUID.
  TServerParamHandler info;
  info.ParseQuery(reqs[3].UserInfo);
  ASSERT_EQ(info.Count(), 8);
  EXPECT_EQ(info.GetInt(), 3);
  EXPECT_EQ(info.GetInt(), 0);
  EXPECT_EQ(info.GetText(), QStringLiteral("Ülle"));
  EXPECT_EQ(info.GetInt(), 12);
  info.GetInt();
  info.GetInt();
  info.GetInt();
  // Braced, upper-case digits: the form the client's own log line writes.
  const QString guid = info.GetText();
  EXPECT_EQ(guid, QStringLiteral("{0A1B2C3D-4E5F-4A7B-8C9D-0E1F2A3B4C5D}"));
  EXPECT_TRUE(TLoggerUtils::SimpleFormat(llInfo, "c", "d", QString(), "v", UserThreadGuid, 0, 0, {}).contains(guid));
}

TEST_F(SelkarTcp, VersionReplies) {
  {
    FServer.SetInitReplyCrypt(true);
    auto c = Open(FInfo, false);
    // A reply of this kind is refused as a whole: neither the major version nor the version text
    // is taken from it.
    EXPECT_FALSE(c->InitVersion());
    EXPECT_EQ(c->ServerVersionMajor(), 0);
    EXPECT_TRUE(ServerFacts().SrvVersio.isEmpty());
  }
  {
    // An older server: frames keep the "#" form after the handshake.
    FServer.SetInitReplyCrypt(false);
    FServer.SetServerVersion(1, 0);
    auto c = Open(FInfo, false);
    // Major version 1 is recorded although InitVersion returns false, and the key exchange and
    // requests still work on such a connection.
    EXPECT_FALSE(c->InitVersion());
    EXPECT_EQ(c->ServerVersionMajor(), 1);
    EXPECT_TRUE(c->InitCrypto(rl512, &FInfo));
    EXPECT_EQ(c->Request("ECHOx"), QByteArray("echo:x"));
    EXPECT_EQ(FServer.RequestsFor("ECHO").back().Marker, '#');
  }
}

TEST_F(SelkarTcp, SessionKeyIsReusedWhileTheServerKeyStays) {
  auto a = Open(FInfo);
  // Copies, because the next Open writes into the same FInfo.
  const QByteArray key = FInfo.PlaintextSymmetricKey;
  const QByteArray encrypted = FInfo.EncryptedSymmetricKey;
  auto b = Open(FInfo);
  EXPECT_EQ(FInfo.PlaintextSymmetricKey, key);
  const auto cryk = FServer.RequestsFor("CRYK");
  ASSERT_EQ(cryk.size(), 2u);
  // Even the encrypted key is sent again unchanged, so the second connection repeats the first
  // one's CRYK payload byte for byte.
  EXPECT_EQ(cryk[0].Payload, cryk[1].Payload);
  EXPECT_EQ(b->Request("ECHO2"), QByteArray("echo:2"));

  // A new server key makes the old encrypted session key useless, so the third connection must
  // come up with a new pair.
  FServer.RegenerateKey();
  auto c = Open(FInfo);
  EXPECT_NE(FInfo.PlaintextSymmetricKey, key);
  EXPECT_NE(FInfo.EncryptedSymmetricKey, encrypted);
  EXPECT_EQ(c->Request("ECHO3"), QByteArray("echo:3"));
}

TEST_F(SelkarTcp, KeyExchangeFailsWithoutOpensslChoice) {
  // The version exchange is not affected by this; the failure shows in InitCrypto, which leaves
  // Kryptaaja not ready and ends the connection.
  FServer.SetChosenMode("NONE");
  auto c = Open(FInfo, false);
  EXPECT_TRUE(c->InitVersion());
  EXPECT_FALSE(c->InitCrypto(rl1024, &FInfo));
  EXPECT_FALSE(c->Kryptaaja()->Ready);
  EXPECT_TRUE(WaitUntil([&] { return !c->Connected(); }));
}

TEST_F(SelkarTcp, DelayedRepliesInBothOrders) {
  for (bool before : {false, true}) {
    SCOPED_TRACE(before);
    // Captures before by value, because the server keeps the handler beyond this round of the
    // loop.
    FServer.SetHandler("SLOW", [before](const TFakeRequest& r, TFakeRegistryServer&) {
      TFakeReply reply = TFakeReply::Of("late:" + r.Payload);
      reply.DelayedId = QUuid::createUuid().toByteArray();
      reply.DelayedBeforeMarker = before;
      return reply;
    });
    auto c = Open(FInfo);
    EXPECT_EQ(c->Request("SLOWq"), QByteArray("late:q"));
    // A further request shows that the delayed answer left nothing behind that could be taken for
    // the next reply.
    EXPECT_EQ(c->Request("ECHOn"), QByteArray("echo:n"));
  }
}

TEST_F(SelkarTcp, MessagesBeforeTheReplyAndPushedMessages) {
  // Declared before the connection, so both are still alive while it is being destroyed and may
  // yet deliver a message.
  QList<QByteArray> handed;
  std::mutex m;
  FServer.SetHandler("MSGS", [](const TFakeRequest&, TFakeRegistryServer&) {
    TFakeReply reply = TFakeReply::Of("done");
    // The connection deals with PNG itself by counting it and sending TPONG; INF goes on to
    // OnHandleMessage.
    reply.MessagesBefore = {fakeserver::MessageField("PNG"), fakeserver::MessageField("INF", "hello")};
    return reply;
  });
  auto c = Open(FInfo);
  c->OnHandleMessage = [&](TSelkarConnectionBase* sender, const QByteArray& msg) {
    EXPECT_EQ(sender, c.get());
    std::lock_guard<std::mutex> hold(m);
    handed << msg;
  };
  EXPECT_EQ(c->Request("MSGS"), QByteArray("done"));
  EXPECT_EQ(c->PingCounter(), 1);
  EXPECT_TRUE(FServer.WaitFor([](const auto&) { return true; }));
  // The pong is not part of the request's reply, so it may reach the server after Request has
  // returned.
  EXPECT_TRUE(WaitUntil([&] { return FServer.CountField("TPONG") == 1; }));
  const auto pong = FServer.Requests().back();
  EXPECT_TRUE(pong.Encrypted);
  EXPECT_EQ(pong.Fields, QList<QByteArray>{"TPONG"});

  for (const char* code : {"KCH", "RMC", "JUP", "TUK"}) FServer.PushMessage(code, "x");
  EXPECT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> hold(m);
    // One INF from the reply and the four pushed messages make five; the ping is not handed over.
    return handed.size() == 5;
  }));
  std::lock_guard<std::mutex> hold(m);
  EXPECT_EQ(handed, (QList<QByteArray>{"MINFhello", "MKCHx", "MRMCx", "MJUPx", "MTUKx"}));
  // The event counter includes the ping: 1 + 5 = 6.
  EXPECT_EQ(c->EventCounter(), 6);
}

TEST_F(SelkarTcp, ReadonlyModeHoldsOrdinaryRequests) {
  auto c = Open(FInfo);
  FServer.PushMessage("ZZZ");
  ASSERT_TRUE(WaitUntil([&] { return c->ReadonlyMode(); }));
  EXPECT_TRUE(WaitUntil([&] { return FServer.CountField("TIDLE") == 1; }));
  // Read-only requests still go through in this mode, while the plain Request below has to wait
  // for YYY.
  EXPECT_EQ(c->ReadonlyRequest("ECHOro"), QByteArray("echo:ro"));
  QByteArray result;
  std::thread t([&] { result = c->Request("ECHOrw"); });
  std::this_thread::sleep_for(150ms);
  // Only ECHOro has arrived so far, so ECHOrw is being held in the client. This must not be an
  // ASSERT: returning early would destroy a thread that has not been joined, which terminates the
  // program.
  EXPECT_TRUE(FServer.RequestsFor("ECHO").size() == 1u);
  FServer.PushMessage("YYY");
  // Joining also makes it valid to read result, which the other thread writes.
  t.join();
  EXPECT_EQ(result, QByteArray("echo:rw"));
  EXPECT_EQ(FServer.CountField("TIDLE"), 1);
}

TEST_F(SelkarTcp, DieOrderAndDroppedConnection) {
  {
    auto c = Open(FInfo);
    QByteArray reason;
    std::atomic<bool> died{false};  // published after reason, on the reader thread
    c->SetOnDie([&](TSelkarConnectionBase*, const QByteArray& msg) {
      reason = msg;
      died = true;
    });
    FServer.PushMessage("DIE", "maintenance");
    EXPECT_TRUE(WaitUntil([&] { return died.load(); }));
    EXPECT_EQ(reason, QByteArray("maintenance"));
    // With an OnDie handler set, the order is only reported and the connection stays up. The next
    // block sets none, and there the connection ends.
    EXPECT_TRUE(c->Connected());
  }
  {
    auto c = Open(FInfo);
    std::atomic<int> lost{0};
    c->SetOnDisconnect([&](TObject*) { ++lost; });
    FServer.PushMessage("DIE");
    EXPECT_TRUE(WaitUntil([&] { return !c->Connected(); }));
    // Leaves time for a wrongly raised disconnect event to arrive before the count is checked.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(lost, 0);  // asked for by the server's order: no loss event
  }
  {
    auto c = Open(FInfo);
    std::atomic<int> lost{0};
    c->SetOnDisconnect([&](TObject*) { ++lost; });
    // The connection is dropped while the request is being handled, and Silent keeps the server
    // from replying, so the client sees a loss in the middle of a request.
    FServer.SetHandler("HANG", [](const TFakeRequest&, TFakeRegistryServer& s) {
      s.DropConnections();
      TFakeReply r;
      r.Silent = true;
      return r;
    });
    try {
      c->Request("HANG");
      FAIL() << "no exception";
    } catch (const ESelkarConnectionException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Selkar server connection lost!"));
    }
    // The failed request must clear its busy state even though it leaves by an exception.
    EXPECT_FALSE(c->DoingRequest());
    EXPECT_TRUE(WaitUntil([&] { return lost == 1; }));
    EXPECT_THROW(c->Request("ECHO"), ESelkarConnectionException);
  }
}

TEST_F(SelkarTcp, CorruptRepliesEndTheConnection) {
  auto logger = std::make_shared<TCaptureLogger>();
  TLog::AddLogger(logger);
  testsupport::TLogLevelScope taso(llWarning);
  struct Case {
    const char* Name;
    TFakeFault Fault;
    // Text expected in the log, or nullptr where the test checks for none, as with a connection
    // the server simply closes.
    const char* Logged;
  };
  const Case cases[] = {
      {"bad marker", TFakeFault::BadMarker, "Invalid socket data"},
      {"negative length", TFakeFault::NegativeLength, "Invalid socket data"},
      {"huge length", TFakeFault::HugeLength, "Invalid socket data"},
      {"cut short, closed", TFakeFault::CutShortAndClose, nullptr},
      {"undecryptable", TFakeFault::Undecryptable, "Exception while reading stream"},
      {"bad cipher length", TFakeFault::BadCipherLength, "Invalid cipher block length"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    // The reference to k stays valid after the round because it points into cases, which lives
    // until the end of the test.
    FServer.SetHandler("BAD", [&k](const TFakeRequest&, TFakeRegistryServer&) {
      TFakeReply r = TFakeReply::Of("never");
      r.Fault = k.Fault;
      return r;
    });
    // A fault ends its connection, so each case needs a new one.
    auto c = Open(FInfo);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(c->Request("BAD"), ESelkarConnectionException);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_FALSE(c->Connected());
    if (k.Logged != nullptr) {
      EXPECT_TRUE(WaitUntil([&] { return logger->Lines().join('\n').contains(QString::fromLatin1(k.Logged)); }));
    }
  }
  // The checksum of incoming frames is not checked: the reply counts.
  FServer.SetHandler("CRC", [](const TFakeRequest&, TFakeRegistryServer&) {
    TFakeReply r = TFakeReply::Of("fine");
    r.Fault = TFakeFault::WrongCrc;
    return r;
  });
  auto c = Open(FInfo);
  EXPECT_EQ(c->Request("CRC"), QByteArray("fine"));
  // Loggers are registered globally, so this one is removed before the next test.
  TLog::ClearLoggers();
}

TEST_F(SelkarTcp, SilentServerFailsTheRequestAfterTheTimeout) {
  // Set for the class, so it applies to both connections below; TearDown restores the default.
  TSelkarConnectionBase::SetRequestTimeoutMs(400);
  {
    FServer.SetHandler("CUT", [](const TFakeRequest&, TFakeRegistryServer&) {
      TFakeReply r = TFakeReply::Of("half");
      // The server sends part of a frame and keeps the connection open. The client cannot see a
      // loss, so the request ends by timeout and with a different message than a dropped
      // connection gives.
      r.Fault = TFakeFault::CutShortAndWait;
      return r;
    });
    auto c = Open(FInfo);
    try {
      c->Request("CUT");
      FAIL();
    } catch (const ESelkarConnectionException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Selkar server request timed out"));
    }
    EXPECT_TRUE(WaitUntil([&] { return !c->Connected(); }));
  }
  FServer.SetSilent(true);
  // Opened without the handshake, because InitVersion throws here rather than returning false when
  // no reply comes.
  auto c = Open(FInfo, false);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(c->InitVersion(), ESelkarConnectionException);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(SelkarTcp, NoKeyMaterialInTheLog) {
  // Registered before Open, so lines logged during the key exchange are captured too.
  auto logger = std::make_shared<TCaptureLogger>();
  TLog::AddLogger(logger);
  auto c = Open(FInfo);
  {
    testsupport::TLogLevelScope taso(llTiming);
    EXPECT_EQ(c->Request("ECHOz"), QByteArray("echo:z"));
  }
  TLog::ClearLoggers();
  const QString all = logger->Lines().join('\n');
  // An empty log would pass the checks below without proving anything.
  EXPECT_FALSE(all.isEmpty());
  const QByteArray key = FInfo.PlaintextSymmetricKey;
  // Looks for the session key as hex, Base64 and raw characters, then for the encrypted key as
  // Base64 and for the heading text of a PEM public key.
  for (const QString& secret : {QString::fromLatin1(key.toHex()), QString::fromLatin1(key.toBase64()),
                                QString::fromLatin1(key), QString::fromLatin1(FInfo.EncryptedSymmetricKey.toBase64()),
                                QStringLiteral("PUBLIC KEY")})
    EXPECT_FALSE(all.contains(secret));
}

TEST(SelkarConnection, CountersWrapToOneAndBadResponseKinds) {
  // The step after INT32_MAX gives 1, so the counter skips zero and the negative numbers and the
  // addition does not overflow.
  std::atomic<int32_t> counter{INT32_MAX};
  IncCounter(counter);
  EXPECT_EQ(counter.load(), 1);
  // Connect is never called on this object: a bad response kind is still reported by its own
  // message, and Request throws instead of waiting.
  TSelkarConnectionTCP c(QStringLiteral("127.0.0.1"), 1);
  try {
    c.SendResponse(2);
    FAIL();
  } catch (const ESelkarConnectionException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Invalid response type: 2"));
  }
  EXPECT_THROW(c.Request("ECHO"), ESelkarConnectionException);
  c.SetUserThread(7);
  EXPECT_EQ(c.QueryCounter(), 1);
  // Without user info the block is empty, not a row of default values.
  EXPECT_EQ(BuildUserInfoBlock(nullptr), QByteArray());
}

}  // namespace
