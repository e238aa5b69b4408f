/*
 * Builds tab strips with pages, a header, a status bar, a progress bar and a date picker on Qt.
 * The tab controls and the picker place Qt widgets inside a TControlWidget, the progress bar wraps
 * a Qt one, and the header and status bar paint themselves. Setters store a field and then push
 * the state to the screen; for the Qt-backed controls that push does nothing until the widget
 * exists, and creating the widget repeats it. Change events come from the paths the user's actions
 * take, not from the setters.
 */
#include "platform/ComCtrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <algorithm>
#include <cmath>

#include "platform/ControlsQt.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/GraphicsQt.h"
#include "platform/Imaging.h"

namespace {
// Position of an item in its owner's list; -1 when not there.
template <class T>
int IndexOfItem(const std::vector<std::unique_ptr<T>>& items, const T* item) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == item) return static_cast<int>(i);
  return -1;
}

// The tab bars' style: a tab is its text with 6 pixels on either side (at
// 96 dpi), as the forms were laid out for; the style's own padding is twice
// that, and a row of tabs that fits its control there ran past it here.
class TTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // The metric covers both sides of the text: 12 pixels at 96 dpi, 18 at 144. The lower bound
    // leaves at least one pixel per side when the division comes out as 0.
    if (metric == QStyle::PM_TabBarTabHSpace) return 2 * std::max(1, 6 * Screen->PixelsPerInch() / 96);
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

QStyle* TabStyle() {
  // One style serves every strip. It is a child of the application and dies with it; the QPointer
  // then reads null, so a later application gets a new style instead of a dangling one.
  static QPointer<QStyle> style;
  if (!style) {
    style = new TTabStyle;
    style->setParent(qApp);
  }
  return style;
}
}  // namespace

// ---------------------------------------------------------------------------
// The Qt tab bar: shows the tabs; clicks go through the control (so that
// OnChanging can refuse them) and owner-drawn tabs paint through it.

class TTabBarWidget : public QTabBar {
 public:
  TTabBarWidget(TCustomTabControl* control, QWidget* parent) : QTabBar(parent), FControl(control) {
    setStyle(TabStyle());
    setDrawBase(true);
    setFocusPolicy(Qt::NoFocus);
    // Focus events go to the parent, so without this filter the strip would not redraw its current
    // tab when the focus comes or goes.
    parent->installEventFilter(this);
  }

 protected:
  // The control holds the keyboard, not this strip: its current tab shows
  // the focus for it.
  void initStyleOption(QStyleOptionTab* option, int tabIndex) const override {
    QTabBar::initStyleOption(option, tabIndex);
    if (tabIndex == currentIndex() && parentWidget()->hasFocus()) option->state |= QStyle::State_HasFocus;
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == parentWidget() && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) update();
    return QTabBar::eventFilter(watched, e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // The control's MouseDown (through the event filter) switches tabs.
    e->accept();
  }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  // QTabBar would switch tabs on the wheel by itself, without asking OnChanging.
  void wheelEvent(QWheelEvent* e) override { e->ignore(); }
  void changeEvent(QEvent* e) override {
    // Tab sizes follow the font and the style.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange ||
        e->type() == QEvent::LayoutDirectionChange)
      FControl->ForgetTabHints();
    QTabBar::changeEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    // The control paints its tabs itself, under this strip, which stays
    // transparent.
    if (FControl->PaintsWindow()) return;
    if (!FControl->OwnerDraw()) {
      if (FControl->WrapsTabs())
        PaintRows();
      else
        QTabBar::paintEvent(e);
      return;
    }
    // Handlers of the application run in here, and an exception must not travel up through Qt's
    // event dispatch.
    try {
      FControl->DrawTabs(this);
    } catch (...) {
      Application->HandleException(FControl);
    }
  }

 public:
  // Makes Qt's protected size hint available to the control, which caches it.
  QSize TabHint(int index) const { return tabSizeHint(index); }

 private:
  // Tabs in rows, the current one drawn last so that it lies on top.
  void PaintRows() {
    QPainter p(this);
    // These rectangles are in the strip's own coordinates, as the painter is; TabRect is what
    // shifts them to the control's.
    const std::vector<TRect> rects = FControl->WrappedTabRects(nullptr);
    const int current = currentIndex();
    const auto paintTab = [&](int i) {
      QStyleOptionTab opt;
      initStyleOption(&opt, i);
      opt.rect = ToQRect(rects[static_cast<size_t>(i)]);
      opt.position = QStyleOptionTab::Middle;
      style()->drawControl(QStyle::CE_TabBarTab, &opt, &p, this);
    };
    for (int i = 0; i < count() && i < static_cast<int>(rects.size()); ++i)
      if (i != current) paintTab(i);
    if (current >= 0 && current < static_cast<int>(rects.size())) paintTab(current);
  }

  TCustomTabControl* FControl;
};

// ---------------------------------------------------------------------------
// TCustomTabControl

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner), FCanvas(std::make_unique<TCanvas>()) {
  SetTabStop(true);
}

TCustomTabControl::~TCustomTabControl() = default;

QWidget* TCustomTabControl::CreateWidget() {
  auto* w = new TControlWidget(this);
  // The strip is a Qt child of the control's widget and is deleted with it. UpdateTabBar then
  // fills it with the texts and the current tab stored before there was a widget.
  FTabBar = new TTabBarWidget(this, w);
  FTabBar->setExpanding(false);
  HookWidget(FTabBar);
  UpdateTabBar();
  return w;
}

// The thickness of the strip: its height at the top or bottom, its width at the left or right. It
// creates the widget if needed, because only Qt can measure the tabs. Without tabs it is 0, which
// makes PlaceTabBar hide the strip. FBarHint below 0 means not measured yet.
int TCustomTabControl::TabBarHeight() const {
  if (!FTabBar) const_cast<TCustomTabControl*>(this)->Widget();
  if (!FTabBar || FTabBar->count() == 0) return 0;
  if (WrapsTabs()) {
    int h = 0;
    WrappedTabRects(&h);
    return h;
  }
  if (FBarHint < 0) {
    const QSize s = FTabBar->sizeHint();
    FBarHint = FTabPosition == tpLeft || FTabPosition == tpRight ? s.width() : s.height();
  }
  return FBarHint;
}

// The first call measures all tabs, as the wrapped layout is worked out again for each paint and
// hit test. The index is not checked and must be below the strip's tab count.
TSize TCustomTabControl::TabHint(int index) const {
  if (FTabHints.empty()) {
    const int n = FTabBar ? FTabBar->count() : 0;
    FTabHints.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const QSize s = FTabBar->TabHint(i);
      FTabHints.emplace_back(s.width(), s.height());
    }
  }
  return FTabHints[static_cast<size_t>(index)];
}

// Has to follow every change of texts, tab position, font or style; otherwise the layout goes on
// using the old sizes.
void TCustomTabControl::ForgetTabHints() const {
  FTabHints.clear();
  FBarHint = -1;
}

