#include "vakri/selections/ValForm.h"

TValForm::TValForm(TComponent* AOwner) : TVakriIkkuna(AOwner, kwValinnat) {}

TValForm::~TValForm() = default;

void TValForm::ReleaseSubForms() {}
