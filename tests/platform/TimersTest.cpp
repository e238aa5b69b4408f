/*
 * Checks that a TTimer fires from the event loop, stops, restarts its count and ends with its
 * owner. PumpUntil with a condition that is never true serves as a wait during which a live timer
 * could fire.
 */
#include "platform/Timers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "support/TestSupport.h"

namespace {

using testsupport::PumpUntil;

TEST(TimerTest, FiresWhilePumpingAndStopsWhenDisabled) {
  TComponent owner;
  auto* timer = new TTimer(&owner);
  EXPECT_EQ(timer->Interval(), 1000u);
  EXPECT_TRUE(timer->Enabled());
  int fired = 0;
  TObject* sender = nullptr;
  timer->SetInterval(10);
  timer->OnTimer = [&](TObject* s) {
    ++fired;
    sender = s;
  };
  EXPECT_EQ(fired, 0);  // nothing without the loop
  EXPECT_TRUE(PumpUntil([&] { return fired >= 3; }, 3000));
  EXPECT_EQ(sender, timer);

  timer->SetEnabled(false);
  EXPECT_FALSE(timer->Active());
  const int before = fired;
  PumpUntil([] { return false; }, 60);
  EXPECT_EQ(fired, before);

  timer->SetEnabled(true);
  timer->SetInterval(0);  // zero stops it as well
  PumpUntil([] { return false; }, 60);
  EXPECT_EQ(fired, before);
}

TEST(TimerTest, SettingIntervalRestartsTheCount) {
  TTimer timer;
  int fired = 0;
  timer.OnTimer = [&](TObject*) { ++fired; };
  timer.SetInterval(150);
  QElapsedTimer t;
  t.start();
  // Restart the count twice before it could run out.
  PumpUntil([] { return false; }, 100);
  // The interval alternates between 150 and 151 so that each call brings a new value. Without a
  // restart the timer would fire during the second wait. Two waits of 100 and one interval make
  // about 350 ms, so the limit of 300 leaves room for timer inaccuracy.
  timer.SetInterval(151);
  PumpUntil([] { return false; }, 100);
  timer.SetInterval(150);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(PumpUntil([&] { return fired > 0; }, 3000));
  EXPECT_GE(t.elapsed(), 300);
}

TEST(TimerTest, FreedWithItsOwner) {
  int fired = 0;
  {
    TComponent owner;
    auto* timer = new TTimer(&owner);
    timer->SetInterval(5);
    timer->OnTimer = [&](TObject*) { ++fired; };
  }
  PumpUntil([] { return false; }, 40);
  EXPECT_EQ(fired, 0);
}

}  // namespace
