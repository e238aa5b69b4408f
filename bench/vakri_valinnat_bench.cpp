// The course-selection window on the benchmark school (20,000 students in
// 200 classes, 2,500 groups). Goal: a refresh with "*" in the name field
// (the choice query, the first page of 200 columns and the student list of
// every class) < 200 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "VakriBenchKoulu.h"
#include "support/WidgetBench.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/selections/VakriOppValintaCtrl.h"
#include "vakri/selections/VakriValintaCtrl.h"
#include "vakri/selections/VakriValintaForm.h"
#include "vakri/views/VakriVarit.h"

namespace {

struct TValinnatPenkki {
  TVakriBenchKoulu S;
  TVakriHakija Hakija;
  TValForm* F = nullptr;

  TValinnatPenkki() {
    LataaVarit(nullptr, true);
    S.Rakenna([](TRyhma*, int) {});
    // The classes hold their students.
    for (TResurssi* o : S.Opp) o->MainRyhma()->AddOppResurssi(o);
    S.K->HandleChanges();
    Hakija.SetKoulu(S.K.get());
    SetVakriHakija(&Hakija);
    F = new TValForm(nullptr);
    F->SetKoulu(S.K.get());
    F->SetBounds(0, 0, 1200, 800);
    F->Show();
  }
  ~TValinnatPenkki() {
    delete F;
    SetVakriHakija(nullptr);
  }
  void Tahti() {
    F->NimiCombo->SetText(QStringLiteral("*"));
    QChar enter(13);
    F->NimiComboKeyPress(enter);
  }
};

TValinnatPenkki& Penkki() { return WidgetBenchKept<TValinnatPenkki>(); }

// The query made anew each time: another class first (which frees the
// "*" query), then "*".
void BM_ValinnatTahtiHaku(benchmark::State& State) {
  TValinnatPenkki& p = Penkki();
  for (auto _ : State) {
    State.PauseTiming();
    p.F->NimiCombo->SetText(QStringLiteral("L1"));
    QChar enter(13);
    p.F->NimiComboKeyPress(enter);
    State.ResumeTiming();
    p.Tahti();
  }
  State.counters["sarakkeet"] = p.F->ValCtrl()->SarakeCount();
  State.counters["oppilaat"] = p.F->OppNimiCtrl()->NakyvaLista()->Count();
}
BENCHMARK(BM_ValinnatTahtiHaku)->Unit(benchmark::kMillisecond);

}  // namespace
