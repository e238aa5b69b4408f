#include "config/SimpleCliTalk.h"

#include <gtest/gtest.h>

#include <atomic>

#include "config/TextServerFake.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

namespace {

using fakeserver::Int32Le;
using fakeserver::Len32;

using configtest::Hit;
using configtest::Len16;
using configtest::ListItem;
using configtest::RawBlock;

// The second registry server the texts come from.
class SimpleCliTalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FPort = FServer.StartTcp();
    FServer.SetHandler("LOGN", [this](const TFakeRequest& r, TFakeRegistryServer&) {
      FLastLogin = r.Payload;
      return TFakeReply::Of(Int32Le(FLoginResult.load()) + "rest");
    });
    FServer.SetReply("HELO", "");
    FServer.SetReply("QUIT", "");
    FServer.SetReply("DBLS", ListItem("quorloc") + ListItem("Kurssit"));
  }
  std::unique_ptr<TSimpleClientTalk> Session(TClientKannat* kannat) {
    auto s = std::make_unique<TSimpleClientTalk>(kannat, "127.0.0.1", FPort);
    s->Connect();
    return s;
  }

  TFakeRegistryServer FServer;
  int FPort = 0;
  std::atomic<int32_t> FLoginResult{5};
  QByteArray FLastLogin;
};

TEST_F(SimpleCliTalkTest, LogsInAndLoadsTheRegisters) {
  TClientKannat kannat;
  auto s = Session(&kannat);
  ASSERT_TRUE(s->IsConnected());
  ASSERT_TRUE(s->Login("mätti", "salasana", 12));
  EXPECT_TRUE(s->LoggedIn());
  EXPECT_EQ(QByteArray("\x05\x00m\xE4tti\x08\x00salasana", 17) + Int32Le(12) + Int32Le(0) + Int32Le(0), FLastLogin);
  ASSERT_EQ(1u, FServer.RequestsFor("HELO").size());
  EXPECT_EQ(Int32Le(0) + Int32Le(0) + Int32Le(1) + Int32Le(1) + Int32Le(4) + Int32Le(1),
            FServer.RequestsFor("HELO")[0].Payload);
  EXPECT_EQ(1u, FServer.RequestsFor("DBLS").size());
  EXPECT_EQ(2, kannat.Count());
  EXPECT_NE(nullptr, kannat.FindRekByName("QUORLOC"));
  // Every login request went encrypted.
  for (const auto& r : FServer.Requests())
    if (r.Command == "LOGN") {
      EXPECT_TRUE(r.Encrypted);
    }

  // Leaving sends QUIT with an empty block.
  s.reset();
  ASSERT_EQ(1u, FServer.RequestsFor("QUIT").size());
  EXPECT_EQ(QByteArray(8, '\0'), FServer.RequestsFor("QUIT")[0].Payload);
}

TEST_F(SimpleCliTalkTest, RefusedLoginSendsNothingMore) {
  FLoginResult = 0;
  TClientKannat kannat;
  auto s = Session(&kannat);
  EXPECT_FALSE(s->Login("u", "p", 0));
  EXPECT_FALSE(s->LoggedIn());
  EXPECT_TRUE(FServer.RequestsFor("HELO").empty());
  EXPECT_TRUE(FServer.RequestsFor("DBLS").empty());
  s.reset();
  EXPECT_TRUE(FServer.RequestsFor("QUIT").empty());

  // A reply too short to hold the result is an error.
  FServer.SetReply("LOGN", "ab");
  auto t = Session(nullptr);
  EXPECT_THROW(t->Login("u", "p", 0), ESimpleClientTalkException);
}

TEST_F(SimpleCliTalkTest, FailedKeyExchangeFailsTheConnectionBeforeAnyLogin) {
  // The server names no cipher, or refuses the session key while the
  // connection stays up: either way the password must never be sent.
  for (const bool refuseKey : {false, true}) {
    SCOPED_TRACE(refuseKey ? "key refused" : "no cipher");
    FServer.ClearRequests();
    if (refuseKey)
      FServer.SetReply("CRYK", "error");
    else
      FServer.SetChosenMode("NONE");
    TClientKannat kannat;
    auto s = Session(&kannat);
    EXPECT_FALSE(s->IsConnected());
    EXPECT_FALSE(s->Login("u", "secret", 0));
    EXPECT_TRUE(FServer.RequestsFor("LOGN").empty());
    for (const auto& r : FServer.Requests()) EXPECT_FALSE(r.Frame.contains("secret"));
    FServer.SetChosenMode("OPENSSL");
    FServer.RemoveHandler("CRYK");
  }
}

TEST_F(SimpleCliTalkTest, FailedVersionHandshakeOrNoServer) {
  FServer.SetServerVersion(1, 0);  // a server too old for this client
  auto s = Session(nullptr);
  EXPECT_FALSE(s->IsConnected());
  EXPECT_FALSE(s->Login("u", "p", 0));

  const int port = FPort;
  FServer.Stop();
  TSimpleClientTalk none(nullptr, "127.0.0.1", port);
  none.Connect();
  EXPECT_FALSE(none.IsConnected());
  EXPECT_FALSE(none.Login("u", "p", 0));
}

