// Context menu of the captioned field controls of the timetabling dialogs:
// pick from the field's list (F3), cut, copy and paste.
#pragma once

#include <QString>

#include "Utils/SafeStringList.h"
#include "platform/Object.h"

class TCaptionControl;
class TCustomForm;
class TPopupMenu;
class TWinControl;

class TVakriEditControlsPopupMenu : public TObject {
 public:
  TVakriEditControlsPopupMenu();
  ~TVakriEditControlsPopupMenu() override;

  // Only the direct children of Parent get a menu.
  void CreatePopupMenus(TWinControl* Parent);
  void CreatePopupMenu(TCaptionControl* Ctrl);

  TCustomForm* PopupParentForm() const { return FPopupParentForm; }
  void SetPopupParentForm(TCustomForm* Value) { FPopupParentForm = Value; }
  TCaptionControl* PopupCtrl() const { return FPopupCtrl; }

  void PopupMenuPopup(TObject* Sender);
  void ClipboardItemClick(TObject* Sender);
  void PickItemClick(TObject* Sender);

 private:
  TSafeTList FMenus;
  TCaptionControl* FPopupCtrl = nullptr;
  TCustomForm* FPopupParentForm = nullptr;
};
