#include "session/VuDerovuSockHTTP.h"

#include <nlohmann/json.hpp>

#include <QUuid>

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

}  // namespace

TSelkarConnectionHTTP::TSelkarConnectionHTTP(const QString& Host, int32_t Port)
    : TSelkarConnectionBase(Host, Port) {
  if (TLibNokoUtils::LoadUtilsLibrary() && TModernHTTPClient::Available()) {
    FLibsFound = true;
    FRequesterClient = std::make_unique<TModernSelkarClientHTTP>(SessionCookieName, QString());
  } else {
    FLibsFound = TCryptoUtils::LoadOpenSSL();
    FRequesterClient = std::make_unique<TClientHttp>(SessionCookieName, QString());
  }
}

TSelkarConnectionHTTP::~TSelkarConnectionHTTP() {
  Disconnect();
  if (FPolly) {
    FPolly->Terminate();
    if (FPolly->Started() && !FPolly->Finished()) FPolly->WaitFor();
    FPolly.reset();
  }
  FRequesterClient.reset();
}

QString TSelkarConnectionHTTP::BaseUrl() const { return HttpsBaseUrl(FHost, FPort); }

void TSelkarConnectionHTTP::Connect() { FDisconnected = !Heartbeat(); }

void TSelkarConnectionHTTP::Disconnect() {
  // Only the change to "down" is announced: a second Disconnect (the
  // destructor's, or the poller's after ours) must not report it again.
  const bool wasDown = FDisconnected.exchange(true);
  if (FPolly) {
    FPolly->SetOnDisconnect(nullptr);
    FPolly->SetActive(false);
  }
  if (wasDown) return;
  if (const TConnectionNotifyEvent onDisconnect = OnDisconnect()) onDisconnect(this);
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
    headers.Add(QStringLiteral("X-UserThreadGuid: ") + UserThreadGuid.toString(QUuid::WithBraces));
  }
  const QString base = BaseUrl();
  const TClientHttpResponse r =
      FRequesterClient->Post(base + QStringLiteral("/legacy"), Data, UserInfo != nullptr ? &headers : nullptr);
  // Only a 2xx answer carries a reply card: an error page is no card, and
  // handing it on would leave the request waiting for nothing.
  if (r.Success && r.ResultCode >= 200 && r.ResultCode <= 299) {
    const QString cookie = FRequesterClient->SessionCookie();
    if (!FPolly && !cookie.isEmpty()) {
      FPolly = StartPolly(base, cookie, SessionCookieName, QStringLiteral("Selkar"),
                          [this](const QByteArray& data) { HandleBuffer(data); }, PreferredEventInterval.load(),
                          [this](TObject*) { Disconnect(); });
    }
    HandleBuffer(r.ResponseBody);
    return;
  }
  TLog::Warning(QStringLiteral("TSelkarConnectionHTTP.SendToServer"), HttpResponseText(r, QStringLiteral("Response %1 (%2)")));
  Disconnect();
}

void TSelkarConnectionHTTP::SendResponse(int32_t Kind) {
  if (Kind == 0) return;
  if (Kind != 1) throw ESelkarConnectionException(QStringLiteral("Invalid response type: ") + QString::number(Kind));
  const QString cookie = FRequesterClient->SessionCookie();
  if (cookie.isEmpty()) return;
  // A throw-away requester: a request in progress is not disturbed.
  TClientHttp idle(SessionCookieName, cookie);
  TRekKorttiBase card;
  card.AddNew(QByteArray("TIDLE"));
  idle.Post(BaseUrl(), card.Data(), nullptr);
}

bool TSelkarConnectionHTTP::InitVersion() {
  const TClientHttpResponse r = FRequesterClient->Get(BaseUrl() + QStringLiteral("/version"));
  if (!r.Success || r.ResultCode != 200) return false;
  const nlohmann::json json = nlohmann::json::parse(r.ResponseBody.constData(),
                                                    r.ResponseBody.constData() + r.ResponseBody.size(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return false;
  try {
    const auto text = [&](const char* key) { return QString::fromStdString(json.at(key).get<std::string>()); };
    const int32_t major = json.at("communicationMajor").get<int32_t>();
    const int32_t minor = json.at("communicationMinor").get<int32_t>();
    const QString versio = text("selkar");
    const QString omistaja = text("owner");
    const QString extras = text("buildExtras");
    FServerVersionMajor = major;
    UpdateServerFacts([&](TServerFacts& f) {
      f.CommMinor = minor;
      f.Versio = versio;
      f.Omistaja = omistaja;
      f.BuildExtras = extras;
    });
    if (json.contains("preferredEventInterval"))
      PreferredEventInterval = json.at("preferredEventInterval").get<int32_t>();
    if (json.contains("preferredKeepalive")) PreferredKeepalive = json.at("preferredKeepalive").get<bool>();
    if (json.contains("preferredClientRefreshRate"))
      PreferredClientRefreshRate = json.at("preferredClientRefreshRate").get<int32_t>();
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return FServerVersionMajor == CommVersionMajor;
}

bool TSelkarConnectionHTTP::Heartbeat() {
  const int32_t timeout = FRequesterClient->Timeout();
  FRequesterClient->SetTimeout(5000);
  TClientHttpResponse r;
  try {
    r = FRequesterClient->Get(BaseUrl() + QStringLiteral("/heartbeat"));
  } catch (...) {
    FRequesterClient->SetTimeout(timeout);
    throw;
  }
  FRequesterClient->SetTimeout(timeout);
  if (r.Success && r.ResultCode == 200) return true;
  TLog::Verbose(QStringLiteral("TSelkarConnectionHTTP.Heartbeat"),
                r.ResultCode <= 0 ? QStringLiteral("Heartbeat failed: %1 %2").arg(r.SocketError).arg(r.SocketErrorText)
                                  : QStringLiteral("Heartbeat failed: %1 %2").arg(r.ResultCode).arg(r.ResultText));
  return false;
}
