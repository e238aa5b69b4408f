/*
 * Puts a period selector on the window and, on the first show only, gives it the school and then
 * the starting period that AlkuJakso works out; later shows keep the selector as it is.
 */
#include "vakri/selections/ValForm.h"

#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"

TValForm::TValForm(TComponent* AOwner) : TVakriIkkuna(AOwner, kwValinnat) {
  FJaksoValinta = TJaksoValintaCtrl::LuoYlapalkkiin(this);
}

TValForm::~TValForm() = default;

void TValForm::ReleaseSubForms() {
  if (FJaksoValinta) FJaksoValinta->ReleaseSubForms();
}

void TValForm::Naytetaan() {
  // The first show starts on the window's period.
  if (FJaksoAlustettu || !FJaksoValinta) return;
  FJaksoAlustettu = true;
  FJaksoValinta->SetKoulu(FKoulu);
  FJaksoValinta->SetJakso(TJaksoValintaCtrl::AlkuJakso(FKoulu, FNaytettavaJakso));
}
