/*
 * Puts HTTP endpoints and cookie sessions in front of the fake registry core. A posted card is
 * recorded and handed to the core; on "/legacy" the first card of the answer becomes the body and
 * the rest join the session's queue, which "/poll" empties one card at a time. Cards pushed by the
 * core reach the same queue through a sink registered for each session. FMutex guards the
 * sessions, their queues, the request list and the version text, and FChanged wakes the calls that
 * wait on them.
 */
#include "support/FakeRegistryHttps.h"

#include <openssl/rand.h>

#include <chrono>

#include "support/FakeWire.h"
#include "support/HttpsTestServer.h"

using fakeserver::SetOctetBody;

namespace {

constexpr const char* CookieName = "SelkarSID";

// The name is compared together with its "=", so a longer name such as "SelkarSID2" does not
// match. From "a=1; SelkarSID=ab12" the second part is trimmed, ten characters are skipped and
// "ab12" is left.
QString CookieFrom(const httplib::Request& req) {
  const QString header = QString::fromStdString(req.get_header_value("Cookie"));
  for (const QString& part : header.split(QLatin1Char(';'))) {
    const QString p = part.trimmed();
    if (p.startsWith(QLatin1String(CookieName) + QLatin1Char('=')))
      return p.mid(static_cast<qsizetype>(strlen(CookieName)) + 1);
  }
  return QString();
}

}  // namespace

// Names are recorded in lower case, so the lookup lowers its argument too. A missing header and an
// empty one both give an empty string; HasHeader tells them apart.
QString TFakeHttpsRequest::Header(const char* name) const {
  const auto it = Headers.find(QString::fromLatin1(name).toLower());
  return it == Headers.end() ? QString() : it->second;
}

bool TFakeHttpsRequest::HasHeader(const char* name) const {
  return Headers.count(QString::fromLatin1(name).toLower()) > 0;
}

