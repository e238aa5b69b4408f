#include "controls/TabTracker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"

namespace {

TEST(TabTrackerTest, ReportsTabWithTheShiftState) {
  TForm form;
  auto* e = new TEdit(&form);
  e->SetParent(&form);
  form.Show();
  e->SetFocus();
  Application->ProcessMessages();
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

}  // namespace
