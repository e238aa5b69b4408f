// The session's view of the program-wide busy and progress indicator. The
// indicator itself is a control of the user interface; it derives from
// TVuzirIndicator and installs itself with SetVuzir when it is created.
// Until then every call here does nothing.
#pragma once

#include <cstdint>

#include "platform/Object.h"

class TVuzirIndicator : public TObject {
 public:
  virtual bool Visible() const = 0;
  virtual int32_t Prosentti() const = 0;
  // Shows the indicator (Visible true, progress cursor shown).
  virtual void ShowForm(TObject* Caller) = 0;
  // Hides it (Visible false, percentage 0, progress cursor hidden).
  virtual void HideForm() = 0;
  // Sets the percentage; a changed value goes on to the progress cursor.
  // Called from any thread.
  virtual void SetProsentti(int32_t Value) = 0;
  // Index * 100 div Total while visible; 0 for a Total of 0 or less.
  void Update(int64_t Index, int64_t Total);
};

// The program-wide indicator, or nullptr before it exists.
TVuzirIndicator* Vuzir();
// Installs (not owned) or removes (nullptr) the indicator; returns the old.
TVuzirIndicator* SetVuzir(TVuzirIndicator* Value);

// The calls the session makes; each does nothing without an indicator.
bool VuzirVisible();
void VuzirShowForm();
void VuzirHideForm();
int32_t VuzirProsentti();
void VuzirSetProsentti(int32_t Value);
