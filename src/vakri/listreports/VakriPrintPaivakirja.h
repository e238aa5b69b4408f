// The course diary: the teaching groups as blank diary forms with numbered
// student lines, assessment and absence columns and lesson lines.
#pragma once

#include "vakri/listreports/VakriPrintOpetusRyhmat.h"

class TVakriPaivakirjaTuloste : public TVakriOpetusRyhmatTuloste {
 public:
  TVakriPaivakirjaTuloste();

  void TulostaRunko() override;
  void TulostaAlatunniste() override {}

  // Lines of a form for this many students: 40, raised in steps of 40.
  static int Rivimaara(int Opiskelijoita);
  // The line number as printed: below 100 with a blank on each side.
  static QString RiviNumero(int Numero);
};
