// The editor of a school's placement grids on the base-data window's page
// "Tuntien tiedot": a tab per grid drawn in a placement-grid control, and
// below it the pages of the grid's settings, its lesson positions and the
// school's minute-precision table. Every change is one command of the
// timetabling session; the view follows the change feed.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "platform/Controls.h"
#include "vakri/model/VakriViite.h"

class TBitBtn;
class TCaptionControl;
class TGroupBox;
class TMuutokset;
class TPageControl;
class TPanel;
class TQuorCheckBox;
class TQuorEdit;
class TQuorKloEdit;
class TQuorNumEdit;
class TQuorTextMurto;
class TSijCtrl;
class TSijCtrlPanel;
class TSijGrid;
class TSijGridTunti;
class TTabControl;
class TTabSheet;
class TUpdateOlio;
class TVakriKoulu;

class TGrids : public TCustomControl {
 public:
  explicit TGrids(TComponent* AOwner = nullptr);
  ~TGrids() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  // Builds the whole control; once, after Parent and Koulu.
  void Kalusta();
  // Opens the creation dialog when no grid is shown; true when it did.
  bool CreateNewIfEmpty();
  void PaivitaRuutu();
  // The save command of the active page.
  bool TallennaClick();

  // Whether a current grid exists after the tabs are rebuilt.
  bool PaivitaPohjat();
  void NaytaTunti();
  void NaytaAsetukset();
  void NaytaMinuutit();
  // "ok", or the message to show.
  QString TarkistaTunti();
  bool TarkistaMinuutit();
  void TyhjennaTunti(bool EiPiirtoa, bool MyosAsetukset);
  void AsetaTilat(bool Valittu);
  void AsetaPaivaNapit();
  void KenttaMuuttui(TObject* Sender);
  // Asks about the active page's unsaved edits; true when none are left.
  bool KysyTallennus();
  // Tells that there is no grid; true then.
  bool PohjaPuuttuu();

  // The commands.
  void ApuriClick(TObject* Sender);
  void PoistaClick(TObject* Sender);
  void TuntiNewClick(TObject* Sender);
  void TuntiSaveClick(TObject* Sender);
  void TuntiDelClick(TObject* Sender);
  void PaivaClick(TObject* Sender);
  void AsetusSaveClick(TObject* Sender);
  void MinutesSaveClick(TObject* Sender);
  // A press in a grid control: the lesson position under it.
  void TauluMouseDown(TObject* Sender);

  // Change-feed hooks.
  void HandleBeforeChange(TObject* Sender);
  void HandleAfterChange(TObject* Sender);

  // ---- parts the window and the tests reach
  TSijGrid* Grid() const { return FGrid; }
  TSijGridTunti* Tunti() const { return FTunti; }
  TSijCtrl* Taulu() const { return FTaulu; }
  TTabControl* GridTab() const { return FGridTab; }
  TPageControl* TabCtrl() const { return FTabCtrl; }
  TTabSheet *TabGrid() const { return FTabGrid; }
  TTabSheet *TabMinutes() const { return FTabMinutes; }
  TTabSheet *TabYleiset() const { return FTabYleiset; }
  TGroupBox* SetupBox() const { return FSetupBox; }
  int PanelCount() const { return static_cast<int>(FPanelit.size()); }
  TSijCtrlPanel* Panel(int Index) const { return FPanelit.at(static_cast<size_t>(Index)); }
  TBitBtn *Apuri() const { return FApuri; }
  TBitBtn *Poista() const { return FPoista; }
  TBitBtn *TuntiNew() const { return FTuntiNew; }
  TBitBtn *TuntiSave() const { return FTuntiSave; }
  TBitBtn *TuntiDel() const { return FTuntiDel; }
  TBitBtn *LisaaPaiva() const { return FLisaaPaiva; }
  TBitBtn *PoistaPaiva() const { return FPoistaPaiva; }
  TBitBtn *MinutesSave() const { return FMinutesSave; }
  TBitBtn *AsetusSave() const { return FAsetusSave; }
  TQuorKloEdit *EditAlkaa() const { return FEditAlkaa; }
  TQuorKloEdit *EditLoppuu() const { return FEditLoppuu; }
  TQuorTextMurto* EditVVT() const { return FEditVVT; }
  TQuorKloEdit *EditAltAlkaa() const { return FEditAltAlkaa; }
  TQuorKloEdit *EditAltLoppuu() const { return FEditAltLoppuu; }
  TQuorNumEdit *MinutesMin() const { return FMinutesMin; }
  TQuorNumEdit *MinutesPause() const { return FMinutesPause; }
  TQuorNumEdit *MinutesVVT() const { return FMinutesVVT; }
  TQuorEdit* Nimi() const { return FNimi; }
  TQuorCheckBox *MinuteOletus() const { return FMinuteOletus; }
  TQuorCheckBox *Oletus() const { return FOletus; }
  TQuorCheckBox *TuntiNumerot() const { return FTuntiNumerot; }
  TQuorNumEdit* TuntiNrotAlk() const { return FTuntiNrotAlk; }
  // The durations and pauses of the last check, sorted by duration.
  const std::vector<int32_t>& KestoArray() const { return FKestoArray; }
  const std::vector<int32_t>& PauseArray() const { return FPauseArray; }

