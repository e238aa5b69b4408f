// The study-record panel moving to the next student of the same
// 300-course curriculum, caches warm, against the fake registry server on
// loopback: binding the card (the study records read, the tree's courses
// outside the curriculum exchanged; with a filter on, the tree built anew)
// and painting the tree should take under 50 ms. The anchor is the three exchanges the binding makes (the
// curriculum's structure, the study-record card, the school's setting)
// made straight through the session, measured in the same run.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "Utils/utils.h"
#include "controls/QuorTree.h"
#include "platform/Forms.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/arvpohja.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoOpsi.h"
#include "support/RegistryBenchSession.h"

namespace {

constexpr int kAineet = 10;
constexpr int kKurssit = 29;
constexpr int32_t kOpsi = 7;
constexpr int32_t kEka = 301;

int32_t ApAine(int a) { return 2000 + a * 100; }
int32_t ApKurssi(int a, int k) { return ApAine(a) + 1 + k; }

QByteArray ApNode(int32_t K, int32_t E, int32_t V, int32_t L) {
  return fakeserver::Int16Le(K) + fakeserver::Int16Le(E) + fakeserver::Int16Le(V) + fakeserver::Int16Le(L);
}

struct TApPenkki : TRegistryBenchSession {
  std::unique_ptr<TForm> Form;
  THenkEdit* Edit = nullptr;
  TArvPohja* Pohja = nullptr;
  int32_t VanhaVuosi = KoulunLukuvuosi();

  TApPenkki() {
    InstallFakeDemoData(Server);
    TFakeCardStore& store = Server.State<TFakeCardStore>();
    // Root 1, ten subjects of 29 courses: 300 courses below the root.
    QByteArray rakenne = ApNode(1, 0, 0, ApAine(0));
    std::map<int32_t, QByteArray> a1, a2;
    for (int a = 0; a < kAineet; ++a) {
      rakenne += ApNode(ApAine(a), 1, a + 1 < kAineet ? ApAine(a + 1) : 0, ApKurssi(a, 0));
      store.Put(QStringLiteral("Kurssit"), ApAine(a),
                {{2, QByteArray("Oppiaine ") + QByteArray::number(a)}, {7, IntToVarRaw(1)}});
      for (int k = 0; k < kKurssit; ++k) {
        const int32_t nro = ApKurssi(a, k);
        rakenne += ApNode(nro, ApAine(a), k + 1 < kKurssit ? ApKurssi(a, k + 1) : 0, 0);
        store.Put(QStringLiteral("Kurssit"), nro,
                  {{2, QByteArray("Kurssi ") + QByteArray::number(nro)},
                   {3, QByteArray("K") + QByteArray::number(nro)},
                   {7, IntToVarRaw(1 + (a + k) % 10)}});
        // Two students with a third of the courses graded or chosen each.
        if (k % 3 == 0) a1[nro] = fakedemoopsi::Suoritus(2026, 1 + k % 7, 2026, 1 + k % 12, 1 + a, 2, 0);
        if (k % 3 == 1) a2[nro] = fakedemoopsi::Suoritus(2026 + k % 3, 0, 0, 0, 0, 0, 0);
      }
    }
    // Each has a few completions outside the curriculum.
    for (int32_t m = 0; m < 5; ++m) {
      a1[1000000 + m] = fakedemoopsi::Suoritus(0, 5, 2026, 2, 1 + m, 2, 0);
      a2[1000000 + m] = fakedemoopsi::Suoritus(0, 6, 2025, 9, 1 + m, 2, 0);
    }
    store.Put(QStringLiteral("Opsi"), kOpsi, {{2, "Penkki"}, {100, rakenne}, {101, fakeserver::Int32Le(1)}});
    for (int32_t o : {kEka, kEka + 1})
      store.Put(QStringLiteral("OppHenk"), o,
                {{2, QByteArray("Penkki")}, {3, QByteArray("Oppilas ") + QByteArray::number(o)},
                 {1000, fakeserver::Int32Le(kOpsi)}});
    store.Put(QStringLiteral("OppSuor"), kEka, a1);
    store.Put(QStringLiteral("OppSuor"), kEka + 1, a2);
    if (!Open()) return;
    OpenCaches();
    SetKoulunLukuvuosi(2025);
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 900, 700);
    Edit = new TRekisteriHenkEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(0, 0, 900, 300);
    Edit->SetKanta(Kannat.FindRekByName(QStringLiteral("OppHenk")));
    Edit->ShowFields();
    Pohja = new TArvPohja(Form.get());
    Pohja->SetBounds(0, 300, 900, 400);
    Pohja->Sethenkedit(Edit);
    Pohja->EnabloiOikeudet();
    Form->Show();
  }
  ~TApPenkki() {
    Form.reset();
    SetKoulunLukuvuosi(VanhaVuosi);
  }
  void Siirry(int32_t Kortti) {
    Pohja->SetIndex(Kortti);
    Pohja->Puu()->PaintNow();
  }
};

void BM_ArvPohjaSeuraavaOpiskelija(benchmark::State& state) {
  // Made and freed inside the run: the widgets must go before the
  // application does.
  TApPenkki p;
  if (!p.Pohja) {
    state.SkipWithError("no session");
    return;
  }
  // With a filter the tree is built anew from the curriculum at every card.
  if (state.range(0) == 1 && p.Pohja->NaytaValCheck()) p.Pohja->NaytaValCheck()->SetChecked(true);
  int32_t kortti = kEka;
  for (int i = 0; i < 4; ++i) {
    p.Edit->SetIndex(kortti);
    p.Siirry(kortti);
    kortti = kortti == kEka ? kEka + 1 : kEka;
  }
  if (p.Pohja->Puu()->Items()->NodeCount() < (state.range(0) == 1 ? 2 : kAineet * (kKurssit + 1))) {
    state.SkipWithError("the tree was not built");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    p.Edit->SetIndex(kortti);
    state.ResumeTiming();
    p.Siirry(kortti);
    kortti = kortti == kEka ? kEka + 1 : kEka;
  }
  state.counters["nodes"] = static_cast<double>(p.Pohja->Puu()->Items()->NodeCount());
}
BENCHMARK(BM_ArvPohjaSeuraavaOpiskelija)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The anchor: the binding's exchanges alone.
void BM_ArvPohjaAnkkuriVaihdot(benchmark::State& state) {
  TApPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  TKanta* suor = p.Kannat.FindRekByName(QStringLiteral("OppSuor"));
  int32_t kortti = kEka;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p.Talk->GetField(QStringLiteral("Opsi"), kOpsi, 100));
    auto k = suor->RekKorttiCreate();
    benchmark::DoNotOptimize(k->Read(kortti));
    benchmark::DoNotOptimize(p.Talk->GetField(QStringLiteral("kouluntiedot"), 1, 1107));
    kortti = kortti == kEka ? kEka + 1 : kEka;
  }
}
BENCHMARK(BM_ArvPohjaAnkkuriVaihdot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
