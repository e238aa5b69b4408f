// Bitmap buttons (push buttons with a glyph and a standard kind) and speed
// buttons (flat tool buttons that can stay down, in groups).
#pragma once

#include <memory>

#include "platform/StdCtrls.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// A TButton with a glyph. A Kind other than bkCustom sets the caption, the
// modal result and Default/Cancel of its kind; bkClose closes the form.
// The glyph's bottom left pixel colour is transparent, as the original
// draws glyphs; NumGlyphs > 1 holds the states side by side (the first is
// shown).
class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner = nullptr);
  ~TBitBtn() override;
  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind k);
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(const TBitmap& b) { FGlyph->Assign(b); }
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout l);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int n);
  int Margin() const { return FMargin; }
  void SetMargin(int v) { FMargin = v; }
  int Spacing() const { return FSpacing; }
  void SetSpacing(int v) { FSpacing = v; }

  void Click() override;

 protected:
  void WidgetCreated() override;

 private:
  void ApplyGlyph();
  TBitBtnKind FKind = bkCustom;
  std::unique_ptr<TBitmap> FGlyph;
  TButtonLayout FLayout = blGlyphLeft;
  int FNumGlyphs = 1;
  int FMargin = -1;
  int FSpacing = 4;
};

// A button without focus, painted by us. With a GroupIndex it stays down
// when clicked: one button of a group (same parent, same GroupIndex) is
// down at a time; AllowAllUp lets a click raise the down one. Setting Down
// from code fires nothing.
class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* owner = nullptr);
  ~TSpeedButton() override;
  bool Down() const { return FDown; }
  void SetDown(bool v);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int v);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool v);
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(const TBitmap& b) { FGlyph->Assign(b); }
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int n);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout l);
  int Margin() const { return FMargin; }
  void SetMargin(int v);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  // Pressed by the mouse just now (drawn down).
  TButtonState State() const { return FState; }

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 protected:
  void Paint() override;
  void TextChanged() override;

 private:
  // The other buttons of the group go up.
  void UpdateExclusive();
  std::unique_ptr<TBitmap> FGlyph;
  TButtonState FState = bsUp;
  bool FDown = false;
  bool FDragging = false;
  int FGroupIndex = 0;
  bool FAllowAllUp = false;
  bool FFlat = false;
  int FNumGlyphs = 1;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  bool FTransparent = true;
};
