// The course-fee invoicer: the courses a student completed in the billing
// period that are billable and not yet invoiced, priced from the student's
// own course price, the course's, its course type's duration tiers or its
// product; two blocks of other fees from the student card; the sibling
// discount and the school's fee cap. One invoice per student, whose number
// is written into every billed study record.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "record/multi.h"
#include "registry/invoicing/YleinenLaskuttaja.h"

class TCustomSuoritus;
class TKurssiLaskuOppilas;
class TRekKortti;

class TKurssiLaskuttaja : public TYleinenTyyppiLaskuttaja {
 public:
  TKurssiLaskuttaja();
  ~TKurssiLaskuttaja() override;

  void AsetaAutoNrot(uint8_t Valinta) override;
  void LueForm() override;
  void KalustaForm() override;
  void HaeEsiTiedot() override;
  double VerotonSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  QString ErittelyTeksti() override;
  void VapautaEsiTiedot() override;
  void TeeLaskut() override;

  bool AutoNumerointi() const { return FAutoNumerointi; }
  bool IgnoreVanhaLasku() const { return FIgnoreVanhaLasku; }
  TKurssiLaskuOppilas* LaskuOppilas() const { return FLaskuOppilas.get(); }

  // Whether a study record is billed in the period FAlkuPvm..FLoppuPvm.
  bool Laskutettava(TCustomSuoritus& Suoritus);
  // The price of course type Tyyppi for a course of Tunnit hours (or
  // Minuutit minutes when it has no hours); Kesto gets the tier's duration
  // text. The type's sibling-discount permission is kept for the student.
  double TyyppiHinta(int32_t Tyyppi, double Tunnit, int32_t Minuutit, QString& Kesto);

 protected:
  // The rows of the current student: the payment table's, the billable
  // courses, the two blocks of other fees and the surcharge.
  void KokoaKurssiRivit();
  // One block of other fees of the student card from field Alku on.
  void MuutMaksut(TRekKortti& Oppilas, int32_t Alku);
  // Appends one row; Kurssi 0 for a row of no course.
  void LisaaRivi(int32_t Kurssi, const QString& Selite, double Hinta, double Verollinen, int32_t Tuote);
  // The course card, read once a run (nullptr when there is none).
  TRekKortti* KurssiKortti(int32_t Kurssi);
  // The VAT factor of a row's product, and whether the product takes the
  // sibling discount.
  double RivinKerroin(int32_t Tuote);
  // The sibling discount on Hinta; Huomautus gets the note it adds.
  double Sisaralennus(double Hinta, QString& Huomautus);
  // Saves one invoice of the current student: its card number, 0 when none
  // was saved.
  int32_t TeeLasku(double Summa);
  // Writes the invoice's card number into the billed courses' records.
  void MerkitseKurssit(int32_t Lasku);

  std::unique_ptr<TKurssiLaskuOppilas> FLaskuOppilas;
  TMurtoLuku FKurssiMaara = 0;
  double FKurssiHinta = 0;
  TDecimalMulti FKestoMulti;
  TDecimalMulti FHintaMulti;
  std::unique_ptr<TRekKortti> FTyyppiRek;
  bool FForceLasku = false;
  bool FIgnoreVanhaLasku = false;

 private:
  // The student card of the current student and its billing date.
  std::unique_ptr<TRekKortti> FOppilasKortti;
  TDateTime FLaskutusPvm = 0;
  // The sibling discount may still be given for the current student.
  bool FAleSallittu = true;
  // Course-type and course cards read in this run.
  std::map<int32_t, QByteArray> FTyypit;
  std::unique_ptr<TRekKortti> FKurssiRek;
  std::map<int32_t, QByteArray> FKurssit;
};
