// The lesson list of the benchmark school's groups from Tulosta, with the
// print dialog answered by script, to the finished PDF, against an anchor
// measured in the same run: QPdfWriter drawing the same pages' texts and
// lines directly, page after page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QLine>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/listreports/VakriPrintTunnit.h"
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
    TFakeVakriKoulunKoko koko = FakeVakriIsoKoko();
    koko.Ryhmia = 2500;
    return RakennaFakeVakriKoulu(koko, QStringLiteral("Iso")).release();
  }();
  return *k;
}

// The first N teaching groups of the school.
std::vector<TRyhma*> Ryhmat(int N) {
  std::vector<TRyhma*> v;
  TSafeTList* r = Koulu().Koulu()->Ryhmat();
  for (int i = 0; i < r->Count() && static_cast<int>(v.size()) < N; ++i) {
    auto* g = static_cast<TRyhma*>(r->Items(i));
    if (g->Tyyppi() == vakrityyppi::Ryhma) v.push_back(g);
  }
  return v;
}

TVakriRyhmanTunnitTuloste* Luo(int N) {
  auto* r = new TVakriRyhmanTunnitTuloste();
  r->SetKoulu(Koulu().Koulu());
  r->SetJaksoJarj(Koulu().Koulu()->DefaultJaksoJarjLaskennassa(false));
  for (TRyhma* g : Ryhmat(N)) r->ValitutOliot()->Add(g);
  return r;
}

// What the report drew on its pages: the texts with their font and place
// and the lines, in device pixels. Recorded by the report's own PDF device
// while it prints, so that the anchor draws exactly those pages.
struct TPiirretty {
  struct TTeksti {
    QPoint Paikka;
    QString Teksti;
    int Koko;
    bool Lihava;
  };
  struct TSivu {
    std::vector<TTeksti> Tekstit;
    std::vector<QLine> Viivat;
  };
  std::vector<TSivu> Sivut;
};

class TKirjaavaPdf : public TVirtualSynPdfPrinter {
 public:
  explicit TKirjaavaPdf(TPiirretty& Kirja) : FKirja(Kirja) { Clear(); }
  void BeginDoc() override {
    if (FKirja.Sivut.empty()) FKirja.Sivut.emplace_back();
    TVirtualSynPdfPrinter::BeginDoc();
  }
  void NewPage() override {
    FKirja.Sivut.emplace_back();
    TVirtualSynPdfPrinter::NewPage();
  }
  void MoveTo(int x, int y) override {
    FKyna = QPoint(x, y);
    TVirtualSynPdfPrinter::MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    Sivu().Viivat.emplace_back(FKyna, QPoint(x, y));
    FKyna = QPoint(x, y);
    TVirtualSynPdfPrinter::LineTo(x, y);
  }
  void UseFont(const TVirtualFont* f, int koko) override {
    if (f) {
      FKoko = koko;
      FLihava = f->Style().Contains(vfsBold);
    }
    TVirtualSynPdfPrinter::UseFont(f, koko);
  }
  void TextRect(const TRect& r, int x, int y, const QString& t, bool pysty) override {
    Sivu().Tekstit.push_back({QPoint(x, y), t, FKoko, FLihava});
    TVirtualSynPdfPrinter::TextRect(r, x, y, t, pysty);
  }

 private:
  TPiirretty::TSivu& Sivu() {
    if (FKirja.Sivut.empty()) FKirja.Sivut.emplace_back();
    return FKirja.Sivut.back();
  }
  TPiirretty& FKirja;
  QPoint FKyna;
  int FKoko = 8;
  bool FLihava = false;
};