void TCustomTabControl::PlaceTabBar() {
  if (!FTabBar) return;
  const int w = Width(), h = Height();
  const int t = TabBarHeight();
  switch (FTabPosition) {
    case tpTop: FTabBar->setGeometry(0, 0, w, t); break;
    case tpBottom: FTabBar->setGeometry(0, h - t, w, t); break;
    case tpLeft: FTabBar->setGeometry(0, 0, t, h); break;
    case tpRight: FTabBar->setGeometry(w - t, 0, t, h); break;
  }
  FTabBar->setVisible(t > 0);
}

void TCustomTabControl::SetTabTexts(const QStringList& texts, int current) {
  FTabTexts = texts;
  FShownTab = current;
  UpdateTabBar();
}

void TCustomTabControl::UpdateTabBar() {
  if (!FTabBar) return;
  // Refilling the strip moves Qt's current index, and no signal should go out for that.
  const QSignalBlocker block(FTabBar);
  while (FTabBar->count() > FTabTexts.size()) FTabBar->removeTab(FTabBar->count() - 1);
  // Existing tabs are renamed and only missing ones added, so three tabs given two texts lose the
  // last and keep the others.
  for (int i = 0; i < FTabTexts.size(); ++i) {
    if (i < FTabBar->count())
      FTabBar->setTabText(i, FTabTexts[i]);
    else
      FTabBar->addTab(FTabTexts[i]);
  }
  switch (FTabPosition) {
    case tpTop: FTabBar->setShape(QTabBar::RoundedNorth); break;
    case tpBottom: FTabBar->setShape(QTabBar::RoundedSouth); break;
    case tpLeft: FTabBar->setShape(QTabBar::RoundedWest); break;
    case tpRight: FTabBar->setShape(QTabBar::RoundedEast); break;
  }
  if (FShownTab >= 0 && FShownTab < FTabBar->count()) FTabBar->setCurrentIndex(FShownTab);
  // Wrapped rows are laid out here; Qt's scroll buttons would cover them.
  FTabBar->setUsesScrollButtons(!WrapsTabs());
  // The order matters: the cached sizes go first, PlaceTabBar then measures again, and Realign
  // comes last because the display area depends on the new thickness.
  ForgetTabHints();
  PlaceTabBar();
  FTabBar->update();
  Realign();
}

void TCustomTabControl::SetTabPosition(TTabPosition v) {
  if (v == FTabPosition) return;
  FTabPosition = v;
  UpdateTabBar();
}

void TCustomTabControl::SetOwnerDraw(bool v) {
  FOwnerDraw = v;
  if (FTabBar) FTabBar->update();
}

void TCustomTabControl::Resize() {
  // The strip is placed before the inherited handling, since a new width can change the number of
  // wrapped rows and with it the display area.
  PlaceTabBar();
  TWinControl::Resize();
}

void TCustomTabControl::SetMultiLine(bool v) {
  if (v == FMultiLine) return;
  FMultiLine = v;
  UpdateTabBar();
}

bool TCustomTabControl::WrapsTabs() const {
  // Strips at the left or right stay in a single run even when FMultiLine is set. Before the
  // widget exists the answer is false.
  return FMultiLine && FTabBar && (FTabPosition == tpTop || FTabPosition == tpBottom);
}

int TCustomTabControl::RowCount() {
  // WrapsTabs needs the strip, so the widget is created before asking.
  Widget();
  if (!FTabBar || FTabBar->count() == 0) return 0;
  return WrapsTabs() ? WrappedRowCount() : 1;
}

int TCustomTabControl::WrappedRowCount() const {
  int h = 0;
  const std::vector<TRect> r = WrappedTabRects(&h);
  int rows = 0;
  std::vector<int> tops;
  // Tabs of one row share their Top, so the number of distinct tops is the number of rows.
  for (const TRect& t : r)
    if (std::find(tops.begin(), tops.end(), t.Top) == tops.end()) tops.push_back(t.Top);
  rows = static_cast<int>(tops.size());
  return rows;
}

// Lays the tabs out in rows, in strip coordinates and indexed by tab. Three tabs of 80 by 20 in a
// width of 200 give the rows {0, 1} and {2}; stretched, the first two become 100 wide and the
// third 200. The total height, here 40, goes to the optional pointer, and is 0 when there are no
// tabs.
std::vector<TRect> TCustomTabControl::WrappedTabRects(int* height) const {
  std::vector<TRect> rects;
  const int n = FTabBar ? FTabBar->count() : 0;
  if (height) *height = 0;
  if (n == 0) return rects;
  const int avail = std::max(1, Width());
  // Fill rows left to right.
  std::vector<std::vector<int>> rows(1);
  std::vector<int> widths(static_cast<size_t>(n));
  int x = 0, rowHeight = 0;
  for (int i = 0; i < n; ++i) {
    const TSize s = TabHint(i);
    widths[static_cast<size_t>(i)] = s.cx;
    rowHeight = std::max(rowHeight, s.cy);
    // With x > 0 a tab wider than the strip still goes into the row at hand when that is empty, so
    // no empty row arises.
    if (x > 0 && x + s.cx > avail) {
      rows.emplace_back();
      x = 0;
    }
    rows.back().push_back(i);
    x += s.cx;
  }
  const int rowCount = static_cast<int>(rows.size());
  int currentRow = 0;
  for (int r = 0; r < rowCount; ++r)
    for (int i : rows[static_cast<size_t>(r)])
      if (i == FShownTab) currentRow = r;
  rects.resize(static_cast<size_t>(n));
  for (int r = 0; r < rowCount; ++r) {
    const std::vector<int>& row = rows[static_cast<size_t>(r)];
    // Rows of several are stretched to the full width, as the original does.
    int total = 0;
    for (int i : row) total += widths[static_cast<size_t>(i)];
    const int extra = rowCount > 1 ? std::max(0, avail - total) : 0;
    // Distance from the display area: the current tab's row lies next to it.
    const int k = (r - currentRow + rowCount) % rowCount;
    // With two rows of height 20, a strip on top and the current tab in row 1, row 0 has k = 1 and
    // top 0, and row 1 has k = 0 and top 20, right above the page. At the bottom the order is
    // mirrored.
    const int top = FTabPosition == tpBottom ? k * rowHeight : (rowCount - 1 - k) * rowHeight;
    int left = 0;
    for (size_t j = 0; j < row.size(); ++j) {
      // The pixels left over by the division go to the first tabs, so a stretched row ends exactly
      // at the edge: 41 spare pixels over two tabs add 21 and 20.
      const int w = widths[static_cast<size_t>(row[j])] + extra / static_cast<int>(row.size()) +
                    (static_cast<int>(j) < extra % static_cast<int>(row.size()) ? 1 : 0);
      rects[static_cast<size_t>(row[j])] = TRect(left, top, left + w, top + rowHeight);
      left += w;
    }
  }
  if (height) *height = rowCount * rowHeight;
  return rects;
}

// The rectangle is in the control's coordinates, hence the offset by the strip's position. An
// index outside the strip gives a default TRect.
TRect TCustomTabControl::TabRect(int index) {
  Widget();
  if (!FTabBar || index < 0 || index >= FTabBar->count()) return TRect();
  if (WrapsTabs()) {
    TRect r = WrappedTabRects(nullptr)[static_cast<size_t>(index)];
    r.Offset(FTabBar->x(), FTabBar->y());
    return r;
  }
  TRect r = FromQRect(FTabBar->tabRect(index));
  r.Offset(FTabBar->x(), FTabBar->y());
  return r;
}

