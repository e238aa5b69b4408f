// The logged user's rights. So far only who is logged in; the rights
// themselves, the search restrictions and the user's settings come with
// the rights loading.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/Object.h"

class TClientOikeudet : public TObject {
 public:
  TClientOikeudet();
  ~TClientOikeudet() override;

  // The logged user's card in the users register; also ends a global login.
  void SetLoggedUser(int32_t Id);
  int32_t LoggedUser() const { return FLoggedUser; }
  // Logged in with a global key: no user card.
  bool GlobalUser() const { return FGlobalUser; }
  void SetGlobalUser(bool Value) { FGlobalUser = Value; }

  int32_t AsetusIdHaut() const { return FAsetusIdHaut; }
  void SetAsetusIdHaut(int32_t Value) { FAsetusIdHaut = Value; }
  int32_t AsetusIdTulosteet() const { return FAsetusIdTulosteet; }

  // The search restriction of the saved searches or printout definitions
  // of settings AsetusIndex; empty while no rights are loaded.
  QString TulHaku(int32_t AsetusIndex, bool VainKoulunOmatHautJaTul);

 private:
  int32_t FLoggedUser = 0;
  bool FGlobalUser = false;
  int32_t FAsetusIdHaut = 0;
  int32_t FAsetusIdTulosteet = 0;
};
