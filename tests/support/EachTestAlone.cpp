/*
 * Forks one child per selected test and gathers the results in the parent. RunEachTestAlone lists
 * the tests by the filter and shard rules, keeps up to the wanted number of children running, and
 * in each child returns -1 so that main goes on to gtest with shard variables that pick a single
 * test. EachTestAloneStatus then ends the child, after comparing the test gtest selected with
 * gChildTest, which is set only in a child. The place that SelectedTests counts for a test becomes
 * its shard index, so that count must go as gtest's own does.
 */
#include "support/EachTestAlone.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

namespace testsupport {

namespace {

// As ctest gave each test of these binaries.
constexpr double kTimeLimitSeconds = 120;

using Clock = std::chrono::steady_clock;

// gtest's glob: * any run, ? any one character.
bool GlobMatches(const char* pattern, const char* name) {
  // Walks both texts together; only a '*' recurses, so a pattern without one is matched in a
  // single pass.
  for (;;) {
    switch (*pattern) {
      case '\0':
        return *name == '\0';
      case '?':
        if (*name == '\0') return false;
        ++pattern;
        ++name;
        break;
      case '*':
        // The rest of the pattern is tried at each remaining position, the end of the name
        // included: "A*c" on "Abc" tries "c" against "bc", then against "c", and matches.
        for (;;) {
          if (GlobMatches(pattern + 1, name)) return true;
          if (*name == '\0') return false;
          ++name;
        }
      default:
        if (*pattern != *name) return false;
        ++pattern;
        ++name;
    }
  }
}

// An empty list matches nothing, so a filter without a negative part excludes no test.
bool AnyMatches(const std::string& patterns, const std::string& name) {
  std::stringstream in(patterns);
  std::string one;
  while (std::getline(in, one, ':')) {
    if (!one.empty() && GlobMatches(one.c_str(), name.c_str())) return true;
  }
  return false;
}

// gtest's filter: positive patterns, then optionally '-' and negative ones.
bool FilterSelects(const std::string& filter, const std::string& name) {
  // The first '-' divides the filter: "A.*-A.b" selects all of suite A but A.b, and "-A.b" leaves
  // the positive part empty, which then stands for every test.
  const size_t dash = filter.find('-');
  std::string positive = filter.substr(0, dash);
  const std::string negative = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
  if (positive.empty()) positive = "*";
  return AnyMatches(positive, name) && !AnyMatches(negative, name);
}

bool Disabled(const std::string& name) {
  return name.rfind("DISABLED_", 0) == 0 || name.find(".DISABLED_") != std::string::npos;
}

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset; text that is not a number gives 0 through atoi.
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

struct TSelected {
  std::string Name;
  int Runnable = 0;  // its place among the tests the filter selects
};

// The tests this run would run, in gtest's order, with its sharding.
std::vector<TSelected> SelectedTests(int& runnable) {
  const std::string filter = GTEST_FLAG_GET(filter);
  const bool disabledToo = GTEST_FLAG_GET(also_run_disabled_tests);
  const int shards = EnvInt("GTEST_TOTAL_SHARDS", 1);
  const int shard = EnvInt("GTEST_SHARD_INDEX", 0);
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  std::vector<TSelected> tests;
  runnable = 0;
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
      if ((!disabledToo && Disabled(name)) || !FilterSelects(filter, name)) continue;
      // The place is counted over all shards, before this run's own shard is picked: with 3 shards
      // and index 1 the places 1, 4 and 7 are kept, while runnable ends as the total. A child
      // given that total and its place as shard index therefore gets exactly one test.
      if (shards <= 1 || runnable % shards == shard) tests.push_back({name, runnable});
      ++runnable;
    }
  }
  return tests;
}

// The name of the one test gtest selected, empty unless exactly one.
std::string TheSelectedTest() {
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  std::string found;
  int count = 0;
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const testing::TestInfo& test = *suite.GetTestInfo(j);
      if (!test.should_run()) continue;
      ++count;
      found = std::string(suite.name()) + "." + test.name();
    }
  }
  return count == 1 ? found : std::string();
}

// Empty in the parent and in an ordinary run, where EachTestAloneStatus then hands the status back
// unchanged.
std::string gChildTest;

