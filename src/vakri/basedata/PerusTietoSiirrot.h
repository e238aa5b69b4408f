// What the students and group panels hand to their registry transfers: the
// options dialog and the exporter live with the other transfers
// (vakri/exchange), reached through the timetabling windows' services.
// Without them the commands do nothing after their checks.
#pragma once

#include <functional>

class TForm;
class TSafeTList;
class TVakriKoulu;

struct TOppSiirto {
  TVakriKoulu* Koulu = nullptr;
  TForm* OwnerForm = nullptr;
  bool DisableValitut = false;
  TSafeTList* Valitut = nullptr;
  // Every row of the grid.
  TSafeTList* Kaikki = nullptr;
  // The teaching groups of the chosen students (the dialog shows them).
  TSafeTList* Ryhmat = nullptr;
  // The teaching groups of any students (those the run covers).
  std::function<void(TSafeTList* Oppilaat, TSafeTList& Ryhmat)> RyhmatOf;
};

// The group panels' transfers: assessment books of groups or other tasks,
// and course choices of groups removed.
struct TRyhmaSiirto {
  TVakriKoulu* Koulu = nullptr;
  TForm* OwnerForm = nullptr;
  bool DisableValitut = false;
  TSafeTList* Valitut = nullptr;
  // Every row of the grid.
  TSafeTList* Kaikki = nullptr;
  bool MuuTyo = false;
};
