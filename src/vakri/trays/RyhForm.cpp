#include "vakri/trays/RyhForm.h"

TRyhForm::TRyhForm(TComponent* AOwner) : TVakriIkkuna(AOwner, kwRyhmittely) {}

TRyhForm::~TRyhForm() = default;

void TRyhForm::ReleaseSubForms() {}

void TRyhForm::SetValitutOliot(const QByteArray& Oliot, int) { FValitutOliot = Oliot; }

uint32_t TRyhForm::FindJakso(TVakriKoulu* Koulu) const { return VastaavaJakso(FKoulu, FNaytettavaJakso, Koulu); }

uint32_t TRyhForm::FindNaytettava(TVakriKoulu* Koulu, TPalkki*) const {
  return VastaavaResurssi(FKoulu, FNaytettavaOlio, Koulu);
}
