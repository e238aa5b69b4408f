// The group grid over the benchmark school's 2,500 groups (two bars each,
// a teacher and a room, two weekly hours) with its default columns, in a
// 1,000 x 800 px grid: setting the visible list and the first paint with
// the duration sum row, and repainting the page. Goals: < 100 and < 8 ms.
#include <benchmark/benchmark.h>

#include "Utils/murto.h"
#include "VakriBenchKoulu.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"

namespace {

struct TRyhmaBenchData {
  TVakriBenchKoulu Koulu;
  TSafeTList Ryhmat;
  TRyhmaBenchData() {
    Koulu.Rakenna([this](TRyhma* g, int i) {
      for (int b = 0; b < 2; ++b) {
        TPalkki* p = Koulu.K->CreatePalkki(g);
        p->AddResurssi(Koulu.Ope[static_cast<size_t>(i % 400)]);
        p->AddResurssi(Koulu.Huoneet[static_cast<size_t>(i % 100)]);
        p->SetVvt(MakeMurto(1, 1, true));
      }
    });
    TSafeTList* kaikki = Koulu.K->Ryhmat();
    for (int i = 0; i < kaikki->Count(); ++i)
      if (VakriOlioAs<TRyhma>(kaikki, i)->Tyyppi() == vakrityyppi::Ryhma) Ryhmat.Add(kaikki->Items(i));
  }
};

TRyhmaBenchData& RyhmaData() {
  static TRyhmaBenchData d;
  return d;
}

struct TRyhmaGridBench {
  TForm Form;
  TRyhmaTiedotCtrl* Grid;
  TBitmap Kuva;
  TSafeTList Tyhja;
  TRyhmaGridBench() {
    RyhmaData();
    Form.SetBounds(0, 0, 1020, 820);
    Grid = new TRyhmaTiedotCtrl(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 1000, 800);
    Grid->SetKoulu(RyhmaData().Koulu.K.get());
    Grid->SetPerusTyyppi(10);
    Grid->CreateSarakkeet(QString());
    Form.Show();
  }
  void Piirra() { Grid->PaintTo(Kuva); }
};

void BM_RyhmaGrid_NakyvaListaAndFirstPaint(benchmark::State& state) {
  TRyhmaGridBench b;
  for (auto _ : state) {
    state.PauseTiming();
    b.Grid->SetNakyvaLista(&b.Tyhja);
    state.ResumeTiming();
    b.Grid->SetNakyvaLista(&RyhmaData().Ryhmat);
    b.Piirra();
  }
  if (b.Grid->Oliot()->Count() != 2500) state.SkipWithError("the grid did not fill");
  for (int i = 0; i < b.Grid->SarakeCount(); ++i)
    if (b.Grid->Sarake(i)->Nro() == 715 && b.Grid->Sarake(i)->SummaRiviText() == QLatin1String("###"))
      state.SkipWithError("the duration sum was not computed");
}
BENCHMARK(BM_RyhmaGrid_NakyvaListaAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_RyhmaGrid_Repaint(benchmark::State& state) {
  TRyhmaGridBench b;
  b.Grid->SetNakyvaLista(&RyhmaData().Ryhmat);
  b.Piirra();
  for (auto _ : state) b.Piirra();
}
BENCHMARK(BM_RyhmaGrid_Repaint)->Unit(benchmark::kMillisecond);

}  // namespace
