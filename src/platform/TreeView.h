// The tree view: captioned nodes under nodes, one selected node, expand and
// collapse, and OnChange when the selection moves (also from code).
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Controls.h"

class QTreeWidgetItem;
class TTreeView;

class TTreeNode {
 public:
  ~TTreeNode();
  const QString& Text() const { return FText; }
  void SetText(const QString& text);
  TTreeNode* Parent() const { return FParent; }
  // Position among its parent's children (or among the top nodes).
  int Index() const;
  int Count() const { return static_cast<int>(FChildren.size()); }
  bool HasChildren() const { return !FChildren.empty(); }
  TTreeNode* Item(int index) const;
  TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front().get(); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  bool Selected() const;
  bool Expanded() const;
  void SetExpanded(bool v);
  TTreeView* TreeView() const { return FOwner; }
  int Tag = 0;

 private:
  friend class TTreeView;
  TTreeNode(TTreeView* owner, TTreeNode* parent) : FOwner(owner), FParent(parent) {}
  TTreeView* FOwner;
  TTreeNode* FParent;
  QString FText;
  bool FEnabled = true;
  QTreeWidgetItem* FItem = nullptr;
  std::vector<std::unique_ptr<TTreeNode>> FChildren;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;

class TTreeView : public TWinControl {
 public:
  explicit TTreeView(TComponent* owner = nullptr);
  ~TTreeView() override;

  // A new last child of Parent (a top node for nullptr).
  TTreeNode* AddChild(TTreeNode* Parent, const QString& Text);
  void Clear();
  int TopCount() const { return static_cast<int>(FTop.size()); }
  TTreeNode* TopItem(int index) const;
  TTreeNode* Selected() const { return FSelected; }
  // Fires OnChange when the node differs from the selected one.
  void SetSelected(TTreeNode* Node);
  void FullExpand();
  void FullCollapse();

  TTVChangedEvent OnChange;

 protected:
  QWidget* CreateWidget() override;

 private:
  friend class TTreeNode;
  TTreeNode* NodeOf(QTreeWidgetItem* item) const;
  void ItemSelected(QTreeWidgetItem* item);
  std::vector<std::unique_ptr<TTreeNode>> FTop;
  TTreeNode* FSelected = nullptr;
  int FInternal = 0;
};
