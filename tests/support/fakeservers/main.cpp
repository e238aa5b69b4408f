// selkar-fakeservers: the fake registry server and the fake timetabling
// server on 127.0.0.1 with their demo data, for trying the client by hand.
// Not part of the client.
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <csignal>
#include <map>
#include <vector>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <utility>

#include "Utils/versiotieto.h"
#include "support/FakeDemoData.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoPalvelin.h"
#include "support/FakeRegistryKurssiSiirto.h"
#include "support/FakeRegistryCommands3.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriAsetukset.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriEditori2.h"
#include "support/FakeVakriKierto.h"
#include "support/FakeVakriOptimointi.h"
#include "support/FakeVakriPalkkiKomennot.h"
#include "support/FakeVakriPopup.h"
#include "support/FakeVakriPerustiedot2.h"
#include "support/FakeVakriTuonti.h"
#include "support/FakeVakriServer.h"
#include "support/FakeVakriPohjat.h"
#include "support/FakeVakriKopiointi.h"
#include "support/FakeVakriSijoitus.h"
#include "support/FakeVakriTiedostot.h"
#include "support/FakeVakriToinenKoulu.h"
#include "support/FakeVakriVersiot.h"
#include "support/HttplibAsetukset.h"

namespace {

void FakeServersUsage() {
  std::printf(
      "usage: selkar-fakeservers [--ini FILE] [--server-version X.Y.Z.W] [--broken-grid COMMAND]...\n"
      "Starts the fake registry server and the fake timetabling server on\n"
      "127.0.0.1 with a demo data set and a demo timetable file, and runs until\n"
      "stopped (Ctrl+C or SIGTERM). --ini writes a client ini file that points\n"
      "at them. --broken-grid answers the registry command COMMAND (\"OPSI\":\n"
      "a curriculum's printout, \"SMTP\": the SMTP status report) with a grid\n"
      "cut short, so that the client's command fails.\n");
}

// The hub service the client asks before it connects to a named host:
// plain HTTP on 127.0.0.1, knowing every host as the loopback address
// without an HTTPS port, and taking error reports without a word.
class TFakeServersHub {
 public:
  TFakeServersHub() {
    FServer.Get("/api/resolve", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"ip":"127.0.0.1","httpPort":0})", "application/json");
    });
    FServer.Post("/api/notify", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  }
  ~TFakeServersHub() { Stop(); }
  TFakeServersHub(const TFakeServersHub&) = delete;
  TFakeServersHub& operator=(const TFakeServersHub&) = delete;

  int Start() {
    FPort = FServer.bind_to_any_port("127.0.0.1");
    if (FPort <= 0) return FPort;
    // Bound is listening: a request before the thread runs waits for it.
    FThread = std::thread([this] { FServer.listen_after_bind(); });
    return FPort;
  }
  void Stop() {
    FServer.stop();
    if (FThread.joinable()) FThread.join();
  }

 private:
  httplib::Server FServer;
  std::thread FThread;
  int FPort = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  QString iniFile;
  QByteArray version;
  QList<QByteArray> rikkinaiset;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--ini") && i + 1 < args.size()) {
      iniFile = args[++i];
    } else if (args[i] == QStringLiteral("--server-version") && i + 1 < args.size()) {
      version = args[++i].toLatin1();
    } else if (args[i] == QStringLiteral("--broken-grid") && i + 1 < args.size()) {
      rikkinaiset << args[++i].toLatin1();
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
  const TFakeDemoInfo demo = InstallFakeDemoPalvelin(registry);
  if (!version.isEmpty()) registry.SetServerVersion(29, 84, version, "Demokaupunki");
  // Commands whose grid packet is cut short: the client's command fails,
  // for looking at how it reports that.
  for (const QByteArray& komento : rikkinaiset)
    registry.SetHandler(komento, [](const TFakeRequest&, TFakeRegistryServer&) {
      return TFakeReply::Of(QByteArray("GRID\x01\x00\x01\x00\x10\x00", 10));
    });
  // One student whose automatic KOSKI transfer failed: the message bar
  // tells of it.
  {
    auto& siirrot = registry.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(siirrot.Mutex);
    siirrot.KoskiErrors = {1};
  }
  const int port = registry.StartTcp();
  // The timetabling login carries the registry user's name.
  TFakeVakriServer vakri;
  // The client's own timetabling version: a newcomer sees no version notice.
  vakri.SetVersionText(TVersiotieto::VakriVersion().toLatin1());
  const TFakeVakriDemoTiedosto tiedosto =
      InstallFakeVakriDemoKoulu(vakri, {demo.User, demo.LimitedUser, demo.AdminUser});
  const TFakeVakriDemoTiedosto toinen = InstallFakeVakriToinenKoulu(vakri);
  // Both demo files belong to the registry's Demolukio (school card 2): the
  // customer "Uusi Vakri-tiedosto..." makes a file for.
  for (const uint32_t koulu : {tiedosto.KouluId, toinen.KouluId})
    vakri.WithSchool(koulu, [](TFakeVakriSchool* s) {
      if (s)
        for (TFakeVakriFile& f : s->Files) f.CustomerNumber = 2;
    });
  // The demo file's facts on the settings window's file page.
  vakri.SetReply("FNFO", TFakeVakriAsetukset::Len16(tiedosto.Tiedosto.toLatin1()) +
                             TFakeVakriAsetukset::Len16("48 kB") + TFakeVakriAsetukset::Len16("05.01.2026 10:00") +
                             TFakeVakriAsetukset::Len16("05.01.2026 10:00"));
  // New files uploaded from "Uusi Vakri-tiedosto..." join the file list
  // (its maintenance commands give way to the versions' below).
  InstallFakeVakriTiedostot(vakri);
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
  // For the course panel's "Hae kurssivalinnat rekisteristä...": the
  // registry's first four students are the timetable's first four, and
  // they chose the chemistry courses 1 and 2 that the timetable has too
  // (courses none of them is in a group of).
  {
    std::vector<QByteArray> tunnisteet;
    vakri.WithSchool(tiedosto.KouluId, [&tunnisteet](TFakeVakriSchool* s) {
      for (const auto& [idx, kortti] : s ? s->Cards : std::map<uint32_t, QByteArray>{}) {
        std::map<int32_t, QByteArray> f;
        if (tunnisteet.size() < 4 && FakeVakriParseCard(kortti, f) && f[2] == FakeVakriCompactInt(1) && !f[3].isEmpty())
          tunnisteet.push_back(f[3]);
      }
    });
    TFakeCardStore& store = registry.State<TFakeCardStore>();
    for (size_t i = 0; i < tunnisteet.size(); ++i)
      store.PutField(QStringLiteral("OppHenk"), static_cast<int32_t>(i + 1), 40000, tunnisteet[i]);
    for (const int32_t kurssi : {FakeDemoKurssinKortti(QStringLiteral("Kemia 1")),
                                 FakeDemoKurssinKortti(QStringLiteral("Kemia 2"))})
      store.PutField(QStringLiteral("Kurssit"), kurssi, FakeKurssiValitsijat, "1,2,3,4");
  }
  // Bars and reservations placed in the placement window.
  TFakeVakriSijoitus sijoitus(vakri);
  // Grid templates made and changed in the base-data window.
  TFakeVakriPohjat pohjat(vakri);
  // Copying timetables: everything copies.
  TFakeVakriKopiointi kopiointi(vakri);
  // Placements deleted from the placement window.
  AsennaFakeVakriPopup(vakri);
  // Rotation-lesson charts, their positions and lessons.
  AsennaFakeVakriKierto(vakri);
  // Joining, detaching and moving bars; groups split by students; the
  // course-tray commands (into and out of trays, order, position, hours).
  TFakeVakriPalkkiKomennot palkkiKomennot(vakri);
  // The optimiser accepts every problem and solves it a few seconds later.
  TFakeVakriOptimointi optimointi(vakri);
  optimointi.SetDemo(4000);
  TFakeVakriPerustiedot2 perustiedot2(vakri);
  // A registry import makes its new persons, rooms and classes.
  vakri.Tuonti().SetSovella(true);
  // The lesson editor's per-lesson data of its teachers.
  InstallFakeVakriEditoriOver(vakri);
  const int vakriPort = vakri.StartTcp();
  TFakeServersHub hub;
  const int hubPort = hub.Start();
  if (port <= 0 || vakriPort <= 0 || hubPort <= 0) {
    std::fprintf(stderr, "selkar-fakeservers: cannot listen on 127.0.0.1\n");
    return 1;
  }
  if (!iniFile.isEmpty()) {
    QFile f(iniFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      std::fprintf(stderr, "selkar-fakeservers: cannot write %s\n", qPrintable(iniFile));
      return 1;
    }
    // The servers by name: an address would make the login warn about it. The
    // client tries IPv4 first, so "localhost" reaches 127.0.0.1 also where
    // it resolves to ::1 first; the hub it asks about the name is ours.
    f.write(QStringLiteral("[Socket]\r\nHost=localhost\r\nPort=%1\r\nVakriHost=localhost\r\nVakriPort=%3\r\n"
                           "[Login]\r\nUsername=%2\r\n[Settings]\r\nCheckForUpdates=0\r\n"
                           "[Experimental]\r\nSelkarHubUrl=http://127.0.0.1:%4\r\n"
                           "[Language]\r\nFile=127.0.0.1:%1;%5;%6\r\n")
                .arg(port)
                .arg(demo.User)
                .arg(vakriPort)
                .arg(hubPort)
                .arg(demo.TextUser, demo.TextPassword)
                .toUtf8());
  }
  std::printf("registry server localhost:%d\nuser %s password %s\n", port, qPrintable(demo.User),
              qPrintable(demo.Password));
  std::printf("fewer rights: user %s password %s\nall rights: user %s password %s\n", qPrintable(demo.LimitedUser),
              qPrintable(demo.LimitedPassword), qPrintable(demo.AdminUser), qPrintable(demo.AdminPassword));
  std::printf("timetabling server localhost:%d\ntimetable file %s (%s)\n", vakriPort, qPrintable(tiedosto.Tiedosto),
              qPrintable(tiedosto.Kuvaus));
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  hub.Stop();
  vakri.Stop();
  registry.Stop();
  return 0;
}
