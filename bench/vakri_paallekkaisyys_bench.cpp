// Overlap queries on a large school: whether a resource is free at a time
// (asked on every mouse move of the placement grid) and a teacher's busy times.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"
#include "VakriBenchKoulu.h"

namespace {

struct PaallBenchKoulu : TVakriBenchKoulu {
  TPvmArray Jakso;  // every weekday of seven weeks
};

// Each group of the benchmark school has four lessons a week: 10,000
// placed bars.
PaallBenchKoulu* PaallRakenna() {
  auto* f = new PaallBenchKoulu();
  TVakriKoulu* k = f->K.get();
  for (int w = 0; w < 7; ++w)
    for (int d = 0; d < 5; ++d) f->Jakso.push_back(f->Maanantai + 7 * w + d);
  std::mt19937 rnd(7);
  f->Rakenna([&](TRyhma* g, int i) {
    for (int b = 0; b < 4; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(f->Ope[static_cast<size_t>((i + b) % 400)]);
      p->AddResurssi(f->Huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
      const int paiva = 1 + static_cast<int>(rnd() % 5);
      p->SetPaiva(static_cast<uint16_t>(paiva));
      p->SetAlkaa(static_cast<uint16_t>(480 + 45 * static_cast<int>(rnd() % 9)));
      p->SetMinuutteja(45 + 45 * static_cast<int>(rnd() % 2));
      for (int w = 0; w < 7; ++w) p->Paivat.push_back(f->Maanantai + 7 * w + paiva - 1);
    }
  });
  return f;
}

PaallBenchKoulu* PaallKoulu() {
  static std::unique_ptr<PaallBenchKoulu> f(PaallRakenna());
  return f.get();
}

// Is this resource free at this time: random students and teachers, weekdays
// and start minutes of the placement grid.
void BM_ResurssiVapaa(benchmark::State& state) {
  PaallBenchKoulu* f = PaallKoulu();
  struct Kysely {
    TResurssi* R;
    int Paiva, Alkaa;
  };
  std::mt19937 rnd(11);
  std::vector<Kysely> kyselyt;
  for (int i = 0; i < 4096; ++i) {
    TResurssi* r = (i % 4 == 0) ? f->Ope[rnd() % 400] : f->Opp[rnd() % 20000];
    kyselyt.push_back({r, 1 + static_cast<int>(rnd() % 5), 480 + 15 * static_cast<int>(rnd() % 32)});
  }
  f->K->CheckPaallekkaisyys(kyselyt[0].R, f->Jakso, 1, 480, 45, EiPaallekkaisyyksia, nullptr, nullptr, false);
  size_t i = 0;
  int varattuja = 0;
  for (auto _ : state) {
    const Kysely& q = kyselyt[i++ & 4095];
    varattuja += f->K->CheckPaallekkaisyys(q.R, f->Jakso, q.Paiva, q.Alkaa, 45, EiPaallekkaisyyksia, nullptr, nullptr,
                                           false);
  }
  benchmark::DoNotOptimize(varattuja);
}
BENCHMARK(BM_ResurssiVapaa);

// A teacher's busy times over the week, with and without the info texts.
void BM_OpettajanVarausajat(benchmark::State& state) {
  PaallBenchKoulu* f = PaallKoulu();
  const bool infot = state.range(0) != 0;
  TPaallekkaisyysHakuParams hp;
  if (infot) hp = {RakennaPaallekkaisyysInfot};
  size_t i = 0;
  size_t records = 0;
  for (auto _ : state) {
    TSafeTList tulos;
    f->K->GetResPaallekkaisyydet(f->Ope[i++ % 400], &tulos, f->Jakso, nullptr, -1, nullptr, nullptr,
                                 EiPaallekkaisyyksia, hp, nullptr);
    records += static_cast<size_t>(tulos.Count());
    for (int j = 0; j < tulos.Count(); ++j) delete VakriOlio(tulos.Items(j));
  }
  benchmark::DoNotOptimize(records);
}
BENCHMARK(BM_OpettajanVarausajat)->Arg(0)->Arg(1);

// The index is built again after a change of the school.
void BM_HakemistoUudelleen(benchmark::State& state) {
  PaallBenchKoulu* f = PaallKoulu();
  for (auto _ : state) {
    f->K->ListCaches()->Clear();
    benchmark::DoNotOptimize(
        f->K->CheckPaallekkaisyys(f->Ope[0], f->Jakso, 1, 480, 45, EiPaallekkaisyyksia, nullptr, nullptr, false));
  }
}
BENCHMARK(BM_HakemistoUudelleen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
