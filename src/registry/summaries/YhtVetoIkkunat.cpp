#include "registry/summaries/YhtVetoIkkunat.h"

#include <vector>

#include "registry/register/RekRuutu.h"
#include "registry/summaries/ArvYhtVeto.h"

bool AvaaYhtVetoAliIkkuna(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto) {
  TCustomRekRuutu* ikkuna = Rekisteri.Form();
  if (!ikkuna) return false;
  TCustomYhtVeto* y = Pyynto.Uusi ? nullptr : EtsiYhtVeto(ikkuna, Pyynto.Luokka);
  if (!y) {
    y = LuoYhtVeto(nullptr, Pyynto.Luokka);
    if (!y) return false;
    // One summary at a time per window: the one kept before goes, with the
    // choices of its dialog (ticked grades among them); only what the user
    // settings keep, the course types and the average kind, comes back.
    std::vector<TComponent*> vanhat;
    for (int i = 0; i < ikkuna->ComponentCount(); ++i)
      if (dynamic_cast<TCustomYhtVeto*>(ikkuna->Components(i))) vanhat.push_back(ikkuna->Components(i));
    for (TComponent* c : vanhat) delete c;
    ikkuna->InsertComponent(y);
  }
  y->SetRekRuutu(ikkuna);
  y->ShowForm();
  Pyynto.Ok = true;
  return true;
}
