/*
 * Keeps a tree of menu items and turns it into Qt menus on demand. A change to an item climbs to
 * the root of its tree, whose menu is told through MenuChanged, and submenus are filled only as
 * they open. Mouse clicks and shortcuts both end in TMenuItem::Click, which runs the item's
 * handler or its action. Qt callbacks hold bare item pointers, so they look the item up in a
 * shared set of live items before they click it or build from it. A shortcut is one number with
 * the key code in its low byte and the modifiers as flags.
 */
#include "platform/Menus.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QWidgetAction>
#include <set>

#include "platform/ActnList.h"
#include "platform/ControlsQt.h"
#include "platform/Forms.h"
#include "platform/GraphicsQt.h"

// ---------------------------------------------------------------------------
// Shortcuts

TShortCut ShortCut(TVirtualKey key, TShiftState shift) {
  // The low byte is all that ShortCutToKey reads back as the key, so a wider code gives 0, the
  // value for no shortcut.
  if (key & 0xFF00) return 0;
  TShortCut sc = key;
  if (shift.Contains(ssShift)) sc |= scShift;
  if (shift.Contains(ssCtrl)) sc |= scCtrl;
  if (shift.Contains(ssAlt)) sc |= scAlt;
  return sc;
}

void ShortCutToKey(TShortCut shortCut, TVirtualKey& key, TShiftState& shift) {
  key = shortCut & 0xFF;
  shift = TShiftState();
  if (shortCut & scShift) shift.Include(ssShift);
  if (shortCut & scCtrl) shift.Include(ssCtrl);
  if (shortCut & scAlt) shift.Include(ssAlt);
}

namespace {
// Serves both directions: ShortCutToText prints these names and TextToShortCut searches them.
// Letter and digit codes equal their characters, and function keys count from VK_F1, so VK_F1 + 4
// gives "F5". An empty result means the key has no name and cannot appear in a shortcut text.
QString KeyName(TVirtualKey k) {
  if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) return QString(QChar(k));
  if (k >= VK_F1 && k <= VK_F1 + 23) return QStringLiteral("F%1").arg(k - VK_F1 + 1);
  if (k >= VK_NUMPAD0 && k <= VK_NUMPAD9) return QStringLiteral("Num %1").arg(k - VK_NUMPAD0);
  switch (k) {
    case VK_BACK: return QStringLiteral("BkSp");
    case VK_TAB: return QStringLiteral("Tab");
    case VK_RETURN: return QStringLiteral("Enter");
    case VK_ESCAPE: return QStringLiteral("Esc");
    case VK_SPACE: return QStringLiteral("Space");
    case VK_PRIOR: return QStringLiteral("PgUp");
    case VK_NEXT: return QStringLiteral("PgDn");
    case VK_END: return QStringLiteral("End");
    case VK_HOME: return QStringLiteral("Home");
    case VK_LEFT: return QStringLiteral("Left");
    case VK_UP: return QStringLiteral("Up");
    case VK_RIGHT: return QStringLiteral("Right");
    case VK_DOWN: return QStringLiteral("Down");
    case VK_INSERT: return QStringLiteral("Ins");
    case VK_DELETE: return QStringLiteral("Del");
    case VK_MULTIPLY: return QStringLiteral("Num *");
    case VK_ADD: return QStringLiteral("Num +");
    case VK_SUBTRACT: return QStringLiteral("Num -");
    case VK_DECIMAL: return QStringLiteral("Num Del");
    case VK_DIVIDE: return QStringLiteral("Num /");
    case VK_OEM_1: return QStringLiteral(";");
    case VK_OEM_PLUS: return QStringLiteral("=");
    case VK_OEM_COMMA: return QStringLiteral(",");
    case VK_OEM_MINUS: return QStringLiteral("-");
    case VK_OEM_PERIOD: return QStringLiteral(".");
    case VK_OEM_2: return QStringLiteral("/");
    case VK_OEM_3: return QStringLiteral("`");
    case VK_OEM_4: return QStringLiteral("[");
    case VK_OEM_5: return QStringLiteral("\\");
    case VK_OEM_6: return QStringLiteral("]");
    case VK_OEM_7: return QStringLiteral("'");
    // A modifier alone names the key held with a click.
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT: return QStringLiteral("Shift");
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL: return QStringLiteral("Ctrl");
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU: return QStringLiteral("Alt");
    default: return QString();
  }
}
}  // namespace

