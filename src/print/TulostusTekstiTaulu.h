// A table of values by text, for the print devices' measures of the texts
// of a printout.
#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <new>
#include <vector>

// Sixteen bytes a step, mixed once at the end: the keys are texts of our
// own reports, and Qt's seeded hash costs several times as much. Each step
// is one-to-one in the running value, so texts of one length that differ
// anywhere get different 64-bit values.
inline uint64_t TekstiHash(QStringView s) {
  constexpr uint64_t k = 0x9E3779B97F4A7C15ull;
  const char* p = reinterpret_cast<const char*>(s.utf16());
  size_t n = static_cast<size_t>(s.size()) * sizeof(char16_t);
  uint64_t h = n * k;
  for (; n >= 16; n -= 16, p += 16) {
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    h = (h ^ a) * k;
    h = (h ^ b) * k;
  }
  if (n >= 8) {
    uint64_t a;
    std::memcpy(&a, p, 8);
    h = (h ^ a) * k;
    p += 8;
    n -= 8;
  }
  uint64_t v = 0;
  if (n >= 4) {
    uint32_t a;
    std::memcpy(&a, p, 4);
    v = a;
    p += 4;
    n -= 4;
  }
  if (n >= 2) {
    uint16_t a;
    std::memcpy(&a, p, 2);
    v = (v << 16) | a;
  }
  h = (h ^ v) * k;
  return h ^ (h >> 29);
}

// An empty view may have no characters at all (a null pointer, which
// memcmp must not be given even for no bytes).
inline bool TekstiSama(QStringView a, QStringView b) noexcept {
  return a.size() == b.size() &&
         (a.isEmpty() || std::memcmp(a.utf16(), b.utf16(), static_cast<size_t>(a.size()) * sizeof(char16_t)) == 0);
}

// Values by text. A list of unique names adds an entry for nearly every
// text: a lookup costs one visit to the table of hashes (a text not there
// no more). The entries and their texts' characters come one after another
// from blocks of their own and go all at once, in the order they came,
// instead of each taking and leaving a place of its own among the pages'
// short-lived buffers, and without a hold on the texts they were given
// (letting go of those would visit each text again). An entry stays where
// it is until the table is emptied.
template <class T>
class TTekstiTaulu {
 public:
  TTekstiTaulu() = default;
  TTekstiTaulu(const TTekstiTaulu&) = delete;
  TTekstiTaulu& operator=(const TTekstiTaulu&) = delete;
  ~TTekstiTaulu() { Clear(); }

  size_t size() const { return FCount; }
  // The text's value, or nullptr; Hash is TekstiHash(Key).
  T* Find(QStringView key, uint64_t hash) const {
    if (FSlots.empty()) return nullptr;
    const size_t mask = FSlots.size() - 1;
    for (size_t i = Place(hash);; i = (i + 1) & mask) {
      const Slot& s = FSlots[i];
      if (!s.Text) return nullptr;
      if (s.Hash == hash && TekstiSama(s.Text->Key(), key)) return &s.Text->Value;
    }
  }
  T* Find(QStringView key) const { return Find(key, TekstiHash(key)); }
  // The text's value, a new one if it has none.
  T& Get(QStringView key, uint64_t hash) {
    // At most half full, so that a text not in the table is seen to be
    // missing within a step or two.
    if (2 * (FCount + 1) > FSlots.size()) Grow();
    const size_t mask = FSlots.size() - 1;
    size_t i = Place(hash);
    for (;; i = (i + 1) & mask) {
      const Slot& s = FSlots[i];
      if (!s.Text) break;
      if (s.Hash == hash && TekstiSama(s.Text->Key(), key)) return s.Text->Value;
    }
    auto* merkit = static_cast<char16_t*>(FMerkit.allocate(
        std::max<size_t>(1, static_cast<size_t>(key.size())) * sizeof(char16_t), alignof(char16_t)));
    if (!key.isEmpty()) std::memcpy(merkit, key.utf16(), static_cast<size_t>(key.size()) * sizeof(char16_t));
    if (FChunks.empty() || FViimeinen == ChunkSize) {
      FChunks.push_back(std::make_unique<Chunk>());
      FViimeinen = 0;
    }
    Entry* e = new (&FChunks.back()->Entries[FViimeinen]) Entry{T{}, merkit, key.size()};
    ++FViimeinen;
    FSlots[i] = {hash, e};
    ++FCount;
    return e->Value;
  }
  T& Get(QStringView key) { return Get(key, TekstiHash(key)); }
  void Clear() {
    for (size_t c = 0; c < FChunks.size(); ++c) {
      const size_t n = c + 1 == FChunks.size() ? FViimeinen : ChunkSize;
      for (size_t i = 0; i < n; ++i) std::launder(reinterpret_cast<Entry*>(&FChunks[c]->Entries[i]))->~Entry();
    }
    FChunks.clear();
    FViimeinen = 0;
    FSlots = {};
    FShift = 64;
    FCount = 0;
    FMerkit.release();
  }

 private:
  struct Entry {
    T Value;
    const char16_t* Merkit;
    qsizetype Koko;
    QStringView Key() const { return QStringView(Merkit, Koko); }
  };
  static constexpr size_t ChunkSize = 256;
  struct Chunk {
    struct alignas(Entry) Tila {
      std::byte Bytes[sizeof(Entry)];
    };
    Tila Entries[ChunkSize];
  };
  struct Slot {
    uint64_t Hash = 0;
    Entry* Text = nullptr;
  };
  size_t Place(uint64_t hash) const { return static_cast<size_t>((hash * 0x9E3779B97F4A7C15ull) >> FShift); }
  void Grow() {
    std::vector<Slot> old(FSlots.empty() ? 64 : 2 * FSlots.size());
    old.swap(FSlots);
    FShift = 64 - std::countr_zero(FSlots.size());
    const size_t mask = FSlots.size() - 1;
    for (const Slot& s : old) {
      if (!s.Text) continue;
      size_t i = Place(s.Hash);
      while (FSlots[i].Text) i = (i + 1) & mask;
      FSlots[i] = s;
    }
  }
  std::vector<Slot> FSlots;
  int FShift = 64;
  size_t FCount = 0;
  // The entries in the order they came, ChunkSize to a block; the last
  // block holds FViimeinen.
  std::vector<std::unique_ptr<Chunk>> FChunks;
  size_t FViimeinen = 0;
  std::pmr::monotonic_buffer_resource FMerkit;
};
