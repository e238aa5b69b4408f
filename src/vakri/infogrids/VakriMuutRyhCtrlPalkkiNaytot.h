// The display grids of lesson bars built on the bar-grid base: the full bar
// list, the short list of placements, the lesson editor's own list of the
// placements it edits (checked rows are left out of the edit), and the
// bar-kind column.
#pragma once

#include <QString>

#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/model/VakriViite.h"

// "Opetusta", "Muu työ" or "Varaus" by the bar's kind.
class TPalkinTyyppiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinTyyppiSarake)
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override { return GetInfo(Olio); }
};

// Every bar with its classes, resources, types, length, period and
// placement; the resource and type columns follow the group grid's layout.
class TNaytaPalkitTiedotCtrl : public TNaytaCustomPalkitTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaPalkitTiedotCtrl)
  explicit TNaytaPalkitTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void CreateNaytaSarakkeet() override;
};

// Placements: the bar, its length, period, dates and placement.
class TNaytaPalkitSijoitusTiedotCtrl : public TNaytaCustomPalkitTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaPalkitSijoitusTiedotCtrl)
  explicit TNaytaPalkitSijoitusTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void CreateNaytaSarakkeet() override;
};

// The lesson editor's list of the placements it edits; the check column
// "Ohita" marks those the edit must leave alone.
class TNaytaEditoriPalkitTiedotCtrl : public TNaytaTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaEditoriPalkitTiedotCtrl)
  explicit TNaytaEditoriPalkitTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
};

// The five placement columns, the name column "Palkit" first and "Jakso"
// the sort column; shared by the placement and editor lists.
void LisaaPalkkiSijoitusSarakkeet(TNaytaTiedotCtrl* Grid);

class TOppilas;

// The bars of a group for choosing those one student attends: the selected
// rows are the bars the student is present in.
class TValitsePalkitLasnaoloTiedotCtrl : public TNaytaCustomPalkitTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TValitsePalkitLasnaoloTiedotCtrl)
  explicit TValitsePalkitLasnaoloTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
  TOppilas* SelectedOppilas() const { return FSelectedOppilas; }
  void SetSelectedOppilas(TOppilas* Value);

 private:
  TVakriViite<TOppilas> FSelectedOppilas;
};

// The bar's student count with the grid's current choice for its student
// applied; no sum.
class TPalkinLasnaoloLkmSarake : public TPalkinOppLkmSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinLasnaoloLkmSarake)
  TPalkinLasnaoloLkmSarake();

 protected:
  TVakriBaseClass* LasnaoloOppilas() override;
};
