/*
 * Puts modal forms, message boxes, the standard dialogs, shell opens and beeps behind one
 * replaceable service. Interaction() gives the installed service, or the built-in Qt one when none
 * is installed; on the offscreen platform the Qt one throws EInteractionError where a person would
 * have to answer. Requests carry data both ways: the caller fills one in, and an accepted dialog
 * writes its answer back into it. TInteractionScript installs itself while it lives and answers
 * from a queue of expected entries, strictly in order. ShellOpen checks a target against the
 * schemes and the allowed places before the service sees it.
 */
#include "platform/Interaction.h"
#include "platform/WaitForm.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontDialog>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <mutex>

#include "platform/ControlsQt.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/QtPrintSupport.h"
#include "platform/GraphicsQt.h"
#include "platform/SysInfo.h"

TInteractionService::~TInteractionService() = default;

// The names end up in the errors of Unexpected and in the script's failures and report, so a
// changed word changes those texts too.
QString InteractionKindName(TInteractionKind kind) {
  switch (kind) {
    case TInteractionKind::ModalForm: return QStringLiteral("modal form");
    case TInteractionKind::Message: return QStringLiteral("message box");
    case TInteractionKind::Input: return QStringLiteral("input box");
    case TInteractionKind::OpenFile: return QStringLiteral("open dialog");
    case TInteractionKind::SaveFile: return QStringLiteral("save dialog");
    case TInteractionKind::Folder: return QStringLiteral("folder dialog");
    case TInteractionKind::Font: return QStringLiteral("font dialog");
    case TInteractionKind::Color: return QStringLiteral("colour dialog");
    case TInteractionKind::PrintSetup: return QStringLiteral("printer set-up dialog");
    case TInteractionKind::Print: return QStringLiteral("print dialog");
    case TInteractionKind::ShellOpen: return QStringLiteral("shell open");
  }
  // Reached just for a value outside the enum; with no default in the switch a compiler can warn
  // when a new kind is left out.
  return QString();
}

// Reads three groups of four bits: the button set, the icon and the index of the default button.
// MB_YESNOCANCEL | MB_ICONQUESTION | 0x100 gives Yes, No and Cancel, the question icon, and No as
// the default.
TMessageRequest MessageRequestFromFlags(const QString& text, const QString& caption, unsigned flags) {
  TMessageRequest r;
  r.Text = text;
  r.Caption = caption;
  switch (flags & 0x0F) {
    case MB_OKCANCEL: r.Buttons = {IDOK, IDCANCEL}; r.CancelButton = IDCANCEL; break;
    // No button here means cancel, so CancelButton keeps its initial value, as it does for
    // MB_YESNO. NewMessageBox takes 0 there as a box that may not be closed without a choice.
    case MB_ABORTRETRYIGNORE: r.Buttons = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: r.Buttons = {IDYES, IDNO, IDCANCEL}; r.CancelButton = IDCANCEL; break;
    case MB_YESNO: r.Buttons = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: r.Buttons = {IDRETRY, IDCANCEL}; r.CancelButton = IDCANCEL; break;
    // Unknown button sets also come here. With OK alone, closing the box counts as OK.
    default: r.Buttons = {IDOK}; r.CancelButton = IDOK; break;
  }
  switch (flags & 0xF0) {
    case MB_ICONHAND: r.Icon = IDI_HAND; break;
    case MB_ICONQUESTION: r.Icon = IDI_QUESTION; break;
    case MB_ICONEXCLAMATION: r.Icon = IDI_EXCLAMATION; break;
    case MB_ICONASTERISK: r.Icon = IDI_ASTERISK; break;
    default: break;
  }
  // The index is clamped to the last button: 0x300 with Yes and No gives min(3, 1) = 1, so No.
  // Each case above fills Buttons, so size() - 1 cannot wrap round.
  const size_t def = (flags & 0xF00) >> 8;
  r.DefaultButton = r.Buttons[std::min(def, r.Buttons.size() - 1)];
  return r;
}

// Breaks and tabs become spaces first, so the loop can then shrink mixed runs. One pass halves a
// run: four spaces become two, the next pass leaves one.
QString OneLineTitle(const QString& title) {
  QString t = title;
  for (QChar& c : t)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
  while (t.contains(QStringLiteral("  "))) t.replace(QStringLiteral("  "), QStringLiteral(" "));
  return t.trimmed();
}

// Changes the request in place before the dialog opens, so the caller finds the cleaned title and
// name even after a cancel.
void PrepareFileRequest(TFileRequest& r) {
  r.Title = OneLineTitle(r.Title);
  if (!r.FileName.isEmpty()) {
    const QFileInfo proposal(r.FileName);
    // Only the last part of a path is cleaned. A folder whose real name holds double spaces must
    // stay as it is, or it would no longer be found.
    const bool inFolder = r.FileName.contains(QLatin1Char('/'));
    const QString name = OneLineTitle(inFolder ? proposal.fileName() : r.FileName);
    r.FileName = inFolder ? proposal.path() + QLatin1Char('/') + name : name;
  }
  // A start folder is chosen only when neither the caller nor the proposed name gives one;
  // otherwise it would compete with the folder in the name.
  if (r.InitialDir.isEmpty() && !r.FileName.contains(QLatin1Char('/'))) {
    const QString documents = GetDocumentsFolder();
    r.InitialDir = QFileInfo(documents).isDir() ? documents : QDir::homePath();
  }
}

