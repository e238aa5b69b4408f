// Work plans of the large school's teachers, one per page, from Tulosta with
// the print dialog answered by script to the finished PDF; 100, 200 and 400
// teachers show whether the time grows linearly with them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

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
#include "vakri/listreports/VakriPrintTyosuunnitelma.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"

namespace {

// A printer with A4 paper (the bench machine may have none).
class TBenchA4 : public TRealPrinter {
 public:
  int GetPageWidth() override { return Convertmm2PrtPix(21000); }
  int GetPageHeight() override { return Convertmm2PrtPix(29700); }
};

TCliKantaExport& Koulu() {
  static TCliKantaExport* k = [] {
    TCliKantaExport* v = RakennaFakeVakriKoulu(FakeVakriIsoKoko(), QStringLiteral("Iso")).release();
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
  }();
  return *k;
}

// Prints the work plans of the first N teachers to Nimi; the pages printed.
int Tulosta(int N, const QString& Nimi) {
  TVakriKoulu* k = Koulu().Koulu();
  UnohdaTulosteValinnat();
  QFile::remove(Nimi);
  auto* r = new TVakriTyosuunnitelmaTuloste();
  r->SetKoulu(k);
  r->SetRastitettavat(static_cast<TVakriBaseClass*>(k->Opettajat()->Items(0)));
  r->SetJaksoJarj(k->DefaultJaksoJarjLaskennassa(false));
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
    auto& v = static_cast<TTulostusValintaForm&>(f);
    script.ExpectSaveFile(QString(), Nimi);
    for (int i = 0; i < v.Lista->Count(); ++i) v.Lista->SetChecked(i, i < N);
    TTulostusVakriSivu* s = VakriTulostusSivu(&v);
    for (int i = 0; i < s->VakriTulJakso->Count(); ++i) s->VakriTulJakso->SetSelected(i, true);
    r->LueJaksovalinta(nullptr);
    s->Chk(QStringLiteral("VakriTuntimaarat_Allekirjoitus"))->SetChecked(true);
    return testsupport::PdfTiedostoonKokonaisinSivuin(v);
  });
  r->Tulosta();
  return N;
}

void BM_TyosuunnitelmaPdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString nimi = dir.filePath(QStringLiteral("ts.pdf"));
  for (auto _ : state) Tulosta(n, nimi);
  state.counters["teachers/s"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(QFile(nimi).size());
}
BENCHMARK(BM_TyosuunnitelmaPdf)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  GlobalPrinter = new TBenchA4();
  GlobalPrinter->SetScreenResolution(96);
  GlobalPrinter->Clear();
  // The school is built before timing starts.
  (void)Koulu();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeGlobalPrinter();
  return 0;
}
