// The windows the entity grids open beside themselves: the students'
// attendance at the group's lessons and the add-other-work dialog.
#pragma once

#include "platform/Forms.h"

class TForm;
class TRyhma;
class TSafeTList;
class TVakriKoulu;
class TJakso;

// The students' attendance at the group's lessons, one student or all, into
// Ikkuna (made on first use); the command brings it up (Nayta), otherwise an
// open window only follows the grid's row.
void AvaaOppilasLasnaolotIkkuna(TForm*& Ikkuna, TVakriKoulu* Koulu, TRyhma* Ryhma, TObject* Oppilas, bool Nayta);
// The add-other-work dialog, kept in Ikkuna: for the teachers of the
// selection, or for those of the selected groups or chains in the period.
void LisaaMuutaTyotaOpettajilleIkkunassa(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut);
void LisaaMuutaTyotaIkkunassa(TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut, TJakso* Jakso);
