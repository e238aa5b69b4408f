// The morning and afternoon activity invoicer: each pupil's two activities
// (or one combined price) through the fee classes and the discount of the
// pupil's card, an interruption exempting an activity, and two invoices
// when the activities have different payers. The invoices are prepared
// first; the pupils whose fee would be 0 are listed and the user decides
// whether the others are saved.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/DateTime.h"
#include "registry/invoicing/YleinenLaskuttaja.h"

class TMuutokset;
class TRekKortti;
class TTuoteNimike;

class TIPToimintaLaskuttaja : public TYleinenTyyppiLaskuttaja {
 public:
  TIPToimintaLaskuttaja();
  ~TIPToimintaLaskuttaja() override;

  void AsetaAutoNrot(uint8_t Valinta) override;
  void NaytaVaroitukset() override;
  void HaeEsiTiedot() override;
  void KalustaForm() override;
  double VerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  double VerotonSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  QString ErittelyTeksti() override;
  void TeeLaskut() override;

  // The fee of price P after the pupil's fee classes and discount.
  double MaksuKetju(double P);
  // Whether the current pupil's two activities have different payers.
  void JakoTesti();

  double ApHinta() const { return FApHinta; }
  double IpHinta() const { return FIpHinta; }
  double ApIpYhteisHinta() const { return FApIpYhteisHinta; }
  bool JaaKahteenLaskuun() const { return FJaaKahteenLaskuun; }
  int32_t ViiteMode() const { return FViiteMode; }

 protected:
  // The product item of one activity (its link field Kentta of the pupil).
  void LueTuote(TTuoteNimike& Tuote, int32_t Kentta, int32_t Teksti, const QString& Oletus, double& Hinta);
  // Whether an interruption (dates in fields Alku and Loppu) exempts the
  // activity in the billing period.
  bool Keskeytetty(int32_t Alku, int32_t Loppu);
  void LisaaRivi(const QString& Selite, double Hinta, int32_t Tuote);
  QString OppKentta(const QString& Lauseke);

  int32_t FKoulu = 0;
  int32_t FViiteMode = 0;
  double FApHinta = 0;
  double FIpHinta = 0;
  double FApIpYhteisHinta = 0;
  std::unique_ptr<TTuoteNimike> FApTNimike;
  std::unique_ptr<TTuoteNimike> FIpTNimike;
  std::unique_ptr<TRekKortti> FTNimikeKortti;
  bool FJaaKahteenLaskuun = false;
  TMaksuSuunnitelmaOppilas* FCurrentOpp = nullptr;

 private:
  // The current pupil's card.
  std::unique_ptr<TRekKortti> FOppilas;
  // The last invoice held the morning alone; the afternoon follows.
  bool FAamuErikseen = false;
  // The prepared invoices with their pupils.
  std::vector<std::pair<std::unique_ptr<TMuutokset>, int32_t>> FValmiit;
};
