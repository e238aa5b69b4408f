// Common controls: tab controls and page controls with sheets, the header
// control, the status bar, the progress bar and the date/time picker.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ControlTypes.h"
#include "platform/Controls.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"

class QTabBar;
class QProgressBar;
class QDateTimeEdit;
class QCheckBox;
class TTabBarWidget;
class TImageList;

SELKAR_DECLARE_EXCEPTION(EDateTimeError, Exception)

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

// Elements of the visual styles that a control drawing its own tabs uses.
enum TThemedTab {
  ttPane,
  ttTabItemNormal,
  ttTabItemSelected,
  ttTabItemBothEdgeNormal,
  ttTabItemBothEdgeSelected,
  ttTabItemLeftEdgeNormal,
  ttTabItemLeftEdgeSelected,
  ttTabItemRightEdgeNormal,
  ttTabItemRightEdgeSelected,
};
// The visual styles can draw their elements (the style in use always can).
bool StyleServicesAvailable();
// A tab's shape (without its text) or the page area's frame, filling R.
void DrawThemedTab(TCanvas* Canvas, TThemedTab Element, const TRect& R);

class TCustomTabControl;
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TDrawTabEvent =
    std::function<void(TCustomTabControl* Control, int TabIndex, const TRect& Rect, bool Active)>;

// A row of tabs over a display area. Tab changes by the user ask
// OnChanging first and fire OnChange after; changes from code fire nothing.
class TCustomTabControl : public TWinControl {
 public:
  explicit TCustomTabControl(TComponent* owner = nullptr);
  ~TCustomTabControl() override;

  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition v);
  // Tabs that do not fit wrap into rows (tabs at the top or bottom); the
  // row of the current tab lies next to the display area.
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool v);
  // Rows of tabs shown.
  int RowCount();
  TTabStyle Style() const { return FStyle; }
  void SetStyle(TTabStyle v) { FStyle = v; }
  // Tabs drawn by OnDrawTab on Canvas.
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool v);
  TCanvas* Canvas() const { return FCanvas.get(); }

  // The tab's rectangle in client coordinates; empty when out of range.
  TRect TabRect(int index);
  // The tab at a client point, -1 when none (for hints per tab).
  int IndexOfTabAt(int x, int y);
  // Where the pages or children go.
  TRect DisplayRect();
  // The tabs shown and their texts.
  int TabCount() const { return static_cast<int>(FTabTexts.size()); }
  QString TabText(int index) const { return index >= 0 && index < FTabTexts.size() ? FTabTexts[index] : QString(); }
  // Index of the tab shown as current; -1 for none.
  int ShownTab() const { return CurrentTab(); }

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;
  TDrawTabEvent OnDrawTab;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 protected:
  QWidget* CreateWidget() override;
  void AdjustClientRect(TRect& rect) const override;
  void Resize() override;
  virtual bool CanChange();
  virtual void Change();
  // The user picked a tab; true when it was taken.
  bool ChangeTabFromUser(int index);
  // Index of the tab shown as current; -1 for none.
  virtual int CurrentTab() const = 0;
  // Makes a tab current from the user (after CanChange); false to refuse.
  virtual bool SelectTab(int index) = 0;
  // Text of the tabs, in order.
  void SetTabTexts(const QStringList& texts, int current);
  void UpdateTabBar();
  void PlaceTabBar();
  int TabBarHeight() const;
  // A control that draws the whole of itself: the layer draws neither the
  // tabs nor the frame (the tab strip stays transparent) and PaintWindow
  // paints tabs and page area on a canvas in client coordinates.
  virtual bool PaintsWindow() const { return false; }
  virtual void PaintWindow(TCanvas*) {}
  void PaintWidget(QWidget* widget, const TRect& area) override;

 private:
  friend class TTabBarWidget;
  void DrawTabs(QWidget* bar);
  bool WrapsTabs() const;
  // Tab rectangles in the tab bar's coordinates; the bar's height.
  std::vector<TRect> WrappedTabRects(int* height) const;
  int WrappedRowCount() const;
  // The tab bar's size hints, measured once per change of its tabs, font
  // or style: layouts and painting ask for them many times over.
  TSize TabHint(int index) const;
  void ForgetTabHints() const;
  mutable std::vector<TSize> FTabHints;
  mutable int FBarHint = -1;
  TTabBarWidget* FTabBar = nullptr;
  QStringList FTabTexts;
  int FShownTab = -1;
  TTabPosition FTabPosition = tpTop;
  bool FMultiLine = false;
  TTabStyle FStyle = tsTabs;
  bool FOwnerDraw = false;
  std::unique_ptr<TCanvas> FCanvas;
};

