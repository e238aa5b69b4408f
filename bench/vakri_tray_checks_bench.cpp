// The placement overlap check of the checked operations: one 30-student
// bar of the large school checked at a time, with a second school loaded
// that shares every person by identifier.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Utils/murto.h"
#include "VakriBenchKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"

namespace {

// Times single calls of HaeSijoitusPaallekkaisyydet against two schools held by one client
// manager. TarkKoulut builds both on first use and keeps them until the process ends; TarkRakenna
// fills each, and only the first call hands back the period and the unplaced bars to check. The
// benchmark makes this manager the current one for its loop and puts the previous one back
// afterwards.
struct TarkBenchKoulut {
  TVakriKoulutManagerClient Talk;
  TVakriKoulu* Oma = nullptr;
  TJakso* Jakso = nullptr;
  std::vector<TPalkki*> Tarkistettavat;
};

// Each group has four placed lessons a week in a period of seven weeks.
TVakriKoulu* TarkRakenna(TVakriKoulutManagerClient& Talk, const QString& Tiedosto, uint32_t Id, int Siemen,
                         TJakso** Jakso, std::vector<TPalkki*>* Vapaat) {
  TVakriBenchKoulu f;
  TVakriKoulu* k = f.K.get();
  k->SetKouluId(Id);
  k->SetJulkinenKaikkiKoulut(true);
  TVakriFileVersion v;
  v.Id = Tiedosto;
  v.Mode = vmActive;
  k->SetVersion(v);
  TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
  TJakso* jakso = k->CreateJakso(jj, QStringLiteral("1"), 0, 0);
  TPvmArray paivat;
  // Weekdays only, 35 dates in all: w = 1 and d = 2 give Maanantai + 9, the third day of the
  // second week.
  for (int w = 0; w < 7; ++w)
    for (int d = 0; d < 5; ++d) paivat.push_back(f.Maanantai + 7 * w + d);
  jakso->SetPaivat(paivat);
  std::mt19937 rnd(static_cast<unsigned>(Siemen));
  f.Rakenna([&](TRyhma* g, int i) {
    for (int b = 0; b < 4; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      // The modulo wraps at the end of the list: group 399 gets teachers 399, 0, 1 and 2.
      p->AddResurssi(f.Ope[static_cast<size_t>((i + b) % 400)]);
      p->AddResurssi(f.Huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
      p->SetJakso(jakso);
      const int paiva = 1 + static_cast<int>(rnd() % 5);
      p->SetPaiva(static_cast<uint16_t>(paiva));
      // Starts run from 480 to 840 in steps of 45. A bar of 90 that starts at 480 therefore also
      // covers the start at 525.
      p->SetAlkaa(static_cast<uint16_t>(480 + 45 * static_cast<int>(rnd() % 9)));
      p->SetMinuutteja(45 + 45 * static_cast<int>(rnd() % 2));
      // paiva counts from 1 but VkoPaivat is indexed from 0, so day 3 reads element 2.
      p->Paivat = jakso->VkoPaivat()[static_cast<size_t>(paiva - 1)];
    }
    // Every 50th group gets one extra bar with a teacher and a period but no day, start or dates;
    // these are the bars checked.
    if (Vapaat && i % 50 == 0) {
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(f.Ope[static_cast<size_t>(i % 400)]);
      p->SetJakso(jakso);
      Vapaat->push_back(p);
    }
  });
  k->SetEkaPaiva(f.Maanantai);
  k->SetVikaPaiva(f.Maanantai + 60);
  TVakriClientKoulut* peili = Talk.Mirror(0);
  peili->AddSchool({Tiedosto, Tiedosto, {}, QByteArray("1")}, false);
  peili->VakriKanta()->AddKoulu(k);
  // release() ends f's ownership; otherwise f would delete the school on return while k, Jakso and
  // Vapaat still point into it.
  peili->FindKouluByFilename(Tiedosto)->SetKoulu(f.K.release());
  if (Jakso) *Jakso = jakso;
  return k;
}

TarkBenchKoulut* TarkKoulut() {
  static std::unique_ptr<TarkBenchKoulut> f = [] {
    auto u = std::make_unique<TarkBenchKoulut>();
    u->Oma = TarkRakenna(u->Talk, QStringLiteral("oma.vkr"), 1, 7, &u->Jakso, &u->Tarkistettavat);
    TarkRakenna(u->Talk, QStringLiteral("toinen.vkr"), 2, 8, nullptr, nullptr);
    return u;
  }();
  return f.get();
}

void BM_SijoitusPaallekkaisyydet(benchmark::State& state) {
  TarkBenchKoulut* f = TarkKoulut();
  TVakriKoulutManagerClient* vanha = SetVakriTalk(&f->Talk);
  std::mt19937 rnd(3);
  size_t i = 0;
  size_t loydetty = 0;
  for (auto _ : state) {
    // i picks the bar in rotation and also counts the checks, which makes it the divisor of the
    // counter below.
    TPalkki* p = f->Tarkistettavat[i++ % f->Tarkistettavat.size()];
    const TSijoitusPaallekkaisyydet h = HaeSijoitusPaallekkaisyydet(
        p, f->Jakso, 1 + static_cast<int>(rnd() % 5), 480 + 45 * static_cast<int>(rnd() % 9), 45, nullptr);
    loydetty += h.Paallekkaiset.size();
  }
  benchmark::DoNotOptimize(loydetty);
  state.counters["overlaps_per_check"] = benchmark::Counter(static_cast<double>(loydetty) / static_cast<double>(i));
  SetVakriTalk(vanha);
}
BENCHMARK(BM_SijoitusPaallekkaisyydet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
