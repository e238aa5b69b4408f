// The Aura vocational-education file over 2,000 students of the fake
// registry server on loopback: the search, one line per card with its code
// lookups through the job's cache, and the file written. Goal: under 5 s.
// The anchor reads the same 2,000 cards and nothing else, in the same run:
// the job's own share is the difference.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "platform/Interaction.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/national/AuraSiirto.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoKansalliset.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/RegistryBenchSession.h"

namespace {

constexpr int32_t kAuraOpiskelijoita = 2000;
// The student cards are numbered 5001 to 7000. The fixture writes this range and the anchor reads
// it back, so both loops must keep using the same two constants.
constexpr int32_t kEkaAuraOpiskelija = 5001;

struct TAuraPenkki : TRegistryBenchSession {
  // The output file lives in this temporary folder, which is removed with the fixture. Its size
  // therefore has to be read while the fixture still exists.
  QTemporaryDir Kansio;

  TAuraPenkki() {
    InstallFakeDemoData(Server);
    InstallFakeDemoKansalliset(Server);
    TFakeCardStore& store = Server.State<TFakeCardStore>();
    using fakekansalliset::Linkki;
    using fakekansalliset::Luku;
    using fakeserver::FakeMulti;
    using fakeserver::FakePvm;
    // The number at the end of field 2 makes each card different, while the common beginning is
    // what the search line matches. The code links vary with n so that the lookups do not all hit
    // one code: card 5001 gets link 2 in fields 43 and 226 and link 1 in field 60.
    for (int32_t n = kEkaAuraOpiskelija; n < kEkaAuraOpiskelija + kAuraOpiskelijoita; ++n) {
      std::map<int32_t, QByteArray> k = {
          {2, "Ammattilainen" + QByteArray::number(n)}, {3, "Aino"}, {5, "120304A1235"}, {6, Luku(2)},
          {15, FakeMulti({Linkki(1)})}, {20, "Koulutie 5"}, {21, "02100 ESPOO"}, {22, "09 123"}, {23, "040 1"},
          {43, Linkki(1 + n % 2)}, {50, Linkki(1)}, {60, Linkki(1 + n % 3)}, {8, Luku(fakekansalliset::kLuokka9A)},
          {200, FakePvm(2023, 8, 14)}, {226, Linkki(1 + n % 2)}, {234, Luku(1)}, {1992, Luku(2)},
          {1690, FakeMulti({"2023-2024", "2024-2025"})}, {1691, FakeMulti({Luku(1), Luku(4)})},
          {1692, FakeMulti({Luku(1), Luku(2)})}, {614, "Kesätyö\r\nHarjoittelu"},
          {92, FakeMulti({Luku(1), Luku(2)})}, {90, FakeMulti({"Maija", "Matti"})},
          {91, FakeMulti({"Virtanen", "Virtanen"})}, {94, FakeMulti({"02100 ESPOO", "00100 HELSINKI"})}};
      store.Put(QStringLiteral("OppHenk"), n, k);
    }
    Open();
  }
};

void BM_AuraAmm2000(benchmark::State& state) {
  TAuraPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  const QString tiedosto = p.Kansio.filePath(QStringLiteral("aura.txt"));
  int32_t rivit = 0;
  double ajo = 0, tallennus = 0;
  for (auto _ : state) {
    // The script has to be in place before the first click, because it answers the dialogs the two
    // clicks raise: the result window, the file name and the closing message. Each iteration gets
    // its own, so Done() below speaks for that run alone.
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Tiedonsiirron tulos"), mrOk)
        .ExpectSaveFile(QString(), tiedosto)
        .ExpectMessage(QStringLiteral("Tallennus tehty"), IDOK);
    TAuraAmmSiirto s;
    s.SetHakuRivi(QStringLiteral("K2=\"Ammattilainen*\""));
    QElapsedTimer t;
    t.start();
    s.SiirraClick(nullptr);
    // restart() returns the elapsed milliseconds and starts again at zero, so the search with its
    // lines and the saving are timed back to back with one timer.
    ajo += static_cast<double>(t.restart());
    s.TallennaClick(nullptr);
    tallennus += static_cast<double>(t.restart());
    rivit = s.GetSiirtoLkm();
    // A run that finds too few students would look fast, so a wrong row count marks the result as
    // an error.
    if (rivit != kAuraOpiskelijoita) state.SkipWithError("not every student gave a line");
    if (!script.Done()) state.SkipWithError(script.Report().toStdString().c_str());
  }
  state.counters["rows"] = rivit;
  const double n = static_cast<double>(state.iterations());
  // Both times are sums over the iterations, so they are divided to give the mean of one run.
  state.counters["run_ms"] = ajo / n;
  state.counters["save_ms"] = tallennus / n;
  state.counters["file_bytes"] = static_cast<double>(QFileInfo(tiedosto).size());
}
BENCHMARK(BM_AuraAmm2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AuraAnchorKortit2000(benchmark::State& state) {
  TAuraPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  TKanta* kanta = p.Kannat.Known(TKnownKanta::OppHenk);
  for (auto _ : state) {
    // One card object serves all 2,000 reads of an iteration, so the anchor does not pay for
    // creating a card per student.
    std::unique_ptr<TRekKortti> k = kanta->RekKorttiCreate();
    for (int32_t n = kEkaAuraOpiskelija; n < kEkaAuraOpiskelija + kAuraOpiskelijoita; ++n) k->Read(n);
    benchmark::DoNotOptimize(k->Data());
  }
}
BENCHMARK(BM_AuraAnchorKortit2000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
