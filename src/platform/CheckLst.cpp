#include "platform/CheckLst.h"

#include <QListWidget>

#include "platform/Exceptions.h"
#include "platform/GraphicsQt.h"
#include "platform/StdCtrlsQt.h"

namespace {
// The state the control last saw, to tell the user's toggles from other
// changes of an item.
constexpr int kStateRole = Qt::UserRole + 1;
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

QWidget* TCheckListBox::CreateWidget() {
  QWidget* w = TCustomListBox::CreateWidget();
  auto* l = static_cast<QListWidget*>(w);
  QObject::connect(l, &QListWidget::itemChanged, l, [this](QListWidgetItem* item) {
    const Qt::CheckState now = CheckOf(item);
    if (item->data(kStateRole).toInt() == static_cast<int>(now)) return;
    item->setData(kStateRole, static_cast<int>(now));
    if (FInternal) return;
    // The line whose box was clicked is the current one for the event, as
    // a click on the line makes it; a click on the box alone moves nothing.
    if (const int rivi = List()->row(item); rivi != ItemIndex()) SetItemIndex(rivi);
    try {
      ClickCheck();
    } catch (...) {
      Application->HandleException(this);
    }
  });
  return w;
}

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
  item->setData(kStateRole, static_cast<int>(Qt::Unchecked));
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
    item->setData(kStateRole, static_cast<int>(Qt::Unchecked));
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
