// The CSV statistics file of 10,000 groups by 20 statistics (a header row,
// the groups and the sum row), written under a temporary name and put in
// place, quotes on. Goal: under 200 ms. The anchor writes bytes of the
// same size to a file of its own in the same run: the CSV's own share is
// the difference.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/StdCtrls.h"
#include "print/SrvGrid.h"
#include "registry/summaries/csvtilastointi.h"

namespace {

constexpr int kRyhmia = 10000;
constexpr int kTilastoja = 20;

TServerGrid& CsvRuudukko() {
  static TServerGrid g;
  if (g.RowCount() == 0) {
    for (int c = 0; c <= kTilastoja; ++c) g.AddText(0, c, c ? QStringLiteral("Tilasto %1").arg(c) : QStringLiteral("Luokka"));
    for (int r = 1; r <= kRyhmia; ++r)
      for (int c = 0; c <= kTilastoja; ++c)
        g.AddText(r, c, c ? QString::number((r * 7 + c * 13) % 500) : QStringLiteral("Ryhmä %1").arg(r));
    for (int c = 0; c <= kTilastoja; ++c) g.AddText(kRyhmia + 1, c, c ? QStringLiteral("99999") : QStringLiteral("Yht."));
  }
  return g;
}

void BM_CsvTilasto10000x20(benchmark::State& state) {
  QTemporaryDir kansio;
  TCSVTilastoForm ikkuna;
  const TServerGrid& g = CsvRuudukko();
  ikkuna.Tulos()->SetDataString(g.DataString());
  ikkuna.TallennaSummaChk->SetChecked(true);
  const QString polku = kansio.filePath(QStringLiteral("Tilasto.csv"));
  for (auto _ : state) {
    if (!ikkuna.KirjoitaCsv(polku)) state.SkipWithError("not written");
  }
  state.counters["file_bytes"] = static_cast<double>(QFile(polku).size());
}
BENCHMARK(BM_CsvTilasto10000x20)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CsvTilastoAnchorSamaKoko(benchmark::State& state) {
  QTemporaryDir kansio;
  const QByteArray tavut = csvtilastointi::CsvSisalto(CsvRuudukko(), QStringLiteral(";"), true, true);
  const QString polku = kansio.filePath(QStringLiteral("raaka.csv"));
  for (auto _ : state) {
    QFile f(polku);
    if (!f.open(QIODevice::WriteOnly) || f.write(tavut) != tavut.size()) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_CsvTilastoAnchorSamaKoko)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
