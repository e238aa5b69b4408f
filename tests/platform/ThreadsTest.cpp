#include "platform/Threads.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {

using testsupport::PumpUntil;

class LambdaThread : public TThread {
 public:
  explicit LambdaThread(std::function<void(LambdaThread&)> body, bool createSuspended = true)
      : TThread(createSuspended), FBody(std::move(body)) {}
  ~LambdaThread() override {
    Terminate();
    if (Started() && !FreeOnTerminate()) WaitFor();
  }
  using TThread::Queue;
  using TThread::Synchronize;
  using TThread::Terminated;

 protected:
  void Execute() override { FBody(*this); }

 private:
  std::function<void(LambdaThread&)> FBody;
};

}  // namespace

TEST(ThreadsTest, SynchronizeRunsOnTheMainThreadAndWaits) {
  std::atomic<bool> ranOnMain{false};
  std::atomic<int> order{0};
  std::atomic<int> syncStep{0}, afterStep{0};
  LambdaThread t([&](LambdaThread& self) {
    self.Synchronize([&] {
      ranOnMain = IsMainThread() && CurrentThreadId() == MainThreadID();
      syncStep = ++order;
    });
    afterStep = ++order;
    self.SetReturnValue(42);
  });
  EXPECT_FALSE(t.Started());
  t.Start();
  EXPECT_NE(t.ThreadID(), 0u);
  EXPECT_NE(t.ThreadID(), MainThreadID());
  ASSERT_TRUE(PumpUntil([&] { return t.Finished(); }));
  EXPECT_TRUE(ranOnMain);
  EXPECT_EQ(syncStep, 1);
  EXPECT_EQ(afterStep, 2);
  EXPECT_EQ(t.WaitFor(), 42);
  EXPECT_THROW(t.Start(), EThread);
}

TEST(ThreadsTest, WaitForOnTheMainThreadServesSynchronize) {
  int value = 0;
  LambdaThread t([&](LambdaThread& self) {
    for (int i = 0; i < 3; ++i) self.Synchronize([&] { ++value; });
    self.SetReturnValue(7);
  });
  t.Start();
  EXPECT_EQ(t.WaitFor(), 7);  // would deadlock if WaitFor did not serve the worker
  EXPECT_EQ(value, 3);
}

TEST(ThreadsTest, QueueRunsLaterInOrderOnTheMainThread) {
  std::vector<int> seen;
  std::atomic<bool> allOnMain{true};
  LambdaThread t([&](LambdaThread& self) {
    for (int i = 1; i <= 3; ++i)
      self.Queue([&, i] {
        if (!IsMainThread()) allOnMain = false;
        seen.push_back(i);
      });
  });
  t.Start();
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(allOnMain);

  // On the main thread both run at once.
  int direct = 0;
  TThread::Queue(nullptr, [&] { ++direct; });
  TThread::Synchronize(nullptr, [&] { ++direct; });
  EXPECT_EQ(direct, 2);
}

