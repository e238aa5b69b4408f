// The period-distribution summary: one table for all checked objects, a
// row per object and a column per period, with the periods' totals and
// averages, highlighted limits and the footer's totals tables.
#pragma once

#include <memory>

#include "vakri/listreports/VakriPrintJaksotus.h"

class TVakriJaksotusKoosteTuloste : public TVakriCustomJaksotusTuloste {
 public:
  TVakriJaksotusKoosteTuloste();
  ~TVakriJaksotusKoosteTuloste() override;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void AlustaValintaLomake() override;
  // All checked objects on one page.
  bool SeuraavaSivu() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;
  std::unique_ptr<TSafeTList> TulostettavatOliot() override;

  // Objects without any value are left out.
  bool HuomioiTyhjatRivit() const { return FHuomioiTyhjatRivit; }
  void SetHuomioiTyhjatRivit(bool Value) { FHuomioiTyhjatRivit = Value; }
  // A value below or above these is highlighted; 0 is off.
  int KorostaAlle() const { return FKorostaAlle; }
  void SetKorostaAlle(int Value) { FKorostaAlle = Value; }
  int KorostaYli() const { return FKorostaYli; }
  void SetKorostaYli(int Value) { FKorostaYli = Value; }
  // The number of object rows of the last page.
  int TulostetutOliot() const { return FTulostetut; }

 private:
  int FKorostaAlle = 0;
  int FKorostaYli = 0;
  bool FHuomioiTyhjatRivit = false;
  int FTulostetut = 0;
};

// The summary of the school's courses, from the base-data window.
class TVakriKurssienJaksotuksenKoosteTuloste : public TVakriJaksotusKoosteTuloste {
 public:
  TVakriKurssienJaksotuksenKoosteTuloste();
  void TaytaTulostettavat() override;
};
