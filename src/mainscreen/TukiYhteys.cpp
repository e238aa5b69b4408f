/*
 * Opens and closes a support connection on the registry server. NaytaTukiyhteys shows the
 * agreement as a modal dialog, or goes straight to the connection window in admin mode; accepting
 * the agreement opens that window. There one button opens or closes the connection, depending on
 * whether FYhteysId is empty. The window puts itself into the TukiYhteysIkkuna slot when it is
 * constructed, and the slot is how the other functions find it. A connection can end by the
 * button, by closing the window, or by the server through TukiyhteysSuljettu, which asks and sends
 * nothing.
 */
#include "mainscreen/TukiYhteys.h"

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/Crypto.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"

namespace {

// A reference to the slot of the one connection window. The window's constructor fills it, and its
// destructor or Disconnect empties it, so code that creates the window has no need to store it.
TTukiYhteysForm*& TukiYhteysIkkuna() {
  static TTukiYhteysForm* ikkuna = nullptr;
  return ikkuna;
}

// Six digits, zeros on the left, from the cryptographic source.
QString TukiYhteysSatunnainen() {
  // The precision pads the number to six places: 42 becomes "000042".
  return Format(QStringLiteral("%.6d"), {static_cast<int64_t>(CryptoRandomBelow(999999))});
}

}  // namespace

// ---------------------------------------------------------------------------

TTukiYhteysDPAForm::TTukiYhteysDPAForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("TukiYhteysDPAForm"));
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);
  SetClientSize(460, 330);

  memoDPA = new TMemo(this);
  memoDPA->SetName(QStringLiteral("memoDPA"));
  memoDPA->SetBounds(8, 8, 444, 250);
  memoDPA->SetReadOnly(true);
  memoDPA->SetWordWrap(true);
  memoDPA->SetScrollBars(ssVertical);
  memoDPA->SetParent(this);

  chbOlenLukenut = new TCheckBox(this);
  chbOlenLukenut->SetName(QStringLiteral("chbOlenLukenut"));
  chbOlenLukenut->SetBounds(8, 266, 444, 17);
  chbOlenLukenut->SetParent(this);
  chbOlenLukenut->OnClick = [this](TObject* s) { chbOlenLukenutClick(s); };

  btnHylkaan = new TButton(this);
  btnHylkaan->SetName(QStringLiteral("btnHylkaan"));
  btnHylkaan->SetBounds(8, 295, 150, 27);
  btnHylkaan->SetParent(this);
  btnHylkaan->OnClick = [this](TObject* s) { btnHylkaanClick(s); };

  btnHyvaksyn = new TButton(this);
  btnHyvaksyn->SetName(QStringLiteral("btnHyvaksyn"));
  btnHyvaksyn->SetBounds(302, 295, 150, 27);
  btnHyvaksyn->SetParent(this);
  btnHyvaksyn->OnClick = [this](TObject* s) { btnHyvaksynClick(s); };

  OnShow = [this](TObject* s) { FormShow(s); };
}

TTukiYhteysDPAForm::~TTukiYhteysDPAForm() = default;

