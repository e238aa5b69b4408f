/*
 * Shows card field values as tick boxes or multi-line text and turns what the user does back into
 * the bytes stored for the field. The controls plug into TCaptionControl: CreateRowControl builds
 * a row's widget, ShowRowData fills it from stored data and GetLineData reads it back. User input
 * runs through ControlExit, ControlChange or BoxClick, while loading a value detaches the boxes'
 * click handlers so that it does not pass for input. In an option string, SetRolString has to make
 * the boxes before data can be shown in them.
 */
#include "controls/skctrlsCheck.h"

#include <algorithm>

#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/skctrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"

namespace {

int SkCheckRowHeight() { return ScaleByDpi(21, 1, 0.97f); }

QString SkCheckTodayText() {
  int y = 0, m = 0, d = 0;
  DecodeDate(GetNow(), y, m, d);
  return QString::asprintf("%02d.%02d.%04d", d, m, y);
}

}  // namespace

// ---------------------------------------------------------------------------
// TQuorCheckBox

TQuorCheckBox::TQuorCheckBox(TComponent* AOwner) : TCaptionControl(AOwner) {
  CreateRows();
  SetBounds(Left(), Top(), ScaleByDpi(70), ScaleByDpi(15));
}

skctrls::TCustomCheckBox* TQuorCheckBox::Box(int Index) const {
  return dynamic_cast<skctrls::TCustomCheckBox*>(RowControl(Index));
}

void TQuorCheckBox::CreateRowControl(int N) {
  TCaptionControl::CreateRowControl(N);
  auto* b = new skctrls::TCustomCheckBox(this);
  SetupRowControl(b, N);
  b->SetColor(clBtnFace);
  b->SetBounds(0, b->Top(), Width(), SkCheckRowHeight());
  b->SetCaption(Caption());
  StyleRowControl(b);
  b->OnClick = [this](TObject* s) { ControlExit(s); };
  TPanel* p = b->Tausta();
  // The mouse events come from the panel behind the box and are passed on with this control as the
  // sender. The handler is looked up when the event arrives, so one assigned after the row was
  // made still works.
  p->OnMouseDown = [this](TObject*, TMouseButton bt, TShiftState sh, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, bt, sh, x, y);
  };
  p->OnMouseMove = [this](TObject*, TShiftState sh, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, sh, x, y);
  };
  p->OnMouseUp = [this](TObject*, TMouseButton bt, TShiftState sh, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, bt, sh, x, y);
  };
}

// Stored bytes of whatever content tick the box, so even "0" shows as ticked; an empty value
// clears it.
void TQuorCheckBox::ShowRowData(int Row, const QByteArray& Data) {
  skctrls::TCustomCheckBox* b = Box(Row);
  if (!b) return;
  // The click handler is taken off while the value is set, otherwise loading data could run
  // ControlExit and be reported as an edit. It is nulled as well as moved from, because a move
  // does not promise to leave its source empty.
  TNotifyEvent click = std::move(b->OnClick);
  b->OnClick = nullptr;
  b->SetChecked(!Data.isEmpty());
  b->OnClick = std::move(click);
}

void TQuorCheckBox::ControlExit(TObject* Sender) {
  WritePaintAttentionColor(false);
  EnsureSpareRows();
  ControlChange(Sender);
}

bool TQuorCheckBox::RowFilled(int Row) {
  skctrls::TCustomCheckBox* b = Box(Row);
  return b && b->Checked();
}

int TQuorCheckBox::RightReserve() const {
  int r = 0;
  if (OhjeKuvake() && OhjeKuvake()->Visible()) r += OhjeKuvake()->Width();
  if (!UserDefinedCaption().isEmpty()) r += 12;
  return r;
}

// Stacks the rows from LabelHeight() down and fits the control's height to them. With no label and
// rows 21 high, two rows stand at 0 and 23, y ends at 46 and the control becomes 45 high, one
// pixel past the last row's end at 44.
void TQuorCheckBox::ArrangeRows() {
  if (FCtrl.empty()) return;
  UpdateScrollBar();
  const int x = Scroll() ? Scroll()->Width() + 2 : 0;
  if (ChangeButton()) ChangeButton()->SetBounds(x, ChangeButton()->Top(), Width() - x, ChangeButton()->Height());
  int y = LabelHeight();
  for (TWinControl* row : FCtrl) {
    if (!row) continue;
    const int h = SkCheckRowHeight();
    SetRowBounds(row, x, y, std::max(0, Width() - x - RightReserve()), h);
    y += h + 2;
  }
  // The qualified call runs the TCustomControl version directly, so an override of SetBounds
  // cannot start another layout from inside this one. The scroll bar below needs the new Height(),
  // so it is sized afterwards.
  TCustomControl::SetBounds(Left(), Top(), Width(), y - 1);
  if (Scroll()) Scroll()->SetBounds(0, Scroll()->Top(), Scroll()->Width(), std::max(0, Height() - Scroll()->Top()));
}

