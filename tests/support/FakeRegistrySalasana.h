// The registry server's password change ("PREF" "password") with the
// server's own rules: the old password must match, the new one must differ
// from it and be hard enough (8 characters, three kinds of characters).
#pragma once

#include <QString>
#include <mutex>

#include "support/FakeRegistryServer.h"

struct TFakeSalasanaState {
  std::mutex Mutex;
  QString Salasana;
  // False: every change is refused with code 2 and EstoTeksti.
  bool Sallittu = true;
  QString EstoTeksti = QStringLiteral("Salasanan vaihto ei ole sallittu tälle tunnukselle.");
  int Vaihdot = 0;  // accepted changes
};

// Installs the "PREF" handler; the account's password starts as Salasana.
TFakeSalasanaState& InstallFakeSalasanaVaihto(TFakeRegistryServer& server, const QString& Salasana);
