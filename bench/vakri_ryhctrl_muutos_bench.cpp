// The timetabling grid with the benchmark school's 20,000 students: a
// model change with 5,000 rows selected (the before-change hook, the
// owner's row rebuild and the after-change hook that restores the
// selection from object indices), and sizing a column to its widest cell
// over all rows. Goals: < 100 ms each.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "VakriBenchKoulu.h"
#include "platform/Forms.h"
#include "vakri/grid/VakriRyhmittelyCtrl.h"

namespace {

struct TMNimi : TInfoSarake {
  QString GetInfo(TObject* O) override { return static_cast<TOppilas*>(O)->LongCaption(); }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};

struct TMuutosData {
  TVakriBenchKoulu Koulu;
  std::vector<TOppilas*> Oppilaat;
  TMuutosData() {
    Koulu.Rakenna([](TRyhma*, int) {});
    for (TResurssi* r : Koulu.Opp) Oppilaat.push_back(static_cast<TOppilas*>(r));
  }
};

TMuutosData& Data() {
  static TMuutosData d;
  return d;
}

struct TMuutosBench {
  TForm Form;
  TCustomRyhCtrl* Grid;
  TRyhSarake* Nimi;
  TMuutosBench() {
    Form.SetBounds(0, 0, 1020, 820);
    Grid = new TCustomRyhCtrl(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 1000, 800);
    Grid->SetKoulu(Data().Koulu.K.get());
    Grid->SetMultiSelect(true);
    Nimi = Grid->AddSarake(new TMNimi, QStringLiteral("Nimi"), 220);
    Form.Show();
    Tayta();
    TSafeTList valitut;
    for (size_t i = 0; i < Data().Oppilaat.size(); i += 4) valitut.Add(Data().Oppilaat[i]);
    Grid->SetValitutOliot(&valitut);
    TBitmap b;
    Grid->PaintTo(b);
  }
  void Tayta() {
    Grid->Clear(0, false);
    for (TOppilas* o : Data().Oppilaat) Grid->AddOlio(o);
  }
};

void BM_RyhCtrl_ModelChange5000Selected(benchmark::State& state) {
  TMuutosBench b;
  for (auto _ : state) {
    b.Grid->HandleBeforeChange(b.Grid);
    b.Tayta();
    b.Grid->HandleAfterChange(b.Grid);
  }
  if (b.Grid->ValitutOliot()->Count() != 5000) state.SkipWithError("the selection was not restored");
}
BENCHMARK(BM_RyhCtrl_ModelChange5000Selected)->Unit(benchmark::kMillisecond);

void BM_RyhCtrl_AutoSizeColumn20000Rows(benchmark::State& state) {
  TMuutosBench b;
  for (auto _ : state) {
    b.Nimi->SetWidth(50);
    b.Grid->SovitaSarake(b.Nimi, 0);
  }
  if (b.Nimi->Width() <= 50) state.SkipWithError("the column was not sized");
}
BENCHMARK(BM_RyhCtrl_AutoSizeColumn20000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
