/*
 * Builds a message dialog out of a form, sizes it to its text and turns the button press into one
 * integer. The builder functions at the end fill a TOptionReqArgs and hand it to OptionReqRun,
 * which creates a form, lets Init make room for the message, adds the boxes, sets the button mode
 * and shows it modally. Final layout waits until DoShow, where text, boxes, icon and mode are all
 * known. The click handlers leave their answer in FTulos, which the runner reads after the modal
 * loop. ShowTimedNotice drives the same form without a modal loop and polls FTulos instead.
 */
#include "controls/OptionReq.h"

#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "platform/Dialogs.h"
#include "platform/Interaction.h"
#include "platform/Threads.h"

TOptionRequForm::TOptionRequForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(318), ScaleByDpi(100));

  PopupMenu1 = new TPopupMenu(this);

  Ikoni = new TImage(this);
  Ikoni->SetName(QStringLiteral("Ikoni"));
  Ikoni->SetBounds(ScaleByDpi(12), ScaleByDpi(10), ScaleByDpi(48), ScaleByDpi(48));
  Ikoni->SetParent(this);

  ViestiPnl = new TPanel(this);
  ViestiPnl->SetName(QStringLiteral("ViestiPnl"));
  ViestiPnl->SetBevelOuter(bvNone);
  ViestiPnl->SetShowCaption(false);
  ViestiPnl->SetBounds(ScaleByDpi(66), ScaleByDpi(8), ScaleByDpi(244), ScaleByDpi(50));
  // The message is only read: no press or selection reaches it.
  ViestiPnl->SetEnabled(false);
  ViestiPnl->SetParent(this);

  Viesti = new TMemo(this);
  Viesti->SetName(QStringLiteral("Viesti"));
  Viesti->SetBorderStyle(bsNone);
  Viesti->SetParentColor(false);
  Viesti->SetColor(clBtnFace);
  Viesti->SetCursor(crArrow);
  Viesti->SetTabStop(false);
  Viesti->SetReadOnly(true);
  Viesti->SetPopupMenu(PopupMenu1);
  Viesti->SetAlign(alClient);
  Viesti->SetParent(ViestiPnl);
  Viesti->OnEnter = [this](TObject* s) { ViestiEnter(s); };

  HelpLink = new TLabel(this);
  HelpLink->SetName(QStringLiteral("HelpLink"));
  HelpLink->SetBounds(ScaleByDpi(66), ScaleByDpi(56), ScaleByDpi(100), ScaleByDpi(13));
  HelpLink->SetVisible(false);
  HelpLink->SetCursor(crHandPoint);
  HelpLink->Font()->SetName(QStringLiteral("Tahoma"));
  HelpLink->Font()->SetColor(clBlue);
  HelpLink->Font()->SetStyle(TFontStyles{fsUnderline});
  HelpLink->SetLayout(tlCenter);
  HelpLink->SetCaption(QStringLiteral("Ohje"));
  HelpLink->OnClick = [this](TObject* s) { HelpLinkClick(s); };
  HelpLink->SetParent(this);

  auto makeButton = [this](const QString& name, int left, const QString& caption) {
    auto* b = new TButton(this);
    b->SetName(name);
    b->SetBounds(ScaleByDpi(left), ScaleByDpi(70), ScaleByDpi(75), ScaleByDpi(23));
    b->SetCaption(caption);
    b->SetAnchors(TAnchors{akLeft, akBottom});
    b->SetParent(this);
    return b;
  };
  Yes = makeButton(QStringLiteral("Yes"), 82, QStringLiteral("&Kyllä"));
  Yes->SetDefault(true);
  No = makeButton(QStringLiteral("No"), 159, QStringLiteral("&Ei"));
  Ok = makeButton(QStringLiteral("Ok"), 5, QStringLiteral("Ok"));
  Ok->SetVisible(false);
  Cancel = makeButton(QStringLiteral("Cancel"), 237, QStringLiteral("&Peruuta"));
  Cancel->SetAnchors(TAnchors{akRight, akBottom});
  Yes->OnClick = [this](TObject* s) { YesClick(s); };
  Ok->OnClick = [this](TObject* s) { YesClick(s); };
  No->OnClick = [this](TObject* s) { NoClick(s); };
  Cancel->OnClick = [this](TObject* s) { CancelClick(s); };
  Cancel->SetCancel(true);

  // FormCreate
  FTulos = -1;
  // This is the widest wrap the message starts from, wider than the form itself. Init and the
  // first pass of FitToMessage measure lines at this width, and FitToMessage then narrows the
  // panel to what the text needs.
  ViestiPnl->SetWidth(ScaleByDpi(580));
  SetPopupMode(pmExplicit);
  // The active form is read here, before this dialog is shown and can become the active one
  // itself.
  SetPopupParent(Screen->ActiveForm());
}

