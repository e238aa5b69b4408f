/*
 * Drives the static TLog calls against a sink that keeps entries in memory, and checks which
 * entries get through, at what level and with what text, tags, duration and thread identity. The
 * LogTest fixture replaces the clock with FNow, so a duration is exactly what Advance added
 * between the start and the end of a timer. Level, slow threshold, sinks and clock are global
 * state of the logger; SetUp and TearDown put sinks, threshold and clock in a known state around
 * each test. The last tests need no sink: they check the text line that SimpleFormat builds and
 * the fixed names of levels and tags.
 */
#include "Utils/Log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "Utils/ThreadLock.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "support/TestSupport.h"
#include "support/LogLevelScope.h"

namespace {

struct Entry {
  TLogLevel Level;
  QString Context;
  QString Data;
  QString Session;
  QString Version;
  QUuid Id;
  TDateTime Timestamp;
  TDateTime Duration;
  TLogTagArray Tags;
};

class CaptureLogger : public ILogger {
 public:
  void Log(TLogLevel level, const QString& context, const QString& data, const QString& hoploSessionId,
           const QString& version, const QUuid& id, TDateTime timestamp, TDateTime duration,
           const TLogTagArray& tags) override {
    // Entries may arrive from several threads, so adding is locked. Reading Entries takes no lock,
    // which is why tests read it only after joining their threads.
    const std::lock_guard<std::mutex> guard(FMutex);
    Entries.push_back({level, context, data, hoploSessionId, version, id, timestamp, duration, tags});
  }
  std::vector<Entry> Entries;

 private:
  std::mutex FMutex;
};

// TDateTime counts in days, so a millisecond is 1/86400000. Multiplying by kMs turns milliseconds
// into a duration, dividing turns a duration back.
constexpr double kMs = 1.0 / 86400000.0;

// A fixed clock that tests move by hand.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FNow = EncodeDateTime(2024, 6, 1, 12, 0, 0, 0);
    // The clock function refers to this fixture, so TearDown must reset it before the object goes
    // away.
    SetNowFunction([this] { return FNow; });
    TLog::ClearLoggers();
    FCapture = std::make_shared<CaptureLogger>();
    // TLog and the fixture share the sink, so its entries stay readable after ClearLoggers.
    TLog::AddLogger(FCapture);
  }
  void TearDown() override {
    TLog::ClearLoggers();
    // Tests that change the threshold leave it changed; others, such as the one on slow timers,
    // count on 1000 ms without setting it.
    TLog::SetSlowQueryMs(1000);
    ResetNowFunction();
  }
  void Advance(int ms) { FNow += ms * kMs; }
  std::vector<Entry>& Entries() { return FCapture->Entries; }

  TDateTime FNow = 0;
  std::shared_ptr<CaptureLogger> FCapture;
  testsupport::TLogLevelScope FLokiTaso;
};

TEST_F(LogTest, LevelNoneWritesNothing) {
  TLog::SetLevel(llNone);
  TLog::Error("C.M", EConvertError("x"));
  TLog::Warning("C.M", "w");
  TLog::EndTiming(TLog::Timing("C.M", "t"));
  TLog::Info("C.M", "i");
  EXPECT_TRUE(Entries().empty());
}

