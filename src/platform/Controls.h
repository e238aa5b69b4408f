// Controls: TControl (geometry, appearance, mouse, drag and drop),
// TWinControl (children, Align/Anchors layout, keyboard, focus),
// TGraphicControl and TCustomControl (painted with a canvas).
//
// Each control wraps a QWidget that the layer creates when first needed,
// but geometry is ours: Left/Top/Width/Height are design pixels (96 dpi)
// relative to the parent's client area, and Align/Anchors are laid out by
// the layer on every resize. Standard controls derive from TWinControl and
// override CreateWidget() to make their Qt widget.
#pragma once

#include <QChar>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/ControlTypes.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Set.h"
#include "platform/Types.h"

class QWidget;
class QObject;
class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QPainter;
class TControl;
class TWinControl;
class TCustomForm;
class TPopupMenu;
class TControlEventFilter;
class TBevelPainter;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind, 4>;

// Cursor identifiers; negative numbers are the standard cursors.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSize = -22;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

enum TDragMode { dmManual, dmAutomatic };
// What a left press does to a control of automatic drag mode: the drag
// takes the press; the drag waits for the threshold and the press goes
// nowhere; the press is the control's and the drag waits for the
// threshold; the press is the control's and no drag begins.
enum class TAutoDragPress { Drag, DragOnly, PressThenDrag, PressOnly };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// What the layer does for a control by itself.
enum TControlStyleItem {
  csAcceptsControls,  // may hold child controls
  csCaptureMouse,     // keeps the mouse while a button is down
  csClickEvents,      // left button up inside fires Click()
  csDoubleClicks,     // double clicks fire DblClick()
  csOpaque,           // paints its whole client area
  csNoStdEvents,      // no mouse/key events from the layer
};
using TControlStyle = TSet<TControlStyleItem, 8>;

// Keys a control handles itself instead of the form's navigation.
constexpr unsigned DLGC_WANTARROWS = 0x0001;
constexpr unsigned DLGC_WANTTAB = 0x0002;
constexpr unsigned DLGC_WANTALLKEYS = 0x0004;
constexpr unsigned DLGC_WANTCHARS = 0x0080;

