// Main menus, popup menus and their items, shortcuts.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Types.h"

class QMenu;
class QMenuBar;
class QWidget;
class TMenu;
class TBasicAction;
class TMenuActionLink;
class TControl;
class TCustomForm;

TShortCut ShortCut(TVirtualKey key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, TVirtualKey& key, TShiftState& shift);
// "Ctrl+S", "Shift+Ctrl+F5", "Del"; empty for no shortcut.
QString ShortCutToText(TShortCut shortCut);
// The reverse of ShortCutToText (case-insensitive); 0 when not understood.
TShortCut TextToShortCut(const QString& text);
// Caption without its "&" hotkey marks ("&&" stays one "&").
QString StripHotkey(const QString& caption);
// True when ch is the caption's accelerator, the character after a single
// "&" (case-insensitive).
bool IsAccel(QChar ch, const QString& caption);

// Hooks for owner-drawn items.
using TMenuMeasureItemEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, int& Width, int& Height)>;
using TMenuDrawItemEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, bool Selected)>;

// A menu item; it frees its sub-items. Caption "-" makes a separator.
class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner = nullptr);
  ~TMenuItem() override;

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& s);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut s);
  bool Checked() const { return FChecked; }
  // Checking a radio item unchecks the others of its group index.
  void SetChecked(bool v);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool v);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int v);
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool v) { FAutoCheck = v; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  // The shortcut works also while the item is hidden (its handler then
  // decides itself whether to act).
  bool ShortCutWhenHidden() const { return FShortCutWhenHidden; }
  void SetShortCutWhenHidden(bool v) { FShortCutWhenHidden = v; }
  bool Default() const { return FDefault; }
  void SetDefault(bool v);
  const QString& Hint() const { return FHint; }
  void SetHint(const QString& s) { FHint = s; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int i);
  // The item's own picture (made on first use; a transparent bitmap shows
  // without its transparent colour). Assign a bitmap to give it a copy.
  TBitmap* Bitmap();
  bool HasBitmap() const;
  bool IsLine() const { return FCaption == QStringLiteral("-"); }

  // Links the item to an action: the item shows the action's caption,
  // shortcut and state, and clicking it executes the action.
  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* action);

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int index) const;
  TMenuItem* operator[](int index) const { return Items(index); }
  TMenuItem* Parent() const { return FParent; }
  int MenuIndex() const;
  int IndexOf(const TMenuItem* item) const;
  // The sub-item of that caption (hotkey marks ignored), or nullptr.
  TMenuItem* Find(const QString& caption) const;
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  // Takes the item out without freeing it.
  void Delete(int index);
  void Remove(TMenuItem* item);
  // Frees every sub-item.
  void Clear();
  TMenu* GetParentMenu() const;

  // As a user's click: AutoCheck toggles, then the action or OnClick.
  virtual void Click();
  // Updates linked actions of this item and its sub-items.
  void InitiateAction();

  TNotifyEvent OnClick;
  TMenuMeasureItemEvent OnMeasureItem;
  TMenuDrawItemEvent OnDrawItem;

  // Layer-internal: the item whose shortcut it is, among enabled visible
  // items, or nullptr.
  TMenuItem* FindShortCut(TShortCut shortCut);
  void ActionChanged();

 protected:
  void Notification(TComponent* component, bool inserted) override;

 private:
  friend class TMenu;
  void Changed();
  void TurnSiblingsOff();

  QString FCaption;
  TShortCut FShortCut = 0;
  bool FChecked = false;
  bool FRadioItem = false;
  int FGroupIndex = 0;
  bool FAutoCheck = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FShortCutWhenHidden = false;
  bool FDefault = false;
  QString FHint;
  int FImageIndex = -1;
  std::unique_ptr<TBitmap> FBitmap;
  TBasicAction* FAction = nullptr;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on the root item
  std::vector<TMenuItem*> FItems;
  std::unique_ptr<TMenuActionLink> FActionLink;
};

class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* owner = nullptr);
  ~TMenu() override;
  TMenuItem* Items() const { return FItems; }
  // Clicks the enabled item with that shortcut, visible or keeping its
  // shortcut while hidden; true when found.
  bool IsShortCut(TShortCut shortCut);
  // Layer-internal: the items changed.
  virtual void MenuChanged() {}
  // Fills a Qt menu with the sub-items of item (built when it opens).
  static void BuildQMenu(QMenu* menu, TMenuItem* item);

 private:
  TMenuItem* FItems;
};

class TMainMenu : public TMenu {
 public:
  explicit TMainMenu(TComponent* owner = nullptr) : TMenu(owner) {}
  void MenuChanged() override;
  // Layer-internal: fills the form's menu bar.
  void BuildMenuBar(QMenuBar* bar);
};

enum TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* owner = nullptr);
  ~TPopupMenu() override;

  // Opens the menu at a screen point: OnPopup first (it may rebuild the
  // items), then the menu.
  virtual void Popup(int x, int y);
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* c) { FPopupComponent = c; }
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool v) { FAutoPopup = v; }
  TPoint PopupPoint() const { return FPopupPoint; }
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment a) { FAlignment = a; }
  // The open menu shows each item's short hint beside it while the mouse
  // rests on the item (the items' hints tell what a command does).
  bool ShowItemHints() const { return FShowItemHints; }
  void SetShowItemHints(bool v) { FShowItemHints = v; }
  // The open Qt menu (layer-internal, tests); nullptr when closed.
  QMenu* OpenMenu() const;
  void CloseMenu();

  TNotifyEvent OnPopup;
  TNotifyEvent OnClose;

 protected:
  void Notification(TComponent* component, bool inserted) override;

 private:
  TComponent* FPopupComponent = nullptr;
  bool FAutoPopup = true;
  TPoint FPopupPoint;
  TPopupAlignment FAlignment = paLeft;
  bool FShowItemHints = false;
  QMenu* FQMenu = nullptr;
};
