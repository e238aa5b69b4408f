// Answers of the fake timetabling server to the commands of the checked
// bar, group and tray operations: "ok" unless a test scripts another reply
// (a refusal text, a JSON reply) for the next request of a command. The
// server records every request as usual.
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

class TFakeVakriServer;

class TFakeVakriTarjotinKomennot {
 public:
  // Installs the handlers on Server.
  explicit TFakeVakriTarjotinKomennot(TFakeVakriServer& Server);
  // The same scripted answers for other commands.
  TFakeVakriTarjotinKomennot(TFakeVakriServer& Server, const QList<QByteArray>& Komennot);
  ~TFakeVakriTarjotinKomennot();

  // The next request of Command is answered with Reply (each scripted reply
  // once, in order; then "ok" again).
  void Vastaa(const QByteArray& Command, const QByteArray& Reply);
  // The commands answered.
  static QList<QByteArray> Komennot();

 private:
  struct TTila;
  std::shared_ptr<TTila> FTila;
};
