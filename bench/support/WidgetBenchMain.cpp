// The main of the benchmarks of controls: they need a widget application,
// offscreen unless a platform is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtGlobal>
#include <utility>
#include <vector>

#include "WidgetBench.h"

namespace {

std::vector<std::function<void()>>& AtExit() {
  static std::vector<std::function<void()>> list;
  return list;
}

}  // namespace

void WidgetBenchAtExit(std::function<void()> Free) { AtExit().push_back(std::move(Free)); }

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Windows kept by the benchmarks go while the application exists.
  auto& list = AtExit();
  while (!list.empty()) {
    auto free = std::move(list.back());
    list.pop_back();
    free();
  }
  return 0;
}
