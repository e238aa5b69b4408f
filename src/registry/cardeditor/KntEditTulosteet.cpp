// The field-layout editor's printouts of the fields, their rights and
// their details.
#include <memory>

#include "platform/Menus.h"
#include "registry/cardeditor/KenttaTulostaja.h"
#include "registry/cardeditor/KntEdit.h"

// The pointers are borrowed from the editor, and TulostetutOikeudet points at the editor's own
// object, so the source must not outlive it. Without an editor the defaults come back.
TKenttaTulostusLahde KenttaTulostusLahde(TKenttaEditori* Editori) {
  TKenttaTulostusLahde l;
  if (!Editori) return l;
  l.Kanta = Editori->Kanta();
  l.HenkEdit = Editori->henkedit();
  l.KantaKentat = Editori->KantaKentat();
  l.Summat = Editori->Summat();
  l.OikeusRyhmat = Editori->OikeusRyhmat();
  l.TulostetutOikeudet = &Editori->TulostetutOikeudet();
  l.Ikkuna = Editori;
  return l;
}

// The menu item decides the printer class, and an unknown sender prints nothing. The owner is set
// before Tulosta runs, and the printer is deleted when the handler returns.
void TKenttaEditori::TulKenttaMenuClick(TObject* Sender) {
  std::unique_ptr<TCustomKenttaTulostaja> tulostaja;
  if (Sender == TulKenttaOikMenu)
    tulostaja = std::make_unique<TKenttaOikeusTulostaja>();
  else if (Sender == TulKenttaInfoMenu)
    tulostaja = std::make_unique<TKenttaInfoTulostaja>();
  else if (Sender == TulRekKentatMnu)
    tulostaja = std::make_unique<TRekisteriKentatTulostaja>();
  else
    return;
  tulostaja->SetOwner(this);
  tulostaja->Tulosta();
}
