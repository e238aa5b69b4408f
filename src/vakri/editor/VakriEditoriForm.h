// The lesson-bar editor: the one window in which the course, types,
// identifiers, texts and resources of lesson bars are edited, one tab per
// parallel group of a chain, or one "(useita)" tab for differing chains.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/Forms.h"
#include "vakri/editor/VakriEditoriUtils.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriViite.h"

class TButton;
class TCaptionControl;
class TVakriEditControlsPopupMenu;
class TCheckBox;
class TCustomTabControl;
class TInfoCtrl;
class TLabel;
class TMainMenu;
class TMenuItem;
class TMuutokset;
class TNaytaEditoriPalkitTiedotCtrl;
class TNaytaEditoriResurssienTiedotCtrl;
class TNaytaHloTiedotCtrl;
class TNaytaHneTiedotCtrl;
class TNaytaMuutTiedotCtrl;
class TNaytaOppTiedotCtrl;
class TNaytaOptTiedotCtrl;
class TNaytaTiedotCtrl;
class TPalkkiKetju;
class TPanel;
class TPopupMenu;
class TQuorCheckBox;
class TQuorEdit;
class TQuorMemo;
class TQuorNimiListaBox;
class TQuorPageControl;
class TQuorTabControl;
class TQuorValintaBox;
class TResTiedotCtrl;
class TSpeechBubbleControl;
class TSplitter;
class TTabSheet;
class TUpdateOlio;

// The question about the scope of an edit of a recurring placement: its
// do-not-ask box (ShowDialog false when ticked; SetShowDialog ticks it for
// true) and the scope chosen
// (">" later, "<" earlier, "<>" all placements, empty: only this one).
class TToistokaavaKysely {
 public:
  virtual ~TToistokaavaKysely() = default;
  virtual void SetParentForm(TForm* Value) = 0;
  virtual void SetMoodi(int Value) = 0;
  virtual bool ShowDialog() const = 0;
  virtual void SetShowDialog(bool Value) = 0;
  virtual QString Params() const = 0;
  // 6 for Yes.
  virtual int ShowModal() = 0;
};

class TEditori : public TForm {
 public:
  explicit TEditori(TComponent* AOwner = nullptr);
  ~TEditori() override;

  // ---- controls
  TPanel* Alapaneeli = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
  TButton* OkOpen = nullptr;
  TButton* Undo = nullptr;
  TPanel* YlaPaneeli = nullptr;
  TSplitter* Splitter2 = nullptr;
  TQuorPageControl* AlaPohja = nullptr;
  TTabSheet* ResurssienTiedotTab = nullptr;
  TTabSheet* SijoituksetTab = nullptr;
  TQuorTabControl* Pohja = nullptr;
  TSplitter* Splitter1 = nullptr;
  TPanel* Ominaisuudet = nullptr;
  TPanel* InfoPanel = nullptr;
  TPanel* UseitaInfoPanel = nullptr;
  TPanel* ResTausta = nullptr;
  TLabel* SelkarHakuLbl = nullptr;
  TQuorPageControl* ResCtrl = nullptr;
  TTabSheet* TabOpet = nullptr;
  TTabSheet* TabHuoneet = nullptr;
  TTabSheet* TabHenkilot = nullptr;
  TTabSheet* TabMuut = nullptr;
  TTabSheet* TabOpp = nullptr;
  TCheckBox* VainVapaat = nullptr;
  TCheckBox* VainJosTilaa = nullptr;
  TPanel* MassaInfoPanel = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* ToiminnotMenu = nullptr;
  TMenuItem* TallennaMenu = nullptr;
  TMenuItem* TallennaJaPoistuMenu = nullptr;
  TMenuItem* SuljeMenu = nullptr;
  TMenuItem* NaytaMenu = nullptr;
  TMenuItem* ToistokaavaMenu = nullptr;
  TMenuItem* KaikkiPalkitMenu = nullptr;
  TMenuItem* OppLasnaolotMenu = nullptr;
  TMenuItem* InfoPaneeliMenu = nullptr;
  TMenuItem* MuistiinpanotMenu = nullptr;
  TMenuItem* ResurssienTiedotMenu = nullptr;
  TMenuItem* SijoituksetMenu = nullptr;
  TMenuItem* AsetuksetMenu = nullptr;
  TMenuItem* IdenticalMenu = nullptr;
  TMenuItem* NotIdenticalMenu = nullptr;
  TMenuItem* LisatoiminnotMenu = nullptr;
  TMenuItem* KopioiMenu = nullptr;
  TMenuItem* LiitaMenu = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* PopupMuokkaaVaikkaEroja = nullptr;