 protected:
  void Resize() override;

 private:
  void LuoKentat();
  TMuutokset* SivunMuutokset(int Sivu) const;
  bool Muutoksia(int Sivu) const;
  void SiirraSetupBox();
  void GridTabChange();
  void SidoKentta(TCaptionControl* C, TMuutokset* Muutokset, int Kentta);
  int NakyvatPaivat() const;

  TVakriKoulu* FKoulu = nullptr;
  TTabControl* FGridTab = nullptr;
  std::vector<TSijCtrlPanel*> FPanelit;
  TSijCtrl* FTaulu = nullptr;
  TPanel* FAlaPanel = nullptr;
  TGroupBox* FEditBox = nullptr;
  TGroupBox* FPaivaBox = nullptr;
  TGroupBox* FSetupBox = nullptr;
  TGroupBox* FMinutesBox = nullptr;
  TGroupBox* FYleisetBox = nullptr;
  TBitBtn* FApuri = nullptr;
  TBitBtn* FPoista = nullptr;
  TBitBtn* FTuntiNew = nullptr;
  TBitBtn* FTuntiSave = nullptr;
  TBitBtn* FTuntiDel = nullptr;
  TBitBtn* FLisaaPaiva = nullptr;
  TBitBtn* FPoistaPaiva = nullptr;
  TQuorKloEdit* FEditAlkaa = nullptr;
  TQuorKloEdit* FEditLoppuu = nullptr;
  TQuorTextMurto* FEditVVT = nullptr;
  TQuorKloEdit* FEditAltAlkaa = nullptr;
  TQuorKloEdit* FEditAltLoppuu = nullptr;
  TPageControl* FTabCtrl = nullptr;
  TTabSheet* FTabGrid = nullptr;
  TTabSheet* FTabMinutes = nullptr;
  TTabSheet* FTabYleiset = nullptr;
  TPanel *FGridPanel = nullptr, *FMinutesPanel = nullptr, *FYleisetPanel = nullptr;
  TQuorNumEdit* FMinutesMin = nullptr;
  TQuorNumEdit* FMinutesPause = nullptr;
  TQuorNumEdit* FMinutesVVT = nullptr;
  TBitBtn* FMinutesSave = nullptr;
  TQuorEdit* FNimi = nullptr;
  TQuorCheckBox* FMinuteOletus = nullptr;
  TQuorCheckBox* FOletus = nullptr;
  std::vector<int32_t> FKestoArray, FPauseArray;
  std::unique_ptr<TMuutokset> FTuntiMuutokset, FMinuteMuutokset, FAsetusMuutokset;
  TVakriViite<TSijGrid> FGrid;
  uint32_t FGridIdx = 0;
  TVakriViite<TSijGridTunti> FTunti;
  uint32_t FTuntiIdx = 0;
  TUpdateOlio* FUpdate = nullptr;
  TQuorCheckBox* FTuntiNumerot = nullptr;
  TQuorNumEdit* FTuntiNrotAlk = nullptr;
  TBitBtn* FAsetusSave = nullptr;
  bool FUusiTuntiKesken = false;
  bool FKalustettu = false;
};

// Puts the grid editor on the base-data window's page and lets the page
// switch and the save key reach it. Page: the page "Tuntien tiedot".
TGrids* LiitaGridit(TComponent* Ikkuna, TTabSheet* Sivu, TPageControl* Sivut, TVakriKoulu* Koulu);
