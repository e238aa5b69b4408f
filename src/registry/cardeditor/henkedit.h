// The card editor: one record card of a register shown as pages of
// captioned field controls laid out by the register's form layout. The
// editor reads the card, fills the controls and fetches everything they
// show from other cards (link texts, summary values) in one request batch,
// records every edit as field, new value and old value, and decides per
// field whether the logged user may see and change it. The register window
// hosts it; the field-layout editor uses it as its canvas.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ComCtrls.h"
#include "platform/Keys.h"
#include "platform/Types.h"
#include "record/kentat.h"

class TAluKentta;
class TCaptionControl;
class TControlMover;
class TCustomHakuruutu;
class TCustomForm;
class TKanta;
class TKenttaList;
class TKenttaMaaritys;
class TMemoFrm;
class TMenuItem;
class TMuutokset;
class TNumListBox;
class TPopupMenu;
class TQuorLinkBox;
class TQuorNode;
class TQuorPvmEdit;
class TQuorSumma;
class TRekKortti;
class TScrollBox;
class TSelkarRequestQueue;
class TSpeechBubbleControl;
class TSummaKentta;
class TTabTracker;
class TThreadLock;
class TVrkKentat;
class THenkEdit;

// The window that hosts a card editor: the register window and the small
// register window implement it.
class THenkEditIsanta {
 public:
  virtual ~THenkEditIsanta() = default;
  // The window's read-only flag.
  virtual bool IsantaReadOnly() const = 0;
  // A small register window (a card inside another window): when it is
  // the editor's parent its flag decides alone.
  virtual bool IsantaPieni() const { return false; }
  // The name list of the window's cards (multi-select); nullptr without.
  virtual TNumListBox* IsantaNimiLista() const = 0;
  // Selects card KorttiNum in the name list and opens it.
  virtual void ValitseKortti(int32_t KorttiNum) = 0;

  // ---- what the card-mode popup menu asks of its window
  // The window itself (dialogs centred on it, the grid window's size).
  virtual TCustomForm* IsantaIkkuna() { return nullptr; }
  // The selection in force: the selected cards in row order.
  virtual std::vector<int32_t> IsantaValitut() const { return {}; }
  // The name list's sort order and the window's caption.
  virtual QString IsantaAakkostus() const { return QString(); }
  virtual QString IsantaOtsikko() const { return QString(); }
  // The window's search command, its search dialog opened on HakuRivi.
  virtual void IsantaHaeSamat(const QString& HakuRivi) { (void)HakuRivi; }
  // HakuRivi run at once as the window's search, shown as it stands.
  virtual void IsantaHae(const QString& HakuRivi) { (void)HakuRivi; }
  // Whether the window's summaries item is enabled.
  virtual bool IsantaKoosteetSallittu() const { return false; }
  // Register Nimi opened by the main screen on the cards Kortit (numbers
  // joined with ","); the print editor for a ".tul" register.
  virtual void IsantaAvaaRekisteri(const QString& Nimi, const QString& Otsikko, const QString& Kortit) {
    (void)Nimi, (void)Otsikko, (void)Kortit;
  }
  // The open card is let go: its lock released, the window read-only,
  // the rights applied again to the editor and the read-mode notice shown.
  virtual void IsantaVapautaLukuun(int32_t Kortti) { (void)Kortti; }
  // Saves the pending changes; false when they were not saved.
  virtual bool IsantaTallenna() { return true; }
  // Saves the pending changes and lets the open card go (none shown);
  // false when they were not saved.
  virtual bool IsantaTyhjenna() { return IsantaTallenna(); }
  // Reads the open card again.
  virtual void IsantaLataaKortti() {}
  // The window's in-register transfer item: -1 none, 0 disabled, 1 enabled.
  virtual int IsantaSisainenSiirto() const { return -1; }
  // Runs the in-register transfer for field control Ctrl.
  virtual void IsantaKopioiSisalto(TCaptionControl* Ctrl) { (void)Ctrl; }
  // The distribution window of field Kentta by expression Lauseke.
  virtual void IsantaAvaaJakauma(int32_t Kentta, const QString& Lauseke) { (void)Kentta, (void)Lauseke; }
  // The window's find-next item enabled or not.
  virtual void IsantaEtsiSeuraava(bool Enabled) { (void)Enabled; }
};

