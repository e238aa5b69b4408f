/*
 * Lets the user pick a day from a month calendar and hands it back through FResult. The
 * constructor builds the buttons and the calendar, then fits the window round them. Showing the
 * form clears the previous answer, and OkBtnClick, which a double click on the calendar also
 * reaches, stores the new one.
 */
#include "controls/calendarform.h"

#include <cmath>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"

TPickCalendar::TPickCalendar(TComponent* AOwner) : TMonthCalendar(AOwner) { SetWeekNumbers(true); }

// Where each press lands switches double clicks on or off, and this has to happen before the base
// class handles that press.
void TPickCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const bool onWeekNumbers = WeekNumbers() && X < ScaleByDpi(20);
  const bool onTitle = Y < ScaleByDpi(50);
  const bool onBottom = Y >= Height() - ScaleByDpi(25);
  SetDoubleClicks(!(onWeekNumbers || onTitle || onBottom));
  TMonthCalendar::MouseDown(Button, Shift, X, Y);
}

TCalendarFrm::TCalendarFrm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(171), ScaleByDpi(191));
  SetCaption(QStringLiteral("CalendarFrm"));

  AlaPanel = new TPanel(this);
  AlaPanel->SetAlign(alBottom);
  AlaPanel->SetHeight(ScaleByDpi(30));
  AlaPanel->SetBevelOuter(bvNone);
  AlaPanel->SetShowCaption(false);
  AlaPanel->SetParent(this);
  OkBtn = new TButton(this);
  OkBtn->SetBounds(ScaleByDpi(3), ScaleByDpi(4), ScaleByDpi(69), ScaleByDpi(23));
  OkBtn->SetAnchors(TAnchors{akLeft, akBottom});
  OkBtn->SetParent(AlaPanel);
  OkBtn->OnClick = [this](TObject* s) { OkBtnClick(s); };
  HylkaaBtn = new TButton(this);
  HylkaaBtn->SetBounds(ScaleByDpi(99), ScaleByDpi(4), ScaleByDpi(69), ScaleByDpi(23));
  HylkaaBtn->SetAnchors(TAnchors{akRight, akBottom});
  HylkaaBtn->SetParent(AlaPanel);
  HylkaaBtn->OnClick = [this](TObject* s) { HylkaaBtnClick(s); };
  HylkaaBtn->SetCancel(true);

  // FormCreate
  FCalendar = new TPickCalendar(this);
  FCalendar->SetParent(this);
  FCalendar->SetBounds(-1, -1, FCalendar->Width(), FCalendar->Height());
  FCalendar->OnDblClick = [this](TObject* s) { OkBtnClick(s); };
  FCalendar->SetMinDate(0);
  SetParentColor(false);
  SetColor(clWhite);
  // With the calendar at -1, adding twice its Left trims one pixel from both sides: a calendar 227
  // wide gives a client width of 225.
  SetClientSize(2 * FCalendar->Left() + FCalendar->Width(),
                2 * FCalendar->Top() + FCalendar->Height() + AlaPanel->Height() + ScaleByDpi(6));
}

void TCalendarFrm::DoShow() {
  SetCaption(LocText(173, QStringLiteral("Kalenteri")));
  OkBtn->SetCaption(LocText(10, QStringLiteral("Ok")));
  HylkaaBtn->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  // Clearing here makes a cancelled dialog report 0 even when the same form accepted a date
  // earlier.
  FResult = 0;
  TForm::DoShow();
}

void TCalendarFrm::SetMinDate(TDateTime Value) {
  if (FCalendar) FCalendar->SetMinDate(Value);
}

void TCalendarFrm::SetMaxDate(TDateTime Value) {
  if (FCalendar) FCalendar->SetMaxDate(Value);
}

void TCalendarFrm::SetDefaultDate(TDateTime DefaultDate) {
  // The whole part of a TDateTime counts days, so std::floor drops the time: 45000.75 becomes
  // 45000.
  FCalendar->SetDate(DefaultDate > 0 ? DefaultDate : std::floor(Now()));
}

void TCalendarFrm::OkBtnClick(TObject*) {
  FResult = FCalendar->Date();
  if (Modal())
    SetModalResult(mrOk);
  else
    Close();
}

void TCalendarFrm::HylkaaBtnClick(TObject*) {
  if (Modal())
    SetModalResult(mrCancel);
  else
    Close();
}

void TCalendarFrm::Sulje() { SetModalResult(mrCancel); }
