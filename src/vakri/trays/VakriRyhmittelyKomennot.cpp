// The grouping window's commands of "Lisätoiminnot" and the tray panel's
// bar commands, wired to the routines that carry them out.
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/Menus.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/trays/VakriRyhmittelyToiminnot.h"
#include "vakri/trays/VakriTarjotinTasoitus.h"

namespace {

bool KomentoOikeus(int32_t Oikeus) {
  TVakriUser* u = VakriUser();
  return u && u->Sallittu(Oikeus);
}

}  // namespace

void TRyhForm::KytkeKomennot() {
  TarjotinTasoittaja->OnClick = [this](TObject*) {
    AvaaTarjotinTasoitus(this, FKoulu, FJaksoJarj, FRyhKone ? FRyhKone->ValittuTarjotin() : nullptr,
                         FRyhKone ? FRyhKone->KestoMode() : TKestoMoodi{});
  };
  for (TMenuItem* m : {TarjotinAakkostaByNimi, TarjotinAakkostaByLyhenne, TarjotinAakkostaByKTyyppi,
                       TarjotinAakkostaBySTyyppi, TarjotinAakkostaKetjut})
    m->OnClick = [this, m](TObject*) {
      if (FRyhKone) JarjestaTarjotin(FKoulu, FRyhKone->ValittuTarjotin(), static_cast<int>(m->Tag()));
    };
  YhdistaSamat->OnClick = [this](TObject*) {
    YhdistaSamannimiset(FKoulu, [this]() {
      std::vector<TPalkki*> palkit;
      TSafeTList* rivit = FRyhCtrl ? FRyhCtrl->Rivit() : nullptr;
      for (int i = 0; rivit && i < rivit->Count(); ++i) {
        auto* k = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(rivit->Items(i)));
        TPalkki* p = k ? k->JaksoPalkki(FJakso, true) : nullptr;
        if (p && MurtoGreater(p->Vvt(), MurtoZero())) palkit.push_back(p);
      }
      return palkit;
    });
  };
  LisaToiminnot->OnClick = [this](TObject*) {
    const bool tarjotinTab = RyhmittelyTab && RyhmittelyTab->TabIndex() == 1;
    const bool tarjottimia = FKoulu && FKoulu->Tarjottimet()->Count() > 0;
    YhdistaSamat->SetEnabled(KomentoOikeus(18) && !tarjotinTab);
    TarjotinTasoittaja->SetEnabled(KomentoOikeus(19) && tarjottimia);
    const bool aakkosta = KomentoOikeus(19) && tarjotinTab && FRyhKone && FRyhKone->ValittuTarjotin();
    TarjotinAakkosta->SetEnabled(aakkosta);
    TarjotinAakkostaKetjut->SetEnabled(aakkosta);
  };
  if (!FRyhKone) return;
  FRyhKone->OnJarjestaPalkki = [this](const std::vector<TPalkki*>& Palkit, int Param) {
    JarjestaTarjotinPalkit(FKoulu, Palkit, Param);
  };
  FRyhKone->OnLukitseTarjotinPalkkeja = [this](const std::vector<TPalkki*>& Palkit) {
    LukitseTarjotinPalkit(FKoulu, Palkit);
  };
  FRyhKone->OnNimeaPalkki = [this](TPalkki* Palkki) { NimeaTarjotinPalkki(FKoulu, Palkki); };
  FRyhKone->OnMuutaJohtoNro = [this](TPalkki* Palkki) { MuutaJohtoNumero(FKoulu, Palkki); };
  FRyhKone->OnMuutaJarj = [this](TPalkki* Palkki1, TPalkki* Palkki2) { VaihdaTarjotinPalkit(FKoulu, Palkki1, Palkki2); };
  FRyhKone->OnTyhjennaRyhmat = [this](const std::vector<TPalkki*>& Palkit) {
    QByteArray buf;
    for (TPalkki* p : Palkit)
      if (p && p->Ryhma()) buf += OlioIdxBuf(p->Ryhma());
    TyhjennaValinnat(FKoulu, buf);
  };
  FRyhKone->OnPoistaTarjotin = [this](TObject*) {
    if (FRyhKone) PoistaTarjotin(FKoulu, FRyhKone->ValittuTarjotin());
  };
}
