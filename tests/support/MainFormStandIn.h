// A plain hidden form in the main form's place for a scope, as the main
// screen is in the program: a window the test makes through
// Application->CreateForm does not become the main form, and closing it
// does not end the program (Application->Terminated stays clear for the
// tests after it). The previous main form comes back when the scope ends.
#pragma once

#include "platform/Forms.h"

namespace testsupport {

class TMainFormStandIn {
 public:
  TMainFormStandIn() : FSaved(Application->MainForm()) { Application->SetMainForm(&FForm); }
  ~TMainFormStandIn() { Application->SetMainForm(FSaved); }
  TMainFormStandIn(const TMainFormStandIn&) = delete;
  TMainFormStandIn& operator=(const TMainFormStandIn&) = delete;

 private:
  TForm FForm;
  TCustomForm* FSaved;
};

}  // namespace testsupport
