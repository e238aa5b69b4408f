// What the grouping window's commands ask of the folders above it: the
// printouts of its "Tulosteet" menu, the period manager of its settings
// menu and the move of the open windows to another school. Each is
// installed at start-up by the folder that may reach it; unset, the
// command does nothing.
#pragma once

#include <functional>

#include "vakri/model/VakriBaseFwd.h"

class TCustomForm;
class TForm;
class TObject;
class TSafeTList;

// The seven printouts of the grouping window, in menu order.
enum class TRyhTuloste { Jaksotus, JaksotusKooste, OpetusRyhmat, Paivakirjat, Tarjotin, TarjotinRyhmat, TarjotinLukkari };

// The tray report's bar colours.
enum class TRyhTulosteVarit { EiVareja, KurVari, SijVari };

// One printout as the window asks for it: the members the report is given
// before it prints (nullptr where the printout sets none).
struct TRyhTulostePyynto {
  TRyhTuloste Laji = TRyhTuloste::Jaksotus;
  TVakriKoulu* Koulu = nullptr;
  TCustomForm* KutsuForm = nullptr;
  const TSafeTList* Rastitettavat = nullptr;
  TSafeTList* ValitutOliot = nullptr;
  TJakso* Jakso = nullptr;
  TJaksoJarj* JaksoJarj = nullptr;
  TRyhTulosteVarit Varit = TRyhTulosteVarit::EiVareja;
};
std::function<void(const TRyhTulostePyynto& Pyynto)>& RyhmittelyTulostus();

// Opens the period and period-system manager of the school modally.
std::function<void(TCustomForm* Omistaja, TVakriKoulu* Koulu)>& RyhmittelyJaksoEditori();

// Moves the open timetabling windows to Koulu's timetable with the period,
// object and chain to show there.
std::function<void(TForm* Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio, TObject* Ketju)>&
RyhmittelyKoulunVaihto();
