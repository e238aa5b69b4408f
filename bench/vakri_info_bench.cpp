// Refilling the info panels of the large school: 20,000 students, 400
// teachers and 2,500 groups of 30 with three bars each over two periods.
// Goals: the students' weekly-hour panel under 200 ms, the hour-frame panel
// under 100 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "VakriBenchKoulu.h"
#include "vakri/views/VakriInfo.h"
#include "vakri/views/VakriInfoPaneelit.h"

namespace {

// Measures refilling two info panels, and the hour list inside one of them, over a school that is
// built on first use and then shared. Each benchmark makes its own panel, gives it the school and
// fills it once before the loop, so the timing covers a refill and not the first fill.
struct InfoBenchKoulu {
  TVakriBenchKoulu B;
  TJakso* J1 = nullptr;
  TJakso* J2 = nullptr;
  InfoBenchKoulu() {
    TVakriKoulu* k = B.K.get();
    // The empty save handler is set before the first object is created, so saves reported through
    // it store nothing.
    k->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
    J1 = k->CreateJakso(jj, QStringLiteral("1"), B.Maanantai, B.Maanantai + 41);
    J2 = k->CreateJakso(jj, QStringLiteral("2"), B.Maanantai + 42, B.Maanantai + 83);
    J1->SetLaskennallinenPituus(MakeMurto(6, 1, true));
    J2->SetLaskennallinenPituus(MakeMurto(6, 1, true));
    k->SetDefaultJaksoJarj(jj);
    // Each group gets two bars in J1 and one in J2, with successive teachers. Group 399 gets
    // teachers 399, 0 and 1, as the index wraps at 400.
    B.Rakenna([this](TRyhma* g, int Nro) {
      for (int i = 0; i < 3; ++i) {
        TPalkki* p = g->CreatePalkki();
        p->SetVvt(MakeMurto(2, 1, true));
        p->SetJakso(i == 2 ? J2 : J1);
        p->AddResurssi(B.Ope[static_cast<size_t>((Nro + i) % 400)]);
      }
    });
  }
};

InfoBenchKoulu& Koulu() {
  static InfoBenchKoulu k;
  return k;
}

void BM_OppilaidenKuormitus(benchmark::State& state) {
  InfoBenchKoulu& k = Koulu();
  TOppVvtInfoPanel p;
  p.SetKoulu(k.B.K.get());
  p.SetPalkit(k.B.K->Palkit());
  p.FillData();
  for (auto _ : state) {
    p.FillData();
    benchmark::DoNotOptimize(p.RowCount());
  }
  state.counters["rows"] = p.RowCount();
}
BENCHMARK(BM_OppilaidenKuormitus)->Unit(benchmark::kMillisecond);

// The counting alone, without writing the table.
void BM_OppilaidenTunnitLista(benchmark::State& state) {
  InfoBenchKoulu& k = Koulu();
  TOppVvtInfoPanel p;
  p.SetKoulu(k.B.K.get());
  p.SetPalkit(k.B.K->Palkit());
  // This untimed fill goes through the whole panel, while the loop calls the list directly.
  p.FillData();
  for (auto _ : state) {
    p.OppTunList()->FillData();
    benchmark::DoNotOptimize(p.OppTunList()->Count());
  }
}
BENCHMARK(BM_OppilaidenTunnitLista)->Unit(benchmark::kMillisecond);

void BM_Tuntikehys(benchmark::State& state) {
  InfoBenchKoulu& k = Koulu();
  TOpetusTunnitPanel p;
  p.SetKoulu(k.B.K.get());
  p.FillData();
  for (auto _ : state) {
    p.FillData();
    benchmark::DoNotOptimize(p.ColCount());
  }
  // One column is not counted, so 201 columns are reported as 200 classes.
  state.counters["classes"] = p.ColCount() - 1;
}
BENCHMARK(BM_Tuntikehys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
