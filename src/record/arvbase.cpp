#include "record/arvbase.h"

uint8_t TCustomSuoritus::ItemType(int32_t Item) const {
  switch (Item) {
    case 0: case 1: case 4: case 5: case 7: case 8: case 9: case 13: case 14: case 15: case 16: case 20: case 25:
    case 26: case 35:
      return itInt;
    case 33:
      return itDouble;
    case 2: case 22:
      return itBytes3;
    case 3: case 6: case 28: case 30: case 32: case 34:
      return itBytes4;
    case 17:
      return itDateTime;
    case 10: case 11: case 12: case 18: case 19: case 23: case 24: case 27: case 29:
      return itStr;
    case 21:
      return itLongStr;
    default:
      return 0;
  }
}
