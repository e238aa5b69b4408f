/*
 * Drives the busy indicator, which shows progress as one of a row of numbered mouse cursors, and
 * checks which cursor the screen has at each step. ShowForm remembers the cursor in use,
 * SetProsentti and Update choose the progress cursor, and HideForm brings the remembered one back.
 * Calls from another thread change the indicator's values at once but leave the cursor to the main
 * thread, which does the waiting steps in CheckSynchronize. The screen cursor is shared by the
 * whole program, so the tests start and end with the default one.
 */
#include "controls/Juppari.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <new>
#include <stdexcept>
#include <thread>

#include "controls/JuppariCursor.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Threads.h"
#include "session/VuzirHook.h"
#include "support/TestSupport.h"

namespace {

// SELKAR_RENDER_DIR when set (to look at the cursors), else the test's folder.
void JuppariSave(const QString& name, const TBitmap& b) {
  // Enlarged from 32 to 128 pixels a side, so that single pixels can be told apart by eye.
  EXPECT_TRUE(b.ToImage().scaled(128, 128).save(testsupport::RenderPath(name)));
}

class JuppariTest : public ::testing::Test {
 protected:
  JuppariTest() { Screen->SetCursor(crDefault); }
  ~JuppariTest() override {
    // Repeated until no step is waiting, so that a cursor change queued in one test cannot run in
    // the middle of the next. The default cursor is set after that, or a late step could replace
    // it.
    while (CheckSynchronize()) {
    }
    Screen->SetCursor(crDefault);
  }
};

TEST_F(JuppariTest, CursorFollowsThePercentageAndHundredRestores) {
  TVuzir v;
  Screen->SetCursor(crHandPoint);
  v.ShowForm(nullptr);
  EXPECT_TRUE(v.Visible());
  EXPECT_EQ(Screen->Cursor(), 1);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor) << "the program's own image";
  EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(0, 0));
  struct Case {
    int32_t prosentti;
    TCursor cursor;
  } cases[] = {{3, 1}, {6, 1}, {9, 2}, {50, 9}, {97, 16}, {98, 17}, {99, 17}, {0, 1}, {250, 17}, {-20, 1}};
  // The expected cursors fit the percentage times 17 / 100, rounded and held between 1 and 17. So
  // 9 gives 1.53 and cursor 2, 97 gives 16.49 and cursor 16, and 98 gives 16.66 and cursor 17. The
  // percentage itself is kept as it was given, even -20 or 250.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prosentti);
    v.SetProsentti(c.prosentti);
    EXPECT_EQ(v.Prosentti(), c.prosentti);
    EXPECT_EQ(Screen->Cursor(), c.cursor);
  }
  // Exactly 100 is a case of its own: 250 above showed the last progress cursor.
  v.SetProsentti(100);
  EXPECT_EQ(Screen->Cursor(), crHandPoint) << "100 % restores the cursor from before";
  EXPECT_TRUE(v.Visible()) << "without hiding";
  // The indicator is still shown, so a lower percentage brings a progress cursor back: 40 gives
  // 6.8, cursor 7.
  v.SetProsentti(40);
  EXPECT_EQ(Screen->Cursor(), 7);
  v.HideForm();
  EXPECT_FALSE(v.Visible());
  EXPECT_EQ(v.Prosentti(), 0);
  EXPECT_EQ(Screen->Cursor(), crHandPoint);
}

TEST_F(JuppariTest, UpdateCaptionAndHidingWhenNotShown) {
  TVuzir v;
  v.Update(1, 3);
  EXPECT_EQ(v.Prosentti(), 0) << "not shown: Update changes nothing";
  v.ShowForm(nullptr);
  v.Update(1, 3);
  EXPECT_EQ(v.Prosentti(), 33);
  // A total of zero or less gives 0 and no division.
  v.Update(5, 0);
  EXPECT_EQ(v.Prosentti(), 0);
  v.Update(7, -1);
  EXPECT_EQ(v.Prosentti(), 0);
  // Both sizes are beyond 32 bits, so they must not be narrowed on the way to the percentage.
  v.Update(3000000000LL, 6000000000LL);
  EXPECT_EQ(v.Prosentti(), 50) << "64-bit sizes";
  v.SetCaption(QStringLiteral("Haetaan"));
  // The caption is accepted but not kept, as a cursor has no place to show it.
  EXPECT_TRUE(v.Caption().isEmpty());
  v.HideForm();

  Screen->SetCursor(crHourGlass);
  v.HideForm();
  EXPECT_EQ(Screen->Cursor(), crDefault) << "hiding a hidden indicator sets the default cursor";

  v.SetProsentti(60);
  EXPECT_EQ(Screen->Cursor(), 10) << "a percentage shows its cursor also while hidden";
}

