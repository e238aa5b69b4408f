// The interaction service: scripted answers, failures on the unexpected,
// and the checks of shell "open".
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTimer>

#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/SysInfo.h"
#include "platform/WaitForm.h"
#include "support/TestSupport.h"

namespace {

TEST(InteractionTest, MessageBoxFlagsGiveButtonsIconAndDefault) {
  struct Case {
    unsigned flags;
    std::vector<int> buttons;
    int icon;
    int def;
    int cancel;
  };
  const Case cases[] = {
      {MB_OK, {IDOK}, 0, IDOK, IDOK},
      {MB_OKCANCEL | MB_ICONQUESTION, {IDOK, IDCANCEL}, IDI_QUESTION, IDOK, IDCANCEL},
      {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, {IDYES, IDNO}, IDI_WARNING, IDNO, 0},
      {MB_YESNOCANCEL | MB_ICONERROR | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDI_ERROR, IDCANCEL, IDCANCEL},
      {MB_RETRYCANCEL | MB_ICONINFORMATION, {IDRETRY, IDCANCEL}, IDI_INFORMATION, IDRETRY, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_ICONHAND | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, 32513, IDIGNORE, 0},
      // A default beyond the buttons falls back to the last one.
      {MB_OK | MB_DEFBUTTON3, {IDOK}, 0, IDOK, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const TMessageRequest r = MessageRequestFromFlags(QStringLiteral("t"), QStringLiteral("c"), c.flags);
    EXPECT_EQ(r.Buttons, c.buttons);
    EXPECT_EQ(r.Icon, c.icon);
    EXPECT_EQ(r.DefaultButton, c.def);
    EXPECT_EQ(r.CancelButton, c.cancel);
  }
  EXPECT_EQ(IDI_QUESTION, 32514);
  EXPECT_EQ(IDI_EXCLAMATION, 32515);
  EXPECT_EQ(IDI_ASTERISK, 32516);
}

// A file dialog shows its title on one line (a printout's name with a line
// break showed a box glyph), offers the documents folder rather than the
// working folder, and proposes a name without runs of spaces.
TEST(InteractionTest, FileDialogsShowOneLineTitlesAndStartInTheDocuments) {
  const QString documents = GetDocumentsFolder();
  struct Case {
    const char* title;
    const char* file;
    const char* dir;
    const char* wantTitle;
    const char* wantFile;
    const char* wantDir;  // nullptr: the documents folder
  } cases[] = {
      {"Oppilaslista\r\nsyksy 2026", "Oppilaslista  syksy 2026.pdf", "", "Oppilaslista syksy 2026",
       "Oppilaslista syksy 2026.pdf", nullptr},
      {"Lista\n", "", "", "Lista", "", nullptr},
      // A proposal in a folder or a given folder is where the dialog starts.
      {"T", "/tmp/a  b.pdf", "", "T", "/tmp/a b.pdf", ""},
      {"T", "a.pdf", "/var/tmp", "T", "a.pdf", "/var/tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TFileRequest r;
    r.Save = true;
    r.Title = QString::fromUtf8(c.title);
    r.FileName = QString::fromUtf8(c.file);
    r.InitialDir = QString::fromUtf8(c.dir);
    PrepareFileRequest(r);
    EXPECT_EQ(r.Title, QString::fromUtf8(c.wantTitle));
    EXPECT_EQ(r.FileName, QString::fromUtf8(c.wantFile));
    if (c.wantDir) {
      EXPECT_EQ(r.InitialDir, QString::fromUtf8(c.wantDir));
    } else {
      EXPECT_NE(r.InitialDir, QDir::currentPath());
      EXPECT_TRUE(r.InitialDir == documents || r.InitialDir == QDir::homePath()) << r.InitialDir.toStdString();
    }
  }
}

// Every message box has plain text buttons, as the program's own dialogs do,
// also under a theme that puts icons on standard buttons (the desktop's
// showed icons on "Yes"/"No" and none on "All").
TEST(InteractionTest, MessageBoxButtonsHaveOneLook) {
  class TIconButtonsStyle : public QProxyStyle {
   public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
      if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
      return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
  };
  TIconButtonsStyle style;
  QMessageBox box;
  QDialogButtonBox* buttonBox = box.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttonBox, nullptr);
  buttonBox->setStyle(&style);
  TMessageRequest r = MessageRequestFromFlags(QStringLiteral("Poistetaanko?"), QStringLiteral("Kysymys\r\nrivi"),
                                              MB_YESNOCANCEL | MB_ICONQUESTION);
  r.Buttons.push_back(mrAll);
  const auto buttons = FillMessageBox(box, r);
  ASSERT_EQ(buttons.size(), 4u);
  for (const auto& [b, mr] : buttons) {
    SCOPED_TRACE(mr);
    EXPECT_TRUE(b->icon().isNull());
  }
  EXPECT_EQ(buttons[0].second, IDYES);
  EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), buttons[0].first);
  EXPECT_EQ(box.escapeButton(), buttons[2].first);
  EXPECT_EQ(box.windowTitle(), QStringLiteral("Kysymys rivi"));
  buttonBox->setStyle(nullptr);
}

