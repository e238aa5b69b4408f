// The folder picker of the functions that write files into a folder of the
// user's choice; in save mode it can also create a new folder.
#pragma once

#include <QString>

#include "platform/Component.h"
#include "platform/ExtCtrls.h"
#include "platform/FileCtrl.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TDirDialogForm : public TForm {
 public:
  explicit TDirDialogForm(TComponent* AOwner = nullptr);

  TDriveComboBox* DriveBox = nullptr;
  TDirectoryListBox* DirBox = nullptr;
  TLabel* AsemaLbl = nullptr;
  TLabel* PolkuLbl = nullptr;
  TEdit* Polku = nullptr;
  TButton* OkButton = nullptr;
  TButton* PeruutaButton = nullptr;
  TButton* UusiDir = nullptr;
  TPanel* UusiDirPanel = nullptr;
  TLabel* UusiDirCaption = nullptr;
  TEdit* UusiDirNimi = nullptr;
  TButton* UusiOk = nullptr;
  TButton* UusiCancel = nullptr;

  bool OkClicked() const { return FOkClicked; }
  bool SaveMode() const { return FSaveMode; }
  void SetSaveMode(bool Value);
  // The text of the path box; writing moves the folder list there.
  QString Path() const;
  void SetPath(const QString& Value);

  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void DriveBoxChange(TObject* Sender);
  void DirBoxClick(TObject* Sender);
  void DirBoxMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void OkButtonClick(TObject* Sender);
  void PeruutaButtonClick(TObject* Sender);
  void UusiDirClick(TObject* Sender);
  void UusiOkClick(TObject* Sender);
  void UusiCancelClick(TObject* Sender);

 private:
  bool FOkClicked = false;
  bool FSaveMode = false;
};

class TDirDialog : public TPersistent {
 public:
  const QString& Path() const { return FPath; }
  void SetPath(const QString& Value) { FPath = Value; }
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value) { FCaption = Value; }
  bool SaveMode() const { return FSaveMode; }
  void SetSaveMode(bool Value) { FSaveMode = Value; }
  // The window while it runs.
  TDirDialogForm* DialogForm = nullptr;

  // True when the user confirmed a folder, which is then in Path. The
  // process's current folder is the same afterwards.
  bool Execute(TCustomForm* Caller);

 private:
  QString FPath;
  QString FCaption;
  bool FSaveMode = false;
};
