/*
 * Checks the pointer, object, integer, string and raw byte lists and the block-based string
 * builder on small data whose results can be traced by hand. The sorted operations share one
 * scheme: OnSortCompare decides where an item goes, OnSearchCompare compares items with a key the
 * caller holds outside the list, and the Unique variants report a duplicate as -(index + 1). Both
 * orderings have to agree with the order the list is in. The builder tests watch how many blocks
 * are held as bytes are added and taken from the front.
 */
#include "Utils/SafeStringList.h"

#include <gtest/gtest.h>

#include <set>

#include "support/TestSupport.h"

namespace {

// Items compared by a key the test keeps beside them.
struct Keyed {
  // Key decides the order; Tag plays no part in it and tells items with equal keys apart, so a
  // test can see which one went where.
  int Key;
  int Tag;
};

int32_t CompareKeyed(void* a, void* b) {
  return static_cast<Keyed*>(a)->Key - static_cast<Keyed*>(b)->Key;
}

std::vector<int> Keys(const TSafeTList& list) {
  std::vector<int> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(static_cast<Keyed*>(list.Items(i))->Key);
  return out;
}

std::vector<int32_t> Ints(const TSafeIntList& list) {
  std::vector<int32_t> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.GetInt(i));
  return out;
}

class SafeTListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pool stops growing here, before a test takes addresses from it; a later push_back could
    // move the items and leave the list with dangling pointers.
    for (int i = 0; i < 20; ++i) pool.push_back({i, i});
    list.SetOnSortCompare(CompareKeyed);
  }
  Keyed* Make(int key, int tag = 0) {
    extra.push_back(std::make_unique<Keyed>(Keyed{key, tag}));
    return extra.back().get();
  }
  std::vector<Keyed> pool;
  std::vector<std::unique_ptr<Keyed>> extra;
  TSafeTList list;
};

TEST_F(SafeTListTest, SortAddKeepsOrderAndReturnsIndex) {
  EXPECT_EQ(list.SortAdd(Make(5)), 0);
  EXPECT_EQ(list.SortAdd(Make(1)), 0);
  EXPECT_EQ(list.SortAdd(Make(9)), 2);
  EXPECT_EQ(list.SortAdd(Make(3)), 1);
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 3, 5, 9}));
}

TEST_F(SafeTListTest, TieRuleInsertsAfterTheFirstEqualItemProbed) {
  // Three equal items: the search probes index 1 and inserts at 2.
  Keyed* a = Make(7, 1);
  Keyed* b = Make(7, 2);
  Keyed* c = Make(7, 3);
  list.Add(a);
  list.Add(b);
  list.Add(c);
  Keyed* d = Make(7, 4);
  EXPECT_EQ(list.SortAdd(d), 2);
  EXPECT_EQ(list.Items(2), d);
  // c was added before d and now stands behind it, so SortAdd does not keep equal items in the
  // order of arrival.
  EXPECT_EQ(list.Items(3), c);
}

TEST_F(SafeTListTest, QuickAddAppendsWithoutSearching) {
  list.SortAdd(Make(1));
  list.SortAdd(Make(4));
  list.SetQuickAdd(true);
  int calls = 0;
  list.SetOnSortCompare([&](void* x, void* y) {
    ++calls;
    return CompareKeyed(x, y);
  });
  // Equal to the last one: appended, returns the old count, one comparison.
  EXPECT_EQ(list.SortAdd(Make(4, 9)), 2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(static_cast<Keyed*>(list.Last())->Tag, 9);
  // Smaller than the last: falls through to the search.
  EXPECT_EQ(list.SortAdd(Make(2)), 1);
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 4, 4}));
}