// Clearing the list drops pointers only; the boxes were created with the form as their owner.
TOptionRequForm::~TOptionRequForm() { FCheckBoxes.clear(); }

// Button visibility is the result that other steps build on: ApplyRequireChecked looks at Yes and
// Ok, and DoShow picks the preset answer from whether Cancel is visible. The mode must therefore
// be set before the form is shown.
void TOptionRequForm::SetReqMode(int Value) {
  FReqMode = Value;
  const bool yesNo = ButtonSetYesNo() || ButtonSetYesNoCancel();
  Yes->SetVisible(yesNo);
  No->SetVisible(yesNo);
  Cancel->SetVisible(ButtonSetYesNoCancel());
  Ok->SetVisible(ButtonSetOk());
}

// The first bar splits the value into caption and address: "Guide|guide.htm" shows Guide and opens
// guide.htm. Without a bar the whole value serves as both. An empty address, as in "Guide|", hides
// the link, so a caller that handles the click through Event still has to pass some address text.
void TOptionRequForm::SetHelp(const QString& Value) {
  QString caption = Value;
  QString address = Value;
  const int bar = static_cast<int>(Value.indexOf(QLatin1Char('|')));
  if (bar >= 0) {
    caption = Value.left(bar);
    address = Value.mid(bar + 1);
  }
  FHelp = address;
  HelpLink->SetCaption(caption);
  HelpLink->SetAutoSize(true);
  HelpLink->SetVisible(!address.isEmpty());
}

int TOptionRequForm::TextWidth(const QString& Text) {
  // A one-pixel bitmap is enough, since its canvas serves only to measure with the form's font.
  TBitmap bmp(1, 1);
  bmp.Canvas()->SetFont(*Font());
  return bmp.Canvas()->TextWidth(Text);
}

QStringList TOptionRequForm::MessageLines(int Width) {
  QString text = Viesti->Text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Just one final line break is dropped; blank lines inside the message survive the split and
  // count towards the height.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  QStringList out;
  TBitmap bmp(1, 1);
  TCanvas* c = bmp.Canvas();
  c->SetFont(*Font());
  // The memo wraps words at its width; a word wider than the memo stands
  // alone on its line.
  for (const QString& para : text.split(QLatin1Char('\n'))) {
    if (c->TextWidth(para) <= Width) {
      out << para;
      continue;
    }
    QString line;
    for (const QString& word : para.split(QLatin1Char(' '))) {
      const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      // The test for an empty line lets an overlong word through without first emitting a blank
      // line. With a width of 100, words of 60 and 50 do not fit together, so the first is emitted
      // and the second starts the next line.
      if (!line.isEmpty() && c->TextWidth(candidate) > Width) {
        out << line;
        line = word;
      } else {
        line = candidate;
      }
    }
    out << line;
  }
  if (out.isEmpty()) out << QString();
  return out;
}

// Needs the message text in place and has to run before boxes are added, because they are
// positioned from the panel's bottom edge and are not moved here. Two lines fit the designed
// panel; five lines add (5 - 2) * 14 = 42 unscaled pixels to form, panel and buttons.
void TOptionRequForm::Init() {
  const int lines = static_cast<int>(MessageLines(ViestiPnl->Width()).size());
  if (lines >= 3) {
    const int grow = (lines - 2) * ScaleByDpi(14);
    SetClientHeight(ClientHeight() + grow);
    ViestiPnl->SetHeight(ViestiPnl->Height() + grow);
    Yes->SetTop(Yes->Top() + grow);
  }
  // Yes is the reference for the button row; the others copy its top so the row stays level
  // whichever buttons are visible.
  No->SetTop(Yes->Top());
  Ok->SetTop(Yes->Top());
  Cancel->SetTop(Yes->Top());
}

