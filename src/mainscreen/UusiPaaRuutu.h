// The main screen: the program's main form with the banner, the registry
// and timetabling login panels, the launchers and the message bar, and the
// login settings that the rest of the program reads.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>
#include <nlohmann/json_fwd.hpp>

#include "Utils/Palvelut.h"
#include "Utils/utils.h"
#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "controls/skctrlsLink.h"
#include "mainscreen/MessageBarQueue.h"
#include "mainscreen/VakriVaihto.h"
#include "config/ClientIni.h"
#include "platform/CrashReporter.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/Timers.h"
#include "record/kentat.h"
#include "record/kenttanum.h"
#include "session/CliTalk.h"
#include "vakri/views/VakriHost.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "session/ClientSettings.h"

class TSelkarHub;
class TSpeechBubbleControl;
class TClientKannat;
class TVuzir;
class TClientOikeusNotify;
class TClientKoulunTiedot;
class TArvosanaCacheLahde;
class TOhjelmanCachet;
class TSelkarKentat;
class TTulostusValintaForm;
class TVuDerovuTalk;
class TDdeServerConv;
class TSelkarRekisterit;
class TMessageBarQueue;
class TClientTimer;
class TStatusBar;
class TStatusPanel;
class TBitmap;
class TOpenIdClientSelkar;
class TOpenIdTokenPollerThread;
class TOpenIdSelkarLoginThread;
struct TOpenIdDeviceAuthorizationDataModel;
struct TOpenIdAuthInfoModel;
enum TOpenIdPollerState : uint8_t;
struct TMessageBarItem;
class TVakriKoulutManagerClient;
class TVakriUpdateTimer;
class TVakriHakija;
class TVakriKoulu;
class TCustomForm;
class TClientUpdaterThread;

// The timetabling dialogs the launcher opens.
enum TVakriIkkunaLaji {
  vilAsetukset,        // modal; mrYes: the file is to be deleted
  vilVarmuuskopiot,    // modal
  vilVersionhallinta,  // modal
  vilStressaaja,
  vilDedazodo,         // modal
  vilTesti,
  vilUusiTiedosto,
  vilHaeResurssi,
  vilPoistaTiedosto,
};
struct TVakriIkkunaPyynto {
  TVakriIkkunaLaji Laji = vilAsetukset;
  TVakriKoulu* Koulu = nullptr;
  TCustomForm* Kutsuja = nullptr;
};

// Publishes the built-in translation tables to the text lookup; runs once
// (the main routine calls it before anything is looked up; calling it again
// publishes the same tables).
void PublishLocaleTables();

// Text 31322: the login address looks like a numeric IP address.
QString PaaRuutuIpVaroitus();

// The crash reporter as the program uses it: its texts, the sending of a
// report as a mail through the registry server's message queue, the
// client's restart. Exceptions that reach the message loop show it.
void AsennaVirheraportoija();
// Sends a saved report (the crash reporter's OnSend).
bool LahetaVirheraportti(const QString& Tiedosto, const TCrashReport& Raportti,
                         const std::function<void(TCrashSendStage)>& Vaihe, QString& Syy);

enum TPaaruutuMode { prNone, prLoginSelkar, prOnlySelkar, prSelkar_VakriLogin, prSelkarVakri };

enum TOpenIdLoginState {
  olsSelectSchoolAndServer,
  olsSelectProviderChoice,
  olsShowLoginCode,
  olsLoginInProgress,
  olsLoginFailed,
  olsLoginSuccess,
  olsLoginCancel
};

enum TTrafficLight { tlGreen, tlYellow, tlRed };

// The controller class the launcher opens a register with ("TOppRekRuutu",
// ..., "TSimpleRekRuutu" for any other name).
QString RekRuutuLuokka(const QString& RekNimi);
// Creates the controller of the named class.
using TRekRuutuLuoja = std::function<void(const QString& Luokka, const QString& RekNimi, const QString& Otsikko,
                                          const QByteArray& Avattavat, uint8_t Avaaja)>;
// True when Text is a dotted IPv4 address.
bool OnIpv4Osoite(const QString& Text);


