// The lesson table of the large school's 400 teachers for one period (goal:
// laid out in under 2 s) and the file overlap report over the whole school
// (goal: under 2 s). Each is paired with its anchor: the same placement or
// overlap queries without building any table.
#include <benchmark/benchmark.h>

#include <random>

#include "VakriBenchKoulu.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/listreports/VakriPrintSijTuplat.h"
#include "vakri/listreports/VakriPrintTuntiTaulukko.h"
#include "vakri/model/VakriBase.h"

namespace {

struct TaulukkoKoulu : TVakriBenchKoulu {
  TJaksoJarj* JJ = nullptr;
  std::vector<TJakso*> Jaksot;
  TSijGrid* Grid = nullptr;
};

// Four periods of seven weeks; each group has four lessons a week in its
// period on a grid of eight 45-minute lessons a day.
TaulukkoKoulu& Koulu() {
  static TaulukkoKoulu* f = [] {
    auto* k = new TaulukkoKoulu();
    TVakriKoulu* s = k->K.get();
    k->JJ = s->CreateJaksoJarj(QStringLiteral("Jaksot"));
    for (int j = 0; j < 4; ++j)
      k->Jaksot.push_back(s->CreateJakso(k->JJ, QStringLiteral("%1").arg(j + 1), k->Maanantai + 49 * j,
                                         k->Maanantai + 49 * j + 48));
    k->Grid = s->CreateSijGrid(QStringLiteral("Tuntikaavio"));
    for (int p = 0; p < 5; ++p) {
      TSijGridPaiva* paiva = s->CreateSijGridPaiva(QStringLiteral("P%1").arg(p + 1));
      for (int t = 0; t < 8; ++t) {
        TSijGridTunti* tunti = s->CreateSijGridTunti(QStringLiteral("%1.").arg(t + 1));
        tunti->SetAlkaa(480 + 50 * t);
        tunti->SetKesto(45);
        paiva->Tunnit()->Add(VakriItem(tunti));
      }
      k->Grid->Paivat()->Add(VakriItem(paiva));
    }
    s->SetDefaultGrid(k->Grid);
    std::mt19937 rnd(7);
    k->Rakenna([&](TRyhma* g, int i) {
      const int j = i % 4;
      for (int b = 0; b < 4; ++b) {
        TPalkki* p = s->CreatePalkki(g);
        p->AddResurssi(k->Ope[static_cast<size_t>((i + b) % 400)]);
        p->AddResurssi(k->Huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
        p->SetJakso(k->Jaksot[static_cast<size_t>(j)]);
        const int paiva = 1 + static_cast<int>(rnd() % 5);
        p->SetPaiva(static_cast<uint16_t>(paiva));
        p->SetAlkaa(static_cast<uint16_t>(480 + 50 * static_cast<int>(rnd() % 8)));
        p->SetMinuutteja(45);
        for (int w = 0; w < 7; ++w) p->Paivat.push_back(k->Maanantai + 49 * j + 7 * w + paiva - 1);
      }
    });
    s->SetEkaPaiva(k->Maanantai);
    s->SetVikaPaiva(k->Maanantai + 4 * 49 - 1);
    return k;
  }();
  return *f;
}

// Lays the report's body out once per round and frees the grids between
// rounds untimed; the report is freed at the end.
void AjaRunko(benchmark::State& state, TVakriPerusTaulukkoTuloste* R) {
  R->LuoTulostusTaulu();
  int rivit = 0;
  for (auto _ : state) {
    R->LuoPaaGrid(TSpecialRules{});
    R->TulostaRunko();
    rivit = R->MainGrid()->RowCount();
    state.PauseTiming();
    R->Taulu()->Clear();
    R->Taulu()->FreeTulostusGrids();
    R->Taulu()->SetHeaderGrid(nullptr);
    R->Taulu()->SetMainGrid(nullptr);
    state.ResumeTiming();
  }
  state.counters["rows"] = rivit;
  R->Close();
}

void BM_TuntiTaulukkoOpettajat(benchmark::State& state) {
  TaulukkoKoulu& k = Koulu();
  if (!GlobalPrinter) CreateGlobalPrinter();
  auto* r = new TVakriTuntiTaulukkoTuloste();
  r->SetKoulu(k.K.get());
  r->SetGrid(k.Grid);
  r->SetJakso(k.Jaksot[0]);
  r->SetTulostaOpe(true);
  r->SetTulostaHne(true);
  for (TResurssi* o : k.Ope) r->SivunOliot()->Add(VakriItem(o));
  AjaRunko(state, r);
}
BENCHMARK(BM_TuntiTaulukkoOpettajat)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: the same teachers' placements of the period alone.
void BM_TuntiTaulukkoAnkkuriSijoitukset(benchmark::State& state) {
  TaulukkoKoulu& k = Koulu();
  TSafeTList palkit;
  int n = 0;
  for (auto _ : state) {
    n = 0;
    for (TResurssi* o : k.Ope) {
      palkit.Clear();
      k.K->GetSijoitukset(o, &palkit, k.Jaksot[0]->Paivat(), 0, nullptr, false, nullptr, false, 0, thVakriUser);
      n += palkit.Count();
    }
  }
  state.counters["placements"] = n;
}
BENCHMARK(BM_TuntiTaulukkoAnkkuriSijoitukset)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TiedostoTuplat(benchmark::State& state) {
  TaulukkoKoulu& k = Koulu();
  if (!GlobalPrinter) CreateGlobalPrinter();
  auto* r = new TVakriTuoTiedostoTuplatTuloste(QStringLiteral("Tiedoston tuonti"), QString());
  r->SetKoulu(k.K.get());
  r->SetTulostaMuutKoulut(true);
  AjaRunko(state, r);
}
BENCHMARK(BM_TiedostoTuplat)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: the overlap query of every object over the school's dates.
void BM_TiedostoTuplatAnkkuriHaku(benchmark::State& state) {
  TaulukkoKoulu& k = Koulu();
  TVakriTuoTiedostoTuplatTuloste r{QString(), QString()};
  r.SetKoulu(k.K.get());
  std::unique_ptr<TSafeTList> kohteet = r.TarkistettavatKohteet();
  int n = 0;
  for (auto _ : state) {
    n = 0;
    for (int i = 0; i < kohteet->Count(); ++i) {
      std::unique_ptr<TSafeTList> l = r.KohteenPaallekkaisyydet(static_cast<TVakriBaseClass*>(kohteet->Items(i)));
      n += l->Count();
      for (int x = 0; x < l->Count(); ++x) delete static_cast<TPaallekkaisyys*>(VakriOlio(l->Items(x)));
    }
  }
  state.counters["overlaps"] = n;
}
BENCHMARK(BM_TiedostoTuplatAnkkuriHaku)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace


