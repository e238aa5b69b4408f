/*
 * Draws a tree of captioned nodes into an off-screen bitmap and copies it to the control, with
 * scrolling, selection, folding and a variant that puts check boxes on the leaves. Nodes are
 * linked twice: a flat Prev/Next list owns them in order of creation, while FParent and Children
 * give the shape. Structural edits only set FChanged; the next Paint remeasures if the font
 * differs, lays the nodes out, sets the scroll bars and prints. Mouse hits are tested against the
 * positions left by the last paint. The list starts with an undrawn root node, which the
 * constructor and Clear both create.
 */
#include "controls/QuorTree.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "controls/QuorScrollbar.h"
#include "platform/Controls.h"
#include "platform/Exceptions.h"
#include "platform/FrameControl.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"

namespace quortree {

// Throws instead of wrapping when a size or horizontal position leaves the range -32768 to 32767.
int16_t Int16(int64_t v) {
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
    throw ERangeError(QStringLiteral("Range check error"));
  return static_cast<int16_t>(v);
}

// A 9 x 9 glyph: grey border, white inside, a black bar (and a second one
// through the centre column for the plus).
std::unique_ptr<TBitmap> Glyph(bool Plus) {
  auto b = std::make_unique<TBitmap>(9, 9);
  TCanvas* c = b->Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, 9, 9));
  c->Brush()->SetColor(TColor(0x808080));
  c->FrameRect(TRect(0, 0, 9, 9));
  c->Pen()->SetColor(clBlack);
  c->MoveTo(2, 4);
  c->LineTo(7, 4);
  if (Plus) {
    c->MoveTo(4, 2);
    c->LineTo(4, 7);
  }
  return b;
}

// Numbers up to 32766 take two bytes, low byte first; larger ones take the marker FF 7F and then
// four bytes. So 5 becomes 05 00 and 40000 becomes FF 7F 40 9C 00 00. 32767 itself needs the long
// form, because its short form is the marker.
void PutValue(QByteArray& out, int32_t v) {
  if (v < -32768) throw ERangeError(QStringLiteral("Range check error"));
  if (v <= 32766) {
    const auto s = static_cast<uint16_t>(static_cast<int16_t>(v));
    out.append(static_cast<char>(s & 0xFF));
    out.append(static_cast<char>(s >> 8));
    return;
  }
  out.append(static_cast<char>(0xFF));
  out.append(static_cast<char>(0x7F));
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.append(static_cast<char>((u >> (8 * i)) & 0xFF));
}

}  // namespace quortree

// ---------------------------------------------------------------------------
// TQuorNode

TQuorNode::TQuorNode(TQuorNodes* Owner) : FOwner(Owner) {}
TQuorNode::~TQuorNode() = default;

// One bitmap font measures the captions of all nodes, so if the tree's font has changed, the whole
// list is measured again and not just this node.
void TQuorNode::SetCaption(const QString& Value) {
  FCaption = Value;
  TQuorTree* t = FOwner->Owner();
  if (t->SyncMeasureFont()) t->MeasureCaptions();
  Measure();
}

// The 2 extra pixels leave one on each side of the text, which PrintNode draws at x + 1, y + 1. It
// is the stored caption that is measured, even when OnQueryNodeText supplies another text.
void TQuorNode::Measure() {
  TCanvas* c = FOwner->Owner()->TmpBitMap->Canvas();
  FHeight = quortree::Int16(c->TextHeight(FCaption) + 2);
  FWidth = quortree::Int16(c->TextWidth(FCaption) + 2);
}

QString TQuorNode::NodeText() {
  TQuorTree* t = FOwner->Owner();
  return t->OnQueryNodeText ? t->OnQueryNodeText(t, this) : FCaption;
}

int TQuorNode::NodeHeight() {
  TQuorTree* t = FOwner->Owner();
  return t->OnQueryNodeHeight ? quortree::Int16(t->OnQueryNodeHeight(t, this)) : FHeight;
}

int TQuorNode::NodeWidth() {
  TQuorTree* t = FOwner->Owner();
  return t->OnQueryNodeWidth ? quortree::Int16(t->OnQueryNodeWidth(t, this)) : FWidth;
}

// The current selection climbs out of the branch one level per return of the recursion: a selected
// grandchild passes it to its parent, which passes it on to this node. Other chosen nodes below
// are just unmarked.
void TQuorNode::UnselectChildren() {
  TQuorTree* t = FOwner->Owner();
  for (TQuorNode* ch : Children) {
    ch->UnselectChildren();
    ch->Selected = false;
    if (t->FSelectedNode == ch) {
      t->FSelectedNode = this;
      Selected = true;
    }
  }
}

// Value is the new visibility of the children, so true opens the node and false closes it. No
// repaint is requested here; the caller paints, as NodeMouseDown does.
void TQuorNode::CollapseNode(bool Value, bool Recurse) {
  ChildrenVisible = Value;
  if (!Value) UnselectChildren();
  if (Recurse)
    for (TQuorNode* ch : Children) ch->CollapseNode(Value, true);
  FOwner->FChanged = true;
}

// Mones is the position to insert before; a negative one, or one past the last child, appends.
// FParent of the child is left to the caller, who must set it to match.
void TQuorNode::AddChild(TQuorNode* ChildNPtr, int Mones) {
  if (Mones < 0 || Mones >= ChildCount())
    Children.push_back(ChildNPtr);
  else
    Children.insert(Children.begin() + Mones, ChildNPtr);
}

// Unlinks the child from this side only: its FParent stays set until the caller resets it. A node
// that is not a child is ignored.
void TQuorNode::DelChild(TQuorNode* ChildNPtr) {
  const auto it = std::find(Children.begin(), Children.end(), ChildNPtr);
  if (it != Children.end()) Children.erase(it);
}

