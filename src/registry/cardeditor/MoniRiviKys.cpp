/*
 * Builds a form with three option panels and two buttons, and turns the checked option into the
 * number that Tulos returns. The constructor lays out the controls and wires the three radio
 * buttons to AddModeClick; FormShow then replaces the captions and texts through LocText when the
 * form is shown. AddModeClick keeps the choice exclusive and enables Ok, so OkClick runs from that
 * button with an option already checked. Leaving with Hylkaa keeps the result at 0.
 */
#include "registry/cardeditor/MoniRiviKys.h"

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"

TMoniriviKysymys::TMoniriviKysymys(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(345), ScaleByDpi(285));

  // Creates one option block and stores the controls in the members passed by reference. Each
  // radio button has its own panel as parent, so the three are not siblings and AddModeClick has
  // to keep them exclusive.
  auto teeOsa = [this](int Top, TPanel*& Paneeli, TRadioButton*& Valinta, TMemo*& Viesti, const QString& Nimi,
                       const QString& Otsikko) {
    Paneeli = new TPanel(this);
    Paneeli->SetShowCaption(false);
    Paneeli->SetBounds(ScaleByDpi(8), ScaleByDpi(Top), ScaleByDpi(330), ScaleByDpi(70));
    Paneeli->SetParent(this);
    Valinta = new TRadioButton(this);
    Valinta->SetName(Nimi + QStringLiteral("Mode"));
    Valinta->SetCaption(Otsikko);
    Valinta->SetBounds(ScaleByDpi(8), ScaleByDpi(4), ScaleByDpi(314), ScaleByDpi(17));
    Valinta->SetParent(Paneeli);
    Valinta->OnClick = [this](TObject* s) { AddModeClick(s); };
    Viesti = new TMemo(this);
    Viesti->SetName(Nimi + QStringLiteral("Viesti"));
    // The memo is styled as plain text: no border, the panel's colour, an arrow cursor. It can
    // still receive the focus, which AddViestiEnter passes on.
    Viesti->SetBorderStyle(bsNone);
    Viesti->SetReadOnly(true);
    Viesti->SetWordWrap(true);
    Viesti->SetParentColor(true);
    Viesti->SetCursor(crArrow);
    Viesti->SetBounds(ScaleByDpi(24), ScaleByDpi(24), ScaleByDpi(298), ScaleByDpi(42));
    Viesti->SetParent(Paneeli);
    Viesti->OnEnter = [this](TObject* s) { AddViestiEnter(s); };
  };
  teeOsa(8, Panel1, AddMode, AddViesti, QStringLiteral("Add"), QStringLiteral("Uusien rivien lisääminen"));
  teeOsa(88, Panel2, ChangeMode, ChangeViesti, QStringLiteral("Change"),
         QStringLiteral("Tiedon muuttaminen tai poistaminen"));
  teeOsa(168, Panel3, LastMode, LastViesti, QStringLiteral("Last"), QStringLiteral("Viimeisen rivin muokkaus"));

  Ok = new TButton(this);
  Ok->SetName(QStringLiteral("Ok"));
  Ok->SetCaption(QStringLiteral("Ok"));
  Ok->SetBounds(ScaleByDpi(72), ScaleByDpi(252), ScaleByDpi(89), ScaleByDpi(25));
  // No option is checked at the start, so Ok waits for AddModeClick to enable it.
  Ok->SetEnabled(false);
  Ok->SetParent(this);
  Ok->OnClick = [this](TObject* s) { OkClick(s); };
  Hylkaa = new TButton(this);
  Hylkaa->SetName(QStringLiteral("Hylkaa"));
  Hylkaa->SetCaption(QStringLiteral("Hylkää"));
  Hylkaa->SetBounds(ScaleByDpi(168), ScaleByDpi(252), ScaleByDpi(89), ScaleByDpi(25));
  Hylkaa->SetParent(this);
  Hylkaa->OnClick = [this](TObject* s) { HylkaaClick(s); };
  Hylkaa->SetCancel(true);
}

// The texts are set before the base class does its own show handling.
void TMoniriviKysymys::DoShow() {
  FormShow();
  TForm::DoShow();
}

void TMoniriviKysymys::FormShow() {
  SetCaption(LocText(4094, QStringLiteral("Valitse, miten rivit täytetään")));
  AddMode->SetCaption(LocText(4093, QStringLiteral("Uusien rivien lisääminen")));
  ChangeMode->SetCaption(LocText(4092, QStringLiteral("Tiedon muuttaminen tai poistaminen")));
  LastMode->SetCaption(LocText(4088, QStringLiteral("Viimeisen rivin täydennys")));
  AddViesti->SetText(LocText(4091, QStringLiteral("Lisätyt tiedot täydentävät olemassa olevia. Tietoja ei muuteta eikä "
                                                  "poisteta vaan tehdään uusia rivejä. Muutos koskee kaikkia valittuja "
                                                  "rekisterikortteja.")));
  ChangeViesti->SetText(LocText(4090, QStringLiteral("Lisätyt tiedot korvaavat olemassa olevat. Vanhat tiedot poistuvat "
                                                     "näiltä riveiltä. Muutos koskee kaikkia valittuja "
                                                     "rekisterikortteja.")));
  LastViesti->SetText(LocText(4089, QStringLiteral("Tieto lisätään valittujen korttien viimeiselle täytetylle riville. "
                                                   "Vain muutetun sarakkeen tieto tallentuu.")));
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
}

// Shared by the three radio buttons; Sender tells which one was clicked. With AddMode checked, a
// click on LastMode leaves LastMode checked, clears AddMode in the second loop and enables Ok.
void TMoniriviKysymys::AddModeClick(TObject* Sender) {
  // Checking one button from here fires its click again.
  if (FAsettaa) return;
  // Raised around both loops, because SetChecked can lead back into this handler.
  FAsettaa = true;
  for (TRadioButton* b : {AddMode, ChangeMode, LastMode})
    if (b == Sender && !b->Checked()) b->SetChecked(true);
  for (TRadioButton* b : {AddMode, ChangeMode, LastMode})
    if (b != Sender && b->Checked()) b->SetChecked(false);
  FAsettaa = false;
  Ok->SetEnabled(AddMode->Checked() || ChangeMode->Checked() || LastMode->Checked());
}

// The last branch stands for ChangeMode, since Ok is enabled only while one of the three is
// checked. FTulos is set before the modal result, so the caller can read it once the form closes.
void TMoniriviKysymys::OkClick(TObject*) {
  if (AddMode->Checked())
    FTulos = 1;
  else if (LastMode->Checked())
    FTulos = 3;
  else
    FTulos = 2;
  // A modal result closes the form.
  SetModalResult(mrOk);
}

// FTulos is not touched here, so a cancelled question still answers 0.
void TMoniriviKysymys::HylkaaClick(TObject*) {
  SetModalResult(mrCancel);
  Close();
}

// Moves the focus to Ok, or to Hylkaa while no option has been chosen and Ok is disabled.
void TMoniriviKysymys::AddViestiEnter(TObject*) {
  // A description never keeps the focus.
  SetFocus();
  if (Ok->Enabled())
    Ok->SetFocus();
  else if (Hylkaa->Enabled())
    Hylkaa->SetFocus();
}