  // ---- properties
  // The chain the panel stands for; nil when nothing is edited.
  TPalkkiKetju* Ketju() const;
  TSafeTList* Ketjut() const { return FKetjut.get(); }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  bool Varattu() const { return FVarattu; }
  void SetVarattu(bool Value) { FVarattu = Value; }
  bool Opetusta() const { return FOpetusta; }
  void SetOpetusta(bool Value) { FOpetusta = Value; }
  bool MuutaTyota() const { return FMuutaTyota; }
  void SetMuutaTyota(bool Value) { FMuutaTyota = Value; }
  TJakso* ActiveJakso() const { return FJakso; }
  void SetActiveJakso(TJakso* Value);
  TObject* ParentCtrl() const { return FParentCtrl; }
  void SetParentCtrl(TObject* Value) { FParentCtrl = Value; }
  TPalkki* ActivePalkki() const { return FActivePalkki; }
  void SetActivePalkki(TPalkki* Value);
  TVakriBaseClass* JarjKohde() const { return FJarjestys; }
  bool Identical() const { return FIdentical; }
  bool InitDone() const { return FInitDone; }

  // ---- the tabs' records
  TSafeTList* EditTiedot() const { return FEditTiedot.get(); }
  TSafeTList* OrigTiedot() const { return FOrigTiedot.get(); }
  TEditoriTiedot* EditData(int Tab) const;
  TEditoriTiedot* OrigData(int Tab) const;
  // The active tab's index in Pohja, -1 without tabs.
  int AktiivinenTabi() const;
  TSijEditorPanel* PalkkiInfoGrid() const { return FPalkkiInfoGrid; }
  TInfoCtrl* InfoArea() const { return FInfoArea; }
  const TSafeStringList* PaalTunnisteet() const { return FPaalTunnisteet.get(); }
  // Forgets the busy-resource reports.
  void TyhjaaHerjatut();

  // ---- panel fields and grids (made at the first show)
  TQuorNimiListaBox* EditKurssi() const { return FEditKurssi; }
  TQuorNimiListaBox* EditKTyyppi() const { return FEditKTyyppi; }
  TQuorNimiListaBox* EditSTyyppi() const { return FEditSTyyppi; }
  TQuorValintaBox* EditTAMoodi() const { return FEditTAMoodi; }
  TQuorEdit* EditRyhTunnus() const { return FEditRyhTunnus; }
  TQuorCheckBox* EditAlkaaMyohemmin() const { return FEditAlkaaMyohemmin; }
  TQuorMemo* EditLisatietoja() const { return FEditLisatietoja; }
  TQuorMemo* EditMuistiinpanot() const { return FEditMuistiinpanot; }
  TQuorEdit* EditPalTunnus() const { return FEditPalTunnus; }
  TNaytaOptTiedotCtrl* OpeTiedot() const { return FOpeTiedot; }
  TNaytaHneTiedotCtrl* HneTiedot() const { return FHneTiedot; }
  TNaytaHloTiedotCtrl* HloTiedot() const { return FHloTiedot; }
  TNaytaMuutTiedotCtrl* MuuTiedot() const { return FMuuTiedot; }
  TNaytaOppTiedotCtrl* OppTiedot() const { return FOppTiedot; }
  TNaytaEditoriResurssienTiedotCtrl* ResurssienTiedotCtrl() const { return FResurssienTiedotCtrl; }
  // The grid of a resource type (1..5), nil for another.
  TNaytaTiedotCtrl* ResurssiGrid(int Tyyppi) const;

  // ---- loading
  void VapautaTiedot(bool Kaikki);
  void LataaKetjut();
  void LataaUudelleen();
  void LuoKontrollit();
  void LuoInfoAlue();
  void AsetaResurssiSarakkeet(bool Leveys);
  bool KaikkiIdenttisia(TSafeTList* Lista) const;
  void TaytaTiedot(TEditoriTiedot*& Tiedot, TPalkki* Palkki, bool Uudelleen);
  void ClearKetjut();
  // Moves the chains of Uudet (TPalkkiKetju, owned) into the editor.
  void OtaKetjut(TSafeTList* Uudet);
  bool Muuttunut(TSafeTList* Uudet, uint32_t UusiPalkkiIdx, TJakso* UusiJakso);
  // 6 Yes, 7 No, 2 Cancel, 0 nothing pending.
  int KysyTallennus(bool VainKyllaEi);
  void Nollaa(bool Tyhjaa);
  void TyhjaaMuutokset(bool Kaikki);
  void PaivitaOtsikko();
  void CheckParentCtrl(TObject* Ctrl);

