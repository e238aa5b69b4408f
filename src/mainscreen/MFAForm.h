// Turns multi-factor sign-in (authenticator app codes) on or off for the
// logged-in user. The server makes and checks every secret; the wizard only
// carries them between the user and the server.
#pragma once

#include <QString>
#include <memory>

#include "controls/SpeechBubbleCtrl.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"

class TClientTalkBase;

enum TMFAStep { mfaInit, mfaAskPassword, mfaShowQR, mfaAskCode, mfaShowBackup, mfaFinal };

class TMFAWizardForm : public TForm {
 public:
  TMFAWizardForm(TComponent* AOwner, TClientTalkBase* Session);
  ~TMFAWizardForm() override;

  TPaintBox* QRCodePaintBox = nullptr;
  TButton* BtnNext = nullptr;
  TLabel* EditboxLabel = nullptr;
  TEdit* Editbox = nullptr;
  TButton* BtnExit = nullptr;

  TMFAStep Step() const { return FStep; }
  TSpeechBubbleControl* Info() const { return FInfo.get(); }
  TBitmap* QRCodeBitmap() const { return FQRCodeBitmap.get(); }

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormShow(TObject* Sender);
  void BtnNextClick(TObject* Sender);
  void BtnExitClick(TObject* Sender);
  void EditboxKeyPress(TObject* Sender, QChar& Key);
  void QRCodePaintBoxPaint(TObject* Sender);

 private:
  void SetStep(TMFAStep Value);
  bool CheckStep();
  void BuildQRCode();
  void PlaceBelow(TControl* Control, TControl* Above, int Gap);
  void PlaceEditbox(TControl* Above, int Gap);

  TClientTalkBase* FSession;
  std::unique_ptr<TSpeechBubbleControl> FInfo;
  std::unique_ptr<TBitmap> FQRCodeBitmap;
  TMFAStep FStep = mfaInit;
  bool FMFAEnabled = false;
  QString FSharedSecret;
  QString FQRCode;
  QString FBackupCode;
};
