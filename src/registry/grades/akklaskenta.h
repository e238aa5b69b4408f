// Student workdays: the hours of teaching in a study period divided by the
// hours of one workday. The registry server computes the report and the
// counter (TSrvAkkTulostaja, TSrvAkkLaskuri, one "AKKL" each); the client
// engine (TAkkPaivaLaskija, TAkkLaskin) counts from the hour tables, days
// off and exception dates of the cards itself.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/DateTime.h"
#include "record/kenttanum.h"

class TCustomForm;
class TKanta;
class TMuutokset;
class TRekKortti;
class TTulostusTauluSelkar;

enum TAkkLogMode { akklogNone, akklogLuokat, akklogOppilaat, akklogRahoitus };
enum TAkkLaskinMode { akkLasAlku, akkLasLoppu, akkLasLkm };

// ---------------------------------------------------------------------------
// Server side

class TSrvAkkLaskija {
 public:
  TSrvAkkLaskija() = default;
  virtual ~TSrvAkkLaskija() = default;
  TSrvAkkLaskija(const TSrvAkkLaskija&) = delete;
  TSrvAkkLaskija& operator=(const TSrvAkkLaskija&) = delete;

  virtual bool Laske() { return false; }

  const QByteArray& AloitusPvm() const { return FAlkuPvm; }
  void SetAloitusPvm(const QByteArray& Value) { FAlkuPvm = Value; }
  const QByteArray& PaattymisPvm() const { return FLoppuPvm; }
  void SetPaattymisPvm(const QByteArray& Value) { FLoppuPvm = Value; }
  TCustomForm* ParentForm() const { return FParentForm; }
  void SetParentForm(TCustomForm* Value) { FParentForm = Value; }
  const QByteArray& Kortit() const { return FKortit; }
  void SetKortit(const QByteArray& Value) { FKortit = Value; }
  int32_t Optiot() const { return FOptiot; }
  void SetOptiot(int32_t Value) { FOptiot = Value; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  TArvKirjaLaskentaOpts HakuOptiot() const { return FHakuOptiot; }
  void SetHakuOptiot(TArvKirjaLaskentaOpts Value) { FHakuOptiot = Value; }
  int32_t SopimusIdx() const { return FSopimusIdx; }
  void SetSopimusIdx(int32_t Value) { FSopimusIdx = Value; }
  int32_t RahoitusIdx() const { return FRahoitusIdx; }
  void SetRahoitusIdx(int32_t Value) { FRahoitusIdx = Value; }

 protected:
  QByteArray FAlkuPvm;
  QByteArray FLoppuPvm;
  TCustomForm* FParentForm = nullptr;
  QByteArray FKortit;
  int32_t FOptiot = 0;
  TKanta* FKanta = nullptr;
  TArvKirjaLaskentaOpts FHakuOptiot;
  int32_t FSopimusIdx = 0;
  int32_t FRahoitusIdx = 0;
};

// The workday report: the print dialog, one request, the reply grid laid
// out as a landscape printout.
class TSrvAkkTulostaja : public TSrvAkkLaskija {
 public:
  TSrvAkkTulostaja();
  ~TSrvAkkTulostaja() override;

  // Prints; false always (the report is its own result).
  bool Laske() override;

  TTulostusTauluSelkar* Taulu() const { return FTaulu.get(); }
  bool Tallenna() const { return FTallenna; }
  void SetTallenna(bool Value) { FTallenna = Value; }
  const QString& MuuKentta() const { return FMuuKentta; }
  void SetMuuKentta(const QString& Value) { FMuuKentta = Value; }
  const QString& MuuNimi() const { return FMuuNimi; }
  void SetMuuNimi(const QString& Value) { FMuuNimi = Value; }
  const QString& OppAakkostus() const { return FOppAakkostus; }
  void SetOppAakkostus(const QString& Value) { FOppAakkostus = Value; }
  bool OppLuokittain() const { return FOppLuokittain; }
  void SetOppLuokittain(bool Value) { FOppLuokittain = Value; }
  const QString& Lisatieto() const { return FLisatietoStr; }
  void SetLisatieto(const QString& Value) { FLisatietoStr = Value; }
  const QByteArray& TulTiedot() const { return FTulTiedot; }
  void SetTulTiedot(const QByteArray& Value) { FTulTiedot = Value; }

