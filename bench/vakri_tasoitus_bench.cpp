// The tray levelling window on a school of 2,000 students and 40 course
// trays of 8 tray bars with 4 groups each. Goals: checking all 40 trays
// (the tray query, the chains, the surface rebuilt and laid out) < 50 ms;
// adding a rule to a four-rule chain (its students, colours, candidates
// and the surface repainted off-screen) < 16 ms; the refresh after a
// server change keeping that chain < 80 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

#include "Utils/SafeStringList.h"
#include "VakriRyhmittelyKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/trays/VakriTarjotinTasoitus.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/views/VakriVarit.h"

namespace {

struct TTasoitusPenkki {
  TVakriTasoitusKoulu S;
  TVakriHakija Hakija;
  std::unique_ptr<TTarjotinTasoitaForm> F;
  // The rule added and removed by the rule benchmark.
  TPalkki* ViidesLahde = nullptr;
  TPalkki* ViidesKohde = nullptr;

  TTasoitusPenkki() {
    LataaVarit(nullptr, true);
    SetVakriHakija(&Hakija);
    F = std::make_unique<TTarjotinTasoitaForm>(nullptr);
    F->SetKoulu(S.Koulu());
    F->SetValittuTarjotin(S.Tarjottimet.front());
    F->Show();
  }
  ~TTasoitusPenkki() {
    F.reset();
    SetVakriHakija(nullptr);
  }
  void Valitse(int Lkm) {
    TSafeTList l;
    for (int i = 0; i < Lkm; ++i) l.Add(static_cast<TObject*>(S.Tarjottimet[static_cast<size_t>(i)]));
    F->TarjottimetCtrl()->SetValitutOliot(&l);
    F->TarjottimetClick(nullptr);
  }
  // Chain students also in the groups G and H.
  int Yhteiset(TRyhma* G, TRyhma* H) const {
    int n = 0;
    TSafeTList* opp = G->OppResurssit();
    for (int i = 0; i < opp->Count(); ++i) {
      void* o = opp->Items(i);
      const bool ketjussa = F->SaantoCount() == 0 || F->KetjuOppilaat()->IndexOf(o) >= 0;
      if (ketjussa && H->OppResurssit()->IndexOf(o) >= 0) ++n;
    }
    return n;
  }
  // The rule of the first tray that keeps the most chain students able to
  // go on from the destination's bar.
  bool ParasSaanto(TPalkki*& Lahde, TPalkki*& Kohde) {
    int paras = -1;
    TTarjotinCtrl* c = F->TarjotinCtrl();
    std::vector<TTarjotinItem*> omat;
    for (int i = 0; i < c->DragItemCount(); ++i)
      if (c->DragItem(i)->Palkki()->FirstPalkki()->Tarjotin() == S.Tarjottimet.front()) omat.push_back(c->DragItem(i));
    for (TTarjotinItem* s : omat)
      for (TTarjotinItem* d : omat) {
        if (!F->SiirtoSallittu(s, d)) continue;
        for (TTarjotinItem* h : omat) {
          if (h == d || h->Palkki()->FirstPalkki() != d->Palkki()->FirstPalkki()) continue;
          // Students able to go on first, then students kept at all.
          const int n = Yhteiset(s->Palkki()->Ryhma(), h->Palkki()->Ryhma()) * 10000 +
                        Yhteiset(s->Palkki()->Ryhma(), s->Palkki()->Ryhma());
          if (n > paras) {
            paras = n;
            Lahde = s->Palkki();
            Kohde = d->Palkki();
          }
        }
      }
    return paras >= 0;
  }
  void Ketju(int Saantoja) {
    for (int i = 0; i < Saantoja; ++i) {
      TPalkki *l = nullptr, *k = nullptr;
      if (!ParasSaanto(l, k)) return;
      F->LisaaSiirtoSaanto(l, k, true);
    }
  }
};

void BM_TasoitusKaikkiTarjottimet(benchmark::State& state) {
  TTasoitusPenkki p;
  for (auto _ : state) {
    state.PauseTiming();
    p.Valitse(1);
    state.ResumeTiming();
    p.Valitse(40);
    benchmark::DoNotOptimize(p.F->TarjotinCtrl()->DragItemCount());
  }
  state.counters["items"] = p.F->TarjotinCtrl()->DragItemCount();
}
BENCHMARK(BM_TasoitusKaikkiTarjottimet)->Unit(benchmark::kMillisecond);

void BM_TasoitusLisaaSaanto(benchmark::State& state) {
  TTasoitusPenkki p;
  p.Valitse(40);
  p.Ketju(4);
  TPalkki *l = nullptr, *k = nullptr;
  if (p.F->SaantoCount() != 4 || !p.ParasSaanto(l, k)) {
    state.SkipWithError("no four-rule chain");
    return;
  }
  for (auto _ : state) {
    p.F->LisaaSiirtoSaanto(l, k, true);
    p.F->TarjotinCtrl()->PaintBitmap();
    state.PauseTiming();
    p.F->PeruutaClick(nullptr);
    state.ResumeTiming();
  }
  state.counters["students"] = p.F->KetjuOppilaat()->Count();
  state.counters["items"] = p.F->TarjotinCtrl()->DragItemCount();
}
BENCHMARK(BM_TasoitusLisaaSaanto)->Unit(benchmark::kMillisecond);

void BM_TasoitusMuutoksenJalkeen(benchmark::State& state) {
  TTasoitusPenkki p;
  p.Valitse(40);
  p.Ketju(4);
  if (p.F->SaantoCount() != 4) {
    state.SkipWithError("no four-rule chain");
    return;
  }
  for (auto _ : state) {
    p.F->HandleBeforeChange(nullptr);
    p.F->HandleAfterChange(nullptr);
    benchmark::DoNotOptimize(p.F->SaantoCount());
  }
  if (p.F->SaantoCount() != 4) state.SkipWithError("the chain was lost");
  state.counters["students"] = p.F->KetjuOppilaat()->Count();
}
BENCHMARK(BM_TasoitusMuutoksenJalkeen)->Unit(benchmark::kMillisecond);

}  // namespace
