/*
 * Opens the window as kind kwPerustiedot and has no subforms to release.
 */
#include "vakri/basedata/PerustietoForm.h"

TPerustietoForm::TPerustietoForm(TComponent* AOwner) : TVakriIkkuna(AOwner, kwPerustiedot) {}

TPerustietoForm::~TPerustietoForm() = default;

void TPerustietoForm::ReleaseSubForms() {}
