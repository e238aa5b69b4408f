// Forms, frames, the application and the screen.
#pragma once

#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ControlTypes.h"
#include "platform/Controls.h"

class TMainMenu;
class TBitmap;
class TFormCloseHold;
struct TScreenCursorImage;
class TMenu;
class TFormFrame;
class QMdiArea;
class QMdiSubWindow;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon, 4>;
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPopupMode { pmNone, pmAuto, pmExplicit };

// A scroll bar as the window system reports it: Max is the extent of the
// content, Page what shows of it, Pos the first shown line.
struct TScrollInfo {
  int Min = 0;
  int Max = 0;
  int Page = 0;
  int Pos = 0;
};

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TShortCutEvent = std::function<void(TVirtualKey Key, TShiftState Shift, bool& Handled)>;

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* owner = nullptr);
  ~TCustomForm() override;

  void SetParent(TWinControl* parent) override;
  void SetVisible(bool v) override;
  void SetBounds(int left, int top, int width, int height) override;
  TPoint ClientOrigin() const override;
  // Where the form lies on the screen: an embedded form's Left and Top are
  // relative to its parent.
  TRect ScreenBoundsRect() const;

  // Fires OnCreate once (Application->CreateForm and the first show do
  // it when the creator did not).
  void DoCreate();

  void Close();
  // Runs the form modally through the interaction service; the answer is
  // the ModalResult that ended it. Raises EInvalidOperation for a form
  // that is visible already.
  int ShowModal();
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int r) { FModalResult = r; }
  // True while ShowModal runs.
  bool Modal() const { return FModal; }
  // Frees the form after the events that are queued now.
  void Release();
  // A hold (TFormCloseHold) keeps the form open now.
  bool CloseHeld() const { return !FCloseHolds.empty(); }
  // OnCloseQuery (and that of MDI children); false keeps the form open.
  virtual bool CloseQuery();
  // The close step of a modal form once ModalResult is set: CloseQuery,
  // OnClose; a refusal resets ModalResult to mrNone.
  void CloseModal();
  // Runs the modal loop until ModalResult ends it (the program's part of
  // ShowModal; the interaction service calls it).
  void ModalLoop();

  bool Active() const { return FActive; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* control);
  // Focus moved to control (from Qt or SetFocus): fires OnExit on the old
  // control and each container of it the focus leaves (innermost first),
  // then OnEnter on each container the focus comes into (outermost first)
  // and on the control.
  void FocusControl(TWinControl* control);
  // A control of the form goes: it is no longer the active one, and the
  // containers around it that still stand are left when the focus moves on.
  void ControlDestroyed(TWinControl* control) {
    if (FActiveControl == control) FActiveControl = nullptr;
    ControlGone(control);
  }
  // control (and what it holds) is freed, hidden or taken off the form.
  void ControlGone(TWinControl* control) {
    if (FEnteredControl && control != this && control->ContainsControl(FEnteredControl))
      FEnteredControl = control->Parent() == this ? nullptr : control->Parent();
  }
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool v) { FKeyPreview = v; }

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle s);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons icons);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle s);
  TCustomForm* PopupParent() const { return FPopupParent; }
  void SetPopupParent(TCustomForm* form);
  TPopupMode PopupMode() const { return FPopupMode; }
  void SetPopupMode(TPopupMode m);
  TPosition Position() const { return FPosition; }
  // Applied when the form is next shown, then kept: a form hidden and shown
  // again stays where it was put.
  void SetPosition(TPosition p) {
    FPosition = p;
    FPositionPending = true;
  }
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState s);
  // The window's restored (normal) bounds: its own bounds while normal,
  // what it returns to from the maximised or minimised state otherwise.
  TRect NormalBounds() const;
  // While blocked the window and its controls get no events at all from
  // the window system (no painting, no input, no closing); the form can
  // still be freed.
  void SetMessagesBlocked(bool v);
  bool MessagesBlocked() const { return FMessagesBlocked; }
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* menu);
  // Rebuilds the menu bar after the main menu's items changed.
  void MenuChanged();

  // ---- multiple-document frames (fsMDIForm) and their children
  // (fsMDIChild, shown inside the MDI area of Application->MainForm)
  int MDIChildCount() const;
  TCustomForm* MDIChildren(int index) const;
  TCustomForm* ActiveMDIChild() const;
  void Cascade();
  void Tile();
  // Activates the next / previous child window.
  void Next();
  void Previous();
  // The area the children live in: the client rect left over by the
  // aligned controls (frame coordinates).
  TRect MDIClientRect() const;
  // The MDI area's vertical scroll bar; scrolling moves it by lines
  // (positive: down).
  TScrollInfo MDIVertScrollInfo() const;
  void MDIScrollLines(int Lines);
  // An MDI child's window in the area, title bar and borders included (the
  // form's own size otherwise).
  TSize MDIWindowSize() const;

  // A shortcut pressed in the form: OnShortCut, the main menu, the action
  // lists of the form and its frames. True when something took it.
  virtual bool IsShortCut(TVirtualKey key, TShiftState shift);
  bool DialogKey(TVirtualKey key, TShiftState shift) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  // Fires before the form's own destructor when the form is freed through
  // Release or the caFree close action; a plain delete fires it from
  // TCustomForm's destructor, after a derived form's members are gone.
  TNotifyEvent OnDestroy;
  TShortCutEvent OnShortCut;

  // Layer-internal.
  void Activate();
  void Deactivate();
  QWidget* ClientWidget() override;
  void ClientResized(int width, int height);
  // The window was moved from outside (the user, the window manager).
  void FrameMoved(int left, int top);
  // The window manager framed or moved the window: a window just shown
  // moves wholly onto the work area once its frame is known.
  void FrameChanged();
  // Bounds of the whole window, the window manager's title bar and border
  // and the menu bar included: the client part gets what they leave. (The
  // frame of a window not framed yet is taken to be the last one seen.)
  void SetFrameBounds(int left, int top, int width, int height);
  // Escape that no control took: a modal dialog without a button marked
  // Cancel closes as by its close box. True when it did.
  bool EscapeCloses();
  // The window system shows the window (the window manager framed it).
  void FrameShown();

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;
  // A new caption reaches the window's title at once.
  void TextChanged() override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  // The user or the window manager moved the window.
  virtual void Moved() {}
  void DoDestroy();
  void Notification(TComponent* component, bool inserted) override;
  void AlignControls(TControl* control, TRect& rect) override;

 private:
  friend class TWinControl;
  void AttachMDIChild();
  void DetachMDIChild();
  void FitMdiSub();
  QMdiArea* MdiArea() const;
  QMdiSubWindow* MdiSub() const;
  QPointer<QWidget> FMdiArea;
  QPointer<QWidget> FMdiSub;
  TRect FMdiRect;
  void ApplyWindowFlags();
  void ApplyPosition();
  // Size and place within the work area of the form's screen.
  void KeepOnWorkArea();
  void MoveToFront();

  TFormFrame* Frame() const;
  friend class TFormCloseHold;
  friend class TFormRef;
  // A close or free asked while a hold kept the form open.
  void CloseAskedHeld(bool Free);
  std::vector<TFormCloseHold*> FCloseHolds;
  bool FHeldClose = false;
  bool FHeldRelease = false;
  uint64_t FSerial = 0;
  QPointer<QWidget> FClient;
  int FModalResult = mrNone;
  bool FModal = false;
  bool FCreated = false;
  bool FDestroyed = false;
  bool FActive = false;
  bool FKeyPreview = false;
  bool FInSync = false;
  bool FPositionPending = true;
  bool FFitPending = false;
  bool FMessagesBlocked = false;
  TWinControl* FActiveControl = nullptr;
  // Innermost control the focus has entered (nullptr: the form itself).
  TWinControl* FEnteredControl = nullptr;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TFormStyle FFormStyle = fsNormal;
  TCustomForm* FPopupParent = nullptr;
  TPopupMode FPopupMode = pmNone;
  TPosition FPosition = poDesigned;
  TWindowState FWindowState = wsNormal;
  TMainMenu* FMenu = nullptr;
};

