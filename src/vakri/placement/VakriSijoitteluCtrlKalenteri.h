// The calendar-like mini grid (one object's timetable once per period, in
// date order) and the editor of a rotating-lesson scheme position's lessons.
#pragma once

#include <memory>

#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"
#include "vakri/model/VakriViite.h"

class TMiniKalenteriSijCtrl : public TMiniSijCtrl {
 public:
  explicit TMiniKalenteriSijCtrl(TComponent* AOwner = nullptr);
  ~TMiniKalenteriSijCtrl() override;

  // The object shown in every timetable (not the grid's first timetable's).
  TVakriBaseClass* Naytettava() const { return FNaytettava; }
  void SetNaytettava(TVakriBaseClass* Value);
  TJakso* SelectedJakso() const { return FSelectedJakso; }
  void SetSelectedJakso(TJakso* Value) { FSelectedJakso = Value; }
  TSafeTList* DisabledLista() const { return FDisabledLista.get(); }
  bool KorostaTanaan() const { return FKorostaTanaan; }
  void SetKorostaTanaan(bool Value) { FKorostaTanaan = Value; }
  // Fired after an arrow key moved (or tried to move) the selection.
  TNotifyEvent OnKeyDownEvent;

  // One timetable per period of Jaksot (null: none), sorted by start date.
  void AddJaksot(const TSafeTList* Jaksot);
  TJakso* EtsiJakso(TDateTime Pvm) override;
  bool DisabledLukkari() override;
  // Sets the painted span to the bar's day and time; null clears it only.
  void Korosta(TPalkki* Sijoitus);
  // Selects the next period that holds a selected placement, wrapping.
  void EtsiSeuraava();
  void UpdateHaku() override;
  void PiirraOtsikko(TCanvas* ACanvas) override;
  // The arrow-key handler the control installs as OnKeyUp.
  void NuoliNappain(TObject* Sender, TVirtualKey& Key, TShiftState Shift);

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  int32_t VertaaJaksot(TJakso* A, TJakso* B) const;
  int32_t LukkariIndex(TJakso* Jakso) const;

  TVakriViite<TVakriBaseClass> FNaytettava;
  TVakriViite<TJakso> FSelectedJakso;
  std::unique_ptr<TSafeTList> FDisabledLista;
  bool FKorostaTanaan = false;
};

// A namespace of its own: the entity info grids have a list control of the
// same name.
namespace vakrisijoittelu {

class TKiertoTuntiKaavioCtrl : public TSijCtrl {
 public:
  explicit TKiertoTuntiKaavioCtrl(TComponent* AOwner = nullptr);
  ~TKiertoTuntiKaavioCtrl() override;

  bool ResizeKesken() const { return FResizeKesken; }
  void SetResizeKesken(bool Value) { FResizeKesken = Value; }
  TKiertoTuntiKaavio* Kaavio() const { return FKaavio; }
  void SetKaavio(TKiertoTuntiKaavio* Value) { FKaavio = Value; }
  TKiertoTuntiPositio* Positio() const { return FPositio; }
  // A new value throws the edited copy away and copies the position afresh.
  void SetPositio(TKiertoTuntiPositio* Value);
  // The editable copy; null while no position is edited.
  TKiertoTuntiPositio* MuutosPositio() const { return FMuutosPositio.get(); }

  void ClearMuutosPositioTunnit();
  // Moves the pressed lesson between its position and the alternative time.
  void ChangeMuutosVaihtoehtoinenAika();
  TColor TaustaVari() override;
  void UpdateHaku() override {}
  // The position texts of one cell (what Paint writes there).
  QString SoluTeksti(int32_t Paiva, TSijGridTunti* Tunti) const;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState, int, int) override {}
  void MouseUp(TMouseButton, TShiftState, int, int) override {}

 private:
  void VapautaKopio();
  void LisaaTunti(int32_t Paiva, TSijGridTunti* Tunti);
  void PoistaTunti(TKiertoTuntiPositioTunti* Tunti);
  void PiirraPositiot(TCanvas* C);

  bool FResizeKesken = false;
  TKiertoTuntiKaavio* FKaavio = nullptr;
  TKiertoTuntiPositio* FPositio = nullptr;
  std::unique_ptr<TKiertoTuntiPositio> FMuutosPositio;
};

}  // namespace vakrisijoittelu
