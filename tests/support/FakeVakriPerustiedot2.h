// The fake timetabling server's answers to the commands that divide
// students into groups and add courses and groups: "RVA+" and "RVA-" (a
// group's students), "RVAM" (a course's choosers into its groups), "KVA+"
// and "KVA-" (a course's choosers), "ADDR" (groups of courses) and "KUR+" (a new
// course). Each request is recorded as usual, applied to the school's card
// store (group and course cards, field 100 holding the students) and the
// changed cards are pushed as "CHG"; a test may have the next request of a
// command refused instead (nothing applied, the refusal as the reply).
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

class TFakeVakriServer;

class TFakeVakriPerustiedot2 {
 public:
  // Installs the handlers on Server.
  explicit TFakeVakriPerustiedot2(TFakeVakriServer& Server);
  ~TFakeVakriPerustiedot2();

  // The next request of Command is refused with Reply (each once, in order).
  void Hylkaa(const QByteArray& Command, const QByteArray& Reply = "error");
  // The commands answered.
  static QList<QByteArray> Komennot();

 private:
  struct TTila;
  std::shared_ptr<TTila> FTila;
};
