// Both programs of the start-up benchmark report the moment their first
// window has been shown: the monotonic clock in microseconds, resident
// memory in kB and the window's size, one line on standard output, and
// then end the program.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <unistd.h>

inline long StartupReportRssKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

class TStartupReporter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWindow*>(o);
    if (e->type() == QEvent::Expose && w && w->isExposed() && !FDone) {
      FDone = true;
      // Reported once the expose has been handled: the window is painted.
      QTimer::singleShot(0, [w] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        std::printf("%lld %ld %d %d %s\n", static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000,
                    StartupReportRssKb(), w->width(), w->height(), qPrintable(w->objectName()));
        std::fflush(stdout);
        // For finding what the memory is: the mappings at this moment.
        // (Read whole: a file of /proc tells no size, which QFile::copy relies on.)
        if (const QString keep = qEnvironmentVariable("STARTUP_KEEP_SMAPS"); !keep.isEmpty()) {
          QFile in(QStringLiteral("/proc/self/smaps"));
          QFile out(keep);
          if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(in.readAll());
        }
        // For comparing what is shown: the window as painted.
        if (const QString png = qEnvironmentVariable("STARTUP_KEEP_PNG"); !png.isEmpty())
          for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == w) top->grab().save(png);
        _exit(0);
      });
    }
    return false;
  }

 private:
  bool FDone = false;
};

// Installs the reporter on the application as soon as it exists.
inline void InstallStartupReporter() {
  qAddPreRoutine([] { QCoreApplication::instance()->installEventFilter(new TStartupReporter); });
}
