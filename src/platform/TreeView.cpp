/*
 * Mirrors a tree of TTreeNode objects into a QTreeWidget. Nodes are owned by their parent's child
 * list or by the view's top list, while the Qt items belong to the widget; each node points to its
 * item, and the item carries the node's address as data. A selection by the user arrives through
 * the Qt signal and ItemSelected, one from code through SetSelected, and both update FSelected
 * before calling OnChange. FInternal, a counter so that guarded calls can nest, mutes the signal
 * while the code itself changes the widget.
 */
#include "platform/TreeView.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "platform/Exceptions.h"
#include "platform/Forms.h"

namespace {
// Data slot for the node's address, which NodeOf reads back. Roles from Qt::UserRole up are left
// to applications by Qt.
constexpr int kTreeNodeRole = Qt::UserRole + 11;
}  // namespace

TTreeNode::~TTreeNode() = default;

void TTreeNode::SetText(const QString& text) {
  FText = text;
  if (FItem) FItem->setText(0, text);
}

int TTreeNode::Index() const {
  // A linear search of the siblings; top nodes have no parent and are looked up in the view's own
  // list.
  const auto& list = FParent ? FParent->FChildren : FOwner->FTop;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

TTreeNode* TTreeNode::Item(int index) const {
  if (index < 0 || index >= Count()) throw EListError(QStringLiteral("Tree node index out of bounds (%1)").arg(index));
  return FChildren[static_cast<size_t>(index)].get();
}

void TTreeNode::SetEnabled(bool v) {
  FEnabled = v;
  if (FItem) FItem->setDisabled(!v);
}

bool TTreeNode::Selected() const { return FOwner->FSelected == this; }

bool TTreeNode::Expanded() const { return FItem && FItem->isExpanded(); }

void TTreeNode::SetExpanded(bool v) {
  if (FItem) FItem->setExpanded(v);
}

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

TTreeView::~TTreeView() {
  ++FInternal;
  FSelected = nullptr;
}

QWidget* TTreeView::CreateWidget() {
  auto* t = new QTreeWidget();
  t->setColumnCount(1);
  t->header()->hide();
  // A long entry shows whole and the tree scrolls sideways, as a native
  // tree does, instead of being cut to the column and elided.
  t->header()->setStretchLastSection(false);
  t->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  t->setTextElideMode(Qt::ElideNone);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(t, &QTreeWidget::currentItemChanged, t, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
    if (FInternal) return;
    // An exception from an OnChange handler must not travel through Qt's signal code, so it is
    // handed to the application here.
    try {
      ItemSelected(current);
    } catch (...) {
      Application->HandleException(this);
    }
  });
  return t;
}

TTreeNode* TTreeView::AddChild(TTreeNode* Parent, const QString& Text) {
  auto* tree = static_cast<QTreeWidget*>(Widget());
  std::unique_ptr<TTreeNode> node(new TTreeNode(this, Parent));
  node->FText = Text;
  auto* item = new QTreeWidgetItem(QStringList{Text});
  // The address stays valid as siblings are added: a growing vector moves the unique_ptr, not the
  // node it points to.
  item->setData(0, kTreeNodeRole, QVariant::fromValue(static_cast<void*>(node.get())));
  node->FItem = item;
  // Keeps any change of the current item caused by the insertion from reaching OnChange.
  ++FInternal;
  if (Parent)
    Parent->FItem->addChild(item);
  else
    tree->addTopLevelItem(item);
  --FInternal;
  TTreeNode* raw = node.get();
  (Parent ? Parent->FChildren : FTop).push_back(std::move(node));
  return raw;
}

// The items go before the nodes, so no item is left holding the address of a freed node. The
// selection is dropped without calling OnChange. Node pointers held by callers are invalid
// afterwards.
void TTreeView::Clear() {
  ++FInternal;
  FSelected = nullptr;
  static_cast<QTreeWidget*>(Widget())->clear();
  FTop.clear();
  --FInternal;
}

TTreeNode* TTreeView::TopItem(int index) const {
  if (index < 0 || index >= TopCount()) throw EListError(QStringLiteral("Tree node index out of bounds (%1)").arg(index));
  return FTop[static_cast<size_t>(index)].get();
}

TTreeNode* TTreeView::NodeOf(QTreeWidgetItem* item) const {
  return item ? static_cast<TTreeNode*>(item->data(0, kTreeNodeRole).value<void*>()) : nullptr;
}

void TTreeView::ItemSelected(QTreeWidgetItem* item) {
  TTreeNode* node = NodeOf(item);
  // Signals for the node already selected cause no second OnChange.
  if (node == FSelected) return;
  FSelected = node;
  if (OnChange) OnChange(this, node);
}

void TTreeView::SetSelected(TTreeNode* Node) {
  auto* tree = static_cast<QTreeWidget*>(Widget());
  // The signal is muted because OnChange is called below; otherwise it would come through
  // ItemSelected. A null Node clears the current item.
  ++FInternal;
  tree->setCurrentItem(Node ? Node->FItem : nullptr);
  --FInternal;
  if (Node == FSelected) return;
  // Stored before the call, so a handler that asks Selected() sees the new node.
  FSelected = Node;
  if (OnChange) OnChange(this, Node);
}

void TTreeView::FullExpand() {
  ++FInternal;
  static_cast<QTreeWidget*>(Widget())->expandAll();
  --FInternal;
}

void TTreeView::FullCollapse() {
  ++FInternal;
  static_cast<QTreeWidget*>(Widget())->collapseAll();
  --FInternal;
}
