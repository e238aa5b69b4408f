// The HTTPS side of the fake registry server: "/legacy", "/poll",
// "/version", "/heartbeat", the base URL (the "TIDLE" card) and the session
// cookie "SelkarSID", served over TLS with the test CA's server certificate.
// Requests go to the transport-independent core; what the core pushes is
// queued per session and handed out by "/poll", one card per poll.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "support/FakeRegistryServer.h"

namespace testsupport {
class THttpsTestServer;
}

// One HTTP request as the HTTPS side received it.
struct TFakeHttpsRequest {
  QString Method;
  QString Path;
  std::map<QString, QString> Headers;  // lower-case names
  QByteArray Body;
  QString SessionCookie;  // the "SelkarSID" the request carried, empty if none
  int RemotePort = 0;     // tells connections apart
  QString Header(const char* name) const;
  bool HasHeader(const char* name) const;
};

class TFakeRegistryHttps {
 public:
  explicit TFakeRegistryHttps(TFakeRegistryServer& core);
  ~TFakeRegistryHttps();
  TFakeRegistryHttps(const TFakeRegistryHttps&) = delete;
  TFakeRegistryHttps& operator=(const TFakeRegistryHttps&) = delete;

  // Listens on 127.0.0.1 at a free port; returns the port.
  int Start();
  void Stop();
  int Port() const { return FPort; }

  // The "/version" body; by default major 29, minor 84, "5.1.0",
  // "Testikoulu", "" and no optional keys.
  void SetVersionJson(const QByteArray& json);
  // While down, every endpoint answers 503.
  void SetDown(bool value) { FDown = value; }
  // Forgets every session: polls with an old cookie answer 401.
  void DropSessions();
  // How long a silent reply holds the request before giving up (ms).
  void SetSilentHoldMs(int value) { FSilentHoldMs = value; }

  std::vector<TFakeHttpsRequest> HttpRequests() const;
  std::vector<TFakeHttpsRequest> HttpRequestsTo(const QString& path) const;
  // Waits until at least Count requests went to Path.
  bool WaitForRequests(const QString& path, int count, int timeoutMs = 5000) const;
  int SessionCount() const;
  // Cards waiting for the sessions' next polls.
  int QueuedCards() const;

 private:
  struct TSession {
    std::deque<QByteArray> Queue;
    int SinkId = 0;
  };
  void RecordHttp(const TFakeHttpsRequest& request);
  QString NewSession();
  void Enqueue(const QString& session, const QByteArray& card);
  bool WaitUntilTaken(const QString& session, int timeoutMs);

  TFakeRegistryServer& FCore;
  std::unique_ptr<testsupport::THttpsTestServer> FServer;
  int FPort = 0;
  std::atomic<bool> FDown{false};
  std::atomic<bool> FStopping{false};
  std::atomic<int> FSilentHoldMs{30000};

  mutable std::mutex FMutex;
  mutable std::condition_variable FChanged;
  QByteArray FVersionJson;
  std::map<QString, std::shared_ptr<TSession>> FSessions;
  std::vector<TFakeHttpsRequest> FRequests;
};
