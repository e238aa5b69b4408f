/*
 * Runs a sequence of steps in one window whose controls are reused from step to step. SetStep
 * fills and places the controls for a step; BtnNextClick lets CheckStep verify the input and then
 * chooses the next step. The server's answer in the first step decides the path. Turning on goes
 * through password, QR code, one-time code, backup code and the closing text; turning off leaves
 * out the QR and backup steps. The secrets arrive with the password check and are sent back once
 * the one-time code has been accepted.
 */
#include "mainscreen/MFAForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/QRCodeEncoder.h"
#include "session/CliTalk.h"

namespace {
// Under the code the edit box leaves room for its label 10 pixels below it.
constexpr int KQrEditboxGap = 10 + 15 + 2;
}  // namespace

TMFAWizardForm::TMFAWizardForm(TComponent* AOwner, TClientTalkBase* Session) : TForm(AOwner), FSession(Session) {
  SetName(QStringLiteral("MFAWizardForm"));
  SetBorderStyle(bsSizeable);
  SetClientSize(ScaleByDpi(316), ScaleByDpi(439));
  Constraints().SetMinWidth(ScaleByDpi(316));
  Constraints().SetMinHeight(ScaleByDpi(439));

  QRCodePaintBox = new TPaintBox(this);
  QRCodePaintBox->SetName(QStringLiteral("QRCodePaintBox"));
  QRCodePaintBox->SetVisible(false);
  QRCodePaintBox->SetParent(this);
  QRCodePaintBox->OnPaint = [this](TObject* s) { QRCodePaintBoxPaint(s); };

  BtnNext = new TButton(this);
  BtnNext->SetName(QStringLiteral("BtnNext"));
  BtnNext->SetCaption(QStringLiteral("Jatka"));
  BtnNext->SetBounds(ScaleByDpi(8), ScaleByDpi(406), ScaleByDpi(75), ScaleByDpi(25));
  BtnNext->SetAnchors(TAnchors{akLeft, akBottom});
  BtnNext->SetParent(this);
  BtnNext->OnClick = [this](TObject* s) { BtnNextClick(s); };

  EditboxLabel = new TLabel(this);
  EditboxLabel->SetName(QStringLiteral("EditboxLabel"));
  EditboxLabel->SetCaption(QStringLiteral("Anna salasana"));
  EditboxLabel->SetVisible(false);
  EditboxLabel->SetParent(this);

  Editbox = new TEdit(this);
  Editbox->SetName(QStringLiteral("Editbox"));
  Editbox->SetBounds(0, 0, ScaleByDpi(200), ScaleByDpi(21));
  Editbox->SetVisible(false);
  Editbox->SetParent(this);
  Editbox->OnKeyPress = [this](TObject* s, QChar& k) { EditboxKeyPress(s, k); };

  BtnExit = new TButton(this);
  BtnExit->SetName(QStringLiteral("BtnExit"));
  BtnExit->SetCaption(QStringLiteral("Peruuta"));
  BtnExit->SetBounds(ScaleByDpi(233), ScaleByDpi(406), ScaleByDpi(75), ScaleByDpi(25));
  BtnExit->SetAnchors(TAnchors{akRight, akBottom});
  BtnExit->SetParent(this);
  BtnExit->OnClick = [this](TObject* s) { BtnExitClick(s); };
  BtnExit->SetCancel(true);

  OnShow = [this](TObject* s) { FormShow(s); };
  OnResize = [this](TObject* s) { FormResize(s); };
  // Called last, because it runs FormResize and needs the form's size and controls in place.
  FormCreate(this);
}

TMFAWizardForm::~TMFAWizardForm() { FormDestroy(this); }

void TMFAWizardForm::FormCreate(TObject*) {
  // The null owner leaves FInfo as the one owner of the bubble; the form is only its parent.
  // FormDestroy frees it while the form still exists.
  FInfo = std::make_unique<TSpeechBubbleControl>(nullptr);
  FInfo->SetParent(this);
  FInfo->SetIcon(IDI_INFORMATION);
  FInfo->SetAutoHeight(true);
  FQRCodeBitmap = std::make_unique<TBitmap>();
  FormResize(this);
}

void TMFAWizardForm::FormDestroy(TObject*) {
  FInfo.reset();
  FQRCodeBitmap.reset();
}