class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* owner = nullptr) : TCustomForm(owner) {}
};

// A form that may be freed while it is kept here: Get() gives nullptr once
// it has gone (another form made later at the same address is not it).
class TFormRef {
 public:
  TFormRef() = default;
  TFormRef(TCustomForm* form);
  TCustomForm* Get() const;
  explicit operator bool() const { return Get() != nullptr; }

 private:
  TCustomForm* FForm = nullptr;
  uint64_t FSerial = 0;
};

// Keeps a form open while work started from it runs events (a wait that
// processes messages): the handlers of the form that started the work are
// still on the stack, and a form or controller freed under them would be
// used after it went. A close, or a free, asked meanwhile is not made now:
// OnCloseAsked is told (the work should stop), and the close is made once
// the last hold has ended, after the events queued then. A form freed all
// the same (a plain delete) also tells OnCloseAsked, and Form() is then
// nullptr.
class TFormCloseHold {
 public:
  explicit TFormCloseHold(TCustomForm* form, std::function<void()> onCloseAsked = {});
  ~TFormCloseHold();
  TFormCloseHold(const TFormCloseHold&) = delete;
  TFormCloseHold& operator=(const TFormCloseHold&) = delete;

  TCustomForm* Form() const { return FForm; }
  // A close or free of the form was asked, or the form went.
  bool CloseAsked() const { return FCloseAsked; }

