/*
 * These controls keep their look in plain fields: a setter stores the value and asks for a
 * repaint, and Paint draws it all anew from the fields. Settings that change a panel's inner area
 * also realign its children. The radio group keeps one button for each string in FItems, and
 * checks come back through ButtonClicked. A splitter drag runs from MouseDown, which fixes the
 * control and its limits, through MouseMove, which works out FNewSize, to MouseUp, which applies
 * it; StopSizing ends the drag on every path.
 */
#include "platform/ExtCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "platform/Exceptions.h"
#include "platform/StdCtrlsQt.h"

// Draws width nested one-pixel frames and leaves rect as the area inside them, so successive calls
// nest. A rect of 0, 0, 10, 10 with width 1 comes back as 1, 1, 9, 9. With width 0 nothing is
// drawn and rect is unchanged.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetStyle(psSolid);
  // Right and Bottom lie one past the last pixel. They are moved onto it for drawing and moved
  // back after the loop.
  rect.Bottom -= 1;
  rect.Right -= 1;
  for (int i = 0; i < width; ++i) {
    canvas->Pen()->SetColor(topColor);
    canvas->Polyline({TPoint(rect.Left, rect.Bottom), TPoint(rect.Left, rect.Top), TPoint(rect.Right, rect.Top)});
    // Drawn second, so bottomColor takes the top right and bottom left corners, where the two
    // lines meet.
    canvas->Pen()->SetColor(bottomColor);
    canvas->Polyline({TPoint(rect.Right, rect.Top), TPoint(rect.Right, rect.Bottom), TPoint(rect.Left - 1, rect.Bottom)});
    rect.Inflate(-1, -1);
  }
  rect.Bottom += 1;
  rect.Right += 1;
}

// ---------------------------------------------------------------------------
// TCustomPanel

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 41); }

// For settings that alter AdjustClientRect: the children must be placed again, not only the panel
// repainted.
void TCustomPanel::Changed() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut v) {
  FBevelInner = v;
  Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut v) {
  FBevelOuter = v;
  Changed();
}

// The width is at least 1, so a bevel is removed with bvNone and not with a width of 0.
void TCustomPanel::SetBevelWidth(int v) {
  FBevelWidth = std::max(1, v);
  Changed();
}

void TCustomPanel::SetBorderWidth(int v) {
  FBorderWidth = std::max(0, v);
  Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle s) {
  FBorderStyle = s;
  Changed();
}

// The caption does not affect the client area, so a repaint is enough here.
void TCustomPanel::SetAlignment(TAlignment a) {
  FAlignment = a;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment a) {
  FVerticalAlignment = a;
  Invalidate();
}

void TCustomPanel::SetShowCaption(bool v) {
  FShowCaption = v;
  Invalidate();
}

void TCustomPanel::TextChanged() { Invalidate(); }

// Must add up the same frames that Paint draws, or aligned children would cover them. With a
// border style, both bevels, bevel width 2 and border width 3, the inset is 3 + 1 + 2 + 2 = 8,
// plus BevelEdgeSize().
void TCustomPanel::AdjustClientRect(TRect& rect) const {
  int size = FBorderWidth;
  if (FBorderStyle != bsNone) size += 1;
  if (FBevelOuter != bvNone) size += FBevelWidth;
  if (FBevelInner != bvNone) size += FBevelWidth;
  // A bevel kind's frame lies outside the client area: aligned children
  // stay inside it instead of covering it.
  size += BevelEdgeSize();
  rect.Inflate(-size, -size);
}

