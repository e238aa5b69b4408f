// The registry server's statistics count "TIL " for the fake: each request
// is recorded as the client sent it and answered with the number of the
// asked cards that the card store finds with the search line (or a count a
// test scripts). Written apart from the client's classes (its own codecs).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

class TFakeRegistryServer;

struct TFakeTilastoPyynto {
  QString Kanta;
  QString HakuRivi;
  QList<int32_t> Kortit;
  // The request's bytes after the command.
  QByteArray Raaka;
};

class TFakeTilastoState {
 public:
  std::mutex Mutex;
  std::vector<TFakeTilastoPyynto> Pyynnot;
  // Answers in turn instead of the store's count while there are any.
  QList<int32_t> Vastaukset;
};

void InstallFakeRegistryTilasto(TFakeRegistryServer& Server);
