// The selkarvakri executable.
#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("selkarvakri"));
  QApplication::setApplicationDisplayName(QStringLiteral("Orvex Selkar Q6 client"));
  // The main screen arrives with its own module; until then there is no
  // window to run a message loop for.
  return 0;
}
