// The standard controls over their natural Qt widgets: labels, group
// boxes, edits, memos, buttons, check and radio buttons, combo boxes, list
// boxes and scroll bars.
//
// State lives in the Qt widget (made on first use), so a control works
// before it has a parent. Setting Text, Checked or Position from code fires
// the events the original platform fires there; ItemIndex of lists and
// combo boxes fires nothing.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/ControlTypes.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StringList.h"

class QPainter;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QListWidgetItem;
class QComboBox;
class QScrollBar;

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

// ---------------------------------------------------------------------------
// Labels

// Text painted on the parent; no focus. Link-style labels are plain labels
// with a hand cursor and a coloured, underlined font.
class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(TComponent* owner = nullptr);
  ~TCustomLabel() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment a);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout l);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  // Transparent labels leave the parent's background visible.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  // "&" marks the accelerator ("&&" is one "&").
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool v);
  // The control the label's accelerator focuses.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* control);
  bool DialogChar(QChar ch) override;
  // A word-wrapped label wraps at the width last set from outside, not at a
  // width its own sizing chose before it wrapped.
  void SetBounds(int left, int top, int width, int height) override;
  void SetParent(TWinControl* parent) override;

 protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  void Notification(TComponent* component, bool inserted) override;

 private:
  unsigned DrawFlags() const;
  void AdjustToText();
  int FSetWidth = 0;
  bool FAdjusting = false;
  // Made and not yet sized to its text (see the constructor).
  bool FUnmeasured = false;
  // The last text measured, in what font and wrap width (0: none), and its
  // size: one change sizes the label several times.
  struct TMeasure {
    QString Text;
    QString FontName;
    int FontHeight = 0;
    int FontPpi = 0;
    int FontFlags = 0;
    int Wrap = -1;
    int Width = 0;
    int Height = 0;
  };
  TMeasure FMeasured;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FTransparent = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
 public:
  explicit TLabel(TComponent* owner = nullptr) : TCustomLabel(owner) {}
};

// A label in a window of its own (over QLabel).
class TStaticText : public TWinControl {
 public:
  explicit TStaticText(TComponent* owner = nullptr);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment a);
  TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TStaticBorderStyle s);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool v);
  // Lines break between words at the control's width (help texts).
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* control);
  bool DialogChar(QChar ch) override;

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;
  void TextChanged() override;
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  void Notification(TComponent* component, bool inserted) override;
  void ColorChanged() override;
  void FontChanged() override;
  void BevelChanged() override;
  int BevelOffset() const override;
  void PaintBevel(QPainter& painter) override;

 private:
  void Apply();
  TAlignment FAlignment = taLeftJustify;
  TStaticBorderStyle FBorderStyle = sbsNone;
  bool FShowAccelChar = true;
  bool FWordWrap = false;
  TWinControl* FFocusControl = nullptr;
};

// ---------------------------------------------------------------------------
// Group box

// A framed container with a caption (over QGroupBox); children keep their
// coordinates relative to the box, the caption and frame only narrow the
// area they are aligned in.
class TCustomGroupBox : public TWinControl {
 public:
  explicit TCustomGroupBox(TComponent* owner = nullptr);

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;
  void TextChanged() override;
  void AdjustClientRect(TRect& rect) const override;
  void ColorChanged() override;
  void FontChanged() override;
};

class TGroupBox : public TCustomGroupBox {
 public:
  explicit TGroupBox(TComponent* owner = nullptr) : TCustomGroupBox(owner) {}
};

// ---------------------------------------------------------------------------
// Edits

