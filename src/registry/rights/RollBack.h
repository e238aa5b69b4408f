// The change history of a register: "Rekisteriin tehdyt muutokset". It
// fetches the recorded changes of the window's selected cards (all cards
// when none is selected); browsing and undoing them is not done here.
#pragma once

#include <QByteArray>

#include "platform/Forms.h"

class TButton;
class TCustomRekRuutu;
class TLabel;

class TRollBackForm : public TForm {
 public:
  explicit TRollBackForm(TCustomRekRuutu* RekRuutu);

  TCustomRekRuutu* RekRuutu() const { return FRekRuutu; }
  // Whether undone changes touched the field layout: never, as nothing is
  // undone here.
  bool AsetteluMuutoksia() const { return false; }
  // Fetching needs right 45 of the register.
  void EnabloiOikeudet();
  // Asks the server for the history (the opener, before showing, and the
  // fetch button); false, with the reason shown in the window, when it
  // could not be fetched.
  bool Hae();
  const QByteArray& Muutokset() const { return FMuutokset; }

  TLabel* Tila = nullptr;
  TLabel* Rajoitus = nullptr;
  TButton* HaeNappi = nullptr;
  TButton* Sulje = nullptr;

 private:
  TCustomRekRuutu* FRekRuutu;
  QByteArray FMuutokset;
};
