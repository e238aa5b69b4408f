// Typing a prefix into the selection list of the pick-one dialogs with the
// filter on: each key runs the register search again (20,000 hits from the
// fake registry server on loopback, its answer made once), keeps the hits
// that begin with the typed text, refills the list and completes the line. One keystroke should
// stay under 30 ms. The anchor is the same search straight through the
// session, measured in the same run: what lies above it is the list's own
// work.
#include <benchmark/benchmark.h>

#include <memory>

#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeCodec.h"

namespace {

constexpr int kOsumia = 20000;

struct TValListaPenkki {
  TFakeRegistryServer Server;
  TClientKannat Kannat;
  std::unique_ptr<TVuDerovuTalk> Talk;
  std::unique_ptr<TForm> Form;
  TValLista* Lista = nullptr;

  TValListaPenkki() {
    InstallFakeDemoData(Server);
    TFakeCardStore& store = Server.State<TFakeCardStore>();
    static const char* const alku[] = {"Aalto", "Berg", "Ek", "Hämä", "Koski", "Laine", "Mäki", "Niemi", "Salo", "Virta"};
    for (int i = 1; i <= kOsumia; ++i)
      store.Put(QStringLiteral("Penkki"), i,
                {{2, QStringLiteral("%1%2 %3").arg(QString::fromUtf8(alku[i % 10])).arg(i / 10).arg(i).toUtf8()}});
    {
      TFakeRegistryState& s = Server.State<TFakeRegistryState>();
      std::lock_guard<std::mutex> hold(s.Mutex);
      TFakeRegister r;
      r.Name = r.Fi = r.Sv = r.En = QStringLiteral("Penkki");
      s.Registers.push_back(r);
    }
    // The server's answer is made once: every card, its name as the typed
    // value the client sorts by. What a key costs is the exchange and the
    // list's own work, not the fake's search.
    QList<QPair<int32_t, QByteArray>> rivit;
    for (const auto& [n, kortti] : store.Cards(QStringLiteral("Penkki"))) {
      const QByteArray nimi = kortti.at(2);
      rivit.append({n, QByteArray(1, '\0') + fakeserver::Int32Le(static_cast<int32_t>(nimi.size())) + nimi});
    }
    const QByteArray vastaus =
        fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(rivit))});
    Server.SetHandler("HAE ", [vastaus](const TFakeRequest&, TFakeRegistryServer&) { return TFakeReply::Of(vastaus); });
    const int portti = Server.StartTcp();
    Talk = std::make_unique<TVuDerovuTalk>(&Kannat, false, ctOther);
    if (Talk->Connect(QStringLiteral("127.0.0.1"), portti, pTCP) != csOk) return;
    SetSelkarTalk(Talk.get());
    SetClientKannat(&Kannat);
    Talk->Helo(true);
    Talk->Oikeudet()->SetLoggedUser(1);
    Talk->Oikeudet()->ReadOikeudet();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 400);
    Lista = new TValLista(Form.get());
    Lista->SetParent(Form.get());
    Lista->SetAlign(alClient);
    Lista->SetKanta(QStringLiteral("Penkki"));
    Lista->SetHakuAakkostus(QStringLiteral("K2"));
    Lista->SetUseFilter(true);
    Lista->SetHakuRivi(QString());
  }
  ~TValListaPenkki() {
    Form.reset();
    SetClientKannat(nullptr);
    SetSelkarTalk(nullptr);
    Talk.reset();
    Server.Stop();
  }
};

// Typing "Salo12" key by key into an empty line, as the key release runs it.
void BM_ValListaSuodataKirjoittaessa(benchmark::State& state) {
  TValListaPenkki p;
  if (!p.Lista || p.Lista->ValLista()->Count() != kOsumia) {
    state.SkipWithError("the list was not filled");
    return;
  }
  const QString kirjoitettu = QStringLiteral("Salo12");
  int64_t nappaimia = 0;
  for (auto _ : state) {
    p.Lista->Rivi()->SetText(QString());
    for (int i = 1; i <= kirjoitettu.size(); ++i) {
      p.Lista->Rivi()->SetText(kirjoitettu.left(i));
      p.Lista->Rivi()->SetSelStart(i);
      p.Lista->Taydenna(static_cast<TVirtualKey>(kirjoitettu.at(i - 1).toUpper().unicode()));
      ++nappaimia;
    }
  }
  state.counters["s_per_key"] = benchmark::Counter(static_cast<double>(nappaimia),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["rows_left"] = static_cast<double>(p.Lista->ValLista()->Count());
}
BENCHMARK(BM_ValListaSuodataKirjoittaessa)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The anchor: the register search alone, once per key.
void BM_ValListaAnkkuriHaku(benchmark::State& state) {
  TValListaPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  int64_t hakuja = 0;
  for (auto _ : state) {
    for (int i = 0; i < 6; ++i) {
      TPikaHakuOsumat osumat;
      p.Talk->HaeAdvHaku(QStringLiteral("Penkki"), QStringLiteral("K1=%B0%"), QStringLiteral("K2"), -1, -1, 0, 0, osumat,
                         0, QStringLiteral(","), -1);
      benchmark::DoNotOptimize(osumat.size());
      ++hakuja;
    }
  }
  state.counters["s_per_key"] = benchmark::Counter(static_cast<double>(hakuja),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ValListaAnkkuriHaku)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
