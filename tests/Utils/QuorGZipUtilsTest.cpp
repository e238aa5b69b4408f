/*
 * Checks packing and unpacking of gzip files and streams, first against the system's gzip in both
 * directions and then for errors and progress. The three tests that need /bin/gzip skip themselves
 * where it is missing; the rest do without it. Sample makes the same bytes for the same size at
 * every call, so a test builds its expected data anew instead of storing it. Failures are expected
 * as exceptions, and a source marked for deletion has to outlive a failed call.
 */
#include "Utils/QuorGZipUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <vector>

#include "Utils/CompressFileStream.h"
#include "platform/Streams.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {

using testsupport::WriteFile;
using testsupport::ReadAll;

const QString kGzip = QStringLiteral("/bin/gzip");

// Runs the system's gzip with Args; its standard output goes to OutFile.
int RunGzip(const QStringList& args, const QString& outFile) {
  // A gzip that cannot start, runs past 30 seconds or crashes gives -1, so a check for 0 covers
  // these cases too. The arguments go as a list with no shell between, so spaces in a path need no
  // quoting.
  QProcess p;
  p.setStandardOutputFile(outFile);
  p.start(kGzip, args);
  if (!p.waitForFinished(30000)) return -1;
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Each 3000 bytes hold 1500 letters, which pack well, and 1500 pseudo-random bytes, which hardly
// do. The letters count from i, not from the start of the block: index 3000 gives 'A' + 10, or
// 'K'. Because the seed is fixed, a shorter sample is the beginning of a longer one.
QByteArray Sample(int size) {
  QByteArray b;
  b.reserve(size);
  uint32_t x = 7;
  for (int i = 0; i < size; ++i) {
    x = x * 1664525u + 1013904223u;
    b.append(static_cast<char>(i % 3000 < 1500 ? 'A' + i % 26 : (x >> 24)));
  }
  return b;
}

struct SizeCase {
  const char* name;
  int size;
};
const SizeCase kSizes[] = {{"empty", 0}, {"one byte", 1}, {"text", 5000}, {"large", 3 * 1024 * 1024 + 17}};

TEST(QuorGZipUtilsTest, FilesMadeHereUnpackWithSystemGzip) {
  if (!QFile::exists(kGzip)) GTEST_SKIP() << "no gzip";
  const QString folder = testsupport::NewTempFolder("gz-out");
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(c.name);
    const QByteArray data = Sample(c.size);
    WriteFile(folder + "src.bin", data);
    // The false keeps the source file, as the next check confirms. From the second size on, the
    // .gz of the round before is already there and has to be replaced.
    EXPECT_TRUE(GZipFile(folder + "src.bin", folder + "src.bin.gz", false));
    EXPECT_TRUE(QFile::exists(folder + "src.bin"));
    ASSERT_EQ(RunGzip({"-t", folder + "src.bin.gz"}, QProcess::nullDevice()), 0);
    ASSERT_EQ(RunGzip({"-d", "-c", folder + "src.bin.gz"}, folder + "check.bin"), 0);
    EXPECT_EQ(ReadAll(folder + "check.bin"), data);
  }
}

TEST(QuorGZipUtilsTest, SystemGzipFilesUnpackHere) {
  if (!QFile::exists(kGzip)) GTEST_SKIP() << "no gzip";
  const QString folder = testsupport::NewTempFolder("gz-in");
  for (const SizeCase& c : kSizes) {
    for (const char* level : {"-1", "-9"}) {
      SCOPED_TRACE(testing::Message() << c.name << " " << level);
      const QByteArray data = Sample(c.size);
      WriteFile(folder + "orig.bin", data);
      // With -N the member carries the original name, as gzip does by default.
      ASSERT_EQ(RunGzip({level, "-N", "-c", folder + "orig.bin"}, folder + "orig.bin.gz"), 0);
      // The delete flag comes last here, after the progress event, while GZipFile takes it third
      // and the event fourth. An empty TNotifyEvent fills the gap.
      EXPECT_TRUE(GUnzipFile(folder + "orig.bin.gz", folder + "back.bin", TNotifyEvent(), true));
      EXPECT_EQ(ReadAll(folder + "back.bin"), data);
      EXPECT_FALSE(QFile::exists(folder + "orig.bin.gz"));
    }
  }
}

