// Building a large school into the model: 20,000 students, 2,000 groups and
// 10,000 bars, numbered by the change handling as the session does, with the
// fields of students, teachers, rooms, classes, types, periods, projects and
// work-time types filled. Goal: under 1 s and under 200 MB resident.
#include <benchmark/benchmark.h>

#include <QString>
#include <fstream>
#include <unistd.h>

#include "Utils/SafeStringList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriKortti.h"

namespace {

// Builds a synthetic school in memory and times the building, lookups by number and by code,
// workload sums and list conversions. The helper RakennaKoulu creates the same school on each
// call, resources before the groups and bars that point to them, and ends by handling the pending
// changes. The caller owns the result and deletes it. The save-handler benchmark builds its own
// simpler school, since it varies the number of students.
double ResidentMegabytes() {
  std::ifstream f("/proc/self/statm");
  long size = 0, resident = 0;
  // The second number in statm is the resident set in pages, hence the page size below: 25,600
  // pages of 4,096 bytes give 100 MB. If the file can't be read, the result is 0.
  f >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

TVakriKoulu* RakennaKoulu() {
  auto* k = new TVakriKoulu();
  // Numbers start at 1, and BM_FindOlio draws its numbers from 1 upwards too.
  uint32_t seuraava = 1;
  k->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
  k->SetOpetustyoViikot(MakeMurto(38, 1, false));
  TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
  std::vector<TJakso*> jaksot;
  for (int i = 0; i < 5; ++i) {
    // The periods follow each other without gap or overlap: 45873 to 45921, then 45922 to 45970,
    // and so on.
    TJakso* j = k->CreateJakso(jj, QStringLiteral("%1. jakso").arg(i + 1), 45873 + i * 49, 45873 + i * 49 + 48);
    j->SetKuvaus(QStringLiteral("Jakso %1").arg(i + 1));
    j->SetLaskennallinenPituus(MakeMurto(7, 1, false));
    jaksot.push_back(j);
  }
  std::vector<TKurssiTyyppi*> ktyypit;
  for (int i = 0; i < 20; ++i) {
    TKurssiTyyppi* t = k->CreateKurssityyppi(QStringLiteral("Kurssityyppi %1").arg(i));
    t->SetOpetusTyoKerroin(MakeMurto(6, 5, true));
    t->SetOheisTyoKerroin(MakeMurto(1, 2, true));
    t->SetLahiopetusPerOv(MakeMurto(19, 1, true));
    t->SetVarit(0x00FF00 + i, 0);
    ktyypit.push_back(t);
  }
  for (int i = 0; i < 10; ++i) {
    TSijoitusTyyppi* t = k->CreateSijoitustyyppi(QStringLiteral("Sijoitustyyppi %1").arg(i), QStringLiteral("S%1").arg(i));
    // Only the first ten of the twenty course types are used here, so that list must be filled
    // first and hold at least ten.
    t->SetKurssiTyyppi(ktyypit[static_cast<size_t>(i)]);
    t->SplitLaskutunniste(QStringLiteral("100^A^B^C^1234"), QStringLiteral("^"), false);
  }
  std::vector<TProjekti*> projektit;
  for (int i = 0; i < 20; ++i)
    projektit.push_back(k->CreateProjekti(QStringLiteral("Projekti %1").arg(i), QStringLiteral("P%1").arg(i)));
  std::vector<TRyhma*> luokat;
  for (int i = 0; i < 200; ++i) {
    // The cast is unchecked, so the type number 11 must go on producing a TLuokka. The same holds
    // for the resource casts below.
    auto* l = static_cast<TLuokka*>(k->CreateRyhma(11, nullptr, QStringLiteral("L%1").arg(i), QStringLiteral("Luokka")));
    l->SetKouluNimi(QStringLiteral("Koulu"));
    l->SetLkAste(QString::number(7 + i % 3));
    l->SetKustannusPaikka(QStringLiteral("KP%1").arg(i % 10));
    luokat.push_back(l);
  }
  std::vector<THuone*> huoneet;
  for (int i = 0; i < 100; ++i) {
    auto* h = static_cast<THuone*>(k->CreateResurssi(3, i + 1, QStringLiteral("H%1#A%2").arg(i + 1).arg(i),
                                                     QStringLiteral("Luokkahuone %1").arg(i), {}, QStringLiteral("A%1").arg(i),
                                                     {}, {}, {}));
    h->SetMaxOppilasMaara(30);
    h->SetMaxKayttoAste(90);
    huoneet.push_back(h);
  }
  std::vector<TResurssi*> opet;
  for (int i = 0; i < 400; ++i) {
    // 7919 shares no factor with 400, so the names are all different but out of order: teachers 0,
    // 1 and 2 get the numbers 0, 319 and 238.
    auto* o = static_cast<TOpettaja*>(k->CreateResurssi(2, i, QStringLiteral("T%1").arg(i),
                                                        QStringLiteral("Opettaja %1").arg(i * 7919 % 400),
                                                        QStringLiteral("Etu"), QStringLiteral("O%1").arg(i), {}, {},
                                                        QStringLiteral("KP^1^2")));
    o->SetVirkaNimi(QStringLiteral("Lehtori"));
    o->SetTyosuhde(1 + i % 3);
    o->SetTyosuhdeAlk(45870);
    o->SetKokonaisTyoaika(i % 2 ? 1600 * 60 : 0);
    // With 100 rooms for 400 teachers, four teachers share each room.
    o->SetHuone(huoneet[static_cast<size_t>(i % 100)]);
    TTALaji* ta = k->CreateTALaji(QString());
    ta->ChangeOpettaja(o);
    opet.push_back(o);
  }
  for (int i = 0; i < 20000; ++i) {
    // Both multipliers share no factor with 20,000, so every code from S0 to S19999 occurs exactly
    // once, which BM_FindResurssi counts on. The largest product, 19,999 * 104,729 =
    // 2,094,475,271, still fits an int; from student 20,506 on it would overflow.
    auto* s = static_cast<TOppilas*>(k->CreateResurssi(1, i, QStringLiteral("S%1").arg(i * 7919 % 20000),
                                                       QStringLiteral("Sukunimi%1").arg(i * 104729 % 20000),
                                                       QStringLiteral("Etunimi"), QString(), {}, {}, {}));
    TRyhma* l = luokat[static_cast<size_t>(i % 200)];
    s->SetMainRyhma(l);
    // Padded to three digits: student 7 gets 010203A007, and so does student 1007.
    s->SetHetu(QStringLiteral("010203A%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
    s->SetLkAste(QString::number(7 + i % 3));
    s->SetSukupuoli(static_cast<uint8_t>(1 + i % 2));
    s->SetKuljetusOppilas(i % 7 == 0);
    s->AddVvt(MakeMurto(3, 2, true), TLaskentaTila::Kaikki);
    // Membership is set on both sides, the student's main group above and the class's own list
    // here. Each class ends up with 100 students.
    l->OppResurssit()->Add(VakriItem(s));
  }
  std::vector<TKurssi*> kurssit;
  for (int i = 0; i < 500; ++i) {
    TKurssi* kurssi = k->CreateKurssi(i, QStringLiteral("K%1").arg(i * 31 % 500), QStringLiteral("Kurssi %1").arg(i), {});
    kurssi->SetKurssiTyyppi(ktyypit[static_cast<size_t>(i % 20)]);
    kurssi->SetVvt(MakeMurto(3, 2, true));
    kurssit.push_back(kurssi);
  }
  for (int i = 0; i < 2000; ++i) {
    TRyhma* g = k->CreateRyhma(10, kurssit[static_cast<size_t>(i % 500)], QStringLiteral("R%1").arg(i * 13 % 2000), {});
    g->SetProjekti(projektit[static_cast<size_t>(i % 20)]);
    for (int b = 0; b < 5; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      // The five bars of a group go to consecutive teachers, wrapping at the end: group 399 gets
      // teachers 399, 0, 1, 2 and 3. The teacher is the only resource added, and
      // BM_LaskePalkinTyomaara casts the first entry to TOpettaja unchecked.
      p->AddResurssi(opet[static_cast<size_t>((i + b) % 400)]);
      p->SetJakso(jaksot[static_cast<size_t>(b)]);
    }
  }
  k->HandleChanges();
  return k;
}

void BM_BuildSchool(benchmark::State& state) {
  double rss = 0;
  for (auto _ : state) {
    TVakriKoulu* k = RakennaKoulu();
    // The memory is read while the school is still alive, and neither the reading nor the delete
    // counts as building time.
    state.PauseTiming();
    rss = ResidentMegabytes();
    benchmark::DoNotOptimize(k);
    delete k;
    state.ResumeTiming();
  }
  // This is the last pass's reading for the whole process, not an average.
  state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_BuildSchool)->Unit(benchmark::kMillisecond)->Iterations(3);

// With the save handler set every new object is announced as a change, as
// when a school is built through the session: students in groups of 40.
// Linear growth from 20,000 to 40,000 students shows a constant-time
// announcement.
void BM_BuildSchoolWithSaveHandler(benchmark::State& state) {
  // Must be a multiple of 40: with 20,010 students, the last ten would index class 500 of a list
  // that ends at 499.
  const int opiskelijat = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto* k = new TVakriKoulu();
    uint32_t seuraava = 1;
    int tallennettu = 0;
    // Both handlers refer to locals of this pass, which still exist when the school is deleted at
    // its end.
    k->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
    k->OnVakriSaveClass = [&tallennettu](TVakriKoulu*, TVakriBaseClass* o) { tallennettu += o != nullptr; };
    std::vector<TRyhma*> luokat;
    for (int i = 0; i < opiskelijat / 40; ++i)
      luokat.push_back(k->CreateRyhma(11, nullptr, QStringLiteral("L%1").arg(i), QString()));
    for (int i = 0; i < opiskelijat; ++i) {
      TResurssi* s = k->CreateResurssi(1, i, QStringLiteral("S%1").arg(i), QStringLiteral("Sukunimi%1").arg(i),
                                       QStringLiteral("Etunimi"), QString(), {}, {}, {});
      TRyhma* l = luokat[static_cast<size_t>(i / 40)];
      s->SetMainRyhma(l);
      l->OppResurssit()->Add(VakriItem(s));
      s->AnnounceChange();
      // Each class is announced again for every student added, 40 times in all, so repeated
      // announcements are part of the load.
      l->AnnounceChange();
    }
    k->HandleChanges();
    benchmark::DoNotOptimize(tallennettu);
    state.PauseTiming();
    delete k;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSchoolWithSaveHandler)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FindOlio(benchmark::State& state) {
  // Built before the timed loop, so only the lookups are measured.
  TVakriKoulu* k = RakennaKoulu();
  uint32_t i = 0;
  const uint32_t n = static_cast<uint32_t>(k->Oliot()->Count());
  for (auto _ : state) {
    // The step of 7919 scatters the lookups instead of walking neighbours, and the result stays
    // within 1 to n.
    benchmark::DoNotOptimize(k->FindOlio(1 + (i++ * 7919) % n, 0));
  }
  delete k;
}
BENCHMARK(BM_FindOlio);

void BM_FindResurssi(benchmark::State& state) {
  TVakriKoulu* k = RakennaKoulu();
  int i = 0;
  for (auto _ : state) {
    // Composing the code string is part of the measured time.
    benchmark::DoNotOptimize(k->FindResurssi(QStringLiteral("S%1").arg(i++ % 20000), 1));
  }
  delete k;
}
BENCHMARK(BM_FindResurssi);

// Workload of every teacher's bars.
void BM_LaskePalkinTyomaara(benchmark::State& state) {
  TVakriKoulu* k = RakennaKoulu();
  for (auto _ : state) {
    double summa = 0;
    // One pass covers every bar, so the reported time is for the whole school, not for one call.
    for (int i = 0; i < k->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(k->Palkit(), i);
      auto* o = VakriOlioAs<TOpettaja>(p->MuutResurssit(), 0);
      summa += o->LaskePalkinTyomaara(p, 1710, tmmKaikki, false);
    }
    benchmark::DoNotOptimize(summa);
  }
  delete k;
}
BENCHMARK(BM_LaskePalkinTyomaara)->Unit(benchmark::kMillisecond);

// The student lists of all classes as card object lists, and back.
void BM_OlioListat(benchmark::State& state) {
  TVakriKoulu* k = RakennaKoulu();
  for (auto _ : state) {
    TSafeTList l;
    for (int i = 0; i < k->Luokat()->Count(); ++i) {
      // Each class's buffer is read back at once against the same school, so a pass times both
      // directions together.
      const QByteArray b = OlioListaBuf(VakriOlioAs<TRyhma>(k->Luokat(), i)->OppResurssit());
      OlioListaFromBuf(b, &l, k, {vakrityyppi::Oppilas}, false);
    }
    benchmark::DoNotOptimize(l.Count());
  }
  delete k;
}
BENCHMARK(BM_OlioListat)->Unit(benchmark::kMillisecond);

}  // namespace

// Stays outside the unnamed namespace, because the main it defines must be visible to the linker.
BENCHMARK_MAIN();
