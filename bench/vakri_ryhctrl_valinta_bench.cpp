// The list window and the choice grids on the benchmark school (20,000
// students): the students missing from a tray of 100 bars (collect, fill,
// sort), a tab change of the choice grid with eight stored lists of 240
// students, and the split grid's sum text over 2,000 typed rows.
// Goals: < 50 ms, < 5 ms and < 5 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "VakriBenchKoulu.h"
#include "platform/Forms.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"

namespace {

// Owns the school and the one tray that the missing-students benchmark asks about. The tray is
// made on the first callback with i below 100 and then reused, so groups 0 to 99 each put one bar
// in it, while later groups get a bar without a tray.
struct TBenchData {
  TVakriBenchKoulu Koulu;
  TTarjotin* Tarjotin = nullptr;
  TBenchData() {
    Koulu.Rakenna([this](TRyhma* g, int i) {
      TPalkki* p = Koulu.K->CreatePalkki(g);
      if (i < 100) {
        if (!Tarjotin) Tarjotin = Koulu.K->CreateTarjotin(QStringLiteral("T"));
        p->SetTarjotin(Tarjotin);
      }
    });
  }
};

// Built on the first call and shared by the three benchmarks; each calls it before its loop, so
// the building is not timed.
TBenchData& Data() {
  static TBenchData d;
  return d;
}

void BM_ListaIkkuna_TarjottimestaPuuttuvat(benchmark::State& state) {
  TVakriKoulu* k = Data().Koulu.K.get();
  auto f = std::make_unique<TCustomRyhCtrlForm>(nullptr);
  auto* g = new TOppValintaRyhCtrl(f.get());
  g->SetKoulu(k);
  f->SetKoulu(k);
  f->SetNaytettava(naytaTarjPuuttuvat);
  f->SetKohde(Data().Tarjotin);
  f->SetLista(g);
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied outside the timing, so that each pass fills the list anew.
    g->Clear(0, false);
    state.ResumeTiming();
    f->Paivita(false);
  }
  // A run that collected hardly anyone would look fast, so it is reported as an error.
  if (g->Oliot()->Count() < 10000) state.SkipWithError("too few missing students");
}
BENCHMARK(BM_ListaIkkuna_TarjottimestaPuuttuvat)->Unit(benchmark::kMillisecond);

void BM_ValintaGrid_TabinVaihto(benchmark::State& state) {
  TVakriKoulu* k = Data().Koulu.K.get();
  TForm form;
  auto* g = new TOppValintaRyhCtrl(&form);
  g->SetKoulu(k);
  g->SetMoodi(ryhMuutaValintoja);
  g->CreateValintaSarakkeet();
  for (int i = 0; i < 1920; ++i) g->AddOlio(Data().Koulu.Opp[static_cast<size_t>(i)]);
  for (int t = 0; t < 8; ++t) {
    TSafeTList l;
    // Lists start 120 students apart and hold 240, so neighbours share half: list 0 has 0-239,
    // list 1 has 120-359 and list 7 has 840-1079.
    for (int i = 0; i < 240; ++i) l.Add(VakriItem(Data().Koulu.Opp[static_cast<size_t>((t * 120 + i) % 1920)]));
    g->ValintaListat()->Add(OlioListaIdxBuf(&l));
  }
  int tab = 0;
  int summa = 0;
  for (auto _ : state) {
    // The returned list is owned here and lives until the end of the pass, past both calls below.
    std::unique_ptr<TSafeTList> l(g->ValintaOlioLista(tab));
    g->SetValitutOliot(l.get());
    g->PaivitaValintalista(tab);
    for (int i = 0; i < 40; ++i) summa += g->OppilaanValinnat(static_cast<TObject*>(g->Oliot()->Items(i)));
    tab = (tab + 1) % 8;
  }
  benchmark::DoNotOptimize(summa);
}
BENCHMARK(BM_ValintaGrid_TabinVaihto)->Unit(benchmark::kMillisecond);

void BM_RyhmaJako_SummaTeksti(benchmark::State& state) {
  TVakriKoulu* k = Data().Koulu.K.get();
  TForm form;
  auto* g = new TRyhmaJakoRyhCtrl(&form);
  g->SetKoulu(k);
  g->SetMoodi(ryhJaaUseaan);
  g->CreateValintaSarakkeet();
  for (int i = 0; i < 2000; ++i) g->AddOlio(Data().Koulu.Opp[static_cast<size_t>(i)]);
  auto* jako = dynamic_cast<TRyhmaJakoSarake*>(g->Sarake(g->SarakeCount() - 1));
  // Ten names over 2,000 rows give 200 rows each; row 1234 gets R4. The typing is done before the
  // timed loop.
  for (int i = 0; i < 2000; ++i)
    g->RyhmaJakoEdit(g, Data().Koulu.Opp[static_cast<size_t>(i)], jako, QStringLiteral("R%1").arg(i % 10), QString());
  for (auto _ : state) benchmark::DoNotOptimize(jako->SummaTeksti());
}
BENCHMARK(BM_RyhmaJako_SummaTeksti)->Unit(benchmark::kMillisecond);

}  // namespace
