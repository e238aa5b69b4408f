/*
 * Shows a text in a memo window with accept and reject buttons, and adds a variant that offers
 * ready-made texts from a list. SetTeksti stores the text twice, in the memo and in FOrigTxt, and
 * the reject button compares the two before it closes. The variant builds its list and labels at
 * its first ShowModal, takes over the memo's placement and turns line breaks into spaces as the
 * text changes.
 */
#include "controls/memoform.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "platform/ActnList.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kentat.h"
#include "session/SkCliTalk.h"

namespace memoform {

// Drops spaces, tabs, line breaks and other control characters from the end; the start of the text
// is left alone.
QString TrimRightMemo(const QString& s) {
  int n = static_cast<int>(s.size());
  while (n > 0 && s[n - 1] <= QLatin1Char(' ')) --n;
  return s.left(n);
}

QString OneLine(QString s) {
  // Carriage returns go first so that a Windows line break becomes one space: "a\r\nb" gives "a
  // b".
  s.remove(QLatin1Char('\r'));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

}  // namespace memoform

TMemoFrm::TMemoFrm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("MemoFrm"));
  AlaPaneeli = new TPanel(this);
  AlaPaneeli->SetName(QStringLiteral("AlaPaneeli"));
  AlaPaneeli->SetBevelOuter(bvNone);
  AlaPaneeli->SetShowCaption(false);
  AlaPaneeli->SetHeight(ScaleByDpi(37));
  AlaPaneeli->SetAlign(alBottom);
  AlaPaneeli->SetParent(this);

  MainMemo = new TMemo(this);
  MainMemo->SetName(QStringLiteral("MainMemo"));
  MainMemo->SetAlign(alClient);
  MainMemo->SetScrollBars(ssVertical);
  MainMemo->SetParent(this);
  MainMemo->OnKeyDown = [this](TObject* s, TVirtualKey& k, TShiftState sh) { MainMemoKeyDown(s, k, sh); };

  OkBtn = new TButton(this);
  OkBtn->SetName(QStringLiteral("OkBtn"));
  OkBtn->SetBounds(ScaleByDpi(8), ScaleByDpi(6), ScaleByDpi(89), ScaleByDpi(25));
  OkBtn->SetParent(AlaPaneeli);
  OkBtn->OnClick = [this](TObject* s) { OkBtnClick(s); };
  HylkaaBtn = new TButton(this);
  HylkaaBtn->SetName(QStringLiteral("HylkaaBtn"));
  HylkaaBtn->SetBounds(ScaleByDpi(400), ScaleByDpi(6), ScaleByDpi(89), ScaleByDpi(25));
  HylkaaBtn->SetAnchors(TAnchors{akTop, akRight});
  HylkaaBtn->SetParent(AlaPaneeli);
  HylkaaBtn->OnClick = [this](TObject* s) { HylkaaBtnClick(s); };
  HylkaaBtn->SetCancel(true);

  ActionList = new TActionList(this);
  auto makeAction = [this](const QString& name, TShortCut sc, TNotifyEvent run) {
    auto* a = new TAction(this);
    a->SetName(name);
    a->SetShortCut(sc);
    a->OnExecute = std::move(run);
    a->SetActionList(ActionList);
    return a;
  };
  SaveAction = makeAction(QStringLiteral("SaveAction"), ShortCut('S', TShiftState{ssCtrl}),
                          [this](TObject* s) { OkBtnClick(s); });
  SelectAll = makeAction(QStringLiteral("SelectAll"), ShortCut('A', TShiftState{ssCtrl}),
                         [this](TObject* s) { SelectAllExecute(s); });
  Copy = makeAction(QStringLiteral("Copy"), ShortCut('C', TShiftState{ssCtrl}), [this](TObject* s) { CopyExecute(s); });
  Cut = makeAction(QStringLiteral("Cut"), ShortCut('X', TShiftState{ssCtrl}), [this](TObject* s) { CutExecute(s); });
  Paste = makeAction(QStringLiteral("Paste"), ShortCut('V', TShiftState{ssCtrl}),
                     [this](TObject* s) { PasteExecute(s); });
  // Comes last because it uses the buttons and the panel made above.
  FormCreate();
}

