#include "controls/skctrls.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/mover.h"
#include "platform/Imaging.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/Timers.h"
#include "record/muutokset.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {
bool SkctrlsShowFieldNumbers = false;
}  // namespace

bool ShowFieldNumbers() { return SkctrlsShowFieldNumbers; }
void SetShowFieldNumbers(bool Value) { SkctrlsShowFieldNumbers = Value; }

// ---------------------------------------------------------------------------
// Framed check box

namespace skctrls {

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : ::TCheckBox(AOwner) {
  FTausta = new TPanel(AOwner);
  FTausta->SetBevelInner(bvNone);
  FTausta->SetBevelOuter(bvNone);
  FTausta->SetParentBackground(false);
  FTausta->SetParentColor(false);
  FTausta->SetShowCaption(false);
  FTausta->SetBounds(0, 0, ::TCheckBox::Width(), ::TCheckBox::Height());
  FTausta->OnResize = [this](TObject*) { FillPanel(); };
  ::TCheckBox::SetParent(FTausta);
  FillPanel();
}

TCustomCheckBox::~TCustomCheckBox() {
  if (FTausta && !FTausta->Destroying()) FTausta->OnResize = nullptr;
}

void TCustomCheckBox::Notification(TComponent* AComponent, bool Inserted) {
  ::TCheckBox::Notification(AComponent, Inserted);
  // The panel may go first when its owner frees its components.
  if (!Inserted && AComponent == FTausta) FTausta = nullptr;
}

void TCustomCheckBox::FillPanel() {
  if (!FTausta || ::TCheckBox::Parent() != FTausta) return;
  ::TCheckBox::SetBounds(0, 0, FTausta->Width(), FTausta->Height());
}

int TCustomCheckBox::Left() const { return FTausta ? FTausta->Left() : ::TCheckBox::Left(); }
int TCustomCheckBox::Top() const { return FTausta ? FTausta->Top() : ::TCheckBox::Top(); }
int TCustomCheckBox::Width() const { return FTausta ? FTausta->Width() : ::TCheckBox::Width(); }
int TCustomCheckBox::Height() const { return FTausta ? FTausta->Height() : ::TCheckBox::Height(); }
void TCustomCheckBox::SetLeft(int Value) { SetBounds(Value, Top(), Width(), Height()); }
void TCustomCheckBox::SetTop(int Value) { SetBounds(Left(), Value, Width(), Height()); }
void TCustomCheckBox::SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
void TCustomCheckBox::SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }

void TCustomCheckBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (FTausta && ::TCheckBox::Parent() == FTausta) {
    FTausta->SetBounds(ALeft, ATop, AWidth, AHeight);
    FillPanel();
  } else {
    ::TCheckBox::SetBounds(ALeft, ATop, AWidth, AHeight);
  }
}

TColor TCustomCheckBox::Color() const { return FTausta ? FTausta->Color() : ::TCheckBox::Color(); }

void TCustomCheckBox::SetColor(TColor Value) {
  if (FTausta) {
    FTausta->SetParentColor(false);
    FTausta->SetColor(Value);
  }
  ::TCheckBox::SetColor(Value);
}

void TCustomCheckBox::SetParent(TWinControl* AParent) {
  if (!FTausta) {
    ::TCheckBox::SetParent(AParent);
    return;
  }
  if (!AParent) {
    ::TCheckBox::SetParent(nullptr);
    FTausta->SetParent(nullptr);
    return;
  }
  FTausta->SetParent(AParent);
  ::TCheckBox::SetParent(FTausta);
  FillPanel();
}

}  // namespace skctrls

// ---------------------------------------------------------------------------
// Field hint window

TCaptionControlHint::TCaptionControlHint(TComponent* AOwner) : TCustomForm(AOwner) {
  SetBorderStyle(bsNone);
  SetBorderIcons({});
  SetFormStyle(fsStayOnTop);
  SetColor(clInfoBk);
  FHideTimer = new TTimer(this);
  FHideTimer->SetInterval(HideInterval);
  FHideTimer->SetEnabled(false);
  FBox = new TPaintBox(this);
  FBox->SetParent(this);
  FBox->SetAlign(alClient);
  FBox->OnPaint = [this](TObject*) {
    TCanvas* c = FBox->Canvas();
    c->Brush()->SetColor(clInfoBk);
    c->FillRect(TRect(0, 0, FBox->Width(), FBox->Height()));
    c->Pen()->SetColor(clInfoText);
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(0, 0, FBox->Width(), FBox->Height());
    c->Font()->SetColor(clInfoText);
    TRect r(ScaleByDpi(2), 0, FBox->Width(), FBox->Height());
    c->DrawText(FText, r, 0);
    c->Brush()->SetStyle(bsSolid);
  };
}

TCaptionControlHint::~TCaptionControlHint() {
  FHideTimer->OnTimer = nullptr;
  FHideTimer->SetEnabled(false);
  if (Visible()) Hide();
}

bool TCaptionControlHint::Showing() const { return Visible() && FHideTimer->Enabled(); }

TSize TCaptionControlHint::MeasureText(const QString& Text) {
  TCanvas* c = FBox->Canvas();
  c->SetFont(*Font());
  TRect r(0, 0, 10000, 0);
  c->DrawText(Text, r, DT_CALCRECT);
  return TSize(r.Width(), r.Height());
}

TRect TCaptionControlHint::CalcHintRect(int, const QString& Hint) {
  const TSize s = MeasureText(Hint);
  return TRect(0, 0, s.cx + ScaleByDpi(5), s.cy + ScaleByDpi(1));
}

void TCaptionControlHint::ShowAt(const TRect& Rect, const QString& Text) {
  FText = Text;
  // Each activation starts the five seconds again.
  FHideTimer->OnTimer = [this](TObject*) { HideHint(); };
  FHideTimer->SetEnabled(false);
  FHideTimer->SetEnabled(true);
  SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  if (!Visible()) Show();
  FBox->Invalidate();
}

void TCaptionControlHint::ActivateHint(const TRect& Rect, const QString& Hint) { ShowAt(Rect, Hint); }

void TCaptionControlHint::HideHint() {
  FHideTimer->OnTimer = nullptr;
  FHideTimer->SetEnabled(false);
  if (Visible()) Hide();
}

void TCaptionControlHint::DoActivateHint(TCaptionControl* Ctrl) {
  if (!Ctrl || Ctrl->Hint().isEmpty()) {
    HideHint();
    return;
  }
  TControl* anchor = Ctrl;
  if (Ctrl->Multiple()) {
    if (TCustomForm* f = FindParentForm(Ctrl))
      if (f->ActiveControl() && Ctrl->FindRivi(f->ActiveControl()) > 0) anchor = f->ActiveControl();
  }
  const TPoint p = anchor->ClientToScreen(TPoint(0, 0));
  const TSize s = MeasureText(Ctrl->Hint());
  const int left = p.X + ScaleByDpi(1);
  const int top = p.Y + anchor->Height() + ScaleByDpi(1);
  ShowAt(TRect(left, top, left + s.cx + ScaleByDpi(5), top + s.cy + ScaleByDpi(1)), Ctrl->Hint());
}

