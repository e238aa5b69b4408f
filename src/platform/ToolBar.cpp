/*
 * Keeps a bar's buttons in an ordered list, places them in rows and paints them with an image,
 * caption and arrow. A button finds its bar through Parent(), and SetParent adds it to the bar's
 * list or takes it off. Changes to style, caption or bar settings that affect size go through
 * LayoutButtons, which measures with ButtonSize and sets the bounds. Mouse presses either open the
 * drop-down menu or set the pressed state, and a release may toggle a check button through
 * SetDown, which in turn releases its neighbours. The bar holds plain pointers and does not own
 * the buttons through this list.
 */
#include "platform/ToolBar.h"

#include <algorithm>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Imaging.h"
#include "platform/Menus.h"

namespace {
// Separators and dividers get this width whatever FButtonWidth says.
constexpr int kToolBarSeparatorWidth = 8;
// Space between image and caption in List mode. ButtonSize and Paint both use it, so the measured
// width matches what is drawn.
constexpr int kToolBarCaptionGap = 3;
}  // namespace

// ---------------------------------------------------------------------------
// TToolButton

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

// The bar keeps a raw pointer to the button, so it has to be dropped here or the next layout would
// touch a dead object.
TToolButton::~TToolButton() {
  if (TToolBar* bar = ToolBar()) bar->RemoveButton(this);
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

// Searches the bar's list, as no position is stored; -1 when the button is on no bar.
int TToolButton::Index() const {
  TToolBar* bar = ToolBar();
  if (!bar) return -1;
  const auto it = std::find(bar->FButtons.begin(), bar->FButtons.end(), this);
  return it == bar->FButtons.end() ? -1 : static_cast<int>(it - bar->FButtons.begin());
}

// The old bar is looked up first, because ToolBar() reads Parent() and the base call changes it.
// Setting the same bar again keeps the button's place; a different bar gets it as its last button.
void TToolButton::SetParent(TWinControl* parent) {
  TToolBar* old = ToolBar();
  if (old && old != parent) old->RemoveButton(this);
  TGraphicControl::SetParent(parent);
  if (auto* bar = dynamic_cast<TToolBar*>(parent); bar && bar != old) bar->AddButton(this);
}

void TToolButton::SetStyle(TToolButtonStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  if (TToolBar* bar = ToolBar()) bar->LayoutButtons();
  Invalidate();
}

void TToolButton::SetImageIndex(int index) {
  FImageIndex = index;
  Invalidate();
}

void TToolButton::SetDown(bool down) {
  if (down == FDown) return;
  // The last one down of a group stays down unless AllowAllUp.
  if (!down && FGrouped && !FAllowAllUp && FStyle == tbsCheck) {
    bool other = false;
    if (TToolBar* bar = ToolBar())
      for (TToolButton* b : bar->FButtons) other = other || (b != this && b->FGrouped && b->FDown);
    if (!other) return;
  }
  // Set before UpdateGroup, which leaves this button alone and only clears others.
  FDown = down;
  if (FDown) UpdateGroup();
  Invalidate();
}

// Grouped check buttons next to each other release the others.
void TToolButton::UpdateGroup() {
  TToolBar* bar = ToolBar();
  if (!bar || !FGrouped || FStyle != tbsCheck) return;
  const int me = Index();
  // Returns false at the first button that is not a grouped check button, which ends the run. With
  // a separator at index 2, pressing button 4 releases 3 and stops there, so 0 and 1 keep their
  // state. FDown is written directly, bypassing SetDown's checks.
  const auto release = [&](int i) {
    TToolButton* b = bar->FButtons[static_cast<size_t>(i)];
    if (!b->FGrouped || b->FStyle != tbsCheck) return false;
    if (b->FDown) {
      b->FDown = false;
      b->Invalidate();
    }
    return true;
  };
  for (int i = me - 1; i >= 0 && release(i);) --i;
  for (int i = me + 1; i < bar->ButtonCount() && release(i);) ++i;
}

void TToolButton::SetDropdownMenu(TPopupMenu* menu) { FDropdownMenu = menu; }

// Drops the pointer when the menu is reported as going away, so CheckMenuDropdown does not open a
// dead one.
void TToolButton::Notification(TComponent* component, bool inserted) {
  TGraphicControl::Notification(component, inserted);
  if (!inserted && component == FDropdownMenu) FDropdownMenu = nullptr;
}

void TToolButton::TextChanged() {
  // Captions count towards the size only when the bar shows them; otherwise a repaint is enough.
  if (TToolBar* bar = ToolBar(); bar && bar->ShowCaptions()) bar->LayoutButtons();
  Invalidate();
}

bool TToolButton::CheckMenuDropdown() {
  if (!FDropdownMenu) return false;
  // The button's lower left corner, in the screen coordinates the menu is opened at.
  const TPoint p = ClientToScreen(TPoint(0, Height()));
  FDropdownMenu->SetPopupComponent(this);
  FDropdownMenu->Popup(p.X, p.Y);
  return true;
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled() || FStyle == tbsSeparator || FStyle == tbsDivider) return;
  // A default drop-down button is 23 + 14 = 37 wide, so x from 23 on hits the arrow.
  const bool onArrow = FStyle == tbsDropDown && x >= Width() - DropDownWidth;
  if (onArrow || (FStyle != tbsDropDown && FDropdownMenu)) {
    // The menu is the answer to this press; no click follows.
    FSkipClick = onArrow;
    CheckMenuDropdown();
    return;
  }
  // Reached only when no menu was tried, so MouseUp ignores the release of a press that went to
  // the menu.
  FPressed = true;
  Invalidate();
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (button != mbLeft || !FPressed) return;
  FPressed = false;
  // A release outside the button cancels the toggle. For a grouped button without AllowAllUp,
  // SetDown may refuse to let it up, so clicking the one that is down leaves it down.
  if (FStyle == tbsCheck && ClientRect().Contains(TPoint(x, y))) SetDown(!FDown);
  Invalidate();
}

