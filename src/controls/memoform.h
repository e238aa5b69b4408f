// Modal free-text dialogs: a memo with OK and cancel, and the one-line
// additional-information text with the registry's ready-made texts above it.
#pragma once

#include <QString>

#include "platform/Forms.h"
#include "platform/Keys.h"

class TMemo;
class TPanel;
class TButton;
class TLabel;
class TListBox;
class TActionList;
class TAction;

// Base of both dialogs. Its controls and actions are public raw pointers, null until assigned,
// while the original text and the result code are protected so that the derived form can use them.
class TMemoFrm : public TForm {
 public:
  explicit TMemoFrm(TComponent* AOwner = nullptr);
  ~TMemoFrm() override;

  TMemo* MainMemo = nullptr;
  TPanel* AlaPaneeli = nullptr;
  TButton* OkBtn = nullptr;
  TButton* HylkaaBtn = nullptr;
  TActionList* ActionList = nullptr;
  TAction* SaveAction = nullptr;
  TAction* SelectAll = nullptr;
  TAction* Copy = nullptr;
  TAction* Cut = nullptr;
  TAction* Paste = nullptr;

  QString Teksti() const;
  void SetTeksti(const QString& Value);
  // Right-trimmed, double quotes turned into single ones.
  QString SafeTeksti() const;
  void SetWordWrap(bool Value);
  // Gives -1 until another value is stored in FResult, so -1 can be told apart from a result that
  // was set.
  int Result() const { return FResult; }

  void FormCreate();
  void OkBtnClick(TObject* Sender);
  void HylkaaBtnClick(TObject* Sender);
  void MainMemoKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void SelectAllExecute(TObject* Sender);
  void CopyExecute(TObject* Sender);
  void CutExecute(TObject* Sender);
  void PasteExecute(TObject* Sender);

 protected:
  QString FOrigTxt;
  int FResult = -1;
};

class TLisatietoMemoFrm : public TMemoFrm {
 public:
  explicit TLisatietoMemoFrm(TComponent* AOwner = nullptr);
  ~TLisatietoMemoFrm() override;

  int ShowModal();
  QString TekstiRivivaihdotPois() const;
  void JarjestaForm();

  // Hands out the list box itself, not a copy of its items, so what a caller changes shows in the
  // dialog. The pointer starts as null.
  TListBox* Lisatiedot() const { return FLisatiedot; }

 protected:
  void Resize() override;

 private:
  void MemoChange(TObject* Sender);
  TLabel* FLisaa = nullptr;
  TListBox* FLisatiedot = nullptr;
  TLabel* FLisatietoja = nullptr;
};
