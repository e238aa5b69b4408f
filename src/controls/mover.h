// Mouse interactions that are not controls: moving and resizing a control
// in the layout editors, an inverting rubber-band rectangle and an
// inverting splitter line drawn on a canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"

class TControlMover : public TPersistent {
 public:
  static constexpr int Edge = 4;
  TControlMover();

  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value);
  bool AllowMove() const { return FAllowMove; }
  void SetAllowMove(bool Value) { FAllowMove = Value; }
  bool ResizeControl() const { return FResize; }
  // Grabbed edges: 1 top, 2 right, 4 bottom, 8 left.
  int32_t Siirto() const { return FSiirto; }
  void SetSiirto(int32_t Value) { FSiirto = Value; }
  TNotifyEvent OnRestrict;
  int32_t OrigX() const { return FOrigX; }
  int32_t OrigY() const { return FOrigY; }
  bool AllowResize() const { return FAllowResize; }
  void SetAllowResize(bool Value) { FAllowResize = Value; }
  bool Resized() const { return FResized; }
  bool Moved() const { return FMoved; }
  TCursor DefaultCursor() const { return FDefaultCursor; }
  void SetDefaultCursor(TCursor Value) { FDefaultCursor = Value; }
  bool AllowNS() const { return FAllowNS; }
  void SetAllowNS(bool Value) { FAllowNS = Value; }
  bool AllowWE() const { return FAllowWE; }
  void SetAllowWE(bool Value) { FAllowWE = Value; }

  // The control's mouse events, in the control's coordinates.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void MouseMove(TShiftState Shift, int X, int Y);
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // True while a move or sizing drag started by a press follows the mouse.
  bool Tracking() const { return FLoop != 0; }

 private:
  // The drag that stands in for the window system's moving and sizing
  // loops: the bounds follow the mouse (in screen coordinates, as the
  // control moves under it) until the button comes up.
  void StartLoop(int Loop, int X, int Y);
  void FollowLoop(int X, int Y);
  void EndLoop();

  TControl* FControl = nullptr;
  bool FAllowMove = false;
  bool FResize = false;
  int32_t FSiirto = 0;
  int32_t FOrigY = 0;
  int32_t FOrigX = 0;
  bool FAllowResize = true;
  bool FResized = false;
  bool FMoved = false;
  TCursor FDefaultCursor = crDefault;
  bool FAllowNS = true;
  bool FAllowWE = true;
  // 0 none, 9 moving, 1..8 the sizing edge codes.
  int FLoop = 0;
  TPoint FLoopStart;
  TRect FLoopBounds;
  TWinControl* FLoopParent = nullptr;
};

class TVenyttaja : public TPersistent {
 public:
  TVenyttaja(int X, int Y);
  ~TVenyttaja() override;
  TCanvas* Canvas() const { return FCanvas; }
  void SetCanvas(TCanvas* Value);
  void Alusta(int X, int Y);
  void Reset(int X, int Y);
  void Venyta(int X, int Y, bool DoPaint);
  void Raahaa(int X, int Y, bool DoPaint);
  void RePaint();
  void UnPaint();
  bool Muuttunut() const;
  TRect Rect() const { return FDrawRect; }
  bool LockX() const { return FLockX; }
  void SetLockX(bool Value) { FLockX = Value; }
  TObject* VenytettavaOlio() const { return FVenytettavaOlio; }
  void SetVenytettavaOlio(TObject* Value) { FVenytettavaOlio = Value; }
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t Value) { FTag = Value; }
  bool NegativeY() const { return FNegativeY; }
  void SetNegativeY(bool Value) { FNegativeY = Value; }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  bool Painted() const { return FPainted; }
  // Set when the canvas draws only in its control's paint: the band is then
  // kept as state, this asks for the area to be painted again, and the
  // paint draws the band by RePaint after the control's contents.
  std::function<void(const TRect&)> OnRedraw;

  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int OldY1 = 0, OldY2 = 0, OldX1 = 0, OldX2 = 0;

 private:
  void SaveOld();
  void ApplyCursor();
  void UpdateChanged();
  void DrawFrame();
  void RestorePen();
  void AskRedraw(const TRect& r);
  TCanvas* FCanvas = nullptr;
  bool FPainted = false;
  TRect FDrawRect;
  bool FDrawRectChanged = false;
  bool FLockX = false;
  TObject* FVenytettavaOlio = nullptr;
  int32_t FTag = 0;
  std::unique_ptr<TPen> FTempPen;
  bool FNegativeY = true;
  TCursor FCursor = -1;
};

class TVirtualHSplitter : public TPersistent {
 public:
  TVirtualHSplitter(int X, int Height);
  ~TVirtualHSplitter() override;
  int32_t Position() const { return FSplitX; }
  TCanvas* Canvas() const { return FCanvas; }
  void SetCanvas(TCanvas* Value);
  int32_t MaxValue() const { return FMaxValue; }
  void SetMaxValue(int32_t Value) { FMaxValue = Value; }
  int32_t MinValue() const { return FMinValue; }
  void SetMinValue(int32_t Value) { FMinValue = Value; }
  void Move(int X);
  bool Painted() const { return FPainted; }
  // Lines drawn so far (each draw or erase counts once).
  int DrawCount() const { return FDrawCount; }
  // Set when the canvas draws only in its control's paint: the line is then
  // kept as state, this asks for its strip to be painted again, and the
  // paint draws the line by RePaint after the control's contents.
  std::function<void(const TRect&)> OnRedraw;
  // Draws the line again without erasing (after the canvas was repainted).
  void RePaint();

 private:
  void DrawSplitLine();
  void EraseSplitLine();
  void AskRedraw();
  int32_t FSplitX = 0;
  int32_t FSplitH = 0;
  TCanvas* FCanvas = nullptr;
  bool FPainted = false;
  int32_t FMaxValue = 0;
  int32_t FMinValue = 0;
  int FDrawCount = 0;
};
