// Placement lists of one teacher on a large school: the timetable view asks
// for them whenever the shown teacher changes.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"

namespace {

struct SijlBenchKoulu {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1;
  std::vector<TResurssi*> Ope;
  std::vector<TResurssi*> Opp;
  TJakso* Jakso = nullptr;  // every weekday of seven weeks
  ~SijlBenchKoulu() { delete K; }
};

// 20,000 students in 200 classes, 400 teachers, 100 rooms; 2,500 groups of
// 30 students, each with four lessons a week (10,000 placed bars) and one
// unplaced bar of the period.
SijlBenchKoulu* SijlRakenna() {
  auto* f = new SijlBenchKoulu();
  TVakriKoulu* k = f->K;
  k->OnZuvuzUrumerateClass = [f](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(f->Seuraava++); };
  const int32_t maanantai = static_cast<int32_t>(EncodeDate(2026, 8, 10));
  TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
  f->Jakso = k->CreateJakso(jj, QStringLiteral("1"), maanantai, maanantai + 48);
  std::vector<TRyhma*> luokat;
  for (int i = 0; i < 200; ++i)
    luokat.push_back(k->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("L%1").arg(i), {}));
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
    TRyhma* g =
        k->CreateRyhma(vakrityyppi::Ryhma, kurssit[static_cast<size_t>(i % 500)], QStringLiteral("R%1").arg(i), {});
    const int alku = (i * 30) % 20000;
    for (int s = 0; s < 30; ++s) g->AddOppResurssi(f->Opp[static_cast<size_t>((alku + s * 7) % 20000)]);
    for (int b = 0; b < 5; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(f->Ope[static_cast<size_t>((i + b) % 400)]);
      p->AddResurssi(huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
      p->SetJakso(f->Jakso);
      p->SetVvt(MakeMurto(1, 1, true));
      if (b == 4) continue;  // waits for a place
      const int paiva = 1 + static_cast<int>(rnd() % 5);
      p->SetPaiva(static_cast<uint16_t>(paiva));
      p->SetAlkaa(static_cast<uint16_t>(480 + 45 * static_cast<int>(rnd() % 9)));
      p->SetMinuutteja(45 + 45 * static_cast<int>(rnd() % 2));
      p->Paivat = f->Jakso->VkoPaivat()[static_cast<size_t>(paiva - 1)];
    }
  }
  k->HandleChanges();
  return f;
}

SijlBenchKoulu* SijlKoulu() {
  static std::unique_ptr<SijlBenchKoulu> f(SijlRakenna());
  return f.get();
}

// A teacher's placements on the period's dates, the school unchanged since
// the last question (the candidates are remembered).
void BM_OpettajanSijoitukset(benchmark::State& state) {
  SijlBenchKoulu* f = SijlKoulu();
  const TPvmArray paivat = f->Jakso->Paivat();
  size_t i = 0;
  size_t n = 0;
  for (auto _ : state) {
    TSafeTList tulos;
    f->K->GetSijoitukset(f->Ope[i++ % 400], &tulos, paivat, 0, nullptr, false, nullptr, false, 0, thVakriUser);
    n += static_cast<size_t>(tulos.Count());
  }
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_OpettajanSijoitukset)->Unit(benchmark::kMicrosecond);

// The same right after a change of the school: the candidates are filtered again.
void BM_OpettajanSijoituksetMuutoksenJalkeen(benchmark::State& state) {
  SijlBenchKoulu* f = SijlKoulu();
  const TPvmArray paivat = f->Jakso->Paivat();
  size_t i = 0;
  size_t n = 0;
  for (auto _ : state) {
    f->K->ListCaches()->Clear();
    TSafeTList tulos;
    f->K->GetSijoitukset(f->Ope[i++ % 400], &tulos, paivat, 0, nullptr, false, nullptr, false, 0, thVakriUser);
    n += static_cast<size_t>(tulos.Count());
  }
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_OpettajanSijoituksetMuutoksenJalkeen)->Unit(benchmark::kMicrosecond);

// A teacher's bars that wait for a place in the period.
void BM_OpettajanSijoitettavat(benchmark::State& state) {
  SijlBenchKoulu* f = SijlKoulu();
  size_t i = 0;
  size_t n = 0;
  for (auto _ : state) {
    TSafeTList tulos;
    f->K->GetSijoitettavat(f->Ope[i++ % 400], &tulos, f->Jakso, MurtoEmpty(), false);
    n += static_cast<size_t>(tulos.Count());
  }
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_OpettajanSijoitettavat)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
