/*
 * Runs TThread objects on std::thread and carries methods to the main thread through one shared
 * queue. Synchronize and Queue add an entry and post a wake-up to the Qt event loop;
 * CheckSynchronize then runs the entries in order and releases waiting Synchronize callers. A
 * thread goes through StartThread, Execute, DoTerminate and FFinished in that order, and WaitFor
 * serves the queue meanwhile when called on the main thread. SyncMutex guards the queue and the
 * results in its entries, while each object's FMutex guards its own start and end.
 */
#include "platform/Threads.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <chrono>
#include <deque>
#include <memory>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include "platform/Exceptions.h"
#include "platform/Object.h"

namespace {

// One method on its way to the main thread, shared by the queue and, for Synchronize, the waiting
// caller. FDone and FError are written and read under SyncMutex. FOwner serves only to find the
// entries to drop when a thread object goes away.
struct SyncEntry {
  TThreadMethod FMethod;
  TThread* FOwner = nullptr;
  bool FSynchronous = false;
  bool FDone = false;
  std::exception_ptr FError;
};

// Never destroyed: a thread may still wait in Synchronize when the program
// ends, and destroying a condition variable that a thread waits on blocks
// the end for ever.
std::mutex& SyncMutex() {
  static auto* m = new std::mutex;
  return *m;
}

std::condition_variable& SyncDone() {
  static auto* cv = new std::condition_variable;
  return *cv;
}

std::deque<std::shared_ptr<SyncEntry>>& SyncQueue() {
  static auto* q = new std::deque<std::shared_ptr<SyncEntry>>;
  return *q;
}

std::mutex& HandlerMutex() {
  static std::mutex m;
  return m;
}

std::function<void(std::exception_ptr)>& QueuedExceptionHandler() {
  static std::function<void(std::exception_ptr)> h;
  return h;
}

// Captured while static objects are built, which is on the main thread.
const std::thread::id gMainStdThread = std::this_thread::get_id();
TThreadID gMainThreadID = static_cast<TThreadID>(::gettid());
// A process forked from its main thread goes on in that thread under a new
// kernel id (the test harness forks one process per test).
const int gMainThreadIdAfterFork = pthread_atfork(nullptr, nullptr, [] {
  if (std::this_thread::get_id() == gMainStdThread) gMainThreadID = static_cast<TThreadID>(::gettid());
});

// Asks the main thread's event loop to run the waiting methods.
void WakeMainThread() {
  // Without an application object nothing is posted, and the entry waits until CheckSynchronize is
  // called directly or through WaitFor.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { CheckSynchronize(); }, Qt::QueuedConnection);
}

void Enqueue(const std::shared_ptr<SyncEntry>& entry) {
  {
    std::lock_guard<std::mutex> lock(SyncMutex());
    SyncQueue().push_back(entry);
  }
  WakeMainThread();
}

}  // namespace

// ----------------------------------------------------------------- TThread

TThread::TThread(bool createSuspended) {
  // The start is queued rather than done here, since Execute is still pure virtual while this base
  // is being built. FOwner lets the destructor drop the entry if the object dies first, and the
  // FStarted check makes it do nothing after an earlier Start or WaitFor.
  if (!createSuspended && IsMainThread()) {
    auto entry = std::make_shared<SyncEntry>();
    entry->FOwner = this;
    entry->FMethod = [this] {
      if (!FStarted.load()) StartThread();
    };
    Enqueue(entry);
  }
}

TThread::~TThread() {
  // Drops a pending deferred start too, which would otherwise run on a destroyed object.
  RemoveQueuedEvents(this);
  if (FThread.joinable()) {
    // A thread cannot join itself, so an object deleted from its own thread lets go of the handle
    // instead.
    if (FThread.get_id() == std::this_thread::get_id()) {
      FThread.detach();
    } else {
      if (!FFinished.load()) {
        Terminate();
        // WaitFor keeps serving Synchronize on the main thread, where a bare join would deadlock
        // with a worker waiting for its method. It refuses threads that free themselves, so those
        // go straight to the join.
        if (!FFreeOnTerminate.load()) WaitFor();
      }
      FThread.join();
    }
  }
  // Methods queued by the thread while it ended.
  RemoveQueuedEvents(this);
}

void TThread::Start() {
  if (FStarted.load()) throw EThread(QStringLiteral("Cannot call Start on a running or suspended thread"));
  StartThread();
}

