// A student's client curriculum of 600 courses (20 subjects of 29 courses
// under one root) with a study-record card holding a record for every
// course, against the fake registry server on loopback, the course list
// cached: the chosen and completed scopes should take under 2 ms, filling
// the tree control under 20 ms. The anchor is the base curriculum's counting
// walk over the same tree, set beside them in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/session/SaveTestSupport.h"
#include "controls/QuorTree.h"
#include "record/kanta.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/SkCliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryOpinnot.h"
#include "support/FakeRegistryServer.h"

namespace {

constexpr int kAineet = 20;
constexpr int kKurssit = 29;
constexpr int32_t kOpiskelija = 55;

// Subjects are 100, 200 and so on to 2000, and the courses of the first one 101 to 129. With fewer
// than 100 courses a subject the numbers can't collide, and the largest, 2029, fits the 16 bits
// that Node writes.
int32_t Aine(int a) { return 100 + a * 100; }
int32_t Kurssi(int a, int k) { return Aine(a) + 1 + k; }

// One node of the curriculum's structure: its own number, its parent, its next sibling and its
// first child, where 0 stands for none.
QByteArray Node(int32_t K, int32_t E, int32_t V, int32_t L) {
  return fakeserver::Int16Le(K) + fakeserver::Int16Le(E) + fakeserver::Int16Le(V) + fakeserver::Int16Le(L);
}

// Opsi is set last in the constructor and stays null if the connection fails; the benchmarks test
// it to see whether there is a session. Server and Kannat are declared first, so they outlive
// everything built on them.
struct TPenkki {
  TFakeRegistryServer Server;
  TClientKannat Kannat;
  std::unique_ptr<TVuDerovuTalk> Talk;
  std::unique_ptr<TOhjelmanCachet> Cachet;
  std::unique_ptr<TOhjelmanCachetScope> CachetScope;
  std::unique_ptr<TArvosanaCacheScope> ArvosanaScope;
  std::unique_ptr<TOpsi> Opsi;