class TIsoPaaruutu : public TForm {
 public:
  // Settings: the run's connection and mode settings, which the main
  // screen shares with both sessions; without them the main screen builds
  // its own from the ini file when it is created. Ini: the ini file as the
  // main routine read it for the run, taken instead of reading it again.
  explicit TIsoPaaruutu(TComponent* AOwner = nullptr, std::shared_ptr<TClientSettings> Settings = nullptr,
                        std::shared_ptr<const TClientIni> Ini = nullptr);
  ~TIsoPaaruutu() override;

  TClientSettings& Settings() const { return *FSettings; }

  // Banner.
  TPanel* Banneri = nullptr;
  TPanel* SelkarLabelPanel = nullptr;
  TLabel* VersioLabel = nullptr;
  TLabel* KouluLabel = nullptr;
  TLabel* LoggedUserNameLabel = nullptr;
  TPanel* TestLabel = nullptr;
  TPanel* VakriLabelPanel = nullptr;
  TLabel* VakriLabel = nullptr;
  TLabel* VakriTiedNimi = nullptr;
  TLabel* OrvexLogo = nullptr;
  // Registry login panel.
  TPanel* SelkarLoginPanel = nullptr;
  TLabel* IpCaption = nullptr;
  TEdit* SrvIp = nullptr;
  TLabel* PorttiCaption = nullptr;
  TEdit* SrvPort = nullptr;
  TCheckBox* ChkHttp = nullptr;
  TPanel* SubPanelLoginData = nullptr;
  TLabel* LoginCaption = nullptr;
  TEdit* LoginName = nullptr;
  TLabel* PasswdCaption = nullptr;
  TEdit* Passwd = nullptr;
  TButton* Login = nullptr;
  TPanel* SubPanelOpenIdData = nullptr;
  // School field of the login panel.
  TQuorLinkBox* FKouluLista = nullptr;
  // Timetabling login panel.
  TPanel* VakriLoginPanel = nullptr;
  TLabel* VakriServerCaption = nullptr;
  TEdit* VakriServerEdit = nullptr;
  TLabel* PorttiCaption2 = nullptr;
  TEdit* VakriPortEdit = nullptr;
  TButton* LoginToVakri = nullptr;
  // Registry launcher.
  TPanel* SelkarToiminnotPanel = nullptr;
  TGroupBox* RekGroupBox = nullptr;
  TGroupBox* ApuRekGroupBox = nullptr;
  TGroupBox* YllapitoGroupBox = nullptr;
  TGroupBox* AmmYleissivGroupBox = nullptr;
  TGroupBox* MuutRekGroupBox = nullptr;
  TGroupBox* ToimintoGroupBox = nullptr;
  TNumListBox* RekLista = nullptr;
  TNumListBox* ApuRekLista = nullptr;
  TNumListBox* YllapitoLista = nullptr;
  TNumListBox* AmmYleissivLista = nullptr;
  TNumListBox* MuutRekLista = nullptr;
  TNumListBox* ToimintoLista = nullptr;
  TEdit* Pikahaku = nullptr;
  // Timetabling launcher.
  TPanel* VakriToiminnotPanel = nullptr;
  TGroupBox* VakriGroupBox = nullptr;
  TNumListBox* VakriLista = nullptr;
  TEdit* VakriPikaHaku = nullptr;
  // Message bar.
  TPanel* MessagebarBackPanel = nullptr;
  TStatusBar* MessageBar = nullptr;
  TButton* MessageBarPrev = nullptr;
  TButton* MessageBarNext = nullptr;
  TLabel* MessageBarLkm = nullptr;
  TButton* HandleMessagebarBtn = nullptr;
  TButton* UpdateMessagebarBtn = nullptr;
  TTimer* PaaruutuTimer = nullptr;
  // OpenID sign-in controls of the login panel.
  TButton* GetProviderChoicesBtn = nullptr;
  TLabel* ProviderChoiceCaption = nullptr;
  TComboBox* ProviderChoiceComboBox = nullptr;
  TLabel* LoginCodeCaption = nullptr;
  TEdit* LoginCodeEdit = nullptr;
  TButton* LoginCodeCopyBtn = nullptr;
  TLabel* OpenIdLoginInfoCaption = nullptr;
  TButton* OpenIdLoginBtn = nullptr;
  // Warnings beside an address typed as a numeric IP address.
  TImage* FLoginWarningIcon = nullptr;
  TImage* FLoginWarningVakriIcon = nullptr;
  TSpeechBubbleControl* FLoginWarningInfo = nullptr;
  // Banner pop-up menu.
  TPopupMenu* PaaPopUp = nullptr;
  TMenuItem* LocRefresh = nullptr;
  TMenuItem* LocNumbers = nullptr;
  TMenuItem* FieldNumMenu = nullptr;
  TMenuItem* LocKieli = nullptr;
  TMenuItem* LocSuomi = nullptr;
  TMenuItem* LocSvenska = nullptr;
  TMenuItem* LocEnglish = nullptr;
  TMenuItem* LocGerman = nullptr;
  TMenuItem* mnuKalusta = nullptr;
  TMenuItem* mnuNollaaAsetukset = nullptr;
  TMenuItem* mnuVakriStress = nullptr;
  TMenuItem* mnuVakriDedazodo = nullptr;
  TMenuItem* mnuVakriTest = nullptr;
  // The e-mail and text-message status reports (administrators).
  TMenuItem* SMTPTilarapMenuItem = nullptr;
  TMenuItem* SMStilaraporttiMenuttem = nullptr;

