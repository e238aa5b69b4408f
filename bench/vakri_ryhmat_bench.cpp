// Groups and bars made in bulk for the 500 courses of a large school:
// 20,000 students in 200 classes, 400 teachers, 500 courses each with a
// default teacher and room. Goal: under 200 ms for all 500 courses.
#include <benchmark/benchmark.h>

#include <QString>
#include <vector>

#include "vakri/model/VakriBase.h"

namespace {

// K is a plain pointer that RyhmatAja deletes at the end of each pass; the courses in Kurssit are
// made by that school and must not be used afterwards.
struct RyhmatBenchKoulu {
  TVakriKoulu* K = nullptr;
  std::vector<TKurssi*> Kurssit;
  uint32_t Seuraava = 1;
};

// With Valinnat every course is selected by the students of two classes.
RyhmatBenchKoulu RyhmatRakenna(bool Valinnat) {
  RyhmatBenchKoulu b;
  b.K = new TVakriKoulu();
  TVakriKoulu* k = b.K;
  k->OnZuvuzUrumerateClass = [&b](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(b.Seuraava++); };
  k->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  k->SetRyhmaNumerointi(1);
  std::vector<TLuokka*> luokat;
  for (int i = 0; i < 200; ++i) {
    auto* l = static_cast<TLuokka*>(k->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("L%1").arg(i), QString()));
    l->SetLkAste(QString::number(7 + i % 3));
    luokat.push_back(l);
  }
  std::vector<TResurssi*> opet;
  for (int i = 0; i < 400; ++i) {
    auto* o = static_cast<TOpettaja*>(k->CreateResurssi(vakrityyppi::Opettaja, i, QStringLiteral("T%1").arg(i),
                                                        QStringLiteral("Opettaja %1").arg(i), {}, {}, {}, {}, {}));
    // A course is given only a teacher below; its room is reached through the teacher, who has one
    // of their own here.
    o->SetHuone(static_cast<THuone*>(k->CreateResurssi(vakrityyppi::Huone, i, QStringLiteral("H%1").arg(i),
                                                       QStringLiteral("Huone %1").arg(i), {}, {}, {}, {}, {})));
    opet.push_back(o);
  }
  for (int i = 0; i < 20000; ++i) {
    // 7919 shares no factor with 20,000, so the surnames all differ but come out of order:
    // students 1, 2 and 3 get 7919, 15838 and 3757.
    TResurssi* s = k->CreateResurssi(vakrityyppi::Oppilas, i, QStringLiteral("S%1").arg(i),
                                     QStringLiteral("Sukunimi%1").arg(i * 7919 % 20000), QStringLiteral("Etunimi"),
                                     QString(), {}, {}, {});
    // Every 200th student lands in the same class, 100 in each. These lists must be full before
    // the course loop copies them into the selections.
    TLuokka* l = luokat[static_cast<size_t>(i % 200)];
    s->SetMainRyhma(l);
    l->OppResurssit()->SortAdd(VakriItem(s));
  }
  TKurssiTyyppi* kt = k->CreateKurssityyppi(QStringLiteral("Pakollinen"));
  kt->SetLahiopetusPerOv(MakeMurto(19, 1, true));
  for (int i = 0; i < 500; ++i) {
    TKurssi* ku = k->CreateKurssi(i, QStringLiteral("K%1").arg(i), QStringLiteral("Kurssi %1").arg(i),
                                  QStringLiteral("K%1").arg(i));
    ku->SetVvt(MakeMurto(3, 2, true));
    ku->SetKurssiTyyppi(kt);
    ku->DefaultResurssit()->SortAdd(VakriItem(opet[static_cast<size_t>(i % 400)]));
    if (Valinnat)
      for (int c = 0; c < 2; ++c) {
        // Course i takes classes 2i and 2i + 1, wrapping at 200: course 99 takes 198 and 199,
        // course 100 takes 0 and 1 again.
        TLuokka* l = luokat[static_cast<size_t>((i * 2 + c) % 200)];
        for (int j = 0; j < l->OppResurssit()->Count(); ++j) ku->Valinnat()->SortAdd(l->OppResurssit()->Items(j));
      }
    b.Kurssit.push_back(ku);
  }
  // Changes from the building are handled here, untimed, to keep them out of the timed
  // HandleChanges.
  k->HandleChanges();
  return b;
}

// Each pass needs a new school, because CreateRyhma adds to it and a reused one would grow. Only
// group creation and its change handling are timed.
void RyhmatAja(benchmark::State& state, bool Valinnat, const QString& Optiot) {
  int64_t ryhmia = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RyhmatBenchKoulu b = RyhmatRakenna(Valinnat);
    state.ResumeTiming();
    for (TKurssi* ku : b.Kurssit) benchmark::DoNotOptimize(ku->CreateRyhma(Optiot));
    b.K->HandleChanges();
    state.PauseTiming();
    // The 200 classes are also made with CreateRyhma and counted in Ryhmat(), so they are taken
    // off.
    ryhmia = b.K->Ryhmat()->Count() - 200;
    delete b.K;
    state.ResumeTiming();
  }
  state.counters["groups"] = static_cast<double>(ryhmia);
}

// One numbered group and its bar per course.
void BM_KurssienRyhmatNumeroittain(benchmark::State& state) { RyhmatAja(state, false, QStringLiteral("TP")); }
// Without a fixed count the library picks one from the timed work alone, though each pass also
// rebuilds a whole school.
BENCHMARK(BM_KurssienRyhmatNumeroittain)->Unit(benchmark::kMillisecond)->Iterations(5);

// Class groups from 200 selections per course, with bars.
void BM_KurssienRyhmatLuokittain(benchmark::State& state) { RyhmatAja(state, true, QStringLiteral("LP")); }
BENCHMARK(BM_KurssienRyhmatLuokittain)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
