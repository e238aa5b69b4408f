// Common controls: page controls with sheets made and freed at run time,
// tab controls, header sections, status panels, progress and date pickers.
#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "support/RealInput.h"

namespace {

TPoint Centre(const TRect& r) { return r.CenterPoint(); }

// Puts a 300 by 200 page control on a form and writes its change events to log as text, so a test
// can compare the events and their order in one go. Setting veto makes OnChanging refuse the next
// change.
class PageControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 500, 400);
    pc = new TPageControl(form.get());
    pc->SetParent(form.get());
    pc->SetBounds(10, 10, 300, 200);
    pc->OnChanging = [this](TObject* s, bool& allow) {
      // The index is read while the old page is still active, so the entry names the page being
      // left; OnChange below reads it after the switch and names the new one.
      log << QStringLiteral("changing from %1").arg(pc->ActivePageIndex());
      EXPECT_EQ(s, pc);
      allow = !veto;
    };
    pc->OnChange = [this](TObject*) { log << QStringLiteral("change to %1").arg(pc->ActivePageIndex()); };
  }
  // Adds a sheet after the existing ones. The first one added becomes the active page without an
  // event. The sheet is created with the form as owner, but a test may delete it earlier or take
  // it off the control.
  TTabSheet* AddSheet(const QString& caption) {
    auto* sheet = new TTabSheet(form.get());
    sheet->SetCaption(caption);
    sheet->SetPageControl(pc);
    return sheet;
  }
  std::unique_ptr<TForm> form;
  TPageControl* pc = nullptr;
  QStringList log;
  bool veto = false;
};

TEST_F(PageControlTest, SheetsMadeAndFreedAtRunTime) {
  TTabSheet* a = AddSheet(QStringLiteral("Yksi"));
  TTabSheet* b = AddSheet(QStringLiteral("Kaksi"));
  TTabSheet* c = AddSheet(QStringLiteral("Kolme"));
  ASSERT_EQ(pc->PageCount(), 3);
  EXPECT_EQ(pc->Pages(1), b);
  EXPECT_EQ(pc->ActivePage(), a);
  EXPECT_TRUE(a->Visible());
  EXPECT_FALSE(b->Visible());
  EXPECT_EQ(c->PageIndex(), 2);
  EXPECT_EQ(c->TabIndex(), 2);

  // Code changes fire nothing.
  pc->SetActivePage(c);
  EXPECT_EQ(pc->ActivePageIndex(), 2);
  EXPECT_TRUE(c->Visible());
  EXPECT_FALSE(a->Visible());
  pc->SetActivePageIndex(0);
  EXPECT_TRUE(log.isEmpty());

  // A hidden tab keeps its page; the tabs after it move down.
  b->SetTabVisible(false);
  EXPECT_EQ(b->TabIndex(), -1);
  EXPECT_EQ(c->TabIndex(), 1);
  EXPECT_EQ(b->PageIndex(), 1);
  // Two tabs are left, so index 2 is past the end: the answer is an empty rectangle, not an
  // exception.
  EXPECT_TRUE(pc->TabRect(2).IsEmpty());

  // Freeing the active page shows the next one.
  pc->SetActivePage(c);
  // c is the last page and b's tab is hidden, so there is nothing after c to show and the choice
  // falls back to a.
  delete c;
  EXPECT_EQ(pc->PageCount(), 2);
  EXPECT_EQ(pc->ActivePage(), a);
  delete a;
  EXPECT_EQ(pc->ActivePage(), nullptr);  // b's tab is hidden
  EXPECT_EQ(pc->PageCount(), 1);
  b->SetPageIndex(0);
  // Taking a sheet off its control does not free it. It stays alive with no page control, which is
  // why the test deletes it at the end.
  b->SetPageControl(nullptr);
  EXPECT_EQ(pc->PageCount(), 0);
  EXPECT_EQ(b->PageControl(), nullptr);
  EXPECT_THROW(pc->Pages(0), EListError);
  delete b;
}

