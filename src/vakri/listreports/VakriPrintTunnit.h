// Lesson lists: for each chosen object a heading and one row per lesson,
// with the columns ticked in the print dialog, a totals row per object and
// a grand total.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "Utils/pvmutils.h"
#include "vakri/reports/VakriPrintTaulukko.h"

class TPalkki;
class TOpettaja;

// One printed lesson of a lesson list; the caller fills the fields.
class TTuntiTulostusPala : public TObject {
 public:
  TVakriKoulu* Koulu = nullptr;
  TPalkki* Emo = nullptr;
  TPalkki* Sij = nullptr;
  TOpettaja* Ope = nullptr;
  TPvmArray Pvt;
  int Min = 0;

  QString Caption() const;
  QString Resurssit(int Tyyppi, bool Full) const;
  QString KurssiTyyppi() const;
  QString SijoitusTyyppi() const;
  QString Laskutunniste() const;
  double Ov() const;
  QString Opintoviikot() const;
  int Minuutit() const { return Min; }
  QString Tuntimaara() const;
  double TyoMinuutit(int Moodi) const;
  QString Tyomaara() const;
  QString Jakso() const;
  QString Pvm() const;
  QString Paiva() const;
  QString Kello() const;
  bool IsKoeViikko() const;
  QString Lisatiedot() const;
};

class TVakriCustomTunnitTuloste : public TVakriPerusListaTuloste {
 public:
  TVakriCustomTunnitTuloste();
  ~TVakriCustomTunnitTuloste() override;

  // --- virtual operations added here, in slot order
  virtual QString OlionOtsikko(TVakriBaseClass* Olio) = 0;
  virtual QString RyhmittelyTeksti(TVakriBaseClass* Olio);
  virtual void LuoSarakkeet();
  virtual QString SarakkeenTeksti(int Sarake, const TTuntiTulostusPala* Pala);
  virtual std::unique_ptr<TSafeTList> OlionTunnit(TVakriBaseClass* Olio) = 0;
  virtual void OlionJalkeen(int& Rivi, TVakriBaseClass* Olio);

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void TaytaTulostettavat() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;

  std::unique_ptr<TSafeTList> KeraaOliot();
  void AlustaJaksot();
  int PalkinTyomaaraMinuutit(TPalkki* Palkki);
  bool OnSummaSarake(int Sarake) const;
  bool SummaSarakkeita() const;
  QString TuntiAikaAvain(const TTuntiTulostusPala* Pala) const;
  int VertaaTunteja(const TTuntiTulostusPala* A, const TTuntiTulostusPala* B) const;

  const QStringList& Sarakkeet() const { return FSarakkeet; }
  bool TulostaLisatiedot() const { return FTulostaLisatiedot; }
  void SetTulostaLisatiedot(bool Value) { FTulostaLisatiedot = Value; }
  bool TulostaKokoNimi() const { return FTulostaKokoNimi; }
  void SetTulostaKokoNimi(bool Value) { FTulostaKokoNimi = Value; }
  bool TulostaOpettajakohtaisetRivit() const { return FTulostaOpeRivit; }
  void SetTulostaOpettajakohtaisetRivit(bool Value) { FTulostaOpeRivit = Value; }
  bool TulostaVainSijoitukset() const { return FTulostaVainSijoitukset; }
  void SetTulostaVainSijoitukset(bool Value) { FTulostaVainSijoitukset = Value; }
  bool TulostaVainJosOpettaja() const { return FTulostaVainJosOpettaja; }
  void SetTulostaVainJosOpettaja(bool Value) { FTulostaVainJosOpettaja = Value; }
  void SetTulostettavatSarakkeet(const std::vector<bool>& Value) { FTulostettavat = Value; }

 protected:
  bool Tulostetaan(int Sarake) const;

  TSafeTList FJaksot;
  TPvmArray FTulPaivat;
  QStringList FSarakkeet;
  bool FTulostaLisatiedot = true;
  bool FTulostaKokoNimi = true;
  bool FTulostaOpeRivit = false;
  int FTuntimaaraSarake = -1;
  int FTyomaaraSarake = -1;
  int FOpintoviikotSarake = -1;
  int FSidottuSarake = -1;
  int FSitomatonSarake = -1;
  bool FTulostaVainSijoitukset = false;
  bool FTulostaVainJosOpettaja = false;
  bool FTulostaTyhjat = false;
  bool FTulostaYhtSummat = true;
};

class TVakriTunnitTuloste : public TVakriCustomTunnitTuloste {
 public:
  int VertaaOlioita(TVakriBaseClass* A, TVakriBaseClass* B) override;
  QString OlionOtsikko(TVakriBaseClass* Olio) override;
  std::unique_ptr<TSafeTList> OlionTunnit(TVakriBaseClass* Olio) override;
};

class TVakriRyhmanTunnitTuloste : public TVakriTunnitTuloste {
 public:
  TVakriRyhmanTunnitTuloste();
  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
};