// The modifiers come out in a fixed order, so Ctrl and Shift with S reads "Shift+Ctrl+S". A key
// without a name gives an empty text even when modifiers are set.
QString ShortCutToText(TShortCut shortCut) {
  const QString name = KeyName(shortCut & 0xFF);
  if (name.isEmpty()) return QString();
  QString s;
  if (shortCut & scShift) s += QStringLiteral("Shift+");
  if (shortCut & scCtrl) s += QStringLiteral("Ctrl+");
  if (shortCut & scAlt) s += QStringLiteral("Alt+");
  return s + name;
}

// Takes the modifiers off the front in whatever order they stand, then looks for a key with the
// remaining name. "ctrl+shift+f5" loses "ctrl+" in the first pass and "shift+" in the second; the
// third finds nothing and leaves "f5". Unknown names and empty text give 0.
TShortCut TextToShortCut(const QString& text) {
  QString rest = text.trimmed();
  TShortCut mods = 0;
  const struct {
    const char* prefix;
    TShortCut bit;
  } prefixes[] = {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
  bool found = true;
  while (found && !rest.isEmpty()) {
    found = false;
    for (const auto& p : prefixes) {
      const QString pre = QLatin1String(p.prefix);
      // "Ctrl++" is Ctrl with the "+" key; keep a lone "+" as the key.
      if (rest.startsWith(pre, Qt::CaseInsensitive) && rest.size() > pre.size()) {
        mods |= p.bit;
        rest = rest.mid(pre.size());
        found = true;
      }
    }
  }
  if (rest.isEmpty()) return 0;
  // Several codes can share a name, and the lowest wins: "Shift" gives VK_SHIFT, not VK_LSHIFT or
  // VK_RSHIFT.
  for (int k = 1; k < 256; ++k) {
    const QString name = KeyName(static_cast<TVirtualKey>(k));
    if (!name.isEmpty() && name.compare(rest, Qt::CaseInsensitive) == 0) return static_cast<TShortCut>(k | mods);
  }
  return 0;
}

// Drops single ampersands and turns each doubled one into a literal "&": "&Save && E&xit" becomes
// "Save & Exit". An ampersand at the very end is dropped too.
QString StripHotkey(const QString& caption) {
  QString r;
  r.reserve(caption.size());
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        r += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    r += caption[i];
  }
  return r;
}

// The first single ampersand decides, and later ones are not looked at. In "A && &B" the doubled
// pair is stepped over and "b" matches. The loop stops one short of the end, so an ampersand in
// last place has no character to mark.
bool IsAccel(QChar ch, const QString& caption) {
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return QString(caption[i + 1]).compare(QString(ch), Qt::CaseInsensitive) == 0;
  }
  return false;
}

// ---------------------------------------------------------------------------
// TMenuItem

namespace {
// Filled by the TMenuItem constructor and emptied by the destructor. Looking up an address does
// not touch the item itself, so the test also works for a pointer whose item has been freed.
std::set<const TMenuItem*>& LiveItems() {
  static std::set<const TMenuItem*> s;
  return s;
}
bool Alive(const TMenuItem* i) { return LiveItems().count(i) != 0; }
}  // namespace

class TMenuActionLink : public TActionClient {
 public:
  explicit TMenuActionLink(TMenuItem* item) : FItem(item) {}
  void ActionChanged() override { FItem->ActionChanged(); }
  void ActionFreed() override { FItem->SetAction(nullptr); }

 private:
  TMenuItem* FItem;
};

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) { LiveItems().insert(this); }

// Each child's destructor takes the child out of FItems through Remove, which is what ends the
// loop. BeginDestroy has to come first: Delete then sees Destroying and sends no change notice for
// every child that goes.
TMenuItem::~TMenuItem() {
  BeginDestroy();
  LiveItems().erase(this);
  if (FAction && FActionLink) FAction->UnRegisterChanges(FActionLink.get());
  while (!FItems.empty()) delete FItems.back();
  if (FParent) FParent->Remove(this);
}

// An item whose tree has no menu yet, or no longer has one, changes silently.
void TMenuItem::Changed() {
  if (TMenu* m = GetParentMenu()) m->MenuChanged();
}

void TMenuItem::SetCaption(const QString& s) {
  if (s == FCaption) return;
  FCaption = s;
  Changed();
}

void TMenuItem::SetShortCut(TShortCut s) {
  FShortCut = s;
  Changed();
}

void TMenuItem::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  if (v && FRadioItem) TurnSiblingsOff();
  Changed();
}

