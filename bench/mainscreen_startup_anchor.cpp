// The anchors of mainscreen_startup_bench: a stock Qt dialog of the given
// size, in a program of its own that uses nothing of the client. Run by
// the benchmark, which reads the moment it has been shown. With --texts
// the dialog holds what the client's login window holds, with stock
// widgets: the banner with its title, the captions, the edits with their
// texts, the check box, the school list, the button and the logo, in the
// same fonts and places. Without it the dialog is empty, draws no text and
// so never sets up the font database.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <cstring>

#include "support/StartupReport.h"

namespace {

QFont AnchorFont(const char* Family, int Pixels, bool Bold = false) {
  QFont f{QString::fromLatin1(Family)};
  f.setPixelSize(Pixels);
  f.setBold(Bold);
  return f;
}

QLabel* AnchorLabel(QWidget* Parent, const QString& Text, int Left, int Top) {
  auto* l = new QLabel(Text, Parent);
  l->move(Left, Top);
  l->adjustSize();
  return l;
}

QLineEdit* AnchorEdit(QWidget* Parent, const QString& Text, int Left, int Top, int Width) {
  auto* e = new QLineEdit(Text, Parent);
  e->setGeometry(Left, Top, Width, 23);
  return e;
}

void AnchorLoginTexts(QDialog& d) {
  d.setFont(AnchorFont("Open Sans Light", 11));
  QPalette p = d.palette();
  p.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
  d.setPalette(p);

  auto* banner = new QWidget(&d);
  banner->setGeometry(0, 0, d.width(), 64);
  banner->setAutoFillBackground(true);
  QPalette bp = banner->palette();
  bp.setColor(QPalette::Window, QColor(0x00, 0x61, 0x99));
  bp.setColor(QPalette::WindowText, Qt::white);
  banner->setPalette(bp);
  QLabel* title = AnchorLabel(banner, QStringLiteral("Selkar kirjautuminen"), 10, 6);
  title->setFont(AnchorFont("Open Sans", 20));
  title->adjustSize();

  AnchorLabel(&d, QStringLiteral("Selkar-serverin osoite"), 18, 82);
  QLineEdit* address = AnchorEdit(&d, QStringLiteral("127.0.0.1"), 18, 100, 260);
  QPalette ap = address->palette();
  ap.setColor(QPalette::Base, QColor(0xFF, 0xCC, 0xD0));
  address->setPalette(ap);
  QLabel* warning = AnchorLabel(&d, QStringLiteral("\u26A0"), 262, 83);
  QPalette wp = warning->palette();
  wp.setColor(QPalette::WindowText, QColor(0xC0, 0x60, 0x00));
  warning->setPalette(wp);
  AnchorLabel(&d, QStringLiteral("Portti"), 290, 82);
  AnchorEdit(&d, QStringLiteral("1222"), 290, 100, 92);
  auto* http = new QCheckBox(QStringLiteral("Käytä HTTP-protokollaa (suositus)"), &d);
  http->setGeometry(18, 130, 360, 19);
  AnchorLabel(&d, QStringLiteral("Koulu:"), 18, 157);
  auto* school = new QComboBox(&d);
  school->setGeometry(18, 175, 364, 23);
  AnchorLabel(&d, QStringLiteral("Käyttäjätunnus:"), 18, 206);
  AnchorEdit(&d, QStringLiteral("demo"), 18, 224, 364);
  AnchorLabel(&d, QStringLiteral("Salasana:"), 18, 252);
  QLineEdit* password = AnchorEdit(&d, QString(), 18, 270, 364);
  password->setEchoMode(QLineEdit::Password);
  auto* login = new QPushButton(QStringLiteral("Kirjaudu Selkariin"), &d);
  login->setGeometry(18, 302, 364, 26);
  login->setDefault(true);
  QLabel* logo = AnchorLabel(&d, QStringLiteral("ORVEX"), 169, 341);
  logo->setFont(AnchorFont("Open Sans", 16, true));
  QPalette lp = logo->palette();
  lp.setColor(QPalette::WindowText, QColor(0x99, 0x99, 0x99));
  logo->setPalette(lp);
  logo->adjustSize();
  password->setFocus();
}

}  // namespace

int main(int argc, char** argv) {
  const bool texts = argc > 1 && std::strcmp(argv[1], "--texts") == 0;
  const int first = texts ? 2 : 1;
  const int width = argc > first + 1 ? std::atoi(argv[first]) : 640;
  const int height = argc > first + 1 ? std::atoi(argv[first + 1]) : 480;
  InstallStartupReporter();
  QApplication app(argc, argv);
  QDialog d;
  d.resize(width, height);
  if (texts) AnchorLoginTexts(d);
  d.show();
  return app.exec();
}
