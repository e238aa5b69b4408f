// The month calendar of the period editors: one owner-drawn month with
// weekends, public holidays, ISO week numbers and the days outside a period
// marked, and the group of months that shares one selection of a period's
// days.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

// Two panels on a shared base do the work: a month that paints one month and takes its input, and
// a group that lays several months out and acts as their common front. Days travel as items of
// date collections; a collection knows its panel only by the base type, whose ItemsChanged and
// ItemChanged the month and the group override. Settings flow down, as a group setter stores its
// value and then forwards the properties to every month. Selected days flow both ways: the group
// hands its store to the months, and refreshes that store from them whenever its dates are read.
class TPopupMenu;
class TQuorCalendar;
class TQuorCalendarGroup;
class TCustomQuorCalendarPanel;

enum TEventShape { evsRectangle, evsCircle, evsSquare, evsTriangle, evsNone };
enum TTodayStyle { tsSunken, tsRaised, tsFlat };
enum TQuorCalendarStyle {
  psWindowsXP, psOffice2000, psOffice2003Blue, psOffice2003Olive, psOffice2003Silver, psFlat, psAvantGarde
};
enum TQuorCalendarLook { lookFlat, look3D };
enum TGradientDirection { gdHorizontal, gdVertical };
enum TBackGroundPosition { bpTopLeft, bpTopRight, bpBottomLeft, bpBottomRight, bpTiled, bpStretched, bpCenter };

// Look properties that the form files carry and that change neither the
// drawing nor the behaviour; AutoThemeAdapt stores nothing.
struct TQuorCalendarUlkoasu {
  // Field order matters: the group initialises this struct by position, so a field inserted or
  // moved here shifts the values it gives. A month keeps the defaults written here.
  bool BorderXP = true;
  TBackGroundPosition BackgroundPosition = bpTopLeft;
  TColor GradientStartColor = clWhite;
  TColor GradientEndColor = clBtnFace;
  TGradientDirection GradientDirection = gdHorizontal;
  TColor MonthGradientStartColor = clNone;
  TColor MonthGradientEndColor = clNone;
  TGradientDirection MonthGradientDirection = gdHorizontal;
};

// Expands inside a class body to getters and setters over a member that must be called FUlkoasu;
// the member may be declared further down, since inline bodies see the whole class. The expansion
// keeps the access level in force, so it belongs in a public section. BorderXP is not among the
// pairs; the month writes that one out itself.
#define QUOR_ULKOASU_PROPS                                                                             \
  bool AutoThemeAdapt() const { return false; }                                                        \
  void SetAutoThemeAdapt(bool) {}                                                                      \
  TBackGroundPosition BackgroundPosition() const { return FUlkoasu.BackgroundPosition; }               \
  void SetBackgroundPosition(TBackGroundPosition v) { FUlkoasu.BackgroundPosition = v; }               \
  TColor GradientStartColor() const { return FUlkoasu.GradientStartColor; }                            \
  void SetGradientStartColor(TColor v) { FUlkoasu.GradientStartColor = v; }                            \
  TColor GradientEndColor() const { return FUlkoasu.GradientEndColor; }                                \
  void SetGradientEndColor(TColor v) { FUlkoasu.GradientEndColor = v; }                                \
  TGradientDirection GradientDirection() const { return FUlkoasu.GradientDirection; }                  \
  void SetGradientDirection(TGradientDirection v) { FUlkoasu.GradientDirection = v; }                  \
  TColor MonthGradientStartColor() const { return FUlkoasu.MonthGradientStartColor; }                  \
  void SetMonthGradientStartColor(TColor v) { FUlkoasu.MonthGradientStartColor = v; }                  \
  TColor MonthGradientEndColor() const { return FUlkoasu.MonthGradientEndColor; }                      \
  void SetMonthGradientEndColor(TColor v) { FUlkoasu.MonthGradientEndColor = v; }                      \
  TGradientDirection MonthGradientDirection() const { return FUlkoasu.MonthGradientDirection; }        \
  void SetMonthGradientDirection(TGradientDirection v) { FUlkoasu.MonthGradientDirection = v; }

// ---------------------------------------------------------------------------
// Date collections

class TSelDateItem : public TPersistent {
 public:
  TDateTime Date() const { return FDate; }
  // The setters of an item only store. They tell neither the collection nor its panel, so a caller
  // that edits an item in place must see to the repaint itself.
  void SetDate(TDateTime v) { FDate = v; }
  const QString& Hint() const { return FHint; }
  void SetHint(const QString& v) { FHint = v; }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { FColor = v; }
  TEventShape Shape() const { return FEventShape; }
  void SetShape(TEventShape v) { FEventShape = v; }
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor v) { FFontColor = v; }
  // A plain pointer that the item does not own: destroying the item leaves the object alone, so
  // the caller keeps it alive while it is referred to and frees it.
  TObject* ItemObject() const { return FObject; }
  void SetItemObject(TObject* v) { FObject = v; }
  int Tag() const { return FTag; }
  void SetTag(int v) { FTag = v; }
  // Colour, date, hint, shape and font colour; not the object and tag.
  void Assign(const TPersistent& source) override;

 private:
  // Lets the collection write the fields directly, which matters for a sort that moves the date
  // from one item to another and leaves the rest where it was.
  friend class TSelDateItems;
  TDateTime FDate = 0;
  QString FHint;
  TColor FColor = clBlack;
  TEventShape FEventShape = evsRectangle;
  TColor FFontColor = clBlack;
  TObject* FObject = nullptr;
  int FTag = 0;
};

// What OnGetEventProp receives.
class TEventProp : public TSelDateItem {};

// Owns its items: a pointer from GetItem, Add, Insert or GetDate is borrowed, and it dies when
// that item is deleted or the collection is cleared. The unique_ptr elements rule out copy
// construction, so contents are carried over with Assign.
class TSelDateItems : public TPersistent {
 public:
  // The panel is kept as a plain pointer, so it has to outlive the collection or be replaced
  // through SetOwner first.
  explicit TSelDateItems(TCustomQuorCalendarPanel* AOwner);
  ~TSelDateItems() override;

  // Signed, to match the int indexes used throughout and the -1 that the searches give for no
  // match.
  int Count() const { return static_cast<int>(FItems.size()); }
  TSelDateItem* GetItem(int Index) const;
  // Gives a pointer, not a reference, so use reads items[i]->Date(). It is GetItem under another
  // name and treats an index in the same way.
  TSelDateItem* operator[](int Index) const { return GetItem(Index); }
  void SetItem(int Index, const TSelDateItem& Value);
  // Colour and shape from the owner's event marker.
  TSelDateItem* Add();
  // A plain item at the end; the index is not used.
  TSelDateItem* Insert(int Index);
  // Removing an item from the vector moves the later ones down by one index, so a loop that
  // deletes by index should run from the end.
  void Delete(int Index);
  void Clear();
  // Copies the items of another collection.
  void Assign(const TPersistent& source) override;

  // Exact date match; -1 when none.
  int IsInList(int da, int mo, int ye) const;
  // The first item on the same whole day; -1 when none.
  int IsDateInList(TDateTime dt) const;
  TSelDateItem* GetDate(TDateTime dt) const;
  void AddRange(TDateTime dt1, TDateTime dt2);
  void AddRangeSC(TDateTime dt1, TDateTime dt2, TEventShape Shp, TColor Clr);
  void DelRange(TDateTime dt1, TDateTime dt2);
  void AddRangeHint(TDateTime dt1, TDateTime dt2, const QString& Hint);
  void AddRangeHintSC(TDateTime dt1, TDateTime dt2, const QString& Hint, TEventShape Shp, TColor Clr);
  // A counter, not a flag, so update blocks can nest: two calls take it from 0 to 2. Each call
  // needs its own StopUpdate, and raising the count notifies nobody.
  void StartUpdate() { ++FUpdateCount; }
  void StopUpdate();
  void ResetUpdate();
  void NotifyOwner();
  void RepaintDate(TDateTime ADate);
  // Ascending by date; only the dates move between the items.
  void SortItems();

  TCustomQuorCalendarPanel* Owner() const { return FOwner; }
  // Swaps the pointer and nothing else: neither the old panel nor the new one is told, and the
  // items stay as they are.
  void SetOwner(TCustomQuorCalendarPanel* o) { FOwner = o; }
  bool Visible() const { return FVisible; }
  // Stored without a notification, so the caller asks for a repaint if the change should be seen
  // at once.
  void SetVisible(bool v) { FVisible = v; }
  TNotifyEvent OnChange;

 private:
  void Changed();
  // One signature covers AddRange and AddRangeSC: the sc flag stands beside the shape and colour
  // that only the second form is given. AddRangeHintWith is built the same way for the two hint
  // forms.
  void AddRangeWith(TDateTime dt1, TDateTime dt2, bool sc, TEventShape Shp, TColor Clr);
  void AddRangeHintWith(TDateTime dt1, TDateTime dt2, const QString& Hint, bool sc, TEventShape Shp, TColor Clr);
  TCustomQuorCalendarPanel* FOwner;
  // Held by pointer so that growth of the vector moves the pointers and leaves each item at its
  // address; an item pointer therefore survives later additions.
  std::vector<std::unique_ptr<TSelDateItem>> FItems;
  int FUpdateCount = 0;
  int FChanging = 0;
  bool FVisible = true;
};

// ---------------------------------------------------------------------------
// Property objects

class TCalendarProperty : public TPersistent {
 public:
  // Holds one handler: assigning another replaces the first. The sender is the property object
  // itself, so a handler shared by several of them can tell them apart.
  TNotifyEvent OnChange;

 protected:
  // Setters call this after they have stored the new value, so that a handler reading the property
  // sees the new state. With no handler it does nothing, which lets defaults be filled in before
  // anyone listens.
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

// Seven texts with Monday first, read by numbers 1 to 14, where the second run of seven repeats
// the first. A caller can thus walk a whole week from a chosen first day without wrapping the
// number: a week that begins on Sunday is 7, 8 ... 13, which gives Sunday, Monday ... Saturday.
class TNameOfDays : public TCalendarProperty {
 public:
  TNameOfDays();
  // 1 or 8 Monday ... 7 or 14 Sunday; other numbers an empty text.
  QString GetDay(int i) const;
  // i 1 Monday .. 7 Sunday.
  void SetDay(int i, const QString& v);
  bool UseIntlNames() const { return FUseIntlNames; }
  void SetUseIntlNames(bool v);
  void Assign(const TPersistent& source) override;

 private:
  std::array<QString, 7> FDays;  // Monday first
  bool FUseIntlNames = true;
};

class TNameOfMonths : public TCalendarProperty {
 public:
  TNameOfMonths();
  QString GetMonth(int i) const;
  void SetMonth(int i, const QString& v);
  bool UseIntlNames() const { return FUseIntlNames; }
  void SetUseIntlNames(bool v);
  void Assign(const TPersistent& source) override;

 private:
  std::array<QString, 12> FMonths;
  bool FUseIntlNames = true;
};

// Where a year begins; shown nowhere (the week numbers are ISO weeks).
class TYearStartAt : public TCalendarProperty {
 public:
  int StartDay() const { return FStartDay; }
  void SetStartDay(int v) { SetDayValue(FStartDay, v); }
  int StartMonth() const { return FStartMonth; }
  void SetStartMonth(int v) { SetMonthValue(FStartMonth, v); }
  int PrevYearStartDay() const { return FPrevYearStartDay; }
  void SetPrevYearStartDay(int v) { SetDayValue(FPrevYearStartDay, v); }
  int PrevYearStartMonth() const { return FPrevYearStartMonth; }
  void SetPrevYearStartMonth(int v) { SetMonthValue(FPrevYearStartMonth, v); }
  int NextYearStartDay() const { return FNextYearStartDay; }
  void SetNextYearStartDay(int v) { SetDayValue(FNextYearStartDay, v); }
  int NextYearStartMonth() const { return FNextYearStartMonth; }
  void SetNextYearStartMonth(int v) { SetMonthValue(FNextYearStartMonth, v); }

 private:
  // The field comes by reference so that the three day properties share one rule, as the three
  // month properties do through SetMonthValue. A new day or month property should go through these
  // too. Nothing is returned, so a caller that must know whether its value was kept has to read it
  // back.
  void SetDayValue(int& field, int v);
  void SetMonthValue(int& field, int v);
  // With all six at 1, the current, the previous and the next year each start on 1 January.
  int FStartDay = 1, FStartMonth = 1, FPrevYearStartDay = 1, FPrevYearStartMonth = 1, FNextYearStartDay = 1,
      FNextYearStartMonth = 1;
};

// One bound of the date range, kept as day, month and year that can be set one at a time. Between
// two such calls the parts may form no date, and Date has a result for that case. It does not
// derive from TCalendarProperty: it has no OnChange and is tied to one month calendar instead.
class TMinMaxDate : public TPersistent {
 public:
  // The calendar that is passed in also owns this object through a unique_ptr, so the plain back
  // pointer stays good for as long as the object exists.
  explicit TMinMaxDate(TQuorCalendar* AOwner) : FOwner(AOwner) {}
  int Day() const { return FDay; }
  void SetDay(int v);
  int Month() const { return FMonth; }
  void SetMonth(int v);
  int Year() const { return FYear; }
  void SetYear(int v);
  bool Use() const { return FUse; }
  void SetUse(bool v);
  // 0 when the parts make no date.
  TDateTime Date() const;
  void SetDate(TDateTime v);

 private:
  void Changed();
  TQuorCalendar* FOwner;
  // The setters take int but the parts are 16 bits wide, so only values up to 32767 are kept
  // unchanged. Three zeros make no date, so Date gives 0 until the parts are filled in.
  int16_t FDay = 0, FMonth = 0, FYear = 0;
  bool FUse = false;
};

// Says which of the four browse buttons a month has; all are off to begin with. Every setter
// reports a change, even when the value is the same as before, so setting all four flags runs the
// handler four times.
class TCalendarBrowsers : public TCalendarProperty {
 public:
  bool PrevMonth() const { return FPrevMonth; }
  void SetPrevMonth(bool v) { FPrevMonth = v; Changed(); }
  bool NextMonth() const { return FNextMonth; }
  void SetNextMonth(bool v) { FNextMonth = v; Changed(); }
  bool PrevYear() const { return FPrevYear; }
  void SetPrevYear(bool v) { FPrevYear = v; Changed(); }
  bool NextYear() const { return FNextYear; }
  void SetNextYear(bool v) { FNextYear = v; Changed(); }
  void Assign(const TPersistent& source) override;

 private:
  bool FPrevMonth = false, FNextMonth = false, FPrevYear = false, FNextYear = false;
};

// Owns the four button pictures. The setters hand Set a reference to the bitmap already there, so
// they replace its contents and never the pointer, and a bitmap taken from a getter stays valid
// across them.
class TCalGlyphs : public TCalendarProperty {
 public:
  TCalGlyphs();
  ~TCalGlyphs() override;
  TBitmap* NextYear() const { return FNextYear.get(); }
  TBitmap* PrevYear() const { return FPrevYear.get(); }
  TBitmap* NextMonth() const { return FNextMonth.get(); }
  TBitmap* PrevMonth() const { return FPrevMonth.get(); }
  // Dereferences the stored pointer, so all four bitmaps must exist from construction on.
  void SetNextYear(const TBitmap& b) { Set(*FNextYear, b); }
  void SetPrevYear(const TBitmap& b) { Set(*FPrevYear, b); }
  void SetNextMonth(const TBitmap& b) { Set(*FNextMonth, b); }
  void SetPrevMonth(const TBitmap& b) { Set(*FPrevMonth, b); }
  void Assign(const TPersistent& source) override;

 private:
  void Set(TBitmap& dest, const TBitmap& b);
  std::unique_ptr<TBitmap> FNextYear, FPrevYear, FNextMonth, FPrevMonth;
};

// A flag for each weekday, with Saturday and Sunday set at the start. IsSet counts from Sunday as
// 1 to Saturday as 7, whereas the day names count from Monday as 1: Sunday is 1 here and 7 there,
// so a number must be converted before it is passed from one to the other. The event is called
// OnChanged, since the class does not share the OnChange of TCalendarProperty.
class TWeekDays : public TPersistent {
 public:
  bool Sat() const { return FSat; }
  void SetSat(bool v) { Set(FSat, v); }
  bool Sun() const { return FSun; }
  void SetSun(bool v) { Set(FSun, v); }
  bool Mon() const { return FMon; }
  void SetMon(bool v) { Set(FMon, v); }
  bool Tue() const { return FTue; }
  void SetTue(bool v) { Set(FTue, v); }
  bool Wed() const { return FWed; }
  void SetWed(bool v) { Set(FWed, v); }
  bool Thu() const { return FThu; }
  void SetThu(bool v) { Set(FThu, v); }
  bool Fri() const { return FFri; }
  void SetFri(bool v) { Set(FFri, v); }
  // By the platform's weekday, 1 Sunday .. 7 Saturday.
  bool IsSet(int DayOfWeek) const;
  TNotifyEvent OnChanged;

 private:
  // Stores first, so that the handler sees the new flag, and reports on every call, also when v
  // equals the old value.
  void Set(bool& field, bool v) {
    field = v;
    if (OnChanged) OnChanged(this);
  }
  bool FSat = true, FSun = true, FMon = false, FTue = false, FWed = false, FThu = false, FFri = false;
};

class TPopupText : public TCalendarProperty {
 public:
  TPopupText();
  // Public fields: writing one runs no code, so OnChange stays silent, unlike with the setters of
  // the other property classes.
  QString UnSelectWeek, SelectWeek, UnSelectAll, SelectAll;
  void Assign(const TPersistent& source) override;
};

// ---------------------------------------------------------------------------
// Events

using TDaySelectEvent = std::function<void(TObject* Sender, TDateTime SelDate)>;
using TDateChangeEvent = std::function<void(TObject* Sender, TDateTime origDate, TDateTime newDate)>;
using TCancelledChangeEvent = std::function<void(TObject* Sender, TDateTime CancelledDate)>;
using TCellDrawEvent = std::function<void(TObject* Sender, TCanvas* Canvas, TDateTime Day, bool Selected,
                                          bool Marked, bool InMonth, TRect Rect)>;
using TGetDateEvent = std::function<void(TObject* Sender, TDateTime dt, bool& isEvent)>;
using TGetDateEventHint = std::function<void(TObject* Sender, TDateTime dt, bool& isEvent, QString& EventHint)>;
using TEventPropEvent = std::function<void(TObject* Sender, TDateTime dt, TEventProp*& Event)>;

// ---------------------------------------------------------------------------
// Panels

class TCustomQuorCalendarPanel : public TCustomPanel {
 public:
  explicit TCustomQuorCalendarPanel(TComponent* AOwner = nullptr);
  // Lives in the base because a date collection, which sees its owner only as this type, takes the
  // colour and shape of a new item from here.
  TColor EventMarkerColor() const { return FEventMarkerColor; }
  virtual void SetEventMarkerColor(TColor v);
  TEventShape EventMarkerShape() const { return FEventMarkerShape; }
  virtual void SetEventMarkerShape(TEventShape v);

  // Repaints the whole control.
  virtual void PanelChanged();
  // A date collection changed as a whole / in one date.
  virtual void ItemsChanged() {}
  // Both notifications do nothing at this level, so a panel that overrides neither ignores its
  // collections. This one carries the date, which lets an override limit its work to a single day;
  // ItemsChanged carries none and has to cover them all.
  virtual void ItemChanged(TDateTime) {}

 protected:
  TColor FEventMarkerColor = clYellow;
  TEventShape FEventMarkerShape = evsCircle;
};

// Three pieces of state are kept apart: SelDate is the current date that Day, Month and Year read,
// thedate picks the month shown, and DateCol holds the set of selected days. Writing one field
// does not move the others, so code that changes the current date must also decide whether the
// month shown and the selection follow.
class TQuorCalendar : public TCustomQuorCalendarPanel {
 public:
  explicit TQuorCalendar(TComponent* AOwner = nullptr);
  ~TQuorCalendar() override;

  void ItemsChanged() override;
  void ItemChanged(TDateTime ADate) override;
  // Item is an out parameter; use it only when the result is true. TEventProp derives from
  // TSelDateItem, so the object of an OnGetEventProp handler fits here as well as an item of the
  // event collection.
  virtual bool IsEventDay(TDateTime dt, TSelDateItem*& Item);
  virtual void DoMonthChange(TDateTime origDate, TDateTime newDate);
  virtual void DoYearChange(TDateTime origDate, TDateTime newDate);
  virtual bool IsInactiveDay(TDateTime dt) const;

