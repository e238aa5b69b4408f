// Combo field filtering: a value list of 10,000 choices refiltered for each
// key the user types (the key-up path: refill the row's list, complete,
// record). One keystroke should stay under 5 ms.
#include <benchmark/benchmark.h>

#include <QString>

#include "controls/enhctrls.h"
#include "controls/skctrlsCombo.h"
#include "platform/Forms.h"
#include "platform/Keys.h"

namespace {

constexpr int kChoices = 10000;

TPikaHakuOsumat ComboBenchChoices() {
  static const char* const alku[] = {"Aalto", "Berg", "Ek", "Hämä", "Koski", "Laine", "Mäki", "Niemi", "Salo", "Virta"};
  TPikaHakuOsumat r;
  r.reserve(kChoices);
  for (int i = 0; i < kChoices; ++i)
    r.push_back({i + 1, QStringLiteral("%1%2 %3").arg(QString::fromUtf8(alku[i % 10])).arg(i / 10).arg(i)});
  return r;
}

// Typing "Mäki12" key by key into an empty row, then emptying it again.
void BM_ComboTypeFilter(benchmark::State& state) {
  TForm form;
  auto* f = new TQuorComboBox(&form);
  f->SetParent(&form);
  f->SetBounds(0, 0, 250, f->Height());
  f->SetRolList(ComboBenchChoices());
  f->Warnings = false;
  TNumComboBox* c = f->Combo(0);
  const QString typed = QStringLiteral("Mäki12");
  int64_t keys = 0;
  for (auto _ : state) {
    c->SetItemIndex(-1);
    c->SetText(QString());
    for (int i = 1; i <= typed.size(); ++i) {
      c->SetText(typed.left(i));
      TVirtualKey k = 0x41;
      f->ControlKeyDown(c, k, {});
      f->HandleKeyUp(c, k, {});
      ++keys;
    }
  }
  state.counters["s_per_key"] = benchmark::Counter(
      static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComboTypeFilter)->Unit(benchmark::kMillisecond);

// The worst key: the opened list of all 10,000 narrowed by one letter
// (only the narrowing is timed).
void BM_ComboFirstKey(benchmark::State& state) {
  TForm form;
  auto* f = new TQuorComboBox(&form);
  f->SetParent(&form);
  f->SetRolList(ComboBenchChoices());
  TNumComboBox* c = f->Combo(0);
  for (auto _ : state) {
    state.PauseTiming();
    f->RolFilter(QString(), c, 0);
    state.ResumeTiming();
    f->RolFilter(QStringLiteral("k"), c, 0);
  }
}

// Opening the list: all 10,000 choices into the row.
void BM_ComboDropDownAll(benchmark::State& state) {
  TForm form;
  auto* f = new TQuorComboBox(&form);
  f->SetParent(&form);
  f->SetRolList(ComboBenchChoices());
  TNumComboBox* c = f->Combo(0);
  for (auto _ : state) {
    state.PauseTiming();
    c->Clear();
    state.ResumeTiming();
    f->RolFilter(QString(), c, 0);
  }
}
BENCHMARK(BM_ComboDropDownAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComboFirstKey)->Unit(benchmark::kMillisecond);

}  // namespace
