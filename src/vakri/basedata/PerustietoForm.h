// The base-data window.
#pragma once

#include "vakri/views/VakriIkkunatCtrl.h"

class TPerustietoForm : public TVakriIkkuna {
 public:
  explicit TPerustietoForm(TComponent* AOwner = nullptr);
  ~TPerustietoForm() override;

  void ReleaseSubForms() override;

  // The tab the window is on; a new window of the kind starts on FActiveTab.
  int GetActiveTab() const { return FActiveTab; }
  int FActiveTab = 0;
};
