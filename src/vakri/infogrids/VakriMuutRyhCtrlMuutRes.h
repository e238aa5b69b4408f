// The editable list of a school's other resources (column family 500).
#pragma once

#include "vakri/infogrids/VakriMuutRyhCtrlPerusRes.h"

class TMuutResCtrl : public TPerusResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TMuutResCtrl)
  explicit TMuutResCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  uint8_t LaskutunnisteOsat() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
};
