// The readable form of stored search lines: 1,000 lines of about twenty
// pieces each, as a register window's list of saved searches shows them,
// should take under 20 ms. The anchor tokenises the same lines only.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "controls/HakuriviAsText.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "session/RiviParseri.h"

namespace {

// Times turning stored search lines into readable text against merely splitting them into pieces.
// Maaritys packs one field definition into bytes, and TBenchKannat puts such definitions on the
// registers' zero cards and makes the registers known to the session code. Rivit writes lines that
// refer only to fields and functions defined there. Both benchmarks run over the same lines, so
// the gap between their times is the cost of the work beyond splitting.
QByteArray Maaritys(int32_t Tyyppi, const QString& Nimi, const QString& Link = QString(),
                    const QString& Parametrit = QString()) {
  TKenttaMaaritys m;
  m.SetTyyppi(Tyyppi);
  m.SetNimi(Nimi);
  m.SetSvNimi(Nimi + QStringLiteral(" (sv)"));
  m.SetEnNimi(Nimi + QStringLiteral(" (en)"));
  if (!Link.isEmpty()) m.SetLinkKanta(Link);
  m.SetParametrit(Parametrit);
  return m.Maaritys();
}

// Students with 40 fields, a link into schools and a few functions.
struct TBenchKannat {
  // The pointers set here are shared by the whole program, so only one TBenchKannat should exist
  // at a time.
  TBenchKannat() {
    SetClientKannat(&Kannat);
    SetSelkarKentat(&Kentat);
    Opp = Kannat.AddKanta(QStringLiteral("OppHenk"), QString(), QString(), QString(), 0, 0);
    TKanta* koulu = Kannat.AddKanta(QStringLiteral("KoulunTiedot"), QString(), QString(), QString(), 0, 0);
    TRekKorttiBase kentat, funktiot, koulut;
    // Field 7 is the link into the school register, which the K7^ parts of the lines follow. Of
    // the others, every third has type 1 and the rest type 0.
    for (int32_t n = 1; n <= 40; ++n)
      kentat.Add(n, n == 7 ? Maaritys(-1, QStringLiteral("Koulu"), QStringLiteral("KoulunTiedot"))
                           : Maaritys(n % 3 == 0 ? 1 : 0, QStringLiteral("Kenttä %1").arg(n)));
    // The numbers 3 and 12 match F3 and F12 in Rivit; change them together.
    funktiot.Add(3, Maaritys(1, QStringLiteral("Keskiarvo"), QString(), QStringLiteral("L")));
    funktiot.Add(12, Maaritys(1, QStringLiteral("Kursseja välillä"), QString(), QStringLiteral("PP")));
    for (int32_t n = 1; n <= 10; ++n) koulut.Add(n, Maaritys(0, QStringLiteral("Koulun kenttä %1").arg(n)));
    // The zero card holds the field definitions under 1 and the functions under 2, each a whole
    // card stored as one value, so both must be complete before Data() is taken.
    Opp->KorttiNolla()->Add(1, kentat.Data());
    Opp->KorttiNolla()->Add(2, funktiot.Data());
    koulu->KorttiNolla()->Add(1, koulut.Data());
  }
  // This body runs before the members are destroyed, so the shared pointers are cleared while
  // their targets still exist.
  ~TBenchKannat() {
    SetSelkarKentat(nullptr);
    SetClientKannat(nullptr);
  }
  TClientKannat Kannat;
  TSelkarKentat Kentat;
  TKanta* Opp = nullptr;
};

QStringList Rivit() {
  QStringList r;
  for (int i = 0; i < 1000; ++i) {
    const int a = 1 + i % 37, b = 2 + (i * 7) % 38, c = 3 + (i * 11) % 37;
    switch (i % 4) {
      case 0:  // 21 pieces
        // arg() replaces only a percent sign followed by a number, so %B0% and %D01.01.2010% come
        // through unchanged. A literal percent sign right before a digit would be taken for a
        // place marker.
        r << QStringLiteral("K1=%B0% AND (K%1=\"Virtanen\" OR K%2=\"Aino\") AND K7^K2<>\"\" AND K%3>=%D01.01.2010%")
                 .arg(a).arg(b).arg(c);
        break;
      case 1:  // 20 pieces
        r << QStringLiteral("F12({%D01.08.2026%},{V19})>2 AND K%1[10000]=%B1% OR K%2+K%3>5").arg(a).arg(b).arg(c);
        break;
      case 2:  // 19 pieces
        r << QStringLiteral("K%1&\"<|>\"&K%2&\"<|>\"&K7^K3&\"<|>\"&F3({2})&\"<|>\"&V1").arg(a).arg(b);
        break;
      default:  // 21 pieces
        r << QStringLiteral("(K%1=1 OR K%2=2) AND (K%3<>\"x\" OR K7^V1>0) AND V2>K%1").arg(a).arg(b).arg(c);
        break;
    }
  }
  return r;
}

void BM_ReadableFormOf1000Lines(benchmark::State& state) {
  TBenchKannat k;
  const QStringList rivit = Rivit();
  for (auto _ : state) {
    qsizetype n = 0;
    for (const QString& r : rivit) n += KannanHakuriviAsText(k.Opp, r, -1).size();
    benchmark::DoNotOptimize(n);
  }
  // Items are lines, so 1,000 lines in 20 ms show as 50,000 items per second.
  state.SetItemsProcessed(state.iterations() * rivit.size());
}
BENCHMARK(BM_ReadableFormOf1000Lines)->Unit(benchmark::kMillisecond);

// Anchor: only the tokens of the same lines.
void BM_AnchorTokensOf1000Lines(benchmark::State& state) {
  const QStringList rivit = Rivit();
  for (auto _ : state) {
    qsizetype n = 0;
    TRiviParseri p;
    for (const QString& r : rivit) {
      p.SetHakurivi(r);
      // An empty piece marks the end of the line. The one parser is reused, and SetHakurivi gives
      // it the next line.
      for (QString pala = p.HaePala(); !pala.isEmpty(); pala = p.HaePala()) n += pala.size();
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * rivit.size());
}
BENCHMARK(BM_AnchorTokensOf1000Lines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