void TTukiYhteysDPAForm::FormShow(TObject*) {
  SetCaption(LocText(12293, QStringLiteral("Tukiyhteyden tietojenkäsittelysopimus")));
  btnHylkaan->SetCaption(LocText(12294, QStringLiteral("En hyväksy ehtoja")));
  btnHyvaksyn->SetCaption(LocText(12295, QStringLiteral("Hyväksyn ehdot")));
  chbOlenLukenut->SetCaption(LocText(12305, QStringLiteral("Olen lukenut ehdot")));
  memoDPA->SetText(
      LocText(12296, QStringLiteral("Tukiyhteyttä käyttämällä Sinä ymmärrät, että annat Orvexin tukihenkilölle "
                                    "mahdollisuuden lukea ja tallentaa tietoja Selkariinne. Ymmärrät, että "
                                    "tukihenkilön tekemistä luku- tai tallennustapahtumista ei jää mitään "
                                    "lokimerkintöjä tai kirjauksia.")) +
      QLatin1Char(' ') +
      LocText(12297, QStringLiteral("Annat tukihenkilölle mahdollisuuden lukea ja tallentaa tietoja Sinun "
                                    "tunnuksillasi. Tukihenkilön suorittamat toimet/tietojen luvut lokitetaan "
                                    "vain Sinun tunnuksellesi.")) +
      QLatin1Char(' ') +
      LocText(12298, QStringLiteral("Jälkeen päin on mahdotonta selvittää mitä tietoja tukihenkilö tukiyhteyden "
                                    "aikana on selannut, kenen henkilön mahdollisesti arkaluonteisiakin tietoja on "
                                    "luettu ja muutettu.")) +
      QLatin1Char(' ') +
      LocText(12299, QStringLiteral("Hyväksymällä tukiyhteyden käytön otat kaiken vastuun tukiyhteyden aikana "
                                    "tapahtuvista luku ja tallennustapahtumista.")));
  // Every showing starts unaccepted. The button is disabled here directly and does not rely on the
  // box's click handler, which need not run when the box was clear already.
  chbOlenLukenut->SetChecked(false);
  btnHyvaksyn->SetEnabled(false);
}

// The button follows the box both ways: clearing it again disables the acceptance.
void TTukiYhteysDPAForm::chbOlenLukenutClick(TObject*) { btnHyvaksyn->SetEnabled(chbOlenLukenut->Checked()); }

void TTukiYhteysDPAForm::btnHyvaksynClick(TObject*) {
  TTukiYhteysForm* f = TukiYhteysIkkuna();
  // Owned by Application and not by this dialog, which is a local object in NaytaTukiyhteys and is
  // gone as soon as that returns.
  if (!f) f = new TTukiYhteysForm(Application);
  // Centred and shown while the agreement is still open, since the agreement is the form it is
  // centred on.
  CenterForm(f, this);
  f->Show();
  f->BringToFront();
  SetModalResult(mrOk);
  // A modal dialog ends through its modal result. Shown any other way, it has to be closed here.
  if (!Modal()) Close();
}

// Declining only ends the dialog: no connection window is made and the server hears nothing.
void TTukiYhteysDPAForm::btnHylkaanClick(TObject*) {
  SetModalResult(mrCancel);
  if (!Modal()) Close();
}

// ---------------------------------------------------------------------------

TTukiYhteysForm::TTukiYhteysForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("TukiYhteysForm"));
  SetBorderStyle(bsDialog);
  SetClientSize(420, 270);

  OhjeMemo = new TMemo(this);
  OhjeMemo->SetName(QStringLiteral("OhjeMemo"));
  OhjeMemo->SetBounds(8, 8, 404, 100);
  OhjeMemo->SetReadOnly(true);
  OhjeMemo->SetWordWrap(true);
  OhjeMemo->SetParent(this);

  TunnisteLabel = new TLabel(this);
  TunnisteLabel->SetName(QStringLiteral("TunnisteLabel"));
  TunnisteLabel->SetBounds(8, 120, 150, 15);
  TunnisteLabel->SetParent(this);

  TukiTunniste = new TEdit(this);
  TukiTunniste->SetName(QStringLiteral("TukiTunniste"));
  TukiTunniste->SetBounds(8, 137, 195, 21);
  TukiTunniste->SetParent(this);

  SalasanaLabel = new TLabel(this);
  SalasanaLabel->SetName(QStringLiteral("SalasanaLabel"));
  SalasanaLabel->SetBounds(217, 120, 150, 15);
  SalasanaLabel->SetParent(this);

  TukiSalasana = new TEdit(this);
  TukiSalasana->SetName(QStringLiteral("TukiSalasana"));
  TukiSalasana->SetBounds(217, 137, 195, 21);
  TukiSalasana->SetParent(this);

  DirectOhjeMemo = new TMemo(this);
  DirectOhjeMemo->SetName(QStringLiteral("DirectOhjeMemo"));
  DirectOhjeMemo->SetBounds(8, 168, 404, 55);
  DirectOhjeMemo->SetReadOnly(true);
  DirectOhjeMemo->SetParent(this);

  Connect = new TButton(this);
  Connect->SetName(QStringLiteral("Connect"));
  Connect->SetBounds(262, 234, 150, 27);
  Connect->SetParent(this);
  Connect->OnClick = [this](TObject* s) { ConnectClick(s); };

  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  // Registered here, so that the places that create the window all find the same one afterwards.
  TukiYhteysIkkuna() = this;
}

