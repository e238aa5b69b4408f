// The reports and exports the placement window's "Tulosteet" menu starts.
// The report classes live above this folder: each kind has a factory in a
// table that the reports' side fills at start-up; a kind without one
// leaves its menu item disabled.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>

#include "vakri/model/VakriBaseFwd.h"

class TCustomForm;
class TSafeTList;
class TSijGrid;

// The printouts, in menu order, and the missing-resources report printed
// from the list itself.
enum class TSijTuloste {
  Lukkari,
  Seinataulu,
  TuntiTaulukko,
  TuntiLista,
  Ruokailijat,
  TyhjatRes,
  Paallekkaisyydet,
  Vapaat,
  Henkilomaarat,
  OppKapasiteetit,
  HtmlLukkarit,
  ICalendar,
  ICalendarRUZE,
  TyhjatResLista,
};

// Bits of the report's colour set, in the order of its colour kinds.
enum TSijTulosteVari : uint32_t {
  stvEiVareja = 1u << 0,
  stvKurVari = 1u << 1,
  stvSijVari = 1u << 2,
  stvOpeVari = 1u << 3,
  stvHneVari = 1u << 4,
  stvHloVari = 1u << 5,
  stvMuuVari = 1u << 6,
};

// One printout as the window asks for it: what the report is given before
// Tulosta. Fields a kind does not use stay at their defaults.
struct TSijTulostePyynto {
  TSijTuloste Laji = TSijTuloste::Lukkari;
  TVakriKoulu* Koulu = nullptr;
  TCustomForm* KutsuForm = nullptr;
  TJakso* Jakso = nullptr;
  TJaksoJarj* JaksoJarj = nullptr;
  TSijGrid* Grid = nullptr;
  // One object preselected, or a list (the list wins when set).
  TVakriBaseClass* Rastitettava = nullptr;
  const TSafeTList* Rastitettavat = nullptr;
  TSafeTList* ValitutOliot = nullptr;
  // The timetable layouts (a negative value leaves the report's own).
  int Paivia = -1;
  QString PaivaPositiot;
  int PaiviaVierekkain = -1;
  int PaiviaAlekkain = -1;
  int PaivaMargin = -1;
  int BottomMarg = -1;
  int OlioitaPaperille = -1;
  uint32_t Varit = 0;  // 0: the report's own
  bool UpdateEnabled = true;
  uint32_t TyhjatResTyyppi = 0;
  // The lunch-shift report's lessons with alternative start times.
  const TSafeTList* Tunnit = nullptr;
  // The exports' folder question: true with the chosen folder.
  std::function<bool(bool ICalendar, QString& Kansio)> KysyTallennusPolku;
};