// Tabs from a string list; the children share one display area.
class TTabControl : public TCustomTabControl {
 public:
  explicit TTabControl(TComponent* owner = nullptr);
  ~TTabControl() override;

  TStrings* Tabs() const { return FTabs.get(); }
  void SetTabs(const TStrings& tabs) { FTabs->Assign(tabs); }
  int TabIndex() const { return FTabIndex; }
  // From code: no events; -1 for none.
  void SetTabIndex(int index);

 protected:
  int CurrentTab() const override { return FTabIndex; }
  bool SelectTab(int index) override;

 private:
  void TabsChanged();
  void ShowTabs(bool allowNone);
  std::unique_ptr<TStringList> FTabs;
  int FTabIndex = -1;
};

class TPageControl;

// One page of a page control: a container whose children lay out in the
// page's area.
class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* owner = nullptr);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* pc);
  void SetParent(TWinControl* parent) override;
  // Position among all pages.
  int PageIndex() const;
  void SetPageIndex(int index);
  // Position among the visible tabs; -1 when the tab is hidden.
  int TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool v);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v) { FImageIndex = v; }
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool v) { FHighlighted = v; }

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

 protected:
  void TextChanged() override;

 private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
  int FImageIndex = -1;
  bool FHighlighted = false;
};

class TPageControl : public TCustomTabControl {
 public:
  explicit TPageControl(TComponent* owner = nullptr);
  ~TPageControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TTabSheet* Pages(int index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  // From code: no OnChanging/OnChange.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  // Index of the active page among the visible tabs.
  int TabIndex() const { return CurrentTab(); }
  void SetTabIndex(int index);
  // The next (or previous) page after current, wrapping; nullptr when none.
  TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
  // As the user's Ctrl+Tab: asks OnChanging, fires OnChange.
  void SelectNextPage(bool goForward, bool checkTabVisible = true);

  void KeyDown(TVirtualKey& key, TShiftState shift) override;

 protected:
  int CurrentTab() const override;
  bool SelectTab(int index) override;
  void AlignControls(TControl* control, TRect& rect) override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void MovePage(TTabSheet* page, int index);
  void ShowPage(TTabSheet* page);
  void UpdateTabs();
  TTabSheet* PageOfTab(int tabIndex) const;
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};

// ---------------------------------------------------------------------------
// Header control

enum THeaderSectionStyle { hsText, hsOwnerDraw };
enum TSectionTrackState { tsTrackBegin, tsTrackMove, tsTrackEnd };

class THeaderControl;
class THeaderSections;

class THeaderSection {
 public:
  const QString& Text() const { return FText; }
  void SetText(const QString& s);
  int Width() const { return FWidth; }
  void SetWidth(int v);
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int v);
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int v);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  THeaderSectionStyle Style() const { return FStyle; }
  void SetStyle(THeaderSectionStyle v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  bool AllowClick() const { return FAllowClick; }
  void SetAllowClick(bool v) { FAllowClick = v; }
  int Index() const;
  // Client x of the section's left and right edges.
  int Left() const;
  int Right() const { return Left() + FWidth; }

 private:
  friend class THeaderSections;
  explicit THeaderSection(THeaderSections* owner) : FOwner(owner) {}
  void Changed();
  THeaderSections* FOwner;
  QString FText;
  int FWidth = 50;
  int FMinWidth = 0;
  int FMaxWidth = 10000;
  int FImageIndex = -1;
  THeaderSectionStyle FStyle = hsText;
  TAlignment FAlignment = taLeftJustify;
  bool FAllowClick = true;
};