  // ---- date
  void SetDate(int da, int mo, int ye);
  // The parts come back through references in the order day, month, year, the same order SetDate
  // takes. All are ints, so the compiler does not notice a swap.
  void GetDate(int& da, int& mo, int& ye) const;
  // The current date, which need not lie in the month shown; ask ShownDate for that one.
  TDateTime Date() const { return SelDate; }
  void SetDateValue(TDateTime v);
  int Day() const { return DayOf(SelDate); }
  int Month() const { return MonthOf(SelDate); }
  int Year() const { return YearOf(SelDate); }
  void SetDay(int v);
  void SetMonth(int v);
  void SetYear(int v);
  // The month shown.
  TDateTime ShownDate() const { return thedate; }
  // Stores only: no repaint and no month change event. A caller that wants either must bring it
  // about itself.
  void SetShownDate(TDateTime v) { thedate = v; }

  // Sorted by date on every read.
  TSelDateItems* Dates();
  void SetDates(const TSelDateItems& v);
  // The month's own collection, not a copy, so additions made through the pointer change the
  // month. Unlike Dates, reading it sorts nothing.
  TSelDateItems* Events() const { return EventCol.get(); }
  void SetEvents(const TSelDateItems& v) { EventCol->Assign(v); }
  QString DatesAsText();

  // Nests like the count of a date collection but is separate from it: raising this one leaves the
  // counts of DateCol and EventCol as they were.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  // Closes every open block at once, whatever the depth, and repaints nothing itself. An EndUpdate
  // still to come then has no matching BeginUpdate.
  void ResetUpdate() { FUpdateCount = 0; }
  int UpdateCount() const { return FUpdateCount; }

  // ---- geometry of the last paint and date mapping
  int CellWidth() const { return dx; }
  // Like the getters around it, this hands back a stored field and computes nothing. Until the
  // geometry is first worked out, cell width, cell height and x offset are 0 and the y offset is
  // 16; after a change of size or settings the old values stand until it is worked out again.
  int CellHeight() const { return dy; }
  int XOffset() const { return xoffset; }
  int YOffset() const { return yoffset; }
  // Cells before day 1 of month/year in the first row.
  int Lead(int mo, int ye) const;
  // Paint geometry from the current size and settings.
  void ComputeGeometry();
  bool DateAtXY(int X, int Y, TDateTime& ADate);
  TPoint DateToXY(TDateTime dt) const;
  TRect DateRect(TDateTime dt) const;
  // The ISO week shown in week row r (1..6) of the shown month.
  int RowWeek(int r) const;
  // The drawn cell of column c, row r (1-based).
  TRect CellRect(int c, int r) const;
  TDateTime XYToDate(int x, int y, bool browse);
  bool InMinMax(TDateTime dt) const;
  bool MonthReachable(TDateTime dt) const;
  void ChangeMonth(int delta);
  void ChangeYear(int delta);

  // ---- period rules
  bool IsSelectableDay(TDateTime dt) const;
  bool IsOutsidePeriod(TDateTime dt) const;
  void MakeLabels(int mo, int ye);
  // A reference to the member itself; copy the text if it must outlast the next change of the
  // labels.
  const QString& Labels() const { return labels; }
  static int DaysOfMonth(int mo, int ye);

  // ---- popup menu (grid coordinates)
  void ShowSelectPopup(bool week, int x, int y);
  // A plain pointer that starts as null, so test it before use.
  TPopupMenu* LastPopup() const { return FLastPopup; }
  void SelectAllClick(TObject* Sender);
  void UnSelectAllClick(TObject* Sender);
  // The notify signature has room for a sender only, so the week meant cannot be passed in; it has
  // to come from what the month stored when the menu was opened.
  void SelectWeekClick(TObject* Sender);
  void UnSelectWeekClick(TObject* Sender);

  // The hint the pointer asks for: false leaves the platform's hint;
  // otherwise the text and its screen position.
  bool GetHintInfo(QString& HintStr, TPoint& HintPos) override;
  TDateTime HoverDate() const { return FHoverDate; }

