// The work-time type grid over the benchmark school's 400 teachers (one
// work-time type each, two bars of every group with the teacher and two
// weekly hours), with work-time modes tracked so that every mode column and
// its sum row is shown, in a 1,600 x 800 px grid: setting the visible list
// and the first paint with the sums of the visible columns computed.
// Goal: < 200 ms.
#include <benchmark/benchmark.h>

#include "Utils/murto.h"
#include "VakriBenchKoulu.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"

namespace {

struct TTALajiBenchData {
  TVakriBenchKoulu Koulu;
  TSafeTList Lajit;
  TTALajiBenchData() {
    Koulu.Rakenna([this](TRyhma* g, int i) {
      for (int b = 0; b < 2; ++b) {
        TPalkki* p = Koulu.K->CreatePalkki(g);
        p->AddResurssi(Koulu.Ope[static_cast<size_t>(i % 400)]);
        p->SetVvt(MakeMurto(2, 1, true));
      }
    });
    Koulu.K->SetTAMoodiSeurantaKaytossa(true);
    // A stored layout that shows every column, the mode columns too (they
    // are hidden by default).
    QByteArray asettelu;
    auto int16 = [&asettelu](int v) {
      asettelu += static_cast<char>(v & 0xFF);
      asettelu += static_cast<char>((v >> 8) & 0xFF);
    };
    for (int n = 1900; n <= 1928; ++n) {
      int16(8);
      int16(n);
      int16(85);
      int16(n - 1900);
    }
    Koulu.K->SetSarakeStr(1900, asettelu);
    for (size_t i = 0; i < Koulu.Ope.size(); ++i) {
      TTALaji* t = Koulu.K->CreateTALaji(QString());
      t->SetOpettaja(static_cast<TOpettaja*>(Koulu.Ope[i]));
      Lajit.Add(t);
    }
  }
};

TTALajiBenchData& Data() {
  static TTALajiBenchData d;
  return d;
}

void BM_TALajiGrid_NakyvaListaAndFirstPaint(benchmark::State& state) {
  Data();
  TForm form;
  form.SetBounds(0, 0, 1620, 820);
  auto* grid = new TTALajiTiedotCtrl(&form);
  grid->SetParent(&form);
  grid->SetBounds(0, 0, 1600, 800);
  grid->SetKoulu(Data().Koulu.K.get());
  grid->CreateSarakkeet(QString());
  form.Show();
  TBitmap kuva;
  TSafeTList tyhja;
  for (auto _ : state) {
    state.PauseTiming();
    grid->SetNakyvaLista(&tyhja);
    state.ResumeTiming();
    grid->SetNakyvaLista(&Data().Lajit);
    grid->PaintTo(kuva);
  }
  if (grid->Oliot()->Count() != 400) state.SkipWithError("the grid did not fill");
  int moodit = 0;
  for (int i = 0; i < grid->SarakeCount(); ++i) {
    TRyhSarake* s = grid->Sarake(i);
    if (s->Nro() >= 1908 && s->Nro() <= 1928) ++moodit;
    // Sums are computed as their cells are painted: only columns within the
    // grid's width have one.
    if (s->ShowSumma() && s->Left() < grid->Width() && s->SummaRiviText() == QLatin1String("###"))
      state.SkipWithError("a sum was not computed");
  }
  if (moodit == 0) state.SkipWithError("no mode columns");
}
BENCHMARK(BM_TALajiGrid_NakyvaListaAndFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
