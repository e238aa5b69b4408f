// The base-data panel's filter strip over the benchmark school's 20,000
// students: the filter step alone, and a pattern applied the way the Ok
// button applies it (the list fetched, filtered and shown). Goal: < 50 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "VakriBenchKoulu.h"
#include "Utils/SafeStringList.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"

namespace {

// Drives a student base-data panel through its own filter controls: the constructor of
// TPaneeliBench builds the panel, picks the name column and types a pattern, and SuoritaFiltteri
// applies it. One benchmark times SuodataLista on a copied list, the other the whole
// SuoritaFiltteri call. The school is built once and shared, so the lists taken from it must not
// be narrowed in place.
struct TBenchData {
  TVakriBenchKoulu Koulu;
  TBenchData() { Koulu.Rakenna([](TRyhma*, int) {}); }
};

TBenchData& Data() {
  static TBenchData d;
  return d;
}

class TOppPaneeli : public TCaptionPerusTietoEdit {
 public:
  // Alusta runs in this constructor's body, where virtual calls already reach the override below;
  // from the base constructor they would not.
  explicit TOppPaneeli(TComponent* AOwner) : TCaptionPerusTietoEdit(AOwner) { Alusta(); }
  TResTiedotCtrl* LuoListaCtrl() override {
    // The list is owned by the panel's owner, here the form, not by the panel.
    auto* g = new TOppTiedotCtrl(Owner());
    g->SetPerusTyyppi(vakrityyppi::Oppilas);
    return g;
  }
};

struct TPaneeliBench {
  TForm Form;
  TOppPaneeli* Paneeli;
  TPaneeliBench() {
    Data();
    Form.SetBounds(0, 0, 1020, 820);
    Paneeli = new TOppPaneeli(&Form);
    Paneeli->SetParent(&Form);
    Paneeli->SetBounds(0, 0, 1000, 800);
    Paneeli->SetKoulu(Data().Koulu.K.get());
    Paneeli->SetShowFilter(true);
    Paneeli->CreateEditControls();
    Paneeli->CreateSarakkeet();
    Form.Show();
    Paneeli->Paivita();
    // The name column, a pattern that keeps 11,111 of the 20,000 students.
    TComboBox* c = Paneeli->SarakeCombo();
    // The combo entry is found by caption, so its position need not equal the column number.
    // Without a match the selection stays as it was.
    for (int i = 0; i < c->Items()->Count(); ++i)
      if (Paneeli->ListaCtrl()->NimiSarake() && c->Items()->Strings(i) == Paneeli->ListaCtrl()->NimiSarake()->Caption())
        c->SetItemIndex(i);
    // With names numbered 0 to 19,999 the hits are 1 + 10 + 100 + 1,000 + 10,000 = 11,111. The
    // text takes effect when SuoritaFiltteri runs.
    Paneeli->NaytaTxt()->SetText(QStringLiteral("opp1"));
  }
};

void BM_Perustieto_FilterStep(benchmark::State& state) {
  TPaneeliBench b;
  // SuodataLista is given only a list, so the pattern has to be applied to the panel beforehand.
  b.Paneeli->SuoritaFiltteri(nullptr);
  TSafeTList lista;
  int jai = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The filter shortens the list it is given; without a new copy the second pass would start
    // from the survivors of the first.
    lista.CopyFrom(*Data().Koulu.K->Oppilaat());
    state.ResumeTiming();
    b.Paneeli->SuodataLista(&lista);
    jai = lista.Count();
  }
  state.counters["rows"] = jai;
  if (jai == 0 || jai >= 20000) state.SkipWithError("the pattern did not narrow the list");
}
BENCHMARK(BM_Perustieto_FilterStep)->Unit(benchmark::kMillisecond);

void BM_Perustieto_PatternApplied(benchmark::State& state) {
  TPaneeliBench b;
  for (auto _ : state) {
    state.PauseTiming();
    // Applying the cleared pattern untimed makes every timed call start from the same state
    // instead of repeating a filter already in force.
    b.Paneeli->NaytaTxt()->SetText(QString());
    b.Paneeli->SuoritaFiltteri(nullptr);
    b.Paneeli->NaytaTxt()->SetText(QStringLiteral("opp1"));
    state.ResumeTiming();
    b.Paneeli->SuoritaFiltteri(nullptr);
  }
  const int n = b.Paneeli->ListaCtrl()->Oliot()->Count();
  state.counters["rows"] = n;
  state.counters["column"] = b.Paneeli->FilterSarake() ? 1 : 0;
  // Catches both failures: a filter that dropped everything and one that dropped nothing.
  if (n == 0 || n >= 20000) state.SkipWithError("the pattern did not narrow the list");
}
BENCHMARK(BM_Perustieto_PatternApplied)->Unit(benchmark::kMillisecond);

}  // namespace