  // Form events.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  void FormResize(TObject* Sender);

  // Login.
  void ReadIniSettings();
  TPikaHakuOsumat KouluListaGetList();
  // The number of the school field's chosen line, -1 when none.
  int32_t KouluListaValinta();
  void LoginClick(TObject* Sender);
  void LoginNameKeyPress(TObject* Sender, QChar& Key);
  void PasswdKeyPress(TObject* Sender, QChar& Key);
  void HandleMFACheck(TLoginState& State);
  QByteArray KysyAvaintiedostonSalasana();
  void HandleLoginSuccess();
  // The user's card asks for a new password: its expiry date (field 4604)
  // is today or past, or field 130 is "1".
  bool SalasanaVaihdettava(int32_t Kayttaja);
  void ChkHttpClick(TObject* Sender);

  // Registry connection and client update.
  bool YhdistaSelkar(const QString& Domain, int32_t Port, bool Temporary);
  void NaytaYhteysvirhe(const TIpResolveResult& Resolve, bool ReportToHub, bool IsVakri);
  bool TarkistaPaivitys(bool Forced);

  // Modes and captions.
  void SetPaaruutuMode(TPaaruutuMode Mode, TObject* Sender = nullptr);
  void LokalisoiTekstit();
  // The crash reporter's texts in the current language.
  static void LokalisoiVirheraportti();
  // Names the pages and controls of the crash reporter's sending assistant.
  static void LokalisoiVirheapuri(TCrashAssistant& Apuri);
  void JarjestaRekisteriLaatikot();
  void SrvIpChange(TObject* Sender);
  void ToggleLoginWarningInfo(TObject* Sender);