void TMFAWizardForm::FormResize(TObject*) {
  // A resize may come while the bubble does not exist, before FormCreate or after FormDestroy.
  if (!FInfo) return;
  // Only the width follows the form; the height is passed back unchanged because the bubble sets
  // it from its text.
  FInfo->SetBounds(ScaleByDpi(10), ScaleByDpi(10), ClientWidth() - ScaleByDpi(20), FInfo->Height());
  // The code box follows the form's size; the edit box stays below it.
  if (FStep == mfaShowQR && QRCodePaintBox->Visible()) PlaceEditbox(QRCodePaintBox, KQrEditboxGap);
}

void TMFAWizardForm::FormShow(TObject*) {
  SetCaption(LocText(12319, QStringLiteral("Monivaiheinen tunnistautuminen")));
  // Set again at each show, since the last step changes this caption to "Sulje".
  BtnNext->SetCaption(LocText(7188, QStringLiteral("Jatka")));
  SetStep(mfaInit);
}

void TMFAWizardForm::PlaceBelow(TControl* Control, TControl* Above, int Gap) {
  // Centres the control and keeps its size. Gap is in unscaled pixels and is scaled here, so
  // callers must not scale it. At normal scale a 200 wide box in a 316 wide form gets left edge
  // 58.
  Control->SetBounds((ClientWidth() - Control->Width()) / 2, Above->Top() + Above->Height() + ScaleByDpi(Gap),
                     Control->Width(), Control->Height());
}

// The edit box Gap pixels below the control given, its label right above
// it, as a labelled edit carries its label.
void TMFAWizardForm::PlaceEditbox(TControl* Above, int Gap) {
  PlaceBelow(Editbox, Above, Gap);
  // The label takes 15 pixels and ends 2 above the edit box. A gap of 20 thus leaves 3 pixels
  // between the upper control and the label, and KQrEditboxGap, 27, leaves 10.
  EditboxLabel->SetBounds(Editbox->Left(), Editbox->Top() - ScaleByDpi(2) - ScaleByDpi(15), Editbox->Width(),
                          ScaleByDpi(15));
  EditboxLabel->SetVisible(true);
  Editbox->SetVisible(true);
}

