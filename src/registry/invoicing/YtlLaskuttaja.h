// The matriculation examination fee invoicer: for one examination term a
// base fee, the participation, retake and private-student fees and one fee
// per subject the student is registered for in that term, with any
// exemption fees; one invoice per student through the base run.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "record/multi.h"
#include "record/multiset.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "registry/invoicing/LaskuFrm.h"

class TQuorEdit;
class TQuorNumEdit;
class TRekKortti;

class TYtlLaskuttaja : public TLaskuttaja {
 public:
  TYtlLaskuttaja();
  ~TYtlLaskuttaja() override;

  void LueForm() override;
  bool TarkistaTiedot() override;
  void KalustaForm() override;
  QString LaskunTunnus() override;
  double VerotonSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  QString ErittelyTeksti() override;

  // Field 40 of a product item, 0 when empty.
  double TuotteenHinta(int32_t Tuote);
  // The current student's rows; the number of examinations counted.
  int32_t KokoaYoMaksut(double& Summa);

  const QString& KirjAika() const { return FKirjAika; }
  TQuorEdit* EditKirjAika() const { return FEditKirjAika; }
  TQuorNumEdit* EditPerusMaksu() const { return FEditPerusMaksu; }
  TQuorNumEdit* EditKoeMaksu() const { return FEditKoeMaksu; }

 private:
  void LisaaYoRivi(const QString& Selite, double Hinta, int32_t Tuote, double& Summa);

  QString FKirjAika;
  double FPerusMaksu = 0;
  double FKoeMaksu = 0;
  int32_t FKoeLkm = 0;
  TQuorEdit* FEditKirjAika = nullptr;
  TQuorNumEdit* FEditPerusMaksu = nullptr;
  TQuorNumEdit* FEditKoeMaksu = nullptr;
  TTextMulti FSelitteet;
  TRahaMulti FHinnat;
  TLinkMulti FTuotteet;
  std::unique_ptr<TRekKortti> FOppKortti;
  // The student's registrations: term, subject ("yoaine"), exemption fee,
  // left out of invoicing; keyed by the term.
  TMultiSetBase FYoMulti{{395, 393, 12096, 12490}, {mstText, mstLink, mstDecimal, mstBoolean}, 1};
};