TEST_F(SafeTListTest, SortAddUniqueReturnsComplementOfEqualIndex) {
  for (int k : {0, 10, 20, 30, 40}) list.SortAdd(Make(k));
  // The complement -(index + 1) turns 0 into -1 and 4 into -5. A plain minus could not tell a
  // duplicate at index 0 from an insertion there. The refused item is not stored, so it stays with
  // the caller.
  EXPECT_EQ(list.SortAddUnique(Make(0)), -1);
  EXPECT_EQ(list.SortAddUnique(Make(40)), -5);
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.SortAddUnique(Make(25)), 3);
  EXPECT_EQ(Keys(list), (std::vector<int>{0, 10, 20, 25, 30, 40}));

  // QuickAdd: equal to the last returns -Count, greater appends.
  list.SetQuickAdd(true);
  EXPECT_EQ(list.SortAddUnique(Make(40)), -6);
  EXPECT_EQ(list.SortAddUnique(Make(50)), 6);
  EXPECT_EQ(list.SortAddUnique(Make(5)), 1);
  EXPECT_EQ(list.SortAddUnique(Make(5)), -2);
}

TEST_F(SafeTListTest, SortFindUsesTheOwnersKey) {
  int sought = 0;
  // SortFind takes no key; the callback reads sought, which has to be set before each call.
  // Negative means the key belongs before the item, so the sign runs key minus item.
  list.SetOnSearchCompare([&](void* item) { return sought - static_cast<Keyed*>(item)->Key; });
  EXPECT_EQ(list.SortFind(), -1);
  for (int k : {2, 4, 6, 8}) list.SortAdd(Make(k));
  // A miss is -1 wherever the key would belong, below the first item, in a gap or past the end, so
  // it gives no place to insert.
  const struct {
    int key;
    int index;
  } cases[] = {{2, 0}, {4, 1}, {8, 3}, {1, -1}, {5, -1}, {9, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    sought = c.key;
    EXPECT_EQ(list.SortFind(), c.index);
  }
}

TEST_F(SafeTListTest, SortItemIndexLinearWithoutComparisonElseByValue) {
  Keyed* a = Make(1);
  Keyed* b = Make(2);
  Keyed* twin = Make(2);
  list.SortAdd(a);
  list.SortAdd(b);
  EXPECT_EQ(list.SortItemIndex(twin), 1);  // another object comparing equal
  EXPECT_EQ(list.SortItemIndex(Make(3)), -1);
  // Without a comparison the lookup goes through the items one by one and matches the pointer
  // itself, so twin is no longer found though its key equals b's.
  list.SetOnSortCompare(nullptr);
  EXPECT_EQ(list.SortItemIndex(twin), -1);
  EXPECT_EQ(list.SortItemIndex(b), 1);
}

TEST_F(SafeTListTest, SortAgainReordersAndCopySameList) {
  for (int k : {3, 1, 2}) list.Add(Make(k));
  list.SortAgain();
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3}));

  TSafeTList copy;
  copy.CopyFrom(list);
  EXPECT_TRUE(copy.SameList(list));
  copy.Exchange(0, 1);
  EXPECT_FALSE(copy.SameList(list));
  copy.Delete(0);
  EXPECT_FALSE(copy.SameList(list));

  TSafeTList unsorted;
  unsorted.Add(Make(2));
  unsorted.Add(Make(1));
  unsorted.SortAgain();  // no comparison: nothing happens
  EXPECT_EQ(Keys(unsorted), (std::vector<int>{2, 1}));
}

