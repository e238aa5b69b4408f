// A week of 1,000 placed lessons of one teacher (five days, overlap groups of
// up to ten chains) laid out side by side and painted with text rows, icons
// and badges into a 1,280 x 800 off-screen bitmap, as the placement grid
// repaints it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <vector>

#include "print/CellPrint.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriSijOliot.h"
#include "vakri/views/VakriSijOrganizer.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr int Leveys = 1280, Korkeus = 800, Vasen = 40, Yla = 20;
constexpr int PaivaLeveys = (Leveys - Vasen) / 5;
constexpr int Alku = 480, Loppu = 1080;  // 8:00 .. 18:00

struct TSoViikko {
  std::unique_ptr<TVakriKoulu> K = std::make_unique<TVakriKoulu>();
  uint32_t Seuraava = 1;
  TResurssi* Ope = nullptr;
  std::vector<TPalkki*> Palkit;
  std::vector<std::unique_ptr<TBitmap>> Ikonit;

  TSoViikko() {
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    TVakriKoulu* k = K.get();
    Ope = k->CreateResurssi(vakrityyppi::Opettaja, 1, QStringLiteral("OPE"), QStringLiteral("Opettaja"),
                            QStringLiteral("Olli"), {}, {}, {}, {});
    TResurssi* huone = k->CreateResurssi(vakrityyppi::Huone, 2, QStringLiteral("A101"), QStringLiteral("A101"), {}, {},
                                         {}, {}, {});
    std::vector<TKurssi*> kurssit;
    for (int i = 0; i < 20; ++i)
      kurssit.push_back(k->CreateKurssi(i, QStringLiteral("MAA%1").arg(i), QStringLiteral("Matematiikka %1").arg(i), {}));
    // Per day 20 groups of ten overlapping chains in a staircase, 30 minutes
    // apart.
    for (int paiva = 1; paiva <= 5; ++paiva)
      for (int ryhma = 0; ryhma < 20; ++ryhma)
        for (int j = 0; j < 10; ++j) {
          const int n = static_cast<int>(Palkit.size());
          TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, kurssit[static_cast<size_t>(n % 20)],
                                     QStringLiteral("%1.%2").arg(n % 20).arg(n), {});
          TPalkki* p = k->CreatePalkki(g);
          p->AddResurssi(Ope);
          p->AddResurssi(huone);
          p->SetMinuutteja(20 + (j % 3) * 4);
          p->SetPaiva(static_cast<uint16_t>(paiva));
          p->SetAlkaa(static_cast<uint16_t>(Alku + ryhma * 30 + j));
          if (n % 7 == 0) p->SetLukittu(true);
          Palkit.push_back(p);
        }
    k->HandleChanges();
    for (const char* nimi : {"NASTA", "NUOLI_GREEN", "ARKKI", "HAHMO", "KYNA", "NUOLI_GRAY", "NUOLI_RED", "TOISTO",
                             "ARKKI_BLUE", "ARKKI_WHITEBLUE", "POINT_WHITE", "POINT_GRAY"}) {
      auto b = std::make_unique<TBitmap>();
      b->LoadFromResourceName(HInstance, QString::fromLatin1(nimi));
      Ikonit.push_back(std::move(b));
    }
  }

  std::vector<std::unique_ptr<TPalkkiKetju>> Ketjut() const {
    std::vector<std::unique_ptr<TPalkkiKetju>> l;
    for (TPalkki* p : Palkit) {
      auto k = std::make_unique<TPalkkiKetju>();
      k->AddPalkki(p);
      k->Jarjesta(Ope, thVakriUser);
      k->LaskeKetjunAjat();
      k->SetJarjestysNumero(QString::number(l.size() % 13));
      l.push_back(std::move(k));
    }
    return l;
  }

  // Lays the chains out day by day; with Oliot, one drawn placement a piece.
  void Ladonta(std::vector<std::unique_ptr<TPalkkiKetju>>& Ketjut,
               std::vector<std::unique_ptr<TSijoitusOlio>>* Oliot, TCanvas* Canvas) const {
    TSijOrganizer o;
    o.SetPaivaLeveys(PaivaLeveys);
    const double mittakaava = double(Korkeus - Yla) / (Loppu - Alku);
    std::vector<TBitmap*> ikonit;
    for (const auto& b : Ikonit) ikonit.push_back(b.get());
    size_t seuraava = 0;
    o.SetOnFlushPala([&](TObject*, TObject* Pala, int32_t X1, int32_t X2) {
      if (!Oliot) return;
      auto* pala = static_cast<TSijPala*>(Pala);
      std::unique_ptr<TPalkkiKetju> ketju;
      for (size_t i = seuraava; i < Ketjut.size() && !ketju; ++i)
        if (Ketjut[i].get() == pala->Ketju) ketju = std::move(Ketjut[i]);
      auto olio = std::make_unique<TSijoitusOlio>(std::move(ketju));
      olio->Naytettava = Ope;
      olio->SetCanvas(Canvas);
      olio->SetMoodi({rmOpt, rmJarjNro});
      olio->AddIkonit(ikonit);
      olio->SetLeft(Vasen + (pala->Paiva - 1) * PaivaLeveys + X1);
      olio->SetWidth(X2 - X1);
      const int yla = Yla + static_cast<int>((pala->Alkaa - Alku) * mittakaava);
      const int ala = Yla + static_cast<int>((pala->Loppuu - Alku) * mittakaava);
      olio->SetTop(yla);
      olio->SetOrigTop(yla);
      olio->SetHeight(ala - yla);
      olio->SetOrigBottom(ala);
      Oliot->push_back(std::move(olio));
    });
    o.Clear();
    int paiva = -1;
    for (auto& k : Ketjut) {
      if (k->KetjuPaiva() != paiva) o.Flush();
      paiva = k->KetjuPaiva();
      o.AddKetju(k.get(), paiva);
    }
    o.Flush();
    seuraava = Ketjut.size();
  }
};