// A short text under a long caption: the box is as wide as its title bar
// needs to show the caption bold, at the bar's size, beside its buttons
// (under a window manager with a 27-pixel bar the caption was cut); never
// wider than the screen; a short caption leaves the box as its text makes it.
TEST(InteractionTest, AMessageBoxIsWideEnoughForItsCaption) {
  class TTitleBarStyle : public QProxyStyle {
   public:
    explicit TTitleBarStyle(int bar) : FBar(bar) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
      if (metric == PM_TitleBarHeight && FBar > 0) return FBar;
      return QProxyStyle::pixelMetric(metric, option, widget);
    }

   private:
    int FBar;
  };
  const QString text = QStringLiteral("Et ole määritellyt erotinmerkkiä.");
  auto widthOf = [&](const QString& caption, QStyle& style) {
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    const std::unique_ptr<QMessageBox> box =
        NewMessageBox(nullptr, MessageRequestFromFlags(text, caption, MB_OK), buttons);
    box->setStyle(&style);
    box->show();
    QCoreApplication::processEvents();
    const int w = box->width();
    box->close();
    return w;
  };
  for (const int bar : {0, 27}) {
    SCOPED_TRACE(bar);
    TTitleBarStyle style(bar);
    const int barHeight = style.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, nullptr);
    const QString caption = QStringLiteral("Määritä myös erotinmerkki");
    QFont title = QApplication::font();
    title.setBold(true);
    if (QFontInfo(title).pixelSize() < barHeight * 3 / 5) title.setPixelSize(barHeight * 3 / 5);
    EXPECT_GE(widthOf(caption, style), QFontMetrics(title).horizontalAdvance(caption) + 2 * barHeight);
    EXPECT_EQ(widthOf(QStringLiteral("Huom"), style), widthOf(QString(), style));
    EXPECT_LE(widthOf(caption.repeated(20), style), QGuiApplication::primaryScreen()->availableGeometry().width());
  }
}

// A box without a cancel answer is answered only by its buttons: its close
// box and Escape do nothing, as on the original platform; a box with one
// closes with that answer.
TEST(InteractionTest, OnlyABoxWithACancelAnswerClosesWithoutAButton) {
  struct {
    unsigned Flags;
    bool Closes;
    int Answer;  // when closed without a button
  } const cases[] = {
      {MB_YESNO, false, 0},         {MB_ABORTRETRYIGNORE, false, 0}, {MB_YESNOCANCEL, true, IDCANCEL},
      {MB_OKCANCEL, true, IDCANCEL}, {MB_OK, true, IDOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Flags);
    const TMessageRequest r = MessageRequestFromFlags(QStringLiteral("Poistetaanko?"), QStringLiteral("Kysymys"), c.Flags);
    for (const bool escape : {false, true}) {
      std::vector<std::pair<QAbstractButton*, int>> buttons;
      const std::unique_ptr<QMessageBox> box = NewMessageBox(nullptr, r, buttons);
      box->show();
      if (escape) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(box.get(), &press);
      } else {
        box->close();
      }
      EXPECT_EQ(box->isVisible(), !c.Closes) << (escape ? "Escape" : "close box");
      if (!c.Closes) {
        EXPECT_TRUE(box->windowFlags().testFlag(Qt::CustomizeWindowHint));
        EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "no close box to offer";
      }
      int answer = 0;
      for (const auto& [b, mr] : buttons)
        if (box->clickedButton() == b) answer = mr;
      EXPECT_EQ(answer, c.Answer);
      if (!c.Closes) {
        // Its buttons still answer it.
        buttons[1].first->click();
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(box->clickedButton(), buttons[1].first);
      }
    }
  }
}

