// Start-up of the client, from starting the program to its login window
// shown, and the memory it holds then, beside a stock Qt dialog of the same
// size shown by a program of its own (mainscreen_startup_anchor) in the same
// run. Goal: at most 1.2 times the anchor in both. Each iteration starts
// both programs in turn, the order alternating; the platform is that of the
// environment (offscreen when nothing is set).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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
  const std::vector<std::string> anchor{anchorProgram, std::to_string(first.Width), std::to_string(first.Height)};
  double ours = 0, theirs = 0, oursRss = 0, theirsRss = 0;
  bool anchorFirst = false;
  for (auto _ : state) {
    TShown a, c;
    if (anchorFirst) a = StartupRun(anchor);
    c = StartupRun(client);
    if (!anchorFirst) a = StartupRun(anchor);
    anchorFirst = !anchorFirst;
    if (!a.Ok || !c.Ok) {
      state.SkipWithError("a program reported no window");
      break;
    }
    ours += c.Ms;
    theirs += a.Ms;
    oursRss += c.RssKb;
    theirsRss += a.RssKb;
  }
  QDir::setCurrent(old);
  const double n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["client_ms"] = ours / n;
  state.counters["anchor_ms"] = theirs / n;
  state.counters["time_ratio"] = theirs > 0 ? ours / theirs : 0;
  state.counters["client_MiB"] = oursRss / n / 1024;
  state.counters["anchor_MiB"] = theirsRss / n / 1024;
  state.counters["memory_ratio"] = theirsRss > 0 ? oursRss / theirsRss : 0;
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
