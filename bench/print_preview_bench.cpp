// Turning a page of a long printout in the preview window: the page is
// drawn into the off-screen image once and copied to the paper. Goal: under
// 50 ms a page at 100 %, whatever the page count (about 1,000 pages here,
// beside some 20 as the anchor; the "pages" counter says how many).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "platform/Menus.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluCanvas.h"

namespace {

// Rows per benchmark argument.
constexpr int kRowsPerPage = 40;

struct TEsikatseluBench {
  TTulostusTauluCanvas Taulu;
  std::unique_ptr<TEsikatseluForm> Ikkuna;

  explicit TEsikatseluBench(int Sivuja) {
    TTulostusGrid* g = Taulu.CreateGrid({tgAll});
    Taulu.SetMainGrid(g);
    g->SetLeft(1000);
    g->SetTop(1000);
    for (int r = 0; r < Sivuja * kRowsPerPage; ++r) {
      Taulu.AddSolu(r, 0, QStringLiteral("Rivi %1").arg(r + 1))->SetBorderBits(15);
      Taulu.AddSolu(r, 1, QStringLiteral("Opiskelija Esimerkki %1, lukion 2. vuosikurssi").arg(r));
      Taulu.AddSolu(r, 2, QStringLiteral("%1,5").arg(r % 10));
    }
    Ikkuna = std::make_unique<TEsikatseluForm>();
    SivutaEsikatseluun(Taulu, *Ikkuna);
    Ikkuna->Init();
  }
};

void BM_EsikatseluSivunVaihto(benchmark::State& state) {
  TEsikatseluBench b(static_cast<int>(state.range(0)));
  TEsikatseluForm& f = *b.Ikkuna;
  const int sivuja = f.Tulostaja()->PageCount();
  for (auto _ : state) {
    f.Navigoi(f.CurrentPage() < sivuja ? f.MenuNext : f.MenuFirst);
    f.PaperPaint(f.TulostusCanvas());
  }
  state.counters["pages"] = sivuja;
}
BENCHMARK(BM_EsikatseluSivunVaihto)->Arg(1)->Arg(44)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  CreateGlobalPrinter();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeGlobalPrinter();
  return 0;
}