// The info lines are added before anything is placed, because the bubble's height follows its text
// and the edit box is positioned from that height.
void TMFAWizardForm::SetStep(TMFAStep Value) {
  FStep = Value;
  FInfo->Lines()->Clear();
  switch (Value) {
    case mfaInit: {
      TMFARequestIsEnabled req;
      FSession->Request(&req);
      // Holds the state from before the wizard's change and is not updated after the switch. In
      // mfaFinal false therefore means that sign-in codes have just been turned on, and true that
      // they have been turned off.
      FMFAEnabled = req.Enabled();
      if (FMFAEnabled) {
        FInfo->AddLine(LocText(12360, QStringLiteral("Haluatko varmasti poistaa monivaiheisen tunnistautumisen tililtäsi?")));
        FInfo->AddLine(LocText(12361, QStringLiteral("Tämä heikentää tilisi turvallisuutta huomattavasti.")));
      } else {
        FInfo->AddLine(LocText(12323, QStringLiteral("Monivaiheinen tunnistautuminen parantaa tilisi turvallisuutta.")));
        FInfo->AddLine(LocText(
            12324, QStringLiteral("Kun monivaiheinen tunnistautuminen on käytössä, tarvitset kirjautuessasi "
                                  "käyttäjätunnuksen ja salasanan lisäksi erillisen Authenticator-sovelluksen "
                                  "muodostaman 6-numeroisen koodin.")));
      }
      SetActiveControl(BtnNext);
      break;
    }
    case mfaAskPassword:
      FInfo->AddLine(LocText(12321, QStringLiteral("Anna nykyinen salasanasi henkilöllisyytesi varmistamiseksi.")));
      Editbox->SetPasswordChar(QLatin1Char('*'));
      EditboxLabel->SetCaption(LocText(1130, QStringLiteral("Nykyinen salasana")));
      PlaceEditbox(FInfo.get(), 20);
      SetActiveControl(Editbox);
      break;
    case mfaShowQR:
      FInfo->AddLine(LocText(12328, QStringLiteral("Avaa Authenticator-sovellus ja skannaa alla oleva QR-koodi "
                                                   "sovellukseen (esim. Google Authenticatorissa \"Lue viivakoodi\" "
                                                   "-toiminnolla).")));
      FInfo->AddLine(LocText(12329, QStringLiteral("Voit myös syöttää koodin käsin Authenticator-sovellukseen.")));
      BuildQRCode();
      {
        // The box fills the space between the text and the buttons. At the design size BtnNext is
        // at 406, so the box ends at 346; the edit box then runs from 373 to 394, clear of the
        // buttons. The max keeps the height at least 1 when the text leaves no room.
        const int top = FInfo->Top() + FInfo->Height() + ScaleByDpi(10);
        const int bottom = BtnNext->Top() - ScaleByDpi(60);
        QRCodePaintBox->SetBounds(ScaleByDpi(10), top, ClientWidth() - ScaleByDpi(20), std::max(bottom - top, 1));
      }
      QRCodePaintBox->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
      QRCodePaintBox->SetVisible(true);
      // The null character ends the password masking, so the user can read the secret and type it
      // into the app.
      Editbox->SetPasswordChar(QChar());
      // Shown for copying only: CheckStep does not read the box in this step, so editing it
      // changes nothing.
      Editbox->SetText(FSharedSecret);
      EditboxLabel->SetCaption(LocText(130, QStringLiteral("Koodi")));
      PlaceEditbox(QRCodePaintBox, KQrEditboxGap);
      SetActiveControl(BtnNext);
      break;
    case mfaAskCode:
      FInfo->AddLine(FMFAEnabled
                         ? LocText(12362, QStringLiteral("Syötä kertakäyttöinen vahvistuskoodi vielä viimeisen kerran."))
                         : LocText(12322, QStringLiteral("Syötä vielä Authenticator-sovelluksen luoma koodi, jotta "
                                                         "monivaiheisen tunnistautumisen toimivuus voidaan varmistaa.")));
      QRCodePaintBox->SetVisible(false);
      // Removes the shared secret left by the QR step, so that it is not taken for the one-time
      // code.
      Editbox->SetText(QString());
      EditboxLabel->SetCaption(LocText(12333, QStringLiteral("Kertakäyttöinen vahvistuskoodi")));
      PlaceEditbox(FInfo.get(), 20);
      SetActiveControl(Editbox);
      break;
    case mfaShowBackup:
      FInfo->AddLine(LocText(12421, QStringLiteral("Alla on kertakäyttöinen varakoodisi, pidä se hyvässä tallessa!")));
      FInfo->AddLine(LocText(
          12422, QStringLiteral("Jos esimerkiksi hukkaat puhelimesi tai se rikkoutuu, voit tämän koodin avulla ohittaa "
                                "monivaiheisen tunnistautumisen. Samalla monivaiheinen tunnistautuminen poistetaan "
                                "käytöstä automaattisesti.")));
      Editbox->SetText(FBackupCode);
      EditboxLabel->SetCaption(LocText(130, QStringLiteral("Koodi")));
      PlaceEditbox(FInfo.get(), 20);
      // The server has already accepted the change by now, so there is nothing left to cancel.
      BtnExit->SetVisible(false);
      break;
    case mfaFinal:
      FInfo->AddLine(FMFAEnabled
                         ? LocText(12363, QStringLiteral("Monivaiheinen tunnistautuminen on nyt poistettu tililtäsi."))
                         : LocText(12326, QStringLiteral("Monivaiheinen tunnistus on nyt otettu käyttöön tililläsi.")));
      Editbox->SetVisible(false);
      EditboxLabel->SetVisible(false);
      BtnExit->SetVisible(false);
      BtnNext->SetCaption(LocText(4, QStringLiteral("Sulje")));
      SetActiveControl(BtnNext);
      break;
  }
}

