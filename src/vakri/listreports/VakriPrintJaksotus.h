// The period-distribution report: a row per lesson chain of an object and a
// column per period, in the duration kind the user chose, with row totals,
// information columns, subtotals, per-period averages and the chains of the
// other schools that share the person or room.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "vakri/reports/VakriPrintTaulukko.h"

class TPalkkiKetju;
class TPalkkienLuokatMuisti;
class TCustomSummaLaskija;
class TKetjuTulostusRivi;
class TTulostusCell;

// The duration kind in which a chain's amount is printed.
enum class TTulostaKesto { None, Vvt, Ov, OpTuokio, OpTunnit, TyoTunnit, OpPaivat, Default };

class TVakriCustomJaksotusTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  TVakriCustomJaksotusTuloste();
  ~TVakriCustomJaksotusTuloste() override;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  int VertaaKetjuja(TPalkkiKetju* A, TPalkkiKetju* B) override;
  void LueValintaLomake() override;
  void AlustaValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;
  void TulostaAlatunniste() override;

  // The objects whose chains the page shows (the caller owns the list).
  virtual std::unique_ptr<TSafeTList> TulostettavatOliot();
  // The same, as the period-distribution report names it.
  std::unique_ptr<TSafeTList> JaksotettavatOliot() { return TulostettavatOliot(); }
  // The chains of the objects of JaksotettavatOliot, sorted; the caller
  // owns the list and its chains.
  std::unique_ptr<TSafeTList> KeraaJaksotusKetjut();
  // The chains of Olio's bars of the report's periods (JaksojenPalkit) in
  // its own school added to Ketjut (in display order unless Jarjesta is
  // off). Ehdokkaat, when given, are the only bars looked at: they come from
  // JaksojenPalkit of the school, and with EhdokkaatKuuluvat they are known
  // to be Olio's.
  void LisaaOlionKetjut(TVakriBaseClass* Olio, TSafeTList& Ketjut, bool ToisenKoulun,
                        const std::vector<TPalkki*>* Ehdokkaat = nullptr, bool Jarjesta = true,
                        bool EhdokkaatKuuluvat = false);
  // The same person's or room's chains in the other shared schools of the
  // report's dates, marked as other-school chains (sorted add; with
  // Kouluittain each school's chains follow the previous school's, in that
  // school's own order). Without JaksojenPaivilta the schools are found
  // whatever the dates they share the resource on.
  void LisaaToistenKoulujenKetjut(TVakriBaseClass* Olio, TSafeTList& Ketjut, bool Kouluittain = false,
                                  bool JaksojenPaivilta = true);
  // Every day of the report's periods, sorted, each once.
  TPvmArray JaksojenPaivat() const;
  // The bars of the targets (an object, a list of them, or nil for every
  // bar) in the report's periods: the unplaced ones of the periods (unless
  // only placements are printed) and the placements on the periods' days,
  // each bar once.
  std::vector<TPalkki*> JaksojenPalkit(TVakriKoulu* Koulu, TObject* Kohteet);
  // The value of a chain in a period (nil: the unperiodised entry); with
  // the kind Default and a column it is also added to the sums.
  double KetjunArvo(TPalkkiKetju* Ketju, TJakso* Jakso, TTulostaKesto Kesto, int Sarake = -1);
  QString MuotoileKesto(double Arvo, TTulostaKesto Kesto, bool NaytaNolla) const;
  // The value as a number: hours for the two minute kinds.
  double ArvoLukuna(double Arvo) const;
  double JaksojenPituus() const;
  // The period system's factor of unperiodised lessons, 1 without one.
  double JaksottamatonKerroin() const;
  // The hours per day the dialog's text gives: 8 unless a number above 0.
  static double LueTuntejaPaivassa(const QString& Teksti);

  TTulostaKesto TulostaKestoksi() const { return FTulostaKestoksi; }
  void SetTulostaKestoksi(TTulostaKesto Value) { FTulostaKestoksi = Value; }
  bool HuomioiKoeviikot() const { return FHuomioiKoeviikot; }
  void SetHuomioiKoeviikot(bool Value) { FHuomioiKoeviikot = Value; }
  bool TulostaMuutKoulut() const { return FTulostaMuutKoulut; }
  void SetTulostaMuutKoulut(bool Value) { FTulostaMuutKoulut = Value; }
  bool TulostaJohtonumerot() const { return FTulostaJohtonumerot; }
  void SetTulostaJohtonumerot(bool Value) { FTulostaJohtonumerot = Value; }
  bool TulostaTunnitDesimaalina() const { return FTulostaDesimaalina; }
  void SetTulostaTunnitDesimaalina(bool Value) { FTulostaDesimaalina = Value; }
  // What the body prints and which chains it keeps.
  bool TulostaTALajit() const { return FTulostaTA; }
  void SetTulostaTALajit(bool Value) { FTulostaTA = Value; }
  bool TulostaLaskutunnisteet() const { return FTulostaKP; }
  void SetTulostaLaskutunnisteet(bool Value) { FTulostaKP = Value; }
  bool TulostaKurssiTyypit() const { return FTulostaKT; }
  void SetTulostaKurssiTyypit(bool Value) { FTulostaKT = Value; }
  bool TulostaSijoitusTyypit() const { return FTulostaST; }
  void SetTulostaSijoitusTyypit(bool Value) { FTulostaST = Value; }
  bool TulostaOpintoviikot() const { return FTulostaOv; }
  void SetTulostaOpintoviikot(bool Value) { FTulostaOv = Value; }
  bool TulostaVainHuomioitavat() const { return FTulostaVainHuomioitavat; }
  void SetTulostaVainHuomioitavat(bool Value) { FTulostaVainHuomioitavat = Value; }
  bool TulostaVainSijoitukset() const { return FTulostaVainSijoitukset; }
  void SetTulostaVainSijoitukset(bool Value) { FTulostaVainSijoitukset = Value; }
  bool JarjestaLuokittain() const { return FJarjestaLuokittain; }
  void SetJarjestaLuokittain(bool Value) { FJarjestaLuokittain = Value; }
  bool TulostaOpettajakohtaisetRivit() const { return FOpettajaKohtaisetRivit; }
  void SetTulostaOpettajakohtaisetRivit(bool Value) { FOpettajaKohtaisetRivit = Value; }
  bool TulostaResurssikohtaisetRivit() const { return FResurssiKohtaisetRivit; }
  void SetTulostaResurssikohtaisetRivit(bool Value) { FResurssiKohtaisetRivit = Value; }
  double TuntejaPaivassa() const { return FTuntejaPaivassa; }
  void SetTuntejaPaivassa(double Value) { FTuntejaPaivassa = Value; }
  const std::vector<double>& Summat() const { return FSummat; }
  int SarLkm() const { return FSarLkm; }
  const TSafeTList* Jaksot() const { return &FJaksot; }

  bool FTulostaKP = false, FTulostaKT = false, FTulostaST = false, FTulostaTA = false, FTulostaOv = false;
  bool FYhtVetoTA = false, FYhtVetoKP = false, FYhtVetoKT = false, FYhtVetoST = false, FYhtVetoTM = false;

  // The footer's totals tables; the bodies of the descendants fill them.
  TCustomSummaLaskija* KTSummaLaskija() const { return FKTSummaLaskija.get(); }
  TCustomSummaLaskija* STSummaLaskija() const { return FSTSummaLaskija.get(); }
  TCustomSummaLaskija* KPSummaLaskija() const { return FKPSummaLaskija.get(); }
  TCustomSummaLaskija* TASummaLaskija() const { return FTASummaLaskija.get(); }
  // Minutes of all and of placed lessons summed by KetjunArvo.
  double TunnitYht() const { return FTunnitYht; }
  double TunnitSij() const { return FTunnitSij; }
  bool FTulostaVainHuomioitavat = false;
  bool FTulostaVainSijoitukset = false;
  bool FOpettajaKohtaisetRivit = false;
  bool FResurssiKohtaisetRivit = false;
  bool FTulostaMyosHuojennukset = false;
  bool FJarjestaLuokittain = false;

 protected:
  bool KetjuKelpaa(TPalkkiKetju* Ketju) const;
  // Hands every checked object out at once: the page's objects are kept
  // aside, the page names the first, and the print list is used up.
  bool KaikkiSamalleSivulle();
  // A new list of the objects kept aside for the page.
  std::unique_ptr<TSafeTList> SivunOliot() const;

  TVakriBaseClass* FTulOlio = nullptr;
  TSafeTList FJaksot;
  int FSarLkm = 0;
  TTulostaKesto FTulostaKestoksi = TTulostaKesto::OpTunnit;
  bool FTulostaMuutKoulut = false;
  bool FTulostaJohtonumerot = false;
  bool FSortByJohtonumero = false;
  bool FHuomioiKoeviikot = false;
  bool FTulostaDesimaalina = false;
  double FTuntejaPaivassa = 8;
  std::vector<double> FSummat;
  bool FTulKT = false, FTulST = false, FTulKP = false, FTulJN = false, FTulPvm = false;
  double FTunnitYht = 0, FTunnitSij = 0;
  std::unique_ptr<TCustomSummaLaskija> FKTSummaLaskija, FSTSummaLaskija, FKPSummaLaskija, FTASummaLaskija;
  // Given to the chains LisaaOlionKetjut makes while a page is built; nil
  // outside that.
  TPalkkienLuokatMuisti* FLuokkaMuisti = nullptr;
};

