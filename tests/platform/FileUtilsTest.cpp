/*
 * Exercises the helpers for file names, files, folders, searches and masks, on Unix-style paths.
 * Name parts are cut from plain strings, while the other helpers act on real files in temporary
 * folders. The steps on files and folders reuse a few names in sequence, so an expectation there
 * depends on what the steps before it left on disk.
 */
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {
// Creates the file, or empties it if it exists, and closes it on return so that later size checks
// see the data. A failed ASSERT_TRUE leaves only this function; the calling test goes on.
void Touch(const QString& name, const QByteArray& data = QByteArray()) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}
}  // namespace

TEST(FileUtilsTest, FileNameParts) {
  // The path keeps its last delimiter and the folder drops it, except at the root and after a
  // doubled one. The extension runs from the last dot of the file name alone, so /a.b/c has none
  // and .bashrc is nothing but extension.
  struct Case {
    const char* name;
    const char* path;
    const char* dir;
    const char* file;
    const char* ext;
  } cases[] = {
      {"/a/b/c.txt", "/a/b/", "/a/b", "c.txt", ".txt"},
      {"c.tar.gz", "", "", "c.tar.gz", ".gz"},
      {"/a.b/c", "/a.b/", "/a.b", "c", ""},
      {"/c", "/", "/", "c", ""},
      {"a//b", "a//", "a//", "b", ""},  // a doubled delimiter stays, as in the original
      {"/a/", "/a/", "/a", "", ""},
      {".bashrc", "", "", ".bashrc", ".bashrc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString n = QString::fromLatin1(c.name);
    EXPECT_EQ(ExtractFilePath(n), QString::fromLatin1(c.path));
    EXPECT_EQ(ExtractFileDir(n), QString::fromLatin1(c.dir));
    EXPECT_EQ(ExtractFileName(n), QString::fromLatin1(c.file));
    EXPECT_EQ(ExtractFileExt(n), QString::fromLatin1(c.ext));
  }
  // The dot in the folder a.b does not count, so .pdf is appended to c rather than replacing b/c.
  EXPECT_EQ(ChangeFileExt(QStringLiteral("/a.b/c"), QStringLiteral(".pdf")), QStringLiteral("/a.b/c.pdf"));
  EXPECT_EQ(ChangeFileExt(QStringLiteral("x.txt"), QString()), QStringLiteral("x"));
  EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/a")), QStringLiteral("/a/"));
  EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/a/")), QStringLiteral("/a/"));
  EXPECT_EQ(ExcludeTrailingPathDelimiter(QStringLiteral("/a/")), QStringLiteral("/a"));
  EXPECT_EQ(ExpandFileName(QStringLiteral("/a/./b/../c")), QStringLiteral("/a/c"));
  EXPECT_EQ(ExpandFileName(QStringLiteral("x")), GetCurrentDir() + QStringLiteral("/x"));
}

TEST(FileUtilsTest, FilesAndFolders) {
  const QString root = testsupport::NewTempFolder(QStringLiteral("fileutils"));
  const QString deep = root + QStringLiteral("a/b/c");
  EXPECT_FALSE(DirectoryExists(deep));
  EXPECT_TRUE(ForceDirectories(deep));
  EXPECT_TRUE(DirectoryExists(deep + QStringLiteral("/")));
  EXPECT_FALSE(FileExists(deep));  // a folder is not a file
  // An empty name throws instead of returning false.
  EXPECT_THROW(ForceDirectories(QString()), EInOutError);

  const QString f = deep + QStringLiteral("/f.txt");
  Touch(f, "12345");
  EXPECT_TRUE(FileExists(f));
  EXPECT_EQ(FileSize(f), 5);
  // A missing file gives -1, which keeps it apart from an empty one of size 0.
  EXPECT_EQ(FileSize(f + QStringLiteral("x")), -1);
  TDateTime age = 0;
  EXPECT_TRUE(FileAge(f, age));
  EXPECT_GT(age, 40000.0);  // some day after 2009
  EXPECT_FALSE(FileAge(f + QStringLiteral("x"), age));

  const QString g = deep + QStringLiteral("/g.txt");
  EXPECT_TRUE(RenameFile(f, g));
  // The rename moved f away, so it is made again as a source. The refused rename must leave both
  // files in place, as the deletes below expect each to succeed once.
  Touch(f);
  EXPECT_FALSE(RenameFile(f, g));  // the target exists
  EXPECT_TRUE(DeleteFile(f));
  EXPECT_FALSE(DeleteFile(f));
  EXPECT_FALSE(DeleteFile(deep));  // not a folder
  EXPECT_FALSE(RemoveDir(deep));   // not empty
  EXPECT_TRUE(DeleteFile(g));
  EXPECT_TRUE(RemoveDir(deep));
  // Makes one level only, and puts back the folder that SetCurrentDir enters below.
  EXPECT_TRUE(CreateDir(deep));
  EXPECT_FALSE(CreateDir(root + QStringLiteral("x/y")));  // parent missing

  const QString before = GetCurrentDir();
  EXPECT_TRUE(SetCurrentDir(deep));
  EXPECT_EQ(GetCurrentDir(), QDir(deep).canonicalPath());
  EXPECT_TRUE(SetCurrentDir(before));
  EXPECT_FALSE(SetCurrentDir(root + QStringLiteral("none")));
}

TEST(FileUtilsTest, FindFirstWithMasksAndAttributes) {
  const QString root = testsupport::NewTempFolder(QStringLiteral("find"));
  Touch(root + QStringLiteral("a.txt"), "abc");
  Touch(root + QStringLiteral("B.TXT"));
  Touch(root + QStringLiteral("c.log"));
  Touch(root + QStringLiteral("noext"));
  Touch(root + QStringLiteral(".hidden.txt"));
  // A folder whose name fits *.txt, so that only the attributes decide whether it is found.
  QDir().mkdir(root + QStringLiteral("sub.txt"));

  // Collects the matches of one search, closing it only if FindFirst succeeded. Sorting removes
  // the dependence on folder order; it is case-sensitive, so B.TXT comes before a.txt.
  auto find = [&](const QString& mask, int attr) {
    QStringList names;
    TSearchRec sr;
    if (FindFirst(root + mask, attr, sr) == 0) {
      do names << sr.Name;
      while (FindNext(sr) == 0);
      FindClose(sr);
    }
    names.sort();
    return names;
  };
  EXPECT_EQ(find(QStringLiteral("*.txt"), faAnyFile & ~faHidden & ~faDirectory), (QStringList{"B.TXT", "a.txt"}));
  // Attributes add kinds of entry to the ordinary files instead of selecting them: faDirectory
  // still returns a.txt and B.TXT, and 0 returns ordinary files alone. The hidden file appears
  // only when its bit is set.
  EXPECT_EQ(find(QStringLiteral("*.txt"), faDirectory), (QStringList{"B.TXT", "a.txt", "sub.txt"}));
  EXPECT_EQ(find(QStringLiteral("*.txt"), faAnyFile), (QStringList{".hidden.txt", "B.TXT", "a.txt", "sub.txt"}));
  // The mask *.* also takes noext, a name without a dot.
  EXPECT_EQ(find(QStringLiteral("*.*"), 0), (QStringList{"B.TXT", "a.txt", "c.log", "noext"}));
  EXPECT_EQ(find(QStringLiteral("?.log"), 0), (QStringList{"c.log"}));
  EXPECT_EQ(find(QStringLiteral("*.pdf"), faAnyFile), QStringList());

  TSearchRec sr;
  ASSERT_EQ(FindFirst(root + QStringLiteral("a.txt"), faAnyFile, sr), 0);
  EXPECT_EQ(sr.Size, 3);
  EXPECT_EQ(sr.Attr & faDirectory, 0);
  EXPECT_GT(sr.TimeStamp, 40000.0);
  // Both values count in days, so the tolerance is three seconds.
  EXPECT_NEAR(FileDateToDateTime(sr.Time), sr.TimeStamp, 3.0 / 86400);
  EXPECT_NE(FindNext(sr), 0);
  FindClose(sr);
  ASSERT_EQ(FindFirst(root + QStringLiteral("sub.txt"), faDirectory, sr), 0);
  EXPECT_NE(sr.Attr & faDirectory, 0);
  FindClose(sr);
  EXPECT_NE(FindFirst(root + QStringLiteral("missing/*"), faAnyFile, sr), 0);
}

TEST(FileUtilsTest, WindowsFileNameRules) {
  const QString invalid = GetInvalidFileNameChars();
  for (QChar c : QStringLiteral("\"*/:<>?\\|\t")) EXPECT_TRUE(invalid.contains(c)) << int(c.unicode());
  EXPECT_FALSE(invalid.contains(QChar(' ')));
  EXPECT_TRUE(HasValidFileNameChars(QStringLiteral("Ääkköset 2024 (kopio).txt")));
  EXPECT_FALSE(HasValidFileNameChars(QStringLiteral("a:b")));
  EXPECT_FALSE(HasValidFileNameChars(QStringLiteral("*.txt")));
  // The second argument lets wildcards through, so a mask can pass where a file name may not.
  EXPECT_TRUE(HasValidFileNameChars(QStringLiteral("*.txt"), true));
  EXPECT_TRUE(GetInvalidPathChars().contains(QChar('|')));
  EXPECT_FALSE(GetInvalidPathChars().contains(QChar('/')));
  EXPECT_TRUE(MatchesMask(QStringLiteral("Report.PDF"), QStringLiteral("r*.pdf")));
  EXPECT_TRUE(MatchesMask(QStringLiteral("abc"), QStringLiteral("a*b*c")));
  // The mask must cover the whole name: in abc both stars match nothing, but here the d after c is
  // left over.
  EXPECT_FALSE(MatchesMask(QStringLiteral("abcd"), QStringLiteral("a*b*c")));
}
