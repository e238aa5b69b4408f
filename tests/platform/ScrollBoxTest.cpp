// Scroll box: ranges from the children, scrolling moves the children,
// ScrollInView, the frame and the bars take room from the client area.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>
#include <memory>

#include "platform/Forms.h"
#include "platform/ScrollBox.h"

namespace {

class ScrollBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 500, 600);
    box = new TScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBorderStyle(bsNone);
    box->SetBounds(0, 0, 200, 100);
    child = new TCustomControl(form.get());
    child->SetParent(box);
    child->SetBounds(10, 300, 50, 40);
  }
  std::unique_ptr<TForm> form;
  TScrollBox* box = nullptr;
  TCustomControl* child = nullptr;
};

TEST_F(ScrollBoxTest, ScrollingMovesTheChildren) {
  TControlScrollBar* v = box->VertScrollBar();
  EXPECT_EQ(v->Range(), 340);
  EXPECT_TRUE(v->IsScrollBarVisible());
  EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(box->ClientHeight(), 100);
  EXPECT_LT(box->ClientWidth(), 200);  // the vertical bar takes its room

  auto* top = new TCustomControl(form.get());
  top->SetParent(box);
  top->SetHeight(30);
  top->SetAlign(alTop);
  EXPECT_EQ(top->BoundsRect(), TRect(0, 0, box->ClientWidth(), 30));

  v->SetPosition(100);
  EXPECT_EQ(v->Position(), 100);
  EXPECT_EQ(child->Top(), 200);
  EXPECT_EQ(top->Top(), -100);
  EXPECT_EQ(v->Range(), 340);  // the range does not move with the children

  v->SetPosition(1000);  // no further than the end
  EXPECT_EQ(v->Position(), 240);
  EXPECT_EQ(child->Top(), 60);
  v->SetPosition(-5);
  EXPECT_EQ(v->Position(), 0);
  EXPECT_EQ(child->Top(), 300);
  EXPECT_EQ(top->Top(), 0);

  // The user's scroll bar does the same.
  QScrollBar* bar = nullptr;
  for (QScrollBar* b : box->Widget()->findChildren<QScrollBar*>())
    if (b->orientation() == Qt::Vertical) bar = b;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maximum(), 240);
  bar->setValue(40);
  EXPECT_EQ(v->Position(), 40);
  EXPECT_EQ(child->Top(), 260);
}

TEST_F(ScrollBoxTest, ScrollInViewAndGrowingTheBox) {
  box->ScrollInView(child);
  EXPECT_EQ(box->VertScrollBar()->Position(), 240);
  EXPECT_EQ(child->BoundsRect(), TRect(10, 60, 60, 100));
  box->ScrollInView(child);  // already in view
  EXPECT_EQ(box->VertScrollBar()->Position(), 240);

  // Room for everything: no bar, back to the start.
  box->SetHeight(400);
  EXPECT_FALSE(box->VertScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(box->VertScrollBar()->Position(), 0);
  EXPECT_EQ(child->Top(), 300);
  EXPECT_EQ(box->ClientWidth(), 200);

  // The wheel scrolls when the box has somewhere to go.
  box->SetHeight(100);
  SendMouseWheel(box, -120, {}, 5, 5);
  EXPECT_GT(box->VertScrollBar()->Position(), 0);
}

// The bars the user sees follow a child resized, moved, hidden or shown,
// not only the box's own layout.
TEST_F(ScrollBoxTest, TheBarsFollowTheChildren) {
  QScrollBar* vaaka = nullptr;
  QScrollBar* pysty = nullptr;
  for (QScrollBar* b : box->Widget()->findChildren<QScrollBar*>())
    (b->orientation() == Qt::Horizontal ? vaaka : pysty) = b;
  ASSERT_NE(vaaka, nullptr);
  ASSERT_NE(pysty, nullptr);
  EXPECT_FALSE(pysty->isHidden());
  EXPECT_TRUE(vaaka->isHidden());

  child->SetWidth(400);
  EXPECT_FALSE(vaaka->isHidden());
  EXPECT_EQ(vaaka->maximum(), 410 - box->ClientWidth());
  EXPECT_EQ(pysty->maximum(), 340 - box->ClientHeight());

  child->SetVisible(false);
  EXPECT_TRUE(vaaka->isHidden());
  EXPECT_TRUE(pysty->isHidden());
  child->SetVisible(true);
  EXPECT_FALSE(vaaka->isHidden());
  EXPECT_FALSE(pysty->isHidden());

  // Scrolled to the end, a child shrunk brings the view back with it.
  box->HorzScrollBar()->SetPosition(1000);
  EXPECT_EQ(box->HorzScrollBar()->Position(), vaaka->maximum());
  child->SetBounds(child->Left(), 10, 50, 40);
  EXPECT_TRUE(vaaka->isHidden());
  EXPECT_TRUE(pysty->isHidden());
  EXPECT_EQ(box->HorzScrollBar()->Position(), 0);
  EXPECT_EQ(child->Left(), 10);
}

TEST_F(ScrollBoxTest, FrameMovesTheClientArea) {
  box->SetBorderStyle(bsSingle);
  box->SetBounds(5, 5, 200, 400);
  EXPECT_EQ(box->ClientWidth(), 196);
  EXPECT_EQ(box->ClientHeight(), 396);
  const TPoint f = form->ClientOrigin(), b = box->ClientOrigin();
  EXPECT_EQ(b.X - f.X, 7);
  EXPECT_EQ(b.Y - f.Y, 7);

  box->SetAutoScroll(false);
  box->VertScrollBar()->SetRange(1000);
  EXPECT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
  box->VertScrollBar()->SetPosition(50);
  EXPECT_EQ(child->Top(), 250);
}

}  // namespace