// Keeps at most one radio item checked per group index under one parent. The caller's own item is
// left alone, so the item set last wins.
void TMenuItem::TurnSiblingsOff() {
  if (!FParent) return;
  for (TMenuItem* i : FParent->FItems)
    if (i != this && i->FRadioItem && i->FGroupIndex == FGroupIndex && i->FChecked) {
      i->FChecked = false;
      // The action must lose its check as well: ActionChanged copies the action's state into the
      // item and would bring the mark back.
      if (auto* a = dynamic_cast<TCustomAction*>(i->FAction)) a->SetChecked(false);
    }
}

void TMenuItem::SetRadioItem(bool v) {
  FRadioItem = v;
  if (v && FChecked) TurnSiblingsOff();
  Changed();
}

// A checked radio item that moves to another group takes the mark from the item checked there.
void TMenuItem::SetGroupIndex(int v) {
  FGroupIndex = v;
  if (FRadioItem && FChecked) TurnSiblingsOff();
}

void TMenuItem::SetEnabled(bool v) {
  FEnabled = v;
  Changed();
}

void TMenuItem::SetVisible(bool v) {
  FVisible = v;
  Changed();
}

void TMenuItem::SetDefault(bool v) {
  FDefault = v;
  Changed();
}

TBitmap* TMenuItem::Bitmap() {
  if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
  return FBitmap.get();
}

// Bitmap() creates an empty bitmap on first use, so the size is tested and not just the pointer;
// otherwise merely asking for the bitmap would give the item an icon.
bool TMenuItem::HasBitmap() const { return FBitmap && FBitmap->Width() > 0 && FBitmap->Height() > 0; }

void TMenuItem::SetImageIndex(int i) {
  FImageIndex = i;
  Changed();
}

// The link leaves the old action before it registers with the new one, so only one action at a
// time reports to this item. Setting nullptr keeps the caption, state and shortcut last copied
// from the action.
void TMenuItem::SetAction(TBasicAction* action) {
  if (action == FAction) return;
  if (FAction && FActionLink) FAction->UnRegisterChanges(FActionLink.get());
  FAction = action;
  if (action) {
    if (!FActionLink) FActionLink = std::make_unique<TMenuActionLink>(this);
    action->RegisterChanges(FActionLink.get());
    ActionChanged();
  }
}

