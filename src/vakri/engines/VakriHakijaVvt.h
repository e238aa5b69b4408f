// The weekly-hour sums of every student of a school: all their groups' bars
// and the placed part of them, written on the students themselves.
#pragma once

#include "vakri/engines/VakriHakija.h"

// The results list stays empty; the sums are read from the students.
class TOppilaanVvtHaku : public TVakriHaku {
 public:
  void Hae() override;
};
