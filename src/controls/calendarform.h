// The date-picking dialog of date fields and date questions.
#pragma once

#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/MonthCal.h"
#include "platform/StdCtrls.h"

// A month calendar whose double click on a day accepts, while quick clicks
// on the week numbers, the title or the bottom strip do not.
class TPickCalendar : public TMonthCalendar {
 public:
  explicit TPickCalendar(TComponent* AOwner = nullptr);
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

class TCalendarFrm : public TForm {
 public:
  explicit TCalendarFrm(TComponent* AOwner = nullptr);

  TPanel* AlaPanel = nullptr;
  TButton* OkBtn = nullptr;
  TButton* HylkaaBtn = nullptr;

  // The chosen date; 0 when none.
  TDateTime Result() const { return FResult; }
  void SetMinDate(TDateTime Value);
  void SetMaxDate(TDateTime Value);
  // Shows DefaultDate, or today when it is not above 0.
  void SetDefaultDate(TDateTime DefaultDate);
  // Ends the modal state with the cancel result.
  void Sulje();
  TPickCalendar* Calendar() const { return FCalendar; }

  void OkBtnClick(TObject* Sender);
  void HylkaaBtnClick(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  TPickCalendar* FCalendar = nullptr;
  TDateTime FResult = 0;
};
