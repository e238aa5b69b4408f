// The hour distribution: the objects chosen in the base-data window as
// rows, the objects checked in the dialog as columns, and in each cell the
// hours the two share over the printed periods, with totals.
#pragma once

#include <QString>
#include <memory>

#include "vakri/listreports/VakriPrintJaksotus.h"

class TVakriJakaumaTuloste : public TVakriCustomJaksotusTuloste {
 public:
  TVakriJakaumaTuloste();
  ~TVakriJakaumaTuloste() override;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  // All checked objects on one page.
  bool SeuraavaSivu() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;
  std::unique_ptr<TSafeTList> TulostettavatOliot() override;

  // The rows: a copy of the window's selection, in the report's order.
  TSafeTList* ValitutRivit() const { return FValitut.get(); }
  void SetValitutRivit(const TSafeTList* Oliot);

  bool HuomioiTyhjatRivit() const { return FHuomioiTyhjatRivit; }
  void SetHuomioiTyhjatRivit(bool Value) { FHuomioiTyhjatRivit = Value; }
  bool HuomioiTyhjatSarakkeet() const { return FHuomioiTyhjatSarakkeet; }
  void SetHuomioiTyhjatSarakkeet(bool Value) { FHuomioiTyhjatSarakkeet = Value; }
  bool TulostaProsentit() const { return FTulostaProsentit; }
  void SetTulostaProsentit(bool Value) { FTulostaProsentit = Value; }

  // A cell's text: the value, and with percentages its share of B and of C.
  QString ArvoJaProsentit(double A, double B, double C) const;

 private:
  std::unique_ptr<TSafeTList> FValitut;
  bool FHuomioiTyhjatRivit = false;
  bool FHuomioiTyhjatSarakkeet = false;
  bool FTulostaProsentit = false;
};