int TCustomTabControl::IndexOfTabAt(int x, int y) {
  Widget();
  if (!FTabBar) return -1;
  // Qt knows its own single-run layout, not the wrapped rows, so its tabAt would not match what is
  // painted.
  if (WrapsTabs()) {
    const std::vector<TRect> rects = WrappedTabRects(nullptr);
    const TPoint p(x - FTabBar->x(), y - FTabBar->y());
    for (size_t i = 0; i < rects.size(); ++i)
      if (rects[i].Contains(p)) return static_cast<int>(i);
    return -1;
  }
  return FTabBar->tabAt(QPoint(x - FTabBar->x(), y - FTabBar->y()));
}

TRect TCustomTabControl::DisplayRect() {
  TRect r = ClientRect();
  AdjustClientRect(r);
  return r;
}

// Turns the client area into the display area. A control of 289 by 193 with a strip of 21 on top
// gives (4, 25, 285, 189).
void TCustomTabControl::AdjustClientRect(TRect& rect) const {
  const int t = TabBarHeight();
  constexpr int m = 4;  // the frame around the display area
  rect = TRect(rect.Left + m, rect.Top + m, rect.Right - m, rect.Bottom - m);
  switch (FTabPosition) {
    case tpTop: rect.Top += t; break;
    case tpBottom: rect.Bottom -= t; break;
    case tpLeft: rect.Left += t; break;
    case tpRight: rect.Right -= t; break;
  }
  // A control smaller than its strip and frame gets an empty area, not one of negative size.
  if (rect.Right < rect.Left) rect.Right = rect.Left;
  if (rect.Bottom < rect.Top) rect.Bottom = rect.Top;
}

void TCustomTabControl::DrawTabs(QWidget* bar) {
  QPainter p(bar);
  // The rectangles from TabRect are in the control's coordinates while the painter starts at the
  // strip's corner; the shift lets OnDrawTab use the coordinates it is given.
  p.translate(-bar->x(), -bar->y());
  PaintThroughCanvas(*FCanvas, p, *this, [this] {
    for (int i = 0; i < FTabTexts.size(); ++i) {
      const TRect r = TabRect(i);
      if (OnDrawTab) {
        OnDrawTab(this, i, r, i == FShownTab);
      } else {
        FCanvas->FillRect(r);
        FCanvas->TextOut(r.Left + 6, r.Top + 3, FTabTexts[i]);
      }
    }
  });
}

void TCustomTabControl::PaintWidget(QWidget* widget, const TRect& area) {
  if (!PaintsWindow()) {
    TWinControl::PaintWidget(widget, area);
    return;
  }
  // When the control paints itself, the whole surface including the tabs comes from PaintWindow,
  // and the strip above draws nothing.
  QPainter p(widget);
  try {
    PaintThroughCanvas(*FCanvas, p, *this, [this] { PaintWindow(FCanvas.get()); });
  } catch (...) {
    Application->HandleException(this);
  }
}

// ---------------------------------------------------------------------------
// Visual styles of tabs

bool StyleServicesAvailable() { return QApplication::style() != nullptr; }

void DrawThemedTab(TCanvas* Canvas, TThemedTab Element, const TRect& R) {
  QPainter* p = Canvas ? Canvas->Painter() : nullptr;
  QStyle* style = QApplication::style();
  // A canvas has a painter to offer while something is being painted; without one, or with an
  // empty rectangle, nothing is drawn.
  if (!p || !style || R.Width() <= 0 || R.Height() <= 0) return;
  // The clip and the transformations below must not leak into the caller's later drawing, so the
  // function has to leave through the restore at its end.
  p->save();
  if (Element == ttPane) {
    QStyleOptionTabWidgetFrame opt;
    opt.rect = ToQRect(R);
    opt.state = QStyle::State_Enabled;
    opt.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    opt.palette = QApplication::palette();
    p->fillRect(opt.rect, opt.palette.color(QPalette::Window));
    style->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, p, nullptr);
  } else {
    // Kept to R: a style may draw a selected tab's joint with the page
    // below it.
    p->setClipRect(ToQRect(R), Qt::IntersectClip);
    // Every side is drawn as a tab on top, turned into place: the styles
    // draw the other shapes only for a tab bar widget of their own.
    QStyleOptionTab opt;
    opt.palette = QApplication::palette();
    opt.state = QStyle::State_Enabled;
    opt.position = QStyleOptionTab::Middle;
    opt.shape = QTabBar::RoundedNorth;
    if (Element == ttTabItemSelected || Element == ttTabItemBothEdgeSelected || Element == ttTabItemLeftEdgeSelected ||
        Element == ttTabItemRightEdgeSelected)
      opt.state |= QStyle::State_Selected;
    switch (Element) {
      case ttTabItemBothEdgeNormal:
      case ttTabItemBothEdgeSelected:
        // The origin moves to the bottom left corner and y runs upwards, so the tab's top edge
        // lies on R.Bottom and its open side on R.Top.
        p->translate(R.Left, R.Bottom);
        p->scale(1, -1);
        opt.rect = QRect(0, 0, R.Width(), R.Height());
        break;
      case ttTabItemLeftEdgeNormal:
      case ttTabItemLeftEdgeSelected:
        // After the turn the tab's x axis runs up and its y axis to the right, so its top edge
        // lies on R.Left. Width and height change places for that reason.
        p->translate(R.Left, R.Bottom);
        p->rotate(-90);
        opt.rect = QRect(0, 0, R.Height(), R.Width());
        break;
      case ttTabItemRightEdgeNormal:
      case ttTabItemRightEdgeSelected:
        // Here the x axis runs down and the y axis to the left, which puts the tab's top edge on
        // R.Right.
        p->translate(R.Right, R.Top);
        p->rotate(90);
        opt.rect = QRect(0, 0, R.Height(), R.Width());
        break;
      default: opt.rect = ToQRect(R); break;
    }
    style->drawControl(QStyle::CE_TabBarTabShape, &opt, p, nullptr);
  }
  p->restore();
}

bool TCustomTabControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TCustomTabControl::Change() {
  if (OnChange) OnChange(this);
}

// The path of a user's click: OnChanging may refuse, SelectTab makes the change, and OnChange
// follows once it has succeeded. The setters bypass this method and fire neither event. The
// current tab is turned away first, so clicking it asks nothing.
bool TCustomTabControl::ChangeTabFromUser(int index) {
  if (index < 0 || index == CurrentTab()) return false;
  if (!CanChange()) return false;
  if (!SelectTab(index)) return false;
  Change();
  return true;
}

void TCustomTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    const int index = IndexOfTabAt(x, y);
    if (index >= 0) {
      // The focus is taken before the tab changes, so the control that loses it does so while the
      // old tab is still current.
      if (CanFocus() && !Focused()) SetFocus();
      ChangeTabFromUser(index);
    }
  }
  TWinControl::MouseDown(button, shift, x, y);
}

// ---------------------------------------------------------------------------
// TTabControl

TTabControl::TTabControl(TComponent* owner) : TCustomTabControl(owner), FTabs(std::make_unique<TStringList>()) {
  FTabs->OnChange = [this](TObject*) { TabsChanged(); };
  SetBounds(0, 0, 289, 193);
}

