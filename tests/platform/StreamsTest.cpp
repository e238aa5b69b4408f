/*
 * Exercises the memory, file, handle and string streams, which share one model: a byte position
 * that reads, writes and seeks all move. Read and Write return the number of bytes moved, while
 * ReadBuffer and WriteBuffer raise when they cannot move the full amount. The file tests put each
 * use of a file in its own block, so one stream is gone before the next opens the same file. Files
 * are made in temporary folders named per test.
 */
#include "platform/Streams.h"

#include <gtest/gtest.h>

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

TEST(StreamsTest, MemoryStreamReadWriteSeek) {
  TMemoryStream m;
  m.WriteBuffer(QByteArray("hello world"));
  EXPECT_EQ(m.Size(), 11);
  EXPECT_EQ(m.Position(), 11);
  // The offset is added to the size, so it is negative to reach back into the data: 11 - 5 = 6,
  // which leaves five bytes for the read below.
  EXPECT_EQ(m.Seek(-5, soEnd), 6);
  char buf[16] = {};
  EXPECT_EQ(m.Read(buf, 10), 5);  // only what is left
  EXPECT_EQ(QByteArray(buf, 5), QByteArray("world"));
  EXPECT_EQ(m.Seek(0, soFromBeginning), 0);
  EXPECT_EQ(m.Seek(2, soFromCurrent), 2);
  // Writing inside the data overwrites and does not insert, so the size stays 11.
  m.WriteBuffer("XY", 2);
  EXPECT_EQ(m.Bytes(), QByteArray("heXYo world"));
  // Writing past the end fills the gap with zeros.
  m.SetPosition(13);
  m.WriteBuffer("!", 1);
  // The length is given because the expected bytes contain zeros, at which a plain literal would
  // end.
  EXPECT_EQ(m.Bytes(), QByteArray("heXYo world\0\0!", 14));
  // Shrinking also pulls the position back, here from 14 to 2.
  m.SetSize(2);
  EXPECT_EQ(m.Position(), 2);
  EXPECT_EQ(QByteArray(m.Memory(), 2), QByteArray("he"));
  m.Clear();
  EXPECT_EQ(m.Size(), 0);
}

TEST(StreamsTest, ReadBufferAndWriteBufferRaise) {
  TMemoryStream m;
  m.WriteBuffer("abc", 3);
  m.SetPosition(1);
  char buf[4];
  try {
    // Only two bytes are left after position 1, so asking for three raises where Read would return
    // 2.
    m.ReadBuffer(buf, 3);
    FAIL() << "no exception";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Stream read error"));
  }
  const QString folder = testsupport::NewTempFolder(QStringLiteral("streams-ro"));
  {
    TFileStream f(folder + QStringLiteral("r.bin"), fmCreate);
    f.WriteBuffer("x", 1);
  }
  TFileStream readOnly(folder + QStringLiteral("r.bin"), fmOpenRead);
  try {
    readOnly.WriteBuffer("y", 1);
    FAIL() << "no exception";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Stream write error"));
  }
}

TEST(StreamsTest, FileStreamModes) {
  const QString folder = testsupport::NewTempFolder(QStringLiteral("streams"));
  const QString name = folder + QStringLiteral("data.bin");
  {
    TFileStream f(name, fmCreate | fmShareExclusive);
    f.WriteBuffer(QByteArray("0123456789"));
    EXPECT_EQ(f.Size(), 10);
    // Read back through the same handle: fmCreate opens for both.
    f.SetPosition(3);
    char c;
    f.ReadBuffer(&c, 1);
    EXPECT_EQ(c, '3');
  }
  {
    // Opening for read and write keeps the content. AB goes after the ten digits and x replaces
    // the first one, giving the twelve bytes checked in the next block.
    TFileStream f(name, fmOpenReadWrite | fmShareDenyNone);
    f.Seek(0, soEnd);
    f.WriteBuffer(QByteArray("AB"));
    f.SetPosition(0);
    f.WriteBuffer(QByteArray("x"));
  }
  {
    TFileStream f(name, fmOpenRead | fmShareDenyWrite);
    QByteArray all(static_cast<qsizetype>(f.Size()), '\0');
    f.ReadBuffer(all.data(), all.size());
    EXPECT_EQ(all, QByteArray("x123456789AB"));
  }
  {
    TFileStream f(name, fmOpenWrite);
    f.SetSize(4);
    // A 64-bit position beyond 4 GiB is reachable (the file stays sparse).
    const int64_t far = int64_t{5} * 1024 * 1024 * 1024;
    // The target is 5,368,709,120, too large for 32 bits, hence the int64_t factor in the product.
    // Seeking alone writes nothing.
    EXPECT_EQ(f.Seek(far, soBeginning), far);
  }
  {
    // fmCreate truncates an existing file.
    TFileStream f(name, fmCreate);
    EXPECT_EQ(f.Size(), 0);
  }
}

