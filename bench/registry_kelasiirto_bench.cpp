// A Kela student-aid run (the vocational study-status file) over 5,000
// students of the fake registry server on loopback: the search, one row per
// card, the file written and the check list printed to PDF. Goal: under
// 5 s. The anchor reads the same 5,000 cards and nothing else, in the same
// run: the job's own share is the difference.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "platform/Interaction.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTauluSelkar.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "registry/national/KelaSiirto.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoKansalliset.h"
#include "support/FakeRegistryServer.h"
#include "support/RegistryBenchSession.h"

namespace {

constexpr int32_t kOpiskelijoita = 5000;
constexpr int32_t kEnsimmainen = 1001;

// The check list goes to a PDF file.
class TPdfKohde : public TTulostusPalvelut {
 public:
  bool VastaaTulostusValintaan(TTulostusTauluSelkar& t) override {
    t.SetTulostusKohde(qEnvironmentVariableIsSet("KELA_BENCH_HTML") ? HtmlTiedosto : PdfTiedosto);
    t.SetTiedosto(Tiedosto);
    return true;
  }
  QString Tiedosto;
};

// Only the bench's students are not archived.
void KelaOpiskelijat(TFakeRegistryServer& Server) {
  InstallFakeDemoData(Server);
  InstallFakeDemoKansalliset(Server);
  TFakeCardStore& store = Server.State<TFakeCardStore>();
  for (const auto& [n, kentat] : store.Cards(QStringLiteral("OppHenk")))
    if (n > 0) store.PutField(QStringLiteral("OppHenk"), n, 1, "1");
  for (int32_t n = kEnsimmainen; n < kEnsimmainen + kOpiskelijoita; ++n)
    store.Put(QStringLiteral("OppHenk"), n, fakekansalliset::KelaOpiskelija(n));
}

void BM_KelaAmm5000(benchmark::State& state) {
  TRegistryBenchSession p;
  KelaOpiskelijat(p.Server);
  if (!p.Open()) {
    state.SkipWithError("no session");
    return;
  }
  if (!GlobalPrinter) CreateGlobalPrinter();
  QTemporaryDir kansio;
  TPdfKohde kohde;
  TTulostusPalvelutScope palvelut(kohde);
  const QString tiedosto = kansio.filePath(QStringLiteral("kela.dat"));
  kohde.Tiedosto = kansio.filePath(QStringLiteral("tarkistus.pdf"));
  int32_t rivit = 0;
  double ajo = 0, tallennus = 0, tulostus = 0;
  for (auto _ : state) {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Tiedonsiirron tulos"), mrOk)
        .ExpectSaveFile(QString(), tiedosto)
        .ExpectMessage(QStringLiteral("Tallennus tehty"), IDOK);
    TKelaAmm s;
    QElapsedTimer t;
    t.start();
    s.SiirraClick(nullptr);
    ajo += static_cast<double>(t.restart());
    s.TallennaClick(nullptr);
    tallennus += static_cast<double>(t.restart());
    s.TulostaClick(nullptr);
    tulostus += static_cast<double>(t.restart());
    rivit = s.GetSiirtoLkm();
    if (!script.Done()) state.SkipWithError(script.Report().toStdString().c_str());
  }
  state.counters["rows"] = rivit;
  // Milliseconds of each step, per run.
  const double n = static_cast<double>(state.iterations());
  state.counters["run_ms"] = ajo / n;
  state.counters["save_ms"] = tallennus / n;
  state.counters["print_ms"] = tulostus / n;
  state.counters["file_bytes"] = static_cast<double>(QFileInfo(tiedosto).size());
}
BENCHMARK(BM_KelaAmm5000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KelaAnchorKortit5000(benchmark::State& state) {
  TRegistryBenchSession p;
  KelaOpiskelijat(p.Server);
  if (!p.Open()) {
    state.SkipWithError("no session");
    return;
  }
  TKanta* kanta = p.Kannat.Known(TKnownKanta::OppHenk);
  for (auto _ : state) {
    std::unique_ptr<TRekKortti> k = kanta->RekKorttiCreate();
    for (int32_t n = kEnsimmainen; n < kEnsimmainen + kOpiskelijoita; ++n) k->Read(n);
    benchmark::DoNotOptimize(k->Data());
  }
}
BENCHMARK(BM_KelaAnchorKortit5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
