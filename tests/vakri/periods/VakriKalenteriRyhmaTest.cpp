// The calendar group: months laid out for a period, the shared selection
// under the period rules, the selected days as a list and as bytes, and
// fitting the months to the group's size.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriKalenteri.h"

namespace kalenteriryhmatest {

// EncodeDate gives a date at midnight as a count of days, so the cast loses nothing, and
// consecutive dates differ by exactly one. That lets the tests compare days as plain integers and
// put them in a TPvmArray.
int32_t P(int y, int m, int d) { return static_cast<int32_t>(EncodeDate(y, m, d)); }

}  // namespace kalenteriryhmatest
using namespace kalenteriryhmatest;

// A fresh window and group for each test, with no period set. A test normally sets the range with
// Period, builds the months with AlustaKalenteri and reads the result back through Selected.
class KalenteriRyhmaTest : public ::testing::Test {
 protected:
  KalenteriRyhmaTest() {
    SetKouluWeekStartDay(1);
    form.SetBounds(0, 0, 900, 700);
    // The group is created with the form as its owner, and the fixture keeps only a plain pointer
    // that it never deletes.
    group = new TQuorCalendarGroup(&form);
    group->SetParent(&form);
    form.Show();
  }
  ~KalenteriRyhmaTest() override {
    form.Hide();
    // Events still queued after hiding are handled here, while the form and the group exist; the
    // members are destroyed only after this body ends.
    Application->ProcessMessages();
  }
  // Sets the range only. The tests call AlustaKalenteri afterwards to lay out the months and
  // choose the first days, and the range may be given backwards.
  void Period(int32_t first, int32_t last) {
    group->SetStartDate(first);
    group->SetEndDate(last);
  }
  // Starts from an empty array on each call because GetPaivatArray appends to what it is given; a
  // reused array would list the days twice.
  TPvmArray Selected() {
    TPvmArray a;
    group->GetPaivatArray(a);
    return a;
  }
  TForm form;
  TQuorCalendarGroup* group = nullptr;
};

