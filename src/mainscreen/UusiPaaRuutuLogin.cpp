// The main screen's registry side: the ini settings, the connect step with
// its failure messages and update offer, and the login.
#include <QFile>
#include <QStringList>

#include "Utils/Digests.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/Loggers.h"
#include "Utils/versiotieto.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "mainscreen/CliKentatRekisterit.h"
#include "mainscreen/CliTimer.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "mainscreen/VersioInfo.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/search/HakuriviParser.h"
#include "config/LocaleSock.h"
#include "config/SelkarHub.h"
#include "config/cliupdate.h"
#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/SysInfo.h"
#include "print/TulostusForm.h"
#include "print/TulostusSMTP.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/StrongCrypto.h"
#include "session/VuDerovuSock.h"
#include "session/clioikeudet.h"

namespace {

// Length of a login code pasted as one string: 12 characters of user name followed by 32 of
// password. LoginClick does the split, and LoginNameKeyPress uses the length to recognise a
// complete code.
constexpr int32_t PaaRuutuLoginKoodi = 44;

// Spaces around the number are accepted, so " 80 " gives 80, while an empty text or "80a" gives
// Default.
int32_t PaaRuutuLoginPortti(const QString& Text, int32_t Default) {
  bool ok = false;
  const int32_t v = Text.trimmed().toInt(&ok);
  return ok ? v : Default;
}

// An empty name, a file that cannot be opened and an empty file all give an empty array. The
// callers read that as "no key": ReadIniSettings then leaves the password field visible, and
// LoginClick refuses a support connection.
QByteArray PaaRuutuLoginLueTiedosto(const QString& Nimi) {
  if (Nimi.isEmpty()) return {};
  QFile f(Nimi);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

int32_t PaaRuutuLoginMessageBox(const QString& Text, const QString& Caption, uint32_t Flags) {
  return Application->MessageBox(Text, Caption, Flags);
}

// What a hub report through the registry server needs of the session.
class TPaaRuutuHubSession : public ISelkarHubSession {
 public:
  // Talk is borrowed, not owned, so an object of this class must not outlive the session behind
  // it.
  explicit TPaaRuutuHubSession(TVuDerovuTalk* Talk) : FTalk(Talk) {}
  // The rights object may be missing, which counts as nobody logged in.
  bool HasLoggedUser() const override { return FTalk->Oikeudet() && FTalk->Oikeudet()->LoggedUser() > 0; }
  void DoWebRequestFromServer(const QString& url, const QString& method, const QString& headers,
                              const QByteArray& payload, int32_t timeoutMs, const QString& contentType) override {
    FTalk->DoWebRequestFromServer(url, method, headers, payload, timeoutMs, contentType);
  }

 private:
  TVuDerovuTalk* FTalk;
};

// The question dialog with a help link under the text.
void PaaRuutuLoginHelp(const QString& Text, const QString& Caption) {
  // The help argument is one string holding the link's title and its address with a bar between
  // them. Both halves go through LocText, so a translation can change the address too.
  const QString help = LocText(100, QStringLiteral("Lisätietoja")) + QLatin1Char('|') +
                       LocText(29212, QStringLiteral("https://www.orvex.fi/selkar/asennusohje"));
  OptionRequestHelp(Text, Caption, help, nullptr, 0, rqOk, false, IDI_INFORMATION, nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// Settings

void TIsoPaaruutu::ReadIniSettings() {
  // The file as the main routine read it at the start, or read now.
  std::shared_ptr<const TClientIni> luettu = std::move(FIni);
  // FIni has been moved from, so its settings serve one call; a later call finds it empty and
  // reads the ini file again.
  if (!luettu) {
    auto oma = std::make_shared<TClientIni>();
    oma->Read();
    luettu = std::move(oma);
  }
  const TClientIni& ini = *luettu;
  FIniFileName = ini.Filename();
  FIniSmtpSender = ini.SmtpSender();
  // A missing file only brings a warning. The start goes on with the values the ini object holds
  // without it.
  if (!QFile::exists(ini.Filename())) {
    PaaRuutuLoginMessageBox(QStringLiteral("En löydä tiedostoa %1").arg(ini.Filename()),
                            QStringLiteral("vuderovu.ini puuttuu"), MB_OK | MB_ICONWARNING);
  }
  if (!ini.DebugFile().isEmpty()) {
    TLog::SetLevel(ini.DebugLevel());
    TLog::SetSlowQueryMs(ini.DebugSlowQueryMs());
    TLog::AddLogger(std::make_shared<TFileLogger>(ini.DebugFile()));
  }
  // The main routine hands its settings over; a main screen made without
  // them (tests) builds its own from the same ini file.
  if (!FSettingsGiven) *FSettings = ClientSettingsFromIni(ini);
  // A reference into the shared settings, taken after the possible assignment above so that the
  // fields below show the final values.
  const TClientSettings& asetukset = *FSettings;
  FBannerColorText = ini.ColorTopBanner();
  if (!ini.Font().isEmpty()) Font()->SetName(ini.Font());
  // The dialogs take the font of the settings when they are set up.
  SetDefaultFont(ini.Font(), ini.FontSize());

  FOpenIdLoginEnabled = ini.OpenIdLogin();
  FTukiyhteysPrivateKey = PaaRuutuLoginLueTiedosto(ini.TukiyhteysPrivateKeyFile());
  LoginCaption->SetVisible(!asetukset.SupportMode);
  LoginName->SetVisible(!asetukset.SupportMode);

  // Sets which schools KouluListaGetList lets through and whether the school field is shown. With
  // slAll, FKouluNumerot is not filled, because FShowAllSchools skips the filter.
  switch (ini.SchoolListMode()) {
    case slAll:
      FShowAllSchools = true;
      FShowSchoolField = true;
      break;
    case slPartial:
      FShowAllSchools = false;
      FShowSchoolField = true;
      FKouluNumerot = ini.SchoolList();
      break;
    case slSingle:
      FShowAllSchools = false;
      // With a single school there is nothing to choose, so the field stays hidden unless OpenID
      // login is on.
      FShowSchoolField = FOpenIdLoginEnabled;
      if (FOpenIdLoginEnabled) FKouluNumerot = ini.SchoolList();
      // The first number of the list becomes the school of the login, so a list starting with 7
      // gives 7 and an empty list gives 0. LoginClick keeps this value as long as the school list
      // is not visible.
      FMoniOppilId = ini.SchoolList().empty() ? 0 : ini.SchoolList().front();
      break;
  }

  FUseLogOut = ini.ShowLogOutButton();
  FCheckUpdates = ini.CheckUpdates();
  FUpdateNotifications = ini.UpdateNotifications();
  FCloudUpdate = ini.CloudUpdate();

  // This check runs before InitLocale, so no translations can be relied on yet and the message
  // carries all three languages itself. The single arg call fills every %1 in it. The return
  // leaves the rest of the settings unset, as the program is ending.
  if (ini.LangId() < 1 || ini.LangId() > 4) {
    const int32_t l = ini.LangId();
    Show();
    PaaRuutuLoginMessageBox(
        QStringLiteral("Asetustiedostossa virheellinen kielivalinta (LangId=%1).\r\nSallitut: 1=suomi, 2=ruotsi tai "
                       "3=englanti\r\n\r\nI inställningsfilen finns ett felaktigt språkval (LangId=%1).\r\nTillåtna: "
                       "1=finska, 2=svenska eller 3=engelska\r\n\r\nThe configuration file contains an invalid "
                       "language option (LangId=%1).\r\nAllowed: 1=Finnish, 2=Swedish or 3=English")
            .arg(l),
        QStringLiteral("Virheellinen kielivalinta!"), MB_OK | MB_ICONERROR);
    Application->Terminate();
    return;
  }
  InitLocale(ini.LangFilename(), ini.LangId(), ini.SubLangId(), asetukset.PreferIPv4);
  if (TBaseLocale* loc = GlobalLocale()) loc->SetLocDebug(ini.LocDebug());
  SetShowFieldNumbers(ini.ShowFieldNumbers());
  FieldNumMenu->SetChecked(ini.ShowFieldNumbers());

  SrvIp->SetText(asetukset.SelkarHost);
  SrvPort->SetText(QString::number(asetukset.SelkarPort()));
  SrvIp->SetEnabled(ini.AllowModifySelkarHost());
  SrvPort->SetEnabled(ini.AllowModifySelkarHost());

  // User name and private key are preset only without OpenID login. A key that was read replaces
  // the password, so the password field and its caption are hidden, and LoginClick later chooses
  // LoginWithRSA by the same FPrivateKey.
  if (!FOpenIdLoginEnabled) {
    LoginName->SetText(ini.Username());
    FPrivateKey = PaaRuutuLoginLueTiedosto(ini.PrivateKeyFile());
    Passwd->SetVisible(FPrivateKey.isEmpty());
    PasswdCaption->SetVisible(FPrivateKey.isEmpty());
  }

  VakriServerEdit->SetEnabled(ini.AllowModifyVakriHost());
  VakriPortEdit->SetEnabled(ini.AllowModifyVakriHost());
  VakriServerEdit->SetText(asetukset.VakriHost);
  VakriPortEdit->SetText(QString::number(asetukset.VakriPort));

  FWebPageLinks = ini.WebPageLinks();
  // Empty values in the ini file are skipped, so the hub object keeps what it already has.
  if (!ini.SelkarHubUrl().isEmpty()) FSelkarHub->SetBaseUrl(ini.SelkarHubUrl());
  if (!ini.SelkarHubApikey().isEmpty()) FSelkarHub->SetApikey(ini.SelkarHubApikey());
  if (!ini.SelkarHubSalt().isEmpty()) FSelkarHub->SetUserIdentSalt(ini.SelkarHubSalt());
  FSelkarHub->SetClientVersion(asetukset.ClientVersionText);
  if (!ini.HetuHashSalt().isEmpty()) SetHetuHashSalt(ini.HetuHashSalt());
}

// ---------------------------------------------------------------------------
// Connect step, failure messages, update offer

bool TIsoPaaruutu::YhdistaSelkar(const QString& Domain, int32_t Port, bool Temporary) {
  TVuDerovuTalk* talk = nullptr;
  if (Temporary) {
    FTmpClientTalk = std::make_unique<TVuDerovuTalk>(nullptr, false, ctWindowsClient);
    FTmpClientTalk->SetSettings(FSettings);
    talk = FTmpClientTalk.get();
  } else {
    // The old session goes first, together with the caches that ask through it, before the pointer
    // is replaced.
    FreeSession();
    FSession = std::make_unique<TVuDerovuTalk>(FKannat.get(), true, ctWindowsClient);
    FSession->SetSettings(FSettings);
    talk = FSession.get();
    SetSelkarTalk(talk);
  }
  {
    // The name lookup and the handshake can take the whole request time-out.
    TCursorScope hourglass;
    // Both results are kept in members because they are needed after this call: NaytaYhteysvirhe
    // picks its text by them, and after a login the hub report uses the resolve result.
    FLastSelkarIpResolve = FSelkarHub->DomainToIP(Domain, Port);
    FLastSelkarConnectResult = talk->Connect(FLastSelkarIpResolve, FSettings->Protocol());
  }
  // The server refuses this client version, so the talk is dropped before the update is offered.
  // The program ends only if the new version was installed and started; otherwise the user stays
  // at the login.
  if (FLastSelkarConnectResult == csVersionFail) {
    if (Temporary)
      FTmpClientTalk.reset();
    else
      FreeSession();
    if (TarkistaPaivitys(true)) Application->Terminate();
    return false;
  }
  if (FLastSelkarConnectResult != csOk) {
    // Only a plain connection failure is marked for reporting to the hub; other failures are just
    // shown.
    NaytaYhteysvirhe(FLastSelkarIpResolve, FLastSelkarConnectResult == csConnectFail, false);
    return false;
  }
  return true;
}

// Explains a failed connection by how far the name lookup got. Library and hub problems get a
// dialog with a help link and return at once; the other cases fall to the plain message at the
// end, whose text depends on IsVakri.
void TIsoPaaruutu::NaytaYhteysvirhe(const TIpResolveResult& Resolve, bool ReportToHub, bool IsVakri) {
  const QString eiYhteytta = LocText(5725, QStringLiteral("Serveriin ei saatu yhteyttä"));
  const QString hubVirhe = LocText(29209, QStringLiteral("SelkarHub-yhteyden avaus epäonnistui"));
  const QString kirjastot = LocText(
      29210,
      QStringLiteral("Ongelma salauskirjastojen avauksessa. Tarkista vaaditut tiedostot allaolevan ohjeen mukaan."));
  switch (Resolve.ResolveType) {
    case phrUnresolved:
      // This reads the member and not a parameter, so FLastSelkarConnectResult has to be up to
      // date before the call. LoginClick sets it for that reason when the connection breaks during
      // the login.
      if (FLastSelkarConnectResult == csLibFail) {
        PaaRuutuLoginHelp(kirjastot, eiYhteytta);
        return;
      }
      break;
    case phrOpenSSLError:
      PaaRuutuLoginHelp(kirjastot, hubVirhe);
      return;
    case phrConnectionTimeout:
      PaaRuutuLoginHelp(LocText(29211, QStringLiteral("Ei yhteyttä SelkarHub-palveluun. Katso vaaditut yhteydet "
                                                      "allaolevan ohjeen mukaan.")),
                        hubVirhe);
      return;
    case phrResolved:
      // The address was found but did not answer, which is worth telling the hub. Support mode
      // sends no such report.
      if (ReportToHub && !FSettings->SupportMode) FSelkarHub->ReportError(pheUnconnectableIP, Resolve);
      break;
    default:
      break;
  }
  const QString teksti =
      IsVakri ? LocText(5726, QStringLiteral("Varmista, että Vakri serveri on käynnissä"))
              : LocText(5696, QStringLiteral("Selkar-palvelin ei ole käynnissä tai siihen ei saada yhteyttä."));
  PaaRuutuLoginMessageBox(teksti, eiYhteytta, MB_OK);
}

// Returns true only when a new version has been installed and started, and the caller must then
// close this one. Forced means that the server refused the version: the user is asked whatever the
// update settings say. Otherwise the update settings decide between no update, a question and a
// silent download.
bool TIsoPaaruutu::TarkistaPaivitys(bool Forced) {
  // A running background download keeps its "-update-" file, which the
  // clean-up below would delete; only a refused version waits for it.
  if (FPaivitysSaie && !FPaivitysSaie->Finished()) {
    if (!Forced) return false;
    // Waiting here keeps two updaters from working on the same files at once.
    FPaivitysSaie->WaitFor();
  }
  auto updater = std::make_unique<TSelkarClientUpdater>(ServerFacts().SrvVersio, uaClient, FCloudUpdate,
                                                        UpdaterTarget());
  // The clean-up comes before the settings are looked at, so leftovers are removed even when
  // update checks are turned off.
  updater->DeleteOldVersions();
  if (!Forced && (!FCheckUpdates || !updater->CanAndShouldUpdate(FSettings->ClientVersionText))) return false;
  const bool ask = Forced || FUpdateNotifications;
  if (ask) {
    QString teksti = LocText(7741, QStringLiteral("Selkarin palvelimen versio eroaa clientin versiosta."));
    if (Forced) teksti += QStringLiteral("\r\n") + LocText(12208, QStringLiteral("Et voi kirjautua sisään tällä versiolla."));
    teksti += QStringLiteral("\r\n") + LocText(7742, QStringLiteral("Päivitetäänkö client?"));
    if (PaaRuutuLoginMessageBox(teksti, LocText(7743, QStringLiteral("Versioero")), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
      return false;
    const TUpdateState tila = updater->Update();
    const QString epaonnistui = LocText(7748, QStringLiteral("Päivitys epäonnistui"));
    switch (tila) {
      case usDownloadFailed:
        PaaRuutuLoginMessageBox(LocText(7747, QStringLiteral("Päivitystä ei ole saatavilla.")), epaonnistui, MB_OK);
        return false;
      case usInstallFailed:
        PaaRuutuLoginMessageBox(LocText(7746, QStringLiteral("Päivityksen asentaminen ei onnistunut.")), epaonnistui,
                                MB_OK);
        return false;
      case usSuccess:
        PaaRuutuLoginMessageBox(LocText(7744, QStringLiteral("Päivitys onnistui. Käynnistetään uusi versio.")),
                                LocText(7745, QStringLiteral("Päivitys onnistui")), MB_OK);
        // The new client is started first; the true returned here makes YhdistaSelkar terminate
        // this one, or LoginClick close the form.
        TSelkarClientUpdater::RestartClient(true);
        return true;
    }
    return false;
  }
  // No question: the download runs on while the user works.
  if (FPaivitysSaie) FPaivitysSaie->WaitFor();
  // The thread takes over the updater, so it must not be used in this method after this line.
  FPaivitysSaie = std::make_unique<TClientUpdaterThread>(std::move(updater));
  // FPaivitysSaie owns the thread object; if it also freed itself at its end, it would be deleted
  // twice.
  FPaivitysSaie->SetFreeOnTerminate(false);
  // The callback captures a copy of FVersionUpdateAvailable and not this, so it does not reach
  // into the form when the download ends. It has to be set before Start, or a quick finish could
  // go unnoticed.
  FPaivitysSaie->OnDone = [valmis = FVersionUpdateAvailable](TUpdateState State) {
    if (State == usSuccess) *valmis = true;
  };
  FPaivitysSaie->Start();
  return false;
}

// ---------------------------------------------------------------------------
// Login

void TIsoPaaruutu::LuoArvosanaCachet(TVuDerovuTalk* Talk) {
  VapautaArvosanaCachet();
  FArvosanaCachet = std::make_unique<TOhjelmanCachet>(Talk, FKannat.get());
  FArvosanaCachet->Luo();
  FArvosanaCachetScope = std::make_unique<TOhjelmanCachetScope>(*FArvosanaCachet);
  FArvosanaCacheScope = std::make_unique<TArvosanaCacheScope>(*FArvosanaCachet);
}

// The reverse of the order of creation: the scopes hold references to the caches and must go
// before them.
void TIsoPaaruutu::VapautaArvosanaCachet() {
  FArvosanaCacheScope.reset();
  FArvosanaCachetScope.reset();
  FArvosanaCachet.reset();
}

// Does nothing without a session, so it can be called twice in a row. LoginClick relies on this
// after a refused version, where YhdistaSelkar has already freed the session.
void TIsoPaaruutu::FreeSession() {
  if (!FSession) return;
  // The caches ask through the session.
  VapautaArvosanaCachet();
  // The shared pointer is cleared only if it points to this session, so another talk registered
  // there is left alone.
  if (SelkarTalk() == FSession.get()) SetSelkarTalk(nullptr);
  FSession.reset();
}

// Gives the rows of the school field. In support mode it lists the support accesses and asks the
// server each time; otherwise the schools are fetched once and kept, and an empty list is asked
// for again on the next call. A failed fetch is logged and whatever is held is returned.
TPikaHakuOsumat TIsoPaaruutu::KouluListaGetList() {
  if (FSettings->SupportMode || FHaetutKoulut.empty()) {
    TCursorScope hourglass;
    const bool ok = YhdistaSelkar(SrvIp->Text().trimmed(), PaaRuutuLoginPortti(SrvPort->Text(), ClientIniSelkarTcpPort),
                                  true);
    TPikaHakuOsumat tuki;
    bool tukiHaettu = false;
    if (ok) {
      try {
        if (FSettings->SupportMode) {
          TTukiyhteysOrvexListRequest req;
          FTmpClientTalk->Request(&req);
          for (size_t i = 0; i < req.List().size(); ++i)
            tuki.push_back({static_cast<int32_t>(i), req.List()[i].Name});
          FHaetutTukiyhteydet = req.List();
          tukiHaettu = true;
        } else {
          FHaetutKoulut.clear();
          FTmpClientTalk->HaeKoulut(FHaetutKoulut);
        }
      } catch (const Exception& e) {
        TLog::Warning(QStringLiteral("TIsoPaaruutu.KouluListaGetList"), e);
      }
    }
    FTmpClientTalk.reset();
    ResetYhteysKatkesi();
    // The flag, not the size of the list, decides: an answer with no accesses returns an empty
    // list, while a failed request goes on to the school list below.
    if (tukiHaettu) return tuki;
  }
  if (FShowAllSchools) return FHaetutKoulut;
  TPikaHakuOsumat tulos;
  // The result keeps the order of the fetched list, not that of the settings: with schools 1, 2, 5
  // fetched and 5, 2 allowed, the result is 2, 5. With no allowed numbers it is empty.
  for (const TPikaHakuOsuma& o : FHaetutKoulut)
    if (std::find(FKouluNumerot.begin(), FKouluNumerot.end(), o.Numero) != FKouluNumerot.end()) tulos.push_back(o);
  return tulos;
}

// Returns -1 when there is no list or no combo in it, so callers must check before using the value
// as an index.
int32_t TIsoPaaruutu::KouluListaValinta() {
  TNumComboBox* rivi = FKouluLista ? FKouluLista->Combo(0) : nullptr;
  if (!rivi) return -1;
  // A text still being typed counts as leaving the field would count it.
  if (!FKouluLista->MatchTypedText(rivi)) FKouluLista->ClearRow(rivi);
  return rivi->AbsIndex();
}

// Runs one login attempt: connect, look for an update, collect the credentials, log in, and do the
// extra code check if the server asks for it. Each early return frees the session first, so a new
// click starts from nothing.
void TIsoPaaruutu::LoginClick(TObject*) {
  // In support mode the chosen row is an index of accesses and not a school, so it must not land
  // in FMoniOppilId; the school comes from the server's answer further down.
  if (FKouluLista && FKouluLista->Visible() && !FSettings->SupportMode) FMoniOppilId = KouluListaValinta();
  if (!YhdistaSelkar(SrvIp->Text().trimmed(), PaaRuutuLoginPortti(SrvPort->Text(), ClientIniSelkarTcpPort), false)) {
    FreeSession();
    return;
  }
  if (TarkistaPaivitys(false)) {
    FreeSession();
    Close();
    return;
  }

  QString kayttaja;
  QString salasana;
  if (FSettings->SupportMode) {
    const int32_t i = KouluListaValinta();
    // No access chosen (or a stale index) must not read past the list; there
    // is no text of its own for it, so the connection fails as without a key.
    if (FTukiyhteysPrivateKey.isEmpty() || i < 0 || static_cast<size_t>(i) >= FHaetutTukiyhteydet.size()) {
      PaaRuutuLoginMessageBox(QStringLiteral("Tukiyhteyden vaatima private key tiedosto puuttuu"),
                              QStringLiteral("Tukiyhteys epäonnistui"), MB_OK);
      FreeSession();
      return;
    }
    FSettings->VakriHost = FLastSelkarIpResolve.OriginalHost;
    const TTukiyhteysInfo& info = FHaetutTukiyhteydet[static_cast<size_t>(i)];
    // The server's challenge is opened with the private key, and the result goes back in the
    // request below together with the typed password. The callback asks the user for the pass
    // phrase of the key file.
    const QByteArray haaste = TCryptoUtils::PrivateKeyDecrypt(FTukiyhteysPrivateKey, info.Challenge, cmOpenssl,
                                                              [this]() { return KysyAvaintiedostonSalasana(); });
    TTukiyhteysOrvexUseRequest req(info.Id, Passwd->Text(), haaste);
    FSession->Request(&req);
    // An answer lacking either value means that the access was refused. The chosen row is cleared
    // along with the password, so the user picks again.
    if (req.Username().isEmpty() || req.RandomTunniste().isEmpty()) {
      Passwd->Clear();
      if (TNumComboBox* rivi = FKouluLista->Combo(0)) {
        FKouluLista->ClearRow(rivi);
        rivi->Clear();
      }
      FreeSession();
      PaaRuutuLoginMessageBox(QStringLiteral("Tukiyhteys epäonnistui. Väärä salasana?"),
                              QStringLiteral("Tukiyhteys epäonnistui"), MB_OK);
      return;
    }
    // The values from the server take the place of typed ones, and the login goes on through the
    // same Login call as an ordinary one.
    kayttaja = req.Username();
    salasana = req.RandomTunniste();
    FMoniOppilId = req.SchoolId();
  } else {
    kayttaja = LoginName->Text();
    salasana = Passwd->Text();
    // One pasted login code fills both.
    if (kayttaja.isEmpty() && salasana.size() == PaaRuutuLoginKoodi) {
      kayttaja = salasana.left(12);
      salasana = salasana.mid(12);
    } else if (salasana.isEmpty() && kayttaja.size() == PaaRuutuLoginKoodi) {
      salasana = kayttaja.mid(12);
      kayttaja = kayttaja.left(12);
    }
  }

  TLoginResult tulos;
  try {
    TCursorScope hourglass;
    // Support mode logs in with the received password even if a private key was read for ordinary
    // logins.
    if (FSettings->SupportMode || FPrivateKey.isEmpty())
      tulos = FSession->Login(kayttaja, salasana, FMoniOppilId);
    else
      tulos = FSession->LoginWithRSA(kayttaja, FMoniOppilId, FPrivateKey,
                                     [this]() { return KysyAvaintiedostonSalasana(); });
  } catch (const ESelkarConnectionException& e) {
    // The server went silent or away: not a wrong password.
    TLog::Warning(QStringLiteral("TIsoPaaruutu.LoginClick"), e);
    // This path returns without LoginFailed, so a broken connection does not use up one of the
    // user's attempts and the typed name and password stay in their fields.
    FreeSession();
    // The connect step had left csOk here, and NaytaYhteysvirhe looks at this member when it
    // chooses its text.
    FLastSelkarConnectResult = csConnectFail;
    NaytaYhteysvirhe(FLastSelkarIpResolve, false, false);
    return;
  } catch (const Exception& e) {
    TLog::Warning(QStringLiteral("TIsoPaaruutu.LoginClick"), e);
    tulos.State = lsFailed;
  }
  // The check can only turn the state into lsSuccess. After a cancelled or wrong code it stays
  // lsMFARequired, which ends in LoginFailed and counts as a failed attempt.
  if (tulos.State == lsMFARequired) HandleMFACheck(tulos.State);
  // A client on the server machine itself logs in during a break.
  if (tulos.State == lsMaintenance && FSession->Host() == QStringLiteral("127.0.0.1")) tulos.State = lsSuccess;
  if (tulos.State == lsSuccess) {
    TellHubAfterLogin(kayttaja);
    HandleLoginSuccess();
    return;
  }
  LoginFailed(tulos);
}

// Result belongs to the caller, so its Reason can still be shown after the session has been freed.
// A maintenance break does not raise the count of failed attempts.
void TIsoPaaruutu::LoginFailed(const TLoginResult& Result) {
  Passwd->Clear();
  LoginName->Clear();
  FreeSession();
  if (Result.State == lsMaintenance) {
    PaaRuutuLoginMessageBox(Result.Reason, LocText(5695, QStringLiteral("Käyttökatko")), MB_OK);
  } else {
    MessageBeep(MB_SIMPLEBEEP);
    ++FLoginCount;
    // The count is raised before the test, so the third failure is the limit. If the Vakri panel
    // is in use the program stays open for it and only the login fields are disabled; otherwise it
    // ends.
    if (FLoginCount > 2) {
      if (VakriToiminnotPanel->Visible()) {
        Login->SetEnabled(false);
        LoginName->SetEnabled(false);
        Passwd->SetEnabled(false);
      } else {
        Application->Terminate();
      }
    }
  }
  // After the third failure the field is disabled, so the focus is moved only if the field can
  // still take it.
  if (LoginName->Visible() && LoginName->Enabled() && LoginName->CanFocus()) LoginName->SetFocus();
}

void TIsoPaaruutu::TellHubAfterLogin(const QString& Username) {
  // The session runs without HTTP although the lookup gave an HTTP port. With an HttpPort of 8080
  // and a session on port 5000 the hub is told of it directly, and the report through the server
  // is skipped.
  if (!FSettings->UseHttp && FLastSelkarIpResolve.HttpPort > 0 && FSession->Port() != FLastSelkarIpResolve.HttpPort) {
    FSelkarHub->ReportError(pheHttpConnectionFailed, FLastSelkarIpResolve);
    return;
  }
  TellHubViaServer(Username, FMoniOppilId);
}

void TIsoPaaruutu::TellHubViaServer(const QString& Username, int32_t SchoolId) {
  // The adapter lives on the stack for this one call and borrows FSession, so the session must
  // still be open here.
  TPaaRuutuHubSession hubSession(FSession.get());
  FSelkarHub->ReportErrorViaServer(FLastSelkarIpResolve, Username, SchoolId, &hubSession);
}

// Enter in the name field logs in at once when a key file has hidden the password field or when
// the field holds a whole login code. Otherwise it moves on to the password.
void TIsoPaaruutu::LoginNameKeyPress(TObject*, QChar& Key) {
  if (Key != QChar(13)) return;
  // Clearing the key marks Enter as handled, so the edit field does not process it further.
  Key = QChar();
  if (!Passwd->Visible()) {
    Login->Click();
    return;
  }
  if (LoginName->Text().size() == PaaRuutuLoginKoodi && Passwd->Text().isEmpty()) {
    // PasswdKeyPress takes the key by reference and clears it, so it needs a variable of its own.
    QChar enter(13);
    PasswdKeyPress(Passwd, enter);
    return;
  }
  if (Passwd->CanFocus()) Passwd->SetFocus();
}

void TIsoPaaruutu::PasswdKeyPress(TObject*, QChar& Key) {
  if (Key != QChar(13)) return;
  Key = QChar();
  Login->Click();
}

// State is changed only when the login may go on. A removed second factor counts as passed, after
// the user has been told of it.
void TIsoPaaruutu::HandleMFACheck(TLoginState& State) {
  QString koodi;
  if (!AskText(LocText(12316, QStringLiteral("Anna koodi")), koodi, this,
               LocText(12340, QStringLiteral("Syötä Authenticator-sovelluksen muodostama vahvistuskoodi."))))
    return;
  TMFARequestCheck req(koodi.trimmed());
  FSession->Request(&req);
  switch (req.State()) {
    case mfaValid:
      State = lsSuccess;
      break;
    case mfaRemoved:
      ShowMessage(LocText(12363, QStringLiteral("Monivaiheinen tunnistautuminen on nyt poistettu tililtäsi.")));
      State = lsSuccess;
      break;
    case mfaInvalid:
      break;
  }
}

QByteArray TIsoPaaruutu::KysyAvaintiedostonSalasana() {
  // A pass phrase is not shown as it is typed.
  TInputRequest kysymys;
  kysymys.Caption = LocText(29299, QStringLiteral("Anna avaintiedoston salasana"));
  kysymys.Prompt = kysymys.Caption;
  kysymys.Password = true;
  // Cancelling gives an empty array, the same as an empty pass phrase, so the caller cannot tell
  // the two apart.
  if (!Interaction().Input(kysymys)) return {};
  return kysymys.Value.toUtf8();
}

// Builds what depends on the logged-in user, in an order that matters: the greeting fills the
// server facts, the rights give the school index, and the school data, fields, caches and
// registers are made from these. Only then are the labels, timer and password check handled.
void TIsoPaaruutu::HandleLoginSuccess() {
  TCursorScope hourglass;
  TVuDerovuTalk* talk = FSession.get();
  const int32_t kieli = GlobalLocale() ? GlobalLocale()->LangId() : 1;
  FKannat->SetKieli(kieli);
  talk->Helo(true);
  SetSMTPLahettajaOletus(FIniSmtpSender);

  // A copy taken after the greeting, so it holds the values of this server. Later changes through
  // UpdateServerFacts do not show in it.
  const TServerFacts facts = ServerFacts();
  VersioLabel->SetCaption(QStringLiteral("multiSelkar ") + ShortVersionText(FSettings->ClientVersionText));
  SetCaption(QStringLiteral("%1 Vakri / %2 [%3]").arg(VersioLabel->Caption(), facts.SrvOmistaja, GetCurrentDir()));
  // The difference is not mentioned when updates are checked silently, because TarkistaPaivitys
  // then deals with it in the background.
  if ((FUpdateNotifications || !FCheckUpdates) &&
      TSelkarClientUpdater::VersionDifference(facts.SrvVersio, FSettings->ClientVersionText)) {
    PaaRuutuLoginMessageBox(
        Format(LocText(5692, QStringLiteral("Selkarin palvelimen versio on %s ja clientin versio on %s.")),
               {ShortVersionText(facts.SrvVersio), ShortVersionText(FSettings->ClientVersionText)}),
        LocText(5707, QStringLiteral("Clientillä ja serverillä ei ole sama versionumero")), MB_OK);
  }

  TClientOikeudet* oikeudet = talk->Oikeudet();
  FSelkarKentat = std::make_unique<TSelkarKentat>();
  SetSelkarKentat(FSelkarKentat.get());
  oikeudet->ReadOikeudet();
  // KouluIdx is read only after ReadOikeudet has run.
  FKoulunTiedot = std::make_unique<TClientKoulunTiedot>(FKannat.get(), oikeudet->KouluIdx());
  if (TBaseLocale* loc = GlobalLocale(); loc && loc->SubLangId() == 0) {
    bool ok = false;
    const int32_t t = FKoulunTiedot->GetKenttaText(3200).toInt(&ok);
    // Applied only if the ini file chose no sub-language. Each step of the school's setting moves
    // the number by four: a setting of 1 with language 1 gives 1, and a setting of 2 with language
    // 3 gives 7.
    if (ok && t > 0) loc->SetSubLangId((t - 1) * 4 + loc->LangId());
  }
  // School index 0 is replaced by 1 here, so the fields get a positive index.
  FSelkarKentat->SetKouluIndex(oikeudet->KouluIdx() > 0 ? oikeudet->KouluIdx() : 1);
  FSelkarKentat->SetAsetusIndex(oikeudet->AsetusIdKentat());
  LuoArvosanaCachet(talk);
  FTulostusValinta = std::make_unique<TTulostusValintaForm>();
  SetTulostusValintaForm(FTulostusValinta.get());

  // The launcher follows the user's rights.
  FSelkarRekisterit = std::make_unique<TSelkarRekisterit>(talk, FKannat.get());
  FOikeusNotify = oikeudet->CreateNotify();
  FOikeusNotify->OnChange = [this](TObject* s) { PaivitaKaikkiListat(s); };
  PaivitaListat();

  const int32_t koulu = oikeudet->KouluIdx();
  QString kouluTeksti;
  // Indexes 0 and 1 show the owner's name from the server. Other schools show their own login
  // text, or their name if that text is empty.
  if (koulu == 0 || koulu == 1) {
    kouluTeksti = facts.SrvOmistaja;
  } else {
    kouluTeksti = FKoulunTiedot->KouluKirjautumisessa();
    if (kouluTeksti.isEmpty()) kouluTeksti = FKoulunTiedot->Koulu();
  }
  // The greeting has marked the owner's name already; the mark comes once.
  const QString testi = LocText(6086, QStringLiteral("TESTIKANTA"));
  if (facts.SrvTestiKanta && !kouluTeksti.startsWith(testi)) kouluTeksti = testi + QStringLiteral(" / ") + kouluTeksti;
  KouluLabel->SetCaption(kouluTeksti);
  LoggedUserNameLabel->SetCaption(oikeudet->LoggedUserName());
  Application->SetTitle(QStringLiteral("%1, %2").arg(Application->Title(), kouluTeksti));
  TestLabel->SetVisible(facts.SrvTestiKanta);
  if (facts.SrvTestiKanta) {
    // Automatic sizing has to be on before the width is read, or the test label would be placed by
    // a width that does not follow the caption.
    KouluLabel->SetAutoSize(true);
    TestLabel->SetLeft(KouluLabel->Left() + KouluLabel->Width() + ScaleByDpi(8));
  }
  // The corner of the monitor the form stands on, not of the primary one.
  const TRect alue = Screen->MonitorFromWindow(this).WorkareaRect;
  SetLeft(alue.Left);
  SetTop(alue.Top);

  SetPaaruutuMode(VakriToiminnotPanel->Visible() ? prSelkarVakri : prOnlySelkar);
  if (FSettings->TammervaMode && facts.SrvFeatureBit0) UpdateServerFacts([](TServerFacts& f) { f.SrvFeatureBit6 = true; });
  FormResize(this);

  {
    // The parser's callbacks refer to this form, and the session takes over the parser, so the
    // session must not use it after the form is gone. The callbacks are set before the move, as
    // the local pointer is empty afterwards.
    auto parser = std::make_unique<THakuriviParser>();
    parser->FGetUserValue = [this](QString& v, bool& d, const QString& c, const QString& i, int t) {
      return KysyHakuArvo(v, d, c, i, t);
    };
    parser->FGetUserParam = [this](QString& v, const QString& i, int t) { return KysyHakuParametri(v, i, t); };
    talk->SetHakuriviParser(std::move(parser));
  }
  UpdateMessagebar(nullptr);
  FClientTimer = std::make_unique<TClientTimer>();
  FClientTimer->SetEvents(talk);
  FClientTimer->OnDisconnect = [this](TObject*) { Close(); };
  PaaruutuTimer->SetEnabled(true);
  // The first round is run directly instead of waiting for the timer's interval to pass.
  PaaruutuTimerTimer(PaaruutuTimer);
  // An expired password, or one the administrator ordered changed, must be
  // changed now; refusing ends the program.
  if (oikeudet->LoggedUser() > 0 && !FOpenIdLoggedIn && SalasanaVaihdettava(oikeudet->LoggedUser()) &&
      !VaihdaSalasana(true))
    Application->Terminate();
  // Only the exact text "0" turns the help videos off; an empty setting leaves them on.
  FHighLighHelpVideos = oikeudet->AsetusText(600, false) != QStringLiteral("0");
  FShowHelpVideosInfo = oikeudet->AsetusText(601, false) != QStringLiteral("0");
  if (RekLista->CanFocus()) RekLista->SetFocus();
  if (oikeudet->Opettajanumero() == 0 && oikeudet->Henkilonumero() == 0) {
    ShowMessage(LocText(12314, QStringLiteral("Tätä käyttäjätunnusta ei ole kytketty henkilöön. Tämän vuoksi "
                                              "henkilötietoja sisältävien rekistereiden tietoja ei näytetä. Ota "
                                              "tarvittaessa yhteys Selkarin pääkäyttäjään.")));
  }
}

bool TIsoPaaruutu::SalasanaVaihdettava(int32_t Kayttaja) {
  TKanta* passwd = FKannat ? FKannat->FindRekByName(QStringLiteral("passwd")) : nullptr;
  if (!passwd) return false;
  TRekKortti kortti;
  kortti.SetKanta(passwd);
  try {
    if (!kortti.Read(Kayttaja)) return false;
  } catch (const Exception& e) {
    TLog::Warning(QStringLiteral("TIsoPaaruutu.SalasanaVaihdettava"), e);
    return false;
  }
  // The expiry date is a packed date: byte order is date order.
  const QByteArray vanhenee = kortti.Get(4604);
  // The expiry day itself already counts as expired. An empty date means no expiry, and then only
  // the mark in the next line can demand a change.
  if (!vanhenee.isEmpty() && vanhenee <= TodayPvmRaw()) return true;
  return kortti.GetText(130) == QStringLiteral("1");
}

// Swaps the port text along with the protocol, but only if it holds the known port of the other
// protocol. With TCP 5000 and HTTP 8080 in the settings, ticking the box turns 5000 into 8080,
// while a self-chosen 6000 stays. The built-in default ports are tried when the pair from the
// settings does not apply.
void TIsoPaaruutu::ChkHttpClick(TObject*) {
  // The -1 stands for a text that is not a number, so that it is not taken for a default port and
  // overwritten.
  const int32_t portti = PaaRuutuLoginPortti(SrvPort->Text(), -1);
  TClientSettings& s = *FSettings;
  if (ChkHttp->Checked()) {
    if (s.SelkarHttpPort > 0 && portti == s.SelkarTcpPort)
      SrvPort->SetText(QString::number(s.SelkarHttpPort));
    else if (portti == ClientIniSelkarTcpPort)
      SrvPort->SetText(QString::number(ClientIniSelkarHttpPort));
  } else {
    if (s.SelkarTcpPort > 0 && portti == s.SelkarHttpPort)
      SrvPort->SetText(QString::number(s.SelkarTcpPort));
    else if (portti == ClientIniSelkarHttpPort)
      SrvPort->SetText(QString::number(ClientIniSelkarTcpPort));
  }
  // The protocol changes in the shared settings even when the port text was left alone, and the
  // next YhdistaSelkar connects with it.
  s.VaihdaProtokolla(ChkHttp->Checked());
}