TEST_F(SafeTListTest, DeferredSortingAppendsSearchesEveryItemAndSortsOnceAtTheEnd) {
  list.SortAdd(Make(5, 1));
  list.SetSortDeferred(true);
  EXPECT_TRUE(list.SortDeferred());
  // While sorting is deferred, an add only appends and returns that place, which holds until the
  // final sort moves things.
  EXPECT_EQ(list.SortAdd(Make(9, 2)), 1);
  EXPECT_EQ(list.SortAdd(Make(1, 3)), 2);
  EXPECT_EQ(list.SortAdd(Make(5, 4)), 3);
  EXPECT_EQ(list.SortAddUnique(Make(3, 5)), 4);
  list.SortAgain();  // waits for the end
  EXPECT_EQ(Keys(list), (std::vector<int>{5, 9, 1, 5, 3}));
  // The searches still find what is there, wherever it is.
  int sought = 1;
  list.SetOnSearchCompare([&](void* item) { return sought - static_cast<Keyed*>(item)->Key; });
  EXPECT_EQ(list.SortFind(), 2);
  sought = 7;
  EXPECT_EQ(list.SortFind(), -1);
  // Halving this unsorted list would meet the 1 at index 2, turn right and miss the 9 at index 1,
  // so the deferred search has to look at the items one by one.
  EXPECT_EQ(list.SortItemIndex(Make(9)), 1);

  // Equal items keep the order they were added in.
  list.SetSortDeferred(false);
  EXPECT_FALSE(list.SortDeferred());
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 3, 5, 5, 9}));
  EXPECT_EQ(static_cast<Keyed*>(list.Items(2))->Tag, 1);
  EXPECT_EQ(static_cast<Keyed*>(list.Items(3))->Tag, 4);
  EXPECT_EQ(list.SortAdd(Make(4)), 2);

  // What SortAddUnique took goes at the end when an earlier item equals it.
  list.SetSortDeferred(true);
  // The 1 with tag 6 goes because tag 3 was there first, and the 6 with tag 8 because of tag 7.
  // The two 5s both stay, as SortAdd put them there and accepts duplicates.
  list.SortAddUnique(Make(1, 6));
  list.SortAddUnique(Make(6, 7));
  list.SortAddUnique(Make(6, 8));
  list.SetSortDeferred(false);
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 3, 4, 5, 5, 6, 9}));
  EXPECT_EQ(static_cast<Keyed*>(list.Items(0))->Tag, 3);
  EXPECT_EQ(static_cast<Keyed*>(list.Items(5))->Tag, 7);
}

