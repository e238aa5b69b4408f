/*
 * Builds a small question window and the free routines that run it. A routine makes a new form
 * with NewQuestion, fills the line and the optional controls, runs ShowModal and reads the answer
 * off the form before the form is destroyed; a refused question leaves the caller's values as they
 * were. The setters do their layout at once, so they come before ShowModal. DoShow clears the
 * answer and the search pick, which OkClick and OptionalBtnClick then set. AskDate and
 * AskDateOptions wrap AskTextOptions in a loop that asks again after an unreadable date.
 */
#include "controls/kysyrivi.h"

#include <algorithm>

#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/Interaction.h"

namespace kysyrivi {

// Marks an answer that is a search pick. OptionalBtnClick writes the same four characters as a
// literal of its own, so the two must stay equal.
const QByteArray kOptPrefix("#OPT");

// Both side buttons get the same starting place and start hidden; FormResize moves the visible
// ones apart.
TBitBtn* MakeSideButton(TKysyNimi* Form, const QString& Name, const QString& Picture) {
  auto* b = new TBitBtn(Form);
  b->SetName(Name);
  b->SetCaption(QString());
  b->SetBounds(ScaleByDpi(378), ScaleByDpi(6), ScaleByDpi(31), ScaleByDpi(23));
  b->SetAnchors(TAnchors{akRight, akBottom});
  b->SetShowHint(true);
  b->SetVisible(false);
  b->Glyph()->LoadFromResourceName(HInstance, Picture);
  b->SetParent(Form);
  return b;
}

}  // namespace kysyrivi

TKysyNimi::TKysyNimi(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("KysyNimi"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(415), ScaleByDpi(62));
  SetCaption(QStringLiteral("KysyNimi"));

  TekstiPnl = new TPanel(this);
  TekstiPnl->SetName(QStringLiteral("TekstiPnl"));
  TekstiPnl->SetBevelOuter(bvNone);
  TekstiPnl->SetShowCaption(false);
  TekstiPnl->SetEnabled(false);
  TekstiPnl->SetVisible(false);
  TekstiPnl->SetBounds(ScaleByDpi(8), ScaleByDpi(6), ScaleByDpi(401), ScaleByDpi(16));
  TekstiPnl->SetParent(this);

  TekstiMemo = new TMemo(this);
  TekstiMemo->SetName(QStringLiteral("TekstiMemo"));
  TekstiMemo->SetBorderStyle(bsNone);
  TekstiMemo->SetParentColor(true);
  TekstiMemo->SetReadOnly(true);
  TekstiMemo->SetAlign(alClient);
  TekstiMemo->SetParent(TekstiPnl);

  Rivi = new TEdit(this);
  Rivi->SetName(QStringLiteral("Rivi"));
  Rivi->SetBounds(ScaleByDpi(8), ScaleByDpi(6), ScaleByDpi(401), ScaleByDpi(21));
  Rivi->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  Rivi->SetParent(this);
  Rivi->OnKeyPress = [this](TObject* s, QChar& k) { RiviKeyPress(s, k); };
  Rivi->OnExit = [this](TObject* s) { RiviExit(s); };

  OptioChk = new TCheckBox(this);
  OptioChk->SetName(QStringLiteral("OptioChk"));
  OptioChk->SetBounds(ScaleByDpi(8), ScaleByDpi(33), ScaleByDpi(391), ScaleByDpi(17));
  OptioChk->SetVisible(false);
  OptioChk->SetParent(this);

  auto makeButton = [this](const QString& name, int left, const QString& caption) {
    auto* b = new TButton(this);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetBounds(ScaleByDpi(left), ScaleByDpi(32), ScaleByDpi(89), ScaleByDpi(25));
    b->SetAnchors(TAnchors{akLeft, akRight, akBottom});
    b->SetParent(this);
    return b;
  };
  Ok = makeButton(QStringLiteral("Ok"), 7, QStringLiteral("Ok"));
  Ok->OnClick = [this](TObject* s) { OkClick(s); };
  Hylkaa = makeButton(QStringLiteral("Hylkaa"), 320, QStringLiteral("Hylkää"));
  Hylkaa->OnClick = [this](TObject* s) { HylkaaClick(s); };
  Hylkaa->SetCancel(true);

  SelectDate = kysyrivi::MakeSideButton(this, QStringLiteral("SelectDate"), QStringLiteral("AVAAKALENTERI"));
  SelectDate->OnClick = [this](TObject* s) { SelectDateClick(s); };
  OptionalBtn = kysyrivi::MakeSideButton(this, QStringLiteral("OptionalBtn"), QStringLiteral("MAGNIFIER"));
  OptionalBtn->OnClick = [this](TObject* s) { OptionalBtnClick(s); };
}

