// Loading a 20,000-student school from its database stream: 200 classes,
// 400 teachers, 100 rooms, 500 courses, 2,000 groups of 30 students and
// 10,000 bars, written by the client's exporter and read back by the
// importer, from the first byte to the model ready. Goal: under 1 s and
// under 200 MB resident.
#include <benchmark/benchmark.h>

#include <QString>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "Utils/SafeStringList.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriCliTalkImport.h"

namespace {

double ExpoResidentMegabytes() {
  std::ifstream f("/proc/self/statm");
  long size = 0, resident = 0;
  f >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The large school the fake timetabling server serves, as one stream.
QByteArray ExpoStream() {
  const std::unique_ptr<TCliKantaExport> v = RakennaFakeVakriKoulu(FakeVakriIsoKoko(), QStringLiteral("Iso koulu"));
  return v->ExportKanta(v->Koulu());
}

void BM_LoadSchoolFromStream(benchmark::State& state) {
  const QByteArray stream = ExpoStream();
  TVakriClientTalkImport imp(nullptr);
  double rss = 0;
  for (auto _ : state) {
    TVakriImportKouluProps p;
    p.KouluId = 1;
    p.FileData = stream;
    std::unique_ptr<TVakriKoulu> k(imp.ImportKoulu(p));
    state.PauseTiming();
    rss = ExpoResidentMegabytes();
    benchmark::DoNotOptimize(k.get());
    k.reset();
    state.ResumeTiming();
  }
  state.counters["stream_MB"] = static_cast<double>(stream.size()) / (1024.0 * 1024.0);
  state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_LoadSchoolFromStream)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
