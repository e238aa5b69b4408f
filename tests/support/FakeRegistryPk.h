// The registry's "TOPA" (a server-side operation on chosen cards) for the
// fake registry server: each request recorded with its mode, options,
// cards and option bytes; the answer carries the error texts and the new
// cards a test scripts.
#pragma once

#include <QList>
#include <QString>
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
};

// Installs "TOPA" (state: server.State<TFakeToimeenpano>()).
void InstallFakeRegistryToimeenpano(TFakeRegistryServer& server);