// A node that is not among the children gives 0, the same as the first child, so the caller must
// know that it is one.
int TQuorNode::ChildIndex(TQuorNode* ChildNPtr) const {
  const auto it = std::find(Children.begin(), Children.end(), ChildNPtr);
  return it == Children.end() ? 0 : static_cast<int>(it - Children.begin());
}

// Found by a search through the parent's children, so the cost grows with their number. A node
// without a parent, or the last child, gives nullptr.
TQuorNode* TQuorNode::NextBrother() const {
  if (!FParent) return nullptr;
  const auto& s = FParent->Children;
  const auto it = std::find(s.begin(), s.end(), this);
  return it == s.end() || it + 1 == s.end() ? nullptr : *(it + 1);
}

TQuorNode* TQuorNode::PreviousBrother() const {
  if (!FParent) return nullptr;
  const auto& s = FParent->Children;
  const auto it = std::find(s.begin(), s.end(), this);
  return it == s.end() || it == s.begin() ? nullptr : *(it - 1);
}

// Walks from this node up to the top, and a node counts as related to itself. MoveNode needs that
// to refuse making a node its own child.
bool TQuorNode::Related(TQuorNode* Node) const {
  for (const TQuorNode* n = this; n; n = n->FParent)
    if (n == Node) return true;
  return false;
}

void TQuorNode::Copy(TQuorNode* NPtr, QuorNodeTypes InsertStyle, std::vector<TQuorNode*>* CopiedNodes) {
  // A number that DataNode already finds here stops the copy for that node and its whole branch,
  // even if numbers further down the branch are new.
  if (!NPtr || FOwner->DataNode(NPtr->Data())) return;
  TQuorNode* n = FOwner->AddNode(this, NPtr->NodeText(), InsertStyle);
  n->SetData(NPtr->Data());
  if (CopiedNodes) CopiedNodes->push_back(n);
  for (TQuorNode* ch : NPtr->Children) n->Copy(ch, Child, CopiedNodes);
}

// Top holds the lower edge of a node's box, so this is the lower left corner, in coordinates of
// the scrolled view.
TPoint TQuorNode::GetNodeOrigin() const {
  return TPoint(Left - FOwner->XScroll, Top - FOwner->ScrollStart);
}

// Works in two ways. With ClearNode it redraws one box in the bitmap and copies the bitmap to the
// screen, as SelectNode needs; without it, it is a step of PrintTree and also records the plus or
// minus glyph and draws the connector lines.
void TQuorNode::PrintNode(bool ClearNode) {
  TQuorTree* t = FOwner->Owner();
  TQuorNodes* ns = FOwner;
  if (Top < ns->ScrollStart) return;
  const int nh = NodeHeight();
  const int nw = NodeWidth();
  const int x = Left - ns->XScroll;
  if (Top - nh < ns->ScrollEnd) {
    TCanvas* c = t->TmpBitMap->Canvas();
    // From lower edge to upper edge: Top 40, height 16 and ScrollStart 10 give y = 14 and y2 = 29.
    const int y = Top - nh - ns->ScrollStart;
    const int x2 = x + nw - 1;
    const int y2 = y + nh - 1;
    if (ClearNode) c->FillRect(TRect(x, y, x2, y2));
    // Both colours are put back below, because the ClearNode fill uses whatever brush the bitmap
    // holds, and that must still be the background colour set by Paint.
    const TColor brush = c->Brush()->Color();
    const TColor font = c->Font()->Color();
    if (t->OnQueryNodePrint) {
      t->OnQueryNodePrint(t, this, c, x, y, x2, y2);
    } else if (Selected) {
      c->Brush()->SetColor(clHighlight);
      c->FillRect(TRect(x, y, x2, y2));
      c->Font()->SetColor(clHighlightText);
      c->TextOut(x + 1, y + 1, NodeText());
    } else {
      c->Brush()->SetStyle(bsClear);
      c->TextOut(x + 1, y + 1, NodeText());
      c->Brush()->SetStyle(bsSolid);
    }
    c->Brush()->SetColor(brush);
    c->Font()->SetColor(font);
    if (ClearNode) {
      t->CopyToScreen();
      return;
    }
    if (!Children.empty()) {
      TBitmap* g = ChildrenVisible ? t->BMPMiinus.get() : t->BMPPlus.get();
      PuuBitMap e;
      // The glyph is 9 wide, so it covers x - 12 to x - 4 and its middle lies on the vertical
      // connector at x - 8. It is only recorded here: Paint draws the glyphs after all nodes, so
      // that no line crosses them, and BitMapAtXY finds clicks in the same list.
      e.X = quortree::Int16(x - 12);
      e.Y = quortree::Int16(y + (nh - g->Height()) / 2 + 1);
      e.Bitmap = g;
      e.Node = this;
      ns->PuuBitMaps.push_back(e);
    }
  }
  // A start of 0 means no connector. The top level gets it when OnQueryNodeHeight gives the root
  // height 0, since its children then start their lines at 0.
  if (LineStartY == 0) return;
  TCanvas* c = t->TmpBitMap->Canvas();
  const int yb = Top - ns->ScrollStart;
  const int mid = yb - nh / 2;
  int ly = LineStartY - ns->ScrollStart;
  // LayoutNode gives later nodes of a horizontal row a start equal to their own Top. Moving it to
  // the middle sends them to the branch that only draws the short line to the left neighbour.
  if (ly == yb) ly = mid;
  if (ly < 0) ly = 0;
  const TColor pen = c->Pen()->Color();
  c->Pen()->SetColor(clGrayText);
  if (ly != mid) {
    if (FParent && !FParent->Children.empty()) {
      TQuorNode* last = FParent->Children.back();
      c->MoveTo(x - 8, ly);
      // The line runs to the middle of the last sibling, not of this node, so one printed child
      // also draws the stretch that leads to siblings below the view.
      c->LineTo(x - 8, last->Top - ns->ScrollStart - last->NodeHeight() / 2);
    }
    c->MoveTo(x - 8, mid);
    c->LineTo(x - 1, mid);
  } else if (t->FHorizViivaPit > 0) {
    c->MoveTo(x - t->FHorizViivaPit, mid);
    c->LineTo(x - 1, mid);
  }
  c->Pen()->SetColor(pen);
}

