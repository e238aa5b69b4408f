/*
 * Builds the two glyph buttons and moves the pair through three states kept in their Tags: both 0
 * is the normal size, a single 1 the end reached.
 */
#include "controls/KokoNapit.h"

#include <utility>

#include "platform/Buttons.h"
#include "platform/Graphics.h"

TBitBtn* LuoKokoNappi(TComponent* Omistaja, TWinControl* Isanta, const TBitmap& Kuva, TNotifyEvent OnClick) {
  auto* b = new TBitBtn(Omistaja);
  b->SetParent(Isanta);
  b->SetGlyph(Kuva);
  b->SetTabStop(false);
  b->SetTag(0);
  b->SetAnchors(TAnchors{akTop, akRight});
  b->OnClick = std::move(OnClick);
  return b;
}

void KokoNappiPainettu(TObject* Sender, TBitBtn* Suurenna, TBitBtn* Pienenna) {
  if (!Suurenna || !Pienenna) return;
  if (Sender == Suurenna) {
    // Coming back from the other end only clears that button's Tag, so the way from end to end
    // takes two clicks.
    if (Pienenna->Tag() == 1) {
      Pienenna->SetTag(0);
      Pienenna->SetEnabled(true);
    } else {
      Suurenna->SetTag(1);
      Suurenna->SetEnabled(false);
    }
  } else if (Sender == Pienenna) {
    if (Suurenna->Tag() == 1) {
      Suurenna->SetTag(0);
      Suurenna->SetEnabled(true);
    } else {
      Pienenna->SetTag(1);
      Pienenna->SetEnabled(false);
    }
  }
}