TEST_F(JuppariTest, OneProgramWideIndicatorAndNothingWithoutIt) {
  // The rest depends on starting without an indicator, so one left behind by another test stops
  // this one here.
  ASSERT_EQ(Vuzir(), nullptr);
  ASSERT_EQ(VuzirCursor(), nullptr);
  Screen->SetCursor(crHandPoint);
  VuzirShowForm();
  VuzirSetProsentti(50);
  EXPECT_FALSE(VuzirVisible());
  EXPECT_EQ(VuzirProsentti(), 0);
  VuzirHideForm();
  EXPECT_EQ(Screen->Cursor(), crHandPoint) << "no indicator: nothing happens";
  {
    // Without an indicator the scope object has nothing to show, and says so.
    TVuzirNaytto n;
    EXPECT_FALSE(n.Nayttaa());
  }
  {
    // Constructing the object registers it as the program's indicator, and its destructor takes it
    // away again.
    TVuzir v;
    EXPECT_EQ(Vuzir(), &v);
    EXPECT_EQ(VuzirJuppari(), &v);
    EXPECT_EQ(VuzirCursor(), v.Cursor());
    VuzirShowForm();
    EXPECT_TRUE(v.Visible());
    VuzirHideForm();
  }
  EXPECT_EQ(Vuzir(), nullptr) << "removed when it goes";
  EXPECT_EQ(VuzirCursor(), nullptr);
}

// The work raises: the busy cursor must not stay behind.
TEST_F(JuppariTest, ScopeHidesWhenWorkRaisesAndLeavesAnOuterShowAlone) {
  TVuzir v;
  Screen->SetCursor(crHandPoint);
  auto work = [&] {
    // Its destructor runs as the exception leaves the lambda, and that is what hides the
    // indicator; no handler in the work does it.
    TVuzirNaytto n;
    EXPECT_TRUE(n.Nayttaa());
    for (int i = 0; i < 10; ++i) {
      v.Update(i, 10);
      if (i == 4) throw std::runtime_error("levy täynnä");
    }
  };
  EXPECT_THROW(work(), std::runtime_error);
  EXPECT_FALSE(v.Visible());
  EXPECT_EQ(Screen->Cursor(), crHandPoint);

  v.ShowForm(nullptr);
  v.SetProsentti(30);
  try {
    // This scope did not show the indicator, so it must not hide it either when the exception ends
    // it.
    TVuzirNaytto inner;
    EXPECT_FALSE(inner.Nayttaa()) << "already shown by an outer operation";
    throw EAbort(QStringLiteral("keskeytetty"));
  } catch (const EAbort&) {
  }
  EXPECT_TRUE(v.Visible()) << "the outer operation still shows it";
  v.HideForm();
  EXPECT_EQ(Screen->Cursor(), crHandPoint);
}

// A second show while shown must not take the progress cursor as the one to
// restore.
TEST_F(JuppariTest, SecondShowDoesNotLeaveAProgressCursorBehind) {
  TVuzir v;
  Screen->SetCursor(crIBeam);
  v.ShowForm(nullptr);
  v.SetProsentti(70);
  // The progress starts again from the first cursor, while crIBeam stays the one to restore.
  v.ShowForm(nullptr);
  EXPECT_EQ(Screen->Cursor(), 1);
  v.HideForm();
  EXPECT_EQ(Screen->Cursor(), crIBeam);
}