class TVakriJaksotusTuloste : public TVakriCustomJaksotusTuloste {
 public:
  TVakriJaksotusTuloste();
  ~TVakriJaksotusTuloste() override;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  bool SeuraavaSivu() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;
  std::unique_ptr<TSafeTList> TulostettavatOliot() override;

  bool TulostaLuokat() const { return FTulostaLk; }
  void SetTulostaLuokat(bool Value) { FTulostaLk = Value; }
  bool TulostaOpettajat() const { return FTulostaOpe; }
  void SetTulostaOpettajat(bool Value) { FTulostaOpe = Value; }
  bool TulostaHuoneet() const { return FTulostaHne; }
  void SetTulostaHuoneet(bool Value) { FTulostaHne = Value; }
  bool TulostaRyhmaKoot() const { return FTulostaRyhmaKoot; }
  void SetTulostaRyhmaKoot(bool Value) { FTulostaRyhmaKoot = Value; }
  // Grid column of an information column (index 0..11), -1 when not printed.
  int InfoSarake(int Index) const { return FInfoSar[static_cast<size_t>(Index)]; }

 protected:
  void TulostaSarakeOtsikot();
  void TulostaJaksotusRivi(TPalkkiKetju* K, int& Rivi);
  void TulostaInfoSolu(TTulostusCell* Solu, int Sarake, TKetjuTulostusRivi* RiviOlio);
  void TulostaSummaRivit(int& Rivi, bool Yhteensa);
  void VaraaInfoSarake(int Index);

