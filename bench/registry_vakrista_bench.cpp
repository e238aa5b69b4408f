// The transfer from the timetabling module over 1,000 students and 100
// teachers of the fake registry server on loopback: every person of the
// file identified with a card, then one book saved. Goal: under 5 s. The
// anchor fetches the same hit lists (students in both sort orders, the
// teachers) in the same run: the window's own share is the difference.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusPalvelut.h"
#include "record/kentat.h"
#include "registry/national/vakrista.h"
#include "session/CliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistrySave.h"
#include "support/RegistryBenchSession.h"
#include "support/TestSupport.h"

namespace {

constexpr int32_t kOpiskelijoita = 1000, kOpettajia = 100;
constexpr int32_t kEkaOpp = 20001, kEkaOpe = 30001;

QByteArray VsbTiedosto() {
  QByteArray t;
  for (int32_t i = 0; i < kOpettajia; ++i)
    t += "OPT-NIMI 5\r\n\r\n\r\n\r\nB" + QByteArray::number(i) + "\r\n" + QByteArray::number(i + 1) + "\r\n";
  QByteArray ryhma;
  for (int32_t i = 0; i < kOpiskelijoita; ++i) {
    // Half are named by their card number, half only by name.
    const QByteArray nro = QByteArray::number(i % 2 ? kEkaOpp + i : i + 1);
    t += "OPP-NIMI 5\r\nPenkki" + QByteArray::number(i) + "\r\nPekka\r\n\r\n\r\n" + nro + "\r\n";
    if (i < 25) ryhma += nro + ' ';
  }
  return t + "OPETUSRYHM\xc3\x84 7\r\nMAA1\r\n\r\n7A\r\n\r\n1\r\n\r\n" + ryhma + "\r\n";
}

// The list of books made is taken, not shown.
class TVsbListat : public TTulostusPalvelut {
 public:
  bool EsikatseleViestiLista(TTulostusTaulu&) override { return true; }
};

void BM_VakristaTunnistus(benchmark::State& state) {
  TRegistryBenchSession p;
  TVsbListat listat;
  TTulostusPalvelutScope scope(listat);
  InstallFakeDemoData(p.Server);
  TFakeSaveStore::Install(p.Server);
  TFakeCardStore& store = p.Server.State<TFakeCardStore>();
  for (int32_t i = 0; i < kOpiskelijoita; ++i)
    store.Put(QStringLiteral("OppHenk"), kEkaOpp + i, {{2, "Penkki" + QByteArray::number(i)}, {3, "Pekka"}});
  for (int32_t i = 0; i < kOpettajia; ++i)
    store.Put(QStringLiteral("OptHenk"), kEkaOpe + i, {{7, "B" + QByteArray::number(i)}});
  if (!p.Open()) {
    state.SkipWithError("no session");
    return;
  }
  QTemporaryDir kansio;
  const QString tiedosto = kansio.filePath(QStringLiteral("bench.kh"));
  testsupport::WriteFile(tiedosto, VsbTiedosto());
  double ajo = 0;
  size_t tunnistettu = 0;
  for (auto _ : state) {
    TInteractionScript script;
    // The window is shown without waiting; it closes itself after the run.
    bool suljettu = false;
    TVakristaForm* v = AvaaVakristaForm(nullptr, false, [&](int32_t) { suljettu = true; });
    v->VakriTiedosto->SetText(tiedosto);
    v->SiirrettavatCbo->SetItemIndex(1);
    v->EnableOptions(nullptr);
    QElapsedTimer t;
    t.start();
    v->Lue->Click();
    ajo = static_cast<double>(t.nsecsElapsed()) / 1e6;
    tunnistettu = v->Oppilaat()->Items().size() + v->Opettajat()->Items().size();
    if (!suljettu) v->Paluu->Click();
    Application->ProcessMessages();
  }
  if (tunnistettu != static_cast<size_t>(kOpiskelijoita + kOpettajia)) state.SkipWithError("not everyone identified");
  QElapsedTimer t;
  t.start();
  TPikaHakuOsumat a, b, c;
  p.Talk->HaeHaku(QStringLiteral("OppHenk"), QStringLiteral("K1=%B0%"), QStringLiteral("K2&K3"), a);
  p.Talk->HaeHaku(QStringLiteral("OppHenk"), QStringLiteral("K1=%B0%"), QStringLiteral("K2&K4"), b);
  p.Talk->HaeHaku(QStringLiteral("OptHenk"), QStringLiteral("K1=%B0%"), QStringLiteral("K7"), c);
  const double ankkuri = static_cast<double>(t.nsecsElapsed()) / 1e6;
  state.counters["ms"] = ajo;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["identified"] = static_cast<double>(tunnistettu);
}
BENCHMARK(BM_VakristaTunnistus)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