 private:
  void Asettele(int Sarakkeet, int Rivit);
  std::unique_ptr<TTulostusTauluSelkar> FTaulu;
  bool FTallenna = false;
  QString FMuuKentta;
  QString FMuuNimi;
  QString FOppAakkostus = QStringLiteral("K2&K3");
  bool FOppLuokittain = false;
  QString FLisatietoStr;
  QByteArray FTulTiedot;
  bool FSuuntaTallessa = false;
};

// Two of start, end and workdays given: the server computes the third.
class TSrvAkkLaskuri : public TSrvAkkLaskija {
 public:
  // True when the server answered; the missing value is then filled.
  bool Laske() override;

  double PaivienLkm() const { return FPvmLkm; }
  void SetPaivienLkm(double Value) { FPvmLkm = Value; }
  double TuntejaPerOTP() const { return FTuntejaOTP; }
  void SetTuntejaPerOTP(double Value) { FTuntejaOTP = Value; }
  const QByteArray& Opetustunnit() const { return FOpetustunnit; }
  void SetOpetustunnit(const QByteArray& Value) { FOpetustunnit = Value; }
  int32_t OpiskelijaLkm() const { return FOppLkm; }
  void SetOpiskelijaLkm(int32_t Value) { FOppLkm = Value; }
  QString FinAloitusPvm() const;
  QString FinPaattymisPvm() const;

 private:
  double FPvmLkm = 0;
  double FTuntejaOTP = 0;
  QByteArray FOpetustunnit;
  int32_t FOppLkm = 0;
};

// ---------------------------------------------------------------------------
// Client engine

// One hour table: from Pvm on, the teaching hours of each weekday
// (Tunnit[1] Monday .. Tunnit[7] Sunday).
class TAkkTuntiTaulu {
 public:
  TAkkTuntiTaulu() { std::fill(std::begin(Tunnit), std::end(Tunnit), 0.0); }
  TDateTime Pvm = 0;
  double Tunnit[8];
};

// Totals of one funding form.
class TAkkRahoitusMuoto {
 public:
  void AddOpiskelija(double ATunnit, double APaivat, double AVuodet) {
    ++OppLkm;
    Tunteja += ATunnit;
    Paivia += APaivat;
    Vuosia += AVuodet;
  }
  int32_t kortti = -1;
  QString Nimi;
  int32_t OppLkm = 0;
  double Tunteja = 0;
  double Paivia = 0;
  double Vuosia = 0;
};

// The rows of a multi-value card field (a 16-bit count, then each row
// behind a 16-bit length).
QList<QByteArray> AkkKenttaRivit(const QByteArray& Data);

// The counting rules shared by the calculations: hour tables, exceptions
// and the calendar's days off.
class TAkkPaivaLaskija {
 public:
  TAkkPaivaLaskija();
  virtual ~TAkkPaivaLaskija();
  TAkkPaivaLaskija(const TAkkPaivaLaskija&) = delete;
  TAkkPaivaLaskija& operator=(const TAkkPaivaLaskija&) = delete;

  const QString& PvmAlku() const { return FPvmAlku; }
  const QString& PvmLoppu() const { return FPvmLoppu; }
  void SetPvmAlku(const QString& Value) { FPvmAlku = Value; }
  void SetPvmLoppu(const QString& Value) { FPvmLoppu = Value; }
  // A packed date, kept as its dd.mm.yyyy text.
  void SetPvmAlkuBin(const QByteArray& Value);
  void SetPvmLoppuBin(const QByteArray& Value);

  // Teaching hours from Pvm1 to Pvm2, both included.
  double LaskeTunteja(TDateTime Pvm1, TDateTime Pvm2) const;
  // The hour tables from the rows of a date field and its seven weekday
  // fields, and the exceptions from the class's (or school's) rows and the
  // student's own, the class's hours padded to its dates.
  void LataaTaulut(const QList<QByteArray>& Pvmt, const QList<QByteArray> Tunnit[7]);
  void LataaPoikkeukset(const QList<QByteArray>& Pvmt, const QList<QByteArray>& Tunnit,
                        const QList<QByteArray>& OmatPvmt = {}, const QList<QByteArray>& OmatTunnit = {});
  void SetVapaapaivat(const std::vector<TDateTime>& Value) { FVapaapaivat = Value; }
  // The calendar's days off from register "kalenteri".
  void LataaKalenteri();

  // Hours of day d by the table in force on it; 0 without one.
  double PaivanTunnit(TDateTime d) const;
  bool Opetuspaiva(TDateTime d) const;
  const std::vector<std::unique_ptr<TAkkTuntiTaulu>>& Tuntimaarat() const { return FTuntimaarat; }

