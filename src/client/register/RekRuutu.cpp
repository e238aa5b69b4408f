#include "client/register/RekRuutu.h"

TCustomRekRuutu::TCustomRekRuutu(TComponent* Owner) : TForm(Owner) {}

TCustomRekRuutu::~TCustomRekRuutu() {
  if (FRekisteri && FRekisteri->FForm == this) FRekisteri->FForm = nullptr;
}

void TCustomRekRuutu::IncTimer() { ++FChangeAjastin; }

void TCustomRekRuutu::KorttiPoistoEvent(const TIntegerArray& Kortit) {
  if (OnKorttiPoisto) OnKorttiPoisto(this, Kortit);
}

void TCustomRekRuutu::LuoAukiMenu() {
  if (OnLuoAukiMenu) OnLuoAukiMenu(this);
}

TCustomMiniRekRuutu::TCustomMiniRekRuutu(TComponent* Owner) : TCustomRekRuutu(Owner) {}

TRekRuutu::TRekRuutu(TCustomRekRuutu* Form) { SetForm(Form); }

TRekRuutu::~TRekRuutu() {
  if (FForm && FForm->FRekisteri == this) FForm->FRekisteri = nullptr;
}

void TRekRuutu::SetForm(TCustomRekRuutu* Value) {
  FForm = Value;
  if (FForm) {
    FForm->FRekisteri = this;
    FHenkEdit = FForm->FHenkEdit;
  }
}

// The settings are written once the window keeps any.
void TRekRuutu::WriteAsetukset() {}
