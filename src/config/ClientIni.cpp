/*
 * Turns the client's ini file into typed fields, and those into connection settings. Read picks
 * the file name, loads it through TSetupIni and copies each key with its fallback, working out on
 * the way the values that take more than one step: the hash salt, web links, school list and
 * window position. ClientSettingsFromIni only uses the getters of a TClientIni, so Read has to run
 * first for the file to have any effect.
 */
#include "config/ClientIni.h"

#include "config/SelkarHub.h"
#include "config/SetupIni.h"
#include "Utils/Digests.h"
#include "platform/FileUtils.h"
#include "platform/StrUtils.h"
#include "platform/SysInfo.h"

// The whole matching parameter is returned as the name, not just the part around ".ini", and the
// match is case-sensitive, so "X.INI" is passed over. The slash is added only where it is missing:
// "/opt/app" gives "/opt/app/vuderovu.ini" and "/" gives "/vuderovu.ini".
QString TClientIni::FindIniFileName(const QStringList& params, const QString& currentDir) {
  for (const QString& p : params)
    if (p.contains(QLatin1String(".ini"))) return p;
  QString dir = currentDir;
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir + QStringLiteral("vuderovu.ini");
}

bool TClientIni::Read() {
  FFilename.clear();
  QStringList params;
  // Starts at 1 because parameter 0 is the program itself.
  for (int i = 1; i <= ParamCount(); ++i) params << ParamStr(i);
  FFilename = FindIniFileName(params, GetCurrentDir());

  TSetupIni ini(QStringLiteral("Client"));
  // The name must be set before ReadIni, and ReadIni must run before the first value is fetched.
  ini.SetFileName(FFilename);
  ini.ReadIni();

  const QString debug = QStringLiteral("Debug");
  FDebugFile = ini.ReadString(debug, QStringLiteral("DebugFile"), QString());
  FDebugLevel = ini.ReadInteger(debug, QStringLiteral("Level"), 0);
  FDebugSlowQueryMs = ini.ReadInteger(debug, QStringLiteral("SlowQueryMs"), 1000);

  const QString settings = QStringLiteral("Settings");
  FFont = ini.ReadString(settings, QStringLiteral("Font"), QString());
  FFontSize = ini.ReadInteger(settings, QStringLiteral("FontSize"), 0);
  FColorTestMode = ini.ReadString(settings, QStringLiteral("TestModeColor"), QStringLiteral("$00D0CCFF"));
  FColorTopBanner = ini.ReadString(settings, QStringLiteral("BannerBackColor"), QStringLiteral("$00996100"));
  // Presence is the switch: any non-empty text turns this on, even "0".
  FPrintSeparateChars = !ini.ReadString(settings, QStringLiteral("PrintSeparateChars"), QString()).isEmpty();
  FOrvexSignApiUrl = ini.ReadString(settings, QStringLiteral("OrvexSignApiUrl"), QString()).trimmed();
  FReadOnlyTimeout = ini.ReadInteger(settings, QStringLiteral("ReadOnlyTimeout"), 300);
  FCheckUpdates = ini.ReadBoolean(settings, QStringLiteral("CheckForUpdates"), true);
  FUpdateNotifications = ini.ReadBoolean(settings, QStringLiteral("UpdateNotifications"), false);
  FLocDebug = ini.ReadBoolean(settings, QStringLiteral("LocDebug"), false);
  FShowFieldNumbers = ini.ReadBoolean(settings, QStringLiteral("FieldNumbers"), false);
  // A bad salt would silently give identifiers no other site can match:
  // keep the default and report the key, never the value.
  FHetuHashSalt = ini.ReadString(settings, QStringLiteral("HetuHashSalt"), QString()).toLatin1();
  FScramblerParams = ini.ReadString(settings, QStringLiteral("ScramblerParams"), QString());
  // Remembered until the end because FErrorMessages is assigned as a whole there, which would wipe
  // a message added now. An empty salt is not an error and quietly takes the default.
  bool badSalt = false;
  if (FHetuHashSalt.isEmpty()) {
    FHetuHashSalt = DefaultHetuHashSalt();
  } else if (!IsValidHetuHashSalt(FHetuHashSalt)) {
    FHetuHashSalt = DefaultHetuHashSalt();
    badSalt = true;
  }

  const QString admin = QStringLiteral("Admin");
  FSekoitusMode = ini.ReadBoolean(admin, QStringLiteral("Sekoita"), false);
  FCustomVersionInfoSelkar = ini.ReadString(admin, QStringLiteral("Versio"), QString());
  FCustomVersionInfoVakri = ini.ReadString(admin, QStringLiteral("VakriVersio"), QString());
  FSupportMode = ini.ReadBoolean(admin, QStringLiteral("Tuki"), false);
  FTukiyhteysPrivateKeyFile = ini.ReadString(admin, QStringLiteral("TukiyhteysPrivateKeyFile"), QString());
  FTammervaTestMode = ini.ReadBoolean(admin, QStringLiteral("Tammerva"), false);

  const QString login = QStringLiteral("Login");
  FShowLogOutButton = ini.ReadBoolean(login, QStringLiteral("LogOutButton"), false);
  const QString school = ini.ReadString(login, QStringLiteral("School"), QString());
  FOpenIdLogin = ini.ReadBoolean(login, QStringLiteral("OpenIdLogin"), false);
  FPrivateKeyFile = ini.ReadString(login, QStringLiteral("KeyFile"), QString());
  FUsername = ini.ReadString(login, QStringLiteral("Username"), QString());

  FVakriRuzeEnabled = ini.ReadBoolean(QStringLiteral("Vakri"), QStringLiteral("RuzeEnable"), false);

  const QString language = QStringLiteral("Language");
  FLangId = ini.ReadInteger(language, QStringLiteral("LangId"), 1);
  FSubLangId = ini.ReadInteger(language, QStringLiteral("SubLangId"), 0);
  FLangFilename = ini.ReadString(language, QStringLiteral("File"), QString());

  const QString socket = QStringLiteral("Socket");
  FPreferIPv6 = ini.ReadBoolean(socket, QStringLiteral("UseIPv6"), false);
  FSelkarHost = ini.ReadString(socket, QStringLiteral("Host"), QStringLiteral("127.0.0.1"), true);
  // The fallback repeats the field's initial value in the class, so an object that was never read
  // agrees with one read from an empty file; change both together.
  FSelkarPort = ini.ReadInteger(socket, QStringLiteral("Port"), 1222);
  FSelkarHttpPort = ini.ReadInteger(socket, QStringLiteral("HttpPort"), 0);
  FAllowModifySelkarHost = ini.ReadBoolean(socket, QStringLiteral("Enable"), true);
  FVakriHost = ini.ReadString(socket, QStringLiteral("VakriHost"), QString());
  FVakriPort = ini.ReadInteger(socket, QStringLiteral("VakriPort"), 0);
  FVakriHttpPort = ini.ReadInteger(socket, QStringLiteral("VakriHttpPort"), 0);
  FAllowModifyVakriHost = ini.ReadBoolean(socket, QStringLiteral("ZuvuzUrable"), true);
  FPollInterval = ini.ReadInteger(socket, QStringLiteral("PollInterval"), 1);
  FKeepalive = ini.ReadBoolean(socket, QStringLiteral("Keepalive"), true);
  FHttpClientRefreshInterval = ini.ReadInteger(socket, QStringLiteral("ClientRefreshInterval"), 5);

  FSmtpSender = ini.ReadString(QStringLiteral("Smtp"), QStringLiteral("Sender"), QString());

  FWebPageLinks.clear();
  // Takes Webpage1 to Webpage10; a gap in the numbering does no harm, as a value without a comma
  // is just skipped. The split is at the first comma, so "Help,a,b" gives the caption "Help" and
  // the address "a,b": an address may hold commas, a caption may not. Entries with either half
  // empty are dropped.
  for (int n = 1; n <= 10; ++n) {
    const QString value = ini.ReadString(QStringLiteral("Info"), QStringLiteral("Webpage%1").arg(n), QString());
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma < 0) continue;
    TWebPageLink link{value.left(comma), value.mid(comma + 1)};
    if (!link.Caption.isEmpty() && !link.Url.isEmpty()) FWebPageLinks.push_back(link);
  }

  const QString desktop = QStringLiteral("Desktop");
  FDefaultWidth = ini.ReadInteger(desktop, QStringLiteral("DefaultWindowWidth"), 1024);
  FDefaultHeight = ini.ReadInteger(desktop, QStringLiteral("DefaultWindowHeight"), 768);
  const QString position = LowerCase(ini.ReadString(desktop, QStringLiteral("DefaultPosition"), QString()));

  const QString experimental = QStringLiteral("Experimental");
  FSelkarHubUrl = ini.ReadString(experimental, QStringLiteral("SelkarHubUrl"), QString());
  FSelkarHubApikey =
      ini.ReadString(experimental, QStringLiteral("SelkarHubApikey"), QString::fromLatin1(SelkarHubDefaultApikey));
  FSelkarHubSalt =
      ini.ReadString(experimental, QStringLiteral("SelkarHubSalt"), QString::fromLatin1(SelkarHubDefaultSalt));
  FCloudUpdate = ini.ReadBoolean(experimental, QStringLiteral("CloudUpdate"), false);
  FBucket = ini.ReadString(experimental, QStringLiteral("CloudUpdateBucket"), QString());
  FAccessKey = ini.ReadString(experimental, QStringLiteral("CloudUpdateAccessKey"), QString());
  FSecretKey = ini.ReadString(experimental, QStringLiteral("CloudUpdateSecretKey"), QString());
  FStagingBucket = ini.ReadString(experimental, QStringLiteral("CloudUpdateStagingBucket"), QString());
  FStagingAccessKey = ini.ReadString(experimental, QStringLiteral("CloudUpdateStagingAccessKey"), QString());
  FStagingSecretKey = ini.ReadString(experimental, QStringLiteral("CloudUpdateStagingSecretKey"), QString());

  // Cleared first so that a repeated Read keeps no old schools. An empty value or "ASK" in any
  // letter case leaves the list empty and means all. A single positive number such as 12 gives
  // slSingle; several numbers, or a lone zero, give slPartial.
  FSchoolList.clear();
  if (school.isEmpty() || SameText(school, QStringLiteral("ASK"))) {
    FSchoolListMode = slAll;
  } else {
    FSchoolList = StrToIntArray(school);
    FSchoolListMode = (FSchoolList.size() == 1 && FSchoolList[0] > 0) ? slSingle : slPartial;
  }

  // The text was lower-cased when read, so "Main" matches too; an absent or unknown word gives
  // fpOther.
  if (position == QLatin1String("main"))
    FDefaultPosition = fpMain;
  else if (position == QLatin1String("desktop"))
    FDefaultPosition = fpDesktop;
  else
    FDefaultPosition = fpOther;

  // Replaces the messages of an earlier Read, so the salt message has to be added after it. A
  // false result still leaves the fields filled, bad salt included, since the default has taken
  // its place.
  FErrorMessages = ini.Errors();
  if (badSalt) AddToStrArray(FErrorMessages, QStringLiteral("Invalid value HetuHashSalt in Settings"));
  return FErrorMessages.empty();
}

