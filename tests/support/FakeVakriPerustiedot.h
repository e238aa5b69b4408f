// Answers of the fake timetabling server to the base-data commands that
// make objects: "RES+" (a resource), "RYH+" (a group or class, answered
// with its new index), "COLK" (a student's class), "TAL+" (a teacher's
// work-time type) and "TYP+", "TLJ+", "PRO+" (a course type, placement type,
// project) and "MUU+" (an other task). Each is applied to the school's cards and the changed
// cards are pushed as "CHG" before the answer, as the real server does, so
// the client's windows show the result. A test can have the next request
// of a command refused. The server records every request as usual.
#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <memory>
#include <vector>

class TFakeVakriServer;
struct TFakeVakriSchool;

// An object an import makes: a person or room (type 1 to 5), a class (11)
// or a course (50: Nimi1 its name, Nimi2 its code, Luokka its choosers'
// identifiers joined by ",").
struct TFakeVakriUusiOlio {
  int Tyyppi = 0;
  int32_t KorttiNro = 0;
  QByteArray Tunnistus, Nimi1, Nimi2, Lyhenne, Koulu, Luokka, LkAste;
};
// Makes, as "RES+" and "RYH+" do, the objects the school does not have yet
// (resources by identifier, classes and courses by abbreviation), classes
// first and courses last, with their choosers among the students; the
// "CHG" body of the new cards, empty when nothing was made. Run it under
// the server's lock (TFakeVakriServer::WithSchool).
QByteArray FakeVakriLuoOliot(TFakeVakriSchool& School, const std::vector<TFakeVakriUusiOlio>& Uudet);

class TFakeVakriPerustiedot {
 public:
  // Installs the handlers on Server (every fake has them from the start).
  explicit TFakeVakriPerustiedot(TFakeVakriServer& Server);
  ~TFakeVakriPerustiedot();

  // The next request of Command is refused with Reply and changes nothing
  // (each scripted refusal once, in order).
  void Hylkaa(const QByteArray& Command, const QByteArray& Reply = QByteArrayLiteral("error"));
  // The index of the object made last (0 before the first).
  uint32_t ViimeIdx() const;
  // The commands answered.
  static QList<QByteArray> Komennot();

 private:
  struct TTila;
  std::shared_ptr<TTila> FTila;
};
