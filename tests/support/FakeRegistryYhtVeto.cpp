#include "support/FakeRegistryYhtVeto.h"

#include <QStringList>

#include "support/FakeRegistryServer.h"
#include "support/FakeRegistryTyopaivat.h"

QByteArray FakeYhtVetoGrid() {
  return FakeTyopaivaGrid({
      {QStringLiteral("Opiskelija"), QStringLiteral("MAA1"), QStringLiteral("MAA2"), QStringLiteral("ENA1"),
       QStringLiteral("ÄI1"), QStringLiteral("Keskiarvo")},
      {QStringLiteral("Aalto Aino"), QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("10"),
       QStringLiteral("9"), QStringLiteral("9,00")},
      {QStringLiteral("Berg Bertta"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("8"),
       QStringLiteral("7"), QStringLiteral("7,50")},
      {QStringLiteral("Carlsson Carl"), QStringLiteral("6"), QStringLiteral("S"), QStringLiteral("7"),
       QStringLiteral("8"), QStringLiteral("7,00")},
      {QStringLiteral("Virtanen Ville"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("H"),
       QStringLiteral("8"), QStringLiteral("8,33")},
      {QStringLiteral("Yhteensä"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4"),
       QStringLiteral("4"), QStringLiteral("7,96")},
  });
}

TFakeYhtVeto& InstallFakeRegistryYhtVeto(TFakeRegistryServer& Server) {
  TFakeYhtVeto& tila = Server.State<TFakeYhtVeto>();
  Server.SetHandler("AYHT", [](const TFakeRequest& req, TFakeRegistryServer& s) {
    TFakeYhtVeto& t = s.State<TFakeYhtVeto>();
    std::lock_guard<std::mutex> hold(t.Mutex);
    t.Pyynnot.push_back(req.Payload);
    if (t.Virhe) {
      t.Virhe = false;
      return TFakeReply::Of("ERROR");
    }
    return TFakeReply::Of(t.VastausAsetettu ? t.Vastaus : FakeYhtVetoGrid());
  });
  return tila;
}
