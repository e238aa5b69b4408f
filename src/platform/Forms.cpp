#include "platform/Forms.h"
#include "platform/ScrollBox.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QEventLoop>
#include <QGuiApplication>
#include <QtGlobal>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QLayout>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/ActnList.h"
#include "platform/ControlsQt.h"
#include "platform/Exceptions.h"
#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/Translations.h"
#include "platform/GraphicsQt.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

// The client part of a form: its size is the form's size.
class TFormClient : public TControlWidget {
 public:
  TFormClient(TCustomForm* form, QWidget* parent) : TControlWidget(form, parent), FForm(form) {}

 protected:
  void resizeEvent(QResizeEvent* e) override {
    TControlWidget::resizeEvent(e);
    FForm->ClientResized(e->size().width(), e->size().height());
  }

 private:
  TCustomForm* FForm;
};

// The window of a form: an optional menu bar above the client part.
class TFormFrame : public QWidget {
 public:
  explicit TFormFrame(TCustomForm* form) : QWidget(nullptr, Qt::Window), FForm(form) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Client = new TFormClient(form, this);
    layout->addWidget(Client);
  }
  QVBoxLayout* Layout() const { return static_cast<QVBoxLayout*>(layout()); }
  QMenuBar* MenuBar() const { return static_cast<QMenuBar*>(Layout()->menuBar()); }
  int MenuHeight() const {
    QMenuBar* bar = MenuBar();
    return bar ? bar->sizeHint().height() : 0;
  }
  TFormClient* Client;

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    try {
      FForm->Close();
    } catch (...) {
      Application->HandleException(FForm);
    }
  }
  // Where the user or the window manager puts the window is the form's
  // Left and Top: later size changes keep it there, and dialogs centre on it.
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    if (!isWindow()) return;
    // A hidden window is nowhere the user put it: the window manager
    // that takes its frame away reports the bare window's place, which
    // the next showing would take for the frame's.
    if (!isVisible()) return;
    FForm->FrameMoved(pos().x(), pos().y());
    FForm->FrameChanged();
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (isWindow()) FForm->FrameChanged();
  }
  // Escape reaches the window when no control took it.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & ~Qt::KeypadModifier)) {
      bool closed = false;
      try {
        closed = FForm->EscapeCloses();
      } catch (...) {
        Application->HandleException(FForm);
        closed = true;
      }
      if (closed) {
        e->accept();
        return;
      }
    }
    QWidget::keyPressEvent(e);
  }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !FForm->Parent() &&
        FForm->FormStyle() != fsMDIChild)
      Screen->SetActiveForm(FForm);
  }

 private:
  TCustomForm* FForm;
};

QMenuBar* FormMenuBar(TCustomForm* form, bool create) {
  auto* frame = dynamic_cast<TFormFrame*>(form->Widget());
  if (!frame) return nullptr;
  QMenuBar* bar = frame->MenuBar();
  if (!bar && create) {
    bar = new QMenuBar(frame);
    frame->Layout()->setMenuBar(bar);
  }
  return bar;
}

void RemoveFormMenuBar(TCustomForm* form) {
  auto* frame = dynamic_cast<TFormFrame*>(form->Widget());
  if (!frame) return;
  if (QMenuBar* bar = frame->MenuBar()) {
    frame->Layout()->setMenuBar(nullptr);
    delete bar;
  }
}

namespace {
uint64_t gNextFormSerial = 1;

// The window manager's frame around the last framed window: the best guess
// for a window that it has not framed yet.
QMargins gLastFrame;

QMargins FrameOf(const QWidget* w) {
  const QRect in = w->geometry(), out = w->frameGeometry();
  return QMargins(in.left() - out.left(), in.top() - out.top(), out.right() - in.right(),
                  out.bottom() - in.bottom());
}
}  // namespace

// ---------------------------------------------------------------------------
// TCustomForm

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  FIsForm = true;
  FSerial = gNextFormSerial++;
  TControl::FVisible = false;
  FControlStyle.Include(csAcceptsControls);
  TWinControl::SetBounds(0, 0, 320, 240);
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  BeginDestroy();
  // Freed under a hold all the same: its work is told and lets the form go.
  for (TFormCloseHold* h : std::exchange(FCloseHolds, {})) {
    h->FForm = nullptr;
    h->Asked();
  }
  DoDestroy();
  delete MdiSub();  // takes the frame along
  // The program-wide objects may be going themselves (at exit).
  TApplication* app = TApplication::Current();
  if (FModal && app) app->ModalEnded();
  if (TScreen* screen = TScreen::Current()) {
    // No events of this form after OnDestroy; the next form takes over.
    const bool wasActive = screen->ActiveForm() == this;
    screen->RemoveForm(this);
    // A form that outlives its popup parent must not keep pointing at it.
    for (int i = 0; i < screen->FormCount(); ++i)
      if (screen->Forms(i)->FPopupParent == this) screen->Forms(i)->FPopupParent = nullptr;
    if (wasActive) {
      for (int i = 0; i < screen->FormCount(); ++i) {
        TCustomForm* f = screen->Forms(i);
        if (f->Visible() && !f->Parent()) {
          screen->SetActiveForm(f);
          break;
        }
      }
    }
  }
  if (app && app->MainForm() == this) app->SetMainForm(nullptr);
}

void TCustomForm::DoCreate() {
  if (FCreated) return;
  FCreated = true;
  if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
  if (FDestroyed) return;
  FDestroyed = true;
  if (OnDestroy) OnDestroy(this);
}

QWidget* TCustomForm::CreateWidget() {
  auto* frame = new TFormFrame(this);
  FClient = frame->Client;
  return frame;
}

TFormFrame* TCustomForm::Frame() const { return static_cast<TFormFrame*>(FWidget.data()); }

QWidget* TCustomForm::ClientWidget() {
  Widget();
  return FClient ? FClient.data() : Widget();
}

void TCustomForm::WidgetCreated() {
  FClient->setProperty("selkarControl", QVariant::fromValue(static_cast<void*>(this)));
  HookWidget(FClient);
  FClient->setFocusPolicy(Qt::NoFocus);
  if (Parent()) {
    Frame()->setParent(Parent()->ClientWidget(), Qt::Widget);
    Frame()->setGeometry(Left(), Top(), Width(), Height());
    Frame()->setVisible(Visible());
  } else {
    ApplyWindowFlags();
    FInSync = true;
    Frame()->move(Left(), Top());
    Frame()->resize(Width(), Height() + Frame()->MenuHeight());
    FInSync = false;
  }
  Frame()->setWindowTitle(Caption());
  if (FMenu) MenuChanged();
  if (FFormStyle == fsMDIForm) {
    FFormStyle = fsNormal;
    SetFormStyle(fsMDIForm);
  }
  TWinControl::WidgetCreated();
}

