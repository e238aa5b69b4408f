// Loading a 20,000-student school from its database stream: 200 classes,
// 400 teachers, 100 rooms, 500 courses, 2,000 groups of 30 students and
// 10,000 bars, written by the client's exporter and read back by the
// importer, from the first byte to the model ready. Goal: under 1 s and
// under 200 MB resident.
#include <benchmark/benchmark.h>

#include <QString>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

#include "Utils/SafeStringList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriCliTalkImport.h"

namespace {

double ExpoResidentMegabytes() {
  std::ifstream f("/proc/self/statm");
  long size = 0, resident = 0;
  f >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QByteArray ExpoStream() {
  TCliKantaExport v;
  auto* k = new TVakriKoulu();
  v.SetNewKanta(true);
  v.SetKoulu(k);
  v.SetEvents();
  k->SetKuvaus(QStringLiteral("Iso koulu"));
  TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
  std::vector<TJakso*> jaksot;
  for (int i = 0; i < 5; ++i)
    jaksot.push_back(k->CreateJakso(jj, QStringLiteral("%1. jakso").arg(i + 1), 45873 + i * 49, 45873 + i * 49 + 48));
  std::vector<TKurssiTyyppi*> ktyypit;
  for (int i = 0; i < 20; ++i) {
    TKurssiTyyppi* t = k->CreateKurssityyppi(QStringLiteral("Kurssityyppi %1").arg(i));
    t->SetOpetusTyoKerroin(MakeMurto(6, 5, true));
    ktyypit.push_back(t);
  }
  std::vector<TLuokka*> luokat;
  for (int i = 0; i < 200; ++i) {
    auto* l = static_cast<TLuokka*>(k->CreateRyhma(11, nullptr, QStringLiteral("L%1").arg(i), QStringLiteral("Luokka")));
    l->SetLkAste(QString::number(7 + i % 3));
    luokat.push_back(l);
  }
  std::vector<THuone*> huoneet;
  for (int i = 0; i < 100; ++i)
    huoneet.push_back(static_cast<THuone*>(k->CreateResurssi(3, i + 1, QStringLiteral("H%1#A%2").arg(i + 1).arg(i),
                                                             QStringLiteral("Luokkahuone %1").arg(i), {},
                                                             QStringLiteral("A%1").arg(i), {}, {}, {})));
  std::vector<TOpettaja*> opet;
  for (int i = 0; i < 400; ++i) {
    auto* o = static_cast<TOpettaja*>(k->CreateResurssi(2, i, QStringLiteral("T%1").arg(i),
                                                        QStringLiteral("Opettaja %1").arg(i), QStringLiteral("Etu"),
                                                        QStringLiteral("O%1").arg(i), {}, {}, {}));
    o->SetHuone(huoneet[static_cast<size_t>(i % 100)]);
    opet.push_back(o);
  }
  std::vector<TOppilas*> opp;
  for (int i = 0; i < 20000; ++i) {
    auto* s = static_cast<TOppilas*>(k->CreateResurssi(1, i, QStringLiteral("S%1").arg(i),
                                                       QStringLiteral("Sukunimi%1").arg(i * 104729 % 20000),
                                                       QStringLiteral("Etunimi"), QString(), {}, {}, {}));
    TLuokka* l = luokat[static_cast<size_t>(i % 200)];
    s->SetMainRyhma(l);
    s->SetLkAste(l->LkAste());
    l->OppResurssit()->Add(VakriItem(s));
    opp.push_back(s);
  }
  std::vector<TKurssi*> kurssit;
  for (int i = 0; i < 500; ++i) {
    TKurssi* c = k->CreateKurssi(i, QStringLiteral("K%1").arg(i), QStringLiteral("Kurssi %1").arg(i), {});
    c->SetKurssiTyyppi(ktyypit[static_cast<size_t>(i % 20)]);
    c->SetVvt(MakeMurto(3, 2, true));
    kurssit.push_back(c);
  }
  for (int i = 0; i < 2000; ++i) {
    TRyhma* g = k->CreateRyhma(10, kurssit[static_cast<size_t>(i % 500)], QStringLiteral("R%1").arg(i), {});
    for (int s = 0; s < 30; ++s) g->OppResurssit()->Add(VakriItem(opp[static_cast<size_t>((i * 30 + s) % 20000)]));
    for (int b = 0; b < 5; ++b) {
      TPalkki* p = k->CreatePalkki(g);
      p->AddResurssi(opet[static_cast<size_t>((i + b) % 400)]);
      p->SetJakso(jaksot[static_cast<size_t>(b)]);
      p->SetPaiva(static_cast<uint16_t>(1 + b));
      p->SetAlkaa(static_cast<uint16_t>(480 + 60 * (i % 6)));
      p->SetMinuutteja(45);
    }
  }
  k->HandleChanges();
  return v.ExportKanta(k);
}

void BM_LoadSchoolFromStream(benchmark::State& state) {
  const QByteArray stream = ExpoStream();
  TVakriClientTalkImport imp(nullptr);
  double rss = 0;
  for (auto _ : state) {
    TVakriImportKouluProps p;
    p.KouluId = 1;
    p.FileData = stream;
    std::unique_ptr<TVakriKoulu> k(imp.ImportKoulu(p));
    state.PauseTiming();
    rss = ExpoResidentMegabytes();
    benchmark::DoNotOptimize(k.get());
    k.reset();
    state.ResumeTiming();
  }
  state.counters["stream_MB"] = static_cast<double>(stream.size()) / (1024.0 * 1024.0);
  state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_LoadSchoolFromStream)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
