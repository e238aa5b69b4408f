// The CSV file of the benchmark school's 20,000 students in the transfer
// flavour (their 200 classes first). Measured: the lines built and the file
// written (goal < 250 ms), and the file read back, its lines checked and
// typed for sending (goal < 500 ms). The anchors, measured in the same
// run, write the same bytes and read them line by line with plain file
// calls: what lies above them is the exporter's and the reader's own work.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "Utils/SafeStringList.h"
#include "VakriBenchKoulu.h"
#include "controls/SimpleCapCtrls.h"
#include "platform/StdCtrls.h"
#include "vakri/exchange/VakriCsvForm.h"
#include "vakri/exchange/VakriExportCsv.h"

namespace {

struct TBenchData {
  TVakriBenchKoulu Koulu;
  QTemporaryDir Dir;
  QString Tiedosto;
  QByteArray Sisalto;
  TBenchData() {
    Koulu.Rakenna([](TRyhma*, int) {});
    Tiedosto = Dir.path() + QStringLiteral("/opp.csv");
  }
};

TBenchData& Data() {
  static TBenchData d;
  return d;
}

std::unique_ptr<TCsvForm> Lomake(TCsvSiirtoSuunta Suunta) {
  TBenchData& d = Data();
  auto f = std::make_unique<TCsvForm>();
  f->SetKoulu(d.Koulu.K.get());
  f->SetSiirtoSuunta(Suunta);
  f->SetSiirtoTyyppi(vakrityyppi::Oppilas);
  f->FormShow();
  f->Polku->Edit()->SetText(d.Tiedosto);
  return f;
}

void BM_Csv_Kirjoita(benchmark::State& state) {
  TBenchData& d = Data();
  for (auto _ : state) {
    state.PauseTiming();
    auto f = Lomake(CsvVie);
    state.ResumeTiming();
    TCsvExporter e;
    e.SetKoulu(d.Koulu.K.get());
    e.DoExport(f->CsvBuf(), 1);
    if (!f->KirjoitaTiedosto()) state.SkipWithError("not written");
    state.PauseTiming();
    if (f->CsvBuf()->Count() != 20200) state.SkipWithError("not 20,000 students and 200 classes");
    state.ResumeTiming();
  }
  QFile t(d.Tiedosto);
  t.open(QIODevice::ReadOnly);
  d.Sisalto = t.readAll();
}

void BM_Csv_Lue(benchmark::State& state) {
  if (Data().Sisalto.isEmpty()) BM_Csv_Kirjoita(state);
  for (auto _ : state) {
    state.PauseTiming();
    auto f = Lomake(CsvTuo);
    state.ResumeTiming();
    if (!f->LueTiedosto() || f->CsvBuf()->Count() != 20200) state.SkipWithError("not read whole");
  }
}

void BM_Ankkuri_KirjoitaTavut(benchmark::State& state) {
  TBenchData& d = Data();
  const QString polku = d.Dir.path() + QStringLiteral("/ankkuri.csv");
  for (auto _ : state) {
    QFile f(polku);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(d.Sisalto);
  }
}

void BM_Ankkuri_LueRivit(benchmark::State& state) {
  TBenchData& d = Data();
  for (auto _ : state) {
    QFile f(d.Tiedosto);
    f.open(QIODevice::ReadOnly);
    int n = 0;
    while (!f.atEnd()) n += QString::fromUtf8(f.readLine()).isEmpty() ? 0 : 1;
    benchmark::DoNotOptimize(n);
  }
}

}  // namespace

BENCHMARK(BM_Csv_Kirjoita)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Csv_Lue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ankkuri_KirjoitaTavut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ankkuri_LueRivit)->Unit(benchmark::kMillisecond);
