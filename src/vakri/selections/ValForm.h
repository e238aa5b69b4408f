// The course-selections window.
#pragma once

#include "vakri/views/VakriIkkunatCtrl.h"

class TValForm : public TVakriIkkuna {
 public:
  explicit TValForm(TComponent* AOwner = nullptr);
  ~TValForm() override;

  void ReleaseSubForms() override;

  // The tab the window is on; a new window of the kind starts on FActiveTab.
  int GetActiveTab() const { return FActiveTab; }
  int FActiveTab = 0;
};
