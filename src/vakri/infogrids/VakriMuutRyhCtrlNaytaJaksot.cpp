/*
 * Builds the period grid from three fixed columns that have no catalogue number, so their layout
 * is never stored; rows sort by the start column, and the check column follows when checks are
 * enabled.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaJaksot.h"

#include "Utils/Locale.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksot.h"

TNaytaJaksoTiedotCtrl::TNaytaJaksoTiedotCtrl(TComponent* AOwner) : TNaytaTiedotCtrl(AOwner) {
  CreateMenus();
  SetSelkarHakuEnabled(false);
  SetMultiSelect(true);
}

void TNaytaJaksoTiedotCtrl::CreateNaytaSarakkeet() {
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  // The base call has just freed the columns, so both roles are dropped before new ones exist;
  // only the sort role is given again.
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  LisaaKiinteaSarake(new TJaksoCaptionSarake, LocText(32, QStringLiteral("Jakso")), 100);
  SetSortSarake(LisaaKiinteaSarake(new TJaksoAlkaaSarake, LocText(3536, QStringLiteral("Alkavat")), 70));
  LisaaKiinteaSarake(new TJaksoLoppuuSarake, LocText(3535, QStringLiteral("Päättyvät")), 70);
  NaytaValitseSarake();
}
