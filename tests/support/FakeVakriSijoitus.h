// Placing in the fake timetabling server: "SIJ+" gives a bar its weekday,
// start, length, grid lessons and the period's dates on that weekday;
// "SIJV" makes a reservation bar of a placement type for an object. Both
// change the school's card store and push the changed cards as "CHG", as
// "MUUT" does. A test may script refusals (or any reply) for the next
// requests of a command; a scripted reply changes nothing.
#pragma once

#include <QByteArray>
#include <memory>

class TFakeVakriServer;

class TFakeVakriSijoitus {
 public:
  // Installs the handlers on Server.
  explicit TFakeVakriSijoitus(TFakeVakriServer& Server);
  ~TFakeVakriSijoitus();

  // The next request of Command ("SIJ+" or "SIJV") is answered with Reply
  // (each scripted reply once, in order).
  void Vastaa(const QByteArray& Command, const QByteArray& Reply);
  // The next request of Command closes the connection instead.
  void Katkaise(const QByteArray& Command);

 private:
  struct TTila;
  std::shared_ptr<TTila> FTila;
};
