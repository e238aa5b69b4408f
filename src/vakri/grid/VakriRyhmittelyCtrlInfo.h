// Info and numeric columns: one value per row as text (names, numbers,
// fractions, object indexes, overlaps, placement difficulty, a chain's
// classes) and the check-mark column.
#pragma once

#include <QString>

#include "platform/Types.h"
#include "vakri/grid/VakriRyhmittelyCtrlKetju.h"

class TInfoSarake : public TPalkkiKetjuSarake {
 public:
  RYH_SARAKE_KOPIO(TInfoSarake)
  // Long information behind a "(useita)" cell; empty for none.
  virtual QString PitkaHint(TObject* Olio, bool Hint);

  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  TColor TaustaVari(TObject* Olio) override;
  void PaintOlio(TObject* Olio) override;
  QString Text(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TNumInfoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TNumInfoSarake)
  TNumInfoSarake();
  // The integer sum over all rows, for subclasses that show one.
  void PaintNumSumma();
};

class TIdxSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TIdxSarake)
  TIdxSarake();
  QString GetInfo(TObject* Olio) override;
  int GetIntSisalto(TObject* Olio) override;
};

class TPaallekkainSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPaallekkainSarake)
  QString GetInfo(TObject* Olio) override;
  int GetIntSisalto(TObject* Olio) override;
};

class TSijVaikeusSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TSijVaikeusSarake)
  QString GetInfo(TObject* Olio) override;
  int GetIntSisalto(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
};

class TSijVapaitaPaiviaSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TSijVapaitaPaiviaSarake)
  QString GetInfo(TObject* Olio) override;
  int GetIntSisalto(TObject* Olio) override;
};

class TSijVapaitaTuntejaSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TSijVapaitaTuntejaSarake)
  QString GetInfo(TObject* Olio) override;
  int GetIntSisalto(TObject* Olio) override;
};

class TVapaanaSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TVapaanaSarake)
  QString GetInfo(TObject* Olio) override;
  int GetIntSisalto(TObject* Olio) override;
};

class TMurtoNumInfoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TMurtoNumInfoSarake)
  TMurtoNumInfoSarake();
  // The fraction sum over all rows, for subclasses that show one.
  void PaintMurtoSumma();
};

class TKetjuLkSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjuLkSarake)
  TLuokkaSarake LuokkaSarake() const override { return lsMuu; }
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

class TRastiSarake : public TRyhSarake {
 public:
  RYH_SARAKE_KOPIO(TRastiSarake)
  TRastiSarake();
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  int GetIntSisalto(TObject* Olio) override;
  int InfoWidth(TObject* Olio) override;
  void PaintOlio(TObject* Olio) override;
  // The box of the last painted cell, one pixel wider to the right.
  const TRect& RastiBox() const { return FRastiBox; }
  TRect RastiRect();
  // A press is tested against the box one pixel wider, as it is stored.
  TRect MuokkausLaatikko() override {
    TRect r = RastiRect();
    r.Right += 1;
    return r;
  }

 private:
  TRect FRastiBox;
};