TEST_F(PageControlTest, UserTabClickAsksOnChangingFirst) {
  AddSheet(QStringLiteral("Yksi"));
  AddSheet(QStringLiteral("Kaksi"));
  AddSheet(QStringLiteral("Kolme"));
  const TRect second = pc->TabRect(1);
  ASSERT_FALSE(second.IsEmpty());
  EXPECT_EQ(pc->IndexOfTabAt(Centre(second).X, Centre(second).Y), 1);

  veto = true;
  // The refused click leaves only the first "changing from 0" in the log. The same click with veto
  // off gives the second one, followed by "change to 1".
  SendClick(pc, Centre(second).X, Centre(second).Y);
  EXPECT_EQ(pc->ActivePageIndex(), 0);
  veto = false;
  SendClick(pc, Centre(second).X, Centre(second).Y);
  EXPECT_EQ(pc->ActivePageIndex(), 1);
  SendClick(pc, Centre(second).X, Centre(second).Y);  // already shown: nothing
  // Unlike SetActivePage, this asks OnChanging and reports OnChange as a user's click does: 1 to
  // 2, then from the last page round to 0.
  pc->SelectNextPage(true);
  pc->SelectNextPage(true);  // wraps
  EXPECT_EQ(log, (QStringList{"changing from 0", "changing from 0", "change to 1", "changing from 1", "change to 2",
                              "changing from 2", "change to 0"}));
}

TEST_F(PageControlTest, SheetFillsTheDisplayAreaAndLaysOutItsChildren) {
  TTabSheet* sheet = AddSheet(QStringLiteral("Yksi"));
  auto* top = new TCustomControl(form.get());
  top->SetParent(sheet);
  top->SetHeight(30);
  top->SetAlign(alTop);
  auto* corner = new TCustomControl(form.get());
  corner->SetParent(sheet);
  const TRect display = pc->DisplayRect();
  EXPECT_EQ(sheet->BoundsRect(), display);
  // With the tabs at the bottom the area starts at exactly 4, as checked below, so anything more
  // here is the room taken by the tabs.
  EXPECT_GT(display.Top, 4);  // below the tabs
  // Leaves 10 pixels free to the right of the control and 10 below it. The anchors are set after
  // the bounds, so these are the distances they must keep when the sheet grows.
  corner->SetBounds(display.Width() - 50, display.Height() - 30, 40, 20);
  corner->SetAnchors(TAnchors{akRight, akBottom});

  // The control grows by 100 and 60, and the display area must grow by the same amounts. The sheet
  // follows the area, then top stretches to the new width at its old height and corner moves
  // without changing size.
  pc->SetBounds(10, 10, 400, 260);
  const TRect grown = pc->DisplayRect();
  EXPECT_EQ(grown.Width(), display.Width() + 100);
  EXPECT_EQ(grown.Height(), display.Height() + 60);
  EXPECT_EQ(sheet->BoundsRect(), grown);
  EXPECT_EQ(top->BoundsRect(), TRect(0, 0, grown.Width(), 30));
  EXPECT_EQ(corner->BoundsRect(), Bounds(grown.Width() - 50, grown.Height() - 30, 40, 20));

  // Tabs at the bottom: the area starts at the top.
  pc->SetTabPosition(tpBottom);
  EXPECT_EQ(pc->DisplayRect().Top, 4);
  EXPECT_GT(pc->TabRect(0).Top, pc->DisplayRect().Bottom);
}

TEST_F(PageControlTest, OwnerDrawnTabsPaintThroughOnDrawTab) {
  AddSheet(QStringLiteral("Yksi"));
  AddSheet(QStringLiteral("Kaksi"));
  QStringList drawn;
  pc->SetOwnerDraw(true);
  pc->OnDrawTab = [&](TCustomTabControl* control, int index, const TRect& r, bool active) {
    EXPECT_EQ(control, pc);
    // The handler must get the same rectangle that TabRect reports, since code uses TabRect for
    // finding and clicking tabs.
    EXPECT_EQ(r, pc->TabRect(index));
    drawn << QStringLiteral("%1%2").arg(index).arg(active ? " active" : "");
    control->Canvas()->Brush()->SetColor(index == 0 ? clRed : clBlue);
    control->Canvas()->FillRect(r);
  };
  // The form is never shown, so the grab is what makes the tabs paint. It runs the paint before it
  // returns, and drawn is complete on the next line.
  const QImage image = pc->Widget()->grab().toImage();
  EXPECT_EQ(drawn, (QStringList{"0 active", "1"}));
  const TPoint p0 = Centre(pc->TabRect(0)), p1 = Centre(pc->TabRect(1));
  EXPECT_EQ(image.pixelColor(p0.X, p0.Y), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(p1.X, p1.Y), QColor(Qt::blue));
}

