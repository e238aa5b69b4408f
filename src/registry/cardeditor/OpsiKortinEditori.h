// The card editor as the curriculum editor beside it on a curriculum card
// needs it: its field-change event, a field's data and the flag that keeps
// the card while a window of it is open.
#pragma once

#include "registry/grades/RekOpsiEdit.h"

class THenkEdit;

class THenkEditOpsiLiitos : public opsiedit::TOpsiKortinEditori {
 public:
  explicit THenkEditOpsiLiitos(THenkEdit* HenkEdit) : FHenkEdit(HenkEdit) {}
  void KenttaMuuttui(TObject* Sender, bool Muutoksia) override;
  void ChangeFieldData(int32_t Num, const QByteArray& Data) override;
  void SetEstaVapautus(bool Value) override;

 private:
  THenkEdit* FHenkEdit;
};
