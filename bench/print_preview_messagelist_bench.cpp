// A long message list (an error log of a big change set) in the print
// preview: from the lines to the first page drawn. Goal: under 1 s for
// 10,000 lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "Utils/SafeStringList.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/errorlog.h"

namespace {

void BM_ViestiListanEnsimmainenSivu(benchmark::State& state) {
  TSafeStringList rivit;
  rivit.Add(QStringLiteral("## Tallennuksen virheet"));
  for (int r = 1; r < state.range(0); ++r)
    rivit.Add(r % 50 == 0 ? QStringLiteral("**Kortti %1: kenttä 12 puuttuu**").arg(r)
                          : QStringLiteral("Kortti %1: arvo \"%2\" ei kelpaa kenttään 1234").arg(r).arg(r * 7));
  int sivuja = 0;
  for (auto _ : state) {
    ShowMessageListPrintout(QStringLiteral("Virheet"), rivit, moAuto, [&](TTulostusTaulu& Taulu) {
      TEsikatseluForm f;
      SivutaEsikatseluun(Taulu, f);
      f.Init();
      f.PaperPaint(f.TulostusCanvas());
      sivuja = f.Tulostaja()->PageCount();
    });
  }
  state.counters["pages"] = sivuja;
}
BENCHMARK(BM_ViestiListanEnsimmainenSivu)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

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
