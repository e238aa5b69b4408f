// The grade-entry window against the fake registry server on loopback: a
// course of five attempts, from making the window to its first paint
// (goal under 100 ms). The anchor, measured in the same run: the
// grade-entry editor alone laid out by register "arvsyota" on a plain form
// (what the window cannot open without).
#include <benchmark/benchmark.h>

#include <QWidget>
#include <memory>

#include "Utils/utils.h"
#include "platform/Forms.h"
#include "record/ArvCacheBase.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/arvsyota.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryServer.h"
#include "support/RegistryBenchSession.h"

namespace {

struct TArvPenkki : TRegistryBenchSession {
  std::unique_ptr<TOpsi> Opsi;
  std::unique_ptr<TSuoritus> Suoritus;
  QByteArray Pala;

  TArvPenkki() {
    const TFakeDemoInfo demo = InstallFakeDemoData(Server);
    InstallFakeDemoRunRights(Server, demo);
    InstallFakeDemoOppLisa(Server);
    if (!Open()) return;
    OpenCaches();
    Opsi = std::make_unique<TOpsi>(Kannat.Known(TKnownKanta::OppSuor)->RekKorttiCreate());
    Opsi->SetKorttiNum(1);
    // Five attempts, the newest graded 8.
    TSuoritus s{TSuoritusLahteet{}};
    for (int i = 5; i >= 1; --i) {
      s.UusiSuoritus();
      s.SetValinta(2026);
      s.SetArvosana(i);
      s.SetPvm(EncodeDate(2026, 1 + i, 10));
      s.SetTyyppi(1);
    }
    Pala = s.ArvPala();
    Suoritus = Opsi->LuoSuoritus();
  }
  ~TArvPenkki() {
    Suoritus.reset();
    Opsi.reset();
  }
};

void BM_ArvSyottoAvaa(benchmark::State& state) {
  TArvPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no server");
    return;
  }
  int tabit = 0;
  for (auto _ : state) {
    p.Suoritus->SetArvPala(p.Pala);
    auto f = std::make_unique<TArvSyottoForm>(nullptr);
    f->SetCaption(QStringLiteral("Kurssisuoritukset"));
    f->SetSuoritus(p.Suoritus.get());
    f->SetKurssi(13);
    f->SetOpsi(p.Opsi.get());
    f->SetOppKortti(1);
    f->Show();
    f->Widget()->repaint();
    tabit = f->SuoritusTab()->Tabs()->Count();
    f->Hide();
  }
  state.counters["tabs"] = tabit;
}
BENCHMARK(BM_ArvSyottoAvaa)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The anchor: the grade-entry editor alone on a form.
void BM_ArvSyottoAnkkuriEditori(benchmark::State& state) {
  TArvPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no server");
    return;
  }
  TKanta* kanta = p.Kannat.FindRekByName(QStringLiteral("arvsyota"));
  for (auto _ : state) {
    auto f = std::make_unique<TForm>(nullptr);
    f->SetBounds(0, 0, 634, 399);
    auto* e = new TArvSyottoHenkEdit(f.get());
    e->SetParent(f.get());
    e->SetBounds(0, 0, 630, 380);
    e->SetKanta(kanta);
    e->ShowFields();
    f->Show();
    f->Widget()->repaint();
    f->Hide();
  }
}
BENCHMARK(BM_ArvSyottoAnkkuriEditori)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