  // The classes of LkString (4-byte card numbers) over PvmAlku..PvmLoppu:
  // one report row per student for one class, per class for several, per
  // funding form with RahoitusMuodot; results saved to the cards.
  void LaskeLuokat(const QByteArray& LkString, bool RahoitusMuodot);
  // The students of OppString, one row each or per funding form.
  void LaskeOppilaat(const QByteArray& OppString, bool RahoitusMuodot);
  double KaikkiTuntiSumma() const { return FKaikkiTuntiSumma; }
  double KaikkiPaivaSumma() const { return FKaikkiPaivaSumma; }
  double KaikkiVuosiSumma() const { return FKaikkiVuosiSumma; }
  int32_t OppLkm() const { return FOppLkm; }
  TAkkLogMode LogMode() const { return FLogMode; }

 protected:
  // Finds the class register, makes the cards and change sets and loads
  // the calendar; once.
  void Alusta();
  // The report and its print dialog; false when cancelled.
  bool LuoRaportti();
  void TulostaRaportti();
  void Rivi(const QStringList& Solut);
  void LaskeLista(const std::vector<int32_t>& Oppilaat, TRekKortti* Luokka);
  void LataaOppilaanTaulut();
  void ValitseRahoitusmuoto(int32_t Kortti);
  void Tallenna(TMuutokset* Muutokset);

  double FKaikkiTuntiSumma = 0;
  double FKaikkiPaivaSumma = 0;
  double FKaikkiVuosiSumma = 0;
  int32_t FLuokka = 0;
  QByteArray FAlkuPvmPack;
  QByteArray FLoppuPvmPack;
  TKanta* FLkKanta = nullptr;
  std::unique_ptr<TRekKortti> FLkKortti;
  std::unique_ptr<TRekKortti> FOppKortti;
  std::unique_ptr<TMuutokset> FOppMuutokset;
  std::unique_ptr<TMuutokset> FLkMuutokset;
  TAkkLogMode FLogMode = akklogNone;
  std::unique_ptr<TTulostusTauluSelkar> FTaulu;
  int FTulRivi = 0;
  int32_t FOppLkm = 0;
  int32_t FLkmM = 0;
  int32_t FLkmN = 0;
  TAkkRahoitusMuoto* FRahoitusmuoto = nullptr;
  std::vector<std::unique_ptr<TAkkRahoitusMuoto>> FRmList;
  bool FAlustettu = false;
  bool FSuuntaTallessa = false;

  // The table in force on d (latest start on or before it, first of equal
  // ones); nullptr when none starts by then.
  const TAkkTuntiTaulu* Taulu(TDateTime d) const;
  double Poikkeukset(TDateTime d) const;

  std::vector<TDateTime> FPoikkeusPvm;
  std::vector<double> FPoikkeusTun;
  std::vector<std::unique_ptr<TAkkTuntiTaulu>> FTuntimaarat;
  std::vector<TDateTime> FVapaapaivat;
  QString FPvmLoppu;
  QString FPvmAlku;
};

// Two of start, end and number of workdays give the third, by the school's
// hour tables.
class TAkkLaskin : public TAkkPaivaLaskija {
 public:
  // Loads the logged user's school (card 1 when the user has none).
  TAkkLaskin();
  // Without the server: tables and workday length given by the caller.
  explicit TAkkLaskin(int32_t PaivaPituus) : FPaivaPituus(PaivaPituus), FValmis(true) {}

  // False when nothing could be computed (a message was shown).
  bool Laske();

  double PaivaLkm() const { return FPaivaLkm; }
  void SetPaivaLkm(double Value) { FPaivaLkm = Value; }
  TAkkLaskinMode LaskinMode() const { return FLaskinMode; }
  void SetLaskinMode(TAkkLaskinMode Value) { FLaskinMode = Value; }
  TCustomForm* Form() const { return FForm; }
  void SetForm(TCustomForm* Value) { FForm = Value; }
  int32_t LkKorNro() const { return FLkKorNro; }
  void SetLkKorNro(int32_t Value) { FLkKorNro = Value; }
  int32_t PaivaPituus() const { return FPaivaPituus; }
  int32_t KouluNro() const { return FKouluNro; }

 private:
  void LataaKoulu();
  QString Kavele(TDateTime d, double n, int Suunta);
  bool TuntejaTulossa(TDateTime d) const;

  double FPaivaLkm = 0;
  TAkkLaskinMode FLaskinMode = akkLasLkm;
  int32_t FLkKorNro = 0;
  int32_t FPaivaPituus = 7;
  TCustomForm* FForm = nullptr;
  int32_t FKouluNro = 1;
  bool FValmis = false;
};
