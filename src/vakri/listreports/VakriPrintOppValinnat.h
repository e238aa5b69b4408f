// A student's choices by period: one student a page, the teaching chains
// the student takes part in grouped by period, with the tray lead number,
// group, group sizes, teachers, rooms and course name, and the school of
// chains the student has in other schools that share the data.
#pragma once

#include <memory>

#include "vakri/listreports/VakriPrintJaksotus.h"

class TCustomForm;
class TJaksoJarj;

class TVakriOppValinnatTuloste : public TVakriCustomJaksotusTuloste {
 public:
  TVakriOppValinnatTuloste();
  ~TVakriOppValinnatTuloste() override;

  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void TaytaTulostettavat() override;
  void LueValintaLomake() override;
  void KeraaTulostettavat() override;
  void TulostaSivunOtsikko() override;
  void TulostaRunko() override;
  void TulostaAlatunniste() override;

  bool TulostaVainTarjotin() const { return FVainTarjotin; }
  void SetTulostaVainTarjotin(bool Value) { FVainTarjotin = Value; }

 protected:
  void TulostaJaksoSolu(int Rivi, TJakso* Jakso);

 private:
  void TulostaKetjuRivi(TPalkkiKetju* K, int& Rivi, int Alku, bool& JaksoSolu, bool MuitaKouluja);
  void TulostaOtsikkoRivi(bool MuitaKouluja);

  bool FVainTarjotin = false;
  bool FOtsikkoRivi = false;
  int FOtsikkoSarakkeita = 0;
};

// Starts the report as a window does: the school's current period system,
// the given objects pre-checked in the dialog (students, or classes when no
// student is chosen) and their kind shown. The report frees itself when
// its printout closes; the pointer is for looking at it meanwhile.
TVakriOppValinnatTuloste* TulostaOppilaanValinnat(TVakriKoulu* Koulu, TCustomForm* Kutsuja, const TSafeTList* Oppilaat,
                             const TSafeTList* Luokat);
