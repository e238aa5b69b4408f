// A tree of captioned nodes that lays itself out in pixels (children
// stacked below their parent or side by side in a row), paints through an
// off-screen bitmap and reports clicks, selections and drags. Callers know
// nodes by an integer key (Data) and can export the tree's shape.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/StdCtrls.h"
#include "platform/Types.h"

class TQuorTree;
class TQuorNodes;
class TQuorScrollBar;

enum QuorNodeTypes { Root, Child, BigBrother, KidBrother };

class TQuorNode : public TPersistent {
 public:
  explicit TQuorNode(TQuorNodes* Owner);
  ~TQuorNode() override;

  bool Modified() const { return FModified; }
  void SetModified(bool v) { FModified = v; }
  int32_t Data() const { return FData; }
  void SetData(int32_t v) { FData = v; }
  int32_t Param() const { return FParam; }
  void SetParam(int32_t v) { FParam = v; }
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  TQuorNode* Parent() const { return FParent; }
  TQuorNodes* Owner() const { return FOwner; }
  bool Horizontal() const { return Horiz; }
  void SetHorizontal(bool v) { Horiz = v; }
  // True when the node is expanded (the flag as it stands).
  bool Collapsed() const { return ChildrenVisible; }

  QString NodeText();
  int NodeHeight();
  int NodeWidth();
  void CollapseNode(bool Value, bool Recurse);
  void AddChild(TQuorNode* ChildNPtr, int Mones);
  void DelChild(TQuorNode* ChildNPtr);
  int ChildCount() const { return static_cast<int>(Children.size()); }
  int ChildIndex(TQuorNode* ChildNPtr) const;
  TQuorNode* FirstChild() const { return Children.empty() ? nullptr : Children.front(); }
  TQuorNode* NextBrother() const;
  TQuorNode* PreviousBrother() const;
  bool Related(TQuorNode* Node) const;
  void Copy(TQuorNode* NPtr, QuorNodeTypes InsertStyle, std::vector<TQuorNode*>* CopiedNodes);
  TPoint GetNodeOrigin() const;
  void PrintNode(bool ClearNode);

  int16_t FHeight = 0;
  int16_t FWidth = 0;
  int32_t LineStartY = 0;
  std::vector<TQuorNode*> Children;
  TQuorNode* Next = nullptr;
  TQuorNode* Prev = nullptr;
  bool ChildrenVisible = false;
  int16_t Left = 15;
  int32_t Top = 0;
  bool Horiz = false;
  bool Selected = false;

 private:
  friend class TQuorNodes;
  friend class TQuorTree;
  void UnselectChildren();
  // Caption box size in the measuring font.
  void Measure();
  bool FModified = false;
  int32_t FData = 0;
  TQuorNode* FParent = nullptr;
  QString FCaption;
  TQuorNodes* FOwner;
  int32_t FParam = 0;
};

struct PuuBitMap {
  int16_t Y = 0;
  int16_t X = 0;
  TBitmap* Bitmap = nullptr;
  TQuorNode* Node = nullptr;
};

class TQuorNodes : public TPersistent {
 public:
  explicit TQuorNodes(TQuorTree* Owner);
  ~TQuorNodes() override;

  int32_t NodeCount() const { return Count - 1; }
  TQuorTree* Owner() const { return FOwner; }

  TQuorNode* AddNode(TQuorNode* ParentNode, const QString& Caption, QuorNodeTypes InsertStyle);
  void MoveNode(TQuorNode* Source, TQuorNode* Dest, QuorNodeTypes InsertStyle);
  // Without FreeNode the removed nodes are handed back, deepest first.
  std::vector<TQuorNode*> RemoveNode(TQuorNode* Node, bool FreeNode);
  void Clear();
  TQuorNode* DataNode(int32_t NData) const;
  TQuorNode* NextDataNode(TQuorNode* FromNode) const;
  void HorizLastChildren(bool h, int MaxChildren, TQuorNode* NotNode);
  QByteArray ReturnDataTree() const;
  TQuorNode* SearchCaption(const QString& Cap);
  void ClearModified();
  // Frees a node: it leaves the creation-ordered chain only.
  void FreeNode(TQuorNode* Node);

  int32_t Count = 0;
  bool FChanged = false;
  TQuorNode* First = nullptr;
  TQuorNode* Last = nullptr;
  int32_t ScrollStart = 0, ScrollEnd = 0, XScroll = 0, XScrollEnd = 0;
  int32_t MaxY = 0, MaxX = 0;
  std::vector<PuuBitMap> PuuBitMaps;

 private:
  void Changed();
  TQuorTree* FOwner;
};

using TQuorTreeNodeEvent = std::function<void(TObject* Sender, TQuorNode* FNode, TMouseButton Button)>;
using TQuorTreeQueryNodeText = std::function<QString(TObject* Sender, TQuorNode* FNode)>;
using TQuorTreeQueryNodeSize = std::function<int(TObject* Sender, TQuorNode* FNode)>;
using TQuorTreeQueryNodePrint =
    std::function<void(TObject* Sender, TQuorNode* FNode, TCanvas* FCanvas, int X1, int Y1, int X2, int Y2)>;
using TQuorTreeOnNodeSelect = std::function<TQuorNode*(TQuorNode* Node)>;

class TQuorTree : public TCustomControl {
 public:
  explicit TQuorTree(TComponent* AOwner = nullptr);
  ~TQuorTree() override;

  void Clear();
  TQuorNode* NodeAtXY(int X, int Y);
  TQuorNode* NodeAfterXY(int X, int Y);
  void ShowNode(TQuorNode* Node);
  int GetScrollbarPosition() const;
  void SetScrollbarPosition(int Position);
  void ResetScrollBars();
  QByteArray GetSelectedNodes() const;

