// The staff grids (column family 1800) and the teachers' working-time
// display grid.
#pragma once

#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPerusRes.h"

class THloTiedotCtrl : public TPerusResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(THloTiedotCtrl)
  explicit THloTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
  // Cost centre and billing codes 1 and 2 as far as their columns show.
  uint8_t LaskutunnisteOsat() override;
};

// Staff for looking and picking.
class TNaytaHloTiedotCtrl : public TNaytaResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaHloTiedotCtrl)
  explicit TNaytaHloTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
};

// Teachers with their total working time, teaching and other work: targets,
// planned hours and differences.
class TNaytaOptTyoaikaTiedotCtrl : public TNaytaTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaOptTyoaikaTiedotCtrl)
  explicit TNaytaOptTyoaikaTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
};
