// The page builder of report-editor printouts: a print reply of a list
// report over 20,000 cards (four values and a card marker each) turned into
// the printout's grid. Goal: < 200 ms. The anchor ("vs_QStandardItemModel")
// puts the same texts into a stock item model of 20,000 rows in the same
// run: below 1 is faster than the anchor.
#include <benchmark/benchmark.h>

#include <QStandardItemModel>
#include <memory>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "print/TulostusTauluCanvas.h"
#include "record/kortti.h"
#include "registry/reporteditor/TulostusTulostusEditorista.h"
#include "support/WidgetBench.h"

namespace {

constexpr int Kortteja = 20000;
constexpr int Sarakkeita = 4;

QString Arvo(int k, int c) { return QStringLiteral("Arvo %1/%2").arg(k).arg(c); }

// Opens the page builder for direct use: the inherited constructors are taken as they are, and the
// steps around the building are made empty so that RakennaGrid can be called alone.
class TRakentaja : public TTulostusEditoriTulostaja {
 public:
  using TTulostusEditoriTulostaja::TTulostusEditoriTulostaja;

 protected:
  void AlustaTulostus() override {}
  void OsaValmis() override {}
  void TulostusValmis(bool) override {}
  void LahetysValmis() override {}
};

// The canvas is declared before the builder, which gets its address, so it is constructed first
// and destroyed last.
struct TLuettelo {
  TTulostusTauluCanvas Taulu;
  TRakentaja T{nullptr, &Taulu};
  QByteArray Lohko;

  TLuettelo() {
    // The layout is one grid with a single row of four cells, 4 x 175 = 700 wide, tied to fields
    // K2 to K5. Rakenna() takes the first grid, so the text must define at least one.
    T.Tuloste().LoadTuloste(QStringLiteral("GRID 40,40,700,40\r\nGRIDPROP List\r\nCELLWIDTHS 175,175,175,175\r\n"
                                           "ROWHEIGHTS 20\r\nCELL 0,0\r\nDATA K2\r\nCELL 0,1\r\nDATA K3\r\n"
                                           "CELL 0,2\r\nDATA K4\r\nCELL 0,3\r\nDATA K5"));
    TRekKorttiBase kortti;
    // The marker carries -1 as both row and column, where a value has its real cell, and so ends
    // the values of one card.
    const QByteArray merkki = SmallIntToRaw(-1) + SmallIntToRaw(-1) + QByteArray("CARD");
    // Each card adds four values and one marker, 100,000 entries in all. A value entry is the row
    // 0, the column, two zero bytes and the text in UTF-8.
    for (int k = 0; k < Kortteja; ++k) {
      for (int c = 0; c < Sarakkeita; ++c)
        kortti.AddNew(SmallIntToRaw(0) + SmallIntToRaw(c) + QByteArray(2, '\0') + Arvo(k, c).toUtf8());
      kortti.AddNew(merkki);
    }
    Lohko = kortti.Data();
  }
  void Rakenna() { T.RakennaGrid(7, T.Tuloste().Grids().front(), Lohko); }
};

void BM_EditoriTuloste_Luettelo20000(benchmark::State& state) {
  // A fixed 96 dpi for the whole function keeps the measures independent of the screen.
  TScreenPixelsScope dpi(96);
  TLuettelo& l = WidgetBenchKept<TLuettelo>();
  for (auto _ : state) {
    state.PauseTiming();
    // The canvas is emptied before a build and not after it, so each build starts from nothing and
    // the last grid remains for the row check below.
    l.Taulu.Clear();
    l.Taulu.FreeTulostusGrids();
    state.ResumeTiming();
    l.Rakenna();
  }
  if (!l.Taulu.MainGrid() || l.Taulu.MainGrid()->RowCount() != Kortteja)
    state.SkipWithError("the list did not get a line per card");
  const auto tyhjenna = [&l] {
    l.Taulu.Clear();
    l.Taulu.FreeTulostusGrids();
  };
  const double oma = WidgetBenchMediaani(tyhjenna, [&l] { l.Rakenna(); }, 7);
  const double ankkuri = WidgetBenchMediaani(nullptr,
                                             [] {
                                               // The model is made and destroyed inside the timed
                                               // function, so the anchor includes freeing its
                                               // 80,000 items, which the model owns. It also
                                               // formats the texts, whereas the builder reads them
                                               // from the ready block.
                                               QStandardItemModel m(Kortteja, Sarakkeita);
                                               for (int k = 0; k < Kortteja; ++k)
                                                 for (int c = 0; c < Sarakkeita; ++c)
                                                   m.setItem(k, c, new QStandardItem(Arvo(k, c)));
                                             },
                                             7);
  state.counters["ms"] = oma;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QStandardItemModel"] = oma / ankkuri;
}
BENCHMARK(BM_EditoriTuloste_Luettelo20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
