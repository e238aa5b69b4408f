/*
 * Turns mouse events into three interactions: moving or sizing a control, stretching a frame, and
 * sliding a splitter line. The mover depends on hovering: a move without a button finds the edges
 * under the mouse, and the next press acts on them. The two drawing classes invert pixels, so
 * drawing a shape twice removes it, and FPainted must match what the canvas shows. With OnRedraw
 * set they request repaints instead, and the owner's paint calls RePaint.
 */
#include "controls/mover.h"

#include <algorithm>

#include "platform/Forms.h"

namespace {
constexpr int MoverLoopMove = 9;
}  // namespace

TControlMover::TControlMover() = default;

void TControlMover::SetControl(TControl* Value) {
  if (Value == FControl) return;
  if (FControl) FControl->SetCursor(FDefaultCursor);
  FControl = Value;
}

// With moving disallowed, a press only sets FResize and MouseMove sizes by the FSiirto bits.
// Otherwise the press starts a loop, which sizes at an edge and moves elsewhere. FSiirto has to
// come from an earlier hover: zero means moving, even at an edge.
void TControlMover::MouseDown(TMouseButton Button, TShiftState, int X, int Y) {
  FResized = false;
  FMoved = false;
  if (Button != mbLeft || !FControl) return;
  if (!FAllowMove) {
    FResize = true;
    return;
  }
  FControl->SetMouseCapture(false);
  const int E = Edge;
  const int W = FControl->Width();
  const int H = FControl->Height();
  if (FAllowResize && FSiirto != 0) {
    FResized = true;
    int code = 0;
    // In a 100 x 50 control, (98, 20) passes 98 >= 96 and 4 < 20 < 46 and gives 2, while (98, 48)
    // gives 8.
    if (X >= W - E && E < Y && Y < H - E)
      code = 2;  // right
    else if (E < X && X < W - E && Y <= E)
      code = 3;  // top
    else if (X <= E && Y <= E)
      code = 4;  // top-left
    else if (X >= W - E && Y <= E)
      code = 5;  // top-right
    else if (E < X && X < W - E && Y >= H - E)
      code = 6;  // bottom
    else if (Y >= H - E && X <= E)
      code = 7;  // bottom-left
    else if (Y >= H - E && X >= W - E)
      code = 8;  // bottom-right
    else if (E < Y && Y < H - E && X <= E)
      code = 1;  // left
    if (code != 0) {
      StartLoop(code, X, Y);
      return;
    }
    FResized = false;
  }
  FOrigX = FControl->Left();
  FOrigY = FControl->Top();
  StartLoop(MoverLoopMove, X, Y);
  FMoved = true;
}

// Records the press point and the bounds once, and FollowLoop measures from these, so offsets do
// not add up over repeated moves. The parent's aligning is off until EndLoop, which needs the
// remembered parent to turn it on again.
void TControlMover::StartLoop(int Loop, int X, int Y) {
  FLoop = Loop;
  FLoopStart = FControl->ClientToScreen(TPoint(X, Y));
  FLoopBounds = FControl->BoundsRect();
  FLoopParent = FControl->Parent();
  if (FLoopParent) FLoopParent->DisableAlign();
}