// Prints the lesson list of the first N groups to Nimi; with Kirja, the
// report prints on a device that records what it draws.
void Tulosta(int N, const QString& Nimi, TPiirretty* Kirja = nullptr) {
  UnohdaTulosteValinnat();
  QFile::remove(Nimi);
  TVakriRyhmanTunnitTuloste* r = Luo(N);
  std::unique_ptr<TKirjaavaPdf> kirjaaja;
  if (Kirja) kirjaaja = std::make_unique<TKirjaavaPdf>(*Kirja);
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
    auto& v = static_cast<TTulostusValintaForm&>(f);
    script.ExpectSaveFile(QString(), Nimi);
    v.TulostusTapaTab->SetTabIndex(1);
    v.TulostusTapaTabChange(v.TulostusTapaTab);
    v.Tiedostomuoto->SetItemIndex(0);
    v.StretchFiles->SetChecked(false);
    v.KirjoittimelleClick(v.Kirjoittimelle);
    if (kirjaaja) {
      // The printout's own PDF driver, drawing through the recorder.
      auto* t = new TSynPdfTulostaja();
      t->SetVPrinter(kirjaaja.get());
      r->Taulu()->SetTulostaja(t);
      r->Taulu()->SetVPrinter(kirjaaja.get());
    }
    return v.ModalResult();
  });
  r->Tulosta();
}

void BM_RyhmienTunnitPdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString nimi = dir.filePath(QStringLiteral("tunnit.pdf"));
  // The anchor's recording printout runs untimed first: so does one of
  // the report, and both are timed with the process's fonts loaded.
  Tulosta(n, nimi);
  for (auto _ : state) Tulosta(n, nimi);
  // For comparing the pages with those of another build.
  if (const QString kopio = qEnvironmentVariable("SELKAR_BENCH_PDF"); !kopio.isEmpty())
    QFile::copy(nimi, kopio + QStringLiteral("/tunnit%1.pdf").arg(n));
  state.counters["groups"] = n;
  state.counters["bytes"] = static_cast<double>(QFile(nimi).size());
}
BENCHMARK(BM_RyhmienTunnitPdf)->Arg(625)->Arg(1250)->Arg(2500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The anchor: the same pages' texts and lines, as the report drew them,
// drawn straight with QPdfWriter on A4.
void BM_QPdfWriterAnkkuri(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  TPiirretty kirja;
  Tulosta(n, dir.filePath(QStringLiteral("malli.pdf")), &kirja);
  const QString nimi = dir.filePath(QStringLiteral("ankkuri.pdf"));
  for (auto _ : state) {
    QPdfWriter w(nimi);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setResolution(600);
    QPainter p(&w);
    // Device pixels of the report's PDF device to the writer's.
    const double k = 600.0 / TVirtualSynPdfPrinter::PdfResolution;
    int koko = -1;
    bool lihava = false;
    double nousu = 0;
    for (size_t i = 0; i < kirja.Sivut.size(); ++i) {
      if (i > 0) w.newPage();
      const TPiirretty::TSivu& s = kirja.Sivut[i];
      for (const QLine& l : s.Viivat) p.drawLine(QLineF(l.x1() * k, l.y1() * k, l.x2() * k, l.y2() * k));
      for (const TPiirretty::TTeksti& t : s.Tekstit) {
        if (t.Koko != koko || t.Lihava != lihava) {
          koko = t.Koko;
          lihava = t.Lihava;
          QFont f(QStringLiteral("Arial"), std::max(1, koko));
          f.setBold(lihava);
          p.setFont(f);
          nousu = QFontMetricsF(f, &w).ascent();
        }
        p.drawText(QPointF(t.Paikka.x() * k, t.Paikka.y() * k + nousu), t.Teksti);
      }
    }
    p.end();
  }
  size_t tekstit = 0, viivat = 0;
  for (const TPiirretty::TSivu& s : kirja.Sivut) {
    tekstit += s.Tekstit.size();
    viivat += s.Viivat.size();
  }
  state.counters["groups"] = n;
  state.counters["pages"] = static_cast<double>(kirja.Sivut.size());
  state.counters["texts"] = static_cast<double>(tekstit);
  state.counters["lines"] = static_cast<double>(viivat);
}
BENCHMARK(BM_QPdfWriterAnkkuri)->Arg(625)->Arg(1250)->Arg(2500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