  TPenkki() {
    const int port = Server.StartTcp();
    TFakeCardStore& store = TFakeCardStore::Install(Server);
    Server.SetReply("EVNT", "ok");
    InstallFakeRegistryOpinnot(Server);
    // Grade cards 1 to 7 hold the grades 4 to 10.
    for (int32_t a = 1; a <= 7; ++a)
      store.Put(QStringLiteral("Arvosana"), a, {{2, QByteArray::number(a + 3)}, {3, QByteArray::number(a + 3)}, {4, "1"}});
    // The root, then each subject followed by its own courses: 1 + 20 * 30 = 601 nodes, of which
    // the 600 below the root are the subjects and courses together.
    QByteArray rakenne = Node(1, 0, 0, Aine(0));
    std::map<int32_t, QByteArray> suoritukset;
    for (int a = 0; a < kAineet; ++a) {
      // The last subject has no next sibling and gets 0, as does the last course of each subject
      // below.
      rakenne += Node(Aine(a), 1, a + 1 < kAineet ? Aine(a + 1) : 0, Kurssi(a, 0));
      store.Put(QStringLiteral("Kurssit"), Aine(a), {{2, QByteArray("Aine ") + QByteArray::number(a)}});
      for (int k = 0; k < kKurssit; ++k) {
        const int32_t nro = Kurssi(a, k);
        rakenne += Node(nro, Aine(a), k + 1 < kKurssit ? Kurssi(a, k + 1) : 0, 0);
        store.Put(QStringLiteral("Kurssit"), nro,
                  {{2, QByteArray("Kurssi ") + QByteArray::number(nro)},
                   {7, fakeserver::Int32Le(1 + k % 3)},
                   {21, fakeserver::Int32Le(2 | (1 << 16))}});
        // Keyed by the course's own node number. Subjects get no record.
        suoritukset[nro] = fakedemoopsi::Suoritus(2026, 1 + (a + k) % 7, 2026, 1 + k % 12, 1 + a, 2, 0);
      }
    }
    store.Put(QStringLiteral("Opsi"), 1, {{100, rakenne}, {101, fakeserver::Int32Le(1)}});
    store.Put(QStringLiteral("OppHenk"), kOpiskelija, {{2, "Penkki"}, {1000, fakeserver::Int32Le(1)}});
    store.Put(QStringLiteral("OppSuor"), kOpiskelija, suoritukset);
    savetest::UseRegisters(Kannat, {"OppHenk", "OppSuor", "Opsi", "Kurssit", "KurType", "Arvosana", "OptHenk"});
    Talk = std::make_unique<TVuDerovuTalk>(&Kannat, false, ctOther);
    if (Talk->Connect(QStringLiteral("127.0.0.1"), port, pTCP) != csOk) return;
    Cachet = std::make_unique<TOhjelmanCachet>(Talk.get(), &Kannat);
    Cachet->Luo();
    // Both scopes are made from the filled-in cache object and before Opsi, whose tree building
    // below runs while they are in force.
    CachetScope = std::make_unique<TOhjelmanCachetScope>(*Cachet);
    ArvosanaScope = std::make_unique<TArvosanaCacheScope>(*Cachet);
    Opsi = std::make_unique<TOpsi>(Kannat.Known(TKnownKanta::OppSuor)->RekKorttiCreate());
    Opsi->SetKorttiNum(kOpiskelija);
    // The course list and the course cards cached once.
    TQuorTree puu;
    // This tree is thrown away at the end of the constructor; what is wanted from it is the
    // loading, which would otherwise fall on the first timed round.
    Opsi->BuildTree(&puu);
    Opsi->InitCache();
  }
  ~TPenkki() {
    // Taken down in the reverse order of building: Opsi before the scopes, the scopes before the
    // caches they refer to, and the connection last.
    Opsi.reset();
    ArvosanaScope.reset();
    CachetScope.reset();
    Cachet.reset();
    Talk.reset();
  }
};

TPenkki& Penkki() {
  // Built on the first call and shared by the three benchmarks. Each calls it before its loop, so
  // the set-up is not timed.
  static TPenkki p;
  return p;
}

void BM_AnchorCountingWalk(benchmark::State& state) {
  TPenkki& p = Penkki();
  if (!p.Opsi) return state.SkipWithError("no session");
  for (auto _ : state) benchmark::DoNotOptimize(p.Opsi->GetArvosteltuLkm(1));
}
BENCHMARK(BM_AnchorCountingWalk)->Unit(benchmark::kMillisecond);

void BM_ChosenAndCompletedScopes(benchmark::State& state) {
  TPenkki& p = Penkki();
  if (!p.Opsi) return state.SkipWithError("no session");
  for (auto _ : state) {
    // A new counter each round, so no totals carry over from the round before. The type of scope
    // to count has to be set before Laske.
    TOpsiLaskija l;
    l.LaskettavaLaajuusTyyppi = ltOv;
    l.Laske(p.Opsi.get());
    benchmark::DoNotOptimize(l.ArvYht);
    benchmark::DoNotOptimize(l.ValYht);
    // Set inside the loop because l ends with the round; each round overwrites the figure with the
    // same assignment.
    state.counters["completed"] = MurtoToFloat(l.ArvYht);
  }
}
BENCHMARK(BM_ChosenAndCompletedScopes)->Unit(benchmark::kMillisecond);

void BM_FillTree(benchmark::State& state) {
  TPenkki& p = Penkki();
  if (!p.Opsi) return state.SkipWithError("no session");
  // One tree serves all the rounds, so from the second round on BuildTree is handed a tree that is
  // already filled. The node count reported is the one after the last round.
  TQuorTree puu;
  for (auto _ : state) {
    p.Opsi->BuildTree(&puu);
    benchmark::DoNotOptimize(puu.Items()->NodeCount());
  }
  state.counters["nodes"] = puu.Items()->NodeCount();
}
BENCHMARK(BM_FillTree)->Unit(benchmark::kMillisecond);

}  // namespace