// ---------------------------------------------------------------------------
// TQuorNodes

TQuorNodes::TQuorNodes(TQuorTree* Owner) : FOwner(Owner) {}

// A node that RemoveNode detached without freeing is still in the flat list, so it is freed here
// as well.
TQuorNodes::~TQuorNodes() {
  while (First) FreeNode(First);
}

void TQuorNodes::Changed() {
  FChanged = true;
  FOwner->Invalidate();
}

// Only the flat list is updated. The parent's Children, the selection and the glyph list may still
// point to the node, so the caller clears those, as RemoveNode and Clear do.
void TQuorNodes::FreeNode(TQuorNode* Node) {
  if (Node->Prev) Node->Prev->Next = Node->Next; else First = Node->Next;
  if (Node->Next) Node->Next->Prev = Node->Prev; else Last = Node->Prev;
  --Count;
  delete Node;
}

TQuorNode* TQuorNodes::AddNode(TQuorNode* ParentNode, const QString& Caption, QuorNodeTypes InsertStyle) {
  // Once a root exists, a node added without a parent becomes its child, whatever InsertStyle
  // says.
  if (!ParentNode && First) {
    ParentNode = First;
    InsertStyle = Child;
  }
  // Checked before anything is counted or linked, so a refused call leaves the tree as it was.
  if (!ParentNode && InsertStyle == Child)
    throw EInvalidOperation(QStringLiteral("A child node needs a parent"));
  ++Count;
  TQuorNode* n = FOwner->CreateNode();
  n->Prev = Last;
  if (Last) Last->Next = n; else First = n;
  Last = n;
  n->SetCaption(Caption);
  n->ChildrenVisible = true;
  if (InsertStyle == Child) {
    n->FParent = ParentNode;
    ParentNode->Children.push_back(n);
  } else if (ParentNode && ParentNode->FParent) {
    TQuorNode* p = ParentNode->FParent;
    n->FParent = p;
    // Among children A, B, C, a KidBrother of B gets position 2 and lands before C; any other
    // style here gets position 1 and lands before B.
    p->AddChild(n, p->ChildIndex(ParentNode) + (InsertStyle == KidBrother ? 1 : 0));
  }
  if (Count > 1) Changed();
  return n;
}

void TQuorNodes::MoveNode(TQuorNode* Source, TQuorNode* Dest, QuorNodeTypes InsertStyle) {
  if (!Source || !Dest) return;
  // A node cannot become its own descendant: the subtree would be cut off.
  if (InsertStyle != Root && (InsertStyle == Child ? Dest : Dest->FParent) &&
      (InsertStyle == Child ? Dest : Dest->FParent)->Related(Source))
    return;
  // Detached before the target position is looked up, as removal shifts the later siblings. Moving
  // A after C in A, B, C leaves B, C; C is then at 1 and A goes to 2, the end.
  if (Source->FParent) Source->FParent->DelChild(Source);
  Source->FParent = nullptr;
  switch (InsertStyle) {
    case Child:
      Source->FParent = Dest;
      Dest->Children.push_back(Source);
      break;
    case BigBrother:
    case KidBrother:
      if (Dest->FParent) {
        Source->FParent = Dest->FParent;
        Dest->FParent->AddChild(Source, Dest->FParent->ChildIndex(Dest) + (InsertStyle == KidBrother ? 1 : 0));
      }
      break;
    // The moved node keeps no parent: it stays in the flat list, where DataNode can find it, but
    // PrintTree no longer reaches it.
    case Root:
      break;
  }
  Changed();
}

// Takes the branch apart from the bottom up. When freeing, the result is empty; otherwise it lists
// the nodes, children before their parent, each one cut loose from the others. Only FChanged is
// set, so the caller must ask for the repaint.
std::vector<TQuorNode*> TQuorNodes::RemoveNode(TQuorNode* Node, bool FreeNode_) {
  std::vector<TQuorNode*> removed;
  if (!Node) return removed;
  // A copy is walked because each recursive call erases its node from Node->Children.
  const std::vector<TQuorNode*> kids = Node->Children;
  for (TQuorNode* ch : kids) {
    std::vector<TQuorNode*> r = RemoveNode(ch, FreeNode_);
    removed.insert(removed.end(), r.begin(), r.end());
  }
  Node->Selected = false;
  FOwner->DropFromSelection(Node);
  if (Node->FParent) Node->FParent->DelChild(Node);
  Node->FParent = nullptr;
  FChanged = true;
  if (FreeNode_) {
    // BitMapAtXY reads this list until the next paint refills it, and would return the deleted
    // node for a click on its old glyph.
    std::erase_if(PuuBitMaps, [Node](const PuuBitMap& e) { return e.Node == Node; });
    FreeNode(Node);
  } else {
    removed.push_back(Node);
  }
  return removed;
}

void TQuorNodes::Clear() {
  while (First) FreeNode(First);
  PuuBitMaps.clear();
  FOwner->FSelectedNode = nullptr;
  FOwner->FMouseDownNode = nullptr;
  FOwner->FSelectedNodes.clear();
  // Layout, painting and hit tests use First without a null check, so an emptied tree needs its
  // root again at once.
  AddNode(nullptr, QString(), Root);
  Changed();
}

