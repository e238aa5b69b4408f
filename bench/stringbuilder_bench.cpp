// Building large byte strings with the chunked builder: the time per byte
// must stay flat as the total grows (appends never move what is held).
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "Utils/SafeStringList.h"

namespace {

void BM_BuilderAppend(benchmark::State& state) {
  const int64_t total = state.range(0);
  const QByteArray piece(100, 'x');
  for (auto _ : state) {
    TQuorStringBuilder builder;
    for (int64_t done = 0; done < total; done += piece.size()) builder.Add(piece);
    QByteArray all = builder.Buffer();
    benchmark::DoNotOptimize(all.constData());
  }
  state.SetBytesProcessed(state.iterations() * total);
  state.SetComplexityN(total);
}
BENCHMARK(BM_BuilderAppend)->RangeMultiplier(10)->Range(100000, 100000000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_BuilderTakeLines(benchmark::State& state) {
  const int64_t total = state.range(0);
  QByteArray line(79, 'y');
  line.append('\n');
  for (auto _ : state) {
    TQuorStringBuilder builder;
    for (int64_t done = 0; done < total; done += line.size()) builder.Add(line);
    while (builder.Count() > 0) {
      const int32_t at = builder.FindFirst('\n');
      QByteArray taken = builder.GetAndDeleteAlku(at + 1);
      benchmark::DoNotOptimize(taken.constData());
    }
  }
  state.SetBytesProcessed(state.iterations() * total);
  state.SetComplexityN(total);
}
BENCHMARK(BM_BuilderTakeLines)->RangeMultiplier(10)->Range(100000, 10000000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
