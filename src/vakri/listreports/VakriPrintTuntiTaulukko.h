// The lesson table and the lesson listing: the week of the objects shown in
// the placement window, one page per period. The table is a grid of a block
// per object and a column per lesson of each printed day; the listing a line
// per placement chain grouped by weekday or by object.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "vakri/reports/VakriPrintTaulukko.h"
#include "vakri/reports/VakriPrintTunti.h"

class TPalkki;
class TPalkkiKetju;
class TToistenKoulujenResurssitCache;

class TVakriTuntiTaulukkoTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  TVakriTuntiTaulukkoTuloste();
  ~TVakriTuntiTaulukkoTuloste() override;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void AlustaValintaLomake() override;
  bool SeuraavaSivu() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;

  // The object's placement chains (a new list; the caller frees the chains),
  // in the table reports' chain order; Yhdista joins identical placements
  // of different periods into one chain.
  std::unique_ptr<TSafeTList> SijoitusKetjut(TVakriBaseClass* Olio, bool Yhdista);
  std::unique_ptr<TSafeTList> SijoittamattomatKetjut(TVakriBaseClass* Olio);

  bool MuutKoulut() const { return FMuutKoulut; }
  void SetMuutKoulut(bool Value) { FMuutKoulut = Value; }
  bool MyosSijoittamattomat() const { return FMyosSijoittamattomat; }
  void SetMyosSijoittamattomat(bool Value) { FMyosSijoittamattomat = Value; }
  bool HuomioiTyhjatRivit() const { return FHuomioiTyhjatRivit; }
  void SetHuomioiTyhjatRivit(bool Value) { FHuomioiTyhjatRivit = Value; }
  bool TulostaLkt() const { return FTulostaLkt; }
  void SetTulostaLkt(bool Value) { FTulostaLkt = Value; }
  bool TulostaRyh() const { return FTulostaRyh; }
  void SetTulostaRyh(bool Value) { FTulostaRyh = Value; }
  bool TulostaOpe() const { return FTulostaOpe; }
  void SetTulostaOpe(bool Value) { FTulostaOpe = Value; }
  bool TulostaHne() const { return FTulostaHne; }
  void SetTulostaHne(bool Value) { FTulostaHne = Value; }
  bool SamatSarakeLeveydet() const { return FSamatSarakeLeveydet; }
  void SetSamatSarakeLeveydet(bool Value) { FSamatSarakeLeveydet = Value; }
  const TTulostusVarit& TulostusVarit() const { return FTulostusVarit; }
  void SetTulostusVarit(const TTulostusVarit& Value) { FTulostusVarit = Value; }
  // The page's objects as the body prints them (tests fill it directly).
  TSafeTList* SivunOliot() const { return ApuTulOliot(); }
  // The text of one lesson in a cell.
  QString PalkinSoluTeksti(TPalkki* Palkki, TVakriBaseClass* JarjKohde) const;
  // The colour source of the colour choice; 0 for none.
  int VariLahde() const;

 protected:
  // The chains' common set-up and the merging walk over found bars;
  // KaikkiPaivat keeps bars of every weekday (the unplaced ones).
  void KeraaKetjut(TVakriBaseClass* Olio, TSafeTList& Palkit, TSafeTList& Tulos, bool Yhdista, bool KaikkiPaivat,
                   bool Johtonumero);
  bool FMuutKoulut = false;
  bool FMyosSijoittamattomat = false;
  bool FNaytaJohtonumero = false;
  bool FHuomioiTyhjatRivit = false;
  bool FTulostaLkt = false;
  bool FTulostaRyh = true;
  bool FTulostaOpe = false;
  bool FTulostaHne = false;
  bool FSamatSarakeLeveydet = false;
  TTulostusVarit FTulostusVarit{EiVareja};

 private:
  struct TRunko;
  int TulostaOlionRivit(TRunko& R, TVakriBaseClass* Olio, int Rivi, int& Lohkoja);
  // The border bits of row Rivi of a block of Riveja rows: left and right
  // always, top on the first row, bottom on the last.
  static uint8_t SolunReunat(int Rivi, int Riveja);
  void KirjoitaSolunRivit(TRunko& R, const QString& Teksti, int& Rivi, int Sarake);
  void MittaaSarakeLeveys(TRunko& R, TTulostusCell* Solu);
  std::unique_ptr<TToistenKoulujenResurssitCache> FToistenCache;
};

class TVakriTuntiListaTuloste : public TVakriTuntiTaulukkoTuloste {
 public:
  TVakriTuntiListaTuloste();

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void LueValintaLomake() override;
  void TulostaRunko() override;

  bool JarjestaResursseittain() const { return FJarjestaResursseittain; }
  void SetJarjestaResursseittain(bool Value) { FJarjestaResursseittain = Value; }
  bool TulostaLisatiedot() const { return FTulostaLisatiedot; }
  void SetTulostaLisatiedot(bool Value) { FTulostaLisatiedot = Value; }
  bool TulostaKesto() const { return FTulostaKesto; }
  void SetTulostaKesto(bool Value) { FTulostaKesto = Value; }
  bool TulostaPvm() const { return FTulostaPvm; }
  void SetTulostaPvm(bool Value) { FTulostaPvm = Value; }

  TPvmArray KetjunPaivat(TPalkkiKetju* Ketju) const;
  QString KetjunPvmTeksti(TPalkkiKetju* Ketju) const;
  int LajinTyyppi(int Laji) const;
  QString LajinNimi(int Laji) const;
  QString KetjunOlioTeksti(int Laji, TPalkkiKetju* Ketju) const;
  int VertaaPaivittain(TPalkkiKetju* A, TPalkkiKetju* B) const;
  int VertaaResursseittain(TPalkkiKetju* A, TPalkkiKetju* B) const;

 private:
  // The two layouts: by weekday, and by object with the weekday a column.
  void TulostaPaivittain(const TSafeTList& Ketjut);
  void TulostaResursseittain(const TSafeTList& Ketjut);
  // Both layouts: the lines of Ketjut in their order.
  void TulostaListaus(const TSafeTList& Ketjut, bool Resursseittain);
  void TulostaLisatietoRivit(TPalkkiKetju* Ketju, int& Rivi, TVirtualColor Vari, int Sarakkeita);

  bool FJarjestaResursseittain = false;
  bool FToisenKetjuLoytyi = false;
  bool FTulostaLisatiedot = true;
  bool FTulostaKesto = false;
  bool FTulostaPvm = false;
};
