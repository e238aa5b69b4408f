// 20,000 student cards from a typed search reply (surname, first name and
// class number) sorted on the client and shown in the register window's
// name list (a numbered list box of 350 x 700 px):
//   first page: reading the reply, sorting, filling the list and painting
//     it (goal < 200 ms from the reply);
//   re-sort: ordering the read hits again, their Finnish collation keys made
//     once (goal < 25 ms);
//   repaint: painting the filled list again (goal < 5 ms).
// Each benchmark also times the anchor in the same run, a stock QTableView
// over a QAbstractTableModel of the same rows (reset and paint, a sort with
// QCollator keys made once, a repaint), and reports anchor_ms and ratio
// (ours / anchor). The time of a benchmark is ours alone.
//
// A reply of 10,000 hits, read, sorted, listed and painted (goal: at most
// the anchor of the same run, and under 30 ms). The anchor does all of it
// with stock parts: the rows' QCollator sort keys made once and sorted, a
// QStandardItemModel filled in that order and a QTableView painted. Ours is
// split into reading, sorting, listing (the texts into the list box) and
// painting.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QCollator>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QImage>
#include <QTableView>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <chrono>
#include <random>
#include <vector>

#include "controls/HakuTaytot.h"
#include "controls/enhctrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "session/HakuVastaus.h"

namespace {

constexpr int kKortteja = 20000;
constexpr int kKymmenenTuhatta = 10000;
const QString kAakkostus = QStringLiteral("K2&K3&K14");

QByteArray Le(int32_t v) {
  QByteArray b(4, '\0');
  qToLittleEndian<int32_t>(v, b.data());
  return b;
}

QByteArray Arvo(uint8_t Koodi, const QByteArray& Data) {
  return QByteArray(1, static_cast<char>(Koodi)) + Le(static_cast<int32_t>(Data.size())) + Data;
}

struct TRivi {
  int32_t Kortti;
  QString Suku, Etu, Luokka;
};

struct TData {
  QByteArray Vastaus;
  std::vector<TRivi> Rivit;  // the same rows for the anchor
  explicit TData(int Kortteja = kKortteja) {
    const char* suvut[] = {"Virtanen", "Korhonen", "Mäkinen", "Nieminen", "Mäkelä",  "Hämäläinen", "Laine",
                           "Heikkinen", "Koskinen", "Järvinen", "Lehtonen", "Lehtinen", "Saarinen", "Salminen",
                           "Ahonen",   "Öhman",    "Åberg",    "Aalto",    "Kärkkäinen", "Östman"};
    const char* etut[] = {"Aino", "Eetu", "Helmi", "Ilmari", "Juho", "Lumi", "Onni", "Pihla", "Väinö", "Äijö",
                          "Anna-Liisa", "Eino", "Kerttu", "Leevi", "Sofia"};
    std::mt19937 gen(108);
    Vastaus = Le(Kortteja);
    Rivit.reserve(static_cast<size_t>(Kortteja));
    for (int i = 0; i < Kortteja; ++i) {
      TRivi r;
      r.Kortti = i + 1;
      r.Suku = QString::fromUtf8(suvut[gen() % std::size(suvut)]) + QString::number(gen() % 500);
      r.Etu = QString::fromUtf8(etut[gen() % std::size(etut)]);
      r.Luokka = QString::number(1 + gen() % 9);
      const QByteArray rivi = Le(r.Kortti) + Arvo(0, r.Suku.toUtf8()) + Arvo(0, r.Etu.toUtf8()) +
                              Arvo(1, r.Luokka.toLatin1());
      Vastaus += Le(static_cast<int32_t>(rivi.size())) + rivi;
      Rivit.push_back(r);
    }
  }
};

const TData& Data() {
  static const TData d;
  return d;
}

const TData& KymmenenTuhattaData() {
  static const TData d(kKymmenenTuhatta);
  return d;
}

double Ms(std::chrono::steady_clock::time_point Alku) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Alku).count();
}

// ---- ours: the name list of the register window

struct TNimiLista {
  TForm Form;
  TNumListBox* Lista;
  TBitmap Kuva;
  TNimiLista() {
    Form.SetBounds(0, 0, 370, 720);
    Lista = new TNumListBox(&Form);
    Lista->SetParent(&Form);
    Lista->SetBounds(0, 0, 350, 700);
    Form.Show();
  }
  void Piirra() { Lista->PaintTo(Kuva); }
};

// ---- the anchor: a stock table view over the same rows

