// The missing-resources list: placed lessons of each chosen period that
// still lack a teacher or a room, one section per period. The plain list
// prints the chains its caller selected; the dialog variant asks which
// resource is missing and in which order, and always queries.
#pragma once

#include <cstdint>

#include "vakri/reports/VakriPrintTaulukko.h"

class TPalkkiKetju;

class TVakriTyhjatResTuloste : public TVakriPerusListaTuloste {
 public:
  TVakriTyhjatResTuloste();

  void TaytaTulostettavat() override;
  void LueRastitetut() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;

  // 0 a teacher or a room, 2 a teacher, 3 a room.
  uint32_t TyhjatResTyyppi() const { return FTyhjatResTyyppi; }
  void SetTyhjatResTyyppi(uint32_t Value) { FTyhjatResTyyppi = Value; }
  // The row orders: by the chains' names, or by day, time and name.
  int VertaaNimella(TPalkkiKetju* A, TPalkkiKetju* B) const;
  int VertaaAjalla(TPalkkiKetju* A, TPalkkiKetju* B) const;

 protected:
  uint32_t FTyhjatResTyyppi = 0;
  bool FJarjestaAjallisesti = false;
};

class TVakriTyhjatResDlgTuloste : public TVakriTyhjatResTuloste {
 public:
  TVakriTyhjatResDlgTuloste();

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void LueValintaLomake() override;

  bool JarjestaAjallisesti() const { return FJarjestaAjallisesti; }
  void SetJarjestaAjallisesti(bool Value) { FJarjestaAjallisesti = Value; }
};
