// Timetables of the large school's teachers, one per page, from Tulosta
// with the print dialog answered by script to the finished PDF, against an
// anchor measured in the same run: QPdfWriter drawing the same pages'
// texts and frames directly.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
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
#include "support/FakeVakriDemoKoulu.h"
#include "support/PdfTiedostoon.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintTyojarjestys.h"
#include "vakri/server/VakriCliKantaExport.h"

namespace {

// A printer with A4 paper (the bench machine may have none).
class TBenchA4 : public TRealPrinter {
 public:
  int GetPageWidth() override { return Convertmm2PrtPix(21000); }
  int GetPageHeight() override { return Convertmm2PrtPix(29700); }
};

// The large school has 400 teachers; more pages come from the same
// school grown to 1,000 teachers, each with as many groups and bars (groups
// go round the teachers, days and hours alike), built only when a run asks
// for it. Every group lies in the printed period at its teacher's hours of
// its own: every page is a full week.
TFakeVakriKoulunKoko TaysiKoko() {
  TFakeVakriKoulunKoko koko = FakeVakriIsoKoko();
  koko.TaysiViikko = true;
  return koko;
}

TCliKantaExport& Koulu(int Sivuja = 0) {
  static TCliKantaExport* iso = RakennaFakeVakriKoulu(TaysiKoko(), QStringLiteral("Iso")).release();
  if (Sivuja <= FakeVakriIsoKoko().Opettajia) return *iso;
  static TCliKantaExport* tuhat = [] {
    TFakeVakriKoulunKoko koko = TaysiKoko();
    koko.Opettajia = 1000;
    koko.Ryhmia = koko.Ryhmia * 1000 / 400;
    return RakennaFakeVakriKoulu(koko, QStringLiteral("Iso")).release();
  }();
  return *tuhat;
}

TJakso* Jakso(TVakriKoulu* k) {
  for (int i = 0; i < k->Jaksot()->Count(); ++i) {
    auto* j = static_cast<TJakso*>(k->Jaksot()->Items(i));
    if (!j->Paivat().empty()) return j;
  }
  return nullptr;
}

// The placed lessons of the first N teachers in the printed period.
int Oppitunteja(int N) {
  TVakriKoulu* k = Koulu(N).Koulu();
  TJakso* j = Jakso(k);
  int n = 0;
  for (int i = 0; i < N && i < k->Opettajat()->Count(); ++i) {
    TSafeTList tulos;
    k->GetSijoitukset(static_cast<TVakriBaseClass*>(k->Opettajat()->Items(i)), &tulos, j->Paivat(), 0, nullptr, false,
                      nullptr, false, 0, thVakriUser);
    n += tulos.Count();
  }
  return n;
}

// One page as drawn: its cells' texts and frames, page coordinates in
// hundredths of a millimetre.
struct TSivunSolu {
  QString Teksti;
  QRect Alue;
};
using TSivunSisalto = std::vector<TSivunSolu>;

TSivunSisalto Kirjaa(TTulostusGrid* G) {
  TSivunSisalto s;
  G->UpdateRowTop();
  std::vector<int> vasen;
  int x = 0;
  for (int c = 0; c < G->ColCount(); ++c) {
    vasen.push_back(x);
    x += G->Column(c)->Width();
  }
  for (int i = 0; i < G->Cells()->Count(); ++i) {
    TCustomTulostusCell* c = G->CellItem(i);
    if (!c->IsCell()) continue;
    auto* solu = static_cast<TTulostusCell*>(c);
    s.push_back({solu->Text(), QRect(G->Left() + vasen[static_cast<size_t>(solu->ColNumber())],
                                     G->Top() + solu->Row()->Top(), solu->WidthColspanSolu(), solu->Height())});
  }
  return s;
}

// Prints the timetables of the first N teachers to Nimi; the pages'
// contents go to Sivut when given.
int Tulosta(int N, const QString& Nimi, std::vector<TSivunSisalto>* Sivut) {
  TVakriKoulu* k = Koulu(N).Koulu();
  UnohdaTulosteValinnat();
  QFile::remove(Nimi);
  auto* r = new TVakriLukkariTuloste();
  r->SetKoulu(k);
  r->SetJakso(Jakso(k));
  r->SetPaivia(5);
  r->SetPaivaPositiot(QStringLiteral("11,12,13,14,15,16,17,"));
  r->SetPaivaMargin(0);
  r->SetBottomMarg(500);
  r->SetPaiviaVierekkain(5);
  r->SetPaiviaAlekkain(2);
  r->SetRastitettavat(static_cast<TVakriBaseClass*>(k->Opettajat()->Items(0)));
  int sivuja = 0;
  r->OnSivuValmis = [&](TVakriCustomLukkariTuloste* x) {
    ++sivuja;
    if (Sivut) Sivut->push_back(Kirjaa(x->MainGrid()));
  };
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
    auto& v = static_cast<TTulostusValintaForm&>(f);
    script.ExpectSaveFile(QString(), Nimi);
    for (int i = 0; i < v.Lista->Count(); ++i) v.Lista->SetChecked(i, i < N);
    return testsupport::PdfTiedostoonKokonaisinSivuin(v);
  });
  r->Tulosta();
  return sivuja;
}

void BM_TyojarjestysPdf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString nimi = dir.filePath(QStringLiteral("tj.pdf"));
  int sivuja = 0;
  // The school is built once, outside the timed printing.
  Koulu(n);
  // The anchor's recording printout runs untimed first: so does one of
  // the report, and both are timed with the process's fonts loaded.
  Tulosta(n, nimi, nullptr);
  for (auto _ : state) sivuja = Tulosta(n, nimi, nullptr);
  // For comparing the pages with those of another build.
  if (const QString kopio = qEnvironmentVariable("SELKAR_BENCH_PDF"); !kopio.isEmpty())
    QFile::copy(nimi, kopio + QStringLiteral("/tyojarjestys%1.pdf").arg(n));
  state.counters["pages"] = sivuja;
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(sivuja) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(QFile(nimi).size());
  // Lessons per page: every page a full week.
  state.counters["lessons/page"] = sivuja > 0 ? static_cast<double>(Oppitunteja(n)) / sivuja : 0;
}
BENCHMARK(BM_TyojarjestysPdf)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the same pages' texts and frames drawn straight with
// QPdfWriter on A4.
void BM_QPdfWriterAnkkuri(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  std::vector<TSivunSisalto> sivut;
  Tulosta(n, dir.filePath(QStringLiteral("malli.pdf")), &sivut);
  const QString nimi = dir.filePath(QStringLiteral("ankkuri.pdf"));
  QFont fontti(QStringLiteral("Arial"), 8);
  for (auto _ : state) {
    QPdfWriter w(nimi);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setResolution(600);
    QPainter p(&w);
    p.setFont(fontti);
    const double k = 600.0 / 2540.0;
    for (size_t i = 0; i < sivut.size(); ++i) {
      if (i > 0) w.newPage();
      for (const TSivunSolu& c : sivut[i]) {
        const QRect r(static_cast<int>(c.Alue.x() * k), static_cast<int>(c.Alue.y() * k),
                      static_cast<int>(c.Alue.width() * k), static_cast<int>(c.Alue.height() * k));
        p.drawRect(r);
        if (!c.Teksti.isEmpty()) p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, c.Teksti);
      }
    }
    p.end();
  }
  state.counters["pages"] = static_cast<double>(sivut.size());
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(sivut.size()) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QPdfWriterAnkkuri)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
