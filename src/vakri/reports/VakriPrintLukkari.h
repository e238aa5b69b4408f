// The base of the reports that print a timetable as a picture: days as
// areas of the page, time running downwards, each placed lesson a cell at
// its time. It collects the page's placements, sets overlapping lessons
// side by side, joins equal cells of neighbouring objects, fills empty
// time, draws the lesson-time column and day headers, and gathers the
// placements' additional information into a footer.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/reports/VakriPrintTunti.h"

class TTulLukkariPaiva;
class TTulSijOlio;
class TPalkkiKetju;
class TPalkki;
class TSijOrganizer;
class TToistenKoulujenResurssitCache;

enum TTulostaKello { kloAll, kloAlk, kloLop, kloSij, KloEi };

struct TLisatietoViite {
  int32_t Paiva = 0;
  QString Klo;
  QString PalkkiNimi;
  QString Lisatieto;
  QString Lisatieto2;
};

class TVakriCustomLukkariTuloste : public TVakriCustomTuloste {
 public:
  TVakriCustomLukkariTuloste();
  ~TVakriCustomLukkariTuloste() override;

  // --- the base's operations
  int HeaderHeight() override;
  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void AlustaValintaLomake() override;
  void LueValintaLomake() override;
  void TulostaSivunOtsikko() override;
  void Tulosta() override;

  // --- this class's operations
  virtual bool PalkkiKuuluuOlioon(TVakriBaseClass* Olio, TPalkki* Palkki);
  virtual bool JarjestaKetju(TVakriBaseClass* Olio, TPalkkiKetju* Ketju);
  virtual void KetjunTekstit(TPalkkiKetju* Ketju, QString& Teksti, QString& KorvaavaTeksti);
  virtual void AlustaTuntiTulostaja();
  virtual void TulostaPaivanOtsikko(TTulLukkariPaiva* Paiva);
  virtual void TulostaSivunYhteenveto() {}

  // Builds and outputs the page of the objects handed out; true when the
  // page had placements.
  bool TulostaLukkariSivu();
  // The page's placements, in the school's placement order.
  void HaeSijoitukset(TSafeTList* Tulos);
  void LadoSijoitukset(TSafeTList* Sijoitukset);
  int MinuutitY(int Minuutit) const;

