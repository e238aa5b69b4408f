// Meal-shift student counts: per weekday, how many students have a placed
// lesson in a meal-time slot of the placement grid and how many in its
// alternative slot; a summary table or a table per weekday by class. Each
// slot with an alternative gives a page; the pages form one printout.
#pragma once

#include <array>
#include <memory>

#include "vakri/reports/VakriPrintTaulukko.h"

class TSijGridTunti;

class TVakriRuokavuorotTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  TVakriRuokavuorotTuloste();
  ~TVakriRuokavuorotTuloste() override;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void Tulosta() override;
  void TulostaRunko() override;

  // The meal-time slots (grid lessons, not owned); the opener fills it.
  TSafeTList* Tunnit() const { return FTunnit.get(); }
  bool TulostaLuokittain() const { return FLuokittain; }
  void SetTulostaLuokittain(bool Value) { FLuokittain = Value; }
  // The page's slot and its alternative.
  void SetSivunTunnit(TSijGridTunti* Tunti, TSijGridTunti* Alt) {
    Tunti1 = Tunti;
    Tunti2 = Alt;
  }
  // The students eating at the slot's (1) or the alternative's (2) time on
  // weekday Paiva (1 = Monday .. 7 = Sunday).
  const TSafeTList* Ruokailijat(int Aika, int Paiva) const;

  void KeraaRuokailijat(TPalkki* Palkki, TSafeTList& Lista);
  bool OnRuokaTunnilla(TPalkki* Palkki) const;
  int LuokanOppilaat(const TSafeTList& Lista, TVakriBaseClass* Luokka) const;

 protected:
  void TulostaLuokkaTaulut();
  void TulostaYhteenveto();

  TSijGridTunti* Tunti1 = nullptr;
  TSijGridTunti* Tunti2 = nullptr;

 private:
  QString TuntiAika(const TSijGridTunti* T) const;

  std::unique_ptr<TSafeTList> FTunnit;
  bool FKaikkiLuokat = false;
  bool FLuokittain = false;
  std::array<std::unique_ptr<TSafeTList>, 7> Ruoka1, Ruoka2;
};
