/*
 * Implements form fields built from child controls held as rows: a string look-up, a button, a
 * clickable data line, a pair of colours and a JPEG picture. The field constructors other than the
 * look-up's call CreateRows themselves, so that the virtual CreateRowControl of the class being
 * built makes the row. Stored bytes enter through ShowRowData and leave through GetLineData.
 * Clicks on a row are caught by handlers that lead back to the field, which passes them on or
 * opens its dialogs. Decoders, click handlers and font styles set later are pushed into the rows
 * that already exist.
 */
#include "controls/skctrlsLookup.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/StringList.h"

// ---------------------------------------------------------------------------
// TQuorLookUp

// The strings keep their given order; the first row's combo, made by the
// base, stays sorted.
TQuorLookUp::TQuorLookUp(TComponent* AOwner) : TQuorValintaBox(AOwner) { SetSortListFlag(false); }

// Replaces the value list, then carries the rows over to it in three steps: remember what each row
// showed, match its text against the new list, and report the rows that ended up different. With a
// null list the method stops after ClearRolList and does none of this.
void TQuorLookUp::SetStrings(const TStrings* Strings) {
  ClearRolList();
  if (!Strings) return;
  QStringList list;
  for (int i = 0; i < Strings->Count(); ++i) list << Strings->Get(i);
  if (SortList())
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return CompareTextFi(a, b) < 0; });
  FRolList.clear();
  // Numbers are 1-based positions after any sorting. Without sorting, "B", "A" gives B number 1
  // and A number 2; sorted, A gets 1 and B gets 2.
  for (int i = 0; i < list.size(); ++i) FRolList.push_back(TPikaHakuOsuma{i + 1, list[i]});
  // A row keeps its chosen entry through a refilter, but the numbers are
  // new: each row is matched again by its text alone.
  std::vector<QByteArray> before;
  for (int i = 0; i < static_cast<int>(FCtrl.size()); ++i) {
    TNumComboBox* c = Combo(i);
    // The zero byte keeps text and number apart: without it, text "A1" with number 2 and text "A"
    // with number 12 would both read "A12". A missing combo still adds an empty entry, so that
    // positions here match those in FCtrl.
    before.push_back(c ? StrToRaw(c->Text()) + '\0' + IntToRawStr(c->AbsIndex()) : QByteArray());
    if (!c) continue;
    // The text must be copied before Clear, since it is the key for the search below.
    const QString text = c->Text();
    c->Clear();
    const auto hit = std::find_if(FRolList.begin(), FRolList.end(),
                                  [&text](const TPikaHakuOsuma& o) { return CompareTextFi(o.Nimi, text) == 0; });
    if (hit != FRolList.end()) {
      // The combo holds just the matching entry for now, which is enough to select it by index 0
      // with its new number.
      c->AddItem(hit->Nimi, hit->Numero);
      c->SetItemIndex(0);
    } else {
      // Text with no match goes back as plain text, without a number, before the rows are filtered
      // again.
      c->SetText(text);
    }
  }
  RefilterRows();
  // Changes are reported after the refilter, when the rows are in their final state. The number
  // counts as well as the text, so a row whose entry merely moved in the list is reported too.
  for (int i = 0; i < static_cast<int>(FCtrl.size()); ++i)
    if (TNumComboBox* c = Combo(i))
      if (StrToRaw(c->Text()) + '\0' + IntToRawStr(c->AbsIndex()) != before[static_cast<size_t>(i)]) ControlChange(c);
}

void TQuorLookUp::WriteText(const QString& Value) {
  TNumComboBox* c = Combo(0);
  // The row's list holds only what the last text matched: a new text is
  // matched against the whole value list.
  if (c) c->SetItemIndex(-1);
  TQuorComboBox::WriteText(Value);
  if (!c) return;
  // The filter runs first so that the list holds candidates from the full value list when
  // MatchTypedText looks for the text.
  RolFilter(Value, c, 0);
  MatchTypedText(c);
}

// ---------------------------------------------------------------------------
// TQuorButton

TQuorButton::TQuorButton(TComponent* AOwner) : TCaptionControl(AOwner) {
  CreateRows();
  SetWidth(ScaleByDpi(70));
  SetHeight(ScaleByDpi(15));
}

void TQuorButton::CreateRowControl(int N) {
  TCaptionControl::CreateRowControl(N);
  auto* b = new TButton(this);
  SetupRowControl(b, N);
  // SetupRowControl has already placed the row, so its Top is kept and only the rest of the bounds
  // is set.
  b->SetBounds(0, b->Top(), Width(), ScaleByDpi(31));
  b->SetCaption(Caption());
  b->OnClick = [this](TObject* s) { ControlChange(s); };
  StyleRowControl(b);
}

