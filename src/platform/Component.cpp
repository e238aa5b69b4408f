/*
 * Keeps the ownership tree of components. A component enters its owner's list on construction, and
 * an owner deletes what it still holds when it is destroyed. FComponents and FOwner are two sides
 * of one link, so inserting and removing change both before Notification goes out. Assign leaves
 * the copying to the source's AssignTo, whose base version raises.
 */
#include "platform/Component.h"

#include <algorithm>

#include "platform/Exceptions.h"

void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& dest) const {
  throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(ClassName(), dest.ClassName()));
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  FDestroying = true;
  // Owned components go first, last created first.
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    delete c;  // its destructor removes it from FComponents
  }
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::SetName(const QString& name) {
  if (name == FName) return;
  if (FOwner && !name.isEmpty()) {
    TComponent* other = FOwner->FindComponent(name);
    // Finding itself is no clash, so a component may change just the case of its own name.
    if (other && other != this)
      throw EArgumentException(QStringLiteral("A component named %1 already exists").arg(name));
  }
  FName = name;
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FComponents[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const QString& name) const {
  if (name.isEmpty()) return nullptr;
  // Case folds letter for letter: names of another length never match.
  for (TComponent* c : FComponents)
    if (c->FName.size() == name.size() && c->FName.compare(name, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->FOwner == this) return;
  // Leaving the old owner first lets the components there drop their references to the one that
  // moves.
  if (component->FOwner) component->FOwner->RemoveComponent(component);
  FComponents.push_back(component);
  component->FOwner = this;
  for (TComponent* c : FComponents)
    if (c != component) c->Notification(component, true);
}

void TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find(FComponents.begin(), FComponents.end(), component);
  if (it == FComponents.end()) return;
  // Unlinked before the notifications go out, so the loop below does not reach the component that
  // is leaving, and an owner's destructor sees its list shrink.
  FComponents.erase(it);
  component->FOwner = nullptr;
  Notification(component, false);
  for (TComponent* c : FComponents) c->Notification(component, false);
}

void TComponent::Notification(TComponent*, bool) {}
