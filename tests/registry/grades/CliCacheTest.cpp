/*
 * Tests the client caches for course types, teachers, generic names, linked card texts and courses
 * against a fake server. Cards go into FStore, a cache loads them through the session, and the
 * test compares both the answers and the number of requests by command. Announcements pushed by
 * the server arrive asynchronously, so a test waits with PumpUntil before it checks their effect.
 * Each fixture ends the session before it frees the caches, and clears the request list after its
 * set-up so that counts start at zero.
 */
#include "registry/grades/CliCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "record/multi.h"
#include "session/SessionTestFixture.h"
#include "record/GradeTestSupport.h"
#include "record/arvbase.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryOpinnot.h"
#include "support/FakeRegistryTulostus.h"

namespace clicache_test {

using sessiontest::PumpUntil;

using TKentat = std::map<int32_t, QByteArray>;

// A null second text is left out altogether, while an empty but non-null one would still be packed
// as a piece of its own. The default argument is null, so Varit("#FF0000") yields one piece.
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
  // Cards must be stored before this is called, since Init reads the register as it stands.
  // Clearing the requests just before Init makes the counts cover the load alone.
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
  // Ten cards arrive in a single CARD request; one request for each card would give 10 here.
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
  // The lengths are given because the data contains zero bytes that would end a C string. The
  // literal is split before AB, as A and B are hex digits and would otherwise become part of the
  // \x00 escape.
  Tyyppi(2, {{2, "Valinnainen"}, {2000, QByteArray("\x10\x00" "AB", 4)}, {32, QByteArray("\x07\x00", 2)}});
  Lataa();
  // Pure red from "#FF0000"; a missing second text gives black.
  EXPECT_EQ(FCache->GetVari1(1), 255);
  EXPECT_EQ(FCache->GetVari2(1), 0);
  // Colour numbers hold red in the lowest byte and blue in the highest: "#FF0000" became 255
  // above, while "clBlue" is 0xFF0000.
  EXPECT_EQ(FCache->GetValVari1(1), 0xFF0000);
  EXPECT_EQ(FCache->GetValVari2(1), 0x00FF00);
  // A held type without colours is silver; one the cache does not hold grey.
  EXPECT_EQ(FCache->GetVari1(2), 12632256);
  // 16777215 is 0xFFFFFF, white. Unlike GetVari1, this getter gives the same default for a held
  // type without colours and for a type that is not held.
  EXPECT_EQ(FCache->GetArvVari1(2), 16777215);
  // Covers zero, a negative number, the first number past the two loaded cards and one far beyond
  // them; each must give defaults.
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
  // The first two bytes of field 2000 are a little-endian number and the rest is the format: 05 00
  // gives 5 with nothing left over, and 10 00 followed by AB gives 16 and "AB".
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
  // Type 1 answers false for 0 although its list in field 33 holds 0, and true for 3. Type 2 has
  // no such list and answers true for 0.
  EXPECT_FALSE(FCache->GetLaskeOvTilastoihin(1, 0));
  EXPECT_TRUE(FCache->GetLaskeOvTilastoihin(1, 3));
  EXPECT_TRUE(FCache->GetLaskeOvTilastoihin(2, 0));
  EXPECT_FALSE(FCache->GetLaskeTilastoihin(2, 3));
  EXPECT_TRUE(FCache->GetLaskeTilastoihin(1, 3));
  EXPECT_FALSE(FCache->GetLaskeTilastoihin(1, 0));
  // With false the answer for type 2 is empty and does not fall back to the name. With true it is
  // field 43, and for 3, where the card has no text, it falls back to the name in field 2.
  EXPECT_EQ(FCache->GetLocaleNimi(2, 2, false), QString());
  EXPECT_EQ(FCache->GetLocaleNimi(2, 2, true), QStringLiteral("Svenska"));
  EXPECT_EQ(FCache->GetLocaleNimi(2, 3, true), QStringLiteral("Kaksi"));
  EXPECT_EQ(FCache->GetLocaleNimi(1, 4, false), QStringLiteral("Yksi"));
  // One school in common with the list {2, 5} of field 15 is enough. A type without the list is
  // usable in any school, and a type that is not held in none, even when no school is given.
  EXPECT_TRUE(FCache->TyyppiKaytettavissa(1, {7, 5}));
  EXPECT_FALSE(FCache->TyyppiKaytettavissa(1, {7}));
  EXPECT_TRUE(FCache->TyyppiKaytettavissa(2, {7}));
  EXPECT_FALSE(FCache->TyyppiKaytettavissa(9, {}));

