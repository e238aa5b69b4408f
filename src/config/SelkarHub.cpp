/*
 * Asks the hub which address and HTTP port belong to a registry host, and reports connection
 * failures to it. DomainToIP first tries to answer from the settings, the form of the host, the
 * port and the last stored answer, and only then sends a request. The ResolveType it sets decides
 * which report is possible later: ReportError acts on a resolved result, ReportErrorViaServer on a
 * TLS failure or time-out. Both build their body with BuildPayload, but the first posts it
 * directly and the second hands it to the registry session.
 */
#include "config/SelkarHub.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include "Utils/Digests.h"
#include "Utils/Log.h"
#include "Utils/utils.h"
#include "Utils/versiotieto.h"
#include "config/HoploParams.h"
#include "config/IPUtils.h"
#include "config/JsonUtils.h"
#include "platform/HttpClient.h"
#include "session/libnokoutils.h"
#include "session/modernhttp.h"

const char* const SelkarHubDefaultUrl = "https://hub.selkar.orvex.fi";
// Placeholder of the deployment's key; installations set theirs in
// Experimental/SelkarHubApikey or CLIENT_EXPERIMENTAL_SELKARHUBAPIKEY.
const char* const SelkarHubDefaultApikey = "5e105ec5f4fe959641cd61783152d2a5";
const char* const SelkarHubServiceDomain = "selkar.orvex.fi";
const char* const SelkarHubDefaultSalt = "Qv7#kD2!xZ";

namespace {

const char* const kResolvePath = "/api/resolve";
const char* const kNotifyPath = "/api/notify";
// Socket error numbers of the reports: time-out and the TLS layer's failure.
constexpr int32_t kErrTimeout = 10060;
constexpr int32_t kErrTls = 10091;

// The transport's failure in the socket numbering the hub code speaks.
int32_t SocketErrorOf(int32_t curlCode) {
  // A curl time-out becomes 10060 and the listed TLS failures become 10091. Other codes pass
  // through unchanged, so CURLE_COULDNT_CONNECT stays 7 and a logged number may come from either
  // numbering.
  switch (curlCode) {
    case CURLE_OPERATION_TIMEDOUT:
      return kErrTimeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return kErrTls;
    default:
      return curlCode;
  }
}

}  // namespace

QString SelkarHubErrorTypeText(TSelkarHubError error) {
  // These texts go out as the report's "type", so changing one changes what the hub receives.
  switch (error) {
    case pheUnconnectableIP:
      return QStringLiteral("UNCONNECTABLE_IP");
    case pheOpenSSLError:
      return QStringLiteral("CLIENT_OPENSSL_ERROR");
    case pheConnectionTimeout:
      return QStringLiteral("SELKARHUB_CONNECTION_TIMEOUT");
    case pheHttpConnectionFailed:
      return QStringLiteral("HTTP_CONNECTION_FAILED");
    case pheNone:
      break;
  }
  return QString();
}

TSelkarHub::TSelkarHub()
    : FBaseUrl(QString::fromLatin1(SelkarHubDefaultUrl)),
      FApikey(QString::fromLatin1(SelkarHubDefaultApikey)),
      FUserIdentSalt(QString::fromLatin1(SelkarHubDefaultSalt)),
      FClientVersion(TVersiotieto::ProgramVersion()) {}

// Holds a single answer, keyed by the host and port asked for; a new one replaces it. DomainToIP
// stores only resolved answers, so a failed lookup is asked again next time.
void TSelkarHub::StoreCache(const TIpResolveResult& result) {
  FPreviousDomain = result.OriginalHost;
  FPreviousPort = result.Port;
  FPreviousIP = result.NewHost;
  FPreviousHttpPort = result.HttpPort;
}

