/*
 * Drives the folder dialog through its own event handlers while a script stands in for the user.
 * Each test sets up the dialog object, passes its steps to Run, and then checks the path the
 * dialog kept. Run also checks that the current folder is the same after the dialog as before it.
 * Folders are made in a temporary directory, apart from the user's documents folder in the last
 * test.
 */
#include "controls/DirDialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/Interaction.h"
#include "platform/SysInfo.h"

namespace {

class DirDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // Links are resolved here, so that paths compared later as text have one spelling.
    FJuuri = QDir(FDir.path()).canonicalPath();
    ASSERT_TRUE(QDir(FJuuri).mkpath(QStringLiteral("vienti")));
    FDialog.SetCaption(QStringLiteral("Valitse kansio"));
    FDialog.SetPath(FJuuri);
  }
  // Leaves the temporary folder before FDir, destroyed after this, removes it.
  void TearDown() override { QDir::setCurrent(FAlku); }

  // Runs Toimi inside the modal window and returns what Execute gave. The window is recognised by
  // the caption set in SetUp. Toimi must end by pressing a button, since the form's ModalResult at
  // that point is the script's answer.
  bool Run(const std::function<void(TDirDialogForm&)>& Toimi) {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Valitse kansio"), [&](TCustomForm& c) {
      auto& f = dynamic_cast<TDirDialogForm&>(c);
      f.FormShow(&f);
      Toimi(f);
      return f.ModalResult();
    });
    const bool ok = FDialog.Execute(nullptr);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(QDir::currentPath(), FAlku) << "the current folder is restored";
    return ok;
  }

  QString FAlku = QDir::currentPath();
  QTemporaryDir FDir;
  QString FJuuri;
  TDirDialog FDialog;
};

TEST_F(DirDialogTest, ClickedFolderIsChosen) {
  EXPECT_TRUE(Run([&](TDirDialogForm& f) {
    EXPECT_EQ(f.Polku->Text(), FJuuri);
    EXPECT_EQ(f.OkButton->Caption(), QStringLiteral("Ok"));
    EXPECT_FALSE(f.UusiDir->Visible()) << "no new folder outside save mode";
    f.DirBox->SetItemIndex(f.DirBox->Items()->IndexOf(QStringLiteral("vienti")));
    // Setting the index only selects the row; the mouse handler is called to act on it.
    f.DirBoxMouseUp(f.DirBox, mbLeft, {}, 0, 0);
    EXPECT_EQ(f.Polku->Text(), FJuuri + QStringLiteral("/vienti"));
    f.OkButtonClick(nullptr);
  }));
  EXPECT_EQ(FDialog.Path(), FJuuri + QStringLiteral("/vienti"));
}

TEST_F(DirDialogTest, MissingFolderKeepsTheWindowOpenAndCancelKeepsThePath) {
  EXPECT_FALSE(Run([&](TDirDialogForm& f) {
    f.Polku->SetText(FJuuri + QStringLiteral("/ei-ole"));
    f.OkButtonClick(nullptr);
    EXPECT_FALSE(f.OkClicked());
    // mrNone keeps a modal window open, so the test must cancel to get out.
    EXPECT_EQ(f.ModalResult(), mrNone);
    f.PeruutaButtonClick(nullptr);
  }));
  EXPECT_EQ(FDialog.Path(), FJuuri);
}

TEST_F(DirDialogTest, RelativeNewFolderIsMadeUnderTheShownOne) {
  FDialog.SetSaveMode(true);
  EXPECT_TRUE(Run([&](TDirDialogForm& f) {
    EXPECT_TRUE(f.UusiDir->Visible());
    f.UusiDirClick(nullptr);
    EXPECT_TRUE(f.UusiDirPanel->Visible());
    EXPECT_FALSE(f.PolkuLbl->Visible());
    EXPECT_EQ(f.UusiDirNimi->Text(), FJuuri + QStringLiteral("/"));
    // Two levels at once, neither existing yet, and relative to the folder shown.
    f.UusiDirNimi->SetText(QStringLiteral("uusi/alempi"));
    f.UusiOkClick(nullptr);
    EXPECT_FALSE(f.UusiDirPanel->Visible());
    EXPECT_EQ(f.Polku->Text(), FJuuri + QStringLiteral("/uusi/alempi"));
    f.OkButtonClick(nullptr);
  }));
  EXPECT_TRUE(QFileInfo(FJuuri + QStringLiteral("/uusi/alempi")).isDir());
  EXPECT_EQ(FDialog.Path(), FJuuri + QStringLiteral("/uusi/alempi"));
}

// Without a folder of the caller's the window starts in the user's
// documents, not in the folder the program was started in.
TEST_F(DirDialogTest, WithoutAPathTheUsersDocumentsAreShown) {
  const QString dokumentit = GetDocumentsFolder();
  // canonicalPath gives an empty string for a missing folder, which would make the comparison
  // below meaningless.
  ASSERT_TRUE(QDir().mkpath(dokumentit));
  const QString odotettu = QDir(dokumentit).canonicalPath();
  const QString alku = FAlku;
  QDir::setCurrent(FJuuri);
  // Run compares the current folder with FAlku, so the two must move together.
  FAlku = FJuuri;
  FDialog.SetPath(QString());
  EXPECT_FALSE(Run([&](TDirDialogForm& f) {
    EXPECT_EQ(QDir(f.Polku->Text()).canonicalPath(), odotettu);
    f.PeruutaButtonClick(nullptr);
  }));
  // Put back so that TearDown returns to the real starting folder.
  FAlku = alku;
}

}  // namespace
