#include "Utils/DesktopServices.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QTimeZone>
#include <ctime>
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {

class TimeZoneBias : public ::testing::Test {
 protected:
  void SetUp() override {
    FOldTz = qgetenv("TZ");
    FHadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Helsinki");
    tzset();
  }
  void TearDown() override {
    ResetNowFunction();
    if (FHadTz)
      qputenv("TZ", FOldTz);
    else
      qunsetenv("TZ");
    tzset();
  }
  QByteArray FOldTz;
  bool FHadTz = false;
};

TEST_F(TimeZoneBias, FinnishSummerAndWinterTime) {
  SetNowFunction([] { return EncodeDate(2024, 7, 1) + 0.5; });
  EXPECT_EQ(GetTimeZoneBias(), -180);
  SetNowFunction([] { return EncodeDate(2024, 1, 15) + 0.5; });
  EXPECT_EQ(GetTimeZoneBias(), -120);
}

TEST(SpecialFolders, DesktopAndDocuments) {
  EXPECT_FALSE(GetDesktopFolder().isEmpty());
  EXPECT_FALSE(GetMyDocumentsFolder().isEmpty());
  EXPECT_NE(GetDesktopFolder(), GetMyDocumentsFolder());
  EXPECT_FALSE(GetMyDocumentsFolder().endsWith(QLatin1Char('/')));
}

TEST(StackTrace, GivesTextAndNeverRaises) {
  const EConvertError e(QStringLiteral("bad value"));
  const QString text = GetStackTraceText(&e, nullptr);
  EXPECT_FALSE(text.isEmpty());
  EXPECT_TRUE(text.contains(QLatin1String("bad value")));
  EXPECT_NO_THROW(GetStackTraceText(nullptr, &e));
}

TEST(FileSeek, SeeksOpenHandlesAndRejectsNegativeOnes) {
  const QString path = testsupport::NewTempFolder(QStringLiteral("seek")) + QStringLiteral("f.bin");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, 'x'));
  }
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(FileSeekChecked(fd, 10, 0), 10);
  EXPECT_EQ(FileSeekChecked(fd, 5, 1), 15);
  EXPECT_EQ(FileSeekChecked(fd, -1, 2), 99);
  // Beyond 4 GB positions are fine for a 64-bit seek.
  EXPECT_EQ(FileSeekChecked(fd, int64_t(5) << 30, 0), int64_t(5) << 30);
  EXPECT_EQ(FileSeekChecked(fd, -1, 0), -1);
  ::close(fd);
  EXPECT_THROW(FileSeekChecked(-1, 0, 0), ERangeError);
}

}  // namespace