TIpResolveResult TSelkarHub::DomainToIP(const QString& domain, int32_t port) {
  TIpResolveResult r;
  r.OriginalHost = domain;
  r.Port = port;
  // The result starts with the host unchanged, so the paths that fail still give the caller a host
  // to connect to.
  r.NewHost = domain;
  // Comes before all other rules: with UseHttp on, even an IPv4 address or a forced port leaves
  // HttpPort and ResolveType at their defaults.
  if (FSettings && FSettings->UseHttp) return r;
  if (TIPUtils::IsIPv4(domain)) {
    r.ResolveType = phrIPBased;
    return r;
  }
  // These two ports are taken as the HTTP port themselves: port 2083 gives HttpPort 2083 and
  // phrForced, with no request sent.
  if (port == 2053 || port == 2083) {
    r.HttpPort = port;
    r.ResolveType = phrForced;
    return r;
  }
  // Host and port must both match, and the host is compared with case. The stored answer has no
  // expiry; it serves until another pair is resolved.
  if (domain == FPreviousDomain && port == FPreviousPort && !FPreviousIP.isEmpty()) {
    r.NewHost = FPreviousIP;
    r.HttpPort = FPreviousHttpPort;
    r.ResolveType = phrResolved;
    return r;
  }

  const QString url = FBaseUrl + QLatin1String(kResolvePath) + QStringLiteral("?dns=") + UrlEncodeUtf8(domain, false) +
                      QStringLiteral("&port=") + QString::number(port);
  TSelkarHubRequestResult reply;
  for (int attempt = 0; attempt < SelkarHubResolveTries; ++attempt) {
    reply = DoHttpRequest(url, FResolveTimeoutMs, FApikey);
    // Only a time-out is worth another try; any other outcome ends the loop. With the default 5000
    // ms and three tries, a silent hub costs about 15 seconds.
    if (reply.Error != pheConnectionTimeout) break;
  }

  if (reply.StatusCode == 404) {
    r.ResolveType = phrNotFound;
    return r;
  }
  if (reply.StatusCode == 200 && !reply.Body.isEmpty()) {
    const nlohmann::ordered_json doc = ParseJsonObject(reply.Body);
    // A body that is not a JSON object leaves the result unresolved, and nothing is stored.
    if (!doc.is_object()) return r;
    const QString pattern = QStringLiteral("*.") + QLatin1String(SelkarHubServiceDomain) + QLatin1Char('*');
    // Only a host below the service domain may have its address replaced. For another host the
    // reply's address is ignored, yet the HTTP port is taken and the result still counts as
    // resolved.
    if (WildcardMatch(domain, pattern)) {
      // A reply without an address keeps the host asked for: an empty host
      // could not be connected to.
      const QString ip = JsonText(doc, "ip");
      if (!ip.isEmpty()) r.NewHost = ip;
    }
    r.HttpPort = static_cast<int32_t>(JsonInt(doc, "httpPort"));
    r.ResolveType = phrResolved;
    StoreCache(r);
    return r;
  }
  // Only these two failures get a type of their own, the ones ReportErrorViaServer can pass on.
  // Other failures keep the initial type.
  if (reply.Error == pheOpenSSLError)
    r.ResolveType = phrOpenSSLError;
  else if (reply.Error == pheConnectionTimeout)
    r.ResolveType = phrConnectionTimeout;
  return r;
}

TSelkarHubRequestResult TSelkarHub::DoHttpRequest(const QString& url, int32_t timeoutMs, const QString& apikey) {
  TSelkarHubRequestResult result;
  // This client is used when its library loads and it is available; otherwise THttpClient below
  // does the work. Its ErrorCode is compared with the socket number directly, without
  // SocketErrorOf, and only a time-out is turned into an Error.
  if (TLibNokoUtils::LoadUtilsLibrary() && TModernHTTPClient::Available()) {
    TModernHTTPClient client;
    client.AddHeader(QStringLiteral("x-api-key"), apikey);
    result.StatusCode = client.Get(url, timeoutMs);
    if (result.StatusCode == 200) result.Body = client.ReadBody();
    if (client.ErrorCode == kErrTimeout) result.Error = pheConnectionTimeout;
    return result;
  }
  THttpClient client;
  client.SetTimeoutMs(timeoutMs);
  client.AddHeader(QStringLiteral("x-api-key"), apikey);
  result.StatusCode = client.Get(url);
  // No transport error means that a reply arrived, whatever its status, so a 404 also returns here
  // and is judged by the caller.
  if (client.ErrorCode() == 0) {
    result.Body = client.Body();
    return result;
  }
  const int32_t socketError = SocketErrorOf(client.ErrorCode());
  // Time-outs and TLS failures reach the caller as Error without a log line. The others are logged
  // here and leave Error at pheNone.
  if (socketError == kErrTimeout)
    result.Error = pheConnectionTimeout;
  else if (socketError == kErrTls)
    result.Error = pheOpenSSLError;
  else
    TLog::Warning(QStringLiteral("TSelkarHub.DoHttpRequest"),
                  QStringLiteral("Error contacting SelkarHub: %1 (%2)").arg(client.ErrorText()).arg(socketError));
  return result;
}

