// Message dialogs, the input box and the common dialogs; every one goes
// through the interaction service.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Set.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbClose };
using TMsgDlgButtons = TSet<TMsgDlgBtn, 16>;

inline const TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline const TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// Draws a standard icon (IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION,
// IDI_ASTERISK) as the style draws it, size x size pixels at x, y.
// Returns false for an unknown icon number.
bool DrawSystemIcon(TCanvas& canvas, int x, int y, int iconId, int size = 32);

// The modal result a button answers with (mbYes -> mrYes, ...).
int ModalResultOfButton(TMsgDlgBtn button);

// A message with buttons; returns the modal result of the button pressed.
// The caption is the type's ("Warning", "Error", "Information",
// "Confirmation"; the application title for mtCustom).
int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx,
               TMsgDlgBtn defaultButton);
// A message with OK, captioned with the application title.
void ShowMessage(const QString& msg);
// MB_ flags in, IDOK… out.
int MessageBox(const QString& text, const QString& caption, unsigned flags);

// The entered text, or Default when cancelled.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
// True and the entered text in value when OK was pressed.
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
// Folder picker; true and the folder in directory when chosen.
bool SelectDirectory(const QString& caption, const QString& root, QString& directory);

class TCommonDialog : public TComponent {
 public:
  explicit TCommonDialog(TComponent* owner = nullptr) : TComponent(owner) {}
  virtual bool Execute() = 0;
};

enum TOpenOption {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden
};
using TOpenOptions = TSet<TOpenOption, 32>;

class TOpenDialog : public TCommonDialog {
 public:
  explicit TOpenDialog(TComponent* owner = nullptr) : TCommonDialog(owner) {}
  bool Execute() override;

  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& s) { FFileName = s; }
  const QStringList& Files() const { return FFiles; }
  const QString& Filter() const { return FFilter; }
  void SetFilter(const QString& s) { FFilter = s; }
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int i) { FFilterIndex = i; }
  const QString& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const QString& s) { FDefaultExt = s; }
  const QString& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const QString& s) { FInitialDir = s; }
  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& s) { FTitle = s; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions o) { FOptions = o; }

 protected:
  bool DoExecute(bool save);

 private:
  QString FFileName;
  QStringList FFiles;
  QString FFilter;
  int FFilterIndex = 1;
  QString FDefaultExt;
  QString FInitialDir;
  QString FTitle;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* owner = nullptr) : TOpenDialog(owner) {}
  bool Execute() override;
};

class TFontDialog : public TCommonDialog {
 public:
  explicit TFontDialog(TComponent* owner = nullptr);
  ~TFontDialog() override;
  bool Execute() override;
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont& f) { FFont->Assign(f); }

 private:
  std::unique_ptr<TFont> FFont;
};

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = TSet<TColorDialogOption, 8>;

class TColorDialog : public TCommonDialog {
 public:
  explicit TColorDialog(TComponent* owner = nullptr) : TCommonDialog(owner) {}
  bool Execute() override;
  TColor Color() const { return FColor; }
  void SetColor(TColor c) { FColor = c; }
  // "ColorA=hex" lines (hex of the TColor value), as the dialog keeps them.
  const QStringList& CustomColors() const { return FCustomColors; }
  void SetCustomColors(const QStringList& l) { FCustomColors = l; }
  TColorDialogOptions Options() const { return FOptions; }
  void SetOptions(TColorDialogOptions o) { FOptions = o; }
  // The window title while shown; empty for the platform's own.
  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& t) { FTitle = t; }

 private:
  QString FTitle;
  TColor FColor = clBlack;
  QStringList FCustomColors;
  TColorDialogOptions FOptions;
};

enum TPrintRange { prAllPages, prSelection, prPageNums };

class TPrinterSetupDialog : public TCommonDialog {
 public:
  explicit TPrinterSetupDialog(TComponent* owner = nullptr) : TCommonDialog(owner) {}
  bool Execute() override;
  // The printer chosen (by name); empty for the default one.
  const QString& PrinterName() const { return FRequest.PrinterName; }
  void SetPrinterName(const QString& n) { FRequest.PrinterName = n; }

 protected:
  TPrintRequest FRequest;
};

class TPrintDialog : public TPrinterSetupDialog {
 public:
  explicit TPrintDialog(TComponent* owner = nullptr) : TPrinterSetupDialog(owner) {}
  bool Execute() override;
  int Copies() const { return FRequest.Copies; }
  void SetCopies(int c) { FRequest.Copies = c; }
  bool Collate() const { return FRequest.Collate; }
  void SetCollate(bool c) { FRequest.Collate = c; }
  int FromPage() const { return FRequest.FromPage; }
  void SetFromPage(int p) { FRequest.FromPage = p; }
  int ToPage() const { return FRequest.ToPage; }
  void SetToPage(int p) { FRequest.ToPage = p; }
  int MinPage() const { return FRequest.MinPage; }
  void SetMinPage(int p) { FRequest.MinPage = p; }
  int MaxPage() const { return FRequest.MaxPage; }
  void SetMaxPage(int p) { FRequest.MaxPage = p; }
  TPrintRange PrintRange() const { return FRequest.PrintRange ? prPageNums : prAllPages; }
  void SetPrintRange(TPrintRange r) { FRequest.PrintRange = r == prPageNums; }
};
