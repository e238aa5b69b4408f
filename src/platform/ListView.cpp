/*
 * Keeps a list view's columns and items in its own objects and shows them through a Qt tree view,
 * whose model reads them on demand and stores nothing itself. A change to the data goes through
 * ItemsChanged or ColumnsChanged, which reset the model and then put selection, focus and widths
 * back from the objects. What the user does comes the other way, through Qt signals into
 * ViewSelectionChanged, SectionResized and ColumnClicked. FSyncing is set while the code itself
 * changes the Qt side, so that these signals are not taken for the user's. Until the widget exists
 * FModel is null and settings are only stored; WidgetCreated applies them.
 */
#include "platform/ListView.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>

#include "platform/ControlsQt.h"
#include "platform/Forms.h"
#include "platform/GraphicsQt.h"
#include "platform/StdCtrlsQt.h"
#include "platform/StrUtils.h"

namespace {
[[noreturn]] void ListViewIndexError(int index) {
  throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
}  // namespace

// ---------------------------------------------------------------------------
// The Qt side: a table model over the items and a tree view without a tree.

class TListViewModel : public QAbstractTableModel {
 public:
  explicit TListViewModel(TListView* control, QObject* parent) : QAbstractTableModel(parent), FControl(control) {}
  // There is no data here to swap, so the pair only makes the view drop what it holds and ask
  // again. The view's selection goes too, which is why ItemsChanged calls ShowSelection
  // afterwards.
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : FControl->Items()->Count();
  }
  int columnCount(const QModelIndex& parent) const override {
    // At least one column even when none is defined, so that captions still show. Code that takes
    // a column number from Qt must therefore check it against Columns()->Count().
    return parent.isValid() ? 0 : std::max(1, FControl->Columns()->Count());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= FControl->Items()->Count()) return {};
    const TListItem* item = FControl->Items()->Item(index.row());
    const int col = index.column();
    if (role == Qt::DisplayRole) {
      if (col == 0) return item->Caption();
      // Column 0 is the caption, so sub-items are shifted by one: column 2 shows sub-item 1. An
      // item with fewer sub-items shows an empty cell.
      return col - 1 < item->SubItems()->Count() ? item->SubItems()->Strings(col - 1) : QString();
    }
    if (role == Qt::TextAlignmentRole && col < FControl->Columns()->Count()) return Alignment(col);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section >= FControl->Columns()->Count()) return {};
    if (role == Qt::DisplayRole) return FControl->Columns()->Items(section)->Caption();
    if (role == Qt::TextAlignmentRole) return Alignment(section);
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

 private:
  QVariant Alignment(int col) const {
    switch (FControl->Columns()->Items(col)->Alignment()) {
      case taRightJustify: return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
      case taCenter: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
      default: return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    }
  }
  TListView* FControl;
};

class TListViewWidget : public QTreeView {
 public:
  explicit TListViewWidget(TListView* control) : FControl(control) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets Qt measure one row for all; VisibleRowCount relies on the same equal heights.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Otherwise Qt would stretch the last column and its width would no longer be the one set in
    // TListColumn.
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
  }

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = selectionModel() && selectionModel()->isRowSelected(index.row(), QModelIndex());
    const bool focused = currentIndex().row() == index.row() && hasFocus();
    // Owner drawing replaces the whole row, grid lines included. With OwnerDraw set but no handler
    // the row is drawn the normal way.
    if (FControl->OwnerDraw() && FControl->OnDrawItem) {
      // This runs inside Qt's painting, which exceptions must not pass through, so a failing
      // handler is reported here.
      try {
        FControl->DrawRow(painter, index.row(), FromQRect(option.rect), selected, focused);
      } catch (...) {
        Application->HandleException(FControl);
      }
      return;
    }
    QTreeView::drawRow(painter, option, index);
    if (FControl->GridLines()) {
      painter->save();
      painter->setPen(ToQColor(clBtnFace));
      const QRect r = option.rect;
      painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
      for (int c = 0; c < header()->count(); ++c) {
        // The last pixel of the section, with scrolling already counted in: a section at 100 with
        // width 50 gets its line at x = 149.
        const int x = header()->sectionViewportPosition(c) + header()->sectionSize(c) - 1;
        painter->drawLine(x, r.top(), x, r.bottom());
      }
      painter->restore();
    }
  }

 private:
  TListView* FControl;
};

// ---------------------------------------------------------------------------
// Columns

void TListColumn::SetCaption(const QString& caption) {
  FCaption = caption;
  FOwner->ColumnsChanged();
}

void TListColumn::SetWidth(int width) {
  FWidth = width;
  FOwner->ColumnsChanged();
}

