// Align and Anchors: a form from a small description lays out to the
// expected rectangles and follows resizes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"

namespace {

// Writes the four edges as (left,top,right,bottom), not as a position with a size, so
// (350,40,400,270) is a control 50 wide and 230 high.
void PrintRect(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

// Wraps a TRect so that a failed EXPECT_EQ shows its edges. GoogleTest finds PrintTo by
// argument-dependent lookup, which works here because it is a friend of this type; equality is
// left to TRect's own operator.
struct RectPrinter {
  TRect R;
  friend bool operator==(const RectPrinter& a, const RectPrinter& b) { return a.R == b.R; }
  friend void PrintTo(const RectPrinter& p, std::ostream* os) { PrintRect(p.R, os); }
};
RectPrinter R(const TRect& r) { return {r}; }
// The arguments are edges, not a width and a height: R(0, 270, 400, 300) stands for a strip 30
// high.
RectPrinter R(int l, int t, int rr, int b) { return {TRect(l, t, rr, b)}; }

// The size is set before the alignment, because a layout keeps only the dimension the alignment
// leaves free: the height for alTop and alBottom, the width for alLeft and alRight. The other one
// is overwritten, hence the placeholder default of 10. The parent is passed as owner too, and the
// tests never delete the result.
TWinControl* Panel(TWinControl* parent, const QString& name, TAlign align, int w = 10, int h = 10) {
  auto* p = new TCustomControl(parent);
  p->SetName(name);
  p->SetBounds(0, 0, w, h);
  p->SetParent(parent);
  p->SetAlign(align);
  return p;
}

// Bounds are relative to the parent and set once it is known. A right or bottom anchor holds a
// distance to the parent's edge, so the parent should already have its laid-out size when this is
// called.
TControl* Button(TWinControl* parent, int l, int t, int w, int h, TAnchors anchors) {
  auto* b = new TCustomControl(parent);
  b->SetParent(parent);
  b->SetBounds(l, t, w, h);
  b->SetAnchors(anchors);
  return b;
}

// GoogleTest builds a new fixture for each test, so no controls carry over. Expected rectangles
// start from a client area of 400 by 300; setting the client size rather than the outer size keeps
// the window frame out of the numbers.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>();
    form->SetClientWidth(400);
    form->SetClientHeight(300);
  }
  std::unique_ptr<TForm> form;
};

