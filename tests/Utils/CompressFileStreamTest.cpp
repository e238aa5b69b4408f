/*
 * Checks the progress reports and the failures of a file stream that calls a handler as reading or
 * writing proceeds. Prosentti starts at -100 and then holds the last percentage reported; a new
 * one is reported when it is more than five points higher, or at 100. Reads are measured against
 * the size of the file, writes against the size given to SetKirjoitettavaa.
 */
#include "Utils/CompressFileStream.h"

#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "support/TestSupport.h"

namespace {

using testsupport::WriteFile;
using testsupport::ReadAll;

TEST(CompressFileStreamTest, ReadReportsAboutEveryFivePercentAndTheEnd) {
  const QString name = testsupport::NewTempFolder("cfs") + "data.bin";
  WriteFile(name, QByteArray(10000, 'x'));
  TCompressFileStream s(name, 0);
  std::vector<int> reported;
  s.SetOnNotifyJuppari([&](TObject* sender) {
    EXPECT_EQ(sender, static_cast<TObject*>(&s));
    reported.push_back(s.Prosentti());
  });
  EXPECT_EQ(s.Prosentti(), -100);
  char buf[100];
  // Each read is 1 % of the file. The first report comes at 1, far above -100 + 5; the next needs
  // more than 6 and comes at 7, and so on to 97.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(s.Read(buf, 100), 100);
  std::vector<int> expected;
  for (int p = 1; p <= 97; p += 6) expected.push_back(p);
  // 100 is only three above 97, yet the end is reported regardless of the step.
  expected.push_back(100);
  EXPECT_EQ(reported, expected);
  // Reads at the end still say 100.
  EXPECT_EQ(s.Read(buf, 100), 0);
  EXPECT_EQ(s.Read(buf, 100), 0);
  EXPECT_EQ(reported.size(), expected.size() + 2);
  EXPECT_EQ(reported.back(), 100);
}

TEST(CompressFileStreamTest, PercentIsRoundedToNearest) {
  const QString name = testsupport::NewTempFolder("cfs-round") + "data.bin";
  WriteFile(name, QByteArray(1000, 'x'));
  TCompressFileStream s(name, 0);
  int calls = 0;
  s.SetOnNotifyJuppari([&](TObject*) { ++calls; });
  char buf[1000];
  s.Read(buf, 65);  // 6.5 % -> 6 (halves to even)
  EXPECT_EQ(s.Prosentti(), 6);
  s.Read(buf, 60);  // 12.5 % -> 12, above 6 + 5
  EXPECT_EQ(s.Prosentti(), 12);
  s.Read(buf, 50);  // 17.5 % -> 18: 18 > 17
  EXPECT_EQ(s.Prosentti(), 18);
  s.Read(buf, 50);  // 22.5 % -> 22: not above 23, no report
  // Prosentti is not the position: 225 of 1000 bytes are read by now, but the last report was 18.
  EXPECT_EQ(s.Prosentti(), 18);
  EXPECT_EQ(calls, 3);
}

TEST(CompressFileStreamTest, EmptyFileNeverReports) {
  const QString name = testsupport::NewTempFolder("cfs-empty") + "empty.bin";
  WriteFile(name, QByteArray());
  TCompressFileStream s(name, 0);
  int calls = 0;
  s.SetOnNotifyJuppari([&](TObject*) { ++calls; });
  char buf[10];
  // Reads at the end report 100 for other files, but a size of 0 gives no percentage, so the
  // handler stays silent.
  EXPECT_EQ(s.Read(buf, 10), 0);
  EXPECT_EQ(s.Read(buf, 10), 0);
  EXPECT_EQ(calls, 0);
}

TEST(CompressFileStreamTest, WriteReportsOnlyWithAnExpectedSize) {
  const QString folder = testsupport::NewTempFolder("cfs-write");
  std::vector<int> reported;
  {
    // The inner blocks close each stream before the file is opened again or read back.
    TCompressFileStream s(folder + "out.bin", fmCreate);
    s.SetOnNotifyJuppari([&](TObject*) { reported.push_back(s.Prosentti()); });
    s.WriteBuffer(QByteArray(500, 'a'));
    EXPECT_TRUE(reported.empty());
  }
  {
    TCompressFileStream s(folder + "out.bin", fmCreate);
    // This is the whole that writes are measured against: with 1000, each 250 bytes add 25 %.
    s.SetKirjoitettavaa(1000);
    s.SetOnNotifyJuppari([&](TObject*) { reported.push_back(s.Prosentti()); });
    for (int i = 0; i < 4; ++i) s.WriteBuffer(QByteArray(250, 'b'));
  }
  EXPECT_EQ(reported, (std::vector<int>{25, 50, 75, 100}));
  // The create mode replaced the first content.
  EXPECT_EQ(ReadAll(folder + "out.bin"), QByteArray(1000, 'b'));
}

TEST(CompressFileStreamTest, FailuresNameTheFile) {
  const QString folder = testsupport::NewTempFolder("cfs-fail");
  struct Case {
    QString name;
    uint32_t mode;
  } cases[] = {
      {folder + "missing.bin", 0},
      {folder + "missing.bin", fmOpenReadWrite},
      {folder + "no/such/folder/x.bin", fmCreate},
      {folder, 0},  // a folder is no file
      {QString(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    try {
      TCompressFileStream s(c.name, c.mode);
      // Without this line a constructor that succeeds would pass unnoticed, since the message is
      // checked only in the handler.
      ADD_FAILURE() << "no exception";
    } catch (const TCompressFileStreamException& e) {
      EXPECT_EQ(e.Message(), "Failed to access file: " + c.name);
    }
  }
  // Opening for reading and writing must not create the missing file.
  EXPECT_FALSE(QFile::exists(folder + "missing.bin"));
}

}  // namespace