void TCustomForm::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  TControl::SetParent(parent);
  if (!Frame()) return;
  if (parent) {
    Frame()->setParent(parent->ClientWidget(), Qt::Widget);
    Frame()->setGeometry(Left(), Top(), Width(), Height());
    Frame()->setVisible(Visible());
  } else {
    Frame()->setParent(nullptr, Qt::Window);
    ApplyWindowFlags();
    SetBounds(Left(), Top(), Width(), Height());
  }
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  if (!Frame()) return;
  if (Parent()) {
    Frame()->setGeometry(Left(), Top(), Width(), Height());
    return;
  }
  if (MdiSub()) {
    FitMdiSub();
    return;
  }
  FInSync = true;
  Frame()->move(Left(), Top());
  const int h = Height() + Frame()->MenuHeight();
  if (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin || FBorderStyle == bsNone) {
    // The window manager's resizing keeps to the form's limits too; the
    // frame holds the menu bar above the client.
    const TSizeConstraints& c = Constraints();
    const int menu = Frame()->MenuHeight();
    Frame()->setMinimumSize(c.MinWidth(), c.MinHeight() > 0 ? c.MinHeight() + menu : 0);
    Frame()->setMaximumSize(c.MaxWidth() > 0 ? c.MaxWidth() : QWIDGETSIZE_MAX,
                            c.MaxHeight() > 0 ? c.MaxHeight() + menu : QWIDGETSIZE_MAX);
    Frame()->resize(Width(), h);
  } else {
    Frame()->setFixedSize(Width(), h);
  }
  FInSync = false;
}

void TCustomForm::ClientResized(int width, int height) {
  if (FInSync || Parent()) return;
  if (width == Width() && height == Height()) return;
  FInSync = true;
  try {
    TWinControl::SetBounds(Left(), Top(), width, height);
  } catch (...) {
    FInSync = false;
    throw;
  }
  FInSync = false;
}

void TCustomForm::FrameMoved(int left, int top) {
  if (FInSync || Parent() || MdiSub()) return;
  if (left == Left() && top == Top()) return;
  FInSync = true;
  try {
    TWinControl::SetBounds(left, top, Width(), Height());
  } catch (...) {
    FInSync = false;
    throw;
  }
  FInSync = false;
  Moved();
}

TRect TCustomForm::ScreenBoundsRect() const {
  if (!Parent()) return BoundsRect();
  const TPoint p = Parent()->ClientToScreen(TPoint(Left(), Top()));
  return Bounds(p.X, p.Y, Width(), Height());
}

TPoint TCustomForm::ClientOrigin() const {
  if (Parent()) return TWinControl::ClientOrigin();
  if (MdiSub() && FClient) {
    const QPoint g = FClient->mapToGlobal(QPoint(0, 0));
    return TPoint(g.x(), g.y());
  }
  if (FClient && Frame()) {
    const TFormFrame* frame = Frame();
    // A shown window is where the window system says: the window manager
    // may frame it after its last move, and Left and Top follow only moves.
    if (frame->isVisible()) {
      const QPoint g = FClient->mapToGlobal(QPoint(0, 0));
      return TPoint(g.x(), g.y());
    }
    // Left and Top are the outer frame's corner: the window manager's
    // title bar and border lie between it and the window's own widget.
    const QPoint g = FClient->mapTo(frame, QPoint(0, 0));
    const QRect inner = frame->geometry(), outer = frame->frameGeometry();
    return TPoint(Left() + inner.x() - outer.x() + g.x(), Top() + inner.y() - outer.y() + g.y());
  }
  return TPoint(Left(), Top());
}

void TCustomForm::FrameChanged() {
  TFormFrame* frame = Frame();
  if (!frame || Parent() || MdiSub()) return;
  const QMargins m = FrameOf(frame);
  if (m.isNull()) return;
  gLastFrame = m;
  // The frame of a window just shown is known now: it fits with it.
  if (FFitPending && !FInSync) {
    FFitPending = false;
    KeepOnWorkArea();
  }
}

namespace {
QMargins FrameGuess(const QWidget* frame, TFormBorderStyle style) {
  QMargins m = FrameOf(frame);
  if (!m.isNull() || style == bsNone) return m;
  if (!gLastFrame.isNull()) return gLastFrame;
  // No framed window has moved yet: a shown window's frame, as the window
  // system has it (the widget learns it only from the next move).
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != frame && w->isVisible() && w->windowHandle() && dynamic_cast<TFormFrame*>(w))
      if (const QMargins f = w->windowHandle()->frameMargins(); !f.isNull()) return f;
  return m;
}
}  // namespace

namespace {
// Tells a form that its window is shown on the screen: the window manager
// has framed it by then. Before that, as the window goes to the screen not
// framed yet, Left and Top are asked for as the frame's corner: a window
// placed by its own corner gets its title bar above that place, and the
// next showing, framed by then, puts the frame there instead, a title bar
// lower than the first time.
class TExposeWatcher : public QObject {
 public:
  TExposeWatcher(TCustomForm* form, QObject* parent) : QObject(parent), FForm(form) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      QWidget* frame = FForm->Widget();
      if (FForm->WindowState() == wsNormal && FForm->BorderStyle() != bsNone && FrameOf(frame).isNull())
        static_cast<QWindow*>(o)->setFramePosition(QPoint(FForm->Left(), FForm->Top()));
    }
    if (e->type() == QEvent::Expose)
      QMetaObject::invokeMethod(
          this,
          [form = FForm] {
            try {
              form->FrameShown();
            } catch (...) {
              Application->HandleException(form);
            }
          },
          Qt::QueuedConnection);
    return false;
  }

 private:
  TCustomForm* FForm;
};
}  // namespace

void TCustomForm::FrameShown() {
  TFormFrame* frame = Frame();
  if (!FFitPending || !frame || Parent() || MdiSub() || !frame->isVisible()) return;
  const QMargins m = FrameOf(frame);
  if (m.isNull()) return;
  FFitPending = false;
  gLastFrame = m;
  // A window manager that places a window by its own rule (one at the top
  // left corner keeps the window there and puts the title bar above the
  // screen) can leave the frame off the work area: it moves onto it.
  const QRect outer = frame->frameGeometry();
  const TRect area = Screen->MonitorFromRect(BoundsRect()).WorkareaRect;
  const int w = std::min(outer.width(), area.Width());
  const int h = std::min(outer.height(), area.Height());
  const int left = std::clamp(outer.x(), area.Left, area.Right - w);
  const int top = std::clamp(outer.y(), area.Top, area.Bottom - h);
  if (left == outer.x() && top == outer.y() && w == outer.width() && h == outer.height()) return;
  SetBounds(left, top, w - m.left() - m.right(), h - m.top() - m.bottom() - frame->MenuHeight());
}

void TCustomForm::KeepOnWorkArea() {
  // A window opens no larger than the work area of its screen, its title
  // bar and border included, and wholly on it, so that it can be moved.
  TFormFrame* frame = Frame();
  if (!frame || Parent() || MdiSub() || FWindowState != wsNormal) return;
  const QMargins m = FrameGuess(frame, FBorderStyle);
  const int menu = frame->MenuHeight();
  const TRect area = Screen->MonitorFromRect(BoundsRect()).WorkareaRect;
  const int outerW = Width() + m.left() + m.right();
  const int outerH = Height() + menu + m.top() + m.bottom();
  const int w = std::min(outerW, area.Width());
  const int h = std::min(outerH, area.Height());
  const int left = std::clamp(Left(), area.Left, area.Right - w);
  const int top = std::clamp(Top(), area.Top, area.Bottom - h);
  if (w == outerW && h == outerH && left == Left() && top == Top()) return;
  SetBounds(left, top, w - m.left() - m.right(), h - m.top() - m.bottom() - menu);
}

