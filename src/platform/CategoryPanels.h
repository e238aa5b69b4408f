// Collapsible panels stacked in a scrolling group: TCategoryPanelGroup
// holds TCategoryPanel children one under another in the order they were
// added; a panel's header (Caption) toggles Collapsed.
#pragma once

#include <vector>

#include "platform/ScrollBox.h"

class TImageList;
class TCategoryPanelGroup;

// Works without a group too: the header is then 24 pixels high and uses default colours and a
// drawn chevron.
class TCategoryPanel : public TCustomControl {
 public:
  explicit TCategoryPanel(TComponent* owner = nullptr);
  ~TCategoryPanel() override;

  TCategoryPanelGroup* PanelGroup() const { return FPanelGroup; }
  // Same as SetParent(group); null takes the panel out of its group.
  void SetPanelGroup(TCategoryPanelGroup* group);
  void SetParent(TWinControl* parent) override;

  bool Collapsed() const { return FCollapsed; }
  // Fires OnCollapse or OnExpand.
  void SetCollapsed(bool v);
  void Expand() { SetCollapsed(false); }
  void Collapse() { SetCollapsed(true); }
  // The height when expanded (Height while expanded).
  int ExpandedHeight() const { return FExpandedHeight; }
  // Outside the group's own layout, a new height while expanded becomes ExpandedHeight, and the
  // group lays out again.
  void SetBounds(int left, int top, int width, int height) override;
  int HeaderHeight() const;
  // In the panel's own coordinates; MouseDown tests the same height.
  TRect HeaderRect() const { return TRect(0, 0, Width(), HeaderHeight()); }

  TNotifyEvent OnExpand;
  TNotifyEvent OnCollapse;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 protected:
  void AdjustClientRect(TRect& rect) const override;
  void Paint() override;

 private:
  friend class TCategoryPanelGroup;
  // Set and cleared by SetParent, and cleared by the group's destructor; not owned.
  TCategoryPanelGroup* FPanelGroup = nullptr;
  bool FCollapsed = false;
  int FExpandedHeight = 200;
  // True only while this code resizes the panel. Reset it after each use, or later heights are not
  // recorded.
  bool FSizing = false;
};

class TCategoryPanelGroup : public TScrollingWinControl {
 public:
  explicit TCategoryPanelGroup(TComponent* owner = nullptr);
  ~TCategoryPanelGroup() override;

  int PanelCount() const { return static_cast<int>(FPanels.size()); }
  // Throws EListError when index is outside 0 to PanelCount() - 1.
  TCategoryPanel* Panels(int index) const;
  // Each panel that changes fires its own OnCollapse, in list order.
  void CollapseAll();
  void ExpandAll();

  int HeaderHeight() const { return FHeaderHeight; }
  // Negative values become 0; collapsed panels are resized to match.
  void SetHeaderHeight(int v);
  TColor GradientBaseColor() const { return FGradientBaseColor; }
  void SetGradientBaseColor(TColor v);
  TColor GradientColor() const { return FGradientColor; }
  void SetGradientColor(TColor v);
  // Owned by the group; changing it repaints the headers.
  TFont* HeaderFont() const { return FHeaderFont.get(); }
  // Chevrons: images of the header (collapsed, expanded); -1 = drawn.
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* images);
  int CollapsedImageIndex() const { return FCollapsedImageIndex; }
  void SetCollapsedImageIndex(int v);
  int ExpandedImageIndex() const { return FExpandedImageIndex; }
  void SetExpandedImageIndex(int v);

 protected:
  void AlignControls(TControl* control, TRect& rect) override;
  void Notification(TComponent* component, bool inserted) override;

 private:
  friend class TCategoryPanel;
  void InsertPanel(TCategoryPanel* panel);
  void RemovePanel(TCategoryPanel* panel);
  // Display order, top to bottom. The pointers are not owned here: a panel removes itself in its
  // destructor.
  std::vector<TCategoryPanel*> FPanels;
  int FHeaderHeight = 24;
  TColor FGradientBaseColor = clWhite;
  TColor FGradientColor = clSilver;
  std::unique_ptr<TFont> FHeaderFont;
  TImageList* FImages = nullptr;
  // An index outside the image list also gives the drawn chevron.
  int FCollapsedImageIndex = -1;
  int FExpandedImageIndex = -1;
};