void TThread::StartThread() {
  // The lock is held until the wait below releases it. ThreadProc needs it first, so Execute
  // cannot begin before FThread has been assigned.
  std::unique_lock<std::mutex> lock(FMutex);
  if (FStarted.load()) return;
  FStarted = true;
  try {
    FThread = std::thread([this] { ThreadProc(); });
  } catch (const std::system_error& e) {
    // Cleared again so that a later Start can retry.
    FStarted = false;
    throw EThread(QStringLiteral("Thread creation error: %1").arg(QString::fromLocal8Bit(e.what())));
  }
  // Callers can rely on ThreadID being non-zero once the start returns.
  FCondition.wait(lock, [this] { return FThreadID.load() != 0; });
}

void TThread::ThreadProc() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FThreadID = static_cast<TThreadID>(::gettid());
    FCondition.notify_all();
  }
  // A thread terminated before it got here skips Execute but still goes through DoTerminate and is
  // marked finished.
  if (!FTerminated.load()) {
    try {
      Execute();
    } catch (...) {
      std::lock_guard<std::mutex> lock(FMutex);
      FFatalException = std::current_exception();
    }
  }
  // An exception from OnTerminate comes back through Synchronize and is dropped here; leaving a
  // std::thread function with it would end the program.
  try {
    DoTerminate();
  } catch (...) {
  }
  // Read before FFinished is set, because from then on a waiting thread may destroy the object.
  const bool freeIt = FFreeOnTerminate.load();
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FFinished = true;
    FCondition.notify_all();
  }
  // Nothing of this object is touched after this point unless it frees itself.
  if (freeIt) {
    auto entry = std::make_shared<SyncEntry>();
    TThread* self = this;
    entry->FOwner = this;  // dropped if someone deletes the thread first
    entry->FMethod = [self] { delete self; };
    Enqueue(entry);
  }
}

void TThread::DoTerminate() {
  if (OnTerminate) Synchronize([this] { OnTerminate(this); });
}

// Only sets a flag; Execute has to look at Terminated() and return by itself.
void TThread::Terminate() { FTerminated = true; }

int TThread::WaitFor() {
  if (FFreeOnTerminate.load()) throw EThread(QStringLiteral("Cannot wait for a thread that frees itself"));
  if (FStarted.load() && FThread.get_id() == std::this_thread::get_id())
    throw EThread(QStringLiteral("A thread cannot wait for itself"));
  // Waiting for a thread that was never started starts it, as it could not finish otherwise.
  if (!FStarted.load()) StartThread();
  if (IsMainThread()) {
    // Keep serving Synchronize calls, or a worker waiting on us would never end.
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(FMutex);
        // Wakes at once when the thread finishes, and otherwise every 5 ms to run queued methods.
        // FMutex is released before CheckSynchronize, so those methods can use this thread object.
        if (FCondition.wait_for(lock, std::chrono::milliseconds(5), [this] { return FFinished.load(); })) break;
      }
      CheckSynchronize();
    }
  } else {
    std::unique_lock<std::mutex> lock(FMutex);
    FCondition.wait(lock, [this] { return FFinished.load(); });
  }
  return FReturnValue.load();
}

QString ExceptionMessage(const std::exception_ptr& error) {
  if (!error) return QString();
  // An exception_ptr cannot be inspected directly, so it is thrown again and sorted by type.
  // Exception is tried first to use its own Message().
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("Unknown exception");
  }
}

std::exception_ptr TThread::FatalException() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return FFatalException;
}

QString TThread::FatalExceptionMessage() const { return ExceptionMessage(FatalException()); }

namespace {
// Hands a method to the main thread; Synchronize waits for it, Queue not.
std::shared_ptr<SyncEntry> EnqueueEntry(TThread* thread, const TThreadMethod& method, bool synchronous) {
  auto entry = std::make_shared<SyncEntry>();
  entry->FMethod = method;
  entry->FOwner = thread;
  entry->FSynchronous = synchronous;
  Enqueue(entry);
  return entry;
}
}  // namespace

void TThread::Synchronize(TThread* thread, const TThreadMethod& method) {
  if (!method) return;
  if (IsMainThread()) {
    method();
    return;
  }
  auto entry = EnqueueEntry(thread, method, true);
  std::exception_ptr error;
  {
    std::unique_lock<std::mutex> lock(SyncMutex());
    // All callers share one condition variable, so each checks its own entry. There is no
    // time-out: the wait lasts until the main thread has run the method.
    SyncDone().wait(lock, [&] { return entry->FDone; });
    error = entry->FError;
  }
  if (error) std::rethrow_exception(error);
}

void TThread::Queue(TThread* thread, const TThreadMethod& method) {
  if (!method) return;
  if (IsMainThread()) {
    method();
    return;
  }
  EnqueueEntry(thread, method, false);
}

