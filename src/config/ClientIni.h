// The client's settings: finds and reads vuderovu.ini (environment
// variables CLIENT_<SECTION>_<KEY> override it) and holds every value with
// its default in read-only properties.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"
#include "session/ClientSettings.h"

enum TSchoolListMode { slAll, slPartial, slSingle };
enum TFormPosition { fpMain, fpDesktop, fpOther };

struct TWebPageLink {
  QString Caption;
  QString Url;
};
using TWebPageLinks = std::vector<TWebPageLink>;

class TClientIni : public TObject {
 public:
  // Fills every property from the file and the environment; true when the
  // reader recorded no error. A missing file is no failure.
  bool Read();

  // The first parameter containing ".ini", else CurrentDir + "/vuderovu.ini".
  static QString FindIniFileName(const QStringList& params, const QString& currentDir);

  const QString& Filename() const { return FFilename; }
  const QString& DebugFile() const { return FDebugFile; }
  int32_t DebugLevel() const { return FDebugLevel; }
  int32_t DebugSlowQueryMs() const { return FDebugSlowQueryMs; }
  const QString& Font() const { return FFont; }
  int32_t FontSize() const { return FFontSize; }
  const QString& ColorTestMode() const { return FColorTestMode; }
  const QString& ColorTopBanner() const { return FColorTopBanner; }
  bool PrintSeparateChars() const { return FPrintSeparateChars; }
  const QString& OrvexSignApiUrl() const { return FOrvexSignApiUrl; }
  int32_t ReadOnlyTimeout() const { return FReadOnlyTimeout; }
  bool CheckUpdates() const { return FCheckUpdates; }
  bool UpdateNotifications() const { return FUpdateNotifications; }
  bool LocDebug() const { return FLocDebug; }
  bool ShowFieldNumbers() const { return FShowFieldNumbers; }
  bool SekoitusMode() const { return FSekoitusMode; }
  const QString& CustomVersionInfoSelkar() const { return FCustomVersionInfoSelkar; }
  const QString& CustomVersionInfoVakri() const { return FCustomVersionInfoVakri; }
  bool SupportMode() const { return FSupportMode; }
  const QString& TukiyhteysPrivateKeyFile() const { return FTukiyhteysPrivateKeyFile; }
  bool TammervaTestMode() const { return FTammervaTestMode; }
  bool ShowLogOutButton() const { return FShowLogOutButton; }
  TSchoolListMode SchoolListMode() const { return FSchoolListMode; }
  const TIntegerArray& SchoolList() const { return FSchoolList; }
  const QString& PrivateKeyFile() const { return FPrivateKeyFile; }
  const QString& Username() const { return FUsername; }
  bool VakriRuzeEnabled() const { return FVakriRuzeEnabled; }
  bool PreferIPv6() const { return FPreferIPv6; }
  const QString& SelkarHost() const { return FSelkarHost; }
  int32_t SelkarPort() const { return FSelkarPort; }
  int32_t SelkarHttpPort() const { return FSelkarHttpPort; }
  bool AllowModifySelkarHost() const { return FAllowModifySelkarHost; }
  const QString& VakriHost() const { return FVakriHost; }
  int32_t VakriPort() const { return FVakriPort; }
  int32_t VakriHttpPort() const { return FVakriHttpPort; }
  bool AllowModifyVakriHost() const { return FAllowModifyVakriHost; }
  int32_t PollInterval() const { return FPollInterval; }
  bool Keepalive() const { return FKeepalive; }
  int32_t HttpClientRefreshInterval() const { return FHttpClientRefreshInterval; }
  int32_t LangId() const { return FLangId; }
  int32_t SubLangId() const { return FSubLangId; }
  // May hold a text server's password: never log it.
  const QString& LangFilename() const { return FLangFilename; }
  const QString& SmtpSender() const { return FSmtpSender; }
  const TWebPageLinks& WebPageLinks() const { return FWebPageLinks; }
  int32_t DefaultWidth() const { return FDefaultWidth; }
  int32_t DefaultHeight() const { return FDefaultHeight; }
  TFormPosition DefaultPosition() const { return FDefaultPosition; }
  const QString& SelkarHubUrl() const { return FSelkarHubUrl; }
  // A secret: never log it. Defaults to the hub client's built-in key.
  const QString& SelkarHubApikey() const { return FSelkarHubApikey; }
  // Salt of the user identifier in hub reports (Experimental/SelkarHubSalt).
  const QString& SelkarHubSalt() const { return FSelkarHubSalt; }
  // Salt of the hashed person identifiers (Settings/HetuHashSalt); the
  // start-up hands it to SetHetuHashSalt. A secret: never log it.
  const QByteArray& HetuHashSalt() const { return FHetuHashSalt; }
  // The timetable-file password scrambler's seed and constants
  // (Settings/ScramblerParams); empty = the built-in ones. Never log it.
  const QString& ScramblerParams() const { return FScramblerParams; }
  bool OpenIdLogin() const { return FOpenIdLogin; }
  bool CloudUpdate() const { return FCloudUpdate; }
  // Object-store bucket and keys of the self-updater, production and
  // staging ([Experimental] CloudUpdate[Staging]Bucket/AccessKey/SecretKey);
  // empty = the built-in value. Secrets: never log them.
  const QString& CloudUpdateBucket(bool Staging) const { return Staging ? FStagingBucket : FBucket; }
  const QString& CloudUpdateAccessKey(bool Staging) const { return Staging ? FStagingAccessKey : FAccessKey; }
  const QString& CloudUpdateSecretKey(bool Staging) const { return Staging ? FStagingSecretKey : FSecretKey; }

