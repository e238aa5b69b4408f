// The course cache against the fake registry server: how often it asks,
// what pushed changes and deletes do, and work threads asking it while the
// server pushes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Utils/ThreadLock.h"
#include "record/KurssiCacheBase.h"
#include "session/SessionTestFixture.h"
#include "support/FakeDemoData.h"

namespace kurssicachesession_test {

using sessiontest::PumpUntil;

// The registry client's fill: missing courses queued for one batch, then read.
class TSessionKurssit : public TCustomKurssit {
 public:
  explicit TSessionKurssit(std::unique_ptr<TRekKortti> Kortti) : TCustomKurssit(std::move(Kortti)) {}
  void InitCache(const TIntegerArray& Kurssit) override {
    TLockHold hold(Lock(), QStringLiteral("InitCache"));
    auto* kortti = static_cast<TRekKortti*>(RekKortti());
    TIntegerArray puuttuvat;
    for (int32_t k : Kurssit)
      if (KelvollinenKurssi(k) && !KurssiCachessa(k)) puuttuvat.push_back(k);
    for (int32_t k : puuttuvat) kortti->AddPrefetch(k);
    for (int32_t k : puuttuvat)
      if (kortti->Read(k)) KurssiChanged(nullptr, kortti);
  }
  bool Cachessa(int32_t Kurssi) { return KurssiCachessa(Kurssi); }
};

class KurssiCacheSession : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(true);
    savetest::UseRegisters(FKannat, {"Kurssit"});
    for (int32_t k = 1; k <= 30; ++k)
      FStore->Put(QStringLiteral("Kurssit"), k,
                  {{2, QStringLiteral("Kurssi %1").arg(k).toLatin1()}, {7, IntToRaw(k % 10 + 1)}});
    TKanta* kanta = FKannat.FindRekByName(QStringLiteral("Kurssit"));
    ASSERT_NE(kanta, nullptr);
    FCache = std::make_unique<TSessionKurssit>(kanta->RekKorttiCreate());
  }
  void TearDown() override {
    // The session and its handler thread go before the cache they announce to.
    TSessionFixture::TearDown();
    FCache.reset();
  }
  size_t Luettu() const { return FServer.RequestsFor("CARD").size(); }

  std::unique_ptr<TSessionKurssit> FCache;
};

TEST_F(KurssiCacheSession, OneReadPerCourseAndPushedChangesCostNone) {
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FCache->Nimi(2), QStringLiteral("Kurssi 2"));
  EXPECT_EQ(FCache->Tyyppi(2), 3);
  EXPECT_EQ(Luettu(), 1u);
  EXPECT_EQ(FCache->Nimi(0), QString());
  EXPECT_EQ(FCache->Nimi(1000000), QString());
  EXPECT_EQ(Luettu(), 1u);

  FStore->Put(QStringLiteral("Kurssit"), 2, {{2, "Uusi nimi"}});
  FakePushCardChanged(FServer, QStringLiteral("Kurssit"), 2);
  ASSERT_TRUE(PumpUntil([&] { return FCache->Nimi(2) == QStringLiteral("Uusi nimi"); }));
  EXPECT_EQ(FCache->Tyyppi(2), 0);
  EXPECT_EQ(Luettu(), 1u);

  FakePushCardsDeleted(FServer, QStringLiteral("Kurssit"), {2});
  ASSERT_TRUE(PumpUntil([&] { return !FCache->Cachessa(2); }));
  EXPECT_EQ(Luettu(), 1u);
  EXPECT_EQ(FCache->Nimi(2), QStringLiteral("Uusi nimi"));
  EXPECT_EQ(Luettu(), 2u);
}

TEST_F(KurssiCacheSession, TheBatchFillReadsMissingCoursesInOneExchange) {
  EXPECT_EQ(FCache->Nimi(1), QStringLiteral("Kurssi 1"));
  FServer.ClearRequests();
  TIntegerArray kaikki;
  for (int32_t k = 1; k <= 30; ++k) kaikki.push_back(k);
  FCache->InitCache(kaikki);
  EXPECT_EQ(Luettu(), 1u);
  for (int32_t k = 1; k <= 30; ++k) EXPECT_EQ(FCache->Nimi(k), QStringLiteral("Kurssi %1").arg(k));
  EXPECT_EQ(Luettu(), 1u);
}

TEST_F(KurssiCacheSession, WorkThreadsAskWhileTheServerPushes) {
  std::atomic<bool> loppu{false};
  std::atomic<int> vastaukset{0};
  auto tyo = [&](int32_t Alku) {
    while (!loppu.load()) {
      for (int32_t k = Alku; k <= 30; k += 2) {
        const QString nimi = FCache->Nimi(k);
        if (!nimi.isEmpty()) ++vastaukset;
        FCache->Tyyppi(k);
        FCache->Opisteita(k);
      }
    }
  };
  std::thread a(tyo, 1), b(tyo, 2);
  for (int kierros = 0; kierros < 20; ++kierros) {
    const int32_t k = kierros % 30 + 1;
    FStore->Put(QStringLiteral("Kurssit"), k, {{2, QStringLiteral("Muutettu %1").arg(kierros).toLatin1()}});
    FakePushCardChanged(FServer, QStringLiteral("Kurssit"), k);
    FakePushCardsDeleted(FServer, QStringLiteral("Kurssit"), {(k + 7) % 30 + 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(PumpUntil([&] { return vastaukset.load() > 200; }, 20000));
  loppu = true;
  a.join();
  b.join();
  // Once the pushes are through, every course answers as the store holds it.
  EXPECT_TRUE(PumpUntil([&] {
    for (int32_t k = 1; k <= 30; ++k)
      if (FCache->Nimi(k) != QString::fromLatin1(FStore->Field(QStringLiteral("Kurssit"), k, 2))) return false;
    return true;
  }, 20000));
}

}  // namespace kurssicachesession_test