// The caption is the text of the boxes and not a label above them, so the label height goes to 0
// and the rows begin at the top. With field numbers on, "Lupa" with Kentta() 12 becomes "Lupa
// [12]".
void TQuorCheckBox::WriteCaption(const QString& Value) {
  QString text = Value;
  if (ShowFieldNumbers()) text += QStringLiteral(" [%1]").arg(Kentta());
  StoreCaption(text);
  SetLabelHeight(0);
  for (TWinControl* row : FCtrl)
    if (auto* b = dynamic_cast<skctrls::TCustomCheckBox*>(row)) {
      b->SetCaption(text);
      b->SetWidth(std::max(0, Width() - RightReserve()));
    }
  Invalidate();
}

// The base call has to precede the colouring, as SetRowsColor reads PaintAttentionColor() to
// choose between the given colour and YORowColor.
void TQuorCheckBox::WritePaintAttentionColor(bool Value) {
  if (Value == PaintAttentionColor()) return;
  TCaptionControl::WritePaintAttentionColor(Value);
  SetRowsColor(Value ? HuomioVari : RowColor());
  Invalidate();
}

// Without Suositeltu() and Pakollinen() the row is plain. With either of them, PakollinenVari
// shows while the field is empty and ClearVari() is off, and in layout editing whatever the data
// is.
TColor TQuorCheckBox::RowColor() {
  if (!Suositeltu() && !Pakollinen()) return clBtnFace;
  if ((!ClearVari() && GetData().isEmpty()) || InLayoutEdit()) return PakollinenVari;
  return clBtnFace;
}

void TQuorCheckBox::StyleRowControl(TControl* RowControl) {
  if (auto* b = dynamic_cast<skctrls::TCustomCheckBox*>(RowControl)) b->SetCtl3D(Control3D());
}

void TQuorCheckBox::HighlightRow(TControl* RowControl, bool Highlight) {
  const TColor c = HighlightRowColor(RowControl, Highlight);
  if (auto* b = dynamic_cast<skctrls::TCustomCheckBox*>(RowControl))
    b->SetColor(c);
  else
    RowControl->SetColor(c);
}

void TQuorCheckBox::RowMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  if (Sender == this) {
    TCaptionControl::RowMouseMove(Sender, Shift, X, Y);
    return;
  }
  auto* b = dynamic_cast<skctrls::TCustomCheckBox*>(Sender);
  if (!b) return;
  if (b->Enabled())
    UpdateHint(b, b->Caption());
  else
    UpdateHint(b->Tausta(), b->Caption());
}

bool TQuorCheckBox::SetRowsColor(TColor Color) {
  bool changed = false;
  for (size_t i = 0; i < FCtrl.size(); ++i) {
    auto* b = dynamic_cast<skctrls::TCustomCheckBox*>(FCtrl[i]);
    if (!b) continue;
    TColor c = Color;
    if (YOKentta && !PaintAttentionColor()) c = YORowColor(static_cast<int>(i), true);
    if (b->Color() != c) {
      b->SetColor(c);
      changed = true;
    }
  }
  return changed;
}

void TQuorCheckBox::EnableControl(bool OnOff) {
  // The base keeps the status; the boxes follow it.
  TCaptionControl::EnableControl(OnOff);
  Invalidate();
}

QByteArray TQuorCheckBox::GetLineData(int Index) { return RowFilled(Index) ? QByteArray("1") : QByteArray(); }
QString TQuorCheckBox::GetLineText(int Index) { return RowFilled(Index) ? QStringLiteral("1") : QString(); }

void TQuorCheckBox::SetControlFontStyle(TFontStyles Style) {
  TCaptionControl::SetControlFontStyle(Style);
  for (TWinControl* row : FCtrl)
    if (row) row->Font()->SetStyle(Style);
}