  // Registry launcher.
  void PaivitaListat();
  void PaivitaKaikkiListat(TObject* Sender = nullptr);
  void AvaaRekisteri(TObject* Sender, const QString& Nimi, const QString& Otsikko, const QByteArray& Avattavat,
                     uint8_t Avaaja);
  // Makes the register window AvaaRekisteri opens; empty: until the full
  // controllers exist every class opens the plain one.
  TRekRuutuLuoja RekRuutuLuoja;
  void RekListaClick(TObject* Sender);
  void ToimintoListaClick(TObject* Sender);
  // The help-video item stays yellow until the user has opened it.
  void ToimintoListaDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State);
  void LahetaViestiKaikille();
  TSelkarRekisterit* SelkarRekisterit() const { return FSelkarRekisterit.get(); }
  TOhjelmanCachet* ArvosanaCachet() const { return FArvosanaCachet.get(); }

  // Message bar.
  void UpdateMessagebar(TObject* Sender);
  void HaeMessagebarItems();
  void PaivitaMessageBarQueue();
  void HandleMessagebarBtnClick(TObject* Sender);
  void UpdaterDone(bool Success);
  TMessageBarQueue* MessageBarQueue() const { return FMessageBarQueue.get(); }
  // The icon the bar's current item shows ("maintenance", "error", "caution" or empty).
  QString MessageBarIconName() const;
  void MessageBarDrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect);

  // Timers.
  void PaaruutuTimerTimer(TObject* Sender);
  // Owner drawing and hint of the launcher list while it lists files.
  void VakriListaDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State);
  void VakriListaMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ReadUserObjectLimit();
  bool GetUserObjectLimitReached();
  TClientTimer* ClientTimer() const { return FClientTimer.get(); }
  int32_t TimerTickCounter() const { return FTimerTickCounter; }
  void SetTimerTickCounter(int32_t Value) { FTimerTickCounter = Value; }
  TTrafficLight UserObjectLimitState() const { return FUserObjectLimitState; }
  // The quota and the object count behind it (the count is unknown here;
  // tests set both).
  void SetUserObjectLimit(int32_t Value) { FUserObjectLimit = Value; }
  std::function<int32_t()> UserObjectCount;

  // OpenID device-flow login.
  void HandleOpenIdLoginFlow();
  void GetProviderChoicesBtnClick(TObject* Sender);
  void ProviderChoiceComboBoxSelect(TObject* Sender);
  void OpenIdLoginBtnClick(TObject* Sender);
  void LoginCodeCopyBtnClick(TObject* Sender);
  std::unique_ptr<nlohmann::ordered_json> HaeOpenIdAsetukset(int32_t KouluId);
  std::unique_ptr<TOpenIdDeviceAuthorizationDataModel> HaeDeviceCode(const QString& ClientId,
                                                                     const QString& MetadataDocument,
                                                                     const nlohmann::ordered_json& Asetukset);
  // The poller works with a client of its own over the settings and a copy
  // of the answer; false when it refuses the answer and none runs.
  bool KaynnistaTokenPoller(const TOpenIdDeviceAuthorizationDataModel& Data, const nlohmann::ordered_json& Asetukset,
                            const QString& ClientId);
  // The poller's end, on the poller thread: the tokens are stored before
  // the success flag.
  void OpenIdPollDone(TOpenIdPollerState State, std::unique_ptr<TOpenIdAuthInfoModel> Malli);
  bool OpenIdKirjaudu();
  void OpenIdLoginThreadTerminate(TObject* Sender);
  // False when the address did not go to the browser (not https).
  bool AvaaSelaimessa(const QString& Osoite);
  TOpenIdLoginState OpenIdLoginState() const { return FOpenIdLoginState; }
  TDateTime OpenIdLoginCodeExpiryTime() const { return FOpenIdLoginCodeExpiryTime; }
  const QString& OpenIdLogoutEndpoint() const { return FOpenIdLogoutEndpoint; }
  // Length of a provider "second" and of the login thread's pause (ms);
  // tests shorten them.
  int OpenIdSecondMs = 1000;
  int OpenIdSleepMs = 100;
  void PoistaSuljeValikosta();
  // Opening of the local conversation: the route-planning exchange.
  void DdeAiheChange(TObject* Sender);
  void btnLogOutClick(TObject* Sender);

  // Timetabling launcher and login.
  bool VakriKaytettavissa();
  void NaytaVakriLista(int Mode);
  void NaytaVakriPikaHaku(bool Nayta);
  QString PikaHakuTeksti(TEdit* Haku) const;
  void VakriListaClick(TObject* Sender);
  void LoginToVakriClick(TObject* Sender);
  bool KirjauduVakriin();
  void VakriKirjautunut();
  void VakriKirjauduUlos(bool Force);
  void SuljeVakri();
  bool SaakoKirjautuaUlos();
  static bool OnVakriIkkuna(TCustomForm* Form);
  void VakriYhteysKatkesi(TObject* Sender);
  bool PeruutaVakriDialogit();
  void PaivitaTiedostonNimi();
  void HaeVakriTiedostot();
  void FilteroiVakriLista();
  void AlustaVakriUser();
  void AsetaTunnisteVakrissa(int32_t OpettajaNumero);
  void AvaaPerustiedot();
  void AvaaRyhmittely();
  void AvaaValinnat();
  void AvaaSijoittelu();
  void AvaaAsetukset();
  void AvaaVarmuuskopiot();
  void AvaaVersionhallinta();
  // The switch-file dialog for the open file.
  void VaihdaTiedosto();
  void mnuVakriStressClick(TObject* Sender);
  void mnuVakriDedazodoClick(TObject* Sender);
  void mnuVakriTestClick(TObject* Sender);
  // Opening timetable files.
  void AvaaVakriTiedosto(const QString& SrvFileName);
  void TuoVakriTiedosto();
  bool VaihdaTyojarjestys(TVakriKoulu* Koulu);
  void CheckVakriBackups(int Mode, TCustomForm* Parent = nullptr);
  TVakriKoulu* VakriKoulu() const { return FVakriKoulu; }
  void SetVakriKoulu(TVakriKoulu* Value);
  TVakriKoulutManagerClient* VakriSession() const { return FVakriTalk.get(); }
  TVakriUpdateTimer* VakriTimer() const { return FVakriUpdateTimer.get(); }
  int VakriListaMode() const { return FVakriListaMode; }
  bool PassWdAnnettu(const QByteArray& UniqueId) const;

  TPaaruutuMode PaaruutuMode() const { return FPaaruutuMode; }
  int32_t LoginCount() const { return FLoginCount; }
  int32_t MoniOppilId() const { return FMoniOppilId; }
  TButton* LogOutBtn() const { return FLogOutBtn; }
  TSelkarHub* SelkarHub() const { return FSelkarHub.get(); }
  TConnectionStatus LastSelkarConnectResult() const { return FLastSelkarConnectResult; }
  const TIpResolveResult& LastSelkarIpResolve() const { return FLastSelkarIpResolve; }
  TDdeServerConv* SelkarDDE() const { return FSelkarDDE; }
  bool CheckUpdates() const { return FCheckUpdates; }
  bool UpdateNotifications() const { return FUpdateNotifications; }
  bool CloudUpdate() const { return FCloudUpdate; }
  // The background update has finished and announced itself.
  bool VersionUpdateAvailable() const { return FVersionUpdateAvailable->load(); }
  // The ini file in use (the command line's, else the current folder's).
  QString IniFileName() const;

  // Where the updater writes (empty: the running program) and its source
  // (null: the cloud store); tests point them elsewhere.
  static void SetUpdaterTarget(const QString& ExePath);
  static QString UpdaterTarget();

  // Maintenance menu, quick searches, small commands, the search-line
  // parameter questions and the status reports.
  void KytkeValikot();
  void LogoImageClick(TObject* Sender);
  void LocRefreshClick(TObject* Sender);
  void LocNumbersClick(TObject* Sender);
  void LocSuomiClick(TObject* Sender);
  void FieldNumMenuClick(TObject* Sender);
  void mnuKalustaClick(TObject* Sender);
  void mnuNollaaAsetuksetClick(TObject* Sender);
  // Translation editing: the register "quorasdata" and feature bit 0.
  bool KaannostenMuokkaus() const;
  bool HighLighHelpVideos() const { return FHighLighHelpVideos; }
  bool HelpVideosInfoPending() const { return FShowHelpVideosInfo; }
  // The one-time notice of the timetabling help videos.
  void ShowHelpVideosInfo();
  void PikahakuEnter(TObject* Sender);
  void PikahakuExit(TObject* Sender);
  void PikahakuKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void FilteroiRekisteriLista();
  void ApplicationEventsMessage(TAppMessage& Msg, bool& Handled);
  void PaivitaIkkunaLuettelo();
  // Printout files of the program's own temporary folder go when the main
  // screen is destroyed.
  void PoistaTilapaistiedostot();
  void AvaaKirjautumisavaimet();
  void AvaaMFAWizard();
  // The password-change dialog; true once the server took a new password.
  bool VaihdaSalasana(bool Forced);
  void NaytaVersioInfo();
  void ToimintoListaValikot(int32_t Nro);
  int32_t KysyKurssi(TCustomForm* Form, const QString& Info);
  int32_t KysyLaajuustyyppi(TCustomForm* Form, const QString& Info);
  int32_t KysyKeskiarvonLaskentatapa(TCustomForm* Form, const QString& Info);
  int32_t KysyLinkki(TCustomForm* Form, const QString& Info, const QString& Otsikko, const QString& KantaNimi,
                     const QString& Aakkostus);
  bool KysyHakuArvo(QString& Value, bool& SaveDefault, const QString& ParamCaption, const QString& Info,
                    int Tyyppi);
  bool KysyHakuParametri(QString& Value, const QString& Info, int Tyyppi);
  void TulostaSMTPRaportti();
  void TulostaSMSRaportti();
  void SMTPTilarapMenuItemClick(TObject* Sender);
  void SMStilaraporttiMenuttemClick(TObject* Sender);
  void TulostaSignRaportti();
  void TulostaVardaVirheraportti();
  // The student register on the cards whose automatic KOSKI (or eHOKS)
  // transfer failed.
  void AvaaEpaonnistuneetSiirrot(bool Koski);
  // Stand-ins a test sets for the launcher's dialogs (true when it took the
  // request, with the dialog's modal result) and the import of a timetable
  // file (the file's server name; false when nothing came), and the overlap
  // list printed after an import; unset, the real ones run.
  std::function<bool(const TVakriIkkunaPyynto& Pyynto, int& Tulos)> OnAvaaVakriDialogi;
  std::function<bool(QString& SrvFileName)> OnTuoVakriTiedosto;
  std::function<void(const QString& Otsikko)> OnTulostaTuontiTuplat;

 private:
  void BuildForm();
  void BuildMessageBar();
  void BuildOpenIdPanel();
  void LopetaOpenIdSaikeet();
  void NaytaMessageBar();
  void FreeSession();
  void LoginFailed(const TLoginResult& Result);
  void TellHubAfterLogin(const QString& Username);
  // The hub hears of a login through the registry server.
  void TellHubViaServer(const QString& Username, int32_t SchoolId);
  QString ShortClientVersion() const;

  std::shared_ptr<TClientSettings> FSettings;
  bool FSettingsGiven = false;
  // The ini file as the main routine read it, till the form reads its settings.
  std::shared_ptr<const TClientIni> FIni;
  std::unique_ptr<TSelkarHub> FSelkarHub;
  std::unique_ptr<TClientKannat> FKannat;
  std::unique_ptr<TVuzir> FVuzir;  // the program-wide progress indicator
  std::unique_ptr<TVuDerovuTalk> FSession;
  std::unique_ptr<TVuDerovuTalk> FTmpClientTalk;
  std::unique_ptr<TClientOikeusNotify> FOikeusNotify;
  std::unique_ptr<TClientKoulunTiedot> FKoulunTiedot;
  // The grade model's program-wide caches, made right after login and
  // installed for the layers below while the session lasts.
  std::unique_ptr<TOhjelmanCachet> FArvosanaCachet;
  std::unique_ptr<TPalvelutScope<TOhjelmanCachet>> FArvosanaCachetScope;
  std::unique_ptr<TPalvelutScope<TArvosanaCacheLahde>> FArvosanaCacheScope;
  void LuoArvosanaCachet(TVuDerovuTalk* Talk);
  void VapautaArvosanaCachet();
  std::unique_ptr<TSelkarKentat> FSelkarKentat;
  // The program-wide print dialog of the session's printouts, made at login
  // so that one printout's choices stay for the next.
  std::unique_ptr<TTulostusValintaForm> FTulostusValinta;
  TDdeServerConv* FSelkarDDE = nullptr;
  TButton* FLogOutBtn = nullptr;

  TPikaHakuOsumat FHaetutKoulut;
  TTukiyhteysInfoArray FHaetutTukiyhteydet;
  QByteArray FTukiyhteysPrivateKey;
  QByteArray FPrivateKey;
  TIntegerArray FKouluNumerot;
  bool FShowAllSchools = true;
  bool FShowSchoolField = true;
  TWebPageLinks FWebPageLinks;
  int32_t FLoginCount = 0;
  int32_t FMoniOppilId = 0;
  TPaaruutuMode FPaaruutuMode = prNone;
  bool FCheckUpdates = true;
  bool FUpdateNotifications = false;
  bool FCloudUpdate = false;
  bool FUseLogOut = false;
  bool FOpenIdLoginEnabled = false;
  bool FHighLighHelpVideos = true;
  bool FShowHelpVideosInfo = true;
  // Shared with the background updater, which may outlive the form.
  std::shared_ptr<std::atomic<bool>> FVersionUpdateAvailable = std::make_shared<std::atomic<bool>>(false);
  // The background download; awaited when the main screen goes, so that the
  // program never ends in the middle of writing the new version.
  std::unique_ptr<TClientUpdaterThread> FPaivitysSaie;
  TConnectionStatus FLastSelkarConnectResult = csConnectFail;
  TIpResolveResult FLastSelkarIpResolve;
  QString FIniFileName;
  // The ini file's e-mail sender, handed to the printouts at login.
  QString FIniSmtpSender;
  QString FBannerColorText;
  bool FClosing = false;
  // FormCloseQuery is past its questions and waits with messages let through.
  bool FSulkuKesken = false;

  std::unique_ptr<TSelkarRekisterit> FSelkarRekisterit;
  std::unique_ptr<TMessageBarQueue> FMessageBarQueue;
  // The message bar's severity icons, made the first time one is drawn.
  std::unique_ptr<TBitmap> FMaintenanceBmp;
  std::unique_ptr<TBitmap> FErrorBmp;
  std::unique_ptr<TBitmap> FCautionBmp;
  std::unique_ptr<TClientTimer> FClientTimer;
  TMessageBarItemType FShownMessageBarType{};
  int32_t FTimerTickCounter = 0;
  int32_t FKoulunTiedotChangeCount = 0;
  int32_t FUserObjectLimit = 0;
  TTrafficLight FUserObjectLimitState = tlGreen;

  TOpenIdLoginState FOpenIdLoginState = olsSelectSchoolAndServer;
  int32_t FOpenIdLoginSchoolId = 0;
  std::unique_ptr<nlohmann::ordered_json> FOpenIdSettings;
  // The client of the chosen provider, which fetched the device code.
  std::unique_ptr<TOpenIdClientSelkar> FOpenIdClient;
  // The device-authorization answer: the login code and the browser address.
  std::unique_ptr<TOpenIdDeviceAuthorizationDataModel> FOpenIdDeviceAuthDataModel;
  TDateTime FOpenIdLoginCodeExpiryTime = 0;
  QString FOpenIdLogoutEndpoint;
  std::unique_ptr<TOpenIdTokenPollerThread> FOpenIdTokenPollerThread;
  std::unique_ptr<TOpenIdSelkarLoginThread> FOpenIdLoginThread;
  // Written by the poller thread at its end (tokens before the flag).
  std::atomic<bool> FOpenIdPollSuccess{false};
  std::atomic<bool> FOpenIdPollTerminated{false};
  std::unique_ptr<TOpenIdAuthInfoModel> FOpenIdAuthInfoModel;
  TOpenIdLoginResult FOpenIdLoginResult;
  bool FOpenIdLoggedIn = false;

  // The timetabling side.
  void VakriPikaHakuKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  // Kind: a TVakriWindows value of the window framework.
  void AvaaVakriIkkuna(int Laji, int32_t NaytettavaTyyppi = 0, const QString& NaytettavaTxt = QString());
  // The modal result of a modal dialog, else 0.
  int AvaaVakriDialogi(TVakriIkkunaLaji Laji);
  // 1 right or not needed, -1 wrong (told), 0 cancelled.
  int TarkistaTiedostonSalasana(TVakriKoulu* Koulu, bool Vaihto);
  void LisaaPassWdKoulu(const QByteArray& UniqueId);
  void NaytaVakriPaivitysVirhe(int32_t Koodi);
  std::unique_ptr<TVakriKoulutManagerClient> FVakriTalk;
  std::unique_ptr<TVakriUpdateTimer> FVakriUpdateTimer;
  // The shared query cache; it follows the open school with the timer.
  std::unique_ptr<TVakriHakija> FVakriHakija;
  // The file whose hint the launcher list shows; a failed drawing asks the
  // main timer to rebuild the file list (not inside a paint).
  QString FHintTunniste;
  bool FVakriListaUudelleen = false;
  TVakriKoulu* FVakriKoulu = nullptr;
  std::vector<QByteArray> FPassWdKoulut;
  QString FVakriPikaHakuAlussa;
  int FVakriListaMode = 0;
  // The update timer found the open file no longer active.
  bool FVakriEiAktiivinen = false;
};