TEST(StreamsTest, FileStreamErrorsNameTheFileAndTheReason) {
  const QString folder = testsupport::NewTempFolder(QStringLiteral("streams-err"));
  const QString missing = folder + QStringLiteral("missing.bin");
  try {
    TFileStream f(missing, fmOpenRead);
    FAIL() << "no exception";
  } catch (const EFOpenError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing))) << e.what();
    // The wording of the reason is not compared, only that some text follows the file name.
    EXPECT_GT(e.Message().size(), QStringLiteral("Cannot open file \"%1\". ").arg(missing).size());
  }
  const QString inMissingFolder = folder + QStringLiteral("no/such/folder/x.bin");
  try {
    // fmCreate does not make missing parent folders, and its failure has its own exception type,
    // EFCreateError.
    TFileStream f(inMissingFolder, fmCreate);
    FAIL() << "no exception";
  } catch (const EFCreateError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(inMissingFolder)))
        << e.what();
  }
  EXPECT_THROW(TFileStream(folder, fmOpenRead), EFOpenError);  // a folder is not a file
}

TEST(StreamsTest, ReadOnlyFileOpensOnlyForReading) {
  const QString folder = testsupport::NewTempFolder(QStringLiteral("streams-readonly"));
  // A file below a plain file cannot be opened for writing, root or not.
  { TFileStream f(folder + QStringLiteral("plain"), fmCreate); }
  // The lookup fails because plain is not a folder, before permissions matter, so this holds for
  // root as well.
  EXPECT_THROW(TFileStream(folder + QStringLiteral("plain/x.bin"), fmOpenWrite), EFOpenError);
  EXPECT_THROW(TFileStream(folder + QStringLiteral("plain/x.bin"), fmOpenReadWrite), EFOpenError);
  // Root writes read-only files.
  if (::geteuid() == 0) return;
  const QString ro = folder + QStringLiteral("ro.bin");
  { TFileStream f(ro, fmCreate); }
  // Has to come after the file is created, since it takes away the right to write.
  QFile::setPermissions(ro, QFile::ReadOwner);
  EXPECT_NO_THROW(TFileStream(ro, fmOpenRead));
  EXPECT_THROW(TFileStream(ro, fmOpenWrite), EFOpenError);
  EXPECT_THROW(TFileStream(ro, fmOpenReadWrite), EFOpenError);
}

// The descriptor belongs to the caller: the stream uses it but does not close it when destroyed.
TEST(StreamsTest, HandleStreamLeavesTheHandleOpen) {
  const QString name = testsupport::NewTempFolder(QStringLiteral("streams-handle")) + QStringLiteral("h.bin");
  const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(fd, 0);
  {
    THandleStream s(fd);
    s.WriteBuffer(QByteArray("abcdef"));
    EXPECT_EQ(s.Size(), 6);
    s.SetSize(2);
    EXPECT_EQ(s.Position(), 2);  // a position past the new end moves back
  }
  // On a closed descriptor lseek would return -1. The 2 also shows that SetSize reached the file
  // itself.
  EXPECT_EQ(::lseek(fd, 0, SEEK_END), 2);  // still open after the stream went
  ::close(fd);

  // With an invalid handle, reads and writes report 0 bytes, but SetSize has no count to return
  // and raises.
  THandleStream invalid(-1);
  char c;
  EXPECT_FALSE(invalid.HandleValid());
  EXPECT_EQ(invalid.Read(&c, 1), 0);
  EXPECT_EQ(invalid.Write("x", 1), 0);
  EXPECT_THROW(invalid.SetSize(0), EStreamError);
}

TEST(StreamsTest, CopyFromAndMemoryStreamFiles) {
  TStringStream source(QByteArray("abcdef"));
  source.SetPosition(4);
  TMemoryStream dest;
  // A count of 0 rewinds the source first, so its position of 4 does not matter. Any other count
  // used here starts at the current position.
  EXPECT_EQ(dest.CopyFrom(source, 0), 6);  // 0: the whole source from its start
  EXPECT_EQ(dest.Bytes(), QByteArray("abcdef"));
  source.SetPosition(1);
  EXPECT_EQ(dest.CopyFrom(source, 2), 2);
  EXPECT_EQ(dest.Bytes(), QByteArray("abcdefbc"));
  source.SetPosition(5);
  // One byte is left at position 5 and three are asked for. The failed copy adds nothing to dest,
  // as the file saved from it below shows.
  EXPECT_THROW(dest.CopyFrom(source, 3), EReadError);

  const QString name = testsupport::NewTempFolder(QStringLiteral("memfile")) + QStringLiteral("m.bin");
  dest.SaveToFile(name);
  TMemoryStream loaded;
  // Loading leaves the position at the start, ready for reading. The saved file holds all of the
  // data although dest stood at its end.
  loaded.LoadFromFile(name);
  EXPECT_EQ(loaded.Bytes(), QByteArray("abcdefbc"));
  EXPECT_EQ(loaded.Position(), 0);
}

TEST(StreamsTest, StringStreamKeepsBytes) {
  // Text is encoded when the stream is built. Without an encoding argument each of these
  // characters becomes one Windows-1252 byte, with 0x80 for the euro sign; in UTF-8 Ä takes two.
  TStringStream ansi(QStringLiteral("Äö€"));
  EXPECT_EQ(ansi.DataString(), QByteArray("\xC4\xF6\x80"));
  TStringStream utf8(QStringLiteral("Ä"), TTextEncoding::UTF8);
  EXPECT_EQ(utf8.DataString(), QByteArray("\xC3\x84"));
  TStringStream s;
  s.WriteString(QByteArray("abc"));
  s.SetPosition(1);
  // A count of -1 reads everything from the position to the end, and reading does not remove the
  // data.
  EXPECT_EQ(s.ReadString(-1), QByteArray("bc"));
  EXPECT_EQ(s.DataString(), QByteArray("abc"));
}
