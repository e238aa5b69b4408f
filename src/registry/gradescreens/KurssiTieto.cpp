#include "registry/gradescreens/KurssiTieto.h"

#include "session/muutos.h"

TKurssiTieto::TKurssiTieto(TComponent* Owner) : TPanel(Owner), FMuutokset(std::make_unique<TMuutokset>()) {
  SetCaption(QString());
}

TKurssiTieto::~TKurssiTieto() = default;

void TKurssiTieto::SetIndex(int32_t Value) {
  if (Value != FIndex) FMuutokset->Clear();
  FIndex = Value;
}

bool TKurssiTieto::IsChanged() const { return FMuutokset->Count() > 0; }

void TKurssiTieto::GetChanges(TCustomMuutokset* Muutokset) {
  if (Muutokset && FMuutokset->Count() > 0) FMuutokset->CopyTo(Muutokset);
}

void TKurssiTieto::ClearMuutokset() { FMuutokset->Clear(); }

void TKurssiTieto::KloonaaKortti(TRekKortti*) {}

void TKurssiTieto::ResizeSpecialControls() {}
