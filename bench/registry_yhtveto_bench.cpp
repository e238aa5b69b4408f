// A summary's reply becoming the first preview page: the "GRID" packet
// read, laid out under the summary's header, paged and the first page
// drawn. Goal: 2,000 rows of 40 columns in under 1 s, linear in the rows
// (100 rows is the anchor of the same run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>
#include <memory>
#include <vector>

#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusTauluSelkar.h"
#include "registry/summaries/ArvYhtVeto.h"
#include "support/FakeRegistryTyopaivat.h"

namespace {

constexpr int kYhtSarakkeita = 40;

QByteArray YhtBenchGrid(int Riveja) {
  std::vector<QStringList> rivit;
  rivit.reserve(static_cast<size_t>(Riveja) + 1);
  QStringList otsikot;
  for (int c = 0; c < kYhtSarakkeita; ++c) otsikot << QStringLiteral("KURS%1").arg(c);
  rivit.push_back(otsikot);
  for (int r = 0; r < Riveja; ++r) {
    QStringList rivi{QStringLiteral("Opiskelija %1").arg(r)};
    for (int c = 1; c < kYhtSarakkeita; ++c) rivi << QString::number(4 + (r + c) % 7);
    rivit.push_back(rivi);
  }
  return FakeTyopaivaGrid(rivit);
}

void BM_YhteenvetoEsikatseluun(benchmark::State& state) {
  const QByteArray paketti = YhtBenchGrid(static_cast<int>(state.range(0)));
  TArvYhtVeto yht(nullptr);
  int sivuja = 0;
  for (auto _ : state) {
    TServerGrid grid;
    grid.SetDataString(paketti);
    TTulostusTauluSelkar taulu(yht.Form());
    taulu.SetTulostusKohde(Esikatselu);
    yht.RakennaYhteenveto(&taulu, &grid);
    TEsikatseluForm ikkuna;
    SivutaEsikatseluun(taulu, ikkuna);
    ikkuna.Init();
    ikkuna.PaperPaint(ikkuna.TulostusCanvas());
    sivuja = ikkuna.Tulostaja()->PageCount();
  }
  state.counters["pages"] = sivuja;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_YhteenvetoEsikatseluun)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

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