// Sets up the routes only; nothing listens until Start is called.
TFakeRegistryHttps::TFakeRegistryHttps(TFakeRegistryServer& core)
    : FCore(core),
      FServer(std::make_unique<testsupport::THttpsTestServer>()),
      FVersionJson(
          R"({"communicationMajor":29,"communicationMinor":84,"selkar":"5.1.0","owner":"Testikoulu","buildExtras":""})") {
  auto& s = FServer->Server();
  // Every request is recorded before it is answered.
  auto record = [this](const httplib::Request& req) {
    TFakeHttpsRequest r;
    r.Method = QString::fromStdString(req.method);
    r.Path = QString::fromStdString(req.path);
    for (const auto& [name, value] : req.headers)
      r.Headers[QString::fromStdString(name).toLower()] = QString::fromStdString(value);
    r.Body = QByteArray(req.body.data(), static_cast<qsizetype>(req.body.size()));
    r.SessionCookie = CookieFrom(req);
    r.RemotePort = req.remote_port;
    RecordHttp(r);
    return r;
  };

  s.Get("/heartbeat", [this, record](const httplib::Request& req, httplib::Response& res) {
    record(req);
    res.status = FDown ? 503 : 200;
    res.set_content(FDown ? "down" : "ok", "text/plain");
  });
  s.Get("/version", [this, record](const httplib::Request& req, httplib::Response& res) {
    record(req);
    if (FDown) {
      res.status = 503;
      return;
    }
    std::lock_guard<std::mutex> hold(FMutex);
    res.set_content(FVersionJson.toStdString(), "application/json");
  });
  s.Post("/legacy", [this, record](const httplib::Request& req, httplib::Response& res) {
    const TFakeHttpsRequest r = record(req);
    if (FDown) {
      res.status = 503;
      return;
    }
    QString session = r.SessionCookie;
    {
      std::lock_guard<std::mutex> hold(FMutex);
      // A cookie the server no longer knows, as after DropSessions, counts as none, and the client
      // gets a new session below. The lock ends with this block because NewSession takes the same
      // mutex.
      if (!session.isEmpty() && FSessions.count(session) == 0) session.clear();
    }
    if (session.isEmpty()) {
      session = NewSession();
      res.set_header("Set-Cookie", QStringLiteral("%1=%2; Path=/; Secure; HttpOnly")
                                       .arg(QLatin1String(CookieName), session)
                                       .toStdString());
    }
    TFakeRequest info;
    info.Transport = QStringLiteral("https");
    // FMutex must not be held here: a card the core pushes while it handles the request goes
    // through a sink that locks it.
    const TFakeResponse response = FCore.HandleRequestCard(r.Body, info);
    if (response.Silent) {
      // Hold the request without an answer until the client gives up.
      std::unique_lock<std::mutex> hold(FMutex);
      // The wait releases the mutex, so other requests go on meanwhile. It ends when the hold time
      // is over or Stop sets the flag; other signals do not end it.
      FChanged.wait_for(hold, std::chrono::milliseconds(FSilentHoldMs.load()), [this] { return FStopping.load(); });
      res.status = 504;
      return;
    }
    if (response.Drop || response.Cards.isEmpty()) {
      // HTTP cannot cut the exchange from here: a gateway error stands for it.
      res.status = 502;
      return;
    }
    // The first card is the answer; the rest wait for the session's polls.
    // When the delayed reply comes before its marker, the marker is held
    // back until a poll has taken the reply.
    const bool dlyFirst = response.Cards.size() > 1 && !fakeserver::ParseCardFields(response.Cards[0]).isEmpty() &&
                          fakeserver::ParseCardFields(response.Cards[0])[0].second.startsWith("MDLY");
    // With the cards reply, marker, C, the reply is queued, the marker becomes the body once the
    // queue is empty, and C is queued after that. If no poll empties the queue within five
    // seconds, the marker is sent anyway.
    if (dlyFirst) {
      Enqueue(session, response.Cards[0]);
      WaitUntilTaken(session, 5000);
      SetOctetBody(res, response.Cards[1]);
      for (qsizetype i = 2; i < response.Cards.size(); ++i) Enqueue(session, response.Cards[i]);
    } else {
      SetOctetBody(res, response.Cards[0]);
      for (qsizetype i = 1; i < response.Cards.size(); ++i) Enqueue(session, response.Cards[i]);
    }
  });
  s.Post("/poll", [this, record](const httplib::Request& req, httplib::Response& res) {
    const TFakeHttpsRequest r = record(req);
    if (FDown) {
      res.status = 503;
      return;
    }
    std::lock_guard<std::mutex> hold(FMutex);
    const auto it = FSessions.find(r.SessionCookie);
    // Polling never opens a session; only "/legacy" hands out cookies.
    if (r.SessionCookie.isEmpty() || it == FSessions.end()) {
      res.status = 401;
      return;
    }
    // An empty queue is answered at once without a card. The signal after taking one lets a
    // "/legacy" call in WaitUntilTaken go on.
    if (!it->second->Queue.empty()) {
      SetOctetBody(res, it->second->Queue.front());
      it->second->Queue.pop_front();
      FChanged.notify_all();
    }
  });
  // The "TIDLE" card goes to the base URL itself.
  s.Post("/", [this, record](const httplib::Request& req, httplib::Response& res) {
    // No session is looked up or made here, and what the core answers is not passed on.
    const TFakeHttpsRequest r = record(req);
    TFakeRequest info;
    info.Transport = QStringLiteral("https");
    FCore.HandleRequestCard(r.Body, info);
    res.set_content("", "application/octet-stream");
  });
}

// The server is stopped first, so held requests are let go before the sinks, which point to this
// object, are taken away.
TFakeRegistryHttps::~TFakeRegistryHttps() {
  Stop();
  std::lock_guard<std::mutex> hold(FMutex);
  for (const auto& [id, session] : FSessions) FCore.RemovePushSink(session->SinkId);
}

int TFakeRegistryHttps::Start() {
  // Cleared so that a restart after Stop works; a flag left set would end each wait immediately.
  FStopping = false;
  FPort = FServer->Start();
  return FPort;
}

