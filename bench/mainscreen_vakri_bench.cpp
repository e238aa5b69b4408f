// The main screen's timetabling side with a large school served by the fake
// timetabling server: 20,000 students in 200 classes, 400 teachers, 100
// rooms, 500 courses, 2,000 groups of 30 students and 10,000 placed bars.
// Timed from the timetabling login button to the launcher ready on the
// opened file (mode 2). Goal: under 2 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "client/controls/enhctrls.h"
#include "client/mainscreen/SelkarVakriMain.h"
#include "client/mainscreen/UusiPaaRuutu.h"
#include "platform/Forms.h"
#include "session/libnokoutils.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriClientSock.h"

namespace {

constexpr uint32_t PvbKouluId = 4100;

QByteArray PvbIsoKoulu() {
  TCliKantaExport v;
  auto* k = new TVakriKoulu();
  v.SetNewKanta(true);
  v.SetKoulu(k);
  v.SetEvents();
  k->SetKuvaus(QStringLiteral("Iso koulu"));
  TVakriFileVersion versio;
  versio.Id = QStringLiteral("ISO");
  versio.Mode = vmActive;
  k->SetVersion(versio);
  TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
  std::vector<TJakso*> jaksot;
  for (int i = 0; i < 5; ++i)
    jaksot.push_back(k->CreateJakso(jj, QStringLiteral("%1. jakso").arg(i + 1), 45873 + i * 49, 45873 + i * 49 + 48));
  std::vector<TLuokka*> luokat;
  for (int i = 0; i < 200; ++i) {
    auto* l = static_cast<TLuokka*>(k->CreateRyhma(11, nullptr, QStringLiteral("L%1").arg(i), QStringLiteral("Luokka")));
    l->SetLkAste(QString::number(7 + i % 3));
    luokat.push_back(l);
  }
  std::vector<THuone*> huoneet;
  for (int i = 0; i < 100; ++i)
    huoneet.push_back(static_cast<THuone*>(k->CreateResurssi(3, i + 1, QStringLiteral("H%1").arg(i + 1),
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
  for (int i = 0; i < 500; ++i)
    kurssit.push_back(k->CreateKurssi(i, QStringLiteral("K%1").arg(i), QStringLiteral("Kurssi %1").arg(i), {}));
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

void BM_VakriLoginToLauncherReady(benchmark::State& state) {
  TLibNokoUtils::ResetForTesting();
  TFakeRegistryServer registry;
  const TFakeDemoInfo demo = InstallFakeDemoData(registry);
  registry.State<TFakeCardStore>().Put(
      QStringLiteral("groups"), 1,
      {{1, "Opettajat"}, {1000, FakeDemoRights({{"opphenk", QByteArray("\x01", 1)}, {"vakrioikeudet", "\x02"}})}});
  const int registryPort = registry.StartTcp();

  TFakeVakriServer vakri;
  vakri.AddUser(demo.User, QString());
  vakri.SetVersionText(VakriVersionText.toLatin1());
  vakri.AddSchool(PvbKouluId, QStringLiteral("Iso koulu"));
  TFakeVakriFile tiedosto;
  tiedosto.SrvFileName = QStringLiteral("iso.vkr");
  tiedosto.Caption = QStringLiteral("Iso koulu");
  tiedosto.Description = QStringLiteral("Iso koulu");
  tiedosto.VersionId = QStringLiteral("ISO");
  vakri.AddFile(PvbKouluId, tiedosto);
  const QByteArray virta = PvbIsoKoulu();
  vakri.SetReply("EXPO", QByteArray("1") + fakeserver::UInt32Le(PvbKouluId) + virta);
  const int vakriPort = vakri.StartTcp();

  QTemporaryDir kansio;
  QFile ini(kansio.filePath(QStringLiteral("vuderovu.ini")));
  ini.open(QIODevice::WriteOnly);
  ini.write(QStringLiteral("[Socket]\nHost=127.0.0.1\nPort=%1\n[Settings]\nCheckForUpdates=0\n")
                .arg(registryPort)
                .toUtf8());
  ini.close();
  const QString vanha = QDir::currentPath();
  QDir::setCurrent(kansio.path());

  auto* f = new TIsoPaaruutu(nullptr);
  f->DoCreate();
  f->Show();
  f->LoginName->SetText(demo.User);
  f->Passwd->SetText(demo.Password);
  f->Login->Click();
  f->PaaruutuTimer->SetEnabled(false);
  if (f->PaaruutuMode() != prSelkar_VakriLogin) state.SkipWithError("no timetabling login offered");

  for (auto _ : state) {
    f->VakriServerEdit->SetText(QStringLiteral("127.0.0.1"));
    f->VakriPortEdit->SetText(QString::number(vakriPort));
    f->LoginToVakri->Click();
    int rivi = -1;
    for (int i = 0; i < f->VakriLista->Items()->Count(); ++i)
      if (f->VakriLista->GetNum(i) == 1000) rivi = i;
    if (rivi < 0) {
      state.SkipWithError("no file listed");
      break;
    }
    f->VakriLista->SetItemIndex(rivi);
    f->VakriLista->Click();
    if (f->VakriListaMode() != 2) {
      state.SkipWithError("the file did not open");
      break;
    }
    state.PauseTiming();
    f->VakriKirjauduUlos(true);
    state.ResumeTiming();
  }
  state.counters["stream_MB"] = static_cast<double>(virta.size()) / (1024.0 * 1024.0);
  delete f;
  QDir::setCurrent(vanha);
}
BENCHMARK(BM_VakriLoginToLauncherReady)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InitUusiPaaRuutu();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Application.Reset();
  return 0;
}
