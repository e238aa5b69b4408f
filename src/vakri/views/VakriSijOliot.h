// Drawn placements of the timetable week: one object per laid-out piece of
// a lesson chain, painting its background, frame, markers and the text rows
// of its groups, and answering the grid's edge hit tests.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/Set.h"

class TCellPrint;
struct TCellPrintAsettelu;
class TPalkki;
class TPalkkiKetju;
class TVakriBaseClass;

enum TSijOlioMoodi { rmLong, rmShort, rmOpt, rmHne, rmLk, rmHlo, rmMuut, rmDebug, rmJohtoNro, rmJarjNro, rmOppLkm };
using TSijOlioMoodiSet = TSet<TSijOlioMoodi, 16>;

// The colour sources of placements and of group texts (0: default colours;
// otherwise the type code passed to the bar's colour look-up).
int32_t SijoitusVariLahde();
int32_t RyhmaVariLahde();

// One text row of a placement: one or more bars written side by side.
class TSijOlioRivi : public TObject {
 public:
  TSijOlioRivi();

  int32_t OpeBoxLeveys = 0;
  int32_t Leveys = 0;
  int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
  int32_t PalLkm = 0;
  TPalkkiKetju* Ketju = nullptr;
  std::vector<TPalkki*> Palkit;
  TColor DefaultTausta = clWhite;

  void AddPalkki(TPalkki* Palkki);
  void AddRivi(const TSijOlioRivi* Rivi);
  void LaskeLeveys(TCanvas* Canvas, TSijOlioMoodiSet RiviMoodi, bool EkaRivi);
  void Print(TCanvas* Canvas, int x, int Y, bool Valittu, TSijOlioMoodiSet RiviMoodi, bool EkaRivi, TColor TaustaVari,
             TColor TekstiVari, int RiviLkm, TCellPrint* ApuCell);
  bool IsVarattu() const;
  QString RiviTeksti(TPalkki* Palkki, TSijOlioMoodiSet RiviMoodi, bool Eka) const;
  // The bar is one of the chain's own pieces.
  bool OmaPalkki(const TPalkki* Palkki) const;

 private:
  void VariBoksi(TCanvas* Canvas, int x, int Y, int Rivit, int W, int H, TColor Vari, bool OmaVari, bool Valittu,
                 TColor TaustaVari);
  // The bars' texts measured for the font size, width and mode they were
  // laid out with; painting again measures nothing.
  // A text wrapped over the rectangle keeps its finished layout, checked
  // against the cell printer's settings before each paint.
  struct TMitattu {
    QString Teksti, Lyhyt;
    int Leveys = 0, Korkeus = 0, Rivit = 1;
    std::shared_ptr<TCellPrintAsettelu> Asettelu;
  };
  void Mittaa(TCanvas* Canvas, TSijOlioMoodiSet RiviMoodi, bool EkaRivi, int RiviLkm, TCellPrint* ApuCell);
  std::vector<TMitattu> FMitatut;
  int FMitattuKoko = -1, FMitattuLeveys = -1, FMitattuRiviLkm = -1;
  QString FMitattuFontti;
  int FMitattuTyyli = -1, FMitattuPpi = -1;
  TRect FMitattuAla;
  TSijOlioMoodiSet FMitattuMoodi;
  bool FMitattuEka = false;
};
using TSijOlioRivit = std::vector<std::unique_ptr<TSijOlioRivi>>;

class TCustomSijoitusOlio : public TObject {
 public:
  TCustomSijoitusOlio();
  ~TCustomSijoitusOlio() override;

