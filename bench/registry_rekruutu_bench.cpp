// Opening the student register's window through its controller against the
// fake registry server's demo data on loopback: the window, its menus, the
// study-record panel, the rights and settings, and the first (default)
// search, then closing it. The anchor is the default search's exchanges
// alone (the saved searches and the student list), measured in the same
// run: the controller's own opening is the difference.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Forms.h"
#include "record/SelkarKentat.h"
#include "record/hakuosumat.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryServer.h"
#include "support/RegistryBenchSession.h"

namespace {

struct TPenkki : TRegistryBenchSession {

  TPenkki() {
    InstallFakeDemoData(Server);
    TFakeSaveStore::Install(Server);
    if (!Open()) return;
  }
};

void Sulje(TRekRuutu* r) {
  TCustomRekRuutu* w = r->Form();
  w->SetForceClose(true);
  delete w;
  Application->ProcessMessages();
}

void BM_OppRekRuutuAvaa(benchmark::State& state) {
  TPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  // The first opening reads the layout and field definitions: not timed.
  Sulje(TRekRuutu::Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"), QStringLiteral("Opiskelijat"), {}, 1));
  int rivit = 0;
  for (auto _ : state) {
    TOppRekRuutu* r = TRekRuutu::Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"), QStringLiteral("Opiskelijat"), {}, 1);
    rivit = static_cast<int>(r->Form()->NimiLista().Rivit.size());
    state.PauseTiming();
    Sulje(r);
    state.ResumeTiming();
  }
  state.counters["rows"] = rivit;
}
BENCHMARK(BM_OppRekRuutuAvaa)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The anchor: the default search's exchanges alone.
void BM_OppRekRuutuAnkkuriOletushaku(benchmark::State& state) {
  TPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  for (auto _ : state) {
    TPikaHakuOsumat haut, osumat;
    p.Talk->HaeHaku(QStringLiteral("OppHenk.hku"), QStringLiteral("K50=\"1\""), QStringLiteral("#K2"), haut);
    p.Talk->HaeHaku(QStringLiteral("OppHenk"), QStringLiteral("K15=1"), QStringLiteral("#K2"), osumat);
    benchmark::DoNotOptimize(osumat.size());
  }
}
BENCHMARK(BM_OppRekRuutuAnkkuriOletushaku)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