void TCustomForm::SetFrameBounds(int left, int top, int width, int height) {
  auto* frame = Parent() ? nullptr : dynamic_cast<TFormFrame*>(Widget());
  if (!frame || MdiSub()) {
    SetBounds(left, top, width, height);
    return;
  }
  const QMargins m = FrameGuess(frame, FBorderStyle);
  SetBounds(left, top, width - m.left() - m.right(), height - m.top() - m.bottom() - frame->MenuHeight());
}

void TCustomForm::ApplyWindowFlags() {
  if (QMdiSubWindow* sub = MdiSub()) {
    // The frame's child area draws a child's title bar: its buttons follow
    // the border icons as a top-level window's do.
    Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (FBorderIcons.Contains(biSystemMenu)) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (FBorderIcons.Contains(biMinimize)) f |= Qt::WindowMinimizeButtonHint;
    if (FBorderIcons.Contains(biMaximize)) f |= Qt::WindowMaximizeButtonHint;
    if (sub->windowFlags() != f) {
      const bool visible = sub->isVisible();
      sub->setWindowFlags(f);
      if (visible) sub->show();
    }
    return;
  }
  if (!Frame() || Parent()) return;
  Qt::WindowFlags f = Qt::Window;
  switch (FBorderStyle) {
    case bsNone: f |= Qt::FramelessWindowHint; break;
    case bsDialog: f = Qt::Dialog; break;
    case bsToolWindow:
    case bsSizeToolWin: f = Qt::Tool; break;
    default: break;
  }
  if (FBorderStyle != bsNone) {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (FBorderIcons.Contains(biSystemMenu)) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
      if (FBorderIcons.Contains(biMinimize)) f |= Qt::WindowMinimizeButtonHint;
      if (FBorderIcons.Contains(biMaximize)) f |= Qt::WindowMaximizeButtonHint;
    }
    if (FBorderIcons.Contains(biHelp)) f |= Qt::WindowContextHelpButtonHint;
  }
  if (FFormStyle == fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
  // A borderless window above all others is a hint: the window system
  // neither frames nor activates it, and it stays above menus too.
  if (FBorderStyle == bsNone && FFormStyle == fsStayOnTop) f = Qt::ToolTip | Qt::FramelessWindowHint;
  if (Frame()->windowFlags() != f) {
    const bool visible = Frame()->isVisible();
    Frame()->setWindowFlags(f);
    if (visible) Frame()->show();
  }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle s) {
  FBorderStyle = s;
  ApplyWindowFlags();
  SetBounds(Left(), Top(), Width(), Height());
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  FBorderIcons = icons;
  ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle s) {
  if (s == FFormStyle) return;
  if (FFormStyle == fsMDIChild) DetachMDIChild();
  if (FFormStyle == fsMDIForm && MdiArea()) {
    delete MdiArea();
    FMdiArea = nullptr;
  }
  FFormStyle = s;
  if (s == fsMDIForm && FClient) {
    auto* area = new QMdiArea(FClient);
    FMdiArea = area;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->lower();
    area->show();
    Realign();
  }
  if (s == fsMDIChild && Visible()) AttachMDIChild();
  ApplyWindowFlags();
}

void TCustomForm::SetPopupParent(TCustomForm* form) {
  FPopupParent = form;
  if (form) FPopupMode = pmExplicit;
}

void TCustomForm::SetPopupMode(TPopupMode m) {
  FPopupMode = m;
  if (m != pmExplicit) FPopupParent = nullptr;
}

void TCustomForm::SetWindowState(TWindowState s) {
  FWindowState = s;
  if (!Frame() || !Frame()->isVisible() || Parent()) return;
  switch (s) {
    case wsMaximized: Frame()->showMaximized(); break;
    case wsMinimized: Frame()->showMinimized(); break;
    default: Frame()->showNormal(); break;
  }
}

TRect TCustomForm::NormalBounds() const {
  TFormFrame* frame = Frame();
  if (frame && !Parent() && !MdiSub() && (frame->isMaximized() || frame->isMinimized())) {
    const QRect g = frame->normalGeometry();
    // Left and Top are the frame's outer position; the normal geometry is
    // the inner one.
    const int dx = frame->geometry().x() - frame->frameGeometry().x();
    const int dy = frame->geometry().y() - frame->frameGeometry().y();
    if (g.isValid())
      return TRect(g.x() - dx, g.y() - dy, g.x() - dx + g.width(), g.y() - dy + g.height() - frame->MenuHeight());
  }
  return BoundsRect();
}

namespace {
// Swallows every window-system event of the blocked forms' windows.
class TFormsEventBlocker : public QObject {
 public:
  std::vector<QPointer<QWidget>> Frames;
  bool Blocks(QWidget* top) const {
    for (const QPointer<QWidget>& f : Frames)
      if (f == top) return true;
    return false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType() || event->type() == QEvent::DeferredDelete) return false;
    if (!Blocks(static_cast<QWidget*>(watched)->window())) return false;
    // A swallowed close must not count as accepted.
    if (event->type() == QEvent::Close) event->ignore();
    return true;
  }
};
TFormsEventBlocker* gFormsEventBlocker = nullptr;
}  // namespace

void TCustomForm::SetMessagesBlocked(bool v) {
  if (FMessagesBlocked == v) return;
  FMessagesBlocked = v;
  QWidget* frame = Widget();
  if (!gFormsEventBlocker) {
    gFormsEventBlocker = new TFormsEventBlocker;
    qApp->installEventFilter(gFormsEventBlocker);
  }
  auto& frames = gFormsEventBlocker->Frames;
  frames.erase(std::remove_if(frames.begin(), frames.end(),
                              [frame](const QPointer<QWidget>& f) { return f.isNull() || f == frame; }),
               frames.end());
  if (v) frames.emplace_back(frame);
  frame->setUpdatesEnabled(!v);
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  FMenu = menu;
  MenuChanged();
}

void TCustomForm::MenuChanged() {
  if (!Frame()) return;
  if (FMenu) {
    if (QMenuBar* bar = FormMenuBar(this, true)) FMenu->BuildMenuBar(bar);
  } else {
    RemoveFormMenuBar(this);
  }
  SetBounds(Left(), Top(), Width(), Height());
  if (!Parent()) {
    FInSync = true;
    Frame()->resize(Width(), Height() + Frame()->MenuHeight());
    FInSync = false;
  }
}

void TCustomForm::ApplyPosition() {
  if (Parent() || !FPositionPending) return;
  FPositionPending = false;
  const TCustomForm* center = nullptr;
  switch (FPosition) {
    case poMainFormCenter: center = Application->MainForm(); break;
    case poOwnerFormCenter:
      center = dynamic_cast<TCustomForm*>(Owner());
      // A dialog kept without an owner form goes over the form it was
      // opened over, not over the main form.
      if (!center && FPopupMode == pmExplicit) center = FPopupParent;
      if (!center) center = Application->MainForm();
      break;
    default: break;
  }
  if (center == this) center = nullptr;
  TRect area;
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
    case poOwnerFormCenter:
      area = center && center->Visible() ? center->ScreenBoundsRect() : Screen->WorkAreaRect();
      break;
    default: return;
  }
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
}

