// Hour columns of chain rows: a chain's study weeks or lesson hours for one
// period or the whole period system, by the grid's duration mode, with sum
// rules of their own; the periodisation, placed, unplaced and periodised
// amounts and the reservation list's columns derive from it.
#pragma once

#include <QString>
#include <cstdint>

#include "Utils/murto.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriViite.h"

class TJakso;
class TPalkkiKetju;
class TTALaji;

class TTuntiSarake : public TMurtoNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TTuntiSarake)
  TTuntiSarake();

  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value);
  TJakso* SijoitusJakso() const { return FSijoitusJakso; }
  // Only a placed-hours column keeps a placement period.
  void SetSijoitusJakso(TJakso* Value);
  virtual TMurtoLuku Kerroin();
  TMurtoLuku SummaYht() const { return FSummaYht; }

  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  bool MassaMuokattava() const override { return true; }

  void LaskeTuntiSumma(QString& Text);
  void PaintTuntiSumma();
  void TuntiSummaHint(QString& Text);
  bool LasketaanSummaan(TPalkkiKetju* Ketju);
  bool NaytaTunnit(TObject* Olio);

  TNotifyEvent OnSetJakso;

 protected:
  // The grid's duration mode shows lesson hours.
  bool TuntiMoodi() const;
  // " h" of the texts in hours.
  static QString TuntiPaate();

  TVakriViite<TJakso> FJakso;
  TVakriViite<TJakso> FSijoitusJakso;
  TMurtoLuku FSummaYht = MurtoZero();
};

// Hours of a chain in one period: the periodisation grid's columns.
class TJaksotusSarake : public TTuntiSarake {
 public:
  RYH_SARAKE_KOPIO(TJaksotusSarake)
  TJaksotusSarake();
  TColor TaustaVari(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool EditSallittu(TObject* Olio) override;
  int FontSize(const QString& Text, int& Margin) override;
  void PaintSumma() override { PaintTuntiSumma(); }
  bool JaksotusSarake() const override { return true; }
  // A week period ("vko ...") names the column, without its "vko " when the
  // section is too narrow for the whole name.
  void OtsikkoLeveysMuuttui(int Leveys) override;

 private:
  void PaivitaHint();
};

// Hours of a chain in one period: the grouping grid's "Tunteja".
class TJaksonTuntiSarake : public TTuntiSarake {
 public:
  RYH_SARAKE_KOPIO(TJaksonTuntiSarake)
  TJaksonTuntiSarake();
  TColor TekstiVari(TObject* Olio) override;
  void PaintSumma() override { PaintTuntiSumma(); }
};

class TCustomSijoitusSarake : public TTuntiSarake {
 public:
  RYH_SARAKE_KOPIO(TCustomSijoitusSarake)
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  TMurtoLuku Kerroin() override;
};

// The placed amount in the placement period.
class TSijoitettuSarake : public TCustomSijoitusSarake {
 public:
  RYH_SARAKE_KOPIO(TSijoitettuSarake)
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  void PaintSumma() override { PaintTuntiSumma(); }
  // The same over every placement of the chain's group.
  TMurtoLuku KaikkiJaksotMurto(TObject* Olio);
};

// Unplaced, placed or all hours of a chain.
class TSijoitusInfoSarake : public TCustomSijoitusSarake {
 public:
  RYH_SARAKE_KOPIO(TSijoitusInfoSarake)
  TSijoitusInfoSarake();
  TLaskentaTila Moodi() const { return FMoodi; }
  void SetMoodi(TLaskentaTila Value) { FMoodi = Value; }
  // The header hint by the mode; with the all-periods note.
  void AsetaHint(bool KaikkiJaksot);
  TMurtoLuku Maara(TPalkkiKetju* Ketju, TVakriBaseClass* JaksoTaiJJarj, bool VainJaksotetut);
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  void PaintSumma() override;

 protected:
  TLaskentaTila FMoodi = TLaskentaTila::Kaikki;
};

// Periodised total in the selected period system.
class TJaksotettuInfoSarake : public TSijoitusInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TJaksotettuInfoSarake)
  TJaksotettuInfoSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

// Unplaced amount of a chain, its sum against the free hours and positions
// of the owning bar list.
class TSijoittamattaSarake : public TTuntiSarake {
 public:
  RYH_SARAKE_KOPIO(TSijoittamattaSarake)
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  void PaintSumma() override;
  int SijoitusPositiot() const { return FSijoitusPositiot; }
  void SetSijoitusPositiot(int Value) { FSijoitusPositiot = Value; }
  int VapaitaTunteja() const { return FVapaitaTunteja; }
  void SetVapaitaTunteja(int Value) { FVapaitaTunteja = Value; }

 private:
  int FSijoitusPositiot = 0;
  int FVapaitaTunteja = 0;
};

// The reservation list's columns: its rows are placement types.
class TVarausTuntejaSarake : public TTuntiSarake {
 public:
  RYH_SARAKE_KOPIO(TVarausTuntejaSarake)
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
  // The teacher's work-time type of the row, nullptr for none.
  TTALaji* TALaji(TObject* Olio);
};

class TVarausTALajiSarake : public TTuntiSarake {
 public:
  RYH_SARAKE_KOPIO(TVarausTALajiSarake)
  TVarausTALajiSarake() { FSortMuoto = srtText; }
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  QString GetStrSisalto(TObject* Olio) override;
};

class TVarausTAMoodiSarake : public TTuntiSarake {
 public:
  RYH_SARAKE_KOPIO(TVarausTAMoodiSarake)
  TVarausTAMoodiSarake() { FSortMuoto = srtText; }
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  QString GetStrSisalto(TObject* Olio) override;
};
