/*
 * Lets the user pick a field value from a numbered list by typing part of its text, and stores the
 * number instead of the text. RolFilter refills a row's items from FRolList by the typed text and
 * the hidden entries. ControlKeyDown sets FComplete, then HandleKeyUp filters, completes and
 * reports through ControlChange; UpdateText enters the same path for text changed in other ways.
 * On exit or reading, ClearRow empties a row that MatchTypedText rejects. TQuorValintaBox fills
 * the list from a packed string and keeps visibility flags in step with it.
 */
#include "controls/skctrlsCombo.h"

#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/enhctrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StringList.h"

// ---------------------------------------------------------------------------
// TQuorComboBox

TQuorComboBox::TQuorComboBox(TComponent* AOwner) : TQuorComboBox(AOwner, true) {}

// A derived class passes false and calls CreateRows() in its own constructor. While this
// constructor runs, virtual calls reach no further than TQuorComboBox, so an overridden
// CreateRowControl would be skipped for rows made here.
TQuorComboBox::TQuorComboBox(TComponent* AOwner, bool MakeRows) : TCaptionControl(AOwner) {
  if (MakeRows) CreateRows();
  SetShowHint(true);
  OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { RowMouseMove(s, sh, x, y); };
  // A row's text cut or pasted from its menu is completed as typed text is.
  for (int i = 0; i < SimplePopup()->Items()->Count(); ++i) {
    TMenuItem* item = SimplePopup()->Items()->Items(i);
    // The item's former handler is captured and runs first, so the text has already been cut or
    // pasted when UpdateText filters by it.
    item->OnClick = [this, click = item->OnClick](TObject* s) {
      if (click) click(s);
      if (auto* c = dynamic_cast<TNumComboBox*>(SimplePopup()->PopupComponent())) UpdateText(c);
    };
  }
}

TQuorComboBox::~TQuorComboBox() = default;

TNumComboBox* TQuorComboBox::Combo(int Index) const { return dynamic_cast<TNumComboBox*>(RowControl(Index)); }

void TQuorComboBox::SetFocus() {
  TCaptionControl::SetFocus();
  if (TNumComboBox* c = Combo(0)) c->SetFocus();
}

void TQuorComboBox::CreateRowControl(int N) {
  TCaptionControl::CreateRowControl(N);
  auto* c = new TNumComboBox(this);
  // HandleKeyUp completes the text itself from the filtered list; the combo's own completion would
  // compete with it.
  c->SetAutoComplete(false);
  c->SetHeight(EditRowHeight());
  SetupRowControl(c, N);
  StyleRowControl(c);
  c->SetDropDownCount(FDropDownCount);
  c->OnClick = [this](TObject* s) { ControlClick(s); };
  c->OnDropDown = [this](TObject* s) { ControlDropDown(s); };
  c->OnChangeText = [this](TObject* s) { UpdateText(s); };
}

// Does nothing if the row already shows this number. Otherwise the old text is emptied, the list
// is refilled with v as DataIndex so that a stored entry is present even when hidden, and after
// that the number can be selected.
void TQuorComboBox::ShowRowData(int Row, const QByteArray& Data) {
  TNumComboBox* c = Combo(Row);
  if (!c) return;
  const int32_t v = VarRawToInt(Data);
  if (v == c->AbsIndex()) return;
  c->SetText(QString());
  RolFilter(QString(), c, v);
  c->SetAbsIndex(v);
  ControlChange(c);
}

// Text that matches hides the hint, and empty text drops the selection. For other text a message
// appears if the filter left no entries, so RolFilter has to run before this for the count to mean
// anything.
void TQuorComboBox::ControlChange(TObject* Sender) {
  if (auto* c = dynamic_cast<TNumComboBox*>(Sender)) {
    if (MatchTypedText(c)) {
      if (CCHint()) CCHint()->HideHint();
    } else if (c->Text().isEmpty()) {
      c->SetItemIndex(-1);
    } else if (ShowHint()) {
      if (c->Items()->Count() == 0)
        SetHint(QStringLiteral("\"%1\" %2").arg(c->Text(), LocText(6694, QStringLiteral("ei vastaa yhteenkään kentän vaihtoehtoon"))));
      else
        SetHint(QString());
      if (!Hint().isEmpty())
        FieldHint()->DoActivateHint(this);
      else if (CCHint())
        CCHint()->HideHint();
    }
  }
  TCaptionControl::ControlChange(Sender);
}

