// The registry's "TOPA" (a server-side operation on chosen cards) for the
// fake registry server: each request recorded with its mode, options,
// cards and option bytes; the answer carries the error texts and the new
// cards a test scripts. Moves of students into a grade book and out of one
// change the book's card of performances in the card store.
#pragma once

#include <QList>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

class TFakeRegistryServer;

struct TFakeToimeenpano {
  struct TPyynto {
    int32_t Moodi = 0;
    int32_t Optiot = 0;
    QList<int32_t> Kortit;
    QByteArray OptioStr;
  };
  std::mutex Mutex;
  std::vector<TPyynto> Pyynnot;
  // The error texts of the next answer, one a line.
  QString Virheet;
  // The new cards of the next answer.
  QList<int32_t> UudetKortit;
  // The next request is recorded and answered with a number where the
  // messages belong (the client fails the request).
  bool KelvotonSeuraava = false;

  // Answers wait until Vapauta (at most a minute), so that a test can act
  // while the client is sure to be waiting, whatever the machine's load.
  void Pida();
  void Vapauta();

 private:
  friend void InstallFakeRegistryToimeenpano(TFakeRegistryServer& server);
  bool FPidossa = false;
  std::condition_variable FVapautettu;
};

// Installs "TOPA" (state: server.State<TFakeToimeenpano>()).
void InstallFakeRegistryToimeenpano(TFakeRegistryServer& server);

