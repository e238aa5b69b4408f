// The month calendar: date collections and properties, its geometry and
// colours in an offscreen render, and selection by mouse and keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QWidget>
#include <QString>
#include <cmath>
#include <vector>

#include "platform/Controls.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriKalenteri.h"

namespace kalenteritest {

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

// Pins the clock to noon of the given day for as long as the object lives: 0.5 is half a day in a
// TDateTime. The destructor resets the clock function, so one test's date does not leak into the
// next.
struct FixedNow {
  explicit FixedNow(TDateTime t) {
    SetNowFunction([t] { return t + 0.5; });
  }
  ~FixedNow() { ResetNowFunction(); }
};

// True when some pixel of r is within tol of the colour in every channel.
bool HasColor(const TBitmap& b, const TRect& r, TColor color, int tol = 24) {
  // A named colour is resolved to its RGB value first, so that its channels can be compared with
  // those of a pixel.
  const TColor want = ColorToRGB(color);
  // Bottom and Right are exclusive, so an empty rectangle gives false. One matching pixel is
  // enough for true.
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const TColor p = b.Pixel(x, y);
      if (std::abs(GetRValue(p) - GetRValue(want)) <= tol && std::abs(GetGValue(p) - GetGValue(want)) <= tol &&
          std::abs(GetBValue(p) - GetBValue(want)) <= tol)
        return true;
    }
  return false;
}

// Records what the application's hint window is asked to show.
class HintLoki : public THintWindow {
 public:
  explicit HintLoki(QStringList* Loki) : FLoki(Loki) {}
  // The size is the same for any text, so the font and the length of a hint have no part in it.
  TRect CalcHintRect(int, const QString&) override { return TRect(0, 0, 40, 16); }
  void ActivateHint(const TRect& r, const QString& hint) override {
    *FLoki << QStringLiteral("%1 @%2,%3").arg(hint).arg(r.Left).arg(r.Top);
  }
  void ReleaseHint() override {}

 private:
  // Not owned: the list belongs to the test and has to outlive any window that writes to it.
  QStringList* FLoki;
};

}  // namespace kalenteritest
using namespace kalenteritest;