void TQuorComboBox::ControlClick(TObject* Sender) { ControlChange(Sender); }

void TQuorComboBox::ControlExit(TObject* Sender) {
  // Where an empty value is not allowed, a number of 0 puts the old data back before the row's
  // text is looked at.
  if (!FAllowEmpty && VarRawToInt(GetData()) == 0) ChangeData(GetOldData());
  // An assigned OnExit replaces the text check and the spare rows; the base call below runs in
  // both cases.
  if (OnExit) {
    OnExit(Sender);
  } else {
    if (auto* c = dynamic_cast<TNumComboBox*>(Sender))
      if (!MatchTypedText(c)) ClearRow(c);
    EnsureSpareRows();
  }
  TCaptionControl::ControlExit(Sender);
}

void TQuorComboBox::ControlKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift) {
  FComplete = true;
  // Part of an entry's text is no value, so plain Backspace or Delete on a chosen entry clears the
  // whole row and swallows the key. FComplete goes off so that the key-up does not fill in again
  // what was just deleted.
  if (Shift.Empty() && (Key == VK_BACK || Key == VK_DELETE) && !FreeText()) {
    FComplete = false;
    auto* c = dynamic_cast<TNumComboBox*>(Sender);
    if (c && c->ItemIndex() >= 0) {
      Key = 0;
      ClearRow(c);
    }
    return;
  }
  TCaptionControl::ControlKeyDown(Sender, Key, Shift);
}

// Filters by the typed text and, if one entry is left, completes it with the added part selected.
// Typing "Hel" with "Helsinki" as the sole match leaves the caret at 3 and selects the other 5
// characters, so the next key overwrites them. FComplete is used up here, which limits completion
// to one per key down or UpdateText call.
void TQuorComboBox::HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState) {
  auto* c = dynamic_cast<TNumComboBox*>(Sender);
  if (!c) return;
  const QString text = c->Text();
  if (text.isEmpty()) {
    if (c->OnChangeItemIndex) SelectByText(c, QString());
    FComplete = false;
    ControlChange(Sender);
    if (CCHint()) CCHint()->HideHint();
    return;
  }
  RolFilter(text, c, 0);
  if (FComplete && !(Key >= 35 && Key <= 40)) {
    const int n = c->Items()->Count();
    if (n == 0) {
      if (Warnings) MessageBeep(0);
    } else if (n == 1 && !(FreeText() && (Key == VK_BACK || Key == VK_DELETE))) {
      const QString item = c->Items()->Strings(0);
      if (item.size() > text.size()) {
        const int caret = c->SelStart();
        c->SetItemIndex(0);
        c->SetSelStart(caret);
        c->SetSelLength(static_cast<int>(item.size()) - caret);
      }
    }
  }
  FComplete = false;
  ControlChange(Sender);
}

void TQuorComboBox::ControlKeyPress(TObject* Sender, QChar& Key) {
  if (OnKeyPress) OnKeyPress(Sender, Key);
}

void TQuorComboBox::ControlDropDown(TObject* Sender) {
  auto* c = dynamic_cast<TNumComboBox*>(Sender);
  if (!c) return;
  // With an entry chosen the whole list opens, so that another can be picked; text without a
  // choice still narrows it.
  RolFilter(c->ItemIndex() < 0 ? c->Text() : QString(), c, 0);
}

bool TQuorComboBox::RowFilled(int Row) {
  TNumComboBox* c = Combo(Row);
  return c && !c->Text().isEmpty();
}

