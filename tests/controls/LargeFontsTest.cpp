/*
 * Checks sizes scaled by screen resolution, a scroll bar that holds its value within range, and a
 * panel whose alignment and borders are picked with the mouse. The resolution is a program-wide
 * setting that TScreenPixelsScope replaces for the length of a block, so the results do not depend
 * on the real screen.
 */
#include "controls/LargeFonts.h"

#include <gtest/gtest.h>

#include "controls/AlgnCtrl.h"
#include "controls/QuorScrollbar.h"
#include "platform/Forms.h"

namespace {

TEST(LargeFontsTest, ScalingTable) {
  struct Case {
    int ppi;
    int value;
    uint8_t mode;
    float factor;
    int scaled;
  };
  // Mode 0 cuts the fraction off: 21 * 144 / 96 = 31.5 gives 31. Mode 1 also multiplies by the
  // factor and rounds, halves going to the even number: 1.5 gives 2 but 4.5 gives 4. At 96 the
  // value is returned unchanged whatever the factor, and modes 7 and 9 leave it alone too.
  const Case cases[] = {
      {96, 10, 0, 1.0f, 10},   {96, 10, 1, 0.9f, 10},  {96, 10, 1, 1.3f, 10},  {96, 17, 7, 1.0f, 17},
      {120, 17, 0, 1.0f, 21},  {144, 21, 0, 1.0f, 31}, {144, 14, 0, 1.0f, 21}, {144, 10, 1, 0.9f, 13},
      {144, 1, 1, 1.0f, 2},    {144, 3, 1, 1.0f, 4},   {120, 10, 1, 1.3f, 16}, {144, 200, 0, 1.0f, 300},
      {144, 17, 9, 1.0f, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ppi << " dpi, " << c.value << " mode " << int(c.mode));
    TScreenPixelsScope dpi(c.ppi);
    EXPECT_EQ(ScaleByDpi(c.value, c.mode, c.factor), c.scaled);
  }
  TScreenPixelsScope dpi(120);
  // 21 * 96 / 120 is 16.8, cut to 16 in mode 0 and rounded to 17 in mode 1.
  EXPECT_EQ(UnscaleByDpi(21, 0), 16);
  EXPECT_EQ(UnscaleByDpi(21, 1), 17);
  EXPECT_EQ(ScaleByDpi90(10), 11);
  EXPECT_EQ(ScaleByDpi130(10), 16);
}

TEST(LargeFontsTest, ZeroPixelsAndOverflowRaise) {
  {
    TScreenPixelsScope dpi(0);
    EXPECT_THROW(ScaleByDpi(10), TLargeFontsException);
    EXPECT_THROW(UnscaleByDpi(10), TLargeFontsException);
  }
  TScreenPixelsScope dpi(192);
  // Doubled at 192, the value is 4000000000, more than a 32-bit signed integer holds, so it must
  // raise and not wrap round.
  EXPECT_THROW(ScaleByDpi(2000000000, 1, 1.0f), ERangeError);
  EXPECT_EQ(ScreenPixels(), 192);
}

TEST(QuorScrollBarTest, SetSimpleAndClampedValue) {
  TQuorScrollBar bar;
  // Ten items on a page of ten all fit, so there is nothing to scroll.
  bar.SetSimple(10, 10, 1);
  EXPECT_TRUE(bar.NoScroll());
  EXPECT_EQ(bar.Value(), 0);
  bar.SetSimple(0, 5, 1);
  EXPECT_TRUE(bar.NoScroll());
  EXPECT_EQ(bar.Value(), 0);

  bar.SetSimple(100, 10, 1);
  EXPECT_FALSE(bar.NoScroll());
  EXPECT_EQ(bar.Max(), 99);
  EXPECT_EQ(bar.PageSize(), 10);
  EXPECT_EQ(bar.LargeChange(), 10);
  bar.SetValue(500);
  // Max is the last item, 99, but the value stops at 100 - 10 = 90, where the last page is full.
  EXPECT_EQ(bar.Position(), 90);
  EXPECT_EQ(bar.Value(), 90);
  bar.SetValue(-5);
  EXPECT_EQ(bar.Value(), 0);

  bar.SetSimple(5, 10, 1);
  EXPECT_TRUE(bar.NoScroll());
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_THROW(bar.SetSimple(100000, 40000, 1), ERangeError);
}

TEST(AlignControlTest, ClicksPickAlignmentAndMarginsSwitchBorders) {
  TForm form;
  form.SetBounds(0, 0, 300, 200);
  auto* panel = new TBorderPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(10, 10, 150, 90);
  TAlignControl* inner = panel->AlignControl();
  EXPECT_EQ(inner->Left(), 5);
  EXPECT_EQ(inner->Top(), 5);
  EXPECT_EQ(inner->Width(), 150 - 11);
  EXPECT_EQ(inner->Height(), 90 - 10);
  EXPECT_EQ(inner->BorderBits(), 0);
  EXPECT_EQ(inner->Caption(), QStringLiteral("Contents"));

  int clicks = 0;
  panel->OnClick = [&](TObject*) { ++clicks; };
  SendClick(inner, inner->Width() / 2, inner->Height() / 2);
  EXPECT_EQ(inner->HorizAlign(), haCenter);
  EXPECT_EQ(inner->VertAlign(), vaCenter);
  EXPECT_EQ(clicks, 1) << "a click on the inner control is the panel's";
  // The place of the click picks both alignments at once: near the right edge and the top here,
  // the middle in the click before.
  SendClick(inner, inner->Width() - 2, 2);
  EXPECT_EQ(inner->HorizAlign(), haRight);
  EXPECT_EQ(inner->VertAlign(), vaTop);

  // These coordinates are the panel's own: y = 3 lies in the margin of 5 above the inner control,
  // so the click switches a border and not the alignment.
  SendMouseDown(panel, mbLeft, {ssLeft}, 60, 3);
  SendMouseUp(panel, mbLeft, {}, 60, 3);
  EXPECT_EQ(inner->BorderBits(), 1);
  SendMouseDown(panel, mbLeft, {ssLeft}, 2, 88);
  SendMouseUp(panel, mbLeft, {}, 2, 88);
  // The second click adds 4 and 8 and leaves the first border's bit on.
  EXPECT_EQ(inner->BorderBits(), 1 | 4 | 8) << "a corner switches two borders";
  panel->SetCaption(QStringLiteral("Teksti"));
  EXPECT_EQ(inner->Caption(), QStringLiteral("Teksti"));
}

}  // namespace
