// The graduated family-fee invoicer: the students of a run grouped by
// guardian, one invoice for each family's first listed child at a fixed
// price, a price per child or a price graduated by the number of children.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "registry/invoicing/LaskuFrm.h"

class TQuorNumEdit;
class TQuorValintaBox;
class TZoderivHuoltaja;

// The pricing types of the family fee.
enum TZoderivHinnoittelu : int32_t { zhKiintea = 1, zhPerLapsi = 2, zhPorrastettu = 3 };

class TZoderivLaskuttaja : public TLaskuttaja {
 public:
  TZoderivLaskuttaja();
  ~TZoderivLaskuttaja() override;

  void LueForm() override;
  void HaeEsiTiedot() override;
  void KalustaForm() override;
  double VerotonSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  QString ErittelyTeksti() override;
  void VapautaEsiTiedot() override;

  // The pricing-type box's change to type V: its price edits.
  void TyyppiChange(int32_t V);

  TQuorValintaBox* EditTyyppi() const { return FEditTyyppi; }
  const std::vector<TQuorNumEdit*>& EditHinnat() const { return FEditHinnat; }

 protected:
  TQuorValintaBox* FEditTyyppi = nullptr;
  std::vector<TQuorNumEdit*> FEditHinnat;
  int32_t FVanhaValinta = 0;
  std::vector<std::unique_ptr<TZoderivHuoltaja>> FHuoltajat;
  std::array<double, 3> FZoderivHinnat{};
  QString FNykOppNimet;
};
