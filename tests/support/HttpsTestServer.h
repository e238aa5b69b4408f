// An HTTPS server on 127.0.0.1 (a free port) for tests: cpp-httplib's
// SSLServer with a certificate made at test start, run on its own thread.
#pragma once

#include "support/HttplibAsetukset.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <thread>

namespace testsupport {

class THttpsTestServer {
 public:
  // Serves with the given certificate and key (PEM); by default the test
  // CA's server certificate of TestCertificates().
  THttpsTestServer();
  THttpsTestServer(const QByteArray& certPem, const QByteArray& keyPem);
  ~THttpsTestServer();
  THttpsTestServer(const THttpsTestServer&) = delete;
  THttpsTestServer& operator=(const THttpsTestServer&) = delete;

  // Register handlers before Start.
  httplib::SSLServer& Server() { return *FServer; }
  // Binds a free port and starts serving; returns the port.
  int Start();
  void Stop();
  int Port() const { return FPort; }
  // "https://127.0.0.1:<port>"
  QString BaseUrl() const;

 private:
  std::unique_ptr<httplib::SSLServer> FServer;
  std::thread FThread;
  int FPort = 0;
};

}  // namespace testsupport