class THeaderSections {
 public:
  explicit THeaderSections(THeaderControl* header) : FHeader(header) {}
  ~THeaderSections();
  int Count() const { return static_cast<int>(FItems.size()); }
  THeaderSection* Items(int index) const;
  THeaderSection* Add();
  THeaderSection* Insert(int index);
  void Delete(int index);
  void Clear();
  THeaderControl* Header() const { return FHeader; }

 private:
  friend class THeaderSection;
  THeaderControl* FHeader;
  std::vector<std::unique_ptr<THeaderSection>> FItems;
};

using TDrawSectionEvent =
    std::function<void(THeaderControl* HeaderControl, THeaderSection* Section, const TRect& Rect, bool Pressed)>;
using TSectionNotifyEvent = std::function<void(THeaderControl* HeaderControl, THeaderSection* Section)>;
using TSectionTrackEvent = std::function<void(THeaderControl* HeaderControl, THeaderSection* Section, int& Width,
                                              TSectionTrackState State)>;

// Sections side by side; the right edge of a section drags its width.
class THeaderControl : public TCustomControl {
 public:
  explicit THeaderControl(TComponent* owner = nullptr);
  ~THeaderControl() override;

  THeaderSections* Sections() const { return FSections.get(); }
  // Images of the sections' ImageIndex, drawn before the text.
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* images);
  // The section at a client x, -1 when none.
  int SectionAt(int x) const;

  TDrawSectionEvent OnDrawSection;
  TSectionNotifyEvent OnSectionClick;
  TSectionNotifyEvent OnSectionResize;
  TSectionTrackEvent OnSectionTrack;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 protected:
  friend class THeaderSection;
  friend class THeaderSections;
  void Paint() override;
  void Notification(TComponent* component, bool inserted) override;
  // The section whose right edge is at x (within the grip), -1 when none.
  int DividerAt(int x) const;

 private:
  std::unique_ptr<THeaderSections> FSections;
  TImageList* FImages = nullptr;
  int FTracking = -1;
  int FPressed = -1;
};

// ---------------------------------------------------------------------------
// Status bar

enum TStatusPanelStyle { psText, psOwnerDraw };
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusBar;
class TStatusPanels;

class TStatusPanel {
 public:
  const QString& Text() const { return FText; }
  void SetText(const QString& s);
  int Width() const { return FWidth; }
  void SetWidth(int v);
  TStatusPanelStyle Style() const { return FStyle; }
  void SetStyle(TStatusPanelStyle v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel v);
  int Index() const;

 private:
  friend class TStatusPanels;
  explicit TStatusPanel(TStatusPanels* owner) : FOwner(owner) {}
  void Changed();
  TStatusPanels* FOwner;
  QString FText;
  int FWidth = 50;
  TStatusPanelStyle FStyle = psText;
  TAlignment FAlignment = taLeftJustify;
  TStatusPanelBevel FBevel = pbLowered;
};

class TStatusPanels {
 public:
  explicit TStatusPanels(TStatusBar* bar) : FBar(bar) {}
  ~TStatusPanels();
  int Count() const { return static_cast<int>(FItems.size()); }
  TStatusPanel* Items(int index) const;
  TStatusPanel* Add();
  void Delete(int index);
  void Clear();

 private:
  friend class TStatusPanel;
  TStatusBar* FBar;
  std::vector<std::unique_ptr<TStatusPanel>> FItems;
};

using TDrawPanelEvent = std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

class TStatusBar : public TCustomControl {
 public:
  explicit TStatusBar(TComponent* owner = nullptr);
  ~TStatusBar() override;

