// The student display grid over the benchmark school's 20,000 students:
// pasting 10,000 checks from the students' check clipboard (every other one
// copied, nothing checked before, so no question), goal < 50 ms; filling the
// grid with every column of its chooser catalogue shown (columns, rows and
// the first paint with its sort), goal < 200 ms; sorting the filled grid by
// "Koulu" from name order, goal < 50 ms.
#include <benchmark/benchmark.h>

#include <QtEndian>

#include "VakriBenchKoulu.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/model/VakriBase.h"

namespace {

struct TBenchData {
  TVakriBenchKoulu Koulu;
  TBenchData() {
    Koulu.Rakenna([](TRyhma*, int) {});
    // Students of a dozen home schools, so the school sort has work to do.
    for (size_t i = 0; i < Koulu.Opp.size(); ++i)
      Koulu.Opp[i]->SetKouluNimi(QStringLiteral("Koulu %1").arg((i * 7) % 12));
  }
};

TBenchData& Data() {
  static TBenchData d;
  return d;
}

void BM_NaytaOppGrid_Paste10000Checks(benchmark::State& state) {
  Data();
  TForm form;
  form.SetBounds(0, 0, 1020, 820);
  auto* grid = new TNaytaOppTiedotCtrl(&form);
  grid->SetParent(&form);
  grid->SetBounds(0, 0, 1000, 800);
  grid->SetKoulu(Data().Koulu.K.get());
  grid->SetCheckEnabled(true);
  grid->CreateNaytaSarakkeet();
  grid->SetNakyvaLista(Data().Koulu.K->Oppilaat());
  form.Show();
  TSafeTList puolet;
  TSafeTList* opp = Data().Koulu.K->Oppilaat();
  for (int i = 0; i < opp->Count() && puolet.Count() < 10000; i += 2) puolet.Add(opp->Items(i));
  RastiLeikepoydat().Opiskelijat = OlioListaIdxBuf(&puolet);
  for (auto _ : state) {
    state.PauseTiming();
    grid->SetCheckLista(nullptr);
    state.ResumeTiming();
    grid->LiitaRastitetutClick(nullptr);
  }
  if (grid->CheckLista()->Count() != 10000) state.SkipWithError("the checks did not paste");
  RastiLeikepoydat().Tyhjenna();
}
BENCHMARK(BM_NaytaOppGrid_Paste10000Checks)->Unit(benchmark::kMillisecond);

// The display layout that shows every column of the student family.
QByteArray KaikkiOppSarakkeet() {
  QByteArray b;
  int paikka = 100;
  for (int nro : {10190, 10100, 10101, 10109})
    for (int v : {8, nro, 0, paikka++}) {
      char x[2];
      qToLittleEndian<int16_t>(static_cast<int16_t>(v), x);
      b.append(x, 2);
    }
  return b;
}

struct TKatalogiBench {
  TForm Form;
  TNaytaOppTiedotCtrl* Grid;
  TBitmap Kuva;
  TSafeTList Tyhja;
  TKatalogiBench() {
    TVakriKoulu* k = Data().Koulu.K.get();
    k->SetNaytaOppSarStr(KaikkiOppSarakkeet());
    Form.SetBounds(0, 0, 1020, 820);
    Grid = new TNaytaOppTiedotCtrl(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 1000, 800);
    Grid->SetKoulu(k);
    Form.Show();
  }
  ~TKatalogiBench() { Data().Koulu.K->SetNaytaOppSarStr({}); }
  void Tayta() {
    Grid->CreateNaytaSarakkeet();
    Grid->SetNakyvaLista(Data().Koulu.K->Oppilaat());
    Grid->PaintTo(Kuva);
  }
  bool Taynna() const { return Grid->SarakeCount() >= 7 && Grid->Oliot()->Count() == 20000 && Grid->SortDone(); }
};

void BM_NaytaOppGrid_FillWithTheCatalogue(benchmark::State& state) {
  TKatalogiBench b;
  for (auto _ : state) {
    state.PauseTiming();
    b.Grid->SetNakyvaLista(&b.Tyhja);
    state.ResumeTiming();
    b.Tayta();
  }
  if (!b.Taynna()) state.SkipWithError("the grid did not fill with the catalogue");
}
BENCHMARK(BM_NaytaOppGrid_FillWithTheCatalogue)->Unit(benchmark::kMillisecond);

void BM_NaytaOppGrid_SortBySchool(benchmark::State& state) {
  TKatalogiBench b;
  b.Tayta();
  TRyhSarake* koulu = nullptr;
  for (int i = 0; i < b.Grid->SarakeCount(); ++i)
    if (b.Grid->Sarake(i)->Nro() == 10190) koulu = b.Grid->Sarake(i);
  if (!b.Taynna() || !koulu) {
    state.SkipWithError("no school column");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    b.Grid->SetSortSarake(b.Grid->NimiSarake());
    b.Grid->Sort();
    state.ResumeTiming();
    b.Grid->SetSortSarake(koulu);
    b.Grid->Sort();
  }
}
BENCHMARK(BM_NaytaOppGrid_SortBySchool)->Unit(benchmark::kMillisecond);

}  // namespace