  // A type that allows it: from then on only such types answer true.
  Tyyppi(3, {{2, "Kolme"}, {84, "1"}, {18, "1"}});
  FakePushCardChanged(FServer, QStringLiteral("Kurtype"), 3);
  // An ASSERT, because the checks below mean nothing until the new type has arrived.
  ASSERT_TRUE(PumpUntil([&] { return FCache->GetNimi(3) == QStringLiteral("Kolme"); }));
  EXPECT_EQ(FCache->MaxKortti(), 3);
  EXPECT_TRUE(FCache->GetSalliTopit(3));
  EXPECT_FALSE(FCache->GetSalliTopit(1));
  EXPECT_FALSE(FCache->GetSalliTopit(0));
  EXPECT_FALSE(FCache->KaikkiSummiin());
  // Still the number of types from the load, although type 3 has arrived since; MaxKortti did rise
  // to 3.
  EXPECT_EQ(FCache->Lkm(), 2);

  // Number 99 is not in the cache and must not keep the 2 after it from being removed.
  FakePushCardsDeleted(FServer, QStringLiteral("Kurtype"), {99, 2});
  ASSERT_TRUE(PumpUntil([&] { return FCache->GetNimi(2).isEmpty(); }));
  EXPECT_EQ(FCache->MaxKortti(), 3);
}