// Shows a 200 by 150 calendar on a 400 by 300 form, with today fixed to Wednesday 15 October 2025.
// The order of the members matters: now is built before form and destroyed after it, so the fixed
// clock covers the whole life of the form.
class KalenteriTest : public ::testing::Test {
 protected:
  KalenteriTest() : now(D(2025, 10, 15)) {
    SetKouluWeekStartDay(1);
    form.SetBounds(0, 0, 400, 300);
    cal = new TQuorCalendar(&form);
    cal->SetParent(&form);
    cal->SetBounds(10, 10, 200, 150);
    form.Show();
  }
  ~KalenteriTest() override {
    form.Hide();
    // Handles what hiding the form has queued while the form and the calendar still exist; the
    // members are destroyed after this body.
    Application->ProcessMessages();
  }
  void Render(TBitmap& b) { cal->PaintTo(b); }
  // Paints into a bitmap that is thrown away. It serves tests that need current geometry before
  // they aim the mouse.
  void Render() {
    TBitmap b;
    cal->PaintTo(b);
  }
  // A client point in the middle of a day's cell (geometry of the last paint).
  TPoint At(TDateTime d) {
    // DateToXY gives a column and a row, both counted from 1, and CellRect turns them into pixels.
    // The shown month and the size must therefore be settled before the call.
    const TPoint p = cal->DateToXY(d);
    const TRect r = cal->CellRect(p.X, p.Y);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  FixedNow now;
  TForm form;
  TQuorCalendar* cal = nullptr;
};

// A browse picture changed in place tells the glyph set, which tells the
// calendar.
TEST(KalenteriKuvatTest, APictureChangedInPlaceFiresTheChange) {
  TCalGlyphs g;
  int muutoksia = 0;
  g.OnChange = [&](TObject*) { ++muutoksia; };
  for (TBitmap* b : {g.NextYear(), g.PrevYear(), g.NextMonth(), g.PrevMonth()}) {
    // The count is taken anew for each picture, and a rise of any size passes: resizing, filling
    // and assigning need not notify a fixed number of times.
    const int ennen = muutoksia;
    b->SetSize(8, 8);
    b->Canvas()->Brush()->SetColor(clRed);
    b->Canvas()->FillRect(TRect(0, 0, 8, 8));
    TBitmap toinen;
    toinen.SetSize(4, 4);
    b->Assign(toinen);
    EXPECT_GT(muutoksia, ennen);
  }
}

TEST(KalenteriKokoelmaTest, RangesHintsAndLookups) {
  TSelDateItems items(nullptr);
  // The ends come in reverse order and still give 1, 2 and 3 March. Adding the same range the
  // right way round then finds all three days present and adds no duplicates.
  items.AddRange(D(2025, 3, 3), D(2025, 3, 1));
  ASSERT_EQ(items.Count(), 3);
  items.AddRange(D(2025, 3, 1), D(2025, 3, 3));
  EXPECT_EQ(items.Count(), 3);
  // Both ends of a range are inclusive, so equal ends remove exactly one day and leave 1 and 3
  // March.
  items.DelRange(D(2025, 3, 2), D(2025, 3, 2));
  EXPECT_EQ(items.Count(), 2);

  TSelDateItems hints(nullptr);
  hints.AddRangeHint(D(2025, 5, 5), D(2025, 5, 5), QStringLiteral("A"));
  // A second hint for the same day makes no second item: its text is joined to the first with a
  // carriage return.
  hints.AddRangeHint(D(2025, 5, 5), D(2025, 5, 5), QStringLiteral("B"));
  ASSERT_EQ(hints.Count(), 1);
  EXPECT_EQ(hints[0]->Hint(), QStringLiteral("A\rB"));

  TSelDateItems timed(nullptr);
  // The item is stored at 06:00. IsDateInList matches by day and returns its index 0, while
  // IsInList looks for the bare date and returns -1.
  timed.Add()->SetDate(D(2025, 6, 1) + 0.25);
  EXPECT_EQ(timed.IsDateInList(D(2025, 6, 1)), 0);
  EXPECT_EQ(timed.IsInList(1, 6, 2025), -1);

  // Sorting moves only the dates; the hints stay with their places.
  TSelDateItems s(nullptr);
  s.AddRangeHint(D(2025, 1, 9), D(2025, 1, 9), QStringLiteral("yhdeksän"));
  s.AddRangeHint(D(2025, 1, 2), D(2025, 1, 2), QStringLiteral("kaksi"));
  s.SortItems();
  EXPECT_EQ(s[0]->Date(), D(2025, 1, 2));
  EXPECT_EQ(s[0]->Hint(), QStringLiteral("yhdeksän"));
}

TEST_F(KalenteriTest, PropertyRulesAndPeriodTests) {
  // Values outside 1..7 are pulled to the nearer end: 0 becomes 1 (Monday first) and 9 becomes 7
  // (Sunday first). Each change also resets the inactive days to the last two columns, which are
  // Saturday and Sunday in the first case and Friday and Saturday in the second.
  cal->SetStartDay(0);
  EXPECT_EQ(cal->StartDay(), 1);
  EXPECT_TRUE(cal->InActiveDays()->Sat());
  EXPECT_TRUE(cal->InActiveDays()->Sun());
  EXPECT_FALSE(cal->InActiveDays()->Fri());
  cal->SetStartDay(9);
  EXPECT_EQ(cal->StartDay(), 7);
  EXPECT_TRUE(cal->InActiveDays()->Fri());
  EXPECT_TRUE(cal->InActiveDays()->Sat());
  EXPECT_FALSE(cal->InActiveDays()->Sun());
  // These two setters can be called without effect: MultiSelect still reads true and Version keeps
  // its own value.
  cal->SetMultiSelect(false);
  EXPECT_TRUE(cal->MultiSelect());
  cal->SetVersion(QStringLiteral("9"));
  EXPECT_EQ(cal->Version(), QStringLiteral("0.0.0.0"));

  {
    // The script answers the message box that the bad month brings up. The refused 13 leaves the
    // start month at 1, and Done tells that the message really was shown.
    TInteractionScript script;
    script.ExpectMessage(QStringLiteral("Invalid month. Should be in [1..12]"), mrOk);
    cal->YearStartAt()->SetStartMonth(13);
    EXPECT_EQ(cal->YearStartAt()->StartMonth(), 1);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }

  // The period runs from 1 August 2025 to 31 May 2026, so 31 July is the last day before it.
  cal->SetStartDate(D(2025, 8, 1));
  cal->SetEndDate(D(2026, 5, 31));
  EXPECT_TRUE(cal->IsOutsidePeriod(D(2025, 7, 31)));
  EXPECT_FALSE(cal->IsSelectableDay(D(2025, 7, 31)));
  // 5 September is a Friday. StartDay is still 7 here, so Friday is among the inactive days, yet
  // the day can be selected: selectability does not follow that set.
  EXPECT_TRUE(cal->IsSelectableDay(D(2025, 9, 5)));
  EXPECT_FALSE(cal->IsSelectableDay(D(2025, 9, 6)));  // Saturday
  // Weekends and public holidays are opened by separate switches. Saturday 6 December needs both,
  // because it is a holiday as well as a weekend day.
  cal->SetViikonloput(true);
  EXPECT_TRUE(cal->IsSelectableDay(D(2025, 9, 6)));
  EXPECT_FALSE(cal->IsSelectableDay(D(2025, 12, 6)));  // Independence Day on a Saturday
  cal->SetArkipyhat(true);
  EXPECT_TRUE(cal->IsSelectableDay(D(2025, 12, 6)));
}

TEST_F(KalenteriTest, DatesAsTextJoinsRunsOfDays) {
  TFormatSettingsGuard guard;
  // A fixed pattern without leading zeros keeps the expected strings independent of the machine's
  // regional settings.
  FormatSettings().ShortDateFormat = QStringLiteral("d.m.yyyy");
  cal->Dates()->Clear();
  // The days are added out of order and cross a year end. They are still consecutive dates, so
  // they come out as one run from 30.12. to 1.1.
  for (TDateTime d : {D(2026, 1, 1), D(2025, 12, 30), D(2025, 12, 31)}) cal->Dates()->Add()->SetDate(d);
  EXPECT_EQ(cal->DatesAsText(), QStringLiteral("30.12.2025-1.1.2026"));
  cal->Dates()->Clear();
  cal->Dates()->Add()->SetDate(D(2025, 5, 5));
  EXPECT_EQ(cal->DatesAsText(), QStringLiteral("5.5.2025"));
  cal->Dates()->Clear();
  // Sorted, these are 1, 2, 3 and 5 September. The gap on the 4th ends the run, and the lone day
  // is written without a dash, after a comma with no space.
  for (TDateTime d : {D(2025, 9, 5), D(2025, 9, 1), D(2025, 9, 2), D(2025, 9, 3)}) cal->Dates()->Add()->SetDate(d);
  EXPECT_EQ(cal->DatesAsText(), QStringLiteral("1.9.2025-3.9.2025,5.9.2025"));
}

TEST_F(KalenteriTest, GeometryFollowsSizeAndSettings) {
  struct Case {
    // The week column takes its room from the day cells: with it the cells shrink from 27 to 24
    // pixels and the days start at 24 instead of 1. The line for going to today costs height
    // instead, 19 down to 17.
    bool weeks, today;
    int dx, dy, xoffset;
  } cases[] = {{false, false, 27, 19, 1}, {true, false, 24, 19, 24}, {false, true, 27, 17, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weeks << c.today);
    cal->SetShowWeeks(c.weeks);
    cal->SetShowGotoToday(c.today);
    // Brings the measures up to date without a paint.
    cal->ComputeGeometry();
    EXPECT_EQ(cal->CellWidth(), c.dx);
    EXPECT_EQ(cal->CellHeight(), c.dy);
    EXPECT_EQ(cal->XOffset(), c.xoffset);
  }

  // The lead is the number of cells before the 1st in the first row. 1 September 2025 is a Monday:
  // 0 with Monday first, 1 with Sunday first. 1 February 2026 is a Sunday: 6 with Monday first, 0
  // with Sunday first.
  struct Lead {
    int mo, ye, start, lead;
  } leads[] = {{9, 2025, 1, 0}, {2, 2026, 1, 6}, {2, 2026, 7, 0}, {9, 2025, 7, 1}};
  for (const Lead& l : leads) {
    SCOPED_TRACE(testing::Message() << l.mo << "/" << l.ye << " start " << l.start);
    cal->SetStartDay(l.start);
    EXPECT_EQ(cal->Lead(l.mo, l.ye), l.lead);
  }

  // January 2021: the first row ends on Sunday 3.1. (start Monday) or on
  // Saturday 2.1. (start Sunday); both are in week 53 of 2020.
  for (int start : {1, 7}) {
    cal->SetStartDay(start);
    // SetDate takes day, month, year, the reverse of the D helper.
    cal->SetDate(15, 1, 2021);
    EXPECT_EQ(cal->RowWeek(1), 53);
    // With Sunday first, row 2 begins on 3 January, which itself still belongs to week 53. The
    // number of a row is therefore not simply the week of its first day.
    EXPECT_EQ(cal->RowWeek(2), 1);
  }
  cal->SetStartDay(1);
  cal->SetDate(1, 9, 2025);
  EXPECT_EQ(cal->DateToXY(D(2025, 9, 1)), TPoint(1, 1));
  // The 30th is 29 days after the 1st, and the lead is 0: 29 / 7 = 4 full rows gives row 5, and
  // the remainder 1 gives column 2.
  EXPECT_EQ(cal->DateToXY(D(2025, 9, 30)), TPoint(2, 5));
}

TEST_F(KalenteriTest, DayColoursInAnOffscreenRender) {
  SetKouluWeekStartDay(1);
  cal->SetStartDay(1);
  cal->SetShowWeeks(true);
  cal->SetBounds(10, 10, 280, 200);
  cal->SetDate(1, 9, 2025);
  cal->SetStartDate(D(2025, 9, 1));
  // The period ends on the 20th, so that the same picture also holds days of the month that lie
  // after it.
  cal->SetEndDate(D(2025, 9, 20));
  cal->SetDateSelectColor(clNavy);
  cal->SetShowToday(false);
  cal->Dates()->Clear();
  cal->Dates()->Add()->SetDate(D(2025, 9, 7));   // Sunday
  cal->Dates()->Add()->SetDate(D(2025, 9, 10));  // Wednesday
  TSelDateItem* ev = cal->Events()->Add();
  ev->SetDate(D(2025, 9, 11));
  ev->SetColor(clYellow);
  ev->SetShape(evsRectangle);
  // The size and the week column have changed since the last paint. The cell rectangles are read
  // from this geometry.
  cal->ComputeGeometry();
  auto cell = [&](TDateTime d) {
    const TPoint p = cal->DateToXY(d);
    return cal->CellRect(p.X, p.Y);
  };
  TBitmap b;
  Render(b);
  // The picture is saved for looking at by eye; no check reads it.
  b.ToImage().save(testsupport::TempDir() + QStringLiteral("kalenteri.png"));

  const TRect sun = cell(D(2025, 9, 7));
  // A pixel just inside the corner lies clear of the number and shows the background of the cell.
  // The number itself has no fixed pixel, so its colour is searched for in the whole cell.
  EXPECT_EQ(b.Pixel(sun.Left + 1, sun.Top + 1), ColorToRGB(clNavy));
  EXPECT_TRUE(HasColor(b, sun, RGB(255, 166, 166)));
  const TRect wed = cell(D(2025, 9, 10));
  EXPECT_EQ(b.Pixel(wed.Left + 1, wed.Top + 1), ColorToRGB(clNavy));
  EXPECT_TRUE(HasColor(b, wed, clWhite, 8));
  // The selected Wednesday is written in white, without the pale red that a selected Sunday gets.
  EXPECT_FALSE(HasColor(b, wed, RGB(255, 166, 166), 8));
  // The event's rectangle marker, one pixel inside the cell.
  const TRect evr = cell(D(2025, 9, 11));
  EXPECT_EQ(b.Pixel(evr.Left + 2, evr.Top + 2), ColorToRGB(clYellow));
  // A plain Saturday in red, a working day in black, after the period silver.
  EXPECT_TRUE(HasColor(b, cell(D(2025, 9, 13)), clRed, 40));
  EXPECT_TRUE(HasColor(b, cell(D(2025, 9, 12)), clBlack, 40));
  const TRect after = cell(D(2025, 9, 24));
  EXPECT_TRUE(HasColor(b, after, clSilver, 8));
  // In a negative check a wide tolerance is the stricter one: no pixel may come within 60 of
  // black. Silver, at 192 in each channel, is well clear of that.
  EXPECT_FALSE(HasColor(b, after, clBlack, 60));
  // The week column shows week 36 for the first row (not checked as text:
  // the row is week 36 by the arithmetic the painting uses).
  EXPECT_EQ(cal->RowWeek(1), 36);

  // No hover rectangles while DateHoverColor is clNone.
  const TPoint p = At(D(2025, 9, 16));
  // The move sets HoverDate whatever the hover colour is; the colour decides whether anything is
  // drawn.
  SendMouseMove(cal, {}, p.X, p.Y);
  EXPECT_EQ(cal->HoverDate(), D(2025, 9, 16));
  TBitmap hovered;
  Render(hovered);
  const TRect hr = cell(D(2025, 9, 16));
  EXPECT_EQ(hovered.Pixel(hr.Left, hr.Top), ColorToRGB(clWhite));
  // The pointer is not moved again: the remembered hover day is drawn as soon as there is a
  // colour, with a black frame on the edge of the cell and the fill inside it.
  cal->SetDateHoverColor(clAqua);
  TBitmap hovered2;
  Render(hovered2);
  EXPECT_EQ(hovered2.Pixel(hr.Left, hr.Top), ColorToRGB(clBlack));
  EXPECT_EQ(hovered2.Pixel(hr.Left + 2, hr.Top + 2), ColorToRGB(clAqua));
  // Hover drawing is turned off again before the disabled state is rendered.
  cal->SetDateHoverColor(clNone);

  // A disabled parent: the selection silver, a selected Sunday pale red.
  form.SetEnabled(false);
  TBitmap d;
  Render(d);
  form.SetEnabled(true);
  EXPECT_EQ(d.Pixel(sun.Left + 1, sun.Top + 1), ColorToRGB(clSilver));
  // The two pale reds differ by 49 in green and blue, so a tolerance of 10 cannot take one for the
  // other.
  EXPECT_TRUE(HasColor(d, sun, RGB(255, 215, 215), 10));
  EXPECT_FALSE(HasColor(d, sun, RGB(255, 166, 166), 10));
}

// Only the shown month's selection turns silver under a disabled parent; a
// selected day of a neighbouring month keeps DateSelectColor.
TEST_F(KalenteriTest, NeighbourMonthSelectionUnderADisabledParent) {
  cal->SetStartDay(1);
  cal->SetBounds(10, 10, 280, 200);
  // With Monday first, October 2025 has a lead of 2, and its six rows run from 29 September to 9
  // November. 30 September falls in row 1 and 4 November in row 6, so one picture holds selected
  // days of three months.
  cal->SetDate(15, 10, 2025);
  cal->SetDateSelectColor(clNavy);
  cal->SetShowToday(false);
  cal->Dates()->Clear();
  struct Tapaus {
    const char* Nimi;
    TDateTime Pvm;
    TColor Enabled, Disabled;
  } tapaukset[] = {{"previous month", D(2025, 9, 30), clNavy, clNavy},
                   {"shown month", D(2025, 10, 8), clNavy, clSilver},
                   {"next month", D(2025, 11, 4), clNavy, clNavy}};
  for (const Tapaus& t : tapaukset) cal->Dates()->Add()->SetDate(t.Pvm);
  cal->ComputeGeometry();
  for (bool enabled : {true, false}) {
    form.SetEnabled(enabled);
    TBitmap b;
    Render(b);
    for (const Tapaus& t : tapaukset) {
      SCOPED_TRACE(std::string(t.Nimi) + (enabled ? " enabled" : " disabled"));
      const TPoint p = cal->DateToXY(t.Pvm);
      const TRect r = cal->CellRect(p.X, p.Y);
      EXPECT_EQ(b.Pixel(r.Left + 1, r.Top + 1), ColorToRGB(enabled ? t.Enabled : t.Disabled));
    }
  }
  // The last pass leaves the form disabled, so it is enabled again before the fixture takes it
  // down.
  form.SetEnabled(true);
}

// The browse triangles in the caption bar: CaptionTextColor, or
// InActiveColor when the button's target date lies outside MinDate..MaxDate.
TEST_F(KalenteriTest, BrowseButtonsGreyWhenTheirTargetIsOutOfRange) {
  cal->SetBounds(10, 10, 280, 200);
  cal->SetDate(15, 10, 2025);
  cal->SetCaptionColor(clWhite);
  cal->SetCaptionTextColor(clNavy);
  cal->SetInActiveColor(clGray);
  cal->Browsers()->SetPrevMonth(true);
  cal->Browsers()->SetNextMonth(true);
  cal->Browsers()->SetPrevYear(true);
  cal->Browsers()->SetNextYear(true);
  cal->ComputeGeometry();
  // The buttons are placed from the edges inwards: on the left the year button comes first and the
  // month button 20 pixels after it, and on the right it is mirrored from the full width.
  const int bw = cal->BorderWidth(), xo = cal->XOffset(), W = cal->Width();
  // A point inside each button's (first) triangle.
  const TPoint edellinenKk(xo + 20 + 8, bw + 8), seuraavaKk(W - 28, bw + 8), edellinenV(xo + 8, bw + 8),
      seuraavaV(W - 8, bw + 8);
  // A zero in Min or Max stands for no bound. The four colours are those expected of the buttons
  // for the previous month, the next month, the previous year and the next year.
  struct Tapaus {
    const char* Nimi;
    TDateTime Min, Max;
    TColor EdKk, SeurKk, EdV, SeurV;
  } tapaukset[] = {
      {"no bounds", 0, 0, clNavy, clNavy, clNavy, clNavy},
      {"from the first of the month", D(2025, 10, 1), 0, clGray, clNavy, clGray, clNavy},
      {"up to the last of the month", 0, D(2025, 10, 31), clNavy, clGray, clNavy, clGray},
      {"a year each way", D(2024, 10, 15), D(2026, 10, 15), clNavy, clNavy, clNavy, clNavy},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Use is set in both directions for each case, because the calendar is shared and a bound left
    // on from the case before would grey the wrong buttons. From 15 October, the minimum 1 October
    // greys both backward buttons, as 15 September is already too early. In the last case the year
    // targets fall exactly on the bounds and stay active, so the bounds are inclusive.
    cal->MinDate()->SetUse(t.Min != 0);
    if (t.Min != 0) cal->MinDate()->SetDate(t.Min);
    cal->MaxDate()->SetUse(t.Max != 0);
    if (t.Max != 0) cal->MaxDate()->SetDate(t.Max);
    TBitmap b;
    Render(b);
    EXPECT_EQ(b.Pixel(edellinenKk.X, edellinenKk.Y), ColorToRGB(t.EdKk)) << "previous month";
    EXPECT_EQ(b.Pixel(seuraavaKk.X, seuraavaKk.Y), ColorToRGB(t.SeurKk)) << "next month";
    EXPECT_EQ(b.Pixel(edellinenV.X, edellinenV.Y), ColorToRGB(t.EdV)) << "previous year";
    EXPECT_EQ(b.Pixel(seuraavaV.X, seuraavaV.Y), ColorToRGB(t.SeurV)) << "next year";
  }
}

TEST_F(KalenteriTest, TodaysFrameAndNoPeriodGreysEveryDay) {
  cal->SetStartDay(1);
  cal->SetDate(1, 10, 2025);
  cal->Dates()->Clear();
  cal->SetShowToday(true);
  cal->SetTodayStyle(tsSunken);
  cal->ComputeGeometry();
  // The 15th lies 16 cells from the start of the grid (lead 2 plus 14), which is column 3, row 3.
  // That is also the cell whose number is checked at the end.
  const TPoint p = cal->DateToXY(D(2025, 10, 15));
  const int dx = cal->CellWidth(), dy = cal->CellHeight(), xo = cal->XOffset(), yo = cal->YOffset();
  // The frame is computed here from the cell measures, not read from CellRect, so it has to be
  // kept in step with the painting.
  const int x1 = (p.X - 1) * dx + xo + 4, y1 = p.Y * dy + yo - 2;
  const int x2 = p.X * dx + xo + 2, y2 = (p.Y + 1) * dy + yo - 3;
  TBitmap b;
  Render(b);
  // The sunken look comes from grey on the left and top and white on the right. Each edge is
  // sampled at its middle, away from the corners where the colours meet.
  EXPECT_EQ(b.Pixel(x1, (y1 + y2) / 2), ColorToRGB(clGray));
  EXPECT_EQ(b.Pixel((x1 + x2) / 2, y1), ColorToRGB(clGray));
  EXPECT_EQ(b.Pixel(x2, (y1 + y2) / 2), ColorToRGB(clWhite));
  // Both period bounds 0: every day of the month is silver.
  const TRect r = cal->CellRect(3, 3);
  EXPECT_TRUE(HasColor(b, r, clSilver, 8));
  // The frame's grey, 128 in each channel, is outside both tolerances, so the frame in this same
  // cell cannot decide either check.
  EXPECT_FALSE(HasColor(b, r, clBlack, 60));
}

TEST_F(KalenteriTest, ArrowKeysStayInTheMonthWhenNeighboursAreHidden) {
  cal->SetShowDaysAfter(false);
  cal->SetShowDaysBefore(false);
  cal->SetDate(31, 3, 2025);
  std::vector<TDateTime> cancelled;
  // The handler receives the date that was refused, not the one that stays.
  cal->OnCancelledChange = [&](TObject*, TDateTime d) { cancelled.push_back(d); };
  int changes = 0;
  cal->OnDateChange = [&](TObject*, TDateTime, TDateTime) { ++changes; };
  // 1 April is in a hidden month: the step is refused and reported, the date stays on 31 March,
  // and no date change fires.
  SendKey(cal, VK_RIGHT);
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(cancelled[0], D(2025, 4, 1));
  EXPECT_EQ(cal->Date(), D(2025, 3, 31));
  EXPECT_EQ(changes, 0);
  cal->SetDate(1, 3, 2025);
  SendKey(cal, VK_LEFT);
  EXPECT_EQ(cancelled.size(), 2u);
  EXPECT_EQ(cal->Date(), D(2025, 3, 1));

  // December to January counts as an earlier month.
  cal->SetShowDaysAfter(true);
  // Days after the month are shown by now, but the step to January is still refused, since 1 is
  // less than 12 and ShowDaysBefore decides. Once that is on too, both the date and the shown
  // month move.
  cal->SetDate(31, 12, 2025);
  SendKey(cal, VK_RIGHT);
  EXPECT_EQ(cancelled.size(), 3u);
  cal->SetShowDaysBefore(true);
  SendKey(cal, VK_RIGHT);
  EXPECT_EQ(cal->Date(), D(2026, 1, 1));
  EXPECT_EQ(cal->ShownDate(), D(2026, 1, 1));
}

TEST_F(KalenteriTest, ShiftArrowsExtendAndShrinkTheRange) {
  cal->SetMultiSelect(true);
  cal->SetDate(10, 3, 2025);
  cal->Dates()->Clear();
  // The day the range starts from belongs to it, so three steps from the 10th give four days, 10
  // to 13 March. A step back then drops the 13th and keeps the start.
  for (int i = 0; i < 3; ++i) SendKey(cal, VK_RIGHT, {ssShift});
  ASSERT_EQ(cal->Dates()->Count(), 4);
  EXPECT_EQ(cal->Dates()->GetItem(3)->Date(), D(2025, 3, 13));
  SendKey(cal, VK_LEFT, {ssShift});
  ASSERT_EQ(cal->Dates()->Count(), 3);
  EXPECT_EQ(cal->Dates()->GetItem(0)->Date(), D(2025, 3, 10));
  EXPECT_EQ(cal->Dates()->GetItem(2)->Date(), D(2025, 3, 12));
}

TEST_F(KalenteriTest, ClickFiresItsEventsInOrder) {
  cal->SetStartDay(1);
  cal->SetDate(2, 9, 2025);
  cal->SetStartDate(D(2025, 9, 1));
  cal->SetEndDate(D(2025, 9, 30));
  // At needs the geometry of a paint with this month shown.
  Render();
  QStringList log;
  cal->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log << QStringLiteral("down"); };
  cal->OnWeekSelect = [&](TObject*) { log << QStringLiteral("week"); };
  cal->OnDayChange = [&](TObject*, TDateTime, TDateTime) { log << QStringLiteral("day"); };
  cal->OnMonthChange = [&](TObject*, TDateTime, TDateTime) { log << QStringLiteral("month"); };
  cal->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log << QStringLiteral("up"); };
  TDateTime selected = 0;
  cal->OnDaySelect = [&](TObject*, TDateTime d) {
    log << QStringLiteral("select");
    selected = d;
  };
  const TPoint p = At(D(2025, 9, 17));
  SendMouseDown(cal, mbLeft, {}, p.X, p.Y);
  SendMouseUp(cal, mbLeft, {}, p.X, p.Y);
  // The week and day handlers run during the press, the day selection after the release. The month
  // handler stays silent because the date moves from 2 to 17 September, within one month.
  EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("down week day up select"));
  EXPECT_EQ(selected, D(2025, 9, 17));
  EXPECT_EQ(cal->Date(), D(2025, 9, 17));

  // Released more than 3 pixels away: no day selection.
  log.clear();
  const TPoint q = At(D(2025, 9, 18));
  SendMouseDown(cal, mbLeft, {}, q.X, q.Y);
  // Four pixels is just past the limit. The release itself is still reported.
  SendMouseUp(cal, mbLeft, {}, q.X + 4, q.Y);
  EXPECT_FALSE(log.contains(QStringLiteral("select")));
  EXPECT_TRUE(log.contains(QStringLiteral("up")));
}

