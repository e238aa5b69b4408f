// The accounting-tag summary of the large school's teachers and the room
// hour counts, from Tulosta with the print dialog answered by script to the
// finished PDF; a half and a quarter of the objects show whether the time
// grows linearly with them, and every room of a school of half the size
// whether it grows linearly with the school. The room hour counts have an
// anchor beside them: the rooms' bars drawn straight with QPdfWriter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <unordered_map>
#include <vector>

#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "controls/enhctrls.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/PdfTiedostoon.h"
#include "vakri/listreports/VakriPrintLaskutunnisteet.h"
#include "vakri/listreports/VakriPrintTuntimaaraRaportit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"

namespace {

// A printer with A4 paper (the bench machine may have none).
class TBenchA4 : public TRealPrinter {
 public:
  int GetPageWidth() override { return Convertmm2PrtPix(21000); }
  int GetPageHeight() override { return Convertmm2PrtPix(29700); }
};

// The large school, or with Jakaja 2 one of half of everything (the same
// bars for each room).
TCliKantaExport* RakennaKoulu(int Jakaja) {
  {
    TFakeVakriKoulunKoko koko = FakeVakriIsoKoko();
    for (int* n : {&koko.Luokkia, &koko.Oppilaita, &koko.Opettajia, &koko.Huoneita, &koko.Kursseja, &koko.Ryhmia})
      *n /= Jakaja;
    TCliKantaExport* v = RakennaFakeVakriKoulu(koko, QStringLiteral("Iso")).release();
    // Periods without a computed length count no workload: six weeks each.
    TSafeTList* jjt = v->Koulu()->JaksoJarjestelmat();
    for (int i = 0; i < jjt->Count(); ++i) {
      auto* jj = static_cast<TJaksoJarj*>(jjt->Items(i));
      for (int j = 0; j < jj->Jaksot()->Count(); ++j) {
        auto* p = static_cast<TJakso*>(jj->Jaksot()->Items(j));
        if (MurtoIsZero(p->LaskennallinenPituus())) p->SetLaskennallinenPituus(MakeMurto(6, 1, false));
      }
    }
    return v;
  }
}

TCliKantaExport& Koulu(int Jakaja = 1) {
  static TCliKantaExport* koko = RakennaKoulu(1);
  static TCliKantaExport* puoli = nullptr;
  if (Jakaja == 1) return *koko;
  if (!puoli) puoli = RakennaKoulu(2);
  return *puoli;
}

// Prints the report for the first N objects of its list to Nimi.
template <class R>
void Tulosta(int N, const QString& Nimi, TVakriBaseClass* Eka, int Jakaja = 1) {
  TVakriKoulu* k = Koulu(Jakaja).Koulu();
  UnohdaTulosteValinnat();
  QFile::remove(Nimi);
  auto* r = new R();
  r->SetKoulu(k);
  r->SetRastitettavat(Eka);
  r->SetJaksoJarj(k->DefaultJaksoJarjLaskennassa(false));
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
    auto& v = static_cast<TTulostusValintaForm&>(f);
    script.ExpectSaveFile(QString(), Nimi);
    for (int i = 0; i < v.Lista->Count(); ++i) v.Lista->SetChecked(i, i < N);
    TTulostusVakriSivu* s = VakriTulostusSivu(&v);
    for (int i = 0; i < s->VakriTulJakso->Count(); ++i) s->VakriTulJakso->SetSelected(i, true);
    r->LueJaksovalinta(nullptr);
    return testsupport::PdfTiedostoonKokonaisinSivuin(v);
  });
  r->Tulosta();
}

