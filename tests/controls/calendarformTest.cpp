#include "controls/calendarform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "controls/LargeFonts.h"
#include "platform/DateTime.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "support/TestSupport.h"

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

// Double clicks accept only on the days: a press on the week numbers, the
// title or the bottom strip switches them off for that click.
TEST_F(CalendarFrmTest, PressesOutsideTheDaysSwitchDoubleClicksOff) {
  TPickCalendar* cal = frm.Calendar();
  const int h = cal->Height();
  const struct {
    const char* Nimi;
    int X, Y;
    bool Tuplat;
  } tapaukset[] = {
      {"a day", cal->Width() / 2, h / 2, true},
      {"the week numbers", ScaleByDpi(20) - 1, h / 2, false},
      {"just right of them", ScaleByDpi(20), h / 2, true},
      {"the title", cal->Width() / 2, ScaleByDpi(50) - 1, false},
      {"the bottom strip", cal->Width() / 2, h - ScaleByDpi(25), false},
      {"just above it", cal->Width() / 2, h - ScaleByDpi(25) - 1, true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    cal->MouseDown(mbLeft, {}, t.X, t.Y);
    EXPECT_EQ(cal->DoubleClicks(), t.Tuplat);
    cal->MouseUp(mbLeft, {}, t.X, t.Y);
  }
  // Without week numbers their column is a day like any other.
  cal->SetWeekNumbers(false);
  cal->MouseDown(mbLeft, {}, ScaleByDpi(20) - 1, h / 2);
  EXPECT_TRUE(cal->DoubleClicks());
  cal->MouseUp(mbLeft, {}, ScaleByDpi(20) - 1, h / 2);
}

// The dialog fits the calendar and the button strip, with a 6-pixel gap.
TEST_F(CalendarFrmTest, DialogFitsTheCalendarAndTheButtons) {
  TPickCalendar* cal = frm.Calendar();
  EXPECT_EQ(cal->Left(), -1);
  EXPECT_EQ(cal->Top(), -1);
  EXPECT_EQ(frm.ClientHeight(), -2 + cal->Height() + frm.AlaPanel->Height() + ScaleByDpi(6));
  EXPECT_EQ(frm.AlaPanel->Height(), ScaleByDpi(30));
  EXPECT_EQ(frm.Color(), clWhite);
  frm.SetDefaultDate(EncodeDate(2026, 3, 17));
  frm.Show();
  Application->ProcessMessages();
  EXPECT_EQ(frm.Caption(), QStringLiteral("Kalenteri"));
  // Both buttons inside the strip, the strip under the calendar.
  EXPECT_GE(frm.AlaPanel->Top(), cal->Top() + cal->Height());
  EXPECT_LE(frm.HylkaaBtn->Left() + frm.HylkaaBtn->Width(), frm.AlaPanel->Width());
  EXPECT_LE(frm.OkBtn->Top() + frm.OkBtn->Height(), frm.AlaPanel->Height());
  TBitmap b;
  frm.PaintTo(b);
  b.ToImage().save(testsupport::RenderPath(QStringLiteral("kalenteri.png")));
  frm.Hide();
}

}  // namespace
