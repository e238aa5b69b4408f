// The student-count timetable ("Opiskelijamäärät"): a timetable whose cells
// tell how many students attend each lesson, optionally by class; in
// collected mode all chosen objects are summed into one timetable per
// chosen period.
#pragma once

#include "vakri/reports/VakriPrintTyojarjestys.h"

class TVakriHenkMaaraTuloste : public TVakriLukkariTuloste {
 public:
  TVakriHenkMaaraTuloste();

  bool SeuraavaSivu() override;
  void LueValintaLomake() override;
  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void TulostaSivunOtsikko() override;
  bool PalkkiKuuluuOlioon(TVakriBaseClass* Olio, TPalkki* Palkki) override;
  bool JarjestaKetju(TVakriBaseClass* Olio, TPalkkiKetju* Ketju) override;
  void KetjunTekstit(TPalkkiKetju* Ketju, QString& Teksti, QString& KorvaavaTeksti) override;
  void TulostaSivunYhteenveto() override {}

  bool TulostaKooste() const { return FTulostaKooste; }
  void SetTulostaKooste(bool Value) { FTulostaKooste = Value; }
  bool TulostaLuokittainen() const { return FLuokittainen; }
  void SetTulostaLuokittainen(bool Value) { FLuokittainen = Value; }

 private:
  bool FTulostaKooste = false;
  bool FLuokittainen = false;
};