void TSimpleHint::DoActivateHint(const QString& HintTxt, int X, int Y) {
  // No text (also an empty one) or "-" hides the window.
  if (HintTxt.isEmpty() || HintTxt == QStringLiteral("-")) {
    HideHint();
    return;
  }
  const TSize s = MeasureText(HintTxt);
  const int left = X + ScaleByDpi(1);
  const int top = Y + ScaleByDpi(1);
  ShowAt(TRect(left, top, left + s.cx + ScaleByDpi(5), top + s.cy + ScaleByDpi(1)), HintTxt);
}

// ---------------------------------------------------------------------------
// Captioned field control

namespace {
int SkCtrlsCountNewLines(const QString& s) { return static_cast<int>(s.count(QStringLiteral("\\n"))); }
}  // namespace

TCaptionControl::TCaptionControl(TComponent* AOwner) : TCustomControl(AOwner) {
  FSimplePopup = new TPopupMenu(this);
  const int tags[3] = {1, 2, 3};
  const QString captions[3] = {LocText(143, QStringLiteral("Leikkaa")), LocText(52, QStringLiteral("Kopioi")),
                               LocText(106, QStringLiteral("Liitä"))};
  for (int i = 0; i < 3; ++i) {
    auto* item = new TMenuItem(FSimplePopup);
    item->SetTag(tags[i]);
    item->SetCaption(captions[i]);
    item->OnClick = [this](TObject* s) { PopupItemClick(s); };
    FSimplePopup->Items()->Add(item);
  }
  FSimplePopup->OnPopup = [this](TObject* s) { PopupMenuPopup(s); };
  FMaxLines = 15;
  FEnableStatus = true;
  TCustomControl::SetBounds(Left(), Top(), ScaleByDpi(200), ScaleByDpi(40));
  // The rows are made by InitRows once the subclass exists (see
  // CreateRows): a constructor cannot reach the subclass's row controls.
  Warnings = true;
  FSnapXY = ScaleByDpi(8);
}

TCaptionControl::~TCaptionControl() {
  FDestroying = true;
  OnMouseMove = nullptr;
  FControlMover = nullptr;
  delete FChangeButton;
  FChangeButton = nullptr;
  for (TCaptionControl* m : FGroup) m->FLeader = nullptr;
  FGroup.clear();
  if (FLeader) {
    auto& g = FLeader->FGroup;
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
    FLeader = nullptr;
  }
  for (auto it = FCtrl.rbegin(); it != FCtrl.rend(); ++it) delete *it;
  FCtrl.clear();
  delete FScroll;
  FScroll = nullptr;
  delete FCCHint;
  FCCHint = nullptr;
}

int TCaptionControl::EditRowHeight() {
  return static_cast<int>(std::nearbyint(0.97 * 21.0 * ScreenPixels() / 96.0));
}

void TCaptionControl::CreateRows() {
  if (FLineCount > 0) return;
  InitRows();
  ArrangeRows();
}

void TCaptionControl::InitRows() {
  FLineCount = 1;
  FData.clear();
  FData << QByteArray();
  CreateRowControl(1);
}

void TCaptionControl::CreateRowControl(int N) {
  if (static_cast<int>(FCtrl.size()) < N) FCtrl.resize(static_cast<size_t>(N), nullptr);
}

void TCaptionControl::SetupRowControl(TWinControl* Row, int N) {
  if (static_cast<int>(FCtrl.size()) < N) FCtrl.resize(static_cast<size_t>(N), nullptr);
  FCtrl[static_cast<size_t>(N - 1)] = Row;
  Row->SetParent(this);
  Row->SetLeft(0);
  Row->SetColor(RowColor());
  Row->SetVisible(true);
  Row->SetPopupMenu(FSimplePopup);
  Row->OnContextPopup = [this](TObject* s, TPoint p, bool& h) { RowContextPopup(s, p, h); };
  Row->OnEnter = [this](TObject* s) { ControlEnter(s); };
  Row->OnExit = [this](TObject* s) { ControlExit(s); };
  Row->OnKeyDown = [this](TObject* s, TVirtualKey& k, TShiftState sh) { ControlKeyDown(s, k, sh); };
  Row->OnKeyUp = [this](TObject* s, TVirtualKey& k, TShiftState sh) { HandleKeyUp(s, k, sh); };
  Row->OnKeyPress = [this](TObject* s, QChar& k) { ControlKeyPress(s, k); };
  Row->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { RowMouseMove(s, sh, x, y); };
  Row->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ControlMouseDown(s, b, sh, x, y);
  };
}

void TCaptionControl::ControlChange(TObject* Sender) {
  if (FNoChange) return;
  if (!FMuutosOk) {
    if (OnConfirmChange && DataChanged()) {
      FMuutosOk = OnConfirmChange(Sender);
      if (!FMuutosOk) SetData(GetOldData());
    } else {
      FMuutosOk = !VrkKentta && !OnConfirmChange;
    }
  }
  if (FMuutosOk) {
    if (FMuutokset) {
      if (FUniikki > 0) {
        if (DataChanged())
          FMuutokset->AddUniikkiAvain(FKenttaNum, FUniikki);
        else
          FMuutokset->RemoveUniikkiAvain(FKenttaNum);
      }
      if (OnHenkEditMuutosCheck && !OnHenkEditMuutosCheck(this))
        FMuutokset->RemoveMuutos(FKenttaNum);
      else
        FMuutokset->AddMuutos(FKenttaNum, GetData(), FOrigArvo, FIgnoreRiveja, DependFields(), FLastRiviMode);
    } else {
      GetData();
    }
    if (!ConfirmOnce) FMuutosOk = false;
  }
  ArrangeRows();
  RecolorRows();
  Invalidate();
  if (OnChange) OnChange(this);
}

void TCaptionControl::ControlClick(TObject*) {
  if (OnClick) OnClick(this);
}

void TCaptionControl::ControlEnter(TObject* Sender) {
  if (OnFocus) OnFocus(Sender);
}

void TCaptionControl::ControlExit(TObject*) {
  if (FCCHint) FCCHint->HideHint();
  if (OnLineExit) OnLineExit(this);
}

