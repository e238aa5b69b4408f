#include "vakri/basedata/PerusTietoJaksoSivu.h"

TPerusTietoJaksoSivu& PerusTietoJaksoSivu() {
  static TPerusTietoJaksoSivu sivu;
  return sivu;
}