TEST_F(LogTest, LevelFiltersAndSlowTimersRiseToInfo) {
  TLog::SetLevel(llInfo);
  TLog::Info("TClientTalkBase.Connect", "info");
  // The debug entry itself is filtered out at llInfo, yet the returned timer still carries the
  // start time, context and text for a later end.
  TLogTimer timer = TLog::Debug("C.M", "debug");
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].Level, llInfo);
  EXPECT_EQ(Entries()[0].Context, "TClientTalkBase.Connect");
  EXPECT_EQ(Entries()[0].Duration, 0);
  EXPECT_TRUE(Entries()[0].Tags.empty());
  EXPECT_EQ(Entries()[0].Version, "4.65.2.1 Windows");
  EXPECT_TRUE(Entries()[0].Session.isEmpty());

  Advance(999);
  TLog::EndDebug(timer);  // fast: at its own level, filtered out
  EXPECT_EQ(Entries().size(), 1u);
  // The same timer can be ended twice because ending does not change it. 999 ms is below the 1000
  // ms threshold and stays at llDebug, which llInfo hides; one more millisecond reaches the
  // threshold, which lifts the entry to llInfo and tags it SLOW.
  Advance(1);
  TLog::EndDebug(timer);  // 1000 ms: slow
  ASSERT_EQ(Entries().size(), 2u);
  EXPECT_EQ(Entries()[1].Level, llInfo);
  EXPECT_EQ(Entries()[1].Tags, TLogTags::SLOW());
  EXPECT_EQ(Entries()[1].Data, "debug");
  EXPECT_NEAR(Entries()[1].Duration / kMs, 1000, 0.01);
}

TEST_F(LogTest, TimersAtTheirNormalLevels) {
  TLog::SetLevel(llTiming);
  // With the threshold at 5000 ms, the 999 ms of each case stay at the level of the ending call.
  TLog::SetSlowQueryMs(5000);
  const struct {
    std::function<void(const TLogTimer&)> end;
    TLogLevel level;
  } cases[] = {
      {TLog::EndTiming, llTiming},
      {TLog::EndVerbose, llVerbose},
      {TLog::EndDebug, llDebug},
      {[](const TLogTimer& t) { TLog::TimerSplit(t, "split"); }, llTiming},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(LogLevelName(c.level).toStdString());
    Entries().clear();
    // Every case starts with Timing, so the level of the second entry shows that the ending method
    // decides it, not the starting one.
    const TLogTimer timer = TLog::Timing("C.M", "start", TLogTags::PUSH());
    EXPECT_EQ(timer.StartTime, FNow);
    EXPECT_EQ(timer.Context, "C.M");
    Advance(999);
    c.end(timer);
    ASSERT_EQ(Entries().size(), 2u);
    EXPECT_EQ(Entries()[0].Tags, TLogTags::PUSH());
    EXPECT_EQ(Entries()[1].Level, c.level);
    EXPECT_TRUE(Entries()[1].Tags.empty());  // the start's tags are not kept
    EXPECT_NEAR(Entries()[1].Duration / kMs, 999, 0.01);
  }
  // Entries are cleared in each round, so this looks at the last case, the split, whose own text
  // replaces the start's "start".
  EXPECT_EQ(Entries()[1].Data, "split");
}

TEST_F(LogTest, TimerSplitLeavesTheTimerRunning) {
  TLog::SetLevel(llTiming);
  const TLogTimer timer = TLog::Timing("C.M", "whole");
  Advance(10);
  TLog::TimerSplit(timer, "part 1");
  Advance(20);
  TLog::TimerSplit(timer, "part 2");
  TLog::EndTiming(timer);
  ASSERT_EQ(Entries().size(), 4u);
  EXPECT_NEAR(Entries()[1].Duration / kMs, 10, 0.01);
  // A split measures from the start of the timer, not from the previous split: 10 + 20 = 30 ms.
  EXPECT_NEAR(Entries()[2].Duration / kMs, 30, 0.01);
  EXPECT_EQ(Entries()[3].Data, "whole");
}

TEST_F(LogTest, ErrorAndWarningTexts) {
  TLog::SetLevel(llWarning);
  TLog::Error("C.M", "y", EConvertError("x"), TLogTags::AUTH());
  // Without the extra text there are no parentheses: class name, colon, message and a line break.
  // With it, "y" follows the message as "(y)".
  TLog::Error("C.M", EListError("bad"));
  TLog::Warning("C.M", std::runtime_error("std"));
  TLog::Warning("C.M", "plain");
  ASSERT_EQ(Entries().size(), 4u);
  EXPECT_EQ(Entries()[0].Level, llError);
  EXPECT_TRUE(Entries()[0].Data.startsWith("EConvertError: x (y)\r\n")) << Entries()[0].Data.toStdString();
  EXPECT_GT(Entries()[0].Data.size(), QString("EConvertError: x (y)\r\n").size());  // a trace follows
  EXPECT_EQ(Entries()[0].Tags, TLogTags::AUTH());
  EXPECT_TRUE(Entries()[1].Data.startsWith("EListError: bad\r\n"));
  EXPECT_EQ(Entries()[2].Level, llWarning);
  // A standard exception is named by its class without the std:: qualifier.
  EXPECT_TRUE(Entries()[2].Data.startsWith("runtime_error: std\r\n")) << Entries()[2].Data.toStdString();
  EXPECT_EQ(Entries()[3].Data, "plain");
}

