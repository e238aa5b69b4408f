// The import summary of a registry transfer of the benchmark school's
// 20,000 students: every student recognised by identifier, every tenth
// with a new class and a changed name. Measured: the window made, the
// whole stream read and matched, the lists sorted and sized, and the first
// page shown and painted (making the stream and freeing the window are not
// timed). Goal: < 300 ms. The anchor is the same stream
// split into its values and looked up in the school alone, measured in the
// same run: what lies above it is the window's own work.
#include <benchmark/benchmark.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "VakriBenchKoulu.h"
#include "controls/SiirtoListBox.h"
#include "platform/Forms.h"
#include "vakri/exchange/VakriZuzoderuzidCsv.h"
#include "vakri/exchange/VakriZuzoderuzidYhtVeto.h"

namespace {

struct TBenchData {
  TVakriBenchKoulu Koulu;
  TSafeStringListCRLFBuffer Virta;
  TBenchData() {
    Koulu.Rakenna([](TRyhma*, int) {});
    for (int i = 0; i < 20000; ++i) {
      TZuzoderuzidOppilas o;
      o.Tunniste = QStringLiteral("S%1").arg(i);
      o.KorttiNro = i;
      o.Sukunimi = QStringLiteral("Opp%1").arg(i);
      o.Etunimet = i % 10 == 0 ? QStringLiteral("Uusi") : QStringLiteral("Etu");
      o.Luokka = QStringLiteral("L%1").arg(i % 10 == 0 ? (i + 1) % 200 : i % 200);
      o.LuokanKoulu = QStringLiteral("Koulu");
      Virta.Add(ZuzoderuzidOppilasRivi(o));
    }
  }
};

TBenchData& Data() {
  static TBenchData d;
  return d;
}

void BM_YhtVeto_EnsimmainenSivu(benchmark::State& state) {
  TBenchData& d = Data();
  for (auto _ : state) {
    // The stream is the caller's; freeing the window is not showing it.
    state.PauseTiming();
    auto virta = std::make_unique<TSafeStringListCRLFBuffer>();
    virta->CopyFrom(d.Virta);
    state.ResumeTiming();
    auto f = std::make_unique<TZuzoderuzidYhtVetoForm>();
    f->SetKoulu(d.Koulu.K.get());
    f->SetCsvBuffer(virta.get());
    f->Show();
    Application->ProcessMessages();
    state.PauseTiming();
    if (f->OppLst->UniqLineCount() != 20000) state.SkipWithError("not every student listed");
    f->Close();
    f.reset();
    virta.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_YhtVeto_EnsimmainenSivu)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: every line split and its student looked up.
void BM_YhtVeto_AnkkuriJakoJaHaku(benchmark::State& state) {
  TBenchData& d = Data();
  for (auto _ : state) {
    int loytyi = 0;
    for (int i = 0; i < d.Virta.Count(); ++i) {
      const auto k = SplitQuoted(d.Virta.Get(i), true, u',', u'"', false);
      if (d.Koulu.K->FindResurssi(k->Get(1), 0)) ++loytyi;
    }
    if (loytyi != 20000) state.SkipWithError("not every student found");
  }
}
BENCHMARK(BM_YhtVeto_AnkkuriJakoJaHaku)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