// Top and bottom take the full width, left and right fit between them, and the client panel gets
// the remainder: 100 to 350 across and 40 to 270 down, that is 250 by 230.
TEST_F(LayoutTest, DescribedFormLaysOutAndFollowsResize) {
  TWinControl* top = Panel(form.get(), "Top", alTop, 10, 40);
  TWinControl* bottom = Panel(form.get(), "Bottom", alBottom, 10, 30);
  TWinControl* left = Panel(form.get(), "Left", alLeft, 100, 10);
  TWinControl* right = Panel(form.get(), "Right", alRight, 50, 10);
  TWinControl* client = Panel(form.get(), "Client", alClient);
  // Placed in a client panel already 250 by 230, so its right edge at 225 leaves 25 and its bottom
  // edge at 215 leaves 15.
  TControl* ok = Button(client, 150, 190, 75, 25, {akRight, akBottom});
  TControl* wide = Button(client, 10, 10, 230, 25, {akLeft, akTop, akRight});
  TControl* floating = Button(client, 100, 100, 50, 30, {});
  TControl* tall = Button(client, 5, 50, 20, 100, {akLeft, akTop, akBottom});

  EXPECT_EQ(R(top->BoundsRect()), R(0, 0, 400, 40));
  EXPECT_EQ(R(bottom->BoundsRect()), R(0, 270, 400, 300));
  EXPECT_EQ(R(left->BoundsRect()), R(0, 40, 100, 270));
  EXPECT_EQ(R(right->BoundsRect()), R(350, 40, 400, 270));
  EXPECT_EQ(R(client->BoundsRect()), R(100, 40, 350, 270));
  EXPECT_EQ(R(ok->BoundsRect()), R(150, 190, 225, 215));

  form->SetClientWidth(500);
  form->SetClientHeight(400);
  EXPECT_EQ(R(top->BoundsRect()), R(0, 0, 500, 40));
  EXPECT_EQ(R(bottom->BoundsRect()), R(0, 370, 500, 400));
  EXPECT_EQ(R(left->BoundsRect()), R(0, 40, 100, 370));
  EXPECT_EQ(R(right->BoundsRect()), R(450, 40, 500, 370));
  EXPECT_EQ(R(client->BoundsRect()), R(100, 40, 450, 370));
  // Right/bottom anchors keep the distances 25 and 15.
  EXPECT_EQ(R(ok->BoundsRect()), R(250, 290, 325, 315));
  // Anchored on both sides, it stretches: the gap of 10 to the right edge stays, so in a parent
  // 350 wide the right edge moves from 240 to 340.
  EXPECT_EQ(R(wide->BoundsRect()), R(10, 10, 340, 35));
  // Neither side anchored: the centre keeps its relative place.
  EXPECT_EQ(R(floating->BoundsRect()), R(150, 150, 200, 180));
  // The gap below was 230 - 150 = 80, so in a height of 330 the bottom lands at 250.
  EXPECT_EQ(R(tall->BoundsRect()), R(5, 50, 25, 250));

  // Back to the first size: everything returns exactly.
  form->SetClientWidth(400);
  form->SetClientHeight(300);
  EXPECT_EQ(R(ok->BoundsRect()), R(150, 190, 225, 215));
  // The centre was halfway across and down the parent, at (125,115), went to (175,165) and comes
  // back without rounding drift.
  EXPECT_EQ(R(floating->BoundsRect()), R(100, 100, 150, 130));
  EXPECT_EQ(R(client->BoundsRect()), R(100, 40, 350, 270));
}

// Top controls stack downwards and bottom ones upwards, so the later D ends above C. Both top
// panels start at 0, and that tie leaves A, created first, in front.
TEST_F(LayoutTest, SameSideControlsStackByPositionThenControlOrder) {
  TWinControl* a = Panel(form.get(), "A", alTop, 10, 20);
  TWinControl* b = Panel(form.get(), "B", alTop, 10, 30);
  TWinControl* c = Panel(form.get(), "C", alBottom, 10, 10);
  TWinControl* d = Panel(form.get(), "D", alBottom, 10, 15);
  EXPECT_EQ(R(a->BoundsRect()), R(0, 0, 400, 20));
  EXPECT_EQ(R(b->BoundsRect()), R(0, 20, 400, 50));
  EXPECT_EQ(R(c->BoundsRect()), R(0, 290, 400, 300));
  EXPECT_EQ(R(d->BoundsRect()), R(0, 275, 400, 290));

  // Moving B above A reorders them.
  b->SetTop(-1);
  EXPECT_EQ(R(b->BoundsRect()), R(0, 0, 400, 30));
  EXPECT_EQ(R(a->BoundsRect()), R(0, 30, 400, 50));

  // A hidden aligned control gives its place up; shown again it takes it.
  b->Hide();
  EXPECT_EQ(R(a->BoundsRect()), R(0, 0, 400, 20));
  // B comes back in front of A although A moved up to 0 meanwhile, so hiding must not lose the
  // order reached by the move.
  b->Show();
  EXPECT_EQ(R(a->BoundsRect()), R(0, 30, 400, 50));

  // Moved to the top of another one, the moved control wins the tie.
  a->SetTop(0);
  EXPECT_EQ(R(a->BoundsRect()), R(0, 0, 400, 20));
  EXPECT_EQ(R(b->BoundsRect()), R(0, 20, 400, 50));
  b->SetTop(0);
  // A changed height moves the following ones.
  b->SetHeight(50);
  EXPECT_EQ(R(a->BoundsRect()), R(0, 50, 400, 70));
}