// A percentage set while hidden shows its progress cursor; a show after it
// must not take that cursor as the one to restore, or hiding would leave
// the progress cursor for good.
TEST_F(JuppariTest, AShowAfterAHiddenPercentageRestoresTheDefaultCursor) {
  TVuzir v;
  v.SetProsentti(30);
  ASSERT_EQ(Screen->Cursor(), 5);
  v.ShowForm(nullptr);
  EXPECT_EQ(Screen->Cursor(), 1);
  v.HideForm();
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(JuppariTest, PercentageFromAWorkThreadReachesTheCursorOnTheMainThread) {
  TVuzir v;
  v.ShowForm(nullptr);
  std::thread t([&v] {
    v.SetProsentti(45);
    v.SetProsentti(80);
  });
  // The thread can end before the main thread has handled any of its steps. If SetProsentti waited
  // for the main thread, this join would never return.
  t.join();
  EXPECT_EQ(v.Prosentti(), 80) << "the value is there at once";
  while (CheckSynchronize()) {
  }
  EXPECT_EQ(Screen->Cursor(), 14);
  std::thread h([&v] { v.HideForm(); });
  h.join();
  // Hidden at once by the thread's call; the cursor follows when the main thread runs the waiting
  // step.
  EXPECT_FALSE(v.Visible());
  while (CheckSynchronize()) {
  }
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

// The main screen that owns the indicator may go while a thread's step for
// it waits, and the next one be made at the same address.
TEST_F(JuppariTest, AStepQueuedForAGoneIndicatorDoesNothingToTheNextOne) {
  Screen->SetCursor(crHandPoint);
  // Storage of our own with placement new guarantees that both indicators get the same address,
  // which ordinary allocation would only do by chance.
  alignas(TVuzir) unsigned char paikka[sizeof(TVuzir)];
  auto* vanha = new (paikka) TVuzir;
  std::thread t([vanha] {
    vanha->ShowForm(nullptr);
    vanha->SetProsentti(50);
  });
  t.join();
  vanha->~TVuzir();
  auto* uusi = new (paikka) TVuzir;
  // The old indicator's steps run only now, with the new one at their address. Comparing addresses
  // would therefore not tell the two apart.
  while (CheckSynchronize()) {
  }
  EXPECT_FALSE(uusi->Visible());
  EXPECT_EQ(Screen->Cursor(), crHandPoint) << "no progress cursor from the gone indicator's steps";
  // Placement new needs the destructor called by hand. The checks before it are EXPECT and not
  // ASSERT, because leaving early would skip it and keep the indicator registered.
  uusi->~TVuzir();
}

TEST_F(JuppariTest, CursorImagesFillClockwiseFromEmptyToFull) {
  TVuzir v;
  for (int i = 1; i <= TVuzirCursor::CursorCount; ++i) EXPECT_TRUE(Screen->HasCursorImage(i)) << i;
  // Drawn when shown: the cursor of 50 % is that image.
  v.ShowForm(nullptr);
  v.SetProsentti(50);
  while (CheckSynchronize()) {
  }
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  TBitmap nine;
  TVuzirCursor::DrawProgressCursor(9, nine);
  // Both pictures are brought to the same pixel format first, or equal colours could compare as
  // different values.
  const QImage shown = QGuiApplication::overrideCursor()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage drawn = nine.ToImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(shown.size(), drawn.size());
  EXPECT_EQ(shown.pixel(26, 17), drawn.pixel(26, 17)) << "the filled quarter";
  EXPECT_EQ(qAlpha(shown.pixel(31, 0)), 0) << "see-through where nothing is drawn";
  v.HideForm();
  while (CheckSynchronize()) {
  }
  EXPECT_FALSE(Screen->HasCursorImage(TVuzirCursor::CursorCount + 1));
  TBitmap bad;
  TVuzirCursor::DrawProgressCursor(1, bad);
  // Only the program's own cursor numbers can be given an image.
  EXPECT_THROW(Screen->SetCursorImage(crHourGlass, bad, 0, 0), EInvalidOperation) << "the platform's own numbers";

  TBitmap empty, half, full;
  TVuzirCursor::DrawProgressCursor(1, empty);
  TVuzirCursor::DrawProgressCursor(9, half);
  TVuzirCursor::DrawProgressCursor(17, full);
  JuppariSave(QStringLiteral("juppari1.png"), empty);
  JuppariSave(QStringLiteral("juppari9.png"), half);
  JuppariSave(QStringLiteral("juppari17.png"), full);
  EXPECT_EQ(empty.Width(), 32);
  EXPECT_EQ(empty.Height(), 32);
  // Upper-right quarter of the circle (filled first) and lower-left (last).
  const TPoint firstQuarter(26, 17), lastQuarter(17, 25);
  EXPECT_EQ(empty.Pixel(firstQuarter.X, firstQuarter.Y), clWhite);
  EXPECT_EQ(empty.Pixel(lastQuarter.X, lastQuarter.Y), clWhite);
  EXPECT_EQ(half.Pixel(firstQuarter.X, firstQuarter.Y), clGray);
  EXPECT_EQ(half.Pixel(lastQuarter.X, lastQuarter.Y), clWhite);
  EXPECT_EQ(full.Pixel(firstQuarter.X, firstQuarter.Y), clGray);
  EXPECT_EQ(full.Pixel(lastQuarter.X, lastQuarter.Y), clGray);
  EXPECT_EQ(full.Pixel(31, 0), full.TransparentColor()) << "nothing drawn in the corner";
}

}  // namespace