void TCaptionControl::ControlKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState) {
  SetPaintAttentionColor(false);
  if (!FMultiple) return;
  int d = 0;
  if (Key == 40)
    d = 1;
  else if (Key == 38)
    d = -1;
  else
    return;
  int r = FindRivi(Sender) + d;
  TScrollBar* sb = Scroll();
  const int total = FLineCount + (sb ? sb->Max() : 0);
  if (r > total) return;
  if (r <= 0 && sb && sb->Position() == 0) return;
  if (sb && (r > FLineCount || r <= 0)) sb->SetPosition(sb->Position() + d);
  if (r > FLineCount) {
    ControlExit(Sender);
    r = FLineCount;
  } else if (r <= 0) {
    ControlExit(Sender);
    r = 1;
  }
  FocusRivi(r);
  Key = 0;
}

void TCaptionControl::HandleKeyUp(TObject*, TVirtualKey&, TShiftState) {}
void TCaptionControl::ControlKeyPress(TObject*, QChar&) {}
void TCaptionControl::ControlDropDown(TObject*) {}
bool TCaptionControl::RowFilled(int) { return false; }

bool TCaptionControl::ReadDataChanged() {
  if (FNoChange) return false;
  const bool changed = GetData() != FOrigArvo;
  if (changed && OnHenkEditMuutosCheck) return OnHenkEditMuutosCheck(this);
  return changed;
}

QByteArray TCaptionControl::RowData(int) { return {}; }
QString TCaptionControl::OpenData(const QByteArray& Data) { return RawToStr(Data); }

void TCaptionControl::UpdateScrollBar() {
  if (!FMultiple || FLeader) return;
  int need = GetFilledLinesGroup();
  if (static_cast<int>(FData.size()) + 1 >= need) need = static_cast<int>(FData.size()) + 1;
  if (need > FLineCount && need > FMaxLines) {
    if (!FScroll) {
      FScroll = new TScrollBar(this);
      FScroll->SetKind(sbVertical);
      FScroll->SetBounds(0, FLabelHeight, ScaleByDpi(17), ScaleByDpi(40));
      FScroll->SetParent(this);
      FScroll->OnChange = [this](TObject* s) { ScrollChange(s); };
    }
    FScroll->SetParams(std::min(FScroll->Position(), need - FLineCount), 0, need - FLineCount);
    FScroll->SetLargeChange(10);
    FScroll->SetSmallChange(1);
  } else if (FScroll) {
    // Back to position 0 through ScrollChange, so that the rows show data
    // row 1 on again before the bar goes; else GetData shifts every row.
    FScroll->SetPosition(0);
    TScrollBar* sb = FScroll;
    FScroll = nullptr;
    sb->OnChange = nullptr;
    delete sb;
  }
  Invalidate();
}

void TCaptionControl::ArrangeRows() {
  // Before the subclass has made its rows there is nothing to lay out.
  if (FArranging || FCtrl.empty()) return;
  FArranging = true;
  UpdateScrollBar();
  const int x = FScroll ? FScroll->Width() + 2 : 0;
  if (FChangeButton) FChangeButton->SetBounds(x, FChangeButton->Top(), Width() - x, FChangeButton->Height());
  int y = FLabelHeight;
  const TCaptionKind kind = CaptionKind();
  for (TWinControl* row : FCtrl) {
    if (!row) continue;
    if (!FMemoStretch && !FMultiple && (kind == ckMemo || kind == ckSumma) && InLayoutEdit()) FMemoStretch = true;
    int h = RowControlHeight(row);
    if (FMultiple && kind == ckMemo) h = ScaleByDpi(21);
    if (FMemoStretch) h = Height() - y - 1;
    SetRowBounds(row, x, y, Width() - x, h);
    if (auto* e = dynamic_cast<TCustomEdit*>(row)) {
      if (!row->Enabled() || (row->CanFocus() && !row->Focused())) {
        e->SetSelStart(0);
        e->SetSelLength(0);
      }
    }
    y += h + 2;
  }
  TCustomControl::SetBounds(Left(), Top(), Width(), y - 1);
  if (FScroll) FScroll->SetBounds(0, FScroll->Top(), FScroll->Width(), std::max(0, Height() - FScroll->Top()));
  FMemoStretch = false;
  FArranging = false;
}

int TCaptionControl::RowControlHeight(TWinControl* Row) {
  if (auto* cb = dynamic_cast<skctrls::TCustomCheckBox*>(Row)) return cb->Height();
  return Row->Height();
}

void TCaptionControl::SetRowBounds(TWinControl* Row, int X, int Y, int W, int H) {
  if (auto* cb = dynamic_cast<skctrls::TCustomCheckBox*>(Row))
    cb->SetBounds(X, Y, W, H);
  else
    Row->SetBounds(X, Y, W, H);
}

void TCaptionControl::WriteCaption(const QString& Value) {
  FCaption = Value;
  FLabelVisible = !Value.isEmpty();
  if (FLabelVisible && ShowFieldNumbers() && FKenttaNum > 0 && CaptionKind() != ckSumma)
    FCaption += QStringLiteral(" [%1]").arg(FKenttaNum);
  FLabelHeight = FLabelVisible ? ScaleByDpi(14 * (1 + SkCtrlsCountNewLines(Value))) : 0;
  ArrangeRows();
  Invalidate();
}

void TCaptionControl::SetMultiple(bool OnOff) {
  if (OnOff && FLineCount == 1)
    SetLines(2);
  else if (!OnOff && FLineCount > 1)
    SetLines(1);
  FMultiple = OnOff;
}

QString TCaptionControl::ReadText() { return {}; }
void TCaptionControl::WriteText(const QString&) {}

void TCaptionControl::WritePaintAttentionColor(bool Value) {
  if (Value == FPaintAttentionColor) return;
  FPaintAttentionColor = Value;
  SetRowsColor(Value ? HuomioVari : RowColor());
  Invalidate();
}

void TCaptionControl::SetPaintPakollinenColor(bool Value) {
  if (Value == FPaintPakollinenColor) return;
  FPaintPakollinenColor = Value;
  SetRowsColor(RowColor());
  Invalidate();
}

TColor TCaptionControl::RowColor() {
  TColor c = clWindow;
  if (FSuositeltu || FPakollinen) {
    if (InLayoutEdit())
      c = PakollinenVari;
    else if (FPaintPakollinenColor && !FClearVari && (FData.isEmpty() || (FData.size() == 1 && FData[0].isEmpty())))
      c = PakollinenVari;
  }
  if (VrkKentta || (!FEnableStatus && PaintDisableControl)) c = clBtnFace;
  return c;
}

void TCaptionControl::StyleRowControl(TControl*) {}

int TCaptionControl::CompareRowData(const QByteArray& Data1, const QByteArray& Data2) {
  const int r = CompareTextFi(RawToStr(Data1), RawToStr(Data2));
  return FAscending ? r : -r;
}

void TCaptionControl::HighlightRow(TControl*, bool) {}