TEST_F(KalenteriTest, WeekdayAndWeekColumnsToggle) {
  cal->SetStartDay(1);
  cal->SetMultiSelect(true);
  cal->SetAllDaySelect(true);
  cal->SetWeekSelect(true);
  cal->SetShowWeeks(true);
  cal->SetDate(1, 9, 2025);
  // The period covers the whole grid, 1 September to 12 October, so all six Mondays can be
  // selected, also the one in October.
  cal->SetStartDate(D(2025, 8, 1));
  cal->SetEndDate(D(2025, 10, 31));
  cal->Dates()->Clear();
  Render();
  // Mondays of the six rows: 1.9. .. 6.10.; four of them selected.
  for (int k = 0; k < 4; ++k) cal->Dates()->Add()->SetDate(D(2025, 9, 1) + 7 * k);
  // Aims at the heading of the first weekday column, below the caption row.
  const int x = cal->XOffset() + cal->CellWidth() / 2;
  const int y = cal->CellHeight() + 4;
  int allDay = 0;
  cal->OnAllDaySelect = [&](TObject*) { ++allDay; };
  SendMouseDown(cal, mbLeft, {}, x, y);
  SendMouseUp(cal, mbLeft, {}, x, y);
  EXPECT_EQ(allDay, 1);
  // With four of the six Mondays selected, the click completes the column. The next click finds it
  // full and clears it.
  EXPECT_EQ(cal->Dates()->Count(), 6);
  SendMouseDown(cal, mbLeft, {}, x, y);
  SendMouseUp(cal, mbLeft, {}, x, y);
  EXPECT_EQ(cal->Dates()->Count(), 0);

  // The week column of row 2 (8.-14.9.): the selectable days, then none.
  const int wy = 2 * cal->CellHeight() + cal->YOffset() + cal->CellHeight() / 2;
  SendMouseDown(cal, mbLeft, {}, cal->XOffset() / 2, wy);
  SendMouseUp(cal, mbLeft, {}, cal->XOffset() / 2, wy);
  // Saturday 13 and Sunday 14 September cannot be selected, so Monday to Friday make the row
  // complete, and the second click empties it.
  ASSERT_EQ(cal->Dates()->Count(), 5);
  EXPECT_EQ(cal->Dates()->GetItem(0)->Date(), D(2025, 9, 8));
  EXPECT_EQ(cal->Dates()->GetItem(4)->Date(), D(2025, 9, 12));
  SendMouseDown(cal, mbLeft, {}, cal->XOffset() / 2, wy);
  SendMouseUp(cal, mbLeft, {}, cal->XOffset() / 2, wy);
  EXPECT_EQ(cal->Dates()->Count(), 0);
}

