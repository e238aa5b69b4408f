// The owner-drawn list grid of the timetabling windows: its own header,
// scroll bars and frozen column, rows painted through one row-high bitmap
// (only the visible lines and columns), selection, highlight, keys, hints,
// popup menu, sorting, search and the sum row.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "vakri/grid/RyhCtrlPaneeli.h"
#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/model/VakriViite.h"

class THeaderControl;
class THeaderSection;
class TMenuItem;
class TPopupMenu;
class TQuorScrollBar;
class TSpeechBubbleControl;
class TVakriKoulu;
class TVakriBaseClass;
class TJakso;
class TJaksoJarj;
class TRyhma;
class TResurssi;
class TForm;
class TPanel;
class TTabControl;
class TButton;
class TCheckBox;
class TEdit;
class TVakriHaku;
class TPalkki;
class TCustomSarakeEdit;
class TColorDialog;
class TKanta;
class TRawStringList;

enum TRyhMoodi : uint8_t {
  ryhNormaali,
  ryhJaaKahteen,
  ryhJaaUseaan,
  ryhMuutaValintoja,
  ryhErotaLuokkia,
  ryhErotaRyhmia,
  ryhTyhjennaRyhmia
};
enum TDragDropTila : uint8_t { dragDisabled, dragNone, dragNimi, dragValinta };
enum TSummaRiviMode : uint8_t { srmNone, srmRiviLkm, srmRastiLkm, srmValintaLkm, srmValittujaLkm };
enum TJemmaMode : uint8_t { jmVakriOlio, jmKetjuSelectedJakso, jmKetjuJaksottamattomat, jmKetjuOrigPalkki };

using TCheckChangesEvent = std::function<bool(TObject* Sender)>;
using TOnJaksoChangeEvent = std::function<void(TJakso* Jakso)>;
using TOnJJarjChangeEvent = std::function<void(TJaksoJarj* JJarj)>;
using TSetSelectedAliOlioEvent = std::function<void(TObject* Sender)>;
using TVakriGetAliOlioEvent = std::function<TVakriBaseClass*(TObject* Olio)>;

// The side panel of the grouping modes: its controls are made by the
// grouping window; the choice grid shown in it by the grid.
struct TRyhApuLista {
  TCustomRyhCtrl* ValCtrl = nullptr;
  TPanel* Otsikko = nullptr;
  TTabControl* KurCtrl = nullptr;
  TButton* Toiminto = nullptr;
  TButton* Hylkaa = nullptr;
  TPanel* Paneeli = nullptr;
  TPanel* AlaPaneeli = nullptr;
  TCheckBox* Optio = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  QString OrigOtsikko;
  TObject* ModPalkki = nullptr;
};

// One remembered selected row across a model change.
struct TValittuJemma {
  TJemmaMode Mode = jmVakriOlio;
  uint32_t Idx = 0;
};

// A finished in-place edit for the owner to store; false stops a mass edit.
using TRyhEditEvent = std::function<bool(TCustomRyhCtrl* Sender, TObject* Olio, TRyhSarake* Sarake,
                                         const QString& Tieto, const QString& OrigTieto)>;
using TOnGetSarakeEvent = std::function<bool(TRyhSarake* Sarake)>;

using TRyhLegoInfoEvent = std::function<void(TObject* Sender, TObject* Oppilas, TObject* Ketju)>;

// Every grid class declares its empty twin with this line (in its public
// part), so that a copy of a grid keeps its class.
#define RYH_CTRL_KOPIO(Luokka) \
  TCustomRyhCtrl* LuoSamanlainen() const override { return new Luokka(); }

class TCustomRyhCtrl : public TCustomControl {
 public:
  explicit TCustomRyhCtrl(TComponent* AOwner = nullptr);
  ~TCustomRyhCtrl() override;

