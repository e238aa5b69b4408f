/*
 * Ties controls to Qt widgets: a control keeps its bounds, look and handlers itself and makes its
 * widget on demand, and an event filter on that widget turns Qt events into calls of the control's
 * virtual methods. Changes that affect the layout go to the parent's RealignFor, which places
 * aligned children first and anchored ones after them. Mouse capture, the running drag and the
 * last press are module globals shared by the controls, and a control clears itself from capture
 * and drag when it is destroyed. The Send functions at the end build Qt events for the same
 * widgets, so simulated input runs through the same filter.
 */
#include "platform/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>

#include "platform/ControlsQt.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/GraphicsQt.h"
#include "platform/Menus.h"

namespace {
// The dynamic property under which Widget() stores the control's address on its widget;
// ControlOfWidget reads it back.
const char* const kControlProperty = "selkarControl";

// Climbs through the parent widgets to the nearest one that carries a control, so an inner part of
// a compound Qt widget yields the control around it. Gives null when no widget up to the window
// carries one.
TControl* ControlOfWidget(QWidget* w) {
  while (w) {
    const QVariant v = w->property(kControlProperty);
    // The property holds a TControl* turned into void*, so it has to come back as exactly that
    // type. A cast straight to a derived class could give a wrong address.
    if (v.isValid()) return static_cast<TControl*>(v.value<void*>());
    w = w->parentWidget();
  }
  return nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------
// Keys

TVirtualKey VirtualKeyFromQt(int k, Qt::KeyboardModifiers mods) {
  // The keypad flag is looked at first because one Qt key stands for two virtual keys: Key_5 gives
  // VK_NUMPAD5 with the flag and '5' without it. Keypad keys not listed here, such as the arrows,
  // fall through to the common table.
  const bool keypad = mods & Qt::KeypadModifier;
  if (keypad) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<TVirtualKey>(VK_NUMPAD0 + (k - Qt::Key_0));
    switch (k) {
      case Qt::Key_Asterisk: return VK_MULTIPLY;
      case Qt::Key_Plus: return VK_ADD;
      case Qt::Key_Minus: return VK_SUBTRACT;
      case Qt::Key_Period:
      case Qt::Key_Comma: return VK_DECIMAL;
      case Qt::Key_Slash: return VK_DIVIDE;
      case Qt::Key_Enter: return VK_RETURN;
      default: break;
    }
  }
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<TVirtualKey>('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<TVirtualKey>('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<TVirtualKey>(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    // Qt reports Shift+Tab as a key of its own, Backtab. Both become VK_TAB, and the direction is
    // left to the shift state.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Semicolon: return VK_OEM_1;
    // Two Qt keys share this code, so the way back in QtKeyFromVirtualKey gives Key_Plus for both.
    case Qt::Key_Plus:
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Slash: return VK_OEM_2;
    case Qt::Key_QuoteLeft: return VK_OEM_3;
    case Qt::Key_BracketLeft: return VK_OEM_4;
    case Qt::Key_Backslash: return VK_OEM_5;
    case Qt::Key_BracketRight: return VK_OEM_6;
    case Qt::Key_Apostrophe: return VK_OEM_7;
    case Qt::Key_Less:
    case Qt::Key_Greater:
    case Qt::Key_Bar: return VK_OEM_102;
    default: break;
  }
  // 0 stands for no virtual key. The event filter then skips the key-down handlers and goes on
  // with the event's text, if it has one.
  return 0;
}

// The way back from VirtualKeyFromQt, used to build simulated key events. A key without an entry
// gives 0. The keypad pointer may be null; it is set to true for the numeric keypad's codes, and
// the caller then has to add Qt::KeypadModifier, or the event would be read as the key of the main
// block.
int QtKeyFromVirtualKey(TVirtualKey key, bool* keypad) {
  if (keypad) *keypad = false;
  if (key >= 'A' && key <= 'Z') return Qt::Key_A + (key - 'A');
  if (key >= '0' && key <= '9') return Qt::Key_0 + (key - '0');
  if (key >= VK_F1 && key <= VK_F1 + 23) return Qt::Key_F1 + (key - VK_F1);
  if (key >= VK_NUMPAD0 && key <= VK_DIVIDE) {
    if (keypad) *keypad = true;
    if (key <= VK_NUMPAD9) return Qt::Key_0 + (key - VK_NUMPAD0);
    switch (key) {
      case VK_MULTIPLY: return Qt::Key_Asterisk;
      case VK_ADD: return Qt::Key_Plus;
      case VK_SUBTRACT: return Qt::Key_Minus;
      case VK_DECIMAL: return Qt::Key_Period;
      case VK_DIVIDE: return Qt::Key_Slash;
      default: return 0;
    }
  }
  switch (key) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_PAUSE: return Qt::Key_Pause;
    case VK_CAPITAL: return Qt::Key_CapsLock;
    case VK_APPS: return Qt::Key_Menu;
    case VK_OEM_1: return Qt::Key_Semicolon;
    case VK_OEM_PLUS: return Qt::Key_Plus;
    case VK_OEM_COMMA: return Qt::Key_Comma;
    case VK_OEM_MINUS: return Qt::Key_Minus;
    case VK_OEM_PERIOD: return Qt::Key_Period;
    case VK_OEM_2: return Qt::Key_Slash;
    case VK_OEM_102: return Qt::Key_Less;
    default: return 0;
  }
}

// Mouse buttons held count as shift state too. ssDouble is not set here, since Qt's flags do not
// tell it; the event filter adds it on a double click.
TShiftState ShiftFromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  TShiftState s;
  if (m & Qt::ShiftModifier) s.Include(ssShift);
  if (m & Qt::ControlModifier) s.Include(ssCtrl);
  if (m & Qt::AltModifier) s.Include(ssAlt);
  if (b & Qt::LeftButton) s.Include(ssLeft);
  if (b & Qt::RightButton) s.Include(ssRight);
  if (b & Qt::MiddleButton) s.Include(ssMiddle);
  return s;
}