// Writes the fields directly instead of calling the setters, so the menu hears of one change and
// not one for each property. An action that is not a TCustomAction has nothing to copy.
void TMenuItem::ActionChanged() {
  auto* a = dynamic_cast<TCustomAction*>(FAction);
  if (!a) return;
  FCaption = a->Caption();
  FChecked = a->Checked();
  FEnabled = a->Enabled();
  FVisible = a->Visible();
  FHint = a->Hint();
  FImageIndex = a->ImageIndex();
  FShortCut = a->ShortCut();
  FGroupIndex = a->GroupIndex();
  Changed();
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FItems[static_cast<size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

TMenuItem* TMenuItem::Find(const QString& caption) const {
  const QString want = StripHotkey(caption);
  for (TMenuItem* i : FItems)
    if (StripHotkey(i->FCaption).compare(want, Qt::CaseInsensitive) == 0) return i;
  return nullptr;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  if (item->FParent) throw EInvalidOperation(QStringLiteral("Menu inserted twice"));
  // An index equal to Count() is allowed and appends, which is how Add works.
  if (index < 0 || index > Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
  if (item->FChecked && item->FRadioItem) item->TurnSiblingsOff();
  Changed();
}

// Only detaches the item; it is not freed, and without a parent it can be inserted again. Clear,
// in contrast, deletes the items.
void TMenuItem::Delete(int index) {
  TMenuItem* item = Items(index);
  FItems.erase(FItems.begin() + index);
  item->FParent = nullptr;
  if (!Destroying()) Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
  const int i = IndexOf(item);
  if (i < 0) throw EInvalidOperation(QStringLiteral("Sub-menu is not in menu"));
  Delete(i);
}

void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();
  Changed();
}

// Only the root item made by a TMenu carries FMenu, so the walk goes to the top first. The result
// is nullptr for a tree that belongs to no menu.
TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* i = this;
  while (i->FParent) i = i->FParent;
  return i->FMenu;
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  auto* action = dynamic_cast<TCustomAction*>(FAction);
  // An action that checks itself does its own toggling; doing it here too would flip the state
  // twice and leave it as it was.
  if (FAutoCheck && !(action && action->AutoCheck())) SetChecked(!FChecked);
  // An OnClick of the item's own takes precedence, and the action is then not executed from here.
  if (OnClick && FAction)
    OnClick(this);
  else if (FAction)
    FAction->Execute();
  else if (OnClick)
    OnClick(this);
}

void TMenuItem::InitiateAction() {
  if (FAction) FAction->Update();
  // Going by index and reading the size each round copes with a list that changes during an
  // update, where an iterator could become invalid.
  for (size_t i = 0; i < FItems.size(); ++i) FItems[i]->InitiateAction();
}

// Searches depth first. A hidden item is passed over with its whole submenu, unless its own
// shortcut matches and is allowed while hidden. A disabled match ends the search at its level with
// nullptr, though a caller one level up goes on to its next item. Submenus of disabled items are
// not entered.
TMenuItem* TMenuItem::FindShortCut(TShortCut sc) {
  for (TMenuItem* i : FItems) {
    if (!i->FVisible && !(i->FShortCutWhenHidden && i->FShortCut == sc)) continue;
    if (i->FShortCut == sc && !i->IsLine()) return i->FEnabled ? i : nullptr;
    if (i->FEnabled && !i->FItems.empty())
      if (TMenuItem* found = i->FindShortCut(sc)) return found;
  }
  return nullptr;
}

void TMenuItem::Notification(TComponent* component, bool inserted) {
  TComponent::Notification(component, inserted);
  if (!inserted && component == FAction) FAction = nullptr;
}

// ---------------------------------------------------------------------------
// Qt menus

namespace {
// An owner-drawn item: sized by OnMeasureItem, painted by OnDrawItem.
class TOwnerDrawItem : public QWidget {
 public:
  TOwnerDrawItem(TMenuItem* item, QWidget* parent) : QWidget(parent), FItem(item) {
    setMouseTracking(true);
    // Makes Qt repaint the widget when the pointer enters or leaves, which keeps the underMouse()
    // state given to OnDrawItem current.
    setAttribute(Qt::WA_Hover);
  }
  QSize sizeHint() const override {
    int w = 100, h = 20;
    if (Alive(FItem) && FItem->OnMeasureItem) {
      TCanvas canvas;
      FItem->OnMeasureItem(FItem, &canvas, w, h);
    }
    return QSize(w, h);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!Alive(FItem) || !FItem->OnDrawItem) return;
    QPainter p(this);
    TCanvas canvas(&p);
    FItem->OnDrawItem(FItem, &canvas, TRect(0, 0, width(), height()), underMouse());
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    TMenuItem* item = FItem;
    // Submenus are created with their parent menu as Qt parent, so climbing the parents closes the
    // whole chain. The item pointer is copied beforehand, so the click after closing does not
    // depend on this widget.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
      if (auto* m = qobject_cast<QMenu*>(w)) m->close();
    if (Alive(item)) item->Click();
  }

 private:
  TMenuItem* FItem;
};

void AddItem(QMenu* menu, TMenuItem* child) {
  if (child->IsLine()) {
    menu->addSeparator();
    return;
  }
  // Only items without children are drawn by their handler; one with a submenu becomes an ordinary
  // action.
  if (child->OnDrawItem && child->Count() == 0) {
    auto* wa = new QWidgetAction(menu);
    wa->setDefaultWidget(new TOwnerDrawItem(child, menu));
    wa->setEnabled(child->Enabled());
    menu->addAction(wa);
    return;
  }
  QString text = child->Caption();
  // Qt shows the text after a tab in the shortcut column. It is display only: the key itself is
  // handled by TMenu::IsShortCut.
  if (child->ShortCut()) text += QLatin1Char('\t') + ShortCutToText(child->ShortCut());
  QAction* a = menu->addAction(text);
  if (child->HasBitmap()) a->setIcon(QIcon(QPixmap::fromImage(child->Bitmap()->ToImage())));
  a->setEnabled(child->Enabled());
  // Must come before setChecked, because Qt ignores a check on an action that is not checkable.
  a->setCheckable(child->Checked() || child->AutoCheck() || child->RadioItem());
  a->setChecked(child->Checked());
  a->setToolTip(GetShortHint(child->Hint()));
  if (child->Default()) {
    QFont f = a->font();
    f.setBold(true);
    a->setFont(f);
  }
  if (child->Count() > 0) {
    auto* sub = new QMenu(menu);
    a->setMenu(sub);
    // The submenu stays empty until it opens and is rebuilt each time, so it shows the items as
    // they are at that moment.
    QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, child] {
      if (Alive(child)) TMenu::BuildQMenu(sub, child);
    });
  } else {
    QObject::connect(a, &QAction::triggered, a, [child] {
      // Exceptions must not travel through Qt's signal delivery, so they are handed to the
      // application here.
      try {
        if (Alive(child)) child->Click();
      } catch (...) {
        Application->HandleException(child);
      }
    });
  }
}
}  // namespace

