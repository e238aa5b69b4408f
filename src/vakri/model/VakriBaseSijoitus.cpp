// Lesson bar placement: placing, moving, resizing and unplacing chains,
// periods of unplaced hours, placement times and dates.
#include <QString>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "vakri/model/VakriBase.h"

namespace {
TPalkki* SijoitusPalkki(void* Item) { return static_cast<TPalkki*>(VakriOlio(Item)); }
}  // namespace

TPalkki* TPalkki::ToistettuSijoitus() {
  TPalkki* head = FirstPalkki();
  if (!head->IsSijoitus()) return nullptr;
  for (TPalkki* p = head; p; p = p->KetjuNext)
    if (p->FToistoId != 0) return p;
  return nullptr;
}

TPalkki* TPalkki::FindSijoittamatonPalkki(TJakso* Jakso, TSijoittamattomatMoodi Etsinta) {
  TPalkki* head = FirstPalkki();
  TPalkki* linkki = head->VirtualLink;
  if (linkki && linkki->FJakso == Jakso && linkki->IdenttinenPalkki(this)) return linkki->FirstPalkki();
  TPalkki* ryhmanPalkki = head;
  if (linkki) {
    ryhmanPalkki = linkki->FirstTarjotinPalkinPalkki();
    if (!ryhmanPalkki) ryhmanPalkki = linkki;
  }
  TRyhma* g = ryhmanPalkki->FRyhma;
  if (!g) return nullptr;
  TPalkki* ekaValinta = nullptr;
  TPalkki* tokaValinta = nullptr;
  TSafeTList* palkit = g->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    TPalkki* p = SijoitusPalkki(palkit->Items(i));
    if (p->IsSijoitus() || !p->IdenttinenPalkki(this)) continue;
    TPalkki* ph = p->FirstPalkki();
    if (ph->IsSijoitus()) continue;
    if (ph->FJakso == Jakso) return ph;
    if (Etsinta != EtsiKaikiltaJaksoilta || !Jakso || !ph->FJakso) continue;
    // A period at least as long that meets the placement's (or the asked
    // period's) dates can give the hours.
    if (MurtoLess(ph->FJakso->ViikkojaPituus(), Jakso->ViikkojaPituus())) continue;
    if (PvmArraysIntersect(ph->FJakso->Paivat(), head->Paivat))
      ekaValinta = ph;
    else if (PvmArraysIntersect(ph->FJakso->Paivat(), Jakso->Paivat()))
      tokaValinta = ph;
  }
  return ekaValinta ? ekaValinta : tokaValinta;
}
