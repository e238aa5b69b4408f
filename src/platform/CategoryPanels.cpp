/*
 * Stacks collapsible panels in a scrolling group and paints their headers. A panel joins or leaves
 * a group through SetParent, which keeps its FPanelGroup and the group's FPanels in step. Size
 * changes and header clicks end in the group's Realign, and AlignControls then places the visible
 * panels from top to bottom. FSizing marks the bounds changes made by this code itself, so that
 * they are neither taken for a new expanded height nor start another layout.
 */
#include "platform/CategoryPanels.h"

#include <algorithm>

#include "platform/Imaging.h"

// ---------------------------------------------------------------------------
// TCategoryPanel

TCategoryPanel::TCategoryPanel(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 200); }

TCategoryPanel::~TCategoryPanel() {
  if (FPanelGroup) FPanelGroup->RemovePanel(this);
}

void TCategoryPanel::SetPanelGroup(TCategoryPanelGroup* group) { SetParent(group); }

void TCategoryPanel::SetParent(TWinControl* parent) {
  // The link is cleared before RemovePanel, so bounds changes from here on no longer reach the old
  // group's Realign.
  if (FPanelGroup && parent != FPanelGroup) {
    TCategoryPanelGroup* old = FPanelGroup;
    FPanelGroup = nullptr;
    old->RemovePanel(this);
  }
  TCustomControl::SetParent(parent);
  // A parent that is no group, or null, leaves the panel without one. The comparison keeps a
  // repeated call with the same group from inserting the panel twice.
  if (auto* g = dynamic_cast<TCategoryPanelGroup*>(parent); g && FPanelGroup != g) {
    FPanelGroup = g;
    g->InsertPanel(this);
  }
}

int TCategoryPanel::HeaderHeight() const { return FPanelGroup ? FPanelGroup->HeaderHeight() : 24; }

void TCategoryPanel::SetBounds(int left, int top, int width, int height) {
  // The height set while expanded is the one to come back to.
  if (!FCollapsed && !FSizing) FExpandedHeight = height;
  TCustomControl::SetBounds(left, top, width, height);
  if (!FSizing && FPanelGroup) FPanelGroup->Realign();
}

void TCategoryPanel::SetCollapsed(bool v) {
  if (v == FCollapsed) return;
  FCollapsed = v;
  // FSizing holds back both the height record and the Realign in SetBounds. A panel 200 high with
  // a 24 pixel header shrinks to 24, keeps FExpandedHeight at 200 and returns to it.
  FSizing = true;
  SetBounds(Left(), Top(), Width(), v ? HeaderHeight() : FExpandedHeight);
  FSizing = false;
  if (FPanelGroup) FPanelGroup->Realign();
  Invalidate();
  if (v) {
    // Events fire last, when the new size and layout are in place; setting the current value again
    // fires none.
    if (OnCollapse) OnCollapse(this);
  } else {
    if (OnExpand) OnExpand(this);
  }
}

// Children get the area below the header. In a panel 10 high with a 24 pixel header, Top stops at
// 10, which leaves an empty rectangle, not an inverted one.
void TCategoryPanel::AdjustClientRect(TRect& rect) const { rect.Top = std::min(rect.Bottom, rect.Top + HeaderHeight()); }

void TCategoryPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The toggle comes first, so the inherited handling already runs with the new Collapsed state.
  if (button == mbLeft && y >= 0 && y < HeaderHeight()) SetCollapsed(!FCollapsed);
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCategoryPanel::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  const TRect h = HeaderRect();
  // ColorToRGB turns system colours into plain RGB, so that the channels can be mixed.
  const TColor base = ColorToRGB(FPanelGroup ? FPanelGroup->GradientBaseColor() : clWhite);
  const TColor to = ColorToRGB(FPanelGroup ? FPanelGroup->GradientColor() : clSilver);
  // Vertical gradient, a line at a time.
  const int n = std::max(1, h.Height());
  for (int y = h.Top; y < h.Bottom; ++y) {
    const int k = y - h.Top;
    auto mix = [&](int a, int b) { return a + (b - a) * k / n; };
    c->Brush()->SetColor(RGB(mix(GetRValue(base), GetRValue(to)), mix(GetGValue(base), GetGValue(to)),
                             mix(GetBValue(base), GetBValue(to))));
    c->FillRect(TRect(h.Left, y, h.Right, y + 1));
  }
  if (FPanelGroup) c->Font()->Assign(*FPanelGroup->HeaderFont());
  c->Brush()->SetStyle(bsClear);
  // The 24 pixels on the right are left for the chevron; a longer caption ends in an ellipsis.
  TRect tr(h.Left + 6, h.Top, h.Right - 24, h.Bottom);
  QString text = Caption();
  c->TextRect(tr, text, TTextFormat{tfSingleLine, tfVerticalCenter, tfEndEllipsis});
  c->Brush()->SetStyle(bsSolid);
  // The chevron: an image when the group has one, else two strokes.
  const int index = FPanelGroup ? (FCollapsed ? FPanelGroup->CollapsedImageIndex() : FPanelGroup->ExpandedImageIndex()) : -1;
  TImageList* images = FPanelGroup ? FPanelGroup->Images() : nullptr;
  if (images && index >= 0 && index < images->Count()) {
    images->Draw(c, h.Right - images->Width() - 4, h.Top + (h.Height() - images->Height()) / 2, index);
  } else {
    const int cx = h.Right - 12, cy = h.Top + h.Height() / 2;
    // The sign of d flips the strokes: collapsed points down, expanded points up.
    const int d = FCollapsed ? 1 : -1;
    c->Pen()->SetColor(clBtnText);
    c->MoveTo(cx - 4, cy - 2 * d);
    c->LineTo(cx, cy + 2 * d);
    c->LineTo(cx + 5, cy - 3 * d);
  }
}

