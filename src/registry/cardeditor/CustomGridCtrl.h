// The registry client's own list grid: one row per object of any class,
// columns that decide every value, text and colour of their cells, rows
// painted through one row-high bitmap (only the visible columns), a header
// with sort arrows, a frozen first column, a sum row, selection, keys,
// menus, hints, search and in-place editors on a small panel.
//
// The timetabling grid has classes of the same names; these live in the
// namespace of this module.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "record/kentat.h"

class THeaderControl;
class THeaderSection;
class TImageList;
class TMenuItem;
class TPopupMenu;
class TQuorScrollBar;
class TCustomForm;
class TPanel;
class TEdit;
class TComboBox;

namespace customgridctrl {

enum TSortMuoto : uint8_t { srtText, srtInteger, srtDecimal, srtMurto, srtTime };
enum TSarakeEditMode : uint8_t {
  editNone,
  editText,
  editCombo,
  editValinta,
  editLink,
  editCheck,
  editMemo,
  editOikeus
};
enum TSummaRiviMode : uint8_t { srmNone, srmRiviLkm, srmRastiLkm, srmValintaLkm, srmYhteensa };

class TCustomGridCtrl;
class TCustomSarake;
class TCustomSarakeEdit;

// A committed cell value for the owner to store; false stops a multi-row
// change.
using TSarakeEditEvent = std::function<bool(TObject* Sender, TObject* EditOlio, TCustomSarake* Sarake,
                                            const QString& Data, const QString& OrigData)>;
using TSarakeBooleanEvent = std::function<bool(TCustomSarake* Sarake, TObject* Olio)>;
using TSarakeStringEvent = std::function<QString(TCustomSarake* Sarake, TObject* Olio)>;
using TSarakeMouseMoveEvent = std::function<void(TObject* Olio, int X, int Y)>;

// One row while sorting: the object and its place before the sort (the
// index into the columns' sort caches).
class TGridSortNode : public TObject {
 public:
  TObject* Olio = nullptr;
  int CacheIndex = 0;
};

// ---------------------------------------------------------------------------
// Columns

class TCustomSarake : public TObject {
 public:
  TCustomSarake();
  ~TCustomSarake() override;
  TCustomSarake(const TCustomSarake&) = delete;
  TCustomSarake& operator=(const TCustomSarake&) = delete;

  // ---- virtual operations
  virtual void SetWidth(int Value);
  // The active editor's initial text.
  virtual QString EditText();
  // Choices of a combo editor (empty: none).
  virtual QStringList ComboItems();
  // Search hits of the link editor for what Sender (the editor or its
  // control) holds.
  virtual TPikaHakuOsumat LinkItems(TObject* Sender);
  virtual QStringList PickItems();
  virtual QString DefaultText(TObject* Olio);
  virtual int IntValue(TObject* Olio);
  virtual double DecimalValue(TObject* Olio);
  virtual TMurtoLuku MurtoValue(TObject* Olio);
  virtual QString TextValue(TObject* Olio);
  virtual bool OlioEditable(TObject* Olio);
  virtual TColor FontColor(TObject* Olio);
  virtual TFontStyles FontStyle(TObject* Olio);
  virtual TColor BrushColor(TObject* Olio);
  virtual QString DisplayText(TObject* Olio);
  virtual QString ExportText(TObject* Olio);
  virtual int TextMargin(TObject* Olio);
  virtual int ContentWidth(TObject* Olio);
  virtual int FontSize(TObject* Olio);
  // A left mouse-up inside the column at content point X, Y.
  virtual void ClickAt(int X, int Y);
  virtual void SetParent(TCustomGridCtrl* Value);
  virtual bool AlwaysShowHint(TObject* Olio);
  virtual void DefaultMouseMove(TObject* Olio, int X, int Y);
  virtual void PaintBorders();
  virtual void PaintOlio(TObject* Olio);
  virtual void PaintSumma();
  virtual QString Text(TObject* Olio);
  virtual QString NumText(TObject* Olio);
  virtual QString HintText(TObject* Olio);
  virtual int TextWidth(TObject* Olio);
  // The bytes an owner stores for an edited text.
  virtual QByteArray MakeSaveData(const QString& Value);

