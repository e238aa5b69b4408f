// The multi-column list with 50,000 lines: filling it cell by cell and
// sorting it by a header click on a text, a number and a date column.
// Filling and one sort together should stay under 100 ms.
#include <benchmark/benchmark.h>

#include <QString>
#include <vector>

#include "controls/SiirtoListBox.h"
#include "platform/Forms.h"

namespace {

constexpr int kLines = 50000;

// The cell texts, made once: the benchmark times the list, not the making
// of its texts.
const std::vector<std::vector<QString>>& SiirtoCells() {
  static const std::vector<std::vector<QString>> cells = [] {
    static const char* const nimet[] = {"Aalto", "Berg", "Ek", "Hämäläinen", "Koski",
                                        "Laine", "Mäki", "Niemi", "Salo", "Virta"};
    std::vector<std::vector<QString>> c(4);
    for (int i = 0; i < kLines; ++i) {
      // Scrambled so that no column is already in order.
      const int k = (i * 7919) % kLines;
      c[0].push_back(QString::number(k));
      c[1].push_back(QStringLiteral("%1 %2").arg(QString::fromUtf8(nimet[k % 10])).arg(k / 10));
      c[2].push_back(QStringLiteral("%1.%2.20%3").arg(1 + k % 28).arg(1 + k % 12).arg(10 + k % 15));
      c[3].push_back(QStringLiteral("%1:%2").arg(8 + k % 9).arg(k % 60, 2, 10, QLatin1Char('0')));
    }
    return c;
  }();
  return cells;
}

void FillSiirto(TSiirtoListBox& l) {
  const auto& cells = SiirtoCells();
  l.ClearLines();
  for (int i = 0; i < kLines; ++i)
    for (int c = 0; c < 4; ++c) l.Add(i, c, cells[static_cast<size_t>(c)][static_cast<size_t>(i)], clBlack);
}

struct SiirtoBenchForm {
  SiirtoBenchForm() {
    list = new TSiirtoListBox(&form);
    list->SetParent(&form);
    list->SetColCount(4);
    const TDataType types[] = {dtNumero, dtTeksti, dtPvm, dtAika};
    for (int c = 0; c < 4; ++c) {
      list->Column(c)->SetCaption(QStringLiteral("Sarake %1").arg(c + 1));
      list->Column(c)->SetDataType(types[c]);
    }
    list->SecondarySortCols().push_back(list->Column(0));
  }
  TForm form;
  TSiirtoListBox* list = nullptr;
};

void BM_SiirtoFill(benchmark::State& state) {
  SiirtoBenchForm f;
  SiirtoCells();
  for (auto _ : state) FillSiirto(*f.list);
  state.counters["lines"] = kLines;
}
BENCHMARK(BM_SiirtoFill)->Unit(benchmark::kMillisecond);

// Column 1 number, 2 text, 3 date, 4 time: one header click each, timed
// alone after a fresh fill.
void BM_SiirtoSort(benchmark::State& state) {
  SiirtoBenchForm f;
  TSiirtoColumn* col = f.list->Column(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    FillSiirto(*f.list);
    f.list->SetSortStatus(-col->Sarake());
    state.ResumeTiming();
    f.list->ColumnClick(col);
  }
}
BENCHMARK(BM_SiirtoSort)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Filling and sorting by the text column, as a transfer preview does.
void BM_SiirtoFillAndSort(benchmark::State& state) {
  SiirtoBenchForm f;
  SiirtoCells();
  for (auto _ : state) {
    FillSiirto(*f.list);
    f.list->SetSortStatus(0);
    f.list->ColumnClick(f.list->Column(1));
  }
}
BENCHMARK(BM_SiirtoFillAndSort)->Unit(benchmark::kMillisecond);

}  // namespace