bool TQuorCheckBox::GetDataBoolean() { return GetData() == "1"; }

void TQuorCheckBox::Paint() {
  TCaptionControl::Paint();
  QString text = AllowRenaming && !UserDefinedCaption().isEmpty() ? UserDefinedCaption() : Caption();
  if (Uniikki() > 0) text += QStringLiteral("*");
  const bool bold = DataChanged() || (Kopioitavissa() && InLayoutEdit());
  for (TWinControl* row : FCtrl) {
    auto* b = dynamic_cast<skctrls::TCustomCheckBox*>(row);
    if (!b) continue;
    if (b->Caption() != text) b->SetCaption(text);
    // clBtnFace stands for "no special colour" here: such a box blends into the background, while
    // one that SetRowsColor gave another colour keeps it.
    if (b->Color() == clBtnFace) b->SetColor(BackgroundColor());
    TFontStyles st;
    if (bold) st.Include(fsBold);
    if (Pakollinen()) st.Include(fsUnderline);
    if (b->Font()->Style() != st) b->Font()->SetStyle(st);
  }
  const QString hint = UserDefinedCaption().isEmpty()
                           ? QString()
                           : QStringLiteral("%1 (%2)").arg(UserDefinedCaption(), Caption());
  if (Hint() != hint) SetHint(hint);
  if (!hint.isEmpty()) SetShowHint(true);
}

// ---------------------------------------------------------------------------
// TQuorOpsiCheckBox

void TQuorOpsiCheckBox::ShowRowData(int Row, const QByteArray& Data) {
  TQuorCheckBox::ShowRowData(Row, Data);
  FOpsiMaar = Data;
}

QByteArray TQuorOpsiCheckBox::GetLineData(int Index) { return RowFilled(Index) ? FOpsiMaar : QByteArray(); }

// ---------------------------------------------------------------------------
// TQuorOptioStringCtrl

TQuorOptioStringCtrl::TQuorOptioStringCtrl(TComponent* AOwner) : TCaptionControl(AOwner) { CreateRows(); }

TQuorOptioStringCtrl::~TQuorOptioStringCtrl() { FCheckBoxList.clear(); }

void TQuorOptioStringCtrl::CreateRowControl(int N) {
  TCaptionControl::CreateRowControl(N);
  auto* p = new TPanel(this);
  SetupRowControl(p, N);
  p->SetBounds(0, p->Top(), Width(), SkCheckRowHeight());
  p->SetBevelInner(bvRaised);
  p->SetBevelOuter(bvLowered);
  p->SetBorderWidth(0);
  p->SetBevelWidth(1);
}

skctrls::TCustomCheckBox* TQuorOptioStringCtrl::CheckBox(int Idx) const {
  if (Idx < 1 || Idx > CheckBoxCount()) return nullptr;
  return FCheckBoxList[static_cast<size_t>(Idx - 1)];
}

