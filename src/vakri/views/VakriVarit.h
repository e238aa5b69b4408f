// Named colour settings of the timetable views, looked up by their names
// (hint markup and info texts refer to them as "clRyhTausta" etc.).
#pragma once

#include <QString>

#include "platform/Graphics.h"

// The colour of the named setting when Name is one (exact match); any
// other text goes through TextToColor with Default. Never raises.
TColor VariNimesta(const QString& Name, TColor Default);
// Sets (or adds) the current colour of a named setting; the views call
// this when their colours are loaded or changed.
void AsetaVariNimelle(const QString& Name, TColor Color);
// Forgets every named setting.
void PalautaVariNimet();

#include <memory>
#include <vector>

class TVakriKoulu;
class TVakriBaseClass;

// One program colour item of the timetabling views.
struct TVakriVari {
  QString FSelite;   // explanation
  QString FTyyppi;   // kind of colour (background, text, ...)
  QString FIkkuna;   // the view it belongs to
  QString FNimi;     // the named setting ("clRyhTausta")
  TColor FColor = clWhite;
  TColor FOletus = clWhite;
  bool FEnabled = true;
  int32_t FIdx = 0;  // position in the list, kept across rebuilds
  QString Caption() const;
};
using TVakriVariLista = std::vector<std::unique_ptr<TVakriVari>>;

// (Re)builds the program's colour items grouped by view, freeing the
// earlier ones; each item holds the current colour of its setting.
void LuoVariLista(TVakriKoulu* Koulu, TVakriVariLista& Lista);
// Gives Color to the items; asks first when more than one is changed.
// False when the user declined or nothing was changed.
bool MuutaVarit(TVakriKoulu* Koulu, const std::vector<TVakriVari*>& Varit, TColor Color);
// Gives Color as the background colour of resources and types: one
// colour request each to the timetabling server with the change feed
// silenced, the pushed changes applied at once. Asks first when more than
// one; objects that are neither are skipped. True when the server took any.
bool MuutaVarit(TVakriKoulu* Koulu, const std::vector<TVakriBaseClass*>& Oliot, TColor Color);
// After confirmation puts every program colour back to its default.
bool PalautaOletusVarit(TVakriKoulu* Koulu);

// The defaults the colour grids show for objects without colours of their
// own: placed lessons (resources, course types) and reservations
// (placement types).
TColor SijoitusTaustaVari();
TColor SijoitusTaustaVarattuVari();
