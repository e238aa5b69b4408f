// Switching between the two group tabs of a lesson in the lesson-bar
// editor on the benchmark school (20,000 students, 400 teachers, 100
// rooms, every bar placed): the five resource lists are rebuilt and every
// student and resource is checked for being busy at the lesson's times.
// Goal: < 100 ms.
#include <benchmark/benchmark.h>

#include "VakriBenchKoulu.h"
#include "Utils/pvmutils.h"
#include "platform/Forms.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "controls/TabCtrls.h"
#include "platform/ComCtrls.h"

namespace {

struct TBenchData {
  TVakriBenchKoulu Koulu;
  TPalkki* Ketju = nullptr;
  TBenchData() {
    TVakriKoulu* k = Koulu.K.get();
    TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
    TJakso* j = k->CreateJakso(jj, QStringLiteral("1"), Koulu.Maanantai, Koulu.Maanantai + 41);
    TPalkki* edellinen = nullptr;
    Koulu.Rakenna([&](TRyhma* g, int Nro) {
      // Pairs of groups in chains, on the five weekdays at four times.
      TPalkki* p = g->CreatePalkki();
      p->AddResurssi(Koulu.Ope[static_cast<size_t>(Nro % 400)]);
      p->AddResurssi(Koulu.Huoneet[static_cast<size_t>(Nro % 100)]);
      p->SetJakso(j);
      p->SetPaiva(static_cast<uint16_t>(1 + (Nro / 2) % 5));
      p->SetAlkaa(static_cast<uint16_t>(480 + ((Nro / 10) % 4) * 90));
      p->SetMinuutteja(75);
      PvmArrayFilterWeekday(j->Paivat(), p->Paivat, p->Paiva());
      if (Nro % 2 == 1 && edellinen) {
        edellinen->KetjuNext = p;
        p->KetjuPrev = edellinen;
        if (!Ketju) Ketju = edellinen;
      }
      edellinen = p;
    });
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([](int32_t) { return true; });
    SetVakriUser(std::move(u));
  }
};

TBenchData& Data() {
  static TBenchData d;
  return d;
}

void BM_Editori_TabSwitch(benchmark::State& state) {
  TBenchData& d = Data();
  AvaaEditori(d.Koulu.K.get(), d.Ketju, nullptr, 0, nullptr, nullptr);
  TEditori* e = Editori();
  if (!e || e->Pohja->Tabs()->Count() != 2) {
    state.SkipWithError("the editor did not open two tabs");
    return;
  }
  int tabi = 0;
  for (auto _ : state) {
    tabi = 1 - tabi;
    bool sallittu = true;
    e->PohjaChanging(e->Pohja, sallittu);
    e->Pohja->SetTabIndex(tabi);
    e->PohjaChange(e->Pohja);
  }
  if (e->PaalTunnisteet()->Count() == 0) state.SkipWithError("nothing was found busy");
  state.counters["busy"] = static_cast<double>(e->PaalTunnisteet()->Count());
  state.counters["students"] = static_cast<double>(e->OppTiedot() ? d.Koulu.Opp.size() : 0);
  delete e;
}
BENCHMARK(BM_Editori_TabSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
