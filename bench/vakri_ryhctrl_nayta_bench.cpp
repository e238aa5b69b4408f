// Pasting 10,000 checks from the students' check clipboard into the student
// display grid over the benchmark school's 20,000 students (every other one
// copied, nothing checked before, so no question). Goal: < 50 ms.
#include <benchmark/benchmark.h>

#include "VakriBenchKoulu.h"
#include "platform/Forms.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/model/VakriBase.h"

namespace {

struct TBenchData {
  TVakriBenchKoulu Koulu;
  TBenchData() { Koulu.Rakenna([](TRyhma*, int) {}); }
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

}  // namespace