TCheckBox* TOptionRequForm::AddCheckBox(const QString& Name, bool OnOff, bool CheckEnabled) {
  const int step = ScaleByDpi(20);
  SetClientHeight(ClientHeight() + step);
  for (TButton* b : {Yes, No, Ok, Cancel}) b->SetTop(b->Top() + step);
  auto* cb = new TCheckBox(this);
  cb->SetCaption(Name);
  cb->SetAnchors(TAnchors{akLeft, akBottom});
  // BoxCount() is still the count before this box, so the first box gets offset 0 and the third
  // gets two steps. Adding the box to FCheckBoxes earlier would leave a gap of one row.
  cb->SetBounds(ScaleByDpi(65), ViestiPnl->Top() + ViestiPnl->Height() + ScaleByDpi(5) + BoxCount() * step,
                ScaleByDpi(220), ScaleByDpi(17));
  cb->SetChecked(OnOff);
  cb->SetEnabled(CheckEnabled);
  // The handler is attached after the initial state is set, so setting that state cannot reach
  // CheckBoxClick while the form is still being built.
  cb->OnClick = [this](TObject* s) { CheckBoxClick(s); };
  cb->SetParent(this);
  FCheckBoxes.push_back(cb);
  return cb;
}

TRadioButton* TOptionRequForm::AddRadioButton(const QString& Name, bool OnOff, bool CheckEnabled) {
  const int step = ScaleByDpi(20);
  SetClientHeight(ClientHeight() + step);
  for (TButton* b : {Yes, No, Ok, Cancel}) b->SetTop(b->Top() + step);
  auto* rb = new TRadioButton(this);
  rb->SetCaption(Name);
  rb->SetBounds(ScaleByDpi(65), ViestiPnl->Top() + ViestiPnl->Height() + ScaleByDpi(5) + BoxCount() * step,
                ScaleByDpi(220), ScaleByDpi(17));
  rb->SetParent(this);
  // The parent is set before the state here, because radio buttons exclude one another among the
  // children of one parent.
  rb->SetChecked(OnOff);
  rb->SetEnabled(CheckEnabled);
  rb->OnClick = [this](TObject* s) { CheckBoxClick(s); };
  FCheckBoxes.push_back(rb);
  return rb;
}

// The list holds the common base type, so the state is read through whichever of the two concrete
// types matches. Index is not range-checked; callers stay below BoxCount().
bool TOptionRequForm::BoxChecked(int Index) const {
  TButtonControl* b = FCheckBoxes[static_cast<size_t>(Index)];
  if (auto* cb = dynamic_cast<TCheckBox*>(b)) return cb->Checked();
  if (auto* rb = dynamic_cast<TRadioButton*>(b)) return rb->Checked();
  return false;
}

int TOptionRequForm::CheckedSum() const {
  int sum = 0;
  // Box i supplies bit i, so boxes 0 and 2 give 1 + 4 = 5. Stopping at 31 boxes keeps the sum
  // within a non-negative int, leaving the negative values for No and Cancel.
  for (int i = 0; i < BoxCount() && i < 31; ++i)
    if (BoxChecked(i)) sum += 1 << i;
  return sum;
}

// Keeps Yes and Ok disabled while nothing is ticked. It runs once in DoShow for the initial state
// and again on each box click; No and Cancel are left alone, so the question can still be
// declined.
void TOptionRequForm::ApplyRequireChecked() {
  if (!FRequireChecked || !(Yes->Visible() || Ok->Visible())) return;
  const bool any = CheckedSum() != 0;
  Yes->SetEnabled(any);
  Ok->SetEnabled(any);
}

void TOptionRequForm::YesClick(TObject*) {
  FTulos = CheckedSum();
  // In timer mode there is no modal loop to end. Changing FTulos from -1 to the sum is what stops
  // the wait in ShowTimedNotice.
  if (!FTimerMode) SetModalResult(mrOk);
}

void TOptionRequForm::NoClick(TObject*) {
  FTulos = -1;
  SetModalResult(mrNo);
  // A modal result ends a ShowModal loop, but a form opened with Show has no such loop and must be
  // closed directly.
  if (!Modal()) Close();
}