TEST(ThreadsTest, StaticSynchronizeFromAPlainThread) {
  std::atomic<bool> onMain{false}, done{false};
  std::thread worker([&] {
    TThread::Synchronize(nullptr, [&] { onMain = IsMainThread(); });
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_TRUE(onMain);
}

TEST(ThreadsTest, ExceptionsInExecuteAndInSynchronize) {
  LambdaThread failing([](LambdaThread&) { throw EConvertError(QStringLiteral("bad value")); });
  failing.Start();
  failing.WaitFor();
  ASSERT_TRUE(failing.FatalException());
  EXPECT_EQ(failing.FatalExceptionMessage(), QStringLiteral("bad value"));
  EXPECT_THROW(std::rethrow_exception(failing.FatalException()), EConvertError);

  // An exception in a synchronized method comes back to the worker.
  QString caught;
  LambdaThread t([&](LambdaThread& self) {
    try {
      self.Synchronize([] { throw EAbort(QStringLiteral("stop")); });
    } catch (const EAbort& e) {
      caught = e.Message();
    }
  });
  t.Start();
  t.WaitFor();
  EXPECT_EQ(caught, QStringLiteral("stop"));
  EXPECT_FALSE(t.FatalException());
}

TEST(ThreadsTest, OnTerminateRunsOnTheMainThreadWithTheThreadAsSender) {
  TObject* sender = nullptr;
  bool onMain = false;
  LambdaThread t([](LambdaThread&) {});
  t.OnTerminate = [&](TObject* s) {
    sender = s;
    onMain = IsMainThread();
  };
  t.Start();
  t.WaitFor();
  EXPECT_EQ(sender, &t);
  EXPECT_TRUE(onMain);
}

TEST(ThreadsTest, FreeOnTerminateDeletesTheThreadLater) {
  static std::atomic<int> destroyed{0};
  struct SelfFreeing : TThread {
    SelfFreeing() : TThread(true) { SetFreeOnTerminate(true); }
    ~SelfFreeing() override { ++destroyed; }
    void Execute() override {}
  };
  destroyed = 0;
  auto* t = new SelfFreeing;
  EXPECT_THROW(t->WaitFor(), EThread);
  t->Start();
  ASSERT_TRUE(PumpUntil([&] { return destroyed.load() == 1; }));
}

TEST(ThreadsTest, CreatedRunningStartsFromTheEventLoop) {
  std::atomic<bool> ran{false};
  LambdaThread t([&](LambdaThread&) { ran = true; }, false);
  ASSERT_TRUE(PumpUntil([&] { return t.Finished(); }));
  EXPECT_TRUE(ran);

  // Destroyed before the loop ran: it never starts.
  { LambdaThread never([&](LambdaThread&) { FAIL() << "started"; }, false); }
  QCoreApplication::processEvents();
}

TEST(ThreadsTest, DestroyingARunningThreadTerminatesAndWaits) {
  // The base destructor runs after the derived part is gone, so Execute must
  // be out of derived code by then (a derived class whose Execute runs on
  // terminates and waits in its own destructor, as LambdaThread does). Here
  // Execute has returned and the thread still waits for OnTerminate on the
  // main thread: the destructor has to serve that and join.
  static std::atomic<bool> executed{false};
  struct Quick : TThread {
    Quick() : TThread(true) {}
    void Execute() override { executed = true; }
  };
  executed = false;
  std::atomic<bool> terminated{false};
  {
    Quick t;
    t.OnTerminate = [&](TObject*) { terminated = true; };
    t.Start();
    while (!executed.load()) Sleep(1);
    EXPECT_FALSE(t.Finished());
  }
  EXPECT_TRUE(terminated);
}

// A thread still waiting for the main thread when the program ends (the
// main thread went on without its event loop) does not hold the end up.
TEST(ThreadsTest, AThreadWaitingForTheMainThreadDoesNotHoldUpTheProgramsEnd) {
  if (qEnvironmentVariableIsSet("SELKAR_TEST_END_WHILE_WAITING")) {
    static std::atomic<bool> asking{false};
    std::thread([] {
      asking = true;
      TThread::Synchronize(nullptr, [] {});
    }).detach();
    while (!asking.load()) Sleep(1);
    Sleep(100);
    std::fflush(nullptr);
    std::exit(0);
  }
  // The child ends by exit() with the application object still alive (the
  // end this test is about), so what that object holds (the font
  // configuration's caches) is never freed there: no leak check in it.
  EXPECT_EQ(testsupport::RunThisTestInAChild(
                {QStringLiteral("SELKAR_TEST_END_WHILE_WAITING=1"), QStringLiteral("LSAN_OPTIONS=detect_leaks=0")},
                nullptr, 30000),
            0)
      << "the child did not end";
}

TEST(ThreadsTest, EventTimeoutsAndResets) {
  TEvent manual(true, false);
  EXPECT_EQ(manual.WaitFor(10), wrTimeout);
  manual.SetEvent();
  EXPECT_EQ(manual.WaitFor(10), wrSignaled);
  EXPECT_EQ(manual.WaitFor(0), wrSignaled);  // stays set
  manual.ResetEvent();
  EXPECT_EQ(manual.WaitFor(0), wrTimeout);

  TEvent autoReset(false, true);
  EXPECT_EQ(autoReset.WaitFor(0), wrSignaled);
  EXPECT_EQ(autoReset.WaitFor(10), wrTimeout);  // the first wait reset it

  TSimpleEvent fromWorker;
  std::thread setter([&] {
    Sleep(5);
    fromWorker.SetEvent();
  });
  EXPECT_EQ(fromWorker.WaitFor(INFINITE), wrSignaled);
  setter.join();
}

TEST(ThreadsTest, CriticalSectionIsReentrant) {
  TCriticalSection cs;
  cs.Enter();
  cs.Acquire();
  EXPECT_TRUE(cs.TryEnter());
  std::atomic<bool> other{true};
  std::thread([&] { other = cs.TryEnter(); }).join();
  EXPECT_FALSE(other);
  cs.Leave();
  cs.Release();
  cs.Leave();
  std::thread([&] {
    other = cs.TryEnter();
    if (other) cs.Leave();
  }).join();
  EXPECT_TRUE(other);
}

TEST(ThreadsTest, TickCountsAdvance) {
  const uint64_t a = GetTickCount64();
  Sleep(2);
  EXPECT_GE(GetTickCount64(), a);
}