// Text editors: TEdit (one line) and TMemo (lines). SelStart counts from 0;
// a memo counts every line break as two characters, as the original does.
class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner = nullptr);
  ~TCustomEdit() override;

  QString GetText() const override;
  void SetText(const QString& s) override;

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v);
  // 0 = no limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int v);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase c);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle s);
  bool Modified() const { return FModified; }
  void SetModified(bool v) { FModified = v; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool v) { FHideSelection = v; }

  int SelStart() const;
  void SetSelStart(int v);
  int SelLength() const;
  void SetSelLength(int v);
  QString SelText() const;
  // Replaces the selection (inserts at the caret when there is none).
  void SetSelText(const QString& s);
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText(QString()); }
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const;
  void Undo();

  TNotifyEvent OnChange;
  void DefaultKeyDown(TVirtualKey key, TShiftState shift) override;

 protected:
  // The text as the widget holds it (line breaks as "\n").
  virtual QString WidgetText() const = 0;
  virtual void SetWidgetText(const QString& s) = 0;
  // Selection in widget positions.
  virtual void GetSelection(int& start, int& length) const = 0;
  virtual void SetSelection(int start, int length) = 0;
  virtual void ApplyOptions() = 0;
  // Widget position from an original one and back (memos count "\r\n").
  virtual int ToWidgetPos(int pos) const { return pos; }
  virtual int FromWidgetPos(int pos) const { return pos; }
  QString CaseOf(const QString& s) const;
  // The widget's text changed (by code or by the user).
  void WidgetTextChanged();
  virtual void Change();
  void WidgetCreated() override;
  void ColorChanged() override;
  void FontChanged() override;
  void BevelChanged() override { ApplyOptions(); }

  bool FReadOnly = false;
  int FMaxLength = 0;
  TEditCharCase FCharCase = ecNormal;
  TBorderStyle FBorderStyle = bsSingle;
  bool FModified = false;
  bool FHideSelection = true;
  bool FApplyingCase = false;
  bool FSettingText = false;
  QString FLastText;  // as the last OnChange saw it
};

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* owner = nullptr);
  // Non-null: the text shows as this character repeated.
  QChar PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(QChar c);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool v) { FAutoSelect = v; }
  // Grey italic text shown while the field is empty.
  const QString& TextHint() const { return FTextHint; }
  void SetTextHint(const QString& s);

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;
  QString WidgetText() const override;
  void SetWidgetText(const QString& s) override;
  void GetSelection(int& start, int& length) const override;
  void SetSelection(int start, int length) override;
  void ApplyOptions() override;
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  void DoEnter() override;
  int BevelOffset() const override;

 private:
  QLineEdit* LineEdit() const;
  void ApplyTextHint();
  QString FPendingText;  // the text until the line edit is made
  QChar FPasswordChar;
  bool FAutoSelect = true;
  QString FTextHint;
  bool FTextHintConnected = false;
};

class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* owner = nullptr);
  ~TMemo() override;
  // Lines end in "\r\n" (the widget keeps "\n").
  QString GetText() const override;
  void SetText(const QString& s) override;
  // The lines, kept in the widget: changing them changes the text and
  // fires OnChange.
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(const TStrings& lines) { FLines->Assign(lines); }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle s);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool v);
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment a);
  // Caret position: X = column, Y = line (both from 0).
  TPoint CaretPos() const;

 protected:
  QWidget* CreateWidget() override;
  QWidget* ClientWidget() override;
  void WidgetCreated() override;
  QString WidgetText() const override;
  void SetWidgetText(const QString& s) override;
  void GetSelection(int& start, int& length) const override;
  void SetSelection(int start, int length) override;
  void ApplyOptions() override;
  int ToWidgetPos(int pos) const override;
  int FromWidgetPos(int pos) const override;
  int BevelOffset() const override;
  void PaintBevel(QPainter& painter) override;

 private:
  friend class TMemoStrings;
  QPlainTextEdit* TextEdit() const;
  void UpdateWantKeys();
  std::unique_ptr<TStrings> FLines;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
  TAlignment FAlignment = taLeftJustify;
};

// ---------------------------------------------------------------------------
// Buttons

// A push button (over QPushButton). Click sets the form's ModalResult to
// the button's (a modal form then closes). Enter clicks the default button
// unless another button has the focus; Escape clicks the cancel button.
class TButtonControl : public TWinControl {
 public:
  explicit TButtonControl(TComponent* owner = nullptr);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v) { FWordWrap = v; }

 protected:
  void TextChanged() override;
  void WidgetCreated() override;
  void ColorChanged() override;
  void FontChanged() override;
  bool FWordWrap = false;
};

class TButton : public TButtonControl {
 public:
  explicit TButton(TComponent* owner = nullptr);
  bool Default() const { return FDefault; }
  void SetDefault(bool v);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool v) { FCancel = v; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult r) { FModalResult = r; }

  void Click() override;
  bool HandleDialogKey(TVirtualKey key, TShiftState shift) override;
  // Its accelerator clicks it.
  bool DialogChar(QChar ch) override;
  // Drawn as the default button while Enter goes to it: while it has the
  // focus, or while the focus is on no button and it is the Default one.
  // The form calls it whenever the focus moves.
  void UpdateDefaultLook();

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;
  // Enter goes to this button: the default one, or the focused button.
  bool IsActive() const;

  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

