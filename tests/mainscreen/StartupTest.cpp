// The start of the program up to its login window: what it leaves until the
// window is on the screen, and that each of those still comes when needed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <arpa/inet.h>
#include <cstdio>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Utils/Locale.h"
#include "config/ConfigTestSupport.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "mainscreen/SelkarVakriMain.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/HttpClient.h"
#include "platform/Printers.h"
#include "print/TulostusCanvas.h"
#include "support/TestSupport.h"

namespace {

using testsupport::PumpUntil;

// Whether a shared object whose file name holds Name is mapped.
bool Mapped(const char* Name) { return testsupport::ReadAll(QStringLiteral("/proc/self/maps")).contains(Name); }

const char* const kChildVariable = "SELKAR_STARTUP_TEST_CHILD";

// A port of 127.0.0.1 that was free a moment ago and has nobody listening.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 1;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

// In the child: once the first window has been exposed, tells what is
// loaded then and after the next turns of the event loop, then closes
// the main screen.
class TFirstWindow : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWindow*>(o);
    if (e->type() != QEvent::Expose || !w || !w->isExposed() || FSeen) return false;
    FSeen = true;
    std::printf(
        "startup: shown curl=%d cups=%d network=%d tahoma=%d printer=%d faces=%d imageplugins=%d printsupport=%d\n",
        Mapped("libcurl.so"), Mapped("libcups.so"), Mapped("libQt6Network.so"), Mapped("tahoma.ttf"),
        GlobalPrinter != nullptr, DesignFontsInstalled(), Mapped("/imageformats/"), Mapped("libQt6PrintSupport.so"));
    QTimer::singleShot(0, [] {
      QTimer::singleShot(0, [] {
        // An HTTP request loads the library then: nothing listens on a
        // port just given back, so the transport's own error comes.
        THttpClient http;
        http.SetConnectTimeoutMs(2000);
        const int status = http.Get(QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort()));
        // Asking for the installed printers opens the print support.
        Printer()->Printers();
        std::printf("startup: later curl=%d status=%d error=%d faces=%d printsupport=%d\n", Mapped("libcurl.so"),
                    status, http.ErrorCode(), DesignFontsInstalled(), Mapped("libQt6PrintSupport.so"));
        std::fflush(stdout);
        Application->MainForm()->Close();
      });
    });
    return false;
  }

 private:
  bool FSeen = false;
};

// The client's start in a process of its own (this binary, with this one
// test), so that nothing an earlier test loaded is there: the login window
// comes up without libcurl (with the libraries it needs), without the
// print system (nor the toolkit's print support), without the toolkit's
// network library (the local conversation is a plain socket) and without
// the controls' default font, which the window does not show (its labels
// and boxes used to measure in it as they were made), with only the design faces it uses registered
// (the others come once it is on the screen) and without any image plugin
// (its glyphs are PNG resources, which the toolkit reads itself); an HTTP
// request afterwards still loads and uses libcurl, and asking for the
// printers opens the print support.
TEST(Startup, LoginWindowComesBeforeTheHttpAndPrintLibraries) {
  if (qEnvironmentVariableIsSet(kChildVariable)) {
    PublishLocaleTables();
    const QString folder = testsupport::NewTempFolder(QStringLiteral("startup"));
    testsupport::WriteFile(folder + QStringLiteral("vuderovu.ini"),
                           "[Socket]\nHost=127.0.0.1\nPort=1222\n[Settings]\nCheckForUpdates=0\n[Login]\nUsername=demo\n");
    configtest::ScopedCurrentDir cd(folder);
    TFirstWindow watcher;
    QCoreApplication::instance()->installEventFilter(&watcher);
    // Ends the run should the window never come.
    QTimer::singleShot(30000, [] {
      if (Application->MainForm()) Application->MainForm()->Close();
    });
    EXPECT_EQ(RunUserInterface(), 0);
    QCoreApplication::instance()->removeEventFilter(&watcher);
    return;
  }
  QString out;
  EXPECT_EQ(testsupport::RunThisTestInAChild({QString::fromLatin1(kChildVariable) + QStringLiteral("=1"),
                                              QStringLiteral("SELKAR_TEST_FONTS_AS_ASKED=1")},
                                             &out),
            0)
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("startup: shown curl=0 cups=0 network=0 tahoma=0 printer=1 faces=0 imageplugins=0 printsupport=0")))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("startup: later curl=1 status=0 error=7 faces=1 printsupport=1"))) << out.toStdString();
}

// The main screen makes the shared printer when it is shown and asks the
// system for its device once the window is on the screen: a printer
// installed (here one printing into a PDF file) is then the printer's.
TEST(Startup, MainScreenAsksForThePrinterOnceShown) {
  PublishLocaleTables();
  const QString folder = testsupport::NewTempFolder(QStringLiteral("startupprinter"));
  testsupport::WriteFile(folder + QStringLiteral("vuderovu.ini"),
                         "[Socket]\nHost=127.0.0.1\nPort=1222\n[Settings]\nCheckForUpdates=0\n");
  configtest::ScopedCurrentDir cd(folder);
  auto* printer = new TPrinter();
  printer->AddFilePrinter(QStringLiteral("PDF"), folder + QStringLiteral("job.pdf"), 300);
  SetPrinter(printer);
  ASSERT_EQ(GlobalPrinter, nullptr);
  {
    TPalvelujenAsennus palvelut;
    auto* f = new TIsoPaaruutu(nullptr, nullptr);
    palvelut.SetPaaRuutu(f);
    f->DoCreate();
    f->Show();
    ASSERT_NE(GlobalPrinter, nullptr) << "made when the form is shown";
    EXPECT_TRUE(PumpUntil([] { return GlobalPrinter->PrinterExists; }, 10000));
    EXPECT_EQ(GlobalPrinter->PaperResolution(), 300);
    delete f;
  }
  EXPECT_EQ(GlobalPrinter, nullptr) << "freed with the main screen";
  Application.Reset();
  SetGlobalLocale(nullptr);
  SetPrinter(nullptr);
}

}  // namespace