TKysyNimi::~TKysyNimi() = default;

void TKysyNimi::Resize() {
  TForm::Resize();
  FormResize();
}

// Lays out from the bottom up: the check box above the buttons, then the side buttons from right
// to left, and the line in the width that is left. At a scale of 1 with just the calendar button
// shown, r starts at 409 and y at 28; the button lands at left 378, top 6, and the line gets top 7
// and width 376 - 8 = 368.
void TKysyNimi::FormResize() {
  // A Resize that comes while the constructor is still building would meet null pointers, so
  // nothing is laid out until all six controls exist.
  if (!Hylkaa || !Ok || !Rivi || !OptioChk || !OptionalBtn || !SelectDate) return;
  int r = Hylkaa->Left() + Hylkaa->Width();
  int y = Ok->Top() - ScaleByDpi(4);
  if (OptioChk->Visible()) {
    OptioChk->SetTop(y - OptioChk->Height());
    y = OptioChk->Top() - ScaleByDpi(4);
  }
  for (TBitBtn* b : {OptionalBtn, SelectDate}) {
    if (!b->Visible()) continue;
    b->SetBounds(r - b->Width(), y - b->Height() + 1, b->Width(), b->Height());
    r = b->Left() - ScaleByDpi(2);
  }
  if (Rivi->Visible()) Rivi->SetBounds(Rivi->Left(), y - Rivi->Height(), r - Rivi->Left(), Rivi->Height());
}

QString TKysyNimi::Kysymys() const { return TekstiMemo->Text(); }

