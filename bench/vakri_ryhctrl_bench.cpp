// The timetabling grid with the benchmark school's 20,000 students in a
// 1,000 x 800 px grid of six columns: filling and the first paint (sort
// included), sorting by name, repainting the page and a search without a
// hit. Goals: < 40, < 25, < 5 and < 30 ms. The anchor beside it: a stock
// QTableView over a QAbstractTableModel of the same rows (reset + sort +
// first paint, a sort with Finnish collation keys made once, a page
// repaint, a wildcard search without a hit over one and six columns).
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QImage>
#include <QCollator>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "VakriBenchKoulu.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "vakri/grid/VakriRyhmittelyCtrl.h"

namespace {

// Both sides draw the same student pointers from one school that Data() builds on first use and
// every benchmark shares. On the grid side TGridBench adds one column object per cell text, Tayta
// loads the rows and Piirra renders them to a bitmap; on the stock side TOppilasMalli answers the
// same texts through Solu and TTauluBench renders the view to an image. Each benchmark makes its
// own form or view outside the timed loop, so only the school carries over. Code that shuffles or
// sorts must therefore work on a copy of the shared student list.
TOppilas* BOpp(TObject* O) { return static_cast<TOppilas*>(O); }

// The text columns answer GetStrSisalto by calling GetInfo, so the two strings cannot drift apart.
struct TBNimi : TInfoSarake {
  QString GetInfo(TObject* O) override { return BOpp(O)->LongCaption(); }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};
struct TBTunnus : TInfoSarake {
  QString GetInfo(TObject* O) override { return BOpp(O)->LyhCaption(); }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};
struct TBEtunimi : TInfoSarake {
  QString GetInfo(TObject* O) override { return BOpp(O)->Nimi(); }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};
struct TBLuokka : TInfoSarake {
  // A student without a main group gives an empty text instead of a null dereference; Solu keeps
  // the same rule.
  QString GetInfo(TObject* O) override { return BOpp(O)->MainRyhma() ? BOpp(O)->MainRyhma()->Caption() : QString(); }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};
struct TBLuku : TNumInfoSarake {
  // For indices from 0 up the values run from 0 to 8 (index 20 gives 2), so 20,000 rows hold many
  // equal values.
  int GetIntSisalto(TObject* O) override { return static_cast<int>(BOpp(O)->Idx() % 9); }
  QString GetInfo(TObject* O) override { return QString::number(GetIntSisalto(O)); }
};
struct TBMurto : TMurtoNumInfoSarake {
  TMurtoLuku GetMurSisalto(TObject* O) override { return MakeMurto(BOpp(O)->Idx() % 7, 3, true); }
  QString GetInfo(TObject* O) override { return MurtoToStr(GetMurSisalto(O)); }
};

// The six cell texts as both sides show them.
QString Solu(TOppilas* O, int Sarake) {
  // The cases repeat the formulas of the column structs in the order TGridBench adds them. Change
  // one side alone and the two views no longer draw the same texts. Column 5 falls to default.
  switch (Sarake) {
    case 0: return O->LongCaption();
    case 1: return O->LyhCaption();
    case 2: return O->Nimi();
    case 3: return O->MainRyhma() ? O->MainRyhma()->Caption() : QString();
    case 4: return QString::number(O->Idx() % 9);
    default: return MurtoToStr(MakeMurto(O->Idx() % 7, 3, true));
  }
}

struct TBenchData {
  TVakriBenchKoulu Koulu;
  std::vector<TOppilas*> Oppilaat;
  TBenchData() {
    Koulu.Rakenna([](TRyhma*, int) {});
    // The cast is unchecked, so Opp must hold nothing but TOppilas objects. The vector only
    // borrows the pointers; it lives in the same struct as the school.
    for (TResurssi* r : Koulu.Opp) Oppilaat.push_back(static_cast<TOppilas*>(r));
  }
};

TBenchData& Data() {
  static TBenchData d;
  return d;
}

// Every question answered OK (the "not found" message of a failed search).
class TKuittaaKaikki : public TInteractionScript {
 public:
  void RunModal(TCustomForm& Form) override { Form.SetModalResult(mrOk); }
};

struct TGridBench {
  TForm Form;
  TCustomRyhCtrl* Grid;
  TRyhSarake* Nimi = nullptr;
  TBitmap Kuva;
  TGridBench() {
    // The result is dropped on purpose: the call builds the school here, before any timed loop can
    // trigger it.
    Data();
    Form.SetBounds(0, 0, 1020, 820);
    Grid = new TCustomRyhCtrl(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 1000, 800);
    // The widths add up to 220 + 120 + 160 + 100 + 100 + 100 = 800 px, so all six columns fit in
    // the 1,000 px grid and every paint draws each of them.
    Nimi = Grid->AddSarake(new TBNimi, QStringLiteral("Nimi"), 220);
    Grid->AddSarake(new TBTunnus, QStringLiteral("Tunnus"), 120);
    Grid->AddSarake(new TBEtunimi, QStringLiteral("Etunimi"), 160);
    Grid->AddSarake(new TBLuokka, QStringLiteral("Luokka"), 100);
    Grid->AddSarake(new TBLuku, QStringLiteral("Kursseja"), 100);
    Grid->AddSarake(new TBMurto, QStringLiteral("Laajuus"), 100);
    Grid->SetNimiSarake(Nimi);
    Grid->SetValintaEnabled(true);
    Grid->SetMultiSelect(true);
    Form.Show();
  }
  void Tayta() {
    // The fill is repeated in the timed loop, so the old rows must go first; otherwise each pass
    // would add the students on top of the previous ones.
    Grid->Clear(0, false);
    for (TOppilas* o : Data().Oppilaat) Grid->AddOlio(o);
  }
  // The paint event, rendered offscreen (with the header and bars).
  void Piirra() { Grid->PaintTo(Kuva); }
};

void BM_RyhCtrl_FillAndFirstPaint(benchmark::State& state) {
  TGridBench b;
  for (auto _ : state) {
    b.Tayta();
    b.Piirra();
  }
  // Checked once after the loop. Nothing in the loop calls Sort, so SortDone confirms that the
  // fill and paint brought the sort with them.
  if (b.Grid->RiviLkm() <= 0 || !b.Grid->SortDone()) state.SkipWithError("the grid did not paint");
}
BENCHMARK(BM_RyhCtrl_FillAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_RyhCtrl_SortByName(benchmark::State& state) {
  TGridBench b;
  b.Tayta();
  b.Piirra();
  std::mt19937 rng(7);
  // A copy, because the shuffle would otherwise reorder the shared list that the other benchmarks
  // fill from.
  std::vector<TOppilas*> sekoitettu = Data().Oppilaat;
  for (auto _ : state) {
    state.PauseTiming();
    std::shuffle(sekoitettu.begin(), sekoitettu.end(), rng);
    // Overwrites the rows in place by index, which needs the row list to be as long as the vector;
    // Tayta above ensured that. Without a new shuffle each pass would sort rows already in order.
    for (int i = 0; i < static_cast<int>(sekoitettu.size()); ++i) b.Grid->Oliot()->SetItems(i, sekoitettu[static_cast<size_t>(i)]);
    state.ResumeTiming();
    b.Grid->Sort();
  }
}
BENCHMARK(BM_RyhCtrl_SortByName)->Unit(benchmark::kMillisecond);

void BM_RyhCtrl_PageRepaint(benchmark::State& state) {
  TGridBench b;
  b.Tayta();
  // The first paint, with its sort, is done here so that the loop times drawing alone.
  b.Piirra();
  for (auto _ : state) b.Piirra();
}
BENCHMARK(BM_RyhCtrl_PageRepaint)->Unit(benchmark::kMillisecond);

void BM_RyhCtrl_SearchNoHit(benchmark::State& state) {
  TGridBench b;
  b.Tayta();
  b.Piirra();
  // Not mentioned again, but it must stay in scope until the loop ends, since a search without a
  // hit raises a message.
  TKuittaaKaikki kuittaa;
  b.Grid->SetEtsittava(QStringLiteral("*zzqx*"));
  for (auto _ : state) {
    if (b.Grid->EtsiNext()) state.SkipWithError("found something");
  }
}
BENCHMARK(BM_RyhCtrl_SearchNoHit)->Unit(benchmark::kMillisecond);

// ---- the anchor: a stock table view

class TOppilasMalli : public QAbstractTableModel {
 public:
  std::vector<TOppilas*> Rivit;
  int rowCount(const QModelIndex& = QModelIndex()) const override { return static_cast<int>(Rivit.size()); }
  int columnCount(const QModelIndex& = QModelIndex()) const override { return 6; }
  QVariant data(const QModelIndex& i, int role) const override {
    // Other roles get an invalid QVariant, so the view falls back on its default font, colours and
    // alignment.
    if (role != Qt::DisplayRole) return {};
    return Solu(Rivit[static_cast<size_t>(i.row())], i.column());
  }
  void Aseta(const std::vector<TOppilas*>& R) {
    // The reset pair makes the view drop what it knew of the old rows. Rivit is the model's own
    // copy, so sorting it leaves the source list alone.
    beginResetModel();
    Rivit = R;
    endResetModel();
  }
  // Sorts by the name with Finnish collation keys made once.
  void JarjestaNimella() {
    // Finnish order puts å, ä and ö after z. One key per row means 20,000 collations; collating
    // inside the comparison would take roughly 20,000 x 14 = 280,000.
    QCollator c{QLocale(QLocale::Finnish, QLocale::Finland)};
    std::vector<std::pair<QCollatorSortKey, TOppilas*>> avaimet;
    avaimet.reserve(Rivit.size());
    for (TOppilas* o : Rivit) avaimet.emplace_back(c.sortKey(o->LongCaption()), o);
    std::stable_sort(avaimet.begin(), avaimet.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    emit layoutAboutToBeChanged();
    // There is one key entry per row, so this only permutes Rivit. The signals around it tell the
    // view that the rows have moved.
    for (size_t i = 0; i < avaimet.size(); ++i) Rivit[i] = avaimet[i].second;
    emit layoutChanged();
  }
};

// The view does not own its model. Malli is declared before Nakyma so that the view is destroyed
// first, while the model still exists.
struct TTauluBench {
  TOppilasMalli Malli;
  QTableView Nakyma;
  QImage Kuva{1000, 800, QImage::Format_RGB32};
  void Piirra() { Nakyma.render(&Kuva); }
  TTauluBench() {
    Data();
    Nakyma.setModel(&Malli);
    Nakyma.resize(1000, 800);
    // At 17 px a row, 800 px hold at most 47 full rows, less the column header. The size applies
    // even though the vertical header is hidden.
    Nakyma.verticalHeader()->setDefaultSectionSize(17);
    Nakyma.verticalHeader()->hide();
    Nakyma.show();
  }
};

void BM_QTableView_ResetSortAndFirstPaint(benchmark::State& state) {
  TTauluBench t;
  for (auto _ : state) {
    // Puts the unsorted order back, so every pass sorts the same input.
    t.Malli.Aseta(Data().Oppilaat);
    t.Malli.JarjestaNimella();
    t.Piirra();
  }
}
BENCHMARK(BM_QTableView_ResetSortAndFirstPaint)->Unit(benchmark::kMillisecond);

// The same pass without the sort; the difference between the two results is the cost of sorting.
void BM_QTableView_ResetAndFirstPaint(benchmark::State& state) {
  TTauluBench t;
  for (auto _ : state) {
    t.Malli.Aseta(Data().Oppilaat);
    t.Piirra();
  }
}
BENCHMARK(BM_QTableView_ResetAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_QTableView_SortByName(benchmark::State& state) {
  TTauluBench t;
  t.Malli.Aseta(Data().Oppilaat);
  std::mt19937 rng(7);
  for (auto _ : state) {
    state.PauseTiming();
    // Changes the rows without model signals; nothing is painted before JarjestaNimella announces
    // the new layout.
    std::shuffle(t.Malli.Rivit.begin(), t.Malli.Rivit.end(), rng);
    state.ResumeTiming();
    t.Malli.JarjestaNimella();
  }
}
BENCHMARK(BM_QTableView_SortByName)->Unit(benchmark::kMillisecond);

void BM_QTableView_PageRepaint(benchmark::State& state) {
  TTauluBench t;
  t.Malli.Aseta(Data().Oppilaat);
  t.Piirra();
  for (auto _ : state) t.Piirra();
}
BENCHMARK(BM_QTableView_PageRepaint)->Unit(benchmark::kMillisecond);

void BM_QTableView_SearchNoHit(benchmark::State& state) {
  TTauluBench t;
  t.Malli.Aseta(Data().Oppilaat);
  const int sarakkeita = static_cast<int>(state.range(0));
  // Compiled once outside the loop, so the passes time matching and fetching the texts, not
  // building the pattern.
  const QRegularExpression re = QRegularExpression::fromWildcard(
      QStringLiteral("*zzqx*"), Qt::CaseInsensitive, QRegularExpression::UnanchoredWildcardConversion);
  for (auto _ : state) {
    bool loytyi = false;
    // Stops at the first hit. Without one it visits every cell: 20,000 with one column, 120,000
    // with six.
    for (int r = 0; r < t.Malli.rowCount() && !loytyi; ++r)
      for (int c = 0; c < sarakkeita && !loytyi; ++c)
        loytyi = re.match(t.Malli.data(t.Malli.index(r, c), Qt::DisplayRole).toString()).hasMatch();
    benchmark::DoNotOptimize(loytyi);
  }
}
BENCHMARK(BM_QTableView_SearchNoHit)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