// Reading can change the row: text that MatchTypedText rejects is cleared before it is returned.
QByteArray TQuorComboBox::RowData(int Row) {
  TNumComboBox* c = Combo(Row);
  if (!c) return {};
  if (!MatchTypedText(c)) ClearRow(c);
  return StrToRaw(c->Text());
}

QString TQuorComboBox::ReadText() {
  TNumComboBox* c = Combo(0);
  return c ? c->Text() : QString();
}

void TQuorComboBox::WriteText(const QString& Value) {
  if (TNumComboBox* c = Combo(0)) c->SetText(Value);
}

void TQuorComboBox::StyleRowControl(TControl* RowControl) {
  if (auto* c = dynamic_cast<TNumComboBox*>(RowControl)) c->SetBevelKind(Control3D() ? bkNone : bkFlat);
}

void TQuorComboBox::HighlightRow(TControl* RowControl, bool Highlight) {
  RowControl->SetColor(HighlightRowColor(RowControl, Highlight));
}

void TQuorComboBox::RowMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  if (LomakeKentta) SetCursor(DefaultCursor);
  if (Sender == this) {
    TCaptionControl::RowMouseMove(Sender, Shift, X, Y);
    return;
  }
  auto* c = dynamic_cast<TNumComboBox*>(Sender);
  if (!c) return;
  if (c->Enabled())
    UpdateHint(c, c->Text());
  else
    UpdateHint(this, c->Text());
}

QByteArray TQuorComboBox::GetLineData(int Index) {
  const int32_t v = LineIndex(Index);
  // Both 0 and a negative number mean that nothing is chosen, and are stored as empty data.
  if (v <= 0) return QByteArray();
  // A row keeps the bytes it was given while its number stays: a card whose
  // link is stored in 4 bytes must not count as edited only by being shown.
  const QByteArray vanha = FData.value(ScrollPosition() + Index);
  if (!vanha.isEmpty() && VarRawToInt(vanha) == v) return vanha;
  return IntToVarRaw(v);
}

QString TQuorComboBox::GetLineText(int Index) {
  TNumComboBox* c = Combo(Index);
  return c ? c->Text() : QString();
}

void TQuorComboBox::SetControlFontStyle(TFontStyles Style) {
  for (TWinControl* r : FCtrl)
    if (r) r->Font()->SetStyle(Style);
}

void TQuorComboBox::ClearRolList() { FRolList.clear(); }

void TQuorComboBox::FilterByTypedText(TNumComboBox*) {}

bool TQuorComboBox::RolHidden(int) const { return false; }

// Rebuilds the items around the chosen entry: that one stays in the list, so the selection
// survives, and the others are added if they pass the filter. DataIndex is the 1-based number of
// an entry to include even if hidden; 0 matches none, as i starts at 1. SubControl must not be
// null.
void TQuorComboBox::RolFilter(const QString& Filter, TNumComboBox* SubControl, int32_t DataIndex) {
  if (OnCheckValittu) OnCheckValittu(SubControl);
  const int32_t n = SubControl->AbsIndex();
  // Keep the typed text and caret: deleting and adding items must not move them.
  const QString text = SubControl->Text();
  const int caret = SubControl->SelStart();
  if (n < 0) {
    // Only the empty placeholder (-1) is kept: one clear instead of
    // thousands of deletes, and the placeholder put back.
    QStringList paikat;
    for (int i = 0; i < SubControl->Items()->Count(); ++i)
      if (SubControl->GetNum(i) == -1) paikat << SubControl->Items()->Strings(i);
    SubControl->Clear();
    for (const QString& p : paikat) SubControl->AddItem(p, -1);
  } else {
    // Runs backwards because a deletion moves the later items down by one.
    for (int i = SubControl->Items()->Count() - 1; i >= 0; --i)
      if (SubControl->GetNum(i) != n) SubControl->DelItem(i);
  }
  SubControl->Items()->BeginUpdate();
  const int count = static_cast<int>(FRolList.size());
  for (int i = 1; i <= count; ++i) {
    const TPikaHakuOsuma& o = FRolList[static_cast<size_t>(i - 1)];
    if (i != DataIndex && RolHidden(i - 1)) continue;
    if (!Filter.isEmpty() && ComparePrefixFi(Filter, o.Nimi) != 0) continue;
    // The chosen entry was left in the list above, so adding it again would show it twice.
    if (o.Numero == n) continue;
    SubControl->AddItem(o.Nimi, o.Numero);
  }
  SubControl->Items()->EndUpdate();
  if (SubControl->Text() != text) {
    SubControl->SetText(text);
    SubControl->SetSelStart(caret);
  }
}

