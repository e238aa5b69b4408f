// The info panels of the grouping, tray, placement and base-data windows:
// the hour frame and week hours of classes, course-tray conflicts and the
// lesson chart, the selected chain's groups, a student's studies, the
// placement summary and the other-work preview.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/Controls.h"
#include "vakri/views/VakriInfo.h"
#include "vakri/model/VakriViite.h"

class TVakriHaku;
class TTuntikaavioHaku;

// ===========================================================================
// Hour frame and week hours
// ===========================================================================

class TOpetusTunnitPanel : public TCustomInfoPanel {
 public:
  TOpetusTunnitPanel();
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  TSafeTList* Haetut() const { return FHaetut; }
  void SetHaetut(TSafeTList* Value) { FHaetut = Value; }
  bool LkAsteittain() const { return FLkAsteittan; }
  void SetLkAsteittain(bool Value);

 private:
  TVakriViite<TJakso> FJakso;
  TSafeTList* FHaetut = nullptr;
  bool FLkAsteittan = false;
};

class TViikkoTunnitPanel : public TCustomInfoPanel {
 public:
  TViikkoTunnitPanel();
  ~TViikkoTunnitPanel() override;
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  TSafeTList* Haetut() const { return FHaetut; }
  void SetHaetut(TSafeTList* Value) { FHaetut = Value; }
  TSafeTList* Ketjut() const { return FKetjut; }
  bool MyosSijoitukset() const { return FMyosSijoitukset; }
  void SetMyosSijoitukset(bool Value) { FMyosSijoitukset = Value; }
  TVakriHaku* JaksoSijoituksetHaku() const { return FJaksoSijoituksetHaku; }

 private:
  void VapautaHaku();

  TVakriViite<TJakso> FJakso;
  TSafeTList* FHaetut = nullptr;
  TSafeTList* FKetjut = nullptr;
  bool FMyosSijoitukset = false;
  TVakriHaku* FJaksoSijoituksetHaku = nullptr;
};

// ===========================================================================
// The lesson-chart control as the chart panel uses it
// ===========================================================================

// The least lesson chart: it keeps what the panel sets and runs the chart
// query that the text copy reads; it draws nothing. The timetabling
// services make the placement side's drawn chart instead.
class TTuntikaavioKaavio : public TCustomControl {
 public:
  explicit TTuntikaavioKaavio(TComponent* AOwner = nullptr);
  ~TTuntikaavioKaavio() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  virtual void SetKoulu(TVakriKoulu* Value);
  TSijGrid* Grid() const { return FGrid; }
  virtual void SetGrid(TSijGrid* Value) { FGrid = Value; }
  TJakso* Jakso() const { return FJakso; }
  virtual void SetJakso(TJakso* Value) { FJakso = Value; }
  bool NaytaMahdollisuudet = false;
  bool NaytaTayttoaste = false;
  bool NaytaVainOma = false;
  bool NaytaTuntikaavio() const { return FNaytaTuntikaavio; }
  virtual void SetNaytaTuntikaavio(bool Value) { FNaytaTuntikaavio = Value; }
  uint32_t TuntikaavioTarjotinIdx() const { return FTarjotinIdx; }
  virtual void SetTuntikaavioTarjotinIdx(uint32_t Value) { FTarjotinIdx = Value; }
  uint32_t TuntikaavioSelectedIdx() const { return FSelectedIdx; }
  virtual void SetTuntikaavioSelectedIdx(uint32_t Value);
  // Starts (or frees) the chart query of the period and tray.
  virtual void UpdateTuntikaavio();
  // The chart's text for a grid lesson and weekday.
  virtual QString TuntikaavioTunnitString(const TSijGridTunti* Tunti, int32_t Paiva);
  TTuntikaavioHaku* Haku() const { return FHaku; }

 protected:
  void VapautaHaku();

  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TSijGrid> FGrid;
  TVakriViite<TJakso> FJakso;
  bool FNaytaTuntikaavio = false;
  uint32_t FTarjotinIdx = 0;
  uint32_t FSelectedIdx = 0;
  TTuntikaavioHaku* FHaku = nullptr;
};

// The placement grid's lesson chart of the timetabling services, else the
// least one.
TTuntikaavioKaavio* LuoTuntikaavio();

// ===========================================================================
// Course-tray conflicts and the lesson chart
// ===========================================================================

class TTarjotinInfoPanel : public TCustomInfoPanel {
 public:
  TTarjotinInfoPanel();
  ~TTarjotinInfoPanel() override;
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  TSafeStringList* Virheet() const { return FVirheet.get(); }
  // Copies and sorts the lines; nil empties.
  void SetVirheet(const TSafeStringList* Value);
  bool EnabledOptimointi() const { return FEnabledOptimointi; }
  void SetEnabledOptimointi(bool Value) { FEnabledOptimointi = Value; }
  bool VainOmaJakso() const { return FVainOmaJakso; }
  void SetVainOmaJakso(bool Value) { FVainOmaJakso = Value; }
  bool VainOmaTarjotin() const { return FVainOmaTarjotin; }
  void SetVainOmaTarjotin(bool Value) { FVainOmaTarjotin = Value; }
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  TTarjotin* Tarjotin() const { return FTarjotin; }
  void SetTarjotin(TTarjotin* Value) { FTarjotin = Value; }

