// The registry snapshot of the transfer to the registry for the benchmark
// school (20,000 students, 400 teachers, 100 rooms, 2,000 courses): the
// search replies turned into the lookup lists and every timetable student
// looked up, after the replies have arrived. The anchor sorts the same
// number of identifier texts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>

#include "VakriBenchKoulu.h"
#include "record/kentat.h"
#include "vakri/exchange/VakriSelkarseenPk.h"

namespace {

struct TPkVastaukset {
  TPikaHakuOsumat Opp, Ope, Huoneet, Kurssit;
};

TVakriBenchKoulu& Koulu() {
  static TVakriBenchKoulu* k = [] {
    auto* b = new TVakriBenchKoulu;
    b->Rakenna([](TRyhma*, int) {});
    return b;
  }();
  return *k;
}

const TPkVastaukset& Vastaukset() {
  static const TPkVastaukset v = [] {
    TPkVastaukset r;
    const QString e = QStringLiteral(" @^@ ");
    TVakriBenchKoulu& k = Koulu();
    for (size_t i = 0; i < k.Opp.size(); ++i) {
      auto* o = static_cast<TOppilas*>(k.Opp[i]);
      // Half carry the timetable identifier on the card, half as the person
      // id, and these are also found through their card number.
      const bool oma = i % 2 == 0;
      if (!oma) o->SetSelkarKorttiNro(static_cast<int32_t>(i + 1));
      r.Opp.push_back({static_cast<int32_t>(i + 1), QStringLiteral("1") + e + (oma ? QString() : o->Tunnistus()) + e +
                                                        QStringLiteral("Opp%1").arg(i) + e + QStringLiteral("Etu") + e +
                                                        (oma ? o->Tunnistus() : QString())});
    }
    for (int i = 0; i < 400; ++i)
      r.Ope.push_back({i + 1, QStringLiteral("1") + e + e + QStringLiteral("Ope%1").arg(i) + e + QStringLiteral("E") + e});
    for (int i = 0; i < 100; ++i)
      r.Huoneet.push_back({i + 1, QStringLiteral("Huone %1").arg(i) + e + QStringLiteral("H%1").arg(i) + e});
    for (int i = 0; i < 2000; ++i)
      r.Kurssit.push_back({i + 1, QStringLiteral("KUR%1").arg(i) + e + QStringLiteral("K%1").arg(i) + e + e});
    return r;
  }();
  return v;
}

void BM_PkSnapshotAndStudentLookup(benchmark::State& state) {
  const TPkVastaukset& v = Vastaukset();
  TVakriBenchKoulu& k = Koulu();
  for (auto _ : state) {
    TVakriPkMaker m;
    m.LisaaOsumat(TVakriPkMaker::pkOpiskelijat, v.Opp);
    m.LisaaOsumat(TVakriPkMaker::pkKurssit, v.Kurssit);
    m.LisaaOsumat(TVakriPkMaker::pkOpettajat, v.Ope);
    m.LisaaOsumat(TVakriPkMaker::pkHuoneet, v.Huoneet);
    int loydetty = 0;
    for (TResurssi* o : k.Opp)
      if (m.OpiskelijaTieto(static_cast<TOppilas*>(o))) ++loydetty;
    if (loydetty != static_cast<int>(k.Opp.size())) state.SkipWithError("a student was not found");
    benchmark::DoNotOptimize(loydetty);
  }
}
BENCHMARK(BM_PkSnapshotAndStudentLookup)->Unit(benchmark::kMillisecond);

void BM_PkAnchorSortIdentifiers(benchmark::State& state) {
  const TPkVastaukset& v = Vastaukset();
  for (auto _ : state) {
    QStringList l;
    for (const TPikaHakuOsuma& o : v.Opp) l << o.Nimi;
    std::sort(l.begin(), l.end());
    benchmark::DoNotOptimize(l);
  }
}
BENCHMARK(BM_PkAnchorSortIdentifiers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