  // ---- other operations
  bool AllowEdit() const { return FEditMode != editNone; }
  void Freeze();
  // Vertical text offset in a row.
  int MarginTop();
  void InitSortCache(TSafeTList* Nodes);
  void FreeSortCache();
  // Compares the cached values of the nodes at positions A and B of the
  // grid's sort list: -1, 0 or 1.
  int CompareNodes(int A, int B);
  void BeforePaintOlio(TObject* Olio);
  void AfterPaintOlio(TObject* Olio);
  // Sum-row texts of a mode, drawn into the grid's bitmap at this column.
  void PaintSummaMode(TSummaRiviMode Mode);
  void PaintSummaText(const QString& Teksti);
  // The sum-row text of a mode ("" when nothing is drawn).
  QString SummaText(TSummaRiviMode Mode);

  // ---- properties
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  int Width() const { return FWidth; }
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value);
  TCustomGridCtrl* Parent() const { return FParent; }
  int Left() const { return FLeft; }
  void SetLeft(int Value) { FLeft = Value; }
  THeaderSection* Otsikko() const { return FOtsikko; }
  void SetOtsikko(THeaderSection* Value) { FOtsikko = Value; }
  int Piilossa() const { return FPiilossa; }
  void SetPiilossa(int Value) { FPiilossa = Value < 0 ? 0 : Value; }
  int PiilossaTakana() const { return FPiilossaTakana; }
  void SetPiilossaTakana(int Value) { FPiilossaTakana = Value < 0 ? 0 : Value; }
  bool AllowSelect() const { return FAllowSelect; }
  void SetAllowSelect(bool Value) { FAllowSelect = Value; }
  TPopupMenu* Menu() const { return FMenu; }
  void SetMenu(TPopupMenu* Value) { FMenu = Value; }
  TSortMuoto SortMuoto() const { return FSortMuoto; }
  void SetSortMuoto(TSortMuoto Value) { FSortMuoto = Value; }
  TSarakeEditMode EditMode() const { return FEditMode; }
  void SetEditMode(TSarakeEditMode Value) { FEditMode = Value; }
  bool NoAutoSize() const { return FNoAutoSize; }
  void SetNoAutoSize(bool Value) { FNoAutoSize = Value; }
  bool NoFilter() const { return FNoFilter; }
  void SetNoFilter(bool Value) { FNoFilter = Value; }
  const QString& Hint() const { return FHint; }
  void SetHint(const QString& Value) { FHint = Value; }
  QString SummaHint() const;
  void SetSummaHint(const QString& Value) { FSummaHint = Value; }
  TSummaRiviMode SummaRiviMode() const { return FSummaRiviMode; }
  void SetSummaRiviMode(TSummaRiviMode Value) { FSummaRiviMode = Value; }
  const QString& SummaRiviText() const { return FSummaRiviText; }
  void SetSummaRiviText(const QString& Value) { FSummaRiviText = Value; }
  bool LastRow() const { return FLastRow; }
  void SetLastRow(bool Value) { FLastRow = Value; }
  bool LastCol() const { return FLastCol; }
  void SetLastCol(bool Value) { FLastCol = Value; }
  int PaikkaNro() const { return FPaikkaNro; }
  void SetPaikkaNro(int Value) { FPaikkaNro = Value; }
  bool Painting() const { return FPainting; }
  bool Pakollinen() const { return (FOptions & 1) != 0; }
  void SetPakollinen(bool Value);
  int Uniikki() const;
  void SetUniikki(int Value);
  bool Suositeltu() const { return (FOptions & 8) != 0; }
  void SetSuositeltu(bool Value);
  int KenttaNum() const { return FKenttaNum; }
  void SetKenttaNum(int Value) { FKenttaNum = Value; }
  const QString& Tooltip() const { return FTooltip; }
  void SetTooltip(const QString& Value);
  TBitmap* InfoBmp() const { return FInfoBmp.get(); }

