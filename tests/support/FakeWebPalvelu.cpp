/*
 * Answers ticket requests and serves stored JSON documents from an httplib server on its own
 * thread. The constructor registers the handlers, Start binds a port and begins serving, and Stop
 * or the destructor ends the thread. FMutex guards the document map and the request record, which
 * the handlers share with the caller's thread.
 */
#include "support/FakeWebPalvelu.h"

#include <chrono>
#include <stdexcept>

TFakeWebPalvelu::TFakeWebPalvelu() {
  FServer.Post("/v1/tickets", [this](const httplib::Request& req, httplib::Response& res) {
    Tallenna(req);
    if (req.get_param_value("username") != Tunnus || req.get_param_value("password") != Salasana) {
      res.status = 401;
      res.set_content("Unauthorized", "text/plain");
      return;
    }
    res.status = 201;
    res.set_header("Location", Osoite(QStringLiteral("/v1/tickets/TGT-1")).toStdString());
  });
  FServer.Post("/v1/tickets/TGT-1", [this](const httplib::Request& req, httplib::Response& res) {
    Tallenna(req);
    if (req.get_param_value("service").empty()) {
      res.status = 400;
      return;
    }
    res.set_content(Tiketti, "text/plain");
  });
  auto dokumentti = [this](const httplib::Request& req, httplib::Response& res) {
    // Tallenna locks FMutex itself and the mutex is not recursive, so it must run before the lock
    // below.
    Tallenna(req);
    std::lock_guard<std::mutex> hold(FMutex);
    const auto it = FDokumentit.find(req.path);
    if (it == FDokumentit.end()) {
      res.status = 404;
      return;
    }
    res.set_content(it->second, "application/json");
  };
  FServer.Get("/data/.*", dokumentti);
  FServer.Post("/data/.*", dokumentti);
}

TFakeWebPalvelu::~TFakeWebPalvelu() { Stop(); }

int TFakeWebPalvelu::Start() {
  FPort = FServer.bind_to_any_port("127.0.0.1");
  if (FPort <= 0) throw std::runtime_error("fake web service: cannot bind");
  FThread = std::thread([this] { FServer.listen_after_bind(); });
  for (int i = 0; i < 500 && !FServer.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return FPort;
}

void TFakeWebPalvelu::Stop() {
  // A thread never started or already joined is not joinable, so a second Stop does nothing.
  if (FThread.joinable()) {
    FServer.stop();
    FThread.join();
  }
}

// Gives a usable address only after Start has set the port. The path is filled in last, so percent
// signs in it are not taken for placeholders.
QString TFakeWebPalvelu::Osoite(const QString& Polku) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(Polku);
}

void TFakeWebPalvelu::Dokumentti(const std::string& Polku, const std::string& Body) {
  std::lock_guard<std::mutex> hold(FMutex);
  FDokumentit[Polku] = Body;
}

std::vector<TFakeWebPalvelu::TPyynto> TFakeWebPalvelu::Pyynnot() {
  std::lock_guard<std::mutex> hold(FMutex);
  return FPyynnot;
}

void TFakeWebPalvelu::Tallenna(const httplib::Request& Req) {
  TPyynto p;
  p.Method = Req.method;
  p.Path = Req.path;
  p.Params = {Req.params.begin(), Req.params.end()};
  p.Headers = {Req.headers.begin(), Req.headers.end()};
  p.Body = Req.body;
  std::lock_guard<std::mutex> hold(FMutex);
  FPyynnot.push_back(std::move(p));
}
