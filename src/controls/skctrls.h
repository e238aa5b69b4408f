// The captioned field control that every card field control derives from,
// its hint window and the framed check box of check-box rows.
//
// A field control shows and edits one numbered field of a record card: a
// caption above one or more rows, each row an inner control the subclass
// makes. It keeps the stored bytes row by row and the bytes it was loaded
// with, and records every edit into an attached change set. Multi-row
// controls can be joined under a leader to act as the columns of a table.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/Types.h"
#include "record/kenttamaar.h"

class TCustomMuutokset;
class TControlMover;
class TPopupMenu;
class TTimer;
class TImage;
class TScrollBar;
class TButton;
class TCaptionControl;

using TRiviCountEvent = std::function<void(TObject* Sender, int Kork, int OldKork)>;
using TDecodeEvent = std::function<QString(TObject* Sender, const QString& HakuData)>;
using TConfirmChangeEvent = std::function<bool(TObject* Sender)>;

// While true the captions of field controls end in " [field number]".
bool ShowFieldNumbers();
void SetShowFieldNumbers(bool Value);

// Colours of the field rows.
inline constexpr TColor PakollinenVari = 0x00D0CCFF;
inline constexpr TColor HuomioVari = 0x0000FFFF;
inline constexpr TColor YOVari = 0x00FFB99B;
inline constexpr TColor YOVari2 = 0x001DE6B5;

namespace skctrls {

// A check box inside its own background panel, so that a check-box row can
// be coloured like the other rows. Position, size and colour are the
// panel's.
class TCustomCheckBox : public ::TCheckBox {
 public:
  explicit TCustomCheckBox(TComponent* AOwner = nullptr);
  ~TCustomCheckBox() override;
  TPanel* Tausta() const { return FTausta; }
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int Value);
  void SetTop(int Value);
  void SetWidth(int Value);
  void SetHeight(int Value);
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  TColor Color() const;
  void SetColor(TColor Value);
  // The panel goes on the parent and the check box on the panel.
  void SetParent(TWinControl* AParent) override;

 protected:
  void Notification(TComponent* AComponent, bool Inserted) override;

 private:
  void FillPanel();
  TPanel* FTausta = nullptr;
};

}  // namespace skctrls

// A hint window that shows a field's own hint right below it and hides
// itself five seconds after the last activation.
class TCaptionControlHint : public TCustomForm, public THintWindow {
 public:
  static constexpr unsigned HideInterval = 5000;
  explicit TCaptionControlHint(TComponent* AOwner = nullptr);
  ~TCaptionControlHint() override;
  void DoActivateHint(TCaptionControl* Ctrl);
  void HideHint();
  TTimer* HideTimer() const { return FHideTimer; }
  const QString& HintText() const { return FText; }
  // Shown now (the window has a handle and the timer runs).
  bool Showing() const;

  TRect CalcHintRect(int MaxWidth, const QString& Hint) override;
  void ActivateHint(const TRect& Rect, const QString& Hint) override;
  void ReleaseHint() override { HideHint(); }

 protected:
  void ShowAt(const TRect& Rect, const QString& Text);
  TSize MeasureText(const QString& Text);

 private:
  TTimer* FHideTimer = nullptr;
  TPaintBox* FBox = nullptr;
  QString FText;
};

// A hint at a screen point.
class TSimpleHint : public TCaptionControlHint {
 public:
  using TCaptionControlHint::TCaptionControlHint;
  void DoActivateHint(const QString& HintTxt, int X, int Y);
};

class TCaptionControl : public TCustomControl {
 public:
  // The subclasses the base lays out, captions and paints in its own way.
  enum TCaptionKind { ckField, ckMemo, ckCheckBox, ckSumma, ckOhjeSumma };

  explicit TCaptionControl(TComponent* AOwner = nullptr);
  ~TCaptionControl() override;

  virtual TCaptionKind CaptionKind() const { return ckField; }
  // Height of an edit or combo row: Round(0.97 * 21 * ppi / 96).
  static int EditRowHeight();