TEST_F(LayoutTest, ConstraintsAndAlignChangesAtRunTime) {
  TWinControl* side = Panel(form.get(), "Side", alLeft, 150, 10);
  side->Constraints().SetMaxHeight(200);
  EXPECT_EQ(R(side->BoundsRect()), R(0, 0, 150, 200));
  // Zero lifts the limit instead of forcing a height of zero; the following Realign lets the panel
  // fill the 300 again.
  side->Constraints().SetMaxHeight(0);
  form->Realign();
  EXPECT_EQ(R(side->BoundsRect()), R(0, 0, 150, 300));

  // A minimum above the current width of 150 widens the panel at once, with no Realign.
  side->Constraints().SetMinWidth(200);
  EXPECT_EQ(side->Width(), 200);

  TWinControl* rest = Panel(form.get(), "Rest", alClient);
  EXPECT_EQ(R(rest->BoundsRect()), R(200, 0, 400, 300));
  side->SetAlign(alRight);
  EXPECT_EQ(R(side->BoundsRect()), R(200, 0, 400, 300));
  EXPECT_EQ(R(rest->BoundsRect()), R(0, 0, 200, 300));
  // Without an alignment the panel no longer reserves room, so the client panel spreads over the
  // whole form.
  side->SetAlign(alNone);
  EXPECT_EQ(R(rest->BoundsRect()), R(0, 0, 400, 300));
}

TEST_F(LayoutTest, ReparentingMovesThePanelBetweenLayouts) {
  TWinControl* host1 = Panel(form.get(), "Host1", alLeft, 100, 10);
  TWinControl* host2 = Panel(form.get(), "Host2", alClient);
  TWinControl* moving = Panel(host1, "Moving", alTop, 10, 40);
  TWinControl* stay = Panel(host1, "Stay", alTop, 10, 40);
  EXPECT_EQ(R(stay->BoundsRect()), R(0, 40, 100, 80));
  // Both parents must lay out again: Stay moves up into the freed 40 pixels, and the moved panel
  // takes the new parent's width of 300.
  moving->SetParent(host2);
  EXPECT_EQ(host1->ControlCount(), 1);
  EXPECT_EQ(host2->ControlCount(), 1);
  EXPECT_EQ(R(stay->BoundsRect()), R(0, 0, 100, 40));
  EXPECT_EQ(R(moving->BoundsRect()), R(0, 0, 300, 40));
  EXPECT_EQ(moving->Owner(), host1);  // ownership does not follow the parent
}

TEST_F(LayoutTest, DisableAlignDefersTheLayout) {
  form->DisableAlign();
  TWinControl* top = Panel(form.get(), "Top", alTop, 10, 40);
  // Still the width given at creation, since aligning is held back until EnableAlign.
  EXPECT_EQ(top->Width(), 10);
  form->EnableAlign();
  EXPECT_EQ(R(top->BoundsRect()), R(0, 0, 400, 40));
}

TEST_F(LayoutTest, OnResizeSeesTheChildrenAlreadyLaidOut) {
  TWinControl* client = Panel(form.get(), "Client", alClient);
  // Starts at a value no width can have, so the check also fails if the handler never runs.
  int seenWidth = -1;
  form->OnResize = [&](TObject*) { seenWidth = client->Width(); };
  form->SetClientWidth(640);
  EXPECT_EQ(seenWidth, 640);
}

