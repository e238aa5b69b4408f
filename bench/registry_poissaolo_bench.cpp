// The lesson-mark list of a student with 2,000 marks against the fake
// registry server on loopback, the linked-card texts already cached: the
// list filled from the loaded marks, and sorted by each column (goal under
// 50 ms each). The anchor, measured in the same run: the multi-column list
// control alone filled with the same 2,000 rows of texts and sorted by the
// same columns (what the lesson-mark list cannot go below).
#include <benchmark/benchmark.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "controls/SiirtoListBox.h"
#include "platform/Forms.h"
#include "registry/gradescreens/PoissaoloEdit.h"
#include "registry/grades/Poissaolot.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryCommands.h"
#include "support/RegistryBenchSession.h"

namespace {

constexpr int kPoiMerkintoja = 2000;

struct TPoiPenkki : TRegistryBenchSession {
  std::unique_ptr<TForm> Lomake;
  TPoissaoloEdit* Lista = nullptr;

  TPoiPenkki() {
    const TFakeDemoInfo demo = InstallFakeDemoData(Server);
    InstallFakeDemoRunRights(Server, demo);
    TFakeCardStore& store = Server.State<TFakeCardStore>();
    {
      TFakeRegistryState& s = Server.State<TFakeRegistryState>();
      std::lock_guard<std::mutex> hold(s.Mutex);
      if (!s.FindRegister(QStringLiteral("OppHenk.poi")))
        s.Registers.push_back(FakeDemoPiilotettu(QStringLiteral("OppHenk.poi")));
    }
    QByteArray oikeudet;
    for (int o = 200; o <= 225; ++o) oikeudet += static_cast<char>(o);
    FakeDemoSetRights(store, 1, {{"opphenk", oikeudet}});
    for (int32_t k = 1; k <= 6; ++k) {
      store.Put(QStringLiteral("istuntosyyt"), k, {{2, QStringLiteral("Syy %1").arg(k).toLatin1()}});
      store.Put(QStringLiteral("polostatus"), k, {{2, QStringLiteral("Luokka %1").arg(k).toLatin1()}});
    }
    // 2,000 marks over 400 school days, five lessons a day, two in some
    // fields; the client's own piece makes the bytes the card holds.
    std::map<int32_t, QByteArray> kentat;
    for (int i = 0; i < kPoiMerkintoja; ++i) {
      const int32_t paiva = 45000 + i / 5;
      const int32_t minuutti = i % 5 == 4 ? 1 + i % 5 : 480 + 45 * (i % 5);
      TPoissaPala p;
      p.SetOpe(1 + i % 5);
      p.SetKurssi(1 + i % 10);
      p.SetKuriLuokitus(1 + i % 6);
      p.SetLuokitus(1 + (i * 7) % 6);
      p.SetTuntiPituus(45);
      p.SetHuomautus(QStringLiteral("Merkintä %1").arg(i));
      kentat[paiva * 2048 + minuutti] += p.PoissaPala();
    }
    store.Put(QStringLiteral("OppHenk.poi"), 1, kentat);
    if (!Open()) return;
    OpenCaches();
    Lomake = std::make_unique<TForm>(nullptr);
    Lomake->SetBounds(0, 0, 900, 500);
    Lista = new TPoissaoloEdit(Lomake.get());
    Lista->SetParent(Lomake.get());
    Lista->SetBounds(0, 0, 880, 480);
    Lista->Init();
    Lista->SetReadOnly(false);
    // The first load fetches and caches the linked cards' texts.
    Lista->SetIndex(1);
  }
  ~TPoiPenkki() {
    Lista = nullptr;
    Lomake.reset();
  }
};

void BM_PoissaoloTayta(benchmark::State& state) {
  TPoiPenkki p;
  if (!p.Lista) {
    state.SkipWithError("no server");
    return;
  }
  for (auto _ : state) {
    p.Lista->ListaToGrid({});
    benchmark::DoNotOptimize(p.Lista->LineCount());
  }
  state.counters["rows"] = p.Lista->LineCount();
}
BENCHMARK(BM_PoissaoloTayta)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void BM_PoissaoloLajittele(benchmark::State& state) {
  TPoiPenkki p;
  if (!p.Lista || state.range(0) >= p.Lista->ColCount()) {
    state.SkipWithError("no list");
    return;
  }
  TSiirtoColumn* c = p.Lista->Column(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) p.Lista->ColumnClick(c);
  state.SetLabel(c->Caption().toStdString());
}
BENCHMARK(BM_PoissaoloLajittele)->DenseRange(0, 12)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();

// The anchor: the list control alone with the same texts.
struct TPoiAnkkuri {
  std::unique_ptr<TForm> Lomake;
  TSiirtoListBox* Lista = nullptr;
  std::vector<QStringList> Rivit;

  TPoiAnkkuri() {
    TPoiPenkki p;
    if (!p.Lista) return;
    for (int32_t r = 0; r < p.Lista->LineCount(); ++r) {
      QStringList s;
      for (int32_t c = 0; c < p.Lista->ColCount(); ++c) s << p.Lista->Get(p.Lista->GetRiviIndex(r), c);
      Rivit.push_back(s);
    }
    Lomake = std::make_unique<TForm>(nullptr);
    Lomake->SetBounds(0, 0, 900, 500);
    Lista = new TSiirtoListBox(Lomake.get());
    Lista->SetParent(Lomake.get());
    Lista->SetBounds(0, 0, 880, 480);
    Lista->SetColCount(p.Lista->ColCount());
    for (int32_t c = 0; c < p.Lista->ColCount(); ++c) {
      Lista->Column(c)->SetCaption(p.Lista->Column(c)->Caption());
      Lista->Column(c)->SetDataType(p.Lista->Column(c)->DataType());
    }
  }
  void Tayta() {
    Lista->ClearLines();
    Lista->CountCaptionWidths(true);
    for (size_t r = 0; r < Rivit.size(); ++r)
      for (int32_t c = 0; c < Rivit[r].size(); ++c) Lista->Add(static_cast<int32_t>(r), c, Rivit[r][c], clBlack);
  }
};

void BM_PoissaoloAnkkuriTayta(benchmark::State& state) {
  TPoiAnkkuri a;
  if (!a.Lista) {
    state.SkipWithError("no list");
    return;
  }
  for (auto _ : state) {
    a.Tayta();
    benchmark::DoNotOptimize(a.Lista->LineCount());
  }
}
BENCHMARK(BM_PoissaoloAnkkuriTayta)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void BM_PoissaoloAnkkuriLajittele(benchmark::State& state) {
  TPoiAnkkuri a;
  if (!a.Lista || state.range(0) >= a.Lista->ColCount()) {
    state.SkipWithError("no list");
    return;
  }
  a.Tayta();
  TSiirtoColumn* c = a.Lista->Column(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) a.Lista->ColumnClick(c);
  state.SetLabel(c->Caption().toStdString());
}
BENCHMARK(BM_PoissaoloAnkkuriLajittele)->DenseRange(0, 12)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();

}  // namespace
