// The column of the owner-drawn timetabling grid: it fetches, paints,
// sorts, sums and hints one value of a row object; the grid never looks at
// a row object itself.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Utils/murto.h"
#include "platform/Graphics.h"
#include "platform/Object.h"

class TCustomRyhCtrl;
class THeaderSection;
class TPopupMenu;
class TSafeTList;
class TSafeStringList;

enum TSortMuoto : uint8_t { srtText, srtInteger, srtDecimal, srtMurto, srtKetju, srtPvm, srtKlo, srtPercent, srNumberText };
enum TSarakeEditMode : uint8_t { editNone, editText, editCombo, editValinta, editVari, editCheck, editMemo };

using TSarakeMouseMoveEvent = std::function<void(TObject* Olio, int X, int Y)>;
using TOnGetColorEvent = std::function<TColor(TObject* Olio)>;
using TGetStringEvent = std::function<void(QString& Text)>;

// The colour settings the grid and its columns paint with, read from the
// views' named settings once per paint.
struct TRyhVarit {
  TColor RyhText = 0x000000;
  TColor RyhTausta = 0xFFFFFF;
  TColor RyhTaustaNil = 0xF4F4F4;
  TColor RyhValinta = 0xE67300;
  TColor RyhValittuTausta = 0xFBEBDD;
  TColor RyhValittuLuokkaTausta = 0xEFEFEF;
  TColor RyhRistikko = 0xB4B4B4;
  TColor RyhEiKohdeText = 0x008000;
  TColor RyhEiJaksollaText = 0x0000FF;
  TColor RyhToisenKoulunText = 0x808080;
  TColor RyhMuuTyoTausta = 0xFBFFF0;
  TColor RyhVarausTausta = 0xF0FFF4;
  TColor RyhNegativeTausta = 0xD7FFFF;
  TColor RyhSijoittamatonValinta = 0xFFBF80;
  TColor InfoSarakeText = cl3DDkShadow;
  TColor SijoitusMahdollinen = 0x00FF00;
  TColor TarjotinPalkkiHLight = 0x00FFFF;
  void Lue();
};

// One row being sorted and its place before the sort (the key's index).
class TRyhSortNode {
 public:
  TObject* Olio = nullptr;
  int CacheIndex = 0;
};

// Every column class declares its own copy with this line (in its public
// part), so that a copy keeps the class and all its settings.
#define RYH_SARAKE_KOPIO(Luokka) \
  TRyhSarake* TeeKopio() const override { return new Luokka(*this); }

class TRyhSarake : public TObject {
 public:
  TRyhSarake();
  TRyhSarake(const TRyhSarake&) = default;
  TRyhSarake& operator=(const TRyhSarake&) = delete;
  ~TRyhSarake() override;

  // A copy of the column with the same class and settings, bound to no
  // grid, header, menu or event of the source; null when the class has no
  // copy of its own (a copy of a base class would show other texts).
  TRyhSarake* Kopio() const;
  // The copy of the column's own class; RYH_SARAKE_KOPIO writes it.
  virtual TRyhSarake* TeeKopio() const { return new TRyhSarake(*this); }

