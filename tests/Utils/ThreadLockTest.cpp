/*
 * Tests a named lock that its holder may take again: the nesting states, the report of slow holds,
 * the recorded holder and the exclusion of other threads, and also which identity a new thread
 * runs under. The fixture is itself the tick source of the locks, so a test lets time pass by
 * changing FTicks instead of sleeping. Reports reach a capturing logger that SetUp registers. The
 * logger list and the holder recording switch are shared by the whole process, so TearDown resets
 * both.
 */
#include "Utils/ThreadLock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "Utils/Log.h"
#include "platform/DateTime.h"
#include "support/TestSupport.h"
#include "support/LogLevelScope.h"
#include "support/Restore.h"

namespace {

struct LockEntry {
  TLogLevel Level;
  QString Context;
  QString Data;
  TLogTagArray Tags;
};

// Records the entries.
class LockCapture : public ILogger {
 public:
  // Keeps the four arguments that the slow-hold test compares and drops the ids and times.
  void Log(TLogLevel level, const QString& context, const QString& data, const QString&, const QString&,
           const QUuid&, TDateTime, TDateTime, const TLogTagArray& tags) override {
    Entries.push_back({level, context, data, tags});
  }
  std::vector<LockEntry> Entries;
};

// A hand-moved tick counter and a capturing log at level llInfo.
class ThreadLockTest : public ::testing::Test, public TThreadLockKello {
 protected:
  uint32_t Ticks() override { return FTicks.load(); }
  void SetUp() override {
    // Leaves the capture as the sole logger.
    TLog::ClearLoggers();
    FCapture = std::make_shared<LockCapture>();
    TLog::AddLogger(FCapture);
  }
  void TearDown() override {
    // The switch is static, so leaving it on would change what locks record in later tests.
    TThreadLock::SetHolderRecording(false);
    TLog::ClearLoggers();
  }
  testsupport::TLogLevelScope FLokiTaso{llInfo};
  std::atomic<uint32_t> FTicks{5000};
  std::shared_ptr<LockCapture> FCapture;
  // Declared last, so it is built after FTicks and destroyed before it. The tick source is
  // therefore never in place without its counter.
  TThreadLockKelloScope FKello{*this};
};

TEST_F(ThreadLockTest, NestedLockStates) {
  TThreadLock lock("Pool");
  EXPECT_FALSE(lock.Lukossa());
  EXPECT_EQ(lock.Lock("outer"), TLockState::lsLocked);
  // The same thread takes the lock again without blocking. Only the count rises to 2; the
  // description stays that of the first call.
  EXPECT_EQ(lock.Lock("inner"), TLockState::lsIncreased);
  EXPECT_TRUE(lock.Lukossa());
  EXPECT_EQ(lock.LockInfo().Count, 2);
  EXPECT_EQ(lock.LockInfo().Info, "outer");
  EXPECT_EQ(lock.UnLock(), TLockState::lsDecreased);
  EXPECT_TRUE(lock.Lukossa());
  EXPECT_EQ(lock.UnLock(), TLockState::lsUnlocked);
  EXPECT_FALSE(lock.Lukossa());
  EXPECT_EQ(lock.LockInfo().Count, 0);
}

TEST_F(ThreadLockTest, NameIsRequired) {
  try {
    TThreadLock lock("");
    FAIL() << "no exception";
  } catch (const EAssertionFailed& e) {
    EXPECT_TRUE(e.Message().startsWith("Name for threadlock is required"));
  }
}

TEST_F(ThreadLockTest, SlowHoldsAreReportedWhileHeld) {
  // The limit is inclusive: 99 ticks stay silent and 100 are reported. With timing off, even
  // 100000 ticks give no report.
  const struct {
    bool timing;
    uint32_t held;
    bool reported;
  } cases[] = {{true, 99, false}, {true, 100, true}, {true, 2500, true}, {false, 100000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "timing " << c.timing << " held " << c.held);
    FCapture->Entries.clear();
    TThreadLock lock("Clitalk.MessageQueue");
    lock.SetTiming(c.timing);
    lock.Lock("outer");
    lock.Lock("inner");  // does not replace the outermost description
    // FTicks is not reset between cases, so the second one starts from 5099. Only the difference
    // since the outermost Lock matters.
    FTicks += c.held;
    EXPECT_EQ(lock.LockInfo().Ticks, c.timing ? c.held : 0u);
    lock.UnLock();
    EXPECT_TRUE(FCapture->Entries.empty());  // only the outermost release reports
    lock.UnLock();
    if (!c.reported) {
      EXPECT_TRUE(FCapture->Entries.empty());
      continue;
    }
    ASSERT_EQ(FCapture->Entries.size(), 1u);
    const LockEntry& e = FCapture->Entries[0];
    EXPECT_EQ(e.Level, llInfo);
    EXPECT_EQ(e.Context, "TThreadLock.UnLock");
    EXPECT_EQ(e.Data, QString("Clitalk.MessageQueue - outer (%1)").arg(c.held));
    EXPECT_EQ(e.Tags, TLogTags::SLOWLOCK());
  }
}

TEST_F(ThreadLockTest, TickCounterGoingBackwardsCountsAsNoHold) {
  TThreadLock lock("L");
  lock.SetTiming(true);
  lock.Lock("x");
  // The counter drops from 5000 to 4000. A plain unsigned difference would wrap to 4294966296 and
  // be reported as a very long hold.
  FTicks -= 1000;
  lock.UnLock();
  EXPECT_TRUE(FCapture->Entries.empty());
}

TEST_F(ThreadLockTest, HolderRecording) {
  TThreadLock lock("L");
  lock.Lock("a");
  EXPECT_TRUE(lock.LockInfo().Thread.isNull());
  EXPECT_EQ(lock.LockInfo().Time, 0);
  lock.UnLock();

  const TDateTime when = EncodeDateTime(2024, 1, 2, 3, 4, 5, 6);
  SetNowFunction([&] { return when; });
  TThreadLock::SetHolderRecording(true);
  lock.Lock("b");
  // The info is copied while the lock is held, and the clock function is reset before the test
  // returns because its lambda refers to the local variable when.
  const TLockInfo info = lock.LockInfo();
  ResetNowFunction();
  EXPECT_EQ(info.Thread, UserThreadGuid);
  EXPECT_EQ(info.Time, when);
  EXPECT_EQ(info.Info, "b");
  lock.UnLock();
}

TEST_F(ThreadLockTest, ExcludesOtherThreads) {
  TThreadLock lock("Counter");
  int counter = 0;  // deliberately not atomic
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Four threads add 20000 each, so any lost increment leaves the total below 80000. Taking the
    // lock twice per round sends the contention through the nested path as well.
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        lock.Lock("add");
        lock.Lock("nested");
        ++counter;
        lock.UnLock();
        lock.UnLock();
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter, 80000);
  EXPECT_FALSE(lock.Lukossa());
}

