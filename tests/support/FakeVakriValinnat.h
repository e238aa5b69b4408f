// Answers of the fake timetabling server to the selection commands "RVA+",
// "RVA-", "KVA+" and "KVA-": "ok" unless a test scripts another reply for
// the next request of a command. The server records every request as usual.
#pragma once

#include <QByteArray>
#include <QList>

#include "support/FakeVakriTarjotinKomennot.h"

class TFakeVakriServer;

class TFakeVakriValinnat : public TFakeVakriTarjotinKomennot {
 public:
  // Installs the handlers on Server.
  explicit TFakeVakriValinnat(TFakeVakriServer& Server);

  static QList<QByteArray> Komennot();
};
