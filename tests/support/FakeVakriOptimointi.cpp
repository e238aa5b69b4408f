/*
 * Records each optimisation problem, answers it with the current reply text and, in demo mode,
 * queues a made-up solution for a worker thread to push when its time comes. The handler, the
 * test's calls and the worker share one state under one mutex, and a condition variable wakes the
 * worker for new work or for the end. The server must outlive this object, because the worker and
 * the destructor both use it.
 */
#include "support/FakeVakriOptimointi.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "support/FakeVakriServer.h"

namespace {

QByteArray FoLe16(uint16_t v) {
  QByteArray b(2, '\0');
  b[0] = static_cast<char>(v & 0xFF);
  b[1] = static_cast<char>((v >> 8) & 0xFF);
  return b;
}

QByteArray FoLe32(uint32_t v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

}  // namespace

struct TFakeVakriOptimointi::TTila {
  mutable std::mutex Lock;
  std::condition_variable Muuttui;
  std::vector<QByteArray> Ongelmat;
  QByteArray Vastaus = "0";
  // Milliseconds; any negative value means that demo mode is off.
  int DemoViive = -1;
  int Laskuri = 0;
  // Demo answers waiting for their time.
  std::deque<std::pair<std::chrono::steady_clock::time_point, QByteArray>> Jono;
  bool Lopeta = false;
  std::thread Tyo;
};

TFakeVakriOptimointi::TFakeVakriOptimointi(TFakeVakriServer& Server)
    : FTila(std::make_shared<TTila>()), FServer(Server) {
  // Held weakly, so the handler does not keep the state alive; once the state is gone it answers
  // "-2".
  std::weak_ptr<TTila> heikko = FTila;
  Server.SetHandler("OPTS", [heikko](const TFakeVakriRequest& r, TFakeVakriServer&) {
    auto tila = heikko.lock();
    if (!tila) return TFakeVakriReply::Of("-2");
    const QByteArray& p = r.Payload;
    QByteArray json = "#BAD LENGTH";
    // The length must match exactly: a payload of 10 bytes has to announce 6. A mismatch is
    // recorded as the marker text but still gets the scripted reply.
    if (p.size() >= 4 && FakeVakriReadU32(p, 0) == static_cast<uint32_t>(p.size() - 4)) json = p.mid(4);
    std::lock_guard<std::mutex> l(tila->Lock);
    tila->Ongelmat.push_back(json);
    const QByteArray vastaus = tila->Vastaus;
    if (tila->DemoViive >= 0 && (vastaus == "0" || vastaus == "1")) {
      const QString id = QStringLiteral("demo-%1").arg(++tila->Laskuri);
      tila->Jono.emplace_back(std::chrono::steady_clock::now() + std::chrono::milliseconds(tila->DemoViive),
                              OptViesti(id, 2, DemoRatkaisu(id, json)));
      tila->Muuttui.notify_all();
    }
    return TFakeVakriReply::Of(vastaus);
  });
}

TFakeVakriOptimointi::~TFakeVakriOptimointi() {
  {
    std::lock_guard<std::mutex> l(FTila->Lock);
    // Set under the lock, so the worker cannot miss it between testing the flag and going to
    // sleep. Solutions still queued are dropped.
    FTila->Lopeta = true;
  }
  FTila->Muuttui.notify_all();
  if (FTila->Tyo.joinable()) FTila->Tyo.join();
  FServer.RemoveHandler("OPTS");
}

void TFakeVakriOptimointi::SetVastaus(const QByteArray& Vastaus) {
  std::lock_guard<std::mutex> l(FTila->Lock);
  FTila->Vastaus = Vastaus;
}

std::vector<QByteArray> TFakeVakriOptimointi::Ongelmat() const {
  std::lock_guard<std::mutex> l(FTila->Lock);
  return FTila->Ongelmat;
}

// Id is not compared with the problems received, so a test can also push an answer to an unknown
// one.
void TFakeVakriOptimointi::Ratkaise(const QString& Id, int16_t Status, const QByteArray& Body) {
  FServer.Push(OptViesti(Id, Status, Body));
}

void TFakeVakriOptimointi::SetDemo(int DelayMs) {
  std::lock_guard<std::mutex> l(FTila->Lock);
  FTila->DemoViive = DelayMs;
  // One worker serves the object's whole life; later calls change only the delay of problems still
  // to come. Answers already queued keep their time.
  if (FTila->Tyo.joinable()) return;
  TTila* tila = FTila.get();
  TFakeVakriServer* server = &FServer;
  // Joined by the destructor, before the server or the state can go.
  FTila->Tyo = std::thread([tila, server] {
    std::unique_lock<std::mutex> l(tila->Lock);
    // Each wake-up starts again from the top, so spurious wake-ups do no harm and the end flag is
    // seen before any further push.
    for (;;) {
      if (tila->Lopeta) return;
      if (tila->Jono.empty()) {
        tila->Muuttui.wait(l);
        continue;
      }
      // Only the front is timed, so solutions leave in the order of their problems: after a cut
      // from 500 ms to 10 ms, a new one still waits for those ahead of it.
      const auto aika = tila->Jono.front().first;
      if (std::chrono::steady_clock::now() < aika) {
        tila->Muuttui.wait_until(l, aika);
        continue;
      }
      const QByteArray viesti = tila->Jono.front().second;
      tila->Jono.pop_front();
      // The lock is released during the push so that requests can be handled meanwhile; the
      // message was copied out before its entry was removed.
      l.unlock();
      server->Push(viesti);
      l.lock();
    }
  });
}

// Both lengths count bytes, the outer one everything after itself. Id "demo-1" with a 10-byte body
// gives 2 + 6 + 2 + 4 + 10 = 24, and 31 bytes with "OPT" and the outer length.
QByteArray TFakeVakriOptimointi::OptViesti(const QString& Id, int16_t Status, const QByteArray& Body) {
  const QByteArray id = Id.toLatin1();
  const QByteArray vastaus = FoLe16(static_cast<uint16_t>(id.size())) + id + FoLe16(static_cast<uint16_t>(Status)) +
                             FoLe32(static_cast<uint32_t>(Body.size())) + Body;
  return QByteArray("OPT") + FoLe32(static_cast<uint32_t>(vastaus.size())) + vastaus;
}

QByteArray TFakeVakriOptimointi::DemoRatkaisu(const QString& Id, const QByteArray& Ongelma) {
  nlohmann::ordered_json tulos;
  tulos["problemId"] = Id.toStdString();
  nlohmann::ordered_json lohkot = nlohmann::ordered_json::array();
  // Parsing without exceptions: text that is not JSON, the bad-length marker included, gives a
  // value that is no object, and so a solution with an empty block list.
  const nlohmann::json ongelma = nlohmann::json::parse(Ongelma.begin(), Ongelma.end(), nullptr, false);
  // Runs on across courses, so the blocks get positions 1, 2, 3, 4, 1 and so on; a block without
  // an id is skipped and uses up no position.
  int positio = 0;
  if (ongelma.is_object() && ongelma.contains("courses") && ongelma["courses"].is_array())
    for (const auto& kurssi : ongelma["courses"])
      if (kurssi.is_object() && kurssi.contains("blocks") && kurssi["blocks"].is_array())
        for (const auto& lohko : kurssi["blocks"])
          if (lohko.is_object() && lohko.contains("id"))
            lohkot.push_back({{"id", lohko["id"]}, {"position", positio++ % 4 + 1}});
  tulos["blocks"] = std::move(lohkot);
  const std::string s = tulos.dump();
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}