// Records the identity its body runs under.
class GuidThread : public TOrvexThread {
 public:
  GuidThread() : TOrvexThread(true) {}
  ~GuidThread() override {
    // The wait has to happen in this destructor: Execute is virtual and writes members of this
    // class, which are gone by the time a base destructor runs.
    Terminate();
    WaitFor();
  }
  QUuid Seen;
  QUuid ChildSeen;
  bool SpawnChild = false;

 protected:
  void Execute() override {
    // The base body runs first, so Seen is read after whatever it sets up.
    TOrvexThread::Execute();
    Seen = UserThreadGuid;
    if (SpawnChild) {
      GuidThread child;
      child.Start();
      child.WaitFor();
      ChildSeen = child.Seen;
    }
  }
};

class PlainThread : public TThread {
 public:
  PlainThread() : TThread(true) {}
  ~PlainThread() override {
    Terminate();
    WaitFor();
  }
  // Starts as a random id, so a null value afterwards proves that the body ran and found no
  // identity.
  QUuid Seen{QUuid::createUuid()};

 protected:
  void Execute() override { Seen = UserThreadGuid; }
};

TEST_F(ThreadLockTest, OrvexThreadsWorkUnderTheirCreatorsIdentity) {
  ASSERT_FALSE(UserThreadGuid.isNull());
  const QUuid action = QUuid::createUuid();
  // Gives the creating thread a fresh identity for this test, so a thread that sees the same id
  // can only have got it from its creator.
  testsupport::TRestore<QUuid> identity(UserThreadGuid, action);
  {
    GuidThread thread;
    thread.SpawnChild = true;
    thread.Start();
    thread.WaitFor();
    EXPECT_EQ(thread.Seen, action);
    EXPECT_EQ(thread.ChildSeen, action);  // and on to the threads it makes
  }
  {
    PlainThread plain;
    plain.Start();
    plain.WaitFor();
    EXPECT_TRUE(plain.Seen.isNull());
  }
}

}  // namespace