// Works from the outside in: border line, outer bevel, border width, inner bevel. Each Frame3D
// call shrinks r, so the order decides the nesting, and the caption is laid out in what remains.
void TCustomPanel::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  c->FillRect(r);
  if (FBorderStyle != bsNone) Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    const TColor top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    const TColor bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    // bvSpace takes the room of a bevel but is drawn in the panel's own colour.
    if (cut == bvSpace)
      Frame3D(c, r, Color(), Color(), FBevelWidth);
    else
      Frame3D(c, r, top, bottom, FBevelWidth);
  };
  bevel(FBevelOuter);
  Frame3D(c, r, Color(), Color(), FBorderWidth);
  bevel(FBevelInner);
  if (!FShowCaption || Caption().isEmpty()) return;
  // Without the clear brush the text would paint a background of its own over the panel.
  c->Brush()->SetStyle(bsClear);
  c->Font()->Assign(*Font());
  // Greys the canvas's copy of the font; the panel's own font keeps its colour.
  if (!Enabled()) c->Font()->SetColor(clGrayText);
  unsigned flags = DT_SINGLELINE | DT_EXPANDTABS;
  switch (FAlignment) {
    case taLeftJustify: flags |= DT_LEFT; break;
    case taRightJustify: flags |= DT_RIGHT; break;
    case taCenter: flags |= DT_CENTER; break;
  }
  switch (FVerticalAlignment) {
    case taAlignTop: flags |= DT_TOP; break;
    case taAlignBottom: flags |= DT_BOTTOM; break;
    case taVerticalCenter: flags |= DT_VCENTER; break;
  }
  QString text = Caption();
  c->DrawText(text, r, flags);
}

// ---------------------------------------------------------------------------
// TCustomRadioGroup

namespace {
// A radio button of a group: its check reports to the group.
class TGroupButton : public TRadioButton {
 public:
  // The button has no owner: the group holds it in FButtons, and UpdateButtons deletes it when the
  // items become fewer.
  explicit TGroupButton(TCustomRadioGroup* group) : TRadioButton(nullptr), FGroup(group) { SetParent(group); }
  void Click() override {
    // A button that is not checked stays silent, so the group hears only of the new choice.
    if (Checked()) FGroup->ButtonClicked(this);
  }

 private:
  TCustomRadioGroup* FGroup;
};
}  // namespace

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner)
    : TCustomGroupBox(owner), FItems(std::make_unique<TStringList>()) {
  FControlStyle.Exclude(csAcceptsControls);
  // FItemIndex is brought into range before the buttons are rebuilt. With 5 items and index 4,
  // removing two items leaves index 2; an emptied list gives -1.
  FItems->OnChange = [this](TObject*) {
    if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
    UpdateButtons();
  };
}

TCustomRadioGroup::~TCustomRadioGroup() {
  BeginDestroy();
  // Detached first, so that no change of the list during destruction reaches UpdateButtons.
  FItems->OnChange = nullptr;
}

