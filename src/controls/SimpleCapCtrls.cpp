/*
 * Draws a caption above one standard edit, memo or combo box and passes the inner control's events
 * through virtual report methods to handlers set on the outer control. The combo box keeps two
 * lists, its own text-and-number items and the strings of the inner combo, and uses one index for
 * both, so they must run parallel whenever a selection is read. Adding an item touches only the
 * first list; a refresh brings the strings into line. In normal style the refresh copies the
 * items, in filter style it first lets the owner refill them and then puts the selected item on
 * top.
 */
#include "controls/SimpleCapCtrls.h"

#include <QStringList>
#include <algorithm>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"

// ---------------------------------------------------------------------------
// TSimpleCaptionControl

TSimpleCaptionControl::TSimpleCaptionControl(TComponent* AOwner)
    : TCustomControl(AOwner), FLabelHeight(ScaleByDpi(14)) {
  SetBounds(0, 0, 100, ScaleByDpi(39));
  SetParentColor(true);
}

TSimpleCaptionControl::~TSimpleCaptionControl() = default;

// Does not resize the band: a caption of more lines needs SetLabelHeight as well.
void TSimpleCaptionControl::SetCap(const QString& Value) {
  FCaption = Value;
  Repaint();
}

void TSimpleCaptionControl::SetLabelHeight(int Value) {
  FLabelHeight = Value;
  LayoutInner();
}

// A caption without the separator gives one line, and an empty caption gives one empty line.
QStringList TSimpleCaptionControl::CaptionLines() const {
  return FCaption.split(QStringLiteral("\\n"));
}

void TSimpleCaptionControl::LayoutInner() {
  // Keeps the calls below from starting a second layout inside this one if they lead back here.
  if (FLayingOut) return;
  FLayingOut = true;
  const int minLabel = ScaleByDpi(14);
  // A label height of 0 stays 0, which gives the inner control the full height; a small positive
  // one is raised to the minimum.
  if (FLabelHeight > 0 && FLabelHeight < minLabel) FLabelHeight = minLabel;
  if (FCtrl) {
    const int h = Height() - FLabelHeight;
    // The inner control never gets less than 5 pixels: height 39 with label 14 gives 25, height 16
    // gives 5 instead of 2.
    FCtrl->SetBounds(0, FLabelHeight, Width(), h > 4 ? h : 5);
    FCtrl->Repaint();
  }
  FLayingOut = false;
}

void TSimpleCaptionControl::Resize() {
  TCustomControl::Resize();
  LayoutInner();
}

void TSimpleCaptionControl::FontChanged() {
  TCustomControl::FontChanged();
  LayoutInner();
}

void TSimpleCaptionControl::EnabledChanged() {
  TCustomControl::EnabledChanged();
  // The inner control has its own enabled state, so it must be switched along; the repaint then
  // redraws the caption in its new colour.
  if (FCtrl) FCtrl->SetEnabled(Enabled());
  Invalidate();
}

void TSimpleCaptionControl::Paint() {
  if (!Parent()) return;
  TCanvas* c = Canvas();
  // The parent's colour stands behind the caption.
  if (FTransparentBackColor == -1) FTransparentBackColor = ColorToRGB(Parent()->Color());
  const int innerTop = FCtrl ? FCtrl->Top() : Height();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(FTransparentBackColor);
  c->FillRect(TRect(0, 0, Width(), innerTop - 1));
  c->Font()->Assign(*Font());
  const TColor old = c->Font()->Color();
  if (!Enabled()) c->Font()->SetColor(clGrayText);
  // With a clear brush the text is drawn without a filled box behind it.
  c->Brush()->SetStyle(bsClear);
  const QStringList lines = CaptionLines();
  for (int i = 0; i < lines.size(); ++i) c->TextOut(1, 14 * i, lines[i]);
  c->Brush()->SetStyle(bsSolid);
  c->Font()->SetColor(old);
}