TEST(TabControlTest, TabsFromStringsAtTheBottom) {
  TForm form;
  auto* tc = new TTabControl(&form);
  tc->SetParent(&form);
  // No tabs means no current one; the first tab added takes index 0.
  EXPECT_EQ(tc->TabIndex(), -1);
  tc->Tabs()->Add(QStringLiteral("Ma"));
  tc->Tabs()->Add(QStringLiteral("Ti"));
  tc->Tabs()->Add(QStringLiteral("Ke"));
  EXPECT_EQ(tc->TabIndex(), 0);
  tc->SetTabPosition(tpBottom);
  const TRect display = tc->DisplayRect();
  const TRect third = tc->TabRect(2);
  EXPECT_GE(third.Top, display.Bottom);
  // Per-tab hints come from the tab under the mouse.
  EXPECT_EQ(tc->IndexOfTabAt(Centre(third).X, Centre(third).Y), 2);
  EXPECT_EQ(tc->IndexOfTabAt(display.Left + 5, display.Top + 5), -1);

  QStringList log;
  // Captured by reference, so the same handler refuses the first click and lets the second one
  // through once this is set to true. The log then holds "changing 0" twice but only one "change
  // 2".
  bool allow = false;
  tc->OnChanging = [&](TObject*, bool& a) {
    log << QStringLiteral("changing %1").arg(tc->TabIndex());
    a = allow;
  };
  tc->OnChange = [&](TObject*) { log << QStringLiteral("change %1").arg(tc->TabIndex()); };
  SendClick(tc, Centre(third).X, Centre(third).Y);
  allow = true;
  SendClick(tc, Centre(third).X, Centre(third).Y);
  tc->SetTabIndex(1);  // from code: silent
  EXPECT_EQ(log, (QStringList{"changing 0", "changing 0", "change 2"}));
  EXPECT_EQ(tc->TabIndex(), 1);
  tc->Tabs()->Clear();
  EXPECT_EQ(tc->TabIndex(), -1);
}

// Layouts measure the tabs before anything shows: the control makes its
// widget alone for that, not its form's; the measure follows the font and
// holds once the form shows.
TEST(TabControlTest, TabsAreMeasuredWithoutTheFormsWidget) {
  TForm form;
  auto* tc = new TTabControl(&form);
  tc->SetParent(&form);
  tc->SetBounds(0, 0, 200, 150);
  tc->Tabs()->Add(QStringLiteral("Ma"));
  tc->Tabs()->Add(QStringLiteral("Ti"));
  // Asking for the display area is enough to create the tab control's own widget, while the form
  // must still have none two lines down.
  const TRect pieni = tc->DisplayRect();
  EXPECT_GT(pieni.Top, 4) << "the tab bar's height is left out";
  EXPECT_FALSE(form.HandleAllocated());
  tc->Font()->SetSize(tc->Font()->Size() * 2);
  const TRect iso = tc->DisplayRect();
  EXPECT_GT(iso.Top, pieni.Top) << "a bigger font makes taller tabs";
  form.Show();
  ASSERT_TRUE(tc->HandleAllocated());
  // The widget made early for measuring must end up inside the form's client widget. Left without
  // that parent it would not show as part of the form.
  EXPECT_EQ(tc->Widget()->parentWidget(), form.ClientWidget());
  EXPECT_TRUE(tc->Widget()->isVisible());
  // Layouts made before the form was shown rely on this value, so showing must not change it.
  EXPECT_EQ(tc->DisplayRect(), iso);
  const TRect eka = tc->TabRect(0);
  EXPECT_EQ(eka.Top, 0);
  EXPECT_LE(eka.Bottom, iso.Top);
  EXPECT_EQ(tc->IndexOfTabAt(eka.CenterPoint().X, eka.CenterPoint().Y), 0);
  form.Hide();
}

