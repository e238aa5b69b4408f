// The registry server's summaries ("AYHT") in the fake: every request is
// kept as sent and answered with a small table of the demo school's
// students of the request's kind, or with what a test sets (a grid packet
// or a failure).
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
// The demo table of a summary kind (the request's method number): choices,
// absences, course statistics or behaviour grades; the grade table else.
QByteArray FakeYhtVetoGrid(int Menetelma);

TFakeYhtVeto& InstallFakeRegistryYhtVeto(TFakeRegistryServer& Server);
