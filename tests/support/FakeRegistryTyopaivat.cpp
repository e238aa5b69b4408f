#include "support/FakeRegistryTyopaivat.h"

#include <QDate>

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

namespace {

QDate FakeTyopaivaPvm(const QByteArray& b) {
  if (b.size() < 3) return {};
  const unsigned v = (static_cast<uint8_t>(b[0]) << 16) | (static_cast<uint8_t>(b[1]) << 8) | static_cast<uint8_t>(b[2]);
  return QDate(static_cast<int>(v >> 9), static_cast<int>((v >> 5) & 15), static_cast<int>(v & 31));
}

QByteArray FakeTyopaivaPacked(const QDate& d) {
  const unsigned v = (static_cast<unsigned>(d.year()) << 9) | (static_cast<unsigned>(d.month()) << 5) |
                     static_cast<unsigned>(d.day());
  QByteArray b(3, '\0');
  b[0] = static_cast<char>(v >> 16);
  b[1] = static_cast<char>(v >> 8);
  b[2] = static_cast<char>(v);
  return b;
}

}  // namespace

QByteArray FakeTyopaivaGrid(const std::vector<QStringList>& Rivit) {
  QByteArray out("GRID");
  out += fakeserver::Int16Le(static_cast<int>(Rivit.size()));
  for (const QStringList& rivi : Rivit) {
    out += fakeserver::Int16Le(static_cast<int>(rivi.size()));
    for (const QString& solu : rivi) out += fakeserver::Text16(solu);
  }
  return out;
}

TFakeTyopaivat& InstallFakeRegistryTyopaivat(TFakeRegistryServer& Server) {
  TFakeTyopaivat& tila = Server.State<TFakeTyopaivat>();
  Server.SetHandler("POLO", [](const TFakeRequest& req, TFakeRegistryServer& s) {
    fakeserver::TFakeReader r{req.Payload};
    r.Len16();
    r.Len16();
    r.Len16();
    r.Small();
    if (!r.AtEnd()) return TFakeReply::Of("ERROR");
    TFakeTyopaivat& t = s.State<TFakeTyopaivat>();
    std::lock_guard<std::mutex> hold(t.Mutex);
    return TFakeReply::Of(t.PoloVastaus);
  });
  Server.SetHandler("CPPK", [](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    r.Small();
    const QByteArray kirjat = r.Len32();
    if (!r.Ok) return TFakeReply::Of("ERROR");
    // One copy per grade book, numbered from 500.
    const int lkm = static_cast<int>(kirjat.size() / 4);
    return TFakeReply::Of(fakeserver::Int32Le(lkm) + fakeserver::Int32Le(lkm > 0 ? 500 : 0) +
                          fakeserver::Len32(QByteArray()));
  });
  Server.SetHandler("AKKL", [](const TFakeRequest& req, TFakeRegistryServer& s) {
    fakeserver::TFakeReader r{req.Payload};
    r.Len16();
    const QByteArray kortit = r.Len32();
    const QByteArray alku = r.Len16();
    const QByteArray loppu = r.Len16();
    const int optiot = r.Small();
    r.Byte();
    const int paivat = r.Small();
    if (!r.Ok) return TFakeReply::Of("ERROR");
    TFakeTyopaivat& t = s.State<TFakeTyopaivat>();
    std::lock_guard<std::mutex> hold(t.Mutex);
    if (optiot < 0) {
      QByteArray arvo = t.LaskuriArvo;
      if (arvo.isEmpty()) {
        if (optiot == -3)
          arvo = "21";
        else if (optiot == -5)
          arvo = FakeTyopaivaPacked(FakeTyopaivaPvm(alku).addDays(30 + 0 * paivat));
        else
          arvo = FakeTyopaivaPacked(FakeTyopaivaPvm(loppu).addDays(-30));
      }
      QByteArray vastaus = fakeserver::Len16(arvo);
      if (!t.LaskuriViesti.isEmpty()) vastaus += fakeserver::Text16(t.LaskuriViesti);
      return TFakeReply::Of(vastaus);
    }
    if (t.RaporttiAsetettu) return TFakeReply::Of(t.Raportti);
    std::vector<QStringList> rivit;
    for (int32_t k : fakeserver::Int32s(kortit))
      rivit.push_back({QStringLiteral("Opiskelija %1").arg(k), QStringLiteral("120"), QStringLiteral("17,14")});
    return TFakeReply::Of(FakeTyopaivaGrid(rivit));
  });
  return tila;
}
