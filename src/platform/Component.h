// Persistent objects and the ownership tree of components: an owner frees
// the components it owns; a component can be found by name in its owner.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/Object.h"

class TPersistent : public TObject {
 public:
  // Copies the state of Source; raises EConvertError when the classes do not
  // know each other (the platform's "Cannot assign a X to a Y").
  virtual void Assign(const TPersistent& source);

 protected:
  // Lets the source copy itself into a destination it knows.
  virtual void AssignTo(TPersistent& dest) const;
};

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner = nullptr);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }

  const QString& Name() const { return FName; }
  // Raises EArgumentException when the owner already holds another
  // component of the same name (compared without case).
  virtual void SetName(const QString& name);

  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t tag) { FTag = tag; }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const;
  int ComponentIndex() const;

  // The owned component of that name (without case), or nullptr.
  TComponent* FindComponent(const QString& name) const;

  // Moves a component between owners.
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  // True while the destructor runs.
  bool Destroying() const { return FDestroying; }

 protected:
  // Called on every component the owner holds when one of them goes away,
  // so that references to it can be cleared.
  virtual void Notification(TComponent* component, bool inserted);
  void BeginDestroy() { FDestroying = true; }

 private:
  TComponent* FOwner = nullptr;
  QString FName;
  intptr_t FTag = 0;
  std::vector<TComponent*> FComponents;
  bool FDestroying = false;
};