  // ---- the panel and the tabs
  void PohjaChange(TObject* Sender);
  void PohjaChanging(TObject* Sender, bool& AllowChange);
  void TallennaKontrollit();
  void KontrolliMuuttui(TObject* Sender);
  void TarkistaRyhmaTunnus(TObject* Control);
  void PaivitaVali(TObject* Sender);
  void PaivitaInfo();
  void ResurssienTiedotMuuttui(TObject* Sender);

  // ---- resource lists
  void ListaTabChange(TObject* Sender);
  void VainVapaatClick(TObject* Sender);
  void RajaaTilatPaikkamaaralla(TSafeTList* Lista);
  void ResCtrlChange(TObject* Sender);

  // ---- mass editing and change tracking
  void AsetaKenttienTilat();
  void RajaaOikeuksilla();
  void OminaisuusMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PopupMuokkaaVaikkaErojaClick(TObject* Sender);
  QString VertailuMaski() const;
  bool TiedotMuuttuneet(const TEditoriTiedot* Orig, const TEditoriTiedot* Edit) const;
  bool OminaisuudetMuuttuneet() const;
  bool IsMuutoksia() const;
  void PaivitaTallennusNapit();
  void ResurssiRastitMuuttuivat(TObject* Sender);
  void PaivitaMassaInfo();
  void ResCtrlTabFont(TColor& Color, TFontStyles& Style, int Index);
  void PohjaTabFont(TColor& Color, TFontStyles& Style, int Index);
  void AlaPohjaTabFont(TColor& Color, TFontStyles& Style, int Index);
  void PiirraValilehdet(TCustomTabControl* Ctrl);
  TPalkki* ResurssinPalkki(TObject* Item);
  bool Opet() const { return FOpet; }
  bool Tilat() const { return FTilat; }
  bool Hlot() const { return FHlot; }
  bool Muut() const { return FMuut; }
  bool Opp() const { return FOpp; }
  TCaptionControl* AktEdit() const { return FAktEdit; }

  // ---- layout and side grids
  void FormResize(TObject* Sender);
  void AsetaResurssiPaneeli();
  void PaivitaRuokaOhje();
  void TaytaSijoitukset(bool TyhjaaRastit);
  void SijoituksetCheckClick(TObject* Sender);
  TNaytaEditoriPalkitTiedotCtrl* SijoituksetCtrl() const { return FSijoituksetCtrl; }
  // The placement is ticked out of the edit in the bar grid.
  bool Ohitettu(TPalkki* Palkki) const;
  void TaytaResurssienTiedot(bool Piirra);
  bool ResurssinTiedotSamat(TResurssi* T);
  void VaroitaVarautuneista();
  int HuoneenTarvittavatPaikat(TObject* Item);
  void TaytaNimiLista(TQuorNimiListaBox* Box, TSafeTList* Lista);
  void TaytaTyyppiLista(TQuorNimiListaBox* Box, TSafeTList* Lista, uint32_t Nykyinen);
  void CheckRuokaControls();
  TSpeechBubbleControl* RuokaOhje() const { return FRuokaOhje; }
  TSpeechBubbleControl* MassaOhje() const { return FMassaOhje; }
  TSpeechBubbleControl* UseitaOhje() const { return FUseitaOhje; }

  // ---- saving
  // Sends the edits as one change record and the pending per-teacher rows;
  // Sender decides whether the window stays open.
  void OkClick(TObject* Sender);
  // The same, false when the server refused the save or the connection
  // dropped: then every edit stays pending and the window stays open.
  bool Tallenna(TObject* Sender);
  // The add and remove questions of a chain position; false when the
  // students of the position are not to be saved.
  bool OppilasKysymykset(int Positio, TRyhma* Ryhma, TSafeTList* Oppilaat, TPalkki* Palkki, bool Virtuaali);
  bool TallennusKesken() const { return FTallennusKesken; }

  // ---- following model changes
  void MuutosAlkaa();
  void MuutosPaattyi();
  void HaeEditoitavat();
  void TallennaKeskeneraiset();
  bool PalautaKeskeneraiset();
  void PaivitaUndo();

