// Per-day student counts of periods: for chosen classes, how many of their
// students have placed lessons on each weekday of each period, counts above
// a chosen maximum highlighted.
#pragma once

#include <cstdint>
#include <memory>

#include "vakri/reports/VakriPrintTaulukko.h"

class TPalkki;

class TVakriOppKapasiteettiTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  TVakriOppKapasiteettiTuloste();
  ~TVakriOppKapasiteettiTuloste() override;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  bool SeuraavaSivu() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;

  void AlustaKapasiteettiJaksot();
  // The counted students and classes of the bar's chain, sorted by index.
  void KeraaPalkinOppilaat(TPalkki* Palkki, TSafeTList& Tulos);

  int32_t MaxKapasiteetti() const { return FMaxKapasiteetti; }
  void SetMaxKapasiteetti(int32_t Value) { FMaxKapasiteetti = Value; }
  bool HuomioiVainOpetus() const { return FHuomioiVainOpetus; }
  void SetHuomioiVainOpetus(bool Value) { FHuomioiVainOpetus = Value; }
  // The chosen classes (the page's objects); tests fill it directly.
  TSafeTList* Luokat() const { return ApuTulOliot(); }
  TSafeTList* Jaksot() const { return FJaksot.get(); }

 private:
  std::unique_ptr<TSafeTList> FJaksot;
  int32_t FMaxKapasiteetti = 2;
  bool FHuomioiVainOpetus = true;
};
