#include "support/FakeHub.h"

#include <chrono>
#include <thread>

#include "support/HttpsTestServer.h"
#include "support/TestCertificates.h"

namespace testsupport {

namespace {
QString Str(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TFakeHub::TFakeHub(bool trusted) {
  const TTestCertificates& certs = TestCertificates();
  FServer = trusted ? std::make_unique<THttpsTestServer>()
                    : std::make_unique<THttpsTestServer>(certs.UntrustedCertPem, certs.UntrustedKeyPem);
  auto record = [this](const httplib::Request& req) {
    TFakeHubRequest r;
    r.Method = Str(req.method);
    r.Path = Str(req.path);
    r.Dns = Str(req.get_param_value("dns"));
    r.Port = Str(req.get_param_value("port"));
    r.Apikey = Str(req.get_header_value("x-api-key"));
    r.ContentType = Str(req.get_header_value("Content-Type"));
    r.Body = QByteArray::fromStdString(req.body);
    std::lock_guard<std::mutex> lock(FMutex);
    FRequests.push_back(r);
    return r;
  };
  auto keyRejected = [this](const TFakeHubRequest& r) {
    std::lock_guard<std::mutex> lock(FMutex);
    return !FExpectedApikey.isEmpty() && r.Apikey != FExpectedApikey;
  };
  FServer->Server().Get("/api/resolve", [=, this](const httplib::Request& req, httplib::Response& res) {
    const TFakeHubRequest r = record(req);
    if (const int ms = FDelayMs.load(); ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    if (keyRejected(r)) {
      res.status = 401;
      return;
    }
    std::lock_guard<std::mutex> lock(FMutex);
    if (FForcedStatus != 0) {
      res.status = FForcedStatus;
      res.set_content(FForcedBody.toStdString(), "application/json");
      return;
    }
    const auto it = FHosts.find({r.Dns, r.Port});
    if (it == FHosts.end()) {
      res.status = 404;
      return;
    }
    res.set_content(it->second.toStdString(), "application/json");
  });
  FServer->Server().Post("/api/notify", [=, this](const httplib::Request& req, httplib::Response& res) {
    const TFakeHubRequest r = record(req);
    res.status = keyRejected(r) ? 401 : 204;
  });
  FServer->Start();
}

TFakeHub::~TFakeHub() { FServer->Stop(); }

QString TFakeHub::BaseUrl() const { return FServer->BaseUrl(); }

void TFakeHub::AddHost(const QString& dns, int port, const QString& ip, int httpPort) {
  const QByteArray body = QStringLiteral("{\"ip\":\"%1\",\"httpPort\":%2}").arg(ip).arg(httpPort).toUtf8();
  std::lock_guard<std::mutex> lock(FMutex);
  FHosts[{dns, QString::number(port)}] = body;
}

void TFakeHub::ForceReply(int status, const QByteArray& body) {
  std::lock_guard<std::mutex> lock(FMutex);
  FForcedStatus = status;
  FForcedBody = body;
}

void TFakeHub::SetExpectedApikey(const QString& key) {
  std::lock_guard<std::mutex> lock(FMutex);
  FExpectedApikey = key;
}

std::vector<TFakeHubRequest> TFakeHub::Requests() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return FRequests;
}

int TFakeHub::ResolveCount() const {
  int n = 0;
  for (const auto& r : Requests())
    if (r.Path == QLatin1String("/api/resolve")) ++n;
  return n;
}

std::vector<TFakeHubRequest> TFakeHub::Reports() const {
  std::vector<TFakeHubRequest> out;
  for (const auto& r : Requests())
    if (r.Path == QLatin1String("/api/notify")) out.push_back(r);
  return out;
}

}  // namespace testsupport
