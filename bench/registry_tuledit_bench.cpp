// A definition of 20 grids of 20 x 20 cells (8,000 cells: texts, fields,
// counts, conditioned and bordered cells) opened in the report editor: read
// into the editor's definition, every grid wired to the window, the header
// and footer pages shown. Goal: < 100 ms. The ratio to Qt's JSON reading
// the same cells in the same run is reported ("vs_QJson").
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "controls/LargeFonts.h"
#include "print/TulostusCanvas.h"
#include "registry/reporteditor/TulEdit.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "registry/reporteditor/tulfile.h"
#include "support/WidgetBench.h"

namespace {

// Builds a definition text and a JSON array with the same number of cells, then times opening the
// text in an editor against Qt parsing the JSON. TTeEditori makes both strings once, when it is
// constructed, so their making stays out of the timings. The benchmark loop opens the definition
// again and again in the same editor, and the result is checked before two separate median
// measurements fill the counters.
constexpr int TeGridit = 20;
constexpr int TeKoko = 20;

QString TeMaaritys() {
  QString t = QStringLiteral(
      "Papersize 794,1123,Portrait,9\r\nHeader 0,0,794,80\r\nHeader clone\r\nHeader clone\r\n"
      "Footer 0,1043,794,80\r\nFooter clone\r\nFooter clone\r\n");
  for (int g = 0; g < TeGridit; ++g) {
    // Two columns 380 apart and ten rows 90 apart: grid 19 lands at 390,900 and ends at 985, above
    // the footer at 1043. The first row starts at 90, below the 80 high header.
    const int x = 10 + (g % 2) * 380, y = 90 + (g / 2) * 90;
    QString korkeudet, leveydet;
    for (int i = 0; i < TeKoko; ++i) {
      korkeudet += (i ? QStringLiteral(",") : QString()) + QStringLiteral("4");
      leveydet += (i ? QStringLiteral(",") : QString()) + QStringLiteral("18");
    }
    t += QStringLiteral("Grid %1,%2,370,85\r\n Font \"Arial\",8,,clWindowText\r\n RowHeights %3\r\n CellWidths %4\r\n")
             .arg(x)
             .arg(y)
             .arg(korkeudet, leveydet);
    for (int r = 0; r < TeKoko; ++r)
      for (int c = 0; c < TeKoko; ++c) {
        t += QStringLiteral("  Cell %1,%2\r\n").arg(r).arg(c);
        // TeKoko is a multiple of 5, so the row drops out and each column holds one kind: cell 3,7
        // is number 67, 67 % 5 is 2, a Count, as in all of column 7.
        switch ((r * TeKoko + c) % 5) {
          case 0: t += QStringLiteral("    Text \"Solu %1\"\r\n").arg(r * TeKoko + c); break;
          case 1: t += QStringLiteral("    Align CC\r\n    Data K2&K3\r\n"); break;
          case 2: t += QStringLiteral("    Count K1=%B0%\r\n"); break;
          case 3: t += QStringLiteral("   If K5=1\r\n    Text \"kyllä\"\r\n   EndIf\r\n"); break;
          default: t += QStringLiteral("    Border 15\r\n    Text \"\"\r\n"); break;
        }
      }
  }
  return t;
}

QByteArray TeMaaritysJson() {
  QJsonArray gridit;
  for (int g = 0; g < TeGridit; ++g) {
    QJsonArray solut;
    for (int r = 0; r < TeKoko; ++r)
      for (int c = 0; c < TeKoko; ++c)
        solut.append(QJsonObject{{QStringLiteral("row"), r},
                                 {QStringLiteral("col"), c},
                                 {QStringLiteral("font"), QStringLiteral("Arial,8,,clWindowText")},
                                 {QStringLiteral("data"), QStringLiteral("K2&K3")}});
    gridit.append(QJsonObject{{QStringLiteral("rect"), QJsonArray{10, 90, 370, 85}}, {QStringLiteral("cells"), solut}});
  }
  return QJsonDocument(gridit).toJson(QJsonDocument::Compact);
}

// Owns Ruutu through a raw pointer and deletes it, so the benchmark holds this struct by reference
// and never copies it.
struct TTeEditori {
  TTulEditRuutu* Ruutu = nullptr;
  QString Teksti = TeMaaritys();
  QByteArray Json = TeMaaritysJson();
  TTeEditori() {
    if (!GlobalPrinter) CreateGlobalPrinter();
    Ruutu = new TTulEditRuutu(nullptr);
  }
  ~TTeEditori() { delete Ruutu; }
  void Avaa() {
    Ruutu->TulFile()->LueMaaritys(Teksti);
    Ruutu->YlaTabiChange(nullptr);
    Ruutu->AlaTabiChange(nullptr);
  }
  int Soluja() const {
    int n = 0;
    for (TTulEditGrid* g : Ruutu->TulFile()->Grids()) n += g->RowCount() * g->ColCount();
    return n;
  }
};

void BM_TulEdit_Avaa(benchmark::State& state) {
  // Set before the editor is fetched, so that an editor built on this call is also laid out at 96
  // dpi, where 794 x 1123 pixels is an A4 page.
  TScreenPixelsScope dpi(96);
  TTeEditori& e = WidgetBenchKept<TTeEditori>();
  for (auto _ : state) e.Avaa();
  // Expects 20 grids and 20 * 20 * 20 = 8,000 cells. As the same editor was loaded repeatedly,
  // this also shows that a load replaces the earlier grids instead of adding to them.
  if (e.Ruutu->TulFile()->Grids().size() != TeGridit || e.Soluja() != TeGridit * TeKoko * TeKoko)
    state.SkipWithError("the definition did not open whole");
  const double oma = WidgetBenchMediaani(nullptr, [&] { e.Avaa(); });
  const double ankkuri = WidgetBenchMediaani(nullptr, [&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(e.Json)); });
  state.counters["ms"] = oma;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QJson"] = oma / ankkuri;
  state.counters["cells"] = e.Soluja();
}
BENCHMARK(BM_TulEdit_Avaa)->Unit(benchmark::kMillisecond);

}  // namespace