// The report methods are what the inner control's handlers call, so a subclass can act before or
// after the owner's event. The sender is the captioned control, not the inner one.
void TSimpleCaptionControl::ChangeReport() {
  if (OnChange) OnChange(this);
}
void TSimpleCaptionControl::ClickReport() {
  if (OnClick) OnClick(this);
}
void TSimpleCaptionControl::EnterReport() {
  if (OnEnter) OnEnter(this);
}
void TSimpleCaptionControl::ExitReport() {
  if (OnExit) OnExit(this);
}
void TSimpleCaptionControl::KeyPressReport(QChar& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}
void TSimpleCaptionControl::KeyUpReport(TVirtualKey& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

// ---------------------------------------------------------------------------
// TSimpleCCEdit, TSimpleCCMemo

TSimpleCCEdit::TSimpleCCEdit(TComponent* AOwner) : TSimpleCaptionControl(AOwner) { CreateCtrl(); }

// Called from this class's own constructor, because a virtual call in the base constructor would
// reach only the empty base version.
void TSimpleCCEdit::CreateCtrl() {
  FEdit = new TEdit(this);
  FEdit->SetParent(this);
  FCtrl = FEdit;
  FEdit->OnChange = [this](TObject*) { ChangeReport(); };
  FEdit->OnKeyPress = [this](TObject*, QChar& Key) { KeyPressReport(Key); };
  FEdit->OnExit = [this](TObject*) { ExitReport(); };
  // LayoutInner subtracts the label height again, so the edit keeps its natural height: label 14
  // and edit 21 make 35, and 35 - 14 gives 21.
  SetHeight(LabelHeight() + FEdit->Height());
  LayoutInner();
}

TSimpleCCMemo::TSimpleCCMemo(TComponent* AOwner) : TSimpleCaptionControl(AOwner) { CreateCtrl(); }

void TSimpleCCMemo::CreateCtrl() {
  FMemo = new TMemo(this);
  FMemo->SetParent(this);
  FCtrl = FMemo;
  FMemo->OnChange = [this](TObject*) { ChangeReport(); };
  FMemo->OnKeyPress = [this](TObject*, QChar& Key) { KeyPressReport(Key); };
  FMemo->OnKeyDown = [this](TObject*, TVirtualKey& Key, TShiftState Shift) {
    // The shift state must be exactly Ctrl; with Shift or Alt also held nothing is selected.
    if (Shift == TShiftState{ssCtrl} && Key == 'A') FMemo->SelectAll();
  };
  SetHeight(LabelHeight() + FMemo->Height());
  LayoutInner();
}

// ---------------------------------------------------------------------------
// TSimpleCCComboBox

TSimpleCCComboBox::TSimpleCCComboBox(TComponent* AOwner) : TSimpleCaptionControl(AOwner) { CreateCtrl(); }

TSimpleCCComboBox::~TSimpleCCComboBox() = default;

void TSimpleCCComboBox::CreateCtrl() {
  FCombo = new TComboBox(this);
  FCombo->SetParent(this);
  FCtrl = FCombo;
  // KeyUpReport does its own completion, and a built-in one would change the text as well.
  FCombo->SetAutoComplete(false);
  FCombo->SetDropDownCount(25);
  FCombo->SetStyle(csDropDownList);
  FCombo->OnChange = [this](TObject*) { ChangeReport(); };
  FCombo->OnKeyPress = [this](TObject*, QChar& Key) { KeyPressReport(Key); };
  FCombo->OnClick = [this](TObject*) { ClickReport(); };
  FCombo->OnEnter = [this](TObject*) { EnterReport(); };
  FCombo->OnExit = [this](TObject*) { ExitReport(); };
  FCombo->OnKeyUp = [this](TObject*, TVirtualKey& Key, TShiftState Shift) { KeyUpReport(Key, Shift); };
  FCombo->OnDropDown = [this](TObject*) { RefreshList(); };
  SetHeight(LabelHeight() + FCombo->Height());
  LayoutInner();
}

void TSimpleCCComboBox::SetComboStyle(TSimpleCCComboStyle Value) {
  FComboStyle = Value;
  FCombo->SetStyle(Value == csNormal ? csDropDownList : csDropDown);
}

// Returns the number of the selected item, not its position; -1 when nothing is selected or the
// index has no item.
int TSimpleCCComboBox::AbsIndex() const {
  const int i = FCombo->ItemIndex();
  if (FCombo->Items()->Count() == 0 || i < 0 || i >= static_cast<int>(FItems.size())) return -1;
  return FItems[static_cast<size_t>(i)]->Number;
}

void TSimpleCCComboBox::AddItem(const QString& Txt, int Num) {
  // In filter style without a selection, items that do not match the typed text as a prefix are
  // dropped here, so the owner may offer its whole list.
  if (FComboStyle == csFilter && FCombo->ItemIndex() < 0 &&
      !WildcardMatch(Txt, FCombo->Text() + QLatin1Char('*')))
    return;
  FItems.push_back(std::make_unique<TSimpleCCComboItem>(Txt, Num));
  FItemsAdded = true;
}

void TSimpleCCComboBox::ClearItems() { FItems.clear(); }

void TSimpleCCComboBox::DelItem(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FItems.size())) return;
  // The strings may lag behind the items, so a string is deleted only if that position is already
  // filled.
  if (Index < FCombo->Items()->Count()) FCombo->Items()->Delete(Index);
  FItems.erase(FItems.begin() + Index);
}

void TSimpleCCComboBox::FillStrings() {
  // Equal counts alone do not prove equal content: clearing three items and adding three others
  // leaves the count at 3, and only the flag forces the rebuild.
  if (!FItemsAdded && FCombo->Items()->Count() == static_cast<int>(FItems.size())) return;
  FCombo->Items()->Clear();
  for (const auto& item : FItems) FCombo->Items()->Add(item->Text);
  FItemsAdded = false;
}