  TNotifyEvent OnClick;
  TNotifyEvent OnRightClick;
  TNotifyEvent OnShowHint;
  TNotifyEvent OnBeforePaint;
  TNotifyEvent OnAfterPaint;
  TNotifyEvent OnOpenPicker;
  TNotifyEvent OnOpenKysyPvm;
  TSarakeMouseMoveEvent OnMouseMove;
  TNotifyEvent OnSarakeFocused;

 protected:
  // The grid's row bitmap canvas (nullptr without a grid).
  TCanvas* BmpCanvas() const;
  int RiviKork() const;
  bool OnValittu(TObject* Olio) const;
  bool OnKorostettu(TObject* Olio) const;
  // The box left so that it is centred in the visible part of the column.
  int KeskitettyVasen(int Leveys);

  QString FCaption;
  int FWidth = 0;
  int FMaxWidth = 0;
  TCustomGridCtrl* FParent = nullptr;
  int FLeft = 0;
  THeaderSection* FOtsikko = nullptr;
  int FPiilossa = 0;
  int FPiilossaTakana = 0;
  bool FAllowSelect = true;
  TPopupMenu* FMenu = nullptr;
  TSortMuoto FSortMuoto = srtText;
  TSarakeEditMode FEditMode = editNone;
  bool FNoAutoSize = false;
  bool FNoFilter = false;
  QString FHint;
  QString FSummaHint;
  bool FLastRow = false;
  bool FLastCol = false;
  int FPaikkaNro = 0;
  bool FPainting = false;
  std::vector<int64_t> FSortCacheInt;
  std::vector<double> FSortCacheNum;
  std::vector<QString> FSortCacheText;
  // The texts through the case table of CompareTextFi, compared as code
  // units (the same order); empty with FSortCacheLeveat[i] set when a text
  // holds a character above 255 and is compared by CompareTextFi itself.
  std::vector<std::u16string> FSortCacheAvaimet;
  std::vector<bool> FSortCacheLeveat;
  TSummaRiviMode FSummaRiviMode = srmNone;
  QString FSummaRiviText = QStringLiteral("###");
  int FOptions = 0;
  int FKenttaNum = 0;
  QString FTooltip;
  std::unique_ptr<TBitmap> FInfoBmp;
};

// A check mark per row: IntValue 1 ticked, -1 no box, else an empty box.
class TCustomRastiSarake : public TCustomSarake {
 public:
  TCustomRastiSarake();
  QString TextValue(TObject* Olio) override;
  int ContentWidth(TObject* Olio) override;
  void PaintOlio(TObject* Olio) override;
  // The box of the last painted cell, for hit tests (row-local y).
  const TRect& RastiBox() const { return FRastiBox; }
  // The box of a row of the given height.
  TRect LaskeRastiBox(int RiviKorkeus);

 private:
  TRect FRastiBox;
};

// A rights code ("r", "rw", "RW", …) in a box wider than high.
class TCustomOikeusSarake : public TCustomSarake {
 public:
  TCustomOikeusSarake();
  void PaintOlio(TObject* Olio) override;
  const TRect& OikeusBox() const { return FOikeusBox; }
  TRect LaskeOikeusBox(int RiviKorkeus);

 private:
  TRect FOikeusBox;
};

// A long text: its first line and, on the highlighted row, a pencil that
// opens the memo dialog.
class TCustomMemoSarake : public TCustomSarake {
 public:
  TCustomMemoSarake();
  ~TCustomMemoSarake() override;
  int ContentWidth(TObject* Olio) override;
  void DefaultMouseMove(TObject* Olio, int X, int Y) override;
  void PaintOlio(TObject* Olio) override;
  TRect PencilBox() const;
  // The first line of a text.
  static QString EkaRivi(const QString& Teksti);

 private:
  std::unique_ptr<TBitmap> FPencil;
};

class TCustomIntegerSarake : public TCustomSarake {
 public:
  TCustomIntegerSarake();
  QString DisplayText(TObject* Olio) override;
};

class TCustomDecimalSarake : public TCustomSarake {
 public:
  TCustomDecimalSarake();
  QString DisplayText(TObject* Olio) override;
};