TEST_F(SafeTListTest, RandomSortAndPopRandomKeepEveryItem) {
  for (auto& k : pool) list.Add(&k);
  list.RandomSort();
  ASSERT_EQ(list.Count(), 20);
  std::set<int> seen;
  for (int k : Keys(list)) seen.insert(k);
  EXPECT_EQ(seen.size(), 20u);

  // PopRandom returns null on an empty list, which ends the loop; a stored null would end it
  // early. The sets compare contents only, since the order is random.
  std::set<int> popped;
  while (void* p = list.PopRandom()) popped.insert(static_cast<Keyed*>(p)->Key);
  EXPECT_EQ(popped, seen);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(SafeTListTest, BadIndexRaisesListError) {
  list.Add(Make(1));
  EXPECT_THROW(list.Items(1), EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
  EXPECT_THROW(list.Insert(3, nullptr), EListError);
  try {
    list.Items(5);
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (5)");
  }
}

TEST(SafeIntListTest, SortedOperations) {
  TSafeIntList list;
  for (int v : {5, 1, 3}) list.SortAddInt(v);
  EXPECT_EQ(Ints(list), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_FALSE(list.SortDeleteInt(4));
  EXPECT_EQ(list.SortFindInt(3), 1);
  EXPECT_EQ(list.SortAddIntUnique(3), -2);
  EXPECT_EQ(list.SortAddIntUnique(4), 2);
  EXPECT_TRUE(list.SortDeleteInt(3));
  EXPECT_EQ(Ints(list), (std::vector<int32_t>{1, 4, 5}));
}

TEST(SafeIntListTest, ExtremeValuesSortInNumericOrder) {
  // A plain difference would overflow here and misplace the values.
  TSafeIntList list;
  // With a difference, INT32_MAX - (-1) would typically wrap to a negative number and place the
  // largest value before -1.
  for (int32_t v : {0, INT32_MAX, INT32_MIN, -1, 1}) list.SortAddInt(v);
  EXPECT_EQ(Ints(list), (std::vector<int32_t>{INT32_MIN, -1, 0, 1, INT32_MAX}));
  EXPECT_EQ(list.SortFindInt(INT32_MIN), 0);
  EXPECT_EQ(list.SortFindInt(INT32_MAX), 4);
}

TEST(SafeIntListTest, LinearOperations) {
  TSafeIntList list;
  for (int v : {7, -2, 7, 3, 7}) list.AddInt(v);
  EXPECT_EQ(list.FindInt(7), 0);
  EXPECT_EQ(list.FindInt(-2), 1);
  EXPECT_EQ(list.FindInt(8), -1);
  // RemoveInt takes out the first match only, DeleteIntValue all of them.
  list.RemoveInt(7);
  EXPECT_EQ(Ints(list), (std::vector<int32_t>{-2, 7, 3, 7}));
  list.DeleteIntValue(7);
  EXPECT_EQ(Ints(list), (std::vector<int32_t>{-2, 3}));
  list.InsertInt(1, 9);
  list.ChangeInt(0, -1);
  EXPECT_EQ(Ints(list), (std::vector<int32_t>{-1, 9, 3}));
  EXPECT_EQ(testsupport::Hex(list.MKLBuffer()), "ff ff ff ff 09 00 00 00 03 00 00 00");
}

TEST(SafeIntListTest, ListIntegers) {
  // A run needs each value exactly one above the one before, in list order and without sorting: 3,
  // 1, 2 gives "3,1-2", and a repeated 2 starts a new run. Two values already form a range. In
  // "-1-1" the first minus is a sign, the second the dash.
  const struct {
    std::vector<int32_t> values;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{9}, "9"},
      {{1, 2, 3, 7}, "1-3,7"},
      {{4, 5, 6}, "4-6"},
      {{1, 2, 5, 6, 7}, "1-2,5-7"},
      {{3, 1, 2}, "3,1-2"},
      {{-1, 0, 1, 5}, "-1-1,5"},
      {{2, 2, 3}, "2,2-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TSafeIntList list;
    for (int32_t v : c.values) list.AddInt(v);
    EXPECT_EQ(list.ListIntegers(), QString::fromLatin1(c.text));
  }
}

// Counts its own destructions so the ownership rules can be checked.
class Counted : public TObject {
 public:
  explicit Counted(int* counter) : FCounter(counter) {}
  // The list deletes through a TObject pointer, so this runs only because the base destructor is
  // virtual.
  ~Counted() override { ++*FCounter; }

 private:
  int* FCounter;
};

TEST(SafeObjectListTest, OwnsItsObjects) {
  int freed = 0;
  {
    // Five objects in all: Delete, the caller's own delete after Extract and the replacement by
    // SetItems free one each, and the list's destructor frees the last two.
    TSafeObjectList list;
    EXPECT_TRUE(list.OwnsObjects());
    for (int i = 0; i < 4; ++i) list.Add(new Counted(&freed));
    list.Delete(0);
    EXPECT_EQ(freed, 1);
    TObject* kept = list.Extract(list.Items(0));
    EXPECT_EQ(freed, 1);
    delete kept;
    EXPECT_EQ(freed, 2);
    list.SetItems(0, new Counted(&freed));
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(list.Count(), 2);
  }
  EXPECT_EQ(freed, 5);

  int notFreed = 0;
  Counted a(&notFreed);
  {
    // The false leaves ownership with the caller. a lives on the stack, so a delete by the list
    // would be invalid.
    TSafeObjectList list(false);
    list.Add(&a);
    list.Clear();
  }
  EXPECT_EQ(notFreed, 0);
}

QStringList Lines(const TStrings& list) {
  QStringList out;
  for (int i = 0; i < list.Count(); ++i) out << list.Get(i);
  return out;
}

// Case counts and the order is that of the UTF-16 code units, so "Z" comes before "a".
int32_t CompareText(const QString& a, const QString& b) { return QString::compare(a, b); }

TEST(SafeStringListTest, SortedOperationsWithTheOwnersOrdering) {
  TSafeStringList list;
  list.SetOnSortCompare(CompareText);
  EXPECT_EQ(list.SortAdd("m"), 0);
  EXPECT_EQ(list.SortAdd("c"), 0);
  EXPECT_EQ(list.SortAdd("x"), 2);
  EXPECT_EQ(list.SortAddUnique("c"), -1);
  EXPECT_EQ(list.SortAddUnique("x"), -3);
  EXPECT_EQ(list.SortAddUnique("d"), 1);
  EXPECT_EQ(Lines(list), QStringList({"c", "d", "m", "x"}));
  EXPECT_FALSE(list.Sorted());

  QString sought;
  list.SetOnSearchCompare([&](const QString& v) { return QString::compare(sought, v); });
  for (const auto& [key, index] : std::vector<std::pair<QString, int>>{{"c", 0}, {"x", 3}, {"e", -1}}) {
    SCOPED_TRACE(key.toStdString());
    sought = key;
    EXPECT_EQ(list.SortFind(), index);
  }

  // Reversed ordering, applied again to the present strings.
  list.SetOnSortCompare([](const QString& a, const QString& b) { return QString::compare(b, a); });
  list.SortAgain();
  EXPECT_EQ(Lines(list), QStringList({"x", "m", "d", "c"}));
}

TEST(SafeStringListTest, ExactSearchCopyAndCompare) {
  TSafeStringList list;
  list.Add("Abc");
  list.Add("abc");
  EXPECT_EQ(list.CaseIndexOf("abc"), 1);
  EXPECT_EQ(list.CaseIndexOf("ABC"), -1);

  TStringList other;
  other.Add("q");
  list.AddList(other);
  EXPECT_EQ(Lines(list), QStringList({"Abc", "abc", "q"}));

  TSafeStringList copy;
  copy.Add("old");
  copy.CopyFrom(list);
  EXPECT_TRUE(copy.SameList(list));
  copy.Put(0, "abc");
  EXPECT_FALSE(copy.SameList(list));  // case matters
  copy.Delete(0);
  EXPECT_FALSE(copy.SameList(list));
}

TEST(SafeStringListTest, TextBuffers) {
  TSafeStringListCRLFBuffer crlf;
  crlf.Add("x");
  crlf.Add("y");
  EXPECT_EQ(crlf.TextBuffer(), "x\r\ny\r\n");

  // A separator ends a line and does not open another, so "a\r\nb" and "a\r\nb\r\n" read the same.
  // A lone \n is ordinary text for the CRLF list.
  const struct {
    QString text;
    QStringList lines;
  } cases[] = {
      {"x\r\n\r\n", {"x", ""}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\r\n", {""}},
      {"", {}},
      {"a\nb", {"a\nb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    crlf.SetTextBuffer(c.text);
    EXPECT_EQ(Lines(crlf), c.lines);
  }

  TSafeStringListLFBuffer lf;
  lf.SetTextBuffer("a\nb\n");
  EXPECT_EQ(Lines(lf), QStringList({"a", "b"}));
  EXPECT_EQ(lf.TextBuffer(), "a\nb\n");

  TSafeStringListBuffer plain;
  plain.Add("a");
  plain.Add("b");
  EXPECT_EQ(plain.TextBuffer(), "ab");
  plain.SetTextBuffer("zzz");  // no separator: unchanged
  EXPECT_EQ(Lines(plain), QStringList({"a", "b"}));
}

std::vector<QByteArray> Items(const TRawStringList& list) {
  std::vector<QByteArray> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.Get(i));
  return out;
}

TEST(RawStringListTest, InsertDeleteAndGrowth) {
  TRawStringList list;
  EXPECT_EQ(list.Add("b"), 0);
  list.Insert(0, "a");
  list.Insert(2, "c");
  EXPECT_EQ(Items(list), (std::vector<QByteArray>{"a", "b", "c"}));
  EXPECT_EQ(list.Capacity(), 4);
  // The step depends on the capacity reached: 4 and 8 grow by 4, 12 grows by 16. Further down, the
  // 13th item finds all 12 places taken and brings the capacity to 28.
  for (int i = 0; i < 6; ++i) list.Add("x");
  EXPECT_EQ(list.Count(), 9);
  EXPECT_EQ(list.Capacity(), 12);  // 4 + 4, then 8 + 4
  for (int i = 0; i < 4; ++i) list.Add("y");
  EXPECT_EQ(list.Capacity(), 28);  // 12 + 16
  list.Delete(1);
  EXPECT_EQ(list.Get(1), QByteArray("c"));
  EXPECT_EQ(list.IndexOf("y"), 8);
  EXPECT_EQ(list.IndexOf("q"), -1);
  // The length is given because the literal would otherwise end at its zero byte.
  list.Put(0, QByteArray("\0\1", 2));
  EXPECT_EQ(list.Get(0), QByteArray("\0\1", 2));

  TRawStringList copy;
  copy.CopyFrom(list);
  EXPECT_TRUE(copy.SameList(list));
  copy.Put(0, "z");
  EXPECT_FALSE(copy.SameList(list));

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(RawStringListTest, GrowthAboveSixtyFourAddsAQuarter) {
  TRawStringList list;
  // 65 / 4 is 16 in whole numbers, so the 66th item takes the capacity from 65 to 81.
  list.SetCapacity(65);
  for (int i = 0; i < 66; ++i) list.Add("v");
  EXPECT_EQ(list.Capacity(), 81);
}

TEST(RawStringListTest, BadIndexAndCapacity) {
  TRawStringList list;
  list.Add("a");
  // Insert accepts an index equal to Count, which appends, so with one item 2 is the first one
  // refused. The capacity may not fall below the one item held.
  const struct {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { list.Get(1); }, "List index out of bounds (1)"},
      {[&] { list.Put(-1, "x"); }, "List index out of bounds (-1)"},
      {[&] { list.Delete(5); }, "List index out of bounds (5)"},
      {[&] { list.Insert(2, "x"); }, "List index out of bounds (2)"},
      {[&] { list.SetCapacity(0); }, "List capacity out of bounds (0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const ERawStringArrayException& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
    }
  }
  EXPECT_EQ(Items(list), (std::vector<QByteArray>{"a"}));
}

TEST(RawStringListTest, BinaryTextForm) {
  TRawStringList list;
  EXPECT_TRUE(list.Text().isEmpty());
  list.Add("ab");
  list.Add("");
  // Four bytes of count, then for each item four bytes of length and its bytes, numbers low byte
  // first: 2, then 2 with 61 62, then 0 for the empty item. An empty list gives no bytes at all,
  // not a zero count.
  EXPECT_EQ(testsupport::Hex(list.Text()), "02 00 00 00 02 00 00 00 61 62 00 00 00 00");

  TRawStringList back;
  back.SetText(list.Text());
  EXPECT_TRUE(back.SameList(list));

  // Reading is lenient about lengths but keeps the count: missing items come out empty, a length
  // of 9 with two bytes left yields those two, and a negative length yields an empty item and
  // reading goes on behind its prefix.
  const struct {
    const char* hex;
    std::vector<QByteArray> items;
  } cases[] = {
      {"", {}},
      {"02 00 00", {}},                                         // 3 bytes
      {"00 00 00 00", {}},
      {"03 00 00 00 01 00 00 00 41 05 00", {"A", "", ""}},      // prefix cut short
      {"01 00 00 00 09 00 00 00 61 62", {"ab"}},                // length past the end
      {"02 00 00 00 ff ff ff ff 01 00 00 00 7a", {"", "z"}},   // negative length
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    back.Add("old");
    back.SetText(testsupport::FromHex(c.hex));
    EXPECT_EQ(Items(back), c.items);
  }

  // A negative or impossible count is refused; the list was cleared first.
  for (const char* hex : {"ff ff ff ff 00", "ff ff ff 7f 00 00 00 00"}) {
    SCOPED_TRACE(hex);
    back.Add("old");
    EXPECT_THROW(back.SetText(testsupport::FromHex(hex)), ERawStringArrayException);
    EXPECT_EQ(back.Count(), 0);
  }
}

TEST(RawStringListTest, SortedOperations) {
  TRawStringList list;
  list.SetOnSortCompare([](const QByteArray& a, const QByteArray& b) { return a < b ? -1 : (b < a ? 1 : 0); });
  for (const char* s : {"m", "c", "x", "a"}) list.SortAdd(s);
  EXPECT_EQ(Items(list), (std::vector<QByteArray>{"a", "c", "m", "x"}));
  EXPECT_EQ(list.SortAddUnique("a"), -1);
  EXPECT_EQ(list.SortAddUnique("d"), 2);
  QByteArray sought;
  list.SetOnSearchCompare([&](const QByteArray& v) { return sought < v ? -1 : (v < sought ? 1 : 0); });
  sought = "m";
  EXPECT_EQ(list.SortFind(), 3);
  sought = "b";
  EXPECT_EQ(list.SortFind(), -1);
}

TEST(RawStringListTest, TextWithLinebreaks) {
  // \r\n, \r and \n each end one line, and \r\n counts once. A zero byte ends the text: of the
  // eight bytes given, b still becomes an item and c does not.
  const struct {
    QByteArray text;
    std::vector<QByteArray> items;
  } cases[] = {
      {"a\r\nb\rc\n", {"a", "b", "c"}},
      {"", {}},
      {"a\nb", {"a", "b"}},
      {"a\n\nb\r\n", {"a", "", "b"}},
      {QByteArray("a\r\nb\0c\r\n", 8), {"a", "b"}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testsupport::Hex(c.text).toStdString());
    TRawStringList list;
    list.Add("old");
    list.SetTextWithLinebreaks(c.text);
    EXPECT_EQ(Items(list), c.items);
  }
  TRawStringList list;
  list.Add("a");
  list.Add("");
  list.Add("b");
  EXPECT_EQ(list.TextWithLinebreaks(), QByteArray("a\r\n\r\nb\r\n"));
  EXPECT_EQ(list.TextBlob(), QByteArray("ab"));
}

QByteArray Pattern(int n) {
  QByteArray b(n, Qt::Uninitialized);
  // 23 divides none of the block sizes used below, so blocks in the wrong order or shifted bytes
  // would show.
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>('a' + (i % 23));
  return b;
}

TEST(QuorStringBuilderTest, DefaultsAndSmallAppends) {
  TQuorStringBuilder b;
  EXPECT_EQ(b.LongBlockSize(), 4096);
  EXPECT_EQ(b.ShortBlockSize(), 0);
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(b.BufferCount(), 0);
  EXPECT_TRUE(b.Buffer().isEmpty());
  b.Add(QByteArray());
  b.Add("abc", 0);
  EXPECT_EQ(b.BufferCount(), 0);
  b.Add(QByteArray("hello "));
  b.Add("world", 5);
  EXPECT_EQ(b.AsString(), QByteArray("hello world"));
  EXPECT_EQ(b.Count(), 11);
  EXPECT_EQ(b.FindFirst('o'), 4);
  EXPECT_EQ(b.FindFirst('z'), -1);
  b.SetAsString("x");
  EXPECT_EQ(b.Buffer(), QByteArray("x"));
}

TEST(QuorStringBuilderTest, SpansBlocksAndTakesFromTheFront) {
  TQuorStringBuilder b(4096);
  const QByteArray data = Pattern(10000);
  b.Add(data);
  EXPECT_EQ(b.BufferCount(), 3);  // 4096 + 4096 + 1808
  EXPECT_EQ(b.Buffer(), data);

  // The first block goes with 4096 bytes and the second gives 904, leaving 3192 + 1808 = 5000 in
  // two blocks. Later positions count from the new front.
  EXPECT_EQ(b.GetAndDeleteAlku(5000), data.left(5000));
  EXPECT_EQ(b.Count(), 5000);
  EXPECT_EQ(b.BufferCount(), 2);
  EXPECT_EQ(b.Buffer(), data.mid(5000));
  EXPECT_EQ(b.FindFirst('#'), -1);
  EXPECT_EQ(b.FindFirst(data[9999]), data.mid(5000).indexOf(data[9999]));

  // Further appends keep the order after a partial take.
  b.Add("#end");
  EXPECT_EQ(b.FindFirst('#'), 5000);
  // Asking for more than is there returns the rest. Emptying the builder this way drops the last
  // block too, whereas Clear keeps one.
  EXPECT_EQ(b.GetAndDeleteAlku(100000), data.mid(5000) + "#end");
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(b.BufferCount(), 0);
  b.Add("again");
  EXPECT_EQ(b.Buffer(), QByteArray("again"));
  EXPECT_EQ(b.BufferCount(), 1);
}

TEST(QuorStringBuilderTest, ClearKeepsTheFirstBlock) {
  TQuorStringBuilder b(100);
  b.Add(Pattern(250));
  EXPECT_EQ(b.BufferCount(), 3);
  b.Clear();
  EXPECT_EQ(b.BufferCount(), 1);
  EXPECT_EQ(b.Count(), 0);
  b.Add(Pattern(100));
  EXPECT_EQ(b.BufferCount(), 1);  // reused, exactly full
  b.Add("z");
  EXPECT_EQ(b.BufferCount(), 2);
  EXPECT_EQ(b.Buffer(), Pattern(100) + "z");
}

TEST(QuorStringBuilderTest, ClearedBlocksCarryTheNextFill) {
  TQuorStringBuilder b(100);
  b.Add(Pattern(250));
  b.Clear();
  const QByteArray next = QByteArray(120, 'n') + Pattern(230);
  b.Add(next);
  EXPECT_EQ(b.BufferCount(), 4);
  EXPECT_EQ(b.Buffer(), next);
  EXPECT_EQ(b.GetAndDeleteAlku(150), next.left(150));
  // The front block is half read at this point, so Clear also has to reset the read position, or
  // the next text would be read from the wrong place.
  b.Clear();
  b.Add("tail");
  EXPECT_EQ(b.Buffer(), QByteArray("tail"));

  // Into a result of its own: a copy the caller keeps is not overwritten.
  QByteArray out = Pattern(500);
  // kept shares its storage with out until one of them is written, so Buffer must not write into
  // shared storage.
  const QByteArray kept = out;
  b.Buffer(out);
  EXPECT_EQ(out, QByteArray("tail"));
  EXPECT_EQ(kept, Pattern(500));
  b.Add(Pattern(300));
  b.Buffer(out);
  EXPECT_EQ(out, QByteArray("tail") + Pattern(300));
  b.Clear();
  b.Buffer(out);
  EXPECT_TRUE(out.isEmpty());
}

TEST(QuorStringBuilderTest, ShortBlocksForSmallRequests) {
  TQuorStringBuilder b(1000);
  b.SetShortBlockSize(10);
  b.Add("12345", 5);  // one short block
  // Five bytes fill the short block; the other 15 are more than a short block holds and so get a
  // long one.
  b.Add(Pattern(20));  // fills it, then one long block for the rest
  EXPECT_EQ(b.BufferCount(), 2);
  EXPECT_EQ(b.Buffer(), QByteArray("12345") + Pattern(20));
  EXPECT_EQ(b.GetAndDeleteAlku(3), QByteArray("123"));
  EXPECT_EQ(b.GetAndDeleteAlku(7), QByteArray("45") + Pattern(5));
  EXPECT_EQ(b.BufferCount(), 1);
  EXPECT_EQ(b.Buffer(), Pattern(20).mid(5));
}

TEST(QuorStringBuilderTest, NonPositiveLongBlockSizeIsRefused) {
  // A block of no bytes could never take anything in, so the constructor throws.
  EXPECT_THROW(TQuorStringBuilder(0), ERangeError);
}

}  // namespace
