/*
 * Checks an index-based sort and a list reversal on lists whose pointer slots hold plain integers,
 * so no item has to be allocated or freed. The comparator is handed positions, not items, and
 * reads the list as it stands at that moment. Results are compared with std::sort or with
 * positions worked out from the list length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Utils/SafeStringList.h"
#include "vakri/model/SortUtils.h"

namespace {

// Items are the integers themselves, stored as pointers.
void* SortUtilsItem(intptr_t v) { return reinterpret_cast<void*>(v); }
intptr_t SortUtilsValue(const TSafeTList& l, int i) { return reinterpret_cast<intptr_t>(l.Items(i)); }

TEST(VakriSortUtils, SortsAnyInputAscending) {
  // The fixed seed gives the same inputs on every run, so a failing size and round can be
  // repeated.
  std::mt19937 rng(7);
  for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 16, 100, 1000}) {
    for (int kierros = 0; kierros < 20; ++kierros) {
      SCOPED_TRACE(testing::Message() << n << "/" << kierros);
      TSafeTList l;
      std::vector<intptr_t> odotus;
      // Few distinct values in some rounds, so equal items are common.
      const int vaihtelu = kierros % 2 ? 5 : 1000000;
      for (int i = 0; i < n; ++i) {
        const intptr_t v = static_cast<intptr_t>(rng() % vaihtelu);
        l.Add(SortUtilsItem(v));
        odotus.push_back(v);
      }
      if (kierros == 2) std::sort(odotus.begin(), odotus.end());  // already sorted input
      if (kierros == 4) std::sort(odotus.rbegin(), odotus.rend());
      // Rounds 2 and 4 reorder only odotus, so it is copied back into the list here; without this
      // the list would keep its random order.
      for (int i = 0; i < n; ++i) l.SetItems(i, SortUtilsItem(odotus[static_cast<size_t>(i)]));
      TVakriSortUtils::Sort(&l, [&l](int a, int b) { return SortUtilsValue(l, a) > SortUtilsValue(l, b); });
      std::sort(odotus.begin(), odotus.end());
      ASSERT_EQ(l.Count(), n);
      for (int i = 0; i < n; ++i) ASSERT_EQ(SortUtilsValue(l, i), odotus[static_cast<size_t>(i)]);
    }
  }
}

TEST(VakriSortUtils, TwoItemsSwapOnlyWhenOutOfOrder) {
  TSafeTList l;
  l.Add(SortUtilsItem(2));
  l.Add(SortUtilsItem(1));
  int kutsuja = 0;
  auto jalkeen = [&](int a, int b) {
    ++kutsuja;
    return SortUtilsValue(l, a) > SortUtilsValue(l, b);
  };
  TVakriSortUtils::Sort(&l, jalkeen);
  EXPECT_EQ(SortUtilsValue(l, 0), 1);
  EXPECT_EQ(SortUtilsValue(l, 1), 2);
  TVakriSortUtils::Sort(&l, jalkeen);
  EXPECT_EQ(SortUtilsValue(l, 0), 1);
  TSafeTList yksi;
  yksi.Add(SortUtilsItem(5));
  kutsuja = 0;
  // This comparator calls every pair out of order, so the zero count shows that one item is never
  // compared.
  TVakriSortUtils::Sort(&yksi, [&](int, int) { return ++kutsuja, true; });
  EXPECT_EQ(kutsuja, 0);
  TVakriSortUtils::Sort(nullptr, jalkeen);
}

TEST(VakriSortUtils, Reverse) {
  for (int n : {0, 1, 2, 5, 6}) {
    TSafeTList l;
    for (int i = 0; i < n; ++i) l.Add(SortUtilsItem(i));
    TVakriSortUtils::SortReverse(&l);
    for (int i = 0; i < n; ++i) EXPECT_EQ(SortUtilsValue(l, i), n - 1 - i) << n;
  }
}

}  // namespace
