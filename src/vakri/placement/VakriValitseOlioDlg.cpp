/*
 * Lets the user pick one object from FOliot and reports the outcome through the modal result and
 * SelectedOlio. The caller fills the public fields first; DoShow then builds the bubble and the
 * list box from them, lays out the controls and fills the list. List entries carry positions,
 * which SelectedOlio turns back into objects, and ListaChange keeps Tallenna enabled only while
 * that gives one. mrOk stands for saving the choice, mrNo for going on without saving and mrCancel
 * for going back.
 */
#include "vakri/placement/VakriValitseOlioDlg.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsCombo.h"
#include "platform/StdCtrls.h"
#include "print/errorlog.h"
#include "vakri/model/VakriBase.h"

TValitseOlioDialog::TValitseOlioDialog(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("ValitseOlioDialog"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetBorderStyle(bsDialog);
  SetClientSize(ScaleByDpi(440), ScaleByDpi(110));
  TForm::SetCaption(LocText(227, QStringLiteral("Valitse")) + QStringLiteral(".."));
  // Only a default: the list box reads it when first shown, so a caller's own text must be set
  // before that.
  FComboCap = LocText(2747, QStringLiteral("Valittavat tiedot"));

  Tausta = new TGroupBox(this);
  Tausta->SetName(QStringLiteral("Tausta"));
  Tausta->SetParent(this);
  Tausta->SetBounds(ScaleByDpi(8), ScaleByDpi(2), ClientWidth() - ScaleByDpi(16), ClientHeight() - ScaleByDpi(42));
  Tausta->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});

  auto nappi = [this](const char* Nimi, int Teksti, const char* Oletus, TNotifyEvent Tapahtuma) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetParent(this);
    b->SetCaption(LocText(Teksti, QString::fromUtf8(Oletus)));
    // The left edge is a placeholder, as Asettele places the buttons once it is known which are
    // visible.
    b->SetBounds(0, ClientHeight() - ScaleByDpi(33), ScaleByDpi(90), ScaleByDpi(25));
    b->SetAnchors(TAnchors{akLeft, akBottom});
    b->OnClick = std::move(Tapahtuma);
    return b;
  };
  Tallenna = nappi("Tallenna", 1, "Tallenna", [this](TObject* S) { TallennaClick(S); });
  Tallenna->SetDefault(true);
  Jatka = nappi("Jatka", 9346, "Jatka", [this](TObject* S) { JatkaClick(S); });
  Jatka->SetVisible(false);
  Virheet = nappi("Virheet", 219, "Näytä virheet", [this](TObject* S) { VirheetClick(S); });
  Paluu = nappi("Paluu", 34, "Paluu", [this](TObject* S) { PaluuClick(S); });
  Paluu->SetCancel(true);
}

TValitseOlioDialog::~TValitseOlioDialog() {
  // The bubble is created without an owner, so it is deleted here; the list box is owned by the
  // dialog and goes with it.
  delete FOhje;
  FOhje = nullptr;
}

void TValitseOlioDialog::DoShow() {
  // Built on the first show only, so the dialog grows by the bubble's height once and not again at
  // each show.
  if (!FOhjeCap.isEmpty() && !FOhje) {
    FOhje = new TSpeechBubbleControl(nullptr);
    FOhje->SetParent(Tausta);
    FOhje->SetBubbleDirection(bdBottom);
    FOhje->SetIcon(FOhjeIcon);
    FOhje->SetBounds(ScaleByDpi(6), ScaleByDpi(12), Tausta->Width() - ScaleByDpi(12), ScaleByDpi(40));
    FOhje->SetAutoHeight(true);
    FOhje->SetText(FOhjeCap);
    SetClientHeight(ClientHeight() + FOhje->Height());
  }
  if (!FListaCtrl) {
    FListaCtrl = new TQuorValintaBox(this);
    FListaCtrl->SetName(QStringLiteral("ListaCtrl"));
    FListaCtrl->SetParent(Tausta);
    FListaCtrl->SetSortList(false);
    FListaCtrl->SetComboStyle(csDropDownList);
    FListaCtrl->SetCaption(FComboCap);
    const int vasen = 10;
    FListaCtrl->SetBounds(vasen, ScaleByDpi(15), Tausta->Width() - 2 * vasen, FListaCtrl->Height());
    FListaCtrl->OnChange = [this](TObject* S) { ListaChange(S); };
  }
  const bool ehdokkaita = FOliot && FOliot->Count() > 0;
  FListaCtrl->SetEnabled(ehdokkaita);
  Tallenna->SetEnabled(ehdokkaita);
  Jatka->SetVisible(FJatkaVisible);
  Virheet->SetVisible(FVirheLista && FVirheLista->ErrorCount() > 0);
  // Must come after the bubble is made and the visibilities are set, because the layout reads the
  // bubble's height and skips hidden buttons.
  Asettele();
  TaytaLista();
  TForm::DoShow();
}