// The handler captures this, so it is detached before the members are destroyed.
TTabControl::~TTabControl() { FTabs->OnChange = nullptr; }

void TTabControl::TabsChanged() { ShowTabs(false); }

void TTabControl::ShowTabs(bool allowNone) {
  const int n = FTabs->Count();
  // Index 3 with two tabs left becomes 1; with no tabs left it becomes -1.
  if (FTabIndex >= n) FTabIndex = n - 1;
  // A change of the tabs makes the first one current when none is; code
  // may leave none current.
  if (FTabIndex < 0 && n > 0 && !allowNone) FTabIndex = 0;
  QStringList texts;
  for (int i = 0; i < n; ++i) texts << FTabs->Strings(i);
  SetTabTexts(texts, FTabIndex);
}

void TTabControl::SetTabIndex(int index) {
  // Any index out of range means no current tab. ShowTabs(true) keeps it so, where a change of the
  // list would pick the first tab.
  if (index < -1 || index >= FTabs->Count()) index = -1;
  FTabIndex = index;
  ShowTabs(true);
}

bool TTabControl::SelectTab(int index) {
  if (index < 0 || index >= FTabs->Count()) return false;
  FTabIndex = index;
  TabsChanged();
  return true;
}

// ---------------------------------------------------------------------------
// TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  // A sheet stays hidden until ShowPage makes it the active one.
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  // A page control being destroyed has already cleared this link, so the sheet then calls nothing.
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pc) { SetParent(pc); }

void TTabSheet::SetParent(TWinControl* parent) {
  if (FPageControl && parent != FPageControl) {
    TPageControl* old = FPageControl;
    // The link is cleared before the old page control is told, and both happen before the parent
    // changes, so that no control lists a sheet it is no longer the parent of.
    FPageControl = nullptr;
    old->RemovePage(this);
  }
  TWinControl::SetParent(parent);
  if (auto* pc = dynamic_cast<TPageControl*>(parent); pc && FPageControl != pc) {
    // The link must be set before InsertPage, because that may show the sheet, and TabIndex
    // answers -1 without it.
    FPageControl = pc;
    pc->InsertPage(this);
  }
}

// Counts all sheets, while TabIndex counts those with a visible tab: with sheets A, B and C and
// B's tab hidden, C has page index 2 and tab index 1.
int TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& l = FPageControl->FPages;
  return static_cast<int>(std::find(l.begin(), l.end(), this) - l.begin());
}

void TTabSheet::SetPageIndex(int index) {
  if (FPageControl) FPageControl->MovePage(this, index);
}

int TTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  int n = 0;
  for (TTabSheet* p : FPageControl->FPages) {
    if (p == this) return n;
    if (p->FTabVisible) ++n;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool v) {
  if (v == FTabVisible) return;
  FTabVisible = v;
  if (!FPageControl) return;
  if (!v && FPageControl->FActivePage == this) {
    // The flag is already false here, so the search cannot return this sheet; when no other tab is
    // visible the control ends up with no active page.
    TTabSheet* next = FPageControl->FindNextPage(this, true, true);
    FPageControl->ShowPage(next != this ? next : nullptr);
  }
  FPageControl->UpdateTabs();
}

void TTabSheet::TextChanged() {
  TWinControl::TextChanged();
  if (FPageControl) FPageControl->UpdateTabs();
}

// ---------------------------------------------------------------------------
// TPageControl

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) { SetBounds(0, 0, 289, 193); }

TPageControl::~TPageControl() {
  BeginDestroy();
  // Sheets go with their parent; they must not call back into a half
  // destroyed page control.
  for (TTabSheet* p : FPages) p->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FPages[static_cast<size_t>(index)];
}

void TPageControl::InsertPage(TTabSheet* page) {
  // The tabs are rebuilt before the sheet may become active. ShowPage then updates them again with
  // the new current tab.
  FPages.push_back(page);
  UpdateTabs();
  Realign();
  // The first page shows by itself, as the tabs start at the first one.
  if (!FActivePage && page->FTabVisible) ShowPage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
  auto it = std::find(FPages.begin(), FPages.end(), page);
  if (it == FPages.end()) return;
  TTabSheet* next = nullptr;
  if (page == FActivePage && !Destroying()) {
    // The successor is looked up while the sheet is still in the list, since its position is where
    // the search starts. The search wraps round and returns the sheet itself when it is the only
    // candidate.
    next = FindNextPage(page, true, true);
    if (next == page) next = nullptr;
  }
  FPages.erase(it);
  page->FPageControl = nullptr;
  if (page == FActivePage) {
    // With no active page left, ShowPage has no old sheet to hide, so the removed one gets no
    // OnHide.
    FActivePage = nullptr;
    if (next) ShowPage(next);
  }
  if (!Destroying()) UpdateTabs();
}

void TPageControl::MovePage(TTabSheet* page, int index) {
  auto it = std::find(FPages.begin(), FPages.end(), page);
  if (it == FPages.end()) return;
  FPages.erase(it);
  // The index is the place in the list after the sheet has been taken out. Moving A to 2 in A, B,
  // C gives B, C, A, and any larger index does the same.
  index = std::clamp(index, 0, PageCount());
  FPages.insert(FPages.begin() + index, page);
  UpdateTabs();
}

// The inverse of TabIndex: sheets with hidden tabs are skipped, and an index without a tab, such
// as -1, gives null.
TTabSheet* TPageControl::PageOfTab(int tabIndex) const {
  int n = 0;
  for (TTabSheet* p : FPages) {
    if (!p->FTabVisible) continue;
    if (n == tabIndex) return p;
    ++n;
  }
  return nullptr;
}

int TPageControl::CurrentTab() const { return FActivePage ? FActivePage->TabIndex() : -1; }

void TPageControl::UpdateTabs() {
  QStringList texts;
  for (TTabSheet* p : FPages)
    if (p->FTabVisible) texts << p->Caption();
  SetTabTexts(texts, CurrentTab());
}

