// The editable list of a school's placement types (column family 1300).
#pragma once

#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"

class TSijoitusTyyppiTiedotCtrl : public TVakriTyypitysTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TSijoitusTyyppiTiedotCtrl)
  explicit TSijoitusTyyppiTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
  uint8_t LaskutunnisteOsat() override;
  // Names the reservations and groups that use the selected types.
  bool PoistaValitut(const QString& Teksti) override;
  // Uses of the selected types over the school's bars: a bar counts once
  // for its own type and once more for a per-resource datum naming one.
  void LaskeKaytot(int& Varauksia, int& Ryhmia) const;
};