  TStatusPanels* Panels() const { return FPanels.get(); }
  // One panel across the bar showing SimpleText.
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool v);
  const QString& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const QString& s);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool v) { FSizeGrip = v; }
  // The panel's drawing area (inside its bevel); the last panel reaches
  // the right edge.
  TRect PanelRect(int index) const;

  TDrawPanelEvent OnDrawPanel;

 protected:
  friend class TStatusPanel;
  friend class TStatusPanels;
  void Paint() override;

 private:
  std::unique_ptr<TStatusPanels> FPanels;
  bool FSimplePanel = false;
  QString FSimpleText;
  bool FSizeGrip = true;
};

// ---------------------------------------------------------------------------
// Progress bar

enum TProgressBarOrientation { pbHorizontal, pbVertical };

class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* owner = nullptr);
  ~TProgressBar() override;

  int Min() const { return FMin; }
  void SetMin(int v);
  int Max() const { return FMax; }
  void SetMax(int v);
  // Kept within Min..Max.
  int Position() const { return FPosition; }
  void SetPosition(int v);
  int Step() const { return FStep; }
  void SetStep(int v) { FStep = v; }
  // Position + Step; past Max it starts over from Min.
  void StepIt();
  // Position + delta, kept within Min..Max.
  void StepBy(int delta);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool v) { FSmooth = v; }
  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation v);

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;

 private:
  void Apply();
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FStep = 10;
  bool FSmooth = false;
  TProgressBarOrientation FOrientation = pbHorizontal;
};

// ---------------------------------------------------------------------------
// Date/time picker

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };

class TDateTimePicker : public TWinControl {
 public:
  explicit TDateTimePicker(TComponent* owner = nullptr);
  ~TDateTimePicker() override;

  // 0 is no date: a date picker shows it empty.
  TDateTime DateTime() const { return FDateTime; }
  void SetDateTime(TDateTime v);
  TDateTime Date() const;
  // Keeps the time of day.
  void SetDate(TDateTime v);
  TDateTime Time() const;
  // Keeps the date.
  void SetTime(TDateTime v);
  TDateTimeKind Kind() const { return FKind; }
  void SetKind(TDateTimeKind v);
  // Display pattern such as "dd.MM.yyyy" (d, M, y, H, h, m, s, tt);
  // empty = the short date or the time format.
  const QString& Format() const { return FFormat; }
  void SetFormat(const QString& s);
  TDTDateFormat DateFormat() const { return FDateFormat; }
  void SetDateFormat(TDTDateFormat v);
  // 0 = no limit. Dates outside the limits raise EDateTimeError.
  TDateTime MinDate() const { return FMinDate; }
  void SetMinDate(TDateTime v);
  TDateTime MaxDate() const { return FMaxDate; }
  void SetMaxDate(TDateTime v);
  bool ShowCheckbox() const { return FShowCheckbox; }
  void SetShowCheckbox(bool v);
  bool Checked() const { return FChecked; }
  void SetChecked(bool v);
  // The shown text; empty for no date.
  QString GetText() const override;

  TNotifyEvent OnChange;

  // The user picks a value (the editor's change); fires OnChange.
  void UserChanged(TDateTime value);

 protected:
  QWidget* CreateWidget() override;
  void Resize() override;
  virtual void Change();

 private:
  void Apply();
  void Place();
  QString DisplayPattern() const;
  QDateTimeEdit* FEdit = nullptr;
  QCheckBox* FCheck = nullptr;
  bool FApplying = false;
  TDateTime FDateTime = 0;
  TDateTimeKind FKind = dtkDate;
  QString FFormat;
  TDTDateFormat FDateFormat = dfShort;
  TDateTime FMinDate = 0;
  TDateTime FMaxDate = 0;
  bool FShowCheckbox = false;
  bool FChecked = true;
};

// The list view and the tool bar live in modules of their own.
#include "platform/ListView.h"
#include "platform/ToolBar.h"
