/*
 * Turns a display mode into the parts of a course bar. A fixed table holds two lengths and the
 * parts after the name for each mode. Init gives the name whatever the other parts leave of
 * PalkinPituus, so that length must be set before the call, except when a stored format supplies
 * its own.
 */
#include "registry/gradescreens/KurssiTietoCommon.h"

#include <array>

namespace {

// Vaaka is the bar's length on a horizontal tree, Pysty on a vertical one.
struct TPalkkiMoodi {
  int32_t Vaaka;
  int32_t Pysty;
  std::vector<TPalkkiOsaData> Muut;  // the parts after the name
};

// Modes 1..18; mode 7 is the grade alone and 18 the stored format.
const std::array<TPalkkiMoodi, 18>& PalkkiMoodit() {
  static const std::array<TPalkkiMoodi, 18> m = {{
      {90, 320, {{2, 40}}},
      {160, 320, {{2, 40}}},
      {90, 320, {}},
      {160, 320, {}},
      {90, 320, {{3, 40}}},
      {160, 320, {{3, 60}}},
      {35, 320, {}},
      {160, 320, {{4, 60}, {2, 40}}},
      {160, 320, {{3, 50}, {2, 50}}},
      {160, 320, {{3, 40}, {2, 40}, {5, 60}}},
      {90, 320, {{6, 40}}},
      {160, 320, {{2, 40}, {6, 50}}},
      {320, 320, {{2, 80}, {3, 60}, {6, 60}}},
      {160, 320, {{7, 50}, {2, 50}}},
      {160, 320, {{7, 40}, {2, 40}, {5, 60}}},
      {415, 415, {{2, 80}, {3, 60}, {6, 60}, {8, 60}}},
      {320, 320, {{9, 60}, {3, 50}, {2, 60}, {5, 80}}},
      {415, 415, {}},
  }};
  return m;
}

// Little-endian and signed: the bytes FF FF read as -1, the kind of the choice year. Kohta + 1
// must lie within B; Init checks the size before it calls.
int16_t PalkkiInt16(const QByteArray& B, int Kohta) {
  return static_cast<int16_t>(static_cast<uint8_t>(B[Kohta]) | (static_cast<uint8_t>(B[Kohta + 1]) << 8));
}

}  // namespace

int32_t PalkinPituusTilassa(int32_t Moodi, bool Vertical) {
  if (Moodi < 1 || Moodi > 18) return 0;
  const TPalkkiMoodi& m = PalkkiMoodit()[static_cast<size_t>(Moodi - 1)];
  return Vertical ? m.Pysty : m.Vaaka;
}

void TPalkkiData::Init(int32_t Tyyppi, const QByteArray& Muoto) {
  if (Tyyppi < 1 || Tyyppi > 18) return;
  Osat.clear();
  if (Tyyppi == 7) {
    Osat.push_back({2, PalkinPituus});
    return;
  }
  if (Tyyppi == 18 && Muoto.size() >= 2) {
    // The count is only an upper limit: a format of 8 bytes with count 2 yields one part, since no
    // second whole record follows. A count of 0 leaves no parts and length 0.
    const int lkm = PalkkiInt16(Muoto, 0);
    PalkinPituus = 0;
    // Records of a length word (4), the kind and the width.
    for (int kohta = 2; kohta + 6 <= Muoto.size() && static_cast<int>(Osat.size()) < lkm; kohta += 6) {
      const TPalkkiOsaData o{PalkkiInt16(Muoto, kohta + 2), PalkkiInt16(Muoto, kohta + 4)};
      Osat.push_back(o);
      PalkinPituus += o.Pituus;
    }
    return;
  }
  const std::vector<TPalkkiOsaData>& muut = PalkkiMoodit()[static_cast<size_t>(Tyyppi - 1)].Muut;
  // Mode 10 with length 160: 160 - 40 - 40 - 60 leaves 20 for the name. Mode 18 without a format
  // has no other parts, so the name fills the bar.
  int32_t nimi = PalkinPituus;
  for (const TPalkkiOsaData& o : muut) nimi -= o.Pituus;
  Osat.push_back({1, nimi});
  Osat.insert(Osat.end(), muut.begin(), muut.end());
}

QString TPalkkiData::HoploTunniste(int Index) const {
  static const char* const avaimet[] = {"vvuosi", "lyh",    "nimi",  "arv",  "laajuus", "tyyppi",
                                        "pvm",    "poissa", "tunteja", "ope", "lkaste",  "koodi"};
  const int32_t laji = Index >= 0 && Index < static_cast<int>(Osat.size()) ? Osat[static_cast<size_t>(Index)].Tyyppi : 0;
  if (laji < -1 || laji > 10) return QString();
  // Kinds start at -1, hence the shift by one: kind 2 takes avaimet[3], "arv".
  return QString::fromLatin1(avaimet[laji + 1]);
}
