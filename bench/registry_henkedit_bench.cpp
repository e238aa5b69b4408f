// Opening a card in the card editor: a form of 150 fields on six pages, 30
// of them links and 10 summaries, against the fake registry server on
// loopback, from setting Index to filled controls. The anchor is the same
// two exchanges (the card read and a batch of the same 40 expressions) made
// straight through the session, measured in the same run: what lies above
// it is the editor's own work.
#include <benchmark/benchmark.h>

#include <memory>

#include "Utils/utils.h"
#include "platform/Forms.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "registry/cardeditor/henkedit.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/RegistryBenchSession.h"

namespace {

using fakeserver::TFakeAsettelu;
using fakeserver::TFakeKentta;

constexpr int kKenttia = 150;
constexpr int kSivuja = 6;
constexpr int kLinkkeja = 30;
constexpr int kSummia = 10;

// Field n: every fifth a link to "Linkit" (30 in all), the others text.
bool OnLinkki(int n) { return n % 5 == 0; }

struct TPenkki : TRegistryBenchSession {
  std::unique_ptr<TForm> Form;
  THenkEdit* Edit = nullptr;
  QStringList Lausekkeet;

  TPenkki() {
    InstallFakeDemoData(Server);
    TFakeCardStore& store = Server.State<TFakeCardStore>();
    std::vector<TFakeKentta> kentat;
    std::vector<TFakeAsettelu> alut, summat;
    QStringList sivut;
    for (int s = 1; s <= kSivuja; ++s) sivut << QStringLiteral("Sivu %1").arg(s);
    std::map<int32_t, QByteArray> kortti;
    for (int n = 1; n <= kKenttia; ++n) {
      TFakeKentta k;
      k.Numero = n;
      k.Nimi = QStringLiteral("Kenttä %1").arg(n);
      k.Tyyppi = OnLinkki(n) ? -1 : 0;
      if (OnLinkki(n)) {
        k.LinkKanta = QStringLiteral("Linkit");
        k.LinkMuoto = QStringLiteral("K1");
      }
      kentat.push_back(k);
      const int i = (n - 1) % 25;
      alut.push_back(fakeserver::FakePaikka(n, sivut[(n - 1) / 25], OnLinkki(n) ? QStringLiteral("lnk") : QStringLiteral("txt"),
                                            8 + (i % 3) * 210, 8 + (i / 3) * 48, 200));
      kortti[n] = OnLinkki(n) ? QByteArray(1, static_cast<char>(n / 5)) : QByteArray("Arvo ") + QByteArray::number(n);
      if (OnLinkki(n)) Lausekkeet << QStringLiteral("K1");
    }
    for (int j = 0; j < kSummia; ++j) {
      TFakeAsettelu a;
      a.Numero = 1000001 + j;
      a.Sivu = sivut[j % kSivuja];
      a.Left = 640;
      a.Top = 8 + (j / kSivuja) * 48;
      a.Width = 200;
      a.Height = 40;
      a.LinkMuoto = QStringLiteral("K%1&K%2").arg(j + 1).arg(j + 2);
      a.ReadGroups = {1};
      summat.push_back(a);
      Lausekkeet << a.LinkMuoto;
    }
    store.Put(QStringLiteral("Penkki"), 0, fakeserver::FakeNollaKortti(kentat));
    store.Put(QStringLiteral("Penkki.knt"), 1, fakeserver::FakeAsetteluKortti(sivut, alut, summat));
    store.Put(QStringLiteral("Penkki"), 1, kortti);
    store.Put(QStringLiteral("Penkki"), 2, kortti);
    for (int l = 1; l <= kLinkkeja; ++l)
      store.Put(QStringLiteral("Linkit"), l, {{1, QByteArray("Linkitetty kortti ") + QByteArray::number(l)}});
    {
      TFakeRegistryState& s = Server.State<TFakeRegistryState>();
      std::lock_guard<std::mutex> hold(s.Mutex);
      for (const char* nimi : {"Penkki", "Penkki.knt", "Linkit"}) {
        TFakeRegister r;
        r.Name = r.Fi = r.Sv = r.En = QString::fromLatin1(nimi);
        s.Registers.push_back(r);
      }
    }
    if (!Open()) return;
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 900, 600);
    Edit = new TRekisteriHenkEdit(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetAlign(alClient);
    Edit->SetKanta(Kannat.FindRekByName(QStringLiteral("Penkki")));
    Edit->ShowFields();
  }
  ~TPenkki() {
    Form.reset();
  }
};

void BM_HenkEditAvaaKortti(benchmark::State& state) {
  // Made and freed inside the run: the widgets must go before the
  // application does.
  TPenkki p;
  if (!p.Edit || p.Edit->CapControls().size() != static_cast<size_t>(kKenttia + kSummia)) {
    state.SkipWithError("the form was not built");
    return;
  }
  int32_t kortti = 1;
  for (auto _ : state) {
    p.Edit->SetIndex(kortti);
    kortti = 3 - kortti;
  }
  state.counters["fields"] = static_cast<double>(p.Edit->CapControls().size());
}
BENCHMARK(BM_HenkEditAvaaKortti)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The anchor: the two exchanges alone.
void BM_HenkEditAnkkuriKaksiVaihtoa(benchmark::State& state) {
  TPenkki p;
  if (!p.Talk) {
    state.SkipWithError("no session");
    return;
  }
  TKanta* kanta = p.Kannat.FindRekByName(QStringLiteral("Penkki"));
  int32_t kortti = 1;
  for (auto _ : state) {
    auto k = kanta->RekKorttiCreate();
    k->ReadAndLog(kortti);
    TSelkarRequestQueue jono;
    for (int i = 0; i < p.Lausekkeet.size(); ++i)
      jono.Add(std::make_unique<TGetWithParseriRequest>(i < kLinkkeja ? QStringLiteral("Linkit") : QStringLiteral("Penkki"),
                                                        p.Lausekkeet[i], i < kLinkkeja ? i + 1 : kortti));
    p.Talk->RequestQueue(&jono);
    benchmark::DoNotOptimize(jono.Items(0));
    kortti = 3 - kortti;
  }
}
BENCHMARK(BM_HenkEditAnkkuriKaksiVaihtoa)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
