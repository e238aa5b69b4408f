// Answers of the fake timetabling server to the selection commands "RVA+",
// "RVA-", "KVA+" and "KVA-": "ok" unless a test scripts another reply for
// the next request of a command. The server records every request as usual.
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

class TFakeVakriServer;

class TFakeVakriValinnat {
 public:
  // Installs the handlers on Server.
  explicit TFakeVakriValinnat(TFakeVakriServer& Server);
  ~TFakeVakriValinnat();

  // The next request of Command is answered with Reply (each scripted reply
  // once, in order; then "ok" again).
  void Vastaa(const QByteArray& Command, const QByteArray& Reply);
  static QList<QByteArray> Komennot();

 private:
  struct TTila;
  std::shared_ptr<TTila> FTila;
};