void TSimpleCCComboBox::RefreshList() {
  if (FComboStyle == csNormal) {
    FillStrings();
    return;
  }
  // Number and text are saved before the owner's handler runs, since it may clear the items.
  const int sel = FCombo->ItemIndex();
  const bool hasSel = sel >= 0 && sel < static_cast<int>(FItems.size());
  const int selNum = hasSel ? FItems[static_cast<size_t>(sel)]->Number : 0;
  const QString selText = hasSel ? FCombo->Items()->Strings(sel) : QString();
  if (OnFillComboList) OnFillComboList(this);
  if (hasSel) {
    auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& i) { return i->Number == selNum; });
    if (it != FItems.end()) {
      // Moves the selected item to the front and keeps the order of the others: 5, 7, 9 with 7
      // selected becomes 7, 5, 9.
      std::rotate(FItems.begin(), it, it + 1);
    } else {
      // The owner did not offer the selected item this time, so it is put back to keep the
      // selection valid.
      FItems.insert(FItems.begin(), std::make_unique<TSimpleCCComboItem>(selText, selNum));
    }
  }
  TStrings* s = FCombo->Items();
  if (hasSel) {
    // Keep the selected string (and so the typed text) and rebuild the rest.
    for (int i = s->Count() - 1; i >= 0; --i)
      if (i != sel) s->Delete(i);
  } else {
    s->Clear();
  }
  // The selected string is already at position 0, so its item is skipped. Numbers must be unique,
  // or a second item with that number would get no string and shift the indexes.
  for (const auto& item : FItems)
    if (!hasSel || item->Number != selNum) s->Add(item->Text);
  if (hasSel) FCombo->SetItemIndex(0);
  FItemsAdded = false;
}

// Compares without regard to case. With a selection only that string is checked; without one, a
// matching string is searched from the end and becomes selected.
bool TSimpleCCComboBox::MatchText() {
  const QString text = FCombo->Text().toUpper();
  TStrings* s = FCombo->Items();
  const int sel = FCombo->ItemIndex();
  if (sel >= 0) return sel < s->Count() && s->Strings(sel).toUpper() == text;
  if (text.isEmpty()) return false;
  for (int i = s->Count() - 1; i >= 0; --i)
    if (s->Strings(i).toUpper() == text) {
      FCombo->SetItemIndex(i);
      return true;
    }
  return false;
}

void TSimpleCCComboBox::ChangeReport() {
  if (!MatchText() && FCombo->Text().isEmpty()) {
    FCombo->SetItemIndex(-1);
    if (FCombo->DroppedDown()) {
      FCombo->SetDroppedDown(false);
      FCombo->SetDroppedDown(true);
    }
  }
  TSimpleCaptionControl::ChangeReport();
}

void TSimpleCCComboBox::ClickReport() {
  // Runs first, so the owner gets OnChange before OnClick.
  ChangeReport();
  TSimpleCaptionControl::ClickReport();
}

void TSimpleCCComboBox::ExitReport() {
  // In filter style, text that matches no item is erased on leaving; OnChange is raised for this
  // only if an item was still selected, and before OnExit.
  if (FComboStyle == csFilter && !MatchText()) {
    FCombo->SetText(QString());
    if (FCombo->ItemIndex() >= 0) {
      FCombo->SetItemIndex(-1);
      ChangeReport();
    }
  }
  TSimpleCaptionControl::ExitReport();
}

void TSimpleCCComboBox::KeyPressReport(QChar& Key) {
  // The owner's handler goes first and may replace the key; the test below sees the result.
  TSimpleCaptionControl::KeyPressReport(Key);
  if (Key == QChar(8) || Key == QChar(24)) {
    FComplete = false;
    // Without a selection the next refresh filters by the remaining text instead of keeping the
    // old item on top.
    FCombo->SetItemIndex(-1);
    ChangeReport();
  } else {
    FComplete = true;
  }
}

void TSimpleCCComboBox::KeyUpReport(TVirtualKey&, TShiftState) {
  RefreshList();
  if (FComplete) {
    const int n = FCombo->Items()->Count();
    if (n == 0) {
      MessageBeep(0);
    } else if (n == 1) {
      // The caret is read before the selection replaces the text. Typing "He" with only "Helsinki"
      // left gives caret 2 and selects the last 6 characters, so the next key overwrites them.
      const int caret = FCombo->SelStart();
      FCombo->SetItemIndex(0);
      FCombo->SetSelStart(caret);
      FCombo->SetSelLength(FCombo->Text().size() - caret);
    }
    FComplete = false;
  }
  ChangeReport();
}

void TSimpleCCComboBox::SelectItem(const QString& Txt, int Num) {
  auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& i) { return i->Number == Num; });
  if (it != FItems.end()) {
    const int k = static_cast<int>(it - FItems.begin());
    // The strings must be filled before the index is set, as items added since the last refresh
    // are not in the combo yet.
    if (FComboStyle == csNormal) FillStrings();
    FCombo->SetItemIndex(k);
    RefreshList();
    return;
  }
  // An unknown number replaces the whole list with this one item; in filter style the refresh
  // below then adds the owner's items after it.
  FItems.clear();
  FCombo->Items()->Clear();
  FCombo->SetText(QString());
  FItems.push_back(std::make_unique<TSimpleCCComboItem>(Txt, Num));
  FCombo->Items()->Add(Txt);
  FItemsAdded = false;
  FCombo->SetItemIndex(0);
  RefreshList();
}
