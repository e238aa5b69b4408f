/*
 * Checks the ownership rules of components: an owner deletes what it holds, newest first, siblings
 * hear of a removal, and names are unique within one owner regardless of case. The probes write to
 * a log in the test body, which has to outlive them.
 */
#include "platform/Component.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Records which components it was told about, and when it died.
class TProbe : public TComponent {
 public:
  TProbe(TComponent* owner, std::vector<QString>* log) : TComponent(owner), FLog(log) {}
  ~TProbe() override { FLog->push_back(QStringLiteral("free ") + Name()); }
  TComponent* Watched = nullptr;

 protected:
  void Notification(TComponent* c, bool inserted) override {
    // Only the address is compared, since c may be in the middle of its destruction.
    if (!inserted && c == Watched) Watched = nullptr;
  }

 private:
  std::vector<QString>* FLog;
};

TEST(Component, OwnerFreesOwnedComponentsNewestFirst) {
  std::vector<QString> log;
  auto* owner = new TComponent;
  auto* a = new TProbe(owner, &log);
  a->SetName(QStringLiteral("A"));
  auto* b = new TProbe(owner, &log);
  b->SetName(QStringLiteral("B"));
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->FindComponent(QStringLiteral("b")), b);
  EXPECT_EQ(b->ComponentIndex(), 1);
  delete owner;
  EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("free B"), QStringLiteral("free A")}));
}

TEST(Component, FreeingOneClearsReferencesOfItsSiblings) {
  std::vector<QString> log;
  // Declared after the log and so destroyed before it: the watcher it still owns writes there when
  // freed.
  TComponent owner;
  auto* watcher = new TProbe(&owner, &log);
  auto* target = new TProbe(&owner, &log);
  watcher->Watched = target;
  delete target;
  EXPECT_EQ(watcher->Watched, nullptr);
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(Component, DuplicateNamesInOneOwnerAreRefused) {
  TComponent owner;
  auto* a = new TComponent(&owner);
  a->SetName(QStringLiteral("Edit1"));
  auto* b = new TComponent(&owner);
  EXPECT_THROW(b->SetName(QStringLiteral("EDIT1")), EArgumentException);
  TComponent other;
  // Inserting b here also takes it out of its first owner, whose count drops to 1, and "Edit1" is
  // free among the new siblings.
  other.InsertComponent(b);
  b->SetName(QStringLiteral("Edit1"));
  EXPECT_EQ(b->Owner(), &other);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_THROW(owner.Components(5), EListError);
}

}  // namespace
