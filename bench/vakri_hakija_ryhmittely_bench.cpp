// Re-runs of the grouping, tray and placement check queries on the large
// school after one moved lesson: each group has one bar, four of five placed
// in one of two periods, every tenth chain head in a course tray.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "VakriBenchKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaRyhmittely.h"
#include "vakri/engines/VakriHakijaSijVirheet.h"
#include "vakri/model/VakriBase.h"

namespace {

// Measures how long the query cache takes to bring one live query up to date after a single lesson
// has moved. The benchmarks share one static school and one cache, so each registers its query,
// lets Paivita run the timed rounds, reads the result count and releases the query before it
// returns. The next benchmark then has no leftover query adding to its time. The moves are not
// undone, so a later run starts from the lesson times the earlier one left.
struct HakijaRyhmittelyBenchKoulu {
  TVakriBenchKoulu B;
  TJaksoJarj* JJ = nullptr;
  TJakso* Jaksot[2] = {nullptr, nullptr};
  TTarjotin* Tarjotin = nullptr;
  std::vector<TPalkki*> Sijoitetut;
  TVakriHakija Hakija;
  TObject Kutsuja;

  HakijaRyhmittelyBenchKoulu() {
    TVakriKoulu* k = B.K.get();
    JJ = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
    Jaksot[0] = k->CreateJakso(JJ, QStringLiteral("1"), B.Maanantai, B.Maanantai + 41);
    Jaksot[1] = k->CreateJakso(JJ, QStringLiteral("2"), B.Maanantai + 42, B.Maanantai + 83);
    Tarjotin = k->CreateTarjotin(QStringLiteral("Tarjotin"));
    Tarjotin->SetJakso(Jaksot[0]);
    // For i = 27 the bar lies in the second period, gets no room because 27 divides by 3, and is
    // placed on day 3 at 480 + 5 * 60 = 780. For i = 29 the callback returns early, so that bar
    // has a period but no day and stays out of Sijoitetut.
    B.Rakenna([this, k](TRyhma* g, int i) {
      TPalkki* p = k->CreatePalkki(g);
      TJakso* jakso = Jaksot[i % 2];
      p->SetJakso(jakso);
      p->SetVvt(MakeMurto(2, 1, true));
      p->AddResurssi(B.Ope[static_cast<size_t>(i % 400)]);
      if (i % 3 != 0) p->AddResurssi(B.Huoneet[static_cast<size_t>(i % 100)]);
      if (i % 10 == 0) p->SetTarjotin(Tarjotin);
      if (i % 5 == 4) return;
      const int paiva = i % 5 + 1;
      p->SetPaiva(static_cast<uint16_t>(paiva));
      p->SetAlkaa(static_cast<uint16_t>(480 + (i / 5 % 6) * 60));
      p->SetMinuutteja(45);
      PvmArrayFilterWeekday(jakso->Paivat(), p->Paivat, paiva);
      Sijoitetut.push_back(p);
    });
    Hakija.SetKoulu(k);
  }
  ~HakijaRyhmittelyBenchKoulu() {
    // The queries are released here while Kutsuja and the school still exist, as members are
    // destroyed after this body. The inner loop counts the users up front because q must not be
    // read after its last release.
    while (Hakija.HakuLista()->Count() > 0) {
      auto* q = static_cast<TVakriHaku*>(Hakija.HakuLista()->Last());
      // The last release frees the query.
      for (int n = q->Users()->Count(); n > 0; --n) Hakija.FreeHaku(static_cast<TObject*>(q->Users()->Last()), q);
    }
  }

  // One lesson moves a quarter of an hour; the school announces the change.
  void Siirra(int64_t Kierros) {
    // On a fresh school round 0 moves the first placed lesson from 480 to 495 and round 1 the
    // second from 480 to 465. The index wraps when the rounds outnumber the lessons.
    TPalkki* p = Sijoitetut[static_cast<size_t>(Kierros) % Sijoitetut.size()];
    p->SetAlkaa(static_cast<uint16_t>(p->Alkaa() + (Kierros % 2 == 0 ? 15 : -15)));
    p->AnnounceChange();
  }
  void Paivita(benchmark::State& State) {
    TVakriKoulu* k = B.K.get();
    int64_t kierros = 0;
    for (auto _ : State) {
      // The move and its announcement are kept out of the timing, so only HandleAfterChange is
      // measured.
      State.PauseTiming();
      Siirra(kierros++);
      k->SetUpdate(true);
      State.ResumeTiming();
      Hakija.HandleAfterChange(nullptr);
    }
    k->SetUpdate(false);
  }
};

HakijaRyhmittelyBenchKoulu& BenchKoulu() {
  static HakijaRyhmittelyBenchKoulu k;
  return k;
}

void BM_RyhmiteltavatJaksoJarjestelma(benchmark::State& State) {
  HakijaRyhmittelyBenchKoulu& k = BenchKoulu();
  TVakriHaku* q = k.Hakija.AddRyhmiteltavatHaku(&k.Kutsuja, k.B.K.get(), {}, k.JJ->Idx(), 0, true, false, false,
                                                 false, false);
  k.Paivita(State);
  // The count has to be read before FreeHaku, since Kutsuja is the query's only user here.
  State.counters["ketjuja"] = q->Tulokset()->Count();
  k.Hakija.FreeHaku(&k.Kutsuja, q);
}
BENCHMARK(BM_RyhmiteltavatJaksoJarjestelma)->Unit(benchmark::kMillisecond);

void BM_Tarjotin(benchmark::State& State) {
  HakijaRyhmittelyBenchKoulu& k = BenchKoulu();
  TVakriHaku* q =
      k.Hakija.AddTarjotinHaku(&k.Kutsuja, k.B.K.get(), {}, OlioIdxBuf(k.Tarjotin), false);
  k.Paivita(State);
  State.counters["ketjuja"] = q->Tulokset()->Count();
  k.Hakija.FreeHaku(&k.Kutsuja, q);
}
BENCHMARK(BM_Tarjotin)->Unit(benchmark::kMillisecond);

void BM_SijVirheet(benchmark::State& State) {
  HakijaRyhmittelyBenchKoulu& k = BenchKoulu();
  TSijVirheetHaku* q = k.Hakija.AddSijVirheetHaku(&k.Kutsuja, k.B.K.get());
  k.Paivita(State);
  State.counters["rivejä"] = q->Viestit()->Count();
  k.Hakija.FreeHaku(&k.Kutsuja, q);
}
BENCHMARK(BM_SijVirheet)->Unit(benchmark::kMillisecond);

void BM_SijTyhjatRes(benchmark::State& State) {
  HakijaRyhmittelyBenchKoulu& k = BenchKoulu();
  // Only the first period is passed, the one that holds the bars of groups with even i.
  TVakriHaku* q = k.Hakija.AddSijoitusIlmanResHaku(&k.Kutsuja, k.B.K.get(), 0, k.Jaksot[0]->Idx());
  k.Paivita(State);
  State.counters["ketjuja"] = q->Tulokset()->Count();
  k.Hakija.FreeHaku(&k.Kutsuja, q);
}
BENCHMARK(BM_SijTyhjatRes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
