/*
 * Gets a colour grid from the timetabling services and raises when they return null, so callers
 * never receive one.
 */
#include "vakri/views/VariTiedotCtrl.h"

#include "platform/Exceptions.h"
#include "vakri/views/VakriPalvelut.h"

TVariTiedotLista* UusiVariTiedotLista(TComponent* Owner, TVariListaLaji Laji) {
  TVariTiedotLista* l = VakriPalvelut().LuoVariTiedot(Owner, Laji);
  if (!l) throw Exception(QStringLiteral("The colour grids are not installed"));
  return l;
}
