/*
 * Scrolls a container by moving its child controls, so a child's Left and Top are relative to the
 * visible part. TControlScrollBar holds the position and range of one direction; its SetPosition
 * clamps, moves the children through ScrollBy and has UpdateScrollBars copy the state to the Qt
 * bars. A bar moved by the user comes back to SetPosition through valueChanged. FSyncing keeps the
 * copying from being taken for user input, and FScrolling keeps ScrollBy's moves from being taken
 * for layout changes.
 */
#include "platform/ScrollBox.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/ControlsQt.h"
#include "platform/SystemMetrics.h"
#include "platform/GraphicsQt.h"

// ---------------------------------------------------------------------------
// TControlScrollBar

int TControlScrollBar::Range() const { return FControl->FAutoScroll ? FControl->CalcAutoRange(FKind) : FRange; }

// With automatic scrolling the value is just stored, since Range() is then computed from the
// children. Otherwise setting the position to itself clamps it to the new limit.
void TControlScrollBar::SetRange(int v) {
  FRange = std::max(0, v);
  if (!FControl->FAutoScroll) {
    SetPosition(FPosition);
    FControl->UpdateScrollBars();
  }
}

// Both directions are worked out together because one bar's room can make the other necessary.
bool TControlScrollBar::IsScrollBarVisible() const {
  bool h = false, v = false;
  FControl->BarsShown(h, v);
  return FKind == sbHorizontal ? h : v;
}

// A hidden bar allows position 0 only. With a visible one, a range of 500 in a view 300 wide gives
// 200.
int TControlScrollBar::MaxPosition() const {
  if (!IsScrollBarVisible()) return 0;
  const TRect cr = FControl->ClientRect();
  return std::max(0, Range() - (FKind == sbHorizontal ? cr.Width() : cr.Height()));
}

// Moving from 0 to 30 shifts the children by -30. An unchanged position returns early without
// touching the bars, so callers that changed something else call UpdateScrollBars themselves.
void TControlScrollBar::SetPosition(int v) {
  v = std::clamp(v, 0, MaxPosition());
  const int delta = v - FPosition;
  if (delta == 0) return;
  // Stored before the children move: a realignment at the end of ScrollBy places them by this
  // position through AdjustClientRect.
  FPosition = v;
  if (FKind == sbHorizontal)
    FControl->ScrollBy(-delta, 0);
  else
    FControl->ScrollBy(0, -delta);
  FControl->UpdateScrollBars();
}

// Hiding the bar makes MaxPosition 0, so setting the position to itself scrolls the contents back
// to the start.
void TControlScrollBar::SetVisible(bool v) {
  FVisible = v;
  SetPosition(FPosition);
  FControl->UpdateScrollBars();
}

// ---------------------------------------------------------------------------
// TScrollingWinControl

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      FHorzScrollBar(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

// The frame holds a separate client widget and the two bars side by side, so that scrolled
// contents are clipped before they reach the bars.
QWidget* TScrollingWinControl::CreateWidget() {
  auto* frame = new TControlWidget(this);
  FClient = new QWidget(frame);
  HookWidget(FClient);
  FHorzBar = new QScrollBar(Qt::Horizontal, frame);
  FVertBar = new QScrollBar(Qt::Vertical, frame);
  for (QScrollBar* bar : {FHorzBar, FVertBar}) {
    // Using a bar leaves the keyboard focus where it is.
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
  }
  // valueChanged also fires when UpdateScrollBars sets the range or value; FSyncing filters those
  // out.
  QObject::connect(FHorzBar, &QScrollBar::valueChanged, frame, [this](int v) {
    if (!FSyncing) FHorzScrollBar->SetPosition(v);
  });
  QObject::connect(FVertBar, &QScrollBar::valueChanged, frame, [this](int v) {
    if (!FSyncing) FVertScrollBar->SetPosition(v);
  });
  return frame;
}

// Earlier calls of UpdateScrollBars did nothing for want of FClient, so the state set until now is
// applied here.
void TScrollingWinControl::WidgetCreated() {
  TWinControl::WidgetCreated();
  UpdateScrollBars();
}

// Widget() is called first because creating the widget is what sets FClient.
QWidget* TScrollingWinControl::ClientWidget() {
  QWidget* w = Widget();
  return FClient ? FClient : w;
}

// Adds the scroll position back to get the unscrolled extent: a child at Left -30, 200 wide, at
// position 30 reaches to 200. Hidden children do not count, nor do those whose alignment stretches
// them in this direction, as their size follows the area.
int TScrollingWinControl::CalcAutoRange(TScrollBarKind kind) const {
  int range = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* c = Controls(i);
    if (!c->Visible()) continue;
    const TAlign a = c->Align();
    if (kind == sbHorizontal) {
      if (a == alNone || a == alLeft || a == alRight)
        range = std::max(range, c->Left() + c->Width() + FHorzScrollBar->FPosition);
    } else {
      if (a == alNone || a == alTop || a == alBottom)
        range = std::max(range, c->Top() + c->Height() + FVertScrollBar->FPosition);
    }
  }
  return range;
}

