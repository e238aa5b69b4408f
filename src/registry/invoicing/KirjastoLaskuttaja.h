// The library-loan invoicer: the due loans of the library cards chosen in
// the register window, grouped by borrower (a student or a teacher), one
// invoice per borrower with a row per loan. A billed loan is stamped with
// the day it was billed, so it is billed again only in a later billing
// period; only the loans of an invoice that was saved are stamped.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/DateTime.h"
#include "record/multi.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "registry/invoicing/YleinenLaskuttaja.h"

class TKanta;
class TQuorPvmEdit;
class TRekKortti;

// A borrower and the loans of their next invoice; per loan, its row on a
// multi-loan card (0 for a single-loan card), beside OrigKortit.
class TKirjastoLainaaja : public TMaksuSuunnitelmaOppilas {
 public:
  std::vector<int32_t> LainaRivit;
};

class TKirjastoLaskuttaja : public TYleinenLaskuttaja {
 public:
  TKirjastoLaskuttaja();
  ~TKirjastoLaskuttaja() override;

  void KalustaForm() override;
  bool HaeLaskutettavat() override;
  bool KokoaRivit(TMaksuSuunnitelmaOppilas* Oppilas) override;
  void LisaaKorttiPala(int32_t Kentta, const QByteArray& Pala, bool Pakota) override;
  void VapautaEsiTiedot() override;
  void MerkitseLaskutetut(TMaksuSuunnitelmaOppilas* Oppilas, int32_t Lasku) override;

  TQuorPvmEdit* EditLaskuAlkuPvm() const { return FEditLaskuAlkuPvm; }
  TDateTime LaskuAlkuPvm() const { return FLaskuAlkuPvm; }
  const std::vector<std::unique_ptr<TMaksuSuunnitelmaOppilas>>& Lainaajat() const { return FCardLista; }

 private:
  // One loan as the collection offers it.
  struct TLaina {
    int32_t Kortti = 0;  // the library card
    int32_t Rivi = 0;    // its row on a multi-loan card, 0 for a single loan
    int32_t Oppilas = 0;
    int32_t Opettaja = 0;
    TDateTime Alku = 0;
    TDateTime Laskutettu = 0;
    double Hinta = 0;
  };
  // A multi-loan card: its due rows offered from the last to the first.
  void KeraaRivit(TRekKortti& Kortti, int32_t Numero);
  void TarjoaLaina(TRekKortti& Kortti, const TLaina& Laina);
  TKirjastoLainaaja* Lainaaja(int32_t Kortti, TKanta* Kanta);

  TQuorPvmEdit* FEditLaskuAlkuPvm = nullptr;
  TDateTime FLaskuAlkuPvm = 0;
  TKanta* FOppKanta = nullptr;
  TKanta* FOpeKanta = nullptr;
  // The billed-on dates (field 210) of the run's multi-loan cards as read;
  // a saved invoice stamps its rows here and writes the field whole.
  std::map<int32_t, TPvmMulti> FLainaPvmt;
};