namespace {
// A window that another program destroys (not the user's close box, which
// asks the window to close) is gone for good, and Qt goes on taking it for
// shown: its form is hidden, which ends its modal loop as cancelled, and
// shows again in a new window. Qt owns the filter with the application.
class TWindowGoneFilter final : public QObject, public QAbstractNativeEventFilter {
 public:
  static void Install() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && !app->findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly)) new TWindowGoneFilter(app);
  }
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !message) return false;
    // X11's DestroyNotify: event code 17, the destroyed window at byte 8.
    const auto* e = static_cast<const uint8_t*>(message);
    if ((e[0] & 0x7f) != 17) return false;
    uint32_t window = 0;
    std::memcpy(&window, e + 8, sizeof window);
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* f = Screen->Forms(i);
      QWidget* w = f->HandleAllocated() && !f->Parent() ? f->Widget() : nullptr;
      QWindow* h = w && w->isWindow() ? w->windowHandle() : nullptr;
      if (!h || !h->handle() || h->winId() != window) continue;
      QMetaObject::invokeMethod(
          qApp,
          [f, frame = QPointer<QWidget>(w)] {
            if (!frame || !Screen->HasForm(f) || f->Widget() != frame) return;
            if (f->Visible()) f->Hide();
            if (QWindow* h = frame->windowHandle()) h->destroy();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  explicit TWindowGoneFilter(QCoreApplication* app) : QObject(app) {
    setObjectName(Name());
    app->installNativeEventFilter(this);
  }
  ~TWindowGoneFilter() override {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
  }
  static QString Name() { return QStringLiteral("TWindowGoneFilter"); }
};
}  // namespace

void TCustomForm::SetVisible(bool v) {
  if (v == Visible() && (!Frame() || Parent() || Frame()->isVisible() == v)) return;
  if (v) {
    DoCreate();
    TControl::FVisible = true;
    QWidget* frame = Widget();
    if (Parent()) {
      frame->setVisible(true);
      DoShow();
      return;
    }
    if (FFormStyle == fsMDIChild) {
      AttachMDIChild();
      DoShow();
      if (!Visible()) return;
      MdiSub()->show();
      frame->show();
      MdiSub()->mdiArea()->setActiveSubWindow(MdiSub());
      return;
    }
    ApplyPosition();
    TWindowGoneFilter::Install();
    TCustomForm* popupParent = FPopupMode == pmExplicit ? FPopupParent
                               : FPopupMode == pmAuto   ? Screen->ActiveForm()
                                                        : nullptr;
    if (FModal && !popupParent) popupParent = Screen->ActiveForm();
    if (popupParent == this) popupParent = nullptr;
    if (FModal) frame->setWindowModality(Qt::ApplicationModal);
    frame->winId();
    if (popupParent && popupParent->HandleAllocated() && frame->windowHandle()) {
      popupParent->Widget()->winId();
      QWindow* own = frame->windowHandle();
      QWindow* parent = popupParent->Widget()->windowHandle();
      // A window kept hidden and shown again may already be above the
      // parent: a loop of transient parents makes Qt walk it forever.
      bool loop = false;
      for (QWindow* p = parent; p && !loop; p = p->transientParent()) loop = p == own;
      own->setTransientParent(loop ? nullptr : parent);
    } else if (QWindow* modal = QGuiApplication::modalWindow(); !FModal && modal && frame->windowHandle() &&
                                                                 modal != frame->windowHandle()) {
      // A modal loop leaves usable the windows opened while it runs (only
      // those open when it began are disabled): one over the modal window
      // is not blocked by it.
      frame->windowHandle()->setTransientParent(modal);
    }
    DoShow();
    if (!Visible()) return;  // OnShow hid it again
    // Left and Top say where the window goes, whatever the window system
    // made of its place while it was hidden.
    if (FWindowState == wsNormal && frame->pos() != QPoint(Left(), Top())) {
      FInSync = true;
      frame->move(Left(), Top());
      FInSync = false;
    }
    KeepOnWorkArea();
    FFitPending = FrameOf(frame).isNull() && FBorderStyle != bsNone;
    if (FFitPending && frame->windowHandle() && !frame->windowHandle()->findChild<TExposeWatcher*>())
      frame->windowHandle()->installEventFilter(new TExposeWatcher(this, frame->windowHandle()));
    switch (FWindowState) {
      case wsMaximized: frame->showMaximized(); break;
      case wsMinimized: frame->showMinimized(); break;
      default: frame->show(); break;
    }
    RaiseWidget(frame);
    // A hint is shown without activation, as the original's hint window is:
    // the window under the pointer stays active, so the next control's hint
    // still comes, and the keyboard stays where it was.
    if (frame->windowType() != Qt::ToolTip) {
      frame->activateWindow();
      if (!FActiveControl) {
        if (TWinControl* first = FindNextControl(nullptr, true, true, false)) FocusControl(first);
      }
      if (FActiveControl && FActiveControl->HandleAllocated()) FActiveControl->Widget()->setFocus();
      Screen->SetActiveForm(this);
    }
  } else {
    TControl::FVisible = false;
    if (MdiSub()) MdiSub()->hide();
    if (Frame()) {
      Frame()->hide();
      Frame()->setWindowModality(Qt::NonModal);
    }
    DoHide();
    if (Screen->ActiveForm() == this) {
      TCustomForm* next = nullptr;
      for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        if (f != this && f->Visible() && !f->Parent()) {
          next = f;
          break;
        }
      }
      Screen->SetActiveForm(next);
    }
  }
  if (Align() != alNone) RequestAlign();
}

void TCustomForm::TextChanged() {
  if (TFormFrame* frame = Frame(); frame && !Parent()) frame->setWindowTitle(Caption());
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  if (!FCloseHolds.empty()) {
    CloseAskedHeld(false);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = FFormStyle == fsMDIChild ? caMinimize : caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application->MainForm() == this) {
    Application->Terminate();
    Hide();
  } else if (action == caHide) {
    Hide();
  } else if (action == caMinimize) {
    SetWindowState(wsMinimized);
  } else {
    Release();
  }
}

namespace {
// A shown button marked Cancel, also a disabled one (the dialog cannot be
// cancelled now); one hidden is not part of the dialog as it stands.
bool HasCancelButton(const TWinControl* c) {
  for (int i = 0; i < c->ControlCount(); ++i) {
    TControl* child = c->Controls(i);
    if (!child->Visible()) continue;
    if (auto* b = dynamic_cast<TButton*>(child); b && b->Cancel()) return true;
    if (auto* w = dynamic_cast<TWinControl*>(child); w && HasCancelButton(w)) return true;
  }
  return false;
}
}  // namespace

bool TCustomForm::EscapeCloses() {
  // A modal dialog that has a close box and no button marked Cancel.
  if (!FModal || Parent() || FBorderStyle == bsNone || !FBorderIcons.Contains(biSystemMenu)) return false;
  if (HasCancelButton(this)) return false;
  Close();
  return true;
}

void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  switch (action) {
    case caNone: FModalResult = mrNone; break;
    case caFree: Release(); break;
    default: break;
  }
}

int TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || FModal || FFormStyle == fsMDIChild)
    throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
  Application->CancelHint();
  FModalResult = mrNone;
  FModal = true;
  Application->ModalStarted();
  TCustomForm* previous = Screen->ActiveForm();
  auto finish = [&] {
    if (!FModal) return;
    FModal = false;
    Application->ModalEnded();
    if (Visible()) Hide();
    if (previous && previous != this && Screen->HasForm(previous) && previous->Visible()) {
      Screen->SetActiveForm(previous);
      if (previous->HandleAllocated() && !previous->Parent()) {
        // Its active control has the focus again when the window is active.
        TWinControl* c = previous->ActiveControl();
        if (c && c->CanFocus() && c->HandleAllocated()) c->Widget()->setFocus(Qt::OtherFocusReason);
        ReturnKeyboardTo(previous->Widget());
      }
    }
  };
  int result = mrNone;
  try {
    Show();
    Interaction().RunModal(*this);
    result = FModalResult;
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return result;
}

