// Timetable schools for the fake timetabling server, built in memory with
// the timetable model and written as cards by the client's card writer: a
// small upper-secondary demo school (periods, a lesson grid, teachers,
// rooms, classes, students, courses, groups, placed and unplaced bars) and
// the same school grown to any size for the benchmarks.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>

class TCliKantaExport;
struct TVakriFileVersion;
class TFakeVakriServer;
class TVakriKoulu;
class TVakriKoulutManagerClient;
class TVakriUpdateTimer;

// How much of everything a generated school holds.
struct TFakeVakriKoulunKoko {
  int Luokkia = 6;
  int Oppilaita = 120;
  int Opettajia = 16;
  int Huoneita = 12;
  int Kursseja = 30;
  int Ryhmia = 40;
  int OppilaitaRyhmassa = 18;
  int PalkkejaRyhmalla = 3;
  // Of each group's bars, the first this many have a day and a start.
  int SijoitettujaRyhmalla = 2;
  // The showcase beside the generated school: lower-secondary classes
  // 7A-9C with their teachers, rooms, groups and lessons in the term
  // system, a course tray of optional study units with the students'
  // choices and tray bars, other resources, staff, a meeting reservation,
  // other work, a project and a work-time type (none in the sizes above).
  bool Esittely = false;
  // The showcase's placed bars carry their period's dates on their weekday;
  // without, they have a day and a start only and show in no week.
  bool EsittelynPaivat = true;
  // Every group in the first period, each teacher's groups at hours of
  // their own: each teacher's week in that period is full (the pages of the
  // timetable benchmark). Otherwise the groups go round the periods.
  bool TaysiViikko = false;
};

// The demo school's sizes.
TFakeVakriKoulunKoko FakeVakriDemoKoko();
// The demo file as served: the demo sizes with the showcase.
TFakeVakriKoulunKoko FakeVakriDemoTiedostonKoko();
// 20,000 students in 200 classes, 400 teachers, 100 rooms, 500 courses,
// 2,000 groups of 30 students and 10,000 bars (all placed).
TFakeVakriKoulunKoko FakeVakriIsoKoko();

// Builds a school of that size; the writer owns it (Koulu()) and holds its
// cards (KorttiList()). With a version, the school's card carries it: the
// server lists the file under the same version.
std::unique_ptr<TCliKantaExport> RakennaFakeVakriKoulu(const TFakeVakriKoulunKoko& Koko, const QString& Kuvaus,
                                                       const TVakriFileVersion* Versio = nullptr);
// The writer's cards by object index.
std::map<uint32_t, QByteArray> FakeVakriKoulunKortit(const TCliKantaExport& Vienti);

// A school served by the fake: its id, file name and description.
struct TFakeVakriDemoTiedosto {
  uint32_t KouluId = 0;
  QString Tiedosto;
  QString Kuvaus;
};

// Registers the school and its one published file on the server and
// stores the cards of a school of that size.
TFakeVakriDemoTiedosto InstallFakeVakriKoulu(TFakeVakriServer& Server, uint32_t KouluId, const QString& Tiedosto,
                                             const QString& Kuvaus, const TFakeVakriKoulunKoko& Koko);

// The demo school ("demolukio.vkr", FakeVakriDemoTiedostonKoko()), and the users who may log in: the
// timetabling login asserts the registry user with the master key, so each
// name is accepted with an empty password.
TFakeVakriDemoTiedosto InstallFakeVakriDemoKoulu(TFakeVakriServer& Server, const QStringList& Kayttajat);

// For a logged-in session: loads the file list, opens the file as the
// active school and points a stopped update timer at it, installed
// program-wide. Nullptr when the file does not open.
TVakriKoulu* AvaaFakeVakriKoulu(TVakriKoulutManagerClient& Talk, const QString& Tiedosto,
                                std::unique_ptr<TVakriUpdateTimer>& Timer);
