// The placement grid with a teacher's week of 1,000 placed lessons (five
// days of 200, in overlap groups of ten) in a 1,280 x 800 grid: a full
// repaint of everything prepared (goal < 8 ms: texts are laid out once per
// change, not per paint) and the week's layout from the query cache,
// PaivitaRuutu of the one timetable with its queries already computed
// (goal < 5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/views/VakriSijOliot.h"
#include "vakri/views/VakriVarit.h"

namespace {

struct TSijViikko {
  std::unique_ptr<TVakriKoulu> K = std::make_unique<TVakriKoulu>();
  uint32_t Seuraava = 1;
  TResurssi* Ope = nullptr;
  TJakso* Jakso = nullptr;
  TSijGrid* Grid = nullptr;
  std::unique_ptr<TVakriHakija> Hakija;
  std::unique_ptr<TForm> Form;
  TSijCtrl* Ctrl = nullptr;
  int Lukkareita = 0;

  TSijViikko() {
    LataaVarit(nullptr, true);
    SetKouluWeekStartDay(1);
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    TVakriKoulu* k = K.get();
    const int32_t maanantai = static_cast<int32_t>(EncodeDate(2026, 9, 7));
    TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
    Jakso = k->CreateJakso(jj, QStringLiteral("Viikko"), maanantai, maanantai + 6);
    Grid = k->CreateSijGrid(QStringLiteral("Päivä"));
    for (int p = 0; p < 5; ++p) {
      TSijGridPaiva* d = k->CreateSijGridPaiva(QString());
      for (int t = 0; t < 10; ++t) {
        TSijGridTunti* gt = k->CreateSijGridTunti(QStringLiteral("%1.").arg(t + 1));
        gt->SetAlkaa(480 + t * 60);
        gt->SetKesto(60);
        d->Tunnit()->SortAdd(VakriItem(gt));
      }
      Grid->Paivat()->Add(VakriItem(d));
    }
    Ope = k->CreateResurssi(vakrityyppi::Opettaja, 1, QStringLiteral("OPE"), QStringLiteral("Opettaja"),
                            QStringLiteral("Olli"), {}, {}, {}, {});
    TResurssi* huone = k->CreateResurssi(vakrityyppi::Huone, 2, QStringLiteral("A101"), QStringLiteral("A101"), {}, {},
                                         {}, {}, {});
    std::vector<TKurssi*> kurssit;
    for (int i = 0; i < 20; ++i)
      kurssit.push_back(k->CreateKurssi(i, QStringLiteral("MAA%1").arg(i), QStringLiteral("Matematiikka %1").arg(i), {}));
    int n = 0;
    for (int paiva = 1; paiva <= 5; ++paiva)
      for (int ryhma = 0; ryhma < 20; ++ryhma)
        for (int j = 0; j < 10; ++j, ++n) {
          TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, kurssit[static_cast<size_t>(n % 20)],
                                     QStringLiteral("%1.%2").arg(n % 20).arg(n), {});
          TPalkki* p = k->CreatePalkki(g);
          p->AddResurssi(Ope);
          p->AddResurssi(huone);
          p->SetVvt(MurtoOne());
          p->SetJakso(Jakso);
          p->SetMinuutteja(20 + (j % 3) * 4);
          p->SetPaiva(static_cast<uint16_t>(paiva));
          p->SetAlkaa(static_cast<uint16_t>(480 + ryhma * 30 + j));
          p->Paivat = {maanantai + paiva - 1};
          if (n % 7 == 0) p->SetLukittu(true);
        }
    k->SetDefaultGrid(Grid);
    k->HandleChanges();
    Hakija = std::make_unique<TVakriHakija>();
    Hakija->SetKoulu(k);
    SetVakriHakija(Hakija.get());
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([](int32_t) { return true; });
    SetVakriUser(std::move(u));
    Form = std::make_unique<TForm>();
    Form->SetBounds(0, 0, 1300, 820);
    Ctrl = new TSijCtrl(Form.get());
    Ctrl->SetParent(Form.get());
    Ctrl->SetBounds(0, 0, 1280, 800);
    Ctrl->SetKoulu(k);
    Ctrl->SetGrid(Grid);
    Ctrl->SetJakso(Jakso);
    Ctrl->SetNaytettava(Ope);
    Hakija->HandleAfterChange(nullptr);
    Ctrl->PaivitaRuutu(true);
    Lukkareita = static_cast<int>(Ctrl->NykyinenLukkari()->Sijoitukset.size());
  }
  ~TSijViikko() {
    Form.reset();
    SetVakriUser(nullptr);
    SetVakriHakija(nullptr);
    Hakija.reset();
  }
};

// One iteration each, apart so that a profiler can count its instructions
// (valgrind --toggle-collect='*KokoPiirto*' or '*AsetteleViikko*').
[[gnu::noinline]] void KokoPiirto(TSijCtrl* Ctrl, TBitmap& Kuva) {
  Ctrl->PaintPaivat()->PiirraKaikki();
  Ctrl->PaintTo(Kuva);
}
[[gnu::noinline]] void AsetteleViikko(TSijCtrl* Ctrl) {
  Ctrl->PaivitaRuutu(true);
  benchmark::DoNotOptimize(Ctrl->NykyinenLukkari()->Sijoitukset.size());
}

void BM_KokoUudelleenpiirto(benchmark::State& State) {
  TSijViikko v;
  TBitmap kuva;
  v.Ctrl->PaintTo(kuva);  // the first paint lays the texts out
  KokoPiirto(v.Ctrl, kuva);
  for (auto _ : State) {
    KokoPiirto(v.Ctrl, kuva);
    benchmark::DoNotOptimize(kuva.Width());
  }
  State.counters["placements"] = v.Lukkareita;
}
BENCHMARK(BM_KokoUudelleenpiirto)->Unit(benchmark::kMillisecond);

// The anchor beside it: the same repaint with no placements, the grid's
// own layers (cells, overlays, headers) and the copy to the screen.
void BM_PelkkaRuudukko(benchmark::State& State) {
  TSijViikko v;
  TBitmap kuva;
  v.Ctrl->NykyinenLukkari()->ClearSijoitukset();
  v.Ctrl->PaintTo(kuva);
  for (auto _ : State) {
    v.Ctrl->PaintPaivat()->PiirraKaikki();
    v.Ctrl->PaintTo(kuva);
    benchmark::DoNotOptimize(kuva.Width());
  }
}
BENCHMARK(BM_PelkkaRuudukko)->Unit(benchmark::kMillisecond);

void BM_ViikonAsettelu(benchmark::State& State) {
  TSijViikko v;
  for (auto _ : State) AsetteleViikko(v.Ctrl);
  State.counters["placements"] = v.Lukkareita;
}
BENCHMARK(BM_ViikonAsettelu)->Unit(benchmark::kMillisecond);

}  // namespace
