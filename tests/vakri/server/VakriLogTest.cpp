/*
 * Checks how log entries name the database they concern, by writing through TVakriLog and reading
 * the result back from a capturing logger. The fixture attaches that logger and lowers the
 * threshold to verbose, then undoes both, because the level and the logger list belong to TLog and
 * outlive a test.
 */
#include "vakri/server/VakriLog.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Exceptions.h"
#include "session/CaptureLogger.h"
#include "vakri/model/VakriBase.h"

namespace {

class VakriLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FOldLevel = TLog::Level();
    TLog::AddLogger(FLogger);
    TLog::SetLevel(llVerbose);
  }
  void TearDown() override {
    TLog::SetLevel(FOldLevel);
    TLog::ClearLoggers();
  }
  std::shared_ptr<sessiontest::TCaptureLogger> FLogger = std::make_shared<sessiontest::TCaptureLogger>();
  TLogLevel FOldLevel = llInfo;
};

TEST_F(VakriLogTest, EntriesNameTheDatabase) {
  TVakriKoulu lukio;
  lukio.SetTiedosto(QStringLiteral("C:\\Vakri\\lukio.vkr"));
  // With no file set, the description serves as the name and is cut like a file name: "Lukio 2.0"
  // loses ".0" and gives "Lukio 2".
  TVakriKoulu kuvattu;
  kuvattu.SetKuvaus(QStringLiteral("Lukio 2.0"));
  // The typed pointer selects the school overload; null drops the "database:" part.
  const TVakriKoulu* none = nullptr;
  TVakriLog::Info(QStringLiteral("Ctx"), QStringLiteral("Loaded"), &lukio);
  TVakriLog::Info(QStringLiteral("Ctx"), QStringLiteral("Loaded"), &kuvattu);
  TVakriLog::Info(QStringLiteral("Ctx"), QStringLiteral("Loaded"), none);
  TVakriLog::Warning(QStringLiteral("Ctx"), QStringLiteral("Slow"), QStringLiteral("/srv/yla.koulu.vkr"));
  TVakriLog::Error(QStringLiteral("Ctx"), Exception(QStringLiteral("boom")), &lukio);
  const QStringList lines = FLogger->Lines();
  for (const char* expected : {"Ctx Loaded database: lukio", "Ctx Loaded database: Lukio 2", "Ctx Loaded",
                               "Ctx Slow database: yla.koulu"})
    EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected;
  // Without data the entry is "database:" and the name, beside the exception.
  EXPECT_TRUE(FLogger->Text().contains(QStringLiteral("boom (database: lukio)"))) << FLogger->Text().toStdString();
}

}  // namespace
