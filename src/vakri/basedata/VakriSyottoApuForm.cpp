/*
 * Builds and runs a small modal dialog that edits the identifier of one resource, either derived
 * from a typed number or code, or taken as typed. SetResurssi first reduces the resource to a kind
 * number, and FormShow, the exit handler and the OK handler all branch on it. While the user
 * types, leaving the field picks the radio button that fits the text, and OK then interprets the
 * text by that button. An accepted result stays in FTunniste, with the card number beside it in
 * FSelkarKorttiNro when one was used.
 */
#include "vakri/basedata/VakriSyottoApuForm.h"

#include "Utils/Digests.h"
#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsEdit.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"

namespace {

constexpr uint32_t SaVirheLippu = 16;       // OK, error icon
constexpr uint32_t SaKysymysLippu = 36;     // Yes and No, question icon
// The answer ShowMessageBox gives for Yes; any other value counts as a refusal.
constexpr int32_t SaKylla = 6;

// A paragraph of the help text, broken to lines of 60 characters at 96 dpi.
void SaKappale(QString& Ohje, const QString& Teksti) {
  // Multiplying before dividing matters in integer arithmetic: at 120 dpi this gives 60 * 120 / 96
  // = 75, whereas 120 / 96 taken first would be 1 and leave the width at 60.
  const int leveys = 60 * Screen->PixelsPerInch() / 96;
  AddInfoLine(Ohje, WrapLines(Teksti, leveys, false), QString(), QStringLiteral(" "));
}

void SaOtsikko(QString& Ohje, const QString& Teksti) {
  AddInfoLine(Ohje, Teksti, QString(), QStringLiteral("<h2> </h2>"));
}

void SaTyhjaRivi(QString& Ohje) { AddInfoLine(Ohje, QStringLiteral(" "), QString(), QStringLiteral(" ")); }

void SaVirhe(const QString& Teksti) {
  ShowMessageBox(Teksti + LocText(3102, QStringLiteral("Tarkista tieto ja/tai tunnisteen tyyppi")),
                 LocText(3101, QStringLiteral("Virheellinen tunniste")), SaVirheLippu);
}

}  // namespace

// Builds the controls in code, scaling every size from 96 dpi. The order counts: both radio
// buttons must exist before Valitse, and IdGroup before the edit field that takes its width from
// it. Captions that depend on the resource are left to FormShow, because no resource is known yet.
TSyottoApuForm::TSyottoApuForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetPosition(poDesigned);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetSize(8);
  SetClientSize(ScaleByDpi(330), ScaleByDpi(160));

  IdGroup = new TGroupBox(this);
  IdGroup->SetParent(this);
  IdGroup->SetBounds(ScaleByDpi(8), ScaleByDpi(6), ScaleByDpi(314), ScaleByDpi(112));
  IdGroup->SetCaption(QStringLiteral("Tunnistetieto"));

  IdSotu = new TRadioButton(this);
  IdSotu->SetParent(IdGroup);
  IdSotu->SetBounds(ScaleByDpi(10), ScaleByDpi(18), ScaleByDpi(290), ScaleByDpi(17));
  IdSotu->SetCaption(QStringLiteral("Muodosta henkilötunnuksesta"));
  IdSotu->SetCursor(crHelp);
  IdSotu->SetShowHint(true);
  IdSotu->SetTabOrder(0);

  IdMuu = new TRadioButton(this);
  IdMuu->SetParent(IdGroup);
  IdMuu->SetBounds(ScaleByDpi(10), ScaleByDpi(38), ScaleByDpi(290), ScaleByDpi(17));
  IdMuu->SetCaption(QStringLiteral("Muu tunniste"));
  IdMuu->SetCursor(crHelp);
  IdMuu->SetShowHint(true);
  IdMuu->SetTabOrder(1);
  Valitse(true);

  btnOK = new TButton(this);
  btnOK->SetParent(this);
  btnOK->SetBounds(ScaleByDpi(8), ScaleByDpi(127), ScaleByDpi(90), ScaleByDpi(25));
  btnOK->SetCaption(QStringLiteral("OK"));
  // Only the starting result: btnOKClick sets the form's result on every path, to mrNone when the
  // input is refused.
  btnOK->SetModalResult(mrOk);
  btnOK->OnClick = [this](TObject* S) { btnOKClick(S); };
  btnOK->SetTabOrder(1);

  btnPeruuta = new TButton(this);
  btnPeruuta->SetParent(this);
  btnPeruuta->SetBounds(ScaleByDpi(232), ScaleByDpi(127), ScaleByDpi(90), ScaleByDpi(25));
  btnPeruuta->SetCaption(QStringLiteral("Peruuta"));
  btnPeruuta->SetModalResult(mrCancel);
  btnPeruuta->SetCancel(true);
  btnPeruuta->OnClick = [this](TObject* S) { btnPeruutaClick(S); };
  btnPeruuta->SetTabOrder(2);

  // FormCreate
  SetCaption(LocText(3364, QStringLiteral("Muuta tunniste")));
  btnOK->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  btnPeruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  FTunnisteEdit = new TQuorEdit(this);
  FTunnisteEdit->SetParent(IdGroup);
  // The width follows the group box, 314 - 16 = 298 at 96 dpi, and the height stays what the
  // control itself chose.
  FTunnisteEdit->SetBounds(ScaleByDpi(8), ScaleByDpi(68), IdGroup->Width() - ScaleByDpi(16), FTunnisteEdit->Height());
  FTunnisteEdit->SetCaption(LocText(195, QStringLiteral("Tunnistetieto")));
  FTunnisteEdit->SetShowHint(true);
  FTunnisteEdit->SetTabOrder(2);
  FTunnisteEdit->OnExit = [this](TObject* S) { TunnisteExit(S); };
  FTunnisteEdit->OnKeyPress = [this](TObject* S, QChar& K) { TunnisteKeyPress(S, K); };
  SetHeight(ScaleByDpi(195));
  OnShow = [this](TObject* S) { FormShow(S); };
}

