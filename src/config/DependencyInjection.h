// The dependency container: implementations found by interface identifier.
// Interfaces derive virtually from IInterface and carry their identifier as
// a static IID; implementing objects derive from TInterfacedObject, live in
// shared pointers (the reference count) and answer QueryInterface.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/SysInfo.h"

SELKAR_DECLARE_EXCEPTION(EDependencyInjectionException, Exception)

// Identifiers of the interfaces the program registers or asks for.
inline const TGUID IID_IHttpRequestCache = StringToGUID(QStringLiteral("{5A1E5390-F47D-440A-928E-7C71E02FB38E}"));
inline const TGUID IID_IOpenIdConnection = StringToGUID(QStringLiteral("{AF7F83A3-2B3A-45EA-933D-01F04C43DA3B}"));
inline const TGUID IID_IOpenIdTokenVerifier =
    StringToGUID(QStringLiteral("{6CA924CE-0EDC-4185-A61C-4DE297202467}"));

class IInterface {
 public:
  virtual ~IInterface() = default;
};
using IInterfacePtr = std::shared_ptr<IInterface>;

class TInterfacedObject : public TObject, public virtual IInterface,
                          public std::enable_shared_from_this<TInterfacedObject> {
 public:
  // This object's implementation of the interface Iid, or nullptr. The
  // object must be held by a shared pointer.
  virtual IInterfacePtr QueryInterface(const TGUID& iid);

 protected:
  // Helper of overrides: this object as interface I.
  template <class I>
  IInterfacePtr As() {
    return std::dynamic_pointer_cast<I>(shared_from_this());
  }
};
using TInterfacedObjectPtr = std::shared_ptr<TInterfacedObject>;

// A class reference: makes a new instance at every call.
using TInterfacedObjectConstructor = std::function<TInterfacedObjectPtr()>;
// A factory bound to an object: produces an instance in ObjInstance.
using TInterfacedObjectFactory = std::function<void(TInterfacedObjectPtr& objInstance)>;

// The type-safe interface cast; nullptr stays nullptr.
template <class I>
std::shared_ptr<I> InterfaceCast(const IInterfacePtr& p) {
  return std::dynamic_pointer_cast<I>(p);
}

class TInterfaceReference : public TObject {
 public:
  QString Uuid;
  IInterfacePtr ObjInstance;
  TInterfacedObjectConstructor ClassConstructor;
  TInterfacedObjectFactory ObjFactory;
};
using TInterfaceReferenceArray = std::vector<std::unique_ptr<TInterfaceReference>>;

class TDependencyInjectionContainer : public TObject {
 public:
  TDependencyInjectionContainer();
  ~TDependencyInjectionContainer() override;
  TDependencyInjectionContainer(const TDependencyInjectionContainer&) = delete;
  TDependencyInjectionContainer& operator=(const TDependencyInjectionContainer&) = delete;

  // A new registration replaces one of the same identifier in its place.
  void Register(const TGUID& iid, const TInterfacedObjectPtr& obj);
  void Register(const TGUID& iid, TInterfacedObjectConstructor classConstructor);
  void Register(const TGUID& iid, TInterfacedObjectFactory objFactory);
  // nullptr when nothing registered answers.
  IInterfacePtr Resolve(const TGUID& iid) const;
  int Count() const { return static_cast<int>(FInterfaceRefs.size()); }

 private:
  void Store(std::unique_ptr<TInterfaceReference> ref);

  TInterfaceReferenceArray FInterfaceRefs;
};

// The program-wide container (nullptr outside the main screen's life).
TDependencyInjectionContainer* GlobalDependencyContainer();
void SetGlobalDependencyContainer(std::unique_ptr<TDependencyInjectionContainer> container);
// A container of the calling thread, asked before the global one; null in
// every thread unless set.
extern thread_local TDependencyInjectionContainer* ThreadDependencyContainer;

class TDependencyInjection {
 public:
  // Registers in the thread's container, else in the global one; raises
  // EDependencyInjectionException when neither exists.
  static void Register(const TGUID& iid, const TInterfacedObjectPtr& obj);
  static void Register(const TGUID& iid, TInterfacedObjectConstructor classConstructor);
  static void Register(const TGUID& iid, TInterfacedObjectFactory objFactory);
  // The thread's container first, then the global one; nullptr when none
  // answers.
  static IInterfacePtr Resolve(const TGUID& iid);

  template <class I>
  static std::shared_ptr<I> ResolveAs() {
    return InterfaceCast<I>(Resolve(I::IID));
  }
  // As ResolveAs, but raises EDependencyInjectionException naming the
  // interface when nothing is registered for it.
  template <class I>
  static std::shared_ptr<I> Require() {
    std::shared_ptr<I> p = ResolveAs<I>();
    if (!p) RaiseUnregistered(I::IID);
    return p;
  }

 private:
  [[noreturn]] static void RaiseUnregistered(const TGUID& iid);
  static TDependencyInjectionContainer& RegisterTarget();
};