void TToolButton::Click() {
  // Swallows the one click that belongs to a press on the arrow, then clears the flag so the next
  // click counts.
  if (FSkipClick) {
    FSkipClick = false;
    return;
  }
  if (FStyle == tbsSeparator || FStyle == tbsDivider) return;
  TGraphicControl::Click();
}

void TToolButton::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  TToolBar* bar = ToolBar();
  if (FStyle == tbsSeparator) return;
  if (FStyle == tbsDivider) {
    // Two adjacent lines, dark then light, look like an etched groove: at width 8 they fall on x =
    // 3 and x = 4.
    const int x = r.Width() / 2 - 1;
    c->Pen()->SetColor(clBtnShadow);
    c->MoveTo(x, r.Top + 2);
    c->LineTo(x, r.Bottom - 2);
    c->Pen()->SetColor(clBtnHighlight);
    c->MoveTo(x + 1, r.Top + 2);
    c->LineTo(x + 1, r.Bottom - 2);
    return;
  }
  const bool sunken = FPressed || FDown;
  if (FDown && !FPressed) {
    // A button that stays down shows a lighter face, as the original does.
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnHighlight);
    c->FillRect(r);
  }
  TRect frame = r;
  if (sunken)
    Frame3D(c, frame, clBtnShadow, clBtnHighlight, 1);
  else if (bar && !bar->Flat())
    Frame3D(c, frame, clBtnHighlight, clBtnShadow, 1);
  // The face is what remains for image and caption once the arrow part is cut off. At width 37 it
  // ends at 23 and the arrow is centred on 30, from 27 to 33.
  TRect face = r;
  if (FStyle == tbsDropDown) {
    face.Right -= DropDownWidth;
    const int ax = face.Right + DropDownWidth / 2, ay = r.Height() / 2;
    c->Pen()->SetColor(Enabled() ? clBtnText : clGrayText);
    c->Brush()->SetColor(Enabled() ? clBtnText : clGrayText);
    c->Brush()->SetStyle(bsSolid);
    c->Polygon({TPoint(ax - 3, ay - 1), TPoint(ax + 3, ay - 1), TPoint(ax, ay + 2)});
    if (sunken || (bar && !bar->Flat())) {
      c->Pen()->SetColor(clBtnShadow);
      c->MoveTo(face.Right, r.Top + 2);
      c->LineTo(face.Right, r.Bottom - 2);
    }
  }
  // Image and caption move one pixel right and down while the button looks sunken.
  const int shift = sunken ? 1 : 0;
  TImageList* images = bar ? bar->Images() : nullptr;
  // An index outside the image list, -1 included, simply draws no image.
  const bool hasImage = images && FImageIndex >= 0 && FImageIndex < images->Count();
  const QString text = bar && bar->ShowCaptions() ? StripHotkey(Caption()) : QString();
  c->Font()->Assign(*Font());
  if (!Enabled()) c->Font()->SetColor(clGrayText);
  c->Brush()->SetStyle(bsClear);
  const TSize ts = text.isEmpty() ? TSize() : c->TextExtent(text);
  const int iw = hasImage ? images->Width() : 0, ih = hasImage ? images->Height() : 0;
  if (bar && bar->List()) {
    const int gap = hasImage && !text.isEmpty() ? kToolBarCaptionGap : 0;
    // Image, gap and caption are centred as one block. A 16 pixel image and a 40 pixel caption on
    // a face of 67 start at (67 - 16 - 3 - 40) / 2 = 4.
    const int x0 = face.Left + (face.Width() - iw - gap - ts.cx) / 2 + shift;
    if (hasImage) images->Draw(c, x0, (face.Height() - ih) / 2 + shift, FImageIndex, Enabled());
    if (!text.isEmpty()) c->TextOut(x0 + iw + gap, (face.Height() - ts.cy) / 2 + shift, text);
  } else {
    const int gap = hasImage && !text.isEmpty() ? 1 : 0;
    const int y0 = (face.Height() - ih - gap - ts.cy) / 2 + shift;
    if (hasImage) images->Draw(c, face.Left + (face.Width() - iw) / 2 + shift, y0, FImageIndex, Enabled());
    if (!text.isEmpty()) c->TextOut(face.Left + (face.Width() - ts.cx) / 2 + shift, y0 + ih + gap, text);
  }
}