// Counts the entries of the task folder, one per thread. If the folder cannot be opened the count
// is 0, which the caller refuses just as it does more than one thread.
int ThreadCount() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') ++count;
    }
    closedir(dir);
  }
  return count;
}

// The event loop wakes itself through an eventfd; a forked child would share
// it with its parent and its siblings (one's wake-up read by another): each
// child gets a fresh one under the same number, with one wake-up pending.
void RenewEventFds() {
  // The numbers are gathered first and the descriptors replaced after closedir, so that the folder
  // does not change while it is being read.
  std::vector<int> fds;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      const std::string link = std::string("/proc/self/fd/") + entry->d_name;
      char target[64] = {0};
      const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
      if (n > 0 && std::string(target, static_cast<size_t>(n)) == "anon_inode:[eventfd]") fds.push_back(std::atoi(entry->d_name));
    }
    closedir(dir);
  }
  for (const int fd : fds) {
    const int statusFlags = fcntl(fd, F_GETFL);
    const int fdFlags = fcntl(fd, F_GETFD);
    const int fresh = eventfd(1, (statusFlags & O_NONBLOCK) != 0 ? EFD_NONBLOCK : 0);
    if (fresh < 0) continue;
    // dup2 closes the old descriptor in this process only; the parent's stays open. It also clears
    // the close-on-exec flag, so the flags read before are set again below.
    dup2(fresh, fd);
    close(fresh);
    fcntl(fd, F_SETFD, fdFlags);
  }
}

struct TRunning {
  pid_t Pid = 0;
  std::string Name;
  std::string Log;
  Clock::time_point Started;
  bool TimedOut = false;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Outcome(int status, bool timedOut) {
  // Asked first, since a child over its time was killed and would otherwise be reported by its
  // signal.
  if (timedOut) return "no end within " + std::to_string(static_cast<int>(kTimeLimitSeconds)) + " s";
  if (WIFSIGNALED(status)) return std::string("ended by signal ") + strsignal(WTERMSIG(status));
  // 3 is the status EachTestAloneStatus gives when the selection was not the child's own test.
  if (WEXITSTATUS(status) == 3) return "gtest ran another selection";
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

int RunEachTestAlone(int& argc, char** argv) {
  int jobs = 0;
  bool wanted = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg != "--each-test-alone" && arg.rfind("--each-test-alone=", 0) != 0) continue;
    wanted = true;
    // 18 is the length of "--each-test-alone=", so "--each-test-alone=8" gives 8 jobs and a bare
    // "=" leaves 0, which becomes the default below.
    if (arg.size() > 18) jobs = std::atoi(arg.c_str() + 18);
    // The shift takes the closing null pointer along, and i steps back to look at the argument
    // moved into this place.
    for (int k = i; k < argc; ++k) argv[k] = argv[k + 1];
    --argc;
    --i;
  }
  if (!wanted) return -1;
  // hardware_concurrency may return 0 when it cannot tell; at least one core is assumed, so the
  // default is never below 2.
  if (jobs <= 0) jobs = 2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // A fork copies only the calling thread: nothing may run beside it yet.
  if (ThreadCount() != 1) {
    std::cerr << "--each-test-alone: threads run before the tests start; cannot fork\n";
    return 1;
  }

  int runnable = 0;
  const std::vector<TSelected> tests = SelectedTests(runnable);
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = (tmp != nullptr && *tmp != '\0' ? std::string(tmp) : std::string("/tmp")) + "/selkar-alone-XXXXXX";
  const char* made = mkdtemp(pattern.data());
  if (made == nullptr) {
    std::cerr << "--each-test-alone: no folder for the logs: " << std::strerror(errno) << "\n";
    return 1;
  }
  const std::string logDir = made;

  // Children are waited for as they end (SIGCHLD, taken only here), the
  // time limits looked at in between.
  sigset_t childEnded, before;
  sigemptyset(&childEnded);
  sigaddset(&childEnded, SIGCHLD);
  // While blocked, a SIGCHLD stays pending, so a child that ends between waitpid and sigtimedwait
  // still ends the wait at once.
  sigprocmask(SIG_BLOCK, &childEnded, &before);

