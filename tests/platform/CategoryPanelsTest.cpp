// Category panels: stacked in order, collapse to their header and back,
// events on both, the group scrolls when they do not fit.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "platform/CategoryPanels.h"
#include "platform/Forms.h"

namespace {

TEST(CategoryPanelsTest, PanelsStackAndCollapse) {
  TForm form;
  form.SetBounds(0, 0, 400, 500);
  auto* group = new TCategoryPanelGroup(&form);
  group->SetParent(&form);
  group->SetBounds(0, 0, 250, 300);
  QStringList log;
  std::vector<TCategoryPanel*> panels;
  for (int i = 0; i < 3; ++i) {
    auto* p = new TCategoryPanel(&form);
    p->SetCaption(QStringLiteral("Paneeli %1").arg(i));
    p->SetHeight(100 + 10 * i);
    p->SetPanelGroup(group);
    p->OnCollapse = [&log, i](TObject*) { log << QStringLiteral("collapse %1").arg(i); };
    p->OnExpand = [&log, i](TObject*) { log << QStringLiteral("expand %1").arg(i); };
    panels.push_back(p);
  }
  ASSERT_EQ(group->PanelCount(), 3);
  EXPECT_EQ(group->Panels(2), panels[2]);
  // 100 + 110 + 120 do not fit in 300: the group scrolls.
  EXPECT_TRUE(group->VertScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(panels[1]->BoundsRect(), TRect(0, 100, group->ClientWidth(), 210));
  EXPECT_EQ(panels[2]->Top(), 210);

  // A child aligned to the panel's client area sits under the header.
  auto* inner = new TCustomControl(&form);
  inner->SetParent(panels[0]);
  inner->SetAlign(alClient);
  EXPECT_EQ(inner->BoundsRect(), TRect(0, 24, panels[0]->Width(), 100));

  SendClick(panels[0], 20, 10);  // the header
  EXPECT_TRUE(panels[0]->Collapsed());
  EXPECT_EQ(panels[0]->Height(), 24);
  EXPECT_EQ(panels[1]->Top(), 24);
  EXPECT_FALSE(group->VertScrollBar()->IsScrollBarVisible());
  SendClick(panels[1], 20, 50);  // the body: nothing
  EXPECT_FALSE(panels[1]->Collapsed());

  group->CollapseAll();
  EXPECT_EQ(panels[2]->Top(), 48);
  panels[0]->Expand();
  EXPECT_EQ(panels[0]->Height(), 100);  // the height it had
  EXPECT_EQ(panels[1]->Top(), 100);
  EXPECT_EQ(log, (QStringList{"collapse 0", "collapse 1", "collapse 2", "expand 0"}));

  delete panels[1];
  EXPECT_EQ(group->PanelCount(), 2);
  EXPECT_EQ(panels[2]->Top(), 100);
}

}  // namespace