// Clients get the field as Sender, not the inner button. The base handler is not called, as a
// button has no data that could change.
void TQuorButton::ControlChange(TObject*) {
  if (OnClick) OnClick(this);
}

void TQuorButton::WriteCaption(const QString& Value) {
  QString c = Value;
  // With field numbers shown, caption "Tulosta" in field 12 becomes "Tulosta [12]". The suffix is
  // part of the stored caption as well.
  if (ShowFieldNumbers()) c += QStringLiteral(" [%1]").arg(Kentta());
  // The button carries the caption; the field's own caption label stays empty.
  StoreCaption(c);
  for (TWinControl* r : FCtrl)
    if (auto* b = dynamic_cast<TButton*>(r)) b->SetCaption(c);
  Invalidate();
}

void TQuorButton::StyleRowControl(TControl* RowControl) {
  // The 3-D flag decides whether the button can be pressed: when Control3D() is false the button
  // is disabled.
  if (auto* b = dynamic_cast<TButton*>(RowControl)) b->SetEnabled(Control3D());
}

void TQuorButton::SetControlFontStyle(TFontStyles Style) {
  TCaptionControl::SetControlFontStyle(Style);
  for (TWinControl* r : FCtrl)
    if (r) r->Font()->SetStyle(Style);
}

// ---------------------------------------------------------------------------
// TQuorStaticText

void TQuorStaticText::SetData(const QString& Value) {
  // The raw value is kept beside the decoded caption, so the data can be read back unchanged
  // whatever the decoder shows. The caption is worked out here and not when OnDecode is set, so a
  // decoder must be in place before the data.
  FData = Value;
  SetCaption(OnDecode ? OnDecode(this, Value) : Value);
}

// ---------------------------------------------------------------------------
// TQuorAakkostusRivi

TQuorAakkostusRivi::TQuorAakkostusRivi(TComponent* AOwner) : TCaptionControl(AOwner) { CreateRows(); }

void TQuorAakkostusRivi::CreateRowControl(int N) {
  TCaptionControl::CreateRowControl(N);
  auto* t = new TQuorStaticText(this);
  SetupRowControl(t, N);
  t->SetCursor(crHandPoint);
  // Automatic sizing goes off before the bounds are set, or the caption could resize the row.
  t->SetAutoSize(false);
  t->SetBounds(0, t->Top(), Width(), EditRowHeight());
  t->SetColor(clWhite);
  t->SetBorderStyle(sbsSunken);
  // An ampersand in the data is shown as such and not taken as a shortcut mark.
  t->SetShowAccelChar(false);
  t->OnDecode = OnDecode();
  t->OnClick = [this](TObject* s) { RowClick(s); };
  t->OnContextPopup = [this](TObject* s, TPoint p, bool& h) { RowPopup(s, p, h); };
}

void TQuorAakkostusRivi::RowClick(TObject* Sender) {
  // The row is marked before the client's handler runs, so the handler already sees it as the
  // current one. Sender stays the row's static text, unlike in TQuorButton.
  PaintGroupRivi(FindRivi(Sender));
  if (OnClick) OnClick(Sender);
}

void TQuorAakkostusRivi::RowPopup(TObject* Sender, TPoint MousePos, bool& Handled) {
  auto* t = dynamic_cast<TQuorStaticText*>(Sender);
  // A right click moves the focus to the row first, if the row is enabled and can take it, and the
  // menu is then handled for that row.
  if (t && EnabledCheck(FindRivi(Sender)) && t->CanFocus()) t->SetFocus();
  RowContextPopup(Sender, MousePos, Handled);
}

void TQuorAakkostusRivi::ShowRowData(int Row, const QByteArray& Data) {
  if (TQuorStaticText* t = Rivi(Row)) t->SetData(OpenData(Data));
}

void TQuorAakkostusRivi::HighlightRow(TControl* RowControl, bool Highlight) {
  // The shade is worked out from RowColor() and not from the control's present colour, so repeated
  // highlighting does not build up.
  RowControl->SetColor(Highlight ? LightenColor(RowColor(), -10) : RowColor());
}

void TQuorAakkostusRivi::WriteOnDecode(TDecodeEvent Value) {
  // Once a decoder is set, later ones are ignored. The first is also given to existing rows, but
  // their captions change only at the next SetData.
  if (OnDecode()) return;
  TCaptionControl::WriteOnDecode(Value);
  for (TWinControl* r : FCtrl)
    if (auto* t = dynamic_cast<TQuorStaticText*>(r)) t->OnDecode = Value;
}

QByteArray TQuorAakkostusRivi::GetLineData(int Index) {
  TQuorStaticText* t = Rivi(Index);
  // Returns the undecoded value kept by the row, while GetLineText returns the decoded caption. A
  // missing row gives empty data.
  return t ? StrToRaw(t->Data()) : QByteArray();
}

