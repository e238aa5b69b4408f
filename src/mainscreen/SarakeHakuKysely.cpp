#include "mainscreen/SarakeHakuKysely.h"

#include <memory>

#include "controls/FormUtil.h"
#include "registry/search/hakuform.h"
#include "platform/Forms.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

bool KysySarakeHakuriviDialogilla(TKanta* Kanta, QString& HakuRivi, const QString& Otsikko, TCustomForm* Keskelle) {
  auto f = std::make_unique<TAakkostusHakuruutu>(nullptr);
  f->SetCaption(Otsikko);
  f->SetKanta(Kanta);
  f->SetRuutuTyyppi(rtAakk);
  f->SetHakuRivi(HakuRivi);
  CenterForm(f.get(), Keskelle);
  f->ShowModal();
  if (!f->ClickedOk()) return false;
  HakuRivi = f->HakuRivi();
  return true;
}

bool MuokkaaZuzoderuzidHakuaDialogilla(TKanta* Kanta, const QString& Otsikko, TZuzoderuzidHakuMuokkaus& Haku,
                                       TCustomForm* Keskelle) {
  auto f = std::make_unique<THakuRuutu>(nullptr);
  f->SetTag(7);
  f->SetCaption(Otsikko);
  f->SetKanta(Kanta);
  f->SetRuutuTyyppi(rtHaku);
  f->SetArkMoodi(Haku.ArkMode);
  f->SetHakuRivi(Haku.Haku);
  f->SetKenttavalintaVisible(false);
  CenterForm(f.get(), Keskelle);
  f->ShowModal();
  if (!f->ClickedOk()) return false;
  Haku.Haku = f->HakuRivi();
  Haku.ArkMode = static_cast<uint8_t>(f->ArkMoodi());
  Haku.Koulu = f->GetKoulu();
  Haku.OppLaji = f->GetOppLaji();
  return true;
}

bool KysyRajausHakuriviDialogilla(TKanta* Kanta, const QString& Otsikko, const QString& Haku,
                                  TVakriHakuDialogiTulos& Tulos) {
  auto f = std::make_unique<THakuRuutu>(nullptr);
  f->SetTag(7);
  f->SetCaption(Otsikko);
  f->SetKanta(Kanta);
  f->SetRuutuTyyppi(rtHaku);
  f->SetArkMoodi(1);
  f->ShowValintaKentat(false);
  f->SetHakuRivi(Haku);
  CenterForm(f.get(), Screen ? Screen->ActiveForm() : nullptr);
  f->ShowModal();
  if (!f->ClickedOk()) return false;
  Tulos.Haku = f->HakuRivi();
  Tulos.HakuNimi = f->HakuNimi();
  Tulos.Koulu = f->GetKoulu();
  Tulos.OppLaji = f->GetOppLaji();
  Tulos.HakuArk = f->HakuRiviArk();
  return true;
}