// Returns true when the wizard may move on. Only the password and one-time code steps check
// anything; the others pass. A refusal shows its own message and leaves FStep alone, while
// exceptions from a request go on to BtnNextClick.
bool TMFAWizardForm::CheckStep() {
  if (FStep == mfaAskPassword) {
    // An empty password is refused here, without a request to the server.
    if (Editbox->Text().isEmpty()) {
      ShowMessage(LocText(12443, QStringLiteral("Virheellinen salasana, yritä uudelleen.")));
      return false;
    }
    // The second argument is true only when turning on, the case in which the reply's secrets are
    // read below.
    TMFARequestCheckPassword req(Editbox->Text(), !FMFAEnabled);
    FSession->Request(&req);
    if (!req.Success()) {
      ShowMessage(LocText(12335, QStringLiteral("Antamasi salasana on virheellinen.")));
      return false;
    }
    if (!FMFAEnabled) {
      FSharedSecret = req.SharedSecret();
      FQRCode = req.QRCode();
      FBackupCode = req.BackupCode();
    }
    return true;
  }
  if (FStep == mfaAskCode) {
    const QString code = Editbox->Text();
    {
      // When turning on, the code is checked against the secret just issued, since the request
      // that submits that secret follows only later. When turning off, an empty secret is passed.
      TMFARequestCheck req(code, FMFAEnabled ? QString() : FSharedSecret);
      FSession->Request(&req);
      if (req.State() != mfaValid) {
        ShowMessage(LocText(12334, QStringLiteral("Antamasi kertakäyttöinen vahvistuskoodi on virheellinen.")));
        return false;
      }
    }
    // Sent only after a valid code, so sign-in codes are not required before the user's app has
    // produced a working one. The backup code goes along, so the one shown in the next step is the
    // one the server was given. If this fails, the next click checks the code again before
    // retrying.
    TMFARequestToggleOnOff req(!FMFAEnabled, FSharedSecret, FBackupCode);
    FSession->Request(&req);
    if (!req.Success()) {
      ShowMessage(FMFAEnabled ? LocText(9818, QStringLiteral("Tuntematon virhe"))
                              : LocText(3967, QStringLiteral("Tallennus epäonnistui")));
      return false;
    }
  }
  return true;
}

void TMFAWizardForm::BtnNextClick(TObject*) {
  bool ok = false;
  try {
    ok = CheckStep();
  } catch (const Exception& e) {
    // The session reports its own failures; the step stays for a retry.
    ShowMessage(e.Message());
    return;
  }
  if (!ok) return;
  // CheckStep does not change FStep, so this still switches on the step that was just checked.
  switch (FStep) {
    case mfaInit:
      SetStep(mfaAskPassword);
      break;
    case mfaAskPassword:
      // The password is not needed any more.
      Editbox->SetText(QString());
      SetStep(FMFAEnabled ? mfaAskCode : mfaShowQR);
      break;
    case mfaShowQR:
      SetStep(mfaAskCode);
      break;
    case mfaAskCode:
      // Only turning on has a backup code to show.
      SetStep(FMFAEnabled ? mfaFinal : mfaShowBackup);
      break;
    case mfaShowBackup:
      SetStep(mfaFinal);
      break;
    case mfaFinal:
      Close();
      break;
  }
}

void TMFAWizardForm::BtnExitClick(TObject*) { Close(); }

void TMFAWizardForm::EditboxKeyPress(TObject*, QChar& Key) {
  // Enter acts as BtnNext, and its key is cleared so the edit box does not handle it too.
  // Otherwise only the one-time code step filters: "a" is dropped and "5" kept, while control
  // characters below 32, such as backspace, pass.
  if (Key == QChar(13)) {
    Key = QChar();
    BtnNext->Click();
    return;
  }
  // The one-time code is digits only.
  if (FStep == mfaAskCode && Key >= QChar(32) && !Key.isDigit()) Key = QChar();
}

void TMFAWizardForm::BuildQRCode() {
  QRCodeToBitmap(QRCodeEncode(FQRCode, qrISO88591, 4), *FQRCodeBitmap);
  // The paint box draws from the bitmap only when painted, so a new code needs a repaint request.
  QRCodePaintBox->Invalidate();
}

void TMFAWizardForm::QRCodePaintBoxPaint(TObject*) {
  TCanvas* c = QRCodePaintBox->Canvas();
  c->Brush()->SetColor(clWhite);
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(TRect(0, 0, QRCodePaintBox->Width(), QRCodePaintBox->Height()));
  // Until BuildQRCode has run the bitmap may be empty; leaving here avoids dividing by zero below.
  if (FQRCodeBitmap->Width() == 0 || FQRCodeBitmap->Height() == 0) return;
  // A QR code is square, so scaling by the box's shorter side makes it fit without distortion. A
  // 40 by 40 bitmap in a 296 by 200 box gets scale 5 and is drawn 200 by 200 from the top left
  // corner.
  const double scale = QRCodePaintBox->Width() < QRCodePaintBox->Height()
                           ? static_cast<double>(QRCodePaintBox->Width()) / FQRCodeBitmap->Width()
                           : static_cast<double>(QRCodePaintBox->Height()) / FQRCodeBitmap->Height();
  c->StretchDraw(TRect(0, 0, static_cast<int>(FQRCodeBitmap->Width() * scale),
                       static_cast<int>(FQRCodeBitmap->Height() * scale)),
                 FQRCodeBitmap.get());
}
