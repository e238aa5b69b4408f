/*
 * Checks TFileLogger on real files in fresh temporary folders: when the file appears, what bytes a
 * line has, and how files are rotated, packed and removed. Most tests send entries straight to the
 * logger through Write, and one goes through TLog from several threads. A logger is usually
 * confined to an inner block because its destruction closes the file before the test reads it. The
 * global sinks must be cleared for the same reason in the threaded test.
 */
#include "Utils/Loggers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <thread>

#include "Utils/Log.h"
#include "platform/DateTime.h"
#include "platform/Zlib.h"
#include "support/TestSupport.h"
#include "support/LogLevelScope.h"

namespace {

using testsupport::ReadAll;

// An empty result is passed on as it is, since inflating needs a gzip stream; the comparison in
// the test then fails instead of the helper.
QByteArray ReadGz(const QString& fileName) {
  const QByteArray packed = ReadAll(fileName);
  return packed.isEmpty() ? packed : ZInflate(packed, TZFormat::zfGzip);
}

const QByteArray kLoggersBom("\xEF\xBB\xBF");

void Write(TFileLogger& logger, TLogLevel level, const QString& data) {
  logger.Log(level, "T.M", data, QString(), "4.65.2.1 Windows", QUuid(), EncodeDateTime(2024, 6, 1, 12, 0, 0, 0), 0,
             {});
}

TEST(FileLoggerTest, DefaultsTouchNoFile) {
  const QString folder = testsupport::NewTempFolder("filelogger");
  TFileLogger logger(folder + "sub/client.log");
  EXPECT_EQ(logger.FileCount(), 20);
  EXPECT_EQ(logger.FileSize(), 50 * 1048576);
  // Constructing the logger creates neither the file nor its folder; that waits for the first
  // entry.
  EXPECT_FALSE(QDir(folder + "sub").exists());
}

TEST(FileLoggerTest, WritesUtf8LinesWithOneByteOrderMark) {
  const QString file = testsupport::NewTempFolder("filelogger") + "logs/client.log";
  {
    TFileLogger logger(file);
    Write(logger, llInfo, QString::fromUtf8("ääkköset"));
    Write(logger, llError, "two\nlines");
  }
  {
    TFileLogger again(file);  // appends, no second mark
    Write(again, llWarning, "third");
  }
  const QByteArray bytes = ReadAll(file);
  ASSERT_TRUE(bytes.startsWith(kLoggersBom));
  // Splitting at LF leaves the CR at the end of each line, so the expected endings below carry
  // "\r". The mid(3) skips the byte order mark.
  const QList<QByteArray> lines = bytes.mid(3).split('\n');
  ASSERT_EQ(lines.size(), 4);  // three lines and the empty rest
  EXPECT_TRUE(lines[0].endsWith("[INFO] [] {-} [-] \"T.M\" \"\xC3\xA4\xC3\xA4kk\xC3\xB6set\" \"4.65.2.1 Windows\"\r"))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains("\"two\tlines\""));
  EXPECT_TRUE(lines[2].contains("[WARNING]"));
  EXPECT_EQ(bytes.count(kLoggersBom), 1);
}