void TControlMover::FollowLoop(int X, int Y) {
  const TPoint p = FControl->ClientToScreen(TPoint(X, Y));
  const int dx = p.X - FLoopStart.X;
  const int dy = p.Y - FLoopStart.Y;
  TRect r = FLoopBounds;
  switch (FLoop) {
    case MoverLoopMove:
      r = TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
      break;
    default: {
      const bool left = FLoop == 1 || FLoop == 4 || FLoop == 7;
      const bool right = FLoop == 2 || FLoop == 5 || FLoop == 8;
      const bool top = FLoop == 3 || FLoop == 4 || FLoop == 5;
      const bool bottom = FLoop == 6 || FLoop == 7 || FLoop == 8;
      // The dragged edge stops one pixel before the fixed one: Left 10, Right 50 and dx 60 give
      // min(70, 49) = 49, a width of 1.
      if (left) r.Left = std::min(r.Left + dx, r.Right - 1);
      if (right) r.Right = std::max(r.Right + dx, r.Left + 1);
      if (top) r.Top = std::min(r.Top + dy, r.Bottom - 1);
      if (bottom) r.Bottom = std::max(r.Bottom + dy, r.Top + 1);
      break;
    }
  }
  FControl->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TControlMover::EndLoop() {
  FLoop = 0;
  if (FLoopParent) FLoopParent->EnableAlign();
  FLoopParent = nullptr;
}

void TControlMover::MouseMove(TShiftState Shift, int X, int Y) {
  if (!FControl) return;
  // A move without the left button ends the loop too, which covers a release whose MouseUp did not
  // arrive here.
  if (FLoop != 0) {
    if (Shift.Contains(ssLeft))
      FollowLoop(X, Y);
    else
      EndLoop();
    return;
  }
  const int E = Edge;
  int left = FControl->Left();
  int top = FControl->Top();
  int width = FControl->Width();
  int height = FControl->Height();
  if (FResize) {
    if (Shift.Contains(ssLeft)) {
      if (FSiirto & 1) {
        // Y counts from the control's top, so it is the distance the edge has moved. Top 20,
        // height 50 and Y = -5 give 15 and 55, and the bottom stays at 70.
        top += Y;
        if (top >= 0) height -= Y;
      }
      if (FSiirto & 2) width = X;
      if (FSiirto & 4) height = Y;
      if (FSiirto & 8) {
        left += X;
        if (left >= 0) width -= X;
      }
      height = std::max(height, 5);
      width = std::max(width, 5);
      left = std::max(left, 0);
      top = std::max(top, 0);
    } else {
      FResize = false;
    }
    FControl->SetBounds(left, top, width, height);
    return;
  }
  if (!FAllowResize) return;
  const int W = width;
  const int H = height;
  FSiirto = 0;
  // A corner needs both directions. With one allowed, it acts as that direction's edge: WE in the
  // branches below, NS in the test after them.
  const bool both = FAllowNS && FAllowWE;
  if (X <= E) {
    if (Y <= E && both) {
      FSiirto = 9;
      FControl->SetCursor(crSizeNWSE);
    } else if (Y >= H - E && both) {
      FSiirto = 12;
      FControl->SetCursor(crSizeNESW);
    } else if (FAllowWE) {
      FSiirto = 8;
      FControl->SetCursor(crSizeWE);
    }
  } else if (X >= W - E) {
    if (Y <= E && both) {
      FSiirto = 3;
      FControl->SetCursor(crSizeNESW);
    } else if (Y >= H - E && both) {
      FSiirto = 6;
      FControl->SetCursor(crSizeNWSE);
    } else if (FAllowWE) {
      FSiirto = 2;
      FControl->SetCursor(crSizeWE);
    }
  }
  if (FSiirto == 0 && FAllowNS) {
    if (Y <= E) {
      FSiirto = 1;
      FControl->SetCursor(crSizeNS);
    } else if (Y >= H - E) {
      FSiirto = 4;
      FControl->SetCursor(crSizeNS);
    }
  }
  // Runs before the cursor check, so a handler that sets Siirto to 0 also gets the default cursor
  // back.
  if (OnRestrict) OnRestrict(this);
  if (FSiirto == 0) FControl->SetCursor(FDefaultCursor);
  FControl->SetBounds(left, top, width, height);
}

void TControlMover::MouseUp(TMouseButton, TShiftState, int, int) {
  FResize = false;
  if (FLoop != 0) EndLoop();
}

// ---------------------------------------------------------------------------

TVenyttaja::TVenyttaja(int X, int Y) : X1(X), Y1(Y), X2(X), Y2(Y), FTempPen(std::make_unique<TPen>()) {
  FDrawRect = TRect(X, Y, X, Y);
  FDrawRectChanged = true;
}

TVenyttaja::~TVenyttaja() {
  Screen->SetCursor(crDefault);
  UnPaint();
}

// Keeps the pen settings that RestorePen puts back after each drawing. They are read only here, so
// a later pen change on the canvas is lost at the next frame.
void TVenyttaja::SetCanvas(TCanvas* Value) {
  FCanvas = Value;
  if (FCanvas) {
    FTempPen->SetMode(FCanvas->Pen()->Mode());
    FTempPen->SetStyle(FCanvas->Pen()->Style());
    FTempPen->SetColor(FCanvas->Pen()->Color());
  }
}

void TVenyttaja::Alusta(int X, int Y) {
  X0 = X;
  Y0 = Y;
}

void TVenyttaja::Reset(int X, int Y) {
  X1 = X;
  Y1 = Y;
}

void TVenyttaja::SaveOld() {
  OldX1 = X1;
  OldY1 = Y1;
  OldX2 = X2;
  OldY2 = Y2;
}

void TVenyttaja::ApplyCursor() {
  if (FCursor != -1) Screen->SetCursor(FCursor);
}

// Sets the flag but does not clear it; DrawFrame does. A change made with DoPaint false is thus
// still drawn by the next call that paints.
void TVenyttaja::UpdateChanged() {
  if (X1 != OldX1 || Y1 != OldY1 || X2 != OldX2 || Y2 != OldY2) FDrawRectChanged = true;
}

// Moves the second corner while the first stays. FTag matters only with FNegativeY off. The canvas
// limits come before the change test, so mouse moves outside that clamp to the same point cause no
// redraw.
void TVenyttaja::Venyta(int X, int Y, bool DoPaint) {
  SaveOld();
  ApplyCursor();
  if (!FLockX) X2 = X;
  if (FNegativeY)
    Y2 = Y;
  else if (FTag == 1 && Y > Y1)  // must stay above the first corner
    Y2 = Y1 - 1;
  else if (FTag == 4 && Y < Y1)  // must stay below it
    Y2 = Y1 + 1;
  else
    Y2 = Y;
  if (FCanvas) {
    const TRect clip = FCanvas->ClipRect();
    if (Y2 < 1) Y2 = 1;
    if (Y2 > clip.Bottom - 1) Y2 = clip.Bottom - 1;
    if (X2 < 2) X2 = 2;
    if (X2 > clip.Right - 1) X2 = clip.Right - 1;
  }
  UpdateChanged();
  if (DoPaint) DrawFrame();
}

// Shifts both corners by the mouse step, using X1 and Y1 as the last mouse position: X1 = 10, X2 =
// 40 and X = 15 give 15 and 45, so the width stays 30.
void TVenyttaja::Raahaa(int X, int Y, bool DoPaint) {
  SaveOld();
  ApplyCursor();
  X2 = X2 + X - X1;
  Y2 = Y2 + Y - Y1;
  X1 = X;
  Y1 = Y;
  UpdateChanged();
  if (DoPaint) DrawFrame();
}

void TVenyttaja::RestorePen() {
  FCanvas->Pen()->SetMode(FTempPen->Mode());
  FCanvas->Pen()->SetStyle(FTempPen->Style());
  FCanvas->Pen()->SetColor(FTempPen->Color());
}

void TVenyttaja::AskRedraw(const TRect& r) {
  // The frame's right and bottom lines lie on the rectangle's last pixels.
  if (OnRedraw) OnRedraw(TRect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1));
}