// A tab is its text and 6 pixels either side, as the forms were laid out
// for: the print dialog's four output tabs fit its 320 pixels, and the last
// one is there to click, not behind scroll arrows.
TEST(TabControlTest, ATabIsItsTextWithSixPixelsEitherSide) {
  TForm form;
  form.SetBounds(0, 0, 400, 300);
  auto* tc = new TTabControl(&form);
  tc->SetParent(&form);
  tc->SetBounds(0, 0, 320, 200);
  const QStringList tekstit{QStringLiteral("Kirjoittimelle"), QStringLiteral("Tiedostoon"),
                            QStringLiteral("Leikepöydälle"), QStringLiteral("Sähköpostiin")};
  for (const QString& t : tekstit) tc->Tabs()->Add(t);
  form.Show();
  // The expected widths come from the font the control really uses, so the test does not depend on
  // which fonts are installed.
  const QFontMetrics fm(tc->Widget()->font());
  // Where the next tab has to begin. Taking it from the right edge of the tab before proves that
  // there is neither a gap nor an overlap.
  int left = 0;
  for (int i = 0; i < tekstit.size(); ++i) {
    SCOPED_TRACE(i);
    const TRect r = tc->TabRect(i);
    EXPECT_EQ(r.Left, left);
    EXPECT_NEAR(r.Width(), fm.horizontalAdvance(tekstit[i]) + 12, 1);  // the style's rounding
    EXPECT_LE(r.Right, tc->Width());
    left = r.Right;
  }
  // Kept from before the click, to compare with the position afterwards: a strip that scrolled
  // would have moved the tab.
  const TRect last = tc->TabRect(3);
  SendClick(tc, Centre(last).X, Centre(last).Y);
  EXPECT_EQ(tc->TabIndex(), 3);
  EXPECT_EQ(tc->TabRect(3), last) << "the strip did not scroll";
  form.Hide();
}

TEST(TabControlTest, MultiLineTabsWrapIntoRowsAddedAndRemovedAtRunTime) {
  TForm form;
  form.SetBounds(0, 0, 400, 300);
  auto* tc = new TTabControl(&form);
  tc->SetParent(&form);
  tc->SetBounds(0, 0, 200, 150);
  tc->SetMultiLine(true);
  for (const char* t : {"Maanantai", "Tiistai", "Keskiviikko", "Torstai", "Perjantai"})
    tc->Tabs()->Add(QString::fromLatin1(t));
  const int rows = tc->RowCount();
  // Only a lower limit, because the number of rows depends on the font. The later checks use the
  // measured rows and row height instead of fixed pixels.
  EXPECT_GE(rows, 2);
  // Every tab is inside the control, none overlaps another.
  for (int i = 0; i < 5; ++i) {
    const TRect r = tc->TabRect(i);
    SCOPED_TRACE(i);
    EXPECT_GE(r.Left, 0);
    EXPECT_LE(r.Right, 200);
    EXPECT_EQ(tc->IndexOfTabAt(Centre(r).X, Centre(r).Y), i);
  }
  // The display area starts below all the rows.
  const int rowHeight = tc->TabRect(0).Height();
  EXPECT_GE(tc->DisplayRect().Top, rows * rowHeight);
  // The current tab's row lies next to the display area.
  EXPECT_EQ(tc->TabRect(0).Bottom, rows * rowHeight);
  // Read before the click, because choosing a tab rearranges the rows.
  const TRect last = tc->TabRect(4);
  SendClick(tc, Centre(last).X, Centre(last).Y);
  EXPECT_EQ(tc->TabIndex(), 4);
  EXPECT_EQ(tc->TabRect(4).Bottom, rows * rowHeight);
  // The row of the last tab has taken the place next to the display area, so the first tab's row
  // must now lie higher up.
  EXPECT_LT(tc->TabRect(0).Bottom, rows * rowHeight);
  // Rows of several tabs fill the width.
  EXPECT_EQ(tc->TabRect(1).Right == 200 || tc->TabRect(2).Right == 200 || tc->TabRect(3).Right == 200, true);
  // Tabs removed at run time: the rows shrink back to one.
  while (tc->Tabs()->Count() > 1) tc->Tabs()->Delete(tc->Tabs()->Count() - 1);
  EXPECT_EQ(tc->RowCount(), 1);
  EXPECT_LT(tc->DisplayRect().Top, 2 * rowHeight);
  // Without MultiLine the tabs stay on one row.
  for (const char* t : {"Tiistai", "Keskiviikko", "Torstai", "Perjantai"}) tc->Tabs()->Add(QString::fromLatin1(t));
  tc->SetMultiLine(false);
  EXPECT_EQ(tc->RowCount(), 1);
  TBitmap bmp;
  // The bitmap starts out empty and gets the size of the control from PaintTo.
  tc->PaintTo(bmp);
  EXPECT_EQ(bmp.Width(), 200);
}

