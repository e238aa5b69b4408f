// The lesson list of the benchmark school's groups from Tulosta, with the
// print dialog answered by script, to the finished PDF, against an anchor
// measured in the same run: QPdfWriter drawing the same cells' texts and
// frames directly, page after page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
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

// Prints the lesson list of the first N groups to Nimi.
void Tulosta(int N, const QString& Nimi) {
  UnohdaTulosteValinnat();
  QFile::remove(Nimi);
  TVakriRyhmanTunnitTuloste* r = Luo(N);
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
    auto& v = static_cast<TTulostusValintaForm&>(f);
    script.ExpectSaveFile(QString(), Nimi);
    v.TulostusTapaTab->SetTabIndex(1);
    v.TulostusTapaTabChange(v.TulostusTapaTab);
    v.Tiedostomuoto->SetItemIndex(0);
    v.StretchFiles->SetChecked(false);
    v.KirjoittimelleClick(v.Kirjoittimelle);
    return v.ModalResult();
  });
  r->Tulosta();
}

// One cell as drawn, in hundredths of a millimetre from the body's top.
struct TSolu {
  QString Teksti;
  QRect Alue;
};

// The list's cells as the report lays them out, without printing.
std::vector<TSolu> Solut(int N) {
  std::vector<TSolu> s;
  TVakriRyhmanTunnitTuloste* r = Luo(N);
  r->LuoTulostusTaulu();
  r->LueOptiot(QByteArray());
  r->LuoOtsikkoGrid();
  r->TulostaSivunOtsikko();
  TTulostusGrid* g = r->LuoPaaGrid(TSpecialRules{LiftFooter});
  r->TulostaRunko();
  g->UpdateRowTop();
  std::vector<int> vasen;
  int x = 0;
  for (int c = 0; c < g->ColCount(); ++c) {
    vasen.push_back(x);
    x += g->Column(c)->Width() > 0 ? g->Column(c)->Width() : 1500;
  }
  for (int i = 0; i < g->Cells()->Count(); ++i) {
    TCustomTulostusCell* c = g->CellItem(i);
    if (!c->IsCell()) continue;
    auto* solu = static_cast<TTulostusCell*>(c);
    const int h = solu->Row()->Height() > 0 ? solu->Row()->Height() : 400;
    s.push_back({solu->Text(), QRect(700 + vasen[static_cast<size_t>(solu->ColNumber())], solu->Row()->Top(),
                                     solu->WidthColspanSolu() > 0 ? solu->WidthColspanSolu() : 1500, h)});
  }
  r->Close();
  return s;
}

void BM_RyhmienTunnitPdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString nimi = dir.filePath(QStringLiteral("tunnit.pdf"));
  for (auto _ : state) Tulosta(n, nimi);
  state.counters["groups"] = n;
  state.counters["bytes"] = static_cast<double>(QFile(nimi).size());
}
BENCHMARK(BM_RyhmienTunnitPdf)->Arg(625)->Arg(1250)->Arg(2500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The anchor: the same cells drawn straight with QPdfWriter on A4, a new
// page whenever the body of 250 mm is full.
void BM_QPdfWriterAnkkuri(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const std::vector<TSolu> solut = Solut(n);
  const QString nimi = dir.filePath(QStringLiteral("ankkuri.pdf"));
  QFont fontti(QStringLiteral("Arial"), 8);
  constexpr int runko = 25000, yla = 2500;
  int sivuja = 0;
  for (auto _ : state) {
    QPdfWriter w(nimi);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setResolution(600);
    QPainter p(&w);
    p.setFont(fontti);
    const double k = 600.0 / 2540.0;
    int sivu = 0;
    for (const TSolu& c : solut) {
      const int s = c.Alue.y() / runko;
      while (sivu < s) {
        w.newPage();
        ++sivu;
      }
      const QRect r(static_cast<int>(c.Alue.x() * k), static_cast<int>((yla + c.Alue.y() % runko) * k),
                    static_cast<int>(c.Alue.width() * k), static_cast<int>(c.Alue.height() * k));
      if (!c.Teksti.isEmpty()) p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, c.Teksti);
    }
    p.end();
    sivuja = sivu + 1;
  }
  state.counters["groups"] = n;
  state.counters["pages"] = sivuja;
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
