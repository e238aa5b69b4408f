/*
 * Types the items of an exam piece and sets or clears its participation bit without touching bits
 * 1 to 7.
 */
#include "registry/grades/Koearv.h"

uint8_t TKoePala::ItemType(int32_t Item) const {
  switch (Item) {
    case 0: case 1: case 2:
      return itInt;
    case 3: case 4: case 6:
      return itStr;
    case 5:
      return itBytes3;
    default:
      return 0;
  }
}

void TKoePala::Clear() {
  TBittiPala::Clear();
  FKoeTilaisuus = 0;
}

void TKoePala::SetOsallistuu(bool Value) {
  const int32_t liput = GetInt(0);
  SetInt(0, Value ? liput | 1 : liput & 0xFE);
}
