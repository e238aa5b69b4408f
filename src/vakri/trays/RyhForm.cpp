#include "vakri/trays/RyhForm.h"

TRyhForm::TRyhForm(TComponent* AOwner) : TVakriIkkuna(AOwner, kwRyhmittely) {}

TRyhForm::~TRyhForm() = default;

void TRyhForm::ReleaseSubForms() {}

void TRyhForm::SetValitutOliot(const QByteArray& Oliot, int) { FValitutOliot = Oliot; }