  // ---- properties
  int StartDay() const { return FStartDay; }
  void SetStartDay(int v);
  bool ShowWeeks() const { return FShowWeeks; }
  void SetShowWeeks(bool v);
  bool WeekSelect() const { return FWeekSelect; }
  // Stored without a repaint, as are AllDaySelect, ReturnIsSelect and EventHints. Neighbouring
  // setters that go through SetR repaint at once.
  void SetWeekSelect(bool v) { FWeekSelect = v; }
  bool AllDaySelect() const { return FAllDaySelect; }
  void SetAllDaySelect(bool v) { FAllDaySelect = v; }
  bool MultiSelect() const { return FMultiSelect; }
  // The argument is ignored: the call turns multiple selection on and repaints, and
  // SetMultiSelect(false) also leaves it on. The field starts as false, so the first call is what
  // changes it.
  void SetMultiSelect(bool) { FMultiSelect = true; PanelChanged(); }
  bool ShowSelection() const { return FShowSelection; }
  void SetShowSelection(bool v) { SetR(FShowSelection, v); }
  bool ShowDaysBefore() const { return FShowDaysBefore; }
  void SetShowDaysBefore(bool v) { SetR(FShowDaysBefore, v); }
  bool ShowDaysAfter() const { return FShowDaysAfter; }
  void SetShowDaysAfter(bool v) { SetR(FShowDaysAfter, v); }
  bool ShowToday() const { return FShowToday; }
  void SetShowToday(bool v) { SetR(FShowToday, v); }
  TTodayStyle TodayStyle() const { return FTodayStyle; }
  void SetTodayStyle(TTodayStyle v) { SetR(FTodayStyle, v); }
  bool ShowGotoToday() const { return FShowGotoToday; }
  void SetShowGotoToday(bool v) { SetR(FShowGotoToday, v); }
  const QString& TodayFormat() const { return FTodayFormat; }
  void SetTodayFormat(const QString& v) { SetR(FTodayFormat, v); }
  bool ReturnIsSelect() const { return FReturnIsSelect; }
  void SetReturnIsSelect(bool v) { FReturnIsSelect = v; }
  bool EventHints() const { return FEventHints; }
  void SetEventHints(bool v) { FEventHints = v; }
  TFont* DayFont() const { return FDayFont.get(); }
  // Copies into the font the month owns. The caller keeps f, and a pointer obtained earlier from
  // DayFont stays valid.
  void SetDayFont(const TFont& f) { FDayFont->Assign(f); }
  TFont* WeekFont() const { return FWeekFont.get(); }
  void SetWeekFont(const TFont& f) { FWeekFont->Assign(f); }
  const QString& WeekName() const { return FWeekName; }
  void SetWeekName(const QString& v) { SetR(FWeekName, v); }
  TColor CalendarColor() const { return FCalendarColor; }
  // Stored without a repaint, as are the hover, down, header and focus colours; a visible effect
  // has to wait for the next paint.
  void SetCalendarColor(TColor v) { FCalendarColor = v; }
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor v) { SetR(FTextColor, v); }
  TColor SelectColor() const { return FSelectColor; }
  void SetSelectColor(TColor v) { SetR(FSelectColor, v); }
  TColor SelectFontColor() const { return FSelectFontColor; }
  void SetSelectFontColor(TColor v) { SetR(FSelectFontColor, v); }
  TColor InActiveColor() const { return FInActiveColor; }
  void SetInActiveColor(TColor v) { SetR(FInActiveColor, v); }
  TColor InversColor() const { return FInversColor; }
  void SetInversColor(TColor v) { SetR(FInversColor, v); }
  TColor WeekendColor() const { return FWeekendColor; }
  void SetWeekendColor(TColor v) { SetR(FWeekendColor, v); }
  TColor DateSelectColor() const { return FDateSelectColor; }
  void SetDateSelectColor(TColor v) { SetR(FDateSelectColor, v); }
  TColor DateHoverColor() const { return FDateHoverColor; }
  void SetDateHoverColor(TColor v) { FDateHoverColor = v; }
  TColor DateDownColor() const { return FDateDownColor; }
  void SetDateDownColor(TColor v) { FDateDownColor = v; }
  TColor EventDayColor() const { return FEventDayColor; }
  void SetEventDayColor(TColor v) { SetR(FEventDayColor, v); }
  TColor CaptionColor() const { return FCaptionColor; }
  void SetCaptionColor(TColor v);
  TColor CaptionTextColor() const { return FCaptionTextColor; }
  void SetCaptionTextColor(TColor v) { SetR(FCaptionTextColor, v); }
  bool Caption3D() const { return FCaption3D; }
  void SetCaption3D(bool v) { SetR(FCaption3D, v); }
  TColor LineColor() const { return FLineColor; }
  void SetLineColor(TColor v) { SetR(FLineColor, v); }
  bool Line3D() const { return FLine3D; }
  void SetLine3D(bool v) { SetR(FLine3D, v); }
  void SetEventMarkerColor(TColor v) override;
  void SetEventMarkerShape(TEventShape v) override;
  TColor HeaderColor() const { return FHeaderColor; }
  void SetHeaderColor(TColor v) { FHeaderColor = v; }
  TColor FocusColor() const { return FFocusColor; }
  void SetFocusColor(TColor v) { FFocusColor = v; }
  // Fixed: the getter gives lookFlat and the setter drops its argument, so a stored value of
  // either kind is accepted without effect.
  TQuorCalendarLook Look() const { return lookFlat; }
  void SetLook(TQuorCalendarLook) {}
  TQuorCalendarStyle Style() const { return FStyle; }
  void SetStyle(TQuorCalendarStyle v) { FStyle = v; }
  bool BorderXP() const { return FUlkoasu.BorderXP; }
  void SetBorderXP(bool v) { FUlkoasu.BorderXP = v; }
  QUOR_ULKOASU_PROPS
  QString Version() const { return QStringLiteral("0.0.0.0"); }
  void SetVersion(const QString&) {}
  // This and the other property objects belong to the month through unique_ptr: change them
  // through the pointer and never delete it. The const on the getter covers the pointer, not the
  // object behind it.
  TNameOfDays* NameOfDays() const { return FNameOfDays.get(); }
  TNameOfMonths* NameOfMonths() const { return FNameOfMonths.get(); }
  TMinMaxDate* MinDate() const { return FMinDate.get(); }
  TMinMaxDate* MaxDate() const { return FMaxDate.get(); }
  TCalendarBrowsers* Browsers() const { return FBrowsers.get(); }
  TCalGlyphs* Glyphs() const { return FGlyphs.get(); }
  void SetGlyphs(const TCalGlyphs& g) { FGlyphs->Assign(g); }
  // Plain strings, so writing one triggers nothing. In the group the same four names are
  // properties, and each write there forwards them to the months.
  QString HintPrevYear, HintPrevMonth, HintNextMonth, HintNextYear;
  TWeekDays* InActiveDays() const { return FInActiveDays.get(); }
  TPopupText* PopUpText() const { return FPopUpText.get(); }
  TYearStartAt* YearStartAt() const { return FYearStartAt.get(); }
  TDateTime StartDate() const { return FStartDate; }
  // Only stores, like the setters of EndDate, Viikonloput and Arkipyhat below. Several rules can
  // thus be set in a row and shown together by one PanelChanged.
  void SetStartDate(TDateTime v) { FStartDate = v; }
  TDateTime EndDate() const { return FEndDate; }
  void SetEndDate(TDateTime v) { FEndDate = v; }
  bool Viikonloput() const { return FViikonloput; }
  void SetViikonloput(bool v) { FViikonloput = v; }
  bool Arkipyhat() const { return FArkipyhat; }
  void SetArkipyhat(bool v) { FArkipyhat = v; }

  // ---- events
  TCellDrawEvent OnCellDraw;
  TDaySelectEvent OnDaySelect;
  TNotifyEvent OnMonthSelect;
  TGetDateEvent OnGetDateHint;
  TGetDateEventHint OnGetDateHintString;
  // Event arrives as a reference to a pointer, so the handler may fill in the object it is given
  // or point it at another one.
  TEventPropEvent OnGetEventProp;
  TDateChangeEvent OnMonthChange;
  TDateChangeEvent OnYearChange;
  TDateChangeEvent OnDayChange;
  TDateChangeEvent OnDateChange;
  TCancelledChangeEvent OnCancelledChange;
  TNotifyEvent OnWeekSelect;
  TNotifyEvent OnAllDaySelect;

  // ---- input
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseLeave() override;
  void KeyDown(TVirtualKey& key, TShiftState shift) override;
  void KeyPress(QChar& key) override;
  void DoEnter() override;
  void DoExit() override;

 protected:
  void Paint() override;
  void FontChanged() override;
  // Both dates are needed to tell which parts moved: from 5 to 6 May only the day differs, while
  // from 31 December 2023 to 1 January 2024 day, month and year all do.
  void DoChangeEvents(TDateTime oldDate, TDateTime newDate);

