// The placement window's shared queries on the large school: what one change
// batch of a single moved lesson costs when the cache re-runs the live
// queries, and each kind of query's run on its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijVaikeus.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/model/VakriBase.h"
#include "VakriBenchKoulu.h"

namespace {

struct HakuBenchKoulu : TVakriBenchKoulu {
  TJakso* Jakso = nullptr;
  TSijGrid* Grid = nullptr;
  std::vector<TRyhma*> Luokat;
  std::vector<TPalkki*> Sijoitetut;
};

// Four placed lessons and one waiting bar a week for each group, a grid of
// nine 45-minute lessons a day.
HakuBenchKoulu* HakuRakenna() {
  auto* f = new HakuBenchKoulu();
  TVakriKoulu* k = f->K.get();
  TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
  f->Jakso = k->CreateJakso(jj, QStringLiteral("1"), f->Maanantai, f->Maanantai + 48);
  f->Grid = k->CreateSijGrid(QStringLiteral("Viikko"));
  for (int d = 0; d < 5; ++d) {
    TSijGridPaiva* gp = k->CreateSijGridPaiva(QString());
    for (int t = 0; t < 9; ++t) {
      TSijGridTunti* gt = k->CreateSijGridTunti(QString());
      gt->SetAlkaa(480 + 45 * t);
      gt->SetKesto(45);
      gp->Tunnit()->SortAdd(VakriItem(gt));
    }
    f->Grid->Paivat()->Add(VakriItem(gp));
  }
  std::mt19937 rnd(7);
  f->Rakenna([&](TRyhma* g, int i) {
    for (int b = 0; b < 5; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(f->Ope[static_cast<size_t>((i + b) % 400)]);
      p->AddResurssi(f->Huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
      p->SetJakso(f->Jakso);
      p->SetVvt(MakeMurto(1, 1, true));
      if (b == 4) continue;
      const int paiva = 1 + static_cast<int>(rnd() % 5);
      p->SetPaiva(static_cast<uint16_t>(paiva));
      p->SetAlkaa(static_cast<uint16_t>(480 + 45 * static_cast<int>(rnd() % 9)));
      p->SetMinuutteja(45);
      p->Paivat = f->Jakso->VkoPaivat()[static_cast<size_t>(paiva - 1)];
      f->Sijoitetut.push_back(p);
    }
  });
  for (int i = 0; i < k->Luokat()->Count(); ++i) f->Luokat.push_back(VakriOlioAs<TRyhma>(k->Luokat(), i));
  return f;
}

HakuBenchKoulu* HakuKoulu() {
  static std::unique_ptr<HakuBenchKoulu> f(HakuRakenna());
  return f.get();
}

QByteArray HakuIdx(TVakriBaseClass* Olio) { return CardinalToRaw(OlioIdx(Olio)); }

// What an open placement window with a few timetable views holds: the
// placements of ten teachers and ten classes on the period (sharing one
// query of all placements on the dates), the waiting bars and difficulty
// figures of a class and of a teacher, and the clashes of one lesson.
struct HakuIkkunat {
  TVakriHakija Hakija;
  TObject Kutsuja;

  explicit HakuIkkunat(HakuBenchKoulu* f) {
    Hakija.SetKoulu(f->K.get());
    TVakriKoulu* k = f->K.get();
    const TPvmArray& paivat = f->Jakso->Paivat();
    for (int i = 0; i < 10; ++i) {
      Hakija.AddSijoituksetHaku(&Kutsuja, k, HakuIdx(f->Ope[static_cast<size_t>(i * 37)]), 1, paivat,
                                OlioIdx(f->Jakso), false, true, true);
      Hakija.AddSijoituksetHaku(&Kutsuja, k, HakuIdx(f->Luokat[static_cast<size_t>(i * 19)]), 1, paivat,
                                OlioIdx(f->Jakso), true, true, true);
    }
    Hakija.AddSijoitettavatHaku(&Kutsuja, k, OlioIdx(f->Luokat[0]), OlioIdx(f->Jakso), false);
    Hakija.AddSijVaikeusHaku(&Kutsuja, k, OlioIdx(f->Luokat[0]), OlioIdx(f->Grid), OlioIdx(f->Jakso),
                             smSijoittamatta, true, false);
    Hakija.AddSijVaikeusHaku(&Kutsuja, k, OlioIdx(f->Ope[5]), OlioIdx(f->Grid), OlioIdx(f->Jakso), smSijoittamatta,
                             false, false);
    Hakija.AddPaallekkaisyydetHaku(&Kutsuja, k, OlioIdx(f->Sijoitetut[0]), paivat, {}, 0);
  }
  ~HakuIkkunat() {
    while (Hakija.HakuLista()->Count() > 0) {
      auto* h = static_cast<TVakriHaku*>(Hakija.HakuLista()->Last());
      if (h->Users()->IndexOf(&Kutsuja) < 0) break;
      Hakija.FreeHaku(&Kutsuja, h);
    }
  }
};

// One lesson moves by a lesson; the cache re-runs what it must.
void BM_MuutoseranJalkeen(benchmark::State& state) {
  HakuBenchKoulu* f = HakuKoulu();
  HakuIkkunat ikkunat(f);
  TPalkki* p = f->Sijoitetut[100];
  int siirto = 0;
  for (auto _ : state) {
    state.PauseTiming();
    siirto = 1 - siirto;
    p->SetAlkaa(static_cast<uint16_t>(480 + 45 * siirto));
    p->AnnounceChange();
    f->K->HandleChanges();
    f->K->SetUpdate(true);
    state.ResumeTiming();
    ikkunat.Hakija.HandleAfterChange(nullptr);
    state.PauseTiming();
    f->K->SetUpdate(false);
    state.ResumeTiming();
  }
  state.counters["kyselyita"] = ikkunat.Hakija.HakuLista()->Count();
}
BENCHMARK(BM_MuutoseranJalkeen)->Unit(benchmark::kMillisecond);

// Each query kind's run alone on the unchanged school.
void BM_YksiAjo(benchmark::State& state) {
  HakuBenchKoulu* f = HakuKoulu();
  HakuIkkunat ikkunat(f);
  const int laji = static_cast<int>(state.range(0));
  TVakriHaku* haku = nullptr;
  for (int i = 0; i < ikkunat.Hakija.HakuLista()->Count() && !haku; ++i) {
    auto* h = static_cast<TVakriHaku*>(ikkunat.Hakija.HakuLista()->Items(i));
    const bool sopii = (laji == 0 && dynamic_cast<TSijoituksetHaku*>(h) && h->SubHaku()) ||
                       (laji == 1 && dynamic_cast<TSijoituksetHaku*>(h) && !h->SubHaku()) ||
                       (laji == 2 && dynamic_cast<TSijoitettavatHaku*>(h)) ||
                       (laji == 3 && dynamic_cast<TSijVaikeusHaku*>(h) && h->KohdeIdx() == OlioIdx(f->Luokat[0])) ||
                       (laji == 4 && dynamic_cast<TSijVaikeusHaku*>(h) && h->KohdeIdx() == OlioIdx(f->Ope[5])) ||
                       (laji == 5 && dynamic_cast<TPaallekkaisyydetHaku*>(h));
    if (sopii) haku = h;
  }
  if (!haku) {
    state.SkipWithError("no such query");
    return;
  }
  for (auto _ : state) haku->Hae();
  state.counters["tuloksia"] = haku->Tulokset()->Count();
}
// 0 a target's placements from the shared query, 1 all placements on the
// dates, 2 a class's waiting bars, 3 a class's difficulty with fill rates,
// 4 a teacher's difficulty, 5 the clashes of one lesson.
BENCHMARK(BM_YksiAjo)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
