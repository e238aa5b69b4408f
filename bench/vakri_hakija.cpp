// The query cache after a change batch: the large school (20,000 students,
// 2,000 groups, 10,000 placed bars) with the queries its windows hold live,
// one lesson moved, and every query of the changed school re-run. Goal:
// under 50 ms for the whole refresh.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaTuntikaavio.h"
#include "vakri/engines/VakriHakijaValinnat.h"
#include "vakri/engines/VakriHakijaVvt.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"

namespace {

QByteArray HakijaBenchBuf(const TVakriBaseClass* Olio) { return OlioIdxBuf(Olio); }

// The live queries of a working session on the current period: the
// course-selection window of one class, the placement grid's lesson scheme
// and the base-data window's study weeks.
void HakijaBenchHaut(TVakriHakija& Hakija, TVakriKoulu* K, TObject* Ikkuna) {
  const QByteArray luokka = HakijaBenchBuf(VakriOlio(K->Luokat()->Items(0)));
  const uint32_t jakso = OlioIdx(K->DefaultJakso());
  Hakija.AddTuntikaavioHaku(Ikkuna, K, jakso, 0);
  Hakija.AddValinnatHaku(Ikkuna, K, QByteArray("*"), jakso, false, false);
  Hakija.AddValinnatHaku(Ikkuna, K, luokka, jakso, false, true);
  Hakija.AddValinnatHaku(Ikkuna, K, luokka, jakso, true, false);
  Hakija.AddOppilasValinnatHaku(Ikkuna, K, luokka, jakso, false);
  Hakija.AddOppilaanVvtHaku(Ikkuna, K);
}

void BM_HakijaRefreshAfterOneMovedLesson(benchmark::State& state) {
  const std::unique_ptr<TCliKantaExport> vienti = RakennaFakeVakriKoulu(FakeVakriIsoKoko(), QStringLiteral("Iso koulu"));
  TVakriKoulu* k = vienti->Koulu();
  // The generated bars carry no weekly hours nor the periods a length: give
  // them, so that the study weeks and the selectable bars add up something.
  for (int i = 0; i < k->Palkit()->Count(); ++i) VakriOlioAs<TPalkki>(k->Palkit(), i)->SetVvt(MakeMurto(1, 1, true));
  for (int i = 0; i < k->Jaksot()->Count(); ++i)
    VakriOlioAs<TJakso>(k->Jaksot(), i)->SetLaskennallinenPituus(MakeMurto(6, 1, true));
  k->HandleChanges();
  TVakriHakija hakija;
  hakija.SetKoulu(k);
  TObject ikkuna;
  HakijaBenchHaut(hakija, k, &ikkuna);
  TPalkki* siirrettava = nullptr;
  for (int i = 0; i < k->Palkit()->Count() && !siirrettava; ++i) {
    auto* p = VakriOlioAs<TPalkki>(k->Palkit(), i);
    if (!p->KetjuPrev && p->IsSijoitus()) siirrettava = p;
  }
  if (!siirrettava) {
    state.SkipWithError("no placed bar");
    return;
  }
  const uint16_t alku = siirrettava->Alkaa();
  int kierros = 0;
  for (auto _ : state) {
    state.PauseTiming();
    siirrettava->SetAlkaa(static_cast<uint16_t>(alku + (++kierros % 2) * 15));
    siirrettava->AnnounceChange();
    k->HandleChanges();
    k->SetUpdate(true);
    state.ResumeTiming();
    hakija.HandleAfterChange(nullptr);
    state.PauseTiming();
    k->SetUpdate(false);
    state.ResumeTiming();
  }
  state.counters["queries"] = hakija.HakuLista()->Count();
  int tuloksia = 0;
  for (int i = 0; i < hakija.HakuLista()->Count(); ++i)
    tuloksia += static_cast<TVakriHaku*>(hakija.HakuLista()->Items(i))->Tulokset()->Count();
  state.counters["results"] = tuloksia;
  state.counters["study_weeks"] = VakriOlioAs<TOppilas>(k->Oppilaat(), 0)->VvtYhteensa();
  while (hakija.HakuLista()->Count() > 0)
    hakija.FreeHaku(&ikkuna, static_cast<TVakriHaku*>(hakija.HakuLista()->Items(hakija.HakuLista()->Count() - 1)));
}
BENCHMARK(BM_HakijaRefreshAfterOneMovedLesson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