  // ---- virtual operations
  virtual QString GetPalkkiInfo(TObject* Palkki, TObject* Kohde);
  virtual void SetWidth(int Value);
  virtual QString GetLaskentakaava();
  virtual QString Hint();
  virtual QString GetEditTieto();
  virtual TSafeStringList* GetVaihtoehdot();
  virtual TSafeStringList* GetPickerVaihtoehdot();
  virtual void SetNoAutoSize(bool Value);
  virtual QString GetOletusPvm(TObject* Olio);
  virtual int GetIntSisalto(TObject* Olio);
  virtual double GetDecSisalto(TObject* Olio);
  virtual TMurtoLuku GetMurSisalto(TObject* Olio);
  virtual QString GetStrSisalto(TObject* Olio);
  virtual bool EditSallittu(TObject* Olio);
  virtual TColor TekstiVari(TObject* Olio);
  virtual TFontStyles FontStyle(TObject* Olio);
  virtual TColor TaustaVari(TObject* Olio);
  virtual QString GetInfo(TObject* Olio);
  virtual QString GetPrintInfo(TObject* Olio);
  virtual int MarginLeft(TObject* Olio);
  virtual int InfoWidth(TObject* Olio);
  virtual int FontSize(const QString& Text, int& Margin);
  virtual TBitmap* GetIcon(TObject* Olio);
  virtual void HandleClick(int X, int Y);
  virtual void SetParent(TCustomRyhCtrl* Value);
  virtual bool AlwaysShowHint(TObject* Olio);
  virtual void PaintIcon(TBitmap* Bitmap);
  virtual void PaintBorders();
  virtual void PaintOlio(TObject* Olio);
  virtual void PaintSumma();
  virtual QString Text(TObject* Olio);
  virtual QString FilterText(TObject* Olio);
  virtual QString NumText(TObject* Olio);
  virtual QString PrintText(TObject* Olio);
  virtual QString HintText(TObject* Olio);
  virtual int TextWidth(TObject* Olio);
  // An edit of the column applies to every selected row when the edited
  // one is among them (the columns of such kinds answer true).
  virtual bool MassaMuokattava() const { return false; }
  // The same for the memo edit.
  virtual bool MemoMassaMuokattava() const { return false; }
  // A character typed into the column's editor is accepted (by the sort
  // kind: digits for integers, fractions and dates with their signs).
  virtual bool HyvaksyMerkki(QChar C);
  // The combo editor offers an empty first line (a choice list may refuse).
  virtual bool SalliTyhjaValinta() const { return true; }
  // The editor's menu offers the group-code templates / the creation of
  // assessment times for the column.
  virtual bool RyhmaTunnusSarake() const { return false; }
  virtual bool ArviointiKerratSarake() const { return false; }
  // The edit mode for one row (a column may refuse a row its editor).
  virtual TSarakeEditMode RiviEditMode(TObject*) { return FEditMode; }
  // The box of a cell a press must hit to start a check or memo edit
  // (grid pixels; the check box, the pencil).
  virtual TRect MuokkausLaatikko() { return TRect(FLeft, 0, FLeft + FWidth, 1 << 20); }
  // The header section was dragged to a width (a periodisation column
  // shortens its week caption).
  virtual void OtsikkoLeveysMuuttui(int) {}
  // A periodisation column (fitting keeps it at least 30 pixels wide).
  virtual bool JaksotusSarake() const { return false; }
  // A press on the header chooses the column (the course-selection choice
  // columns); a click on it does not sort.
  virtual bool OtsikkoValitsee() const { return false; }
  // The header caption is centred (the lego and choice columns); others are
  // left-aligned.
  virtual bool OtsikkoKeskella() const { return false; }
  // Class columns break the sort's ties: a student's class right after the
  // sort column, the class of a chain, group, course or bar after the name.
  enum TLuokkaSarake { lsEi, lsOpiskelijan, lsMuu };
  virtual TLuokkaSarake LuokkaSarake() const { return lsEi; }

