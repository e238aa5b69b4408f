// The registry server's summaries ("AYHT") in the fake: every request is
// kept as sent and answered with a small table of the demo school's
// students of the request's kind (a grade summary counted from the
// store's study records), or with what a test sets (a grid packet
// or a failure).
#pragma once

#include <QByteArray>
#include <mutex>
#include <vector>

class TFakeRegistryServer;

struct TFakeYhtVeto {
  std::mutex Mutex;
  // The payloads after "AYHT", in order.
  std::vector<QByteArray> Pyynnot;
  // Set: answered as it stands instead of the demo table.
  QByteArray Vastaus;
  bool VastausAsetettu = false;
  // The next request fails ("ERROR").
  bool Virhe = false;
};

// The demo table: a heading row, four students and a total row.
QByteArray FakeYhtVetoGrid();
// The demo table of a summary kind (the request's method number): choices,
// absences, course statistics or behaviour grades; the grade table else.
QByteArray FakeYhtVetoGrid(int Menetelma);

class TFakeCardStore;
// A grade summary (method 0 or 1) as the server counts it: the request's
// cards (field 31: every non-archived one, marked numbers or a search
// line) with their graded courses of the chosen types, courses and grades
// (fields 4, 6, 14 and 7; a course's type is its field 7); a row per student by name, a column per course
// with a grade and the average; a student without a searched grade is
// left out, one without any grade too when empty rows are dropped (field
// 13). Empty when the request is of another kind or the store holds no
// study records.
QByteArray FakeArvosanaYhteenveto(const TFakeCardStore& Store, const QByteArray& Pyynto);

TFakeYhtVeto& InstallFakeRegistryYhtVeto(TFakeRegistryServer& Server);
