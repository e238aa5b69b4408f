// The registry server's summaries ("AYHT") in the fake: every request is
// kept as sent and answered with a table of the request's students
// counted from the store's study records and lesson marks (a small demo
// table of the request's kind where the store has nothing to count), or
// with what a test sets (a grid packet or a failure).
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
// A summary of the request's cards as the server counts it from the store:
// the grade summary (methods 0, 1) as above; the choice summary (4, 5) by
// the study records' choice year and the chosen course types or courses,
// with the ticked extent units; the statistics printout (6, 7) by course;
// the absence summary (2, 3, 8) from the students' lesson marks by
// classification. Empty for the behaviour summary (9) and when the store
// holds nothing to count.
QByteArray FakeLaskettuYhteenveto(const TFakeCardStore& Store, const QByteArray& Pyynto);

TFakeYhtVeto& InstallFakeRegistryYhtVeto(TFakeRegistryServer& Server);
