// The student grid over the benchmark school's 20,000 students with its
// default columns, in a 1,000 x 800 px grid: setting the visible list and
// the first paint (the class sort included), a header click that sorts by
// the name column, and repainting the page. Goals: < 50, < 25 and < 5 ms.
// The anchor is the stock QTableView of vakri_ryhctrl_bench.
#include <benchmark/benchmark.h>

#include <memory>

#include "VakriBenchKoulu.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"

namespace {

struct TBenchData {
  TVakriBenchKoulu Koulu;
  TBenchData() { Koulu.Rakenna([](TRyhma*, int) {}); }
};

TBenchData& Data() {
  static TBenchData d;
  return d;
}

struct TOppGridBench {
  TForm Form;
  TOppTiedotCtrl* Grid;
  TBitmap Kuva;
  TSafeTList Tyhja;
  TOppGridBench() {
    Data();
    Form.SetBounds(0, 0, 1020, 820);
    Grid = new TOppTiedotCtrl(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 1000, 800);
    Grid->SetKoulu(Data().Koulu.K.get());
    Grid->SetPerusTyyppi(1);
    Grid->CreateSarakkeet(QString());
    Form.Show();
  }
  void Piirra() { Grid->PaintTo(Kuva); }
};

void BM_OppGrid_NakyvaListaAndFirstPaint(benchmark::State& state) {
  TOppGridBench b;
  for (auto _ : state) {
    state.PauseTiming();
    b.Grid->SetNakyvaLista(&b.Tyhja);
    state.ResumeTiming();
    b.Grid->SetNakyvaLista(Data().Koulu.K->Oppilaat());
    b.Piirra();
  }
  if (b.Grid->Oliot()->Count() != 20000 || !b.Grid->SortDone()) state.SkipWithError("the grid did not fill");
}
BENCHMARK(BM_OppGrid_NakyvaListaAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_OppGrid_HeaderClickSort(benchmark::State& state) {
  TOppGridBench b;
  b.Grid->SetNakyvaLista(Data().Koulu.K->Oppilaat());
  b.Piirra();
  THeaderSection* nimi = b.Grid->NimiSarake()->Otsikko();
  for (auto _ : state) b.Grid->HeaderSectionClick(nimi);
}
BENCHMARK(BM_OppGrid_HeaderClickSort)->Unit(benchmark::kMillisecond);

void BM_OppGrid_Repaint(benchmark::State& state) {
  TOppGridBench b;
  b.Grid->SetNakyvaLista(Data().Koulu.K->Oppilaat());
  b.Piirra();
  for (auto _ : state) b.Piirra();
}
BENCHMARK(BM_OppGrid_Repaint)->Unit(benchmark::kMillisecond);

// The same with the two list columns (group and course choices) hidden:
// they scan the school's groups and courses for every painted row.
void BM_OppGrid_RepaintWithoutListColumns(benchmark::State& state) {
  TVakriKoulu* k = Data().Koulu.K.get();
  const QByteArray vanha = k->OppSarStr();
  QByteArray piilossa;
  for (int nro : {105, 106}) {
    for (int v : {8, nro, -100, 100}) {
      const auto x = static_cast<int16_t>(v);
      piilossa.append(static_cast<char>(x & 0xFF)).append(static_cast<char>((x >> 8) & 0xFF));
    }
  }
  k->SetOppSarStr(piilossa);
  {
    TOppGridBench b;
    b.Grid->SetNakyvaLista(k->Oppilaat());
    b.Piirra();
    for (auto _ : state) b.Piirra();
  }
  k->SetOppSarStr(vanha);
}
BENCHMARK(BM_OppGrid_RepaintWithoutListColumns)->Unit(benchmark::kMillisecond);

}  // namespace
