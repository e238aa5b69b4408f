/*
 * Keeps the picked day and its limits in the control and mirrors them to a QCalendarWidget. The
 * setters store a value and call Apply, which does nothing until the widget exists; WidgetCreated
 * then applies what was stored. Picks come back through the widget's signals to UserPicked, which
 * stores the day and fires OnChange.
 */
#include "platform/MonthCal.h"

#include <QCalendarWidget>
#include <QDate>
#include <QTableView>
#include <cmath>

TMonthCalendar::TMonthCalendar(TComponent* owner) : TWinControl(owner) {
  FDate = std::floor(Now());
  SetBounds(0, 0, 220, 170);
  SetTabStop(true);
}

TMonthCalendar::~TMonthCalendar() = default;

QWidget* TMonthCalendar::CreateWidget() {
  auto* c = new QCalendarWidget();
  QObject::connect(c, &QCalendarWidget::clicked, c, [this](QDate d) { UserPicked(QDateToDateTime(d)); });
  QObject::connect(c, &QCalendarWidget::activated, c, [this](QDate d) { UserPicked(QDateToDateTime(d)); });
  return c;
}

void TMonthCalendar::WidgetCreated() {
  TWinControl::WidgetCreated();
  // The day grid receives the mouse: its events are the control's.
  if (auto* view = Calendar()->findChild<QTableView*>()) HookWidget(view->viewport());
  Apply();
}

QCalendarWidget* TMonthCalendar::Calendar() const {
  return static_cast<QCalendarWidget*>(const_cast<TMonthCalendar*>(this)->Widget());
}

void TMonthCalendar::Apply() {
  if (!HandleAllocated()) return;
  // While this is above zero UserPicked ignores the widget's signals, so values set by code don't
  // come back as picks of the user.
  ++FInternal;
  QCalendarWidget* c = Calendar();
  c->setMinimumDate(FMinDate > 0 ? DateTimeToQDate(FMinDate) : QDate(100, 1, 1));
  c->setMaximumDate(FMaxDate > 0 ? DateTimeToQDate(FMaxDate) : QDate(9999, 12, 31));
  c->setSelectedDate(DateTimeToQDate(FDate));
  c->setVerticalHeaderFormat(FWeekNumbers ? QCalendarWidget::ISOWeekNumbers
                                          : QCalendarWidget::NoVerticalHeader);
  --FInternal;
}

void TMonthCalendar::SetDate(TDateTime v) {
  v = std::floor(v);
  if (FMinDate > 0 && v < FMinDate) v = FMinDate;
  if (FMaxDate > 0 && v > FMaxDate) v = FMaxDate;
  FDate = v;
  Apply();
}

void TMonthCalendar::SetMinDate(TDateTime v) {
  FMinDate = std::floor(v);
  if (FMinDate > 0 && FDate < FMinDate) FDate = FMinDate;
  Apply();
}

void TMonthCalendar::SetMaxDate(TDateTime v) {
  FMaxDate = std::floor(v);
  if (FMaxDate > 0 && FDate > FMaxDate) FDate = FMaxDate;
  Apply();
}

void TMonthCalendar::SetWeekNumbers(bool v) {
  FWeekNumbers = v;
  Apply();
}

void TMonthCalendar::UserPicked(TDateTime v) {
  // One pick may raise both clicked and activated; the second finds v equal to FDate and fires
  // nothing.
  if (FInternal > 0 || v == FDate) return;
  FDate = v;
  if (OnChange) OnChange(this);
}

void TMonthCalendar::DblClick() {
  // Read and then set again before the handler runs, so switching the flag off suppresses one
  // double click.
  const bool counts = FDoubleClicks;
  FDoubleClicks = true;
  if (counts) TWinControl::DblClick();
}