  TQuorNodes* Items() const { return FQuorNodes.get(); }
  // The node list cannot be replaced.
  void SetItems(TQuorNodes* Value);
  bool AllowDragging() const { return FDragAllowed; }
  void SetAllowDragging(bool v) { FDragAllowed = v; }
  bool MultipleSelect() const { return FAllowMultiple; }
  void SetMultipleSelect(bool v) { FAllowMultiple = v; }
  TQuorNode* Selected() const { return FSelectedNode; }
  void SetSelected(TQuorNode* Node) { SelectNode(Node, {}); }
  TColor Taustavari() const { return FTaustaVari; }
  void SetTaustavari(TColor v) { FTaustaVari = v; }
  int HorizViivaPit() const { return FHorizViivaPit; }
  void SetHorizViivaPit(int v) { FHorizViivaPit = v; }
  int VertViivaPit() const { return FVertViivaPit; }
  void SetVertViivaPit(int v) { FVertViivaPit = v; }
  int SelCount() const { return static_cast<int>(FSelectedNodes.size()); }
  const std::vector<TQuorNode*>& SelectedNodes() const { return FSelectedNodes; }
  TQuorScrollBar* VertScroll() const { return FVertScroll.get(); }
  TQuorScrollBar* HorScroll() const { return FHorScroll.get(); }
  TBitmap* OffscreenBitmap() const { return TmpBitMap.get(); }
  void SetEnabled(bool v) override;
  // Lays out and draws the tree into its off-screen bitmap now.
  void PaintNow() { Paint(); }

  TQuorTreeNodeEvent OnNodeClick;
  TQuorTreeQueryNodeText OnQueryNodeText;
  TQuorTreeQueryNodeSize OnQueryNodeWidth;
  TQuorTreeQueryNodeSize OnQueryNodeHeight;
  TQuorTreeQueryNodePrint OnQueryNodePrint;
  TQuorTreeOnNodeSelect OnNodeSelect;

  bool HasFocus = false;
  int32_t BorderWidth = 2;
  TRect TreeRect;
  TRect TmpRect;

 protected:
  virtual void NodeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual TQuorNode* CreateNode();
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  // Set while a button pressed on a node is held: the selection follows the mouse.
  bool FMouseButton = false;
  // The button went down as the second press of a double click: its
  // release clicks no node again.
  bool FDoublePress = false;

 private:
  friend class TQuorNode;
  friend class TQuorNodes;
  void SelectNode(TQuorNode* Node, TShiftState Shift);
  bool SyncMeasureFont();
  void MeasureCaptions();
  void DropFromSelection(TQuorNode* Node);
  TQuorNode* FindNodeAt(TQuorNode* Node, int X, int Y, bool RightEdge);
  TQuorNode* BitMapAtXY(int X, int Y) const;
  void LayoutNode(TQuorNode* Node, int X, bool Advance, bool InRow);
  void PrintTree(TQuorNode* Node);
  bool ArrangeFrame();
  void UpdateScrollBars();
  void CopyToScreen();
  void ScrollBarChange(TObject* Sender);

  bool FDragAllowed = false;
  std::unique_ptr<TQuorNodes> FQuorNodes;
  std::unique_ptr<TQuorScrollBar> FVertScroll;
  std::unique_ptr<TQuorScrollBar> FHorScroll;
  TQuorNode* FMouseDownNode = nullptr;
  bool FAllowMultiple = false;
  TQuorNode* FSelectedNode = nullptr;
  std::unique_ptr<TBitmap> BMPPlus;
  std::unique_ptr<TBitmap> BMPMiinus;
  std::unique_ptr<TBitmap> TmpBitMap;
  TColor FTaustaVari = clWhite;
  int32_t FVertViivaPit = 15;
  int32_t FHorizViivaPit = 15;
  std::vector<TQuorNode*> FSelectedNodes;
};

// A node of the check-box tree: the tick of a leaf.
class TChkQuorNode : public TQuorNode {
 public:
  explicit TChkQuorNode(TQuorNodes* Owner) : TQuorNode(Owner) {}
  TCheckBoxState ChkState() const { return FChkState; }
  // Only stores the state; the caller repaints.
  void SetChkState(TCheckBoxState Value) { FChkState = Value; }

 private:
  TCheckBoxState FChkState = cbUnchecked;
};

// The drawn tree with a check box in front of every leaf. The tree's own
// OnQueryNodePrint and OnQueryNodeWidth draw and size the boxes: callers
// must not replace them.
class TChkQuorTree : public TQuorTree {
 public:
  explicit TChkQuorTree(TComponent* AOwner = nullptr);

  bool Flat() const { return FFlat; }
  void SetFlat(bool v) { FFlat = v; }
  int32_t CheckWidth() { MeasureCheckBox(); return FCheckWidth; }
  int32_t CheckHeight() { MeasureCheckBox(); return FCheckHeight; }

  // Fired with the toggled node as Sender.
  TNotifyEvent OnCheck;

 protected:
  void NodeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) override;
  TQuorNode* CreateNode() override;

 private:
  void MeasureCheckBox();
  int CheckTreeNodeWidth(TObject* Sender, TQuorNode* FNode);
  void CheckTreeNodePrint(TObject* Sender, TQuorNode* FNode, TCanvas* FCanvas, int X1, int Y1, int X2, int Y2);
  void DrawCheckBox(TCanvas* ACanvas, const TRect& ARect, TCheckBoxState State, bool Enabled);

  int32_t FCheckWidth = 0;
  int32_t FCheckHeight = 0;
  bool FFlat = false;
};
