// The dialog wrappers over the interaction service.
#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "platform/Forms.h"

namespace {

// Each row scripts one answer, calls MessageDlg and then compares the request the script received
// with the row. The script is told to expect "Jatketaanko" while the dialog shows "Jatketaanko?",
// so it does not need the whole text to match. The script is created inside the loop, so a
// leftover expectation of one row cannot answer the next.
TEST(DialogsTest, MessageDlgCaptionsIconsButtonsAndResults) {
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    QString caption;
    int icon;
    std::vector<int> shown;
    // In these rows the default is the first button shown, as no default is passed to MessageDlg.
    int def;
    // The result a dismissal stands for: Cancel where it is shown, otherwise No, otherwise the
    // lone OK. Abort, Retry and Ignore offer none of these, so that row expects 0.
    int cancel;
    int answer;
  };
  const Case cases[] = {
      {mtConfirmation, mbYesNo, QStringLiteral("Confirmation"), IDI_QUESTION, {mrYes, mrNo}, mrYes, mrNo, mrNo},
      {mtWarning, mbOKCancel, QStringLiteral("Warning"), IDI_WARNING, {mrOk, mrCancel}, mrOk, mrCancel, mrCancel},
      {mtError, TMsgDlgButtons{mbOK}, QStringLiteral("Error"), IDI_ERROR, {mrOk}, mrOk, mrOk, mrOk},
      {mtInformation, mbAbortRetryIgnore, QStringLiteral("Information"), IDI_INFORMATION,
       {mrAbort, mrRetry, mrIgnore}, mrAbort, 0, mrIgnore},
      {mtConfirmation, mbYesAllNoAllCancel, QStringLiteral("Confirmation"), IDI_QUESTION,
       {mrYes, mrNo, mrCancel, mrNoToAll, mrYesToAll}, mrYes, mrCancel, mrYesToAll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    TInteractionScript script;
    script.ExpectMessage(QStringLiteral("Jatketaanko"), c.answer);
    EXPECT_EQ(MessageDlg(QStringLiteral("Jatketaanko?"), c.type, c.buttons, 0), c.answer);
    const TMessageRequest& r = script.LastMessage();
    EXPECT_EQ(r.Caption, c.caption);
    EXPECT_EQ(r.Icon, c.icon);
    // The order counts here, not just the set: the last row wants Yes, No, Cancel, NoToAll,
    // YesToAll, whatever order the button set was written in.
    EXPECT_EQ(r.Buttons, c.shown);
    EXPECT_EQ(r.DefaultButton, c.def);
    EXPECT_EQ(r.CancelButton, c.cancel);
    EXPECT_TRUE(script.Done());
  }
  // The numbers are pinned as well as the names, so inserting or reordering a result constant
  // fails here even though the callers still compile.
  EXPECT_EQ(mrAll, 8);
  EXPECT_EQ(mrNoToAll, 9);
  EXPECT_EQ(mrYesToAll, 10);
  EXPECT_EQ(mrClose, 11);
}

// Both expectations are queued up front and used up in the order of the calls, the question first
// and then the notice.
TEST(DialogsTest, MessageDlgWithDefaultButtonAndShowMessage) {
  TInteractionScript script;
  script.ExpectMessage(QString(), mrNo).ExpectMessage(QStringLiteral("Valmis"), mrOk);
  // Must be set before ShowMessage, which takes no caption of its own and shows the application's
  // title.
  Application->SetTitle(QStringLiteral("Selkar"));
  // The fifth argument moves the default: the table above expects mrYes for mbYesNo without it,
  // and here it becomes mrNo.
  EXPECT_EQ(MessageDlg(QStringLiteral("Poistetaanko?"), mtConfirmation, mbYesNo, 0, mbNo), mrNo);
  EXPECT_EQ(script.LastMessage().DefaultButton, mrNo);
  ShowMessage(QStringLiteral("Valmis"));
  EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Selkar"));
  EXPECT_TRUE(script.Done());
}

TEST(DialogsTest, InputBoxGivesTheDefaultWhenCancelled) {
  TInteractionScript script;
  // The first input is answered with "abc". The second passes false, which plays the user
  // cancelling, so the typed text does not count and "def" has to come back.
  script.ExpectInput(QStringLiteral("Tunnus"), QStringLiteral("abc"))
      .ExpectInput(QStringLiteral("Tunnus"), QString(), false);
  EXPECT_EQ(InputBox(QStringLiteral("Tunnus"), QStringLiteral("Anna tunnus"), QStringLiteral("def")),
            QStringLiteral("abc"));
  EXPECT_EQ(InputBox(QStringLiteral("Tunnus"), QStringLiteral("Anna tunnus"), QStringLiteral("def")),
            QStringLiteral("def"));
  EXPECT_TRUE(script.Done());
}

// Three dialogs run in the order they were scripted. What was set on a dialog is checked through
// the request the script saw, and what the user chose through the dialog itself.
TEST(DialogsTest, OpenAndSaveDialogsCarryTheirSettings) {
  TInteractionScript script;
  script.ExpectOpenFile(QStringLiteral("Avaa"), {QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b.txt")})
      .ExpectSaveFile(QStringLiteral("Tallenna"), QStringLiteral("/tmp/raportti"))
      .ExpectOpenFile(QString(), {});

  TOpenDialog open;
  open.SetTitle(QStringLiteral("Avaa tiedosto"));
  open.SetFilter(QStringLiteral("Teksti (*.txt)|*.txt|Kaikki (*.*)|*.*"));
  open.SetInitialDir(QStringLiteral("/tmp"));
  // Added to the options already there, so the dialog's defaults stay in force. Multiple selection
  // is needed for this answer of two files.
  open.SetOptions(open.Options() + TOpenOptions{ofAllowMultiSelect, ofFileMustExist});
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.Files().size(), 2);
  // With several files chosen, FileName is the first of Files.
  EXPECT_EQ(open.FileName(), QStringLiteral("/tmp/a.txt"));
  EXPECT_TRUE(script.LastFile().MultiSelect);
  EXPECT_TRUE(script.LastFile().FileMustExist);
  EXPECT_EQ(script.LastFile().InitialDir, QStringLiteral("/tmp"));

  TSaveDialog save;
  save.SetTitle(QStringLiteral("Tallenna raportti"));
  // Given without a dot. The scripted answer "/tmp/raportti" has no extension, so the dialog makes
  // it "/tmp/raportti.pdf".
  save.SetDefaultExt(QStringLiteral("pdf"));
  save.SetOptions(save.Options() + TOpenOptions{ofOverwritePrompt});
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), QStringLiteral("/tmp/raportti.pdf"));
  EXPECT_TRUE(script.LastFile().Save);
  EXPECT_TRUE(script.LastFile().OverwritePrompt);

