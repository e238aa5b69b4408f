// The crash reporter: the window shown for an exception that reaches the
// message loop (and for one that ends the program's block). It shows the
// program's own message and the exception, and lets the user save, show,
// print or send the report (the exception, where it was made and what the
// user adds), then continue, restart or close the program. The program
// gives its texts and the ways to send and to restart; the reporter itself
// knows no server.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"

class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TMemo;
class TPaintBox;

// Every text the reporter shows; the program replaces them with its own
// in the user's language.
struct TCrashReportTexts {
  QString Title = QStringLiteral("Error");
  QString Message = QStringLiteral("An unexpected error occurred.");
  QString Send = QStringLiteral("Send");
  QString Save = QStringLiteral("Save");
  QString Print = QStringLiteral("Print");
  QString Show = QStringLiteral("Show");
  QString Continue = QStringLiteral("Continue");
  QString Restart = QStringLiteral("Restart");
  QString Close = QStringLiteral("Close");
  QString Ok = QStringLiteral("OK");
  QString Details = QStringLiteral("Details");
  QString WaitTitle = QStringLiteral("Please wait");
  QString WaitText = QStringLiteral("Please wait");
  QString MailSubject = QStringLiteral("bug report");
  QString MailBody;
  QString SendTitle = QStringLiteral("Send");
  QString AddAttachment = QStringLiteral("Adding the attachment");
  QString FindServer = QStringLiteral("Looking for the server");
  QString Connecting = QStringLiteral("Connecting");
  QString SendingMail = QStringLiteral("Sending the mail");
  QString SendingAttachment = QStringLiteral("Sending the attachment");
  QString Finishing = QStringLiteral("Finishing");
  QString SendFailed = QStringLiteral("Sending failed");
  QString MailAddress;
};

// One report: the exception, where it was made, and what the user gave in
// the sending assistant.
struct TCrashReport {
  TDateTime Time = 0;
  QString Program;
  QString ClassName;
  QString Message;
  QString StackTrace;
  QString ContactName;
  QString ContactEmail;
  QString Description;
  // The report as a text file reads it (lines end in CR LF).
  QString Text() const;
  // A file name for it: "bugreport-" and the time.
  QString FileName() const;
};

// The stages of sending that the progress window names.
enum TCrashSendStage { csAddAttachment, csFindServer, csConnecting, csSendingMail, csSendingAttachment, csFinishing };

// One page of the sending assistant, a window of its own named as the
// page ("ContactForm", "DetailsForm"); its controls are found by name.
class TCrashAssistantPage : public TForm {
 public:
  TCrashAssistantPage(TComponent* AOwner, const QString& Name, const QString& Title);
  void SetTitle(const QString& Value);
  QString Title() const;
  void SetSubTitle(const QString& Value);
  QString SubTitle() const;
  // The three buttons of every page.
  TButton* ContinueBtn = nullptr;
  TButton* SkipBtn = nullptr;
  TButton* CancelBtn = nullptr;
  // Where the page's own controls start (below the subtitle).
  int ContentTop() const;

 private:
  TLabel* FSubTitle = nullptr;
};

// The assistant shown before a report is sent: the contact page and the
// page that asks what the user was doing.
class TCrashAssistant : public TObject {
 public:
  explicit TCrashAssistant(TComponent* AOwner);
  ~TCrashAssistant() override;
  // The page of that name; nullptr when there is none.
  TCrashAssistantPage* Page(const QString& Name) const;
  const std::vector<TCrashAssistantPage*>& Pages() const { return FPages; }
  // Shows the pages in turn; false when the user cancelled. What was typed
  // on a page that was not skipped goes into Report.
  bool Run(TCrashReport& Report);

  TEdit* NameEdit = nullptr;
  TEdit* EmailEdit = nullptr;
  TMemo* DetailsMemo = nullptr;

 private:
  std::vector<TCrashAssistantPage*> FPages;
};

class TCrashReportForm;

class TCrashReporter {
 public:
  static TCrashReporter& Instance();
  static void ResetInstance();
  TCrashReporter();
  ~TCrashReporter();

  TCrashReportTexts& Texts() { return FTexts; }
  const TCrashReportTexts& Texts() const { return FTexts; }

  // Sends the report saved in FileName; tells each stage it reaches; false
  // with the reason when it could not. Unset: the report cannot be sent.
  using TSendEvent = std::function<bool(const QString& FileName, const TCrashReport& Report,
                                        const std::function<void(TCrashSendStage)>& Stage, QString& Reason)>;
  TSendEvent OnSend;
  // Starts the program anew; the reporter then ends this one.
  std::function<void()> OnRestart;
  // Called with every assistant made, before it shows (the program names
  // its pages and controls in its own language).
  std::function<void(TCrashAssistant&)> OnAssistant;

  // Exceptions that reach the message loop come here from now on
  // (Application->OnException); Uninstall gives them back.
  void Install();
  void Uninstall();
  bool Installed() const { return FInstalled; }

  enum TAction { caContinue, caRestart, caClose };
  // Shows the window for E and waits for the user. Continuing returns to
  // the caller with nothing changed; restarting and closing end the
  // application's message loop. Without CanContinue (the program's block
  // has already ended) there is nothing to continue.
  TAction Report(const std::exception& E, bool CanContinue = true);
  // The report of E as the window shows it.
  TCrashReport MakeReport(const std::exception& E) const;
  // The window while it shows (tests drive it).
  TCrashReportForm* Window() const { return FWindow; }

 private:
  friend class TCrashReportForm;
  TCrashReportTexts FTexts;
  bool FInstalled = false;
  TCrashReportForm* FWindow = nullptr;
};
inline constexpr TGlobal<TCrashReporter> CrashReporter{};

// The reporter's window.
class TCrashReportForm : public TForm {
 public:
  TCrashReportForm(TComponent* AOwner, TCrashReporter& Reporter, TCrashReport Report, bool CanContinue);
  ~TCrashReportForm() override;

  const TCrashReport& Report() const { return FReport; }
  TCrashReporter::TAction Action() const { return FAction; }

  TPaintBox* Icon = nullptr;
  TLabel* MessageLabel = nullptr;
  TMemo* ExceptionMemo = nullptr;
  TButton* SendBtn = nullptr;
  TButton* SaveBtn = nullptr;
  TButton* PrintBtn = nullptr;
  TButton* ShowBtn = nullptr;
  TButton* ContinueBtn = nullptr;
  TButton* RestartBtn = nullptr;
  TButton* CloseBtn = nullptr;

  // The commands of the buttons.
  bool SaveReport();
  void ShowReport();
  bool PrintReport();
  bool SendReport();

 private:
  TCrashReporter& FReporter;
  TCrashReport FReport;
  TCrashReporter::TAction FAction = TCrashReporter::caContinue;
};

// The window "Show" opens: the whole report.
class TCrashDetailsForm : public TForm {
 public:
  TCrashDetailsForm(TComponent* AOwner, const TCrashReportTexts& Texts, const QString& ReportText);
  TMemo* ReportMemo = nullptr;
  TButton* OkBtn = nullptr;
};
