// A registry session connected to the fake registry server over TCP, for
// the tests of the session's command families: each test calls an
// operation and compares the bytes the server received with the layout.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "record/kanta.h"
#include "session/CliTalk.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryCommands3.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

// Counts the busy indicator's showing and hiding.
class TCommandTestTalk : public TClientTalkBase {
 public:
  explicit TCommandTestTalk(TClientKannat* Kannat) : TClientTalkBase(Kannat, ctOther) {}
  ~TCommandTestTalk() override { DisconnectClients(); }
  void HandleMessage(TObject*, const QByteArray&) override {}
  bool ShowVuzir() override {
    ++Shown;
    return true;
  }
  void HideVuzir() override { ++Hidden; }
  std::atomic<int> Shown{0};
  std::atomic<int> Hidden{0};
};

namespace cmdtest {

inline QByteArray I16(int32_t v) {
  QByteArray b(2, '\0');
  b[0] = static_cast<char>(v & 0xFF);
  b[1] = static_cast<char>((v >> 8) & 0xFF);
  return b;
}
inline QByteArray I32(int32_t v) { return fakeserver::Int32Le(v); }
inline QByteArray L16(const QByteArray& b) { return fakeserver::Len16(b); }
inline QByteArray L32(const QByteArray& b) { return fakeserver::Len32(b); }
inline QByteArray Dbl(double v) {
  QByteArray b(8, '\0');
  std::memcpy(b.data(), &v, 8);
  return b;
}

// One command of a byte table: what to call and the payload it must send.
struct TPayloadCase {
  const char* Name;
  QByteArray Command;
  std::function<void(TCommandTestTalk&)> Call;
  QByteArray Payload;
};

// One reply form and what the operation must make of it.
struct TReplyCase {
  const char* Name;
  QByteArray Reply;
};

// The reply forms every command must survive.
inline std::vector<TReplyCase> ReplyForms(const QByteArray& Success) {
  return {{"success", Success}, {"ERROR", "ERROR"}, {"error", "error"}, {"empty", ""}, {"short", "x"}};
}

}  // namespace cmdtest

class CliTalkCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FPort = FServer.StartTcp();
    InstallFakeRegistryCommands3(FServer);
    // One register known to the list: "OppHenk".
    FKannat.SetKannat(fakeserver::Len32(fakeserver::Len32("OppHenk") + fakeserver::Len32("Opiskelijat") +
                                        fakeserver::Len32("") + fakeserver::Len32("") + fakeserver::Int32Le(1) +
                                        fakeserver::Int32Le(1)));
    FTalk = std::make_unique<TCommandTestTalk>(&FKannat);
    ASSERT_EQ(csOk, FTalk->Connect(QStringLiteral("127.0.0.1"), FPort, pTCP));
  }
  void TearDown() override { FTalk.reset(); }

  // The payload of the last request of Command; empty when none came.
  QByteArray Sent(const QByteArray& Command) const {
    const auto r = FServer.RequestsFor(Command);
    return r.empty() ? QByteArray() : r.back().Payload;
  }
  size_t Count(const QByteArray& Command) const { return FServer.RequestsFor(Command).size(); }

  void CheckPayloads(const std::vector<cmdtest::TPayloadCase>& Cases) {
    for (const auto& c : Cases) {
      SCOPED_TRACE(c.Name);
      FServer.ClearRequests();
      c.Call(*FTalk);
      const auto r = FServer.RequestsFor(c.Command);
      ASSERT_EQ(1u, r.size());
      EXPECT_EQ(c.Payload, r[0].Payload);
    }
  }

  TFakeRegistryServer FServer;
  int FPort = 0;
  TClientKannat FKannat;
  std::unique_ptr<TCommandTestTalk> FTalk;
};
