// The base-data window's groups tab on the benchmark school (2,500 groups
// of four bars with a teacher and a room each): the tab refreshed after a
// change-feed update (the before-change hook, a changed group, the
// after-change hook: the list rebuilt, the selection found again, the info
// strip repainted). Goal: < 200 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "VakriBenchKoulu.h"
#include "platform/Forms.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/basedata/VakriPerustietoListaRyhmat.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"

namespace {

struct TRpBenchData {
  TVakriBenchKoulu Koulu;
  TRpBenchData() {
    TVakriKoulu* k = Koulu.K.get();
    Koulu.Rakenna([&](TRyhma* g, int i) {
      for (int b = 0; b < 4; ++b) {
        TPalkki* p = k->CreatePalkki(g);
        p->AddResurssi(Koulu.Ope[static_cast<size_t>((i + b) % 400)]);
        p->AddResurssi(Koulu.Huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
      }
    });
  }
};

TRpBenchData& RpData() {
  static TRpBenchData d;
  return d;
}

void BM_Perustiedot_RyhmatAfterChange(benchmark::State& state) {
  TVakriKoulu* k = RpData().Koulu.K.get();
  auto hakija = std::make_unique<TVakriHakija>();
  SetVakriHakija(hakija.get());
  auto* f = new TPerustietoForm(nullptr);
  f->SetKoulu(k);
  f->Show();
  f->ValitseTabi(TPerustietoForm::tiRyhmat);
  TResTiedotCtrl* grid = f->RyhmaPerus()->ListaCtrl();
  TRyhma* r = nullptr;
  for (int i = k->Ryhmat()->Count() - 1; i >= 0 && !r; --i)
    if (auto* g = dynamic_cast<TRyhma*>(VakriOlio(k->Ryhmat()->Items(i))); g && g->Tyyppi() == vakrityyppi::Ryhma)
      r = g;
  TSafeTList valinta;
  valinta.Add(VakriItem(r));
  grid->SetValitutOliot(&valinta);
  int n = 0;
  for (auto _ : state) {
    f->OnBeforeChange(nullptr);
    r->SetMaxOppLkm(20 + (++n % 10));
    f->OnAfterChange(nullptr);
  }
  if (grid->NakyvaLista()->Count() != 2500 || grid->SelectedOlio() != r) state.SkipWithError("the tab did not refresh");
  delete f;
  SetVakriHakija(nullptr);
}
BENCHMARK(BM_Perustiedot_RyhmatAfterChange)->Unit(benchmark::kMillisecond);

}  // namespace
