/*
 * Places dialogs over their owners, applies a default font, looks up parent forms and parks
 * anchors on real forms, then reads the resulting properties back. The default font and the anchor
 * store outlive a single call and belong to no form, so the tests that touch them finish by
 * emptying them with FreeFormUtil. Positions are worked out from the first monitor, so they hold
 * for whatever size the screen has.
 */
#include "controls/FormUtil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "support/UpotettuLomake.h"

namespace {

TEST(FormUtilTest, CenterFormOverItsOwnerWithinTheMonitor) {
  const TMonitor m = Screen->Monitors(0);
  TForm owner;
  TForm dialog;
  struct Case {
    const char* name;
    TRect owner;
    int width, height;
    int left, top;
  };
  // Expected positions are the owner's edge plus half the difference in size: 100 + (400 - 200) /
  // 2 = 200 in the first row. With a dialog wider than its owner the difference is negative: 100 +
  // (200 - 300) / 2 = 50. A result before the monitor's left or top edge is moved to that edge,
  // and one starting beyond the right edge goes to the left edge.
  const Case cases[] = {
      {"centred", TRect(100, 100, 500, 400), 200, 100, 200, 200},
      {"wider than the owner", TRect(100, 100, 300, 300), 300, 100, 50, 150},
      {"left of the monitor", TRect(m.Left() + 10, 100, m.Left() + 110, 300), 300, 100, m.Left(), 150},
      {"above the monitor", TRect(100, m.Top() + 5, 300, m.Top() + 25), 100, 200, 150, m.Top()},
      // Reaching past the right edge from inside is left as it is.
      {"past the right edge", TRect(m.Left() + m.Width() - 100, 100, m.Left() + m.Width() + 100, 300), 300, 100,
       m.Left() + m.Width() - 150, 150},
      {"right of the monitor", TRect(m.Left() + m.Width() + 200, 100, m.Left() + m.Width() + 400, 300), 100, 100,
       m.Left(), 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner.SetBoundsRect(c.owner);
    dialog.SetBounds(0, 0, c.width, c.height);
    CenterForm(&dialog, &owner);
    EXPECT_EQ(dialog.Left(), c.left);
    EXPECT_EQ(dialog.Top(), c.top);
    EXPECT_EQ(dialog.Width(), c.width) << "the size is kept";
  }
  dialog.SetBounds(0, 0, 200, 100);
  // Without an owner the monitor's own rectangle takes the owner's place.
  CenterForm(&dialog, nullptr);
  EXPECT_EQ(dialog.Left(), m.Left() + (m.Width() - 200) / 2);
  EXPECT_EQ(dialog.Top(), m.Top() + (m.Height() - 100) / 2);
}

// Over a form embedded in a window the dialog goes over that form's place
// on the screen: its Left and Top are relative to its parent.
TEST(FormUtilTest, CenterFormOverAnEmbeddedOwner) {
  TUpotettuLomake u;
  TForm dialog;
  dialog.SetBounds(0, 0, 200, 100);
  CenterForm(&dialog, &u.Upotettu);
  EXPECT_EQ(dialog.Left(), u.Ruudulla.x() + (560 - 200) / 2);
  EXPECT_EQ(dialog.Top(), u.Ruudulla.y() + (400 - 100) / 2);
}

TEST(FormUtilTest, DefaultFontAndParentForm) {
  TForm form;
  const QString name = form.Font()->Name();
  // A null name and a size of 0 each leave that part of the font as it was, so name and size can
  // be set separately.
  SetDefaultFont(QString(), 10);
  ApplyDefaultFont(&form);
  EXPECT_EQ(form.Font()->Name(), name);
  EXPECT_EQ(form.Font()->Size(), 10);
  SetDefaultFont(QStringLiteral("DejaVu Sans"), 0);
  ApplyDefaultFont(&form);
  EXPECT_EQ(form.Font()->Name(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(form.Font()->Size(), 10);
  FreeFormUtil();
  // Neither part is set any more, so later tests get no font from here.
  SetDefaultFont(QString(), 0);

  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  auto* edit = new TEdit(&form);
  edit->SetParent(panel);
  EXPECT_EQ(FindParentForm(edit), &form);
  EXPECT_EQ(FindParentForm(&form), nullptr) << "the control itself does not count";
  SetParentFormEnabled(edit, false);
  EXPECT_FALSE(form.Enabled());
  // The form has no parent form of its own, yet passing it must act on the form itself.
  SetParentFormEnabled(&form, true);
  EXPECT_TRUE(form.Enabled());
}

TEST(FormUtilTest, AnchorsAreParkedAndRestoredByName) {
  TForm form;
  auto* named = new TButton(&form);
  named->SetName(QStringLiteral("OkBtn"));
  named->SetParent(&form);
  named->SetAnchors(TAnchors{akRight, akBottom});
  auto* unnamed = new TButton(&form);
  unnamed->SetParent(&form);
  unnamed->SetAnchors(TAnchors{akLeft, akBottom});
  StoreAnchors(&form);
  EXPECT_EQ(named->Anchors(), (TAnchors{akLeft, akTop}));
  EXPECT_EQ(unnamed->Anchors(), (TAnchors{akLeft, akBottom})) << "an unnamed control is left alone";
  ASSERT_EQ(AnchorsStorage().size(), 2u);
  // The unnamed button still takes an entry, with an empty name, so the store has two entries for
  // one parked control.
  EXPECT_TRUE(AnchorsStorage()[1].Name.isEmpty());
  RestoreAnchors(&form);
  EXPECT_EQ(named->Anchors(), (TAnchors{akRight, akBottom}));
  FreeFormUtil();
  EXPECT_TRUE(AnchorsStorage().empty());
}

}  // namespace
