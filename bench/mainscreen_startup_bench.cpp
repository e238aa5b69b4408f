// Start-up of the client, from starting the program to its login window
// shown, and the memory it holds then, beside a stock Qt dialog of the same
// size shown by a program of its own (mainscreen_startup_anchor) in the same
// run: once empty, drawing no text, and once with the login window's texts
// in stock widgets. Goal: at most 1.2 times the anchor in both. Each
// iteration starts the three programs in turn, the first one rotating; the
// figures are the medians of the iterations. The platform is that of the
// environment (offscreen when nothing is set).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "mainscreen/SelkarVakriMain.h"
#include "support/StartupReport.h"

extern char** environ;

namespace {

struct TShown {
  double Ms = 0;
  double RssKb = 0;
  int Width = 0;
  int Height = 0;
  bool Ok = false;
};

long long StartupNowUs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

QString StartupSelf() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(); }

double StartupMedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Starts the program and waits for its report line.
TShown StartupRun(const std::vector<std::string>& Args) {
  std::vector<char*> argv;
  for (const std::string& a : Args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const long long start = StartupNowUs();
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(out[1]);
  TShown r;
  if (rc == 0) {
    std::string line;
    char buf[256];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) line.append(buf, static_cast<size_t>(n));
    long long at = 0;
    long rss = 0;
    if (std::sscanf(line.c_str(), "%lld %ld %d %d", &at, &rss, &r.Width, &r.Height) == 4) {
      r.Ms = static_cast<double>(at - start) / 1000.0;
      r.RssKb = static_cast<double>(rss);
      r.Ok = true;
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(out[0]);
  return r;
}

void BM_StartToLoginWindow(benchmark::State& state) {
  // The client reads its ini file from the folder it starts in.
  QTemporaryDir folder;
  QFile ini(folder.filePath(QStringLiteral("vuderovu.ini")));
  ini.open(QIODevice::WriteOnly);
  ini.write("[Socket]\nHost=127.0.0.1\nPort=1222\n[Login]\nUsername=demo\n");
  ini.close();
  const QString old = QDir::currentPath();
  QDir::setCurrent(folder.path());
  const std::string self = StartupSelf().toStdString();
  const std::string anchorProgram =
      (QFileInfo(StartupSelf()).dir().filePath(QStringLiteral("mainscreen_startup_anchor"))).toStdString();
  const std::vector<std::string> client{self, "--client"};
  // The anchor's dialog takes the size of the client's login window.
  const TShown first = StartupRun(client);
  if (!first.Ok) {
    QDir::setCurrent(old);
    state.SkipWithError("the client reported no window");
    return;
  }
  const std::string w = std::to_string(first.Width), h = std::to_string(first.Height);
  // The bare dialog draws no text; the one with the login window's texts
  // (same captions, edits and fonts, stock widgets) is the fairer anchor.
  std::vector<std::vector<std::string>> programs = {
      client, {anchorProgram, w, h}, {anchorProgram, "--texts", w, h}};
  // Another build of this benchmark (STARTUP_BEFORE), to compare its client
  // with this one in the same run.
  const std::string before = qEnvironmentVariable("STARTUP_BEFORE").toStdString();
  if (!before.empty()) programs.push_back({before, "--client"});
  const int count = static_cast<int>(programs.size());
  std::vector<double> ms[4], kb[4];
  int turn = 0;
  for (auto _ : state) {
    // Each program in turn, the one to start first rotating.
    TShown shown[4];
    bool ok = true;
    for (int k = 0; k < count; ++k) {
      const int i = (turn + k) % count;
      shown[i] = StartupRun(programs[i]);
      ok = ok && shown[i].Ok;
    }
    turn = (turn + 1) % count;
    if (!ok) {
      state.SkipWithError("a program reported no window");
      break;
    }
    for (int i = 0; i < count; ++i) {
      ms[i].push_back(shown[i].Ms);
      kb[i].push_back(shown[i].RssKb);
    }
  }
  QDir::setCurrent(old);
  if (ms[0].empty()) return;
  const double ours = StartupMedian(ms[0]), oursKb = StartupMedian(kb[0]);
  const double bare = StartupMedian(ms[1]), bareKb = StartupMedian(kb[1]);
  const double texts = StartupMedian(ms[2]), textsKb = StartupMedian(kb[2]);
  state.counters["client_ms"] = ours;
  state.counters["client_MiB"] = oursKb / 1024;
  state.counters["anchor_ms"] = bare;
  state.counters["anchor_MiB"] = bareKb / 1024;
  state.counters["time_ratio"] = bare > 0 ? ours / bare : 0;
  state.counters["memory_ratio"] = bareKb > 0 ? oursKb / bareKb : 0;
  state.counters["texts_anchor_ms"] = texts;
  state.counters["texts_anchor_MiB"] = textsKb / 1024;
  state.counters["texts_time_ratio"] = texts > 0 ? ours / texts : 0;
  state.counters["texts_memory_ratio"] = textsKb > 0 ? oursKb / textsKb : 0;
  if (count > 3) {
    state.counters["before_ms"] = StartupMedian(ms[3]);
    state.counters["before_MiB"] = StartupMedian(kb[3]) / 1024;
  }
  state.counters["width"] = first.Width;
  state.counters["height"] = first.Height;
}
BENCHMARK(BM_StartToLoginWindow)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Started by the benchmark: the client itself, reporting its first window.
  if (argc > 1 && std::string(argv[1]) == "--client") {
    InstallStartupReporter();
    argv[1] = argv[0];
    return RunSelkarVakri(argc - 1, argv + 1);
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
