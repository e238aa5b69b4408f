// The import of a population-register change file: the import wizard with
// the file as its only source and the settings step passed over.
#pragma once

#include <cstdint>

#include "registry/transfers/CliToSelkar.h"

class TFromVRKMuutosaineistoForm : public TToSelkarForm {
 public:
  explicit TFromVRKMuutosaineistoForm(TComponent* AOwner = nullptr);

  void NaytaVaihe(bool Nayta) override;
  void VaihdaVaihe(int32_t Suunta) override;
  void AlustaAsetukset() override;
};

// Opens the window modally on the register, centred over Keskelle.
void AvaaFromVRKMuutosaineistoForm(TKanta* Kanta, TCustomForm* Keskelle);
