// The drawn tree: node list operations, layout, selection by mouse, the
// shape string and dragging nodes through the layer's drag and drop.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "controls/QuorTree.h"
#include "platform/Controls.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/FrameControl.h"
#include "platform/Graphics.h"
#include "platform/GraphicsQt.h"
#include "support/TestSupport.h"

// Shared setup for the plain tree tests. Each test starts with an empty tree on a visible form,
// adds nodes through Add, calls PaintNow where it needs positions, then sends mouse messages to
// points worked out by At. The results are read back from the node list, the selection or the
// offscreen bitmap.
class QuorTreeTest : public ::testing::Test {
 protected:
  QuorTreeTest() {
    form.SetBounds(0, 0, 400, 300);
    // The form is passed to the constructor and nothing here deletes the tree; the fixture keeps
    // only a plain pointer to it.
    tree = new TQuorTree(&form);
    tree->SetParent(&form);
    tree->SetBounds(10, 10, 300, 250);
    form.Show();
  }
  ~QuorTreeTest() override {
    form.Hide();
    // The destructor body runs before the members are destroyed, so messages still queued are
    // handled while the form and the tree exist.
    Application->ProcessMessages();
  }
  // A null parent puts the node directly under the list's root. The key is set only after
  // insertion, so a node enters the list before it has its data.
  TQuorNode* Add(TQuorNode* parent, const char* caption, int data) {
    TQuorNode* n = tree->Items()->AddNode(parent, QString::fromUtf8(caption), Child);
    n->SetData(data);
    return n;
  }
  // A client point inside the node's box.
  TPoint At(TQuorNode* n) {
    // The origin is the node's bottom left corner in coordinates without the border. Adding
    // BorderWidth gives client coordinates, and going up half the height reaches the middle row:
    // with a height of 17, y is the origin's Y plus the border minus 8.
    const TPoint o = n->GetNodeOrigin();
    return TPoint(o.X + tree->BorderWidth + 3, o.Y + tree->BorderWidth - n->NodeHeight() / 2);
  }
  // Press and release go to the same point with the same shift state, so {ssCtrl} here acts as a
  // Ctrl+click.
  void Click(TQuorNode* n, TShiftState shift = {}) {
    const TPoint p = At(n);
    SendMouseDown(tree, mbLeft, shift, p.X, p.Y);
    SendMouseUp(tree, mbLeft, shift, p.X, p.Y);
  }
  QStringList Captions(TQuorNode* parent) {
    QStringList l;
    for (TQuorNode* c : parent->Children) l << c->Caption();
    return l;
  }
  TForm form;
  TQuorTree* tree = nullptr;
};

TEST_F(QuorTreeTest, NewTreeIsEmptyAndItsNodeListCannotBeReplaced) {
  // First exists even in an empty tree. It is the root, which NodeCount leaves out: the next test
  // adds four nodes and expects exactly 4.
  EXPECT_EQ(tree->Items()->NodeCount(), 0);
  EXPECT_EQ(tree->SelCount(), 0);
  EXPECT_TRUE(tree->Items()->ReturnDataTree().isEmpty());
  EXPECT_THROW(tree->SetItems(nullptr), EConvertError);
  EXPECT_EQ(tree->Items()->SearchCaption(QString()), tree->Items()->First);
}