TEST_F(SimpleCliTalkTest, GetField) {
  FServer.SetHandler("GET ", [](const TFakeRequest& r, TFakeRegistryServer&) {
    // Register name, card and field as the client sent them.
    const QByteArray expected = Int32Le(0) + Int32Le(0) + Int32Le(3) + Int32Le(4) + Len32("quorloc") + Int32Le(1) +
                                Len32(Int32Le(101)) + Int32Le(1) + Len32(Int32Le(3));
    if (r.Payload != expected) return TFakeReply::Of(RawBlock(nullptr));
    const QByteArray value("Hej");
    return TFakeReply::Of(RawBlock(&value));
  });
  TClientKannat kannat;
  auto s = Session(&kannat);
  ASSERT_TRUE(s->Login("u", "p", 0));
  EXPECT_EQ(QByteArray("Hej"), s->GetField("QuorLoc", 101, 3));
  EXPECT_EQ(QByteArray(), s->GetField("quorloc", 102, 3));
  const size_t gets = FServer.RequestsFor("GET ").size();
  EXPECT_EQ(QByteArray(), s->GetField("nosuch", 1, 1));
  EXPECT_EQ(gets, FServer.RequestsFor("GET ").size());
}

TEST_F(SimpleCliTalkTest, HaeHaku) {
  QByteArray hits = Int32Le(3) + Hit(7, "Seitsemän") + Hit(8, "") + Hit(9, "p\xE4iv\xE4");
  hits.replace("Seitsemän", QString::fromUtf8("Seitsemän").toUtf8());
  QByteArray expectedPayload;
  FServer.SetHandler("HAE ", [&](const TFakeRequest& r, TFakeRegistryServer&) {
    expectedPayload = r.Payload;
    return TFakeReply::Of(RawBlock(&hits));
  });
  TClientKannat kannat;
  auto s = Session(&kannat);
  ASSERT_TRUE(s->Login("u", "p", 0));
  TNimiLista lista{{1, "stale"}};
  s->HaeHaku("quorkentat", "K1=x", "K5", lista);
  ASSERT_EQ(3u, lista.size());
  EXPECT_EQ(7, lista[0].Numero);
  EXPECT_EQ(QString::fromUtf8("Seitsemän"), lista[0].Nimi);
  EXPECT_EQ(8, lista[1].Numero);
  EXPECT_EQ(QString(), lista[1].Nimi);
  EXPECT_EQ(QString::fromUtf8("päivä"), lista[2].Nimi);
  EXPECT_EQ(Int32Le(0) + Int32Le(0) + Int32Le(9) + Int32Le(4) + Len32("quorkentat") + Int32Le(4) + Len32("K1=x") +
                Int32Le(4) + Len32("K5") + Int32Le(1) + Len32(Int32Le(-1)) + Int32Le(1) + Len32(Int32Le(0)) +
                Int32Le(2) + Len32("0") + Int32Le(6) + Len32("") + Int32Le(1) + Len32(Int32Le(0)) + Int32Le(2) +
                Len32("0"),
            expectedPayload);

  hits = "ERROR";
  s->HaeHaku("quorkentat", "K1=x", "K5", lista);
  EXPECT_TRUE(lista.empty());
  FServer.SetReply("HAE ", RawBlock(nullptr));
  lista = {{1, "stale"}};
  s->HaeHaku("quorkentat", "K1=x", "K5", lista);
  EXPECT_TRUE(lista.empty());
}

TEST(SimpleCliTalkHitListTest, OddLists) {
  TNimiLista lista;
  TSimpleClientTalk::ReadHitList(QByteArray(), lista);
  EXPECT_TRUE(lista.empty());
  // A count larger than the items present, and a huge count.
  TSimpleClientTalk::ReadHitList(Int32Le(5) + Hit(1, "a"), lista);
  ASSERT_EQ(1u, lista.size());
  TSimpleClientTalk::ReadHitList(Int32Le(0x7FFFFFFF) + Hit(2, "b") + Int32Le(2), lista);
  ASSERT_EQ(1u, lista.size());
  EXPECT_EQ(2, lista[0].Numero);
  TSimpleClientTalk::ReadHitList(Int32Le(-1), lista);
  EXPECT_TRUE(lista.empty());
}

TEST_F(SimpleCliTalkTest, CardChangePush) {
  TClientKannat kannat;
  auto s = Session(&kannat);
  ASSERT_TRUE(s->Login("u", "p", 0));
  std::atomic<int> changes{0};
  QByteArray seen;
  std::mutex m;
  TKanta* kurssit = kannat.FindRekByName("Kurssit");
  ASSERT_NE(nullptr, kurssit);
  kurssit->SetOnKorttiChange(
      [&](TCustomKanta*, TCustomRekKortti* kortti) {
        std::lock_guard<std::mutex> lock(m);
        seen = kortti->Get(2);
        ++changes;
      },
      this);

  // No listener on quorloc: the message is dropped.
  FServer.PushMessage("KCH", Len16("quorloc") + Len32(fakeserver::BuildCard({"1", "x"})));
  FServer.PushMessage("XYZ", "whatever");
  FServer.PushMessage("KCH", Len16("Kurssit") + Len32(fakeserver::BuildCard({"1", "Fysiikka"})));
  for (int i = 0; i < 300 && changes.load() == 0; ++i) Sleep(10);
  EXPECT_EQ(1, changes.load());
  std::lock_guard<std::mutex> lock(m);
  EXPECT_EQ(QByteArray("Fysiikka"), seen);
}

}  // namespace
