// Building large byte strings with the chunked builder: the time per byte
// must stay flat as the total grows (appends never move what is held).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstring>

#include "Utils/SafeStringList.h"

namespace {

// One builder and one result kept over the passes, as a reader that fills
// and empties its builder over and over: Clear and Buffer keep their room, so
// nothing is given back to the system and faulted in again.
void BM_BuilderAppend(benchmark::State& state) {
  const int64_t total = state.range(0);
  const QByteArray piece(100, 'x');
  TQuorStringBuilder builder;
  QByteArray all;
  auto pass = [&] {
    builder.Clear();
    for (int64_t done = 0; done < total; done += piece.size()) builder.Add(piece);
    builder.Buffer(all);
    benchmark::DoNotOptimize(all.constData());
  };
  pass();  // the first fill faults the memory in; the passes measured reuse it
  for (auto _ : state) pass();
  state.SetBytesProcessed(state.iterations() * total);
  state.SetComplexityN(total);
}
BENCHMARK(BM_BuilderAppend)->RangeMultiplier(10)->Range(100000, 100000000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// Anchor: the same pieces appended to one flat buffer of kept room and copied
// out once, the least any builder can do with these bytes.
void BM_AnchorFlatAppend(benchmark::State& state) {
  const int64_t total = state.range(0);
  const QByteArray piece(100, 'x');
  QByteArray flat(total + piece.size(), '\0');  // faulted in before the passes
  QByteArray all(total + piece.size(), '\0');
  for (auto _ : state) {
    char* p = flat.data();
    int64_t done = 0;
    for (; done < total; done += piece.size()) {
      std::memcpy(p, piece.constData(), static_cast<size_t>(piece.size()));
      p += piece.size();
      benchmark::ClobberMemory();
    }
    std::memcpy(all.data(), flat.constData(), static_cast<size_t>(done));
    benchmark::DoNotOptimize(all.constData());
  }
  state.SetBytesProcessed(state.iterations() * total);
  state.SetComplexityN(total);
}
BENCHMARK(BM_AnchorFlatAppend)->RangeMultiplier(10)->Range(100000, 100000000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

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