TColor TCaptionControl::HighlightRowColor(TControl* RowControl, bool Highlight) {
  TColor c = RowColor();
  if (YOKentta) {
    const int r = FindRivi(RowControl);
    if (r > 0) c = YORowColor(r - 1, true);
  }
  return Highlight ? LightenColor(c, -10) : c;
}
void TCaptionControl::WriteOnDecode(TDecodeEvent Value) { FOnDecode = std::move(Value); }

void TCaptionControl::UpdateHint(TControl* RowControl, const QString& Text) {
  QString h;
  if (Canvas()->TextWidth(Text) > Width() - ScaleByDpi(6))
    h = Text;
  else if (AllowRenaming && !FUserCaption.isEmpty())
    h = QStringLiteral("%1 (%2)").arg(FUserCaption, FCaption);
  else
    h = HintText;
  if (VrkKentta) {
    if (!h.isEmpty()) h += QStringLiteral("\n\n");
    h += LocText(11840, QStringLiteral("Tieto on päivitetty väestötietojärjestelmästä, joten kentän muuttaminen on "
                                       "estetty."));
  }
  if (h != RowControl->Hint()) {
    RowControl->SetHint(h);
    RowControl->SetShowHint(!h.isEmpty());
  }
}

void TCaptionControl::RowMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  if (Sender != this || FCtrl.empty()) return;
  const int row = (Y - FLabelHeight) / (RowHeight() + 2);
  if (Y >= FLabelHeight && row >= 0 && row < FLineCount) RowMouseMove(FCtrl[static_cast<size_t>(row)], Shift, X, Y);
}

TColor TCaptionControl::RowBrushColor(TWinControl* Row) {
  if (auto* cb = dynamic_cast<skctrls::TCustomCheckBox*>(Row)) return cb->Color();
  return Row->Color();
}

void TCaptionControl::SetRowBrushColor(TWinControl* Row, TColor Color) {
  Row->TControl::SetColor(Color);
  if (auto* cb = dynamic_cast<skctrls::TCustomCheckBox*>(Row)) cb->SetColor(Color);
}

bool TCaptionControl::SetRowsColor(TColor Color) {
  bool changed = false;
  for (size_t i = 0; i < FCtrl.size(); ++i) {
    TWinControl* row = FCtrl[i];
    if (!row) continue;
    const TColor c = (YOKentta && !FPaintAttentionColor) ? YORowColor(static_cast<int>(i), false) : Color;
    if (c != RowBrushColor(row)) {
      SetRowBrushColor(row, c);
      changed = true;
    }
  }
  return changed;
}

void TCaptionControl::RecolorRows() {
  if (LomakeKentta) return;
  SetRowsColor(FPaintAttentionColor ? HuomioVari : RowColor());
}

TColor TCaptionControl::YORowColor(int Row, bool OnlyCompute) {
  TColor result = RowColor();
  if (InLayoutEdit()) return result;
  TCaptionControl* head = FKenttaNum == 393 ? this : FLeader;
  if (!head) return result;
  int v = 0;
  for (TCaptionControl* m : head->FGroup) {
    if (m->Kentta() == 394 && m->Lines() > Row) {
      v = VarRawToInt(m->GetLineData(Row));
      if (v > 0) result = v == 2 ? YOVari2 : YOVari;
      break;
    }
  }
  if (!OnlyCompute) {
    auto paint = [&](TCaptionControl* c) {
      if (c == this || c->Lines() <= Row) return;
      TColor col = result;
      if (v == 0) {
        const bool keep = c->FClearVari;
        c->FClearVari = FClearVari;
        col = c->RowColor();
        c->FClearVari = keep;
      }
      SetRowBrushColor(c->FCtrl[static_cast<size_t>(Row)], col);
    };
    paint(head);
    for (TCaptionControl* m : head->FGroup) paint(m);
  }
  return result;
}

void TCaptionControl::Clear() {
  FNoChange = true;
  FClearVari = true;
  RecolorRows();
  FClearVari = false;
  if (FMultiple) SetLines(2);
  FOrigArvo.clear();
  ChangeData(QByteArray());
  if (Top() != FOrigTop) SetTop(FOrigTop);
  FNoChange = false;
}

void TCaptionControl::EnableControl(bool OnOff) {
  FEnableStatus = OnOff;
  Invalidate();
  for (TWinControl* row : FCtrl)
    if (row) SetRowEnabled(row, OnOff);
  if (PaintDisableControl && !OnOff) RecolorRows();
}

void TCaptionControl::SetRowEnabled(TWinControl* Row, bool Value) {
  Row->SetEnabled(Value);
  if (auto* cb = dynamic_cast<skctrls::TCustomCheckBox*>(Row)) cb->Tausta()->SetEnabled(Value);
}

bool TCaptionControl::EnabledCheck(int Rivi) {
  if (FCtrl.empty() || Rivi > FLineCount) return false;
  const int idx = Rivi <= 0 ? 0 : Rivi - 1;
  return FCtrl[static_cast<size_t>(idx)] && FCtrl[static_cast<size_t>(idx)]->Enabled();
}

void TCaptionControl::SetControlFontStyle(TFontStyles) {}

void TCaptionControl::ControlMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (ResetAttentionColor) SetPaintAttentionColor(false);
  // A web-form field is dragged by its item, which takes the field's mouse.
  if (!InLayoutEdit() || LomakeKentta) return;
  auto* c = dynamic_cast<TControl*>(Sender);
  if (!c) return;
  FControlMover->SetControl(c);
  FControlMover->MouseDown(Button, Shift, X, Y);
  if (!FControlMover->Tracking()) SnapToGrid(c);
}

void TCaptionControl::SnapToGrid(TControl* C) {
  if (!C || FSnapXY <= 0) return;
  int h = 0;
  int v = 0;
  if (auto* sb = dynamic_cast<TScrollBox*>(C->Parent())) {
    h = sb->HorzScrollBar()->Position();
    v = sb->VertScrollBar()->Position();
  }
  const double g = FSnapXY;
  const int left = static_cast<int>(std::nearbyint((h + C->Left()) / g)) * FSnapXY - h;
  const int top = static_cast<int>(std::nearbyint((v + C->Top()) / g)) * FSnapXY - v;
  C->SetBounds(left, top, C->Width(), C->Height());
}

void TCaptionControl::ControlMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  if (InLayoutEdit()) {
    FControlMover->SetDefaultCursor(DefaultCursor);
    FControlMover->SetAllowResize(AllowResize);
    if (auto* c = dynamic_cast<TControl*>(Sender)) FControlMover->SetControl(c);
    FControlMover->MouseMove(Shift, X, Y);
  } else {
    RowMouseMove(Sender, Shift, X, Y);
  }
}

void TCaptionControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // In layout editing the field itself is dragged by its caption area.
  if (InLayoutEdit() && !LomakeKentta) ControlMouseDown(this, Button, Shift, X, Y);
}

void TCaptionControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (InLayoutEdit() && !LomakeKentta) {
    const bool tracking = FControlMover->Tracking() || FControlMover->ResizeControl();
    FControlMover->MouseUp(Button, Shift, X, Y);
    // The move or sizing drag ends here: the field lands on the grid.
    if (tracking) SnapToGrid(FControlMover->Control());
  }
}

void TCaptionControl::SetControlMover(TControlMover* Value) {
  FControlMover = Value;
  // Also without a mover: outside layout editing ControlMouseMove hands the
  // move to RowMouseMove, which a subclass may use for its row hints.
  OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { ControlMouseMove(s, sh, x, y); };
  RecolorRows();
  Invalidate();
}

// ---- properties

void TCaptionControl::SetKopioitavissa(bool Value) {
  FKopioitavissa = Value;
  Invalidate();
}

void TCaptionControl::SetPakollinen(bool Value) {
  FPakollinen = Value;
  Invalidate();
}

void TCaptionControl::SetUniikki(int Value) {
  FUniikki = Value;
  Invalidate();
}

void TCaptionControl::SetSuositeltu(bool Value) {
  if (Value == FSuositeltu) return;
  FSuositeltu = Value;
  if (InLayoutEdit()) Invalidate();
}

void TCaptionControl::SetMultiSiirto(bool Value) {
  if (Value == FMultiSiirto) return;
  FMultiSiirto = Value;
  Invalidate();
  if (CaptionKind() == ckOhjeSumma || CaptionKind() == ckCheckBox)
    for (TWinControl* row : FCtrl)
      if (row) row->Invalidate();
}

void TCaptionControl::SetLeader(TCaptionControl* Value) {
  if (!Value || Value == this) return;
  if (FLeader) {
    auto& g = FLeader->FGroup;
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
  }
  FLeader = Value;
  Value->FGroup.push_back(this);
  SetLines(Value->Lines());
}

void TCaptionControl::ClearLeaderMaaritys() {
  if (FLeader) {
    auto& g = FLeader->FGroup;
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
  }
  FLeader = nullptr;
  // Members must not keep pointing at a leader that left them.
  for (TCaptionControl* m : FGroup) m->FLeader = nullptr;
  FGroup.clear();
}

void TCaptionControl::SetLines(int N) {
  if (N == FLineCount) return;
  if (FLeader && N != FLeader->Lines()) return;
  N = std::max(1, std::min(N, FMaxLines));
  if (N == FLineCount) return;
  const int oldHeight = Height();
  if (N > FLineCount) {
    const int sp = ScrollPosition();
    for (int k = FLineCount + 1; k <= N; ++k) {
      CreateRowControl(k);
      if (FMultiple && static_cast<int>(FCtrl.size()) >= k) {
        const bool keep = FNoChange;
        FNoChange = true;
        ShowRowData(k - 1, FData.value(sp + k - 1));
        FNoChange = keep;
      }
      if (k >= 2 && static_cast<int>(FCtrl.size()) >= k && FCtrl[static_cast<size_t>(k - 1)])
        SetRowEnabled(FCtrl[static_cast<size_t>(k - 1)], FCtrl[static_cast<size_t>(k - 2)]->Enabled());
    }
  } else {
    while (static_cast<int>(FCtrl.size()) > N) {
      TWinControl* row = FCtrl.back();
      FCtrl.pop_back();
      // A framed check box goes with its panel, which frees it.
      auto* cb = dynamic_cast<skctrls::TCustomCheckBox*>(row);
      if (cb && cb->Tausta() && cb->Parent() == cb->Tausta())
        delete cb->Tausta();
      else
        delete row;
    }
  }
  FLineCount = N;
  ArrangeRows();
  if (OnRiviCountChange) OnRiviCountChange(this, Height(), oldHeight);
  if (FLeader) FLeader->SetLines(N);
  for (TCaptionControl* m : std::vector<TCaptionControl*>(FGroup)) m->SetLines(N);
}

void TCaptionControl::SetGroupChangeMode(int Value) {
  FGroupChangeMode = Value;
  if (FChangeButton) FChangeButton->SetVisible(Value == 0);
  EnableControl(FTempEnableStatus);
  FRyhmaMuutos = Value == 1 || Value == 3;
  FLastRiviMode = Value == 3;
  for (TCaptionControl* m : FGroup) {
    m->EnableControl(m->TempEnabled());
    m->FRyhmaMuutos = FRyhmaMuutos;
    m->FLastRiviMode = FLastRiviMode;
  }
  AfterFillFields();
  if (Value == 1)
    PaintGroupRivi(GetFilledLinesGroup() + 1);
  else if (Value == 3)
    PaintGroupRivi(GetFilledLinesGroup());
  Invalidate();
}

TScrollBar* TCaptionControl::Scroll() const { return FLeader ? FLeader->FScroll : FScroll; }

int TCaptionControl::ScrollPosition() const {
  TScrollBar* sb = Scroll();
  return sb ? sb->Position() : 0;
}

void TCaptionControl::SetControl3D(bool Value) {
  if (Value == FControl3D) return;
  FControl3D = Value;
  Invalidate();
  for (TWinControl* row : FCtrl)
    if (row) StyleRowControl(row);
}

void TCaptionControl::SetUserDefinedCaption(const QString& Value) {
  QString text = Value;
  if (ShowFieldNumbers() && CaptionKind() != ckSumma) text += QStringLiteral(" [%1]").arg(FKenttaNum);
  if (text != FCaption) {
    FUserCaption = text;
    ArrangeRows();
    Invalidate();
  }
}

void TCaptionControl::SetOhjeTeksti(const QString& Value) {
  FOhjeTeksti = Value;
  if (!Value.isEmpty()) {
    if (!FOhjeKuvake) {
      FOhjeKuvake = new TImage(this);
      FOhjeKuvake->SetBounds(Width() - 12, 0, 12, 12);
      FOhjeKuvake->SetTransparent(true);
      if (BitmapResourceExists(QStringLiteral("INFOICON")))
        FOhjeKuvake->Picture()->Bitmap()->LoadFromResourceName(QStringLiteral("INFOICON"));
      FOhjeKuvake->SetHint(LocText(5821, QStringLiteral("Ohje")));
      FOhjeKuvake->SetShowHint(true);
      FOhjeKuvake->SetCursor(LomakeKentta ? crDefault : crHandPoint);
      FOhjeKuvake->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
        if (OnShowOhje) OnShowOhje(this);
      };
      FOhjeKuvake->SetParent(this);
    }
    if (LomakeKentta) {
      QString h = Value;
      h.replace(QStringLiteral("#13#10"), QStringLiteral("\n"));
      if (h != FOhjeKuvake->Hint()) FOhjeKuvake->SetHint(h);
      WriteCaption(FCaption);
    }
    FOhjeKuvake->SetVisible(true);
  } else if (FOhjeKuvake) {
    FOhjeKuvake->SetVisible(false);
  }
  Invalidate();
}