QString TQuorAakkostusRivi::GetLineText(int Index) {
  TQuorStaticText* t = Rivi(Index);
  return t ? t->Caption() : QString();
}

void TQuorAakkostusRivi::SetControlFontStyle(TFontStyles Style) {
  TCaptionControl::SetControlFontStyle(Style);
  for (TWinControl* r : FCtrl)
    if (r) r->Font()->SetStyle(Style);
}

void TQuorAakkostusRivi::Paint() {
  TCaptionControl::Paint();
  for (TWinControl* r : FCtrl)
    if (r) r->Invalidate();
}

// ---------------------------------------------------------------------------
// TQuorColor

TQuorColor::TQuorColor(TComponent* AOwner) : TCaptionControl(AOwner) { CreateRows(); }

TPanel* TQuorColor::Panel(int Index) const { return dynamic_cast<TPanel*>(RowControl(Index)); }

void TQuorColor::CreateRowControl(int N) {
  TCaptionControl::CreateRowControl(N);
  auto* p = new TPanel(this);
  SetupRowControl(p, N);
  p->SetBounds(0, p->Top(), Width(), EditRowHeight());
  // The panel must paint its own background, or the bar colour could be hidden by that of its
  // parent.
  p->SetParentBackground(false);
  p->OnClick = [this](TObject*) { ChooseColors(); };
  StyleRowControl(p);
}

// Asks for the bar colour, then the font colour. Cancelling the first dialog changes nothing and
// skips the second; cancelling the second keeps the bar colour already set.
void TQuorColor::ChooseColors() {
  FTausta = true;
  TColorDialog dlg;
  // The title tells which of the two colours is asked for.
  auto run = [this, &dlg] {
    dlg.SetTitle(FTausta ? LocText(4027, QStringLiteral("Palkin väri")) : LocText(4026, QStringLiteral("Fontin väri")));
    // Cleared after the title is chosen, so the first run asks for the bar colour and the next one
    // for the font colour.
    FTausta = false;
    return dlg.Execute();
  };
  dlg.SetColor(FColor1);
  if (!run()) return;
  SetColor1(dlg.Color());
  dlg.SetColor(FColor2);
  if (!run()) return;
  SetColor2(dlg.Color());
}

QByteArray TQuorColor::GetLineData(int) {
  // Two colour texts, each with its length in front, bar colour first. ShowRowData must read them
  // in the same order.
  return PackLen16(ColorToString(FColor1).toLatin1()) + PackLen16(ColorToString(FColor2).toLatin1());
}

void TQuorColor::ShowRowData(int Row, const QByteArray& Data) {
  TColor c1 = clSilver;
  TColor c2 = clBlack;
  if (!Data.isEmpty()) {
    // The position starts at 1 and is shared by both reads: the first moves it past the bar
    // colour, so the two calls cannot change places. Text that is not a colour falls back to
    // silver or black, the same pair as for empty data.
    int pos = 1;
    c1 = AnsiTextToColor(UnpackLen16(Data, pos), clSilver);
    c2 = AnsiTextToColor(UnpackLen16(Data, pos), clBlack);
  }
  SetColor1(c1);
  SetColor2(c2);
  if (TPanel* p = Panel(Row)) p->SetCaption(Caption());
}

// Stores the value even without a panel. With one, the panel is recoloured before ControlChange,
// so handlers see the new colour. ShowRowData comes through here too, so loading data takes the
// same path as a choice in the dialog.
void TQuorColor::SetColor1(TColor Value) {
  FColor1 = Value;
  if (TPanel* p = Panel(0)) {
    p->SetColor(Value);
    ControlChange(p);
  }
  Invalidate();
}

void TQuorColor::SetColor2(TColor Value) {
  FColor2 = Value;
  if (TPanel* p = Panel(0)) {
    p->Font()->SetColor(Value);
    ControlChange(p);
  }
  Invalidate();
}

bool TQuorColor::SetRowsColor(TColor) {
  // The panel's colour is the bar colour, whatever the field's row colour.
  bool changed = false;
  for (TWinControl* r : FCtrl)
    if (r && r->Color() != FColor1) {
      r->SetColor(FColor1);
      changed = true;
    }
  // True tells the caller that at least one row had another colour and was set back.
  return changed;
}

void TQuorColor::StyleRowControl(TControl* RowControl) {
  // The platform has no separate 3-D look for panels: the raised bevel is it.
  if (auto* p = dynamic_cast<TPanel*>(RowControl)) p->SetBevelOuter(Control3D() ? bvRaised : bvNone);
}

