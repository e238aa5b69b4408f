/*
 * Renders check boxes into small bitmaps and compares the pictures: unchecked, checked and grayed
 * must differ pairwise, and an unsupported kind or bitmap number must be refused.
 */
#include "platform/FrameControl.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/Graphics.h"

namespace {
QImage FrameControlBox(unsigned state) {
  TBitmap b(20, 20);
  b.Canvas()->Brush()->SetColor(clWhite);
  b.Canvas()->FillRect(TRect(0, 0, 20, 20));
  // A non-fatal check, because GoogleTest's ASSERT macros cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(DrawFrameControl(b.Canvas(), TRect(2, 2, 18, 18), DFC_BUTTON, state));
  return b.ToImage();
}
}  // namespace

TEST(FrameControlTest, CheckButtonStatesLookDifferentAndOtherKindsAreRefused) {
  const QImage off = FrameControlBox(DFCS_BUTTONCHECK);
  const QImage on = FrameControlBox(DFCS_BUTTONCHECK | DFCS_CHECKED);
  const QImage grayed = FrameControlBox(DFCS_BUTTON3STATE | DFCS_CHECKED);
  EXPECT_NE(off, on);
  EXPECT_NE(on, grayed);
  EXPECT_NE(off, grayed);
  TBitmap b(10, 10);
  EXPECT_FALSE(DrawFrameControl(b.Canvas(), TRect(0, 0, 10, 10), 3, DFCS_BUTTONCHECK));
}

TEST(FrameControlTest, CheckBoxesBitmapHoldsFourByThreeBoxes) {
  const std::unique_ptr<TBitmap> b = LoadSystemBitmap(OBM_CHECKBOXES);
  ASSERT_TRUE(b);
  EXPECT_GT(b->Width(), 0);
  // With no remainder, one box measures exactly Width / 4 by Height / 3.
  EXPECT_EQ(b->Width() % 4, 0);
  EXPECT_EQ(b->Height() % 3, 0);
  EXPECT_EQ(LoadSystemBitmap(1), nullptr);
}