// Starts after the root, which is therefore never found. With duplicate numbers the node created
// first wins, and detached nodes count too.
TQuorNode* TQuorNodes::DataNode(int32_t NData) const {
  for (TQuorNode* n = First ? First->Next : nullptr; n; n = n->Next)
    if (n->Data() == NData) return n;
  return nullptr;
}

// Goes in order of creation, not in the order shown. nullptr starts from the beginning. FromNode
// must itself have a number above 0: others are skipped before the comparison, so the search would
// end with nullptr.
TQuorNode* TQuorNodes::NextDataNode(TQuorNode* FromNode) const {
  bool found = FromNode == nullptr;
  for (TQuorNode* n = First ? First->Next : nullptr; n; n = n->Next) {
    if (n->Data() <= 0) continue;
    if (found) return n;
    if (n == FromNode) found = true;
  }
  return nullptr;
}

void TQuorNodes::HorizLastChildren(bool h, int MaxChildren, TQuorNode* NotNode) {
  for (TQuorNode* n = First; n; n = n->Next) {
    // Nodes passed over here keep the Horiz they had. With MaxChildren 3, a node of three leaves
    // is set to h, while one with four children is left alone.
    if (n->Data() <= 0 || n == NotNode || n->ChildCount() < 1 || n->ChildCount() > MaxChildren) continue;
    n->Horiz = h;
    // A row is only used when all the children are leaves; a single grandchild puts the node back
    // to the vertical layout.
    if (h)
      for (TQuorNode* ch : n->Children)
        if (ch->ChildCount() > 0) {
          n->Horiz = false;
          break;
        }
  }
  Changed();
}

namespace quortree {
// Writes four numbers for each node below n: its own, its parent's, its next sibling's and its
// first child's, with 0 for none, and its branch right after it. A root numbered 0 with children 1
// and 2, where 1 has child 3, gives 1 0 2 3, then 3 1 0 0, then 2 0 0 0.
void WriteShape(QByteArray& out, TQuorNode* n) {
  for (TQuorNode* ch : n->Children) {
    PutValue(out, ch->Data());
    PutValue(out, n->Data());
    TQuorNode* nb = ch->NextBrother();
    PutValue(out, nb ? nb->Data() : 0);
    PutValue(out, ch->FirstChild() ? ch->FirstChild()->Data() : 0);
    WriteShape(out, ch);
  }
}

// Compares the text as shown, so a handler's text counts, and looks into closed branches too. The
// root takes part: with its empty caption, an empty Cap finds it first.
TQuorNode* SearchCaptionIn(TQuorNode* n, const QString& Cap) {
  if (n->NodeText() == Cap) return n;
  for (TQuorNode* ch : n->Children)
    if (TQuorNode* r = SearchCaptionIn(ch, Cap)) return r;
  return nullptr;
}

void ClearModifiedIn(TQuorNode* n) {
  n->SetModified(false);
  for (TQuorNode* ch : n->Children) ClearModifiedIn(ch);
}
}  // namespace quortree

QByteArray TQuorNodes::ReturnDataTree() const {
  QByteArray out;
  if (First) quortree::WriteShape(out, First);
  return out;
}

TQuorNode* TQuorNodes::SearchCaption(const QString& Cap) {
  return First ? quortree::SearchCaptionIn(First, Cap) : nullptr;
}

void TQuorNodes::ClearModified() {
  if (First) quortree::ClearModifiedIn(First);
}

// ---------------------------------------------------------------------------
// TQuorTree

TQuorTree::TQuorTree(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(Left(), Top(), 100, 100);
  SetTabStop(true);
  SetDragMode(dmManual);
  FVertScroll = std::make_unique<TQuorScrollBar>(nullptr);
  FVertScroll->SetKind(sbVertical);
  FVertScroll->SetBounds(0, 0, 16, 100);
  FVertScroll->SetParent(this);
  FVertScroll->OnChange = [this](TObject* s) { ScrollBarChange(s); };
  FHorScroll = std::make_unique<TQuorScrollBar>(nullptr);
  FHorScroll->SetKind(sbHorizontal);
  FHorScroll->SetBounds(0, 0, 100, 16);
  FHorScroll->SetParent(this);
  FHorScroll->OnChange = [this](TObject* s) { ScrollBarChange(s); };
  FVertScroll->SetVisible(false);
  FHorScroll->SetVisible(false);
  BMPMiinus = quortree::Glyph(false);
  BMPPlus = quortree::Glyph(true);
  // A 1 x 1 bitmap is enough for now: its canvas is needed to measure captions before the first
  // paint gives it a real size.
  TmpBitMap = std::make_unique<TBitmap>(1, 1);
  FQuorNodes = std::make_unique<TQuorNodes>(this);
  // Added here and not by the TQuorNodes constructor, because CreateNode reads FQuorNodes, which
  // is only set once that constructor has returned.
  FQuorNodes->AddNode(nullptr, QString(), Root);
}

TQuorTree::~TQuorTree() {
  FSelectedNodes.clear();
  FQuorNodes.reset();
  FVertScroll.reset();
  FHorScroll.reset();
}

TQuorNode* TQuorTree::CreateNode() { return new TQuorNode(FQuorNodes.get()); }

void TQuorTree::SetItems(TQuorNodes* /*Value*/) {
  throw EConvertError(QStringLiteral("Cannot assign a TQuorNodes to a TQuorNodes"));
}

void TQuorTree::Clear() {
  FSelectedNodes.clear();
  FSelectedNode = nullptr;
  // Each bar is hidden before its value is reset, since ScrollBarChange ignores a hidden bar and
  // so does not paint halfway through the clearing.
  FVertScroll->SetVisible(false);
  FVertScroll->SetValue(0);
  FHorScroll->SetVisible(false);
  FHorScroll->SetValue(0);
  FQuorNodes->Clear();
}

