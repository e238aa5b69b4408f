/*
 * Answers CSVT with a grid that is either scripted by the test or counted from the card store. The
 * handler notes each request in TFakeCsvTilasto, then picks the refusal, the count or the script,
 * and FakeCsvGrid packs the chosen rows. The state is returned from the installer so that a test
 * can set the options and read the requests, holding its Mutex while the server runs.
 */
#include "support/FakeRegistryCsvTilasto.h"

#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeSearchLines.h"
#include "support/FakeRegistryServer.h"

// After the mark "GRID" come a 16-bit row count and, for each row, its own 16-bit cell count and
// cells, so rows may differ in length.
QByteArray FakeCsvGrid(const std::vector<QStringList>& Rivit) {
  QByteArray out("GRID");
  out += fakeserver::Int16Le(static_cast<int>(Rivit.size()));
  for (const QStringList& rivi : Rivit) {
    out += fakeserver::Int16Le(static_cast<int>(rivi.size()));
    for (const QString& solu : rivi) out += fakeserver::Len16(solu.toUtf8());
  }
  return out;
}

namespace {

// The grid the server counts: the statistics are a 16-bit-length name and a
// 32-bit-length search line each.
std::vector<QStringList> Laskettu(const TFakeCardStore& Store, const TFakeCsvTilasto::TPyynto& P) {
  fakeserver::TFakeReader r{P.Data};
  QStringList nimet, rivit;
  // Stops at the stated number or at the end of the data, whichever comes first.
  for (int i = 0; i < P.Lukumaara && !r.AtEnd(); ++i) {
    nimet << fakeserver::DecodeText(r.Len16());
    rivit << fakeserver::DecodeText(r.Len32());
  }
  const QString kanta = fakeserver::DecodeText(P.Kanta);
  const QString haku = fakeserver::DecodeText(P.Haku);
  const QString rivitys = fakeserver::DecodeText(P.Rivitys);
  // The map keeps its keys sorted, which puts the rows in text order.
  std::map<QString, std::vector<int>> ryhmat;
  for (const auto& [nro, kortti] : Store.Cards(kanta)) {
    if (nro <= 0 || !fakesearch::LineMatches(Store, kanta, haku, nro, kortti)) continue;
    std::vector<int>& lkm = ryhmat[QString::fromUtf8(fakesearch::EvaluateShown(Store, kanta, nro, rivitys))];
    // Sets the counters to zero when a group is first met and changes nothing afterwards. A group
    // whose cards match no statistic still gets a row of zeros.
    lkm.resize(rivit.size());
    for (qsizetype i = 0; i < rivit.size(); ++i)
      if (fakesearch::LineMatches(Store, kanta, rivit.at(i), nro, kortti)) ++lkm[i];
  }
  // The empty first cell stands above the column of group names.
  std::vector<QStringList> out{QStringList{QString()} + nimet};
  std::vector<int> summat(rivit.size());
  for (const auto& [arvo, lkm] : ryhmat) {
    QStringList rivi{arvo};
    for (size_t i = 0; i < lkm.size(); ++i) {
      rivi << QString::number(lkm[i]);
      // Rows 3, 4 and 2, 5 add up to 5, 9. With no groups the grid is the header and a row of
      // zeros.
      summat[i] += lkm[i];
    }
    out.push_back(rivi);
  }
  QStringList summa{QString()};
  for (int n : summat) summa << QString::number(n);
  out.push_back(summa);
  return out;
}

}  // namespace

TFakeCsvTilasto& InstallFakeRegistryCsvTilasto(TFakeRegistryServer& Server) {
  TFakeCsvTilasto& tila = Server.State<TFakeCsvTilasto>();
  // The handler keeps this pointer, so the state must live as long as the handler can be called.
  TFakeCsvTilasto* t = &tila;
  Server.SetHandler("CSVT", [t](const TFakeRequest& req, TFakeRegistryServer& server) {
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
    // A refused request has already been noted above.
    if (t->Hylkaa) return TFakeReply::Of(QByteArray());
    return TFakeReply::Of(FakeCsvGrid(t->Laske ? Laskettu(server.State<TFakeCardStore>(), p) : t->Rivit));
  });
  return tila;
}
