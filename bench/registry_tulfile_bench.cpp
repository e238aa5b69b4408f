// A report definition of 50 grids of 10 x 10 cells (texts, field, count,
// sum and conditioned cells, bordered empty cells) read into a document on
// the editor's page, and written out. Goals: < 50 ms each. Each reports its
// ratio to Qt's JSON reading and writing the same cells in the same run
// ("vs_QJson"): below 1 is faster than the anchor.
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "print/TulostusCanvas.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "registry/reporteditor/tulfile.h"
#include "support/WidgetBench.h"

namespace {

// Times a report document reading a generated definition and writing it back as text, each against
// Qt's JSON doing its half. TTFSivu holds the page, the document and both source strings, and the
// two benchmarks work on its one document. Reading is checked by counting grids and cells, writing
// by comparing the output with the text that was read.
constexpr int GridLkm = 50;
constexpr int Koko = 10;

// The text as the writer lays it out: five grids a column, two columns.
QString Maaritys() {
  // The write benchmark compares its output with this text character by character, so the CRLF
  // ends, the indents and the space after SearchOrder are all part of the data.
  QString t = QStringLiteral(
      "Papersize 794,1123,Portrait,9\r\nSearch 1,\r\nSearchOrder \r\nSearchSplit \r\nHeader clone\r\nHeader clone\r\n"
      "Header clone\r\nFooter clone\r\nFooter clone\r\nFooter clone\r\n");
  for (int g = 0; g < GridLkm; ++g) {
    // Ten places serve 50 grids: the % 5 sends grid 10 back to 10,10, on top of grid 0, so five
    // grids share each place. The lowest row starts at 850 and ends at 1050, inside the 1123 high
    // page.
    const int x = 10 + (g % 2) * 380, y = 10 + (g / 2 % 5) * 210;
    t += QStringLiteral("Grid %1,%2,370,200\r\n RowHeights 20,20,20,20,20,20,20,20,20,20\r\n"
                        " CellWidths 37,37,37,37,37,37,37,37,37,37\r\n")
             .arg(x)
             .arg(y);
    // Later grids share the font the cells before them wrote.
    if (g == 0) t.replace(QStringLiteral("370,200\r\n RowHeights"), QStringLiteral("370,200\r\n Font \"Arial\",10,,clWindowText\r\n RowHeights"));
    for (int r = 0; r < Koko; ++r)
      for (int c = 0; c < Koko; ++c) {
        t += QStringLiteral("  Cell %1,%2\r\n").arg(r).arg(c);
        // Ten is not a multiple of 6, so the kinds shift from row to row: cell 1,2 is number 12
        // and gets a text, while cell 0,2 gets a count.
        switch ((r * Koko + c) % 6) {
          case 0: t += QStringLiteral("    Text \"Solu %1\"\r\n").arg(r * Koko + c); break;
          case 1: t += QStringLiteral("    Font \"Arial\",8,B,clBlack\r\n    Align CC\r\n    Data K2&K3\r\n"); break;
          case 2: t += QStringLiteral("    Count K1=%B0%\r\n"); break;
          // Cell 9,9 is number 99 and 99 % 6 is 3, so a grid's last font line is this Arial 10. It
          // equals the font in the first grid's heading, which is why later grids need no Font
          // line of their own.
          case 3: t += QStringLiteral("    Font \"Arial\",10,,clWindowText\r\n    Sum K10\r\n"); break;
          case 4:
            t += QStringLiteral("   If K5=1\r\n    Text \"kyllä\"\r\n   EndIf\r\n   If K5=0\r\n    Text \"ei\"\r\n"
                                "   EndIf\r\n");
            break;
          default: t += QStringLiteral("    Border 15\r\n    Text \"\"\r\n"); break;
        }
      }
  }
  return t;
}

// The same cells as JSON, for the anchor.
QByteArray MaaritysJson() {
  QJsonArray gridit;
  for (int g = 0; g < GridLkm; ++g) {
    QJsonArray solut;
    for (int r = 0; r < Koko; ++r)
      for (int c = 0; c < Koko; ++c)
        solut.append(QJsonObject{{QStringLiteral("row"), r},
                                 {QStringLiteral("col"), c},
                                 {QStringLiteral("font"), QStringLiteral("Arial,8,B,clBlack")},
                                 {QStringLiteral("data"), QStringLiteral("K2&K3")}});
    gridit.append(QJsonObject{{QStringLiteral("rect"), QJsonArray{10, 10, 370, 200}}, {QStringLiteral("cells"), solut}});
  }
  return QJsonDocument(gridit).toJson(QJsonDocument::Compact);
}

// Form is declared before Doc, so Doc is destroyed first, while the form that carries its page
// still exists.
struct TTFSivu {
  TForm Form;
  TTulEditPohja* Pohja = nullptr;
  tulfile::TTulosteFile Doc;
  QString Teksti = Maaritys();
  QByteArray Json = MaaritysJson();

