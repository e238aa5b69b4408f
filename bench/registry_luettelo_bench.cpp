// The summaries' printouts after the server's replies: a list report of
// 20,000 cards laid out (goal < 1 s) and written to PDF (goal: at least 0.9
// of QPdfWriter drawing the same rows on as many pages in the same run), and
// a distribution of 20,000 cards by three grouping fields counted and laid
// out (goal < 200 ms; the statistics field holds 500 distinct values, the
// grouping fields 6, 4 and 3, so 12 blocks of 500 rows by 6 columns).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <map>
#include <memory>

#include "controls/LargeFonts.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kortti.h"
#include "registry/summaries/Jakaumat.h"
#include "registry/summaries/ListTlst.h"
#include "support/WidgetBench.h"

namespace {

// Cards in the list reply and rows in the distribution's work table alike, so both goals are
// measured on the same amount of data.
constexpr int kKortit = 20000;

// Two bytes, the low one first: 258 becomes 02 01. The mask keeps negative numbers working too, so
// -1 becomes FF FF.
QByteArray Int16(int v) { return QByteArray(1, static_cast<char>(v & 0xff)) + QByteArray(1, static_cast<char>((v >> 8) & 0xff)); }

// Both the reply and the QPainter anchor take their texts from here, which keeps the two drawing
// the same rows. Card 100 gives "Sukunimi100", "Etunimi 3" (100 % 97) and "2A" (1 + 100 % 9, then
// the letter at 100 % 4 = 0).
QString LuetteloArvo(int Kortti, int Sarake) {
  switch (Sarake) {
    case 0: return QStringLiteral("Sukunimi%1").arg(Kortti);
    case 1: return QStringLiteral("Etunimi %1").arg(Kortti % 97);
    default: return QStringLiteral("%1%2").arg(1 + Kortti % 9).arg(QChar(u'A' + Kortti % 4));
  }
}

// The server's list reply: per card three values and the card's end.
QByteArray LuetteloVastaus() {
  TRekKorttiBase k;
  for (int c = 0; c < kKortit; ++c) {
    // A value item is a 0, the column number, two zero bytes and the text in UTF-8. The column
    // number follows the order of LuetteloArvo's cases.
    for (int s = 0; s < 3; ++s) k.AddNew(Int16(0) + Int16(s) + QByteArray(2, '\0') + LuetteloArvo(c, s).toUtf8());
    // The end of a card carries -1 in both numbers, which sets it apart from the value items,
    // whose first number is 0.
    k.AddNew(Int16(-1) + Int16(-1) + "CARD");
  }
  return k.Data();
}

void LuetteloMaaritys(TListaTulostaja& L) {
  TTulostusLista& l = L.TulLista();
  l.Font.SetName(QStringLiteral("DejaVu Sans"));
  l.Header = QStringList{QStringLiteral("Oppilaat")};
  // The columns must stay in the order of LuetteloArvo's cases 0, 1 and 2, or the headings no
  // longer match the values under them.
  for (const char* o : {"Sukunimi", "Etunimi", "Luokka"}) TTulostusLista::AddData(&l.DataLista, QString::fromLatin1(o), QStringLiteral("K2"));
  l.Otsikot = true;
  l.Varjostus = true;
}

// One list laid out into Taulu: the grids, then the reply's rows.
void Asettele(TListaTulostaja& L, TTulostusTauluSelkar& Taulu, const QByteArray& Vastaus) {
  // TaytaLuettelo is given no table of its own, so the call that names Taulu has to come before
  // it.
  L.Asettele(Taulu, {});
  L.TaytaLuettelo(Vastaus);
}

// Counts the page objects by their text in four spellings. The character after "Page" is part of
// each pattern, so the page tree's "/Type /Pages" is not counted. A result of 0 is taken by the
// caller as a failed printout.
int PdfSivut(const QByteArray& Pdf) { return static_cast<int>(Pdf.count("/Type /Page\n") + Pdf.count("/Type/Page/") + Pdf.count("/Type /Page ") + Pdf.count("/Type/Page>>")); }

// The same rows drawn straight with QPainter on Sivut pages.
qint64 LuetteloAnkkuri(int Sivut) {
  QByteArray data;
  {
    // The inner block ends the painter first, then the writer and the buffer, so the PDF is
    // complete in data before its size is read.
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setResolution(75);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    p.setFont(font);
    // Rounded up so that no row is left over; Sivut must be above 0. With 300 pages this gives 67
    // rows a page: the page at index 298 gets the last 34, and the one after it only the heading.
    const int riveja = (kKortit + Sivut - 1) / Sivut;
    // Turns hundredths of a millimetre into dots at the 75 dpi set above, an inch being 2540 of
    // them: the left edge 1000 is about 29.5 dots and the row height 450 about 13.3.
    const double k = 75.0 / 2540;
    for (int sivu = 0; sivu < Sivut; ++sivu) {
      // The writer starts with its first page open, so a new page here on round 0 would leave a
      // blank one in front.
      if (sivu > 0) w.newPage();
      p.drawText(QPointF(1000 * k, 800 * k), QStringLiteral("Oppilaat"));
      for (int r = 0; r < riveja; ++r) {
        const int c = sivu * riveja + r;
        if (c >= kKortit) break;
        const double y = (1500 + r * 450) * k;
        // y is the text's baseline, so the band starts 12 dots above it. Odd rows are shaded, as
        // the list too is asked for shading.
        if (c % 2) p.fillRect(QRectF(1000 * k, y - 12, 15000 * k, 450 * k), QColor(0xCC, 0xEB, 0xFF));
        for (int s = 0; s < 3; ++s) p.drawText(QPointF((1000 + s * 4000) * k, y), LuetteloArvo(c, s));
      }
    }
  }
  benchmark::DoNotOptimize(data.data());
  return data.size();
}

void BM_Luettelo_Asettelu(benchmark::State& state) {
  TScreenPixelsScope dpi(96);
  if (!GlobalPrinter) CreateGlobalPrinter();
  const QByteArray vastaus = LuetteloVastaus();
  for (auto _ : state) {
    TListaTulostaja l;
    LuetteloMaaritys(l);
    TTulostusTauluSelkar taulu;
    Asettele(l, taulu, vastaus);
    // One row per card, counted from 0: the last filled row has to be 19999.
    if (taulu.MainGrid()->LastFilledRow() != kKortit - 1) state.SkipWithError("the list did not lay out whole");
  }
}
BENCHMARK(BM_Luettelo_Asettelu)->Unit(benchmark::kMillisecond);

void BM_Luettelo_Pdf(benchmark::State& state) {
  TScreenPixelsScope dpi(96);
  if (!GlobalPrinter) CreateGlobalPrinter();
  const QByteArray vastaus = LuetteloVastaus();
  const QString polku = QDir::tempPath() + QStringLiteral("/selkar_luettelo_bench.pdf");
  int sivut = 0;
  // Printer, table and layout are made anew on each call, so a round pays for the whole path from
  // the reply to the file. The reply itself is built outside and is not timed.
  auto oma = [&] {
    TListaTulostaja l;
    LuetteloMaaritys(l);
    TTulostusTauluSelkar taulu;
    taulu.SetTulostusKohde(PdfTiedosto);
    Asettele(l, taulu, vastaus);
    taulu.SetTiedosto(polku);
    taulu.TulostaPdf(&taulu);
  };
  for (auto _ : state) oma();
  QFile f(polku);
  // The page count comes from the file the loop just wrote, so it is read before the file is
  // removed. If the file doesn't open, sivut stays 0 and the benchmark stops before the anchor
  // would divide by it.
  if (f.open(QIODevice::ReadOnly)) sivut = PdfSivut(f.readAll());
  f.close();
  QFile::remove(polku);
  if (sivut <= 0) {
    state.SkipWithError("no pages written");
    return;
  }
  const double omaMs = WidgetBenchMediaani(nullptr, oma, 5);
  QFile::remove(polku);
  const double ankkuri = WidgetBenchMediaani(nullptr, [&] { LuetteloAnkkuri(sivut); }, 5);
  state.counters["ms"] = omaMs;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["pages"] = sivut;
  // Goal: at least 0.9 (the anchor's time over ours).
  state.counters["speed_vs_QPdfWriter"] = ankkuri / omaMs;
}
// One iteration is enough to write the file whose pages are counted; the counters come from the
// separate measurements after the loop.
BENCHMARK(BM_Luettelo_Pdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the distribution

std::vector<QStringList> JakaumaTyo() {
  std::vector<QStringList> w(5);
  for (int c = 0; c < kKortit; ++c) {
    w[0] << QString::number(c + 1);
    w[1] << QStringLiteral("%1A").arg(1 + c % 6);
    // 7919 and 500 share no factor, so 500 cards in a row give 500 different values, in mixed
    // order: cards 0, 1 and 2 give 0, 419 and 338. The largest product, about 158 million, fits an
    // int.
    w[2] << QStringLiteral("Kunta %1").arg((c * 7919) % 500);
    w[3] << QStringLiteral("Koulu %1").arg(c % 4);
    // The year follows from the class, as c % 6 fixes c % 3: class 1A is found only with 2024.
    // That is why the groupings make 12 blocks and not 6 * 4 * 3 = 72.
    w[4] << QString::number(2024 + c % 3);
  }
  return w;
}

struct TJakaumaBench {
  TJakaumaForm Lomake;
  TJakaumaBench() {
    TJakauma& j = Lomake.Jakauma();
    j.Tilastoiva.Nimi = QStringLiteral("Kotikunta");
    for (const char* n : {"Luokka", "Koulu", "Vuosi"}) {
      auto k = std::make_unique<TJakaumaKentta>();
      k->Nimi = QString::fromLatin1(n);
      j.Ryhmittelevat.Add(std::move(k));
    }
    j.LaskuMuoto = 1;
  }
};

void BM_Jakauma_Ryhmitelty(benchmark::State& state) {
  TScreenPixelsScope dpi(96);
  if (!GlobalPrinter) CreateGlobalPrinter();
  // The form is kept between rounds, so each round sets its tables at the start and releases them
  // at the end.
  TJakaumaBench& b = WidgetBenchKept<TJakaumaBench>();
  const std::vector<QStringList> tyo = JakaumaTyo();
  int solut = 0;
  auto oma = [&] {
    b.Lomake.AsetaTaulukot(tyo);
    TJakaumaTuloste t;
    t.Alusta(std::make_unique<TTulostusTauluSelkar>(), QString());
    b.Lomake.TulostaRyhmitelty(t);
    // Read while t still owns the table, which goes away with it at the end of the round.
    solut = t.Taulu()->MainGrid()->Cells()->Count();
    b.Lomake.VapautaTaulukot();
  };
  for (auto _ : state) oma();
  // Anchor: the same triples counted in a hash and the value lists sorted.
  auto ankkuri = [&] {
    QHash<QString, int> lkm;
    // The four values repeat together after 1500 cards (12 groupings against 500 values), so the
    // hash ends up with 1500 keys, each counted 13 or 14 times.
    for (int c = 0; c < kKortit; ++c) lkm[tyo[1][c] + u'|' + tyo[2][c] + u'|' + tyo[3][c] + u'|' + tyo[4][c]] += 1;
    QStringList arvot = tyo[2];
    arvot.removeDuplicates();
    arvot.sort(Qt::CaseInsensitive);
    benchmark::DoNotOptimize(lkm.size());
  };
  const double omaMs = WidgetBenchMediaani(nullptr, oma, 7);
  const double ankkuriMs = WidgetBenchMediaani(nullptr, ankkuri, 7);
  state.counters["ms"] = omaMs;
  state.counters["anchor_ms"] = ankkuriMs;
  state.counters["vs_QHash"] = omaMs / ankkuriMs;
  state.counters["cells"] = solut;
}
BENCHMARK(BM_Jakauma_Ryhmitelty)->Unit(benchmark::kMillisecond);

}  // namespace
