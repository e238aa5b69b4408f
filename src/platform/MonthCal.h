// A month calendar (over QCalendarWidget): one picked date, optional
// limits and week numbers. Mouse presses on the calendar's day grid reach
// OnMouseDown in the control's coordinates; a double click fires
// OnDblClick unless the press before it switched double clicks off.
#pragma once

#include "platform/Controls.h"
#include "platform/DateTime.h"

class QCalendarWidget;

class TMonthCalendar : public TWinControl {
 public:
  explicit TMonthCalendar(TComponent* owner = nullptr);
  ~TMonthCalendar() override;

  TDateTime Date() const { return FDate; }
  // Sets the shown and picked date (the date part of v).
  void SetDate(TDateTime v);
  // 0 = no limit.
  TDateTime MinDate() const { return FMinDate; }
  void SetMinDate(TDateTime v);
  TDateTime MaxDate() const { return FMaxDate; }
  void SetMaxDate(TDateTime v);
  bool WeekNumbers() const { return FWeekNumbers; }
  void SetWeekNumbers(bool v);
  // Whether the next double click counts (a mouse-down handler may switch
  // it off for the click it handles).
  bool DoubleClicks() const { return FDoubleClicks; }
  void SetDoubleClicks(bool v) { FDoubleClicks = v; }

  TNotifyEvent OnChange;

  void DblClick() override;
  // The user picked a day (the widget's selection).
  void UserPicked(TDateTime v);

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;

 private:
  QCalendarWidget* Calendar() const;
  void Apply();
  TDateTime FDate = 0;
  TDateTime FMinDate = 0;
  TDateTime FMaxDate = 0;
  bool FWeekNumbers = false;
  bool FDoubleClicks = true;
  int FInternal = 0;
};