int32_t TQuorComboBox::LineIndex(int Index) const {
  TNumComboBox* c = Combo(Index);
  return c ? c->AbsIndex() : -1;
}

bool TQuorComboBox::DroppedDown() const {
  for (TWinControl* r : FCtrl)
    if (auto* c = dynamic_cast<TCustomComboBox*>(r))
      if (c->DroppedDown()) return true;
  return false;
}

void TQuorComboBox::UpdateText(TObject* Sender) {
  FComplete = true;
  TVirtualKey k = 0;
  HandleKeyUp(Sender, k, {});
}

// In free text mode whatever is typed is accepted. With an entry chosen, the text has to equal
// that entry still; an edit after the choice makes the row fail.
bool TQuorComboBox::MatchTypedText(TNumComboBox* Row) {
  if (FreeText()) return true;
  const int idx = Row->ItemIndex();
  if (idx >= 0) return CompareTextFi(Row->Text(), Row->Items()->Strings(idx)) == 0;
  if (Row->Text().isEmpty()) return false;
  if (Row->Items()->Count() == 1) {
    Row->SetItemIndex(0);
    return false;
  }
  for (int i = Row->Items()->Count() - 1; i >= 0; --i)
    if (CompareTextFi(Row->Text(), Row->Items()->Strings(i)) == 0) {
      Row->SetItemIndex(i);
      return true;
    }
  return false;
}

void TQuorComboBox::ClearRow(TNumComboBox* Row) {
  // Read before the text is emptied, since that may drop the selection. The change is then
  // reported just for a row that had a choice.
  const bool chosen = Row->ItemIndex() >= 0;
  Row->SetText(QString());
  if (chosen) {
    Row->SetItemIndex(-1);
    ControlChange(Row);
  }
}

void TQuorComboBox::SetDropDownCount(int Value) {
  FDropDownCount = Value;
  for (TWinControl* r : FCtrl)
    if (auto* c = dynamic_cast<TCustomComboBox*>(r)) c->SetDropDownCount(Value);
}

TComboBoxStyle TQuorComboBox::ComboStyle() const {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* c = dynamic_cast<TCustomComboBox*>(Controls(i))) return c->Style();
  return csDropDown;
}

void TQuorComboBox::SetComboStyle(TComboBoxStyle Value) {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* c = dynamic_cast<TCustomComboBox*>(Controls(i))) c->SetStyle(Value);
}

// Works on the first row alone. A filled list switches it to owner drawing and installs the
// handlers, an empty one takes both back; Value holds entry numbers, as compared with GetNum() in
// DrawHighlightItem, not item positions.
void TQuorComboBox::SetHighLightLines(const std::vector<int32_t>& Value) {
  FHighLightLines = Value;
  TNumComboBox* c = Combo(0);
  if (!c) return;
  if (!Value.empty()) {
    c->SetStyle(csOwnerDrawFixed);
    c->OnDrawItem = [this, c](TWinControl*, int i, const TRect& r, TOwnerDrawState s) {
      DrawHighlightItem(c, i, r, s);
    };
    c->OnChangeItemIndex = [this, c](TObject*, const QString& t) { SelectByText(c, t); };
  } else {
    c->SetStyle(csDropDown);
    c->OnDrawItem = nullptr;
    c->OnChangeItemIndex = nullptr;
  }
}

