// The timetabling module's sectioned file of 20,000 teaching groups (with
// their teachers and students) counted and read block by block, as the
// transfer from the timetabling module reads it. Goal: < 200 ms. The anchor
// is QFile reading the same file line by line in the same run
// ("vs_QFile": below 1 is faster than the anchor).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "registry/national/hunk.h"
#include "support/WidgetBench.h"

namespace {

constexpr int RyhmaLkm = 20000;

struct THunkTiedosto {
  QTemporaryDir Dir;
  QString Nimi = Dir.filePath(QStringLiteral("siirto.kh"));
  THunkTiedosto() {
    QByteArray t;
    for (int o = 1; o <= 200; ++o)
      t += "OPT-NIMI 5\r\nOpettaja\r\n" + QByteArray::number(o) + "\r\n\r\nO" + QByteArray::number(o) + "\r\n" +
           QByteArray::number(o) + "\r\n";
    for (int p = 1; p <= 1000; ++p)
      t += "OPP-NIMI 5\r\nSukunimi" + QByteArray::number(p) + "\r\nEtunimi\r\nKutsu\r\n\r\n" + QByteArray::number(p) +
           "\r\nKOULUAIKA 10\r\n1\r\n6\r\n2\r\n7\r\n1\r\n5\r\n3\r\n8\r\n1\r\n4\r\n";
    for (int g = 0; g < RyhmaLkm; ++g) {
      QByteArray opp;
      for (int s = 0; s < 25; ++s) opp += QByteArray::number((g * 7 + s) % 1000 + 1) + ' ';
      t += "OPETUSRYHM\xc3\x84 7\r\nMAA" + QByteArray::number(g % 17) + "." + QByteArray::number(g) +
           "\r\n0\r\n7A/7B\r\n2\r\n" + QByteArray::number(g % 200 + 1) + "\r\n0\r\n" + opp + "\r\n";
    }
    QFile f(Nimi);
    if (f.open(QIODevice::WriteOnly)) f.write(t);
  }
};

int LueHunkit(const QString& nimi) {
  THunkFile f;
  f.SetFileName(nimi);
  if (!f.Open()) return -1;
  const int ryhmat = f.HunkCount(QStringLiteral("OPETUSRYHMÄ"));
  int luettu = 0;
  while (!f.EndOfFile())
    if (f.Lue() && f.HunkNimi() == QStringLiteral("OPETUSRYHMÄ")) ++luettu;
  return ryhmat == luettu ? luettu : -2;
}

int LueRivit(const QString& nimi) {
  QFile f(nimi);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  int n = 0;
  while (!f.atEnd()) {
    benchmark::DoNotOptimize(QString::fromUtf8(f.readLine()));
    ++n;
  }
  return n;
}

void BM_HunkFile_CountAndRead(benchmark::State& state) {
  THunkTiedosto& t = WidgetBenchKept<THunkTiedosto>();
  for (auto _ : state) benchmark::DoNotOptimize(LueHunkit(t.Nimi));
  if (LueHunkit(t.Nimi) != RyhmaLkm) state.SkipWithError("the groups were not all read");
  const double oma = WidgetBenchMediaani(nullptr, [&] { benchmark::DoNotOptimize(LueHunkit(t.Nimi)); });
  const double ankkuri = WidgetBenchMediaani(nullptr, [&] { benchmark::DoNotOptimize(LueRivit(t.Nimi)); });
  state.counters["ms"] = oma;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QFile"] = oma / ankkuri;
}
BENCHMARK(BM_HunkFile_CountAndRead)->Unit(benchmark::kMillisecond);

}  // namespace