  // ---- virtual operations of the field controls
  virtual void InitRows();
  virtual void CreateRowControl(int N);
  virtual void ShowRowData(int Row, const QByteArray& Data) = 0;
  virtual void ControlChange(TObject* Sender);
  virtual void ControlClick(TObject* Sender);
  virtual void ControlEnter(TObject* Sender);
  virtual void ControlExit(TObject* Sender);
  virtual void ControlKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  virtual void HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  virtual void ControlKeyPress(TObject* Sender, QChar& Key);
  virtual void ControlDropDown(TObject* Sender);
  virtual bool RowFilled(int Row);
  virtual bool ReadDataChanged();
  virtual QByteArray RowData(int Row);
  virtual QString OpenData(const QByteArray& Data);
  virtual void ArrangeRows();
  virtual void WriteCaption(const QString& Value);
  virtual void SetMultiple(bool OnOff);
  virtual QString ReadText();
  virtual void WriteText(const QString& Value);
  virtual void WritePaintAttentionColor(bool Value);
  virtual TColor RowColor();
  virtual void StyleRowControl(TControl* RowControl);
  virtual int CompareRowData(const QByteArray& Data1, const QByteArray& Data2);
  virtual void HighlightRow(TControl* RowControl, bool Highlight);
  // A row's colour, by its leader group in a leader field, darkened when
  // the row is highlighted.
  TColor HighlightRowColor(TControl* RowControl, bool Highlight);
  virtual void WriteOnDecode(TDecodeEvent Value);
  virtual void UpdateHint(TControl* RowControl, const QString& Text);
  virtual void RowMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  virtual bool SetRowsColor(TColor Color);
  virtual void Clear();
  virtual void EnableControl(bool OnOff);
  virtual bool EnabledCheck(int Rivi);
  virtual QByteArray GetLineData(int Index) = 0;
  virtual QString GetLineText(int Index) = 0;
  virtual void SetControlFontStyle(TFontStyles Style);
  virtual void ControlMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // ---- properties
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value) { WriteCaption(Value); }
  bool DataChanged() { return ReadDataChanged(); }
  bool EnabledStatus() const { return FEnableStatus; }
  bool TempEnabled() const { return FTempEnableStatus; }
  int Kentta() const { return FKenttaNum; }
  void SetKentta(int Value) { FKenttaNum = Value; }
  bool Kopioitavissa() const { return FKopioitavissa; }
  void SetKopioitavissa(bool Value);
  bool Pakollinen() const { return FPakollinen; }
  void SetPakollinen(bool Value);
  int Uniikki() const { return FUniikki; }
  void SetUniikki(int Value);
  bool Suositeltu() const { return FSuositeltu; }
  void SetSuositeltu(bool Value);
  bool MultiSiirto() const { return FMultiSiirto; }
  void SetMultiSiirto(bool Value);
  TCaptionControl* Leader() const { return FLeader; }
  void SetLeader(TCaptionControl* Value);
  int LeaderNum() const { return FLeaderNum; }
  void SetLeaderNum(int Value) { FLeaderNum = Value; }
  int MaxLines() const { return FMaxLines; }
  void SetMaxLines(int Value) { FMaxLines = Value; }
  int OrigTop() const { return FOrigTop; }
  void SetOrigTop(int Value) { FOrigTop = Value; }
  int Lines() const { return FLineCount; }
  void SetLines(int N);
  bool Multiple() const { return FMultiple; }
  TCustomMuutokset* Muutokset() const { return FMuutokset; }
  void SetMuutokset(TCustomMuutokset* Value) { FMuutokset = Value; }
  TControlMover* ControlMover() const { return FControlMover; }
  void SetControlMover(TControlMover* Value);
  bool InLayoutEdit() const { return FControlMover != nullptr; }
  TNotifyEvent OnChange;
  TNotifyEvent OnLineExit;
  TNotifyEvent OnFocus;
  TNotifyEvent OnSelectChangeMode;
  TNotifyEvent OnShowOhje;
  TConfirmChangeEvent OnConfirmChange;
  TConfirmChangeEvent OnHenkEditMuutosCheck;
  TRiviCountEvent OnRiviCountChange;
  const TDecodeEvent& OnDecode() const { return FOnDecode; }
  void SetOnDecode(TDecodeEvent Value) { WriteOnDecode(std::move(Value)); }
  QString OletusMaaritys;
  bool OletusHeti = false;
  bool RyhmaMuutos() const { return FRyhmaMuutos; }
  void SetRyhmaMuutos(bool Value) { FRyhmaMuutos = Value; }
  bool LastRiviMode() const { return FLastRiviMode; }
  void SetLastRiviMode(bool Value) { FLastRiviMode = Value; }
  int GroupChangeMode() const { return FGroupChangeMode; }
  void SetGroupChangeMode(int Value);
  TScrollBar* Scroll() const;
  int ScrollPosition() const;
  QString Tyyppi;
  QString HintText;
  QString Text() { return ReadText(); }
  void SetText(const QString& Value) { WriteText(Value); }
  bool Warnings = true;
  QByteArray ReadGroups;
  QByteArray WriteGroups;
  TColor DefaultFontColor = clWindowText;
  bool PaintDisableCaption = false;
  bool PaintDisableControl = false;
  TColor TransparentBackColor = -1;
  int GridSnapXY() const { return FSnapXY; }
  void SetGridSnapXY(int Value) { FSnapXY = Value; }
  bool AllowResize = true;
  TCursor DefaultCursor = crDefault;
  bool ResetAttentionColor = true;
  bool AllowRenaming = false;
  bool ConfirmOnce = true;
  bool LomakeKentta = false;
  bool YOKentta = false;
  bool VrkKentta = false;
  TFieldReadonlyMode ReadonlyMode = frmNever;
  bool TextTrimRight = true;
  bool PaintAttentionColor() const { return FPaintAttentionColor; }
  void SetPaintAttentionColor(bool Value) { WritePaintAttentionColor(Value); }
  bool PaintPakollinenColor() const { return FPaintPakollinenColor; }
  void SetPaintPakollinenColor(bool Value);
  bool Control3D() const { return FControl3D; }
  void SetControl3D(bool Value);
  const QString& UserDefinedCaption() const { return FUserCaption; }
  void SetUserDefinedCaption(const QString& Value);
  const QString& OhjeTeksti() const { return FOhjeTeksti; }
  void SetOhjeTeksti(const QString& Value);
  TImage* OhjeKuvake() const { return FOhjeKuvake; }
  bool NoChange() const { return FNoChange; }
  void SetNoChange(bool Value);
  int RowHeight() const;
  void SetRowHeight(int Value);
  bool Readonly();
  bool MuutosOk() const { return FMuutosOk; }
  int IgnoreRiveja() const { return FIgnoreRiveja; }
  int LabelHeight() const { return FLabelHeight; }
  bool LabelVisible() const { return FLabelVisible; }
  TPopupMenu* SimplePopup() const { return FSimplePopup; }
  TButton* ChangeButton() const { return FChangeButton; }
  TCaptionControlHint* CCHint() const { return FCCHint; }
  // The field's hint window (made on first use).
  TCaptionControlHint* FieldHint();
  bool Ascending() const { return FAscending; }
  // The mandatory colour is not painted (ClearVari of the original).
  bool ClearVari() const { return FClearVari; }

  // ---- values
  void SetData(const QByteArray& Data);
  void SetDataText(const QString& Data);
  void ChangeData(const QByteArray& Data);
  void ChangeDataText(const QString& Data);
  QByteArray GetData();
  QString GetDataText();
  const QByteArray& GetOldData() const { return FOrigArvo; }
  void DataSaved();

  // ---- rows
  TWinControl* RowControl(int Index) const;
  int FindRivi(TObject* RiviCtrl) const;
  int FindRiviAtPos(int Y) const;
  void FocusRivi(int RiviNro);
  TWinControl* GetControl() const { return RowControl(0); }
  int GetFilledLines() const { return static_cast<int>(FData.size()); }
  int GetFilledLinesGroup() const;
  // Stretches a single-row control's row to fill MemoHeight (SetHeight of
  // the original; renamed so that it does not hide the layer's setter).
  void SetMemoHeight(int MemoHeight);
  void ResetScroll();
  void AddRemoveRow(bool AddRivi, int RiviIdx);
  void SortRows(bool Ascending, std::vector<int> arrOrder);
  void EnsureSpareRows();
  void RecolorRows();
  TColor YORowColor(int Row, bool OnlyCompute);
  TIntegerArray DependFields() const;

  // ---- groups
  int GetLeader() const { return FLeader ? FLeader->Kentta() : 0; }
  bool IsLeader() const { return FLeader == nullptr; }
  const std::vector<TCaptionControl*>& Group() const { return FGroup; }
  void ClearLeaderMaaritys();
  void PaintGroupRivi(int Rivi);
  void AfterFillFields();
  void ShowChangeButton();
  void HideChangeButton();
  void TempDisable(bool RealEnableStatus);

  // ---- rights
  bool ReadEnabled() const;
  bool WriteEnabled(const QString& Kanta) const;

  // ---- mouse
  void ControlMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void RowContextPopup(TObject* Sender, TPoint MousePos, bool& Handled);
  TCustomForm* OwnerForm() const;
  // The caption area's background.
  TColor BackgroundColor();
  // Text of the caption as painted (user caption or caption, asterisks).
  QString PaintedCaption() const;

 protected:
  // For subclasses that caption their rows themselves.
  void StoreCaption(const QString& Value) { FCaption = Value; }
  void SetLabelHeight(int Value) { FLabelHeight = Value; }
  // Makes the rows; the most derived constructor calls it once the row
  // controls can be made (a no-op when they exist).
  void CreateRows();
  void Paint() override;
  void Resize() override;
  void FontChanged() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void SnapToGrid(TControl* C);
  static int RowControlHeight(TWinControl* Row);
  static void SetRowBounds(TWinControl* Row, int X, int Y, int W, int H);
  void DrawCaption(const QString& Text, bool Disabled);
  // Wires a new row control as the contract of a subclass asks.
  void SetupRowControl(TWinControl* Row, int N);
  void ScrollChange(TObject* Sender);
  void ShowData();
  void UpdateScrollBar();
  QByteArray BuildMulti(const QList<QByteArray>& Rows) const;

  QList<QByteArray> FData;
  std::vector<TWinControl*> FCtrl;

 private:
  void PopupMenuPopup(TObject* Sender);
  void PopupItemClick(TObject* Sender);
  bool GroupTest(const QByteArray& Groups) const;
  void SetRowEnabled(TWinControl* Row, bool Value);
  static TColor RowBrushColor(TWinControl* Row);
  static void SetRowBrushColor(TWinControl* Row, TColor Color);

  QString FCaption;
  std::vector<TCaptionControl*> FGroup;
  bool FLabelVisible = false;
  TCaptionControl* FLeader = nullptr;
  int FLeaderNum = 0;
  int FMaxLines = 15;
  bool FMultiple = false;
  int FLineCount = 0;
  int FKenttaNum = 0;
  QByteArray FOrigArvo;
  TCustomMuutokset* FMuutokset = nullptr;
  TControlMover* FControlMover = nullptr;
  int FLabelHeight = 0;
  TDecodeEvent FOnDecode;
  bool FNoChange = false;
  bool FPakollinen = false;
  bool FRyhmaMuutos = false;
  bool FLastRiviMode = false;
  int FIgnoreRiveja = 0;
  TScrollBar* FScroll = nullptr;
  int FOrigTop = 0;
  bool FEnableStatus = true;
  TButton* FChangeButton = nullptr;
  bool FTempEnableStatus = true;
  bool FMemoStretch = false;
  bool FKopioitavissa = false;
  bool FPaintAttentionColor = false;
  bool FPaintPakollinenColor = true;
  bool FControl3D = true;
  int FSnapXY = 8;
  bool FAscending = false;
  TCaptionControlHint* FCCHint = nullptr;
  int FGroupChangeMode = 0;
  bool FMuutosOk = false;
  QString FUserCaption;
  bool FMultiSiirto = false;
  bool FSuositeltu = false;
  bool FClearVari = false;
  TImage* FOhjeKuvake = nullptr;
  QString FOhjeTeksti;
  TPopupMenu* FSimplePopup = nullptr;
  bool FDestroying = false;
  bool FArranging = false;
  int FUniikki = 0;
};
