// Register creation ("CREK") for the fake registry server, as the print
// archive uses it: a register made on request answers with its name and
// index fields 1 and 1, and the register list names it from then on (out
// of the lists' sight); its cards then live in the card store like any
// other. Refuse() makes the server answer nothing (no register made).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <mutex>

class TFakeRegistryServer;

class TFakeRegisterMaker {
 public:
  // The registers made so far, in order.
  QStringList Made() const;
  void Refuse(bool Value);

  // Installs the card store and the save handlers too.
  static TFakeRegisterMaker& Install(TFakeRegistryServer& server);

 private:
  friend struct TFakeRegisterMakerHandler;
  mutable std::mutex FMutex;
  QStringList FMade;
  bool FRefuse = false;
};
