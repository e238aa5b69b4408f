// The folk-high-school invoicer: every completed course of the billing
// period gets an invoice of its own, with the course fee, the
// accommodation and full-upkeep rows or the half-upkeep row, and the other
// fees, each booked to the account the school's settings give. A billed
// study record carries its invoice, so the course is billed once.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "record/multi.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "registry/invoicing/YleinenLaskuttaja.h"

class TCustomSuoritus;
class TQuorNumEdit;
class TRekKortti;

class TKansOpLaskuttaja : public TYleinenTyyppiLaskuttaja {
 public:
  TKansOpLaskuttaja();
  ~TKansOpLaskuttaja() override;

  void LueForm() override;
  void KalustaForm() override;
  void AsetaOletukset() override;
  void TeeLaskut() override;

  // The student's billable study records (course card and accommodation),
  // kept in FOppSuoritukset.
  void KeraaSuoritukset();
  // The rows of one course and their total without VAT.
  double KurssinMaksut(bool Majoitus);

  TQuorNumEdit* EditPerheale() const { return FEditPerheale; }
  const std::vector<TKurTypeLasku>& Tyypit() const { return FTyypit; }
  const std::vector<TKurTypeLasku>& OppSuoritukset() const { return FOppSuoritukset; }

 private:
  bool Laskutettava(TCustomSuoritus& Suoritus);
  // The course type in the billable list, or nullptr.
  const TKurTypeLasku* Tyyppi(int32_t Numero) const;
  // Writes and saves the invoice of FKurssi: its card number, 0 when none.
  int32_t TeeKurssiLasku(double Summa);

  std::unique_ptr<TKurssiLista> FKurssiLista;
  std::vector<TKurTypeLasku> FTyypit;
  std::vector<TKurTypeLasku> FOppSuoritukset;
  TKurssiData* FKurssi = nullptr;
  std::unique_ptr<TRekKortti> FSuorKortti;
  TRahaMulti FHinnat;
  TLinkMulti FTilit;
  TTextMulti FSelitteet;
  int32_t TAkurssimaksu = 0;
  int32_t TAmajoitus = 0;
  int32_t TAyllapito = 0;
  int32_t TAmuut = 0;
  double FPerheale = 0;
  TQuorNumEdit* FEditPerheale = nullptr;
};
