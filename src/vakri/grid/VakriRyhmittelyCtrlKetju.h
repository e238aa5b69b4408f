// Chain columns: a lesson chain drawn piece by piece, "/" between the
// pieces, each in its own colours, after an optional lead number and
// prefix; chain rows of other schools, periods and period systems tinted.
#pragma once

#include <QString>
#include <cstdint>

#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"

class TPalkki;
class TPalkkiKetju;

class TPalkkiKetjuSarake : public TRyhSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkkiKetjuSarake)
  TPalkkiKetjuSarake();

  virtual void PalkkiTekstiVari(TPalkki* Palkki, TObject* Kohde, TColor& Vari);
  virtual void PalkkiTaustaVari(TPalkki* Palkki, TObject* Kohde, TColor& Vari);
  virtual QString GetEtuliite(TObject* Olio);
  virtual QString GetLisaHint(TObject* Olio);
  virtual void PaintPalkkiKetju(TObject* Olio);

  QString GetInfo(TObject* Olio) override;
  QString Text(TObject* Olio) override;
  QString HintText(TObject* Olio) override;

  bool PaintJohtoNumero() const { return FPaintJohtoNumero; }
  void SetPaintJohtoNumero(bool Value) { FPaintJohtoNumero = Value; }

  // The lead number and ": ", or empty.
  QString JohtoNumeroTeksti(TObject* Olio);
  // The background of a chain row: $1FFFFFFF is the brush's colour; an
  // unselected disabled row or an information column is faded.
  TColor KetjuTausta(TObject* Olio, TColor Vari);
  // The tint of a chain row, $00FFFFFF for none.
  TColor VarjostusVari(TObject* Olio);
  // A chain of another period system than the grid's.
  bool MuuJaksoJarj(TObject* Olio);
  TColor ValintaTausta(TObject* Olio, TColor Vari);
  void VarjostaKetju(TObject* Olio);

 protected:
  // How many pieces are shown and the ordering object of piece I.
  static int PalaLkm(TPalkkiKetju* Ketju);
  static TObject* PalanKohde(TPalkkiKetju* Ketju, int I);
  void PaintPala(const QString& Teksti, bool Viimeinen);

  bool FPaintJohtoNumero = false;

 private:
  // Running state of one chain's painting.
  int FX = 0;
  TColor FPalaVari = 0;
  TColor FPalaTausta = 0;
  TColor FTausta = 0;
};

class TKetjuCaptionSarake : public TPalkkiKetjuSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjuCaptionSarake)
  TKetjuCaptionSarake();
  QString GetPalkkiInfo(TObject* Palkki, TObject* Kohde) override;
  QString GetStrSisalto(TObject* Olio) override;
  void PaintOlio(TObject* Olio) override;
  void PalkkiTaustaVari(TPalkki* Palkki, TObject* Kohde, TColor& Vari) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
};

class TKetjuInfoSarake : public TPalkkiKetjuSarake {
 public:
  RYH_SARAKE_KOPIO(TKetjuInfoSarake)
  void PaintOlio(TObject* Olio) override;
};

class TRyhmaKokoSarake : public TKetjuInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaKokoSarake)
  TRyhmaKokoSarake();
  QString GetPalkkiInfo(TObject* Palkki, TObject* Kohde) override;
  int GetIntSisalto(TObject* Olio) override;
  QString GetEtuliite(TObject* Olio) override;
};

class TResurssiSarake : public TKetjuInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TResurssiSarake)
  explicit TResurssiSarake(uint8_t OlioTyyppi = 0) : FOlioTyyppi(OlioTyyppi) {}
  QString GetPalkkiInfo(TObject* Palkki, TObject* Kohde) override;
  QString GetStrSisalto(TObject* Olio) override;
  uint8_t OlioTyyppi() const { return FOlioTyyppi; }
  void SetOlioTyyppi(uint8_t Value) { FOlioTyyppi = Value; }

 private:
  uint8_t FOlioTyyppi;
};
