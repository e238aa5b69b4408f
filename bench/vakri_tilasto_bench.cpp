// The timetable statistics of the large school over its school year: the
// lesson frame, group sizes and room fill and use rates with every
// breakdown. Goal: under a second. The anchor is one pass over the bars
// taking each one's weekly hours, the least any statistic does.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "Utils/murto.h"
#include "VakriBenchKoulu.h"
#include "vakri/exchange/VakriTilasto.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintSummat.h"

namespace {

struct TilastoBenchKoulu : TVakriBenchKoulu {
  TJaksoJarj* JJ = nullptr;
};

// Two periods over the school year; every group has three placed bars and
// one periodised bar with a teacher and a room; a five-day grid of nine
// 45-minute lessons.
TilastoBenchKoulu* TilastoRakenna() {
  auto* f = new TilastoBenchKoulu();
  TVakriKoulu* k = f->K.get();
  f->JJ = k->CreateJaksoJarj(QStringLiteral("Lukuvuosi"));
  TJakso* j1 = k->CreateJakso(f->JJ, QStringLiteral("1"), f->Maanantai, f->Maanantai + 139);
  TJakso* j2 = k->CreateJakso(f->JJ, QStringLiteral("2"), f->Maanantai + 140, f->Maanantai + 300);
  j1->SetLaskennallinenPituus(MakeMurto(19, 1, true));
  j2->SetLaskennallinenPituus(MakeMurto(19, 1, true));
  k->SetDefaultJaksoJarj(f->JJ);
  TSijGrid* grid = k->CreateSijGrid(QStringLiteral("Perus"));
  for (int d = 0; d < 5; ++d) {
    TSijGridPaiva* p = k->CreateSijGridPaiva(QString());
    for (int t = 0; t < 9; ++t) {
      TSijGridTunti* x = k->CreateSijGridTunti(QStringLiteral("%1").arg(t + 1));
      x->SetAlkaa(480 + 45 * t);
      x->SetKesto(45);
      p->Tunnit()->Add(VakriItem(x));
    }
    grid->Paivat()->Add(VakriItem(p));
  }
  k->SetDefaultGrid(grid);
  std::mt19937 rnd(7);
  f->Rakenna([&](TRyhma* g, int i) {
    TJakso* jakso = i % 2 ? j2 : j1;
    for (int b = 0; b < 4; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(f->Ope[static_cast<size_t>((i + b) % 400)]);
      p->AddResurssi(f->Huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
      p->SetVvt(MakeMurto(1, 1, true));
      p->SetJakso(jakso);
      if (b == 3) continue;
      const int paiva = 1 + static_cast<int>(rnd() % 5);
      p->SetPaiva(static_cast<uint16_t>(paiva));
      p->SetAlkaa(static_cast<uint16_t>(480 + 45 * static_cast<int>(rnd() % 9)));
      p->SetMinuutteja(45);
      p->Paivat = jakso->VkoPaivat()[static_cast<size_t>(paiva - 1)];
    }
  });
  for (TResurssi* h : f->Huoneet) {
    static_cast<THuone*>(h)->SetMaxOppilasMaara(32);
    static_cast<THuone*>(h)->SetMaxKayttoAste(45);
  }
  k->HandleChanges();
  return f;
}

TilastoBenchKoulu* TilastoKoulu() {
  static std::unique_ptr<TilastoBenchKoulu> f(TilastoRakenna());
  return f.get();
}

// Arg: one statistic's option (kaikki = all with every breakdown).
void BM_TilastotLukuvuodelta(benchmark::State& state) {
  TilastoBenchKoulu* f = TilastoKoulu();
  double kehys = 0;
  for (auto _ : state) {
    TVakriTilastoija t;
    t.Koulu = f->K.get();
    t.TilastoParams = TTilastoParams{static_cast<TTilastoParam>(state.range(0))};
    t.TilastoAlkaa = f->JJ->Alkaa();
    t.TilastoLoppuu = f->JJ->Loppuu();
    if (!t.Suorita()) state.SkipWithError("the statistics failed");
    kehys = t.TuntiKehysLaskija() ? t.TuntiKehysLaskija()->Summa(0) : 0;
    benchmark::DoNotOptimize(kehys);
  }
  state.counters["tuntikehys"] = kehys;
}
BENCHMARK(BM_TilastotLukuvuodelta)
    ->Arg(kaikki)
    ->Arg(tuntikehys)
    ->Arg(ryhmakoot)
    ->Arg(tayttoasteet)
    ->Arg(kayttoasteet)
    ->Unit(benchmark::kMillisecond);

// The anchor: every bar's weekly hours once.
void BM_AnchorPalkkienVvt(benchmark::State& state) {
  TilastoBenchKoulu* f = TilastoKoulu();
  TVakriKoulu* k = f->K.get();
  for (auto _ : state) {
    double s = 0;
    for (int i = 0; i < k->Palkit()->Count(); ++i)
      s += MurtoToFloat(k->LaskePalkinVvt(VakriOlioAs<TPalkki>(k->Palkit(), i)));
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_AnchorPalkkienVvt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
