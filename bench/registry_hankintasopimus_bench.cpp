// A procurement-contract run over one contract of 100 students on the fake
// registry server over loopback: each student's plan has two due rounds and
// splits its rows 50/50 with one company, so the run saves the company's
// invoice and each student's own share, links them on the contract and
// writes the invoices and billed dates back to every student. Goal: under
// 5 s. The anchor saves the same 101 invoice cards and 100 students'
// write-backs straight through change sets, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/invoicing/HankintaSopimusLaskuttaja.h"
#include "session/muutos.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/FakeRegistryOppisopimus.h"
#include "support/FakeRegistryServer.h"
#include "support/RegistryBenchSession.h"

namespace {

// Student cards are numbered from kEnsimmainen up, so 100 students take 8001 to 8100. The fixture,
// the reset between runs and the anchor walk this same range, so a change here reaches all three.
constexpr int32_t kOpiskelijoita = 100;
constexpr int32_t kEnsimmainen = 8001;
constexpr int32_t kSopimus = 77;

// Writes straight into the server's card store, with no session needed; both benchmarks call it
// before Open. The demo data goes in first, so the bench's own cards are the last ones written
// under their numbers.
void SopimuksenOpiskelijat(TFakeRegistryServer& Server) {
  InstallFakeDemoData(Server);
  InstallFakeRegistryLaskutus(Server);
  fakeoppisopimus::AsennaRekisterit(Server);
  TFakeCardStore& s = Server.State<TFakeCardStore>();
  const QString opp = QStringLiteral("OppHenk");
  std::vector<int32_t> opiskelijat;
  const TDateTime helmi = EncodeDate(2025, 2, 1);
  const TDateTime maalis = EncodeDate(2025, 3, 1);
  for (int32_t n = kEnsimmainen; n < kEnsimmainen + kOpiskelijoita; ++n) {
    opiskelijat.push_back(n);
    // The 2030 to 2039 fields are parallel lists with one entry per plan row: the first is 1
    // February, 400 and "Jakso 1", the second 1 March, 300 and "Jakso 2". A row added to one list
    // needs its entry in the others too.
    s.Put(opp, n,
          {{2, StrToRaw(QStringLiteral("Opiskelija %1").arg(n))},
           {3, StrToRaw(QStringLiteral("Etunimi"))},
           {2030, TPvmMulti::ToMulti({helmi, maalis})},
           {2039, TPvmMulti::ToMulti({helmi, maalis})},
           {2033, TDecimalMulti::ToMulti({400.0, 300.0})},
           {2034, TTextMulti::ToMulti({QStringLiteral("Jakso 1"), QStringLiteral("Jakso 2")})},
           {2035, TLinkMulti::ToMulti({1, 1})},
           {8003, TLinkMulti::ToMulti({1})},
           {8002, TIntegerMulti::ToMulti({50})},
           {8000, TLinkMulti::ToMulti({1})}});
  }
  // Put after the loop, because field 70 links the contract to the student numbers gathered there.
  s.Put(QStringLiteral("hankintasop"), kSopimus,
        {{2, StrToRaw(QStringLiteral("HS-77"))},
         {15, TLinkMulti::ToMulti({1})},
         {65, fakeserver::Int32Le(1)},
         {70, TLinkMulti::ToMulti(opiskelijat)}});
}

// A minimal host for the invoicer: editable, with an empty name list and a card selection that
// does nothing. It owns the list and hands out a bare pointer, so it has to outlive the invoicers
// that use it.
class TSopimusIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
};