 private:
  friend class TCustomForm;
  void Asked();
  TCustomForm* FForm = nullptr;
  std::function<void()> FOnCloseAsked;
  bool FCloseAsked = false;
};

// A container of controls placed into forms.
class TFrame : public TWinControl {
 public:
  explicit TFrame(TComponent* owner = nullptr);
};

// The window that shows hints. The markup hint control plugs its own in
// through Application->SetHintWindowClass.
class THintWindow {
 public:
  virtual ~THintWindow();
  // Size the hint needs (screen pixels), at most maxWidth wide.
  virtual TRect CalcHintRect(int maxWidth, const QString& hint) = 0;
  // Shows the hint in rect (screen coordinates).
  virtual void ActivateHint(const TRect& rect, const QString& hint) = 0;
  virtual void ReleaseHint() = 0;
};
using THintWindowClass = std::function<std::unique_ptr<THintWindow>()>;

// Input the application sees before any control (OnMessage).
struct TAppMessage {
  enum TKind { KeyDown, KeyUp, KeyChar, MouseDown, MouseUp, MouseMove, MouseWheel };
  TKind Kind = KeyDown;
  TControl* Control = nullptr;  // the control the input goes to
  TVirtualKey Key = 0;
  QChar Char;
  TShiftState Shift;
  TMouseButton Button = mbLeft;
  TPoint ScreenPos;
  int WheelDelta = 0;
};
using TMessageEvent = std::function<void(TAppMessage& Msg, bool& Handled)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;
using TShowHintEvent = std::function<void(QString& HintStr, bool& CanShow, TControl* Control)>;

class TApplication : public TComponent {
 public:
  static TApplication& Instance();
  static void ResetInstance();
  // The instance if there is one (never makes one).
  static TApplication* Current();
  TApplication();
  ~TApplication() override;

  // Makes a form owned by the application; the first one becomes the
  // main form. OnCreate fires.
  template <class T>
  void CreateForm(T*& reference) {
    reference = new T(this);
    FormCreated(reference);
  }
  TCustomForm* CreateForm(const std::function<TCustomForm*(TComponent* owner)>& factory);
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* form) { FMainForm = form; }

  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& t);
  QString ExeName() const;

  bool Terminated() const { return FTerminated; }
  void Terminate();
  // Handles the events waiting now (also deferred frees and queued calls).
  void ProcessMessages();
  // Shows the main form and runs until Terminate or the main form closes.
  void Run();
  // Number of forms in ShowModal now.
  int ModalLevel() const { return FModalLevel; }
  // Ends every modal loop that runs now: forms in ShowModal get mrCancel,
  // the platform's dialogs (message boxes, input, file and the other
  // standard dialogs) are cancelled. Each loop returns once control gets
  // back to it. True when there was one. Terminate ends them too, as the
  // end of the program ends every box the program has open.
  bool CancelModalLoops();

  // The unhandled-exception handler: OnException, else a message box with
  // the text (EAbort is silent). Call from a catch block.
  void HandleException(TObject* sender);
  void ShowException(const std::exception& e);
  int MessageBox(const QString& text, const QString& caption, unsigned flags);

  // ---- hints
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v) { FShowHint = v; }
  int HintPause() const { return FHintPause; }
  void SetHintPause(int ms) { FHintPause = ms; }
  int HintShortPause() const { return FHintShortPause; }
  void SetHintShortPause(int ms) { FHintShortPause = ms; }
  int HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(int ms) { FHintHidePause = ms; }
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor c) { FHintColor = c; }
  // Shows the hint of the control under the screen point (if it has one).
  void ActivateHint(TPoint cursorPos);
  void CancelHint();
  bool HintActive() const { return FHintActive; }
  TControl* HintControl() const { return FHintControl; }
  void SetHintWindowClass(THintWindowClass factory);
  THintWindow* HintWindow();
  // The hint window if one has been made, without making one.
  THintWindow* HintWindowIfMade() const { return FHintWindow.get(); }
  // Frees the hint window (made again on next use); the class stays.
  void ReleaseHintWindow();

  // Runs OnUpdate of every action of the application's forms.
  void UpdateActions();

  TMessageEvent OnMessage;
  TExceptionEvent OnException;
  TShowHintEvent OnShowHint;
  TNotifyEvent OnIdle;

  // Layer-internal.
  bool DispatchMessage(TAppMessage& msg);
  void ModalStarted() { ++FModalLevel; }
  void ModalEnded() { --FModalLevel; }
  // A control goes: the hint forgets it.
  static void ControlDestroyed(TControl* control);

 protected:
  void Notification(TComponent* component, bool inserted) override;

 private:
  void FormCreated(TCustomForm* form);
  TCustomForm* FMainForm = nullptr;
  QString FTitle;
  bool FTerminated = false;
  int FModalLevel = 0;
  bool FShowHint = true;
  int FHintPause = 500;
  int FHintShortPause = 50;
  int FHintHidePause = 2500;
  TColor FHintColor = clInfoBk;
  bool FHintActive = false;
  TControl* FHintControl = nullptr;
  THintWindowClass FHintWindowClass;
  std::unique_ptr<THintWindow> FHintWindow;
};
inline constexpr TGlobal<TApplication> Application{};