TShiftState KeyboardShiftState() {
  // This asks for the keyboard as it is at this moment, while keyboardModifiers() would tell the
  // state as of the last event received.
  return ShiftFromQt(QGuiApplication::queryKeyboardModifiers() &
                     (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// Translates the keyboard part only; HeldButtons does the same for the mouse buttons in the state.
Qt::KeyboardModifiers QtModifiersFromShift(TShiftState s) {
  Qt::KeyboardModifiers m;
  if (s.Contains(ssShift)) m |= Qt::ShiftModifier;
  if (s.Contains(ssCtrl)) m |= Qt::ControlModifier;
  if (s.Contains(ssAlt)) m |= Qt::AltModifier;
  return m;
}

Qt::CursorShape QtCursor(TCursor c) {
  switch (c) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

QString GetShortHint(const QString& hint) {
  // A hint holds a short and a long text parted by the first bar: "Save|Saves the file" gives
  // "Save" here and "Saves the file" from GetLongHint. Without a bar both give the whole text.
  const int i = hint.indexOf(QLatin1Char('|'));
  return i < 0 ? hint : hint.left(i);
}

QString GetLongHint(const QString& hint) {
  const int i = hint.indexOf(QLatin1Char('|'));
  return i < 0 ? hint : hint.mid(i + 1);
}

// ---------------------------------------------------------------------------
// Mouse

namespace {
std::unique_ptr<TMouse>& MouseInstance() {
  static std::unique_ptr<TMouse> m;
  return m;
}
// The control that gets the mouse moves and the release wherever the pointer is; null for none.
// Setting it grabs nothing from the window system: it only redirects events that reach the filter
// of some control.
TControl* gCapture = nullptr;
}  // namespace

TMouse& TMouse::Instance() {
  auto& m = MouseInstance();
  if (!m) m = std::make_unique<TMouse>();
  return *m;
}

// Destroys the object that was in use, so a reference taken from Instance() before this call must
// not be kept.
void TMouse::ResetInstance() { MouseInstance() = std::make_unique<TMouse>(); }

TPoint TMouse::CursorPos() const { return FromQPoint(QCursor::pos()); }
void TMouse::SetCursorPos(TPoint p) { QCursor::setPos(ToQPoint(p)); }
TControl* TMouse::Capture() const { return gCapture; }
void TMouse::SetCapture(TControl* control) { gCapture = control; }

// ---------------------------------------------------------------------------
// Size constraints

void TSizeConstraints::SetMinWidth(int v) {
  // A negative limit becomes 0, which Apply takes as no limit.
  FMinWidth = std::max(0, v);
  Changed();
}
void TSizeConstraints::SetMaxWidth(int v) {
  FMaxWidth = std::max(0, v);
  Changed();
}
void TSizeConstraints::SetMinHeight(int v) {
  FMinHeight = std::max(0, v);
  Changed();
}
void TSizeConstraints::SetMaxHeight(int v) {
  FMaxHeight = std::max(0, v);
  Changed();
}

void TSizeConstraints::Apply(int& w, int& h) const {
  // The minimum comes after the maximum and so wins when they contradict each other: with a
  // maximum of 50 and a minimum of 80, a width of 60 first becomes 50 and then 80.
  if (FMaxWidth > 0 && w > FMaxWidth) w = FMaxWidth;
  if (FMinWidth > 0 && w < FMinWidth) w = FMinWidth;
  if (FMaxHeight > 0 && h > FMaxHeight) h = FMaxHeight;
  if (FMinHeight > 0 && h < FMinHeight) h = FMinHeight;
}

void TSizeConstraints::Changed() {
  // Setting the present bounds again sends them through Apply with the new limits. SetBounds
  // returns early when the size fits already.
  if (FControl) FControl->SetBounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
}

// ---------------------------------------------------------------------------
// Margins

void TMargins::SetMargins(int left, int top, int right, int bottom) {
  if (left == FLeft && top == FTop && right == FRight && bottom == FBottom) return;
  FLeft = left, FTop = top, FRight = right, FBottom = bottom;
  // The layout reads margins only of an aligned control that has AlignWithMargins set, so for the
  // others no new layout is needed.
  if (FControl && FControl->AlignWithMargins() && FControl->Align() != alNone) FControl->RequestAlign();
}

TDragObject::~TDragObject() = default;

// ---------------------------------------------------------------------------
// Widgets

TControlWidget::TControlWidget(TControl* control, QWidget* parent) : QWidget(parent), FControl(control) {}

void TControlWidget::paintEvent(QPaintEvent* event) {
  const QRect r = event->rect();
  // Exceptions must not travel through Qt's event handling, so what a paint handler throws is
  // caught and reported here.
  try {
    FControl->PaintWidget(this, FromQRect(r));
  } catch (...) {
    Application->HandleException(FControl);
  }
}

// ---------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* owner)
    : TComponent(owner), FConstraints(this), FMargins(this), FFont(std::make_unique<TFont>()) {
  // A change to the font from outside gives the control a font of its own and cuts the tie to the
  // parent. UpdateParentFont raises FSettingFont while it copies, so that following the parent
  // does not cut that tie.
  FFont->OnChange = [this](TObject*) {
    if (!FSettingFont) FParentFont = false;
    FontChanged();
  };
}

TControl::~TControl() {
  // The mark comes first so that EventsSilenced is true while the control is taken apart. After
  // that the references held elsewhere are cleared, the parent's lists are left, and the widget
  // goes last but for the filter installed on it.
  BeginDestroy();
  TApplication::ControlDestroyed(this);
  TDragManager::ControlDestroyed(this);
  if (gCapture == this) gCapture = nullptr;
  if (FParent) FParent->RemoveControl(this);
  FParent = nullptr;
  delete FWidget.data();
  delete FFilter;
}

// Makes the widget on the first call and returns the same one later. FCreatingWidget stops the
// recursion when CreateWidget itself asks for the widget: such an inner call gets null, so code in
// CreateWidget cannot rely on Widget().
QWidget* TControl::Widget() {
  if (!FWidget && !FCreatingWidget) {
    FCreatingWidget = true;
    QWidget* w = nullptr;
    try {
      w = CreateWidget();
    } catch (...) {
      // Without this a failed creation would leave the flag up, and no later call could try again.
      FCreatingWidget = false;
      throw;
    }
    // Stored before the state is applied, because the Apply methods work on FWidget and return at
    // once while it is empty.
    FWidget = w;
    w->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    if (!FFilter) FFilter = new TControlEventFilter(this);
    w->installEventFilter(FFilter);
    w->setMouseTracking(true);
    // Without the parent's widget it waits alone, hidden, until the parent
    // makes its own and takes it: asking one control (a tab bar to
    // measure, a list to fill) makes no widgets for the rest of the form.
    if (FParent && FParent->HandleAllocated()) {
      QWidget* pw = FParent->ClientWidget();
      // Changing a widget's parent hides it in Qt, so this comes before ApplyWidgetState, which
      // decides whether it shows.
      if (pw && w->parentWidget() != pw) w->setParent(pw);
      // Made after a sibling above it (it was hidden till now): it keeps
      // its place in the z-order.
      const auto& sisarukset = FParent->FControls;
      // FControls runs from back to front. The search starts at this control, so the first sibling
      // with a widget in the same parent is the nearest one above it, and going directly under
      // that one is enough. When none is found the widget stays on top.
      for (auto it = std::find(sisarukset.begin(), sisarukset.end(), this); it != sisarukset.end(); ++it) {
        if (*it != this && (*it)->FWidget && (*it)->FWidget->parentWidget() == w->parentWidget()) {
          w->stackUnder((*it)->FWidget);
          break;
        }
      }
    }
    ApplyWidgetState();
    FCreatingWidget = false;
    // Called last, when the widget has its parent and its state: the children's widgets are put
    // into it from there.
    WidgetCreated();
  }
  return FWidget.data();
}

bool TControl::HandleAllocated() const { return !FWidget.isNull(); }

TControl* TControl::FromWidget(QWidget* widget) { return ControlOfWidget(widget); }
TControl* FindControl(QWidget* widget) { return ControlOfWidget(widget); }

QWidget* TControl::CreateWidget() { return new TControlWidget(this); }

void TControl::HookWidget(QWidget* widget) {
  // Sends the events of a further widget through the same filter, and so to this control. The
  // property is not set on it, so ControlOfWidget finds the control from there only through the
  // parent widgets.
  if (!FFilter) FFilter = new TControlEventFilter(this);
  widget->installEventFilter(FFilter);
  widget->setMouseTracking(true);
}

void TControl::PaintWidget(QWidget*, const TRect&) {}

void TControl::ApplyWidgetGeometry() {
  if (!FWidget) return;
  // Forms place their frame themselves; a control waiting for its
  // parent's widget keeps its size.
  if (FWidget->isWindow() && (FIsForm || !FParent)) return;
  // So does a form in a frame's child area: its window there holds it under
  // the title bar.
  if (FIsForm && !FParent) return;
  FWidget->setGeometry(FLeft, FTop, FWidth, FHeight);
}

void TControl::ApplyWidgetState() {
  if (!FWidget) return;
  ApplyWidgetGeometry();
  FWidget->setEnabled(FEnabled);
  ApplyPalette();
  FWidget->setFont(ToQFont(*FFont));
  ApplyCursor();
  // A visible widget without a parent widget would appear as a window of its own, so it stays
  // hidden until it has one.
  if (!FIsForm) FWidget->setVisible(FVisible && FParent && FWidget->parentWidget());
}

void TControl::ApplyPalette() {
  if (!FWidget) return;
  // Only widgets that the control paints itself, and forms, take the colours. A standard Qt widget
  // keeps its palette here.
  if (dynamic_cast<TControlWidget*>(FWidget.data()) || FIsForm) {
    QPalette pal = FWidget->palette();
    pal.setColor(QPalette::Window, ToQColor(FColor));
    pal.setColor(QPalette::WindowText, ToQColor(FFont->Color()));
    FWidget->setPalette(pal);
    const bool win = dynamic_cast<TWinControl*>(this) != nullptr;
    // A windowed control has its background filled before it paints. A graphic control stays
    // see-through, showing its parent behind it, unless csOpaque says that it covers its whole
    // area.
    FWidget->setAutoFillBackground(win || FControlStyle.Contains(csOpaque));
  }
}

void TControl::ApplyCursor() {
  if (!FWidget) return;
  // A widget with its cursor unset shows that of its parent widget, which an explicit arrow would
  // hide.
  if (FCursor == crDefault)
    FWidget->unsetCursor();
  else
    FWidget->setCursor(QtCursor(FCursor));
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (parent == this) throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
  // The old parent is left before FParent changes, so the control is in one parent's lists at a
  // time and that parent can close the gap in its layout.
  if (FParent) FParent->RemoveControl(this);
  FParent = parent;
  if (FWidget) {
    // If the new parent has no widget yet, the control's widget loses its own parent and stays
    // hidden. WidgetCreated of the parent takes it in later.
    QWidget* pw = parent && parent->HandleAllocated() ? parent->ClientWidget() : nullptr;
    FWidget->setParent(pw);
    ApplyWidgetGeometry();
    FWidget->setVisible(FVisible && pw);
  }
  if (parent) {
    parent->InsertControl(this);
    if (FParentColor) UpdateParentColor();
    if (FParentFont) UpdateParentFont();
    // After colour and font were taken from the parent, so a new widget starts out with them.
    // While the parent has no widget, nothing is made here; WidgetCreated does it for the
    // children.
    if (!FWidget && parent->HandleAllocated() && WidgetWanted()) Widget();
    // Measured against the new parent before the layout runs, since the layout would otherwise
    // shift the control by the difference to the old parent's size.
    UpdateAnchorRules();
    RequestAlign();
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Auto-sizing proposes a size, the constraints then limit it and negative values end at 0, so
  // limits also hold for an auto-sized control.
  if (FAutoSize) CanAutoSize(width, height);
  FConstraints.Apply(width, height);
  width = std::max(0, width);
  height = std::max(0, height);
  const bool moved = left != FLeft || top != FTop;
  const bool sized = width != FWidth || height != FHeight;
  // This early return is also what ends the chain when a layout sets bounds that lead to another
  // layout: once the sizes settle, nothing more is fired.
  if (!moved && !sized) return;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  ApplyWidgetGeometry();
  // While the parent lays out its children, a move is the layout's doing and not a new placement.
  // The anchors then keep their basis and no further layout is asked for.
  if (!FParent || !FParent->FAligning) {
    UpdateAnchorRules();
    if (FAlign != alNone) RequestAlign(true);
  }
  if (sized) Resize();
  if (FParent) FParent->ControlBoundsChanged(this);
}

void TControl::SetBoundsFromLayout(int left, int top, int width, int height) {
  // Moves the control for the layout without touching the anchor basis, even where SetBounds
  // records a new one. New bounds are thus worked out from the placement first given, and rounding
  // or limits do not add up: a control squeezed to 0 in a small parent gets its width back when
  // the parent grows.
  const TRect keep = FAnchorBounds;
  const TSize keepSize = FAnchorParentSize;
  SetBounds(left, top, width, height);
  FAnchorBounds = keep;
  FAnchorParentSize = keepSize;
}

// Records the bounds together with the size of the parent's inner area at the same moment.
// AlignControls compares the parent's later size with this pair, so the two must be taken at one
// time. The area goes through AdjustClientRect, just as RealignFor does it.
void TControl::UpdateAnchorRules() {
  FAnchorBounds = BoundsRect();
  if (FParent) {
    TRect r = FParent->ClientRect();
    FParent->AdjustClientRect(r);
    FAnchorParentSize = TSize(r.Width(), r.Height());
  } else {
    FAnchorParentSize = TSize();
  }
}

TRect TControl::ClientRect() const { return TRect(0, 0, FWidth, FHeight); }

void TControl::SetClientSize(int width, int height) {
  const TRect c = ClientRect();
  // Adds the difference between the wanted and the present client size to the outer size, so
  // whatever frame the control has is counted: 100 wide with a client width of 96, a request for
  // 200 gives 204.
  SetBounds(FLeft, FTop, FWidth + width - c.Width(), FHeight + height - c.Height());
}

TPoint TControl::ClientOrigin() const {
  // Offsets add up from the top: a button at (5, 5) in a panel at (10, 20), in a topmost control
  // at (100, 100), has its origin at (115, 125).
  if (FParent) {
    const TPoint o = FParent->ClientOrigin();
    return TPoint(o.X + FLeft, o.Y + FTop);
  }
  return TPoint(FLeft, FTop);
}

TPoint TControl::ClientToScreen(TPoint p) const {
  const TPoint o = ClientOrigin();
  return TPoint(p.X + o.X, p.Y + o.Y);
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TPoint o = ClientOrigin();
  return TPoint(p.X - o.X, p.Y - o.Y);
}

TPoint TControl::ClientToParent(TPoint p, TWinControl* parent) const {
  // A null parent means the control's own one. The way leads over screen coordinates, so any other
  // windowed control can be given as well.
  if (!parent) parent = FParent;
  if (!parent) throw EInvalidOperation(QStringLiteral("Control has no parent window"));
  return parent->ScreenToClient(ClientToScreen(p));
}

void TControl::SetAlign(TAlign align) {
  if (align == FAlign) return;
  const TAlign old = FAlign;
  FAlign = align;
  // Fixes the anchor basis at the place the control had while it was free; the layout's own moves
  // leave that basis alone afterwards.
  if (old == alNone) UpdateAnchorRules();
  // Moving between a side and the top or bottom edge turns the control:
  // its width becomes its height (a default splitter of 3 x 100 put on the
  // top edge is 3 high), as the original platform does.
  auto sivu = [](TAlign a) { return a == alLeft || a == alRight; };
  auto reuna = [](TAlign a) { return a == alTop || a == alBottom; };
  if ((sivu(old) && reuna(align)) || (reuna(old) && sivu(align))) SetBounds(Left(), Top(), Height(), Width());
  if (align != alNone || old != alNone) RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
  FAnchors = anchors;
  // A new basis taken along with the new anchors keeps the control where it is. It moves only by
  // what the parent's size changes from now on.
  UpdateAnchorRules();
}

void TControl::SetAutoSize(bool v) {
  if (v == FAutoSize) return;
  FAutoSize = v;
  if (v) AdjustSize();
}

// No content to measure here: false tells AdjustSize to leave the size alone.
bool TControl::CanAutoSize(int&, int&) { return false; }

void TControl::AdjustSize() {
  if (!FAutoSize) return;
  SetBounds(FLeft, FTop, FWidth, FHeight);
  // The size settled by the first call can change the answer, for instance when the resize has
  // laid out the children anew, so CanAutoSize is asked again with the result.
  int w = FWidth, h = FHeight;
  if (CanAutoSize(w, h)) SetBounds(FLeft, FTop, w, h);
}

void TControl::SetAlignWithMargins(bool v) {
  if (v == FAlignWithMargins) return;
  FAlignWithMargins = v;
  if (FAlign != alNone) RequestAlign();
}

void TControl::RequestAlign(bool keepPlace) {
  // With keepPlace the parent learns which control asked, and puts it ahead of others whose
  // position ties with it. Null leaves ties in control order.
  if (FParent) FParent->RealignFor(keepPlace ? this : nullptr);
}

void TControl::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  // A control with a widget just shows or hides it. One that was hidden so far may have none yet,
  // and gets it now if its parent already has one.
  if (FWidget && !FIsForm)
    FWidget->setVisible(v && FParent && FWidget->parentWidget());
  else if (v && !FWidget && FParent && FParent->HandleAllocated())
    Widget();
  VisibleChanged();
  // A hidden control takes no room, and an auto-sized parent wraps only its visible children, so
  // in both cases the layout depends on this change.
  if (FAlign != alNone || (FParent && FParent->AutoSize())) RequestAlign(v);
  if (FParent) FParent->ControlBoundsChanged(this);
}

// True when the control and its parents up to a form are visible. A form without a parent asks its
// widget, and a chain that ends without reaching a form does not count as showing.
bool TControl::Showing() const {
  if (!FVisible) return false;
  if (FIsForm && !FParent) return FWidget && FWidget->isVisible();
  return FParent && FParent->Showing();
}

void TControl::VisibleChanged() {}

void TControl::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  if (FWidget) FWidget->setEnabled(v);
  EnabledChanged();
}

void TControl::EnabledChanged() {}

void TControl::SetText(const QString& s) {
  if (s == FText) return;
  FText = s;
  TextChanged();
}

void TControl::SetColor(TColor c) {
  // Cleared ahead of the comparison: setting a colour ends the tie to the parent even when the
  // colour happens to be the same.
  FParentColor = false;
  if (c == FColor) return;
  FColor = c;
  ColorChanged();
}

void TControl::SetParentColor(bool v) {
  FParentColor = v;
  if (v) UpdateParentColor();
}

void TControl::UpdateParentColor() {
  if (!FParent || FParent->FColor == FColor) return;
  // Written directly, because SetColor would end the tie to the parent. A windowed control passes
  // the colour on from its ColorChanged, so the change runs down the tree and stops where a
  // control has that colour already or one of its own.
  FColor = FParent->FColor;
  ColorChanged();
}

void TControl::ColorChanged() {
  ApplyPalette();
  Invalidate();
}

void TControl::SetParentFont(bool v) {
  FParentFont = v;
  if (v) UpdateParentFont();
}

void TControl::UpdateParentFont() {
  if (!FParent) return;
  FSettingFont = true;
  FFont->Assign(*FParent->FFont);
  // The flag stands only for the copy, so a change made after this counts as the control's own
  // font again.
  FSettingFont = false;
}

void TControl::FontChanged() {
  if (FWidget) {
    FWidget->setFont(ToQFont(*FFont));
    // A QFont has no colour; the font's colour reaches the widget through the palette.
    ApplyPalette();
  }
  Invalidate();
}

void TControl::SetCursor(TCursor c) {
  FCursor = c;
  ApplyCursor();
}

void TControl::SetHint(const QString& s) { FHint = s; }

void TControl::SetShowHint(bool v) {
  FShowHint = v;
  FParentShowHint = false;
}

void TControl::SetParentShowHint(bool v) {
  FParentShowHint = v;
  if (v && FParent) FShowHint = FParent->ShowHint();
}

void TControl::Invalidate() {
  if (FWidget) FWidget->update();
}

void TControl::SetRedraw(bool On) {
  if (!FWidget) return;
  // While updates are off the widget does not paint, which spares the work during many changes.
  // The update afterwards asks for one paint that shows them together.
  FWidget->setUpdatesEnabled(On);
  if (On) FWidget->update();
}

void TControl::InvalidateRect(const TRect& r) {
  if (FWidget) FWidget->update(r.Left, r.Top, r.Width(), r.Height());
}

void TControl::Update() {
  // Paints before it returns, whereas Invalidate only asks for a paint that Qt delivers later,
  // merging several requests into one.
  if (FWidget && FWidget->isVisible()) FWidget->repaint();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  if (FParent) {
    // The end of the list is the front, which ControlAtPos relies on when it searches backwards.
    // The tab order has a list of its own and stays as it is.
    auto& list = FParent->FControls;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
  }
  if (FWidget) RaiseWidget(FWidget);
}

void TControl::SendToBack() {
  if (FParent) {
    auto& list = FParent->FControls;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.insert(list.begin(), this);
  }
  if (FWidget) FWidget->lower();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

bool TControl::DialogChar(QChar) { return false; }

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

bool TControl::MouseCapture() const { return gCapture == this; }

void TControl::SetMouseCapture(bool v) {
  // Switching off releases the capture only if this control holds it, so it cannot take it from
  // another one.
  if (v)
    gCapture = this;
  else if (gCapture == this)
    gCapture = nullptr;
}

void TControl::BeginDrag(bool immediate, int threshold) {
  // A negative threshold asks for the mouse object's default distance.
  if (threshold < 0) threshold = Mouse->DragThreshold();
  TDragManager::Begin(this, immediate, threshold);
}

TAutoDragPress TControl::AutoDragPress(TShiftState, int, int) { return TAutoDragPress::Drag; }

void TControl::EndDrag(bool drop) {
  if (TDragManager::Source() == this) TDragManager::Done(drop);
}

bool TControl::EventsSilenced() const {
  // The owner chain and the parent chain are both walked, since a control can be freed by its
  // owner or by its parent, and the two need not be the same. The control itself counts through
  // the first loop.
  for (const TComponent* o = this; o; o = o->Owner())
    if (o->Destroying()) return true;
  for (const TControl* p = Parent(); p; p = p->Parent())
    if (p->Destroying()) return true;
  return false;
}

bool TControl::Dragging() const { return TDragManager::Active() && TDragManager::Source() == this; }

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  return handled;
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
  accept = false;
  if (OnDragOver) {
    // With a handler, accept starts out as true, so a handler that leaves it alone accepts.
    // Without a handler the control refuses the drag.
    accept = true;
    OnDragOver(this, source, x, y, state, accept);
  }
}

void TControl::DragDrop(TObject* source, int x, int y) {
  if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TControl::DoStartDrag(TDragObject*& dragObject) {
  if (OnStartDrag) OnStartDrag(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
  if (OnEndDrag) OnEndDrag(this, target, x, y);
}

bool TControl::DoContextPopup(TPoint mousePos) {
  bool handled = false;
  if (OnContextPopup) OnContextPopup(this, mousePos, handled);
  // A handler that reports the event as handled keeps the control's menu closed. In both cases
  // true tells the caller to stop asking the parents.
  if (handled) return true;
  if (FPopupMenu && FPopupMenu->AutoPopup()) {
    FPopupMenu->SetPopupComponent(this);
    TPoint p = mousePos;
    // (-1, -1) means that the request did not come from the mouse; the menu then opens at the top
    // left corner of the control.
    if (p.X == -1 && p.Y == -1) p = ClientToScreen(TPoint(0, 0));
    FPopupMenu->Popup(p.X, p.Y);
    return true;
  }
  return false;
}

void TControl::Notification(TComponent* component, bool inserted) {
  TComponent::Notification(component, inserted);
  // The menu may be freed before the control, and the pointer to it must not outlive it.
  if (!inserted && component == FPopupMenu) FPopupMenu = nullptr;
}

// ---------------------------------------------------------------------------
// TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
  FControlStyle.Include(csAcceptsControls);
  FColor = clBtnFace;
}

TWinControl::~TWinControl() {
  // Marked first, so that removing the children below starts no new layout. The form is told from
  // here and not left to RemoveControl: when ~TControl calls that, the object is no TWinControl
  // any more and the dynamic_cast there gives null.
  BeginDestroy();
  // A focused control freed while its form lives (rebuilt child controls).
  if (TCustomForm* form = GetParentForm(this); form && form != this) form->ControlDestroyed(this);
  // A parent frees its child controls, last first.
  while (!FControls.empty()) {
    // The loop ends because ~TControl calls RemoveControl, which takes the child out of FControls.
    TControl* c = FControls.back();
    delete c;
  }
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FControls[static_cast<size_t>(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // Starts with the control itself, so a control counts as containing itself. Null is contained
  // nowhere.
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* c) {
  // A new child goes to the front of the z-order and to the end of the tab order. The tab list
  // holds windowed controls only, since graphic ones cannot take the focus.
  FControls.push_back(c);
  if (auto* w = dynamic_cast<TWinControl*>(c)) FTabList.push_back(w);
}

void TWinControl::RemoveControl(TControl* c) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), c), FControls.end());
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), c), FTabList.end());
  if (TCustomForm* f = GetParentForm(this)) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      // The active control may be the removed one or lie anywhere inside it; in either case the
      // form must let go of it.
      if (f->FActiveControl && w->ContainsControl(f->FActiveControl)) f->FActiveControl = nullptr;
      f->ControlGone(w);
    }
  }
  // Only an aligned control leaves room for others to take up, and a parent that is being
  // destroyed needs no layout.
  if (!Destroying() && c->Align() != alNone) Realign();
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const {
  // Goes from front to back, so of overlapping controls the one on top is found.
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible()) continue;
    if (!allowDisabled && !c->Enabled()) continue;
    if (!allowWinControls && dynamic_cast<TWinControl*>(c)) continue;
    if (c->BoundsRect().Contains(p)) return c;
  }
  return nullptr;
}

