// Start-up to the visible login screen: creating the main screen, reading
// the ini file and showing the form, as the main routine does. Goal: well
// under 1 s (the process start and Qt's own start come on top).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "mainscreen/SelkarVakriMain.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/Forms.h"

namespace {

void BM_MainScreenToLoginMode(benchmark::State& state) {
  QTemporaryDir folder;
  QFile ini(folder.filePath(QStringLiteral("vuderovu.ini")));
  ini.open(QIODevice::WriteOnly);
  ini.write("[Socket]\nHost=127.0.0.1\nPort=1222\n[Login]\nUsername=demo\n");
  ini.close();
  const QString old = QDir::currentPath();
  QDir::setCurrent(folder.path());
  for (auto _ : state) {
    auto* form = new TIsoPaaruutu(nullptr);
    form->DoCreate();
    form->Show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(form->Visible());
    state.PauseTiming();
    delete form;
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  QDir::setCurrent(old);
}
BENCHMARK(BM_MainScreenToLoginMode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication app(argc, argv);
  InitUusiPaaRuutu();
  std::printf("Qt application start: %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Application.Reset();
  return 0;
}