TEST_F(QuorTreeTest, InsertStylesPlaceNodesAmongTheirSiblings) {
  TQuorNodes* ns = tree->Items();
  TQuorNode* b = ns->AddNode(nullptr, QStringLiteral("B"), BigBrother);  // becomes the root's child
  EXPECT_EQ(b->Parent(), ns->First);
  // BigBrother inserts before the given node and KidBrother after it. Starting from B alone, this
  // call gives A, B and the next one gives A, B, C.
  TQuorNode* a = ns->AddNode(b, QStringLiteral("A"), BigBrother);
  ns->AddNode(b, QStringLiteral("C"), KidBrother);
  ns->AddNode(a, QStringLiteral("A1"), Child);
  EXPECT_EQ(Captions(ns->First), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(Captions(a), QStringList{"A1"});
  EXPECT_EQ(ns->NodeCount(), 4);
  EXPECT_EQ(b->PreviousBrother(), a);
  EXPECT_EQ(a->PreviousBrother(), nullptr);
  EXPECT_EQ(ns->SearchCaption(QStringLiteral("A1"))->Parent(), a);
  // Related looks upwards: A1 is related to its parent A, while the siblings A and B are not
  // related.
  EXPECT_TRUE(ns->SearchCaption(QStringLiteral("A1"))->Related(a));
  EXPECT_FALSE(a->Related(b));
}

TEST_F(QuorTreeTest, HorizontalNodeLaysChildrenOutInOneRow) {
  TQuorNode* p = Add(nullptr, "Parent", 1);
  TQuorNode* c1 = Add(p, "One", 2);
  TQuorNode* c2 = Add(p, "Two", 3);
  TQuorNode* c3 = Add(p, "Three", 4);
  p->SetHorizontal(true);
  tree->PaintNow();
  EXPECT_EQ(c1->Top, c2->Top);
  EXPECT_EQ(c2->Top, c3->Top);
  // The first child is indented from the parent by VertViivaPit. Each later child starts where the
  // previous box ends, plus HorizViivaPit, so the widths of earlier captions shift the later ones.
  EXPECT_EQ(c1->Left, p->Left + tree->VertViivaPit());
  EXPECT_EQ(c2->Left, c1->Left + c1->NodeWidth() + tree->HorizViivaPit());
  EXPECT_EQ(c3->Left, c2->Left + c2->NodeWidth() + tree->HorizViivaPit());
  // The first child's connecting line starts at the parent's Top, but those of the others start at
  // their own Top, because they continue the row from the sibling before them.
  EXPECT_EQ(c1->LineStartY, p->Top);
  EXPECT_EQ(c2->LineStartY, c2->Top);
  EXPECT_EQ(c3->LineStartY, c3->Top);

  p->SetHorizontal(false);
  // No node has been added since the last paint, so the change flag is raised by hand before
  // PaintNow places the nodes again.
  tree->Items()->FChanged = true;
  tree->PaintNow();
  EXPECT_EQ(c1->Left, p->Left + tree->VertViivaPit());
  EXPECT_EQ(c2->Left, c1->Left);
  // Stacked children share one Left and follow each other at a distance of one node height.
  EXPECT_EQ(c2->Top, c1->Top + c2->NodeHeight());
}

TEST_F(QuorTreeTest, ShapeStringWritesSmallAndLargeKeys) {
  TQuorNode* a = Add(nullptr, "A", 1);
  // 40000 is above 32767, the largest signed 16-bit value, so this key takes the longer six-byte
  // form wherever it is written, both as A's first child and as A1's own key. Keys 1 and 2 take
  // two bytes.
  Add(a, "A1", 40000);
  Add(nullptr, "B", 2);
  const QByteArray expected = QByteArray::fromHex(
      "0100" "0000" "0200" "ff7f409c0000"  // A: parent root, brother B, first child 40000
      "ff7f409c0000" "0100" "0000" "0000"    // A1
      "0200" "0000" "0000" "0000");          // B
  EXPECT_EQ(tree->Items()->ReturnDataTree().toHex(), expected.toHex());
  // A large negative key has no written form. The whole call throws ERangeError, although the
  // other nodes could be written.
  Add(nullptr, "Bad", -40000);
  EXPECT_THROW(tree->Items()->ReturnDataTree(), ERangeError);
}

TEST_F(QuorTreeTest, DataLookupsSkipTheRootAndUnkeyedNodes) {
  TQuorNode* a = Add(nullptr, "A", 5);
  TQuorNode* z = Add(nullptr, "Z", 0);
  TQuorNode* b = Add(a, "B", 7);
  TQuorNodes* ns = tree->Items();
  EXPECT_EQ(ns->DataNode(7), b);
  // A search for key 0 finds Z, which was given that key, and not the root.
  EXPECT_EQ(ns->DataNode(0), z);
  EXPECT_EQ(ns->DataNode(9), nullptr);
  EXPECT_EQ(ns->NextDataNode(nullptr), a);
  // The walk goes down into children before brothers, so B follows A although Z was added earlier.
  // Z has key 0 and is passed over, which is why nothing follows B.
  EXPECT_EQ(ns->NextDataNode(a), b);
  EXPECT_EQ(ns->NextDataNode(b), nullptr);
  EXPECT_EQ(ns->NextDataNode(z), nullptr);
}

TEST_F(QuorTreeTest, RemovedNodesLeaveTheSelectionAndComeBackDeepestFirst) {
  tree->SetMultipleSelect(true);
  TQuorNode* a = Add(nullptr, "A", 1);
  TQuorNode* a1 = Add(a, "A1", 2);
  TQuorNode* a11 = Add(a1, "A11", 3);
  TQuorNode* b = Add(nullptr, "B", 4);
  tree->PaintNow();
  Click(a11);
  Click(b, {ssCtrl});
  EXPECT_EQ(tree->SelCount(), 2);
  // With false as the second argument the nodes are only detached and handed back, and the caller
  // has to free them. A11 was selected and drops out of the selection although only its ancestor A
  // was named.
  const std::vector<TQuorNode*> removed = tree->Items()->RemoveNode(a, false);
  // Children come before their parents, so freeing the list from front to back never frees a
  // parent ahead of its child.
  EXPECT_EQ(removed, (std::vector<TQuorNode*>{a11, a1, a}));
  EXPECT_EQ(tree->SelectedNodes(), std::vector<TQuorNode*>{b});
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(Captions(tree->Items()->First), QStringList{"B"});
  // With true nothing is left for the caller to free. B was the last selected node, so both the
  // selected set and the current node end up empty.
  tree->Items()->RemoveNode(b, true);
  EXPECT_EQ(tree->SelCount(), 0);
  EXPECT_EQ(tree->Selected(), nullptr);
  for (TQuorNode* n : removed) tree->Items()->FreeNode(n);
  EXPECT_EQ(tree->Items()->NodeCount(), 0);
}

TEST_F(QuorTreeTest, MouseSelectsNodesAndGlyphsExpandAndCollapse) {
  tree->SetMultipleSelect(true);
  TQuorNode* a = Add(nullptr, "A", 1);
  TQuorNode* a1 = Add(a, "A1", 2);
  TQuorNode* a11 = Add(a1, "A11", 3);
  TQuorNode* b = Add(nullptr, "B", 4);
  std::vector<TQuorNode*> clicked;
  tree->OnNodeClick = [&](TObject*, TQuorNode* n, TMouseButton) { clicked.push_back(n); };
  tree->PaintNow();

  Click(a);
  Click(b, {ssCtrl});
  EXPECT_EQ(tree->SelectedNodes(), (std::vector<TQuorNode*>{a, b}));
  Click(a, {ssCtrl});  // toggles a off, keeps b
  EXPECT_EQ(tree->SelectedNodes(), std::vector<TQuorNode*>{b});
  // The current node and the selected set are separate: the Ctrl+click took A out of the set, yet
  // A is still the node last acted on. Code that reads Selected() must not assume the node is also
  // in SelectedNodes().
  EXPECT_EQ(tree->Selected(), a);
  // A click without Ctrl replaces the whole set, so B is dropped.
  Click(a11);
  EXPECT_EQ(tree->SelectedNodes(), std::vector<TQuorNode*>{a11});
  // The selection is reported by key, four bytes with the low byte first; A11 has key 3.
  EXPECT_EQ(tree->GetSelectedNodes(), QByteArray::fromHex("03000000"));
  EXPECT_EQ(clicked, (std::vector<TQuorNode*>{a, b, a, a11}));

  // Collapsing moves the current node up to the collapsed one.
  a->CollapseNode(false, false);
  EXPECT_EQ(tree->Selected(), a);
  EXPECT_TRUE(a->Selected);
  EXPECT_FALSE(a11->Selected);
  // True as the first argument opens the node again, so A11 can be clicked further down.
  a->CollapseNode(true, false);

  // Empty space clears the selection.
  SendMouseDown(tree, mbLeft, {}, 250, 200);
  SendMouseUp(tree, mbLeft, {}, 250, 200);
  EXPECT_EQ(tree->SelCount(), 0);
  EXPECT_EQ(tree->Selected(), nullptr);

  // The glyph before a1 collapses it and clears the selection.
  Click(a11);
  tree->PaintNow();
  const TPoint o = a1->GetNodeOrigin();
  // The glyph starts 12 pixels left of the node's origin and is 9 pixels wide, so adding 4 hits
  // its middle column. The border is added because mouse messages use client coordinates.
  SendMouseDown(tree, mbLeft, {}, o.X - 12 + 4 + tree->BorderWidth, o.Y - a1->NodeHeight() / 2 + tree->BorderWidth);
  SendMouseUp(tree, mbLeft, {}, o.X - 12 + 4 + tree->BorderWidth, o.Y - a1->NodeHeight() / 2 + tree->BorderWidth);
  EXPECT_FALSE(a1->Collapsed());
  EXPECT_EQ(tree->SelCount(), 0);
  EXPECT_EQ(tree->Selected(), nullptr);
  // A click on a glyph still raises OnNodeClick, but with a null node, so handlers have to check
  // for null.
  EXPECT_EQ(clicked.back(), nullptr);
  tree->PaintNow();
  // Both lookups take coordinates without the border, so the border that At added is subtracted
  // again. At A11's point NodeAtXY reports no node once A1 is closed, whereas NodeAfterXY answers
  // B.
  EXPECT_EQ(tree->NodeAtXY(At(a11).X - tree->BorderWidth, At(a11).Y - tree->BorderWidth), nullptr);
  EXPECT_EQ(tree->NodeAfterXY(At(a11).X - tree->BorderWidth, At(a11).Y - tree->BorderWidth), b);
}

TEST_F(QuorTreeTest, NodesAreDraggedOntoOtherNodes) {
  TQuorNode* a = Add(nullptr, "Alpha", 1);
  TQuorNode* b = Add(nullptr, "Beta", 2);
  TQuorNode* c = Add(nullptr, "Gamma", 3);
  tree->SetAllowDragging(true);
  tree->PaintNow();
  // A drop needs a handler that accepts it; this one accepts only drags that come from the tree
  // itself.
  tree->OnDragOver = [&](TObject*, TObject* src, int, int, TDragState, bool& accept) { accept = src == tree; };
  tree->OnDragDrop = [&](TObject*, TObject*, int x, int y) {
    // The drop position arrives in client coordinates, so the border comes off before the lookup.
    // The result can be null or the dragged node itself, and both cases leave the tree as it was.
    TQuorNode* dest = tree->NodeAfterXY(x - tree->BorderWidth, y - tree->BorderWidth);
    if (dest && dest != tree->Selected()) tree->Items()->MoveNode(tree->Selected(), dest, Child);
  };
  const TPoint from = At(c);
  const TPoint to = At(a);
  SendMouseDown(tree, mbLeft, {ssLeft}, from.X, from.Y);
  // The press alone already selects Gamma. The drop handler depends on this, as it moves whatever
  // node is current.
  EXPECT_EQ(tree->Selected(), c);
  // The small first move starts the drag while the button is down, the second carries it to
  // Alpha's row, and the release drops it.
  SendMouseMove(tree, {ssLeft}, from.X, from.Y - 5);
  SendMouseMove(tree, {ssLeft}, to.X + 40, to.Y);
  SendMouseUp(tree, mbLeft, {}, to.X + 40, to.Y);
  EXPECT_EQ(c->Parent(), a);
  EXPECT_EQ(Captions(tree->Items()->First), (QStringList{"Alpha", "Beta"}));
  (void)b;
}

TEST_F(QuorTreeTest, MoveNodeKeepsTheShapeWhole) {
  TQuorNode* a = Add(nullptr, "A", 1);
  TQuorNode* a1 = Add(a, "A1", 2);
  TQuorNode* b = Add(nullptr, "B", 3);
  TQuorNodes* ns = tree->Items();
  ns->MoveNode(a, a1, Child);  // into its own subtree: refused
  EXPECT_EQ(a->Parent(), ns->First);
  EXPECT_EQ(a1->Parent(), a);
  ns->MoveNode(b, a1, BigBrother);
  EXPECT_EQ(Captions(a), (QStringList{"B", "A1"}));
  ns->MoveNode(b, a1, KidBrother);
  EXPECT_EQ(Captions(a), (QStringList{"A1", "B"}));
  // Without a destination the move does nothing, and B stays under A.
  ns->MoveNode(b, nullptr, Child);
  EXPECT_EQ(b->Parent(), a);
  // Root takes the node out of the tree: its parent becomes null, not First.
  ns->MoveNode(b, a, Root);
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_EQ(Captions(a), QStringList{"A1"});
}

TEST_F(QuorTreeTest, CopyTakesSubtreesWhoseKeysAreNew) {
  TQuorTree other(&form);
  TQuorNode* x = other.Items()->AddNode(nullptr, QStringLiteral("X"), Child);
  x->SetData(10);
  other.Items()->AddNode(x, QStringLiteral("X1"), Child)->SetData(11);
  // X2 gets key 1, which A already uses in the target tree. X and X1 have the new keys 10 and 11,
  // so two nodes are copied and X2 is left out.
  other.Items()->AddNode(x, QStringLiteral("X2"), Child)->SetData(1);
  TQuorNode* a = Add(nullptr, "A", 1);
  std::vector<TQuorNode*> copied;
  a->Copy(x, Child, &copied);
  // This has to be an assertion that stops the test, because the next lines index into the vector.
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[0]->Caption(), QStringLiteral("X"));
  EXPECT_EQ(Captions(copied[0]), QStringList{"X1"});
}

