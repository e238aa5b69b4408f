#include "platform/CheckLst.h"

#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "platform/Exceptions.h"
#include "platform/GraphicsQt.h"
#include "platform/StdCtrlsQt.h"

namespace {
constexpr int kHeaderRole = Qt::UserRole + 2;

Qt::CheckState QtState(TCheckBoxState s) {
  return s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
}

TCheckBoxState StateOf(Qt::CheckState s) {
  return s == Qt::Checked ? cbChecked : s == Qt::PartiallyChecked ? cbGrayed : cbUnchecked;
}

// An item's check state read as a number: checkState() converts the stored
// value to the enum through the meta-type system, many times the cost, and
// long lists ask for every item.
Qt::CheckState CheckOf(const QListWidgetItem* item) {
  return static_cast<Qt::CheckState>(item->data(Qt::CheckStateRole).toInt());
}
}  // namespace

TCheckListBox::TCheckListBox(TComponent* owner) : TCustomListBox(owner) {}

bool TCheckListBox::OnCheckBox(int index, int x) const {
  QListWidget* l = List();
  QListWidgetItem* item = l->item(index);
  if (!item) return false;
  // The box as the list draws it: the part of the line left of the box's
  // right edge and the gap after it, as wide as the original's box column.
  QStyleOptionViewItem o;
  o.initFrom(l->viewport());
  o.rect = l->visualItemRect(item);
  o.features |= QStyleOptionViewItem::HasCheckIndicator;
  const QRect box = l->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, l);
  const int vx = x - l->viewport()->mapTo(l, QPoint(0, 0)).x();
  return vx >= o.rect.left() && vx < box.right() + 3;
}

void TCheckListBox::ToggleClickCheck(int index) {
  if (index < 0 || index >= Count() || !ItemEnabled(index) || Header(index)) return;
  switch (State(index)) {
    case cbUnchecked: SetState(index, FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(index, cbUnchecked); break;
    case cbGrayed: SetState(index, cbChecked); break;
  }
  ClickCheck();
}

void TCheckListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The list has selected and OnMouseDown has fired; a press on a box
  // toggles it then, also the second press of a double click.
  TCustomListBox::MouseDown(button, shift, x, y);
  if (button != mbLeft || !HandleAllocated()) return;
  const int i = ItemAtPos(TPoint(x, y), true);
  if (i >= 0 && OnCheckBox(i, x)) ToggleClickCheck(i);
}

void TCheckListBox::KeyPress(QChar& key) {
  // OnKeyPress first: a handler that takes the blank away keeps the box.
  TCustomListBox::KeyPress(key);
  if (key == QLatin1Char(' ')) ToggleClickCheck(ItemIndex());
}

bool TCheckListBox::KeepsKey(TVirtualKey key, TShiftState) { return key == VK_SPACE; }

void TCheckListBox::ApplyFlags(QListWidgetItem* item) {
  if (item->data(kHeaderRole).toBool()) {
    item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate));
    return;
  }
  Qt::ItemFlags f = item->flags() | Qt::ItemIsUserCheckable;
  if (FAllowGrayed)
    f |= Qt::ItemIsUserTristate;
  else
    f &= ~Qt::ItemIsUserTristate;
  item->setFlags(f);
}

void TCheckListBox::PrepareItem(QListWidgetItem* item) {
  ApplyFlags(item);
  item->setCheckState(Qt::Unchecked);
}

TCheckBoxState TCheckListBox::State(int index) const {
  if (index < 0 || index >= Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return StateOf(CheckOf(List()->item(index)));
}

void TCheckListBox::SetState(int index, TCheckBoxState s) {
  if (index < 0 || index >= Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  // A header has no check box to set.
  if (List()->item(index)->data(kHeaderRole).toBool()) return;
  ++FInternal;
  List()->item(index)->setCheckState(QtState(s));
  --FInternal;
}

bool TCheckListBox::ItemEnabled(int index) const {
  if (index < 0 || index >= Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return List()->item(index)->flags() & Qt::ItemIsEnabled;
}

void TCheckListBox::SetItemEnabled(int index, bool v) {
  if (index < 0 || index >= Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  QListWidgetItem* item = List()->item(index);
  ++FInternal;
  item->setFlags(v ? (item->flags() | Qt::ItemIsEnabled | Qt::ItemIsSelectable)
                   : (item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable)));
  --FInternal;
}

void TCheckListBox::SetAllowGrayed(bool v) {
  FAllowGrayed = v;
  ++FInternal;
  for (int i = 0; i < Count(); ++i) {
    ApplyFlags(List()->item(i));
    if (!v && State(i) == cbGrayed) List()->item(i)->setCheckState(Qt::Unchecked);
  }
  --FInternal;
}

void TCheckListBox::CheckAll(TCheckBoxState state, bool allowGrayed, bool allowDisabled) {
  for (int i = 0; i < Count(); ++i) {
    if (!allowDisabled && !ItemEnabled(i)) continue;
    if (!allowGrayed && State(i) == cbGrayed) continue;
    SetState(i, state);
  }
}

bool TCheckListBox::Header(int index) const {
  if (index < 0 || index >= Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return List()->item(index)->data(kHeaderRole).toBool();
}

void TCheckListBox::SetHeader(int index, bool v) {
  if (index < 0 || index >= Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  QListWidgetItem* item = List()->item(index);
  ++FInternal;
  item->setData(kHeaderRole, v);
  if (v) {
    item->setData(Qt::CheckStateRole, QVariant());
    item->setBackground(ToQColor(FHeaderBackgroundColor));
  } else {
    item->setBackground(QBrush());
    item->setCheckState(Qt::Unchecked);
  }
  ApplyFlags(item);
  --FInternal;
}

void TCheckListBox::SetHeaderBackgroundColor(TColor c) {
  FHeaderBackgroundColor = c;
  for (int i = 0; i < Count(); ++i)
    if (Header(i)) List()->item(i)->setBackground(ToQColor(c));
}

void TCheckListBox::ClickCheck() {
  if (OnClickCheck) OnClickCheck(this);
}