TEST(QuorGZipUtilsTest, ConcatenatedMembersAllArrive) {
  if (!QFile::exists(kGzip)) GTEST_SKIP() << "no gzip";
  const QString folder = testsupport::NewTempFolder("gz-multi");
  WriteFile(folder + "a.txt", "first part\n");
  WriteFile(folder + "b.txt", Sample(100000));
  ASSERT_TRUE(GZipFile(folder + "a.txt", folder + "a.gz", false));
  ASSERT_EQ(RunGzip({"-c", folder + "b.txt"}, folder + "b.gz"), 0);
  // A gzip file may be several members one after another. A reader that stopped at the first
  // trailer would return 11 of the 100011 bytes.
  WriteFile(folder + "ab.gz", ReadAll(folder + "a.gz") + ReadAll(folder + "b.gz"));
  ASSERT_TRUE(GUnzipFile(folder + "ab.gz", folder + "ab.txt"));
  EXPECT_EQ(ReadAll(folder + "ab.txt"), "first part\n" + Sample(100000));
}

TEST(QuorGZipUtilsTest, StreamsRoundTrip) {
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(c.name);
    TStringStream source(Sample(c.size));
    TMemoryStream packed, unpacked;
    GZipStream(source, packed);
    EXPECT_TRUE(packed.Bytes().startsWith("\x1f\x8b\x08"));
    packed.SetPosition(0);
    GUnzipStream(packed, unpacked);
    EXPECT_EQ(unpacked.Bytes(), Sample(c.size));
  }
}

TEST(QuorGZipUtilsTest, DamagedDataFailsAndKeepsTheSource) {
  const QString folder = testsupport::NewTempFolder("gz-bad");
  TStringStream source(Sample(200000));
  TMemoryStream packed;
  GZipStream(source, packed);
  const QByteArray good = packed.Bytes();
  QByteArray flipped = good;
  // XOR with 0xFF inverts all eight bits, so the byte changes whatever it was. Writing to flipped
  // detaches it from good, which shares its data until then.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0xFF);
  // The gzip trailer is eight bytes, a CRC and a length, so dropping four leaves all the packed
  // data and the CRC but not the length; that has to fail as well. An empty file is an error too,
  // unlike a packed empty one.
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"cut in the middle", good.left(good.size() / 2)},
      {"cut before the trailer", good.left(good.size() - 4)},
      {"damaged", flipped},
      {"not gzip", "just some text"},
      {"empty", QByteArray()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(folder + "in.gz", c.bytes);
    try {
      GUnzipFile(folder + "in.gz", folder + "out.bin", TNotifyEvent(), true);
      ADD_FAILURE() << "no exception";
    } catch (const TQuorGzException& e) {
      EXPECT_TRUE(e.Message().startsWith("Error ")) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().endsWith(" while uncompressing file " + folder + "in.gz")) << e.Message().toStdString();
    }
    EXPECT_EQ(ReadAll(folder + "in.gz"), c.bytes);
  }
}

TEST(QuorGZipUtilsTest, MissingSourceIsNotWrapped) {
  const QString folder = testsupport::NewTempFolder("gz-missing");
  for (bool pack : {true, false}) {
    try {
      pack ? GZipFile(folder + "none.txt", folder + "none.gz", true)
           : GUnzipFile(folder + "none.gz", folder + "none.txt");
      ADD_FAILURE() << "no exception";
    } catch (const TCompressFileStreamException& e) {
      // The file stream's own exception has to arrive as it is, naming the source that could not
      // be opened.
      EXPECT_EQ(e.Message(), "Failed to access file: " + folder + (pack ? "none.txt" : "none.gz"));
    }
  }
}

