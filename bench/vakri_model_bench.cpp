// Building a large school into the model: 20,000 students, 2,000 groups and
// 10,000 bars, numbered by the change handling as the session does.
#include <benchmark/benchmark.h>

#include <QString>
#include <fstream>
#include <unistd.h>

#include "vakri/model/VakriBase.h"

namespace {

double ResidentMegabytes() {
  std::ifstream f("/proc/self/statm");
  long size = 0, resident = 0;
  f >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

TVakriKoulu* RakennaKoulu() {
  auto* k = new TVakriKoulu();
  uint32_t seuraava = 1;
  k->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
  std::vector<TRyhma*> luokat;
  for (int i = 0; i < 200; ++i)
    luokat.push_back(k->CreateRyhma(11, nullptr, QStringLiteral("L%1").arg(i), QString()));
  std::vector<TResurssi*> opet;
  for (int i = 0; i < 400; ++i)
    opet.push_back(k->CreateResurssi(2, i, QStringLiteral("T%1").arg(i), QStringLiteral("Opettaja %1").arg(i * 7919 % 400),
                                     QStringLiteral("Etu"), QStringLiteral("O%1").arg(i), {}, {}, {}));
  for (int i = 0; i < 20000; ++i) {
    TResurssi* s = k->CreateResurssi(1, i, QStringLiteral("S%1").arg(i * 7919 % 20000),
                                     QStringLiteral("Sukunimi%1").arg(i * 104729 % 20000), QStringLiteral("Etunimi"),
                                     QString(), {}, {}, {});
    TRyhma* l = luokat[static_cast<size_t>(i % 200)];
    s->SetMainRyhma(l);
    l->OppResurssit()->Add(VakriItem(s));
  }
  std::vector<TKurssi*> kurssit;
  for (int i = 0; i < 500; ++i)
    kurssit.push_back(k->CreateKurssi(i, QStringLiteral("K%1").arg(i * 31 % 500), QStringLiteral("Kurssi %1").arg(i), {}));
  for (int i = 0; i < 2000; ++i) {
    TRyhma* g = k->CreateRyhma(10, kurssit[static_cast<size_t>(i % 500)], QStringLiteral("R%1").arg(i * 13 % 2000), {});
    for (int b = 0; b < 5; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(opet[static_cast<size_t>((i + b) % 400)]);
    }
  }
  k->HandleChanges();
  return k;
}

void BM_BuildSchool(benchmark::State& state) {
  double rss = 0;
  for (auto _ : state) {
    TVakriKoulu* k = RakennaKoulu();
    state.PauseTiming();
    rss = ResidentMegabytes();
    benchmark::DoNotOptimize(k);
    delete k;
    state.ResumeTiming();
  }
  state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_BuildSchool)->Unit(benchmark::kMillisecond)->Iterations(3);

// With the save handler set every new object is announced as a change, as
// when a school is built through the session: students in groups of 40.
// Linear growth from 20,000 to 40,000 students shows a constant-time
// announcement.
void BM_BuildSchoolWithSaveHandler(benchmark::State& state) {
  const int opiskelijat = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto* k = new TVakriKoulu();
    uint32_t seuraava = 1;
    int tallennettu = 0;
    k->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
    k->OnVakriSaveClass = [&tallennettu](TVakriKoulu*, TVakriBaseClass* o) { tallennettu += o != nullptr; };
    std::vector<TRyhma*> luokat;
    for (int i = 0; i < opiskelijat / 40; ++i)
      luokat.push_back(k->CreateRyhma(11, nullptr, QStringLiteral("L%1").arg(i), QString()));
    for (int i = 0; i < opiskelijat; ++i) {
      TResurssi* s = k->CreateResurssi(1, i, QStringLiteral("S%1").arg(i), QStringLiteral("Sukunimi%1").arg(i),
                                       QStringLiteral("Etunimi"), QString(), {}, {}, {});
      TRyhma* l = luokat[static_cast<size_t>(i / 40)];
      s->SetMainRyhma(l);
      l->OppResurssit()->Add(VakriItem(s));
      s->AnnounceChange();
      l->AnnounceChange();
    }
    k->HandleChanges();
    benchmark::DoNotOptimize(tallennettu);
    state.PauseTiming();
    delete k;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSchoolWithSaveHandler)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FindOlio(benchmark::State& state) {
  TVakriKoulu* k = RakennaKoulu();
  uint32_t i = 0;
  const uint32_t n = static_cast<uint32_t>(k->Oliot()->Count());
  for (auto _ : state) {
    benchmark::DoNotOptimize(k->FindOlio(1 + (i++ * 7919) % n, 0));
  }
  delete k;
}
BENCHMARK(BM_FindOlio);

void BM_FindResurssi(benchmark::State& state) {
  TVakriKoulu* k = RakennaKoulu();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(k->FindResurssi(QStringLiteral("S%1").arg(i++ % 20000), 1));
  }
  delete k;
}
BENCHMARK(BM_FindResurssi);

}  // namespace

BENCHMARK_MAIN();
