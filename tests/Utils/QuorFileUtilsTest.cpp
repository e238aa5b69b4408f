/*
 * Tests the buffered text writer and reader and the file helpers against real files, comparing
 * exact bytes. The writer opens its file at the first non-empty write, so most failures surface
 * there and not in the constructor; an inner block or a temporary object closes it before the
 * bytes are read back. Rotation has two steps: the write that passes the limit closes the file,
 * and the next write packs it and moves on to a new number. The reader likewise opens on first
 * use, lets a byte order mark override the character set it was given, and hands out lines without
 * their breaks.
 */
#include "Utils/QuorFileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <thread>
#include <vector>

#include "Utils/QuorGZipUtils.h"
#include "platform/FileUtils.h"
#include "platform/Zlib.h"
#include "support/TestSupport.h"

namespace {

using testsupport::WriteFile;
using testsupport::ReadAll;

const QByteArray kBom("\xEF\xBB\xBF");

// Hidden files are listed too, so a leftover temporary file would show up even with a leading dot.
// Sorting by name makes the lists comparable.
QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// ------------------------------------------------------------------ writer

TEST(QuorFileWriterTest, ByteOrderMarkAndCharacterSets) {
  const QString folder = testsupport::NewTempFolder("qfw-bom");
  const QString text = QString::fromUtf8("päivä €");
  const struct {
    const char* name;
    TSiirtoCharSet charSet;
    bool noBom;
    QByteArray expected;
  } cases[] = {
      {"utf", csUtf, false, kBom + text.toUtf8() + "\r\n" + text.toUtf8()},
      {"utf without mark", csUtf, true, text.toUtf8() + "\r\n" + text.toUtf8()},
      {"ansi", csAnsi, false, QByteArray("p\xE4iv\xE4 \x80\r\np\xE4iv\xE4 \x80")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = folder + c.name + ".txt";
    {
      TQuorFileWriter w(name, c.charSet);
      // This has to come before the first write, because the mark goes into the file when it is
      // opened.
      w.SetNoBOM(c.noBom);
      w.WriteTextLine(text);
      w.WriteText(text);
    }
    // Compared as hex, so that a failure shows the bytes even where they do not form valid text.
    EXPECT_EQ(testsupport::Hex(ReadAll(name)), testsupport::Hex(c.expected));
  }
}

TEST(QuorFileWriterTest, OpensLazilyAndEmptyWritesDoNothing) {
  const QString folder = testsupport::NewTempFolder("qfw-lazy");
  TQuorFileWriter w(folder + "sub/dir/out.txt", csUtf);
  w.WriteText(QString());
  w.WriteRaw(QByteArray());
  EXPECT_FALSE(w.HasOpenFile());
  EXPECT_FALSE(QFile::exists(folder + "sub/dir/out.txt"));
  w.WriteTextLine(QString());  // still a line break
  EXPECT_TRUE(w.HasOpenFile());
  // The format can change while the file is open and affects later lines only: the first break
  // stays CR LF and the one after "raw" is a bare LF.
  w.SetLineBreakFormat(lbUnix);
  w.WriteRawLine("raw");
  // The writer is still alive here, so without the flush the bytes might not be in the file yet.
  w.Flush();
  EXPECT_EQ(ReadAll(folder + "sub/dir/out.txt"), kBom + "\r\nraw\n");
}

TEST(QuorFileWriterTest, ReplaceOrAppend) {
  const QString folder = testsupport::NewTempFolder("qfw-append");
  const QString name = folder + "log.txt";
  WriteFile(name, kBom + "old line, longer than the new one\r\n");
  {
    TQuorFileWriter w(name, csUtf, true);
    w.WriteTextLine("appended");
  }
  EXPECT_EQ(ReadAll(name), kBom + "old line, longer than the new one\r\nappended\r\n");
  {
    // Without the append flag the old content goes entirely; as the old line is longer than the
    // new one, a missing truncation would leave its tail visible.
    TQuorFileWriter w(name, csUtf);
    w.WriteTextLine("new");
  }
  EXPECT_EQ(ReadAll(name), kBom + "new\r\n");
  // An empty existing file gets the mark when appended to.
  WriteFile(name, QByteArray());
  // The unnamed writer is destroyed at the end of this statement, which closes the file before the
  // next line reads it.
  TQuorFileWriter(name, csUtf, true).WriteText("x");
  EXPECT_EQ(ReadAll(name), kBom + "x");
}

TEST(QuorFileWriterTest, SizeLimitRotatesIntoPackedNumberedFiles) {
  const QString folder = testsupport::NewTempFolder("qfw-rotate");
  // The limit is 100 bytes and is compared after a write: 60 bytes keep the file open, 120 close
  // it. A write is never divided between two files.
  TQuorFileWriter w(folder + "client.log", csAnsi, true, 100);
  w.SetPackFiles(true);
  const QByteArray sixty(60, 'a');
  w.WriteRaw(sixty);
  EXPECT_TRUE(w.HasOpenFile());
  w.WriteRaw(sixty);
  // Over the limit: the whole write is there and the file is closed.
  EXPECT_FALSE(w.HasOpenFile());
  EXPECT_EQ(ReadAll(folder + "client.log").size(), 120);
  // Packing waits for this write: until now client.log stood closed but unpacked.
  w.WriteRaw("next");
  EXPECT_EQ(FilesIn(folder), QStringList({"client.log.gz", "client2.log"}));
  EXPECT_EQ(ZInflate(ReadAll(folder + "client.log.gz"), TZFormat::zfGzip), sixty + sixty);
  EXPECT_EQ(ReadAll(folder + "client2.log"), "next");
  EXPECT_EQ(w.CurrentFile(), folder + "client2.log");
}

TEST(QuorFileWriterTest, FileCountDeletesTheOldestPackedFiles) {
  const QString folder = testsupport::NewTempFolder("qfw-count");
  // Each text is 11 bytes against a limit of 10, so every write fills one file and the next one
  // starts a new number.
  TQuorFileWriter w(folder + "client.log", csAnsi, true, 10);
  w.SetPackFiles(true);
  // The number deleted is the new number minus 3. Moving to 4 would delete number 1, which no file
  // carries, so three files remain beside the one being written only if packing and deletion went
  // out of step; the expected lists show exactly which ones stay.
  w.SetMaxFileCount(3);
  const struct {
    const char* write;
    QStringList files;
  } steps[] = {
      {"0123456789A", {"client.log"}},
      {"second file", {"client.log.gz", "client2.log"}},
      // Moving to 3 deletes number 0, the base name.
      {"third file!", {"client2.log.gz", "client3.log"}},
      {"fourth file", {"client2.log.gz", "client3.log.gz", "client4.log"}},
      // Moving to 5 deletes number 2.
      {"fifth file!", {"client3.log.gz", "client4.log.gz", "client5.log"}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.write);
    w.WriteRaw(s.write);
    EXPECT_EQ(FilesIn(folder), s.files);
  }
  EXPECT_EQ(ZInflate(ReadAll(folder + "client4.log.gz"), TZFormat::zfGzip), "fourth file");
}

TEST(QuorFileWriterTest, AppendContinuesTheHighestNumber) {
  const QString folder = testsupport::NewTempFolder("qfw-highest");
  WriteFile(folder + "client.log", "base");
  WriteFile(folder + "client2.log", "two");
  WriteFile(folder + "client7.log", "seven");
  WriteFile(folder + "clientX.log", "not a number");
  WriteFile(folder + "client12.txt", "other extension");
  {
    // The highest number wins even with gaps, so writing continues in client7.log. A non-numeric
    // suffix and another extension do not count, or client12.txt would have pushed the number up.
    TQuorFileWriter w(folder + "client.log", csAnsi, true, 1000);
    w.WriteRaw("+");
  }
  EXPECT_EQ(ReadAll(folder + "client7.log"), "seven+");

  // Only packed files: the number after the highest packed one.
  const QString packed = testsupport::NewTempFolder("qfw-highest-gz");
  WriteFile(packed + "client.log.gz", ZDeflate("a", TZFormat::zfGzip));
  WriteFile(packed + "client4.log.gz", ZDeflate("b", TZFormat::zfGzip));
  {
    // A packed file cannot be appended to, so after client4.log.gz the writer opens number 5.
    TQuorFileWriter w(packed + "client.log", csAnsi, true, 1000);
    w.SetPackFiles(true);
    w.WriteRaw("c");
  }
  EXPECT_EQ(ReadAll(packed + "client5.log"), "c");
}

TEST(QuorFileWriterTest, RotationNeverPacksOverAnOlderPackedLog) {
  struct {
    const char* name;
    QStringList packed;
    QStringList after;
  } cases[] = {
      {"base and 2 packed", {"client.log.gz", "client2.log.gz"},
       {"client.log.gz", "client2.log.gz", "client3.log.gz", "client4.log"}},
      {"base packed", {"client.log.gz"}, {"client.log.gz", "client2.log.gz", "client3.log"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = testsupport::NewTempFolder("qfw-packed-only");
    for (const QString& f : c.packed) WriteFile(folder + f, ZDeflate(f.toUtf8(), TZFormat::zfGzip));
    {
      TQuorFileWriter w(folder + "client.log", csAnsi, true, 10);
      w.SetPackFiles(true);
      // These 12 bytes go into the first free number, client3.log in the first case and
      // client2.log in the second. The next write packs that file beside the older packs and
      // continues one number higher.
      w.WriteRaw("0123456789AB");  // over the limit: the next write rotates
      w.WriteRaw("next");
    }
    EXPECT_EQ(FilesIn(folder), c.after);
    // Each pack was filled with its own name, so an overwritten or swapped one would be noticed.
    for (const QString& f : c.packed) EXPECT_EQ(ZInflate(ReadAll(folder + f), TZFormat::zfGzip), f.toUtf8());
  }
}

TEST(QuorFileWriterTest, UtfAppendRotatesAwayFromAFileWithoutMark) {
  const QString folder = testsupport::NewTempFolder("qfw-nomark");
  WriteFile(folder + "data.txt", "ansi text");
  {
    // Appending UTF-8 after bytes of another character set would make the file unreadable as
    // either, so the writer leaves it alone and starts data2.txt with a mark.
    TQuorFileWriter w(folder + "data.txt", csUtf, true);
    w.WriteText("uusi");
  }
  EXPECT_EQ(ReadAll(folder + "data.txt"), "ansi text");
  EXPECT_EQ(ReadAll(folder + "data2.txt"), kBom + "uusi");
  // Three bytes or fewer count as usable.
  WriteFile(folder + "short.txt", "abc");
  // The file is not empty, so no mark is added either: the result is plain "abcd".
  TQuorFileWriter(folder + "short.txt", csUtf, true).WriteText("d");
  EXPECT_EQ(ReadAll(folder + "short.txt"), "abcd");
}

TEST(QuorFileWriterTest, OpeningFailuresNameTheFileAndRetry) {
  const QString folder = testsupport::NewTempFolder("qfw-fail");
  WriteFile(folder + "blocker", "a file where a folder should be");
  try {
    TQuorFileWriter(folder + "blocker/sub/out.txt", csUtf).WriteText("x");
    ADD_FAILURE() << "no exception";
  } catch (const TQuorFileException& e) {
    EXPECT_EQ(e.Message(), "Could not create directory " + folder + "blocker/sub/");
  }

  ASSERT_TRUE(QDir().mkpath(folder + "busy.txt"));
  // The constructor stands outside the try because it does not touch the disk; the error comes
  // from WriteText.
  TQuorFileWriter w(folder + "busy.txt", csUtf);
  try {
    w.WriteText("x");
    ADD_FAILURE() << "no exception";
  } catch (const TQuorFileException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Tiedostoa \"%1busy.txt\" ei voitu luoda: nimellä on kansio.").arg(folder));
  }
  // A failed opening leaves the writer closed, so the next write tries again and succeeds once the
  // folder is out of the way.
  EXPECT_FALSE(w.HasOpenFile());
  ASSERT_TRUE(QDir().rmdir(folder + "busy.txt"));
  w.WriteText("retry");
  EXPECT_EQ(ReadAll(folder + "busy.txt"), kBom + "retry");
}

TEST(QuorFileWriterTest, ReadOnlyFolderFailsCleanly) {
  const QString folder = testsupport::NewTempFolder("qfw-ro");
  // A name held by a folder cannot be created as a file, root or not.
  ASSERT_TRUE(QDir().mkpath(folder + "taken.txt"));
  try {
    TQuorFileWriter(folder + "taken.txt", csAnsi).WriteText("x");
    ADD_FAILURE() << "no exception";
  } catch (const TQuorFileException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Tiedostoa \"%1taken.txt\" ei voitu luoda: nimellä on kansio.").arg(folder));
  }
  // Root ignores folder permissions.
  if (::geteuid() == 0) return;
  ASSERT_TRUE(QDir().mkpath(folder + "ro"));
  // Read and execute without write lets the folder be entered, but no file can be created in it.
  // Root would get past this, hence the early return above.
  QFile::setPermissions(folder + "ro", QFile::ReadOwner | QFile::ExeOwner);
  try {
    TQuorFileWriter(folder + "ro/out.txt", csAnsi).WriteText("x");
    ADD_FAILURE() << "no exception";
  } catch (const TQuorFileException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Tiedostoa \"%1ro/out.txt\" ei voitu luoda: ei käyttöoikeutta.").arg(folder));
  }
  // Write permission is given back so that the temporary folder can be removed later.
  QFile::setPermissions(folder + "ro", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(QuorFileWriterTest, LinesOfManyThreadsStayWhole) {
  const QString name = testsupport::NewTempFolder("qfw-threads") + "lines.txt";
  constexpr int kThreads = 4, kLines = 400;
  {
    // All threads share one writer, so each WriteTextLine has to put its text and line break out
    // as one unit. The block ends after the joins, which closes the file with no thread still
    // writing.
    TQuorFileWriter w(name, csUtf);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&w, t] {
        for (int i = 0; i < kLines; ++i)
          w.WriteTextLine(QStringLiteral("säie %1 rivi %2 ").arg(t).arg(i) + QString(50, QChar(u'ö')));
      });
    for (auto& th : threads) th.join();
  }
  TQuorFileReader r(name, csAnsi);
  // A set is enough because every line is unique: a lost line lowers the size below 4 x 400 =
  // 1600, and a torn one adds a text that the loop below does not know.
  QSet<QString> seen;
  while (!r.EoF()) seen.insert(r.ReadTextLine());
  EXPECT_EQ(r.CharSet(), csUtf);
  ASSERT_EQ(seen.size(), kThreads * kLines);
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kLines; ++i)
      EXPECT_TRUE(seen.contains(QStringLiteral("säie %1 rivi %2 ").arg(t).arg(i) + QString(50, QChar(u'ö'))));
}

