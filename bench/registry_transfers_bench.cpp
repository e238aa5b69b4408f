// A transfer file of 1,000 cards written from the fake registry server's
// answers over loopback: five card-data requests of 200 cards, every value
// through the separated-values writer, the file put in place whole. The
// goal is under 1 s. The anchor is the five requests alone, measured in the
// same run: the writing is the difference.
#include <benchmark/benchmark.h>

#include <QDir>
#include <memory>

#include "platform/Forms.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "registry/transfers/FromSelkar.h"
#include "registry/transfers/HaeTulData.h"
#include "registry/transfers/Savers.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryPrnt.h"
#include "support/FakeRegistryServer.h"
#include "support/RegistryBenchSession.h"

namespace {

constexpr int kKortteja = 1000;

struct TPenkki : TRegistryBenchSession {
  TKanta* Opp = nullptr;

  TPenkki() {
    InstallFakeDemoData(Server);
    {
      auto& s = Server.State<TFakePrntState>();
      std::lock_guard<std::mutex> hold(s.Mutex);
      s.Vastaaja = FakeKorttiDataVastaaja([](int32_t Kortti) {
        return QList<QPair<int32_t, QString>>{{1, QStringLiteral("Sukunimi%1").arg(Kortti)},
                                               {2, QStringLiteral("Etunimi Toinen")},
                                               {3, QStringLiteral("Espoo")},
                                               {4, QStringLiteral("01.02.2010")}};
      });
    }
    if (!Open()) return;
    Opp = Kannat.FindRekByName(QStringLiteral("OppHenk"));
  }
};

void BM_Transfer1000Cards(benchmark::State& state) {
  TPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  TFromSelkarForm f(nullptr);
  f.SetKanta(p.Opp);
  TCustomFromSiirto& s = *f.Siirto();
  s.SetKantaNimi(p.Opp->Nimi());
  const char* const lausekkeet[] = {"K2", "K3", "K8", "K5"};
  for (const char* l : lausekkeet) {
    auto k = std::make_unique<TFrKentta>();
    k->SetNimi(QString::fromLatin1(l));
    k->SetMaaritys(QString::fromLatin1(l));
    if (QByteArray(l) == "K5") k->SetHandler(QStringLiteral("VVVV-KK-PP"));
    s.AddKentta(std::move(k));
  }
  for (int i = 1; i <= kKortteja; ++i) s.RekKortit().push_back({i, QString()});
  const QString tiedosto = QDir::tempPath() + QStringLiteral("/selkar-transfer-bench.txt");
  qint64 koko = 0;
  for (auto _ : state) {
    TErotinSaver w;
    w.SetKentat(s.KenttaLista());
    w.SetFilename(tiedosto);
    w.SetErotin(QStringLiteral(";"));
    w.SetLainausmerkit(true);
    w.SetKenttanimet(true);
    if (f.SuoritaSiirto(&w)) state.SkipWithError("the run failed");
    koko = QFileInfo(tiedosto).size();
  }
  QFile::remove(tiedosto);
  state.counters["bytes"] = static_cast<double>(koko);
}
BENCHMARK(BM_Transfer1000Cards)->Unit(benchmark::kMillisecond);

// The anchor: the same five requests and their answers, nothing written.
void BM_AnchorFiveRequests(benchmark::State& state) {
  TPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  THaeTulData h;
  h.SetKanta(p.Opp);
  const char* const lausekkeet[] = {"K2", "K3", "K8", "K5"};
  for (int i = 0; i < 4; ++i) h.AddKentta(i, QString::fromLatin1(lausekkeet[i]));
  for (auto _ : state) {
    for (int alku = 1; alku <= kKortteja; alku += 200) {
      TIntegerArray era;
      for (int k = alku; k < alku + 200; ++k) era.push_back(k);
      h.Hae(era, 1);
      benchmark::DoNotOptimize(h.VastausCount());
    }
  }
}
BENCHMARK(BM_AnchorFiveRequests)->Unit(benchmark::kMillisecond);

}  // namespace
