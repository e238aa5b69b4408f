// Test main: offscreen Qt, test-mode standard paths, a temporary folder per
// run and pinned fonts so that text metrics are the same on every machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStandardPaths>

#include "platform/Fonts.h"
#include "support/EachTestAlone.h"
#include "support/ProgramState.h"
#include "support/TestSupport.h"

#if defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>

// Qt starts a program with a clone that shares this process's memory until
// the child has started it (as vfork does). ThreadSanitizer does not follow
// such a child: what the child does in the sanitizer's runtime before it
// starts the program lands in this process's state, and races that are none
// are reported here afterwards. Under ThreadSanitizer that clone becomes a
// plain fork, which the sanitizer does follow (cmake/Tsan.cmake exports
// this definition to the libraries).
extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
  va_list more;
  va_start(more, arg);
  pid_t* parentTid = va_arg(more, pid_t*);
  void* tls = va_arg(more, void*);
  pid_t* childTid = va_arg(more, pid_t*);
  va_end(more);
  constexpr int kVfork = CLONE_VM | CLONE_VFORK;
  if ((flags & kVfork) == kVfork && !(flags & CLONE_THREAD)) {
    const pid_t pid = fork();
    if (pid == 0) _exit(fn(arg));
    if (pid > 0 && (flags & CLONE_PIDFD)) {
      const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
      if (fd < 0) return -1;
      *reinterpret_cast<int*>(parentTid) = fd;
    }
    return pid;
  }
  using TClone = int (*)(int (*)(void*), void*, int, void*, ...);
  static const auto real = reinterpret_cast<TClone>(dlsym(RTLD_NEXT, "clone"));
  return real(fn, stack, flags, arg, parentTid, tls, childTid);
}
#endif

namespace {
void InstallPinnedFonts() {
  const char* files[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
  };
  for (const char* f : files) QFontDatabase::addApplicationFont(QString::fromLatin1(f));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  QApplication::setFont(font);
}
}  // namespace

namespace {
// The offscreen screen as the laptop the windows are made for (1280 x 1000,
// framed windows), not the plugin's 800 x 800 square: windows open no
// larger than the screen. The file lives as long as the run.
struct TOffscreenScreen {
  QString Path;
  TOffscreenScreen() {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    Path = QDir::tempPath() + QStringLiteral("/selkar-offscreen-%1.json").arg(QCoreApplication::applicationPid());
    QFile f(Path);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(R"({"windowFrameMargins": true, "screens": [{"name": "", "x": 0, "y": 0, "width": 1280,)"
            R"( "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + Path).toLocal8Bit());
  }
  ~TOffscreenScreen() {
    if (!Path.isEmpty()) QFile::remove(Path);
  }
};
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const TOffscreenScreen screen;
  // Text-mode fonts only from the folders we pin; no user configuration.
  qputenv("QT_SCALE_FACTOR", "1");
  QStandardPaths::setTestModeEnabled(true);
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::InstallProgramStateListener();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("selkarvakri-tests"));
  InstallPinnedFonts();
  // Every design face from the start: a test run alone must measure with the
  // same faces as in a whole run. A child started to see the faces come as
  // the program asks for them (SELKAR_TEST_FONTS_AS_ASKED) leaves them be.
  if (!qEnvironmentVariableIsSet("SELKAR_TEST_FONTS_AS_ASKED")) InstallDesignFonts();
  // Each test alone: every child goes on from here as a fresh start would.
  if (const int status = testsupport::RunEachTestAlone(argc, argv); status >= 0) return status;
  // The temporary folder exists before the first test and goes with the run.
  qputenv("TMPDIR", testsupport::TempDir().toLocal8Bit());
  return testsupport::EachTestAloneStatus(RUN_ALL_TESTS());
}