TEST_F(QuorTreeTest, TreeRendersToPng) {
  TQuorNode* a = Add(nullptr, "Lukio", 1);
  TQuorNode* k = Add(a, "Kurssit", 2);
  Add(k, "MAA1", 3);
  Add(k, "MAA2", 4);
  Add(k, "MAA3", 5);
  k->SetHorizontal(true);
  TQuorNode* y = Add(a, "Ylioppilaskoe", 6);
  Add(y, "Matematiikka", 7);
  y->CollapseNode(false, false);
  Add(nullptr, "Perusopetus", 8);
  tree->PaintNow();
  const QImage img = tree->OffscreenBitmap()->ToImage();
  ASSERT_TRUE(img.save(testsupport::RenderPath(QStringLiteral("quortree-96dpi.png"))));
  // The glyph of the collapsed node: grey border, black plus in the middle.
  const TPoint o = y->GetNodeOrigin();
  // The bitmap has no border offset, so the origin is used directly. The 9-pixel glyph is centred
  // in the node's height: with a height of 17, gy is the origin's Y - 17 + 4 + 1, which is 12 rows
  // above the origin.
  const int gx = o.X - 12;
  const int gy = o.Y - y->NodeHeight() + (y->NodeHeight() - 9) / 2 + 1;
  EXPECT_EQ(img.pixel(gx, gy) & 0xFFFFFF, 0x808080u);
  // Column 4 is the middle of the glyph, and row 2 lies above its centre row. Only the upright
  // stroke of a plus is black there; a minus would leave the pixel white.
  EXPECT_EQ(img.pixel(gx + 4, gy + 2) & 0xFFFFFF, 0u);
  EXPECT_EQ(img.pixel(gx + 1, gy + 1) & 0xFFFFFF, 0xFFFFFFu);
}

