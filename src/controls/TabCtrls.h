// Tab strip and page control whose tabs are painted here, so that a window
// can give every tab its own text colour and font style.
#pragma once

#include <functional>

#include "platform/ComCtrls.h"
#include "platform/Graphics.h"

// Colour and Style come in as the defaults and may be changed for the tab.
using TOnGetTabFontEvent = std::function<void(TColor& Color, TFontStyles& Style, int TabIndex)>;

// What both controls paint by, given the tab control they paint.
struct TQuorTabFont {
  TOnGetTabFontEvent OnGetTabFont;
  TColor DefaultFontColor = clBlack;
  TFontStyles DefaultFontStyle;
};

// Paints the tabs of Control over what the layer drew: the other tabs in
// index order, the page area, the current tab last.
void PaintQuorTabs(TCustomTabControl* Control, TCanvas* Canvas, const TQuorTabFont& Font);

class TQuorTabControl : public TTabControl {
 public:
  explicit TQuorTabControl(TComponent* AOwner = nullptr) : TTabControl(AOwner) {}
  TOnGetTabFontEvent& OnGetTabFont() { return FFont.OnGetTabFont; }
  void SetOnGetTabFont(TOnGetTabFontEvent Value) { FFont.OnGetTabFont = std::move(Value); }
  TColor DefaultFontColor() const { return FFont.DefaultFontColor; }
  void SetDefaultFontColor(TColor Value);
  TFontStyles DefaultFontStyle() const { return FFont.DefaultFontStyle; }
  void SetDefaultFontStyle(TFontStyles Value);

 protected:
  bool PaintsWindow() const override { return true; }
  void PaintWindow(TCanvas* Canvas) override { PaintQuorTabs(this, Canvas, FFont); }

 private:
  TQuorTabFont FFont;
};

class TQuorPageControl : public TPageControl {
 public:
  explicit TQuorPageControl(TComponent* AOwner = nullptr) : TPageControl(AOwner) {}
  TOnGetTabFontEvent& OnGetTabFont() { return FFont.OnGetTabFont; }
  void SetOnGetTabFont(TOnGetTabFontEvent Value) { FFont.OnGetTabFont = std::move(Value); }
  TColor DefaultFontColor() const { return FFont.DefaultFontColor; }
  void SetDefaultFontColor(TColor Value);
  TFontStyles DefaultFontStyle() const { return FFont.DefaultFontStyle; }
  void SetDefaultFontStyle(TFontStyles Value);

 protected:
  bool PaintsWindow() const override { return true; }
  void PaintWindow(TCanvas* Canvas) override { PaintQuorTabs(this, Canvas, FFont); }

 private:
  TQuorTabFont FFont;
};
