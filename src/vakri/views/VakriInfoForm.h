// The floating window of an info area: its own info control showing a copy
// of the area's panel, refreshed from the source panel after every change
// of the model.
#pragma once

#include <memory>

#include "platform/Forms.h"

class TCustomInfoPanel;
class TInfoCtrl;
class TUpdateOlio;

class TInfoForm : public TForm {
 public:
  explicit TInfoForm(TComponent* AOwner = nullptr);
  ~TInfoForm() override;

  // Copies Info into the form's own panel (made on the first call).
  void Kloonaa(TCustomInfoPanel* Info);
  // The form's painting: caption and copy from the source panel, refilled.
  void PaintInfo();

  TInfoCtrl* InfoArea() const { return FInfoArea; }
  TCustomInfoPanel* InfoPanel() const { return FInfoPanel.get(); }
  TCustomInfoPanel* OrigInfoPanel() const { return FOrigInfoPanel; }

  TNotifyEvent OnCloseForm;

 private:
  void FormCreate();
  void FormShow();
  void FormClose(TCloseAction& Action);
  void FormDestroy();
  void Paivita();

  TUpdateOlio* FUpdateOlio = nullptr;
  TInfoCtrl* FInfoArea = nullptr;
  std::unique_ptr<TCustomInfoPanel> FInfoPanel;
  TCustomInfoPanel* FOrigInfoPanel = nullptr;
  bool FInit = false;
};
