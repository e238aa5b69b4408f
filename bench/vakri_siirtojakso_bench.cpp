// Marking the periods a move of placements would make overlap: 20 placed
// bars checked against every period of a 40-week system of the benchmark
// school (target: under 200 ms for the whole system).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periodforms/VakriJaksoValintaForm.h"
#include "VakriBenchKoulu.h"

namespace {

struct SiirtoBenchKoulu : TVakriBenchKoulu {
  TJaksoJarj* Viikot = nullptr;
  std::vector<TJakso*> Jaksot;
  QByteArray Siirrettavat;
};

// Forty one-week periods; every group has four lessons a week in the week
// of its number.
SiirtoBenchKoulu* SiirtoRakenna() {
  auto* f = new SiirtoBenchKoulu();
  TVakriKoulu* k = f->K.get();
  f->Viikot = k->CreateJaksoJarj(QStringLiteral("Viikot"));
  for (int w = 0; w < 40; ++w) {
    TJakso* j = k->CreateJakso(f->Viikot, QStringLiteral("V%1").arg(w + 1), f->Maanantai + 7 * w, f->Maanantai + 7 * w + 4);
    j->SetLaskennallinenPituus(MurtoOne());
    f->Jaksot.push_back(j);
  }
  std::mt19937 rnd(5);
  std::vector<TPalkki*> sijoitetut;
  f->Rakenna([&](TRyhma* g, int i) {
    TJakso* jakso = f->Jaksot[static_cast<size_t>(i % 40)];
    for (int b = 0; b < 4; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(f->Ope[static_cast<size_t>((i + b) % 400)]);
      p->AddResurssi(f->Huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
      const int paiva = 1 + static_cast<int>(rnd() % 5);
      p->SetJakso(jakso);
      p->SetPaiva(static_cast<uint16_t>(paiva));
      p->SetAlkaa(static_cast<uint16_t>(480 + 45 * static_cast<int>(rnd() % 9)));
      p->SetMinuutteja(45 + 45 * static_cast<int>(rnd() % 2));
      p->Paivat.push_back(jakso->JaksoAlkaa() + paiva - 1);
      if (sijoitetut.size() < 20 && i % 97 == 0) sijoitetut.push_back(p);
    }
  });
  TSafeTList l;
  for (TPalkki* p : sijoitetut) l.Add(VakriItem(p));
  f->Siirrettavat = OlioListaIdxBuf(&l);
  return f;
}

SiirtoBenchKoulu* SiirtoKoulu() {
  static std::unique_ptr<SiirtoBenchKoulu> f(SiirtoRakenna());
  return f.get();
}

void BM_SiirronPaallekkaisyydet(benchmark::State& state) {
  SiirtoBenchKoulu* f = SiirtoKoulu();
  int merkityt = 0;
  for (auto _ : state) {
    merkityt = 0;
    for (TJakso* j : f->Jaksot)
      if (!SiirronPaallekkaisyydet(f->K.get(), f->Siirrettavat, j).isEmpty()) ++merkityt;
    benchmark::DoNotOptimize(merkityt);
  }
  state.counters["merkityt"] = merkityt;
  state.counters["palkit"] = f->Siirrettavat.size() / 4;
}
BENCHMARK(BM_SiirronPaallekkaisyydet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