class TCustomMurtoSarake : public TCustomSarake {
 public:
  TCustomMurtoSarake();
  QString DisplayText(TObject* Olio) override;
};

// The base of combo, choice and link columns (their owners set the mode).
class TCustomComboSarake : public TCustomSarake {
 public:
  TCustomComboSarake() = default;
};

// ---------------------------------------------------------------------------
// In-place editors: an edit control on a small white panel over the cell.

class TCustomSarakeEdit : public TObject {
 public:
  explicit TCustomSarakeEdit(TCustomGridCtrl* Grid);
  ~TCustomSarakeEdit() override;
  TCustomSarakeEdit(const TCustomSarakeEdit&) = delete;
  TCustomSarakeEdit& operator=(const TCustomSarakeEdit&) = delete;

  virtual int EditLeft() = 0;
  virtual int EditTop() = 0;
  virtual int EditHeight() = 0;
  virtual int EditWidth() = 0;
  virtual void BeginEdit() = 0;
  virtual void Clear() = 0;
  virtual QString GetTieto() = 0;
  virtual void SetTieto(const QString& Data) = 0;

  int RiviNro() const { return FRiviNro; }
  void SetRiviNro(int Value) { FRiviNro = Value; }
  TCustomSarake* Sarake() const { return FSarake; }
  void SetSarake(TCustomSarake* Value) { FSarake = Value; }
  const QString& OrigTieto() const { return FOrigTieto; }
  void SetOrigTieto(const QString& Value) { FOrigTieto = Value; }
  TObject* EditOlio() const { return FEditOlio; }
  void SetEditOlio(TObject* Value) { FEditOlio = Value; }
  TWinControl* EditCtrl() const { return FEditCtrl; }
  bool EditEnabled() const { return FEditEnabled; }
  void SetEditEnabled(bool Value) { FEditEnabled = Value; }
  TPanel* Tausta() const { return FTausta; }
  TPopupMenu* MainMenu() const { return FMainMenu; }
  TMenuItem* PickerMenu() const { return FPickerMenu; }
  TMenuItem* KysyPvmMenu() const { return FKysyPvmMenu; }
  TMenuItem* CutMenu() const { return FCutMenu; }
  TMenuItem* CopyMenu() const { return FCopyMenu; }
  TMenuItem* PasteMenu() const { return FPasteMenu; }

  TWinControl* Parent() const;
  void SetParent(TWinControl* Value);
  bool Visible() const;
  void SetVisible(bool Value);
  int Left() const;
  int Top() const;
  int Right() const;
  int Bottom() const;

  void SaveEdit();
  void SetPosition(int ATop, int AHeight);
  void UpdatePosition(int Offset);

  void EditKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void EditKeyPress(TObject* Sender, QChar& Key);
  void MainMenuPopup(TObject* Sender);

  TNotifyEvent OnSaveText;
  TNotifyEvent OnExit;

 protected:
  // Called by the subclasses once their control exists.
  void LiitaKontrolli(TWinControl* Ctrl);
  // The caret is at the start (-1) or the end (1), or all text is selected.
  virtual bool ReunallaTaiKaikki(int Suunta) = 0;
  // Moves the edit to a cell; false when the object may not be edited there.
  bool SiirryEdit(TCustomSarake* Sarake, int Rivi, TVirtualKey& Key);
  TCustomSarake* NaapuriSarake(int Suunta);
  void PickerClick();
  void KysyPvmClick();
  void LeikepoytaClick(int Mika);

  TCustomGridCtrl* FGrid;
  int FRiviNro = -1;
  TCustomSarake* FSarake = nullptr;
  QString FOrigTieto;
  TObject* FEditOlio = nullptr;
  TWinControl* FEditCtrl = nullptr;
  bool FEditEnabled = true;
  TPanel* FTausta = nullptr;
  TPopupMenu* FMainMenu = nullptr;
  TMenuItem* FCutMenu = nullptr;
  TMenuItem* FPasteMenu = nullptr;
  TMenuItem* FCopyMenu = nullptr;
  TMenuItem* FPickerMenu = nullptr;
  TMenuItem* FKysyPvmMenu = nullptr;
};