// ---------------------------------------------------------------------------
// The Qt dialogs

namespace {
// Declared ahead because FillMessageBox uses it; the definition stands further down in the same
// unnamed namespace.
QMessageBox::StandardButton StandardButtonOf(int mr);
}

// Returns the buttons paired with the program's own IDs, in the order of the request. Message
// needs the pairs to turn the clicked button back into an ID, as Qt knows just the button.
std::vector<std::pair<QAbstractButton*, int>> FillMessageBox(QMessageBox& box, const TMessageRequest& r) {
  box.setWindowTitle(OneLineTitle(r.Caption));
  box.setText(r.Text);
  switch (r.Icon) {
    case IDI_HAND: box.setIcon(QMessageBox::Critical); break;
    case IDI_QUESTION: box.setIcon(QMessageBox::Question); break;
    case IDI_EXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case IDI_ASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  std::vector<std::pair<QAbstractButton*, int>> buttons;
  for (int mr : r.Buttons) {
    QAbstractButton* b = nullptr;
    const QMessageBox::StandardButton sb = StandardButtonOf(mr);
    if (sb != QMessageBox::NoButton)
      b = box.addButton(sb);
    else
      b = box.addButton(QStringLiteral("All"), QMessageBox::AcceptRole);
    // Themes that decorate standard buttons would leave "All" and the
    // program's own dialogs without: no button carries an icon.
    b->setIcon(QIcon());
    buttons.emplace_back(b, mr);
    // setDefaultButton takes a QPushButton, hence the cast. If DefaultButton is not among the
    // request's buttons, the choice is left to Qt.
    if (mr == r.DefaultButton)
      if (auto* pb = qobject_cast<QPushButton*>(b)) box.setDefaultButton(pb);
    // Makes Escape and the close button of the window answer with this button.
    if (mr == r.CancelButton) box.setEscapeButton(b);
  }
  return buttons;
}

namespace {

// The style's figure is an estimate. The frame's real top margin is known only once a native
// window exists, so windowHandle() may be null here, and the larger of the two counts.
int TitleBarHeight(const QWidget* box) {
  int bar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
  if (const QWindow* w = box->windowHandle()) bar = std::max(bar, w->frameMargins().top());
  return bar;
}

// An estimate in pixels, 0 without a caption so that the box is not widened. With a bar of 30 the
// font is at least 20 pixels high, and 90 pixels are added for the icon and buttons.
int MessageBoxCaptionWidth(const QWidget* box) {
  const QString caption = box->windowTitle();
  if (caption.isEmpty()) return 0;
  const int bar = TitleBarHeight(box);
  // Title bars draw the caption bold, in a font that fills most of the bar.
  QFont f = QApplication::font("QMdiSubWindowTitleBar");
  f.setBold(true);
  const int px = bar * 2 / 3;
  if (QFontInfo(f).pixelSize() < px) f.setPixelSize(px);
  // Room for the window icon and the buttons beside the caption.
  return QFontMetrics(f).horizontalAdvance(caption) + 3 * bar;
}

// Closing without a button answers only where the box has a cancel answer.
class TProgramMessageBox : public QMessageBox {
 public:
  // Without a cancel answer the close button is taken away. CustomizeWindowHint switches off Qt's
  // default title bar hints, so the title has to be asked for again.
  TProgramMessageBox(QWidget* parent, bool closable) : QMessageBox(parent), FClosable(closable) {
    if (!FClosable)
      setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
  }

 protected:
  // A close that follows a chosen button must pass. Otherwise a request from the window system is
  // ignored, as it would end the box without an answer.
  void closeEvent(QCloseEvent* e) override {
    if (FClosable || clickedButton()) {
      QMessageBox::closeEvent(e);
      return;
    }
    e->ignore();
  }
  // Qt looks for an escape button by itself and would take No in a Yes/No box, so Escape would
  // answer a question that has no cancel. The key is swallowed here before Qt sees it.
  void keyPressEvent(QKeyEvent* e) override {
    if (!FClosable && e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
      e->accept();
      return;
    }
    QMessageBox::keyPressEvent(e);
  }
  // Qt sizes a box by its text and measures the caption in the dialog font;
  // the title bar draws it larger and bold beside its buttons, and a short
  // text under a long caption cut the caption. The buttons' row is made as
  // wide as the caption needs (within the screen) before Qt sizes the box,
  // which then takes that width as it takes a long text's.
  void showEvent(QShowEvent* e) override {
    // Without a button row the box keeps the width Qt gives it.
    if (auto* napit = findChild<QDialogButtonBox*>()) {
      int leveys = MessageBoxCaptionWidth(this);
      // Never past the widest box Qt makes on this screen.
      if (QScreen* s = screen()) {
        const int ruutu = s->availableGeometry().width();
        // A screen 1920 wide allows min(1440, 1000) = 1000, one 1366 wide allows 886, and one of
        // 1024 or less its full width.
        leveys = std::min(leveys, ruutu <= 1024 ? ruutu : std::min(ruutu - 480, 1000));
      }
      // The minimum is set on the row, not on the box, so the margins around the row are taken
      // off; the result is kept from going below 0.
      const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
      napit->setMinimumWidth(std::max(0, leveys - m.left() - m.right()));
    }
    QMessageBox::showEvent(e);
  }

 private:
  bool FClosable;
};

}  // namespace

// The pointers put into buttons belong to the returned box, so they may be used only while it
// lives. Whether the box can be closed is fixed here from CancelButton.
std::unique_ptr<QMessageBox> NewMessageBox(QWidget* parent, const TMessageRequest& request,
                                           std::vector<std::pair<QAbstractButton*, int>>& buttons) {
  auto box = std::make_unique<TProgramMessageBox>(parent, request.CancelButton != 0);
  buttons = FillMessageBox(*box, request);
  return box;
}

// Tries the active form, then the form whose window Qt holds active, then the last showing form in
// the Screen's list. Hidden forms, forms inside a parent and forms without a handle are passed
// over. The result may be nullptr, and the dialog then has no parent.
TCustomForm* DialogOwner() {
  auto shows = [](TCustomForm* f) { return f && f->Visible() && !f->Parent() && f->HandleAllocated(); };
  if (TCustomForm* f = Screen->ActiveForm(); shows(f)) return f;
  // The window the window system has active, when it is one of ours.
  if (QWidget* active = QApplication::activeWindow())
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (TCustomForm* f = Screen->Forms(i); shows(f) && f->Widget()->window() == active) return f;
  for (int i = Screen->FormCount() - 1; i >= 0; --i)
    if (TCustomForm* f = Screen->Forms(i); shows(f)) return f;
  return nullptr;
}

namespace {
// Name of the dynamic property that MarkClosesItself sets on a form's widget and ClosesItself
// reads.
constexpr const char* kClosesItself = "selkarClosesItself";

// On Qt's offscreen platform nobody can see or answer a window, so a dialog's exec() would wait
// without end.
bool NoDisplay() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// Throws instead of returning a made-up answer, and names the question in the message so that the
// caller can be found.
[[noreturn]] void Unexpected(TInteractionKind kind, const QString& what) {
  throw EInteractionError(QStringLiteral("Unexpected %1 without a display: %2").arg(InteractionKindName(kind), what));
}

// A dialog running now owns the next one; else the owner form's window.
QWidget* DialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  TCustomForm* f = DialogOwner();
  return f ? f->Widget()->window() : nullptr;
}

// The window a Qt dialog opens over; it takes the keyboard back when the
// dialog ends.
class TDialogOpener {
 public:
  // Must be created before the dialog, because the focus moves as soon as the dialog shows. In the
  // methods below it is also declared before the dialog object, so it is destroyed after it.
  TDialogOpener() : FWidget(DialogParent()), FFocus(QApplication::focusWidget()) {}
  // The control that had the focus has it again, so typing goes on where it
  // was when the dialog came.
  ~TDialogOpener() {
    // The focus goes back only to a control that is still in the same window, visible and enabled;
    // the work done during the dialog may have changed that.
    if (FFocus && FWidget && FFocus->window() == FWidget->window() && FFocus->isVisible() && FFocus->isEnabled())
      FFocus->setFocus(Qt::OtherFocusReason);
    ReturnKeyboardTo(FWidget);
  }
  TDialogOpener(const TDialogOpener&) = delete;
  TDialogOpener& operator=(const TDialogOpener&) = delete;
  QWidget* Widget() const { return FWidget; }

 private:
  // QPointer turns null when its widget is deleted while the dialog runs, so the destructor does
  // not touch a dead widget.
  QPointer<QWidget> FWidget;
  QPointer<QWidget> FFocus;
};

// NoButton means that Qt has no matching button; FillMessageBox then adds a button of its own.
QMessageBox::StandardButton StandardButtonOf(int mr) {
  switch (mr) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    case 9: return QMessageBox::NoToAll;
    case 10: return QMessageBox::YesToAll;
    case 11: return QMessageBox::Close;
    default: return QMessageBox::NoButton;
  }
}

