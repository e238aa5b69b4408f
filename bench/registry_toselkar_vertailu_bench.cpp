// The import wizard's step from the identification field to the data
// beside the cards they change, for a separated-values file of 2,000
// students of the fake registry server on loopback: the file read, the
// cards identified, their values fetched and the comparison list filled.
// Goal: under 5 s, with far fewer card-data requests ("PRNT") than cards.
// The anchor reads the same 2,000 cards one by one in the same run: what
// fetching card by card would cost alone.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <memory>

#include "controls/SiirtoListBox.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/transfers/CliToSelkar.h"
#include "registry/transfers/ToSelkar.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryServer.h"
#include "support/RegistryBenchSession.h"

namespace {

constexpr int32_t kKortteja = 2000;
constexpr int32_t kEnsimmainen = 5001;
// The demo's separated-values loader: student number, surname, e-mail.
constexpr int32_t kCsvLoader = 1001;

void Opiskelijat(TFakeRegistryServer& Server) {
  InstallFakeDemoData(Server);
  TFakeCardStore& store = Server.State<TFakeCardStore>();
  for (int32_t n = kEnsimmainen; n < kEnsimmainen + kKortteja; ++n)
    store.Put(QStringLiteral("OppHenk"), n,
              {{2, "Sukunimi" + QByteArray::number(n)},
               {3, "Etunimi"},
               {11, QByteArray::number(n)},
               {21, "vanha" + QByteArray::number(n) + "@koulu.fi"}});
}

QString Tiedosto() {
  const QString f = QDir::tempPath() + QStringLiteral("/selkar-toselkar-bench.csv");
  QFile out(f);
  if (!out.open(QIODevice::WriteOnly)) return f;
  for (int32_t n = kEnsimmainen; n < kEnsimmainen + kKortteja; ++n)
    out.write(QByteArray::number(n) + ";Sukunimi" + QByteArray::number(n) + ";uusi" + QByteArray::number(n) +
              "@koulu.fi\r\n");
  return f;
}

void BM_ToSelkarVertailu2000(benchmark::State& state) {
  TRegistryBenchSession p;
  Opiskelijat(p.Server);
  if (!p.Open()) {
    state.SkipWithError("no session");
    return;
  }
  TKanta* opp = p.Kannat.FindRekByName(QStringLiteral("OppHenk"));
  const QString f = Tiedosto();
  double ms = 0;
  int32_t rivit = 0, prnt = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<TToSelkarForm>(nullptr);
    w->SetKanta(opp);
    w->Show();
    w->LoaderList->SetItemIndex(w->LoaderList->FindIndex(kCsvLoader));
    w->LoaderList->Click();
    w->SiirtoTiedosto->SetText(f);
    w->Seuraava->Click();
    w->Seuraava->Click();
    w->ValKaikkiBtn->Click();
    w->Seuraava->Click();
    // The student number identifies.
    w->TunnistusLista->SetItemIndex(0);
    w->TunnistusLista->Click();
    p.Server.ClearRequests();
    state.ResumeTiming();
    QElapsedTimer t;
    t.start();
    w->Seuraava->Click();
    ms += static_cast<double>(t.elapsed());
    state.PauseTiming();
    if (w->Vaihe() != 5) state.SkipWithError("the comparison step was not reached");
    rivit = w->SiirtoLista->UniqLineCount();
    prnt = static_cast<int32_t>(p.Server.RequestsFor("PRNT").size());
    w.reset();
    state.ResumeTiming();
  }
  state.counters["lines"] = rivit;
  state.counters["prnt_requests"] = prnt;
  state.counters["step_ms"] = ms / static_cast<double>(state.iterations());
  QFile::remove(f);
}
BENCHMARK(BM_ToSelkarVertailu2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ToSelkarAnchorKortit2000(benchmark::State& state) {
  TRegistryBenchSession p;
  Opiskelijat(p.Server);
  if (!p.Open()) {
    state.SkipWithError("no session");
    return;
  }
  TKanta* opp = p.Kannat.FindRekByName(QStringLiteral("OppHenk"));
  for (auto _ : state) {
    std::unique_ptr<TRekKortti> k = opp->RekKorttiCreate();
    for (int32_t n = kEnsimmainen; n < kEnsimmainen + kKortteja; ++n) k->Read(n);
    benchmark::DoNotOptimize(k->Data());
  }
}
BENCHMARK(BM_ToSelkarAnchorKortit2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
