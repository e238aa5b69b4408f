// The base-data window.
#pragma once

#include <QString>

#include "vakri/views/VakriIkkunatCtrl.h"

class TPerustietoForm : public TVakriPaaForm {
 public:
  explicit TPerustietoForm(TComponent* AOwner = nullptr);
  ~TPerustietoForm() override;

  QString IkkunanNimi() const override;
  void ReleaseSubForms() override;

  // The tab the window is on; a new window of the kind starts on FActiveTab.
  int GetActiveTab() const { return FActiveTab; }
  int FActiveTab = 0;

  TMainMenu* MainMenu() const { return FMainMenu; }
  TMenuItem* IkkunaItem() const { return FIkkunaItem; }
  TIkkunatMenu* IkkunatMenu() const { return FValikot.Ikkunat.get(); }
  TUusiMenu* UusiMenu() const { return FValikot.Uusi.get(); }

 private:
  TMainMenu* FMainMenu;
  TMenuItem* FIkkunaItem;
  TVakriIkkunanValikot FValikot;
};
