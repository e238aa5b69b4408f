// What the grouping window's commands ask of the folders above it (through
// the timetabling services): the printouts of its "Tulosteet" menu, the
// period manager of its settings menu and the move of the open windows to
// another school.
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

