// The base-data list-and-edit panels: an entity grid of one kind of object,
// an optional filter strip above it (show and hide patterns on one column,
// the registry-search state) and an optional action strip below it (an
// edit group for the selected object and the new, copy, save and delete
// buttons). The panel never changes the model: every edit goes to the
// timetabling server and comes back through the change feed.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "vakri/grid/RyhCtrlPaneeli.h"
#include "vakri/model/VakriViite.h"

class TBitBtn;
class TButton;
class TCaptionControl;
class TComboBox;
class TCustomRyhCtrl;
class TEdit;
class TGroupBox;
class TInfoCtrl;
class TLabel;
class TMuutokset;
class TOpetusTunnitPanel;
class TOptVvtInfoPanel;
class TPaintBox;
class TPanel;
class TQuorComboBox;
class TQuorEdit;
class TQuorMD5SotuEdit;
class TResTiedotCtrl;
class TRyhSarake;
class TSafeStringList;
class TSafeTList;
class TVakriBaseClass;
class TVakriEditControlsPopupMenu;
class TVakriKoulu;

// Owner callback a panel may ask before a change (Moodi, the object):
// 0 or more goes on.
using TVakriKysyEvent = std::function<int(int Moodi, TObject* Olio)>;

// Right edge of the controls in the edit group (the group's width minus 8,
// at 96 dpi before scaling), for the subclasses to size their own controls.
int OikeaReuna();

class TCustomPerusTietoEdit : public TCustomControl, public TRyhCtrlPaneeli {
 public:
  explicit TCustomPerusTietoEdit(TComponent* AOwner = nullptr);
  ~TCustomPerusTietoEdit() override;

