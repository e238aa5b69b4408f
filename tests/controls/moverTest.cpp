/*
 * Checks mouse-driven moving and resizing of a control, the rubber-band rectangle and the movable
 * splitter line. The mover tests send mouse events to a real panel whose handlers pass them on: a
 * hover picks the edge, a press starts a move or a resize by that edge, and the release ends it.
 * The order matters, since a press relies on the edge chosen by the hover before it. The two
 * drawing classes are tested on bitmaps painted black, so that drawn pixels show up as white.
 */
#include "controls/mover.h"

#include <gtest/gtest.h>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

namespace {

// A panel whose mouse events go to a mover, as the layout editors wire it.
class MoverTest : public ::testing::Test {
 protected:
  MoverTest() {
    form.SetBounds(0, 0, 400, 300);
    panel = new TPanel(&form);
    // The form owns the panel and frees it, so the fixture has no delete.
    panel->SetParent(&form);
    panel->SetBounds(50, 40, 100, 60);
    mover.SetControl(panel);
    // Coordinates arrive relative to the panel's own corner, not the form's, and go to the mover
    // unchanged.
    panel->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) { mover.MouseDown(b, s, x, y); };
    panel->OnMouseMove = [this](TObject*, TShiftState s, int x, int y) { mover.MouseMove(s, x, y); };
    panel->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) { mover.MouseUp(b, s, x, y); };
    form.Show();
  }
  ~MoverTest() override {
    form.Hide();
    Application->ProcessMessages();
  }
  TForm form;
  TPanel* panel = nullptr;
  // Declared after the form, so the mover is destroyed before the form and the panel it points to.
  TControlMover mover;
};

