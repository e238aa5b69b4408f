// Command handlers of the fake registry server: the greeting, the register
// list, the logins (password, key, OpenID, support access), multi-factor
// checks, preferences, QUIT, EVNT and card reads from an in-memory card
// store per register. Written apart from the client's classes: the fakes'
// own parameter-list codec and its own OpenSSL calls.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

// A registry user that the fake server knows.
struct TFakeUser {
  QString Login;
  QString Password;
  int32_t School = 0;           // the school the password login must name (0: any)
  int32_t Card = 0;             // user card in the users register
  bool MFA = false;             // a second factor is required
  QString OneTimeCode;          // the valid multi-factor code
  QByteArray PublicKeyPem;      // for key logins; empty: none
  QString OpenIdAccessToken;    // tokens that log this user in by OpenID
};

// The HELO reply as the fake server builds it.
struct TFakeHelo {
  bool TestiKanta = false;
  double VersioPvm = 45000.5;
  double KantaPvm = 45001.25;
  int32_t FeatureBits = 0;
  QString GradebookMode = QStringLiteral("gradebook-pksuor-kanta");
  QString MasterKey;
  QString AccessLogPassword = QStringLiteral("loki-salasana");
  int ParamCount = 21;  // 12, 14, 16, 17 or 21 values are sent
};

struct TFakeRegister {
  QString Name;
  QString Fi, Sv, En;
  int32_t IndexKentta = 1;
  int32_t ReadIndexKentta = 1;
  std::map<int32_t, QByteArray> Cards;
};

// The state the command handlers keep on the server.
class TFakeRegistryState {
 public:
  std::mutex Mutex;
  TFakeHelo Helo;
  QString Maintenance;  // non-empty: every login reports this break
  std::vector<TFakeUser> Users;
  std::vector<TFakeRegister> Registers;
  // Challenges handed out by key logins, by user card (0 for global keys).
  std::map<int32_t, QByteArray> Challenges;
  QByteArray GlobalKeyPem;
  QString GlobalKeyName = QStringLiteral("globaali");
  QString ServerClientId = QStringLiteral("{SERVER-CLIENT-ID}");
  QByteArray OpenIdSettingsJson = R"([{"name":"Koulun tunnistus","clientId":"abc"}])";
  // The notices of the message bar ("MBAR"): a JSON list of objects.
  QByteArray MessagebarItemsJson = "[]";
  bool SupportSupported = true;
  QString SupportUser = QStringLiteral("tuki");
  QString SupportPassword = QStringLiteral("tuki-salasana");
  QByteArray SupportChallenge = "haaste";
  std::atomic<int> CardReads{0};
  // Each login gets an identifier of its own instead of ServerClientId.
  bool UniqueClientIds = false;
  // Called after every accepted login, with Mutex held.
  std::function<void(const TFakeUser& User, const QString& ClientId)> OnLogin;

  // The identifier an accepted login of User gets; tells OnLogin.
  QString LoginClientId(const TFakeUser& User);
  TFakeUser* FindUser(const QString& login);
  TFakeUser* FindUserByCard(int32_t card);
  TFakeRegister* FindRegister(const QString& name);
};

// Registers every handler of this file on the server.
void InstallFakeRegistryCommands(TFakeRegistryServer& server);
// A card of numbered fields in the card layout.
QByteArray FakeCard(int32_t number, const QList<QPair<int32_t, QByteArray>>& fields);
