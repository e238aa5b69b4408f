// The teachers' lesson-hour count per teacher over 100 teachers with 30
// teaching rows each, against the fake registry server on loopback: the
// teacher cards, each student, subject and unit looked up once, the lines
// counted and the printout laid out up to its preview. Goal: under 2 s.
// The anchor reads the same 100 teacher cards and the 300 student cards
// one by one and nothing else, in the same run: the count's own share is
// the difference.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "Utils/utils.h"
#include "platform/Buttons.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/summaries/optiofrm.h"
#include "registry/summaries/opttuntilaskenta.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/RegistryBenchSession.h"

namespace {

// Fills a fake server with linked subject, unit, student and teacher cards, then times the whole
// lesson-hour count through its dialogs. A script answers the dialogs, so Laske runs to its end
// without a user. The anchor benchmark builds the same data in a session of its own and only reads
// the teacher and student cards.
constexpr int32_t kOpettajia = 100;
constexpr int32_t kRiveja = 30;
constexpr int32_t kOppilaita = 300;
constexpr int32_t kEkaOpettaja = 1001;
constexpr int32_t kEkaOppilas = 5001;

// The store is filled before Open(), so the session starts with every card in place. Both
// benchmarks test Talk afterwards, as a constructor has no return value to report a failed
// opening.
struct TTuntiPenkki : TRegistryBenchSession {
  TTuntiPenkki() {
    InstallFakeDemoData(Server);
    TFakeCardStore& store = Server.State<TFakeCardStore>();
    using fakeopplisa::Linkki;
    for (int32_t a = 1; a <= 20; ++a)
      store.Put(QStringLiteral("ainekoodit"), 100 + a, {{2, "Aine " + QByteArray::number(a)}});
    for (int32_t y = 1; y <= 5; ++y)
      store.Put(QStringLiteral("yksikot"), 100 + y,
                {{2, "Yksikkö " + QByteArray::number(y)}, {3, "Y" + QByteArray::number(y)}, {100, Linkki(1 + y % 2)}});
    for (int32_t n = 0; n < kOppilaita; ++n)
      store.Put(QStringLiteral("OppHenk"), kEkaOppilas + n,
                {{2, "Oppilas"}, {220, Linkki(101 + n % 5)}, {303, QByteArray(1, '\x01')}, {304, QByteArray(1, '\x01')}});
    for (int32_t t = 0; t < kOpettajia; ++t) {
      // Parallel lists: entry j of each describes teaching row j. Every round appends to all six,
      // an empty value where there is nothing to say, or the later rows would slip out of line.
      QList<QByteArray> aineet, oppilaat, kestot, koot, ryhmat, tyhjat;
      for (int32_t j = 0; j < kRiveja; ++j) {
        aineet << Linkki(101 + (t + j) % 20);
        // 11 and 300 share no factor, so a teacher's 30 rows name 30 different students. Teacher t
        // = 1, row j = 2 gives 7 + 22 = 29, student 5030.
        oppilaat << fakeserver::Int32Le(kEkaOppilas + (t * 7 + j * 11) % kOppilaita);
        // Runs through 30, 45, 60, 75 and 90, then starts over.
        kestot << QByteArray::number(30 + 15 * (j % 5));
        koot << (j % 3 == 0 ? QByteArray("4") : QByteArray());
        ryhmat << (j % 2 ? QByteArray("1") : QByteArray());
        tyhjat << QByteArray();
      }
      store.Put(QStringLiteral("OptHenk"), kEkaOpettaja + t,
                {{2, "Opettaja"},
                 {3, QByteArray::number(t)},
                 {600, fakeserver::FakeMulti(aineet)},
                 {603, fakeserver::FakeMulti(oppilaat)},
                 {607, fakeserver::FakeMulti(kestot)},
                 {884, fakeserver::FakeMulti(ryhmat)},
                 {887, fakeserver::FakeMulti(koot)},
                 {881, fakeserver::FakeMulti(tyhjat)}});
    }
    Open();
  }
};

QByteArray OpettajaKortit() {
  QByteArray b;
  for (int32_t t = 0; t < kOpettajia; ++t) b += IntToRaw(kEkaOpettaja + t);
  return b;
}

void BM_OpettajienTunnit100x30(benchmark::State& state) {
  TTuntiPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  const QByteArray kortit = OpettajaKortit();
  int rivit = 0;
  for (auto _ : state) {
    TInteractionScript script;
    TOptTuntiLaskija l;
    // The expectations are set in the order the dialogs come: options, choice of target, preview.
    // All must be in place before Laske, which opens the dialogs while it runs.
    script.ExpectModal(QStringLiteral("Laskennan optiot"), [](TCustomForm& F) {
      // A cast to a reference throws std::bad_cast if another form turns up, so a wrong dialog
      // cannot pass unnoticed.
      auto& f = dynamic_cast<TOptionForm&>(F);
      f.btnOK->Click();
      return f.ModalResult();
    });
    script.ExpectModal(QString(), [](TCustomForm& f) {
      dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Esikatselu);
      return static_cast<int>(mrOk);
    });
    script.ExpectModal(QStringLiteral("EsikatseluForm"), [&l, &rivit](TCustomForm&) {
      // Read while the preview is open and the laid-out table is still there. LastFilledRow() is
      // an index from 0, hence the + 1.
      rivit = l.Taulu()->MainGrid()->LastFilledRow() + 1;
      return static_cast<int>(mrCancel);
    });
    l.Laske(kortit);
    if (!script.Done()) state.SkipWithError(script.Report().toStdString().c_str());
  }
  state.counters["printed_rows"] = rivit;
}
BENCHMARK(BM_OpettajienTunnit100x30)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpettajienTunnitAnchorKortit(benchmark::State& state) {
  TTuntiPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  // Looked up outside the loop, so that only the 100 + 300 = 400 card reads are timed.
  TKanta* opt = p.Kannat.FindRekByName(QStringLiteral("OptHenk"));
  TKanta* opp = p.Kannat.FindRekByName(QStringLiteral("OppHenk"));
  for (auto _ : state) {
    TRekKortti k;
    k.SetKanta(opt);
    for (int32_t t = 0; t < kOpettajia; ++t) k.Read(kEkaOpettaja + t);
    // One card object serves both registers; SetKanta must come before the reads, as it decides
    // which register the numbers refer to.
    k.SetKanta(opp);
    for (int32_t n = 0; n < kOppilaita; ++n) k.Read(kEkaOppilas + n);
    benchmark::DoNotOptimize(k.Data());
  }
}
BENCHMARK(BM_OpettajienTunnitAnchorKortit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