// Two threads read without pause while the session changes and deletes types under them. The
// values read are not compared, since they depend on timing; the test shows that the readers
// neither crash nor get stuck.
TEST_F(KurssiTyypit, WorkThreadsAskWhileTheServerPushes) {
  for (int32_t k = 1; k <= 10; ++k) Tyyppi(k, {{2, QStringLiteral("Tyyppi %1").arg(k).toLatin1()}, {16, "1"}});
  Lataa();
  std::atomic<bool> loppu{false};
  std::atomic<int> kierrokset{0};
  auto tyo = [&] {
    while (!loppu.load()) {
      // Runs one past either end of the stored numbers 1..10, so the out-of-range path is
      // exercised concurrently too.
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
    // Deletes the type five places away from the one just changed, for example 6 when k is 1 and 1
    // when k is 6. A deleted type therefore comes back when its own change is pushed five rounds
    // later.
    FakePushCardsDeleted(FServer, QStringLiteral("Kurtype"), {(k + 4) % 10 + 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // EXPECT and not ASSERT: a failing ASSERT would return here, and destroying threads that are
  // still joinable terminates the program.
  EXPECT_TRUE(PumpUntil([&] { return kierrokset.load() > 50; }, 20000));
  // Must come before the joins, as the threads leave their loop only when they see this flag.
  loppu = true;
  a.join();
  b.join();
}

}  // namespace clicache_test

namespace clicache_test {

// The teacher, generic and linked-card caches over the fake's card store.
class NimiCachet : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(true);
    InstallFakeRegistryTulostus(FServer);
    InstallFakeRegistryOpinnot(FServer);
    savetest::UseRegisters(FKannat, {"OptHenk", "lkasteet", "Kurssit"});
    Ope(1, "Aino", "", "Virtanen", "AV");
    Ope(2, "Bertil", "Carl", "Berg", "BB");
    for (int32_t k = 1; k <= 3; ++k)
      FStore->Put(QStringLiteral("lkasteet"), k, {{2, QStringLiteral("Luokka %1").arg(k).toLatin1()}});
    FStore->Put(QStringLiteral("lkasteet"), 4, {{1, "1"}, {2, "Arkistoitu"}});
    FServer.ClearRequests();
  }
  // The caches receive announcements through the session, so it has to end before they are freed.
  void TearDown() override {
    TSessionFixture::TearDown();
    FOpet.reset();
    FGen.reset();
  }
  // The short name is stored twice, in field 7 of the card and as constant 13. Both get the same
  // value, so an expectation holds whichever of them the cache reads.
  void Ope(int32_t Nro, const QByteArray& Etu, const QByteArray& Toinen, const QByteArray& Suku, const QByteArray& Lyh) {
    FStore->Put(QStringLiteral("OptHenk"), Nro, {{2, Etu}, {5, Toinen}, {3, Suku}, {7, Lyh}});
    FStore->SetConstant(QStringLiteral("OptHenk"), Nro, 13, Lyh);
  }
  size_t Pyynnot(const char* Komento) const { return FServer.RequestsFor(Komento).size(); }
  TKanta* Kanta(const char* Nimi) { return FKannat.FindRekByName(QString::fromLatin1(Nimi)); }

  std::unique_ptr<TOpettajaCache> FOpet;
  std::unique_ptr<TGenericCache> FGen;
};

TEST_F(NimiCachet, TeacherNamesLoadedWholeOnceThenPerTeacher) {
  FOpet = std::make_unique<TOpettajaCache>(FTalk.get(), Kanta("OptHenk"));
  // Numbers below 1 are answered with empty texts and do not even trigger the first load.
  for (int32_t k : {0, -3}) {
    EXPECT_EQ(FOpet->GetNimi(k, false), QString());
    EXPECT_EQ(FOpet->GetLyhenne(k), QString());
  }
  EXPECT_EQ(Pyynnot("HAE "), 0u);
  // An empty second part takes the third: one space between.
  EXPECT_EQ(FOpet->GetNimi(1, false), QStringLiteral("Aino Virtanen"));
  EXPECT_EQ(FOpet->GetLyhenne(1), QStringLiteral("AV"));
  // The name is the first part plus the second, so the surname Berg is left out when a second part
  // exists.
  EXPECT_EQ(FOpet->GetNimi(2, false), QStringLiteral("Bertil Carl"));
  EXPECT_EQ(FOpet->GetNimi(2, true), QStringLiteral("BB"));
  EXPECT_EQ(Pyynnot("HAE "), 1u);
  EXPECT_EQ(Pyynnot("GETP"), 0u);

  // A teacher added later costs one evaluation, then none.
  Ope(3, "Cecilia", "", "Castren", "CC");
  EXPECT_EQ(FOpet->GetNimi(3, false), QStringLiteral("Cecilia Castren"));
  EXPECT_EQ(FOpet->GetNimi(3, true), QStringLiteral("CC"));
  EXPECT_EQ(Pyynnot("GETP"), 1u);
  // One the server does not know: an empty text, a name of a single space.
  EXPECT_EQ(FOpet->GetNimi(9, false), QStringLiteral(" "));
  EXPECT_EQ(FOpet->GetNimi(9, true), QString());
  EXPECT_EQ(Pyynnot("GETP"), 2u);
  EXPECT_EQ(Pyynnot("HAE "), 1u);
  // Teachers 1, 2 and 3, plus the unknown 9, which is held with its empty texts so that asking
  // again costs nothing.
  EXPECT_EQ(FOpet->Count(), 4);
}

TEST_F(NimiCachet, TeacherAnnouncementsChangeOnlyCachedTeachers) {
  FOpet = std::make_unique<TOpettajaCache>(FTalk.get(), Kanta("OptHenk"));
  // Fetches a single teacher, unlike a first GetNimi, which would load the whole register; hence
  // the count of 1 below.
  FOpet->Init(1);
  EXPECT_EQ(FOpet->GetNimi(1, false), QStringLiteral("Aino Virtanen"));
  EXPECT_EQ(FOpet->Count(), 1);
  // Changed on the client from the card: the school's own name is field 7.
  Ope(1, "Aino", "Maria", "Virtanen", "AMV");
  FakePushCardChanged(FServer, QStringLiteral("OptHenk"), 1);
  ASSERT_TRUE(PumpUntil([&] { return FOpet->GetNimi(1, false) == QStringLiteral("Aino Maria"); }));
  EXPECT_EQ(FOpet->GetLyhenne(1), QStringLiteral("AMV"));
  // Teacher 2 was never asked for: its announcement adds nothing.
  FakePushCardChanged(FServer, QStringLiteral("OptHenk"), 2);
  FakePushCardsDeleted(FServer, QStringLiteral("OptHenk"), {1});
  // Reaching zero also proves the point about teacher 2: had its announcement added an entry, the
  // count would stop at 1 and the wait would fail.
  ASSERT_TRUE(PumpUntil([&] { return FOpet->Count() == 0; }));
  const size_t getp = Pyynnot("GETP");
  Ope(1, "Aino", "", "Uusi", "AU");
  EXPECT_EQ(FOpet->GetNimi(1, false), QStringLiteral("Aino Uusi"));
  // The empty cache loaded the whole register again; teacher 1 was in it.
  EXPECT_EQ(Pyynnot("GETP"), getp);
}

// The server's text has parts separated by @^@: two for the name, a third used when the second is
// empty, and the short name as the fourth. Parts are trimmed. A missing or empty fourth part
// leaves the earlier short name in place, which is why the table expects "old" there.
TEST_F(NimiCachet, TeacherTextParts) {
  struct {
    const char* Teksti;
    const char* Nimi;
    const char* Lyhenne;
  } const tapaukset[] = {
      {"A@^@@^@C@^@D", "A C", "D"},
      {"A@^@B@^@C@^@D", "A B", "D"},
      {" A @^@ B @^@ C @^@ D @^@", "A B", "D"},
      {"A@^@B@^@C", "A B", "old"},
      {"A@^@B@^@C@^@", "A B", "old"},
      {"", " ", "old"},
  };
  QString teksti;
  // Captures the text by reference, so that the loop can change the reply between two calls
  // without installing a new handler.
  FServer.SetHandler("GETP", [&teksti](const TFakeRequest&, TFakeRegistryServer&) {
    return TFakeReply::Of(fakeserver::TFakeParams().Int(0).Text(teksti).Build());
  });
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    FOpet = std::make_unique<TOpettajaCache>(FTalk.get(), Kanta("OptHenk"));
    // The first Init plants a known short name and the second applies the row's text over it.
    // Without the first, a short name that was kept could not be told from one that was empty.
    teksti = QStringLiteral("x@^@y@^@z@^@old");
    FOpet->Init(7);
    teksti = QString::fromLatin1(t.Teksti);
    FOpet->Init(7);
    EXPECT_EQ(FOpet->GetNimi(7, false), QString::fromLatin1(t.Nimi));
    EXPECT_EQ(FOpet->GetNimi(7, true), QString::fromLatin1(t.Lyhenne));
  }
}

TEST_F(NimiCachet, GenericNamesByRegisterLoadedWhole) {
  FGen = std::make_unique<TGenericCache>(FTalk.get(), &FKannat);
  FGen->AddKanta(QStringLiteral("lkasteet"), QStringLiteral("K2"));
  EXPECT_EQ(Pyynnot("HAE "), 1u);
  // Archived cards are not loaded; the name in capitals is the same register.
  FGen->AddKanta(QStringLiteral("LKASTEET"), QStringLiteral("K2"));
  // A register that does not exist is passed over: no request and no exception.
  FGen->AddKanta(QStringLiteral("eiole"), QStringLiteral("K2"));
  EXPECT_EQ(Pyynnot("HAE "), 1u);
  EXPECT_EQ(FGen->Count(), 3);
  EXPECT_EQ(FGen->Get(QStringLiteral("LkAsteet"), 2), QStringLiteral("Luokka 2"));
  EXPECT_EQ(FGen->Get(QStringLiteral("lkasteet"), 0), QString());
  EXPECT_EQ(FGen->Get(QStringLiteral("lkasteet"), -1), QString());
  EXPECT_EQ(Pyynnot("GETP"), 0u);
  // A card outside the load: one evaluation; one the server does not know
  // is cached empty.
  EXPECT_EQ(FGen->Get(QStringLiteral("lkasteet"), 4), QStringLiteral("Arkistoitu"));
  EXPECT_EQ(FGen->Get(QStringLiteral("lkasteet"), 50), QString());
  EXPECT_EQ(FGen->Get(QStringLiteral("lkasteet"), 50), QString());
  EXPECT_EQ(Pyynnot("GETP"), 2u);
  try {
    // Kurssit is a known register but was not added to this cache. Asking for it throws instead of
    // loading it on demand.
    FGen->Get(QStringLiteral("Kurssit"), 5);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Genericcache invalid kanta: Kurssit"));
  }

  FStore->Put(QStringLiteral("lkasteet"), 2, {{2, "Uusi luokka"}});
  FakePushCardChanged(FServer, QStringLiteral("lkasteet"), 2);
  ASSERT_TRUE(PumpUntil([&] { return FGen->Get(QStringLiteral("lkasteet"), 2) == QStringLiteral("Uusi luokka"); }));
  // Cards 1 to 3 from the load, card 4 and the empty entry for 50. The change to card 2 replaced
  // its text and added nothing.
  EXPECT_EQ(FGen->Count(), 5);
  FakePushCardsDeleted(FServer, QStringLiteral("lkasteet"), {2});
  ASSERT_TRUE(PumpUntil([&] { return FGen->Count() == 4; }));
}

TEST_F(NimiCachet, LinkedCardTextsKeyedByRegisterFormatAndCard) {
  TGetWithParseriCache c(FTalk.get());
  EXPECT_EQ(c.Get(QStringLiteral("lkasteet"), QStringLiteral("K2"), 1, 1), QStringLiteral("Luokka 1"));
  // The last argument is not part of the key: 1 and 2 share an entry and a single request.
  EXPECT_EQ(c.Get(QStringLiteral("lkasteet"), QStringLiteral("K2"), 1, 2), QStringLiteral("Luokka 1"));
  EXPECT_EQ(Pyynnot("GETP"), 1u);
  // The register's name is compared exactly.
  EXPECT_EQ(c.Get(QStringLiteral("LKASTEET"), QStringLiteral("K2"), 1, 1), QStringLiteral("Luokka 1"));
  // Another format for the same card is another entry, so this is the third request.
  EXPECT_EQ(c.Get(QStringLiteral("lkasteet"), QStringLiteral("K2&\"!\""), 1, 1), QStringLiteral("Luokka 1 !"));
  EXPECT_EQ(Pyynnot("GETP"), 3u);
  // Starts at -1 so that the 0 written for card number 0 can be seen.
  int32_t tyyppi = -1;
  EXPECT_EQ(c.GetWithType(QStringLiteral("lkasteet"), QStringLiteral("K2"), 0, tyyppi), QString());
  EXPECT_EQ(tyyppi, 0);
  EXPECT_EQ(c.Get(QStringLiteral("lkasteet"), QStringLiteral("K2"), -2, 1), QString());
  EXPECT_EQ(c.GetWithType(QStringLiteral("lkasteet"), QStringLiteral("K2"), 1, tyyppi), QStringLiteral("Luokka 1"));
  EXPECT_EQ(Pyynnot("GETP"), 3u);
  EXPECT_EQ(c.Count(), 3);
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.Get(QStringLiteral("lkasteet"), QStringLiteral("K2"), 1, 1), QStringLiteral("Luokka 1"));
  EXPECT_EQ(Pyynnot("GETP"), 4u);
}

}  // namespace clicache_test