TEST(QuorFileWriterTest, SimpleWritesReplaceTheFile) {
  const QString folder = testsupport::NewTempFolder("qfw-simple");
  WriteFile(folder + "a.txt", "old content");
  TQuorFileWriter::SimpleWrite(folder + "a.txt", "uusi", csUtf);
  EXPECT_EQ(ReadAll(folder + "a.txt"), kBom + "uusi");
  // The raw call adds no mark of its own; the one expected comes from the data. The literal is in
  // two parts because the "b" of "bytes" is a hex digit and would otherwise be read into the
  // escape.
  TQuorFileWriter::SimpleWriteRaw(folder + "a.txt", "\xEF\xBB\xBF" "bytes");
  EXPECT_EQ(ReadAll(folder + "a.txt"), kBom + "bytes");
  // Nothing to write still replaces the old file.
  TQuorFileWriter::SimpleWrite(folder + "a.txt", QString(), csUtf);
  // The result has no byte order mark either, even though the character set is csUtf.
  EXPECT_EQ(ReadAll(folder + "a.txt"), QByteArray());
}

TEST(QuorFileWriterTest, WriteThenRenameReplacesOnlyAWholeFile) {
  const QString folder = testsupport::NewTempFolder("qfw-rename");
  const QString name = folder + "out.txt";
  WriteFile(name, "older");
  {
    // Freed before Commit: the older file stays and no temporary is left.
    TQuorFileWriter w(name, csUtf);
    // From here the text gathers in a temporary file, and the real name keeps its old content
    // until Commit.
    w.SetWriteThenRename(true);
    w.WriteTextLine(QStringLiteral("puolikas"));
    EXPECT_EQ(ReadAll(name), "older");
  }
  EXPECT_EQ(ReadAll(name), "older");
  EXPECT_EQ(FilesIn(folder), QStringList{"out.txt"});

  TQuorFileWriter w(name, csUtf);
  w.SetWriteThenRename(true);
  w.WriteTextLine(QStringLiteral("ä"));
  w.WriteRawLine("b");
  // Flush pushes bytes out but does not publish them; only Commit puts the new file in place, and
  // it also closes the writer.
  w.Flush();
  EXPECT_EQ(ReadAll(name), "older");
  w.Commit();
  EXPECT_FALSE(w.HasOpenFile());
  EXPECT_EQ(ReadAll(name), kBom + "\xC3\xA4\r\nb\r\n");
  EXPECT_EQ(FilesIn(folder), QStringList{"out.txt"});

  // Nothing written: Commit makes no file; missing folders are made.
  TQuorFileWriter tyhja(folder + "uusi/tyhja.txt", csAnsi);
  tyhja.SetWriteThenRename(true);
  tyhja.Commit();
  EXPECT_FALSE(QFile::exists(folder + "uusi/tyhja.txt"));
  TQuorFileWriter avattu(folder + "uusi/avattu.txt", csAnsi);
  avattu.SetWriteThenRename(true);
  // An explicit Open counts as producing a file even with nothing written, unlike the writer
  // before it, which was never opened.
  avattu.Open();
  avattu.Commit();
  EXPECT_TRUE(QFile::exists(folder + "uusi/avattu.txt"));
}