  // ---- commands
  void CancelClick(TObject* Sender);
  void IdenticalMenuClick(TObject* Sender);
  void NaytaPiilotaMenuClick(TObject* Sender);
  void NaytaMenuClick(TObject* Sender);
  void LisatoiminnotMenuClick(TObject* Sender);
  void KopioiMenuClick(TObject* Sender);
  void LiitaMenuClick(TObject* Sender);
  void UndoClick(TObject* Sender);
  void PaivitaUndoTeksti();
  // Sends the show/hide states as the school's setting (false when the
  // server refused it: the server's text is shown).
  bool TallennaMenuAsetukset(bool Menu);
  void LueMenuAsetukset();

  // ---- sub-windows, resource pages, recurring placements
  void AvaaSubFormClick(TObject* Sender);
  // Item: the sub-window's menu item; Kutsuja: the control that asks (may
  // be nil); Params: "SELECT" makes the attendance window follow the row.
  void AvaaAliIkkuna(TMenuItem* Item, TObject* Kutsuja, const QString& Params);
  void AvaaLasnaolot(TObject* Sender);
  void TarkistaLasnaolotAli(TObject* Sender);
  // Re-targets the open sub-windows (Form nil: all three).
  void CheckIfSubFormOpen(TObject* ParentCtrl, TForm* Form, const QString& Params);
  TForm* ToistetutForm() const { return FToistetutForm; }
  TForm* KaikkiPalkitForm() const { return FKaikkiPalkitForm; }
  TForm* OppLasnaolotForm() const { return FOppLasnaolotForm; }
  void ValitseSarakkeetMenuClick(TObject* Sender);
  void SelkarHakuClick(TObject* Sender);
  void PaivitaHakuLabel(TObject* Sender);
  TResTiedotCtrl* AktCtrl() const { return FAktCtrl; }
  // Asks whether to edit the other placements of a recurring placement:
  // true for Yes.
  bool KysyToistokaava(TSafeTList* Ketjut);
  // Adds the chains of the recurring placements of the chosen scope.
  void LisaaToistetutKetjut(TSafeTList* Ketjut);
  TToistokaavaKysely* ToistoDlg() const { return FToistoDlg.get(); }

  // Where to return to after a reload.
  struct TActive {
    int TabIndex = -1;
    uint32_t PalkkiId = 0;
    uint32_t RyhmaId = 0;
    TCaptionControl* Kontrolli = nullptr;
  };
  TActive& Active() { return FActive; }
  bool ChangeSave() const { return FChangeSave; }
  void SetChangeSave(bool Value) { FChangeSave = Value; }
  void SetJarjKohde(TVakriBaseClass* Value) { FJarjestys = Value; }

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;
  bool CloseQuery() override;
  void Resize() override;

 private:
  void FormCreate();
  void FormShow();
  void LuoKentta(TCaptionControl* C, const QString& Otsikko, int Kentta, int Top);
  // The form's active control is C or one of its row controls.
  bool FokusKentassa(const TControl* C);
  void NaytaKentta(TCaptionControl* C, const QByteArray& Orig, const QByteArray& Edit, bool Pohjasta);
  TNaytaTiedotCtrl* LuoResurssiGrid(TNaytaTiedotCtrl* Grid, TTabSheet* Tab);
  QList<TCaptionControl*> Kentat() const;
  QList<TNaytaTiedotCtrl*> Gridit() const;
  // The options texts of the student questions by chain position, for
  // the save that runs.
  QList<QByteArray> FOppOptiot;
  // A pending per-teacher row by its objects' indices, across a change.
  struct TPalkinResurssinTempTieto {
    uint32_t ResurssiIdx = 0;
    uint32_t KTypeIdx = 0;
    uint32_t STypeIdx = 0;
    QString Tunniste;
    int32_t TAMoodi = 0;
  };
  std::vector<TPalkinResurssinTempTieto> FResurssienTiedotTemp;
  // Between the before- and after-change handlers of a change round.
  bool FMuutosKaynnissa = false;
  void OtaResurssienTiedotTalteen();

