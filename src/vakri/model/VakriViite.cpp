/*
 * Threads each hold into a doubly linked list headed at the object, so that a hold can unhook
 * itself without a search and the object can reach its holds when it is freed.
 */
#include "vakri/model/VakriViite.h"

#include "vakri/model/VakriBaseOlio.h"

void TVakriViitePohja::Aseta(TVakriBaseClass* Olio, void* Osoite) {
  FPoistunut = false;
  if (Olio == FOlio) return;
  // Must come before the new links are set, since it unhooks through the old ones.
  Irrota();
  if (!Olio) return;
  FOlio = Olio;
  FOsoite = Osoite;
  FSeuraava = Olio->FViitteet;
  if (FSeuraava) FSeuraava->FEdellinen = this;
  Olio->FViitteet = this;
}

void TVakriViitePohja::Irrota() {
  if (!FOlio) return;
  if (FEdellinen)
    FEdellinen->FSeuraava = FSeuraava;
  else
    FOlio->FViitteet = FSeuraava;
  if (FSeuraava) FSeuraava->FEdellinen = FEdellinen;
  FOlio = nullptr;
  FOsoite = nullptr;
  FEdellinen = nullptr;
  FSeuraava = nullptr;
}

void TVakriViitePohja::Poistuu() {
  Irrota();
  // Set after unhooking, so only a freed object leaves this mark; the next Aseta clears it.
  FPoistunut = true;
}
