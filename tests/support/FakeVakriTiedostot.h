// Whole-file commands on the fake timetabling server: "CLKM" (the
// customer's file limit), "UPLD" (a new file from its uploaded cards) and
// "YPIT" with "SAVEASNEW" (a new file from another), "REMOVEALL" (a file
// removed) and "VERSIONLIST" (a school's versions). Each answers with the
// reply set for it; an accepted new file joins the server's file list so
// that the client can open it.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "support/FakeVakriVersiot.h"

class TFakeVakriServer;

struct TFakeVakriTiedostot {
  std::mutex Lock;
  // "CLKM": the maximum and the status ("ok" when one more file fits).
  int16_t MaxLkm = 10;
  QByteArray LkmTila = "ok";
  // Replies; a new file is made only when its reply is "ok" or, for
  // "SAVEASNEW", any reply without "#ERROR".
  QByteArray UploadVastaus = "ok";
  QByteArray LuontiVastaus = "ok";
  QByteArray PoistoVastaus = "ok";
  std::vector<TFakeVakriVersio> Versiot;
  uint32_t SeuraavaKoulu = 9001;
  // What was made: server file names of the new files.
  std::vector<QString> Luodut;
};

// Installs the handlers; the state stays shared with the test.
std::shared_ptr<TFakeVakriTiedostot> InstallFakeVakriTiedostot(TFakeVakriServer& Server);