// Switches sheets without asking OnChanging or firing OnChange; callers acting for the user add
// those. The new sheet is laid out, shown and raised before the old one is hidden, so the area is
// not bare in between, and OnShow therefore runs before OnHide. Null leaves no sheet active.
void TPageControl::ShowPage(TTabSheet* page) {
  TTabSheet* old = FActivePage;
  if (page == old) return;
  FActivePage = page;
  if (page) {
    Realign();
    page->SetVisible(true);
    page->BringToFront();
    if (page->OnShow) page->OnShow(page);
  }
  // A handler of OnShow may have moved the old sheet to another parent; then it is no longer this
  // control's to hide.
  if (old && old->FPageControl == this) {
    old->SetVisible(false);
    if (old->OnHide) old->OnHide(old);
  }
  UpdateTabs();
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // A sheet of another page control is ignored, while null is allowed and hides the active one.
  if (page && page->FPageControl != this) return;
  ShowPage(page);
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
  SetActivePage(index >= 0 && index < PageCount() ? FPages[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::SetTabIndex(int index) { SetActivePage(PageOfTab(index)); }

bool TPageControl::SelectTab(int index) {
  TTabSheet* page = PageOfTab(index);
  if (!page) return false;
  ShowPage(page);
  return true;
}

// Walks round the list from the current sheet and looks at that one last, so it comes back when
// nothing else fits; callers compare for that. With three sheets, forward from 2 leads to 0.
TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
  if (FPages.empty()) return nullptr;
  const int n = PageCount();
  auto it = std::find(FPages.begin(), FPages.end(), current);
  // An unknown or null sheet starts at the far end, so the first one looked at is 0 going forward
  // and n - 1 going back.
  int start = it == FPages.end() ? (goForward ? n - 1 : 0) : static_cast<int>(it - FPages.begin());
  int i = start;
  do {
    i = goForward ? (i + 1) % n : (i + n - 1) % n;
    TTabSheet* p = FPages[static_cast<size_t>(i)];
    if (!checkTabVisible || p->FTabVisible) return p;
  } while (i != start);
  return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
  TTabSheet* page = FindNextPage(FActivePage, goForward, checkTabVisible);
  // Acts for the user as a click does: OnChanging may refuse, and OnChange follows the switch.
  if (!page || page == FActivePage || !CanChange()) return;
  ShowPage(page);
  Change();
}

void TPageControl::KeyDown(TVirtualKey& key, TShiftState shift) {
  // The inherited handling comes first, so a key it has changed is no longer taken as Ctrl+Tab.
  // Setting the key to 0 below marks it as used up.
  TCustomTabControl::KeyDown(key, shift);
  if (key == VK_TAB && shift.Contains(ssCtrl)) {
    SelectNextPage(!shift.Contains(ssShift));
    key = 0;
  }
}

void TPageControl::AlignControls(TControl* control, TRect& rect) {
  // Every sheet fills the display area; other children align as usual.
  for (TTabSheet* p : FPages) p->SetBoundsFromLayout(rect.Left, rect.Top, rect.Width(), rect.Height());
  TCustomTabControl::AlignControls(control, rect);
}

// ---------------------------------------------------------------------------
// Header control

void THeaderSection::Changed() {
  if (FOwner) FOwner->FHeader->Invalidate();
}
void THeaderSection::SetText(const QString& s) {
  FText = s;
  Changed();
}
void THeaderSection::SetWidth(int v) {
  // The inner max is needed because SetMinWidth can raise the minimum above the maximum, and clamp
  // requires ordered bounds. With a minimum of 50 and a maximum of 40 the width is 50.
  FWidth = std::clamp(v, FMinWidth, std::max(FMinWidth, FMaxWidth));
  Changed();
}
void THeaderSection::SetMinWidth(int v) {
  FMinWidth = std::max(0, v);
  if (FWidth < FMinWidth) FWidth = FMinWidth;
  Changed();
}
void THeaderSection::SetMaxWidth(int v) {
  FMaxWidth = std::max(FMinWidth, v);
  if (FWidth > FMaxWidth) FWidth = FMaxWidth;
  Changed();
}
void THeaderSection::SetImageIndex(int v) {
  FImageIndex = v;
  Changed();
}
void THeaderSection::SetStyle(THeaderSectionStyle v) {
  FStyle = v;
  Changed();
}
void THeaderSection::SetAlignment(TAlignment v) {
  FAlignment = v;
  Changed();
}

int THeaderSection::Index() const { return IndexOfItem(FOwner->FItems, this); }

// The sum of the widths before this section, worked out at each call, so it follows any change of
// the sections.
int THeaderSection::Left() const {
  int x = 0;
  for (const auto& s : FOwner->FItems) {
    if (s.get() == this) break;
    x += s->FWidth;
  }
  return x;
}

THeaderSections::~THeaderSections() = default;

THeaderSection* THeaderSections::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FItems[static_cast<size_t>(index)].get();
}

THeaderSection* THeaderSections::Add() { return Insert(Count()); }

THeaderSection* THeaderSections::Insert(int index) {
  // Unlike Items, an index out of range is pulled to the nearest end, not refused. The list owns
  // the new section, and the pointer returned is valid until Delete or Clear.
  index = std::clamp(index, 0, Count());
  auto* s = new THeaderSection(this);
  FItems.insert(FItems.begin() + index, std::unique_ptr<THeaderSection>(s));
  FHeader->Invalidate();
  return s;
}

void THeaderSections::Delete(int index) {
  // Called for its range check, which throws before erase could get a bad position.
  Items(index);
  FItems.erase(FItems.begin() + index);
  FHeader->Invalidate();
}

void THeaderSections::Clear() {
  FItems.clear();
  FHeader->Invalidate();
}

THeaderControl::THeaderControl(TComponent* owner)
    : TCustomControl(owner), FSections(std::make_unique<THeaderSections>(this)) {
  SetBounds(0, 0, 200, 17);
  SetAlign(alTop);
}

THeaderControl::~THeaderControl() = default;

void THeaderControl::SetImages(TImageList* images) {
  FImages = images;
  Invalidate();
}

void THeaderControl::Notification(TComponent* component, bool inserted) {
  TCustomControl::Notification(component, inserted);
  // The header does not own the image list. When that goes, the pointer is dropped so that Paint
  // does not use it.
  if (!inserted && component == FImages) FImages = nullptr;
}

int THeaderControl::SectionAt(int x) const {
  int left = 0;
  for (int i = 0; i < FSections->Count(); ++i) {
    const int w = FSections->Items(i)->Width();
    // The left edge belongs to the section and the right edge to the next. With widths 50, 0 and
    // 30, x = 50 is section 2 and x = 80 is none.
    if (x >= left && x < left + w) return i;
    left += w;
  }
  return -1;
}

int THeaderControl::DividerAt(int x) const {
  // The grip reaches a few pixels to both sides of the edge; the last
  // section whose edge is near wins (zero-width sections stay reachable).
  int result = -1, right = 0;
  for (int i = 0; i < FSections->Count(); ++i) {
    right += FSections->Items(i)->Width();
    // With widths 50 and 0 both edges lie at 50, and x from 47 to 53 gives section 1, which can so
    // be dragged open again.
    if (std::abs(x - right) <= 3) result = i;
  }
  return result;
}

void THeaderControl::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  int left = 0;
  for (int i = 0; i < FSections->Count(); ++i) {
    THeaderSection* s = FSections->Items(i);
    const TRect r(left, 0, left + s->Width(), Height());
    left += s->Width();
    if (s->Style() == hsOwnerDraw) {
      if (OnDrawSection) OnDrawSection(this, s, r, i == FPressed);
      // The handler may have left another brush behind, and the next section relies on a solid one
      // in the control's colour.
      c->Brush()->SetColor(Color());
      c->Brush()->SetStyle(bsSolid);
      continue;
    }
    TRect tr(r.Left + 4, r.Top, r.Right - 4, r.Bottom);
    if (FImages && s->ImageIndex() >= 0 && s->ImageIndex() < FImages->Count()) {
      FImages->Draw(c, tr.Left, r.Top + (r.Height() - FImages->Height()) / 2, s->ImageIndex());
      tr.Left += FImages->Width() + 2;
    }
    // The background is already filled; a clear brush keeps the text from painting a box over it
    // or over the image.
    c->Brush()->SetStyle(bsClear);
    QString text = s->Text();
    TTextFormat f{tfSingleLine, tfVerticalCenter, tfEndEllipsis};
    if (s->Alignment() == taCenter) f.Include(tfCenter);
    if (s->Alignment() == taRightJustify) f.Include(tfRight);
    c->TextRect(tr, text, f);
    c->Brush()->SetStyle(bsSolid);
    // The edge between sections.
    c->Pen()->SetColor(clBtnShadow);
    c->MoveTo(r.Right - 1, r.Top + 2);
    c->LineTo(r.Right - 1, r.Bottom - 2);
  }
}