void TOptionRequForm::CancelClick(TObject*) {
  FTulos = -2;
  SetModalResult(mrCancel);
  if (!Modal()) Close();
}

void TOptionRequForm::CheckBoxClick(TObject*) { ApplyRequireChecked(); }

void TOptionRequForm::ViestiEnter(TObject*) {
  if (ActiveControl() == Viesti) ChooseDefaultButton();
}

void TOptionRequForm::HelpLinkClick(TObject*) {
  if (Event) {
    Event(this);
    // With just an OK button, following the link also dismisses the dialog. FTulos is not touched
    // here, so the answer stays the -1 preset by DoShow unless the event handler changed it.
    if (ButtonSetOk()) {
      if (Modal())
        SetModalResult(mrCancel);
      else
        Close();
    }
    return;
  }
  ::ShellOpen(FHelp);
}

void TOptionRequForm::DoClose(TCloseAction& Action) {
  // Closing a timed notice by its frame has to count as an answer, since ShowTimedNotice waits for
  // FTulos to leave -1.
  if (FTimerMode) FTulos = 0;
  TForm::DoClose(Action);
}

// Works in two passes: the text wrapped at the starting width gives the form width, then the text
// wrapped at the final width gives the height. Boxes and buttons are placed last because they
// depend on both.
void TOptionRequForm::FitToMessage() {
  const int left = ViestiPnl->Left();
  QStringList lines = MessageLines(ViestiPnl->Width());
  int L = 0;
  for (const QString& l : lines) L = std::max(L, TextWidth(l) + ScaleByDpi(10));
  int C = 0;
  for (TButtonControl* b : FCheckBoxes) C = std::max(C, TextWidth(b->Caption()) + ScaleByDpi(20));
  const int W = std::max(L, C);
  ViestiPnl->SetWidth(W);
  // F is the form width, held between 280 and 600 unscaled. With the panel at 66, a widest text of
  // 310 gives 66 + 310 + 20 = 396. A width of 150 gives 236, which is raised to 280 and leaves the
  // panel 280 - 66 - 20 = 194.
  int F = left + W + ScaleByDpi(20);
  if (F < ScaleByDpi(280)) {
    F = ScaleByDpi(280);
    ViestiPnl->SetWidth(F - left - ScaleByDpi(20));
  }
  if (F > ScaleByDpi(600)) {
    // Box captions are not wrapped, so a long one may push the form past 600, while a long message
    // is wrapped to fit.
    F = std::max(left + C + ScaleByDpi(20), ScaleByDpi(600));
    ViestiPnl->SetWidth(F - left - ScaleByDpi(20));
  }
  const int oldWidth = Width();
  // Moving the left edge by half the difference keeps the centre that CenterForm chose before the
  // show: growing from 320 to 400 moves it 40 to the left.
  SetBounds(Left() + (oldWidth - F) / 2, Top(), F, Height());
  // The memo wraps again at its final width.
  lines = MessageLines(ViestiPnl->Width());
  int H;
  int G;
  if (lines.size() == 1) {
    ViestiPnl->SetTop(ViestiPnl->Top() + ScaleByDpi(5));
    H = ScaleByDpi(26);
    G = ScaleByDpi(5);
  } else {
    H = static_cast<int>(lines.size()) * ScaleByDpi(14);
    G = ScaleByDpi(8);
  }
  if (ViestiPnl->Height() == H) {
    ViestiPnl->SetHeight(H + ScaleByDpi(10));
  } else {
    // The form changes by the same amount as the panel, so the space below it is kept. After Init
    // a five-line message has a panel of 92; H is 70, and both shrink by 22 unscaled.
    SetClientHeight(ClientHeight() + H - ViestiPnl->Height());
    ViestiPnl->SetHeight(H);
  }
  int Y = ViestiPnl->Top() + ViestiPnl->Height();
  if (HelpLink->Visible()) {
    // The link sits between message and boxes, and Y moves past it so that the boxes start below.
    HelpLink->SetTop(Y + 2);
    const int grow = HelpLink->Height() + 6;
    Y += grow;
    SetClientHeight(ClientHeight() + grow);
  }
  for (int i = 0; i < BoxCount(); ++i) {
    TButtonControl* b = FCheckBoxes[static_cast<size_t>(i)];
    b->SetBounds(b->Left(), Y + G + i * ScaleByDpi(20), Width() - b->Left() - ScaleByDpi(2), b->Height());
  }
  // The row is set from the final client height, replacing the positions that Init and the Add
  // methods gave it.
  for (TButton* b : {Yes, No, Ok, Cancel}) b->SetTop(ClientHeight() - Yes->Height() - ScaleByDpi(4));
}