void TQuorColor::SetControlFontStyle(TFontStyles Style) {
  TCaptionControl::SetControlFontStyle(Style);
  for (TWinControl* r : FCtrl)
    if (r) r->Font()->SetStyle(Style);
}

// ---------------------------------------------------------------------------
// TQuorCustomControl

void TQuorCustomControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The base handles the press first, so its own work is done before the client's click handler
  // runs.
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft && OnClick) OnClick(this);
}

void TQuorCustomControl::Paint() {
  if (OnPaint) OnPaint(this);
}

// ---------------------------------------------------------------------------
// TQuorKuva

TQuorKuva::TQuorKuva(TComponent* AOwner) : TCaptionControl(AOwner), FImage(std::make_unique<TJPEGImage>()) {
  // FImage is created in the initialiser list, before the rows, because painting a row reads its
  // size without a null check.
  CreateRows();
}

// Defined here because the header only declares TJPEGImage, and unique_ptr needs the full type to
// delete it.
TQuorKuva::~TQuorKuva() = default;

void TQuorKuva::CreateRowControl(int N) {
  TCaptionControl::CreateRowControl(N);
  SetWidth(KuvaWidth);
  // Equal minimum and maximum pin the width, so layout cannot stretch the picture field.
  Constraints().SetMinWidth(KuvaWidth);
  Constraints().SetMaxWidth(KuvaWidth);
  auto* k = new TQuorCustomControl(this);
  SetupRowControl(k, N);
  k->SetBounds(0, k->Top(), KuvaWidth, KuvaHeight);
  k->OnClick = FOnImageClick;
  k->OnPaint = [this](TObject* s) { PaintKuva(static_cast<TQuorCustomControl*>(s)); };
}

void TQuorKuva::ShowRowData(int, const QByteArray& Data) {
  // The original bytes are kept next to the decoded image, so GetLineData returns them exactly,
  // with no new JPEG compression. Both must change together: RowFilled looks at the bytes,
  // PaintKuva at the image.
  FStrData = Data;
  if (Data.isEmpty()) {
    FImage = std::make_unique<TJPEGImage>();
  } else {
    try {
      FImage->LoadFromBytes(Data);
    } catch (const Exception&) {
      // Unreadable bytes are dropped: the field holds no picture.
      FImage = std::make_unique<TJPEGImage>();
      FStrData.clear();
    }
  }
  if (TQuorCustomControl* k = Kuva(0)) k->Invalidate();
}

bool TQuorKuva::RowFilled(int) { return !FStrData.isEmpty(); }
QByteArray TQuorKuva::GetLineData(int) { return FStrData; }
QString TQuorKuva::GetLineText(int) { return RawToStrCharSet(FStrData, csAnsi); }

void TQuorKuva::SetOnImageClick(TNotifyEvent Value) {
  FOnImageClick = std::move(Value);
  // Rows copied the handler when they were made, so a new one has to be handed to them again.
  for (TWinControl* r : FCtrl)
    if (auto* k = dynamic_cast<TQuorCustomControl*>(r)) k->OnClick = FOnImageClick;
}

void TQuorKuva::Paint() {
  TCaptionControl::Paint();
  if (TQuorCustomControl* k = Kuva(0)) {
    // The fixed size is restored at each paint, in case layout has changed the row's bounds.
    k->SetWidth(KuvaWidth);
    k->SetHeight(KuvaHeight);
    k->Invalidate();
  }
}

void TQuorKuva::PaintKuva(TQuorCustomControl* Row) {
  TCanvas* cv = Row->Canvas();
  const TRect r(0, 0, Row->Width(), Row->Height());
  cv->Brush()->SetStyle(bsSolid);
  // An empty image has no size, which is how a field without a picture is told apart. The frame is
  // drawn after the picture so that it stays on top.
  if (FImage->Width() > 0 && FImage->Height() > 0) {
    cv->Draw(0, 0, FImage.get());
    cv->Brush()->SetColor(clSilver);
    cv->FrameRect(r);
    return;
  }
  cv->Brush()->SetColor(clWhite);
  cv->Pen()->SetColor(clSilver);
  cv->Rectangle(r);
  cv->Font()->Assign(*Font());
  // A clear brush lets the texts be drawn without filling a box behind them.
  cv->Brush()->SetStyle(bsClear);
  const QString ei = LocText(6845, QStringLiteral("Ei kuvaa."));
  const QString hae = LocText(6846, QStringLiteral("Hae kuva..."));
  const int mid = r.Height() / 2;
  cv->TextOut((r.Width() - cv->TextWidth(ei)) / 2, mid - cv->TextHeight(ei), ei);
  cv->TextOut((r.Width() - cv->TextWidth(hae)) / 2, mid, hae);
}