void BM_TunnisteKoostePdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString nimi = dir.filePath(QStringLiteral("kooste.pdf"));
  auto* eka = static_cast<TVakriBaseClass*>(Koulu().Koulu()->Opettajat()->Items(0));
  for (auto _ : state) Tulosta<TVakriLaskutunnisteKoosteTuloste>(n, nimi, eka);
  state.counters["teachers/s"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(QFile(nimi).size());
}
BENCHMARK(BM_TunnisteKoostePdf)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HuoneTuntimaaratPdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString nimi = dir.filePath(QStringLiteral("huoneet.pdf"));
  auto* eka = static_cast<TVakriBaseClass*>(Koulu().Koulu()->Huoneet()->Items(0));
  for (auto _ : state) Tulosta<TVakriHneTuntimaaratTuloste>(n, nimi, eka);
  state.counters["rooms/s"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rooms"] = static_cast<double>(Koulu().Koulu()->Huoneet()->Count());
}
BENCHMARK(BM_HuoneTuntimaaratPdf)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every room of the half school (2) and of the whole one (1).
void BM_HuoneTuntimaaratKoulu(benchmark::State& state) {
  const int jakaja = static_cast<int>(state.range(0));
  TVakriKoulu* k = Koulu(jakaja).Koulu();
  const int n = k->Huoneet()->Count();
  QTemporaryDir dir;
  const QString nimi = dir.filePath(QStringLiteral("huoneet.pdf"));
  auto* eka = static_cast<TVakriBaseClass*>(k->Huoneet()->Items(0));
  for (auto _ : state) Tulosta<TVakriHneTuntimaaratTuloste>(n, nimi, eka, jakaja);
  state.counters["rooms"] = n;
  state.counters["bars"] = k->Palkit()->Count();
  state.counters["bytes"] = static_cast<double>(QFile(nimi).size());
}
BENCHMARK(BM_HuoneTuntimaaratKoulu)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor of the room hour counts, run beside them: each of the first N
// rooms' bars found in one pass over the school and drawn straight with
// QPdfWriter, a line each (caption and weekly hours), a page per room.
void BM_HuoneTuntimaaratAnkkuri(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TVakriKoulu* k = Koulu().Koulu();
  qint64 tavut = 0;
  for (auto _ : state) {
    std::unordered_map<const void*, std::vector<TPalkki*>> huoneenPalkit;
    for (int i = 0; i < n && i < k->Huoneet()->Count(); ++i) huoneenPalkit[VakriOlio(k->Huoneet()->Items(i))];
    for (int i = 0; i < k->Palkit()->Count(); ++i) {
      auto* p = static_cast<TPalkki*>(k->Palkit()->Items(i));
      for (int r = 0; r < p->MuutResurssit()->Count(); ++r)
        if (auto h = huoneenPalkit.find(VakriOlio(p->MuutResurssit()->Items(r))); h != huoneenPalkit.end())
          h->second.push_back(p);
    }
    QByteArray pdf;
    {
      QBuffer buf(&pdf);
      buf.open(QIODevice::WriteOnly);
      QPdfWriter w(&buf);
      w.setResolution(75);
      w.setPageSize(QPageSize(QPageSize::A4));
      QPainter pa(&w);
      QFont font(QStringLiteral("Arial"));
      font.setPointSize(9);
      pa.setFont(font);
      for (int i = 0; i < n && i < k->Huoneet()->Count(); ++i) {
        if (i > 0) w.newPage();
        auto* h = static_cast<TVakriBaseClass*>(VakriOlio(k->Huoneet()->Items(i)));
        pa.drawText(QPointF(40, 40), h->LongCaption());
        double y = 60;
        for (TPalkki* p : huoneenPalkit[h]) {
          pa.drawText(QPointF(40, y), p->SingleCaption());
          pa.drawText(QPointF(400, y), QString::number(MurtoToFloat(p->Vvt()), 'f', 2));
          y += 12;
          if (y > 800) {
            w.newPage();
            y = 40;
          }
        }
      }
    }
    tavut = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["bytes"] = static_cast<double>(tavut);
}
BENCHMARK(BM_HuoneTuntimaaratAnkkuri)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  GlobalPrinter = new TBenchA4();
  GlobalPrinter->SetScreenResolution(96);
  GlobalPrinter->Clear();
  // The schools are built before timing starts.
  (void)Koulu(1);
  (void)Koulu(2);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeGlobalPrinter();
  return 0;
}