  // A grid of this grid's class, owned by nobody, with copies of the
  // columns (their captions and settings as they are now), the same
  // school, modes, period, selected sub-object and checked objects and no
  // rows; null when the class makes no twin of its own. Columns whose class
  // makes no copy of its own are left out.
  std::unique_ptr<TCustomRyhCtrl> Kopio() const;
  // An empty grid of this grid's own class; RYH_CTRL_KOPIO writes it.
  virtual TCustomRyhCtrl* LuoSamanlainen() const { return new TCustomRyhCtrl(); }

  // ---- virtual operations
  virtual void SarakeClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y);
  virtual void SarakeRightClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y);
  virtual void SarakeMouseMove(TRyhSarake* Sarake, TObject* Olio, int X, int Y);
  virtual void HandleListaKeyDown();
  virtual void DrawHeaderSection(THeaderControl* HeaderControl, THeaderSection* Section, const TRect& Rect,
                                 bool Pressed);
  virtual void JarjestaIndeksinMukaan();
  virtual TColor GetTekstiVari(TObject* Olio);
  virtual TColor GetTaustaVari(TObject* Olio);
  virtual TColor ReunaVari();
  virtual void MenuPopup(TObject* Sender);
  virtual bool VarmistaMassamuutos();
  virtual void AddOlio(TObject* Olio, int Index = -1);
  virtual void CreateMenus();
  virtual void SetValitutOliotBuffer(const QByteArray& Buffer);
  virtual TSafeStringList* ValittavatSarakkeet(const QString& Naytettavat);
  virtual void TyhjaaSarakkeet();
  virtual void OptimoiSarakeLeveydet(TRyhSarake* Sarake);
  virtual TColor OnGetSarakeBrushColor(int Index);
  virtual TColor OnGetSarakeFontColor(int Index);
  virtual TFontStyles OnGetSarakeFontStyle(int Index);
  virtual QString OnGetSarakeText(int Index);

  // ---- rows and columns
  TSafeTList* Oliot() const { return FOliot.get(); }
  // The rows in use: the leader's in a led grid.
  TSafeTList* Rivit() const;
  TSafeTList* Sarakkeet() const { return FSarakkeet.get(); }
  int SarakeCount() const { return FSarakkeet->Count(); }
  TRyhSarake* Sarake(int Index) const;
  // Adds a column owned by the grid, in the order of its PaikkaNro.
  TRyhSarake* AddSarake(TRyhSarake* Sarake, const QString& Caption, int Width);
  TSafeTList* OtsikkoSarakkeet() const { return FOtsikkoSarakkeet.get(); }
  TSafeTList* Sortattavat() const { return FSortattavat.get(); }
  void Clear(int Lkm = 0, bool DoPaint = true);

  // ---- parts and geometry
  THeaderControl* Header() const { return FHeader; }
  TQuorScrollBar* Scroll() const { return FHissi; }
  TQuorScrollBar* HorizScroll() const { return FScroll; }
  const TRect& PiirtoRect() const { return FPiirtoRect; }
  int Rivikorkeus() const { return FRiviKork; }
  int RiviLkm() const { return FRiviLkm; }
  int ExtraKork() const { return FExtraKork; }
  TBitmap* TmpBitmap() const { return FTmpBitmap.get(); }
  int ScrollPlus() const { return FScrollPlus; }
  int HissiPlus() const { return FHissiPlus; }
  int SarakeWidth() const;
  int Right() const;
  // Check boxes are drawn without their frame: a display grid with its
  // checking switched off.
  virtual bool RastitVainLuku() const { return false; }
  TSpeechBubbleControl* Ohje() const { return FOhje; }
  const QString& TyhjaSivuOhje() const { return FTyhjaSivuOhje; }
  void SetTyhjaSivuOhje(const QString& Value) { FTyhjaSivuOhje = Value; }
  const TRyhVarit& Varit() const { return LeaderCtrl()->FVarit; }
  TBitmap* Ikoni(int Index) const { return FIkonit[static_cast<size_t>(Index)].get(); }

  int RiviAt(int Y) const;
  TObject* OlioAt(int Y) const;
  TRyhSarake* SarakeAt(int X) const;
  void UpdateScroll(TRyhSarake* Sar);
  void UpdateScroll(int Rivi);
  void UpdateScrollByValitutOliot();

  // Lays out and repaints the rows (in the paint event; elsewhere the
  // lines are invalidated and drawn by the next paint).
  void PaintRivit(bool Slaves);
  void PaintKorostus();

  // ---- leader and slaves
  TCustomRyhCtrl* Leader() const { return FLeader; }
  void SetLeader(TCustomRyhCtrl* Value);
  TCustomRyhCtrl* LeaderCtrl() { return FLeader ? FLeader : this; }
  const TCustomRyhCtrl* LeaderCtrl() const { return FLeader ? FLeader : this; }
  TSafeTList* Slaves() const { return FSlaves.get(); }
  // Appends a grid that follows this one.
  void AddSlave(TCustomRyhCtrl* Slave);

  // ---- model changes: selection, pressed objects and editor kept as
  // object indices (the model objects may be replaced meanwhile)
  void HandleBeforeChange(TObject* Sender);
  void HandleAfterChange(TObject* Sender);
  void PaivitaJemma();
  const std::vector<TValittuJemma>& ValitutJemma() const { return FValitutJemma; }
  uint32_t SelectedIdx() const { return FSelectedIdx; }
  // 0 for none or when a chain cannot tell its bars.
  uint32_t MuistaIdx(TObject* Olio) const;
  TObject* EtsiIdx(uint32_t Idx) const;
  // The rows are lesson chains.
  bool KetjuRivit() const;

  // ---- column widths, the column chooser and stored layouts
  static int ScaleSarakeWidth(int Koko, int Oletus, int Raja);
  void AutoSizeSarakeLeveys(uint8_t AutoSizeMode);
  void OptimoiSarakeLeveys();
  // Sizes a column to its widest cell (Raja 0: no limit).
  void SovitaSarake(TRyhSarake* Sarake, int Raja);
  void SaveSarakeLeveydet(bool Nollaa);
  // The settings text with this grid's columns written into it (the
  // changed records moved to the end); widths in 96-dpi pixels.
  QByteArray SarakeAsetuksetTekstina(bool Nollaa) const;
  const QByteArray& SarakeString() const { return FSarakeString; }
  void SetSarakeString(const QByteArray& Value) { FSarakeString = Value; }
  int SarakeBase() const { return FSarakeBase; }
  void SetSarakeBase(int Value) { FSarakeBase = Value; }
  // The grid stores its widths when a header press is released.
  virtual bool TallentaaLeveydet() const { return true; }
  void LueNakyvatSarakkeet(TSafeStringList* SarLista);
  bool ValitseNakyvat(int AktTabi, const QString& Naytettavat);
  TSafeStringList* NakyvatSarakkeet() const { return FNakyvatSarakkeet.get(); }
  void CreateSelkarHakuSarakkeet();
  TSafeTList* SelkarHakuSarakkeet() const;
  int SelkarHakuSarakkeetCount() const;
  void UpdateSelkarSarakeHaut(TObject* Sender);
  static bool KannanHakuSallittu(TKanta* Kanta);
  void NaytaDisabloituSarake();
  TRyhSarake* HeaderPopupSarake() const { return FHeaderPopupSarake; }
  TMenuItem* HeaderAutoSizeMenu() const { return FHeaderAutoSizeMenu; }
  TMenuItem* HeaderAutoSizeToWindowMenu() const { return FHeaderAutoSizeToWindowMenu; }
  TMenuItem* HeaderAutoSizeToAllMenu() const { return FHeaderAutoSizeToAllMenu; }
  void HeaderMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HeaderMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HeaderSectionResize(THeaderSection* Section);

  // The column chooser dialog of the trays (through the services).
  using TSarakeValitsin = ::TSarakeValitsin;

  // ---- in-place editing
  TCustomSarakeEdit* Edit() const { return LeaderCtrl()->FEdit; }
  TSafeTList* Editors() const { return LeaderCtrl()->FEditors.get(); }
  bool StartEdit(TRyhSarake* Sarake, int Rivi);
  void TallennaEdit(TObject* Sender);
  void StopEdit(TObject* Sender);
  bool EditVisible(TCustomRyhCtrl* AParent) const;
  void EditMemo(TRyhSarake* Sarake);
  virtual void MuutaVari(TObject* Sender);
  void OpenKysyPvm(TObject* Sender);
  void OpenPicker(TObject* Sender);
  bool PickEditTieto(const QString& Caption, const QString& KantaNimi, const QString& HakuAakk,
                     const QString& HakuRivi, int FieldNum);
  TSafeTList* EditOliot() const;
  bool MultiEdit() const;
  TSafeTList* GetEditoitavat() const;

  // ---- sub-object, shared query, identical lessons, duration factor
  TObject* SelectedAliOlio() const { return FSelectedAliOlio; }
  void SetSelectedAliOlio(TObject* Value);
  int SelectedAliOlioCount() const;
  TVakriBaseClass* GetSelectedAliOlio(TObject* Olio);
  TVakriBaseClass* GetSelectedAliOlio(int Index) const;
  TVakriHaku* Haku() const { return FHaku; }
  void AddHaku(TVakriHaku* UusiHaku);
  void ClearHaku();
  bool IdenticalValinnat();
  bool IdenticalValinnat(TSafeTList* Lista);
  void SelectIdenticalValinnat();
  TMurtoLuku GetJaksottamattaKerroin() const;

  // ---- the side panel of the grouping modes (the leader's)
  TRyhApuLista& ApuLista() { return LeaderCtrl()->FApuLista; }
  void NaytaApuPaneeli(TRyhMoodi RyhMoodi, const QString& PaaOtsikko, const QString& ToimintoOtsikko,
                       const QString& OptioOtsikko, TVakriBaseClass* Olio);
  void ApuOptioClick(TObject* Sender);
  // ---- the choice grid of the side panel (answered by the choice grids
  // of the trays; a plain grid keeps no stored choices)
  // How many of the stored choices hold the student (the live one counted).
  virtual int OppilaanValinnat(TObject* Olio) { return ValitutOliot()->IndexOf(Olio) >= 0 ? 1 : 0; }
  // A choice grid of the grouping window: its info columns mark the students
  // who chose the group's course and the ones chosen more than once.
  virtual bool RyhmittelynValintaRuudukko() const { return false; }
  // A display grid of the info windows (its query columns are plain columns).
  virtual bool NaytaTiedotRuudukko() const { return false; }
  // Stores the live choice as column Index's and repaints.
  virtual void PaivitaValintalista(int) { PaintRivit(false); }
  // A new list of column Index's stored choice (the caller frees it).
  virtual TSafeTList* ValintaOlioLista(int) { return nullptr; }
  // The stored choices, one object-index buffer per column; nullptr for none.
  virtual TRawStringList* ValintaListat() { return nullptr; }
  virtual void RyhmaLukittuMode(bool) {}

  // The side panel's choice grid was shown (the grouping window turns its
  // actions off meanwhile).
  TNotifyEvent OnApuPaneeliNaytetty;
  // The bar list's period, by which free hours become hours: the period of
  // a bar list beside the placement grid, else none.
  virtual TJakso* PalkkiListanJakso() const { return nullptr; }

  // ---- settings
  // The periodisation grid (its selected period's column is shaded).
  virtual bool JaksotusRuudukko() const { return false; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TRyhMoodi Moodi() const { return LeaderCtrl()->FMoodi; }
  void SetMoodi(TRyhMoodi Value) { FMoodi = Value; }
  TJakso* SelectedJakso() const { return FSelectedJakso; }
  void SetSelectedJakso(TJakso* Value);
  TJaksoJarj* SelectedJJarj() const { return FSelectedJJarj; }
  void SetSelectedJJarj(TJaksoJarj* Value);
  TKestoMoodi KestoMode() const { return LeaderCtrl()->FKestoMode; }
  void SetKestoMode(TKestoMoodi Value) { LeaderCtrl()->FKestoMode = Value; }
  TRyhSarake* FreezeSarake() const { return FFreezeSarake; }
  void SetFreezeSarake(TRyhSarake* Value) { FFreezeSarake = Value; }
  TForm* OwnerForm() const { return FOwnerForm; }
  void SetOwnerForm(TForm* Value) { FOwnerForm = Value; }

  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
  bool UnSelectEnabled() const { return FUnSelectEnabled; }
  void SetUnSelectEnabled(bool Value) { FUnSelectEnabled = Value; }
  bool ValintaEnabled() const { return FValintaEnabled; }
  void SetValintaEnabled(bool Value);
  bool DragEnabled() const { return FDragEnabled; }
  void SetDragEnabled(bool Value) { FDragEnabled = Value; }
  TDragDropTila DragDropTila() const { return FDragDropTila; }
  void SetDragDropTila(TDragDropTila Value) { FDragDropTila = Value; }
  bool DblClickAutoSizeEnabled() const { return FDblClickAutoSizeEnabled; }
  void SetDblClickAutoSizeEnabled(bool Value) { FDblClickAutoSizeEnabled = Value; }
  bool ShowHintWithoutDelay() const { return FShowHintWithoutDelay; }
  void SetShowHintWithoutDelay(bool Value) { FShowHintWithoutDelay = Value; }
  bool IdenticalColWidths() const { return FIdenticalColWidths; }
  void SetIdenticalColWidths(bool Value) { FIdenticalColWidths = Value; }
  bool SijoitteluMoodi() const { return FSijoitteluMoodi; }
  void SetSijoitteluMoodi(bool Value) { FSijoitteluMoodi = Value; }
  bool OverrideOikeudet() const { return FOverrideOikeudet; }
  void SetOverrideOikeudet(bool Value) { FOverrideOikeudet = Value; }
  bool ValintaCtrl() const { return FValintaCtrl; }
  void SetValintaCtrl(bool Value) { FValintaCtrl = Value; }
  bool SalliLegoClick() const { return FSalliLegoClick; }
  void SetSalliLegoClick(bool Value) { FSalliLegoClick = Value; }
  bool JaksotusKaynnissa() const { return FJaksotusKaynnissa; }
  void SetJaksotusKaynnissa(bool Value) { FJaksotusKaynnissa = Value; }
  bool EstaSarakeKorostus() const { return FEstaSarakeKorostus; }
  void SetEstaSarakeKorostus(bool Value) { FEstaSarakeKorostus = Value; }
  int ActivePalkkiIdx() const { return FActivePalkkiIdx; }
  void SetActivePalkkiIdx(int Value) { FActivePalkkiIdx = Value; }
  bool EstaKorostus();
  void SetEstaKorostus(bool Value) { LeaderCtrl()->FEstaKorostus = Value; }
  bool EstaKorostusValituissa() const { return LeaderCtrl()->FEstaKorostusValituissa; }
  void SetEstaKorostusValituissa(bool Value) { FEstaKorostusValituissa = Value; }

  // ---- selection, highlight, checks (interaction)
  TObject* SelectedOlio() const;
  void SetSelectedOlio(TObject* Value);
  TSafeTList* ValitutOliot() const { return LeaderCtrl()->FValitutOliot.get(); }
  void SetValitutOliot(const TSafeTList* Value);
  void ValitseOlio(TObject* Olio, TShiftState Shift);
  // Not another school's chain or work-time type.
  static bool Valittavissa(TObject* Olio);
  void AsetaValinta(const TSafeTList* Lista);
  void ValitseKaikki();
  void PoistaValinnat();
  void ValitseKaanteinen();
  int KorostettuRivi() const { return LeaderCtrl()->FKorostettuRivi; }
  void SetKorostettuRivi(int Value);
  TObject* KorostettuOlio();
  TObject* KorostettuSarake() const { return LeaderCtrl()->FKorostettuSarake; }
  void SetKorostettuSarake(TObject* Value);
  TSafeTList* CheckLista() const { return FCheckLista.get(); }
  void SetCheckLista(const TSafeTList* Value);
  void SetCheckListaBuffer(const QByteArray& Buffer);
  TSafeTList* DisabledLista() const { return FDisabledLista.get(); }
  TSafeStringList* DisabledInfot() const { return FDisabledInfot.get(); }
  void SetDisabledLista(const TSafeTList* Value);
  void SetDisabledListaBuffer(const QByteArray& Buffer);
  void AddDisabledListat(TVakriBaseClass* Olio, const QString& Info);
  void ClearDisabledListat();
  // The first column's faded colour for the object.
  TColor DisabledTextColor(TObject* Olio, int Kerroin);
  void MuutaValinta(TObject* Sender);
  void PoistaSarakeValinnat();
  TSafeTList* ValSarTunnisteet() const { return FValSarTunnisteet.get(); }
  TSafeTList* ValSarLista() const { return FValSarLista.get(); }
  TPoint MousePos() const { return FMousePos; }
  TObject* MouseDownOlio() const { return FMouseDownOlio; }
  void KopioiValitut();
  void TulostaValitut();
  void ListaKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void ListaKeyPress(TObject* Sender, QChar& Key);

  TPopupMenu* MainMenu() const { return FMainMenu; }
  TMenuItem* ValKaikki() const { return FValKaikki; }
  TMenuItem* PoistaValKaikki() const { return FPoistaValMenu; }
  TMenuItem* ValKaanteinen() const { return FValKaanteinen; }
  TMenuItem* CopyToClipMenu() const { return FCopyToClipMenu; }
  TMenuItem* PrintSelectedMenu() const { return FPrintSelectedMenu; }

  // ---- sorting, search, sum row
  TRyhSarake* SortSarake() const { return FSortSarake; }
  void SetSortSarake(TRyhSarake* Value) { FSortSarake = Value; FSortDone = false; }
  bool SortReverse() const { return FSortReverse; }
  void SetSortReverse(bool Value) { FSortReverse = Value; FSortDone = false; }
  bool SortDone() const { return FSortDone; }
  TRyhSarake* NimiSarake() const { return FNimiSarake; }
  void SetNimiSarake(TRyhSarake* Value) { FNimiSarake = Value; }
  TRyhSarake* NimiSarake2() const { return FNimiSarake2; }
  void SetNimiSarake2(TRyhSarake* Value) { FNimiSarake2 = Value; }
  void Sort();
  void SortValitut();
  // A click on a header section (sort column, direction).
  void HeaderSectionClick(THeaderSection* Section);
  TRyhma* IndexLuokka() const { return LeaderCtrl()->FIndexLuokka; }
  void SetIndexLuokka(TRyhma* Value);
  TResurssi* IndexMuuResurssi() const { return LeaderCtrl()->FIndexMuuResurssi; }
  void SetIndexMuuResurssi(TResurssi* Value);
  const QString& Etsittava() const { return FEtsittava; }
  void SetEtsittava(const QString& Value);
  int EtsiRivi() const { return FEtsiRivi; }
  bool Etsi();
  bool EtsiNext();
  bool ShowSummat() const { return FShowSummat; }
  void SetShowSummat(bool Value);
  TSummaRiviMode SummaRiviMode() const { return FSummaRiviMode; }
  void SetSummaRiviMode(TSummaRiviMode Value);
  void NollaaSarakeSummaRivit();

  // ---- events
  TNotifyEvent OnSelect;
  TNotifyEvent OnRightClick;
  TCheckChangesEvent OnCheckChanges;
  TNotifyEvent OnOpenEditor;
  TNotifyEvent OnCheckClick;
  TKeyEvent OnRyhKeyDown;
  TNotifyEvent OnRyhMouseMove;
  TOnJaksoChangeEvent OnJaksoChange;
  TOnJJarjChangeEvent OnJJarjChange;
  TNotifyEvent OnEstaKorostus;
  TRyhLegoInfoEvent OnLegoInfo;
  TSetSelectedAliOlioEvent OnSetSelectedAliOlio;
  TRyhEditEvent OnEdit;
  TNotifyEvent OnStartEdit;
  TNotifyEvent OnStopEdit;
  TOnGetSarakeEvent OnVarmistaMuutos;
  TVakriGetAliOlioEvent OnGetSelectedAliOlio;

  // Platform slots.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

 protected:
  // A press on a cell of an editable column starts its edit; true when the
  // press ends there.
  bool AloitaMuokkaus(TRyhSarake* Sarake, TObject* Olio, int X);
  // The period goes to the grid's hour columns (they come with their own
  // module); with Muuttui a periodisation column of it is scrolled to.
  virtual void AsetaSarakkeidenJakso(bool Muuttui);
  // The right a cell edit needs (12; the periodisation grid asks 18).
  virtual int EditOikeus() const { return 12; }
  // A display grid toggles its check marks in a check column.
  virtual bool CheckSarakeValitsee() const { return false; }

  void Paint() override;
  void Resize() override;
  void Notification(TComponent* AComponent, bool Inserted) override;

  // Can take the focus: it and its parents up to the window visible and
  // enabled.
  bool VoiPiirtaa() const;
  void AsetaSarakkeet();
  void AsetaScrollit();
  void LaskeRivit();
  // Keeps the open editor over its own object's row and its column after a
  // scroll or a row change; when either has left the view and Sulje is set,
  // its text is committed and it closes (never inside the paint event, as
  // the commit may ask a question).
  void SeuraaEditori(bool Sulje);
  void UnohdaSarakkeetJohtajassa();
  void PaintRivi(TObject* Olio);
  void KopioiRivi(int I);
  void PaintSummaRivi();
  void PaintTyhjaSivu();
  // Repaints one row when it is visible.
  void PaintYksiRivi(int Rivi);
  void PiirraRivitNyt(bool Slaves);
  void HeaderMouseMove(TShiftState Shift, int X, int Y);
  void CellHint(TRyhSarake* Sarake, TObject* Olio);
  void SummaHintAt(TRyhSarake* Sarake, int Y);
  void CancelHint();
  // Steps from a row in a direction; returns the row ended on.
  int Askella(int Rivi, int Suunta, bool Tarkka, TShiftState Shift, int Nykyinen);
  void SortLista(TSafeTList* Lista);
  static uint32_t OlioIndeksi(TObject* Olio);
  void AsetaSummatKaikille(bool Value, TSummaRiviMode Mode, bool ModeToo);

  std::unique_ptr<TSafeTList> FSarakkeet;
  std::unique_ptr<TSafeTList> FOliot;
  std::unique_ptr<TSafeTList> FOtsikkoSarakkeet;
  std::unique_ptr<TBitmap> FTmpBitmap;
  THeaderControl* FHeader = nullptr;
  TQuorScrollBar* FScroll = nullptr;
  TQuorScrollBar* FHissi = nullptr;
  TRect FPiirtoRect;
  int FRiviKork = 0;
  int FRiviLkm = 0;
  int FExtraKork = 0;
  int FSarLev = 0;
  int FScrollPlus = 0;
  int FHissiPlus = 0;
  TRyhSarake* FFreezeSarake = nullptr;
  int FFreezePos = 0;
  bool FLargeFontInitDone = true;
  bool FHeaderResizing = false;
  TSpeechBubbleControl* FOhje = nullptr;
  QString FTyhjaSivuOhje;
  std::unique_ptr<TBitmap> FIkonit[3];
  std::unique_ptr<TSafeTList> FValitutOliot;
  int FKorostettuRivi = -1;
  int FEdKorostettuRivi = -1;
  TObject* FKorostettuSarake = nullptr;
  TObject* FEdKorostettuSarake = nullptr;
  bool FEdKorostusValituissa = false;
  TObject* FMouseDownOlio = nullptr;
  TObject* FEdMouseDownOlio = nullptr;
  TPoint FMouseDownPos;
  TPoint FMouseMovePos;
  TPoint FMousePos;
  bool FCtrlPressed = false;
  bool FMousePaint = false;
  bool FDoMouseUp = false;
  TObject* FHintOlio = nullptr;
  std::unique_ptr<TSafeTList> FCheckLista;
  std::unique_ptr<TSafeTList> FDisabledLista;
  std::unique_ptr<TSafeStringList> FDisabledInfot;
  std::unique_ptr<TSafeTList> FValSarTunnisteet;
  std::unique_ptr<TSafeTList> FValSarLista;
  TRyhSarake* FSortSarake = nullptr;
  bool FSortReverse = false;
  bool FSortDone = false;
  TRyhSarake* FNimiSarake = nullptr;
  TRyhSarake* FNimiSarake2 = nullptr;
  TRyhSarake* FLkSarake1 = nullptr;
  TRyhSarake* FLkSarake2 = nullptr;
  std::unique_ptr<TSafeTList> FSortattavat;
  QString FEtsittava;
  int FEtsiRivi = 0;
  bool FShowSummat = false;
  TSummaRiviMode FSummaRiviMode = srmNone;
  TCustomRyhCtrl* FLeader = nullptr;
  std::unique_ptr<TSafeTList> FSlaves;
  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TJakso> FSelectedJakso;
  TVakriViite<TJaksoJarj> FSelectedJJarj;
  TKestoMoodi FKestoMode;
  TObject* FSelectedAliOlio = nullptr;
  TVakriHaku* FHaku = nullptr;
  TRyhApuLista FApuLista;
  std::vector<TValittuJemma> FValitutJemma;
  uint32_t FSelectedIdx = 0;
  uint32_t FMouseDownIdx = 0;
  uint32_t FEdMouseDownIdx = 0;
  uint32_t FEditOlioIdx = 0;
  TCustomSarakeEdit* FEdit = nullptr;
  std::unique_ptr<TSafeTList> FEditors;
  TColorDialog* FColorDialog = nullptr;
  QByteArray FSarakeString;
  int FSarakeBase = 0;
  std::unique_ptr<TSafeStringList> FNakyvatSarakkeet;
  TRyhSarake* FHeaderPopupSarake = nullptr;
  bool FHeaderJustAutoSized = false;
  bool FHeaderCtrlPressed = false;
  bool FHeaderShftPressed = false;
  int64_t FHeaderLastClickedTime = -1000000;
  int FHeaderLastClickedPos = -1000;
  TMenuItem* FHeaderAutoSizeMenu = nullptr;
  TMenuItem* FHeaderAutoSizeToWindowMenu = nullptr;
  TMenuItem* FHeaderAutoSizeToAllMenu = nullptr;
  TRyhMoodi FMoodi = ryhNormaali;
  TVakriViite<TRyhma> FIndexLuokka;
  TVakriViite<TResurssi> FIndexMuuResurssi;
  TPopupMenu* FMainMenu = nullptr;
  TMenuItem* FValKaikki = nullptr;
  TMenuItem* FPoistaValMenu = nullptr;
  TMenuItem* FValKaanteinen = nullptr;
  TMenuItem* FCopyToClipMenu = nullptr;
  TMenuItem* FPrintSelectedMenu = nullptr;
  TForm* FOwnerForm = nullptr;

  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  bool FUnSelectEnabled = true;
  bool FValintaEnabled = true;
  bool FDragEnabled = false;
  TDragDropTila FDragDropTila = dragDisabled;
  bool FDblClickAutoSizeEnabled = true;
  bool FShowHintWithoutDelay = false;
  bool FIdenticalColWidths = false;
  bool FSijoitteluMoodi = false;
  bool FOverrideOikeudet = false;
  bool FValintaCtrl = false;
  bool FSalliLegoClick = true;
  bool FJaksotusKaynnissa = false;
  bool FEstaKorostus = false;
  bool FEstaKorostusValituissa = false;
  bool FEstaSarakeKorostus = false;
  bool FHuomautaIfNotIdentical = true;
  int FActivePalkkiIdx = 0;

  // Painting happens only inside the paint event.
  bool FInPaint = false;
  // An editor is being committed because its cell left the view.
  bool FSuljetaanEditori = false;
  // Colours read once per paint.
  TRyhVarit FVarit;
};
