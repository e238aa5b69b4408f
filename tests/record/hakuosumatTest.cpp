/*
 * Checks how a list of search hits is ordered and looked up. A hit pairs a card number with a
 * chain of values; the tests add hits in mixed order, sort, and compare the resulting card
 * numbers. The first value of the chain decides and later ones break ties, with texts compared in
 * Finnish order and numbers and dates by value. The last test covers the plain array variant and
 * its text search.
 */
#include "record/hakuosumat.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Utils/utils.h"
#include "platform/SysInfo.h"
#include "support/TestSupport.h"

namespace {

// The text is the first sort value and the number the tie-breaker. The raw pointer is handed over
// to the chain; nothing here deletes it.
std::unique_ptr<TKentta> Chain(const QString& A, double B) {
  auto k = std::make_unique<TStrKentta>(A);
  k->SetNextString(new TNumKentta(B));
  return k;
}

std::vector<int32_t> Kortit(const THakuOsumat& L) {
  std::vector<int32_t> r;
  for (int i = 0; i < L.Count(); ++i) r.push_back(L.GetOsuma(i)->Kortti);
  return r;
}

TEST(HakuOsumat, SortByChains) {
  THakuOsumat l;
  l.Add(1, Chain("Öberg", 1));
  l.Add(2, Chain("Virtanen", 2));
  l.Add(3, Chain("Aalto", 9));
  l.Add(4, Chain("aalto", 3));
  l.Add(5, Chain("Zetor", 1));
  l.Add(6, Chain("Anna-Liisa", 5));
  l.Add(7, Chain("annaliisa", 4));
  l.Sort(false);
  // Case and hyphens are ignored, so aalto ties with Aalto and annaliisa with Anna-Liisa, and the
  // numbers decide: 3 before 9, 4 before 5.
  EXPECT_EQ(Kortit(l), (std::vector<int32_t>{4, 3, 7, 6, 2, 5, 1}));
  EXPECT_TRUE(l.HasCard(6));
  EXPECT_FALSE(l.HasCard(8));
  // Seven hits have indexes 0 to 6, so 7 is the first one out of range.
  EXPECT_EQ(l.GetOsuma(7), nullptr);
  EXPECT_EQ(l.GetOsuma(-1), nullptr);
  EXPECT_EQ(OsumaCount(nullptr), 0);
}

TEST(HakuOsumat, SortManyMatchesStdSort) {
  // Sorted, reversed and shuffled inputs of several sizes.
  for (int n : {0, 1, 2, 3, 4, 5, 9, 50, 333}) {
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE(QStringLiteral("%1/%2").arg(n).arg(mode).toStdString());
      THakuOsumat l;
      std::vector<int> v(n);
      // 7919 leaves 41 when divided by 101, so the third mode runs 0, 41, 82, 22 and so on. Values
      // repeat once n passes 101, which makes 333 a test of duplicates too.
      for (int i = 0; i < n; ++i) v[i] = mode == 0 ? i : (mode == 1 ? n - i : (i * 7919) % 101);
      for (int i = 0; i < n; ++i) l.Add(i, std::make_unique<TNumKentta>(v[i]));
      l.Sort(false);
      std::sort(v.begin(), v.end());
      // Only the values are compared, as the order of cards with equal values is not fixed here.
      for (int i = 0; i < n; ++i) EXPECT_EQ(l.GetOsuma(i)->Nimi->GetNumPala(), v[i]);
    }
  }
}

TEST(HakuOsumat, LongStrSortJoinsRows) {
  THakuOsumat l;
  // A multi-row value is a 16-bit row count followed by length-prefixed rows. Rows b and a joined
  // sort after the lone b, although card 1 was added first.
  QByteArray ba = SmallIntToRaw(2) + PackLen16("b") + PackLen16("a");
  l.Add(1, std::make_unique<TMultiStrKentta>(ba));
  l.Add(2, std::make_unique<TMultiStrKentta>(SmallIntToRaw(1) + PackLen16("b")));
  l.Sort(true);
  EXPECT_EQ(Kortit(l), (std::vector<int32_t>{2, 1}));
}

