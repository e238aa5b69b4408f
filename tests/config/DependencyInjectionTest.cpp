#include "config/DependencyInjection.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/TestSupport.h"

namespace {

class IGreeter : public virtual IInterface {
 public:
  inline static const TGUID IID = StringToGUID("{11111111-2222-3333-4444-555555555555}");
  virtual QString Greet() = 0;
};

class ICounter : public virtual IInterface {
 public:
  inline static const TGUID IID = StringToGUID("{AAAAAAAA-2222-3333-4444-555555555555}");
  virtual int Next() = 0;
};

class TGreeter : public TInterfacedObject, public IGreeter {
 public:
  explicit TGreeter(QString text = "hei") : FText(std::move(text)) {}
  QString Greet() override { return FText; }
  IInterfacePtr QueryInterface(const TGUID& iid) override {
    return iid == IGreeter::IID ? As<IGreeter>() : nullptr;
  }

 private:
  QString FText;
};

class TCounter : public TInterfacedObject, public ICounter {
 public:
  int Next() override { return ++FValue; }
  IInterfacePtr QueryInterface(const TGUID& iid) override {
    return iid == ICounter::IID ? As<ICounter>() : nullptr;
  }

 private:
  int FValue = 0;
};

TEST(DependencyInjectionTest, ObjectsConstructorsAndFactories) {
  TDependencyInjectionContainer c;
  EXPECT_EQ(nullptr, c.Resolve(IGreeter::IID));

  auto greeter = std::make_shared<TGreeter>();
  c.Register(IGreeter::IID, greeter);
  auto a = InterfaceCast<IGreeter>(c.Resolve(IGreeter::IID));
  auto b = InterfaceCast<IGreeter>(c.Resolve(IGreeter::IID));
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(QString("hei"), a->Greet());
  // A cast to an interface the object lacks gives nullptr.
  EXPECT_EQ(nullptr, InterfaceCast<ICounter>(c.Resolve(IGreeter::IID)));

  // A class reference: a new instance at every resolution.
  c.Register(ICounter::IID, TInterfacedObjectConstructor([] { return std::make_shared<TCounter>(); }));
  auto c1 = InterfaceCast<ICounter>(c.Resolve(ICounter::IID));
  auto c2 = InterfaceCast<ICounter>(c.Resolve(ICounter::IID));
  ASSERT_TRUE(c1 && c2);
  EXPECT_NE(c1, c2);
  EXPECT_EQ(1, c1->Next());
  EXPECT_EQ(1, c2->Next());

  // A factory is called at every resolution.
  int calls = 0;
  c.Register(ICounter::IID, TInterfacedObjectFactory([&calls](TInterfacedObjectPtr& out) {
               ++calls;
               out = std::make_shared<TCounter>();
             }));
  EXPECT_EQ(2, c.Count());
  EXPECT_NE(nullptr, InterfaceCast<ICounter>(c.Resolve(ICounter::IID)));
  EXPECT_NE(nullptr, InterfaceCast<ICounter>(c.Resolve(ICounter::IID)));
  EXPECT_EQ(2, calls);

  // A factory producing nothing, or an object without the interface.
  c.Register(ICounter::IID, TInterfacedObjectFactory([](TInterfacedObjectPtr& out) { out = nullptr; }));
  EXPECT_EQ(nullptr, c.Resolve(ICounter::IID));
  c.Register(ICounter::IID, TInterfacedObjectFactory([](TInterfacedObjectPtr& out) {
               out = std::make_shared<TGreeter>();
             }));
  EXPECT_EQ(nullptr, c.Resolve(ICounter::IID));
}

TEST(DependencyInjectionTest, ReplacingReleasesTheOldObject) {
  TDependencyInjectionContainer c;
  auto first = std::make_shared<TGreeter>("first");
  std::weak_ptr<TGreeter> watch = first;
  c.Register(IGreeter::IID, first);
  c.Register(ICounter::IID, std::make_shared<TCounter>());
  first.reset();
  EXPECT_FALSE(watch.expired());  // the container holds it
  c.Register(IGreeter::IID, std::make_shared<TGreeter>("second"));
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(2, c.Count());
  EXPECT_EQ(QString("second"), InterfaceCast<IGreeter>(c.Resolve(IGreeter::IID))->Greet());

  // An object that does not implement the identifier: an empty entry.
  c.Register(ICounter::IID, std::make_shared<TGreeter>());
  EXPECT_EQ(2, c.Count());
  EXPECT_EQ(nullptr, c.Resolve(ICounter::IID));
}

TEST(DependencyInjectionTest, ContainerReleasesItsObjects) {
  std::weak_ptr<TGreeter> watch;
  {
    TDependencyInjectionContainer c;
    auto g = std::make_shared<TGreeter>();
    watch = g;
    c.Register(IGreeter::IID, g);
  }
  EXPECT_TRUE(watch.expired());
}

TEST(DependencyInjectionTest, GlobalAndThreadContainers) {
  SetGlobalDependencyContainer(nullptr);
  EXPECT_EQ(nullptr, TDependencyInjection::Resolve(IGreeter::IID));
  EXPECT_THROW(TDependencyInjection::Register(IGreeter::IID, std::make_shared<TGreeter>()),
               EDependencyInjectionException);
  try {
    TDependencyInjection::Require<IGreeter>();
    FAIL() << "no exception";
  } catch (const EDependencyInjectionException& e) {
    EXPECT_EQ(QString("No implementation registered for interface {11111111-2222-3333-4444-555555555555}"),
              e.Message());
  }

  SetGlobalDependencyContainer(std::make_unique<TDependencyInjectionContainer>());
  TDependencyInjection::Register(IGreeter::IID, std::make_shared<TGreeter>("global"));
  EXPECT_EQ(QString("global"), TDependencyInjection::Require<IGreeter>()->Greet());
  EXPECT_EQ(nullptr, TDependencyInjection::ResolveAs<ICounter>());

  // A thread's own container answers first and falls back to the global one.
  TDependencyInjectionContainer local;
  ThreadDependencyContainer = &local;
  TDependencyInjection::Register(ICounter::IID, std::make_shared<TCounter>());
  EXPECT_EQ(1, local.Count());
  EXPECT_NE(nullptr, TDependencyInjection::ResolveAs<ICounter>());
  EXPECT_EQ(QString("global"), TDependencyInjection::ResolveAs<IGreeter>()->Greet());
  bool otherThreadSeesCounter = true;
  std::thread([&] { otherThreadSeesCounter = TDependencyInjection::ResolveAs<ICounter>() != nullptr; }).join();
  EXPECT_FALSE(otherThreadSeesCounter);
  ThreadDependencyContainer = nullptr;

  SetGlobalDependencyContainer(nullptr);
}

}  // namespace