void TVenyttaja::DrawFrame() {
  if (!FDrawRectChanged || !FCanvas) return;
  if (OnRedraw) {
    if (FPainted) AskRedraw(FDrawRect);
    FDrawRect = TRect(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2));
    AskRedraw(FDrawRect);
    FPainted = true;
    FDrawRectChanged = false;
    return;
  }
  FCanvas->Pen()->SetMode(pmXor);
  FCanvas->Pen()->SetStyle(psDot);
  FCanvas->Pen()->SetColor(clWhite);
  const TBrushStyle bs = FCanvas->Brush()->Style();
  FCanvas->Brush()->SetStyle(bsClear);
  // Inverting the old frame again erases it, which must happen before FDrawRect takes the new
  // corners.
  if (FPainted) FCanvas->Rectangle(FDrawRect);
  FDrawRect = TRect(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2));
  FCanvas->Rectangle(FDrawRect);
  FPainted = true;
  FCanvas->Brush()->SetStyle(bs);
  RestorePen();
  FDrawRectChanged = false;
}

// Does not look at FPainted: after UnPaint it brings the band back, and over a band still on the
// canvas it would erase it. Call it once the contents have been repainted.
void TVenyttaja::RePaint() {
  if (!FCanvas) return;
  FCanvas->Pen()->SetMode(pmXor);
  FCanvas->Pen()->SetStyle(psDot);
  FCanvas->Pen()->SetColor(clWhite);
  const TBrushStyle bs = FCanvas->Brush()->Style();
  FCanvas->Brush()->SetStyle(bsClear);
  FCanvas->Rectangle(FDrawRect);
  FPainted = true;
  FCanvas->Brush()->SetStyle(bs);
  RestorePen();
}

