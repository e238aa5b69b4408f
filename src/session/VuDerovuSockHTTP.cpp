/*
 * Carries request cards over HTTPS. SendToServer POSTs a card through the channel, whose callback
 * passes the reply card to HandleBuffer; a failed POST ends in Disconnect, which wakes the waiting
 * request and reports the loss once. Connect marks the channel up only after a good heartbeat, and
 * InitVersion stores the server's facts and adjusts the preferences that the channel works from.
 */
#include "session/VuDerovuSockHTTP.h"

#include <nlohmann/json.hpp>

#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/ThreadLock.h"
#include "record/kortti.h"
#include "session/ConnectionFrames.h"
#include "session/StrongCrypto.h"
#include "session/libnokoutils.h"
#include "session/modernhttp.h"

namespace {

const QString SessionCookieName = QStringLiteral("SelkarSID");

// The native requester when its library is there, else the libcurl one;
// Found tells whether the libraries HTTPS needs are there.
std::unique_ptr<TBaseClientHTTP> NewRequester(bool& Found, const THttpPreferencesPtr& Preferences) {
  if (TLibNokoUtils::LoadUtilsLibrary() && TModernHTTPClient::Available()) {
    Found = true;
    return std::make_unique<TModernSelkarClientHTTP>(SessionCookieName, QString(), Preferences);
  }
  // The libcurl requester is made even when OpenSSL cannot be loaded; the failure is only reported
  // through Found, which HasRequiredLibraries returns.
  Found = TCryptoUtils::LoadOpenSSL();
  return std::make_unique<TClientHttp>(SessionCookieName, QString(), Preferences);
}

THttpPreferencesPtr OrDefaults(THttpPreferencesPtr Preferences) {
  return Preferences ? std::move(Preferences) : std::make_shared<THttpPreferences>();
}

}  // namespace

// Settles the preferences before the private constructor runs, because that one passes the same
// pointer to both the requester and the channel; defaults made in each place would be two separate
// objects.
TSelkarConnectionHTTP::TSelkarConnectionHTTP(const QString& Host, int32_t Port, THttpPreferencesPtr Preferences)
    : TSelkarConnectionHTTP(Host, Port, OrDefaults(std::move(Preferences)), 0) {}

// The unnamed int only tells this overload from the public one. FLibsFound must stay declared
// before FChannel: members are initialised in that order, and its false would otherwise overwrite
// what NewRequester found.
TSelkarConnectionHTTP::TSelkarConnectionHTTP(const QString& Host, int32_t Port, const THttpPreferencesPtr& Preferences,
                                             int)
    : TSelkarConnectionBase(Host, Port),
      FChannel(Host, Port, SessionCookieName, QStringLiteral("Selkar"), NewRequester(FLibsFound, Preferences),
               Preferences) {}

TSelkarConnectionHTTP::~TSelkarConnectionHTTP() {
  Disconnect();
  FChannel.Close();
}

void TSelkarConnectionHTTP::Connect() { FChannel.SetConnected(Heartbeat()); }

void TSelkarConnectionHTTP::Disconnect() {
  // Only the change to "down" is announced: a second Disconnect (the
  // destructor's, or the poller's after ours) must not report it again.
  const bool wasUp = FChannel.MarkDown();
  // Done on each call, since a request may be waiting even if the channel is down already; the
  // event comes last, when the state is settled.
  WakeReplyWait();
  if (wasUp) RaiseDisconnect(this);
}

void TSelkarConnectionHTTP::SendToServer(const QByteArray& Data, const TSelkarRequestUserInfo* UserInfo) {
  TSafeStringList headers;
  if (UserInfo != nullptr) {
    headers.Add(QStringLiteral("X-UserLang: ") + QString::number(UserInfo->Language));
    headers.Add(QStringLiteral("X-UserSubLang: ") + QString::number(UserInfo->SubLanguage));
    headers.Add(QStringLiteral("X-Username: ") + UserInfo->UserInfo);
    headers.Add(QStringLiteral("X-UserSchool: ") + QString::number(UserInfo->School));
    headers.Add(QStringLiteral("X-Usertype: ") + QString::number(UserInfo->Usertype));
    headers.Add(QStringLiteral("X-UserId: ") + QString::number(UserInfo->UserId));
    headers.Add(QStringLiteral("X-UserWpassId: ") + QString::number(UserInfo->UserWPasswdId));
    headers.Add(QStringLiteral("X-UserThreadGuid: ") + GuidText(UserThreadGuid));
  }
  bool timedOut = false;
  if (FChannel.PostLegacy(
          Data, UserInfo != nullptr ? &headers : nullptr, RequestTimeoutMs(),
          [this](const QByteArray& data) { HandleBuffer(data); }, [this] { Disconnect(); },
          QStringLiteral("TSelkarConnectionHTTP.SendToServer"), timedOut))
    return;
  // Noted before Disconnect wakes the waiting request, so that the time-out is already on record
  // when it looks.
  if (timedOut) NoteTimedOut();
  Disconnect();
}

void TSelkarConnectionHTTP::SendResponse(int32_t Kind) {
  if (Kind == 0) return;
  if (Kind != 1) throw ESelkarConnectionException(QStringLiteral("Invalid response type: ") + QString::number(Kind));
  // Without a cookie the card could not be tied to a session, so nothing is sent.
  const QString cookie = FChannel.Requester()->SessionCookie();
  if (cookie.isEmpty()) return;
  // A throw-away requester: a request in progress is not disturbed.
  TClientHttp idle(FChannel.CookieName(), cookie, Preferences());
  TRekKorttiBase card;
  card.AddNew(QByteArray("TIDLE"));
  idle.Post(BaseUrl(), card.Data(), nullptr);
}

// The facts are read into locals first: a missing key or a wrong type throws there and leaves the
// stored facts untouched. The preferences are optional, but one of the wrong type also gives
// false, with the facts and any earlier preferences already stored.
bool TSelkarConnectionHTTP::InitVersion() {
  const std::unique_ptr<nlohmann::json> version = FChannel.Version();
  if (!version) return false;
  const nlohmann::json& json = *version;
  try {
    const auto text = [&](const char* key) { return QString::fromStdString(json.at(key).get<std::string>()); };
    const int32_t major = json.at("communicationMajor").get<int32_t>();
    const int32_t minor = json.at("communicationMinor").get<int32_t>();
    const QString versio = text("selkar");
    const QString omistaja = text("owner");
    const QString extras = text("buildExtras");
    FServerVersionMajor = major;
    UpdateServerFacts([&](TServerFacts& f) {
      f.SrvCommMinor = minor;
      f.SrvVersio = versio;
      f.SrvOmistaja = omistaja;
      f.SrvBuildExtras = extras;
    });
    // The server's preferences hold for this session only.
    THttpPreferences& p = *Preferences();
    if (json.contains("preferredEventInterval"))
      p.SetPreferredEventInterval(json.at("preferredEventInterval").get<int32_t>());
    if (json.contains("preferredKeepalive")) p.SetPreferredKeepalive(json.at("preferredKeepalive").get<bool>());
    if (json.contains("preferredClientRefreshRate"))
      p.SetPreferredClientRefreshRate(json.at("preferredClientRefreshRate").get<int32_t>());
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  // The major version must match exactly; the minor is only recorded.
  return FServerVersionMajor == CommVersionMajor;
}

bool TSelkarConnectionHTTP::Heartbeat() { return FChannel.Heartbeat(QStringLiteral("TSelkarConnectionHTTP.Heartbeat")); }