// Rol starts with a 2-byte count, followed for each entry by a 2-byte length and that many bytes
// of text. For the entries "Ab" and "C" the lengths stand at offsets 2 and 6 and the texts at 4
// and 8. Piilotetut holds one flag per entry: "01" hides the second box.
void TQuorOptioStringCtrl::SetRolString(const QByteArray& Rol, const QByteArray& Piilotetut) {
  if (Rol.isEmpty()) {
    // A box stands on its background panel, which frees it; the box alone
    // would leave the panel on the row.
    for (skctrls::TCustomCheckBox* b : FCheckBoxList)
      if (b->Tausta() && b->Parent() == b->Tausta())
        delete b->Tausta();
      else
        delete b;
    FCheckBoxList.clear();
    return;
  }
  auto* panel = dynamic_cast<TPanel*>(RowControl(0));
  const int n = std::max(0, static_cast<int>(RawToSmallInt(Rol)));
  std::vector<skctrls::TCustomCheckBox*> made;
  qsizetype pos = 2;
  for (int i = 1; i <= n; ++i) {
    int len = 0;
    // In a cut-off string the length stays 0 and mid() past the end gives an empty text, so the
    // announced number of boxes is still made. A negative length counts as 0, which keeps pos from
    // moving backwards.
    if (pos + 2 <= Rol.size()) len = RawToSmallInt(Rol.mid(pos, 2));
    pos += 2;
    const QString text = RawToStr(Rol.mid(pos, std::max(0, len)));
    pos += std::max(0, len);
    auto* b = new skctrls::TCustomCheckBox(this);
    b->SetParent(panel);
    b->SetHeight(ScaleByDpi(17));
    b->SetCaption(text);
    // The tag is the entry's place in the stored value and stays fixed when the boxes are
    // reordered below. ShowRowData and GetLineData go by the tag, CheckBox() by the displayed
    // order.
    b->SetTag(i);
    b->OnClick = [this](TObject* s) { BoxClick(s); };
    // A hidden entry still has its box, so a '1' stored for it survives loading and saving;
    // ArrangeRows just gives it no room.
    if (Piilotetut.size() >= i && Piilotetut[i - 1] == '1') b->Tausta()->SetVisible(false);
    made.push_back(b);
  }
  // Entries numbered "#i " are shown at position i. The other positions
  // take the boxes left over in their order, each box once: a list mixing
  // numbered and plain entries must neither show a box twice (freed twice
  // later) nor leave an entry out (its state lost).
  std::vector<skctrls::TCustomCheckBox*> order(made.size(), nullptr);
  // Example: of "Yksi" and "#1 Kaksi" the second matches at i = 1, loses its prefix and takes the
  // first position, and "Yksi" fills the second. The displayed boxes then have the tags 2 and 1.
  std::vector<bool> placed(made.size(), false);
  for (int i = 1; i <= n; ++i) {
    const QString prefix = QStringLiteral("#%1 ").arg(i);
    for (size_t k = 0; k < made.size(); ++k)
      if (!placed[k] && made[k]->Caption().startsWith(prefix)) {
        made[k]->SetCaption(made[k]->Caption().mid(prefix.size()));
        order[static_cast<size_t>(i - 1)] = made[k];
        placed[k] = true;
        break;
      }
  }
  // There are as many free slots as unplaced boxes, so the search for the next unplaced one cannot
  // run past the end of made.
  size_t next = 0;
  for (skctrls::TCustomCheckBox*& slot : order) {
    if (slot) continue;
    while (placed[next]) ++next;
    slot = made[next];
    placed[next] = true;
  }
  FCheckBoxList.insert(FCheckBoxList.end(), order.begin(), order.end());
  ArrangeRows();
}

void TQuorOptioStringCtrl::BoxClick(TObject*) {
  if (ResetAttentionColor) WritePaintAttentionColor(false);
  ControlChange(nullptr);
}

// Character t of the data belongs to the box with tag t: "01" ticks the box with tag 2 and clears
// the rest, including those past the end of the data.
void TQuorOptioStringCtrl::ShowRowData(int, const QByteArray& Data) {
  for (skctrls::TCustomCheckBox* b : FCheckBoxList) {
    const int t = static_cast<int>(b->Tag());
    TNotifyEvent click = std::move(b->OnClick);
    b->OnClick = nullptr;
    b->SetChecked(Data.size() >= t && t >= 1 && Data[t - 1] == '1');
    b->OnClick = std::move(click);
  }
}

// Stacks the visible boxes without gaps for hidden ones, then fits the panel and the control
// around them. If scaling leaves the numbers as they are, three boxes 17 high stand at 3, 22 and
// 41, bottom is 58 and the panel becomes 62 high.
void TQuorOptioStringCtrl::ArrangeRows() {
  auto* panel = dynamic_cast<TPanel*>(RowControl(0));
  if (!panel) return;
  int bottom = 0;
  int k = 0;
  for (skctrls::TCustomCheckBox* b : FCheckBoxList) {
    if (!b->Tausta()->Visible()) continue;
    const int top = ScaleByDpi(3) + k * (b->Height() + ScaleByDpi(2));
    b->SetBounds(ScaleByDpi(4), top, std::max(0, Width() - ScaleByDpi(4) - ScaleByDpi(4)), b->Height());
    bottom = top + b->Height();
    ++k;
  }
  const int h = k > 0 ? bottom + ScaleByDpi(4) : SkCheckRowHeight();
  panel->SetBounds(0, LabelHeight(), Width(), h);
  TCustomControl::SetBounds(Left(), Top(), Width(), panel->Top() + panel->Height());
}

void TQuorOptioStringCtrl::WritePaintAttentionColor(bool Value) {
  if (Value == PaintAttentionColor()) return;
  TCaptionControl::WritePaintAttentionColor(Value);
  SetRowsColor(Value ? HuomioVari : RowColor());
  Invalidate();
}

