// A general invoice run over 500 students of the fake registry server on
// loopback: the pre-check, the invoice and reference numbers found from the
// type's stored invoices, 500 invoice cards saved and each student's
// invoice field marked, the duplicate check at the end. Goal: under 10 s.
// The anchor saves the same 500 new cards and 500 marks straight through
// the change sets, in the same run: the invoicer's own share is the
// difference.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/invoicing/YleinenLaskuttaja.h"
#include "session/muutos.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/FakeDemoData.h"
#include "support/RegistryBenchSession.h"

namespace {

constexpr int32_t kLaskuja = 500;
constexpr int32_t kEnsimmainenOppilas = 7001;

void LaskutettavatOppilaat(TFakeRegistryServer& Server) {
  InstallFakeDemoData(Server);
  InstallFakeRegistryLaskutus(Server);
  TFakeCardStore& s = Server.State<TFakeCardStore>();
  const QString opp = QStringLiteral("OppHenk");
  for (int32_t n = kEnsimmainenOppilas; n < kEnsimmainenOppilas + kLaskuja; ++n)
    s.Put(opp, n,
          {{2, StrToRaw(QStringLiteral("Oppilas %1").arg(n))},
           {3, StrToRaw(QStringLiteral("Etunimi"))},
           {20, StrToRaw(QStringLiteral("Koulutie %1").arg(n % 90 + 1))},
           {21, StrToRaw(QStringLiteral("33100 TAMPERE"))}});
  // Stored invoices of the type the numbers and references count on from.
  const QString laskutus = QStringLiteral("Laskutus");
  for (int32_t n = 1; n <= 40; ++n)
    s.Put(laskutus, 900 + n,
          {{25, QByteArray::number(100 + n)}, {26, StrToRaw(QString::number(1000 + n))}, {36, IntToVarRaw(1)}});
}

// The register window as the invoicer sees it: every bench student selected.
class TPenkkiIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override {
    std::vector<int32_t> v;
    for (int32_t n = kEnsimmainenOppilas; n < kEnsimmainenOppilas + kLaskuja; ++n) v.push_back(n);
    return v;
  }
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
};

void BM_YleinenLasku500(benchmark::State& state) {
  TRegistryBenchSession p;
  LaskutettavatOppilaat(p.Server);
  if (!p.Open()) {
    state.SkipWithError("no session");
    return;
  }
  TPenkkiIsanta isanta;
  int32_t laskut = 0;
  for (auto _ : state) {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Laskujen siirto"), [](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      if (d.BoxCount() > 0) dynamic_cast<TCheckBox*>(d.Box(0))->SetChecked(false);
      d.Ok->Click();
      return d.ModalResult();
    });
    TYleinenLaskuttaja l;
    l.SetRekRuutu(&isanta);
    l.SetLaskutusKanta(p.Kannat.FindRekByName(QStringLiteral("OppHenk")));
    l.LuoForm(nullptr);
    l.EditHinta()->SetDataText(QStringLiteral("50"));
    l.EditLaskuTyyppi()->SetData(IntToVarRaw(1));
    l.LaskuTyyppiChange(nullptr);
    l.EditAutoNrot()->SetData(IntToVarRaw(anLaskuJaViite));
    l.AutoNrotChange(nullptr);
    l.EditTallennaLasku()->SetChecked(true);
    l.OkClick();
    laskut = l.LaskujaKpl();
    if (!script.Done()) state.SkipWithError(script.Report().toStdString().c_str());
  }
  state.counters["invoices"] = laskut;
}
BENCHMARK(BM_YleinenLasku500)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same saves without the invoicer: 500 new invoice cards of the same
// fields and 500 students' invoice field.
void BM_YleinenLaskuAnchorTallennus500(benchmark::State& state) {
  TRegistryBenchSession p;
  LaskutettavatOppilaat(p.Server);
  if (!p.Open()) {
    state.SkipWithError("no session");
    return;
  }
  TKanta* laskutus = p.Kannat.FindRekByName(QStringLiteral("Laskutus"));
  TKanta* opp = p.Kannat.FindRekByName(QStringLiteral("OppHenk"));
  for (auto _ : state) {
    TMuutokset m;
    for (int32_t n = kEnsimmainenOppilas; n < kEnsimmainenOppilas + kLaskuja; ++n) {
      m.Clear();
      m.SetKanta(laskutus);
      m.SetKortti(-1);
      m.AddMuutosPvm(2, Date());
      for (int32_t k : {5, 6, 7, 9, 15, 16, 17, 25, 26, 30})
        m.AddMuutos(k, StrToRaw(QStringLiteral("teksti %1").arg(n)), MuutosIgnore);
      m.AddMuutosLink(10, n);
      m.AddMuutosLink(36, 1);
      m.AddMuutosBoolean(38, true);
      m.AddMuutosDecimal(40, 50);
      m.AddMuutosDecimal(41, 62.75);
      m.AddMuutosDecimal(43, 25.5);
      m.AddMuutosDecimal(85, 0);
      const int32_t kortti = m.Save(false);
      m.Clear();
      m.SetKanta(opp);
      m.SetKortti(n);
      m.AddMuutos(360, TLinkMulti::ToMulti({kortti}), MuutosIgnore);
      m.Save(false);
    }
  }
}
BENCHMARK(BM_YleinenLaskuAnchorTallennus500)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
