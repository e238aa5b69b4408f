// The upper secondary statistics file over 2,000 students of the fake
// registry server on loopback: the search, one row per card with its code
// lookups through the job's cache, and the file written. Goal: under 5 s.
// The anchor reads the same 2,000 cards and nothing else, in the same run:
// the job's own share is the difference.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "platform/Interaction.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/national/stat.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoKansalliset.h"
#include "support/RegistryBenchSession.h"

namespace {

constexpr int32_t kLukiolaisia = 2000;
constexpr int32_t kEkaLukiolainen = 3001;

struct TTilastoPenkki : TRegistryBenchSession {
  QTemporaryDir Kansio;

  TTilastoPenkki() {
    InstallFakeDemoData(Server);
    InstallFakeDemoKansalliset(Server);
    TFakeCardStore& store = Server.State<TFakeCardStore>();
    for (int32_t n = kEkaLukiolainen; n < kEkaLukiolainen + kLukiolaisia; ++n) {
      std::map<int32_t, QByteArray> k = fakekansalliset::Lukiolainen();
      k[2] = "Lukiolainen" + QByteArray::number(n);
      // Enrolled by the card's own values: the job runs without its dialog.
      k[303] = fakekansalliset::Luku(1);
      k[304] = fakekansalliset::Luku(1);
      store.Put(QStringLiteral("OppHenk"), n, k);
    }
    Open();
  }
};

void BM_LukioTilasto2000(benchmark::State& state) {
  TTilastoPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  const QString tiedosto = p.Kansio.filePath(QStringLiteral("lukio.txt"));
  int32_t rivit = 0;
  double ajo = 0, tallennus = 0;
  for (auto _ : state) {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Tiedonsiirron tulos"), mrOk)
        .ExpectSaveFile(QString(), tiedosto)
        .ExpectMessage(QStringLiteral("Tallennus tehty"), IDOK);
    TTKLukioHenkSiirto s;
    s.SetOrigHaku(QStringLiteral("K2=\"Lukiolainen*\""), 0, 0);
    QElapsedTimer t;
    t.start();
    s.SiirraClick(nullptr);
    ajo += static_cast<double>(t.restart());
    s.TallennaClick(nullptr);
    tallennus += static_cast<double>(t.restart());
    rivit = s.GetSiirtoLkm();
    if (rivit != kLukiolaisia) state.SkipWithError("not every student gave a row");
    if (!script.Done()) state.SkipWithError(script.Report().toStdString().c_str());
  }
  state.counters["rows"] = rivit;
  const double n = static_cast<double>(state.iterations());
  state.counters["run_ms"] = ajo / n;
  state.counters["save_ms"] = tallennus / n;
  state.counters["file_bytes"] = static_cast<double>(QFileInfo(tiedosto).size());
}
BENCHMARK(BM_LukioTilasto2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LukioAnchorKortit2000(benchmark::State& state) {
  TTilastoPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  TKanta* kanta = p.Kannat.Known(TKnownKanta::OppHenk);
  for (auto _ : state) {
    std::unique_ptr<TRekKortti> k = kanta->RekKorttiCreate();
    for (int32_t n = kEkaLukiolainen; n < kEkaLukiolainen + kLukiolaisia; ++n) k->Read(n);
    benchmark::DoNotOptimize(k->Data());
  }
}
BENCHMARK(BM_LukioAnchorKortit2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
