// A curriculum of 600 courses (20 subjects of 29 courses under one root):
// built from its definition with a study-record card of a piece per course
// attached should take under 5 ms; one counting walk over it under 1 ms with
// the courses cached. The anchor decodes the same structure's numbers in a
// plain loop, set beside them in the same run.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstring>

#include "../tests/record/GradeTestSupport.h"
#include "Utils/utils.h"
#include "record/arvbase.h"

namespace {

// Builds one synthetic curriculum and its cards in memory, then times decoding, building and
// walking it. The 20 subjects and 20 * 29 = 580 courses give 600 nodes, and the root makes 601
// rows. The data is made once and shared, so its encoding stays out of the timings.
constexpr int kAineet = 20;
constexpr int kKurssit = 29;

QByteArray Int32(int32_t v) {
  QByteArray b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return b;
}

// One row: own number, parent, next sibling, first child, with 0 for none.
QByteArray Rivi(int32_t k, int32_t p, int32_t s, int32_t c) {
  return WriteRawCompactInt(k) + WriteRawCompactInt(p) + WriteRawCompactInt(s) + WriteRawCompactInt(c);
}

// Subjects are 100, 200 ... 2000 and the courses of subject 100 are 101 to 129; numbers stay
// unique while a subject has fewer than 100 courses.
int32_t Aine(int a) { return 100 + a * 100; }
int32_t Kurssi(int a, int k) { return Aine(a) + 1 + k; }

// Rows go depth first. Subject 100 becomes (100, 1, 200, 101) and its last course (129, 100, 0,
// 0). The leading length counts the rows only, not the two closing integers.
QByteArray TeeMaaritys() {
  QByteArray r = Rivi(1, 0, 0, Aine(0));
  for (int a = 0; a < kAineet; ++a) {
    r += Rivi(Aine(a), 1, a + 1 < kAineet ? Aine(a + 1) : 0, Kurssi(a, 0));
    for (int k = 0; k < kKurssit; ++k) r += Rivi(Kurssi(a, k), Aine(a), k + 1 < kKurssit ? Kurssi(a, k + 1) : 0, 0);
  }
  return Int32(static_cast<int32_t>(r.size())) + r + Int32(1) + Int32(0);
}

struct TAineisto {
  QByteArray Maaritys = TeeMaaritys();
  std::shared_ptr<gradetest::TKorttiMap> Suoritukset = std::make_shared<gradetest::TKorttiMap>();
  std::shared_ptr<gradetest::TKorttiMap> Kurssit = std::make_shared<gradetest::TKorttiMap>();
  TAineisto() {
    (*Suoritukset)[55] = gradetest::KorttiBytes(55, [](TRekKorttiBase& c) {
      for (int a = 0; a < kAineet; ++a)
        for (int k = 0; k < kKurssit; ++k) {
          TCustomSuoritus s;
          s.UusiSuoritus();
          // Grades cycle through 4 to 10, the same range BM_CountingWalk registers: a = 3, k = 5
          // gives 4 + 8 % 7 = 5.
          s.SetArvosana(4 + (a + k) % 7);
          s.SetPvm(45000 + a * 30 + k);
          s.SetOpareita(MakeMurto(1, 1, true));
          c.Add(Kurssi(a, k), s.ArvPala());
        }
    });
    for (int a = 0; a < kAineet; ++a)
      for (int k = -1; k < kKurssit; ++k) {
        // k = -1 stands for the subject itself. As -1 % 3 is -1 in C++, subjects link to 1 and
        // courses to 2, 3 or 4.
        const int32_t nro = k < 0 ? Aine(a) : Kurssi(a, k);
        (*Kurssit)[nro] = gradetest::KorttiBytes(nro, [&](TRekKorttiBase& c) { c.AddLink(7, 2 + k % 3); });
      }
  }
};

const TAineisto& Aineisto() {
  static const TAineisto a;
  return a;
}

void BM_AnchorDecodeStructure(benchmark::State& state) {
  const QByteArray& m = Aineisto().Maaritys;
  for (auto _ : state) {
    // Only the rows are decoded, without the length and the closing integers; the sum keeps the
    // reads from being optimised away.
    int64_t summa = 0;
    int pos = 5;
    while (pos + 1 < m.size() - 8) summa += ReadRawCompactInt(m, pos);
    benchmark::DoNotOptimize(summa);
  }
}
BENCHMARK(BM_AnchorDecodeStructure)->Unit(benchmark::kMicrosecond);

void BM_BuildWithRecords(benchmark::State& state) {
  const TAineisto& a = Aineisto();
  for (auto _ : state) {
    // A new object each time, so its construction and destruction are timed too.
    TCustomOpsi opsi(std::make_unique<gradetest::TMuistiKortti>(a.Suoritukset));
    opsi.SetMaaritys(a.Maaritys);
    opsi.HaeKortti(55);
    benchmark::DoNotOptimize(opsi.NodeCount());
  }
}
BENCHMARK(BM_BuildWithRecords)->Unit(benchmark::kMillisecond);

void BM_CountingWalk(benchmark::State& state) {
  const TAineisto& a = Aineisto();
  gradetest::TTestArvosanat arvot;
  for (int32_t g = 4; g <= 10; ++g) arvot.Lisaa(g, g);
  // The scope and opsi hold pointers to objects declared before them, which are therefore
  // destroyed after them.
  gradetest::TArvosanaScope scope(&arvot);
  gradetest::TTestKurssit kurssit(std::make_unique<gradetest::TMuistiKortti>(a.Kurssit));
  TCustomOpsi opsi(std::make_unique<gradetest::TMuistiKortti>(a.Suoritukset));
  opsi.SetKurssiData(&kurssit);
  opsi.SetMaaritys(a.Maaritys);
  opsi.HaeKortti(55);
  // Filled before the loop, so that no iteration pays for loading the courses.
  opsi.InitCache();
  for (auto _ : state) benchmark::DoNotOptimize(opsi.GetArvosteltuLkm(1));
}
BENCHMARK(BM_CountingWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
