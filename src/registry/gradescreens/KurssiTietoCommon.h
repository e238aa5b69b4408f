// The layout of a course bar: its parts (kind and width, left to right) and
// its length, for a course type's display mode and, in the free mode 18,
// its stored format.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Part kinds: -1 choice year, 0 short, 1 name, 2 grade, 3 extent, 4 type,
// 5 date, 6 absences, 7 hours, 8 teacher, 9 recommended grade level,
// 10 code.
struct TPalkkiOsaData {
  int32_t Tyyppi = 0;
  int32_t Pituus = 0;
};

class TPalkkiData {
 public:
  // Rebuilds the parts of display mode Tyyppi with PalkinPituus as the
  // bar's length; a mode outside 1..18 keeps the layout. Mode 18 with a
  // format takes its parts and their total as the length.
  void Init(int32_t Tyyppi, const QByteArray& Muoto);
  // The key of the kind of part Index ("lyh" outside the parts, empty for
  // an unknown kind).
  QString HoploTunniste(int Index) const;

  int32_t PalkinPituus = 0;
  std::vector<TPalkkiOsaData> Osat;
};

// The bar length of a display mode (1..18) on a horizontal or vertical
// tree, in 96-dpi pixels.
int32_t PalkinPituusTilassa(int32_t Moodi, bool Vertical);