// The check-box tree: ticks by clicking left of a leaf's text, no boxes on
// nodes with children, and the flat box.
class ChkQuorTreeTest : public ::testing::Test {
 protected:
  ChkQuorTreeTest() {
    form.SetBounds(0, 0, 400, 300);
    tree = new TChkQuorTree(&form);
    tree->SetParent(&form);
    tree->SetBounds(10, 10, 300, 250);
    form.Show();
    // OnCheck sends the node as its sender, not the tree, hence the cast. Both handlers write to
    // one list, so tests can check the order of the events as well as their number.
    tree->OnCheck = [this](TObject* s) { events << QStringLiteral("check ") + static_cast<TQuorNode*>(s)->Caption(); };
    tree->OnNodeClick = [this](TObject*, TQuorNode* n, TMouseButton) {
      events << QStringLiteral("click ") + (n ? n->Caption() : QString());
    };
    group = Add(nullptr, "Oppilas");
    sukunimi = Add(group, "Sukunimi");
    etunimi = Add(group, "Etunimet");
    // Painting here gives the nodes their positions before a test calls At.
    tree->PaintNow();
  }
  ~ChkQuorTreeTest() override {
    form.Hide();
    Application->ProcessMessages();
  }
  TChkQuorNode* Add(TQuorNode* parent, const char* caption) {
    // The cast relies on this tree creating TChkQuorNode objects for its list; the first test
    // below confirms that with a dynamic_cast.
    return static_cast<TChkQuorNode*>(tree->Items()->AddNode(parent, QString::fromUtf8(caption), Child));
  }
  // A client point dx pixels right of the node's left edge, half way down.
  TPoint At(TQuorNode* n, int dx) {
    const TPoint o = n->GetNodeOrigin();
    return TPoint(o.X + tree->BorderWidth + dx, o.Y + tree->BorderWidth - n->NodeHeight() / 2);
  }
  void Click(TQuorNode* n, int dx, TMouseButton b = mbLeft) {
    const TPoint p = At(n, dx);
    SendMouseDown(tree, b, {}, p.X, p.Y);
    SendMouseUp(tree, b, {}, p.X, p.Y);
  }
  TForm form;
  TChkQuorTree* tree = nullptr;
  TChkQuorNode* group = nullptr;
  TChkQuorNode* sukunimi = nullptr;
  TChkQuorNode* etunimi = nullptr;
  QStringList events;
};

