#include "support/FakeVakriEditori.h"

#include <deque>
#include <map>
#include <mutex>

#include "platform/DateTime.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/server/VakriCliKantaExport.h"

struct TFakeVakriEditori::TTila {
  std::mutex Lukko;
  // An empty optional answer stands for a dropped connection.
  struct TVastaus {
    bool Katkaise = false;
    QByteArray Teksti;
  };
  std::map<QByteArray, std::deque<TVastaus>> Vastaukset;

  bool Seuraava(const QByteArray& Komento, TVastaus& Vastaus) {
    std::lock_guard<std::mutex> hold(Lukko);
    std::deque<TVastaus>& jono = Vastaukset[Komento];
    if (jono.empty()) return false;
    Vastaus = jono.front();
    jono.pop_front();
    return true;
  }
  bool Jonossa(const QByteArray& Komento) {
    std::lock_guard<std::mutex> hold(Lukko);
    return !Vastaukset[Komento].empty();
  }
};

namespace {

TFakeVakriReply Vastaukseksi(bool Katkaise, const QByteArray& Teksti) {
  TFakeVakriReply r = TFakeVakriReply::Of(Teksti);
  r.Drop = Katkaise;
  return r;
}

}  // namespace

TFakeVakriEditori::TFakeVakriEditori(TFakeVakriServer& Server) : FTila(std::make_shared<TTila>()), FServer(Server) {
  std::shared_ptr<TTila> tila = FTila;
  Server.SetHandler("OVER", [tila](const TFakeVakriRequest&, TFakeVakriServer&) {
    TTila::TVastaus v;
    if (!tila->Seuraava("OVER", v)) return TFakeVakriReply::Of("ok");
    return Vastaukseksi(v.Katkaise, v.Teksti);
  });
}

TFakeVakriEditori::~TFakeVakriEditori() {
  FServer.RemoveHandler("OVER");
  FServer.RemoveHandler("MUUT");
}

void TFakeVakriEditori::Hylkaa(const QByteArray& Command, const QByteArray& Reply) {
  {
    std::lock_guard<std::mutex> hold(FTila->Lukko);
    FTila->Vastaukset[Command].push_back({false, Reply});
  }
  if (Command != "MUUT") return;
  // The change record goes to the card store unless a refusal waits: the
  // handler stands only while one does.
  std::shared_ptr<TTila> tila = FTila;
  FServer.SetHandler("MUUT", [tila](const TFakeVakriRequest&, TFakeVakriServer& Server) {
    TTila::TVastaus v;
    tila->Seuraava("MUUT", v);
    if (!tila->Jonossa("MUUT")) Server.RemoveHandler("MUUT");
    return Vastaukseksi(v.Katkaise, v.Teksti);
  });
}

void TFakeVakriEditori::Katkaise(const QByteArray& Command) {
  Hylkaa(Command, QByteArray());
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Vastaukset[Command].back().Katkaise = true;
}

TFakeVakriDemoTiedosto InstallFakeVakriMuokattuKoulu(TFakeVakriServer& Server, uint32_t KouluId,
                                                     const QString& Tiedosto,
                                                     const std::function<void(TVakriKoulu*)>& Muokkaa) {
  const QString kuvaus = QStringLiteral("Demolukio");
  TFakeVakriFile f;
  f.SrvFileName = Tiedosto;
  f.Description = kuvaus;
  f.Caption = kuvaus;
  f.VersionId = QStringLiteral("%1-1").arg(KouluId);
  f.VersionNumber = QStringLiteral("1");
  f.VersionInfo = QStringLiteral("Syksyn työjärjestys");
  TVakriFileVersion versio;
  versio.Id = f.VersionId;
  versio.Number = f.VersionNumber;
  versio.Mode = vmActive;
  versio.Info = f.VersionInfo;
  versio.CreatedAt = EncodeDate(2026, 1, 5) + EncodeTime(10, 0, 0, 0);
  std::unique_ptr<TCliKantaExport> vienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), kuvaus, &versio);
  if (Muokkaa) {
    Muokkaa(vienti->Koulu());
    vienti->Koulu()->HandleChanges();
  }
  std::map<uint32_t, QByteArray> kortit = FakeVakriKoulunKortit(*vienti);
  Server.AddSchool(KouluId, kuvaus);
  f.FirstDay = QDate(2026, 8, 10);
  f.LastDay = QDate(2027, 6, 4);
  Server.AddFile(KouluId, f);
  Server.WithSchool(KouluId, [&kortit](TFakeVakriSchool* s) {
    if (s) s->Cards = std::move(kortit);
  });
  TFakeVakriDemoTiedosto t;
  t.KouluId = KouluId;
  t.Tiedosto = Tiedosto;
  t.Kuvaus = kuvaus;
  return t;
}