struct TMonitor {
  int MonitorNum = 0;
  bool Primary = false;
  TRect BoundsRect;
  TRect WorkareaRect;
  int PixelsPerInch = 96;
  int Left() const { return BoundsRect.Left; }
  int Top() const { return BoundsRect.Top; }
  int Width() const { return BoundsRect.Width(); }
  int Height() const { return BoundsRect.Height(); }
};

class TScreen {
 public:
  static TScreen& Instance();
  static void ResetInstance();
  static TScreen* Current();

  // Forms in z-order, the front one first.
  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* Forms(int index) const;
  TCustomForm* ActiveForm() const { return FActiveForm; }
  TWinControl* ActiveControl() const;

  // The cursor of the whole program (crDefault: each control's own).
  // Setting it replaces the top of the cursor stack. The stack is the main
  // thread's; the cursor in force may be read from any thread.
  TCursor Cursor() const;
  void SetCursor(TCursor c);
  // Nested busy cursors: each push is undone by one pop.
  void PushCursor(TCursor c);
  void PopCursor();
  // Registers a cursor of the program's own under a positive number (the
  // screen's Cursors[Index] of the original); pixels of the bitmap's
  // transparent colour are see-through. The cursor in force is updated.
  void SetCursorImage(TCursor Index, const TBitmap& Image, int HotX, int HotY);
  // The same, the image drawn by Draw when the cursor is first shown (a
  // program's cursors for long operations need not be drawn at its start).
  void SetCursorImage(TCursor Index, std::function<void(TBitmap&)> Draw, int HotX, int HotY);
  bool HasCursorImage(TCursor Index) const;

  int PixelsPerInch() const;
  int Width() const { return DesktopRect().Width(); }
  int Height() const { return DesktopRect().Height(); }
  TRect DesktopRect() const;
  TRect WorkAreaRect() const;
  int WorkAreaWidth() const { return WorkAreaRect().Width(); }
  int WorkAreaHeight() const { return WorkAreaRect().Height(); }
  int MonitorCount() const;
  TMonitor Monitors(int index) const;
  TMonitor MonitorFromPoint(TPoint p) const;
  TMonitor MonitorFromRect(const TRect& r) const;
  TMonitor MonitorFromWindow(const TCustomForm* form) const;
  // Height of a window caption in pixels.
  int CaptionHeight() const;

  TNotifyEvent OnActiveFormChange;
  TNotifyEvent OnActiveControlChange;

  // Layer-internal.
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  void BringFormToFront(TCustomForm* form);
  void SetActiveForm(TCustomForm* form);
  bool HasForm(const TCustomForm* form) const;

 private:
  void ApplyCursor();
  void PutCursorImage(TCursor Index, std::shared_ptr<TScreenCursorImage> Image);
  std::vector<TCustomForm*> FForms;
  TCustomForm* FActiveForm = nullptr;
  std::vector<TCursor> FCursors;
  // The top of FCursors (crDefault when empty), set after each change.
  std::atomic<TCursor> FCursor{crDefault};
  std::vector<std::pair<TCursor, std::shared_ptr<TScreenCursorImage>>> FCursorImages;
  int FOverrides = 0;
};
inline constexpr TGlobal<TScreen> Screen{};

// Sets the screen cursor for a scope and restores the previous one.
class TCursorScope {
 public:
  explicit TCursorScope(TCursor c = crHourGlass) { Screen->PushCursor(c); }
  ~TCursorScope() { Screen->PopCursor(); }
  TCursorScope(const TCursorScope&) = delete;
  TCursorScope& operator=(const TCursorScope&) = delete;
};