  // ---- properties
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  int Width() const { return FWidth; }
  int OrigWidth() const { return FOrigWidth; }
  void SetOrigWidth(int Value) { FOrigWidth = Value; }
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value);
  double OptimointiSuhde() const { return FOptimointiSuhde; }
  void SetOptimointiSuhde(double Value) { FOptimointiSuhde = Value; }
  TCustomRyhCtrl* Parent() const { return FParent; }
  int Left() const { return FLeft; }
  void SetLeft(int Value) { FLeft = Value; }
  THeaderSection* Otsikko() const { return FOtsikko; }
  void SetOtsikko(THeaderSection* Value) { FOtsikko = Value; }
  int Piilossa() const { return FPiilossa; }
  void SetPiilossa(int Value) { FPiilossa = Value > 0 ? Value : 0; }
  int PiilossaTakana() const { return FPiilossaTakana; }
  void SetPiilossaTakana(int Value) { FPiilossaTakana = Value > 0 ? Value : 0; }
  bool AllowSelect() const { return FAllowSelect; }
  void SetAllowSelect(bool Value) { FAllowSelect = Value; }
  TPopupMenu* Menu() const { return FMenu; }
  void SetMenu(TPopupMenu* Value) { FMenu = Value; }
  TSortMuoto SortMuoto() const { return FSortMuoto; }
  void SetSortMuoto(TSortMuoto Value) { FSortMuoto = Value; }
  TSarakeEditMode EditMode() const { return FEditMode; }
  void SetEditMode(TSarakeEditMode Value) { FEditMode = Value; }
  bool NoAutoSize() const { return FNoAutoSize; }
  bool NoFilter() const { return FNoFilter; }
  void SetNoFilter(bool Value) { FNoFilter = Value; }
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value) { FMultiSelect = Value; }
  void SetHint(const QString& Value) { FHint = Value; }
  QString SummaHint();
  void SetSummaHint(const QString& Value) { FSummaHint = Value; }
  bool LastRow() const { return FLastRow; }
  void SetLastRow(bool Value) { FLastRow = Value; }
  bool LastCol() const { return FLastCol; }
  void SetLastCol(bool Value) { FLastCol = Value; }
  int Nro() const { return FNro; }
  void SetNro(int Value) { FNro = Value; }
  int PaikkaNro() const { return FPaikkaNro; }
  void SetPaikkaNro(int Value) { FPaikkaNro = Value; }
  bool Painting() const { return FPainting; }
  bool InfoSarake() const { return FInfoSarake; }
  void SetInfoSarake(bool Value) { FInfoSarake = Value; }
  const QString& SummaRiviText() const { return FSummaRiviText; }
  void SetSummaRiviText(const QString& Value) { FSummaRiviText = Value; }
  bool ShowHuomioiMerkki() const { return FShowHuomioiMerkki; }
  void SetShowHuomioiMerkki(bool Value) { FShowHuomioiMerkki = Value; }
  bool ShowSumma() const { return FShowSumma; }
  void SetShowSumma(bool Value) { FShowSumma = Value; }
  // The grid is a selection list.
  bool ValintaSarake() const;

  // ---- non-virtual operations
  void Freeze();
  bool AllowEdit() const { return FEditMode != editNone; }
  int MarginTop();
  TColor DisabledTextColor(TObject* Olio, int Kerroin);
  void BeginPaint(TObject* Olio);
  void EndPaint(TObject* Olio);
  void PaintExcept(const QString& Error);
  // Draws the pending attention mark over the last "!" of Text.
  void PaintHuomiomerkki(TObject* Olio, int X, int RightLimit, int Y, const QString& Text, TColor Vari);
  void PaintSummaText(const QString& Text, TColor Vari);
  void PaintRiviLkm();
  void PaintRastiLkm();
  void PaintValintaLkm();
  void PaintValittujaLkm();

  // Sort keys, made once per sort; compared by node position.
  void InitSortCache(TSafeTList* Lista);
  void FreeSortCache();
  int SortCompare(int I, int J) const;

  // ---- events
  TNotifyEvent OnClick;
  TNotifyEvent OnRightClick;
  TSarakeMouseMoveEvent OnMouseMove;
  TNotifyEvent OnShowHint;
  TGetStringEvent OnGetSummaHint;
  TNotifyEvent OnBeforePaint;
  TNotifyEvent OnAfterPaint;
  TOnGetColorEvent OnGetHuomiomerkkiVari;
  TNotifyEvent OnOpenPicker;
  TNotifyEvent OnOpenKysyPvm;
  TNotifyEvent OnEditClick;
  // Creates an assessment-time period system; its caption and name, or
  // empty.
  std::function<QString(TRyhSarake* Sarake)> OnCreateArvKerta;

 protected:
  // The row bitmap's canvas of the grid.
  TCanvas* RiviCanvas() const;
  int RiviKorkeus() const;
  TRect SoluRect() const;

  QString FCaption;
  int FWidth = 0;
  int FOrigWidth = 0;
  int FMaxWidth = 0;
  double FOptimointiSuhde = 1.0;
  TCustomRyhCtrl* FParent = nullptr;
  int FLeft = 0;
  THeaderSection* FOtsikko = nullptr;
  int FPiilossa = 0;
  int FPiilossaTakana = 0;
  bool FAllowSelect = false;
  TPopupMenu* FMenu = nullptr;
  TSortMuoto FSortMuoto = srtText;
  TSarakeEditMode FEditMode = editNone;
  bool FNoAutoSize = false;
  bool FNoFilter = false;
  bool FMultiSelect = false;
  QString FHint;
  QString FSummaHint;
  bool FLastRow = false;
  bool FLastCol = false;
  int FNro = 0;
  int FPaikkaNro = 0;
  bool FPainting = false;
  bool FInfoSarake = false;
  QString FSummaRiviText = QStringLiteral("###");
  bool FShowHuomioiMerkki = false;
  bool FShowSumma = true;

 private:
  // One key per node of the sort, by the column's sort kind.
  std::vector<int32_t> FIntCache;
  std::vector<float> FDecCache;
  std::vector<TMurtoLuku> FMurCache;
  std::vector<QString> FStrCache;
  // Finnish collation keys of the texts (empty with a wide character: the
  // texts themselves are compared then).
  std::vector<std::u16string> FAvainCache;
  std::vector<QString> FKetjuAlkuCache;
  std::vector<double> FPvmCache;
  // The node list of the running sort (the grid's, or its leader's).
  TSafeTList* FSortLista = nullptr;
};
