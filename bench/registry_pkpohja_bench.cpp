// The grade-book page against the fake registry server on loopback: a book
// of 30 students with 10 assessment columns, from setting the page's Index
// to the grid painted (goal under 200 ms), and one typed grade with its
// store, statistics and chart (goal under 5 ms). The anchors, measured in
// the same run: the book's card read and the students' sorted fetch made
// straight through the session (what opening cannot do without), and the
// grade set into the performance and its bytes compared, as the store
// does without the page around it.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <memory>

#include "Utils/utils.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Grids.h"
#include "record/ArvCacheBase.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/register/PkRekRuutu.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeDemoPkKirjat.h"
#include "support/FakeRegistryPkPohja.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryServer.h"
#include "support/RegistryBenchSession.h"

namespace {

constexpr int32_t kKirja = 3;

struct TPenkki : TRegistryBenchSession {
  TPkRekRuutu* Ohjain = nullptr;

  TPenkki() {
    const TFakeDemoInfo demo = InstallFakeDemoData(Server);
    InstallFakeDemoRunRights(Server, demo);
    InstallFakeDemoOpiskelijat(Server);
    InstallFakeDemoPkKirjat(Server);
    InstallFakeRegistryPkPohja(Server);
    TFakeSaveStore::Install(Server);
    TFakeCardStore& store = Server.State<TFakeCardStore>();
    // Book 3 of course 3, students 5-34; the course's three other grades.
    store.Put(QStringLiteral("PkHenk"), kKirja, {{2, "Matematiikka 8B"}, {1000, IntToVarRaw(3)}});
    std::map<int32_t, QByteArray> oppilaat;
    for (int32_t n = 5; n <= 34; ++n) oppilaat[n] = fakedemoopsi::Suoritus(1901, 1 + n % 7, 0, 0, 0, 0, 0);
    store.Put(QStringLiteral("PkSuor"), kKirja, oppilaat);
    const QByteArray muut = fakeserver::Int16Le(3) + fakeserver::Len16("Suullinen") +
                            fakeserver::Len16("Kirjallinen") + fakeserver::Len16("Projekti");
    store.PutField(QStringLiteral("Kurssit"), 3, 79, muut);
    store.PutField(QStringLiteral("Kurssit"), 3, 76, fakeserver::Int32Le(1));
    for (int32_t a = 1; a <= 7; ++a) store.PutField(QStringLiteral("Arvosana"), a, 8, QByteArray::number((a + 3) % 10));
    // Ten columns: grade, behaviour, absences, three other grades, type,
    // study weeks, hours and date.
    const QByteArray oikeudet("\x01\x02\x03\x0f\x30\x32\x31\x4e\x33\x34\x35\x3b", 12);
    store.PutField(QStringLiteral("groups"), 1, 1000, FakeDemoRights({{"pkhenk", oikeudet}}));
    if (!Open()) return;
    OpenCaches();
    Ohjain = TRekRuutu::Avaa<TPkRekRuutu>(QStringLiteral("PkHenk"), QStringLiteral("Arviointikirjat"), {}, 1);
    TCustomRekRuutu* w = Ohjain->Form();
    w->SetBounds(0, 0, 1024, 768);
    w->Show();
    w->HaeRivi(QString(), 0);
    TNumListBox* l = w->NimiListaBox;
    l->SetItemIndex(l->FindIndex(kKirja));
    l->SetSelected(l->ItemIndex(), true);
    w->NimiListaClick(l);
    Application->ProcessMessages();
  }
  ~TPenkki() {
    if (Ohjain) {
      Ohjain->Form()->SetForceClose(true);
      delete Ohjain->Form();
      Application->ProcessMessages();
    }
  }
  TPkPohja* Pohja() const { return Ohjain ? Ohjain->PkPohja() : nullptr; }
};

void BM_PkPohjaAvaa(benchmark::State& state) {
  TPenkki p;
  TPkPohja* sivu = p.Pohja();
  if (!sivu || sivu->OppLkm() != 30) {
    state.SkipWithError("no book");
    return;
  }
  for (auto _ : state) {
    sivu->SetIndex(kKirja);
    sivu->FGrid->Widget()->repaint();
  }
  state.counters["students"] = sivu->OppLkm();
  state.counters["columns"] = static_cast<double>(sivu->Sarakkeet().size());
}
BENCHMARK(BM_PkPohjaAvaa)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The anchor: the card read and the sorted fetch alone.
void BM_PkPohjaAnkkuriLuku(benchmark::State& state) {
  TPenkki p;
  TPkPohja* sivu = p.Pohja();
  if (!sivu) {
    state.SkipWithError("no book");
    return;
  }
  TKanta* pkSuor = p.Kannat.FindRekByName(QStringLiteral("PkSuor"));
  const QString lauseke = sivu->OppAakkostus(true, true);
  for (auto _ : state) {
    std::unique_ptr<TRekKortti> k = pkSuor->RekKorttiCreate();
    k->Read(kKirja);
    TRekKorttiBase kysely;
    int32_t i = 0;
    for (int32_t opp : k->Kurssit()) kysely.Add(++i, IntToRaw(opp));
    benchmark::DoNotOptimize(p.Talk->GetSortedFields(QStringLiteral("OppHenk"), lauseke, kysely.Data()));
  }
}
BENCHMARK(BM_PkPohjaAnkkuriLuku)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_PkPohjaArvosana(benchmark::State& state) {
  TPenkki p;
  TPkPohja* sivu = p.Pohja();
  if (!sivu || sivu->OppLkm() != 30) {
    state.SkipWithError("no book");
    return;
  }
  const int arv = static_cast<int>(sivu->FixedSarakkeet().size());
  int rivi = 1;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sivu->ValitseSolu(arv, rivi);
    QChar merkki = QChar('4' + n++ % 6);
    state.ResumeTiming();
    sivu->GridKeyPress(sivu->FGrid, merkki);
    sivu->FPaintBox->Repaint();
    rivi = rivi % 30 + 1;
  }
}
BENCHMARK(BM_PkPohjaArvosana)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

// The anchor: the grade set and the bytes compared with the kept ones.
void BM_PkPohjaAnkkuriArvosana(benchmark::State& state) {
  TSuoritus s(TSuoritusLahteet{});
  s.SetArvPala(fakedemoopsi::Suoritus(1901, 3, 0, 0, 0, 0, 0));
  const QByteArray kortilla = s.ArvPala();
  int n = 0;
  for (auto _ : state) {
    s.SetArvosana(1 + n++ % 6);
    s.SetArvLaskettu(false);
    benchmark::DoNotOptimize(s.ArvPala() == kortilla);
  }
}
BENCHMARK(BM_PkPohjaAnkkuriArvosana)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

}  // namespace