TEST(FileLoggerTest, EmptyNameDropsEverything) {
  // Nothing may land in the current folder under some default name.
  const QString folder = testsupport::NewTempFolder("emptylog");
  // The current folder belongs to the whole process, so it is put back before the result is
  // checked.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder));
  {
    TFileLogger logger("");
    EXPECT_NO_THROW(Write(logger, llError, "nowhere"));
  }
  QDir::setCurrent(previous);
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(FileLoggerTest, UnwritableFolderDropsEntriesAndRetries) {
  const QString folder = testsupport::NewTempFolder("filelogger");
  {
    QFile blocker(folder + "blocked");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  const QString file = folder + "blocked/client.log";
  TFileLogger logger(file);
  Write(logger, llError, "lost");  // a file stands where the folder should be
  EXPECT_FALSE(QFile::exists(file));
  ASSERT_TRUE(QFile::remove(folder + "blocked"));
  // The failed opening is not remembered: once the blocking file is gone, the same logger creates
  // the folder and writes. The earlier entry was not held back for later.
  Write(logger, llError, "kept");
  const QByteArray bytes = ReadAll(file);
  EXPECT_TRUE(bytes.contains("\"kept\""));
  EXPECT_FALSE(bytes.contains("\"lost\""));
}

TEST(FileLoggerTest, RotatesPacksAndKeepsTheNewestFiles) {
  const QString folder = testsupport::NewTempFolder("filelogger");
  const QString file = folder + "client.log";
  const QString big(300 * 1024, QLatin1Char('x'));
  {
    TFileLogger logger(file, 3, 1);
    // Four 300 kB lines pass 1 MB and close a file; the next line rotates.
    for (int i = 0; i < 13; ++i) Write(logger, llInfo, big + QString::number(i));
  }
  // client.log -> .gz, client2.log -> .gz, client3.log -> .gz, now client4.log.
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(QFile::exists(file + ".gz"));  // 4 - 3 = 1: the base name's pack went
  EXPECT_TRUE(QFile::exists(folder + "client2.log.gz"));
  EXPECT_TRUE(QFile::exists(folder + "client3.log.gz"));
  EXPECT_FALSE(QFile::exists(folder + "client2.log"));
  ASSERT_TRUE(QFile::exists(folder + "client4.log"));
  const QByteArray packed = ReadGz(folder + "client2.log.gz");
  EXPECT_TRUE(packed.startsWith(kLoggersBom));
  EXPECT_EQ(packed.count('\n'), 4);
  EXPECT_TRUE(packed.contains(big.toLatin1() + "4\""));
  const QByteArray current = ReadAll(folder + "client4.log");
  EXPECT_TRUE(current.startsWith(kLoggersBom));
  EXPECT_TRUE(current.contains(big.toLatin1() + "12\""));

  // A new logger continues with the highest numbered file.
  {
    TFileLogger logger(file, 3, 1);
    Write(logger, llInfo, "after restart");
  }
  EXPECT_TRUE(ReadAll(folder + "client4.log").endsWith("\"after restart\" \"4.65.2.1 Windows\"\r\n"));
}

TEST(FileLoggerTest, FileWithoutByteOrderMarkIsNotContinued) {
  const QString folder = testsupport::NewTempFolder("filelogger");
  {
    QFile old(folder + "client.log");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old text without a mark\r\n");
  }
  {
    // Appending UTF-8 to a file without the mark would mix character sets, so the old file is
    // packed untouched and writing goes on in client2.log.
    TFileLogger logger(folder + "client.log");
    Write(logger, llInfo, "new");
  }
  EXPECT_EQ(ReadGz(folder + "client.log.gz"), QByteArray("old text without a mark\r\n"));
  EXPECT_TRUE(ReadAll(folder + "client2.log").startsWith(kLoggersBom));
}

TEST(FileLoggerTest, ManyThreadsWriteWholeLines) {
  const QString file = testsupport::NewTempFolder("filelogger") + "client.log";
  TLog::ClearLoggers();
  TLog::AddLogger(std::make_shared<TFileLogger>(file));
  testsupport::TLogLevelScope taso(llInfo);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 250; ++i) TLog::Info("T.M", QString("thread %1 line %2").arg(t).arg(i));
    });
  }
  for (auto& t : threads) t.join();
  TLog::ClearLoggers();  // the last reference closes the file
  const QList<QByteArray> lines = ReadAll(file).mid(3).split('\n');
  // 4 threads x 250 lines make 1000, plus the empty piece after the last line break. A torn or
  // merged line would break the count or the ending checked below.
  ASSERT_EQ(lines.size(), 1001);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(lines[i].endsWith("\" \"4.65.2.1 Windows\"\r")) << i;
    ASSERT_TRUE(lines[i].contains("[INFO]")) << i;
  }
}

}  // namespace