void TListColumn::SetAlignment(TAlignment alignment) {
  FAlignment = alignment;
  FOwner->ColumnsChanged();
}

int TListColumn::Index() const {
  const auto& v = FOwner->Columns()->FItems;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return static_cast<int>(i);
  return -1;
}

TListColumn* TListColumns::Add() {
  FItems.push_back(std::unique_ptr<TListColumn>(new TListColumn(FOwner)));
  FOwner->ColumnsChanged();
  // The list owns the column; the pointer is good until Delete or Clear.
  return FItems.back().get();
}

TListColumn* TListColumns::Items(int index) const {
  if (index < 0 || index >= Count()) ListViewIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

void TListColumns::Delete(int index) {
  if (index < 0 || index >= Count()) ListViewIndexError(index);
  FItems.erase(FItems.begin() + index);
  FOwner->ColumnsChanged();
}

void TListColumns::Clear() {
  FItems.clear();
  FOwner->ColumnsChanged();
}

// ---------------------------------------------------------------------------
// Items

TListItem::TListItem(TListView* owner) : FOwner(owner), FSubItems(std::make_unique<TStringList>()) {
  FSubItems->OnChange = [this](TObject*) { FOwner->ItemsChanged(); };
}

// Cuts the handler first, so that no change report reaches the owner while the item is being
// destroyed.
TListItem::~TListItem() { FSubItems->OnChange = nullptr; }

void TListItem::SetCaption(const QString& caption) {
  // With a text sort the item may move to another row here, so an index taken before the call can
  // be stale. Both branches end in ItemsChanged.
  FCaption = caption;
  if (FOwner->SortType() == stText || FOwner->SortType() == stBoth)
    FOwner->AlphaSort();
  else
    FOwner->ItemsChanged();
}

void TListItem::SetData(void* data) {
  FData = data;
  // Data is not displayed, so without a sort there is nothing to refresh. AlphaSort sees Data only
  // through OnCompare; without that handler it compares captions.
  if (FOwner->SortType() == stData || FOwner->SortType() == stBoth) FOwner->AlphaSort();
}

void TListItem::SetImageIndex(int index) {
  FImageIndex = index;
  FOwner->ItemsChanged();
}

void TListItem::SetSelected(bool selected) {
  // Builds the state of all rows, so that SetSelection can report the differences. With A selected
  // among A, B, C, selecting B gives {no, yes, no} in single selection and {yes, yes, no} with
  // MultiSelect. Deselecting leaves the other rows as they are.
  std::vector<bool> state;
  for (int i = 0; i < FOwner->Items()->Count(); ++i) {
    TListItem* it = FOwner->Items()->Item(i);
    state.push_back(it == this ? selected : (selected && !FOwner->MultiSelect() ? false : it->FSelected));
  }
  FOwner->SetSelection(state);
}

bool TListItem::Focused() const { return FOwner->ItemFocused() == this; }

void TListItem::SetFocused(bool focused) {
  if (focused)
    FOwner->SetItemFocused(this);
  else if (Focused())
    FOwner->SetItemFocused(nullptr);
}

int TListItem::Index() const { return FOwner->Items()->IndexOf(this); }

// The rectangle is relative to the widget, not to its viewport, and is empty when the item is not
// in the list or has no visible area.
TRect TListItem::DisplayRect(TDisplayCode code) const {
  QTreeView* v = FOwner->View();
  const int row = Index();
  if (row < 0) return {};
  const QModelIndex first = v->model()->index(row, 0);
  QRect r = v->visualRect(first);
  if (r.isEmpty()) return {};
  if (code == drBounds || code == drSelectBounds) {
    const int cols = v->model()->columnCount(QModelIndex());
    // Joins the first and last column to span the row: 0..99 and 100..149 give 0..149.
    r = r.united(v->visualRect(v->model()->index(row, cols - 1)));
    r.setLeft(std::min(r.left(), 0));
  }
  if (code == drIcon) r.setWidth(0);
  // The viewport starts below the header: with a header 20 pixels high, top 0 becomes 20.
  r.translate(v->viewport()->pos());
  return FromQRect(r);
}

void TListItem::MakeVisible(bool partialOk) {
  QTreeView* v = FOwner->View();
  const int row = Index();
  if (row < 0) return;
  v->scrollTo(v->model()->index(row, 0),
              partialOk ? QAbstractItemView::EnsureVisible : QAbstractItemView::PositionAtCenter);
}

void TListItem::Delete() { FOwner->Items()->Delete(Index()); }

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int index) {
  // Positions outside the list are moved to its ends instead of raising: in a list of three, -5
  // becomes 0 and 99 becomes 3.
  index = std::clamp(index, 0, Count());
  FItems.insert(FItems.begin() + index, std::unique_ptr<TListItem>(new TListItem(FOwner)));
  FOwner->ItemsChanged();
  return FItems[static_cast<size_t>(index)].get();
}

