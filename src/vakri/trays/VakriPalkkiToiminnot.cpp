/*
 * Stores the grouping window's routines in the shared table that PalkkiGridToiminnot returns by
 * reference; the student view goes through a lambda because NaytaOpiskelijat needs a third
 * argument, naytaPalkkienOpp, that the table entry does not take.
 */
#include "vakri/trays/VakriPalkkiToiminnot.h"

#include "Utils/SafeStringList.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/trays/VakriTarjotinTarkistukset.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/trays/VakriYhdistaRyhmat.h"

void AsennaPalkkiGridToiminnot() {
  TPalkkiGridToiminnot& t = PalkkiGridToiminnot();
  t.YhdistaRyhmat = YhdistaRyhmat;
  t.IrrotaTunteja = IrrotaTunteja;
  t.MuutaRyhmanKesto = MuutaRyhmanKesto;
  t.PoistaJaksottamattomat = PoistaJaksottamattomat;
  t.NaytaPalkkienOpiskelijat = [](TVakriKoulu* Koulu, TSafeTList* Palkit) {
    NaytaOpiskelijat(Koulu, Palkit, naytaPalkkienOpp);
  };
}
