#include "mainscreen/SarakeHakuKysely.h"

#include <memory>

#include "controls/FormUtil.h"
#include "registry/search/hakuform.h"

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
