// "Test": a developer window that stresses the server's group-selection
// commands by taking a student out of a group and back again (or in and
// out) as many times as asked.
#pragma once

#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TVakriKoulu;

class TTestForm : public TForm {
 public:
  explicit TTestForm(TComponent* AOwner = nullptr);

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TEdit* TestRyhma = nullptr;
  TEdit* TestOpp = nullptr;
  TEdit* TestCount = nullptr;
  TButton* TestValOnOff = nullptr;

  TVakriKoulu* FKoulu = nullptr;

  void TestValOnOffClick(TObject* Sender);

 protected:
  // Freed when closed; it goes with the file's other windows.
  void DoClose(TCloseAction& Action) override;
};