class Widget : public TObject {};

TEST_F(LogTest, InstanceEntriesAtVerbose) {
  TLog::SetLevel(llDebug);
  Widget w;
  TLog::InstanceConstructed(&w);
  EXPECT_TRUE(Entries().empty());
  TLog::SetLevel(llVerbose);
  // The object passed is alive in both calls, and its actual class name becomes the first half of
  // the context.
  TLog::InstanceConstructed(&w);
  TLog::InstanceDestroyed(&w);
  ASSERT_EQ(Entries().size(), 2u);
  EXPECT_EQ(Entries()[0].Context, "Widget.Create");
  EXPECT_EQ(Entries()[0].Data, "Constructing instance");
  EXPECT_EQ(Entries()[1].Context, "Widget.Destroy");
  EXPECT_EQ(Entries()[1].Data, "Destroyed instance");
  EXPECT_EQ(Entries()[1].Level, llVerbose);
}

TEST_F(LogTest, SettingsAreClamped) {
  const struct {
    // Levels outside the range move to the nearest end: 9 becomes llTiming and -2 becomes llNone,
    // while 3 passes unchanged.
    int in;
    TLogLevel out;
  } cases[] = {{9, llTiming}, {-2, llNone}, {3, llInfo}};
  for (const auto& c : cases) {
    TLog::SetLevel(c.in);
    EXPECT_EQ(TLog::Level(), c.out);
  }
  TLog::SetSlowQueryMs(250);
  EXPECT_NEAR(TLog::SlowThreshold() / kMs, 250, 0.001);
  // One millisecond short of a full day is still kept exactly. A negative threshold is not clamped
  // like a level but raises ERangeError.
  TLog::SetSlowQueryMs(86399999);
  EXPECT_NEAR(TLog::SlowThreshold() / kMs, 86399999, 0.01);
  EXPECT_THROW(TLog::SetSlowQueryMs(-1), ERangeError);
}

TEST_F(LogTest, EntriesCarryTheCallingThreadsIdentity) {
  TLog::SetLevel(llInfo);
  EXPECT_FALSE(UserThreadGuid.isNull());  // set for the main thread at start-up
  TLog::Info("C.M", "main");
  const QUuid mine = QUuid::createUuid();
  // UserThreadGuid is separate for each thread: a new thread starts with a null id, and setting it
  // there leaves the main thread's value alone. The first entry can therefore still be compared
  // with UserThreadGuid after the join.
  std::thread t([&] {
    TLog::Info("C.M", "fresh thread");
    UserThreadGuid = mine;
    TLog::Info("C.M", "own identity");
  });
  t.join();
  ASSERT_EQ(Entries().size(), 3u);
  EXPECT_EQ(Entries()[0].Id, UserThreadGuid);
  EXPECT_TRUE(Entries()[1].Id.isNull());
  EXPECT_EQ(Entries()[2].Id, mine);
  EXPECT_EQ(Entries()[0].Timestamp, FNow);
}

TEST_F(LogTest, SinksInOrderAndCleared) {
  TLog::SetLevel(llInfo);
  auto second = std::make_shared<CaptureLogger>();
  TLog::AddLogger(second);
  TLog::Info("C.M", "both");
  EXPECT_EQ(Entries().size(), 1u);
  EXPECT_EQ(second->Entries.size(), 1u);
  TLog::ClearLoggers();
  // With the sinks gone the call has nowhere to write, and both earlier counts stay at 1.
  TLog::Info("C.M", "none");
  EXPECT_EQ(Entries().size(), 1u);
  EXPECT_EQ(second->Entries.size(), 1u);
}

class SimpleFormatTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetUtcOffsetFunction(); }
};

// The offset is in minutes: 180 prints +03:00, 0 prints Z and -330 prints -05:30. An empty session
// and a zero duration print as "-", and 1234.4 ms prints as 1234. To keep an entry on one line
// with its fields readable, a CR LF pair or a lone LF becomes one tab and a double quote becomes a
// single one.
TEST_F(SimpleFormatTest, LineLayout) {
  const QUuid id("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}");
  const TDateTime ts = EncodeDateTime(2024, 6, 1, 12, 0, 0, 5);
  const struct {
    int offset;
    TLogLevel level;
    QString context;
    QString data;
    QString session;
    double durationMs;
    TLogTagArray tags;
    QString expected;
  } cases[] = {
      {180, llInfo, "TClientTalkBase.Connect", "ok", "", 0, {},
       "2024-06-01T12:00:00.005+03:00 {0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0} [INFO] [] {-} [-] "
       "\"TClientTalkBase.Connect\" \"ok\" \"4.65.2.1 Windows\""},
      {0, llTiming, "A\"B", "x\r\ny\nz \"q\"", "S1", 999, {ltSlowLock, ltPush},
       "2024-06-01T12:00:00.005Z {0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0} [TIMING] [SLOWLOCK, PUSH] {S1} [999] "
       "\"A'B\" \"x\ty\tz 'q'\" \"4.65.2.1 Windows\""},
      {-330, llError, "C", "", "", 1234.4, {ltDatabaseError},
       "2024-06-01T12:00:00.005-05:30 {0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0} [ERROR] [DATABASE-ERROR] {-} [1234] "
       "\"C\" \"\" \"4.65.2.1 Windows\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    SetUtcOffsetFunction([&](TDateTime) { return c.offset; });
    EXPECT_EQ(TLoggerUtils::SimpleFormat(c.level, c.context, c.data, c.session, "4.65.2.1 Windows", id, ts,
                                         c.durationMs * kMs, c.tags),
              c.expected);
  }
}

TEST(LogConstantsTest, NamesAndTagArrays) {
  const TLogTag tags[] = {ltConnection, ltAuth,          ltBackup,   ltSlowQuery, ltWebServer,
                          ltDatabaseError, ltSelkarquery, ltVerySlowQuery, ltSlowLock, ltPush};
  const char* names[] = {"CONNECTION", "AUTHENTICATION", "BACKUP", "SLOWQUERY", "WEBSERVER",
                         "DATABASE-ERROR", "SQ", "VERYSLOW", "SLOWLOCK", "PUSH"};
  for (int i = 0; i < 10; ++i) {
    // The numeric values are pinned along with the names, so a tag added in the middle or a
    // changed order fails here.
    EXPECT_EQ(static_cast<int>(tags[i]), i);
    EXPECT_EQ(LogTagName(tags[i]), names[i]);
  }
  const char* levels[] = {"NONE", "ERROR", "WARNING", "INFO", "DEBUG", "VERBOSE", "TIMING"};
  for (int i = 0; i <= llTiming; ++i) EXPECT_EQ(LogLevelName(static_cast<TLogLevel>(i)), levels[i]);
  EXPECT_EQ(TLogTags::VERYSLOW(), TLogTagArray{ltVerySlowQuery});
  EXPECT_EQ(TLogTags::TAGSQ(), TLogTagArray{ltSelkarquery});
  EXPECT_EQ(TLogTags::TAGBACKUP(), TLogTagArray{ltBackup});
  EXPECT_EQ(TLoggerUtils::LogTagsToLogTagArray({ltAuth, ltPush}), (TLogTagArray{ltAuth, ltPush}));
}

}  // namespace