void ReturnKeyboardTo(QWidget* opener) {
  if (!opener || !opener->isVisible()) return;
  QWidget* window = opener->window();
  // The window system gives the keyboard of a window that goes to whatever
  // lies under the pointer, the desktop too when its focus follows the
  // pointer; the original platform gives it to the window that opened the
  // modal one.
  // A window that is modal still takes it back: no other window of the
  // program can take keys while it runs.
  if (QWidget* active = QApplication::activeWindow();
      active && active != window && active->isVisible() && QApplication::activeModalWidget() != window)
    return;
  window->activateWindow();
  // The control that has the keyboard again shows it, as a focused button
  // of the original platform shows itself as the default one: a button
  // clicked before the dialog came would hold the keyboard unseen.
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  if (QWidget* f = window->focusWidget()) f->update();
}

void TCustomForm::ModalLoop() {
  for (;;) {
    if (Application->Terminated())
      FModalResult = mrCancel;
    else if (FModalResult != mrNone)
      CloseModal();
    if (FModalResult != mrNone) break;
    if (!Visible()) {
      // Hidden without a result: the loop would never end.
      FModalResult = mrCancel;
      break;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
  }
}

void TCustomForm::Release() {
  if (!FCloseHolds.empty()) {
    CloseAskedHeld(true);
    return;
  }
  const uint64_t serial = FSerial;
  TCustomForm* self = this;
  QMetaObject::invokeMethod(
      qApp,
      [self, serial] {
        if (!Screen->HasForm(self) || self->FSerial != serial) return;
        // OnDestroy while the derived form is still whole.
        self->DoDestroy();
        delete self;
      },
      Qt::QueuedConnection);
}

void TCustomForm::CloseAskedHeld(bool Free) {
  (Free ? FHeldRelease : FHeldClose) = true;
  // A hold may end from its own handler.
  const std::vector<TFormCloseHold*> holds = FCloseHolds;
  for (TFormCloseHold* h : holds)
    if (std::find(FCloseHolds.begin(), FCloseHolds.end(), h) != FCloseHolds.end()) h->Asked();
}

// ---------------------------------------------------------------------------
// TFormRef, TFormCloseHold

TFormRef::TFormRef(TCustomForm* form) : FForm(form), FSerial(form ? form->FSerial : 0) {}

TCustomForm* TFormRef::Get() const {
  TScreen* screen = TScreen::Current();
  if (!FForm || !screen || !screen->HasForm(FForm) || FForm->FSerial != FSerial || FForm->Destroying()) return nullptr;
  return FForm;
}

TFormCloseHold::TFormCloseHold(TCustomForm* form, std::function<void()> onCloseAsked)
    : FForm(form && !form->Destroying() ? form : nullptr), FOnCloseAsked(std::move(onCloseAsked)) {
  if (FForm) FForm->FCloseHolds.push_back(this);
}

TFormCloseHold::~TFormCloseHold() {
  TCustomForm* form = std::exchange(FForm, nullptr);
  if (!form) return;
  auto& holds = form->FCloseHolds;
  holds.erase(std::remove(holds.begin(), holds.end(), this), holds.end());
  if (!holds.empty()) return;
  const bool free = std::exchange(form->FHeldRelease, false);
  const bool close = std::exchange(form->FHeldClose, false);
  if (!free && !close) return;
  // Queued: the handlers that held the form are still on the stack.
  const uint64_t serial = form->FSerial;
  QMetaObject::invokeMethod(
      qApp,
      [form, serial, free] {
        if (!Screen->HasForm(form) || form->FSerial != serial) return;
        if (!form->FCloseHolds.empty()) {
          // Held again meanwhile: the close waits for that hold.
          (free ? form->FHeldRelease : form->FHeldClose) = true;
          return;
        }
        if (free)
          form->Release();
        else
          form->Close();
      },
      Qt::QueuedConnection);
}

void TFormCloseHold::Asked() {
  FCloseAsked = true;
  if (FOnCloseAsked) FOnCloseAsked();
}

void TCustomForm::Activate() {
  if (FActive) return;
  FActive = true;
  if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
  if (!FActive) return;
  FActive = false;
  if (OnDeactivate) OnDeactivate(this);
}

namespace {
// The focus moved: the buttons' default marks follow it.
void UpdateDefaultButtons(TWinControl* parent) {
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(parent->Controls(i))) {
      if (auto* b = dynamic_cast<TButton*>(w)) b->UpdateDefaultLook();
      UpdateDefaultButtons(w);
    }
}
}  // namespace

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == FActiveControl) return;
  if (control && (GetParentForm(control) != this || !control->CanFocus()))
    throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
  if (Visible() && control) {
    control->SetFocus();
  } else {
    // Taken as entered: its containers are left when the focus moves on.
    FActiveControl = control;
    FEnteredControl = control;
    UpdateDefaultButtons(this);
  }
}

void TCustomForm::FocusControl(TWinControl* control) {
  if (control == FActiveControl) return;
  FActiveControl = control;
  UpdateDefaultButtons(this);
  // Leave each control around the old focus that does not hold the new one.
  while (FEnteredControl && !FEnteredControl->ContainsControl(control)) {
    TWinControl* left = FEnteredControl;
    left->DoExit();
    if (FActiveControl != control) return;  // OnExit moved the focus
    // A handler that freed or hid it has moved the mark already.
    if (FEnteredControl == left) FEnteredControl = left->Parent() == this ? nullptr : left->Parent();
  }
  // Enter each container from the outermost in, then the control.
  while (control && FEnteredControl != control) {
    TWinControl* next = control;
    const TWinControl* at = FEnteredControl ? FEnteredControl : this;
    while (next->Parent() && next->Parent() != at) next = next->Parent();
    if (next->Parent() != at) break;  // not on this form
    FEnteredControl = next;
    next->DoEnter();
    if (FActiveControl != control) return;  // OnEnter moved the focus
  }
  // A scroll box brings the focused control into sight, as a Tab into a
  // field beyond its edge needs.
  for (TControl* c = control ? control->Parent() : nullptr; c; c = c->Parent())
    if (auto* s = dynamic_cast<TScrollingWinControl*>(c); s && s->AutoScroll()) s->ScrollInView(control);
  if (Screen->ActiveForm() == this && Screen->OnActiveControlChange) Screen->OnActiveControlChange(this);
}

namespace {
bool ActionListsTake(TComponent* owner, TShortCut sc) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* c = owner->Components(i);
    if (auto* list = dynamic_cast<TActionList*>(c)) {
      if (list->IsShortCut(sc)) return true;
    } else if (dynamic_cast<TFrame*>(c)) {
      if (ActionListsTake(c, sc)) return true;
    }
  }
  return false;
}
}  // namespace

bool TCustomForm::IsShortCut(TVirtualKey key, TShiftState shift) {
  bool handled = false;
  if (OnShortCut) OnShortCut(key, shift, handled);
  if (handled) return true;
  const TShortCut sc = ShortCut(key, shift);
  if (FMenu && FMenu->IsShortCut(sc)) return true;
  return ActionListsTake(this, sc);
}

