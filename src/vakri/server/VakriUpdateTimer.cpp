/*
 * Polls for queued server changes, imports them and runs the registered handlers around the
 * import. A tick goes through CheckChanges, which sends the notices itself; UpdateNow calls it
 * with a null sender and sends them on its own, unless silent mode holds them back. BeforeChange
 * and AfterChange walk copies of the registration list under FLock, while FPassDepth and FFreed
 * keep removed registrations alive until the outermost pass ends.
 */
#include "vakri/server/VakriUpdateTimer.h"

#include <QStringLiteral>
#include <exception>
#include <utility>

#include "Utils/Log.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace vakriupdatetimer {

// Counts a notification pass for as long as it runs.
class TPassi {
 public:
  // Both arguments are held by reference, so the counter and the function must outlive this
  // object. Callers declare the function first, as locals are destroyed in reverse order.
  TPassi(int& Syvyys, const std::function<void()>& Lopuksi) : FSyvyys(Syvyys), FLopuksi(Lopuksi) { ++FSyvyys; }
  ~TPassi() {
    // Only the outermost pass runs the closing step; an outer pass may still hold pointers that a
    // nested one would otherwise free.
    if (--FSyvyys == 0) FLopuksi();
  }
  TPassi(const TPassi&) = delete;
  TPassi& operator=(const TPassi&) = delete;

 private:
  int& FSyvyys;
  const std::function<void()>& FLopuksi;
};

}  // namespace vakriupdatetimer

TVakriUpdateTimer::TVakriUpdateTimer() : FTimer(std::make_unique<TTimer>()) {
  FTimer->SetInterval(CheckIntervalMs);
  FTimer->SetOnTimer([this](TObject* Sender) { CheckChanges(Sender); });
  FTimer->SetEnabled(true);
}

TVakriUpdateTimer::~TVakriUpdateTimer() {
  FTimer->SetEnabled(false);
  // The handler captures this, so it is detached before the lists go.
  FTimer->SetOnTimer({});
  FUpdateTemp.clear();
  FUpdateList.clear();
  FFreed.clear();
}

TUpdateOlio* TVakriUpdateTimer::AddUpdateOlio(TObject* Olio, bool Ensin) {
  TLockHold hold(FLock, QStringLiteral("AddUpdateOlio"));
  // A round in progress walks its own copy of the list.
  if (Ensin) return FUpdateList.insert(FUpdateList.begin(), std::make_unique<TUpdateOlio>(Olio))->get();
  FUpdateList.push_back(std::make_unique<TUpdateOlio>(Olio));
  return FUpdateList.back().get();
}

void TVakriUpdateTimer::FreeUpdateOlio(TObject* Olio) {
  TLockHold hold(FLock, QStringLiteral("FreeUpdateOlio"));
  // Walking from the back lets an entry be erased without skipping the one that moves into its
  // place.
  for (size_t i = FUpdateList.size(); i-- > 0;) {
    if (FUpdateList[i]->Olio() != Olio) continue;
    // The mark must be set before the move: a running pass still has the raw pointer in its copy
    // and checks Freed() to skip it.
    FUpdateList[i]->SetFreed();
    if (FPassDepth > 0)
      FFreed.push_back(std::move(FUpdateList[i]));
    FUpdateList.erase(FUpdateList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TVakriUpdateTimer::EndPass() { FFreed.clear(); }

bool TVakriUpdateTimer::Enabled() const { return FTimer->Enabled(); }

void TVakriUpdateTimer::SetEnabled(bool Value) { FTimer->SetEnabled(Value); }

void TVakriUpdateTimer::SetSilentMode(bool Value) {
  // The first true enters silent mode and the counter holds only the levels beyond it. For true,
  // true, false, false it goes 0, 1, 0, 0, and only the last call sends AfterChange and restarts
  // the timer.
  if (Value && FSilentMode) {
    ++FSilentModeCounter;
  } else if (!Value && FSilentModeCounter > 0) {
    --FSilentModeCounter;
  } else if (Value) {
    FTimer->SetEnabled(false);
    // Set before the notice, so a handler that calls UpdateNow only imports.
    FSilentMode = true;
    BeforeChange();
  } else {
    FSilentMode = false;
    AfterChange();
    FTimer->SetEnabled(true);
  }
}

void TVakriUpdateTimer::BeforeChange() {
  TLockHold hold(FLock, QStringLiteral("BeforeChange"));
  const std::function<void()> lopuksi = [this] { EndPass(); };
  vakriupdatetimer::TPassi passi(FPassDepth, lopuksi);
  std::vector<TUpdateOlio*> kaikki;
  kaikki.reserve(FUpdateList.size());
  for (const auto& u : FUpdateList) kaikki.push_back(u.get());
  for (TUpdateOlio* u : kaikki)
    if (!u->Freed() && u->OnBeforeChange) u->OnBeforeChange(this);
}

void TVakriUpdateTimer::AfterChange() {
  {
    TLockHold hold(FLock, QStringLiteral("AfterChange"));
    const std::function<void()> lopuksi = [this] { EndPass(); };
    vakriupdatetimer::TPassi passi(FPassDepth, lopuksi);
    // The working copy is a member shared with nested passes. If the first of three handlers
    // starts another AfterChange, that pass tells all three and leaves the copy empty, so the
    // outer loop ends without telling the other two again.
    FUpdateTemp.clear();
    for (const auto& u : FUpdateList) FUpdateTemp.push_back(u.get());
    while (!FUpdateTemp.empty()) {
      TUpdateOlio* u = FUpdateTemp.front();
      if (!u->Freed() && u->OnAfterChange) u->OnAfterChange(this);
      // A nested pass has emptied the working copy already.
      if (!FUpdateTemp.empty() && FUpdateTemp.front() == u) FUpdateTemp.erase(FUpdateTemp.begin());
    }
  }
  // Called outside the block, when the list lock is already released.
  if (TVakriKoulutManagerClient* talk = VakriTalk()) talk->AfterChange();
}

void TVakriUpdateTimer::CheckChanges(TObject* Sender) {
  if (FKoulu && !FKoulu->Active()) {
    if (OnNotActive) OnNotActive(this);
    return;
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  int32_t maara = 0;
  TVakriClientKoulut* peili = talk->Acquire(QStringLiteral("TVakriUpdateTimer.CheckChanges.GetChangeCount"));
  if (peili) maara = peili->GetChangeMsgCount();
  // The mirror is released before the handlers run and acquired again for the import, so it is not
  // held here during BeforeChange.
  talk->Release(peili);
  if (maara == 0) return;
  // A null sender means that UpdateNow takes care of the notices.
  if (Sender) BeforeChange();
  peili = talk->Acquire(QStringLiteral("TVakriUpdateTimer.CheckChanges.Import"));
  try {
    if (peili) peili->ImportServerChanges();
  } catch (const std::exception& e) {
    // The windows were told a change is coming: they hear that it is over.
    TLog::Warning(QStringLiteral("TVakriUpdateTimer.CheckChanges"), e);
  }
  talk->Release(peili);
  if (Sender) AfterChange();
}

void TVakriUpdateTimer::UpdateNow() {
  if (!FKoulu || !FKoulu->Active()) return;
  // Handlers are told even when nothing is queued, unlike on a tick, where a count of 0 ends the
  // check before any notice.
  if (!FSilentMode) BeforeChange();
  CheckChanges(nullptr);
  if (!FSilentMode) AfterChange();
}

void VakriSetSilentMode(bool Value) {
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->SetSilentMode(Value);
}

void VakriUpdateNow() {
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
}
