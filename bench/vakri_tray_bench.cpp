// Course-tray change checks, overlap merging and placement possibilities at
// the sizes of a large upper secondary school: a tray of 300 bar chains of
// three bars, a student in 20 of its groups; 500 overlaps of 4 infos merged
// into one; a 7-day grid of 12 lessons with alternatives.
#include <benchmark/benchmark.h>

#include <QString>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "vakri/model/VakriBase.h"

namespace {

// A school with one tray, one student and 900 bars, built anew by each benchmark, so bars changed
// in one run never reach another. The numbering callback holds this object's address, so the
// struct must stay where it was constructed: after a move the callback would still count in the
// old one.
struct TrayBenchKoulu {
  std::unique_ptr<TVakriKoulu> K = std::make_unique<TVakriKoulu>();
  uint32_t Seuraava = 1;
  TTarjotin* T = nullptr;
  TOppilas* Opp = nullptr;
  TRyhma* Uusi = nullptr;

  TrayBenchKoulu() {
    // Set before the first Create call; numbers start at 1.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    T = K->CreateTarjotin(QStringLiteral("Tarjotin"));
    T->SetNakyyHoplossa(true);
    // The student's 20 courses of 2 hours make 40 hours, well under the 40 choices and 100 hours
    // allowed here.
    T->SetMaxTuplia(1);
    T->SetMaxValintoja(40);
    T->SetMaxValintojaVvt(MakeMurto(100, 1, true));
    Opp = static_cast<TOppilas*>(K->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("#1_A/A"),
                                                   QStringLiteral("A"), QString(), QStringLiteral("A"), QString(),
                                                   QString(), QString()));
    for (int i = 0; i < 300; ++i) {
      TKurssi* kurssi = K->CreateKurssi(0, QStringLiteral("K%1").arg(i), QStringLiteral("K%1").arg(i), QString());
      kurssi->SetVvt(MakeMurto(2, 1, true));
      TPalkki* edellinen = nullptr;
      for (int j = 0; j < 3; ++j) {
        TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, kurssi, QStringLiteral("G%1.%2").arg(i).arg(j), QString());
        TPalkki* p = K->CreatePalkki(g);
        // Only the first bar of a chain is put on the tray. The other two are tied to it by links
        // set in both directions.
        if (edellinen) {
          edellinen->KetjuNext = p;
          p->KetjuPrev = edellinen;
        } else {
          p->SetTarjotin(T);
        }
        edellinen = p;
        // True for i = 0, 15, ... 285, which gives the 20 groups, each the first of its chain.
        if (j == 0 && i % 15 == 0) g->AddOppResurssi(Opp);
        // The last group of the last chain: its own bar has no tray set, and the student is in no
        // group of that chain, as 299 % 15 is 14.
        if (i == 299 && j == 2) Uusi = g;
      }
    }
    K->HandleUudetOliot();
  }
};

void BM_TrayLimitCheck(benchmark::State& state) {
  TrayBenchKoulu b;
  for (auto _ : state) {
    QString r = b.T->CheckMuutosSallittuHoplossa(b.Uusi, b.Opp, vaAddValinta, true, ttTarkistaRyhmaJaTarjotinRajaukset);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_TrayLimitCheck)->Unit(benchmark::kMicrosecond);

void BM_MergeOverlaps(benchmark::State& state) {
  TrayBenchKoulu b;
  std::vector<TPalkki*> palkit;
  for (int i = 0; i < b.K->Palkit()->Count() && palkit.size() < 200; ++i) {
    auto* p = VakriOlioAs<TPalkki>(b.K->Palkit(), i);
    p->SetPaiva(3);
    // Starts run from 480 to 1065 in steps of 15, five bars on each. At 45 minutes a bar also
    // overlaps those starting 15 and 30 minutes later.
    p->SetAlkaa(static_cast<uint16_t>(480 + (i % 40) * 15));
    p->SetMinuutteja(45);
    palkit.push_back(p);
  }
  for (auto _ : state) {
    // Creating the 500 overlaps and deleting the root are inside the timed loop, so both count in
    // the result.
    auto* juuri = new TPaallekkaisyys();
    juuri->SetPaiva(3);
    for (int i = 0; i < 500; ++i) {
      auto* p = new TPaallekkaisyys();
      p->SetPaiva(3);
      // Both indexes wrap at 200, so i = 200 gives the same four pairs as i = 0, and the merge
      // meets repeated pairs as well as new ones.
      for (int j = 0; j < 4; ++j)
        p->AddPaallekkaisyys(palkit[static_cast<size_t>((i * 7 + j * 13) % 200)],
                             palkit[static_cast<size_t>((i + j) % 200)], nullptr);
      juuri->Yhdista(p);
    }
    benchmark::DoNotOptimize(juuri->Infot()->Count());
    delete juuri;
  }
}
BENCHMARK(BM_MergeOverlaps)->Unit(benchmark::kMillisecond);

void BM_PlacementPossibilities(benchmark::State& state) {
  TrayBenchKoulu b;
  TSijGrid* g = b.K->CreateSijGrid(QString());
  for (int d = 0; d < 7; ++d) {
    TSijGridPaiva* paiva = b.K->CreateSijGridPaiva(QString());
    for (int t = 0; t < 12; ++t) {
      TSijGridTunti* tunti = b.K->CreateSijGridTunti(QString());
      tunti->SetAlkaa(480 + t * 50);
      tunti->SetKesto(45);
      paiva->Tunnit()->SortAdd(VakriItem(tunti));
      // Lessons 0, 3, 6 and 9 get an alternative ten minutes later, linked both ways. The first
      // runs 490 to 535 beside 480 to 525, reaching into the next lesson at 530. A day thus holds
      // 16 entries.
      if (t % 3 == 0) {
        TSijGridTunti* alt = b.K->CreateSijGridTunti(QString());
        alt->SetAlkaa(490 + t * 50);
        alt->SetKesto(45);
        alt->SetAltEmo(tunti);
        tunti->SetAltTunti(alt);
        paiva->Tunnit()->SortAdd(VakriItem(alt));
      }
    }
    g->Paivat()->Add(VakriItem(paiva));
  }
  for (auto _ : state) {
    auto l = g->InitSijMahdollisuudet(nullptr);
    benchmark::DoNotOptimize(l->Count());
  }
}
BENCHMARK(BM_PlacementPossibilities)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
