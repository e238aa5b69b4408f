/*
 * Goes through the server's recorded SAVK requests and keeps those that were read whole and name a
 * register ending in ".knt".
 */
#include "support/FakeAsetteluKirjaus.h"

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

std::vector<TFakeAsetteluKirjoitus> FakeAsetteluKirjoitukset(const TFakeRegistryServer& server) {
  std::vector<TFakeAsetteluKirjoitus> out;
  for (const TFakeRequest& req : server.RequestsFor("SAVK")) {
    // 32-bit texts: the register, then the card number and the card.
    fakeserver::TFakeReader r{req.Payload};
    TFakeAsetteluKirjoitus k;
    k.Kanta = fakeserver::DecodeText(r.Len32());
    k.Kortti = r.Int();
    const QByteArray kortti = r.Len32();
    if (!r.Ok || !k.Kanta.endsWith(QStringLiteral(".knt"), Qt::CaseInsensitive)) continue;
    // Should a field number come twice in a card, the later data stands.
    for (const auto& [nro, data] : fakeserver::ParseCardFields(kortti)) k.Kentat[nro] = data;
    out.push_back(k);
  }
  return out;
}
