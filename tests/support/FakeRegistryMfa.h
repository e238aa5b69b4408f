// The multi-factor set-up commands of the fake registry server ("MFA "):
// one account whose factor is turned on or off; the one-time code is fixed.
#pragma once

#include <QString>
#include <QStringList>
#include <mutex>

#include "support/FakeRegistryServer.h"

struct TFakeMfaAccount {
  std::mutex Mutex;
  QString Password = QStringLiteral("Salainen1");
  bool Enabled = false;
  QString Secret = QStringLiteral("JBSWY3DPEHPK3PXP");
  QString QRText = QStringLiteral("otpauth://totp/Selkar:maija?secret=JBSWY3DPEHPK3PXP&issuer=Selkar");
  QString BackupCode = QStringLiteral("VARA-1234-5678");
  QString OneTimeCode = QStringLiteral("123456");
  bool RemovedOnCheck = false;  // validate answers 204
  bool RefuseToggle = false;
  QStringList Calls;            // the operations in order, with their arguments
};

// Replaces the "MFA " handler; the account is the server's state.
void InstallFakeRegistryMfa(TFakeRegistryServer& server);