TEST_F(ChkQuorTreeTest, BoxTakesTheStylesCheckBoxSizeAndWidensOnlyLeaves) {
  const std::unique_ptr<TBitmap> boxes = LoadSystemBitmap(OBM_CHECKBOXES);
  ASSERT_TRUE(boxes);
  EXPECT_GT(tree->CheckWidth(), 0);
  // The system bitmap is a grid of box images, four across and three down, so one cell gives the
  // size of a box.
  EXPECT_EQ(tree->CheckWidth(), boxes->Width() / 4);
  EXPECT_EQ(tree->CheckHeight(), boxes->Height() / 3);
  // FWidth is the caption part alone. A leaf adds the box to it, while a node with children shows
  // no box and keeps its caption width.
  EXPECT_EQ(sukunimi->NodeWidth(), sukunimi->FWidth + tree->CheckWidth());
  EXPECT_EQ(group->NodeWidth(), group->FWidth);
  EXPECT_NE(dynamic_cast<TChkQuorNode*>(tree->Items()->First->Next), nullptr);
}

TEST_F(ChkQuorTreeTest, ClickingTheBoxTogglesBeforeTheClickAndTheTextOnlySelects) {
  Click(sukunimi, 2);
  EXPECT_EQ(sukunimi->ChkState(), cbChecked);
  EXPECT_EQ(tree->Selected(), sukunimi);
  EXPECT_EQ(events, (QStringList{"check Sukunimi", "click Sukunimi"}));
  events.clear();
  // Four pixels past the box lies on the text, so the tick stays and only the click event is
  // raised.
  Click(sukunimi, tree->CheckWidth() + 4);
  EXPECT_EQ(sukunimi->ChkState(), cbChecked);
  EXPECT_EQ(events, QStringList{"click Sukunimi"});
  events.clear();
  // Any button ticks; a checked box clears and a grayed one becomes checked.
  Click(sukunimi, 2, mbRight);
  EXPECT_EQ(sukunimi->ChkState(), cbUnchecked);
  etunimi->SetChkState(cbGrayed);
  // An offset equal to CheckWidth still counts as the box, so the edge itself belongs to the
  // clickable area.
  Click(etunimi, tree->CheckWidth());
  EXPECT_EQ(etunimi->ChkState(), cbChecked);
  EXPECT_EQ(tree->Selected(), etunimi);
}

