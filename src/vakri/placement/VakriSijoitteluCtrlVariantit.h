// Reduced forms of the placement grid and the panel that hosts one: a plain
// grid for grid templates, the passive lesson-chart grid and the small
// captioned timetables of the mini-timetables window.
#pragma once

#include <memory>

#include "platform/ExtCtrls.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"

class TSijCtrlPanel : public TPanel {
 public:
  explicit TSijCtrlPanel(TComponent* AOwner = nullptr);
  ~TSijCtrlPanel() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  TSijCtrl* Taulu() const { return FTaulu; }
  // Takes ATaulu (a plain grid when null), places it on the panel with the
  // panel's school and initialises it. Once per panel.
  void CreateTaulu(TSijCtrl* ATaulu);

 private:
  TVakriKoulu* FKoulu = nullptr;
  TSijCtrl* FTaulu = nullptr;
};

// The panel a grid sits on, or null.
TSijCtrlPanel* SijPanel(const TSijCtrl* Ctrl);

// A grid without queries: cells only, white outside any period.
class TBasicSijCtrl : public TSijCtrl {
 public:
  explicit TBasicSijCtrl(TComponent* AOwner = nullptr) : TSijCtrl(AOwner) {}
  TColor TaustaVari() override;
  void UpdateHaku() override {}
};

// The lesson-chart info panel's grid: cells and chart texts, no mouse.
class TTuntikaavioCtrl : public TSijCtrl {
 public:
  explicit TTuntikaavioCtrl(TComponent* AOwner = nullptr) : TSijCtrl(AOwner) {}
  bool ResizeKesken() const { return FResizeKesken; }
  void SetResizeKesken(bool Value) { FResizeKesken = Value; }
  void UpdateHaku() override {}

 protected:
  void Paint() override;
  void MouseDown(TMouseButton, TShiftState, int, int) override {}
  void MouseMove(TShiftState, int, int) override {}
  void MouseUp(TMouseButton, TShiftState, int, int) override {}
  bool TuntikaavioKoeviikollakin() const override { return true; }

 private:
  bool FResizeKesken = false;
};

// Many small captioned timetables side by side, without headers or editing.
class TMiniSijCtrl : public TSijCtrl {
 public:
  explicit TMiniSijCtrl(TComponent* AOwner = nullptr);
  ~TMiniSijCtrl() override;

  bool ResizeKesken() const { return FResizeKesken; }
  void SetResizeKesken(bool Value) { FResizeKesken = Value; }
  TPalkki* KohdePalkki() const { return FKohdePalkki; }
  void SetKohdePalkki(TPalkki* Value);
  // The target bar's other resources followed by its classes.
  TSafeTList* KohdeResurssit() const { return FKohdeResurssit.get(); }
  bool NaytaCaption() const { return FNaytaCaption; }
  void SetNaytaCaption(bool Value) { FNaytaCaption = Value; }
  // The timetable under the last press, caption band included.
  TSijLukkariData* MouseDownLukkari();
  int32_t MouseDownX() const { return FMouseDownX; }
  // The modifier keys held at the last press (the owner's click shortcuts).
  TShiftState MouseDownShift() const { return FMouseDownShift; }

  void PiirraOtsikko(TCanvas* ACanvas) override;
  void UpdateHaku() override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton, TShiftState, int, int) override {}
  bool MiniIlmanOtsikkoa() const override { return !FNaytaCaption; }
  bool IsMiniSijCtrl() const override { return true; }

  // The background the captions and empty space take.
  TColor TaustaB() const;
  // Sets the caption band's font size; returns the height of "X" in it.
  int32_t SovitaOtsikkoFontti(TCanvas* C);

 private:
  bool FResizeKesken = false;
  TPalkki* FKohdePalkki = nullptr;
  std::unique_ptr<TSafeTList> FKohdeResurssit;
  bool FNaytaCaption = true;

 protected:
  TShiftState FMouseDownShift;
};