TSyottoApuForm::~TSyottoApuForm() = default;

// Call before showing the dialog, since FormShow reads the values set here. The kind is 2 for a
// room, 1 for a student, teacher or staff member, and 0 for other types and for null. The pointer
// is kept and read again when a card number is accepted, so the resource must live until then.
void TSyottoApuForm::SetResurssi(TResurssi* Value) {
  FResurssi = Value;
  FTunniste = Value ? Value->Tunnistus() : QString();
  const uint8_t t = Value ? Value->Tyyppi() : 0;
  if (t == vakrityyppi::Huone)
    FResurssiTyyppi = 2;
  else if (t == vakrityyppi::Oppilas || t == vakrityyppi::Opettaja || t == vakrityyppi::Henkilokunta)
    FResurssiTyyppi = 1;
  else
    FResurssiTyyppi = 0;
}

void TSyottoApuForm::Valitse(bool Sotu) {
  // Both set: the pair must never read as both checked.
  IdSotu->SetChecked(Sotu);
  IdMuu->SetChecked(!Sotu);
}

// Runs at every showing, so the choice, help text and field are all reset from the current
// resource. The kind decides what the first button means: a card number for rooms, a personal
// identity code for the rest.
void TSyottoApuForm::FormShow(TObject*) {
  Valitse(true);
  IdMuu->SetCaption(LocText(3108, QStringLiteral("Muu tunniste")));
  QString ohje;
  if (FResurssiTyyppi == 2) {
    IdSotu->SetCaption(LocText(3092, QStringLiteral("Muodosta Selkarin korttinumerosta")));
    IdGroup->SetCaption(LocText(3095, QStringLiteral("Tunniste")));
    SaOtsikko(ohje, LocText(3105, QStringLiteral("Muu tunniste:")));
    SaKappale(ohje, LocText(3093, QStringLiteral("Resurssille voidaan antaa vaihtoehtoinen tunnistetieto. Jos toinen "
                                                 "oppilaitos käyttää omasta resurssistaan samaa tunnistetta, ohjelma "
                                                 "käsittelee näitä yhtenä resurssina.")));
    SaTyhjaRivi(ohje);
    SaKappale(ohje, LocText(3091, QStringLiteral("Punainen täplä resurssin nimen edessä tarkoittaa liian "
                                                 "yksinkertaista tunnistetta. Vaihda tunnisteeksi Selkarin "
                                                 "korttinumero tai yli 15 merkkiä pitkä tunniste.")));
  } else {
    IdSotu->SetCaption(LocText(3109, QStringLiteral("Muodosta henkilötunnuksesta")));
    IdGroup->SetCaption(LocText(195, QStringLiteral("Tunnistetieto")));
    SaOtsikko(ohje, LocText(3107, QStringLiteral("Muodosta henkilötunnuksesta:")));
    SaKappale(ohje, LocText(3106, QStringLiteral("Kenttään syötetään henkilötunnus, jonka jälkeen ohjelma muodostaa "
                                                 "siitä tunnistetiedon. Tunnistetiedosta ei pystytä päättelemään "
                                                 "henkilötunnusta.")));
    SaTyhjaRivi(ohje);
    SaOtsikko(ohje, LocText(3105, QStringLiteral("Muu tunniste:")));
    if (FResurssiTyyppi == 1) {
      SaKappale(ohje, LocText(3104, QStringLiteral("Keltainen täplä nimen edessä tarkoittaa, että tunnisteena on muu "
                                                   "kuin henkilötunnus. Täydennä henkilötunnus Vakriin heti kun se on "
                                                   "tiedossa.")));
    } else {
      // Only kind 0 may open with the other button checked, when its stored identifier is not in
      // the digest form; rooms and persons always open with the first one.
      if (!IsHex32(FTunniste)) Valitse(false);
      SaKappale(ohje, LocText(3093, QStringLiteral("Resurssille voidaan antaa vaihtoehtoinen tunnistetieto. Jos toinen "
                                                   "oppilaitos käyttää omasta resurssistaan samaa tunnistetta, ohjelma "
                                                   "käsittelee näitä yhtenä resurssina.")));
    }
  }
  FTunnisteEdit->HintText = ohje;
  IdSotu->SetHint(ohje);
  IdMuu->SetHint(ohje);
  FTunnisteEdit->SetDataText(FTunniste);
  // Focusing the field may report its own exit: the stored identifier is
  // not input to choose by.
  FNaytetaan = true;
  // A control that cannot take focus is skipped. The flag around the call makes TunnisteExit
  // return at once.
  if (FTunnisteEdit->CanFocus()) FTunnisteEdit->SetFocus();
  FNaytetaan = false;
}