void TWinControl::Resize() {
  // Children follow before OnResize, as the original does.
  Realign();
  TControl::Resize();
}

void TWinControl::DisableAlign() { ++FAlignDisabled; }

void TWinControl::EnableAlign() {
  // The calls count, so pairs may be nested: the layout runs once, at the outermost EnableAlign,
  // and only if it was asked for in the meantime. A call without a matching DisableAlign does
  // nothing.
  if (FAlignDisabled > 0 && --FAlignDisabled == 0 && FAlignPending) Realign();
}

void TWinControl::RealignFor(TControl* changed) {
  if (FAlignDisabled > 0 || Destroying()) {
    FAlignPending = true;
    return;
  }
  // A request that comes from inside the running layout is dropped; without this the moves of the
  // children could start the layout again and again.
  if (FAligning) return;
  FAlignPending = false;
  FAligning = true;
  try {
    TRect r = ClientRect();
    AdjustClientRect(r);
    AlignControls(changed, r);
  } catch (...) {
    // Reset on an exception too, or this control would never lay out its children again.
    FAligning = false;
    throw;
  }
  FAligning = false;
  // After the flag is down, since the new size leads back here through Resize and that request
  // would be dropped. It comes to rest when SetBounds finds the size unchanged.
  if (AutoSize()) AdjustSize();
}