 private:
  // The group can reach private members of its months, so a change to one of them here has to be
  // checked against the group's code too.
  friend class TQuorCalendarGroup;
  // Shared body of the setters whose value shows: store first, so that the repaint uses the new
  // value, and repaint even when nothing changed. T is deduced from both arguments, so the field
  // and the value must have exactly the same type.
  template <class T>
  void SetR(T& field, const T& v) {
    field = v;
    PanelChanged();
  }
  TQuorCalendarGroup* ParentGroup() const;
  bool ParentDisabled() const;
  // Has the shape of a notify event, so it can serve as the OnChange handler of both name objects.
  void NamesChanged(TObject*);
  void PaintCalendar();
  void PaintCaption();
  void PaintBrowser(int which);
  void PaintToday();
  // With 1-based cells, column c of row r stands for day (r - 1) * 7 + c - lead. With a lead of 2,
  // column 3 of row 1 is day 1 and column 1 of row 2 is 7 + 1 - 2 = 6, while column 2 of row 1
  // gives 0, the last day of the month before. Results below 1 or past the month's length belong
  // to the neighbouring months.
  void PaintDay(int c, int r, int lead, int mo, int ye, TDateTime today);
  void PaintDayText(const TRect& rc, TDateTime date, int dayNumber, bool ev, bool inMonth);
  void PaintEventMarker(const TRect& rc, TColor color, TEventShape shape);
  bool WeekFullySelected(TDateTime first);
  // Browse buttons: 0 previous month, 1 previous year, 2 next month, 3 next year.
  bool BrowserEnabled(int which) const;
  // Lo: the near bound of the hit box (the hint's anchor).
  bool BrowserHit(int which, int X, int Y, int* Lo = nullptr) const;
  // Takes the same button numbers as BrowserEnabled. They do not follow the field order of
  // TCalendarBrowsers: there the next month comes second, here number 1 is the previous year.
  TDateTime BrowserTarget(int which) const;
  // Returns the stored flag by reference, so one lookup by button number serves both for testing
  // and for setting it.
  bool& BrowserFlag(int which);
  QString TodayText() const;

  // Read it through Dates when the order matters, since that sorts first. The sort moves the dates
  // between the items and leaves the items in place: if the first holds 9 May and the second 3
  // May, afterwards the first holds 3 May with its own hint, colour and tag. An item pointer kept
  // across a read may therefore stand for another day.
  std::unique_ptr<TSelDateItems> DateCol;
  std::unique_ptr<TSelDateItems> EventCol;
  TDateTime SelDate = 0;
  TDateTime thedate = 0;
  TDateTime clkdate = 0;
  // Starts at -1 where the other dates start at 0, so at first it equals none of them.
  TDateTime movdate = -1;
  TDateTime initdate = 0;
  bool mousesel = false;
  bool showhintbusy = false;
  TPoint fLastHintPos{-1, -1};
  int dx = 0, dy = 0;
  int xoffset = 0;
  int yoffset = 16;
  int popupx = 0, popupy = 0;
  int lblx1 = 0, lblx2 = 0, lblx3 = 0;
  int xposin = 32767, yposin = 32767;
  bool flgl = false, flgr = false, dflgl = false, dflgr = false, flgla = false, flgt = false;
  QString labels;
  QString EventHint, BrowserHint;
  TDateTime FHoverDate = 0;
  TCursor FOldCursor = crDefault;
  TCanvas* FCanvas = nullptr;
  TColor FBorderColor = clBlack;
  int FUpdateCount = 0;
  bool FPainting = false;
  TPopupMenu* FLastPopup = nullptr;

  int FStartDay = 7;
  bool FShowWeeks = false, FWeekSelect = false, FAllDaySelect = false, FMultiSelect = false;
  bool FShowSelection = true, FShowDaysBefore = true, FShowDaysAfter = true, FShowToday = false;
  TTodayStyle FTodayStyle = tsSunken;
  bool FShowGotoToday = false;
  QString FTodayFormat;
  bool FReturnIsSelect = false, FEventHints = false;
  std::unique_ptr<TFont> FDayFont, FWeekFont;
  QString FWeekName;
  TColor FCalendarColor = clWhite, FTextColor = clBlack, FSelectColor = clTeal, FSelectFontColor = clWhite;
  TColor FInActiveColor = clGray, FInversColor = clTeal, FWeekendColor = clRed;
  TColor FDateSelectColor = clActiveCaption, FDateHoverColor = clNone, FDateDownColor = clActiveCaption;
  TColor FEventDayColor = clBlack, FCaptionColor = clInactiveCaptionText, FCaptionTextColor = clBlack;
  bool FCaption3D = false;
  TColor FLineColor = clGray;
  bool FLine3D = true;
  TColor FHeaderColor = clNone, FFocusColor = clHighlight;
  TQuorCalendarStyle FStyle = psWindowsXP;
  TQuorCalendarUlkoasu FUlkoasu;
  std::unique_ptr<TNameOfDays> FNameOfDays;
  std::unique_ptr<TNameOfMonths> FNameOfMonths;
  std::unique_ptr<TMinMaxDate> FMinDate, FMaxDate;
  std::unique_ptr<TCalendarBrowsers> FBrowsers;
  std::unique_ptr<TCalGlyphs> FGlyphs;
  std::unique_ptr<TWeekDays> FInActiveDays;
  std::unique_ptr<TPopupText> FPopUpText;
  std::unique_ptr<TYearStartAt> FYearStartAt;
  TDateTime FStartDate = 0, FEndDate = 0;
  bool FViikonloput = false, FArkipyhat = false;
};

// ---------------------------------------------------------------------------
// The group: months in rows and columns sharing one selection

class TQuorCalendarGroup : public TCustomQuorCalendarPanel {
 public:
  explicit TQuorCalendarGroup(TComponent* AOwner = nullptr);
  ~TQuorCalendarGroup() override;

  void ItemsChanged() override;
  void ItemChanged(TDateTime ADate) override;

  int CalendarCount() const { return static_cast<int>(FCalendars.size()); }
  // The checked at() throws std::out_of_range for a bad index. A negative one is caught too: the
  // cast turns -1 into the largest size_t, far beyond the number of months.
  TQuorCalendar* Calendar(int Index) const { return FCalendars.at(static_cast<size_t>(Index)); }

  void ModifyGroup(int Cols, int Rows, int CalendarWidth, int CalendarHeight);
  // Every month's selection from the store.
  void UpdateDates();
  // Refreshed from the months on every read.
  TSelDateItems* Dates();
  void SetDates(const TSelDateItems& v);
  TDateTime Date();
  void SetDate(TDateTime v);
  TSelDateItems* Events() const { return FEventCol.get(); }
  void SetEvents(const TSelDateItems& v) { FEventCol->Assign(v); }

  // ---- the period
  // Lays the months out from StartDate to EndDate and selects the days of
  // Paivat inside them; the number of month columns, 0 when hidden.
  int AlustaKalenteri(const TPvmArray& Paivat);
  void TeeValinta(TDateTime APvm, bool DoUpdate);
  void MuutaValinta(TDateTime APvm);
  void PoistaValinta(TDateTime APvm);
  void PoistaValinnat();
  void ValitseKaikki();
  void PoistaArkipyhat();
  // Adds the selected days to Paivat, ascending.
  void GetPaivatArray(TPvmArray& Paivat);
  QByteArray GetPaivatString();
  // ERangeError when nothing is selected.
  int32_t GetFirstDate();
  // Like GetFirstDate, gives the day as a 32-bit whole number and not as a TDateTime, so it
  // carries no time of day.
  int32_t GetLastDate();
  bool IsSelectableDay(TDateTime dt) const;
  bool IsOutsidePeriod(TDateTime dt) const;