// The field-layout editor that uses a card editor in layout mode as its
// canvas: it opens the editor, starts the drags of new fields from its own
// window and is told what was placed.
class THenkEditKenttaEditori {
 public:
  virtual ~THenkEditKenttaEditori() = default;
  // Its window: drags from any other window are refused.
  virtual TCustomForm* KenttaEditoriIkkuna() = 0;
  // Confirms or adds the leader of a field being added; false refuses it.
  virtual bool VarmistaTaiLisaaLeader(TKenttaMaaritys* KntMaar) = 0;
  // A field or an info field of the drop buffer was placed.
  virtual void KenttaLisatty(TKenttaMaaritys* Kentta) { (void)Kentta; }
  virtual void SummaLisatty(TSummaKentta* Summa) { (void)Summa; }
  // The rights of a control changed in the page's rights grid.
  virtual void PaivitaOikeudetMassaMuutoksesta(TCaptionControl* Control, const QByteArray& ReadGroups,
                                               const QByteArray& WriteGroups) {
    (void)Control, (void)ReadGroups, (void)WriteGroups;
  }
  virtual void PaivitaKentanOikeudet() {}
};

using THenkEditChangeEvent = std::function<void(TObject* Sender, bool Changed)>;
using THenkEditHeightChangeEvent = TNotifyEvent;
using TFreeControls = TNotifyEvent;
using TReadDataEvent = std::function<void(TObject* Sender, TRekKortti* kortti)>;
using TCheckEnabledSpecial = std::function<bool(TCaptionControl* FControl)>;
using THenkEditSiirto =
    std::function<bool(std::vector<TCaptionControl*>& Lista, TScrollBox* Sivu, const QString& Orig)>;
// A walk's visitor: false stops the walk at FControl.
using THenkEditFunktio = std::function<bool(TCaptionControl* FControl, TWinControl* Sivu)>;

// The control with the greatest bottom edge; equal bottoms: the one
// further right.
TCaptionControl* AlinKontrolli(const std::vector<TCaptionControl*>& Lista);

// Visits the field controls of one editor page by page.
class THenkEditRunner : public TObject {
 public:
  explicit THenkEditRunner(THenkEdit* HenkEdit) : FHenkEdit(HenkEdit) {}

  // Every page in order (only the active one with OnlyActive); a second
  // Run while one runs on this walker does nothing.
  void Run();
  // One page (a tab sheet of the editor); true when no visit said stop.
  bool RunPage(TWinControl* Sivu);

  THenkEditFunktio OnControl;
  // The next complete Run walks only the active page.
  void SetOnlyActive(bool Value) { FOnlyActive = Value; }
  bool OnlyActive() const { return FOnlyActive; }
  // The control whose visit said stop; nullptr after a full walk.
  TCaptionControl* LastControl() const { return FLastControl; }
  // Read: whether the visitor removed its control, and clears the flag.
  bool Removed() {
    const bool r = FRemoved;
    FRemoved = false;
    return r;
  }
  void SetRemoved(bool Value) { FRemoved = Value; }
  bool Running() const { return FRunning; }

 private:
  THenkEdit* FHenkEdit;
  bool FOnlyActive = false;
  TCaptionControl* FLastControl = nullptr;
  bool FRemoved = false;
  bool FRunning = false;
};

class THenkEdit : public TPageControl {
 public:
  explicit THenkEdit(TComponent* AOwner = nullptr);
  ~THenkEdit() override;

  // ---- the register and the card
  TKanta* Kanta() const { return FKanta; }
  // Binds the change set and the loaded-card buffer; the host calls
  // ShowFields afterwards.
  virtual void SetKanta(TKanta* Value);
  int32_t Index() const { return FIndex; }
  // Loads card Value (0 none, -1 a new card): the card read, then one
  // batch for every link text and summary value. The same number again
  // keeps the unsaved changes.
  void SetIndex(int32_t Value);
  // The card as read (the loaded card) and with every edit since.
  TRekKortti* kortti() const { return FInKortti.get(); }
  TRekKortti* NykKortti() const { return FNykKortti.get(); }
  const std::vector<TCaptionControl*>& CapControls() const { return FCapControls; }
  TMuutokset* Muutokset() const { return FMuutokset.get(); }

  // Rebuilds the pages and controls from the register's layout for the
  // logged user.
  virtual void ShowFields();
  // A rebuild after a change of the user's rights; postponed while
  // changes are unsaved.
  void UpdateFields();
  // Removes every control and page.
  void Clear();

  // ---- field values
  QByteArray GetFieldData(int32_t Num);
  QByteArray GetKorttiData(int32_t Num) { return GetFieldData(Num); }
  QString GetKorttiText(int32_t Num);
  void SetFieldData(int32_t Num, const QByteArray& Data);
  // As if the user had typed it.
  void ChangeFieldData(int32_t Num, const QByteArray& Data);
  void ChangeFieldDataCheckOikeudet(int32_t Num, const QByteArray& Data);
  bool IsChanged() const;
  void GetChanges(TMuutokset* MainMuutokset);
  // After a successful save: the current values become the saved ones.
  void ClearMuutokset();