// A check box (over QCheckBox). Setting Checked or State from code fires
// OnClick when the state changes, as a click does.
class TCustomCheckBox : public TButtonControl {
 public:
  explicit TCustomCheckBox(TComponent* owner = nullptr);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState s);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment a);
  // The user's click: unchecked, (grayed,) checked, unchecked...
  virtual void Toggle();
  // Its accelerator focuses and toggles it.
  bool DialogChar(QChar ch) override;

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;
  void ApplyState();

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
 public:
  explicit TCheckBox(TComponent* owner = nullptr) : TCustomCheckBox(owner) {}
};

// A radio button (over QRadioButton): checking one unchecks the radio
// buttons of the same parent. Checking from code fires OnClick. Tab enters
// the group at its checked radio (the first one while none is checked);
// an arrow key that brings the focus to a radio checks it.
class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* owner = nullptr);
  bool Checked() const { return FChecked; }
  void SetChecked(bool v);
  bool TakesTab() const override;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment a);
  // Its accelerator focuses and checks it.
  bool DialogChar(QChar ch) override;

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;

 private:
  void ApplyChecked();
  bool FChecked = false;
  TAlignment FAlignment = taRightJustify;
};

// ---------------------------------------------------------------------------
// Owner-drawn item lists (list and combo boxes share the drawing)

class TItemDelegate;

// ---------------------------------------------------------------------------
// Combo box

// Over QComboBox: csDropDown edits, csDropDownList picks, the owner-drawn
// styles pick and draw their items (and the closed box's item, with
// odComboBoxEdit) through OnDrawItem.
class TCustomComboBox : public TWinControl {
 public:
  explicit TCustomComboBox(TComponent* owner = nullptr);
  ~TCustomComboBox() override;

  QString GetText() const override;
  void SetText(const QString& s) override;

  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle s);
  TStrings* Items() const { return FItems.get(); }
  void SetItems(const TStrings& items) { FItems->Assign(items); }
  int ItemIndex() const;
  void SetItemIndex(int index);
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int n);
  bool DroppedDown() const;
  void SetDroppedDown(bool v);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool v);
  int ItemHeight() const;
  void SetItemHeight(int h);
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int v);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase c) { FCharCase = c; }
  // The edit part completes typed text from the items (on by default).
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool v);
  void Clear();
  void SelectAll();
  void DefaultKeyDown(TVirtualKey key, TShiftState shift) override;
  int SelStart() const;
  void SetSelStart(int v);
  int SelLength() const;
  void SetSelLength(int v);
  // The edit part's clipboard commands (nothing for a drop-down list).
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  // The canvas OnDrawItem draws on.
  TCanvas* Canvas() const { return FCanvas.get(); }

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  // Layer-internal: the item painting of the delegate.
  void PaintItem(QPainter* painter, int index, const TRect& rect, TOwnerDrawState state);
  int MeasureItem(int index);
  bool OwnerDraw() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;
  void ColorChanged() override;
  void FontChanged() override;
  void BevelChanged() override;
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
  virtual void Change();
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();

 private:
  friend class TComboBoxStrings;
  friend class TComboWidget;
  QComboBox* Combo() const;
  void ApplyStyle();
  // The drop-down list's delegate and item sizes, set on its first showing.
  void PrepareView();
  std::unique_ptr<TStrings> FItems;
  std::unique_ptr<TCanvas> FCanvas;
  TItemDelegate* FDelegate = nullptr;
  TComboBoxStyle FStyle = csDropDown;
  int FDropDownCount = 8;
  bool FSorted = false;
  int FItemHeight = 0;
  int FMaxLength = 0;
  TEditCharCase FCharCase = ecNormal;
  bool FAutoComplete = true;
  int FInternal = 0;  // changes made by code: no events
  bool FDropped = false;
  bool FViewReady = false;
  bool FNewWidget = false;  // between the widget's making and WidgetCreated
};

class TComboBox : public TCustomComboBox {
 public:
  explicit TComboBox(TComponent* owner = nullptr) : TCustomComboBox(owner) {}
};

// ---------------------------------------------------------------------------
// List box

