// A report page in the editor: 10 grids of 20 x 20 cells (short texts,
// field and sum cells, bordered empty cells). Repainting the page, and
// laying one grid out again after a column split. Goals: < 10 and < 5 ms.
// Each reports its ratio to stock Qt doing the like in the same run
// ("vs_QTableView": 10 table views of the same texts rendered; a column
// inserted into one of them): below 1 is faster than the anchor.
#include <benchmark/benchmark.h>

#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "print/TulostusCanvas.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "registry/reporteditor/tulfile.h"
#include "support/WidgetBench.h"

namespace {

constexpr int GridLkm = 10;
constexpr int Koko = 20;
constexpr int SoluW = 30, SoluH = 15;

// Short texts that fit their cells, as a report's table holds.
QString SolunTeksti(int g, int r, int c) { return QString::number((g * Koko + r) * Koko + c); }

// The page: two columns of five grids.
struct TTESivu {
  TForm Form;
  TTulEditPohja* Pohja = nullptr;
  tulfile::TTulosteFile Doc;
  std::vector<TTulEditGrid*> Gridit;
  TBitmap Kuva;

  TTESivu() {
    if (!GlobalPrinter) CreateGlobalPrinter();
    Form.SetBounds(0, 0, 1300, 1650);
    Pohja = new TTulEditPohja(&Form);
    Pohja->SetParent(&Form);
    Pohja->SetBounds(0, 0, 1260, 1600);
    Doc.SetPohja(Pohja);
    for (int g = 0; g < GridLkm; ++g) {
      const int x = 10 + (g % 2) * (Koko * SoluW + 20), y = 10 + (g / 2) * (Koko * SoluH + 10);
      TTulEditGrid* grid = Doc.CreateGrid(NormTaulu, TRect(x, y, x + Koko * SoluW, y + Koko * SoluH));
      grid->SetDefaultHeight(SoluH);
      grid->SetDefaultWidth(SoluW);
      grid->SetColCount(Koko);
      grid->SetRowCount(Koko);
      for (int i = 0; i < Koko; ++i) {
        grid->SetColWidth(i, SoluW);
        grid->SetRowHeight(i, SoluH);
      }
      grid->Font()->SetSize(8);
      for (int r = 0; r < Koko; ++r)
        for (int c = 0; c < Koko; ++c) {
          TTulEditCell* cell = grid->EditCell(r, c);
          cell->Font()->SetSize(8);
          switch ((r * Koko + c) % 8) {
            case 0:
            case 1:
            case 2:
            case 3:
              cell->SetTyyppi(TCellTyyppi::clTeksti);
              cell->SetText(SolunTeksti(g, r, c));
              break;
            case 4:
            case 5:
              cell->SetTyyppi(TCellTyyppi::clKentta);
              cell->SetMaaritys(QStringLiteral("K2"));
              cell->SetMaaritysText(QStringLiteral("Nimi"));
              break;
            case 6:
              cell->SetTyyppi(TCellTyyppi::clSumma);
              cell->SetSummaMaaritys(QStringLiteral("K10"));
              cell->SetSummaMaaritysText(QStringLiteral("Summa"));
              break;
            default: cell->SetBorderBits(15); break;
          }
        }
      grid->Show();
      Gridit.push_back(grid);
    }
  }
  void Piirra() { Pohja->PaintTo(Kuva); }
};

// The anchor: ten stock table views of the same texts.
struct TTEAnkkuri {
  std::vector<std::unique_ptr<QStandardItemModel>> Mallit;
  std::vector<std::unique_ptr<QTableView>> Nakymat;
  QImage Kuva{Koko * SoluW, Koko * SoluH, QImage::Format_RGB32};

  TTEAnkkuri() {
    for (int g = 0; g < GridLkm; ++g) {
      auto m = std::make_unique<QStandardItemModel>(Koko, Koko);
      for (int r = 0; r < Koko; ++r)
        for (int c = 0; c < Koko; ++c) m->setItem(r, c, new QStandardItem(SolunTeksti(g, r, c)));
      auto v = std::make_unique<QTableView>();
      v->setModel(m.get());
      v->horizontalHeader()->hide();
      v->verticalHeader()->hide();
      v->horizontalHeader()->setDefaultSectionSize(SoluW);
      v->verticalHeader()->setDefaultSectionSize(SoluH);
      v->resize(Koko * SoluW, Koko * SoluH);
      v->show();
      Mallit.push_back(std::move(m));
      Nakymat.push_back(std::move(v));
    }
  }
  void Piirra() {
    for (auto& v : Nakymat) v->render(&Kuva);
  }
};

void BM_TulEditSivu_Repaint(benchmark::State& state) {
  TScreenPixelsScope dpi(96);
  TTESivu& s = WidgetBenchKept<TTESivu>();
  s.Piirra();
  for (auto _ : state) s.Piirra();
  if (s.Kuva.Width() != 1260) state.SkipWithError("the page did not paint");
  const double oma = WidgetBenchMediaani(nullptr, [&] { s.Piirra(); });
  TTEAnkkuri& a = WidgetBenchKept<TTEAnkkuri>();
  a.Piirra();
  const double ankkuri = WidgetBenchMediaani(nullptr, [&] { a.Piirra(); });
  state.counters["ms"] = oma;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QTableView"] = oma / ankkuri;
}
BENCHMARK(BM_TulEditSivu_Repaint)->Unit(benchmark::kMillisecond);

// A column split and the grid fitted to its control again; then its
// repaint as the editor shows it.
void BM_TulEditSivu_SplitColumn(benchmark::State& state) {
  TScreenPixelsScope dpi(96);
  TTESivu& s = WidgetBenchKept<TTESivu>();
  TTulEditGrid* g = s.Gridit[3];
  const auto palauta = [g] {
    g->RemoveColumn(7);
    g->SetColCount(Koko);
    for (int i = 0; i < Koko; ++i) g->SetColWidth(i, SoluW);
  };
  const auto jaa = [g] {
    g->SplitColumn(7);
    g->ReCountCells();
  };
  for (auto _ : state) {
    state.PauseTiming();
    palauta();
    state.ResumeTiming();
    jaa();
  }
  if (g->ColCount() < Koko) state.SkipWithError("the split lost columns");
  const double oma = WidgetBenchMediaani(palauta, jaa);
  TBitmap kuva;
  const double piirto = WidgetBenchMediaani(palauta, [&] {
    jaa();
    g->PaintTo(kuva);
  });
  TTEAnkkuri& a = WidgetBenchKept<TTEAnkkuri>();
  QStandardItemModel* m = a.Mallit[3].get();
  QTableView* v = a.Nakymat[3].get();
  const double ankkuri = WidgetBenchMediaani([m] { m->setColumnCount(Koko); },
                                  [m, v] {
                                    m->insertColumn(7);
                                    v->horizontalHeader()->resizeSection(7, SoluW / 2);
                                    v->horizontalHeader()->resizeSection(8, SoluW / 2);
                                    v->doItemsLayout();
                                  });
  state.counters["ms"] = oma;
  state.counters["with_repaint_ms"] = piirto;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QTableView"] = oma / ankkuri;
}
BENCHMARK(BM_TulEditSivu_SplitColumn)->Unit(benchmark::kMillisecond);

}  // namespace
