#include "mainscreen/SelkarVakriMain.h"

#include <QApplication>
#include <cstdio>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/versiotieto.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/salaista.h"
#include "mainscreen/PaaRuudunPalvelut.h"
#include "mainscreen/SarakeHakuKysely.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "mainscreen/UusiPaaRuutuTiedostot.h"
#include "config/ClientIni.h"
#include "config/SelkarHub.h"
#include "config/cliupdate.h"
#include "platform/CrashReporter.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Translations.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "vakri/editor/VakriEditoriUtils.h"
#include "vakri/files/VakriStress.h"
#include "vakri/files/VakriVarmaritFrm.h"
#include "vakri/files/VakriVersionsForm.h"
#include "vakri/selections/VakriOptimizationForm.h"
#include "vakri/views/VakriCliAsetuksetForm.h"
#include "vakri/views/VakriIkkunatCtrl.h"

namespace {

QString SelkarVakriQtLanguage(int32_t LangId) {
  switch (LangId) {
    case 2:
      return QStringLiteral("sv");
    case 3:
      return QStringLiteral("en");
    case 4:
      return QStringLiteral("de");
    default:
      return QStringLiteral("fi");
  }
}

}  // namespace

bool IsUpdateRun(const QStringList& Args) {
  for (const QString& a : Args) {
    if (a.size() < 2 || (a[0] != QLatin1Char('-') && a[0] != QLatin1Char('/'))) continue;
    if (a.mid(1).compare(QStringLiteral("update"), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

void InitUusiPaaRuutu() {
  PublishLocaleTables();
  CrashReporter->OnAssistant = &TIsoPaaruutu::LokalisoiVirheapuri;
}

void RunSelfUpdate(std::shared_ptr<TClientSettings> Settings) {
  auto ini = std::make_unique<TClientIni>();
  if (!ini->Read() || ini->SelkarHost().isEmpty() || ini->SelkarPort() <= 0) return;
  if (!Settings) Settings = std::make_shared<TClientSettings>(ClientSettingsFromIni(*ini));
  // No settings for the hub: the HTTPS choice is the main screen's, so
  // this run resolves as on TCP (port 2053 is forced to HTTPS there).
  auto hub = std::make_unique<TSelkarHub>();
  if (!ini->SelkarHubUrl().isEmpty()) hub->SetBaseUrl(ini->SelkarHubUrl());
  if (!ini->SelkarHubApikey().isEmpty()) hub->SetApikey(ini->SelkarHubApikey());
  const TIpResolveResult resolve = hub->DomainToIP(ini->SelkarHost(), ini->SelkarPort());
  auto talk = std::make_unique<TVuDerovuTalk>(nullptr, false, ctWindowsClient);
  talk->SetSettings(Settings);
  TConnectionStatus status = csConnectFail;
  try {
    status = talk->Connect(resolve, pTCP);
  } catch (const std::exception&) {
    status = csConnectFail;
  }
  if (status == csOk || status == csVersionFail) {
    try {
      TSelkarClientUpdater updater(ServerFacts().SrvVersio, uaClient, ini->CloudUpdate(), TIsoPaaruutu::UpdaterTarget());
      updater.DeleteOldVersions();
      if (status == csVersionFail || updater.CanAndShouldUpdate(TVersiotieto::ProgramVersion()))
        updater.Update();
    } catch (const std::exception&) {
      // Nothing is reported in this run.
    }
  }
  talk->DisconnectClients();
}

int RunSelkarVakri(int argc, char** argv) {
  QStringList rawArgs;
  for (int i = 1; i < argc; ++i) rawArgs << QString::fromLocal8Bit(argv[i]);
  // The silent update run shows nothing, so it must start without a display.
  std::unique_ptr<QCoreApplication> app;
  if (IsUpdateRun(rawArgs))
    app = std::make_unique<QCoreApplication>(argc, argv);
  else
    app = std::make_unique<QApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("selkarvakri"));
  InitUusiPaaRuutu();
  QStringList args = QCoreApplication::arguments();
  if (!args.isEmpty()) args.removeFirst();
  // The ini file once for the run: its connection and mode settings here,
  // the rest for the main screen.
  auto ini = std::make_shared<TClientIni>();
  ini->Read();
  auto settings = std::make_shared<TClientSettings>(ClientSettingsFromIni(*ini));
  TCloudClientUpdateSource::ApplySettings(*ini);
  ApplyCryptaajaAsetukset(ini->ScramblerParams());
  LoadQtTranslations(SelkarVakriQtLanguage(ini->LangId()));
  if (IsUpdateRun(args)) {
    RunSelfUpdate(settings);
    return 0;
  }
  return RunUserInterface(settings, std::move(ini));
}

int RunUserInterface(std::shared_ptr<TClientSettings> Settings, std::shared_ptr<const TClientIni> Ini) {
  int code = 0;
  // Every layer's services, for the whole run (the forms go before them).
  TPalvelujenAsennus palvelut;
  // From here on an exception that reaches the message loop is reported.
  AsennaVirheraportoija();
  try {
    Application->SetTitle(QStringLiteral("Orvex Selkar Q6 client"));
    Application->CreateForm([&Settings, &Ini, &palvelut](TComponent* Owner) {
      auto* paaRuutu = new TIsoPaaruutu(Owner, Settings, std::move(Ini));
      palvelut.SetPaaRuutu(paaRuutu);
      return paaRuutu;
    });
    Application->Run();
  } catch (const std::exception& e) {
    // The program's block ended with it: reported, with nothing to go on to.
    std::fprintf(stderr, "%s\n", e.what());
    try {
      if (CrashReporter->Report(e, false) == TCrashReporter::caRestart && CrashReporter->OnRestart)
        CrashReporter->OnRestart();
    } catch (const std::exception&) {
      // No window can be shown (no display): the message above stays.
    }
    code = 1;
  }
  // The lesson editor's copy dialog is kept without an owner.
  VapautaEditoriCopyDlg();
  // Frees the main screen: its session, threads and program-wide objects.
  CrashReporter.Reset();
  Application.Reset();
  ResetYhteysKatkesi();
  FreeFormUtil();
  return code;
}
