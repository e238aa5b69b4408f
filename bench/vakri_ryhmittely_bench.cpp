// The grouping engine on the large school: 20,000 students, each in some of
// the 2,500 tray groups already and choosing eight courses more among 500.
// One iteration is a full run (analysis, placement passes, report); each
// run first withdraws the previous run's proposals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "VakriRyhmittelyKoulu.h"
#include "vakri/engines/VakriRyhmittelyKone.h"

namespace {

TVakriRyhmittelyKoulu& RyhmittelyKoulu() {
  static TVakriRyhmittelyKoulu koulu;
  return koulu;
}

int64_t Ehdotuksia(TVakriKoulu* K) {
  int64_t n = 0;
  for (int i = 0; i < K->Ryhmat()->Count(); ++i) n += VakriOlioAs<TRyhma>(K->Ryhmat(), i)->SpekulointiResurssit()->Count();
  return n;
}

void BM_RyhmittelyKoneRun(benchmark::State& state) {
  TVakriRyhmittelyKoulu& koulu = RyhmittelyKoulu();
  TRyhKone kone;
  kone.SetKoulu(koulu.Koulu());
  for (auto _ : state) {
    kone.Run();
    benchmark::DoNotOptimize(kone.Viestit()->Count());
  }
  state.counters["ehdotuksia"] = static_cast<double>(Ehdotuksia(koulu.Koulu()));
  state.counters["rivit"] = static_cast<double>(kone.Viestit()->Count());
  kone.Clear(true);
}
BENCHMARK(BM_RyhmittelyKoneRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