  // ---- virtual operations the entity panels override
  // One committed cell edit (Data new, OrigData the text the cell showed);
  // true lets a mass edit go on. The base saves nothing.
  virtual bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                            const QString& OrigData);
  // The save button; a subclass saves first and then calls this.
  virtual void Tallenna(TObject* Sender);
  // Defaults of a new item (or a copy) after the controls were cleared.
  virtual void AsetaOletukset(bool Kopiointi);
  // The standard edit strip; a subclass calls it first and adds its own
  // controls to EditGroup(), sets FirstEdit and OnSetTiedot.
  virtual void LuoMuokkausPaneeli();
  // Fills UudetTiedot with the objects to list; their number.
  virtual uint32_t HaeUudetTiedot();
  // Makes the grid; the subclasses bind its OnEdit to TallennaSolu.
  virtual TResTiedotCtrl* LuoListaCtrl() { return nullptr; }
  // After the change feed applied changes.
  virtual void HandleAfterChange();
  // A new list of the grid's selected objects (the caller frees it).
  virtual TSafeTList* HaeValitutOliot(int Tyyppi);
  // Rebuilds the list (filtered by the filter strip).
  virtual void Paivita();
  // The grid's key handling is done: the edit strip follows the selection.
  virtual void ListaCtrlKeyDown();
  // The grid deletes, answers keys and ends its in-place edit through the
  // panel.
  bool RyhCtrlPoistaTieto(TCustomRyhCtrl* Grid) override;
  void RyhCtrlNappain(TCustomRyhCtrl* Grid) override;
  void RyhCtrlEditStop(TCustomRyhCtrl* Grid) override;

  // ---- the owner's calls
  TResTiedotCtrl* ListaCtrl() const { return FListaCtrl; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  const QString& SelkarKantaNimi() const { return FSelkarKantaNimi; }
  void SetSelkarKantaNimi(const QString& Value) { FSelkarKantaNimi = Value; }
  // The action strip with the edit strip in it.
  void CreateEditControls();
  // The grid's columns (all when Nakyvat is empty) and, with ShowFilter,
  // the filter strip.
  void CreateSarakkeet(const QString& Nakyvat = QString());
  // Grid columns that are not index columns.
  int RealSarakkeetCount() const;
  // Takes the grid's selection into the edit strip; false only when the
  // user cancelled the save question.
  bool SetTiedot(bool KysyTallennus, bool Paivita);
  void ClearValinnat(bool Kopiointi);
  void ShowHideAlaPanel(bool Nakyvissa);
  void UusiTieto(TObject* Sender);
  void KopioiTieto(TObject* Sender);
  void PoistaTieto(TObject* Sender);
  // Click the button when it exists, is enabled and visible.
  void UusiClick();
  void TallennaClick();
  void PoistaClick();
  void ValitseKaikkiClick();
  void PoistaKaikkiValinnatClick();
  void HandleBeforeChange();
  // The owner's OnClick handler: the edit strip follows the clicked row.
  void HandleMouseUp(TObject* Sender);

  // ---- the filter strip
  bool ShowFilter() const { return FShowFilter; }
  void SetShowFilter(bool Value) { FShowFilter = Value; }
  void CreateFilterPanel();
  void ShowHideFilterPanel(bool Nakyvissa);
  // True when nothing filters (no texts, no registry search).
  bool CanHideFilterPanel() const;
  bool FilterPanelVisible() const;
  // Chooses the column whose header popup was opened last, without
  // applying it yet.
  void StartFilter();
  void SuoritaFiltteri(TObject* Sender);
  void PaivitaHakuLabel();
  // The filter step of Paivita on a list of objects (removes those that
  // do not pass the applied column's patterns).
  void SuodataLista(TSafeTList* Oliot);

  // ---- parts (for the owner, the subclasses and tests)
  TPanel* ToimintoPanel() const { return FToimintoPanel; }
  TPanel* EditPanel() const { return FEditPanel; }
  TPanel* InfoPanel() const { return FInfoPanel; }
  TGroupBox* EditGroup() const { return FEditGroup; }
  bool EditCtrls() const { return FEditCtrls; }
  TBitBtn* UusiNappi() const { return FUusi; }
  TBitBtn* KopioiNappi() const { return FKopioi; }
  TBitBtn* TallennaNappi() const { return FTallenna; }
  TBitBtn* PoistaNappi() const { return FPoista; }
  TButton* MuutaIDNappi() const { return FMuutaID; }
  TQuorMD5SotuEdit* Hetu() const { return FHetu; }
  TQuorEdit* Tunniste() const { return FTunniste; }
  TMuutokset* Muutokset() const { return FMuutokset.get(); }
  TCaptionControl* FirstEdit() const { return FFirstEdit; }
  void SetFirstEdit(TCaptionControl* Value) { FFirstEdit = Value; }
  TVakriBaseClass* ValittuOlio() const { return FValittuOlio; }
  // Without the objects freed since they were taken (another user deleted
  // them while they were being edited).
  TSafeTList* ValitutOliot() const;
  TSafeTList* UudetTiedot() const { return FUudetTiedot.get(); }
  bool Multiple() const { return FMultiple; }
  bool TunnisteEnabled() const { return FEnabled; }
  TLabel* Huomautus() const { return FHuomautus; }
  TPaintBox* HuomTapla() const { return FHuomTapla; }
  TColor TaplaVari() const { return FTaplaVari; }
  TPanel* FilterPanel() const { return FFilterPanel; }
  TButton* SuoritaFilterNappi() const { return FSuorotaFilter; }
  TEdit* NaytaTxt() const { return FNaytaTxt; }
  TEdit* PiilotaTxt() const { return FPiilotaTxt; }
  TLabel* NaytaLbl() const { return FNaytaLbl; }
  TLabel* PiilotaLbl() const { return FPiilotaLbl; }
  TLabel* SarakeLbl() const { return FSarakeLbl; }
  TLabel* SelkarHakuLbl() const { return FSelkarHakuLbl; }
  TComboBox* SarakeCombo() const { return FSarakeCombo; }
  TRyhSarake* FilterSarake() const { return FFilterSarake; }
  bool SarakeInitDone() const { return FSarakeInitDone; }
  TVakriEditControlsPopupMenu* CtrlMenu() const { return FCtrlMenu.get(); }

  // ---- events (OnClick, inherited, is raised by the grid with a nil
  // sender on a left mouse-up over a row)
  TNotifyEvent OnSetTiedot;
  TNotifyEvent OnListaStopEdit;
  TNotifyEvent OnAfterPaivitys;
  TNotifyEvent OnAfterFilter;
  TVakriKysyEvent OnVarmistaMuutos;

  // ---- one-field change records
  // A record of one field of Olio, sent for the object's own school; false
  // when it could not be sent or the server refused it (the refusal is
  // told to the user, in the server's words when it gave any).
  static bool LahetaMuutos(int Kentta, TVakriBaseClass* Olio, const QByteArray& Tieto);
  static bool LahetaMuutosTeksti(int Kentta, TVakriBaseClass* Olio, const QString& Teksti);
  // Sends a whole change buffer for the school and applies the pushed
  // changes; a refusal is told as above. False for an empty buffer.
  static bool LahetaMuutokset(TVakriKoulu* Koulu, const QByteArray& Buf);
  // The refusal message of a change the server did not take.
  static void IlmoitaHylatty(const QByteArray& Vastaus);
  // The identifier taken by a class or any resource (the type does not
  // narrow it); without Hiljaa tells the user and reopens the identifier
  // dialog for the shown object.
  bool TunnisteVarattu(const QString& Tunniste, uint8_t PerusTyyppi, bool Hiljaa);
  // "#type/customer number/Teksti".
  QString MuodostaTunniste(const QString& Teksti, uint8_t PerusTyyppi) const;
  // The identifier dialog for the shown object; sends the new identifier.
  void MuutaTunnisteClick(TObject* Sender);

 protected:
  // Called by the subclass constructors (virtual calls do not reach them
  // from the base's constructor).
  void Alusta();

  bool MuokkausKaytossa() const { return FToimintoPanel && FEditCtrls; }
  // A captioned field in the edit group: row top, left and width in
  // 96-dpi pixels (width 0: up to the right edge), its field number in the
  // change set, mandatory, no comma, tab order (-1: none).
  TQuorEdit* LuoKentta(const QString& Otsikko, int Rivi, int Vasen, int Leveys, int Kentta, bool Pakollinen,
                       bool EiPilkkua, int TabOrder = -1);
  // The same for a field control of another kind made by the caller.
  void AsetaKentta(TCaptionControl* C, const QString& Otsikko, int Rivi, int Vasen, int Leveys, int Kentta,
                   bool Pakollinen, bool EiPilkkua, int TabOrder = -1);
  // Binds a field control to the change set (disabled until opened).
  void SidoKentta(TCaptionControl* C, int Kentta, bool EiPilkkua);
  void TyhjennaKentat();
  void PeruMuutokset();
  void KenttaMuuttui(TObject* Sender);
  void AvaaKentat();
  void LukitseKentat();
  void TunnisteNakyvissa(bool Nakyvissa);
  void LuoHuomautus(const QString& Teksti);
  void NaytaHuomautus(bool Nakyvissa, const QString& Teksti, TColor Vari);
  void PiirraTapla();
  // The school still holds an object of that index; else, with Ilmoita,
  // text 3348.
  bool OlioOlemassa(TVakriBaseClass* Olio, bool Ilmoita);
  void NaytaTuplaVirhe();
  void ValitseTunnisteella(const QString& Tunnistus, uint8_t Tyyppi);
  void ValitseIndekseilla(const QByteArray& Indeksit);
  void TunnisteNimesta(TCaptionControl* Sender);
  void DesimaaliKeyPress(TObject* Sender, QChar& Key);
  // Pick lists: (object index, LongCaption) sorted by long caption.
  void TaytaNimiLista(TQuorComboBox* Lista, TSafeTList* Oliot, bool Vapauta);
  void TaytaTekstiLista(TQuorComboBox* Lista, TSafeStringList* Tekstit, bool Vapauta);
  void TaytaTyypitysLista(TQuorComboBox* Lista, TSafeTList* Tyypitykset, int Tyyppi, int Nykyinen);
  // True when Viesti is empty; else shows it (title Otsikko or text 3350).
  bool NaytaVirhe(const QString& Viesti, const QString& Otsikko);

  void LuoToimintoPanel();
  // The action strip holding only the info panel (no edit group).
  void LuoPelkkaInfoPanel();
  void LuoCtrlMenu();
  bool KysyTallennetaanko();
  void LisaaTieto(bool Kopiointi);
  void ToimintoPanelEnter(TObject* Sender);
  void ToimintoPanelExit(TObject* Sender);

  TButton* FOkButton = nullptr;
  TButton* FCancelButton = nullptr;

 private:
  void TaytaSarakeCombo();
  void SarakeComboChange(TObject* Sender);
  void FiltteriKeyPress(TObject* Sender, QChar& Key);
  void HakuLabelClick(TObject* Sender);
  // Every captioned control the panel owns.
  template <class F>
  void KaikkiKentat(F Tee);

  TPanel* FToimintoPanel = nullptr;
  TResTiedotCtrl* FListaCtrl = nullptr;
  TVakriKoulu* FKoulu = nullptr;
  QString FSelkarKantaNimi;
  TBitBtn* FTallenna = nullptr;
  TBitBtn* FPoista = nullptr;
  TBitBtn* FUusi = nullptr;
  TBitBtn* FKopioi = nullptr;
  TButton* FMuutaID = nullptr;
  std::unique_ptr<TMuutokset> FMuutokset;
  bool FEditCtrls = false;
  TGroupBox* FEditGroup = nullptr;
  bool FMultiple = false;
  bool FEnabled = false;
  TQuorMD5SotuEdit* FHetu = nullptr;
  TQuorEdit* FTunniste = nullptr;
  TCaptionControl* FFirstEdit = nullptr;
  TPanel* FEditPanel = nullptr;
  TPanel* FInfoPanel = nullptr;
  // Held so that a deletion lets go of them: edits are kept across change
  // rounds, and a save must find the object gone rather than freed.
  TVakriViite<TVakriBaseClass> FValittuOlio;
  std::unique_ptr<TSafeTList> FValitutOliot;
  struct TValittu {
    void* Item;
    TVakriViite<TVakriBaseClass> Olio;  // unset for a row that is no model object
  };
  mutable std::vector<TValittu> FValitutViitteet;
  // The selection is taken from the grid's list.
  void OtaValitut(const TSafeTList* Lista);
  TPanel* FFilterPanel = nullptr;
  TButton* FSuorotaFilter = nullptr;
  TEdit* FNaytaTxt = nullptr;
  TEdit* FPiilotaTxt = nullptr;
  TLabel* FNaytaLbl = nullptr;
  TLabel* FPiilotaLbl = nullptr;
  TLabel* FSarakeLbl = nullptr;
  TLabel* FSelkarHakuLbl = nullptr;
  TComboBox* FSarakeCombo = nullptr;
  TRyhSarake* FFilterSarake = nullptr;
  bool FShowFilter = false;
  TLabel* FHuomautus = nullptr;
  TPaintBox* FHuomTapla = nullptr;
  std::unique_ptr<TVakriEditControlsPopupMenu> FCtrlMenu;
  bool FSarakeInitDone = false;
  std::unique_ptr<TSafeTList> FUudetTiedot;
  TColor FTaplaVari;
};

