// The password change of the registry account. The dialog checks only that
// the new password is given and typed twice alike; the registry server
// judges everything else and answers with a result code.
#pragma once

#include <QString>

#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TSalasanaForm : public TForm {
 public:
  explicit TSalasanaForm(TComponent* AOwner = nullptr);
  ~TSalasanaForm() override;

  TLabel* VanhaLabel = nullptr;
  TLabel* UusiLabel = nullptr;
  TLabel* ToistoLabel = nullptr;
  TEdit* Vanha = nullptr;
  TEdit* Uusi = nullptr;
  TEdit* Toisto = nullptr;
  TButton* Ok = nullptr;
  TButton* Hylkaa = nullptr;

  // Shows the form modally; true once the server has accepted a new
  // password. In forced mode closing without a change asks whether to end
  // the program, and false then means yes.
  bool ChangePasswd(bool Pakollinen);
  bool Vaihdettu() const { return FVaihdettu; }

  void FormShow(TObject* Sender);
  void OkClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void EditKeyPress(TObject* Sender, QChar& Key);

 private:
  void Epaonnistui(const QString& Teksti);
  void TyhjennaKentat();
  bool FPakollinen = false;
  bool FVaihdettu = false;
};
