// Overlap queries on a large school: whether a resource is free at a time
// (asked on every mouse move of the placement grid) and a teacher's busy times.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"

namespace {

struct PaallBenchKoulu {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1;
  std::vector<TResurssi*> Opp;
  std::vector<TResurssi*> Ope;
  TPvmArray Jakso;  // every weekday of seven weeks
  ~PaallBenchKoulu() { delete K; }
};

// 20,000 students in 200 classes, 400 teachers, 100 rooms; 2,500 groups of
// 30 students, each with four lessons a week: 10,000 placed bars.
PaallBenchKoulu* PaallRakenna() {
  auto* f = new PaallBenchKoulu();
  TVakriKoulu* k = f->K;
  k->OnZuvuzUrumerateClass = [f](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(f->Seuraava++); };
  const int32_t maanantai = static_cast<int32_t>(EncodeDate(2026, 8, 10));
  for (int w = 0; w < 7; ++w)
    for (int d = 0; d < 5; ++d) f->Jakso.push_back(maanantai + 7 * w + d);
  std::vector<TRyhma*> luokat;
  for (int i = 0; i < 200; ++i) luokat.push_back(k->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("L%1").arg(i), {}));
  for (int i = 0; i < 20000; ++i) {
    auto* s = k->CreateResurssi(vakrityyppi::Oppilas, i, QStringLiteral("S%1").arg(i), QStringLiteral("Opp%1").arg(i),
                                QStringLiteral("Etu"), {}, {}, {}, {});
    s->SetMainRyhma(luokat[static_cast<size_t>(i % 200)]);
    f->Opp.push_back(s);
  }
  for (int i = 0; i < 400; ++i)
    f->Ope.push_back(k->CreateResurssi(vakrityyppi::Opettaja, i, QStringLiteral("T%1").arg(i),
                                       QStringLiteral("Ope%1").arg(i), {}, {}, {}, {}, {}));
  std::vector<TResurssi*> huoneet;
  for (int i = 0; i < 100; ++i)
    huoneet.push_back(k->CreateResurssi(vakrityyppi::Huone, i, QStringLiteral("H%1").arg(i),
                                        QStringLiteral("Huone %1").arg(i), {}, {}, {}, {}, {}));
  std::vector<TKurssi*> kurssit;
  for (int i = 0; i < 500; ++i)
    kurssit.push_back(k->CreateKurssi(i, QStringLiteral("K%1").arg(i), QStringLiteral("Kurssi %1").arg(i), {}));
  std::mt19937 rnd(7);
  for (int i = 0; i < 2500; ++i) {
    TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, kurssit[static_cast<size_t>(i % 500)], QStringLiteral("R%1").arg(i), {});
    const int alku = (i * 30) % 20000;
    for (int s = 0; s < 30; ++s) g->AddOppResurssi(f->Opp[static_cast<size_t>((alku + s * 7) % 20000)]);
    for (int b = 0; b < 4; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(f->Ope[static_cast<size_t>((i + b) % 400)]);
      p->AddResurssi(huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
      const int paiva = 1 + static_cast<int>(rnd() % 5);
      p->SetPaiva(static_cast<uint16_t>(paiva));
      p->SetAlkaa(static_cast<uint16_t>(480 + 45 * static_cast<int>(rnd() % 9)));
      p->SetMinuutteja(45 + 45 * static_cast<int>(rnd() % 2));
      for (int w = 0; w < 7; ++w) p->Paivat.push_back(maanantai + 7 * w + paiva - 1);
    }
  }
  k->HandleChanges();
  return f;
}

PaallBenchKoulu* PaallKoulu() {
  static std::unique_ptr<PaallBenchKoulu> f(PaallRakenna());
  return f.get();
}

// Is this resource free at this time: random students and teachers, weekdays
// and start minutes of the placement grid.
void BM_ResurssiVapaa(benchmark::State& state) {
  PaallBenchKoulu* f = PaallKoulu();
  struct Kysely {
    TResurssi* R;
    int Paiva, Alkaa;
  };
  std::mt19937 rnd(11);
  std::vector<Kysely> kyselyt;
  for (int i = 0; i < 4096; ++i) {
    TResurssi* r = (i % 4 == 0) ? f->Ope[rnd() % 400] : f->Opp[rnd() % 20000];
    kyselyt.push_back({r, 1 + static_cast<int>(rnd() % 5), 480 + 15 * static_cast<int>(rnd() % 32)});
  }
  f->K->CheckPaallekkaisyys(kyselyt[0].R, f->Jakso, 1, 480, 45, EiPaallekkaisyyksia, nullptr, nullptr, false);
  size_t i = 0;
  int varattuja = 0;
  for (auto _ : state) {
    const Kysely& q = kyselyt[i++ & 4095];
    varattuja += f->K->CheckPaallekkaisyys(q.R, f->Jakso, q.Paiva, q.Alkaa, 45, EiPaallekkaisyyksia, nullptr, nullptr,
                                           false);
  }
  benchmark::DoNotOptimize(varattuja);
}
BENCHMARK(BM_ResurssiVapaa);

// A teacher's busy times over the week, with and without the info texts.
void BM_OpettajanVarausajat(benchmark::State& state) {
  PaallBenchKoulu* f = PaallKoulu();
  const bool infot = state.range(0) != 0;
  TPaallekkaisyysHakuParams hp;
  if (infot) hp = {RakennaPaallekkaisyysInfot};
  size_t i = 0;
  size_t records = 0;
  for (auto _ : state) {
    TSafeTList tulos;
    f->K->GetResPaallekkaisyydet(f->Ope[i++ % 400], &tulos, f->Jakso, nullptr, -1, nullptr, nullptr,
                                 EiPaallekkaisyyksia, hp, nullptr);
    records += static_cast<size_t>(tulos.Count());
    for (int j = 0; j < tulos.Count(); ++j) delete VakriOlio(tulos.Items(j));
  }
  benchmark::DoNotOptimize(records);
}
BENCHMARK(BM_OpettajanVarausajat)->Arg(0)->Arg(1);

// The index is built again after a change of the school.
void BM_HakemistoUudelleen(benchmark::State& state) {
  PaallBenchKoulu* f = PaallKoulu();
  for (auto _ : state) {
    f->K->ListCaches()->Clear();
    benchmark::DoNotOptimize(
        f->K->CheckPaallekkaisyys(f->Ope[0], f->Jakso, 1, 480, 45, EiPaallekkaisyyksia, nullptr, nullptr, false));
  }
}
BENCHMARK(BM_HakemistoUudelleen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
