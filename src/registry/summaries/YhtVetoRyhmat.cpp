/*
 * Fills the radio groups and stacks the check boxes that summary dialogs have in common, and turns
 * a picker's owner box into a school number.
 */
#include "registry/summaries/YhtVetoRyhmat.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "controls/PickCode.h"
#include "controls/enhctrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "registry/register/RekRuutu.h"

void TaytaKorttiValinta(TRadioGroup* Ryhma, const QString& Haetut, const QString& Merkityt) {
  TStrings* h = Ryhma->Items();
  h->Add(LocText(96, QStringLiteral("Kaikki arkistoimattomat")));
  h->Add(Haetut);
  h->Add(Merkityt);
}

int MerkitytValittavissa(TRadioGroup* Ryhma, const TCustomRekRuutu* RekRuutu, int Valinta) {
  const bool merkityt = RekRuutu && !RekRuutu->Valitut().empty();
  if (TRadioButton* b = Ryhma->ButtonCount() > 2 ? Ryhma->Buttons(2) : nullptr) b->SetEnabled(merkityt);
  // Without marked cards 2 becomes 1, while 0 and 1 pass through unchanged.
  return !merkityt && Valinta == 2 ? 1 : Valinta;
}

int PinoaValinnat(TWinControl* Ryhma, std::initializer_list<TCheckBox*> Ruudut, bool VainNakyvat) {
  const int leveys = Ryhma->Width() - ScaleByDpi(16);
  int y = ScaleByDpi(16);
  for (TCheckBox* c : Ruudut) {
    if (VainNakyvat && !c->Visible()) continue;
    // A skipped box takes no step: two shown boxes return 16 + 2 * 16 = 48 before scaling.
    c->SetBounds(ScaleByDpi(8), y, leveys, ScaleByDpi(17));
    y += ScaleByDpi(16);
  }
  return y;
}

int32_t TallennusKoulu(const TPickOne& Picker) {
  // The index is clamped, so -1 also comes back as 0.
  return Picker.OmistajaGrp->Visible() ? std::max(0, Picker.OmistajaCbo->AbsIndex()) : 0;
}
