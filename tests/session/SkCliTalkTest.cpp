#include "session/SkCliTalk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "Utils/utils.h"
#include "session/SessionTestFixture.h"
#include "session/VuDerovuSock.h"
#include "session/VuzirHook.h"
#include "support/TestSupport.h"

using sessiontest::PumpUntil;
using testsupport::FromHex;

namespace {

class TTestVuzir : public TVuzirIndicator {
 public:
  bool Visible() const override { return FVisible; }
  int32_t Prosentti() const override { return FProsentti; }
  void ShowForm(TObject*) override {
    FVisible = true;
    ++Shows;
  }
  void HideForm() override {
    FVisible = false;
    FProsentti = 0;
    ++Hides;
  }
  void SetProsentti(int32_t Value) override { FProsentti = Value; }
  std::atomic<bool> FVisible{false};
  std::atomic<int32_t> FProsentti{0};
  int Shows = 0;
  int Hides = 0;
};

class SkCliTalk : public sessiontest::TSessionFixture {};

QByteArray KchPayload(const QByteArray& card) { return PackLen16("opphenk") + PackLen32(card); }

TEST_F(SkCliTalk, CardChangesReachListenersOnTheHandlerThread) {
  Connect(true);
  std::atomic<int> calls{0};
  std::atomic<bool> onMain{true};
  std::atomic<int32_t> number{0};
  TKanta* kanta = FKannat.FindRekByName(QStringLiteral("opphenk"));
  ASSERT_NE(kanta, nullptr);
  kanta->SetOnKorttiChange([&](TCustomKanta*, TCustomRekKortti* k) {
    onMain = IsMainThread();
    number = k->kortti();
    ++calls;
  });
  std::atomic<int> removed{0};
  kanta->SetOnKorttiDelete([&](TCustomKanta*, int32_t) { ++removed; });
  // Written on the handler thread after the per-card deletes.
  std::mutex poistoMutex;
  TIntegerArray poistetut;
  bool poistoTuli = false;
  FTalk->OnKorttiPoisto = [&](TKanta*, const TIntegerArray& k) {
    std::lock_guard<std::mutex> hold(poistoMutex);
    poistetut = k;
    poistoTuli = true;
  };

  FServer.PushMessage("KCH", KchPayload(fakeserver::BuildRecordCard(17, {{1, "Maija"}})));
  FServer.PushMessage("RMC", PackLen16("opphenk") + PackLen32(IntArrayToRaw({4, 5})));
  ASSERT_TRUE(PumpUntil([&] {
    std::lock_guard<std::mutex> hold(poistoMutex);
    return calls.load() == 1 && removed.load() == 2 && poistoTuli;
  }));
  EXPECT_FALSE(onMain.load());
  EXPECT_EQ(number.load(), 17);
  {
    std::lock_guard<std::mutex> hold(poistoMutex);
    EXPECT_EQ(poistetut, (TIntegerArray{4, 5}));
  }
  EXPECT_GT(FTalk->LastChMessage(), 0);
}

TEST_F(SkCliTalk, WithoutAHandlerThreadMessagesStayQueued) {
  Connect(false);
  FServer.PushMessage("KCH", KchPayload(fakeserver::BuildRecordCard(3, {{1, "x"}})));
  FServer.PushMessage("TUK", PackText32("tuki-1") + PackText32("close"));
  ASSERT_TRUE(PumpUntil([&] { return FTalk->MessageQueueCount() == 2; }));
  EXPECT_FALSE(FTalk->HasMessageHandler());
  EXPECT_TRUE(FTalk->TakeMessage().startsWith("MKCH"));
}

TEST_F(SkCliTalk, ProgressInformationAndSupportMessages) {
  Connect(false);
  FServer.PushMessage("JUP", FromHex("2a00"));
  ASSERT_TRUE(PumpUntil([&] { return FTalk->VuzirProsentti() == 42; }));
  // A cut-short progress message changes nothing; unknown tags are ignored.
  FTalk->HandleMessage(nullptr, QByteArray("MJUP") + char(7));
  FTalk->HandleMessage(nullptr, QByteArray("MXYZ") + FromHex("0100"));
  EXPECT_EQ(FTalk->VuzirProsentti(), 42);
  // The next request's before-waiting hook resets it.
  EXPECT_EQ(FTalk->GetField(QStringLiteral("opphenk"), 1, 1), QByteArray());
  EXPECT_EQ(FTalk->VuzirProsentti(), 0);

  FServer.PushMessage("INF", PackText32("Huoltokatko klo 18"));
  FServer.PushMessage("INF", PackText32("Toinen"));
  ASSERT_TRUE(PumpUntil([&] { return FServer.Requests().size() > 0; }));
  QString first;
  ASSERT_TRUE(PumpUntil([&] {
    first = FTalk->GetInfoViesti();
    return !first.isEmpty();
  }));
  EXPECT_EQ(first, QString("Huoltokatko klo 18"));
  ASSERT_TRUE(PumpUntil([&] { return FTalk->GetInfoViesti() == QString("Toinen"); }));
  EXPECT_EQ(FTalk->GetInfoViesti(), QString());

  QStringList closed;
  FTalk->OnCloseTukiyhteys = [&](const QString& id) { closed << id; };
  FTalk->HandleMessage(nullptr, QByteArray("MTUK") + PackText32("a") + PackText32("open"));
  FTalk->HandleMessage(nullptr, QByteArray("MTUK") + PackText32("b") + PackText32("close"));
  EXPECT_EQ(closed, QStringList{"b"});
}

TEST_F(SkCliTalk, TheBusyIndicatorFollowsIgnoreVuzir) {
  Connect(false);
  EXPECT_FALSE(FTalk->ShowVuzir());  // no indicator yet
  TTestVuzir vuzir;
  SetVuzir(&vuzir);
  FTalk->SetIgnoreVuzir(true);
  EXPECT_FALSE(FTalk->ShowVuzir());
  FTalk->HideVuzir();
  EXPECT_EQ(vuzir.Shows + vuzir.Hides, 0);
  FTalk->SetIgnoreVuzir(false);
  EXPECT_TRUE(FTalk->ShowVuzir());
  EXPECT_FALSE(FTalk->ShowVuzir());  // already visible
  FTalk->HideVuzir();
  EXPECT_EQ(vuzir.Shows, 1);
  EXPECT_EQ(vuzir.Hides, 1);

  // VuzirHaku hides only what it showed.
  vuzir.FVisible = true;
  TPikaHakuOsumat lista;
  FTalk->VuzirHaku(QStringLiteral("opphenk"), QString(), QStringLiteral("K1"), 0, 0, lista);
  EXPECT_EQ(vuzir.Hides, 1);
  vuzir.FVisible = false;
  FTalk->VuzirHaku(QStringLiteral("opphenk"), QString(), QStringLiteral("K1"), 0, 0, lista);
  EXPECT_EQ(vuzir.Shows, 2);
  EXPECT_EQ(vuzir.Hides, 2);
  SetVuzir(nullptr);
}

// Keeps the connections it makes, so that a test can run their hooks.
class THookTalk : public TVuDerovuTalk {
 public:
  using TVuDerovuTalk::TVuDerovuTalk;
  std::unique_ptr<TSelkarConnectionBase> CreateConnection(TProtocol Protocol) override {
    auto c = TVuDerovuTalk::CreateConnection(Protocol);
    Connections.push_back(c.get());
    return c;
  }
  std::vector<TSelkarConnectionBase*> Connections;
};

// The wait runs the hook after each slice without a reply. The indicator's
// percentage turns the screen cursor into a progress cursor even while it
// is hidden, so a slow request with nothing shown must leave it alone.
TEST_F(SkCliTalk, TheWaitingHookMovesTheIndicatorOnlyWhileItIsShown) {
  FServer.SetReply("EVNT", "ok");
  THookTalk talk(nullptr, false, ctOther);
  ASSERT_EQ(talk.Connect(QStringLiteral("127.0.0.1"), FServer.StartTcp(), pTCP), csOk);
  ASSERT_FALSE(talk.Connections.empty());
  FServer.PushMessage("JUP", FromHex("2a00"));
  ASSERT_TRUE(PumpUntil([&] { return talk.VuzirProsentti() == 42; }));
  TTestVuzir vuzir;
  struct TAsennus {
    TVuzirIndicator* Vanha;
    ~TAsennus() { SetVuzir(Vanha); }
  } asennus{SetVuzir(&vuzir)};
  const struct {
    const char* Nimi;
    bool Naytetty;
    bool Ohita;
    int32_t Prosentti;
  } tapaukset[] = {
      {"hidden", false, false, 0},
      {"shown", true, false, 42},
      {"shown, the session ignoring it", true, true, 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    vuzir.FVisible = t.Naytetty;
    vuzir.FProsentti = 0;
    talk.SetIgnoreVuzir(t.Ohita);
    for (TSelkarConnectionBase* c : talk.Connections) {
      ASSERT_TRUE(c->WhileWaiting);
      c->WhileWaiting();
      EXPECT_EQ(vuzir.Prosentti(), t.Prosentti);
    }
  }
}

TEST_F(SkCliTalk, LostConnectionNoticeKeepsTheFirstReason) {
  Connect(false);
  EXPECT_EQ(YhteysKatkesiTeksti(), QString());
  FServer.DropConnections();
  ASSERT_TRUE(PumpUntil([] { return !YhteysKatkesiTeksti().isEmpty(); }));
  EXPECT_EQ(YhteysKatkesiOtsikko(), QString("Yhteys katkesi"));
  EXPECT_EQ(YhteysKatkesiTeksti(), QString("Yhteys palvelimelle katkesi."));
  SetYhteysKatkesi(QStringLiteral("toinen syy"));
  EXPECT_EQ(YhteysKatkesiTeksti(), QString("Yhteys palvelimelle katkesi."));
}

TEST_F(SkCliTalk, AFailingMessageIsLoggedAndTheHandlerGoesOn) {
  Connect(true);
  std::atomic<int> calls{0};
  TKanta* kanta = FKannat.FindRekByName(QStringLiteral("opphenk"));
  kanta->SetOnKorttiChange([&](TCustomKanta*, TCustomRekKortti* k) {
    ++calls;
    if (k->kortti() == 1) throw Exception(QStringLiteral("listener failed"));
  });
  FServer.PushMessage("KCH", KchPayload(fakeserver::BuildRecordCard(1, {{1, "a"}})));
  FServer.PushMessage("KCH", KchPayload(fakeserver::BuildRecordCard(2, {{1, "b"}})));
  ASSERT_TRUE(PumpUntil([&] { return calls.load() == 2; }));
}

}  // namespace