void TScrollingWinControl::BarsShown(bool& horz, bool& vert) const {
  // Each bar takes room from the other direction: decide twice.
  const int bw = BorderWidth(), sb = GetSystemMetrics(SM_CXVSCROLL);
  // Starts from the control's full size, since ClientRect itself calls BarsShown. With a 100 x 100
  // inside, bars of 16 and ranges of 90 across and 150 down, the first pass shows just the
  // vertical bar; the second finds 90 > 84 and shows the horizontal one too.
  const int w = Width() - 2 * bw, h = Height() - 2 * bw;
  const int hr = FHorzScrollBar->Range(), vr = FVertScrollBar->Range();
  horz = vert = false;
  for (int pass = 0; pass < 2; ++pass) {
    horz = FHorzScrollBar->FVisible && hr > w - (vert ? sb : 0);
    vert = FVertScrollBar->FVisible && vr > h - (horz ? sb : 0);
  }
}

// Worked out from the control's size and not from the widget, so it can be asked before the widget
// exists. A control smaller than its border and bars gives 0, never a negative size.
TRect TScrollingWinControl::ClientRect() const {
  bool hv = false, vv = false;
  BarsShown(hv, vv);
  const int bw = BorderWidth(), sb = GetSystemMetrics(SM_CXVSCROLL);
  return TRect(0, 0, std::max(0, Width() - 2 * bw - (vv ? sb : 0)), std::max(0, Height() - 2 * bw - (hv ? sb : 0)));
}

TPoint TScrollingWinControl::ClientOrigin() const {
  const TPoint o = TWinControl::ClientOrigin();
  return TPoint(o.X + BorderWidth(), o.Y + BorderWidth());
}

// At position 30 with a range of 500 and a view of 300, the area starts at -30 and is 500 wide.
void TScrollingWinControl::AdjustClientRect(TRect& rect) const {
  // Children align in the whole scrolled area.
  rect = Bounds(-FHorzScrollBar->FPosition, -FVertScrollBar->FPosition,
                std::max(FHorzScrollBar->Range(), rect.Width()), std::max(FVertScrollBar->Range(), rect.Height()));
}

// Aligning can change the children's extent, so the bars are updated afterwards.
void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
  TWinControl::AlignControls(control, rect);
  UpdateScrollBars();
}

void TScrollingWinControl::Resize() {
  TWinControl::Resize();
  // A larger view may leave less to scroll.
  FHorzScrollBar->SetPosition(FHorzScrollBar->FPosition);
  FVertScrollBar->SetPosition(FVertScrollBar->FPosition);
  // Needed even when neither position changed, because the bars' geometry and page step follow the
  // view's size.
  UpdateScrollBars();
}

void TScrollingWinControl::ControlBoundsChanged(TControl*) {
  // The range follows every child, as the original's scroll box realigns
  // on any child's change; children moved by scrolling change no range.
  if (!FAutoScroll || FScrolling || !FClient || Destroying()) return;
  // A child that shrank or moved may have lowered the limit; this clamps the position to it.
  FHorzScrollBar->SetPosition(FHorzScrollBar->FPosition);
  FVertScrollBar->SetPosition(FVertScrollBar->FPosition);
  UpdateScrollBars();
}

void TScrollingWinControl::SetAutoScroll(bool v) {
  FAutoScroll = v;
  UpdateScrollBars();
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  // Alignment waits until all children have moved, so none is placed while the others are still at
  // their old positions.
  DisableAlign();
  FScrolling = true;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
  }
  // Cleared before alignment resumes, so that bounds changed by the realignment are noticed again.
  FScrolling = false;
  EnableAlign();
}

