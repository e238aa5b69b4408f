// The period-system page of the base-data window: the period manager lives
// in a folder above this one and is installed here at start-up.
#pragma once

#include <functional>

class TForm;
class TVakriKoulu;
class TWinControl;

struct TPerusTietoJaksoSivu {
  // Makes the manager on Sivu (owned by Owner) for Koulu and shows it.
  std::function<TForm*(TWinControl* Sivu, TForm* Owner, TVakriKoulu* Koulu)> Luo;
  // The page became active: the wizard for a school without systems, then
  // a refresh.
  std::function<void(TForm* Sivu)> Aktivoitu;
  // Ctrl+S while the page is active.
  std::function<void(TForm* Sivu)> Tallenna;
};
TPerusTietoJaksoSivu& PerusTietoJaksoSivu();