// A left press starts one of two states: dragging a divider (FTracking) or holding a section
// (FPressed). The divider is tested first, since its grip overlaps the sections on both sides.
// MouseMove and MouseUp go by these fields, where -1 means not active.
void THeaderControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    const int d = DividerAt(x);
    if (d >= 0) {
      FTracking = d;
      THeaderSection* s = FSections->Items(d);
      int w = s->Width();
      if (OnSectionTrack) OnSectionTrack(this, s, w, tsTrackBegin);
    } else {
      FPressed = SectionAt(x);
      Invalidate();
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void THeaderControl::MouseMove(TShiftState shift, int x, int y) {
  if (FTracking >= 0) {
    THeaderSection* s = FSections->Items(FTracking);
    // The new width is the pointer's distance from the section's left edge, kept within its
    // limits: a section starting at 50 with the pointer at 130 becomes 80 wide.
    int w = std::clamp(x - s->Left(), s->MinWidth(), std::max(s->MinWidth(), s->MaxWidth()));
    if (OnSectionTrack) OnSectionTrack(this, s, w, tsTrackMove);
    if (w != s->Width()) s->SetWidth(w);
  } else {
    SetCursor(DividerAt(x) >= 0 ? crHSplit : crDefault);
  }
  TCustomControl::MouseMove(shift, x, y);
}

void THeaderControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && FTracking >= 0) {
    THeaderSection* s = FSections->Items(FTracking);
    // The drag ends before the handlers run, so a mouse move that arrives during one of them
    // resizes nothing.
    FTracking = -1;
    int w = std::clamp(x - s->Left(), s->MinWidth(), std::max(s->MinWidth(), s->MaxWidth()));
    if (OnSectionTrack) OnSectionTrack(this, s, w, tsTrackEnd);
    s->SetWidth(w);
    if (OnSectionResize) OnSectionResize(this, s);
  } else if (button == mbLeft && FPressed >= 0) {
    // The field is cleared and the section repainted before OnSectionClick. The click counts if
    // the button comes up over the section it went down on and within the header's height.
    const int pressed = FPressed;
    FPressed = -1;
    Invalidate();
    if (SectionAt(x) == pressed && y >= 0 && y < Height()) {
      THeaderSection* s = FSections->Items(pressed);
      if (s->AllowClick() && OnSectionClick) OnSectionClick(this, s);
    }
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

// ---------------------------------------------------------------------------
// Status bar

void TStatusPanel::Changed() {
  if (FOwner) FOwner->FBar->Invalidate();
}
void TStatusPanel::SetText(const QString& s) {
  // An unchanged text costs no repaint, which helps when a program sets it over and over.
  if (s == FText) return;
  FText = s;
  Changed();
}
void TStatusPanel::SetWidth(int v) {
  FWidth = std::max(0, v);
  Changed();
}
void TStatusPanel::SetStyle(TStatusPanelStyle v) {
  FStyle = v;
  Changed();
}
void TStatusPanel::SetAlignment(TAlignment v) {
  FAlignment = v;
  Changed();
}
void TStatusPanel::SetBevel(TStatusPanelBevel v) {
  FBevel = v;
  Changed();
}

int TStatusPanel::Index() const { return IndexOfItem(FOwner->FItems, this); }

TStatusPanels::~TStatusPanels() = default;

TStatusPanel* TStatusPanels::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FItems[static_cast<size_t>(index)].get();
}

TStatusPanel* TStatusPanels::Add() {
  auto* p = new TStatusPanel(this);
  FItems.emplace_back(p);
  FBar->Invalidate();
  return p;
}

void TStatusPanels::Delete(int index) {
  // This lookup is there for its exception on a bad index; its result is not needed.
  Items(index);
  FItems.erase(FItems.begin() + index);
  FBar->Invalidate();
}

void TStatusPanels::Clear() {
  FItems.clear();
  FBar->Invalidate();
}

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner), FPanels(std::make_unique<TStatusPanels>(this)) {
  SetBounds(0, 0, 200, 19);
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool v) {
  FSimplePanel = v;
  Invalidate();
}

void TStatusBar::SetSimpleText(const QString& s) {
  FSimpleText = s;
  Invalidate();
}

TRect TStatusBar::PanelRect(int index) const {
  if (index < 0 || index >= FPanels->Count()) return TRect();
  int left = 0;
  for (int i = 0; i < index; ++i) left += FPanels->Items(i)->Width();
  // The last panel runs to the right edge of the bar whatever its own width. In a bar of 200 by 19
  // with two panels of 50, the first is (1, 1, 49, 18) and the second (51, 1, 199, 18).
  const int right = index == FPanels->Count() - 1 ? Width() : left + FPanels->Items(index)->Width();
  return TRect(left + 1, 1, std::max(left + 1, right - 1), std::max(1, Height() - 1));
}

void TStatusBar::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  auto text = [&](TRect r, const QString& s, TAlignment a) {
    r.Left += 2;
    r.Right -= 2;
    QString t = s;
    TTextFormat f{tfSingleLine, tfVerticalCenter};
    if (a == taCenter) f.Include(tfCenter);
    if (a == taRightJustify) f.Include(tfRight);
    c->Brush()->SetStyle(bsClear);
    c->TextRect(r, t, f);
    c->Brush()->SetStyle(bsSolid);
  };
  // Simple mode replaces the panels altogether: they are neither drawn nor passed to OnDrawPanel.
  if (FSimplePanel) {
    text(TRect(1, 1, Width() - 1, Height() - 1), FSimpleText, taLeftJustify);
    return;
  }
  for (int i = 0; i < FPanels->Count(); ++i) {
    TStatusPanel* p = FPanels->Items(i);
    const TRect r = PanelRect(i);
    if (p->Bevel() != pbNone) {
      // PanelRect leaves out one pixel on each side, and the bevel is drawn on that pixel, around
      // the content.
      const TRect b(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
      // A lowered panel is dark at the top and left and light at the bottom and right; a raised
      // one is the reverse. The second pair of lines goes on from where the first ended, so the
      // order of the calls matters.
      c->Pen()->SetColor(p->Bevel() == pbLowered ? clBtnShadow : clBtnHighlight);
      c->MoveTo(b.Left, b.Bottom - 1);
      c->LineTo(b.Left, b.Top);
      c->LineTo(b.Right - 1, b.Top);
      c->Pen()->SetColor(p->Bevel() == pbLowered ? clBtnHighlight : clBtnShadow);
      c->LineTo(b.Right - 1, b.Bottom - 1);
      c->LineTo(b.Left, b.Bottom - 1);
    }
    if (p->Style() == psOwnerDraw) {
      c->Brush()->SetColor(Color());
      c->Brush()->SetStyle(bsSolid);
      if (OnDrawPanel) OnDrawPanel(this, p, r);
      continue;
    }
    text(r, p->Text(), p->Alignment());
  }
}

