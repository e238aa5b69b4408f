// Key-based login for the logged-in user: a new key pair whose private half
// goes to a file the client ini file names, the public half registered on
// the user's account.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/SpeechBubbleCtrl.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TClientTalkBase;

class TRSAKeyForm : public TForm {
 public:
  // KayttajaKortti: the logged user's card in the users register.
  TRSAKeyForm(TComponent* AOwner, TClientTalkBase* Session, int32_t KayttajaKortti);
  ~TRSAKeyForm() override;

  TMemo* KeyMemo = nullptr;
  TButton* BtnGenerate = nullptr;
  TButton* BtnExit = nullptr;

  TSpeechBubbleControl* Info() const { return FInfo.get(); }

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormShow(TObject* Sender);
  void BtnGenerateClick(TObject* Sender);
  void BtnExitClick(TObject* Sender);

 private:
  TClientTalkBase* FSession;
  int32_t FKayttajaKortti;
  std::unique_ptr<TSpeechBubbleControl> FInfo;
};
