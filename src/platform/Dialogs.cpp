/*
 * Each dialog call here fills a request record with its starting values, hands it to
 * Interaction(), and reads the user's answer out of the same record. The message functions return
 * a modal result. The other dialogs return false on cancel and copy the answer into the caller's
 * variable or their own fields only after a true, so a cancelled dialog keeps the earlier choice.
 * The two printer dialogs instead pass their FRequest member itself, which lives on between runs.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>

#include "platform/Forms.h"
#include "platform/Printers.h"
#include "platform/StringList.h"

// Also false, with nothing drawn, when the canvas has no painter or the application no style.
bool DrawSystemIcon(TCanvas& canvas, int x, int y, int iconId, int size) {
  QStyle::StandardPixmap sp;
  switch (iconId) {
    case IDI_HAND: sp = QStyle::SP_MessageBoxCritical; break;
    case IDI_QUESTION: sp = QStyle::SP_MessageBoxQuestion; break;
    case IDI_EXCLAMATION: sp = QStyle::SP_MessageBoxWarning; break;
    case IDI_ASTERISK: sp = QStyle::SP_MessageBoxInformation; break;
    default: return false;
  }
  QPainter* p = canvas.Painter();
  QStyle* style = QApplication::style();
  if (!p || !style) return false;
  // An icon may supply a smaller pixmap than asked for; drawing into a rectangle of size x size
  // scales it to fit.
  const QPixmap pm = style->standardIcon(sp).pixmap(size, size);
  p->drawPixmap(QRect(x, y, size, size), pm);
  return true;
}

int ModalResultOfButton(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbClose: return mrClose;
  }
  // Reached only by a value outside the enum, since each button has its case.
  return mrNone;
}

namespace {
QString CaptionOf(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirmation");
    default: return Application->Title();
  }
}

int IconOf(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return IDI_WARNING;
    case mtError: return IDI_ERROR;
    case mtInformation: return IDI_INFORMATION;
    case mtConfirmation: return IDI_QUESTION;
    default: return 0;
  }
}

// Common body of both MessageDlg forms. A null defaultButton leaves the choice of the default to
// the rules below.
int Ask(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, const TMsgDlgBtn* defaultButton) {
  TMessageRequest r;
  r.Caption = CaptionOf(type);
  r.Text = msg;
  r.Icon = IconOf(type);
  // A set has no order of its own, so this array fixes it: {mbCancel, mbNo, mbYes} gives mrYes,
  // mrNo, mrCancel.
  const TMsgDlgBtn order[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbClose};
  for (TMsgDlgBtn b : order)
    if (buttons.Contains(b)) r.Buttons.push_back(ModalResultOfButton(b));
  // An empty set gets an OK button, which also keeps front() below valid.
  if (r.Buttons.empty()) r.Buttons.push_back(mrOk);
  auto has = [&](int mr) { return std::find(r.Buttons.begin(), r.Buttons.end(), mr) != r.Buttons.end(); };
  // A default that is not among the buttons is ignored. Then OK is tried, then Yes, then the first
  // button: mbAbortRetryIgnore gives mrAbort.
  if (defaultButton && buttons.Contains(*defaultButton))
    r.DefaultButton = ModalResultOfButton(*defaultButton);
  else if (has(mrOk))
    r.DefaultButton = mrOk;
  else if (has(mrYes))
    r.DefaultButton = mrYes;
  else
    r.DefaultButton = r.Buttons.front();
  // The answer for cancelling is Cancel, else No, else OK. With none of them, as in
  // mbAbortRetryIgnore, it is 0.
  r.CancelButton = has(mrCancel) ? mrCancel : has(mrNo) ? mrNo : has(mrOk) ? mrOk : 0;
  return Interaction().Message(r);
}
}  // namespace

int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  return Ask(msg, type, buttons, nullptr);
}

int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int, TMsgDlgBtn defaultButton) {
  return Ask(msg, type, buttons, &defaultButton);
}

// OK is the cancel answer too, so there is nothing to tell apart and the result is dropped.
void ShowMessage(const QString& msg) {
  TMessageRequest r;
  r.Caption = Application->Title();
  r.Text = msg;
  r.Buttons = {mrOk};
  r.DefaultButton = mrOk;
  r.CancelButton = mrOk;
  Interaction().Message(r);
}

int MessageBox(const QString& text, const QString& caption, unsigned flags) {
  TMessageRequest r = MessageRequestFromFlags(text, caption, flags);
  return Interaction().Message(r);
}

// A cancel and an OK on the unchanged text give the same result; callers that must tell them apart
// use InputQuery.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
  QString value = defaultValue;
  return InputQuery(caption, prompt, value) ? value : defaultValue;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
  TInputRequest r;
  r.Caption = caption;
  r.Prompt = prompt;
  r.Value = value;
  if (!Interaction().Input(r)) return false;
  value = r.Value;
  return true;
}

// root is only the starting folder when directory comes in empty; it does not limit the choice.
bool SelectDirectory(const QString& caption, const QString& root, QString& directory) {
  TFolderRequest r;
  r.Caption = caption;
  r.Directory = directory.isEmpty() ? root : directory;
  if (!Interaction().Folder(r)) return false;
  directory = r.Directory;
  return true;
}

bool TOpenDialog::DoExecute(bool save) {
  TFileRequest r;
  r.Save = save;
  r.Title = FTitle;
  r.Filter = FFilter;
  r.FilterIndex = FFilterIndex;
  r.DefaultExt = FDefaultExt;
  r.InitialDir = FInitialDir;
  r.FileName = FFileName;
  r.MultiSelect = FOptions.Contains(ofAllowMultiSelect);
  r.OverwritePrompt = FOptions.Contains(ofOverwritePrompt);
  r.FileMustExist = FOptions.Contains(ofFileMustExist);
  if (!Interaction().File(r)) return false;
  FFiles = r.Files;
  FFileName = r.FileName;
  // An answer without a positive index keeps the filter set before.
  if (r.FilterIndex > 0) FFilterIndex = r.FilterIndex;
  return true;
}

bool TOpenDialog::Execute() { return DoExecute(false); }
bool TSaveDialog::Execute() { return DoExecute(true); }

TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner), FFont(std::make_unique<TFont>()) {}
TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
  TFontRequest r;
  r.Name = FFont->Name();
  r.Size = FFont->Size();
  const TFontStyles st = FFont->Style();
  r.Bold = st.Contains(fsBold);
  r.Italic = st.Contains(fsItalic);
  r.Underline = st.Contains(fsUnderline);
  r.StrikeOut = st.Contains(fsStrikeOut);
  r.Color = FFont->Color();
  if (!Interaction().Font(r)) return false;
  FFont->SetName(r.Name);
  // A size of 0 or less in the answer leaves the font's size as it was.
  if (r.Size > 0) FFont->SetSize(r.Size);
  // The set is built from empty, so a style switched off in the dialog is really removed.
  TFontStyles ns;
  if (r.Bold) ns.Include(fsBold);
  if (r.Italic) ns.Include(fsItalic);
  if (r.Underline) ns.Include(fsUnderline);
  if (r.StrikeOut) ns.Include(fsStrikeOut);
  FFont->SetStyle(ns);
  FFont->SetColor(r.Color);
  return true;
}

bool TColorDialog::Execute() {
  TColorRequest r;
  r.Color = FColor;
  r.CustomColors = FCustomColors;
  r.FullOpen = FOptions.Contains(cdFullOpen);
  r.Title = FTitle;
  if (!Interaction().Color(r)) return false;
  FColor = r.Color;
  FCustomColors = r.CustomColors;
  return true;
}

bool TPrinterSetupDialog::Execute() {
  // The dialog works on the program's printer: it opens on the printer in
  // use and its orientation, and what is chosen becomes the printer's.
  TPrinter* p = Printer();
  const int valittu = p->PrinterIndex();
  // A name set earlier wins over the printer in use; with no printer selected the name stays
  // empty.
  if (FRequest.PrinterName.isEmpty() && valittu >= 0) FRequest.PrinterName = p->Printers()->Strings(valittu);
  FRequest.Landscape = p->Orientation() == poLandscape;
  if (!Interaction().Print(FRequest, true)) return false;
  // The printer is not switched during a print job, nor when the name is not in the list or is
  // already the selected one.
  if (!p->Printing()) {
    const int i = p->Printers()->IndexOf(FRequest.PrinterName);
    if (i >= 0 && i != valittu) p->SetPrinterIndex(i);
  }
  p->SetOrientation(FRequest.Landscape ? poLandscape : poPortrait);
  return true;
}
bool TPrintDialog::Execute() { return Interaction().Print(FRequest, false); }