  std::unique_ptr<TSafeTList> FKetjut;
  std::unique_ptr<TSafeTList> FEditTiedot;
  std::unique_ptr<TSafeTList> FOrigTiedot;
  std::unique_ptr<TSafeTList> FTempTiedot;
  std::unique_ptr<TSafeTList> FPaalHerjatut;
  std::unique_ptr<TSafeStringList> FPaalTunnisteet;
  int FTempTag = 0;
  bool FUpdateKesken = false;
  bool FInitDone = false;
  TVakriKoulu* FKoulu = nullptr;
  TQuorNimiListaBox* FEditKurssi = nullptr;
  TQuorNimiListaBox* FEditKTyyppi = nullptr;
  TQuorNimiListaBox* FEditSTyyppi = nullptr;
  TQuorValintaBox* FEditTAMoodi = nullptr;
  TQuorEdit* FEditRyhTunnus = nullptr;
  TQuorCheckBox* FEditAlkaaMyohemmin = nullptr;
  TQuorMemo* FEditLisatietoja = nullptr;
  TQuorMemo* FEditMuistiinpanot = nullptr;
  TQuorEdit* FEditPalTunnus = nullptr;
  std::unique_ptr<TMuutokset> FMuutokset;
  bool FVarattu = false;
  bool FOpetusta = false;
  bool FMuutaTyota = false;
  TInfoCtrl* FInfoArea = nullptr;
  TSijEditorPanel* FPalkkiInfoGrid = nullptr;
  TUpdateOlio* FUpdate = nullptr;
  TVakriViite<TVakriBaseClass> FJarjestys;
  bool FOpet = false, FTilat = false, FHlot = false, FMuut = false, FOpp = false;
  TActive FActive;
  bool FChangeSave = false;
  bool FCloseOk = false;
  TVakriViite<TJakso> FJakso;
  TPalkkiKetju* FEdKetju = nullptr;
  TResTiedotCtrl* FAktCtrl = nullptr;
  TCaptionControl* FAktEdit = nullptr;
  TNaytaOptTiedotCtrl* FOpeTiedot = nullptr;
  TNaytaHneTiedotCtrl* FHneTiedot = nullptr;
  TNaytaHloTiedotCtrl* FHloTiedot = nullptr;
  TNaytaMuutTiedotCtrl* FMuuTiedot = nullptr;
  TNaytaOppTiedotCtrl* FOppTiedot = nullptr;
  bool FFormSuljetaan = false;
  TObject* FParentCtrl = nullptr;
  TVakriViite<TPalkki> FActivePalkki;
  // The period bars of the chains, as the bar grid lists them.
  std::unique_ptr<TSafeTList> FSijoitukset;
  TNaytaEditoriPalkitTiedotCtrl* FSijoituksetCtrl = nullptr;
  TNaytaEditoriResurssienTiedotCtrl* FResurssienTiedotCtrl = nullptr;
  TSpeechBubbleControl* FRuokaOhje = nullptr;
  TSpeechBubbleControl* FMassaOhje = nullptr;
  TSpeechBubbleControl* FUseitaOhje = nullptr;
  bool FIdentical = true;
  bool FTallennusKesken = false;
  bool FOmaAsettelu = false;
  bool FAlaNakyy = true;
  TForm* FToistetutForm = nullptr;
  TForm* FKaikkiPalkitForm = nullptr;
  TForm* FOppLasnaolotForm = nullptr;
  std::unique_ptr<TToistokaavaKysely> FToistoDlg;
  // Clipboard menus of the panel fields; freed before the fields.
  std::unique_ptr<TVakriEditControlsPopupMenu> FCtrlMenu;
  // The scope of the recurring placements edited along, from the last Yes
  // to the question; a No empties it.
  QString FToistoLaajuus;
  // The column-header menus of the five resource grids.
  std::vector<std::unique_ptr<TPopupMenu>> FSarakeMenut;
  TForm** AliIkkuna(TObject* Item);
};

// The one open editor, nil when none.
TEditori* Editori();

// The bounds of the last closed editor while the program runs; Width 0:
// none closed yet.
struct TEditoriRajat {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};
TEditoriRajat& EditoriRajat();

// The last answers of the student questions of a save, the next defaults.
int& OppLisaysValinta();
int& OppPoistoValinta();

// The index of the resource page last chosen in an editor.
int& EditoriResTabi();

// The editor's own copy of a chain (a TPalkkiKetju or a TPalkki); nil for
// anything else. The caller owns it.
TPalkkiKetju* LuoEditoriKetju(TObject* Olio, TVakriBaseClass* JarjKohde);

// Opens the editor (or reuses the open one) for one bar or chain, or a
// list of them; the callers keep Palkit.
void AvaaEditori(TVakriKoulu* Koulu, TObject* Palkit, TObject* ParentCtrl, uint32_t PalkkiIdx, TJakso* Jakso,
                 TVakriBaseClass* JarjKohde);
// A window whose period changed: the editor bound to it follows.
void EditoriJaksoVaihtui(TVakriKoulu* Koulu, TObject* Palkit, TObject* ParentCtrl, TJakso* Jakso,
                         TVakriBaseClass* JarjKohde);