// Fits the radio buttons to the typed text; blank text leaves them as they are.
void TSyottoApuForm::TunnisteExit(TObject*) {
  if (FNaytetaan) return;
  const QString teksti = FTunnisteEdit->GetDataText();
  if (teksti.trimmed().isEmpty()) return;
  if (FResurssiTyyppi == 2) {
    // For rooms the choice moves only towards the other identifier: "1234" keeps the card number,
    // while "A12" reads as -1 and "0" as 0, so both switch over. A number typed with the other
    // button checked stays as chosen.
    if (IdSotu->Checked() && StrToIntDef(teksti, -1) <= 0) Valitse(false);
    return;
  }
  // A valid identity code or a ready digest selects the first button and anything else the second,
  // so here the text overrides an earlier click.
  const bool tunnus = !HetuHashId(CompleteHetu(teksti)).isEmpty() || IsHex32(teksti.toLower());
  Valitse(tunnus);
}

// Makes Enter in the field act as leaving it and then pressing OK. The order is needed because
// btnOKClick reads the radio buttons that TunnisteExit sets. The key is zeroed so that it is not
// handled further as input.
void TSyottoApuForm::TunnisteKeyPress(TObject* Sender, QChar& Key) {
  if (Key != QChar(13)) return;
  Key = QChar(0);
  TunnisteExit(Sender);
  btnOKClick(btnOK);
  // A refused input leaves mrNone, and the dialog stays open for another try.
  if (ModalResult() == mrOk) Close();
}

void TSyottoApuForm::UnohdaSyote() { FTunnisteEdit->SetDataText(QString()); }