 private:
  std::unique_ptr<TSafeStringList> FVirheet;
  bool FEnabledOptimointi = false;
  bool FVainOmaJakso = false;
  bool FVainOmaTarjotin = false;
  TVakriViite<TJakso> FJakso;
  TVakriViite<TTarjotin> FTarjotin;
};

class TTuntikaavioInfoPanel : public TCustomInfoPanel {
 public:
  TTuntikaavioInfoPanel();
  ~TTuntikaavioInfoPanel() override;
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;
  // The chart, placed in the area while painting, stays the panel's own.
  void IrrotaAlueesta() override;

  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  TTarjotin* Tarjotin() const { return FTarjotin; }
  void SetTarjotin(TTarjotin* Value) { FTarjotin = Value; }
  TPalkki* Palkki() const { return FPalkki; }
  void SetPalkki(TPalkki* Value);
  TTuntikaavioKaavio* Kaavio() const { return FKaavio.get(); }

  void PiirraKaavio(TObject* Sender);
  void KopioiKaavio(TObject* Sender);
  // The chart's text as KopioiKaavio puts it on the clipboard.
  QString KaavioTekstina() const;
  // The chart's bounds in the area for a canvas of that size.
  TRect KaavionAlue(int Leveys, int Korkeus) const;

 private:
  std::unique_ptr<TTuntikaavioKaavio> FKaavio;
  TVakriViite<TJakso> FJakso;
  TVakriViite<TTarjotin> FTarjotin;
  TVakriViite<TPalkki> FPalkki;
  bool FPalkkiAsetettu = false;
};

// ===========================================================================
// The selected chain's groups and the selected student
// ===========================================================================

class TPalkkiKetju;

class TRyhInfoPanel : public TCustomInfoPanel {
 public:
  TRyhInfoPanel();
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  TPalkkiKetju* Ketju() const { return FKetju; }
  void SetKetju(TPalkkiKetju* Value) { FKetju = Value; }
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  TLaskentaTila Moodi() const { return FMoodi; }
  void SetMoodi(TLaskentaTila Value) { FMoodi = Value; }

 private:
  TPalkkiKetju* FKetju = nullptr;
  TVakriViite<TJakso> FJakso;
  TLaskentaTila FMoodi = TLaskentaTila::Sijoittamatta;
};

class TTarjotinRyhInfoPanel : public TCustomInfoPanel {
 public:
  TTarjotinRyhInfoPanel();
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  TPalkki* OrigPalkki() const { return FOrigPalkki; }
  void SetOrigPalkki(TPalkki* Value) { FOrigPalkki = Value; }
  TSafeTList* MuutPalkit() const { return FMuutPalkit; }
  void SetMuutPalkit(TSafeTList* Value) { FMuutPalkit = Value; }

 private:
  TVakriViite<TPalkki> FOrigPalkki;
  TSafeTList* FMuutPalkit = nullptr;
};

class TOppInfoPanel : public TCustomInfoPanel {
 public:
  TOppInfoPanel();
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  // Looked up by its object index at every filling.
  TOppilas* Oppilas() const;
  void SetOppilas(TOppilas* Value);
  TPalkkiKetju* Ketju() const { return FKetju; }
  void SetKetju(TPalkkiKetju* Value) { FKetju = Value; }

 private:
  uint32_t FOppilasIdx = 0;
  TPalkkiKetju* FKetju = nullptr;
};

// ===========================================================================
// Placement summary and the other-work preview
// ===========================================================================

class TSijoitteluInfoPanel : public TCustomInfoPanel {
 public:
  TSijoitteluInfoPanel();
  ~TSijoitteluInfoPanel() override;
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  TVakriBaseClass* Kohde() const { return FKohde; }
  void SetKohde(TVakriBaseClass* Value) { FKohde = Value; }
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  TSafeTList* Sijoitukset() const { return FSijoitukset.get(); }
  // Copies the chains (not owned); nil empties. What was read of earlier
  // chains goes with them.
  void SetSijoitukset(const TSafeTList* Value);
  // Lets go of the chains, which their grid frees when it rebuilds, and
  // keeps what was read of them: later fills and copies show the same sums.
  void IrrotaSijoitukset();

 private:
  // What one chain adds to the sums.
  struct TSijoitusLuku {
    TMurtoLuku Kesto = MurtoZero();
    int Minuutit = 0;
    bool Opetus = false, MuuTyo = false, Varaus = false, ToinenKoulu = false, Lasketaan = false;
  };
  void LueSijoitukset();

