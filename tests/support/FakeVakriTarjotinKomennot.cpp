#include "support/FakeVakriTarjotinKomennot.h"

#include <deque>
#include <map>
#include <mutex>

#include "support/FakeVakriServer.h"

struct TFakeVakriTarjotinKomennot::TTila {
  std::mutex Lukko;
  std::map<QByteArray, std::deque<QByteArray>> Vastaukset;
};

TFakeVakriTarjotinKomennot::TFakeVakriTarjotinKomennot(TFakeVakriServer& Server)
    : TFakeVakriTarjotinKomennot(Server, Komennot()) {}

TFakeVakriTarjotinKomennot::TFakeVakriTarjotinKomennot(TFakeVakriServer& Server, const QList<QByteArray>& Komennot)
    : FTila(std::make_shared<TTila>()) {
  for (const QByteArray& komento : Komennot) {
    std::shared_ptr<TTila> tila = FTila;
    Server.SetHandler(komento, [tila, komento](const TFakeVakriRequest&, TFakeVakriServer&) {
      std::lock_guard<std::mutex> hold(tila->Lukko);
      std::deque<QByteArray>& jono = tila->Vastaukset[komento];
      if (jono.empty()) return TFakeVakriReply::Of("ok");
      const QByteArray vastaus = jono.front();
      jono.pop_front();
      return TFakeVakriReply::Of(vastaus);
    });
  }
}

TFakeVakriTarjotinKomennot::~TFakeVakriTarjotinKomennot() = default;

void TFakeVakriTarjotinKomennot::Vastaa(const QByteArray& Command, const QByteArray& Reply) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Vastaukset[Command].push_back(Reply);
}

QList<QByteArray> TFakeVakriTarjotinKomennot::Komennot() {
  return {"DELS", "PAL+", "KIEV", "TPAL", "DELP", "PALT", "OPPA", "OPPD", "SPLt", "PALK", "PALJ", "SIJ+", "PAO-", "RVA-", "RVA+",
          "PAL-", "PAC-", "PAAK", "TPAJ"};
}
