// Course-tray reports: a tray's bars as lines of parallel groups with their
// lead numbers ("Kurssitarjotin"), and the bars of the trays that concern a
// student with the student's chosen groups highlighted.
#pragma once

#include <QString>
#include <memory>

#include "platform/Graphics.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/reports/VakriPrintTunti.h"

class TTarjotin;
class TOppilas;
class TPalkki;

// 1-based writers of the option string.
void KirjoitaOptioLippu(QByteArray& Options, int Position, bool Value);
void KirjoitaOptioNumero(QByteArray& Options, int Position, int Value);
// Lead numbers by numeric value (a text that is no number after every
// number), then Finnish collation.
int VertaaJohtoNumeroita(const QString& A, const QString& B);

class TVakriCustomTarjotinTuloste : public TVakriCustomTuloste {
 public:
  TVakriCustomTarjotinTuloste();

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void LueValintaLomake() override;
  void Tulosta() override;

  // --- added virtual operations
  virtual TColor PalkinTaustaVari(TPalkki* Palkki);
  virtual TColor PalkinTekstiVari(TPalkki* Palkki);
  // A new list of the page's bars.
  virtual std::unique_ptr<TSafeTList> HaePalkit() = 0;
  virtual void TulostaLoppuosa() {}

  void TulostaTarjotinRunko();

  TTarjotin* Tarjotin() const { return FTarjotin; }
  void SetTarjotin(TTarjotin* Value) { FTarjotin = Value; }
  TOppilas* Oppilas() const { return FOppilas; }
  void SetOppilas(TOppilas* Value) { FOppilas = Value; }
  bool TulostaOppilaskohtainen() const { return FTulostaOppilaskohtainen; }
  bool TulostaRyhmaKoot() const { return FTulostaRyhmaKoot; }
  void SetTulostaRyhmaKoot(bool Value) { FTulostaRyhmaKoot = Value; }
  bool TulostaHuone() const { return FTulostaHne; }
  void SetTulostaHuone(bool Value) { FTulostaHne = Value; }
  bool TulostaOpettaja() const { return FTulostaOpe; }
  void SetTulostaOpettaja(bool Value) { FTulostaOpe = Value; }
  bool TulostaNimi() const { return FTulostaNimi; }
  void SetTulostaNimi(bool Value) { FTulostaNimi = Value; }
  bool TulostaTuntimaarat() const { return FTulostaTuntimaarat; }
  void SetTulostaTuntimaarat(bool Value) { FTulostaTuntimaarat = Value; }
  bool TulostaIlmoittautumisAjat() const { return FTulostaIlmAjat; }
  void SetTulostaIlmoittautumisAjat(bool Value) { FTulostaIlmAjat = Value; }
  bool TulostaTuntikaavio() const { return FTulostaKaavio; }
  void SetTulostaTuntikaavio(bool Value) { FTulostaKaavio = Value; }
  int TulostaPalkkejaPerRivi() const { return FTulostaPalkkejaPerRivi; }
  void SetTulostaPalkkejaPerRivi(int Value) { FTulostaPalkkejaPerRivi = Value; }
  int MaxPalkkiPaloja() const { return FMaxPalkkiPaloja; }
  int MinPalkkiPaloja() const { return FMinPalkkiPaloja; }

  // Builds one page of the current tray or student into the print table
  // (grids, header, body); used by the page loop and by tests.
  void RakennaSivu();

 protected:
  void TulostaPalkkiRivi(TPalkki* Palkki, int& Rivi, int SoluLeveys);

  TTarjotin* FTarjotin = nullptr;
  TOppilas* FOppilas = nullptr;
  bool FTulostaOppilaskohtainen = false;
  bool FTulostaRyhmaKoot = false;
  bool FTulostaHne = false;
  bool FTulostaOpe = false;
  bool FTulostaNimi = false;
  bool FTulostaTuntimaarat = false;
  bool FTulostaIlmAjat = false;
  bool FTulostaKaavio = false;
  int FTulostaPalkkejaPerRivi = 0;
  int FMaxPalkkiPaloja = 0;
  int FMinPalkkiPaloja = 0;
};

class TVakriTarjotinTuloste : public TVakriCustomTarjotinTuloste {
 public:
  TVakriTarjotinTuloste();

  int HeaderHeight() override;
  void TaytaTulostettavat() override;
  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void TulostaSivunOtsikko() override;
  TColor PalkinTaustaVari(TPalkki* Palkki) override;
  std::unique_ptr<TSafeTList> HaePalkit() override;
  void TulostaLoppuosa() override;

  // Bars coloured by their course type or placement type (the placement
  // type wins when both are chosen).
  const TTulostusVarit& TulostusVarit() const { return FTulostusVarit; }
  void SetTulostusVarit(const TTulostusVarit& Value) { FTulostusVarit = Value; }

 private:
  TTulostusVarit FTulostusVarit{EiVareja};
};

class TVakriOppTarjotinTuloste : public TVakriCustomTarjotinTuloste {
 public:
  TVakriOppTarjotinTuloste();

  void TaytaTulostettavat() override;
  void KeraaTulostettavat() override;
  void LueValintaLomake() override;
  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void TulostaSivunOtsikko() override;
  TColor PalkinTaustaVari(TPalkki* Palkki) override;
  TColor PalkinTekstiVari(TPalkki* Palkki) override;
  std::unique_ptr<TSafeTList> HaePalkit() override;

  uint8_t TulostettavatPalkit() const { return FTulostettavatPalkit; }
  void SetTulostettavatPalkit(uint8_t Value) { FTulostettavatPalkit = Value; }
  // The student's trays of the chosen periods; a new list.
  std::unique_ptr<TSafeTList> OppilaanTarjottimet();

 private:
  bool OppilaanPalkki(TPalkki* Palkki);
  uint8_t FTulostettavatPalkit = 0;
};