void TValitseOlioDialog::Asettele() {
  int ylin = ScaleByDpi(15);
  if (FOhje) {
    FOhje->SetTop(ScaleByDpi(12));
    ylin = ScaleByDpi(12) + FOhje->Height() + ScaleByDpi(2);
  }
  if (FListaCtrl) FListaCtrl->SetTop(ylin);
  int x = Tausta->Left();
  // Visible buttons close up to the left. In unscaled sizes, with Tausta at 8 and Jatka hidden,
  // Tallenna lands at 8 and Virheet at 8 + 90 + 5 = 103.
  for (TButton* b : {Tallenna, Jatka, Virheet}) {
    if (!b->Visible()) continue;
    b->SetLeft(x);
    x += b->Width() + ScaleByDpi(5);
  }
  Paluu->SetLeft(Tausta->Left() + Tausta->Width() - Paluu->Width());
  if (TCustomForm* f = Screen->ActiveForm(); f && f != this) CenterForm(this, f);
}

void TValitseOlioDialog::TaytaLista() {
  // Entries by position: the data of an entry is its 1-based place.
  QByteArray rol = SmallIntToRaw(FOliot ? FOliot->Count() : 0);
  int oletus = 0;
  for (int i = 0; FOliot && i < FOliot->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(FOliot->Items(i));
    const QByteArray t = StrToRaw(o ? o->LongCaption() : QString());
    rol += SmallIntToRaw(static_cast<int32_t>(t.size())) + t;
    if (o && o == FDefaultOlio) oletus = i + 1;
  }
  FListaCtrl->SetRolString(rol, QString());
  // If FDefaultOlio is the third candidate, the data is 3; if it is not in the list, empty data is
  // set.
  FListaCtrl->SetData(oletus > 0 ? IntToVarRaw(oletus) : QByteArray());
  // Called directly so that Tallenna matches the new content whether or not setting the data
  // raised a change event.
  ListaChange(nullptr);
}

TVakriBaseClass* TValitseOlioDialog::SelectedOlio() const {
  if (!FListaCtrl || !FOliot) return nullptr;
  const int32_t n = FListaCtrl->GetDataLink();
  // Positions start at 1: with five candidates 1 to 5 are valid, while 0 and 6 give null.
  if (n < 1 || n > FOliot->Count()) return nullptr;
  TVakriBaseClass* o = VakriOlio(FOliot->Items(n - 1));
  // With a school set, the result is what FindOlio gives for the candidate's Idx, so it can be
  // null even for a valid position.
  return o && FKoulu ? FKoulu->FindOlio(o->Idx(), 0) : o;
}

void TValitseOlioDialog::ListaChange(TObject*) { Tallenna->SetEnabled(SelectedOlio() != nullptr); }

void TValitseOlioDialog::TallennaClick(TObject*) { SetModalResult(mrOk); }

void TValitseOlioDialog::PaluuClick(TObject*) { SetModalResult(mrCancel); }

void TValitseOlioDialog::VirheetClick(TObject*) {
  if (FVirheLista) FVirheLista->Nayta();
}

// With a choice made, the question has three outcomes: 0 or more closes with mrOk, -1 with mrNo,
// and a lower value leaves the dialog open. Without one there is nothing to save, so the user only
// confirms going on, and -1 keeps the dialog open.
void TValitseOlioDialog::JatkaClick(TObject*) {
  if (!Jatka->Visible()) return;
  const QString otsikko = LocText(5298, QStringLiteral("Tiedon tallennus?"));
  if (SelectedOlio()) {
    const int v = OptionRequest(LocText(9493, QStringLiteral("Haluatko tallentaa muutoksen?")), otsikko, nullptr, 0,
                                rqYesNoCancel, false, 32514, this);
    // Cancel keeps the dialog open.
    if (v >= 0)
      SetModalResult(mrOk);
    else if (v == -1)
      SetModalResult(mrNo);
    return;
  }
  if (OptionRequest(LocText(9492, QStringLiteral("Haluatko varmasti jatkaa tallentamatta?")), otsikko, nullptr, 0,
                    rqYesNo, false, 32514, this) != -1)
    SetModalResult(mrNo);
}