// "Text (*.txt)|*.txt|All|*.*" as Qt's ";;"-separated filters.
QStringList QtFilters(const QString& filter) {
  // Qt reads the patterns from the brackets and wants spaces between them, so
  // "Pictures|*.bmp;*.jpg" becomes "Pictures (*.bmp *.jpg)".
  QStringList result;
  const QStringList parts = filter.split(QLatin1Char('|'));
  // Steps through pairs of description and patterns; an unpaired last part is dropped. An empty
  // filter splits into one empty part and gives an empty list.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString desc = parts[i].trimmed();
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // A bracket that ends the description is replaced by the real patterns, or they would stand
    // there twice: "Text (*.txt)|*.txt;*.log" gives "Text (*.txt *.log)".
    if (desc.endsWith(QLatin1Char(')')) && desc.contains(QLatin1Char('(')))
      result << desc.left(desc.lastIndexOf(QLatin1Char('('))) + QLatin1Char('(') + patterns + QLatin1Char(')');
    else
      result << desc + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return result;
}

// The service used when no other is installed. Its methods, Beep aside, test NoDisplay() first,
// before a window is made or a request changed; a new dialog method needs the same test.
class TQtInteraction : public TInteractionService {
 public:
  void RunModal(TCustomForm& form) override {
    if (NoDisplay()) Unexpected(TInteractionKind::ModalForm, form.ClassName() + QStringLiteral(" ") + form.Caption());
    form.ModalLoop();
  }

