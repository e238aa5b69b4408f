// The phrase bank of verbal assessment as the card editor's memo fields
// use it: one window of the whole program, made by the grading screens
// above this folder. The main screen installs the implementation; without
// one the card editor's phrase-bank entry opens nothing.
#pragma once

#include "Utils/Palvelut.h"
#include "platform/Object.h"

class TCaptionControl;

class TLausePankkiPalvelut {
 public:
  virtual ~TLausePankkiPalvelut();

  // Shows the program-wide phrase bank modeless for Kentta, a memo of
  // Kayttaja's: made on first use at Vasen with width Leveys, placed at Yla
  // each time (screen pixels). Suljettu runs when the bank closes. False
  // when the program has no phrase bank.
  virtual bool NaytaLausePankki(TCaptionControl* Kentta, TObject* Kayttaja, int Vasen, int Leveys, int Yla,
                                TNotifyEvent Suljettu);
  // The program-wide phrase bank has been made and is shown.
  virtual bool LausePankkiNakyy();
  // The field a chosen phrase goes to from now on (nullptr: none).
  virtual void AsetaLausePankinKentta(TCaptionControl* Kentta);
  // Kayttaja goes away: a bank it opened forgets it and hides; a field of
  // its, Kentta, is no longer the bank's (nullptr: whichever field).
  virtual void IrrotaLausePankista(TObject* Kayttaja, TCaptionControl* Kentta);

 protected:
  TLausePankkiPalvelut() = default;
};

// The installed services; without any, the defaults above.
TLausePankkiPalvelut& LausePankkiPalvelut();
using TLausePankkiPalvelutScope = TPalvelutScope<TLausePankkiPalvelut>;