TEST(HeaderControlTest, DraggingAnEdgeTracksAndResizesTheSection) {
  TForm form;
  form.SetBounds(0, 0, 400, 300);
  auto* hc = new THeaderControl(&form);
  hc->SetParent(&form);
  for (const char* t : {"Nimi", "Luokka", "Huone"}) {
    THeaderSection* s = hc->Sections()->Add();
    s->SetText(QString::fromLatin1(t));
    s->SetWidth(50);
  }
  hc->Sections()->Items(0)->SetMaxWidth(90);
  // No bounds were set: by itself the header takes the form's full client width at the top, 17
  // pixels high.
  EXPECT_EQ(hc->BoundsRect(), TRect(0, 0, form.ClientWidth(), 17));
  EXPECT_EQ(hc->Sections()->Items(2)->Left(), 100);

  QStringList log;
  // The width comes in by reference, already held to the section's limits. The last number is the
  // state: 0 at the press, 1 for a move and 2 at the release.
  hc->OnSectionTrack = [&](THeaderControl*, THeaderSection* s, int& w, TSectionTrackState st) {
    log << QStringLiteral("track %1 %2 %3").arg(s->Index()).arg(w).arg(static_cast<int>(st));
  };
  hc->OnSectionResize = [&](THeaderControl*, THeaderSection* s) {
    log << QStringLiteral("resize %1 %2").arg(s->Index()).arg(s->Width());
  };
  hc->OnSectionClick = [&](THeaderControl*, THeaderSection* s) { log << QStringLiteral("click %1").arg(s->Index()); };

  // The edge is at 50. A press one pixel past it, over the second section, still takes hold of the
  // first section's edge.
  SendMouseDown(hc, mbLeft, {ssLeft}, 51, 5);
  // The width follows the mouse position from the section's left edge, not the distance moved: x
  // 70 gives 70, although the mouse has moved only 19 from the press. The next move, to 120, is
  // held at 90.
  SendMouseMove(hc, {ssLeft}, 70, 5);
  SendMouseMove(hc, {ssLeft}, 120, 5);  // past MaxWidth
  SendMouseUp(hc, mbLeft, {}, 120, 5);
  EXPECT_EQ(hc->Sections()->Items(0)->Width(), 90);
  EXPECT_EQ(hc->Sections()->Items(1)->Left(), 90);
  SendClick(hc, 115, 5);  // inside the second section
  EXPECT_EQ(log, (QStringList{"track 0 50 0", "track 0 70 1", "track 0 90 1", "track 0 90 2", "resize 0 90",
                              "click 1"}));

  // An owner-drawn section gets its rectangle to paint.
  THeaderSection* last = hc->Sections()->Items(2);
  last->SetStyle(hsOwnerDraw);
  TRect drawnRect;
  hc->OnDrawSection = [&](THeaderControl* h, THeaderSection* s, const TRect& r, bool pressed) {
    EXPECT_EQ(s, last);
    EXPECT_FALSE(pressed);
    drawnRect = r;
    h->Canvas()->Brush()->SetColor(clYellow);
    h->Canvas()->FillRect(r);
  };
  TBitmap bmp;
  hc->PaintTo(bmp);
  // The first section is now 90 wide, so the last one starts at 90 + 50 = 140 and ends before 190.
  // The right edge is exclusive: pixel 189 is painted and 190 is not.
  EXPECT_EQ(drawnRect, TRect(140, 0, 190, 17));
  EXPECT_EQ(bmp.Pixel(140, 0), clYellow);
  EXPECT_EQ(bmp.Pixel(189, 16), clYellow);
  EXPECT_NE(bmp.Pixel(190, 8), clYellow);
}

