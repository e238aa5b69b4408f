// The course-tray surface with a tray of 300 bar chains of three groups of
// the benchmark school (two weekly-hour amounts, a third of the chains in
// the depot), 1,200 x 800 px. One drag step is what a mouse move over the
// surface costs during a drag: the hit tests of the drop rules at the new
// point and a repaint of the surface. Goal: < 16 ms a step. Also the
// layout of the whole tray, which every refresh runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "VakriBenchKoulu.h"
#include "support/WidgetBench.h"
#include "Utils/murto.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/views/VakriVarit.h"

namespace {

struct TTarjotinPenkki {
  TVakriBenchKoulu B;
  TTarjotin* T = nullptr;
  std::vector<std::unique_ptr<TPalkkiKetju>> Ketjut;
  std::unique_ptr<TTarjotinCtrl> Ctrl;

  TTarjotinPenkki() {
    LataaVarit(nullptr, true);
    TVakriKoulu* k = B.K.get();
    TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
    TJakso* j = k->CreateJakso(jj, QStringLiteral("1"), B.Maanantai, B.Maanantai + 41);
    T = k->CreateTarjotin(QStringLiteral("Tarjotin"));
    T->SetJakso(j);
    std::vector<TPalkki*> paat;
    TPalkki* ed = nullptr;
    B.Rakenna([&](TRyhma* g, int nro) {
      if (nro >= 900) return;
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(B.Ope[static_cast<size_t>(nro % 400)]);
      p->SetJakso(j);
      p->SetVvt(MakeMurto(nro / 3 % 2 ? 2 : 3, 1, true));
      if (nro % 3 == 0) {
        paat.push_back(p);
      } else {
        ed->KetjuNext = p;
        p->KetjuPrev = ed;
      }
      ed = p;
    });
    for (size_t i = 0; i < paat.size(); ++i) {
      TPalkki* head = paat[i];
      if (i % 3 != 2) {
        head->AddTarjotin(T, false);
        head->SetJohtoNumero(QString::number(i + 1));
        head->SetTarjotinNimi(QStringLiteral("Palkki %1").arg(i + 1));
      }
    }
    k->HandleChanges();
    // Chain order: by weekly hours, tray chains before depot chains.
    for (int vvt : {3, 2})
      for (bool tarjotin : {true, false})
        for (TPalkki* head : paat)
          if (MurtoEquals(head->Vvt(), MakeMurto(vvt, 1, true)) && (head->Tarjotin() != nullptr) == tarjotin) {
            auto ketju = std::make_unique<TPalkkiKetju>();
            ketju->AddPalkki(head);
            Ketjut.push_back(std::move(ketju));
          }
    Ctrl = std::make_unique<TTarjotinCtrl>();
    Ctrl->SetKoulu(k);
    Ctrl->SetBounds(0, 0, 1200, 800);
    Tayta();
  }
  void Tayta() {
    Ctrl->Clear();
    for (auto& ketju : Ketjut) {
      TPalkki* head = ketju->OrigPalkki();
      const bool tarjotin = head->Tarjotin() != nullptr;
      for (TPalkki* p = head; p; p = tarjotin ? p->KetjuNext : nullptr) {
        auto* i = new TTarjotinItem(Ctrl.get());
        i->SetPalkki(p);
        if (p == head && tarjotin) i->SetKetju(ketju.get());
        i->SetVvt(head->Vvt());
        i->Init();
        Ctrl->AddDragItem(i);
      }
    }
    Ctrl->RearrangeItems(false);
  }
};

TTarjotinPenkki& Penkki() { return WidgetBenchKept<TTarjotinPenkki>(); }

void BM_TarjotinDragStep(benchmark::State& state) {
  TTarjotinPenkki& p = Penkki();
  TTarjotinCtrl* c = p.Ctrl.get();
  c->PaintBitmap();
  int askel = 0;
  int osumat = 0;
  for (auto _ : state) {
    // A path across the tray part and the depot, scrolled half way down.
    const int x = 10 + (askel * 37) % 1160;
    const int y = 5 + (askel * 23) % 790;
    ++askel;
    if (c->ItemAt(x, y)) ++osumat;
    if (c->KetjuBoxAt(x, y)) ++osumat;
    if (c->AlueBoxAt(x, y) && c->TarjotinAlueAt(x, y)) ++osumat;
    c->PaintBitmap();
    benchmark::DoNotOptimize(osumat);
  }
  state.counters["items"] = c->DragItemCount();
  state.counters["content_px"] = c->TarjHeight;
}
BENCHMARK(BM_TarjotinDragStep)->Unit(benchmark::kMillisecond);

void BM_TarjotinLayout(benchmark::State& state) {
  TTarjotinPenkki& p = Penkki();
  for (auto _ : state) p.Ctrl->RearrangeItems(false);
}
BENCHMARK(BM_TarjotinLayout)->Unit(benchmark::kMillisecond);

void BM_TarjotinFill(benchmark::State& state) {
  TTarjotinPenkki& p = Penkki();
  for (auto _ : state) p.Tayta();
}
BENCHMARK(BM_TarjotinFill)->Unit(benchmark::kMillisecond);

}  // namespace