TTukiYhteysForm::~TTukiYhteysForm() {
  // Only the window that holds the slot empties it. After Disconnect a new window may have taken
  // the slot before this one is destroyed, and it must stay there.
  if (TukiYhteysIkkuna() == this) TukiYhteysIkkuna() = nullptr;
}

void TTukiYhteysForm::FormShow(TObject*) {
  SetCaption(LocText(4087, QStringLiteral("Tukiyhteys Orvexin puhelinneuvontaan")));
  // The window can be shown again with a connection open, so the caption is chosen from FYhteysId
  // and matches what ConnectClick would do.
  Connect->SetCaption(FYhteysId.isEmpty() ? LocText(5731, QStringLiteral("Avaa tukiyhteys"))
                                          : LocText(6380, QStringLiteral("Katkaise yhteys")));
  TunnisteLabel->SetCaption(LocText(4086, QStringLiteral("Yhteyden tunniste")));
  SalasanaLabel->SetCaption(LocText(4085, QStringLiteral("Yhteyden salasana")));
  OhjeMemo->SetText(
      LocText(4084, QStringLiteral("Tämän toiminnon avulla voit tarjota Orvexin tukihenkilölle yhteyden Selkarin "
                                   "tietokantaan.")) +
      QLatin1Char(' ') +
      LocText(4083, QStringLiteral("Avaa yhteys vasta kun olet puhelimitse sopinut asiasta Orvexin tuen kanssa.")) +
      QLatin1Char(' ') +
      LocText(4082, QStringLiteral("Kirjoita alla oleviin kenttiin itse keksimäsi yksinkertainen tunnistussana "
                                   "sekä salasana ja kerro nämä tukihenkilölle puhelimessa.")) +
      QLatin1Char(' ') +
      LocText(4081, QStringLiteral("Kaikki liikenne tapahtuu voimakkaasti salattuna, joten yhteys on turvallinen "
                                   "jopa internetin yli.")));
  TVuDerovuTalk* talk = SelkarTalk();
  // The address to tell the support person: the original host if the session has one, otherwise
  // the host in use. Without a session the line is empty.
  QString osoite = talk ? talk->OriginalHost() : QString();
  if (osoite.isEmpty() && talk) osoite = talk->Host();
  DirectOhjeMemo->Lines()->Clear();
  DirectOhjeMemo->Lines()->Add(LocText(30658, QStringLiteral("Ilmoita tukihenkilölle myös Selkarin osoite:")));
  DirectOhjeMemo->Lines()->Add(osoite);
}

void TTukiYhteysForm::ConnectClick(TObject*) {
  if (!FYhteysId.isEmpty())
    KatkaiseTukiyhteys();
  else
    AvaaTukiyhteys();
}