void TOptionRequForm::ApplyIcon() {
  bool shown = false;
  if (FIcon != 0) {
    // The image sizes itself to the system icon, 32 pixels at 96 dpi as in
    // the other message windows; the 48-pixel box is only its design size.
    const int size = ScaleByDpi(32);
    TBitmap* bmp = Ikoni->Picture()->Bitmap();
    bmp->SetSize(size, size);
    bmp->Canvas()->Brush()->SetColor(clBtnFace);
    bmp->Canvas()->FillRect(TRect(0, 0, size, size));
    shown = DrawSystemIcon(*bmp->Canvas(), 0, 0, FIcon, size);
    if (shown) Ikoni->SetBounds(Ikoni->Left(), Ikoni->Top(), size, size);
  }
  Ikoni->SetVisible(shown);
  // Without an icon, or when drawing it fails, the panel takes over the icon's space and the form
  // narrows by the same width. The text width is unchanged, so the wrap that FitToMessage measured
  // still holds.
  if (!shown) {
    const int w = Ikoni->Width();
    ViestiPnl->SetLeft(ViestiPnl->Left() - w);
    SetBounds(Left(), Top(), Width() - w, Height());
  }
}

void TOptionRequForm::PlaceButtons() {
  const int fw = Width();
  if (ButtonSetYesNo()) {
    // The pair is centred with a gap of 6. For a form of 400 and buttons of 75, Yes goes to 162 -
    // 37 - 3 = 122 and No to 122 + 75 + 6 = 203, so the pair spans 122 to 278.
    Yes->SetLeft((fw - Yes->Width()) / 2 - Yes->Width() / 2 - 3);
    No->SetLeft(Yes->Left() + Yes->Width() + 6);
  } else if (ButtonSetYesNoCancel()) {
    No->SetLeft((fw - No->Width()) / 2);
    Yes->SetLeft(No->Left() - No->Width() - 6);
    Cancel->SetLeft(No->Left() + No->Width() + 6);
  } else {
    Ok->SetLeft((fw - Ok->Width()) / 2);
  }
  // The boxes follow the panel, which ApplyIcon may just have moved left.
  for (TButtonControl* b : FCheckBoxes) b->SetLeft(ViestiPnl->Left());
}

// Picks the button the mode asks for and falls back to another when it cannot take the focus, for
// instance a Yes disabled because no box is ticked. ViestiEnter calls it too, to send the focus
// away from the message.
void TOptionRequForm::ChooseDefaultButton() {
  TButton* target = nullptr;
  if (ButtonSetOk()) {
    target = Ok;
  } else if (FReqMode & rqCancelDefault) {
    target = Cancel->CanFocus() ? Cancel : (No->CanFocus() ? No : Yes);
  } else if (FReqMode & rqNoDefault) {
    target = No->CanFocus() ? No : Yes;
  } else {
    target = Yes->CanFocus() ? Yes : No;
  }
  if (target && target->CanFocus()) target->SetFocus();
  if (target) SetActiveControl(target);
}

// The order matters: FitToMessage settles the size, ApplyIcon may narrow it, and PlaceButtons
// centres on the width that results. ApplyRequireChecked comes before ChooseDefaultButton so that
// a disabled button is passed over.
void TOptionRequForm::DoShow() {
  Yes->SetCaption(LocText(70, QStringLiteral("Kyllä")));
  // In the rqYesCancel mode the No button only reads as cancel; NoClick still answers -1, not -2.
  No->SetCaption((FReqMode & rqYesCancel) ? LocText(2, QStringLiteral("Peruuta")) : LocText(105, QStringLiteral("Ei")));
  Cancel->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  FitToMessage();
  ApplyIcon();
  ApplyRequireChecked();
  // Presets the answer for a dialog closed by its frame, where no button handler runs: as Cancel
  // if there is one, otherwise as No.
  FTulos = Cancel->Visible() ? -2 : -1;
  PlaceButtons();
  TForm::DoShow();
  ChooseDefaultButton();
  SetFormStyle(fsStayOnTop);
  // Qt greys the memo of the disabled panel; the message must read as
  // plain text.
  if (QWidget* w = Viesti->Widget()) {
    QPalette pal = w->palette();
    for (const QPalette::ColorRole r : {QPalette::Base, QPalette::Text, QPalette::Window, QPalette::WindowText})
      pal.setColor(QPalette::Disabled, r, pal.color(QPalette::Active, r));
    w->setPalette(pal);
  }
}