// Turns the field's text into the identifier and sets the modal result. There are three routes: a
// room's card number, a personal identity code or digest, and free text that the user must
// confirm.
void TSyottoApuForm::btnOKClick(TObject*) {
  // Cleared first so that a card number from an earlier press cannot accompany an identifier made
  // another way.
  FSelkarKorttiNro = 0;
  const QString teksti = FTunnisteEdit->GetDataText();
  if (teksti.isEmpty()) {
    if (FTunnisteEdit->CanFocus()) FTunnisteEdit->SetFocus();
    SetModalResult(mrNone);
    return;
  }
  // An unchanged identifier passes without the confirmation question. The comparison is exact, so
  // a change of case alone counts as a new identifier.
  if (IdMuu->Checked() && teksti == FTunniste) {
    SetModalResult(mrOk);
    return;
  }
  bool hyvaksytty = false;
  if (IdSotu->Checked() && FResurssiTyyppi == 2) {
    // Text that is not a number becomes -1, so one test refuses it together with zero and negative
    // numbers.
    const int kortti = StrToIntDef(teksti, -1);
    if (kortti <= 0) {
      FTunniste.clear();
      SaVirhe(LocText(3094, QStringLiteral("Syötetty tieto ei ole numeroarvo.")));
    } else {
      FSelkarKorttiNro = kortti;
      // The identifier is made from both the card number and the resource's Lyhenne, or an empty
      // text when no resource is set.
      FTunniste = TVakriTunnisteGenerator::GenerateTunnisteHne(kortti, FResurssi ? FResurssi->Lyhenne() : QString());
      hyvaksytty = true;
    }
  } else if (IdSotu->Checked()) {
    // Only the digest is kept: the typed code goes nowhere else.
    // A digest in capitals is the same digest, as leaving the field sees it.
    FTunniste = IsHex32(teksti.toLower()) ? teksti.toLower() : HetuHashId(CompleteHetu(teksti));
    // HetuHashId returns an empty text for a code it does not accept, so emptiness is the error
    // signal here.
    if (FTunniste.isEmpty()) {
      SaVirhe(LocText(3103, QStringLiteral("Syötetty tieto ei ole suomalainen henkilötunnus.")));
    } else {
      hyvaksytty = true;
      UnohdaSyote();
    }
  } else {
    QString kysymys;
    if (FResurssiTyyppi == 1)
      kysymys = LocText(3100, QStringLiteral("Olet tallentamassa henkilölle vaihtoehtoista tunnistetta.")) +
                QStringLiteral("\r\n") +
                LocText(3099, QStringLiteral("Suositeltavinta on käyttää henkilötunnusta tunnisteen muodostamisessa, "
                                             "#13#10koska tällöin tunnistus on varminta.")) +
                QStringLiteral("\r\n\r\n") +
                LocText(3098, QStringLiteral("Jos kuitenkin syötät vaihtoehtoisen tunnisteen, varmista, että tunniste "
                                             "on yksilöllinen."));
    else
      kysymys = LocText(3097, QStringLiteral("Olet tallentamassa resurssille vaihtoehtoista tunnistetta.")) +
                QStringLiteral("\r\n") +
                LocText(3096, QStringLiteral("Vaihda tunnistetta vain jos haluat että resurssi #13#10tunnistetaan "
                                             "oppilaitosrajojen yli."));
    // Free text has no format check; the user's Yes alone accepts it, and the wording of the
    // question depends on whether the resource is a person.
    if (ShowMessageBox(kysymys, LocText(230, QStringLiteral("Haluatko varmasti tallentaa?")), SaKysymysLippu) ==
        SaKylla) {
      FTunniste = teksti;
      hyvaksytty = true;
    } else {
      FTunniste.clear();
    }
  }
  if (!hyvaksytty) FSelkarKorttiNro = 0;
  SetModalResult(hyvaksytty ? mrOk : mrNone);
}

// Empties the field before closing, so the typed text does not stay in the control after a cancel.
void TSyottoApuForm::btnPeruutaClick(TObject*) {
  UnohdaSyote();
  SetModalResult(mrCancel);
}
