// The general invoicers: one price (or the student's collected rows) for
// every card, split between the payers of the student's payer table when
// asked; and the same numbered per invoice type and school.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "registry/invoicing/LaskuFrm.h"

class TMaksajaResurssi;

class TYleinenLaskuttaja : public TLaskuttaja {
 public:
  TYleinenLaskuttaja();
  ~TYleinenLaskuttaja() override;

  void LueForm() override;
  bool TarkistaTiedot() override;
  void KalustaForm() override;
  double VerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  double VerotonSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  void TeeLaskut() override;

  // The payer-table run: one invoice per payer.
  void TeeMaksajaLaskut();
  // Splits the student's collected rows between the payers (FOppKor is
  // the caller's card object of the student register).
  void JaaMaksajille(TMaksuSuunnitelmaOppilas* Oppilas);

  const std::vector<std::unique_ptr<TMaksajaResurssi>>& Maksajat() const { return FMaksajat; }

 protected:
  QString FViite;
  std::vector<std::unique_ptr<TMaksajaResurssi>> FMaksajat;

 private:
  TMaksajaResurssi* Maksaja(int32_t Kortti, const QString& Kanta);
  void AnnaRivit(TMaksajaResurssi* Maksaja, TMaksuSuunnitelmaOppilas* Oppilas, const QString& OppilaanNimi,
                 const std::vector<std::pair<int32_t, double>>& Rivit);
};

class TYleinenTyyppiLaskuttaja : public TYleinenLaskuttaja {
 public:
  TYleinenTyyppiLaskuttaja();

  void LueForm() override;
  bool TarkistaTiedot() override;
  void KalustaForm() override;
  QString MaaritaLaskuNro(int32_t Koulu) override;

  int32_t TyyppiNum() const { return FTyyppiNum; }

 protected:
  int32_t FTyyppiNum = 0;
};