void TFakeRegistryHttps::Stop() {
  {
    std::lock_guard<std::mutex> hold(FMutex);
    // Set under the mutex so that a waiter cannot miss the signal between checking the flag and
    // going to sleep. The lock is released before the server stops, because woken handlers need it
    // to finish.
    FStopping = true;
    FChanged.notify_all();
  }
  FServer->Stop();
}

void TFakeRegistryHttps::SetVersionJson(const QByteArray& json) {
  std::lock_guard<std::mutex> hold(FMutex);
  FVersionJson = json;
}

// Makes a 32-digit hex id from 16 random bytes and registers the sink before the session enters
// the map. The caller must not hold FMutex.
QString TFakeRegistryHttps::NewSession() {
  unsigned char bytes[16];
  RAND_bytes(bytes, sizeof bytes);
  const QString id = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex());
  auto session = std::make_shared<TSession>();
  // The sink holds the session weakly, so it does not keep a dropped one alive; after that it
  // returns false and queues nothing.
  std::weak_ptr<TSession> weak = session;
  session->SinkId = FCore.AddPushSink([this, weak](const QByteArray& card) {
    const auto alive = weak.lock();
    if (!alive) return false;
    std::lock_guard<std::mutex> hold(FMutex);
    alive->Queue.push_back(card);
    FChanged.notify_all();
    return true;
  });
  std::lock_guard<std::mutex> hold(FMutex);
  FSessions[id] = session;
  return id;
}

// A card for a session that has been dropped in the meantime is discarded.
void TFakeRegistryHttps::Enqueue(const QString& session, const QByteArray& card) {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto it = FSessions.find(session);
  if (it == FSessions.end()) return;
  it->second->Queue.push_back(card);
  FChanged.notify_all();
}

// Waits for the whole queue to empty, not for one given card. True also comes when the session is
// gone or the server is stopping; false means the time ran out.
bool TFakeRegistryHttps::WaitUntilTaken(const QString& session, int timeoutMs) {
  std::unique_lock<std::mutex> hold(FMutex);
  return FChanged.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
    const auto it = FSessions.find(session);
    return FStopping.load() || it == FSessions.end() || it->second->Queue.empty();
  });
}

void TFakeRegistryHttps::DropSessions() {
  std::map<QString, std::shared_ptr<TSession>> sessions;
  {
    std::lock_guard<std::mutex> hold(FMutex);
    // The sessions are moved out under the lock and their sinks removed after it, since a running
    // sink takes the same mutex.
    sessions.swap(FSessions);
    FChanged.notify_all();
  }
  for (const auto& [id, session] : sessions) FCore.RemovePushSink(session->SinkId);
}

void TFakeRegistryHttps::RecordHttp(const TFakeHttpsRequest& request) {
  std::lock_guard<std::mutex> hold(FMutex);
  FRequests.push_back(request);
  FChanged.notify_all();
}

std::vector<TFakeHttpsRequest> TFakeRegistryHttps::HttpRequests() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FRequests;
}

std::vector<TFakeHttpsRequest> TFakeRegistryHttps::HttpRequestsTo(const QString& path) const {
  std::vector<TFakeHttpsRequest> result;
  for (const auto& r : HttpRequests())
    if (r.Path == path) result.push_back(r);
  return result;
}

// Requests made before the call count as well: with one already recorded, a count of 2 needs only
// one more. Returns false on timeout.
bool TFakeRegistryHttps::WaitForRequests(const QString& path, int count, int timeoutMs) const {
  std::unique_lock<std::mutex> hold(FMutex);
  return FChanged.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
    int n = 0;
    for (const auto& r : FRequests)
      if (r.Path == path) ++n;
    return n >= count;
  });
}

int TFakeRegistryHttps::SessionCount() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return static_cast<int>(FSessions.size());
}

int TFakeRegistryHttps::QueuedCards() const {
  std::lock_guard<std::mutex> hold(FMutex);
  int n = 0;
  for (const auto& [id, session] : FSessions) n += static_cast<int>(session->Queue.size());
  return n;
}
