// The period calendar: a year of months (4 x 3) repainted after the pointer
// moved onto another day. Should stay under 5 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/Controls.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "vakri/periods/VakriArkipaivat.h"
#include "vakri/periods/VakriKalenteri.h"

namespace {

int32_t Pv(int y, int m, int d) { return static_cast<int32_t>(EncodeDate(y, m, d)); }

void BM_KalenteriHoverRepaint(benchmark::State& state) {
  TForm form;
  form.SetBounds(0, 0, 720, 480);
  auto* group = new TQuorCalendarGroup(&form);
  group->SetParent(&form);
  group->SetStartDay(1);
  group->SetStartDate(Pv(2025, 8, 1));
  group->SetEndDate(Pv(2026, 7, 31));
  group->AlustaKalenteri(AikavalinPaivat(Pv(2025, 8, 11), Pv(2026, 5, 29), false, false));
  form.Show();
  TBitmap picture;
  group->PaintTo(picture);
  TQuorCalendar* month = group->Calendar(5);
  const int y = 3 * month->CellHeight() + month->YOffset() + month->CellHeight() / 2;
  int step = 0;
  // A whole repaint of the group, for comparison.
  state.counters["full_ms"] = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    group->PaintTo(picture);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }();
  for (auto _ : state) {
    const int x = month->XOffset() + (step++ % 7) * month->CellWidth() + month->CellWidth() / 2;
    SendMouseMove(month, {}, x, y);
    // The invalidated cells are painted again.
    Application->ProcessMessages();
    benchmark::DoNotOptimize(month->HoverDate());
  }
}
BENCHMARK(BM_KalenteriHoverRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
