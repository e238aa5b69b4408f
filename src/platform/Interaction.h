// The one place every modal interaction goes through: modal forms, message
// boxes, the input box, file/folder/font/colour/print dialogs, shell "open"
// and beeps. The program shows Qt dialogs; a test installs a
// TInteractionScript that answers each call in order and fails on anything
// it did not expect.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"

class QAbstractButton;
class QMessageBox;
class QWidget;
class TCustomForm;

// Raised for an interaction a test script did not expect or answered
// wrongly, and for a modal form that could not be closed.
SELKAR_DECLARE_EXCEPTION(EInteractionError, Exception)

// Message box flags (combinable: buttons | icon | default button).
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_RETRYCANCEL = 0x0005;
constexpr unsigned MB_ICONHAND = 0x0010;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x0040;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_DEFBUTTON1 = 0x0000;
constexpr unsigned MB_DEFBUTTON2 = 0x0100;
constexpr unsigned MB_DEFBUTTON3 = 0x0200;
constexpr unsigned MB_APPLMODAL = 0x0000;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;
constexpr unsigned MB_SETFOREGROUND = 0x10000;
constexpr unsigned MB_TOPMOST = 0x40000;

// Message box results; the same numbers as the modal results mrOk..mrNo.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;

// Standard icons by number; drawn with the style's standard icons.
constexpr int IDI_HAND = 32513;
constexpr int IDI_ERROR = IDI_HAND;
constexpr int IDI_QUESTION = 32514;
constexpr int IDI_EXCLAMATION = 32515;
constexpr int IDI_WARNING = IDI_EXCLAMATION;
constexpr int IDI_ASTERISK = 32516;
constexpr int IDI_INFORMATION = IDI_ASTERISK;

// Sounds of MessageBeep: the MB_ICON… values or 0xFFFFFFFF for a plain beep.
constexpr unsigned MB_SIMPLEBEEP = 0xFFFFFFFFu;

enum class TInteractionKind {
  ModalForm,
  Message,
  Input,
  OpenFile,
  SaveFile,
  Folder,
  Font,
  Color,
  PrintSetup,
  Print,
  ShellOpen,
};

QString InteractionKindName(TInteractionKind kind);

// A question with buttons. Buttons hold modal results (mrOk, mrYes, ...;
// the IDOK… numbers are the same); the answer is one of them.
struct TMessageRequest {
  QString Caption;
  QString Text;
  int Icon = 0;  // IDI_… or 0 for none
  std::vector<int> Buttons;
  int DefaultButton = 0;  // a modal result among Buttons, 0 = the first
  int CancelButton = 0;   // the answer of Escape / closing the box
};

// Buttons, icon and default of MessageBox flags.
TMessageRequest MessageRequestFromFlags(const QString& text, const QString& caption, unsigned flags);
// Fills a Qt message box from a request, in the one look every box of the
// program has: plain text buttons like the forms' own, whatever the
// platform theme would put on standard buttons. Returns each button with
// its answer.
std::vector<std::pair<QAbstractButton*, int>> FillMessageBox(QMessageBox& box, const TMessageRequest& request);
// A message box of the program, filled as FillMessageBox does (Buttons:
// each button with its answer). A box without a cancel answer (Yes/No,
// Abort/Retry/Ignore) cannot be closed by its close box or Escape, as the
// original platform's box: only its buttons answer it.
std::unique_ptr<QMessageBox> NewMessageBox(QWidget* parent, const TMessageRequest& request,
                                           std::vector<std::pair<QAbstractButton*, int>>& buttons);

// The form the program's dialogs belong to, and so open over: the active
// form while it shows, else the visible form the user last worked in;
// nullptr when no form shows.
TCustomForm* DialogOwner();

struct TInputRequest {
  QString Caption;
  QString Prompt;
  QString Value;  // in: the proposal; out: the answer
  bool Password = false;
};