  // ---- controls and pages
  TCaptionControl* FindControl(int32_t Num);
  // Frees one field control and takes it off every list of the editor.
  void VapautaKontrolli(TCaptionControl* C);
  TCaptionControl* FindTabControl(int Num);
  // The controls of a page's scroll box by top, then left edge.
  virtual std::vector<TCaptionControl*> SortedControls(TWinControl* Sivu);
  // The controls of a page's scroll box in creation order.
  std::vector<TCaptionControl*> SivunControls(TWinControl* Sivu);
  int CountTextWidth(const QString& Txt);
  virtual TTabSheet* AddPage(const QString& PageName, const QString& Caption);
  // The scroll box of the page captioned Name (exactly); with LuoUusi a
  // page is made when there is none.
  virtual TScrollBox* FindPage(const QString& Name, bool LuoUusi);
  // The active page: a tab sheet, or the editor itself for the grade-entry
  // editor's one surface.
  virtual TWinControl* FindActivePage();
  virtual TScrollBox* ActiveScrollBox();
  virtual void CreateDefaultPage();
  void SetTabOrders();
  void FocusFirst();
  // The register field KntNum links to; empty when none.
  virtual QString GetHenkEditLinkKanta(int32_t KntNum);

  // ---- field controls
  // Creates, places and wires the control of one laid-out field (Kentta
  // nullptr for a summary field); nullptr when its type has no control.
  TCaptionControl* AddControl(TKenttaMaaritys* Kentta, TAluKentta* AKentta);
  // The link controls' list fetch while the user types.
  void HaeLinkkiLista(const QString& Filter, const QString& LinkKanta, const QString& Muoto, const QString& Haku,
                      int32_t Valittu, TPikaHakuOsumat& Lista);
  // The link controls' text fetch: queued into the open batch, else asked.
  QString HaeLinkkiTeksti(TObject* Sender, const QString& LinkKanta, const QString& LinkMuoto, int32_t Kortti);
  // The reply of one queued link-text or summary request.
  void LinkkiTekstiSaatu(TObject* Sender);
  // Refuses a malformed copy instruction typed into a text field.
  bool TarkistaKopiointi(TObject* Sender);

  // ---- rights
  // May the control be written now.
  bool KenttaSallittu(TCaptionControl* FControl, bool CheckReadOnly);
  bool TaulukossaVrkKentta(TCaptionControl* FControl);
  bool ReadOnly();

  // ---- required fields, cloning, navigation, search
  bool CheckPakolliset();
  bool CheckPakollinen(TCaptionControl* FControl, TWinControl* Sivu);
  virtual void KloonaaKortista(TRekKortti* VanhaKortti, bool FullCopy);
  void ChangeTab(int TabNr);
  bool ContainControls(TWinControl* Sivu);
  // 1 first, 2 previous, 3 next, 4 last card of the host's name list; Shift
  // and Ctrl as the keyboard holds them now.
  void VaihdaKorttia(int SiirtoSuunta);
  void VaihdaKorttia(int SiirtoSuunta, TShiftState Shift);
  void UpdateField(int32_t Kentta);
  bool FindField(const QString& FieldCaption, bool FromBegin, bool AlwaysExact);
  void HighLightFields(TKenttaList* Kentat);
  void HandleKentta(TKenttaMaaritys& Maar);
  virtual bool Control3D() { return true; }
  // The grade-entry editor walks and shows its one page only.
  virtual bool ArvSyottoEditori() const { return false; }

  // ---- summary and help fields
  virtual bool UpdateSumma(TCaptionControl* FControl, TWinControl* Sivu);
  // Refreshes the summaries whose code contains HakuRiviOsa (all for an
  // empty text) in one batch.
  void UpdateSummat(const QString& HakuRiviOsa);
  bool UpdateOhje(TCaptionControl* FControl, TWinControl* Sivu);
  void UpdateOhjeet();
  bool SummaKenttaSearch();
  void SetSummaKenttaSearch(bool Value);
  QString SummaArvo(TObject* Sender, const QString& HakuRivi);
  // Shows (or, asked again, hides) the help bubble of a control.
  void NaytaOhje(TObject* Sender);
  void PiilotaOhje();
  void MuokkaaOhjeteksti();
  TSpeechBubbleControl* KenttaOhje() const { return FKenttaOhje; }

  // ---- the fill
  virtual bool TaytaKentta(TCaptionControl* FControl, TWinControl* Sivu);
  virtual void TaytaKentat();
  void LueKortti();
  void LueJaTayta();
  // Every control but the summaries disabled.
  void LukitseKortti();
  void SovitaKorkeus();
  void SivuVaihtui();
  // With no field the user may see on any page, the first page says so
  // instead of the card area staying blank.
  void NaytaEiKenttia(bool Nayta);
  void KenttaMuuttui(TObject* Sender);
  // Removes the row highlight of the last group and highlights row Rivi of
  // Control's group (nullptr and -1 only remove).
  void RyhmaRiviKorostus(TCaptionControl* Control, int Rivi);
  // Applies a field's default value to a row; Report records it.
  void AsetaOletusarvo(TCaptionControl* Field, TWinControl* Row, bool Report);
  void PoistaLeaderMaaritykset();