  const auto start = Clock::now();
  std::vector<TRunning> running;
  size_t next = 0;
  int failed = 0;
  std::string slowest;
  double slowestSeconds = 0;
  while (next < tests.size() || !running.empty()) {
    while (next < tests.size() && static_cast<int>(running.size()) < jobs) {
      TRunning child;
      child.Name = tests[next].Name;
      child.Log = logDir + "/" + std::to_string(next) + ".log";
      const int place = tests[next].Runnable;
      ++next;
      // Output still in the stdio buffers would be copied by the fork and written a second time by
      // the child.
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid < 0) {
        std::cerr << "--each-test-alone: fork failed: " << std::strerror(errno) << "\n";
        return 1;
      }
      if (pid == 0) {
        // The blocked SIGCHLD is inherited over the fork; the test must start with the mask the
        // program had before.
        sigprocmask(SIG_SETMASK, &before, nullptr);
        // The kernel kills the child if the parent ends first, so an interrupted run leaves no
        // tests behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int fd = open(child.Log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
          dup2(fd, STDOUT_FILENO);
          dup2(fd, STDERR_FILENO);
          close(fd);
        }
        RenewEventFds();
        // Chosen as a shard of one: gtest then matches its filter once per
        // test instead of building a filter of the test's name for each.
        setenv("GTEST_TOTAL_SHARDS", std::to_string(runnable).c_str(), 1);
        setenv("GTEST_SHARD_INDEX", std::to_string(place).c_str(), 1);
        gChildTest = child.Name;
        return -1;
      }
      child.Pid = pid;
      child.Started = Clock::now();
      running.push_back(child);
    }
    int status = 0;
    const pid_t done = waitpid(-1, &status, WNOHANG);
    if (done <= 0) {
      const auto now = Clock::now();
      for (TRunning& child : running) {
        if (!child.TimedOut && std::chrono::duration<double>(now - child.Started).count() > kTimeLimitSeconds) {
          child.TimedOut = true;
          // The child stays in the list until waitpid reaps it; TimedOut keeps it from being
          // killed again and makes it a failure whatever its status.
          kill(child.Pid, SIGKILL);
        }
      }
      // At most 100 ms pass before the time limits are looked at again.
      const timespec wait{0, 100 * 1000 * 1000};
      sigtimedwait(&childEnded, nullptr, &wait);
      continue;
    }
    for (size_t i = 0; i < running.size(); ++i) {
      if (running[i].Pid != done) continue;
      const TRunning child = running[i];
      running.erase(running.begin() + static_cast<long>(i));
      const double seconds = std::chrono::duration<double>(Clock::now() - child.Started).count();
      if (seconds > slowestSeconds) {
        slowestSeconds = seconds;
        slowest = child.Name;
      }
      const bool passed = !child.TimedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (!passed) {
        ++failed;
        std::cout << "[  FAILED  ] " << child.Name << " alone in its process (" << Outcome(status, child.TimedOut)
                  << "), its output:\n"
                  << ReadFile(child.Log) << std::flush;
      }
      unlink(child.Log.c_str());
      break;
    }
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  // rmdir removes only an empty folder; each log was unlinked as its child was reaped.
  rmdir(logDir.c_str());
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::ostringstream summary;
  summary.setf(std::ios::fixed);
  summary.precision(1);
  summary << tests.size() << " tests, each alone in its process (" << jobs << " at a time): "
          << tests.size() - static_cast<size_t>(failed) << " passed, " << failed << " failed, " << seconds << " s";
  if (!slowest.empty()) summary << "; longest " << slowest << " " << slowestSeconds << " s";
  std::cout << summary.str() << "\n";
  return failed == 0 ? 0 : 1;
}

int EachTestAloneStatus(int status) {
  if (gChildTest.empty()) return status;
  if (TheSelectedTest() != gChildTest) status = 3;
  // The teardown of the whole program is checked where each binary runs
  // whole; here it would only copy the parent's pages that it frees.
  std::fflush(nullptr);
  // _exit does not write out the stdio buffers, which is why they are flushed just before.
  _exit(status);
}

}  // namespace testsupport