struct TFileRequest {
  bool Save = false;
  QString Title;
  QString Filter;       // "Text (*.txt)|*.txt|All (*.*)|*.*"
  int FilterIndex = 1;  // counts from 1
  QString DefaultExt;   // without the dot
  QString InitialDir;
  QString FileName;  // in: the proposal; out: the chosen file (first of Files)
  QStringList Files;
  bool MultiSelect = false;
  bool OverwritePrompt = false;
  bool FileMustExist = false;
};

struct TFolderRequest {
  QString Caption;
  QString Directory;  // in: the start folder; out: the chosen one
};

// What a file dialog shows of a request: the title on one line (a title
// made of a printout's name may hold line breaks), the user's documents
// folder first when no folder is given (not the working folder), and a
// proposed name without line breaks or runs of spaces.
void PrepareFileRequest(TFileRequest& request);
// A dialog title on one line: line breaks and runs of blanks become one space.
QString OneLineTitle(const QString& title);

// Font as the dialog edits it; Color is a TColor value.
struct TFontRequest {
  QString Name;
  int Size = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  int32_t Color = 0;
};

struct TColorRequest {
  int32_t Color = 0;          // TColor
  QStringList CustomColors;   // "ColorA=hex" … "ColorP=hex", hex of the TColor value
  bool FullOpen = false;
  QString Title;              // the window title; empty for the platform's own
};

// Printer set-up or print dialog; the chosen printer is handed over by name.
struct TPrintRequest {
  QString PrinterName;
  int Copies = 1;
  bool Collate = false;
  int FromPage = 0;
  int ToPage = 0;
  int MinPage = 0;
  int MaxPage = 0;
  bool PrintRange = false;  // true: pages FromPage..ToPage
  bool Landscape = false;
};

// The service. Implementations answer for the user.
class TInteractionService {
 public:
  virtual ~TInteractionService();
  // Runs the user's part of a modal form: returns after the form's
  // ModalResult is set and the form accepted to close.
  virtual void RunModal(TCustomForm& form) = 0;
  virtual int Message(TMessageRequest& request) = 0;
  virtual bool Input(TInputRequest& request) = 0;
  virtual bool File(TFileRequest& request) = 0;
  virtual bool Folder(TFolderRequest& request) = 0;
  virtual bool Font(TFontRequest& request) = 0;
  virtual bool Color(TColorRequest& request) = 0;
  virtual bool Print(TPrintRequest& request, bool setupOnly) = 0;
  // Called only for targets that passed the safety checks of ShellOpen().
  virtual bool ShellOpen(const QString& target) = 0;
  virtual void Beep(unsigned type) = 0;
};

// The service in use: the installed one or the Qt dialogs. Without a
// display (offscreen) the Qt service raises EInteractionError instead of
// waiting for a user who is not there.
TInteractionService& Interaction();
// Installs a service (not owned); nullptr restores the Qt dialogs.
// Returns the previous one.
TInteractionService* SetInteractionService(TInteractionService* service);

// Checks the target and hands it to the service: only http(s) URLs and
// existing files or folders under the program's folder, an allowed folder
// or allowed themselves (files the program wrote) are opened, never run.
// Returns false when refused or failed.
bool ShellOpen(const QString& target);
// Files the program wrote itself (printouts, attachments, exports) and
// folders of its own (work folders): ShellOpen may open them and, for a
// folder, what lies below it. ClearShellOpenAllowed forgets them all.
void AllowShellOpenFile(const QString& path);
void AllowShellOpenFolder(const QString& folder);
void ClearShellOpenAllowed();
// Beep with a system sound; type as MessageBeep takes it.
void MessageBeep(unsigned type);
void Beep();

// Scripted answers for tests. Install one per test (it installs itself and
// restores the previous service when it goes). Each call of the service
// takes the next entry; the kind must match, and a non-empty Match text
// must occur in the caption, the text or the form's name/class.
// A call nobody expected, a wrong kind or a failed match raises
// EInteractionError from the call and is kept in Failures().
class TInteractionScript : public TInteractionService {
 public:
  TInteractionScript();
  ~TInteractionScript() override;
  TInteractionScript(const TInteractionScript&) = delete;
  TInteractionScript& operator=(const TInteractionScript&) = delete;