void TMenu::BuildQMenu(QMenu* menu, TMenuItem* item) {
  menu->clear();
  // As on the original platform, an item's OnClick runs when its submenu
  // opens, so that it can set up its items first.
  if (item->OnClick && item->Parent()) item->OnClick(item);
  // The handler just run may have deleted the item.
  if (!Alive(item)) return;
  // Updates the actions before the items are read below, so that captions and enabled states are
  // current.
  item->InitiateAction();
  for (int i = 0; i < item->Count(); ++i) {
    TMenuItem* child = item->Items(i);
    if (child->Visible()) AddItem(menu, child);
  }
}

// ---------------------------------------------------------------------------
// TMenu, TMainMenu, TPopupMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(nullptr)) { FItems->FMenu = this; }

TMenu::~TMenu() {
  BeginDestroy();
  // Cuts the tree off first, so items being deleted find no menu to notify while this one is going
  // away.
  FItems->FMenu = nullptr;
  delete FItems;
}

bool TMenu::IsShortCut(TShortCut shortCut) {
  // 0 stands for no shortcut and would otherwise match the first visible item that has none.
  if (!shortCut) return false;
  // Enabled states must be fresh, since the search refuses disabled items.
  FItems->InitiateAction();
  if (TMenuItem* item = FItems->FindShortCut(shortCut)) {
    item->Click();
    return true;
  }
  return false;
}

void TMainMenu::MenuChanged() {
  if (Destroying()) return;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->Menu() == this) Screen->Forms(i)->MenuChanged();
}

void TMainMenu::BuildMenuBar(QMenuBar* bar) {
  bar->clear();
  TMenuItem* root = Items();
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* child = root->Items(i);
    if (!child->Visible() || child->IsLine()) continue;
    if (child->Count() > 0) {
      QMenu* m = bar->addMenu(child->Caption());
      m->setEnabled(child->Enabled());
      QObject::connect(m, &QMenu::aboutToShow, m, [m, child] {
        if (Alive(child)) TMenu::BuildQMenu(m, child);
      });
    } else {
      QAction* a = bar->addAction(child->Caption());
      a->setEnabled(child->Enabled());
      QObject::connect(a, &QAction::triggered, a, [child] {
        try {
          if (Alive(child)) child->Click();
        } catch (...) {
          Application->HandleException(child);
        }
      });
    }
  }
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() {
  BeginDestroy();
  delete FQMenu;
}

void TPopupMenu::Popup(int x, int y) {
  FPopupPoint = TPoint(x, y);
  Application->CancelHint();
  // Runs before the Qt menu is built, so the handler can still change the items.
  if (OnPopup) OnPopup(this);
  // The previous menu is kept after it closes and freed only here or in the destructor; it has no
  // Qt parent to do so.
  delete FQMenu;
  FQMenu = new QMenu();
  BuildQMenu(FQMenu, Items());
  if (FShowItemHints) {
    FQMenu->setToolTipsVisible(true);
    for (QMenu* sub : FQMenu->findChildren<QMenu*>()) sub->setToolTipsVisible(true);
  }
  QObject::connect(FQMenu, &QMenu::aboutToHide, FQMenu, [this] {
    if (OnClose) OnClose(this);
  });
  // A menu mapped under the pointer takes the pointer out of the window
  // that opened it: a window manager whose focus follows the pointer then
  // takes the keyboard from the program, and the menu closes as it opens.
  // At the pointer, the menu's corner stands beside it.
  QPoint at(x, y);
  const QPoint pointer = QCursor::pos();
  const QPoint d = pointer - at;
  // With a request at (200, 100) and the pointer at (201, 102), the offset is (1, 2) and the menu
  // opens at (202, 103). With the pointer at (203, 100) the offset of 3 is too far, and the menu
  // stays at (200, 100).
  if (d.x() >= 0 && d.y() >= 0 && d.x() <= 2 && d.y() <= 2) at = pointer + QPoint(1, 1);
  FQMenu->popup(at);
}

// FQMenu outlives the closing of the menu, so a pointer alone does not mean it is open.
QMenu* TPopupMenu::OpenMenu() const { return FQMenu && FQMenu->isVisible() ? FQMenu : nullptr; }

void TPopupMenu::CloseMenu() {
  if (FQMenu) FQMenu->close();
}

void TPopupMenu::Notification(TComponent* component, bool inserted) {
  TMenu::Notification(component, inserted);
  if (!inserted && component == FPopupComponent) FPopupComponent = nullptr;
}