  // --- properties
  int Paivia() const { return FPaivia; }
  void SetPaivia(int Value) { FPaivia = Value; }
  int PaiviaVierekkain() const { return FPaiviaVierekkain; }
  void SetPaiviaVierekkain(int Value) { FPaiviaVierekkain = Value; }
  int PaiviaAlekkain() const { return FPaiviaAlekkain; }
  void SetPaiviaAlekkain(int Value) { FPaiviaAlekkain = Value; }
  const QString& PaivaPositiot() const { return FPaivaPositiot; }
  void SetPaivaPositiot(const QString& Value) { FPaivaPositiot = Value; }
  int PaivaMargin() const { return FPaivaMargin; }
  void SetPaivaMargin(int Value) { FPaivaMargin = Value; }
  int PaivaOtsikkoKorkeus() const { return FPaivaOtsKork; }
  void SetPaivaOtsikkoKorkeus(int Value) { FPaivaOtsKork = Value; }
  int TuntiOtsikkoLeveys() const { return FTuntiOtsLev; }
  void SetTuntiOtsikkoLeveys(int Value) { FTuntiOtsLev = Value; }
  bool TulostaMuutKoulut() const { return FTulostaMuutKoulut; }
  void SetTulostaMuutKoulut(bool Value) { FTulostaMuutKoulut = Value; }
  bool TulostaKokoPaiva() const { return FTulostaKokoPaiva; }
  void SetTulostaKokoPaiva(bool Value) { FTulostaKokoPaiva = Value; }
  bool TulostaLisatiedot() const { return FTulostaLisatiedot; }
  void SetTulostaLisatiedot(bool Value) { FTulostaLisatiedot = Value; }
  bool TulostaOpettajat() const { return FTulostaOpe; }
  void SetTulostaOpettajat(bool Value) { FTulostaOpe = Value; }
  bool TulostaHuoneet() const { return FTulostaHne; }
  void SetTulostaHuoneet(bool Value) { FTulostaHne = Value; }
  bool TuostaHenkilokunta() const { return FTulostaHlo; }
  void SetTuostaHenkilokunta(bool Value) { FTulostaHlo = Value; }
  bool TulostaMuutResurssit() const { return FTulostaMuu; }
  void SetTulostaMuutResurssit(bool Value) { FTulostaMuu = Value; }
  bool TulostaLuokat() const { return FTulostaLk; }
  void SetTulostaLuokat(bool Value) { FTulostaLk = Value; }
  bool TulostaOpeNimet() const { return FTulostaOpeNimet; }
  void SetTulostaOpeNimet(bool Value) { FTulostaOpeNimet = Value; }
  bool TulostaOppilasmaarat() const { return FTulostaOppLkm; }
  void SetTulostaOppilasmaarat(bool Value) { FTulostaOppLkm = Value; }
  bool TulostaOppilaidenNimet() const { return FTulostaOppNimet; }
  void SetTulostaOppilaidenNimet(bool Value) { FTulostaOppNimet = Value; }
  bool TulostaJohtonumerot() const { return FTulostaJohtonumero; }
  void SetTulostaJohtonumerot(bool Value) { FTulostaJohtonumero = Value; }
  bool TulostaVaihtoehtoisetAjat() const { return FTulostaVaihtoehtoisetAjat; }
  void SetTulostaVaihtoehtoisetAjat(bool Value) { FTulostaVaihtoehtoisetAjat = Value; }
  bool TulostaJaksoTaiKouluNimi() const { return FTulostaJaksoTaiKouluNimi; }
  void SetTulostaJaksoTaiKouluNimi(bool Value) { FTulostaJaksoTaiKouluNimi = Value; }
  TTulostaKello TulostaKellonajat() const { return FTulostaKellonajat; }
  void SetTulostaKellonajat(TTulostaKello Value) { FTulostaKellonajat = Value; }
  VakriPrintTunti::TTulostusMode TulostusMode() const { return FTulostusMode; }
  void SetTulostusMode(VakriPrintTunti::TTulostusMode Value) { FTulostusMode = Value; }
  bool TulostusModeForce() const { return FTulostusModeForce; }
  void SetTulostusModeForce(bool Value) { FTulostusModeForce = Value; }
  bool TulostaKoontiTuloste() const { return FKoontiTuloste; }
  void SetTulostaKoontiTuloste(bool Value) { FKoontiTuloste = Value; }
  const TTulostusVarit& TulostusVarit() const { return FTulostusVarit; }
  void SetTulostusVarit(const TTulostusVarit& Value) { FTulostusVarit = Value; }
  TMurtoLuku VvtHuomioiSumma() const { return FVvtHuomioiSumma; }
  int PaivaAlkaa() const { return FPaivaAlkaa; }
  int PaivaLoppuu() const { return FPaivaLoppuu; }
  void SetPaivanAika(int Alkaa, int Loppuu) {
    FPaivaAlkaa = Alkaa;
    FPaivaLoppuu = Loppuu;
  }
  int PaivaLeveys() const { return FPaivaLeveys; }
  int PaivaKorkeus() const { return FPaivaKorkeus; }
  TCustomVakriTuntiTulostaja* TuntiTulostaja() const { return FTuntiTulostaja.get(); }
  // The day areas of the page being built.
  const std::vector<std::unique_ptr<TTulLukkariPaiva>>& LukkariPaivat() const { return FLukkariPaivat; }
  const std::vector<TLisatietoViite>& Lisatiedot() const { return FLisatiedot; }
  // Weekday column index first, then time, caption and texts.
  static int VertaaLisatietoja(const TLisatietoViite& A, const TLisatietoViite& B);
  // Adds a footnote unless an equal one is there; keeps the order.
  void LisaaLisatieto(const TLisatietoViite& Viite);

