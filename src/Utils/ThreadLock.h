// Named re-entrant locks that can report long holds, the per-thread
// identity of the user action a thread works for, and the base of every
// in-house thread, which carries its creator's identity over.
#pragma once

#include <QString>
#include <QUuid>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "Utils/Palvelut.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/Threads.h"

// The user action the calling thread works for: written into log entries
// and sent with every registry request. Null in a new thread until set.
extern thread_local QUuid UserThreadGuid;

// A GUID in its standard braced text form, upper-case hexadecimal digits:
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". Log lines and the registry
// requests write UserThreadGuid this way, so that the server's log and the
// client's name one action alike.
QString GuidText(const QUuid& Guid);

enum class TLockState { lsUnknown, lsLocked, lsIncreased, lsDecreased, lsUnlocked };

// Diagnostic snapshot of a lock.
struct TLockInfo {
  QString Info;
  int32_t Count = 0;
  QUuid Thread;
  TDateTime Time = 0;
  uint32_t Ticks = 0;
};

// The millisecond clock of the hold timing: GetTickCount unless a test
// installs its own through TThreadLockKelloScope.
class TThreadLockKello {
 public:
  virtual ~TThreadLockKello() = default;
  virtual uint32_t Ticks() = 0;
};
using TThreadLockKelloScope = TPalvelutScope<TThreadLockKello>;

class TThreadLock : public TObject {
 public:
  // A hold of at least this many milliseconds is reported (with Timing).
  static constexpr uint32_t SlowHoldMs = 100;

  // The name is required: an empty one raises EAssertionFailed.
  explicit TThreadLock(const QString& nimi);
  ~TThreadLock() override;
  TThreadLock(const TThreadLock&) = delete;
  TThreadLock& operator=(const TThreadLock&) = delete;

  // Blocks until the lock is ours; the same thread may enter again. Info
  // describes the holder's operation (kept from the outermost call).
  TLockState Lock(const QString& info);
  // Once per Lock, by the holding thread.
  TLockState UnLock();

  bool Lukossa() const { return FLockCount.load() > 0; }
  bool Timing() const { return FTiming.load(); }
  void SetTiming(bool value) { FTiming = value; }
  const QString& Name() const { return FName; }
  // Never raises; Info is "ERR" when the snapshot cannot be taken.
  TLockInfo LockInfo() const;

  // Process-wide: the outermost Lock also records the holder's
  // UserThreadGuid and the time. Off by default.
  static bool HolderRecording();
  static void SetHolderRecording(bool value);
 private:
  static uint32_t Ticks();

  TCriticalSection FCriticalSection;
  QString FName;
  std::atomic<int32_t> FLockCount{0};
  QString FLockInfo;
  QUuid FLockThread;
  TDateTime FLockTime = 0;
  uint32_t FTickCounter = 0;
  std::atomic<bool> FTiming{false};
  // Guards the holder description against readers of LockInfo on other
  // threads while the holder replaces it.
  mutable std::mutex FInfoMutex;
};

// Holds a TThreadLock for one scope: Lock(Info) now, UnLock when the scope
// ends, also by an exception.
class TLockHold {
 public:
  TLockHold(TThreadLock& lock, const QString& info) : FLock(lock) { FLock.Lock(info); }
  ~TLockHold() { FLock.UnLock(); }
  TLockHold(const TLockHold&) = delete;
  TLockHold& operator=(const TLockHold&) = delete;

 private:
  TThreadLock& FLock;
};

// Base of the in-house threads: the thread body runs under the creator's
// UserThreadGuid.
class TOrvexThread : public TThread {
 public:
  TOrvexThread();
  explicit TOrvexThread(bool createSuspended);

 protected:
  // Subclasses call this first from their own Execute.
  void Execute() override;

  QUuid FOverrideGuid;
};