  int Message(TMessageRequest& r) override {
    if (NoDisplay()) Unexpected(TInteractionKind::Message, r.Caption + QStringLiteral(": ") + r.Text);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    const TDialogOpener opener;
    const std::unique_ptr<QMessageBox> box = NewMessageBox(opener.Widget(), r, buttons);
    box->exec();
    // The clicked button is matched by pointer, which needs the box alive, so the loop has to run
    // before the method returns.
    for (const auto& [b, mr] : buttons)
      if (box->clickedButton() == b) return mr;
    // Without a clicked button from the list the answer is a cancel, so a caller can get IDCANCEL
    // from a box that has no such button.
    return r.CancelButton ? r.CancelButton : IDCANCEL;
  }

  bool Input(TInputRequest& r) override {
    if (NoDisplay()) Unexpected(TInteractionKind::Input, r.Caption + QStringLiteral(": ") + r.Prompt);
    bool ok = false;
    const TDialogOpener opener;
    const QString v = QInputDialog::getText(opener.Widget(), r.Caption, r.Prompt,
                                            r.Password ? QLineEdit::Password : QLineEdit::Normal, r.Value, &ok);
    // The flag tells a cancel from an accepted empty text; on a cancel the old value stays.
    if (ok) r.Value = v;
    return ok;
  }

