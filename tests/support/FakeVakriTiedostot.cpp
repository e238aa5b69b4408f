#include "support/FakeVakriTiedostot.h"

#include <QByteArray>
#include <QString>
#include <map>

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriServer.h"

namespace {

using fakeserver::TFakeReader;

QString FakeTiedostotText(TFakeReader& r) { return QString::fromLatin1(r.Len16()); }

// The cards of an uploaded database stream: a 32-bit length before each.
std::map<uint32_t, QByteArray> FakeTiedostotKortit(const QByteArray& Stream) {
  std::map<uint32_t, QByteArray> kortit;
  TFakeReader r{Stream};
  uint32_t n = 1;
  while (r.Ok && r.Pos < Stream.size()) {
    const QByteArray kortti = r.Len32();
    if (!r.Ok) break;
    kortit[n++] = kortti;
  }
  return kortit;
}

// A new published file of its own school on the server.
void FakeTiedostotLisaa(TFakeVakriServer& Server, TFakeVakriTiedostot& T, const QString& Nimi, int Asiakas,
                        std::map<uint32_t, QByteArray> Kortit) {
  const uint32_t id = T.SeuraavaKoulu++;
  TFakeVakriFile f;
  f.SrvFileName = QStringLiteral("uusi%1.vkr").arg(id);
  f.Caption = Nimi;
  f.Description = Nimi;
  f.CustomerNumber = Asiakas;
  T.Luodut.push_back(f.SrvFileName);
  Server.AddSchool(id, Nimi);
  Server.AddFile(id, f);
  Server.WithSchool(id, [&Kortit](TFakeVakriSchool* s) {
    if (s) s->Cards = std::move(Kortit);
  });
}

}  // namespace

std::shared_ptr<TFakeVakriTiedostot> InstallFakeVakriTiedostot(TFakeVakriServer& Server) {
  auto tila = std::make_shared<TFakeVakriTiedostot>();
  Server.SetHandler("CLKM", [tila](const TFakeVakriRequest&, TFakeVakriServer&) {
    std::lock_guard<std::mutex> hold(tila->Lock);
    return TFakeVakriReply::Of(fakeserver::Int16Le(tila->MaxLkm) + fakeserver::Len16(tila->LkmTila));
  });
  Server.SetHandler("UPLD", [tila](const TFakeVakriRequest& Req, TFakeVakriServer& S) {
    TFakeReader r{Req.Payload};
    const int32_t asiakas = r.Int();
    const QString nimi = FakeTiedostotText(r);
    const QByteArray tavut = r.Len32();
    std::lock_guard<std::mutex> hold(tila->Lock);
    if (r.AtEnd() && tila->UploadVastaus == "ok") FakeTiedostotLisaa(S, *tila, nimi, asiakas, FakeTiedostotKortit(tavut));
    return TFakeVakriReply::Of(r.AtEnd() ? tila->UploadVastaus : QByteArray("error bad request"));
  });
  Server.SetHandler("YPIT", [tila](const TFakeVakriRequest& Req, TFakeVakriServer& S) {
    TFakeReader r{Req.Payload};
    const QString komento = FakeTiedostotText(r);
    const QByteArray param = r.Len16();
    r.Len16();
    FakeTiedostotText(r);
    std::lock_guard<std::mutex> hold(tila->Lock);
    if (komento == QLatin1String("SAVEASNEW")) {
      if (!tila->LuontiVastaus.contains("#ERROR") && !tila->LuontiVastaus.isEmpty()) {
        std::map<uint32_t, QByteArray> kortit;
        int asiakas = 0;
        S.WithSchool(Req.SchoolId, [&](TFakeVakriSchool* s) {
          if (!s) return;
          kortit = s->Cards;
          if (!s->Files.empty()) asiakas = s->Files.front().CustomerNumber;
        });
        FakeTiedostotLisaa(S, *tila, QString::fromLatin1(param), asiakas, kortit);
      }
      return TFakeVakriReply::Of(tila->LuontiVastaus);
    }
    if (komento == QLatin1String("REMOVEALL")) return TFakeVakriReply::Of(tila->PoistoVastaus);
    if (komento == QLatin1String("VERSIONLIST")) {
      return TFakeVakriReply::Of(FakeVakriVersioLista(tila->Versiot));
    }
    return TFakeVakriReply::Of("#ERROR unknown maintenance command");
  });
  return tila;
}
