// Teachers' and resources' hours by accounting tag: the per-tag and
// per-period teacher reports of the work-plan family, and the summaries
// that print one block per teacher or resource.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "vakri/listreports/VakriPrintTuntimaaraRaportit.h"
#include "vakri/listreports/VakriPrintTyosuunnitelma.h"

class TCustomSummaLaskija;
class TKetjuTulostusRivi;
class TOpettaja;

class TVakriCustomLaskuTunnisteTuloste : public TVakriTyosuunnitelmaTuloste {
 public:
  void LueValintaLomake() override;
};

class TVakriLaskuTunnisteTuloste : public TVakriCustomLaskuTunnisteTuloste {
 public:
  TVakriLaskuTunnisteTuloste();

  void AlustaValintaLomake() override;
  void TulostaRunko() override;

  // The teacher's hours by tag (the caller owns the result): six columns
  // "yhteensa", "opetus", "muutyo", "jaksotettu", "sijoitettu",
  // "tuntimaara", one row per tag (" " without one). Clears and refills
  // the running totals and the summary calculators; with Rivit, a row per
  // counted chain is appended (the rows own their chains).
  std::unique_ptr<TCustomSummaLaskija> LaskeLaskutunnisteTunnit(
      TOpettaja* Opettaja, std::vector<std::unique_ptr<TKetjuTulostusRivi>>* Rivit);
};

class TVakriLaskuTunnistePerJaksoTuloste : public TVakriCustomLaskuTunnisteTuloste {
 public:
  TVakriLaskuTunnistePerJaksoTuloste();

  void AlustaValintaLomake() override;
  void TulostaRunko() override;
  void TulostaAlatunniste() override {}
};

// The teachers' tag hours in one pass, a block per teacher.
class TVakriLaskutunnisteKoosteTuloste : public TVakriLaskuTunnisteTuloste {
 public:
  TVakriLaskutunnisteKoosteTuloste();

  void AlustaValintaLomake() override;
  bool SeuraavaSivu() override;
  void TulostaRunko() override;
  void TulostaAlatunniste() override {}
};

// The same over objects the caller hands over instead of the dialog's.
class TVakriLaskutunnisteetTuloste : public TVakriLaskutunnisteKoosteTuloste {
 public:
  TVakriLaskutunnisteetTuloste();
  ~TVakriLaskutunnisteetTuloste() override;

 private:
  std::unique_ptr<TSafeTList> FOmatValitut;
};

// Rooms', staff's and other resources' tag hours in one pass.
class TVakriResurssinLaskutunnisteKoosteTuloste : public TVakriResurssinTuntimaaratTuloste {
 public:
  TVakriResurssinLaskutunnisteKoosteTuloste();

  void AlustaValintaLomake() override;
  bool SeuraavaSivu() override;
  void LueValintaLomake() override;
  void TulostaRunko() override;
  void TulostaAlatunniste() override {}

  // The resource's total and teaching minutes by tag (the caller owns it).
  std::unique_ptr<TCustomSummaLaskija> LaskeLaskutunnisteTunnit(TVakriBaseClass* Resurssi);
};

class TVakriHneLaskutunnisteKoosteTuloste : public TVakriResurssinLaskutunnisteKoosteTuloste {
 public:
  TVakriHneLaskutunnisteKoosteTuloste();
};

class TVakriHloLaskutunnisteKoosteTuloste : public TVakriResurssinLaskutunnisteKoosteTuloste {
 public:
  TVakriHloLaskutunnisteKoosteTuloste();
};

class TVakriMuuLaskutunnisteKoosteTuloste : public TVakriResurssinLaskutunnisteKoosteTuloste {
 public:
  TVakriMuuLaskutunnisteKoosteTuloste();
};
