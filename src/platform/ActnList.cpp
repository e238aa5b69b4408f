/*
 * Keeps commands apart from the controls that show them. A changed action notifies its registered
 * clients, and executing or updating one offers the call to its list's handler before its own.
 * Lists and actions point at each other without owning, so each side unlinks itself when
 * destroyed. Loops that call clients or update handlers run on copies, because those calls may
 * change the registrations.
 */
#include "platform/ActnList.h"

#include <algorithm>

#include "platform/Exceptions.h"

TActionClient::~TActionClient() = default;

// ---------------------------------------------------------------------------
// TBasicAction

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) {}

// The derived parts are already destroyed when ActionFreed arrives, so clients may only drop their
// pointer. FClients is emptied first, which makes an UnRegisterChanges from there harmless.
TBasicAction::~TBasicAction() {
  BeginDestroy();
  const std::vector<TActionClient*> clients = FClients;
  FClients.clear();
  for (TActionClient* c : clients) c->ActionFreed();
}

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

// A client is kept once however often it registers, so one change gives it one call.
void TBasicAction::RegisterChanges(TActionClient* client) {
  if (std::find(FClients.begin(), FClients.end(), client) == FClients.end()) FClients.push_back(client);
}

void TBasicAction::UnRegisterChanges(TActionClient* client) {
  FClients.erase(std::remove(FClients.begin(), FClients.end(), client), FClients.end());
}

void TBasicAction::Change() {
  const std::vector<TActionClient*> clients = FClients;
  for (TActionClient* c : clients) c->ActionChanged();
}

// ---------------------------------------------------------------------------
// TContainedAction

TContainedAction::TContainedAction(TComponent* owner) : TBasicAction(owner) {}

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

// Setting the same list again keeps the action's position; moving to another list puts it last
// there.
void TContainedAction::SetActionList(TActionList* list) {
  if (list == FActionList) return;
  if (FActionList) {
    auto& l = FActionList->FActions;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
  }
  FActionList = list;
  if (list) list->FActions.push_back(this);
}

int TContainedAction::Index() const {
  if (!FActionList) return -1;
  const auto& l = FActionList->FActions;
  auto it = std::find(l.begin(), l.end(), this);
  return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

bool TContainedAction::Execute() {
  if (FActionList && FActionList->OnExecute) {
    bool handled = false;
    // A handler that sets handled stops the action's own OnExecute, and the call still counts as
    // executed.
    FActionList->OnExecute(this, handled);
    if (handled) return true;
  }
  return TBasicAction::Execute();
}

bool TContainedAction::Update() {
  if (FActionList && FActionList->OnUpdate) {
    bool handled = false;
    FActionList->OnUpdate(this, handled);
    if (handled) return true;
  }
  return TBasicAction::Update();
}

// ---------------------------------------------------------------------------
// TCustomAction

TCustomAction::TCustomAction(TComponent* owner) : TContainedAction(owner) {}

void TCustomAction::SetCaption(const QString& s) {
  if (s == FCaption) return;
  FCaption = s;
  Change();
}

void TCustomAction::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  // Checking one action of a group above 0 unchecks the others. The nested calls pass false and so
  // never enter this branch, and this action's clients are told last, when the group is settled.
  if (v && FGroupIndex > 0 && ActionList()) {
    for (int i = 0; i < ActionList()->ActionCount(); ++i) {
      auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
      if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
    }
  }
  Change();
}

void TCustomAction::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Change();
}

void TCustomAction::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  Change();
}

// Unlike the caption, this notifies even when the value is unchanged.
void TCustomAction::SetHint(const QString& s) {
  FHint = s;
  Change();
}

void TCustomAction::SetImageIndex(int i) {
  FImageIndex = i;
  Change();
}

void TCustomAction::SetShortCut(TShortCut s) {
  FShortCut = s;
  Change();
}

void TCustomAction::SetGroupIndex(int v) {
  FGroupIndex = v;
  Change();
}

bool TCustomAction::Execute() {
  // OnUpdate gets its chance to set FEnabled before it is tested.
  Update();
  if (!FEnabled) return false;
  // Group 0 toggles, while a checked action in another group stays checked. The handler already
  // sees the new state.
  if (FAutoCheck && (!FChecked || FGroupIndex == 0)) SetChecked(!FChecked);
  return TContainedAction::Execute();
}

// ---------------------------------------------------------------------------
// TActionList

TActionList::TActionList(TComponent* owner) : TComponent(owner) {}

TActionList::~TActionList() {
  BeginDestroy();
  // The pointer is cleared directly, since SetActionList would erase from FActions during the
  // loop.
  for (TContainedAction* a : FActions) a->FActionList = nullptr;
  FActions.clear();
}

TContainedAction* TActionList::Actions(int index) const {
  if (index < 0 || index >= ActionCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FActions[static_cast<size_t>(index)];
}

bool TActionList::IsShortCut(TShortCut shortCut) {
  if (!shortCut) return false;
  for (size_t i = 0; i < FActions.size(); ++i) {
    auto* a = dynamic_cast<TCustomAction*>(FActions[i]);
    // The first match decides, even if it is disabled and returns false; later actions with the
    // same key are not tried.
    if (a && a->ShortCut() == shortCut) return a->Execute();
  }
  return false;
}

void TActionList::UpdateActions() {
  const std::vector<TContainedAction*> actions = FActions;
  for (TContainedAction* a : actions) a->Update();
}