// Dialogs belong to the active form while it shows, else to the visible
// form shown last; never to a hidden one.
TEST(InteractionTest, DialogsBelongToAFormThatShows) {
  TForm paa;
  paa.SetCaption(QStringLiteral("Pääruutu"));
  TForm rekisteri;
  rekisteri.SetCaption(QStringLiteral("Rekisteri"));
  TForm piilossa;
  TCustomForm* ennen = Screen->ActiveForm();
  paa.Show();
  rekisteri.Show();
  EXPECT_EQ(DialogOwner(), &rekisteri);
  Screen->SetActiveForm(&paa);
  EXPECT_EQ(DialogOwner(), &paa);
  Screen->SetActiveForm(&piilossa);
  EXPECT_EQ(DialogOwner(), &rekisteri) << "the active form is hidden";
  rekisteri.Hide();
  Screen->SetActiveForm(&piilossa);
  EXPECT_EQ(DialogOwner(), &paa);
  paa.Hide();
  EXPECT_EQ(DialogOwner(), nullptr);
  Screen->SetActiveForm(Screen->HasForm(ennen) ? ennen : nullptr);
}

TEST(InteractionTest, ScriptAnswersInOrderAndChecksTexts) {
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Tallennetaanko"), IDYES)
      .ExpectMessage(QStringLiteral("Poistetaanko"), IDNO)
      .ExpectInput(QStringLiteral("Nimi"), QStringLiteral("Matti"));
  EXPECT_EQ(MessageBox(QStringLiteral("Tallennetaanko muutokset?"), QStringLiteral("Kysymys"),
                       MB_YESNO | MB_ICONQUESTION),
            IDYES);
  EXPECT_EQ(MessageBox(QStringLiteral("Poistetaanko kortti?"), QString(), MB_YESNOCANCEL), IDNO);
  EXPECT_EQ(script.LastMessage().Buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
  QString value = QStringLiteral("old");
  EXPECT_TRUE(InputQuery(QStringLiteral("Nimi"), QStringLiteral("Anna nimi"), value));
  EXPECT_EQ(value, QStringLiteral("Matti"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(script.Log().size(), 3);
}

// A wait form closed by its work needs no entry; when the script expects
// it, the entry answers it as any form.
TEST(InteractionTest, AWaitFormRunsUntilItsWorkClosesIt) {
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Valmis"), IDOK);
  TForm odotus;
  MarkClosesItself(odotus);
  odotus.SetCaption(QStringLiteral("Tallennetaan..."));
  QTimer::singleShot(30, [&odotus] { odotus.SetModalResult(mrOk); });
  EXPECT_EQ(odotus.ShowModal(), mrOk);
  EXPECT_FALSE(odotus.Visible());
  EXPECT_EQ(MessageBox(QStringLiteral("Valmis"), QString(), MB_OK), IDOK);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  script.ExpectModal(QStringLiteral("Tallennetaan"), mrAbort);
  EXPECT_EQ(odotus.ShowModal(), mrAbort);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // An ordinary form still needs its entry.
  TForm tavallinen;
  EXPECT_THROW(tavallinen.ShowModal(), EInteractionError);
}

TEST(InteractionTest, UnexpectedOrWrongInteractionsFail) {
  {
    TInteractionScript script;
    EXPECT_THROW(ShowMessage(QStringLiteral("nobody asked")), EInteractionError);
    EXPECT_FALSE(script.Done());
    ASSERT_EQ(script.Failures().size(), 1);
    EXPECT_TRUE(script.Failures()[0].contains(QStringLiteral("nobody asked")));
  }
  {
    TInteractionScript script;
    script.ExpectInput(QString(), QStringLiteral("x"));
    EXPECT_THROW(MessageBox(QStringLiteral("m"), QStringLiteral("c"), MB_OK), EInteractionError);
    EXPECT_FALSE(script.Done());
  }
  {
    TInteractionScript script;
    script.ExpectMessage(QStringLiteral("other text"), IDOK);
    EXPECT_THROW(MessageBox(QStringLiteral("m"), QStringLiteral("c"), MB_OK), EInteractionError);
  }
  {
    // The answer must be one of the box's buttons.
    TInteractionScript script;
    script.ExpectMessage(QString(), IDYES);
    EXPECT_THROW(MessageBox(QStringLiteral("m"), QStringLiteral("c"), MB_OKCANCEL), EInteractionError);
  }
  {
    TInteractionScript script;
    script.ExpectMessage(QString(), IDOK);
    EXPECT_FALSE(script.Done());  // an entry nobody used
    EXPECT_TRUE(script.Report().contains(QStringLiteral("Not asked")));
    MessageBox(QStringLiteral("m"), QStringLiteral("c"), MB_OK);
    EXPECT_TRUE(script.Done());
  }
}

TEST(InteractionTest, WithoutScriptOffscreenRaisesInsteadOfWaiting) {
  EXPECT_THROW(MessageBox(QStringLiteral("m"), QStringLiteral("c"), MB_OK), EInteractionError);
  TForm form;
  EXPECT_THROW(form.ShowModal(), EInteractionError);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Modal());
  EXPECT_EQ(Application->ModalLevel(), 0);
}

TEST(InteractionTest, ScriptsNestAndRestoreThePreviousService) {
  TInteractionScript outer;
  outer.ExpectMessage(QStringLiteral("outer"), IDOK);
  {
    TInteractionScript inner;
    inner.ExpectMessage(QStringLiteral("inner"), IDOK);
    MessageBox(QStringLiteral("inner"), QString(), MB_OK);
    EXPECT_TRUE(inner.Done());
  }
  MessageBox(QStringLiteral("outer"), QString(), MB_OK);
  EXPECT_TRUE(outer.Done());
}

TEST(InteractionTest, ShellOpenOnlyWebAddressesAndExistingDocuments) {
  const QString dir = testsupport::NewTempFolder(QStringLiteral("shell"));
  const QString doc = dir + QStringLiteral("raportti.pdf");
  const QString program = dir + QStringLiteral("asenna.sh");
  for (const QString& f : {doc, program}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  TInteractionScript script;
  // Files and folders the program neither owns nor wrote stay shut.
  ClearShellOpenAllowed();
  EXPECT_FALSE(ShellOpen(doc));
  EXPECT_FALSE(ShellOpen(dir));
  script.ExpectShellOpen(QStringLiteral("https://example.org"))
      .ExpectShellOpen(QStringLiteral("raportti.pdf"))
      .ExpectShellOpen(QStringLiteral("shell"));
  EXPECT_TRUE(ShellOpen(QStringLiteral("https://example.org/ohje?x=1")));
  AllowShellOpenFile(doc);  // the program wrote it
  EXPECT_TRUE(ShellOpen(doc));
  AllowShellOpenFolder(dir);
  EXPECT_TRUE(ShellOpen(dir));  // a folder opens in the file manager
  // Refused without asking anybody: the script has no entries left.
  EXPECT_FALSE(ShellOpen(program));
  EXPECT_FALSE(ShellOpen(dir + QStringLiteral("missing.pdf")));
  EXPECT_FALSE(ShellOpen(QStringLiteral("ftp://example.org/x")));
  EXPECT_FALSE(ShellOpen(QStringLiteral("javascript:alert(1)")));
  EXPECT_FALSE(ShellOpen(QStringLiteral("http://")));
  EXPECT_FALSE(ShellOpen(QString()));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(script.ShellOpened().size(), 3);
  ClearShellOpenAllowed();
}

TEST(InteractionTest, ShellOpenAllowedFileCannotBeReachedThroughALink) {
  const QString dir = testsupport::NewTempFolder(QStringLiteral("shell-allowed"));
  const QString other = testsupport::NewTempFolder(QStringLiteral("shell-other"));
  const QString outside = other + QStringLiteral("tuntematon.pdf");
  {
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  ASSERT_TRUE(QFile::link(outside, dir + QStringLiteral("linkki.pdf")));
  AllowShellOpenFolder(dir);
  TInteractionScript script;
  EXPECT_FALSE(ShellOpen(dir + QStringLiteral("linkki.pdf")));
  EXPECT_FALSE(ShellOpen(dir + QStringLiteral("../") + QFileInfo(other).fileName() + QStringLiteral("/tuntematon.pdf")));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ClearShellOpenAllowed();
}

TEST(InteractionTest, BeepsAreRecordedWithoutEntries) {
  TInteractionScript script;
  MessageBeep(MB_ICONWARNING);
  Beep();
  EXPECT_EQ(script.Beeps(), (std::vector<unsigned>{MB_ICONWARNING, MB_SIMPLEBEEP}));
  EXPECT_TRUE(script.Done());
}

}  // namespace