// The group keeps ownership. The pointer is good only until the items shrink below its index.
TRadioButton* TCustomRadioGroup::Buttons(int index) const {
  if (index < 0 || index >= ButtonCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FButtons[static_cast<size_t>(index)];
}

// Buttons are added and removed at the end only and then all are relabelled, so a button belongs
// to a position and not to a text: deleting the first item deletes the last button.
void TCustomRadioGroup::UpdateButtons() {
  const size_t n = static_cast<size_t>(FItems->Count());
  while (FButtons.size() > n) {
    delete FButtons.back();
    FButtons.pop_back();
  }
  while (FButtons.size() < n) FButtons.push_back(new TGroupButton(this));
  // SetChecked may come back through ButtonClicked, which would change FItemIndex in the middle of
  // the loop and fire Click; the flag stops that.
  FUpdating = true;
  for (size_t i = 0; i < n; ++i) {
    FButtons[i]->SetCaption(FItems->Get(static_cast<int>(i)));
    FButtons[i]->SetChecked(static_cast<int>(i) == FItemIndex);
  }
  FUpdating = false;
  ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons() {
  // Also guards the divisions below, since perCol would be 0.
  if (FButtons.empty()) return;
  const int count = ButtonCount();
  // Rounded up, and the columns are filled from top to bottom. 5 items in 2 columns give (5 + 2 -
  // 1) / 2 = 3 in a column: items 0 to 2, then 3 and 4.
  const int perCol = (count + FColumns - 1) / FColumns;
  const int buttonWidth = (Width() - 10) / FColumns;
  const int fontHeight = FontLineHeight(*Font());
  const int space = Height() - fontHeight - 5;
  const int buttonHeight = std::max(1, space / perCol);
  // Half of the pixels left over by the division go above the first row. A space of 80 for 3 rows
  // gives a height of 26 and a remainder of 2, so 1 pixel is added.
  const int topMargin = fontHeight + 1 + (space % perCol) / 2;
  for (int i = 0; i < count; ++i) {
    TRadioButton* b = FButtons[static_cast<size_t>(i)];
    b->SetBounds((i / perCol) * buttonWidth + 8, (i % perCol) * buttonHeight + topMargin, buttonWidth, buttonHeight);
    b->SetVisible(true);
  }
}

// An index past the end selects the last button and one below -1 selects none. Setting the current
// index again does nothing and fires no event.
void TCustomRadioGroup::SetItemIndex(int index) {
  index = std::clamp(index, -1, ButtonCount() - 1);
  if (index == FItemIndex) return;
  if (FItemIndex >= 0) FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(false);
  // Stored before the new button is checked, so an OnClick handler already reads the new index.
  FItemIndex = index;
  // Checking the button reports back and fires OnClick.
  if (index >= 0) FButtons[static_cast<size_t>(index)]->SetChecked(true);
}

// The way in for user clicks and for SetItemIndex alike. The position in FButtons is the item
// index.
void TCustomRadioGroup::ButtonClicked(TRadioButton* button) {
  if (FUpdating) return;
  auto it = std::find(FButtons.begin(), FButtons.end(), button);
  if (it == FButtons.end()) return;
  FItemIndex = static_cast<int>(it - FButtons.begin());
  Click();
}

void TCustomRadioGroup::SetColumns(int n) {
  // ArrangeButtons divides by FColumns, so it must never be 0.
  FColumns = std::clamp(n, 1, 16);
  ArrangeButtons();
}

void TCustomRadioGroup::Resize() {
  TCustomGroupBox::Resize();
  ArrangeButtons();
}

void TCustomRadioGroup::FontChanged() {
  TCustomGroupBox::FontChanged();
  ArrangeButtons();
}

// ---------------------------------------------------------------------------
// TSplitter

namespace {
// The band shown while a splitter is dragged. It inverts what is under
// it, so it shows on any background; the mouse and focus pass it by.
class TSplitterBand : public QWidget {
 public:
  TSplitterBand(QWidget* parent, bool hatched) : QWidget(parent), FHatched(hatched) {
    setObjectName(QStringLiteral("splitterBand"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // XOR with white flips the colour bits below: black turns white and white turns black. The
    // hatch does so only where its pattern has dots.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The hatch is anchored to the parent, so it does not crawl as the band moves.
    p.setBrushOrigin(-pos());
    p.fillRect(rect(), FHatched ? QBrush(Qt::white, Qt::Dense4Pattern) : QBrush(Qt::white));
  }

 private:
  bool FHatched;
};

// Esc while a splitter is dragged, wherever the keyboard focus is, ends
// the drag; the key goes no further, so it does not also close the window.
class TSplitterEscape : public QObject {
 public:
  explicit TSplitterEscape(std::function<void()> cancel) : FCancel(std::move(cancel)) {
    // A filter on the application object sees the keys before whichever widget has the focus.
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
    // Qt asks with ShortcutOverride before it looks for shortcuts. Accepting keeps Esc from
    // triggering one, so it arrives again as a KeyPress, and that one cancels the drag.
    if (e->type() == QEvent::ShortcutOverride) {
      e->accept();
      return true;
    }
    FCancel();
    return true;
  }

 private:
  std::function<void()> FCancel;
};
}  // namespace

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle.Exclude(csClickEvents);
  SetBounds(0, 0, 3, 100);
  SetAlign(alLeft);
  UpdateCursor();
}

// The escape filter calls back into this object, so it must not outlive the splitter.
TSplitter::~TSplitter() { StopSizing(); }

// Common end of a drag: mouse up, Esc, loss of the sized control and destruction. It applies no
// size, so Esc drops a pending one, but sizes already applied under rsUpdate stay. Calling it with
// no drag under way does no harm.
void TSplitter::StopSizing() {
  HideBand();
  FControl = nullptr;
  // Esc may be ending the drag from inside the filter: free it later.
  if (FEscape) {
    qApp->removeEventFilter(FEscape);
    FEscape->deleteLater();
  }
  FEscape = nullptr;
}

// Makes the band on the first call of a drag and only moves it after that. Other resize styles
// show none.
void TSplitter::ShowBand() {
  if (FResizeStyle != rsPattern && FResizeStyle != rsLine) return;
  if (!Parent() || !Parent()->HandleAllocated()) return;
  QWidget* pw = Parent()->ClientWidget();
  if (!pw) return;
  if (!FBand) {
    FBand = new TSplitterBand(pw, FResizeStyle == rsPattern);
  }
  // Where the splitter lands when the size is applied.
  int split = FNewSize - FStartSize;
  // A control on the right or bottom grows as the splitter moves back: from 100 to 120, the band
  // goes 20 pixels left or up.
  if (Align() == alRight || Align() == alBottom) split = -split;
  TRect r = BoundsRect();
  if (Horizontal())
    r.Offset(split, 0);
  else
    r.Offset(0, split);
  FBand->setGeometry(r.Left, r.Top, r.Width(), r.Height());
  FBand->raise();
  FBand->show();
}

void TSplitter::HideBand() {
  if (FBand) delete FBand.data();
}

void TSplitter::Notification(TComponent* component, bool inserted) {
  TGraphicControl::Notification(component, inserted);
  if (!inserted && component == FControl) StopSizing();
}

void TSplitter::UpdateCursor() {
  const TCursor want = Horizontal() ? crHSplit : crVSplit;
  // Replaces only the default cursor or one of the two splitter cursors; one that the program
  // chose stays.
  if (Cursor() != want && (Cursor() == crDefault || Cursor() == crHSplit || Cursor() == crVSplit)) SetCursor(want);
}

void TSplitter::Resize() {
  UpdateCursor();
  TGraphicControl::Resize();
}

void TSplitter::SetBeveled(bool v) {
  FBeveled = v;
  Invalidate();
}

void TSplitter::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  c->FillRect(r);
  // The frame is stretched 2 pixels past both ends of the splitter, so its short sides fall
  // outside and only the two long lines show.
  if (FBeveled) {
    if (Horizontal())
      r.Inflate(-1, 2);
    else
      r.Inflate(2, -1);
    Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
  }
}

// Looks for the control one pixel beyond the edge the splitter is aligned to: for alLeft at Left
// 100 the point is at 99. Only a visible, enabled control with the same Align counts. Null means
// there is nothing to size, and MouseDown then starts no drag.
TControl* TSplitter::FindControl() const {
  if (!Parent()) return nullptr;
  TPoint p(Left(), Top());
  switch (Align()) {
    case alLeft: p.X -= 1; break;
    case alRight: p.X += Width(); break;
    case alTop: p.Y -= 1; break;
    case alBottom: p.Y += Height(); break;
    default: return nullptr;
  }
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (c == this || !c->Visible() || !c->Enabled() || c->Align() != Align()) continue;
    TRect r = c->BoundsRect();
    // A control aligned with margins meets the splitter at their edge.
    if (c->AlignWithMargins()) {
      r.Left -= c->Margins().Left(), r.Top -= c->Margins().Top();
      r.Right += c->Margins().Right(), r.Bottom += c->Margins().Bottom();
    }
    // A collapsed control still counts at its edge.
    if (r.Width() == 0) (Align() == alLeft || Align() == alTop) ? r.Left -= 1 : r.Right += 1;
    if (r.Height() == 0) (Align() == alLeft || Align() == alTop) ? r.Top -= 1 : r.Bottom += 1;
    if (r.Contains(p)) return c;
  }
  return nullptr;
}

namespace {
// The least size of Control on the axis: its own constraint, or what its
// client-aligned children need with the children beside them on the axis.
int LeastSize(TControl* Control, bool Horizontal) {
  int least = Horizontal ? Control->Constraints().MinWidth() : Control->Constraints().MinHeight();
  auto* w = dynamic_cast<TWinControl*>(Control);
  if (!w) return least;
  // Starts with the control's own frame, the part of its size that is not client area.
  int fixed = Horizontal ? w->Width() - w->ClientWidth() : w->Height() - w->ClientHeight();
  int client = 0;
  for (int i = 0; i < w->ControlCount(); ++i) {
    TControl* c = w->Controls(i);
    if (!c->Visible()) continue;
    if (c->Align() == alClient)
      client = std::max(client, LeastSize(c, Horizontal));
    else if (Horizontal && (c->Align() == alLeft || c->Align() == alRight))
      fixed += c->Width();
    else if (!Horizontal && (c->Align() == alTop || c->Align() == alBottom))
      fixed += c->Height();
  }
  // Children beside the client-aligned one count only when that one has a least size. A child
  // needing 100 next to a left-aligned one of 50, in a frame of 4, makes 154.
  if (client > 0) least = std::max(least, client + fixed);
  return least;
}
}  // namespace

// The handler may change newSize as well as refuse it; without a handler any size is accepted.
bool TSplitter::CanResize(int& newSize) {
  bool accept = true;
  if (OnCanResize) OnCanResize(this, newSize, accept);
  return accept;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  FControl = FindControl();
  if (!FControl) return;
  // Kept in screen coordinates, because the splitter itself moves during an rsUpdate drag and its
  // client coordinates move with it.
  FDownPos = ClientToScreen(TPoint(x, y));
  // The space the control may take: all but the other controls on the
  // same axis and MinSize for what stays in the middle.
  const bool h = Horizontal();
  // The loop also subtracts the splitter and the sized control, whose own size is added back
  // below. With a client width of 500, FMinSize 30, a control of 100, a splitter of 3 and a
  // right-aligned control of 80, the limit is 500 - 30 - 100 - 3 - 80 + 100 = 387.
  FMaxSize = (h ? Parent()->ClientWidth() : Parent()->ClientHeight()) - FMinSize;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (!c->Visible()) continue;
    if (h && (c->Align() == alLeft || c->Align() == alRight)) FMaxSize -= c->Width();
    if (!h && (c->Align() == alTop || c->Align() == alBottom)) FMaxSize -= c->Height();
  }
  FStartSize = h ? FControl->Width() : FControl->Height();
  FMaxSize += FStartSize;
  FLeastSize = LeastSize(FControl, h);
  // A click without a move therefore ends in UpdateControlSize with nothing to do.
  FNewSize = FStartSize;
  if (!FEscape) FEscape = new TSplitterEscape([this] { StopSizing(); });
  ShowBand();
}

