// Keys of kept text measures: a text, a font's name and the numbers the
// answer depends on (size, style, width, device...). Texts repeat from
// cell to cell, so measures are kept by these and looked up without
// copying the text.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

// The lookup form only points at the texts.
template <size_t N>
struct TTekstiHaku {
  QStringView Teksti;
  QStringView Nimi;
  std::array<int32_t, N> Luvut{};
};

// The kept form turns into the lookup form, so hashing and comparing are
// written once for both.
template <size_t N>
struct TTekstiAvain {
  QString Teksti;
  QString Nimi;
  std::array<int32_t, N> Luvut{};
  operator TTekstiHaku<N>() const { return {Teksti, Nimi, Luvut}; }
};

template <size_t N>
struct TTekstiHash {
  using is_transparent = void;
  size_t operator()(const TTekstiHaku<N>& k) const {
    // The font name is left to the comparison: a printout has few fonts.
    size_t h = 0;
    for (int32_t l : k.Luvut) h = (h ^ static_cast<uint32_t>(l)) * 0x100000001B3ull;
    return qHash(k.Teksti, h);
  }
};

template <size_t N>
struct TTekstiEq {
  using is_transparent = void;
  bool operator()(const TTekstiHaku<N>& a, const TTekstiHaku<N>& b) const {
    return a.Luvut == b.Luvut && a.Teksti == b.Teksti && a.Nimi == b.Nimi;
  }
};

template <size_t N, class T>
using TTekstiMap = std::unordered_map<TTekstiAvain<N>, T, TTekstiHash<N>, TTekstiEq<N>>;