// Over QListWidget, with the mouse handled as the original list does: a
// press selects (a line alone; with MultiSelect the line toggles; with
// ExtendedSelect too Ctrl toggles it and Shift takes the lines from the
// anchor) before OnMouseDown, and its release clicks (OnClick, also on the
// line selected already) before OnMouseUp. A double click's second press
// fires OnDblClick and selects and clicks nothing. Selection changes from
// the keyboard click too.
class TCustomListBox : public TWinControl {
 public:
  explicit TCustomListBox(TComponent* owner = nullptr);
  ~TCustomListBox() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(const TStrings& items) { FItems->Assign(items); }
  int Count() const { return FItems->Count(); }
  // The item with the focus (the selected one without MultiSelect); -1 none.
  int ItemIndex() const;
  void SetItemIndex(int index);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool v);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool v);
  bool Selected(int index) const;
  void SetSelected(int index, bool v);
  // Selected items with MultiSelect; -1 without, as the original answers.
  int SelCount() const;
  void ClearSelection();
  void SelectAll();
  void DeleteSelected();
  bool Sorted() const { return FSorted; }
  void SetSorted(bool v);
  int TopIndex() const;
  void SetTopIndex(int index);
  int ItemHeight() const;
  void SetItemHeight(int h);
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle s);
  // The item at a client point; -1 (Existing) or Count (not Existing) below
  // the last one.
  int ItemAtPos(TPoint pos, bool existing) const;
  // The item's rectangle in client coordinates.
  TRect ItemRect(int index) const;
  void Clear() { FItems->Clear(); }
  TCanvas* Canvas() const { return FCanvas.get(); }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle s);

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  // Layer-internal: the item painting of the delegate.
  virtual void PaintItem(QPainter* painter, int index, const TRect& rect, TOwnerDrawState state);
  int MeasureItem(int index);
  bool OwnerDraw() const { return FStyle != lbStandard; }

 protected:
  QWidget* CreateWidget() override;
  QWidget* ClientWidget() override;
  void WidgetCreated() override;
  void ColorChanged() override;
  void FontChanged() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  TAutoDragPress AutoDragPress(TShiftState shift, int x, int y) override;
  // Keys the control handled itself, kept from the Qt list.
  virtual bool KeepsKey(TVirtualKey key, TShiftState shift);
  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
  // A new item, before or as it goes into the widget (check list boxes add
  // their check).
  virtual void PrepareItem(QListWidgetItem* item);
  void ApplyStyle();
  QListWidget* List() const;

  int FInternal = 0;  // changes made by code: no events

 private:
  friend class TListBoxStrings;
  void ApplySelectionMode();
  bool RowSelectable(int row) const;
  // Selects the selectable lines from..to (either way round), alone or
  // added to the selection.
  void SelectRange(int from, int to, bool add);
  void PressRow(int row, TShiftState shift);
  std::unique_ptr<TStrings> FItems;
  std::unique_ptr<TCanvas> FCanvas;
  TItemDelegate* FDelegate = nullptr;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  bool FSorted = false;
  int FItemHeight = 0;
  TListBoxStyle FStyle = lbStandard;
  TBorderStyle FBorderStyle = bsSingle;
  // The anchor of Shift-clicks; a left press on a line whose release is
  // the list's click.
  int FAnchor = -1;
  bool FTracking = false;
};

class TListBox : public TCustomListBox {
 public:
  explicit TListBox(TComponent* owner = nullptr) : TCustomListBox(owner) {}
};

// ---------------------------------------------------------------------------
// Scroll bar

// Over QScrollBar. Position counts from Min to Max - PageSize + 1 (Max
// includes the page, as the original). Setting Position from code fires
// OnChange; the user's scrolling fires OnScroll (which may change the
// position) and then OnChange.
class TScrollBar : public TWinControl {
 public:
  explicit TScrollBar(TComponent* owner = nullptr);
  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind k);
  int Min() const { return FMin; }
  void SetMin(int v) { SetParams(FPosition, v, FMax); }
  int Max() const { return FMax; }
  void SetMax(int v) { SetParams(FPosition, FMin, v); }
  int Position() const { return FPosition; }
  void SetPosition(int v) { SetParams(v, FMin, FMax); }
  int PageSize() const { return FPageSize; }
  void SetPageSize(int v);
  int SmallChange() const { return FSmallChange; }
  void SetSmallChange(int v);
  int LargeChange() const { return FLargeChange; }
  void SetLargeChange(int v);
  void SetParams(int position, int min, int max);
  void KeyDown(TVirtualKey& key, TShiftState shift) override;

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;
  virtual void Change();
  virtual void Scroll(TScrollCode code, int& scrollPos);

 private:
  QScrollBar* Bar() const;
  void ApplyRange();
  void UserScroll(TScrollCode code, int pos);
  TScrollBarKind FKind = sbHorizontal;
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FPageSize = 0;
  int FSmallChange = 1;
  int FLargeChange = 1;
  int FInternal = 0;
};