// A sized control of another owner sends no notification when it is freed;
// it leaves its parent's controls, which the splitter shares.
bool TSplitter::DragControlGone() {
  // True as well when no drag is under way, so the mouse handlers need just this one test. The
  // loop compares pointers and does not touch the control, which may already be freed.
  if (!FControl) return true;
  for (int i = 0; Parent() && i < Parent()->ControlCount(); ++i)
    if (Parent()->Controls(i) == FControl) return false;
  StopSizing();
  return true;
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (DragControlGone() || !shift.Contains(ssLeft)) return;
  const TPoint sp = ClientToScreen(TPoint(x, y));
  int split = Horizontal() ? sp.X - FDownPos.X : sp.Y - FDownPos.Y;
  if (Align() == alRight || Align() == alBottom) split = -split;
  // Measured from the start of the drag and not from the last move, so limiting and snapping do
  // not add up to a drift.
  int size = FStartSize + split;
  if (size < FMinSize)
    size = FMinSize;
  else if (size > FMaxSize)
    size = FMaxSize;
  // The handler sees the size after limiting. When it refuses, FNewSize keeps the last accepted
  // size, which mouse up then applies.
  if (!CanResize(size)) return;
  // With FMinSize 30 a pull to 25 is first limited to 30 and then snaps to 0; an FLeastSize of 50
  // raises that to 50.
  if (size <= FMinSize && FAutoSnap) size = 0;
  // The control's own minimum holds, snapped or not.
  if (size < FLeastSize) size = FLeastSize;
  FNewSize = size;
  if (FResizeStyle == rsUpdate)
    UpdateControlSize();
  else
    ShowBand();
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (DragControlGone() || button != mbLeft) return;
  // The size must be applied before StopSizing, which clears FControl. Under rsUpdate the moves
  // have already applied it.
  HideBand();
  if (FResizeStyle != rsUpdate) UpdateControlSize();
  StopSizing();
}

