// Lesson lists: for each chosen object a heading and one row per lesson,
// with the columns ticked in the print dialog, a totals row per object and
// a grand total.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Utils/pvmutils.h"
#include "vakri/reports/VakriPrintTaulukko.h"

class TPalkki;
class TOpettaja;

// Texts that repeat from lesson to lesson (dates, clock times, hours, study
// weeks), formatted once for each value. They follow the program's unit and
// date settings, so a printout starts with an empty set.
class TTuntiTekstit {
 public:
  const QString& Paivays(int32_t Pvm);
  // "first - last", or the one date when they are the same.
  const QString& PaivaVali(int32_t Eka, int32_t Vika);
  const QString& Tunnit(double Min, bool Nolla);
  const QString& Desimaali(double Arvo);
  // The placement's clock time as SijoitusAikaCaption(Sij, 0) gives it.
  QString Kello(TPalkki* Sij);
  void Clear();

 private:
  std::unordered_map<int32_t, QString> FPaivat;
  std::unordered_map<uint64_t, QString> FPaivaValit;
  std::unordered_map<uint64_t, QString> FTunnit[2];
  std::unordered_map<uint64_t, QString> FDesimaalit;
  std::unordered_map<uint64_t, QString> FKellot;
};

// One printed lesson of a lesson list; the caller fills the fields before
// asking for texts (the study weeks are kept once asked).
class TTuntiTulostusPala : public TObject {
 public:
  TVakriKoulu* Koulu = nullptr;
  TPalkki* Emo = nullptr;
  TPalkki* Sij = nullptr;
  TOpettaja* Ope = nullptr;
  TPvmArray Pvt;
  int Min = 0;
  // Shared by the lessons of a printout; without it each text is formatted
  // on its own.
  TTuntiTekstit* Tekstit = nullptr;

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
  // Workload of the bound, unbound and unregulated work-time modes.
  QString Sidottu() const;
  QString Sitomaton() const;
  QString Saantelematon() const;
  // Students of the bar's group (or its own); empty for none.
  QString Oppilaita() const;
  // The description of another school the placement lives in.
  QString KoulunNimi() const;
  QString Jakso() const;
  QString Pvm() const;
  QString Paiva() const;
  QString Kello() const;
  bool IsKoeViikko() const;
  QString Lisatiedot() const;

 private:
  // The placement's own dates, or its period's.
  const TPvmArray& OmatPaivat() const;
  QString TAMoodinTyomaara(int Moodi) const;
  // Asked for the colour and for its column.
  mutable std::optional<double> FOv;
};

// The header's text of the printed periods: the date range's caption, the
// period system's long caption when no period was chosen, else the chosen
// periods ("Jaksottamattomat" first for the unperiodised entry).
QString TulostettavatJaksotTeksti(const TVakriCustomTuloste& Tuloste, bool Aikavali);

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
  // A lesson's sort keys, each built when first compared: sorting asks for
  // the same lesson's keys again and again.
  struct TTuntiAvaimet {
    const TTuntiTulostusPala* Pala = nullptr;
    std::optional<QString> Avain[5];
  };
  int VertaaTunteja(TTuntiAvaimet& A, TTuntiAvaimet& B) const;
  // The pieces into Lista in the lessons' order.
  void JarjestaPalat(const std::vector<TTuntiTulostusPala*>& Palat, TSafeTList& Lista) const;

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
  TTuntiTekstit FTekstit;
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

// Lessons of other work: no heading, one set of totals over all.
class TVakriMuuTyoTunnitTuloste : public TVakriTunnitTuloste {
 public:
  TVakriMuuTyoTunnitTuloste();
  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
};

// Lessons of projects: the groups of each project under its name.
class TVakriProjektinTunnitTuloste : public TVakriMuuTyoTunnitTuloste {
 public:
  TVakriProjektinTunnitTuloste();
  QString RyhmittelyTeksti(TVakriBaseClass* Olio) override;
};

// Lessons of courses: the groups of each course under its name.
class TVakriKurssinTunnitTuloste : public TVakriRyhmanTunnitTuloste {
 public:
  TVakriKurssinTunnitTuloste();
  QString RyhmittelyTeksti(TVakriBaseClass* Olio) override;
};

// Lessons of reservation kinds (placement types), with the virtual
// placements of tray reservations.
class TVakriVarauksenTunnitTuloste : public TVakriCustomTunnitTuloste {
 public:
  TVakriVarauksenTunnitTuloste();
  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  QString OlionOtsikko(TVakriBaseClass* Olio) override;
  void LuoSarakkeet() override;
  QString SarakkeenTeksti(int Sarake, const TTuntiTulostusPala* Pala) override;
  std::unique_ptr<TSafeTList> OlionTunnit(TVakriBaseClass* Olio) override;
};

// Lessons by working-time category, each compared with its target.
class TVakriTALajinTunnitTuloste : public TVakriCustomTunnitTuloste {
 public:
  TVakriTALajinTunnitTuloste();
  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void LueValintaLomake() override;
  QString OlionOtsikko(TVakriBaseClass* Olio) override;
  void LuoSarakkeet() override;
  QString SarakkeenTeksti(int Sarake, const TTuntiTulostusPala* Pala) override;
  std::unique_ptr<TSafeTList> OlionTunnit(TVakriBaseClass* Olio) override;
  void OlionJalkeen(int& Rivi, TVakriBaseClass* Olio) override;

  bool TulostaProsentit() const { return FTulostaProsentit; }
  void SetTulostaProsentit(bool Value) { FTulostaProsentit = Value; }

 private:
  bool Seuranta() const;
  bool FTulostaProsentit = false;
};