TEST_F(KalenteriRyhmaTest, LaysOutTheMonthsOfAPeriod) {
  // The expected return value equals the column count in both cases. August to May is 10 months:
  // four columns need three rows, and the last two of the 12 places stay empty.
  struct Case {
    int32_t first, last;
    int result, cols, rows, months;
  } cases[] = {{P(2025, 8, 1), P(2026, 5, 31), 4, 4, 3, 10}, {P(2025, 9, 1), P(2025, 9, 30), 1, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Period(c.first, c.last);
    EXPECT_EQ(group->AlustaKalenteri({}), c.result);
    EXPECT_TRUE(group->Visible());
    EXPECT_EQ(group->ColCount(), c.cols);
    EXPECT_EQ(group->RowCount(), c.rows);
    EXPECT_EQ(group->CalendarCount(), c.months);
  }
  // The tenth month is May 2026 in the second column of the third row.
  Period(P(2025, 8, 1), P(2026, 5, 31));
  group->AlustaKalenteri({});
  TQuorCalendar* may = group->Calendar(9);
  EXPECT_EQ(may->Month(), 5);
  // Months fill the grid row by row from index 0: with four columns, index 9 is column 9 % 4 = 1
  // and row 9 / 4 = 2. The extra pixel is the group's edge, a bevel of 1 plus a border of 0.
  EXPECT_EQ(may->Left(), group->CalendarWidth() + 1);
  EXPECT_EQ(may->Top(), 2 * group->CalendarHeight() + 1);

  // An end before the start is not an error: the layout returns 0 and hides the group.
  Period(P(2025, 10, 1), P(2025, 9, 1));
  EXPECT_EQ(group->AlustaKalenteri({}), 0);
  EXPECT_FALSE(group->Visible());
}

// A group emptied by a zero count keeps no store owned by a freed month:
// a day written then is taken without reading the freed month, and the
// months come back with the next count.
TEST_F(KalenteriRyhmaTest, AGroupOfNoMonthsTakesADayWithoutItsFreedMonths) {
  Period(P(2025, 9, 1), P(2025, 10, 31));
  ASSERT_GT(group->AlustaKalenteri({}), 0);
  ASSERT_GT(group->CalendarCount(), 0);
  // The month size is read while there are months and passed unchanged to each ModifyGroup, so
  // only the column and row counts vary. Either count being zero is enough to empty the group.
  const int w = group->CalendarWidth(), h = group->CalendarHeight();
  for (const auto& [cols, rows] : {std::pair{0, 1}, std::pair{1, 0}}) {
    SCOPED_TRACE(cols);
    group->ModifyGroup(cols, rows, w, h);
    EXPECT_EQ(group->CalendarCount(), 0);
    group->SetDate(P(2025, 9, 3));
    EXPECT_EQ(group->Dates()->Count(), 0) << "no month holds it";
  }
  group->ModifyGroup(2, 1, w, h);
  ASSERT_EQ(group->CalendarCount(), 2);
  group->SetDate(P(2025, 9, 3));
  ASSERT_EQ(group->Dates()->Count(), 1);
  EXPECT_EQ(static_cast<int32_t>(group->Dates()->GetItem(0)->Date()), P(2025, 9, 3));
}

TEST_F(KalenteriRyhmaTest, SelectsOnlyDaysOfThePeriod) {
  Period(P(2025, 9, 1), P(2025, 9, 30));
  // The days come out of order, and two lie outside September. Those two are dropped without an
  // error and the rest are read back ascending.
  group->AlustaKalenteri({P(2025, 8, 29), P(2025, 9, 3), P(2025, 9, 2), P(2025, 10, 1)});
  EXPECT_EQ(Selected(), (TPvmArray{P(2025, 9, 2), P(2025, 9, 3)}));
  // The byte form takes two bytes a day: two days make 4 bytes here, and the three days below make
  // 6.
  EXPECT_EQ(group->GetPaivatString().size(), 4);
  EXPECT_EQ(group->GetFirstDate(), P(2025, 9, 2));
  EXPECT_EQ(group->GetLastDate(), P(2025, 9, 3));

  group->AlustaKalenteri({P(2025, 9, 1), P(2025, 9, 2), P(2025, 9, 3)});
  const QByteArray raw = group->GetPaivatString();
  EXPECT_EQ(raw.size(), 6);
  EXPECT_EQ(RawToPvmArray(raw), (TPvmArray{P(2025, 9, 1), P(2025, 9, 2), P(2025, 9, 3)}));

  // SetDate replaces the selection instead of adding to it: the three days chosen above are gone.
  group->SetDate(P(2025, 9, 10));
  EXPECT_EQ(Selected(), TPvmArray{P(2025, 9, 10)});

  group->PoistaValinnat();
  EXPECT_TRUE(Selected().empty());
  // With nothing selected there is no first or last day to return, so both calls throw; a caller
  // must know that a day is selected first.
  EXPECT_THROW(group->GetFirstDate(), ERangeError);
  EXPECT_THROW(group->GetLastDate(), ERangeError);
}

TEST_F(KalenteriRyhmaTest, SelectAllFollowsWeekendAndHolidayRules) {
  // 1.12.2025 is a Monday. Of the 14 days, the weekends 6.-7. and 13.-14. fall away and ten
  // remain.
  Period(P(2025, 12, 1), P(2025, 12, 14));
  group->AlustaKalenteri({});
  group->ValitseKaikki();
  TPvmArray work;
  for (int d : {1, 2, 3, 4, 5, 8, 9, 10, 11, 12}) work.push_back(P(2025, 12, d));
  EXPECT_EQ(Selected(), work);

  // Allowing weekends brings back 7., 13. and 14., but Saturday 6. is Independence Day and stays
  // out, which leaves 13 days.
  group->SetViikonloput(true);
  group->ValitseKaikki();
  TPvmArray all;
  for (int d = 1; d <= 14; ++d)
    if (d != 6) all.push_back(P(2025, 12, d));
  EXPECT_EQ(Selected(), all);

  // MuutaValinta leaves the holiday alone, toggles other days.
  group->MuutaValinta(P(2025, 12, 6));
  group->MuutaValinta(P(2025, 12, 1));
  EXPECT_EQ(Selected().front(), P(2025, 12, 2));

  // In a period of one day that is already chosen, selecting all must neither toggle the day off
  // nor list it twice.
  Period(P(2025, 12, 3), P(2025, 12, 3));
  group->AlustaKalenteri({P(2025, 12, 3)});
  group->ValitseKaikki();
  EXPECT_EQ(Selected(), TPvmArray{P(2025, 12, 3)});
}

TEST_F(KalenteriRyhmaTest, RemovesHolidaysAndListsDaysMonthByMonth) {
  // 6.1.2026 is Epiphany on a Tuesday, a holiday on a weekday; the ordinary days on both sides of
  // it must stay.
  Period(P(2026, 1, 1), P(2026, 1, 31));
  group->AlustaKalenteri({P(2026, 1, 5), P(2026, 1, 6), P(2026, 1, 7)});
  group->PoistaArkipyhat();
  EXPECT_EQ(Selected(), (TPvmArray{P(2026, 1, 5), P(2026, 1, 7)}));

  // Days picked in a month's own order come out ascending; a second call
  // adds them again.
  Period(P(2026, 3, 1), P(2026, 4, 30));
  group->AlustaKalenteri({});
  group->Calendar(0)->Dates()->Clear();
  // The 10th goes in before the 3rd, so the ascending result below cannot come from the order of
  // adding.
  group->Calendar(0)->Dates()->Add()->SetDate(P(2026, 3, 10));
  group->Calendar(0)->Dates()->Add()->SetDate(P(2026, 3, 3));
  group->Calendar(1)->Dates()->Add()->SetDate(P(2026, 4, 1));
  TPvmArray a;
  group->GetPaivatArray(a);
  EXPECT_EQ(a, (TPvmArray{P(2026, 3, 3), P(2026, 3, 10), P(2026, 4, 1)}));
  group->GetPaivatArray(a);
  EXPECT_EQ(a.size(), 6u);
  // A hidden group gives no days, although its months were filled just above. Code that needs the
  // selection has to read it while the group is visible.
  group->Hide();
  TPvmArray hidden;
  group->GetPaivatArray(hidden);
  EXPECT_TRUE(hidden.empty());
}

TEST_F(KalenteriRyhmaTest, AGroupWithoutMonthsDoesNothing) {
  Period(P(2025, 9, 1), P(2025, 10, 31));
  group->AlustaKalenteri({P(2025, 9, 2)});
  // A start month after the end date's month makes no month at all.
  group->SetStartYear(2026);
  EXPECT_EQ(group->CalendarCount(), 0);
  group->ValitseKaikki();
  group->TeeValinta(P(2025, 9, 3), true);
  group->SetDate(P(2025, 9, 4));
  group->SetMonth(5);
  group->SetViikonloput(true);
  group->FitToSize();
  EXPECT_EQ(group->Dates()->Count(), 0);
  EXPECT_TRUE(Selected().empty());
  EXPECT_THROW(group->GetFirstDate(), ERangeError);
  // The next layout for a period works again.
  EXPECT_EQ(group->AlustaKalenteri({P(2025, 9, 2)}), 2);
  // Period is not called again: the two months come from the dates set at the start, so the new
  // layout also undoes the start year 2026.
  EXPECT_EQ(Selected(), TPvmArray{P(2025, 9, 2)});
}

TEST_F(KalenteriRyhmaTest, ResizingFitsWholeMonths) {
  Period(P(2025, 8, 1), P(2026, 5, 31));
  group->AlustaKalenteri({P(2025, 9, 1), P(2026, 5, 4)});
  ASSERT_EQ(group->ColCount(), 4);
  // A month is 170 wide and the edge takes 2, so 520 holds three whole months. The group then
  // narrows itself to 3 * 170 + 2 = 512.
  group->SetWidth(520);
  EXPECT_EQ(group->ColCount(), 3);
  EXPECT_EQ(group->Width(), 3 * 170 + 2);
  // Three rows of three months end with April: May's day goes with it.
  EXPECT_EQ(group->CalendarCount(), 9);
  EXPECT_EQ(Selected(), (TPvmArray{P(2025, 9, 1)}));
}

TEST_F(KalenteriRyhmaTest, PageDownMovesEveryMonthAlong) {
  Period(P(2025, 9, 1), P(2025, 10, 31));
  group->AlustaKalenteri({});
  ASSERT_EQ(group->CalendarCount(), 2);
  int monthChanges = 0;
  // Counts only events whose sender is the group. The key goes to the second month, yet both
  // months move and a single event is expected for the whole move.
  group->OnMonthChange = [&](TObject* s, TDateTime, TDateTime) { monthChanges += s == group; };
  SendKey(group->Calendar(1), VK_NEXT);
  EXPECT_EQ(group->Calendar(0)->Month(), 10);
  EXPECT_EQ(group->Calendar(1)->Month(), 11);
  EXPECT_EQ(group->StartMonth(), 10);
  EXPECT_EQ(monthChanges, 1);
}

TEST_F(KalenteriRyhmaTest, WeekColumnTogglesTheWholeWeekInTheGroup) {
  Period(P(2025, 9, 1), P(2025, 9, 30));
  group->AlustaKalenteri({});
  TQuorCalendar* month = group->Calendar(0);
  TBitmap b;
  month->PaintTo(b);
  // Week row 2 of September 2025 (group weeks start on Sunday: 7.-13.9.).
  const int x = month->XOffset() / 2;
  // Rows count from 0, and the week of 1.9. is row 1. Two cell heights plus half a cell hit the
  // middle of row 2, while x lies halfway across the strip left of the days.
  const int y = 2 * month->CellHeight() + month->YOffset() + month->CellHeight() / 2;
  SendMouseDown(month, mbLeft, {}, x, y);
  SendMouseUp(month, mbLeft, {}, x, y);
  // Sunday 7. and Saturday 13. belong to the row but stay out, because weekends are not allowed by
  // default.
  TPvmArray week;
  for (int d = 8; d <= 12; ++d) week.push_back(P(2025, 9, d));
  EXPECT_EQ(Selected(), week);
  SendMouseDown(month, mbLeft, {}, x, y);
  SendMouseUp(month, mbLeft, {}, x, y);
  EXPECT_TRUE(Selected().empty());
  // With one day missing the press selects the whole week again.
  group->AlustaKalenteri({P(2025, 9, 8), P(2025, 9, 9)});
  month = group->Calendar(0);  // the layout made new months
  month->PaintTo(b);
  // The same x and y are used on the new month, which relies on its cells having the same size as
  // before. Only 8. and 9. are chosen, so the press adds 10.-12. instead of clearing.
  SendMouseDown(month, mbLeft, {}, x, y);
  SendMouseUp(month, mbLeft, {}, x, y);
  EXPECT_EQ(Selected(), week);
}

// The splitter bevel raises both bars; the look values the form files carry
// are kept but leave the drawing as it was.
TEST_F(KalenteriRyhmaTest, SplitterBevelRaisesBothBarsAndTheStoredLookDrawsNothing) {
  Period(P(2025, 8, 1), P(2025, 12, 31));
  group->AlustaKalenteri({});
  EXPECT_FALSE(group->SplitterBevel());
  EXPECT_EQ(group->GradientStartColor(), clBlack);
  EXPECT_EQ(group->CalendarBevelWidth(), 0);
  // The order matters: ending with false leaves the bars flat again before the first picture is
  // taken.
  for (bool raised : {true, false}) {
    group->SetSplitterBevel(raised);
    for (int bar : {0, 1}) EXPECT_EQ(group->ResizeBar(bar)->BevelOuter(), raised ? bvRaised : bvNone) << bar;
  }
  Application->ProcessMessages();
  auto kuva = [this] {
    TBitmap bm;
    form.PaintTo(bm);
    return bm.ToImage();
  };
  const QImage ennen = kuva();
  // Two null images compare equal, so without this check the final comparison could pass with
  // nothing drawn.
  ASSERT_FALSE(ennen.isNull());
  group->SetGradientStartColor(clRed);
  group->SetMonthGradientEndColor(clLime);
  group->SetGradientDirection(gdVertical);
  group->SetBackgroundPosition(bpStretched);
  group->SetCalendarBevelWidth(3);
  TQuorCalendar* eka = group->Calendar(0);
  // The months took the group's gradients at the layout; storing new ones
  // passes nothing on.
  EXPECT_EQ(eka->GradientStartColor(), clBlack);
  eka->SetBorderXP(false);
  eka->SetGradientEndColor(clRed);
  Application->ProcessMessages();
  EXPECT_EQ(group->GradientStartColor(), clRed);
  EXPECT_EQ(group->CalendarBevelWidth(), 3);
  EXPECT_FALSE(eka->BorderXP());
  EXPECT_EQ(kuva(), ennen);
}

TEST_F(KalenteriRyhmaTest, LaterLookChangesReachEveryMonthAndKeepTheDays) {
  Period(P(2025, 9, 1), P(2025, 11, 30));
  const TPvmArray paivat = {P(2025, 9, 2), P(2025, 10, 7), P(2025, 11, 20)};
  group->AlustaKalenteri(paivat);
  ASSERT_EQ(group->CalendarCount(), 3);
  TBitmap nuoli;
  nuoli.SetSize(9, 11);
  // These changes come after the layout, so each has to reach months that already exist. The odd
  // bitmap width of 9 is what identifies the arrow in the checks below.
  group->Glyphs()->SetNextMonth(nuoli);
  group->YearStartAt()->SetStartMonth(8);
  group->SetColor(clCream);
  group->SetHintPrevMonth(QStringLiteral("Edellinen kuukausi"));
  group->SetHintNextYear(QStringLiteral("Seuraava vuosi"));
  TFont paivaFontti;
  paivaFontti.SetName(QStringLiteral("DejaVu Sans Mono"));
  paivaFontti.SetSize(13);
  group->SetDayFont(paivaFontti);
  group->WeekFont()->SetSize(7);
  for (int i = 0; i < group->CalendarCount(); ++i) {
    SCOPED_TRACE(i);
    TQuorCalendar* m = group->Calendar(i);
    EXPECT_EQ(m->Glyphs()->NextMonth()->Width(), 9);
    EXPECT_EQ(m->YearStartAt()->StartMonth(), 8);
    EXPECT_EQ(m->Color(), clCream);
    EXPECT_EQ(m->DayFont()->Name(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(m->DayFont()->Size(), 13);
    EXPECT_EQ(m->WeekFont()->Size(), 7) << "a font changed in place reaches the months too";
    EXPECT_EQ(m->HintPrevMonth, QStringLiteral("Edellinen kuukausi"));
    EXPECT_EQ(m->HintNextYear, QStringLiteral("Seuraava vuosi"));
  }
  // A font the group inherits from its window rebuilds the months in it.
  form.Font()->SetName(QStringLiteral("DejaVu Serif"));
  form.Font()->SetSize(14);
  ASSERT_EQ(group->CalendarCount(), 3);
  for (int i = 0; i < group->CalendarCount(); ++i) {
    SCOPED_TRACE(i);
    // The month is fetched again because the rebuild may have replaced the objects. The arrow set
    // earlier must still be there afterwards, as must the chosen days.
    TQuorCalendar* m = group->Calendar(i);
    EXPECT_EQ(m->Font()->Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(m->Font()->Size(), 14);
    EXPECT_EQ(m->Glyphs()->NextMonth()->Width(), 9);
  }
  EXPECT_EQ(Selected(), paivat);
}

TEST_F(KalenteriRyhmaTest, BevelAndBorderWidthsAreRangeCheckedAndMoveTheMonths) {
  Period(P(2025, 9, 1), P(2025, 11, 30));
  const TPvmArray paivat = {P(2025, 9, 2), P(2025, 11, 20)};
  group->AlustaKalenteri(paivat);
  // A refused value throws and leaves the old width in place, as the next two checks show.
  EXPECT_THROW(group->SetBevelWidth(0), ERangeError);
  EXPECT_THROW(group->SetBorderWidth(-1), ERangeError);
  EXPECT_EQ(group->BevelWidth(), 1);
  EXPECT_EQ(group->BorderWidth(), 0);
  group->SetBorderWidth(3);
  group->SetBevelWidth(2);
  // The edge is bevel + border on every side.
  EXPECT_EQ(group->Calendar(0)->Left(), 5);
  EXPECT_EQ(group->Calendar(1)->Top(), 5);
  // With a bevel of 2 and a border of 3 the edge is 5, so both sides together add 10. All three
  // months sit in one row, which is why the second has the same top and the height covers one
  // month.
  EXPECT_EQ(group->Width(), 3 * group->CalendarWidth() + 10);
  EXPECT_EQ(group->Height(), group->CalendarHeight() + 10);
  EXPECT_EQ(Selected(), paivat);
}