  bool File(TFileRequest& r) override {
    const TInteractionKind kind = r.Save ? TInteractionKind::SaveFile : TInteractionKind::OpenFile;
    if (NoDisplay()) Unexpected(kind, r.Title);
    PrepareFileRequest(r);
    const TDialogOpener opener;
    QFileDialog dlg(opener.Widget(), r.Title);
    dlg.setAcceptMode(r.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A file to be saved need not exist yet, so FileMustExist and MultiSelect count for opening
    // only.
    if (r.Save)
      dlg.setFileMode(QFileDialog::AnyFile);
    else
      dlg.setFileMode(r.MultiSelect ? QFileDialog::ExistingFiles
                                    : (r.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    // Qt asks before overwriting by itself, so the question is switched off when the caller did
    // not ask for it.
    if (r.Save && !r.OverwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtFilters(r.Filter);
    if (!filters.isEmpty()) {
      dlg.setNameFilters(filters);
      // FilterIndex counts from 1. A value outside the list, such as 0, leaves Qt's own choice.
      if (r.FilterIndex >= 1 && r.FilterIndex <= filters.size()) dlg.selectNameFilter(filters[r.FilterIndex - 1]);
    }
    if (!r.DefaultExt.isEmpty()) dlg.setDefaultSuffix(r.DefaultExt);
    // The folder is set before the name, so that a bare file name is looked up in it.
    if (!r.InitialDir.isEmpty()) dlg.setDirectory(r.InitialDir);
    if (!r.FileName.isEmpty()) dlg.selectFile(r.FileName);
    if (dlg.exec() != QDialog::Accepted) return false;
    r.Files = dlg.selectedFiles();
    if (r.Files.isEmpty()) return false;
    r.FileName = r.Files.first();
    // indexOf gives -1 for a filter that is not found, which makes 0; the second filter gives 2.
    r.FilterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
    return true;
  }

  bool Folder(TFolderRequest& r) override {
    if (NoDisplay()) Unexpected(TInteractionKind::Folder, r.Caption);
    const QString start = r.Directory.isEmpty() ? GetDocumentsFolder() : r.Directory;
    const TDialogOpener opener;
    const QString d = QFileDialog::getExistingDirectory(opener.Widget(), OneLineTitle(r.Caption), start);
    // Qt reports a cancel as an empty string; the request then keeps its old folder.
    if (d.isEmpty()) return false;
    r.Directory = d;
    return true;
  }

  bool Font(TFontRequest& r) override {
    if (NoDisplay()) Unexpected(TInteractionKind::Font, r.Name);
    // The dialog lists every family.
    InstallDesignFonts();
    QFont f(r.Name);
    // A size of 0 or less leaves the size that Qt gives the font.
    if (r.Size > 0) f.setPointSize(r.Size);
    f.setBold(r.Bold);
    f.setItalic(r.Italic);
    f.setUnderline(r.Underline);
    f.setStrikeOut(r.StrikeOut);
    bool ok = false;
    const TDialogOpener opener;
    const QFont chosen = QFontDialog::getFont(&ok, f, opener.Widget());
    // getFont returns the starting font on a cancel, so only the flag tells the two apart.
    if (!ok) return false;
    r.Name = chosen.family();
    r.Size = chosen.pointSize();
    r.Bold = chosen.bold();
    r.Italic = chosen.italic();
    r.Underline = chosen.underline();
    r.StrikeOut = chosen.strikeOut();
    return true;
  }

  bool Color(TColorRequest& r) override {
    if (NoDisplay()) Unexpected(TInteractionKind::Color, QString());
    // Qt keeps the custom colours for the whole process, not per dialog, so the request's own are
    // put in before the dialog opens.
    for (const QString& line : r.CustomColors) {
      const int eq = line.indexOf(QLatin1Char('='));
      // Takes lines like "ColorC=FF8000": the equals sign stands at position 6 and the letter at
      // 5, and C gives index 2. Lines of another form, bad hex digits and letters past Qt's last
      // custom colour are skipped without an error.
      if (eq != 6 || !line.startsWith(QLatin1String("Color"))) continue;
      const int index = line.at(5).toUpper().unicode() - 'A';
      bool ok = false;
      const uint value = line.mid(eq + 1).toUInt(&ok, 16);
      if (ok && index >= 0 && index < QColorDialog::customCount())
        QColorDialog::setCustomColor(index, ToQColor(static_cast<int32_t>(value)));
    }
    const TDialogOpener opener;
    // Two calls, because an empty title is to leave Qt's own caption in place.
    const QColor c = r.Title.isEmpty() ? QColorDialog::getColor(ToQColor(r.Color), opener.Widget())
                                       : QColorDialog::getColor(ToQColor(r.Color), opener.Widget(), r.Title);
    // An invalid colour is how Qt reports a cancel; the request is still unchanged at this point.
    if (!c.isValid()) return false;
    r.Color = FromQColor(c);
    r.CustomColors.clear();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
      r.CustomColors << QStringLiteral("Color%1=%2")
                            .arg(QChar('A' + i))
                            .arg(static_cast<uint>(FromQColor(QColorDialog::customColor(i))) & 0xFFFFFF, 6, 16,
                                 QLatin1Char('0'))
                            .toUpper();
    return true;
  }

  // The request is copied into a printer object, the dialog edits that object, and the result is
  // read back from it after acceptance. Set-up and printing use the same kind of dialog; setupOnly
  // leaves out the page range.
  bool Print(TPrintRequest& r, bool setupOnly) override {
    if (NoDisplay()) Unexpected(setupOnly ? TInteractionKind::PrintSetup : TInteractionKind::Print, r.PrinterName);
    const std::unique_ptr<QPrinter> owned = qtprint::NewPrinter(QPrinter::ScreenResolution);
    QPrinter& printer = *owned;
    if (!r.PrinterName.isEmpty()) qtprint::SetPrinterName(printer, r.PrinterName);
    qtprint::SetCopyCount(printer, r.Copies);
    qtprint::SetCollateCopies(printer, r.Collate);
    printer.setPageOrientation(r.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const TDialogOpener opener;
    const std::unique_ptr<QPrintDialog> dlg = qtprint::NewPrintDialog(printer, opener.Widget());
    // A range is offered only when the number of pages is known, that is, when MaxPage is above 0.
    if (!setupOnly && r.MaxPage > 0) {
      qtprint::SetMinMax(*dlg, r.MinPage, r.MaxPage);
      qtprint::SetOption(*dlg, QAbstractPrintDialog::PrintPageRange);
      if (r.PrintRange) {
        qtprint::SetFromTo(printer, r.FromPage, r.ToPage);
        qtprint::SetPrintRange(printer, QPrinter::PageRange);
      }
    }
    if (dlg->exec() != QDialog::Accepted) return false;
    r.PrinterName = qtprint::PrinterName(printer);
    r.Copies = qtprint::CopyCount(printer);
    r.Collate = qtprint::CollateCopies(printer);
    r.Landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    r.PrintRange = qtprint::PrintRange(printer) == QPrinter::PageRange;
    // The page numbers mean something only when a range was chosen; otherwise the request keeps
    // its former ones.
    if (r.PrintRange) {
      r.FromPage = qtprint::FromPage(printer);
      r.ToPage = qtprint::ToPage(printer);
    }
    return true;
  }

  bool ShellOpen(const QString& target) override {
    if (NoDisplay()) Unexpected(TInteractionKind::ShellOpen, target);
    // ShellOpen passes files as absolute paths, so a file called http.txt comes with its folder in
    // front and is not taken for an address. fromLocalFile also keeps characters such as # as part
    // of the name.
    const QUrl url = target.startsWith(QLatin1String("http"), Qt::CaseInsensitive) ? QUrl(target)
                                                                                  : QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
  }

  // Qt has a single beep, so the type is ignored.
  void Beep(unsigned) override { QApplication::beep(); }
};

// Not owned; nullptr stands for the built-in Qt service.
TInteractionService* gService = nullptr;
}  // namespace

// The Qt service is made on first use. Ask again for each question instead of keeping the
// reference, since a script may be installed or removed in between.
TInteractionService& Interaction() {
  static TQtInteraction qt;
  return gService ? *gService : qt;
}

// Returns the former service so that the caller can put it back; nullptr brings back the Qt one.
// The caller keeps ownership, so the service has to outlive its installation.
TInteractionService* SetInteractionService(TInteractionService* service) {
  TInteractionService* old = gService;
  gService = service;
  return old;
}

namespace {

// Guards the two lists below. The functions resolve paths before they take it, so it is not held
// during that file system work.
std::mutex GShellOpenMutex;
QSet<QString> GShellOpenFiles;
QStringList GShellOpenFolders;

// The real path: links and ".." cannot lead out of an allowed place.
QString ShellOpenCanonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// The added slash keeps "/data/doc" from matching "/data/doc2/x". An empty folder is ruled out
// first, because the bare slash would match every absolute path.
bool ShellOpenUnder(const QString& path, const QString& folder) {
  return !folder.isEmpty() && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

// Expects a path already resolved by ShellOpenCanonical; the lists hold resolved paths too, so
// plain text comparison is enough. An empty path means that the file does not exist. The program's
// own folder is allowed without being listed.
bool ShellOpenAllowed(const QString& canonical) {
  if (canonical.isEmpty()) return false;
  if (ShellOpenUnder(canonical, ShellOpenCanonical(QCoreApplication::applicationDirPath()))) return true;
  std::lock_guard<std::mutex> hold(GShellOpenMutex);
  if (GShellOpenFiles.contains(canonical)) return true;
  for (const QString& f : GShellOpenFolders)
    if (ShellOpenUnder(canonical, f)) return true;
  return false;
}

}  // namespace

// The mark lives on the widget. A form without it yields an empty property, which reads as false;
// TInteractionScript::RunModal goes by it.
void MarkClosesItself(TCustomForm& form) { form.Widget()->setProperty(kClosesItself, true); }

bool ClosesItself(TCustomForm& form) { return form.Widget()->property(kClosesItself).toBool(); }

// The path is resolved at the time of the call, and one that does not exist is ignored without
// notice, so call this after the file has been written.
void AllowShellOpenFile(const QString& path) {
  const QString c = ShellOpenCanonical(path);
  if (c.isEmpty()) return;
  std::lock_guard<std::mutex> hold(GShellOpenMutex);
  GShellOpenFiles.insert(c);
}

void AllowShellOpenFolder(const QString& folder) {
  const QString c = ShellOpenCanonical(folder);
  // A folder that does not exist is ignored without notice, and so is the root folder.
  if (c.isEmpty() || c == QLatin1String("/")) return;
  std::lock_guard<std::mutex> hold(GShellOpenMutex);
  if (!GShellOpenFolders.contains(c)) GShellOpenFolders << c;
}

// The program's own folder stays allowed, as it is not kept in these lists.
void ClearShellOpenAllowed() {
  std::lock_guard<std::mutex> hold(GShellOpenMutex);
  GShellOpenFiles.clear();
  GShellOpenFolders.clear();
}

// Returns false for a refused target as well as for one the service could not open. Web addresses
// go by scheme and host, the rest by what the path leads to.
bool ShellOpen(const QString& target) {
  const QString t = target.trimmed();
  if (t.isEmpty()) return false;
  if (t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
      t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
    const QUrl u(t, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty()) return false;
    return Interaction().ShellOpen(t);
  }
  QString path = t;
  if (t.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
    // A file address is turned into a plain path and then passes the same tests as one; an address
    // that is not local is refused.
    const QUrl u(t);
    if (!u.isLocalFile()) return false;
    path = u.toLocalFile();
  } else if (t.contains(QLatin1String("://"))) {
    return false;  // other schemes could start programs
  }
  // A target such as "mailto:x" has no "://" and is taken for a path here; with no file of that
  // name it fails the next test.
  const QFileInfo fi(path);
  // The executable test after this one is limited to files, because a folder normally carries the
  // executable bit as its right of entry.
  if (!fi.exists()) return false;
  // Programs and launchers are never started this way.
  if (fi.isFile() && (fi.isExecutable() || fi.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0))
    return false;
  // Only what the program owns or wrote: never any file a download or
  // another user left somewhere.
  if (!ShellOpenAllowed(ShellOpenCanonical(fi.absoluteFilePath()))) return false;
  return Interaction().ShellOpen(fi.absoluteFilePath());
}

void MessageBeep(unsigned type) { Interaction().Beep(type); }
void Beep() { Interaction().Beep(MB_SIMPLEBEEP); }

// ---------------------------------------------------------------------------
// TInteractionScript

TInteractionScript::TInteractionScript() { FPrevious = SetInteractionService(this); }

// Scripts may be nested but have to end in reverse order; otherwise a script that is already gone
// would be installed again.
TInteractionScript::~TInteractionScript() { SetInteractionService(FPrevious); }

// An empty match accepts any request of the kind; the answer fields keep their initial values
// until the caller sets them.
TInteractionScript::Entry TInteractionScript::MakeEntry(TInteractionKind kind, const QString& match) {
  Entry e;
  e.Kind = kind;
  e.Match = match;
  return e;
}

// Returns the script so that calls can be chained. The order of the calls is the order in which
// the questions must come.
TInteractionScript& TInteractionScript::Add(Entry entry) {
  FEntries.push_back(std::move(entry));
  return *this;
}

// The function gets the live form, can fill in its controls, and returns the modal result. It may
// also set the form's result itself and return mrNone.
TInteractionScript& TInteractionScript::ExpectModal(const QString& match, std::function<int(TCustomForm&)> answer) {
  Entry e = MakeEntry(TInteractionKind::ModalForm, match);
  e.Modal = std::move(answer);
  return Add(std::move(e));
}

TInteractionScript& TInteractionScript::ExpectModal(const QString& match, int modalResult) {
  Entry e = MakeEntry(TInteractionKind::ModalForm, match);
  e.Answer = modalResult;
  return Add(std::move(e));
}

// The answer must be the ID of a button the box really has; Message checks this when the box
// comes.
TInteractionScript& TInteractionScript::ExpectMessage(const QString& match, int answer) {
  Entry e = MakeEntry(TInteractionKind::Message, match);
  e.Answer = answer;
  return Add(std::move(e));
}

TInteractionScript& TInteractionScript::ExpectInput(const QString& match, const QString& value, bool ok) {
  Entry e = MakeEntry(TInteractionKind::Input, match);
  e.Text = value;
  e.Ok = ok;
  return Add(std::move(e));
}

// An empty list stands for a cancelled dialog.
TInteractionScript& TInteractionScript::ExpectOpenFile(const QString& match, const QStringList& files) {
  Entry e = MakeEntry(TInteractionKind::OpenFile, match);
  e.Files = files;
  return Add(std::move(e));
}

TInteractionScript& TInteractionScript::ExpectSaveFile(const QString& match, const QString& file) {
  Entry e = MakeEntry(TInteractionKind::SaveFile, match);
  // An empty name adds nothing, because File reads an empty list as a cancel; a list holding one
  // empty string would count as an answer.
  if (!file.isEmpty()) e.Files << file;
  return Add(std::move(e));
}

// An empty folder stands for a cancel.
TInteractionScript& TInteractionScript::ExpectFolder(const QString& match, const QString& folder) {
  Entry e = MakeEntry(TInteractionKind::Folder, match);
  e.Text = folder;
  return Add(std::move(e));
}

// Without a function the dialog counts as cancelled, and the same holds for colour and print.
TInteractionScript& TInteractionScript::ExpectFont(std::function<bool(TFontRequest&)> answer) {
  Entry e = MakeEntry(TInteractionKind::Font, QString());
  e.FontAnswer = std::move(answer);
  return Add(std::move(e));
}

TInteractionScript& TInteractionScript::ExpectColor(std::function<bool(TColorRequest&)> answer) {
  Entry e = MakeEntry(TInteractionKind::Color, QString());
  e.ColorAnswer = std::move(answer);
  return Add(std::move(e));
}

TInteractionScript& TInteractionScript::ExpectPrint(bool setupOnly, std::function<bool(TPrintRequest&)> answer) {
  Entry e = MakeEntry(setupOnly ? TInteractionKind::PrintSetup : TInteractionKind::Print, QString());
  e.PrintAnswer = std::move(answer);
  return Add(std::move(e));
}

TInteractionScript& TInteractionScript::ExpectShellOpen(const QString& match, bool result) {
  Entry e = MakeEntry(TInteractionKind::ShellOpen, match);
  e.Ok = result;
  return Add(std::move(e));
}

// The message is stored before the throw, so Report() still shows it when the program catches the
// exception.
void TInteractionScript::Fail(const QString& message) {
  FFailures << message;
  throw EInteractionError(message);
}

// Takes the front entry or fails; later entries are not searched, so a question out of order is an
// error. The log gets its line first and thus holds unexpected questions too.
TInteractionScript::Entry TInteractionScript::Take(TInteractionKind kind, const QStringList& texts,
                                                   const QString& description) {
  FLog << description;
  if (FEntries.empty()) Fail(QStringLiteral("Unexpected %1").arg(description));
  // The entry leaves the queue before it is checked, so after a mismatch Report() shows the
  // failure and not also a "Not asked" line for it.
  Entry e = std::move(FEntries.front());
  FEntries.pop_front();
  if (e.Kind != kind)
    Fail(QStringLiteral("Expected a %1 but got %2").arg(InteractionKindName(e.Kind), description));
  // One of the texts has to contain the match, with upper and lower case told apart.
  if (!e.Match.isEmpty()) {
    bool found = false;
    for (const QString& t : texts)
      if (t.contains(e.Match)) found = true;
    if (!found) Fail(QStringLiteral("%1 does not match \"%2\"").arg(description, e.Match));
  }
  return e;
}

// Empty when nothing failed and no entry is left over, so a caller can test the text for
// emptiness.
QString TInteractionScript::Report() const {
  QStringList lines = FFailures;
  for (const Entry& e : FEntries)
    lines << QStringLiteral("Not asked: %1 \"%2\"").arg(InteractionKindName(e.Kind), e.Match);
  return lines.join(QLatin1Char('\n'));
}

// Answers the form without running its loop, except for a form marked as closing itself that the
// script does not expect.
void TInteractionScript::RunModal(TCustomForm& form) {
  const QString desc = QStringLiteral("modal form %1 \"%2\"").arg(form.ClassName(), form.Caption());
  const QStringList texts{form.Caption(), form.Name(), form.ClassName()};
  // A wait form shows only when its work outlasts a delay, which on a loaded
  // machine any work may: unless the script expects it, it runs until its
  // work closes it.
  const bool odotettu =
      !FEntries.empty() && FEntries.front().Kind == TInteractionKind::ModalForm &&
      (FEntries.front().Match.isEmpty() ||
       std::any_of(texts.begin(), texts.end(), [this](const QString& t) { return t.contains(FEntries.front().Match); }));
  if (ClosesItself(form) && !odotettu) {
    FLog << desc + QStringLiteral(" (closed by its work)");
    // The work has to run to its end here, so the real loop is used; the queue is left as it was.
    form.ModalLoop();
    return;
  }
  Entry e = Take(TInteractionKind::ModalForm, texts, desc);
  const int result = e.Modal ? e.Modal(form) : e.Answer;
  // A result the function set on the form survives when it returns mrNone; any other return value
  // replaces it.
  if (form.ModalResult() == mrNone || result != mrNone) form.SetModalResult(result);
  if (form.ModalResult() == mrNone) Fail(QStringLiteral("%1 was answered with no modal result").arg(desc));
  form.CloseModal();
  // Tested a second time because a form can clear its result while closing, which means that it
  // refused to close.
  if (form.ModalResult() == mrNone) Fail(QStringLiteral("%1 refused to close").arg(desc));
}

// The request is kept before Take, which may throw, so it can be looked at even after a failure.
int TInteractionScript::Message(TMessageRequest& r) {
  FLastMessage = r;
  const QString desc = QStringLiteral("message box \"%1\": %2").arg(r.Caption, r.Text);
  Entry e = Take(TInteractionKind::Message, {r.Caption, r.Text}, desc);
  // A person could not press a button that is not there, so such an answer is a fault in the
  // script and fails.
  if (std::find(r.Buttons.begin(), r.Buttons.end(), e.Answer) == r.Buttons.end())
    Fail(QStringLiteral("%1 has no button for the answer %2").arg(desc).arg(e.Answer));
  return e.Answer;
}

bool TInteractionScript::Input(TInputRequest& r) {
  const QString desc = QStringLiteral("input box \"%1\": %2").arg(r.Caption, r.Prompt);
  Entry e = Take(TInteractionKind::Input, {r.Caption, r.Prompt}, desc);
  if (e.Ok) r.Value = e.Text;
  return e.Ok;
}

// Keeps the request as the caller sent it; PrepareFileRequest is not run here, so title and name
// are matched uncleaned.
bool TInteractionScript::File(TFileRequest& r) {
  FLastFile = r;
  const TInteractionKind kind = r.Save ? TInteractionKind::SaveFile : TInteractionKind::OpenFile;
  const QString desc = QStringLiteral("%1 \"%2\"").arg(InteractionKindName(kind), r.Title);
  Entry e = Take(kind, {r.Title, r.FileName, r.Filter}, desc);
  if (e.Files.isEmpty()) return false;
  if (!r.MultiSelect && e.Files.size() > 1) Fail(QStringLiteral("%1 takes one file").arg(desc));
  r.Files = e.Files;
  // Adds the default extension where a name has none, as the real dialog does: with "pdf",
  // "report" becomes "report.pdf" while "report.txt" stays.
  if (!r.DefaultExt.isEmpty())
    for (QString& f : r.Files)
      if (QFileInfo(f).suffix().isEmpty()) f += QLatin1Char('.') + r.DefaultExt;
  r.FileName = r.Files.first();
  return true;
}

bool TInteractionScript::Folder(TFolderRequest& r) {
  const QString desc = QStringLiteral("folder dialog \"%1\"").arg(r.Caption);
  Entry e = Take(TInteractionKind::Folder, {r.Caption, r.Directory}, desc);
  if (e.Text.isEmpty()) return false;
  r.Directory = e.Text;
  return true;
}

// The function edits the request directly and returns whether the dialog was accepted.
bool TInteractionScript::Font(TFontRequest& r) {
  Entry e = Take(TInteractionKind::Font, {r.Name}, QStringLiteral("font dialog \"%1\"").arg(r.Name));
  return e.FontAnswer ? e.FontAnswer(r) : false;
}

bool TInteractionScript::Color(TColorRequest& r) {
  Entry e = Take(TInteractionKind::Color, {}, QStringLiteral("colour dialog"));
  return e.ColorAnswer ? e.ColorAnswer(r) : false;
}

bool TInteractionScript::Print(TPrintRequest& r, bool setupOnly) {
  const TInteractionKind kind = setupOnly ? TInteractionKind::PrintSetup : TInteractionKind::Print;
  Entry e = Take(kind, {r.PrinterName}, InteractionKindName(kind));
  return e.PrintAnswer ? e.PrintAnswer(r) : false;
}

bool TInteractionScript::ShellOpen(const QString& target) {
  Entry e = Take(TInteractionKind::ShellOpen, {target}, QStringLiteral("shell open %1").arg(target));
  // Noted after Take, so the list holds just the targets that the script expected.
  FShellOpened << target;
  return e.Ok;
}

// Beeps are recorded but need no entry, so they neither use up the queue nor fail.
void TInteractionScript::Beep(unsigned type) { FBeeps.push_back(type); }
