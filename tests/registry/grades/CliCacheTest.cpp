#include "registry/grades/CliCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "record/multi.h"
#include "session/SessionTestFixture.h"
#include "support/FakeDemoData.h"

namespace clicache_test {

using sessiontest::PumpUntil;

using TKentat = std::map<int32_t, QByteArray>;

QByteArray Varit(const QByteArray& Eka, const QByteArray& Toka = {}) {
  return PackLen16(Eka) + (Toka.isNull() ? QByteArray() : PackLen16(Toka));
}

class KurssiTyypit : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(true);
    savetest::UseRegisters(FKannat, {"Kurtype"});
    FKanta = FKannat.FindRekByName(QStringLiteral("Kurtype"));
    ASSERT_NE(FKanta, nullptr);
  }
  void TearDown() override {
    // The session and its handler thread go before the cache they announce to.
    TSessionFixture::TearDown();
    FCache.reset();
  }
  void Tyyppi(int32_t Nro, const TKentat& Kentat) { FStore->Put(QStringLiteral("Kurtype"), Nro, Kentat); }
  void Lataa() {
    FCache = std::make_unique<TKurssiTyypitCache>();
    FServer.ClearRequests();
    FCache->Init(FTalk.get(), FKanta);
  }

  TKanta* FKanta = nullptr;
  std::unique_ptr<TKurssiTyypitCache> FCache;
};

TEST_F(KurssiTyypit, LoadedWithOneSearchAndOneBatch) {
  for (int32_t k = 1; k <= 10; ++k) Tyyppi(k, {{2, QStringLiteral("Tyyppi %1").arg(k).toLatin1()}});
  Lataa();
  EXPECT_EQ(FServer.RequestsFor("HAE ").size(), 1u);
  EXPECT_EQ(FServer.RequestsFor("CARD").size(), 1u);
  EXPECT_EQ(FCache->Lkm(), 10);
  EXPECT_EQ(FCache->MaxKortti(), 10);
  EXPECT_EQ(FCache->GetNimi(7), QStringLiteral("Tyyppi 7"));
  EXPECT_TRUE(FCache->KaikkiSummiin());
}

TEST_F(KurssiTyypit, ColoursFlagsAndPrintSettings) {
  Tyyppi(1, {{2, "Pakollinen"},
             {5, Varit("#FF0000")},
             {6, Varit("clBlue", "$00FF00")},
             {10, "1"},
             {11, "X"},
             {13, "11"},
             {81, "0"},
             {2000, QByteArray("\x05\x00", 2)},
             {16, "1"},
             {20, QByteArray("\x03", 1)}});
  Tyyppi(2, {{2, "Valinnainen"}, {2000, QByteArray("\x10\x00" "AB", 4)}, {32, QByteArray("\x07\x00", 2)}});
  Lataa();
  // Pure red from "#FF0000"; a missing second text gives black.
  EXPECT_EQ(FCache->GetVari1(1), 255);
  EXPECT_EQ(FCache->GetVari2(1), 0);
  EXPECT_EQ(FCache->GetValVari1(1), 0xFF0000);
  EXPECT_EQ(FCache->GetValVari2(1), 0x00FF00);
  // A held type without colours is silver; one the cache does not hold grey.
  EXPECT_EQ(FCache->GetVari1(2), 12632256);
  EXPECT_EQ(FCache->GetArvVari1(2), 16777215);
  for (int32_t t : {0, -1, 3, 99}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(FCache->GetVari1(t), 8421504);
    EXPECT_EQ(FCache->GetArvVari1(t), 16777215);
    EXPECT_EQ(FCache->GetNimi(t), QString());
    EXPECT_FALSE(FCache->GetPakollinen(t));
    EXPECT_EQ(FCache->GetTulTila(t), 0);
  }
  EXPECT_TRUE(FCache->GetPakollinen(1));
  EXPECT_FALSE(FCache->GetValittavissa(1));
  EXPECT_FALSE(FCache->GetValittavissaHoplossa(1));
  EXPECT_TRUE(FCache->GetSalliNaytot(1));
  EXPECT_TRUE(FCache->GetHylsySuorituksena(1));
  EXPECT_FALSE(FCache->GetHylsySuorituksena(2));
  EXPECT_EQ(FCache->GetTyyppitaso(1), 3);
  EXPECT_EQ(FCache->GetTulTila(1), 5);
  EXPECT_EQ(FCache->GetTulMuoto(1), QByteArray());
  EXPECT_EQ(FCache->GetTulTila(2), 16);
  EXPECT_EQ(FCache->GetTulMuoto(2), QByteArray("AB"));
  EXPECT_EQ(FCache->GetAmmStatTyyppi(2), 7);
}

