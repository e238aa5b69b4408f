// The enlarged view of one small timetable of the mini-timetables window.
#pragma once

#include "platform/Forms.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriViite.h"

class TMiniForm;
class TMiniSijCtrl;
class TSpeedButton;

// The plain setters only store their value. A new period or target bar shows after PaivitaRuutu, a
// new school after SetNakyva; SetNakyva and SetGrid pass their value to the grid themselves.
class TMiniZoom : public TForm {
 public:
  explicit TMiniZoom(TComponent* AOwner = nullptr);
  ~TMiniZoom() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TPalkki* PaalPalkki() const { return FPaalPalkki; }
  void SetPaalPalkki(TPalkki* Value) { FPaalPalkki = Value; }
  TMiniForm* MiniFormi() const { return FMiniFormi; }
  void SetMiniFormi(TMiniForm* Value) { FMiniFormi = Value; }
  TMiniSijCtrl* Zoomattava() const { return FZoomattava; }
  TVakriBaseClass* Nakyva() const { return FNayta; }
  void SetNakyva(TVakriBaseClass* Value);
  TSijGrid* Grid() const;
  // Null is allowed and means the school's default grid, as Grid() resolves it.
  void SetGrid(TSijGrid* Value);
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  bool NaytaPaallekkaisyydet() const { return FNaytaPaallekkaisyydet; }
  void SetNaytaPaallekkaisyydet(bool Value) { FNaytaPaallekkaisyydet = Value; }

  void PaivitaRuutu();
  void SuljeBtnClick(TObject* Sender);
  void AvaaSijBtnClick(TObject* Sender);
  void AvaaUusiSijBtnClick(TObject* Sender);
  TSpeedButton* SuljeBtn = nullptr;
  TSpeedButton* AvaaSijBtn = nullptr;
  TSpeedButton* AvaaUusiSijBtn = nullptr;

 protected:
  void Resize() override;

 private:
  void TeeGrid();

  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TPalkki> FPaalPalkki;
  TMiniForm* FMiniFormi = nullptr;
  // Owned: made by TeeGrid in the constructor and deleted in the destructor.
  TMiniSijCtrl* FZoomattava = nullptr;
  TVakriViite<TVakriBaseClass> FNayta;
  TVakriViite<TSijGrid> FGrid;
  TVakriViite<TJakso> FJakso;
  // While false, PaivitaRuutu leaves out handing the target bar to the grid as the overlap bar;
  // the bar is still marked as selected.
  bool FNaytaPaallekkaisyydet = false;
};