using TKeyEvent = std::function<void(TObject* Sender, TVirtualKey& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// MousePos in screen coordinates; WheelDelta 120 per notch, positive away
// from the user.
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TDropFilesEvent = std::function<void(TObject* Sender, const QStringList& Files)>;

// A drag in progress. OnStartDrag may hand out an object of its own; it is
// then the Source of the drag events (else the dragged control is).
class TDragObject : public TObject {
 public:
  ~TDragObject() override;
  TControl* Control() const { return FControl; }
  TControl* DragTarget() const { return FDragTarget; }
  TPoint DragPos() const { return FDragPos; }

 private:
  friend class TDragManager;
  TControl* FControl = nullptr;
  TControl* FDragTarget = nullptr;
  TPoint FDragPos;
};
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;

// Limits of a control's size; 0 = no limit.
class TSizeConstraints {
 public:
  explicit TSizeConstraints(TControl* control) : FControl(control) {}
  int MinWidth() const { return FMinWidth; }
  int MaxWidth() const { return FMaxWidth; }
  int MinHeight() const { return FMinHeight; }
  int MaxHeight() const { return FMaxHeight; }
  void SetMinWidth(int v);
  void SetMaxWidth(int v);
  void SetMinHeight(int v);
  void SetMaxHeight(int v);
  // Width and height clamped to the limits.
  void Apply(int& width, int& height) const;

 private:
  void Changed();
  TControl* FControl;
  int FMinWidth = 0;
  int FMaxWidth = 0;
  int FMinHeight = 0;
  int FMaxHeight = 0;
};

// Room kept around a control that is aligned with margins; 3 on every
// side by default. Changes realign the parent.
class TMargins {
 public:
  explicit TMargins(TControl* control) : FControl(control) {}
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Right() const { return FRight; }
  int Bottom() const { return FBottom; }
  void SetLeft(int v) { SetMargins(v, FTop, FRight, FBottom); }
  void SetTop(int v) { SetMargins(FLeft, v, FRight, FBottom); }
  void SetRight(int v) { SetMargins(FLeft, FTop, v, FBottom); }
  void SetBottom(int v) { SetMargins(FLeft, FTop, FRight, v); }
  void SetMargins(int left, int top, int right, int bottom);

 private:
  TControl* FControl;
  int FLeft = 3;
  int FTop = 3;
  int FRight = 3;
  int FBottom = 3;
};

// A program-wide object reached as Application->..., Screen->...,
// Mouse->...; made on first use. Tests may Reset() it to a fresh one.
template <class T>
class TGlobal {
 public:
  T* operator->() const { return &T::Instance(); }
  T& operator*() const { return T::Instance(); }
  operator T*() const { return &T::Instance(); }
  void Reset() const { T::ResetInstance(); }
};

// Modal results: ShowModal's answer and the buttons' ModalResult.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
constexpr TModalResult mrClose = 11;

// The mouse: cursor position and drag settings.
class TMouse {
 public:
  static TMouse& Instance();
  static void ResetInstance();
  TPoint CursorPos() const;
  void SetCursorPos(TPoint p);
  // Pixels the mouse moves before a threshold drag starts.
  int DragThreshold() const { return FDragThreshold; }
  void SetDragThreshold(int v) { FDragThreshold = v; }
  // Automatic drags start at once on the button press.
  bool DragImmediate() const { return FDragImmediate; }
  void SetDragImmediate(bool v) { FDragImmediate = v; }
  TControl* Capture() const;
  void SetCapture(TControl* control);
  int WheelScrollLines() const { return 3; }

 private:
  int FDragThreshold = 5;
  bool FDragImmediate = true;
};
inline constexpr TGlobal<TMouse> Mouse{};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner = nullptr);
  ~TControl() override;

  // ---- parent and widget
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* parent);
  // The Qt widget (layer-internal; created on first use).
  QWidget* Widget();
  bool HandleAllocated() const;
  // The control a widget belongs to (or its nearest wrapped ancestor).
  static TControl* FromWidget(QWidget* widget);

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle style) { FControlStyle = style; }

  // ---- geometry (design pixels, relative to the parent's client area)
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int v) { SetClientSize(v, ClientHeight()); }
  void SetClientHeight(int v) { SetClientSize(ClientWidth(), v); }
  virtual void SetClientSize(int width, int height);
  // Screen position of the client area's top left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;
  // Point in this control's client area into parent coordinates and back.
  TPoint ClientToParent(TPoint p, TWinControl* parent = nullptr) const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors anchors);
  TSizeConstraints& Constraints() { return FConstraints; }
  // With AlignWithMargins an aligned control sits inside its margins: it
  // takes its size plus the margins on the aligned sides from the room
  // left in its parent. A control of alNone keeps its bounds.
  TMargins& Margins() { return FMargins; }
  const TMargins& Margins() const { return FMargins; }
  bool AlignWithMargins() const { return FAlignWithMargins; }
  void SetAlignWithMargins(bool v);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);

  // ---- state
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible together with every parent.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool v);

  // Caption and Text are one value; standard controls with an editor keep
  // it in their widget and fire their change event when it changes.
  QString Caption() const { return GetText(); }
  void SetCaption(const QString& s) { SetText(s); }
  QString Text() const { return GetText(); }
  virtual QString GetText() const { return FText; }
  virtual void SetText(const QString& s);

  // ---- appearance
  TColor Color() const { return FColor; }
  void SetColor(TColor c);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont& f) { FFont->Assign(f); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor c);
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor c) { FDragCursor = c; }
  const QString& Hint() const { return FHint; }
  void SetHint(const QString& s);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool v);
  // The hint-show request to the control under the pointer: it may give the
  // text and the screen position of the hint (HintStr holds the usual one).
  virtual bool GetHintInfo(QString& HintStr, TPoint& HintPos) {
    (void)HintStr;
    (void)HintPos;
    return false;
  }
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }

  // ---- painting and order
  void Invalidate();
  // Only the rectangle (client coordinates) is painted again.
  void InvalidateRect(const TRect& r);
  void Update();
  void Repaint();
  // Painting of the control and its children stops (false) until turned
  // on again, which repaints them.
  void SetRedraw(bool On);
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  // ---- actions that fire events as the user would
  virtual void Click();
  virtual void DblClick();
  // An accelerator (Alt+letter) the form did not take as a shortcut goes to
  // its controls; true when this one used it.
  virtual bool DialogChar(QChar ch);

  // ---- mouse capture and drag and drop
  bool MouseCapture() const;
  void SetMouseCapture(bool v);
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode m) { FDragMode = m; }
  // Threshold < 0: the mouse's drag threshold.
  void BeginDrag(bool immediate, int threshold = -1);
  void EndDrag(bool drop);
  bool Dragging() const;

  // True while this control, a parent or an owner up the chain is being
  // freed: the handlers of such a control may belong to an object that is
  // half gone, so its events reach none of them.
  bool EventsSilenced() const;

  // ---- events
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TContextPopupEvent OnContextPopup;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;

  // ---- layer-internal event entry points (the Qt event filter calls
  // these; tests use the Send… functions below)
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // The pointer entered or left the control: OnMouseEnter, OnMouseLeave.
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
  virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
  virtual void DragDrop(TObject* source, int x, int y);
  // Wants the popup shown: OnContextPopup first, then PopupMenu.
  virtual bool DoContextPopup(TPoint mousePos);

 protected:
  // Makes the control's widget. Default: a plain widget whose paint event
  // calls PaintWidget(). The layer sets geometry, visibility, parent and
  // the event filter afterwards.
  virtual QWidget* CreateWidget();
  // Called after the widget exists and carries the control's state.
  virtual void WidgetCreated() {}
  // Installs the control's event handling on another widget (a part of a
  // composite Qt widget that receives input itself).
  void HookWidget(QWidget* widget);
  // Painting of our own widgets: the default draws nothing.
  friend class TControlWidget;
  virtual void PaintWidget(QWidget* widget, const TRect& area);

  virtual void Resize();
  virtual void VisibleChanged();
  virtual void EnabledChanged();
  virtual void TextChanged() {}
  virtual void ColorChanged();
  virtual void FontChanged();
  // Size the control wants when AutoSize is on; false keeps the size.
  virtual bool CanAutoSize(int& newWidth, int& newHeight);
  void AdjustSize();
  virtual void DoStartDrag(TDragObject*& dragObject);
  virtual void DoEndDrag(TObject* target, int x, int y);
  virtual TAutoDragPress AutoDragPress(TShiftState shift, int x, int y);
  void Notification(TComponent* component, bool inserted) override;

  // The parent's layout must run again (after a change of Align, size of
  // an aligned control or visibility). With keepPlace the control wins
  // ties of position against its siblings (it was moved or shown there).
  void RequestAlign(bool keepPlace = false);
  // Remembers the distances to the parent's sides that Anchors keep.
  void UpdateAnchorRules();
  // Bounds from the layer's layout; keeps the anchor rules.
  void SetBoundsFromLayout(int left, int top, int width, int height);

  void ApplyWidgetGeometry();
  void ApplyWidgetState();
  // Whether the parent's widget makes this one at once: a hidden control
  // (a page not shown, an option not in use) gets its widget when first
  // shown or asked for; a form keeps its frame as before.
  bool WidgetWanted() const { return FVisible || FIsForm; }

  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
  QString FText;
  bool FIsForm = false;

 private:
  friend class TWinControl;
  friend class TCustomForm;
  friend class TControlEventFilter;
  friend class TDragManager;
  friend class TSizeConstraints;
  friend class TMargins;
  void UpdateParentColor();
  void UpdateParentFont();
  void ApplyCursor();
  void ApplyPalette();

  TWinControl* FParent = nullptr;
  QPointer<QWidget> FWidget;
  TControlEventFilter* FFilter = nullptr;
  bool FCreatingWidget = false;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  // Anchor rules: bounds and parent client size when last set by code.
  TRect FAnchorBounds;
  TSize FAnchorParentSize;
  TSizeConstraints FConstraints;
  TMargins FMargins;
  bool FAlignWithMargins = false;
  bool FAutoSize = false;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clBtnFace;
  bool FParentColor = true;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  bool FSettingFont = false;
  TCursor FCursor = crDefault;
  TCursor FDragCursor = crDrag;
  QString FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TPopupMenu* FPopupMenu = nullptr;
  TDragMode FDragMode = dmManual;
  bool FLeftDownClicked = false;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner = nullptr);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const;
  bool ContainsControl(const TControl* control) const;
  // The child control at a client point (visible ones, topmost first);
  // nullptr when none.
  TControl* ControlAtPos(TPoint p, bool allowDisabled = false, bool allowWinControls = true) const;

  // Layout of the children by Align (top, bottom, left, right, client,
  // custom) and Anchors, in the client rect AdjustClientRect gives.
  void Realign() { RealignFor(nullptr); }
  // Layout after a change of control: it wins ties of position.
  void RealignFor(TControl* changed);
  void DisableAlign();
  void EnableAlign();
  bool AlignDisabled() const { return FAlignDisabled > 0; }
  // Where alCustom children go.
  std::function<void(TControl* Control, int& NewLeft, int& NewTop, int& NewWidth, int& NewHeight,
                     TRect& AlignRect)>
      OnAlignPosition;

  // ---- focus and tab order
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool v);
  // Whether Tab stops here now (a radio button narrows its TabStop).
  virtual bool TakesTab() const { return FTabStop; }
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;
  // The next control in tab order after current (wrapping), or nullptr.
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                               bool checkParent) const;
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
  // Children in tab order, recursively, as the Tab key walks them.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;

  // Keys handled by the control itself rather than by form navigation.
  unsigned WantKeys() const { return FWantKeys; }
  void SetWantKeys(unsigned dlgc) { FWantKeys = dlgc; }

  // Accepts files dropped from the desktop (OnDropFiles).
  void DragAcceptFiles(bool accept);

  // Renders the control with its children into a bitmap of its size (a
  // form: its client area), for tests and screenshots.
  void PaintTo(TBitmap& bitmap);

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TDropFilesEvent OnDropFiles;

  // ---- layer-internal keyboard pipeline: shortcuts, dialog keys,
  // KeyPreview, OnKeyDown. Returns true when the key was used up.
  bool HandleKeyDown(TVirtualKey& key, TShiftState shift);
  bool HandleKeyUp(TVirtualKey& key, TShiftState shift);
  // Returns true when the character was swallowed (Key = 0).
  bool HandleKeyPress(QChar& key);
  virtual void KeyDown(TVirtualKey& key, TShiftState shift);
  virtual void KeyUp(TVirtualKey& key, TShiftState shift);
  virtual void KeyPress(QChar& key);
  // The control's own use of a key once OnKeyDown has left it, before its
  // character goes to OnKeyPress: an edit selects all on Ctrl+A here, so a
  // KeyPress that drops the character does not undo it.
  virtual void DefaultKeyDown(TVirtualKey /*key*/, TShiftState /*shift*/) {}
  // Tab, Return, Escape, arrows for navigation and default buttons;
  // true when used. The form handles navigation, then every control gets
  // HandleDialogKey (a default or cancel button clicks and takes it).
  virtual bool DialogKey(TVirtualKey key, TShiftState shift);
  virtual bool HandleDialogKey(TVirtualKey key, TShiftState shift);
  // Offers the accelerator to the visible, enabled children in turn.
  bool DialogChar(QChar ch) override;
  virtual void DoEnter();
  virtual void DoExit();

  // Widget the children are placed in (a scroll area's inner widget, the
  // client part of a form).
  virtual QWidget* ClientWidget();

  // ---- the bevel around the control, outside its contents (the
  // original's non-client bevel): one pixel for each cut that is not
  // bvNone. bkFlat draws the outer cut as a line in the button-shadow
  // colour and the inner one in the face colour; bvSpace leaves the
  // control's colour. Panels have bevels of their own (TCustomPanel).
  TBevelKind BevelKind() const { return FBevelKind; }
  void SetBevelKind(TBevelKind kind);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut cut);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut cut);
  // Pixels the bevel takes on each side; 0 without one.
  int BevelEdgeSize() const;
  // The 3-D look. Off, a check box or radio button draws its box flat and
  // a bevel's lines are drawn in the window-frame and window colours.
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool v);

 protected:
  // The bevel changed: the control keeps its contents inside it.
  virtual void BevelChanged() {}
  // Pixels of the control's own border, which lies outside the bevel.
  virtual int BevelOffset() const { return 0; }
  // Draws the bevel over the widget's edge after the widget painted itself
  // (a control that draws its border itself too, once HookBevelPainter has
  // been called for it).
  virtual void PaintBevel(QPainter& painter);
  void HookBevelPainter();
  // Shrinks the rectangle the children are aligned in (borders, bevels).
  virtual void AdjustClientRect(TRect& rect) const;
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  void Resize() override;
  virtual void AlignControls(TControl* control, TRect& rect);
  // A child was moved, resized, shown or hidden.
  virtual void ControlBoundsChanged(TControl*) {}
  void VisibleChanged() override;
  void ColorChanged() override;
  void FontChanged() override;
  void WidgetCreated() override;

 private:
  friend class TControl;
  friend class TCustomForm;
  friend class TBevelPainter;
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  void ApplyBevel();

  std::vector<TControl*> FControls;  // z-order: last is on top
  std::vector<TWinControl*> FTabList;
  int FAlignDisabled = 0;
  bool FAlignPending = false;
  bool FAligning = false;
  bool FTabStop = false;
  unsigned FWantKeys = 0;
  TBevelKind FBevelKind = bkNone;
  TBevelCut FBevelInner = bvRaised;
  TBevelCut FBevelOuter = bvLowered;
  bool FCtl3D = true;
  // The widget the bevel painter is installed on.
  QPointer<QWidget> FBevelWidget;
};