// ---------------------------------------------------------------------------
// TToolBar

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

TToolBar::~TToolBar() {
  // Empties the list of pointers without deleting the buttons.
  FButtons.clear();
}

TToolButton* TToolBar::Buttons(int index) const {
  if (index < 0 || index >= ButtonCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FButtons[static_cast<size_t>(index)];
}

void TToolBar::SetImages(TImageList* images) {
  FImages = images;
  LayoutButtons();
  // Repaints even buttons whose bounds stay the same, since the pictures differ.
  for (TToolButton* b : FButtons) b->Invalidate();
}

void TToolBar::SetButtonWidth(int w) {
  FButtonWidth = w;
  LayoutButtons();
}

void TToolBar::SetButtonHeight(int h) {
  FButtonHeight = h;
  LayoutButtons();
}

void TToolBar::SetShowCaptions(bool v) {
  FShowCaptions = v;
  LayoutButtons();
}

void TToolBar::SetList(bool v) {
  FList = v;
  LayoutButtons();
}

void TToolBar::SetFlat(bool v) {
  FFlat = v;
  // Flat changes only the frame, not the size, so no layout is needed.
  for (TToolButton* b : FButtons) b->Invalidate();
}

void TToolBar::SetWrapable(bool v) {
  FWrapable = v;
  LayoutButtons();
}

void TToolBar::Notification(TComponent* component, bool inserted) {
  TWinControl::Notification(component, inserted);
  if (!inserted && component == FImages) FImages = nullptr;
}

void TToolBar::AddButton(TToolButton* button) {
  // A button already listed is not added twice, which would place it twice in the row.
  if (std::find(FButtons.begin(), FButtons.end(), button) == FButtons.end()) FButtons.push_back(button);
  LayoutButtons();
}

void TToolBar::RemoveButton(TToolButton* button) {
  FButtons.erase(std::remove(FButtons.begin(), FButtons.end(), button), FButtons.end());
  LayoutButtons();
}

// The configured width and height are minimums that a shown caption can enlarge. With a 16 by 16
// image and a 40 by 13 caption, List gives 16 + 3 + 40 + 8 = 67 by 22; otherwise it is 48 by 16 +
// 1 + 13 + 6 = 36.
TSize TToolBar::ButtonSize(const TToolButton* b) const {
  if (b->Style() == tbsSeparator || b->Style() == tbsDivider) return TSize(kToolBarSeparatorWidth, FButtonHeight);
  int w = FButtonWidth, h = FButtonHeight;
  if (FShowCaptions && !b->Caption().isEmpty()) {
    // A one pixel bitmap supplies a canvas to measure text on, using the button's own font. The
    // hotkey mark is stripped as in Paint.
    TBitmap measure(1, 1);
    measure.Canvas()->Font()->Assign(*b->Font());
    const TSize ts = measure.Canvas()->TextExtent(StripHotkey(b->Caption()));
    const int iw = FImages ? FImages->Width() : 0, ih = FImages ? FImages->Height() : 0;
    if (FList) {
      w = std::max(w, iw + kToolBarCaptionGap + ts.cx + 8);
      h = std::max(h, std::max(ih, ts.cy) + 6);
    } else {
      w = std::max(w, std::max(iw, ts.cx) + 8);
      h = std::max(h, ih + 1 + ts.cy + 6);
    }
  }
  if (b->Style() == tbsDropDown) w += TToolButton::DropDownWidth;
  return TSize(w, h);
}

void TToolBar::LayoutButtons() {
  // AlignControls lays out too, so a SetBounds below that leads back here must not start a second
  // pass.
  if (FLayingOut) return;
  FLayingOut = true;
  int x = 0, y = 0, rowHeight = 0;
  const int avail = ClientWidth();
  for (TToolButton* b : FButtons) {
    if (!b->Visible()) continue;
    const TSize s = ButtonSize(b);
    // With 100 pixels available, four buttons of 23 reach 92 and the fifth, ending at 115, starts
    // a new row. The x > 0 test keeps a button wider than the bar from leaving an empty row before
    // it.
    if (FWrapable && x > 0 && x + s.cx > avail) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    b->SetBounds(x, y, s.cx, s.cy);
    x += s.cx;
    // The tallest button so far sets how far down the next row starts.
    rowHeight = std::max(rowHeight, s.cy);
  }
  FLayingOut = false;
}

void TToolBar::AlignControls(TControl* control, TRect& rect) {
  // Refits the rows to the current client width each time the bar aligns its controls.
  LayoutButtons();
  TWinControl::AlignControls(control, rect);
}