// Has to run before the node is deleted, as all three places keep plain pointers to it.
void TQuorTree::DropFromSelection(TQuorNode* Node) {
  if (FSelectedNode == Node) FSelectedNode = nullptr;
  if (FMouseDownNode == Node) FMouseDownNode = nullptr;
  std::erase(FSelectedNodes, Node);
}

// X and Y are unscrolled tree coordinates. Both edges belong to the box, so with rows ending at 16
// and 32, Y = 16 still hits the upper one. Without RightEdge, a point anywhere to the right of the
// node's left edge counts. Closed branches are not searched.
TQuorNode* TQuorTree::FindNodeAt(TQuorNode* Node, int X, int Y, bool RightEdge) {
  if (Node != FQuorNodes->First && Node->Top - Node->NodeHeight() <= Y && Y <= Node->Top && Node->Left <= X &&
      (!RightEdge || X <= Node->Left + Node->NodeWidth()))
    return Node;
  if (Node->ChildrenVisible)
    for (TQuorNode* ch : Node->Children)
      if (TQuorNode* r = FindNodeAt(ch, X, Y, RightEdge)) return r;
  return nullptr;
}

TQuorNode* TQuorTree::NodeAtXY(int X, int Y) {
  return FindNodeAt(FQuorNodes->First, X + FQuorNodes->XScroll, Y + FQuorNodes->ScrollStart, true);
}

TQuorNode* TQuorTree::NodeAfterXY(int X, int Y) {
  return FindNodeAt(FQuorNodes->First, X + FQuorNodes->XScroll, Y + FQuorNodes->ScrollStart, false);
}

// No scroll offset is added, unlike in NodeAtXY, because the glyphs were recorded in coordinates
// of the visible area.
TQuorNode* TQuorTree::BitMapAtXY(int X, int Y) const {
  for (const PuuBitMap& e : FQuorNodes->PuuBitMaps)
    if (e.X <= X && X <= e.X + e.Bitmap->Width() && e.Y <= Y && Y <= e.Y + e.Bitmap->Height()) return e.Node;
  return nullptr;
}

void TQuorTree::ShowNode(TQuorNode* Node) {
  if (!Node) return;
  TQuorNodes* ns = FQuorNodes.get();
  bool scrolled = false;
  // One row of margin is asked for below the node. When it is outside, its upper edge goes to the
  // top of the view: Top 320 with height 16 scrolls to 304.
  if (Node->Top - Node->FHeight < ns->ScrollStart || Node->Top + Node->FHeight > ns->ScrollEnd) {
    FVertScroll->SetValue(std::max(Node->Top - Node->FHeight, 0));
    scrolled = true;
  }
  if (Node->Left - Node->FWidth < ns->XScroll || Node->Left + Node->FWidth > ns->XScrollEnd) {
    FHorScroll->SetValue(std::max(Node->Left - Node->FWidth, 0));
    scrolled = true;
  }
  if (scrolled) Paint();
}

int TQuorTree::GetScrollbarPosition() const { return FVertScroll->Value(); }
void TQuorTree::SetScrollbarPosition(int Position) { FVertScroll->SetValue(Position); }
void TQuorTree::ResetScrollBars() {
  FVertScroll->SetValue(0);
  FHorScroll->SetValue(0);
}

// Four bytes a node, low byte first, in the order in which the nodes were chosen and with no count
// in front.
QByteArray TQuorTree::GetSelectedNodes() const {
  QByteArray out;
  for (TQuorNode* n : FSelectedNodes) {
    const auto u = static_cast<uint32_t>(n->Data());
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((u >> (8 * i)) & 0xFF));
  }
  return out;
}

// Without Ctrl, or when multiple selection is not allowed, the earlier choice is dropped and Node
// becomes the only one; nullptr then just clears it. With Ctrl the node is toggled and the rest
// stays.
void TQuorTree::SelectNode(TQuorNode* Node, TShiftState Shift) {
  const bool ctrl = FAllowMultiple && Shift.Contains(ssCtrl);
  if (!ctrl) {
    const std::vector<TQuorNode*> old = FSelectedNodes;
    FSelectedNodes.clear();
    for (TQuorNode* n : old)
      if (n->Selected) {
        n->Selected = false;
        n->PrintNode(true);
      }
  }
  if (Node) {
    Node->Selected = ctrl ? !Node->Selected : true;
    Node->PrintNode(true);
    // Erased before it is added again, so a node is listed once and the latest choice comes last.
    std::erase(FSelectedNodes, Node);
    if (Node->Selected) FSelectedNodes.push_back(Node);
  }
  // This is the node last acted on, even if Ctrl has just unselected it.
  FSelectedNode = Node;
}

