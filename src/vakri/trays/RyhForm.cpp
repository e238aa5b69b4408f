/*
 * Puts a period selector in the window and, on the first show only, starts it from the window's
 * school and period.
 */
#include "vakri/trays/RyhForm.h"

#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"

TRyhForm::TRyhForm(TComponent* AOwner) : TVakriIkkuna(AOwner, kwRyhmittely) {
  FJaksoValinta = TJaksoValintaCtrl::LuoYlapalkkiin(this);
}

TRyhForm::~TRyhForm() = default;

void TRyhForm::ReleaseSubForms() {
  if (FJaksoValinta) FJaksoValinta->ReleaseSubForms();
}

void TRyhForm::Naytetaan() {
  // The first show starts on the window's period.
  if (FJaksoAlustettu || !FJaksoValinta) return;
  // Set once, so later shows leave the selector on whatever period it has by then.
  FJaksoAlustettu = true;
  FJaksoValinta->SetKoulu(FKoulu);
  FJaksoValinta->SetJakso(TJaksoValintaCtrl::AlkuJakso(FKoulu, FNaytettavaJakso));
}

void TRyhForm::SetValitutOliot(const QByteArray& Oliot, int) { FValitutOliot = Oliot; }

uint32_t TRyhForm::FindJakso(TVakriKoulu* Koulu) const { return VastaavaJakso(FKoulu, FNaytettavaJakso, Koulu); }

// The bar argument is ignored: the match depends only on the object this window shows.
uint32_t TRyhForm::FindNaytettava(TVakriKoulu* Koulu, TPalkki*) const {
  return VastaavaResurssi(FKoulu, FNaytettavaOlio, Koulu);
}