  // ---- properties and events
  bool EditMode() const { return FEditMode; }
  void SetEditMode(bool Value);
  bool DynHeight() const { return FDynHeight; }
  void SetDynHeight(bool Value) { FDynHeight = Value; }
  THenkEditIsanta* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(THenkEditIsanta* Value) { FRekRuutu = Value; }
  bool RyhmaMuutos() const { return FRyhmaMuutos; }
  void SetRyhmaMuutos(bool Value) { FRyhmaMuutos = Value; }
  bool EstaVapautus() const { return FEstaVapautus; }
  void SetEstaVapautus(bool Value) { FEstaVapautus = Value; }
  bool ShowSanlaMenu() const { return FShowSanlaMenu; }
  void SetShowSanlaMenu(bool Value) { FShowSanlaMenu = Value; }
  bool JarjestaAutomaattisesti() const { return FJarjAuto; }
  void SetJarjestaAutomaattisesti(bool Value) { FJarjAuto = Value; }
  bool EiOletusarvoja() const { return FEiOletusarvoja; }
  void SetEiOletusarvoja(bool Value) { FEiOletusarvoja = Value; }
  bool KayttajaRyhmaChangePending() const { return FKayttajaRyhmaChangePending; }
  bool HenkOpsiChkMode() const { return FHenkOpsiChkMode; }
  bool SalliEmailSkandit() const { return FSalliEmailSkandit; }
  TPopupMenu* Menu() const { return FMenu; }
  TCaptionControl* PopCtrl() const { return FPopCtrl; }
  void SetPopCtrl(TCaptionControl* Value) { FPopCtrl = Value; }
  TControlMover* ControlMover() const { return FControlMover.get(); }
  THenkEditRunner* Runner() const { return FRunner.get(); }
  TSelkarRequestQueue* ReqQueue() const { return FReqQueue.get(); }
  const std::vector<TCaptionControl*>& SiirtoKenttaLista() const { return FSiirtoKenttaLista; }

  THenkEditChangeEvent OnKenttaChange;
  THenkEditHeightChangeEvent OnHeightChange;
  TNotifyEvent OnButtonClick;
  TReadDataEvent OnReadNewData;
  TNotifyEvent OnKenttaClick;
  TNotifyEvent OnTabChange;
  THenkEditSiirto OnKenttaMove;
  TCheckEnabledSpecial OnCheckEnabledSpecial;
  TFreeControls OnFreeControls;

  // The change confirmation of field Kentta: given to its control now and
  // to every control the editor makes for it later (rights reloads, the
  // field editor and the change history rebuild the controls).
  void SetKentanVahvistus(int32_t Kentta, std::function<bool(TObject* Sender)> Vahvistus);

  // The stand-in of the process's window-object quota: field controls that
  // the card editors of the program may hold at once (0 no limit).
  static int32_t KontrolliBudjetti();
  // Field controls the card editors hold now.
  static int32_t KontrolliLkm();

 protected:
  // Decides whether a laid-out field is shown, then makes its control.
  virtual void KenttaNaytetaan(TKenttaMaaritys* Kentta, TAluKentta* AKentta);
  // The popup menus: the normal one, the layout one and what happens when
  // one opens. Built by the menu code of the editor; empty here.
  virtual void MenuPopup(TObject* Sender);
  virtual void CreateNormalMenu();
  virtual void CreateKntEditMenu();
  // Handlers of the field controls whose work lies with the menus, layout
  // editing and the controls' own events.
  virtual void KenttaMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void KenttaMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  virtual void KenttaMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void RiviMaaraMuuttui(TObject* Sender, int Kork, int OldKork);
  virtual void SelectChangeMode(TObject* Sender);
  virtual void MuistioKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  virtual void LinkkiKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  virtual void PvmKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  virtual void HaeKuva(TObject* Sender);
  virtual void TabPainettu(TObject* Sender, bool ShiftPressed, bool& Handled);
  void ControlFocus(TObject* Sender);
  void SivuKlikkaus(TObject* Sender);
  void ClearSiirtoKenttaLista();
  // The next step of a search through the fields a summary field names.
  virtual void HaeSummaKentastaClick(TObject* Sender);

