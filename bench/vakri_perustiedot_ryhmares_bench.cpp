// The group resources dialog on the benchmark school (400 teachers, 100
// rooms, 20,000 students): the candidate lists of its teacher, room, staff,
// other-resource and student tabs for a group of 10 placed bars, each bar
// tested for the busy resources at its time. Goal: < 200 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "VakriBenchKoulu.h"
#include "Utils/SafeStringList.h"
#include "vakri/basedata/VakriRyhmaResForm.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"

namespace {

struct TRrBenchData {
  TVakriBenchKoulu Koulu;
  TRyhma* Ryhma = nullptr;
  TRrBenchData() {
    std::mt19937 rnd(4711);
    TVakriKoulu* k = Koulu.K.get();
    Koulu.Rakenna([&](TRyhma* g, int i) {
      const int palkkeja = i == 0 ? 10 : 4;
      if (i == 0) Ryhma = g;
      for (int b = 0; b < palkkeja; ++b) {
        TPalkki* p = k->CreatePalkki(g);
        p->AddResurssi(Koulu.Ope[static_cast<size_t>((i + b) % 400)]);
        p->AddResurssi(Koulu.Huoneet[static_cast<size_t>((i * 3 + b) % 100)]);
        const int paiva = 1 + static_cast<int>(rnd() % 5);
        p->SetPaiva(static_cast<uint16_t>(paiva));
        p->SetAlkaa(static_cast<uint16_t>(480 + 45 * static_cast<int>(rnd() % 9)));
        p->SetMinuutteja(45 + 45 * static_cast<int>(rnd() % 2));
        for (int w = 0; w < 7; ++w) p->Paivat.push_back(Koulu.Maanantai + 7 * w + paiva - 1);
      }
    });
  }
};

TRrBenchData& RrData() {
  static TRrBenchData d;
  return d;
}

void BM_RyhmaRes_Ehdokkaat(benchmark::State& state) {
  TRrBenchData& d = RrData();
  TSafeTList ryhmat;
  ryhmat.Add(VakriItem(d.Ryhma));
  auto f = std::make_unique<TRyhmaResForm>();
  f->SetKoulu(d.Koulu.K.get());
  f->SetNaytaTabit(QStringLiteral("1111100"));
  f->SetRyhmat(&ryhmat);
  f->Init();
  for (auto _ : state) f->PaivitaNakyvatListat();
  const int opettajia = f->Ehdokkaat(TRyhmaResForm::rtOpettajat)->Count();
  const int oppilaita = f->Ehdokkaat(TRyhmaResForm::rtOppilaat)->Count();
  if (d.Ryhma->Palkit()->Count() != 10 || opettajia == 0 || opettajia >= 400 || oppilaita == 0 || oppilaita >= 20000)
    state.SkipWithError("the busy ones were not left out");
  state.counters["opettajia"] = opettajia;
  state.counters["oppilaita"] = oppilaita;
}
BENCHMARK(BM_RyhmaRes_Ehdokkaat)->Unit(benchmark::kMillisecond);

}  // namespace
