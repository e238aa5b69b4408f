// The grouping grid over the lesson chains of the benchmark grouping school
// (40 tray chains of about 60 groups each, 20,000 students) ordered by one
// of its classes, with the lego grid of ten classes (100 students each)
// beside it as its slave. Goals: a full repaint of both < 8 ms; re-ordering
// the rows by another class < 50 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "VakriRyhmittelyKoulu.h"
#include "platform/Forms.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlLego.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"

namespace {

struct TRyhmittelyBench {
  TVakriRyhmittelyKoulu Koulu;
  std::vector<TLuokka*> Luokat;
  std::vector<std::unique_ptr<TPalkkiKetju>> Ketjut;
  TForm Form;
  TRyhCtrl* Grid = nullptr;
  TRyhLegoCtrl* Lego = nullptr;
  TBitmap Kuva;

  TRyhmittelyBench() {
    TVakriKoulu* k = Koulu.Koulu();
    for (int i = 0; i < 10; ++i) Luokat.push_back(static_cast<TLuokka*>(VakriOlioAs<TRyhma>(k->Luokat(), i)));
    // The classes' student lists from the students' main classes.
    for (TResurssi* r : Koulu.B.Opp)
      for (TLuokka* lk : Luokat)
        if (r->MainRyhma() == lk && lk->OppResurssit()->IndexOf(r) < 0) lk->AddOppResurssi(r);
    Form.SetBounds(0, 0, 1620, 820);
    Grid = new TRyhCtrl(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 800, 800);
    Grid->SetKoulu(k);
    Grid->SetSelectedJakso(VakriOlioAs<TJakso>(k->Jaksot(), 0));
    Grid->CreateMenus();
    Grid->CreateSarakkeet();
    Lego = new TRyhLegoCtrl(&Form);
    Lego->SetParent(&Form);
    Lego->SetBounds(800, 0, 800, 800);
    Lego->SetKoulu(k);
    Lego->SetLeader(Grid);
    int vasen = 0;
    for (TLuokka* lk : Luokat) {
      auto* l = new TLegoSarake;
      l->SetLuokka(lk);
      l->SetLeft(vasen);
      Lego->AddSarake(l, lk->Caption(), 0);
      l->SetWidth(6 * 100);
      vasen += l->Width();
    }
    for (TPalkki* p : Koulu.Paat) {
      if (!p) continue;
      auto ketju = std::make_unique<TPalkkiKetju>();
      ketju->AddPalkki(p);
      ketju->Jarjesta(Luokat[0], thVakriUser);
      ketju->UpdateCache();
      Grid->AddOlio(ketju.get());
      Ketjut.push_back(std::move(ketju));
    }
    Grid->SetIndexLuokka(Luokat[0]);
    Form.Show();
    Grid->PaintTo(Kuva);
    Lego->PaintTo(Kuva);
  }
};

// Kept to the end of the process: its controls must not outlive the
// application object in the exit handlers.
TRyhmittelyBench& Bench() {
  static auto* b = new TRyhmittelyBench;
  return *b;
}

void BM_RyhCtrlRyhmittely_Repaint(benchmark::State& state) {
  TRyhmittelyBench& b = Bench();
  for (auto _ : state) {
    b.Grid->PaintTo(b.Kuva);
    b.Lego->PaintTo(b.Kuva);
  }
  state.counters["rivit"] = b.Grid->Oliot()->Count();
}
BENCHMARK(BM_RyhCtrlRyhmittely_Repaint)->Unit(benchmark::kMillisecond);

void BM_RyhCtrlRyhmittely_IndexLuokka(benchmark::State& state) {
  TRyhmittelyBench& b = Bench();
  int i = 0;
  for (auto _ : state) {
    b.Grid->SetIndexLuokka(b.Luokat[static_cast<size_t>(1 + (i++ % 9))]);
  }
  b.Grid->SetIndexLuokka(b.Luokat[0]);
}
BENCHMARK(BM_RyhCtrlRyhmittely_IndexLuokka)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_RyhCtrlRyhmittely_RepaintGrid(benchmark::State& state) {
  TRyhmittelyBench& b = Bench();
  for (auto _ : state) b.Grid->PaintTo(b.Kuva);
}
BENCHMARK(BM_RyhCtrlRyhmittely_RepaintGrid)->Unit(benchmark::kMillisecond);

void BM_RyhCtrlRyhmittely_RepaintLego(benchmark::State& state) {
  TRyhmittelyBench& b = Bench();
  for (auto _ : state) b.Lego->PaintTo(b.Kuva);
}
BENCHMARK(BM_RyhCtrlRyhmittely_RepaintLego)->Unit(benchmark::kMillisecond);

}  // namespace
