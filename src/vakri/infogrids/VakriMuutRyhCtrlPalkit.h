// Column classes of the display grids whose rows are resources shown
// against selected bars (the bars' groups that hold the row), and of the
// grids whose rows are lesson bars.
#pragma once

#include <QString>
#include <cstdint>

#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiInfo.h"
#include "vakri/model/VakriBaseFwd.h"

class TPalkki;

// ---- in-group columns

class TRyhmassaSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmassaSarake)
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  // Selected bars whose group holds the row's resource, left by the latest
  // text request.
  int RyhmaLkm() const { return FRyhmaLkm; }

 protected:
  int FRyhmaLkm = 0;
};

class TOppRyhmassaSarake : public TRyhmassaSarake {
 public:
  RYH_SARAKE_KOPIO(TOppRyhmassaSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

class TResRyhmassaSarake : public TRyhmassaSarake {
 public:
  RYH_SARAKE_KOPIO(TResRyhmassaSarake)
  QString GetStrSisalto(TObject* Olio) override;
};

// ---- bar columns

class TPalkinJaksoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinJaksoSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

class TPalkinSijoitusSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinSijoitusSarake)
  TPalkinSijoitusSarake();
  void SetNoAutoSize(bool Value) override;
  int GetIntSisalto(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  TFontStyles FontStyle(TObject* Olio) override;
  int InfoWidth(TObject* Olio) override;
  void PaintOlio(TObject* Olio) override;
  // The bar a row stands for: a chain's placed bar, else the row bar.
  static TPalkki* RivinPalkki(TObject* Olio);
  // A tray bar whose chain is not placed.
  static bool SijoittamatonTarjotinPalkki(TObject* Olio);
};

class TPalkinCaptionSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinCaptionSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

class TPalkinLkSarake : public TPalkinInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinLkSarake)
  TLuokkaSarake LuokkaSarake() const override { return lsMuu; }
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

class TPalkinResurssiSarake : public TPalkinInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinResurssiSarake)
  uint8_t OlioTyyppi() const { return FOlioTyyppi; }
  void SetOlioTyyppi(uint8_t Value) { FOlioTyyppi = Value; }
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;

 private:
  uint8_t FOlioTyyppi = 2;
};

class TPalkinTyypitysSarake : public TPalkinInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinTyypitysSarake)
  TVakriTyypitykset Tyyppi() const { return FTyyppi; }
  TColor TekstiVari(TObject* Olio) override;

 protected:
  TVakriTyypitykset FTyyppi = ktKurssityyppi;
};

class TPalkinKurssityyppiSarake : public TPalkinTyypitysSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinKurssityyppiSarake)
  TPalkinKurssityyppiSarake();
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

class TPalkinSijoitustyyppiSarake : public TPalkinTyypitysSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinSijoitustyyppiSarake)
  TPalkinSijoitustyyppiSarake();
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override;
};

class TPalkinOppLkmSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinOppLkmSarake)
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  void PaintSumma() override;

 protected:
  // The student whose attendance the grid chooses (nullptr elsewhere): a
  // selected row counts the student before anything is saved.
  virtual TVakriBaseClass* LasnaoloOppilas() { return nullptr; }
};

class TPalkinTuntiSarake : public TMurtoNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinTuntiSarake)
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
  void PaintSumma() override;
  // The row's value is in hours; a counted row goes into the sum.
  bool TuntiRivi(TObject* Olio);
  bool LaskettavaRivi(TObject* Olio);
  QString LaskeSumma();
  // The sum counts only the selected rows.
  bool FHuomioiSummissaVainValitut = false;
};