 public:
  // ---- the card-mode popup menu and its commands (henkeditValikko.cpp,
  // henkeditValitsimet.cpp)
  // The field control the menu was opened on (nullptr elsewhere) and the
  // screen point it opened at; MenuPopup sets both.
  TPoint MouseRClickPos() const { return FMouseRClickPos; }
  void SetMouseRClickPos(TPoint Value) { FMouseRClickPos = Value; }
  // Runs the menu's popup rules for Ctrl as if the menu opened on it at
  // the screen point Kohta.
  void AvaaValikko(TCaptionControl* Ctrl, TPoint Kohta);
  void AvaaRekClick(TObject* Sender);
  void HaeSamatClick(TObject* Sender);
  void HaePerheClick(TObject* Sender);
  void GeneroiClick(TObject* Sender);
  void JakaumaClick(TObject* Sender);
  void SanlaClick(TObject* Sender);
  void TyhjennaKentta(TObject* Sender);
  void ValitseListasta(TObject* Sender);
  // Sender: a menu item, Tag 1 copy, 2 cut, 3 paste.
  void Leikepoyta(TObject* Sender);
  // Sender: FLisaaRiviMenu or FPoistaRiviMenu.
  void LisaaPoistaRivi(TObject* Sender);
  // Sender: FJarjestaAscMenu or FJarjestaDescMenu.
  void JarjestaRivit(TObject* Sender);
  void SivuTaulukkona(TObject* Sender);
  void KopioiSisalto(TObject* Sender);
  // The pickers.
  void ValitseLinkki(TCaptionControl* Control);
  void ValitseKurssi(TCaptionControl* Control);
  void MuokkaaMuistio(TCaptionControl* Control);
  void MuokkaaLisatieto(TCaptionControl* Control);
  // The row control: the focused row of a multi-row control, else its
  // first row.
  TWinControl* RiviOhjain(TCaptionControl* Control) const;
  // The 1-based visible row of Control the menu's point falls on: the
  // focused row when the focus is in Control, else the row under the point.
  int RiviKohdassa(TCaptionControl* Control, TPoint Kohta) const;
  // A population-register field or a table holding one is not edited here.
  bool NotVrk(TCaptionControl* Control);

  TMenuItem* FAvaaRekMenu = nullptr;
  TMenuItem* FAvaaRekTaulukkoMenu = nullptr;
  TMenuItem* FHaeValinnalla = nullptr;
  TMenuItem* FHaeTauluKoko = nullptr;
  TMenuItem* FHaePerheMenu = nullptr;
  TMenuItem* FHaeSummaKentasta = nullptr;
  TMenuItem* FTyhjennaMenu = nullptr;
  TMenuItem* FValListastaMenu = nullptr;
  TMenuItem* FGeneroiMenu = nullptr;
  TMenuItem* FJakaumaMenu = nullptr;
  TMenuItem* FSanlaMenu = nullptr;
  TMenuItem* FKopioiMenu = nullptr;
  TMenuItem* FLeikkaaMenu = nullptr;
  TMenuItem* FLiitaMenu = nullptr;
  TMenuItem* FLisaaRiviMenu = nullptr;
  TMenuItem* FPoistaRiviMenu = nullptr;
  TMenuItem* FJarjestaAscMenu = nullptr;
  TMenuItem* FJarjestaDescMenu = nullptr;
  TMenuItem* FGridCtrlMnu = nullptr;
  TMenuItem* FSiirraRekisterinSisallaMenuItem = nullptr;

  // ---- the layout menu's entries (built by CreateKntEditMenu; nullptr
  // where the editor has no such entry) and the field settings changed
  // through them (henkeditAsetteluValikko.cpp)
  TMenuItem* FEditMenuItem = nullptr;
  TMenuItem* FHakuFilterMnu = nullptr;
  TMenuItem* FRenameMenuItem = nullptr;
  TMenuItem* FEditInfoMenuItem = nullptr;
  TMenuItem* FPakollinenMenuItem = nullptr;
  TMenuItem* FUniikkiMenuItem = nullptr;
  // The two sub-entries of "Uniikki tieto" in a register with an
  // identity-code field: the whole register (Tag 0) and duplicates allowed
  // for one identity code (Tag 2).
  TMenuItem* FUniikkiKokoItem = nullptr;
  TMenuItem* FUniikkiTuplatItem = nullptr;
  TMenuItem* FOletusMenuItem = nullptr;
  TMenuItem* FSuositusMenuItem = nullptr;
  TMenuItem* FOhjeTekstiMnu = nullptr;
  TMenuItem* FKopioitavissaMenuItem = nullptr;
  TMenuItem* FMuutaSivunKentat = nullptr;
  TMenuItem* FKaikkiKopioitaviksiItem = nullptr;
  TMenuItem* FKaikkiPakollisiksiItem = nullptr;
  TMenuItem* FSiirraSivuMenu = nullptr;
  TMenuItem* FSiirtoMenu = nullptr;
  TMenuItem* FSivunOikeudetItem = nullptr;

