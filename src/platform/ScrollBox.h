// Scrolling containers: TScrollingWinControl and TScrollBox. Children keep
// coordinates relative to the visible area, as the original does:
// scrolling moves them (a child at Top 300 is at Top 200 after scrolling
// down by 100). With AutoScroll the ranges follow the children.
#pragma once

#include "platform/ControlTypes.h"
#include "platform/Controls.h"

class QScrollBar;
class TScrollingWinControl;

class TControlScrollBar {
 public:
  TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind) : FControl(control), FKind(kind) {}

  TScrollBarKind Kind() const { return FKind; }
  // Size of the scrolled area; with AutoScroll the extent of the children.
  int Range() const;
  void SetRange(int v);
  // 0 .. Range - visible extent.
  int Position() const { return FPosition; }
  void SetPosition(int v);
  int Increment() const { return FIncrement; }
  void SetIncrement(int v) { FIncrement = v > 0 ? v : 1; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  bool Tracking() const { return FTracking; }
  void SetTracking(bool v) { FTracking = v; }
  // Shown: visible and the range larger than the client extent.
  bool IsScrollBarVisible() const;
  int ScrollPos() const { return IsScrollBarVisible() ? FPosition : 0; }

 private:
  friend class TScrollingWinControl;
  int MaxPosition() const;
  TScrollingWinControl* FControl;
  TScrollBarKind FKind;
  int FRange = 0;
  int FPosition = 0;
  int FIncrement = 8;
  bool FVisible = true;
  bool FTracking = false;
};

class TScrollingWinControl : public TWinControl {
 public:
  explicit TScrollingWinControl(TComponent* owner = nullptr);
  ~TScrollingWinControl() override;

  TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
  TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool v);
  // Scrolls so that the control (a child at any depth) is wholly in view.
  void ScrollInView(TControl* control);
  // Moves every child by the amounts (layer use: the scroll bars).
  void ScrollBy(int dx, int dy);
  // The Qt scroll bars follow the ranges and positions.
  void UpdateScrollBars();

  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  QWidget* ClientWidget() override;
  bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

 protected:
  friend class TControlScrollBar;
  QWidget* CreateWidget() override;
  void WidgetCreated() override;
  void AdjustClientRect(TRect& rect) const override;
  void AlignControls(TControl* control, TRect& rect) override;
  void Resize() override;
  void ControlBoundsChanged(TControl* control) override;
  // Width of the frame on each side.
  virtual int BorderWidth() const { return 0; }
  // The children's extent for AutoScroll.
  int CalcAutoRange(TScrollBarKind kind) const;
  void BarsShown(bool& horz, bool& vert) const;

 private:
  std::unique_ptr<TControlScrollBar> FHorzScrollBar;
  std::unique_ptr<TControlScrollBar> FVertScrollBar;
  bool FAutoScroll = true;
  QWidget* FClient = nullptr;
  QScrollBar* FHorzBar = nullptr;
  QScrollBar* FVertBar = nullptr;
  bool FSyncing = false;
  bool FScrolling = false;
};

class TScrollBox : public TScrollingWinControl {
 public:
  explicit TScrollBox(TComponent* owner = nullptr);
  ~TScrollBox() override;

  // bsSingle (a 2-pixel sunken frame, the default) or bsNone.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle v);

 protected:
  int BorderWidth() const override { return FBorderStyle == bsNone ? 0 : 2; }
  void PaintWidget(QWidget* widget, const TRect& area) override;

 private:
  TFormBorderStyle FBorderStyle = bsSingle;
};
