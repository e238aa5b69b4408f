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

#include "Utils/SafeStringList.h"
#include "controls/enhctrls.h"
#include "mainscreen/SelkarVakriMain.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/Forms.h"
#include "session/libnokoutils.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "vakri/server/VakriClientSock.h"

namespace {

// Runs two fake servers inside the process and drives a TIsoPaaruutu against them by filling
// fields and clicking buttons. The ports the servers return reach the form through the ini file
// and its edit fields. The first login is done once, untimed; each iteration then repeats only the
// timetabling login. The ini file must be written before the form is created.
constexpr uint32_t PvbKouluId = 4100;

void BM_VakriLoginToLauncherReady(benchmark::State& state) {
  TLibNokoUtils::ResetForTesting();
  TFakeRegistryServer registry;
  const TFakeDemoInfo demo = InstallFakeDemoData(registry);
  // Stored before the server starts and the form logs in, so the rights are in place by then.
  registry.State<TFakeCardStore>().Put(
      QStringLiteral("groups"), 1,
      {{1, "Opettajat"}, {1000, FakeDemoRights({{"opphenk", QByteArray("\x01", 1)}, {"vakrioikeudet", "\x02"}})}});
  const int registryPort = registry.StartTcp();

  TFakeVakriServer vakri;
  vakri.AddUser(demo.User, QString());
  // The fake gets the version text of a default TClientSettings, so the two agree whatever that
  // text is.
  vakri.SetVersionText(TClientSettings().VakriVersionText.toLatin1());
  // 20,000 students, 2,000 groups, 10,000 bars: the school the fake serves.
  InstallFakeVakriKoulu(vakri, PvbKouluId, QStringLiteral("iso.vkr"), QStringLiteral("Iso koulu"), FakeVakriIsoKoko());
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
  // SkipWithError does not leave the function: the loop below then runs zero times and the
  // clean-up after it still happens.
  if (f->PaaruutuMode() != prSelkar_VakriLogin) state.SkipWithError("no timetabling login offered");

  for (auto _ : state) {
    f->VakriServerEdit->SetText(QStringLiteral("127.0.0.1"));
    f->VakriPortEdit->SetText(QString::number(vakriPort));
    f->LoginToVakri->Click();
    // The row is found by its number, 1000, not by its position; -1 means no match. After
    // SkipWithError the break is needed, as a range-for loop would otherwise go on.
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
    // Logging out is left out of the time and lets the next iteration log in again.
    state.PauseTiming();
    f->VakriKirjauduUlos(true);
    state.ResumeTiming();
  }
  // The form goes while both servers still exist, and the folder is left before QTemporaryDir
  // removes it.
  delete f;
  QDir::setCurrent(vanha);
}
BENCHMARK(BM_VakriLoginToLauncherReady)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this variable while QApplication is constructed, so it has to be set first.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InitUusiPaaRuutu();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Application.Reset();
  return 0;
}
