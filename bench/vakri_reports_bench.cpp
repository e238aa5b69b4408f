// The print list of a timetable report: all 20,000 students of the large
// school over two periods, one entry per student and period, and handing
// the entries out page by page.
#include <benchmark/benchmark.h>

#include <memory>

#include "VakriBenchKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrint.h"

namespace {

struct TulosteKoulu : TVakriBenchKoulu {
  TJaksoJarj* JJ = nullptr;
  TJakso* J1 = nullptr;
  TJakso* J2 = nullptr;
};

TulosteKoulu& Koulu() {
  static TulosteKoulu* k = [] {
    auto* f = new TulosteKoulu();
    f->JJ = f->K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    f->J1 = f->K->CreateJakso(f->JJ, QStringLiteral("1"), f->Maanantai, f->Maanantai + 48);
    f->J2 = f->K->CreateJakso(f->JJ, QStringLiteral("2"), f->Maanantai + 49, f->Maanantai + 97);
    f->Rakenna([](TRyhma*, int) {});
    return f;
  }();
  return *k;
}

void Tuloste(TVakriCustomTuloste& r, bool Jaksottain) {
  TulosteKoulu& k = Koulu();
  r.SetKoulu(k.K.get());
  TSafeTList oppilaat;
  for (TResurssi* o : k.Opp) oppilaat.Add(o);
  r.SetRastitetut(&oppilaat);
  r.SetJakso(k.J1);
  r.SetJakso(k.J2);
  r.SetTulostaYksiJaksoPerSivu(true);
  r.SetTulostaOliotJaksottain(Jaksottain);
}

void BM_TulostettavatKaikkiOppilaat(benchmark::State& state) {
  TVakriCustomTuloste* r = new TVakriCustomTuloste();
  Tuloste(*r, state.range(0) != 0);
  for (auto _ : state) {
    r->KeraaTulostettavat();
    benchmark::DoNotOptimize(r->Tulostettavat().data());
  }
  state.counters["entries"] = static_cast<double>(r->Tulostettavat().size());
  r->Close();
}
BENCHMARK(BM_TulostettavatKaikkiOppilaat)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Building the list and handing every entry out, 30 per page.
void BM_TulostettavatJaSivut(benchmark::State& state) {
  TVakriCustomTuloste* r = new TVakriCustomTuloste();
  Tuloste(*r, true);
  r->SetOlioitaPaperille(30);
  for (auto _ : state) {
    r->KeraaTulostettavat();
    int sivuja = 0;
    while (r->SeuraavaSivu()) ++sivuja;
    benchmark::DoNotOptimize(sivuja);
  }
  r->Close();
}
BENCHMARK(BM_TulostettavatJaSivut)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
