// The card codec: 100,000 cards of 40 fields decoded (every field walked)
// and re-encoded field by field. Decoding should reach 300 MB/s or more,
// re-encoding 1 GB/s (set beside the decoding walk of the same run);
// reading one field must stay linear in the card's field count.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <vector>

#include "record/kortti.h"

namespace {

constexpr int kCards = 100000;
constexpr int kFields = 40;

int32_t FieldNumber(int f) { return f < 35 ? f * 3 : 40000 + f; }  // a few long numbers

QByteArray MakeCard(int i, int fields) {
  TRekKorttiBase k;
  k.Setkortti(i);
  for (int f = 1; f <= fields; ++f) {
    const int32_t nro = FieldNumber(f);
    const int len = (f % 10 == 0) ? 300 : 4 + (i + f) % 24;  // a few long lengths
    k.Add(nro, QByteArray(len, char('a' + f % 26)));
  }
  k.RemoveExtrapit();
  return k.Data();
}

const std::vector<QByteArray>& Cards() {
  static const std::vector<QByteArray> cards = [] {
    std::vector<QByteArray> v;
    v.reserve(kCards);
    for (int i = 0; i < kCards; ++i) v.push_back(MakeCard(i, kFields));
    return v;
  }();
  return cards;
}

// Every card loaded into one reused card object and handed to PerCard, whose
// results are summed; throughput counts the cards' bytes.
template <class F>
void OverCards(benchmark::State& state, F PerCard) {
  const auto& cards = Cards();
  int64_t bytes = 0;
  for (auto _ : state) {
    TRekKorttiBase k;
    int64_t sum = 0;
    for (const QByteArray& c : cards) {
      k.SetData(c);
      sum += PerCard(k);
      bytes += c.size();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(bytes);
}

void BM_DecodeWalk(benchmark::State& state) {
  QByteArray d;
  OverCards(state, [&](TRekKorttiBase& k) {
    int64_t sum = 0;
    for (int32_t n = k.GetFirst(d); n > 0; n = k.GetNext(d)) sum += d.size();
    return sum;
  });
}
BENCHMARK(BM_DecodeWalk)->Unit(benchmark::kMillisecond);

void BM_DecodeGetAscending(benchmark::State& state) {
  OverCards(state, [](TRekKorttiBase& k) {
    int64_t sum = 0;
    for (int f = 1; f <= kFields; ++f) sum += k.Get(FieldNumber(f)).size();
    return sum;
  });
}
BENCHMARK(BM_DecodeGetAscending)->Unit(benchmark::kMillisecond);

// Every card rebuilt field by field in one reused card object.
void BM_Reencode(benchmark::State& state) {
  QByteArray d;
  TRekKorttiBase out;
  OverCards(state, [&](TRekKorttiBase& k) {
    out.Clear();
    for (int32_t n = k.GetFirst(d); n > 0; n = k.GetNext(d)) out.Add(n, d);
    out.RemoveExtrapit();
    return static_cast<int64_t>(out.Data().size());
  });
}
BENCHMARK(BM_Reencode)->Unit(benchmark::kMillisecond);

// One field read from a fresh walk, by field count: time should grow linearly.
void BM_GetLastField(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  TRekKorttiBase k;
  for (int f = 1; f <= fields; ++f) k.Add(f, QByteArray(12, 'x'));
  k.RemoveExtrapit();
  const QByteArray card = k.Data();
  for (auto _ : state) {
    k.SetData(card);
    benchmark::DoNotOptimize(k.Get(fields));
  }
  state.SetComplexityN(fields);
}
BENCHMARK(BM_GetLastField)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
