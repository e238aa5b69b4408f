// Turns timetable database cards into the data objects of one school and
// removes deleted objects. Reading runs in two steps so that references can
// point forward: AddUusiKortti creates the object of every card first, then
// HandleKortti reads each card into its object.
#pragma once

#include <cstdint>

#include "platform/Exceptions.h"
#include "platform/Object.h"

class TRekKorttiBase;
class TVakriBaseClass;
class TVakriKoulu;

// A card names an object that does not exist.
SELKAR_DECLARE_EXCEPTION(TVakriImportError, Exception)

// The fields of the card's type into Olio, with the reading rules of the
// type (common fields excluded). Tyyppi is the card's type code.
void LueVakriOlionKentat(TRekKorttiBase& Kortti, TVakriBaseClass* Olio, uint8_t Tyyppi);

class TVakriKantaImport : public TObject {
 public:
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* value) { FKoulu = value; }

  // Creates the object of a card that is not in the school yet; a school
  // card creates a new school, which becomes Koulu (the caller owns it).
  void AddUusiKortti(TRekKorttiBase& Kortti);
  // Reads the card into its existing object; nil for a skipped card.
  TVakriBaseClass* HandleKortti(TRekKorttiBase& Kortti);
  // Unlinks and frees the object of an index; false when there is none.
  bool DeleteOlio(uint32_t Idx);

 private:
  TVakriKoulu* FKoulu = nullptr;
};