class TRiviMalli : public QAbstractTableModel {
 public:
  std::vector<const TRivi*> Rivit;
  int rowCount(const QModelIndex& = QModelIndex()) const override { return static_cast<int>(Rivit.size()); }
  int columnCount(const QModelIndex& = QModelIndex()) const override { return 3; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const TRivi* r = Rivit[static_cast<size_t>(i.row())];
    return i.column() == 0 ? r->Suku : i.column() == 1 ? r->Etu : r->Luokka;
  }
  void Aseta(const std::vector<TRivi>& R) {
    beginResetModel();
    Rivit.clear();
    Rivit.reserve(R.size());
    for (const TRivi& r : R) Rivit.push_back(&r);
    endResetModel();
  }
};

struct TTaulu {
  TRiviMalli Malli;
  QTableView Nakyma;
  QImage Kuva{350, 700, QImage::Format_RGB32};
  // Keys of the rows in the reply's order, made once.
  std::vector<QCollatorSortKey> Avaimet;
  TTaulu() {
    Nakyma.setModel(&Malli);
    Nakyma.resize(350, 700);
    Nakyma.verticalHeader()->setDefaultSectionSize(17);
    Nakyma.verticalHeader()->hide();
    Nakyma.show();
  }
  void Piirra() { Nakyma.render(&Kuva); }
  void TeeAvaimet() {
    QCollator c{QLocale(QLocale::Finnish, QLocale::Finland)};
    Avaimet.clear();
    for (const TRivi& r : Data().Rivit)
      Avaimet.push_back(c.sortKey(r.Suku + QLatin1Char(' ') + r.Etu + QLatin1Char(' ') + r.Luokka));
  }
  void Jarjesta() {
    std::vector<int> j(Avaimet.size());
    for (size_t i = 0; i < j.size(); ++i) j[i] = static_cast<int>(i);
    std::stable_sort(j.begin(), j.end(), [this](int a, int b) {
      return Avaimet[static_cast<size_t>(a)].compare(Avaimet[static_cast<size_t>(b)]) < 0;
    });
    emit Malli.layoutAboutToBeChanged();
    for (size_t i = 0; i < j.size(); ++i) Malli.Rivit[i] = &Data().Rivit[static_cast<size_t>(j[i])];
    emit Malli.layoutChanged();
  }
};

void Raportoi(benchmark::State& State, double Oma, double Ankkuri, int Iteraatiot) {
  const double ankkuri = Iteraatiot ? Ankkuri / Iteraatiot : 0;
  const double oma = Iteraatiot ? Oma / Iteraatiot : 0;
  State.counters["ours_ms"] = oma;
  State.counters["anchor_ms"] = ankkuri;
  State.counters["ratio"] = ankkuri > 0 ? oma / ankkuri : 0;
}

