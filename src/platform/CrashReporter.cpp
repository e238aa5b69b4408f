/*
 * Turns an exception that reaches the application into a text report and lets the user save, read,
 * print or send it before choosing to continue, restart or close. Install hooks
 * Application->OnException; the handler calls Report, which gathers the facts with MakeReport,
 * runs TCrashReportForm modally and hands back the action chosen there. Sending first walks the
 * TCrashAssistant pages, which add contact details and a description to a copy of the report, then
 * gives a temporary file to the OnSend callback. One reporter is shared, and its FWindow keeps a
 * second window from opening over the first.
 */
#include "platform/CrashReporter.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Object.h"
#include "platform/Printers.h"
#include "platform/StackTrace.h"
#include "platform/StdCtrls.h"
#include "platform/SysInfo.h"

namespace {

// Design pixels at 96 dpi on the screen in use.
int Px(int v) { return v * Screen->PixelsPerInch() / 96; }

// The one-pixel bitmap is there only for its canvas, so text can be measured before the form is
// shown.
int TextWidthIn(const TFont& Font, const QString& Text) {
  TBitmap b(1, 1);
  b.Canvas()->Font()->Assign(Font);
  return b.Canvas()->TextWidth(Text);
}

// A button as wide as its caption needs, at least Least design pixels.
TButton* NewButton(TForm& Form, const char* Name, const QString& Caption, int Least = 88) {
  auto* b = new TButton(&Form);
  b->SetName(QString::fromLatin1(Name));
  b->SetCaption(Caption);
  // At 96 dpi a caption 50 wide gives max(88, 74) = 88, one 100 wide gives 124. The position is
  // provisional: PlaceRow or the owning form moves the button later.
  b->SetBounds(0, 0, std::max(Px(Least), TextWidthIn(*Form.Font(), Caption) + Px(24)), Px(25));
  b->SetParent(&Form);
  return b;
}

// Places buttons on one row from the left, Gap apart; the row's width.
int PlaceRow(const std::vector<TButton*>& Buttons, int Left, int Top, int Gap) {
  int x = Left;
  for (TButton* b : Buttons) {
    // A hidden button takes no room, so the row closes up over it.
    if (!b->Visible()) continue;
    b->SetBounds(x, Top, b->Width(), b->Height());
    x += b->Width() + Gap;
  }
  // The loop adds a gap after the last button too, which is taken off here. Widths 88 and 100 from
  // Left 12 with Gap 8 end at x = 216, and the row is 216 - 8 - 12 = 196 wide.
  return x - Gap - Left;
}

// Must run before NewButton, which measures captions in the form's font.
void DialogFont(TForm& Form) {
  Form.Font()->SetName(QStringLiteral("Tahoma"));
  Form.Font()->SetHeight(-11);
}

// Only unifies line ends; the result can still hold many lines. Callers split it at "\n" and add
// their own "\r\n", so a "\r" left in would be doubled.
QString OneLine(QString s) {
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

// "key : value", the value's further lines under it.
QString ReportLine(const char* Key, const QString& Value) {
  // Keys are padded to 18 characters and ": " makes 20, which is also the indent of further lines.
  // A longer key is not cut; its indent grows with it, as it is taken from key.size().
  const QString key = QString::fromLatin1(Key).leftJustified(18) + QStringLiteral(": ");
  QStringList lines = OneLine(Value).split(QLatin1Char('\n'));
  // Splitting an empty value still yields one empty entry, so takeFirst has something to take.
  QString text = key + lines.takeFirst() + QStringLiteral("\r\n");
  for (const QString& l : lines) text += QString(key.size(), QLatin1Char(' ')) + l + QStringLiteral("\r\n");
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// The report

QString TCrashReport::Text() const {
  QString t;
  t += ReportLine("date/time", FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), Time));
  t += ReportLine("program", Program);
  t += ReportLine("computer name", GetComputerName());
  t += ReportLine("user name", GetUserName());
  t += ReportLine("exception class", ClassName);
  t += ReportLine("exception message", Message);
  // These three are filled in by the assistant, so they appear only in the copy that is sent and
  // only where the user entered something.
  if (!ContactName.isEmpty()) t += ReportLine("contact name", ContactName);
  if (!ContactEmail.isEmpty()) t += ReportLine("contact e-mail", ContactEmail);
  if (!Description.isEmpty()) t += ReportLine("description", Description);
  t += QStringLiteral("\r\ncall stack:\r\n");
  for (const QString& l : OneLine(StackTrace).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    t += l + QStringLiteral("\r\n");
  return t;
}

// Built from the report's own Time, not the present moment, so saving, printing and sending one
// report use the same name. In the format "nn" is minutes, as "mm" is the month: 14:07:09 ends the
// name in "-140709.txt".
QString TCrashReport::FileName() const {
  return QStringLiteral("bugreport-") + FormatDateTime(QStringLiteral("yyyymmdd-hhnnss"), Time) +
         QStringLiteral(".txt");
}

// ---------------------------------------------------------------------------
// The assistant

TCrashAssistantPage::TCrashAssistantPage(TComponent* AOwner, const QString& Name, const QString& Title)
    : TForm(AOwner) {
  SetName(Name);
  DialogFont(*this);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  // Set before the label is placed, since its width is taken from ClientWidth().
  SetClientSize(Px(420), Px(230));
  SetCaption(Title);
  FSubTitle = new TLabel(this);
  FSubTitle->SetName(QStringLiteral("SubTitle"));
  FSubTitle->Font()->SetStyle({fsBold});
  FSubTitle->SetWordWrap(true);
  FSubTitle->SetBounds(Px(12), Px(12), ClientWidth() - Px(24), Px(16));
  FSubTitle->SetCaption(Title);
  FSubTitle->SetParent(this);
  ContinueBtn = NewButton(*this, "ContinueBtn", QStringLiteral("Continue"));
  ContinueBtn->SetDefault(true);
  // The three results steer TCrashAssistant::Run: mrOk reads the page, mrIgnore passes over it and
  // mrCancel ends the whole run.
  ContinueBtn->SetModalResult(mrOk);
  SkipBtn = NewButton(*this, "SkipBtn", QStringLiteral("Skip"));
  SkipBtn->SetModalResult(mrIgnore);
  CancelBtn = NewButton(*this, "CancelBtn", QStringLiteral("Cancel"));
  CancelBtn->SetCancel(true);
  CancelBtn->SetModalResult(mrCancel);
  // The buttons keep to the right edge whatever their captions become.
  OnShow = [this](TObject*) {
    // Done at show time because captions can change after construction, as SendReport does with
    // ContinueBtn. Works from the right edge inwards: at 96 dpi, with a client width of 420 and
    // three buttons 88 wide, Cancel lands at 320, Skip at 224 and Continue at 128.
    const int top = ClientHeight() - Px(37);
    int x = ClientWidth() - Px(12);
    for (TButton* b : {CancelBtn, SkipBtn, ContinueBtn}) {
      b->SetWidth(std::max(Px(88), TextWidthIn(*Font(), b->Caption()) + Px(24)));
      x -= b->Width();
      b->SetBounds(x, top, b->Width(), b->Height());
      x -= Px(8);
    }
  };
}

void TCrashAssistantPage::SetTitle(const QString& Value) { SetCaption(Value); }
QString TCrashAssistantPage::Title() const { return Caption(); }
void TCrashAssistantPage::SetSubTitle(const QString& Value) { FSubTitle->SetCaption(Value); }
QString TCrashAssistantPage::SubTitle() const { return FSubTitle->Caption(); }
int TCrashAssistantPage::ContentTop() const { return Px(40); }

TCrashAssistant::TCrashAssistant(TComponent* AOwner) {
  auto label = [](TCrashAssistantPage* p, const char* Name, const QString& Text, int Top) {
    auto* l = new TLabel(p);
    l->SetName(QString::fromLatin1(Name));
    l->SetCaption(Text);
    l->SetBounds(Px(12), Top, Px(140), Px(16));
    l->SetParent(p);
    return l;
  };
  auto* contact = new TCrashAssistantPage(AOwner, QStringLiteral("ContactForm"), QStringLiteral("Contact details"));
  // y is the top of the current row's edit; labels sit 3 lower to line up with the text in it.
  // Edits start at 156, past the 140 wide labels, and end 12 short of the right edge.
  int y = contact->ContentTop() + Px(8);
  label(contact, "NameLabel", QStringLiteral("Name"), y + Px(3));
  NameEdit = new TEdit(contact);
  NameEdit->SetName(QStringLiteral("NameEdit"));
  NameEdit->SetBounds(Px(156), y, contact->ClientWidth() - Px(168), Px(21));
  NameEdit->SetParent(contact);
  y += Px(30);
  label(contact, "EmailLabel", QStringLiteral("E-mail address"), y + Px(3));
  EmailEdit = new TEdit(contact);
  EmailEdit->SetName(QStringLiteral("EmailEdit"));
  EmailEdit->SetBounds(Px(156), y, contact->ClientWidth() - Px(168), Px(21));
  EmailEdit->SetParent(contact);
  // The order of FPages is the order in which Run shows the pages.
  FPages.push_back(contact);

  auto* details = new TCrashAssistantPage(AOwner, QStringLiteral("DetailsForm"), QStringLiteral("Details"));
  auto* l = label(details, "DetailsLabel", QStringLiteral("What were you doing?"), details->ContentTop() + Px(4));
  // The helper makes labels 140 wide, too narrow for this question, so it gets the full row.
  l->SetWidth(details->ClientWidth() - Px(24));
  DetailsMemo = new TMemo(details);
  DetailsMemo->SetName(QStringLiteral("DetailsMemo"));
  DetailsMemo->SetBounds(Px(12), details->ContentTop() + Px(24), details->ClientWidth() - Px(24), Px(110));
  DetailsMemo->SetScrollBars(ssVertical);
  DetailsMemo->SetParent(details);
  FPages.push_back(details);
}

// The pages go with the assistant instead of waiting for AOwner: SendReport makes a new assistant
// for each sending, while the owning form lives on.
TCrashAssistant::~TCrashAssistant() {
  for (TCrashAssistantPage* p : FPages) delete p;
}

TCrashAssistantPage* TCrashAssistant::Page(const QString& Name) const {
  for (TCrashAssistantPage* p : FPages)
    if (p->Name() == Name) return p;
  return nullptr;
}

// Shows the pages in turn and copies their fields into Report as each is confirmed. On false,
// Report may already hold fields from earlier pages, so the caller should pass a copy it can drop.
bool TCrashAssistant::Run(TCrashReport& Report) {
  for (TCrashAssistantPage* p : FPages) {
    const int answer = p->ShowModal();
    // Anything but Continue or Skip, the close box included, gives up the whole sending.
    if (answer != mrOk && answer != mrIgnore) return false;
    if (answer == mrIgnore) continue;
    // Pages are recognised by name, so these names must match the ones given in the constructor. A
    // page with another name is shown, but nothing is read from it here.
    if (p == Page(QStringLiteral("ContactForm"))) {
      Report.ContactName = NameEdit->Text().trimmed();
      Report.ContactEmail = EmailEdit->Text().trimmed();
    } else if (p == Page(QStringLiteral("DetailsForm"))) {
      Report.Description = DetailsMemo->Text().trimmed();
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// The reporter

namespace {

// Made on first use. A pointer is kept, not the object itself, so that ResetInstance can destroy
// the reporter and a later Instance() can make a new one; references obtained before a reset are
// then dead.
std::unique_ptr<TCrashReporter>& ReporterInstance() {
  static std::unique_ptr<TCrashReporter> reporter;
  return reporter;
}

}  // namespace

TCrashReporter& TCrashReporter::Instance() {
  auto& r = ReporterInstance();
  if (!r) r = std::make_unique<TCrashReporter>();
  return *r;
}

void TCrashReporter::ResetInstance() {
  if (auto& r = ReporterInstance()) {
    // The destructor does not take the handler off, so this has to happen first.
    r->Uninstall();
    r.reset();
  }
}

TCrashReporter::TCrashReporter() = default;
TCrashReporter::~TCrashReporter() = default;

void TCrashReporter::Install() {
  FInstalled = true;
  // The handler captures nothing and looks the reporter up at each exception. It takes the place
  // of any handler set before, which is not kept.
  Application->OnException = [](TObject*, const std::exception& E) {
    TCrashReporter& r = *CrashReporter;
    switch (r.Report(E)) {
      case caContinue:
        break;
      case caRestart:
        // The callback runs before Terminate, while the application is still up.
        if (r.OnRestart) r.OnRestart();
        Application->Terminate();
        break;
      case caClose:
        Application->Terminate();
        break;
    }
  };
}

void TCrashReporter::Uninstall() {
  // Without this check, a reporter that was never installed would clear a handler set by someone
  // else.
  if (!FInstalled) return;
  FInstalled = false;
  // The application may already be gone at this point, so it is asked for and tested.
  if (TApplication* a = TApplication::Current()) a->OnException = nullptr;
}

TCrashReport TCrashReporter::MakeReport(const std::exception& E) const {
  TCrashReport r;
  r.Time = Now();
  TApplication* a = TApplication::Current();
  // With a title the line reads "Title (path)", otherwise just the path.
  r.Program = (a && !a->Title().isEmpty() ? a->Title() + QStringLiteral(" (") + ParamStr(0) + QLatin1Char(')')
                                          : ParamStr(0));
  std::shared_ptr<const TStackTrace> trace;
  // The program's own exceptions bring their class name, message and, if they kept one, the stack
  // from where they arose. For others the name comes from the dynamic type and what() is read in
  // the local 8-bit encoding.
  if (const auto* own = dynamic_cast<const Exception*>(&E)) {
    r.ClassName = own->ClassName();
    r.Message = own->Message();
    trace = own->StackTrace();
  } else {
    r.ClassName = ClassNameOf(typeid(E));
    r.Message = QString::fromLocal8Bit(E.what());
  }
  // An exception that keeps no stack: where it was caught.
  if (!trace) trace = CaptureStackTrace();
  r.StackTrace = StackTraceText(*trace);
  return r;
}

TCrashReporter::TAction TCrashReporter::Report(const std::exception& E, bool CanContinue) {
  // A failure while the window shows (a timer of the program, say) is not
  // reported over it: the user is already deciding.
  if (FWindow) {
    // The second failure leaves only this line on stderr. caContinue is returned whatever
    // CanContinue says, so the handler does not terminate the program under the open window.
    std::fprintf(stderr, "%s\n", E.what());
    return caContinue;
  }
  TCrashReportForm form(nullptr, *this, MakeReport(E), CanContinue);
  // Points at a local, so it has to be cleared on both ways out, normal and thrown. Left set, it
  // would send every later exception to stderr with no window.
  FWindow = &form;
  try {
    form.ShowModal();
  } catch (...) {
    FWindow = nullptr;
    throw;
  }
  FWindow = nullptr;
  return form.Action();
}

// ---------------------------------------------------------------------------
// The window

TCrashReportForm::TCrashReportForm(TComponent* AOwner, TCrashReporter& Reporter, TCrashReport Report,
                                   bool CanContinue)
    : TForm(AOwner), FReporter(Reporter), FReport(std::move(Report)) {
  const TCrashReportTexts& t = FReporter.Texts();
  SetName(QStringLiteral("CrashReportForm"));
  DialogFont(*this);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetFormStyle(fsStayOnTop);
  SetCaption(t.Title);

  // The buttons come first because their widths decide how wide the window must be.
  SendBtn = NewButton(*this, "SendBtn", t.Send);
  SaveBtn = NewButton(*this, "SaveBtn", t.Save);
  PrintBtn = NewButton(*this, "PrintBtn", t.Print);
  ShowBtn = NewButton(*this, "ShowBtn", t.Show);
  ContinueBtn = NewButton(*this, "ContinueBtn", t.Continue);
  RestartBtn = NewButton(*this, "RestartBtn", t.Restart);
  CloseBtn = NewButton(*this, "CloseBtn", t.Close);
  // Has to precede PlaceRow, which skips hidden buttons.
  ContinueBtn->SetVisible(CanContinue);
  // Closing the window, Esc and Enter continue; with nothing to continue
  // they close.
  TButton* oletus = CanContinue ? ContinueBtn : CloseBtn;
  oletus->SetDefault(true);
  oletus->SetCancel(true);
  // It has the keyboard when the window opens, so Enter does what its mark says.
  SetActiveControl(oletus);
  // The callbacks are looked at once, here; one set while the window is open does not enable its
  // button.
  SendBtn->SetEnabled(static_cast<bool>(FReporter.OnSend));
  RestartBtn->SetEnabled(static_cast<bool>(FReporter.OnRestart));

  const int gap = Px(8);
  // This pass only measures; the buttons get their real places further down, once y is known. Four
  // buttons 88 wide with gaps of 8 make 376, plus 24 of margin is 400, so the minimum of 460 wins.
  const int rows = std::max(PlaceRow({SendBtn, SaveBtn, PrintBtn, ShowBtn}, 0, 0, gap),
                            PlaceRow({ContinueBtn, RestartBtn, CloseBtn}, 0, 0, gap));
  const int width = std::max(Px(460), rows + Px(24));
  SetClientWidth(width);

  Icon = new TPaintBox(this);
  Icon->SetName(QStringLiteral("Icon"));
  Icon->SetBounds(Px(12), Px(12), Px(32), Px(32));
  Icon->SetParent(this);
  Icon->OnPaint = [this](TObject*) { DrawSystemIcon(*Icon->Canvas(), 0, 0, IDI_ERROR, Px(32)); };

  MessageLabel = new TLabel(this);
  MessageLabel->SetName(QStringLiteral("MessageLabel"));
  MessageLabel->SetWordWrap(true);
  MessageLabel->SetBounds(Px(56), Px(12), width - Px(68), Px(16));
  MessageLabel->SetCaption(t.Message);
  MessageLabel->SetParent(this);
  // The memo starts below whichever reaches lower, icon or message. The icon ends at 44, hence at
  // least 52; a message 60 high gives 12 + 60 + 12 = 84.
  int y = std::max(Px(52), MessageLabel->Top() + MessageLabel->Height() + Px(12));

  ExceptionMemo = new TMemo(this);
  ExceptionMemo->SetName(QStringLiteral("ExceptionMemo"));
  ExceptionMemo->SetReadOnly(true);
  ExceptionMemo->SetScrollBars(ssVertical);
  ExceptionMemo->SetBounds(Px(12), y, width - Px(24), Px(56));
  ExceptionMemo->SetText(FReport.ClassName + QStringLiteral(": ") + FReport.Message);
  ExceptionMemo->SetParent(this);
  y += ExceptionMemo->Height() + Px(12);

  PlaceRow({SendBtn, SaveBtn, PrintBtn, ShowBtn}, Px(12), y, gap);
  y += SendBtn->Height() + gap;
  PlaceRow({ContinueBtn, RestartBtn, CloseBtn}, Px(12), y, gap);
  SetClientHeight(y + ContinueBtn->Height() + Px(12));

  SaveBtn->OnClick = [this](TObject*) { SaveReport(); };
  ShowBtn->OnClick = [this](TObject*) { ShowReport(); };
  PrintBtn->OnClick = [this](TObject*) { PrintReport(); };
  SendBtn->OnClick = [this](TObject*) { SendReport(); };
  // Report returns FAction, not the modal result, which only ends ShowModal. Each closing button
  // therefore sets both.
  ContinueBtn->OnClick = [this](TObject*) {
    FAction = TCrashReporter::caContinue;
    SetModalResult(mrOk);
  };
  RestartBtn->OnClick = [this](TObject*) {
    FAction = TCrashReporter::caRestart;
    SetModalResult(mrRetry);
  };
  CloseBtn->OnClick = [this](TObject*) {
    FAction = TCrashReporter::caClose;
    SetModalResult(mrAbort);
  };
  // The window's close box: as Esc.
  FAction = CanContinue ? TCrashReporter::caContinue : TCrashReporter::caClose;
}

TCrashReportForm::~TCrashReportForm() = default;

// False means cancelled or failed; only a failure shows a message. The crash window stays open
// either way, so the user can try again.
bool TCrashReportForm::SaveReport() {
  TSaveDialog d(this);
  d.SetTitle(FReporter.Texts().Save);
  d.SetFileName(FReport.FileName());
  d.SetDefaultExt(QStringLiteral("txt"));
  d.SetFilter(QStringLiteral("*.txt|*.txt|*.*|*.*"));
  d.SetOptions({ofOverwritePrompt});
  if (!d.Execute()) return false;
  QFile f(d.FileName());
  // Writes are buffered, so a full disk may show only at flush; that is why it is checked too.
  // Truncate keeps the tail of a longer old file out of the new one.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(FReport.Text().toUtf8()) < 0 || !f.flush()) {
    Application->MessageBox(f.errorString(), FReporter.Texts().Save, MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

void TCrashReportForm::ShowReport() {
  TCrashDetailsForm d(this, FReporter.Texts(), FReport.Text());
  d.ShowModal();
}

bool TCrashReportForm::PrintReport() {
  TPrintDialog d(this);
  TPrinter* p = Printer();
  // A negative index means no printer is selected, and the dialog then gets no name to start from.
  if (p->PrinterIndex() >= 0) d.SetPrinterName(p->Printers()->Strings(p->PrinterIndex()));
  if (!d.Execute()) return false;
  try {
    const int i = p->Printers()->IndexOf(d.PrinterName());
    // If the chosen name is not in the list, the current printer stays.
    if (i >= 0 && i != p->PrinterIndex()) p->SetPrinterIndex(i);
    p->SetTitle(FReporter.Texts().Title + QStringLiteral(" ") + FReport.FileName());
    p->SetCopies(std::max(1, d.Copies()));
    p->BeginDoc();
    TCanvas* c = p->Canvas();
    c->Font()->SetName(QStringLiteral("Courier New"));
    c->Font()->SetSize(9);
    // Half an inch of margin all round; long lines go on under themselves.
    const int marginX = p->GetDeviceCaps(LOGPIXELSX) / 2;
    const int marginY = p->GetDeviceCaps(LOGPIXELSY) / 2;
    // The lower bounds of 1 here and for lineHeight keep the layout arithmetic positive on odd
    // page or font metrics.
    const int width = std::max(1, p->PageWidth() - 2 * marginX);
    const int lineHeight = std::max(1, c->TextHeight(QStringLiteral("Ag")));
    int y = marginY;
    for (QString line : OneLine(FReport.Text()).split(QLatin1Char('\n'))) {
      do {
        // Finds the longest start of the line that fits by dropping characters from the end. At
        // least one is kept, however narrow the page, so the loop always gets on. A line of 200
        // where 80 fit prints as 80, 80 and 40; an empty line passes once and takes up its height.
        int n = line.size();
        while (n > 1 && c->TextWidth(line.left(n)) > width) --n;
        // Tested before drawing, so no line runs into the bottom margin. With a page height of
        // 6600, margins of 300 and lines of 100, the last line starts at 6200, making 60 lines a
        // page.
        if (y + lineHeight > p->PageHeight() - marginY) {
          p->NewPage();
          y = marginY;
        }
        c->TextOut(marginX, y, line.left(n));
        y += lineHeight;
        line = line.mid(n);
      } while (!line.isEmpty());
    }
    p->EndDoc();
  } catch (const Exception& e) {
    // The failure may come before BeginDoc has started a job, and then there is none to abort.
    if (p->Printing()) p->Abort();
    Application->MessageBox(e.Message(), FReporter.Texts().Print, MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

bool TCrashReportForm::SendReport() {
  const TCrashReportTexts& t = FReporter.Texts();
  if (!FReporter.OnSend) return false;
  TCrashAssistant assistant(this);
  // Set before OnAssistant is called, so the callback sees these captions and can change them.
  for (TCrashAssistantPage* p : assistant.Pages()) {
    p->ContinueBtn->SetCaption(t.Continue);
    p->SetTitle(t.SendTitle);
  }
  if (FReporter.OnAssistant) FReporter.OnAssistant(assistant);
  // The assistant writes into this copy; FReport stays as it was, for saving, printing or another
  // sending.
  TCrashReport report = FReport;
  if (!assistant.Run(report)) return false;

  // The report goes as a file of its own; the progress window tells how
  // far the sending is.
  const QString file = GetProgramTempFolder() + report.FileName();
  TForm odota(this);
  odota.SetName(QStringLiteral("CrashSendProgress"));
  DialogFont(odota);
  odota.SetBorderStyle(bsDialog);
  odota.SetPosition(poScreenCenter);
  odota.SetFormStyle(fsStayOnTop);
  odota.SetCaption(t.WaitTitle);
  odota.SetClientSize(Px(320), Px(48));
  auto* vaihe = new TLabel(&odota);
  vaihe->SetName(QStringLiteral("StageLabel"));
  vaihe->SetBounds(Px(12), Px(16), Px(296), Px(16));
  vaihe->SetCaption(t.WaitText);
  vaihe->SetParent(&odota);
  odota.Show();
  // The sending runs inside this call with no modal loop, so messages are processed by hand, here
  // and at each stage, to get the progress window painted.
  Application->ProcessMessages();
  auto stage = [&](TCrashSendStage Stage) {
    // Indexed by the stage's value, so the order must match TCrashSendStage.
    const QString texts[] = {t.AddAttachment, t.FindServer, t.Connecting, t.SendingMail, t.SendingAttachment,
                             t.Finishing};
    vaihe->SetCaption(texts[Stage]);
    Application->ProcessMessages();
  };
  QString reason;
  bool ok = false;
  {
    // The inner block closes the file before OnSend gets its path.
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(report.Text().toUtf8()) < 0 || !f.flush())
      reason = f.errorString();
    else
      ok = true;
  }
  if (ok) {
    try {
      // OnSend can explain a failure through reason; if it throws an Exception, that message is
      // used instead.
      ok = FReporter.OnSend(file, report, stage, reason);
    } catch (const Exception& e) {
      ok = false;
      reason = e.Message();
    }
  }
  // The file goes whether or not the sending worked, so OnSend must be done with it when it
  // returns.
  QFile::remove(file);
  odota.Hide();
  if (!ok)
    Application->MessageBox(reason.isEmpty() ? t.SendFailed : t.SendFailed + QStringLiteral("\r\n") + reason,
                            t.SendTitle, MB_OK | MB_ICONERROR);
  return ok;
}

// ---------------------------------------------------------------------------
// The report's text

TCrashDetailsForm::TCrashDetailsForm(TComponent* AOwner, const TCrashReportTexts& Texts, const QString& ReportText)
    : TForm(AOwner) {
  SetName(QStringLiteral("CrashDetailsForm"));
  DialogFont(*this);
  SetBorderStyle(bsSizeable);
  SetPosition(poScreenCenter);
  SetFormStyle(fsStayOnTop);
  SetCaption(Texts.Details);
  SetClientSize(Px(720), Px(480));
  ReportMemo = new TMemo(this);
  ReportMemo->SetName(QStringLiteral("ReportMemo"));
  ReportMemo->SetReadOnly(true);
  // Stack lines stay whole and are scrolled sideways instead of being wrapped.
  ReportMemo->SetWordWrap(false);
  ReportMemo->SetScrollBars(ssBoth);
  ReportMemo->Font()->SetName(QStringLiteral("Courier New"));
  ReportMemo->Font()->SetSize(9);
  // Needs the client size set above; from then on the anchors keep the distances. At a height of
  // 480 the memo ends at 439 and the button spans 447 to 472, leaving 8 between them and 8 below.
  ReportMemo->SetBounds(Px(8), Px(8), ClientWidth() - Px(16), ClientHeight() - Px(49));
  ReportMemo->SetAnchors({akLeft, akTop, akRight, akBottom});
  ReportMemo->SetText(ReportText);
  ReportMemo->SetParent(this);
  OkBtn = NewButton(*this, "OkBtn", Texts.Ok);
  OkBtn->SetBounds(ClientWidth() - OkBtn->Width() - Px(8), ClientHeight() - Px(33), OkBtn->Width(), OkBtn->Height());
  OkBtn->SetAnchors({akRight, akBottom});
  OkBtn->SetDefault(true);
  OkBtn->SetCancel(true);
  OkBtn->SetModalResult(mrOk);
}
