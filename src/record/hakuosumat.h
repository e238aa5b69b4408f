// The hits of one search reply (card number and value chain), sorted on the
// client, reversed or shuffled, and the sorting and binary search of
// display-text hit arrays.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "record/kentat.h"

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