void BM_HakuVastaus_FirstPageFromTheReply(benchmark::State& state) {
  TNimiLista oma;
  TTaulu taulu;
  const QByteArray& vastaus = Data().Vastaus;
  double omaMs = 0, ankkuriMs = 0;
  int n = 0;
  for (auto _ : state) {
    auto alku = std::chrono::steady_clock::now();
    TPikaHakuOsumat osumat = PuraJaLajitteleHakuVastaus(vastaus, kAakkostus, QStringLiteral(","));
    TaytaNumListBox(osumat, oma.Lista, false);
    oma.Piirra();
    const double t = Ms(alku);
    state.SetIterationTime(t / 1000.0);
    omaMs += t;

    alku = std::chrono::steady_clock::now();
    taulu.Malli.Aseta(Data().Rivit);
    taulu.Piirra();
    ankkuriMs += Ms(alku);
    ++n;
  }
  state.counters["rows"] = oma.Lista->Count();
  Raportoi(state, omaMs, ankkuriMs, n);
}
BENCHMARK(BM_HakuVastaus_FirstPageFromTheReply)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HakuVastaus_ResortTheReadHits(benchmark::State& state) {
  TLajiteltavaHakuVastaus v;
  v.Lue(Data().Vastaus);
  v.Lajittele(kAakkostus);  // the keys are made here, once
  TTaulu taulu;
  taulu.Malli.Aseta(Data().Rivit);
  taulu.TeeAvaimet();
  double omaMs = 0, ankkuriMs = 0;
  int n = 0;
  bool laskeva = false;
  for (auto _ : state) {
    laskeva = !laskeva;
    auto alku = std::chrono::steady_clock::now();
    v.Lajittele(laskeva ? QStringLiteral("-") + kAakkostus : kAakkostus);
    const double t = Ms(alku);
    state.SetIterationTime(t / 1000.0);
    omaMs += t;

    alku = std::chrono::steady_clock::now();
    taulu.Jarjesta();
    ankkuriMs += Ms(alku);
    ++n;
  }
  benchmark::DoNotOptimize(v.Kortti(0));
  Raportoi(state, omaMs, ankkuriMs, n);
}
BENCHMARK(BM_HakuVastaus_ResortTheReadHits)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HakuVastaus_Repaint(benchmark::State& state) {
  TNimiLista oma;
  TPikaHakuOsumat osumat = PuraJaLajitteleHakuVastaus(Data().Vastaus, kAakkostus, QStringLiteral(","));
  TaytaNumListBox(osumat, oma.Lista, false);
  oma.Piirra();
  TTaulu taulu;
  taulu.Malli.Aseta(Data().Rivit);
  taulu.Piirra();
  double omaMs = 0, ankkuriMs = 0;
  int n = 0;
  for (auto _ : state) {
    auto alku = std::chrono::steady_clock::now();
    oma.Piirra();
    const double t = Ms(alku);
    state.SetIterationTime(t / 1000.0);
    omaMs += t;

    alku = std::chrono::steady_clock::now();
    taulu.Piirra();
    ankkuriMs += Ms(alku);
    ++n;
  }
  Raportoi(state, omaMs, ankkuriMs, n);
}
BENCHMARK(BM_HakuVastaus_Repaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// The anchor of the 10,000 hits: stock keys, sort, model and view (the
// model filled before the view sees it, as a stock program would).
struct TVakioLista {
  std::unique_ptr<QStandardItemModel> Malli;
  QTableView Nakyma;
  QImage Kuva{350, 700, QImage::Format_RGB32};
  TVakioLista() {
    Nakyma.resize(350, 700);
    Nakyma.verticalHeader()->setDefaultSectionSize(17);
    Nakyma.verticalHeader()->hide();
    Nakyma.show();
  }
  void Nayta(const std::vector<TRivi>& Rivit) {
    QCollator c{QLocale(QLocale::Finnish, QLocale::Finland)};
    std::vector<QCollatorSortKey> avaimet;
    avaimet.reserve(Rivit.size());
    for (const TRivi& r : Rivit)
      avaimet.push_back(c.sortKey(r.Suku + QLatin1Char(' ') + r.Etu + QLatin1Char(' ') + r.Luokka));
    std::vector<int> j(Rivit.size());
    for (size_t i = 0; i < j.size(); ++i) j[i] = static_cast<int>(i);
    std::stable_sort(j.begin(), j.end(), [&avaimet](int a, int b) {
      return avaimet[static_cast<size_t>(a)].compare(avaimet[static_cast<size_t>(b)]) < 0;
    });
    auto malli = std::make_unique<QStandardItemModel>(static_cast<int>(Rivit.size()), 3);
    for (size_t i = 0; i < j.size(); ++i) {
      const TRivi& r = Rivit[static_cast<size_t>(j[i])];
      const int rivi = static_cast<int>(i);
      malli->setItem(rivi, 0, new QStandardItem(r.Suku));
      malli->setItem(rivi, 1, new QStandardItem(r.Etu));
      malli->setItem(rivi, 2, new QStandardItem(r.Luokka));
    }
    Nakyma.setModel(malli.get());
    Malli = std::move(malli);
    Nakyma.render(&Kuva);
  }
};

void BM_HakuVastaus_TenThousandHits(benchmark::State& state) {
  TNimiLista oma;
  TVakioLista vakio;
  const TData& data = KymmenenTuhattaData();
  double luku = 0, lajittelu = 0, taytto = 0, piirto = 0, omaMs = 0, ankkuriMs = 0;
  int n = 0;
  for (auto _ : state) {
    auto alku = std::chrono::steady_clock::now();
    TLajiteltavaHakuVastaus v;
    v.Lue(data.Vastaus);
    const double t1 = Ms(alku);
    v.Lajittele(kAakkostus);
    const double t2 = Ms(alku);
    TPikaHakuOsumat osumat = v.Osumat(QStringLiteral(","));
    TaytaNumListBox(osumat, oma.Lista, false);
    const double t3 = Ms(alku);
    oma.Piirra();
    const double t = Ms(alku);
    state.SetIterationTime(t / 1000.0);
    luku += t1;
    lajittelu += t2 - t1;
    taytto += t3 - t2;
    piirto += t - t3;
    omaMs += t;

    alku = std::chrono::steady_clock::now();
    vakio.Nayta(data.Rivit);
    ankkuriMs += Ms(alku);
    ++n;
  }
  state.counters["rows"] = oma.Lista->Count();
  if (n > 0) {
    state.counters["read_ms"] = luku / n;
    state.counters["sort_ms"] = lajittelu / n;
    state.counters["fill_ms"] = taytto / n;
    state.counters["paint_ms"] = piirto / n;
  }
  Raportoi(state, omaMs, ankkuriMs, n);
}
BENCHMARK(BM_HakuVastaus_TenThousandHits)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