// ---------------------------------------------------------------------------
// Builders

namespace {

enum class TOptionReqBoxKind { Check, Radio };

// Carries the options of one question to OptionReqRun. Checked and EnabledMask are bit masks over
// the entries of Checks, where bit i belongs to entry i; a null Checks gives a dialog without
// boxes.
struct TOptionReqArgs {
  QString Msg;
  QString Caption;
  QString Help;
  bool HasHelp = false;
  TNotifyEvent Event;
  TStrings* Checks = nullptr;
  int Checked = 0;
  int ReqMode = 0;
  bool RequireChecked = false;
  int Icon = 0;
  TCustomForm* Owner = nullptr;
  int EnabledMask = 0;
  TOptionReqBoxKind Kind = TOptionReqBoxKind::Check;
};

// Builds, shows and releases the dialog; the answer is Tulos.
int OptionReqRun(const TOptionReqArgs& a, TOptionRequForm** keep = nullptr) {
  auto* f = new TOptionRequForm(Application);
  f->SetCaption(a.Caption);
  f->Viesti->SetText(a.Msg);
  if (a.HasHelp) f->SetHelp(a.Help);
  f->Init();
  if (a.Checks) {
    for (int i = 0; i < a.Checks->Count() && i < 31; ++i) {
      const bool on = (a.Checked & (1 << i)) != 0;
      // A mask of 0 enables all boxes. A mask of 5 enables boxes 0 and 2 and shows the rest
      // greyed, still with their own checked state.
      const bool enabled = a.EnabledMask == 0 || (a.EnabledMask & (1 << i)) != 0;
      if (a.Kind == TOptionReqBoxKind::Radio)
        f->AddRadioButton(a.Checks->Strings(i), on, enabled);
      else
        f->AddCheckBox(a.Checks->Strings(i), on, enabled);
    }
  }
  f->SetReqMode(a.ReqMode);
  f->SetRequireChecked(a.RequireChecked);
  f->SetIcon(a.Icon);
  f->Event = a.Event;
  if (a.Owner) f->SetTag(a.Owner->Tag());
  CenterForm(f, a.Owner);
  try {
    f->ShowModal();
  } catch (...) {
    // The form is released on this path too before the exception goes on to the caller.
    if (!Application->Terminated()) f->Release();
    throw;
  }
  const int result = f->Tulos();
  if (keep) *keep = f;
  if (!Application->Terminated()) f->Release();
  return result;
}

}  // namespace

int OptionRequest(const QString& Msg, const QString& Caption, TStrings* Checks, int Checked, int ReqMode,
                  bool RequireChecked, int Icon, TCustomForm* Owner, int EnabledMask, bool NoWithChecks) {
  TOptionReqArgs a;
  a.Msg = Msg;
  a.Caption = Caption;
  a.Checks = Checks;
  a.Checked = Checked;
  a.ReqMode = ReqMode;
  a.RequireChecked = RequireChecked;
  a.Icon = Icon;
  a.Owner = Owner;
  a.EnabledMask = EnabledMask;
  TOptionRequForm* f = nullptr;
  int result = OptionReqRun(a, &f);
  // Packs the ticked boxes into a negative answer. Boxes 0 and 2 give -1 - 1 - 4 - 1 = -7, so the
  // box sum is -result - 2. The extra -1 keeps box 0 alone at -3, apart from the -2 of Cancel;
  // with nothing ticked the answer stays -1.
  if (NoWithChecks && result == -1 && f) {
    int checked = 0;
    for (int i = 0; i < f->BoxCount() && i < 31; ++i) {
      bool on = false;
      if (auto* cb = dynamic_cast<TCheckBox*>(f->Box(i))) on = cb->Checked();
      if (auto* rb = dynamic_cast<TRadioButton*>(f->Box(i))) on = rb->Checked();
      if (on) {
        result -= 1 << i;
        ++checked;
      }
    }
    if (checked > 0) result -= 1;
  }
  // The focus goes back to the asking window, unless the program is ending or that window can no
  // longer take it.
  if (!Application->Terminated() && Owner && Owner->Visible() && Owner->CanFocus()) Owner->SetFocus();
  return result;
}

