/*
 * Answers both copy commands from one queue per command, which the test fills and the handlers
 * empty. Replies and drops share the queue, so they come out in the order they were scripted. The
 * handlers share ownership of the state, and its mutex guards the queues between the test and the
 * server.
 */
#include "support/FakeVakriKopiointi.h"

#include <deque>
#include <map>
#include <mutex>

#include "support/FakeVakriServer.h"

struct TFakeVakriKopiointi::TTila {
  struct TVastaus {
    QByteArray Teksti;
    bool Katkaise = false;
  };
  std::mutex Lukko;
  std::map<QByteArray, std::deque<TVastaus>> Jonot;

  TFakeVakriReply Seuraava(const QByteArray& Komento) {
    std::lock_guard<std::mutex> hold(Lukko);
    std::deque<TVastaus>& jono = Jonot[Komento];
    // An unscripted request is not an error: it gets the empty text.
    if (jono.empty()) return TFakeVakriReply::Of(QByteArray());
    const TVastaus v = jono.front();
    jono.pop_front();
    TFakeVakriReply r = TFakeVakriReply::Of(v.Teksti);
    r.Drop = v.Katkaise;
    return r;
  }
};

TFakeVakriKopiointi::TFakeVakriKopiointi(TFakeVakriServer& Server) : FTila(std::make_shared<TTila>()), FServer(Server) {
  for (const char* komento : {"COPY", "COP2"}) {
    const QByteArray k(komento);
    std::shared_ptr<TTila> tila = FTila;
    Server.SetHandler(k, [tila, k](const TFakeVakriRequest&, TFakeVakriServer&) { return tila->Seuraava(k); });
  }
}

// Uses the server through a reference, so the server must outlive this object.
TFakeVakriKopiointi::~TFakeVakriKopiointi() {
  FServer.RemoveHandler("COPY");
  FServer.RemoveHandler("COP2");
}

void TFakeVakriKopiointi::Vastaa(const QByteArray& Command, const QByteArray& Reply) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Jonot[Command].push_back({Reply, false});
}

void TFakeVakriKopiointi::Katkaise(const QByteArray& Command) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Jonot[Command].push_back({QByteArray(), true});
}