TEST(QuorFileWriterTest, WriteThenRenameFailuresLeaveNoFile) {
  const QString folder = testsupport::NewTempFolder("qfw-rename-fail");
  // A folder holds the name: the file cannot be put in its place.
  ASSERT_TRUE(QDir().mkpath(folder + "taken.txt"));
  TQuorFileWriter w(folder + "taken.txt", csAnsi);
  w.SetWriteThenRename(true);
  // Both calls are inside the try, so the test accepts the error from either one as long as the
  // message ends with the target's name.
  try {
    w.WriteText("x");
    w.Commit();
    ADD_FAILURE() << "no exception";
  } catch (const TQuorFileException& e) {
    EXPECT_TRUE(e.Message().endsWith(folder + "taken.txt")) << e.Message().toStdString();
  }
  EXPECT_TRUE(QFileInfo(folder + "taken.txt").isDir());
  // The listing holds files only, so the folder taken.txt is not in it, while a forgotten
  // temporary file would be.
  EXPECT_EQ(FilesIn(folder), QStringList());
}

// ------------------------------------------------------------------ reader

TEST(QuorFileReaderTest, LinesAndLineBreaks) {
  const QString folder = testsupport::NewTempFolder("qfr-lines");
  // A CR belongs to the break only when an LF follows; elsewhere it stays in the line. A break at
  // the very end adds no empty line after it, so "\n" is one empty line and an empty file has
  // none.
  const struct {
    const char* name;
    QByteArray bytes;
    QList<QByteArray> lines;
  } cases[] = {
      {"mixed breaks", "a\r\nb\nc", {"a", "b", "c"}},
      {"final break", "a\r\n\r\nb\n", {"a", "", "b"}},
      {"lone CR at end", "x\r", {"x\r"}},
      {"CR inside", "a\rb\r\n", {"a\rb"}},
      {"only a break", "\n", {""}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(folder + "in.txt", c.bytes);
    TQuorFileReader r(folder + "in.txt", csAnsi);
    QList<QByteArray> got;
    while (!r.EoF()) got.append(r.ReadRawLine());
    EXPECT_EQ(got, c.lines);
    // The count includes the breaks that were cut from the lines: "a\r\n\r\nb\n" gives three lines
    // but 7 bytes read.
    EXPECT_EQ(r.BytesRead(), c.bytes.size());
    EXPECT_EQ(r.BytesTotal(), c.bytes.size());
  }
}

TEST(QuorFileReaderTest, ByteOrderMarkSwitchesToUtf) {
  const QString folder = testsupport::NewTempFolder("qfr-bom");
  WriteFile(folder + "bom.txt", kBom);
  TQuorFileReader only(folder + "bom.txt", csAnsi);
  // Asking for the end opens the file and takes in the mark, so CharSet is already csUtf on the
  // next line. Reading past the end gives empty data and no exception.
  EXPECT_TRUE(only.EoF());
  EXPECT_EQ(only.CharSet(), csUtf);
  EXPECT_EQ(only.ReadRawLine(), QByteArray());
  EXPECT_EQ(only.ReadRawFullData(), QByteArray());

  WriteFile(folder + "utf.txt", kBom + QString::fromUtf8("äö\r\nå").toUtf8());
  TQuorFileReader r(folder + "utf.txt", csAnsi);
  EXPECT_EQ(r.ReadTextLine(), QString::fromUtf8("äö"));
  EXPECT_EQ(r.ReadTextLine(), QString::fromUtf8("å"));
  EXPECT_TRUE(r.EoF());
  // Full data starts from the beginning even after the lines have been read to the end, and it
  // leaves the mark out.
  EXPECT_EQ(r.ReadRawFullData(), QString::fromUtf8("äö\r\nå").toUtf8());

  // No mark: the reader's own character set decides.
  WriteFile(folder + "ansi.txt", "p\xE4iv\xE4\n");
  TQuorFileReader a(folder + "ansi.txt", csAnsi);
  EXPECT_EQ(a.ReadTextLine(), QString::fromUtf8("päivä"));
  EXPECT_EQ(a.CharSet(), csAnsi);
}

TEST(QuorFileReaderTest, LongLinesAcrossReadPieces) {
  const QString name = testsupport::NewTempFolder("qfr-long") + "long.txt";
  // Two-byte and three-byte characters straddle the 4096-byte pieces.
  QStringList lines;
  for (int n : {1, 2047, 2048, 4095, 4096, 10001})
    lines << QString(n, QChar(u'ä')) + QString(n % 7, QChar(u'€')) + QStringLiteral("|");
  {
    TQuorFileWriter w(name, csUtf);
    for (const QString& l : lines) w.WriteTextLine(l);
  }
  TQuorFileReader r(name, csUtf);
  for (const QString& l : lines) EXPECT_EQ(r.ReadTextLine(), l);
  EXPECT_TRUE(r.EoF());
  EXPECT_EQ(r.BytesRead(), r.BytesTotal());
}

TEST(QuorFileReaderTest, FileCutInsideAUtf8Sequence) {
  const QString name = testsupport::NewTempFolder("qfr-cut") + "cut.txt";
  WriteFile(name, kBom + QString::fromUtf8("eka\r\ntoka ä").toUtf8() + "\xE2\x82");  // half of "€"
  TQuorFileReader r(name, csAnsi);
  EXPECT_EQ(r.ReadTextLine(), "eka");
  // The broken tail reads as replacement characters, one per cut byte at
  // most, and nothing else.
  const QString line = r.ReadTextLine();
  EXPECT_TRUE(line.startsWith(QString::fromUtf8("toka ä"))) << line.toStdString();
  // "toka ä" is six characters, so the rest is what became of the two cut bytes.
  const QString tail = line.mid(6);
  EXPECT_TRUE(tail.size() >= 1 && tail.size() <= 2) << line.toStdString();
  EXPECT_EQ(tail.count(QChar(0xFFFD)), tail.size());
  EXPECT_TRUE(r.EoF());
  EXPECT_EQ(r.ReadTextLine(), QString());
}

// Reading a file that is not there creates none; the error names the file
// and why, in Finnish.
TEST(QuorFileReaderTest, MissingFilesAndFolders) {
  const QString folder = testsupport::NewTempFolder("qfr-missing");
  struct {
    QString Nimi;
    QString Syy;
  } const tapaukset[] = {
      {folder + "none.txt", QStringLiteral("tiedostoa tai kansiota ei ole")},
      {folder + "no/such/folder.txt", QStringLiteral("tiedostoa tai kansiota ei ole")},
      {folder, QStringLiteral("nimellä on kansio")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi.toStdString());
    TQuorFileReader bad(t.Nimi, csAnsi);
    try {
      // The constructor does not throw for a bad name; the first question that needs the file
      // does.
      bad.EoF();
      ADD_FAILURE() << "no exception";
    } catch (const TQuorFileException& e) {
      // Passing both values in one arg call fills them together, so a "%" in the path is not taken
      // for a placeholder.
      EXPECT_EQ(e.Message(), QStringLiteral("Tiedostoa \"%1\" ei voitu avata: %2.").arg(ExpandFileName(t.Nimi), t.Syy));
    }
    // The failure is not turned into an end of file: a later read fails in the same way instead of
    // returning an empty line.
    EXPECT_THROW(bad.ReadRawLine(), TQuorFileException);
  }
  EXPECT_FALSE(QFileInfo::exists(folder + "none.txt")) << "reading created the file";
}

TEST(QuorFileReaderTest, FullDataAfterLines) {
  const QString name = testsupport::NewTempFolder("qfr-full") + "f.txt";
  WriteFile(name, "one\ntwo\nthree");
  TQuorFileReader r(name, csAnsi);
  EXPECT_EQ(r.ReadRawLine(), "one");
  // The whole file comes back, not just what is left after "one". The position then stands at the
  // end: 3 + 1 + 3 + 1 + 5 = 13 bytes.
  EXPECT_EQ(r.ReadRawFullData(), "one\ntwo\nthree");
  EXPECT_EQ(r.BytesRead(), 13);
  EXPECT_TRUE(r.EoF());
}

// ----------------------------------------------------------- file helpers

TEST(QuorFileUtilsTest, SafeFileFunctions) {
  const QString folder = testsupport::NewTempFolder("qfu-safe");
  WriteFile(folder + "bom.txt", kBom + "x");
  WriteFile(folder + "short.txt", "\xEF\xBB");
  WriteFile(folder + "empty.txt", QByteArray());
  // A missing file, a folder and an empty name all answer like an empty file, without an
  // exception. Two bytes of the mark are not a mark, so short.txt gives false.
  const struct {
    QString name;
    int64_t size;
    bool bom;
    QByteArray raw;
  } cases[] = {
      {folder + "bom.txt", 4, true, kBom + "x"},
      {folder + "short.txt", 2, false, "\xEF\xBB"},
      {folder + "empty.txt", 0, false, QByteArray()},
      {folder + "missing.txt", 0, false, QByteArray()},
      {folder, 0, false, QByteArray()},
      {QString(), 0, false, QByteArray()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(GetFileSizeSafe(c.name), c.size);
    EXPECT_EQ(HasUtf8Bom(c.name), c.bom);
    EXPECT_EQ(ReadFileRaw(c.name), c.raw);
  }
  EXPECT_FALSE(QFile::exists(folder + "missing.txt"));
}

TEST(QuorFileUtilsTest, CreateUniqueFilename) {
  const QString folder = testsupport::NewTempFolder("qfu-unique");
  for (const char* f : {"report.txt", "report(2).txt", ".txt", "plain"}) WriteFile(folder + f, "x");
  // Numbering starts at 2 and goes to the first free one: report(2).txt is taken, so the result is
  // report(3).txt. The number goes before the extension, but ".txt" counts as a bare name and gets
  // it at the end.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"free.txt", "free.txt"},
      {"report.txt", "report(3).txt"},
      {".txt", ".txt(2)"},
      {"plain", "plain(2)"},
  };
  for (const auto& c : cases) EXPECT_EQ(TFileUtils::CreateUniqueFilename(folder + c.in), folder + c.out);
}

TEST(QuorFileUtilsTest, ConvertPathDelimiter) {
  EXPECT_EQ(TFileUtils::ConvertPathDelimiter("a\\b/c\\"), "a/b/c/");
}

TEST(QuorFileUtilsTest, FolderListings) {
  const QString folder = testsupport::NewTempFolder("qfu-list");
  EXPECT_EQ(ListFolderTree(folder)->Count(), 0);
  EXPECT_EQ(ListFolderEntries(folder)->Count(), 0);
  ASSERT_TRUE(QDir().mkpath(folder + "a/aa"));
  ASSERT_TRUE(QDir().mkpath(folder + "b"));
  WriteFile(folder + "f1.txt", "1");
  WriteFile(folder + "a/f2.txt", "2");
  WriteFile(folder + "a/aa/.hidden", "3");

  // Takes over the list and returns a sorted copy, so the tests do not depend on the order in
  // which the file system gives the names.
  auto sorted = [](std::unique_ptr<TSafeStringList> list) {
    QStringList l;
    for (int i = 0; i < list->Count(); ++i) l << list->Strings(i);
    l.sort();
    return l;
  };
  const QString f = folder;
  EXPECT_EQ(sorted(ListSubFolders(folder)), QStringList({f + "a", f + "b"}));
  EXPECT_EQ(sorted(ListFolderEntries(folder)), QStringList({f + "a", f + "b", f + "f1.txt"}));
  // Without the trailing delimiter the paths are the same.
  EXPECT_EQ(sorted(ListFolderEntries(ExcludeTrailingPathDelimiter(folder))),
            QStringList({f + "a", f + "b", f + "f1.txt"}));
  // The tree includes the folders themselves and hidden files at every depth, while
  // ListFolderEntries above stops at the first level.
  EXPECT_EQ(sorted(ListFolderTree(folder)),
            QStringList({f + "a", f + "a/aa", f + "a/aa/.hidden", f + "a/f2.txt", f + "b", f + "f1.txt"}));
}

TEST(QuorFileUtilsTest, UncompressFilesUnpacksDataFilesOnly) {
  const QString folder = testsupport::NewTempFolder("qfu-uncompress");
  const struct {
    const char* packed;
    QByteArray content;
  } files[] = {{"a.skd.gz", "card data"}, {"b.SKD.IDX.GZ", "index"}, {"c.txt.gz", "text"}};
  for (const auto& f : files) WriteFile(folder + f.packed, ZDeflate(f.content, TZFormat::zfGzip));
  // Only the packed .skd and .skd.idx files are handled, whatever the case of their letters, and
  // each pack is removed after unpacking. The text file's pack stays as it was.
  TFileUtils::UncompressFiles(folder);
  EXPECT_EQ(FilesIn(folder), QStringList({"a.skd", "b.SKD.IDX", "c.txt.gz"}));
  EXPECT_EQ(ReadAll(folder + "a.skd"), "card data");
  EXPECT_EQ(ReadAll(folder + "b.SKD.IDX"), "index");

  WriteFile(folder + "d.gz", ZDeflate("single", TZFormat::zfGzip));
  // The single-file call does not look at the name's type, writes where it is told and keeps the
  // packed source.
  TFileUtils::UncompressFile(folder + "d.gz", folder + "d.out");
  EXPECT_EQ(ReadAll(folder + "d.out"), "single");
  EXPECT_TRUE(QFile::exists(folder + "d.gz"));
}

}  // namespace
