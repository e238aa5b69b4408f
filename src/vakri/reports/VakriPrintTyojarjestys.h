// The timetable ("Työjärjestys", one page per object, the week's days side
// by side) and the wall chart ("Seinätaulu", several objects per sheet,
// each day a block with a column per object, or all objects merged into
// one column per day, one sheet per period).
#pragma once

#include "vakri/reports/VakriPrintLukkari.h"

class TVakriLukkariTuloste : public TVakriCustomLukkariTuloste {
 public:
  TVakriLukkariTuloste();

  void LueValintaLomake() override;
  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void TulostaSivunYhteenveto() override;
};

class TVakriSeinatauluTuloste : public TVakriCustomLukkariTuloste {
 public:
  TVakriSeinatauluTuloste();

  bool SeuraavaSivu() override;
  void LueValintaLomake() override;
  void TallennaOptiot(QByteArray& Options) override;
  void LueOptiot(const QByteArray& Options) override;
  void AlustaValintaLomake() override;
  void TulostaSivunOtsikko() override;
  bool JarjestaKetju(TVakriBaseClass* Olio, TPalkkiKetju* Ketju) override;
  void TulostaPaivanOtsikko(TTulLukkariPaiva* Paiva) override;

  // Days fill rows of PaiviaVierekkain, left to right.
  static QString SeinatauluPositiot(int PaiviaVierekkain);
  // The object's column caption: its short caption, a group's classes after it.
  QString SarakeOtsikko(TVakriBaseClass* Olio) const;
};