  // ---- layout
  int ColCount() const { return FColCount; }
  // The four layout setters all go through SetLayout, one value per call. ModifyGroup takes the
  // same four values together and suits a change of several at once.
  void SetColCount(int v) { SetLayout(FColCount, v); }
  int RowCount() const { return FRowCount; }
  void SetRowCount(int v) { SetLayout(FRowCount, v); }
  int CalendarWidth() const { return FCalendarWidth; }
  void SetCalendarWidth(int v) { SetLayout(FCalendarWidth, v); }
  int CalendarHeight() const { return FCalendarHeight; }
  void SetCalendarHeight(int v) { SetLayout(FCalendarHeight, v); }
  int StartMonth() const { return FStartMonth; }
  void SetStartMonth(int v);
  int StartYear() const { return FStartYear; }
  void SetStartYear(int v);
  int SpliterH() const { return fspliterH; }
  void SetSpliterH(int v);
  int SpliterV() const { return fspliterV; }
  void SetSpliterV(int v);
  TColor SplitterColor() const { return FSplitterColor; }
  void SetSplitterColor(TColor v);
  int MaxColumns() const { return FMaxColumns; }
  // Only stores the limit; the months already laid out stay where they are until the layout is
  // next worked out.
  void SetMaxColumns(int v) { FMaxColumns = v; }
  // Fits the column and row counts to the size.
  void FitToSize();
  // Splitter bars: 0 the right one, 1 the bottom one.
  TPanel* ResizeBar(int Which) const { return Which == 0 ? FResizeHorizontal : FResizeVertical; }

  // ---- date
  int Day() const { return FDay; }
  int Month() const;
  int Year() const;
  // Each of the three setters joins one new part to the two stored ones, so a full date set in
  // steps passes through dates in between: with 31 January 2024 stored, SetMonth(2) asks GotoDate
  // for day 31 of month 2. Use SetDate to move to a full date in one go.
  void SetDay(int v) { GotoDate(v, FMonth, FYear); }
  void SetMonth(int v) { GotoDate(FDay, v, FYear); }
  void SetYear(int v) { GotoDate(FDay, FMonth, v); }

  // ---- forwarded to every month
  void AssignProperties();
  void AssignNames();
  void AssignEvents();
  TDateTime StartDate() const { return FStartDate; }
  void SetStartDate(TDateTime v);
  TDateTime EndDate() const { return FEndDate; }
  void SetEndDate(TDateTime v);
  bool Viikonloput() const { return FViikonloput; }
  void SetViikonloput(bool v);
  bool Arkipyhat() const { return FArkipyhat; }
  void SetArkipyhat(bool v);
  bool UpdateKesken() const { return FUpdateKesken; }
  // A flag, not a counter like the update counts: an inner block that clears it ends the outer one
  // as well. Clearing it starts no update.
  void SetUpdateKesken(bool v) { FUpdateKesken = v; }
  TPopupText* PopUpText() const { return FPopupText.get(); }
  TNameOfDays* NameOfDays() const { return FNameOfDays.get(); }
  TNameOfMonths* NameOfMonths() const { return FNameOfMonths.get(); }
  TCalendarBrowsers* Browsers() const { return FBrowsers.get(); }
  // Copied into every month; a change of either font reaches them at once.
  TFont* DayFont() const { return FDayFont.get(); }
  // Changes the group's own font and calls no forwarding here; the months get it because the
  // font's change is passed on to them.
  void SetDayFont(const TFont& f) { FDayFont->Assign(f); }
  TFont* WeekFont() const { return FWeekFont.get(); }
  void SetWeekFont(const TFont& f) { FWeekFont->Assign(f); }

  bool MultiSelect() const { return true; }
  // The argument is dropped, since MultiSelect is fixed at true in the group; the call just sends
  // the current properties to the months again.
  void SetMultiSelect(bool) { AssignProperties(); }
// Makes a getter, a setter and a private field with its default from one line: TextColor gives
// TextColor(), SetTextColor() and FTextColor. The setter stores before it forwards, so the months
// receive the new value, and it forwards on every write, changed or not. The body ends by
// reopening the public section, so that members after a use are public.
#define QUOR_GROUP_PROP(Type, Name, Default) \
 public:                                     \
  Type Name() const { return F##Name; }      \
  void Set##Name(Type v) {                   \
    F##Name = v;                             \
    AssignProperties();                      \
  }                                          \
                                             \
 private:                                    \
  Type F##Name = Default;                    \
                                             \
 public:
  // Several defaults differ from those of a month on its own: ShowWeeks and WeekSelect start as
  // true here and false there, and InversColor is clWhite here and clTeal there. A month that has
  // been given the group's properties therefore looks unlike a lone one.
  QUOR_GROUP_PROP(TColor, TextColor, clBlack)
  QUOR_GROUP_PROP(TColor, SelectColor, clTeal)
  QUOR_GROUP_PROP(TColor, SelectFontColor, clWhite)
  QUOR_GROUP_PROP(TColor, InActiveColor, clGray)
  QUOR_GROUP_PROP(TColor, InversColor, clWhite)
  QUOR_GROUP_PROP(TColor, WeekendColor, clRed)
  QUOR_GROUP_PROP(TColor, FocusColor, clHighlight)
  QUOR_GROUP_PROP(TColor, HeaderColor, clBtnFace)
  QUOR_GROUP_PROP(TColor, CaptionTextColor, clBlack)
  QUOR_GROUP_PROP(TColor, CalendarColor, clWhite)
  QUOR_GROUP_PROP(TColor, EventDayColor, clBlack)
  QUOR_GROUP_PROP(TColor, DateSelectColor, clInactiveCaption)
  QUOR_GROUP_PROP(TColor, DateHoverColor, clWhite)
  QUOR_GROUP_PROP(TColor, DateDownColor, clInactiveCaption)
  QUOR_GROUP_PROP(bool, Line3D, true)
  QUOR_GROUP_PROP(bool, ShowSelection, true)
  QUOR_GROUP_PROP(bool, ShowWeeks, true)
  QUOR_GROUP_PROP(bool, WeekSelect, true)
  QUOR_GROUP_PROP(bool, AllDaySelect, false)
  QUOR_GROUP_PROP(bool, ShowToday, false)
  QUOR_GROUP_PROP(bool, EventHints, false)
  QUOR_GROUP_PROP(int, StartDay, 7)
  QUOR_GROUP_PROP(TBevelCut, CalendarBevelInner, bvNone)
  QUOR_GROUP_PROP(TBevelCut, CalendarBevelOuter, bvNone)
  QUOR_GROUP_PROP(TBorderStyle, CalendarBorderStyle, bsNone)
  QUOR_GROUP_PROP(int, CalendarBorderWidth, 1)
  QUOR_GROUP_PROP(QString, WeekName, QString())
  QUOR_GROUP_PROP(QString, HintPrevYear, QString())
  QUOR_GROUP_PROP(QString, HintPrevMonth, QString())
  QUOR_GROUP_PROP(QString, HintNextMonth, QString())
  QUOR_GROUP_PROP(QString, HintNextYear, QString())
#undef QUOR_GROUP_PROP
  TColor CaptionColor() const { return FCaptionColor; }
  void SetCaptionColor(TColor v);
  TColor LineColor() const { return FLineColor; }
  void SetLineColor(TColor v);
  void SetEventMarkerColor(TColor v) override;
  void SetEventMarkerShape(TEventShape v) override;
  TQuorCalendarLook Look() const { return lookFlat; }
  void SetLook(TQuorCalendarLook) {}
  TQuorCalendarStyle Style() const { return FStyle; }
  void SetStyle(TQuorCalendarStyle v) { FStyle = v; }
  QString Version() const { return QStringLiteral("0.0.0.0"); }
  void SetVersion(const QString&) {}
  QUOR_ULKOASU_PROPS
  // Copied into every month; a change of a picture reaches them at once.
  TCalGlyphs* Glyphs() const { return FGlyphs.get(); }
  void SetGlyphs(const TCalGlyphs& g) { FGlyphs->Assign(g); }
  // Its six values go to every month; a change of one reaches them at once.
  TYearStartAt* YearStartAt() const { return FYearStartAt.get(); }
  // The group's own bevel (at least 1) and border (at least 0): a value below
  // raises a range error; the months are rebuilt for the new edge.
  void SetBevelWidth(int v);
  void SetBorderWidth(int v);
  // Stored, not given to the months.
  int CalendarBevelWidth() const { return FCalendarBevelWidth; }
  void SetCalendarBevelWidth(int v) { FCalendarBevelWidth = v; }
  // A raised outer bevel on both splitter bars.
  bool SplitterBevel() const { return FSplitterBevel; }
  void SetSplitterBevel(bool v);