int OptionRequestEx(const QString& Msg, const QString& Caption, TStrings* Checks, int Checked, int ReqMode,
                    bool RequireChecked, int Icon, TCustomForm* Owner, int EnabledMask) {
  return OptionRequest(Msg, Caption, Checks, Checked, ReqMode, RequireChecked, Icon, Owner, EnabledMask, true);
}

int OptionRequestHelpEvent(const QString& Msg, const QString& Caption, const QString& Help, TNotifyEvent Event,
                           TStrings* Checks, int Checked, int ReqMode, bool RequireChecked, int Icon,
                           TCustomForm* Owner, int EnabledMask) {
  TOptionReqArgs a;
  a.Msg = Msg;
  a.Caption = Caption;
  a.Help = Help;
  a.HasHelp = true;
  a.Event = std::move(Event);
  a.Checks = Checks;
  a.Checked = Checked;
  a.ReqMode = ReqMode;
  a.RequireChecked = RequireChecked;
  a.Icon = Icon;
  a.Owner = Owner;
  a.EnabledMask = EnabledMask;
  return OptionReqRun(a);
}

int OptionRequestHelp(const QString& Msg, const QString& Caption, const QString& Help, TStrings* Checks, int Checked,
                      int ReqMode, bool RequireChecked, int Icon, TCustomForm* Owner, int EnabledMask) {
  // An empty event makes HelpLinkClick open the address from Help.
  return OptionRequestHelpEvent(Msg, Caption, Help, nullptr, Checks, Checked, ReqMode, RequireChecked, Icon, Owner,
                                EnabledMask);
}

int AskYesNo(const QString& Msg, const QString& Caption, TStrings* Checks, int Checked, bool RequireChecked,
             TCustomForm* Owner) {
  return OptionRequest(Msg, Caption, Checks, Checked, rqYesNo, RequireChecked, 32514, Owner, 0);
}

int ShowOptionMessage(const QString& Msg, const QString& Caption, TStrings* Checks, int Checked, bool RequireChecked,
                      int Icon, TCustomForm* Owner) {
  return OptionRequest(Msg, Caption, Checks, Checked, rqOk, RequireChecked, Icon, Owner, 0);
}

int ShowIconMessage(const QString& Msg, const QString& Caption, int Icon, TCustomForm* Owner) {
  return ShowOptionMessage(Msg, Caption, nullptr, 0, false, Icon, Owner);
}

namespace {

// The radio-button form of the option question, with or without a help link.
int OptionReqRadioRun(const QString& Msg, const QString& Caption, const QString* Help, TStrings* Options,
                      int Checked, int ReqMode, int Icon, TCustomForm* Owner, int EnabledMask) {
  TOptionReqArgs a;
  a.Msg = Msg;
  a.Caption = Caption;
  if (Help) {
    a.Help = *Help;
    a.HasHelp = true;
  }
  a.Checks = Options;
  a.Checked = Checked;
  a.ReqMode = ReqMode;
  // A choice is compulsory: if Checked preselects nothing, Yes and Ok stay disabled until an
  // option is picked. The answer is then a single bit, so the third option gives 4.
  a.RequireChecked = true;
  a.Icon = Icon;
  a.Owner = Owner;
  a.EnabledMask = EnabledMask;
  a.Kind = TOptionReqBoxKind::Radio;
  return OptionReqRun(a);
}

}  // namespace

