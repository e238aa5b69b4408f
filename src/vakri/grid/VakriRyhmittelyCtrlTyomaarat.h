// Teacher-workload columns: one amount of a teacher's or work-time type's
// hour divisions (target after reliefs, realised, shortfall) in minutes, or
// a percentage of one over another, chosen per column by its mode.
#pragma once

#include <QString>

#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/model/VakriTuntimaara.h"

class TTuntimaarat;

// The hour-amount base: the header hint names the caption, the stored hint,
// the formula and, for realised minute columns, the period system counted.
class TCustomTuntimaaraSarake : public TAikaInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TCustomTuntimaaraSarake)
  bool Tavoite() const { return FTavoite; }
  void SetTavoite(bool Value) { FTavoite = Value; }
  QString Hint() override;

 protected:
  bool FTavoite = false;
};

class TOpeTyoMaaraSarake : public TCustomTuntimaaraSarake {
 public:
  RYH_SARAKE_KOPIO(TOpeTyoMaaraSarake)
  explicit TOpeTyoMaaraSarake(TTuntimaaraMoodi Moodi);
  TTuntimaaraMoodi Moodi() const { return FMoodi; }
  void SetMoodi(TTuntimaaraMoodi Value) { FMoodi = Value; }
  int GetIntSisalto(TObject* Olio) override;
  bool EditSallittu(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  void PaintSumma() override;
  bool MassaMuokattava() const override { return true; }

  // The hour divisions of a teacher or work-time type row; nullptr otherwise.
  static TTuntimaarat* Tuntimaarat(TObject* Olio);
  // Target after reliefs of mode M with the target-side pick (or, with
  // Huojennettu, the relieved-target pick).
  static int TavoiteMiinusHuojennus(TTuntimaarat* T, TTuntimaaraMoodi M, bool Huojennettu = false);
  static int Huojennus(TTuntimaarat* T, TTuntimaaraMoodi M);
  static int Toteutunut(TTuntimaarat* T, TTuntimaaraMoodi M);
  static int ToteutunutOsuus(TTuntimaarat* T, TTuntimaaraMoodi M);
  // Realised + reliefs - target with the shortfall pick.
  static int Vajaus(TTuntimaarat* T, TTuntimaaraMoodi M);

 protected:
  // The minute sum text of the sum row, computed when it is "###".
  QString MinuuttiSumma();
  TTuntimaaraMoodi FMoodi;
};

class TOpeTyoMaaraTavoiteSarake : public TOpeTyoMaaraSarake {
 public:
  RYH_SARAKE_KOPIO(TOpeTyoMaaraTavoiteSarake)
  explicit TOpeTyoMaaraTavoiteSarake(TTuntimaaraMoodi Moodi);
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TOpeTyoMaaraTavoiteProsenttiSarake : public TOpeTyoMaaraTavoiteSarake {
 public:
  RYH_SARAKE_KOPIO(TOpeTyoMaaraTavoiteProsenttiSarake)
  explicit TOpeTyoMaaraTavoiteProsenttiSarake(TTuntimaaraMoodi Moodi);
  double GetDecSisalto(TObject* Olio) override;
  QString GetLaskentakaava() override;
};

class TOpeTyoMaaraHuojennettuSarake : public TOpeTyoMaaraSarake {
 public:
  RYH_SARAKE_KOPIO(TOpeTyoMaaraHuojennettuSarake)
  explicit TOpeTyoMaaraHuojennettuSarake(TTuntimaaraMoodi Moodi);
  int GetIntSisalto(TObject* Olio) override;
};

class TOpeTyoMaaraToteutunutSarake : public TOpeTyoMaaraSarake {
 public:
  RYH_SARAKE_KOPIO(TOpeTyoMaaraToteutunutSarake)
  using TOpeTyoMaaraSarake::TOpeTyoMaaraSarake;
  int GetIntSisalto(TObject* Olio) override;
};

class TOpeTyoMaaraToteutunutProsenttiSarake : public TOpeTyoMaaraToteutunutSarake {
 public:
  RYH_SARAKE_KOPIO(TOpeTyoMaaraToteutunutProsenttiSarake)
  explicit TOpeTyoMaaraToteutunutProsenttiSarake(TTuntimaaraMoodi Moodi);
  double GetDecSisalto(TObject* Olio) override;
  QString GetLaskentakaava() override;
};

class TOpeTyoMaaraToteutunutProsenttiOsuusSarake : public TOpeTyoMaaraToteutunutSarake {
 public:
  RYH_SARAKE_KOPIO(TOpeTyoMaaraToteutunutProsenttiOsuusSarake)
  explicit TOpeTyoMaaraToteutunutProsenttiOsuusSarake(TTuntimaaraMoodi Moodi);
  double GetDecSisalto(TObject* Olio) override;
  QString GetLaskentakaava() override;
  void PaintSumma() override;
  // The weighted share of the sum row; empty when no row has a base.
  QString OsuusSumma();
};

class TOpeTyomaaraVajausSarake : public TOpeTyoMaaraSarake {
 public:
  RYH_SARAKE_KOPIO(TOpeTyomaaraVajausSarake)
  using TOpeTyoMaaraSarake::TOpeTyoMaaraSarake;
  int GetIntSisalto(TObject* Olio) override;
};

class TOpeTyomaaraVajausProsenttiSarake : public TOpeTyomaaraVajausSarake {
 public:
  RYH_SARAKE_KOPIO(TOpeTyomaaraVajausProsenttiSarake)
  explicit TOpeTyomaaraVajausProsenttiSarake(TTuntimaaraMoodi Moodi);
  double GetDecSisalto(TObject* Olio) override;
  QString GetLaskentakaava() override;
};