TEST_F(ChkQuorTreeTest, NodeWithChildrenCannotBeTicked) {
  Click(group, 2);
  EXPECT_EQ(group->ChkState(), cbUnchecked);
  EXPECT_EQ(events, QStringList{"click Oppilas"});
}

TEST_F(ChkQuorTreeTest, SelectionStaysWhileTheButtonIsHeld) {
  const TPoint from = At(sukunimi, 2);
  const TPoint to = At(etunimi, tree->CheckWidth() + 4);
  SendMouseDown(tree, mbLeft, {ssLeft}, from.X, from.Y);
  SendMouseMove(tree, {ssLeft}, to.X, to.Y);
  EXPECT_EQ(tree->Selected(), sukunimi);
  SendMouseUp(tree, mbLeft, {}, to.X, to.Y);
  EXPECT_EQ(etunimi->ChkState(), cbUnchecked);
  // The tick happened on the press. The release landed on another node, so no click event followed
  // and Etunimet was not ticked.
  EXPECT_EQ(events, QStringList{"check Sukunimi"});
}

TEST_F(ChkQuorTreeTest, TreeRendersBoxesToPng) {
  sukunimi->SetChkState(cbChecked);
  etunimi->SetChkState(cbGrayed);
  TChkQuorNode* kutsu = Add(group, "Kutsumanimi");
  TChkQuorNode* osoite = Add(nullptr, "Osoite");
  Add(osoite, "Lähiosoite");
  tree->SetSelected(kutsu);
  const auto boxOf = [this](TQuorNode* n) {
    const TPoint o = n->GetNodeOrigin();
    // The box is centred in the cell (x, y + 1)-(x + width, y2 + 1).
    const int top = o.Y - n->NodeHeight() + 1;
    // With a node height of 17 and a box height of 13, top is 16 rows above the origin and the box
    // starts (16 - 13) / 2 = 1 row below that.
    const int t = top + (n->NodeHeight() - 1 - tree->CheckHeight()) / 2;
    return TRect(o.X, t, o.X + tree->CheckWidth(), t + tree->CheckHeight());
  };
  tree->PaintNow();
  QImage img = tree->OffscreenBitmap()->ToImage();
  ASSERT_TRUE(img.save(testsupport::RenderPath(QStringLiteral("chkquortree-96dpi.png"))));
  // The selected leaf is highlighted right of its box, not over it.
  const TPoint ko = kutsu->GetNodeOrigin();
  const int ky = ko.Y - kutsu->NodeHeight();
  // The sample is taken in the node's top row, two pixels past the box, where the highlight shows.
  EXPECT_EQ(FromQRgb(img.pixel(ko.X + tree->CheckWidth() + 2, ky)), ColorToRGB(clHighlight));
  EXPECT_NE(FromQRgb(img.pixel(ko.X + 1, ky + 1)), ColorToRGB(clHighlight));
  // Ticked, grayed and clear boxes differ in the middle.
  const auto mid = [&img](const TRect& r) { return img.pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); };
  EXPECT_NE(mid(boxOf(sukunimi)), mid(boxOf(kutsu)));
  EXPECT_NE(mid(boxOf(etunimi)), mid(boxOf(kutsu)));

  tree->SetFlat(true);
  tree->PaintNow();
  img = tree->OffscreenBitmap()->ToImage();
  ASSERT_TRUE(img.save(testsupport::RenderPath(QStringLiteral("chkquortree-flat-96dpi.png"))));
  const TRect b = boxOf(kutsu);
  const TColor shadow = ColorToRGB(clBtnShadow);
  EXPECT_EQ(FromQRgb(img.pixel(b.Left + 1, b.Top + 1)), shadow);
  // Right and Bottom lie just outside the box, so -2 is one pixel in from the last row and column,
  // matching +1 at the top left.
  EXPECT_EQ(FromQRgb(img.pixel(b.Right - 2, b.Bottom - 2)), shadow);
  // Outside the thin frame the tree's background shows.
  EXPECT_EQ(FromQRgb(img.pixel(b.Left, b.Top)), ColorToRGB(tree->Taustavari()));
}

