// The registry server's summaries ("AYHT") in the fake: every request is
// kept as sent and answered with a small table of the demo school's
// students, or with what a test sets (a grid packet or a failure).
#pragma once

#include <QByteArray>
#include <mutex>
#include <vector>

class TFakeRegistryServer;

struct TFakeYhtVeto {
  std::mutex Mutex;
  // The payloads after "AYHT", in order.
  std::vector<QByteArray> Pyynnot;
  // Set: answered as it stands instead of the demo table.
  QByteArray Vastaus;
  bool VastausAsetettu = false;
  // The next request fails ("ERROR").
  bool Virhe = false;
};

// The demo table: a heading row, four students and a total row.
QByteArray FakeYhtVetoGrid();

TFakeYhtVeto& InstallFakeRegistryYhtVeto(TFakeRegistryServer& Server);