TEST(StatusBarTest, OwnerDrawnPanelAndSimpleText) {
  TForm form;
  form.SetBounds(0, 0, 300, 200);
  auto* sb = new TStatusBar(&form);
  sb->SetParent(&form);
  // Nothing sets the alignment: a status bar goes to the bottom of its parent by itself.
  EXPECT_EQ(sb->Align(), alBottom);
  EXPECT_EQ(sb->Top(), form.ClientHeight() - sb->Height());
  sb->Panels()->Add()->SetWidth(100);
  TStatusPanel* drawn = sb->Panels()->Add();
  drawn->SetWidth(60);
  drawn->SetStyle(psOwnerDraw);
  sb->Panels()->Add()->SetText(QStringLiteral("loppu"));
  // The panel spans 100 to 160, after the first one's 100 pixels. The rectangle leaves out one
  // pixel on every side, which gives 101 to 159.
  EXPECT_EQ(sb->PanelRect(1), TRect(101, 1, 159, sb->Height() - 1));
  EXPECT_EQ(sb->PanelRect(2).Right, sb->Width() - 1);  // the last one reaches the edge
  int calls = 0;
  sb->OnDrawPanel = [&](TStatusBar* bar, TStatusPanel* panel, const TRect& r) {
    ++calls;
    EXPECT_EQ(panel, drawn);
    bar->Canvas()->Brush()->SetColor(clLime);
    bar->Canvas()->FillRect(r);
  };
  TBitmap bmp;
  sb->PaintTo(bmp);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(bmp.Pixel(130, 8), clLime);
  // x 50 lies in the first panel, which is not owner-drawn and must keep its own look.
  EXPECT_NE(bmp.Pixel(50, 8), clLime);

  sb->SetSimplePanel(true);
  sb->SetSimpleText(QStringLiteral("Tallennettu"));
  sb->PaintTo(bmp);
  // The simple text takes the place of the panels, so OnDrawPanel is not called again.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sb->SimpleText(), QStringLiteral("Tallennettu"));
}

TEST(ProgressBarTest, PositionStaysInRange) {
  TProgressBar pb;
  pb.SetMax(50);
  pb.SetStep(20);
  pb.StepIt();
  pb.StepIt();
  EXPECT_EQ(pb.Position(), 40);
  pb.StepIt();  // past the end: starts over
  // 40 + 20 = 60 is 10 past the maximum of 50, and the bar goes on from that remainder.
  EXPECT_EQ(pb.Position(), 10);
  // StepBy does not start over as StepIt does: 10 + 100 is held at 50.
  pb.StepBy(100);
  EXPECT_EQ(pb.Position(), 50);
  pb.SetPosition(-5);
  EXPECT_EQ(pb.Position(), 0);
  pb.SetMin(10);
  // Raising the minimum above the position takes the position along, from 0 to 10.
  EXPECT_EQ(pb.Position(), 10);
  pb.SetOrientation(pbVertical);
  EXPECT_EQ(pb.Orientation(), pbVertical);
}