TEST_F(MoverTest, HoverPicksEdgesAndCursors) {
  struct Case {
    int x, y;
    int siirto;
    TCursor cursor;
  };
  // Siirto is a sum of edge bits: 1 top, 2 right, 4 bottom, 8 left. On this 100 x 60 panel (2, 58)
  // is near the left and bottom edges, giving 8 + 4 = 12, while the middle gives 0.
  const Case cases[] = {
      {2, 2, 9, crSizeNWSE},    {2, 58, 12, crSizeNESW}, {2, 30, 8, crSizeWE},   {98, 2, 3, crSizeNESW},
      {98, 58, 6, crSizeNWSE},  {98, 30, 2, crSizeWE},   {50, 2, 1, crSizeNS},   {50, 58, 4, crSizeNS},
      {50, 30, 0, crDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    SendMouseMove(panel, {}, c.x, c.y);
    EXPECT_EQ(mover.Siirto(), c.siirto);
    EXPECT_EQ(panel->Cursor(), c.cursor);
  }
  mover.SetAllowNS(false);
  SendMouseMove(panel, {}, 50, 2);
  EXPECT_EQ(mover.Siirto(), 0) << "no vertical edges";
  // The top left corner was 9 above; without the top bit only the left one, 8, remains.
  SendMouseMove(panel, {}, 2, 2);
  EXPECT_EQ(mover.Siirto(), 8) << "a corner falls back to the side";
  int restricted = 0;
  // The handler runs after the edge has been picked and before the cursor is set. At (98, 30) the
  // edge would be 2, but the 0 set here wins and the cursor stays at the default.
  mover.OnRestrict = [&](TObject*) {
    ++restricted;
    mover.SetSiirto(0);
  };
  SendMouseMove(panel, {}, 98, 30);
  EXPECT_EQ(restricted, 1);
  EXPECT_EQ(mover.Siirto(), 0);
  EXPECT_EQ(panel->Cursor(), crDefault);
}

TEST_F(MoverTest, PressInsideMovesAndPressOnAnEdgeResizes) {
  mover.SetAllowMove(true);
  SendMouseMove(panel, {}, 50, 30);
  SendMouseDown(panel, mbLeft, {ssLeft}, 50, 30);
  EXPECT_TRUE(mover.Moved());
  EXPECT_FALSE(mover.Resized());
  EXPECT_EQ(mover.OrigX(), 50);
  EXPECT_EQ(mover.OrigY(), 40);
  // The pointer is 20 right and 15 down from the press, so the panel goes from (50, 40) to (70,
  // 55) and keeps its size.
  SendMouseMove(panel, {ssLeft}, 70, 45);
  EXPECT_EQ(panel->BoundsRect(), TRect(70, 55, 170, 115));
  // The panel has followed the pointer, so in its own coordinates the release is back at the press
  // point.
  SendMouseUp(panel, mbLeft, {}, 50, 30);
  SendMouseMove(panel, {}, 60, 30);
  EXPECT_EQ(panel->Left(), 70) << "the drag ended with the button";

  // 2 pixels inside the right edge, halfway down.
  SendMouseMove(panel, {}, 98, 30);
  ASSERT_EQ(mover.Siirto(), 2);
  SendMouseDown(panel, mbLeft, {ssLeft}, 98, 30);
  EXPECT_TRUE(mover.Resized());
  EXPECT_FALSE(mover.Moved());
  SendMouseMove(panel, {ssLeft}, 128, 30);
  SendMouseUp(panel, mbLeft, {}, 128, 30);
  // 128 - 98 = 30 pixels wider: the right edge goes from 170 to 200 and the left one stays at 70.
  EXPECT_EQ(panel->BoundsRect(), TRect(70, 55, 200, 115));

  SendMouseMove(panel, {}, 65, 58);
  ASSERT_EQ(mover.Siirto(), 4);
  SendMouseDown(panel, mbLeft, {ssLeft}, 65, 58);
  SendMouseMove(panel, {ssLeft}, 65, 78);
  SendMouseUp(panel, mbLeft, {}, 65, 78);
  // Pulling the bottom edge from 58 to 78 adds 20 to the height of 60; the top must not move.
  EXPECT_EQ(panel->Height(), 80);
  EXPECT_EQ(panel->Top(), 55);
}

TEST_F(MoverTest, OwnResizeDragWithoutMoving) {
  SendMouseMove(panel, {}, 1, 30);
  ASSERT_EQ(mover.Siirto(), 8);
  SendMouseDown(panel, mbLeft, {ssLeft}, 1, 30);
  EXPECT_TRUE(mover.ResizeControl());
  SendMouseMove(panel, {ssLeft}, 10, 30);
  // The left edge lands on the pointer itself: 50 + 10 = 60, and the width gives up the same 10.
  // The right edge stays at 150.
  EXPECT_EQ(panel->Left(), 60);
  EXPECT_EQ(panel->Width(), 90);
  // The pointer is now far beyond the right edge, which would make the width negative without the
  // lower limit.
  SendMouseMove(panel, {ssLeft}, 200, 30);
  EXPECT_EQ(panel->Width(), 5) << "never narrower than 5";
  SendMouseUp(panel, mbLeft, {}, 0, 0);
  EXPECT_FALSE(mover.ResizeControl());
}

TEST(VenyttajaTest, StretchDragAndClip) {
  TBitmap bmp(100, 80);
  bmp.Canvas()->Brush()->SetColor(clBlack);
  bmp.Canvas()->FillRect(TRect(0, 0, 100, 80));
  TVenyttaja v(10, 10);
  v.SetCanvas(bmp.Canvas());
  v.Alusta(10, 10);
  v.Venyta(40, 200, true);
  // The bitmap is 80 high, so its last row is 79 and the 200 asked for is cut to that.
  EXPECT_EQ(v.Y2, 79) << "kept inside the clip rectangle";
  EXPECT_EQ(v.X2, 40);
  EXPECT_TRUE(v.Painted());
  int white = 0;
  // Counts white pixels along the top side of the frame. Only some of the 31 are lit because the
  // line is dotted, hence the loose limit.
  for (int x = 10; x <= 40; ++x) white += ColorToRGB(bmp.Pixel(x, 10)) == clWhite;
  EXPECT_GT(white, 5) << "the inverted dotted frame";
  v.SetLockX(true);
  v.Venyta(70, 30, true);
  // X2 ignores the 70 while X is locked; Y2 still follows.
  EXPECT_EQ(v.X2, 40);
  EXPECT_EQ(v.Y2, 30);
  v.Raahaa(20, 15, true);
  // The rectangle was (10, 10) to (40, 30), so 30 x 20 is carried over to the new corner. The X
  // lock does not hold a drag back.
  EXPECT_EQ(v.Rect(), TRect(20, 15, 50, 35)) << "dragging keeps the size";
  EXPECT_TRUE(v.Muuttunut());
  v.SetNegativeY(false);
  v.SetTag(4);
  v.Venyta(50, 5, false);
  // The first corner is at Y 15 and the pointer at 5 above it, so Y2 stops at 15 + 1.
  EXPECT_EQ(v.Y2, 16) << "with Tag 4 the second corner stays below";
}

TEST(VirtualHSplitterTest, MovesWithinLimitsAndDrawsOnce) {
  TBitmap bmp(400, 20);
  bmp.Canvas()->Brush()->SetColor(clBlack);
  bmp.Canvas()->FillRect(TRect(0, 0, 400, 20));
  TVirtualHSplitter s(100, 10);
  s.SetCanvas(bmp.Canvas());
  // Giving the splitter a canvas draws the line at once, before any Move.
  EXPECT_EQ(ColorToRGB(bmp.Pixel(99, 0)), clWhite);
  EXPECT_EQ(ColorToRGB(bmp.Pixel(101, 0)), clWhite);
  EXPECT_EQ(ColorToRGB(bmp.Pixel(100, 1)), clWhite) << "checkered: odd rows shift by one";
  const int draws = s.DrawCount();
  s.Move(150);
  // Repeats the same position on purpose: it must not draw again, or the count below would be
  // higher.
  s.Move(150);
  EXPECT_EQ(s.DrawCount(), draws + 2) << "one erase and one draw";
  EXPECT_EQ(ColorToRGB(bmp.Pixel(99, 0)), clBlack) << "the old line is erased";
  s.SetMaxValue(300);
  s.Move(500);
  // The bitmap is 400 wide, so it is MaxValue that stops the line at 300, not the canvas.
  EXPECT_EQ(s.Position(), 300);
}

}  // namespace