TEST(HakuOsumat, ReverseAndShuffle) {
  THakuOsumat l;
  // Reversing an empty list must do nothing.
  l.SortReverse();
  for (int i = 1; i <= 5; ++i) l.Add(i, std::make_unique<TNumKentta>(i));
  l.SortReverse();
  EXPECT_EQ(Kortit(l), (std::vector<int32_t>{5, 4, 3, 2, 1}));
  // A random order cannot be predicted, so only the set of cards is compared.
  l.SortRandom();
  auto k = Kortit(l);
  std::sort(k.begin(), k.end());
  EXPECT_EQ(k, (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

// Hits in Finnish order: Å, Ä and Ö after Z, Ü with Y, case and hyphens do
// not decide; equal first values fall to the next value of the chain, a date
// chain to its number, and a number first value sorts numerically.
TEST(HakuOsumat, FinnishOrderAndTieBreakTable) {
  struct Hit {
    int32_t Kortti;
    const char* Teksti;
    double Toinen;
  };
  struct Case {
    const char* Nimi;
    std::vector<Hit> Hits;
    std::vector<int32_t> Jarjestys;
  };
  // Über sorts as if written with y, between Vesa and Yrjö. Mäkelä precedes the three forms of
  // Mäki because e comes before i, so its number 9 plays no part.
  const Case cases[] = {
      {"letters after z", {{1, "Öljy", 0}, {2, "Ärrä", 0}, {3, "Åke", 0}, {4, "Zeta", 0}, {5, "Aatu", 0}},
       {5, 4, 3, 2, 1}},
      {"u-umlaut is y", {{1, "Zorro", 0}, {2, "Über", 0}, {3, "Yrjö", 0}, {4, "Vesa", 0}}, {4, 2, 3, 1}},
      {"equal texts fall to the number", {{1, "Mäki", 3}, {2, "mäki", 1}, {3, "MÄKI", 2}, {4, "Mäkelä", 9}},
       {4, 2, 3, 1}},
      {"second value decides only ties", {{1, "Öberg", 1}, {2, "Aho", 9}, {3, "Aho", -1}}, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    THakuOsumat l;
    for (const Hit& h : c.Hits) l.Add(h.Kortti, Chain(QString::fromUtf8(h.Teksti), h.Toinen));
    l.Sort(false);
    EXPECT_EQ(Kortit(l), c.Jarjestys);
  }

  // Dates compare by date, equal dates by the next value.
  THakuOsumat d;
  auto pvm = [](int y, int m, int day, double n) {
    auto k = std::make_unique<TPvmKentta>(EncodeDate(y, m, day));
    k->SetNextString(new TNumKentta(n));
    return k;
  };
  d.Add(1, pvm(2024, 1, 2, 5));
  d.Add(2, pvm(2023, 12, 31, 5));
  d.Add(3, pvm(2024, 1, 2, 1));
  d.Add(4, pvm(1999, 6, 1, 0));
  d.Sort(false);
  EXPECT_EQ(Kortit(d), (std::vector<int32_t>{4, 2, 3, 1}));

  // Numbers numerically, not as texts.
  THakuOsumat n;
  // The values belong to cards 1 to 4 in turn. Compared as texts, 10 and 100 would come before 9.
  for (int32_t k : {1, 2, 3, 4}) n.Add(k, std::make_unique<TNumKentta>(std::vector<double>{10, 9, -2, 100}[size_t(k - 1)]));
  n.Sort(false);
  EXPECT_EQ(Kortit(n), (std::vector<int32_t>{3, 2, 1, 4}));

  // The joined-rows sort uses the same collation.
  THakuOsumat j;
  j.Add(1, std::make_unique<TMultiStrKentta>(SmallIntToRaw(1) + PackLen16(StrToRaw(QString::fromUtf8("Ö")))));
  j.Add(2, std::make_unique<TMultiStrKentta>(SmallIntToRaw(1) + PackLen16("z")));
  j.Add(3, std::make_unique<TMultiStrKentta>(SmallIntToRaw(1) + PackLen16(StrToRaw(QString::fromUtf8("ä")))));
  j.Sort(true);
  EXPECT_EQ(Kortit(j), (std::vector<int32_t>{2, 3, 1}));
}

TEST(HakuOsumat, ArraySortAndFind) {
  TPikaHakuOsumat a = {{3, "Cecilia"}, {1, "anna"}, {2, "Bertta"}, {4, "Åke"}, {5, "Zorro"}};
  TKenttaSortUtils::Sort(a);
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a[0].Numero, 1);
  EXPECT_EQ(a[3].Numero, 5);
  EXPECT_EQ(a[4].Numero, 4);
  // The result is the position in the sorted array, not Numero: Bertta has Numero 2 and stands at
  // 1. A text that is not found gives -1.
  EXPECT_EQ(TKenttaSortUtils::SortFind(a, "bertta"), 1);
  EXPECT_EQ(TKenttaSortUtils::SortFind(a, "Dora"), -1);
  EXPECT_EQ(TKenttaSortUtils::SortFind(a, "åke"), 4);
  EXPECT_EQ(TKenttaSortUtils::SortFind({}, "x"), -1);
}

}  // namespace
