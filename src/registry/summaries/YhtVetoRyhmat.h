// The groups the summary dialogs share: the card choice ("Kaikki
// arkistoimattomat", the cards fetched into the register window, its marked
// cards) and the option boxes one under the other.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

class TCheckBox;
class TCustomRekRuutu;
class TPickOne;
class TRadioGroup;
class TWinControl;

// The three card choices; Haetut and Merkityt as the dialog words them.
void TaytaKorttiValinta(TRadioGroup* Ryhma, const QString& Haetut, const QString& Merkityt);
// The marked cards can be chosen only while the window has some: the third
// choice is turned on or off, and the choice Valinta to show is returned
// (the fetched cards in place of marked ones that are not there).
int MerkitytValittavissa(TRadioGroup* Ryhma, const TCustomRekRuutu* RekRuutu, int Valinta);
// The boxes one under the other from the group's top, as wide as the
// group, skipping hidden ones when VainNakyvat; the first free line below.
int PinoaValinnat(TWinControl* Ryhma, std::initializer_list<TCheckBox*> Ruudut, bool VainNakyvat);
// The school chosen in a save picker's owner box ("... koulusta:"), 0 for
// none (the box hidden or its empty choice).
int32_t TallennusKoulu(const TPickOne& Picker);
