// The multi-card grid with 2,000 read cards x 20 fields of a page in a
// 1,000 x 800 px grid: filling the grid from the cards and painting its
// first page, a filter over all rows, and a repaint. Goals: < 150, < 20
// and < 5 ms. Each reports its ratio to a stock QTableView over the same
// texts, timed in the same run ("vs_QTableView": below 1 is faster than
// the anchor).
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "Utils/utils.h"
#include "platform/Forms.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/cardeditor/SelkarGridForm.h"

namespace {

constexpr int KorttiLkm = 2000;
constexpr int KenttaLkm = 20;

// The page: text, number, date and choice fields in turn.
struct TGBSivu {
  // Owns the definitions; Lista below holds only raw pointers to them, so both must live equally
  // long.
  std::vector<std::unique_ptr<TKenttaMaaritys>> Maaritykset;
  TSafeTList Lista;
  TGBSivu() {
    // Field i takes type tyypit[i % 4], and Kortit() picks its value by the same remainder. The
    // two orders must change together: i = 2 is field 4, type 4, and gets a date.
    static const int tyypit[] = {0, 1, 4, 2};
    for (int i = 0; i < KenttaLkm; ++i) {
      auto m = std::make_unique<TKenttaMaaritys>();
      m->SetNumero(i + 2);
      m->SetTyyppi(tyypit[i % 4]);
      m->SetNimi(QStringLiteral("Kenttä %1").arg(i + 2));
      if (m->Tyyppi() == 2)
        m->SetRolString(TTextMulti::ToMulti({QStringLiteral("Eka"), QStringLiteral("Toka"), QStringLiteral("Kolmas")}));
      auto alu = std::make_unique<TAluKentta>();
      alu->SetSivu(QStringLiteral("Sivu"));
      // Only field 3 (i = 1) is compulsory.
      alu->SetPakollinen(i == 1);
      m->SetAluKentta(std::move(alu));
      Lista.Add(m.get());
      // Moving the unique_ptr leaves the definition at the same address, so the pointer just added
      // to Lista stays valid.
      Maaritykset.push_back(std::move(m));
    }
  }
};

const TGBSivu& Sivu() {
  // Built on first use and kept to the end of the program, because every grid is given a pointer
  // to its list.
  static TGBSivu s;
  return s;
}

struct TGBKortti {
  QString Nimi;
  std::unique_ptr<TRekKorttiBase> Kortti;
};

// The read cards, made once.
const std::vector<TGBKortti>& Kortit() {
  static std::vector<TGBKortti> k;
  if (k.empty()) {
    static const char* const suku[] = {"Virtanen", "Korhonen", "Mäkinen", "Nieminen", "Mäkelä", "Hämäläinen",
                                       "Laine",    "Heikkinen", "Koskinen", "Järvinen", "Lehtonen", "Öhman"};
    // The fixed seed repeats the same draws on every run, so timings from different runs compare
    // equal data.
    std::mt19937 rng(5);
    k.resize(KorttiLkm);
    for (int n = 0; n < KorttiLkm; ++n) {
      TGBKortti& c = k[static_cast<size_t>(n)];
      // The running number makes each name unique and gives the filter "*nen 1*" something to
      // match, as in "Korhonen 17".
      c.Nimi = QString::fromUtf8(suku[rng() % 12]) + QStringLiteral(" %1").arg(n);
      c.Kortti = std::make_unique<TRekKorttiBase>();
      c.Kortti->Setkortti(n + 1);
      for (int i = 0; i < KenttaLkm; ++i) {
        const int32_t nro = i + 2;
        switch (i % 4) {
          case 0: c.Kortti->Add(nro, StrToRaw(QStringLiteral("Teksti %1").arg(rng() % 500))); break;
          case 1: c.Kortti->Add(nro, QByteArray::number(static_cast<int>(rng() % 100))); break;
          case 2: c.Kortti->Add(nro, EncodePvmRaw(1 + rng() % 28, 1 + rng() % 12, 2000 + rng() % 20)); break;
          // Draws 1 to 3, one for each of the three choices defined in TGBSivu.
          default: c.Kortti->Add(nro, IntToVarRaw(1 + static_cast<int32_t>(rng() % 3))); break;
        }
      }
    }
  }
  return k;
}

// Median time of Teko in milliseconds over nine runs. Valmistele, which may be null, runs before
// each one with the clock not yet started.
double Mediaani(const std::function<void()>& Valmistele, const std::function<void()>& Teko) {
  std::vector<double> ajat;
  for (int i = 0; i < 9; ++i) {
    if (Valmistele) Valmistele();
    QElapsedTimer t;
    t.start();
    Teko();
    ajat.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  std::sort(ajat.begin(), ajat.end());
  // 9 / 2 = 4 picks the fifth smallest time, so a few slow runs do not move the result.
  return ajat[ajat.size() / 2];
}

// ---- the anchor: a stock table view over the same texts

class TGBMalli : public QAbstractTableModel {
 public:
  std::vector<QStringList> Data;
  int rowCount(const QModelIndex& = QModelIndex()) const override { return static_cast<int>(Data.size()); }
  // The name in column 0, then the 20 fields: 21 columns, as many as Tayta() puts in each row.
  int columnCount(const QModelIndex& = QModelIndex()) const override { return KenttaLkm + 1; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return Data[static_cast<size_t>(i.row())][i.column()];
  }
  // The texts of every card, as the grid's columns would show them.
  void Tayta() {
    // The reset pair tells the proxy and the view to drop what they know of the old rows; Data may
    // be replaced only between the two calls.
    beginResetModel();
    Data.clear();
    Data.reserve(Kortit().size());
    for (const TGBKortti& k : Kortit()) {
      QStringList r;
      r << k.Nimi;
      for (int i = 0; i < KenttaLkm; ++i) r << RawToStr(k.Kortti->Get(i + 2));
      Data.push_back(r);
    }
    endResetModel();
  }
};

struct TGBTaulu {
  // Members are destroyed in reverse order: the view goes before the proxy it shows, and the proxy
  // before its source model.
  TGBMalli Malli;
  QSortFilterProxyModel Suodin;
  QTableView Nakyma;
  QImage Kuva{1000, 800, QImage::Format_RGB32};
  TGBTaulu() {
    Suodin.setSourceModel(&Malli);
    Nakyma.setModel(&Suodin);
    Nakyma.resize(1000, 800);
    Nakyma.verticalHeader()->setDefaultSectionSize(17);
    Nakyma.verticalHeader()->hide();
    Nakyma.show();
  }
  void Tayta() {
    Malli.Tayta();
    Piirra();
  }
  void Piirra() { Nakyma.render(&Kuva); }
  // Matches the name column only, ignoring case. The pattern is unanchored, so "k*" also keeps
  // "Heikkinen 5".
  void Suodata(const QString& Kuvio) {
    Suodin.setFilterKeyColumn(0);
    Suodin.setFilterRegularExpression(QRegularExpression::fromWildcard(
        Kuvio, Qt::CaseInsensitive, QRegularExpression::UnanchoredWildcardConversion));
  }
};

// ---- the grid

struct TGBGrid {
  // Declared before Grid so that the grid is destroyed while its parent form still exists.
  TForm Form;
  std::unique_ptr<TSelkarGridCtrl> Grid;
  TBitmap Kuva;
  TGBGrid() {
    Form.SetBounds(0, 0, 1020, 820);
    Form.Show();
    Uusi();
  }
  void Uusi() {
    // The old grid is destroyed before the new one is made, so the form never holds two.
    Grid.reset();
    Grid = std::make_unique<TSelkarGridCtrl>(nullptr);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 1000, 800);
    Grid->SetKentat(const_cast<TSafeTList*>(&Sivu().Lista));
  }
  // The rows of every read card, shown, and the first page painted.
  void Tayta() {
    // Rows are added without clearing earlier ones, so a repeated fill needs Uusi() first. The
    // card pointers stay valid because Kortit() keeps the cards in a static vector.
    for (const TGBKortti& k : Kortit()) Grid->LisaaRivi(k.Nimi, k.Kortti->kortti(), k.Kortti.get());
    Grid->FilterLista(QString(), QString(), 0);
    Piirra();
  }
  void Piirra() { Grid->PaintTo(Kuva); }
};

void BM_SelkarGrid_FillAndPaintFirstPage(benchmark::State& state) {
  // Makes the cards now; otherwise the first timed fill would include generating them.
  Kortit();
  TGBGrid g;
  for (auto _ : state) {
    state.PauseTiming();
    g.Uusi();
    state.ResumeTiming();
    g.Tayta();
  }
  if (g.Grid->Oliot()->Count() != KorttiLkm) state.SkipWithError("rows missing");
  // Measured again with Mediaani so that both sides of the ratio are timed the same way.
  const double oma = Mediaani([&] { g.Uusi(); }, [&] { g.Tayta(); });
  TGBTaulu t;
  // Needs no preparation, since the model replaces its rows on every fill.
  const double ankkuri = Mediaani(nullptr, [&] { t.Tayta(); });
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QTableView"] = oma / ankkuri;
}
BENCHMARK(BM_SelkarGrid_FillAndPaintFirstPage)->Unit(benchmark::kMillisecond);

void BM_SelkarGrid_Filter(benchmark::State& state) {
  TGBGrid g;
  g.Tayta();
  int i = 0;
  const QString kuviot[] = {QStringLiteral("k*,m*"), QStringLiteral("*nen 1*")};
  // Alternating the two patterns makes every call change the filter rather than repeat the last
  // one.
  for (auto _ : state) g.Grid->FilterLista(kuviot[i++ % 2], QString(), 0);
  // Whichever pattern ran last must keep some rows but not all 2,000.
  if (g.Grid->Oliot()->Count() == 0 || g.Grid->Oliot()->Count() == KorttiLkm) state.SkipWithError("no filtering");
  const double oma = Mediaani(nullptr, [&] { g.Grid->FilterLista(kuviot[i++ % 2], QString(), 0); });
  TGBTaulu t;
  t.Tayta();
  // The table gets "k*" instead of "k*,m*", as a Qt wildcard would take the comma literally.
  const double ankkuri = Mediaani(nullptr, [&] { t.Suodata(i++ % 2 ? QStringLiteral("k*") : QStringLiteral("*nen 1*")); });
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QTableView"] = oma / ankkuri;
}
BENCHMARK(BM_SelkarGrid_Filter)->Unit(benchmark::kMillisecond);

void BM_SelkarGrid_Repaint(benchmark::State& state) {
  TGBGrid g;
  g.Tayta();
  for (auto _ : state) g.Piirra();
  if (g.Grid->RiviLkm() <= 0) state.SkipWithError("the grid did not paint");
  const double oma = Mediaani(nullptr, [&] { g.Piirra(); });
  TGBTaulu t;
  t.Tayta();
  const double ankkuri = Mediaani(nullptr, [&] { t.Piirra(); });
  state.counters["anchor_ms"] = ankkuri;
  // Grid time over table time: 2 ms against 4 ms would give 0.5.
  state.counters["vs_QTableView"] = oma / ankkuri;
}
BENCHMARK(BM_SelkarGrid_Repaint)->Unit(benchmark::kMillisecond);

}  // namespace