// A control without input focus, drawn by Paint through Canvas.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner = nullptr);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return FCanvas.get(); }

 protected:
  virtual void Paint() {}
  void PaintWidget(QWidget* widget, const TRect& area) override;

 private:
  std::unique_ptr<TCanvas> FCanvas;
};

// A windowed control painted by Paint through Canvas; double buffered
// (Qt paints widgets into a back buffer).
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner = nullptr);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return FCanvas.get(); }
  bool DoubleBuffered() const { return true; }
  void SetDoubleBuffered(bool) {}

 protected:
  virtual void Paint() {}
  void PaintWidget(QWidget* widget, const TRect& area) override;

 private:
  std::unique_ptr<TCanvas> FCanvas;
};

// The form a control is on (the outermost one), or nullptr.
TCustomForm* GetParentForm(const TControl* control);
// The form a control is on; raises EInvalidOperation when there is none.
TCustomForm* ValidParentForm(const TControl* control);
// The enabled visible control under a screen point in the application's
// forms (topmost first), or nullptr.
TControl* FindDragTarget(TPoint screenPos, bool allowDisabled);
TWinControl* FindVCLWindow(TPoint screenPos);
TControl* FindControl(QWidget* widget);

// Texts of a Hint: the part before "|" is the short one, after it the
// long one (without "|" both are the whole text).
QString GetShortHint(const QString& hint);
QString GetLongHint(const QString& hint);

// Shift, Ctrl and Alt as the keyboard holds them at the moment of the call
// (GetKeyState of the original).
TShiftState KeyboardShiftState();

// Input as the user gives it, through Qt events, for tests and scripts.
// Positions are in the control's client coordinates.
void SendKeyDown(TWinControl* control, TVirtualKey key, TShiftState shift = {});
void SendKeyUp(TWinControl* control, TVirtualKey key, TShiftState shift = {});
// Key down, the character (when the key makes one) and key up.
void SendKey(TWinControl* control, TVirtualKey key, TShiftState shift = {});
void SendChar(TWinControl* control, QChar ch);
void SendMouseDown(TControl* control, TMouseButton button, TShiftState shift, int x, int y);
void SendMouseMove(TControl* control, TShiftState shift, int x, int y);
void SendMouseUp(TControl* control, TMouseButton button, TShiftState shift, int x, int y);
void SendClick(TControl* control, int x, int y);
void SendDblClick(TControl* control, int x, int y);
void SendMouseWheel(TControl* control, int wheelDelta, TShiftState shift, int x, int y);
// Files dropped from the desktop at a client point.
void SendDropFiles(TWinControl* control, const QStringList& files, int x, int y);
