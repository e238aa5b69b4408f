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
#include "Utils/pvmutils.h"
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

// The windows of a whole working day besides those above: a placement
// window (placements of ten teachers and ten classes, a class's waiting
// bars, difficulty figures, the clashes of one lesson), grouping, the
// placement checks and one teacher's workload.
void HakijaBenchKaikkiHaut(TVakriHakija& Hakija, TVakriKoulu* K, TObject* Ikkuna) {
  HakijaBenchHaut(Hakija, K, Ikkuna);
  TJakso* jakso = K->DefaultJakso();
  const TPvmArray& paivat = jakso->Paivat();
  for (int i = 0; i < 10; ++i) {
    Hakija.AddSijoituksetHaku(Ikkuna, K, HakijaBenchBuf(VakriOlio(K->Opettajat()->Items(i * 37))), 1, paivat,
                              OlioIdx(jakso), false, true, true);
    Hakija.AddSijoituksetHaku(Ikkuna, K, HakijaBenchBuf(VakriOlio(K->Luokat()->Items(i * 19))), 1, paivat,
                              OlioIdx(jakso), true, true, true);
  }
  const uint32_t luokka = OlioIdx(VakriOlio(K->Luokat()->Items(0)));
  const uint32_t ope = OlioIdx(VakriOlio(K->Opettajat()->Items(5)));
  Hakija.AddSijoitettavatHaku(Ikkuna, K, luokka, OlioIdx(jakso), false);
  Hakija.AddSijVaikeusHaku(Ikkuna, K, luokka, OlioIdx(K->DefaultGrid()), OlioIdx(jakso), smSijoittamatta, true, false);
  Hakija.AddSijVaikeusHaku(Ikkuna, K, ope, OlioIdx(K->DefaultGrid()), OlioIdx(jakso), smSijoittamatta, false, false);
  TPalkki* sijoitettu = nullptr;
  for (int i = 0; i < K->Palkit()->Count() && !sijoitettu; ++i)
    if (VakriOlioAs<TPalkki>(K->Palkit(), i)->IsSijoitus()) sijoitettu = VakriOlioAs<TPalkki>(K->Palkit(), i);
  Hakija.AddPaallekkaisyydetHaku(Ikkuna, K, OlioIdx(sijoitettu), paivat, {}, 0);
  Hakija.AddRyhmiteltavatHaku(Ikkuna, K, {}, OlioIdx(K->DefaultJaksoJarj()), 0, true, false, false, false, false);
  Hakija.AddSijVirheetHaku(Ikkuna, K);
  Hakija.AddSijoitusIlmanResHaku(Ikkuna, K, 0, OlioIdx(jakso));
  Hakija.AddOpettajanTyomaaratHaku(Ikkuna, K, ope, PvmArrayToRaw(paivat), nullptr, 0);
}

void HakijaBenchSiirto(benchmark::State& state, void (*Haut)(TVakriHakija&, TVakriKoulu*, TObject*)) {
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
  Haut(hakija, k, &ikkuna);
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
  // Releases from the end: a sub-query goes with the last of its readers.
  while (hakija.HakuLista()->Count() > 0) {
    auto* h = static_cast<TVakriHaku*>(hakija.HakuLista()->Last());
    if (h->Users()->IndexOf(&ikkuna) < 0) break;
    hakija.FreeHaku(&ikkuna, h);
  }
}

// Selections, study weeks and the lesson scheme alone.
void BM_HakijaRefreshAfterOneMovedLesson(benchmark::State& state) { HakijaBenchSiirto(state, HakijaBenchHaut); }
BENCHMARK(BM_HakijaRefreshAfterOneMovedLesson)->Unit(benchmark::kMillisecond);

// Every kind of query a working day holds.
void BM_HakijaRefreshEveryQueryKind(benchmark::State& state) { HakijaBenchSiirto(state, HakijaBenchKaikkiHaut); }
BENCHMARK(BM_HakijaRefreshEveryQueryKind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
