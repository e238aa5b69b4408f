// The base-data window on the benchmark school's 20,000 students: the
// students tab refreshed after a change-feed update (the before-change
// hook, a changed student, the after-change hook: the list rebuilt, the
// selection found again, the edit strip reloaded). Goal: < 200 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "VakriBenchKoulu.h"
#include "platform/Forms.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/basedata/VakriPerustietoListaRes.h"
#include "vakri/engines/VakriHakija.h"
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

void BM_Perustiedot_OppilaatAfterChange(benchmark::State& state) {
  TVakriKoulu* k = Data().Koulu.K.get();
  auto hakija = std::make_unique<TVakriHakija>();
  SetVakriHakija(hakija.get());
  auto* f = new TPerustietoForm(nullptr);
  f->SetKoulu(k);
  f->Show();
  TResTiedotCtrl* grid = f->OppPerus()->ListaCtrl();
  auto* o = static_cast<TOppilas*>(VakriOlio(k->Oppilaat()->Items(12345)));
  TSafeTList valinta;
  valinta.Add(o);
  grid->SetValitutOliot(&valinta);
  int n = 0;
  for (auto _ : state) {
    f->OnBeforeChange(nullptr);
    o->SetNimi2(QStringLiteral("Nimi %1").arg(++n));
    f->OnAfterChange(nullptr);
  }
  if (grid->NakyvaLista()->Count() != 20000 || grid->SelectedOlio() != o) state.SkipWithError("the tab did not refresh");
  delete f;
  SetVakriHakija(nullptr);
}
BENCHMARK(BM_Perustiedot_OppilaatAfterChange)->Unit(benchmark::kMillisecond);

}  // namespace