TEST_F(KurssiTyypit, OnTheJobLearningStatisticsNamesAndSchools) {
  Tyyppi(1, {{2, "Yksi"}, {33, TLinkMulti::ToMulti({0, 3})}, {15, TLinkMulti::ToMulti({2, 5})}});
  Tyyppi(2, {{2, "Kaksi"}, {12, "1"}, {43, "Svenska"}, {1, "1"}});
  Lataa();
  // No type allows on-the-job learning: every number answers true.
  for (int32_t t : {0, 1, 2, 50}) EXPECT_TRUE(FCache->GetSalliTopit(t)) << t;
  EXPECT_FALSE(FCache->GetLaskeOvTilastoihin(1, 0));
  EXPECT_TRUE(FCache->GetLaskeOvTilastoihin(1, 3));
  EXPECT_TRUE(FCache->GetLaskeOvTilastoihin(2, 0));
  EXPECT_FALSE(FCache->GetLaskeTilastoihin(2, 3));
  EXPECT_TRUE(FCache->GetLaskeTilastoihin(1, 3));
  EXPECT_FALSE(FCache->GetLaskeTilastoihin(1, 0));
  EXPECT_EQ(FCache->GetLocaleNimi(2, 2, false), QString());
  EXPECT_EQ(FCache->GetLocaleNimi(2, 2, true), QStringLiteral("Svenska"));
  EXPECT_EQ(FCache->GetLocaleNimi(2, 3, true), QStringLiteral("Kaksi"));
  EXPECT_EQ(FCache->GetLocaleNimi(1, 4, false), QStringLiteral("Yksi"));
  EXPECT_TRUE(FCache->TyyppiKaytettavissa(1, {7, 5}));
  EXPECT_FALSE(FCache->TyyppiKaytettavissa(1, {7}));
  EXPECT_TRUE(FCache->TyyppiKaytettavissa(2, {7}));
  EXPECT_FALSE(FCache->TyyppiKaytettavissa(9, {}));

  // A type that allows it: from then on only such types answer true.
  Tyyppi(3, {{2, "Kolme"}, {84, "1"}, {18, "1"}});
  FakePushCardChanged(FServer, QStringLiteral("Kurtype"), 3);
  ASSERT_TRUE(PumpUntil([&] { return FCache->GetNimi(3) == QStringLiteral("Kolme"); }));
  EXPECT_EQ(FCache->MaxKortti(), 3);
  EXPECT_TRUE(FCache->GetSalliTopit(3));
  EXPECT_FALSE(FCache->GetSalliTopit(1));
  EXPECT_FALSE(FCache->GetSalliTopit(0));
  EXPECT_FALSE(FCache->KaikkiSummiin());
  EXPECT_EQ(FCache->Lkm(), 2);

  FakePushCardsDeleted(FServer, QStringLiteral("Kurtype"), {99, 2});
  ASSERT_TRUE(PumpUntil([&] { return FCache->GetNimi(2).isEmpty(); }));
  EXPECT_EQ(FCache->MaxKortti(), 3);
}

TEST_F(KurssiTyypit, WorkThreadsAskWhileTheServerPushes) {
  for (int32_t k = 1; k <= 10; ++k) Tyyppi(k, {{2, QStringLiteral("Tyyppi %1").arg(k).toLatin1()}, {16, "1"}});
  Lataa();
  std::atomic<bool> loppu{false};
  std::atomic<int> kierrokset{0};
  auto tyo = [&] {
    while (!loppu.load()) {
      for (int32_t k = 0; k <= 11; ++k) {
        FCache->GetNimi(k);
        FCache->GetHylsySuorituksena(k);
        FCache->GetVari1(k);
      }
      ++kierrokset;
    }
  };
  std::thread a(tyo), b(tyo);
  for (int i = 0; i < 20; ++i) {
    const int32_t k = i % 10 + 1;
    Tyyppi(k, {{2, QStringLiteral("Muutettu %1").arg(i).toLatin1()}});
    FakePushCardChanged(FServer, QStringLiteral("Kurtype"), k);
    FakePushCardsDeleted(FServer, QStringLiteral("Kurtype"), {(k + 4) % 10 + 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(PumpUntil([&] { return kierrokset.load() > 50; }, 20000));
  loppu = true;
  a.join();
  b.join();
}

}  // namespace clicache_test
