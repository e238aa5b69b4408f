/*
 * Exercises a cache that collects the items a list query accepts on its first walk and serves that
 * shorter list to later walks. A key is built as text from the method name, parameters and dates;
 * Cache finds or makes the entry, Filter or AddItem fills it, and Ready closes it so that later
 * lookups with the same key find it. Clearing the caches starts the collecting over. It also ends
 * the indexes a caller keeps beside them, since those are looked up by both the owner of the
 * caches and the cache's address.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "vakri/model/VakriListCache.h"

TEST(VakriListCacheTest, KeyText) {
  EXPECT_EQ(TVakriCacheParams::Init(QStringLiteral("TVakriKoulu.GetX"), TPvmArray{44000, 44001},
                                    QVariantList{7, true, QStringLiteral("a"), qlonglong(5)}),
            QByteArray("Method: [ TVakriKoulu.GetX ]  Params: [ 7,True,a,5 ]  Dates: [ 44000,44001 ]"));
  EXPECT_EQ(TVakriCacheParams::Init(QStringLiteral("M")), QByteArray("Method: [ M ]  Params: [  ]  Dates: [  ]"));
  // The smallest 32-bit integer is spelled as -2147483647 - 1 because the literal 2147483648 does
  // not fit in an int.
  EXPECT_EQ(TVakriCacheParams::Init(QStringLiteral("M"), TPvmArray{-2147483647 - 1, -3, 0, 2147483647}),
            QByteArray("Method: [ M ]  Params: [  ]  Dates: [ -2147483648,-3,0,2147483647 ]"));
  EXPECT_THROW(TVakriCacheParams::Init(QStringLiteral("M"), QVariantList{1.5}), Exception);
}

TEST(VakriListCacheTest, UnsignedKeysAreDecimalText) {
  // Object indices and CRCs are unsigned; the whole range keys as decimal.
  EXPECT_EQ(TVakriCacheParams::Init(QStringLiteral("M"),
                                    QVariantList{uint32_t(7), uint32_t(4294967295u), qulonglong(18446744073709551615ull)}),
            QByteArray("Method: [ M ]  Params: [ 7,4294967295,18446744073709551615 ]  Dates: [  ]"));
}

// A query that walks its candidates through a cache, as the model's list
// queries do; counts how many items it tested.
static QList<int> Kysely(TVakriListCaches& caches, TSafeTList& kaikki, int& testattu) {
  // The test for evenness is fixed, so the method name alone is enough as a key. A query with
  // arguments would have to put them in the key, or different questions would share one result.
  const QByteArray key = TVakriCacheParams::Init(QStringLiteral("Parilliset"));
  TVakriListCache* c = caches.Cache(key, ctNormal);
  // While the cache collects, this is the full list passed in; once it is ready, it is the list of
  // accepted items, so one loop serves both walks.
  TSafeTList* items = c->Items(&kaikki);
  QList<int> tulos;
  for (int i = 0; i < items->Count(); ++i) {
    void* item = items->Items(i);
    bool ok = false;
    // A ready cache needs no test: its list holds only items that passed, and Filter then returns
    // true even though ok is false.
    if (!c->IsReady()) {
      ++testattu;
      ok = TSafeIntList::ItemToInt(item) % 2 == 0;
    }
    if (c->Filter(item, ok)) tulos << TSafeIntList::ItemToInt(item);
  }
  // Has to follow the complete walk. Without it the cache would stay in the collecting state and
  // the next query would get a new one and test everything again.
  c->Ready();
  return tulos;
}

// The first walk tests 1 to 10, the second walks the five even numbers and tests none, and the
// walk after Clear adds ten more, giving 20.
TEST(VakriListCacheTest, SecondQueryWalksOnlyPassedItemsUntilCleared) {
  TVakriListCaches caches;
  TSafeTList kaikki;
  for (int i = 1; i <= 10; ++i) kaikki.Add(TSafeIntList::IntToItem(i));
  int testattu = 0;
  const QList<int> eka = Kysely(caches, kaikki, testattu);
  EXPECT_EQ(testattu, 10);
  const QList<int> toka = Kysely(caches, kaikki, testattu);
  EXPECT_EQ(testattu, 10);
  EXPECT_EQ(eka, toka);
  EXPECT_EQ(toka, (QList<int>{2, 4, 6, 8, 10}));
  caches.Clear();
  Kysely(caches, kaikki, testattu);
  EXPECT_EQ(testattu, 20);
}

TEST(VakriListCacheTest, CollectingCacheIsNeverHandedOut) {
  TVakriListCaches caches;
  const QByteArray key("k");
  TVakriListCache* a = caches.Cache(key, ctNormal);
  EXPECT_EQ(caches.CacheItems(key), nullptr);
  TVakriListCache* b = caches.Cache(key, ctNormal);
  EXPECT_NE(a, b);
  // A null item is still an entry, which is why the count below is 1.
  a->AddItem(nullptr);
  a->Ready();
  EXPECT_EQ(caches.Cache(key, ctNormal), a);
  EXPECT_EQ(caches.CacheItems(key)->Count(), 1);
  EXPECT_THROW(a->AddItem(nullptr), Exception);
  EXPECT_THROW(a->SetItems(nullptr), Exception);
  EXPECT_THROW(caches.FindReadyCache(QByteArray()), Exception);
}

TEST(VakriListCacheTest, WorkloadCacheKeepsPropsOfFirstWalk) {
  TVakriListCaches caches;
  auto* c = dynamic_cast<TVakriTyomaaratListCache*>(caches.Cache("w", ctTyomaarat));
  ASSERT_NE(c, nullptr);
  TSafeTList res;
  res.Add(TSafeIntList::IntToItem(5));
  int kutsut = 0;
  // Counts its own calls. It runs only for an item accepted while collecting: item 1 calls it, the
  // rejected item 2 and the item 3 given after Ready do not.
  auto props = [&](void*) {
    ++kutsut;
    return TVakriTyomaaratListCacheItemProps{&res, 45.0};
  };
  EXPECT_TRUE(c->Filter(TSafeIntList::IntToItem(1), true, props));
  EXPECT_FALSE(c->Filter(TSafeIntList::IntToItem(2), false, props));
  c->Ready();
  EXPECT_TRUE(c->Filter(TSafeIntList::IntToItem(3), false, props));
  EXPECT_EQ(kutsut, 1);
  ASSERT_EQ(c->CachedItems()->Count(), 1);
  EXPECT_EQ(c->Item(0)->Minuutit, 45.0);
  EXPECT_EQ(c->Item(0)->Resurssit->Count(), 1);
}

// A caller's index answers for the cache it was made for until the caches
// are cleared, even when a cache of the next clearing comes back at the
// same address; another school's caches have indexes of their own.
TEST(VakriListCacheTest, ResourceIndexGoesWithTheClearingItWasMadeIn) {
  TVakriListCaches caches, toiset;
  TVakriListCache* c = caches.Cache(QByteArray("k"), ctNormal);
  TVakriResurssiHakemisto h;
  EXPECT_EQ(h.Hae(&caches, c), nullptr);
  h.Uusi(&caches, c).Maara = 3;
  ASSERT_NE(h.Hae(&caches, c), nullptr);
  EXPECT_EQ(h.Hae(&caches, c)->Maara, 3);
  EXPECT_EQ(h.Uusi(&caches, c).Maara, 0) << "made anew";
  h.Uusi(&caches, c).Maara = 3;
  // From here on the pointer is only a lookup value; the test does not read through it after
  // Clear.
  const TVakriListCache* vanha = c;
  caches.Clear();
  EXPECT_EQ(h.Hae(&caches, vanha), nullptr) << "the cleared cache's address";
  EXPECT_EQ(h.Count(), 0);
  h.Uusi(&caches, vanha).Maara = 4;
  EXPECT_EQ(h.Hae(&toiset, vanha), nullptr);
  h.Uusi(&caches, vanha);
  h.Clear();
  EXPECT_EQ(h.Hae(&caches, vanha), nullptr);
}