  // The answer of a modal form: the callback may fill the form's controls
  // and returns its modal result.
  TInteractionScript& ExpectModal(const QString& match, std::function<int(TCustomForm&)> answer);
  TInteractionScript& ExpectModal(const QString& match, int modalResult);
  // The button a message box answers with (IDYES, mrOk, …); it must be one
  // of the box's buttons.
  TInteractionScript& ExpectMessage(const QString& match, int answer);
  // Input box: the text entered, or ok = false for Cancel.
  TInteractionScript& ExpectInput(const QString& match, const QString& value, bool ok = true);
  // File dialogs: the chosen files; an empty list cancels.
  TInteractionScript& ExpectOpenFile(const QString& match, const QStringList& files);
  TInteractionScript& ExpectSaveFile(const QString& match, const QString& file);
  TInteractionScript& ExpectFolder(const QString& match, const QString& folder);
  // Font/colour/print dialogs: the callback edits the request and returns
  // whether the user pressed OK.
  TInteractionScript& ExpectFont(std::function<bool(TFontRequest&)> answer);
  TInteractionScript& ExpectColor(std::function<bool(TColorRequest&)> answer);
  TInteractionScript& ExpectPrint(bool setupOnly, std::function<bool(TPrintRequest&)> answer);
  // Shell open: Match must occur in the target; the call is recorded.
  TInteractionScript& ExpectShellOpen(const QString& match, bool result = true);

  // All entries used and nothing failed.
  bool Done() const { return FEntries.empty() && FFailures.isEmpty(); }
  int Pending() const { return static_cast<int>(FEntries.size()); }
  const QStringList& Failures() const { return FFailures; }
  // Everything that went wrong or stayed unused, for a test's message.
  QString Report() const;
  // What was asked, in order ("Message: caption: text", …).
  const QStringList& Log() const { return FLog; }
  // Every beep (MessageBeep types), which needs no entry.
  const std::vector<unsigned>& Beeps() const { return FBeeps; }
  const QStringList& ShellOpened() const { return FShellOpened; }
  // The requests as the code under test made them, the latest of each kind.
  const TMessageRequest& LastMessage() const { return FLastMessage; }
  const TFileRequest& LastFile() const { return FLastFile; }

  void RunModal(TCustomForm& form) override;
  int Message(TMessageRequest& request) override;
  bool Input(TInputRequest& request) override;
  bool File(TFileRequest& request) override;
  bool Folder(TFolderRequest& request) override;
  bool Font(TFontRequest& request) override;
  bool Color(TColorRequest& request) override;
  bool Print(TPrintRequest& request, bool setupOnly) override;
  bool ShellOpen(const QString& target) override;
  void Beep(unsigned type) override;

 private:
  struct Entry {
    TInteractionKind Kind = TInteractionKind::ModalForm;
    QString Match;
    std::function<int(TCustomForm&)> Modal;
    int Answer = 0;
    QString Text;
    QStringList Files;
    bool Ok = true;
    std::function<bool(TFontRequest&)> FontAnswer;
    std::function<bool(TColorRequest&)> ColorAnswer;
    std::function<bool(TPrintRequest&)> PrintAnswer;
  };
  static Entry MakeEntry(TInteractionKind kind, const QString& match);
  TInteractionScript& Add(Entry entry);
  Entry Take(TInteractionKind kind, const QStringList& texts, const QString& description);
  [[noreturn]] void Fail(const QString& message);

  std::deque<Entry> FEntries;
  QStringList FFailures;
  QStringList FLog;
  QStringList FShellOpened;
  std::vector<unsigned> FBeeps;
  TMessageRequest FLastMessage;
  TFileRequest FLastFile;
  TInteractionService* FPrevious = nullptr;
};
