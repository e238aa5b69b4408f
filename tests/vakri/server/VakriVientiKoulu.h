// A new, active school on an export, for the import tests' small databases:
// the school is object 1, and every object made after it numbers on.
#pragma once

#include <QString>

#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/server/VakriCliKantaExport.h"

inline TVakriKoulu* UusiVietavaKoulu(TCliKantaExport& Vienti) {
  auto* k = new TVakriKoulu();
  Vienti.SetNewKanta(true);
  Vienti.SetKoulu(k);
  Vienti.SetEvents();
  k->SetKuvaus(QStringLiteral("Koulu"));
  TVakriFileVersion ver;
  ver.Mode = vmActive;
  k->SetVersion(ver);
  k->HandleChanges();
  return k;
}
