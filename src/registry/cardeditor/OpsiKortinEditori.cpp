/*
 * Forwards calls to the card editor given at construction, and does nothing when that pointer is
 * null; the change event also needs a handler.
 */
#include "registry/cardeditor/OpsiKortinEditori.h"

#include "registry/cardeditor/henkedit.h"

void THenkEditOpsiLiitos::KenttaMuuttui(TObject* Sender, bool Muutoksia) {
  if (FHenkEdit && FHenkEdit->OnKenttaChange) FHenkEdit->OnKenttaChange(Sender, Muutoksia);
}

void THenkEditOpsiLiitos::ChangeFieldData(int32_t Num, const QByteArray& Data) {
  if (FHenkEdit) FHenkEdit->ChangeFieldData(Num, Data);
}

void THenkEditOpsiLiitos::SetEstaVapautus(bool Value) {
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(Value);
}