QByteArray TSelkarHub::BuildPayload(TSelkarHubError error, const TIpResolveResult& ipResolve,
                                    const QString& username, int32_t schoolId) const {
  // The empty body tells DoErrorRequest that there is nothing to send.
  if (error == pheNone) return QByteArray();
  nlohmann::ordered_json data;
  data["dns"] = ipResolve.OriginalHost.toStdString();
  // The port is the one whose connection failed: with Port 4000 and HttpPort 2083,
  // HTTP_CONNECTION_FAILED reports 2083 and the other kinds 4000.
  data["port"] = error == pheHttpConnectionFailed ? ipResolve.HttpPort : ipResolve.Port;
  // The report carries a hash in place of the user name. It covers name, salt and school number
  // joined in this order, so the same name in schools 1 and 2 gives two identifiers, and a changed
  // order or salt changes them all.
  if (!username.isEmpty())
    data["userIdent"] = Sha256HexOfText(username + FUserIdentSalt + QString::number(schoolId)).toStdString();
  nlohmann::ordered_json meta;
  meta["client"] = "SelkarVakri";
  meta["clientVersion"] = FClientVersion.toStdString();
  nlohmann::ordered_json payload;
  payload["type"] = SelkarHubErrorTypeText(error).toStdString();
  payload["data"] = data;
  payload["meta"] = meta;
  return QByteArray::fromStdString(payload.dump());
}

void TSelkarHub::ReportError(TSelkarHubError error, const TIpResolveResult& ipResolve) {
  // Limits direct reports to results the hub or the stored answer gave. They carry no user
  // identifier, so the school number 0 below is not used.
  if (ipResolve.ResolveType != phrResolved) return;
  DoErrorRequest(BuildPayload(error, ipResolve, QString(), 0));
}

void TSelkarHub::DoErrorRequest(const QByteArray& payload) {
  if (payload.isEmpty()) return;
  THttpClient client;
  client.SetTimeoutMs(SelkarHubReportTimeoutMs);
  client.AddHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
  client.AddHeader(QStringLiteral("x-api-key"), FApikey);
  const int32_t status = client.Post(FBaseUrl + QLatin1String(kNotifyPath), payload);
  // The transport error is checked first, since a status says nothing when no reply came. Only 204
  // counts as success; failures are logged, neither retried nor returned.
  if (client.ErrorCode() != 0)
    TLog::Warning(QStringLiteral("TSelkarHub.DoErrorRequest"),
                  QStringLiteral("Failed with %1 (%2)").arg(client.ErrorText()).arg(SocketErrorOf(client.ErrorCode())));
  else if (status != 204)
    TLog::Warning(QStringLiteral("TSelkarHub.DoErrorRequest"), QStringLiteral("Failed with code %1").arg(status));
}

void TSelkarHub::ReportErrorViaServer(const TIpResolveResult& ipResolve, const QString& username, int32_t schoolId,
                                      ISelkarHubSession* clientTalk) {
  TSelkarHubError kind = pheNone;
  if (ipResolve.ResolveType == phrOpenSSLError)
    kind = pheOpenSSLError;
  else if (ipResolve.ResolveType == phrConnectionTimeout)
    kind = pheConnectionTimeout;
  // The null test must precede HasLoggedUser. An untyped failure, a missing session or a session
  // without a user ends the call silently.
  if (kind == pheNone || !clientTalk || !clientTalk->HasLoggedUser()) return;
  clientTalk->DoWebRequestFromServer(FBaseUrl + QLatin1String(kNotifyPath), QStringLiteral("POST"),
                                     QStringLiteral("x-api-key: ") + FApikey,
                                     BuildPayload(kind, ipResolve, username, schoolId), SelkarHubResolveTimeoutMs,
                                     QStringLiteral("application/json"));
}
