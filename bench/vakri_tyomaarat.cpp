// The workload of every teacher of the large school, as the workload report
// and the base-data window ask for it.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "VakriBenchKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaTyomaarat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriListCache.h"

namespace {

struct TyomaaraBenchKoulu : TVakriBenchKoulu {
  TJaksoJarj* JJ = nullptr;
  TJakso* J1 = nullptr;
  TJakso* J2 = nullptr;
  std::unique_ptr<TVakriHakija> Hakija = std::make_unique<TVakriHakija>();
  TObject Kutsuja;
  TTyomaaratHaku* Haku = nullptr;
};

// Each group has five bars of one weekly hour with a teacher and a room:
// three placed and one periodised in its period, one without a period.
// Every teacher has a work-time type, the school tracks work-time modes.
TyomaaraBenchKoulu* TyomaaraRakenna() {
  auto* f = new TyomaaraBenchKoulu();
  TVakriKoulu* k = f->K.get();
  k->SetTALajitKaytossa(true);
  k->SetTAMoodiSeurantaKaytossa(true);
  k->SetTALaji(QStringLiteral("Opetus"));
  f->JJ = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
  f->J1 = k->CreateJakso(f->JJ, QStringLiteral("1"), f->Maanantai, f->Maanantai + 48);
  f->J2 = k->CreateJakso(f->JJ, QStringLiteral("2"), f->Maanantai + 49, f->Maanantai + 97);
  f->J1->SetLaskennallinenPituus(MakeMurto(7, 1, true));
  f->J2->SetLaskennallinenPituus(MakeMurto(7, 1, true));
  std::mt19937 rnd(11);
  f->Rakenna([&](TRyhma* g, int i) {
    TJakso* jakso = i % 2 ? f->J2 : f->J1;
    for (int b = 0; b < 5; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(f->Ope[static_cast<size_t>((i + b) % 400)]);
      p->AddResurssi(f->Huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
      p->SetVvt(MakeMurto(1, 1, true));
      if (b == 4) continue;
      p->SetJakso(jakso);
      if (b == 3) continue;
      const int paiva = 1 + static_cast<int>(rnd() % 5);
      p->SetPaiva(static_cast<uint16_t>(paiva));
      p->SetAlkaa(static_cast<uint16_t>(480 + 45 * static_cast<int>(rnd() % 9)));
      p->SetMinuutteja(45);
      p->Paivat = jakso->VkoPaivat()[static_cast<size_t>(paiva - 1)];
    }
  });
  for (TResurssi* ope : f->Ope) k->CreateTALaji(QStringLiteral("Opetus"))->ChangeOpettaja(static_cast<TOpettaja*>(ope));
  k->HandleChanges();
  f->Hakija->SetKoulu(k);
  f->Haku = f->Hakija->AddTyomaaratHaku(&f->Kutsuja, k, QStringLiteral("O"), {}, PvmArrayToRaw(f->JJ->KaikkiPaivat()),
                                        nullptr, 0);
  return f;
}

TyomaaraBenchKoulu* TyomaaraKoulu() {
  static std::unique_ptr<TyomaaraBenchKoulu> f(TyomaaraRakenna());
  return f.get();
}

// Right after a change of the school: every bar is tested again.
void BM_KaikkienOpettajienTyomaaratMuutoksenJalkeen(benchmark::State& state) {
  TyomaaraBenchKoulu* f = TyomaaraKoulu();
  for (auto _ : state) {
    f->K->ListCaches()->Clear();
    f->Haku->Hae();
  }
  state.counters["ope0_min"] = f->Ope[0]->Tuntimaara()->Toteutunut()->Yhteensa();
}
BENCHMARK(BM_KaikkienOpettajienTyomaaratMuutoksenJalkeen)->Unit(benchmark::kMillisecond);

// The school unchanged since the last run: the remembered bars are charged.
void BM_KaikkienOpettajienTyomaarat(benchmark::State& state) {
  TyomaaraBenchKoulu* f = TyomaaraKoulu();
  for (auto _ : state) f->Haku->Hae();
  benchmark::DoNotOptimize(f->Ope[0]->Tuntimaara()->Toteutunut()->Yhteensa());
}
BENCHMARK(BM_KaikkienOpettajienTyomaarat)->Unit(benchmark::kMillisecond);

// Teachers, rooms and classes together, as the base-data window asks.
void BM_OpettajatHuoneetLuokatMuutoksenJalkeen(benchmark::State& state) {
  TyomaaraBenchKoulu* f = TyomaaraKoulu();
  TObject kutsuja;
  TTyomaaratHaku* q = f->Hakija->AddTyomaaratHaku(&kutsuja, f->K.get(), QStringLiteral("OHL"), {},
                                                  PvmArrayToRaw(f->JJ->KaikkiPaivat()), nullptr, 0);
  for (auto _ : state) {
    f->K->ListCaches()->Clear();
    q->Hae();
  }
  f->Hakija->FreeHaku(&kutsuja, q);
}
BENCHMARK(BM_OpettajatHuoneetLuokatMuutoksenJalkeen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
