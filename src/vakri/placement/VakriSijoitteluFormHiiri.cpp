// The placement window's answers to presses in its grid (the press that
// the students window follows, the double click that opens the editor,
// two placements dropped on each other), the switch to an object that a
// chosen bar concerns, and the header menu of its lists.
#include <memory>

#include "Utils/Locale.h"
#include "client/controls/OptionReq.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/trays/VakriYhdistaRyhmat.h"
#include "vakri/views/VakriMenuUtils.h"

namespace {

// The item of a menu by its name, at any depth.
TMenuItem* SijHiiriKohta(TMenuItem* Ylempi, const QString& Nimi) {
  for (int i = 0; Ylempi && i < Ylempi->Count(); ++i) {
    TMenuItem* m = Ylempi->Items(i);
    if (m->Name() == Nimi) return m;
    if (TMenuItem* s = SijHiiriKohta(m, Nimi)) return s;
  }
  return nullptr;
}

// Runs what an item is bound to, with Sender as given (an item's own
// handler tells a menu click from other callers by its Sender).
void SijHiiriAja(TMenuItem* Kohta, TObject* Sender) {
  if (Kohta && Kohta->OnClick) Kohta->OnClick(Sender);
}

}  // namespace

void TSijForm::KytkeHiiri() {
  if (FSijoittelu) {
    FSijoittelu->OnAfterMouseDown = [this](TObject* S) { SijoitteluAfterMouseDown(S); };
    FSijoittelu->OnDblClick = [this](TObject* S) { SijoitteluDblClick(S); };
    FSijoittelu->OnYhdistaSijoitukset = [this](TPalkki* P1, TPalkki* P2) { YhdistaPalkit(P1, P2); };
  }
  // One header menu for the bar list and the missing-resources list: the
  // column chooser and hiding the lower panel.
  FSarakeMenu.reset(LuoSarakeMenu([this](TObject* S) { mnuValSarClick(S); }, nullptr,
                                  [this](TObject* S) { SijHiiriAja(NaytaAlaPaneeli, S); }, nullptr, MainMenu()));
  for (TCustomPalkkiLista* l :
       {static_cast<TCustomPalkkiLista*>(FPalkkiLista), static_cast<TCustomPalkkiLista*>(FTyhjatResLista)})
    if (l && l->Header()) l->Header()->SetPopupMenu(FSarakeMenu.get());
}

void TSijForm::SijoitteluAfterMouseDown(TObject*) {
  // Without a sender the students command only brings an open students
  // window to the pressed lesson.
  SijHiiriAja(SijHiiriKohta(LukkariPopup->Items(), QStringLiteral("PopupOppilaat")), nullptr);
}

void TSijForm::SijoitteluDblClick(TObject*) {
  if (!FSijoittelu || !FKoulu) return;
  LukkariPopupPopup();
  TMenuItem* ominaisuudet = SijHiiriKohta(LukkariPopup->Items(), QStringLiteral("PopupOminaisuudet"));
  if (!ominaisuudet || !ominaisuudet->Enabled()) return;
  std::unique_ptr<TSafeTList> ketjut = FSijoittelu->GetValitutSijOliot(true);
  if (!ketjut || ketjut->Count() == 0) return;
  AvaaEditori(FKoulu, ketjut.get(), FSijoittelu, 0, SelectedJakso(), nullptr);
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