void TWinControl::AdjustClientRect(TRect&) const {}

void TWinControl::AlignControls(TControl* changed, TRect& rect) {
  // Each aligned control takes its strip off rect, and the next one gets what is left; the order
  // of the sides below decides who gets the corners. In 200 x 100 a top control 20 high gets 200 x
  // 20, a left one 50 wide then 50 x 80 at (0, 20), and a client one the remaining 150 x 80 at
  // (50, 20). The full area is kept for the anchors.
  const TRect full = rect;
  auto aligned = [&](TAlign a) {
    std::vector<TControl*> list;
    for (TControl* c : FControls)
      if (c->Align() == a && c->Visible()) list.push_back(c);
    // By position, control order on ties (first one nearest the side).
    auto key = [a](const TControl* c) {
      // The smallest key lies nearest the side. For the bottom and the right the far edge is
      // negated to get that: bottom edges at 100 and 80 give -100 and -80, so the lower control
      // comes first.
      switch (a) {
        case alTop: return c->Top();
        case alBottom: return -(c->Top() + c->Height());
        case alLeft: return c->Left();
        case alRight: return -(c->Left() + c->Width());
        default: return 0;
      }
    };
    std::stable_sort(list.begin(), list.end(), [&](const TControl* x, const TControl* y) {
      if (key(x) != key(y)) return key(x) < key(y);
      // On a tie the control that caused the layout goes first, so one just moved or shown takes
      // the place it was put in; the stable sort keeps the others in control order.
      return x == changed && y != changed;
    });
    return list;
  };
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient, alCustom}) {
    for (TControl* c : aligned(a)) {
      int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
      // Margins of a control aligned with them; the custom placement gets
      // the room as it is.
      int ml = 0, mt = 0, mr = 0, mb = 0;
      if (c->AlignWithMargins() && a != alCustom) {
        const TMargins& m = c->Margins();
        ml = m.Left(), mt = m.Top(), mr = m.Right(), mb = m.Bottom();
      }
      // The room between the margins, held at 0 when the margins are wider than what is left.
      const int rw = std::max(0, rect.Width() - ml - mr), rh = std::max(0, rect.Height() - mt - mb);
      switch (a) {
        case alTop:
          l = rect.Left + ml, t = rect.Top + mt, w = rw;
          break;
        case alBottom:
          l = rect.Left + ml, t = rect.Bottom - mb - h, w = rw;
          break;
        case alLeft:
          l = rect.Left + ml, t = rect.Top + mt, h = rh;
          break;
        case alRight:
          l = rect.Right - mr - w, t = rect.Top + mt, h = rh;
          break;
        case alClient:
          l = rect.Left + ml, t = rect.Top + mt, w = rw, h = rh;
          break;
        case alCustom:
          if (OnAlignPosition) OnAlignPosition(c, l, t, w, h, rect);
          break;
        default:
          break;
      }
      c->SetBoundsFromLayout(l, t, w, h);
      // The control's constraints may have changed the size it took.
      switch (a) {
        case alTop:
          rect.Top += mt + c->Height() + mb;
          break;
        case alBottom:
          rect.Bottom -= mt + c->Height() + mb;
          // The top was worked out with the wished height, so it has to be set again if
          // constraints changed that height. With room down to 100, a height of 20 and a minimum
          // of 30, the control lands at 80, takes 30, the room then ends at 70, and it moves
          // there.
          if (c->Top() != rect.Bottom + mt)
            c->SetBoundsFromLayout(c->Left(), rect.Bottom + mt, c->Width(), c->Height());
          break;
        case alLeft:
          rect.Left += ml + c->Width() + mr;
          break;
        case alRight:
          rect.Right -= ml + c->Width() + mr;
          // The same correction as for the bottom: a width changed by constraints moves the left
          // edge, so that the right edge keeps touching the side.
          if (c->Left() != rect.Right + ml)
            c->SetBoundsFromLayout(rect.Right + ml, c->Top(), c->Width(), c->Height());
          break;
        default:
          break;
      }
    }
  }
  // Anchors keep the distances to the anchored sides of the parent.
  const int pw = full.Width(), ph = full.Height();
  for (TControl* c : FControls) {
    if (c->Align() != alNone) continue;
    const TAnchors an = c->Anchors();
    TSize& orig = c->FAnchorParentSize;
    const TRect ab = c->FAnchorBounds;
    if (orig.cx <= 0 || orig.cy <= 0) {
      // The parent had no size yet: the bounds hold as they are.
      c->UpdateAnchorRules();
      continue;
    }
    // Fixed to the left and top only, the control does not depend on the parent's size, so it is
    // left where it is.
    if (an.Contains(akLeft) && an.Contains(akTop) && !an.Contains(akRight) && !an.Contains(akBottom)) continue;
    int l = ab.Left, t = ab.Top, w = ab.Width(), h = ab.Height();
    // The growth is counted from the recorded parent size, not from the last layout, so it may be
    // applied to the recorded bounds each time.
    const int dx = pw - orig.cx, dy = ph - orig.cy;
    // With the parent grown from 200 to 260, a control at 150 moves to 210 when anchored to the
    // right alone. Anchored to both sides, it stays at 150 and becomes 60 wider.
    if (an.Contains(akRight)) {
      if (an.Contains(akLeft))
        w = ab.Width() + dx;
      else
        l = ab.Left + dx;
    } else if (!an.Contains(akLeft)) {
      // Neither side: the centre keeps its place relative to the width.
      l = (ab.Left + ab.Width() / 2) * pw / orig.cx - ab.Width() / 2;
    }
    if (an.Contains(akBottom)) {
      if (an.Contains(akTop))
        h = ab.Height() + dy;
      else
        t = ab.Top + dy;
    } else if (!an.Contains(akTop)) {
      // Multiplied before dividing, since the division drops the fraction. Top 40 and height 20 in
      // a parent grown from 100 to 200 give (40 + 10) * 200 / 100 - 10 = 90, so the centre moves
      // from 50 to 100.
      t = (ab.Top + ab.Height() / 2) * ph / orig.cy - ab.Height() / 2;
    }
    c->SetBoundsFromLayout(l, t, w, h);
  }
}

bool TWinControl::CanAutoSize(int& newWidth, int& newHeight) {
  // Wraps the visible children.
  int right = 0, bottom = 0;
  bool any = false;
  for (TControl* c : FControls) {
    if (!c->Visible()) continue;
    any = true;
    // Margins count only where the layout uses them, that is, on aligned children.
    const bool m = c->AlignWithMargins() && c->Align() != alNone;
    right = std::max(right, c->Left() + c->Width() + (m ? c->Margins().Right() : 0));
    bottom = std::max(bottom, c->Top() + c->Height() + (m ? c->Margins().Bottom() : 0));
  }
  // A container with no visible child keeps its size instead of shrinking to nothing.
  if (!any) return false;
  const TRect cr = ClientRect();
  TRect adj = cr;
  AdjustClientRect(adj);
  // The children's edges are measured in the client area; what AdjustClientRect takes off it is
  // added, so that this room is kept beside them.
  newWidth = right + (cr.Width() - adj.Width());
  newHeight = bottom + (cr.Height() - adj.Height());
  return true;
}

QWidget* TWinControl::ClientWidget() { return Widget(); }

void TWinControl::WidgetCreated() {
  // Children made before the widget follow it now.
  QWidget* client = ClientWidget();
  // Widgets made earlier have waited hidden without a parent. They are put in, placed and shown;
  // children without a widget get theirs now, if they want one.
  for (TControl* c : FControls) {
    if (c->FWidget) {
      c->FWidget->setParent(client);
      c->ApplyWidgetGeometry();
      c->FWidget->setVisible(c->Visible());
    } else if (c->WidgetWanted()) {
      c->Widget();
    }
  }
  if (auto* w = Widget()) {
    if ((TabStop() || FWantKeys) && dynamic_cast<TControlWidget*>(w) && !FIsForm) w->setFocusPolicy(Qt::StrongFocus);
    // Looked at only when the widget is made; DragAcceptFiles switches it on or off later.
    if (OnDropFiles) w->setAcceptDrops(true);
  }
  // A bevel set before the widget existed had nothing to be applied to, so it is caught up on
  // here.
  if (FBevelKind != bkNone) ApplyBevel();
}

// ---------------------------------------------------------------------------
// The bevel around a windowed control

// Paints the control's bevel over its widget once the widget has painted
// itself, as the original paints its non-client area around the client.
class TBevelPainter : public QObject {
 public:
  // The widget is the painter's QObject parent, so Qt frees it together with the widget.
  TBevelPainter(TWinControl* control, QWidget* widget) : QObject(widget), FControl(control) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || watched != parent()) return false;
    // Calling event() directly goes past the event filters, so this filter is not entered again.
    // It goes through QObject because event() is protected in QWidget. The widget has finished its
    // own painting when the painter below opens, and returning true keeps Qt from painting the
    // widget a second time.
    static_cast<QObject*>(watched)->event(event);
    QPainter p(static_cast<QWidget*>(watched));
    FControl->PaintBevel(p);
    return true;
  }

 private:
  TWinControl* FControl;
};

void TWinControl::SetBevelKind(TBevelKind kind) {
  if (kind == FBevelKind) return;
  FBevelKind = kind;
  ApplyBevel();
}

void TWinControl::SetBevelInner(TBevelCut cut) {
  if (cut == FBevelInner) return;
  FBevelInner = cut;
  ApplyBevel();
}

void TWinControl::SetBevelOuter(TBevelCut cut) {
  if (cut == FBevelOuter) return;
  FBevelOuter = cut;
  ApplyBevel();
}

int TWinControl::BevelEdgeSize() const {
  if (FBevelKind == bkNone) return 0;
  // One pixel for each cut other than bvNone. bvSpace counts too: its ring is painted in the
  // control's own colour and so only keeps a distance.
  return (FBevelInner != bvNone ? 1 : 0) + (FBevelOuter != bvNone ? 1 : 0);
}

void TWinControl::SetCtl3D(bool v) {
  if (v == FCtl3D) return;
  FCtl3D = v;
  Invalidate();
}

void TWinControl::HookBevelPainter() {
  if (!HandleAllocated()) return;
  QWidget* w = Widget();
  // Remembers the widget that was hooked, so a control gets one painter per widget however often
  // its bevel changes. The painter stays when the bevel is taken away; PaintBevel then draws
  // nothing.
  if (FBevelWidget == w) return;
  w->installEventFilter(new TBevelPainter(this, w));
  FBevelWidget = w;
}

void TWinControl::ApplyBevel() {
  if (!HandleAllocated()) return;
  if (BevelEdgeSize() > 0) HookBevelPainter();
  BevelChanged();
  Widget()->update();
}