void TVenyttaja::UnPaint() {
  if (!FCanvas || OnRedraw) {
    if (FPainted) AskRedraw(FDrawRect);
    FPainted = false;
    return;
  }
  FCanvas->Pen()->SetMode(pmNotXor);
  FCanvas->Pen()->SetStyle(psDot);
  FCanvas->Pen()->SetColor(clBlack);
  const TBrushStyle bs = FCanvas->Brush()->Style();
  FCanvas->Brush()->SetStyle(bsClear);
  if (FPainted) FCanvas->Rectangle(FDrawRect);
  FPainted = false;
  FCanvas->Brush()->SetStyle(bs);
  RestorePen();
}

bool TVenyttaja::Muuttunut() const { return X1 != X0 || Y2 != Y0; }

// ---------------------------------------------------------------------------

TVirtualHSplitter::TVirtualHSplitter(int X, int Height) : FSplitX(X), FSplitH(Height) {
  Screen->SetCursor(crHSplit);
}

TVirtualHSplitter::~TVirtualHSplitter() {
  EraseSplitLine();
  Screen->SetCursor(crDefault);
}

void TVirtualHSplitter::SetCanvas(TCanvas* Value) {
  FCanvas = Value;
  FPainted = false;
  const int x = FSplitX;
  FSplitX = x - 1;  // forces the first draw
  Move(x);
}

// A limit of 0 is off. With limits 50 and 300, 320 becomes 300 and 20 becomes 50.
void TVirtualHSplitter::Move(int X) {
  if (FMaxValue > 0 && X > FMaxValue)
    X = FMaxValue;
  else if (FMinValue > 0 && X < FMinValue)
    X = FMinValue;
  if (X == FSplitX && FPainted) return;
  if (!FCanvas) {
    FSplitX = X;
    return;
  }
  if (OnRedraw) {
    // AskRedraw builds its strip from FSplitX, so the old strip has to be requested before the
    // position changes.
    if (FPainted) AskRedraw();
    FSplitX = X;
    FPainted = true;
    AskRedraw();
    return;
  }
  FCanvas->Pen()->SetStyle(psSolid);
  FCanvas->Pen()->SetWidth(1);
  FCanvas->Pen()->SetColor(clWhite);
  FCanvas->Pen()->SetMode(pmXor);
  if (FPainted) DrawSplitLine();
  FSplitX = X;
  DrawSplitLine();
  FPainted = true;
}

void TVirtualHSplitter::DrawSplitLine() {
  ++FDrawCount;
  // Odd rows shift by one column: at position 100, even rows invert columns 99 and 101, odd rows
  // 100 and 102.
  for (int i = 0; i < FSplitH; ++i) {
    const int a = FSplitX + (i % 2);
    // XOR with white and NOT-XOR with black both invert the pixel, so a
    // second draw erases the line.
    for (int x : {a - 1, a + 1}) FCanvas->SetPixels(x, i, (ColorToRGB(FCanvas->Pixels(x, i)) ^ 0xFFFFFF) & 0xFFFFFF);
  }
}

void TVirtualHSplitter::AskRedraw() {
  // The checkered line covers the columns from one left of it to two right.
  if (OnRedraw) OnRedraw(TRect(FSplitX - 1, 0, FSplitX + 3, FSplitH));
}

void TVirtualHSplitter::RePaint() {
  if (!FCanvas || !FPainted) return;
  TPen* pen = FCanvas->Pen();
  const TPenMode mode = pen->Mode();
  const TPenStyle style = pen->Style();
  const TColor color = pen->Color();
  const int width = pen->Width();
  pen->SetStyle(psSolid);
  pen->SetWidth(1);
  pen->SetColor(clWhite);
  pen->SetMode(pmXor);
  ++FDrawCount;
  // A paint's canvas has no pixels to read back: the pen inverts them.
  for (int i = 0; i < FSplitH; ++i) {
    const int a = FSplitX + (i % 2);
    for (int x : {a - 1, a + 1}) {
      FCanvas->MoveTo(x, i);
      FCanvas->LineTo(x + 1, i);
    }
  }
  pen->SetMode(mode);
  pen->SetStyle(style);
  pen->SetColor(color);
  pen->SetWidth(width);
}

// With OnRedraw set, clearing FPainted makes RePaint skip the line in a later paint.
void TVirtualHSplitter::EraseSplitLine() {
  if (!FCanvas) return;
  if (OnRedraw) {
    if (FPainted) AskRedraw();
    FPainted = false;
    return;
  }
  FCanvas->Pen()->SetMode(pmNotXor);
  FCanvas->Pen()->SetStyle(psDot);
  FCanvas->Pen()->SetColor(clBlack);
  if (FPainted) DrawSplitLine();
  FPainted = false;
}
