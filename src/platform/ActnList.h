// Actions and action lists: one command with its caption, shortcut and
// state, shown by the menu items linked to it.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"

class TActionList;

// Something that shows an action (a menu item) and hears of its changes.
class TActionClient {
 public:
  virtual ~TActionClient();
  virtual void ActionChanged() = 0;
  virtual void ActionFreed() = 0;
};

class TBasicAction : public TComponent {
 public:
  explicit TBasicAction(TComponent* owner = nullptr);
  ~TBasicAction() override;

  // OnExecute (through the action list's OnExecute first); false when
  // nobody handled it.
  virtual bool Execute();
  // OnUpdate; false when there is none.
  virtual bool Update();

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

  void RegisterChanges(TActionClient* client);
  void UnRegisterChanges(TActionClient* client);

 protected:
  void Change();

 private:
  std::vector<TActionClient*> FClients;
};

class TContainedAction : public TBasicAction {
 public:
  explicit TContainedAction(TComponent* owner = nullptr);
  ~TContainedAction() override;
  TActionList* ActionList() const { return FActionList; }
  void SetActionList(TActionList* list);
  const QString& Category() const { return FCategory; }
  void SetCategory(const QString& c) { FCategory = c; }
  int Index() const;

  bool Execute() override;
  bool Update() override;

 private:
  friend class TActionList;
  TActionList* FActionList = nullptr;
  QString FCategory;
};

class TCustomAction : public TContainedAction {
 public:
  explicit TCustomAction(TComponent* owner = nullptr);

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& s);
  bool Checked() const { return FChecked; }
  // Checking an action of a group index unchecks the others of its list.
  void SetChecked(bool v);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  const QString& Hint() const { return FHint; }
  void SetHint(const QString& s);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int i);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut s);
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool v) { FAutoCheck = v; }
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int v);

  // AutoCheck toggles Checked before OnExecute.
  bool Execute() override;

 private:
  QString FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  QString FHint;
  int FImageIndex = -1;
  TShortCut FShortCut = 0;
  bool FAutoCheck = false;
  int FGroupIndex = 0;
};

class TAction : public TCustomAction {
 public:
  explicit TAction(TComponent* owner = nullptr) : TCustomAction(owner) {}
};

using TActionEvent = std::function<void(TBasicAction* Action, bool& Handled)>;

class TActionList : public TComponent {
 public:
  explicit TActionList(TComponent* owner = nullptr);
  ~TActionList() override;

  int ActionCount() const { return static_cast<int>(FActions.size()); }
  TContainedAction* Actions(int index) const;
  // Updates and executes the enabled action with that shortcut; true when
  // one took it.
  bool IsShortCut(TShortCut shortCut);
  // OnUpdate of every action.
  void UpdateActions();

  TActionEvent OnExecute;
  TActionEvent OnUpdate;

 private:
  friend class TContainedAction;
  std::vector<TContainedAction*> FActions;
};
