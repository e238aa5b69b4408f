// The teacher workload transfer into the registry register "opttyomaarat":
// per teacher a card of the payroll period is updated, a new card written
// or nothing written, by the transfer way; each decision is a line of the
// transfer's message list.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/Object.h"

class TJaksoJarj;
class TKanta;
class TOpettaja;
struct TPikaHakuOsuma;
class TTyomaaratSelkarseenTiedot;
class TVakriKoulu;

enum TSiirtoTapa : uint8_t { stKaikkiUusina, stPaivitaTaiUusi, stPaivitaTaiUusiJosMuutos };

// What the transfer dialog hands to the run.
struct TTyomaaraSiirtoValinnat {
  QString PalkkaKausi;
  int32_t PalkkaKausiPvm = 0;
  int32_t PalkkaKausiAlk = 0;
  int32_t PalkkaKausiLop = 0;
  QString PalkkaKausiPvmString;
  TJaksoJarj* PalkkaKausiJJarj = nullptr;
  bool SiirraSuunnitelma = true;
  bool HuomioiVainSijoitetut = false;
  TSiirtoTapa SiirtoTapa = stPaivitaTaiUusi;
};

// One line of the message list: teacher, action, reason.
struct TTyomaaraSiirtoRivi {
  QString Opettaja;
  QString Toimenpide;
  QString Syy;
};

// The raw values of one workload card by field number.
using TTyomaaraKortti = std::map<int32_t, QByteArray>;

// The card of a teacher: the figures and row tables of Tiedot (populated),
// the user's name, the day of the transfer, the customer number and field
// 15 of the teacher's registry card.
TTyomaaraKortti TyomaaraKortti(const TTyomaaratSelkarseenTiedot& Tiedot, const TOpettaja& Opettaja,
                               const TTyomaaraSiirtoValinnat& Valinnat, const QString& Kayttaja, int32_t Paiva,
                               const QString& AsiakasNro, const QByteArray& OpeKentta15);
// Whether the field is one of those a change decides on (not 2-8 or 50).
bool VertailtavaKentta(int32_t Kentta);

class TTyomaaraSiirtoAjo : public TObject {
 public:
  // Kanta: the register "opttyomaarat" of the registry session.
  TTyomaaraSiirtoAjo(TVakriKoulu* Koulu, TKanta* Kanta, const TTyomaaraSiirtoValinnat& Valinnat);
  ~TTyomaaraSiirtoAjo() override;

  // The checked teachers in order; Kayttaja is written in field 2.
  void Suorita(const std::vector<TOpettaja*>& Opettajat, const QString& Kayttaja);

  const std::vector<TTyomaaraSiirtoRivi>& Rivit() const { return FRivit; }
  // Teachers whose card was saved, and the saved cards' numbers.
  const std::vector<TOpettaja*>& Siirretyt() const { return FSiirretyt; }
  const std::vector<int32_t>& Kortit() const { return FKortit; }
  // The customer number the cards of the school are found by.
  QString AsiakasNro() const;

 private:
  // The target card T of the teacher's card OpeKortti (-1: a new card) among
  // the payroll period's cards Kauden, and the latest earlier card P (-1:
  // none), as the transfer way has them looked for.
  void EtsiKohdeKortti(const std::vector<TPikaHakuOsuma>& Kauden, int32_t OpeKortti, int32_t& T, int32_t& P) const;
  // A line of the message list: the action follows T (-1 a new card).
  void LisaaSiirtoViesti(const TOpettaja& Ope, int32_t T, const QString& Syy);

  TVakriKoulu* FKoulu;
  TKanta* FKanta;
  TTyomaaraSiirtoValinnat FValinnat;
  std::vector<TTyomaaraSiirtoRivi> FRivit;
  std::vector<TOpettaja*> FSiirretyt;
  std::vector<int32_t> FKortit;
};

// The user's name for the cards: K2&K5 of the user's teacher card, else of
// the user's staff card, else the login name.
QString TyomaaraSiirtajanNimi();