void TWinControl::PaintBevel(QPainter& painter) {
  if (BevelEdgeSize() == 0) return;
  QRect r = FBevelWidget ? FBevelWidget->rect() : QRect();
  const int b = BevelOffset();
  r.adjust(b, b, -b, -b);
  // One ring per cut, the outer cut outermost: top and left in the first
  // colour, bottom and right in the second.
  auto ring = [&](TBevelCut cut, bool outer) {
    if (cut == bvNone || r.width() <= 0 || r.height() <= 0) return;
    TColor lt = Color(), rb = Color();
    // In the 3-D look a raised ring is light at the top left and dark at the bottom right, and a
    // lowered one the other way round. The flat and non-3-D cases use one colour for all four
    // sides.
    const bool raised = cut == bvRaised;
    if (cut == bvSpace) {
    } else if (!FCtl3D) {
      lt = rb = outer ? clWindowFrame : clWindow;
    } else if (FBevelKind == bkFlat) {
      lt = rb = outer ? clBtnShadow : clBtnFace;
    } else if (outer) {
      lt = raised ? cl3DLight : clBtnShadow;
      rb = raised ? cl3DDkShadow : clBtnHighlight;
    } else {
      lt = raised ? clBtnHighlight : cl3DDkShadow;
      rb = raised ? clBtnShadow : cl3DLight;
    }
    const QColor a = ToQColor(lt), z = ToQColor(rb);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), a);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), a);
    // In QRect bottom() and right() are the last row and column inside the rectangle, so these
    // lines do not reach beyond it.
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), z);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), z);
    // The next ring is drawn one pixel further in. A cut of bvNone returns earlier and takes no
    // room.
    r.adjust(1, 1, -1, -1);
  };
  ring(FBevelOuter, true);
  ring(FBevelInner, false);
}

void TWinControl::VisibleChanged() {
  TControl::VisibleChanged();
  if (!Visible()) {
    if (TCustomForm* f = GetParentForm(this))
      if (f != this) {
        // A hidden control cannot keep the focus, and neither can one inside it, so the form loses
        // its active control in both cases.
        if (f->ActiveControl() && ContainsControl(f->ActiveControl())) f->FActiveControl = nullptr;
        f->ControlGone(this);
      }
  }
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  // Children that follow the parent take the new colour and pass it on through their own
  // ColorChanged. FontChanged does the same with fonts.
  for (TControl* c : FControls)
    if (c->ParentColor()) c->UpdateParentColor();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  for (TControl* c : FControls)
    if (c->ParentFont()) c->UpdateParentFont();
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& l = Parent()->FTabList;
  auto it = std::find(l.begin(), l.end(), this);
  return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

void TWinControl::SetTabStop(bool v) {
  FTabStop = v;
  // Qt widgets of the standard controls keep their own focus policy.
  if (auto* w = dynamic_cast<TControlWidget*>(FWidget.data()); w && !FIsForm)
    w->setFocusPolicy(v || FWantKeys ? Qt::StrongFocus : Qt::NoFocus);
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& l = Parent()->FTabList;
  // Taken out before the position is clamped, so order counts among the other controls: in A, B, C
  // an order of 5 for A is cut to 2 and gives B, C, A.
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  order = std::clamp(order, 0, static_cast<int>(l.size()));
  l.insert(l.begin() + order, this);
}

bool TWinControl::CanFocus() const {
  const TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  // The walk stops before the form, so the form's own visibility is not asked. A control can
  // therefore be chosen while its form is not shown yet.
  for (const TControl* c = this; c && c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm(this);
  if (!form) throw EInvalidOperation(QStringLiteral("Control '%1' has no parent window").arg(Name()));
  // A form has no form above it to hold the focus, so setting the focus on it makes it the active
  // form.
  if (form == this) {
    Screen->SetActiveForm(form);
    return;
  }
  if (!CanFocus()) throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
  // The form takes note of its active control first. Qt's focus follows only if the widget is
  // visible; otherwise the form's note stands alone.
  form->FocusControl(this);
  if (QWidget* w = Widget(); w && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
  const TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  // The focus is judged by the form's active control and not by Qt's focus widget. A form has it
  // itself only when it is active and no control in it is.
  if (form == this) return form->Active() && !form->ActiveControl();
  return form->ActiveControl() == this;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  // Each container is followed by its own children, depth first, which gives the order in which
  // Tab goes through nested controls.
  for (TWinControl* c : FTabList) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (list[static_cast<size_t>(i)] == current) start = i;
  // When current is not in the list, the start is chosen so that the first step lands on an end:
  // going forward from n - 1 comes to 0, going back from 0 comes to n - 1.
  if (start < 0) start = goForward ? n - 1 : 0;
  int i = start;
  for (int step = 0; step < n; ++step) {
    i = goForward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[static_cast<size_t>(i)];
    // Back at the start after a full round: no other control fits.
    if (c == current) break;
    if (checkTabStop && !c->TakesTab()) continue;
    // Reads current, so a caller that sets checkParent must pass a control.
    if (checkParent && c->Parent() != current->Parent()) continue;
    if (!c->CanFocus()) continue;
    // A container is left to its children unless it takes the focus itself.
    if (!c->FTabList.empty() && !c->TabStop()) continue;
    return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // Without the tab-stop test the search stays among the siblings of current. With no current
  // control there is no parent to compare, so that limit is left off.
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop && current != nullptr))
    next->SetFocus();
}

void TWinControl::DragAcceptFiles(bool accept) {
  if (QWidget* w = Widget()) w->setAcceptDrops(accept);
}

void TWinControl::KeyDown(TVirtualKey& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(TVirtualKey& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(QChar& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

bool TWinControl::DialogKey(TVirtualKey key, TShiftState shift) {
  if (TCustomForm* f = GetParentForm(this); f && f != this) return f->DialogKey(key, shift);
  return false;
}

bool TWinControl::HandleDialogKey(TVirtualKey key, TShiftState shift) {
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible() && w->Enabled())
      if (w->HandleDialogKey(key, shift)) return true;
  return false;
}

bool TWinControl::DialogChar(QChar ch) {
  for (TControl* c : FControls)
    if (c->Visible() && c->Enabled() && c->DialogChar(ch)) return true;
  return false;
}

// Returns true when the key is used up and the widget must not see it. The key passes the stations
// in turn: a running drag, shortcuts, the dialog's keys, the form's preview and last the control
// itself. A handler uses it up by setting it to 0, or passes a different key on by changing it.
bool TWinControl::HandleKeyDown(TVirtualKey& key, TShiftState shift) {
  if (TDragManager::Active() && key == VK_ESCAPE) {
    TDragManager::Done(false);
    return true;
  }
  TCustomForm* form = GetParentForm(this);
  // Shortcuts first: popup menus of the control and its parents, then the
  // form's menu and actions.
  const TShortCut sc = ShortCut(key, shift);
  // A modifier pressed alone is only the start of a combination and is not looked up.
  if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU) {
    for (TControl* c = this; c; c = c->Parent())
      if (c->PopupMenu() && c->PopupMenu()->IsShortCut(sc)) return true;
    if (form && form->IsShortCut(key, shift)) return true;
  }
  // Navigation and default/cancel buttons unless the control wants the key.
  unsigned want = FWantKeys;
  bool dialogKey = false;
  switch (key) {
    case VK_TAB: dialogKey = !(want & DLGC_WANTTAB); break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: dialogKey = !(want & DLGC_WANTARROWS); break;
    case VK_RETURN:
    case VK_CANCEL: dialogKey = !(want & DLGC_WANTALLKEYS); break;
    // A memo keeps its Enter, but has no use for Escape: the dialog's
    // cancel button takes it.
    case VK_ESCAPE: dialogKey = true; break;
    default: break;
  }
  if (dialogKey && DialogKey(key, shift)) return true;
  // The form sees the key before the control. When the form itself has the focus this is left out,
  // or its handler would run twice.
  if (form && form != this && form->KeyPreview()) {
    form->KeyDown(key, shift);
    if (key == 0) return true;
  }
  KeyDown(key, shift);
  return key == 0;
}

bool TWinControl::HandleKeyUp(TVirtualKey& key, TShiftState shift) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) {
    form->KeyUp(key, shift);
    if (key == 0) return true;
  }
  KeyUp(key, shift);
  return key == 0;
}

bool TWinControl::HandleKeyPress(QChar& key) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview()) {
    form->KeyPress(key);
    // For characters the null character plays the part that 0 has for keys.
    if (key.isNull()) return true;
  }
  KeyPress(key);
  return key.isNull();
}

// ---------------------------------------------------------------------------
// Painting through a canvas

void PaintThroughCanvas(TCanvas& canvas, QPainter& painter, const TControl& control,
                        const std::function<void()>& paint) {
  // The canvas is tied to the painter only for the length of the paint, and starts with the
  // control's font and colour. EndPaint has to run on an exception too, because the painter lives
  // in the caller and is gone after it.
  canvas.BeginPaint(&painter);
  canvas.Font()->Assign(*control.Font());
  canvas.Brush()->SetColor(control.Color());
  try {
    paint();
  } catch (...) {
    canvas.EndPaint();
    throw;
  }
  canvas.EndPaint();
}