TListItem* TListItems::Item(int index) const {
  if (index < 0 || index >= Count()) ListViewIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

int TListItems::IndexOf(const TListItem* item) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == item) return static_cast<int>(i);
  return -1;
}

void TListItems::Delete(int index) {
  if (index < 0 || index >= Count()) ListViewIndexError(index);
  TListItem* item = FItems[static_cast<size_t>(index)].get();
  const bool wasSelected = item->FSelected;
  if (FOwner->FFocused == item) FOwner->FFocused = nullptr;
  // Keeps the item alive to the end of the method, past the model reset and the event. The event
  // gets nullptr, since the item is no longer in the list.
  std::unique_ptr<TListItem> gone = std::move(FItems[static_cast<size_t>(index)]);
  FItems.erase(FItems.begin() + index);
  FOwner->ItemsChanged();
  if (wasSelected) FOwner->FireSelect(nullptr, false);
}

void TListItems::Clear() {
  if (FItems.empty()) return;
  // Must not outlive the items, as ShowSelection looks this pointer up again.
  FOwner->FFocused = nullptr;
  FItems.clear();
  FOwner->ItemsChanged();
}

void TListItems::BeginUpdate() { ++FOwner->FUpdating; }

void TListItems::EndUpdate() {
  // Calls nest and only the outermost EndUpdate refreshes; a surplus one does nothing.
  if (FOwner->FUpdating > 0 && --FOwner->FUpdating == 0) FOwner->ItemsChanged();
}

// ---------------------------------------------------------------------------
// TListView

TListView::TListView(TComponent* owner)
    : TWinControl(owner),
      FColumns(new TListColumns(this)),
      FItems(new TListItems(this)),
      FCanvas(std::make_unique<TCanvas>()) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 250, 150);
}

TListView::~TListView() {
  // The model asks the items while Qt takes the view down.
  if (FModel) FModel->setParent(nullptr);
  delete FModel;
  // From here on ItemsChanged, ShowSelection and ViewSelectionChanged return at once.
  FModel = nullptr;
}

QTreeView* TListView::View() const { return static_cast<QTreeView*>(const_cast<TListView*>(this)->Widget()); }

QWidget* TListView::CreateWidget() {
  auto* v = new TListViewWidget(this);
  FModel = new TListViewModel(this, nullptr);
  // Has to come before the connections: setModel gives the view a new selection model, and signals
  // of an earlier one would be lost.
  v->setModel(FModel);
  QObject::connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, v,
                   [this](const QItemSelection&, const QItemSelection&) { ViewSelectionChanged(); });
  QObject::connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, v,
                   [this](const QModelIndex& current, const QModelIndex&) {
                     if (!FSyncing) FFocused = current.isValid() ? FItems->Item(current.row()) : nullptr;
                   });
  QObject::connect(v->header(), &QHeaderView::sectionClicked, v, [this](int c) { ColumnClicked(c); });
  QObject::connect(v->header(), &QHeaderView::sectionResized, v,
                   [this](int c, int, int w) { SectionResized(c, w); });
  return v;
}

void TListView::WidgetCreated() {
  TWinControl::WidgetCreated();
  QTreeView* v = View();
  HookWidget(v->viewport());
  ApplyControlColors(*this, true);
  // This setter and the next get their own stored values again, now that there is a widget to pass
  // them to.
  SetMultiSelect(FMultiSelect);
  SetViewStyle(FViewStyle);
  ColumnsChanged();
}

void TListView::ColorChanged() {
  TWinControl::ColorChanged();
  if (HandleAllocated()) ApplyControlColors(*this, true);
}

void TListView::SetViewStyle(TViewStyle style) {
  FViewStyle = style;
  // The header belongs to the report style alone; the other styles hide it whatever
  // FShowColumnHeaders says.
  if (HandleAllocated()) View()->header()->setVisible(FViewStyle == vsReport && FShowColumnHeaders);
}

void TListView::SetShowColumnHeaders(bool v) {
  FShowColumnHeaders = v;
  SetViewStyle(FViewStyle);
}

