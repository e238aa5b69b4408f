// The field tree of the search-line builder for a register of 2,000 fields
// on 40 pages and 300 functions: the refresh after a click (a field added
// at the cursor, then taken away) should stay under 20 ms. The anchor
// rebuilds the whole own tree, which happens only when the register or
// the screen type changes.
#include <benchmark/benchmark.h>

#include <QString>
#include <memory>

#include "controls/QuorTree.h"
#include "controls/Tilakone.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "registry/search/hakuform.h"

namespace {

// Returns the raw bytes of one field definition. The link is set only when a register name is
// given, so ordinary fields carry none.
QByteArray Maaritys(int32_t Tyyppi, const QString& Nimi, const QString& Link = QString()) {
  TKenttaMaaritys m;
  m.SetTyyppi(Tyyppi);
  m.SetNimi(Nimi);
  if (!Link.isEmpty()) m.SetLinkKanta(Link);
  return m.Maaritys();
}

struct TPuuKannat {
  TPuuKannat() {
    // The registers and field lists are made known globally before anything is added, and the
    // search window later gets only the register itself.
    SetClientKannat(&Kannat);
    SetSelkarKentat(&Kentat);
    Opp = Kannat.AddKanta(QStringLiteral("OppHenk"), QString(), QString(), QString(), 0, 0);
    TKanta* koulu = Kannat.AddKanta(QStringLiteral("KoulunTiedot"), QString(), QString(), QString(), 0, 0);
    TRekKorttiBase kentat, funktiot, koulut;
    // Field 7 links to the school register, so the tree has fields of a second register too. Every
    // 50th field gets type 10 and the others n % 3: field 100 has type 10, field 101 type 2.
    for (int32_t n = 1; n <= 2000; ++n)
      kentat.Add(n, n == 7 ? Maaritys(-1, QStringLiteral("Koulu"), QStringLiteral("KoulunTiedot"))
                           : Maaritys(n % 50 == 0 ? 10 : n % 3, QStringLiteral("Kenttä %1").arg(n)));
    for (int32_t n = 1000; n < 1300; ++n) funktiot.Add(n, Maaritys(1, QStringLiteral("Funktio %1").arg(n)));
    for (int32_t n = 1; n <= 20; ++n) koulut.Add(n, Maaritys(0, QStringLiteral("Koulun kenttä %1").arg(n)));
    // Fields go under entry 1 and functions under entry 2, so the numbers 1000 to 1299 can appear
    // in both without clashing.
    Opp->KorttiNolla()->Add(1, kentat.Data());
    Opp->KorttiNolla()->Add(2, funktiot.Data());
    koulu->KorttiNolla()->Add(1, koulut.Data());
    TKenttaList* kaikki = Kentat.KaikkiKentat(Opp);
    for (int i = 0; i < kaikki->Count(); ++i) {
      auto a = std::make_unique<TAluKentta>();
      // Fields are dealt out over the pages in turn: index 85 goes to page 6 at height 40. The
      // definition takes ownership of the layout object.
      a->SetSivu(QStringLiteral("Sivu %1").arg(i % 40 + 1));
      a->SetTop(20 * (i / 40));
      kaikki->Maaritys(i)->SetAluKentta(std::move(a));
    }
    Kentat.FilterAlu(Opp);
  }
  ~TPuuKannat() {
    // The global pointers are cleared before the members they point to are destroyed.
    SetSelkarKentat(nullptr);
    SetClientKannat(nullptr);
  }
  TClientKannat Kannat;
  TSelkarKentat Kentat;
  TKanta* Opp = nullptr;
};

void BM_FieldTreeRefreshAfterAClick(benchmark::State& state) {
  TPuuKannat k;
  THakuRuutu r(nullptr);
  r.SetKanta(k.Opp);
  r.SetRuutuTyyppi(rtAakk);
  // The node is looked up once, after the register and screen type have built the tree, and reused
  // in each round. This relies on the refresh keeping the nodes.
  TQuorNode* kentta = r.KenttaLista->Items()->DataNode(1234);
  for (auto _ : state) {
    // Adding and removing form a pair, so each round starts from the same search line.
    r.KenttaListaNodeClick(r.KenttaLista, kentta, mbLeft);
    r.PoistaClick(nullptr);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FieldTreeRefreshAfterAClick)->Unit(benchmark::kMillisecond);

void BM_AnchorFieldTreeRebuild(benchmark::State& state) {
  TPuuKannat k;
  THakuRuutu r(nullptr);
  r.SetKanta(k.Opp);
  r.SetRuutuTyyppi(rtAakk);
  for (auto _ : state) {
    // The flag is set before each call, so that no round can reuse the tree of the previous one.
    r.SetForceHaeKentat(true);
    r.HaeKentat();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnchorFieldTreeRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