 private:
  void TulostaOmatKetjut(const TSafeTList& Ketjut, int& Rivi, bool& MuutTehtavat);
  int InfoLaji(int Sarake) const;

  bool FTulostaLk = false;
  bool FTulostaOpe = false;
  bool FTulostaHne = false;
  bool FTulostaRyhmaKoot = false;
  std::vector<double> FValiSummat;
  double FSummaVvt = 0;
  std::array<int, 12> FInfoSar{};
  bool FOtsikotTulostettu = false;
};

// The period distribution of other kinds of objects, started from the
// base-data window: each offers its one kind of object in the dialog.
class TVakriRyhmienJaksotusTuloste : public TVakriJaksotusTuloste {
 public:
  TVakriRyhmienJaksotusTuloste();
  void TaytaTulostettavat() override;
};

class TVakriMuuTyoJaksotusTuloste : public TVakriRyhmienJaksotusTuloste {
 public:
  TVakriMuuTyoJaksotusTuloste();
};

class TVakriKurssinJaksotusTuloste : public TVakriJaksotusTuloste {
 public:
  TVakriKurssinJaksotusTuloste();
  void TaytaTulostettavat() override;
};

class TVakriProjektinJaksotusTuloste : public TVakriJaksotusTuloste {
 public:
  TVakriProjektinJaksotusTuloste();
  void TaytaTulostettavat() override;
};

class TVakriVarauksenJaksotusTuloste : public TVakriJaksotusTuloste {
 public:
  TVakriVarauksenJaksotusTuloste();
  void TaytaTulostettavat() override;
};