TEST(DateTimePickerTest, ZeroIsAnEmptyDate) {
  TForm form;
  auto* dtp = new TDateTimePicker(&form);
  dtp->SetParent(&form);
  dtp->SetFormat(QStringLiteral("dd.MM.yyyy"));
  int changes = 0;
  dtp->OnChange = [&](TObject*) { ++changes; };
  dtp->SetDate(0);
  EXPECT_EQ(dtp->Date(), 0);
  EXPECT_EQ(dtp->Text(), QString());
  dtp->SetDate(EncodeDate(2024, 5, 3));
  EXPECT_EQ(dtp->Text(), QStringLiteral("03.05.2024"));
  EXPECT_EQ(dtp->Date(), EncodeDate(2024, 5, 3));
  EXPECT_EQ(changes, 0);  // code changes are silent

  dtp->SetMinDate(EncodeDate(2024, 1, 1));
  dtp->SetMaxDate(EncodeDate(2024, 12, 31));
  // Code that sets a date outside the limits gets an exception, while a date from the user is held
  // at the nearest limit, as UserChanged shows below.
  EXPECT_THROW(dtp->SetDate(EncodeDate(2023, 12, 31)), EDateTimeError);
  EXPECT_THROW(dtp->SetDate(EncodeDate(2025, 1, 1)), EDateTimeError);
  dtp->SetDate(0);  // no date is allowed within limits
  EXPECT_EQ(dtp->Text(), QString());

  // The Qt editor inside the picker. Setting its date takes the path of a user's change and fires
  // OnChange, which SetDate on the picker does not.
  auto* edit = dtp->Widget()->findChild<QDateTimeEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->text().trimmed().isEmpty());
  // The user's pick comes through the editor.
  edit->setDate(QDate(2024, 6, 1));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(dtp->Date(), EncodeDate(2024, 6, 1));
  EXPECT_EQ(dtp->Text(), QStringLiteral("01.06.2024"));
  EXPECT_EQ(edit->text(), QStringLiteral("01.06.2024"));
  dtp->UserChanged(EncodeDate(2023, 6, 1));  // below MinDate: held at it
  EXPECT_EQ(dtp->Date(), EncodeDate(2024, 1, 1));
  EXPECT_EQ(changes, 2);
  // Puts back the date that the check after SetTime expects.
  dtp->UserChanged(EncodeDate(2024, 6, 1));

  dtp->SetKind(dtkTime);
  dtp->SetFormat(QStringLiteral("HH:mm"));
  // Changes only the time of day; the date part of the value must stay.
  dtp->SetTime(EncodeTime(8, 15, 0, 0));
  EXPECT_EQ(dtp->Text(), QStringLiteral("08:15"));
  EXPECT_EQ(dtp->Date(), EncodeDate(2024, 6, 1));

  dtp->SetShowCheckbox(true);
  dtp->SetChecked(false);
  EXPECT_FALSE(dtp->Checked());
}