void TCaptionControl::SetNoChange(bool Value) {
  if (Value == FNoChange) return;
  FNoChange = Value;
  if (FLeader) FLeader->SetNoChange(Value);
  for (TCaptionControl* m : FGroup) m->SetNoChange(Value);
}

int TCaptionControl::RowHeight() const {
  if (FCtrl.empty() || !FCtrl[0]) return 0;
  return RowControlHeight(FCtrl[0]);
}

void TCaptionControl::SetRowHeight(int Value) {
  for (TWinControl* row : FCtrl) {
    if (!row) continue;
    if (auto* cb = dynamic_cast<skctrls::TCustomCheckBox*>(row))
      cb->SetHeight(Value);
    else
      row->SetHeight(Value);
  }
  ArrangeRows();
}

bool TCaptionControl::Readonly() {
  switch (ReadonlyMode) {
    case frmAlways: return true;
    case frmFilled: return !GetData().isEmpty();
    case frmEmpty: return GetData().isEmpty();
    default: return false;
  }
}

TCaptionControlHint* TCaptionControl::FieldHint() {
  if (!FCCHint) FCCHint = new TCaptionControlHint(nullptr);
  return FCCHint;
}

// ---- values

void TCaptionControl::ShowData() {
  if (FCtrl.empty()) return;
  if (!FMultiple) {
    ShowRowData(0, FData.value(0));
    return;
  }
  const int sp = ScrollPosition();
  for (int i = 0; i < FLineCount && i < static_cast<int>(FCtrl.size()); ++i) {
    ShowRowData(i, FData.value(sp + i));
    SetRowEnabled(FCtrl[static_cast<size_t>(i)], FEnableStatus && FIgnoreRiveja < sp + i + 1);
  }
}

void TCaptionControl::ChangeData(const QByteArray& Data) {
  // Only an attention colour is taken off here: the rows keep the colour
  // they have (Clear leaves them without the empty-mandatory colour).
  SetPaintAttentionColor(false);
  const bool keep = FNoChange;
  FNoChange = true;
  FData.clear();
  if (FMultiple) {
    if (FGroupChangeMode == 0) FIgnoreRiveja = 0;
    const QByteArray d = Data.isEmpty() ? SmallIntToRaw(1) + PackLen16(QByteArray()) : Data;
    int pos = 1;
    const int n = std::max(0, ReadRawSmallInt(d, pos));
    for (int i = 0; i < n; ++i) FData << UnpackLen16(d, pos);
    if (FLineCount < n + 1)
      SetLines(n + 1);
    else
      ArrangeRows();
  } else {
    FData << Data;
  }
  ShowData();
  FNoChange = keep;
  if (!FNoChange)
    for (int i = 0; i < FLineCount && i < static_cast<int>(FCtrl.size()); ++i) ControlChange(FCtrl[static_cast<size_t>(i)]);
  Invalidate();
}

void TCaptionControl::SetData(const QByteArray& Data) {
  FNoChange = true;
  FOrigArvo = Data;
  FMuutosOk = !OnConfirmChange;
  ChangeData(Data);
  RecolorRows();
  if (FMuutokset) Invalidate();
  FNoChange = false;
}

void TCaptionControl::SetDataText(const QString& Data) { SetData(StrToRaw(Data)); }
void TCaptionControl::ChangeDataText(const QString& Data) { ChangeData(StrToRaw(Data)); }

QByteArray TCaptionControl::BuildMulti(const QList<QByteArray>& Rows) const {
  if (Rows.isEmpty()) return {};
  QByteArray r = SmallIntToRaw(static_cast<int32_t>(Rows.size()));
  for (const QByteArray& row : Rows) r += PackLen16(row);
  return r;
}

QByteArray TCaptionControl::GetData() {
  if (!FMultiple) {
    if (FData.isEmpty()) FData << QByteArray();
    if (!FCtrl.empty()) FData[0] = GetLineData(0);
    return FData[0];
  }
  const int sp = ScrollPosition();
  const int n = std::max(FLineCount + sp, static_cast<int>(FData.size()));
  while (FData.size() < n) FData << QByteArray();
  for (int i = 0; i < FLineCount && i < static_cast<int>(FCtrl.size()); ++i) FData[sp + i] = GetLineData(i);
  while (!FData.isEmpty() && FData.last().isEmpty()) FData.removeLast();
  return BuildMulti(FData);
}

QString TCaptionControl::GetDataText() { return RawToStr(GetData()); }

void TCaptionControl::DataSaved() {
  FOrigArvo = GetData();
  Invalidate();
}

// ---- rows

TWinControl* TCaptionControl::RowControl(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FCtrl.size())) return nullptr;
  return FCtrl[static_cast<size_t>(Index)];
}

int TCaptionControl::FindRivi(TObject* RiviCtrl) const {
  for (size_t i = 0; i < FCtrl.size(); ++i)
    if (FCtrl[i] && static_cast<TObject*>(FCtrl[i]) == RiviCtrl) return static_cast<int>(i) + 1;
  return 0;
}

int TCaptionControl::FindRiviAtPos(int Y) const {
  const int h = RowHeight() + 2;
  if (Y < FLabelHeight || h <= 0) return 0;
  const int r = (Y - FLabelHeight) / h + 1;
  return (r >= 1 && r <= FLineCount) ? r : 0;
}

void TCaptionControl::FocusRivi(int RiviNro) {
  if (RiviNro > FLineCount || RiviNro < 1) RiviNro = 1;
  TWinControl* row = RowControl(RiviNro - 1);
  if (row && row->CanFocus()) row->SetFocus();
}

int TCaptionControl::GetFilledLinesGroup() const {
  int n = GetFilledLines();
  for (TCaptionControl* m : FGroup) n = std::max(n, m->GetFilledLines());
  return n;
}

void TCaptionControl::SetMemoHeight(int MemoHeight) {
  if (FMultiple || MemoHeight <= 0) return;
  FMemoStretch = true;
  TCustomControl::SetBounds(Left(), Top(), Width(), MemoHeight);
  ArrangeRows();
}

void TCaptionControl::ResetScroll() {
  if (!FMultiple) return;
  TScrollBar* sb = Scroll();
  if (!sb) return;
  auto handler = sb->OnChange;
  sb->OnChange = nullptr;
  sb->SetPosition(0);
  sb->OnChange = handler;
}

void TCaptionControl::ScrollChange(TObject* Sender) {
  const bool keep = FNoChange;
  FNoChange = true;
  ShowData();
  if (YOKentta) RecolorRows();
  if (Sender && Sender == FScroll)
    for (TCaptionControl* m : FGroup) m->ScrollChange(nullptr);
  FNoChange = keep;
}

