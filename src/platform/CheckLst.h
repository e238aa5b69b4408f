// A list box with a check box in front of every item.
#pragma once

#include "platform/StdCtrls.h"

// Checks set from code fire nothing; the user's toggle fires OnClickCheck:
// a press on a line's box (after the list's selection and OnMouseDown, so
// before the release's OnClick), and Space on the current line (after
// OnKeyPress, which may take the blank away). With
// AllowGrayed the user's toggle goes unchecked, grayed, checked. Disabled
// items (ItemEnabled false) cannot be selected or toggled.
class TCheckListBox : public TCustomListBox {
 public:
  explicit TCheckListBox(TComponent* owner = nullptr);
  bool Checked(int index) const { return State(index) == cbChecked; }
  void SetChecked(int index, bool v) { SetState(index, v ? cbChecked : cbUnchecked); }
  TCheckBoxState State(int index) const;
  void SetState(int index, TCheckBoxState s);
  bool ItemEnabled(int index) const;
  void SetItemEnabled(int index, bool v);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool v);
  void CheckAll(TCheckBoxState state, bool allowGrayed = true, bool allowDisabled = true);
  // Header items title a group of items: no check box, a background of
  // their own, never checked by the user.
  bool Header(int index) const;
  void SetHeader(int index, bool v);
  TColor HeaderBackgroundColor() const { return FHeaderBackgroundColor; }
  void SetHeaderBackgroundColor(TColor c);

  TNotifyEvent OnClickCheck;

 protected:
  void PrepareItem(QListWidgetItem* item) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyPress(QChar& key) override;
  bool KeepsKey(TVirtualKey key, TShiftState shift) override;
  virtual void ClickCheck();
  // The user's toggle of a line: the next state, then ClickCheck.
  void ToggleClickCheck(int index);
  // Whether a client x on the line falls on its box.
  bool OnCheckBox(int index, int x) const;

 private:
  void ApplyFlags(QListWidgetItem* item);
  bool FAllowGrayed = false;
  TColor FHeaderBackgroundColor = clInfoBk;
};
