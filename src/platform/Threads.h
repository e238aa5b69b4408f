// Threads and synchronisation shaped like the original run-time library:
// TThread over std::thread with Synchronize/Queue onto the main thread
// through the Qt event loop, TEvent, TCriticalSection, Sleep, GetTickCount.
#pragma once

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/Object.h"

using TThreadID = uint32_t;
using TThreadMethod = std::function<void()>;

constexpr uint32_t INFINITE = 0xFFFFFFFFu;

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError, wrIOCompletion };

class TThread : public TObject {
 public:
  // A thread made with CreateSuspended = false starts by itself once the
  // creating code returns to the main thread's event loop (a constructor
  // cannot start it: the derived part is not built yet), or at Start() or
  // WaitFor(), whichever comes first. Off the main thread, call Start().
  explicit TThread(bool createSuspended = false);
  // A thread still running is terminated and waited for. Derived classes
  // whose Execute uses their own members should Terminate() and WaitFor()
  // in their own destructor.
  ~TThread() override;
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Raises EThread when the thread was already started.
  void Start();
  void Terminate();
  bool Terminated() const { return FTerminated.load(); }
  // Waits until Execute and OnTerminate are done and returns ReturnValue.
  // On the main thread, synchronized and queued methods run meanwhile.
  int WaitFor();

  bool Started() const { return FStarted.load(); }
  bool Finished() const { return FFinished.load(); }
  // Deletes the object (on the main thread) once Execute and OnTerminate
  // are done. Such a thread cannot be waited for.
  bool FreeOnTerminate() const { return FFreeOnTerminate.load(); }
  void SetFreeOnTerminate(bool value) { FFreeOnTerminate = value; }
  int ReturnValue() const { return FReturnValue.load(); }
  void SetReturnValue(int value) { FReturnValue = value; }
  // The exception that ended Execute, or null.
  std::exception_ptr FatalException() const;
  // Its message (Message() of an Exception, what() otherwise), "" when none.
  QString FatalExceptionMessage() const;
  // 0 until the thread runs.
  TThreadID ThreadID() const { return FThreadID.load(); }

  // Runs Method on the main thread and waits for it; an exception it raises
  // is raised again here. On the main thread it runs at once.
  void Synchronize(const TThreadMethod& method) { Synchronize(this, method); }
  // Runs Method on the main thread later; on the main thread at once.
  void Queue(const TThreadMethod& method) { Queue(this, method); }
  static void Synchronize(TThread* thread, const TThreadMethod& method);
  static void Queue(TThread* thread, const TThreadMethod& method);
  // Drops the queued methods of Thread that have not run yet.
  static void RemoveQueuedEvents(TThread* thread);

  // Called on the main thread (through Synchronize) when Execute ends; the
  // sender is the thread.
  std::function<void(TObject* sender)> OnTerminate;

 protected:
  virtual void Execute() = 0;

 private:
  // Not virtual: it runs after Execute, when the object may already be
  // being destroyed down to this base (which then waits for it).
  void DoTerminate();
  void ThreadProc();
  void StartThread();

  std::thread FThread;
  mutable std::mutex FMutex;
  std::condition_variable FCondition;
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FStarted{false};
  std::atomic<bool> FFinished{false};
  std::atomic<bool> FFreeOnTerminate{false};
  std::atomic<int> FReturnValue{0};
  std::atomic<TThreadID> FThreadID{0};
  std::exception_ptr FFatalException;
};

// Runs the synchronized and queued methods waiting for the main thread.
// Called from the event loop; tests may call it directly. Returns true when
// something ran. Does nothing off the main thread.
bool CheckSynchronize();

// Receives exceptions raised by queued methods on the main thread (the
// event loop cannot carry them). Unset, they are logged as warnings.
void SetQueuedExceptionHandler(std::function<void(std::exception_ptr)> handler);

// Message() of an Exception, what() of another exception, "" for null.
QString ExceptionMessage(const std::exception_ptr& error);

TThreadID CurrentThreadId();
TThreadID MainThreadID();
bool IsMainThread();

class TEvent {
 public:
  explicit TEvent(bool manualReset = true, bool initialState = false);
  // The original's (attributes, manual reset, initial state, name) form;
  // attributes and name are ignored.
  TEvent(void* eventAttributes, bool manualReset, bool initialState, const QString& name);
  ~TEvent();
  TEvent(const TEvent&) = delete;
  TEvent& operator=(const TEvent&) = delete;

  void SetEvent();
  void ResetEvent();
  // Waits up to Timeout ms (INFINITE: no limit). An auto-reset event is
  // reset by the wait it releases.
  TWaitResult WaitFor(uint32_t timeout = INFINITE);

 private:
  std::mutex FMutex;
  std::condition_variable FCondition;
  bool FManualReset;
  bool FSignaled;
};

// A manual-reset event that starts unsignalled.
class TSimpleEvent : public TEvent {
 public:
  TSimpleEvent() : TEvent(true, false) {}
};

// Re-entrant lock.
class TCriticalSection {
 public:
  TCriticalSection() = default;
  TCriticalSection(const TCriticalSection&) = delete;
  TCriticalSection& operator=(const TCriticalSection&) = delete;

  void Enter() { FMutex.lock(); }
  void Leave() { FMutex.unlock(); }
  void Acquire() { Enter(); }
  void Release() { Leave(); }
  bool TryEnter() { return FMutex.try_lock(); }

 private:
  std::recursive_mutex FMutex;
};

void Sleep(uint32_t milliseconds);
// Milliseconds since the system started; the 32-bit form wraps after 49 days.
uint32_t GetTickCount();
uint64_t GetTickCount64();
