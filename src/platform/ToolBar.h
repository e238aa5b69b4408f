// The tool bar and its tool buttons: images from the bar's image list,
// hints, buttons that stay down (check style, grouped), separators and
// buttons with a drop-down menu. Buttons line up in the order they were
// put on the bar.
#pragma once

#include <vector>

#include "platform/Controls.h"

class TImageList;
class TPopupMenu;
class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TGraphicControl {
 public:
  explicit TToolButton(TComponent* owner = nullptr);
  ~TToolButton() override;

  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle style);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  // A check-style button that stays down; grouped ones release each other.
  bool Down() const { return FDown; }
  void SetDown(bool down);
  bool Grouped() const { return FGrouped; }
  void SetGrouped(bool v) { FGrouped = v; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool v) { FAllowAllUp = v; }
  // Dropped down by the arrow of a tbsDropDown button, by the whole of
  // any other button.
  TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TPopupMenu* menu);
  // Pressed by the mouse just now.
  bool Pressed() const { return FPressed; }
  // Position on the bar.
  int Index() const;
  TToolBar* ToolBar() const;

  void SetParent(TWinControl* parent) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Click() override;
  // Shows the drop-down menu under the button; false when there is none.
  bool CheckMenuDropdown();

  // Width of the arrow part of a drop-down button.
  static constexpr int DropDownWidth = 14;

 protected:
  void Paint() override;
  void TextChanged() override;
  void Notification(TComponent* component, bool inserted) override;

 private:
  void UpdateGroup();
  TToolButtonStyle FStyle = tbsButton;
  int FImageIndex = -1;
  bool FDown = false;
  bool FGrouped = false;
  bool FAllowAllUp = false;
  bool FPressed = false;
  bool FSkipClick = false;
  TPopupMenu* FDropdownMenu = nullptr;
};

class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* owner = nullptr);
  ~TToolBar() override;

  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  TToolButton* Buttons(int index) const;
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* images);
  int ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int w);
  int ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int h);
  // Captions under the images (beside them with List).
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool v);
  bool List() const { return FList; }
  void SetList(bool v);
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  // Buttons that do not fit go on to a new row.
  bool Wrapable() const { return FWrapable; }
  void SetWrapable(bool v);

 protected:
  void AlignControls(TControl* control, TRect& rect) override;
  void Notification(TComponent* component, bool inserted) override;

 private:
  friend class TToolButton;
  void AddButton(TToolButton* button);
  void RemoveButton(TToolButton* button);
  void LayoutButtons();
  TSize ButtonSize(const TToolButton* button) const;
  std::vector<TToolButton*> FButtons;
  TImageList* FImages = nullptr;
  int FButtonWidth = 23;
  int FButtonHeight = 22;
  bool FShowCaptions = false;
  bool FList = false;
  bool FFlat = true;
  bool FWrapable = true;
  bool FLayingOut = false;
};