namespace {
// Focus moved by the keyboard is shown from then on: the style draws the
// focus mark only in a window that has had such a move, as Qt's own Tab
// would mark it.
void ShowKeyboardFocus(TCustomForm* form) {
  if (QWidget* w = form->HandleAllocated() ? form->Widget() : nullptr)
    w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}
}  // namespace

bool TCustomForm::DialogKey(TVirtualKey key, TShiftState shift) {
  if (shift.Contains(ssAlt)) return false;
  switch (key) {
    case VK_TAB:
      if (shift.Contains(ssCtrl)) return false;
      ShowKeyboardFocus(this);
      SelectNext(FActiveControl, !shift.Contains(ssShift), true);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (FActiveControl && FActiveControl->Parent()) {
        ShowKeyboardFocus(this);
        TWinControl* from = FActiveControl;
        from->Parent()->SelectNext(from, key == VK_RIGHT || key == VK_DOWN, false);
        // A radio the arrow brings the focus to is checked, as a click would.
        if (auto* radio = dynamic_cast<TRadioButton*>(FActiveControl); radio && radio != from && !radio->Checked())
          radio->SetChecked(true);
        return true;
      }
      return false;
    default:
      return HandleDialogKey(key, shift);
  }
}

void TCustomForm::Notification(TComponent* component, bool inserted) {
  TWinControl::Notification(component, inserted);
  if (inserted) return;
  if (component == FMenu) {
    FMenu = nullptr;
    if (!Destroying()) MenuChanged();
  }
  if (component == FPopupParent) FPopupParent = nullptr;
}

// ---------------------------------------------------------------------------
// Multiple-document frames

QMdiArea* TCustomForm::MdiArea() const { return static_cast<QMdiArea*>(FMdiArea.data()); }
QMdiSubWindow* TCustomForm::MdiSub() const { return static_cast<QMdiSubWindow*>(FMdiSub.data()); }

void TCustomForm::AlignControls(TControl* control, TRect& rect) {
  TWinControl::AlignControls(control, rect);
  // The MDI area takes what the aligned controls leave.
  FMdiRect = rect;
  if (QMdiArea* area = MdiArea()) area->setGeometry(rect.Left, rect.Top, rect.Width(), rect.Height());
}

TRect TCustomForm::MDIClientRect() const { return FMdiRect; }

TScrollInfo TCustomForm::MDIVertScrollInfo() const {
  TScrollInfo i;
  QMdiArea* area = MdiArea();
  if (!area) return i;
  const QScrollBar* sb = area->verticalScrollBar();
  i.Min = sb->minimum();
  i.Page = sb->pageStep();
  // Qt's maximum is the last position; the window system's the content's end.
  i.Max = sb->maximum() > sb->minimum() ? sb->maximum() + sb->pageStep() : 0;
  i.Pos = sb->value();
  return i;
}

TSize TCustomForm::MDIWindowSize() const {
  if (QMdiSubWindow* sub = MdiSub()) return TSize(sub->width(), sub->height());
  return TSize(Width(), Height());
}

void TCustomForm::MDIScrollLines(int Lines) {
  QMdiArea* area = MdiArea();
  if (!area) return;
  QScrollBar* sb = area->verticalScrollBar();
  sb->setValue(sb->value() + Lines * sb->singleStep());
}

void TCustomForm::AttachMDIChild() {
  if (MdiSub() || !Frame()) return;
  TCustomForm* parent = Application->MainForm();
  if (!parent || parent->FormStyle() != fsMDIForm || parent == this)
    throw EInvalidOperation(QStringLiteral("Cannot create form. No MDI forms are currently active"));
  parent->Widget();
  QMdiArea* area = parent->MdiArea();
  if (!area) throw EInvalidOperation(QStringLiteral("Cannot create form. No MDI forms are currently active"));
  QMdiSubWindow* sub = area->addSubWindow(Frame());
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  FMdiSub = sub;
  QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                   [this](Qt::WindowStates, Qt::WindowStates now) {
                     if (now & Qt::WindowActive) {
                       Activate();
                     } else {
                       Deactivate();
                     }
                   });
  ApplyWindowFlags();
  FitMdiSub();
}

void TCustomForm::FitMdiSub() {
  QMdiSubWindow* sub = MdiSub();
  if (!sub || !Frame()) return;
  // The sub-window's title and borders come on top of the form's size.
  const bool sync = FInSync;
  FInSync = true;
  sub->move(Left(), Top());
  QMargins m = sub->contentsMargins();
  if (sub->layout()) m += sub->layout()->contentsMargins();
  sub->resize(Width() + m.left() + m.right(), Height() + m.top() + m.bottom());
  if (sub->layout()) sub->layout()->activate();
  FInSync = sync;
}

void TCustomForm::DetachMDIChild() {
  QMdiSubWindow* sub = MdiSub();
  if (!sub) return;
  FMdiSub = nullptr;
  if (Frame()) {
    sub->setWidget(nullptr);
    Frame()->setParent(nullptr, Qt::Window);
  }
  delete sub;
}

int TCustomForm::MDIChildCount() const {
  QMdiArea* area = MdiArea();
  return area ? static_cast<int>(area->subWindowList().size()) : 0;
}

TCustomForm* TCustomForm::MDIChildren(int index) const {
  QMdiArea* area = MdiArea();
  const auto list = area ? area->subWindowList() : QList<QMdiSubWindow*>();
  if (index < 0 || index >= list.size())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return dynamic_cast<TCustomForm*>(TControl::FromWidget(list[index]->widget()));
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
  QMdiArea* area = MdiArea();
  QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
  return sub ? dynamic_cast<TCustomForm*>(TControl::FromWidget(sub->widget())) : nullptr;
}

void TCustomForm::Cascade() {
  if (QMdiArea* area = MdiArea()) area->cascadeSubWindows();
}

void TCustomForm::Tile() {
  if (QMdiArea* area = MdiArea()) area->tileSubWindows();
}

void TCustomForm::Next() {
  if (QMdiArea* area = MdiArea()) area->activateNextSubWindow();
}

void TCustomForm::Previous() {
  if (QMdiArea* area = MdiArea()) area->activatePreviousSubWindow();
}

// ---------------------------------------------------------------------------
// TFrame

TFrame::TFrame(TComponent* owner) : TWinControl(owner) {
  FControlStyle.Include(csAcceptsControls);
  SetBounds(0, 0, 320, 240);
}

// ---------------------------------------------------------------------------
// Hint window

THintWindow::~THintWindow() = default;

namespace {
class TToolTipHintWindow : public THintWindow {
 public:
  TRect CalcHintRect(int maxWidth, const QString& hint) override {
    const QFontMetrics fm(QToolTip::font());
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, maxWidth), 100000), Qt::TextWordWrap, hint);
    return TRect(0, 0, r.width() + 6, r.height() + 4);
  }
  void ActivateHint(const TRect& rect, const QString& hint) override {
    QToolTip::showText(QPoint(rect.Left, rect.Top), hint);
  }
  void ReleaseHint() override { QToolTip::hideText(); }
};
}  // namespace

// ---------------------------------------------------------------------------
// TApplication

namespace {
// The off-screen platform cannot raise windows and says so each time Qt
// raises one (popups, dialogs); that line says nothing there.
QtMessageHandler gFormsPreviousHandler = nullptr;
void FormsMessageFilter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QLatin1String("This plugin does not support raise()")) return;
  if (gFormsPreviousHandler)
    gFormsPreviousHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
