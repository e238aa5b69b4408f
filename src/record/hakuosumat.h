// The hits of one search reply (card number and value chain), sorted on the
// client, reversed or shuffled, and the sorting and binary search of
// display-text hit arrays.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "record/kentat.h"

// Quicksort with a median of three, the pivot kept at R - 1; Gt(a, b) is
// "a is greater". Unstable; a greater that is not an order (multi-row values
// compared row by row) still ends.
template <class T, class Greater>
void QuickSortBy(std::vector<T>& A, int L, int R, const Greater& Gt) {
  while (L < R) {
    int p = 0;
    int i = 0;
    if (R - L < 4) {
      p = R;
      i = L - 1;
    } else {
      const int m = (L + R) / 2;
      if (Gt(A[L], A[m])) std::swap(A[L], A[m]);
      if (Gt(A[L], A[R])) std::swap(A[L], A[R]);
      if (Gt(A[m], A[R])) std::swap(A[m], A[R]);
      std::swap(A[m], A[R - 1]);
      p = R - 1;
      i = L;
    }
    int j = p;
    for (;;) {
      ++i;
      while (i < j && Gt(A[p], A[i])) ++i;
      --j;
      while (j > i && Gt(A[j], A[p])) --j;
      if (i >= j) break;
      std::swap(A[i], A[j]);
    }
    std::swap(A[i], A[p]);
    QuickSortBy(A, L, i - 1, Gt);
    L = i + 1;
  }
}

class THakuOsuma {
 public:
  int32_t Kortti = 0;
  std::unique_ptr<TKentta> Nimi;
};

class THakuOsumat : public TObject {
 public:
  THakuOsumat() = default;
  ~THakuOsumat() override;

  // Takes ownership of Data.
  void Add(int32_t Id, std::unique_ptr<TKentta> Data);
  int32_t Count() const { return static_cast<int32_t>(FOsumat.size()); }
  // Nullptr outside 0..Count-1.
  THakuOsuma* GetOsuma(int32_t Idx) const;
  bool HasCard(int32_t Card) const;
  // Ascending by the values (LongStr: by the chains' joined texts).
  void Sort(bool LongStr);
  void SortRandom();
  void SortReverse();

 private:
  std::vector<std::unique_ptr<THakuOsuma>> FOsumat;
};

// The count of a list that may be missing.
inline int32_t OsumaCount(const THakuOsumat* Lista) { return Lista ? Lista->Count() : 0; }

class TKenttaSortUtils {
 public:
  TKenttaSortUtils() = delete;
  // Ascending by Nimi in Finnish sort-key order.
  static void Sort(TPikaHakuOsumat& Lista);
  // Index of an element equal to Haettava in a sorted array, or -1.
  static int32_t SortFind(const TPikaHakuOsumat& Lista, const QString& Haettava);
};
