// The period-distribution summary: one table for all checked objects, a
// row per object and a column per period, with the periods' totals.
#pragma once

#include <memory>

#include "vakri/listreports/VakriPrintJaksotus.h"

class TVakriJaksotusKoosteTuloste : public TVakriCustomJaksotusTuloste {
 public:
  TVakriJaksotusKoosteTuloste();
  ~TVakriJaksotusKoosteTuloste() override;

  // All checked objects on one page.
  bool SeuraavaSivu() override;
  void TulostaRunko() override;
  std::unique_ptr<TSafeTList> JaksotettavatOliot() override;

  // Objects without any value are left out.
  bool HuomioiTyhjatRivit() const { return FHuomioiTyhjatRivit; }
  void SetHuomioiTyhjatRivit(bool Value) { FHuomioiTyhjatRivit = Value; }
  // The number of object rows of the last page.
  int TulostetutOliot() const { return FTulostetut; }

 private:
  bool FHuomioiTyhjatRivit = false;
  int FTulostetut = 0;
};