void QuietOffscreenRaise() {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) return;
  gFormsPreviousHandler = qInstallMessageHandler(FormsMessageFilter);
}

std::unique_ptr<TApplication>& ApplicationInstance() {
  static std::unique_ptr<TApplication> a;
  return a;
}
}  // namespace

TApplication& TApplication::Instance() {
  // Once per process, as soon as Qt is there: the stand-ins of the faces the
  // forms are designed for (the faces themselves are registered as they are
  // first asked for), and Qt's own texts in Finnish until the program picks
  // its language.
  static bool prepared = false;
  if (!prepared && QCoreApplication::instance()) {
    prepared = true;
    QuietOffscreenRaise();
    InstallDesignFontSubstitutions();
    if (QtTranslationsLanguage() == QLatin1String("en")) LoadQtTranslations(QStringLiteral("fi"));
  }
  auto& a = ApplicationInstance();
  if (!a) {
    a = std::make_unique<TApplication>();
    // The forms go while Qt is still there.
    static bool registered = false;
    if (!registered && QCoreApplication::instance()) {
      registered = true;
      qAddPostRoutine([] { ApplicationInstance().reset(); });
    }
  }
  return *a;
}

TApplication* TApplication::Current() { return ApplicationInstance().get(); }

void TApplication::ResetInstance() {
  auto& a = ApplicationInstance();
  a.reset();
  a = std::make_unique<TApplication>();
}

void TApplication::ControlDestroyed(TControl* control) {
  auto& a = ApplicationInstance();
  if (a && a->FHintControl == control) {
    a->FHintControl = nullptr;
    a->FHintActive = false;
  }
}

TApplication::TApplication() : TComponent(nullptr) {
  if (QCoreApplication::instance()) FTitle = QCoreApplication::applicationName();
}

TApplication::~TApplication() { BeginDestroy(); }

TCustomForm* TApplication::CreateForm(const std::function<TCustomForm*(TComponent*)>& factory) {
  TCustomForm* f = factory(this);
  FormCreated(f);
  return f;
}

void TApplication::FormCreated(TCustomForm* form) {
  if (!form) return;
  if (form->Owner() != this) InsertComponent(form);
  if (!FMainForm) FMainForm = form;
  form->DoCreate();
}

// The title names the program in its message boxes. It is not Qt's display
// name: that one a window manager appends to every window's caption, which
// cuts dialog captions short.
void TApplication::SetTitle(const QString& t) { FTitle = t; }

QString TApplication::ExeName() const { return QCoreApplication::applicationFilePath(); }

void TApplication::Terminate() {
  FTerminated = true;
  // A dialog's own loop knows nothing of the flag: left running, it would
  // keep the program alive after its windows have gone.
  CancelModalLoops();
  QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);
}

bool TApplication::CancelModalLoops() {
  bool found = false;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->Modal()) {
      f->SetModalResult(mrCancel);
      found = true;
    }
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<QDialog*>(w);
      if (d && d->isVisible() && d->isModal()) {
        d->reject();
        found = true;
      }
    }
  }
  return found;
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::Run() {
  if (FMainForm && !FMainForm->Visible()) FMainForm->Show();
  while (!FTerminated) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    if (OnIdle) {
      try {
        OnIdle(this);
      } catch (...) {
        HandleException(this);
      }
    }
  }
}

void TApplication::HandleException(TObject* sender) {
  std::exception_ptr e = std::current_exception();
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const EAbort&) {
  } catch (const std::exception& ex) {
    if (OnException)
      OnException(sender, ex);
    else
      ShowException(ex);
  } catch (...) {
    const Exception unknown(QStringLiteral("Unknown exception"));
    if (OnException)
      OnException(sender, unknown);
    else
      ShowException(unknown);
  }
}

void TApplication::ShowException(const std::exception& e) {
  QString msg;
  if (const auto* ex = dynamic_cast<const Exception*>(&e))
    msg = ex->Message();
  else
    msg = QString::fromLocal8Bit(e.what());
  if (!msg.isEmpty() && !msg.endsWith(QLatin1Char('.'))) msg += QLatin1Char('.');
  MessageBox(msg, FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const QString& text, const QString& caption, unsigned flags) {
  TMessageRequest r = MessageRequestFromFlags(text, caption.isEmpty() ? FTitle : caption, flags);
  return Interaction().Message(r);
}

void TApplication::ActivateHint(TPoint cursorPos) {
  CancelHint();
  if (!FShowHint) return;
  TControl* target = FindDragTarget(cursorPos, true);
  TControl* c = target;
  while (c && c->Hint().isEmpty()) c = c->Parent();
  QString hint = c ? GetShortHint(c->Hint()) : QString();
  TPoint pos(cursorPos.X, cursorPos.Y + 20);
  // The hint-show request: the control under the pointer may give a text
  // and place of its own, also without a Hint.
  const bool own = target && target->GetHintInfo(hint, pos);
  if (!c) {
    if (!own) return;
    c = target;
  }
  bool show = false;
  for (TControl* t = c; t; t = t->Parent()) {
    if (!t->ParentShowHint() || !t->Parent()) {
      show = t->ShowHint();
      break;
    }
  }
  if (!show) return;
  bool canShow = true;
  if (OnShowHint) OnShowHint(hint, canShow, c);
  if (!canShow || hint.isEmpty()) return;
  THintWindow* w = HintWindow();
  TRect r = w->CalcHintRect(Screen->Width(), hint);
  r.Offset(pos.X, pos.Y);
  w->ActivateHint(r, hint);
  FHintActive = true;
  FHintControl = c;
}

void TApplication::CancelHint() {
  if (FHintActive && FHintWindow) FHintWindow->ReleaseHint();
  FHintActive = false;
  FHintControl = nullptr;
}

void TApplication::SetHintWindowClass(THintWindowClass factory) {
  CancelHint();
  FHintWindow.reset();
  FHintWindowClass = std::move(factory);
}

void TApplication::ReleaseHintWindow() {
  CancelHint();
  FHintWindow.reset();
}

THintWindow* TApplication::HintWindow() {
  if (!FHintWindow) FHintWindow = FHintWindowClass ? FHintWindowClass() : std::make_unique<TToolTipHintWindow>();
  return FHintWindow.get();
}

void TApplication::UpdateActions() {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    for (int j = 0; j < f->ComponentCount(); ++j)
      if (auto* list = dynamic_cast<TActionList*>(f->Components(j))) list->UpdateActions();
  }
}

bool TApplication::DispatchMessage(TAppMessage& msg) {
  if (!OnMessage) return false;
  bool handled = false;
  OnMessage(msg, handled);
  return handled;
}

void TApplication::Notification(TComponent* component, bool inserted) {
  TComponent::Notification(component, inserted);
  if (!inserted && component == FMainForm) FMainForm = nullptr;
}

// ---------------------------------------------------------------------------
// TScreen

namespace {
std::unique_ptr<TScreen>& ScreenInstance() {
  static std::unique_ptr<TScreen> s;
  return s;
}

TMonitor MonitorOf(QScreen* s, int index) {
  TMonitor m;
  m.MonitorNum = index;
  if (!s) {
    m.BoundsRect = TRect(0, 0, 1024, 768);
    m.WorkareaRect = m.BoundsRect;
    m.Primary = true;
    return m;
  }
  m.Primary = s == QGuiApplication::primaryScreen();
  m.BoundsRect = FromQRect(s->geometry());
  m.WorkareaRect = FromQRect(s->availableGeometry());
  m.PixelsPerInch = qRound(s->logicalDotsPerInch());
  return m;
}
}  // namespace

