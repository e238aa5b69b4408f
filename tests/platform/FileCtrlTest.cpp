/*
 * Runs the directory list and the drive combo against a real temporary tree. Opening a folder in
 * the list also changes the current folder of the whole process, so the fixture notes that folder
 * when it is built and TearDown goes back to it before the tree is removed.
 */
#include "platform/FileCtrl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

class FileCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // Resolved first, because the temporary path may run through a symbolic link, while the
    // current folder is reported without links and is compared with this.
    FJuuri = QDir(FDir.path()).canonicalPath();
    for (const char* d : {"b", "A", "c/syva", ".piilo"}) ASSERT_TRUE(QDir(FJuuri).mkpath(QString::fromLatin1(d)));
  }
  void TearDown() override { QDir::setCurrent(FAlku); }
  QString FAlku = QDir::currentPath();
  QTemporaryDir FDir;
  QString FJuuri;
};

TEST_F(FileCtrlTest, ListShowsThePathDownAndTheSubfoldersInNameOrder) {
  TDirectoryListBox list;
  list.SetDirectory(FJuuri);
  EXPECT_EQ(list.Directory(), FJuuri);
  EXPECT_EQ(QDir::currentPath(), FJuuri) << "browsing moves the current folder";
  const int n = list.Count();
  ASSERT_GE(n, 4);
  EXPECT_EQ(list.GetItemPath(0), QStringLiteral("/"));
  // The last three rows are A, b and c, so the open folder itself is the row just above them, at n
  // - 4.
  EXPECT_EQ(list.GetItemPath(n - 4), FJuuri);
  EXPECT_EQ(list.ItemIndex(), n - 4);
  // Hidden folders are left out; names sort without case.
  EXPECT_EQ(list.Items()->Get(n - 3), QStringLiteral("A"));
  EXPECT_EQ(list.Items()->Get(n - 2), QStringLiteral("b"));
  EXPECT_EQ(list.Items()->Get(n - 1), QStringLiteral("c"));
  EXPECT_EQ(list.ItemLevel(n - 1), list.ItemLevel(n - 4) + 1);

  int muutoksia = 0;
  // Attached after the first SetDirectory, so the count covers only selecting and opening c.
  list.OnChange = [&](TObject*) { ++muutoksia; };
  list.SetItemIndex(n - 1);
  list.OpenCurrent();
  EXPECT_EQ(list.Directory(), FJuuri + QStringLiteral("/c"));
  EXPECT_EQ(list.Items()->Get(list.Count() - 1), QStringLiteral("syva"));
  EXPECT_EQ(muutoksia, 1);
}

TEST_F(FileCtrlTest, MissingFolderOpensItsNearestParent) {
  TDirectoryListBox list;
  // Neither ei nor ole exists, so the list falls back to c, two levels up.
  list.SetDirectory(FJuuri + QStringLiteral("/c/ei/ole"));
  EXPECT_EQ(list.Directory(), FJuuri + QStringLiteral("/c"));
}

TEST_F(FileCtrlTest, DrivesStartFromTheRootAndHoldEveryPath) {
  const QStringList roots = MountedDriveRoots();
  ASSERT_FALSE(roots.isEmpty());
  EXPECT_EQ(roots.first(), QStringLiteral("/"));
  EXPECT_TRUE(roots.contains(DriveOfPath(FJuuri)));
  EXPECT_EQ(DriveOfPath(QStringLiteral("/")), QStringLiteral("/"));

  TDirectoryListBox list;
  list.SetDirectory(FJuuri);
  TDriveComboBox drives;
  drives.SetDrive(DriveOfPath(FJuuri));
  drives.SetDirList(&list);
  EXPECT_EQ(list.Directory(), FJuuri) << "a list inside the drive stays where it is";
}

}  // namespace