// Makes room for the explanation by growing the form; the bottom-anchored line and buttons move
// down and free the top for the panel. Each non-empty text adds its full height again, so set it
// once per dialog.
void TKysyNimi::SetKysymys(const QString& Value) {
  TekstiMemo->SetText(Value);
  TekstiPnl->SetVisible(!Value.isEmpty());
  if (Value.isEmpty()) return;
  TBitmap measure(1, 1);
  measure.Canvas()->SetFont(*Font());
  // The memo wraps its words at its width: count the lines it shows, not
  // only the text's line breaks, so that no wrapped line is cut off.
  const int leveys = TekstiPnl->Width() - ScaleByDpi(8);
  int rivit = 0;
  // Words are added to a row until the next one would pass the width. If ten equal characters fit,
  // "aaa bbb ccc ddd" breaks before "ccc" and counts as two rows.
  for (const QString& kpl : QString(Value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'))) {
    ++rivit;
    QString rivi;
    for (const QString& sana : kpl.split(QLatin1Char(' '))) {
      const QString koe = rivi.isEmpty() ? sana : rivi + QLatin1Char(' ') + sana;
      if (!rivi.isEmpty() && measure.Canvas()->TextWidth(koe) > leveys) {
        ++rivit;
        rivi = sana;
      } else {
        rivi = koe;
      }
    }
  }
  // A closing line break leaves an empty last part in the split that needs no row: "a\nb\n" gives
  // three parts but two rows.
  if (Value.endsWith(QLatin1Char('\n'))) --rivit;
  const int h = std::max(1, rivit) * measure.Canvas()->TextHeight(QStringLiteral("0")) + ScaleByDpi(4);
  TekstiPnl->SetHeight(h);
  SetClientHeight(ClientHeight() + h);
  FormResize();
}

QString TKysyNimi::LineText() const { return Rivi->Visible() ? Rivi->Text() : QString(); }

void TKysyNimi::SetLineText(const QString& Value) { Rivi->SetText(Value); }

// A null character turns the masking off again.
void TKysyNimi::SetPassWord(bool Value) { Rivi->SetPasswordChar(Value ? QLatin1Char('*') : QChar()); }

void TKysyNimi::SetParentForm(TCustomForm* Value) {
  FParentForm = Value;
  SetPopupMode(pmExplicit);
  SetPopupParent(Value);
}

// The -1 tells AskTextOptions to put no check value in front of the answer.
int TKysyNimi::OptionValue() const {
  if (!OptioChk->Visible()) return -1;
  return OptioChk->Checked() ? 1 : 0;
}

// A pick comes back with its "#OPT" prefix still on. Checked items give two bytes each in list
// order, so three marks make six bytes and item numbers must fit 16 signed bits.
QByteArray TKysyNimi::OptionResult() const {
  // A text typed over the pick is the answer, not the pick.
  if (!FOptText.isEmpty() && Rivi->Text() == FOptShown) return StrToRaw(FOptText);
  QByteArray r;
  if (FCheckLista)
    for (int i = 0; i < FCheckLista->Count(); ++i)
      if (FCheckLista->Checked(i)) r += SmallIntToRaw(FCheckLista->GetNum(i));
  return r;
}

void TKysyNimi::ShowDatePicker(bool OnOff) {
  SelectDate->SetVisible(OnOff);
  FormResize();
}

void TKysyNimi::ShowOptionalBtn(TOnHakuruutuBtnClick OnHakuBtnClick, int Tyyppi) {
  // Visibility is read from the handler before it is moved into the field below; after the move
  // the parameter can no longer be relied on. An empty handler hides the button.
  OptionalBtn->SetVisible(static_cast<bool>(OnHakuBtnClick));
  OptionalBtn->SetHint(LocText(7600, QStringLiteral("Valitse vertailutietona käytettävä kenttä")));
  FHakuBtnClickEvent = std::move(OnHakuBtnClick);
  FOptTyyppi = Tyyppi;
  FormResize();
}

// Shows the check box and grows the form by its height and a gap. At a scale of 1 the client
// height goes from 62 to 83 and Ok from top 32 to 53; FormResize then puts the box at 49 - 17 =
// 32, and the line stays at top 7. An empty caption or a negative value means no check box.
void TKysyNimi::ShowOptionChk(const QString& Cap, int Value) {
  if (Cap.isEmpty() || Value < 0) {
    OptioChk->SetVisible(false);
    FormResize();
    return;
  }
  OptioChk->SetCaption(Cap);
  OptioChk->SetChecked(Value == 1);
  OptioChk->SetVisible(true);
  SetClientHeight(ClientHeight() + OptioChk->Height() + ScaleByDpi(4));
  FormResize();
}

// Turns the question into a check list in place of the line. Rastitut holds the numbers to mark,
// in the form OptionResult gives them back.
void TKysyNimi::SetCheckLista(const TPikaHakuOsumat& Lista, const QByteArray& Rastitut) {
  const int n = static_cast<int>(Lista.size());
  if (!FCheckLista) {
    FCheckLista = new TNumCheckListBox(this);
    FCheckLista->SetParent(this);
    FCheckLista->SetMultiSelect(true);
    FCheckLista->SetSorted(true);
    const int ih = FCheckLista->ItemHeight();
    // The height is chosen when the list is first made: 4 items give room for 5 rows, 30 items
    // give 10 rows and scrolling.
    FCheckLista->SetBounds(0, 0, 350, n <= 10 ? ih * (n + 1) : ih * 10);
  }
  // With the line hidden, LineText gives an empty text and DoShow does not try to focus it.
  Rivi->SetVisible(false);
  // The fill routine empties the texts of the list it is given.
  TPikaHakuOsumat lista = Lista;
  TaytaNumCheckListBox(lista, FCheckLista);
  // Positions count from 1: four bytes are read at 1 and 3, and an odd last byte is ignored. A
  // number that no item carries is skipped.
  for (int pos = 1; pos + 1 <= Rastitut.size(); pos += 2) {
    const int i = FCheckLista->FindIndex(RawPosToSmallInt(Rastitut, pos));
    if (i >= 0) FCheckLista->SetChecked(i, true);
  }
  // Until now both buttons were tied to both sides and would stretch with the new width; tied to
  // one side each, they keep their size.
  Ok->SetAnchors(TAnchors{akLeft, akBottom});
  Hylkaa->SetAnchors(TAnchors{akRight, akBottom});
  SetClientWidth(FCheckLista->Width());
  SetClientHeight(FCheckLista->Height() + Ok->Height() + ScaleByDpi(10));
  // Anchored after the form has taken its size from the list; anchored earlier, the list would be
  // resized along with the form.
  FCheckLista->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  SetBorderStyle(bsSizeable);
}

void TKysyNimi::DoShow() {
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  SelectDate->SetHint(LocText(6471, QStringLiteral("Valitse kalenterista")));
  if (Rivi->Visible()) SetActiveControl(Rivi);
  // Every showing starts unanswered, so closing the window by any way other than Ok counts as a
  // refusal.
  FResult = false;
  FOptText.clear();
  FOptShown.clear();
  CenterForm(this, FParentForm ? FParentForm : Screen->ActiveForm());
  TForm::DoShow();
}

void TKysyNimi::RiviKeyPress(TObject*, QChar& Key) {
  const ushort k = Key.unicode();
  if (k == 13) {
    Key = QChar();
    // Enter does not move the focus out of the line, so the exit step is run by hand; without it a
    // date shortcut would reach the caller unexpanded.
    RiviExit(Rivi);
    Ok->Click();
    return;
  }
  if (k == 27) {
    Hylkaa->Click();
    return;
  }
  // Besides the number characters, Backspace (8) and the control codes for cut (24), copy (3) and
  // paste (22) must pass, or editing would stop working. A null Key drops the character.
  if (FNumRivi && !QStringLiteral(".,0123456789-").contains(Key) && k != 8 && k != 24 && k != 3 && k != 22)
    Key = QChar();
}

void TKysyNimi::RiviExit(TObject*) {
  // The calendar button's visibility is what marks the line as a date; other texts must not be
  // rewritten here.
  if (SelectDate->Visible()) Rivi->SetText(ExpandTodayShortcut(Rivi->Text()));
}

void TKysyNimi::OkClick(TObject*) {
  FResult = true;
  Close();
}

void TKysyNimi::HylkaaClick(TObject*) { Close(); }

void TKysyNimi::Sulje() {
  // The calendar runs its own ShowModal inside SelectDateClick, within this form's modal loop, so
  // the inner window has to close first.
  if (FCalendarDlg && FCalendarDlg->Visible()) FCalendarDlg->Sulje();
  SetModalResult(mrCancel);
}

// The calendar is made at the first click and reused. A readable text in the line is rewritten in
// normal form and becomes the calendar's starting date; an unreadable one is left alone. A result
// of 0 or less means no date was picked, and the line stays as it is.
void TKysyNimi::SelectDateClick(TObject*) {
  if (!FCalendarDlg) FCalendarDlg = new TCalendarFrm(this);
  CenterForm(FCalendarDlg, this);
  if (!Rivi->Text().isEmpty()) {
    const QString normal = NormalizePvmText(Rivi->Text());
    if (!normal.isEmpty()) {
      Rivi->SetText(normal);
      FCalendarDlg->SetDefaultDate(PvmTextToDate(normal));
    }
  }
  FCalendarDlg->ShowModal();
  if (FCalendarDlg->Result() > 0) Rivi->SetText(DateToPvmText(FCalendarDlg->Result()));
  // The program may have been told to end while the calendar was open, so the focus goes back only
  // if the application still runs.
  if (!Application->Terminated() && Rivi->CanFocus()) Rivi->SetFocus();
}

// The old pick is dropped first, so a cancelled search leaves none. If the handler returns "L2"
// and sets the text to "Nimi", the line shows "Nimi" and FOptText becomes "#OPTL2"; if both are
// the same, the line's text alone is the answer.
void TKysyNimi::OptionalBtnClick(TObject*) {
  FOptText.clear();
  FOptShown.clear();
  if (!FHakuBtnClickEvent) return;
  QString txt;
  const QString value = FHakuBtnClickEvent(txt, FOptTyyppi);
  if (value.isEmpty()) return;
  if (value != txt) FOptText = QStringLiteral("#OPT") + value;
  Rivi->SetText(txt);
  // Read back from the edit and not taken from txt, so that OptionResult compares two texts in the
  // form the control holds them.
  FOptShown = Rivi->Text();
}

// ---------------------------------------------------------------------------
// The questions

namespace kysyrivi {

// The returned pointer owns the form, so everything read from the form or its controls must be
// read before the asking routine returns.
std::unique_ptr<TKysyNimi> NewQuestion(TCustomForm* ParentForm, const QString& Question) {
  auto q = std::make_unique<TKysyNimi>(Application);
  q->SetParentForm(ParentForm);
  q->SetQuestion(Question);
  return q;
}

// The text of a date answer, normalised to dd.mm.yyyy; empty stays empty.
// False when the text is no date.
bool NormalDate(const QString& Text, QString& Normal) {
  Normal.clear();
  if (Text.isEmpty()) return true;
  Normal = NormalizePvmText(Text);
  if (Normal.isEmpty()) return false;
  try {
    // The normal form is not proof enough: the text must also convert, and both an empty result
    // and an exception count as no date.
    return !PvmTextToRaw(Normal).isEmpty();
  } catch (const Exception&) {
    return false;
  }
}

// Asks whether to try again after a date that could not be read.
bool RetryDate(TCustomForm* ParentForm) {
  const QString msg = LocText(5809, QStringLiteral("Antamasi päivämäärä oli väärän muotoinen. Anna päivämäärä "
                                                   "esimerkiksi muodossa pp.kk.vvvv.")) +
                      QStringLiteral("\r\n") + LocText(5285, QStringLiteral("Haluatko Jatkaa?"));
  return OptionRequest(msg, LocText(5807, QStringLiteral("Virheellinen päivämäärä")), nullptr, 0, rqYesNo, false,
                       IDI_WARNING, ParentForm) >= 0;
}

}  // namespace kysyrivi

bool AskText(const QString& Question, QString& Text, TCustomForm* ParentForm, const QString& Kysymys) {
  auto q = kysyrivi::NewQuestion(ParentForm, Question);
  q->SetLineText(Text);
  q->SetKysymys(Kysymys);
  q->ShowModal();
  if (!q->Result()) return false;
  Text = q->LineText();
  return true;
}

bool AskNumber(const QString& Question, const QString& Kysymys, QString& Text, TCustomForm* ParentForm) {
  auto q = kysyrivi::NewQuestion(ParentForm, Question);
  q->SetLineText(Text);
  q->SetKysymys(Kysymys);
  q->SetNumRivi(true);
  q->ShowModal();
  if (!q->Result()) return false;
  Text = q->LineText();
  return true;
}

bool AskTextWithCheck(const QString& Question, const QString& Kysymys, const QString& CheckCaption, QString& Text,
                      bool& Checked, TCustomForm* ParentForm) {
  auto q = kysyrivi::NewQuestion(ParentForm, Question);
  q->SetLineText(Text);
  q->SetKysymys(Kysymys);
  q->ShowOptionChk(CheckCaption, Checked ? 1 : 0);
  q->ShowModal();
  if (!q->Result()) return false;
  Text = q->LineText();
  Checked = q->OptioChk->Checked();
  return true;
}

// Builds OptionResult from two parts: the check value in two bytes, if the check box is shown, and
// then the pick or nothing. With the box checked and "L2" picked, Tyyppi 4 gives the bytes of 1
// followed by "#OPTL2"; Tyyppi 0 gives them followed by "L2".
bool AskTextOptions(const QString& Question, QString& Text, QByteArray& OptionResult, TCustomForm* ParentForm,
                    const QString& Kysymys, bool DatePicker, const TOnHakuruutuBtnClick& HakuEvent, int Tyyppi,
                    const QString& OptionCaption, int OptionValue, bool NumRivi) {
  auto q = kysyrivi::NewQuestion(ParentForm, Question);
  q->SetLineText(Text);
  q->SetKysymys(Kysymys);
  q->ShowDatePicker(DatePicker);
  q->ShowOptionalBtn(HakuEvent, Tyyppi);
  q->ShowOptionChk(OptionCaption, OptionValue);
  q->SetNumRivi(NumRivi);
  q->ShowModal();
  if (!q->Result()) return false;
  Text = q->LineText();
  QByteArray opt = q->OptionResult();
  // Must come before the check value is put in front, as the prefix is looked for at the very
  // start. Other types keep it so that AskDateOptions can tell a pick from a date.
  if (Tyyppi == 0 && opt.startsWith(kysyrivi::kOptPrefix)) opt.remove(0, kysyrivi::kOptPrefix.size());
  if (q->OptionValue() >= 0) opt.prepend(SmallIntToRaw(q->OptionValue()));
  OptionResult = opt;
  return true;
}

bool AskDate(const QString& Question, QString& Text, TCustomForm* ParentForm, const QString& Kysymys) {
  const QString given = Text;
  QString typed = Text;
  QString normal;
  QByteArray opt;
  bool accepted = false;
  for (;;) {
    // typed keeps what the user wrote, so a new round shows it for correction. An empty line
    // passes NormalDate and is accepted as an empty date.
    accepted = AskTextOptions(Question, typed, opt, ParentForm, Kysymys, true, nullptr, 0, QString(), -1, false);
    if (!accepted || kysyrivi::NormalDate(typed, normal)) break;
    if (!kysyrivi::RetryDate(ParentForm)) {
      accepted = false;
      break;
    }
  }
  Text = accepted ? normal : given;
  return accepted;
}

bool AskDateOptions(const QString& Question, QString& Text, QByteArray& OptionResult, TCustomForm* ParentForm,
                    const QString& Kysymys, const TOnHakuruutuBtnClick& HakuEvent, const QString& OptionCaption,
                    int OptionValue) {
  const QString given = Text;
  QString typed = Text;
  QByteArray opt = OptionResult;
  int check = OptionValue;
  // Only a shown check box puts its value in front of the answer; without
  // a caption there is none, and the first bytes are the answer's own.
  const bool withCheck = !OptionCaption.isEmpty() && OptionValue >= 0;
  bool accepted = false;
  for (;;) {
    accepted = AskTextOptions(Question, typed, opt, ParentForm, Kysymys, true, HakuEvent, 4, OptionCaption, check,
                              false);
    if (!accepted) break;
    // The check value is taken off so that the prefix test sees the start of the pick, and kept in
    // check so that a repeated question shows the box as the user left it.
    if (!opt.isEmpty() && withCheck) {
      check = RawToSmallInt(opt);
      opt.remove(0, 2);
    }
    if (opt.startsWith(kysyrivi::kOptPrefix)) {
      // A field to compare with was chosen instead of a date.
      typed = RawToStr(opt.mid(kysyrivi::kOptPrefix.size()));
      break;
    }
    QString normal;
    if (kysyrivi::NormalDate(typed, normal)) {
      typed = normal;
      break;
    }
    if (!kysyrivi::RetryDate(ParentForm)) {
      accepted = false;
      break;
    }
  }
  if (!accepted) {
    Text = given;
    return false;
  }
  Text = typed;
  // Put back so that the caller gets the same layout as from AskTextOptions.
  if (withCheck) opt.prepend(SmallIntToRaw(check));
  OptionResult = opt;
  return true;
}

bool AskCheckList(const TPikaHakuOsumat& Lista, QByteArray& Rastitut, TCustomForm* ParentForm,
                  const QString& Question) {
  auto q = kysyrivi::NewQuestion(ParentForm, Question);
  q->SetCheckLista(Lista, Rastitut);
  q->ShowModal();
  const bool accepted = q->Result();
  // Accepting with nothing checked gives an empty Rastitut, while a refusal leaves the earlier
  // marks; the return value tells the two apart.
  if (accepted) Rastitut = q->OptionResult();
  return accepted;
}
