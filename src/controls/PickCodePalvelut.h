// What the pick-one dialogs need of the registry windows above them: the
// search-line builder their search button opens. The main screen installs
// the registry's implementation; without one the button finds nothing to
// open.
#pragma once

#include <QString>

class TCustomForm;

class TPickCodePalvelut {
 public:
  virtual ~TPickCodePalvelut() = default;
  // The builder for a search of register KantaNimi, started from Rivi; true
  // with Rivi the accepted line.
  virtual bool RakennaHakurivi(const QString& KantaNimi, QString& Rivi, TCustomForm* Omistaja) = 0;

 protected:
  TPickCodePalvelut() = default;
};

// The installed services, or nullptr.
TPickCodePalvelut* PickCodePalvelut();

// Installs the services for its lifetime and puts the previous ones back.
class TPickCodePalvelutAsennus {
 public:
  explicit TPickCodePalvelutAsennus(TPickCodePalvelut* Palvelut);
  ~TPickCodePalvelutAsennus();
  TPickCodePalvelutAsennus(const TPickCodePalvelutAsennus&) = delete;
  TPickCodePalvelutAsennus& operator=(const TPickCodePalvelutAsennus&) = delete;

 private:
  TPickCodePalvelut* FEdelliset;
};