TScreen& TScreen::Instance() {
  auto& s = ScreenInstance();
  if (!s) s = std::make_unique<TScreen>();
  return *s;
}

TScreen* TScreen::Current() { return ScreenInstance().get(); }

void TScreen::ResetInstance() {
  auto& s = ScreenInstance();
  std::vector<TCustomForm*> forms = s ? s->FForms : std::vector<TCustomForm*>();
  s = std::make_unique<TScreen>();
  s->FForms = forms;
}

TCustomForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FForms[static_cast<size_t>(index)];
}

TWinControl* TScreen::ActiveControl() const { return FActiveForm ? FActiveForm->ActiveControl() : nullptr; }

TCursor TScreen::Cursor() const { return FCursor.load(); }

void TScreen::SetCursor(TCursor c) {
  if (c == crDefault)
    FCursors.clear();
  else if (FCursors.empty())
    FCursors.push_back(c);
  else
    FCursors.back() = c;
  FCursor = FCursors.empty() ? crDefault : FCursors.back();
  ApplyCursor();
}

void TScreen::PushCursor(TCursor c) {
  FCursors.push_back(c);
  FCursor = c;
  ApplyCursor();
}

void TScreen::PopCursor() {
  if (!FCursors.empty()) FCursors.pop_back();
  FCursor = FCursors.empty() ? crDefault : FCursors.back();
  ApplyCursor();
}

struct TScreenCursorImage {
  QImage Image;
  // Draws the image when it is first needed (then cleared).
  std::function<void(TBitmap&)> Draw;
  int HotX = 0;
  int HotY = 0;

  void SetImage(const TBitmap& Bitmap) {
    Image = Bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    const QRgb see = ToQColor(ColorToRGB(Bitmap.TransparentColor())).rgb() | 0xFF000000u;
    for (int y = 0; y < Image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(Image.scanLine(y));
      for (int x = 0; x < Image.width(); ++x)
        if ((line[x] | 0xFF000000u) == see) line[x] = 0;
    }
  }
  const QImage& Drawn() {
    if (Draw) {
      TBitmap b;
      const auto draw = std::move(Draw);
      Draw = nullptr;
      draw(b);
      SetImage(b);
    }
    return Image;
  }
};

void TScreen::SetCursorImage(TCursor Index, const TBitmap& Image, int HotX, int HotY) {
  if (Index <= 0) throw EInvalidOperation(QStringLiteral("Cursor number %1 is reserved").arg(Index));
  auto img = std::make_shared<TScreenCursorImage>();
  img->SetImage(Image);
  img->HotX = HotX;
  img->HotY = HotY;
  PutCursorImage(Index, std::move(img));
}

void TScreen::SetCursorImage(TCursor Index, std::function<void(TBitmap&)> Draw, int HotX, int HotY) {
  if (Index <= 0) throw EInvalidOperation(QStringLiteral("Cursor number %1 is reserved").arg(Index));
  auto img = std::make_shared<TScreenCursorImage>();
  img->Draw = std::move(Draw);
  img->HotX = HotX;
  img->HotY = HotY;
  PutCursorImage(Index, std::move(img));
}

void TScreen::PutCursorImage(TCursor Index, std::shared_ptr<TScreenCursorImage> Image) {
  auto it = std::find_if(FCursorImages.begin(), FCursorImages.end(), [Index](const auto& e) { return e.first == Index; });
  if (it != FCursorImages.end())
    it->second = std::move(Image);
  else
    FCursorImages.emplace_back(Index, std::move(Image));
  if (Cursor() == Index) ApplyCursor();
}

bool TScreen::HasCursorImage(TCursor Index) const {
  return std::any_of(FCursorImages.begin(), FCursorImages.end(), [Index](const auto& e) { return e.first == Index; });
}

void TScreen::ApplyCursor() {
  if (!QGuiApplication::instance()) return;
  const TCursor c = Cursor();
  auto cursorFor = [this](TCursor n) {
    for (const auto& e : FCursorImages)
      if (e.first == n) return QCursor(QPixmap::fromImage(e.second->Drawn()), e.second->HotX, e.second->HotY);
    return QCursor(QtCursor(n));
  };
  if (c == crDefault) {
    while (FOverrides > 0) {
      QGuiApplication::restoreOverrideCursor();
      --FOverrides;
    }
  } else if (FOverrides == 0) {
    QGuiApplication::setOverrideCursor(cursorFor(c));
    FOverrides = 1;
  } else {
    QGuiApplication::changeOverrideCursor(cursorFor(c));
  }
}

int TScreen::PixelsPerInch() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? qRound(s->logicalDotsPerInch()) : 96;
}

TRect TScreen::DesktopRect() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? FromQRect(s->virtualGeometry()) : TRect(0, 0, 1024, 768);
}

TRect TScreen::WorkAreaRect() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? FromQRect(s->availableGeometry()) : TRect(0, 0, 1024, 768);
}

int TScreen::MonitorCount() const { return std::max<int>(1, static_cast<int>(QGuiApplication::screens().size())); }

TMonitor TScreen::Monitors(int index) const {
  const auto screens = QGuiApplication::screens();
  if (screens.isEmpty()) return MonitorOf(nullptr, 0);
  if (index < 0 || index >= screens.size())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return MonitorOf(screens[index], index);
}

TMonitor TScreen::MonitorFromPoint(TPoint p) const {
  const auto screens = QGuiApplication::screens();
  for (int i = 0; i < screens.size(); ++i)
    if (screens[i]->geometry().contains(ToQPoint(p))) return MonitorOf(screens[i], i);
  return Monitors(0);
}

TMonitor TScreen::MonitorFromRect(const TRect& r) const { return MonitorFromPoint(r.CenterPoint()); }

TMonitor TScreen::MonitorFromWindow(const TCustomForm* form) const {
  return form ? MonitorFromRect(form->ScreenBoundsRect()) : Monitors(0);
}

int TScreen::CaptionHeight() const {
  QStyle* st = QApplication::style();
  return st ? st->pixelMetric(QStyle::PM_TitleBarHeight) : 23;
}

void TScreen::AddForm(TCustomForm* form) {
  if (!HasForm(form)) FForms.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
  if (FActiveForm == form) FActiveForm = nullptr;
}

void TScreen::BringFormToFront(TCustomForm* form) {
  auto it = std::find(FForms.begin(), FForms.end(), form);
  if (it == FForms.end()) return;
  FForms.erase(it);
  FForms.insert(FForms.begin(), form);
}

void TScreen::SetActiveForm(TCustomForm* form) {
  if (form == FActiveForm) {
    if (form) BringFormToFront(form);
    return;
  }
  TCustomForm* old = FActiveForm;
  FActiveForm = form;
  // Another window took the mouse: a running drag is cancelled, as the
  // system cancels it when the capture is lost.
  if (old && TDragManager::Active()) TDragManager::Done(false);
  if (old) old->Deactivate();
  if (form) {
    BringFormToFront(form);
    form->Activate();
  }
  if (OnActiveFormChange) OnActiveFormChange(form);
}

bool TScreen::HasForm(const TCustomForm* form) const {
  return std::find(FForms.begin(), FForms.end(), form) != FForms.end();
}
