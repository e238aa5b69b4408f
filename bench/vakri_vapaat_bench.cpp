// The free-resources report of the large school: the teachers over four
// periods, one row per teacher and period with one occupation query each;
// laying the table out should stay linear in the number of resources.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "VakriBenchKoulu.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintVapaat.h"

namespace {

// Index j in Jaksot matches the offset of 49 * j days that Koulu() uses for the dates of the
// lessons, so the order of the periods must not change.
struct VapaatKoulu : TVakriBenchKoulu {
  TJaksoJarj* JJ = nullptr;
  std::vector<TJakso*> Jaksot;
};

// Four periods of seven weeks; each group has four lessons a week in its
// period on a grid of eight 45-minute lessons a day.
VapaatKoulu& Koulu() {
  // Built at the first call and kept until the process ends, so the three sizes of the benchmark
  // measure one and the same school.
  static VapaatKoulu* f = [] {
    auto* k = new VapaatKoulu();
    TVakriKoulu* s = k->K.get();
    k->JJ = s->CreateJaksoJarj(QStringLiteral("Jaksot"));
    // Both ends belong to the period: period index 1 covers days 49 to 97 after Maanantai, and
    // index 2 starts on day 98.
    for (int j = 0; j < 4; ++j)
      k->Jaksot.push_back(s->CreateJakso(k->JJ, QStringLiteral("%1").arg(j + 1), k->Maanantai + 49 * j,
                                         k->Maanantai + 49 * j + 48));
    TSijGrid* grid = s->CreateSijGrid(QStringLiteral("Tuntikaavio"));
    for (int p = 0; p < 5; ++p) {
      TSijGridPaiva* paiva = s->CreateSijGridPaiva(QStringLiteral("P%1").arg(p + 1));
      for (int t = 0; t < 8; ++t) {
        TSijGridTunti* tunti = s->CreateSijGridTunti(QStringLiteral("%1.").arg(t + 1));
        // The starts are 480, 530 and so on up to 830. The lessons made further down draw from the
        // same eight values, so they fall on the rows of this grid.
        tunti->SetAlkaa(480 + 50 * t);
        tunti->SetKesto(45);
        paiva->Tunnit()->Add(VakriItem(tunti));
      }
      grid->Paivat()->Add(VakriItem(paiva));
    }
    grid->SetTuntiNumerotAlkaa(1);
    s->SetDefaultGrid(grid);
    // The fixed seed gives the same days and hours in each run, which keeps the times comparable.
    std::mt19937 rnd(7);
    k->Rakenna([&](TRyhma* g, int i) {
      const int j = i % 4;
      for (int b = 0; b < 4; ++b) {
        TPalkki* p = s->CreatePalkki(g);
        // Group 5 is in period index 1 and gets teachers 5 to 8 and rooms 15 to 18, one pair for
        // each of its four lessons.
        p->AddResurssi(k->Ope[static_cast<size_t>((i + b) % 400)]);
        p->AddResurssi(k->Huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
        p->SetJakso(k->Jaksot[static_cast<size_t>(j)]);
        const int paiva = 1 + static_cast<int>(rnd() % 5);
        p->SetPaiva(static_cast<uint16_t>(paiva));
        p->SetAlkaa(static_cast<uint16_t>(480 + 50 * static_cast<int>(rnd() % 8)));
        p->SetMinuutteja(45);
        // One date a week: with j = 1, w = 2 and paiva = 3 the date is Maanantai + 49 + 14 + 2.
        for (int w = 0; w < 7; ++w) p->Paivat.push_back(k->Maanantai + 49 * j + 7 * w + paiva - 1);
      }
    });
    return k;
  }();
  return *f;
}

void BM_VapaatOpettajat(benchmark::State& state) {
  VapaatKoulu& k = Koulu();
  if (!GlobalPrinter) CreateGlobalPrinter();
  auto* r = new TVakriVapaatResurssitTuloste();
  r->SetKoulu(k.K.get());
  r->SetTulostaKayttoAsteet(true);
  TSafeTList opettajat;
  for (int i = 0; i < state.range(0); ++i) opettajat.Add(k.Ope[static_cast<size_t>(i)]);
  r->SetRastitetut(&opettajat);
  for (TJakso* j : k.Jaksot) r->SetJakso(j);
  r->KeraaTulostettavat();
  r->SeuraavaSivu();
  r->LuoTulostusTaulu();
  int rivit = 0;
  for (auto _ : state) {
    r->LuoOtsikkoGrid();
    r->LuoPaaGrid(TSpecialRules{});
    r->RakennaVapaatTaulukko();
    // The row count has to be read before the grids are freed below.
    rivit = r->MainGrid()->RowCount();
    // Emptying the table is not part of the layout, so it is not timed. Both grid pointers end as
    // null, and the next round builds its grids from nothing.
    state.PauseTiming();
    r->Taulu()->Clear();
    r->Taulu()->FreeTulostusGrids();
    r->Taulu()->SetHeaderGrid(nullptr);
    r->Taulu()->SetMainGrid(nullptr);
    state.ResumeTiming();
  }
  state.counters["rows"] = rivit;
  // The number of teachers is the N against which Complexity() fits the times of the three sizes.
  state.SetComplexityN(state.range(0));
  r->Close();
}
BENCHMARK(BM_VapaatOpettajat)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
