// The editable lists of a school's other work (column family 1500) and of
// its projects (family 1600).
#pragma once

#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"

class TMuuTyoTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TMuuTyoTiedotCtrl)
  explicit TMuuTyoTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  void CreateSarakkeet(const QString& Nakyvat) override;
  // The selected item when exactly one is selected.
  TRyhma* AktiivinenRyhma() override;
  // A periodised or placed item makes the question longer.
  bool PoistaValitut(const QString& Teksti) override;
  uint8_t LaskutunnisteOsat() override;

  // Bound by the base-data panel.
  TMenuItem* MuuTyoResurssit() const { return FMuuTyoResurssit; }
  TMenuItem* MuuTyoOpetusryhmat() const { return FMuuTyoOpetusryhmat; }
  TMenuItem* MuodostaArvKirjat() const { return FMuodostaArvKirjat; }

 private:
  TMenuItem* FMuuTyoResurssit = nullptr;
  TMenuItem* FMuuTyoOpetusryhmat = nullptr;
  TMenuItem* FMuodostaArvKirjat = nullptr;
};

class TProjektiTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TProjektiTiedotCtrl)
  explicit TProjektiTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
  uint8_t LaskutunnisteOsat() override;
};