void TListView::SetMultiSelect(bool v) {
  FMultiSelect = v;
  if (HandleAllocated())
    View()->setSelectionMode(v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TListView::SetGridLines(bool v) {
  FGridLines = v;
  if (HandleAllocated()) View()->viewport()->update();
}

void TListView::SetOwnerDraw(bool v) {
  FOwnerDraw = v;
  if (HandleAllocated()) View()->viewport()->update();
}

void TListView::SetSortType(TSortType type) {
  FSortType = type;
  if (type != stNone) AlphaSort();
}

void TListView::ItemsChanged() {
  if (FUpdating > 0 || !FModel) return;
  // Signals sent during the reset are not the user's and must not overwrite FFocused or the column
  // widths.
  FSyncing = true;
  FModel->Reset();
  FSyncing = false;
  ShowSelection();
}

void TListView::ColumnsChanged() {
  if (!FModel) return;
  ItemsChanged();
  QHeaderView* h = View()->header();
  // Set only after ItemsChanged, which leaves the flag false. While it is set, SectionResized does
  // not write widths back.
  FSyncing = true;
  for (int i = 0; i < FColumns->Count() && i < h->count(); ++i) h->resizeSection(i, FColumns->Items(i)->Width());
  FSyncing = false;
}

void TListView::SectionResized(int column, int width) {
  if (FSyncing || column < 0 || column >= FColumns->Count()) return;
  // Writes the field directly, since SetWidth would reset the model in the middle of the user's
  // drag.
  FColumns->Items(column)->FWidth = width;
}

void TListView::ShowSelection() {
  if (!FModel) return;
  QTreeView* v = View();
  QItemSelection sel;
  const int cols = FModel->columnCount(QModelIndex());
  // Selects across all columns, because ViewSelectionChanged asks isRowSelected, which is true
  // only for a completely selected row.
  for (int i = 0; i < FItems->Count(); ++i)
    if (FItems->Item(i)->FSelected) sel.select(FModel->index(i, 0), FModel->index(i, cols - 1));
  FSyncing = true;
  v->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
  const int focused = FItems->IndexOf(FFocused);
  // NoUpdate moves the current row without touching the selection just set. Without a focused item
  // IndexOf gives -1 and the current row is cleared.
  v->selectionModel()->setCurrentIndex(focused >= 0 ? FModel->index(focused, 0) : QModelIndex(),
                                       QItemSelectionModel::NoUpdate);
  FSyncing = false;
}

void TListView::FireSelect(TListItem* item, bool selected) {
  if (OnSelectItem) OnSelectItem(this, item, selected);
  if (OnChange) OnChange(this);
}

void TListView::SetSelection(const std::vector<bool>& selected) {
  // All flags are changed and shown before any event fires, so handlers see the final state.
  // Moving a single selection from A to C reports A off, then C on, with OnChange after each.
  // Unchanged rows report nothing.
  std::vector<TListItem*> off, on;
  for (int i = 0; i < FItems->Count() && i < static_cast<int>(selected.size()); ++i) {
    TListItem* it = FItems->Item(i);
    if (it->FSelected == selected[static_cast<size_t>(i)]) continue;
    it->FSelected = selected[static_cast<size_t>(i)];
    (it->FSelected ? on : off).push_back(it);
    // In single selection the focus follows the selected item; with MultiSelect it is set only
    // when no item has it.
    if (it->FSelected && (!FFocused || !FMultiSelect)) FFocused = it;
  }
  ShowSelection();
  // Deselections are reported before selections, as the original does.
  for (TListItem* it : off) FireSelect(it, false);
  for (TListItem* it : on) FireSelect(it, true);
}

void TListView::ViewSelectionChanged() {
  if (FSyncing || !FModel) return;
  QItemSelectionModel* sm = View()->selectionModel();
  std::vector<bool> state;
  for (int i = 0; i < FItems->Count(); ++i) state.push_back(sm->isRowSelected(i, QModelIndex()));
  // Event handlers run inside a Qt signal here, so their exceptions are handled before they can
  // reach Qt.
  try {
    SetSelection(state);
  } catch (...) {
    Application->HandleException(this);
  }
}

void TListView::ColumnClicked(int column) {
  if (!FColumnClick || column < 0 || column >= FColumns->Count()) return;
  try {
    if (OnColumnClick) OnColumnClick(this, FColumns->Items(column));
  } catch (...) {
    Application->HandleException(this);
  }
}

void TListView::SortBy(const std::function<int(TListItem*, TListItem*)>& compare) {
  // Equal items keep their order. Only the owning pointers move, so FFocused and the selection
  // flags stay with their items. Slots can be empty during the sort, so a compare function should
  // use the two items it gets and not look up rows.
  std::stable_sort(FItems->FItems.begin(), FItems->FItems.end(),
                   [&](const std::unique_ptr<TListItem>& a, const std::unique_ptr<TListItem>& b) {
                     return compare(a.get(), b.get()) < 0;
                   });
  ItemsChanged();
}

bool TListView::AlphaSort() {
  if (OnCompare) {
    SortBy([this](TListItem* a, TListItem* b) {
      // A handler that leaves the result alone declares the two items equal.
      int result = 0;
      OnCompare(this, a, b, 0, result);
      return result;
    });
  } else {
    SortBy([](TListItem* a, TListItem* b) { return AnsiCompareText(a->Caption(), b->Caption()); });
  }
  return true;
}

bool TListView::CustomSort(const TLVCompare& compare, intptr_t data) {
  if (!compare) return AlphaSort();
  SortBy([&](TListItem* a, TListItem* b) { return compare(a, b, data); });
  return true;
}

TListItem* TListView::Selected() const {
  // With several items selected, the topmost one counts.
  for (int i = 0; i < FItems->Count(); ++i)
    if (FItems->Item(i)->FSelected) return FItems->Item(i);
  return nullptr;
}

void TListView::SetSelected(TListItem* item) {
  std::vector<bool> state;
  // nullptr, or an item of another list, matches no row and so clears the selection.
  for (int i = 0; i < FItems->Count(); ++i) state.push_back(FItems->Item(i) == item);
  SetSelection(state);
}

int TListView::SelCount() const {
  int n = 0;
  for (int i = 0; i < FItems->Count(); ++i) n += FItems->Item(i)->FSelected ? 1 : 0;
  return n;
}

int TListView::ItemIndex() const {
  TListItem* s = Selected();
  return s ? s->Index() : -1;
}

void TListView::SetItemIndex(int index) { SetSelected(index >= 0 && index < FItems->Count() ? FItems->Item(index) : nullptr); }

TListItem* TListView::ItemFocused() const { return FFocused; }

void TListView::SetItemFocused(TListItem* item) {
  FFocused = item;
  ShowSelection();
}

void TListView::ClearSelection() { SetSelected(nullptr); }

void TListView::SelectAll() {
  if (!FMultiSelect) return;
  SetSelection(std::vector<bool>(static_cast<size_t>(FItems->Count()), true));
}

TListItem* TListView::GetItemAt(int x, int y) const {
  QTreeView* v = View();
  // Takes widget coordinates, the reverse of DisplayRect: below a 20-pixel header, y = 25 is
  // looked up at 5.
  const QModelIndex i = v->indexAt(QPoint(x, y) - v->viewport()->pos());
  return i.isValid() ? FItems->Item(i.row()) : nullptr;
}

TListItem* TListView::TopItem() const {
  QTreeView* v = View();
  const QModelIndex i = v->indexAt(QPoint(1, 1));
  return i.isValid() ? FItems->Item(i.row()) : nullptr;
}

int TListView::VisibleRowCount() const {
  QTreeView* v = View();
  if (FItems->Count() == 0) return 0;
  const int h = v->sizeHintForRow(0);
  // Whole rows that fit, not rows that exist: 100 pixels at 17 a row give 5, even with three
  // items.
  return h > 0 ? v->viewport()->height() / h : 0;
}

void TListView::DrawRow(QPainter* painter, int row, const TRect& viewportRect, bool selected, bool focused) {
  if (row < 0 || row >= FItems->Count()) return;
  const QPoint vp = View()->viewport()->pos();
  // The item's bounds: its columns, as DisplayRect gives them.
  TRect r = FItems->Item(row)->DisplayRect(drBounds);
  if (r.IsEmpty()) {
    r = viewportRect;
    r.Offset(vp.x(), vp.y());
  }
  TOwnerDrawState state;
  if (selected) state.Include(odSelected);
  if (focused) state.Include(odFocused);
  if (!Enabled()) state.Include(odDisabled);
  painter->save();
  // The rectangle is in widget coordinates but the painter starts at the viewport. With the
  // viewport at y = 20, a row at 40 has top 60 and is shifted back to 40.
  painter->translate(-vp.x(), -vp.y());
  try {
    PaintThroughCanvas(*FCanvas, *painter, *this, [&] {
      // Sets the colours before the handler runs, so that one which just writes text already
      // matches the selection.
      FCanvas->Brush()->SetColor(selected ? clHighlight : Color());
      FCanvas->Font()->SetColor(selected ? clHighlightText : Font()->Color());
      OnDrawItem(this, FItems->Item(row), r, state);
    });
  } catch (...) {
    // The painter goes back to Qt with its state restored even on failure; drawRow then reports
    // the exception.
    painter->restore();
    throw;
  }
  painter->restore();
}