// Places the node and then its open branch, with MaxY and MaxX growing to the extent of the whole
// tree. With heights of 16, the root's first child gets Top 16, that child's own child 32 and the
// next sibling 48.
void TQuorTree::LayoutNode(TQuorNode* Node, int X, bool Advance, bool InRow) {
  TQuorNodes* ns = FQuorNodes.get();
  if (Node == ns->First) {
    ns->MaxY = 0;
    ns->MaxX = 0;
    X = 0;
    // Puts the root's lower edge above the drawing area, so that its first child starts at 0.
    Node->Top = -Node->NodeHeight();
  }
  int y = ns->MaxY;
  // Top 0 means not placed yet. Nodes of a horizontal row arrive here already placed and keep
  // their position.
  if (Node->Top == 0) {
    if (Advance) y = ns->MaxY + Node->NodeHeight();
    Node->Left = quortree::Int16(X);
    Node->Top = y;
    if (Node->FParent) Node->LineStartY = Node->FParent->Top;
  }
  ns->MaxY = std::max(ns->MaxY, y);
  ns->MaxX = std::max(ns->MaxX, X + Node->NodeWidth());
  if (!Node->ChildrenVisible) return;
  if (Node->Horiz || InRow) {
    // Row children follow each other with a gap between them: X 0, indent 20, gap 10 and widths 40
    // and 30 put them at 20 and 70, and MaxX becomes 100. They share one lower edge, set by the
    // height of the first.
    int cx = X + FVertViivaPit;
    bool first = true;
    for (TQuorNode* ch : Node->Children) {
      ch->Left = quortree::Int16(cx);
      cx += ch->NodeWidth();
      ns->MaxX = std::max(ns->MaxX, cx);
      if (first) {
        y += ch->NodeHeight();
        ch->LineStartY = Node->Top;
        first = false;
      } else {
        ch->LineStartY = y;
      }
      ch->Top = y;
      ns->MaxY = std::max(ns->MaxY, y);
      cx += FHorizViivaPit;
    }
    // Goes from right to left, so branches of the right-hand nodes take the upper rows and those
    // of the left-hand nodes go below. The lines down from a node then do not cut through the rows
    // of its right-hand neighbours.
    for (auto it = Node->Children.rbegin(); it != Node->Children.rend(); ++it)
      LayoutNode(*it, (*it)->Left, *it == Node->Children.front(), true);
  } else {
    for (TQuorNode* ch : Node->Children) {
      // Without this reset the position from the previous layout would be taken as already placed.
      ch->Top = 0;
      LayoutNode(ch, X + FVertViivaPit, true, false);
    }
  }
}

// Fits the bitmap and the bars into the control. It goes by the bars visible now: width 100,
// border 2 and a bar of 16 plus 1 pixel of gap leave 79. Returns false when nothing is left, and
// Paint then gives up.
bool TQuorTree::ArrangeFrame() {
  const int vb = FVertScroll->Visible() ? FVertScroll->Width() + 1 : 0;
  const int hb = FHorScroll->Visible() ? FHorScroll->Height() + 1 : 0;
  const int ih = Height() - 2 * BorderWidth - hb;
  const int iw = Width() - 2 * BorderWidth - vb;
  if (ih < 0 || iw < 0) return false;
  if (TmpBitMap->Width() != iw || TmpBitMap->Height() != ih) TmpBitMap->SetSize(std::max(iw, 1), std::max(ih, 1));
  TmpRect = TRect(0, 0, iw, ih);
  FVertScroll->SetBounds(Width() - BorderWidth - FVertScroll->Width(), BorderWidth, FVertScroll->Width(), ih);
  FHorScroll->SetBounds(BorderWidth, Height() - BorderWidth - FHorScroll->Height(), iw, FHorScroll->Height());
  TreeRect = TRect(BorderWidth, BorderWidth, BorderWidth + iw, BorderWidth + ih);
  TCanvas* c = Canvas();
  if (c && c->HandleAllocated()) {
    const TColor pen = c->Pen()->Color();
    auto edge = [c](TColor col, int x1, int y1, int x2, int y2) {
      c->Pen()->SetColor(col);
      c->MoveTo(x1, y1);
      c->LineTo(x2, y2);
    };
    const int w = Width(), h = Height();
    // Two nested rings, dark at the top and left and light at the bottom and right, make the frame
    // look sunken.
    edge(clBtnShadow, 0, h - 1, 0, 0);
    edge(clBtnShadow, 0, 0, w - 1, 0);
    edge(clWhite, w - 1, 0, w - 1, h - 1);
    edge(clWhite, w - 1, h - 1, 0, h - 1);
    edge(clBlack, 1, h - 2, 1, 1);
    edge(clBlack, 1, 1, w - 2, 1);
    edge(cl3DLight, w - 2, 1, w - 2, h - 2);
    edge(cl3DLight, w - 2, h - 2, 1, h - 2);
    c->Pen()->SetColor(pen);
  }
  return true;
}

void TQuorTree::UpdateScrollBars() {
  TQuorNodes* ns = FQuorNodes.get();
  const int W = TmpBitMap->Width();
  const int H = TmpBitMap->Height();
  bool repaint = false;
  if (W < ns->MaxX) {
    FHorScroll->SetVisible(true);
  } else if (FHorScroll->Visible()) {
    FHorScroll->SetValue(0);
    FHorScroll->SetVisible(false);
    repaint = true;
  }
  if (H < ns->MaxY) {
    FVertScroll->SetVisible(true);
  } else if (FVertScroll->Visible()) {
    FVertScroll->SetValue(0);
    FVertScroll->SetVisible(false);
    // Hiding the vertical bar gives its width and the gap back. With W 79 and a bar of 16,
    // contents up to 96 wide now fit, so the horizontal bar can go too.
    if (FHorScroll->Visible() && W + FVertScroll->Width() + 1 >= ns->MaxX) {
      FHorScroll->SetValue(0);
      FHorScroll->SetVisible(false);
    }
    repaint = true;
  }
  // The items of the bars are pixels here and a small step is a fifth of the view. A view under 5
  // pixels gives step 0, which puts the bar into its no-scroll state.
  if (FHorScroll->Visible()) FHorScroll->SetSimple(ns->MaxX, W, W / 5);
  if (FVertScroll->Visible()) FVertScroll->SetSimple(ns->MaxY, H, H / 5);
  if (repaint) Invalidate();
}

void TQuorTree::PrintTree(TQuorNode* Node) {
  if (Node != FQuorNodes->First) Node->PrintNode(false);
  if (!Node->ChildrenVisible) return;
  for (TQuorNode* ch : Node->Children) {
    PrintTree(ch);
    // Later siblings and all descendants lie lower still, and the shared
    // connector has just been drawn: nothing more of them can show.
    if (ch->Top - ch->NodeHeight() >= FQuorNodes->ScrollEnd) break;
  }
}

