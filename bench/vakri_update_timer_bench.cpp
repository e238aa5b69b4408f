// One tick of the update timer with 1,000 pushed change messages queued,
// each renaming one group of a school of 1,000 groups, 2,000 students and
// 1,000 bars: the before pass, the import of every message in arrival
// order, the after pass. Goal: under 100 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "record/kortti.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKortti.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

// The same id goes into the import properties and into each change message, so the messages
// address the school that was imported.
constexpr uint32_t UtbKoulu = 77;
constexpr int UtbRyhmat = 1000;

// Ryhmat receives the Idx of the groups in creation order; the change messages later address the
// groups by these numbers.
QByteArray UtbTietokanta(std::vector<uint32_t>& Ryhmat) {
  TCliKantaExport v;
  auto* k = new TVakriKoulu();
  v.SetNewKanta(true);
  v.SetKoulu(k);
  v.SetEvents();
  k->SetKuvaus(QStringLiteral("Lukio"));
  for (int i = 0; i < UtbRyhmat; ++i) {
    TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("R%1").arg(i), QString());
    for (int j = 0; j < 2; ++j)
      g->AddOppResurssi(k->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("o%1_%2").arg(i).arg(j),
                                          QStringLiteral("Oppilas"), QString(), QString(), QString(), QString(),
                                          QString()));
    k->CreatePalkki(g);
    Ryhmat.push_back(g->Idx());
  }
  k->HandleChanges();
  return v.ExportKanta(k);
}

// The message is the bytes CHG, the school id in raw form and a card record that carries Idx, the
// group type in field 2 and the new name in field 10.
QByteArray UtbMuutos(uint32_t Idx, const QString& Nimi) {
  TRekKorttiBase k;
  k.Clear();
  k.Setkortti(static_cast<int32_t>(Idx));
  AddCompact(k, 2, vakrityyppi::Ryhma);
  k.AddText(10, Nimi);
  return QByteArray("CHG") + CardinalToRaw(UtbKoulu) + MuutosKorttiRecord(k.Data(), true);
}

void BM_UpdateTimerTick1000Changes(benchmark::State& state) {
  TVakriKoulutManagerClient talk;
  // talk is a local object, so the former one is kept and set again at the end; otherwise the
  // program would go on pointing at a dead object.
  TVakriKoulutManagerClient* vanha = SetVakriTalk(&talk);
  std::vector<uint32_t> ryhmat;
  TVakriImportKouluProps p;
  p.KouluId = UtbKoulu;
  p.FileName = QStringLiteral("lukio.vkr");
  p.FileData = UtbTietokanta(ryhmat);
  TVakriKoulu* koulu = talk.Mirror(0)->CliImporter()->ImportKoulu(p);
  talk.Mirror(0)->VakriKanta()->AddKoulu(koulu);
  talk.SetActiveKoulu(koulu);
  TVakriUpdateTimer timer;
  // With the timer off, the measured ticks are the ones the loop makes itself by calling OnTimer.
  timer.SetEnabled(false);
  timer.SetKoulu(koulu);
  // A few windows that listen.
  std::vector<std::unique_ptr<TObject>> ikkunat;
  int kutsut = 0;
  for (int i = 0; i < 20; ++i) {
    ikkunat.push_back(std::make_unique<TObject>());
    TUpdateOlio* u = timer.AddUpdateOlio(ikkunat.back().get());
    u->OnBeforeChange = [&kutsut](TObject*) { ++kutsut; };
    u->OnAfterChange = [&kutsut](TObject*) { ++kutsut; };
  }
  // Two sets of names for the same groups: group 5 is called N0_5 in the first set and N1_5 in the
  // second. Switching between the sets makes a message a real rename in later rounds too.
  std::vector<QByteArray> viestit;
  for (int kierros = 0; kierros < 2; ++kierros)
    for (size_t i = 0; i < 1000; ++i)
      viestit.push_back(UtbMuutos(ryhmat[i % ryhmat.size()], QStringLiteral("N%1_%2").arg(kierros).arg(i)));
  int kierros = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // When kierros is 3, the remainder is 1 and messages 1000 to 1999 are queued. This is
    // preparation and stays out of the measured time.
    for (size_t i = 0; i < 1000; ++i) talk.HandleMessage(nullptr, viestit[static_cast<size_t>(kierros % 2) * 1000 + i]);
    ++kierros;
    state.ResumeTiming();
    timer.Timer()->OnTimer(timer.Timer());
  }
  // A tick that did no work would look fast, so a queue with messages left or windows that were
  // not called turn the result into an error.
  if (talk.Mirror(0)->GetChangeMsgCount() != 0 || kutsut == 0) state.SkipWithError("the queue was not emptied");
  state.counters["changes"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  SetVakriTalk(vanha);
}
BENCHMARK(BM_UpdateTimerTick1000Changes)->Unit(benchmark::kMillisecond);

}  // namespace

// The timer lives in a message loop, as in the program.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