void BM_HankintaSopimus100(benchmark::State& state) {
  TRegistryBenchSession p;
  SopimuksenOpiskelijat(p.Server);
  if (!p.Open()) {
    state.SkipWithError("no session");
    return;
  }
  TSopimusIsanta isanta;
  int32_t laskut = 0;
  for (auto _ : state) {
    // The reset is 100 students times two fields, 200 writes into the store itself, and is kept
    // out of the measured time.
    state.PauseTiming();
    // Every run bills the plans afresh.
    for (int32_t n = kEnsimmainen; n < kEnsimmainen + kOpiskelijoita; ++n)
      for (int32_t k : {360, 2032}) p.Server.State<TFakeCardStore>().PutField(QStringLiteral("OppHenk"), n, k, {});
    state.ResumeTiming();
    TInteractionScript script;
    // The answer is registered before OkClick, since the dialog opens during that call and nobody
    // is there to close it. The first option, if there is one, is unticked before Ok is clicked.
    // The reference cast throws if another kind of form turns up.
    script.ExpectModal(QStringLiteral("Laskujen siirto"), [](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      if (d.BoxCount() > 0) dynamic_cast<TCheckBox*>(d.Box(0))->SetChecked(false);
      d.Ok->Click();
      return d.ModalResult();
    });
    // A new invoicer for each run, so no state carries over from the last one. Its making and
    // set-up are part of the measured time.
    THankintaSopimusLaskuttaja l;
    l.SetRekRuutu(&isanta);
    l.SetLaskutusKanta(p.Kannat.FindRekByName(QStringLiteral("hankintasop")));
    l.LuoForm(nullptr);
    l.EditLaskuTyyppi()->SetData(IntToVarRaw(1));
    l.SetHuomMaksuSuunnitelma(true);
    l.SetKortti(kSopimus);
    l.OkClick();
    // Overwritten, not summed: the counter shows the invoices of the last run, not of all three.
    laskut = l.LaskujaKpl();
    // If the expected dialog never came, the run did not take the intended path, and the benchmark
    // is reported as an error instead of a time.
    if (!script.Done()) state.SkipWithError(script.Report().toStdString().c_str());
  }
  state.counters["invoices"] = laskut;
}
BENCHMARK(BM_HankintaSopimus100)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same saves without the invoicer.
void BM_HankintaSopimusAnchor100(benchmark::State& state) {
  TRegistryBenchSession p;
  SopimuksenOpiskelijat(p.Server);
  if (!p.Open()) {
    state.SkipWithError("no session");
    return;
  }
  TKanta* laskutus = p.Kannat.FindRekByName(QStringLiteral("Laskutus"));
  TKanta* opp = p.Kannat.FindRekByName(QStringLiteral("OppHenk"));
  for (auto _ : state) {
    TMuutokset m;
    // Starts one below the first student: 8000 stands for the company's invoice and 8001 to 8100
    // for the students' own, which gives 101 invoice saves.
    for (int32_t n = kEnsimmainen - 1; n < kEnsimmainen + kOpiskelijoita; ++n) {
      m.Clear();
      m.SetKanta(laskutus);
      m.SetKortti(-1);
      m.AddMuutosPvm(2, Date());
      for (int32_t k : {5, 6, 7, 8, 9, 15, 16, 17, 25, 26, 30, 47})
        m.AddMuutos(k, StrToRaw(QStringLiteral("teksti %1").arg(n)), MuutosIgnore);
      m.AddMuutosLink(10, n);
      m.AddMuutosLink(59, kSopimus);
      m.AddMuutosBoolean(38, true);
      // 200 is half of the first plan row's 400, in line with the 50/50 split of the fixture.
      m.AddMuutosDecimal(40, 200);
      m.AddMuutosDecimal(41, 200);
      m.AddMuutosDecimal(85, 0);
      m.AddMuutos(301, TDecimalMulti::ToMulti({200.0}), MuutosIgnore);
      m.AddMuutos(302, TTextMulti::ToMulti({QStringLiteral("Jakso 1")}), MuutosIgnore);
      // The number returned for the new card is needed below, so the invoice must be saved before
      // the student's write-back.
      const int32_t kortti = m.Save(false);
      // The company's pass has no student card to write back to, so one iteration makes 101 + 100
      // = 201 saves.
      if (n < kEnsimmainen) continue;
      m.Clear();
      m.SetKanta(opp);
      m.SetKortti(n);
      // The same two fields that the invoicer's benchmark empties between its runs. Here they are
      // simply overwritten, so no reset is needed.
      m.AddMuutos(360, TLinkMulti::ToMulti({kortti}), MuutosIgnore);
      m.AddMuutos(2032, TPvmMulti::ToMulti({Date()}), MuutosIgnore);
      m.Save(false);
    }
  }
}
BENCHMARK(BM_HankintaSopimusAnchor100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
