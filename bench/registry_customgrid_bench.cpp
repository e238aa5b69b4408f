// The registry's own grid with 20,000 rows x 6 columns in a 1,000 x 800 px
// grid: sorting by a text column, repainting the page and a search without
// a hit. Goals: < 25, < 5 and < 30 ms. Each also reports its ratio to a
// stock QTableView over the same rows, timed in the same run
// ("vs_QTableView": below 1 is faster than the anchor).
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QCollator>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QRegularExpression>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "Utils/murto.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "registry/cardeditor/CustomGridCtrl.h"

namespace {

using namespace customgridctrl;

// One data row, shared by the grid and the anchor. It derives from TObject because the grid and
// its columns handle rows as TObject pointers.
struct TGBRivi : TObject {
  QString Nimi;
  QString Tunnus;
  QString Etunimi;
  QString Luokka;
  int Luku = 0;
  double Tunnit = 0;
};

// The cast is unchecked. It holds because the grid is only ever given rows from Rivit().
TGBRivi* BR(TObject* O) { return static_cast<TGBRivi*>(O); }

// Each column type below hands the grid one member of the row. Text columns override TextValue,
// while the two number columns override IntValue or DecimalValue and leave the text to their base
// class.
struct TGBNimi : TCustomSarake {
  QString TextValue(TObject* O) override { return BR(O)->Nimi; }
};
struct TGBTunnus : TCustomSarake {
  QString TextValue(TObject* O) override { return BR(O)->Tunnus; }
};
struct TGBEtunimi : TCustomSarake {
  QString TextValue(TObject* O) override { return BR(O)->Etunimi; }
};
struct TGBLuokka : TCustomSarake {
  QString TextValue(TObject* O) override { return BR(O)->Luokka; }
};
struct TGBLuku : TCustomIntegerSarake {
  int IntValue(TObject* O) override { return BR(O)->Luku; }
};
struct TGBTunnit : TCustomDecimalSarake {
  double DecimalValue(TObject* O) override { return BR(O)->Tunnit; }
};

// The six cell texts as both sides show them.
QString Solu(TGBRivi* R, int Sarake) {
  switch (Sarake) {
    case 0: return R->Nimi;
    case 1: return R->Tunnus;
    case 2: return R->Etunimi;
    case 3: return R->Luokka;
    case 4: return QString::number(R->Luku);
    // Column 5 ends up here, as would any larger number; callers stay within 0 to 5.
    default: return QString::number(R->Tunnit);
  }
}

// The rows are built on the first call and kept until the program ends. The second list holds
// pointers into the first, so the row vector must never grow or be reordered. The pointer list is
// returned by reference and shared by all benchmarks: copy it before shuffling.
std::vector<TGBRivi*>& Rivit() {
  static std::vector<TGBRivi> data = [] {
    static const char* const suku[] = {"Virtanen", "Korhonen", "Mäkinen", "Nieminen", "Mäkelä",  "Hämäläinen",
                                       "Laine",    "Heikkinen", "Koskinen", "Järvinen", "Lehtonen", "Öhman"};
    static const char* const etu[] = {"Aino", "Eino", "Väinö", "Ella", "Onni", "Äijä", "Lumi", "Aatu"};
    // The fixed seed gives the same rows in each run, which keeps the results comparable.
    std::mt19937 rng(3);
    std::vector<TGBRivi> v(20000);
    for (size_t i = 0; i < v.size(); ++i) {
      TGBRivi& r = v[i];
      r.Etunimi = QString::fromUtf8(etu[rng() % 8]);
      // The first name must be set before this line, since the full name contains it, as in
      // "Virtanen Aino 17".
      r.Nimi = QString::fromUtf8(suku[rng() % 12]) + QStringLiteral(" ") + r.Etunimi + QStringLiteral(" %1").arg(rng() % 1000);
      // Padding to five digits keeps the codes equally long and unique: row 42 gets T00042 and the
      // last row T19999.
      r.Tunnus = QStringLiteral("T%1").arg(i, 5, 10, QLatin1Char('0'));
      r.Luokka = QStringLiteral("%1%2").arg(1 + rng() % 9).arg(QChar(u'A' + static_cast<char16_t>(rng() % 5)));
      r.Luku = static_cast<int>(rng() % 40);
      // Quarter steps from 0 to 24.75, which a double holds exactly.
      r.Tunnit = (rng() % 100) / 4.0;
    }
    return v;
  }();
  static std::vector<TGBRivi*> p = [] {
    std::vector<TGBRivi*> q;
    for (TGBRivi& r : data) q.push_back(&r);
    return q;
  }();
  return p;
}

// Every question answered OK (the "not found" message of a failed search).
class TGBKuittaa : public TInteractionScript {
 public:
  void RunModal(TCustomForm& Form) override { Form.SetModalResult(mrOk); }
};

// The median of a few runs of Teko, in milliseconds.
double Mediaani(const std::function<void()>& Valmistele, const std::function<void()>& Teko) {
  // Nine runs are sorted and the middle one, index 4, is returned, so a single slow run does not
  // move the result. Valmistele runs before the timer starts and is not counted; passing nullptr
  // gives an empty function, which is skipped.
  std::vector<double> ajat;
  for (int i = 0; i < 9; ++i) {
    if (Valmistele) Valmistele();
    QElapsedTimer t;
    t.start();
    Teko();
    ajat.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  std::sort(ajat.begin(), ajat.end());
  return ajat[ajat.size() / 2];
}

// ---- the anchor: a stock table view over the same rows

class TGBMalli : public QAbstractTableModel {
 public:
  std::vector<TGBRivi*> Data;
  int rowCount(const QModelIndex& = QModelIndex()) const override { return static_cast<int>(Data.size()); }
  int columnCount(const QModelIndex& = QModelIndex()) const override { return 6; }
  QVariant data(const QModelIndex& i, int role) const override {
    // Only the text is supplied. For fonts, colours and alignment the view gets an empty value and
    // uses its defaults.
    if (role != Qt::DisplayRole) return {};
    return Solu(Data[static_cast<size_t>(i.row())], i.column());
  }
  void Aseta(const std::vector<TGBRivi*>& R) {
    // The reset calls must enclose the change, as an attached view drops its old indexes and reads
    // the row count again.
    beginResetModel();
    Data = R;
    endResetModel();
  }
  // Sorts by the name with Finnish collation keys made once.
  void JarjestaNimella() {
    QCollator c{QLocale(QLocale::Finnish, QLocale::Finland)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    // A sort key is made once per row, so the comparisons work on ready keys instead of collating
    // two strings each time. The rows are sorted beside the model and copied back between the two
    // layout signals, after which the view knows to fetch the texts again.
    std::vector<std::pair<QCollatorSortKey, TGBRivi*>> avaimet;
    avaimet.reserve(Data.size());
    for (TGBRivi* r : Data) avaimet.emplace_back(c.sortKey(r->Nimi), r);
    std::stable_sort(avaimet.begin(), avaimet.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    emit layoutAboutToBeChanged();
    for (size_t i = 0; i < avaimet.size(); ++i) Data[i] = avaimet[i].second;
    emit layoutChanged();
  }
};

struct TGBTaulu {
  TGBMalli Malli;
  QTableView Nakyma;
  QImage Kuva{1000, 800, QImage::Format_RGB32};
  TGBTaulu() {
    Malli.Aseta(Rivit());
    Nakyma.setModel(&Malli);
    Nakyma.resize(1000, 800);
    // With rows of 17 px, about 47 fit in the height of 800 px, so one rendering touches only a
    // small part of the 20,000 rows.
    Nakyma.verticalHeader()->setDefaultSectionSize(17);
    Nakyma.verticalHeader()->hide();
    Nakyma.show();
  }
  void Piirra() { Nakyma.render(&Kuva); }
  bool Etsi() {
    // The pattern is static, so it is compiled on the first call only. The search stops at the
    // first hit; without one it goes through all 20,000 x 6 = 120,000 cells, which is the case
    // measured.
    static const QRegularExpression re = QRegularExpression::fromWildcard(
        QStringLiteral("*zzqx*"), Qt::CaseInsensitive, QRegularExpression::UnanchoredWildcardConversion);
    bool loytyi = false;
    for (int r = 0; r < Malli.rowCount() && !loytyi; ++r)
      for (int c = 0; c < 6 && !loytyi; ++c)
        loytyi = re.match(Malli.data(Malli.index(r, c), Qt::DisplayRole).toString()).hasMatch();
    return loytyi;
  }
};

// ---- the grid

struct TGBGrid {
  TForm Form;
  TCustomGridCtrl* Grid;
  TCustomSarake* Nimi = nullptr;
  TBitmap Kuva;
  TGBGrid() {
    Form.SetBounds(0, 0, 1020, 820);
    // The form is given as the owner and the grid is not deleted here; the pointer is valid only
    // as long as the form.
    Grid = new TCustomGridCtrl(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 1000, 800);
    // Caption, width and place are set before the column is added to the grid. The column is
    // returned so that the name column can be kept for SetNimiSarake.
    auto lisaa = [this](TCustomSarake* S, const char* Otsikko, int Leveys, int Paikka) {
      S->SetCaption(QString::fromLatin1(Otsikko));
      S->SetWidth(Leveys);
      S->SetPaikkaNro(Paikka);
      Grid->AddSarake(S);
      return S;
    };
    Nimi = lisaa(new TGBNimi, "Nimi", 260, 0);
    lisaa(new TGBTunnus, "Tunnus", 120, 1);
    lisaa(new TGBEtunimi, "Etunimi", 160, 2);
    lisaa(new TGBLuokka, "Luokka", 100, 3);
    lisaa(new TGBLuku, "Kursseja", 100, 4);
    lisaa(new TGBTunnit, "Tunnit", 100, 5);
    Grid->SetNimiSarake(Nimi);
    Grid->SetMultiSelect(true);
    Form.Show();
    for (TGBRivi* r : Rivit()) Grid->AddOlio(r);
    // One painting here keeps the first, possibly slower one out of the measured times.
    Piirra();
  }
  // Shuffles a copy, so the shared list keeps its order, and writes the rows over the grid's
  // existing items. This needs the grid to hold exactly as many objects as Rivit(), which the
  // constructor sees to.
  void Sekoita(std::mt19937& Rng) {
    std::vector<TGBRivi*> s = Rivit();
    std::shuffle(s.begin(), s.end(), Rng);
    for (int i = 0; i < static_cast<int>(s.size()); ++i) Grid->Oliot()->SetItems(i, s[static_cast<size_t>(i)]);
  }
  // The paint event, rendered offscreen (with the header and bars).
  void Piirra() { Grid->PaintTo(Kuva); }
};

void BM_CustomGrid_SortByName(benchmark::State& state) {
  TGBGrid g;
  std::mt19937 rng(7);
  for (auto _ : state) {
    // The rows are shuffled with the clock stopped, so each sort starts from unsorted rows and
    // only the sort is counted.
    state.PauseTiming();
    g.Sekoita(rng);
    state.ResumeTiming();
    g.Grid->Sort();
  }
  if (!g.Grid->SortDone()) state.SkipWithError("not sorted");
  // The ratio comes from separate median runs, made the same way for both sides, and not from the
  // loop above. For example 10 ms against an anchor of 20 ms gives 0.5.
  const double oma = Mediaani([&] { g.Sekoita(rng); }, [&] { g.Grid->Sort(); });
  TGBTaulu t;
  // The model's own list is shuffled directly without signals; the sort that follows sends them.
  const double ankkuri = Mediaani([&] { std::shuffle(t.Malli.Data.begin(), t.Malli.Data.end(), rng); },
                                  [&] { t.Malli.JarjestaNimella(); });
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QTableView"] = oma / ankkuri;
}
BENCHMARK(BM_CustomGrid_SortByName)->Unit(benchmark::kMillisecond);

void BM_CustomGrid_SortByNumber(benchmark::State& state) {
  TGBGrid g;
  // Column 4 is the integer column. Its values run from 0 to 39, so about 500 rows share each
  // value and the sort meets many ties.
  g.Grid->SetSortSarake(g.Grid->Sarake(4));
  std::mt19937 rng(7);
  for (auto _ : state) {
    state.PauseTiming();
    g.Sekoita(rng);
    state.ResumeTiming();
    g.Grid->Sort();
  }
}
BENCHMARK(BM_CustomGrid_SortByNumber)->Unit(benchmark::kMillisecond);

void BM_CustomGrid_PageRepaint(benchmark::State& state) {
  TGBGrid g;
  for (auto _ : state) g.Piirra();
  if (g.Grid->RiviLkm() <= 0) state.SkipWithError("the grid did not paint");
  const double oma = Mediaani(nullptr, [&] { g.Piirra(); });
  TGBTaulu t;
  // The first rendering is done outside the median, as the grid too has already painted in its
  // constructor.
  t.Piirra();
  const double ankkuri = Mediaani(nullptr, [&] { t.Piirra(); });
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QTableView"] = oma / ankkuri;
}
BENCHMARK(BM_CustomGrid_PageRepaint)->Unit(benchmark::kMillisecond);

void BM_CustomGrid_SearchNoHit(benchmark::State& state) {
  TGBGrid g;
  // The answering script must live through both the loop and the median runs below, because each
  // search without a hit asks for an answer.
  TGBKuittaa kuittaa;
  g.Grid->SetEtsittava(QStringLiteral("*zzqx*"));
  for (auto _ : state) g.Grid->EtsiNext();
  // A hit would have ended the search early and made the time meaningless, so any selected row is
  // reported as an error.
  if (g.Grid->ValitutOliot()->Count() != 0) state.SkipWithError("found something");
  const double oma = Mediaani(nullptr, [&] { g.Grid->EtsiNext(); });
  TGBTaulu t;
  const double ankkuri = Mediaani(nullptr, [&] { benchmark::DoNotOptimize(t.Etsi()); });
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QTableView"] = oma / ankkuri;
}
BENCHMARK(BM_CustomGrid_SearchNoHit)->Unit(benchmark::kMillisecond);

}  // namespace
