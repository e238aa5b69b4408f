#include "support/FakeDemoArviointikirjat.h"

#include <QString>
#include <algorithm>
#include <map>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

namespace {

TFakeReply JarjestetytKentat(const TFakeRequest& req, TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  fakeserver::TFakeReader r{req.Payload};
  const QString kanta = QString::fromUtf8(r.Len32());
  const QByteArray aakkostus = r.Len16();
  const QByteArray kysely = r.Len32();
  if (!r.AtEnd() || aakkostus.isEmpty()) return TFakeReply::Of("ERROR");
  struct TRivi {
    int32_t Paikka;
    QByteArray Teksti;
  };
  std::vector<TRivi> rivit;
  for (const auto& [kentta, tieto] : fakeserver::ParseCardFields(kysely)) {
    const int32_t nro = fakeserver::ReadInt32Le(tieto, 0);
    QByteArray teksti;
    const QString lauseke = kanta.compare(QStringLiteral("OppHenk"), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("K2+\" \"+K3")
                                : QStringLiteral("K2");
    if (!store.Evaluate(kanta, nro, lauseke, teksti)) continue;
    rivit.push_back({kentta, teksti});
  }
  std::stable_sort(rivit.begin(), rivit.end(), [](const TRivi& a, const TRivi& b) { return a.Teksti < b.Teksti; });
  std::map<int32_t, QByteArray> kentat;
  int32_t n = 0;
  for (const TRivi& rivi : rivit) kentat[++n] = fakeserver::Int32Le(rivi.Paikka) + rivi.Teksti;
  return TFakeReply::Of(fakeserver::BuildRecordCard(0, kentat));
}

}  // namespace

QByteArray FakeDemoPkSuoritus(int32_t Kirja, int32_t Opiskelija) {
  return QByteArrayLiteral("S") + QByteArray::number(Kirja) + QByteArrayLiteral("/") + QByteArray::number(Opiskelija) +
         QByteArrayLiteral(":9,8,10");
}

void InstallFakeDemoArviointikirjat(TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  store.Put(QStringLiteral("PkHenk"), 1, {{2, "7A"}, {103, "Matematiikka"}});
  store.Put(QStringLiteral("PkHenk"), 2, {{2, "7B"}});
  store.Put(QStringLiteral("PkSuor"), 1, {{1, FakeDemoPkSuoritus(1, 1)}, {2, FakeDemoPkSuoritus(1, 2)}});
  store.Put(QStringLiteral("PkSuor"), 2,
            {{2, FakeDemoPkSuoritus(2, 2)}, {3, FakeDemoPkSuoritus(2, 3)}, {4, FakeDemoPkSuoritus(2, 4)}});
  server.SetHandler("GETS", JarjestetytKentat);
}
