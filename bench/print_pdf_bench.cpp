// A long list printout (50 rows a page) cut into pages and written to PDF,
// beside QPdfWriter drawing the same texts and lines directly as the
// anchor. Goal: at least 400 pages/s and 0.9 of the anchor's rate, the
// memory beyond the PDF itself not growing with the page count.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <memory>

#include "platform/Printers.h"
#include "print/TulostusGrid.h"
#include "print/TulostusSivutus.h"
#include "print/TulostusSynPdf.h"

namespace {

constexpr int kRowsPerPage = 50;

// VmRSS of this process in kB.
long PrintBenchRssKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

// With Toistuvat, the names come from a list of 40, as a timetable's cells
// repeat a few teachers, rooms and subjects.
bool PrintBenchToistuvat = false;

QString PrintBenchText(int r, int c) {
  switch (c) {
    case 0:
      return QString::number(r + 1);
    case 1:
      return QStringLiteral("Virtanen-Mäkelä, Aino %1").arg(PrintBenchToistuvat ? r % 40 : r);
    default:
      return QStringLiteral("%1A").arg(7 + r % 3);
  }
}

// The list: three columns from 15 mm, rows of 5 mm, 250 mm of them a page.
std::unique_ptr<TTulostusGrid> PrintBenchGrid(int rows) {
  auto g = std::make_unique<TTulostusGrid>();
  g->SetColWidths({2000, 9000, 3000});
  int x = 1500;
  for (int c = 0; c < 3; ++c) {
    g->Column(c)->SetLeft(x);
    g->Column(c)->SetBorderBits(8);
    x += g->Column(c)->Width();
  }
  g->SetLeft(1500);
  g->SetTop(1500);
  g->SetWidth(x - 1500);
  g->SetHeight(kRowsPerPage * 500);
  g->SetBorderBits(15);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 3; ++c) g->CreateCell(r, c, 0)->SetText(PrintBenchText(r, c));
    g->RowItem(r)->SetHeight(500);
  }
  return g;
}

// One printout of the grid to PDF; returns the PDF's size.
qint64 PrintBenchPdf(TTulostusGrid* grid, int pages, bool* pageCountOk) {
  TSynPdfTulostaja t;
  TVirtualSynPdfPrinter* d = t.PdfPrinter();
  d->SetPageWidth(d->Convertmm2PrtPix(21000));
  d->SetPageHeight(d->Convertmm2PrtPix(29700));
  grid->SetKursori(0);
  grid->SetSivutettu(0);
  TTulostusSivuttaja s;
  s.PageWidth = 21000;
  s.PageHeight = 29700;
  s.SetPageList(t.Pages());
  s.Grids()->Add(grid);
  s.Sivuta();
  t.PrepareKetjut();
  t.PrintToPrinter(1, t.ThumbSivuLkm());
  const QByteArray pdf = d->Doc()->SaveToBytes();
  benchmark::DoNotOptimize(pdf.data());
  // For comparing the output of two builds.
  if (const QString keep = qEnvironmentVariable("PRINT_BENCH_KEEP_PDF"); !keep.isEmpty()) {
    QFile f(keep);
    if (f.open(QIODevice::WriteOnly)) f.write(pdf);
  }
  if (pageCountOk) *pageCountOk = t.Pages()->Count() == pages;
  return pdf.size();
}

// The same texts, row frames and column lines drawn straight with QPainter.
qint64 PrintBenchAnchor(int pages) {
  QByteArray data;
  {
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setResolution(75);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    p.setFont(font);
    const double k = 75.0 / 2540;
    for (int page = 0; page < pages; ++page) {
      if (page > 0) w.newPage();
      p.drawRect(QRectF(1500 * k, 1500 * k, 14000 * k, 25000 * k));
      for (double x : {1500.0, 3500.0, 12500.0}) p.drawLine(QPointF(x * k, 1500 * k), QPointF(x * k, 26500 * k));
      for (int r = 0; r < kRowsPerPage; ++r) {
        const int row = page * kRowsPerPage + r;
        const double y = (1500 + r * 500 + 50) * k;
        p.drawText(QPointF(1600 * k, y + 10), PrintBenchText(row, 0));
        p.drawText(QPointF(3600 * k, y + 10), PrintBenchText(row, 1));
        p.drawText(QPointF(12600 * k, y + 10), PrintBenchText(row, 2));
      }
    }
  }
  benchmark::DoNotOptimize(data.data());
  return data.size();
}

void BM_PaginateAndWritePdf(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  std::unique_ptr<TTulostusGrid> grid = PrintBenchGrid(pages * kRowsPerPage);
  long growthKb = 0;
  qint64 pdfBytes = 0;
  for (auto _ : state) {
    const long before = PrintBenchRssKb();
    bool ok = true;
    pdfBytes = PrintBenchPdf(grid.get(), pages, &ok);
    growthKb = PrintBenchRssKb() - before - static_cast<long>(pdfBytes / 1024);
    if (!ok) state.SkipWithError("unexpected page count");
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
  state.counters["pdf_kB"] = static_cast<double>(pdfBytes) / 1024;
  state.counters["rss_beyond_pdf_kB"] = static_cast<double>(growthKb);
  state.counters["rss_kB"] = static_cast<double>(PrintBenchRssKb());
}

void BM_QPdfWriterDirect(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  qint64 pdfBytes = 0;
  for (auto _ : state) pdfBytes = PrintBenchAnchor(pages);
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
  state.counters["pdf_kB"] = static_cast<double>(pdfBytes) / 1024;
}

// Both in turn in every iteration, so that both see the same load of a
// shared machine: ratio = the anchor's time / the printout's time. The
// second argument 1 repeats the names (see PrintBenchText).
void BM_RatioToAnchor(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  PrintBenchToistuvat = state.range(1) != 0;
  std::unique_ptr<TTulostusGrid> grid = PrintBenchGrid(pages * kRowsPerPage);
  double ours = 0;
  double anchor = 0;
  bool anchorFirst = false;
  for (auto _ : state) {
    // The order alternates: whichever runs second pays for the heap the
    // first one left behind.
    QElapsedTimer et;
    if (anchorFirst) {
      et.start();
      PrintBenchAnchor(pages);
      anchor += static_cast<double>(et.nsecsElapsed());
    }
    et.start();
    PrintBenchPdf(grid.get(), pages, nullptr);
    ours += static_cast<double>(et.nsecsElapsed());
    if (!anchorFirst) {
      et.start();
      PrintBenchAnchor(pages);
      anchor += static_cast<double>(et.nsecsElapsed());
    }
    anchorFirst = !anchorFirst;
  }
  const double n = static_cast<double>(pages) * static_cast<double>(state.iterations());
  state.counters["ratio"] = ours > 0 ? anchor / ours : 0;
  state.counters["pages/s"] = ours > 0 ? n / (ours / 1e9) : 0;
  state.counters["anchor_pages/s"] = anchor > 0 ? n / (anchor / 1e9) : 0;
  PrintBenchToistuvat = false;
}

}  // namespace

BENCHMARK(BM_PaginateAndWritePdf)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPdfWriterDirect)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RatioToAnchor)
    ->ArgsProduct({{250, 500, 1000}, {0, 1}})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
