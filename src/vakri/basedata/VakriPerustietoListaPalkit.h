// Two list panels that other windows place inside their own dialogs and
// editors: the placements of one period (for choosing bars) and the
// positions of one rotation chart. Neither has an edit strip.
#pragma once

#include <cstdint>
#include <functional>

#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/model/VakriViite.h"

class TJakso;
class TKiertoTuntiKaavio;
class TNaytaPalkitTiedotCtrl;
class TRastiSarake;
class TKiertoTuntiKaavioCtrl;

// The owner's row filter: true keeps the object.
using TCheckOlioEvent = std::function<bool(TObject* Olio)>;

class TPalkkiPerustietoEdit : public TCaptionPerusTietoEdit {
 public:
  explicit TPalkkiPerustietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  // The placements on the period's days (nothing without days).
  uint32_t HaeUudetTiedot() override;

  TJakso* Jakso() const { return FJakso; }
  // Does not refresh: the owner calls Paivita.
  void SetJakso(TJakso* Value);
  bool MyosMuutJJarj() const { return FMyosMuutJJarj; }
  void SetMyosMuutJJarj(bool Value) { FMyosMuutJJarj = Value; }
  TRastiSarake* CheckSarake() const { return FCheckSarake; }
  void SetCheckSarake(TRastiSarake* Value) { FCheckSarake = Value; }
  bool CheckEnabled() const { return FCheckEnabled; }
  // Shows the check column (21 pixels) or hides it (width 0).
  void SetCheckEnabled(bool Value);
  TNaytaPalkitTiedotCtrl* Grid() const;
  // The display grid's own column catalogue (the base's call leaves a
  // display grid without columns), then the filter strip.
  void CreateSarakkeet(const QString& Nakyvat = QString());

  TCheckOlioEvent OnFilter;

 private:
  TVakriViite<TJakso> FJakso;
  bool FMyosMuutJJarj = false;
  TRastiSarake* FCheckSarake = nullptr;
  bool FCheckEnabled = false;
};

class TKiertoTuntiKaavioPerustietoEdit : public TCaptionPerusTietoEdit {
 public:
  explicit TKiertoTuntiKaavioPerustietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  // The chart's positions in the chart's order.
  uint32_t HaeUudetTiedot() override;

  // The chart shown; nullptr when none or when it no longer exists.
  TKiertoTuntiKaavio* Kaavio() const;
  // Refreshes only when the chart changes.
  void SetKaavio(TKiertoTuntiKaavio* Value);
  uint32_t KaavioIdx() const { return FKaavioIdx; }
  TKiertoTuntiKaavioCtrl* Grid() const;

  TNotifyEvent OnListClick;
  std::function<bool(TObject* Sender)> OnListCheckChanges;
  // The grid's check and click events, raised with the panel as Sender.
  bool ListaCheckChanges(TObject* Sender);
  void ListaClick(TObject* Sender);

 private:
  uint32_t FKaavioIdx = 0;
};