 private:
  QString FFilename;
  QString FScramblerParams;
  TStringArray FErrorMessages;
  QString FDebugFile;
  int32_t FDebugLevel = 0;
  int32_t FDebugSlowQueryMs = 1000;
  QString FFont;
  int32_t FFontSize = 0;
  QString FColorTestMode = QStringLiteral("$00D0CCFF");
  QString FColorTopBanner = QStringLiteral("$00996100");
  bool FPrintSeparateChars = false;
  QString FOrvexSignApiUrl;
  int32_t FReadOnlyTimeout = 300;
  bool FCheckUpdates = true;
  bool FUpdateNotifications = false;
  bool FLocDebug = false;
  bool FShowFieldNumbers = false;
  bool FSekoitusMode = false;
  QString FCustomVersionInfoSelkar;
  QString FCustomVersionInfoVakri;
  bool FSupportMode = false;
  QString FTukiyhteysPrivateKeyFile;
  bool FTammervaTestMode = false;
  bool FShowLogOutButton = false;
  TSchoolListMode FSchoolListMode = slAll;
  TIntegerArray FSchoolList;
  QString FPrivateKeyFile;
  QString FUsername;
  bool FVakriRuzeEnabled = false;
  bool FPreferIPv6 = false;
  QString FSelkarHost = QStringLiteral("127.0.0.1");
  int32_t FSelkarPort = 1222;
  int32_t FSelkarHttpPort = 0;
  bool FAllowModifySelkarHost = true;
  QString FVakriHost;
  int32_t FVakriPort = 0;
  int32_t FVakriHttpPort = 0;
  bool FAllowModifyVakriHost = true;
  int32_t FPollInterval = 1;
  bool FKeepalive = true;
  int32_t FHttpClientRefreshInterval = 5;
  int32_t FLangId = 1;
  int32_t FSubLangId = 0;
  QString FLangFilename;
  QString FSmtpSender;
  TWebPageLinks FWebPageLinks;
  int32_t FDefaultWidth = 1024;
  int32_t FDefaultHeight = 768;
  TFormPosition FDefaultPosition = fpOther;
  QString FSelkarHubUrl;
  QString FSelkarHubApikey;
  QString FSelkarHubSalt;
  QByteArray FHetuHashSalt;
  bool FOpenIdLogin = false;
  bool FCloudUpdate = false;
  QString FBucket;
  QString FAccessKey;
  QString FSecretKey;
  QString FStagingBucket;
  QString FStagingAccessKey;
  QString FStagingSecretKey;
};

// The registry's TCP and HTTPS ports of the old default installation: an
// ini that names the HTTPS one as its port means HTTPS beside that TCP port.
constexpr int32_t ClientIniSelkarTcpPort = 1222;
constexpr int32_t ClientIniSelkarHttpPort = 2053;

// The connection and mode settings the ini gives: the ports of the
// protocol, support mode (never with the OpenID login), mixing, test modes,
// the version texts and the banner colour.
TClientSettings ClientSettingsFromIni(const TClientIni& Ini);