// A panel with an info frame beside its edit group (groups and courses).
class TCaptionPerusTietoEdit : public TCustomPerusTietoEdit {
 public:
  explicit TCaptionPerusTietoEdit(TComponent* AOwner = nullptr);
  ~TCaptionPerusTietoEdit() override;

  // Every resource of the school of the grid's type, in list order.
  // The panel's objects: those of the school list whose type is the grid's.
  uint32_t HaeUudetTiedot() override;
  // The school list the panel's objects come from.
  virtual TSafeTList* LahdeLista();
  void HandleAfterChange() override;

  void LuoInfoKehys(int OlioTyyppi);
  // Saves the info-panel options of the school (settings block 16) when
  // they changed.
  void InfoMenuAsetusSave();
  TInfoCtrl* InfoKehys() const { return FInfoKehys; }
  TOpetusTunnitPanel* TuntiKehys() const { return FTuntiKehys; }
  TOptVvtInfoPanel* OptTunnit() const { return FOptTunnit; }
  int OlioTyyppi() const { return FOlioTyyppi; }

 protected:
  void LueInfoMenuAsetukset();

 private:
  TInfoCtrl* FInfoKehys = nullptr;
  TOpetusTunnitPanel* FTuntiKehys = nullptr;
  TOptVvtInfoPanel* FOptTunnit = nullptr;
  int32_t FOlioTyyppi = 0;
};
