// The question asked before a mass change of a multi-row field: add new
// rows, replace the existing rows or complete the last filled row. The
// answer becomes the field control's group-change mode.
#pragma once

#include <cstdint>

#include "platform/Forms.h"

class TButton;
class TMemo;
class TPanel;
class TRadioButton;

class TMoniriviKysymys : public TForm {
 public:
  explicit TMoniriviKysymys(TComponent* AOwner = nullptr);

  // 0 none (left with Hylkää or closed), 1 add rows, 2 change or delete,
  // 3 complete the last filled row.
  int32_t Tulos() const { return FTulos; }

  TPanel* Panel1 = nullptr;
  TPanel* Panel2 = nullptr;
  TPanel* Panel3 = nullptr;
  TRadioButton* AddMode = nullptr;
  TRadioButton* ChangeMode = nullptr;
  TRadioButton* LastMode = nullptr;
  TMemo* AddViesti = nullptr;
  TMemo* ChangeViesti = nullptr;
  TMemo* LastViesti = nullptr;
  TButton* Ok = nullptr;
  TButton* Hylkaa = nullptr;

  void FormShow();
  void AddModeClick(TObject* Sender);
  void OkClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void AddViestiEnter(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  int32_t FTulos = 0;
  bool FAsettaa = false;
};