TSoViikko& Viikko() {
  static TSoViikko v;
  return v;
}

// The layout alone: 1,000 chains side by side, day by day.
void BM_SijOrganizerViikko(benchmark::State& state) {
  auto ketjut = Viikko().Ketjut();
  for (auto _ : state) Viikko().Ladonta(ketjut, nullptr, nullptr);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ketjut.size()));
}
BENCHMARK(BM_SijOrganizerViikko)->Unit(benchmark::kMillisecond);

// One repaint of every object; apart so that a profiler can count one
// repaint's instructions (valgrind --toggle-collect='*UudelleenPiirra*').
[[gnu::noinline]] void UudelleenPiirra(TCanvas* c, std::vector<std::unique_ptr<TSijoitusOlio>>& oliot,
                                       TCellPrint* apu) {
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, Leveys, Korkeus));
  for (auto& o : oliot) o->Paint(nullptr, apu);
}

// A repaint of the laid-out week: the objects keep their text rows from
// the first paint, as the grid repaints on scrolling and selection.
void BM_SijoitusOliotRepaint(benchmark::State& state) {
  TBitmap kuva(Leveys, Korkeus);
  TCanvas* c = kuva.Canvas();
  c->Font()->SetName(QStringLiteral("DejaVu Sans"));
  auto ketjut = Viikko().Ketjut();
  std::vector<std::unique_ptr<TSijoitusOlio>> oliot;
  Viikko().Ladonta(ketjut, &oliot, c);
  TCellPrint apu;
  for (auto& o : oliot) o->Paint(nullptr, &apu);
  UudelleenPiirra(c, oliot, &apu);  // caches warm: every iteration costs the same
  for (auto _ : state) UudelleenPiirra(c, oliot, &apu);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(oliot.size()));
}
BENCHMARK(BM_SijoitusOliotRepaint)->Unit(benchmark::kMillisecond);

// Everything after a change: layout, new objects, text rows and paint.
void BM_SijoitusOliotRakennaJaPiirra(benchmark::State& state) {
  TBitmap kuva(Leveys, Korkeus);
  TCanvas* c = kuva.Canvas();
  c->Font()->SetName(QStringLiteral("DejaVu Sans"));
  for (auto _ : state) {
    state.PauseTiming();
    auto ketjut = Viikko().Ketjut();
    state.ResumeTiming();
    std::vector<std::unique_ptr<TSijoitusOlio>> oliot;
    Viikko().Ladonta(ketjut, &oliot, c);
    TCellPrint apu;
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, Leveys, Korkeus));
    for (auto& o : oliot) o->Paint(nullptr, &apu);
  }
}
BENCHMARK(BM_SijoitusOliotRakennaJaPiirra)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  LataaVarit(nullptr, true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
