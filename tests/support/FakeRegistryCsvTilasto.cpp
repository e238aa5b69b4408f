#include "support/FakeRegistryCsvTilasto.h"

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

QByteArray FakeCsvGrid(const std::vector<QStringList>& Rivit) {
  QByteArray out("GRID");
  out += fakeserver::Int16Le(static_cast<int>(Rivit.size()));
  for (const QStringList& rivi : Rivit) {
    out += fakeserver::Int16Le(static_cast<int>(rivi.size()));
    for (const QString& solu : rivi) out += fakeserver::Len16(solu.toUtf8());
  }
  return out;
}

TFakeCsvTilasto& InstallFakeRegistryCsvTilasto(TFakeRegistryServer& Server) {
  TFakeCsvTilasto& tila = Server.State<TFakeCsvTilasto>();
  TFakeCsvTilasto* t = &tila;
  Server.SetHandler("CSVT", [t](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    TFakeCsvTilasto::TPyynto p;
    p.Koulu = r.Int();
    p.Kanta = r.Len16();
    p.Haku = r.Len16();
    p.Rivitys = r.Len16();
    p.Data = r.Len32();
    p.Lukumaara = r.Int();
    p.Ok = r.AtEnd();
    std::lock_guard<std::mutex> hold(t->Mutex);
    t->Pyynnot.push_back(p);
    return TFakeReply::Of(t->Hylkaa ? QByteArray() : FakeCsvGrid(t->Rivit));
  });
  return tila;
}
