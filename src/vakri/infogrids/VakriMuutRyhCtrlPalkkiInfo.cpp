/*
 * In single mode a virtual placement shows the bar found for the selected group, or for null when
 * no group is selected; other bars show themselves.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiInfo.h"

#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"

TPalkki* TPalkinInfoSarake::NaytettavaPalkki(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  if (!p) return nullptr;
  if (FSingle) {
    if (!p->IsVirtSijoitus()) return p;
    auto* ryhma = FParent ? dynamic_cast<TRyhma*>(FParent->SelectedAliOlio()) : nullptr;
    return p->EtsittavaPalkki(ryhma, 0);
  }
  return p->IsVirtSijoitus() ? p->VirtualLink : p->FirstPalkki();
}
