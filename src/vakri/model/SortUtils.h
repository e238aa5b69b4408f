// In-place sorting of model lists by a comparison that reads the list
// itself (by positions).
#pragma once

#include <functional>

class TSafeTList;

// True when the item now at Idx1 belongs after the item at Idx2.
using TMedianSortSuurKuinVertailu = std::function<bool(int Idx1, int Idx2)>;

class TVakriSortUtils {
 public:
  // Quicksort with a median of three; equal items may change order.
  static void Sort(TSafeTList* Lista, const TMedianSortSuurKuinVertailu& SuurKuinVertailu);
  static void SortReverse(TSafeTList* Lista);
};
