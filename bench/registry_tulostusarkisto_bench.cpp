// The report archive viewer: an archive card of 1,000 printouts of one
// student listed from the server's reply (goal < 200 ms), and a 10-page
// archived printout rebuilt and laid out in its preview (goal < 100 ms).
// Anchors in the same run: the same 1,000 rows of four texts put into a
// stock item model, and the same cell texts of one page drawn with a stock
// painter onto a page-sized image; below 1 is faster than the anchor.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusPrint.h"
#include "record/kortti.h"
#include "registry/reporteditor/TulostusArkistoView.h"
#include "support/WidgetBench.h"

namespace {

// Times two jobs of the archive viewer on data made in memory: listing a card of 1,000 printouts,
// and turning one stored ten-page printout into a preview. TArkisto and TEsikatselu build their
// input once in the constructor, and their Listaa and Nayta then repeat the whole job on the same
// objects. Both therefore begin by clearing what the previous run left. Each benchmark checks a
// count after its loop and then measures its own median and that of a stock Qt anchor.
constexpr int Tulosteita = 1000;
constexpr int Sivuja = 10;
constexpr int SolujaSivulla = 40;

// Shared by the stored pages and the painter anchor, so both lay out texts of the same form and
// length.
QString SolunTeksti(int Sivu, int Solu) { return QStringLiteral("Sivu %1 rivi %2: arvosana 9").arg(Sivu).arg(Solu); }

// Ten pages, forty cells each, as the archive writer stores them.
QString KymmenenSivua() {
  QString t = QStringLiteral("C1\n");
  for (int s = 1; s <= Sivuja; ++s) {
    // The N line stands between pages, not before the first: ten pages have nine of them.
    if (s > 1) t += QStringLiteral("N\n");
    t += QStringLiteral("w%1,1500,1500,26000,18000,0\n").arg(s);
    for (int c = 0; c < SolujaSivulla; ++c) {
      t += QStringLiteral("T") + SolunTeksti(s, c) + u'\n';
      // Only the first cell of a page carries these lines; the other 39 have just their T and Y
      // lines.
      if (c == 0) t += QStringLiteral("S\nZ10\nFArial\nM9000\nH500\nW9000\nALT\nB15\n");
      t += QStringLiteral("Y%1\n").arg(c * 600);
    }
  }
  return t;
}

// Packs one printout's record; the order of the parts is the format, and the text alone goes
// through PackLen32. The date varies with i, and its first number stays within 1 to 28, so it
// exists in every month: i = 30 gives 3, 7, 2020.
QByteArray Tietue(int i, const QString& Teksti) {
  const QByteArray nimi = StrToRaw(QStringLiteral("Todistus %1").arg(i));
  return PackLen16(nimi) + PackLen16(EncodePvmRaw(1 + i % 28, 1 + i % 12, 2020 + i % 5)) +
         PackLen16(QByteArrayLiteral("10:00")) + PackLen32(StrToRaw(Teksti)) + SmallIntToRaw(0);
}

struct TArkisto {
  TTulostusArkistoViewer V;
  QByteArray Kortti;
  TArkisto() {
    V.CreateForm();
    // The owner number 7 must be the same here, in Setkortti and in LueArkistokortti, since the
    // card's printouts are listed under that owner.
    V.TulLista()->AddOmistaja(7, QStringLiteral("Aalto Aino"), false);
    TRekKorttiBase k;
    k.Setkortti(7);
    const QString sivu = QStringLiteral("C7\nw1,0,0,2000,10000,0\nTTodistus\nZ12\nFArial\nM5000\nH500\nW5000\n");
    for (int i = 1; i <= Tulosteita; ++i) k.Add(i, Tietue(i, sivu));
    Kortti = k.Data();
  }
  void Listaa() {
    V.TulLista()->InitListat();
    V.LueArkistokortti(7, Kortti);
    // V keeps its state between runs, so ChangeOrder is called only when Kaanteinen() is false; an
    // unconditional call could give runs differing orders. Order and sort style are set before
    // TaytaLista fills the list.
    if (!V.TulLista()->Kaanteinen()) V.TulLista()->ChangeOrder();
    V.TulLista()->SetSortStyle(2);
    V.TaytaLista();
  }
};

void BM_Arkisto_Listaa1000(benchmark::State& state) {
  TScreenPixelsScope dpi(96);
  TArkisto& a = WidgetBenchKept<TArkisto>();
  for (auto _ : state) a.Listaa();
  if (a.V.TulLista()->Count() != Tulosteita) state.SkipWithError("not every printout was listed");
  const double oma = WidgetBenchMediaani(nullptr, [&a] { a.Listaa(); }, 7);
  const double ankkuri = WidgetBenchMediaani(nullptr,
                                             [] {
                                               // The model is built, sorted and destroyed within
                                               // each run. setItem hands the items over to the
                                               // model, so nothing here deletes them.
                                               QStandardItemModel m(Tulosteita, 4);
                                               for (int i = 0; i < Tulosteita; ++i) {
                                                 m.setItem(i, 0, new QStandardItem(QStringLiteral("Aalto Aino")));
                                                 m.setItem(i, 1, new QStandardItem(QStringLiteral("01.01.2025")));
                                                 m.setItem(i, 2, new QStandardItem(QStringLiteral("10:00")));
                                                 m.setItem(i, 3, new QStandardItem(QStringLiteral("Todistus %1").arg(i)));
                                               }
                                               m.sort(1);
                                             },
                                             7);
  state.counters["ms"] = oma;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QStandardItemModel"] = oma / ankkuri;
}
// Iterations(3) fixes the loop at three rounds instead of letting the library choose the count.
BENCHMARK(BM_Arkisto_Listaa1000)->Unit(benchmark::kMillisecond)->Iterations(3);

struct TEsikatselu {
  TTulostusArkistoViewer V;
  TEsikatseluForm F;
  TTulArkTuloste T;
  TEsikatselu() {
    T.Kortti = 1;
    T.TulData = KymmenenSivua();
  }
  // Clear comes before LueTuloste because the same form is used each time, and the check after the
  // loop expects exactly ten pages. Init comes last, when the pages are in place.
  void Nayta() {
    F.Tulostaja()->SetSelkarMode(true);
    F.Tulostaja()->Clear();
    V.LueTuloste(&T, F.Tulostaja());
    F.Init();
  }
};

void BM_Arkisto_KymmenenSivuaEsikatseluun(benchmark::State& state) {
  TScreenPixelsScope dpi(96);
  TEsikatselu& e = WidgetBenchKept<TEsikatselu>();
  for (auto _ : state) e.Nayta();
  if (e.F.Tulostaja()->PageCount() != Sivuja) state.SkipWithError("the printout did not get its ten pages");
  const double oma = WidgetBenchMediaani(nullptr, [&e] { e.Nayta(); }, 7);
  const double ankkuri = WidgetBenchMediaani(nullptr,
                                             [] {
                                               // One page against the preview's ten: a ratio of 1
                                               // means that ten pages took as long as one page
                                               // drawn by the stock painter. The last of the 40
                                               // boxes starts at 57 + 39 * 23 = 954, so all fit in
                                               // the 1,123 high image.
                                               QImage sivu(794, 1123, QImage::Format_RGB32);
                                               sivu.fill(Qt::white);
                                               QPainter p(&sivu);
                                               p.setFont(QFont(QStringLiteral("Arial"), 10));
                                               for (int c = 0; c < SolujaSivulla; ++c) {
                                                 const QRect r(57, 57 + c * 23, 340, 19);
                                                 p.drawRect(r);
                                                 p.drawText(r, Qt::AlignLeft | Qt::AlignTop, SolunTeksti(1, c));
                                               }
                                             },
                                             7);
  state.counters["ms"] = oma;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QPainter_page"] = oma / ankkuri;
}
BENCHMARK(BM_Arkisto_KymmenenSivuaEsikatseluun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
