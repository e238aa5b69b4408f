// The course-selections window.
#pragma once

#include "vakri/views/VakriIkkunatCtrl.h"

class TJaksoValintaCtrl;

class TValForm : public TVakriIkkuna {
 public:
  explicit TValForm(TComponent* AOwner = nullptr);
  ~TValForm() override;

  void ReleaseSubForms() override;
  // The period selector of the tool bar.
  TJaksoValintaCtrl* JaksoValinta() const { return FJaksoValinta; }

  // The tab the window is on; a new window of the kind starts on FActiveTab.
  int GetActiveTab() const { return FActiveTab; }
  int FActiveTab = 0;

 protected:
  void Naytetaan() override;

 private:
  TJaksoValintaCtrl* FJaksoValinta = nullptr;
  bool FJaksoAlustettu = false;
};