void TScrollingWinControl::ScrollInView(TControl* control) {
  if (!control || !ContainsControl(control) || control == this) return;
  // A deeper descendant has its position translated to this control's coordinates, which already
  // include the scrolling.
  const TPoint p = control->Parent() == this ? TPoint(control->Left(), control->Top())
                                             : control->Parent()->ClientToParent(TPoint(control->Left(), control->Top()), this);
  const TRect r = Bounds(p.X, p.Y, control->Width(), control->Height());
  const TRect cr = ClientRect();
  // The minimum favours the left edge of a child wider than the view: Left 50 and Right 450 in a
  // view of 300 scroll by 50, not 150. The vertical case below works alike.
  if (r.Left < 0)
    FHorzScrollBar->SetPosition(FHorzScrollBar->FPosition + r.Left);
  else if (r.Right > cr.Width())
    FHorzScrollBar->SetPosition(FHorzScrollBar->FPosition + std::min(r.Right - cr.Width(), r.Left));
  if (r.Top < 0)
    FVertScrollBar->SetPosition(FVertScrollBar->FPosition + r.Top);
  else if (r.Bottom > cr.Height())
    FVertScrollBar->SetPosition(FVertScrollBar->FPosition + std::min(r.Bottom - cr.Height(), r.Top));
}

// The vertical bar is preferred and the horizontal one used when it is hidden. With a bar shown
// the wheel counts as handled even at the end of the range.
bool TScrollingWinControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TWinControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  TControlScrollBar* bar = FVertScrollBar->IsScrollBarVisible() ? FVertScrollBar.get() : FHorzScrollBar.get();
  if (!bar->IsScrollBarVisible()) return false;
  // One notch is 120 and positive away from the user: -120 with an increment of 8 and 3 lines
  // moves the position by +24.
  bar->SetPosition(bar->Position() - wheelDelta / 120 * bar->Increment() * Mouse->WheelScrollLines());
  return true;
}

void TScrollingWinControl::UpdateScrollBars() {
  if (!FClient || FSyncing) return;
  FSyncing = true;
  bool hv = false, vv = false;
  BarsShown(hv, vv);
  const TRect cr = ClientRect();
  const int bw = BorderWidth(), sb = GetSystemMetrics(SM_CXVSCROLL);
  FClient->setGeometry(bw, bw, cr.Width(), cr.Height());
  FHorzBar->setGeometry(bw, bw + cr.Height(), cr.Width(), sb);
  FVertBar->setGeometry(bw + cr.Width(), bw, sb, cr.Height());
  FHorzBar->setRange(0, std::max(0, FHorzScrollBar->Range() - cr.Width()));
  FHorzBar->setPageStep(std::max(1, cr.Width()));
  FHorzBar->setSingleStep(FHorzScrollBar->Increment());
  // Set after the range, because a QScrollBar clamps its value to the range it has at that moment.
  FHorzBar->setValue(FHorzScrollBar->Position());
  FHorzBar->setTracking(true);
  FVertBar->setRange(0, std::max(0, FVertScrollBar->Range() - cr.Height()));
  FVertBar->setPageStep(std::max(1, cr.Height()));
  FVertBar->setSingleStep(FVertScrollBar->Increment());
  FVertBar->setValue(FVertScrollBar->Position());
  FHorzBar->setVisible(hv);
  FVertBar->setVisible(vv);
  FSyncing = false;
}

// ---------------------------------------------------------------------------
// TScrollBox

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) {
  SetTabStop(false);
  SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox() = default;

void TScrollBox::SetBorderStyle(TFormBorderStyle v) {
  // Any style but bsNone counts as bsSingle, so PaintWidget has two cases only.
  FBorderStyle = v == bsNone ? bsNone : bsSingle;
  Realign();
  UpdateScrollBars();
  Invalidate();
}

void TScrollBox::PaintWidget(QWidget* widget, const TRect&) {
  if (FBorderStyle == bsNone) return;
  QPainter p(widget);
  const int w = Width(), h = Height();
  // Draws a one-pixel ring, inset from the control's edge. The end points belong to a line, hence
  // the -1 on the right and bottom.
  auto frame = [&](int inset, TColor topLeft, TColor bottomRight) {
    const int l = inset, t = inset, r = w - 1 - inset, b = h - 1 - inset;
    p.setPen(ToQColor(ColorToRGB(topLeft)));
    p.drawLine(l, b, l, t);
    p.drawLine(l, t, r, t);
    p.setPen(ToQColor(ColorToRGB(bottomRight)));
    p.drawLine(r, t, r, b);
    p.drawLine(r, b, l, b);
  };
  // Two nested rings, dark at the top left and light at the bottom right, make the box look
  // sunken.
  frame(0, clBtnShadow, clBtnHighlight);
  frame(1, cl3DDkShadow, cl3DLight);
}
