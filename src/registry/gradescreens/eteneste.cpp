#include "registry/gradescreens/eteneste.h"

#include "session/muutos.h"

TEtenEdit::TEtenEdit(TComponent* Owner) : TPanel(Owner), FMuutokset(std::make_unique<TMuutokset>()) {
  SetCaption(QString());
}

TEtenEdit::~TEtenEdit() = default;

void TEtenEdit::Init() {}

void TEtenEdit::SetIndex(int32_t Value) {
  if (Value != FIndex) FMuutokset->Clear();
  FIndex = Value;
}

void TEtenEdit::SetBig(bool Value) {
  FBig = Value;
  if (OnMinMax) OnMinMax(this);
}

bool TEtenEdit::IsChanged() const { return FMuutokset->Count() > 0; }

void TEtenEdit::GetChanges(TCustomMuutokset* Muutokset) {
  if (Muutokset && FMuutokset->Count() > 0) FMuutokset->CopyTo(Muutokset);
}

void TEtenEdit::ClearMuutokset() { FMuutokset->Clear(); }

void TEtenEdit::KloonaaKortti(TRekKortti*) {}

void TEtenEdit::ResizeSpecialControls() {}
