// The main screen's OpenID device-flow login: the school's sign-in choices,
// the login code, the token poller and the registry login with the tokens.
#include <QTimer>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "config/DependencyInjection.h"
#include "config/OpenIdClient.h"
#include "config/OpenIdModels.h"
#include "config/OpenIdSelkarUtils.h"
#include "config/SelkarHub.h"
#include "platform/Clipboard.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "session/SkCliTalk.h"

namespace {

// Used by OpenIdPortti when the port field holds no number.
constexpr int32_t OpenIdOletusPortti = 1222;

// The port field is free text. " 1300 " gives 1300, while an empty field or "abc" fails the
// conversion and gives 1222. The value is not range-checked here.
int32_t OpenIdPortti(const QString& Text) {
  bool ok = false;
  const int32_t v = Text.trimmed().toInt(&ok);
  return ok ? v : OpenIdOletusPortti;
}

// Reads one text member without throwing. A row that is no object, a missing key, a null or a
// number all give an empty string, so callers test for emptiness alone.
QString OpenIdJsonText(const nlohmann::ordered_json& Olio, const char* Avain) {
  if (!Olio.is_object()) return {};
  const auto it = Olio.find(Avain);
  return it != Olio.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// A client over the sign-in choices and the container's connection.
std::unique_ptr<TOpenIdClientSelkar> UusiOpenIdClient(const nlohmann::ordered_json& Asetukset) {
  // A connection registered in the container wins; the plain TOpenIdConnection is built when there
  // is none.
  auto yhteys = TDependencyInjection::ResolveAs<IOpenIdConnection>();
  if (!yhteys) yhteys = std::make_shared<TOpenIdConnection>();
  return std::make_unique<TOpenIdClientSelkar>(TOpenIdSettingsHelper::DeviceCodeSettingsJsonToOpenIdConfigs(Asetukset),
                                               yhteys);
}

}  // namespace

// Brings the controls into line with FOpenIdLoginState. It does not change the state itself:
// callers set the field first and then call this, so a new step needs both its own case here and a
// caller that sets it.
void TIsoPaaruutu::HandleOpenIdLoginFlow() {
  switch (FOpenIdLoginState) {
    case olsSelectSchoolAndServer:
      // Back at the start the school choice is emptied and the controls of the later steps are
      // hidden. FKouluLista may be null, and so may its first combo.
      if (FKouluLista && FKouluLista->Combo(0)) FKouluLista->ClearRow(FKouluLista->Combo(0));
      GetProviderChoicesBtn->SetEnabled(true);
      ProviderChoiceComboBox->SetVisible(false);
      ProviderChoiceComboBox->SetEnabled(false);
      for (TControl* c : std::initializer_list<TControl*>{ProviderChoiceCaption, LoginCodeCaption, LoginCodeEdit,
                                                          LoginCodeCopyBtn, OpenIdLoginBtn, OpenIdLoginInfoCaption})
        c->SetVisible(false);
      break;
    case olsSelectProviderChoice:
      // The sign-in choices were fetched for this server and school. OpenIdKirjaudu reads SrvIp
      // and SrvPort again when the tokens arrive, so the fields must stay as they were until then.
      SrvIp->SetEnabled(false);
      SrvPort->SetEnabled(false);
      if (FKouluLista) FKouluLista->SetEnabled(false);
      GetProviderChoicesBtn->SetEnabled(false);
      ProviderChoiceCaption->SetVisible(true);
      ProviderChoiceComboBox->SetVisible(true);
      ProviderChoiceComboBox->SetEnabled(true);
      break;
    case olsShowLoginCode: {
      for (TControl* c : std::initializer_list<TControl*>{LoginCodeCaption, LoginCodeEdit, LoginCodeCopyBtn,
                                                          OpenIdLoginBtn, OpenIdLoginInfoCaption})
        c->SetVisible(true);
      LoginCodeEdit->SetReadOnly(true);
      // The code on show was issued for the chosen provider, so the choice is locked while the
      // code is waiting to be used.
      ProviderChoiceComboBox->SetEnabled(false);
      // Three sentences are joined into one caption; the last one gives the expiry as a clock
      // time, for example 14:35, from FOpenIdLoginCodeExpiryTime. In the format string nn means
      // minutes.
      OpenIdLoginInfoCaption->SetCaption(
          LocText(29275, QStringLiteral("Kopioi kirjautumiskoodi ja klikkaa sen jälkeen Kirjaudu Selkariin "
                                        "-painiketta.")) +
          QStringLiteral(" ") +
          LocText(29276, QStringLiteral("Tämän jälkeen jatka kirjautumista selainikkunassa ja anna kirjautumiskoodi "
                                        "kun sitä kysytään.")) +
          QStringLiteral(" ") +
          Format(LocText(29277, QStringLiteral("Kirjautumiskoodi on voimassa klo %s asti.")),
                 {FormatDateTime(QStringLiteral("hh:nn"), FOpenIdLoginCodeExpiryTime)}));
      break;
    }
    case olsLoginInProgress:
      OpenIdLoginBtn->SetEnabled(false);
      break;
    case olsLoginFailed: {
      // A service break gets its own heading with the server's reason, and the break leaves the
      // switch before the general failure text is built.
      if (FOpenIdLoginResult.State == lsMaintenance) {
        Application->MessageBox(FOpenIdLoginResult.Reason, LocText(5695, QStringLiteral("Käyttökatko")), MB_OK);
        break;
      }
      // The server's reason goes first. If it is blank or only spaces, a general text about the
      // time running out or the login failing is shown instead.
      QString teksti = FOpenIdLoginResult.Reason.trimmed();
      if (teksti.isEmpty())
        teksti = LocText(29278, QStringLiteral("Sisäänkirjautumista ei saatu vahvistettua vaaditussa ajassa tai "
                                               "kirjautuminen epäonnistui.")) +
                 QStringLiteral(" ") +
                 LocText(29279, QStringLiteral("Käynnistä SelkarVakri client uudelleen ja yritä kirjautumista "
                                               "uudelleen."));
      Application->MessageBox(teksti, LocText(29280, QStringLiteral("Kirjautuminen Selkariin epäonnistui")), MB_OK);
      break;
    }
    case olsLoginSuccess:
    case olsLoginCancel:
      break;
  }
}

void TIsoPaaruutu::GetProviderChoicesBtnClick(TObject*) {
  // The school is stored twice because FMoniOppilId belongs to the screen's general selection,
  // whereas FOpenIdLoginSchoolId stays with this login. OpenIdKirjaudu uses the latter and copies
  // it back on success.
  FMoniOppilId = KouluListaValinta();
  FOpenIdLoginSchoolId = FMoniOppilId;
  FOpenIdSettings = HaeOpenIdAsetukset(FOpenIdLoginSchoolId);
  // Anything but a non-empty array is dropped, so past this point the settings can be walked and
  // indexed by row number.
  if (!FOpenIdSettings || !FOpenIdSettings->is_array() || FOpenIdSettings->empty()) {
    FOpenIdSettings.reset();
    // The message blames the school's settings, so it is held back when the connection itself
    // failed. A fetch that threw after a good connection does end up here.
    if (FLastSelkarConnectResult == csOk)
      ShowMessage(LocText(29281, QStringLiteral("Valitulta koululta tai oletuskoululta ei löytynyt device flow "
                                                "asetuksia.")));
    return;
  }
  // Languages 2 and 3 read the Swedish and English names, any other the Finnish one. A name
  // missing in the user's language falls back too: language 3 without name_en shows name_fi.
  const int32_t kieli = GlobalLocale() ? GlobalLocale()->LangId() : 1;
  ProviderChoiceComboBox->Items()->Clear();
  for (const auto& valinta : *FOpenIdSettings) {
    QString nimi;
    if (kieli == 2) nimi = OpenIdJsonText(valinta, "name_sv");
    if (kieli == 3) nimi = OpenIdJsonText(valinta, "name_en");
    if (nimi.isEmpty()) nimi = OpenIdJsonText(valinta, "name_fi");
    // A row is added even when the name is empty, since ProviderChoiceComboBoxSelect uses the row
    // number as the index into FOpenIdSettings.
    ProviderChoiceComboBox->Items()->Add(nimi);
  }
  // This step must come before the automatic choice below. That choice may move the flow on to
  // olsShowLoginCode, which setting the state afterwards would undo.
  FOpenIdLoginState = olsSelectProviderChoice;
  HandleOpenIdLoginFlow();
  if (ProviderChoiceComboBox->Items()->Count() == 1) {
    ProviderChoiceComboBox->SetItemIndex(0);
    ProviderChoiceComboBoxSelect(ProviderChoiceComboBox);
  }
}

// Fetches the sign-in choices over a temporary connection, FTmpClientTalk, before anyone has
// logged in. The connection is dropped whether or not the fetch worked. Null means that connecting
// failed, that the fetch threw or that the server gave nothing.
std::unique_ptr<nlohmann::ordered_json> TIsoPaaruutu::HaeOpenIdAsetukset(int32_t KouluId) {
  std::unique_ptr<nlohmann::ordered_json> tulos;
  TCursorScope hourglass;
  if (YhdistaSelkar(SrvIp->Text().trimmed(), OpenIdPortti(SrvPort->Text()), true)) {
    try {
      tulos = FTmpClientTalk->GetOpenIdSettings(KouluId);
    } catch (const Exception& e) {
      TLog::Warning(QStringLiteral("TIsoPaaruutu.HaeOpenIdAsetukset"), e);
    }
  }
  FTmpClientTalk.reset();
  return tulos;
}

// Looks up the endpoint and scope of the given choice and asks for a device code with them. The
// first matching row wins; without a match both are passed on empty.
std::unique_ptr<TOpenIdDeviceAuthorizationDataModel> TIsoPaaruutu::HaeDeviceCode(
    const QString& ClientId, const QString& MetadataDocument, const nlohmann::ordered_json& Asetukset) {
  QString endpoint, scope;
  for (const auto& valinta : Asetukset) {
    // Both values must agree, so two choices that share a client id are still told apart by their
    // metadata document.
    if (OpenIdJsonText(valinta, "client_id") != ClientId ||
        OpenIdJsonText(valinta, "metadata_document") != MetadataDocument)
      continue;
    endpoint = OpenIdJsonText(valinta, "device_authorization_endpoint");
    scope = OpenIdJsonText(valinta, "scope");
    break;
  }
  // ProviderChoiceComboBoxSelect puts a new client in place before calling, so this covers a call
  // made without one.
  if (!FOpenIdClient) FOpenIdClient = UusiOpenIdClient(Asetukset);
  return FOpenIdClient->GetOpenIdDeviceCode(endpoint, ClientId, scope);
}

// Takes the chosen provider from device code to waiting login: code, poller, login thread and then
// the code on screen. A failure on the way returns before the state changes, so the user can
// simply choose again.
void TIsoPaaruutu::ProviderChoiceComboBoxSelect(TObject*) {
  const int i = ProviderChoiceComboBox->ItemIndex();
  // The index is -1 when no row is selected, and indexing a constant JSON array past its end is
  // undefined, hence both bounds.
  if (!FOpenIdSettings || i < 0 || static_cast<size_t>(i) >= FOpenIdSettings->size()) return;
  const nlohmann::ordered_json& valinta = (*FOpenIdSettings)[static_cast<size_t>(i)];
  const QString clientId = OpenIdJsonText(valinta, "client_id");
  const QString metadata = OpenIdJsonText(valinta, "metadata_document");
  // Built anew for each choice, because HaeDeviceCode would otherwise go on using the client of an
  // earlier one.
  FOpenIdClient = UusiOpenIdClient(*FOpenIdSettings);
  std::unique_ptr<TOpenIdDeviceAuthorizationDataModel> data;
  {
    // The inner block ends the hourglass before a message box can open.
    TCursorScope hourglass;
    data = HaeDeviceCode(clientId, metadata, *FOpenIdSettings);
  }
  if (!data) {
    ShowMessage(LocText(29287, QStringLiteral("Kirjautumispalveluun ei saatu yhteyttä.")));
    TLog::Warning(QStringLiteral("TIsoPaaruutu.ProviderChoiceComboBoxSelect"),
                  QStringLiteral("Could not reach the IdP to fetch device code authorization"));
    FOpenIdClient.reset();
    return;
  }
  FOpenIdDeviceAuthDataModel = std::move(data);
  FOpenIdLogoutEndpoint = OpenIdJsonText(valinta, "logout_endpoint");
  // Dates are counted in days and ExpiresIn in seconds: 900 seconds is 900 / 86400, about 0.0104
  // days, or 15 minutes from now.
  FOpenIdLoginCodeExpiryTime = Now() + FOpenIdDeviceAuthDataModel->ExpiresIn / 86400.0;
  LoginCodeEdit->SetText(FOpenIdDeviceAuthDataModel->UserCode);
  if (!KaynnistaTokenPoller(*FOpenIdDeviceAuthDataModel, *FOpenIdSettings, clientId)) {
    // An answer the poller refuses can never end in a login: no code is
    // shown, and the choice can be made again, as when no answer came.
    LoginCodeEdit->SetText(QString());
    FOpenIdDeviceAuthDataModel.reset();
    FOpenIdLogoutEndpoint.clear();
    ShowMessage(LocText(29287, QStringLiteral("Kirjautumispalveluun ei saatu yhteyttä.")));
    FOpenIdClient.reset();
    return;
  }
  // Created after KaynnistaTokenPoller, which stops and discards both threads and clears the
  // flags; made earlier, this thread would be lost. The first function tries the login, the second
  // tells that there is nothing left to wait for.
  FOpenIdLoginThread = std::make_unique<TOpenIdSelkarLoginThread>([this]() { return OpenIdKirjaudu(); },
                                                                  [this]() { return FOpenIdPollTerminated.load(); });
  FOpenIdLoginThread->SleepMs = OpenIdSleepMs;
  FOpenIdLoginThread->OnTerminate = [this](TObject* s) { OpenIdLoginThreadTerminate(s); };
  FOpenIdLoginThread->Start();
  FOpenIdLoginState = olsShowLoginCode;
  HandleOpenIdLoginFlow();
}

// Starts a new round of polling. False means that the poller would not accept the server's answer,
// and then no thread is running.
bool TIsoPaaruutu::KaynnistaTokenPoller(const TOpenIdDeviceAuthorizationDataModel& Data,
                                        const nlohmann::ordered_json& Asetukset, const QString& ClientId) {
  // The old threads must be gone before the flags and the model are cleared. A late OpenIdPollDone
  // from the previous round could otherwise mark the new one as finished.
  LopetaOpenIdSaikeet();
  FOpenIdPollSuccess = false;
  FOpenIdPollTerminated = false;
  FOpenIdAuthInfoModel.reset();
  try {
    // The poller gets its own client and its own copy of the data, so resetting FOpenIdClient or
    // FOpenIdDeviceAuthDataModel on the screen does not touch what it works with.
    FOpenIdTokenPollerThread = std::make_unique<TOpenIdTokenPollerThread>(
        UusiOpenIdClient(Asetukset), std::make_unique<TOpenIdDeviceAuthorizationDataModel>(Data), ClientId);
  } catch (const Exception& e) {
    // An answer without a usable code: nothing to poll for.
    TLog::Warning(QStringLiteral("TIsoPaaruutu.KaynnistaTokenPoller"), e);
    FOpenIdPollTerminated = true;
    return false;
  }
  FOpenIdTokenPollerThread->SecondMs = OpenIdSecondMs;
  // Capped at 100 ms: an OpenIdSleepMs of 500 gives 100, one of 20 stays 20.
  FOpenIdTokenPollerThread->SleepMs = std::min(100, OpenIdSleepMs);
  // The callback and the times are set before Start, as the thread may need them from its first
  // moment.
  FOpenIdTokenPollerThread->OnDone = [this](TOpenIdPollerState State, std::unique_ptr<TOpenIdAuthInfoModel> Malli) {
    OpenIdPollDone(State, std::move(Malli));
  };
  FOpenIdTokenPollerThread->Start();
  return true;
}

// Records the outcome for the login thread. The model is stored before the flag is raised, since
// OpenIdKirjaudu tests the flag and then reads the model. Success without a model counts as an
// ended poll.
void TIsoPaaruutu::OpenIdPollDone(TOpenIdPollerState State, std::unique_ptr<TOpenIdAuthInfoModel> Malli) {
  if (State == oipsSuccess && Malli) {
    FOpenIdAuthInfoModel = std::move(Malli);
    FOpenIdPollSuccess = true;
  } else {
    FOpenIdPollTerminated = true;
  }
}

// Asks each thread to stop, waits for it and then frees it. A thread that was never started or has
// already finished is not waited for, and null members are skipped, so repeated calls do no harm.
void TIsoPaaruutu::LopetaOpenIdSaikeet() {
  if (FOpenIdTokenPollerThread) {
    FOpenIdTokenPollerThread->Terminate();
    if (FOpenIdTokenPollerThread->Started() && !FOpenIdTokenPollerThread->Finished())
      FOpenIdTokenPollerThread->WaitFor();
    FOpenIdTokenPollerThread.reset();
  }
  if (FOpenIdLoginThread) {
    FOpenIdLoginThread->Terminate();
    if (FOpenIdLoginThread->Started() && !FOpenIdLoginThread->Finished()) FOpenIdLoginThread->WaitFor();
    FOpenIdLoginThread.reset();
  }
}

// One login attempt for the login thread. Until the tokens are there it returns false and changes
// nothing. A failure after that raises FOpenIdPollTerminated, which is what tells the thread to
// give up.
bool TIsoPaaruutu::OpenIdKirjaudu() {
  if (!FOpenIdPollSuccess.load() || FOpenIdLoginState == olsLoginCancel || FOpenIdLoggedIn) return false;
  // With false as the last argument the connection is used as FSession below, unlike the temporary
  // one in HaeOpenIdAsetukset.
  if (!YhdistaSelkar(SrvIp->Text().trimmed(), OpenIdPortti(SrvPort->Text()), false)) {
    FOpenIdPollTerminated = true;
    FreeSession();
    return false;
  }
  if (TarkistaPaivitys(false)) {
    FreeSession();
    FOpenIdPollTerminated = true;
    // This runs inside the login thread's synchronised call, and closing
    // waits for that thread: close from the event loop once the call is done.
    QTimer::singleShot(0, Widget(), [this] { Close(); });
    return false;
  }
  TOpenIdLoginResult tulos;
  try {
    tulos = FSession->OpenIdLogin(FOpenIdAuthInfoModel.get(), FOpenIdLoginSchoolId);
  } catch (const Exception& e) {
    TLog::Warning(QStringLiteral("TIsoPaaruutu.OpenIdKirjaudu"), e);
    // The general failure text is then shown, as the result carries no reason from the server.
    tulos.State = lsFailed;
  }
  // Stored before tila is adjusted, so that HandleOpenIdLoginFlow sees the state the server gave,
  // such as lsMaintenance.
  FOpenIdLoginResult = tulos;
  TLoginState tila = tulos.State;
  // A client on the server machine itself logs in during a break.
  if (tila == lsMaintenance && FSession->Host() == QStringLiteral("127.0.0.1")) tila = lsSuccess;
  // The extra check works on tila, so the test for success has to come after it.
  if (tila == lsMFARequired) HandleMFACheck(tila);
  if (tila == lsSuccess) {
    TellHubViaServer(tulos.Username, FOpenIdLoginSchoolId);
    FMoniOppilId = FOpenIdLoginSchoolId;
    // OpenIdLoginThreadTerminate takes this flag as success, and a further call of this method
    // stops at it.
    FOpenIdLoggedIn = true;
    HandleLoginSuccess();
    FOpenIdLoginState = olsLoginSuccess;
    return true;
  }
  // Whatever else the server answered is final for these tokens: the session is freed and the
  // waiting ends.
  FreeSession();
  FOpenIdPollTerminated = true;
  MessageBeep(MB_SIMPLEBEEP);
  return false;
}

// Decides what the end of the login thread means. A login or a cancellation passes in silence;
// anything else becomes olsLoginFailed and shows its message. If the sender is of another type,
// FOpenIdLoggedIn alone decides.
void TIsoPaaruutu::OpenIdLoginThreadTerminate(TObject* Sender) {
  auto* saie = dynamic_cast<TOpenIdSelkarLoginThread*>(Sender);
  if ((saie && saie->LoginSuccess()) || FOpenIdLoggedIn) return;
  if (FOpenIdLoginState == olsLoginCancel) return;
  FOpenIdLoginState = olsLoginFailed;
  HandleOpenIdLoginFlow();
}

void TIsoPaaruutu::OpenIdLoginBtnClick(TObject*) {
  // The state goes first, which disables the button before the browser is opened. The poller has
  // been running since the code was shown, so nothing is started here.
  FOpenIdLoginState = olsLoginInProgress;
  HandleOpenIdLoginFlow();
  // An address that does not go to the browser is shown for the user to
  // open, so that the provider can still be reached.
  if (FOpenIdDeviceAuthDataModel && !AvaaSelaimessa(FOpenIdDeviceAuthDataModel->VerificationUri))
    OpenIdLoginInfoCaption->SetCaption(OpenIdLoginInfoCaption->Caption() + QStringLiteral("\r\n") +
                                       FOpenIdDeviceAuthDataModel->VerificationUri);
}

void TIsoPaaruutu::LoginCodeCopyBtnClick(TObject*) {
  LoginCodeEdit->SelectAll();
  Clipboard()->SetAsText(LoginCodeEdit->Text());
}

// True means that the address was handed to the system, not that a page opened.
bool TIsoPaaruutu::AvaaSelaimessa(const QString& Osoite) {
  // Only a secure address goes to the browser.
  const QUrl url(Osoite);
  // The scheme is compared without regard to case; http, another scheme or a missing one is logged
  // and refused.
  if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
    TLog::Warning(QStringLiteral("TIsoPaaruutu.AvaaSelaimessa"), QStringLiteral("Not an https address: ") + Osoite);
    return false;
  }
  ShellOpen(Osoite);
  return true;
}