void TQuorComboBox::DrawHighlightItem(TNumComboBox* Row, int Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas* cv = Row->Canvas();
  if (Index >= 0 && Index < Row->Count() &&
      std::find(FHighLightLines.begin(), FHighLightLines.end(), Row->GetNum(Index)) != FHighLightLines.end()) {
    // A highlighted line is white on the highlight colour while selected and has coloured text
    // otherwise. The brush has to be set before FillRect; other lines use the colours the canvas
    // already has.
    if (State.Contains(odSelected)) {
      cv->Brush()->SetColor(FLineHighLightColor);
      cv->Font()->SetColor(clWhite);
    } else {
      cv->Font()->SetColor(FLineHighLightColor);
    }
  }
  cv->FillRect(Rect);
  TRect r(Rect.Left + 2, Rect.Top, Rect.Left + 2 + Rect.Width(), Rect.Top + Rect.Height());
  if (Index >= 0 && Index < Row->Items()->Count())
    cv->DrawText(Row->Items()->Strings(Index), r, DT_SINGLELINE | DT_VCENTER);
}

// Looks first among the items present and, if that fails, refilters by Text and looks again. Empty
// text needs an item to select, so an empty placeholder numbered -1 is added for it; other text
// removes that placeholder. Without a match the selection is not set here.
void TQuorComboBox::SelectByText(TNumComboBox* Row, const QString& Text) {
  for (int i = 0; i < Row->Items()->Count(); ++i)
    if (Row->Items()->Strings(i) == Text) {
      Row->SetItemIndex(i);
      return;
    }
  if (!Text.isEmpty()) {
    Row->DeleteIndex(-1);
  } else {
    Row->AddItem(QString(), -1);
  }
  RolFilter(Text, Row, 0);
  for (int i = 0; i < Row->Items()->Count(); ++i)
    if (Row->Items()->Strings(i) == Text) {
      Row->SetItemIndex(i);
      return;
    }
}

// ---------------------------------------------------------------------------
// TQuorValintaBox

TQuorValintaBox::TQuorValintaBox(TComponent* AOwner) : TQuorComboBox(AOwner, false) { CreateRows(); }

TQuorValintaBox::~TQuorValintaBox() {
  FRolList.clear();
  FPiilotettavatRollit.clear();
}

void TQuorValintaBox::CreateRowControl(int N) {
  TQuorComboBox::CreateRowControl(N);
  if (TNumComboBox* c = Combo(N - 1)) c->SetSorted(FSortList);
}

// Index is 0-based, unlike the entry numbers. An entry without a flag counts as visible.
bool TQuorValintaBox::RolHidden(int Index) const {
  return Index >= 0 && Index < static_cast<int>(FPiilotettavatRollit.size()) &&
         FPiilotettavatRollit[static_cast<size_t>(Index)] != rvVisible;
}

// Orders rows by entry text and not by number, and turns the result round for descending order. A
// number outside the list still gets a text to sort by: with 4 entries, 9 becomes "#8".
int TQuorValintaBox::CompareRowData(const QByteArray& Data1, const QByteArray& Data2) {
  auto text = [this](const QByteArray& d) -> QString {
    if (d.isEmpty()) return {};
    const int32_t v = VarRawToInt(d);
    if (v >= 1 && v <= static_cast<int32_t>(FRolList.size())) return FRolList[static_cast<size_t>(v - 1)].Nimi;
    return QStringLiteral("#") + QString::number(v - 1);
  };
  const int r = CompareTextFi(text(Data1), text(Data2));
  return Ascending() ? r : -r;
}

void TQuorValintaBox::ClearRolList() {
  TQuorComboBox::ClearRolList();
  FPiilotettavatRollit.clear();
}

void TQuorValintaBox::FilterByTypedText(TNumComboBox* Row) {
  RolFilter(Row->Text(), Row, 0);
  if (!MatchTypedText(Row)) ClearRow(Row);
}

int32_t TQuorValintaBox::GetDataLink() { return VarRawToInt(GetData()); }

