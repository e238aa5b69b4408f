// The change-feed pump of the timetabling client: every 2000 ms, on the
// main thread, the change records that the server pushed are imported into
// the model, and every registered window, report and cache is told before
// and after. Windows that sent a change call UpdateNow; bulk operations
// wrap their commands in (nested) silent mode so that the notices come once.
#pragma once

#include <memory>
#include <vector>

#include "Utils/ThreadLock.h"
#include "platform/Object.h"
#include "platform/Timers.h"

class TVakriKoulu;

// One registration of an object for change notices.
class TUpdateOlio : public TObject {
 public:
  explicit TUpdateOlio(TObject* Olio) : FOlio(Olio) {}

  TObject* Olio() const { return FOlio; }
  bool Freed() const { return FFreed; }
  void SetFreed() { FFreed = true; }
  // The sender is the timer object.
  TNotifyEvent OnBeforeChange;
  TNotifyEvent OnAfterChange;

 private:
  TObject* FOlio;
  bool FFreed = false;
};

class TVakriUpdateTimer : public TObject {
 public:
  static constexpr unsigned CheckIntervalMs = 2000;

  TVakriUpdateTimer();
  ~TVakriUpdateTimer() override;
  TVakriUpdateTimer(const TVakriUpdateTimer&) = delete;
  TVakriUpdateTimer& operator=(const TVakriUpdateTimer&) = delete;

  // The caller sets the events of the returned registration. One object
  // may hold several. Ensin puts it before all others in each round.
  TUpdateOlio* AddUpdateOlio(TObject* Olio, bool Ensin = false);
  // Every registration of Olio; each registered object calls it before it
  // is destroyed.
  void FreeUpdateOlio(TObject* Olio);

  // Pauses or resumes the periodic check; silent mode is not touched.
  bool Enabled() const;
  void SetEnabled(bool Value);
  bool SilentMode() const { return FSilentMode; }
  // Enters (true) or leaves (false) one level of silent mode.
  void SetSilentMode(bool Value);
  // Imports what is queued and notifies (only imports in silent mode).
  void UpdateNow();

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  // Raised on a check while the school is no longer active.
  TNotifyEvent OnNotActive;
  // The tick handler (Sender is the timer; nullptr from UpdateNow).
  void CheckChanges(TObject* Sender);
  void BeforeChange();
  void AfterChange();

  // The message-loop timer itself, so that a test can step it by hand.
  TTimer* Timer() const { return FTimer.get(); }

 private:
  // Registrations freed during a pass go only after it, so that a handler
  // may unregister itself.
  void EndPass();

  std::unique_ptr<TTimer> FTimer;
  std::vector<std::unique_ptr<TUpdateOlio>> FUpdateList;
  std::vector<TUpdateOlio*> FUpdateTemp;
  TThreadLock FLock{QStringLiteral("Updatelistlock")};
  bool FSilentMode = false;
  int FSilentModeCounter = 0;
  TVakriKoulu* FKoulu = nullptr;
  int FPassDepth = 0;
  std::vector<std::unique_ptr<TUpdateOlio>> FFreed;
};

// The same on the program-wide timer; nothing before it exists.
void VakriSetSilentMode(bool Value);

// The update timer held silent for one piece of work and let go at its end,
// also when the work throws (silent mode nests).
class TVakriHiljaa {
 public:
  TVakriHiljaa() { VakriSetSilentMode(true); }
  ~TVakriHiljaa() { VakriSetSilentMode(false); }
  TVakriHiljaa(const TVakriHiljaa&) = delete;
  TVakriHiljaa& operator=(const TVakriHiljaa&) = delete;
};
void VakriUpdateNow();
