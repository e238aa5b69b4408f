// The registry's course transfer "2KUR" for the fake registry server, and
// the demo registers that the timetable's registry import reads.
//
// "2KUR" takes the options (16 bits), the school year (16 bits), the
// students' card numbers (32-bit length, 4 bytes each), the transfer type
// (one byte), the shared class (16-bit text), the curriculum card (16
// bits) and a course search line (16-bit text). It answers the course
// lines (32-bit length, each line ended by CR LF) and the messages
// (32-bit length text, one a line).
//
// A course line is "6", card number, extent, grade level, the identifiers
// of the students sent who chose the course (joined by "," inside one
// quoted value), abbreviation, name, an empty position, code and the
// course type's name, all quoted. The courses are those of the register
// "kurssit" that the search line selects (the wider search of
// FakeSearchLines), or without a line those that a sent student chose.
// With no students sent at all (an empty block, not a card 0), every
// chooser on the register who is not archived counts as sent. A course
// has a line per grade level of its choosers (the link number of the
// student's field 9, one up with option bit 0, the class move; "-2"
// without one), or one line with "-2" when none chose it. The extent is
// the card's scope (field 21, a fraction) as a decimal with ",", else its
// field 3, else "1".
// Who chose a course: the card numbers in its field 9500, as text joined
// by ",". A student's identifier is field 40000, else the constant V12,
// else "#<card>_<surname>/<first names>" (commas dropped, blanks "_").
//
// Transfer type "U" (Untis) answers Untis's import files instead of the
// course lines: "#FILE GPU002.TXT" with a lesson per course and class of
// its (non-archived) choosers, and "#FILE GPU015.TXT" with a choice
// "opp<card>" per chooser; every student when none were sent.
#pragma once

#include <QByteArray>
#include <QString>
#include <mutex>
#include <optional>

class TFakeRegistryServer;

// What a test scripts into the reply (server.State<TFakeKurssiSiirto>()).
struct TFakeKurssiSiirto {
  std::mutex Mutex;
  QString Viestit;         // the messages, lines joined by CR LF
  QByteArray LisaRivit;    // bytes after the course lines, as they stand
  // When set, the content in place of the course lines (LisaRivit still
  // follows), for replies that must begin with lines of their own.
  std::optional<QByteArray> Sisalto;
  bool Epaonnistu = false; // answer with a server failure
};

// The field of a course card that lists who chose it.
constexpr int32_t FakeKurssiValitsijat = 9500;

void InstallFakeRegistryKurssiSiirto(TFakeRegistryServer& server);

// What a running demo adds for the registry import: the classes'
// accounting tags, rooms ("hnehenk"), other resources ("kalusto"), the
// teachers' hours, rooms and resources, and course choices. Needs
// InstallFakeDemoData (the classes, teachers and staff are its).
void InstallFakeDemoZuzoderuzid(TFakeRegistryServer& server);