// Entries are numbered from 1 by their place in Rol, and "010" in Piilotetut hides the second.
// Both vectors are rebuilt to the same size, which also drops earlier rvHidden marks, so
// SetPiilotettavatRollit has to be called after this.
void TQuorValintaBox::SetRolString(const QByteArray& Rol, const QString& Piilotetut) {
  if (Rol.isEmpty()) {
    ClearRolList();
    return;
  }
  const int n = std::max(0, static_cast<int>(RawToSmallInt(Rol)));
  FRolList.assign(static_cast<size_t>(n), TPikaHakuOsuma{});
  FPiilotettavatRollit.assign(static_cast<size_t>(n), rvVisible);
  qsizetype pos = 2;
  for (int i = 1; i <= n; ++i) {
    int len = 0;
    if (pos + 2 <= Rol.size()) len = RawToSmallInt(Rol.mid(pos, 2));
    pos += 2;
    const QByteArray item = Rol.mid(pos, std::max(0, len));
    pos += std::max(0, len);
    FRolList[static_cast<size_t>(i - 1)] = TPikaHakuOsuma{i, RawToStr(item)};
    if (Piilotetut.size() >= i && Piilotetut[i - 1] == QLatin1Char('1'))
      FPiilotettavatRollit[static_cast<size_t>(i - 1)] = rvHiddenSS;
  }
  RefilterRows();
}

void TQuorValintaBox::RefilterRows() {
  for (int i = 0; i < static_cast<int>(FCtrl.size()); ++i)
    if (TNumComboBox* c = Combo(i)) FilterByTypedText(c);
}

// Returns the number of the first entry with exactly this text, hidden or not, and -1 if there is
// none.
int TQuorValintaBox::IndexOfText(const QString& Text) const {
  for (const TPikaHakuOsuma& o : FRolList)
    if (o.Nimi == Text) return o.Numero;
  return -1;
}

// Leaves out entries marked rvHiddenSS; those marked rvHidden are still included.
TPikaHakuOsumat TQuorValintaBox::GetListaIlmanPiilotettuja() const {
  TPikaHakuOsumat r;
  for (size_t i = 0; i < FRolList.size(); ++i)
    if (i >= FPiilotettavatRollit.size() || FPiilotettavatRollit[i] != rvHiddenSS) r.push_back(FRolList[i]);
  return r;
}

// Gives the 1-based numbers of the rvHidden entries in the form SetPiilotettavatRollit reads;
// rvHiddenSS entries are not part of it.
QByteArray TQuorValintaBox::PiilotettavatRollit() const {
  QByteArray r;
  for (size_t i = 0; i < FPiilotettavatRollit.size(); ++i)
    if (FPiilotettavatRollit[i] == rvHidden) r += SmallIntToRaw(static_cast<int32_t>(i + 1));
  return r;
}

// Replaces the earlier rvHidden marks and leaves rvHiddenSS ones standing in the reset. Numbers
// outside the list and an odd last byte are ignored. The rows are not refiltered here, so their
// lists take up the new marks at the next RolFilter.
void TQuorValintaBox::SetPiilotettavatRollit(const QByteArray& Value) {
  for (TRolVisibility& v : FPiilotettavatRollit)
    if (v == rvHidden) v = rvVisible;
  for (qsizetype p = 0; p + 2 <= Value.size(); p += 2) {
    const int v = RawToSmallInt(Value.mid(p, 2));
    if (v >= 1 && v <= static_cast<int>(FPiilotettavatRollit.size()))
      FPiilotettavatRollit[static_cast<size_t>(v - 1)] = rvHidden;
  }
}

// The value is also kept for rows made later, as CreateRowControl applies FSortList to them.
void TQuorValintaBox::SetSortList(bool Value) {
  if (FSortList == Value) return;
  FSortList = Value;
  for (TWinControl* r : FCtrl)
    if (auto* c = dynamic_cast<TCustomComboBox*>(r)) c->SetSorted(Value);
}