void TQuorTree::CopyToScreen() {
  TCanvas* c = Canvas();
  if (c && c->HandleAllocated()) c->Draw(TreeRect.Left, TreeRect.Top, TmpBitMap.get());
  else Invalidate();
}

// Captions are measured in the font the tree draws them in. When the tree's
// font is not the one they were measured in (the owner or the parent's font
// changed it after nodes were added), the boxes would be too small: text ran
// past its box, past the scroll range, and was cut at the tree's edge.
bool TQuorTree::SyncMeasureFont() {
  TCanvas* c = TmpBitMap->Canvas();
  const TFont* f = Font();
  TFont* m = c->Font();
  // Font colour is not compared, as it does not affect sizes; Paint copies the whole font anyway.
  // After true the caller has to run MeasureCaptions.
  if (m->Name() == f->Name() && m->Height() == f->Height() && m->Style() == f->Style()) return false;
  c->SetFont(*f);
  return true;
}

void TQuorTree::MeasureCaptions() {
  for (TQuorNode* n = FQuorNodes->First; n; n = n->Next) n->Measure();
  FQuorNodes->FChanged = true;
}

void TQuorTree::Paint() {
  if (!Parent() || !Enabled()) return;
  if (!ArrangeFrame()) return;
  TQuorNodes* ns = FQuorNodes.get();
  // Comes before the FChanged test, because MeasureCaptions sets that flag and the new sizes must
  // be laid out in this same paint.
  if (SyncMeasureFont()) MeasureCaptions();
  ns->ScrollStart = FVertScroll->Value();
  ns->ScrollEnd = ns->ScrollStart + Height();
  ns->XScroll = FHorScroll->Value();
  ns->XScrollEnd = ns->XScroll + Width();
  if (ns->FChanged) {
    // Reset before the layout, so a change made by a size handler during it still leads to another
    // layout.
    ns->FChanged = false;
    LayoutNode(ns->First, 0, true, false);
  }
  UpdateScrollBars();
  TCanvas* c = TmpBitMap->Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(FTaustaVari);
  c->FillRect(TmpRect);
  c->SetFont(*Font());
  ns->PuuBitMaps.clear();
  PrintTree(ns->First);
  for (const PuuBitMap& e : ns->PuuBitMaps) c->Draw(e.X, e.Y, e.Bitmap);
  CopyToScreen();
}

// Paint does nothing while the control is disabled. The last picture is therefore drawn before
// disabling, and the first new one after enabling.
void TQuorTree::SetEnabled(bool v) {
  FQuorNodes->FChanged = true;
  if (!v) Paint();
  TCustomControl::SetEnabled(v);
  if (v) Paint();
}

void TQuorTree::ScrollBarChange(TObject* Sender) {
  if ((Sender == FVertScroll.get() && FVertScroll->Visible()) || (Sender == FHorScroll.get() && FHorScroll->Visible()))
    Paint();
}

void TQuorTree::NodeMouseDown(TObject* /*Sender*/, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (CanFocus()) SetFocus();
  const int vx = X - BorderWidth;
  const int vy = Y - BorderWidth;
  if (TQuorNode* g = BitMapAtXY(vx, vy)) {
    g->CollapseNode(!g->ChildrenVisible, false);
    // Closing may have moved the selection from the branch to this node, and a click on the glyph
    // should leave nothing selected.
    g->Selected = false;
    Paint();
    // After Paint, so that nodes losing their selection are redrawn at their new positions.
    SelectNode(nullptr, Shift);
    if (OnNodeClick) OnNodeClick(this, nullptr, Button);
    return;
  }
  FMouseDownNode = NodeAtXY(vx, vy);
  // The handler can put another node in place of the hit one, or refuse the selection with
  // nullptr.
  if (OnNodeSelect) FMouseDownNode = OnNodeSelect(FMouseDownNode);
  if (!FMouseDownNode) {
    SelectNode(nullptr, Shift);
    return;
  }
  // Lets MouseMove carry the selection along while the button is held.
  FMouseButton = true;
  SelectNode(FMouseDownNode, Shift);
  if (Button == mbLeft && FDragAllowed) BeginDrag(false, 3);
}

void TQuorTree::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  FDoublePress = Shift.Contains(ssDouble);
  NodeMouseDown(this, Button, Shift, X, Y);
}

void TQuorTree::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FMouseButton || Dragging()) return;
  TQuorNode* n = NodeAtXY(X - BorderWidth, Y - BorderWidth);
  if (n != FMouseDownNode) {
    FMouseDownNode = n;
    SelectNode(n, Shift);
  }
}

void TQuorTree::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  FMouseButton = false;
  if (Dragging()) {
    EndDrag(false);
    return;
  }
  TQuorNode* n = NodeAtXY(X - BorderWidth, Y - BorderWidth);
  // A double click clicked its node with its first release; the second
  // is the double click (OnDblClick), not a second click on the node.
  if (std::exchange(FDoublePress, false)) return;
  // A click needs the release on the node that FMouseDownNode holds. MouseMove updates that while
  // the button is down, so sliding from one node to another and releasing there clicks the second.
  if (n && n == FMouseDownNode) {
    if (OnNodeClick) OnNodeClick(this, n, Button);
  } else {
    FMouseDownNode = nullptr;
  }
}

bool TQuorTree::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (!FVertScroll->Visible()) return false;
  const int step = 2 * FVertScroll->SmallChange();
  // One call moves two small steps, whatever the size of WheelDelta: a view 100 high has a step of
  // 20 and so moves 40 pixels. SetValue stops it at either end.
  FVertScroll->SetValue(FVertScroll->Value() + (WheelDelta < 0 ? step : -step));
  return true;
}

// ---------------------------------------------------------------------------
// TChkQuorTree