TClientSettings ClientSettingsFromIni(const TClientIni& Ini) {
  TClientSettings s;
  s.BannerBackColorText = Ini.ColorTopBanner();
  s.SekoitusMode = Ini.SekoitusMode();
  // The one administrator switch of the ini file, read by both names.
  s.AdminMode = s.SekoitusMode;
  // An empty text must not overwrite what TClientSettings starts with.
  if (!Ini.CustomVersionInfoSelkar().isEmpty()) s.ClientVersionText = Ini.CustomVersionInfoSelkar();
  if (!Ini.CustomVersionInfoVakri().isEmpty()) s.VakriVersionText = Ini.CustomVersionInfoVakri();
  s.SupportMode = Ini.SupportMode() && !Ini.OpenIdLogin();
  s.TammervaMode = Ini.TammervaTestMode();
  s.VakriRuzeEnabled = Ini.VakriRuzeEnabled();
  // The sense is turned round: without UseIPv6 in the ini, IPv4 is preferred.
  s.PreferIPv4 = !Ini.PreferIPv6();
  s.PrintSeparateChars = Ini.PrintSeparateChars();
  s.OrvexSignApiUrl = Ini.OrvexSignApiUrl();

  s.SelkarHost = Ini.SelkarHost();
  s.SelkarTcpPort = Ini.SelkarPort();
  s.SelkarHttpPort = Ini.SelkarHttpPort();
  // A positive HttpPort wins and leaves the TCP port as given: Port 1222 with HttpPort 8443 uses
  // HTTP on 8443. With no HttpPort, Port 2053 is taken as the HTTP port and the TCP port becomes
  // 1222. The defaults, 1222 and 0, reach the last branch and use plain TCP.
  if (s.SelkarHttpPort > 0) {
    s.UseHttp = true;
  } else if (Ini.SelkarPort() == ClientIniSelkarHttpPort) {
    s.UseHttp = true;
    s.SelkarHttpPort = ClientIniSelkarHttpPort;
    s.SelkarTcpPort = ClientIniSelkarTcpPort;
  } else {
    s.UseHttp = false;
  }

  s.VakriHost = Ini.VakriHost();
  s.VakriTcpPort = Ini.VakriPort();
  s.VakriHttpPort = Ini.VakriHttpPort();
  // Called after the Vakri host and both ports are set, so that it works on the values from the
  // ini.
  s.ValitseVakriPortti();

  s.PollInterval = Ini.PollInterval();
  s.Keepalive = Ini.Keepalive();
  s.HttpClientRefreshInterval = Ini.HttpClientRefreshInterval();
  return s;
}