TEST_F(KalenteriTest, YearsMonthsMappingAndPopup) {
  cal->SetDate(29, 2, 2024);
  // 2025 has no 29 February, so the day is cut to the 28th. The original day is not remembered: a
  // month later it is 28 March, not 29.
  cal->ChangeYear(+1);
  EXPECT_EQ(cal->Date(), D(2025, 2, 28));
  cal->ChangeMonth(+1);
  EXPECT_EQ(cal->Date(), D(2025, 3, 28));

  cal->SetStartDay(1);
  cal->SetShowWeeks(true);
  cal->SetDate(1, 9, 2025);
  Render();
  TDateTime d = 0;
  // Five pixels down is still the caption, where there is no date.
  EXPECT_FALSE(cal->DateAtXY(cal->XOffset() + 10, 5, d));
  const int rowY = cal->CellHeight() + cal->YOffset() + cal->CellHeight() / 2;
  // Two cell widths and 3 pixels past the offset is column 3 of row 1, which is Wednesday 3
  // September.
  ASSERT_TRUE(cal->DateAtXY(cal->XOffset() + cal->CellWidth() * 2 + 3, rowY, d));
  EXPECT_EQ(d, D(2025, 9, 3));

  auto entries = [](TPopupMenu* m) {
    // A caption of a single dash marks a separator, which is counted apart from the real entries.
    int n = 0, sep = 0;
    for (int i = 0; i < m->Items()->Count(); ++i) (m->Items()->Items(i)->Caption() == QStringLiteral("-") ? sep : n)++;
    return std::make_pair(n, sep);
  };
  // The menu depends on the place: the week column offers four entries and a separator, the days
  // area two entries. Each menu is closed before the next press.
  SendMouseDown(cal, mbRight, {}, cal->XOffset() / 2, rowY);
  ASSERT_NE(cal->LastPopup(), nullptr);
  EXPECT_EQ(entries(cal->LastPopup()), std::make_pair(4, 1));
  EXPECT_EQ(cal->LastPopup()->Items()->Items(0)->Caption(), QStringLiteral("Valitse jakso"));
  cal->LastPopup()->CloseMenu();
  SendMouseDown(cal, mbRight, {}, cal->XOffset() + 30, rowY);
  EXPECT_EQ(entries(cal->LastPopup()), std::make_pair(2, 0));
  cal->LastPopup()->CloseMenu();
}