// ---------------------------------------------------------------------------
// TCategoryPanelGroup

TCategoryPanelGroup::TCategoryPanelGroup(TComponent* owner)
    : TScrollingWinControl(owner), FHeaderFont(std::make_unique<TFont>()) {
  HorzScrollBar()->SetVisible(false);
  FHeaderFont->SetStyle(TFontStyles{fsBold});
  FHeaderFont->OnChange = [this](TObject*) {
    for (TCategoryPanel* p : FPanels) p->Invalidate();
  };
  SetBounds(0, 0, 200, 400);
}

TCategoryPanelGroup::~TCategoryPanelGroup() {
  BeginDestroy();
  // Panels that outlive the group must not call RemovePanel on it from their own destructor.
  for (TCategoryPanel* p : FPanels) p->FPanelGroup = nullptr;
  FPanels.clear();
}

TCategoryPanel* TCategoryPanelGroup::Panels(int index) const {
  if (index < 0 || index >= PanelCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FPanels[static_cast<size_t>(index)];
}

void TCategoryPanelGroup::InsertPanel(TCategoryPanel* panel) {
  FPanels.push_back(panel);
  Realign();
}

void TCategoryPanelGroup::RemovePanel(TCategoryPanel* panel) {
  FPanels.erase(std::remove(FPanels.begin(), FPanels.end(), panel), FPanels.end());
  // No layout is started on a group that is being destroyed.
  if (!Destroying()) Realign();
}

void TCategoryPanelGroup::CollapseAll() {
  for (TCategoryPanel* p : FPanels) p->Collapse();
}

void TCategoryPanelGroup::ExpandAll() {
  for (TCategoryPanel* p : FPanels) p->Expand();
}

void TCategoryPanelGroup::SetHeaderHeight(int v) {
  FHeaderHeight = std::max(0, v);
  for (TCategoryPanel* p : FPanels)
    if (p->Collapsed()) {
      // Collapsed panels are as tall as the header and follow it. The flag saves a layout per
      // panel; one Realign after the loop does for all.
      p->FSizing = true;
      p->SetHeight(FHeaderHeight);
      p->FSizing = false;
    }
  Realign();
}

void TCategoryPanelGroup::SetGradientBaseColor(TColor v) {
  FGradientBaseColor = v;
  for (TCategoryPanel* p : FPanels) p->Invalidate();
}

void TCategoryPanelGroup::SetGradientColor(TColor v) {
  FGradientColor = v;
  for (TCategoryPanel* p : FPanels) p->Invalidate();
}

void TCategoryPanelGroup::SetImages(TImageList* images) {
  FImages = images;
  for (TCategoryPanel* p : FPanels) p->Invalidate();
}

void TCategoryPanelGroup::SetCollapsedImageIndex(int v) {
  FCollapsedImageIndex = v;
  for (TCategoryPanel* p : FPanels) p->Invalidate();
}

void TCategoryPanelGroup::SetExpandedImageIndex(int v) {
  FExpandedImageIndex = v;
  for (TCategoryPanel* p : FPanels) p->Invalidate();
}

void TCategoryPanelGroup::Notification(TComponent* component, bool inserted) {
  TScrollingWinControl::Notification(component, inserted);
  // The image list is not owned, so the pointer is dropped when the list goes away and the headers
  // fall back to drawn chevrons.
  if (!inserted && component == FImages) FImages = nullptr;
}

void TCategoryPanelGroup::AlignControls(TControl* control, TRect& rect) {
  // One under another across the client width; a vertical scroll bar that
  // comes or goes changes the width, so lay out once more then.
  for (int pass = 0; pass < 2; ++pass) {
    const int width = ClientRect().Width();
    int y = rect.Top;
    for (TCategoryPanel* p : FPanels) {
      // Hidden panels take no room. With rect.Top 0 and heights 200, 24 (collapsed) and 150, the
      // tops are 0, 200 and 224.
      if (!p->Visible()) continue;
      const int h = p->Collapsed() ? HeaderHeight() : p->ExpandedHeight();
      p->FSizing = true;
      p->SetBoundsFromLayout(0, y, width, h);
      p->FSizing = false;
      y += h;
    }
    // An unchanged width ends the loop; the limit of two passes stops a scroll bar that keeps
    // coming and going from looping forever.
    if (ClientRect().Width() == width) break;
  }
  TScrollingWinControl::AlignControls(control, rect);
}
