// Panels, radio groups, splitters, images, paint boxes, bevels and shapes.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Imaging.h"
#include "platform/StdCtrls.h"

enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };
enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

using TCanResizeEvent = std::function<void(TObject* Sender, int& NewSize, bool& Accept)>;

// Draws a 3D frame of width pixels inside rect and shrinks rect by it.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

// ---------------------------------------------------------------------------
// Panel

// A container painted with an outer and an inner bevel, a border between
// them, and its caption. The bevels and the border narrow the area the
// children are aligned in.
class TCustomPanel : public TCustomControl {
 public:
  explicit TCustomPanel(TComponent* owner = nullptr);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut v);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut v);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int v);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle s);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment a);
  TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment a);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool v);
  bool ParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool v) { FParentBackground = v; }
  bool FullRepaint() const { return true; }
  void SetFullRepaint(bool) {}

 protected:
  void Paint() override;
  void AdjustClientRect(TRect& rect) const override;
  void TextChanged() override;

 private:
  void Changed();
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
  TVerticalAlignment FVerticalAlignment = taVerticalCenter;
  bool FShowCaption = true;
  bool FParentBackground = true;
};

class TPanel : public TCustomPanel {
 public:
  explicit TPanel(TComponent* owner = nullptr) : TCustomPanel(owner) {}
};

// ---------------------------------------------------------------------------
// Radio group

// A group box of radio buttons, one per item of Items, laid out in
// Columns. Setting ItemIndex checks its button and fires OnClick, as the
// user's click does; Buttons(i) reaches a button (to disable one item).
class TCustomRadioGroup : public TCustomGroupBox {
 public:
  explicit TCustomRadioGroup(TComponent* owner = nullptr);
  ~TCustomRadioGroup() override;
  TStrings* Items() const { return FItems.get(); }
  void SetItems(const TStrings& items) { FItems->Assign(items); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int index);
  int Columns() const { return FColumns; }
  void SetColumns(int n);
  TRadioButton* Buttons(int index) const;
  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v) { FWordWrap = v; }

  // Layer-internal: a button was checked.
  void ButtonClicked(TRadioButton* button);

 protected:
  void Resize() override;
  void FontChanged() override;
  void ArrangeButtons();

 private:
  void UpdateButtons();
  std::unique_ptr<TStringList> FItems;
  std::vector<TRadioButton*> FButtons;
  int FItemIndex = -1;
  int FColumns = 1;
  bool FUpdating = false;
  bool FWordWrap = false;
};

class TRadioGroup : public TCustomRadioGroup {
 public:
  explicit TRadioGroup(TComponent* owner = nullptr) : TCustomRadioGroup(owner) {}
};

// ---------------------------------------------------------------------------
// Splitter

// Dragging the splitter resizes the control aligned next to it (on the
// same side). MinSize limits both that control and the space left to the
// others; AutoSnap collapses the control when dragged below MinSize.
// rsUpdate resizes while dragging, the other styles on release; while
// dragging, rsPattern shows a hatched band and rsLine a solid one where
// the splitter will go (inverting what lies under it), rsNone nothing.
// Esc ends a drag: the band goes and the release sizes nothing.
class TSplitter : public TGraphicControl {
 public:
  explicit TSplitter(TComponent* owner = nullptr);
  ~TSplitter() override;
  int MinSize() const { return FMinSize; }
  void SetMinSize(int v) { FMinSize = std::max(0, v); }
  bool AutoSnap() const { return FAutoSnap; }
  void SetAutoSnap(bool v) { FAutoSnap = v; }
  TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle s) { FResizeStyle = s; }
  bool Beveled() const { return FBeveled; }
  void SetBeveled(bool v);

  TNotifyEvent OnMoved;
  TCanResizeEvent OnCanResize;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 protected:
  void Paint() override;
  void Resize() override;
  virtual bool CanResize(int& newSize);
  // The sized control freed during a drag ends the drag.
  void Notification(TComponent* component, bool inserted) override;
  bool DragControlGone();
  // The control the splitter sizes, or nullptr.
  TControl* FindControl() const;

 private:
  bool Horizontal() const { return Align() == alLeft || Align() == alRight; }
  void UpdateControlSize();
  void UpdateCursor();
  // The band at the split FNewSize gives; HideBand removes it.
  void ShowBand();
  void HideBand();
  // Ends a drag without sizing: the band goes and the release does nothing.
  void StopSizing();
  TControl* FControl = nullptr;
  // Watches for Esc while a drag lasts.
  QObject* FEscape = nullptr;
  // Child of the parent's widget, not a control: it is freed with the
  // parent and stays out of Controls and the tab order.
  QPointer<QWidget> FBand;
  TPoint FDownPos;  // screen
  int FStartSize = 0;
  int FNewSize = 0;
  int FMaxSize = 0;
  int FMinSize = 30;
  int FLeastSize = 0;  // the sized control's own minimum
  bool FAutoSnap = true;
  TResizeStyle FResizeStyle = rsPattern;
  bool FBeveled = false;
};

// ---------------------------------------------------------------------------
// Image, paint box, bevel, shape

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner = nullptr);
  ~TImage() override;
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(const TPicture& picture) { FPicture->Assign(picture); }
  // Drawing on the image draws on its picture (made a bitmap of the
  // control's size when empty).
  TCanvas* Canvas();
  bool Stretch() const { return FStretch; }
  void SetStretch(bool v);
  bool Center() const { return FCenter; }
  void SetCenter(bool v);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  // Where the picture is drawn in the client area.
  TRect DestRect() const;

 protected:
  void Paint() override;
  bool CanAutoSize(int& newWidth, int& newHeight) override;

 private:
  void PictureChanged();
  std::unique_ptr<TPicture> FPicture;
  bool FStretch = false;
  bool FCenter = false;
  bool FProportional = false;
  bool FTransparent = false;
};

// A surface the program draws on in OnPaint through Canvas.
class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* owner = nullptr);
  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* owner = nullptr);
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape s);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle s);

 protected:
  void Paint() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

class TShape : public TGraphicControl {
 public:
  explicit TShape(TComponent* owner = nullptr);
  ~TShape() override;
  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType s);
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(const TBrush& b) { FBrush->Assign(b); }
  TPen* Pen() const { return FPen.get(); }
  void SetPen(const TPen& p) { FPen->Assign(p); }

 protected:
  void Paint() override;

 private:
  TShapeType FShape = stRectangle;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
};