void TThread::RemoveQueuedEvents(TThread* thread) {
  // Entries queued without an owner cannot be removed this way.
  if (!thread) return;
  std::lock_guard<std::mutex> lock(SyncMutex());
  auto& q = SyncQueue();
  // Synchronous entries have a waiting caller and stay.
  q.erase(std::remove_if(q.begin(), q.end(),
                         [thread](const std::shared_ptr<SyncEntry>& e) { return e->FOwner == thread && !e->FSynchronous; }),
          q.end());
}

bool CheckSynchronize() {
  if (!IsMainThread()) return false;
  size_t pending;
  {
    std::lock_guard<std::mutex> lock(SyncMutex());
    // With three entries waiting, a fourth added by the first one is left for the next call, so
    // methods that keep queueing cannot hold the event loop here.
    pending = SyncQueue().size();
  }
  bool ran = false;
  // Only what waits now: methods queued while these run wait for the next call.
  while (pending-- > 0) {
    std::shared_ptr<SyncEntry> entry;
    {
      std::lock_guard<std::mutex> lock(SyncMutex());
      // The queue can shrink during the loop, when a method removes entries or calls
      // CheckSynchronize itself.
      if (SyncQueue().empty()) break;
      entry = SyncQueue().front();
      SyncQueue().pop_front();
    }
    ran = true;
    std::exception_ptr error;
    try {
      // Runs without SyncMutex, since the method may create or delete a TThread, which locks it
      // again.
      entry->FMethod();
    } catch (...) {
      error = std::current_exception();
    }
    if (entry->FSynchronous) {
      // The error is stored before FDone under the same lock, so the woken caller sees both.
      std::lock_guard<std::mutex> lock(SyncMutex());
      entry->FError = error;
      entry->FDone = true;
      SyncDone().notify_all();
    } else if (error) {
      std::function<void(std::exception_ptr)> handler;
      {
        std::lock_guard<std::mutex> lock(HandlerMutex());
        // Copied so that the handler runs unlocked and may itself install another one.
        handler = QueuedExceptionHandler();
      }
      if (handler)
        handler(error);
      else
        qWarning("Exception in a queued method: %s", qPrintable(ExceptionMessage(error)));
    }
  }
  return ran;
}

void SetQueuedExceptionHandler(std::function<void(std::exception_ptr)> handler) {
  std::lock_guard<std::mutex> lock(HandlerMutex());
  QueuedExceptionHandler() = std::move(handler);
}

TThreadID CurrentThreadId() { return static_cast<TThreadID>(::gettid()); }
TThreadID MainThreadID() { return gMainThreadID; }

// Once an application object exists, its thread counts as the main one; before that, the thread
// that built the static objects does.
bool IsMainThread() {
  if (QCoreApplication* app = QCoreApplication::instance()) return QThread::currentThread() == app->thread();
  return std::this_thread::get_id() == gMainStdThread;
}

// ------------------------------------------------------------------ TEvent

TEvent::TEvent(bool manualReset, bool initialState) : FManualReset(manualReset), FSignaled(initialState) {}

TEvent::TEvent(void*, bool manualReset, bool initialState, const QString&) : TEvent(manualReset, initialState) {}

TEvent::~TEvent() = default;

void TEvent::SetEvent() {
  std::lock_guard<std::mutex> lock(FMutex);
  // Signals are not counted: two calls before any wait release a single waiter of an auto-reset
  // event.
  FSignaled = true;
  if (FManualReset)
    FCondition.notify_all();
  else
    FCondition.notify_one();
}

void TEvent::ResetEvent() {
  std::lock_guard<std::mutex> lock(FMutex);
  FSignaled = false;
}

TWaitResult TEvent::WaitFor(uint32_t timeout) {
  std::unique_lock<std::mutex> lock(FMutex);
  if (timeout == INFINITE) {
    // The predicate guards against spurious wake-ups and returns at once when the event is already
    // signalled.
    FCondition.wait(lock, [this] { return FSignaled; });
  } else if (!FCondition.wait_for(lock, std::chrono::milliseconds(timeout), [this] { return FSignaled; })) {
    return wrTimeout;
  }
  // Done under the same lock as the check, so one signal cannot release two waiters of an
  // auto-reset event.
  if (!FManualReset) FSignaled = false;
  return wrSignaled;
}

// ------------------------------------------------------------------- clock

void Sleep(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

uint64_t GetTickCount64() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  // For example, 5 s and 250000000 ns give 5000 + 250 = 5250.
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// Keeps the low 32 bits, so 4294967296 ms reads as 0. Unsigned subtraction of two readings still
// gives the right span across the wrap, if it is shorter than one full round.
uint32_t GetTickCount() { return static_cast<uint32_t>(GetTickCount64()); }
