// The teacher workload transfer's first run into the fake registry on
// loopback: every teacher of the large school gets a new card (figures,
// row tables, one save each). Goal: 400 teachers under 5 s, linear in the
// teachers (Arg: teachers). The anchor is the same number of plain saves
// of a one-field card, the exchange every teacher costs at least.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "Utils/murto.h"
#include "VakriBenchKoulu.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryServer.h"
#include "support/RegistryBenchSession.h"
#include "support/FakeRegistryTyomaarat.h"
#include "vakri/exchange/VakriSelkarseenTunnitSiirto.h"
#include "vakri/model/VakriBase.h"

namespace {

// Times the transfer of teacher workloads into a fake registry, using one bench object that is
// built on first use and holds both the school and the session. Its constructor fills the school,
// installs the server's data, opens the session and looks up the register; each benchmark skips
// with an error if either of the last two gave nothing. The stored cards are shared by all the
// benchmarks, so each calls Tyhjenna before work that must start without cards. No benchmark can
// rely on what another one left behind.
struct TSiirtoPenkki : TVakriBenchKoulu, TRegistryBenchSession {
  TJaksoJarj* JJ = nullptr;
  TKanta* Kanta = nullptr;

  TSiirtoPenkki() {
    TVakriKoulu* k = K.get();
    JJ = k->CreateJaksoJarj(QStringLiteral("Lukuvuosi"));
    // The periods join without a gap: the first covers days 0 to 139, the second 140 to 300. Both
    // get the same computed length below although the second spans more days.
    TJakso* j1 = k->CreateJakso(JJ, QStringLiteral("1"), Maanantai, Maanantai + 139);
    TJakso* j2 = k->CreateJakso(JJ, QStringLiteral("2"), Maanantai + 140, Maanantai + 300);
    j1->SetLaskennallinenPituus(MakeMurto(19, 1, true));
    j2->SetLaskennallinenPituus(MakeMurto(19, 1, true));
    k->SetDefaultJaksoJarj(JJ);
    k->SetAsiakasNro(4711);
    Rakenna([&](TRyhma* g, int i) {
      for (int b = 0; b < 2; ++b) {
        TPalkki* p = k->CreatePalkki(g);
        // Group i shares its two bars between teachers i and i + 1, modulo 400, so group 399 uses
        // teachers 399 and 0.
        p->AddResurssi(Ope[static_cast<size_t>((i + b) % 400)]);
        p->SetVvt(MakeMurto(1, 1, true));
        // The period follows the group's parity, so a teacher's bars from two neighbouring groups
        // fall in different periods.
        p->SetJakso(i % 2 ? j2 : j1);
      }
    });
    std::map<int32_t, std::pair<QByteArray, QByteArray>> kortit;
    for (size_t i = 0; i < Ope.size(); ++i) {
      // The number set on the teacher must equal the key in kortit, as it links the two: teacher 0
      // has card 2000, teacher 399 card 2399.
      Ope[i]->SetSelkarKorttiNro(static_cast<int32_t>(2000 + i));
      kortit[static_cast<int32_t>(2000 + i)] = {Ope[i]->Nimi().toLatin1(), QByteArray("Etu")};
    }
    InstallFakeDemoData(Server);
    InstallFakeTyomaarat(Server, kortit);
    // An early return leaves Kanta null, which the benchmarks test before they use it.
    if (!Open()) return;
    Kanta = Kannat.FindRekByName(QStringLiteral("opttyomaarat"));
  }
  // Starts each run from an empty register: every card is new.
  void Tyhjenna() {
    TFakeCardStore& s = Server.State<TFakeCardStore>();
    for (const auto& c : s.Cards(QStringLiteral("opttyomaarat"))) s.Remove(QStringLiteral("opttyomaarat"), c.first);
  }
};

TSiirtoPenkki* Penkki() {
  static std::unique_ptr<TSiirtoPenkki> p = std::make_unique<TSiirtoPenkki>();
  return p.get();
}

void BM_TyomaaratEnsimmainenSiirto(benchmark::State& state) {
  TSiirtoPenkki* p = Penkki();
  if (!p->Talk || !p->Kanta) {
    state.SkipWithError("no registry session");
    return;
  }
  std::vector<TOpettaja*> opet;
  // The index is not checked here, so an Arg must not exceed the number of teachers in Ope.
  for (int i = 0; i < state.range(0); ++i) opet.push_back(static_cast<TOpettaja*>(p->Ope[static_cast<size_t>(i)]));
  TTyomaaraSiirtoValinnat v;
  v.PalkkaKausi = QStringLiteral("2026-09");
  v.PalkkaKausiJJarj = p->JJ;
  v.SiirraSuunnitelma = false;
  v.PalkkaKausiAlk = p->JJ->Alkaa();
  v.PalkkaKausiLop = p->JJ->Loppuu();
  v.SiirtoTapa = stPaivitaTaiUusiJosMuutos;
  size_t kortteja = 0;
  for (auto _ : state) {
    // Emptying the register is kept out of the measured time, but it has to happen in each
    // iteration, or later ones would meet the cards of the first.
    state.PauseTiming();
    p->Tyhjenna();
    state.ResumeTiming();
    // A fresh run object per iteration makes Kortit() count the cards of one run, not a running
    // total.
    TTyomaaraSiirtoAjo ajo(p->K.get(), p->Kanta, v);
    ajo.Suorita(opet, QStringLiteral("Penkki"));
    kortteja = ajo.Kortit().size();
  }
  state.counters["kortteja"] = static_cast<double>(kortteja);
}
// The teachers double at each step, so linear growth shows as a time that doubles too.
BENCHMARK(BM_TyomaaratEnsimmainenSiirto)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// A second run without changes: each teacher's period card is read and
// compared, nothing is written.
void BM_TyomaaratToinenSiirto(benchmark::State& state) {
  TSiirtoPenkki* p = Penkki();
  if (!p->Talk || !p->Kanta) {
    state.SkipWithError("no registry session");
    return;
  }
  std::vector<TOpettaja*> opet;
  for (int i = 0; i < state.range(0); ++i) opet.push_back(static_cast<TOpettaja*>(p->Ope[static_cast<size_t>(i)]));
  TTyomaaraSiirtoValinnat v;
  v.PalkkaKausi = QStringLiteral("2026-09");
  v.PalkkaKausiJJarj = p->JJ;
  v.SiirraSuunnitelma = false;
  v.PalkkaKausiAlk = p->JJ->Alkaa();
  v.PalkkaKausiLop = p->JJ->Loppuu();
  p->Tyhjenna();
  // This untimed run fills the emptied register, so that the first timed iteration already finds
  // its cards.
  TTyomaaraSiirtoAjo(p->K.get(), p->Kanta, v).Suorita(opet, QStringLiteral("Penkki"));
  size_t rivit = 0;
  for (auto _ : state) {
    TTyomaaraSiirtoAjo ajo(p->K.get(), p->Kanta, v);
    ajo.Suorita(opet, QStringLiteral("Penkki"));
    rivit = ajo.Rivit().size();
  }
  state.counters["rivit"] = static_cast<double>(rivit);
}
BENCHMARK(BM_TyomaaratToinenSiirto)->Arg(400)->Unit(benchmark::kMillisecond);

// The anchor: as many one-field saves of new cards.
void BM_AnchorTallennukset(benchmark::State& state) {
  TSiirtoPenkki* p = Penkki();
  if (!p->Talk || !p->Kanta) {
    state.SkipWithError("no registry session");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    p->Tyhjenna();
    state.ResumeTiming();
    for (int i = 0; i < state.range(0); ++i) {
      // A new change set for each card gives one save per card instead of one save with many
      // changes.
      TMuutokset m;
      m.SetKanta(p->Kanta);
      m.SetKortti(-1);
      m.AddMuutosText(5, QStringLiteral("2026-09"), QStringLiteral("IGNORE"));
      benchmark::DoNotOptimize(m.Save(false));
    }
  }
}
// The same count as the largest first run, so the two times can be compared directly.
BENCHMARK(BM_AnchorTallennukset)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