// Needs FControl set. An unchanged size causes no realign and no OnMoved; otherwise OnMoved fires
// after the realign, when the new layout is in place.
void TSplitter::UpdateControlSize() {
  const int current = Horizontal() ? FControl->Width() : FControl->Height();
  if (FNewSize == current) return;
  if (Horizontal())
    FControl->SetWidth(FNewSize);
  else
    FControl->SetHeight(FNewSize);
  if (Parent()) Parent()->Realign();
  if (OnMoved) OnMoved(this);
}

// ---------------------------------------------------------------------------
// TImage

TImage::TImage(TComponent* owner) : TGraphicControl(owner), FPicture(std::make_unique<TPicture>()) {
  SetBounds(0, 0, 105, 105);
  FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

// Keeps the picture from calling back into an image that is being destroyed.
TImage::~TImage() { FPicture->OnChange = nullptr; }

// This canvas draws into the picture and not on the screen. An empty picture first gets a bitmap
// of the control's size; a graphic of another kind raises EInvalidOperation.
TCanvas* TImage::Canvas() {
  if (!FPicture->Graphic()) FPicture->Bitmap()->SetSize(Width(), Height());
  if (!dynamic_cast<TBitmap*>(FPicture->Graphic()))
    throw EInvalidOperation(QStringLiteral("Can only modify an image if it contains a bitmap"));
  return FPicture->Bitmap()->Canvas();
}

void TImage::PictureChanged() {
  // Set only when it differs: if the graphic reports that as a change, the second call finds both
  // equal and the chain ends.
  if (TGraphic* g = FPicture->Graphic(); g && g->Transparent() != FTransparent) g->SetTransparent(FTransparent);
  AdjustSize();
  Invalidate();
}

void TImage::SetStretch(bool v) {
  FStretch = v;
  Invalidate();
}

void TImage::SetCenter(bool v) {
  FCenter = v;
  Invalidate();
}

void TImage::SetProportional(bool v) {
  FProportional = v;
  Invalidate();
}

void TImage::SetTransparent(bool v) {
  FTransparent = v;
  if (TGraphic* g = FPicture->Graphic()) g->SetTransparent(v);
  Invalidate();
}

bool TImage::CanAutoSize(int& newWidth, int& newHeight) {
  // Without a picture the control keeps its size.
  if (!FPicture->Graphic() || FPicture->Graphic()->Empty()) return false;
  newWidth = FPicture->Width();
  newHeight = FPicture->Height();
  return true;
}

// Where Paint puts the picture, in client coordinates. Proportional without stretch only shrinks a
// picture that is too large; with stretch it enlarges too.
TRect TImage::DestRect() const {
  int w = FPicture->Width();
  int h = FPicture->Height();
  const int cw = ClientWidth();
  const int ch = ClientHeight();
  if (FStretch || (FProportional && (w > cw || h > ch))) {
    if (FProportional && w > 0 && h > 0) {
      const double aspect = static_cast<double>(w) / h;
      // The longer side is fitted first, and the other side takes over if the result is still too
      // large. A 200 x 100 picture in a 100 x 40 area first gives 100 x 50, then 80 x 40.
      if (w > h) {
        w = cw;
        h = static_cast<int>(std::trunc(cw / aspect));
        if (h > ch) {
          h = ch;
          w = static_cast<int>(std::trunc(ch * aspect));
        }
      } else {
        h = ch;
        w = static_cast<int>(std::trunc(ch * aspect));
        if (w > cw) {
          w = cw;
          h = static_cast<int>(std::trunc(cw / aspect));
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect r(0, 0, w, h);
  // A picture larger than the area gets a negative offset, so it is cut equally on both sides.
  if (FCenter) r.Offset((cw - w) / 2, (ch - h) / 2);
  return r;
}

void TImage::Paint() {
  TGraphic* g = FPicture->Graphic();
  if (!g || g->Empty()) return;
  // The base class must be named: Canvas() of this class would draw the picture into its own
  // bitmap.
  TGraphicControl::Canvas()->StretchDraw(DestRect(), g);
}

// ---------------------------------------------------------------------------
// TPaintBox

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

void TPaintBox::Paint() {
  if (OnPaint) OnPaint(this);
}

// ---------------------------------------------------------------------------
// TBevel

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle.Exclude(csClickEvents);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape s) {
  FShape = s;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle s) {
  FStyle = s;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* c = Canvas();
  TColor c1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor c2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psSolid);
  // c1 and c2 are captured by reference, so the colours that bsFrame changes between its two calls
  // take effect.
  auto rect = [&](const TRect& r) {
    c->Pen()->SetColor(c1);
    c->Polyline({TPoint(r.Left, r.Bottom), TPoint(r.Left, r.Top), TPoint(r.Right, r.Top)});
    c->Pen()->SetColor(c2);
    c->Polyline({TPoint(r.Right, r.Top), TPoint(r.Right, r.Bottom), TPoint(r.Left, r.Bottom)});
  };
  auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
    c->Pen()->SetColor(color);
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
  };
  const int w = Width(), h = Height();
  switch (FShape) {
    case bsBox: rect(TRect(0, 0, w - 1, h - 1)); break;
    // Two one-colour rectangles, the second one pixel up and to the left and drawn over the first,
    // make an engraved or raised line.
    case bsFrame: {
      const TColor t = c1;
      c1 = c2;
      rect(TRect(1, 1, w - 1, h - 1));
      c1 = c2 = t;
      rect(TRect(0, 0, w - 2, h - 2));
      break;
    }
    case bsTopLine:
      line(c1, 0, 0, w, 0);
      line(c2, 0, 1, w, 1);
      break;
    case bsBottomLine:
      line(c1, 0, h - 2, w, h - 2);
      line(c2, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(c1, 0, 0, 0, h);
      line(c2, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(c1, w - 2, 0, w - 2, h);
      line(c2, w - 1, 0, w - 1, h);
      break;
    case bsSpacer: break;
  }
}

// ---------------------------------------------------------------------------
// TShape

TShape::TShape(TComponent* owner)
    : TGraphicControl(owner), FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>()) {
  SetBounds(0, 0, 65, 65);
  // Lets a change made directly on the brush or pen repaint the shape.
  FBrush->OnChange = [this](TObject*) { Invalidate(); };
  FPen->OnChange = [this](TObject*) { Invalidate(); };
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType s) {
  FShape = s;
  Invalidate();
}

void TShape::Paint() {
  TCanvas* c = Canvas();
  c->SetPen(*FPen);
  c->SetBrush(*FBrush);
  const int pw = FPen->Width();
  // The outline is moved in by half the pen so that a thick pen stays inside the control. Width 65
  // and pen 3 give x = 1 and w = 63, a rectangle from 1 to 64.
  int x = pw / 2, y = x;
  int w = Width() - pw + 1;
  int h = Height() - pw + 1;
  // For a pen of 0 the formula gives one pixel too many, 66 for a width of 65.
  if (pw == 0) {
    --w;
    --h;
  }
  // The side of the square shapes, which are centred: 65 x 45 gives 45, moved 10 to the right. A
  // quarter of it rounds the corners of both round shapes.
  const int s = std::min(w, h);
  if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  switch (FShape) {
    case stRectangle:
    case stSquare: c->Rectangle(x, y, x + w, y + h); break;
    case stRoundRect:
    case stRoundSquare: c->RoundRect(x, y, x + w, y + h, s / 4, s / 4); break;
    case stEllipse:
    case stCircle: c->Ellipse(x, y, x + w, y + h); break;
  }
}