// Works in two requests: the first asks whether the server has the feature at all, the second
// opens the connection with the identifier and password. FYhteysId is set only from the second,
// and it is what the rest of the window goes by.
void TTukiYhteysForm::AvaaTukiyhteys() {
  const QString epaonnistui = LocText(29301, QStringLiteral("Tukiyhteyden avaus epäonnistui"));
  TVuDerovuTalk* talk = SelkarTalk();
  // No session, a failed request and a plain "no" all end in the same message. Since tuettu can
  // become true only through talk, talk is not null below the check.
  bool tuettu = false;
  if (talk) {
    try {
      TTukiyhteysSupportedRequest req;
      talk->Request(&req);
      tuettu = req.Supported();
    } catch (const Exception&) {
      tuettu = false;
    }
  }
  if (!tuettu) {
    Application->MessageBox(LocText(30659, QStringLiteral("Selkarin palvelin ei tue tukiyhteyttä")), epaonnistui,
                            MB_OK);
    return;
  }
  // An empty field gets a random number of its own. It is written into the field and not just
  // sent, because the user must be able to read it out on the telephone.
  if (TukiTunniste->Text().isEmpty()) TukiTunniste->SetText(TukiYhteysSatunnainen());
  if (TukiSalasana->Text().isEmpty()) TukiSalasana->SetText(TukiYhteysSatunnainen());
  QString id;
  try {
    TTukiyhteysOpenRequest req(TukiTunniste->Text(), TukiSalasana->Text());
    talk->Request(&req);
    id = req.Identifier();
  } catch (const Exception&) {
    // A refused or failed request leaves no connection open.
    id.clear();
  }
  // An empty identifier means failure, also when the request itself went through. The button then
  // keeps its opening caption and the user may try again.
  FYhteysId = id;
  if (!FYhteysId.isEmpty())
    Connect->SetCaption(LocText(6380, QStringLiteral("Katkaise yhteys")));
  else
    Application->MessageBox(epaonnistui, LocText(4073, QStringLiteral("Ei yhteyttä")), MB_OK | MB_ICONSTOP);
}

// Returns false only when the user answers no. A failed close request still counts as closed on
// this side, so the window cannot be held open by a server that does not answer.
bool TTukiYhteysForm::KatkaiseTukiyhteys() {
  if (Application->MessageBox(LocText(4080, QStringLiteral("Haluatko katkaista tukiyhteyden?")),
                              LocText(4079, QStringLiteral("Katkaistaanko tukiyhteys?")),
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    try {
      TTukiyhteysCloseRequest req(FYhteysId);
      talk->Request(&req);
    } catch (const Exception&) {
      // The server ends an orphaned connection itself.
    }
  }
  FYhteysId.clear();
  Connect->SetCaption(LocText(5731, QStringLiteral("Avaa tukiyhteys")));
  return true;
}

void TTukiYhteysForm::FormClose(TObject*, TCloseAction& Action) {
  // With a connection open, closing the window asks first, and a no keeps both the window and the
  // connection.
  if (!FYhteysId.isEmpty() && !KatkaiseTukiyhteys()) {
    Action = caNone;
    return;
  }
  // Once the application is ending, the window is only hidden and its owner frees it. Otherwise it
  // is freed here, so the next use starts with empty fields.
  Action = Application->Terminated() ? caHide : caFree;
}

void TTukiYhteysForm::Disconnect() {
  if (FYhteysId.isEmpty()) return;
  // Cleared first, so that a close from here on finds no connection to ask about.
  FYhteysId.clear();
  // The slot is emptied before Release, so a NaytaTukiyhteys call that comes before this window is
  // gone builds a new window and does not reuse this one.
  if (TukiYhteysIkkuna() == this) TukiYhteysIkkuna() = nullptr;
  Release();
}

// ---------------------------------------------------------------------------

TTukiYhteysForm* TukiYhteysForm() { return TukiYhteysIkkuna(); }

void NaytaTukiyhteys(TCustomForm* Kutsuja) {
  if (SelkarSettings().AdminMode) {
    TTukiYhteysForm* f = TukiYhteysIkkuna();
    if (!f) f = new TTukiYhteysForm(Application);
    CenterForm(f, Kutsuja);
    f->Show();
    f->BringToFront();
    return;
  }
  // The dialog's result is not needed: accepting has already opened the connection window in
  // btnHyvaksynClick.
  TTukiYhteysDPAForm dpa(Application);
  if (Kutsuja) dpa.SetPopupParent(Kutsuja);
  dpa.ShowModal();
}

void TukiyhteysSuljettu() {
  // Without a window there is nothing to close. Disconnect in turn leaves a window alone that has
  // no connection open, so fields being filled in are not lost.
  if (TTukiYhteysForm* f = TukiYhteysIkkuna()) f->Disconnect();
}