void RaiseWidget(QWidget* widget) {
  if (!widget) return;
  if (widget->isWindow() && QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  widget->raise();
}

void RenderWidget(QWidget* widget, int width, int height, TBitmap& bitmap) {
  bitmap.SetSize(width, height);
  QPainter* p = bitmap.Canvas()->Painter();
  if (!p || !widget) return;
  widget->render(p, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

// ---------------------------------------------------------------------------
// TGraphicControl, TCustomControl

namespace {
// A control's canvas draws only in a paint, but its clip is the client area
// at any time, as code clamping to it from mouse handlers expects.
class TControlCanvas : public TCanvas {
 public:
  // Stores the reference and nothing more, since the control is still being constructed when its
  // canvas is made.
  explicit TControlCanvas(const TControl& control) : FControl(control) {}

 protected:
  TRect IdleClipRect() override { return FControl.ClientRect(); }

 private:
  const TControl& FControl;
};
}  // namespace

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), FCanvas(std::make_unique<TControlCanvas>(*this)) {}
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::PaintWidget(QWidget* widget, const TRect&) {
  QPainter p(widget);
  PaintThroughCanvas(*FCanvas, p, *this, [this] { Paint(); });
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), FCanvas(std::make_unique<TControlCanvas>(*this)) {}
TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWidget(QWidget* widget, const TRect&) {
  QPainter p(widget);
  PaintThroughCanvas(*FCanvas, p, *this, [this] { Paint(); });
}

void TWinControl::PaintTo(TBitmap& bitmap) {
  // A form's picture is its client area; other controls' their whole widget.
  if (dynamic_cast<TCustomForm*>(this))
    RenderWidget(ClientWidget(), ClientWidth(), ClientHeight(), bitmap);
  else
    RenderWidget(Widget(), Width(), Height(), bitmap);
}

// ---------------------------------------------------------------------------
// Forms of controls, hit tests

TCustomForm* GetParentForm(const TControl* control) {
  // Goes on past the first form it meets, so a form placed inside another yields the outermost
  // one. A form without a parent yields itself, and a control in no form null.
  TCustomForm* result = nullptr;
  for (const TControl* c = control; c; c = c->Parent())
    if (auto* f = dynamic_cast<TCustomForm*>(const_cast<TControl*>(c))) result = f;
  return result;
}

TCustomForm* ValidParentForm(const TControl* control) {
  TCustomForm* f = GetParentForm(control);
  if (!f) throw EInvalidOperation(QStringLiteral("Control '%1' has no parent form").arg(control ? control->Name() : QString()));
  return f;
}

namespace {

bool PeittaaPisteen(TCustomForm* f, TPoint screenPos) {
  // A minimized window is still showing but covers nothing.
  if (!f->Showing() || f->Parent() || f->Widget()->window()->isMinimized()) return false;
  // Only the client area counts, so the title bar and the borders are no target.
  return f->ClientRect().Contains(f->ScreenToClient(screenPos));
}

// The form that the window system shows topmost at the point: the last
// activated one need not be, when a window is raised or scrolled without
// being activated. Without a window system only the activation order is
// known.
TCustomForm* PaallimmainenForm(TPoint screenPos) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return nullptr;
  QWidget* w = QApplication::topLevelAt(ToQPoint(screenPos));
  // Qt's window is matched against the program's own forms. If it belongs to none of them, null
  // lets FindDragTarget fall back on the activation order.
  for (int i = 0; w && i < Screen->FormCount(); ++i)
    if (TCustomForm* f = Screen->Forms(i); f->Widget()->window() == w && PeittaaPisteen(f, screenPos)) return f;
  return nullptr;
}

}  // namespace

TControl* FindDragTarget(TPoint screenPos, bool allowDisabled) {
  TCustomForm* f = PaallimmainenForm(screenPos);
  for (int i = 0; !f && i < Screen->FormCount(); ++i)
    if (PeittaaPisteen(Screen->Forms(i), screenPos)) f = Screen->Forms(i);
  if (!f) return nullptr;
  TPoint p = f->ScreenToClient(screenPos);
  TControl* result = f;
  TWinControl* container = f;
  // Goes down one container at a time, turning the point into the coordinates of each. It ends at
  // a graphic control, which has no children, or where no child lies under the point. Without
  // allowDisabled a disabled control is passed over and what lies behind it is found.
  for (;;) {
    TControl* c = container->ControlAtPos(p, allowDisabled, true);
    if (!c) break;
    result = c;
    auto* w = dynamic_cast<TWinControl*>(c);
    if (!w) break;
    p = w->ScreenToClient(screenPos);
    container = w;
  }
  return result;
}

TWinControl* FindVCLWindow(TPoint screenPos) {
  TControl* c = FindDragTarget(screenPos, true);
  while (c && !dynamic_cast<TWinControl*>(c)) c = c->Parent();
  // The loop leaves either a windowed control or null, so the static_cast holds.
  return static_cast<TWinControl*>(c);
}

// ---------------------------------------------------------------------------
// Drag and drop

namespace {
// The state of the single drag that can run at a time. Active is set from Begin on, Started only
// when the pointer has moved far enough or the drag was to begin at once; in between, the press
// may still turn out to be a click. Object stays null unless a start handler supplies one.
struct TDragRecord {
  TControl* Source = nullptr;
  TDragObject* Object = nullptr;
  bool Active = false;
  bool Started = false;
  TPoint StartPos;
  TPoint LastPos;
  int Threshold = 0;
  TControl* Target = nullptr;
  bool Accepted = false;
  bool CursorSet = false;
};
TDragRecord gDrag;
// The screen position of the last mouse event. Begin gets no position and takes the start of the
// drag from here.
TPoint gLastMousePos;

// Handlers see the drag object when there is one, and otherwise the dragged control.
TObject* DragSource() { return gDrag.Object ? static_cast<TObject*>(gDrag.Object) : gDrag.Source; }

void SetDragCursor() {
  const TCursor c = gDrag.Accepted ? gDrag.Source->DragCursor() : crNoDrop;
  // Qt keeps override cursors on a stack. The first call puts one there and later calls replace
  // it, so a single restore at the end of the drag is enough.
  if (gDrag.CursorSet) {
    QGuiApplication::changeOverrideCursor(QCursor(QtCursor(c)));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(QtCursor(c)));
    gDrag.CursorSet = true;
  }
}

}  // namespace

void TDragManager::DragTo(TPoint sp) {
  gDrag.LastPos = sp;
  TControl* t = FindDragTarget(sp, false);
  TObject* src = DragSource();
  if (t != gDrag.Target) {
    if (TControl* old = gDrag.Target) {
      // Cleared before the handler runs: if that ends the drag, Done finds no target and sends it
      // no second leave.
      gDrag.Target = nullptr;
      bool dummy = false;
      const TPoint p = old->ScreenToClient(sp);
      old->DragOver(src, p.X, p.Y, dsDragLeave, dummy);
    }
    gDrag.Target = t;
    gDrag.Accepted = false;
    if (t) {
      const TPoint p = t->ScreenToClient(sp);
      t->DragOver(src, p.X, p.Y, dsDragEnter, gDrag.Accepted);
    }
  } else if (t) {
    const TPoint p = t->ScreenToClient(sp);
    t->DragOver(src, p.X, p.Y, dsDragMove, gDrag.Accepted);
  }
  if (!gDrag.Active) return;  // an event handler ended the drag
  if (!gDrag.Target) gDrag.Accepted = false;
  if (gDrag.Object) {
    gDrag.Object->FDragTarget = gDrag.Target;
    gDrag.Object->FDragPos = sp;
  }
  SetDragCursor();
}

bool TDragManager::Active() { return gDrag.Active; }
bool TDragManager::Started() { return gDrag.Active && gDrag.Started; }
TControl* TDragManager::Source() { return gDrag.Active ? gDrag.Source : nullptr; }

void TDragManager::Begin(TControl* control, bool immediate, int threshold) {
  if (gDrag.Active) return;
  gDrag = TDragRecord();
  gDrag.Source = control;
  gDrag.Active = true;
  gDrag.StartPos = gLastMousePos;
  gDrag.LastPos = gLastMousePos;
  gDrag.Threshold = threshold;
  TDragObject* obj = nullptr;
  // The handler may supply a drag object or end the drag straight away. In the latter case the
  // record is already cleared and must not be filled again.
  control->DoStartDrag(obj);
  if (!gDrag.Active) return;
  gDrag.Object = obj;
  if (obj) obj->FControl = control;
  if (immediate) {
    gDrag.Started = true;
    control->FLeftDownClicked = false;  // a drag is no click
    DragTo(gDrag.StartPos);
  }
}

// True means that the drag has used the move and the control does not get it. Until the threshold
// is reached on one axis the control still sees its moves: with a threshold of 5 from (10, 10),
// the point (13, 14) starts nothing and (15, 10) starts the drag.
bool TDragManager::MouseMoved(TPoint sp) {
  if (!gDrag.Active) return false;
  if (!gDrag.Started) {
    if (std::abs(sp.X - gDrag.StartPos.X) < gDrag.Threshold && std::abs(sp.Y - gDrag.StartPos.Y) < gDrag.Threshold)
      return false;
    gDrag.Started = true;
    gDrag.Source->FLeftDownClicked = false;
  }
  DragTo(sp);
  return true;
}

void TDragManager::Done(bool drop) {
  if (!gDrag.Active) return;
  // The record is copied and cleared before a handler runs, so handlers see no active drag, a
  // repeated Done does nothing, and a new drag may begin from within them.
  const TDragRecord s = gDrag;
  gDrag = TDragRecord();
  if (s.CursorSet) QGuiApplication::restoreOverrideCursor();
  TObject* src = s.Object ? static_cast<TObject*>(s.Object) : s.Source;
  // A drop needs a drag that really started and a target that accepted at the last move. Otherwise
  // the target gets a final leave. The source hears the end in both cases, with a null target when
  // nothing was dropped.
  const bool accepted = drop && s.Started && s.Target && s.Accepted;
  TPoint tp;
  if (s.Target) {
    if (accepted) {
      tp = s.Target->ScreenToClient(s.LastPos);
      s.Target->DragDrop(src, tp.X, tp.Y);
    } else if (s.Started) {
      bool dummy = false;
      const TPoint p = s.Target->ScreenToClient(s.LastPos);
      s.Target->DragOver(src, p.X, p.Y, dsDragLeave, dummy);
    }
  }
  s.Source->DoEndDrag(accepted ? s.Target : nullptr, tp.X, tp.Y);
}

// Without its source the drag ends silently, since there is no one left to tell. Without its
// target it goes on, and the next move looks for a new one.
void TDragManager::ControlDestroyed(TControl* control) {
  if (!gDrag.Active) return;
  if (gDrag.Source == control) {
    if (gDrag.CursorSet) QGuiApplication::restoreOverrideCursor();
    gDrag = TDragRecord();
  } else if (gDrag.Target == control) {
    gDrag.Target = nullptr;
    gDrag.Accepted = false;
  }
}

// ---------------------------------------------------------------------------
// Qt events into control events

namespace {
// Input events carry this mark once a control handled them, so that the
// parents do not handle them again when Qt passes them up.
constexpr quint64 kHandledMark = quint64(1) << 63;

// The last press, for the double clicks that Qt does not see: a second
// press of one button in the same window within the double-click time and
// distance is a double click, as on the original platform, also where a
// window that the first click opened made Qt forget the first press, and
// where the first click put another control under the pointer (a click that
// brings another tree to the front): one gesture of the person is one
// double click. The window is only compared, never used.
struct TLastPress {
  const QWidget* Window = nullptr;
  Qt::MouseButton Button = Qt::NoButton;
  quint64 Time = 0;
  QPoint Pos;
} gLastPress;

// A press taken as the second of a double click: the double-click event Qt
// sends after it is the same press.
struct TDoublePress {
  const QWidget* Window = nullptr;
  quint64 Time = 0;
  QPoint Pos;
} gDoublePress;

bool SecondPress(const QWidget* window, const QMouseEvent* me, quint64 time) {
  const QPoint pos = me->globalPosition().toPoint();
  // A time of 0 means an event without a timestamp, such as a simulated one, and does not pair.
  // The test against the earlier time protects the subtraction, which is unsigned and would wrap
  // to a huge value.
  const bool second = time != 0 && gLastPress.Window == window && gLastPress.Button == me->button() &&
                      time >= gLastPress.Time &&
                      time - gLastPress.Time < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
                      (pos - gLastPress.Pos).manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
  // The record is emptied after a pair, so a quick third press begins a new pair rather than
  // making another double click.
  if (second)
    gLastPress = TLastPress{};
  else
    gLastPress = TLastPress{window, me->button(), time, pos};
  return second;
}

bool AlreadyHandled(QEvent* e) {
  auto* ie = static_cast<QInputEvent*>(e);
  return ie->timestamp() & kHandledMark;
}
void MarkHandled(QEvent* e) {
  auto* ie = static_cast<QInputEvent*>(e);
  ie->setTimestamp(ie->timestamp() | kHandledMark);
}

TMouseButton ButtonFromQt(Qt::MouseButton b, bool& ok) {
  // Buttons other than these three leave ok false, and the filter then hands the event on to Qt.
  ok = true;
  switch (b) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: ok = false; return mbLeft;
  }
}

bool AppMessage(TAppMessage::TKind kind, TControl* c, TAppMessage& m) {
  m.Kind = kind;
  m.Control = c;
  // The application's hook comes before the control; true means that it has taken the message.
  return Application->DispatchMessage(m);
}