// The date-and-time field as a person types into it: the part selected
// (the first one after Tab, the one clicked) takes the digits typed, Left
// and Right go from part to part, Up and Down step the part and wrap
// within it, F4 opens the calendar, and the focus stays in the field. In
// the keys, '>' is Right, '<' Left, '^' Up, 'v' Down, 'c' F4 and 'r' Enter.
TEST(DateTimePickerTest, APersonTypesTheDateAndTheTime) {
  // One way of entering the field and the keys pressed there, with the text expected at the end.
  // Every case starts from 15.12.2026 08:00.
  struct TCase {
    const char* Name;
    const char* Enter;  // "tab", or the part clicked: "hour", "minute"
    const char* Keys;
    const char* Shown;
  };
  // A part that has got both its digits passes the selection on. In "1345" the 13 fills the hour
  // and 45 goes to the minutes, and after "01" the selection is on the month, so '<' is needed to
  // get back to the day. Date parts carry over, so Down on 1 December gives 30 November, but the
  // minutes go from 00 to 59 and leave the hour alone. Up in the calendar is a week back, from the
  // 15th to the 8th.
  const TCase cases[] = {
      {"the day typed after Tab", "tab", "24", "24.12.2026 08:00"},
      {"Up steps the day", "tab", "^", "16.12.2026 08:00"},
      {"Right to the hour, then hour and minutes typed", "tab", ">>>1345", "15.12.2026 13:45"},
      {"the hour clicked and typed", "hour", "0930", "15.12.2026 09:30"},
      {"Down on the minutes wraps within them", "minute", "v", "15.12.2026 08:59"},
      {"Up on December goes to January of the next year", "tab", ">^", "15.01.2027 08:00"},
      {"Down on the first day goes to the month before", "tab", "01<v", "30.11.2026 08:00"},
      {"Left goes back a part", "tab", "><<>v", "15.11.2026 08:00"},
      {"F4 opens the calendar, which picks the date and keeps the time", "hour", "c^r", "08.12.2026 08:00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm form;
    form.SetBounds(100, 100, 300, 120);
    // The edit before the picker and the button after it give Tab a place to come from and a place
    // to go.
    auto* before = new TEdit(&form);
    before->SetParent(&form);
    before->SetBounds(10, 10, 100, 21);
    auto* dtp = new TDateTimePicker(&form);
    dtp->SetParent(&form);
    dtp->SetFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    dtp->SetBounds(10, 40, 140, 21);
    // The value is a date plus a fraction of a day, so the two encoded parts are simply added.
    dtp->SetDateTime(EncodeDate(2026, 12, 15) + EncodeTime(8, 0, 0, 0));
    auto* after = new TButton(&form);
    after->SetParent(&form);
    after->SetBounds(10, 80, 75, 25);
    int changes = 0;
    dtp->OnChange = [&](TObject*) { ++changes; };
    form.Show();
    // Starts from the neighbour, so the focus can reach the picker only by the Tab or the click
    // under test.
    before->SetFocus();
    Application->ProcessMessages();
    auto* line = dtp->Widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    const QString enter = QString::fromLatin1(c.Enter);
    if (enter == "tab") {
      realinput::KeyIn(before->Widget(), Qt::Key_Tab);
    } else {
      // Inside the part's first digit.
      const int at = enter == "hour" ? 11 : 14;
      // In "15.12.2026 08:00" the hour starts at character 11 and the minutes at 14. The width of
      // the text before the part, plus 5 pixels, gives the place to click.
      realinput::Click(line, QPoint(line->fontMetrics().horizontalAdvance(line->text().left(at)) + 5,
                                    line->height() / 2));
    }
    Application->ProcessMessages();
    ASSERT_TRUE(dtp->Focused());
    for (const char k : std::string(c.Keys)) {
      switch (k) {
        case '>': realinput::KeyIn(line, Qt::Key_Right); break;
        case '<': realinput::KeyIn(line, Qt::Key_Left); break;
        case '^': realinput::KeyIn(line, Qt::Key_Up); break;
        case 'v': realinput::KeyIn(line, Qt::Key_Down); break;
        case 'c': realinput::KeyIn(line, Qt::Key_F4); break;
        case 'r': realinput::KeyIn(line, Qt::Key_Return); break;
        default: QTest::keyClick(realinput::WindowOf(line), k); break;
      }
    }
    Application->ProcessMessages();
    EXPECT_TRUE(dtp->Focused()) << "the focus left the field";
    EXPECT_EQ(form.ActiveControl(), dtp);
    EXPECT_EQ(dtp->Text(), QString::fromLatin1(c.Shown));
    EXPECT_EQ(line->text(), QString::fromLatin1(c.Shown));
    // Checks the stored value as well as the two texts, which could be right while the value is
    // not. FormatDateTime writes minutes as nn, unlike the picker's own format, where they are mm.
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), dtp->DateTime()), QString::fromLatin1(c.Shown));
    EXPECT_GT(changes, 0);
    // Tab is not the field's: it goes on to the next control.
    realinput::KeyIn(line, Qt::Key_Tab);
    Application->ProcessMessages();
    EXPECT_EQ(form.ActiveControl(), after);
  }
}
}  // namespace

namespace {

TEST(TabControlNoneTest, CodeMayLeaveNoTabCurrentButNewTabsStartAtTheFirst) {
  TForm form;
  auto* tabs = new TTabControl(&form);
  tabs->SetParent(&form);
  tabs->Tabs()->Add(QStringLiteral("A"));
  EXPECT_EQ(tabs->TabIndex(), 0) << "the first tab becomes current";
  tabs->Tabs()->Add(QStringLiteral("B"));
  // Index -1 is a valid choice from code and stays: the control does not go back to the first tab,
  // and both tabs remain.
  tabs->SetTabIndex(-1);
  EXPECT_EQ(tabs->TabIndex(), -1);
  EXPECT_EQ(tabs->ShownTab(), -1);
  EXPECT_EQ(tabs->TabCount(), 2);
  EXPECT_EQ(tabs->TabText(1), QStringLiteral("B"));
  // Index 2 is past the last tab: the answer is an empty text, not an exception.
  EXPECT_EQ(tabs->TabText(2), QString());
  tabs->SetTabIndex(1);
  EXPECT_EQ(tabs->ShownTab(), 1);
}

}  // namespace