namespace clicache_test {

// Lue splits a reply into a head, "scope , type ,", and values separated by @^@. The rows cover a
// full head, a missing one, an unreadable type and an empty text.
TEST(KurssiCacheItem, ReplyTextIntoItsValues) {
  struct {
    const char* Teksti;
    const char* Koulut;
    TMurtoLuku Ov;
    int32_t Tyyppi;
    const char* Lyhenne;
    TMurtoLuku Op;
    double Tunnit;
    bool Summiin;
    // Entries of the school list that are not numbers become 0 but keep their place: " 2, x ,5"
    // gives {2, 0, 5}.
    TIntegerArray Koulu;
  } const tapaukset[] = {
      {"3 , 7 , Matematiikka 1 @^@ 2 @^@ 38 @^@ 1 @^@ ", "", MakeMurto(3, 1, true), 7, "Matematiikka 1",
       MakeMurto(2, 1, true), 38, true, {}},
      // No " ,": both head values stay empty and the text is read from the start.
      {"Historia 2 @^@ 3/2 @^@ 37,5 @^@ 0 @^@ ", " 2, x ,5", MurtoZero(), 0, "Historia 2", MakeMurto(3, 2, true),
       37.5, false, {2, 0, 5}},
      {"1 1/2 , x , Kemia @^@  @^@ 12.25 @^@", "3", MakeMurto(3, 2, true), 0, "Kemia", MurtoZero(), 12.25, false, {3}},
      {"", "", MurtoZero(), 0, "", MurtoZero(), 0, false, {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    clicache::TKurssiCacheItem i;
    // Set beforehand to show that reading a reply clears the mark.
    i.Changed = true;
    i.Lue(QString::fromUtf8(t.Teksti), QString::fromLatin1(t.Koulut));
    EXPECT_TRUE(MurtoEquals(i.Ov, t.Ov)) << MurtoToStr(i.Ov).toStdString();
    EXPECT_EQ(i.Tyyppi, t.Tyyppi);
    EXPECT_EQ(i.Lyhenne, QString::fromUtf8(t.Lyhenne));
    EXPECT_TRUE(MurtoEquals(i.Op, t.Op)) << MurtoToStr(i.Op).toStdString();
    // Hours may use a decimal comma or a point: "37,5" is 37.5 and "12.25" is 12.25.
    EXPECT_DOUBLE_EQ(i.Tuntimaara, t.Tunnit);
    EXPECT_EQ(i.OppSummiin, t.Summiin);
    EXPECT_EQ(i.Koulut, t.Koulu);
    EXPECT_FALSE(i.Changed);
  }
  // Every value of the expression in order.
  clicache::TKurssiCacheItem i;
  // The three flags after the 28 hours and the sum flag are 1, 0, 1, so a shift by one position
  // among them would show in the checks below.
  i.Lue(QStringLiteral("2 , 4 , Fy1 @^@ 3 @^@ 28 @^@ 1 @^@ 1 @^@ 0 @^@ 1 @^@ 77 @^@ 1/2 @^@ 9 @^@ 5 @^@ FY01 @^@ 612 @^@ "),
        {});
  EXPECT_TRUE(i.EstaNaytto);
  EXPECT_FALSE(i.EstaTop);
  EXPECT_TRUE(i.EstaHyvLuku);
  EXPECT_EQ(i.EmoKurssi, 77);
  EXPECT_TRUE(MurtoEquals(i.TKI, MakeMurto(1, 2, true)));
  EXPECT_EQ(i.SuositeltuLkAste, 9);
  EXPECT_TRUE(MurtoEquals(i.Osp, MakeMurto(5, 1, true)));
  EXPECT_EQ(i.Koodi, QStringLiteral("FY01"));
  EXPECT_EQ(i.TutkintoKorttiNro, 612);
}

// Leading characters '-', '#' and '*' are stripped from the sort order, and if nothing remains it
// becomes K3. The same characters later in the text stay, as in "K2-". No session is needed for
// this, hence the null pointers.
TEST(KurssiCacheItem, SortOrders) {
  for (const auto& [syote, tulos] : std::vector<std::pair<const char*, const char*>>{
           {"-#K2", "K2"}, {"***", "K3"}, {"", "K3"}, {"#-*K5&K2", "K5&K2"}, {"K2-", "K2-"}}) {
    TKurssiCache c(QString::fromLatin1(syote), nullptr, nullptr, nullptr);
    EXPECT_EQ(c.AakkostusTapa(), QString::fromLatin1(tulos)) << syote;
  }
  TKurssiCache c(QStringLiteral("-K2"), nullptr, nullptr, nullptr);
  // The minus is gone here as well: K2 directly follows the #OPT16 prefix, and the remaining
  // values are joined with @^@ between them.
  EXPECT_EQ(c.SearchAakkostus(),
            QStringLiteral("#OPT16K2&\"@^@\"&K21&\"@^@\"&K20&\"@^@\"&N470&\"@^@\"&N910&\"@^@\"&N911&\"@^@\"&N912&\"@^@\"&"
                           "K900^V1&\"@^@\"&K24&\"@^@\"&K47^V1&\"@^@\"&K39&\"@^@\"&K4&\"@^@\"&K48^V1&\"@^@\""));
}

// The course list cache against the fake: courses 100..399 with a name,
// type, scope and code.
class KurssiLista : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(true);
    InstallFakeRegistryOpinnot(FServer);
    savetest::UseRegisters(FKannat, {"Kurssit", "Kurtype"});
    // The type is k % 5 + 1, so the types run from 1 to 5 and course 106 gets type 2. Fields 5 and
    // 21 are packed fractions, 2/1 and 3/1.
    for (int32_t k = 100; k < 400; ++k)
      FStore->Put(QStringLiteral("Kurssit"), k,
                  {{2, QStringLiteral("Kurssi %1").arg(k).toLatin1()},
                   {4, QStringLiteral("K%1").arg(k).toLatin1()},
                   {5, fakeserver::Int32Le(2 | (1 << 16))},
                   {7, fakeserver::Int32Le(k % 5 + 1)},
                   {21, fakeserver::Int32Le(3 | (1 << 16))}});
    FStore->Put(QStringLiteral("Kurtype"), 2, {{2, "Kaksi"}, {84, "1"}});
    FTyypit = std::make_unique<TKurssiTyypitCache>();
    FTyypit->Init(FTalk.get(), FKannat.FindRekByName(QStringLiteral("Kurtype")));
    // Takes a plain pointer to the type cache, which therefore has to be created first.
    FCache = std::make_unique<TKurssiCache>(QStringLiteral("K2"), FTalk.get(),
                                            FKannat.FindRekByName(QStringLiteral("Kurssit")), FTyypit.get());
    FOpsi = std::make_unique<TCustomOpsi>(std::make_unique<gradetest::TMuistiKortti>());
    FServer.ClearRequests();
  }
  void TearDown() override {
    TSessionFixture::TearDown();
    // Freed before the type cache it points to.
    FCache.reset();
    FTyypit.reset();
  }
  // Root 100 with the courses 101..Viimeinen under it.
  void Puu(int32_t Viimeinen) {
    // Each node is four numbers: course, parent, next sibling and first child, with 0 for none.
    // The root 100 has 101 as its first child; the children are chained by sibling and the last
    // one ends with 0. Puu(110) writes 11 nodes.
    QByteArray r = WriteRawCompactInt(100) + WriteRawCompactInt(0) + WriteRawCompactInt(0) + WriteRawCompactInt(101);
    for (int32_t k = 101; k <= Viimeinen; ++k)
      r += WriteRawCompactInt(k) + WriteRawCompactInt(100) + WriteRawCompactInt(k < Viimeinen ? k + 1 : 0) +
           WriteRawCompactInt(0);
    // The tree is preceded by its length in bytes and followed by two zero numbers.
    FOpsi->SetMaaritys(IntToRaw(static_cast<int32_t>(r.size())) + r + IntToRaw(0) + IntToRaw(0));
  }
  // Builds a card that bears the number of the course it overrides and passes its ownership to
  // FOpsi.
  void Ohitus(int32_t Kurssi, const std::map<int32_t, QByteArray>& Kentat) {
    auto k = std::make_unique<TRekKorttiBase>();
    k->Setkortti(Kurssi);
    for (const auto& [n, d] : Kentat) k->Add(n, d);
    k->Setkortti(Kurssi);
    FOpsi->AddOverride(std::move(k));
  }
  size_t Kcac() const { return FServer.RequestsFor("KCAC").size(); }

  std::unique_ptr<TKurssiTyypitCache> FTyypit;
  std::unique_ptr<TKurssiCache> FCache;
  std::unique_ptr<TCustomOpsi> FOpsi;
};

TEST_F(KurssiLista, ACurriculumOfThreeHundredCoursesIsOneExchange) {
  Puu(399);
  FCache->HaeOpsinKurssit(FOpsi.get());
  EXPECT_EQ(Kcac(), 1u);
  // The root counts too: 100 plus 101..399 makes 300.
  EXPECT_EQ(FCache->Count(), 300);
  FCache->HaeOpsinKurssit(FOpsi.get());
  // Courses already held are not asked for again, so the second call sends nothing.
  EXPECT_EQ(Kcac(), 1u);
  // Takes nine samples, 100, 137 and so on up to 396, and the request count after the loop shows
  // that they came from the cache.
  for (int32_t k = 100; k < 400; k += 37) {
    SCOPED_TRACE(k);
    EXPECT_EQ(FCache->KurssiNimi(k, nullptr, nullptr, false), QStringLiteral("Kurssi %1").arg(k));
    EXPECT_EQ(FCache->KurssiTyyppi(k, nullptr, nullptr), k % 5 + 1);
    EXPECT_TRUE(MurtoEquals(FCache->KurssiOv(k, nullptr, nullptr, false), MakeMurto(2, 1, true)));
    EXPECT_TRUE(MurtoEquals(FCache->KurssiOp(k, nullptr, nullptr, false), MakeMurto(3, 1, true)));
    EXPECT_EQ(FCache->KurssinKoodi(k, nullptr, nullptr), QStringLiteral("K%1").arg(k));
  }
  EXPECT_EQ(Kcac(), 1u);
  // Numbers outside the course range answer the defaults without a request.
  for (int32_t k : {0, -5}) {
    EXPECT_EQ(FCache->KurssiNimi(k, nullptr, nullptr, false), QString());
    EXPECT_EQ(FCache->KurssiTyyppi(k, nullptr, nullptr), 0);
    EXPECT_TRUE(FCache->KoulunKurssi(k, 0));
  }
  // A course the server does not know is cached empty; school 0 takes it.
  EXPECT_EQ(FCache->KurssiNimi(5000, nullptr, nullptr, false), QString());
  EXPECT_EQ(Kcac(), 2u);
  EXPECT_TRUE(FCache->KoulunKurssi(5000, 0));
  EXPECT_TRUE(FCache->KoulunKurssi(5000, 3));
  EXPECT_EQ(Kcac(), 2u);
}

TEST_F(KurssiLista, AChangedCourseIsFetchedOnceAtItsNextUse) {
  EXPECT_EQ(FCache->KurssiNimi(120, nullptr, nullptr, false), QStringLiteral("Kurssi 120"));
  EXPECT_EQ(Kcac(), 1u);
  // Replaces the whole card, so only the name is left on the server.
  FStore->Put(QStringLiteral("Kurssit"), 120, {{2, "Uusi nimi"}});
  FakePushCardChanged(FServer, QStringLiteral("Kurssit"), 120);
  ASSERT_TRUE(PumpUntil([&] { return FCache->KurssiNimi(120, nullptr, nullptr, false) == QStringLiteral("Uusi nimi"); }));
  // The wait above asks for the name repeatedly, yet just one request is added: until the
  // announcement arrives the old entry answers, and after it the entry is fetched once.
  EXPECT_EQ(Kcac(), 2u);
  EXPECT_EQ(FCache->KurssiNimi(120, nullptr, nullptr, false), QStringLiteral("Uusi nimi"));
  EXPECT_EQ(Kcac(), 2u);
  FakePushCardsDeleted(FServer, QStringLiteral("Kurssit"), {120});
  ASSERT_TRUE(PumpUntil([&] { return FCache->Count() == 0; }));
  // A new sort order empties the cache.
  FCache->KurssiNimi(121, nullptr, nullptr, false);
  FCache->SetAakkostusTapa(QStringLiteral("K4"));
  EXPECT_EQ(FCache->Count(), 0);
  // The name follows the sort order: with K4 it is taken from field 4, "K121", instead of "Kurssi
  // 121".
  EXPECT_EQ(FCache->KurssiNimi(121, nullptr, nullptr, false), QStringLiteral("K121"));
}

TEST_F(KurssiLista, RecordFirstOverrideSecondCacheLast) {
  Puu(110);
  Ohitus(105, {{7, IntToVarRaw(9)}, {911, "1"}, {5, MurtoToRaw(MakeMurto(4, 1, true))}});
  FCache->HaeOpsinKurssit(FOpsi.get());
  // Requests made while the curriculum was loaded are taken as the base, so the next count covers
  // the record's answer alone.
  const size_t alku = Kcac();

  TCustomSuoritus s;
  s.UusiSuoritus();
  // Differs from the override's 9 and from the card's 1, so the answer 12 can only have come from
  // the record.
  s.SetTyyppi(12);
  EXPECT_EQ(FCache->KurssiTyyppi(105, &s, FOpsi.get()), 12);
  EXPECT_EQ(Kcac(), alku);

  // The override's type wins and the entry is fetched again at its next use.
  s.SetTyyppi(0);
  // Type 0 in the record means none, so the search goes on to the override. Without a curriculum
  // the next line gets the course's own type, 105 % 5 + 1 = 1.
  EXPECT_EQ(FCache->KurssiTyyppi(105, &s, FOpsi.get()), 9);
  EXPECT_EQ(FCache->KurssiTyyppi(105, nullptr, nullptr), 105 % 5 + 1);
  EXPECT_EQ(FCache->KurssiTyyppi(106, nullptr, FOpsi.get()), 106 % 5 + 1);

  // A calculated scope of the record is passed over when asked to.
  s.SetOpareita(MakeMurto(3, 1, true));
  s.SetOvLaskettu(true);
  // With true the calculated 3/1 is skipped and course 106, which has no override, gives its own
  // 2/1; with false the record's value is used. Course 105 falls to its override instead, 4/1.
  EXPECT_TRUE(MurtoEquals(FCache->KurssiOv(106, &s, FOpsi.get(), true), MakeMurto(2, 1, true)));
  EXPECT_TRUE(MurtoEquals(FCache->KurssiOv(106, &s, FOpsi.get(), false), MakeMurto(3, 1, true)));
  EXPECT_TRUE(MurtoEquals(FCache->KurssiOv(105, &s, FOpsi.get(), true), MakeMurto(4, 1, true)));
  s.SetOvLaskettu(false);
  // Once the scope is no longer marked as calculated, the record wins again, even over the
  // override.
  EXPECT_TRUE(MurtoEquals(FCache->KurssiOv(105, &s, FOpsi.get(), true), MakeMurto(3, 1, true)));

  // Field 911 of the override blocks on-the-job learning without asking
  // the course type; otherwise the type decides (only type 2 allows it).
  EXPECT_FALSE(FCache->KurssiSalliTop(105, nullptr, FOpsi.get()));
  EXPECT_TRUE(FCache->KurssiSalliTop(106, nullptr, FOpsi.get()));   // type 2
  EXPECT_FALSE(FCache->KurssiSalliTop(107, nullptr, FOpsi.get()));  // type 3
  // Without a record or an override the answer must equal that of the type cache for the course's
  // type, 106 % 5 + 1 = 2.
  EXPECT_TRUE(FCache->KurssiSalliNaytto(106, nullptr, nullptr) == FTyypit->GetSalliNaytot(2));
}

}  // namespace clicache_test