QChar CharOfKey(TVirtualKey vk, TShiftState shift) {
  // Ctrl with a letter gives the control characters, Ctrl+A as 1 up to Ctrl+Z as 26. Ctrl+Alt is
  // left out because that is how AltGr appears, which types characters.
  if (shift.Contains(ssCtrl) && !shift.Contains(ssAlt) && vk >= 'A' && vk <= 'Z') return QChar(vk - 'A' + 1);
  switch (vk) {
    case VK_RETURN: return QChar(13);
    case VK_ESCAPE: return QChar(27);
    case VK_BACK: return QChar(8);
    case VK_TAB: return QChar(9);
    default: return QChar();
  }
}

// Set while a character changed by a handler is sent to the widget, so that the filter lets that
// event through instead of handling it again.
bool gResending = false;

// Focus that Tab or an arrow key moves is shown from then on, whichever
// handler moved it (the form's navigation, a window's own walk of its rows,
// an application message hook): the style draws the focus mark only in a
// window that has had such a move.
class TNavigationFocus {
 public:
  TNavigationFocus(QWidget* widget, TVirtualKey vk)
      : FWindow(Navigates(vk) ? widget->window() : nullptr), FBefore(FWindow ? FWindow->focusWidget() : nullptr) {}
  // Doing this in the destructor covers the many ways out of the key handling. For keys that do
  // not navigate FWindow is null and nothing happens.
  ~TNavigationFocus() {
    if (!FWindow) return;
    QWidget* now = FWindow->focusWidget();
    if (!now || now == FBefore) return;
    FWindow->setAttribute(Qt::WA_KeyboardFocusChange);
    now->update();
  }

 private:
  static bool Navigates(TVirtualKey vk) {
    return vk == VK_TAB || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
  }
  // Guarded pointers, because a handler may close the window or free the control in the meantime.
  // FWindow has to stay declared ahead of FBefore, whose initializer reads it.
  QPointer<QWidget> FWindow;
  QPointer<QWidget> FBefore;
};
}  // namespace

bool TControlEventFilter::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  try {
    return Handle(static_cast<QWidget*>(watched), event);
  } catch (...) {
    // Reporting an error can itself throw, and nothing may pass into Qt, so a second exception is
    // dropped. The event counts as used after a failed handler.
    try {
      Application->HandleException(FControl);
    } catch (...) {
    }
    return true;
  }
}

bool TControlEventFilter::Handle(QWidget* widget, QEvent* event) {
  TControl* c = FControl;
  // Qt still sends events (a leave, a focus change) while widgets go; none
  // of them reaches the handlers of a control that is being freed.
  if (c->EventsSilenced()) return false;
  auto* wc = dynamic_cast<TWinControl*>(c);
  // True for a widget that the control paints itself. There the control is the last station and
  // most mouse events end with it; a standard Qt widget still gets its event after the control's
  // handlers have run.
  const bool own = dynamic_cast<TControlWidget*>(widget) != nullptr;
  const bool stdEvents = !c->ControlStyle().Contains(csNoStdEvents);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      // A disabled control is transparent to the mouse, as on the original
      // platform: the press, moves and release go on to the nearest enabled
      // parent (the field of a disabled row, the form of a disabled panel).
      if (!widget->isEnabled()) return false;
      break;
    default:
      break;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      if (AlreadyHandled(event) || !stdEvents) return false;
      auto* me = static_cast<QMouseEvent*>(event);
      // Read before MarkHandled sets the top bit of the timestamp, or it could not be compared
      // with the earlier press.
      const quint64 time = me->timestamp();
      MarkHandled(event);
      // A press takes a shown hint away, as the original's hint does.
      if (Application && Application->HintActive()) Application->CancelHint();
      bool ok = false;
      const TMouseButton button = ButtonFromQt(me->button(), ok);
      if (!ok) return false;
      const TPoint sp = FromQPoint(me->globalPosition().toPoint());
      // Kept up to date before handlers run, since a handler may call BeginDrag, which starts from
      // this point.
      gLastMousePos = sp;
      // Worked out from the screen position, because the event may come from an inner widget whose
      // own coordinates are not those of the control's client area.
      const TPoint p = c->ScreenToClient(sp);
      const QWidget* window = widget->window();
      bool dbl = event->type() == QEvent::MouseButtonDblClick;
      if (dbl) {
        gLastPress = TLastPress{};
        // Qt's double click after the press that was the double click
        // already: nothing more for the control, the Qt widget has it.
        const TDoublePress taken = std::exchange(gDoublePress, TDoublePress{});
        if (taken.Window && taken.Window == window && taken.Time == time &&
            (me->globalPosition().toPoint() - taken.Pos).manhattanLength() <=
                QGuiApplication::styleHints()->mouseDoubleClickDistance())
          return own;
      } else {
        gDoublePress = TDoublePress{};
        // SecondPress stands first in the condition because it also records the press. The other
        // way round, presses on a control without csDoubleClicks would not be recorded.
        dbl = SecondPress(window, me, time) && c->ControlStyle().Contains(csDoubleClicks);
        if (dbl) gDoublePress = TDoublePress{window, time, me->globalPosition().toPoint()};
      }
      TShiftState shift = ShiftFromQt(me->modifiers(), me->buttons());
      if (dbl) shift.Include(ssDouble);
      TAppMessage m;
      m.Button = button;
      m.Shift = shift;
      m.ScreenPos = sp;
      if (AppMessage(TAppMessage::MouseDown, c, m)) return true;
      bool dragAfter = false;
      // The second press of a double click starts no drag, so that DblClick can come.
      if (button == mbLeft && c->DragMode() == dmAutomatic && !dbl) {
        switch (c->AutoDragPress(shift, p.X, p.Y)) {
          case TAutoDragPress::Drag:
            c->BeginDrag(Mouse->DragImmediate(), Mouse->DragThreshold());
            return own;
          case TAutoDragPress::DragOnly:
            c->BeginDrag(false);
            return own;
          case TAutoDragPress::PressThenDrag:
            dragAfter = true;
            break;
          case TAutoDragPress::PressOnly:
            break;
        }
      }
      if (dbl && c->ControlStyle().Contains(csDoubleClicks)) {
        // Cleared so that the release after a double click fires no further Click.
        c->FLeftDownClicked = false;
        if (button == mbLeft) c->DblClick();
      } else if (button == mbLeft) {
        c->FLeftDownClicked = c->ControlStyle().Contains(csClickEvents);
      }
      if (c->ControlStyle().Contains(csCaptureMouse)) gCapture = c;
      // MouseDown may free the control and its widget. The guard is tested first below, so the
      // control is not touched after that.
      QPointer<QWidget> alive(widget);
      c->MouseDown(button, shift, p.X, p.Y);
      if (dragAfter && alive && c->DragMode() == dmAutomatic && !TDragManager::Active()) c->BeginDrag(false);
      return own;
    }
    case QEvent::MouseMove: {
      if (AlreadyHandled(event)) return false;
      MarkHandled(event);
      auto* me = static_cast<QMouseEvent*>(event);
      const TPoint sp = FromQPoint(me->globalPosition().toPoint());
      gLastMousePos = sp;
      if (TDragManager::Active() && TDragManager::MouseMoved(sp)) return true;
      if (!stdEvents) return false;
      TAppMessage m;
      m.Shift = ShiftFromQt(me->modifiers(), me->buttons());
      m.ScreenPos = sp;
      if (AppMessage(TAppMessage::MouseMove, c, m)) return true;
      // A captured control gets the move in its own client coordinates, which may be negative or
      // beyond its size.
      TControl* target = gCapture ? gCapture : c;
      const TPoint p = target->ScreenToClient(sp);
      target->MouseMove(m.Shift, p.X, p.Y);
      return own;
    }
    case QEvent::MouseButtonRelease: {
      if (AlreadyHandled(event)) return false;
      MarkHandled(event);
      gDoublePress = TDoublePress{};
      auto* me = static_cast<QMouseEvent*>(event);
      const TPoint sp = FromQPoint(me->globalPosition().toPoint());
      gLastMousePos = sp;
      if (TDragManager::Active()) {
        // Releasing the button ends a started drag with a drop, and no MouseUp or Click follows. A
        // drag that has not started is called off, and the release goes on as that of an ordinary
        // click.
        if (TDragManager::Started()) {
          TDragManager::Done(true);
          return true;
        }
        TDragManager::Done(false);
      }
      if (!stdEvents) return false;
      bool ok = false;
      const TMouseButton button = ButtonFromQt(me->button(), ok);
      if (!ok) return false;
      TShiftState shift = ShiftFromQt(me->modifiers(), me->buttons());
      TAppMessage m;
      m.Button = button;
      m.Shift = shift;
      m.ScreenPos = sp;
      if (AppMessage(TAppMessage::MouseUp, c, m)) return true;
      // A check box or radio button takes its release first, as the
      // original's button does: the box has toggled and OnClick has run
      // when OnMouseUp reads it.
      bool delivered = false;
      if (!own && (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))) {
        QPointer<QWidget> alive(widget);
        // The event comes back through this filter, but it is already marked as handled and so
        // passes on to the widget.
        QCoreApplication::sendEvent(widget, event);
        delivered = true;
        if (!alive) return true;
      }
      TControl* target = gCapture ? gCapture : c;
      // Released before the handlers run, so that one of them can set a new capture.
      gCapture = nullptr;
      const TPoint p = target->ScreenToClient(sp);
      target->MouseUp(button, shift, p.X, p.Y);
      // A click needs a press that began on this control and a release inside it. The flag is
      // cleared first, as Click may run code that frees the control.
      if (button == mbLeft && target->FLeftDownClicked) {
        target->FLeftDownClicked = false;
        if (target->ClientRect().Contains(p)) target->Click();
      }
      if (button == mbRight) {
        for (TControl* t = target; t; t = t->Parent())
          if (t->DoContextPopup(sp)) break;
      }
      // A check box or radio button has had its release already and must not get it twice.
      return own || delivered;
    }
    case QEvent::Wheel: {
      if (AlreadyHandled(event)) return false;
      MarkHandled(event);
      auto* we = static_cast<QWheelEvent*>(event);
      const TPoint sp = FromQPoint(we->globalPosition().toPoint());
      TAppMessage m;
      m.Shift = ShiftFromQt(we->modifiers(), we->buttons());
      m.ScreenPos = sp;
      m.WheelDelta = we->angleDelta().y();
      if (AppMessage(TAppMessage::MouseWheel, c, m)) return true;
      if (!stdEvents) return false;
      // Unhandled wheels go to the parents, as the original passes them on.
      for (TControl* t = c; t; t = t->Parent()) {
        if (t->DoMouseWheel(m.Shift, m.WheelDelta, sp)) return true;
        if (t->HandleAllocated() && t != c && !dynamic_cast<TControlWidget*>(t->Widget())) break;
        if (t == c && !own) break;  // the Qt widget scrolls itself
      }
      return own;
    }
    case QEvent::KeyPress: {
      if (!wc || gResending || AlreadyHandled(event)) return false;
      MarkHandled(event);
      auto* ke = static_cast<QKeyEvent*>(event);
      TVirtualKey vk = VirtualKeyFromQt(ke->key(), ke->modifiers());
      const TShiftState shift = ShiftFromQt(ke->modifiers());
      TAppMessage m;
      m.Key = vk;
      m.Shift = shift;
      // Lives until this case is left, so its destructor compares the focus after the handlers
      // have run.
      const TNavigationFocus navigation(widget, vk);
      if (vk && AppMessage(TAppMessage::KeyDown, c, m)) return true;
      if (!stdEvents) return false;
      if (vk && wc->HandleKeyDown(vk, shift)) return true;
      // Handlers may have changed the key without using it up; the default action gets the key as
      // they left it.
      if (vk) wc->DefaultKeyDown(vk, shift);
      const QString text = ke->text();
      // Alt+letter left over by the shortcuts: the form's labels and buttons
      // answer their accelerators (AltGr, seen as Ctrl+Alt, types).
      if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
        QChar accel;
        if (!text.isEmpty() && text.at(0).isLetterOrNumber())
          accel = text.at(0);
        else if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
          accel = QChar(vk);
        if (TCustomForm* f = GetParentForm(wc); f && !accel.isNull() && f->DialogChar(accel)) return true;
      }
      // The second phase, for characters. Without text the character is derived from the event's
      // key, read again because handlers may have changed vk.
      QChar ch;
      if (!text.isEmpty())
        ch = text.at(0);
      else
        ch = CharOfKey(VirtualKeyFromQt(ke->key(), ke->modifiers()), shift);
      if (ch.isNull()) return false;
      m.Char = ch;
      if (AppMessage(TAppMessage::KeyChar, c, m)) return true;
      const QChar orig = ch;
      if (wc->HandleKeyPress(ch)) {
        // Escape is the dialog's, whatever the control does with its
        // character: it goes on to the window, which closes on it.
        if (ke->key() == Qt::Key_Escape) ke->ignore();
        return true;
      }
      if (ch != orig) {
        // The handler changed the character: the widget gets the new one.
        QKeyEvent changed(QEvent::KeyPress, 0, ke->modifiers(), QString(ch));
        // The widget gets a new event with the changed character in place of the first one, which
        // ends here.
        gResending = true;
        QCoreApplication::sendEvent(widget, &changed);
        gResending = false;
        return true;
      }
      return false;
    }
    case QEvent::KeyRelease: {
      if (!wc || AlreadyHandled(event)) return false;
      MarkHandled(event);
      auto* ke = static_cast<QKeyEvent*>(event);
      TVirtualKey vk = VirtualKeyFromQt(ke->key(), ke->modifiers());
      if (!vk) return false;
      const TShiftState shift = ShiftFromQt(ke->modifiers());
      TAppMessage m;
      m.Key = vk;
      m.Shift = shift;
      if (AppMessage(TAppMessage::KeyUp, c, m)) return true;
      if (!stdEvents) return false;
      return wc->HandleKeyUp(vk, shift);
    }
    case QEvent::ContextMenu: {
      auto* ce = static_cast<QContextMenuEvent*>(event);
      // Mouse context menus come with the right button's release.
      if (ce->reason() == QContextMenuEvent::Mouse) return c->PopupMenu() != nullptr || own;
      for (TControl* t = c; t; t = t->Parent())
        if (t->DoContextPopup(TPoint(-1, -1))) return true;
      return false;
    }
    case QEvent::Enter:
      // Further widgets hooked to the control send these events too. Only the main widget counts,
      // or moving between its parts would look like leaving the control.
      if (widget == c->FWidget) c->MouseEnter();
      return false;
    case QEvent::Leave:
      if (widget == c->FWidget) {
        // The hint of the control the pointer leaves goes with it.
        if (Application && Application->HintActive() && Application->HintControl() == c) Application->CancelHint();
        c->MouseLeave();
      }
      return false;
    case QEvent::FocusIn:
      // Qt may move the focus by itself, for instance on a mouse click; this keeps the form's
      // active control in step.
      if (wc && !dynamic_cast<TCustomForm*>(c))
        if (TCustomForm* f = GetParentForm(c)) f->FocusControl(wc);
      return false;
    case QEvent::ToolTip: {
      auto* he = static_cast<QHelpEvent*>(event);
      Application->ActivateHint(FromQPoint(he->globalPos()));
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* de = static_cast<QDropEvent*>(event);
      if (wc && wc->OnDropFiles && de->mimeData()->hasUrls()) {
        de->acceptProposedAction();
        return true;
      }
      return false;
    }
    case QEvent::Drop: {
      auto* de = static_cast<QDropEvent*>(event);
      if (!wc || !wc->OnDropFiles || !de->mimeData()->hasUrls()) return false;
      QStringList files;
      // URLs that are not local files are left out, and if none remain the handler is not called.
      for (const QUrl& u : de->mimeData()->urls())
        if (u.isLocalFile()) files << u.toLocalFile();
      de->acceptProposedAction();
      if (!files.isEmpty()) wc->OnDropFiles(wc, files);
      return true;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// Simulated input

namespace {
QWidget* InputWidget(TControl* c) {
  // Positions are given in client coordinates, so the client widget receives the input. A control
  // that has no widget yet gets one here.
  if (auto* w = dynamic_cast<TWinControl*>(c)) return w->ClientWidget();
  return c->Widget();
}

void SendMouse(QEvent::Type type, TControl* c, Qt::MouseButton b, Qt::MouseButtons buttons, TShiftState shift,
               int x, int y) {
  QWidget* w = InputWidget(c);
  const QPointF local(x, y);
  const TPoint g = c->ClientToScreen(TPoint(x, y));
  // Local and screen position describe the same point; the filter works from the latter. The event
  // is delivered before sendEvent returns, so the handlers have run when the caller goes on.
  QMouseEvent ev(type, local, local, QPointF(g.X, g.Y), b, buttons, QtModifiersFromShift(shift));
  QCoreApplication::sendEvent(w, &ev);
}

Qt::MouseButton QtButton(TMouseButton b) {
  switch (b) {
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
  }
}

Qt::MouseButtons HeldButtons(TShiftState shift) {
  Qt::MouseButtons b;
  if (shift.Contains(ssLeft)) b |= Qt::LeftButton;
  if (shift.Contains(ssRight)) b |= Qt::RightButton;
  if (shift.Contains(ssMiddle)) b |= Qt::MiddleButton;
  return b;
}

void SendKeyEvent(TWinControl* c, QEvent::Type type, TVirtualKey key, TShiftState shift, const QString& text) {
  bool keypad = false;
  const int qk = QtKeyFromVirtualKey(key, &keypad);
  Qt::KeyboardModifiers mods = QtModifiersFromShift(shift);
  // Without the flag VK_NUMPAD5 would come back from VirtualKeyFromQt as '5'.
  if (keypad) mods |= Qt::KeypadModifier;
  QKeyEvent ev(type, qk, mods, text);
  QCoreApplication::sendEvent(c->Widget(), &ev);
}

QString TextOfKey(TVirtualKey key, TShiftState shift) {
  if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) {
    const QChar ch = CharOfKey(key, shift);
    return ch.isNull() ? QString() : QString(ch);
  }
  // Letter codes are those of the capitals; adding 32 gives the small letter, 'A' (65) becoming
  // 'a' (97).
  if (key >= 'A' && key <= 'Z') return QString(QChar(shift.Contains(ssShift) ? key : key + 32));
  // What a digit gives with Shift depends on the keyboard layout, so no text is made up for it.
  if (key >= '0' && key <= '9' && !shift.Contains(ssShift)) return QString(QChar(key));
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return QString(QChar('0' + key - VK_NUMPAD0));
  if (key == VK_SPACE) return QStringLiteral(" ");
  const QChar ch = CharOfKey(key, shift);
  return ch.isNull() ? QString() : QString(ch);
}
}  // namespace

