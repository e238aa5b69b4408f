// A printout's main grid set under its header grid: on every page it
// starts where the header ends (plus a margin) and carries on over the
// pages a page high, from the header's left edge, its columns as wide as
// the header's above them.
#pragma once

#include "print/TulostusGrid.h"

class TTulostusTaulu;

struct TOtsikonAlleAsettelu {
  // Rules besides RelativeFromHeader (RelativeFromFooter, LiftFooter).
  TSpecialRules Saannot{};
  int MarginFromHeader = 0;
  // The main grid's columns; 0 takes the header's count.
  int Sarakkeet = 0;
  // The column under the header's last one keeps a width of its own.
  bool ViimeinenOma = false;
};

// Creates the printout's main grid under its header grid (made first) and
// returns it. Its width is 0: the columns it holds give it.
TTulostusGrid* PaaGridOtsikonAlle(TTulostusTaulu& Taulu, const TOtsikonAlleAsettelu& Asettelu = {});