TChkQuorTree::TChkQuorTree(TComponent* AOwner) : TQuorTree(AOwner) {
  OnQueryNodePrint = [this](TObject* Sender, TQuorNode* FNode, TCanvas* FCanvas, int X1, int Y1, int X2, int Y2) {
    CheckTreeNodePrint(Sender, FNode, FCanvas, X1, Y1, X2, Y2);
  };
  OnQueryNodeWidth = [this](TObject* Sender, TQuorNode* FNode) { return CheckTreeNodeWidth(Sender, FNode); };
}

// The base constructor runs before this override takes effect, so the first root is a plain
// TQuorNode; nodes added later, and the root after Clear, are TChkQuorNodes.
TQuorNode* TChkQuorTree::CreateNode() { return new TChkQuorNode(Items()); }

void TChkQuorTree::MeasureCheckBox() {
  if (FCheckWidth != 0) return;
  const std::unique_ptr<TBitmap> b = LoadSystemBitmap(OBM_CHECKBOXES);
  if (!b) return;
  // The system bitmap holds boxes in 4 columns and 3 rows, so 52 x 39 gives a box of 13 x 13. If
  // it cannot be loaded, the width stays 0 and the next call tries again.
  FCheckWidth = b->Width() / 4;
  FCheckHeight = b->Height() / 3;
}

// Leaves get room for their box in front of the text, so a caption of 50 with a box of 13 takes
// 63. A node with children has no box.
int TChkQuorTree::CheckTreeNodeWidth(TObject* /*Sender*/, TQuorNode* FNode) {
  MeasureCheckBox();
  return FNode->FWidth + (FNode->ChildCount() == 0 ? FCheckWidth : 0);
}

void TChkQuorTree::CheckTreeNodePrint(TObject* /*Sender*/, TQuorNode* FNode, TCanvas* FCanvas, int X1, int Y1,
                                      int X2, int Y2) {
  // The root may be a plain TQuorNode, so it must not reach the cast below.
  if (FNode == Items()->First) return;
  MeasureCheckBox();
  const bool leaf = FNode->ChildCount() == 0;
  const int cw = leaf ? FCheckWidth : 0;
  const TBrushStyle style = FCanvas->Brush()->Style();
  if (leaf && FNode->Selected) {
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(clHighlight);
    // Starts to the right of the box, so the highlight covers the text alone.
    FCanvas->FillRect(TRect(X1 + cw + 1, Y1, X2, Y2));
    FCanvas->Font()->SetColor(clHighlightText);
  }
  FCanvas->Brush()->SetStyle(bsClear);
  FCanvas->TextOut(X1 + cw + 1, Y1 + 1, FNode->NodeText());
  FCanvas->Brush()->SetStyle(style);
  if (leaf)
    DrawCheckBox(FCanvas, TRect(X1, Y1 + 1, X1 + cw, Y2 + 1), static_cast<TChkQuorNode*>(FNode)->ChkState(), true);
}

void TChkQuorTree::DrawCheckBox(TCanvas* ACanvas, const TRect& ARect, TCheckBoxState State, bool Enabled) {
  MeasureCheckBox();
  const int l = ARect.Left + (ARect.Width() - FCheckWidth) / 2;
  const int t = ARect.Top + (ARect.Height() - FCheckHeight) / 2;
  const TRect box(l, t, l + FCheckWidth, t + FCheckHeight);
  unsigned flags = DFCS_BUTTONCHECK;
  if (State == cbChecked) flags |= DFCS_CHECKED;
  // The grey state is drawn as a checked box of the three-state kind, so it needs both flags.
  if (State == cbGrayed) flags |= DFCS_CHECKED | DFCS_BUTTON3STATE;
  if (!Enabled) flags |= DFCS_INACTIVE;
  if (!FFlat) {
    DrawFrameControl(ACanvas, box, DFC_BUTTON, flags);
    return;
  }
  // The platform's sunken frame is clipped off and a thin one drawn instead.
  const TRect oldClip = ACanvas->ClipRect();
  ACanvas->IntersectClipRect(TRect(box.Left + 2, box.Top + 2, box.Right - 2, box.Bottom - 2));
  DrawFrameControl(ACanvas, box, DFC_BUTTON, flags);
  // The canvas is shared with the nodes printed after this one, which would be cut to this box if
  // the clip stayed.
  ACanvas->SelectClipRect(oldClip);
  const TBrushStyle style = ACanvas->Brush()->Style();
  const TColor brush = ACanvas->Brush()->Color();
  const TColor pen = ACanvas->Pen()->Color();
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->Pen()->SetColor(clBtnShadow);
  ACanvas->Rectangle(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1);
  ACanvas->Brush()->SetStyle(style);
  ACanvas->Brush()->SetColor(brush);
  ACanvas->Pen()->SetColor(pen);
}

void TChkQuorTree::NodeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (CanFocus()) SetFocus();
  MeasureCheckBox();
  const int vx = X - BorderWidth;
  TQuorNode* n = NodeAtXY(vx, Y - BorderWidth);
  // Left is an unscrolled position, so the scroll offset is added to vx before comparing. Only X
  // is tested: the full height of the row beside the box counts as the box.
  if (n && n->ChildCount() == 0 && vx + Items()->XScroll <= n->Left + FCheckWidth) {
    auto* c = static_cast<TChkQuorNode*>(n);
    // A grey box becomes checked, like an unchecked one.
    c->SetChkState(c->ChkState() == cbChecked ? cbUnchecked : cbChecked);
    if (OnCheck) OnCheck(n);
  }
  // Runs after the state has changed, so the redraw that comes with selecting the node already
  // shows the new box.
  TQuorTree::NodeMouseDown(Sender, Button, Shift, X, Y);
  // The selection stays on the clicked node while the button is held.
  FMouseButton = false;
}
