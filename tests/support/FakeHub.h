// A fake hub service for tests: HTTPS on 127.0.0.1 with the test CA's
// certificate (or one nobody trusts), answering "/api/resolve" from a table
// of known hosts and taking reports at "/api/notify". Every request is
// recorded; replies can be forced and delayed.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace testsupport {

class THttpsTestServer;

struct TFakeHubRequest {
  QString Method;
  QString Path;
  QString Dns;    // resolve: the "dns" query parameter, decoded
  QString Port;   // resolve: the "port" query parameter
  QString Apikey; // the "x-api-key" header
  QString ContentType;
  QByteArray Body;
};

class TFakeHub {
 public:
  // Trusted: the test CA's server certificate (the caller trusts the CA);
  // otherwise a self-signed one, so the client's TLS check fails.
  explicit TFakeHub(bool trusted = true);
  ~TFakeHub();
  TFakeHub(const TFakeHub&) = delete;
  TFakeHub& operator=(const TFakeHub&) = delete;

  // "https://127.0.0.1:<port>"
  QString BaseUrl() const;

  // A known host: resolve answers 200 with {"ip": Ip, "httpPort": HttpPort}.
  void AddHost(const QString& dns, int port, const QString& ip, int httpPort);
  // Replaces every resolve answer (status and raw body); status 0 = off.
  void ForceReply(int status, const QByteArray& body = QByteArray());
  // Sleep before answering anything (for client time-outs).
  void SetDelayMs(int ms) { FDelayMs = ms; }
  // When set, a request with another key is answered 401.
  void SetExpectedApikey(const QString& key);

  std::vector<TFakeHubRequest> Requests() const;
  int ResolveCount() const;
  std::vector<TFakeHubRequest> Reports() const;

 private:
  std::unique_ptr<THttpsTestServer> FServer;
  mutable std::mutex FMutex;
  std::map<std::pair<QString, QString>, QByteArray> FHosts;
  std::vector<TFakeHubRequest> FRequests;
  int FForcedStatus = 0;
  QByteArray FForcedBody;
  QString FExpectedApikey;
  std::atomic<int> FDelayMs{0};
};

}  // namespace testsupport
