// A course-fee run over 300 students of the fake registry server on
// loopback, ten billable courses each: the study records read and priced,
// 300 invoices saved with their numbers by year and school, and every
// billed study record marked with its invoice. Goal: under 10 s. The
// anchor reads the same study-record cards and saves the same number of
// invoice cards and marks straight through change sets, in the same run.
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
#include "registry/invoicing/KurssiLaskuttaja.h"
#include "session/muutos.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/RegistryBenchSession.h"

namespace {

// Students take the cards 8001 to 8300 and courses 901 to 910. A course number is also the field
// number of its study record on the student's OppSuor card, so the two loops over courses below
// must keep to the same range.
constexpr int32_t kOpiskelijoita = 300;
constexpr int32_t kKursseja = 10;
constexpr int32_t kEnsimmainen = 8001;
constexpr int32_t kEnsimmainenKurssi = 901;

// Fills the card store before the session is opened. Each student gets two cards under one number,
// the OppHenk card and the OppSuor card with the study records, which is how the anchor can read
// and mark records by student number alone.
void KurssiOpiskelijat(TFakeRegistryServer& Server) {
  InstallFakeDemoData(Server);
  InstallFakeRegistryLaskutus(Server);
  TFakeCardStore& s = Server.State<TFakeCardStore>();
  for (int32_t k = kEnsimmainenKurssi; k < kEnsimmainenKurssi + kKursseja; ++k)
    s.Put(QStringLiteral("Kurssit"), k, {{2, QByteArray("Kurssi ") + QByteArray::number(k)}, {172, "12"}});
  for (int32_t n = kEnsimmainen; n < kEnsimmainen + kOpiskelijoita; ++n) {
    s.Put(QStringLiteral("OppHenk"), n,
          {{2, StrToRaw(QStringLiteral("Oppilas %1").arg(n))}, {3, StrToRaw(QStringLiteral("Etunimi"))},
           {15, TLinkMulti::ToMulti({1})}});
    // One map per student, put as a single card with ten fields. The fifth argument follows the
    // course number: 901 gives 1 + 1 = 2 and 910 gives 1 + 10 = 11, so the ten records differ.
    std::map<int32_t, QByteArray> suoritukset;
    for (int32_t k = kEnsimmainenKurssi; k < kEnsimmainenKurssi + kKursseja; ++k)
      suoritukset[k] = fakedemoopsi::Suoritus(2025, 5, 2025, 3, 1 + (k % 20), 1, 0);
    s.Put(QStringLiteral("OppSuor"), n, suoritukset);
  }
}

// Stands in for the register window: editable, with an empty name list that it owns, and with all
// 300 students as the selection. The selection is what tells the run whom to bill, as no card is
// set on the invoicer itself.
class TKurssiPenkkiIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override {
    std::vector<int32_t> v;
    for (int32_t n = kEnsimmainen; n < kEnsimmainen + kOpiskelijoita; ++n) v.push_back(n);
    return v;
  }
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
};

void BM_KurssiLasku300(benchmark::State& state) {
  TRegistryBenchSession p;
  KurssiOpiskelijat(p.Server);
  if (!p.Open()) {
    state.SkipWithError("no session");
    return;
  }
  // Done once ahead of the loop, so opening the caches is not counted in any run.
  p.OpenCaches();
  TKurssiPenkkiIsanta isanta;
  int32_t laskut = 0;
  for (auto _ : state) {
    TInteractionScript script;
    // Must be in place before OkClick, which brings the dialog up. The handler unticks the first
    // option when the form has any, then closes the form through its own Ok button and passes the
    // result on.
    script.ExpectModal(QStringLiteral("Laskujen siirto"), [](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      if (d.BoxCount() > 0) dynamic_cast<TCheckBox*>(d.Box(0))->SetChecked(false);
      d.Ok->Click();
      return d.ModalResult();
    });
    // Each run bills the courses again (their links are replaced).
    p.Server.State<TFakeCardStore>().PutField(QStringLiteral("KoulunTiedot"), 1, 486, "1");
    // Made anew for every run. The host, the register and the form are set first, and only then
    // are the edits filled in.
    TKurssiLaskuttaja l;
    l.SetRekRuutu(&isanta);
    l.SetLaskutusKanta(p.Kannat.FindRekByName(QStringLiteral("OppHenk")));
    l.LuoForm(nullptr);
    l.EditAlkuPvm()->SetData(DateToPvmRaw(EncodeDate(2025, 1, 1)));
    l.EditLoppuPvm()->SetData(DateToPvmRaw(EncodeDate(2025, 5, 31)));
    l.EditLaskuTyyppi()->SetData(IntToVarRaw(1));
    // Called by hand once the type is in its edit, so that whatever depends on the type is settled
    // before OkClick starts the run.
    l.LaskuTyyppiChange(nullptr);
    l.OkClick();
    laskut = l.LaskujaKpl();
    // A dialog that was expected but never shown means the run went another way, so its time is
    // not reported as a result.
    if (!script.Done()) state.SkipWithError(script.Report().toStdString().c_str());
  }
  state.counters["invoices"] = laskut;
}
BENCHMARK(BM_KurssiLasku300)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same reads and saves without the invoicer.
void BM_KurssiLaskuAnchor300(benchmark::State& state) {
  TRegistryBenchSession p;
  KurssiOpiskelijat(p.Server);
  if (!p.Open()) {
    state.SkipWithError("no session");
    return;
  }
  TKanta* laskutus = p.Kannat.FindRekByName(QStringLiteral("Laskutus"));
  TKanta* suor = p.Kannat.FindRekByName(QStringLiteral("OppSuor"));
  for (auto _ : state) {
    // One card object serves all 300 reads of an iteration; each Read replaces the student before.
    std::unique_ptr<TRekKortti> k = suor->RekKorttiCreate();
    TMuutokset m;
    for (int32_t n = kEnsimmainen; n < kEnsimmainen + kOpiskelijoita; ++n) {
      // Read ahead of both saves, because the marks at the end of the pass are built on the values
      // held in k.
      k->Read(n);
      m.Clear();
      m.SetKanta(laskutus);
      m.SetKortti(-1);
      for (int32_t f : {5, 15, 25, 26, 30}) m.AddMuutos(f, StrToRaw(QStringLiteral("teksti %1").arg(n)), MuutosIgnore);
      m.AddMuutosLink(10, n);
      // 120 is ten courses at the 12 that the fixture puts in field 172 of each course.
      m.AddMuutosDecimal(40, 120);
      m.AddMuutosDecimal(41, 150.6);
      // The invoice goes first, since its number is what the study records are marked with.
      const int32_t lasku = m.Save(false);
      m.Clear();
      m.SetKanta(suor);
      m.SetKortti(n);
      // Each mark keeps the record's old bytes and appends the invoice number to them, so the
      // field is extended and not replaced.
      for (int32_t c = kEnsimmainenKurssi; c < kEnsimmainenKurssi + kKursseja; ++c)
        m.AddMuutos(c, k->Get(c) + IntToRaw(lasku), MuutosIgnore);
      // The ten marks go out in one save, so a student costs one read and two saves: 300 reads and
      // 600 saves in an iteration.
      m.Save(false);
    }
  }
}
BENCHMARK(BM_KurssiLaskuAnchor300)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
