// The course menu's actions on the clicked course as a whole.
#include <QString>

#include "platform/Menus.h"
#include "registry/gradescreens/arvpohja.h"

void TArvPohja::LiitaKurssiToiminnot() {
  if (!FPopupMenu) return;
  FSiirraValMenu->OnClick = [this](TObject* S) { SiirraArvKirjaanClick(S); };
  FPoistaArvKirjastaMenu->OnClick = [this](TObject* S) { PoistaArvKirjastaClick(S); };
  for (TMenuItem* m : {FSiirraValMenu, FPoistaArvKirjastaMenu}) m->SetVisible(true);
}