  // The flag commands: for the popup control, or for every selected
  // control when several are selected.
  void PakollinenClick(TObject* Sender);
  void SuositusClick(TObject* Sender);
  void KopioitavissaClick(TObject* Sender);
  // Sender: "Uniikki tieto" or one of its sub-entries.
  void UniikkiClick(TObject* Sender);
  // Every field of the active page copyable / required.
  void KaikkiKopioitaviksiClick(TObject* Sender);
  void KaikkiPakollisiksiClick(TObject* Sender);
  void OletusarvoClick(TObject* Sender);
  void MuutaInfokenttaaClick(TObject* Sender);
  void HakuFilterClick(TObject* Sender);
  // Sender: an entry of "Siirrä sivu"; the active page moves before it.
  void SiirraSivuClick(TObject* Sender);
  // Drag events of the field controls and page scroll boxes: only the
  // field-layout editor's field tree and info-field list may drop here.
  void RaahausSallittu(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void PudotaKentat(TObject* Sender, TObject* Source, int X, int Y);
  THenkEditKenttaEditori* KenttaEditori() const { return FKenttaEditori; }
  void SetKenttaEditori(THenkEditKenttaEditori* Value) { FKenttaEditori = Value; }
  // The search window open over the editor (default value, view, filter).
  TCustomHakuruutu* HakuRuutu() const { return FHakuRuutu; }

 protected:
  // What the layout menu shows when it opens.
  void AsetteluValikkoPopup();
  // Wires a page's scroll box or a field control to the drag handlers.
  void KytkeRaahaus(TControl* Kohde);
  // The drag started in the field-layout editor's window.
  bool KenttaEditoristaRaahattu(TObject* Source) const;

  THenkEditKenttaEditori* FKenttaEditori = nullptr;
  TCustomHakuruutu* FHakuRuutu = nullptr;

 protected:
  TPoint FMouseRClickPos;
  // Card 1 of the course register is left alone by clearing and pickers.
  bool KurssiKorttiYksi() const;

 private:
  // A control made by AddControl joins the list and the count.
  void LisaaKontrolli(TCaptionControl* C);
  // The type word a summary layout's search line gives.
  QString SummaTyyppi(const QString& HakuKoodi) const;
  // A summary's code rewritten so that its joined fields are separated by
  // blanks.
  static QString RivitaKoodi(const QString& HakuKoodi);
  // A search step of FindField from index Alku; -1 when none.
  int EtsiKentta(const QString& Teksti, int Alku, bool Tarkka);
  // The budget is used up: making controls stops, the user is told once.
  bool BudjettiTaynna();
  QString KantaNimi() const;
  // The page's scroll box (its first child).
  static TScrollBox* SivunScrollBox(TWinControl* Sivu);
  // The tab sheet a control lies on; nullptr when none.
  static TTabSheet* KontrollinSivu(TCaptionControl* C);

 protected:
  int32_t FIndex = 0;
  TKanta* FKanta = nullptr;
  std::unique_ptr<TMuutokset> FMuutokset;
  std::unique_ptr<TRekKortti> FInKortti;
  std::unique_ptr<TRekKortti> FNykKortti;
  std::unique_ptr<TControlMover> FControlMover;
  TPopupMenu* FMenu = nullptr;
  bool FDynHeight = false;
  bool FEditMode = false;
  std::unique_ptr<THenkEditRunner> FRunner;
  int32_t FNumParam = 0;
  TObject* FCtrlParam = nullptr;
  QString FStrParam;
  TCaptionControl* FPopCtrl = nullptr;
  std::unique_ptr<TThreadLock> FArrangeLock;
  THenkEditIsanta* FRekRuutu = nullptr;
  std::unique_ptr<TTabTracker> FTabTracker;
  bool FRyhmaMuutos = false;
  std::vector<TCaptionControl*> FLeaders;
  std::vector<TCaptionControl*> FDisOletukset;
  int FCloneMode = 0;
  std::unique_ptr<TSelkarRequestQueue> FReqQueue;
  std::vector<TCaptionControl*> FCapControls;
  bool FEstaVapautus = false;
  int FLastSearchPoint = -1;
  QString FLastSearchSummaKentta;
  bool FExactMatch = false;
  TQuorLinkBox* lastCtrl = nullptr;
  int lastListPos = 0;
  bool FSalliEmailSkandit = false;
  TCaptionControl* FLastGroupLeader = nullptr;
  bool FShowSanlaMenu = false;
  QString FImageFolderPath;
  bool FJarjAuto = false;
  std::vector<TCaptionControl*> FSiirtoKenttaLista;
  std::vector<std::pair<int32_t, std::function<bool(TObject*)>>> FKenttaVahvistukset;
  bool FReportChange = true;
  bool FKayttajaRyhmaChangePending = false;
  bool FEiOletusarvoja = false;
  TSpeechBubbleControl* FKenttaOhje = nullptr;
  std::unique_ptr<TVrkKentat> FVrkKentat;
  bool FHenkOpsiChkMode = false;

  // ---- field events: the date picker, e-mail letters, course-picker
  // filters, the wheel over a page (henkeditTapahtumat.cpp)
 public:
  // Opens the date dialog on the field's focused (else first) row and
  // writes the chosen date.
  void ValitseKalenterista(TQuorPvmEdit* Field);
  // A Nordic letter typed into an e-mail field: asked once per editor;
  // false (and Key cleared) when refused.
  bool TarkistaSahkopostiMerkki(QChar& Key);
  // The course picker's filters: a course that does not allow the link is
  // refused with a warning (nullptr); other nodes come back as they are.
  TQuorNode* TopKurssiSuodin(TQuorNode* Node);
  TQuorNode* NayttoKurssiSuodin(TQuorNode* Node);
  TQuorNode* HyvLukuKurssiSuodin(TQuorNode* Node);
  // The wheel over a page: near the host window's top edge it switches
  // tabs, elsewhere it scrolls the page.
  void HiiriRullaAlas(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  void HiiriRullaYlos(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
  void SivuHiiriYlos();
  void KenttaOhjeKlikkaus();
  // The folder of the last picture chosen for a photo field.
  const QString& ImageFolderPath() const { return FImageFolderPath; }

 private:
  void HiiriRulla(bool Alas, TPoint MousePos, bool& Handled);
  TQuorNode* KurssiSuodin(TQuorNode* Node, int Tapa);

  // ---- layout editing: selecting, moving and sizing on the grid, pushing
  // neighbours aside, adding and deleting fields and pages, saving the
  // layout (henkeditAsettelu.cpp)
 public:
  // Places a field with no layout yet on the active page; -1 lets the
  // editor choose that coordinate (X, Y in the page's screen pixels).
  virtual void AddNewControl(TKenttaMaaritys* Kentta, int X, int Y);
  void AddNewSumma(TSummaKentta* SummaKentta, int X, int Y);
  // Deletes the control of a field (Alu nullptr) or of a summary field.
  void DeleteControl(TKenttaMaaritys* Kentta, TAluKentta* Alu);
  // Definitions dropped here but not yet placed.
  std::vector<TObject*>& UusiKenttaBuffer() { return FUusiKenttaBuffer; }
  void DeleteFromBuffer(TObject* Kentta);
  // Writes every page and control back into the register's layout.
  virtual void SaveFields(TObject* Sender);
  virtual bool SaveField(TCaptionControl* FControl, TWinControl* Sivu);
  // Pushes the controls below a multi-row control that changed height.
  void ArrangeFields(TObject* Sender, int Kork, int OldKork);
  // Pushes aside the controls on the right that Control now overlaps.
  void JarjestaViereiset(TCaptionControl* Control);
  void HandleMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ShowRenameMenu();
  // The layout menu's own commands.
  void LisaaSivu(TObject* Sender);
  void PoistaSivu(TObject* Sender);
  void NimeaSivu(TObject* Sender);
  void SiirraSivulle(TObject* Sender);
  void MuutaKentanNimi(TObject* Sender);
  // Opens the search-line window on a link field's display format.
  void MuokkaaNakyma(TObject* Sender);
  // The rights of the active page's fields as a grid.
  void SivunOikeudet(TObject* Sender);
  bool MultiDrag() const { return FMultiDrag; }
  // The group selection becomes Lista, each member marked.
  void ValitseSiirtoon(const std::vector<TCaptionControl*>& Lista);
  TThreadLock* ArrangeLock() const { return FArrangeLock.get(); }

 protected:
  // The width that pushing below counts for a control: a check box's
  // caption and box, any other its width.
  int AsetteluLeveys(TCaptionControl* C);
  void EtsiAllaOlevat(const std::vector<TCaptionControl*>& Ctrls, std::vector<TCaptionControl*>& Muuttuvat, int T,
                      int B, int L, int R, int Muutos);
  void AddTaulukko(const std::vector<TCaptionControl*>& Ctrls, std::vector<TCaptionControl*>& Muuttuvat,
                   TCaptionControl* Vrt, int Muutos);
  // A page's entries in the two page sub-menus.
  void LisaaSivuValikkoihin(TTabSheet* Sivu);
  // The layout menu's entries are let go (their menu is rebuilt).
  void UnohdaAsetteluValikko();

  bool FMultiDrag = false;
  int FOrigX = 0;
  int FOrigY = 0;
  std::vector<TObject*> FUusiKenttaBuffer;
  // The page whose aligning waits for a group drag to end.
  TScrollBox* FRaahausSivu = nullptr;

 private:
  void Tyonna(TCaptionControl* C, const std::vector<TCaptionControl*>& Lista, int H);
  bool Valittu(TCaptionControl* C) const;
  // The selected controls snapped together to the page's grid.
  void KohdistaValitut(TScrollBox* Sivu);
  TScrollBox* SivuNimella(const QString& Nimi);
};

// The editor's card kept (EstaVapautus) for a scope: the host must not let
// the card go while a picker, dialog or command is at work; also on failure.
class TEstaVapautusScope {
 public:
  explicit TEstaVapautusScope(THenkEdit* Edit) : FEdit(Edit) {
    if (FEdit) FEdit->SetEstaVapautus(true);
  }
  ~TEstaVapautusScope() {
    if (FEdit) FEdit->SetEstaVapautus(false);
  }
  TEstaVapautusScope(const TEstaVapautusScope&) = delete;
  TEstaVapautusScope& operator=(const TEstaVapautusScope&) = delete;

 private:
  THenkEdit* FEdit;
};

// The register windows' editor: the layout menu decides the copyable flag
// itself.
class TRekisteriHenkEdit : public THenkEdit {
 public:
  using THenkEdit::THenkEdit;
  TScrollBox* FindPage(const QString& Name, bool LuoUusi) override;

 protected:
  void MenuPopup(TObject* Sender) override;
};

// The grade-entry editor placed on each study-record tab: the fields of one
// record of "arvsyota" on one scrolling surface without tabs, the host's
// own menu entries, and fixed rules for some grade-record fields.
class TArvSyottoHenkEdit : public THenkEdit {
 public:
  explicit TArvSyottoHenkEdit(TComponent* AOwner = nullptr);

  bool ArvSyottoEditori() const override { return true; }
  // The one surface, whatever the name; made on the first call.
  TScrollBox* FindPage(const QString& Name, bool LuoUusi) override;
  TWinControl* FindActivePage() override { return this; }
  TScrollBox* ActiveScrollBox() override { return FScrollBox; }
  void CreateDefaultPage() override {}
  QString GetHenkEditLinkKanta(int32_t KntNum) override;
  // Whether the fill may enable a control: fields 21, 22 and 100 never,
  // 50 to 52 only with the extended other assessment.
  bool ArvSyottoEnabledSpecial(TCaptionControl* FControl);

  TScrollBox* ScrollBox() const { return FScrollBox; }
  bool LaajennettuMuuArviointi() const { return FLaajennettuMuuArviointi; }
  void SetLaajennettuMuuArviointi(bool Value) { FLaajennettuMuuArviointi = Value; }
  // The host's entries, appended to the editor's menu when set.
  TMenuItem* Asteikko() const { return FAsteikkoMnu; }
  void SetAsteikko(TMenuItem* Value);
  TMenuItem* KopioiSuoritus() const { return FCopySuorMenu; }
  void SetKopioiSuoritus(TMenuItem* Value);
  TMenuItem* LiitaSuoritus() const { return FPasteSuorMenu; }
  void SetLiitaSuoritus(TMenuItem* Value);
  TMenuItem* HaePoissaolot() const { return FHaePoissaMenu; }
  void SetHaePoissaolot(TMenuItem* Value);
  // Called at every popup with the field control (nullptr elsewhere).
  TNotifyEvent OnShowPopup;

 protected:
  void MenuPopup(TObject* Sender) override;
  // A separator first unless the menu is empty or ends in one.
  void LisaaErotin();

  TMenuItem* FAsteikkoMnu = nullptr;
  TScrollBox* FScrollBox = nullptr;
  bool FLaajennettuMuuArviointi = false;
  TMenuItem* FCopySuorMenu = nullptr;
  TMenuItem* FPasteSuorMenu = nullptr;
  TMenuItem* FHaePoissaMenu = nullptr;
};

// The verbal-assessment editor: grade, date, teacher and the assessment
// text at fixed places, the teacher chosen among the allowed ones.
class TSanlaArvHenkEdit : public TArvSyottoHenkEdit {
 public:
  using TArvSyottoHenkEdit::TArvSyottoHenkEdit;
  const std::vector<int32_t>& SallitutOpet() const { return FSallitutOpet; }
  void SetSallitutOpet(const std::vector<int32_t>& Value) { FSallitutOpet = Value; }

 protected:
  void KenttaNaytetaan(TKenttaMaaritys* Kentta, TAluKentta* AKentta) override;

  std::vector<int32_t> FSallitutOpet;
};
