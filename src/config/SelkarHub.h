// Client of the hub service: where the registry server really is (resolve)
// and reports of connection failures (notify), over HTTPS and JSON.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Object.h"
#include "record/kenttanum.h"  // TSelkarHubResolveType, TIpResolveResult
#include "session/ClientSettings.h"

enum TSelkarHubError {
  pheNone,
  pheUnconnectableIP,
  pheOpenSSLError,
  pheConnectionTimeout,
  pheHttpConnectionFailed
};

struct TSelkarHubRequestResult {
  QByteArray Body;
  int32_t StatusCode = 0;
  TSelkarHubError Error = pheNone;
};

// What a report through the registry server needs of the registry session.
class ISelkarHubSession {
 public:
  virtual ~ISelkarHubSession() = default;
  // True when the session has its rights and a user (number above 0) is
  // logged in.
  virtual bool HasLoggedUser() const = 0;
  // The server performs the HTTP request for the client; the reply is not
  // looked at.
  virtual void DoWebRequestFromServer(const QString& url, const QString& method, const QString& headers,
                                      const QByteArray& payload, int32_t timeoutMs,
                                      const QString& contentType) = 0;
};

// Deployment values: the hub's address, its API key (a secret: never
// logged), the service domain whose hosts the hub may redirect, and the
// salt of the user identifier of reports. The settings replace the first
// two and the salt (Experimental/SelkarHubUrl, SelkarHubApikey, SelkarHubSalt).
extern const char* const SelkarHubDefaultUrl;
extern const char* const SelkarHubDefaultApikey;
extern const char* const SelkarHubServiceDomain;
extern const char* const SelkarHubDefaultSalt;

constexpr int32_t SelkarHubResolveTimeoutMs = 5000;
constexpr int32_t SelkarHubReportTimeoutMs = 10000;
constexpr int32_t SelkarHubResolveTries = 3;

// "type" text of a report kind; empty for pheNone.
QString SelkarHubErrorTypeText(TSelkarHubError error);

class TSelkarHub : public TObject {
 public:
  TSelkarHub();

  const QString& BaseUrl() const { return FBaseUrl; }
  void SetBaseUrl(const QString& value) { FBaseUrl = value; }
  const QString& Apikey() const { return FApikey; }
  void SetApikey(const QString& value) { FApikey = value; }
  const QString& UserIdentSalt() const { return FUserIdentSalt; }
  void SetUserIdentSalt(const QString& value) { FUserIdentSalt = value; }
  // Sent as "clientVersion"; Admin/Versio replaces the program's own.
  const QString& ClientVersion() const { return FClientVersion; }
  void SetClientVersion(const QString& value) { FClientVersion = value; }
  // The run's settings: while UseHttp is on (the ini gives the registry
  // server an HTTPS port, or the user chose HTTP) the hub is not asked.
  void SetSettings(std::shared_ptr<const TClientSettings> value) { FSettings = std::move(value); }
  // Time-out of one resolve request (tests shorten it).
  int32_t ResolveTimeoutMs() const { return FResolveTimeoutMs; }
  void SetResolveTimeoutMs(int32_t value) { FResolveTimeoutMs = value; }

  // Never raises: blocks for at most three resolve requests.
  TIpResolveResult DomainToIP(const QString& domain, int32_t port);
  // Sends the report directly, only for a resolved result.
  void ReportError(TSelkarHubError error, const TIpResolveResult& ipResolve);
  // Has the registry server send the report, only after a resolve that
  // failed in TLS or by time-out and only with a logged-in user.
  void ReportErrorViaServer(const TIpResolveResult& ipResolve, const QString& username, int32_t schoolId,
                            ISelkarHubSession* clientTalk);

  // The report body (UTF-8 JSON); empty for pheNone. Username empty: no
  // user identifier.
  QByteArray BuildPayload(TSelkarHubError error, const TIpResolveResult& ipResolve, const QString& username,
                          int32_t schoolId) const;

 private:
  TSelkarHubRequestResult DoHttpRequest(const QString& url, int32_t timeoutMs, const QString& apikey);
  void DoErrorRequest(const QByteArray& payload);
  void StoreCache(const TIpResolveResult& result);

  std::shared_ptr<const TClientSettings> FSettings;
  QString FBaseUrl;
  QString FApikey;
  QString FUserIdentSalt;
  QString FClientVersion;
  int32_t FResolveTimeoutMs = SelkarHubResolveTimeoutMs;
  QString FPreviousDomain;
  int32_t FPreviousPort = 0;
  QString FPreviousIP;
  int32_t FPreviousHttpPort = 0;
};
