// selkar-fakeservers: the fake registry server and the fake timetabling
// server on 127.0.0.1 with their demo data, for trying the client by hand.
// Not part of the client.
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "Utils/versiotieto.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "support/FakeVakriVersiot.h"

namespace {

void FakeServersUsage() {
  std::printf(
      "usage: selkar-fakeservers [--ini FILE] [--server-version X.Y.Z.W]\n"
      "Starts the fake registry server and the fake timetabling server on\n"
      "127.0.0.1 with a demo data set and a demo timetable file, and runs until\n"
      "stopped (Ctrl+C or SIGTERM). --ini writes a client ini file that points\n"
      "at them.\n");
}

// Here the demo groups also open timetabling: the demo user's group may
// read, the administrators' group may do everything. The tests of the
// registry side keep the demo data without these rights.
void FakeServersVakriOikeudet(TFakeRegistryServer& registry) {
  TFakeCardStore& store = registry.State<TFakeCardStore>();
  const QString ryhmat = QStringLiteral("groups");
  const std::pair<int32_t, QByteArray> lisat[] = {{1, QByteArray("\x02", 1)}, {3, QByteArray("\x01", 1)}};
  for (const auto& [ryhma, oikeudet] : lisat)
    store.Put(ryhmat, ryhma,
              {{1, store.Field(ryhmat, ryhma, 1)},
               {1000, store.Field(ryhmat, ryhma, 1000) + FakeDemoRights({{"vakrioikeudet", oikeudet}})}});
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  QString iniFile;
  QByteArray version;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--ini") && i + 1 < args.size()) {
      iniFile = args[++i];
    } else if (args[i] == QStringLiteral("--server-version") && i + 1 < args.size()) {
      version = args[++i].toLatin1();
    } else {
      FakeServersUsage();
      return args[i] == QStringLiteral("--help") ? 0 : 2;
    }
  }

  // Signals are taken by sigwait below, in this thread only.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  TFakeRegistryServer registry;
  const TFakeDemoInfo demo = InstallFakeDemoData(registry);
  FakeServersVakriOikeudet(registry);
  if (!version.isEmpty()) registry.SetServerVersion(29, 84, version, "Demokaupunki");
  const int port = registry.StartTcp();
  // The timetabling login carries the registry user's name.
  TFakeVakriServer vakri;
  // The client's own timetabling version: a newcomer sees no version notice.
  vakri.SetVersionText(TVersiotieto::VakriVersion().toLatin1());
  const TFakeVakriDemoTiedosto tiedosto =
      InstallFakeVakriDemoKoulu(vakri, {demo.User, demo.LimitedUser, demo.AdminUser});
  // The demo file's one version; backups and new versions live while it runs.
  {
    const auto versiot = InstallFakeVakriVersiot(vakri);
    TFakeVakriVersio v;
    v.KouluId = tiedosto.KouluId;
    v.Caption = tiedosto.Kuvaus;
    v.FileName = tiedosto.Tiedosto;
    v.Id = QStringLiteral("%1-1").arg(tiedosto.KouluId);
    v.Number = QStringLiteral("1");
    v.Mode = 2;
    versiot->Versiot.push_back(v);
  }
  const int vakriPort = vakri.StartTcp();
  if (port <= 0 || vakriPort <= 0) {
    std::fprintf(stderr, "selkar-fakeservers: cannot listen on 127.0.0.1\n");
    return 1;
  }
  if (!iniFile.isEmpty()) {
    QFile f(iniFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      std::fprintf(stderr, "selkar-fakeservers: cannot write %s\n", qPrintable(iniFile));
      return 1;
    }
    f.write(QStringLiteral("[Socket]\r\nHost=127.0.0.1\r\nPort=%1\r\nVakriHost=127.0.0.1\r\nVakriPort=%3\r\n"
                           "[Login]\r\nUsername=%2\r\n[Settings]\r\nCheckForUpdates=0\r\n")
                .arg(port)
                .arg(demo.User)
                .arg(vakriPort)
                .toUtf8());
  }
  std::printf("registry server 127.0.0.1:%d\nuser %s password %s\n", port, qPrintable(demo.User),
              qPrintable(demo.Password));
  std::printf("fewer rights: user %s password %s\nall rights: user %s password %s\n", qPrintable(demo.LimitedUser),
              qPrintable(demo.LimitedPassword), qPrintable(demo.AdminUser), qPrintable(demo.AdminPassword));
  std::printf("timetabling server 127.0.0.1:%d\ntimetable file %s (%s)\n", vakriPort, qPrintable(tiedosto.Tiedosto),
              qPrintable(tiedosto.Kuvaus));
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  vakri.Stop();
  registry.Stop();
  return 0;
}