  // ---- events (Sender the month unless said otherwise)
  TDaySelectEvent OnDaySelect;
  TNotifyEvent OnMonthSelect;
  TGetDateEvent OnGetDateHint;
  TGetDateEventHint OnGetDateHintString;
  TDateChangeEvent OnMonthChange;  // Sender the group
  TDateChangeEvent OnYearChange;   // Sender the group
  TDateChangeEvent OnDayChange;
  TDateChangeEvent OnDateChange;
  TCancelledChangeEvent OnCancelledChange;  // never fired
  TNotifyEvent OnWeekSelect;                // Sender the group
  TNotifyEvent OnAllDaySelect;
  // A popup-menu action of a month was done.
  TNotifyEvent OnPopup;

 protected:
  void Resize() override;
  // The months take the group's colour; a new font rebuilds them.
  void ColorChanged() override;
  void FontChanged() override;

 private:
  void SetLayout(int& field, int v);
  // Rebuilds the months and gives them back the days and events they had.
  void RebuildKeepingDays();
  // RebuildKeepingDays is the one that carries the days and events over, so use that when a
  // selection has to survive. Fetch month pointers from Calendar again after a rebuild.
  void BuildCalendars();
  void AssignMonths();
  void SetBarBounds();
  // The band along each side taken by the panel's bevel and border: a bevel of 2 and a border of 3
  // make 5. With the lowest values the two setters accept, 1 and 0, it is 1.
  int Edge() const { return BevelWidth() + BorderWidth(); }
  void GotoDate(int d, int m, int y);
  // These handlers are given the month that reported, so one set serves all the months; IndexOf
  // turns the pointer into its place in FCalendars.
  void CalendarDaySelect(TQuorCalendar* month, TDateTime d);
  void CalendarDayChange(TQuorCalendar* month, TDateTime newDate);
  void CalendarMonthChange(TQuorCalendar* month, TDateTime oldDate, TDateTime newDate);
  void CalendarWeekSelect(TQuorCalendar* month);
  // One set of mouse handlers for two splitter bars, so the bar in use has to be told from Sender.
  void BarMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void BarMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void BarMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // Store days of one month as a new collection's contents.
  void RefreshStore();
  int IndexOf(const TQuorCalendar* month) const;

  // Plain pointers: clearing or destroying the vector frees no month, so code that drops entries
  // must deal with the month objects separately.
  std::vector<TQuorCalendar*> FCalendars;
  // Four columns by three rows give twelve months; at 170 by 150 each they cover 680 by 450 before
  // the edge and the splitter bars are added.
  int FColCount = 4, FRowCount = 3, FCalendarWidth = 170, FCalendarHeight = 150;
  int FStartMonth = 1, FStartYear = 2000;
  // ResizeBar returns this right-hand bar for 0 and the bottom one for any other number. Both
  // pointers are null until the bars are made.
  TPanel* FResizeHorizontal = nullptr;
  TPanel* FResizeVertical = nullptr;
  int fspliterH = 0, fspliterV = 0;
  TColor FSplitterColor = clBtnFace;
  bool FSplitterBevel = false;
  int FCalendarBevelWidth = 0;
  // Values by position in the field order of TQuorCalendarUlkoasu. Only the third differs from the
  // defaults of that struct: the gradient starts from clBlack here and from clWhite there.
  TQuorCalendarUlkoasu FUlkoasu = {true, bpTopLeft, clBlack, clBtnFace, gdHorizontal, clNone, clNone, gdHorizontal};
  bool FLetResize = false;
  // Starts at 1 January 2000, in step with FStartMonth and FStartYear above.
  int FDay = 1, FMonth = 1, FYear = 2000;
  TDateTime FLastDay = 0;
  std::unique_ptr<TSelDateItems> FEventCol;
  // The group's store of the shared selection. UpdateDates gives it to the months, while Dates
  // refreshes it from them, so after a change in a month the field itself may be behind; read it
  // through Dates unless the stored state is what is wanted.
  std::unique_ptr<TSelDateItems> FDates;
  int FMaxColumns = 4;
  bool FWait = false;
  bool FUpdateKesken = false;
  bool FBuilding = false;
  std::unique_ptr<TPopupText> FPopupText;
  std::unique_ptr<TNameOfDays> FNameOfDays;
  std::unique_ptr<TNameOfMonths> FNameOfMonths;
  std::unique_ptr<TCalendarBrowsers> FBrowsers;
  std::unique_ptr<TFont> FDayFont, FWeekFont;
  // The font the months were last built with.
  std::unique_ptr<TFont> FMonthFont;
  std::unique_ptr<TCalGlyphs> FGlyphs;
  std::unique_ptr<TYearStartAt> FYearStartAt;
  TQuorCalendarStyle FStyle = psWindowsXP;
  TColor FCaptionColor = clInactiveCaptionText;
  TColor FLineColor = clSilver;
  TDateTime FStartDate = 0, FEndDate = 0;
  bool FViikonloput = false, FArkipyhat = false;
};