class TTextSarakeEdit : public TCustomSarakeEdit {
 public:
  explicit TTextSarakeEdit(TCustomGridCtrl* Grid);
  int EditLeft() override { return 3; }
  int EditTop() override { return 0; }
  int EditHeight() override;
  int EditWidth() override;
  void BeginEdit() override;
  void Clear() override;
  QString GetTieto() override;
  void SetTieto(const QString& Data) override;
  TEdit* Edit() const;

 protected:
  bool ReunallaTaiKaikki(int Suunta) override;
};

class TComboSarakeEdit : public TCustomSarakeEdit {
 public:
  explicit TComboSarakeEdit(TCustomGridCtrl* Grid);
  int EditLeft() override { return 0; }
  int EditTop() override { return -3; }
  int EditHeight() override;
  int EditWidth() override;
  void BeginEdit() override;
  void Clear() override;
  QString GetTieto() override;
  void SetTieto(const QString& Data) override;
  TComboBox* Combo() const;

 protected:
  bool ReunallaTaiKaikki(int Suunta) override;
};

class TLinkSarakeEdit : public TComboSarakeEdit {
 public:
  explicit TLinkSarakeEdit(TCustomGridCtrl* Grid);
  QString GetTieto() override;
  void SetTieto(const QString& Data) override;
  // Position of the hit with that card number after a fresh search, -1
  // when absent.
  int FindIndex(int KorttiNumero);
  const TPikaHakuOsumat& ListItems() const { return FListItems; }
  void LinkKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);

 private:
  TPikaHakuOsumat FListItems;
};

// ---------------------------------------------------------------------------
// The grid

class TCustomGridCtrl : public TCustomControl {
 public:
  explicit TCustomGridCtrl(TComponent* AOwner = nullptr);
  ~TCustomGridCtrl() override;

  // ---- virtual operations
  virtual void SarakeClick(TCustomSarake* Sarake, TObject* Olio, int X, int Y);
  virtual void SarakeRightClick(TCustomSarake* Sarake, TObject* Olio, int X, int Y);
  virtual void SarakeMouseMove(TCustomSarake* Sarake, TObject* Olio, int X, int Y);
  virtual bool ReservedHook();
  virtual TColor ReunaVari();
  virtual void MenuPopup(TObject* Sender);
  virtual void FreeOliot();
  virtual void AddOlio(TObject* Olio, int Index = -1);
  virtual void CreateMenus();
  virtual void TyhjaaSarakkeet();
  virtual TColor OnGetSarakeBrushColor(int Index);
  virtual TColor OnGetSarakeFontColor(int Index);
  virtual QString OnGetSarakeText(int Index);

  // ---- rows and columns
  // Takes the column (owned by the grid), placed by its PaikkaNro.
  void AddSarake(TCustomSarake* Sarake);
  int SarakeCount() const { return FSarakkeet->Count(); }
  TCustomSarake* Sarake(int Index) const;
  int SarakeWidth() const;
  void Clear(int Lkm = 0, bool DoPaint = true);
  void NollaaSarakeSummaRivit();
  void Sort();
  void SortValitut();
  TSafeTList* Oliot() const { return FOliot.get(); }
  TSafeTList* Sarakkeet() const { return FSarakkeet.get(); }
  TSafeTList* OtsikkoSarakkeet() const { return FOtsikkoSarakkeet.get(); }
  TSafeTList* Editors() const { return FEditors.get(); }
  TSafeTList* Sortattavat() const { return FSortattavat.get(); }