  // The third expectation has an empty file list, which plays a cancel: Execute returns false and
  // the name set beforehand is kept.
  TOpenDialog cancelled;
  cancelled.SetFileName(QStringLiteral("keep.txt"));
  EXPECT_FALSE(cancelled.Execute());
  EXPECT_EQ(cancelled.FileName(), QStringLiteral("keep.txt"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Without ofAllowMultiSelect an answer of two paths is an error in the script, and it is raised
// from Execute instead of quietly taking the first path.
TEST(DialogsTest, SingleSelectOpenDialogRefusesSeveralFiles) {
  TInteractionScript script;
  script.ExpectOpenFile(QString(), {QStringLiteral("/a"), QStringLiteral("/b")});
  TOpenDialog open;
  EXPECT_THROW(open.Execute(), EInteractionError);
}

// Each callback gets the request by reference: it checks what the dialog put in, edits it as the
// user would, and its return value becomes the result of Execute. The dialogs must run in the
// scripted order.
TEST(DialogsTest, FontColourFolderAndPrintDialogs) {
  TInteractionScript script;
  script
      .ExpectFont([](TFontRequest& r) {
        EXPECT_EQ(r.Name, QStringLiteral("Arial"));
        r.Name = QStringLiteral("DejaVu Sans");
        r.Size = 12;
        r.Bold = true;
        r.Color = clRed;
        return true;
      })
      .ExpectColor([](TColorRequest& r) {
        // value(0) gives an empty string for an empty list, so colours that failed to arrive show
        // up as a failed comparison and not as an access out of range.
        EXPECT_EQ(r.CustomColors.value(0), QStringLiteral("ColorA=FFFFEE"));
        r.Color = 0x00FF8000;
        r.CustomColors = {QStringLiteral("ColorA=00FF00")};
        return true;
      })
      .ExpectFolder(QStringLiteral("Valitse"), QStringLiteral("/srv/data"))
      .ExpectPrint(false, [](TPrintRequest& r) {
        EXPECT_EQ(r.MaxPage, 9);
        r.Copies = 2;
        // The flag comes back as prPageNums on the dialog. The chosen pages 2 to 3 lie within the
        // 1 to 9 set below.
        r.PrintRange = true;
        r.FromPage = 2;
        r.ToPage = 3;
        return true;
      })
      .ExpectPrint(true, [](TPrintRequest&) { return false; });

  TFontDialog fd;
  fd.Font()->SetName(QStringLiteral("Arial"));
  ASSERT_TRUE(fd.Execute());
  EXPECT_EQ(fd.Font()->Name(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(fd.Font()->Size(), 12);
  EXPECT_TRUE(fd.Font()->Style().Contains(fsBold));
  EXPECT_EQ(fd.Font()->Color(), clRed);

  TColorDialog cd;
  cd.SetCustomColors({QStringLiteral("ColorA=FFFFEE")});
  ASSERT_TRUE(cd.Execute());
  EXPECT_EQ(cd.Color(), 0x00FF8000);
  EXPECT_EQ(cd.CustomColors(), QStringList{QStringLiteral("ColorA=00FF00")});

  // Starts empty and is filled by SelectDirectory through the reference; the return value tells
  // only whether a folder was chosen.
  QString dir;
  EXPECT_TRUE(SelectDirectory(QStringLiteral("Valitse kansio"), QStringLiteral("/"), dir));
  EXPECT_EQ(dir, QStringLiteral("/srv/data"));

  TPrintDialog pd;
  pd.SetMinPage(1);
  pd.SetMaxPage(9);
  ASSERT_TRUE(pd.Execute());
  EXPECT_EQ(pd.Copies(), 2);
  EXPECT_EQ(pd.PrintRange(), prPageNums);
  EXPECT_EQ(pd.FromPage(), 2);
  EXPECT_EQ(pd.ToPage(), 3);

  // Matches the expectation made with true, the printer setup, where the print dialog above
  // matched false. Its callback returns false, so Execute reports a cancel.
  TPrinterSetupDialog setup;
  EXPECT_FALSE(setup.Execute());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST(DialogsTest, StandardIconsAreDrawnByTheStyle) {
  for (int id : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
    SCOPED_TRACE(id);
    TBitmap bmp;
    bmp.SetSize(32, 32);
    // The background has to be a known colour, as the count below takes every pixel that is not
    // white as part of the icon.
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect(TRect(0, 0, 32, 32));
    ASSERT_TRUE(DrawSystemIcon(*bmp.Canvas(), 0, 0, id));
    // Each comparison adds 0 or 1. More than 50 of the 1024 pixels must change, which proves that
    // something was drawn without tying the test to the look of one style.
    int changed = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) changed += bmp.Pixel(x, y) != clWhite;
    EXPECT_GT(changed, 50);
  }
  TBitmap bmp;
  bmp.SetSize(8, 8);
  // An id outside the four above is reported with false, so a caller can tell that no icon was
  // drawn.
  EXPECT_FALSE(DrawSystemIcon(*bmp.Canvas(), 0, 0, 32512));
}

}  // namespace