void TCaptionControl::AddRemoveRow(bool AddRivi, int RiviIdx) {
  if (!FMultiple) return;
  GetData();
  const int k = RiviIdx + (FScroll ? FScroll->Position() : 0);
  const int oldPos = FScroll ? FScroll->Position() : 0;
  if (k < static_cast<int>(FData.size())) {
    QList<QByteArray> rows = FData;
    if (AddRivi)
      rows.insert(k, QByteArray());
    else
      rows.removeAt(k);
    ChangeData(BuildMulti(rows));
  }
  if (!FLeader) {
    for (TCaptionControl* m : std::vector<TCaptionControl*>(FGroup)) m->AddRemoveRow(AddRivi, k);
    if (FScroll) FScroll->SetPosition(std::min(oldPos, FScroll->Max()));
    EnsureSpareRows();
  }
}

void TCaptionControl::EnsureSpareRows() {
  if (OnChange) OnChange(this);
  if (FMultiple && !FLeader && FLineCount < GetFilledLines() + 2) SetLines(GetFilledLines() + 2);
}

void TCaptionControl::SortRows(bool Ascending, std::vector<int> arrOrder) {
  if (!arrOrder.empty()) {
    GetData();
    QList<QByteArray> rows;
    for (int idx : arrOrder) rows << ((idx >= 0 && idx < static_cast<int>(FData.size())) ? FData[idx] : QByteArray());
    ChangeData(BuildMulti(rows));
    return;
  }
  if (!FMultiple) return;
  GetData();
  if (FData.size() <= 1) return;
  FAscending = Ascending;
  if (FLeader)
    while (FData.size() < FLeader->GetFilledLines()) FData << QByteArray();
  QList<QByteArray> copy = FData;
  QList<QByteArray> sorted = FData;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [this](const QByteArray& a, const QByteArray& b) { return CompareRowData(a, b) < 0; });
  if (sorted == FData) return;
  std::vector<int> order;
  static const QByteArray used = QByteArrayLiteral("@#@");
  for (const QByteArray& e : sorted) {
    const int idx = static_cast<int>(copy.indexOf(e));
    order.push_back(idx);
    if (idx >= 0) copy[idx] = used;
  }
  if (FLeader) FLeader->ResetScroll();
  ChangeData(BuildMulti(sorted));
  if (FLeader) {
    FLeader->SortRows(Ascending, order);
    for (TCaptionControl* m : FLeader->FGroup)
      if (m != this) m->SortRows(Ascending, order);
  } else {
    for (TCaptionControl* m : FGroup) m->SortRows(Ascending, order);
  }
}

TIntegerArray TCaptionControl::DependFields() const {
  const TCaptionControl* head = FLeader ? FLeader : this;
  if (!head->FRyhmaMuutos || !head->FMultiple) return {};
  TIntegerArray r{head->Kentta()};
  for (TCaptionControl* m : head->FGroup) r.push_back(m->Kentta());
  return r;
}

// ---- groups

void TCaptionControl::PaintGroupRivi(int Rivi) {
  if (!FMultiple) return;
  for (int i = 0; i < static_cast<int>(FCtrl.size()); ++i)
    if (FCtrl[static_cast<size_t>(i)]) HighlightRow(FCtrl[static_cast<size_t>(i)], i + 1 == Rivi);
  for (TCaptionControl* m : FGroup) m->PaintGroupRivi(Rivi);
}

void TCaptionControl::AfterFillFields() {
  ArrangeRows();
  if (!FRyhmaMuutos) return;
  int n = GetFilledLinesGroup();
  if (FLastRiviMode) --n;
  auto open = [n](TCaptionControl* c) {
    c->FIgnoreRiveja = n;
    const int sp = c->ScrollPosition();
    for (int i = 1; i <= static_cast<int>(c->FCtrl.size()); ++i) {
      bool on = c->FEnableStatus && n < sp + i;
      if (c->FLastRiviMode) on = on && sp + i < n + 2;
      if (c->FCtrl[static_cast<size_t>(i - 1)]) c->SetRowEnabled(c->FCtrl[static_cast<size_t>(i - 1)], on);
    }
  };
  open(this);
  for (TCaptionControl* m : FGroup) open(m);
}

void TCaptionControl::ShowChangeButton() {
  if (!FChangeButton) {
    FChangeButton = new TButton(this);
    TWinControl* r0 = GetControl();
    const int left = r0 ? r0->Left() : 0;
    FChangeButton->SetBounds(left, r0 ? r0->Top() : FLabelHeight, Width() - left, r0 ? RowHeight() : ScaleByDpi(21));
    FChangeButton->Font()->SetStyle(TFontStyles{fsBold});
    FChangeButton->SetCaption(LocText(53, QStringLiteral("Muuta")));
    FChangeButton->SetEnabled(FTempEnableStatus);
    FChangeButton->OnClick = [this](TObject*) {
      if (OnSelectChangeMode) OnSelectChangeMode(this);
    };
    FChangeButton->SetParent(this);
  }
  FChangeButton->SetVisible(true);
  FChangeButton->BringToFront();
}

void TCaptionControl::HideChangeButton() {
  delete FChangeButton;
  FChangeButton = nullptr;
}

void TCaptionControl::TempDisable(bool RealEnableStatus) {
  FTempEnableStatus = RealEnableStatus;
  EnableControl(false);
}

// ---- rights

bool TCaptionControl::GroupTest(const QByteArray& Groups) const {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!o) return false;
  const TIntegerArray& ryhmat = o->Ryhmat();
  for (int i = 0; i + 1 < Groups.size(); i += 2) {
    int pos = i + 1;
    const int g = ReadRawSmallInt(Groups, pos);
    if (std::find(ryhmat.begin(), ryhmat.end(), g) != ryhmat.end()) return true;
  }
  return false;
}

bool TCaptionControl::ReadEnabled() const {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (o && o->KaikkiSallittu()) return true;
  return GroupTest(ReadGroups);
}

bool TCaptionControl::WriteEnabled(const QString& Kanta) const {
  if (VrkKentta) return false;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (o && !Kanta.isEmpty() && o->KannanOikeusSallittu(Kanta, 41)) return true;
  return GroupTest(WriteGroups);
}

// ---- popup menu

void TCaptionControl::PopupMenuPopup(TObject*) {
  int row = -1;
  if (auto* w = dynamic_cast<TWinControl*>(FSimplePopup->PopupComponent())) {
    if (w->CanFocus() && !w->Focused()) w->SetFocus();
    row = FindRivi(w) - 1;
  }
  const bool hasText = row >= 0 && !GetLineText(row).isEmpty();
  for (int i = 0; i < FSimplePopup->Items()->Count(); ++i) {
    TMenuItem* item = FSimplePopup->Items()->Items(i);
    if (item->Tag() == 1 || item->Tag() == 2)
      item->SetEnabled(hasText);
    else if (item->Tag() == 3)
      item->SetEnabled(row >= 0 && ClipboardHasText());
  }
}

