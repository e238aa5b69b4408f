/*
 * Sorts a list in place by exchanging its items, with a comparison that takes two positions and
 * reads the list as it stands at that moment. Sort hands the whole range to the recursive helper,
 * and SortReverse swaps pairs from both ends inwards.
 */
#include "vakri/model/SortUtils.h"

#include "Utils/SafeStringList.h"

namespace {

void SortUtilsQuickSort(TSafeTList* L, const TMedianSortSuurKuinVertailu& Jalkeen, int Lo, int Hi) {
  while (Hi > Lo) {
    int P, i, j;
    if (Hi - Lo > 3) {
      const int Mid = (Lo + Hi) / 2;
      if (Jalkeen(Lo, Mid)) L->Exchange(Lo, Mid);
      if (Jalkeen(Lo, Hi)) L->Exchange(Lo, Hi);
      if (Jalkeen(Mid, Hi)) L->Exchange(Mid, Hi);
      // The comparison works on positions, so the pivot is parked at Hi - 1 and stays there until
      // the partition ends; moving it earlier would change what P refers to.
      L->Exchange(Mid, Hi - 1);
      P = Hi - 1;
      i = Lo;
      j = Hi - 1;
    } else {
      P = Hi;
      i = Lo - 1;
      j = Hi;
    }
    while (true) {
      ++i;
      while (i < j && Jalkeen(P, i)) ++i;
      --j;
      while (j > i && Jalkeen(j, P)) --j;
      if (i >= j) break;
      L->Exchange(i, j);
    }
    if (i != P) L->Exchange(i, P);
    // Recurse into the smaller side, loop on the larger: the depth stays
    // logarithmic even for unlucky input.
    if (i - Lo < Hi - i) {
      SortUtilsQuickSort(L, Jalkeen, Lo, i - 1);
      Lo = i + 1;
    } else {
      SortUtilsQuickSort(L, Jalkeen, i + 1, Hi);
      Hi = i - 1;
    }
  }
}

}  // namespace

void TVakriSortUtils::Sort(TSafeTList* Lista, const TMedianSortSuurKuinVertailu& SuurKuinVertailu) {
  if (!Lista || !SuurKuinVertailu) return;
  SortUtilsQuickSort(Lista, SuurKuinVertailu, 0, Lista->Count() - 1);
}

void TVakriSortUtils::SortReverse(TSafeTList* Lista) {
  if (!Lista) return;
  const int n = Lista->Count();
  for (int i = 0; i < n - 1 - i; ++i) Lista->Exchange(i, n - 1 - i);
}
