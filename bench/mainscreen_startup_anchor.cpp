// The anchor of mainscreen_startup_bench: a stock Qt dialog of the given
// size, in a program of its own that uses nothing of the client. Run by
// the benchmark, which reads the moment it has been shown.
#include <QApplication>
#include <QDialog>
#include <cstdlib>

#include "support/StartupReport.h"

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 640;
  const int height = argc > 2 ? std::atoi(argv[2]) : 480;
  InstallStartupReporter();
  QApplication app(argc, argv);
  QDialog d;
  d.resize(width, height);
  d.show();
  return app.exec();
}