  TVakriViite<TVakriBaseClass> FKohde;
  TVakriViite<TJakso> FJakso;
  std::unique_ptr<TSafeTList> FSijoitukset;
  std::vector<TSijoitusLuku> FLuvut;
};

// The group and the teacher of one chosen object.
using TGetRyhmaAndOpeEvent = std::function<TVakriBaseClass*(TObject* Olio, TRyhma*& Ryh, TOpettaja*& Ope)>;

class TMuuTyoCreateInfoPanel : public TCustomInfoPanel {
 public:
  TMuuTyoCreateInfoPanel();
  ~TMuuTyoCreateInfoPanel() override;
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  TSafeTList* ValitutOliot() const { return FValitutOliot.get(); }
  void SetValitutOliot(const TSafeTList* Value);
  TSafeTList* ValitutOppilaat() const { return FValitutOppilaat.get(); }
  void SetValitutOppilaat(const TSafeTList* Value);
  uint8_t OppilaatMoodi() const { return FOppilaatMoodi; }
  void SetOppilaatMoodi(uint8_t Value) { FOppilaatMoodi = Value; }
  TMurtoLuku Kesto() const { return FKesto; }
  void SetKesto(TMurtoLuku Value) { FKesto = Value; }
  const QString& Nimi() const { return FNimi; }
  // An empty name becomes one blank.
  void SetNimi(const QString& Value) { FNimi = Value.isEmpty() ? QStringLiteral(" ") : Value; }
  TKurssiTyyppi* KurssiTyyppi() const { return FKurssiTyyppi; }
  void SetKurssiTyyppi(TKurssiTyyppi* Value) { FKurssiTyyppi = Value; }
  TOpettaja* DefaultOpettaja() const { return FDefaultOpettaja; }
  void SetDefaultOpettaja(TOpettaja* Value) { FDefaultOpettaja = Value; }
  TRyhma* Ryhma() const { return FRyhma; }
  void SetRyhma(TRyhma* Value) { FRyhma = Value; }
  TKurssi* Kurssi() const { return FKurssi; }
  void SetKurssi(TKurssi* Value) { FKurssi = Value; }
  const QString& Tyomaara() const { return FTyomaara; }
  int TyomaaraYhteensa() const { return FTyomaaraYhteensa; }
  // The scratch objects the workloads are computed with (never the school's).
  TPalkki* PalkkiTemp() const { return FPalkkiTemp.get(); }
  TRyhma* MuuTyoTemp() const { return FMuuTyoTemp.get(); }

  TGetRyhmaAndOpeEvent OnGetRyhmaAndOpettaja;

 private:
  // One row for the teacher and group; the row's workload text, empty when
  // no row was made. W grows by the row's workload.
  QString TeeRivi(TOpettaja* t, TRyhma* g, int& r, double& W);

  std::unique_ptr<TRyhma> FMuuTyoTemp;
  std::unique_ptr<TPalkki> FPalkkiTemp;
  std::unique_ptr<TSafeTList> FValitutOliot;
  std::unique_ptr<TSafeTList> FValitutOppilaat;
  uint8_t FOppilaatMoodi = 1;
  TMurtoLuku FKesto = MurtoZero();
  QString FNimi = QStringLiteral(" ");
  TVakriViite<TKurssiTyyppi> FKurssiTyyppi;
  TVakriViite<TOpettaja> FDefaultOpettaja;
  TVakriViite<TRyhma> FRyhma;
  TVakriViite<TKurssi> FKurssi;
  QString FTyomaara;
  int FTyomaaraYhteensa = 0;
};

// ===========================================================================
// A bar chain's groups and one group
// ===========================================================================

// The bars of one chain side by side: name, resources, types and students.
class TPalkkiInfoPanel : public TCustomInfoPanel {
 public:
  TPalkkiInfoPanel();
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  TRyhma* ActiveRyhma() const { return FActiveRyhma; }
  void SetActiveRyhma(TRyhma* Value) { FActiveRyhma = Value; }
  TPalkki* Palkki() const { return FPalkki; }
  void SetPalkki(TPalkki* Value) { FPalkki = Value; }
  bool VainOma() const { return FVainOma; }
  void SetVainOma(bool Value) { FVainOma = Value; }
  bool Varattu() const { return FVarattu; }
  void SetVarattu(bool Value) { FVarattu = Value; }

 private:
  TVakriViite<TRyhma> FActiveRyhma;
  TVakriViite<TPalkki> FPalkki;
  bool FVainOma = false;
  bool FVarattu = false;
};

// One group's name, course code and type, teachers, classes, size and duration.
class TRyhmaInfoPanel : public TCustomInfoPanel {
 public:
  TRyhmaInfoPanel();
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  TRyhma* Ryhma() const { return FRyhma; }
  void SetRyhma(TRyhma* Value) { FRyhma = Value; }

 private:
  TVakriViite<TRyhma> FRyhma;
};

// The row labels shared by the bar panel and the lesson editor's panel.
void PalkkiInfoOtsikot(TCustomInfoPanel& Panel, bool Varattu);