int OptionRadioRequestHelp(const QString& Msg, const QString& Caption, const QString& Help, TStrings* Options,
                           int Checked, int ReqMode, int Icon, TCustomForm* Owner, int EnabledMask) {
  // One option is no choice, and a lone radio button could not be cleared by clicking it. Such a
  // list, like a null or empty one, becomes an ordinary check box question with nothing required.
  if (!Options || Options->Count() < 2)
    return OptionRequestHelp(Msg, Caption, Help, Options, Checked, ReqMode, false, Icon, Owner, EnabledMask);
  return OptionReqRadioRun(Msg, Caption, &Help, Options, Checked, ReqMode, Icon, Owner, EnabledMask);
}

int OptionRadioRequest(const QString& Msg, const QString& Caption, TStrings* Options, int Checked, int ReqMode,
                       int Icon, TCustomForm* Owner, int EnabledMask) {
  if (!Options || Options->Count() < 2)
    return OptionRequest(Msg, Caption, Options, Checked, ReqMode, false, Icon, Owner, EnabledMask);
  return OptionReqRadioRun(Msg, Caption, nullptr, Options, Checked, ReqMode, Icon, Owner, EnabledMask);
}

int AskYesNoRadio(const QString& Msg, const QString& Caption, TStrings* Options, int Checked, TCustomForm* Owner) {
  return OptionRadioRequest(Msg, Caption, Options, Checked, rqYesNo, 32514, Owner, 0);
}

int ShowRadioChoice(const QString& Msg, const QString& Caption, TStrings* Options, int Checked, int Icon,
                    TCustomForm* Owner) {
  return OptionRadioRequest(Msg, Caption, Options, Checked, rqOk, Icon, Owner, 0);
}

void ShowTimedNotice(const QString& Msg, const QString& Caption, int Seconds, bool KeepDisabled, int Icon,
                     TCustomForm* Owner) {
  // The notice lets window messages through while the code that showed it
  // (a window's timer, a window's close) is still on the stack: a window
  // asked to close meanwhile ends the notice and closes after it. A window
  // that goes all the same is not enabled again.
  bool closeAsked = false;
  // Each hold lives behind a pointer, so it keeps its address while the vector grows. The callback
  // finds its hold by index because the pointer does not exist yet when the lambda is made;
  // closeAsked is declared first and so outlives the holds.
  std::vector<std::unique_ptr<TFormCloseHold>> holds;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    const size_t n = holds.size();
    // A window freed without a close (a release queued before) just goes.
    holds.push_back(std::make_unique<TFormCloseHold>(Screen->Forms(i), [&closeAsked, &holds, n] {
      if (holds[n]->Form()) closeAsked = true;
    }));
  }
  std::vector<TFormRef> disabled;
  TApplication* app = Application;
  for (int i = 0; i < app->ComponentCount(); ++i) {
    auto* form = dynamic_cast<TCustomForm*>(app->Components(i));
    // Forms that are already disabled are skipped and not recorded, so the notice does not enable
    // them afterwards.
    if (!form || !form->Enabled()) continue;
    form->SetEnabled(false);
    if (!KeepDisabled) disabled.emplace_back(form);
  }
  // Created after the loop above, so the notice is not among the forms it disables.
  auto* f = new TOptionRequForm(Application);
  const TFormRef ilmoitus(f);
  f->SetCaption(Caption);
  f->SetTimerMode(true);
  f->Viesti->SetText(Msg);
  f->SetReqMode(rqOk);
  f->SetIcon(Icon);
  CenterForm(f, Owner);
  MessageBeep(MB_OK);
  f->Show();
  // Over every other window of the program, which stays disabled meanwhile.
  f->BringToFront();
  // Ten passes a second: 3 seconds make 30 passes of 100 ms, plus the time spent on messages. The
  // notice reference is tested before f is used, because handling messages may have freed the
  // form.
  for (int i = 0; i < Seconds * 10; ++i) {
    Application->ProcessMessages();
    if (closeAsked || Application->Terminated() || !ilmoitus || f->Tulos() != -1) break;
    Sleep(100);
  }
  // With KeepDisabled the list is empty and nothing is enabled here. Otherwise the windows come
  // back before the notice is hidden, so one of them can become active in its place.
  for (const TFormRef& form : disabled)
    if (TCustomForm* ff = form.Get()) ff->SetEnabled(true);
  if (ilmoitus && !Application->Terminated()) {
    f->Hide();
    f->Release();
  }
}
