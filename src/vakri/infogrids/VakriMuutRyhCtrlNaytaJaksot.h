// The period display grid: the periods of a period system listed for
// looking and choosing, with their start and end dates.
#pragma once

#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"

class TNaytaJaksoTiedotCtrl : public TNaytaTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaJaksoTiedotCtrl)
  explicit TNaytaJaksoTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
};