// ---------------------------------------------------------------------------
// Progress bar

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 150, 16); }

TProgressBar::~TProgressBar() = default;

void TProgressBar::WidgetCreated() {
  TWinControl::WidgetCreated();
  // Range, position and orientation set before the widget existed reach it here.
  Apply();
}

QWidget* TProgressBar::CreateWidget() {
  auto* w = new QProgressBar();
  w->setTextVisible(false);
  return w;
}

void TProgressBar::Apply() {
  // Asking for Widget() would create it, and a mere property change should not do that.
  if (!HandleAllocated()) return;
  auto* w = static_cast<QProgressBar*>(Widget());
  w->setRange(FMin, FMax);
  w->setValue(FPosition);
  w->setOrientation(FOrientation == pbVertical ? Qt::Vertical : Qt::Horizontal);
}

void TProgressBar::SetMin(int v) {
  FMin = v;
  // The limit set last wins and drags the other along, then the position follows: SetMin(150) on 0
  // to 100 at 30 makes all three 150. This also keeps the bounds ordered for clamp.
  if (FMax < FMin) FMax = FMin;
  FPosition = std::clamp(FPosition, FMin, FMax);
  Apply();
}

void TProgressBar::SetMax(int v) {
  FMax = v;
  if (FMin > FMax) FMin = FMax;
  FPosition = std::clamp(FPosition, FMin, FMax);
  Apply();
}

void TProgressBar::SetPosition(int v) {
  FPosition = std::clamp(v, FMin, FMax);
  Apply();
}

void TProgressBar::StepIt() {
  int p = FPosition + FStep;
  // Past the end the surplus carries over from the start: 0 to 100 at 95 with a step of 10 goes to
  // 5. Exactly 100 does not wrap. The test FMax > FMin rules out a division by zero.
  if (p > FMax && FMax > FMin) p = FMin + (p - FMax) % (FMax - FMin);
  if (p < FMin) p = FMin;
  SetPosition(p);
}

// Stops at the ends where StepIt wraps: 95 plus 10 gives 100 in a range up to 100.
void TProgressBar::StepBy(int delta) { SetPosition(FPosition + delta); }

void TProgressBar::SetOrientation(TProgressBarOrientation v) {
  FOrientation = v;
  Apply();
}

// ---------------------------------------------------------------------------
// Date/time picker

namespace {

// Picture letters as the picker takes them into a Qt pattern.
QString QtPattern(const QString& picture) {
  QString out;
  for (int i = 0; i < picture.size(); ++i) {
    const QChar ch = picture[i];
    if (ch == u'\'') {
      const int end = picture.indexOf(u'\'', i + 1);
      // A quoted literal is copied with its quotes, so its letters are not taken for parts of the
      // date. Without a closing quote the rest of the picture counts as literal.
      const QString lit = end < 0 ? picture.mid(i) : picture.mid(i, end - i + 1);
      out += lit;
      i = end < 0 ? static_cast<int>(picture.size()) : end;
    } else if (ch == u't') {
      int n = 1;
      while (i + 1 < picture.size() && picture[i + 1] == u't') ++i, ++n;
      // A run of t becomes one marker: "hh:mm tt" turns into "hh:mm AP".
      out += QStringLiteral("AP");
    } else {
      out += ch;
    }
  }
  return out;
}

// The short date or time format of the format settings as a picture.
QString PictureOfFormatSettings(bool time) {
  QString f = time ? FormatSettings().LongTimeFormat : FormatSettings().ShortDateFormat;
  QString out;
  for (QChar ch : f) {
    // In Qt M is the month, m the minute and H the hour from 0 to 23. So "d/m/yyyy" with a dot as
    // separator becomes "d.M.yyyy", and "hh:nn:ss" with a colon becomes "HH:mm:ss".
    if (!time && ch.toLower() == u'm')
      out += u'M';
    else if (time && ch.toLower() == u'h')
      out += u'H';
    else if (time && ch.toLower() == u'n')
      out += u'm';
    else if (ch == u'/')
      out += FormatSettings().DateSeparator;
    else if (ch == u':')
      out += FormatSettings().TimeSeparator;
    else
      out += ch;
  }
  return out;
}

// The earliest value the editor shows: it stands for no date.
const QDateTime& EmptyValue() {
  static const QDateTime v(QDate(100, 1, 1), QTime(0, 0));
  return v;
}

// What the editor shows of a value: 0 of a date picker is no date.
QDateTime EditorValue(TDateTime v, TDateTimeKind kind) {
  // For a time picker 0 is midnight, a real value, so the empty one stands in for dates alone.
  return v == 0 && kind == dtkDate ? EmptyValue() : DateTimeToQDateTime(v);
}

// The editor of the picker, with the keys and clicks of the original
// platform's: a click selects the part (day, month, hour, ...) it lands
// on, so that digits typed replace it; Left and Right go from part to
// part; Up and Down step the part: the day and the month carry into the
// month and the year (Up on 31.12.2026's month is 31.01.2027, not a day
// of the past), the parts of the time wrap within them.
class TDateTimeEditWidget : public QDateTimeEdit {
 public:
  explicit TDateTimeEditWidget(QWidget* parent) : QDateTimeEdit(parent) {
    setWrapping(true);
    lineEdit()->installEventFilter(this);
  }
  void stepBy(int steps) override {
    const Section s = currentSection();
    const QDateTime v = dateTime();
    // The parts of the time, the year and an empty editor are left to Qt's own stepping.
    if ((s != DaySection && s != MonthSection) || v <= EmptyValue()) {
      QDateTimeEdit::stepBy(steps);
      return;
    }
    // The calendar does the carrying: a day up from 31.12.2026 is 01.01.2027, and a month up from
    // 31 January ends on the last day of February.
    const QDateTime n = s == DaySection ? v.addDays(steps) : v.addMonths(steps);
    if (n < minimumDateTime() || n > maximumDateTime()) return;
    setDateTime(n);
    // Setting the value can move the selection, and the next step or digit must act on the same
    // part.
    setSelectedSection(s);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The press put the cursor in the part clicked.
    if (watched == lineEdit() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && currentSection() != NoSection)
      setSelectedSection(currentSection());
    return QDateTimeEdit::eventFilter(watched, e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    // Arrow keys can carry the keypad flag, which must not count as a modifier held down.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    // F4 and Alt+Down open the calendar, as a press on its button does.
    if (calendarPopup() && ((e->key() == Qt::Key_F4 && !mods) || (e->key() == Qt::Key_Down && mods == Qt::AltModifier))) {
      QStyleOptionComboBox opt;
      opt.initFrom(this);
      opt.editable = true;
      opt.subControls = QStyle::SC_All;
      const QPointF at = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this).center();
      // Qt has no public call to open the calendar, so a press made up at the centre of the arrow
      // takes the route of a real one.
      QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      mousePressEvent(&press);
      e->accept();
      return;
    }
    if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && !mods) {
      const int i = currentSectionIndex() + (e->key() == Qt::Key_Right ? 1 : -1);
      if (i >= 0 && i < sectionCount()) setSelectedSection(sectionAt(i));
      // The key is used up at the first and last part too, so it does not reach Qt's own cursor
      // movement.
      e->accept();
      return;
    }
    QDateTimeEdit::keyPressEvent(e);
  }
};

}  // namespace

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  // The arrows step and move between the parts, digits type them.
  SetWantKeys(DLGC_WANTARROWS | DLGC_WANTCHARS);
  FDateTime = ::Date();
  SetBounds(0, 0, 186, 21);
}