TMemoFrm::~TMemoFrm() = default;

void TMemoFrm::FormCreate() {
  ApplyDefaultFont(this);
  OkBtn->SetCaption(LocText(10, QStringLiteral("Ok")));
  HylkaaBtn->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  FOrigTxt.clear();
  // Stays -1 until OkBtnClick sets 1; rejecting does not change it.
  FResult = -1;
  SetWidth(ScaleByDpi(500));
  SetHeight(ScaleByDpi(350));
  // Placed once the panel has the form's width; the anchor keeps it there.
  HylkaaBtn->SetLeft(AlaPaneeli->ClientWidth() - HylkaaBtn->Width() - ScaleByDpi(8));
}

QString TMemoFrm::Teksti() const { return MainMemo->Text(); }

void TMemoFrm::SetTeksti(const QString& Value) {
  FOrigTxt = Value;
  MainMemo->SetText(Value);
}

// Trims the end and turns double quotes into single ones, so the returned text holds no double
// quote. The memo itself keeps what was typed.
QString TMemoFrm::SafeTeksti() const {
  QString s = memoform::TrimRightMemo(MainMemo->Text());
  s.replace(QLatin1Char('"'), QLatin1Char('\''));
  return s;
}

void TMemoFrm::SetWordWrap(bool Value) {
  MainMemo->SetWordWrap(Value);
  // Without wrapping, long lines run past the edge and need the horizontal bar too.
  MainMemo->SetScrollBars(Value ? ssVertical : ssBoth);
}

void TMemoFrm::OkBtnClick(TObject*) {
  FResult = 1;
  // A modal window ends when its modal result is set; one shown without ShowModal has to be closed
  // directly.
  if (Modal())
    SetModalResult(mrOk);
  else
    Close();
}

void TMemoFrm::HylkaaBtnClick(TObject*) {
  // Asks only when the memo differs from the last SetTeksti; any answer but Yes keeps the window
  // open with the text.
  if (MainMemo->Text() != FOrigTxt &&
      Application->MessageBox(LocText(2732, QStringLiteral("Suljetaanko ruutu, vaikka tekstiä on muutettu?")),
                              LocText(2731, QStringLiteral("Tekstiä muutettu!")), MB_YESNO) != IDYES)
    return;
  if (Modal())
    SetModalResult(mrCancel);
  else
    Close();
}

// Ctrl+T, with no other modifier, puts today's date at the end of the text and the caret after it.
// The outer trim matters for an empty memo, where the date would otherwise start with a space.
void TMemoFrm::MainMemoKeyDown(TObject*, TVirtualKey& Key, TShiftState Shift) {
  if (Shift != TShiftState{ssCtrl} || Key != 'T') return;
  const QString s = (MainMemo->Text().trimmed() + QLatin1Char(' ') + FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date()))
                        .trimmed();
  MainMemo->SetText(s);
  MainMemo->SetSelStart(static_cast<int>(s.size()));
  // Marks the key as handled.
  Key = 0;
}

void TMemoFrm::SelectAllExecute(TObject*) { MainMemo->SelectAll(); }

void TMemoFrm::CopyExecute(TObject*) {
  // Works on the focused control and not always on the memo; when that is no edit control, the
  // cast gives null and nothing happens.
  if (auto* e = dynamic_cast<TCustomEdit*>(Screen->ActiveControl())) e->CopyToClipboard();
}

void TMemoFrm::CutExecute(TObject*) {
  if (auto* e = dynamic_cast<TCustomEdit*>(Screen->ActiveControl())) e->CutToClipboard();
}

void TMemoFrm::PasteExecute(TObject*) {
  if (auto* e = dynamic_cast<TCustomEdit*>(Screen->ActiveControl())) e->PasteFromClipboard();
}

TLisatietoMemoFrm::TLisatietoMemoFrm(TComponent* AOwner) : TMemoFrm(AOwner) {}

