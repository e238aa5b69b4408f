// Set of enumeration values, such as [ssShift, ssCtrl].
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

// Keeps a set of enumeration values as one bit per value, so that membership, union, difference
// and intersection are bit operations. A value passes a range check and an index conversion before
// it touches the bits: one outside 0 to N - 1 is ignored when it is added or removed, and is
// reported as not contained. The mask conversions carry at most the first 64 values, whatever N
// is.
template <typename E, std::size_t N = 256>
class TSet {
  static_assert(std::is_enum_v<E>, "TSet holds enumeration values");

 public:
  constexpr TSet() = default;
  TSet(std::initializer_list<E> values) {
    for (E v : values) Include(v);
  }

  bool Contains(E v) const { return InRange(v) && FBits.test(Index(v)); }
  TSet& Include(E v) {
    if (InRange(v)) FBits.set(Index(v));
    return *this;
  }
  TSet& Exclude(E v) {
    if (InRange(v)) FBits.reset(Index(v));
    return *this;
  }
  bool Empty() const { return FBits.none(); }
  std::size_t Count() const { return FBits.count(); }
  void Clear() { FBits.reset(); }

  // The lowest 64 members as a bit mask (bit n = value n), for sets that
  // are stored as integers.
  uint64_t ToMask() const {
    uint64_t m = 0;
    for (std::size_t i = 0; i < N && i < 64; ++i)
      if (FBits.test(i)) m |= uint64_t{1} << i;
    return m;
  }
  static TSet FromMask(uint64_t mask) {
    TSet s;
    for (std::size_t i = 0; i < N && i < 64; ++i)
      if (mask & (uint64_t{1} << i)) s.FBits.set(i);
    return s;
  }

  friend TSet operator+(TSet a, const TSet& b) {
    a.FBits |= b.FBits;
    return a;
  }
  // Clears b's bits in the copy of a: {1, 2} - {2, 3} gives {1}. Members of b that a lacks have no
  // effect.
  friend TSet operator-(TSet a, const TSet& b) {
    a.FBits &= ~b.FBits;
    return a;
  }
  friend TSet operator*(TSet a, const TSet& b) {
    a.FBits &= b.FBits;
    return a;
  }
  TSet& operator+=(const TSet& b) { return *this = *this + b; }
  TSet& operator-=(const TSet& b) { return *this = *this - b; }
  TSet& operator*=(const TSet& b) { return *this = *this * b; }
  friend bool operator==(const TSet& a, const TSet& b) { return a.FBits == b.FBits; }
  // a <= b: every member of a is in b.
  friend bool operator<=(const TSet& a, const TSet& b) { return (a.FBits & ~b.FBits).none(); }

 private:
  static std::size_t Index(E v) { return static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(v)); }
  static bool InRange(E v) {
    const auto raw = static_cast<std::underlying_type_t<E>>(v);
    // An unsigned underlying type cannot be below zero, so the test is compiled in for signed ones
    // alone.
    if constexpr (std::is_signed_v<std::underlying_type_t<E>>)
      if (raw < 0) return false;
    return static_cast<std::size_t>(raw) < N;
  }
  std::bitset<N> FBits;
};