TDateTimePicker::~TDateTimePicker() = default;

QWidget* TDateTimePicker::CreateWidget() {
  auto* w = new TControlWidget(this);
  FEdit = new TDateTimeEditWidget(w);
  FCheck = new QCheckBox(w);
  // The focus of the picker is the editor's: the keys go to it.
  w->setFocusProxy(FEdit);
  HookWidget(FEdit);
  HookWidget(FCheck);
  FEdit->setSpecialValueText(QStringLiteral(" "));
  FEdit->setCalendarPopup(true);
  QObject::connect(FEdit, &QDateTimeEdit::dateTimeChanged, w, [this](const QDateTime& v) {
    // Apply changes the editor and sets off this signal; the flag keeps that from passing for the
    // user's input. The check box below relies on it as well.
    if (FApplying) return;
    UserChanged(v <= EmptyValue() ? 0 : QDateTimeToDateTime(v));
  });
  QObject::connect(FCheck, &QCheckBox::toggled, w, [this](bool on) {
    if (FApplying) return;
    FChecked = on;
    // The new state is applied before OnChange, so a handler finds the editor already enabled or
    // disabled.
    Apply();
    Change();
  });
  Apply();
  Place();
  return w;
}

void TDateTimePicker::Place() {
  if (!FEdit) return;
  // The box takes 18 pixels, so in a width of 186 the editor starts at 18 and is 168 wide; without
  // the box it has the full width.
  const int box = FShowCheckbox ? 18 : 0;
  FCheck->setVisible(FShowCheckbox);
  FCheck->setGeometry(2, 0, 16, Height());
  FEdit->setGeometry(box, 0, std::max(0, Width() - box), Height());
}

void TDateTimePicker::Resize() {
  Place();
  TWinControl::Resize();
}

// An explicit format outranks everything, then the time kind, and the long or short date form
// comes last. GetText uses the same pattern as the editor.
QString TDateTimePicker::DisplayPattern() const {
  if (!FFormat.isEmpty()) return QtPattern(FFormat);
  if (FKind == dtkTime) return PictureOfFormatSettings(true);
  if (FDateFormat == dfLong) return QLocale().dateFormat(QLocale::LongFormat);
  return PictureOfFormatSettings(false);
}

// Pushes the whole state to the editor and the check box. The range is set before the value, which
// Qt would otherwise fit into the old range.
void TDateTimePicker::Apply() {
  if (!FEdit) return;
  FApplying = true;
  FEdit->setDisplayFormat(DisplayPattern());
  // The earliest value is kept free for "no date".
  FEdit->setMinimumDateTime(EmptyValue());
  // The fraction puts the limit at about 23:59:58 of the last day, so a value on that day with a
  // time of its own still fits.
  FEdit->setMaximumDateTime(FMaxDate != 0 ? DateTimeToQDateTime(std::floor(FMaxDate) + 0.99998)
                                          : QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
  FEdit->setDateTime(EditorValue(FDateTime, FKind));
  FEdit->setCalendarPopup(FKind == dtkDate);
  FEdit->setEnabled(!FShowCheckbox || FChecked);
  FCheck->setChecked(FChecked);
  FApplying = false;
}

QString TDateTimePicker::GetText() const {
  if (FDateTime == 0 && FKind == dtkDate) return QString();
  return DateTimeToQDateTime(FDateTime).toString(DisplayPattern());
}

void TDateTimePicker::SetDateTime(TDateTime v) {
  // Limits are compared by whole days, so any time on the last day passes. 0 means no date and is
  // exempt, as are time pickers. A throw leaves the old value in place.
  if (v != 0 && FKind == dtkDate) {
    if (FMinDate != 0 && std::floor(v) < std::floor(FMinDate))
      throw EDateTimeError(QStringLiteral("Date (%1) is less than minimum of (%2)").arg(DateToStr(v), DateToStr(FMinDate)));
    if (FMaxDate != 0 && std::floor(v) > std::floor(FMaxDate))
      throw EDateTimeError(QStringLiteral("Date (%1) exceeds maximum of (%2)").arg(DateToStr(v), DateToStr(FMaxDate)));
  }
  FDateTime = v;
  Apply();
}

TDateTime TDateTimePicker::Date() const { return DateOf(FDateTime); }

// The time of day survives a new date, but 0 clears both, since 0 has to stay exactly 0 to mean no
// date.
void TDateTimePicker::SetDate(TDateTime v) { SetDateTime(v == 0 ? 0 : DateOf(v) + TimeOf(FDateTime)); }

TDateTime TDateTimePicker::Time() const { return TimeOf(FDateTime); }

void TDateTimePicker::SetTime(TDateTime v) { SetDateTime(DateOf(FDateTime) + TimeOf(v)); }

void TDateTimePicker::SetKind(TDateTimeKind v) {
  FKind = v;
  Apply();
}

void TDateTimePicker::SetFormat(const QString& s) {
  FFormat = s;
  Apply();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat v) {
  FDateFormat = v;
  Apply();
}

void TDateTimePicker::SetMinDate(TDateTime v) {
  // 0 stands for no limit. Equal limits are allowed, and the current value is not checked against
  // the new one.
  if (v != 0 && FMaxDate != 0 && v > FMaxDate) throw EDateTimeError(QStringLiteral("Invalid minimum date"));
  FMinDate = v;
  Apply();
}

void TDateTimePicker::SetMaxDate(TDateTime v) {
  if (v != 0 && FMinDate != 0 && v < FMinDate) throw EDateTimeError(QStringLiteral("Invalid maximum date"));
  FMaxDate = v;
  Apply();
}

void TDateTimePicker::SetShowCheckbox(bool v) {
  FShowCheckbox = v;
  Apply();
  // Showing or hiding the box changes the room for the editor, which Apply does not touch.
  Place();
}

void TDateTimePicker::SetChecked(bool v) {
  FChecked = v;
  Apply();
}

void TDateTimePicker::UserChanged(TDateTime value) {
  // The user may not go below MinDate: the editor's lowest value is the
  // empty one.
  if (value != 0 && FMinDate != 0 && std::floor(value) < std::floor(FMinDate)) value = FMinDate;
  if (value != 0 && FMaxDate != 0 && std::floor(value) > std::floor(FMaxDate)) value = FMaxDate;
  // No change, no event: the editor can report a value that is already stored.
  if (value == FDateTime) return;
  FDateTime = value;
  // An editor that shows the value already is left alone: set anew while
  // the user types in it, it would put the cursor back to the first part
  // and lose what is half typed.
  if (FEdit && FEdit->dateTime() != EditorValue(FDateTime, FKind)) Apply();
  // The field and the editor are up to date by now, so a handler reads the value after the limits
  // were applied.
  Change();
}

void TDateTimePicker::Change() {
  if (OnChange) OnChange(this);
}
