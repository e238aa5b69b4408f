/*
 * Builds the password dialog in code and handles one change attempt for each press of Ok. OkClick
 * checks the fields, sends the request through the registry session and turns the result code into
 * a message. FVaihdettu ties the parts together: only an accepted change sets it, ChangePasswd
 * returns it, and FormClose consults it before letting a forced dialog go. The constructor
 * connects only Ok and OnShow; FormShow connects the remaining handlers, so it has to run before
 * the keys and the cancel button work.
 */
#include "config/SalasanaVaihto.h"

#include "Utils/Enumerations.h"
#include "Utils/Locale.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/StrUtils.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"

namespace salasanavaihto {

// Overwrites a typed password before its memory is given back.
void Pyyhi(QString& Teksti) {
  // The fill has to come first, as clear alone would release the buffer with the text still in it.
  // A QString that shares its buffer detaches in fill, so another holder's text stays intact.
  Teksti.fill(QChar(0));
  Teksti.clear();
}

}  // namespace salasanavaihto

TSalasanaForm::TSalasanaForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("SalasanaForm"));
  SetBorderStyle(bsDialog);
  SetPosition(poMainFormCenter);
  SetClientSize(300, 132);
  SetCaption(QStringLiteral("Salasanan vaihtaminen"));

  auto label = [this](const QString& name, int top) {
    auto* l = new TLabel(this);
    l->SetName(name);
    // The label sits 3 pixels lower than the edit created with the same top, for example 11
    // against 8, to line up with the text inside the box.
    l->SetBounds(8, top + 3, 120, 15);
    l->SetParent(this);
    return l;
  };
  auto edit = [this](const QString& name, int top, int order) {
    auto* e = new TEdit(this);
    e->SetName(name);
    e->SetBounds(132, top, 160, 21);
    e->SetPasswordChar(QLatin1Char('*'));
    e->SetParent(this);
    e->SetTabOrder(order);
    return e;
  };
  auto button = [this](const QString& name, int left, int order) {
    auto* b = new TButton(this);
    b->SetName(name);
    b->SetBounds(left, 96, 89, 25);
    b->SetParent(this);
    b->SetTabOrder(order);
    return b;
  };
  VanhaLabel = label(QStringLiteral("VanhaLabel"), 8);
  UusiLabel = label(QStringLiteral("UusiLabel"), 36);
  ToistoLabel = label(QStringLiteral("ToistoLabel"), 64);
  Vanha = edit(QStringLiteral("Vanha"), 8, 0);
  Uusi = edit(QStringLiteral("Uusi"), 36, 1);
  Toisto = edit(QStringLiteral("Toisto"), 64, 2);
  Ok = button(QStringLiteral("Ok"), 107, 3);
  Hylkaa = button(QStringLiteral("Hylkaa"), 203, 4);
  Ok->OnClick = [this](TObject* s) { OkClick(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// Empties the fields also when the form is destroyed without passing through FormClose.
TSalasanaForm::~TSalasanaForm() { TyhjennaKentat(); }

// The answer comes from FVaihdettu, not from the modal result. The flag stays true for the life of
// the form once a change has succeeded.
bool TSalasanaForm::ChangePasswd(bool Pakollinen) {
  FPakollinen = Pakollinen;
  ShowModal();
  return FVaihdettu;
}

void TSalasanaForm::FormShow(TObject* /*Sender*/) {
  // The captions are set on showing, when the localized texts replace the Finnish caption of the
  // constructor. The second argument carries the Finnish wording.
  VanhaLabel->SetCaption(LocText(4072, QStringLiteral("Vanha salasana")));
  UusiLabel->SetCaption(LocText(4071, QStringLiteral("Uusi salasana")));
  ToistoLabel->SetCaption(LocText(4070, QStringLiteral("Toista salasana")));
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  SetCaption(LocText(5595, QStringLiteral("Salasanan vaihtaminen")));
  for (TEdit* e : {Vanha, Uusi, Toisto}) e->OnKeyPress = [this](TObject* s, QChar& k) { EditKeyPress(s, k); };
  Hylkaa->OnClick = [this](TObject* s) { HylkaaClick(s); };
  Hylkaa->SetCancel(true);
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

// Enter walks from the old password to the new one, then to the repetition, and there acts as Ok.
void TSalasanaForm::EditKeyPress(TObject* Sender, QChar& Key) {
  if (Key != QChar(13)) return;
  // Clearing the key by reference keeps the edit from handling the Enter as typed input.
  Key = QChar(0);
  if (Sender == Vanha)
    Uusi->SetFocus();
  else if (Sender == Uusi)
    Toisto->SetFocus();
  else if (Sender == Toisto)
    OkClick(Toisto);
}

void TSalasanaForm::Epaonnistui(const QString& Teksti) {
  Application->MessageBox(Teksti, LocText(4066, QStringLiteral("Salasanaa ei vaihdeta")), MB_OK | MB_ICONWARNING);
}

void TSalasanaForm::OkClick(TObject* /*Sender*/) {
  QString uusi = Trim(Uusi->Text());
  QString vanha = Trim(Vanha->Text());
  QString toisto = Toisto->Text();
  // Both tests are stored before the texts are wiped, because the message is chosen afterwards. An
  // empty new password takes precedence: with only the repetition filled in, the user is told it
  // is empty, not that the two differ.
  const bool tyhja = uusi.isEmpty();
  const bool erilaiset = uusi != toisto;
  salasanavaihto::Pyyhi(toisto);
  if (tyhja || erilaiset) {
    salasanavaihto::Pyyhi(uusi);
    salasanavaihto::Pyyhi(vanha);
    if (tyhja)
      Epaonnistui(LocText(4067, QStringLiteral("Uusi salasana on tyhjä.")));
    else
      Epaonnistui(LocText(4068, QStringLiteral("Salasana ja toistettu salasana ovat erilaiset.")));
    return;
  }
  // Stays pcUnknown unless the request supplies a result, and then ends in the default branch
  // below.
  TPasswordChangeResult tulos = pcUnknown;
  QString palvelimenTeksti;
  {
    // The inner block destroys the request before a message box opens, so it does not live on
    // while the user reads. The result and the server's text are therefore copied out first.
    TPreferencesChangePasswordRequest req(vanha, uusi);
    // Wiped as soon as the request is built, so the local texts are gone even if the exchange
    // below throws.
    salasanavaihto::Pyyhi(uusi);
    salasanavaihto::Pyyhi(vanha);
    TVuDerovuTalk* talk = SelkarTalk();
    if (talk == nullptr) throw EInvalidOperation(QStringLiteral("No registry session"));
    talk->Request(&req);
    tulos = req.ChangeResult();
    palvelimenTeksti = req.ResultText();
  }
  switch (tulos) {
    case pcOk:
      // Must be set before the form closes, or FormClose would ask its question in forced mode
      // despite the success.
      FVaihdettu = true;
      Application->MessageBox(LocText(4065, QStringLiteral("Vanha salasana on korvattu uudella.")),
                              LocText(4064, QStringLiteral("Salasana vaihdettu")), MB_OK | MB_ICONINFORMATION);
      TyhjennaKentat();
      SetModalResult(mrOk);
      break;
    // This and the remaining refusals leave the dialog open with its fields filled, so the user
    // can correct and try again.
    case pcOldDiffers:
      Epaonnistui(LocText(4069, QStringLiteral("Vanha salasana on kirjoitettu väärin.")));
      break;
    case pcEquals:
      Epaonnistui(LocText(4063, QStringLiteral("Uusi salasana on sama kuin vanha.")));
      break;
    case pcTooEasy:
      Epaonnistui(LocText(4060, QStringLiteral("Salasanan tulee olla vähintään 8 merkkiä pitkä. Sen tulee sisältää "
                                               "vähintään kolmea seuraavista: isoja kirjaimia, pieniä kirjaimia, "
                                               "numeroita tai erikoismerkkejä. Erikoismerkkejä ovat esim. pilkku, "
                                               "kaksoispiste ja kysymysmerkki.")));
      break;
    default:
      // A code without a message of its own shows the text the server sent.
      Epaonnistui(palvelimenTeksti);
      break;
  }
}

// Goes through Close, so cancelling meets the same FormClose question as closing the window.
void TSalasanaForm::HylkaaClick(TObject* /*Sender*/) { Close(); }

void TSalasanaForm::FormClose(TObject* /*Sender*/, TCloseAction& Action) {
  // Any answer other than Yes, including a dismissed box, keeps the dialog open with its contents.
  // After Yes the form closes and ChangePasswd returns false.
  if (FPakollinen && !FVaihdettu &&
      Application->MessageBox(LocText(4062, QStringLiteral("Käyttäjätunnuksellesi on määrätty pakollinen salasanan "
                                                           "vaihto. Haluatko sulkea ohjelman?")),
                              LocText(4061, QStringLiteral("Salasanan vaihto pakollinen")),
                              MB_YESNO | MB_ICONQUESTION) != IDYES) {
    Action = caNone;
    return;
  }
  TyhjennaKentat();
}

void TSalasanaForm::TyhjennaKentat() {
  for (TEdit* e : {Vanha, Uusi, Toisto})
    if (e != nullptr) e->SetText(QString());
}
