/*
 * Keeps a table from interface GUID to an implementation, given as a ready object, a constructor
 * or a factory, and looks it up on request. TDependencyInjection is the static front: it works on
 * the calling thread's container when one is set and on the global one otherwise.
 */
#include "config/DependencyInjection.h"

// The base knows no interface; a class that overrides nothing here resolves to null.
IInterfacePtr TInterfacedObject::QueryInterface(const TGUID&) { return nullptr; }

TDependencyInjectionContainer::TDependencyInjectionContainer() = default;

TDependencyInjectionContainer::~TDependencyInjectionContainer() = default;

// Keeps one entry per GUID: a second registration replaces the first, whichever kind either was.
void TDependencyInjectionContainer::Store(std::unique_ptr<TInterfaceReference> ref) {
  for (auto& existing : FInterfaceRefs) {
    if (existing->Uuid == ref->Uuid) {
      existing = std::move(ref);
      return;
    }
  }
  FInterfaceRefs.push_back(std::move(ref));
}

void TDependencyInjectionContainer::Register(const TGUID& iid, const TInterfacedObjectPtr& obj) {
  auto ref = std::make_unique<TInterfaceReference>();
  ref->Uuid = GUIDToString(iid);
  // A null object, or one that does not answer to iid, still stores an entry, so it displaces an
  // earlier registration and Resolve then gives null.
  if (obj) ref->ObjInstance = obj->QueryInterface(iid);
  Store(std::move(ref));
}

void TDependencyInjectionContainer::Register(const TGUID& iid, TInterfacedObjectConstructor classConstructor) {
  auto ref = std::make_unique<TInterfaceReference>();
  ref->Uuid = GUIDToString(iid);
  ref->ClassConstructor = std::move(classConstructor);
  Store(std::move(ref));
}

void TDependencyInjectionContainer::Register(const TGUID& iid, TInterfacedObjectFactory objFactory) {
  auto ref = std::make_unique<TInterfaceReference>();
  ref->Uuid = GUIDToString(iid);
  ref->ObjFactory = std::move(objFactory);
  Store(std::move(ref));
}

IInterfacePtr TDependencyInjectionContainer::Resolve(const TGUID& iid) const {
  const QString uuid = GUIDToString(iid);
  for (const auto& ref : FInterfaceRefs) {
    if (ref->Uuid != uuid) continue;
    // Constructors and factories run on each call, while a registered instance is shared by all
    // callers.
    if (ref->ClassConstructor) return ref->ClassConstructor();
    if (ref->ObjInstance) return ref->ObjInstance;
    if (ref->ObjFactory) {
      TInterfacedObjectPtr produced;
      ref->ObjFactory(produced);
      // The factory hands back a plain object, so it must still be asked for the interface; null
      // when it produced nothing.
      return produced ? produced->QueryInterface(iid) : nullptr;
    }
  }
  return nullptr;
}

namespace {
std::unique_ptr<TDependencyInjectionContainer> GGlobalContainer;
}  // namespace

// A raw pointer that owns nothing: whoever sets it keeps the container alive and resets it.
thread_local TDependencyInjectionContainer* ThreadDependencyContainer = nullptr;

TDependencyInjectionContainer* GlobalDependencyContainer() { return GGlobalContainer.get(); }

void SetGlobalDependencyContainer(std::unique_ptr<TDependencyInjectionContainer> container) {
  // The assignment destroys the previous container, releasing its references to the registered
  // objects.
  GGlobalContainer = std::move(container);
}

TDependencyInjectionContainer& TDependencyInjection::RegisterTarget() {
  if (ThreadDependencyContainer) return *ThreadDependencyContainer;
  if (GGlobalContainer) return *GGlobalContainer;
  throw EDependencyInjectionException(QStringLiteral("No dependency container to register in"));
}

void TDependencyInjection::Register(const TGUID& iid, const TInterfacedObjectPtr& obj) {
  RegisterTarget().Register(iid, obj);
}

void TDependencyInjection::Register(const TGUID& iid, TInterfacedObjectConstructor classConstructor) {
  RegisterTarget().Register(iid, std::move(classConstructor));
}

void TDependencyInjection::Register(const TGUID& iid, TInterfacedObjectFactory objFactory) {
  RegisterTarget().Register(iid, std::move(objFactory));
}

IInterfacePtr TDependencyInjection::Resolve(const TGUID& iid) {
  // A null from the thread's container falls through to the global one, so a thread can override
  // single interfaces and inherit the rest.
  if (ThreadDependencyContainer)
    if (IInterfacePtr p = ThreadDependencyContainer->Resolve(iid)) return p;
  return GGlobalContainer ? GGlobalContainer->Resolve(iid) : nullptr;
}

void TDependencyInjection::RaiseUnregistered(const TGUID& iid) {
  throw EDependencyInjectionException(
      QStringLiteral("No implementation registered for interface %1").arg(GUIDToString(iid)));
}
