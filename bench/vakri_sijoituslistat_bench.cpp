// Placement lists of one teacher on a large school: the timetable view asks
// for them whenever the shown teacher changes.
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

struct SijlBenchKoulu : TVakriBenchKoulu {
  TJakso* Jakso = nullptr;  // every weekday of seven weeks
};

// Each group of the benchmark school has four lessons a week (10,000 placed
// bars) and one unplaced bar of the period.
SijlBenchKoulu* SijlRakenna() {
  auto* f = new SijlBenchKoulu();
  TVakriKoulu* k = f->K.get();
  TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
  f->Jakso = k->CreateJakso(jj, QStringLiteral("1"), f->Maanantai, f->Maanantai + 48);
  std::mt19937 rnd(7);
  f->Rakenna([&](TRyhma* g, int i) {
    for (int b = 0; b < 5; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(f->Ope[static_cast<size_t>((i + b) % 400)]);
      p->AddResurssi(f->Huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
      p->SetJakso(f->Jakso);
      p->SetVvt(MakeMurto(1, 1, true));
      if (b == 4) continue;  // waits for a place
      const int paiva = 1 + static_cast<int>(rnd() % 5);
      p->SetPaiva(static_cast<uint16_t>(paiva));
      p->SetAlkaa(static_cast<uint16_t>(480 + 45 * static_cast<int>(rnd() % 9)));
      p->SetMinuutteja(45 + 45 * static_cast<int>(rnd() % 2));
      p->Paivat = f->Jakso->VkoPaivat()[static_cast<size_t>(paiva - 1)];
    }
  });
  return f;
}

SijlBenchKoulu* SijlKoulu() {
  static std::unique_ptr<SijlBenchKoulu> f(SijlRakenna());
  return f.get();
}

// A teacher's placements on the period's dates, the school unchanged since
// the last question (the candidates are remembered).
void BM_OpettajanSijoitukset(benchmark::State& state) {
  SijlBenchKoulu* f = SijlKoulu();
  const TPvmArray paivat = f->Jakso->Paivat();
  size_t i = 0;
  size_t n = 0;
  for (auto _ : state) {
    TSafeTList tulos;
    f->K->GetSijoitukset(f->Ope[i++ % 400], &tulos, paivat, 0, nullptr, false, nullptr, false, 0, thVakriUser);
    n += static_cast<size_t>(tulos.Count());
  }
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_OpettajanSijoitukset)->Unit(benchmark::kMicrosecond);

// The same right after a change of the school: the candidates are filtered again.
void BM_OpettajanSijoituksetMuutoksenJalkeen(benchmark::State& state) {
  SijlBenchKoulu* f = SijlKoulu();
  const TPvmArray paivat = f->Jakso->Paivat();
  size_t i = 0;
  size_t n = 0;
  for (auto _ : state) {
    f->K->ListCaches()->Clear();
    TSafeTList tulos;
    f->K->GetSijoitukset(f->Ope[i++ % 400], &tulos, paivat, 0, nullptr, false, nullptr, false, 0, thVakriUser);
    n += static_cast<size_t>(tulos.Count());
  }
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_OpettajanSijoituksetMuutoksenJalkeen)->Unit(benchmark::kMicrosecond);

// A teacher's bars that wait for a place in the period.
void BM_OpettajanSijoitettavat(benchmark::State& state) {
  SijlBenchKoulu* f = SijlKoulu();
  size_t i = 0;
  size_t n = 0;
  for (auto _ : state) {
    TSafeTList tulos;
    f->K->GetSijoitettavat(f->Ope[i++ % 400], &tulos, f->Jakso, MurtoEmpty(), false);
    n += static_cast<size_t>(tulos.Count());
  }
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_OpettajanSijoitettavat)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
