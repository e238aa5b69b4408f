// The enlarge and shrink buttons of a panel that can fill its window or give
// it up: each button's Tag is 1 while the panel is as far that way as it
// goes, and that button is off then.
#pragma once

#include "platform/Controls.h"

class TBitBtn;
class TBitmap;

// One of the pair, on Isanta (the panel's parent), out of the tab order.
TBitBtn* LuoKokoNappi(TComponent* Omistaja, TWinControl* Isanta, const TBitmap& Kuva, TNotifyEvent OnClick);

// A click of either: from the other end the panel comes back to its normal
// size, from the normal size it goes to the clicked button's end.
void KokoNappiPainettu(TObject* Sender, TBitBtn* Suurenna, TBitBtn* Pienenna);
