// The placement window's answer to two placements dropped on each other
// in its grid, the switch to an object that a chosen bar concerns, and the
// header menu of its lists.
#include <memory>

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/trays/VakriYhdistaRyhmat.h"
#include "vakri/views/VakriMenuUtils.h"

void TSijForm::KytkeHiiri() {
  if (FSijoittelu) {
    FSijoittelu->OnYhdistaSijoitukset = [this](TPalkki* P1, TPalkki* P2) { YhdistaPalkit(P1, P2); };
  }
  // One header menu for the bar list and the missing-resources list: the
  // column chooser and hiding the lower panel.
  FSarakeMenu.reset(LuoSarakeMenu([this](TObject* S) { mnuValSarClick(S); }, nullptr,
                                  [this](TObject* S) { ShowHidePalkkiListaClick(S); }, nullptr, MainMenu()));
  for (TCustomPalkkiLista* l :
       {static_cast<TCustomPalkkiLista*>(FPalkkiLista), static_cast<TCustomPalkkiLista*>(FTyhjatResLista)})
    if (l && l->Header()) l->Header()->SetPopupMenu(FSarakeMenu.get());
}

void TSijForm::YhdistaPalkit(TPalkki* Palkki1, TPalkki* Palkki2) {
  if (!Palkki1 || !Palkki2 || !FKoulu) return;
  if (Palkki1->IdenttinenPalkki(Palkki2)) {
    ShowOptionMessage(LocText(6911, QStringLiteral("Ryhmät ovat identtiset, joten niitä ei voi yhdistää "
                                                   "sijoittelussa. Poista ylimääräinen ryhmä tai yhdistä ryhmät "
                                                   "ryhmittelyruudussa.")),
                      LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, 32515, this);
    return;
  }
  // Only lessons that already stand together are joined.
  if (!Palkki1->SamaSijoitusAika(Palkki2, Palkki2->Paivat)) return;
  YhdistaRyhmat(FKoulu, Palkki1, Palkki2, MenuPaallKysy->Checked(), true);
}

void TSijForm::NaytaPalkinKohde(TPalkki* Palkki) {
  if (!Palkki || !FSijoittelu) return;
  if (Palkki->IsVirtSijoitus() && Palkki->VirtualLink) Palkki = Palkki->VirtualLink;
  TVakriBaseClass* kohde = FSijoittelu->Naytettava();
  if (!kohde) return;
  std::unique_ptr<TSafeTList> lista;
  const uint8_t tyyppi = kohde->Tyyppi();
  if (tyyppi == vakrityyppi::Luokka)
    lista = Palkki->LkList(false);
  else if (tyyppi == vakrityyppi::Oppilas)
    lista = Palkki->PalkinOppResurssit(false, nullptr);
  else if (tyyppi >= vakrityyppi::Opettaja && tyyppi <= vakrityyppi::Henkilokunta)
    lista = Palkki->ResurssiList(tyyppi, nullptr);
  // The shown object takes part in the bar, or is of another kind.
  if (!lista || lista->Count() == 0 || lista->IndexOf(VakriItem(kohde)) >= 0) return;
  TallennaValinnat();
  // Refilled afresh: a kept choice would keep the object shown now.
  TaytaNimiCombo(VakriOlio(lista->Items(0)), true);
  PalautaValinnat();
}
