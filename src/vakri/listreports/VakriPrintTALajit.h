// Teachers' hours by working-time category: per teacher a block per
// category with the chains that fall into it, their totals and, when the
// chosen periods cover the whole computation period system, the target
// and the difference; and the summary over checked categories.
#pragma once

#include <QString>

#include "vakri/listreports/VakriPrintTyosuunnitelma.h"

class TTALaji;

class TVakriCustomTALajitTuloste : public TVakriCustomTyosuunnitelmaTuloste {
 public:
  // --- virtual operation added here: the title of a category block
  virtual QString TALajiOtsikko(TTALaji* TALaji);

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void LueValintaLomake() override;

  // One category block from Rivi on; Rivi ends at the next free row.
  void TulostaTALaji(int& Rivi, TTALaji* TALaji);

  bool FTulostaTavoite = false;
  bool FTulostaProsentit = false;

 protected:
  // The body: the categories of the list, a block each.
  void TulostaLajit(const TSafeTList* Lajit);
};

class TVakriTALajitTuloste : public TVakriCustomTALajitTuloste {
 public:
  TVakriTALajitTuloste();
  void TaytaTulostettavat() override;
  void LueValintaLomake() override;
  void TulostaRunko() override;
};

class TVakriTALajitKoosteTuloste : public TVakriTALajitTuloste {
 public:
  TVakriTALajitKoosteTuloste();
  QString TALajiOtsikko(TTALaji* TALaji) override;
  void TaytaTulostettavat() override;
  bool SeuraavaSivu() override;
  void LueValintaLomake() override;
  void TulostaRunko() override;
};
