/*
 * Maps a kind of tab to a newly allocated info grid owned by AOwner.
 */
#include "vakri/trays/VakriHaeTiedot.h"

#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaRyhmat.h"

TNaytaTiedotCtrl* LuoHaeTiedotCtrl(TComponent* AOwner, THaeLaji Laji) {
  switch (Laji) {
    case hlLuokat: return new TNaytaLkTiedotCtrl(AOwner);
    case hlOpettajat: return new TNaytaOptTiedotCtrl(AOwner);
    case hlHuoneet: return new TNaytaHneTiedotCtrl(AOwner);
    case hlHenkilot: return new TNaytaHloTiedotCtrl(AOwner);
    case hlMuut: return new TNaytaMuutTiedotCtrl(AOwner);
    case hlOpiskelijat: {
      auto* c = new TNaytaOppTiedotCtrl(AOwner);
      c->NaytaVvtSarakkeet = false;
      return c;
    }
    // Groups leave the switch and share the final return with values outside the enum, so the
    // result is never null.
    case hlRyhmat: break;
  }
  return new TNaytaRyhmaTiedotCtrl(AOwner);
}
