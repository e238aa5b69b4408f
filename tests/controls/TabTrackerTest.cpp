#include "controls/TabTracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"

namespace {

// An edit on a shown form, holding the focus: the keys go to it.
TEdit* FocusedEdit(TForm& form) {
  auto* e = new TEdit(&form);
  e->SetParent(&form);
  form.Show();
  e->SetFocus();
  Application->ProcessMessages();
  return e;
}

TEST(TabTrackerTest, ReportsTabWithTheShiftState) {
  TForm form;
  TEdit* e = FocusedEdit(form);
  std::vector<bool> seen;
  {
    TTabTracker t;
    t.SetOnTabPress([&](TObject* s, bool shift, bool&) {
      EXPECT_EQ(s, &t);
      seen.push_back(shift);
    });
    SendKeyDown(e, VK_SHIFT, TShiftState{ssShift});
    SendKey(e, VK_TAB, TShiftState{ssShift});
    SendKeyUp(e, VK_SHIFT);
    SendKey(e, VK_TAB);
  }
  EXPECT_FALSE(static_cast<bool>(Application->OnMessage)) << "the handler is given back";
  SendKey(e, VK_TAB);
  EXPECT_EQ(seen, std::vector<bool>({true, false}));
  form.Hide();
}

// Two card editors' trackers: the first goes while the second lives; the
// second still reports Tab, and when it goes nothing of either is left.
TEST(TabTrackerTest, TrackersMayGoInTheOrderTheyCame) {
  TForm form;
  TEdit* e = FocusedEdit(form);
  int alkuperainen = 0;
  const TMessageEvent vanha = Application->OnMessage;
  Application->OnMessage = [&](TAppMessage& Msg, bool&) {
    if (Msg.Kind == TAppMessage::KeyDown && Msg.Key == VK_TAB) ++alkuperainen;
  };
  int ekat = 0, tokat = 0;
  auto eka = std::make_unique<TTabTracker>();
  eka->SetOnTabPress([&](TObject*, bool, bool&) { ++ekat; });
  auto toka = std::make_unique<TTabTracker>();
  toka->SetOnTabPress([&](TObject*, bool, bool&) { ++tokat; });
  SendKey(e, VK_TAB);
  EXPECT_EQ(ekat, 1);
  EXPECT_EQ(tokat, 1);
  eka.reset();
  SendKey(e, VK_TAB);
  EXPECT_EQ(ekat, 1);
  EXPECT_EQ(tokat, 2);
  EXPECT_EQ(alkuperainen, 2) << "the program's own handler still hears every message";
  toka.reset();
  SendKey(e, VK_TAB);
  EXPECT_EQ(tokat, 2);
  EXPECT_EQ(alkuperainen, 3);
  Application->OnMessage = vanha;
  form.Hide();
}

// Card editors close in any order: once the last tracker goes, the
// application has no handler of theirs left.
TEST(TabTrackerTest, NothingIsLeftWhenTheFirstGoesFirst) {
  const TMessageEvent vanha = Application->OnMessage;
  Application->OnMessage = nullptr;
  auto eka = std::make_unique<TTabTracker>();
  auto toka = std::make_unique<TTabTracker>();
  auto kolmas = std::make_unique<TTabTracker>();
  eka.reset();
  toka.reset();
  EXPECT_TRUE(static_cast<bool>(Application->OnMessage)) << "the third still listens";
  kolmas.reset();
  EXPECT_FALSE(static_cast<bool>(Application->OnMessage));
  Application->OnMessage = vanha;
}

}  // namespace