TEST_F(KalenteriTest, TheDrawingHooksGetTheDayAndItsEvent) {
  cal->SetStartDay(1);
  cal->SetBounds(10, 10, 280, 200);
  cal->SetDate(1, 9, 2025);
  cal->SetStartDate(D(2025, 9, 1));
  cal->SetEndDate(D(2025, 9, 30));
  cal->Dates()->Clear();
  TSelDateItem* ev = cal->Events()->Add();
  ev->SetDate(D(2025, 9, 11));
  ev->SetColor(clYellow);
  ev->SetShape(evsRectangle);
  // 12 September is an event day by the hint hook alone: no item.
  cal->OnGetDateHint = [](TObject*, TDateTime dt, bool& isEvent) { isEvent = dt == D(2025, 9, 12); };
  QStringList saadut;
  cal->OnGetEventProp = [&](TObject*, TDateTime dt, TEventProp*& Event) {
    // Event is null on a day that has no item of its own, so the handler has to test it before
    // using it.
    saadut << QStringLiteral("%1 %2").arg(DayOf(dt)).arg(Event ? QStringLiteral("item") : QStringLiteral("none"));
    if (Event) Event->SetColor(clLime);
  };
  cal->OnCellDraw = [](TObject*, TCanvas* Canvas, TDateTime Day, bool, bool, bool InMonth, TRect Rect) {
    // Draws in one cell and leaves the others alone. InMonth keeps it to days of the shown month.
    if (Day != D(2025, 9, 16) || !InMonth) return;
    Canvas->Brush()->SetColor(clFuchsia);
    Canvas->FillRect(Rect);
  };
  cal->ComputeGeometry();
  auto cell = [&](TDateTime d) {
    const TPoint p = cal->DateToXY(d);
    return cal->CellRect(p.X, p.Y);
  };
  TBitmap b;
  Render(b);
  // The hint hook answers false for the 11th, which is an event through its item all the same. The
  // 12th reaches the handler without an item.
  EXPECT_TRUE(saadut.contains(QStringLiteral("11 item")));
  EXPECT_TRUE(saadut.contains(QStringLiteral("12 none")));
  const TRect evr = cell(D(2025, 9, 11));
  EXPECT_EQ(b.Pixel(evr.Left + 2, evr.Top + 2), ColorToRGB(clLime)) << "the handler's colour";
  // The handler works on the item itself, so the new colour stays in it after the paint.
  EXPECT_EQ(ev->Color(), clLime);
  const TRect oma = cell(D(2025, 9, 16));
  EXPECT_EQ(b.Pixel((oma.Left + oma.Right) / 2, (oma.Top + oma.Bottom) / 2), ColorToRGB(clFuchsia));
  EXPECT_FALSE(HasColor(b, oma, clBlack, 60)) << "the handler draws the cell instead of the number";
}