  // ---- geometry and painting
  THeaderControl* Header() const { return FHeader; }
  // The vertical bar, as the owners know it; the horizontal one apart.
  TQuorScrollBar* Scroll() const { return FHissi; }
  TQuorScrollBar* HorizScroll() const { return FScroll; }
  const TRect& PiirtoRect() const { return FPiirtoRect; }
  int Rivikorkeus() const { return FRiviKork; }
  int RiviLkm() const { return FRiviLkm; }
  int ExtraKork() const { return FExtraKork; }
  int ScrollPlus() const { return FScrollPlus; }
  int HissiPlus() const { return FHissiPlus; }
  int FreezePos() const { return FFreezePos; }
  TBitmap* TmpBitmap() const { return FTmpBitmap.get(); }
  // Repaints every row (inside the paint event; elsewhere it lays out and
  // asks for a paint event).
  void PaintRivit();
  void PaintKorostus();
  int Right() const;
  void UpdateScroll(TCustomSarake* Sar);
  void UpdateScroll(int Rivi);
  void UpdateScrollByValitutOliot();
  // Row and column lookups by client y and content x.
  int RiviAt(int Y) const;
  TObject* OlioAt(int Y) const;
  TCustomSarake* SarakeAt(int X) const;

  // ---- settings
  TCustomSarake* SortSarake() const { return FSortSarake; }
  void SetSortSarake(TCustomSarake* Value) { FSortSarake = Value; }
  TCustomSarake* NimiSarake() const { return FNimiSarake; }
  void SetNimiSarake(TCustomSarake* Value) { FNimiSarake = Value; }
  TCustomSarake* FreezeSarake() const { return FFreezeSarake; }
  void SetFreezeSarake(TCustomSarake* Value) { FFreezeSarake = Value; }
  bool SortReverse() const { return FSortReverse; }
  void SetSortReverse(bool Value) { FSortReverse = Value; }
  bool SortDone() const { return FSortDone; }
  bool ShowSummat() const { return FShowSummat; }
  void SetShowSummat(bool Value);
  TSummaRiviMode SummaRiviMode() const { return FSummaRiviMode; }
  void SetSummaRiviMode(TSummaRiviMode Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
  bool UnSelectEnabled() const { return FUnSelectEnabled; }
  void SetUnSelectEnabled(bool Value) { FUnSelectEnabled = Value; }
  bool DragEnabled() const { return FDragEnabled; }
  void SetDragEnabled(bool Value) { FDragEnabled = Value; }
  bool DblClickAutoSizeEnabled() const { return FDblClickAutoSizeEnabled; }
  void SetDblClickAutoSizeEnabled(bool Value) { FDblClickAutoSizeEnabled = Value; }
  bool EstaKorostus();
  void SetEstaKorostus(bool Value) { FEstaKorostus = Value; }
  TCustomForm* OwnerForm() const { return FOwnerForm; }
  void SetOwnerForm(TCustomForm* Value) { FOwnerForm = Value; }
  TPopupMenu* MainMenu() const { return FMainMenu; }
  void SetMainMenu(TPopupMenu* Value);
  TMenuItem* ValKaikkiMenu() const { return FValKaikki; }
  TMenuItem* PoistaValMenu() const { return FPoistaValMenu; }
  TMenuItem* ValKaanteinenMenu() const { return FValKaanteinen; }
  TMenuItem* CopyToClipMenu() const { return FCopyToClipMenu; }
  TMenuItem* HeaderRajaaMenu() const { return FHeaderRajaaMenu; }
  TMenuItem* HeaderAutoSizeMenu() const { return FHeaderAutoSizeMenu; }
  TMenuItem* HeaderAutoSizeToWindowMenu() const { return FHeaderAutoSizeToWindowMenu; }
  TMenuItem* HeaderAutoSizeToAllMenu() const { return FHeaderAutoSizeToAllMenu; }

  // ---- selection, highlight, mouse
  TObject* SelectedOlio() const;
  void SetSelectedOlio(TObject* Value);
  TSafeTList* ValitutOliot() const { return FValitutOliot.get(); }
  void SetValitutOliot(const TSafeTList* Value);
  void ValitseOlio(TObject* Olio, TShiftState Shift);
  void ValitseKaikki();
  void PoistaValinnat();
  void ValitseKaanteinen();
  // A new list of the selected objects.
  std::unique_ptr<TSafeTList> GetEditoitavat() const;
  int KorostettuRivi() const { return FKorostettuRivi; }
  void SetKorostettuRivi(int Value);
  TObject* KorostettuOlio();
  TObject* KorostettuSarake() const { return nullptr; }
  void SetKorostettuSarake(TObject* Value);
  TObject* MouseDownOlio() const { return FMouseDownOlio; }
  TCustomSarake* MouseDownSarake() const { return FMouseDownSarake; }
  TPoint MousePos() const { return FMousePos; }
  void SetMousePos(TPoint Value) { FMousePos = Value; }
  bool HeaderCtrlPressed() const { return FHeaderCtrlPressed; }
  bool HeaderShftPressed() const { return FHeaderShftPressed; }
  TCustomSarake* HeaderPopupSarake() const { return FHeaderPopupSarake; }
  void ListaKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void ListaKeyPress(TObject* Sender, QChar& Key);
  void CopyToClipboard();

  // ---- header
  void HeaderSectionClick(THeaderSection* Section);
  void HeaderSectionResize(THeaderSection* Section);
  void HeaderMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HeaderMouseMove(TShiftState Shift, int X, int Y);
  void HeaderMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void DrawHeaderSection(THeaderControl* HeaderControl, THeaderSection* Section, const TRect& Rect, bool Pressed);
  void CreateHeaderMenu();
  void AutoSizeSarake(TCustomSarake* Sarake, int Raja);
  void AutoSizeSarakeLeveys(int Mode);
  void OptimoiSarakeLeveys(int UusiLeveys);

  // ---- search
  const QString& Etsittava() const { return FEtsittava; }
  void SetEtsittava(const QString& Value);
  int EtsiRivi() const { return FEtsiRivi; }
  void Etsi();
  void EtsiNext();

  // ---- in-place editing
  TCustomSarakeEdit* Edit() const { return FEdit; }
  void SetEdit(TCustomSarakeEdit* Value) { FEdit = Value; }
  void StartEdit(TCustomSarake* Sarake, int Rivi);
  void StopEdit(TObject* Sender);
  void CommitEdit();
  // The objects an edit changes: the selection when the edited object is
  // in it, else the edited object alone.
  std::unique_ptr<TSafeTList> EditOliot() const;
  bool MultiEdit() const;
  void OpenKysyPvm(TObject* Sender);
  void OpenPicker(TObject* Sender);
  // The next rights code of the cycle.
  static QString SeuraavaOikeus(const QString& Nykyinen);
  // The memo dialog over the active form; the old text when cancelled.
  QString KysyMemo(TCustomSarake* Sarake, const QString& Vanha);

  // ---- events
  TNotifyEvent OnSelect;
  TNotifyEvent OnRightClick;
  TSarakeEditEvent OnEdit;
  TNotifyEvent OnStartEdit;
  TNotifyEvent OnStopEdit;
  TKeyEvent OnRyhKeyDown;
  TNotifyEvent OnGridMouseMove;
  TNotifyEvent OnEstaKorostus;
  TNotifyEvent OnRajaa;
  TSarakeBooleanEvent OnGoEditing;
  TSarakeBooleanEvent OnAlwaysShowHint;
  TSarakeStringEvent OnHintText;

  // ---- platform slots
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void DoExit() override;

 protected:
  void Paint() override;
  void Resize() override;
  void Notification(TComponent* AComponent, bool Inserted) override;

  bool VoiPiirtaa() const;
  void InitLargeFont();
  void LaskeRivit();
  void LayoutSarakkeet();
  void LayoutScrollBars();
  void PaintRivi(TObject* Olio);
  void CopyRivi(int I);
  void PaintRiviBorders(bool LastRow);
  void PaintSummaRivi();
  // Repaints one row when it is visible.
  void PaintYksiRivi(int Rivi);
  void SortLista(TSafeTList* Lista);
  void AsetaValinta(const TSafeTList* Lista);
  void HeaderDblClick(int X);
  void SoluHint(TCustomSarake* Sarake, TObject* Olio);
  void SummaHintAt(TCustomSarake* Sarake, int Y);
  void CancelHint();
  QString WrapHint(const QString& Teksti);
  void SaveEditText(TObject* Sender);
  void ToggleRasti(TCustomSarake* Sarake);
  void EditMemo(TCustomSarake* Sarake);
  void EditOikeus(TCustomSarake* Sarake);
  // The object a direct edit starts from and whether it is a multi-row
  // change.
  TObject* SuoraEditOlio(bool& Useita) const;
  bool KysyUseita(int Nro, const QString& Oletus);
  // A press on an editable cell; true when the press ends there.
  bool AloitaMuokkaus(TCustomSarake* Sarake, TObject* Olio, int X);

  friend class TCustomSarake;
  friend class TCustomSarakeEdit;

  std::unique_ptr<TBitmap> FTmpBitmap;
  std::unique_ptr<TSafeTList> FSarakkeet;
  std::unique_ptr<TSafeTList> FOliot;
  std::unique_ptr<TSafeTList> FValitutOliot;
  std::unique_ptr<TSafeTList> FOtsikkoSarakkeet;
  TCustomForm* FOwnerForm = nullptr;
  THeaderControl* FHeader = nullptr;
  TQuorScrollBar* FScroll = nullptr;
  TQuorScrollBar* FHissi = nullptr;
  int FScrollPlus = 0;
  int FHissiPlus = 0;
  TSummaRiviMode FSummaRiviMode = srmNone;
  bool FExtendedSelect = true;
  bool FUnSelectEnabled = true;
  int FKorostettuRivi = -1;
  int FEdKorostettuRivi = -1;
  TObject* FMouseDownOlio = nullptr;
  TObject* FEdMouseDownOlio = nullptr;
  TCustomSarake* FMouseDownSarake = nullptr;
  int FExtraKork = 0;
  TCustomSarake* FSortSarake = nullptr;
  TCustomSarake* FNimiSarake = nullptr;
  bool FSortReverse = false;
  bool FSortDone = false;
  std::unique_ptr<TSafeTList> FSortattavat;
  std::unique_ptr<TSafeTList> FEditors;
  TCustomSarakeEdit* FEdit = nullptr;
  bool FMultiSelect = false;
  bool FMousePaint = false;
  bool FShowSummat = false;
  bool FEstaKorostus = false;
  bool FCtrlPressed = false;
  bool FHeaderCtrlPressed = false;
  bool FHeaderShftPressed = false;
  bool FDragEnabled = false;
  bool FDblClickAutoSizeEnabled = true;
  TCustomSarake* FHeaderPopupSarake = nullptr;
  int64_t FHeaderLastClickedTime = -1000000;
  TPoint FHeaderLastClickedPos{-1000, -1000};
  bool FHeaderJustAutoSized = false;
  bool FHeaderResizing = false;
  bool FDoMouseUp = false;
  TPopupMenu* FMainMenu = nullptr;
  TMenuItem* FHeaderRajaaMenu = nullptr;
  TMenuItem* FHeaderAutoSizeMenu = nullptr;
  TMenuItem* FHeaderAutoSizeToWindowMenu = nullptr;
  TMenuItem* FHeaderAutoSizeToAllMenu = nullptr;
  TMenuItem* FValKaikki = nullptr;
  TMenuItem* FPoistaValMenu = nullptr;
  TMenuItem* FValKaanteinen = nullptr;
  TMenuItem* FCopyToClipMenu = nullptr;
  int FFreezePos = 0;
  TCustomSarake* FFreezeSarake = nullptr;
  QString FEtsittava;
  int FEtsiRivi = 0;
  TObject* FHintOlio = nullptr;
  int FRiviKork = 0;
  int FRiviLkm = 0;
  int FSarLev = 0;
  TRect FPiirtoRect;
  TPoint FMousePos;
  TPoint FMouseDownPos;
  TPoint FMouseMovePos;
  bool FLargeFontInitDone = true;
  bool FHeaderEventsConnected = false;
  // Drawing happens only inside the paint event.
  bool FInPaint = false;
  std::unique_ptr<TImageList> FSortKuvat;
};

}  // namespace customgridctrl
