// What the pick-one dialogs and the dialogs of the grade model need of the
// registry windows above them: the search-line and sort-line builders. The
// main screen installs the registry's implementation; without one nothing
// opens.
#pragma once

#include <QString>

class TCustomForm;

class TPickCodePalvelut {
 public:
  virtual ~TPickCodePalvelut() = default;
  // The builder for a search of register KantaNimi, started from Rivi; true
  // with Rivi the accepted line.
  virtual bool RakennaHakurivi(const QString& KantaNimi, QString& Rivi, TCustomForm* Omistaja) = 0;
  // The sort-line builder of register KantaNimi, started from Rivi and
  // centred over Omistaja; true with Rivi the accepted line.
  virtual bool RakennaAakkostus(const QString& KantaNimi, QString& Rivi, TCustomForm* Omistaja) {
    (void)KantaNimi;
    (void)Rivi;
    (void)Omistaja;
    return false;
  }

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
