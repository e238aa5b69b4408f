#include "controls/calendarform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/DateTime.h"
#include "platform/Interaction.h"

namespace {

class CalendarFrmTest : public ::testing::Test {
 protected:
  ~CalendarFrmTest() override {
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    Application->ProcessMessages();
  }
  TInteractionScript script;
  TCalendarFrm frm;
};

TEST_F(CalendarFrmTest, OkGivesTheShownDateAndRejectGivesNone) {
  const TDateTime day = EncodeDate(2026, 3, 17);
  frm.SetDefaultDate(day);
  QString caption;
  script.ExpectModal(QStringLiteral("Kalenteri"), [&](TCustomForm&) {
    caption = frm.OkBtn->Caption() + QLatin1Char('/') + frm.HylkaaBtn->Caption();
    frm.OkBtn->Click();
    return frm.ModalResult();
  });
  EXPECT_EQ(frm.ShowModal(), mrOk);
  EXPECT_EQ(frm.Result(), day);
  EXPECT_EQ(caption, QStringLiteral("Ok/Hylkää"));

  script.ExpectModal(QStringLiteral("Kalenteri"), [&](TCustomForm&) {
    frm.HylkaaBtn->Click();
    return frm.ModalResult();
  });
  EXPECT_EQ(frm.ShowModal(), mrCancel);
  EXPECT_EQ(frm.Result(), 0) << "each show starts without a date";
}

TEST_F(CalendarFrmTest, DefaultDateZeroIsTodayAndLimitsHold) {
  frm.SetDefaultDate(0);
  EXPECT_EQ(frm.Calendar()->Date(), std::floor(Now()));
  frm.SetMinDate(EncodeDate(2030, 1, 1));
  EXPECT_EQ(frm.Calendar()->Date(), EncodeDate(2030, 1, 1));
  frm.SetMaxDate(EncodeDate(2030, 2, 1));
  frm.SetDefaultDate(EncodeDate(2031, 5, 5));
  EXPECT_EQ(frm.Calendar()->Date(), EncodeDate(2030, 2, 1));
  EXPECT_TRUE(frm.Calendar()->WeekNumbers());
  EXPECT_EQ(frm.ClientWidth(), 2 * -1 + frm.Calendar()->Width());
}

TEST_F(CalendarFrmTest, DoubleClickOnADayAcceptsButNotOnTheTitle) {
  const TDateTime day = EncodeDate(2026, 6, 10);
  frm.SetDefaultDate(day);
  TPickCalendar* cal = frm.Calendar();
  script.ExpectModal(QStringLiteral("Kalenteri"), [&](TCustomForm&) {
    SendDblClick(cal, cal->Width() / 2, 10);
    EXPECT_EQ(frm.ModalResult(), mrNone) << "a double click on the title does not accept";
    SendDblClick(cal, cal->Width() / 2, cal->Height() / 2);
    return frm.ModalResult();
  });
  EXPECT_EQ(frm.ShowModal(), mrOk);
  EXPECT_GT(frm.Result(), 0);
}

}  // namespace