  bool Selected() const { return FSelected; }
  TCanvas* Canvas() const { return FCanvas; }
  void SetCanvas(TCanvas* Value) { FCanvas = Value; }
  TSijOlioMoodiSet Moodi() const { return FMoodi; }
  void SetMoodi(TSijOlioMoodiSet Value) { FMoodi = Value; }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value) { FWidth = Value; }
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value) { FHeight = Value; }
  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t Value) { FLeft = Value; }
  int32_t Top() const { return FTop; }
  void SetTop(int32_t Value) { FTop = Value; }
  int32_t Right() const { return FLeft + FWidth; }
  int32_t Bottom() const { return FTop + FHeight; }
  int32_t OrigTop() const { return FOrigTop; }
  void SetOrigTop(int32_t Value) { FOrigTop = Value; }
  int32_t OrigBottom() const { return FOrigBottom; }
  void SetOrigBottom(int32_t Value) { FOrigBottom = Value; }
  bool PaintMahdollisuus() const { return FPaintMahdollisuus; }
  void SetPaintMahdollisuus(bool Value);
  bool PaintIdenttinen() const { return FPaintIdenttinen; }
  void SetPaintIdenttinen(bool Value) { FPaintIdenttinen = Value; }
  bool RePaint() const { return FRePaint; }
  bool PaintTupla() const { return FPaintTupla; }
  void SetPaintTupla(bool Value) { FPaintTupla = Value; }
  const QString& Text() const { return FText; }
  bool MiniLukkariMode() const { return FMiniLukkariMode; }
  void SetMiniLukkariMode(bool Value) { FMiniLukkariMode = Value; }
  bool Paint3D() const { return FPaint3D; }
  void SetPaint3D(bool Value) { FPaint3D = Value; }

  int32_t RyhmaIndex = 0;
  TVakriBaseClass* Naytettava = nullptr;

  // The icon set (not owned), replacing the earlier one.
  void AddIkonit(const std::vector<TBitmap*>& Ikonit);
  TRect BoundsRect() const { return TRect(FLeft, FTop, Right(), Bottom()); }
  bool CheckTopEdge(int Y) const { return Y - FTop > 0 && Y - FTop <= 2; }
  bool CheckBottomEdge(int Y) const { return Bottom() - Y > 0 && Bottom() - Y <= 2; }
  // Sets the selection and paints at once (not another school's).
  void Select(bool AValue);
  // The shown resource's colour VariIndex (0 text, 1 background) when it
  // has colours, else OletusVari.
  TColor GetVari(int VariIndex, TColor OletusVari) const;

  virtual void Paint(TCanvas* PaintCanvas, TCellPrint* ApuCell);
  virtual bool IsToisenKoulunSijoitus() const { return false; }

 protected:
  bool FSelected = false;
  TCanvas* FCanvas = nullptr;
  TSijOlioMoodiSet FMoodi;
  int32_t FWidth = 0, FHeight = 0, FLeft = 0, FTop = 0;
  int32_t FOrigTop = 0, FOrigBottom = 0;
  bool FPaintMahdollisuus = false;
  bool FPaintIdenttinen = false;
  bool FRePaint = false;
  bool FPaintTupla = false;
  std::vector<TBitmap*> FIkonit;
  QString FText;
  TCellPrint* FApuCell = nullptr;
  bool FMiniLukkariMode = false;
  bool FPaint3D = false;
};

class TSijoitusOlio : public TCustomSijoitusOlio {
 public:
  // Takes the chain over.
  explicit TSijoitusOlio(std::unique_ptr<TPalkkiKetju> AKetju = nullptr);
  ~TSijoitusOlio() override;

  bool NaytaVainOma() const { return FNaytaVainOma; }
  void SetNaytaVainOma(bool Value) { FNaytaVainOma = Value; }
  bool SijoitettuEriJaksoon() const { return FSijoitettuEriJaksoon; }
  void SetSijoitettuEriJaksoon(bool Value) { FSijoitettuEriJaksoon = Value; }
  bool SijoitettuEriGridiin() const { return FSijoitettuEriGridiin; }
  void SetSijoitettuEriGridiin(bool Value) { FSijoitettuEriGridiin = Value; }
  bool TarjotinToisessaJaksossa() const { return FTarjotinToisessaJaksossa; }
  void SetTarjotinToisessaJaksossa(bool Value) { FTarjotinToisessaJaksossa = Value; }
  TPalkkiKetju* Ketju() const { return FKetju.get(); }

  bool Lukittu() const;
  bool IsMuutaTyota() const;
  bool IsVarattu() const;
  bool IsToisenKoulunSijoitus() const override;
  void Paint(TCanvas* PaintCanvas, TCellPrint* ApuCell) override;

  // The text rows fitted to the width and height; empty when they do not
  // fit. Leaves the fitted font size on the canvas.
  TSijOlioRivit RakennaRivit(TCanvas* Canvas, int Leveys, int Korkeus);

 private:
  struct TRivitVarasto;
  bool Ikoni(TCanvas* C, int N, int& Y, bool& Tilaa);
  void Merkki(TCanvas* C, const QString& Teksti, int Koko, bool Oikealle, int Siirto, TColor Tausta);
  void Varjo(TCanvas* C, bool Ylhaalla, TColor Tausta);
  // Grows with every batch of model changes of the schools the chain shows.
  uint64_t Muutokset() const;

  bool FNaytaVainOma = false;
  bool FSijoitettuEriJaksoon = false;
  bool FSijoitettuEriGridiin = false;
  bool FTarjotinToisessaJaksossa = false;
  std::unique_ptr<TPalkkiKetju> FKetju;
  // Rows laid out at the last paint, kept while size, mode and font stay.
  std::unique_ptr<TRivitVarasto> FVarasto;
};