void SendKeyDown(TWinControl* control, TVirtualKey key, TShiftState shift) {
  // No text is sent along, so a letter reaches only the key-down handlers. Keys such as Enter
  // still give their character, which the filter derives from the key.
  SendKeyEvent(control, QEvent::KeyPress, key, shift, QString());
}

void SendKeyUp(TWinControl* control, TVirtualKey key, TShiftState shift) {
  SendKeyEvent(control, QEvent::KeyRelease, key, shift, QString());
}

void SendKey(TWinControl* control, TVirtualKey key, TShiftState shift) {
  SendKeyEvent(control, QEvent::KeyPress, key, shift, TextOfKey(key, shift));
  SendKeyEvent(control, QEvent::KeyRelease, key, shift, QString());
}

void SendChar(TWinControl* control, QChar ch) {
  // Key 0 has no virtual key, so the key-down handlers are passed over and only the character is
  // handled.
  QKeyEvent ev(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
  QCoreApplication::sendEvent(control->Widget(), &ev);
}

void SendMouseDown(TControl* control, TMouseButton button, TShiftState shift, int x, int y) {
  const Qt::MouseButton b = QtButton(button);
  // Qt lists the button just pressed among those held. On the release in SendMouseUp it is no
  // longer added.
  SendMouse(QEvent::MouseButtonPress, control, b, HeldButtons(shift) | b, shift, x, y);
}

void SendMouseMove(TControl* control, TShiftState shift, int x, int y) {
  SendMouse(QEvent::MouseMove, control, Qt::NoButton, HeldButtons(shift), shift, x, y);
}

void SendMouseUp(TControl* control, TMouseButton button, TShiftState shift, int x, int y) {
  SendMouse(QEvent::MouseButtonRelease, control, QtButton(button), HeldButtons(shift), shift, x, y);
}

void SendClick(TControl* control, int x, int y) {
  SendMouseDown(control, mbLeft, {}, x, y);
  SendMouseUp(control, mbLeft, {}, x, y);
}

void SendDblClick(TControl* control, int x, int y) {
  SendClick(control, x, y);
  // Simulated events have no timestamp, so two quick clicks do not pair up by themselves and the
  // double click is sent as an event of its own.
  SendMouse(QEvent::MouseButtonDblClick, control, Qt::LeftButton, Qt::LeftButton, {}, x, y);
  SendMouseUp(control, mbLeft, {}, x, y);
}

void SendMouseWheel(TControl* control, int wheelDelta, TShiftState shift, int x, int y) {
  QWidget* w = InputWidget(control);
  const TPoint g = control->ClientToScreen(TPoint(x, y));
  QWheelEvent ev(QPointF(x, y), QPointF(g.X, g.Y), QPoint(), QPoint(0, wheelDelta), HeldButtons(shift),
                 QtModifiersFromShift(shift), Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &ev);
}

void SendDropFiles(TWinControl* control, const QStringList& files, int x, int y) {
  QMimeData mime;
  QList<QUrl> urls;
  for (const QString& f : files) urls << QUrl::fromLocalFile(f);
  mime.setUrls(urls);
  QWidget* w = InputWidget(control);
  // A real drop is preceded by an enter event, so one is sent first. Both events only point to the
  // mime data, which therefore has to live until the end of this function.
  QDragEnterEvent enter(QPoint(x, y), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &enter);
  QDropEvent ev(QPointF(x, y), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &ev);
}