  TTFSivu() {
    if (!GlobalPrinter) CreateGlobalPrinter();
    Form.SetBounds(0, 0, 850, 1200);
    Pohja = new TTulEditPohja(&Form);
    Pohja->SetParent(&Form);
    Pohja->SetBounds(0, 0, 794, 1123);
    Doc.SetPohja(Pohja);
  }
  int Soluja() const {
    int n = 0;
    for (TTulEditGrid* g : Doc.Grids()) n += g->RowCount() * g->ColCount();
    return n;
  }
};

void BM_TulosteMaaritys_Read(benchmark::State& state) {
  TScreenPixelsScope dpi(96);
  TTFSivu& s = WidgetBenchKept<TTFSivu>();
  for (auto _ : state) s.Doc.LueMaaritys(s.Teksti);
  // The same document was read into many times, so exactly 50 grids and 5,000 cells also means
  // that nothing was left over from the previous read.
  if (s.Doc.Grids().size() != GridLkm || s.Soluja() != GridLkm * Koko * Koko)
    state.SkipWithError("the definition did not read whole");
  const double oma = WidgetBenchMediaani(nullptr, [&] { s.Doc.LueMaaritys(s.Teksti); });
  const double ankkuri = WidgetBenchMediaani(nullptr, [&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(s.Json)); });
  state.counters["ms"] = oma;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QJson"] = oma / ankkuri;
  // QString::size() counts UTF-16 units, so this is thousands of characters by 1,024, not the
  // bytes held in memory.
  state.counters["text_kB"] = static_cast<double>(s.Teksti.size()) / 1024.0;
}
BENCHMARK(BM_TulosteMaaritys_Read)->Unit(benchmark::kMillisecond);

void BM_TulosteMaaritys_Write(benchmark::State& state) {
  TScreenPixelsScope dpi(96);
  TTFSivu& s = WidgetBenchKept<TTFSivu>();
  // Read here as well, because a benchmark filter can run the writing without the reading
  // benchmark before it.
  s.Doc.LueMaaritys(s.Teksti);
  for (auto _ : state) benchmark::DoNotOptimize(s.Doc.MaaritysTeksti());
  if (s.Doc.MaaritysTeksti() != s.Teksti) state.SkipWithError("the written text differs from the one read");
  const double oma = WidgetBenchMediaani(nullptr, [&] { benchmark::DoNotOptimize(s.Doc.MaaritysTeksti()); });
  // Parsed once outside the measured lambda, so that the anchor times only the writing.
  const QJsonDocument json = QJsonDocument::fromJson(s.Json);
  const double ankkuri =
      WidgetBenchMediaani(nullptr, [&] { benchmark::DoNotOptimize(json.toJson(QJsonDocument::Compact)); });
  state.counters["ms"] = oma;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QJson"] = oma / ankkuri;
}
BENCHMARK(BM_TulosteMaaritys_Write)->Unit(benchmark::kMillisecond);

}  // namespace
