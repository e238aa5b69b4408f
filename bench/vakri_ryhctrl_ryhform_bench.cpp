// The grouping window on the benchmark grouping school (20,000 students,
// 2,500 groups in the trays of five periods) with all 200 classes shown, a
// show pattern on a numeric restricting column: the refill of the grouping
// grid after a change, through the window's before-change and after-change
// handlers. Goal: < 100 ms. The second benchmark adds the shared query's
// re-run, which every window of the school shares.
#include <benchmark/benchmark.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "VakriRyhmittelyKoulu.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/trays/VakriRyhmittelyForm.h"

namespace {

struct TRyhFormBench {
  TVakriRyhmittelyKoulu Koulu;
  TVakriHakija Hakija;
  TRyhForm* Form = nullptr;
  int64_t Kierros = 0;

  TRyhFormBench() {
    TVakriKoulu* k = Koulu.Koulu();
    // The classes' student lists from the students' main classes.
    for (TResurssi* r : Koulu.B.Opp)
      if (auto* lk = dynamic_cast<TRyhma*>(r->MainRyhma()); lk && lk->OppResurssit()->IndexOf(r) < 0)
        lk->AddOppResurssi(r);
    k->SetCurrentJakso(VakriOlioAs<TJakso>(k->Jaksot(), 0));
    Hakija.SetKoulu(k);
    SetVakriHakija(&Hakija);
    Form = new TRyhForm(nullptr);
    Form->SetKoulu(k);
    Form->SetWindowState(wsNormal);
    Form->SetBounds(0, 0, 1200, 800);
    Form->Show();
    // Every class, and of their groups those of one to three hours.
    Form->NimiCombo->SetText(QStringLiteral("*"));
    Form->HaeNaytettavat(nullptr);
    const int sarake = Form->SarakeCombo->Items()->IndexOf(QStringLiteral("Tunteja"));
    Form->SarakeCombo->SetItemIndex(sarake);
    Form->SarakeComboChange();
    Form->NaytaTxt->SetText(QStringLiteral("1-3"));
    Form->PaivitaRajaus();
  }

  // One group's bar gets another weekly amount; the school announces it.
  void Muuta() {
    TPalkki* p = Koulu.Paat[static_cast<size_t>(Kierros % static_cast<int64_t>(Koulu.Paat.size()))];
    p->SetVvt(MakeMurto(Kierros % 2 == 0 ? 3 : 2, 1, true));
    p->AnnounceChange();
    ++Kierros;
    Koulu.Koulu()->SetUpdate(true);
  }
};

// Kept to the end of the process: its window must not outlive the
// application object in the exit handlers.
TRyhFormBench& Bench() {
  static auto* b = new TRyhFormBench;
  return *b;
}

void BM_RyhFormRefillAfterChange(benchmark::State& state) {
  TRyhFormBench& b = Bench();
  for (auto _ : state) {
    state.PauseTiming();
    b.Muuta();
    b.Hakija.HandleAfterChange(nullptr);
    state.ResumeTiming();
    b.Form->HandleBeforeChange(nullptr);
    b.Form->HandleAfterChange(nullptr);
  }
  b.Koulu.Koulu()->SetUpdate(false);
  state.counters["luokkia"] = b.Form->Kohteet()->Count();
  state.counters["rivit"] = b.Form->RyhCtrl()->Oliot()->Count();
}
BENCHMARK(BM_RyhFormRefillAfterChange)->Unit(benchmark::kMillisecond);

void BM_RyhFormRefillWithQueryAfterChange(benchmark::State& state) {
  TRyhFormBench& b = Bench();
  for (auto _ : state) {
    state.PauseTiming();
    b.Muuta();
    state.ResumeTiming();
    b.Hakija.HandleAfterChange(nullptr);
    b.Form->HandleBeforeChange(nullptr);
    b.Form->HandleAfterChange(nullptr);
  }
  b.Koulu.Koulu()->SetUpdate(false);
  state.counters["rivit"] = b.Form->RyhCtrl()->Oliot()->Count();
}
BENCHMARK(BM_RyhFormRefillWithQueryAfterChange)->Unit(benchmark::kMillisecond);

}  // namespace