// Traced down: Top uses 2 + 40 + 4 = 46 and Bottom 6 + 30 + 8 = 44, leaving 46 to 256. Left then
// uses 2 + 100 + 4 = 106, Right starts its margin at 336, and Plain ends at 126. Client gets 126
// to 336 less its margins, so 136 to 324.
TEST_F(LayoutTest, ControlsAlignedWithMarginsSitInsideThem) {
  struct Case {
    const char* name;
    TAlign align;
    int w, h;
    bool withMargins;
    int ml, mt, mr, mb;
    TRect expected;
  };
  // Each control takes its size plus its margins on the aligned sides.
  const Case cases[] = {
      {"Top", alTop, 10, 40, true, 1, 2, 3, 4, TRect(1, 2, 397, 42)},
      {"Bottom", alBottom, 10, 30, true, 5, 6, 7, 8, TRect(5, 262, 393, 292)},
      {"Left", alLeft, 100, 10, true, 2, 3, 4, 5, TRect(2, 49, 102, 251)},
      {"Right", alRight, 50, 10, true, 6, 7, 8, 9, TRect(342, 53, 392, 247)},
      // Margins without AlignWithMargins count for nothing.
      {"Plain", alLeft, 20, 10, false, 9, 9, 9, 9, TRect(106, 46, 126, 256)},
      {"Client", alClient, 10, 10, true, 10, 11, 12, 13, TRect(136, 57, 324, 243)},
      // A control of alNone keeps its bounds.
      {"Free", alNone, 30, 20, true, 5, 5, 5, 5, TRect(0, 0, 30, 20)},
  };
  std::vector<TControl*> made;
  // Holds the layout back until sizes and margins are set, so the result comes from one complete
  // description.
  form->DisableAlign();
  for (const Case& c : cases) {
    TWinControl* p = Panel(form.get(), c.name, c.align, c.w, c.h);
    p->Margins().SetMargins(c.ml, c.mt, c.mr, c.mb);
    p->SetAlignWithMargins(c.withMargins);
    made.push_back(p);
  }
  form->EnableAlign();
  // The controls were collected in the order of the table, so the same index gives the matching
  // expectation.
  for (size_t i = 0; i < made.size(); ++i)
    EXPECT_EQ(R(made[i]->BoundsRect()), R(cases[i].expected)) << cases[i].name;
}

TEST_F(LayoutTest, ClientControlWithMarginsFollowsChangesAtRunTime) {
  TWinControl* client = Panel(form.get(), "Client", alClient);
  // Margins start at 3 on each side but have no effect until AlignWithMargins is turned on.
  EXPECT_EQ(client->Margins().Left(), 3);
  EXPECT_EQ(client->Margins().Top(), 3);
  EXPECT_EQ(client->Margins().Right(), 3);
  EXPECT_EQ(client->Margins().Bottom(), 3);
  EXPECT_FALSE(client->AlignWithMargins());
  EXPECT_EQ(R(client->BoundsRect()), R(0, 0, 400, 300));

  client->SetAlignWithMargins(true);
  EXPECT_EQ(R(client->BoundsRect()), R(3, 3, 397, 297));
  client->Margins().SetTop(20);
  EXPECT_EQ(R(client->BoundsRect()), R(3, 20, 397, 297));
  client->Margins().SetMargins(0, 3, 0, 0);
  EXPECT_EQ(R(client->BoundsRect()), R(0, 3, 400, 300));
  form->SetClientWidth(500);
  EXPECT_EQ(R(client->BoundsRect()), R(0, 3, 500, 300));
  // Margins wider than the room leave no room, not a negative size.
  client->Margins().SetMargins(300, 3, 300, 0);
  // 500 - 300 - 300 would be -100, and the width stops at 0.
  EXPECT_EQ(client->Width(), 0);
  client->SetAlignWithMargins(false);
  EXPECT_EQ(R(client->BoundsRect()), R(0, 0, 500, 300));
}

TEST_F(LayoutTest, AutoSizeCountsTheMarginsOfAlignedChildren) {
  TWinControl* box = Panel(form.get(), "Box", alNone, 200, 100);
  TWinControl* strip = Panel(box, "Strip", alTop, 10, 20);
  strip->SetAlignWithMargins(true);
  box->SetAutoSize(true);
  EXPECT_EQ(R(strip->BoundsRect()), R(3, 3, 197, 23));
  EXPECT_EQ(box->Width(), 200);
  // The strip's height plus its margins above and below: 3 + 20 + 3. The width stays at 200,
  // because a top-aligned child takes its width from the box and cannot determine it.
  EXPECT_EQ(box->Height(), 26);
}

}  // namespace
