// The period table editor opened on a 40-week period system: 40 days frames
// built, laid out and painted. Should stay under 300 ms.
#include <benchmark/benchmark.h>

#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriJaksojarjForm.h"

namespace {

// Times the editor's whole life on one prepared school: each round constructs, shows, paints,
// hides and destroys a new form. The school is built before the loop and deleted after it, when no
// form refers to it any longer.
void BM_JaksojarjAvaus40Viikkoa(benchmark::State& state) {
  auto* koulu = new TVakriKoulu();
  uint32_t seuraava = 100;
  koulu->SetIdx(1);
  // Set before the first Create call so that new objects can get running numbers from 100. The
  // counter is captured by reference and must outlive the school.
  koulu->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
  koulu->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  const auto ma = static_cast<int32_t>(EncodeDate(2025, 8, 11));
  TJaksoJarj* viikot = koulu->CreateJaksoJarj(QStringLiteral("Viikot"));
  // Each period runs from Monday to Friday: the first covers ma to ma + 4, the last ma + 273 to ma
  // + 277.
  for (int i = 0; i < 40; ++i)
    koulu->CreateJakso(viikot, QStringLiteral("Viikko %1").arg(i + 1), ma + 7 * i, ma + 7 * i + 4)
        ->SetLaskennallinenPituus(MurtoOne());
  viikot->ClearTempTiedot();
  koulu->HandleChanges();
  TBitmap kuva;
  for (auto _ : state) {
    TVakriJaksojarj f;
    f.SetKoulu(koulu);
    f.SetJaksoJarj(viikot);
    f.Show();
    f.PaintTo(kuva);
    benchmark::DoNotOptimize(f.CalFrame().size());
    f.Hide();
  }
  delete koulu;
}
BENCHMARK(BM_JaksojarjAvaus40Viikkoa)->Unit(benchmark::kMillisecond);

}  // namespace