void TCaptionControl::PopupItemClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  TComponent* target = FSimplePopup->PopupComponent();
  if (auto* edit = dynamic_cast<TCustomEdit*>(target)) {
    switch (item->Tag()) {
      case 1: edit->CutToClipboard(); break;
      case 2: edit->CopyToClipboard(); break;
      case 3: edit->PasteFromClipboard(); break;
      default: break;
    }
  } else if (auto* combo = dynamic_cast<TCustomComboBox*>(target)) {
    switch (item->Tag()) {
      case 1: combo->CutToClipboard(); break;
      case 2: combo->CopyToClipboard(); break;
      case 3: combo->PasteFromClipboard(); break;
      default: break;
    }
  }
}

void TCaptionControl::RowContextPopup(TObject* Sender, TPoint, bool& Handled) {
  TPopupMenu* own = PopupMenu();
  if (!own) {
    FSimplePopup->SetPopupComponent(dynamic_cast<TComponent*>(Sender));
    return;
  }
  if (auto* w = dynamic_cast<TWinControl*>(Sender))
    if (w->CanFocus() && w->Enabled()) w->SetFocus();
  own->SetPopupComponent(this);
  const TPoint p = Mouse->CursorPos();
  own->Popup(p.X, p.Y);
  Handled = true;
}

TCustomForm* TCaptionControl::OwnerForm() const { return FindParentForm(this); }

// ---- painting

TColor TCaptionControl::BackgroundColor() {
  if (TransparentBackColor != -1) return TransparentBackColor;
  // The control paints its parent's colour behind the caption.
  return ColorToRGB(Parent() ? Parent()->Color() : Color());
}

QString TCaptionControl::PaintedCaption() const {
  QString text = (AllowRenaming && !FUserCaption.isEmpty()) ? FUserCaption : FCaption;
  if (FUniikki > 0) text += QString(FUniikki, QLatin1Char('*'));
  return text;
}

void TCaptionControl::DrawCaption(const QString& Text, bool Disabled) {
  TCanvas* c = Canvas();
  QStringList lines = Text.split(QStringLiteral("\\n"));
  if (FGroupChangeMode != 0 && !lines.isEmpty()) lines[0] = QStringLiteral("[+]") + lines[0];
  const int iconW = (FOhjeKuvake && FOhjeKuvake->Visible()) ? FOhjeKuvake->Width() : 0;
  const int step = ScaleByDpi(14);
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    if (iconW > 0 && !line.isEmpty()) {
      const int lw = c->TextWidth(line);
      if (lw > Width() - iconW) {
        const double perChar = static_cast<double>(lw) / line.size();
        line = line.left(static_cast<int>(std::trunc((Width() - iconW) / perChar)));
      }
    }
    c->Brush()->SetStyle(bsClear);
    if (Disabled) {
      c->Font()->SetColor(clBtnHighlight);
      c->TextOut(2, step * i + 1, line);
      c->Font()->SetColor(clBtnShadow);
      c->TextOut(1, step * i, line);
    } else {
      c->TextOut(1, step * i, line);
    }
    c->Brush()->SetStyle(bsSolid);
  }
}

void TCaptionControl::Paint() {
  TCanvas* c = Canvas();
  if (InLayoutEdit()) RecolorRows();
  QString hint;
  const int iconW = (FOhjeKuvake && FOhjeKuvake->Visible()) ? FOhjeKuvake->Width() : 0;
  const int W = Width() - iconW;
  if (FLabelVisible && Parent()) {
    c->Brush()->SetColor(BackgroundColor());
    c->Brush()->SetStyle(bsSolid);
    c->SetFont(*Font());
    c->Font()->SetColor(clBlack);
    const int right = iconW > 0 ? FOhjeKuvake->Left() : Width();
    const int bottom = GetControl() ? GetControl()->Top() - 1 : FLabelHeight;
    c->FillRect(TRect(0, 0, right, bottom));
    TFontStyles style;
    if (FPakollinen) style.Include(fsUnderline);
    const bool bold = InLayoutEdit() ? FKopioitavissa : (FMuutokset && DataChanged());
    if (bold) style.Include(fsBold);
    c->Font()->SetStyle(style);
    DrawCaption(PaintedCaption(), !FEnableStatus && PaintDisableCaption);
    c->Font()->SetStyle({});
    if (FLeader && GetFilledLines() < FMaxLines && GetFilledLines() > FLineCount &&
        FLeader->GetFilledLines() < GetFilledLines()) {
      hint = LocText(6691, QStringLiteral("Kentän rivejä piilossa"));
      c->Brush()->SetColor(clWhite);
      c->Pen()->SetColor(clBlack);
      c->Rectangle(W - 12, 3, W - 3, 6);
      c->Rectangle(W - 12, 7, W - 3, 10);
      for (int y : {2, 3}) {
        c->MoveTo(W - 6, y);
        c->LineTo(W, y);
      }
      for (int x : {W - 4, W - 3}) {
        c->MoveTo(x, 0);
        c->LineTo(x, 6);
      }
    }
  }
  if (!FUserCaption.isEmpty()) {
    const QString add = FUserCaption + QStringLiteral(" (") + FCaption + QStringLiteral(")");
    hint = hint.isEmpty() ? add : hint + QLatin1Char('\n') + add;
    const int d = CaptionKind() == ckCheckBox ? ScaleByDpi(3) : 0;
    c->Brush()->SetColor(clWhite);
    c->Pen()->SetColor(clBlack);
    c->Rectangle(W - 12, d + 3, W - 2, d + 13);
    const int lines[3][3] = {{10, 4, 5}, {9, 5, 6}, {8, 6, 7}};
    for (const auto& l : lines) {
      c->MoveTo(W - l[0], d + l[2]);
      c->LineTo(W - l[1], d + l[2]);
    }
    c->Rectangle(W - 8, d + 9, W - 6, d + 11);
    c->Brush()->SetColor(RowColor());
  }
  if (FMultiSiirto) {
    c->Brush()->SetColor(clBlack);
    c->FillRect(TRect(0, 0, 4, 4));
  }
  if (FSuositeltu && hint.isEmpty()) hint = LocText(8784, QStringLiteral("Suositeltu kenttä"));
  if (hint != Hint()) {
    SetHint(hint);
    SetShowHint(!hint.isEmpty());
  }
  if (FOhjeKuvake && FOhjeKuvake->Visible()) FOhjeKuvake->SetBounds(Width() - FOhjeKuvake->Width(), 0, FOhjeKuvake->Width(), FOhjeKuvake->Height());
}

void TCaptionControl::Resize() {
  TCustomControl::Resize();
  ArrangeRows();
}

void TCaptionControl::FontChanged() {
  TCustomControl::FontChanged();
  ArrangeRows();
}
