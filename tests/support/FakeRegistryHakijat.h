// The applicant register "Hakijat" of the fake registry server: its field
// definitions and form (identity code in field 5, sex in 6, schools in 15),
// demo applicants, the demo user's rights on it, and the commands that
// move applicants into the student register ("SHAK") and update the
// teachers' workloads from study records ("OPTT").
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

class TFakeRegistryServer;

// A demo applicant's identity code that a new card can collide with.
inline const char* const FakeHakijaDemoHetu = "150907A123P";

void InstallFakeRegistryHakijat(TFakeRegistryServer& server);

// "OPTT" as the server reads it: mode 0 updates the workloads ("ok" for
// two readable dates, an error text otherwise); mode 1 answers the grid
// scripted for the counting mode (empty when none is). Each request is
// noted as read.
struct TFakeOpttLaskenta {
  struct TPyynto {
    QByteArray Kortit;
    QByteArray Alku;
    QByteArray Loppu;
    char Mode = 0;
    char LaskentaMode = 0;
    char Erittely = 0;
    QByteArray Optiot;
  };
  std::mutex Mutex;
  std::vector<TPyynto> Pyynnot;
  std::map<int, QByteArray> Vastaukset;
};

TFakeOpttLaskenta& InstallFakeRegistryOptt(TFakeRegistryServer& server);
