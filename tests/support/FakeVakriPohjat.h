// Placement grids in the fake timetabling server: "SGR+" makes a grid with
// its day and its lessons, "SGT+" a lesson (or the alternative of one),
// "SGTC" changes a lesson's times, "SGRC" a grid's name, days and settings
// and "MINS" the school's minute-precision table. Each changes the school's
// card store and pushes the changed cards as "CHG". A test may script the
// reply of the next requests of a command; a scripted reply changes nothing.
#pragma once

#include <QByteArray>
#include <memory>

class TFakeVakriServer;

class TFakeVakriPohjat {
 public:
  // Installs the handlers on Server.
  explicit TFakeVakriPohjat(TFakeVakriServer& Server);
  ~TFakeVakriPohjat();

  // The next request of Command is answered with Reply (each scripted reply
  // once, in order).
  void Vastaa(const QByteArray& Command, const QByteArray& Reply);

 private:
  struct TTila;
  std::shared_ptr<TTila> FTila;
};
