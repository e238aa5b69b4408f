#include "Utils/ThreadLock.h"

#include "Utils/Log.h"
#include "platform/Format.h"
#include "platform/SysInfo.h"

thread_local QUuid UserThreadGuid;

QString GuidText(const QUuid& Guid) {
  TGUID g;
  g.D1 = Guid.data1;
  g.D2 = Guid.data2;
  g.D3 = Guid.data3;
  for (int i = 0; i < 8; ++i) g.D4[i] = Guid.data4[i];
  return GUIDToString(g);
}

namespace {

std::atomic<bool> holderRecording{false};

}  // namespace

TThreadLock::TThreadLock(const QString& nimi) : FName(nimi) {
  if (nimi.isEmpty()) {
    throw EAssertionFailed(QStringLiteral("Name for threadlock is required (Utils\\ThreadLock, line 101)"));
  }
}

TThreadLock::~TThreadLock() = default;

bool TThreadLock::HolderRecording() { return holderRecording.load(); }
void TThreadLock::SetHolderRecording(bool value) { holderRecording = value; }

uint32_t TThreadLock::Ticks() {
  if (TThreadLockKello* kello = TAsennetutPalvelut<TThreadLockKello>::Nykyiset()) return kello->Ticks();
  return GetTickCount();
}

TLockState TThreadLock::Lock(const QString& info) {
  FCriticalSection.Enter();
  if (FLockCount.load() == 0) {
    {
      const std::lock_guard<std::mutex> guard(FInfoMutex);
      FLockInfo = info;
      if (holderRecording.load()) {
        FLockThread = UserThreadGuid;
        FLockTime = Now();
      }
      if (FTiming.load()) FTickCounter = Ticks();
    }
    FLockCount.fetch_add(1);
    return TLockState::lsLocked;
  }
  FLockCount.fetch_add(1);
  return TLockState::lsIncreased;
}

TLockState TThreadLock::UnLock() {
  if (FLockCount.fetch_sub(1) > 1) {
    FCriticalSection.Leave();
    return TLockState::lsDecreased;
  }
  if (FTiming.load()) {
    const uint32_t now = Ticks();
    const uint32_t held = now > FTickCounter ? now - FTickCounter : 0;
    if (held >= SlowHoldMs) {
      QString info;
      {
        const std::lock_guard<std::mutex> guard(FInfoMutex);
        info = FLockInfo;
      }
      // Written while still held; a failing sink must not keep the lock.
      try {
        TLog::Info(QStringLiteral("TThreadLock.UnLock"),
                   Format(QStringLiteral("%s - %s (%d)"), {FName, info, static_cast<int>(held)}),
                   TLogTags::SLOWLOCK());
      } catch (...) {
      }
    }
  }
  FCriticalSection.Leave();
  return TLockState::lsUnlocked;
}

TLockInfo TThreadLock::LockInfo() const {
  TLockInfo result;
  try {
    const std::lock_guard<std::mutex> guard(FInfoMutex);
    result.Info = FLockInfo;
    result.Count = FLockCount.load();
    result.Thread = FLockThread;
    result.Time = FLockTime;
    if (FTiming.load() && result.Count > 0) {
      const uint32_t now = Ticks();
      result.Ticks = now > FTickCounter ? now - FTickCounter : 0;
    }
  } catch (...) {
    result.Info = QStringLiteral("ERR");
  }
  return result;
}

TOrvexThread::TOrvexThread() : TOrvexThread(false) {}

TOrvexThread::TOrvexThread(bool createSuspended) : TThread(createSuspended), FOverrideGuid(UserThreadGuid) {}

void TOrvexThread::Execute() { UserThreadGuid = FOverrideGuid; }
