// Bar commands of the fake timetabling server, applied to the school's
// cards with the changed cards pushed as "CHG":
// - "PAL+" joins the chains of the listed bars into one (fields 55/56);
// - "PAL-" detaches the listed bars from their chains ("YHD": the detached
//   ones form one chain of their own);
// - "PAC-" detaches the bars of the listed classes from a bar's chain;
// - "PAO-" moves students of the groups of a bar's chain into new groups
//   with bars of their own ("SAMA" keeps a group's identifier); groups
//   identical to existing ones are those, so a request per bar of a group
//   ends in the same two groups;
// - "TPAL" puts as many bars as asked of a chain into a course tray: joined
//   to the parent bar's chain before the join position, or a tray bar of
//   their own with the next lead number and the name sent; "DELP" takes a
//   bar out of its tray bar (kind 0), a whole chain out (1) or takes the
//   tray bar apart (2), and deletes a virtual placement; "PALT" moves a
//   tray bar to another tray; "TPAJ" swaps two tray bars' lead numbers;
//   "PAAK" orders the groups of bars' chains; "ADDT" makes a tray (a name
//   the period has: "#ERROR_DUPLICATE"), "TARC" sets a tray's properties;
// - "KIEV" gives groups a rotating-scheme position (a JSON reply);
// - "SPLt" detaches hours of bars into new bars of their groups;
// - "MOVE" moves bars to another period (0: no period), placed or, when
//   asked, unplaced; the reply is the text of the bars not moved (empty);
// - "SVKO" moves bars to the periods of another period system that hold
//   their dates (a copy of the bar for each further period);
// - "JAKC" changes a period (0: a new period of the system), "JARC" a
//   period system (0: a new system).
// A test may script any reply for the next request of a command (a
// scripted reply changes nothing) or have the connection dropped instead.
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

class TFakeVakriServer;

class TFakeVakriPalkkiKomennot {
 public:
  // Installs the handlers on Server.
  explicit TFakeVakriPalkkiKomennot(TFakeVakriServer& Server);
  ~TFakeVakriPalkkiKomennot();

  // The next request of Command is answered with Reply (each scripted
  // reply once, in order).
  void Vastaa(const QByteArray& Command, const QByteArray& Reply);
  // The next request of Command closes the connection instead.
  void Katkaise(const QByteArray& Command);
  static QList<QByteArray> Komennot();

 private:
  struct TTila;
  std::shared_ptr<TTila> FTila;
};