TColor TQuorOptioStringCtrl::RowColor() {
  if (!Suositeltu() && !Pakollinen()) return clBtnFace;
  if ((!ClearVari() && GetData().isEmpty()) || InLayoutEdit()) return PakollinenVari;
  return clBtnFace;
}

void TQuorOptioStringCtrl::StyleRowControl(TControl*) {}

bool TQuorOptioStringCtrl::SetRowsColor(TColor Color) {
  bool changed = false;
  for (skctrls::TCustomCheckBox* b : FCheckBoxList)
    if (b->Color() != Color) {
      b->SetColor(Color);
      changed = true;
    }
  return changed;
}

// Sets the boxes alike, so one disabled through EnableCheckBox has to be disabled again after this
// has enabled the control.
void TQuorOptioStringCtrl::EnableControl(bool OnOff) {
  TCaptionControl::EnableControl(OnOff);
  for (skctrls::TCustomCheckBox* b : FCheckBoxList) {
    b->SetEnabled(OnOff);
    b->Tausta()->SetEnabled(OnOff);
  }
}

// The buffer is sized by the highest tag, since the display order says nothing about stored
// places, and trailing zeros are cut. With tags 1 to 3 and the second ticked, "010" becomes "01";
// with none ticked lastIndexOf gives -1 and the result is empty.
QByteArray TQuorOptioStringCtrl::GetLineData(int) {
  int n = 0;
  for (skctrls::TCustomCheckBox* b : FCheckBoxList) n = std::max(n, static_cast<int>(b->Tag()));
  QByteArray r(n, '0');
  for (skctrls::TCustomCheckBox* b : FCheckBoxList)
    if (b->Checked() && b->Tag() >= 1) r[static_cast<int>(b->Tag()) - 1] = '1';
  const qsizetype last = r.lastIndexOf('1');
  return r.left(last + 1);
}

QString TQuorOptioStringCtrl::GetLineText(int Index) { return QString::fromLatin1(GetLineData(Index)); }

void TQuorOptioStringCtrl::EnableCheckBox(int Idx, bool Value) {
  skctrls::TCustomCheckBox* b = CheckBox(Idx);
  if (!b) return;
  b->SetEnabled(Value);
  b->Tausta()->SetEnabled(Value);
  if (!Value) b->SetChecked(false);
}

bool TQuorOptioStringCtrl::Checked(int Idx) const {
  skctrls::TCustomCheckBox* b = CheckBox(Idx);
  return b && b->Checked();
}

void TQuorOptioStringCtrl::Paint() {
  TCaptionControl::Paint();
  for (skctrls::TCustomCheckBox* b : FCheckBoxList) b->Invalidate();
}

// ---------------------------------------------------------------------------
// TQuorMemo

TQuorMemo::TQuorMemo(TComponent* AOwner) : TCaptionControl(AOwner) { CreateRows(); }

TMemo* TQuorMemo::Memo(int Index) const { return dynamic_cast<TMemo*>(RowControl(Index)); }

void TQuorMemo::SetFocus() {
  TCaptionControl::SetFocus();
  TMemo* m = Memo(0);
  if (m && !m->ReadOnly()) m->SetFocus();
}

void TQuorMemo::CreateRowControl(int N) {
  TCaptionControl::CreateRowControl(N);
  auto* m = new TMemo(this);
  SetupRowControl(m, N);
  m->SetHeight(ScaleByDpi(m->Height()));
  m->SetScrollBars(ssVertical);
  StyleRowControl(m);
  m->OnChange = [this](TObject* s) { ControlChange(s); };
  m->OnKeyUp = nullptr;
  m->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState sh, int x, int y) {
    if (OnMemoMouseDown) OnMemoMouseDown(this, b, sh, x, y);
  };
  m->OnMouseMove = [this, m](TObject*, TShiftState, int, int) {
    m->SetCursor(!m->ReadOnly() ? crDefault : (LomakeKentta ? crHandPoint : crArrow));
  };
}

void TQuorMemo::ShowRowData(int Row, const QByteArray& Data) {
  if (TMemo* m = Memo(Row)) m->SetText(OpenData(Data));
}

void TQuorMemo::ControlEnter(TObject* Sender) {
  auto* m = dynamic_cast<TMemo*>(Sender);
  if (m && m->ReadOnly()) {
    if (Parent()) Parent()->SetFocus();
    return;
  }
  TCaptionControl::ControlEnter(Sender);
}

