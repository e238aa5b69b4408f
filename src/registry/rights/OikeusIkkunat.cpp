/*
 * Opens the rights windows that a register command asks for by class name and carries their
 * answers back in the request. The two forms are modal and live only for the call, so their
 * results are read before the unique_ptr lets them go. A change of rights is passed on to the
 * change history while that is up.
 */
#include "registry/rights/OikeusIkkunat.h"

#include <memory>

#include "controls/FormUtil.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/rights/OikeusTulostaja.h"
#include "registry/rights/RemapYhteenveto.h"
#include "registry/rights/RollBack.h"

bool AvaaOikeusAliIkkuna(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto) {
  TCustomRekRuutu* ikkuna = Rekisteri.Form();
  if (Pyynto.Luokka == QLatin1String("TRemapYhteenvetoForm")) {
    auto f = std::make_unique<TRemapYhteenvetoForm>(ikkuna);
    f->SetData(Pyynto.Data);
    CenterForm(f.get(), ikkuna);
    Pyynto.Ok = f->ShowModal() == mrOk;
    return true;
  }
  // Unlike the summary above, the history and the printout need the register's form; without one
  // their request falls through and returns false.
  if (Pyynto.Luokka == QLatin1String("TRollBackForm") && ikkuna) {
    auto f = std::make_unique<TRollBackForm>(ikkuna);
    f->Hae();
    CenterForm(f.get(), ikkuna);
    Pyynto.Ok = f->ShowModal() == mrOk;
    Pyynto.KorttiChanged = f->AsetteluMuutoksia();
    return true;
  }
  if (Pyynto.Luokka == QLatin1String("TOikeusTulostaja") && ikkuna) {
    TOikeusTulostaja t;
    t.RekRuutu = ikkuna;
    t.Tulosta();
    Pyynto.Ok = true;
    return true;
  }
  return false;
}

bool OikeusAliIkkunaTapahtuma(TRekRuutu& Rekisteri, TRekAliTapahtuma Tapahtuma) {
  if (Tapahtuma != TRekAliTapahtuma::OikeudetMuuttuivat || !Rekisteri.Form()) return true;
  // The change history is modal: rights reloaded while it is up reach it here.
  if (auto* f = Rekisteri.Form()->PidettyIkkuna<TRollBackForm>()) f->EnabloiOikeudet();
  return true;
}
