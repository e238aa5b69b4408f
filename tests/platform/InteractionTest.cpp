// The interaction service: scripted answers, failures on the unexpected,
// and the checks of shell "open".
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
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
