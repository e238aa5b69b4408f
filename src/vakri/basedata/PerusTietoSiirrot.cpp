/*
 * Hands out one shared TPerusTietoSiirrot, made on the first call and reused after it.
 */
#include "vakri/basedata/PerusTietoSiirrot.h"

TPerusTietoSiirrot& PerusTietoSiirrot() {
  static TPerusTietoSiirrot siirrot;
  return siirrot;
}