TLisatietoMemoFrm::~TLisatietoMemoFrm() = default;

int TLisatietoMemoFrm::ShowModal() {
  // The extra controls are built and the texts fetched once; later calls show the same list.
  if (!FLisatiedot) {
    FLisatiedot = new TListBox(this);
    FLisatiedot->SetParent(this);
    TPikaHakuOsumat osumat;
    // Without a session the list stays empty and the window still opens.
    if (TVuDerovuTalk* talk = SelkarTalk())
      talk->HaeHaku(QStringLiteral("lisatiedot"), QStringLiteral("K1=%B0% AND L2<>\"\""), QStringLiteral("L2"),
                    osumat);
    for (const TPikaHakuOsuma& o : osumat) FLisatiedot->Items()->Add(o.Nimi);
    FLisatiedot->OnClick = [this](TObject*) {
      const int i = FLisatiedot->ItemIndex();
      // A click replaces the whole memo text. FOrigTxt is not touched, so rejecting afterwards
      // asks about the change.
      if (i >= 0) MainMemo->SetText(FLisatiedot->Items()->Strings(i));
    };
    // Stops Enter from adding a line; breaks that come in otherwise, such as by pasting, are
    // removed in MemoChange.
    MainMemo->SetWantReturns(false);
    MainMemo->OnChange = [this](TObject* s) { MemoChange(s); };

    FLisaa = new TLabel(this);
    FLisaa->SetCaption(LocText(25, QStringLiteral("Lisää")));
    FLisaa->SetParent(this);
    FLisaa->SetLeft(ScaleByDpi(2));
    FLisaa->SetTop(ScaleByDpi(2));
    FLisatiedot->SetLeft(0);
    FLisatiedot->SetTop(FLisaa->Top() + FLisaa->Height() + ScaleByDpi(2));
    FLisatietoja = new TLabel(this);
    FLisatietoja->SetCaption(LocText(7628, QStringLiteral("Lisätietoja")));
    FLisatietoja->SetParent(this);
    FLisatietoja->SetLeft(ScaleByDpi(2));
    FLisatietoja->SetTop(FLisatiedot->Top() + FLisatiedot->Height() + ScaleByDpi(2));
    // While aligned to the client area, the memo would not keep the place JarjestaForm gives it.
    MainMemo->SetAlign(alNone);
    MainMemo->SetLeft(0);
    JarjestaForm();
  }
  return TMemoFrm::ShowModal();
}

void TLisatietoMemoFrm::Resize() {
  TMemoFrm::Resize();
  JarjestaForm();
}

void TLisatietoMemoFrm::JarjestaForm() {
  // Before the first ShowModal these controls do not exist, and the memo still fills the form by
  // its own alignment.
  if (!FLisatiedot || !FLisatietoja) return;
  FLisatiedot->SetWidth(Width() - ScaleByDpi(17));
  MainMemo->SetTop(FLisatietoja->Top() + FLisatietoja->Height() + ScaleByDpi(2));
  MainMemo->SetWidth(Width() - ScaleByDpi(17));
  // The memo gets the height left between the second label and the button panel.
  MainMemo->SetHeight(AlaPaneeli->Top() - MainMemo->Top());
}

// Flattens once more because a text set before the first ShowModal, when MemoChange is not yet
// connected, can still hold line breaks.
QString TLisatietoMemoFrm::TekstiRivivaihdotPois() const { return memoform::OneLine(MainMemo->Text()); }

void TLisatietoMemoFrm::MemoChange(TObject*) {
  const QString t = MainMemo->Text();
  const QString one = memoform::OneLine(t);
  // Setting the text below can raise the change event again; the second call finds nothing to
  // replace and ends here.
  if (one == t) return;
  const int pos = MainMemo->SelStart();
  MainMemo->SetText(one);
  // The caret is put back after the text is replaced, capped because removed carriage returns make
  // the text shorter.
  MainMemo->SetSelStart(std::min(pos, static_cast<int>(one.size())));
}