  // Called with each finished page before it is output (tests look at it).
  std::function<void(TVakriCustomLukkariTuloste*)> OnSivuValmis;

 protected:
  void KeraaLisatiedot(TPalkkiKetju* Ketju);
  void LuoLisatietoAlatunniste();
  void SijoitaPala(TObject* Pala, int32_t X1, int32_t X2);
  TTulSijOlio* EtsiYhdistettava(int Y1, int Y2, TPalkki* OrigPalkki);
  void TulostaPaivanSijoitukset(TTulLukkariPaiva* Paiva);
  void TulostaTyhjat(int A, int C);
  void TulostaTuntiOtsikot(TTulLukkariPaiva* Paiva);
  // The weekday's full name and its only date in the period, or its
  // two-letter abbreviation on thumbnails.
  QString PaivanOtsikko(int Viikonpaiva, bool Pitka) const;
  bool TeeKetjut(TVakriBaseClass* Olio, TPalkki* Sijoitus, int PaivaNro, int Viikonpaiva, int& Aikaisin,
                 int& Myohaisin);
  TTulostusGrid* ApuGrid() const { return FApuGrid; }
  TTulostusGrid* PaaGrid() const { return FPaaGrid; }

  std::vector<std::unique_ptr<TTulLukkariPaiva>> FLukkariPaivat;
  std::vector<std::vector<TTulSijOlio*>> FOlioSijOliot;
  std::vector<std::unique_ptr<TTulSijOlio>> FKaikkiSijOliot;
  TTulostusGrid* FApuGrid = nullptr;
  TTulostusGrid* FPaaGrid = nullptr;
  int FPaivaAlkaa = 540;
  int FPaivaLoppuu = 960;
  int FPaivaLeveys = 0;
  int FPaivaKorkeus = 0;
  int FNykSijOlioListaIdx = 0;
  int FNykViikonpaiva = 0;
  std::unique_ptr<TCustomVakriTuntiTulostaja> FTuntiTulostaja;
  int FPaivia = 7;
  int FPaiviaVierekkain = 7;
  int FPaiviaAlekkain = 2;
  QString FPaivaPositiot = QStringLiteral("11,12,13,14,15,16,17,");
  int FPaivaMargin = 0;
  int FPaivaOtsKork = 430;
  int FTuntiOtsLev = 800;
  TMurtoLuku FVvtHuomioiSumma = MurtoZero();
  std::vector<TLisatietoViite> FLisatiedot;
  std::vector<TPalkkiKetju*> FPalkkiTaiKetju;
  bool FTulostaMuutKoulut = false;
  bool FTulostaKokoPaiva = true;
  bool FTulostaLisatiedot = false;
  bool FTulostaOpe = true;
  bool FTulostaHne = true;
  bool FTulostaHlo = false;
  bool FTulostaMuu = false;
  bool FTulostaLk = true;
  bool FTulostaOpeNimet = false;
  bool FTulostaOppLkm = false;
  bool FTulostaOppNimet = false;
  bool FTulostaJohtonumero = false;
  bool FTulostaVaihtoehtoisetAjat = true;
  bool FTulostaJaksoTaiKouluNimi = false;
  TTulostaKello FTulostaKellonajat = kloAlk;
  VakriPrintTunti::TTulostusMode FTulostusMode = VakriPrintTunti::TulNormal;
  bool FTulostusModeForce = false;
  bool FKoontiTuloste = false;
  TTulostusVarit FTulostusVarit{EiVareja};
  bool FAlatunnisteTehty = false;
  QString FEkaKouluNimi;
  bool FKouluNimiTallessa = false;
  // The bar of the pass whose chains were made last, and its kept chains.
  TPalkki* FMuistiPalkki = nullptr;
  std::vector<TPalkkiKetju*> FMuistiKetjut;
  // The empty stretches of the column being drawn.
  std::vector<TCustomVakriTuntiTulostaja::TTyhjaVali> FTyhjat;
  // Other schools' counterparts of the object of the current pass.
  std::unique_ptr<TToistenKoulujenResurssitCache> FMuidenKoulujenResurssit;
};
