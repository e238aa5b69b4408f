// The editable list of a school's teachers (column family 300): workload
// columns, the registry workload commands and the work-time-type commands.
#pragma once

#include <functional>

#include "vakri/infogrids/VakriMuutRyhCtrlPerusRes.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"

class TOptTiedotCtrl : public TPerusResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TOptTiedotCtrl)
  explicit TOptTiedotCtrl(TComponent* AOwner = nullptr);

  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  uint8_t LaskutunnisteOsat() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
  // Opens the selected teachers' workload cards in the registry.
  void AvaaTyomaaraRekClick(TObject* Sender);
  // The field-search line of the workload cards of registry cards Numerot.
  static QString TyomaaraHakuRivi(const std::vector<int32_t>& Numerot);

  TKanta* TyomaaraKanta() const { return FTyomaaraKanta; }
  void SetTyomaaraKanta(TKanta* Value) { FTyomaaraKanta = Value; }
  TMenuItem* AvaaTyomaaraRek() const { return FAvaaTyomaaraRek; }
  TMenuItem* TunnitSelkarseen() const { return FTunnitSelkarseen; }
  TMenuItem* LisaaTALaji() const { return FLisaaTALaji; }
  TMenuItem* AvaaTALajit() const { return FAvaaTALajit; }

 private:
  TKanta* FTyomaaraKanta = nullptr;
  TMenuItem* FAvaaTyomaaraRek = nullptr;
  TMenuItem* FTunnitSelkarseen = nullptr;
  TMenuItem* FLisaaTALaji = nullptr;
  TMenuItem* FAvaaTALajit = nullptr;
};