TEST_F(KalenteriTest, EventAndBrowseHintsShowWhereThePointerRests) {
  QStringList loki;
  // The factory captures loki by reference, which is why it is removed again at the end of the
  // test.
  Application->SetHintWindowClass([&] { return std::make_unique<HintLoki>(&loki); });
  cal->SetShowHint(true);
  cal->SetStartDay(1);
  cal->SetBounds(10, 10, 280, 200);
  cal->SetDate(1, 9, 2025);
  cal->SetStartDate(D(2025, 9, 1));
  cal->SetEndDate(D(2025, 9, 30));
  cal->Events()->AddRangeHint(D(2025, 9, 11), D(2025, 9, 11), QStringLiteral("Koe"));
  cal->SetEventHints(true);
  TBitmap pohja;
  TBitmap nuoli;
  nuoli.SetSize(12, 12);
  cal->Browsers()->SetPrevMonth(true);
  cal->Browsers()->SetPrevYear(true);
  cal->Glyphs()->SetPrevMonth(nuoli);
  cal->Glyphs()->SetPrevYear(nuoli);
  cal->HintPrevMonth = QStringLiteral("Edellinen kuukausi");
  Render(pohja);
  // The pointer rests where it is: Qt asks for the hint there.
  auto lepaa = [&](TPoint p) {
    // The log is emptied first, so it holds what this one rest shows. The tooltip event is sent
    // directly instead of waiting for a delay, and CancelHint lets the next rest start afresh.
    loki.clear();
    SendMouseMove(cal, {}, p.X, p.Y);
    QWidget* w = cal->Widget();
    QHelpEvent vihje(QEvent::ToolTip, QPoint(p.X, p.Y), w->mapToGlobal(QPoint(p.X, p.Y)));
    QApplication::sendEvent(w, &vihje);
    Application->CancelHint();
  };
  const TPoint p = At(D(2025, 9, 11));
  lepaa(p);
  // 11 September is a Thursday in the second week, so column 4, row 2. The hint is expected at 4
  // cell widths, without XOffset, and one row above the top of the cell.
  const TPoint solu = cal->DateToXY(D(2025, 9, 11));
  const TPoint odotus = cal->ClientToScreen(
      TPoint(solu.X * cal->CellWidth(), (solu.Y - 1) * cal->CellHeight() + cal->YOffset()));
  EXPECT_EQ(loki, QStringList{QStringLiteral("Koe @%1,%2").arg(odotus.X).arg(odotus.Y)});
  // Over the previous-month picture (after the previous-year one): its hint,
  // anchored at the near edge of its hit box.
  const int lo = cal->Glyphs()->PrevYear()->Width() + 10;
  lepaa(TPoint(cal->XOffset() + lo + 4, 5));
  const TPoint reuna = cal->ClientToScreen(TPoint(lo, -8));
  EXPECT_EQ(loki, QStringList{QStringLiteral("Edellinen kuukausi @%1,%2").arg(reuna.X).arg(reuna.Y)});
  // Away from both: nothing of the calendar's own.
  lepaa(At(D(2025, 9, 16)));
  EXPECT_TRUE(loki.isEmpty());
  Application->SetHintWindowClass(nullptr);
}
