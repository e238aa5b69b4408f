/*
 * Exercises the desktop helpers: time zone bias, message boxes, folder choices, special folders,
 * stack trace text and file seeking. The dialog tests need no user, because a TInteractionScript
 * holds the expected prompts with their answers and tells through Done whether they were used up.
 * Two tests ask from a work thread while the main thread pumps events until the answer has
 * arrived.
 */
#include "Utils/DesktopServices.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QTimeZone>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/Interaction.h"
#include "platform/Exceptions.h"
#include "platform/Threads.h"
#include "support/TestSupport.h"

namespace {

// Runs a test in Helsinki time and puts the previous zone and clock function back afterwards,
// since both hold for the whole process.
class TimeZoneBias : public ::testing::Test {
 protected:
  void SetUp() override {
    FOldTz = qgetenv("TZ");
    // qgetenv gives an empty array for an unset variable and for an empty one, so this flag
    // decides whether TearDown sets TZ or removes it.
    FHadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Helsinki");
    // The C library may go on using the old zone until tzset reads TZ again.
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
  // Dates count in days, so + 0.5 is noon. The bias is UTC minus local time in minutes: summer
  // time is UTC+3 and gives -180, winter time is UTC+2 and gives -120.
  SetNowFunction([] { return EncodeDate(2024, 7, 1) + 0.5; });
  EXPECT_EQ(GetTimeZoneBias(), -180);
  SetNowFunction([] { return EncodeDate(2024, 1, 15) + 0.5; });
  EXPECT_EQ(GetTimeZoneBias(), -120);
}

TEST(MessageBoxAndFolders, GoThroughTheInteractionService) {
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Tallennetaanko?"), IDNO)
      .ExpectMessage(QStringLiteral("Valmis"), IDOK)
      .ExpectFolder(QStringLiteral("Valitse kansio"), QStringLiteral("/data/siirrot"))
      .ExpectFolder(QStringLiteral("Valitse kansio"), QString());

  EXPECT_EQ(ShowMessageBox(QStringLiteral("Tallennetaanko?"), QStringLiteral("Vahvista"),
                           MB_YESNO | MB_ICONQUESTION),
            IDNO);
  const TMessageRequest& asked = script.LastMessage();
  EXPECT_EQ(asked.Caption, QLatin1String("Vahvista"));
  // The MB_ flags arrive split up in the request: the icon bits as an IDI_ icon, the button bits
  // as a list of answers.
  EXPECT_EQ(asked.Icon, IDI_QUESTION);
  EXPECT_EQ(asked.Buttons, (std::vector<int>{IDYES, IDNO}));

  EXPECT_EQ(ShowMessageBox(QStringLiteral("Valmis"), QStringLiteral("Tieto"), MB_OK | MB_ICONINFORMATION),
            IDOK);
  EXPECT_EQ(script.LastMessage().Buttons, std::vector<int>{IDOK});

  EXPECT_EQ(BrowseForFolder(QStringLiteral("Valitse kansio"), 1), QLatin1String("/data/siirrot"));
  EXPECT_EQ(BrowseForFolder(QStringLiteral("Valitse kansio"), 1), QString());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// A work thread's message box is shown by the main thread (a widget of
// another thread brings Qt down), and the thread gets its answer.
TEST(MessageBoxAndFolders, AWorkThreadAsksThroughTheMainThread) {
  // Notes whether the request arrives on the main thread and leaves the answer to the script. The
  // flag is atomic because a failing run could write it on the work thread.
  struct TKirjaava : TInteractionScript {
    std::atomic<bool> Paasaikeessa{false};
    int Message(TMessageRequest& request) override {
      Paasaikeessa = IsMainThread();
      return TInteractionScript::Message(request);
    }
  } script;
  script.ExpectMessage(QStringLiteral("Kirjoitusvirhe"), IDOK);
  std::atomic<int32_t> vastaus{0};
  std::atomic<bool> valmis{false};
  std::thread tyo([&] {
    vastaus = ShowMessageBox(QStringLiteral("Kirjoitusvirhe tiedostoon a.tgz."), QStringLiteral("Kirjoitusvirhe"),
                             MB_OK);
    valmis = true;
  });
  // The main thread has to keep handling events here: the worker waits for it to show the box, so
  // joining at once would leave each waiting for the other.
  testsupport::PumpUntil([&] { return valmis.load(); }, 20000);
  tyo.join();
  EXPECT_EQ(vastaus, IDOK);
  EXPECT_TRUE(script.Paasaikeessa);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST(MessageBoxAndFolders, AWorkThreadPicksAFolderThroughTheMainThread) {
  struct TKirjaava : TInteractionScript {
    std::atomic<bool> Paasaikeessa{false};
    bool Folder(TFolderRequest& request) override {
      Paasaikeessa = IsMainThread();
      return TInteractionScript::Folder(request);
    }
  } script;
  script.ExpectFolder(QStringLiteral("Valitse kansio"), QStringLiteral("/data/siirrot"));
  // A plain QString is enough: the worker writes it before setting valmis, and it is read only
  // after join.
  QString kansio;
  std::atomic<bool> valmis{false};
  std::thread tyo([&] {
    kansio = BrowseForFolder(QStringLiteral("Valitse kansio"), 1);
    valmis = true;
  });
  testsupport::PumpUntil([&] { return valmis.load(); }, 20000);
  tyo.join();
  EXPECT_EQ(kansio, QLatin1String("/data/siirrot"));
  EXPECT_TRUE(script.Paasaikeessa);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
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
  // A null exception must be accepted too, here with the second pointer set instead.
  EXPECT_NO_THROW(GetStackTraceText(nullptr, &e));
}

TEST(FileSeek, SeeksOpenHandlesAndRejectsNegativeOnes) {
  const QString path = testsupport::NewTempFolder(QStringLiteral("seek")) + QStringLiteral("f.bin");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, 'x'));
  }
  // FileSeekChecked takes a raw descriptor, so the file is opened with the POSIX call, after the
  // QFile above has flushed and closed.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // Origins 0, 1 and 2 count from the start, the current position and the end: 10, then 10 + 5 =
  // 15, then 100 - 1 = 99.
  EXPECT_EQ(FileSeekChecked(fd, 10, 0), 10);
  EXPECT_EQ(FileSeekChecked(fd, 5, 1), 15);
  EXPECT_EQ(FileSeekChecked(fd, -1, 2), 99);
  // Beyond 4 GB positions are fine for a 64-bit seek.
  EXPECT_EQ(FileSeekChecked(fd, int64_t(5) << 30, 0), int64_t(5) << 30);
  // A seek before the start returns -1 without raising, while a negative handle raises
  // ERangeError, so the two failures reach a caller differently.
  EXPECT_EQ(FileSeekChecked(fd, -1, 0), -1);
  ::close(fd);
  EXPECT_THROW(FileSeekChecked(-1, 0, 0), ERangeError);
}

}  // namespace