// A caption's box is as wide as its text in the tree's font, whether the
// font was set before the nodes were added or after, before any paint.
TEST_F(QuorTreeTest, CaptionBoxFitsTheTextInTheTreesFont) {
  const QString teksti = QStringLiteral("Tunti- ja työmäärälaskennan asetukset");
  // Measures with the tree's font as it is at the time of the call, so the same helper gives the
  // new width after the font changes. The extra 2 pixels are the box's allowance around the text.
  auto leveys = [this](const QString& s) {
    TBitmap b(1, 1);
    b.Canvas()->SetFont(*tree->Font());
    return b.Canvas()->TextWidth(s) + 2;
  };
  tree->Font()->SetSize(14);
  TQuorNode* ennen = tree->Items()->AddNode(nullptr, teksti, Child);
  EXPECT_EQ(ennen->NodeWidth(), leveys(teksti)) << "font set before the node was added";

  TQuorNode* jalkeen = tree->Items()->AddNode(nullptr, teksti, Child);
  tree->Font()->SetSize(20);
  tree->Font()->SetStyle({fsBold});
  tree->PaintNow();
  EXPECT_EQ(jalkeen->NodeWidth(), leveys(teksti)) << "font changed after the node was added";
  // The node added under the first font has to be measured again too, not just the newest one.
  EXPECT_EQ(ennen->NodeWidth(), leveys(teksti));
  EXPECT_GE(tree->Items()->MaxX, jalkeen->Left + leveys(teksti)) << "the scroll range reaches the end of the text";
  // At size 20 bold the long caption is wider than the 300-pixel tree, so the horizontal scroll
  // bar has to appear.
  EXPECT_TRUE(tree->HorScroll()->Visible());
}
