// The subject-fee invoicer: the main subject, the minor subjects and the
// general subjects of the student card billed by teaching time, by their
// number, as one term fee or at each subject's own price; the fee class,
// the family discount for every further child of a guardian, the one-time
// registration fee and the surcharge. The base run saves the invoices.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "registry/invoicing/YleinenLaskuttaja.h"

class TQuorNumEdit;
class TQuorValintaBox;
class TRekKortti;
class TZoderivHuoltaja;

// The billing bases of the subject fees.
enum TAineLaskutus : int32_t { alOpetusaika = 1, alAineLkm = 2, alLukukausi = 3, alKiinteaHinta = 4 };

class TAineLaskuttaja : public TYleinenLaskuttaja {
 public:
  TAineLaskuttaja();
  ~TAineLaskuttaja() override;

  void LueForm() override;
  void KalustaForm() override;
  void AsetaOletukset() override;
  void HaeEsiTiedot() override;
  double VerotonSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  double VerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  QString ErittelyTeksti() override;
  void VapautaEsiTiedot() override;

  // The basis box's change: the price and caption of basis B.
  void TyyppiChange(int32_t B);

  TQuorNumEdit* EditKirjMaksu() const { return FEditKirjMaksu; }
  TQuorNumEdit* EditPerheale() const { return FEditPerheale; }
  TQuorValintaBox* EditTyyppi() const { return FEditTyyppi; }
  int32_t LaskutusTyyppi() const { return FLaskutusTyyppi; }
  // The families with more than one child to bill (guardian cards).
  std::vector<int32_t> Perheet() const;

 protected:
  bool AineLaskuttaja() const override { return true; }
  // One subject's row; the units it adds.
  int32_t Aine(int32_t Aine, int32_t Minuutit, int32_t Laji, double Kerroin);
  void LisaaRivi(const QString& Selite, double Hinta, double Verollinen, int32_t Tuote);

  double FHintaPerKpl = 0;
  double FKirjaamisMaksu = 0;
  double FPerhealennus = 0;
  int32_t FLaskutettavaTuntiMin = 15;
  double FVeroton = 0;
  std::optional<QStringList> FViestit;
  std::vector<std::unique_ptr<TZoderivHuoltaja>> FHuoltajat;
  QString FMLuokkaCap;
  QString FHintaCap;
  int32_t FLaskutusTyyppi = alOpetusaika;
  std::unique_ptr<TRekKortti> FRekKortti;
  TQuorNumEdit* FEditKirjMaksu = nullptr;
  TQuorNumEdit* FEditPerheale = nullptr;
  TQuorValintaBox* FEditTyyppi = nullptr;
  TMaksuSuunnitelmaOppilas* FNykOpp = nullptr;
  double FSiirtoSumma = 0;
};