void TQuorMemo::ControlExit(TObject* Sender) {
  EnsureSpareRows();
  TCaptionControl::ControlExit(Sender);
}

// F3 goes to OnMemoKeyDown and is then swallowed by setting Key to 0, even with no handler
// assigned. The Ctrl cases compare the whole shift state, so Ctrl together with Shift or Alt does
// not match.
void TQuorMemo::ControlKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift) {
  auto* m = dynamic_cast<TMemo*>(Sender);
  if (!m || m->ReadOnly()) return;
  if (Key == VK_F3) {
    if (OnMemoKeyDown) OnMemoKeyDown(this, Key, Shift);
    Key = 0;
  } else if (Shift == TShiftState{ssCtrl} && Key == 84) {
    // Trimming before and after the join leaves one space between text and date, and no leading
    // space when the memo was empty. The caret then moves to the end so that typing continues
    // after the date.
    m->SetText((m->Text().trimmed() + QStringLiteral(" ") + SkCheckTodayText()).trimmed());
    m->SetSelStart(static_cast<int>(m->Text().size()));
  } else if (Shift == TShiftState{ssCtrl} && Key == 65) {
    m->SelectAll();
  }
}

// With TextTrimRight on, a memo holding nothing but blanks gives an empty text and, through
// RowData and RowFilled, counts as an empty row.
QString TQuorMemo::GetLineText(int Index) {
  TMemo* m = Memo(Index);
  if (!m) return {};
  return TextTrimRight ? TrimRight(m->Text()) : m->Text();
}

QByteArray TQuorMemo::RowData(int Row) { return StrToRaw(GetLineText(Row)); }
QByteArray TQuorMemo::GetLineData(int Index) { return RowData(Index); }
bool TQuorMemo::RowFilled(int Row) { return !RowData(Row).isEmpty(); }

void TQuorMemo::SetMultiple(bool OnOff) {
  TCaptionControl::SetMultiple(OnOff);
  if (OnOff) ArrangeRows();
}

void TQuorMemo::StyleRowControl(TControl* RowControl) {
  auto* m = dynamic_cast<TMemo*>(RowControl);
  if (!m) return;
  m->SetBevelKind(Control3D() ? bkNone : bkFlat);
  m->SetBorderStyle(Control3D() ? bsSingle : bsNone);
}

// Starts from RowColor() and not from the row's present colour, so repeated highlighting does not
// shift the colour further each time.
void TQuorMemo::HighlightRow(TControl* RowControl, bool Highlight) {
  TColor c = RowColor();
  if (Highlight) c = LightenColor(c, -10);
  RowControl->SetColor(c);
}

// The base alone decides when there is no parent form, in layout editing, and in a TKorttiIkkuna
// whose OnKorttiEditori() is false.
void TQuorMemo::EnableControl(bool OnOff) {
  TCustomForm* f = FindParentForm(this);
  auto* kortit = dynamic_cast<TKorttiIkkuna*>(f);
  if (!f || (kortit && !kortit->OnKorttiEditori()) || InLayoutEdit()) {
    TCaptionControl::EnableControl(OnOff);
    return;
  }
  // Elsewhere the memos stay enabled (they can still be scrolled and
  // copied from) and only turn read-only.
  TCaptionControl::EnableControl(OnOff);
  for (TWinControl* row : FCtrl) {
    auto* m = dynamic_cast<TMemo*>(row);
    if (!m) continue;
    // Has to follow the base call, which could otherwise leave the memos disabled. An enabled memo
    // is not greyed by itself, so the gray font marks the locked state.
    m->SetEnabled(true);
    m->SetReadOnly(!OnOff);
    m->Font()->SetColor(OnOff ? DefaultFontColor : clGrayText);
  }
}

// Rivi is 1-based, and 0 or less means the first row: 3 asks for Memo(2). ReadOnly() is tested too
// because EnableControl can leave a locked memo enabled.
bool TQuorMemo::EnabledCheck(int Rivi) {
  if (FCtrl.empty() || Rivi > Lines()) return false;
  TMemo* m = Memo(Rivi <= 0 ? 0 : Rivi - 1);
  return m && m->Enabled() && !m->ReadOnly();
}

void TQuorMemo::SetControlFontStyle(TFontStyles Style) {
  TCaptionControl::SetControlFontStyle(Style);
  for (TWinControl* row : FCtrl)
    if (row) row->Font()->SetStyle(Style);
}
