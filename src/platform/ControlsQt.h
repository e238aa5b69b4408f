// Qt side of the controls, for the layer's own .cpp files only.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <Qt>
#include <functional>

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Types.h"

class QMenuBar;
class QPainter;
class TCustomForm;

// The widget of controls that paint themselves.
class TControlWidget : public QWidget {
 public:
  TControlWidget(TControl* control, QWidget* parent = nullptr);
  TControl* Control() const { return FControl; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TControl* FControl;
};

// Turns Qt input events of a control's widget(s) into the control's
// events: mouse, wheel, keys, focus, hints, context menus, file drops.
class TControlEventFilter : public QObject {
 public:
  explicit TControlEventFilter(TControl* control) : FControl(control) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Handle(QWidget* widget, QEvent* event);
  TControl* FControl;
};

// The drag in progress (one at a time, driven by mouse events).
class TDragManager {
 public:
  static bool Active();    // BeginDrag called, not ended
  static bool Started();   // past the threshold
  static TControl* Source();
  static void Begin(TControl* control, bool immediate, int threshold);
  // Mouse at a screen point; true when the drag used the move.
  static bool MouseMoved(TPoint screenPos);
  static void Done(bool drop);
  static void ControlDestroyed(TControl* control);

 private:
  static void DragTo(TPoint screenPos);
};

// Virtual keys and Qt keys.
TVirtualKey VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
int QtKeyFromVirtualKey(TVirtualKey key, bool* keypad = nullptr);
TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
Qt::KeyboardModifiers QtModifiersFromShift(TShiftState shift);
Qt::CursorShape QtCursor(TCursor cursor);

// Lets paint draw on painter through a control's canvas: the canvas takes
// the control's font and colour and lets go of the painter afterwards, also
// when paint throws.
void PaintThroughCanvas(TCanvas& canvas, QPainter& painter, const TControl& control,
                        const std::function<void()>& paint);

// Raises a widget; windows stay where they are on the off-screen platform,
// which cannot raise them and says so on every call.
void RaiseWidget(QWidget* widget);

// Renders a widget into a bitmap of the given size.
void RenderWidget(QWidget* widget, int width, int height, TBitmap& bitmap);

// The menu bar of a form (Forms.cpp), built by TMainMenu: nullptr when it
// has none, unless create makes one.
QMenuBar* FormMenuBar(TCustomForm* form, bool create = false);
// Takes a form's menu bar away.
void RemoveFormMenuBar(TCustomForm* form);

// A modal window has ended: the window that opened it takes the keyboard
// back (Forms.cpp), unless another window of the program shows active.
void ReturnKeyboardTo(QWidget* opener);
