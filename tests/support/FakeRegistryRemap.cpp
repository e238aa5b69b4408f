/*
 * Answers "RMAP" without changing any state: it decodes the request and builds one sentence from
 * the size of the selection and the simulation flag.
 */
#include "support/FakeRegistryRemap.h"

#include <QString>

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

void InstallFakeRegistryRemap(TFakeRegistryServer& Server) {
  Server.SetHandler("RMAP", [](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    const QByteArray valitut = r.Len32();
    r.Len32();  // the course identification
    r.Flag();
    r.Flag();
    const bool simuloi = r.Flag();
    if (!r.Ok) return TFakeReply::Of(QByteArray());
    // The selection is counted as packed 4-byte numbers, so 12 bytes give "3 opiskelijaa".
    const QString teksti = QStringLiteral("%1: %2 opiskelijaa")
                               .arg(simuloi ? QStringLiteral("Simuloitu siirto") : QStringLiteral("Siirretty"))
                               .arg(valitut.size() / 4);
    return TFakeReply::Of(teksti.toUtf8());
  });
}