TEST(QuorGZipUtilsTest, ExistingDestinationIsReplaced) {
  const QString folder = testsupport::NewTempFolder("gz-replace");
  WriteFile(folder + "src.txt", "short");
  // The old file is far longer than the new one, so overwriting without truncating would leave a
  // tail. It is also read-only, which stops an ordinary user from writing to it, while deleting it
  // needs rights on the folder only.
  WriteFile(folder + "src.txt.gz", QByteArray(100000, 'z'));
  QFile::setPermissions(folder + "src.txt.gz", QFile::ReadOwner);
  ASSERT_TRUE(GZipFile(folder + "src.txt", folder + "src.txt.gz", true));
  EXPECT_FALSE(QFile::exists(folder + "src.txt"));
  ASSERT_TRUE(GUnzipFile(folder + "src.txt.gz", folder + "back.txt"));
  EXPECT_EQ(ReadAll(folder + "back.txt"), "short");
}

TEST(QuorGZipUtilsTest, DestinationThatCannotGoIsNamed) {
  const QString folder = testsupport::NewTempFolder("gz-blocked");
  WriteFile(folder + "src.txt", "data");
  // A folder in the destination's place cannot be deleted as a file.
  ASSERT_TRUE(QDir().mkpath(folder + "dest.gz/inner"));
  try {
    GZipFile(folder + "src.txt", folder + "dest.gz", true);
    ADD_FAILURE() << "no exception";
  } catch (const TQuorGzException& e) {
    EXPECT_EQ(e.Message(), "Deletion of " + folder + "dest.gz failed");
  }
  EXPECT_TRUE(QFile::exists(folder + "src.txt"));
}

TEST(QuorGZipUtilsTest, DestinationInReadOnlyFolderIsNamed) {
  const QString folder = testsupport::NewTempFolder("gz-rofolder");
  WriteFile(folder + "src.txt", "data");
  // A destination whose folder is a plain file cannot be made, root or not.
  WriteFile(folder + "plain", "keep");
  try {
    GZipFile(folder + "src.txt", folder + "plain/dest.gz", false);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(folder + "plain/dest.gz")) << e.Message().toStdString();
  }
  EXPECT_EQ(ReadAll(folder + "plain"), "keep");
  EXPECT_EQ(ReadAll(folder + "src.txt"), "data");
  // A read-only folder keeps its old file (root ignores the permission).
  if (::geteuid() == 0) return;
  ASSERT_TRUE(QDir().mkpath(folder + "ro"));
  WriteFile(folder + "ro/dest.gz", "old");
  // Without write permission on the folder its entries can still be read but neither made nor
  // deleted. The permission comes back before the last check, as the folder could not be emptied
  // without it.
  QFile::setPermissions(folder + "ro", QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_THROW(GZipFile(folder + "src.txt", folder + "ro/dest.gz", false), TQuorGzException);
  QFile::setPermissions(folder + "ro", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(ReadAll(folder + "ro/dest.gz"), "old");
}

TEST(QuorGZipUtilsTest, ProgressFollowsTheSource) {
  const QString folder = testsupport::NewTempFolder("gz-progress");
  WriteFile(folder + "big.bin", Sample(2 * 1024 * 1024));
  WriteFile(folder + "empty.bin", QByteArray());
  std::vector<int> steps;
  const TNotifyEvent onProgress = [&](TObject* sender) {
    auto* stream = dynamic_cast<TCompressFileStream*>(sender);
    ASSERT_NE(stream, nullptr);
    steps.push_back(stream->Prosentti());
  };
  ASSERT_TRUE(GZipFile(folder + "big.bin", folder + "big.gz", false, onProgress));
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps.back(), 100);
  // Each report other than 100 must be more than 5 above the one before: after 10, 16 passes and
  // 15 does not. 100 is exempt, since the last step may be smaller.
  for (size_t i = 1; i < steps.size(); ++i)
    if (steps[i] != 100) {
      EXPECT_GT(steps[i], steps[i - 1] + 5) << "step " << i;
    }

  steps.clear();
  ASSERT_TRUE(GUnzipFile(folder + "big.gz", folder + "big2.bin", onProgress));
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back(), 100);

  steps.clear();
  ASSERT_TRUE(GZipFile(folder + "empty.bin", folder + "empty.gz", false, onProgress));
  // With no bytes to read there is no progress to report, so the event must not fire.
  EXPECT_TRUE(steps.empty());
  ASSERT_TRUE(GUnzipFile(folder + "empty.gz", folder + "empty2.bin"));
  EXPECT_EQ(ReadAll(folder + "empty2.bin"), QByteArray());
}

}  // namespace
