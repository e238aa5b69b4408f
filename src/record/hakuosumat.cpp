/*
 * Keeps the hits in a vector of owned pointers, so sorting, reversing and shuffling move pointers
 * and a THakuOsuma obtained from GetOsuma stays valid meanwhile. The sorts hand QuickSortBy
 * inclusive bounds and a test for "greater". TKenttaSortUtils works on display-text arrays, where
 * SortFind needs the order that Sort leaves.
 */
#include "record/hakuosumat.h"

#include <utility>

#include "Utils/Collation.h"
#include "platform/SysInfo.h"

THakuOsumat::~THakuOsumat() = default;

void THakuOsumat::Add(int32_t Id, std::unique_ptr<TKentta> Data) {
  auto o = std::make_unique<THakuOsuma>();
  o->Kortti = Id;
  o->Nimi = std::move(Data);
  FOsumat.push_back(std::move(o));
}

THakuOsuma* THakuOsumat::GetOsuma(int32_t Idx) const {
  if (Idx < 0 || Idx >= Count()) return nullptr;
  return FOsumat[static_cast<size_t>(Idx)].get();
}

bool THakuOsumat::HasCard(int32_t Card) const {
  for (const auto& o : FOsumat)
    if (o->Kortti == Card) return true;
  return false;
}

void THakuOsumat::Sort(bool LongStr) {
  if (Count() < 2) return;
  if (LongStr) {
    QuickSortBy(FOsumat, 0, Count() - 1, [](const auto& a, const auto& b) {
      const QString sa = a->Nimi ? a->Nimi->LongStr(QStringLiteral(","), QString()) : QString();
      const QString sb = b->Nimi ? b->Nimi->LongStr(QStringLiteral(","), QString()) : QString();
      return CompareSortKeyFi(sa, sb) > 0;
    });
  } else {
    QuickSortBy(FOsumat, 0, Count() - 1, [](const auto& a, const auto& b) {
      // A hit without a value counts as smaller than one with a value, so such hits come first;
      // two of them compare as equal.
      if (!a->Nimi || !b->Nimi) return a->Nimi != nullptr;
      return a->Nimi->SuurKuinAakkostus(b->Nimi.get());
    });
  }
}

void THakuOsumat::SortRandom() {
  const int n = Count();
  for (int k = 0; k < 2 * n; ++k) {
    const int a = Random(n);
    const int b = Random(n);
    if (a != b) std::swap(FOsumat[static_cast<size_t>(a)], FOsumat[static_cast<size_t>(b)]);
  }
}

void THakuOsumat::SortReverse() {
  // The middle hit stays put: with five hits the pairs 0-4 and 1-3 change places and the loop ends
  // at i = 2.
  for (int i = 0; i < Count() - 1 - i; ++i)
    std::swap(FOsumat[static_cast<size_t>(i)], FOsumat[static_cast<size_t>(Count() - 1 - i)]);
}

void TKenttaSortUtils::Sort(TPikaHakuOsumat& Lista) {
  if (Lista.size() < 2) return;
  QuickSortBy(Lista, 0, static_cast<int>(Lista.size()) - 1,
            [](const TPikaHakuOsuma& a, const TPikaHakuOsuma& b) { return CompareSortKeyFi(a.Nimi, b.Nimi) > 0; });
}

int32_t TKenttaSortUtils::SortFind(const TPikaHakuOsumat& Lista, const QString& Haettava) {
  // With duplicates the result is whichever equal element the halving meets first, not necessarily
  // the lowest index.
  int lo = 0;
  int hi = static_cast<int>(Lista.size()) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = CompareSortKeyFi(Haettava, Lista[static_cast<size_t>(mid)].Nimi);
    if (c < 0)
      hi = mid - 1;
    else if (c > 0)
      lo = mid + 1;
    else
      return mid;
  }
  return -1;
}
