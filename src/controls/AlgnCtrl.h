// Picker of a report cell's text alignment and borders: a click in one of
// the nine areas picks the alignment, a click on the frame's margin
// switches a border.
#pragma once

#include <cstdint>

#include "controls/AlgnCtrlConst.h"
#include "platform/ExtCtrls.h"

class TAlignControl : public TCustomControl {
 public:
  explicit TAlignControl(TComponent* AOwner = nullptr);
  THorizAlign HorizAlign() const { return FHorizAlign; }
  void SetHorizAlign(THorizAlign Value);
  TVertAlign VertAlign() const { return FVertAlign; }
  void SetVertAlign(TVertAlign Value);
  // Bits 1 top, 2 right, 4 bottom, 8 left.
  int32_t BorderBits() const { return FBorderBits; }
  void SetBorderBits(int32_t Value);
  TRect CtrlRect;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;
  void Resize() override;

 private:
  THorizAlign FHorizAlign = haLeft;
  TVertAlign FVertAlign = vaTop;
  int32_t FBorderBits = 15;
};

class TBorderPanel : public TPanel {
 public:
  explicit TBorderPanel(TComponent* AOwner = nullptr);
  TAlignControl* AlignControl() const { return FAlignControl; }
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  void Resize() override;
  void TextChanged() override;

 private:
  void PlaceInner();
  TAlignControl* FAlignControl = nullptr;
};
